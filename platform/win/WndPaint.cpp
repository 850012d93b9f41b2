// Painting a window: BeginPaint/EndPaint around WM_PAINT and window DCs outside it, all drawing
// into the window's backing image.

#include <algorithm>

#include "win/Dc.h"
#include "win/Surface.h"
#include "win/Wnd.h"
#include "win/detail/WndImpl.h"

using namespace win::detail;

namespace {
// Holds the handle instead of the CWnd, and looks the window up again at each call, so a DC that
// outlives its window finds nothing to refresh.
std::function<void(const RECT&)> ShowDrawn(HWND h) {
  return [h](const RECT& rc) {
    if (CWnd* w = CWnd::FromHandlePermanent(h)) w->SurfaceChanged(&rc);
  };
}
}  // namespace

CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint) {
  *lpPaint = PAINTSTRUCT{};
  WndImpl* impl = LookupImpl(m_hWnd);
  if (!impl) return nullptr;
  ++impl->beginPaints;
  const RECT rc = impl->hasUpdate ? impl->update : RECT{0, 0, 0, 0};
  const bool erase = impl->hasUpdate && impl->erase;
  // Cleared before WM_ERASEBKGND goes out, so an update recorded while that handler runs stays
  // pending for the next paint.
  impl->hasUpdate = false;
  impl->erase = false;
  lpPaint->rcPaint = rc;
  lpPaint->hdc = CreateSurfaceDC(&impl->surface, &rc, ShowDrawn(m_hWnd));
  lpPaint->fErase = erase ? TRUE : FALSE;
  // fErase stays TRUE only when the erase handler returned 0, which tells the painting code that
  // the background is still to be filled.
  if (erase && SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(lpPaint->hdc), 0))
    lpPaint->fErase = FALSE;
  return CDC::FromHandle(lpPaint->hdc);
}

void CWnd::EndPaint(LPPAINTSTRUCT lpPaint) {
  if (lpPaint->hdc) ::DeleteDC(lpPaint->hdc);
  lpPaint->hdc = nullptr;
  // The window may have been destroyed during painting, so it is checked before its surface is
  // reported as changed.
  if (IsWindow(m_hWnd)) SurfaceChanged(&lpPaint->rcPaint);
}

CDC* CWnd::GetDC() {
  if (!LookupImpl(m_hWnd)) return nullptr;
  // No rectangle is passed here, where BeginPaint hands over the update rectangle.
  return CDC::FromHandle(CreateSurfaceDC(&m_pImpl->surface, nullptr, ShowDrawn(m_hWnd)));
}

int CWnd::ReleaseDC(CDC* pDC) {
  if (!pDC || !pDC->m_hDC) return 0;
  return ::DeleteDC(pDC->m_hDC) ? 1 : 0;
}

BOOL ScrollWindow(HWND hWnd, int dx, int dy, const RECT* lpRect, const RECT* lpClipRect) {
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl) return FALSE;
  win::CSurface& surface = impl->surface;
  CRect client(0, 0, surface.Width(), surface.Height());
  CRect area = lpRect ? CRect(*lpRect) : client;
  area &= client;
  if (lpClipRect) area &= CRect(*lpClipRect);
  if (!area.IsRectEmpty() && (dx || dy)) {
    // What lands inside the area comes from the area shifted back.
    CRect src = area;
    // With an area 0..100 wide and dx = 10, the source becomes -10..90, cut to 0..90. It lands on
    // 10..100 and leaves the strip 0..10 uncovered.
    src.OffsetRect(-dx, -dy);
    src &= area;
    // Source and destination overlap on small shifts, so pixels are read from a separate surface
    // object, not the one being written.
    const win::CSurface before = surface;
    if (!src.IsRectEmpty()) surface.CopyFrom(before, src, src.left + dx, src.top + dy);
    // A pending update moves with the pixels.
    if (impl->hasUpdate) {
      CRect u(impl->update);
      CRect hit;
      if (hit.IntersectRect(&area, &u)) {
        u.OffsetRect(dx, dy);
        u &= client;
        if (!u.IsRectEmpty()) InvalidateRect(hWnd, &u, impl->erase ? TRUE : FALSE);
      }
    }
    CRect moved = src;
    moved.OffsetRect(dx, dy);
    // The uncovered strips are invalid; the update area is one rectangle, so their union.
    if (moved.IsRectEmpty()) {
      // The shift is at least as large as the area, so nothing in it survives.
      InvalidateRect(hWnd, &area, TRUE);
    } else {
      // A diagonal scroll uncovers a column and a row, whose union is the whole area.
      CRect invalid(0, 0, 0, 0);
      if (dx > 0) invalid |= CRect(area.left, area.top, moved.left, area.bottom);
      if (dx < 0) invalid |= CRect(moved.right, area.top, area.right, area.bottom);
      if (dy > 0) invalid |= CRect(area.left, area.top, area.right, moved.top);
      if (dy < 0) invalid |= CRect(area.left, moved.bottom, area.right, area.bottom);
      if (!invalid.IsRectEmpty()) InvalidateRect(hWnd, &invalid, TRUE);
    }
    if (CWnd* w = CWnd::FromHandlePermanent(hWnd)) w->SurfaceChanged(&area);
  }
  if (!lpRect) {
    // Scrolling the whole client area carries the children along.
    std::vector<HWND> kids = impl->children;
    // Walks a copy of the child list, because handlers run by SetWindowPos may add or remove
    // children.
    for (HWND c : kids) {
      RECT rc;
      if (!GetWindowRect(c, &rc)) continue;
      // Only the top left corner is converted. That is enough, as SWP_NOSIZE makes the size
      // irrelevant.
      ScreenToClient(hWnd, reinterpret_cast<LPPOINT>(&rc));
      SetWindowPos(c, nullptr, rc.left + dx, rc.top + dy, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  return TRUE;
}

void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect) {
  ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}
