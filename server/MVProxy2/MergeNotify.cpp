#include "server/MVProxy2/MergeNotify.h"

#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "server/MVProxy2/NotifyLayer.h"
#include "server/MVProxy2/ProxyLog.h"
#include "win/CpuLoad.h"
#include "win/Error.h"
#include "win/MulDiv.h"
#include "win/Path.h"
#include "win/Sync.h"
#include "win/Thread.h"
#include "win/Time.h"
#include "win/TimerQueue.h"

namespace {

// Whether the posting thread can make every thread of the process pass a full fence at once
// (membarrier): registered once, before the first posting thread starts.
bool MergeProcessFenceReady() {
  static const bool ready =
      syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
  return ready;
}

constexpr int kKeyCount = 9;
const char* const kMsgDataKeys[kKeyCount] = {
    "TOLVANE_Msg",           "TOLVANE_PostMsg",      "TOLVANE_AlertGrid",
    "TOLVANE_AlertListGrou", "TOLVANE_AlertHistDlg", "TOLVANE_SymbolAlertMgr",
    "TOLVANE_TSMatchGrid",   "TOLVANE_SignalUI",     "TOLVANE_DDE"};

// Tick-list indexes whose newer change replaces the held one instead of widening its range.
bool ReplacesHeld(int nTickIndex) {
  switch (nTickIndex) {
    case 3:
    case 9:
    case 10:
    case 29:
    case 43:
    case 53:
      return true;
    default:
      return false;
  }
}

void Timer_CallBackTimer(PVOID pContext, BOOLEAN) {
  auto* self = static_cast<CMergeNotify*>(pContext);
  if (!self) {
    MVProxyLog().Write(QOLOG_ERROR, "[Timer_CallBackTimer - NULL]");
    return;
  }
  self->CallBackTimer();
}

// The program's file name without folder and extension: the instance name of its threads.
std::string ProgramName() {
  char path[MAX_PATH] = {};
  GetModuleFileName(nullptr, path, MAX_PATH);
  std::string name = path;
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

// A record's type, length, time and payload: nothing reads past the payload (the ring copies
// that much), and the entries are cold at thousands of symbols.
void CopyNotice(NotifyRecord& to, const NotifyRecord& from) {
  to.nType = from.nType;
  to.nLength = from.nLength;
  to.nTime = from.nTime;
  std::memcpy(to.data, from.data, static_cast<size_t>(std::clamp(from.nLength, 0, MV_NOTIFY_DATA_SIZE)));
}

}  // namespace

// ---- CNotifyData ----

BOOL CNotifyData::StartDueTime(int nDue) {
  try {
    m_nDelay = nDue;
    m_dwStart = GetTickCount();
    if (!m_pOwner->Schedule(this, CMergeNotify::NowMs() + nDue)) {
      MVProxyLog().Write(QOLOG_ERROR,
                         "[CNotifyData::StartDueTime]CreateTimerQueueTimer failed (%d)",
                         static_cast<int>(GetLastError()));
      return FALSE;
    }
  } catch (...) {
    MVProxyLog().Write(QOLOG_ERROR, "CNotifyData::StartDueTime - exception");
  }
  return TRUE;
}

void CNotifyData::ReSet() {
  // Off the clock: a delivered entry left the clock when it came due, and one that could not be
  // scheduled never got on it.
  m_bScheduled = false;
  m_nDelay = 0;
  m_nPostpone = 0;
  m_bQuote = false;
  m_bMsg = false;
  m_nMsgKind = 0;
  m_frontTicks.clear();
  m_ticks.clear();
  m_tickLists.clear();
}

// ---- CMergeNotify ----

CMergeNotify::CMergeNotify() { m_map.reserve(kMapBuckets); }

CMergeNotify::~CMergeNotify() {
  m_bRunning = false;
  if (m_hThread) {
    SetEvent(m_hStop);
    // The sampling pass uses this stage and the layer: it is never left running over freed
    // state, however long it takes.
    if (WaitForSingleObject(m_hThread, 5000) == WAIT_TIMEOUT) {
      MVProxyLog().Write(QOLOG_WARNING, "[~CMergeNotify]sampling thread still running, waiting");
      WaitForSingleObject(m_hThread, INFINITE);
    }
    CloseHandle(m_hThread);
  }
  if (m_hStop) CloseHandle(m_hStop);
  if (m_hBegun) CloseHandle(m_hBegun);
  if (m_hPoster) {
    // The posting thread ends with its current entry; entries still waiting are dropped.
    {
      std::lock_guard lk(m_csMap);
      m_bPosterStop = true;
    }
    m_cvDue.notify_all();
    WaitForSingleObject(m_hPoster, INFINITE);
    CloseHandle(m_hPoster);
  }
  if (m_hQueue) DeleteTimerQueueEx(m_hQueue, INVALID_HANDLE_VALUE);
  m_due.Clear();
  m_pLastSlot = nullptr;
  m_map.clear();
  m_pool.clear();
  m_entries.clear();
}

bool CMergeNotify::Init(CNotifyLayer* pLayer) {
  m_pLayer = pLayer;
  try {
    m_hStop = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    m_hThread = win::StartThread(
        [this] {
          ChangeTimeInterval();
          return DWORD(0);
        },
        true);
    if (!m_hThread) return false;
    ResetEvent(m_hStop);
    m_hBegun = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    ResumeThread(m_hThread);
    // The sampling thread's first line comes before anything the caller does next.
    if (m_hBegun) WaitForSingleObject(m_hBegun, 5000);

    {
      std::lock_guard lk(m_csMap);
      m_entries.reserve(kPoolSize);
      m_pool.reserve(kPoolSize);
      for (int i = 0; i < kPoolSize; ++i) {
        m_entries.push_back(std::make_unique<CNotifyData>());
        m_pool.push_back(m_entries.back().get());
      }
    }

    m_hQueue = CreateTimerQueue();
    if (!m_hQueue) {
      MVProxyLog().Write(QOLOG_ERROR, "[CMergeNotify::Init]CreateTimerQueue failed (%d)\n",
                         static_cast<int>(GetLastError()));
      return false;
    }
    // The entries' clock: a thread that sleeps until the earliest entry is due. Without it
    // nothing is merged (the layer posts every notice itself).
    m_bProcessFence.store(MergeProcessFenceReady(), std::memory_order_relaxed);
    m_hPoster = win::StartThread([this] {
      PostLoop();
      return DWORD(0);
    });
    if (!m_hPoster) {
      MVProxyLog().Write(QOLOG_ERROR, "[CMergeNotify::Init]posting thread failed (%d)",
                         static_cast<int>(GetLastError()));
    } else {
      m_bHandOff = true;
    }
    if (!CreateTimerQueueTimer(&m_hTickTimer, m_hQueue, Timer_CallBackTimer, this, kTickPeriodMs,
                               kTickPeriodMs, WT_EXECUTEDEFAULT)) {
      MVProxyLog().Write(QOLOG_ERROR,
                         "[CMergeNotify::Init]CreateTimerQueueTimer - CallBackTimer failed (%d)",
                         static_cast<int>(GetLastError()));
      return false;
    }
  } catch (...) {
    MVProxyLog().Write(QOLOG_ERROR, "CMergeNotify::Init - exception");
  }
  return true;
}

size_t CMergeNotify::GetPendingCount() {
  std::lock_guard lk(m_csMap);
  TakeHandOff(SIZE_MAX);
  return m_nPending;
}

bool CMergeNotify::HasPending(const char* pszID) {
  std::lock_guard lk(m_csMap);
  TakeHandOff(SIZE_MAX);
  auto it = m_map.find(mvnotify::KeyOf(pszID));
  return m_nPosting > 0 || (it != m_map.end() && it->second.pEntry);
}

LONG CMergeNotify::PendingDelay(const char* pszID) {
  std::lock_guard lk(m_csMap);
  TakeHandOff(SIZE_MAX);
  auto it = m_map.find(mvnotify::KeyOf(pszID));
  if (it == m_map.end() || !it->second.pEntry) return -1;
  // While it waits on the clock the delay it collects is kept there.
  const CDueQueue::Due* due = m_due.Find(it->second.pEntry);
  return due ? due->delay : it->second.pEntry->m_nDelay;
}

int64_t CMergeNotify::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool CMergeNotify::Schedule(CNotifyData* pEntry, int64_t dueMs) {
  if (!m_hPoster) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  m_due.Push(dueMs, CDueQueue::Due{pEntry, pEntry->m_nDelay, pEntry->m_nPostpone});
  pEntry->m_bScheduled = true;
  // The posting thread sleeps until its earliest entry: woken only for an earlier one.
  if (dueMs < m_nPosterWaitMs) {
    m_nPosterWaitMs = dueMs;
    m_cvDue.notify_one();
  }
  return true;
}

CNotifyData* CMergeNotify::TakeEntry() {
  if (!m_pool.empty()) {
    CNotifyData* entry = m_pool.back();
    m_pool.pop_back();
    return entry;
  }
  // The pool ran dry: one more entry, kept for good like the others.
  try {
    m_entries.push_back(std::make_unique<CNotifyData>());
  } catch (...) {
    return nullptr;
  }
  return m_entries.back().get();
}

void CMergeNotify::GiveBack(CNotifyData* pEntry) { m_pool.push_back(pEntry); }

const char* CMergeNotify::MsgDataKey(int nKind) {
  return nKind >= 0 && nKind < kKeyCount ? kMsgDataKeys[nKind] : "";
}

bool CMergeNotify::AddQueue_SymbolChange(const char* pszID, const NotifyRecord& record) {
  return Add(AddKind::Quote, mvnotify::KeyOf(pszID), &record, false, nullptr, 0,
             "CMergeNotify::AddQueue_SymbolChange exception");
}

bool CMergeNotify::AddQueue_SymbolTick(const char* pszID, const NotifyRecord& record, bool bFront) {
  return Add(AddKind::Tick, mvnotify::KeyOf(pszID), &record, bFront, nullptr, 0,
             "CMergeNotify::AddQueue_SymbolTick exception");
}

bool CMergeNotify::AddTickListChange(const char* pszID, const NotifyTickListChange& change) {
  return Add(AddKind::TickList, mvnotify::KeyOf(pszID), nullptr, false, &change, 0,
             "CMergeNotify::AddTickListChange exception");
}

bool CMergeNotify::AddMsgDataNotify(int nKind) {
  return Add(AddKind::MsgData, MsgDataKey(nKind), nullptr, false, nullptr, nKind,
             "CMergeNotify::AddMsgDataNotify exception");
}

void CMergeNotify::Store(CNotifyData& entry, AddKind kind, const NotifyRecord* pRecord, bool bFront,
                         const NotifyTickListChange* pChange, int nKind) {
  switch (kind) {
    case AddKind::Quote:
      // The first change of a round is kept; later ones of the same round are dropped.
      if (!entry.m_bQuote) {
        CopyNotice(entry.m_quote, *pRecord);
        entry.m_bQuote = true;
      }
      break;
    case AddKind::Tick:
      if (bFront) {
        // A trade (field 1 first) goes in front of those held and becomes the base the older
        // ones merge into. With the same fields as the newest held it is folded into it at
        // once: every field is found, so the values are the largest either way and the notice
        // is the one PostNotify would fold from them one by one, a notice full of fields
        // included. A record per trade wrote 396 bytes of cold memory for each at thousands of
        // symbols. A trade with other fields is held on its own.
        if (!entry.m_frontTicks.empty() && SameFields(*pRecord, entry.m_frontTicks.back())) {
          // In place: the held one's values aside, the trade over it, the values folded back in
          // (what MergeSymbolTickParam does with the same fields, without a third record).
          NotifyRecord& held = entry.m_frontTicks.back();
          auto& q = *reinterpret_cast<NotifySymbolQuote*>(held.data);
          const int n = std::clamp<int>(q.nCount, 0, MV_NOTIFY_MAX_FIELDS);
          int32_t older[MV_NOTIFY_MAX_FIELDS];
          std::memcpy(older, q.anValue, sizeof(int32_t) * static_cast<size_t>(n));
          CopyNotice(held, *pRecord);
          for (int i = 0; i < n; ++i) {
            int j = 0;
            while (q.anFieldID[j] != q.anFieldID[i]) ++j;  // the first with the field: j <= i
            q.anValue[j] = std::max(q.anValue[j], older[i]);
          }
        } else {
          entry.m_frontTicks.push_back(*pRecord);
        }
      } else {
        entry.m_ticks.push_back(*pRecord);
      }
      break;
    case AddKind::TickList:
      MergeTickList(entry.m_tickLists, *pChange);
      break;
    case AddKind::MsgData:
      if (!entry.m_bMsg) {
        entry.m_bMsg = true;
        entry.m_nMsgKind = nKind;
      }
      break;
  }
}

template <class Put>
bool CMergeNotify::Hand(Put&& put) {
  if (!m_bHandOff) return false;
  if (!put()) {
    // The posting thread is behind: what waits goes in first, by this thread.
    std::lock_guard lk(m_csMap);
    do {
      TakeHandOff(SIZE_MAX);
    } while (!put());
  }
  // The posting thread marks itself idle, then looks at the ring once more; this put, then a
  // look at the mark. The fences on both sides make at least one of them see the other: either
  // it finds the notice and stays awake, or this thread finds the mark and wakes it. With the
  // process-wide fence the posting thread takes as it goes idle (rarely: after a quiet while),
  // this side needs only keep the compiler's order: a full fence here waited for every store
  // the feed had under way, a tenth of the feed thread at thousands of symbols.
  if (m_bProcessFence.load(std::memory_order_relaxed))
    std::atomic_signal_fence(std::memory_order_seq_cst);
  else
    std::atomic_thread_fence(std::memory_order_seq_cst);
  if (m_bPosterIdle.load(std::memory_order_relaxed) && m_bPosterIdle.exchange(false)) {
    std::lock_guard lk(m_csMap);
    m_cvDue.notify_one();
  }
  return true;
}

bool CMergeNotify::HandSymbolChange(const CHandOffRing::Quote& quote) {
  return Hand([&] { return m_handOff.PutQuote(quote, m_nMergeDelay.load()); });
}

bool CMergeNotify::HandSymbolTick(const CHandOffRing::Quote& quote) {
  return Hand([&] { return m_handOff.PutTick(quote, m_nMergeDelay.load()); });
}

bool CMergeNotify::HandTickListChange(const char* pszID, SHORT nExch, SHORT nTickIndex,
                                      int nStart, int nCount) {
  return Hand([&] {
    return m_handOff.PutTickList(pszID, nTickIndex, nStart, nCount, m_nMergeDelay.load(), nExch);
  });
}

void CMergeNotify::TakeHandedOff() {
  std::lock_guard lk(m_csMap);
  TakeHandOff(SIZE_MAX);
}

size_t CMergeNotify::TakeHandOff(size_t nMost) {
  return m_handOff.Take(nMost, [this](const NotifyRecord& r, bool bFront, int32_t nDelay,
                                      SHORT nExch) {
    try {
      const std::string_view key = mvnotify::KeyOf(reinterpret_cast<const char*>(r.data));
      bool taken = false;
      if (r.nType == MVS_SymbolChange) {
        taken = AddLocked(AddKind::Quote, key, &r, false, nullptr, 0,
                          "CMergeNotify::AddQueue_SymbolChange exception", nDelay);
      } else if (r.nType == MVS_SymbolTick) {
        taken = AddLocked(AddKind::Tick, key, &r, bFront, nullptr, 0,
                          "CMergeNotify::AddQueue_SymbolTick exception", nDelay);
      } else {
        const auto& change = *reinterpret_cast<const NotifyTickListChange*>(r.data);
        taken = AddLocked(AddKind::TickList, key, nullptr, false, &change, 0,
                          "CMergeNotify::AddTickListChange exception", nDelay);
        // The Notify log's part, as the layer does for a notice it does not hand over.
        if (m_pLayer) m_pLayer->LogTickListChange(change.szID, nExch, change, r.nTime);
      }
      // Declined: posted unmerged, as the layer posts a notice the stage does not take.
      if (!taken && m_pLayer) m_pLayer->PostRecord(r.nType, r);
    } catch (...) {
      // The notice is lost (as one the layer could not merge); the next ones go on.
    }
  });
}

bool CMergeNotify::Add(AddKind kind, std::string_view strKey, const NotifyRecord* pRecord,
                       bool bFront, const NotifyTickListChange* pChange, int nKind,
                       const char* pszWhat) {
  std::unique_lock mapLock(m_csMap);
  // What a provider handed over before this comes first (a symbol's notices only: a message
  // kind's key is never handed over, and its caller is the UI thread).
  if (kind != AddKind::MsgData) TakeHandOff(SIZE_MAX);
  return AddLocked(kind, strKey, pRecord, bFront, pChange, nKind, pszWhat);
}

bool CMergeNotify::AddLocked(AddKind kind, std::string_view strKey, const NotifyRecord* pRecord,
                             bool bFront, const NotifyTickListChange* pChange, int nKind,
                             const char* pszWhat, LONG nDelay) {
  // A symbol's trades, quote and list changes of a round come one after the other: the key of
  // the last add is looked at before the map.
  MapSlot* slot = FindSlot(strKey);
  if (slot && slot->second.pEntry) {
    // A pending entry is on the clock already.
    try {
      Store(*slot->second.pEntry, kind, pRecord, bFront, pChange, nKind);
    } catch (...) {
      MVProxyLog().Write(QOLOG_ERROR, "%s", pszWhat);
      return false;
    }
    return true;
  }
  CNotifyData* entry = TakeEntry();
  if (!entry) return false;
  bool result = true;
  try {
    if (!slot) {
      if (m_map.size() >= kIdleKeyLimit) DropIdleKeys();
      MapSlot* added = &*m_map.emplace(std::string(strKey), KeyPlace{}).first;
      if (m_pLastSlot) m_pLastSlot->second.pNext = added;
      slot = m_pLastSlot = added;
    }
    slot->second.pEntry = entry;
    ++m_nPending;
    entry->m_pSlot = &slot->second.pEntry;
    entry->m_pOwner = this;
    entry->m_strKey = strKey;
    Store(*entry, kind, pRecord, bFront, pChange, nKind);
    if (!entry->StartDueTime(nDelay >= 0 ? nDelay : m_nMergeDelay.load())) result = false;
  } catch (...) {
    MVProxyLog().Write(QOLOG_ERROR, "%s", pszWhat);
    result = false;
  }
  if (result) return true;
  // Nothing reached the entry but this call: out of the map again, the notice is the caller's.
  Unmap(entry);
  entry->ReSet();
  GiveBack(entry);
  return false;
}

CMergeNotify::MapSlot* CMergeNotify::FindSlot(std::string_view strKey) {
  if (m_pLastSlot && m_pLastSlot->first == strKey) return m_pLastSlot;
  MapSlot* slot = nullptr;
  if (MapSlot* next = m_pLastSlot ? m_pLastSlot->second.pNext : nullptr;
      next && next->first == strKey) {
    slot = next;
  } else {
    auto found = m_map.find(strKey);
    if (found == m_map.end()) return nullptr;
    slot = &*found;
    if (m_pLastSlot) m_pLastSlot->second.pNext = slot;
  }
  m_pLastSlot = slot;
  if (const MapSlot* ahead = slot->second.pNext) {
    __builtin_prefetch(ahead);
    __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 64);
  }
  if (const CNotifyData* entry = slot->second.pEntry) __builtin_prefetch(entry);
  return slot;
}

