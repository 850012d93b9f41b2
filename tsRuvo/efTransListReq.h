#pragma once
// The futures and options transactions as rows ("efTrans.aspx", futures command 27): F0 to F11
// of each row, F3 the side code of the server's "F3".

#include "tsRuvo/TradeSrvRequest.h"

class CefTransListReq : public CTradeSrvRequest {
 public:
  CefTransListReq() = default;
  ~CefTransListReq() override = default;

  std::string GetPageName() override { return "efTrans.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
