#pragma once
// The customer's accounts with their attributes ("eQueryAct.aspx"). The connector's u5 list goes
// joined by "," as field 3 of the query record.

#include <vector>

#include "tsRuvo/TradeSrvRequest.h"

class eQueryAct : public CTradeSrvRequest {
 public:
  explicit eQueryAct(const std::vector<std::string>& u5List);
  ~eQueryAct() override = default;

  std::string GetPageName() override { return "eQueryAct.aspx"; }
  int UsesResultParse() override { return 1; }
  TradeSrvParamRecord& PrepareRecord(TradeSrvParamRecord& record,
                                     const TradeSrvAccountList& accounts,
                                     CTradeSrvResult* result) override;
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;

  static const TradeSrvAnswerEntry* AnswerTable();

 private:
  std::string m_strU5;
};
