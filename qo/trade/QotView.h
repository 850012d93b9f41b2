#pragma once
// The view of the trade page tab: it holds the trading area of the frame. The trading views are
// made inside it (directly, or in tab containers) with the trade pages; until then it paints
// nothing of its own. To the trading views it is their host (IQotViewHost): the window of its
// current tab, the mark the main frame sets while it opens a trade page for an external trade
// command, the page's result cache, the trade-bar page mode and tab.

#include <string>

#include "qo/report/QotViewHost.h"
#include "win/Document.h"

class CQotView : public CView, public IQotViewHost {
  DECLARE_DYNCREATE(CQotView)

 public:
  CQotView() = default;
  // The title the frame shows for the trade page tab.
  std::string GetTitleText() const { return m_strTitle; }

  // ---- The trading views' host ----
  // The single trading view's window when the page has no tabs yet; null when it has none.
  HWND GetCurrentTabHwnd() override;
  BOOL IsOpenedByCommand() override { return m_bOpenedByCommand; }
  void SetOpenedByCommand(BOOL bOpened) { m_bOpenedByCommand = bOpened; }
  int GetPageMode() override { return m_nPageMode; }
  // No tabs until the trade pages come.
  int GetCurrentTab() override { return -1; }
  BOOL SelectTab(int) override { return FALSE; }
  void SetSelectedRow(void* pRow) override { m_pSelectedRow = pRow; }
  void* GetSelectedRow() const { return m_pSelectedRow; }
  // The order-window pairs (1 to 3) the page set-up gives.
  void GetOrderWndPair(int nPair, int& nModePlus500, int& nTab) override {
    const bool known = nPair >= 1 && nPair <= 3;
    nModePlus500 = known ? m_orderWndPairs[nPair - 1][0] : -1;
    nTab = known ? m_orderWndPairs[nPair - 1][1] : -1;
  }
  void SetOrderWndPair(int nPair, int nModePlus500, int nTab) {
    if (nPair < 1 || nPair > 3) return;
    m_orderWndPairs[nPair - 1][0] = nModePlus500;
    m_orderWndPairs[nPair - 1][1] = nTab;
  }
  // The single trading view of a page without tabs.
  void SetSingleView(CWnd* pView) { m_hSingleView = pView ? pView->GetSafeHwnd() : nullptr; }

  // ---- Trade groups ----
  // The group shown (a group's command id minus 500); -1 before the first.
  int GetCurrentGroup() const { return m_nCurrentGroup; }
  // Shows the group; its views are made by the trade pages when they come.
  BOOL SelectGroup(int nGroup);
  // A group and view asked for while the page could not show them yet; -1 when none.
  int GetPendingGroup() const { return m_nPendingGroup; }
  int GetPendingView() const { return m_nPendingView; }
  void SetPending(int nGroup, int nView) {
    m_nPendingGroup = nGroup;
    m_nPendingView = nView;
  }
  // Set while the main frame selects a group for a trade command.
  BOOL IsBusy() const { return m_bBusy; }
  void SetBusy(BOOL bBusy) { m_bBusy = bBusy; }
  // The view of a tab of the current group; null without one.
  CWnd* GetTabView(int nTab);
  // The page again after the trade bar changed.
  void RefreshView();

  CResultCache* AddResultCache(std::unique_ptr<CResultCache> pCache) override {
    return m_caches.Add(std::move(pCache));
  }
  CResultCache* FindResultCacheById(const std::string& key, int nId1, int nId2) override {
    return m_caches.FindById(key, nId1, nId2);
  }
  void FindResultCaches(std::vector<CResultCache*>& out, const std::string& key) override {
    m_caches.Find(out, key);
  }

 protected:
  void OnDraw(CDC* pDC) override;

 private:
  std::string m_strTitle;
  int m_nCurrentGroup = -1;
  int m_nPendingGroup = -1;
  int m_nPendingView = -1;
  BOOL m_bBusy = FALSE;
  BOOL m_bOpenedByCommand = FALSE;
  int m_nPageMode = 0;
  void* m_pSelectedRow = nullptr;  // not owned
  HWND m_hSingleView = nullptr;
  int m_orderWndPairs[3][2] = {{-1, -1}, {-1, -1}, {-1, -1}};
  CResultCacheList m_caches;
};
