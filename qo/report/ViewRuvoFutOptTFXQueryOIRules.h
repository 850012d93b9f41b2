#pragma once
// The rules of the edition's futures and options open-interest page (期權未平倉) over explicit
// inputs: which answer records the product-kind choice lets through, which positions merge into
// one, the rows of a position (a two-leg position has two), the valuation of a row from its
// contracts' live prices and the texts of its cells. The view (ViewRuvoFutOptTFXQueryOI.h)
// feeds them from the answer, the symbol pool and the trading model.

#include <string>
#include <vector>

#include "qoTrade/Order.h"

// The product-kind choices of combo 671 (a trade kind of the trading model); 8 lets every
// record through.
struct FutOptOIKindChoice {
  unsigned nText;
  int nValue;
};
inline constexpr FutOptOIKindChoice kFutOptOIKinds[] = {
    {37293, 8}, {59595, 5}, {37370, 10}, {59596, 6}, {37292, 7}};
inline constexpr int kFutOptOIAllKinds = 8;

// Whether a record of the trade kind passes the choice (no selection: none passes).
bool FutOptOIPassesKind(bool bHasSelection, int nChoice, int nRecordKind);

// One position of the page: its order (imported from the answer, merged when merging is on) and
// its check flag.
struct FutOptOIPosition {
  int nChecked = 0;
  COrder order;
};
// One grid row: leg 0 the position's (first) row, leg 1 the second row of a two-leg position.
struct FutOptOIRow {
  int nLeg = 0;
  double dLast = 0;
  double dRef = 0;
  double dPnl = 0;
  int nPaired = -1;  // a leg-1 row: its leg-0 row
  int nPosition = 0;
};

// Whether the order is a two-leg position (its second-leg symbol is set).
bool IsFutOptOITwoLeg(const COrder& order);
// The merge key "%d_%s_%d_%s_%s_%d" of first-leg side, symbol, second-leg side, symbol, the
// exchange text and the flag value.
std::string FutOptOIMergeKey(const COrder& order);
// Merges a further record of the same key into the position: the average prices weighted by
// the quantities (a combined quantity of 0 keeps the position's price), the quantities summed.
void FutOptOIMerge(COrder& position, const COrder& add);
// The positions of the imported orders, merged by key when bMerge, in answer order.
std::vector<FutOptOIPosition> BuildFutOptOIPositions(const std::vector<COrder>& orders,
                                                     bool bMerge);
// The rows of the positions, each row's prices 0 (the view fills them from the pool).
std::vector<FutOptOIRow> BuildFutOptOIRows(const std::vector<FutOptOIPosition>& positions);

// +1 for 'B', -1 for 'S', 0 otherwise.
int FutOptOISideSign(int nSide);
// The current value of a position from its rows' last prices: the first leg's; for a two-leg
// position the sum of both legs (equal sides) or the second less the first.
double FutOptOICurrentValue(const COrder& order, double dLast1, double dLast2);
// The profit or loss of a leg-0 row: multiplier × (live − cost) × quantity × side for one leg,
// (spread − cost) × ... with the second leg's side for two legs; 0 without a live price.
double FutOptOIPnl(const COrder& order, double dLive1, double dLive2, double dMultiplier);

// The texts of a row's cells (columns 0 to 10; 0 and 1 are empty).
struct FutOptOICellInput {
  const COrder* pOrder = nullptr;
  const FutOptOIRow* pRow = nullptr;
  double dLast1 = 0, dLast2 = 0;  // the position's legs' last prices
  double dRef1 = 0, dRef2 = 0;
  double dMultiplier = 1;
  bool bValued = false;
  long nPnl = 0;  // the rounded profit or loss of the position
};
inline constexpr int kFutOptOIColumnCount = 11;
std::string FutOptOICellText(const FutOptOICellInput& in, int nColumn);
// The text of a price with the decimals ("%f" for a negative count).
std::string FutOptOIPriceText(double dValue, int nDecimals);
