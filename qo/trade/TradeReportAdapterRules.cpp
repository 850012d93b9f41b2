// The grid adapters' rules over explicit inputs.

#include "qo/trade/TradeReportAdapterRules.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <span>

#include "qo/session/TradeHelpers.h"
#include "qoTrade/OrderUtil.h"

namespace {

// The parameter type widens an int field to int64_t, which settles the variant on its integer
// alternative.
TradeReportKey Int(int64_t v) { return v; }
TradeReportKey Real(double v) { return v; }
TradeReportKey KeyOf(const std::string& s) { return s; }
// Wrapped in its own type, so a time is a different kind of key from a plain integer even when the
// numbers are equal.
TradeReportKey Time(int64_t t) { return TradeReportTime{t}; }

std::string OrderNumber(const COrder& o) {
  return o.m_strOrderNo.empty() ? o.m_strOrderNoFallback : o.m_strOrderNo;
}

// The grids show the time the broker took the order (a match: its match time) as its report
// time and the order's last update as its order time; a column sorts by what it shows.
int64_t ReportTime(const COrder& o) { return o.m_nOrderTime; }
int64_t OrderTime(const COrder& o) { return o.m_nTime2; }

// The last change: the order time when set and not before the report time, else the report
// time; none without a report time.
int64_t LastChangeTime(const COrder& o) {
  // With report time 900, an order time of 905 gives 905, while 850 or 0 gives 900. With report
  // time 0 the result is 0 whatever the order time is.
  const int64_t report = ReportTime(o), order = OrderTime(o);
  if (report == 0) return 0;
  return order != 0 && order >= report ? order : report;
}

// The side of a futures row: a spread's is its second leg's.
int FutOptSide(const COrder& o) {
  return o.m_nDealType == DEAL_OPT_SPREAD || o.m_nDealType == DEAL_FUT_SPREAD ? o.m_nLeg2Side
                                                                              : o.m_nSide;
}

std::string PriceTypeAndSide(const COrder& o) {
  // Two ints of at most 11 characters, the underscore and the terminator need 24 bytes, so 32 hold
  // any pair. The result sorts as text: "10_1" comes before "2_1".
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d_%d", o.m_nPriceType, o.m_nSide);
  return buf;
}

// The values a column sorts by, each read once here and shared by the markets' tables.
TradeReportKey SideKey(const COrder& o) { return Int(o.m_nSide); }
TradeReportKey FutOptSideKey(const COrder& o) { return Int(FutOptSide(o)); }
TradeReportKey CondKey(const COrder& o) { return Int(o.m_nCond); }
TradeReportKey OrderNoKey(const COrder& o) { return KeyOf(OrderNumber(o)); }
TradeReportKey TradeTypeKey(const COrder& o) { return Int(o.m_nTradeType); }
TradeReportKey OrderTypeKey(const COrder& o) { return Int(o.m_nOrderType); }
TradeReportKey PriceTypeKey(const COrder& o) { return Int(o.m_nPriceType); }
TradeReportKey PriceTypeAndSideKey(const COrder& o) { return KeyOf(PriceTypeAndSide(o)); }
TradeReportKey OffsetKey(const COrder& o) { return Int(o.m_nOffset); }
TradeReportKey SymbolKey(const COrder& o) { return KeyOf(o.m_strSymbol); }
TradeReportKey FutOptSymbolKey(const COrder& o) { return KeyOf(o.FormatSymbolString(0)); }
TradeReportKey TitleKey(const COrder& o) { return KeyOf(BuildTradeTitle(&o, 7)); }
TradeReportKey ProdNameKey(const COrder& o) { return KeyOf(o.m_strProdName); }
TradeReportKey PriceKey(const COrder& o) { return Real(o.m_dPrice); }
TradeReportKey AvgPriceKey(const COrder& o) { return Real(o.m_dAvgPrice); }
TradeReportKey MatchValueKey(const COrder& o) { return Real(o.m_dMatchValues[0]); }
TradeReportKey MatchValue2Key(const COrder& o) { return Real(o.m_dMatchValues[1]); }
TradeReportKey VolumeKey(const COrder& o) { return Int(o.m_nVolume); }
TradeReportKey LeftVolumeKey(const COrder& o) {
  // The volume is widened before the subtraction, so the difference is taken in 64 bits. A volume
  // of 10 with 3 cancelled gives 7.
  return Int(static_cast<int64_t>(o.m_nVolume) - o.m_nCancelVol);
}
TradeReportKey MatchVolKey(const COrder& o) { return Int(o.m_nMatchVol); }
TradeReportKey CancelVolKey(const COrder& o) { return Int(o.m_nCancelVol); }
TradeReportKey RemainVolKey(const COrder& o) { return Int(o.m_nRemainVol); }
TradeReportKey ReportTimeKey(const COrder& o) { return Time(ReportTime(o)); }
TradeReportKey OrderTimeKey(const COrder& o) { return Time(OrderTime(o)); }
TradeReportKey LastChangeKey(const COrder& o) { return Time(LastChangeTime(o)); }
TradeReportKey TDateKey(const COrder& o) { return Int(o.m_nTDate); }
// The order date, then its session of the day (as the cell shows them).
TradeReportKey TDateAndSessionKey(const COrder& o) {
  // The factor 10 leaves one decimal digit for the session, so the date decides first: date value
  // 105 with session 2 gives 1052, below the 1060 of date value 106 with session 0. The order
  // holds for sessions 0 to 9.
  return Int(static_cast<int64_t>(o.m_nTDate) * 10 + o.m_nSession);
}
TradeReportKey StatusTextKey(const COrder& o) { return KeyOf(o.m_strStatusText); }
TradeReportKey StatusDetailKey(const COrder& o) { return KeyOf(o.m_strStatusDetail); }
TradeReportKey CodeKey(const COrder& o) { return KeyOf(o.m_strCode); }
TradeReportKey CodeTextKey(const COrder& o) { return KeyOf(o.m_strCodeText); }
TradeReportKey MatchIdKey(const COrder& o) { return KeyOf(o.m_strMatchID); }

// A grid column and what it sorts by; a column not in its grid's table has no key. -2 is the
// pseudo column of the pairs.
struct CColumnKey {
  int column;
  TradeReportKey (*key)(const COrder&);
};

// Columns 2 and 3 are left out on purpose of the lookup: they get an empty key. Column 3 is the
// one GetOrderActionColumn names for the row buttons, so the two must change together.
constexpr CColumnKey kStockOrderKeys[] = {
    {-2, SideKey},       {0, OrderNoKey},       {1, TradeTypeKey},  {4, SymbolKey},
    {5, TitleKey},       {6, CondKey},          {7, PriceKey},      {8, VolumeKey},
    {9, LeftVolumeKey},  {10, MatchVolKey},     {11, AvgPriceKey},  {12, StatusTextKey},
    {13, ReportTimeKey}, {14, CancelVolKey},    {15, OrderTimeKey}, {16, TDateKey},
    {17, CodeTextKey},   {18, StatusDetailKey},
};

// The pseudo column sorts by the condition here, not by the side as in the stock grids; the side
// has its own column 4, which takes a spread's second leg into account.
constexpr CColumnKey kFutOptOrderKeys[] = {
    {-2, CondKey},      {0, OrderNoKey},          {3, FutOptSymbolKey}, {4, FutOptSideKey},
    {5, PriceKey},      {6, VolumeKey},           {7, LeftVolumeKey},   {8, MatchVolKey},
    {9, AvgPriceKey},   {10, StatusTextKey},      {11, LastChangeKey},  {12, CancelVolKey},
    {13, OrderTimeKey}, {14, TDateAndSessionKey}, {15, TDateKey},       {16, CodeTextKey},
};

// Two cells may share a key: columns 2 and 3 both sort by the report time, 11 and 17 both by the
// price type. There is no -2 entry, so a pair's second key is empty in this market.
constexpr CColumnKey kHKOrderKeys[] = {
    {2, ReportTimeKey}, {3, ReportTimeKey}, {4, OrderNoKey},     {5, PriceTypeAndSideKey},
    {6, ProdNameKey},   {7, SymbolKey},     {8, RemainVolKey},   {9, PriceKey},
    {10, CodeKey},      {11, PriceTypeKey}, {12, MatchVolKey},   {13, CancelVolKey},
    {14, AvgPriceKey},  {15, CodeTextKey},  {16, StatusTextKey}, {17, PriceTypeKey},
};

constexpr CColumnKey kStockMatchKeys[] = {
    {-2, SideKey}, {0, OrderNoKey}, {1, TradeTypeKey}, {2, SymbolKey},     {3, OrderTypeKey},
    {4, CondKey},  {5, PriceKey},   {6, VolumeKey},    {7, ReportTimeKey}, {8, MatchValueKey},
};

constexpr CColumnKey kFutOptMatchKeys[] = {
    {-2, CondKey}, {0, OrderNoKey},  {1, FutOptSymbolKey}, {2, OffsetKey},  {3, FutOptSideKey},
    {4, PriceKey}, {5, MatchVolKey}, {6, ReportTimeKey},   {7, MatchIdKey},
};

constexpr CColumnKey kHKMatchKeys[] = {
    {0, OrderNoKey},     {1, MatchValueKey}, {2, SymbolKey},     {3, PriceTypeAndSideKey},
    {4, PriceKey},       {5, VolumeKey},     {6, ReportTimeKey}, {7, TDateKey},
    {8, MatchValue2Key}, {9, MatchVolKey},   {10, ProdNameKey},  {11, CodeKey},
    {12, CodeTextKey},
};

// Each market's two grids, in the order of the adapters' market numbers.
struct CMarketKeys {
  std::span<const CColumnKey> orders, matches;
};
// Indexed directly by the market number, so the rows must stay in the order of the enum values 0,
// 1 and 2.
constexpr CMarketKeys kMarketKeys[] = {
    {kStockOrderKeys, kStockMatchKeys},    // kAdapterStock
    {kFutOptOrderKeys, kFutOptMatchKeys},  // kAdapterFutOpt
    {kHKOrderKeys, kHKMatchKeys},          // kAdapterHK
};

// A market outside the table or a column without an entry yields the empty key. All rows then
// compare equal on that column, and the stable sort leaves them in list order.
TradeReportKey KeyOf(int nMarket, bool match, int nColumn, const COrder& order) {
  if (nMarket < 0 || nMarket >= static_cast<int>(std::size(kMarketKeys))) return {};
  const CMarketKeys& market = kMarketKeys[nMarket];
  const std::span<const CColumnKey> table = match ? market.matches : market.orders;
  const auto it = std::find_if(table.begin(), table.end(),
                               [nColumn](const CColumnKey& c) { return c.column == nColumn; });
  return it == table.end() ? TradeReportKey{} : it->key(order);
}

}  // namespace

