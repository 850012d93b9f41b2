#pragma once
// A batch of cancellations ("eMultiCancelOrder.aspx"), several accounts in one post, each
// cancellation one joined record; a row with an error fails only its order.

#include "tsRuvo/TradeSrvRequest.h"

class eMultiCancelOrder : public CTradeSrvRequest {
 public:
  eMultiCancelOrder() = default;
  ~eMultiCancelOrder() override = default;

  std::string GetPageName() override { return "eMultiCancelOrder.aspx"; }
  std::string GetApiName() override { return "eMultiCancelOrder"; }
  int UsesPassword(int passwordLevel) override { return passwordLevel == 0 || passwordLevel == 1; }
  int HasCASignature() override { return 1; }
  int IsTradeRequest() override { return 1; }
  int UsesResultParse() override { return 1; }
  int IsMultiAccount() override { return 1; }
  int IsMultiRecord() override { return 1; }
  TradeSrvParamRecord& PrepareRecord(TradeSrvParamRecord& record,
                                     const TradeSrvAccountList& accounts,
                                     CTradeSrvResult* result) override;
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
