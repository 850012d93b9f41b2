#pragma once
// A new stock order ("eOrder.aspx"), on the trading server with the signature block. The order
// record of the caller's result is made when the order is prepared and completed from the answer
// row.

#include "tsRuvo/TradeSrvRequest.h"

class eOrder : public CTradeSrvRequest {
 public:
  eOrder() = default;
  ~eOrder() override = default;

  std::string GetPageName() override { return "eOrder.aspx"; }
  std::string GetApiName() override { return "eOrder"; }
  // The password goes at levels 0 and 1.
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
