/*
 * Queries the withdrawal history of the selected account for a date range and lists the answer in
 * a report grid, one row per record. RunUserQuery checks the button and dates before starting a
 * query, MakeRequest sends it, and OnRequestResult stores the answer in m_answer and calls
 * FillRows. The answer and m_strRequestAccount stay after a fill, so a change of account can
 * redraw the grid without another request. CacheResult and RestoreCachedResult keep an answer with
 * its account and dates, so that it can be shown again when the view is next opened.
 */
#include "qo/report/ViewRuvoFutOptTFXQueryWithdraw.h"

#include <cstring>
#include <iterator>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/report/ViewTexts.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeColor.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CRuvoFutOptTFXQueryWithdrawRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CViewRuvoFutOptTFXQueryWithdraw, CViewTitleReport)

namespace {

constexpr UINT kWithdrawOutText = 37270;
constexpr UINT kWithdrawInText = 37271;
// Column 4 holds the bank name, the fifth item the record adds; FillRows passes it to FitColumns
// with the minimum width below.
constexpr int kWithdrawFitColumn = 4;
constexpr int kWithdrawFitMinimum = 60;
constexpr int kWithdrawDaysAhead = 3;
constexpr int kWithdrawSideColor = 14;

#define WITHDRAW_COLUMN(index, caption, width, align) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, 1, align, 0, 1, 1 }
// The indexes must follow the order of the AddItem calls in the record's constructor, since a cell
// belongs to a column by its position.
const ReportColumnDef kWithdrawColumns[] = {
    WITHDRAW_COLUMN(0, 37770, 130, 2), WITHDRAW_COLUMN(1, 37771, 130, 2),
    WITHDRAW_COLUMN(2, 37772, 60, 2),  WITHDRAW_COLUMN(3, 37773, 60, 2),
    WITHDRAW_COLUMN(4, 37775, 60, 1),  WITHDRAW_COLUMN(5, 37776, 60, 2),
    WITHDRAW_COLUMN(6, 37777, 60, 1),  WITHDRAW_COLUMN(7, 37778, 60, 1),
};
#undef WITHDRAW_COLUMN

// A field filled to its last byte may have no terminating null, so strnlen limits the read to N.
// Taking the array by reference lets the compiler supply N and rejects a plain pointer.
template <std::size_t N>
std::string WithdrawText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

}  // namespace

std::string FutOptWithdrawKindText(int nKind) {
  if (nKind == 1) return win::LoadStringText(kWithdrawOutText);
  if (nKind == 2) return win::LoadStringText(kWithdrawInText);
  return std::string();
}

CRuvoFutOptTFXQueryWithdrawRec::CRuvoFutOptTFXQueryWithdrawRec(
    const NXP_TFX_QueryHisWithdraw_REC& r) {
  SetOrder(nullptr);
  // A record without a date gets time 0 and skips the conversion. The date and time cells are both
  // made from this one value, so they cannot disagree.
  const int32_t time =
      r.nDate > 0 ? static_cast<int32_t>(COrderUtil::ConvertTime(r.nDate, r.nTime)) : 0;
  AddItem(MakeTimeCell(time, "%Y/%m/%d"));
  AddItem(MakeTimeCell(time, "%H:%M:%S"));
  CXTPReportRecordItem* kind =
      AddItem(new CXTPReportRecordItemText(FutOptWithdrawKindText(r.nKind)));
  kind->SetTextColor(GetColor(kWithdrawSideColor));
  // The cell carries the amount twice: as a number, and as the formatted caption.
  auto* amount = new CRecordItemVirtualNumber;
  amount->SetValue(r.dAmount);
  amount->SetCaption(COrderUtil::ConvertNumber(r.dAmount, -1));
  AddItem(amount);
  AddItem(new CXTPReportRecordItemText(WithdrawText(r.szBankName)));
  AddItem(new CXTPReportRecordItemText(WithdrawText(r.szBankAccount)));
  AddItem(new CXTPReportRecordItemText(WithdrawText(r.szCurrency)));
  AddItem(new CXTPReportRecordItemText(WithdrawText(r.szStatus)));
}

CViewRuvoFutOptTFXQueryWithdraw::CViewRuvoFutOptTFXQueryWithdraw() : CViewTitleReport(kTemplate) {}

