#pragma once
// Past futures and options fills ("efHisMatch.aspx", futures command 6): F0 to F23 of each row,
// newest trade date and fill time first; no items.

#include "tsRuvo/TradeSrvRequest.h"

class CefHisMatchReq : public CTradeSrvRequest {
 public:
  CefHisMatchReq() = default;
  ~CefHisMatchReq() override = default;

  std::string GetPageName() override { return "efHisMatch.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  int CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
