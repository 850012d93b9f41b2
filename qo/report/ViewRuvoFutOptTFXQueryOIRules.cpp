/*
 * Turns futures and options orders into what a position grid needs: merged positions, one or two
 * rows for each, cell texts, sort order, closing orders and risk sums by group. Orders pass
 * through BuildFutOptOIPositions and then BuildFutOptOIRows, whose rows point back to positions by
 * index, so the rows must be rebuilt whenever the position list changes. No state is kept between
 * calls; prices, multipliers and product tables come in as arguments. A non-empty second symbol
 * marks a two-leg position, and that test decides how it is priced and which leg's side gives the
 * sign of its profit. Cell texts and sort keys share the helpers for the effective side and the
 * closable lots.
 */
#include "qo/report/ViewRuvoFutOptTFXQueryOIRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "qoTrade/OrderUtil.h"
#include "win/Module.h"

namespace {

constexpr unsigned kSideBuyText = 37143;
constexpr unsigned kSideSellText = 37144;
constexpr unsigned kSideOtherText = 37142;
constexpr const char* kNoValue = "--";

// Sides other than 'B' and 'S' share the third text, among them the 'O' and 'L' that
// FutOptOIEffectiveSide gives for offset code 3.
std::string SideText(int nSide) {
  return win::LoadStringText(nSide == 'B'   ? kSideBuyText
                             : nSide == 'S' ? kSideSellText
                                            : kSideOtherText);
}

// The weighted average of two prices by their quantities; the first price when they sum to 0.
double WeightedPrice(int nQty, double dPrice, int nAddQty, double dAddPrice) {
  // Worked example: 2 lots at 100 and 3 lots at 110 give (330 + 200) / 5 = 106. The test is on the
  // sum, so quantities of opposite sign that cancel out also keep the first price instead of
  // dividing by 0.
  const int total = nQty + nAddQty;
  if (total == 0) return dPrice;
  return (nAddQty * dAddPrice + nQty * dPrice) / total;
}

// Option kinds carry an option value (premium times multiplier and quantity).
bool IsOptionKind(int nTradeType) { return nTradeType == 6 || nTradeType == NX_TT_FUT_SPREAD; }

// A side that is neither 'B' nor 'S' becomes 'N', which FutOptOISideSign counts as 0.
int OppositeSide(int nSide) { return nSide == 'B' ? 'S' : nSide == 'S' ? 'B' : 'N'; }

}  // namespace

bool FutOptOIPassesKind(bool bHasSelection, int nChoice, int nRecordKind) {
  return bHasSelection && (nChoice == kFutOptOIAllKinds || nChoice == nRecordKind);
}

bool IsFutOptOITwoLeg(const COrder& order) { return !order.m_strLeg2Symbol.empty(); }

// Prices are not part of the key, so lots bought at different prices merge and their prices are
// averaged. The sides are written as numbers, 'B' as 66 and 'S' as 83. snprintf stops at 511
// characters plus the terminator, so long symbols cannot overrun the buffer.
std::string FutOptOIMergeKey(const COrder& order) {
  char key[512];
  std::snprintf(key, sizeof key, "%d_%s_%d_%s_%s_%d", order.m_nLeg1Side, order.m_strSymbol.c_str(),
                order.m_nLeg2Side, order.m_strLeg2Symbol.c_str(), order.m_strExchange.c_str(),
                order.m_nFlagValue);
  return key;
}

void FutOptOIMerge(COrder& position, const COrder& add) {
  // Both averages must be worked out before the quantities below change, because the weights are
  // the lots from before the merge. Were the volume added first, 2 lots at 100 plus 3 at 110 would
  // be weighted 5 to 3 and give 103.75 instead of 106.
  position.m_dAvgPrice =
      WeightedPrice(position.m_nVolume, position.m_dAvgPrice, add.m_nVolume, add.m_dAvgPrice);
  position.m_dLeg2AvgPrice = WeightedPrice(position.m_nLeg2Volume, position.m_dLeg2AvgPrice,
                                           add.m_nLeg2Volume, add.m_dLeg2AvgPrice);
  // This sum has to precede the copy into m_nHolding[4] at the end, or that word would keep the
  // old lots.
  position.m_nVolume += add.m_nVolume;
  position.m_nLeg2Volume += add.m_nLeg2Volume;
  position.m_nQtyA += add.m_nQtyA;
  position.m_nQtyB += add.m_nQtyB;
  position.m_nQtyC += add.m_nQtyC;
  for (int i = 0; i < 4; ++i) position.m_nAdjQty[i] += add.m_nAdjQty[i];
  position.m_dLeg1Amount += add.m_dLeg1Amount;
  position.m_dLeg2Amount += add.m_dLeg2Amount;
  // The block keeps the open quantity in word 4 (the import put it there).
  position.m_nHolding[4] = position.m_nVolume;
}

