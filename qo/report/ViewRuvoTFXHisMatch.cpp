/*
 * Queries past matches over a date range and shows them in a virtual grid. RunUserQuery leads to
 * MakeRequest, which notes the account asked for; OnRequestResult reads the answer into m_data,
 * and RefillRows filters it into rows by product kind and account. A new account or product choice
 * filters the kept answer again without a query. Cell texts and sort keys come from a record
 * imported into an order. CacheResult and RestoreCachedResult carry an answer and its choices over
 * to a later showing of the page.
 */
#include "qo/report/ViewRuvoTFXHisMatch.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ResultRecords.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/report/ViewCsvExport.h"
#include "qo/report/ViewMessages.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CRuvoTFXHisMatchRec, CRuvoVirtualQueryRec)
IMPLEMENT_DYNCREATE(CViewRuvoTFXHisMatch, CViewRuvoTFXQueryGrid)

namespace {

constexpr COLORREF kHisMatchBlack = RGB(0, 0, 0);
constexpr int kHisMatchGap = 3;
constexpr int kHisPickerWidth = 110;
constexpr int kHisPickerGap = 6;
constexpr int kHisPickerHeight = 22;

#define TFX_HISMATCH_COLUMN(index, caption, align) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, 70, -1, 1, align, 0, 1, 1 }
// Captions by what the columns hold (成交日期, 買賣, 商品, 成交數量, 成交價, 委託書號): our string
// table gives 61019, 61091, 61096 and 61003 the texts of other views' columns (a price, the
// settlement date, the closable lots, the kind).
const ReportColumnDef kHisMatchColumns[] = {
    TFX_HISMATCH_COLUMN(0, 61429, 1), TFX_HISMATCH_COLUMN(1, 61021, 1),
    TFX_HISMATCH_COLUMN(2, 61002, 1), TFX_HISMATCH_COLUMN(3, 61025, 2),
    TFX_HISMATCH_COLUMN(4, 61053, 2), TFX_HISMATCH_COLUMN(5, 67449, 1),
};
#undef TFX_HISMATCH_COLUMN

std::string HisText(const char* psz, std::size_t n) { return RuvoOrderRecordText(psz, n); }

std::string DateText(std::time_t t) {
  // A time of 0 or below counts as no date and leaves the cell empty. Other times are shown as
  // local dates, whose ten characters and terminator fit the buffer.
  if (t < 1) return {};
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[16];
  std::strftime(text, sizeof text, "%Y/%m/%d", &tm);
  return text;
}

}  // namespace

// ---- Records and cells ----

bool IsTFXSpreadRecord(const NXP_TFX_QUERYHISMATCH_REC& r) { return IsTFXSpreadRecord(r.fill); }

template <>
int TFXRecordKindOf(const NXP_TFX_QUERYHISMATCH_REC& r) {
  return TFXRecordKindOf(r.fill);
}

// The embedded fill gives the order its common fields; the second leg's price and quantity stand
// outside the fill, so they are set after the import, for spreads alone. When the fill does not
// import, the order must not be used.
bool ImportTFXHisMatch(const NXP_TFX_QUERYHISMATCH_REC& record, COrder& order) {
  if (!order.ImportFutOptQueryMatchData(&record.fill)) return false;
  if (IsTFXSpreadRecord(record)) {
    order.m_dLeg2Price = record.dPrice2;
    order.m_nLeg2MatchVol = record.nQty2;
  }
  return true;
}

