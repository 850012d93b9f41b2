#include "qo/session/TaskQueueThreadPool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "qo/base/AppLog.h"
#include "win/Messages.h"
#include "win/Sync.h"
#include "win/Thread.h"

// Named, not anonymous: the pool's state holds these types.
namespace taskpool_detail {

constexpr auto kMutexWait = std::chrono::milliseconds(120000);
constexpr auto kQuitWait = std::chrono::milliseconds(60000);
constexpr int kGrowBy = 64;
constexpr char kStateLockName[] = "ClientSync_ThreadPool";
constexpr char kQueueLockName[] = "TaskQueue_ThreadPool";

// A system mutex as a lockable for the scoped locks and the condition variable. Made once and
// closed with the pool's state; until made, every timed lock fails.
class CSystemLock {
 public:
  CSystemLock() = default;
  CSystemLock(const CSystemLock&) = delete;
  CSystemLock& operator=(const CSystemLock&) = delete;
  ~CSystemLock() {
    if (HANDLE h = m_handle.load()) CloseHandle(h);
  }
  // Without a usable runtime folder the name cannot be had; a lock of this process alone still
  // keeps the pool working.
  void Make(const char* name) {
    HANDLE h = CreateMutex(nullptr, FALSE, name);
    if (!h) {
      QoLog().Write(QOLOG_ERROR, "CTaskQueueThreadPool lock %s not made (%lu), using an unnamed one",
                    name, static_cast<unsigned long>(GetLastError()));
      h = CreateMutex(nullptr, FALSE, nullptr);
    }
    m_handle.store(h);
  }
  bool Made() const { return m_handle.load() != nullptr; }
  void lock() { WaitForSingleObject(m_handle.load(), INFINITE); }
  void unlock() { ReleaseMutex(m_handle.load()); }
  template <class Rep, class Period>
  bool try_lock_for(const std::chrono::duration<Rep, Period>& wait) {
    HANDLE h = m_handle.load();
    if (!h) return false;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
    const DWORD got = WaitForSingleObject(h, static_cast<DWORD>(ms));
    return got == WAIT_OBJECT_0 || got == WAIT_ABANDONED;  // an abandoned mutex is owned too
  }

 private:
  std::atomic<HANDLE> m_handle{nullptr};  // written once, read by every thread of the pool
};

// A worker's own message queue: the thread messages posted to it, oldest first.
class CWorkerQueue {
 public:
  void Post(UINT msg) {
    {
      std::lock_guard lock(m_mutex);
      m_messages.push_back(msg);
    }
    m_ready.notify_one();
  }
  UINT Get() {
    std::unique_lock lock(m_mutex);
    m_ready.wait(lock, [this] { return !m_messages.empty(); });
    const UINT msg = m_messages.front();
    m_messages.pop_front();
    return msg;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_ready;
  std::deque<UINT> m_messages;
};

struct WORKER_ENTRY {
  HANDLE hThread = nullptr;
  DWORD dwThreadId = 0;
  bool bRetire = false;
  std::shared_ptr<CWorkerQueue> pQueue;
};

struct JOB_SLOT {
  TASK_JOB job;
  int nFreeIndex = 0;
};

using BoundedLock = std::unique_lock<CSystemLock>;

}  // namespace taskpool_detail
using namespace taskpool_detail;

struct CTaskQueueThreadPool::CState {
  std::deque<int> queue;      // indexes of queued slots: growing the slots moves none of them
  std::vector<int> freeList;  // i when slot i is free, -1 while it holds a job
  std::vector<WORKER_ENTRY> workers;
  int nThreadCount = -1;
  std::vector<JOB_SLOT> slots;
  CSystemLock queueMutex;  // the queue; made by the first Start
  CSystemLock tableMutex;  // everything else; never held together with the queue mutex
  std::condition_variable_any workerEnded;
  int nThreadsToRetire = 0;
  int nMaxThreads = 24;
  int nTableCapacity = 1024;

  // Both waits are bounded; a lock that does not come is logged and the step is given up.
  static bool Locked(BoundedLock& lock, const char* where) {
    if (lock.owns_lock()) return true;
    QoLog().Write(QOLOG_ERROR, "CTaskQueueThreadPool::%s lock wait timed out", where);
    return false;
  }

