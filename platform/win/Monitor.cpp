#include "win/Monitor.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <climits>
#include <mutex>
#include <optional>

#include "win/Error.h"
#include "win/Wnd.h"

namespace {

std::mutex g_overrideLock;
std::optional<std::vector<MONITORINFO>> g_override;

RECT ToRect(const QRect& r) { return RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

// The monitors now, primary first.
std::vector<MONITORINFO> Monitors() {
  {
    std::lock_guard lock(g_overrideLock);
    if (g_override) return *g_override;
  }
  std::vector<MONITORINFO> list;
  if (!qGuiApp) return list;
  QScreen* primary = QGuiApplication::primaryScreen();
  const QList<QScreen*> screens = QGuiApplication::screens();
  for (QScreen* s : screens) {
    MONITORINFO mi{sizeof(MONITORINFO), ToRect(s->geometry()), ToRect(s->availableGeometry()),
                   s == primary ? MONITORINFOF_PRIMARY : 0};
    if (s == primary)
      list.insert(list.begin(), mi);
    else
      list.push_back(mi);
  }
  return list;
}

HMONITOR HandleOf(size_t index) { return reinterpret_cast<HMONITOR>(index + 1); }

long long Area(const RECT& a, const RECT& b) {
  const long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

// Squared distance from the rectangle to the monitor (0 when they touch or overlap).
long long Distance(const RECT& r, const RECT& m) {
  const long long dx =
      r.right <= m.left ? m.left - r.right + 1 : (r.left >= m.right ? r.left - m.right + 1 : 0);
  const long long dy =
      r.bottom <= m.top ? m.top - r.bottom + 1 : (r.top >= m.bottom ? r.top - m.bottom + 1 : 0);
  return dx * dx + dy * dy;
}

HMONITOR Fallback(const std::vector<MONITORINFO>& list, const RECT& r, DWORD flags) {
  if (list.empty()) return nullptr;
  if (flags == MONITOR_DEFAULTTOPRIMARY) return HandleOf(0);
  if (flags != MONITOR_DEFAULTTONEAREST) return nullptr;
  size_t best = 0;
  long long bestDistance = LLONG_MAX;
  for (size_t i = 0; i < list.size(); ++i) {
    const long long d = Distance(r, list[i].rcMonitor);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return HandleOf(best);
}

}  // namespace

BOOL EnumDisplayMonitors(HDC hdc, LPCRECT lprcClip, MONITORENUMPROC lpfnEnum, LPARAM dwData) {
  if (hdc || !lpfnEnum) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::vector<MONITORINFO> list = Monitors();
  for (size_t i = 0; i < list.size(); ++i) {
    RECT r = list[i].rcMonitor;
    if (lprcClip) {
      RECT clipped{std::max(r.left, lprcClip->left), std::max(r.top, lprcClip->top),
                   std::min(r.right, lprcClip->right), std::min(r.bottom, lprcClip->bottom)};
      if (clipped.left >= clipped.right || clipped.top >= clipped.bottom) continue;
      r = clipped;
    }
    if (!lpfnEnum(HandleOf(i), nullptr, &r, dwData)) return FALSE;
  }
  return TRUE;
}

BOOL GetMonitorInfo(HMONITOR hMonitor, LPMONITORINFO lpmi) {
  if (!lpmi || lpmi->cbSize < sizeof(MONITORINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::vector<MONITORINFO> list = Monitors();
  const uintptr_t n = reinterpret_cast<uintptr_t>(hMonitor);
  if (n == 0 || n > list.size()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const DWORD size = lpmi->cbSize;
  *lpmi = list[n - 1];
  lpmi->cbSize = size;
  return TRUE;
}

HMONITOR MonitorFromPoint(POINT pt, DWORD dwFlags) {
  const std::vector<MONITORINFO> list = Monitors();
  for (size_t i = 0; i < list.size(); ++i) {
    const RECT& m = list[i].rcMonitor;
    if (pt.x >= m.left && pt.x < m.right && pt.y >= m.top && pt.y < m.bottom) return HandleOf(i);
  }
  return Fallback(list, RECT{pt.x, pt.y, pt.x + 1, pt.y + 1}, dwFlags);
}

HMONITOR MonitorFromRect(LPCRECT lprc, DWORD dwFlags) {
  if (!lprc) return nullptr;
  const std::vector<MONITORINFO> list = Monitors();
  long long bestArea = 0;
  size_t best = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const long long a = Area(*lprc, list[i].rcMonitor);
    if (a > bestArea) {
      bestArea = a;
      best = i;
    }
  }
  if (bestArea > 0) return HandleOf(best);
  return Fallback(list, *lprc, dwFlags);
}

HMONITOR MonitorFromWindow(HWND hWnd, DWORD dwFlags) {
  RECT r;
  if (!::GetWindowRect(hWnd, &r)) {
    const std::vector<MONITORINFO> list = Monitors();
    return dwFlags == MONITOR_DEFAULTTONULL || list.empty() ? nullptr : HandleOf(0);
  }
  return MonitorFromRect(&r, dwFlags);
}

namespace win {

void OverrideMonitors(const std::vector<MONITORINFO>* monitors) {
  std::lock_guard lock(g_overrideLock);
  if (monitors)
    g_override = *monitors;
  else
    g_override.reset();
}

}  // namespace win
