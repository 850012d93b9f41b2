/*
 * Turns order and match records into what two stock query grids show: cell texts, text and row
 * colours, sort keys and the rows themselves. Each row class keeps the last answer, and its Fill
 * stores pointers to the records that pass the filters, so replacing an answer starts by dropping
 * the rows. SetAnswer comes first, then Fill; sort entries made from the key functions go in
 * through SetSortIndex afterwards, because Fill empties the index. Merge updates a single order
 * between answers, and the check methods mark rows whose order can be cancelled.
 */
#include "qo/report/RuvoStockQueryOrderRules.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "qo/report/StockQueryRules.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/session/TradeHelpers.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeColor.h"
#include "win/Module.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The trade caption's parts: side and order type.
constexpr int kCaptionStyle = 3;

// Seconds since the epoch shown in the machine's local time zone; 0 and negative values give an
// empty text. A result that does not fit the buffer makes strftime return 0, which also ends as an
// empty text.
std::string RuvoOrderTimeText(int32_t nTime, const char* szFormat) {
  if (nTime < 1) return {};
  const std::time_t when = nTime;
  std::tm tm{};
  localtime_r(&when, &tm);
  char text[32];
  return std::strftime(text, sizeof text, szFormat, &tm) ? std::string(text) : std::string();
}

// The date is packed as yyyymmdd: 20240131 gives 2024, then 202401 % 100 = 1, then 31, so
// 2024/01/31. Values below 10000101 have no four-digit year and give an empty text.
std::string RuvoOrderDateText(int32_t nDate) {
  if (nDate < 10000101) return {};
  // Even the largest int32_t fits: 2147483647 prints as 214748/36/47, 12 characters and the
  // terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", nDate / 10000, nDate / 100 % 100,
                nDate % 100);
  return text;
}

// Unit type 1 counts in steps of 1; for other types a unit of 0 or less is raised to 1, so
// FormatStockUnits is not handed a zero or negative unit.
int RuvoOrderUnitOf(const COrder& o) { return o.GetVolUnitType() == 1 ? 1 : std::max(1, o.GetVolUnit()); }

std::string RuvoOrderUnits(const COrder& o, int nShares, const char* pszEmpty) {
  return FormatStockUnits(nShares, RuvoOrderUnitOf(o), o.GetVolUnitTypeString(0), pszEmpty);
}

}  // namespace

// Keys of different kinds rank by their place in the variant: none, then numbers, then texts.
// Numbers compare by value, so 9 comes before 10, while texts compare character by character, so
// "10" comes before "9".
int CompareRuvoOrderKeys(const RuvoOrderSortKey& a, const RuvoOrderSortKey& b) {
  if (a.index() != b.index()) return a.index() < b.index() ? -1 : 1;
  if (const auto* x = std::get_if<double>(&a)) {
    const double y = std::get<double>(b);
    return *x < y ? -1 : *x > y ? 1 : 0;
  }
  if (const auto* x = std::get_if<std::string>(&a)) {
    const int n = x->compare(std::get<std::string>(b));
    return n < 0 ? -1 : n > 0 ? 1 : 0;
  }
  return 0;
}

// A field filled to its last byte has no terminator, so the length search stops at the field's
// size.
std::string RuvoOrderRecordText(const char* pszField, std::size_t nSize) {
  return std::string(pszField, strnlen(pszField, nSize));
}

const std::vector<RuvoOrderButton>& GetRuvoOrderButtons() {
  // Built once on the first call; the returned reference stays valid for later callers.
  static const std::vector<RuvoOrderButton> buttons = {
      {0x01, 6901, 14}, {0x02, 6902, 30}, {0x04, 6903, 29}};
  return buttons;
}

