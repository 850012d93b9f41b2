// A trade pane's part of the road of an order: the trade bar's dialog for the order, the order
// shown in the bar or in the web trade page, and the pane's trade notices.

#include <cstdio>
#include <cstring>
#include <set>

#include "NXProxy2/TSObject.h"
#include "qo/base/AppLog.h"
#include "qo/order/TradeBar.h"
#include "qo/session/SessionHost.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/TradeHelpers.h"
#include "qo/trade/TradePageNotices.h"
#include "qo/trade/TradePane.h"
#include "qo/trade/TradePaneHost.h"
#include "qo/trade/TradePaneManager.h"
#include "qo/trade/WebTradeWnd.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"

namespace {

// The bar's markets (qo/order/TradeBar.h).
constexpr int kPaneBarStock = 0;
constexpr int kPaneBarFutOpt = 1;
constexpr int kPaneBarEmerging = 5;
constexpr int kPaneBarHongKong = 6;

void BarNotAvailable(const char* what) {
  static std::set<std::string> logged;
  if (logged.insert(what).second) QoLog().Write(QOLOG_INFO, "CTradePane: %s not available", what);
}

// The program the trading model names for the trade notices (CDealMgr::GetTradeExe); the model
// names none here.
std::string TradeNoticeProgram() { return std::string(); }

std::string AccountText(const NXP_ACCOUNT_RECORD& a) {
  return std::string(a.szAccount, strnlen(a.szAccount, sizeof a.szAccount));
}

// Whether an account of that type serves the market of an account kind: its own kind, and an
// account of every market (a personal-id login) serves them all; futures and options accounts
// logged in with their own password are futures and options accounts.
bool AccountServesKind(int nAccType, int nKind) {
  if (nAccType == QOV_ACC_DEFAULT || nAccType == nKind) return true;
  return nKind == QOV_ACC_FUTOPT && nAccType == QOV_ACC_FUTOPT_PASSWORD;
}

// The bar's market of an order's market type.
int BarTradeOfDealType(int nDealType) {
  switch (nDealType) {
    case DEAL_HK:
      return kPaneBarHongKong;
    case DEAL_FUTURE:
    case DEAL_OPTION:
    case DEAL_OPT_SPREAD:
    case DEAL_FUT_SPREAD:
      return kPaneBarFutOpt;
    case DEAL_FOREIGN:
      return kPaneBarEmerging;
    default:
      return kPaneBarStock;
  }
}

}  // namespace

void CTradePane::SelectMaintenanceAccountTrade() {
  if (m_nKind != kTradeBar || !m_pTradeBar) return;
  CDealMgr* deals = DealMgr();
  const std::string maintained = deals ? deals->GetMaintAcct(-1) : std::string();
  if (maintained.empty()) return;
  const CTradeService* service = deals->GetTradeService(GetActiveServiceId());
  if (!service) return;
  for (const NXP_ACCOUNT_RECORD& a : service->GetAccounts()) {
    if (AccountText(a) != maintained) continue;
    m_pTradeBar->ChangeTrade(a.nAccType == QOV_ACC_HK ? kPaneBarHongKong : kPaneBarStock, 0);
    return;
  }
}

CTradeBarCtxInterface* CTradePane::SelectTradeDialogForOrder(const COrder& order) {
  if (!m_pTradeBar || !m_pTradeBar->HasWindow()) return nullptr;
  CDealMgr* deals = DealMgr();
  const CTradeService* service = deals ? deals->GetTradeService(GetActiveServiceId()) : nullptr;
  if (!service) return nullptr;
  const int kind = MapQuantityUnitType(order.m_nDealType);
  for (const NXP_ACCOUNT_RECORD& a : service->GetAccounts()) {
    if (!AccountServesKind(a.nAccType, kind)) continue;
    m_pTradeBar->ChangeTrade(BarTradeOfDealType(order.m_nDealType), 0);
    return m_pTradeBar->GetActiveTradeDlgInterface();
  }
  return nullptr;
}

BOOL CTradePane::ShowOrderInBar(COrder& order) {
  // The quote-price flag: the dialog may take the quote's price for an order without one while
  // trading is connected; an unknown price becomes 0 without it.
  BOOL quotePrice = FALSE;
  CMgrNX2* trading = GetMgrNX();
  CheckOrderPriceInState(order, trading ? trading->GetState() : 0, quotePrice);
  CDealHelper* helper =
      SelectTradeDialogForOrder(order) ? m_pTradeBar->GetActiveTradeDlgDealHelper() : nullptr;
  if (helper) return helper->LoadOrder(quotePrice ? 1 : 0, &order);
  // Without a trade dialog the main frame opens its own order window.
  CWnd* owner = m_pTradeBar ? m_pTradeBar->GetOwner() : GetOwnerFrame();
  if (!owner) owner = GetOwnerFrame();
  if (GetMgrMv() && owner && owner->GetSafeHwnd())
    owner->PostMessage(QOT_ORDER_EVENT, static_cast<WPARAM>(trade_page::kTradeLoginNone), 0);
  return FALSE;
}

BOOL CTradePane::ShowOrderInWeb(const COrder& order) {
  if (!m_pWebTrade || !m_pWebTrade->GetSafeHwnd()) return FALSE;
  m_pWebTrade->OpenWithOrder(&order);
  return TRUE;
}

void CTradePane::SendTradeNotice(const std::string& letter, const std::string& text) {
  const std::string notice = letter + ":" + m_strServiceId + ":" + text;
  if (!TradeNoticeProgram().empty()) {
    BarNotAvailable("the trading model's trade program");
    return;
  }
  auto* manager = dynamic_cast<CTradePaneManager*>(GetDockingPaneManager());
  if (ITradePaneHost* host = manager ? manager->GetHost() : nullptr) host->RunTradeLink(notice);
}

void CTradePane::NotifyTradeType() {
  if (!m_pTradeBar) return;
  char text[32];
  COrder current;
  CTradeBarCtxInterface* dialog = m_pTradeBar->GetActiveTradeDlgInterface();
  if (dialog && dialog->GetCurrentOrder(&current))
    std::snprintf(text, sizeof text, "%d:%d", current.m_nDealType, current.m_nTradeType);
  else
    std::snprintf(text, sizeof text, "%d", m_pTradeBar->GetTrade());
  SendTradeNotice("F", text);
}
