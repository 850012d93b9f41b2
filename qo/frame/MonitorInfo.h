#pragma once
// The display monitors and where the open main frames stand on them, so that a new main frame
// opens on a monitor of its own and a frame's rectangle stays inside a work area. One instance
// lives for the run (GetMonitorInfo); start-up fills it once.

#include "win/Geometry.h"
#include "win/Types.h"

class CMonitorInfo {
 public:
  static constexpr int kMaxMonitors = 16;
  static constexpr int kMaxFrames = 16;

  struct MonitorRecord {
    CRect rcMonitor;
    CRect rcWork;
    DWORD dwFlags = 0;
  };
  struct FrameRecord {
    int nFrame = 0;  // 1 to 15
    HWND hWnd = nullptr;
    int nMonitor = -1;  // -1: on none
  };

  CMonitorInfo() = default;
  virtual ~CMonitorInfo() = default;

  // Reads the monitors again (at most 16; one whose information cannot be read is skipped);
  // TRUE when at least one was found.
  BOOL Refresh();
  int GetCount() const { return m_nCount; }
  // The work area of a monitor; FALSE for an index outside 0..count-1.
  BOOL GetRect(int nIndex, LPRECT lpRect) const;
  // The whole rectangle of a monitor; FALSE for a bad index.
  BOOL GetMonitorRect(int nIndex, LPRECT lpRect) const;
  // The monitor sharing the largest area with the window (the later one on equal areas); -1
  // for a minimised window or one on no monitor.
  int FindMonitor(HWND hWnd) const;
  // Records the open main frames (numbered 1 to 15, at most 16) with their monitors; returns
  // how many were recorded.
  int CollectFrames();
  int GetFrameCount() const { return m_nFrames; }
  const FrameRecord& GetFrame(int nIndex) const { return m_frames[nIndex]; }
  // The preferred monitor when no recorded frame stands on it, else the lowest free one; -1
  // when every monitor holds a frame. Frames numbered nExceptFrame do not count (a frame being
  // placed is recorded too once its window exists).
  int PickFreeMonitor(int nPreferred, int nExceptFrame = 0) const;
  // Among the monitors without a frame of another number, the one sharing the largest area
  // with the rectangle (later on equal areas), the first of them when none overlaps; -1 when
  // there is none.
  int PickMonitorForRect(int nFrame, const RECT& rect) const;
  // Keeps lpRect inside the work area of the monitor: shrinks it to fit, slides it back when it
  // has the reference size, else clips it; an empty result becomes the work area. Nothing for
  // a bad index.
  void FitRect(int nIndex, const RECT& rcRef, LPRECT lpRect) const;

 private:
  bool IsOccupied(int nMonitor, int nExceptFrame) const;

  MonitorRecord m_monitors[kMaxMonitors];
  int m_nCount = 0;
  FrameRecord m_frames[kMaxFrames];
  int m_nFrames = 0;
};

CMonitorInfo* GetMonitorInfo();
