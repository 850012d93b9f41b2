#pragma once
// The intraday charts of the mini quote windows. CMKTickChartWnd is the tick pane's intraday
// chart without drawing tools and with fewer overlays (no status text, reference levels, day
// high and low marks, market-closed notice or placed tools); it finds its symbol, settings and
// buffer in a tick pane or in the mini windows' tab container (MiniQuoteBridge.h) and keeps the
// symbol's benchmark lists itself on a symbol change. CMiniVexaTickChartWnd is its chart tab in
// the mini chart window: a gradient background, the status text before the scales and price
// labels coloured by the limits and the reference price. Both are created by class name.
//
// UI thread only.

#include "qo/quicktrade/MiniChartRules.h"
#include "qo/tick/TickChartWnd.h"

class CMKTickChartWnd : public CTickChartWnd {
  DECLARE_DYNCREATE(CMKTickChartWnd)

 public:
  BOOL CanUseTool(int nToolId) override { return FALSE; }
  BOOL IsDrawToolTarget() override { return FALSE; }
  CWnd* GetParentWnd() const override { return GetParentPane(); }
  // The pane is never asked to repaint in its place: the chart invalidates itself.
  int GetPageSplitInfo() override { return 0; }

  // ---- Bridged answers ----
  int GetPaneHost() override;
  CStockKey* GetStockKey() const override;
  CTickModeData* GetModeData() const override;
  CDC* GetPaneBufferDC(int nWidth, int nHeight, BOOL bForce) override;

  // ---- Tick-child protocol ----
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;

  // The two benchmark lists of the settings for the key (MiniChartRules.h), filled from the
  // quote engine.
  void UpdateBenchmarkLists(CTickModeData* pSettings, CStockKey* pKey);
  // Where fresh lists come from (the quote engine's by default); for tests.
  void SetBenchmarkFill(MiniBenchmarkFill fill) { m_fill = std::move(fill); }

 protected:
  void OnShowWindow(BOOL bShow, UINT nStatus) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override { return FALSE; }
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnRButtonUp(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override {}

  // The background of the client area and of the chart area (-1: none) in colour slots.
  virtual void FillChartBackground(CDC* pDC, const CRect& client, const TickLayout& layout);
  // The base's status text before the scales: none here.
  virtual void DrawStatusBeforeScales(CDC* pDC, const TickLayout& layout) {}

  MiniBenchmarkFill m_fill;
};

class CMiniVexaTickChartWnd : public CMKTickChartWnd {
  DECLARE_DYNCREATE(CMiniVexaTickChartWnd)

 public:
  void DrawPriceLabel(CDC* pDC, CStockKey* pKey, CFontRef* pFont, int nPrice,
                      const CRect& rcLabels, int y, BOOL bPercent) override;

 protected:
  void FillChartBackground(CDC* pDC, const CRect& client, const TickLayout& layout) override;
  void DrawStatusBeforeScales(CDC* pDC, const TickLayout& layout) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // Message 1541: the chart reset, the key's data asked again, repainted.
  LRESULT OnReload();
};
