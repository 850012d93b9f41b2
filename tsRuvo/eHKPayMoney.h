#pragma once
// The money a Hong Kong account pays or receives per settlement date ("eHKPayMoney.aspx"):
// F0 trade date, F1 net amount, F2 currency.

#include "tsRuvo/TradeSrvRequest.h"

class eHKPayMoney : public CTradeSrvRequest {
 public:
  eHKPayMoney() = default;
  ~eHKPayMoney() override = default;

  std::string GetPageName() override { return "eHKPayMoney.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
