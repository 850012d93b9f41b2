#pragma once
// CQuickReportPane (template 390): the quick report dialog that the quick report dock pane
// (pane type 15) shows over its client area: the working orders or the matches of one account
// of the active trade service in a report grid, the account box, the query, selection-menu,
// cancel and mode buttons and the notice icon. Its working object (CQuickReportPaneImpl) holds
// the controls and every state; the dialog forwards its messages there. The grids' rows are
// virtual: the dialog answers their entries from the query sources (ITradeRecordHost).

#include <memory>
#include <string>

#include "qo/dockpane/QuickReportPanel.h"
#include "qo/report/TradeRecordHost.h"
#include "toolkit/ResizeDialog.h"

class CQuickReportPaneImpl;

class CQuickReportPane : public CXTResizeDialog, public ITradeRecordHost, public IQuickReportPanel {
  DECLARE_DYNCREATE(CQuickReportPane)

 public:
  static constexpr UINT IDD = 390;

  CQuickReportPane();
  ~CQuickReportPane() override;

  CQuickReportPaneImpl* GetImpl() const { return m_pImpl.get(); }
  // The connection change of the host (its trade service changed or connected).
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;

  // ---- ITradeRecordHost ----
  int GetTradeRecordHostKind() const override { return TRADE_HOST_QUICK_PANE; }
  int GetTradeRecordRowIndex(CXTPReportRow* pRow, int nSource) override;
  BOOL GetTradeRecordEntry(CXTPReportRow* pRow, BOOL bMatch, QuickQueryValue* pValue) override;

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnInitDialog() override;
  // Enter and Esc never close the pane.
  void OnOK() override {}
  void OnCancel() override {}
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  std::shared_ptr<CQuickReportPaneImpl> m_pImpl;
};
