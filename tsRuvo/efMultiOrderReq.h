#pragma once
// A batch of new futures and options orders ("efMultiOrder.aspx", futures command 10): several
// accounts in one post, each order one record joined with "|", on the trading server with the
// signature block. One futures order record per order, completed from the answer row of the same
// position; a row that carries an error marks its order failed and leaves the rest of the
// record as prepared. A batch with an order whose side, price or quantity is none is not sent.

#include "tsRuvo/TradeSrvRequest.h"

class CefMultiOrderReq : public CTradeSrvRequest {
 public:
  CefMultiOrderReq() = default;
  ~CefMultiOrderReq() override = default;

  std::string GetPageName() override { return "efMultiOrder.aspx"; }
  std::string GetApiName() override { return "efMultiOrder"; }
  int UsesPassword(int passwordLevel) override { return passwordLevel == 0 || passwordLevel == 1; }
  int IsMultiAccount() override { return 1; }
  int IsMultiRecord() override { return 1; }
  int HasCASignature() override { return 1; }
  int IsTradeRequest() override { return 1; }
  int UsesResultParse() override { return 1; }
  int AcceptsRecords(const TradeSrvParamRecords& records) override;
  TradeSrvParamRecord& PrepareRecord(TradeSrvParamRecord& record,
                                     const TradeSrvAccountList& accounts,
                                     CTradeSrvResult* result) override;
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
