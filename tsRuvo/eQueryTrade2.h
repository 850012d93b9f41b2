#pragma once
// The stock trade book's successor ("eQueryTrade2.aspx"): as "eQueryTrade.aspx", for several
// accounts, with the orders' conditions, third flag and reject flag, the matches' conditions,
// times with milliseconds, and the position quantities split into whole and odd lots.

#include "tsRuvo/TradeSrvRequest.h"

class eQueryTrade2 : public CTradeSrvRequest {
 public:
  eQueryTrade2() = default;
  ~eQueryTrade2() override = default;

  std::string GetPageName() override { return "eQueryTrade2.aspx"; }
  int UsesResultParse() override { return 1; }
  int IsMultiAccount() override { return 1; }
  int IsLoggedQuery() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  int OnSubrowEnd(const pugi::xml_node& subrow, int kind, int rowIndex, int detailIndex,
                  CTradeSrvAnswerParser* parser) override;
  int CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) override;
};
