/*
 * Turns the broker's answer of matches into grid rows, one per match or one per merged group, each
 * with a market price, and sums them into a line of bought and sold quantities. OnRequestResult
 * puts the answer into m_data and RefillRows builds the rows from it, so a change of mode works on
 * the kept answer and sends no new query. The rows are built on addresses of records in the answer
 * or in the merged groups, so they are cleared before either of these. Notices merge their matches
 * into the same answer, and ShowNoticeChange then brings totals, prices and grid up to date.
 */
#include "qo/report/ViewRuvoTFXMatchOrder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "NXProxy2/NXProxy2.h"
#include "feed/Messages.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ResultRecords.h"
#include "qo/report/RuvoTFXNoticeQuery.h"
#include "qo/report/TradeRecordImport.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/report/ViewMessages.h"
#include "qo/session/TradeHelpers.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Dc.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CRuvoTFXQueryMatchRec, CRuvoVirtualQueryRec)
IMPLEMENT_DYNCREATE(CViewRuvoTFXMatchOrder, CViewRuvoTFXQueryGrid)

namespace {

constexpr COLORREF kTfxMatchBlack = RGB(0, 0, 0);
// The match query's kind.
constexpr int kTfxMatchQueryKind = 0;
// The price caption of detail and merged mode.
constexpr UINT kTfxMatchPriceCaption = 67453;
constexpr UINT kTfxMergedPriceCaption = 67450;
// The mode combo's texts, the summary line's captions.
constexpr UINT kTfxDetailModeText = 61128;
constexpr UINT kTfxMergedModeText = 61129;
constexpr UINT kTfxBoughtText = 61130;
constexpr UINT kTfxSoldText = 61131;
constexpr DWORD kTfxSummaryExStyle = 1057;
// Only the width a column starts with: ShowTotals sizes the columns to their texts once there are
// totals.
constexpr int kTfxSummaryColumnWidth = 120;
// Measured for the row height, so that a row has room for a full-height Chinese character and not
// just for Latin letters.
constexpr const char* kTfxMeasureChar = "\xE5\x9C\x8B";  // 國
constexpr double kTfxSummaryRowFactor = 1.6;

#define TFX_MATCH_COLUMN(index, caption, align, sortable) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, 70, -1, sortable, align, 0, 1, 1 }
// The index of each entry must equal its RuvoTFXMatchColumn value, because ApplyColumnVisibility
// finds columns by that number. The symbol and market price columns are the two that are not
// sortable. The price caption given here is that of detail mode and is replaced when merged mode
// is on.
const ReportColumnDef kTfxMatchColumns[] = {
    TFX_MATCH_COLUMN(0, 61014, 1, 1), TFX_MATCH_COLUMN(1, 67452, 1, 1),
    TFX_MATCH_COLUMN(2, 61021, 1, 1), TFX_MATCH_COLUMN(3, 67441, 1, 0),
    TFX_MATCH_COLUMN(4, 67446, 2, 1), TFX_MATCH_COLUMN(5, 67453, 2, 1),
    TFX_MATCH_COLUMN(6, 67445, 1, 1), TFX_MATCH_COLUMN(7, 61023, 2, 0),
    TFX_MATCH_COLUMN(8, 67448, 1, 1), TFX_MATCH_COLUMN(9, 67449, 1, 1),
};
#undef TFX_MATCH_COLUMN

std::string TfxMatchText(const char* psz, std::size_t n) { return RuvoOrderRecordText(psz, n); }

// Identifies a match by account, order number and match number. The separator keeps neighbouring
// fields apart: order "12" with match "3" gives "12|3" and order "1" with match "23" gives "1|23",
// where plain joining would give "123" for both.
std::string TfxMatchKey(const NXP_TFX_QUERYMATCH_RECORD& r) {
  return TfxMatchText(r.match.szAccount, sizeof r.match.szAccount) + "|" +
         TfxMatchText(r.match.szOrderNo, sizeof r.match.szOrderNo) + "|" +
         TfxMatchText(r.match.szMatchID, sizeof r.match.szMatchID);
}

// An empty field, as the second symbol of a match that is no spread, stays empty and is not
// converted; callers take the empty text as "no symbol".
std::string TfxQuoteSymbolOf(const char* psz, std::size_t n) {
  const std::string id = TfxMatchText(psz, n);
  return id.empty() ? std::string() : COrderUtil::ToQuoteSymbol(id, DEAL_FUTURE);
}

// Gives 0 when there is no pool, no symbol or no key for the symbol. The market price cell shows
// "--" for that 0.
double TfxPoolPrice(const std::string& strQuoteSymbol) {
  CStockMgr2* pool = StockMgr();
  CStockKey* key = pool && !strQuoteSymbol.empty() ? pool->GetPoolStockKey(strQuoteSymbol) : nullptr;
  return key ? CStockMgr2::GetPriceNow(key, 0, std::string()) : 0;
}

}  // namespace

