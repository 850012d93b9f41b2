#pragma once
// The futures and options orders of the day with their history ("efQueryAll.aspx", futures
// commands 3, 15, 16, 17 and 44 to 46): several accounts in one post, the answer logged. The rows
// come newest first; each becomes one record of the result text and, with a result record, one
// futures order record with its history entries, entered under its keys and raising the latest
// update stamp. The caller's field 0 is not sent.

#include "tsRuvo/TradeSrvRequest.h"

class CFutOrderRecord;

class CefQueryAllReq : public CTradeSrvRequest {
 public:
  enum Work : int {
    wBS = 0,
    wBS2,
    wCreateTime,
    wCond,
    wState,
    wIsPreOrder,
    wUpdateTime,
    wCanCancel,
    wCanModify,
    wOrgID,
    wConfirmTime,
    wClosed,
    wOrgCond,
    wSession,
  };

  CefQueryAllReq() = default;
  ~CefQueryAllReq() override = default;

  std::string GetPageName() override { return "efQueryAll.aspx"; }
  int UsesResultParse() override { return 1; }
  int IsMultiAccount() override { return 1; }
  int IsLoggedQuery() override { return 1; }
  TradeSrvParamRecord& PrepareRecord(TradeSrvParamRecord& record,
                                     const TradeSrvAccountList& accounts,
                                     CTradeSrvResult* result) override;
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  int OnSubrowEnd(const pugi::xml_node& subrow, int kind, int rowIndex, int detailIndex,
                  CTradeSrvAnswerParser* parser) override;
  int CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) override;

  static const TradeSrvAnswerEntry* AnswerTable();

 private:
  // The order record made for the row being read: its history entries go to it, whatever the
  // caller's result record held before the call.
  CFutOrderRecord* m_pRowOrder = nullptr;
};
