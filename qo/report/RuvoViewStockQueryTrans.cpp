/*
 * Lists an account's stock transactions for a date range or a preset period, followed by one total
 * row per currency. The answer's records are copied into m_answer, already narrowed to the symbol
 * the user typed, and FillTransRows builds the grid from that copy. Changing the order type or the
 * account therefore refills the rows without a new request. m_strKeptAccount ties the copy to the
 * account it was asked for, and rows show only while that account is selected. Rows and totals are
 * cleared and rebuilt together.
 */
#include "qo/report/RuvoViewStockQueryTrans.h"

#include "qo/report/StockQueryRules.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "NXProxy2/NXProxy2.h"
#include "QOVProxy/QovTradeState.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ResultRecords.h"
#include "qo/report/ViewCsvExport.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewTexts.h"
#include "qo/session/SymbolCurrency.h"
#include "qo/session/SymbolSearch.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeTypes.h"
#include "qoUtil/QoLogMgr.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Module.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNAMIC(CRuvoStockBookRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CRuvoViewStockQueryTrans, CViewTitleReport)

namespace {

// These positions are tied to the order of kTransColumns and of the cells the row constructors
// add; the label column is the last one before the 13 amounts.
constexpr int kTransAccountColumn = 1;
constexpr int kTransSymbolColumn = 3;
constexpr int kTransLabelColumn = 6;
constexpr int kTransFitMin = 60;
constexpr UINT kTransTotalsLabel = 61416;
constexpr int kTransComboWidth = 90;
constexpr int kTransEditWidth = 70;
constexpr int kTransControlGap = 4;
constexpr int kTransControlHeight = 22;

// Which amount (T1 to T13, as 0 to 12) each of the columns 7 to 19 shows.
constexpr int kTransAmountOfColumn[kStockTransAmounts] = {2, 0, 1, 11, 12, 3, 4, 5, 6, 7, 8, 9, 10};

// Each index given to the macro must match the position of the cell the row constructors add for
// it, because cells meet their columns by number.
#define TRANS_COLUMN(index, caption, width, align) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, 1, align, 0, 1, 1 }

// Columns 2 and 3 take captions of this page's own: the ids other grids share name other
// columns there.
const ReportColumnDef kTransColumns[] = {
    TRANS_COLUMN(0, 61054, 76, 2),  TRANS_COLUMN(1, 61014, 60, 1),  TRANS_COLUMN(2, 67202, 60, 1),
    TRANS_COLUMN(3, 67210, 76, 1),  TRANS_COLUMN(4, 61094, 180, 1), TRANS_COLUMN(5, 61066, 60, 2),
    TRANS_COLUMN(6, 61053, 60, 2),  TRANS_COLUMN(7, 61055, 60, 2),  TRANS_COLUMN(8, 61056, 60, 2),
    TRANS_COLUMN(9, 61057, 60, 2),  TRANS_COLUMN(10, 61407, 60, 2), TRANS_COLUMN(11, 61408, 60, 2),
    TRANS_COLUMN(12, 61058, 60, 2), TRANS_COLUMN(13, 61059, 60, 2), TRANS_COLUMN(14, 61076, 60, 2),
    TRANS_COLUMN(15, 61061, 60, 2), TRANS_COLUMN(16, 58161, 60, 2), TRANS_COLUMN(17, 61062, 60, 2),
    TRANS_COLUMN(18, 61063, 60, 2), TRANS_COLUMN(19, 61064, 60, 2),
};
#undef TRANS_COLUMN

// Combo 671: the periods, item data their position; entry 0 the picker dates.
constexpr UINT kTransPeriodTexts[] = {61421, 61422, 61423, 61424, 61425, 61426, 61427};
// Combo 672: the order-type filters (text id, item data).
constexpr std::pair<UINT, int> kTransOrderTypeEntries[] = {
    {61204, 0}, {37153, 1}, {61428, 2}, {37158, 3}, {37159, 4}};

// Record fields are fixed arrays that may be filled to the last byte without an ending zero, so
// the length is bounded by the array size.
template <std::size_t N>
std::string TransFieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// Order types that say everything by themselves show no side; for the others the buy or sell word
// is appended to the type's text.
std::string TransTradeCaption(const NXP_QUERYTRANS_RECORD& r, int nCreditType) {
  if (IsTransOrderTypeOnly(r.nOrderType))
    return COrderUtil::FormatOTString(r.nOrderType, nCreditType, 1);
  const int side = IsTransBuySide(r.nSide) ? NX_SIDE_BUY : NX_SIDE_SELL;
  return COrderUtil::FormatOTString(r.nOrderType, nCreditType, 0) +
         COrderUtil::FormatBSString(side);
}

}  // namespace

