#pragma once
// The totals of the stock trades' money ("eTransMoney.aspx", stock command 13): F0 to F7 of
// each row (bought and sold amounts, fees, tax, nets).

#include "tsRuvo/TradeSrvRequest.h"

class CeTransMoneyTotalReq : public CTradeSrvRequest {
 public:
  CeTransMoneyTotalReq() = default;
  ~CeTransMoneyTotalReq() override = default;

  std::string GetPageName() override { return "eTransMoney.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
