/*
 * Keeps only the pool's sizes and started flag; Stop clears the thread count but leaves the
 * maximum and capacity as they were.
 */
#include "qo/session/TaskThreadPool.h"

BOOL CTaskThreadPool::Start(UINT nThreads, UINT nMaxThreads, UINT nCapacity) {
  if (nThreads == 0 || nThreads > nMaxThreads) return FALSE;
  m_nThreads = nThreads;
  m_nMaxThreads = nMaxThreads;
  m_nCapacity = nCapacity;
  m_bStarted = TRUE;
  return TRUE;
}

void CTaskThreadPool::Stop() {
  m_bStarted = FALSE;
  m_nThreads = 0;
}

CTaskThreadPool* GetTaskThreadPool() {
  static CTaskThreadPool pool;
  return &pool;
}
