#pragma once
// Past futures and options orders with their history ("efQueryHisOrder.aspx", futures commands
// 36 and 37): the plain list's rows with more fields, and each row's "Detail/Subrow" entries as
// the "Detail" elements of its record. The order records are not touched.

#include "tsRuvo/efQueryHisOrderListReq.h"

class CefQueryHisOrderDetailReq : public CTradeSrvRequest {
 public:
  CefQueryHisOrderDetailReq() = default;
  ~CefQueryHisOrderDetailReq() override = default;

  std::string GetPageName() override { return "efQueryHisOrder.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  int OnSubrowEnd(const pugi::xml_node& subrow, int kind, int rowIndex, int detailIndex,
                  CTradeSrvAnswerParser* parser) override;
  int CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
