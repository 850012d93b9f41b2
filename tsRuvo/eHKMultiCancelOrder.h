#pragma once
// Several Hong Kong cancellations in one post ("eHKMultiCancelOrder.aspx"): p0 the count, p1..
// each record joined by "|". Each answer row: F0 "8200" on an error row (F1 code, F2 message),
// else "0"; F3 "0"; F4 order number, F5 order id, F6 trade date, F7 change id, F8 mode.

#include "tsRuvo/TradeSrvRequest.h"

class eHKMultiCancelOrder : public CTradeSrvRequest {
 public:
  eHKMultiCancelOrder() = default;
  ~eHKMultiCancelOrder() override = default;

  std::string GetPageName() override { return "eHKMultiCancelOrder.aspx"; }
  // The password goes at levels 0 and 1.
  int UsesPassword(int pwdLevel) override;
  int HasCASignature() override { return 1; }
  int IsTradeRequest() override { return 1; }
  int IsMultiRecord() override { return 1; }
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
