#pragma once
// The Hong Kong account's transactions ("eHKTrans.aspx"): one record per row, in the answer's
// order, with the side as its code.

#include "tsRuvo/TradeSrvRequest.h"

class eHKTrans : public CTradeSrvRequest {
 public:
  eHKTrans() = default;
  ~eHKTrans() override = default;

  std::string GetPageName() override { return "eHKTrans.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
