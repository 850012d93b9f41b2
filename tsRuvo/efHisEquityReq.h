#pragma once
// The futures and options equity by day ("efHisEquity.aspx", futures command 22): F0 to F12
// of each row (date, currency and the server's numbered amounts F1 to F11).

#include "tsRuvo/TradeSrvRequest.h"

class CefHisEquityReq : public CTradeSrvRequest {
 public:
  CefHisEquityReq() = default;
  ~CefHisEquityReq() override = default;

  std::string GetPageName() override { return "efHisEquity.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