void CMergeNotify::Unmap(CNotifyData* pEntry) {
  if (pEntry->m_pSlot && *pEntry->m_pSlot == pEntry) {
    *pEntry->m_pSlot = nullptr;
    --m_nPending;
  }
  pEntry->m_pSlot = nullptr;
}

void CMergeNotify::DropIdleKeys() {
  m_pLastSlot = nullptr;
  for (auto it = m_map.begin(); it != m_map.end();) {
    if (it->second.pEntry) {
      it->second.pNext = nullptr;  // it may be a key that goes
      ++it;
    } else {
      it = m_map.erase(it);
    }
  }
}

LONG CMergeNotify::NextPostponeStep() {
  const LONG value = ++m_nPostponeStep;
  if (value >= 0 && value <= 14) return value + 10;
  m_nPostponeStep = 0;
  return 10;
}

bool CMergeNotify::ShouldPostpone(LONG nAccumulated, LONG nUnread) const {
  return (nAccumulated < m_nDelayCeiling.load() &&
          (m_nUILoad.load() > 85 || nUnread > m_nQueueThreshold.load())) ||
         nUnread > kUnreadLimit;
}

void CMergeNotify::PostLoop() {
  // Entries are taken a few at a time under one hold of the map lock, each judged by the
  // notices unread then: those in the ring and those of the entries taken before it. They are
  // posted without the lock (they are out of the map; the providers go on adding) and given
  // back to the pool at the next hold.
  constexpr int kBatch = 16;  // entries looked at in one hold, postponed ones included
  std::vector<std::pair<CNotifyData*, LONG>> batch;
  batch.reserve(kBatch);
  std::unique_lock lk(m_csMap);
  while (!m_bPosterStop) {
    for (const auto& [entry, q] : batch) GiveBack(entry);
    m_nPosting -= static_cast<int>(batch.size());
    batch.clear();
    // The notices handed over since the last hold go into their entries first.
    const size_t handed = TakeHandOff(kHandBatch);
    const int64_t now = NowMs();
    if (handed > 0) m_nLastHandMs = now;
    LONG ahead = 0;
    // The due entries come off the clock first (what is postponed goes back due later than now,
    // so the same ones come off either way). Judging one reads the clock's copy of its delay:
    // at thousands of symbols every entry is cold, and the providers wait for the lock; only an
    // entry taken for posting is read itself.
    CDueQueue::Due due[kBatch];
    int examined = 0;
    for (; examined < kBatch && !m_due.Empty() && m_due.FrontDue() <= now; ++examined)
      due[examined] = m_due.PopFront();
    for (int i = 0; i < examined; ++i) {
      LONG q = 0;
      if (!TakeForPosting(due[i], now, ahead, q)) continue;  // postponed
      ahead += NoticesOf(*due[i].entry);
      batch.emplace_back(due[i].entry, q);
    }
    if (batch.empty() && (examined == kBatch || handed == kHandBatch)) {
      // Only postponements so far, with more due, or more handed over: let the others in
      // before the next ones.
      lk.unlock();
      lk.lock();
      continue;
    }
    if (batch.empty()) {
      // Asleep until the earliest entry is due; an add wakes it only for an earlier one. While
      // the providers hand notices over it looks again after a millisecond (a wake-up for each
      // would cost them a system call); after a quiet while it marks itself idle and sleeps
      // until the earliest entry or a provider's hand-off wakes it (Hand).
      m_nPosterWaitMs = m_due.Empty() ? INT64_MAX : m_due.FrontDue();
      if (now - m_nLastHandMs < kHandQuietMs) {
        m_cvDue.wait_for(lk, std::chrono::milliseconds(std::min<int64_t>(1, m_nPosterWaitMs - now)));
      } else {
        m_bPosterIdle.store(true, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_seq_cst);
        bool fenced = true;
        if (m_bProcessFence.load(std::memory_order_relaxed) &&
            syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) != 0) {
          // Not to be trusted from now on: the providers take full fences again, and this time
          // it looks once more before it sleeps.
          m_bProcessFence.store(false, std::memory_order_relaxed);
          fenced = false;
        }
        if (fenced && m_handOff.Empty() && !m_bPosterStop) {
          if (m_nPosterWaitMs == INT64_MAX)
            m_cvDue.wait(lk);
          else
            m_cvDue.wait_for(lk, std::chrono::milliseconds(m_nPosterWaitMs - now));
        }
        m_bPosterIdle.store(false, std::memory_order_relaxed);
      }
      m_nPosterWaitMs = INT64_MIN;  // awake
      continue;
    }
    m_nPosterWaitMs = INT64_MIN;  // awake: no add needs to wake it
    lk.unlock();
    for (const auto& [entry, q] : batch) PostNotify(entry, q);
    lk.lock();
  }
  for (const auto& [entry, q] : batch) GiveBack(entry);
  m_nPosting -= static_cast<int>(batch.size());
}