// The map holds indexes into positions, not pointers, since push_back may move the elements. The
// first record of a key fixes the position's place and the fields that FutOptOIMerge leaves alone.
// Records with keys X, Y, X give two positions, X and Y, with the third record added to index 0.
std::vector<FutOptOIPosition> BuildFutOptOIPositions(const std::vector<COrder>& orders,
                                                     bool bMerge) {
  std::vector<FutOptOIPosition> positions;
  std::map<std::string, std::size_t> byKey;
  for (const COrder& order : orders) {
    if (bMerge) {
      const std::string key = FutOptOIMergeKey(order);
      const auto found = byKey.find(key);
      if (found != byKey.end()) {
        FutOptOIMerge(positions[found->second].order, order);
        continue;
      }
      // Done before the push_back below, so the current size is the index the new position is
      // about to get.
      byKey.emplace(key, positions.size());
    }
    positions.push_back({0, order});
  }
  return positions;
}

std::vector<FutOptOIRow> BuildFutOptOIRows(const std::vector<FutOptOIPosition>& positions) {
  std::vector<FutOptOIRow> rows;
  for (std::size_t p = 0; p < positions.size(); ++p) {
    FutOptOIRow first;
    first.nPosition = static_cast<int>(p);
    rows.push_back(first);
    if (IsFutOptOITwoLeg(positions[p].order)) {
      FutOptOIRow second;
      second.nLeg = 1;
      // The leg-0 row was pushed just above, so it sits at size - 1. For positions with two legs,
      // one leg and two legs the rows are 0 and 1, then 2, then 3 and 4; row 4 has nPaired 3 and
      // nPosition 2. Leg-0 rows keep nPaired at -1.
      second.nPaired = static_cast<int>(rows.size()) - 1;
      second.nPosition = static_cast<int>(p);
      rows.push_back(second);
    }
  }
  return rows;
}

int FutOptOISideSign(int nSide) { return nSide == 'B' ? 1 : nSide == 'S' ? -1 : 0; }

// Legs at 100 and 130 give 230 for equal sides and 30 for different ones. The prices are not
// tested here, so FutOptOIPnl and the cell text first check that they are above 0.
double FutOptOICurrentValue(const COrder& order, double dLast1, double dLast2) {
  if (!IsFutOptOITwoLeg(order)) return dLast1;
  return order.m_nLeg1Side == order.m_nLeg2Side ? dLast1 + dLast2 : dLast2 - dLast1;
}

double FutOptOIPnl(const COrder& order, double dLive1, double dLive2, double dMultiplier) {
  if (!IsFutOptOITwoLeg(order)) {
    if (dLive1 <= 0) return 0;
    return dMultiplier * (dLive1 - order.m_dAvgPrice) * order.m_nVolume *
           FutOptOISideSign(order.m_nLeg1Side);
  }
  if (dLive1 <= 0 || dLive2 <= 0) return 0;
  // Since the spread is the second leg less the first, a bought second leg gains when it widens,
  // hence the second leg's sign below. Sold first leg at 100, bought second at 135, cost 30, 2
  // lots, multiplier 50: 50 * (35 - 30) * 2 * 1 = 500.
  const double spread = FutOptOICurrentValue(order, dLive1, dLive2);
  // A spread whose whole part is 0 counts as no price.
  if (static_cast<long long>(spread) == 0) return 0;
  return dMultiplier * (spread - order.m_dAvgPrice) * order.m_nVolume *
         FutOptOISideSign(order.m_nLeg2Side);
}

// Works in two steps: the decimals are first written into a format, so 2 gives "%.2f", and that
// format then prints the value, so 12.5 becomes "12.50". The 16 bytes hold the longest int
// together with the other format characters.
std::string FutOptOIPriceText(double dValue, int nDecimals) {
  char format[16];
  if (nDecimals < 0)
    std::snprintf(format, sizeof format, "%%f");
  else
    std::snprintf(format, sizeof format, "%%.%df", nDecimals);
  char text[64];
  std::snprintf(text, sizeof text, format, dValue);
  return text;
}

