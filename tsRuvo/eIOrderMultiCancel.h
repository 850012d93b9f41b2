#pragma once
// Cancels several I-orders of several accounts in one post ("eIOrderMultiCancel.aspx"); a row
// with an error gives its I-order record only the error code and message.

#include "tsRuvo/TradeSrvRequest.h"

class eIOrderMultiCancel : public CTradeSrvRequest {
 public:
  eIOrderMultiCancel() = default;
  ~eIOrderMultiCancel() override = default;

  std::string GetPageName() override { return "eIOrderMultiCancel.aspx"; }
  std::string GetApiName() override { return "eIOrderMultiCancel"; }
  // The password goes at levels 0 and 1.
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