LONG CMergeNotify::NoticesOf(const CNotifyData& entry) {
  if (entry.m_bMsg) return 1;
  const bool quote = !entry.m_frontTicks.empty() || !entry.m_ticks.empty() || entry.m_bQuote;
  return (quote ? 1 : 0) + static_cast<LONG>(entry.m_tickLists.size());
}

bool CMergeNotify::TakeForPosting(CDueQueue::Due& due, int64_t nowMs, LONG nAhead, LONG& q) {
  if (m_pLayer) {
    q = m_pLayer->GetQueueLength() + nAhead;
    if (ShouldPostpone(due.delay, q)) {
      if (q > kUnreadLimit) {
        m_nPostponedUnread.fetch_add(1, std::memory_order_relaxed);
      } else if (m_nUILoad.load() > 85) {
        m_nPostponedLoad.fetch_add(1, std::memory_order_relaxed);
      } else {
        m_nPostponedQueue.fetch_add(1, std::memory_order_relaxed);
      }
      const LONG step = NextPostponeStep();
      ++due.postpones;
      due.delay += step;
      m_due.Push(nowMs + step, due);  // still on the clock: the entry itself is not touched
      return false;
    }
  }
  CNotifyData* pEntry = due.entry;
  pEntry->m_bScheduled = false;
  pEntry->m_nDelay = due.delay;
  pEntry->m_nPostpone = due.postpones;
  Unmap(pEntry);
  ++m_nPosting;
  m_nPostedEntries.fetch_add(1, std::memory_order_relaxed);
  return true;
}

