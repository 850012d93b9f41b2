#pragma once
// Several new Hong Kong orders in one post ("eHKMultiOrder.aspx"): p0 the count, p1.. each
// record joined by "|". Each answer row is one order's outcome: F0 "8200" when the row carries
// an error (F1 code, F2 message), else "0"; F3 type, F4 order number, F5 order id, F6 trade
// date, F7 mode. The result stays code 0 whatever single rows say.

#include "tsRuvo/TradeSrvRequest.h"

class eHKMultiOrder : public CTradeSrvRequest {
 public:
  eHKMultiOrder() = default;
  ~eHKMultiOrder() override = default;

  std::string GetPageName() override { return "eHKMultiOrder.aspx"; }
  // The password goes at levels 0 and 1.
  int UsesPassword(int pwdLevel) override;
  int HasCASignature() override { return 1; }
  int IsTradeRequest() override { return 1; }
  int IsMultiRecord() override { return 1; }
  int UsesResultParse() override { return 1; }
  // The side code of field 4 goes as its letters.
  TradeSrvParamRecord& PrepareRecord(TradeSrvParamRecord& record,
                                     const TradeSrvAccountList& accounts,
                                     CTradeSrvResult* result) override;
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
