#pragma once
// The Hong Kong orders of the day ("eHKQueryAll.aspx"), for one or several accounts. The rows
// come newest first; every row becomes one record of the result text and, when the caller gives
// a result record, one CHKOrderStateRecord.

#include "tsRuvo/TradeSrvRequest.h"

class eHKQueryAll : public CTradeSrvRequest {
 public:
  eHKQueryAll() = default;
  ~eHKQueryAll() override = default;

  std::string GetPageName() override { return "eHKQueryAll.aspx"; }
  int IsMultiAccount() override { return 1; }
  int IsLoggedQuery() override { return 1; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  // By "CreateTime", date first, then time; a time that does not split counts as (0, 0).
  int CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
