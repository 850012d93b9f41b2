#pragma once
// The trade view: the view of the trade page tab. It shows one group of the active trade
// layout at a time (SwitchGroup, by group number 0 to 12: group id minus 500) as tabs over the
// group's views, each view made by class name from its "View-<n>" element when its tab is first
// selected (all at once for a group with "PreCreate" 1; only the first, without tabs, for one
// with "HtmlMode" 1). Closing a group writes the views' settings and the selected tab back into
// the layout, so the group opens again as it was left. A layout with "TradeBar" gets the order
// bar (qo/order/TradeBar.h) across the top, switched to each group's market (hidden for the
// groups without one); its orders go to the main frame, which sends them (1335 -1).
// To the trading views it is their host (IQotViewHost): the window of its current tab, the mark
// the main frame sets while it opens a trade page for an external trade command, the page's
// result cache, the trade-bar page mode and tab.

#include <memory>
#include <string>
#include <vector>

#include "qo/report/QotViewHost.h"
#include "qo/trade/ViewShareRec.h"
#include "win/Controls.h"
#include "win/Document.h"
#include "win/Gdi.h"

class CTradeBar;
class CTradeLayout;
class CTradePaneManager;
class CViewBase;
class CXTPPropExchange;

class CQotView : public CView, public IQotViewHost {
  DECLARE_DYNCREATE(CQotView)

 public:
  static constexpr UINT kTabCtrlId = 6945;
  static constexpr UINT kFirstViewId = 59648;
  static constexpr int kNoGroup = 13;
  static constexpr int kNoTradeType = 99;
  static constexpr UINT QOM_ACTIVATE_TAB = 1374;
  static constexpr UINT QOM_SELECT_TAB = 1475;

  CQotView() = default;
  ~CQotView() override;
  // The title the frame shows for the trade page tab.
  std::string GetTitleText() const { return m_strTitle; }

  // ---- Groups ----
  // Closes the group shown and opens group n of the active trade layout; FALSE for n of 13 or
  // more, or when the layout cannot be read. A group without a record shows no tabs.
  BOOL SwitchGroup(int n);
  // Writes the shown group's views' settings and selected tab into the layout and destroys
  // the views; nothing while no group is shown.
  void CloseGroup();
  // The settings of the selected tab's view (or of every tab's) from (bLoading) or into the
  // layout.
  void ExchangeViewStates(BOOL bLoading, BOOL bAllTabs);
  // A trading service's connection changed (state 0 or 1); a disconnect empties the shared
  // records.
  void OnTradeConnState(const std::string& tsid, int nState, int nExtra);
  // SwitchGroup, and the group number becomes n when it succeeded (the main frame's call).
  BOOL SelectGroup(int nGroup);
  // The group shown (0 to 12); -1 while none is.
  int GetCurrentGroup() const { return m_nGroup < kNoGroup ? m_nGroup : -1; }
  int GetGroupId() const { return m_nGroupId; }
  BOOL IsSingleViewMode() const { return m_bSingleView; }
  void SetSwitching(BOOL bSwitching) { m_bSwitching = bSwitching; }
  BOOL IsSwitching() const { return m_bSwitching; }
  int GetLastTradeType() const { return m_nLastTradeType; }
  // The trade bar's trade type (1 to 4) is kept when the view leaves a group.
  void RememberTradeType();

  // ---- The trade bar ----
  // The bar over the tabs; null when the layout has no "TradeBar".
  CTradeBar* GetTradeBar() const { return m_pTradeBar.get(); }
  // Destroys the bar and makes it again as the initial update does.
  void RecreateTradeBar();
  // Prepares and makes a trade bar for the service in the parent (host kind 3 the trade page,
  // 2 a trade pane); FALSE without bar, parent or its dialog.
  static BOOL SetupTradeBar(const std::string& tsid, CTradeBar* pBar, CWnd* pParent,
                            int nHostKind, BOOL bEnableQuote);
  // The bar's market of a group number; kNoTradeType hides the bar.
  static int TradeTypeOfGroup(int nGroup, int nLastTradeType);
  // The five (group id, tab) points of the group shown: 0 order view, 1 query view, 2 pre-order
  // view, 3 match view, 4 order basket; -1,-1 until a group is shown.
  CPoint GetGroupPoint(int nIndex) const;

  // ---- Tabs ----
  int GetTabCount() const;
  // The tab's view; null out of range or when its view is not made yet.
  CViewBase* GetTabView(int nTab) override;
  std::string GetTabCaption(int nTab) const override;
  // The single view's, or the selected tab's view's window; null without one.
  CWnd* GetCurrentViewWindow();
  // The caption of the current view (a tab container's shown tab).
  std::string GetCurrentCaption();

