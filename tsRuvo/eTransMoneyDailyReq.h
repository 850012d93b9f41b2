#pragma once
// The stock trades' money per trade date ("eTransMoney.aspx", stock command 35): F0 to F12 of
// each row.

#include "tsRuvo/TradeSrvRequest.h"

class CeTransMoneyDailyReq : public CTradeSrvRequest {
 public:
  CeTransMoneyDailyReq() = default;
  ~CeTransMoneyDailyReq() override = default;

  std::string GetPageName() override { return "eTransMoney.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
