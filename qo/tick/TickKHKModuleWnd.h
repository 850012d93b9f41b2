#pragma once
// The K-line module of the Hong Kong page ("CTickKHKModuleWnd"): the tick pane's small K-line
// chart as a tab of the page's second tab container. It finds its pane, key and drawing buffer
// past the container, and the drawing tools' pane past the page's module view and its host
// window; it draws the chart in every state (no end-of-day notice, the tools stay usable),
// changes the frequency without asking for the frequency's ticks first, and puts the tool
// cursor on the newest bar when the page selects it.
//
// UI thread only.

#include "qo/tick/TickKLineWnd.h"

class ITickPaneHost;

class CTickKHKModuleWnd : public CTickKWnd {
  DECLARE_DYNCREATE(CTickKHKModuleWnd)

 public:
  CTickKHKModuleWnd() = default;

  // ---- The pane above the tab container ----
  CStockKey* GetStockKey() const override;
  CDC* GetPaneBufferDC(int nWidth, int nHeight, BOOL bForce) override;
  int GetPaneHost() override;
  // The tool parent: the tick pane above, past a Hong Kong module view and the tick child that
  // hosts it; else the direct parent.
  CWnd* GetParentWnd() const override;

  // ---- Tools ----
  BOOL CanUseTool(int nToolId) override;
  // The owning main frame has an active document whose view window holds a live child view.
  virtual BOOL IsToolViewReady();

  void OnDraw(CDC* pDC) override;
  void OnSelect(BOOL bSelect) override;
  void OnModuleFrequencyCommand(UINT nId);

 protected:
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnShowWindow(BOOL bShow, UINT nStatus) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The pane of the tool parent; null when it is none.
  ITickPaneHost* FindToolPane() const;
};