void CMergeNotify::PostNotify(CNotifyData* pEntry, LONG q) {
  if (!m_pLayer) {
    MVProxyLog().Write(QOLOG_ERROR, "CMergeNotify::PostNotify[m_pNotifyLayer - NULL]");
    pEntry->ReSet();
    return;
  }
  try {
    if (pEntry->m_nDelay > 180) {
      const DWORD elapsed = GetTickCount() - pEntry->m_dwStart;
      MVProxyLog().Write(elapsed >= 500 ? QOLOG_INFO : QOLOG_TRACE,
                         "[***CMergeNotify::PostNotify]%s, (%d, %d, %d, %d)",
                         pEntry->m_strKey.c_str(), static_cast<int>(elapsed),
                         static_cast<int>(pEntry->m_nDelay), static_cast<int>(pEntry->m_nPostpone),
                         static_cast<int>(q));
    }
    if (pEntry->m_bMsg) {
      NotifyRecord r = mvnotify::MakeRecord(MVS_MsgDataNotify, 2);
      const int16_t kind = static_cast<int16_t>(pEntry->m_nMsgKind);
      std::memcpy(r.data, &kind, sizeof(kind));
      m_pLayer->PostRecord(MVS_MsgDataNotify, r);
    } else {
      auto& front = pEntry->m_frontTicks;
      auto& back = pEntry->m_ticks;
      if (!front.empty() || !back.empty()) {
        // The first held tick is the base; every later one merges into it, in order.
        NotifyRecord& first = !front.empty() ? front.back() : back.front();
        for (size_t i = front.size(); i-- > 1;) MergeSymbolTickParam(first, front[i - 1]);
        for (size_t i = front.empty() ? 1 : 0; i < back.size(); ++i)
          MergeSymbolTickParam(first, back[i]);
        m_pLayer->PostRecord(MVS_SymbolTick, first);
      } else if (pEntry->m_bQuote) {
        m_pLayer->PostRecord(MVS_SymbolChange, pEntry->m_quote);
      }
      for (const NotifyTickListChange& change : pEntry->m_tickLists) {
        NotifyRecord r = mvnotify::MakeRecord(MVS_SymbolTickListChange, sizeof(change));
        std::memcpy(r.data, &change, sizeof(change));
        m_pLayer->PostRecord(MVS_SymbolTickListChange, r);
      }
    }
    pEntry->ReSet();
  } catch (...) {
    MVProxyLog().Write(QOLOG_ERROR, "CMergeNotify::PostNotify exception");
  }
}

