/*
 * Runs one piece of work per object on its own thread: Start keeps the window handle and launches
 * Run, Stop and the destructor raise m_stop, which a derived Run has to poll, and endings are
 * reported by posted messages.
 */
#include "qo/base/WorkerThread.h"

#include "qo/base/AppLog.h"
#include "qo/base/Messages.h"
#include "win/Thread.h"
#include "win/Wnd.h"

CWorkerThread::CWorkerThread() = default;

CWorkerThread::~CWorkerThread() {
  m_stop.Set(1);
  WaitForExit();
  if (m_hThread) CloseHandle(m_hThread);
}

BOOL CWorkerThread::Start(CWnd* pTarget) {
  // The handle is kept until the destructor, so a second Start is refused even after the thread
  // has ended.
  if (m_hThread) return FALSE;
  m_hTarget = pTarget ? pTarget->GetSafeHwnd() : nullptr;
  m_hThread = win::StartThread([this] {
    Run();
    return DWORD(0);
  });
  if (!m_hThread) {
    QoLog().Write(QOLOG_ERROR, "CWorkerThread::Start() the thread cannot be started");
    return FALSE;
  }
  return TRUE;
}

void CWorkerThread::Stop() {
  m_stop.Set(1);
  if (!WaitForThread(kStopWaitMs))
    QoLog().Write(QOLOG_ERROR, "CWorkerThread::Stop() the worker did not stop in %u ms",
                  static_cast<unsigned>(kStopWaitMs));
  PostToTarget(QOM_WORKER_ENDED, 0, 0);
}

void CWorkerThread::Run() { PostToTarget(QOM_WORKER_ENDED, 1, 0); }

BOOL CWorkerThread::IsRunning() const {
  // A wait of 0 ms only asks for the state; WAIT_TIMEOUT means the thread is still running.
  return m_hThread && WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT;
}

BOOL CWorkerThread::WaitForThread(DWORD dwMilliseconds) {
  if (!m_hThread) return TRUE;
  return WaitForSingleObject(m_hThread, dwMilliseconds) != WAIT_TIMEOUT;
}

void CWorkerThread::WaitForExit() { WaitForThread(INFINITE); }

void CWorkerThread::PostToTarget(UINT message, WPARAM wParam, LPARAM lParam) const {
  if (m_hTarget) ::PostMessage(m_hTarget, message, wParam, lParam);
}