// ---- The rows ----

CRuvoStockBookRec::CRuvoStockBookRec(const NXP_QUERYTRANS_RECORD& r, const std::string& strAccount,
                                     const std::string& strCurrency,
                                     const std::string& strServiceId) {
  SetOrder(nullptr);
  // A record without a date still adds an empty cell; leaving it out would shift every later cell
  // one column to the left.
  if (r.nTDate > 0)
    AddItem(MakeTimeCell(static_cast<int32_t>(COrderUtil::ConvertTime(r.nTDate, 0)), "%Y/%m/%d"));
  else
    AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CXTPReportRecordItemText(strAccount));
  const int side = IsTransBuySide(r.nSide) ? NX_SIDE_BUY : NX_SIDE_SELL;
  CXTPReportRecordItem* caption = AddItem(new CXTPReportRecordItemText(
      TransTradeCaption(r, DealMgr() ? DealMgr()->GetCreditType() : 0)));
  // The colour follows the side even where the caption shows only the order type.
  SetItemSideColor(caption, strServiceId, side);
  const std::string symbol = TransFieldText(r.szSymbol);
  // The cell carries the formatted symbol and name for display and the bare symbol beside it.
  AddItem(new CReportRecordItemProdID(
      COrderUtil::FormatSymbolString(symbol, TransFieldText(r.szSymbolName), 1), symbol));
  AddItem(new CXTPReportRecordItemText(strCurrency));
  AddItem(new CReportRecordItemNumber(r.nQty, "%.0f", 0, "", ""));
  AddItem(new CReportRecordItemNumber(r.dPrice, "%.2f", 2, "", ""));
  // The map turns a cell's position into an amount: the first pass fills column 7 from dAmount[2],
  // the second column 8 from dAmount[0], and the fourth column 10 from dAmount[11].
  for (int column = 0; column < kStockTransAmounts; ++column)
    AddItem(new CReportRecordItemNumber(r.dAmount[kTransAmountOfColumn[column]], "%.2f", 2, "", ""));
}

// A total row has the same 20 cells as a transaction: six blanks for columns 0 to 5, the label in
// column 6 and the 13 sums in columns 7 to 19.
CRuvoStockBookRec::CRuvoStockBookRec(const CStockTransTotals::CTotal& total,
                                     const std::string& strCurrency)
    : m_bTotals(true) {
  SetOrder(nullptr);
  for (int column = 0; column < kTransLabelColumn; ++column)
    AddItem(new CXTPReportRecordItemText(std::string()));
  auto* label = new CReportRecordItemAmount;
  char text[256];
  // The currency stands in brackets after the label text, as in "(TWD):"; a longer text is cut to
  // fit the buffer.
  std::snprintf(text, sizeof text, "%s(%s):", win::LoadStringText(kTransTotalsLabel).c_str(),
                strCurrency.c_str());
  label->SetCaption(text);
  AddItem(label);
  // The sums go through the same map as the transaction amounts, which keeps each sum under the
  // column it adds up.
  for (int column = 0; column < kStockTransAmounts; ++column)
    AddItem(new CXTPReportRecordItemText(
        FormatSignedAmount(total.dAmount[kTransAmountOfColumn[column]])));
}

// ---- The view ----

CRuvoViewStockQueryTrans::CRuvoViewStockQueryTrans() : CViewTitleReport(kTemplate) {}

CRuvoViewStockQueryTrans::~CRuvoViewStockQueryTrans() = default;

void CRuvoViewStockQueryTrans::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  SetTitleText(kTitle);
}

bool CRuvoViewStockQueryTrans::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return IsRuvoStockPageAccount(pAccount);
}

