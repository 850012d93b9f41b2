#pragma once
// CHKOrderGridAdapter: the trade report pane's order grid adapter of the Hong Kong orders of the
// day (working orders first, each group newest first; a pushed order asks again).

#include "qo/trade/TradeReportListAdapter.h"

class CHKOrderGridAdapter : public CTradeReportListAdapter {
 public:
  CHKOrderGridAdapter(CQotReportCtrl* pGrid, CTradeReportPaneImpl* pImpl);

  int GetCheckColumn() override { return 0; }
  BOOL ApplyOrderNotice(const void* pNotice) override;
  BOOL ApplyOrdersNotice(const void* pNotice) override;

 protected:
  int MakeRequest(ITSObject* pObject, ITSRequest** ppRequest, BYTE bFlag) override;
  int ReadResult(ITSResult* pResult, ITSResultRecords** ppRecords) override;
  BOOL ImportRecord(COrder& order, const void* pRecord) const override;
  CXTPReportRecord* NewRowObject(HWND hPane, CWnd* pPane, COrder* pOrder) const override;
  std::size_t InsertPlaceOf(int nRecord) const override;
  bool IsCancellable(const void* pRecord) const override;
  int SideCodeOf(const void* pRecord) const override;
};
