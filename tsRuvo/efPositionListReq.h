#pragma once
// The open futures and options positions as a plain list ("efPosition.aspx", futures command
// 43): F0 to F34 of the full open-position record, always in position order (product type, then
// commodity); no items.

#include "tsRuvo/TradeSrvRequest.h"

class CefPositionListReq : public CTradeSrvRequest {
 public:
  CefPositionListReq() = default;
  ~CefPositionListReq() override = default;

  std::string GetPageName() override { return "efPosition.aspx"; }
  int UsesResultParse() override { return 1; }
  int IsLoggedQuery() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  int CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
