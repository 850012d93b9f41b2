#pragma once
// Today's matches ("eMatch.aspx") of one or several accounts, newest first. With a result record
// every row also becomes a match record, entered under its key, and raises the latest update
// stamp.

#include "tsRuvo/TradeSrvRequest.h"

class eMatch : public CTradeSrvRequest {
 public:
  eMatch() = default;
  ~eMatch() override = default;

  std::string GetPageName() override { return "eMatch.aspx"; }
  int UsesResultParse() override { return 1; }
  int IsMultiAccount() override { return 1; }
  int IsLoggedQuery() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  int CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
