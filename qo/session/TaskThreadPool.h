#pragma once
// The program's task-queue thread pool: small jobs of the user interface run on its workers. One
// pool exists program-wide (GetTaskThreadPool); start-up starts it with 1 to 24 threads and a job
// table of 1024 entries.
//
// Only the sizing of Start is here so far: the workers start with the job interface (Post),
// which no caller uses yet.

#include "win/Types.h"

class CTaskThreadPool {
 public:
  // FALSE, with nothing changed, when nThreads is 0 or above nMaxThreads; otherwise keeps the
  // sizes and answers TRUE.
  BOOL Start(UINT nThreads, UINT nMaxThreads, UINT nCapacity);
  void Stop();
  BOOL IsStarted() const { return m_bStarted; }
  UINT GetThreads() const { return m_nThreads; }
  UINT GetMaxThreads() const { return m_nMaxThreads; }
  UINT GetCapacity() const { return m_nCapacity; }

 private:
  BOOL m_bStarted = FALSE;
  UINT m_nThreads = 0;
  UINT m_nMaxThreads = 24;
  UINT m_nCapacity = 1024;
};

CTaskThreadPool* GetTaskThreadPool();
