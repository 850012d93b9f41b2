#pragma once
// The customer's account page ("eQueryAccountHtm.aspx"): the answer's text goes back whole as the
// records fragment.

#include "tsRuvo/TradeSrvRequest.h"

class eQueryAccountHtm : public CTradeSrvRequest {
 public:
  eQueryAccountHtm() = default;
  ~eQueryAccountHtm() override = default;

  std::string GetPageName() override { return "eQueryAccountHtm.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
};
