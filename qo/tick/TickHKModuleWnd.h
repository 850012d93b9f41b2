#pragma once
// The Hong Kong page's module windows that are thin variants of ordinary tick-pane children.
// They sit in a module frame of the page, several of them inside a tab container: the pane,
// its key, settings and drawing buffer are found by climbing past the container. None of them
// hosts drawing tools: the tool-data broadcast is ignored, the mouse gets the arrow and default
// processing, and a left click cancels a tool operation on the page's tool child.
//
// UI thread only.

#include <algorithm>

#include "qo/base/Messages.h"
#include "qo/mode/ModeData.h"
#include "qo/tick/TickCompareWnd.h"
#include "qo/tick/TickDerivedWnd.h"
#include "qo/tick/TickNoToolChildWnd.h"
#include "qo/tick/TickPVHTableWnd.h"
#include "qo/tick/TickPaneHost.h"

// What the tab-hosted members share, over the tick child they vary. bRefreshTick: the window
// answers the tab container's refresh tick (1625) by repainting at once while visible.
// The list modules (derived list, comparison) are the ones without it.
template <class Base, bool bRefreshTick, bool bListModule = !bRefreshTick>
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
  // The list modules work for the page pane above the tab container and the tick pane.
  CWnd* GetParentWnd() const override {
    if (!bListModule) return Base::GetParentWnd();
    CRuntimeClass* pane = CRuntimeClass::FromName("CPaneWnd");
    CWnd* up = this->GetParentPane();
    while (up && pane && !up->IsKindOf(pane)) up = up->GetParent();
    return up ? up : this->GetParentPane();
  }

  // The grid layout of the list modules (bases of the derived list only): as their bases', one
  // pixel down under the module frame's top line, the scroll bar only while the pane is there.
  void LayoutModuleGrid(int cx, int cy) {
    if (this->m_pWidthTracker) this->m_pWidthTracker->Reset();
    const int fit0 = this->RowsThatFit(0);
    const int top0 = this->m_grid.GetTopRow();
    this->m_nTopRow = std::max(this->ClampTopRow(this->m_nTopRow, cy), 0);
    if (this->NeedsScrollBar(cy) && this->FindPaneHost()) {
      const int width = IsFrameDispModeTwo(this) ? cx : cx - kScrollWidth;
      if (this->m_grid.GetSafeHwnd()) this->m_grid.MoveWindow(0, 1, width, cy);
      if (this->m_scrollBar.GetSafeHwnd()) {
        this->m_scrollBar.ShowWindow(SW_SHOW);
        this->m_scrollBar.MoveWindow(width, 1, kScrollWidth, cy);
      }
      this->SetScrollBarInfo(0, this->GetScrollMax(), this->m_nTopRow, this->RowsThatFit(cy));
    } else {
      this->m_nTopRow = 0;
      if (this->m_grid.GetSafeHwnd()) this->m_grid.MoveWindow(0, 1, cx, cy);
      if (this->m_scrollBar.GetSafeHwnd()) this->m_scrollBar.ShowWindow(SW_HIDE);
    }
    // The rows shown changed: their quotes are asked for again.
    if (this->RowsThatFit(0) != fit0 || this->m_nTopRow != top0) {
      this->m_grid.SetTopRow(this->m_nTopRow);
      this->BuildSubscriptionText(FALSE);
      if (this->m_hQuoteList)
        this->m_pool.UpdateQuoteListWithData(static_cast<int>(this->m_hQuoteList),
                                             this->m_strSubscription, true, true);
      else if (!this->m_strSubscription.empty())
        this->SubscribeRows();
      this->m_grid.SetDataSource(&this->m_pool);
    }
    this->SyncGridScroll();
  }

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

 public:
  // The module frame draws the sides: the table keeps only a pixel at top and bottom, and
  // the button column beside it.
  CRect GetDataRect(CDC* pDC, BOOL bBesideControls) override;
};

// The derived-list module: first tab of the second container.
class CTickHKModuleDerivedWnd : public CTickHKModuleWndT<CTickDerivedWnd, false> {
  DECLARE_DYNCREATE(CTickHKModuleDerivedWnd)

 public:
  void LayoutChildren(int cx, int cy) override;
};

// The comparison module: second tab of the second container.
class CTickHKModuleCompareWnd : public CTickHKModuleWndT<CTickCompareWnd, false> {
  DECLARE_DYNCREATE(CTickHKModuleCompareWnd)

 public:
  void LayoutChildren(int cx, int cy) override;
  // The list's notices as its base takes them, but the exchange, database and group notices
  // only for the page's own symbol; the engine's status, chart, history, information and
  // directory notices are not the list's.
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
};