void CMergeNotify::MergeSymbolTickParam(NotifyRecord& first, const NotifyRecord& later) {
  auto& a = *reinterpret_cast<NotifySymbolQuote*>(first.data);
  const auto& b = *reinterpret_cast<const NotifySymbolQuote*>(later.data);
  const int nLater = std::clamp<int>(b.nCount, 0, MV_NOTIFY_MAX_FIELDS);
  for (int i = 0; i < nLater; ++i) {
    const int nFirst = std::clamp<int>(a.nCount, 0, MV_NOTIFY_MAX_FIELDS);
    int found = -1;
    for (int j = 0; j < nFirst; ++j) {
      if (a.anFieldID[j] == b.anFieldID[i]) {
        found = j;
        break;
      }
    }
    if (found >= 0) {
      a.anValue[found] = std::max(a.anValue[found], b.anValue[i]);
    } else if (nFirst < MV_NOTIFY_MAX_FIELDS) {
      a.anFieldID[nFirst] = b.anFieldID[i];
      a.anValue[nFirst] = b.anValue[i];
      a.nCount = nFirst + 1;
    } else {
      MVProxyLog().Write(QOLOG_ERROR, "MergeSymbolTickParam Count Error(%d)", nFirst);
      return;
    }
  }
}

bool CMergeNotify::SameFields(const NotifyRecord& a, const NotifyRecord& b) {
  const auto& x = *reinterpret_cast<const NotifySymbolQuote*>(a.data);
  const auto& y = *reinterpret_cast<const NotifySymbolQuote*>(b.data);
  const int n = std::clamp<int>(x.nCount, 0, MV_NOTIFY_MAX_FIELDS);
  if (n != std::clamp<int>(y.nCount, 0, MV_NOTIFY_MAX_FIELDS)) return false;
  for (int i = 0; i < n; ++i)
    if (x.anFieldID[i] != y.anFieldID[i]) return false;
  return true;
}

