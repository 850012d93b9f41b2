/*
 * Asks the broker for one account's report of one day and shows the returned HTML under the title.
 * The query button leads through RunUserQuery to the request, whose account is kept in
 * m_strRequestAccount. OnRequestResult keeps the answer in m_answer, and ShowReport displays it
 * while the selected account is the one it was asked for. An account change runs ShowReport again
 * on the kept answer without sending a query.
 */
#include "qo/report/RuvoViewFutOptTFXBuySellReport.h"

#include "NXProxy2/NXProxy2.h"
#include "qo/report/ViewMessages.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CRuvoViewFutOptTFXBuySellReport, CViewTitleBase)

CRuvoViewFutOptTFXBuySellReport::CRuvoViewFutOptTFXBuySellReport() : CViewTitleBase(kTemplate) {}

CRuvoViewFutOptTFXBuySellReport::~CRuvoViewFutOptTFXBuySellReport() = default;

void CRuvoViewFutOptTFXBuySellReport::SetViewType(int nViewType) {
  CViewTitleBase::SetViewType(nViewType);
  SetTitleText(kTitle);
}

int CRuvoViewFutOptTFXBuySellReport::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // A failed step returns -1, which makes the window's creation fail. The title controls come
  // before the HTML window, which is placed below them.
  if (CViewTitleBase::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(
          VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_DATES | VIEW_TITLE_QUERY, kQueryId))
    return -1;
  // The report is of one day: the second picker is not offered.
  if (CDateTimeCtrl* to = GetPicker(FALSE)) to->ShowWindow(SW_HIDE);
  if (!CreateHtmlBelowTitle(m_wndHtml, kHtmlId)) return -1;
  return 0;
}

void CRuvoViewFutOptTFXBuySellReport::OnInitialUpdate() {
  // Shown again, the page keeps what it shows and asks nothing.
  if (IsInitialized()) return;
  CViewTitleBase::OnInitialUpdate();
  Layout();
}

void CRuvoViewFutOptTFXBuySellReport::OnTradeServiceChanged(const std::string& strServiceId,
                                                            BOOL bConnected) {
  CViewTitleBase::OnTradeServiceChanged(strServiceId, bConnected);
  // The page keeps its content; only the answer behind it goes.
  if (!bConnected) m_answer.Release();
}

void CRuvoViewFutOptTFXBuySellReport::OnPaintView() { PaintBackdropAbove(&m_wndHtml); }

NXP_TFX_QueryReport2_INFO CRuvoViewFutOptTFXBuySellReport::MakeQueryInfo() const {
  NXP_TFX_QueryReport2_INFO info{};
  info.nFromDate = GetPickerDate(TRUE);
  info.nToDate = info.nFromDate;
  return info;
}

// FALSE means that nothing was sent: the button is disabled, the picker gives no day, or the day
// fails the earliest-date check.
BOOL CRuvoViewFutOptTFXBuySellReport::RunUserQuery() {
  if (!IsQueryButtonEnabled()) return FALSE;
  SYSTEMTIME day{};
  if (!GetPickerSystemTime(&day, TRUE) || !CheckFromDateLimit(day)) return FALSE;
  return StartUserQuery();
}

BOOL CRuvoViewFutOptTFXBuySellReport::MakeRequest() {
  return SendFutOptInfoQuery(*this, &NXPRequest_TFXQueryReport2, MakeQueryInfo(),
                             &m_strRequestAccount);
}

// FALSE when the result is not taken as a report answer; the page and time shown then stay. TRUE
// does not mean that the report is on screen: an answer for an account no longer selected is kept,
// and appears once that account is chosen again.
BOOL CRuvoViewFutOptTFXBuySellReport::OnRequestResult(ITSResult* pResult) {
  if (!m_answer.Take(pResult, &NXPResult_TFXQueryReport2)) return FALSE;
  ShowAnswerTime(FutOptAnswerTime(pResult));
  ShowReport();
  return TRUE;
}

BOOL CRuvoViewFutOptTFXBuySellReport::ShowReport() {
  if (!m_answer || !IsRequestAccount(GetSelectedAccount(), m_strRequestAccount)) return FALSE;
  // An answer without a record, or with a null text, gets a small page with the no-report text.
  // The HTML is copied into m_strShown, so it outlives the release of m_answer on a disconnect.
  const NXP_TFX_QueryReport2_REC* record = m_answer->GetRecord(0);
  if (record && record->pszHtml)
    m_strShown = record->pszHtml;
  else
    m_strShown = "<html><body>" + win::LoadStringText(kNoReportText) + "</body></html>";
  if (m_wndHtml.m_hWnd) m_wndHtml.SetHTML(m_strShown);
  return TRUE;
}

BOOL CRuvoViewFutOptTFXBuySellReport::AfterResult() {
  Layout();
  return TRUE;
}

void CRuvoViewFutOptTFXBuySellReport::Layout() { PlaceBelowTitle(m_wndHtml); }

void CRuvoViewFutOptTFXBuySellReport::OnSize(UINT nType, int cx, int cy) {
  CViewTitleBase::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  Layout();
}

void CRuvoViewFutOptTFXBuySellReport::OnDestroy() {
  CViewTitleBase::OnDestroy();
  // The handle is null if creation stopped before the HTML window was made.
  if (m_wndHtml.m_hWnd) m_wndHtml.DestroyWindow();
}

BOOL CRuvoViewFutOptTFXBuySellReport::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (FutOptCommandOf(wParam, kQueryId)) {
    case FutOptCommand::Query:
      RunUserQuery();
      return TRUE;
    case FutOptCommand::AccountChange: {
      const BOOL handled = CViewTitleBase::OnCommand(wParam, lParam);
      // With a kept answer for account A, choosing B leaves A's page in place, and choosing A
      // again writes it anew.
      ShowReport();
      AfterResult();
      return handled;
    }
    case FutOptCommand::Other:
      break;
  }
  return CViewTitleBase::OnCommand(wParam, lParam);
}
