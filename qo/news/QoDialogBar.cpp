#include "qo/news/QoDialogBar.h"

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
  if (!pOwner || !pFrameClass) return FALSE;
  auto* frame = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, pFrameClass->CreateObject());
  if (!frame) return FALSE;
  // The floating frame belongs to this bar, not to itself.
  frame->m_bAutoDelete = FALSE;
  if (!frame->Create(pOwner, lpszCaption)) {
    delete frame;
    return FALSE;
  }
  if (!CreateBar(frame, nBarId, CBRS_TOP, 0, WS_CHILD | WS_VISIBLE)) {
    frame->DestroyWindow();
    delete frame;
    return FALSE;
  }
  m_pDockFrame = frame;
  if (auto* qoFrame = DYNAMIC_DOWNCAST(CQoDockFrame, frame)) qoFrame->SetBar(this);
  SetWindowText(lpszCaption ? lpszCaption : "");
  return TRUE;
}

void CQoDialogBar::ShowBar(BOOL bShow) {
  if (m_pDockFrame) {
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
    m_pDockFrame = nullptr;
    if (auto* qoFrame = DYNAMIC_DOWNCAST(CQoDockFrame, frame)) qoFrame->SetBar(nullptr);
    frame->DestroyWindow();
    delete frame;
  }
}

void CQoDockFrame::OnClose() {
  if (m_pBar) m_pBar->OnFrameClose();
  CMiniDockFrameWnd::OnClose();
}