std::string GetTFXHisMatchCellText(const COrder& o, int nColumn, int nLeg, COLORREF* pTextColor) {
  if (pTextColor) *pTextColor = kHisMatchBlack;
  // Any leg number but 1 reads as the first leg. The date and order number are blank on leg 1, so
  // a spread shows them once, while side, symbol, quantity and price are answered for each leg.
  const bool leg0 = nLeg != 1;
  switch (nColumn) {
    case TFX_HISMATCH_COL_DATE:
      return leg0 ? DateText(o.m_nOrderTime) : std::string();
    case TFX_HISMATCH_COL_SIDE:
      if (pTextColor) *pTextColor = SideTextColor(TFXRowSide(o, nLeg));
      return TFXSideText(o, nLeg);
    case TFX_HISMATCH_COL_SYMBOL: {
      const std::string text = TFXSymbolText(o, nLeg);
      // When no symbol text can be built, the order's raw symbol for that leg stands in, so the
      // cell still names the product.
      return text.empty() ? (leg0 ? o.m_strSymbol : o.m_strLeg2Symbol) : text;
    }
    case TFX_HISMATCH_COL_QTY: {
      const int qty = leg0 ? o.m_nMatchVol : o.m_nLeg2MatchVol;
      if (qty <= 0) return "--";
      return COrderUtil::ConvertNumber(std::to_string(qty), -1);
    }
    case TFX_HISMATCH_COL_PRICE:
      return TFXPriceText(leg0 ? o.m_dPrice : o.m_dLeg2Price, o.m_nPriceDecimals);
    case TFX_HISMATCH_COL_ORDERNO:
      return leg0 ? TFXOrderNoText(o) : std::string();
  }
  return {};
}

// The key's type follows the column: numbers for date, side, quantity and price, text for symbol
// and order number, and an empty key for an unknown column. Quantity and price sort by the first
// leg's values; the symbol may sort by the second leg's.
RuvoOrderSortKey BuildTFXHisMatchSortKey(const COrder& o, int nColumn) {
  switch (nColumn) {
    case TFX_HISMATCH_COL_DATE:
      return static_cast<double>(o.m_nOrderTime);
    case TFX_HISMATCH_COL_SIDE:
      return static_cast<double>(TFXSortSide(o));
    case TFX_HISMATCH_COL_SYMBOL:
      return TFXSymbolText(o, TFXSortsByLeg2(o) ? 1 : 0);
    case TFX_HISMATCH_COL_QTY:
      return static_cast<double>(o.m_nMatchVol);
    case TFX_HISMATCH_COL_PRICE:
      return o.m_dPrice;
    case TFX_HISMATCH_COL_ORDERNO:
      return TFXOrderNoText(o);
  }
  return std::monostate{};
}

// The grid draws a quantity of 0 as "--"; here that text becomes "0", so the column stays numeric.
// A "--" in another column passes unchanged.
std::string TFXHisMatchExportText(const std::string& strCell, int nColumn) {
  if (nColumn == TFX_HISMATCH_COL_QTY && strCell == "--") return "0";
  return strCell;
}

// Quantity and price are the numeric columns and give false, as does an index outside the columns.
bool IsTFXHisMatchTextColumn(int nColumn) {
  return nColumn == TFX_HISMATCH_COL_DATE || nColumn == TFX_HISMATCH_COL_SIDE ||
         nColumn == TFX_HISMATCH_COL_SYMBOL || nColumn == TFX_HISMATCH_COL_ORDERNO;
}

// ---- The rows ----

void CRuvoTFXHisMatchRows::SetAnswer(std::vector<NXP_TFX_QUERYHISMATCH_REC> records) {
  // The old rows go before the new records come in. m_bAnswer marks an answer even when it holds
  // no records, which tells an empty answer from none at all.
  ClearAll();
  m_answer.assign(records.begin(), records.end());
  m_bAnswer = true;
}

void CRuvoTFXHisMatchRows::ClearAll() {
  m_rows.Clear();
  m_answer.clear();
  m_bAnswer = false;
}

// Rebuilds the rows from the kept answer, so it can run again for each new choice. The result
// counts the records that pass, not grid rows. With no account selected, or another one than was
// queried, nothing passes and the result is 0.
int CRuvoTFXHisMatchRows::Fill(int nProductKind, const std::string& strSelectedAccount,
                               const std::string& strQueriedAccount) {
  m_rows.Clear();
  int count = 0;
  // The rows are the queried account's, shown only while it is the selected one.
  const bool account = !strSelectedAccount.empty() && strSelectedAccount == strQueriedAccount;
  for (const NXP_TFX_QUERYHISMATCH_REC& r : m_answer) {
    if (!account || !TFXProductPasses(nProductKind, TFXRecordKindOf(r))) continue;
    ++count;
    m_rows.Append(&r);
  }
  m_rows.BuildRows();
  return count;
}

