#pragma once
// The history-data download scheduler: a tree of exchanges, symbol types and schedule groups read
// from the configuration's "/Configuration/HistData/Exch" elements, each group with a daily time
// window and the history kinds to fetch. While a group's window is open and the group is enabled
// it is queued; queued groups run one at a time, oldest first, each in a download thread that
// drives the quote engine's background history objects step by step. A group runs once a day;
// the user may also run one at once (beside the schedule).
//
// Threads: the UI thread builds and clears the tree and runs the dialog; the scheduler thread
// ticks the tree every 5 s; each run has its download thread. The numbers they share are
// CGuardedValues; the queue and each group's run have a lock of their own. The threads report to
// the dialog only by posted messages (1447 run ended, 1449 progress, kRefreshRowMessage).
//
// Settings (HKEY_CURRENT_USER, the program's key): "HistPolicy" (DWORD 1 enabled per
// "exchange,type,group"), "HistSchTime" (the user's window "HH:MM-HH:MM"), "HistLastDuty"
// (DWORD time of an entry's last finished run per "exchange,type,group,entry,<frequencies>").
// The configuration and these values are outside input: a malformed entry is skipped with a log
// line.

#include <atomic>
#include <ctime>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "qo/base/GuardedValue.h"
#include "qo/base/WorkerThread.h"
#include "win/Types.h"

namespace pugi {
class xml_document;
}

class CHistSchGroup;
class CHistScheduler;

// What the tree needs of the dialog that shows it.
class IHistScheduleView {
 public:
  // The window the runs report to; null when the dialog has none (then nothing is queued).
  virtual HWND GetScheduleWnd() = 0;

 protected:
  ~IHistScheduleView() = default;
};

// To the dialog from any thread: a group's row is to be shown again; wParam the group, lParam 1
// when its next start changed too.
constexpr UINT kRefreshRowMessage = 0x0400 + 1450;

// The quote engine's background history calls that the runs make (MVNewBackHistObj,
// MVBackHistExec, MVReleaseBackHistObj, MVBackHistAbort); tests put their own in. Null: the
// engine's.
struct HistEngineCalls {
  int (*newObject)(int nExch, int nType, int nEntry, int nFreq, const char* pszText,
                   void** ppObject, int& nSteps, const char* pszSymbol);
  int (*exec)(void* pObject, int nStep);
  int (*release)(int nExch, int nType, int nEntry, int nFreq, const char* pszText, void* pObject);
  int (*abort)(void* pObject);
};
void SetHistEngineCalls(const HistEngineCalls* pCalls);

// The clock of the scheduler (time(nullptr)); tests set their own.
using HistClock = std::function<std::time_t()>;
void SetHistSchedulerClock(HistClock clock);
std::time_t HistNow();

// ---- Pure helpers over explicit times (local time) ----
// Same local date; -1 never matches.
bool IsSameLocalDay(std::time_t a, std::time_t b);
// Local midnight of the date YYYYMMDD; -1 for a text that is no such date.
std::time_t ParseHolidayDate(const std::string& text);
// "HH:MM-HH:MM" as minutes since midnight; false for anything else.
bool ParseWindowMinutes(const std::string& text, int* pStartMinutes, int* pEndMinutes);

class CHistSchNode {
 public:
  CHistSchNode() = default;
  virtual ~CHistSchNode();
  CHistSchNode(const CHistSchNode&) = delete;
  CHistSchNode& operator=(const CHistSchNode&) = delete;

  int m_nId = 0;
  int m_nOrder = 0;
  std::string m_strName;
  std::string m_strText2;  // a symbol node's sub type
  CHistSchNode* m_pParent = nullptr;

  // Deletes every child.
  virtual void Clear();
  // The timer's tick (bTimer) or the stop's (every run is cancelled); passed to every child.
  virtual BOOL Tick(BOOL bTimer);
  // The children in key order, appended.
  virtual void GetChildren(std::vector<CHistSchNode*>& children) const;

  CHistSchNode* FindChild(WORD key) const;
  // Takes the child (its parent becomes this node); the one kept under the key.
  CHistSchNode* AddChild(WORD key, std::unique_ptr<CHistSchNode> pChild);

