/*
 * Turns one broker answer about closed futures and options positions into grid rows and two
 * running totals. A query goes out through MakeRequest; its answer reaches OnRequestResult, which
 * keeps the typed result in m_pResult and lets FillRows rebuild the grid from it. Changing the
 * kind or the account runs FillRows again on the same result, so the filters cost no request. Rows
 * hold plain pointers into that result. The account name in m_strRequestAccount ties the result to
 * one account, and CacheResult and RestoreCachedResult carry both over to a view made later.
 */
#include "qo/report/ViewRuvoFutOptTFXHisOpen.h"

#include <cfloat>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/report/ViewCsvExport.h"
#include "qo/report/ViewTexts.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Dc.h"
#include "win/Module.h"

// The view's runtime class name, set by the next macro, is also the key under which CacheResult
// stores the answer and RestoreCachedResult finds it.
IMPLEMENT_DYNAMIC(CRuvoFutOptFXHisOpenRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CViewRuvoFutOptTFXHisOpen, CViewTitleReport)

namespace {

constexpr UINT kHisOpenBuyText = 37143;
constexpr UINT kHisOpenSellText = 37144;
constexpr UINT kHisOpenQtyCaption = 59193;
constexpr UINT kHisOpenAmountCaption = 59199;
// ShowTotals writes to columns 0 to 3 by number, so this count cannot drop below 4.
constexpr int kHisOpenTotalsColumns = 5;
constexpr int kHisOpenTotalsWidth = 80;
constexpr DWORD kHisOpenListExStyle = 0x421;
constexpr int kHisOpenComboWidth = 90;
constexpr int kHisOpenComboGap = 6;
// An index into kHisOpenColumns: the contract column, which FitColumns receives together with the
// minimum below.
constexpr int kHisOpenFitColumn = 2;
constexpr int kHisOpenFitMinimum = 60;
constexpr double kHisOpenRowFactor = 1.6;
constexpr const char* kHisOpenMeasureChar = "\xE5\x9C\x8B";  // 國

#define HISOPEN_COLUMN(index, caption, align) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, 60, -1, 1, align, 0, 1, 1 }
// The order is a contract with the row constructor, which adds its cells by position: date, side,
// contract, quantity, price, amount. ExportRows and kHisOpenFitColumn use the same indexes, so
// moving a column means changing all of them.
const ReportColumnDef kHisOpenColumns[] = {
    HISOPEN_COLUMN(0, 61334, 1), HISOPEN_COLUMN(1, 59191, 1), HISOPEN_COLUMN(2, 59192, 1),
    HISOPEN_COLUMN(3, 59193, 2), HISOPEN_COLUMN(4, 59194, 2), HISOPEN_COLUMN(5, 59199, 2),
};
#undef HISOPEN_COLUMN

// Fixed-size record fields may be filled to the last byte with no terminator; strnlen stops at N,
// so the read stays inside the array.
template <std::size_t N>
std::string HisOpenText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// Maps a record's trade kind to the deal type ConvertSymbol expects. Kind 5, like every value not
// listed, counts as a plain future.
int HisOpenDealType(int nKind) {
  switch (nKind) {
    case 6:
      return DEAL_OPTION;
    case 8:
      return DEAL_FUT_SPREAD;
    case 10:
      return DEAL_OPT_SPREAD;
    default:
      return DEAL_FUTURE;
  }
}

CXTPReportRecordItem* HisOpenNumber(double value, const char* format) {
  auto* item = new CRecordItemVirtualNumber;
  item->SetValue(value);
  item->SetFormatString(format);
  return item;
}

// Side 1 is a buy; every other value is shown as a sell. The service id goes along to the
// colouring call.
CXTPReportRecordItem* HisOpenSideCell(int nSide, const std::string& tsid) {
  const bool buy = nSide == 1;
  auto* item =
      new CXTPReportRecordItemText(win::LoadStringText(buy ? kHisOpenBuyText : kHisOpenSellText));
  SetItemSideColor(item, tsid, buy ? NX_SIDE_BUY : NX_SIDE_SELL);
  return item;
}

// A name found by ConvertSymbol wins, paired with the converted id or, if that came back empty,
// with the raw code. With no name found, the raw code goes with the name the broker sent in the
// record. The mode is 0 for a main row and 1 for a leg row.
std::string HisOpenSymbolText(const std::string& code, int nKind, const std::string& fallbackName,
                              int nMode) {
  std::string id, name;
  COrderUtil::ConvertSymbol(code, HisOpenDealType(nKind), id, name);
  if (!name.empty()) return COrderUtil::FormatSymbolString(id.empty() ? code : id, name, nMode);
  return COrderUtil::FormatSymbolString(code, fallbackName, nMode);
}

}  // namespace

