#pragma once
// Tells a notification object when files or folders are created, deleted or renamed anywhere
// under a folder. A worker thread waits for the change notifications until it is stopped; the
// notification object is called on that worker thread.

#include <memory>
#include <string>

#include "win/Types.h"

class CFolderWatcherSink {
 public:
  // Runs on the watcher's worker thread; exceptions are swallowed.
  virtual void OnFolderChanged() = 0;
  virtual ~CFolderWatcherSink() = default;
};

class CFolderWatcher {
 public:
  CFolderWatcher() = default;
  virtual ~CFolderWatcher();
  CFolderWatcher(const CFolderWatcher&) = delete;
  CFolderWatcher& operator=(const CFolderWatcher&) = delete;

  // Stops a running worker, then keeps the folder for the next Start.
  void SetFolder(const std::string& folder);
  void SetSink(CFolderWatcherSink* pSink) { m_pSink = pSink; }
  // FALSE for an empty folder or when the worker cannot be started; a running worker is
  // stopped first.
  BOOL Start();
  // Asks the worker to end and waits for it. A sink still busy after 5000 ms gets a warning in
  // the program log, and the wait goes on until the worker ends.
  void Stop();

  const std::string& GetFolder() const { return m_strFolder; }
  BOOL IsRunning() const { return m_hThread != nullptr; }

  // For tests, which cannot time the worker: whether it waits with its notification armed and
  // no change on its way to it; and how many workers of any watcher run.
  BOOL IsIdle() const;
  static int GetLiveWorkerCount();

 private:
  struct Run;
  static DWORD Watch(const std::shared_ptr<Run>& run);

  std::string m_strFolder;
  CFolderWatcherSink* m_pSink = nullptr;  // not owned
  HANDLE m_hThread = nullptr;
  std::shared_ptr<Run> m_pRun;  // shared with the worker
};
