#pragma once
// The futures and options combined transaction statement ("efmergeTrans.aspx", futures command
// 12): the answer's text passed on whole as the records fragment.

#include "tsRuvo/TradeSrvRequest.h"

class CefmergeTransReq : public CTradeSrvRequest {
 public:
  CefmergeTransReq() = default;
  ~CefmergeTransReq() override = default;

  std::string GetPageName() override { return "efmergeTrans.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
};