// With choice 7 a record of kind 5, 6, 8 or 10 passes; with choice 6 only kind 6 does. A missing
// selection hides everything, whatever nChoice holds.
bool FutOptHisOpenKindShown(bool bHasSelection, int nChoice, int nRecordKind) {
  return bHasSelection && (nChoice == kFutOptHisOpenAllKinds || nChoice == nRecordKind);
}

// Both date forms split the same way: 20240315 gives year 2024, while 240315 gives year 24, raised
// to 2024, with month 2403 % 100 = 3 and day 15. Zero and negative dates return 0 before any
// splitting.
int32_t FutOptHisOpenCloseTime(int32_t nDate) {
  if (nDate <= 0) return 0;
  int year = nDate / 10000;
  if (year < 100) year += 2000;
  const int month = nDate / 100 % 100;
  const int day = nDate % 100;
  return static_cast<int32_t>(COrderUtil::ConvertTime(year * 10000 + month * 100 + day, 0));
}

std::string FutOptHisOpenTotalText(double dTotal) {
  // The smallest normal double keeps a total of zero from printing as "-0".
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", dTotal + DBL_MIN);
  std::string shown = text;
  // Adding DBL_MIN only helps an exact negative zero. A total of -0.4 still prints as "-0" after
  // rounding and is corrected here.
  if (shown == "-0") shown = "0";
  return COrderUtil::ConvertNumber(shown, -1);
}

// ---- The rows ----

CRuvoFutOptFXHisOpenRec::CRuvoFutOptFXHisOpenRec(const NXP_TFX_QUERYCLOSEDOI_REC* pRecord,
                                                 const std::string& strTSID)
    : CRuvoFutOptFXHisOpenRec(pRecord, strTSID, false) {}

// Builds either a main row or, with bLeg, the child row for the second leg of the same record. A
// null record gives a row without cells. The row copies the pointer only, so the record has to
// outlive any use of it through GetClosedRecord.
CRuvoFutOptFXHisOpenRec::CRuvoFutOptFXHisOpenRec(const NXP_TFX_QUERYCLOSEDOI_REC* pRecord,
                                                 const std::string& strTSID, bool bLeg)
    : m_pRecord(pRecord) {
  SetOrder(nullptr);
  SetAttachedValue(pRecord);
  if (!pRecord) return;
  const int kind = pRecord->nKind;
  if (bLeg) {
    // Date, price and amount stay blank on a leg, but their cells are still added so that the
    // later ones land in the right columns.
    AddItem(new CXTPReportRecordItemText(std::string()));
    AddItem(HisOpenSideCell(pRecord->nSide2, strTSID));
    AddItem(new CReportRecordItemProdID(HisOpenSymbolText(HisOpenText(pRecord->szSymbol2), kind,
                                                          HisOpenText(pRecord->szSymbolName2), 1),
                                        std::string()));
    AddItem(HisOpenNumber(pRecord->nQty, "%.0f"));
    AddItem(new CXTPReportRecordItemText(std::string()));
    AddItem(new CXTPReportRecordItemText(std::string()));
    return;
  }
  AddItem(MakeTimeCell(FutOptHisOpenCloseTime(pRecord->nCloseDate), "%Y/%m/%d"));
  AddItem(HisOpenSideCell(pRecord->nSide, strTSID));
  AddItem(new CReportRecordItemProdID(HisOpenSymbolText(HisOpenText(pRecord->szSymbol), kind,
                                                        HisOpenText(pRecord->szSymbolName), 0),
                                      std::string()));
  AddItem(HisOpenNumber(pRecord->nQty, "%.0f"));
  AddItem(HisOpenNumber(pRecord->dPrice, "%.4f"));
  CXTPReportRecordItem* amount = AddItem(HisOpenNumber(pRecord->dAmount, "%.0f"));
  if (pRecord->nHideAmount != 0) amount->SetCaption(" ");
  // Only a main row gets this far, since the leg branch has returned above; that is what stops the
  // nesting at one child.
  if (kind == NX_TT_FUT_SPREAD || kind == NX_TT_OPT_SPREAD) AddLegRow(strTSID);
}

