#pragma once
// The follow-up of a Hong Kong bank-balance post ("eHKBankBalance2.aspx"): the one parameter
// record ("0", cookie) goes as p0 and p1, without account block or token. The answer reads as
// eHKBankBalance's; the records have 24 fields and there is no summary.

#include "tsRuvo/eHKBankBalance.h"

class eHKBankBalance2 : public eHKBankBalance {
 public:
  eHKBankBalance2() = default;
  ~eHKBankBalance2() override = default;

  int Prepare(int pwdLevel, const std::string& server, const TradeSrvAccountList& accounts,
              const CTradeSrvSignature* signature, TradeSrvParamRecords& records,
              CTradeSrvResult* result) override;
  int WriteOwnResult(CTradeSrvResult* result) override;
};