// The kind decides before the value, and the empty kind has index 0, so empty keys come first in
// ascending order and last in descending order.
bool TradeReportKeyLess(const TradeReportKey& a, const TradeReportKey& b) {
  // Keys of one column share a kind; an empty key sorts with every other empty one.
  if (a.index() != b.index()) return a.index() < b.index();
  return a < b;
}

// Two keys are equal when neither is less than the other, and only then does the second key count.
// For example (5, 2) sorts before (5, 3), but (4, 9) sorts before both.
bool TradeReportSortKeyLess(const TradeReportSortKey& a, const TradeReportSortKey& b) {
  if (TradeReportKeyLess(a.first, b.first)) return true;
  if (TradeReportKeyLess(b.first, a.first)) return false;
  return TradeReportKeyLess(a.second, b.second);
}

TradeReportKey GetOrderSortKey(int nMarket, int nColumn, const COrder& order) {
  return KeyOf(nMarket, false, nColumn, order);
}

TradeReportKey GetMatchSortKey(int nMarket, int nColumn, const COrder& order) {
  return KeyOf(nMarket, true, nColumn, order);
}

// With last primary 16 and side column 4, a click on column 4 gives {4, -2}, on column 5 {5, -1}
// and on column 17 {-1, -1}. The -2 is the pseudo column that GetOrderSortKey and GetMatchSortKey
// resolve to the condition for this market.
std::pair<int, int> GetFutOptSortColumns(int nColumn, int nLastPrimary, int nSideColumn) {
  const int primary = nColumn >= 0 && nColumn <= nLastPrimary ? nColumn : -1;
  return {primary, primary == nSideColumn ? -2 : -1};
}

