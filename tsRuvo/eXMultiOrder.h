#pragma once
// New orders of several accounts and markets in one post ("eXMultiOrder.aspx"). Each group of
// the caller goes as one "Data" element of the multi-market parameter; the answer gives one
// order block per "Data" with one record per order (F0 "8200" for a refused order, F1 and F2
// its error, F3 type, F4 order number, F5 and F6 trade date and order id, F7 mode, F8 to F10
// the server's code verdict), and completes the pending typed order of each row.

#include "tsRuvo/TradeSrvRequest.h"

class eXMultiOrder : public CTradeSrvRequest {
 public:
  eXMultiOrder() = default;
  ~eXMultiOrder() override = default;

  std::string GetPageName() override { return "eXMultiOrder.aspx"; }
  std::string GetApiName() override { return "eXMultiOrder"; }
  // The password goes at levels 0 and 1.
  int UsesPassword(int pwdLevel) override { return pwdLevel == 0 || pwdLevel == 1; }
  int IsMultiAccount() override { return 1; }
  int IsTradeRequest() override { return 1; }
  int UsesResultParse() override { return 1; }
  // Makes the pending typed order of the order's market and sends the side and time-in-force
  // codes as letters.
  TradeSrvParamRecord& PrepareRecord(TradeSrvParamRecord& record,
                                     const TradeSrvAccountList& accounts,
                                     CTradeSrvResult* result) override;
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  // kind: 1 stock, 2 futures and options, 3 Hong Kong; any other drops the row.
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;

  static const TradeSrvAnswerEntry* StockTable();
  static const TradeSrvAnswerEntry* FuturesTable();
  static const TradeSrvAnswerEntry* HKTable();
};