void CRuvoFutOptFXHisOpenRec::AddLegRow(const std::string& strTSID) {
  CXTPReportRecords* children = GetChilds();
  if (!children) return;
  children->Add(new CRuvoFutOptFXHisOpenRec(m_pRecord, strTSID, true));
}

// ---- The view ----

CViewRuvoFutOptTFXHisOpen::CViewRuvoFutOptTFXHisOpen() : CViewTitleReport(kTemplate) {}

CViewRuvoFutOptTFXHisOpen::~CViewRuvoFutOptTFXHisOpen() { ReleaseResult(); }

// Clearing the pointer makes a second call harmless, which matters because a disconnect, a new
// answer and the destructor all come through here.
void CViewRuvoFutOptTFXHisOpen::ReleaseResult() {
  if (m_pResult) m_pResult->Release();
  m_pResult = nullptr;
}

void CViewRuvoFutOptTFXHisOpen::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  SetTitleText(kTitle);
}

// Account types 0 and 2 are taken; a null record is refused.
bool CViewRuvoFutOptTFXHisOpen::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount && (pAccount->nAccType == 0 || pAccount->nAccType == 2);
}

void CViewRuvoFutOptTFXHisOpen::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

// The order matters: the title controls come first because the kind combo takes over the query
// button's place, and the button rectangle reported by that step then positions the hidden label
// and the export button. Returning -1 makes the window creation fail.
int CViewRuvoFutOptTFXHisOpen::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(
          VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_DATES | VIEW_TITLE_QUERY, kQueryId))
    return -1;
  // The kind combo stands where the query button was; the button moves right of it. The form's
  // label 650 has no text of its own and stays hidden in front of the combo.
  CRect button;
  if (!CreateComboAtQueryButton(m_comboKind, kKindCombo, kHisOpenComboWidth, kHisOpenComboGap,
                                &button) ||
      !m_labelKind.Create("", WS_CHILD, CRect(button.left, button.top, button.left, button.bottom),
                          this, kKindLabel))
    return -1;
  // Owner drawing makes the list send WM_MEASUREITEM and WM_DRAWITEM to this window, where
  // WindowProc answers them.
  if (!m_listTotals.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDRAWFIXED |
                               LVS_NOCOLUMNHEADER | LVS_NOSORTHEADER,
                           CRect(0, 0, 0, 0), this, kTotalsList))
    return -1;
  ClearView();
  CreateGridPlace(GetTitleBottom());
  if (!BuildReportColumns(m_pGrid.get(), kHisOpenColumns,
                          static_cast<int>(std::size(kHisOpenColumns))))
    return -1;
  if (!CreateViewExportButton(this, m_btnExport, m_tooltip, kExportId, button.top)) return -1;
  return 0;
}

// A combo that already has entries is left alone, so a repeated call neither duplicates them nor
// resets the choice. Each entry carries its trade kind as item data, and the filter and the cache
// read that instead of the position.
void CViewRuvoFutOptTFXHisOpen::FillKindCombo() {
  if (!m_comboKind.m_hWnd || m_comboKind.GetCount() > 0) return;
  for (const FutOptHisOpenKindChoice& k : kFutOptHisOpenKinds)
    m_comboKind.SetItemData(m_comboKind.AddString(win::LoadStringText(k.nText).c_str()),
                            static_cast<DWORD_PTR>(k.nKind));
  m_comboKind.SetCurSel(0);
}

