#include "qo/order/ViezOvudo.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "qo/base/AppWnd.h"
#include "qo/report/QotViewHost.h"
#include "qo/report/ViewMessages.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "toolkit/PropExchange.h"
#include "win/MessageBox.h"

IMPLEMENT_DYNCREATE(CViezOvudo, CViewBase)
IMPLEMENT_DYNCREATE(CViezOvudoFutOpt, CViezOvudo)
IMPLEMENT_DYNCREATE(CViewHKTrade, CViezOvudo)

namespace {

// The send's status flags, the order flag that picks the second after-order pair, the stop mark.
constexpr int kSendFlags = 16;
constexpr int kAcceptedFlag = 0x01;
constexpr int kSecondPairFlag = 0x02;
// The page's order-window pairs after an order (2) and after one with flag 0x02 (3).
constexpr int kPairAfterOrder = 2;
constexpr int kPairSecond = 3;
// The trade price setting's confirmation bit.
constexpr int kConfirmBit = 0x400;

// The word of the trade price setting for the order kind: 0 stocks and emerging stocks, 1
// futures and options, 2 Hong Kong stocks; -1 none.
int PriceSettingWord(int dealType) {
  switch (dealType) {
    case DEAL_STOCK:
    case DEAL_FOREIGN:
      return 0;
    case DEAL_FUTURE:
    case DEAL_OPTION:
    case DEAL_OPT_SPREAD:
    case DEAL_FUT_SPREAD:
      return 1;
    case DEAL_HK:
      return 2;
  }
  return -1;
}

}  // namespace

CViezOvudo::CViezOvudo() : CViezOvudo(kTemplate) {}

CViezOvudo::CViezOvudo(UINT nIDTemplate) : CViewBase(nIDTemplate) { m_wndTradeBar.SetTrade(0); }

CViezOvudo::~CViezOvudo() = default;

int CViezOvudo::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewBase::OnCreate(lpCreateStruct) == -1) return -1;
  // A trade tab view that keeps the order bar over its tabs owns it: the view makes none. A bar
  // that cannot be made leaves the view without one.
  if (!m_bOwnBar) return 0;
  if (IQotViewHost* host = FindOwnerQotView(this); host && host->OwnsTradeBar()) return 0;
  CDealMgr* deals = DealMgr();
  m_wndTradeBar.SetLayoutHandler(nullptr, deals ? deals->GetActServiceTSID() : std::string());
  m_wndTradeBar.EnableIndicator(m_bAutoQuery);
  if (m_wndTradeBar.TradeBarCreate(this)) {
    CRect rc;
    GetClientRect(&rc);
    PlaceTradeBar(rc.Width());
  }
  return 0;
}

void CViezOvudo::PlaceTradeBar(int cx) {
  CWnd* bar = m_wndTradeBar.GetWnd();
  if (!m_wndTradeBar.HasWindow() || !bar) return;
  CRect rc;
  bar->GetWindowRect(&rc);
  ScreenToClient(&rc);
  bar->SetWindowPos(nullptr, rc.left, rc.top, std::max(cx, 1), m_wndTradeBar.GetHeight(),
                    SWP_NOZORDER | SWP_NOACTIVATE);
}

void CViezOvudo::OnSize(UINT nType, int cx, int cy) {
  CViewBase::OnSize(nType, cx, cy);
  PlaceTradeBar(cx);
}

void CViezOvudo::OnInitialUpdate() {
  CViewBase::OnInitialUpdate();
  if (CWnd* bar = m_wndTradeBar.HasWindow() ? m_wndTradeBar.GetWnd() : nullptr) {
    bar->ShowWindow(SW_SHOW);
    bar->Invalidate();
  }
}

void CViewHKTrade::SetViewType(int nViewType) {
  CViewBase::SetViewType(nViewType);
  CDealMgr* deals = DealMgr();
  m_wndTradeBar.SetupMarketInfo(deals, deals ? deals->GetActServiceTSID() : std::string());
  if (CTradeBarCtxInterface* dlg = m_wndTradeBar.GetActiveTradeDlgInterface()) dlg->Reload();
}

void CViezOvudo::SetViewType(int nViewType) {
  CViewBase::SetViewType(nViewType);
  if (nViewType == -1 || !m_wndTradeBar.HasWindow()) return;
  if (CTradeBarCtxInterface* dlg = m_wndTradeBar.GetActiveTradeDlgInterface()) {
    dlg->SetViewType(nViewType);
    dlg->SetCreditType(DealMgr()->GetCreditType(), 0);
  }
}

void CViezOvudo::LoadViewState(CXTPPropExchange* pPX) {
  if (!pPX || !m_wndTradeBar.HasWindow()) return;
  std::unique_ptr<CXTPPropExchange> section(pPX->GetSection("TradeBar"));
  if (section) m_wndTradeBar.DoPropExchange(section.get());
}

