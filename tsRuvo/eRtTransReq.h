#pragma once
// The real-time stock trade list ("eRtTrans.aspx", stock command 39): F0 to F27 of each row in
// the server's order, the server's attributes F1 to F13 as F10 to F22.

#include "tsRuvo/TradeSrvRequest.h"

class CeRtTransReq : public CTradeSrvRequest {
 public:
  CeRtTransReq() = default;
  ~CeRtTransReq() override = default;

  std::string GetPageName() override { return "eRtTrans.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
