// The query sources' base operations, column tables and cell rules.

#include "qo/quicktrade/QuickQuerySource.h"

#include <algorithm>
#include <ctime>
#include <iterator>
#include <span>

#include "QOVProxy/QovTradeState.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/ReportColumns.h"
#include "qoTrade/DealMgr.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRow.h"

// Answers the pane's questions about one market's order or match grid with shared operations and
// tables of constants. HitTestError and CollectChecked run in the base class but take their rows,
// marks and orders from virtual methods, so a derived source only supplies the data. The free
// functions take the market as 0 stock, 1 futures and options or 2 Hong Kong, which also indexes
// the grid tables. The column item numbers tie the tables together: check, status, sort and button
// lookups all name columns by them, so a renumbered column must be changed in each.
CQuickQuerySource::CQuickQuerySource(CQotReportCtrl* pGrid, IQuickQueryPane* pPane, int nMarket,
                                     BOOL bMatch)
    : m_pGrid(pGrid), m_pPane(pPane), m_nMarket(nMarket), m_bMatch(bMatch) {}

CQuickQuerySource::~CQuickQuerySource() = default;

int CQuickQuerySource::SetSortColumn(CXTPReportColumn* pColumn) {
  (void)pColumn;
  // Not the 1 that stands for a taken click; m_nSortColumn is left as it was.
  return -1;
}

BOOL CQuickQuerySource::HitTestError(int nColumn, CPoint pt) {
  // Without a grid, or with no row under the point, there is no cell to ask about and the answer
  // is FALSE.
  CXTPReportRow* pRow = m_pGrid ? m_pGrid->HitTest(pt) : nullptr;
  return pRow ? IsErrorCell(nColumn, pRow->GetIndex()) : FALSE;
}

BOOL CQuickQuerySource::CollectChecked(std::vector<CQuickCheckedOrder>& list) {
  const int count = GetRowCount();
  // Starts at -1, which a valid position cannot equal, so the first row is not mistaken for a
  // second leg.
  int previous = -1;
  for (int row = 0; row < count; ++row) {
    // A two-leg record's second row stands for the same order: only its first row counts.
    const int position = GetRowPosition(row);
    const bool secondLeg = m_nMarket == kAdapterFutOpt && position >= 0 && position == previous;
    // Remembered before the skip below, so an unchecked first row still marks its second row as a
    // repeat. With positions 0, 0, 1 for rows 0 to 2, only rows 0 and 2 can be collected.
    previous = position;
    if (secondLeg || !IsRowChecked(row)) continue;
    CQuickCheckedOrder entry;
    entry.order = GetOrderAt(row);
    entry.nRow = row;
    // An order with neither symbol nor order number counts as unresolved and ends the whole
    // collection. Entries added so far stay in the list, so on FALSE the caller must not treat it
    // as complete.
    if (entry.order.m_strSymbol.empty() && entry.order.m_strOrderNo.empty()) return FALSE;
    list.push_back(std::move(entry));
  }
  return TRUE;
}

// ---- Column tables ----

