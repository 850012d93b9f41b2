#pragma once
// The stocks held against sold calls ("efCoverCall.aspx", futures command 24): F0 to F5 of each
// row (stock, name, quantity, option, calls sold, cost), in the answer's order.

#include "tsRuvo/TradeSrvRequest.h"

class CefCoverCallReq : public CTradeSrvRequest {
 public:
  CefCoverCallReq() = default;
  ~CefCoverCallReq() override = default;

  std::string GetPageName() override { return "efCoverCall.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
