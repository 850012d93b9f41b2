/*
 * Turns a holding's quantity words (m_nHolding) into what the holding pages show and into
 * prefilled orders. RuvoHoldingCell reads a column through a rule table and marks it as a link,
 * and RuvoHoldingClickOrder turns a click on such a column into order fields. RuvoSellRows,
 * RuvoBuyRows and RuvoEqualRows instead build lists of new orders copied from the holding, which
 * RuvoPlaceRows merges into an existing list and RuvoFlipEqualOrder turns into their opposite. The
 * link conditions, click quantities and row quantities read the same words, so a change to one
 * usually concerns the others. Currency totals and the amount texts parsed from XML stand apart
 * from the orders.
 */
#include "qo/report/RuvoStockHoldingRules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "qo/report/StockHoldingRules.h"
#include "qo/report/StockQueryRules.h"
#include "qo/session/TradeHelpers.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeViewParser.h"

namespace {

// Market kinds with rules of their own.
constexpr int kRuvoMarketStock = 0;
constexpr int kRuvoMarketFive = 5;
// Trade type of the odd-share sell of column 9.
constexpr int kRuvoOddTradeType = 11;
// Order kinds the clicks set.
constexpr int kRuvoKindCash = 0;
constexpr int kRuvoKindMargin = 5;
constexpr int kRuvoKindShort = 6;

// The index is not checked; the callers here use words 0 to 23.
int RuvoHQ(const COrder& order, int n) { return order.m_nHolding[n]; }
int RuvoUnits(const COrder& order, int q) { return CalcHoldingLots(order, q); }
int RuvoOdd(const COrder& order, int q) { return GetOddQuantity(&order, q); }

// How a column's cell is read: whole units of a word, shares of a word, odd shares of a word.
enum RuvoCellKind { kRuvoUnits, kRuvoShares, kRuvoOdd, kRuvoCashValue, kRuvoMarginValue, kRuvoShortValue };
// The word is an index into m_nHolding; the three value kinds ignore it and carry 0.
struct RuvoCellRule {
  RuvoCellKind kind;
  int word;
};
// Columns 3 to 29.
const RuvoCellRule kRuvoCellRules[] = {
    {kRuvoUnits, 0},       {kRuvoUnits, 2},  {kRuvoUnits, 3},  {kRuvoUnits, 4},  {kRuvoUnits, 5},
    {kRuvoUnits, 1},       {kRuvoShares, 18}, {kRuvoOdd, 20},  {kRuvoOdd, 21},   {kRuvoOdd, 22},
    {kRuvoOdd, 23},        {kRuvoShares, 19}, {kRuvoCashValue, 0}, {kRuvoUnits, 6}, {kRuvoUnits, 8},
    {kRuvoUnits, 9},       {kRuvoUnits, 10}, {kRuvoUnits, 11}, {kRuvoUnits, 7},  {kRuvoMarginValue, 0},
    {kRuvoUnits, 12},      {kRuvoUnits, 14}, {kRuvoUnits, 15}, {kRuvoUnits, 16}, {kRuvoUnits, 17},
    {kRuvoUnits, 13},      {kRuvoShortValue, 0},
};
// The table is indexed by column minus 3, so adding a column without a rule stops the build here
// instead of reading past the end.
static_assert(sizeof kRuvoCellRules / sizeof kRuvoCellRules[0] == kRuvoHoldingColumns - 3);

// Whether a click on the cell has a meaning. Columns 18 and 27 exclude each other: the larger of
// words 9 and 17 gets the link, and equal words give none.
bool RuvoLinked(const COrder& order, int column, int permission) {
  const bool valid = order.IsValidSymbol() != 0;
  switch (column) {
    case 0: case 2: case 3: case 9: case 16: case 23:
      return valid;
    case 5:
      return permission != kRuvoDayTradeNone && valid;
    case 7:
      // Compared in units, like the quantity of a click on column 7, so a linked cell gives at
      // least one unit.
      return permission == kRuvoDayTradeBuyBack && valid && order.m_nDealType == kRuvoMarketStock &&
             RuvoUnits(order, RuvoHQ(order, 2)) < RuvoUnits(order, RuvoHQ(order, 5));
    case 18:
      return RuvoHQ(order, 9) > RuvoHQ(order, 17);
    case 27:
      return RuvoHQ(order, 9) < RuvoHQ(order, 17);
    default:
      return false;
  }
}

// The maintenance rate's place among the amount texts.
constexpr int kRuvoMainRateIndex = 10;

int RuvoNonNegative(int n) { return n < 0 ? 0 : n; }

}  // namespace