namespace {

// The check column (header icon 8, not sortable, editable), the action and last columns (not
// sortable, not fitted), the last Hong Kong order column (sortable, not fitted) and the rest.
#define QQ_CHECK(index, caption, width, format, shown) \
  { RUNTIME_CLASS(CQotRepColCheck), index, caption, width, 8, 0, (format)&3, 1, shown, 0 }
// The format is masked to its low two bits in every macro: 4, 5 and 6 are stored as 0, 1 and 2.
#define QQ_FIXED(index, caption, width, format, shown) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, 0, (format)&3, 0, shown, 0 }
#define QQ_LAST(index, caption, width, format, shown) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, 1, (format)&3, 0, shown, 0 }
#define QQ_COL(index, caption, width, format, shown) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, 1, (format)&3, 0, shown, 1 }

// The first number of each entry is the item index that other code uses: 2 is the check column, 3
// holds the in-cell buttons, 12 is the status column, and 16, 18 and 19 have no sort key.
const ReportColumnDef kStockOrderColumns[] = {
    QQ_COL(0, 51001, 60, 5, 0),   QQ_COL(1, 51025, 60, 5, 0),    QQ_CHECK(2, 51026, 19, 4, 1),
    QQ_FIXED(3, 51002, 57, 4, 1), QQ_COL(4, 51005, 60, 5, 1),    QQ_COL(5, 51006, 60, 5, 1),
    QQ_COL(6, 38109, 60, 5, 1),   QQ_COL(7, 51007, 60, 6, 1),    QQ_COL(8, 51011, 60, 6, 0),
    QQ_COL(9, 51010, 60, 6, 1),   QQ_COL(10, 51012, 60, 6, 1),   QQ_COL(11, 51008, 60, 6, 1),
    QQ_COL(12, 51017, 60, 5, 1),  QQ_COL(13, 61002, 60, 5, 1),   QQ_COL(14, 51016, 60, 6, 0),
    QQ_COL(15, 51004, 60, 5, 0),  QQ_COL(16, 51029, 60, 5, 0),   QQ_COL(17, 51024, 60, 5, 0),
    QQ_COL(18, 51030, 60, 5, 0),  QQ_FIXED(19, 51027, 38, 5, 0),
};
// Item indexes end at 8, which leaves 9 free as the check column number that no cell of this grid
// has.
const ReportColumnDef kStockMatchColumns[] = {
    QQ_COL(0, 51001, 60, 5, 0), QQ_COL(1, 51025, 60, 5, 0), QQ_COL(2, 51005, 60, 5, 1),
    QQ_COL(3, 51006, 60, 5, 1), QQ_COL(4, 38109, 60, 5, 1), QQ_COL(5, 51007, 60, 6, 1),
    QQ_COL(6, 51013, 60, 6, 1), QQ_COL(7, 51003, 60, 5, 1), QQ_COL(8, 51018, 60, 6, 0),
};
// Item 14 stands between items 11 and 12.
const ReportColumnDef kFutOptOrderColumns[] = {
    QQ_COL(0, 51001, 60, 5, 0),  QQ_CHECK(1, 51026, 19, 4, 1), QQ_FIXED(2, 51002, 38, 4, 1),
    QQ_COL(3, 51005, 60, 5, 1),  QQ_COL(4, 51006, 60, 5, 1),   QQ_COL(5, 51007, 60, 6, 1),
    QQ_COL(6, 61138, 60, 6, 0),  QQ_COL(7, 51010, 60, 6, 1),   QQ_COL(8, 51012, 60, 6, 1),
    QQ_COL(9, 51008, 60, 6, 1),  QQ_COL(10, 51017, 60, 5, 1),  QQ_COL(11, 61012, 60, 5, 1),
    QQ_COL(14, 51031, 60, 5, 1), QQ_COL(12, 51016, 60, 6, 0),  QQ_COL(13, 51004, 60, 5, 0),
    QQ_COL(15, 51029, 60, 5, 0), QQ_COL(16, 51024, 60, 5, 0),  QQ_FIXED(17, 51027, 38, 5, 0),
};
const ReportColumnDef kFutOptMatchColumns[] = {
    QQ_COL(0, 51001, 60, 5, 0), QQ_COL(1, 51005, 60, 5, 1), QQ_COL(2, 51028, 60, 5, 1),
    QQ_COL(3, 51006, 60, 5, 1), QQ_COL(4, 51007, 60, 6, 1), QQ_COL(5, 51014, 60, 6, 1),
    QQ_COL(6, 51003, 60, 5, 1), QQ_COL(7, 51022, 60, 5, 0),
};
// Unlike the other two order grids, this one starts with the check column; 1 holds the buttons and
// 16 the status.
const ReportColumnDef kHKOrderColumns[] = {
    QQ_CHECK(0, 51026, 19, 4, 1), QQ_FIXED(1, 51002, 38, 4, 1), QQ_COL(2, 61002, 60, 5, 1),
    QQ_COL(3, 61266, 60, 5, 1),   QQ_COL(4, 61325, 60, 5, 0),   QQ_COL(5, 61268, 60, 5, 1),
    QQ_COL(6, 61041, 60, 5, 1),   QQ_COL(7, 61276, 60, 5, 1),   QQ_COL(8, 61269, 60, 6, 1),
    QQ_COL(9, 61025, 60, 6, 1),   QQ_COL(10, 51022, 60, 5, 1),  QQ_COL(11, 61013, 60, 5, 0),
    QQ_COL(12, 61051, 60, 6, 1),  QQ_COL(13, 61052, 60, 6, 0),  QQ_COL(14, 51008, 60, 6, 0),
    QQ_COL(15, 61279, 60, 5, 0),  QQ_COL(16, 51017, 60, 5, 1),  QQ_LAST(17, 51023, 60, 5, 0),
};
const ReportColumnDef kHKMatchColumns[] = {
    QQ_COL(0, 61243, 60, 5, 0),  QQ_COL(1, 61018, 60, 6, 0),  QQ_COL(2, 61312, 60, 5, 1),
    QQ_COL(3, 61021, 60, 5, 1),  QQ_COL(4, 61017, 60, 6, 1),  QQ_COL(5, 61051, 60, 6, 1),
    QQ_COL(6, 61015, 60, 5, 1),  QQ_COL(7, 61019, 60, 5, 1),  QQ_COL(8, 61218, 60, 6, 0),
    QQ_COL(9, 51020, 60, 6, 0),  QQ_COL(10, 61091, 60, 5, 1), QQ_COL(11, 51022, 60, 5, 1),
    QQ_COL(12, 61244, 60, 5, 0),
};
#undef QQ_CHECK
#undef QQ_FIXED
#undef QQ_LAST
#undef QQ_COL

struct CGridTables {
  std::span<const ReportColumnDef> orders, matches;
};
// Indexed directly by market, so the entries must stay in the order stock, futures and options,
// Hong Kong.
const CGridTables kGridTables[] = {
    {kStockOrderColumns, kStockMatchColumns},
    {kFutOptOrderColumns, kFutOptMatchColumns},
    {kHKOrderColumns, kHKMatchColumns},
};

// Columns that show a value the grids do not sort by here.
struct CNoKeyColumns {
  int nMarket;
  BOOL bMatch;
  // Unused places hold -1, which is no column's item index.
  int columns[3];
};
const CNoKeyColumns kNoKeyColumns[] = {
    {kAdapterStock, FALSE, {16, 18, 19}},
    {kAdapterFutOpt, FALSE, {14, 17, -1}},
    {kAdapterFutOpt, TRUE, {7, -1, -1}},
    {kAdapterHK, TRUE, {12, -1, -1}},
};

// The in-cell buttons: which action bit enables each, its command and image.
struct CButtonRule {
  int nMarket;
  int nColumn;
  int nButton;
  int nBit;     // the action bit that enables it (-1: the status flag is 1)
  int nNotBit;  // an action bit that must be clear (-1: none)
  int nCommand;
  int nImage;
};
// The first rule that matches and holds wins. The Hong Kong button 0 has two: actions 9 (bits 0
// and 3) give command 6901, while actions 8 (bit 3 alone) give 6918 with image 6.
const CButtonRule kButtonRules[] = {
    {kAdapterStock, 3, 0, 0, -1, 6901, 4},  {kAdapterStock, 3, 1, 1, -1, 6902, 9},
    {kAdapterStock, 3, 2, 2, -1, 6903, 10}, {kAdapterFutOpt, 2, 0, 0, -1, 6901, 4},
    {kAdapterFutOpt, 2, 1, 1, -1, 6902, 5}, {kAdapterFutOpt, 17, 0, -1, -1, 6914, 12},
    {kAdapterHK, 1, 0, 0, -1, 6901, 1},     {kAdapterHK, 1, 0, 3, 0, 6918, 6},
};

bool RuleHolds(const CButtonRule& rule, const COrder& o) {
  // Must come before the shift below, since shifting by a negative count is undefined.
  if (rule.nBit < 0) return o.m_nStatusKind == 1;
  if (!(o.m_nActions & (1 << rule.nBit))) return false;
  if (rule.nNotBit >= 0 && (o.m_nActions & (1 << rule.nNotBit))) return false;
  // A raise is not offered for an emerging-market order or an odd lot.
  if (rule.nMarket == kAdapterStock && rule.nCommand == 6903)
    return o.m_nDealType != 2 && o.m_nTradeType != NX_TT_ODD;
  return true;
}

}  // namespace

