/*
 * Asks the broker for the day's futures and options orders, keeps copies of the answered records
 * and shows the ones that pass the product and state filters in a virtual grid. MakeRequest sends
 * the query, OnRequestResult copies the answer into m_answer, and RefillRows builds m_rows, which
 * holds pointers into m_answer. Both must therefore be emptied or rebuilt together. Order and
 * match notices go through MergeOrderRecord, which updates a kept record in place or asks for a
 * new query. One template record draws the whole grid: the texts, colours, check and button states
 * are worked out per row from the record behind it.
 */
#include "qo/report/ViewRuvoTFXQueryOrder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "qo/base/AppWnd.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/ResultRecords.h"
#include "qo/report/RuvoTFXNoticeQuery.h"
#include "qo/report/StockQueryRules.h"
#include "qo/report/TradeRecordImport.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/report/ViewMessages.h"
#include "qo/session/TradeHelpers.h"
#include "qo/report/ViewTexts.h"
#include "qoCommon/QoModal.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderModify.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeTypes.h"
#include "qoUtil/QoLogMgr.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CRuvoTFXQueryOrderRec, CRuvoVirtualQueryRec)
IMPLEMENT_DYNCREATE(CViewRuvoTFXQueryOrder, CViewRuvoTFXQueryGrid)

namespace {

constexpr COLORREF kTfxBlack = RGB(0, 0, 0);
constexpr COLORREF kTfxRed = RGB(255, 0, 0);

// The order number cell's link covers the length of "A00000000".
constexpr int kTfxOrderNoLinkLength = 9;
constexpr int kTfxActionButtonWidth = 38;
// The order query's kind and the trade type it asks for (every kind).
constexpr int kTfxOrderQueryKind = 1;
// Price types that show a text instead of (or before) the price.
constexpr int kTfxPriceTypeMarket = 4;
constexpr int kTfxPriceTypeRange = 24;
constexpr UINT kTfxMarketText = 37229;
constexpr UINT kTfxRangeText = 37232;
// Time-in-force texts.
constexpr UINT kTfxFokText = 37282;
constexpr UINT kTfxIocText = 37283;
constexpr UINT kTfxRodText = 37279;

struct TfxOrderButton {
  int nBit;
  int nCommand;
  int nImage;
};
// The position in this table is also the button's position in the action cell: the row record adds
// the buttons in this order, and PrepareCell pairs button i with entry i to read its nBit.
// Reordering or inserting an entry has to keep that pairing. With nActions 0x03 both buttons are
// live, with 0x02 just the modify button.
constexpr TfxOrderButton kTfxButtons[] = {
    {0x01, QUERY_ROW_CANCEL, CViewRuvoTFXQueryOrder::kCancelImage},
    {0x02, QUERY_ROW_MODIFY, CViewRuvoTFXQueryOrder::kModifyImage}};

// Captions: the page's own where the shared ids name other columns.
const ReportColumnDef kTfxOrderColumns[] = {
    {RUNTIME_CLASS(CQotRepColCheck), 0, 61000, 36, -1, 0, 0, 1, 1, 0},
    {RUNTIME_CLASS(CQotReportCol), 1, 67440, 76, -1, 0, 1, 0, 1, 0},
    {RUNTIME_CLASS(CQotReportCol), 2, 61014, 70, -1, 1, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 3, 61021, 70, -1, 1, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 4, 67441, 70, -1, 0, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 5, 67442, 70, -1, 1, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 6, 67443, 70, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 7, 67444, 70, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 8, 67445, 70, -1, 1, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 9, 61120, 70, -1, 1, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 10, 67446, 70, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 11, 67447, 70, -1, 1, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 12, 67448, 70, -1, 1, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 13, 67449, 70, -1, 1, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 14, 67450, 70, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 15, 67451, 70, -1, 1, 1, 0, 1, 1},
};

std::string TfxRecordText(const char* psz, std::size_t n) { return RuvoOrderRecordText(psz, n); }

// The later of the order's two times; the first alone while the second is unset.
std::time_t TfxLaterTime(const COrder& o) {
  // An unset first time gives 0 even if the second time is set. With 1000 and 0 the result is
  // 1000, with 1000 and 1500 it is 1500, with 0 and 1500 it is 0.
  if (o.m_nOrderTime < 1) return 0;
  return std::max<std::time_t>(o.m_nOrderTime, o.m_nTime2);
}

// Ordinary price types show the bare price. Type 4 with price 0 shows the market text, but a
// non-zero price shows as a number. Type 24 with price 0 shows the range text alone, and with a
// price such as 18000 the range text, a blank and the price.
std::string TfxPriceCell(const COrder& o) {
  const std::string price = TFXPriceText(o.m_dPrice, o.m_nPriceDecimals);
  if (o.m_nPriceType != kTfxPriceTypeMarket && o.m_nPriceType != kTfxPriceTypeRange) return price;
  if (o.m_dPrice != 0)
    return o.m_nPriceType == kTfxPriceTypeRange ? win::LoadStringText(kTfxRangeText) + " " + price
                                             : price;
  return win::LoadStringText(o.m_nPriceType == kTfxPriceTypeMarket ? kTfxMarketText : kTfxRangeText);
}

// An unknown condition gives an empty cell rather than a number.
std::string TfxCondCell(int nCond) {
  switch (nCond) {
    case NX_COND_FOK:
      return win::LoadStringText(kTfxFokText);
    case NX_COND_IOC:
      return win::LoadStringText(kTfxIocText);
    case NX_COND_ROD:
      return win::LoadStringText(kTfxRodText);
  }
  return {};
}

std::string TfxIntText(int n) {
  // The longest int, "-2147483648", needs 11 characters and the terminator, so 16 bytes hold any
  // value.
  char text[16];
  std::snprintf(text, sizeof text, "%d", n);
  return text;
}

}  // namespace

