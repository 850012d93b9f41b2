/*
 * Computes how many whole lots of a holding could be sold or bought and makes the matching orders.
 * Each quantity is the difference of two words of the holding block, rounded to lots;
 * MakeTodayDealOrders asks for both and copies the holding into an order for each one above zero.
 * The column table is constant data that only the grid's set-up needs.
 */
#include "qo/report/ViewTodayDeal.h"

#include "qo/report/QotReportCol.h"
#include "qoTrade/Order.h"

namespace {

// Integer division drops the part lot on either side of zero: 2750 gives 2000, 999 gives 0 and
// -2750 gives -2000.
int TodayDealLots(int shares) { return shares / TODAY_DEAL_LOT * TODAY_DEAL_LOT; }

std::unique_ptr<COrder> TodayDealOrder(const COrder& holding, int nQty, int nViewType,
                                       int nOrderType, int nSide) {
  // The order starts as a full copy, so whatever is not set below keeps the holding's value.
  auto order = std::make_unique<COrder>(holding);
  order->m_nVolume = nQty;
  order->m_nTradeType = nViewType;
  order->m_nOrderType = nOrderType;
  order->m_nSide = nSide;
  order->m_nPriceType = 0;
  return order;
}

// Item index, caption, width, icon, sortable, alignment, editable, shown, fitted.
const ReportColumnDef kTodayDealColumns[] = {
    {RUNTIME_CLASS(CQotRepColCheck), 0, 37570, 36, 0, 1, 0, 1, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 1, 37576, 39, -1, 0, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 2, 37571, 60, -1, 1, 0, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 3, 37572, 180, -1, 1, 0, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 4, 37577, 64, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 5, 37589, 110, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotRepColVol), 6, 37574, 110, 10, 1, 0, 1, 1, 1},
    {RUNTIME_CLASS(CQotRepColPrice), 7, 37575, 240, 10, 1, 0, 1, 1, 1},
};

}  // namespace

int GetTodayDealSellQty(const COrder& h) {
  return TodayDealLots(h.m_nHolding[TODAY_DEAL_SELL_WORD] -
                       h.m_nHolding[TODAY_DEAL_SELL_LESS_WORD]);
}

int GetTodayDealBuyQty(const COrder& h) {
  return TodayDealLots(h.m_nHolding[TODAY_DEAL_BUY_WORD] - h.m_nHolding[TODAY_DEAL_BUY_LESS_WORD]);
}

std::vector<std::unique_ptr<COrder>> MakeTodayDealOrders(const COrder& holding, int nViewType) {
  std::vector<std::unique_ptr<COrder>> orders;
  // The two sides are tested apart, so a holding may yield none, one or both.
  if (const int sell = GetTodayDealSellQty(holding); sell > 0)
    orders.push_back(TodayDealOrder(holding, sell, nViewType, 5, 'S'));
  if (const int buy = GetTodayDealBuyQty(holding); buy > 0)
    orders.push_back(TodayDealOrder(holding, buy, nViewType, 6, 'B'));
  return orders;
}

const ReportColumnDef* GetTodayDealColumns(int* pCount) {
  // The count is optional; the table is static and must not be freed.
  if (pCount) *pCount = static_cast<int>(sizeof kTodayDealColumns / sizeof kTodayDealColumns[0]);
  return kTodayDealColumns;
}