const char* const kRuvoAmountFields[11] = {
    "OriginalMarginAmt", "MarginAmt",         "OriginalShortAmt", "ShortAmt",
    "OriginalTradeAmt",  "TradeAmt",          "OriginalETradeAmt", "ETradeAmt",
    "OriginalVTradeAmt", "VTradeAmt",         "Mainrate",
};

// Cash counts every share of words 19 and 1, while margin and short count whole units only, so
// their odd shares add nothing to the value.
RUVO_MARKET_VALUES RuvoHoldingMarketValues(const COrder& order) {
  RUVO_MARKET_VALUES v;
  const double price = order.m_dCurPrice;
  v.dCash = static_cast<double>(RuvoHQ(order, 19) + RuvoHQ(order, 1)) * price;
  if (price != 0) {
    // Held as a double so that the products below are computed in floating point and cannot
    // overflow an int.
    const double unit = order.GetVolUnit();
    // The broker's holdings carry no loan amount of their own here.
    v.dMargin = RuvoUnits(order, RuvoHQ(order, 7)) * unit * price;
    v.dShort = RuvoUnits(order, RuvoHQ(order, 13)) * unit * price;
  }
  return v;
}

RUVO_HOLDING_CELL RuvoHoldingCell(const COrder& order, int nColumn, int nPermission) {
  RUVO_HOLDING_CELL cell;
  // An out-of-range column gets a default cell. Columns 0 to 2 get their link flag but no number,
  // as they have no entry in the rule table.
  if (nColumn < 0 || nColumn >= kRuvoHoldingColumns) return cell;
  cell.bLink = RuvoLinked(order, nColumn, nPermission);
  if (nColumn < 3) return cell;
  const RuvoCellRule& rule = kRuvoCellRules[nColumn - 3];
  const RUVO_MARKET_VALUES values = RuvoHoldingMarketValues(order);
  switch (rule.kind) {
    case kRuvoUnits: cell.dValue = RuvoUnits(order, RuvoHQ(order, rule.word)); break;
    case kRuvoShares: cell.dValue = RuvoHQ(order, rule.word); break;
    case kRuvoOdd: cell.dValue = RuvoOdd(order, RuvoHQ(order, rule.word)); break;
    case kRuvoCashValue: cell.dValue = values.dCash; break;
    case kRuvoMarginValue: cell.dValue = values.dMargin; break;
    case kRuvoShortValue: cell.dValue = values.dShort; break;
  }
  return cell;
}

// Any nonzero word counts, a negative one too.
bool RuvoHoldingHasAction(const COrder& order) {
  for (int n : {0, 6, 12, 9, 17})
    if (RuvoHQ(order, n) != 0) return true;
  return false;
}