// An empty text means the column has nothing to show for this leg or kind, while kNoValue means a
// value belongs there but is not available. Most columns describe the whole position and are
// therefore filled on the leg-0 row only.
std::string FutOptOICellText(const FutOptOICellInput& in, int nColumn) {
  if (!in.pOrder || !in.pRow) return {};
  const COrder& o = *in.pOrder;
  const bool leg0 = in.pRow->nLeg == 0;
  switch (nColumn) {
    case 2:
      return SideText(leg0 ? FutOptOIEffectiveSide(o) : o.m_nLeg2Side);
    case 3:
      return leg0 ? o.FormatSymbolString(0) : o.m_strLeg2Symbol;
    case 4: {
      if (!leg0) return {};
      const int side = FutOptOIEffectiveSide(o);
      if (side == 'O' || side == 'L') return kNoValue;
      if (side != 'B' && side != 'S') return {};
      // Only the text is raised to 0; the sort key of this column keeps a negative quantity as it
      // is.
      return std::to_string(std::max(0, FutOptOIClosableQty(o)));
    }
    case 5:
      return leg0 ? FutOptOIPriceText(o.m_dAvgPrice, o.m_nAvgPriceDecimals) : std::string();
    case 6: {
      if (!leg0) return {};
      const bool priced = in.dLast1 > 0 && (!IsFutOptOITwoLeg(o) || in.dLast2 > 0);
      return priced ? FutOptOIPriceText(FutOptOICurrentValue(o, in.dLast1, in.dLast2),
                                        o.m_nPriceDecimals)
                    : kNoValue;
    }
    case 7:
      // Tested before the leg, so both rows of an unvalued two-leg position show the placeholder,
      // while a valued one leaves its second row empty.
      if (!in.bValued) return kNoValue;
      return leg0 ? COrderUtil::ConvertNumber(std::to_string(in.nPnl), -1) : std::string();
    case 8:
      if (!leg0) return {};
      return !o.m_strCurrencyName.empty() ? o.m_strCurrencyName : o.m_strCurrency;
    case 9:
      if (!leg0 || !IsOptionKind(o.m_nTradeType)) return {};
      // Multiplier 50, 2 lots and an average price of 12.5 give 1250.
      return COrderUtil::ConvertNumber(
          FutOptOIPriceText(in.dMultiplier * o.m_nVolume * o.m_dAvgPrice, o.m_nAvgPriceDecimals),
          -1);
    case 10: {
      const double ref = leg0 ? in.dRef1 : in.dRef2;
      // Only exactly 0 stands for no reference price here, unlike the last prices, which must be
      // above 0.
      if (ref == 0) return kNoValue;
      return COrderUtil::ConvertNumber(FutOptOIPriceText(ref, o.m_nPriceDecimals), -1);
    }
    default:
      return {};
  }
}

// ---- Products, groups and risk ----

const StockInfoRecord* FindFutOptOIInfoRow(const StockInfoArray* pTable, const std::string& code,
                                           std::size_t nMinColumns) {
  if (!pTable) return nullptr;
  // A row with the right code but too few columns is passed over and the search goes on, so a
  // longer row further down can still match. Callers rely on this to read columns up to
  // nMinColumns - 1 without a size check of their own.
  for (const StockInfoRecord& row : *pTable)
    if (row.size() >= nMinColumns && !row.empty() && row[0] == code) return &row;
  return nullptr;
}

// The fallback of 1 leaves a price unscaled. It covers a missing row only: a row whose text is not
// a number gives 0, because atof does.
double FutOptOIProductMultiplier(const StockInfoArray* pProducts, const std::string& code) {
  if (code.empty()) return 1;
  const StockInfoRecord* row = FindFutOptOIInfoRow(pProducts, code, 3);
  return row ? std::atof((*row)[2].c_str()) : 1;
}

int FuturesFactor(const StockInfoArray* pProducts, const std::string& code) {
  const StockInfoRecord* row = FindFutOptOIInfoRow(pProducts, code, 2);
  return row ? std::atoi((*row)[1].c_str()) : 0;
}

std::pair<std::string, std::string> ProductGroup(const StockInfoArray* pProducts,
                                                 const StockInfoArray* pGroups,
                                                 const std::string& code) {
  std::pair<std::string, std::string> group;
  if (const StockInfoRecord* row = FindFutOptOIInfoRow(pProducts, code, 5)) group.first = (*row)[4];
  // The group code from the first lookup is the key of this one, so the two cannot change places.
  if (const StockInfoRecord* row = FindFutOptOIInfoRow(pGroups, group.first, 2))
    group.second = (*row)[1];
  return group;
}