void OrderSortEntries(std::vector<std::pair<TradeReportSortKey, int>>& entries, int nDirection) {
  if (nDirection == 0) {
    entries.clear();
    return;
  }
  // Stable, so equal keys keep the list order.
  std::stable_sort(entries.begin(), entries.end(), [nDirection](const auto& a, const auto& b) {
    // Descending order swaps the arguments instead of reversing the sorted list, so equal keys
    // keep their list order in both directions.
    return nDirection > 0 ? TradeReportSortKeyLess(a.first, b.first)
                          : TradeReportSortKeyLess(b.first, a.first);
  });
}

int GetOrderActionColumn(int nMarket) {
  return nMarket == kAdapterStock    ? 3
         : nMarket == kAdapterFutOpt ? 2
         : nMarket == kAdapterHK     ? 1
                                     : -1;
}

int GetOrderDetailColumn(int nMarket) {
  return nMarket == kAdapterStock ? 19 : nMarket == kAdapterFutOpt ? 17 : -1;
}

int GetOrderLinkColumn(int nMarket) {
  return nMarket == kAdapterStock ? 12 : nMarket == kAdapterHK ? 16 : -1;
}

// Finds the command by column, market and button position, then checks the order's action bits.
// The outputs are written only when a command was found, so on a return of 0 the caller's values
// stay as they were; either pointer may be null.
int GetOrderButtonCommand(int nMarket, int nColumn, int nButton, const COrder& o, int* pCommand,
                          int* pImage) {
  int command = 0, image = 0;
  const int mask = o.m_nActions;
  if (nColumn == GetOrderActionColumn(nMarket)) {
    switch (nMarket) {
      case kAdapterStock:
        if (nButton == 0 && (mask & 1)) command = 6901, image = 4;
        if (nButton == 1 && (mask & 2)) command = 6902, image = 9;
        if (nButton == 2 && (mask & 4)) command = 6903, image = 10;
        break;
      case kAdapterFutOpt:
        if (nButton == 0 && (mask & 1)) command = 6901, image = 4;
        if (nButton == 1 && (mask & 2)) command = 6902, image = 5;
        // A re-order of a reported order keeps only time in force R.
        if (nButton == 2 && (mask & 2) && !(o.m_nReportFlags == 2 && o.m_nCond != 'R'))
          command = 6903, image = 10;
        break;
      case kAdapterHK:
        // One position serves two commands, and bit 1 wins: a mask of 9 gives 6901, a mask of 8
        // gives 6918.
        if (nButton == 0 && (mask & 1))
          command = 6901, image = 1;
        else if (nButton == 0 && (mask & 8))
          command = 6918, image = 6;
        break;
      default:
        break;
    }
  } else if (nColumn == GetOrderDetailColumn(nMarket) && nButton == 0 && o.m_nStatusKind == 1) {
    command = 6914, image = 12;
  }
  if (!command) return 0;
  if (pCommand) *pCommand = command;
  if (pImage) *pImage = image;
  return 1;
}

