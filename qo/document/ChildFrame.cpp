#include "qo/document/ChildFrame.h"

#include <string>

#include "qo/document/PageDocTemplate.h"
#include "qo/document/qoDoc.h"
#include "qo/document/qoView.h"
#include "qo/base/MainFrameHost.h"
#include "qo/services/StatusBar.h"
#include "qo/document/TradeViewNotify.h"
#include "win/Dc.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CChildPaneSplitWnd, CWnd)

namespace {

// The names of the pane types: string 36001 + pane type.
constexpr UINT kPaneTypeTextFirst = 36001;
// The status bar's page tabs of this type show the document title.
constexpr int kTitleTabType = 1;

}  // namespace

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CMDIChildWnd::PreCreateWindow(cs)) return FALSE;
  // No caption and no border: the frame is always maximised inside its main frame.
  cs.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
  return TRUE;
}

int CChildFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  auto* context =
      static_cast<CCreateContext*>(lpCreateStruct ? lpCreateStruct->lpCreateParams : nullptr);
  auto* pageTemplate =
      context ? dynamic_cast<CPageDocTemplate*>(context->m_pNewDocTemplate) : nullptr;
  if (pageTemplate) {
    m_nPageID = pageTemplate->GetPendingPageID();
    if (auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, pageTemplate->GetOwnerFrame()))
      frame->AddPageWnd(this);
  }
  return 0;
}

void CChildFrame::OnDestroy() {
  if (auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetMDIFrame())) frame->RemovePageWnd(this);
  CMDIChildWnd::OnDestroy();
}

void CChildFrame::ActivateFrame(int) { CMDIChildWnd::ActivateFrame(SW_SHOWMAXIMIZED); }

void CChildFrame::OnSysCommand(UINT nID, LPARAM lParam) {
  switch (nID & 0xFFF0) {
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW:
    case SC_CLOSE:
      return;
    default:
      CMDIChildWnd::OnSysCommand(nID, lParam);
  }
}

void CChildFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
  if (m_nPageID >= 0) {
    if (auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetMDIFrame())) {
      if (bActivate)
        frame->SetActivePageID(m_nPageID);
      else if (frame->GetActivePageID() == m_nPageID)
        frame->SetActivePageID(-1);
    }
    if (auto* view = DYNAMIC_DOWNCAST(CqoView, GetActiveView())) view->ActivateChildView(bActivate);
    m_nActive = bActivate ? 1 : 0;
  }
  CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
}

void CChildFrame::OnUpdateFrameTitle(BOOL) {
  m_bTitleDirty = FALSE;
  UpdateCaption(FALSE);
}

void CChildFrame::UpdateCaption(BOOL bWithPane) {
  auto* doc = DYNAMIC_DOWNCAST(CqoDoc, GetActiveDocument());
  if (!doc || !m_hWnd) return;
  std::string caption = doc->GetTitle();
  if (doc->GetModifiedLevel() == 1) caption += "*";
  if (doc->GetModifiedLevel() == 2) caption += "**";
  if (bWithPane) {
    IPageSetModel* set = doc->GetPageSetModel();
    const int mode = set ? set->GetActivePaneMode() : -1;
    if (mode >= 0) caption += "-" + win::LoadStringText(kPaneTypeTextFirst + mode);
  }
  SetWindowText(caption.c_str());

  if (!m_nActive || (doc->GetDocKind() == URL_MODULE && doc->GetFixedViewNo() == 0)) return;
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetMDIFrame());
  CStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
  if (!bar || !bar->GetSafeHwnd() || doc->GetTitle().empty()) return;
  if (bar->GetTabType(bar->GetCurTabId()) == kTitleTabType)
    bar->SetTabCaption(bar->GetCurTabIndex(), doc->GetTitle());
}

void CChildFrame::NotifyActiveView(int nValue) {
  if (auto* view = dynamic_cast<ITradeViewNotify*>(GetActiveView())) view->OnViewNotify(nValue);
}

// ---- CChildPaneSplitWnd ----

void CChildPaneSplitWnd::OnPaint() { ValidateRect(nullptr); }

void CChildPaneSplitWnd::PostNcDestroy() { delete this; }
