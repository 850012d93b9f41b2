/*
 * Keeps two snapshots, the display monitors and the open main frames, and answers placement
 * questions from them. Refresh fills the monitor list; CollectFrames then tags each main frame it
 * records with a monitor index from that list, so the monitors must be read before the frames. The
 * Pick methods and FitRect use the stored lists without renewing them, so after a display change
 * or a moved frame their answers stay old until the lists are read again. A monitor index is just
 * a position in the last enumeration.
 */
#include "qo/frame/MonitorInfo.h"

#include <cstring>

#include "win/Monitor.h"
#include "win/Wnd.h"
#include "win/WndEnum.h"

namespace {

// The main frame's window class; its first window word holds the frame number.
constexpr char kMainFrameClass[] = "QOZMainWnd";

// The product is taken in 64 bits because the size of the rectangles is not limited here.
// Rectangles that merely touch have an empty intersection and count as 0.
long long SharedArea(const RECT& a, const RECT& b) {
  CRect r;
  if (!r.IntersectRect(&a, &b)) return 0;
  return static_cast<long long>(r.Width()) * r.Height();
}

BOOL AddMonitorProc(HMONITOR hMonitor, HDC, LPRECT, LPARAM lParam) {
  auto* list = reinterpret_cast<std::pair<CMonitorInfo::MonitorRecord*, int*>*>(lParam);
  int& count = *list->second;
  if (count >= CMonitorInfo::kMaxMonitors) return FALSE;
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  // A monitor that fails here takes no slot, since the count goes up in the next step. TRUE moves
  // the enumeration on to the next monitor, while the FALSE above ends it.
  if (!::GetMonitorInfo(hMonitor, &mi)) return TRUE;
  CMonitorInfo::MonitorRecord& rec = list->first[count++];
  rec.rcMonitor = mi.rcMonitor;
  rec.rcWork = mi.rcWork;
  rec.dwFlags = mi.dwFlags;
  return TRUE;
}

struct FrameScan {
  CMonitorInfo* self;
  CMonitorInfo::FrameRecord* frames;
  int* count;
};

BOOL AddFrameProc(HWND hWnd, LPARAM lParam) {
  auto* scan = reinterpret_cast<FrameScan*>(lParam);
  char cls[64] = {};
  if (!::GetClassName(hWnd, cls, sizeof cls) || std::strcmp(cls, kMainFrameClass) != 0) return TRUE;
  const LONG nFrame = ::GetWindowLong(hWnd, 0);
  // GetWindowLong also gives 0 when it fails, so the lower bound drops such a window too.
  if (nFrame < 1 || nFrame > 15) return TRUE;
  if (*scan->count >= CMonitorInfo::kMaxFrames) return TRUE;
  CMonitorInfo::FrameRecord& rec = scan->frames[(*scan->count)++];
  rec.nFrame = static_cast<int>(nFrame);
  rec.hWnd = hWnd;
  rec.nMonitor = scan->self->FindMonitor(hWnd);
  return TRUE;
}

}  // namespace

BOOL CMonitorInfo::Refresh() {
  m_nCount = 0;
  std::pair<MonitorRecord*, int*> list{m_monitors, &m_nCount};
  ::EnumDisplayMonitors(nullptr, nullptr, AddMonitorProc, reinterpret_cast<LPARAM>(&list));
  return m_nCount > 0 ? TRUE : FALSE;
}

BOOL CMonitorInfo::GetRect(int nIndex, LPRECT lpRect) const {
  if (nIndex < 0 || nIndex >= m_nCount || !lpRect) return FALSE;
  *lpRect = m_monitors[nIndex].rcWork;
  return TRUE;
}

BOOL CMonitorInfo::GetMonitorRect(int nIndex, LPRECT lpRect) const {
  if (nIndex < 0 || nIndex >= m_nCount || !lpRect) return FALSE;
  *lpRect = m_monitors[nIndex].rcMonitor;
  return TRUE;
}