// ---- Cells ----

std::string GetTFXMatchCellText(const COrder& o, int nColumn, int nLeg, bool bMerged,
                                COLORREF* pTextColor) {
  if (pTextColor) *pTextColor = kTfxMatchBlack;
  // Any leg number but 1 counts as the first leg. Time, kind, date and order number belong to the
  // whole match, so they are written on the first leg's row only and stay blank on the second.
  const bool leg0 = nLeg != 1;
  switch (nColumn) {
    case TFX_MATCH_COL_ACCOUNT:
      return o.m_strAccountText.empty() ? o.m_strAccountID : o.m_strAccountText;
    case TFX_MATCH_COL_TIME:
      return leg0 ? TFXTimeText(o.m_nOrderTime) : std::string();
    case TFX_MATCH_COL_SIDE:
      if (pTextColor) *pTextColor = SideTextColor(TFXRowSide(o, nLeg));
      return TFXSideText(o, nLeg);
    case TFX_MATCH_COL_SYMBOL:
      return TFXSymbolText(o, nLeg);
    case TFX_MATCH_COL_QTY: {
      // The legs of a spread trade the same quantity.
      if (o.m_nMatchVol <= 0) return "--";
      char text[16];
      std::snprintf(text, sizeof text, "%d", o.m_nMatchVol);
      return text;
    }
    case TFX_MATCH_COL_PRICE: {
      // The second leg's price is not in the broker's match record.
      const double price = leg0 ? o.m_dPrice : o.m_dLeg2Price;
      if (price <= 0) return "--";
      // A group's average price can need one more digit than the prices it comes from: with 2
      // decimals, 10.25 and 10.30 in equal quantity average 10.275, shown with 3. A negative count
      // is passed on as -1 and gets no extra digit.
      const int decimals = o.m_nPriceDecimals < 0 ? -1 : o.m_nPriceDecimals + (bMerged ? 1 : 0);
      return TFXPriceText(price, decimals);
    }
    case TFX_MATCH_COL_KIND:
      return leg0 ? ::GetTradeTypeText(o.m_nOffset) : std::string();
    case TFX_MATCH_COL_CURPRICE:
      return o.m_dCurPrice > 0 ? TFXPriceText(o.m_dCurPrice, o.m_nPriceDecimals)
                               : std::string("--");
    case TFX_MATCH_COL_DATE:
      return leg0 ? TFXDateSessionText(o) : std::string();
    case TFX_MATCH_COL_ORDERNO:
      return leg0 ? TFXOrderNoText(o) : std::string();
  }
  return {};
}