// ---- Rules ----

bool TFXOrderPassesState(const NXP_TFX_QUERYORDER_RECORD& r, int nState) {
  const NXP_QUERYORDER_RECORD& o = r.order;
  // The broker still works an order that is working or partly matched.
  const bool working = IsOrderRecordOpen(o);
  switch (nState) {
    case kTFXStateOpen:
      // The quantities are checked besides the working flag. An order of 10 with 4 matched and 6
      // cancelled adds up to 10 and is left out of the open orders, while 4 matched and 3
      // cancelled leaves 3 and keeps it in.
      return working && o.nQtyMatched + o.nQtyCancelled != o.nQtyOriginal;
    case kTFXStateDone:
      return !working;
  }
  // kTFXStateAll and any value outside the two cases let the record pass.
  return true;
}

// The column is looked up in two steps: the first switch holds the columns that both legs of a
// spread show, the second those that belong to the order as a whole. A new column has to go into
// the switch that fits, or the second leg repeats it or stays blank.
std::string GetTFXOrderCellText(const COrder& o, int nColumn, int nLeg, COLORREF* pTextColor) {
  // Set before any column is looked at, so a caller that passes a pointer gets a defined colour
  // even for an unknown column or a blank second-leg cell. The pointer may be null.
  if (pTextColor) *pTextColor = kTfxBlack;
  const bool leg0 = nLeg != 1;
  switch (nColumn) {
    case TFX_ORDER_COL_ACCOUNT:
      return o.m_strAccountText.empty() ? o.m_strAccountID : o.m_strAccountText;
    case TFX_ORDER_COL_SIDE:
      if (pTextColor) *pTextColor = SideTextColor(TFXRowSide(o, nLeg));
      return TFXSideText(o, nLeg);
    case TFX_ORDER_COL_SYMBOL:
      return TFXSymbolText(o, nLeg);
  }
  // From here on the second leg's row stays blank, so quantities, price and times appear once per
  // spread.
  if (!leg0) return {};
  switch (nColumn) {
    case TFX_ORDER_COL_STATE:
      if (pTextColor && o.m_nStatusKind != 1) *pTextColor = kTfxRed;
      return o.m_strStatusText;
    case TFX_ORDER_COL_REMAIN: {
      // A volume of 10 with 3 matched shows "7", and a fully matched order shows "0". A negative
      // difference shows "--", though the sort key keeps the raw number.
      const int remain = o.m_nVolume - o.m_nMatchVol;
      return remain >= 0 ? TfxIntText(remain) : std::string("--");
    }
    case TFX_ORDER_COL_PRICE:
      return TfxPriceCell(o);
    case TFX_ORDER_COL_KIND:
      return ::GetTradeTypeText(o.m_nOffset);
    case TFX_ORDER_COL_COND:
      return TfxCondCell(o.m_nCond);
    case TFX_ORDER_COL_MATCHED:
      return o.m_nMatchVol > 0 ? TfxIntText(o.m_nMatchVol) : std::string("--");
    case TFX_ORDER_COL_TIME:
      return TFXTimeText(TfxLaterTime(o));
    case TFX_ORDER_COL_DATE:
      return TFXDateSessionText(o);
    case TFX_ORDER_COL_ORDERNO:
      return TFXOrderNoText(o);
    case TFX_ORDER_COL_AVGPRICE:
      return o.m_dAvgPrice > 0 ? TFXPriceText(o.m_dAvgPrice, o.m_nPriceDecimals)
                               : std::string("--");
    case TFX_ORDER_COL_TIME2:
      return TFXTimeText(o.m_nTime2);
  }
  return {};
}

