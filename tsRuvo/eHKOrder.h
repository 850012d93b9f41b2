#pragma once
// A new Hong Kong order ("eHKOrder.aspx") on the Hong Kong trade server, signed; each answer
// row confirms the order (F0 trade date, F1 order id, F2 order number, F3 type, F4 mode).

#include "tsRuvo/TradeSrvRequest.h"

class eHKOrder : public CTradeSrvRequest {
 public:
  eHKOrder() = default;
  ~eHKOrder() override = default;

  std::string GetPageName() override { return "eHKOrder.aspx"; }
  // The password goes at levels 0 and 1.
  int UsesPassword(int pwdLevel) override;
  int HasCASignature() override { return 1; }
  int IsTradeRequest() override { return 1; }
  int UsesResultParse() override { return 1; }
  // The side code of field 3 goes as its letters.
  TradeSrvParamRecord& PrepareRecord(TradeSrvParamRecord& record,
                                     const TradeSrvAccountList& accounts,
                                     CTradeSrvResult* result) override;
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
