#pragma once
// Past futures and options orders as a plain list ("efQueryHisOrder.aspx", futures command 5):
// one record of the result text per row, newest "CreateTime" first; the caller's record goes as
// it stands. The order records are not touched.

#include <cstddef>

#include "tsRuvo/TradeSrvRequest.h"

class CefQueryHisOrderListReq : public CTradeSrvRequest {
 public:
  // Work slots of a row, shared with the detailed list (efQueryHisOrderDetailReq.h).
  enum Work : int {
    wBS = 0,
    wBS2,
    wCond,
    wQcurrent,
    wCreateTime,
    wState,
    wConfirmTime,  // the detailed list
    wOrgCond,      // the detailed list
  };

  CefQueryHisOrderListReq() = default;
  ~CefQueryHisOrderListReq() override = default;

  std::string GetPageName() override { return "efQueryHisOrder.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  int CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) override;

  static const TradeSrvAnswerEntry* AnswerTable();
  // The rows both history lists read, without the end mark.
  static const TradeSrvAnswerEntry* SharedRows(std::size_t* count);
  // F4, F9, F12, F15, F17 to F19 of a history row.
  static void WriteHistoryRow(CTradeSrvAnswerParser* parser);
};
