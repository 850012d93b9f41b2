#pragma once
// The stock trade book ("eQueryTrade.aspx"): orders with their match details, matches and
// positions in one answer, each row a typed record of the caller's result record (no records
// text). One account at a time.

#include "tsRuvo/TradeSrvRequest.h"

class eQueryTrade : public CTradeSrvRequest {
 public:
  eQueryTrade() = default;
  ~eQueryTrade() override = default;

  std::string GetPageName() override { return "eQueryTrade.aspx"; }
  int UsesResultParse() override { return 1; }
  int IsLoggedQuery() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  int OnSubrowEnd(const pugi::xml_node& subrow, int kind, int rowIndex, int detailIndex,
                  CTradeSrvAnswerParser* parser) override;
  int CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) override;
};
