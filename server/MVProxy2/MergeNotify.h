#pragma once
// The merge stage between the notify layer and the notify window. Quote changes, ticks and
// tick-list changes of one symbol (and message-data notices of one kind) that arrive close
// together collect in one entry and are posted together when the entry's timer fires. The
// timer's first due time (the merge delay) and how long an entry may be postponed further (the
// delay ceiling) follow the load of the program's UI thread, sampled every 30 ms; while the UI
// thread is busy or many notices wait unread, entries are postponed in small steps so that
// fewer, fuller notices reach the window. The sampling thread also drains the layer's FIFO and
// raises load warnings; a 200 ms tick delivers the engine's server clock.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/MVProxy2/MVProxy.h"
#include "win/Types.h"

class CMergeNotify;
class CNotifyLayer;

// One pending key: what has been collected for it and its timer.
class CNotifyData {
 public:
  CNotifyData() = default;
  CNotifyData(const CNotifyData&) = delete;
  CNotifyData& operator=(const CNotifyData&) = delete;

  // Arms the entry's timer (first run after nDue ms); FALSE when it cannot be created.
  BOOL StartDueTime(int nDue);
  // Deletes the timer (without waiting for a running callback) and forgets what was collected.
  void ReSet();

  CMergeNotify* m_pOwner = nullptr;  // not owned: the owner keeps every entry
  std::string m_strKey;
  std::mutex m_cs;
  bool m_bQuote = false;
  NotifyRecord m_quote{};
  std::vector<NotifyRecord> m_ticks;
  HANDLE m_hTimer = nullptr;
  LONG m_nDelay = 0;  // first due time plus every postponement
  LONG m_nPostpone = 0;
  std::vector<NotifyTickListChange> m_tickLists;
  DWORD m_dwStart = 0;
  bool m_bMsg = false;
  int m_nMsgKind = 0;
};

class CMergeNotify {
 public:
  static constexpr int kPoolSize = 8192;
  static constexpr int kMapBuckets = 9973;
  static constexpr LONG kEntryPeriodMs = 120000;
  static constexpr LONG kTickPeriodMs = 200;
  static constexpr LONG kUnreadLimit = 512;
  static constexpr LONG kCeilingLow = 420;
  static constexpr LONG kCeilingHigh = 1280;
  static constexpr int kSecondSlots = 30;

  CMergeNotify();
  // Stops the sampling thread (waiting for its end; a warning after 5000 ms), deletes the timer queue waiting for running
  // callbacks, then frees the entries. Pending entries are dropped with their notices.
  ~CMergeNotify();
  CMergeNotify(const CMergeNotify&) = delete;
  CMergeNotify& operator=(const CMergeNotify&) = delete;

  // Sampling thread, entry pool, timer queue and the 200 ms tick.
  bool Init(CNotifyLayer* pLayer);

  // true when the stage took the record; false when the caller must post it itself.
  bool AddQueue_SymbolChange(const char* pszID, const NotifyRecord& record);
  bool AddQueue_SymbolTick(const char* pszID, const NotifyRecord& record, bool bFront);
  bool AddTickListChange(const char* pszID, const NotifyTickListChange& change);
  // true when a MVS_MsgDataNotify notice of the kind is pending.
  bool AddMsgDataNotify(int nKind);

  // Ends the 200 ms tick, waiting for a tick that runs.
  void StopTick();

  // Timer handlers (also called by the timer-queue callbacks).
  void PostNotify(CNotifyData* pEntry);
  void CallBackTimer();

  // ---- Load arithmetic ----
  // First due time of a new entry for a UI-thread load in percent.
  static LONG MergeDelayForLoad(int nUILoad);
  // |value| + 0.5 truncated: the percent a counter reading counts as.
  static int RoundLoad(double dValue);
  // The merge key of a message-data kind.
  static const char* MsgDataKey(int nKind);
  // Folds the later tick's (field, value) pairs into the first: larger values win, new fields
  // are appended up to 24.
  static void MergeSymbolTickParam(NotifyRecord& first, const NotifyRecord& later);
  // Adds a tick-list change to the held ones (replacing, uniting ranges or appending).
  static void MergeTickList(std::vector<NotifyTickListChange>& held,
                            const NotifyTickListChange& change);
  // 11, 12, ..., 24, 10, 11, ...: the next postponement in ms.
  LONG NextPostponeStep();
  // Whether an entry that has waited nAccumulated ms is postponed while nUnread notices wait.
  bool ShouldPostpone(LONG nAccumulated, LONG nUnread) const;

