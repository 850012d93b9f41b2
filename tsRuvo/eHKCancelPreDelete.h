#pragma once
// The cancellation of a Hong Kong pre-order ("eHKCancelPreDelete.aspx"): posted like a change of
// an order, with a page and answer of its own; each answer row: F0 trade date, F1 order id,
// F2 order number, F4 mode (no F3).

#include "tsRuvo/eHKModifyOrder.h"

class eHKCancelPreDelete : public eHKModifyOrder {
 public:
  eHKCancelPreDelete() = default;
  ~eHKCancelPreDelete() override = default;

  std::string GetPageName() override { return "eHKCancelPreDelete.aspx"; }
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