CViewRuvoFutOptTFXQueryWithdraw::~CViewRuvoFutOptTFXQueryWithdraw() = default;

void CViewRuvoFutOptTFXQueryWithdraw::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  SetTitleText(kTitle);
}

void CViewRuvoFutOptTFXQueryWithdraw::GetColumnSettings(
    std::vector<std::pair<int, BOOL>>& settings) {
  settings = {{kHiddenColumn, FALSE}};
}

int CViewRuvoFutOptTFXQueryWithdraw::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // A return of -1 from any step makes MFC give up creating the window. The order matters: the
  // title controls come before the grid because it starts at GetTitleBottom(), and the grid comes
  // before its columns.
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(
          VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_DATES | VIEW_TITLE_QUERY, kQueryId))
    return -1;
  // Made without WS_VISIBLE and with an empty rectangle, so it does not appear by being created.
  if (!m_label.Create("", WS_CHILD, CRect(0, 0, 0, 0), this, kLabelId)) return -1;
  ClearView();
  CreateGridPlace(GetTitleBottom());
  if (!BuildReportColumns(m_pGrid.get(), kWithdrawColumns,
                          static_cast<int>(std::size(kWithdrawColumns))))
    return -1;
  SetupColumns(m_pGrid.get());
  return 0;
}

void CViewRuvoFutOptTFXQueryWithdraw::OnInitialUpdate() {
  CViewTitleReport::OnInitialUpdate();
  ClearView();
  CRect rc;
  GetClientRect(&rc);
  // The grid gets its size before a kept answer is restored into it.
  Layout(rc.Width(), rc.Height());
  RestoreCachedResult();
}

void CViewRuvoFutOptTFXQueryWithdraw::SetDateRange() {
  SYSTEMTIME earliest{};
  // Without an earliest date the pickers keep the range they have.
  if (!GetEarliestFromDate(earliest)) return;
  // The latest date is 3 * 24 * 3600 = 259200 seconds from now, so dates shortly after today can
  // be picked.
  const CTime ahead(CTime::GetCurrentTime().GetTime() + kWithdrawDaysAhead * 24 * 3600);
  SYSTEMTIME latest{};
  ahead.GetAsSystemTime(latest);
  for (BOOL from : {TRUE, FALSE})
    if (CDateTimeCtrl* picker = GetPicker(from)) picker->SetRange(&earliest, &latest);
}

void CViewRuvoFutOptTFXQueryWithdraw::OnTradeServiceChanged(const std::string& strServiceId,
                                                            BOOL bConnected) {
  CViewTitleReport::OnTradeServiceChanged(strServiceId, bConnected);
  // Dropping the answer on a disconnect makes later FillRows calls stop at once. On a connect the
  // answer stays, though the grid is cleared either way.
  if (!bConnected) m_answer.Release();
  std::vector<std::pair<int, BOOL>> settings;
  GetColumnSettings(settings);
  ApplyColumnSettings(settings);
  ClearView();
}

NXP_TFX_QueryHisWithdraw_INFO CViewRuvoFutOptTFXQueryWithdraw::MakeQueryInfo() const {
  // The braces zero the fields that are not set below.
  NXP_TFX_QueryHisWithdraw_INFO info{};
  info.nFromDate = GetPickerDate(TRUE);
  info.nToDate = GetPickerDate(FALSE);
  return info;
}

BOOL CViewRuvoFutOptTFXQueryWithdraw::RunUserQuery() {
  if (!IsQueryButtonEnabled() || !CheckDateRange()) return FALSE;
  return StartUserQuery();
}

BOOL CViewRuvoFutOptTFXQueryWithdraw::MakeRequest() {
  // The account string is passed by address so that the send can note which account the query is
  // for; FillRows compares it with the selection.
  return SendFutOptInfoQuery(*this, &NXPRequest_TFXQueryHisWithdraw, MakeQueryInfo(),
                             &m_strRequestAccount);
}

BOOL CViewRuvoFutOptTFXQueryWithdraw::OnRequestResult(ITSResult* pResult) {
  if (!m_answer.Take(pResult, &NXPResult_TFXQueryHisWithdraw)) return FALSE;
  ShowAnswerTime(FutOptAnswerTime(pResult));
  return FillRows();
}