// ---- The row record ----

CRuvoTFXHisMatchRec::CRuvoTFXHisMatchRec() {
  // One item per column, added in the order of kHisMatchColumns: the product item must stay third
  // and the two number items fourth and fifth, or cells and headers no longer match.
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CReportRecordItemProdID(std::string(), std::string()));
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CXTPReportRecordItemText(std::string()));
}

// ---- The view ----

CViewRuvoTFXHisMatch::CViewRuvoTFXHisMatch() : CViewRuvoTFXQueryGrid(kTemplate) {
  // The page asks only when the user does.
  m_bAutoQuery = false;
}

CViewRuvoTFXHisMatch::~CViewRuvoTFXHisMatch() = default;

int CViewRuvoTFXHisMatch::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewRuvoTFXQueryGrid::OnCreate(lpCreateStruct) == -1) return -1;
  // The base's five action buttons have no use here; they are disabled as well as hidden so that
  // the keyboard cannot reach them.
  for (int i = 0; i < 5; ++i) {
    GetActionButton(i).ShowWindow(SW_HIDE);
    GetActionButton(i).EnableWindow(FALSE);
  }
  // The date pickers take the place of the second combo; the query button follows them.
  CComboBox& second = GetOpenOnlyCombo();
  CRect at;
  // The hidden combo's place, turned from screen to client coordinates, is where the pickers
  // start.
  second.GetWindowRect(&at);
  ScreenToClient(&at);
  second.ShowWindow(SW_HIDE);
  second.EnableWindow(FALSE);
  CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  // x runs along the row: with the combo at 300, the first picker spans 300 to 410, the second 416
  // to 526, and the query button lands at 532 with its own top and size.
  int x = at.left;
  for (CDateTimeCtrl* picker : {&m_pickerFromDate, &m_pickerToDate}) {
    const UINT id = picker == &m_pickerFromDate ? IDC_VIEW_FROM_DATE : IDC_VIEW_TO_DATE;
    if (!picker->Create(WS_CHILD | WS_VISIBLE | DTS_SHORTDATEFORMAT,
                        CRect(x, at.top, x + kHisPickerWidth, at.top + kHisPickerHeight), this, id))
      return -1;
    picker->SetFont(font, FALSE);
    x += kHisPickerWidth + kHisPickerGap;
  }
  if (CXTButton* query = GetQueryButton()) {
    CRect q;
    query->GetWindowRect(&q);
    ScreenToClient(&q);
    query->MoveWindow(x, q.top, q.Width(), q.Height(), FALSE);
  }
  if (!CreateViewExportButton(this, m_btnExport, m_tooltip, kExportId, at.top - 2)) return -1;
  return 0;
}

void CViewRuvoTFXHisMatch::OnInitialUpdate() {
  if (SkipInitialUpdate()) return;
  CViewRuvoTFXQueryGrid::OnInitialUpdate();
  CQotReportCtrl* grid = GetGrid();
  if (!grid || !grid->m_hWnd) return;
  BuildReportColumns(grid, kHisMatchColumns, static_cast<int>(std::size(kHisMatchColumns)));
  SetupColumns(grid);
  // The product entries are there before the kept answer picks its own.
  FillProductCombo(false);
  CRect rc;
  GetClientRect(&rc);
  // The width is taken from the client area here because the export button got only its height
  // position in OnCreate.
  LayoutTitleRow(rc.Width());
  RestoreCachedResult();
  grid->FitColumns(TRUE, GetFitColumn(), kFitMinWidth);
}

