#pragma once
// The certificates the broker holds for the customer ("eCAStatusCheck.aspx"); the "CA" elements
// that name a type go back as the info fragment.

#include "tsRuvo/TradeSrvRequest.h"

class eCAStatusCheck : public CTradeSrvRequest {
 public:
  eCAStatusCheck() = default;
  ~eCAStatusCheck() override = default;

  std::string GetPageName() override { return "eCAStatusCheck.aspx"; }
  int HasCASignature() override { return 1; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
};
