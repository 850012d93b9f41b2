#pragma once
// The stock trade list ("eTrans.aspx", stock command 5): F0 to F35 of each row in the server's
// order; the server's own numbered attributes F1 to F13 land in other fields, F14 the sum of F7, F9
// and F11 with four decimals.

#include "tsRuvo/TradeSrvRequest.h"

class CeTransReq : public CTradeSrvRequest {
 public:
  CeTransReq() = default;
  ~CeTransReq() override = default;

  std::string GetPageName() override { return "eTrans.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