std::string GetRuvoOrderCellText(const COrder& o, int nColumn, COLORREF* pTextColor) {
  // Set before the switch, so a caller that passes a pointer gets a defined colour even for a
  // column without a case. Null means the colour is not wanted.
  if (pTextColor) *pTextColor = kBlack;
  switch (nColumn) {
    case RUVO_ORDER_COL_ACCOUNT:
      return o.m_strAccountText;
    case RUVO_ORDER_COL_KIND:
      return CStockTradeRec::GetTradeTypeText(o.m_nTradeType);
    case RUVO_ORDER_COL_CAPTION:
      if (pTextColor) *pTextColor = SideTextColor(o.m_nSide);
      return BuildTradeCaption(&o, kCaptionStyle, FALSE);
    case RUVO_ORDER_COL_COND: {
      const UINT id = GetStockConditionTextId(o.m_nCond);
      return id ? win::LoadStringText(id) : std::string();
    }
    case RUVO_ORDER_COL_SYMBOL:
      return o.FormatSymbolString(1);
    case RUVO_ORDER_COL_ORDERNO:
      if (pTextColor) *pTextColor = RuvoOrderHasDetail(o) ? kRed : kBlack;
      return o.m_strOrderNo;
    case RUVO_ORDER_COL_ORDERED:
      return RuvoOrderUnits(o, o.m_nVolume, "--");
    case RUVO_ORDER_COL_PRICE:
      // A price of exactly 0 shows the name of the price type in place of a number.
      return o.m_dPrice == 0 ? GetPriceTypeText(&o) : FormatStockPrice(o.m_dPrice, o.m_nPriceDecimals);
    case RUVO_ORDER_COL_MATCHED:
      return RuvoOrderUnits(o, o.m_nMatchVol, "0");
    case RUVO_ORDER_COL_CANCELLED:
      return RuvoOrderUnits(o, o.m_nCancelVol, "0");
    case RUVO_ORDER_COL_DATE:
      return RuvoOrderDateText(o.m_nTDate);
    case RUVO_ORDER_COL_TIME:
      return RuvoOrderTimeText(o.m_nOrderTime, "%Y/%m/%d %H:%M:%S");
    case RUVO_ORDER_COL_MESSAGE:
      return o.m_strStatusText.empty() ? o.m_strCodeText : o.m_strStatusText;
    case RUVO_ORDER_COL_TIME2:
      return RuvoOrderTimeText(o.m_nTime2, "%Y/%m/%d %H:%M:%S");
    case RUVO_ORDER_COL_PRICE2:
      return FormatStockPrice(o.m_dAvgPrice, o.m_nPriceDecimals);
  }
  // The check and actions columns have no case above and end here with an empty text.
  return {};
}

bool RuvoOrderHasDetail(const COrder& o) { return !o.m_strOrderNo.empty(); }

COLORREF GetRuvoOrderRowColor(const COrder& o) {
  // The action mask is tested before the matches: an order with 3 of 10 units matched that still
  // has an action keeps its side's colour and does not turn white.
  if (o.m_nActions != 0)
    return GetColor(o.m_nSide == 'B'   ? QOT_CLR_BUY_BASE
                    : o.m_nSide == 'S' ? QOT_CLR_SELL_BASE
                                       : QOT_CLR_NULL_BASE);
  return o.m_nMatchVol == 0 ? GetColor(QOT_CLR_NULL_BASE) : kWhite;
}

// The casts choose the number alternative of the key explicitly. Keys come from the raw fields and
// not from the cell texts, so dates, times and quantities sort by value.
RuvoOrderSortKey BuildSortKey(const COrder& o, int nColumn) {
  switch (nColumn) {
    case RUVO_ORDER_COL_ACCOUNT:
      return o.m_strAccountText;
    case RUVO_ORDER_COL_KIND:
      // Sorts by the trade type's number, so the order can differ from the alphabetical order of
      // the shown names.
      return static_cast<double>(o.m_nTradeType);
    case RUVO_ORDER_COL_CAPTION:
      return static_cast<double>(o.m_nSide);
    case RUVO_ORDER_COL_COND:
      return static_cast<double>(o.m_nCond);
    case RUVO_ORDER_COL_SYMBOL:
      return o.m_strSymbol;
    case RUVO_ORDER_COL_ORDERNO:
      return o.m_strOrderNo;
    case RUVO_ORDER_COL_ORDERED:
      return static_cast<double>(o.m_nVolume);
    case RUVO_ORDER_COL_PRICE:
      return o.m_dPrice;
    case RUVO_ORDER_COL_MATCHED:
      return static_cast<double>(o.m_nMatchVol);
    case RUVO_ORDER_COL_CANCELLED:
      return static_cast<double>(o.m_nCancelVol);
    case RUVO_ORDER_COL_DATE:
      return static_cast<double>(o.m_nTDate);
    case RUVO_ORDER_COL_TIME:
      return static_cast<double>(o.m_nOrderTime);
    case RUVO_ORDER_COL_MESSAGE:
      return o.m_strStatusText.empty() ? o.m_strCodeText : o.m_strStatusText;
    case RUVO_ORDER_COL_TIME2:
      return static_cast<double>(o.m_nTime2);
    case RUVO_ORDER_COL_PRICE2:
      return o.m_dAvgPrice;
  }
  // Such keys compare equal, and the stable sort then leaves the rows in array order.
  return std::monostate{};
}