void CRuvoViewStockQueryTrans::SetQueryUiState(BOOL bEnable) {
  // RunUserQuery refuses to run while this button is disabled, so the state set here also guards
  // against a second query during a running one.
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

int CRuvoViewStockQueryTrans::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  // The title controls must exist before the query button can be shifted to make room for the
  // three extra controls.
  if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_DATES |
                               VIEW_TITLE_QUERY,
                           kQueryId))
    return -1;
  // The period and order-type combos and the symbol edit stand where the query button was.
  const CRect button =
      ShiftQueryButtonRight(2 * (kTransComboWidth + kTransControlGap) + kTransEditWidth + kTransControlGap);
  // The shift is 2 * (90 + 4) + 70 + 4 = 262. From the old left edge the period combo starts at 0,
  // the order-type combo at 94 and the edit at 188; the edit ends at 258, leaving a gap of 4
  // before the moved button.
  int x = button.left;
  // For a drop-down list the 200 is the height with the list open, not that of the closed box.
  if (!m_comboPeriod.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                            CRect(x, button.top, x + kTransComboWidth, button.top + 200), this,
                            kPeriodCombo))
    return -1;
  x += kTransComboWidth + kTransControlGap;
  if (!m_comboOrderType.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                               CRect(x, button.top, x + kTransComboWidth, button.top + 200), this,
                               kOrderTypeCombo))
    return -1;
  x += kTransComboWidth + kTransControlGap;
  if (!m_editSymbol.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                           CRect(x, button.top, x + kTransEditWidth, button.top + kTransControlHeight), this,
                           kSymbolEdit))
    return -1;
  m_editSymbol.LimitText(31);
  // The grid has to be created before its columns are built, and a failure there fails the
  // creation of the whole view.
  CreateGridPlace(GetTitleBottom());
  if (!BuildReportColumns(m_pGrid.get(), kTransColumns,
                          static_cast<int>(std::size(kTransColumns))))
    return -1;
  SetupColumns(m_pGrid.get());
  if (!CreateViewExportButton(this, m_btnExport, m_tooltip, kExportId, button.top)) return -1;
  return 0;
}

// Each combo is filled only while it is empty, so a repeated initial update neither doubles the
// entries nor resets the user's choice.
void CRuvoViewStockQueryTrans::FillCombos() {
  if (m_comboPeriod.m_hWnd && m_comboPeriod.GetCount() == 0) {
    // The item data is attached through the index AddString returns, and MakeRequest later sends
    // that data as the period.
    for (int i = 0; i < static_cast<int>(std::size(kTransPeriodTexts)); ++i)
      m_comboPeriod.SetItemData(m_comboPeriod.AddString(win::LoadStringText(kTransPeriodTexts[i]).c_str()),
                                static_cast<DWORD_PTR>(i));
    m_comboPeriod.SetCurSel(0);
  }
  if (m_comboOrderType.m_hWnd && m_comboOrderType.GetCount() == 0) {
    for (const auto& [text, data] : kTransOrderTypeEntries)
      m_comboOrderType.SetItemData(m_comboOrderType.AddString(win::LoadStringText(text).c_str()),
                                   static_cast<DWORD_PTR>(data));
    m_comboOrderType.SetCurSel(0);
  }
  // SetCurSel sends no CBN_SELCHANGE, so the pickers are brought in line with the selection by
  // hand.
  ApplyPeriod();
}

void CRuvoViewStockQueryTrans::ApplyPeriod() {
  // Entry 0, no selection (-1) and a missing combo all leave the date pickers usable; any later
  // entry disables both.
  const bool dates = !m_comboPeriod.m_hWnd || m_comboPeriod.GetCurSel() <= 0;
  for (BOOL from : {TRUE, FALSE})
    if (CDateTimeCtrl* picker = GetPicker(from)) picker->EnableWindow(dates);
}

void CRuvoViewStockQueryTrans::OnInitialUpdate() {
  if (SkipInitialUpdate()) return;
  CViewTitleReport::OnInitialUpdate();
  ClearTrans();
  FillCombos();
  ApplyColumnVisibility();
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  PlaceExportButton();
  // Restoring comes last because the refill reads the order-type combo and needs the grid, its
  // columns and the cleared totals in place.
  RestoreCachedResult();
}

// Keeps the account and both picker dates beside the answer under the class name, so that
// RestoreCachedResult can set the title bar back before it shows the rows again.
BOOL CRuvoViewStockQueryTrans::CacheResult(ITSResult* pResult) {
  if (!pResult) return FALSE;
  CResultCache* entry = GetCachedResult(GetRuntimeClass()->m_lpszClassName, FALSE);
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  if (!entry || !account) return FALSE;
  entry->strAccount = TransFieldText(account->szAccount);
  GetPickerTime(TRUE, &entry->stFrom);
  GetPickerTime(FALSE, &entry->stTo);
  KeepAnswer(entry, pResult);
  return TRUE;
}

