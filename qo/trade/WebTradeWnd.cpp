// The web-trade window of the trade pane.

#include "qo/trade/WebTradeWnd.h"

#include <algorithm>
#include <cstdio>

#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/report/QuickWebQueryDlg.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionHost.h"
#include "qo/session/WebAuth.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"
#include "qoUtil/EncryptEngine.h"
#include "qoUtil/StrUtil.h"

IMPLEMENT_DYNCREATE(CWebTradeWnd, CWnd)

namespace {

// Child, visible, clipping its children.
constexpr DWORD kWebTradeHtmlStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
// The text shown without the service's logout page.
constexpr UINT IDS_WEB_TRADE_LOGGED_OUT = 47431;
// The requery of anyone (wParam 0) opens the page again.
constexpr WPARAM kWebTradeRequeryAny = 0;
// The kind of the address: none of the query pages' suffixes.
constexpr int kWebTradeAddressKind = 0;

}  // namespace

std::string BuildWebTradeOrderParams(const COrder& order) {
  const std::string& symbol = order.m_strSymbol;
  const std::string id = symbol.substr(0, symbol.find('.'));
  char price[64];
  std::snprintf(price, sizeof price, "%.2f", order.m_dPrice);
  std::string out = "&f=" + CUrlEncoder::Encode(id);
  out += order.m_nSide == NX_SIDE_BUY ? "&g=B" : "&g=S";
  out += "&h=0";
  out += std::string("&i=") + price;
  return out;
}

CWebTradeWnd::CWebTradeWnd() = default;
CWebTradeWnd::~CWebTradeWnd() = default;

int CWebTradeWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_wndHtml.Create(nullptr, "", kWebTradeHtmlStyle, CRect(0, 0, 0, 0), this,
                        IDC_WEB_TRADE_HTML))
    return -1;
  m_wndHtml.SetScroll(FALSE);
  ShowLoggedOut();
  StockMgr()->AddNotifyWnd(GetSafeHwnd(), 1);
  return 0;
}

void CWebTradeWnd::OnDestroy() {
  StockMgr()->RemoveNotifyWnd(GetSafeHwnd());
  CWnd::OnDestroy();
}

void CWebTradeWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (m_wndHtml.GetSafeHwnd()) m_wndHtml.MoveWindow(0, 0, cx, cy, TRUE);
}

BOOL CWebTradeWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOT_REQUERY) {
    if (HasLoginMgr() && wParam == kWebTradeRequeryAny) OpenTradePage();
    *pResult = 0;
    return TRUE;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}

BOOL CWebTradeWnd::HasLoginMgr() {
  CMgrBase* pMgr = IsTradeLoginEdition() ? static_cast<CMgrBase*>(GetMgrNX())
                                         : static_cast<CMgrBase*>(GetMgrQov());
  return pMgr && pMgr->GetState() != CMgrQov::kNotConnected;
}

void CWebTradeWnd::ShowLoggedOut() {
  const std::string text = CStrUtil::LoadResourceString(IDS_WEB_TRADE_LOGGED_OUT);
  std::string url;
  CTradeSvcSetting* pSetting = GetTradeSvcSetting(DealMgr()->GetActServiceTSID());
  if (pSetting && pSetting->GetActionValue(TRADESVC_ACTION_LOGOUT, url) && !url.empty()) {
    m_wndHtml.Navigate(url, std::string());
    return;
  }
  if (m_wndHtml.GetSafeHwnd()) m_wndHtml.SetHTML(text);
}

std::string CWebTradeWnd::BuildTradeAddress(std::string* pBase) {
  CTradeSvcSetting* pSetting = GetTradeSvcSetting(DealMgr()->GetActServiceTSID());
  std::string base;
  if (!pSetting || !pSetting->GetActionValue(TRADESVC_ACTION_TRADEBAR, base) || base.empty())
    return std::string();
  CLoginInfo* pLogin = GetLoginInfo();
  const std::string user = pLogin ? pLogin->Name() : std::string();
  const std::string valueB = pLogin ? pLogin->WebValue() : std::string();
  std::string token = pLogin ? pLogin->WebToken() : std::string();
  WEB_QUERY_SIGNATURE sig;
  // Without the engine (or its key) c, d and e stay empty: the broker's page then asks for a
  // login of its own.
  BuildAuthToken(user, valueB, token, sig.d, sig.e, sig.c);
  std::fill(token.begin(), token.end(), '\0');
  if (pBase) *pBase = base;
  return BuildWebQueryAddress(base, user, valueB, sig, kWebTradeAddressKind);
}

void CWebTradeWnd::NavigateTo(const std::string& url) {
  if (url.empty() || !m_wndHtml.GetSafeHwnd()) return;
  m_wndHtml.Navigate(url, std::string());
}

void CWebTradeWnd::OpenTradePage() { NavigateTo(BuildTradeAddress(nullptr)); }

void CWebTradeWnd::OpenWithOrder(const COrder* pOrder) {
  if (!pOrder || !HasLoginMgr()) return;
  std::string base;
  std::string url = BuildTradeAddress(&base);
  if (url.empty()) return;
  const std::string params = BuildWebTradeOrderParams(*pOrder);
  url += params;
  // Only the base and the order's part: the login values stay out of the log.
  QoLog().Write(QOLOG_INFO, "WebTrade: %s", (base + params).c_str());
  NavigateTo(url);
}
