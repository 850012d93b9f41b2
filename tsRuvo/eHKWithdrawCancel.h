#pragma once
// The cancellation of a withdrawal application ("eHKWithdrawCancel.aspx"), signed with the
// customer's certificate: the answer row gives the application's id, amount and code.

#include "tsRuvo/TradeSrvRequest.h"

class eHKWithdrawCancel : public CTradeSrvRequest {
 public:
  eHKWithdrawCancel() = default;
  ~eHKWithdrawCancel() override = default;

  std::string GetPageName() override { return "eHKWithdrawCancel.aspx"; }
  int HasCASignature() override { return 1; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