  // ---- Shared view records ----
  CViewShareRec* FindShareRec(const CViewShareRec& key) const { return m_shareRecs.Find(key); }
  BOOL AddShareRec(std::shared_ptr<CViewShareRec> rec) { return m_shareRecs.Add(std::move(rec)); }
  std::vector<CViewShareRec*> FindShareRecsByName(const std::string& name) const {
    return m_shareRecs.FindByName(name);
  }
  void ClearShareRecs() { m_shareRecs.Clear(); }

  // ---- Pending group and busy mark (the main frame's) ----
  int GetPendingGroup() const { return m_nPendingGroup; }
  int GetPendingView() const { return m_nPendingView; }
  void SetPending(int nGroup, int nView) {
    m_nPendingGroup = nGroup;
    m_nPendingView = nView;
  }
  BOOL IsBusy() const { return m_bBusy; }
  void SetBusy(BOOL bBusy) { m_bBusy = bBusy; }
  // The page again after the trade bar changed.
  void RefreshView();

  // ---- The trading views' host ----
  HWND GetCurrentTabHwnd() override;
  BOOL IsOpenedByCommand() override { return m_bOpenedByCommand; }
  void SetOpenedByCommand(BOOL bOpened) { m_bOpenedByCommand = bOpened; }
  // The page mode is the group being shown (its id minus 500), known while its views are made;
  // -1 before any group.
  int GetPageMode() override;
  int GetCurrentTab() override;
  BOOL SelectTab(int nTab) override;
  void SetSelectedRow(void* pRow) override { m_pSelectedRow = pRow; }
  BOOL OwnsTradeBar() override { return m_pTradeBar != nullptr; }
  // The market shown is the group shown (the group a QOM_PAGE_MODE asks for).
  BOOL SwitchTradeTab(int nMarketKind, int nTab) override;
  void* GetSelectedRow() const { return m_pSelectedRow; }
  // The order-window pairs 1 to 5 are the group's order, query, pre-order and match views and
  // its order basket.
  void GetOrderWndPair(int nPair, int& nModePlus500, int& nTab) override {
    const bool known = nPair >= 1 && nPair <= 5;
    nModePlus500 = known ? m_points[nPair - 1].x : -1;
    nTab = known ? m_points[nPair - 1].y : -1;
  }
  CResultCache* AddResultCache(std::unique_ptr<CResultCache> pCache) override {
    return m_caches.Add(std::move(pCache));
  }
  CResultCache* FindResultCacheById(const std::string& key, int nId1, int nId2) override {
    return m_caches.FindById(key, nId1, nId2);
  }
  void FindResultCaches(std::vector<CResultCache*>& out, const std::string& key) override {
    m_caches.Find(out, key);
  }

  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitialUpdate() override;

 protected:
  void OnDraw(CDC* pDC) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnDestroy() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // The frame's trade pane manager and its active layout's root; null without them.
  CTradePaneManager* GetPaneManager();
  CXTPPropExchange* GetActiveLayout();
  // The active trade pane's service (the model's active one without a pane manager).
  std::string ActiveServiceId();
  // The group's tabs from the layout; FALSE without its record.
  BOOL BuildTabs(int nGroupId);
  // The tab's view made from its "View-<n>" element; null (nothing shown) on any failure.
  CViewBase* CreateView(int nGroupId, int nTab);
  void OnActivateTab();
  void OnTabSelChange();
  void LayoutChildren();
  void SelectTabIndex(int nTab);
  // The bar when the active layout has "TradeBar" and there is none yet; the bar goes when the
  // layout has none.
  void EnsureTradeBar();
  // The bar's height while it is shown, else 0.
  int TradeBarHeight() const;

 private:
  std::string m_strTitle;
  CFont m_tabFont;  // the tabs' font, kept while the tab control shows it
  CTabCtrl m_wndTab;
  std::vector<HWND> m_tabViews;  // one per tab; null until its view is made
  HWND m_hSingleView = nullptr;  // the view of a group in single-view mode
  CPoint m_points[5] = {CPoint(-1, -1), CPoint(-1, -1), CPoint(-1, -1), CPoint(-1, -1),
                        CPoint(-1, -1)};
  BOOL m_bSwitching = FALSE;
  int m_nGroup = kNoGroup;
  CViewShareRecList m_shareRecs;
  BOOL m_bSingleView = FALSE;
  int m_nLastTradeType = kNoTradeType;
  int m_nGroupId = 0;
  std::unique_ptr<CTradeBar> m_pTradeBar;

  int m_nPendingGroup = -1;
  int m_nPendingView = -1;
  BOOL m_bBusy = FALSE;
  BOOL m_bOpenedByCommand = FALSE;
  void* m_pSelectedRow = nullptr;  // not owned
  CResultCacheList m_caches;
};