// Fills an order from a click on a holding column. Most columns compute their own quantity; the
// cell's value remains only for columns 18 and 27 outside market kind 0. A column without a case
// gives a sell order of quantity 0.
void RuvoHoldingClickOrder(COrder& order, int nColumn, int nPermission, int nCellValue,
                           int nSymbolUnit) {
  const int market = order.m_nDealType;
  const int unit = order.GetVolUnit();
  const int symbolUnit = nSymbolUnit > 0 ? nSymbolUnit : 1;
  int quantity = nCellValue > 0 ? nCellValue : 0;
  // kind: the order kind at market kind 0 (-1 keeps the row's); the unit multipliers by market.
  auto set = [&](int computed, int kind, int side, bool timesUnit, bool fiveTimesBoth) {
    // With 3 units computed and a unit of 1000, market kind 0 gets 3000 shares. Market kind 5
    // multiplies by the symbol's unit as well, but only for the columns that ask for it. In the
    // remaining cases the bare count is stored and the order's kind and side stay as they were.
    if (market == kRuvoMarketStock) {
      if (kind >= 0) order.m_nOrderType = kind;
      order.m_nSide = side;
      quantity = timesUnit ? computed * unit : computed;
    } else if (market == kRuvoMarketFive && fiveTimesBoth) {
      order.m_nSide = side;
      quantity = computed * unit * symbolUnit;
    } else {
      quantity = computed;
    }
  };
  switch (nColumn) {
    case 3: {
      // With a day trade permission the sellable quantity comes from the shared calculation;
      // without one it is word 0 less word 4.
      const int shares = nPermission != kRuvoDayTradeNone ? CalcHoldingSellQty(order)
                                                          : RuvoHQ(order, 0) - RuvoHQ(order, 4);
      set(RuvoNonNegative(RuvoUnits(order, shares)), kRuvoKindCash, NX_SIDE_SELL, true, true);
      break;
    }
    case 5:
      set(RuvoNonNegative(RuvoUnits(order, CalcHoldingSellQty2(order))), kRuvoKindCash, NX_SIDE_SELL, true,
          true);
      break;
    case 7:
      set(RuvoNonNegative(RuvoUnits(order, RuvoHQ(order, 5)) - RuvoUnits(order, RuvoHQ(order, 2))), kRuvoKindCash,
          NX_SIDE_BUY, true, false);
      break;
    case 9: {
      // Already in shares, so no unit multiplier is applied.
      const int shares = RuvoHQ(order, 18) - RuvoHQ(order, 23);
      if (market == kRuvoMarketStock) {
        order.m_nOrderType = kRuvoKindCash;
        order.m_nTradeType = kRuvoOddTradeType;
        order.m_nSide = NX_SIDE_SELL;
      } else if (market == kRuvoMarketFive) {
        order.m_nSide = NX_SIDE_SELL;
      }
      quantity = shares;
      break;
    }
    case 16:
      set(RuvoNonNegative(RuvoUnits(order, RuvoHQ(order, 6) - RuvoHQ(order, 10))), kRuvoKindMargin, NX_SIDE_SELL,
          true, false);
      break;
    case 18:
      if (market == kRuvoMarketStock) {
        order.m_nOrderType = kRuvoKindShort;
        order.m_nSide = NX_SIDE_SELL;
        // A plain difference of words, neither converted to units nor multiplied by the unit.
        quantity = std::abs(RuvoHQ(order, 9) - RuvoHQ(order, 16));
      }
      break;
    case 23:
      set(RuvoNonNegative(RuvoUnits(order, RuvoHQ(order, 12) - RuvoHQ(order, 14))), kRuvoKindShort, NX_SIDE_BUY,
          true, false);
      break;
    case 27:
      if (market == kRuvoMarketStock) {
        order.m_nOrderType = kRuvoKindMargin;
        order.m_nSide = NX_SIDE_BUY;
        quantity = std::abs(RuvoHQ(order, 8) - RuvoHQ(order, 17));
      }
      break;
    default:
      order.m_nSide = NX_SIDE_SELL;
      quantity = 0;
      break;
  }
  // Set for every column, so whatever volume, price and tag the order had before the click are
  // replaced.
  order.m_nVolume = quantity;
  order.m_dPrice = order.m_dCurPrice;
  order.m_nExtra = kRuvoPrefilledTag;
}

// A row without a currency code still marks that rows exist but adds to no total. An empty name
// does not overwrite one learned from an earlier row.
void CRuvoCurrencyTotals::Add(const COrder& order) {
  m_bRows = true;
  if (order.m_strCurrency.empty()) return;
  if (!order.m_strCurrencyName.empty()) m_names[order.m_strCurrency] = order.m_strCurrencyName;
  m_totals[order.m_strCurrency] += RuvoHoldingMarketValues(order).Sum();
}

void CRuvoCurrencyTotals::Clear() {
  m_bRows = false;
  m_totals.clear();
  m_names.clear();
}

// Keeps the currency codes with a sum of 0, so the same currencies can be added up again; Clear
// forgets them and their names.
void CRuvoCurrencyTotals::ResetTotals() {
  for (auto& total : m_totals) total.second = 0;
}

void CRuvoCurrencyTotals::SetName(const std::string& strCode, const std::string& strName) {
  if (!strName.empty()) m_names[strCode] = strName;
}

