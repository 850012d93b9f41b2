#pragma once
// The time-and-sales list of the mini quote windows: the tick pane's list without drawing tools,
// finding its symbol, settings and buffer in a tick pane or in the quote strip
// (MiniQuoteBridge.h), drawing on the colours of the window that holds it, and scrolling a page
// per wheel notch. Created by class name.
//
// UI thread only.

#include "qo/tick/TickTSWnd.h"

class CMKTickTSWnd : public CTickTSWnd {
  DECLARE_DYNCREATE(CMKTickTSWnd)

 public:
  BOOL CanUseTool(int nToolId) override { return FALSE; }
  int GetPageSplitInfo() override { return 0; }

  // ---- Bridged answers ----
  int GetPaneHost() override;
  CStockKey* GetStockKey() const override;
  CTickModeData* GetModeData() const override;
  CDC* GetPaneBufferDC(int nWidth, int nHeight, BOOL bForce) override;

  // ---- Tick-child protocol ----
  void OnSymbolChanged() override;
  void DrawList(CDC* pDC, const CRect* pClip) override;

  // ---- New operations ----
  // The colour table of the nearest tick pane or quote strip; null without either.
  virtual CColorScheme* GetHostColorTable();

 protected:
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override {
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
  }
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;

  void ShowScrollBar(BOOL bShow);
};