// Numbers and times go in as doubles so that 9 sorts before 10, which a comparison of the cell
// texts would reverse. The time column uses the same later time that its cell shows, and the
// symbol is taken from the first leg. Columns without a case, such as the account, give the empty
// key.
RuvoOrderSortKey BuildTFXOrderSortKey(const COrder& o, int nColumn) {
  switch (nColumn) {
    case TFX_ORDER_COL_SIDE:
      return static_cast<double>(TFXSortSide(o));
    case TFX_ORDER_COL_SYMBOL:
      return TFXSymbolText(o, 0);
    case TFX_ORDER_COL_STATE:
      return o.m_strStatusText;
    case TFX_ORDER_COL_REMAIN:
      return static_cast<double>(o.m_nVolume - o.m_nMatchVol);
    case TFX_ORDER_COL_PRICE:
      return o.m_dPrice;
    case TFX_ORDER_COL_KIND:
      return static_cast<double>(o.m_nOffset);
    case TFX_ORDER_COL_COND:
      return static_cast<double>(o.m_nCond);
    case TFX_ORDER_COL_MATCHED:
      return static_cast<double>(o.m_nMatchVol);
    case TFX_ORDER_COL_TIME:
      return static_cast<double>(TfxLaterTime(o));
    case TFX_ORDER_COL_DATE:
      return TFXDateSessionKey(o);
    case TFX_ORDER_COL_ORDERNO:
      return TFXOrderNoText(o);
    case TFX_ORDER_COL_AVGPRICE:
      return o.m_dAvgPrice;
    case TFX_ORDER_COL_TIME2:
      return static_cast<double>(o.m_nTime2);
  }
  return std::monostate{};
}

// A false return leaves *pColor untouched, so the caller must test the result before using the
// colour. Any action bit counts here, not just the cancel bit.
bool GetTFXOrderRowColor(const COrder& o, COLORREF* pColor) {
  if (o.m_nActions != 0) {
    const int side = TFXSortSide(o);
    *pColor = GetColor(side == NX_SIDE_BUY    ? QOT_CLR_BUY_BASE
                       : side == NX_SIDE_SELL ? QOT_CLR_SELL_BASE
                                              : QOT_CLR_NULL_BASE);
    return true;
  }
  // A finished order with matches keeps the grid's colour.
  if (o.m_nMatchVol != 0) return false;
  *pColor = GetColor(QOT_CLR_NULL_BASE);
  return true;
}

// ---- The row record ----

