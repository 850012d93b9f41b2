#pragma once
// The futures and options margin amounts per account and date ("efMarginpress.aspx", futures
// command 23): F0 to F10 of each row.

#include "tsRuvo/TradeSrvRequest.h"

class CefMarginpressReq : public CTradeSrvRequest {
 public:
  CefMarginpressReq() = default;
  ~CefMarginpressReq() override = default;

  std::string GetPageName() override { return "efMarginpress.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
