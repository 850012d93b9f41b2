#pragma once
// The Hong Kong account's product holdings: the page of the transactions ("eHKTrans.aspx") read
// as holdings, one record per row in the answer's order, with the product type as its code.

#include "tsRuvo/TradeSrvRequest.h"

class eHKTransHolding : public CTradeSrvRequest {
 public:
  eHKTransHolding() = default;
  ~eHKTransHolding() override = default;

  std::string GetPageName() override { return "eHKTrans.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
