#pragma once
// Cancels an I-order ("eIOrderCancel.aspx"); no I-order record is made.

#include "tsRuvo/TradeSrvRequest.h"

class eIOrderCancel : public CTradeSrvRequest {
 public:
  eIOrderCancel() = default;
  ~eIOrderCancel() override = default;

  std::string GetPageName() override { return "eIOrderCancel.aspx"; }
  std::string GetApiName() override { return "eIOrderCancel"; }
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
