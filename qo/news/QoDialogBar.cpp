/*
 * Lets one bar class work either docked or in a floating frame. m_pDockFrame tells the two apart:
 * CreateFloating sets it, and showing, the visibility test and destruction all check it first. A
 * CQoDockFrame also points back to its bar, so that pointer has to be cleared before the bar goes
 * away.
 */
#include "qo/news/QoDialogBar.h"

#include "win/Module.h"

IMPLEMENT_DYNAMIC(CQoDialogBar, CControlBar)
IMPLEMENT_DYNCREATE(CQoDockFrame, CMiniDockFrameWnd)

BOOL CQoDialogBar::CreateDocked(CFrameWnd* pFrame, LPCSTR lpszCaption, UINT nBarId, DWORD dwAlign,
                                int nSize) {
  if (!pFrame || !CreateBar(pFrame, nBarId, dwAlign, nSize, WS_CHILD)) return FALSE;
  SetWindowText(lpszCaption ? lpszCaption : "");
  return TRUE;
}

BOOL CQoDialogBar::CreateFloating(CFrameWnd* pOwner, CRuntimeClass* pFrameClass, LPCSTR lpszCaption,
                                  UINT nBarId) {
  m_pDockFrame = CreateFloatingBar(this, pFrameClass, pOwner, lpszCaption, nBarId);
  if (!m_pDockFrame) return FALSE;
  // Another frame class is accepted too, but it gets no back pointer and so never calls
  // OnFrameClose.
  if (auto* qoFrame = DYNAMIC_DOWNCAST(CQoDockFrame, m_pDockFrame)) qoFrame->SetBar(this);
  return TRUE;
}

BOOL CQoDialogBar::CreateBottomHost(CFrameWnd* pFrame, UINT nCaptionId, UINT nBarId, int nHeight) {
  const std::string caption = win::LoadStringText(nCaptionId);
  m_sizeMin = m_sizeFloat = CSize(0, nHeight);
  return CreateDocked(pFrame, caption.c_str(), nBarId, CBRS_BOTTOM, nHeight);
}

void CQoDialogBar::ShowBar(BOOL bShow) {
  if (m_pDockFrame) {
    // Shown without activation, so the window the user is working in keeps the focus.
    m_pDockFrame->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    return;
  }
  if (m_pDockSite)
    m_pDockSite->ShowControlBar(this, bShow, FALSE);
  else
    ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

BOOL CQoDialogBar::IsBarVisible() const {
  if (m_pDockFrame) return m_pDockFrame->IsWindowVisible();
  return IsVisible();
}

CQoDialogBar::~CQoDialogBar() {
  if (CMiniDockFrameWnd* frame = m_pDockFrame) {
    // Both pointers are cleared before the frame is destroyed, so a message handled during the
    // teardown cannot reach the other half through them.
    m_pDockFrame = nullptr;
    if (auto* qoFrame = DYNAMIC_DOWNCAST(CQoDockFrame, frame)) qoFrame->SetBar(nullptr);
    DestroyFloatingFrame(frame);
  }
}

void CQoDockFrame::OnClose() {
  // The bar is told before the base class handles the close. m_pBar is null when no bar was bound
  // or its destructor has already run.
  if (m_pBar) m_pBar->OnFrameClose();
  CMiniDockFrameWnd::OnClose();
}
