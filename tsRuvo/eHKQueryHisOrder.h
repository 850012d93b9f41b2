#pragma once
// Past Hong Kong orders ("eHKQueryHisOrder.aspx"). The query record goes as p0 "0", p1 and p2 its
// first two fields.

#include "tsRuvo/TradeSrvRequest.h"

class eHKQueryHisOrder : public CTradeSrvRequest {
 public:
  eHKQueryHisOrder() = default;
  ~eHKQueryHisOrder() override = default;

  std::string GetPageName() override { return "eHKQueryHisOrder.aspx"; }
  int UsesResultParse() override { return 1; }
  TradeSrvParamRecord& PrepareRecord(TradeSrvParamRecord& record,
                                     const TradeSrvAccountList& accounts,
                                     CTradeSrvResult* result) override;
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