void CViewRuvoTFXHisMatch::OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) {
  CViewRuvoTFXQueryGrid::OnTradeServiceChanged(strServiceId, bConnected);
  if (!bConnected) {
    // The kept answer stays, but an empty queried account equals no selected one, so a refill
    // shows no rows until a new request has been sent.
    m_strQueriedAccount.clear();
    m_strQueriedAccount2.clear();
    return;
  }
  // The query log is switched off for the refill, since RefillRows would otherwise report missing
  // data nobody asked for, and is then put back.
  const int log = IsQueryLog() ? 1 : 0;
  SetQueryLog(0);
  RefillRows();
  SetQueryLog(log);
}

void CViewRuvoTFXHisMatch::LayoutTitleRow(int cx) {
  // Without its window the button has no rectangle to read.
  if (!m_btnExport.m_hWnd) return;
  CRect at;
  m_btnExport.GetWindowRect(&at);
  ScreenToClient(&at);
  const int left = cx - at.Width() - kHisMatchGap;
  if (left <= 0) {
    m_btnExport.ShowWindow(SW_HIDE);
    return;
  }
  m_btnExport.ShowWindow(SW_SHOW);
  CWnd* label = GetDlgItem(IDC_VIEW_TITLE3);
  CXTButton* query = GetQueryButton();
  // Both are shown again on each pass, so a label hidden in a narrow view returns when the view
  // widens.
  for (CWnd* w : {label, static_cast<CWnd*>(query)}) {
    if (!w || !w->m_hWnd) continue;
    w->ShowWindow(SW_SHOW);
    CRect r;
    w->GetWindowRect(&r);
    ScreenToClient(&r);
    // A label in the way is hidden; a query button in the way hides the export button instead.
    // With a width of 400 and a 20-pixel button, left is 377, so a label ending at 375 is hidden
    // because 378 exceeds 377.
    if (r.right + kHisMatchGap > left) (w == label ? w : &m_btnExport)->ShowWindow(SW_HIDE);
  }
  m_btnExport.MoveWindow(left, at.top, at.Width(), at.Height(), TRUE);
}

void CViewRuvoTFXHisMatch::OnSize(UINT nType, int cx, int cy) {
  CViewRuvoTFXQueryGrid::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  LayoutTitleRow(cx);
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd)
    grid->FitColumns(TRUE, GetFitColumn(), kFitMinWidth);
}

void CViewRuvoTFXHisMatch::OnDestroy() {
  // The rows are dropped while the grid's window still exists, before the base's step.
  DropResult();
  CViewRuvoTFXQueryGrid::OnDestroy();
}

// Empty when no account is selected; Fill then shows no rows and CacheResult keeps nothing.
std::string CViewRuvoTFXHisMatch::SelectedAccountText() const {
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  return account ? HisText(account->szAccount, sizeof account->szAccount) : std::string();
}

bool CViewRuvoTFXHisMatch::FillOrderAccount(COrder* pOrder) {
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  if (!pOrder || !account) return false;
  pOrder->m_strAccountID = HisText(account->szAccount, sizeof account->szAccount);
  pOrder->m_strAccountText = GetAccountDisplayText(account);
  pOrder->m_strAccountID2 = HisText(account->szAccount2, sizeof account->szAccount2);
  return false;
}

bool CViewRuvoTFXHisMatch::ImportRowAt(int nPosition, COrder& order) const {
  const NXP_TFX_QUERYHISMATCH_REC* record = m_data.Rows().RecordOfRow(nPosition);
  return record && ImportTFXHisMatch(*record, order);
}

void CViewRuvoTFXHisMatch::SetRowSortIndex(std::vector<RuvoSortEntry> entries, int nDirection) {
  m_data.Rows().SetSort(TFXRecordSortEntries(m_data.Rows(), std::move(entries)), nDirection);
}

std::string CViewRuvoTFXHisMatch::GetTFXCellText(const COrder& order, int nColumn, int, int nLeg,
                                                 COLORREF* pTextColor) {
  return GetTFXHisMatchCellText(order, nColumn, nLeg, pTextColor);
}

