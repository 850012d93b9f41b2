#pragma once
// The day's Hong Kong matches ("eHKMatch.aspx"), of several accounts at once, latest first. Each
// row also becomes a CHKMatchRecord in the caller's result record when one is attached.

#include "tsRuvo/TradeSrvRequest.h"

class eHKMatch : public CTradeSrvRequest {
 public:
  eHKMatch() = default;
  ~eHKMatch() override = default;

  std::string GetPageName() override { return "eHKMatch.aspx"; }
  int IsMultiAccount() override { return 1; }
  int IsLoggedQuery() override { return 1; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  // By "TDate", then "MatchTime", read as integers.
  int CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
