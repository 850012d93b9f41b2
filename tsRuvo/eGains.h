#pragma once
// Realised gains ("eGains.aspx"): one record per closed trade with its costs and benefit.

#include "tsRuvo/TradeSrvRequest.h"

class eGains : public CTradeSrvRequest {
 public:
  eGains() = default;
  ~eGains() override = default;

  std::string GetPageName() override { return "eGains.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