void CViewRuvoTFXHisMatch::GetRowMetrics(CRuvoVirtualQueryRec* pRecord,
                                         XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                         XTP_REPORTRECORDITEM_METRICS* pItemMetrics,
                                         const COrder*) {
  if (pRecord) pRecord->GetBaseRowMetrics(pDrawArgs, pItemMetrics);
}

std::string& CViewRuvoTFXHisMatch::GetVirtualCellText(std::string& strText, int nRow, int nColumn) {
  // A row without a record answers a single space. Other rows take the drawn text, with the
  // quantity's "--" turned to "0".
  if (!m_data.Rows().RecordOfRow(nRow)) {
    strText = " ";
    return strText;
  }
  strText = TFXHisMatchExportText(GetCellText(nRow, nColumn, nullptr), nColumn);
  return strText;
}

BOOL CViewRuvoTFXHisMatch::ExportRows() {
  std::vector<int> columns;
  for (int c = 0; c < TFX_HISMATCH_COLUMNS; ++c) columns.push_back(c);
  return ExportCsvVirtual(this, GetGrid(), columns, -1);
}

void CViewRuvoTFXHisMatch::DropRows() {
  m_data.ClearRows();
  ClearVirtualRows();
}

// Drops the answer along with the rows, so RefillRows has nothing to show until the next
// SetAnswer.
void CViewRuvoTFXHisMatch::DropResult() {
  m_data.ClearAll();
  ClearVirtualRows();
}

// FALSE means there is no answer; an answer whose records are all filtered out still gives TRUE.
// The grid is emptied before Fill rebuilds the row array under it, and InstallRows runs last, once
// the rows are complete.
BOOL CViewRuvoTFXHisMatch::RefillRows() {
  if (!m_data.HasAnswer()) return FALSE;
  ClearSortMark();
  ClearVirtualRows();
  const int count = m_data.Fill(SelectedProductKind(), SelectedAccountText(), m_strQueriedAccount);
  // The message is for queries the user started; choice changes and restored answers switch the
  // log off first.
  if (IsQueryLog() && count == 0) ShowNoDataMessage(count);
  InstallRows();
  return TRUE;
}

// ---- The query ----

void CViewRuvoTFXHisMatch::RunUserQuery() {
  CXTButton* button = GetQueryButton();
  // The button is disabled while a query runs, so this also stops a second one from starting.
  if (!button || !button->IsWindowEnabled()) return;
  SetQueryLog(1);
  CComboBox* combo = GetAccountCombo();
  // The account is checked before the dates, and a missing combo counts as no selection. Either
  // failure takes the log mark back, so a later refill stays silent.
  if (!OnAccountSelected(combo ? combo->GetCurSel() : -1, TRUE) || !CheckDateRange()) {
    SetQueryLog(0);
    return;
  }
  StartQuery();
}

BOOL CViewRuvoTFXHisMatch::MakeRequest() {
  CDealMgr* deals = DealMgr();
  ITSObject* object = deals ? deals->GetTSObject() : nullptr;
  if (!object) return FALSE;
  NXP_TFX_QUERYHISORDER_INFO info{};
  info.nFromDate = GetPickerDate(TRUE);
  info.nToDate = GetPickerDate(FALSE);
  info.nFlag = kHisMatchFlag;
  ITSRequest* request = nullptr;
  BOOL sent = FALSE;
  std::string account;
  if (NXPRequest_TFXQueryHisMatch(object, &request, &info) && request &&
      SendSelectedAccountRequest(object, request, &account)) {
    // Noted only once the request is sent, since Fill compares it with the selected account. After
    // a failed send the earlier account stands, and the earlier answer still belongs to it.
    m_strQueriedAccount = SelectedAccountText();
    const NXP_ACCOUNT_RECORD* selected = GetSelectedAccount();
    m_strQueriedAccount2 =
        selected ? HisText(selected->szAccount2, sizeof selected->szAccount2) : std::string();
    sent = TRUE;
  }
  // Both references are given back whether or not the send succeeded; the request may be null when
  // it could not be made.
  if (request) request->Release();
  object->Release();
  return sent;
}