BOOL IsOrderItemLinked(int nMarket, int nColumn, const COrder& order) {
  const int link = GetOrderLinkColumn(nMarket);
  // The test for link >= 0 keeps a column number of -1 from matching a market that has no link
  // column.
  return link >= 0 && nColumn == link && order.m_nStatusKind != 1;
}

std::size_t FindHKInsertPlace(const std::vector<std::pair<bool, int64_t>>& list, bool bFirst,
                              int64_t nTime) {
  // Take the list (true, 900), (true, 850), (false, 870). A first-group order of 880 goes to index
  // 1, and one of 800 to index 2, ahead of the other group. An order of the second group with time
  // 880 passes both flagged entries and also goes to index 2. The strict comparison puts an equal
  // time behind those already there.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const bool first = list[i].first;
    const bool earlier = list[i].second < nTime;
    if (bFirst ? (!first || earlier) : (!first && earlier)) return i;
  }
  return list.size();
}

// With display rows whose second values are 0, 0, 1 and the sort order {1, 2, 0}, grid row 2
// becomes entry 1 and then list index 2, which is returned when the list has at least 3 entries.
// Both display rows of a two-leg entry thus lead to the same list index.
int MapAdapterRowIndex(int nRow, const std::vector<std::pair<int, int>>* pDisplay,
                       const std::vector<int>& sortOrder, int nListSize) {
  if (nRow < 0) return -1;
  int index = nRow;
  if (pDisplay) {
    if (index >= static_cast<int>(pDisplay->size())) return -1;
    index = (*pDisplay)[static_cast<std::size_t>(index)].second;
  }
  // An index at or past the end of the sort order is kept as it is, so a list longer than its sort
  // order still maps its last rows.
  if (!sortOrder.empty() && index < static_cast<int>(sortOrder.size()))
    index = sortOrder[static_cast<std::size_t>(index)];
  return index >= 0 && index < nListSize ? index : -1;
}