// Numbers are given as double and texts as strings, so that quantities and prices sort by value: 9
// comes before 10, which as texts would be the other way round. The key is taken from the order
// alone, without a leg. The market price has no case here and gets the empty key.
RuvoOrderSortKey BuildTFXMatchSortKey(const COrder& o, int nColumn) {
  switch (nColumn) {
    case TFX_MATCH_COL_ACCOUNT:
      return o.m_strAccountText.empty() ? o.m_strAccountID : o.m_strAccountText;
    case TFX_MATCH_COL_TIME:
      return static_cast<double>(o.m_nOrderTime);
    case TFX_MATCH_COL_SIDE:
      return static_cast<double>(TFXSortSide(o));
    case TFX_MATCH_COL_SYMBOL:
      return TFXSymbolText(o, 0);
    case TFX_MATCH_COL_QTY:
      return static_cast<double>(o.m_nMatchVol);
    case TFX_MATCH_COL_PRICE:
      return o.m_dPrice;
    case TFX_MATCH_COL_KIND:
      return static_cast<double>(o.m_nOffset);
    case TFX_MATCH_COL_DATE:
      return TFXDateSessionKey(o);
    case TFX_MATCH_COL_ORDERNO:
      return o.m_strOrderNo;
  }
  return std::monostate{};
}

// ---- The rows ----

void CRuvoTFXMatchRows::SetAnswer(std::vector<NXP_TFX_QUERYMATCH_RECORD> records) {
  ClearAll();
  m_answer.assign(records.begin(), records.end());
  // Set even when the list is empty, so that an answer without matches differs from no answer at
  // all. RefillRows and MergeNotice work only after this is set.
  m_bAnswer = true;
}

// The rows go first because in merged mode they refer to records owned by m_groups, which are
// destroyed by the clear that follows. The answer stays, so Fill can build everything again.
void CRuvoTFXMatchRows::ClearRows() {
  m_rows.Clear();
  m_groups.clear();
  m_totals.Clear();
}

void CRuvoTFXMatchRows::ClearAll() {
  // Comes before the answer is emptied, since in detail mode the rows refer to the records in
  // m_answer itself.
  ClearRows();
  m_answer.clear();
  m_bAnswer = false;
}

// Three matches with the same merge key give one row: the first call returns the new group for the
// caller to add, the next two change that group in place and return null.
const NXP_TFX_QUERYMATCH_RECORD* CRuvoTFXMatchRows::MergeIntoGroup(
    const NXP_TFX_QUERYMATCH_RECORD& match) {
  auto [at, made] = m_groups.try_emplace(TFXMatchMergeKey(match));
  if (made) {
    // The group is a copy of its first match, so merging never alters the kept answer and a later
    // switch to detail mode shows the single matches unchanged. Being on the heap, the group keeps
    // its address while the map grows.
    at->second = std::make_unique<NXP_TFX_QUERYMATCH_RECORD>(match);
    return at->second.get();
  }
  MergeTFXMatchInto(*at->second, match);
  return nullptr;
}

void CRuvoTFXMatchRows::Fill(int nProductKind, bool bMerged) {
  ClearRows();
  for (const NXP_TFX_QUERYMATCH_RECORD& match : m_answer) {
    if (!TFXProductPasses(nProductKind, TFXRecordKindOf(match))) continue;
    // Counted for each match that passes, before any grouping, so the totals come from the single
    // matches in both modes.
    m_totals.Add(match);
    if (!bMerged) {
      m_rows.Append(&match);
    } else if (const NXP_TFX_QUERYMATCH_RECORD* group = MergeIntoGroup(match)) {
      m_rows.Append(group);
    }
  }
  // Done once after all records are in; it lays out the rows from the records, where a spread
  // takes two rows.
  m_rows.BuildRows();
}

