#pragma once
// The rules of the edition's stock holdings page over an order's holding block (HQ0 to HQ23,
// m_nHolding in storage order): what each of the 30 holdings cells shows and whether it is a
// link, the three market values, the order a click on a link prepares, the summed market value
// per currency and the account amounts that ride along with the holdings answer. Pure functions
// over explicit inputs; CViewRuvoStockHolding applies them.

#include <map>
#include <string>
#include <vector>

class COrder;

// The holdings grid's columns.
constexpr int kRuvoHoldingColumns = 30;
constexpr int kRuvoHoldingSymbolColumn = 0;
constexpr int kRuvoHoldingButtonColumn = 1;
constexpr int kRuvoHoldingPriceColumn = 2;
constexpr int kRuvoHoldingCashValueColumn = 15;
constexpr int kRuvoHoldingMarginValueColumn = 22;
constexpr int kRuvoHoldingShortValueColumn = 29;

// The day-trade permission of a holding: none, sell what is held, also buy back beyond it.
constexpr int kRuvoDayTradeNone = 0;
constexpr int kRuvoDayTradeBuyBack = 2;

// One quantity cell: its number (shares or whole units) and whether it is a link.
struct RUVO_HOLDING_CELL {
  double dValue = 0;
  bool bLink = false;
};
// The cell of a quantity or value column (3 to 29) of a holding; the value columns take the
// market values of the order's market price. Columns 0 to 2 give their link only.
RUVO_HOLDING_CELL RuvoHoldingCell(const COrder& order, int nColumn, int nPermission);

// Whether the row's button carries its sell action: any of HQ0, HQ6, HQ12, HQ9, HQ17 not 0.
bool RuvoHoldingHasAction(const COrder& order);

// The market values at the order's market price (the credit ones 0 while it is 0).
struct RUVO_MARKET_VALUES {
  double dCash = 0;
  double dMargin = 0;
  double dShort = 0;
  double Sum() const { return dCash + dMargin + dShort; }
};
RUVO_MARKET_VALUES RuvoHoldingMarketValues(const COrder& order);

// The order a click on a link of the column prepares from a copy of the row's order: trade
// type, side, order kind and quantity by the column and the market kind, the row's market price
// as price, tag 3. nCellValue is the clicked cell's number (0 for no number); nSymbolUnit the
// trading model's per-symbol trading unit.
void RuvoHoldingClickOrder(COrder& order, int nColumn, int nPermission, int nCellValue,
                           int nSymbolUnit);
// The tag the prepared orders carry.
constexpr int kRuvoPrefilledTag = 3;

// The summed market values per currency code, with the codes' display names.
class CRuvoCurrencyTotals {
 public:
  // Adds the order's three market values under its currency (none without a code).
  void Add(const COrder& order);
  void Clear();
  // Every total back to 0 (names and the row mark stay), before the rows are added again.
  void ResetTotals();
  // Whether a row contributed since the last clear (the totals are shown only then).
  bool HasRows() const { return m_bRows; }
  void SetName(const std::string& strCode, const std::string& strName);
  // "name number" of the code (the code as name when none is known; 0 without an entry), the
  // number with two decimals and thousands separators.
  std::string Text(const std::string& strCode) const;
  double Total(const std::string& strCode) const;

 private:
  bool m_bRows = false;
  std::map<std::string, double> m_totals;
  std::map<std::string, std::string> m_names;
};

// The 11 amount fields of the answer's summary, in this order.
extern const char* const kRuvoAmountFields[11];
// The first record's 11 field texts; false (out untouched) when the text is no summary.
bool ParseRuvoHoldingAmounts(const std::string& strText, std::vector<std::string>& out);
// The account amount cache shared by the holdings views (UI thread only).
std::map<std::string, std::vector<std::string>>& RuvoHoldingAmountCache();
// The texts of the amounts grid's row (0 the current, 1 the original figures) and column 1 to 6
// from the account's 11 texts: a whole number, "%.2f" for the maintenance rate, "--" for an
// empty field, a space for the original maintenance rate.
std::string RuvoAmountCellText(const std::vector<std::string>& amounts, int nRow, int nColumn);

// ---- The sell page's rows ----
// One sell row of a holding: its order (a copy of the holding's, side 'S') and the glyph of its
// sell button (11 cash and odd shares, 17 margin).
struct RUVO_SELL_ROW {
  COrder* pOrder = nullptr;  // the caller takes it over
  int nImage = 0;
  // The row goes before the first row of order kind 6 (else it is appended).
  bool bBeforeKind6 = false;
};
// What the sell rows of a holding depend on besides it: the day-trade answer (0 none), whether
// the odd-share check is waived, the per-symbol trading unit (0 none).
struct RUVO_SELL_CONTEXT {
  int nHedge = 0;
  int nOddWaived = 0;
  int nSymbolUnit = 0;
};
// The sell rows of a holding (market kinds 0 and 5; none for others), quantities above 0 only:
// market kind 0 the cash whole units (trade type 0), the odd shares (trade type 11) and the
// margin units (order kind 5); market kind 5 the same three in shares with trade type 9.
std::vector<RUVO_SELL_ROW> RuvoSellRows(const COrder& holding, const RUVO_SELL_CONTEXT& context);
// The odd-share shortfall taken off the cash units: 0 unless HQ18 - HQ22 is negative, the check
// not waived and a trading unit known; then the smallest multiple of it covering the shortfall.
int RuvoOddShortfall(const COrder& holding, const RUVO_SELL_CONTEXT& context);

// ---- The buy-back and offsetting pages' rows ----
// The buy-back row of a holding: the whole units of HQ12 - HQ14 as a short (kind 6) of the view's
// trade type, shown as a sell and sent as a buy; none below one unit.
std::vector<RUVO_SELL_ROW> RuvoBuyRows(const COrder& holding, int nViewType);
// The offsetting rows of a holding by its day-trade permission: the sellable-B units bought
// (permission not 0, market kind 0), the day-traded units sold as kind 16 (permission 2), the
// margin units HQ9 - HQ16 bought as kind 5 and the short units HQ17 - HQ8 sold as kind 6; the
// kind and side of each are flipped when sent (RuvoFlipEqualOrder).
std::vector<RUVO_SELL_ROW> RuvoEqualRows(const COrder& holding, int nPermission, int nViewType);
// The order an offsetting row sends: kinds 5 and 6 swapped, 16 becomes 0, the side swapped.
void RuvoFlipEqualOrder(COrder& order);
// Adds the rows to the list: appended, or before the first row of kind 6 when they ask.
void RuvoPlaceRows(std::vector<RUVO_SELL_ROW>& list, std::vector<RUVO_SELL_ROW>&& rows);
