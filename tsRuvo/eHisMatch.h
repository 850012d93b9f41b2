#pragma once
// The match history ("eHisMatch.aspx"), newest match first. Commands 9 and 41 post it with
// different request records and read the same answer.

#include "tsRuvo/TradeSrvRequest.h"

class eHisMatch : public CTradeSrvRequest {
 public:
  eHisMatch() = default;
  ~eHisMatch() override = default;

  std::string GetPageName() override { return "eHisMatch.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  int CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