int CMonitorInfo::FindMonitor(HWND hWnd) const {
  if (!::IsWindow(hWnd) || ::IsIconic(hWnd)) return -1;
  RECT rc;
  if (!::GetWindowRect(hWnd, &rc)) return -1;
  int best = -1;
  long long bestArea = 0;
  for (int i = 0; i < m_nCount; ++i) {
    const long long area = SharedArea(rc, m_monitors[i].rcMonitor);
    // The test for a positive area leaves a window that overlaps nothing at -1; without it, 0 >= 0
    // would choose the last monitor.
    if (area > 0 && area >= bestArea) {
      bestArea = area;
      best = i;
    }
  }
  return best;
}

int CMonitorInfo::CollectFrames() {
  m_nFrames = 0;
  for (FrameRecord& f : m_frames) f = FrameRecord{};
  FrameScan scan{this, m_frames, &m_nFrames};
  ::EnumWindows(AddFrameProc, reinterpret_cast<LPARAM>(&scan));
  return m_nFrames;
}

bool CMonitorInfo::IsOccupied(int nMonitor, int nExceptFrame) const {
  for (int i = 0; i < m_nFrames; ++i)
    if (m_frames[i].nMonitor == nMonitor && m_frames[i].nFrame != nExceptFrame) return true;
  return false;
}

int CMonitorInfo::PickFreeMonitor(int nPreferred, int nExceptFrame) const {
  if (nPreferred >= 0 && nPreferred < m_nCount && !IsOccupied(nPreferred, nExceptFrame))
    return nPreferred;
  for (int i = 0; i < m_nCount; ++i)
    if (!IsOccupied(i, nExceptFrame)) return i;
  return -1;
}

int CMonitorInfo::PickMonitorForRect(int nFrame, const RECT& rect) const {
  int first = -1;
  int best = -1;
  long long bestArea = 0;
  for (int i = 0; i < m_nCount; ++i) {
    if (IsOccupied(i, nFrame)) continue;
    if (first < 0) first = i;
    const long long area = SharedArea(rect, m_monitors[i].rcMonitor);
    if (area > 0 && area >= bestArea) {
      bestArea = area;
      best = i;
    }
  }
  return best >= 0 ? best : first;
}

void CMonitorInfo::FitRect(int nIndex, const RECT& rcRef, LPRECT lpRect) const {
  if (nIndex < 0 || nIndex >= m_nCount || !lpRect) return;
  const CRect work = m_monitors[nIndex].rcWork;
  CRect rc = *lpRect;
  if (rc.Width() > work.Width()) rc.right = rc.left + work.Width();
  if (rc.Height() > work.Height()) rc.bottom = rc.top + work.Height();
  const CRect ref = rcRef;
  if (rc.left >= work.left && rc.top >= work.top && rc.right <= work.right &&
      rc.bottom <= work.bottom) {
    // Already inside.
  } else if (rc.Size() == ref.Size()) {
    // The size already fits the work area, so a move for one edge cannot push the opposite edge
    // out. With a work area from 0 to 1920, a rectangle from 1800 to 2200 moves by -280 and ends
    // at 1520 to 1920.
    if (rc.left < work.left) rc.OffsetRect(work.left - rc.left, 0);
    if (rc.top < work.top) rc.OffsetRect(0, work.top - rc.top);
    if (rc.right > work.right) rc.OffsetRect(work.right - rc.right, 0);
    if (rc.bottom > work.bottom) rc.OffsetRect(0, work.bottom - rc.bottom);
  } else if (rc.Size() == work.Size()) {
    rc = work;
  } else {
    CRect clipped;
    clipped.IntersectRect(&rc, &work);
    rc = clipped;
  }
  // The rectangle is empty here when the clip found no overlap, or when the caller's rectangle had
  // no area to begin with.
  if (rc.IsRectEmpty()) rc = work;
  *lpRect = rc;
}

CMonitorInfo* GetMonitorInfo() {
  static CMonitorInfo monitors;
  return &monitors;
}
