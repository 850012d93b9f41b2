/*
 * Shows past matches in a virtual grid that can be sorted by a header click. ShowAnswer parses and
 * orders the rows in m_rows, then m_shown points to those for the selected account and market, and
 * m_sortIndex rearranges the shown rows without moving them. To produce a cell, GetOrderOfRow
 * fills the one shared order m_scratch from the row, and the text is made from that order.
 * OnSortColumn picks the key column and OnSortChanged then rebuilds the index.
 */
#include "qo/report/ViewRuvoHKHisMatch.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <sstream>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/report/ViewCsvExport.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoHKHisOrder.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeLog.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"
#include "win/Module.h"
#include "win/Time.h"

IMPLEMENT_DYNAMIC(CRuvoHKHisMatchRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CViewRuvoHKHisMatch, CViewRuvoHKRangePage)

namespace {

constexpr const char* kHKHisMatchPage = "eHKHisMatch";

// The index equals the column's place in the table, 0 to 15, and must agree with the order in
// which the record's constructor adds its items.
#define HKHISMATCH_COLUMN(index, caption) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, 70, -1, 1, 5, 0, 1, 1 }
// Captions: the page's own where the shared ids name other columns (67620 to 67632).
const ReportColumnDef kHKHisMatchColumns[] = {
    HKHISMATCH_COLUMN(0, 67620),  HKHISMATCH_COLUMN(1, 61274),  HKHISMATCH_COLUMN(2, 67621),
    HKHISMATCH_COLUMN(3, 61312),  HKHISMATCH_COLUMN(4, 61021),  HKHISMATCH_COLUMN(5, 67622),
    HKHISMATCH_COLUMN(6, 67623),  HKHISMATCH_COLUMN(7, 67625),  HKHISMATCH_COLUMN(8, 61051),
    HKHISMATCH_COLUMN(9, 61191),  HKHISMATCH_COLUMN(10, 61056), HKHISMATCH_COLUMN(11, 67631),
    HKHISMATCH_COLUMN(12, 61091), HKHISMATCH_COLUMN(13, 61244), HKHISMATCH_COLUMN(14, 67632),
    HKHISMATCH_COLUMN(15, 67627),
};
#undef HKHISMATCH_COLUMN

}  // namespace

// ---- The template record ----

CRuvoHKHisMatchRec::CRuvoHKHisMatchRec() {
  // Column order: a date, four texts, three numbers, two texts, two numbers, a date, two texts,
  // a time.
  AddItem(new CXTPReportRecordItemDateTime);
  // The counts place the items by column: texts in 1 to 4, numbers in 5 to 7, texts in 8 and 9,
  // numbers in 10 and 11, a date in 12, texts in 13 and 14 and the time in 15. Changing one count
  // shifts the items after it.
  for (int i = 0; i < 4; ++i) AddItem(new CXTPReportRecordItemText(std::string()));
  for (int i = 0; i < 3; ++i) AddItem(new CRecordItemVirtualNumber);
  for (int i = 0; i < 2; ++i) AddItem(new CXTPReportRecordItemText(std::string()));
  for (int i = 0; i < 2; ++i) AddItem(new CRecordItemVirtualNumber);
  AddItem(new CXTPReportRecordItemDateTime);
  for (int i = 0; i < 2; ++i) AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CXTPReportRecordItemDateTime);
  // One record stands for all rows, so it is tied to no order of its own.
  SetOrder(nullptr);
}

void CRuvoHKHisMatchRec::GetViewItemText(std::string& strText, CWnd* pView, CXTPReportRow* pRow,
                                         int nItemIndex) {
  auto* view = dynamic_cast<CViewRuvoHKHisMatch*>(pView);
  // Asking for the text refills the view's scratch order, so an order pointer obtained earlier
  // then describes this row.
  strText = view && pRow ? view->GetCellText(pRow->GetIndex(), nItemIndex) : std::string();
}

void CRuvoHKHisMatchRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                        XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  // The base goes first, so that the text and colours set below are the ones that remain.
  CStockTradeRec::GetItemMetrics(pDrawArgs, pItemMetrics);
  CXTPReportControl* grid = pDrawArgs ? pDrawArgs->pControl : nullptr;
  auto* view = grid ? dynamic_cast<CViewRuvoHKHisMatch*>(grid->GetParent()) : nullptr;
  if (!view || !pDrawArgs->pRow || !pDrawArgs->pColumn) return;
  const int row = pDrawArgs->pRow->GetIndex();
  const int column = pDrawArgs->pColumn->GetItemIndex();
  pItemMetrics->strText = view->GetCellText(row, column);
  CXTPReportRecordItem* item = pDrawArgs->pItem;
  // The item is shared by the rows, so it is put back to black before a side colour may be
  // applied; otherwise the last side colour would carry over.
  if (item) item->SetTextColor(RGB(0, 0, 0));
  pItemMetrics->clrForeground = RGB(0, 0, 0);
  // Only a buy or a sell takes its side's colour.
  const COrder* order = column == RUVO_HKHISMATCH_COL_SIDE ? view->GetOrderOfRow(row) : nullptr;
  // A side of 'N' keeps the black set above, as does a cell in another column, for which order is
  // null.
  if (item && order && order->m_nSide != 'N') {
    // This must come before the next line, which copies the item's new colour into the metrics.
    SetItemSideColor(item, order->m_strServiceID, order->m_nSide);
    pItemMetrics->clrForeground = item->GetTextColor();
  }
}

// ---- The view ----

CViewRuvoHKHisMatch::CViewRuvoHKHisMatch()
    : CViewRuvoHKRangePage(kHKHisMatchPage, kTitle,
                           HKRangePageSetup{kTemplate, kFitColumn, -1, true}) {}

CViewRuvoHKHisMatch::~CViewRuvoHKHisMatch() = default;

const ReportColumnDef* CViewRuvoHKHisMatch::GetPageColumns(int* pCount) const {
  *pCount = static_cast<int>(std::size(kHKHisMatchColumns));
  return kHKHisMatchColumns;
}

void CViewRuvoHKHisMatch::OnPageInit() {
  // The texts are parsed once per view. The flag is separate from the result, so even an empty
  // result is not parsed again.
  if (m_bSideTextsLoaded) return;
  m_bSideTextsLoaded = true;
  m_sideTexts = ParseHKSideTexts(GetViewInfoText2());
}

std::vector<HKPageParam> CViewRuvoHKHisMatch::MakePageParams() const {
  // The market is not among the values, so one answer can serve different market choices, which
  // ShowAnswer filters locally.
  return MakeHKHistoryPageParams(GetPickerDate(TRUE), GetPickerDate(FALSE));
}

BOOL CViewRuvoHKHisMatch::MakeRequest() {
  return SendHKHistoryPageQuery(*this, kHKHisMatchPage, MakePageParams(), &m_strRequestAccount);
}

BOOL CViewRuvoHKHisMatch::ShowAnswer() {
  // Drops the old rows before parsing, so a FALSE result leaves the page empty.
  ClearRows();
  std::vector<std::unique_ptr<CTradeViewRow>> parsed;
  if (!CTradeViewParser::ParseXml(m_strAnswer, GetHKHisMatchFieldTable(), parsed, nullptr))
    return FALSE;
  m_rows.reserve(parsed.size());
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    HKHisMatchRow row;
    if (ReadHKHisMatchRow(*parsed[i], &row))
      m_rows.push_back(std::move(row));
    else
      TradeLog().Write(QOLOG_ERROR, "CViewRuvoHKHisMatch: row %zu of %s unreadable, skipped", i,
                       kHKHisMatchPage);
  }
  // Sorting has to precede the loop that takes pointers. It rearranges the elements of m_rows,
  // after which a pointer taken earlier would refer to a different match.
  SortHKHisMatchRows(m_rows);
  const std::string market = SelectedMarket();
  // Rows asked for under another account stay in m_rows but are not shown, and the answer still
  // counts as handled.
  if (IsRequestAccount(GetSelectedAccount()))
    for (const HKHisMatchRow& row : m_rows)
      if (market.empty() || row.market == market) m_shown.push_back(&row);
  ShowGridRows<CRuvoHKHisMatchRec>(static_cast<int>(m_shown.size()));
  return TRUE;
}

void CViewRuvoHKHisMatch::ClearRows() {
  // The pointers in m_shown go before the rows they point to.
  ResetGrid();
  m_rows.clear();
}

