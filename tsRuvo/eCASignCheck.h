#pragma once
// Whether the broker accepts a certificate signature ("eCASignCheck.aspx"). Its form carries the
// four signature values alone; the answer's "Data" element goes back as the info fragment.

#include "tsRuvo/TradeSrvRequest.h"

class eCASignCheck : public CTradeSrvRequest {
 public:
  eCASignCheck() = default;
  ~eCASignCheck() override = default;

  std::string GetPageName() override { return "eCASignCheck.aspx"; }
  int HasCASignature() override { return 1; }
  int UsesResultParse() override { return 1; }
  // p0 to p3 = signature texts 3, 0, 1 and 4; no account, token or record parameters.
  std::string BuildParams(int pwdLevel, const TradeSrvAccountList& accounts,
                          const CTradeSrvSignature* signature, TradeSrvParamRecords& records,
                          CTradeSrvResult* result, int noToken) override;
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
};
