#pragma once
// The rules of the order basket's rows over explicit inputs, so that the view only moves values
// between its grid and its orders: the checks before a row or the checked rows go out, the
// units and the switches a change of trade type brings, a typed volume, the pickers of a row's
// volume and price cells, the limit-price step of button 752, which rows leave after a send,
// and which orders of a basket file a bar's deal type takes.

#include <string>
#include <vector>

#include "win/Types.h"

class COrder;

// Strings of the basket's checks and questions.
constexpr UINT IDS_BASKET_MARKET_STOPPED = 37021;
constexpr UINT IDS_BASKET_NEED_PRICE = 37452;
constexpr UINT IDS_BASKET_NEED_SIDE = 37453;
constexpr UINT IDS_BASKET_NEED_VOLUME = 37460;
constexpr UINT IDS_BASKET_SELECT_ROWS = 37462;
constexpr UINT IDS_BASKET_ASK_DELETE = 37463;
constexpr UINT IDS_BASKET_WHOLE_LOTS = 59590;

// Whether a zero price keeps the order from going out (the row's own send is stricter for
// Hong Kong credit kind 12 and for two-leg option orders).
bool IsBasketZeroPriceRefused(const COrder& order, bool bBatch);

// The row send button's checks: 0 when it may go, else the message.
UINT CheckBasketRowSend(const COrder& order);

// One failing check of the checked rows' send: its message (0 when the order passes), its log
// name and whether the failing row takes the focus.
struct BasketBatchCheck {
  UINT nMessage = 0;
  const char* pszName = "";
  bool bFocusRow = false;
};
BasketBatchCheck CheckBasketBatchOrder(const COrder& order);
// The emerging market's check "CHECK_ZERO": at least a board lot, but not whole board lots.
bool IsBasketBrokenEmergingLot(const COrder& order);

// The volume cell's unit of a row: shares for Hong Kong orders and odd lots, else lots of 1000.
int BasketVolumeUnit(const COrder& order);
bool IsBasketOddLot(int nTradeType);

// A typed volume: the order's volume and the cell's value after it, and the trading model's
// check code of the message to show (0 none; -12 negative, -3 not whole).
struct BasketVolumeEdit {
  int nVolume = 0;
  double dCellValue = 0;
  int nMessageCode = 0;
};
// nUnit 0: the order's own unit (BasketVolumeUnit).
BasketVolumeEdit ApplyBasketVolumeEdit(const COrder& order, double dEntered, int nUnit = 0);

// A change of trade type: the order's volume and trade type follow (odd lots to board lots cap
// the shown lots at 499), the credit kind and the price are editable or not, and whether the
// order takes the fitting price (else its price becomes 0).
struct BasketTradeTypeEdit {
  bool bChanged = false;
  int nVolumeCell = 0;  // what the volume cell shows afterwards
  bool bCreditEditable = true;
  bool bPriceEditable = true;
  bool bTakeFitPrice = false;
};
BasketTradeTypeEdit ApplyBasketTradeTypeEdit(COrder& order, int nNewType);

// The pickers of a row's cells by its deal kind; kBasketNoPicker: the column has none.
constexpr int kBasketNoPicker = -2;
int BasketVolumePickerType(const COrder& order);
int BasketPricePickerType(const COrder& order);
// The futures and options basket's and the Hong Kong baskets' volume pickers (futures spreads
// count as futures, emerging orders 7), and the Hong Kong baskets' price pickers (two-leg
// orders none).
int BasketLegVolumePickerType(const COrder& order);
int BasketHKPricePickerType(const COrder& order);

// The limit-price step on one order: type 1 for a buy, 2 for a sell; the price goes when the
// symbol is in the pool.
void ApplyBasketLimitPriceStep(COrder& order, bool bBuy, bool bPooled);

// The futures and options basket: the price of a two-leg order from its legs' fitting prices
// (a spread the far leg less the near one; a combination the sum of same-side legs, else the
// difference), and the times in force a row offers for its price type, after the order's own
// is adjusted to them (none for trade type 8, whose row keeps its list).
double BasketTwoLegPrice(int nDealKind, double dLeg1, double dLeg2, int nSide1, int nSide2);
std::vector<int> BasketTimesInForce(COrder& order);

// A sent row leaves when the send went, the basket does not keep its orders and the model
// accepted the order (status flag bit 0).
bool BasketRowLeavesAfterSend(const COrder& order, bool bSendDone, bool bKeepOrders);

// What a basket of the bar's deal type takes from a file: the deal kinds, the account kind its
// orders name, and whether the kind has a second leg.
struct BasketLoadRule {
  std::vector<int> dealKinds;
  int nAccountKind = -1;
  bool bTwoLegs = false;
};
// False when the bar's deal type takes no orders.
bool FindBasketLoadRule(int nBarDealType, BasketLoadRule& rule);
bool IsBasketTwoLegKind(int nDealKind);
