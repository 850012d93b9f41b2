#pragma once
// The customer's account status page ("eAccountStatusHtm.aspx"): the answer's text goes back whole
// as the records fragment.

#include "tsRuvo/TradeSrvRequest.h"

class eAccountStatusHtm : public CTradeSrvRequest {
 public:
  eAccountStatusHtm() = default;
  ~eAccountStatusHtm() override = default;

  std::string GetPageName() override { return "eAccountStatusHtm.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
};
