#pragma once
// What the today-deal view proposes from the customer's stock holdings: per holding up to two
// orders, a sell and a buy, whose quantities are differences of the holding block's quantity
// words in whole lots of 1000 shares; and the view's grid columns. The view itself stands on
// the holdings view and its holding query; these rules are what it adds to them.

#include <memory>
#include <vector>

#include "qo/report/ReportColumns.h"

class COrder;

// Holding block words the differences are taken of (the holding record's bytes 24 to 119).
constexpr int TODAY_DEAL_SELL_WORD = 9;        // bytes 60 to 63
constexpr int TODAY_DEAL_SELL_LESS_WORD = 16;  // bytes 88 to 91
constexpr int TODAY_DEAL_BUY_WORD = 17;        // bytes 92 to 95
constexpr int TODAY_DEAL_BUY_LESS_WORD = 8;    // bytes 56 to 59
constexpr int TODAY_DEAL_LOT = 1000;
// The row command of a today-deal row's button.
constexpr int TODAY_DEAL_ACTION_SEND = 6904;

// The differences in whole lots (truncated toward zero); 0 or less means no row.
int GetTodayDealSellQty(const COrder& holding);
int GetTodayDealBuyQty(const COrder& holding);
// The orders of one holding: a sell row's copy (order type 5, side 'S') before a buy row's
// (order type 6, side 'B'), each with its quantity, the view type as trade type and price type
// 0.
std::vector<std::unique_ptr<COrder>> MakeTodayDealOrders(const COrder& holding, int nViewType);
// The eight columns of the today-deal grid: check, button, order type, symbol, current price,
// quantity with its unit, the quantity spin and the price spin with its price modes.
const ReportColumnDef* GetTodayDealColumns(int* pCount);