RuvoOrderSortKey BuildSecondarySortKey(const COrder& o, int nColumn) {
  if (nColumn == RUVO_ORDER_COL_CAPTION) return static_cast<double>(o.m_nOrderType);
  return std::monostate{};
}

// ---- The match page's columns ----

std::string GetRuvoMatchCellText(const COrder& o, int nColumn, bool bDetail,
                                 COLORREF* pTextColor) {
  if (pTextColor) *pTextColor = kBlack;
  switch (nColumn) {
    case RUVO_MATCH_COL_ACCOUNT:
      // The account's ID stands in when it has no display text; BuildMatchSortKey makes the same
      // choice.
      return o.m_strAccountText.empty() ? o.m_strAccountID : o.m_strAccountText;
    case RUVO_MATCH_COL_TIME:
      return bDetail ? RuvoOrderTimeText(o.m_nOrderTime, "%Y/%m/%d %H:%M:%S") : std::string();
    case RUVO_MATCH_COL_KIND:
      return CStockTradeRec::GetTradeTypeText(o.m_nTradeType);
    case RUVO_MATCH_COL_CAPTION:
      if (pTextColor) *pTextColor = SideTextColor(o.m_nSide);
      return BuildTradeCaption(&o, kCaptionStyle, FALSE);
    case RUVO_MATCH_COL_COND: {
      const UINT id = bDetail ? GetStockConditionTextId(o.m_nCond) : 0;
      return id ? win::LoadStringText(id) : std::string();
    }
    case RUVO_MATCH_COL_SYMBOL:
      return o.FormatSymbolString(1);
    case RUVO_MATCH_COL_QTY:
      return RuvoOrderUnits(o, o.m_nMatchVol, "--");
    case RUVO_MATCH_COL_PRICE:
      return FormatStockPrice(o.m_dPrice, o.m_nPriceDecimals);
    case RUVO_MATCH_COL_AMOUNT:
      return FormatStockAmount(o.m_dMatchValues[0]);
    case RUVO_MATCH_COL_MESSAGE:
      if (!bDetail) return {};
      return o.m_strStatusText.empty() ? o.m_strCodeText : o.m_strStatusText;
  }
  return {};
}

RuvoOrderSortKey BuildMatchSortKey(const COrder& o, int nColumn) {
  switch (nColumn) {
    case RUVO_MATCH_COL_ACCOUNT:
      return o.m_strAccountText.empty() ? o.m_strAccountID : o.m_strAccountText;
    case RUVO_MATCH_COL_TIME:
      return static_cast<double>(o.m_nOrderTime);
    case RUVO_MATCH_COL_KIND:
      return static_cast<double>(o.m_nTradeType);
    case RUVO_MATCH_COL_CAPTION:
      return static_cast<double>(o.m_nSide);
    case RUVO_MATCH_COL_COND:
      return static_cast<double>(o.m_nCond);
    case RUVO_MATCH_COL_SYMBOL:
      return o.m_strSymbol;
    case RUVO_MATCH_COL_QTY:
      return static_cast<double>(o.m_nMatchVol);
    case RUVO_MATCH_COL_PRICE:
      return o.m_dPrice;
    case RUVO_MATCH_COL_AMOUNT:
      return o.m_dMatchValues[0];
    case RUVO_MATCH_COL_MESSAGE:
      return o.m_strStatusText;
  }
  return std::monostate{};
}

