#pragma once
// The merge stage between the notify layer and the notify window. Quote changes, ticks and
// tick-list changes of one symbol (and message-data notices of one kind) that arrive close
// together collect in one entry and are posted together when the entry's timer fires. The
// timer's first due time (the merge delay) and how long an entry may be postponed further (the
// delay ceiling) follow the load of the program's UI thread, sampled every 30 ms; while the UI
// thread is busy or many notices wait unread, entries are postponed in small steps so that
// fewer, fuller notices reach the window. The sampling thread also drains the layer's FIFO and
// raises load warnings; a 200 ms tick delivers the engine's server clock.
//
// The entries' timers are due times on one clock of the stage (CDueQueue) and a posting thread
// that sleeps until the earliest one. A provider thread that adds to a pending
// entry, or makes a new one that is not the earliest, wakes nobody; the posting thread takes the
// entries that are due, one at a time, and posts or postpones each.
//
// The providers' threads hand their quote, tick and tick-list notices over in a ring
// (CHandOffRing) rather than adding them themselves: the posting thread takes them in order, a
// thousand at a time, into the entries. A provider's thread then copies the fields it passes
// and waits for no lock the posting thread holds.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/MVProxy2/DueQueue.h"
#include "server/MVProxy2/HandOffRing.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Types.h"

class CMergeNotify;
class CNotifyLayer;

// A lock that spins a moment (up to about 20 us) before it sleeps: the merge stage's lock is held
// for a microsecond or two at a time by a provider's thread and the posting thread, where a
// sleep and a wake-up would cost far more than the wait. (The C library's own spinning mutex
// gives up after a number of pauses that lasts a fraction of a microsecond on some processors.)
class CAdaptiveMutex {
 public:
  CAdaptiveMutex() = default;
  CAdaptiveMutex(const CAdaptiveMutex&) = delete;
  CAdaptiveMutex& operator=(const CAdaptiveMutex&) = delete;
  void lock() {
    if (m_mutex.try_lock()) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(20);
    for (;;) {
      // A few pauses between tries: most holds end within a microsecond, and 32 pauses
      // between tries let the waiter sleep on well past the end of one.
      for (int i = 0; i < 8; ++i) Pause();
      if (m_mutex.try_lock()) return;
      if (std::chrono::steady_clock::now() >= until) break;
    }
    m_mutex.lock();
  }
  bool try_lock() { return m_mutex.try_lock(); }
  void unlock() { m_mutex.unlock(); }

 private:
  static void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
  std::mutex m_mutex;
};

// One pending key: what has been collected for it and its due time. A pending entry (in the
// stage's map) is guarded by the stage's map lock; one taken out of the map for posting belongs
// to the thread that posts it. What an add or a due time reads comes first, on the entry's first
// cache line (entries are cold at thousands of symbols); the quote record last.
class alignas(64) CNotifyData {
 public:
  CNotifyData() = default;
  CNotifyData(const CNotifyData&) = delete;
  CNotifyData& operator=(const CNotifyData&) = delete;

  // Schedules the entry on the stage's clock, due in nDue ms; FALSE when the clock's timer
  // cannot be armed. Under the map lock.
  BOOL StartDueTime(int nDue);
  // Takes the entry off the clock and forgets what was collected (its buffers are kept).
  void ReSet();

  CNotifyData** m_pSlot = nullptr;  // the key's place in the owner's map while pending
  // First due time plus every postponement, and the postponements; while the entry waits on
  // the clock, the clock's copy of both is the one that counts (CDueQueue::Due).
  LONG m_nDelay = 0;
  LONG m_nPostpone = 0;
  bool m_bScheduled = false;  // on the clock (its timer)
  bool m_bQuote = false;
  bool m_bMsg = false;
  int m_nMsgKind = 0;
  // Held ticks in delivery order: m_frontTicks from its back to its front (each put in front of
  // those held), then m_ticks. A tick put in front is folded into the newest held when both
  // carry the same fields (Store): a round's trades of a symbol make one record.
  std::vector<NotifyRecord> m_frontTicks;
  std::vector<NotifyRecord> m_ticks;
  std::vector<NotifyTickListChange> m_tickLists;
  DWORD m_dwStart = 0;
  CMergeNotify* m_pOwner = nullptr;  // not owned: the owner keeps every entry
  std::string m_strKey;
  NotifyRecord m_quote{};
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
  // Stops the sampling thread (waiting for its end; a warning after 5000 ms), deletes the timer
  // queue waiting for running callbacks, then frees the entries. Pending entries are dropped with
  // their notices.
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

