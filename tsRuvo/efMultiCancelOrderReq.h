#pragma once
// A batch of futures and options cancellations ("efMultiCancelOrder.aspx", futures command 11):
// several accounts in one post, each cancellation one record joined with "|" and sent as the
// caller gave it, on the trading server with the signature block. One futures order record per
// cancellation, completed from the answer row of the same position.

#include "tsRuvo/TradeSrvRequest.h"

class CefMultiCancelOrderReq : public CTradeSrvRequest {
 public:
  CefMultiCancelOrderReq() = default;
  ~CefMultiCancelOrderReq() override = default;

  std::string GetPageName() override { return "efMultiCancelOrder.aspx"; }
  std::string GetApiName() override { return "efMultiCancelOrder"; }
  int UsesPassword(int passwordLevel) override { return passwordLevel == 0 || passwordLevel == 1; }
  int IsMultiAccount() override { return 1; }
  int IsMultiRecord() override { return 1; }
  int HasCASignature() override { return 1; }
  int IsTradeRequest() override { return 1; }
  int UsesResultParse() override { return 1; }
  TradeSrvParamRecord& PrepareRecord(TradeSrvParamRecord& record,
                                     const TradeSrvAccountList& accounts,
                                     CTradeSrvResult* result) override;
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