double CRuvoCurrencyTotals::Total(const std::string& strCode) const {
  auto it = m_totals.find(strCode);
  return it == m_totals.end() ? 0.0 : it->second;
}

// The currency code stands in for a missing name, and a currency without a total reads as 0.
std::string CRuvoCurrencyTotals::Text(const std::string& strCode) const {
  auto it = m_names.find(strCode);
  const std::string name = it == m_names.end() || it->second.empty() ? strCode : it->second;
  return name + " " + FormatSeparatedNumber(Total(strCode), 2);
}

// Reads the eleven amounts of the first row into out, in the order of kRuvoAmountFields. On empty
// text, a parse failure or no rows it returns false and leaves out untouched.
bool ParseRuvoHoldingAmounts(const std::string& strText, std::vector<std::string>& out) {
  if (strText.empty()) return false;
  std::vector<ViewFieldDef> fields(12);
  for (int i = 0; i < 11; ++i) {
    fields[i] = ViewFieldDef{};
    fields[i].nIndex = i;
    std::snprintf(fields[i].szName, sizeof fields[i].szName, "%s", kRuvoAmountFields[i]);
    fields[i].nColumn = 1;
  }
  // The parser gets the array without a count, so this blank twelfth entry closes it.
  fields[11] = ViewFieldDef{};
  std::vector<std::unique_ptr<CTradeViewRow>> rows;
  if (!CTradeViewParser::ParseXml(strText, fields.data(), rows, nullptr) || rows.empty())
    return false;
  std::vector<std::string> texts;
  for (int i = 0; i < 11; ++i) texts.push_back(rows[0]->GetValue(i));
  if (texts.size() != 11) return false;
  out = std::move(texts);
  return true;
}

// One map for the whole process, created on the first call and handed out by reference, so a
// change by one caller is seen by the others.
std::map<std::string, std::vector<std::string>>& RuvoHoldingAmountCache() {
  static std::map<std::string, std::vector<std::string>> cache;
  return cache;
}

std::string RuvoAmountCellText(const std::vector<std::string>& amounts, int nRow, int nColumn) {
  // Field of column 1 to 6, current (row 0) then original (row 1).
  static const int kCurrent[6] = {5, 7, 9, 1, 3, kRuvoMainRateIndex};
  // Each index is the "Original" partner of the current one above: column 1 reads field 5 in row 0
  // and field 4 in row 1. The rate in column 6 has no partner, hence -1 and a blank cell.
  static const int kOriginal[6] = {4, 6, 8, 0, 2, -1};
  if (nColumn < 1 || nColumn > 6) return std::string();
  const int index = (nRow == 0 ? kCurrent : kOriginal)[nColumn - 1];
  if (index < 0) return " ";
  const bool rate = index == kRuvoMainRateIndex;
  const std::string text =
      index < static_cast<int>(amounts.size()) ? amounts[static_cast<std::size_t>(index)] : "";
  // A missing amount shows as "--", which keeps it apart from a real 0.
  if (text.empty()) return "--";
  char number[64];
  if (rate)
    std::snprintf(number, sizeof number, "%.2f", std::strtod(text.c_str(), nullptr));
  else
    std::snprintf(number, sizeof number, "%lld", std::strtoll(text.c_str(), nullptr, 10));
  return COrderUtil::ConvertNumber(std::string(number), rate ? 2 : 0);
}

// ---- The sell page's rows ----

namespace {

constexpr int kRuvoSellGlyph = 11;
constexpr int kRuvoSellMarginGlyph = 17;
constexpr int kRuvoFiveTradeType = 9;

// Cuts a share count down to full units: 2500 with a unit of 1000 gives 2000. A unit of 0 or less
// is taken as 1, which avoids a division by zero.
int RuvoWholeUnits(const COrder& order, int q) {
  const int unit = order.GetVolUnit() > 0 ? order.GetVolUnit() : 1;
  return q / unit * unit;
}

}  // namespace