CRuvoTFXQueryOrderRec::CRuvoTFXQueryOrderRec(HWND hView) {
  // The items must be added in the order of RuvoTFXOrderColumn, because the cells are later found
  // by that index. The check is item 0 and the second time item 15. An item added or left out in
  // the middle shifts all the cells after it.
  AddItem(new CQotRecItemCheck(0, std::string()));
  auto* actions = new CQuickButtonArray;
  for (const TfxOrderButton& b : kTfxButtons) actions->Add(b.nCommand, b.nImage);
  AddItem(new CQuickRecItemIconButton(actions, kTfxActionButtonWidth));
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CReportRecordItemProdID(std::string(), std::string()));
  CXTPReportRecordItem* state = AddItem(new CRecordItemVirtualText(std::string(), hView));
  state->AddHyperlink(0, kTfxOrderNoLinkLength);
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CXTPReportRecordItemDateTime);
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CXTPReportRecordItemDateTime);
}

// ---- The view ----

CViewRuvoTFXQueryOrder::CViewRuvoTFXQueryOrder() : CViewRuvoTFXQueryGrid(kTemplate) {}

CViewRuvoTFXQueryOrder::~CViewRuvoTFXQueryOrder() = default;

// The record is given m_hWnd, which its state cell receives, so the view's window must exist by
// the time the template is made.
CRuvoVirtualQueryRec* CViewRuvoTFXQueryOrder::MakeTemplateRecord() {
  return new CRuvoTFXQueryOrderRec(m_hWnd);
}

// Fails for a position with no record and for a record that COrder cannot import, so callers must
// not use the order after a false return.
bool CViewRuvoTFXQueryOrder::ImportRowAt(int nPosition, COrder& order) const {
  const NXP_TFX_QUERYORDER_RECORD* record = m_rows.RecordOfRow(nPosition);
  return record && order.ImportQueryFutOptData(record);
}

std::string CViewRuvoTFXQueryOrder::GetTFXCellText(const COrder& order, int nColumn, int,
                                                   int nLeg, COLORREF* pTextColor) {
  return GetTFXOrderCellText(order, nColumn, nLeg, pTextColor);
}

// Leaves the metrics alone when a pointer is missing or when GetTFXOrderRowColor gives no colour,
// and the background then stays as the grid had set it.
void CViewRuvoTFXQueryOrder::GetRowMetrics(CRuvoVirtualQueryRec*,
                                           XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                           XTP_REPORTRECORDITEM_METRICS* pItemMetrics,
                                           const COrder* pOrder) {
  COLORREF color = 0;
  if (pOrder && pDrawArgs && pDrawArgs->pControl && pItemMetrics &&
      GetTFXOrderRowColor(*pOrder, &color))
    pItemMetrics->clrBackground = color;
}

void CViewRuvoTFXQueryOrder::OnInitialUpdate() {
  if (SkipInitialUpdate()) return;
  CViewRuvoTFXQueryGrid::OnInitialUpdate();
  CQotReportCtrl* grid = GetGrid();
  if (!grid || !grid->m_hWnd) return;
  // The columns must exist before ApplyColumnVisibility looks them up, and the hiding comes before
  // FitColumns so that the widths are shared out with the final visibility already set.
  BuildReportColumns(grid, kTfxOrderColumns, static_cast<int>(std::size(kTfxOrderColumns)));
  SetupColumns(grid);
  DropResult();
  FillProductCombo(true);
  FillStateCombo();
  SetupSelectMenu();
  ApplyColumnVisibility();
  grid->FitColumns(TRUE, GetFitColumn(), kFitMinWidth);
}

int CViewRuvoTFXQueryOrder::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewRuvoTFXQueryGrid::OnCreate(lpCreateStruct) == -1) return -1;
  // One menu button takes the four selection buttons' place; the batch cancel stays.
  return CreateSelectButton();
}

void CViewRuvoTFXQueryOrder::OpenSelectMenu() {
  m_btnSelect.ShowMenuBelow(this, TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                            this);
}

