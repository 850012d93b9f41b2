/*
 * Watches a folder tree from one worker thread per run. Start puts the folder, sink and stop event
 * into a Run that the worker shares, and Watch loops on the stop event and the change notification
 * until Stop signals it and joins the thread. The atomics in Run let IsIdle look at the worker
 * from outside.
 */
#include "qo/frame/FolderWatcher.h"

#include <atomic>

#include "qo/base/AppLog.h"
#include "win/ChangeNotify.h"
#include "win/Sync.h"
#include "win/Thread.h"

// Each run has its own stop event, so one run's worker never takes the next run's signal.
struct CFolderWatcher::Run {
  std::string folder;
  CFolderWatcherSink* sink = nullptr;
  HANDLE stop = nullptr;
  std::atomic<HANDLE> change{nullptr};
  std::atomic<bool> waiting{false};

  ~Run() {
    if (stop) ::CloseHandle(stop);
  }
};

namespace {
constexpr DWORD kStopWaitMs = 5000;
std::atomic<int> g_liveWorkers{0};
}  // namespace

CFolderWatcher::~CFolderWatcher() { Stop(); }

void CFolderWatcher::SetFolder(const std::string& folder) {
  Stop();
  m_strFolder = folder;
}

BOOL CFolderWatcher::Start() {
  if (m_strFolder.empty()) return FALSE;
  Stop();
  auto run = std::make_shared<Run>();
  run->folder = m_strFolder;
  // The sink is copied here, so a SetSink during a run takes effect with the next Start.
  run->sink = m_pSink;
  run->stop = ::CreateEvent(nullptr, FALSE, FALSE, nullptr);
  if (!run->stop) return FALSE;
  // Counted before the thread exists, because the worker itself lowers the count when it ends; a
  // failed start has to undo it by hand.
  ++g_liveWorkers;  // from here until the worker ends
  HANDLE thread = win::StartThread([run] { return Watch(run); }, true);
  if (!thread) {
    --g_liveWorkers;
    return FALSE;
  }
  m_pRun = run;
  m_hThread = thread;
  ::SetThreadPriority(thread, THREAD_PRIORITY_NORMAL);
  ::ResumeThread(thread);
  return TRUE;
}

// Must not be called from OnFolderChanged: the worker would wait for its own end.
void CFolderWatcher::Stop() {
  if (!m_hThread) return;
  ::SetEvent(m_pRun->stop);
  // A sink call still running may use objects its owner frees once Stop returns: the worker is
  // waited for however long it takes.
  if (::WaitForSingleObject(m_hThread, kStopWaitMs) == WAIT_TIMEOUT) {
    QoLog().Write(QOLOG_WARNING, "[CFolderWatcher::Stop]sink still running, waiting");
    ::WaitForSingleObject(m_hThread, INFINITE);
  }
  ::CloseHandle(m_hThread);
  m_hThread = nullptr;
  m_pRun.reset();
}

BOOL CFolderWatcher::IsIdle() const {
  if (!m_pRun || !m_pRun->waiting) return FALSE;
  const HANDLE change = m_pRun->change;
  // The waiting flag is read again at the end, since the worker may have woken during the checks
  // before it.
  return change && win::detail::ChangeNotificationSettled(change) &&
         ::WaitForSingleObject(change, 0) == WAIT_TIMEOUT && m_pRun->waiting;
}

int CFolderWatcher::GetLiveWorkerCount() { return g_liveWorkers; }

DWORD CFolderWatcher::Watch(const std::shared_ptr<Run>& run) {
  struct Ended {
    ~Ended() { --g_liveWorkers; }
  } ended;
  HANDLE change = ::FindFirstChangeNotification(
      run->folder.c_str(), TRUE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME);
  if (change == INVALID_HANDLE_VALUE) return 1;
  run->change = change;
  const HANDLE waits[2] = {run->stop, change};
  for (;;) {
    run->waiting = true;
    const DWORD woke = ::WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    run->waiting = false;
    // When both handles are signalled the lower index is reported, so a stop wins over a pending
    // change. A failed wait ends the loop as well.
    if (woke != WAIT_OBJECT_0 + 1) break;
    if (run->sink) {
      try {
        run->sink->OnFolderChanged();
      } catch (...) {
      }
    }
    ::FindNextChangeNotification(change);
  }
  // Cleared before the handle is closed, so a later IsIdle reads null and not a closed handle.
  run->change = nullptr;
  ::FindCloseChangeNotification(change);
  return 0;
}