  // A provider's quote change, tick or tick-list change as it passed it, handed to the posting
  // thread, which adds it as the AddQueue_ and AddTickListChange operations do (and posts it
  // itself when the stage declines it). False when there is no posting thread: the caller then
  // builds the record and adds it. Notices handed over come before any added later, and every
  // look at the stage's entries (HasPending and the like) sees them.
  bool HandSymbolChange(const CHandOffRing::Quote& quote);
  bool HandSymbolTick(const CHandOffRing::Quote& quote);
  bool HandTickListChange(const char* pszID, SHORT nExch, SHORT nTickIndex, int nStart,
                          int nCount);
  // Adds every notice handed over so far (as the posting thread would).
  void TakeHandedOff();

  // Ends the 200 ms tick, waiting for a tick that runs.
  void StopTick();

  // Posts what an entry that came due collected (taken out of the map for it by
  // TakeForPosting, as q notices were unread) and resets it.
  void PostNotify(CNotifyData* pEntry, LONG q);
  // The 200 ms tick (the timer-queue callback).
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
  // Whether both ticks carry the same field ids in the same order.
  static bool SameFields(const NotifyRecord& a, const NotifyRecord& b);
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
  // The merge delay, which every hand-off carries: a line of its own. The sampling thread sets
  // it a few times a second; beside the counts the posting thread writes for each entry, each
  // provider's read of it missed.
  alignas(64) std::atomic<LONG> m_nMergeDelay{120};
  alignas(64) std::atomic<LONG> m_nUILoad{0};
  std::atomic<LONG> m_nTotalLoad{0};
  std::atomic<LONG> m_nPostponeStep{0};
  std::atomic<LONG> m_nDelayCeiling{kCeilingLow};
  std::atomic<LONG> m_nTickBusy{0};
  std::atomic<LONG> m_nQueueThreshold{128};
  // Entries posted and postponements so far, by what postponed them (more than 512 unread; the
  // UI thread's load; more unread than the threshold): read by the benchmarks.
  std::atomic<int64_t> m_nPostedEntries{0};
  std::atomic<int64_t> m_nPostponedUnread{0};
  std::atomic<int64_t> m_nPostponedLoad{0};
  std::atomic<int64_t> m_nPostponedQueue{0};
  // High-load mode, the 10-second views taken and the last one's 30-second queue average: set
  // by the sampling thread, read by the benchmarks (a run waits until the start has left the
  // view).
  std::atomic<bool> m_bHighLoad{false};
  std::atomic<int> m_nViews{0};
  std::atomic<LONG> m_nQueueAvg30{0};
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

  // Milliseconds of the stage's clock (steady, since an arbitrary start).
  static int64_t NowMs();

 private:
  friend class CNotifyData;
  enum class AddKind { Quote, Tick, TickList, MsgData };

  bool Add(AddKind kind, std::string_view strKey, const NotifyRecord* pRecord, bool bFront,
           const NotifyTickListChange* pChange, int nKind, const char* pszWhat);
  // Add's work, under the map lock; a new entry is due in nDelay ms (the merge delay when -1).
  bool AddLocked(AddKind kind, std::string_view strKey, const NotifyRecord* pRecord, bool bFront,
                 const NotifyTickListChange* pChange, int nKind, const char* pszWhat,
                 LONG nDelay = -1);
  // Puts a notice into the hand-off (put() true when it fit); when the ring is full, takes what
  // waits there under the map lock first. Wakes the posting thread when it sleeps for long.
  template <class Put>
  bool Hand(Put&& put);
  // Under the map lock: adds up to nMost handed-off notices, oldest first; how many.
  size_t TakeHandOff(size_t nMost);
  static void Store(CNotifyData& entry, AddKind kind, const NotifyRecord* pRecord, bool bFront,
                    const NotifyTickListChange* pChange, int nKind);
  // The pool (under the map lock).
  CNotifyData* TakeEntry();
  void GiveBack(CNotifyData* pEntry);
  // Puts the entry on the clock at dueMs, arming the timer when it becomes the earliest; false
  // when the timer cannot be armed. Under the map lock.
  bool Schedule(CNotifyData* pEntry, int64_t dueMs);
  // The posting thread: sleeps until the earliest entry is due, then posts or postpones the
  // entries that are due.
  void PostLoop();
  // Under the map lock, for an entry that came due: postpones it (false) or takes it out of the
  // map for posting (true). q is the count of unread notices it was judged by: those in the ring
  // and nAhead taken for posting and not posted yet.
  bool TakeForPosting(CDueQueue::Due& due, int64_t nowMs, LONG nAhead, LONG& q);
  // The notices posting the entry makes.
  static LONG NoticesOf(const CNotifyData& entry);
  // Takes a pending entry off its key (under the map lock).
  void Unmap(CNotifyData* pEntry);
  // Forgets the keys that have no entry (under the map lock).
  void DropIdleKeys();
  // Raises or lowers the ceiling; undone when it already was at or beyond its bound. True when
  // the change stayed.
  bool RaiseCeiling(LONG nBy);
  bool LowerCeiling(LONG nBy);
  void Warn(int nType, int nParam, int nFlag);
  void ChangeTimeInterval();

