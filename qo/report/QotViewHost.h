#pragma once
// What the trading views ask of the trade-bar tab view that hosts them (CQotView, qo/trade): the
// window of its current tab, whether it is being opened by an external trade command, its
// result cache, and the page mode and tab of the trade bar. The views find it by walking up
// their owners, so they need no header of qo/trade.

#include <string>

#include "qo/report/ResultCache.h"
#include "win/Types.h"

class CViewBase;
class CWnd;

class IQotViewHost : public IResultCacheHost {
 public:
  // The window of the current tab; the single view's window when there are no tabs; null
  // without a selection.
  virtual HWND GetCurrentTabHwnd() = 0;
  // Set while the main frame opens a trade page for an external trade command.
  virtual BOOL IsOpenedByCommand() = 0;
  // The trade-bar page mode the page shows.
  virtual int GetPageMode() = 0;
  // The tab the page's tab control shows; -1 without tabs or selection.
  virtual int GetCurrentTab() = 0;
  // Shows the tab; FALSE without tabs or for an index out of range.
  virtual BOOL SelectTab(int nTab) = 0;
  // The row a holdings view hands on with its order (the page's order window reads it).
  virtual void SetSelectedRow(void* pRow) = 0;
  // Shows the market of an order's market kind (0 the stock group, 5 the foreign one; any other
  // kind the market shown) on the tab: in the market shown only the tab changes, another one is
  // asked of the owning main frame (QOM_PAGE_MODE). FALSE when nothing could be asked.
  virtual BOOL SwitchTradeTab(int nMarketKind, int nTab) { return FALSE; }
  // Whether the page keeps the order bar over its tabs (its views then make none of their own).
  virtual BOOL OwnsTradeBar() { return FALSE; }
  // The page's order-window pairs (page mode + 500, tab index) that the holdings views open
  // their orders with: 1 a holding as a sell order, 2 after an ordinary order, 3 after an order
  // with order flag 0x02; 5 the order basket that takes closing orders. -1 and -1 until the page
  // set-up gives them.
  virtual void GetOrderWndPair(int nPair, int& nModePlus500, int& nTab) {
    nModePlus500 = -1;
    nTab = -1;
  }
  // The view of a tab (null out of range or not made yet) and the tab's caption (the strategy
  // order view's buttons open the gallery tabs of its page).
  virtual CViewBase* GetTabView(int nTab) { return nullptr; }
  virtual std::string GetTabCaption(int nTab) const { return std::string(); }

 protected:
  ~IQotViewHost() = default;
};

// The trade book window of the trade pane as the views see it: a result cache.
class ITradeBookHost : public IResultCacheHost {
 protected:
  ~ITradeBookHost() = default;
};
