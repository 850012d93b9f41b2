#pragma once
// A worker that posts one message to a window at a fixed period until it is stopped. It only
// posts (by handle, so a window that went away is not reached); the window does the work.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "win/Types.h"

class CWnd;

class CPeriodicPostThread {
 public:
  CPeriodicPostThread() = default;
  CPeriodicPostThread(const CPeriodicPostThread&) = delete;
  CPeriodicPostThread& operator=(const CPeriodicPostThread&) = delete;
  ~CPeriodicPostThread();

  // A period of 0 means 100 ms. A running thread is stopped first.
  BOOL Start(CWnd* pTarget, UINT nMessage, int nPeriodMs);
  // Tells the thread to stop and waits for it at most 1000 ms (then lets it finish alone).
  void Stop();
  BOOL IsRunning() const { return m_thread.joinable() ? TRUE : FALSE; }
  // Holds the posts until as many Resume calls; each returns the suspend count before it (0
  // without a thread). A suspended thread finishes its current period's post first.
  DWORD Suspend();
  DWORD Resume();
  // Start counts one resume, Suspend takes one away.
  int GetResumeBalance() const { return m_nResumeBalance; }

 private:
  struct Shared {
    std::mutex lock;
    std::condition_variable wake;
    bool stop = false;
    bool done = false;
    DWORD suspended = 0;
  };
  std::shared_ptr<Shared> m_shared;
  std::thread m_thread;
  int m_nResumeBalance = 0;
};