// With no answer the grid is left untouched. With one, it is cleared before the accounts are
// compared, so choosing another account empties it and going back to the requested one brings the
// rows back.
BOOL CViewRuvoFutOptTFXQueryWithdraw::FillRows() {
  if (!m_answer) return FALSE;
  CQotReportCtrl* grid = GetGrid();
  ClearView();
  if (!grid) return FALSE;
  const bool sameAccount = IsRequestAccount(GetSelectedAccount(), m_strRequestAccount);
  int shown = 0;
  for (int i = 0; sameAccount && i < m_answer->GetCount(); ++i) {
    const NXP_TFX_QueryHisWithdraw_REC* record = m_answer->GetRecord(i);
    if (!record) continue;
    // The grid takes over the row object. The row has copied its texts and amount, so releasing
    // m_answer later does not affect it.
    grid->AddRecord(new CRuvoFutOptTFXQueryWithdrawRec(*record));
    ++shown;
  }
  // The count is also 0 when the accounts differ, because the loop then does not run.
  if (IsQueryLog()) ShowNoDataMessage(shown);
  // Added records appear only after Populate, so the columns are fitted last.
  grid->Populate();
  grid->FitColumns(TRUE, kWithdrawFitColumn, kWithdrawFitMinimum);
  return TRUE;
}

BOOL CViewRuvoFutOptTFXQueryWithdraw::AfterResult() {
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  return TRUE;
}

BOOL CViewRuvoFutOptTFXQueryWithdraw::CacheResult(ITSResult* pResult) {
  if (!pResult) return FALSE;
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  // The entry is filed under the class name, which is also what RestoreCachedResult searches by.
  // Without a selected account nothing is kept.
  CResultCache* entry =
      account ? GetCachedResult(GetRuntimeClass()->m_lpszClassName, FALSE) : nullptr;
  if (!entry) return FALSE;
  entry->strAccount = WithdrawText(account->szAccount);
  GetPickerTime(TRUE, &entry->stFrom);
  GetPickerTime(FALSE, &entry->stTo);
  KeepAnswer(entry, pResult);
  return TRUE;
}

BOOL CViewRuvoFutOptTFXQueryWithdraw::RestoreCachedResult() {
  // Only a single kept answer of the class is shown again.
  const std::vector<CResultCache*> kept = FindCachedResults(GetRuntimeClass()->m_lpszClassName);
  if (kept.size() != 1) return FALSE;
  // This result is released at the end whether or not it was shown, so a new early return after
  // this point would need its own Release.
  ITSResult* result = RemakeAnswer(*kept[0]);
  if (!result) return FALSE;
  BOOL shown = FALSE;
  if (SelectAccountInCombo(kept[0]->strAccount, TRUE)) {
    SetPickerDate(TRUE, &kept[0]->stFrom);
    SetPickerDate(FALSE, &kept[0]->stTo);
    // Has to be set before HandleResult: rows are added only if this account matches the selected
    // one.
    m_strRequestAccount = kept[0]->strAccount;
    SetQueryLog(0);
    HandleResult(result);
    shown = TRUE;
  }
  result->Release();
  return shown;
}

void CViewRuvoFutOptTFXQueryWithdraw::Layout(int cx, int cy) { LayoutGridToBottom(cx, cy); }

void CViewRuvoFutOptTFXQueryWithdraw::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  // A minimised window reports no usable size, so the last layout is kept.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  Layout(cx, cy);
}

void CViewRuvoFutOptTFXQueryWithdraw::OnDestroy() {
  // Runs before the base class handles the destruction, while the child windows still exist.
  ClearView();
  CViewTitleReport::OnDestroy();
}

BOOL CViewRuvoFutOptTFXQueryWithdraw::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (FutOptCommandOf(wParam, kQueryId)) {
    case FutOptCommand::Query:
      RunUserQuery();
      // The command counts as handled even when RunUserQuery declines to start a query.
      return TRUE;
    case FutOptCommand::AccountChange: {
      // The base class handles the change first, so that FillRows then works with the new
      // selection; its answer is kept to be returned afterwards.
      const BOOL handled = CViewTitleReport::OnCommand(wParam, lParam);
      FillRows();
      AfterResult();
      return handled;
    }
    case FutOptCommand::Other:
      break;
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}