std::vector<ReportColumnDef> GetQuickQueryColumns(int nMarket, BOOL bMatch) {
  // A market outside the table gives an empty list instead of reading past its end.
  if (nMarket < 0 || nMarket >= static_cast<int>(std::size(kGridTables))) return {};
  const auto table = bMatch ? kGridTables[nMarket].matches : kGridTables[nMarket].orders;
  return {table.begin(), table.end()};
}

int GetQuickCheckColumn(int nMarket, BOOL bMatch) {
  static constexpr int kOrders[] = {2, 1, 0};
  // Each number is one past the last item of the match table, so comparing a real match column
  // with it fails and no match column is taken for a check column.
  static constexpr int kMatches[] = {9, 8, 13};
  if (nMarket < 0 || nMarket > 2) return -1;
  return bMatch ? kMatches[nMarket] : kOrders[nMarket];
}

int GetQuickStatusColumn(int nMarket, BOOL bMatch) {
  // Match grids have no status column, and futures orders have none either; -1 tells the caller
  // so.
  if (bMatch) return -1;
  return nMarket == kAdapterStock ? 12 : nMarket == kAdapterHK ? 16 : -1;
}

// Check, action and listed columns give an empty key before the shared key functions are asked.
// Those functions go by market and column alone, so a column that must not sort here has to be
// stopped in this function or in kNoKeyColumns.
TradeReportKey GetQuickSortKey(int nMarket, BOOL bMatch, int nColumn, const COrder& order) {
  if (nColumn == GetQuickCheckColumn(nMarket, bMatch)) return {};
  if (!bMatch && nColumn == GetOrderActionColumn(nMarket)) return {};
  for (const CNoKeyColumns& none : kNoKeyColumns) {
    if (none.nMarket != nMarket || none.bMatch != bMatch) continue;
    if (std::find(std::begin(none.columns), std::end(none.columns), nColumn) !=
        std::end(none.columns))
      return {};
  }
  return bMatch ? GetMatchSortKey(nMarket, nColumn, order)
                : GetOrderSortKey(nMarket, nColumn, order);
}

