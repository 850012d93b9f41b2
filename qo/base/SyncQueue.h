#pragma once
// CSyncQueue: the readers-writer guard of a queue or value that one side changes rarely and the
// other walks often. Any number of shared holders may be inside at once; an exclusive holder
// shuts out new shared holders and waits until those already inside have left. Built from two
// critical sections and an auto-reset event.
//
// Any thread may take either side. An exclusive holder must not take the shared side (it would
// wait for itself), and a shared holder must not take the exclusive side. Not recursive on the
// shared side while an exclusive holder waits.

#include "win/Sync.h"
#include "win/Types.h"

class CSyncQueue {
 public:
  CSyncQueue();
  ~CSyncQueue();
  CSyncQueue(const CSyncQueue&) = delete;
  CSyncQueue& operator=(const CSyncQueue&) = delete;

  void Lock();
  void Unlock();
  void LockShared();
  void UnlockShared();

  // What the guard holds now, read under its count lock (for tests and diagnostics).
  LONG GetSharedCount();
  BOOL IsExclusiveWaiting();

 private:
  CRITICAL_SECTION m_csEntry{};  // held by an exclusive holder for its whole stay
  CRITICAL_SECTION m_csCount{};  // guards the two values below
  LONG m_nShared = 0;
  HANDLE m_hComplete = nullptr;  // auto-reset; the last shared holder out wakes the waiter
  LONG m_bExclusiveWaiting = 0;
};

// The exclusive side for a scope.
class CSyncQueueLock {
 public:
  explicit CSyncQueueLock(CSyncQueue& queue) : m_queue(queue) { m_queue.Lock(); }
  ~CSyncQueueLock() { m_queue.Unlock(); }
  CSyncQueueLock(const CSyncQueueLock&) = delete;
  CSyncQueueLock& operator=(const CSyncQueueLock&) = delete;

 private:
  CSyncQueue& m_queue;
};

// The shared side for a scope.
class CSyncQueueSharedLock {
 public:
  explicit CSyncQueueSharedLock(CSyncQueue& queue) : m_queue(queue) { m_queue.LockShared(); }
  ~CSyncQueueSharedLock() { m_queue.UnlockShared(); }
  CSyncQueueSharedLock(const CSyncQueueSharedLock&) = delete;
  CSyncQueueSharedLock& operator=(const CSyncQueueSharedLock&) = delete;

 private:
  CSyncQueue& m_queue;
};