void CMergeNotify::MergeTickList(std::vector<NotifyTickListChange>& held,
                                 const NotifyTickListChange& change) {
  for (NotifyTickListChange& h : held) {
    if (h.nTickIndex != change.nTickIndex) continue;
    if (ReplacesHeld(change.nTickIndex)) {
      h = change;
    } else {
      const int64_t end =
          std::max<int64_t>(int64_t{h.nStart} + h.nCount, int64_t{change.nStart} + change.nCount);
      h.nStart = std::min(h.nStart, change.nStart);
      h.nCount = static_cast<int32_t>(end - h.nStart);
    }
    return;
  }
  held.push_back(change);
}

void CMergeNotify::StopTick() {
  if (m_hTickTimer) DeleteTimerQueueTimer(m_hQueue, m_hTickTimer, INVALID_HANDLE_VALUE);
  m_hTickTimer = nullptr;
}

void CMergeNotify::CallBackTimer() {
  if (m_nTickBusy.exchange(1) != 0) {
    MVProxyLog().Write(QOLOG_WARNING, "CallBackTimer - Delay!!!");
    return;
  }
  if (m_pLayer) m_pLayer->PollTimer();
  m_nTickBusy = 0;
}

// ---- Load ----

LONG CMergeNotify::MergeDelayForLoad(int nUILoad) {
  return nUILoad < 50 ? 10 : MulDiv(nUILoad, 8, 10) + 10;
}

int CMergeNotify::RoundLoad(double dValue) { return static_cast<int>(std::fabs(dValue) + 0.5); }

bool CMergeNotify::RaiseCeiling(LONG nBy) {
  const LONG before = m_nDelayCeiling.fetch_add(nBy);
  if (before >= kCeilingHigh) {
    m_nDelayCeiling.fetch_sub(nBy);
    return false;
  }
  return true;
}

