#pragma once
// A trading-area view that holds several trading views as the tabs of one tab control. What the
// views of this folder rely on: the container makes each tab view by class, hands it its node
// of the page layout (LoadViewState) right after making it, and when it switches tabs it asks
// the view that loses its tab (OnTabDeactivate) and sends the newly shown view the initial
// update (WM_INITIALUPDATE) before updating it, so a view shown again initialises again.
// The page layout names the tabs: the view type of a container is its tab count, and its node
// holds "InitView" (the tab shown first) and one section "View-<n>" per tab ("Class",
// "Footer", "Description", "IconIndex", "ViewData").

#include <string>
#include <vector>

#include "qo/report/ViewBase.h"
#include "win/Controls.h"
#include "win/Gdi.h"

struct CRuntimeClass;

// Sets a tab control's font: the given one, or the system's icon-title font made 2 points larger
// at the screen's resolution. The font object keeps the font for as long as the control shows it.
BOOL SetTabPaintFont(CWnd* pTab, CFont& font, const LOGFONT* pGiven = nullptr);

class CViewTabContainer : public CViewBase {
  DECLARE_DYNCREATE(CViewTabContainer)

 public:
  static constexpr UINT kTabCtrlId = 6946;
  // Posted on to the shown tab's view as it comes.
  static constexpr UINT kForwardedMessage = 1523;

  CViewTabContainer();
  ~CViewTabContainer() override;

  // Makes a tab view of the class (which must be a CViewBase kind) with the view type and the
  // caption, hands it its layout node (may be null) and adds its tab; the view, or null when
  // the class is no view class or the window cannot be made. The first tab is selected.
  CViewBase* AddTabView(CRuntimeClass* pClass, const std::string& caption, int nViewType,
                        CXTPPropExchange* pNode);
  // Shows the tab's view: the shown view's OnTabDeactivate, then WM_INITIALUPDATE and an update
  // of the new one. FALSE for a tab out of range or without a window behind it.
  BOOL SelectTabView(int nTab);
  // The window of the current tab; null without a tab control or a selection.
  HWND GetCurrentViewHwnd() const;
  int GetTabCount() const { return static_cast<int>(m_views.size()); }
  CViewBase* GetTabView(int nTab) const;
  CTabCtrl* GetTabCtrl() { return &m_tab; }

  // The caption of the shown tab; empty without one.
  std::string GetCurrentTabCaption() const;
  // The tab view's "Footer" value as the layout gave it (no footer bar is made from it).
  BOOL GetTabFooter(int nTab) const;

  // Loading: the tabs of the layout, made once (a container that has tabs only selects
  // "InitView"); storing: "InitView" only.
  void LoadViewState(CXTPPropExchange* pPX) override;
  // Told to every tab view, shown or not.
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void OnInitialUpdate() override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void PlaceViews();
  // The user's switch: queued clicks on the container are dropped and the trading model's
  // waiting query is cancelled before the new tab shows.
  void OnUserTabChange();

  CTabCtrl m_tab;
  CFont m_tabFont;
  std::vector<HWND> m_views;  // the tab views' windows (each view deletes itself with it)
  int m_nShown = -1;
  std::vector<BOOL> m_footers;  // each tab's "Footer"
};
