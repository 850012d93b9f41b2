#include "qo/chart/InspectBar.h"

#include "win/Module.h"

IMPLEMENT_DYNCREATE(CInspectFrame, CMiniDockFrameWnd)
IMPLEMENT_DYNAMIC(CInspectBar, CControlBar)

CInspectBar::~CInspectBar() {
  if (CMiniDockFrameWnd* frame = m_pDockFrame) {
    m_pDockFrame = nullptr;
    frame->DestroyWindow();
    delete frame;
  }
}

BOOL CInspectBar::Create(CFrameWnd* pOwner, CRuntimeClass* pFrameClass, UINT nBarId,
                         UINT nCaptionId, CPoint ptFloat) {
  if (!pOwner || !pFrameClass) return FALSE;
  auto* frame = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, pFrameClass->CreateObject());
  if (!frame) return FALSE;
  frame->m_bAutoDelete = FALSE;
  const std::string caption = win::LoadStringText(nCaptionId);
  if (!frame->Create(pOwner, caption.c_str())) {
    delete frame;
    return FALSE;
  }
  if (!CreateBar(frame, nBarId, CBRS_TOP, 0, WS_CHILD | WS_VISIBLE)) {
    frame->DestroyWindow();
    delete frame;
    return FALSE;
  }
  m_pDockFrame = frame;
  SetWindowText(caption.c_str());
  CRect rc;
  frame->GetWindowRect(&rc);
  frame->MoveWindow(ptFloat.x, ptFloat.y, rc.Width(), rc.Height(), FALSE);
  return TRUE;
}

void CInspectBar::ShowBar(BOOL bShow) {
  if (m_pDockFrame) m_pDockFrame->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

BOOL CInspectBar::IsBarVisible() const { return m_pDockFrame && m_pDockFrame->IsWindowVisible(); }
