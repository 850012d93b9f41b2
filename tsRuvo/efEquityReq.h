#pragma once
// The futures and options equity statement ("efEquity.aspx", futures command 8): the answer's
// text passed on whole as the records fragment.

#include "tsRuvo/TradeSrvRequest.h"

class CefEquityReq : public CTradeSrvRequest {
 public:
  CefEquityReq() = default;
  ~CefEquityReq() override = default;

  std::string GetPageName() override { return "efEquity.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
};
