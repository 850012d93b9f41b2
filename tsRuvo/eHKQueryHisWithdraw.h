#pragma once
// Past withdrawals from a Hong Kong account ("eHKQueryHisWithdraw.aspx").

#include "tsRuvo/TradeSrvRequest.h"

class eHKQueryHisWithdraw : public CTradeSrvRequest {
 public:
  eHKQueryHisWithdraw() = default;
  ~eHKQueryHisWithdraw() override = default;

  std::string GetPageName() override { return "eHKQueryHisWithdraw.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
