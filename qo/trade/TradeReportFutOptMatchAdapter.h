#pragma once
// CFutOptMatchGridAdapter: the trade report pane's match grid adapter of the futures and options
// matches of the day (two display rows for a two-leg match; pushed matches merged).

#include "qo/trade/TradeReportListAdapter.h"

class CFutOptMatchGridAdapter : public CTradeReportListAdapter {
 public:
  CFutOptMatchGridAdapter(CQotReportCtrl* pGrid, CTradeReportPaneImpl* pImpl);

  int GetCheckColumn() override { return 8; }
  BOOL ApplyOrderNotice(const void* pNotice) override;
  BOOL ApplyOrdersNotice(const void* pNotice) override;

 protected:
  int MakeRequest(ITSObject* pObject, ITSRequest** ppRequest, BYTE bFlag) override;
  int ReadResult(ITSResult* pResult, ITSResultRecords** ppRecords) override;
  BOOL ImportRecord(COrder& order, const void* pRecord) const override;
  CXTPReportRecord* NewRowObject(HWND hPane, CWnd* pPane, COrder* pOrder) const override;
  bool IsTwoLeg(const void* pRecord) const override;
};