bool CRuvoTFXMatchRows::MergeNotice(const NXP_TFX_QUERYMATCH_RECORD& record, int nProductKind,
                                    bool bMerged) {
  // A notice cannot start a list: without an answer there is nothing to add its matches to, and
  // the next query brings them.
  if (!m_bAnswer) return false;
  const std::string key = TfxMatchKey(record);
  auto same = std::find_if(m_answer.begin(), m_answer.end(),
                           [&](const NXP_TFX_QUERYMATCH_RECORD& r) { return TfxMatchKey(r) == key; });
  const bool added = same == m_answer.end();
  const NXP_TFX_QUERYMATCH_RECORD* kept = nullptr;
  if (added) {
    // A deque keeps references to its elements valid when one is added at the end, so the rows
    // already built on addresses in m_answer stay good. A vector could move its elements here.
    m_answer.push_back(record);
    kept = &m_answer.back();
  } else {
    *same = record;
    kept = &*same;
  }
  // Checked after the record is stored: a match of another product kind is not shown now but is in
  // the answer for the next Fill.
  if (!TFXProductPasses(nProductKind, TFXRecordKindOf(*kept))) return false;
  // A match told again is counted once: only a new one joins its group.
  if (!added) return false;
  const NXP_TFX_QUERYMATCH_RECORD* row = bMerged ? MergeIntoGroup(*kept) : kept;
  if (row) {
    // New rows are put in front, and MergeNoticeAnswer relies on this when it takes the first
    // records as the new ones.
    m_rows.Prepend(row);
    m_rows.BuildRows();
  }
  // Also true when the match joined a group already shown: no row was added then, but the group's
  // figures changed.
  return true;
}

// Needed after notices, because MergeNotice leaves the totals alone. It sums the records shown,
// which in merged mode are the groups.
void CRuvoTFXMatchRows::RecomputeTotals() {
  m_totals.Clear();
  for (int i = 0; i < m_rows.GetRecordCount(); ++i)
    if (const NXP_TFX_QUERYMATCH_RECORD* r = m_rows.RecordAt(i)) m_totals.Add(*r);
}

// ---- The row record ----

CRuvoTFXQueryMatchRec::CRuvoTFXQueryMatchRec() {
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CXTPReportRecordItemDateTime);
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CReportRecordItemProdID(std::string(), std::string()));
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CXTPReportRecordItemText(std::string()));
}

// ---- The view ----

CViewRuvoTFXMatchOrder::CViewRuvoTFXMatchOrder() : CViewRuvoTFXQueryGrid(kTemplate) {}

CViewRuvoTFXMatchOrder::~CViewRuvoTFXMatchOrder() = default;

bool CViewRuvoTFXMatchOrder::ImportRowAt(int nPosition, COrder& order) const {
  const NXP_TFX_QUERYMATCH_RECORD* record = m_data.Rows().RecordOfRow(nPosition);
  if (!record || !order.ImportFutOptQueryMatchData(record)) return false;
  // The market price is kept in the row entry and not in the broker's record, so it is put on the
  // order after the import. The two rows of a spread share a record but can have different prices.
  if (const TFXRowEntry* row = m_data.Rows().RowAt(nPosition)) order.m_dCurPrice = row->dCurPrice;
  return true;
}

void CViewRuvoTFXMatchOrder::SetRowSortIndex(std::vector<RuvoSortEntry> entries, int nDirection) {
  // The grid sorts rows while the data sorts records, so the entries are converted first. Prices
  // live in the row entries and are filled again once the new order is set.
  m_data.Rows().SetSort(TFXRecordSortEntries(m_data.Rows(), std::move(entries)), nDirection);
  PriceRows();
}

std::string CViewRuvoTFXMatchOrder::GetTFXCellText(const COrder& order, int nColumn, int,
                                                   int nLeg, COLORREF* pTextColor) {
  return GetTFXMatchCellText(order, nColumn, nLeg, IsMergedMode(), pTextColor);
}

void CViewRuvoTFXMatchOrder::GetRowMetrics(CRuvoVirtualQueryRec* pRecord,
                                           XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                           XTP_REPORTRECORDITEM_METRICS* pItemMetrics,
                                           const COrder*) {
  if (pRecord) pRecord->GetBaseRowMetrics(pDrawArgs, pItemMetrics);
}

bool CViewRuvoTFXMatchOrder::IsMergedMode() {
  return SelectedData(GetOpenOnlyCombo()) == kModeMerged;
}

