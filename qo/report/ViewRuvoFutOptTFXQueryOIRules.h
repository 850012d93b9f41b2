#pragma once
// The rules of the edition's futures and options open-interest page (期權未平倉) over explicit
// inputs: which answer records the product-kind choice lets through, which positions merge into
// one, the rows of a position (a two-leg position has two), the valuation of a row from its
// contracts' live prices and the texts of its cells. The view (ViewRuvoFutOptTFXQueryOI.h)
// feeds them from the answer, the symbol pool and the trading model.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "qoStock/StockKey.h"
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

// ---- Products, groups and risk (the symbol-key library's tables 12 and 13) ----
inline constexpr int kFutOptOIProductTable = 12;
inline constexpr int kFutOptOIGroupTable = 13;

// The first row of the table with more than nMinColumns - 1 columns whose column 0 is the code;
// null without a table or a row.
const StockInfoRecord* FindFutOptOIInfoRow(const StockInfoArray* pTable, const std::string& code,
                                           std::size_t nMinColumns);
// The contract multiplier of a product code (column 2 of its product row); 1 without a code, a
// table or a row.
double FutOptOIProductMultiplier(const StockInfoArray* pProducts, const std::string& code);
// The futures factor of a product (column 1 of its row); 0 without one.
int FuturesFactor(const StockInfoArray* pProducts, const std::string& code);
// The product's group code (column 4) and the group's name (table 13, column 1); empty texts
// where a table has no row.
std::pair<std::string, std::string> ProductGroup(const StockInfoArray* pProducts,
                                                 const StockInfoArray* pGroups,
                                                 const std::string& code);
// Whether the product counts in the risk list: it has a product row whose type letter (column
// 10) is not "S"; a row too short to carry the letter counts.
bool IsRiskProduct(const StockInfoArray* pProducts, const std::string& code);

// One symbol's entry of the risk list: its product and group, the kind of its first position,
// its net quantity and its four risk figures per lot.
struct FutOptOISymbolRisk {
  std::string strSymbol, strProduct, strGroup, strGroupName;
  int nTradeKind = 999;
  int nNetQty = 0;
  double dRisk[4] = {};
};
struct FutOptOIGroupRisk {
  std::string strName;
  double dValue[4] = {};
};
using FutOptOISymbolRiskMap = std::map<std::string, FutOptOISymbolRisk>;
using FutOptOIGroupRiskMap = std::map<std::string, FutOptOIGroupRisk>;
// Adds a leg's lots to its symbol's entry; a new entry takes the figures given.
void AddFutOptOILegRisk(FutOptOISymbolRiskMap& symbols, const FutOptOISymbolRisk& leg,
                        int nQtyTimesSign);
// The groups' sums of net quantity × figure over their symbols, in group-code order.
FutOptOIGroupRiskMap BuildGroupRisk(const FutOptOISymbolRiskMap& symbols);
// Whether a trade kind carries option values (and option risk figures).
bool IsFutOptOIOptionKind(int nTradeType);

// ---- Spreads ----
// The price of a two-leg position from both legs' integer last prices and their decimal
// places: the sum for equal sides, else the second less the first, at the larger decimal count.
// The answer is the price truncated to an integer (0 when a leg has no price, which callers
// take as "no price"); dPrice gets the exact value.
int FutOptOISpreadPrice(int32_t nLast1, int nDecimals1, int32_t nLast2, int nDecimals2,
                        bool bSameSides, double& dPrice);
// multiplier × (price − cost) × quantity × the second leg's sign.
double FutOptOISpreadPnl(const COrder& order, double dSpreadPrice, double dMultiplier);

// ---- Checks and closing ----
// The side a position's first row shows: the first leg's, but 'O' (a buy) or 'L' (anything else)
// for an offset code of 3.
int FutOptOIEffectiveSide(const COrder& order);
// The lots a position can close: its lots plus the day's filled lots less the ordered ones of the
// closing side (a buy: a4 - a2, a sell: a3 - a1); 0 for another side; never below 0 in the cell.
int FutOptOIClosableQty(const COrder& order);
// Whether a position can be closed (check box and close button): a4 + lots - a2 > 0 whatever
// the side.
bool IsFutOptOIClosable(const COrder& order);
// The side a check-by-side command tests: the first leg's for one-leg positions, the second
// leg's for two-leg ones.
int FutOptOICheckSide(const COrder& order);
// The order that closes the position: the sides reversed and the offset code 1, at the price
// given (the position's current value). bDayLots (the row button) adds the day's filled less
// ordered lots of the closing side, so the order closes what is closable.
COrder MakeFutOptOIClosingOrder(const COrder& source, double dPrice, bool bDayLots = false);

// ---- Sorting ----
// A sort key: empty, text, side, integer or real; keys compare by kind first.
struct FutOptOISortKey {
  enum Kind { kEmpty, kText, kSide, kInt, kReal } nKind = kEmpty;
  std::string strText;
  double dValue = 0;
  bool operator<(const FutOptOISortKey& o) const;
};
// Whether a column sorts on a header click.
bool IsFutOptOISortable(int nColumn);
struct FutOptOISortInput {
  const COrder* pOrder = nullptr;
  bool bValued = false;
  long nPnl = 0;
  double dMultiplier = 1;
};
FutOptOISortKey FutOptOISortKeyOf(const FutOptOISortInput& in, int nColumn);
// The positions' order for the keys of each position (sort column, second column) and the
// header's direction: +1 increasing, -1 decreasing (ties keep answer order); 0 an empty list.
std::vector<int> SortFutOptOIPositions(
    const std::vector<std::pair<FutOptOISortKey, FutOptOISortKey>>& keys, int nDirection);
