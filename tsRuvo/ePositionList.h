#pragma once
// The position list ("ePositionList.aspx", capital L; another page than "ePositionlist.aspx"):
// matched quantity, ratios, and the CR and DB amounts and quantities.
// Every answer row becomes one record, its values as the server sent them.

#include "tsRuvo/TradeSrvRequest.h"

class ePositionList : public CTradeSrvRequest {
 public:
  ePositionList() = default;
  ~ePositionList() override = default;

  std::string GetPageName() override { return "ePositionList.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
