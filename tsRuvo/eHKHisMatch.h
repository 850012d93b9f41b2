#pragma once
// Past Hong Kong matches ("eHKHisMatch.aspx"), latest first. The query record (from date, to
// date, ...) goes as p0 "0", p1 the from date, p2 the to date.

#include "tsRuvo/TradeSrvRequest.h"

class eHKHisMatch : public CTradeSrvRequest {
 public:
  eHKHisMatch() = default;
  ~eHKHisMatch() override = default;

  std::string GetPageName() override { return "eHKHisMatch.aspx"; }
  int UsesResultParse() override { return 1; }
  TradeSrvParamRecord& PrepareRecord(TradeSrvParamRecord& record,
                                     const TradeSrvAccountList& accounts,
                                     CTradeSrvResult* result) override;
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  // By "TDate", then "MatchTime", read as integers.
  int CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
