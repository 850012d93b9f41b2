#pragma once
// CTradeReportPane (template 337): the trade report pane in the main frame's docking pane 6703:
// today's orders and matches of one account of the trading service in two report grids (orders
// 6947, matches 6948), the account combo box, market tabs (stock, futures and options, Hong
// Kong), the query, check-menu, cancel and layout buttons and a close button. A child dialog;
// its working object (CTradeReportPaneImpl) does the work, the pane forwards its messages to it.

#include <memory>
#include <string>

#include "qo/report/TradeRecordHost.h"
#include "win/Dialog.h"

class CTradeReportPaneImpl;
class CTradeReportModeData;

class CTradeReportPane : public CDialog, public ITradeRecordHost {
  DECLARE_DYNCREATE(CTradeReportPane)

 public:
  static constexpr UINT IDD = 337;

  CTradeReportPane();
  // With a working object of the caller's (one built on this pane as its owner).
  explicit CTradeReportPane(std::shared_ptr<CTradeReportPaneImpl> pImpl);
  ~CTradeReportPane() override;

  // Made as a child of the parent (the docking pane's site).
  BOOL Create(CWnd* pParent);

  CTradeReportPaneImpl* GetImpl() const { return m_pImpl.get(); }
  // Before Create: the main frame's trade report settings and its recorded docking position.
  void SetModeData(CTradeReportModeData* pData);
  void SetDockPosition(int nPosition);

  // The main frame set its docking panes up, or the service's connection changed.
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected);
  // The pane was docked at another side (0 left, 1 right, 2 top, 3 bottom).
  void OnDockingChanged(int nPosition);
  // The columns of both grids fitted.
  void FitColumns();

  // ---- The grids' rows: each grid's adapter answers for its virtual rows ----
  int GetTradeRecordHostKind() const override { return TRADE_HOST_TRADE_PANE; }
  int GetTradeRecordRowIndex(CXTPReportRow* pRow, int nSource) override;
  BOOL GetTradeRecordEntry(CXTPReportRow* pRow, BOOL bMatch, QuickQueryValue* pValue) override;

 protected:
  BOOL OnInitDialog() override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  std::shared_ptr<CTradeReportPaneImpl> m_pImpl;
};
