/*
 * Turns a set of prices into new orders, or a set of working orders into cancellations, and hands
 * either to the trading model in one SendOrder call. A new batch passes the size check, the
 * repeat-click guard and PrepareQuickTradeOrders in that order, and the model gets nothing unless
 * all three let it through. The guard is the one state kept between calls.
 */
#include "qo/quicktrade/QuickTradeSender.h"

#include <cstdio>

#include "QOLog/QOLog.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeSetting.h"
#include "win/Module.h"
#include "win/Time.h"
#include "win/Wnd.h"

namespace {
constexpr size_t kQtsMaxPrices = 10;
// An order over the futures limit (the order's lots, the limit).
constexpr UINT kQtsOverLimitText = 74401;

CWnd* SenderFrameMgrWnd() {
  CFrameMgrHost* mgr = GetFrameMgrHost();
  return mgr && mgr->GetSafeHwnd() ? mgr : nullptr;
}
}  // namespace

CQuickTradeSender::CQuickTradeSender() : m_guard(::GetDoubleClickTime()) {}

int CQuickTradeSender::SendAtPrices(int nSide, int nPriceType, const std::vector<double>& prices,
                                    const FillFn& fill, int nFlag, CWnd* pWnd) {
  CDealMgr* model = DealMgr();
  // An eleventh price refuses the whole batch; it is not cut to ten.
  if (prices.empty() || prices.size() > kQtsMaxPrices || !model || !fill) return 0;
  if (!m_guard.Admit(nSide, nPriceType, prices, ::GetTickCount())) {
    QoLog().Write(QOLOG_TRACE, "CQuickTradeWnd::SendAtPrices() the same click again, not sent");
    return 0;
  }
  // Sized up front because batch holds pointers into it; a vector growing in the loop would leave
  // them dangling.
  std::vector<COrder> orders(prices.size());
  std::vector<COrder*> batch;
  for (size_t i = 0; i < prices.size(); ++i) {
    orders[i].m_nSide = nSide;
    orders[i].m_nPriceType = nPriceType;
    orders[i].m_dPrice = prices[i];
    batch.push_back(&orders[i]);
  }
  CTradePriceSetting* setting = model->GetTradeSetting();
  const CTradeSafeSetting* safe = setting ? setting->GetTradeSafeSetting() : nullptr;
  COrder* over = nullptr;
  if (!PrepareQuickTradeOrders(batch, fill, safe, &over, false)) {
    // The click was admitted but sent nothing, so the guard forgets it; otherwise a retry within
    // the double-click time would be dropped as a repeat.
    m_guard.Forget();
    // over stays null when the preparation fails for another reason, and then no message is shown
    // here.
    if (over) {
      const int limit = QuickTradeQuantityLimit(over->m_nDealType, safe);
      QoLog().Write(QOLOG_INFO,
                    "CQuickTradeWnd::SendOrders() %d lots over the limit of %d, not sent",
                    over->m_nVolume, limit);
      char line[512];
      std::snprintf(line, sizeof line, win::LoadStringText(kQtsOverLimitText).c_str(),
                    over->m_nVolume, limit);
      ShowMessageBox(pWnd, line, 0);
    }
    return 0;
  }
  for (COrder* order : batch) {
    QoLog().Write(QOLOG_TRACE, "QuickBarSendOrder ID = %s Name = %s", order->m_strSymbol.c_str(),
                  order->m_strSymbolName.c_str());
    model->GetOrderTDate(order);
  }
  int out = 0;
  model->SendOrder(batch, SEND_NEW, &out, pWnd, SenderFrameMgrWnd(), nFlag);
  return 1;
}

int CQuickTradeSender::Cancel(const std::vector<COrder*>& orders, int nFlag, CWnd* pWnd) {
  CDealMgr* model = DealMgr();
  if (orders.empty() || !model) return 0;
  int out = 0;
  if (nFlag == 1)
    return model->SendOrder(orders, SEND_CANCEL, &out, pWnd, SenderFrameMgrWnd(), nFlag);
  // The model writes its outcome into what it sends: copies keep the book as it was until the
  // notices come.
  std::vector<COrder> copies;
  copies.reserve(orders.size());
  for (const COrder* o : orders)
    if (o) copies.push_back(*o);
  std::vector<COrder*> batch;
  // Pointers are taken only once copies is complete, with null entries already left out.
  for (COrder& copy : copies) batch.push_back(&copy);
  return model->SendOrder(batch, SEND_CANCEL, &out, pWnd, SenderFrameMgrWnd(), nFlag);
}
