#include "win/FrameDrag.h"

#include <QWidget>

#include <algorithm>
#include <array>

#include "win/Messages.h"
#include "win/detail/WndImpl.h"

namespace {

struct EdgeCode {
  int hit;
  UINT edges;
};
constexpr std::array<EdgeCode, 9> kEdgeCodes = {{
    {HTCAPTION, kFrameDragMove},
    {HTLEFT, kFrameDragLeft},
    {HTRIGHT, kFrameDragRight},
    {HTTOP, kFrameDragTop},
    {HTBOTTOM, kFrameDragBottom},
    {HTTOPLEFT, kFrameDragTop | kFrameDragLeft},
    {HTTOPRIGHT, kFrameDragTop | kFrameDragRight},
    {HTBOTTOMLEFT, kFrameDragBottom | kFrameDragLeft},
    {HTBOTTOMRIGHT, kFrameDragBottom | kFrameDragRight},
}};

// The drag the window follows by itself: where the pointer and the window started.
struct OwnDrag {
  HWND hwnd = nullptr;
  UINT edges = 0;
  QPoint start;
  CRect rect;
};
OwnDrag g_ownDrag;

CSize MinTrackSize() {
  return CSize(std::max(::GetSystemMetrics(SM_CXMIN), 1),
               std::max(::GetSystemMetrics(SM_CYMIN), 1));
}

void FollowPointer(QPoint global) {
  const CRect r = DraggedFrameRect(
      g_ownDrag.rect, g_ownDrag.edges,
      CPoint(global.x() - g_ownDrag.start.x(), global.y() - g_ownDrag.start.y()), MinTrackSize());
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (g_ownDrag.edges == kFrameDragMove) flags |= SWP_NOSIZE;
  ::SetWindowPos(g_ownDrag.hwnd, nullptr, r.left, r.top, r.Width(), r.Height(), flags);
}

}  // namespace

UINT FrameDragEdges(int nHitTest) {
  for (const EdgeCode& c : kEdgeCodes)
    if (c.hit == nHitTest) return c.edges;
  return 0;
}

CRect DraggedFrameRect(const CRect& start, UINT nEdges, CPoint delta, CSize minSize) {
  CRect r = start;
  if (nEdges == kFrameDragMove) {
    r.OffsetRect(delta);
    return r;
  }
  if (nEdges & kFrameDragLeft) r.left = std::min(start.left + delta.x, start.right - minSize.cx);
  if (nEdges & kFrameDragRight) r.right = std::max(start.right + delta.x, start.left + minSize.cx);
  if (nEdges & kFrameDragTop) r.top = std::min(start.top + delta.y, start.bottom - minSize.cy);
  if (nEdges & kFrameDragBottom)
    r.bottom = std::max(start.bottom + delta.y, start.top + minSize.cy);
  return r;
}

BOOL BeginFrameDrag(HWND hWnd, int nHitTest, POINT screen) {
  const UINT edges = FrameDragEdges(nHitTest);
  win::detail::WndImpl* impl = win::detail::LookupImpl(hWnd);
  if (!edges || !impl || !impl->widget || (impl->style & WS_CHILD)) return FALSE;
  // A maximised window keeps its place, as on the desktop's own title bar.
  if (impl->widget->isMaximized()) return TRUE;
  // The window follows the pointer itself rather than through the window manager's move: the
  // manager takes the pointer only once our request reaches it, and what the pointer moved
  // before that is lost (a fast drag left the window short of where it was let go).
  g_ownDrag = OwnDrag{};
  g_ownDrag.hwnd = hWnd;
  g_ownDrag.edges = edges;
  g_ownDrag.start = QPoint(screen.x, screen.y);
  ::GetWindowRect(hWnd, &g_ownDrag.rect);
  return TRUE;
}

BOOL IsFollowingFrameDrag() { return g_ownDrag.hwnd != nullptr; }

namespace win::detail {

bool FrameDragTracking(QPoint global, Qt::MouseButton button, int kind) {
  if (!g_ownDrag.hwnd) return false;
  if (!::IsWindow(g_ownDrag.hwnd)) {
    g_ownDrag = OwnDrag{};
    return kind != 0;
  }
  if (kind == 3 || (kind == 1 && button == Qt::LeftButton)) FollowPointer(global);
  if (kind == 1 && button == Qt::LeftButton) g_ownDrag = OwnDrag{};
  return true;
}

void FrameDragPress(HWND target, QPoint global) {
  const LRESULT hit =
      ::SendMessage(target, WM_NCHITTEST, 0,
                    MAKELPARAM(static_cast<WORD>(global.x()), static_cast<WORD>(global.y())));
  BeginFrameDrag(target, static_cast<int>(hit), POINT{global.x(), global.y()});
}

}  // namespace win::detail
