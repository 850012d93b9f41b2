#pragma once
// Conditional orders kept at the broker ("eIQuery.aspx"), latest first. Every row becomes one
// record of the result text and, with a result record, one I-order record.

#include "tsRuvo/TradeSrvRequest.h"

class eIQuery : public CTradeSrvRequest {
 public:
  eIQuery() = default;
  ~eIQuery() override = default;

  std::string GetPageName() override { return "eIQuery.aspx"; }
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
