#pragma once
// The payment list ("ePayMoney2.aspx"): trade date, payment date, net amount and currency.
// Every answer row becomes one record, its values as the server sent them.

#include "tsRuvo/TradeSrvRequest.h"

class ePayMoney2 : public CTradeSrvRequest {
 public:
  ePayMoney2() = default;
  ~ePayMoney2() override = default;

  std::string GetPageName() override { return "ePayMoney2.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
