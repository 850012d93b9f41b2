#pragma once
// A new futures or options order ("efOrder.aspx"), on the trading server with the signature
// block. The futures order record of the caller's result is made when the order is prepared and
// completed from the answer row of the same position. An order whose side, price or quantity is
// none is not sent.

#include "tsRuvo/TradeSrvRequest.h"

class CefOrderReq : public CTradeSrvRequest {
 public:
  CefOrderReq() = default;
  ~CefOrderReq() override = default;

  std::string GetPageName() override { return "efOrder.aspx"; }
  std::string GetApiName() override { return "efOrder"; }
  // The password goes at levels 0 and 1.
  int UsesPassword(int passwordLevel) override { return passwordLevel == 0 || passwordLevel == 1; }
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
