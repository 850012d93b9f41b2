#pragma once
// A fixed number of threads that take items from one queue and hand each to a task.

#include <memory>
#include <vector>

#include "server/common/MsgDataQueue.h"
#include "win/Types.h"

class CQOLog;

// What a pool's threads run. Negative results are failures.
class IQueueWorkerTask {
 public:
  // 0: the queue the slot's thread serves.
  virtual int GetQueue(CMsgDataQueue** ppQueue, int nSlot) = 0;
  // 1, 3: around the thread's loop; a negative OnStart ends the thread without OnEnd.
  virtual int OnStart(int nSlot) = 0;
  // 2: one item; the pool deletes it afterwards. A negative result ends the loop.
  virtual int Process(CMsgDataItem* pItem, int nSlot) = 0;
  virtual int OnEnd(int nSlot) = 0;

 protected:
  ~IQueueWorkerTask() = default;
};

class CQueueWorkerPool {
 public:
  // Creates nothing yet; the task is not owned.
  CQueueWorkerPool(IQueueWorkerTask* pTask, int nThreads);
  // Stops every thread: stop signal, then a wait for each; a thread still busy in its task after
  // 5000 ms gets a warning in the log, and the wait goes on until it ends.
  ~CQueueWorkerPool();
  CQueueWorkerPool(const CQueueWorkerPool&) = delete;
  CQueueWorkerPool& operator=(const CQueueWorkerPool&) = delete;

  // Starts the threads not yet running; 0 when one cannot be created.
  BOOL Start();
  int GetThreadCount() const { return m_nThreads; }
  // Where the stop warns of a slow task (not owned; none by default).
  void SetLog(CQOLog* pLog) { m_pLog = pLog; }

  static constexpr DWORD kStopWaitMs = 5000;

 private:
  struct Slot;
  static DWORD RunSlot(const std::shared_ptr<Slot>& slot);
  void StopAll();

  IQueueWorkerTask* m_pTask;  // not owned
  int m_nThreads;
  std::vector<std::shared_ptr<Slot>> m_slots;  // created at the first Start
  CQOLog* m_pLog = nullptr;                    // not owned
};
