#pragma once
// A trading-area view that holds several trading views as the tabs of one tab control. What the
// views of this folder rely on: the container makes each tab view by class, hands it its node
// of the page layout (LoadViewState) right after making it, and when it switches tabs it asks
// the view that loses its tab (OnTabDeactivate) and sends the newly shown view the initial
// update (WM_INITIALUPDATE) before updating it, so a view shown again initialises again.
// Reading the container's own page layout (its tab sections) is not built yet.

#include <string>
#include <vector>

#include "qo/report/ViewBase.h"
#include "win/Controls.h"

class CRuntimeClass;

class CViewTabContainer : public CViewBase {
  DECLARE_DYNCREATE(CViewTabContainer)

 public:
  static constexpr UINT kTabCtrlId = 1;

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

  void LoadViewState(CXTPPropExchange* pPX) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void PlaceViews();

  CTabCtrl m_tab;
  std::vector<HWND> m_views;  // the tab views' windows (each view deletes itself with it)
  int m_nShown = -1;
};