int CViewRuvoTFXMatchOrder::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewRuvoTFXQueryGrid::OnCreate(lpCreateStruct) == -1) return -1;
  // The page offers no order actions.
  for (int i = 0; i < 5; ++i) {
    GetActionButton(i).ShowWindow(SW_HIDE);
    GetActionButton(i).EnableWindow(FALSE);
  }
  // Created without a size, as RecalcLayout places it later. Being owner drawn, the list asks this
  // window for its row height and has it draw the rows, which WindowProc answers for this control
  // id.
  if (!m_listSummary.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER |
                                LVS_OWNERDRAWFIXED,
                            CRect(0, 0, 0, 0), this, kSummaryList))
    return -1;
  return 0;
}

void CViewRuvoTFXMatchOrder::OnSize(UINT nType, int cx, int cy) {
  CViewRuvoTFXQueryGrid::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  // The list is passed only once its window exists, so a size message that comes earlier still
  // lays out the rest.
  RecalcLayout(CRect(0, 0, cx, cy), GetGrid(), m_listSummary.m_hWnd ? &m_listSummary : nullptr,
               GetListContentWidth(0), GetFooterBar());
}

LRESULT CViewRuvoTFXMatchOrder::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM && wParam == kSummaryList && lParam) {
    DrawListItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam), &m_listSummary, {}, FALSE);
    return 1;
  }
  if (message == WM_MEASUREITEM && wParam == kSummaryList && lParam) {
    auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    CWindowDC dc(this);
    // The product is cut to whole pixels: a character 16 high gives 25.6 and so a row of 25.
    mis->itemHeight = static_cast<UINT>(kTfxSummaryRowFactor * dc.GetTextExtent(kTfxMeasureChar).cy);
    return 1;
  }
  return CViewRuvoTFXQueryGrid::WindowProc(message, wParam, lParam);
}

void CViewRuvoTFXMatchOrder::SetupSummaryList() {
  if (!m_listSummary.m_hWnd) return;
  while (m_listSummary.GetColumnCount() > 0) m_listSummary.DeleteColumn(0);
  m_listSummary.SetExtendedStyle(kTfxSummaryExStyle);
  for (int format : {LVCFMT_CENTER, LVCFMT_RIGHT, LVCFMT_CENTER, LVCFMT_RIGHT})
    m_listSummary.AddColumn("", kTfxSummaryColumnWidth, format);
}

void CViewRuvoTFXMatchOrder::ShowTotals() {
  if (!m_listSummary.m_hWnd) return;
  m_listSummary.DeleteAllItems();
  // The test is for an answer, not for rows: an answer with no match that passes still shows the
  // line with its totals, while a dropped answer leaves it empty.
  if (!m_data.HasAnswer()) return;
  const TFXMatchTotals& totals = m_data.GetTotals();
  m_listSummary.InsertItem(0, win::LoadStringText(kTfxBoughtText).c_str());
  m_listSummary.SetItemText(0, 1, FormatTFXTotal(totals.dBought).c_str());
  m_listSummary.SetItemText(0, 2, win::LoadStringText(kTfxSoldText).c_str());
  m_listSummary.SetItemText(0, 3, FormatTFXTotal(totals.dSold).c_str());
  AutoSizeListColumns(&m_listSummary, 0);
}

void CViewRuvoTFXMatchOrder::FillModeCombo() {
  CComboBox& combo = GetOpenOnlyCombo();
  if (!combo.m_hWnd) return;
  // Read before ResetContent, which also clears the selection. On the first fill it is -1, so the
  // first entry is chosen.
  const int previous = combo.GetCurSel();
  combo.ResetContent();
  for (const auto& [text, data] : std::vector<std::pair<UINT, int>>{
           {kTfxDetailModeText, kModeDetail}, {kTfxMergedModeText, kModeMerged}}) {
    const int i = combo.AddString(win::LoadStringText(text).c_str());
    // The mode is read back from the item data and not from the position, so it is set at the
    // index AddString returned.
    combo.SetItemData(i, static_cast<DWORD_PTR>(data));
  }
  combo.SetCurSel(previous >= 0 && previous < combo.GetCount() ? previous : 0);
}

