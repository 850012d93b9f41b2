#pragma once
// The single-order entry view of the trading area: it hosts the trading model's order bar
// (CTradeBar) at its top, tells the bar the view type and the active trade service, keeps the
// bar's state in the page layout, and sends the order the bar hands over (message 1335, -1)
// through the trading model. After an accepted order it asks the owning main frame (1375) to
// open the view the trade tab names for orders of that kind.
//
// Three classes differ only in the market of their bar: CViezOvudo domestic stocks,
// CViezOvudoFutOpt futures and options, CViewHKTrade Hong Kong stocks. The order basket
// (CViezOvudoM) derives from CViezOvudo and makes no bar of its own yet.

#include <string>

#include "qo/order/TradeBar.h"
#include "qo/report/ViewBase.h"

class COrder;
class CQotReportCtrl;

// The events of the bar's notice (message 1335's wParam) the order views handle.
constexpr WPARAM QOT_ORDER_EVENT_SEND = static_cast<WPARAM>(-1);
constexpr WPARAM QOT_ORDER_EVENT_ADD = static_cast<WPARAM>(-2);
constexpr WPARAM QOT_ORDER_EVENT_SERVICE = static_cast<WPARAM>(-5);
constexpr WPARAM QOT_ORDER_EVENT_FOOTER = static_cast<WPARAM>(-7);
constexpr WPARAM QOT_ORDER_EVENT_ADD_LIST = static_cast<WPARAM>(-14);

// Strings of the order views.
constexpr UINT IDS_ORDER_MARKET_STOPPED = 37021;

class CViezOvudo : public CViewBase {
  DECLARE_DYNCREATE(CViezOvudo)

 public:
  // Whether the view's orders from a bar become rows of its own (a basket) or go out.
  BOOL HasOwnBar() const { return m_bOwnBar; }
  static constexpr UINT kTemplate = 401;

  CViezOvudo();
  explicit CViezOvudo(UINT nIDTemplate);
  ~CViezOvudo() override;

  // ---- The framework's operations ----
  void OnInitialUpdate() override;
  // Stores the type; a type other than -1 goes to the bar's active dialog with the model's
  // credit type.
  void SetViewType(int nViewType) override;
  // The bar's state in the section "TradeBar" of the view's node.
  void LoadViewState(CXTPPropExchange* pPX) override;
  // The bar's deal helper hears of the change.
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;

  // ---- Own operations ----
  // Puts an order into the bar: 1, or 0 without order or without the bar's deal helper.
  virtual int LoadOrder(COrder* pOrder);
  virtual BOOL IsOrderEntryView(void*) { return TRUE; }

  // Sends one order through the trading model: status flags 16 and the trading date, then a copy
  // goes out (the confirmation of the trade price setting for the order's kind); the order takes
  // the copy's send results. A stopped market shows 37021 and sends nothing. When the model
  // accepted and asks for it, the owning main frame gets 1375 with a copy. The model's result
  // (0 when nothing was sent).
  int SendSingleOrder(CWnd* pView, COrder* pOrder, CQotReportCtrl* pGrid);

  CTradeBar* GetTradeBar() { return &m_wndTradeBar; }
  // After an accepted send that asks for it: the owning main frame gets 1375 with a copy of the
  // order (wParam the trade tab's after-order pair, the second one for order flag 0x02).
  static void PostOpenOrder(CWnd* pView, const COrder& order);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnSetFocus(CWnd*) override {}
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The bar's notice (1335): TRUE with *pResult for the events the view handles (-1 send, -5
  // service change, -7 footer); the others go to the framework.
  virtual BOOL OnOrderEvent(WPARAM wParam, LPARAM lParam, LRESULT* pResult);

  // Places the bar at the top at the view's full width.
  void PlaceTradeBar(int cx);

  CTradeBar m_wndTradeBar;
  // Whether the view makes a bar of its own at creation (the basket's bar comes with its form).
  BOOL m_bOwnBar = TRUE;
};

class CViezOvudoFutOpt : public CViezOvudo {
  DECLARE_DYNCREATE(CViezOvudoFutOpt)

 public:
  CViezOvudoFutOpt() { m_wndTradeBar.SetTrade(1); }
};

class CViewHKTrade : public CViezOvudo {
  DECLARE_DYNCREATE(CViewHKTrade)

 public:
  CViewHKTrade() { m_wndTradeBar.SetTrade(6); }
  // Stores the type and reloads the bar's market information, on every call.
  void SetViewType(int nViewType) override;
};

// What a send did with a copy of the order, taken back into the order (status flags, the send
// status, the broker's code and text, the status text, the order number, the trading date).
// Flag bit 0 (accepted) follows the copy's send status, so it tells this send only.
void TakeSendResults(COrder& order, const COrder& sent);