bool CMergeNotify::LowerCeiling(LONG nBy) {
  const LONG before = m_nDelayCeiling.fetch_sub(nBy);
  if (before <= kCeilingLow) {
    m_nDelayCeiling.fetch_add(nBy);
    return false;
  }
  return true;
}

void CMergeNotify::Warn(int nType, int nParam, int nFlag) {
  if (m_pLayer) {
    m_pLayer->OnWarningMsg(static_cast<SHORT>(nType), nParam, static_cast<BYTE>(nFlag));
  }
}

void CMergeNotify::Sample(double dUI, double dTotal, DWORD dwNow) {
  m_dLastUI = dUI;
  m_dLastTotal = dTotal;
  const int ui = RoundLoad(dUI);
  const int total = RoundLoad(dTotal);
  m_nUILoad = ui;
  // Stored only when it changes: every provider reads its line for each hand-off.
  if (const LONG delay = MergeDelayForLoad(ui); m_nMergeDelay.load() != delay) m_nMergeDelay = delay;
  m_nTotalLoad = total;
  if (ui < 90 && m_pLayer) m_pLayer->PostQueued();
  if (dUI >= 1.0 || dTotal >= 1.0) {
    ++m_nSamples;
    m_adUISum[m_nSlot] += std::min(dUI, 100.0);
    m_adTotalSum[m_nSlot] += std::min(dTotal, 100.0);
    const LONG q = m_pLayer ? m_pLayer->GetQueueLength() : 0;
    m_nQueueSum += q;
    m_nLastQueue = q;
    m_anQueue[m_nSlot] = q;
    if (q > 128) ++m_nHighQueue;
  }
  if (dwNow - m_dwLastSecond > 1000) {
    if (m_nSamples > 0) PerSecondStep(dwNow);
    m_nSamples = 0;
    m_nHighQueue = 0;
    m_nQueueSum = 0;
    m_dwLastSecond = dwNow;
  }
}

void CMergeNotify::PerSecondStep(DWORD dwNow) {
  const int count = m_nSamples;
  // Ceiling by queue length.
  if (m_nHighQueue >= MulDiv(count, 50, 100)) {
    const LONG steps = std::max<LONG>(1, (m_nQueueSum / count) / 128);
    if (RaiseCeiling(30 * steps)) m_bReport = true;
  } else if (LowerCeiling(15)) {
    m_bReport = true;
  }
  m_adUISum[m_nSlot] /= count;
  m_adTotalSum[m_nSlot] /= count;
  const double uiAvg = m_adUISum[m_nSlot];
  const double totalAvg = m_adTotalSum[m_nSlot];
  // Ceiling by the UI thread's load of this second, applied twice.
  for (int i = 0; i < 2; ++i) {
    if (uiAvg >= 95) {
      if (RaiseCeiling(30)) m_bReport = true;
    } else if (m_nDelayCeiling.load() > kCeilingHigh && m_nLastQueue < 128 && !m_bHighLoad) {
      m_nDelayCeiling = kCeilingHigh;
      if (LowerCeiling(15)) m_bReport = true;
    }
  }
  // Every 10 s: the 30-second view and the load warnings.
  if (static_cast<DWORD>(std::abs(static_cast<int32_t>(dwNow - m_dwLastReport))) >= 10000) {
    double ui30 = 0, total30 = 0;
    LONG queue30 = 0;
    for (int i = 0; i < kSecondSlots; ++i) {
      ui30 += m_adUISum[i];
      total30 += m_adTotalSum[i];
      queue30 += m_anQueue[i];
    }
    ui30 /= kSecondSlots;
    total30 /= kSecondSlots;
    queue30 /= kSecondSlots;
    m_nQueueAvg30 = queue30;
    if (ui30 > 85 || (!m_bHighLoad && queue30 >= m_nQueueThreshold.load() - 10)) {
      m_bReport = true;
      if (!m_bHighLoad) {
        m_bHighLoad = true;
        Warn(1, 0, 1);
        const LONG before = m_nDelayCeiling.fetch_add(3840);
        m_nQueueThreshold = 16;
        if (m_nDelayCeiling.load() != before) {
          MVProxyLog().Write(QOLOG_INFO,
                             "MAX2 CPU usage(%.1f%%, %.1f%%), counter(%d, %.1f%%, %.1f%%, %d), "
                             "DelayMS=%d",
                             m_dLastUI, m_dLastTotal, count, uiAvg, totalAvg,
                             static_cast<int>(m_nLastQueue),
                             static_cast<int>(m_nDelayCeiling.load()));
        }
      }
    } else if (m_bHighLoad) {
      m_bHighLoad = false;
      Warn(1, -1, 0);
      m_nQueueThreshold = 128;
    }
    if (total30 >= 95 && !m_bTotalWarning) {
      m_bTotalWarning = true;
      Warn(3, -1, 1);
    } else if (total30 < 95 && m_bTotalWarning) {
      m_bTotalWarning = false;
      Warn(3, -1, 0);
    }
    MVProxyLog().Write(QOLOG_INFO,
                       "CPU usage(%.1f%%, %.1f%%), count(%d), avg(%.1f%%, %.1f%%, %d), "
                       "avg30(%.1f%%, %.1f%%, %d), Queue(%d), DelayMS=%d",
                       m_dLastUI, m_dLastTotal, count, uiAvg, totalAvg,
                       static_cast<int>(m_anQueue[m_nSlot]), ui30, total30,
                       static_cast<int>(queue30), static_cast<int>(m_nLastQueue),
                       static_cast<int>(m_nDelayCeiling.load()));
    m_dwLastReport = dwNow;
    ++m_nViews;  // after the mode's change: a reader of the count reads the view's mode
  }
  if (m_bReport) {
    MVProxyLog().Write(QOLOG_INFO,
                       "CPUCount count(%d) avg(%.1f%%, %.1f%%, %d), Queue(%d), DelayMS=%d", count,
                       uiAvg, totalAvg, static_cast<int>(m_anQueue[m_nSlot]),
                       static_cast<int>(m_nLastQueue), static_cast<int>(m_nDelayCeiling.load()));
    m_bReport = false;
  }
  m_nSlot = (m_nSlot + 1) % kSecondSlots;
  m_adUISum[m_nSlot] = 0;
  m_adTotalSum[m_nSlot] = 0;
}