// Fills the combo that GetOpenOnlyCombo returns with this page's three states. The state is stored
// as item data and read back from there, so the entries can be reordered without touching the
// filter.
void CViewRuvoTFXQueryOrder::FillStateCombo() {
  CComboBox& states = GetOpenOnlyCombo();
  if (!states.m_hWnd) return;
  states.ResetContent();
  for (const auto& [text, data] : std::vector<std::pair<UINT, int>>{
           {IDS_QUERY_ALL_ORDERS, kTFXStateAll}, {37286, kTFXStateOpen}, {41412, kTFXStateDone}}) {
    // The data is set through the index AddString returns, since a sorted combo may insert the
    // text at another place than the loop's position.
    const int i = states.AddString(win::LoadStringText(text).c_str());
    states.SetItemData(i, static_cast<DWORD_PTR>(data));
  }
  states.SetCurSel(0);
}

// Without an account combo, or with a single entry in it, the account column is hidden. A column
// that the grid doesn't have is skipped.
void CViewRuvoTFXQueryOrder::ApplyColumnVisibility() {
  CXTPReportColumns* columns = GetGrid() ? GetGrid()->GetColumns() : nullptr;
  if (!columns) return;
  CComboBox* accounts = GetAccountCombo();
  const std::pair<int, bool> shown[] = {
      {TFX_ORDER_COL_ACCOUNT, accounts && accounts->GetCount() > 1},
      {TFX_ORDER_COL_TIME2, false},
      {TFX_ORDER_COL_AVGPRICE, false}};
  for (const auto& [column, visible] : shown)
    if (CXTPReportColumn* c = columns->Find(column)) c->SetVisible(visible ? TRUE : FALSE);
}

// ---- Rows ----

bool CViewRuvoTFXQueryOrder::Passes(const NXP_TFX_QUERYORDER_RECORD& record) {
  // A negative value for the state, as for a missing selection, is raised to 0, which is
  // kTFXStateAll, so the state filter then lets everything pass.
  return TFXProductPasses(SelectedProductKind(), TFXRecordKindOf(record)) &&
         TFXOrderPassesState(record, std::max(0, SelectedData(GetOpenOnlyCombo())));
}

void CViewRuvoTFXQueryOrder::DropRows() {
  m_rows.Clear();
  ClearVirtualRows();
}

// The rows still point at the cleared records until DropRows has run, so nothing that draws or
// reads rows may come between these steps. m_bAnswer goes false as well, which makes RefillRows
// and MergeOrderRecord refuse to work until the next answer.
void CViewRuvoTFXQueryOrder::DropResult() {
  m_answer.clear();
  m_bAnswer = false;
  DropRows();
}

// Works on the kept answer alone and sends nothing to the broker, which is why a filter change can
// call it directly. It returns FALSE when there is no answer.
BOOL CViewRuvoTFXQueryOrder::RefillRows() {
  if (!m_bAnswer) return FALSE;
  // Rows shown afresh come in the answer's order.
  ClearSortMark();
  m_rows.Clear();
  ClearVirtualRows();
  // The loop must go by reference: Append gets the address of the record inside m_answer, and the
  // address of a loop copy would be dead after each turn. BuildRows follows once all records are
  // in, as a spread takes two rows and row numbers therefore differ from record numbers.
  for (const NXP_TFX_QUERYORDER_RECORD& r : m_answer)
    if (Passes(r)) m_rows.Append(&r);
  m_rows.BuildRows();
  InstallRows();
  return TRUE;
}

// The flag belongs to the record, so both rows of a spread give the same answer here. PrepareCell
// is what keeps the tick off the second leg.
BOOL CViewRuvoTFXQueryOrder::IsRowChecked(int nRow) {
  const TFXRecordEntry* entry = m_rows.EntryOfRow(nRow);
  return entry && entry->nChecked ? TRUE : FALSE;
}

