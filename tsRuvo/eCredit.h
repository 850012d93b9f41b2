#pragma once
// The credit summary ("eCredit.aspx"): the answer's single row becomes the summary fragment;
// no row or several rows give an empty summary and still succeed.

#include "tsRuvo/TradeSrvRequest.h"

class eCredit : public CTradeSrvRequest {
 public:
  eCredit() = default;
  ~eCredit() override = default;

  std::string GetPageName() override { return "eCredit.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
