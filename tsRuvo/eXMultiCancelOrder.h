#pragma once
// Cancellations of orders of several accounts and markets in one post
// ("eXMultiCancelOrder.aspx"), grouped like eXMultiOrder; the answer gives one order block per
// "Data" with one record per cancellation and updates the pending typed order of each row.

#include "tsRuvo/TradeSrvRequest.h"

class eXMultiCancelOrder : public CTradeSrvRequest {
 public:
  eXMultiCancelOrder() = default;
  ~eXMultiCancelOrder() override = default;

  std::string GetPageName() override { return "eXMultiCancelOrder.aspx"; }
  std::string GetApiName() override { return "eXMultiCancelOrder"; }
  // The password goes at levels 0 and 1.
  int UsesPassword(int pwdLevel) override { return pwdLevel == 0 || pwdLevel == 1; }
  int IsMultiAccount() override { return 1; }
  int IsTradeRequest() override { return 1; }
  int UsesResultParse() override { return 1; }
  // Makes the pending typed order of the order's market (a futures order takes its symbols from
  // the caller's companion record) and sends the side and time-in-force codes as letters.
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
