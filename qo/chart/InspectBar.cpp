#include "qo/chart/InspectBar.h"

#include "win/Module.h"

IMPLEMENT_DYNCREATE(CInspectFrame, CMiniDockFrameWnd)
IMPLEMENT_DYNAMIC(CInspectBar, CControlBar)

CInspectBar::~CInspectBar() {
  CMiniDockFrameWnd* frame = m_pDockFrame;
  m_pDockFrame = nullptr;
  DestroyFloatingFrame(frame);
}

BOOL CInspectBar::Create(CFrameWnd* pOwner, CRuntimeClass* pFrameClass, UINT nBarId,
                         UINT nCaptionId, CPoint ptFloat) {
  const std::string caption = win::LoadStringText(nCaptionId);
  m_pDockFrame = CreateFloatingBar(this, pFrameClass, pOwner, caption.c_str(), nBarId);
  if (!m_pDockFrame) return FALSE;
  CRect rc;
  m_pDockFrame->GetWindowRect(&rc);
  m_pDockFrame->MoveWindow(ptFloat.x, ptFloat.y, rc.Width(), rc.Height(), FALSE);
  return TRUE;
}

void CInspectBar::ShowBar(BOOL bShow) {
  if (m_pDockFrame) m_pDockFrame->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

BOOL CInspectBar::IsBarVisible() const { return m_pDockFrame && m_pDockFrame->IsWindowVisible(); }
