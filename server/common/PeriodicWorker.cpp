#include "server/common/PeriodicWorker.h"

#include <atomic>
#include <exception>

#include "QOLog/QOLog.h"
#include "win/Sync.h"
#include "win/Thread.h"

// What the thread reads besides the task; Stop waits for the thread, so it never outlives it.
struct CPeriodicWorker::Shared {
  CWorkerTask* pTask = nullptr;
  HANDLE hStop = nullptr;  // auto-reset
  std::atomic<int> nPeriod{1000};
  ~Shared() {
    if (hStop) CloseHandle(hStop);
  }
};

CPeriodicWorker::CPeriodicWorker(CWorkerTask* pTask) : m_pTask(pTask) {}

CPeriodicWorker::~CPeriodicWorker() { Stop(); }

void CPeriodicWorker::SetLog(CQOLog* pLog) { m_pLog = pLog; }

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
          if (result < 0) break;
        }
        shared->pTask->OnEnd();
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
  // A tick still running uses the task, which the owner may free once Stop returns: the thread
  // is waited for however long it takes.
  if (WaitForSingleObject(m_hThread, kStopWaitMs) == WAIT_TIMEOUT) {
    if (m_pLog) m_pLog->Write(QOLOG_WARNING, "[CPeriodicWorker::Stop]task still running, waiting");
    WaitForSingleObject(m_hThread, INFINITE);
  }
  CloseHandle(m_hThread);
  m_hThread = nullptr;
  m_shared.reset();
}
