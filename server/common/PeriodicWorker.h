#pragma once
// A thread that calls a task at a fixed period until it is stopped.

#include <memory>

#include "win/Types.h"

class CQOLog;

// The task a periodic worker runs. Results below 0 end the thread.
class CWorkerTask {
 public:
  // 0: once on the worker thread before the first tick; a negative result ends the thread
  // without OnEnd.
  virtual int OnStart() = 0;
  // 1: at every period; a negative result ends the loop.
  virtual int OnTick() = 0;
  // 2: once when the loop ends.
  virtual void OnEnd() = 0;
  // 3
  virtual ~CWorkerTask() = default;
};

class CPeriodicWorker {
 public:
  // The task is not owned. The period is 1000 ms until the owner sets its own.
  explicit CPeriodicWorker(CWorkerTask* pTask);
  // Stops the thread.
  ~CPeriodicWorker();
  CPeriodicWorker(const CPeriodicWorker&) = delete;
  CPeriodicWorker& operator=(const CPeriodicWorker&) = delete;

  // 1 when the thread runs (at once when it already did), 0 when it cannot be created.
  BOOL Start();
  // Signals the thread and waits for it. A task still busy after 5000 ms gets a warning in the
  // log, and the wait goes on until the thread ends.
  void Stop();
  // Where Stop warns of a slow task (not owned; none by default).
  void SetLog(CQOLog* pLog);
  BOOL IsRunning() const;

  // Milliseconds between ticks; a change applies from the next wait.
  void SetPeriod(int nMilliseconds);
  int GetPeriod() const;

  static constexpr DWORD kStopWaitMs = 5000;

 private:
  struct Shared;
  CWorkerTask* m_pTask;  // not owned
  int m_period = 1000;
  std::shared_ptr<Shared> m_shared;  // also held by the thread
  HANDLE m_hThread = nullptr;
  CQOLog* m_pLog = nullptr;  // not owned
};