// Walks records rather than rows, so a spread is handled once. Records hidden by the filters are
// not in m_rows and are not touched.
void CViewRuvoTFXQueryOrder::SetChecks(int nMode) {
  for (int i = 0; i < m_rows.GetRecordCount(); ++i) {
    const NXP_TFX_QUERYORDER_RECORD* r = m_rows.RecordAt(i);
    TFXRecordEntry* entry = m_rows.EntryAt(i);
    // Orders that cannot be cancelled keep their flag.
    if (!r || !entry || !(r->order.nActions & 0x01)) continue;
    switch (nMode) {
      case 0:
        entry->nChecked = 0;
        break;
      case 1:
        entry->nChecked = 1;
        break;
      default:
        // A side choice replaces the earlier selection: taking the sell orders also unchecks the
        // cancellable orders of the other side.
        entry->nChecked = r->order.nSide == nMode ? 1 : 0;
        break;
    }
  }
  if (GetGrid() && GetGrid()->m_hWnd) GetGrid()->Populate();
}

void CViewRuvoTFXQueryOrder::CheckAllRows() { SetChecks(1); }
void CViewRuvoTFXQueryOrder::UncheckAllRows() { SetChecks(0); }
void CViewRuvoTFXQueryOrder::CheckBuyRows() { SetChecks(NX_SIDE_BUY); }
void CViewRuvoTFXQueryOrder::CheckSellRows() { SetChecks(NX_SIDE_SELL); }

// Unlike SetChecks, which calls Populate, a single flip just redraws the control.
void CViewRuvoTFXQueryOrder::ToggleRowCheck(int nRow) {
  const NXP_TFX_QUERYORDER_RECORD* r = m_rows.RecordOfRow(nRow);
  TFXRecordEntry* entry = m_rows.EntryOfRow(nRow);
  if (!r || !entry || m_rows.LegOfRow(nRow) != 0 || !(r->order.nActions & 0x01)) return;
  entry->nChecked = entry->nChecked ? 0 : 1;
  if (GetGrid() && GetGrid()->m_hWnd) GetGrid()->RedrawControl();
}

// ---- The query ----

BOOL CViewRuvoTFXQueryOrder::MakeRequest() {
  // A negative product kind means that there is nothing valid to ask for, so no request goes out.
  if (SelectedProductKind() < 0) return FALSE;
  NXP_TFX_QUERY_INFO info{};
  info.nFlag = kTfxOrderQueryKind;
  info.nTradeType = COrderUtil::Transform(kTFXKindAll);
  // A query marked for the log sends 0 here, any other sends 1.
  info.nFirst = IsQueryLog() ? 0 : 1;
  return SendAccountsQuery(&NXPRequest_TFXQueryAll, info);
}

BOOL CViewRuvoTFXQueryOrder::OnRequestResult(ITSResult* pResult) {
  // The old result goes first, so a failed or unreadable answer leaves an empty page instead of
  // stale orders.
  DropResult();
  ITSResultRecords* records = nullptr;
  if (!pResult || !NXPResult_TFXQueryAll(pResult, &records, nullptr) || !records) return FALSE;
  // Each record is copied into m_answer, so the record list can be released right after the read.
  // If the read fails, m_bAnswer stays false and whatever was copied so far is not shown.
  if (ReadResultRecords<NXP_TFX_QUERYORDER_RECORD>(
          *records, [this](const NXP_TFX_QUERYORDER_RECORD& r) { m_answer.push_back(r); }))
    m_bAnswer = true;
  records->Release();
  if (!m_bAnswer) return FALSE;
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  if (IsQueryLog()) PostToStockMgr(this, static_cast<int>(kRequeryCode));
  return RefillRows();
}

// ---- Notices ----

