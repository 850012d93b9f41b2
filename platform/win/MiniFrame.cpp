/*
 * Floats a control bar in a small captioned popup. CreateFloatingBar makes the frame from a
 * runtime class and then the bar inside it; RecalcLayout stretches the frame's first bar over the
 * client area. The frame object outlives its window, so DestroyFloatingFrame has to end both.
 */
#include "win/MiniFrame.h"

#include <memory>

IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CFrameWnd)

CMiniDockFrameWnd::CMiniDockFrameWnd() = default;

BOOL CMiniDockFrameWnd::Create(CWnd* pParent, LPCSTR lpszCaption) {
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
  return CreateEx(WS_EX_TOOLWINDOW, nullptr, lpszCaption ? lpszCaption : "", style,
                  CRect(0, 0, 200, 120), pParent, 0);
}

CControlBar* CMiniDockFrameWnd::GetBar() const {
  const auto& bars = GetControlBars();
  return bars.empty() ? nullptr : bars.front();
}

void CMiniDockFrameWnd::OnClose() {
  // The bar lives on with its owner frame; only the floating window goes out of sight.
  ShowWindow(SW_HIDE);
}

void CMiniDockFrameWnd::RecalcLayout(BOOL) {
  if (CControlBar* bar = GetBar()) {
    CRect rc;
    GetClientRect(&rc);
    bar->MoveWindow(&rc);
  }
}

CMiniDockFrameWnd* CreateFloatingBar(CControlBar* pBar, CRuntimeClass* pFrameClass, CWnd* pOwner,
                                     LPCSTR lpszCaption, UINT nBarId) {
  if (!pBar || !pOwner || !pFrameClass) return nullptr;
  // Holds the object until its window exists, so a wrong class or a failed Create deletes it on
  // return.
  std::unique_ptr<CObject> owner(pFrameClass->CreateObject());
  auto* frame = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, owner.get());
  if (!frame) return nullptr;
  // Not deleted with its window: the caller owns it (DestroyFloatingFrame).
  frame->m_bAutoDelete = FALSE;
  if (!frame->Create(pOwner, lpszCaption)) return nullptr;
  owner.release();
  if (!pBar->CreateBar(frame, nBarId, CBRS_TOP, 0, WS_CHILD | WS_VISIBLE)) {
    // The smart pointer has already let go here, so the frame is taken down by hand.
    DestroyFloatingFrame(frame);
    return nullptr;
  }
  pBar->SetWindowText(lpszCaption ? lpszCaption : "");
  return frame;
}

void DestroyFloatingFrame(CMiniDockFrameWnd* pFrame) {
  if (!pFrame) return;
  // The window goes first, while the object that handles its messages still exists.
  pFrame->DestroyWindow();
  delete pFrame;
}
