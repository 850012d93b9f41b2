#include "qo/base/SyncQueue.h"

CSyncQueue::CSyncQueue() {
  InitializeCriticalSection(&m_csEntry);
  InitializeCriticalSection(&m_csCount);
  m_hComplete = CreateEvent(nullptr, FALSE, FALSE, nullptr);
}

CSyncQueue::~CSyncQueue() {
  CloseHandle(m_hComplete);
  DeleteCriticalSection(&m_csCount);
  DeleteCriticalSection(&m_csEntry);
}

void CSyncQueue::Lock() {
  // New shared holders now wait at the entry lock.
  EnterCriticalSection(&m_csEntry);
  // The count is only read under its lock: a shared holder may be leaving on another thread.
  EnterCriticalSection(&m_csCount);
  if (m_nShared == 0) {
    LeaveCriticalSection(&m_csCount);
    return;
  }
  m_bExclusiveWaiting = 1;
  LeaveCriticalSection(&m_csCount);
  // The event is auto-reset and set only by the last holder out, so a signal that comes before
  // this wait is kept for it.
  WaitForSingleObject(m_hComplete, INFINITE);
}

void CSyncQueue::Unlock() { LeaveCriticalSection(&m_csEntry); }

void CSyncQueue::LockShared() {
  EnterCriticalSection(&m_csEntry);
  EnterCriticalSection(&m_csCount);
  ++m_nShared;
  LeaveCriticalSection(&m_csCount);
  LeaveCriticalSection(&m_csEntry);
}

void CSyncQueue::UnlockShared() {
  EnterCriticalSection(&m_csCount);
  const LONG before = m_nShared--;
  if (before == 1 && m_bExclusiveWaiting) {
    m_bExclusiveWaiting = 0;
    SetEvent(m_hComplete);
  }
  LeaveCriticalSection(&m_csCount);
}

LONG CSyncQueue::GetSharedCount() {
  CCriticalSectionGuard guard(&m_csCount);
  return m_nShared;
}

BOOL CSyncQueue::IsExclusiveWaiting() {
  CCriticalSectionGuard guard(&m_csCount);
  return m_bExclusiveWaiting ? TRUE : FALSE;
}
