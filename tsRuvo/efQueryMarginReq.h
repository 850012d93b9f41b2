#pragma once
// The futures and options margin table ("efQueryMargin.aspx", futures command 41): the
// commodity, its name, the initial and the maintenance margin of each row.

#include "tsRuvo/TradeSrvRequest.h"

class CefQueryMarginReq : public CTradeSrvRequest {
 public:
  CefQueryMarginReq() = default;
  ~CefQueryMarginReq() override = default;

  std::string GetPageName() override { return "efQueryMargin.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
