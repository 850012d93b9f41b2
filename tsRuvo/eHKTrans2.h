#pragma once
// The Hong Kong account's product transactions ("eHKTrans2.aspx"): one record per row, in the
// answer's order, with the product type as its code.

#include "tsRuvo/TradeSrvRequest.h"

class eHKTrans2 : public CTradeSrvRequest {
 public:
  eHKTrans2() = default;
  ~eHKTrans2() override = default;

  std::string GetPageName() override { return "eHKTrans2.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
