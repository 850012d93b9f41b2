#pragma once
// A change of a market-if-touched order ("eMITfModifyOrderV2.aspx", futures command 51), on the
// trading server with the signature block. The record goes as the caller gave it; the answer
// row is its code and text.

#include "tsRuvo/TradeSrvRequest.h"

class CeMITfModifyOrderV2Req : public CTradeSrvRequest {
 public:
  CeMITfModifyOrderV2Req() = default;
  ~CeMITfModifyOrderV2Req() override = default;

  std::string GetPageName() override { return "eMITfModifyOrderV2.aspx"; }
  std::string GetApiName() override { return "eMITfModifyOrderV2"; }
  int UsesPassword(int passwordLevel) override { return passwordLevel == 0 || passwordLevel == 1; }
  int HasCASignature() override { return 1; }
  int IsTradeRequest() override { return 1; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
