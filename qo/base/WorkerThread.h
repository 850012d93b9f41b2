#pragma once
// The base of workers that report to a window by posted messages (the history download runs,
// the data refresh). A worker is started once, then stopped or left to finish; it posts
// QOM_WORKER_ENDED (1447) to its target with wParam 1 when its work finished and 0 when it was
// stopped. The owner deletes it after that message.
//
// A thread is never killed: Stop tells the worker and waits at most 15 s; a worker still busy
// then ends on its own. The destructor sets the stop flag and waits for the thread to end, so a
// worker never runs on a deleted object; a derived worker whose Run uses its own members does
// the same first in its own destructor (sets m_stop, wakes its step, calls WaitForExit).

#include <cstdint>

#include "qo/base/GuardedValue.h"
#include "win/Types.h"

class CWnd;

class CWorkerThread {
 public:
  CWorkerThread();
  virtual ~CWorkerThread();
  CWorkerThread(const CWorkerThread&) = delete;
  CWorkerThread& operator=(const CWorkerThread&) = delete;

  // Keeps the target's handle (none for null) and starts Run on a new thread; FALSE when the
  // thread cannot be started or was started before.
  virtual BOOL Start(CWnd* pTarget);
  // Sets the stop flag, waits up to 15 s for the thread and posts 1447 (0, 0) to the target.
  // Derived workers add what cancels their current step and post their own lParam.
  virtual void Stop();
  // The work, on the worker thread. The base has none: it only reports 1447 (1, 0).
  virtual void Run();

  BOOL IsStopping() const { return m_stop.Get() != 0; }
  HWND GetTargetWnd() const { return m_hTarget; }
  // TRUE while the thread runs.
  BOOL IsRunning() const;

  static constexpr DWORD kStopWaitMs = 15000;

 protected:
  // Waits without limit for the thread to end (nothing when none was started).
  void WaitForExit();
  // Posts to the target window; nothing when the worker has none.
  void PostToTarget(UINT message, WPARAM wParam, LPARAM lParam) const;
  // Waits up to the given time for the thread; TRUE when it has ended (or never started).
  BOOL WaitForThread(DWORD dwMilliseconds);

  HANDLE m_hThread = nullptr;
  HWND m_hTarget = nullptr;
  CGuardedValue m_stop;
};
