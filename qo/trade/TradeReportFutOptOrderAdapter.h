#pragma once
// CFutOptOrderGridAdapter: the trade report pane's order grid adapter of the futures and options
// orders of the day (two display rows for a two-leg order; pushed orders merged).

#include "qo/trade/TradeReportListAdapter.h"

class CFutOptOrderGridAdapter : public CTradeReportListAdapter {
 public:
  CFutOptOrderGridAdapter(CQotReportCtrl* pGrid, CTradeReportPaneImpl* pImpl);

  int GetCheckColumn() override { return 1; }
  BOOL ApplyOrderNotice(const void* pNotice) override;
  BOOL ApplyOrdersNotice(const void* pNotice) override;

 protected:
  int MakeRequest(ITSObject* pObject, ITSRequest** ppRequest, BYTE bFlag) override;
  int ReadResult(ITSResult* pResult, ITSResultRecords** ppRecords) override;
  BOOL ImportRecord(COrder& order, const void* pRecord) const override;
  CXTPReportRecord* NewRowObject(HWND hPane, CWnd* pPane, COrder* pOrder) const override;
  bool IsTwoLeg(const void* pRecord) const override;
  bool IsCancellable(const void* pRecord) const override;
  int SideCodeOf(const void* pRecord) const override;
};
