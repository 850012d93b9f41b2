#pragma once
// Notices of the account ("eCaveator.aspx"): the answer's data element is handed to the caller as it
// stands, as the info fragment.

#include "tsRuvo/TradeSrvRequest.h"

class eCaveator : public CTradeSrvRequest {
 public:
  eCaveator() = default;
  ~eCaveator() override = default;

  std::string GetPageName() override { return "eCaveator.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
};
