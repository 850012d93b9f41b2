#include "qo/tick/TickChartChequeRateView.h"

#include <algorithm>

#include "qo/base/AppWnd.h"
#include "qo/base/Messages.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PaneShared.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNCREATE(CTickChartChequeRateHtmlWnd, CChequeFilterForm)
IMPLEMENT_DYNCREATE(CTickChartChequeRateBaseModuleWnd, CTickChartBaseModuleWnd)

namespace {

constexpr int kCvSlotBackground = 20;

std::string CvJoin(const std::string (&parts)[3]) {
  return parts[0] + "-" + parts[1] + "-" + parts[2];
}

}  // namespace

// ---- CTickChartChequeRateHtmlWnd ----

CTickChartChequeRateHtmlWnd::CTickChartChequeRateHtmlWnd()
    : CChequeFilterForm(chequerate::kRatePageForm) {}
CTickChartChequeRateHtmlWnd::~CTickChartChequeRateHtmlWnd() = default;

void CTickChartChequeRateHtmlWnd::SendFilter(const std::string& text) {
  if (CWnd* parent = GetParent())
    parent->SendMessage(QOM_CHEQUE_FILTER, 0, reinterpret_cast<LPARAM>(&text));
}

BOOL CTickChartChequeRateHtmlWnd::RestoreChartParams() {
  if (m_strStored.empty()) return FALSE;
  const std::vector<std::string> parts = win::Split(m_strStored, '-', win::SplitEmpty::Drop);
  if (parts.size() != 3) return FALSE;
  for (int i = 0; i < 3; ++i) m_parts[i] = parts[static_cast<size_t>(i)];
  ShowFilter(m_strStored);
  SendFilter(CvJoin(m_parts));
  return TRUE;
}

void CTickChartChequeRateHtmlWnd::InitView() {
  if (RestoreChartParams()) return;
  // The form's own first filter, as a web page reports its filter when it has loaded.
  std::string terms, classes, subClasses;
  ReadForm(&terms, &classes, &subClasses);
  if (CheckParts(terms, classes, subClasses) != 0) return;
  m_parts[0] = terms;
  m_parts[1] = classes;
  m_parts[2] = subClasses;
  SendFilter(CvJoin(m_parts));
}

BOOL CTickChartChequeRateHtmlWnd::OnFilterParts(const std::string& terms,
                                                const std::string& classes,
                                                const std::string& subClasses) {
  if (const unsigned complaint = CheckParts(terms, classes, subClasses)) {
    Complain(complaint);
    return FALSE;
  }
  m_parts[0] = terms;
  m_parts[1] = classes;
  m_parts[2] = subClasses;
  SendFilter(CvJoin(m_parts));
  return TRUE;
}

void CTickChartChequeRateHtmlWnd::GetFilterText(std::string& out) const {
  if (m_parts[0].empty() || m_parts[1].empty() || m_parts[2].empty()) return;
  out = CvJoin(m_parts);
}

void CTickChartChequeRateHtmlWnd::PrintView(CDC* pDC, int) {
  if (!pDC || !GetSafeHwnd()) return;
  // The form's controls do not print; its area keeps the page's background.
  CRect rc;
  GetClientRect(&rc);
  CMainFrameHost* frame = pane::shared::MainFrameOf(this);
  pDC->FillSolidRect(
      &rc, frame ? GetSchemeColor(frame->GetColorTable(), kCvSlotBackground) : RGB(255, 255, 255));
}

BOOL CTickChartChequeRateHtmlWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                            LRESULT* pResult) {
  if (message == QOM_COLOR_CHANGED || message == QOM_RELOAD_DATA) {
    Invalidate();
    *pResult = 1;
    return TRUE;
  }
  return CChequeFilterForm::OnMessage(message, wParam, lParam, pResult);
}

// ---- CTickChartChequeRateBaseModuleWnd ----

CTickChartChequeRateBaseModuleWnd::CTickChartChequeRateBaseModuleWnd() {
  m_nModuleKind = kTickModuleChequeRate;
  m_chartPane.SetModuleKind(kTickModuleChequeRate);
}

CTickChartChequeRateBaseModuleWnd::~CTickChartChequeRateBaseModuleWnd() = default;

int CTickChartChequeRateBaseModuleWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChartBaseModuleWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_filterPane.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0))
    return -1;
  return 0;
}

void CTickChartChequeRateBaseModuleWnd::OnDestroy() {
  if (m_chartPane.GetSafeHwnd()) m_chartPane.DestroyWindow();
  if (m_filterPane.GetSafeHwnd()) m_filterPane.DestroyWindow();
  CTickChartBaseModuleWnd::OnDestroy();
}

void CTickChartChequeRateBaseModuleWnd::InitView() {
  CTickChartBaseModuleWnd::InitView();
  if (m_filterPane.GetSafeHwnd()) m_filterPane.InitView();
  if (CTickModeData* settings = GetPaneSettings()) settings->SetShowTitle(0);
  LayoutChildren();
}

