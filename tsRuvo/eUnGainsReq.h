#pragma once
// The unrealised stock gains ("eUnGains.aspx", stock command 24): F0 to F31 of each row, F5 the
// side code.

#include "tsRuvo/TradeSrvRequest.h"

class CeUnGainsReq : public CTradeSrvRequest {
 public:
  CeUnGainsReq() = default;
  ~CeUnGainsReq() override = default;

  std::string GetPageName() override { return "eUnGains.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