// Old columns are removed first, so running this again does not add a second set.
void CViewRuvoFutOptTFXHisOpen::SetupTotalsList() {
  ClearTotals();
  if (!m_listTotals.m_hWnd) return;
  while (m_listTotals.GetColumnCount() > 0) m_listTotals.DeleteColumn(0);
  m_listTotals.SetExtendedStyle(kHisOpenListExStyle);
  // Columns 0 and 2 hold the captions, 1 and 3 the totals; ShowTotals leaves column 4 without
  // text.
  static const int kFormats[kHisOpenTotalsColumns] = {LVCFMT_CENTER, LVCFMT_RIGHT, LVCFMT_CENTER,
                                                      LVCFMT_RIGHT, LVCFMT_RIGHT};
  for (int c = 0; c < kHisOpenTotalsColumns; ++c)
    if (m_listTotals.AddColumn("", kHisOpenTotalsWidth, kFormats[c]) < 0) break;
}

void CViewRuvoFutOptTFXHisOpen::OnInitialUpdate() {
  // A repeated call only refits the columns; the set-up below runs once.
  if (IsInitialized()) {
    if (CQotReportCtrl* grid = GetGrid())
      grid->FitColumns(TRUE, kHisOpenFitColumn, kHisOpenFitMinimum);
    return;
  }
  CViewTitleReport::OnInitialUpdate();
  ClearView();
  FillKindCombo();
  SetupTotalsList();
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  PlaceExportButton();
  // Comes last because restoring looks for the kept kind in the filled combo and shows totals in
  // columns that must already exist.
  RestoreCachedResult();
}

// Any service change empties the grid and shows zero totals. A disconnect also drops the kept
// answer and sets the pickers to today, so a kind change afterwards finds nothing to show.
void CViewRuvoFutOptTFXHisOpen::OnTradeServiceChanged(const std::string& strServiceId,
                                                      BOOL bConnected) {
  CViewTitleReport::OnTradeServiceChanged(strServiceId, bConnected);
  if (!bConnected) {
    ReleaseResult();
    SetPickersToToday();
  }
  ClearView();
  ClearTotals();
  ShowTotals();
}

NXP_TFX_QUERYCLOSEDOI_INFO CViewRuvoFutOptTFXHisOpen::MakeQueryInfo() const {
  NXP_TFX_QUERYCLOSEDOI_INFO info{};
  // The request asks for all kinds whatever the combo says; the kind filter works on the answer,
  // which is why another choice needs no new query.
  info.nKind = NXP_TFX_CLOSEDOI_ALL_KINDS;
  info.nFromDate = GetPickerDate(TRUE);
  info.nToDate = GetPickerDate(FALSE);
  return info;
}

BOOL CViewRuvoFutOptTFXHisOpen::RunUserQuery() {
  if (!IsQueryButtonEnabled() || !CheckDateRange()) return FALSE;
  return StartUserQuery();
}

// SendAccountQuery is given m_strRequestAccount to fill; IsRequestAccount later compares the
// selected account with it.
BOOL CViewRuvoFutOptTFXHisOpen::MakeRequest() {
  CDealMgr* deals = DealMgr();
  const NXP_TFX_QUERYCLOSEDOI_INFO info = MakeQueryInfo();
  return SendAccountQuery(
      deals ? deals->GetTSObject() : nullptr,
      [&info](ITSObject* object, ITSRequest** request) {
        return NXPRequest_TFXQueryClosedOI(object, request, &info);
      },
      &m_strRequestAccount);
}

// The earlier answer is released before the new one is read, so a failed conversion leaves no kept
// answer and returns FALSE.
BOOL CViewRuvoFutOptTFXHisOpen::OnRequestResult(ITSResult* pResult) {
  ReleaseResult();
  if (!pResult || !NXPResult_TFXQueryClosedOI(pResult, &m_pResult) || !m_pResult) {
    m_pResult = nullptr;
    return FALSE;
  }
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  return FillRows();
}

// Totals are written before the layout, because Layout takes the width of the list's content.
BOOL CViewRuvoFutOptTFXHisOpen::AfterResult() {
  ShowTotals();
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  return TRUE;
}

// A combo without a window or a selection gives -1, and then no record is shown.
BOOL CViewRuvoFutOptTFXHisOpen::IsKindShown(int nRecordKind) const {
  const int sel = m_comboKind.m_hWnd ? m_comboKind.GetCurSel() : -1;
  return FutOptHisOpenKindShown(
      sel >= 0, sel >= 0 ? static_cast<int>(m_comboKind.GetItemData(sel)) : 0, nRecordKind);
}

