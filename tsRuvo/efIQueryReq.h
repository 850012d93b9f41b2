#pragma once
// The futures and options conditional orders kept at the broker ("efIQuery.aspx", futures
// commands 33 and 34), latest first, with their executions and changes as details. Every row
// becomes one record of the result text and, with a result record, one whole conditional-order
// item (no keys).

#include "tsRuvo/TradeSrvRequest.h"

class CefIQueryReq : public CTradeSrvRequest {
 public:
  CefIQueryReq() = default;
  ~CefIQueryReq() override = default;

  std::string GetPageName() override { return "efIQuery.aspx"; }
  int UsesResultParse() override { return 1; }
  int IsMultiAccount() override { return 1; }
  int IsLoggedQuery() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  int OnSubrowEnd(const pugi::xml_node& subrow, int kind, int rowIndex, int detailIndex,
                  CTradeSrvAnswerParser* parser) override;
  int CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) override;

  static const TradeSrvAnswerEntry* AnswerTable();
  static const TradeSrvAnswerEntry* DetailTable();
};
