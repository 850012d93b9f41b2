#pragma once
// A withdrawal of money from the Hong Kong account ("eHKWithdraw.aspx"), signed with the
// customer's certificate: the answer row gives the application's id, amount and code.

#include "tsRuvo/TradeSrvRequest.h"

class eHKWithdraw : public CTradeSrvRequest {
 public:
  eHKWithdraw() = default;
  ~eHKWithdraw() override = default;

  std::string GetPageName() override { return "eHKWithdraw.aspx"; }
  int HasCASignature() override { return 1; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
