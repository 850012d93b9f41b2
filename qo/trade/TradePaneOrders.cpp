// A trade pane's part of the road of an order: the trade bar's dialog for the order, the order
// shown in the bar or in the web trade page, and the pane's trade notices.

#include <cstdio>
#include <set>

#include "qo/base/AppLog.h"
#include "qo/session/SessionHost.h"
#include "qo/trade/TradePageNotices.h"
#include "qo/trade/TradePane.h"
#include "qo/trade/TradePaneHost.h"
#include "qo/trade/TradePaneManager.h"
#include "qo/trade/WebTradeWnd.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"

namespace {

constexpr double kUnknownPrice = -2147483648.0;

void BarNotAvailable(const char* what) {
  static std::set<std::string> logged;
  if (logged.insert(what).second) QoLog().Write(QOLOG_INFO, "CTradePane: %s not available", what);
}

// The program the trading model names for the trade notices (CDealMgr::GetTradeExe); the model
// names none here.
std::string TradeNoticeProgram() { return std::string(); }

}  // namespace

void CTradePane::SelectMaintenanceAccountTrade() {
  // The maintenance account's trade is chosen on the trade bar, which the model does not make
  // here; the model names no maintenance account either.
  if (m_nKind == kTradeBar) BarNotAvailable("the trade bar's maintenance-account trade");
}

void* CTradePane::SelectTradeDialogForOrder(const COrder& order) {
  (void)order;
  BarNotAvailable("the trade bar's trade dialogs");
  return nullptr;
}

BOOL CTradePane::ShowOrderInBar(COrder& order) {
  if (order.m_dPrice == kUnknownPrice) order.m_dPrice = 0;
  // The dialog would take the order with its quote-price flag; without a trade dialog the main
  // frame opens its own order window.
  if (SelectTradeDialogForOrder(order)) return FALSE;
  CWnd* owner = GetOwnerFrame();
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
  // The trade comes from the bar's active trade dialog or the bar itself.
  BarNotAvailable("the trade bar's trade");
}
