#pragma once
// CStockOrderGridAdapter: the trade report pane's order grid adapter of the stock orders of the day
// (one row per record, in the answer's order; pushed orders merged).

#include "qo/trade/TradeReportListAdapter.h"

class CStockOrderGridAdapter : public CTradeReportListAdapter {
 public:
  CStockOrderGridAdapter(CQotReportCtrl* pGrid, CTradeReportPaneImpl* pImpl);

  int GetCheckColumn() override { return 2; }
  BOOL ApplyOrderNotice(const void* pNotice) override;
  BOOL ApplyOrdersNotice(const void* pNotice) override;

 protected:
  int MakeRequest(ITSObject* pObject, ITSRequest** ppRequest, BYTE bFlag) override;
  int ReadResult(ITSResult* pResult, ITSResultRecords** ppRecords) override;
  BOOL ImportRecord(COrder& order, const void* pRecord) const override;
  CXTPReportRecord* NewRowObject(HWND hPane, CWnd* pPane, COrder* pOrder) const override;
  bool IsCancellable(const void* pRecord) const override;
  int SideCodeOf(const void* pRecord) const override;
};
