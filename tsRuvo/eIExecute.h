#pragma once
// Releases an I-order at once ("eIExecute.aspx"); its I-order record holds the date and IOID.

#include "tsRuvo/TradeSrvRequest.h"

class eIExecute : public CTradeSrvRequest {
 public:
  eIExecute() = default;
  ~eIExecute() override = default;

  std::string GetPageName() override { return "eIExecute.aspx"; }
  std::string GetApiName() override { return "eIExecute"; }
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