BOOL CRuvoViewStockQueryTrans::RestoreCachedResult() {
  CResultCache* entry = GetCachedResult(GetRuntimeClass()->m_lpszClassName, TRUE);
  // The remade answer is a reference of this method's own and is released below whether or not it
  // was shown.
  ITSResult* result = entry ? RemakeAnswer(*entry) : nullptr;
  if (!result) return FALSE;
  BOOL shown = FALSE;
  // If the kept account can no longer be selected, nothing is shown and the method reports FALSE.
  if (SelectAccountInCombo(entry->strAccount, TRUE)) {
    SetPickerDate(TRUE, &entry->stFrom);
    SetPickerDate(FALSE, &entry->stTo);
    // This must be set before the result is handled: FillTransRows compares it with the selected
    // account and would otherwise show no rows.
    m_strKeptAccount = entry->strAccount;
    // Turning the query log off keeps an empty restored answer from raising the no-data message,
    // which is meant for a query the user ran.
    SetQueryLog(0);
    HandleResult(result);
    shown = TRUE;
  }
  result->Release();
  return shown;
}

void CRuvoViewStockQueryTrans::OnTradeServiceChanged(const std::string& strServiceId,
                                                     BOOL bConnected) {
  CViewTitleReport::OnTradeServiceChanged(strServiceId, bConnected);
  if (!bConnected) {
    // The answer and its account go together, since FillTransRows matches them by account number
    // alone.
    m_answer.clear();
    m_strKeptAccount.clear();
    SetPickersToToday();
  }
  ApplyColumnVisibility();
  ClearTrans();
}

void CRuvoViewStockQueryTrans::ClearTrans() {
  // FillTransRows adds to m_totals as it goes, so rows cleared without the sums would be counted
  // twice at the next refill.
  m_totals.Clear();
  ClearView();
}

void CRuvoViewStockQueryTrans::ApplyColumnVisibility() {
  CQotReportCtrl* grid = GetGrid();
  CXTPReportColumns* columns = grid ? grid->GetColumns() : nullptr;
  if (!columns || columns->GetCount() < CRuvoStockBookRec::kColumnCount) return;
  CComboBox* accounts = GetAccountCombo();
  // With a single account the column would repeat the same text in each row, so it shows only from
  // two accounts on; ExportRows applies the same rule to the file.
  columns->GetAt(kTransAccountColumn)->SetVisible(accounts && accounts->GetCount() > 1);
  grid->RedrawControl();
}

int CRuvoViewStockQueryTrans::SelectedOrderType() const {
  const int sel = m_comboOrderType.m_hWnd ? m_comboOrderType.GetCurSel() : -1;
  // Without a combo or a selection the filter is 0, the item data of the first entry.
  return sel < 0 ? 0 : static_cast<int>(m_comboOrderType.GetItemData(sel));
}

std::string CRuvoViewStockQueryTrans::SelectedAccountText() const {
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  return account ? TransFieldText(account->szAccount) : std::string();
}

// The checks run in order: enabled button, date range, account, then symbol. The first that fails
// ends the query, and the two that come after SetQueryLog(1) take the log flag back.
BOOL CRuvoViewStockQueryTrans::RunUserQuery() {
  CXTButton* button = GetQueryButton();
  if (!button || !button->IsWindowEnabled()) return FALSE;
  if (!CheckDateRange()) return FALSE;
  SetQueryLog(1);
  CComboBox* combo = GetAccountCombo();
  // A query that does not start leaves no user query behind (a later refill would tell its
  // empty rows as the query's).
  if (!OnAccountSelected(combo ? combo->GetCurSel() : -1, TRUE)) {
    SetQueryLog(0);
    return FALSE;
  }
  // Clearing the old filter first makes an emptied symbol box ask for every symbol.
  m_strSymbolFilter.clear();
  std::string text;
  if (m_editSymbol.m_hWnd) m_editSymbol.GetWindowText(text);
  const std::string typed = win::Trim(text);
  // Only a symbol the user's text resolved to is asked for.
  if (!typed.empty() && !ResolveSymbolEdit(typed)) {
    SetQueryLog(0);
    return FALSE;
  }
  return StartQuery();
}

