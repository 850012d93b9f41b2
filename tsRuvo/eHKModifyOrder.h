#pragma once
// A change or cancellation of a Hong Kong order ("eHKModifyOrder.aspx") on the trade server,
// signed; each answer row: F0 trade date, F1 order id, F2 change id, F3 order number, F4 mode.

#include "tsRuvo/TradeSrvRequest.h"

class eHKModifyOrder : public CTradeSrvRequest {
 public:
  eHKModifyOrder() = default;
  ~eHKModifyOrder() override = default;

  std::string GetPageName() override { return "eHKModifyOrder.aspx"; }
  // The password goes at levels 0 and 1.
  int UsesPassword(int pwdLevel) override;
  int HasCASignature() override { return 1; }
  int IsTradeRequest() override { return 1; }
  int UsesResultParse() override { return 1; }
  // The side code of field 6 goes as its letters.
  TradeSrvParamRecord& PrepareRecord(TradeSrvParamRecord& record,
                                     const TradeSrvAccountList& accounts,
                                     CTradeSrvResult* result) override;
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
