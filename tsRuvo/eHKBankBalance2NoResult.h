#pragma once
// Posts the bank-balance follow-up as eHKBankBalance2 does and leaves the result as it is.

#include "tsRuvo/eHKBankBalance2.h"

class eHKBankBalance2NoResult : public eHKBankBalance2 {
 public:
  eHKBankBalance2NoResult() = default;
  ~eHKBankBalance2NoResult() override = default;

  int WriteOwnResult(CTradeSrvResult* result) override;
};
