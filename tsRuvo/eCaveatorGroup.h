#pragma once
// Notices of the account group ("eCaveatorGroup.aspx"): the answer's data element is handed to the caller as it
// stands, as the info fragment.

#include "tsRuvo/TradeSrvRequest.h"

class eCaveatorGroup : public CTradeSrvRequest {
 public:
  eCaveatorGroup() = default;
  ~eCaveatorGroup() override = default;

  std::string GetPageName() override { return "eCaveatorGroup.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
};
