/*
 * Watches one folder on a thread of its own and posts QOM_LOG_FOLDER_CHANGE to a window, with the
 * kind of change as its first parameter. The object and the thread share a Run, which carries the
 * folder and the three events that steer the thread: stop ends it, restart makes it take up the
 * folder again, and ready answers that the notifications have been set up. SetFolder only stores
 * the path, so a running watch needs a Restart after it.
 */
#include "qo/trade/LogFolderWatcher.h"

#include <filesystem>
#include <mutex>
#include <system_error>

#include "win/ChangeNotify.h"
#include "win/Path.h"
#include "win/Sync.h"
#include "win/Thread.h"
#include "win/Wnd.h"

// The thread holds its own shared pointer to this, so the events are closed only when both sides
// are done with them.
struct CLogFolderWatcher::Run {
  HWND hWnd = nullptr;
  HANDLE stop = nullptr;
  HANDLE restart = nullptr;
  HANDLE ready = nullptr;   // set once the folder's notifications are in place
  mutable std::mutex lock;  // the folder, which the UI thread changes
  std::string folder;

  ~Run() {
    if (stop) ::CloseHandle(stop);
    if (restart) ::CloseHandle(restart);
    if (ready) ::CloseHandle(ready);
  }
  std::string Folder() const {
    std::lock_guard<std::mutex> guard(lock);
    return folder;
  }
};

namespace {
// Filters and notices are paired by index, so the two arrays must keep the same order.
constexpr DWORD kLogWatchFilters[] = {FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE,
                                      FILE_NOTIFY_CHANGE_FILE_NAME, FILE_NOTIFY_CHANGE_DIR_NAME};
constexpr WPARAM kLogWatchNotices[] = {kLogFolderWritten, kLogFolderFileName, kLogFolderDirName};
// How long a start or a restart waits for the watching thread's notifications.
constexpr DWORD kReadyWaitMs = 5000;
}  // namespace

bool FolderExists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  // The error_code form does not throw: a path that is missing or cannot be read gives false.
  return std::filesystem::is_directory(win::NativePath(path), error);
}

CLogFolderWatcher::CLogFolderWatcher(HWND hWnd, const std::string& folder)
    : m_pRun(std::make_shared<Run>()) {
  m_pRun->hWnd = hWnd;
  m_pRun->folder = folder;
  m_pRun->stop = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
  m_pRun->restart = ::CreateEvent(nullptr, FALSE, FALSE, nullptr);
  m_pRun->ready = ::CreateEvent(nullptr, FALSE, FALSE, nullptr);
}

CLogFolderWatcher::~CLogFolderWatcher() { Stop(); }

void CLogFolderWatcher::Stop() {
  if (!m_hThread) return;
  ::SetEvent(m_pRun->stop);
  ::WaitForSingleObject(m_hThread, INFINITE);
  ::CloseHandle(m_hThread);
  m_hThread = nullptr;
  // The stop event is manual-reset: a later start must not end at once.
  ::ResetEvent(m_pRun->stop);
}

BOOL CLogFolderWatcher::Start() {
  // A second start is refused while a thread is held, as is a start without all three events.
  if (m_hThread || !m_pRun->stop || !m_pRun->restart || !m_pRun->ready) return FALSE;
  std::shared_ptr<Run> run = m_pRun;
  m_hThread = win::StartThread([run] { return Watch(run); }, false);
  if (!m_hThread) return FALSE;
  // A write right after the start is seen: the notifications are in place before the return.
  ::WaitForSingleObject(m_pRun->ready, kReadyWaitMs);
  return TRUE;
}

void CLogFolderWatcher::SetFolder(const std::string& folder) {
  std::lock_guard<std::mutex> guard(m_pRun->lock);
  m_pRun->folder = folder;
}

// Without a thread there is nothing to do, as the next Start reads the folder anyway. With one,
// ready is cleared first so that the wait is for the new round and not for an older signal.
void CLogFolderWatcher::Restart() {
  if (!m_hThread) return;
  ::ResetEvent(m_pRun->ready);
  ::SetEvent(m_pRun->restart);
  ::WaitForSingleObject(m_pRun->ready, kReadyWaitMs);
}

std::string CLogFolderWatcher::GetFolder() const { return m_pRun->Folder(); }

DWORD CLogFolderWatcher::Watch(const std::shared_ptr<Run>& run) {
  // Each pass serves one folder setting: it reads the folder, sets up the notifications and waits
  // until a stop or a restart.
  for (;;) {
    HANDLE changes[3] = {};
    const std::string folder = win::NativePath(run->Folder());
    for (int i = 0; i < 3; ++i) {
      changes[i] = ::FindFirstChangeNotification(folder.c_str(), FALSE, kLogWatchFilters[i]);
      // A notification that cannot be made is left out of the wait. With none at all, as for a
      // missing folder, the thread still waits for stop and restart.
      if (changes[i] == INVALID_HANDLE_VALUE) changes[i] = nullptr;
    }
    ::SetEvent(run->ready);
    HANDLE waits[5] = {run->stop, run->restart};
    DWORD count = 2;
    WPARAM notices[5] = {};
    for (int i = 0; i < 3; ++i) {
      if (!changes[i]) continue;
      // A notice takes the same index as its handle. If the file name notification is missing, the
      // directory one moves to index 3 and still posts kLogFolderDirName.
      notices[count] = kLogWatchNotices[i];
      waits[count++] = changes[i];
    }
    bool stop = false;
    for (;;) {
      const DWORD woke = ::WaitForMultipleObjects(count, waits, FALSE, INFINITE);
      if (woke == WAIT_OBJECT_0) {
        stop = true;
        break;
      }
      // A restart or a failed wait leaves the inner loop with stop unset, so the handles are
      // closed and the folder is read again.
      if (woke == WAIT_OBJECT_0 + 1 || woke >= WAIT_OBJECT_0 + count) break;
      ::PostMessage(run->hWnd, QOM_LOG_FOLDER_CHANGE, notices[woke - WAIT_OBJECT_0], 0);
      ::FindNextChangeNotification(waits[woke - WAIT_OBJECT_0]);
    }
    for (HANDLE change : changes)
      if (change) ::FindCloseChangeNotification(change);
    if (stop) return 0;
  }
}