RuvoOrderSortKey BuildMatchSecondarySortKey(const COrder& o, int nColumn) {
  if (nColumn == RUVO_MATCH_COL_CAPTION) return static_cast<double>(o.m_nOrderType);
  return std::monostate{};
}

// ---- The rows ----

void CRuvoStockOrderRows::SetAnswer(std::vector<NXP_QUERYORDER_RECORD> records) {
  // The rows point into m_answer, so they go before its records are replaced.
  ClearRows();
  m_answer.assign(records.begin(), records.end());
  // Set for an empty list too: an answer without records still counts as an answer.
  m_bAnswer = true;
}

bool CRuvoStockOrderRows::IsSameAnswer(const std::vector<NXP_QUERYORDER_RECORD>& records) const {
  // The flag tells a kept empty answer from none at all. Record order matters, and records that
  // Merge has stored since SetAnswer take part in the comparison.
  return m_bAnswer && records.size() == m_answer.size() &&
         std::equal(records.begin(), records.end(), m_answer.begin(),
                    [](const NXP_QUERYORDER_RECORD& a, const NXP_QUERYORDER_RECORD& b) {
                      // Compares whole records, so bytes behind a text's terminator count as a
                      // difference too.
                      return std::memcmp(&a, &b, sizeof a) == 0;
                    });
}

void CRuvoStockOrderRows::Clear() {
  ClearRows();
  m_answer.clear();
  m_bAnswer = false;
}

// Both filters must accept the record. The trade kind is derived from the trade type together with
// the symbol, and a negative state means no state filter.
bool CRuvoStockOrderRows::Passes(const NXP_QUERYORDER_RECORD& r, int nKind, int nState) const {
  const std::string symbol = RuvoOrderRecordText(r.szSymbol, sizeof r.szSymbol);
  return MatchesTradeKind(nKind, GetRecordTradeKind(r.nTradeType, symbol)) &&
         MatchesStateFilter(nState < 0 ? kStockStateAll : nState, r);
}

void CRuvoStockOrderRows::Fill(int nKind, int nState) {
  ClearRows();
  for (const NXP_QUERYORDER_RECORD& r : m_answer)
    if (Passes(r, nKind, nState)) m_rows.push_back({0, &r});
}

// Works in two stages: the record first goes into the kept answer, then the row that shows it is
// kept, removed or inserted. The result tells whether the grid needs a refresh, so false can be
// returned although the kept answer has changed.
bool CRuvoStockOrderRows::Merge(const NXP_QUERYORDER_RECORD& record, int nKind, int nState) {
  if (!m_bAnswer) return false;
  const std::string orderNo = RuvoOrderRecordText(record.szOrderNo, sizeof record.szOrderNo);
  auto same = std::find_if(m_answer.begin(), m_answer.end(), [&](const NXP_QUERYORDER_RECORD& r) {
    return RuvoOrderRecordText(r.szOrderNo, sizeof r.szOrderNo) == orderNo;
  });
  const bool added = same == m_answer.end();
  // A notice that tells an order as it stands changes nothing shown: the grid keeps its rows (a
  // repopulated grid goes back to its top and forgets a press under way).
  const bool unchanged = !added && std::memcmp(&*same, &record, sizeof record) == 0;
  const NXP_QUERYORDER_RECORD* kept = nullptr;
  if (added) {
    // Appending to a deque leaves its elements in place but invalidates iterators, so from here on
    // the record is reached through kept and not through same.
    m_answer.push_back(record);
    kept = &m_answer.back();
  } else {
    *same = record;
    kept = &*same;
  }
  // The row that shows the order (by its number and symbol).
  const std::string symbol = RuvoOrderRecordText(record.szSymbol, sizeof record.szSymbol);
  // A record just added cannot have a row yet, so the search is skipped. For a replaced one the
  // rows already see the new contents, as they point at the overwritten record.
  auto row = added ? m_rows.end()
                   : std::find_if(m_rows.begin(), m_rows.end(), [&](const RuvoOrderRowEntry& e) {
                       const NXP_QUERYORDER_RECORD& r = *e.pRecord;
                       return RuvoOrderRecordText(r.szOrderNo, sizeof r.szOrderNo) == orderNo &&
                              RuvoOrderRecordText(r.szSymbol, sizeof r.szSymbol) == symbol;
                     });
  // Leaves before the sort index is emptied. An unchanged order that passes the filters but has no
  // row goes on and gets one.
  if (unchanged && row != m_rows.end() && Passes(record, nKind, nState)) return false;
  if (!Passes(record, nKind, nState)) {
    // An order the filters no longer show leaves its row (a closed order among the open ones).
    if (row == m_rows.end()) return false;
    m_rows.erase(row);
    // The index holds array positions, and the erase moved the later rows up by one: the row at
    // position 3 is now at 2, so old entries would lead to wrong rows.
    m_sort.clear();
    return true;
  }
  COrder scratch;
  // Only the verdict of the import counts; the scratch order is dropped. A refusal leaves rows,
  // checks and sort index as they were.
  if (!scratch.ImportQueryResData(&record)) return false;
  // Needed even when the row stays, because its sort keys may have changed with the record.
  m_sort.clear();
  // A new order, or one the filters show only now (an order just closed among the closed ones),
  // goes on top, unchecked.
  if (row == m_rows.end()) {
    m_rows.insert(m_rows.begin(), RuvoOrderRowEntry{0, kept});
    return true;
  }
  if (!IsOrderRecordCancellable(record)) row->nCheck = 0;
  return true;
}