// The shares to hold back from the cash row when more odd shares are used than held, rounded up to
// full symbol units. With a unit of 1000, a lack of 30 gives 1000 and a lack of 1001 gives 2000.
int RuvoOddShortfall(const COrder& holding, const RUVO_SELL_CONTEXT& context) {
  const int s = RuvoHQ(holding, 18) - RuvoHQ(holding, 22);
  if (s >= 0 || context.nOddWaived || context.nSymbolUnit <= 0) return 0;
  const int unit = context.nSymbolUnit;
  return (-s + unit - 1) / unit * unit;
}

// One sell order for each part of the holding that has something left to sell. The orders are
// allocated here and not freed, so whoever takes the list owns them. Market kinds other than 0 and
// 5 give an empty list.
std::vector<RUVO_SELL_ROW> RuvoSellRows(const COrder& holding, const RUVO_SELL_CONTEXT& context) {
  std::vector<RUVO_SELL_ROW> rows;
  auto add = [&](int quantity, int tradeType, int kind, int image, bool priceTypeLimit) {
    if (quantity <= 0) return;
    auto* order = new COrder(holding);
    order->m_nSide = NX_SIDE_SELL;
    order->m_nTradeType = tradeType;
    order->m_nOrderType = kind;
    order->m_nVolume = quantity;
    if (priceTypeLimit) order->m_nPriceType = 0;
    // The copy must not keep pointing at the row record of the holding it came from.
    order->m_pRowRecord = nullptr;
    rows.push_back({order, image});
  };
  const int odd = RuvoHQ(holding, 18) - RuvoHQ(holding, 22);
  if (holding.m_nDealType == kRuvoMarketStock) {
    int cash = RuvoHQ(holding, 0) - RuvoHQ(holding, 4);
    if (context.nHedge) cash = RuvoWholeUnits(holding, CalcHoldingSellQty(holding));
    // With 3000 shares sellable, 30 odd shares lacking and a unit of 1000, the cash row offers
    // 2000. The odd quantity is then negative, so add drops its row.
    cash -= RuvoOddShortfall(holding, context);
    add(cash, 0, kRuvoKindCash, kRuvoSellGlyph, false);
    add(odd, kRuvoOddTradeType, kRuvoKindCash, kRuvoSellGlyph, false);
    add(RuvoWholeUnits(holding, RuvoHQ(holding, 6) - RuvoHQ(holding, 10)), 0, kRuvoKindMargin,
        kRuvoSellMarginGlyph, true);
  } else if (holding.m_nDealType == kRuvoMarketFive) {
    // This market sells by the share: nothing is cut to units and no shortfall is taken off.
    add(RuvoHQ(holding, 0) - RuvoHQ(holding, 4), kRuvoFiveTradeType, kRuvoKindCash,
        kRuvoSellGlyph, false);
    add(odd, kRuvoFiveTradeType, kRuvoKindCash, kRuvoSellGlyph, false);
    add(RuvoHQ(holding, 6) - RuvoHQ(holding, 10), kRuvoFiveTradeType, kRuvoKindMargin,
        kRuvoSellMarginGlyph, true);
  }
  return rows;
}

// ---- The buy-back and offsetting pages' rows ----

namespace {

constexpr int kRuvoDayTradeKind = 16;
constexpr int kRuvoBuyGlyph = 18;
constexpr int kRuvoEqualBuyGlyph = 28;
constexpr int kRuvoEqualDayGlyph = 27;
constexpr int kRuvoEqualMarginGlyph = 19;
constexpr int kRuvoEqualShortGlyph = 16;

// Copies the holding into a new order that the receiver of the row must free. The beforeKind6 flag
// is not part of the order; it tells RuvoPlaceRows where to insert the row.
RUVO_SELL_ROW RuvoPrefilled(const COrder& holding, int tradeType, int quantity, int kind,
                            int side, int image, bool limitPrice, bool beforeKind6) {
  auto* order = new COrder(holding);
  order->m_nTradeType = tradeType;
  order->m_nVolume = quantity;
  order->m_nOrderType = kind;
  order->m_nSide = side;
  if (limitPrice) order->m_nPriceType = 0;
  order->m_pRowRecord = nullptr;
  return {order, image, beforeKind6};
}

}  // namespace

