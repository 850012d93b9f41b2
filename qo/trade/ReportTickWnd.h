#pragma once
// The two small tick panes under a report view's report window: an intraday chart over a quote
// table of one symbol each. They are members of their view, not panes of a page: they keep their
// own tick settings, draw no benchmark and tell the view when they are clicked so that it can
// mark the focused side.

#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneWnd.h"
#include "qo/tick/TickQuoteWnd.h"

// The report chart: the intraday chart's frame, scales, prices and minute volumes, without its
// title, notices, indicator and marks.
class CReportTickChartWnd : public CTickChartWnd {
  DECLARE_DYNCREATE(CReportTickChartWnd)

 public:
  void OnDraw(CDC* pDC) override;

 protected:
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
};

class CReportTickQuoteWnd : public CTickQuoteWnd {
  DECLARE_DYNCREATE(CReportTickQuoteWnd)

 protected:
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
};

// The left pane (side 1).
class CReportTickWnd : public CTickPaneWnd {
 public:
  static constexpr int kChartClass = 1;
  static constexpr int kQuoteClass = 2;
  static constexpr int kPaneFontSize = 12;

  CReportTickWnd();
  ~CReportTickWnd() override;

  // 1 for the left pane, 2 for the right one: wParam of the click message to the view.
  virtual int GetSide() const { return 1; }
  // The symbol the pane starts with before the view puts back the stored one.
  virtual const char* GetDefaultSymbol() const { return "TSE.TW"; }
  // Nothing calls it; kept for the derived panes.
  virtual int GetReportValue() { return 0; }

  // ---- Tick pane operations ----
  CPaneRecord* GetPaneRecord() const override { return nullptr; }
  CTickModeData* GetTickModeData() const override { return &m_settings; }
  void NotifyPageChanged(int nReason) override { (void)nReason; }
  CRuntimeClass* GetChildClass(int nClassIndex) override;
  BOOL CreateChildren() override;
  // No benchmark is drawn in a report pane.
  BOOL UpdateBenchmarkLists(CTickModeData* pSettings, CStockKey* pKey, BOOL bReload) override;

 protected:
  // The settings the pane starts from, on its own settings object.
  void ApplyReportDefaults();

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  // The pane is a member of its view, never deleted with its window.
  void PostNcDestroy() override {}
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override {}
  void OnMouseMove(UINT nFlags, CPoint point) override {}
  void OnLButtonDown(UINT nFlags, CPoint point) override { TellViewClicked(); }
  void OnLButtonDblClk(UINT nFlags, CPoint point) override { TellViewClicked(); }
  void OnRButtonDown(UINT nFlags, CPoint point) override { TellViewClicked(); }
  // The font commands leave the pane's size alone.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  // 1547 recolours the children as a scheme change does.
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  void TellViewClicked();

 private:
  mutable CTickModeData m_settings;
};

// The right pane (side 2), with settings of its own.
class CReportTickWndR : public CReportTickWnd {
 public:
  CReportTickWndR();
  ~CReportTickWndR() override;

  int GetSide() const override { return 2; }
  const char* GetDefaultSymbol() const override { return "1101.TW"; }
  CTickModeData* GetTickModeData() const override { return &m_settingsR; }

 private:
  mutable CTickModeData m_settingsR;
};
