#pragma once
// The rules of the holding pages, over an order's holding block (h0 to h19: three groups of six
// figures for the credit kinds 0, 5 and 6, then the odd-lot figures h18 and h19): which holdings
// a holding view shows, and the order a click on a holding's cell prepares. Pure functions over
// explicit inputs; the data objects of the holding pages (StockHoldingData.h) apply them.

#include <cstdint>
#include <ctime>

#include "win/Types.h"

class COrder;
struct NXP_HOLDING_RECORD;

// The holding views: the view number of the stock holding page's menu (1 to 3) and the Hong
// Kong view (4), which no menu lists.
enum HOLDING_VIEW : int {
  HOLDING_VIEW_TT3 = 1,  // by credit kind, in lots
  HOLDING_VIEW_TT1 = 2,  // odd lots
  HOLDING_VIEW_TT9 = 3,  // trade type 9
  HOLDING_VIEW_HK = 4,
};
constexpr bool IsHoldingView(int nView) {
  return nView >= HOLDING_VIEW_TT3 && nView <= HOLDING_VIEW_HK;
}

// Whole lots of a quantity of the order's symbol (the odd part left out).
int CalcHoldingLots(const COrder& order, int nQuantity);
// The sellable shares of the cash group: h0 while h4 < h3, else h0 + h3 - h4.
int CalcHoldingSellQty(const COrder& order);
// The same with the roles of h0 and h3 swapped: h3 while h4 < h0, else h3 + h0 - h4.
int CalcHoldingSellQty2(const COrder& order);

// A holding of the credit-kind view holds nothing to show unless lots(h0) - lots(h5) + lots(h3)
// is not 0 or one of h0, h6, h7, h12 and h13 holds a whole lot.
BOOL IsEmptyTT3Holding(const COrder& order);
// Whether the answer's holding belongs to the view: view 3 shows trade type 9 only, views 1 and
// 2 every other trade type, view 4 all.
BOOL IsHoldingOfView(int nView, const COrder& order);
// Whether the view makes a row of the holding: view 1 unless empty, view 2 with odd lots (h18
// or h19 above 0), views 3 and 4 always.
BOOL AcceptsHoldingRow(int nView, const COrder& order);

// What a clicked holding's order is prepared with: whether the pool has a key for its symbol,
// and the prices a sell (83) and a buy (66) would take at the key's quote.
struct HOLDING_ORDER_PRICES {
  BOOL bHasKey = FALSE;
  double dSellPrice = 0;
  double dBuyPrice = 0;
};
// Prepares the copy of a clicked row's order for the trade pane by the view's rule for the
// column's item index; nCanHedge is the model's hedging answer for the symbol and account.
// Without a key views 1 to 3 leave the order unchanged and view 4 sets only the side.
void ApplyHoldingOrderRule(int nView, int nColumn, int nCanHedge,
                           const HOLDING_ORDER_PRICES& prices, COrder& order);

// The Hong Kong holding page's figures of a holding: h1 becomes h3, h2 becomes h0 + h3 - h4 -
// the order's remaining volume. FALSE (no row) when h0, h1 and h2 are all 0 or less.
BOOL PrepareHKHoldingFigures(COrder& order);

// The date of a holding query, yyyymmdd of the time in local time.
int HoldingQueryDate(time_t tTime);

// The stock holding page's reading of a Hong Kong holding: the trading model's import of the
// proxy's record, then deal type 4 again and a symbol name (the id when the record has none).
BOOL ImportHKHoldingForView(COrder& order, const NXP_HOLDING_RECORD& record);