BOOL CViewRuvoTFXQueryOrder::MergeOrderRecord(const NXP_TFX_QUERYORDER_RECORD* pRecord) {
  // Without a complete answer there is nothing to merge into, and a single order must not pass for
  // the whole list.
  if (!pRecord || !m_bAnswer) return FALSE;
  try {
    const std::string account = TfxRecordText(pRecord->order.szAccount, sizeof pRecord->order.szAccount);
    const std::string orderNo = TfxRecordText(pRecord->order.szOrderNo, sizeof pRecord->order.szOrderNo);
    // Account and order number together identify an order, since the same number may occur under
    // two accounts. The fields are compared as texts read with their field sizes, not as raw
    // bytes.
    auto same = std::find_if(m_answer.begin(), m_answer.end(), [&](const auto& r) {
      return TfxRecordText(r.order.szAccount, sizeof r.order.szAccount) == account &&
             TfxRecordText(r.order.szOrderNo, sizeof r.order.szOrderNo) == orderNo;
    });
    const bool added = same == m_answer.end();
    const NXP_TFX_QUERYORDER_RECORD* kept = nullptr;
    if (added) {
      m_answer.push_back(*pRecord);
      kept = &m_answer.back();
    } else {
      *same = *pRecord;
      kept = &*same;
    }
    // The kept answer is already updated at this point. Returning FALSE just means that no visible
    // row changed; the record turns up when RefillRows runs with another product chosen.
    if (!TFXProductPasses(SelectedProductKind(), TFXRecordKindOf(*kept))) return FALSE;
    COrder scratch;
    // The import is a trial: scratch is thrown away, and a record that cannot become an order is
    // not given a row.
    if (!scratch.ImportQueryFutOptData(kept)) return FALSE;
    const int state = std::max(0, SelectedData(GetOpenOnlyCombo()));
    if (added) {
      if (!TFXOrderPassesState(*kept, state)) return FALSE;
      // A new order goes on top. BuildRows has to follow, because all later rows move down by one,
      // or by two for a spread.
      m_rows.Prepend(kept);
      m_rows.BuildRows();
    } else {
      int index = -1;
      // The entry is found by address, which works because m_rows holds pointers into m_answer.
      for (int i = 0; i < m_rows.GetRecordCount() && index < 0; ++i)
        if (m_rows.RecordAt(i) == kept) index = i;
      if (!TFXOrderPassesState(*kept, state) || index < 0) {
        // The order leaves (or joins) the chosen state: the rows come afresh from the broker.
        PostMessage(QOT_REQUERY, 0, 0);
        return TRUE;
      }
      // An order that can no longer be cancelled loses its check, so that CancelCheckedRows does
      // not send it.
      if (!(kept->order.nActions & 0x01)) m_rows.EntryAt(index)->nChecked = 0;
    }
    ClearSortMark();
    return TRUE;
  } catch (const std::exception&) {
    return FALSE;
  }
}

BOOL CViewRuvoTFXQueryOrder::OnOrderNotice(const TRADE_NOTIFY_RECORD& notice) {
  // The lambda merges each answered order and ignores the single results, so the rows are shown
  // again whenever the list query itself succeeds.
  if (!QueryNoticeOrderList(notice, 1, [this](ITSResultTFXQueryOrderMatch* answer) {
        MergeOrderRecord(answer->GetOrder());
      }))
    return FALSE;
  ShowNoticeRows();
  return TRUE;
}

BOOL CViewRuvoTFXQueryOrder::OnMatchNotice(const TRADE_NOTIFY_RECORD& notice) {
  ITSResultTFXQueryOrderMatch* answer = QueryNoticeOrder(notice, 1);
  if (!answer) return FALSE;
  ShowAnswerTime(answer->GetAnswerTime() ? answer->GetAnswerTime() : "");
  // The merge reads the order out of the answer and copies it, so the release has to come after it
  // and is safe to do before the rows are shown.
  const BOOL merged = MergeOrderRecord(answer->GetOrder());
  answer->Release();
  if (merged) ShowNoticeRows();
  return merged;
}

// ---- Row actions ----

int CViewRuvoTFXQueryOrder::CommandToOrderAction(int nCommand) {
  switch (nCommand) {
    case QUERY_ROW_CANCEL:
    case 6906:
      return SEND_CANCEL;
    case QUERY_ROW_MODIFY:
      return SEND_MODIFY;
    case 6904:
      return 0;
    case 6909:
      return 3;
  }
  return nCommand;
}

