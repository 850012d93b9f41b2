#pragma once
// The bank accounts of a Hong Kong account ("eHKBankID.aspx"): F0 to F2 the broker's bank id,
// name and account, F3 to F5 the investor's.

#include "tsRuvo/TradeSrvRequest.h"

class eHKBankID : public CTradeSrvRequest {
 public:
  eHKBankID() = default;
  ~eHKBankID() override = default;

  std::string GetPageName() override { return "eHKBankID.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
