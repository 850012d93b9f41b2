/*
 * Asks for a Hong Kong account's past withdrawals between the two picker dates and lists them with
 * one grid record per entry. The answer is kept in m_answer, and ShowRows rebuilds the grid from
 * it after a result or a change of account, without a new query. m_strQueryAccount remembers whose
 * answer it is, and rows appear only while that account is selected. CacheResult stores the answer
 * with its account and dates, and RestoreCachedResult puts all of them back when the view is made
 * again.
 */
#include "qo/report/ViewRuvoHKHisPanApply.h"

#include <cstring>
#include <iterator>
#include <vector>

#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ViewCsvExport.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoHKPanApply.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CRuvoHKHisPanApplyRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CViewRuvoHKHisPanApply, CViewTitleReport)

namespace {

constexpr int kHKHisFitMin = 60;

// Class, item, caption, width, icon, sortable, alignment, editable, visible, share.
const ReportColumnDef kHKHisColumns[] = {
    {RUNTIME_CLASS(CQotReportCol), 0, 67571, 76, -1, 1, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 1, 67562, 76, -1, 1, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 2, 61094, 64, -1, 1, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 3, 67560, 60, -1, 1, 2, 0, 1, 1},
    // The remark is kept but not shown.
    {RUNTIME_CLASS(CQotReportCol), 4, 67572, 96, -1, 0, 1, 0, 0, 1},
    {RUNTIME_CLASS(CQotReportCol), 5, 67563, 70, -1, 1, 1, 0, 1, 1},
};

template <std::size_t N>
std::string HKHisField(const char (&field)[N]) {
  // A fixed field may be filled to its last byte with no terminating zero, so the length is capped
  // at the array's size: four characters in a field of four give exactly those four.
  return std::string(field, strnlen(field, N));
}

}  // namespace

CRuvoHKHisPanApplyRec::CRuvoHKHisPanApplyRec(const NXP_HKQueryWithdrawInfo* pRow,
                                             const std::string& strCurrencyName)
    : m_pRow(pRow) {
  // The cells must follow the item numbers of kHKHisColumns, from 0 for the confirm date to 5 for
  // the status. The remark is added even though its column starts hidden, since leaving it out
  // would move the status to 4.
  AddItem(MakeHKPanDateCell(pRow->nConfirmDate));
  AddItem(MakeHKPanDateCell(pRow->nDate));
  AddItem(new CXTPReportRecordItemText(strCurrencyName));
  auto* amount = new CRecordItemVirtualNumber;
  amount->SetValue(pRow->dAmount);
  amount->SetFormatString("%.2f");
  AddItem(amount);
  AddItem(new CXTPReportRecordItemText(HKHisField(pRow->szRemark)));
  AddItem(new CXTPReportRecordItemText(HKHisField(pRow->szStatus)));
}

CViewRuvoHKHisPanApply::CViewRuvoHKHisPanApply() : CViewTitleReport(kTemplate) {}
CViewRuvoHKHisPanApply::~CViewRuvoHKHisPanApply() = default;

void CViewRuvoHKHisPanApply::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  SetTitleText(kTitle);
}

int CViewRuvoHKHisPanApply::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Any step that fails returns -1, which makes the creation of the window fail as a whole.
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(
          VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_DATES | VIEW_TITLE_QUERY, kQueryId))
    return -1;
  if (!m_label.Create("", WS_CHILD, CRect(0, 0, 0, 0), this, kLabelId)) return -1;
  ClearView();
  // The title controls have to exist by now, because the grid starts where the title ends.
  CreateGridPlace(GetTitleBottom());
  if (!BuildReportColumns(m_pGrid.get(), kHKHisColumns, static_cast<int>(std::size(kHKHisColumns))))
    return -1;
  SetupColumns(m_pGrid.get());
  CRect query;
  if (CXTButton* button = GetQueryButton()) {
    // The button's rectangle comes in screen coordinates and is converted, so that the export
    // button can be placed level with it inside the view.
    button->GetWindowRect(&query);
    ScreenToClient(&query);
  }
  if (!CreateViewExportButton(this, m_btnExport, m_tooltip, kExportId, query.top)) return -1;
  return 0;
}

BOOL CViewRuvoHKHisPanApply::ExportRows() {
  // The columns as they are shown: the remark only once the user shows it.
  CQotReportCtrl* grid = GetGrid();
  CXTPReportColumns* columns = grid ? grid->GetColumns() : nullptr;
  std::vector<int> shown;
  // Columns are looked up by item number, so the file keeps that order even if the user has
  // dragged them about. Without a grid the list stays empty.
  for (int index = 0; columns && index < 6; ++index)
    if (CXTPReportColumn* column = columns->Find(index); column && column->IsVisible())
      shown.push_back(index);
  return ExportCsv(this, grid, shown, -1);
}

void CViewRuvoHKHisPanApply::OnInitialUpdate() {
  CViewTitleReport::OnInitialUpdate();
  ClearView();
  AfterResult();
  // Comes last, because it fills the grid that the steps before it have emptied and laid out.
  RestoreCachedResult();
}

void CViewRuvoHKHisPanApply::OnTradeServiceChanged(const std::string& strServiceId,
                                                   BOOL bConnected) {
  CViewTitleReport::OnTradeServiceChanged(strServiceId, bConnected);
  // Only a lost connection drops the answer and sets both dates to today; a new connection just
  // clears the grid.
  if (!bConnected) {
    m_answer.Release();
    SYSTEMTIME today{};
    CTime::GetCurrentTime().GetAsSystemTime(today);
    SetPickerDate(TRUE, &today);
    SetPickerDate(FALSE, &today);
  }
  ClearView();
}