std::vector<RUVO_SELL_ROW> RuvoBuyRows(const COrder& holding, int nViewType) {
  std::vector<RUVO_SELL_ROW> rows;
  const int q = RuvoWholeUnits(holding, RuvoHQ(holding, 12) - RuvoHQ(holding, 14));
  if (q > 0)
    rows.push_back(RuvoPrefilled(holding, nViewType, q, kRuvoKindShort, NX_SIDE_SELL,
                                 kRuvoBuyGlyph, true, false));
  return rows;
}

// Rows for offsetting open positions. The first two need a day trade permission and market kind 0;
// the margin and short rows depend on neither. RuvoFlipEqualOrder turns each row into its
// counterpart: a margin buy becomes a short sell, the kind and side that a click on column 18
// sets.
std::vector<RUVO_SELL_ROW> RuvoEqualRows(const COrder& holding, int nPermission, int nViewType) {
  std::vector<RUVO_SELL_ROW> rows;
  const bool stock = holding.m_nDealType == kRuvoMarketStock;
  if (nPermission != kRuvoDayTradeNone && stock) {
    const int q = RuvoWholeUnits(holding, CalcHoldingSellQty2(holding));
    if (q >= 1)
      rows.push_back(RuvoPrefilled(holding, 0, q, kRuvoKindCash, NX_SIDE_BUY, kRuvoEqualBuyGlyph,
                                   false, false));
  }
  if (nPermission == kRuvoDayTradeBuyBack && stock) {
    const int unit = holding.GetVolUnit() > 0 ? holding.GetVolUnit() : 1;
    // Each word is converted to units before the sum, so odd shares of separate words do not
    // combine into an extra unit.
    const int q = unit * (RuvoUnits(holding, holding.m_nHoldingE) + RuvoUnits(holding, RuvoHQ(holding, 3)) -
                          RuvoUnits(holding, RuvoHQ(holding, 2)));
    if (q > 0)
      rows.push_back(RuvoPrefilled(holding, nViewType, q, kRuvoDayTradeKind, NX_SIDE_SELL,
                                   kRuvoEqualDayGlyph, true, true));
  }
  const int margin = RuvoWholeUnits(holding, RuvoHQ(holding, 9) - RuvoHQ(holding, 16));
  if (margin > 0)
    rows.push_back(RuvoPrefilled(holding, nViewType, margin, kRuvoKindMargin, NX_SIDE_BUY,
                                 kRuvoEqualMarginGlyph, true, true));
  const int shorts = RuvoWholeUnits(holding, RuvoHQ(holding, 17) - RuvoHQ(holding, 8));
  if (shorts > 0)
    rows.push_back(RuvoPrefilled(holding, nViewType, shorts, kRuvoKindShort, NX_SIDE_SELL,
                                 kRuvoEqualShortGlyph, true, false));
  return rows;
}

// The else chain matters: with separate tests a margin order would become short and then margin
// again. The day trade kind turns into cash but cash does not turn back, so a second call does not
// restore such an order.
void RuvoFlipEqualOrder(COrder& order) {
  if (order.m_nOrderType == kRuvoKindMargin)
    order.m_nOrderType = kRuvoKindShort;
  else if (order.m_nOrderType == kRuvoKindShort)
    order.m_nOrderType = kRuvoKindMargin;
  else if (order.m_nOrderType == kRuvoDayTradeKind)
    order.m_nOrderType = kRuvoKindCash;
  if (order.m_nSide == NX_SIDE_BUY)
    order.m_nSide = NX_SIDE_SELL;
  else if (order.m_nSide == NX_SIDE_SELL)
    order.m_nSide = NX_SIDE_BUY;
}

// Flagged rows go before the first short order in the list, or to the end when there is none; the
// others are appended. The order pointers are copied, so afterwards the list holds the orders and
// rows must not free them.
void RuvoPlaceRows(std::vector<RUVO_SELL_ROW>& list, std::vector<RUVO_SELL_ROW>&& rows) {
  for (RUVO_SELL_ROW& row : rows) {
    // Searched anew for each row because an insertion can invalidate iterators. Flagged rows keep
    // their sequence, as each lands directly before the same short order.
    auto at = list.end();
    if (row.bBeforeKind6)
      at = std::find_if(list.begin(), list.end(), [](const RUVO_SELL_ROW& r) {
        return r.pOrder && r.pOrder->m_nOrderType == kRuvoKindShort;
      });
    list.insert(at, row);
  }
}