int GetQuickItemButton(int nMarket, int nColumn, int nButton, const COrder& order, int* pCommand,
                       int* pImage) {
  for (const CButtonRule& rule : kButtonRules) {
    if (rule.nMarket != nMarket || rule.nColumn != nColumn || rule.nButton != nButton) continue;
    // Goes on rather than giving up, because a later rule may serve the same button in another
    // state of the order.
    if (!RuleHolds(rule, order)) continue;
    if (pCommand) *pCommand = rule.nCommand;
    if (pImage) *pImage = rule.nImage;
    return 1;
  }
  // Covers both an unknown button and one whose rules do not hold; the command and image are then
  // left untouched.
  return 0;
}

int32_t QuickQueryDate(const std::string& strTSID, int nTradeKind) {
  // The present time stands in when the service gives no date or one that is not positive.
  std::time_t when = std::time(nullptr);
  QOV_TDATE date{};
  // The login service keeps the trading date as a time.
  if (QOVGetTDate(strTSID.c_str(), CDealMgr::ConvertTT2TDateType(nTradeKind), &date) &&
      date.tDate > 0)
    when = static_cast<std::time_t>(date.tDate);
  std::tm tm{};
  localtime_r(&when, &tm);
  // tm_year counts from 1900 and tm_mon from 0, so January must become 01; the factors 10000 and
  // 100 leave two digits each for month and day. The day is that of the local time zone.
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}