void CViewRuvoTFXMatchOrder::OnInitialUpdate() {
  if (SkipInitialUpdate()) return;
  CViewRuvoTFXQueryGrid::OnInitialUpdate();
  CQotReportCtrl* grid = GetGrid();
  if (!grid || !grid->m_hWnd) return;
  BuildReportColumns(grid, kTfxMatchColumns, static_cast<int>(std::size(kTfxMatchColumns)));
  SetupColumns(grid);
  DropResult();
  // Both combos are filled before the columns are set up, because ApplyColumnVisibility reads the
  // mode from its combo. The fit comes last, when it is known which columns are visible.
  FillProductCombo(true);
  FillModeCombo();
  SetupSummaryList();
  ApplyColumnVisibility();
  grid->FitColumns(TRUE, GetFitColumn(), kFitMinWidth);
}

void CViewRuvoTFXMatchOrder::ApplyColumnVisibility() {
  CQotReportCtrl* grid = GetGrid();
  CXTPReportColumns* columns = grid ? grid->GetColumns() : nullptr;
  if (!columns) return;
  CComboBox* accounts = GetAccountCombo();
  // Until the mode combo has a window the page counts as in detail mode. A merged row can stand
  // for several matches, so the columns that tell of a single one are hidden then.
  const bool detail = !GetOpenOnlyCombo().m_hWnd || !IsMergedMode();
  const std::pair<int, bool> shown[] = {{TFX_MATCH_COL_ACCOUNT, accounts && accounts->GetCount() > 1},
                                        {TFX_MATCH_COL_TIME, detail},
                                        {TFX_MATCH_COL_DATE, detail},
                                        {TFX_MATCH_COL_ORDERNO, detail},
                                        {TFX_MATCH_COL_CURPRICE, detail}};
  for (const auto& [column, visible] : shown)
    if (CXTPReportColumn* c = columns->Find(column)) c->SetVisible(visible ? TRUE : FALSE);
  if (CXTPReportColumn* price = columns->Find(TFX_MATCH_COL_PRICE))
    price->SetCaption(win::LoadStringText(detail ? kTfxMatchPriceCaption : kTfxMergedPriceCaption));
}

void CViewRuvoTFXMatchOrder::OnTradeServiceChanged(const std::string& strServiceId,
                                                   BOOL bConnected) {
  CViewRuvoTFXQueryGrid::OnTradeServiceChanged(strServiceId, bConnected);
  ShowTotals();
}

void CViewRuvoTFXMatchOrder::OnSecondComboChange() {
  if (GetOpenOnlyCombo().GetCurSel() < 0) return;
  // The columns change even when there is no answer yet; RefillRows then returns without doing
  // anything.
  ApplyColumnVisibility();
  RefillRows();
}

// Leaves the answer in place, so RefillRows can bring the rows back without a query. DropResult
// forgets the answer too.
void CViewRuvoTFXMatchOrder::DropRows() {
  m_data.ClearRows();
  ClearVirtualRows();
  ShowTotals();
}

void CViewRuvoTFXMatchOrder::DropResult() {
  m_data.ClearAll();
  ClearVirtualRows();
  ShowTotals();
}

// Gives the symbols of records, not of rows, with both ends included, as one text: a spread in A
// and B followed by a match in C gives "A,B,C". A symbol that occurs twice is listed twice. With
// no records the last index is -1, the loop does not run and the text is empty.
std::string CViewRuvoTFXMatchOrder::RowSymbols(int nFirstRecord, int nLastRecord) const {
  std::string symbols;
  for (int i = nFirstRecord; i <= nLastRecord; ++i) {
    const NXP_TFX_QUERYMATCH_RECORD* r = m_data.Rows().RecordAt(i);
    if (!r) continue;
    for (const std::string& s : {TfxQuoteSymbolOf(r->match.szSymbol, sizeof r->match.szSymbol),
                                 TfxQuoteSymbolOf(r->szSymbol2, sizeof r->szSymbol2)})
      if (!s.empty()) symbols += s + ",";
  }
  if (!symbols.empty()) symbols.pop_back();
  return symbols;
}

