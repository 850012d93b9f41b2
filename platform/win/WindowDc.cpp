// The DCs of a window: they draw into its backing image.

#include "win/Dc.h"
#include "win/Surface.h"
#include "win/Wnd.h"

IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd) {
  if (!pWnd) return;
  m_hWnd = pWnd->GetSafeHwnd();
  pWnd->BeginPaint(&m_ps);
  Attach(m_ps.hdc);
}

CPaintDC::~CPaintDC() {
  if (!m_pWnd) return;
  Detach();
  m_pWnd->EndPaint(&m_ps);
}

namespace {
HDC WindowSurfaceDC(CWnd* pWnd) {
  if (!pWnd) return win::detail::CreateSurfaceDC(nullptr, nullptr, nullptr);
  // The window may be gone when the DC is released; the handle says so.
  const HWND hWnd = pWnd->GetSafeHwnd();
  return win::detail::CreateSurfaceDC(&pWnd->GetSurface(), nullptr, [hWnd](const RECT& rc) {
    if (CWnd* w = CWnd::FromHandlePermanent(hWnd)) w->SurfaceChanged(&rc);
  });
}
}  // namespace

CClientDC::CClientDC(CWnd* pWnd) {
  m_hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
  Attach(WindowSurfaceDC(pWnd));
}

CClientDC::~CClientDC() { DeleteDC(); }

CWindowDC::CWindowDC(CWnd* pWnd) {
  m_hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
  Attach(WindowSurfaceDC(pWnd));
}

CWindowDC::~CWindowDC() { DeleteDC(); }