// Returns 0 when the command was not taken: another command, a spread's second leg, a row without
// an order or no deal manager. It returns 1 once handled, also when the user closes the modify
// dialog without OK and nothing is sent.
LRESULT CViewRuvoTFXQueryOrder::RunRowCommand(int nRow, int nCommand) {
  if (nCommand != QUERY_ROW_CANCEL && nCommand != QUERY_ROW_MODIFY) return 0;
  if (m_rows.LegOfRow(nRow) != 0) return 0;
  VIEW_ROW_DATA data;
  GetOrderAt(data, nRow);
  if (!data.HasOrder() || !DealMgr()) return 0;
  std::vector<COrder> orders{*data.order};
  int action = SEND_CANCEL;
  if (nCommand == QUERY_ROW_MODIFY) {
    // The dialog gets the address of the copy in the vector, and that same copy is sent
    // afterwards. The vector must not grow while the dialog holds the pointer.
    COrderModifyFutOpt dlg(&orders.front(), this);
    dlg.SetCreditType(DealMgr()->GetCreditType());
    if (qoDoModal(&dlg) != IDOK) return 1;
    action = dlg.m_nModifyType ? SEND_MODIFY : SEND_CHANGE;
  }
  SendRowOrders(orders, action);
  return 1;
}

void CViewRuvoTFXQueryOrder::CancelCheckedRows() {
  // The batch cancel stands between the procedure log's start and end lines ("Cancel").
  const std::string name = GetTradeActionName(QUERY_ROW_CANCEL);
  CQoLogMgr::WriteProcStart(name.c_str());
  // The destructor writes the end line on every way out of the function, an exception included. It
  // refers to name, which must stay declared before it so that it is destroyed later.
  struct ProcEnd {
    const std::string& name;
    ~ProcEnd() { CQoLogMgr::WriteProcEnd(name.c_str()); }
  } end{name};
  std::vector<COrder> orders;
  // Going through records sends one cancel for a spread although it fills two rows. Records that
  // cannot be imported are skipped, and the rest are gathered and handed to CancelOrders in one
  // call, even when the list is empty.
  for (int i = 0; i < m_rows.GetRecordCount(); ++i) {
    const NXP_TFX_QUERYORDER_RECORD* r = m_rows.RecordAt(i);
    const TFXRecordEntry* entry = m_rows.EntryAt(i);
    if (!r || !entry || !entry->nChecked) continue;
    COrder order;
    if (!order.ImportQueryFutOptData(r)) continue;
    FillServiceTSID(&order);
    FillOrderMarketInfo(&order);
    FillOrderAccount(&order);
    orders.push_back(order);
  }
  CancelOrders(orders);
}

// The cells belong to the shared template record and still hold what the previous row set. Each
// state is therefore written both ways, on and off, for the row about to be drawn.
void CViewRuvoTFXQueryOrder::PrepareCell(XTP_NM_REPORTRECORDITEM* pItem) {
  if (!pItem->pRow || !pItem->pItem || !pItem->pColumn) return;
  const int row = pItem->pRow->GetIndex();
  const bool leg0 = m_rows.LegOfRow(row) == 0;
  const NXP_TFX_QUERYORDER_RECORD* r = m_rows.RecordOfRow(row);
  // A row without a record counts as having no actions, which clears its check and disables its
  // buttons.
  const int actions = r ? r->order.nActions : 0;
  switch (pItem->pColumn->GetItemIndex()) {
    case TFX_ORDER_COL_CHECK: {
      const bool live = leg0 && (actions & 0x01) != 0;
      pItem->pItem->SetEditable(leg0);
      pItem->pItem->SetChecked(live && IsRowChecked(row));
      break;
    }
    case TFX_ORDER_COL_ACTIONS:
      if (auto* cell = dynamic_cast<CQuickRecItemIconButton*>(pItem->pItem)) {
        // Bounded by both the cell's buttons and the table, so neither is read past its end if
        // their sizes come to differ.
        for (int i = 0; i < cell->GetActions()->GetSize() && i < static_cast<int>(std::size(kTfxButtons));
             ++i)
          cell->GetActions()->GetAt(i)->bEnabled = leg0 && (actions & kTfxButtons[i].nBit) ? 1 : 0;
      }
      break;
    case TFX_ORDER_COL_STATE:
      if (auto* cell = dynamic_cast<CRecordItemVirtualText*>(pItem->pItem); cell && leg0)
        cell->SetUnderline(FALSE);
      break;
  }
}