  CNotifyLayer* m_pLayer = nullptr;  // not owned: the layer holds this stage

  CAdaptiveMutex m_csMap;
  // Looked up by the key as the record gives it, without a text made for each add.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
  };
  // A key's place: its pending entry (null when none waits) and the key added after it last
  // time. The providers report their symbols in the same order round after round, so an add
  // looks at that key before the map, whose buckets and nodes are out of the caches at
  // thousands of symbols; it was asked for while the key before it was added.
  struct KeyPlace {
    CNotifyData* pEntry = nullptr;
    std::pair<const std::string, KeyPlace>* pNext = nullptr;  // forgotten when keys go
  };
  using KeyMap = std::unordered_map<std::string, KeyPlace, KeyHash, std::equal_to<>>;
  // Keys seen, each with its place: a key keeps it between rounds, so that neither an add nor a
  // post allocates or rehashes. Entries owned by m_entries.
  KeyMap m_map;
  using MapSlot = KeyMap::value_type;
  MapSlot* m_pLastSlot = nullptr;  // the key of the last add (elements stay put on a rehash)
  // The slot of strKey, from the last add's or the one that followed it, else from the map
  // (null when it has none); learns the order and asks for the next key's slot.
  MapSlot* FindSlot(std::string_view strKey);
  size_t m_nPending = 0;                          // keys of m_map with an entry
  static constexpr size_t kIdleKeyLimit = 65536;  // idle keys kept at most
  CDueQueue m_due;                                // the scheduled entries
  HANDLE m_hPoster = nullptr;           // the posting thread (the entries' clock)
  std::condition_variable_any m_cvDue;  // wakes it, with m_csMap
  int64_t m_nPosterWaitMs = INT64_MAX;  // the due time it sleeps until (INT64_MIN: awake)
  bool m_bPosterStop = false;
  std::vector<CNotifyData*> m_pool;                     // idle entries, owned by m_entries
  std::vector<std::unique_ptr<CNotifyData>> m_entries;  // every entry made; under m_csMap
  HANDLE m_hQueue = nullptr;
  std::atomic<bool> m_bRunning{true};
  HANDLE m_hThread = nullptr;
  HANDLE m_hStop = nullptr;
  HANDLE m_hBegun = nullptr;  // set once the sampling thread has begun (its first log line)
  HANDLE m_hTickTimer = nullptr;
  std::atomic<int> m_nPosting{0};  // entries taken from the map and not posted yet

  CHandOffRing m_handOff;
  // What a provider reads for every hand-off, on a line the posting thread writes only when it
  // goes idle: whether there is a posting thread to take notices over (set by Init), and
  // whether it sleeps without looking at the hand-off (no notice came for a while), so that a
  // provider that hands one over wakes it.
  alignas(64) bool m_bHandOff = false;
  std::atomic<bool> m_bPosterIdle{false};
  // Whether it marks itself idle behind a fence of the whole process, so that a hand-off's look
  // at the mark needs no fence of its own.
  std::atomic<bool> m_bProcessFence{false};
  alignas(64) int64_t m_nLastHandMs = INT64_MIN / 2;  // when the posting thread last took one
  static constexpr size_t kHandBatch = 1024;      // notices taken in one hold of the map lock
  static constexpr int64_t kHandQuietMs = 100;    // without notices this long: it sleeps idle
};