void CTickChartChequeRateBaseModuleWnd::LayoutChildren() {
  if (!GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  const int h = rc.Height();
  if (m_filterPane.GetSafeHwnd()) m_filterPane.MoveWindow(0, 0, rc.Width(), h / 3, TRUE);
  if (m_chartPane.GetSafeHwnd()) m_chartPane.MoveWindow(0, h / 3, rc.Width(), h - h / 3, TRUE);
}

void CTickChartChequeRateBaseModuleWnd::OnSize(UINT nType, int cx, int cy) {
  CChildViewWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  LayoutChildren();
}

LRESULT CTickChartChequeRateBaseModuleWnd::OnFilterText(const std::string* pText) {
  if (!pText || pText->empty()) return 0;
  if (!m_filter.Parse(*pText)) return 0;
  if (!m_chartPane.GetSafeHwnd()) return 0;
  CToolMgr* mgr = m_chartPane.GetToolMgr();
  auto* tool = DYNAMIC_DOWNCAST(CToolPaneBase, m_chartPane.GetToolChild());
  if (mgr && tool && mgr->IsToolActiveOn(tool)) {
    tool->CancelToolDrag();
    tool->ActivateTool();
    tool->SetCursorAtLastBar(TRUE);
  }
  m_chartPane.SendMessageToDescendants(QOM_CHEQUE_FILTER, 0, 0, TRUE);
  m_chartPane.RepaintLayoutChild();
  return 0;
}

void CTickChartChequeRateBaseModuleWnd::GetFilterText(std::string& out) {
  if (m_filterPane.GetSafeHwnd()) m_filterPane.GetFilterText(out);
}

void CTickChartChequeRateBaseModuleWnd::PrintPage(CDC* pDC, int nPrintKind, CPrintInfo* pInfo) {
  if (!pDC || !pInfo || !GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  // Here the height decides when the page is relatively wider.
  const int horz = pDC->GetDeviceCaps(HORZRES);
  const int vert = pDC->GetDeviceCaps(VERTRES);
  const tickmodule::PrintFit fit =
      tickmodule::FitPrint(horz, vert, rc.Width(), rc.Height(), nPrintKind, 400, 300, 200);
  pDC->SetMapMode(MM_ISOTROPIC);
  pDC->SetWindowExt(rc.Width(), rc.Height());
  pDC->SetViewportExt(fit.nScale * rc.Width(), fit.nScale * rc.Height());
  pDC->OffsetViewportOrg(fit.dx, fit.dy);
  auto printChild = [&](CWnd& child, const std::function<void()>& print) {
    if (!child.GetSafeHwnd()) return;
    CRect at;
    child.GetWindowRect(&at);
    ScreenToClient(&at);
    pDC->OffsetViewportOrg(at.left * fit.nScale, at.top * fit.nScale);
    print();
    pDC->OffsetViewportOrg(-at.left * fit.nScale, -at.top * fit.nScale);
  };
  printChild(m_filterPane, [&] { m_filterPane.PrintView(pDC, fit.nScale); });
  printChild(m_chartPane, [&] { m_chartPane.PrintDraw(pDC, fit.nScale); });
  pDC->OffsetViewportOrg(-fit.dx, -fit.dy);
}

BOOL CTickChartChequeRateBaseModuleWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                                  LRESULT* pResult) {
  switch (message) {
    case QOM_COLOR_CHANGED:
      if (m_chartPane.GetSafeHwnd()) m_chartPane.SendMessage(message, 0, 0);
      if (m_filterPane.GetSafeHwnd()) m_filterPane.SendMessage(message, 0, 0);
      *pResult = 1;
      return TRUE;
    case QOM_RELOAD_DATA:
      if (m_filterPane.GetSafeHwnd()) m_filterPane.SendMessage(message, 0, 0);
      if (m_chartPane.GetSafeHwnd()) m_chartPane.SendMessage(message, 0, 0);
      *pResult = 1;
      return TRUE;
    case QOM_CHEQUE_FILTER:
      *pResult = OnFilterText(reinterpret_cast<const std::string*>(lParam));
      return TRUE;
    default:
      break;
  }
  return CTickChartBaseModuleWnd::OnMessage(message, wParam, lParam, pResult);
}

BOOL CTickChartChequeRateBaseModuleWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (lParam == 0 && id >= 6105 && id <= 6107) {
    if (m_chartPane.GetSafeHwnd()) m_chartPane.SendMessage(WM_COMMAND, id, 0);
    if (m_filterPane.GetSafeHwnd()) m_filterPane.SendMessage(WM_COMMAND, id, 0);
    LayoutChildren();
    return TRUE;
  }
  return CTickChartBaseModuleWnd::OnCommand(wParam, lParam);
}
