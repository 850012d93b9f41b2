#include "qo/base/PeriodicPostThread.h"

#include <chrono>
#include <memory>

#include "win/Wnd.h"

namespace {
constexpr int kOqDefaultPeriodMs = 100;
constexpr int kOqStopWaitMs = 1000;
}  // namespace

CPeriodicPostThread::~CPeriodicPostThread() { Stop(); }

BOOL CPeriodicPostThread::Start(CWnd* pTarget, UINT nMessage, int nPeriodMs) {
  if (!pTarget || !nMessage || !pTarget->GetSafeHwnd()) return FALSE;
  Stop();
  const HWND target = pTarget->GetSafeHwnd();
  const auto period = std::chrono::milliseconds(nPeriodMs > 0 ? nPeriodMs : kOqDefaultPeriodMs);
  auto shared = std::make_shared<Shared>();
  try {
    m_thread = std::thread([shared, target, nMessage, period] {
      std::unique_lock lock(shared->lock);
      while (!shared->stop) {
        shared->wake.wait(lock, [&] { return shared->stop || shared->suspended == 0; });
        if (shared->stop) break;
        lock.unlock();
        ::PostMessage(target, nMessage, 0, 0);
        lock.lock();
        shared->wake.wait_for(lock, period, [&] { return shared->stop; });
      }
      shared->done = true;
      shared->wake.notify_all();
    });
  } catch (...) {
    return FALSE;
  }
  m_shared = std::move(shared);
  ++m_nResumeBalance;
  return TRUE;
}

DWORD CPeriodicPostThread::Suspend() {
  if (!m_thread.joinable()) return 0;
  std::lock_guard lock(m_shared->lock);
  --m_nResumeBalance;
  return m_shared->suspended++;
}

DWORD CPeriodicPostThread::Resume() {
  if (!m_thread.joinable()) return 0;
  std::lock_guard lock(m_shared->lock);
  ++m_nResumeBalance;
  const DWORD previous = m_shared->suspended;
  if (previous > 0 && --m_shared->suspended == 0) m_shared->wake.notify_all();
  return previous;
}

void CPeriodicPostThread::Stop() {
  if (!m_thread.joinable()) return;
  // A suspended worker is let go first so that it sees the stop request.
  while (m_nResumeBalance <= 0) Resume();
  bool done = false;
  {
    std::unique_lock lock(m_shared->lock);
    m_shared->stop = true;
    m_shared->wake.notify_all();
    done = m_shared->wake.wait_for(lock, std::chrono::milliseconds(kOqStopWaitMs),
                                   [&] { return m_shared->done; });
  }
  // A thread that did not finish in time keeps its share of the state and ends by itself.
  if (done)
    m_thread.join();
  else
    m_thread.detach();
  m_shared.reset();
  m_nResumeBalance = 0;
}