  // One sampling pass after both counters were read (percent of a processor, machine).
  void Sample(double dUI, double dTotal, DWORD dwNow);
  // Closes the second that is being collected (called by Sample once a second has passed).
  void PerSecondStep(DWORD dwNow);
  // One pass of the loop that runs without counters.
  void FallbackStep();

  // ---- State (interlocked; read by the tests) ----
  std::atomic<LONG> m_nMergeDelay{120};
  std::atomic<LONG> m_nUILoad{0};
  std::atomic<LONG> m_nTotalLoad{0};
  std::atomic<LONG> m_nPostponeStep{0};
  std::atomic<LONG> m_nDelayCeiling{kCeilingLow};
  std::atomic<LONG> m_nTickBusy{0};
  std::atomic<LONG> m_nQueueThreshold{128};
  bool m_bHighLoad = false;
  bool m_bTotalWarning = false;

  // Sampling-thread state of the current second and the last 30 seconds.
  int m_nSamples = 0;
  int m_nHighQueue = 0;
  LONG m_nQueueSum = 0;
  LONG m_nLastQueue = 0;
  double m_adUISum[kSecondSlots] = {};
  double m_adTotalSum[kSecondSlots] = {};
  LONG m_anQueue[kSecondSlots] = {};
  int m_nSlot = 0;
  DWORD m_dwLastSecond = 0;
  DWORD m_dwLastReport = 0;
  bool m_bReport = false;
  double m_dLastUI = 0;
  double m_dLastTotal = 0;

  size_t GetPendingCount();
  // For tests: whether notices of the symbol wait in the stage, or any entry is being posted;
  // and the delay (first due time and postponements) the symbol's waiting entry has collected,
  // -1 when none waits.
  bool HasPending(const char* pszID);
  LONG PendingDelay(const char* pszID);
  HANDLE GetTimerQueue() const { return m_hQueue; }

 private:
  friend class CNotifyData;
  enum class AddKind { Quote, Tick, TickList, MsgData };

  bool Add(AddKind kind, const std::string& strKey, const NotifyRecord* pRecord, bool bFront,
           const NotifyTickListChange* pChange, int nKind, const char* pszWhat);
  static void Store(CNotifyData& entry, AddKind kind, const NotifyRecord* pRecord, bool bFront,
                    const NotifyTickListChange* pChange, int nKind);
  CNotifyData* TakeEntry();
  void GiveBack(CNotifyData* pEntry);
  // Raises or lowers the ceiling; undone when it already was at or beyond its bound. True when
  // the change stayed.
  bool RaiseCeiling(LONG nBy);
  bool LowerCeiling(LONG nBy);
  void Warn(int nType, int nParam, int nFlag);
  void ChangeTimeInterval();

  CNotifyLayer* m_pLayer = nullptr;  // not owned: the layer holds this stage
  std::mutex m_csMap;
  std::unordered_map<std::string, CNotifyData*> m_map;  // pending entries, owned by m_entries
  std::mutex m_csPool;
  std::vector<CNotifyData*> m_pool;                     // idle entries, owned by m_entries
  std::vector<std::unique_ptr<CNotifyData>> m_entries;  // every entry made; under m_csPool
  HANDLE m_hQueue = nullptr;
  std::atomic<bool> m_bRunning{true};
  HANDLE m_hThread = nullptr;
  HANDLE m_hStop = nullptr;
  HANDLE m_hTickTimer = nullptr;
  std::atomic<int> m_nPosting{0};  // entries taken from the map and not posted yet
};