void CViezOvudo::OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) {
  if (!m_hWnd || !m_wndTradeBar.HasWindow()) return;
  if (CDealHelper* helper = m_wndTradeBar.GetActiveTradeDlgDealHelper())
    helper->OnServiceChanged(strServiceId, bConnected, 0);
}

int CViezOvudo::LoadOrder(COrder* pOrder) {
  if (!pOrder) return 0;
  const int product = CTradeBar::ProductOfDealType(pOrder->m_nDealType);
  m_wndTradeBar.ChangeTrade(product == 3 ? 6 : product == 0 ? 0 : 1, 0);
  CDealHelper* helper = m_wndTradeBar.GetActiveTradeDlgDealHelper();
  return helper && helper->LoadOrder(1, pOrder) ? 1 : 0;
}

int CViezOvudo::SendSingleOrder(CWnd* pView, COrder* pOrder, CQotReportCtrl*) {
  CDealMgr* deals = DealMgr();
  if (!pOrder || !deals) return 0;
  pOrder->m_nOrderFlags = kSendFlags;
  deals->GetOrderTDate(pOrder);
  CWnd* view = pView ? pView : this;
  if (pOrder->m_nOrderFlags & ORDER_FLAG_STOPPED) {
    ShowMessageBoxId(view, IDS_ORDER_MARKET_STOPPED, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  CTradePriceSetting* setting = deals->GetTradeSetting();
  if (!setting) return 0;
  const int word = PriceSettingWord(pOrder->m_nDealType);
  const int confirm = word >= 0 && (setting->GetOption(word) & kConfirmBit) ? 1 : 0;
  auto copy = std::make_unique<COrder>(*pOrder);
  std::vector<COrder*> list{copy.get()};
  int show = 0;
  const int result = deals->SendOrder(list, 0, &show, GetOwnerOrParentWnd(view), view, confirm);
  TakeSendResults(*pOrder, *copy);
  if (result != 0 && show != 0) PostOpenOrder(view, *copy);
  return result;
}

BOOL CViezOvudo::OnOrderEvent(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (wParam) {
    case QOT_ORDER_EVENT_SEND:
      *pResult = SendSingleOrder(this, reinterpret_cast<COrder*>(lParam), nullptr);
      return TRUE;
    case QOT_ORDER_EVENT_SERVICE:
      if (lParam) {
        const std::string service = GetActiveDockPaneName(this);
        const int state = DealMgr()->TradeConnState(service);
        OnTradeServiceChanged(service, state == 2 || state == 3);
      }
      *pResult = 0;
      return TRUE;
    case QOT_ORDER_EVENT_FOOTER:
      // The footer offset of the notice's record comes with the bar's form; the view's own kind.
      if (lParam) LoadFooter(GetViewId());
      *pResult = 0;
      return TRUE;
  }
  // Other events of the notice (an account sync, 1335 -16) are the framework's.
  return FALSE;
}

BOOL CViezOvudo::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOT_ORDER_EVENT && OnOrderEvent(wParam, lParam, pResult)) return TRUE;
  return CViewBase::OnMessage(message, wParam, lParam, pResult);
}

void CViezOvudo::PostOpenOrder(CWnd* pView, const COrder& order) {
  IQotViewHost* host = FindOwnerQotView(pView);
  CWnd* frame = GetOwnerMainFrame(pView);
  if (!host || !frame || !frame->GetSafeHwnd()) return;
  int first = -1, second = -1;
  host->GetOrderWndPair((order.m_nOrderFlags & kSecondPairFlag) ? kPairSecond : kPairAfterOrder,
                        first, second);
  auto posted = std::make_unique<COrder>(order);
  const WPARAM wParam =
      MAKELONG(static_cast<WORD>(first - QOM_PAGE_MODE_BASE), static_cast<WORD>(second));
  if (frame->PostMessage(QOM_OPEN_ORDER, wParam, reinterpret_cast<LPARAM>(posted.get())))
    posted.release();  // the main frame deletes it
}

void TakeSendResults(COrder& order, const COrder& sent) {
  // The model tells an accepted order in its send status; the order views read it as the
  // accepted flag, which says only what this send did.
  const int accepted = (sent.m_nSendStatus & ORDER_SEND_ACCEPTED) ? kAcceptedFlag : 0;
  order.m_nOrderFlags = (sent.m_nOrderFlags & ~kAcceptedFlag) | accepted;
  order.m_nSendStatus = sent.m_nSendStatus;
  order.m_strSendCode = sent.m_strSendCode;
  order.m_strSendMsg = sent.m_strSendMsg;
  order.m_strStatusText = sent.m_strStatusText;
  order.m_strOrderNo = sent.m_strOrderNo;
  order.m_nTDate = sent.m_nTDate;
}
