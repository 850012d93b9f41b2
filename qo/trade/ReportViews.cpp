#include "qo/trade/ReportViews.h"

#include "qo/trade/ReportMatchWnd.h"

#include "qo/document/ColorScheme.h"
#include "qo/base/AppWnd.h"
#include "qo/trade/ReportFXOPTOIWnd.h"
#include "qo/trade/ReportMatchFutOptWnd.h"
#include "qo/trade/ReportFinanceQueryWnd.h"
#include "qo/trade/ReportStoreQueryWnd.h"
#include "win/Dc.h"
#include "win/Module.h"

namespace {

// view, caption, ids (panel, hosted, left pane, right pane), login from the query, font to the
// panes, drop the report notice while logged in.
constexpr ReportViewTraits kView8{8, 42160, {9708, 9690, 9695, 9696}, TRUE, FALSE, TRUE};
constexpr ReportViewTraits kView9{9, 42161, {9709, 9691, 9697, 9698}, FALSE, TRUE, FALSE};
constexpr ReportViewTraits kView10{10, 42162, {9710, 9692, 9699, 9700}, FALSE, TRUE, FALSE};
constexpr ReportViewTraits kView11{11, 42165, {9709, 9691, 9697, 9698}, TRUE, TRUE, FALSE};
constexpr ReportViewTraits kView12{12, 42166, {9709, 9691, 9697, 9698}, FALSE, TRUE, FALSE};
constexpr ReportViewTraits kView13{13, 42167, {9709, 9712, 9697, 9698}, FALSE, TRUE, FALSE};

}  // namespace

IMPLEMENT_DYNAMIC(CReportQueryViewBase, CReportViewBase)

std::string CReportQueryViewBase::GetViewCaption() { return win::LoadStringText(m_traits.nCaption); }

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

void CReportQueryViewBase::OnPaint() {
  CReportViewBase::OnPaint();
  if (!IsReportLoggedIn() || GetReportWnd()) return;
  // Where the report window would stand, the view says that the report is not available.
  CClientDC dc(this);
  CRect client;
  GetClientRect(&client);
  CRect area = client;
  if (IsTickPaneShown()) area.bottom = client.Height() / 2;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSchemeColor(GetFrameColorTable(this), 335));
  dc.DrawText(win::LoadStringText(kNoReportText), &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

IMPLEMENT_DYNCREATE(CReportView, CReportQueryViewBase)
CReportView::CReportView()
    : CReportQueryViewBase(kView8), m_pMatchWnd(std::make_unique<CReportMatchWnd>()) {}
CReportView::~CReportView() = default;

CWnd* CReportView::GetReportWnd() { return m_pMatchWnd->GetSafeHwnd() ? m_pMatchWnd.get() : nullptr; }

BOOL CReportView::CreateReportWnd(const ReportViewIds& ids) {
  return m_pMatchWnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(), this, ids.nHosted);
}

void CReportView::StartReportWnd() {
  if (m_pMatchWnd->GetSafeHwnd()) m_pMatchWnd->StartReport();
}

void CReportView::NextReportMode() {
  if (m_pMatchWnd->GetSafeHwnd()) m_pMatchWnd->NextReportMode();
}

void CReportView::ResetReportWindow() {
  if (m_pMatchWnd->GetSafeHwnd()) m_pMatchWnd->ClearReport();
}

IMPLEMENT_DYNAMIC(CAccountQueryViewBase, CReportQueryViewBase)

CAccountQueryViewBase::CAccountQueryViewBase(const ReportViewTraits& traits,
                                             std::unique_ptr<CAccountQueryWnd> pWnd)
    : CReportQueryViewBase(traits), m_pReportWnd(std::move(pWnd)) {}

CAccountQueryViewBase::~CAccountQueryViewBase() = default;

CWnd* CAccountQueryViewBase::GetReportWnd() { return m_pReportWnd.get(); }

void CAccountQueryViewBase::NextReportMode() {
  if (m_pReportWnd->GetSafeHwnd()) m_pReportWnd->NextReportMode();
}

