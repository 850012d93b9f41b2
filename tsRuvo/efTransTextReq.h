#pragma once
// The futures and options transaction statement as text ("efTrans.aspx", futures command 42):
// the answer's text passed on whole as the records fragment.

#include "tsRuvo/TradeSrvRequest.h"

class CefTransTextReq : public CTradeSrvRequest {
 public:
  CefTransTextReq() = default;
  ~CefTransTextReq() override = default;

  std::string GetPageName() override { return "efTrans.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
};
