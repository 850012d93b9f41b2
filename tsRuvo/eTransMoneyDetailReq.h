#pragma once
// The stock trades' money per trade ("eTransMoney.aspx", stock command 43): F0 to F21 of each
// row, F5 the side code.

#include "tsRuvo/TradeSrvRequest.h"

class CeTransMoneyDetailReq : public CTradeSrvRequest {
 public:
  CeTransMoneyDetailReq() = default;
  ~CeTransMoneyDetailReq() override = default;

  std::string GetPageName() override { return "eTransMoney.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