 protected:
  std::map<WORD, std::unique_ptr<CHistSchNode>> m_children;
};

class CHistSchExch : public CHistSchNode {
 public:
  // A day (any time of it) that opens no window: a holiday or a skipped weekday.
  BOOL IsOffDay(std::time_t t) const;
  BOOL Tick(BOOL bTimer) override;
  // "1,7": the weekdays (1 Sunday to 7 Saturday) on which no window opens; "20260101,...": the
  // holidays. Appended; malformed items are skipped (logged).
  void AddWeekDays(const std::string& text);
  void AddHolidays(const std::string& text);
  const std::vector<BYTE>& GetWeekDays() const { return m_arrWeekDays; }
  const std::vector<std::time_t>& GetHolidays() const { return m_arrHolidays; }

 private:
  std::vector<BYTE> m_arrWeekDays;
  std::vector<std::time_t> m_arrHolidays;
};

class CHistSchSymbol : public CHistSchNode {};

// One history kind of a group: an engine entry id and its frequencies.
class CHistSchTA {
 public:
  int m_nId = 0;
  std::vector<BYTE> m_arrFreqs;
  CHistSchGroup* m_pGroup = nullptr;
  CGuardedValue m_lastRun{-1};  // time_t of its last finished run; -1 never

  // "exchange,type,group,entry,<frequencies one after another>".
  std::string ValueName() const;
};

class CHistDownloadThread;
class CHistSchQueue;

class CHistSchGroup : public CHistSchNode {
 public:
  // GetState.
  enum { kRunning = 0, kWaiting = 1, kDone = 2, kDisabled = 3, kQueued = 4 };

  ~CHistSchGroup() override;

  int m_nDefault = 0;
  std::vector<std::unique_ptr<CHistSchTA>> m_arrEntries;
  // The window as configured (or last set): its start and length.
  std::time_t m_cfgStart = 0;
  int m_nCfgLength = 0;
  int m_nRow = -1;  // the dialog's list row; -1 until listed (UI thread)
  CGuardedValue m_progressTotal;
  CGuardedValue m_progressDone;

  CHistSchSymbol* GetSymbolNode() const;
  CHistSchExch* GetExchNode() const;
  // "exchange,type,group".
  std::string ValueName() const;

  BOOL Tick(BOOL bTimer) override;
  void Clear() override;
  int GetState() const;
  BOOL IsRunActive() const;
  BOOL IsUserRunActive() const;
  BOOL IsScheduledRunActive() const;
  // A download run reporting to the dialog's window; FALSE without a symbol or exchange node.
  BOOL StartRun(HWND hTarget, BOOL bUpdateNow);
  void CancelRun();
  // Tells a run to stop and does not wait (the tree that goes waits for it elsewhere).
  void AbandonRun();
  // Waits for the thread of a run to end (after AbandonRun).
  void JoinRun();
  // A run that ended (message 1447): TRUE when it was the user's. The run object goes once its
  // thread has ended.
  BOOL OnRunEnded();
  void AdvanceToNextDay();
  // Stores the window and writes "HistSchTime".
  void SetTimeWindow(std::time_t start, int nLength);
  // Stores the policy (1 enabled, 0 disabled) and writes "HistPolicy".
  void SetPolicy(int nPolicy);
  int GetPolicy() const { return static_cast<int>(m_policy.Get()); }
  // The policy as read from the settings (nothing is written).
  void SetPolicyValue(int nPolicy) { m_policy.Set(nPolicy); }
  // The latest last run of the entries; -1 when one never ran (or there are none).
  std::time_t GetLastRun() const;
  std::time_t GetNextStart() const { return static_cast<std::time_t>(m_nextStart.Get()); }
  int GetLength() const { return static_cast<int>(m_length.Get()); }
  void SetNextStart(std::time_t start, int nLength);
  // "HH:MM-HH:MM" to the start of the first usable day's window from now on (not an off day of
  // the exchange, its end not past) and its length; FALSE for an empty or malformed text.
  BOOL ParseTimeWindow(const std::string& text, std::time_t* pStart, int* pLength) const;

