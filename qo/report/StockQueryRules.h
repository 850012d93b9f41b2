#pragma once
// What the edition's stock order and match pages share: the trade-kind filter of their combo
// 671, the order-state filter of the order page, the match summary of the match page and the
// texts of their quantity, price and condition cells. Pure rules over the proxy's records.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "NXProxy2/TSQuery.h"
#include "win/Types.h"

// One entry of the trade-kind combo: its text id and item data (an NX_TT; 4 every kind).
struct StockTradeKindEntry {
  UINT nText;
  int nKind;
  bool bNeedsForeignSupport;  // only with the trade bar's support bit 0x20
};

constexpr int kStockAllTradeKinds = 4;
constexpr int kStockForeignTradeKind = 9;
constexpr int kStockForeignSupportBit = 0x20;

// The combo's entries in order.
const std::vector<StockTradeKindEntry>& GetStockTradeKindEntries();

// The entry of the trade-kind combo (its item data in order) to select for the owning page's
// trade mode: at a fill (bFill) the remembered entry, entry 3 (intraday odd lots) for mode 5,
// the foreign entry for mode 11 (entry 0 without it); at a mode change the foreign entry for
// mode 11, else the every-kind entry.
int SelectStockTradeKindEntry(const std::vector<int>& kinds, int nTradeMode, int nRemembered,
                              bool bFill);

// The trade kind a row is filtered by: 9 for a symbol the pool knows as emerging (the "TE"
// exchange), else the record's own.
int GetRecordTradeKind(int nRecordKind, const std::string& strSymbol);
// Whether a record of the kind passes the selected item data (-1: nothing selected, none
// passes; 4 every kind).
bool MatchesTradeKind(int nSelected, int nRecordKind);

// Order-state filter of combo 672: 0 every order, 1 open orders, 2 closed orders.
constexpr int kStockStateAll = 0;
constexpr int kStockStateOpen = 1;
constexpr int kStockStateClosed = 2;
// While an order can still change: the broker still works it.
bool IsOrderRecordOpen(const NXP_QUERYORDER_RECORD& record);
bool IsOrderRecordCancellable(const NXP_QUERYORDER_RECORD& record);
bool MatchesStateFilter(int nFilter, const NXP_QUERYORDER_RECORD& record);

// "%d%s" of shares / unit and the unit text; the empty value ("--" or "0") when not positive.
std::string FormatStockUnits(int nShares, int nUnit, const std::string& strUnit,
                             const char* pszEmpty);
// The price with the decimals ("%f" when negative); "--" when not positive.
std::string FormatStockPrice(double dPrice, int nDecimals);
// An amount with thousands separators ("%.2f"); "--" when not positive.
std::string FormatStockAmount(double dAmount);
// The same for any finite amount, a negative one with its sign ("-1,234.50").
std::string FormatSignedAmount(double dAmount);
// The number with the decimals ("%.*f"), "," between the thousands of its integer part; "--"
// when it is no finite number.
std::string FormatSeparatedNumber(double dValue, int nDecimals);
// The text id of an order condition ('R' 37279, 'I' 37283, 'F' 37282), 0 for any other.
UINT GetStockConditionTextId(int nCond);

// The match summary: one record per account, side, order type, trade kind and symbol, the
// first match's fields with the summed quantity and the quantity-weighted price.
std::string MakeMatchSummaryKey(const NXP_QUERYMATCH_RECORD& record);
class CStockMatchSummary {
 public:
  // The summary record of a key seen first (to be shown as a new row), else null after adding
  // the match to its key's record.
  NXP_QUERYMATCH_RECORD* Add(const NXP_QUERYMATCH_RECORD& record);
  void Clear() { m_map.clear(); }
  int GetCount() const { return static_cast<int>(m_map.size()); }

 private:
  struct CEntry {
    NXP_QUERYMATCH_RECORD record;
    double dAmount = 0;
  };
  std::map<std::string, std::shared_ptr<CEntry>> m_map;
};

// ---- The transaction page (對帳單) ----

// Order-type filter of the transaction page's combo 672 (item data 0 to 4): every booking, cash,
// credit, margin buying, short selling; by the booking's order-type code.
bool MatchesTransOrderType(int nFilter, int nOrderType);
// Whether a booking's side code is a buy (1, or the letter 'B').
bool IsTransBuySide(int nSide);
// Whether the booking's trade caption is its order type alone (codes 7, 8 and 16).
bool IsTransOrderTypeOnly(int nOrderType);

constexpr int kStockTransAmounts = 13;
// The transaction page's totals per currency: the amounts T1 to T13 summed per currency code;
// the codes in the order their rows show, "TWD" first, then the others in string order.
class CStockTransTotals {
 public:
  struct CTotal {
    double dAmount[kStockTransAmounts] = {};
    std::string strName;
  };
  // Nothing for an empty code.
  void Add(const std::string& strCode, const std::string& strName, const double* pAmounts);
  void Clear() { m_totals.clear(); }
  std::vector<std::string> GetRowOrder() const;
  const CTotal* Find(const std::string& strCode) const;

 private:
  std::map<std::string, CTotal> m_totals;
};

struct NXP_ACCOUNT_RECORD;
// The accounts the edition's Taiwan stock pages list: any market, stock, and a stock account
// with its own password.
bool IsRuvoStockPageAccount(const NXP_ACCOUNT_RECORD* pAccount);