// On success the resolved id becomes the filter and its display text replaces what was typed; on
// failure both the filter and the edit box stay as they are.
BOOL CRuvoViewStockQueryTrans::ResolveSymbolEdit(const std::string& text) {
  std::string id, display;
  if (!ResolveSymbolText(this, text, id, display) || id.empty()) return FALSE;
  m_strSymbolFilter = id;
  if (m_editSymbol.m_hWnd) m_editSymbol.SetWindowText(display.c_str());
  return TRUE;
}

// Sends the dates, the period and the account. The symbol is not part of the request:
// OnRequestResult applies it to the records that come back.
BOOL CRuvoViewStockQueryTrans::MakeRequest() {
  CDealMgr* deals = DealMgr();
  NXP_QUERYTRANS info{};
  info.nFromDate = GetPickerDate(TRUE);
  info.nToDate = GetPickerDate(FALSE);
  // The third list entry, for example, has index 2 and sends period 2; entry 0 or no selection
  // sends 0, which leaves the picker dates to decide. Both dates are filled in either way.
  info.nPeriod = m_comboPeriod.m_hWnd && m_comboPeriod.GetCurSel() > 0
                     ? static_cast<int32_t>(m_comboPeriod.GetItemData(m_comboPeriod.GetCurSel()))
                     : 0;
  return SendAccountQuery(
      deals ? deals->GetTSObject(deals->GetActServiceTSID()) : nullptr,
      [&info](ITSObject* object, ITSRequest** request) {
        return NXPRequest_QueryTrans(object, request, &info);
      },
      &m_strKeptAccount);
}

BOOL CRuvoViewStockQueryTrans::OnRequestResult(ITSResult* pResult) {
  // The old records go before the new answer is read, so a failed result leaves an empty page and
  // not the rows of an earlier query.
  m_answer.clear();
  ClearTrans();
  ITSResultRecords* records = nullptr;
  if (!pResult || !NXPResult_QueryTrans(pResult, &records, nullptr) || !records) return FALSE;
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  // The bookings name the broker's product id: the filter's symbol in that form, at most the
  // 19 characters a filter holds.
  std::string symbol = m_strSymbolFilter.substr(0, 19);
  // The filter serves one answer only; a later answer that no typed symbol preceded is kept whole.
  m_strSymbolFilter.clear();
  std::string product, name;
  // If the conversion fails, the cut symbol itself is compared with the records.
  if (!symbol.empty() && COrderUtil::ConvertSymbol(symbol, DEAL_STOCK, product, name))
    symbol = product;
  // Matching records are copied into m_answer, so the later refills do not depend on the result
  // object, which is released below.
  const bool whole = ReadResultRecords<NXP_QUERYTRANS_RECORD>(
      *records, [&](const NXP_QUERYTRANS_RECORD& record) {
        if (symbol.empty() || TransFieldText(record.szSymbol) == symbol) m_answer.push_back(record);
      });
  // A short answer is only logged; the records read before the break are still shown.
  if (!whole)
    CQoLogMgr::WriteLog("CRuvoViewStockQueryTrans", "CHECK_RESULT", "short transaction records");
  records->Release();
  return FillTransRows();
}