bool CRuvoStockOrderRows::IsChecked(int nRow) const {
  const RuvoOrderRowEntry* row = EntryAt(nRow);
  // A grid row outside the rows has no entry and counts as unchecked.
  return row && row->nCheck == 1;
}

void CRuvoStockOrderRows::Toggle(int nRow) {
  // The grid row is mapped through the sort index, so the check lands on the order shown there.
  RuvoOrderRowEntry* row = EntryAt(nRow);
  if (row && IsOrderRecordCancellable(*row->pRecord)) row->nCheck ^= 1;
}

void CRuvoStockOrderRows::CheckAll(bool bCheck) {
  // Walks the array itself, so the sort index plays no part.
  for (RuvoOrderRowEntry& row : m_rows)
    if (IsOrderRecordCancellable(*row.pRecord)) row.nCheck = bCheck ? 1 : 0;
}

// Checks are replaced and not added to: choosing 'B' after 'S' clears the cancellable sell rows.
void CRuvoStockOrderRows::CheckSide(int nSide) {
  for (RuvoOrderRowEntry& row : m_rows)
    if (IsOrderRecordCancellable(*row.pRecord)) row.nCheck = row.pRecord->nSide == nSide ? 1 : 0;
}

// ---- The match page's rows ----

void CRuvoStockMatchRows::SetAnswer(std::vector<NXP_QUERYMATCH_RECORD> records) {
  Clear();
  m_answer = std::move(records);
  m_bAnswer = true;
}

void CRuvoStockMatchRows::Clear() {
  // Rows may point at the answer or at the summary's records, so they are dropped before both.
  ClearRows();
  m_summary.Clear();
  m_answer.clear();
  m_bAnswer = false;
}

// In summary mode a row is added only when Add returns a record; when it returns null the match
// gets no row of its own. If three matches give a record, null and a record, two rows result. The
// rows hold these pointers while later matches are added, so the summary's records must keep their
// addresses. In detail mode the rows point into m_answer, which must not grow or be replaced while
// they exist.
void CRuvoStockMatchRows::Fill(int nKind, bool bDetail) {
  ClearRows();
  m_summary.Clear();
  for (const NXP_QUERYMATCH_RECORD& match : m_answer) {
    const std::string symbol = RuvoOrderRecordText(match.szSymbol, sizeof match.szSymbol);
    if (!MatchesTradeKind(nKind, GetRecordTradeKind(match.nTradeType, symbol))) continue;
    if (bDetail)
      m_rows.push_back({&match});
    else if (const NXP_QUERYMATCH_RECORD* made = m_summary.Add(match))
      m_rows.push_back({made});
  }
}
