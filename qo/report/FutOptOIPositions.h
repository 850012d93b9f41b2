#pragma once
// The open-interest page's arithmetic over explicit inputs: which positions a view shows, which
// positions are one row, merging them, a position's multiplier and profit or loss from its
// contracts' quotes, and the closing order a click on its quantity makes. The data object
// (FutOptOIData.h) feeds them from the answer and the symbol pool.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "qoStock/StockKey.h"
#include "qoTrade/Order.h"

// The position views (trade types) of the page.
constexpr int OI_VIEW_ALL = 7;
constexpr int OI_VIEW_FUTURES = 5;
constexpr int OI_VIEW_OPTIONS = 6;
constexpr int OI_VIEW_FUT_SPREAD = 10;
constexpr int OI_VIEW_OPT_SPREAD = 8;
constexpr int OI_VIEW_ALL_DETAIL = 300;

// The item index of the quantity column, whose click closes a position.
constexpr int OI_ITEM_QUANTITY = 2;

// 1 for views 5 to 7, 2 for 8 and 10, 3 for 300, else 0.
int GetOIViewGroup(int nView);
// Whether the view shows a position of that trade type.
bool AcceptOIView(int nView, int nTradeType);
// Whether two positions are one row: the same contract(s), side(s), exchange and flag value.
bool IsSameOIGroup(const COrder& a, const COrder& b);
// The rows of the positions: each first position of a group, the later ones merged into it.
std::vector<COrder> MergeOIPositions(const std::vector<COrder>& source);

// The second leg's figures of a position, where the holding block keeps them.
double GetOILeg2AvgPrice(const COrder& order);
void SetOILeg2AvgPrice(COrder& order, double price);
// A held amount (a variant value of the order) as a double; 0 when it holds no number.
double GetOIHeldAmount(const COrder::VariantValue& value);

// What the symbol pool knows of one contract.
struct OIQuoteLeg {
  bool bInPool = false;     // the pool has a key for the contract
  int32_t nLast = 0;        // quote field 48, the last price as an integer
  double dDecimalBase = 1;  // what divides it (CStockMgr2::GetDecimalBase)
  int nDecimals = 0;        // CStockAttr::GetDecimalPt
  std::string strProdCode;  // quote field 184, empty when the quote has none
};

// The multiplier of a product: the third field of the first row of information table 12 whose
// first field is the product code (rows of fewer than three fields are passed over); 1 without
// a product code (for two-leg positions both legs must have one) or a matching row.
double GetOIMultiplier(const COrder& order, const OIQuoteLeg& leg1, const OIQuoteLeg& leg2,
                       const StockInfoArray* pTable12);
// The profit or loss of one position; false (profit 0) when it has no price to value it by.
bool CalcOIProfit(const COrder& order, const OIQuoteLeg& leg1, const OIQuoteLeg& leg2,
                  double dMultiplier, double& profit);
// A two-leg position's combination price from both legs' integer last prices; false when a leg
// has none.
bool CalcOICombinationPrice(const COrder& order, const OIQuoteLeg& leg1, const OIQuoteLeg& leg2,
                            double& price);

// The fitting prices the trading model gives a leg's contract for a side (leg 1 or 2).
struct OIFitPrices {
  bool bKey1 = false;  // the pool has the first leg's key
  bool bKey2 = false;
  int nDecimals1 = 0, nDecimals2 = 0;
  std::function<double(int nLeg, int nSide)> fitPrice;       // COrderUtil::GetFitPrice
  std::function<int32_t(int nLeg, int nSide)> fitPriceLong;  // COrderUtil::GetFitPriceLong
};
// The opposite side: 'B' and 'S' swap, anything else is 'N'.
int OppositeOISide(int nSide);
// Turns the copy of a row's position into the order a click on the column (its item index)
// opens: a closing order for a click on the quantity, the copy unchanged otherwise.
void AdjustOIOrder(COrder& copy, const COrder& row, int nItemIndex, const OIFitPrices& prices);