// Rebuilds all rows and totals from m_answer under the current order type and account. It sends
// nothing, so the combo handlers can call it freely.
BOOL CRuvoViewStockQueryTrans::FillTransRows() {
  CQotReportCtrl* grid = GetGrid();
  ClearTrans();
  if (!grid) return FALSE;
  // The currency names are needed by FindCurrencyName in the loop and are freed at the end; the
  // only early return stands before this load, so the two calls stay paired.
  LoadCurrencies();
  const std::string tsid = DealMgr() ? DealMgr()->GetActServiceTSID() : std::string();
  const int filter = SelectedOrderType();
  // After another account is chosen no rows show until it is queried.
  const bool sameAccount = !m_strKeptAccount.empty() && SelectedAccountText() == m_strKeptAccount;
  // The account's text is looked up by the kept account; where none is found, the rows show the
  // account number.
  const std::string accountText = GetAccountTextById(GetAccountCombo(), m_strKeptAccount);
  int shown = 0;
  for (const NXP_QUERYTRANS_RECORD& record : m_answer) {
    // Records skipped here do not reach the totals either, so the sums always match the visible
    // transactions.
    if (!sameAccount || !MatchesTransOrderType(filter, record.nOrderType)) continue;
    std::string code = TransFieldText(record.szCurrency);
    // A record without a currency takes that of its symbol, so that it joins the right total.
    if (code.empty()) GetSymbolCurrency(code, tsid, 1, TransFieldText(record.szSymbol));
    std::string name;
    // The code stands in for a missing name, both in the row and in the total's label.
    if (!FindCurrencyName(code, name) || name.empty()) name = code;
    grid->AddRecord(new CRuvoStockBookRec(
        record, accountText.empty() ? m_strKeptAccount : accountText, name, tsid));
    // The record is packed: its amounts are copied out before they are read through a pointer.
    double amounts[kStockTransAmounts];
    std::memcpy(amounts, record.dAmount, sizeof amounts);
    // Sums are grouped by the currency code; the name is passed along only for the label of the
    // total row.
    m_totals.Add(code, name, amounts);
    ++shown;
  }
  // Total rows are added after the loop, which puts them below the transactions, in the order
  // m_totals gives.
  for (const std::string& code : m_totals.GetRowOrder()) {
    const CStockTransTotals::CTotal* total = m_totals.Find(code);
    grid->AddRecord(new CRuvoStockBookRec(*total, total->strName.empty() ? code : total->strName));
  }
  // The count covers transactions only, and the message belongs to queries the user ran, not to a
  // restored answer.
  if (IsQueryLog()) ShowNoDataMessage(shown);
  // Added records do not appear in the report control until it is populated.
  grid->Populate();
  grid->FitColumns(TRUE, kTransSymbolColumn, kTransFitMin);
  FreeCurrencies();
  return TRUE;
}

BOOL CRuvoViewStockQueryTrans::AfterResult() {
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  return TRUE;
}

int CRuvoViewStockQueryTrans::GetRowCount() const {
  CQotReportCtrl* grid = GetGrid();
  // The count includes the total rows as well as the transactions.
  return grid && grid->GetRecords() ? grid->GetRecords()->GetCount() : 0;
}

BOOL CRuvoViewStockQueryTrans::ExportRows() {
  std::vector<int> columns;
  CComboBox* accounts = GetAccountCombo();
  // The account column is exported only with two or more accounts, in step with its visibility in
  // the grid.
  for (int c = 0; c < CRuvoStockBookRec::kColumnCount; ++c)
    if (c != kTransAccountColumn || (accounts && accounts->GetCount() >= 2)) columns.push_back(c);
  return ExportCsv(this, GetGrid(), columns, -1);
}

void CRuvoViewStockQueryTrans::Layout(int cx, int cy) { LayoutGridToBottom(cx, cy); }

void CRuvoViewStockQueryTrans::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  // A minimised or empty window has no room to lay out, so the last good layout is kept.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  Layout(cx, cy);
  // The export button is placed relative to the query button and has to be set again after each
  // resize.
  PlaceExportButton();
}

void CRuvoViewStockQueryTrans::PlaceExportButton() { PlaceViewExportButton(this, m_btnExport, m_btnQuery); }

void CRuvoViewStockQueryTrans::OnDestroy() {
  // The kept records and the rows go before the base class does its own teardown.
  m_answer.clear();
  ClearTrans();
  CViewTitleReport::OnDestroy();
}

BOOL CRuvoViewStockQueryTrans::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kQueryId && (code == BN_CLICKED || code == 0)) {
    RunUserQuery();
    return TRUE;
  }
  if (id == kExportId && (code == BN_CLICKED || code == 0)) {
    ExportRows();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == kPeriodCombo) {
    // Choosing a period only switches the date pickers; the request waits for the query button.
    ApplyPeriod();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == kOrderTypeCombo) {
    // Another order type filters the kept records again without asking the service.
    FillTransRows();
    AfterResult();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == IDC_VIEW_ACCOUNT_COMBO) {
    // The base class handles the change first, so the refill compares the newly chosen account.
    // Another account empties the grid, and going back to the queried one brings its rows back
    // from m_answer.
    const BOOL handled = CViewTitleReport::OnCommand(wParam, lParam);
    FillTransRows();
    AfterResult();
    return handled;
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}
