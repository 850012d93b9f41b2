#include "qo/trade/ReportViews.h"

#include "qo/trade/ReportFXOPTOIWnd.h"
#include "qo/trade/ReportFinanceQueryWnd.h"
#include "qo/trade/ReportMatchFutOptWnd.h"
#include "qo/trade/ReportMatchWnd.h"
#include "qo/trade/ReportQueryTransWnd.h"
#include "qo/trade/ReportStoreQueryWnd.h"
#include "win/Module.h"

namespace {

// Per view: number, caption, ids (panel, hosted, left pane, right pane), then whether the page
// address's accounts log in, font commands reach the panes, the report notice is dropped while
// logged in, the next-mode key reaches the hosted window, and a logout resets it (the
// transaction view keeps its rows).
// clang-format off
constexpr ReportViewTraits kView8 {8,  42160, {9708, 9690, 9695, 9696}, 1, 0, 1, 1, 1};
constexpr ReportViewTraits kView9 {9,  42161, {9709, 9691, 9697, 9698}, 0, 1, 0, 0, 1};
constexpr ReportViewTraits kView10{10, 42162, {9710, 9692, 9699, 9700}, 0, 1, 0, 1, 1};
constexpr ReportViewTraits kView11{11, 42165, {9709, 9691, 9697, 9698}, 1, 1, 0, 0, 1};
constexpr ReportViewTraits kView12{12, 42166, {9709, 9691, 9697, 9698}, 0, 1, 0, 1, 1};
constexpr ReportViewTraits kView13{13, 42167, {9709, 9712, 9697, 9698}, 0, 1, 0, 0, 0};
// clang-format on

}  // namespace

IMPLEMENT_DYNAMIC(CReportQueryViewBase, CReportViewBase)

std::string CReportQueryViewBase::GetViewCaption() {
  return win::LoadStringText(m_traits.nCaption);
}

void CReportQueryViewBase::InitView() {
  if (!m_traits.bLoginFromQuery || !LoginFromPageAddress()) CReportViewBase::InitView();
  if (IsReportLoggedIn()) StartReportWnd();
  RecalcLayout();
  MarkInitialised();
}

void CReportQueryViewBase::RecalcLayout() {
  CReportViewBase::RecalcLayout();
  // The stock match view puts the focus on the panel whenever it shows it.
  if (m_traits.nView == 8 && !IsReportLoggedIn() && m_loginPanel.GetSafeHwnd())
    m_loginPanel.SetFocusState(0);
}

void CReportQueryViewBase::ForwardFontCommand(UINT nID) {
  if (m_traits.bFontToPanes) {
    for (CWnd* pane : {static_cast<CWnd*>(&m_leftTick), static_cast<CWnd*>(&m_rightTick)})
      if (pane->GetSafeHwnd()) pane->PostMessage(WM_COMMAND, nID, 0);
  }
  if (CWnd* report = GetReportWnd())
    if (report->GetSafeHwnd()) report->PostMessage(WM_COMMAND, nID, 0);
  Invalidate();
}

int CReportQueryViewBase::GetActiveSymbol(std::string& text) {
  text.clear();
  if (m_rightTick.GetSafeHwnd()) m_rightTick.GetTickModeData()->GetSymbolID(text);
  return text.empty() ? FALSE : TRUE;
}

LRESULT CReportQueryViewBase::OnReportNoticeLoggedIn(WPARAM wParam, LPARAM lParam) {
  if (m_traits.bDropNoticeLoggedIn) return 1;
  return CReportViewBase::OnReportNoticeLoggedIn(wParam, lParam);
}

// ---- The hosted window ----

template <class TWnd>
CHostedReportView<TWnd>::CHostedReportView(const ReportViewTraits& traits,
                                           std::unique_ptr<TWnd> pWnd)
    : CReportQueryViewBase(traits), m_pWnd(std::move(pWnd)) {}

template <class TWnd>
CHostedReportView<TWnd>::~CHostedReportView() = default;

template <class TWnd>
CWnd* CHostedReportView<TWnd>::GetReportWnd() {
  return m_pWnd->GetSafeHwnd() ? m_pWnd.get() : nullptr;
}

template <class TWnd>
BOOL CHostedReportView<TWnd>::CreateReportWnd(const ReportViewIds& ids) {
  return m_pWnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(), this,
                        ids.nHosted);
}

template <class TWnd>
void CHostedReportView<TWnd>::StartReportWnd() {
  if (m_pWnd->GetSafeHwnd()) m_pWnd->StartReport();
}

template <class TWnd>
void CHostedReportView<TWnd>::NextReportMode() {
  // The transaction window has no display modes.
  if constexpr (requires(TWnd & wnd) { wnd.NextReportMode(); })
    if (GetTraits().bNextMode && m_pWnd->GetSafeHwnd()) m_pWnd->NextReportMode();
}

template <class TWnd>
void CHostedReportView<TWnd>::ResetReportWindow() {
  if (GetTraits().bReset && m_pWnd->GetSafeHwnd()) m_pWnd->ClearReport();
}

template class CHostedReportView<CReportMatchWnd>;
template class CHostedReportView<CAccountQueryWnd>;
template class CHostedReportView<CReportMatchFutOptWnd>;
template class CHostedReportView<CReportFXOPTOIWnd>;
template class CHostedReportView<CReportQueryTransWnd>;

// ---- The six views ----

IMPLEMENT_DYNCREATE(CReportView, CReportQueryViewBase)
CReportView::CReportView() : CHostedReportView(kView8, std::make_unique<CReportMatchWnd>()) {}

IMPLEMENT_DYNCREATE(CReportStoreQueryView, CReportQueryViewBase)
CReportStoreQueryView::CReportStoreQueryView()
    : CHostedReportView(kView9, std::make_unique<CReportStoreQueryWnd>()) {}

IMPLEMENT_DYNCREATE(CReportFinanceQueryView, CReportQueryViewBase)
CReportFinanceQueryView::CReportFinanceQueryView()
    : CHostedReportView(kView10, std::make_unique<CReportFinanceQueryWnd>()) {}

IMPLEMENT_DYNCREATE(CReportMatchViewFX, CReportQueryViewBase)
CReportMatchViewFX::CReportMatchViewFX()
    : CHostedReportView(kView11, std::make_unique<CReportMatchFutOptWnd>()) {}

IMPLEMENT_DYNCREATE(CReportFXOPTOI, CReportQueryViewBase)
CReportFXOPTOI::CReportFXOPTOI()
    : CHostedReportView(kView12, std::make_unique<CReportFXOPTOIWnd>()) {}

IMPLEMENT_DYNCREATE(CReportTransQuery, CReportQueryViewBase)
CReportTransQuery::CReportTransQuery()
    : CHostedReportView(kView13, std::make_unique<CReportQueryTransWnd>()) {}