BOOL CViewRuvoTFXHisMatch::OnRequestResult(ITSResult* pResult) {
  // The old answer goes first, so a failed result leaves an empty grid rather than rows of an
  // earlier query.
  DropResult();
  ITSResultRecords* records = nullptr;
  if (!pResult || !NXPResult_TFXQueryHisMatch(pResult, &records) || !records) return FALSE;
  std::vector<NXP_TFX_QUERYHISMATCH_REC> answer;
  const bool whole = ReadResultRecords<NXP_TFX_QUERYHISMATCH_REC>(
      *records, [&answer](const NXP_TFX_QUERYHISMATCH_REC& r) { answer.push_back(r); });
  records->Release();
  // The records were gathered in a local vector, so a partly read answer never reaches m_data.
  if (!whole) return FALSE;
  m_data.SetAnswer(std::move(answer));
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  return RefillRows();
}

// ---- The kept answer ----

BOOL CViewRuvoTFXHisMatch::CacheResult(ITSResult* pResult) {
  if (!pResult) return FALSE;
  const std::string account = SelectedAccountText();
  // An answer without an account could not be matched to a selection when restored, so it is not
  // kept.
  if (account.empty()) return FALSE;
  CResultCache* entry = GetCachedResult(GetRuntimeClass()->m_lpszClassName, FALSE);
  if (!entry) return FALSE;
  entry->strAccount = account;
  GetPickerTime(TRUE, &entry->stFrom);
  GetPickerTime(FALSE, &entry->stTo);
  entry->nChoice = SelectedProductKind();
  KeepAnswer(entry, pResult);
  return TRUE;
}

BOOL CViewRuvoTFXHisMatch::RestoreCachedResult() {
  CResultCache* entry = GetCachedResult(GetRuntimeClass()->m_lpszClassName, TRUE);
  ITSResult* result = entry ? RemakeAnswer(*entry) : nullptr;
  if (!result) return FALSE;
  BOOL shown = FALSE;
  // The account, product and dates are put back before the answer is handled, because the refill
  // filters by the combos' current choice. If the account cannot be selected, nothing is shown.
  if (SelectAccountInCombo(entry->strAccount, TRUE)) {
    CComboBox& products = GetFilterCombo();
    for (int i = 0; products.m_hWnd && i < products.GetCount(); ++i) {
      if (static_cast<int>(products.GetItemData(i)) == entry->nChoice) {
        products.SetCurSel(i);
        break;
      }
    }
    SetPickerDate(TRUE, &entry->stFrom);
    SetPickerDate(FALSE, &entry->stTo);
    // No request was sent for this answer, so the queried account is set by hand; otherwise Fill
    // would reject its records.
    m_strQueriedAccount = entry->strAccount;
    SetQueryLog(0);
    HandleResult(result);
    shown = TRUE;
  }
  // The remade result is released whether or not it was shown.
  result->Release();
  return shown;
}

BOOL CViewRuvoTFXHisMatch::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_QUERY_BUTTON && (code == BN_CLICKED || code == 0)) {
    RunUserQuery();
    return TRUE;
  }
  if (id == kExportId && (code == BN_CLICKED || code == 0)) {
    ExportRows();
    return TRUE;
  }
  // An account other than the queried one empties the grid; choosing the queried one again brings
  // its rows back. The account step calls CViewRuvoStockVirtualQuery directly, passing over the
  // nearer base's handler.
  if (code == CBN_SELCHANGE && (id == IDC_VIEW_ACCOUNT_COMBO || id == IDC_QUERY_FILTER)) {
    // A new choice shows the kept answer's rows for it; it asks nothing.
    if (id == IDC_VIEW_ACCOUNT_COMBO) CViewRuvoStockVirtualQuery::OnCommand(wParam, lParam);
    SetQueryLog(0);
    RefillRows();
    AfterResult();
    return TRUE;
  }
  return CViewRuvoTFXQueryGrid::OnCommand(wParam, lParam);
}