BOOL CViewRuvoFutOptTFXHisOpen::IsRequestAccount(const NXP_ACCOUNT_RECORD* pAccount) const {
  return pAccount && !m_strRequestAccount.empty() &&
         HisOpenText(pAccount->szAccount) == m_strRequestAccount;
}

void CViewRuvoFutOptTFXHisOpen::AddRow(const NXP_TFX_QUERYCLOSEDOI_REC* pRecord) {
  CQotReportCtrl* grid = GetGrid();
  if (!grid) return;
  grid->AddRecord(new CRuvoFutOptFXHisOpenRec(
      pRecord, DealMgr() ? DealMgr()->GetActServiceTSID() : std::string()));
  AddToTotals(pRecord);
}

void CViewRuvoFutOptTFXHisOpen::AddToTotals(const NXP_TFX_QUERYCLOSEDOI_REC* pRecord) {
  // A two-leg position counts once: its child row adds nothing. A hidden amount still counts.
  m_dQtyTotal += pRecord->nQty;
  m_dAmountTotal += pRecord->dAmount;
}

// Without a kept answer this returns FALSE and touches nothing. Otherwise grid and sums are
// rebuilt from zero: records of kinds 5, 6 and 6 with quantities 1, 2 and 3 give, under choice 6,
// two rows and a quantity total of 5. If another account is selected no row passes, yet the result
// is still TRUE.
BOOL CViewRuvoFutOptTFXHisOpen::FillRows() {
  if (!m_pResult) return FALSE;
  ClearView();
  ClearTotals();
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  int count = 0;
  for (int i = 0; i < m_pResult->GetCount(); ++i) {
    const NXP_TFX_QUERYCLOSEDOI_REC* record = m_pResult->GetRecord(i);
    if (!record || !IsKindShown(record->nKind) || !IsRequestAccount(account)) continue;
    ++count;
    AddRow(record);
  }
  // RestoreCachedResult turns the query log off first, so showing a kept answer raises no message
  // about missing data.
  if (IsQueryLog()) ShowNoDataMessage(count);
  ShowTotals();
  if (CQotReportCtrl* grid = GetGrid()) {
    // Added records appear only after Populate, so it runs once after the loop and before the
    // columns are fitted.
    grid->Populate();
    grid->FitColumns(TRUE, kHisOpenFitColumn, kHisOpenFitMinimum);
  }
  return TRUE;
}

void CViewRuvoFutOptTFXHisOpen::ClearTotals() {
  m_dQtyTotal = 0.0;
  m_dAmountTotal = 0.0;
  if (m_listTotals.m_hWnd) m_listTotals.DeleteAllItems();
}

// The row has to be inserted before its other cells can be set, and the column widths are fitted
// last, when all texts are in place.
void CViewRuvoFutOptTFXHisOpen::ShowTotals() {
  if (!m_listTotals.m_hWnd) return;
  m_listTotals.DeleteAllItems();
  m_listTotals.InsertItem(0, win::LoadStringText(kHisOpenQtyCaption).c_str());
  m_listTotals.SetItemText(0, 2, win::LoadStringText(kHisOpenAmountCaption).c_str());
  m_listTotals.SetItemText(0, 1, FutOptHisOpenTotalText(m_dQtyTotal).c_str());
  m_listTotals.SetItemText(0, 3, FutOptHisOpenTotalText(m_dAmountTotal).c_str());
  AutoSizeListColumns(&m_listTotals, 0);
}

BOOL CViewRuvoFutOptTFXHisOpen::CacheResult(ITSResult* pResult) {
  if (!pResult) return FALSE;
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  CResultCache* entry =
      account ? GetCachedResult(GetRuntimeClass()->m_lpszClassName, FALSE) : nullptr;
  if (!entry) return FALSE;
  entry->strAccount = HisOpenText(account->szAccount);
  GetPickerTime(TRUE, &entry->stFrom);
  GetPickerTime(FALSE, &entry->stTo);
  const int sel = m_comboKind.m_hWnd ? m_comboKind.GetCurSel() : -1;
  // No selection is stored as -1, which matches no entry's kind, so a restore then leaves the
  // combo as it is.
  entry->nChoice = sel >= 0 ? static_cast<int>(m_comboKind.GetItemData(sel)) : -1;
  KeepAnswer(entry, pResult);
  return TRUE;
}