BOOL CViewRuvoHKHisPanApply::MakeRequest() {
  // Starts zeroed, so any field not set here goes out as 0. The account is noted for the later
  // comparison in ShowRows.
  NXP_HKQueryWithdrawParam info{};
  info.nFromDate = GetPickerDate(TRUE);
  info.nToDate = GetPickerDate(FALSE);
  return SendFutOptInfoQuery(*this, &NXPRequest_HKQueryHistWithdraw, info, &m_strQueryAccount);
}

BOOL CViewRuvoHKHisPanApply::OnRequestResult(ITSResult* pResult) {
  // A result that does not hold this kind of answer ends here, before the time or the grid is
  // touched.
  if (!m_answer.Take(pResult, &NXPResult_HKQueryHistWithdraw)) return FALSE;
  ShowAnswerTime(FutOptAnswerTime(pResult));
  return ShowRows();
}

BOOL CViewRuvoHKHisPanApply::ShowRows() {
  CQotReportCtrl* grid = GetGrid();
  // Records are appended below, so without clearing first a second call would list each withdrawal
  // twice.
  ClearView();
  if (!m_answer || !grid) return FALSE;
  // With another account selected the grid stays empty but the answer is kept, so going back to
  // the first account shows its rows again.
  const bool sameAccount = IsRequestAccount(GetSelectedAccount(), m_strQueryAccount);
  int shown = 0;
  for (int i = 0; sameAccount && i < m_answer->GetCount(); ++i) {
    const NXP_HKQueryWithdrawInfo* row = m_answer->GetAt(i);
    if (!row) continue;
    grid->AddRecord(new CRuvoHKHisPanApplyRec(
        row, CViewRuvoHKPanApply::GetCurrencyName(HKHisField(row->szCurrency))));
    // Counts the records really added, not the entries of the answer, so empty entries do not hide
    // the no-data message.
    ++shown;
  }
  if (IsQueryLog()) ShowNoDataMessage(shown);
  // Called once after the last record, so the grid takes them all in together.
  grid->Populate();
  if (grid->m_hWnd) grid->FitColumns(TRUE, 0, kHKHisFitMin);
  return TRUE;
}

BOOL CViewRuvoHKHisPanApply::AfterResult() {
  CRect rc;
  GetClientRect(&rc);
  LayoutGridToBottom(rc.Width(), rc.Height());
  return TRUE;
}

BOOL CViewRuvoHKHisPanApply::CacheResult(ITSResult* pResult) {
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  if (!pResult || !account || !GetParent()) return FALSE;
  CResultCache* entry = GetCachedResult(GetRuntimeClass()->m_lpszClassName, FALSE);
  if (!entry) return FALSE;
  // The account and both dates are stored beside the answer, because restoring needs them to set
  // the controls to match the rows.
  entry->strAccount = HKHisField(account->szAccount);
  GetPickerTime(TRUE, &entry->stFrom);
  GetPickerTime(FALSE, &entry->stTo);
  KeepAnswer(entry, pResult);
  return TRUE;
}

BOOL CViewRuvoHKHisPanApply::RestoreCachedResult() {
  CResultCache* entry = GetCachedResult(GetRuntimeClass()->m_lpszClassName, TRUE);
  ITSResult* result = entry ? RemakeAnswer(*entry) : nullptr;
  if (!result) return FALSE;
  BOOL shown = FALSE;
  // If the account can no longer be selected, the cached answer is not shown.
  if (SelectAccountInCombo(entry->strAccount, TRUE)) {
    SetPickerDate(TRUE, &entry->stFrom);
    SetPickerDate(FALSE, &entry->stTo);
    // No request was sent by this view, so the account must be set by hand before the result is
    // handled; ShowRows would otherwise find no match and show nothing.
    m_strQueryAccount = entry->strAccount;
    // Turned off so that a restored empty answer brings up no message the user did not ask for.
    SetQueryLog(0);
    HandleResult(result);
    shown = TRUE;
  }
  // The remade answer is released here on both paths, whether or not it was shown.
  result->Release();
  return shown;
}

void CViewRuvoHKHisPanApply::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  LayoutGridToBottom(cx, cy);
  // A size message can arrive before the export button has been created, hence the window test.
  if (CXTButton* query = GetQueryButton(); query && m_btnExport.m_hWnd)
    PlaceViewExportButton(this, m_btnExport, *query);
}

void CViewRuvoHKHisPanApply::OnDestroy() {
  // The rows are cleared before the base class takes the window down.
  ClearView();
  CViewTitleReport::OnDestroy();
}

BOOL CViewRuvoHKHisPanApply::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kExportId && (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == 0)) {
    ExportRows();
    return TRUE;
  }
  switch (FutOptCommandOf(wParam, kQueryId)) {
    case FutOptCommand::Query:
      // The command counts as handled even when the button is disabled or the date range is
      // refused; in those cases no query starts.
      if (IsQueryButtonEnabled() && CheckDateRange()) StartUserQuery();
      return TRUE;
    case FutOptCommand::AccountChange: {
      // The base class handles the new selection first; ShowRows then compares the selected
      // account with the one the answer belongs to.
      const BOOL handled = CViewTitleReport::OnCommand(wParam, lParam);
      ShowRows();
      AfterResult();
      return handled;
    }
    case FutOptCommand::Other:
      break;
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}