// Takes the price of each row from the pool by its own leg's symbol. It only reads; the callers
// subscribe the symbols.
void CViewRuvoTFXMatchOrder::PriceRows() {
  auto& rows = m_data.Rows();
  for (int i = 0; i < rows.GetRowCount(); ++i) {
    TFXRowEntry* row = rows.RowAt(i);
    const NXP_TFX_QUERYMATCH_RECORD* r = rows.RecordAt(row->nRecord);
    if (!r) continue;
    row->dCurPrice = row->nLeg == 1 ? TfxPoolPrice(TfxQuoteSymbolOf(r->szSymbol2, sizeof r->szSymbol2))
                                    : TfxPoolPrice(TfxQuoteSymbolOf(r->match.szSymbol,
                                                                    sizeof r->match.szSymbol));
  }
}

BOOL CViewRuvoTFXMatchOrder::RefillRows() {
  if (!m_data.HasAnswer()) return FALSE;
  ClearSortMark();
  // The grid lets go of its rows before Fill, which destroys the old groups and builds new ones.
  // Prices are then set before InstallRows, so the rows are first shown with them.
  ClearVirtualRows();
  m_data.Fill(SelectedProductKind(), IsMergedMode());
  PriceRows();
  ShowTotals();
  InstallRows();
  SubscribeRowSymbols(RowSymbols(0, m_data.Rows().GetRecordCount() - 1), 1, kPriceColumn);
  AfterResult();
  return TRUE;
}

BOOL CViewRuvoTFXMatchOrder::AfterResult() {
  // Goes before the layout, because it resizes the summary columns and the layout takes the list's
  // width from them.
  ShowTotals();
  CRect rc;
  GetClientRect(&rc);
  if (rc.Width() > 0 && rc.Height() > 0)
    RecalcLayout(rc, GetGrid(), m_listSummary.m_hWnd ? &m_listSummary : nullptr,
                 GetListContentWidth(0), GetFooterBar());
  return TRUE;
}

BOOL CViewRuvoTFXMatchOrder::OnVirtualRowQuote(CStockKey* pKey, int nRow) {
  TFXRowEntry* row = m_data.Rows().RowAt(nRow);
  const NXP_TFX_QUERYMATCH_RECORD* r = m_data.Rows().RecordOfRow(nRow);
  if (!pKey || !row || !r) return FALSE;
  const std::string symbol = row->nLeg == 1
                                 ? TfxQuoteSymbolOf(r->szSymbol2, sizeof r->szSymbol2)
                                 : TfxQuoteSymbolOf(r->match.szSymbol, sizeof r->match.szSymbol);
  // A quote for another symbol leaves the price as it is, so a quote for the first leg does not
  // touch the row of the second.
  if (pKey->IsMyID(symbol)) row->dCurPrice = CStockMgr2::GetPriceNow(pKey, 0, std::string());
  return TRUE;
}

// ---- The query ----

BOOL CViewRuvoTFXMatchOrder::MakeRequest() {
  const int kind = SelectedProductKind();
  // A negative kind sends no request, and the rows on the page stay as they are.
  if (kind < 0) return FALSE;
  NXP_TFX_QUERY_INFO info{};
  info.nFlag = kTfxMatchQueryKind;
  info.nTradeType = COrderUtil::Transform(kind);
  info.nFirst = IsQueryLog() ? 0 : 1;
  return SendAccountsQuery(&NXPRequest_TFXQueryMatch, info);
}

