#pragma once
// The web-trade window: a trading service that offers its order screen as a broker web page
// shows it here, inside the trade pane. Logged out it shows the service's logout page (or a
// fixed text); after login the web trade page opens with the user's login values, optionally
// pre-filled with an order. It hears the trading model's requery (1379) through the stock
// manager. UI thread only.
//
// The login values (a to e) go to the browser only and are never logged.

#include <string>

#include "qo/news/HtmlMessageWnd.h"
#include "win/Wnd.h"

class COrder;

constexpr UINT IDC_WEB_TRADE_HTML = 11050;

// The order's part of the web trade address: "&f=<symbol up to its first '.'>&g=B|S&h=0&i=%.2f"
// (the symbol URL-encoded, so it cannot add parameters of its own).
std::string BuildWebTradeOrderParams(const COrder& order);

class CWebTradeWnd : public CWnd {
  DECLARE_DYNCREATE(CWebTradeWnd)

 public:
  CWebTradeWnd();
  ~CWebTradeWnd() override;

  // The web trade page with the login values (the service connected).
  void OpenTradePage();
  // The logout page of the active service, else the fixed text.
  void ShowLoggedOut();
  // The web trade page pre-filled with the order, when logged in; null does nothing.
  void OpenWithOrder(const COrder* pOrder);

  CHtmlMessageWnd& GetHtmlWnd() { return m_wndHtml; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  // The base address with the login values; empty without the service's "TradeBar" address.
  static std::string BuildTradeAddress(std::string* pBase);
  // Whether a session manager holds the login.
  static BOOL HasLoginMgr();
  void NavigateTo(const std::string& url);

  CHtmlMessageWnd m_wndHtml;
};