  void CreateWorkers(const std::shared_ptr<CState>& self, int n);
  static DWORD WorkerMain(std::shared_ptr<CState> self, int index,
                          std::shared_ptr<CWorkerQueue> queue);
};

void CTaskQueueThreadPool::CState::CreateWorkers(const std::shared_ptr<CState>& self, int n) {
  // Called with the table mutex held.
  int filled = nThreadCount;
  for (int made = 0; made < n && filled < static_cast<int>(workers.size()); ++made, ++filled) {
    auto queue = std::make_shared<CWorkerQueue>();
    DWORD id = 0;
    const int index = filled;
    HANDLE thread = win::StartThread(
        [self, index, queue] { return WorkerMain(self, index, queue); }, false, &id);
    if (!thread) {
      QoLog().Write(QOLOG_ERROR, "CTaskQueueThreadPool::Start a worker could not be created");
      break;
    }
    workers[static_cast<size_t>(index)] = {thread, id, false, queue};
  }
  nThreadCount = filled;
}

DWORD CTaskQueueThreadPool::CState::WorkerMain(std::shared_ptr<CState> self, int index,
                                          std::shared_ptr<CWorkerQueue> queue) {
  CState& s = *self;
  auto mine = [&] {
    return index < static_cast<int>(s.workers.size()) &&
           s.workers[static_cast<size_t>(index)].pQueue == queue;
  };
  auto clearEntry = [&] {
    WORKER_ENTRY& entry = s.workers[static_cast<size_t>(index)];
    CloseHandle(entry.hThread);
    entry = {};
    --s.nThreadCount;
    s.workerEnded.notify_all();
  };
  for (;;) {
    const UINT msg = queue->Get();
    if (msg == WM_QUIT) break;
    {
      BoundedLock lock(s.tableMutex, kMutexWait);
      if (!Locked(lock, "Worker")) continue;
      if (s.nThreadsToRetire != 0 && mine() && s.workers[static_cast<size_t>(index)].bRetire) {
        --s.nThreadsToRetire;
        clearEntry();
        return 0;
      }
    }
    if (msg != WM_TASKPOOL_JOB) continue;
    int slot = -1;
    {
      BoundedLock lock(s.queueMutex, kMutexWait);
      if (!Locked(lock, "Worker") || s.queue.empty()) continue;
      slot = s.queue.front();
      s.queue.pop_front();
    }
    TASK_JOB job;
    {
      // Copied under the lock: an AddTask that grows the table may move the slots.
      BoundedLock lock(s.tableMutex, kMutexWait);
      if (!Locked(lock, "Worker") || slot >= static_cast<int>(s.slots.size())) continue;
      job = s.slots[static_cast<size_t>(slot)].job;
    }
    if (job.pfnProc) job.pfnProc(job.nParam, job.dwParam);
    BoundedLock lock(s.tableMutex, kMutexWait);
    // After a Stop the tables are gone: nothing left to free.
    if (Locked(lock, "Worker") && slot < static_cast<int>(s.slots.size())) {
      JOB_SLOT& done = s.slots[static_cast<size_t>(slot)];
      if (done.nFreeIndex >= 0 && done.nFreeIndex < static_cast<int>(s.freeList.size()))
        s.freeList[static_cast<size_t>(done.nFreeIndex)] = done.nFreeIndex;
      done = {};
    }
  }
  BoundedLock lock(s.tableMutex, kMutexWait);
  // A worker that Stop stopped waiting for finds its entry gone and leaves the count alone.
  if (Locked(lock, "Worker") && mine()) clearEntry();
  return 0;
}

CTaskQueueThreadPool::CTaskQueueThreadPool() : m_pState(std::make_shared<CState>()) {
  m_pState->tableMutex.Make(kStateLockName);
}

CTaskQueueThreadPool::~CTaskQueueThreadPool() { Stop(); }

BOOL CTaskQueueThreadPool::Start(UINT nMinThreads, UINT nMaxThreads, UINT nCapacity) {
  if (nMinThreads == 0 || nMaxThreads < nMinThreads) return FALSE;
  CState& s = *m_pState;
  std::vector<std::shared_ptr<CWorkerQueue>> wake;
  {
    BoundedLock lock(s.tableMutex, kMutexWait);
    if (!CState::Locked(lock, "Start")) return FALSE;
    s.nTableCapacity = static_cast<int>(nCapacity);
    s.nMaxThreads = static_cast<int>(nMaxThreads);
    if (s.nThreadCount == -1) s.nThreadCount = 0;
    // Never shorter than the workers running: their entries must stay.
    const size_t length = std::max<size_t>(nMaxThreads, static_cast<size_t>(s.nThreadCount));
    s.workers.resize(length);
    const int want = static_cast<int>(nMinThreads);
    if (s.nThreadCount < want) {
      s.CreateWorkers(m_pState, want - s.nThreadCount);
    } else if (s.nThreadCount == want) {
      return TRUE;
    } else {
      const int surplus = s.nThreadCount - want;
      for (int i = s.nThreadCount - 1; i >= want; --i)
        s.workers[static_cast<size_t>(i)].bRetire = true;
      s.nThreadsToRetire = surplus;
    }
    // Made before the tables: an AddTask that finds them must find the queue mutex too.
    if (!s.queueMutex.Made()) s.queueMutex.Make(kQueueLockName);
    if (s.freeList.empty()) {
      s.freeList.resize(nCapacity);
      for (UINT i = 0; i < nCapacity; ++i) s.freeList[i] = static_cast<int>(i);
    }
    if (s.slots.empty()) s.slots.resize(nCapacity);
    for (const WORKER_ENTRY& w : s.workers)
      if (w.dwThreadId) wake.push_back(w.pQueue);
  }
  for (const auto& queue : wake) queue->Post(WM_TASKPOOL_WAKE);
  return TRUE;
}

BOOL CTaskQueueThreadPool::AddTask(const TASK_JOB* pJob) {
  CState& s = *m_pState;
  int slot = -1;
  std::vector<std::shared_ptr<CWorkerQueue>> workers;
  {
    BoundedLock lock(s.tableMutex, kMutexWait);
    if (!CState::Locked(lock, "AddTask")) return FALSE;
    if (!pJob || s.freeList.empty() || s.slots.empty()) return FALSE;
    for (size_t i = 0; i < s.freeList.size() && slot < 0; ++i)
      if (s.freeList[i] != -1) slot = static_cast<int>(i);
    if (slot < 0) {
      slot = static_cast<int>(s.freeList.size());
      s.nTableCapacity += kGrowBy;
      s.slots.resize(s.slots.size() + kGrowBy);
      for (int i = 0; i < kGrowBy; ++i) s.freeList.push_back(slot + i);
    }
    JOB_SLOT& target = s.slots[static_cast<size_t>(slot)];
    target.job = *pJob;
    target.nFreeIndex = slot;
    s.freeList[static_cast<size_t>(slot)] = -1;
    for (const WORKER_ENTRY& w : s.workers)
      if (w.dwThreadId) workers.push_back(w.pQueue);
  }
  {
    BoundedLock lock(s.queueMutex, kMutexWait);
    if (CState::Locked(lock, "AddTask")) {
      s.queue.push_back(slot);
    } else {
      lock = BoundedLock();
      BoundedLock table(s.tableMutex, kMutexWait);  // the job is not queued: its slot is free again
      if (CState::Locked(table, "AddTask") && slot < static_cast<int>(s.freeList.size())) {
        s.freeList[static_cast<size_t>(slot)] = slot;
        s.slots[static_cast<size_t>(slot)] = {};
      }
      return FALSE;
    }
  }
  for (const auto& queue : workers) queue->Post(WM_TASKPOOL_JOB);
  return TRUE;
}

void CTaskQueueThreadPool::Stop() {
  CState& s = *m_pState;
  if (!s.queueMutex.Made()) return;  // never started
  {
    BoundedLock lock(s.queueMutex, kMutexWait);
    if (!CState::Locked(lock, "Stop")) return;
    s.queue.clear();  // queued jobs are dropped unrun
  }
  BoundedLock lock(s.tableMutex, kMutexWait);
  if (!CState::Locked(lock, "Stop")) return;
  for (WORKER_ENTRY& entry : s.workers) {
    if (!entry.dwThreadId) continue;
    const std::shared_ptr<CWorkerQueue> queue = entry.pQueue;
    queue->Post(WM_QUIT);
    const bool ended =
        s.workerEnded.wait_for(lock, kQuitWait, [&] { return entry.pQueue != queue; });
    if (!ended) {
      // A thread is never killed: it finds its entry gone when its job returns, and ends.
      QoLog().Write(QOLOG_ERROR, "CTaskQueueThreadPool::Stop a worker did not end in time");
      CloseHandle(entry.hThread);
      entry = {};
    }
  }
  s.nThreadCount = -1;
  s.nThreadsToRetire = 0;
  s.freeList.clear();
  s.slots.clear();
  s.workers.clear();
}

int CTaskQueueThreadPool::GetThreadCount() const {
  BoundedLock lock(m_pState->tableMutex, kMutexWait);
  if (!CState::Locked(lock, "Get")) return -1;
  return m_pState->nThreadCount;
}

int CTaskQueueThreadPool::GetMaxThreads() const {
  BoundedLock lock(m_pState->tableMutex, kMutexWait);
  if (!CState::Locked(lock, "Get")) return -1;
  return m_pState->nMaxThreads;
}

int CTaskQueueThreadPool::GetTableCapacity() const {
  BoundedLock lock(m_pState->tableMutex, kMutexWait);
  if (!CState::Locked(lock, "Get")) return -1;
  return m_pState->nTableCapacity;
}

// Built during static initialisation, which is safe here: the platform library is a shared
// library, so the loader has initialised it before any of this program's statics.
CTaskQueueThreadPool g_ClientSyncThreadPool;
CTaskQueueThreadPool* const g_pClientSyncThreadPool = &g_ClientSyncThreadPool;