  // The queue it waits in (under the queue's lock).
  std::atomic<CHistSchQueue*> m_pQueue{nullptr};
  std::atomic<int> m_nQueuePos{0};
  // The scheduler that holds the group (for the dialog's window of its runs).
  CHistScheduler* GetScheduler() const;

 private:
  CGuardedValue m_nextStart{0};
  CGuardedValue m_length{0};
  CGuardedValue m_policy{0};
  mutable std::mutex m_runLock;
  // Shared so that a cancel can wait for the run without holding the lock.
  std::shared_ptr<CHistDownloadThread> m_pRun;
  // The run reported its end (1447) while its thread was still leaving: no longer active, kept
  // until the thread is gone.
  bool m_bRunEnded = false;
};

// The groups waiting to run: added at the head, run from the tail.
class CHistSchQueue {
 public:
  explicit CHistSchQueue(CHistScheduler* pScheduler) : m_pScheduler(pScheduler) {}
  void Add(CHistSchGroup* pGroup);
  void Remove(CHistSchGroup* pGroup);
  // The tail group starts when it has no run (one scheduled run at a time).
  void RunNext();
  BOOL Contains(const CHistSchGroup* pGroup) const;
  void Clear();

 private:
  CHistScheduler* m_pScheduler;
  mutable std::recursive_mutex m_lock;
  std::deque<CHistSchGroup*> m_list;
};

class CHistScheduler : public CHistSchNode {
 public:
  explicit CHistScheduler(IHistScheduleView* pView) : m_queue(this), m_pView(pView) {}
  ~CHistScheduler() override;

  // The program's configuration document (Part of the document layer), or the file named by
  // the setup and download item of the application id. Always TRUE; a missing document leaves
  // the tree as it was.
  BOOL Load();
  // The tree from a document: emptied, then filled (malformed elements skipped, logged).
  void LoadFrom(const pugi::xml_document& doc);
  // The thread that ticks the tree every 5 s; TRUE when it runs (already or now).
  BOOL Start();
  // Every run cancelled, the thread told to end and waited for.
  void Stop();
  BOOL IsRunning() const { return m_bRunning.load(); }
  void Clear() override;

  CHistSchQueue& GetQueue() { return m_queue; }
  HWND GetScheduleWnd() const { return m_pView ? m_pView->GetScheduleWnd() : nullptr; }
  // A group of the tree (a pointer a message carried may be stale); null when none.
  CHistSchGroup* FindGroup(const void* pGroup) const;
  std::vector<CHistSchGroup*> GetGroups() const;
  // Ticks every exchange once (the scheduler thread's work; tests call it directly).
  void TickAll(BOOL bTimer);

 private:
  void ThreadProc();

  CHistSchQueue m_queue;
  IHistScheduleView* m_pView;
  // Trees cleared while runs were still in an engine step: each waits there for its runs and
  // then goes, off the thread that cleared it.
  std::vector<std::thread> m_reapers;
  HANDLE m_hStopEvent = nullptr;
  HANDLE m_hThread = nullptr;
  std::atomic<bool> m_bRunning{false};
};

// One group's download: every entry and frequency through the engine's background history
// objects, step by step, reporting progress (1449) and its end (1447) to the target window.
class CHistDownloadThread : public CWorkerThread {
 public:
  CHistDownloadThread(int nExchId, int nSymbolType, const std::string& symbol,
                      CHistSchGroup* pGroup, BOOL bUpdateNow);
  ~CHistDownloadThread() override;

  void Run() override;
  // Stops the step that runs (the engine's abort), waits up to 15 s and posts 1447 (0, group).
  void Stop() override;
  // The stop flag and the engine's abort, without waiting or posting.
  void Abandon();
  // Waits without limit for the thread to end.
  void Join() { WaitForExit(); }
  BOOL IsUpdateNow() const { return m_updateNow.Get() != 0; }

 private:
  CGuardedValue m_updateNow;
  int m_nExchId;
  int m_nSymbolType;
  std::string m_strSymbol;
  CHistSchGroup* m_pGroup;  // not owned; outlives the run
  std::mutex m_objectLock;
  void* m_pObject = nullptr;  // the engine's current object
};
