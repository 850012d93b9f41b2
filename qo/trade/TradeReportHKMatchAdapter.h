#pragma once
// CHKMatchGridAdapter: the trade report pane's match grid adapter of the Hong Kong matches of the
// day (a pushed match asks again).

#include "qo/trade/TradeReportListAdapter.h"

class CHKMatchGridAdapter : public CTradeReportListAdapter {
 public:
  CHKMatchGridAdapter(CQotReportCtrl* pGrid, CTradeReportPaneImpl* pImpl);

  int GetCheckColumn() override { return 13; }
  BOOL ApplyOrderNotice(const void* pNotice) override;
  BOOL ApplyOrdersNotice(const void* pNotice) override;

 protected:
  int MakeRequest(ITSObject* pObject, ITSRequest** ppRequest, BYTE bFlag) override;
  int ReadResult(ITSResult* pResult, ITSResultRecords** ppRecords) override;
  BOOL ImportRecord(COrder& order, const void* pRecord) const override;
  CXTPReportRecord* NewRowObject(HWND hPane, CWnd* pPane, COrder* pOrder) const override;
};