BOOL CViewRuvoTFXMatchOrder::OnRequestResult(ITSResult* pResult) {
  // The old answer goes first, so that after each failure below the page is empty and does not
  // show old matches as if they were the new result.
  DropResult();
  ITSResultRecords* records = nullptr;
  if (!pResult || !NXPResult_TFXQueryMatch(pResult, &records, nullptr) || !records) return FALSE;
  // Collected apart from m_data, so a list that breaks off halfway is never shown as the whole
  // answer.
  std::vector<NXP_TFX_QUERYMATCH_RECORD> answer;
  const bool whole = ReadResultRecords<NXP_TFX_QUERYMATCH_RECORD>(
      *records, [&answer](const NXP_TFX_QUERYMATCH_RECORD& r) { answer.push_back(r); });
  // Released before the check, so that a broken list is released as well.
  records->Release();
  if (!whole) return FALSE;
  m_data.SetAnswer(std::move(answer));
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  if (IsQueryLog()) PostToStockMgr(this, static_cast<int>(kRequeryCode));
  return RefillRows();
}

// ---- Notices ----

bool CViewRuvoTFXMatchOrder::MergeNoticeAnswer(ITSResultTFXQueryOrderMatch* pAnswer) {
  bool changed = false;
  // Since new records come in front, the growth of the count tells where they are: with 5 records
  // before and 7 after, the new ones are 0 and 1, and only their symbols are subscribed. Matches
  // that joined existing groups do not count here.
  const int firstNew = m_data.Rows().GetRecordCount();
  try {
    for (int i = 0; i < pAnswer->GetMatchCount(); ++i)
      if (const NXP_TFX_QUERYMATCH_RECORD* m = pAnswer->GetMatch(i))
        if (m_data.MergeNotice(*m, SelectedProductKind(), IsMergedMode())) changed = true;
  } catch (const std::exception&) {
    // Only this notice's change is lost.
  }
  const int added = m_data.Rows().GetRecordCount() - firstNew;
  if (added > 0) {
    PriceRows();
    SubscribeRowSymbols(RowSymbols(0, added - 1), 1, kPriceColumn);
  }
  return changed;
}

// The totals are computed before they are shown and the prices set before the grid is refreshed.
// Called once per notice, after all its answers are merged.
void CViewRuvoTFXMatchOrder::ShowNoticeChange() {
  m_data.RecomputeTotals();
  ShowTotals();
  PriceRows();
  ShowNoticeRows();
}

BOOL CViewRuvoTFXMatchOrder::OnOrderNotice(const TRADE_NOTIFY_RECORD& notice) {
  if (!QueryNoticeOrderList(notice, 2, [this](ITSResultTFXQueryOrderMatch* answer) {
        MergeNoticeAnswer(answer);
      }))
    return FALSE;
  ShowNoticeChange();
  return TRUE;
}

BOOL CViewRuvoTFXMatchOrder::OnMatchNotice(const TRADE_NOTIFY_RECORD& notice) {
  // A notice without a match changes no match.
  if (notice.one.nMatchQty == 0) return FALSE;
  ITSResultTFXQueryOrderMatch* answer = QueryNoticeOrder(notice, 2);
  if (!answer) return FALSE;
  MergeNoticeAnswer(answer);
  // The answer can go at this point, because MergeNotice stored copies of its matches.
  answer->Release();
  ShowNoticeChange();
  return TRUE;
}

BOOL CViewRuvoTFXMatchOrder::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                       LRESULT* pResult) {
  if (message == WM_MV_NOTIFY) {
    const char* symbol = reinterpret_cast<const char*>(lParam);
    // Only these codes with a symbol that is not empty update a price; the grid is redrawn for
    // every code.
    if (wParam >= 3 && wParam <= 6 && symbol && *symbol) UpdateSymbolQuote(symbol, kPriceColumn);
    if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd) grid->RedrawControl();
    *pResult = 1;
    return TRUE;
  }
  return CViewRuvoTFXQueryGrid::OnMessage(message, wParam, lParam, pResult);
}
