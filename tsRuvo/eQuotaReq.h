#pragma once
// The account's stock quota ("eQuota.aspx", stock command 20): the answer's "Data" element
// whole as the information block; an answer without one is refused.

#include "tsRuvo/TradeSrvRequest.h"

class CeQuotaReq : public CTradeSrvRequest {
 public:
  CeQuotaReq() = default;
  ~CeQuotaReq() override = default;

  std::string GetPageName() override { return "eQuota.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
};