void CMergeNotify::FallbackStep() {
  if (m_pLayer) m_pLayer->PostQueued();
  const LONG q = m_pLayer ? m_pLayer->GetQueueLength() : 0;
  if (q >= 1024) {
    RaiseCeiling((q / 1024) * 30);
  } else if (q < 128) {
    LowerCeiling(15);
  }
}

void CMergeNotify::ChangeTimeInterval() {
  MVProxyLog().Write(QOLOG_INFO, "[ChangeTimeInterval]begin");
  if (m_hBegun) SetEvent(m_hBegun);
  // Sleeps end early when the stage is being destroyed.
  auto pause = [this](DWORD ms) { WaitForSingleObject(m_hStop, ms); };
  PDH_HQUERY query = nullptr;
  PDH_HCOUNTER counterUI = nullptr, counterTotal = nullptr;
  PDH_STATUS status = PdhOpenQuery(nullptr, 0, &query);
  if (status != PDH_CSTATUS_VALID_DATA) {
    MVProxyLog().Write(QOLOG_ERROR, "[ChangeTimeInterval]PdhOpenQuery failed (0x%x)\n",
                       static_cast<unsigned>(status));
    query = nullptr;
  } else {
    const std::string pathUI = "\\Thread(" + ProgramName() + "/0)\\% Processor Time";
    PdhAddCounter(query, pathUI.c_str(), 0, &counterUI);
    status = PdhAddCounter(query, "\\Processor(_Total)\\% Processor Time", 0, &counterTotal);
    if (status != PDH_CSTATUS_VALID_DATA) {
      MVProxyLog().Write(QOLOG_ERROR, "[ChangeTimeInterval PdhAddCounter - fail]0x%x",
                         static_cast<unsigned>(status));
    } else if ((status = PdhCollectQueryData(query)) != PDH_CSTATUS_VALID_DATA) {
      MVProxyLog().Write(QOLOG_ERROR, "[ChangeTimeInterval PdhCollectQueryData - fail]0x%x",
                         static_cast<unsigned>(status));
    }
  }
  if (!query || status != PDH_CSTATUS_VALID_DATA) {
    m_nMergeDelay = 120;
    Warn(4, static_cast<int>(status), 1);
    while (m_bRunning) {
      pause(15);
      if (!m_bRunning) break;
      FallbackStep();
    }
    if (query) PdhCloseQuery(query);
    return;
  }
  int failures = 0;
  auto failed = [&] {
    if (++failures > 20) m_nMergeDelay = 120;
  };
  m_dwLastSecond = GetTickCount();
  m_dwLastReport = m_dwLastSecond;
  while (m_bRunning) {
    pause(15);
    if (!m_bRunning) break;
    if ((status = PdhCollectQueryData(query)) != PDH_CSTATUS_VALID_DATA) {
      MVProxyLog().Write(QOLOG_ERROR, "[ChangeTimeInterval PdhCollectQueryData - fail]0x%x",
                         static_cast<unsigned>(status));
      failed();
    } else {
      PDH_FMT_COUNTERVALUE a{}, b{};
      PDH_STATUS sa = PdhGetFormattedCounterValue(counterUI, PDH_FMT_DOUBLE, nullptr, &a);
      if (sa == PDH_CALC_NEGATIVE_DENOMINATOR) {
        // Not computable yet: skip silently.
      } else if (sa != PDH_CSTATUS_VALID_DATA) {
        MVProxyLog().Write(QOLOG_ERROR,
                           "[ChangeTimeInterval PdhGetFormattedCounterValue - fail]0x%x",
                           static_cast<unsigned>(sa));
        failed();
      } else {
        PDH_STATUS sb = PdhGetFormattedCounterValue(counterTotal, PDH_FMT_DOUBLE, nullptr, &b);
        if (sb == PDH_CALC_NEGATIVE_DENOMINATOR) {
        } else if (sb != PDH_CSTATUS_VALID_DATA) {
          MVProxyLog().Write(QOLOG_ERROR,
                             "[ChangeTimeInterval PdhGetFormattedCounterValue - 2 - fail]0x%x",
                             static_cast<unsigned>(sb));
          failed();
        } else {
          Sample(a.doubleValue, b.doubleValue, GetTickCount());
          failures = 0;
        }
      }
    }
    pause(15);
  }
  PdhCloseQuery(query);
  MVProxyLog().Write(QOLOG_INFO, "[ChangeTimeInterval]end");
}