// Asks for just one column, so that a short row is found and counts, whereas a missing row does
// not. Only a type text of exactly one letter, 'S' or 's', shuts a product out; a longer text
// starting with 'S' does not.
bool IsRiskProduct(const StockInfoArray* pProducts, const std::string& code) {
  const StockInfoRecord* row = FindFutOptOIInfoRow(pProducts, code, 1);
  if (!row) return false;
  if (row->size() < 11) return true;
  const std::string& type = (*row)[10];
  return !(type.size() == 1 && (type[0] == 'S' || type[0] == 's'));
}

void AddFutOptOILegRisk(FutOptOISymbolRiskMap& symbols, const FutOptOISymbolRisk& leg,
                        int nQtyTimesSign) {
  // try_emplace copies the leg only when its symbol is new, and the copied nNetQty is then
  // overwritten, so the caller's value in that field has no effect. Later legs change the quantity
  // alone: +3 and then -5 leave -2.
  const auto [at, added] = symbols.try_emplace(leg.strSymbol, leg);
  if (added)
    at->second.nNetQty = nQtyTimesSign;
  else
    at->second.nNetQty += nQtyTimesSign;
}

FutOptOIGroupRiskMap BuildGroupRisk(const FutOptOISymbolRiskMap& symbols) {
  FutOptOIGroupRiskMap groups;
  for (const auto& [id, s] : symbols) {
    auto [at, added] = groups.try_emplace(s.strGroup);
    if (added) at->second.strName = s.strGroupName;
    // The net quantity is signed, so bought and sold symbols of a group offset each other: -2 lots
    // at a figure of 0.5 take 1 off the sum. A new group's sums start at 0 through its member
    // initialisers.
    for (int i = 0; i < 4; ++i) at->second.dValue[i] += s.nNetQty * s.dRisk[i];
  }
  return groups;
}

bool IsFutOptOIOptionKind(int nTradeType) { return IsOptionKind(nTradeType); }

// ---- Spreads ----

int FutOptOISpreadPrice(int32_t nLast1, int nDecimals1, int32_t nLast2, int nDecimals2,
                        bool bSameSides, double& dPrice) {
  // Set before the price test, so an early return does not leave an old value with the caller.
  dPrice = 0;
  constexpr int32_t kMissing = static_cast<int32_t>(0x80000000u);
  if (nLast1 < 1 || nLast2 < 1 || nLast1 == kMissing || nLast2 == kMissing) return 0;
  long long p1 = nLast1, p2 = nLast2;
  const int decimals = std::max(nDecimals1, nDecimals2);
  // Bringing both prices to the same decimals as integers keeps the sum or difference exact. 1005
  // with 1 decimal and 10125 with 2 become 10050 and 10125; for different sides that is 75, so
  // dPrice is 0.75 and the returned whole part is 0.
  for (int d = nDecimals1; d < decimals; ++d) p1 *= 10;
  for (int d = nDecimals2; d < decimals; ++d) p2 *= 10;
  const long long value = bSameSides ? p2 + p1 : p2 - p1;
  dPrice = static_cast<double>(value) / std::pow(10.0, decimals);
  return static_cast<int>(dPrice);
}

// Does not test the price, unlike FutOptOIPnl: a spread of 0 is valued as a real price, so the
// caller has to check the result of FutOptOISpreadPrice first.
double FutOptOISpreadPnl(const COrder& order, double dSpreadPrice, double dMultiplier) {
  return dMultiplier * (dSpreadPrice - order.m_dAvgPrice) * order.m_nVolume *
         FutOptOISideSign(order.m_nLeg2Side);
}

// ---- Checks and closing ----

int FutOptOIEffectiveSide(const COrder& order) {
  if (order.m_nOffset == 3) return order.m_nLeg1Side == 'B' ? 'O' : 'L';
  return order.m_nLeg1Side;
}

// Going by the effective side makes a position with offset code 3 fall to the default, so it has
// nothing to close. A buy of 5 lots with a[3] = 2 and a[1] = 3 leaves 4.
int FutOptOIClosableQty(const COrder& order) {
  const int* a = order.m_nAdjQty;
  switch (FutOptOIEffectiveSide(order)) {
    case 'B':
      return order.m_nVolume + a[3] - a[1];
    case 'S':
      return order.m_nVolume + a[2] - a[0];
    default:
      return 0;
  }
}

// The same test for either side: what the working sells leave of the lots.
bool IsFutOptOIClosable(const COrder& order) {
  return order.m_nAdjQty[3] + order.m_nVolume - order.m_nAdjQty[1] > 0;
}

int FutOptOICheckSide(const COrder& order) {
  return IsFutOptOITwoLeg(order) ? order.m_nLeg2Side : order.m_nLeg1Side;
}

