#pragma once
// The I-order page "eIavg.aspx": one request record, an error code and message per answer row.
// A query: no signature, the password at level 1 only.

#include "tsRuvo/TradeSrvRequest.h"

class eIavg : public CTradeSrvRequest {
 public:
  eIavg() = default;
  ~eIavg() override = default;

  std::string GetPageName() override { return "eIavg.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
