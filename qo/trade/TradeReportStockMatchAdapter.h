#pragma once
// CStockMatchGridAdapter: the trade report pane's match grid adapter of the stock matches of the
// day (pushed matches merged).

#include "qo/trade/TradeReportListAdapter.h"

class CStockMatchGridAdapter : public CTradeReportListAdapter {
 public:
  CStockMatchGridAdapter(CQotReportCtrl* pGrid, CTradeReportPaneImpl* pImpl);

  int GetCheckColumn() override { return 9; }
  BOOL ApplyOrderNotice(const void* pNotice) override;
  BOOL ApplyOrdersNotice(const void* pNotice) override;

 protected:
  int MakeRequest(ITSObject* pObject, ITSRequest** ppRequest, BYTE bFlag) override;
  int ReadResult(ITSResult* pResult, ITSResultRecords** ppRecords) override;
  BOOL ImportRecord(COrder& order, const void* pRecord) const override;
  CXTPReportRecord* NewRowObject(HWND hPane, CWnd* pPane, COrder* pOrder) const override;
};
