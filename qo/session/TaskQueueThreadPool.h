#pragma once
// The program's task-queue thread pool: small jobs of the user interface (the symbol searches of
// the symbol boxes) run on its worker threads, first in first out. One pool exists program-wide
// (g_pClientSyncThreadPool); start-up starts it with 1 to 24 threads and a job table of 1024
// entries, which grows by 64 when full. AddTask from any thread; a job must not touch windows (it
// reports by posting a message).
//
// A pool's two locks are system mutexes with fixed names ("ClientSync_ThreadPool" for its state,
// made by the constructor; "TaskQueue_ThreadPool" for its queue, made by the first Start), so
// every pool of the process shares them.

#include <memory>

#include "win/Types.h"

// A job's function gets the job's two arguments.
using TASK_JOB_PROC = void (*)(int nParam, DWORD_PTR dwParam);

struct TASK_JOB {
  int nParam = 0;
  TASK_JOB_PROC pfnProc = nullptr;  // may be null: the job then only frees its slot
  DWORD_PTR dwParam = 0;            // pointer-sized, so a job can carry an object
};

// Thread messages of the workers.
constexpr UINT WM_TASKPOOL_WAKE = 1224;  // WM_USER + 200: wake up, no work
constexpr UINT WM_TASKPOOL_JOB = 1225;   // WM_USER + 201: a job was queued

class CTaskQueueThreadPool {
 public:
  CTaskQueueThreadPool();
  ~CTaskQueueThreadPool();
  CTaskQueueThreadPool(const CTaskQueueThreadPool&) = delete;
  CTaskQueueThreadPool& operator=(const CTaskQueueThreadPool&) = delete;

  // FALSE, with nothing started, when nMinThreads is 0 or above nMaxThreads. Otherwise makes the
  // worker table nMaxThreads long, starts the workers missing up to nMinThreads, or asks the
  // surplus ones (the last ones) to end; TRUE.
  BOOL Start(UINT nMinThreads, UINT nMaxThreads, UINT nCapacity);
  // Copies the job into a free slot of the table and queues it; FALSE for a null job or a pool
  // that is not started.
  BOOL AddTask(const TASK_JOB* pJob);
  // Drops the jobs still queued, asks every worker to end and waits up to 60 s for each (a
  // worker still running then is left to end on its own), and frees the tables.
  void Stop();

  // Running workers; -1 before Start and after Stop.
  int GetThreadCount() const;
  int GetMaxThreads() const;
  int GetTableCapacity() const;

  struct CState;

 private:
  std::shared_ptr<CState> m_pState;  // shared with the workers, which may outlive a Stop
};

// The program's pool, built during static initialisation and ended at exit.
extern CTaskQueueThreadPool* const g_pClientSyncThreadPool;
