// What the stock and Hong Kong holding pages share.

#include "qo/report/HoldingPageDlg.h"

#include "NXProxy2/NXProxy2.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/report/HoldingRequest.h"
#include "qo/report/ViewTitleBase.h"
#include "qoTrade/DealMgr.h"
#include "toolkit/ReportControl.h"

IMPLEMENT_DYNAMIC(CHoldingPageDlg, CAccountPageDlg)

CHoldingPageDlg::CHoldingPageDlg(UINT nIDTemplate, CWnd* pParent)
    : CAccountPageDlg(nIDTemplate, pParent), m_pGrid(std::make_unique<CQotReportCtrl>()) {}

CHoldingPageDlg::~CHoldingPageDlg() {
  // The rows are removed while the grid object still exists.
  RemoveAllRows();
  m_pGrid.reset();
  ReleasePendingRequest();
}

void CHoldingPageDlg::OnTradeServiceChanged() {
  if (IsHoldingServiceConnected(DealMgr()->TradeConnState(GetPageServiceID()))) {
    FillPageAccounts();
    Refresh();
    return;
  }
  // Without a connection the requests are cancelled before accounts and rows are cleared, and the
  // grid is repopulated to show itself empty.
  DealMgr()->CancelRequest();
  CancelPendingRequest();
  ClearAccounts();
  ForgetPageAccounts();
  RemoveAllRows();
  if (m_pGrid->GetSafeHwnd()) m_pGrid->Populate();
}

void CHoldingPageDlg::RemoveAllRows() { RemoveAllHoldingRows(m_pGrid.get()); }

void CHoldingPageDlg::Send(int nRefresh) {
  // A pending request is dropped first, so its late answer does not fill the emptied grid. The
  // button is enabled again here only when nothing was sent.
  CancelPendingRequest();
  RemoveAllRows();
  GetQueryButton().EnableWindow(FALSE);
  if (!QueryPageData(nRefresh)) GetQueryButton().EnableWindow(TRUE);
}

void CHoldingPageDlg::Refresh() {
  if (!GetSafeHwnd() || !IsWindowVisible() || !GetQueryButton().GetSafeHwnd() ||
      !GetSelectedAccount())
    return;
  Send(1);
}

void CHoldingPageDlg::OnRequestDone() {
  // Cleared again so that the answer's rows do not add to ones already listed.
  RemoveAllRows();
  HandlePageData();
}

LRESULT CHoldingPageDlg::OnRefreshPage(WPARAM, LPARAM) {
  Refresh();
  return 0;
}

LRESULT CHoldingPageDlg::OnRequery(WPARAM wParam, LPARAM lParam) {
  // A message without a sender or a code asks for a refresh unconditionally, though Refresh still
  // skips a hidden page or one without an account.
  if (wParam == 0 || lParam == 0) {
    Refresh();
    return 1;
  }
  if (!IsWindowVisible() || reinterpret_cast<HWND>(wParam) == GetSafeHwnd() ||
      lParam != GetRequeryCode())
    return 1;
  if (auto* pFrame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this)))
    if (pFrame->GetActivePageID() > HOLDING_LAST_REFRESHING_PAGE) return 1;
  Refresh();
  return 1;
}

BOOL CHoldingPageDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case NXP_TRADE_NOTIFY_MESSAGE:
      Refresh();
      *pResult = 1;
      return TRUE;
    case QOT_REQUERY:
      *pResult = OnRequery(wParam, lParam);
      return TRUE;
    case NXP_REQUEST_DONE_MESSAGE:
      // The base handles the completion, but its result is replaced by 1.
      CAccountPageDlg::OnMessage(message, wParam, lParam, pResult);
      *pResult = 1;
      return TRUE;
    default:
      break;
  }
  return CAccountPageDlg::OnMessage(message, wParam, lParam, pResult);
}

void CHoldingPageDlg::OnSize(UINT nType, int cx, int cy) {
  CAccountPageDlg::OnSize(nType, cx, cy);
  // A minimised or empty window has no width to fit the columns to.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  if (m_pGrid->GetSafeHwnd()) m_pGrid->FitColumns(TRUE, -1, HOLDING_FIT_MIN_WIDTH);
}

void CHoldingPageDlg::OnDestroy() {
  CAccountPageDlg::OnDestroy();
  if (m_pGrid->GetSafeHwnd()) {
    // Rows and content go while the grid window still exists. The grid object itself lives on
    // until the destructor, which removes rows once more.
    if (m_pGrid->GetRecords()->GetCount() > 0) RemoveAllRows();
    m_pGrid->ResetContent();
    m_pGrid->DestroyWindow();
  }
  DetachPageData();
}
