#pragma once
// The Hong Kong withdrawal applications ("eHKQueryWithdraw.aspx"), posted to the trade server:
// one record per row, in the answer's order.

#include "tsRuvo/TradeSrvRequest.h"

class eHKQueryWithdraw : public CTradeSrvRequest {
 public:
  eHKQueryWithdraw() = default;
  ~eHKQueryWithdraw() override = default;

  std::string GetPageName() override { return "eHKQueryWithdraw.aspx"; }
  int IsTradeRequest() override { return 1; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
