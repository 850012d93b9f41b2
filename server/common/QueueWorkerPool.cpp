#include "server/common/QueueWorkerPool.h"

#include "QOLog/QOLog.h"
#include "win/Sync.h"
#include "win/Thread.h"

// One thread's state, shared with the thread; StopAll waits for the thread, so it never
// outlives the pool.
struct CQueueWorkerPool::Slot {
  HANDLE hThread = nullptr;
  HANDLE hStop = nullptr;  // auto-reset
  IQueueWorkerTask* pTask = nullptr;
  int nIndex = 0;
  ~Slot() {
    if (hStop) CloseHandle(hStop);
  }
};

CQueueWorkerPool::CQueueWorkerPool(IQueueWorkerTask* pTask, int nThreads)
    : m_pTask(pTask), m_nThreads(nThreads) {}

CQueueWorkerPool::~CQueueWorkerPool() { StopAll(); }

BOOL CQueueWorkerPool::Start() {
  if (m_slots.empty()) {
    for (int i = 0; i < m_nThreads; ++i) {
      auto slot = std::make_shared<Slot>();
      slot->hStop = CreateEvent(nullptr, FALSE, FALSE, nullptr);
      slot->pTask = m_pTask;
      slot->nIndex = i;
      m_slots.push_back(slot);
    }
  }
  for (auto& slot : m_slots) {
    if (slot->hThread) continue;
    std::shared_ptr<Slot> shared = slot;
    HANDLE hThread = win::StartThread([shared]() { return RunSlot(shared); }, true);
    if (!hThread) return FALSE;
    slot->hThread = hThread;
    ResetEvent(slot->hStop);
    ResumeThread(hThread);
  }
  return TRUE;
}

void CQueueWorkerPool::StopAll() {
  for (auto& slot : m_slots) {
    if (!slot->hThread) continue;
    SetEvent(slot->hStop);
    // A delivery still running uses the task, which the owner may free once the pool is gone:
    // the thread is waited for however long it takes.
    if (WaitForSingleObject(slot->hThread, kStopWaitMs) == WAIT_TIMEOUT) {
      if (m_pLog)
        m_pLog->Write(QOLOG_WARNING, "[CQueueWorkerPool::StopAll]slot %d still delivering, waiting",
                      slot->nIndex);
      WaitForSingleObject(slot->hThread, INFINITE);
    }
    CloseHandle(slot->hThread);
    slot->hThread = nullptr;
  }
  m_slots.clear();
}

DWORD CQueueWorkerPool::RunSlot(const std::shared_ptr<Slot>& slot) {
  CMsgDataQueue* pQueue = nullptr;
  HANDLE hQueueEvent = nullptr;
  if (slot->pTask->GetQueue(&pQueue, slot->nIndex) < 0 || !pQueue) return 0;
  if (slot->pTask->OnStart(slot->nIndex) < 0) return 0;
  hQueueEvent = pQueue->GetEvent();
  HANDLE handles[2] = {slot->hStop, hQueueEvent};
  bool bRunning = true;
  while (bRunning) {
    DWORD wait = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
    if (wait != WAIT_OBJECT_0 + 1) break;
    std::unique_ptr<CMsgDataItem> pItem;
    CMsgDataItem* pPopped = nullptr;
    if (!pQueue->Pop(&pPopped)) continue;
    pItem.reset(pPopped);
    int result = 0;
    try {
      result = slot->pTask->Process(pItem.get(), slot->nIndex);
    } catch (...) {
    }
    pItem.reset();
    if (result < 0) bRunning = false;
    // More waiting: let the next wait return at once.
    else if (pQueue->Count() > 0)
      SetEvent(hQueueEvent);
  }
  slot->pTask->OnEnd(slot->nIndex);
  return 0;
}