void CAccountQueryViewBase::ResetReportWindow() {
  if (m_pReportWnd->GetSafeHwnd()) m_pReportWnd->ClearReport();
}

BOOL CAccountQueryViewBase::CreateReportWnd(const ReportViewIds& ids) {
  return m_pReportWnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(), this,
                              ids.nHosted);
}

void CAccountQueryViewBase::StartReportWnd() {
  if (m_pReportWnd->GetSafeHwnd()) m_pReportWnd->StartReport();
}

IMPLEMENT_DYNCREATE(CReportStoreQueryView, CAccountQueryViewBase)
CReportStoreQueryView::CReportStoreQueryView()
    : CAccountQueryViewBase(kView9, std::make_unique<CReportStoreQueryWnd>()) {}

IMPLEMENT_DYNCREATE(CReportFinanceQueryView, CAccountQueryViewBase)
CReportFinanceQueryView::CReportFinanceQueryView()
    : CAccountQueryViewBase(kView10, std::make_unique<CReportFinanceQueryWnd>()) {}

IMPLEMENT_DYNCREATE(CReportMatchViewFX, CReportQueryViewBase)
CReportMatchViewFX::CReportMatchViewFX() : CReportQueryViewBase(kView11) {}
CReportMatchViewFX::~CReportMatchViewFX() = default;

CWnd* CReportMatchViewFX::GetReportWnd() { return m_pReportWnd.get(); }

BOOL CReportMatchViewFX::CreateReportWnd(const ReportViewIds& ids) {
  auto pWnd = std::make_unique<CReportMatchFutOptWnd>();
  if (!pWnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(), this,
                    ids.nHosted))
    return FALSE;
  m_pReportWnd = std::move(pWnd);
  return TRUE;
}

void CReportMatchViewFX::StartReportWnd() {
  if (m_pReportWnd && m_pReportWnd->GetSafeHwnd()) m_pReportWnd->StartReport();
}

void CReportMatchViewFX::NextReportMode() {
  if (m_pReportWnd && m_pReportWnd->GetSafeHwnd()) m_pReportWnd->NextReportMode();
}

void CReportMatchViewFX::ResetReportWindow() {
  if (m_pReportWnd && m_pReportWnd->GetSafeHwnd()) m_pReportWnd->ClearReport();
}

IMPLEMENT_DYNCREATE(CReportFXOPTOI, CReportQueryViewBase)
CReportFXOPTOI::CReportFXOPTOI() : CReportQueryViewBase(kView12) {}
CReportFXOPTOI::~CReportFXOPTOI() = default;

CWnd* CReportFXOPTOI::GetReportWnd() { return m_pReportWnd.get(); }

BOOL CReportFXOPTOI::CreateReportWnd(const ReportViewIds& ids) {
  auto pWnd = std::make_unique<CReportFXOPTOIWnd>();
  if (!pWnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(), this,
                    ids.nHosted))
    return FALSE;
  m_pReportWnd = std::move(pWnd);
  return TRUE;
}

void CReportFXOPTOI::StartReportWnd() {
  if (m_pReportWnd && m_pReportWnd->GetSafeHwnd()) m_pReportWnd->StartReport();
}

void CReportFXOPTOI::NextReportMode() {
  if (m_pReportWnd && m_pReportWnd->GetSafeHwnd()) m_pReportWnd->NextReportMode();
}

void CReportFXOPTOI::ResetReportWindow() {
  if (m_pReportWnd && m_pReportWnd->GetSafeHwnd()) m_pReportWnd->ClearReport();
}

IMPLEMENT_DYNCREATE(CReportTransQuery, CReportQueryViewBase)
CReportTransQuery::CReportTransQuery() : CReportQueryViewBase(kView13) {}

BOOL CReportTransQuery::CreateReportWnd(const ReportViewIds& ids) {
  return m_wndReport.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(), this,
                            ids.nHosted);
}
