#pragma once
// The trade book: a tabbed window of account views (orders, matches, holdings and the like)
// laid out by the trade-book group (513) of the active trading service's trade-book text. It
// behaves like the tab part of the trade view without a trade bar: each view is made by class
// name from its "View-<n>" element when its tab is first selected (all at once for "PreCreate"
// 1). Two hosts carry it, the trade-book dialog and a floating bar of the HTML views; both load
// the book (ReloadTradeBook) and pass trade connection changes on (OnTradeConnState).

#include <memory>
#include <string>
#include <vector>

#include "qo/report/QotViewHost.h"
#include "qo/trade/ViewShareRec.h"
#include "win/Wnd.h"

class CViewBase;
class CXTPPropExchangeXMLNode;
class CXTPTabControl;

class CTradeBookWnd : public CWnd, public ITradeBookHost {
  DECLARE_DYNCREATE(CTradeBookWnd)

 public:
  static constexpr UINT kTabCtrlId = 6945;
  static constexpr UINT kFirstViewId = 59648;
  static constexpr int kTradeBookGroup = 513;
  static constexpr UINT QOM_ACTIVATE_TAB = 1374;
  static constexpr UINT QOM_SELECT_FIRST_TAB = 1475;

  CTradeBookWnd();
  ~CTradeBookWnd() override;

  // The tabs of the group's record; FALSE without a tab control or a record.
  BOOL BuildTabs(int nGroupId);
  // The tab's view made from its "View-<n>" element; null on any failure.
  CViewBase* CreateView(int nGroupId, int nTab);
  // A trading service's connection changed: every view with a window hears it; state 0 then
  // empties the shared records.
  void OnTradeConnState(const std::string& tsid, int nState);
  // Loads the active service's trade book and selects its first tab (the hosts' start).
  void ReloadTradeBook();
  // Ends the pending request, destroys every tab's view and deletes the tabs.
  void CloseViews();
  // Loads the trade-book text itself (ReloadTradeBook's step with the service's text).
  BOOL LoadTradeBookText(const std::string& xml);

  int GetGroupId() const { return m_nGroupId; }
  int GetTabCount() const;
  int GetCurrentTab() const;
  CViewBase* GetTabView(int nTab) const;
  CXTPTabControl* GetTabControl() const { return m_pTabCtrl.get(); }
  // The five (group id, tab) points of the record: order, query, pre-order, match, basket.
  CPoint GetGroupPoint(int nIndex) const;

  // ---- Shared view records (nothing while the registry is missing) ----
  CViewShareRec* FindShareRec(const CViewShareRec& key) const;
  BOOL AddShareRec(std::shared_ptr<CViewShareRec> rec);
  std::vector<CViewShareRec*> FindShareRecsByName(const std::string& name) const;

  // ---- The views' result cache ----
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
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  void OnTabSelChange();
  void OnActivateTab();
  LRESULT OnSelectFirstTab();

 private:
  std::unique_ptr<CXTPTabControl> m_pTabCtrl;
  std::unique_ptr<CViewShareRecList> m_pShareRecs;
  CPoint m_points[5] = {CPoint(-1, -1), CPoint(-1, -1), CPoint(-1, -1), CPoint(-1, -1),
                        CPoint(-1, -1)};
  int m_nGroupId = kTradeBookGroup;
  // The page record of the book: the trade-book text as read.
  std::unique_ptr<CXTPPropExchangeXMLNode> m_pRecord;
  CResultCacheList m_caches;
};