// Account, kind, dates and request account are put back before the answer is handed on, because
// the row filter reads them. If the kept account is no longer in the combo, nothing is shown.
// SetCurSel sends no CBN_SELCHANGE, so setting the kind here does not trigger a refill.
BOOL CViewRuvoFutOptTFXHisOpen::RestoreCachedResult() {
  CResultCache* entry = GetCachedResult(GetRuntimeClass()->m_lpszClassName, TRUE);
  ITSResult* result = entry ? RemakeAnswer(*entry) : nullptr;
  if (!result) return FALSE;
  BOOL shown = FALSE;
  if (SelectAccountInCombo(entry->strAccount, TRUE)) {
    for (int i = 0; m_comboKind.m_hWnd && i < m_comboKind.GetCount(); ++i) {
      if (static_cast<int>(m_comboKind.GetItemData(i)) != entry->nChoice) continue;
      m_comboKind.SetCurSel(i);
      break;
    }
    SetPickerDate(TRUE, &entry->stFrom);
    SetPickerDate(FALSE, &entry->stTo);
    m_strRequestAccount = entry->strAccount;
    SetQueryLog(0);
    HandleResult(result);
    shown = TRUE;
  }
  // Gives back the reference from RemakeAnswer on both paths, shown or not.
  result->Release();
  return shown;
}

BOOL CViewRuvoFutOptTFXHisOpen::ExportRows() {
  return ExportCsv(this, GetGrid(), {0, 1, 2, 3, 4, 5}, 0);
}

// The list is passed only once it has a window, so a layout before its creation concerns the grid
// alone.
void CViewRuvoFutOptTFXHisOpen::Layout(int cx, int cy) {
  LayoutGridToBottom(cx, cy, m_listTotals.m_hWnd ? &m_listTotals : nullptr, GetListContentWidth(0));
}

void CViewRuvoFutOptTFXHisOpen::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  Layout(cx, cy);
  PlaceExportButton();
}

void CViewRuvoFutOptTFXHisOpen::PlaceExportButton() {
  PlaceViewExportButton(this, m_btnExport, m_btnQuery);
}

void CViewRuvoFutOptTFXHisOpen::OnDestroy() {
  // The rows go while m_pResult is still held; the destructor releases it afterwards.
  ClearView();
  CViewTitleReport::OnDestroy();
}

BOOL CViewRuvoFutOptTFXHisOpen::OnCommand(WPARAM wParam, LPARAM lParam) {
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
  // Neither choice asks the broker: the kept answer shows only under the account it was for.
  if (code == CBN_SELCHANGE && id == kKindCombo) {
    FillRows();
    AfterResult();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == IDC_VIEW_ACCOUNT_COMBO) {
    // The base class handles the change first, then FillRows filters by the account now selected.
    // Moving from the requested account to another empties the grid; moving back brings the rows
    // out of the kept answer again.
    const BOOL handled = CViewTitleReport::OnCommand(wParam, lParam);
    if (!FillRows()) ClearView();
    AfterResult();
    return handled;
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}

LRESULT CViewRuvoFutOptTFXHisOpen::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM && wParam == kTotalsList && lParam) {
    DrawListItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam), &m_listTotals, {}, FALSE);
    return 1;
  }
  if (message == WM_MEASUREITEM && (wParam == kTotalsList || wParam == kTotalsList + 1) && lParam) {
    auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    CWindowDC dc(this);
    // The row height is 1.6 times the height of one Chinese character, cut to whole pixels: 16
    // gives 25.6, so 25.
    mis->itemHeight =
        static_cast<UINT>(kHisOpenRowFactor * dc.GetTextExtent(kHisOpenMeasureChar).cy);
    return 1;
  }
  return CViewTitleReport::WindowProc(message, wParam, lParam);
}
