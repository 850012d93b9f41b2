#pragma once
// The position details ("ePositionlist.aspx", lower-case l): prices, quantities, rents, fees,
// interest amounts and the margin-call, expiry and maturity dates of each position.
// Every answer row becomes one record, its values as the server sent them.

#include "tsRuvo/TradeSrvRequest.h"

class ePositionlist : public CTradeSrvRequest {
 public:
  ePositionlist() = default;
  ~ePositionlist() override = default;

  std::string GetPageName() override { return "ePositionlist.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
