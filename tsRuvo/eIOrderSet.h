#pragma once
// A new I-order ("eIOrderSet.aspx"): a conditional order the broker keeps and releases on its
// trigger (a time, a compare price or quantity). Its I-order record is made when the request is
// prepared and completed from the answer row.

#include "tsRuvo/TradeSrvRequest.h"

class eIOrderSet : public CTradeSrvRequest {
 public:
  eIOrderSet() = default;
  ~eIOrderSet() override = default;

  std::string GetPageName() override { return "eIOrderSet.aspx"; }
  std::string GetApiName() override { return "eIOrderSet"; }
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
