#include "server/common/PeriodicWorker.h"

#include <atomic>
#include <exception>
#include <mutex>

#include "win/Sync.h"
#include "win/Thread.h"

// Shared with the thread, so a thread left running after a stop that timed out never touches a
// freed worker. The mutex is held while the thread calls OnEnd or decides to go on after a tick;
// the stopper takes it before it marks the thread abandoned.
struct CPeriodicWorker::Shared {
  CWorkerTask* pTask = nullptr;
  HANDLE hStop = nullptr;  // auto-reset
  std::atomic<int> nPeriod{1000};
  std::mutex mutex;
  bool bAbandoned = false;
  ~Shared() {
    if (hStop) CloseHandle(hStop);
  }
};

CPeriodicWorker::CPeriodicWorker(CWorkerTask* pTask) : m_pTask(pTask) {}

CPeriodicWorker::~CPeriodicWorker() { Stop(); }

void CPeriodicWorker::SetPeriod(int nMilliseconds) {
  m_period = nMilliseconds;
  if (m_shared) m_shared->nPeriod = nMilliseconds;
}

int CPeriodicWorker::GetPeriod() const { return m_period; }

BOOL CPeriodicWorker::IsRunning() const {
  return m_hThread != nullptr && WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT;
}

BOOL CPeriodicWorker::Start() {
  if (m_hThread) return TRUE;
  auto shared = std::make_shared<Shared>();
  shared->pTask = m_pTask;
  shared->hStop = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  shared->nPeriod = m_period;
  if (!shared->hStop) return FALSE;
  HANDLE hThread = win::StartThread(
      [shared]() -> DWORD {
        if (shared->pTask->OnStart() < 0) return 0;
        for (;;) {
          DWORD wait =
              WaitForSingleObject(shared->hStop, static_cast<DWORD>(shared->nPeriod.load()));
          if (wait != WAIT_TIMEOUT) break;
          int result = 0;
          try {
            result = shared->pTask->OnTick();
          } catch (...) {
          }
          std::lock_guard<std::mutex> lock(shared->mutex);
          if (shared->bAbandoned) return static_cast<DWORD>(-1);
          if (result < 0) break;
        }
        std::lock_guard<std::mutex> lock(shared->mutex);
        if (!shared->bAbandoned) shared->pTask->OnEnd();
        return 0;
      },
      true);
  if (!hThread) return FALSE;
  m_shared = shared;
  m_hThread = hThread;
  ResumeThread(hThread);
  return TRUE;
}

void CPeriodicWorker::Stop() {
  if (!m_hThread) return;
  SetEvent(m_shared->hStop);
  if (WaitForSingleObject(m_hThread, kStopWaitMs) == WAIT_TIMEOUT) {
    // Still busy in its task: from now on it calls the task no more and ends by itself.
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->bAbandoned = true;
  }
  CloseHandle(m_hThread);
  m_hThread = nullptr;
  m_shared.reset();
}
