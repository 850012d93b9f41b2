#pragma once
// The whole futures and options trading picture in one answer ("efQueryTrade.aspx", futures
// command 30): the answer's "Data" elements, each of a "Type", hold the orders of the day with
// their history (0), the fills (1), the open positions (2) and the position summary (3). No
// records text: with a result record every row becomes a record of its section (a futures order
// with its history entries, a fill, a position, a summary line), base text 4 its section number.

#include "tsRuvo/TradeSrvRequest.h"

class CFutOrderRecord;

class CefQueryTradeReq : public CTradeSrvRequest {
 public:
  enum Section : int { sOrders = 0, sFills = 1, sPositions = 2, sSummary = 3 };

  CefQueryTradeReq() = default;
  ~CefQueryTradeReq() override = default;

  std::string GetPageName() override { return "efQueryTrade.aspx"; }
  int UsesResultParse() override { return 1; }
  int IsLoggedQuery() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  int OnSubrowEnd(const pugi::xml_node& subrow, int kind, int rowIndex, int detailIndex,
                  CTradeSrvAnswerParser* parser) override;
  // By the section's rule; the context is the section.
  int CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) override;

  // The side-slot table of a section's rows; null for another section.
  static const TradeSrvAnswerEntry* SectionTable(int section);
  static const TradeSrvAnswerEntry* OrderDetailTable();

 private:
  // The order record made for the row being read: its history entries go to it, never to
  // another record of the caller's that happens to sit at the row's index.
  CFutOrderRecord* m_pRowOrder = nullptr;
};
