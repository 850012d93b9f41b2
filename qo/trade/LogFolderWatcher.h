#pragma once
// Watches the log folder (not its subfolders) for the log viewer: a worker thread waits on three
// change notifications and posts message 1445 to its window, with 24 when a file was written or
// changed size, 1 when a file name changed and 2 when a folder name changed. Restart makes the
// worker watch the current folder again. Start and Restart return once the worker's
// notifications are in place, so a write right after them is told. The worker only posts; the
// window does the rest.

#include <memory>
#include <string>

#include "win/Types.h"

inline constexpr UINT QOM_LOG_FOLDER_CHANGE = 1445;  // WM_USER + 421
inline constexpr WPARAM kLogFolderWritten = 24;
inline constexpr WPARAM kLogFolderFileName = 1;
inline constexpr WPARAM kLogFolderDirName = 2;

// Whether the path (the program's form or a native one) is an existing folder.
bool FolderExists(const std::string& path);

class CLogFolderWatcher {
 public:
  CLogFolderWatcher(HWND hWnd, const std::string& folder);
  ~CLogFolderWatcher();
  CLogFolderWatcher(const CLogFolderWatcher&) = delete;
  CLogFolderWatcher& operator=(const CLogFolderWatcher&) = delete;

  // FALSE when the worker cannot start (or runs already).
  BOOL Start();
  // The folder the next Restart watches.
  void SetFolder(const std::string& folder);
  void Restart();
  // Tells the worker to stop and waits for its end; the watcher can start again.
  void Stop();
  std::string GetFolder() const;
  BOOL IsRunning() const { return m_hThread != nullptr; }

 private:
  struct Run;
  static DWORD Watch(const std::shared_ptr<Run>& run);

  std::shared_ptr<Run> m_pRun;  // shared with the worker
  HANDLE m_hThread = nullptr;
};