COrder MakeFutOptOIClosingOrder(const COrder& source, double dPrice, bool bDayLots) {
  COrder close = source;
  // The copy would otherwise share the source's pointer to its row record.
  close.m_pRowRecord = nullptr;
  if (IsFutOptOITwoLeg(source)) {
    close.m_nLeg2Side = OppositeSide(source.m_nLeg1Side);
    close.m_nOrderLeg2Side = close.m_nLeg1Side = OppositeSide(source.m_nLeg2Side);
  } else {
    close.m_nLeg1Side = OppositeSide(source.m_nLeg1Side);
  }
  close.m_nSide = close.m_nLeg1Side;
  // The volume starts as the source's lots, through the copy. The adjustment uses the formulas of
  // FutOptOIClosableQty, but goes by the plain first-leg side, so offset code 3 does not prevent
  // it.
  if (bDayLots) {
    const int* a = source.m_nAdjQty;
    if (source.m_nLeg1Side == 'B') close.m_nVolume += a[3] - a[1];
    if (source.m_nLeg1Side == 'S') close.m_nVolume += a[2] - a[0];
  }
  close.m_dPrice = dPrice;
  close.m_nOffset = 1;
  return close;
}

// ---- Sorting ----

bool FutOptOISortKey::operator<(const FutOptOISortKey& o) const {
  // Comparing kinds first means a text is never measured against a number. Sides, integers and
  // reals share dValue, and two empty keys are equal because both hold 0.
  if (nKind != o.nKind) return nKind < o.nKind;
  if (nKind == kText) return strText < o.strText;
  return dValue < o.dValue;
}

bool IsFutOptOISortable(int nColumn) {
  switch (nColumn) {
    case 2: case 3: case 4: case 5: case 8: case 9: case 10:
      return true;
    default:
      return false;
  }
}

FutOptOISortKey FutOptOISortKeyOf(const FutOptOISortInput& in, int nColumn) {
  FutOptOISortKey key;
  if (!in.pOrder) return key;
  const COrder& o = *in.pOrder;
  const bool twoLeg = IsFutOptOITwoLeg(o);
  switch (nColumn) {
    case 2:
      key.nKind = FutOptOISortKey::kSide;
      // The letters compare by character code, so an increasing sort puts 'B' (66) first, then 'L'
      // (76), 'O' (79) and 'S' (83). A position has a single key, and with two legs it comes from
      // the second, for the symbol as well.
      key.dValue = twoLeg ? o.m_nLeg2Side : FutOptOIEffectiveSide(o);
      break;
    case 3:
      key.nKind = FutOptOISortKey::kText;
      key.strText = twoLeg ? o.m_strLeg2Symbol : o.m_strSymbol;
      break;
    case 4: {
      const int side = FutOptOIEffectiveSide(o);
      key.nKind = FutOptOISortKey::kInt;
      key.dValue = side == 'B' || side == 'S' ? FutOptOIClosableQty(o) : 0;
      break;
    }
    case 5:
      key.nKind = FutOptOISortKey::kReal;
      key.dValue = o.m_dAvgPrice;
      break;
    case 7:
      key.nKind = FutOptOISortKey::kInt;
      // An unvalued position gets the lowest 32-bit integer, so it sorts below other 32-bit
      // amounts, large losses included.
      key.dValue = in.bValued ? static_cast<double>(in.nPnl)
                              : static_cast<double>(static_cast<int32_t>(0x80000000u));
      break;
    case 8:
      key.nKind = FutOptOISortKey::kText;
      key.strText = !o.m_strCurrencyName.empty() ? o.m_strCurrencyName : o.m_strCurrency;
      break;
    case 9:
      key.nKind = FutOptOISortKey::kReal;
      key.dValue = IsOptionKind(o.m_nTradeType) ? in.dMultiplier * o.m_nVolume * o.m_dAvgPrice : 0;
      break;
    default:
      break;
  }
  return key;
}

std::vector<int> SortFutOptOIPositions(
    const std::vector<std::pair<FutOptOISortKey, FutOptOISortKey>>& keys, int nDirection) {
  std::vector<int> order;
  if (nDirection == 0) return order;
  for (int i = 0; i < static_cast<int>(keys.size()); ++i) order.push_back(i);
  // Pairs compare by the first key and use the second to break ties. Decreasing order swaps the
  // operands instead of reversing the result, which keeps full ties in their original order both
  // ways: first keys 5, 7, 5 with equal second keys give 0, 2, 1 for +1 and 1, 0, 2 for -1.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return nDirection > 0 ? keys[a] < keys[b] : keys[b] < keys[a];
  });
  return order;
}
