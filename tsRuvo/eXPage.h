#pragma once
// A page the caller names ("<name>.aspx", the text given to RequestEx or BuildRequestEx): the
// answer's "Data" element goes back unchanged as the result's information text. The name is
// taken only when the page is one the connector knows.

#include "tsRuvo/TradeSrvRequest.h"

class eXPage : public CTradeSrvRequest {
 public:
  eXPage() = default;
  ~eXPage() override = default;

  std::string GetPageName() override { return GetCallText() + ".aspx"; }
  int IsLoggedQuery() override { return 1; }
  int UsesResultParse() override { return 1; }
  // 0 when the answer has no "Data".
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
};