void CViewRuvoHKHisMatch::ResetGrid() {
  // The index holds positions in m_shown, so it is emptied together with it; old positions could
  // lie past the end of a shorter list.
  m_sortIndex.clear();
  m_shown.clear();
  EmptyGrid();
}

const HKHisMatchRow* CViewRuvoHKHisMatch::GetRowAt(int nRow) const {
  return HKRangeRowAt(m_shown, m_sortIndex, nRow);
}

// The result points to m_scratch and is overwritten by the next call, so use it before asking for
// another row.
const COrder* CViewRuvoHKHisMatch::GetOrderOfRow(int nRow) {
  const HKHisMatchRow* row = GetRowAt(nRow);
  if (!row) return nullptr;
  // The row's own data goes in first; the market name and account are then added to that same
  // order.
  FillHKHisMatchOrder(*row, m_sideTexts, &m_scratch);
  FillServiceTSID(&m_scratch);
  // The market's name from the service's markets; the code's own text without one.
  auto found = std::find_if(m_markets.begin(), m_markets.end(),
                            [&](const CMarketInfo& m) { return m.code == row->market; });
  m_scratch.m_strMarketName = found != m_markets.end() ? found->name : row->market;
  FillOrderAccount(&m_scratch);
  return &m_scratch;
}

// Returns its own string, which stays valid when the scratch order is refilled. The refilling is
// also why this method is not const.
std::string CViewRuvoHKHisMatch::GetCellText(int nRow, int nColumn) {
  const COrder* order = GetOrderOfRow(nRow);
  return order ? GetHKHisMatchCellText(*order, nColumn) : std::string();
}

std::string& CViewRuvoHKHisMatch::GetVirtualCellText(std::string& strText, int nRow,
                                                     int nColumn) {
  const COrder* order = GetOrderOfRow(nRow);
  // A missing row gives a single space here, but an empty text from GetCellText.
  strText = order ? GetHKHisMatchCellText(*order, nColumn) : std::string(" ");
  return strText;
}

void CViewRuvoHKHisMatch::OnSortColumn(int nColumn) {
  // A column outside the table becomes -1, meaning no sort column. The rows are not reordered
  // until OnSortChanged runs.
  m_nSortColumn = nColumn >= 0 && nColumn < RUVO_HKHISMATCH_COLUMNS ? nColumn : -1;
  m_nSecondaryColumn = -1;
}

void CViewRuvoHKHisMatch::OnSortChanged() {
  // Each entry pairs a position in m_shown with its two sort keys. If three rows sort as positions
  // 2, 0, 1, the first grid row shows m_shown[2].
  m_sortIndex.clear();
  std::vector<HKHisMatchSortEntry> entries;
  entries.reserve(m_shown.size());
  for (int i = 0; i < static_cast<int>(m_shown.size()); ++i) {
    // The keys of the shown row itself, not through an index being rebuilt.
    const HKHisMatchRow& row = *m_shown[static_cast<std::size_t>(i)];
    FillHKHisMatchOrder(row, m_sideTexts, &m_scratch);
    auto found = std::find_if(m_markets.begin(), m_markets.end(),
                              [&](const CMarketInfo& m) { return m.code == row.market; });
    // Sets the same market name as GetOrderOfRow, so the keys come from an order that carries the
    // name the user sees.
    m_scratch.m_strMarketName = found != m_markets.end() ? found->name : row.market;
    entries.push_back({i, GetHKHisMatchSortKey(m_scratch, m_nSortColumn),
                       GetHKHisMatchSortKey(m_scratch, m_nSecondaryColumn)});
  }
  CQotReportCtrl* grid = GetGrid();
  // Without a grid there is no header to ask, and 0 is passed as the direction.
  SortHKHisMatchEntries(entries, grid ? GetReportSortDirection(grid->GetReportHeader()) : 0);
  m_sortIndex = std::move(entries);
  // The number of rows has not changed, so a redraw is enough and the grid need not be filled
  // again.
  if (grid && grid->m_hWnd) grid->RedrawControl();
}

BOOL CViewRuvoHKHisMatch::ExportRows() {
  std::vector<int> columns;
  // The list follows the grid's column table, so it gives the column numbers in table order
  // whatever the current sort.
  for (const ReportColumnDef& c : kHKHisMatchColumns) columns.push_back(c.nItemIndex);
  return ExportCsvVirtual(this, GetGrid(), columns, -1);
}
