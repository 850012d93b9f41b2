#pragma once
// The Hong Kong page's module windows that are thin variants of ordinary tick-pane children.
// They sit in a module frame of the page, several of them inside a tab container: the pane,
// its key, settings and drawing buffer are found by climbing past the container. None of them
// hosts drawing tools: the tool-data broadcast is ignored, the mouse gets the arrow and default
// processing, and a left click cancels a tool operation on the page's tool child.
//
// UI thread only.

#include "qo/base/Messages.h"
#include "qo/tick/TickCompareWnd.h"
#include "qo/tick/TickDerivedWnd.h"
#include "qo/tick/TickNoToolChildWnd.h"
#include "qo/tick/TickPVHTableWnd.h"
#include "qo/tick/TickPaneHost.h"

// What the tab-hosted members share, over the tick child they vary. bRefreshTick: the window
// answers the tab container's refresh tick (1625) by repainting at once while visible.
template <class Base, bool bRefreshTick>
class CTickHKModuleWndT : public Base {
 public:
  static constexpr int kScrollWidth = 16;

  // ---- The pane above the tab container ----
  CStockKey* GetStockKey() const override {
    ITickPaneHost* host = this->FindPaneHost();
    return host ? host->GetStockKey() : nullptr;
  }
  CDC* GetPaneBufferDC(int nWidth, int nHeight, BOOL /*bForce*/) override {
    ITickPaneHost* host = this->FindPaneHost();
    return host ? host->GetPaneBufferDC(nWidth, nHeight, FALSE) : nullptr;
  }
  int GetPaneHost() override {
    ITickPaneHost* host = this->FindPaneHost();
    return host ? host->GetUpdateFlag() : 0;
  }
  BOOL CanUseTool(int /*nToolId*/) override { return FALSE; }

 protected:
  void OnMouseMove(UINT /*nFlags*/, CPoint /*point*/) override {
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  }
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override {
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
  }
  void OnLButtonDown(UINT nFlags, CPoint point) override {
    if (bRefreshTick) CTickNoToolChildWnd::CancelPaneToolOperation(this);
    CWnd::OnLButtonDown(nFlags, point);
  }
  void OnLButtonUp(UINT nFlags, CPoint point) override { CWnd::OnLButtonUp(nFlags, point); }
  void OnLButtonDblClk(UINT nFlags, CPoint point) override { CWnd::OnLButtonDblClk(nFlags, point); }
  void OnRButtonDown(UINT nFlags, CPoint point) override { CWnd::OnRButtonDown(nFlags, point); }
  void OnRButtonUp(UINT nFlags, CPoint point) override { CWnd::OnRButtonUp(nFlags, point); }
  void OnRButtonDblClk(UINT nFlags, CPoint point) override { CWnd::OnRButtonDblClk(nFlags, point); }
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == QOM_TOOL_DATA_CHANGED) {
      *pResult = 0;
      return TRUE;
    }
    if (bRefreshTick && message == QOM_HK_MODULE_REFRESH) {
      if (this->GetSafeHwnd() && this->IsWindowVisible()) {
        this->Invalidate(TRUE);
        this->UpdateWindow();
      }
      *pResult = 0;
      return TRUE;
    }
    return Base::OnMessage(message, wParam, lParam, pResult);
  }
};

// Second tab of the first container: the price-volume table.
class CTickHKModulePVHTableWnd1 : public CTickHKModuleWndT<CTickPVHTableWnd1, true> {
  DECLARE_DYNCREATE(CTickHKModulePVHTableWnd1)
};

// The derived-list module: first tab of the second container.
class CTickHKModuleDerivedWnd : public CTickHKModuleWndT<CTickDerivedWnd, false> {
  DECLARE_DYNCREATE(CTickHKModuleDerivedWnd)
};

// The comparison module: second tab of the second container.
class CTickHKModuleCompareWnd : public CTickHKModuleWndT<CTickCompareWnd, false> {
  DECLARE_DYNCREATE(CTickHKModuleCompareWnd)
};
