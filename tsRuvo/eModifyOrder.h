#pragma once
// A change of one stock order ("eModifyOrder.aspx"): quantity or, for change kind "2", price.
// Like eOrder it keeps an order record for the caller, completed from the answer row.

#include "tsRuvo/TradeSrvRequest.h"

class eModifyOrder : public CTradeSrvRequest {
 public:
  eModifyOrder() = default;
  ~eModifyOrder() override = default;

  std::string GetPageName() override { return "eModifyOrder.aspx"; }
  std::string GetApiName() override { return "eModifyOrder"; }
  int UsesPassword(int passwordLevel) override { return passwordLevel == 0 || passwordLevel == 1; }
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
