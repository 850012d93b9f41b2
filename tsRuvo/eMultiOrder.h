#pragma once
// A batch of new stock orders ("eMultiOrder.aspx"), several accounts in one post, each order
// one joined record. Every order gets its order record; a row with an error fails only its order.

#include "tsRuvo/TradeSrvRequest.h"

class eMultiOrder : public CTradeSrvRequest {
 public:
  eMultiOrder() = default;
  ~eMultiOrder() override = default;

  std::string GetPageName() override { return "eMultiOrder.aspx"; }
  std::string GetApiName() override { return "eMultiOrder"; }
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
