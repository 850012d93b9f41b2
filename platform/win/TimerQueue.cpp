/*
 * Runs timer callbacks at their due times. Creating or changing a timer pushes a DueEntry on its
 * queue's heap; TimerLoop takes the earliest entry, schedules the next run of a periodic timer and
 * hands the timer to the tasks list, from which WorkerLoop runs it through RunCallback. Heap
 * entries are not searched for when a timer changes; a generation count marks the old ones as
 * stale. Each queue's state is guarded by its own mutex m, the handle table by g_timerMutex, and
 * where both are held g_timerMutex is taken first. Threads are detached and keep their queue alive
 * through a shared_ptr.
 */
#include "win/TimerQueue.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <queue>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

// Enough for bursts of short callbacks and a few slow ones; callbacks beyond wait their turn.
constexpr int kMaxWorkers = 16;

struct Queue;

struct Timer {
  uintptr_t handle = 0;
  WAITORTIMERCALLBACK callback = nullptr;
  PVOID parameter = nullptr;
  ULONG flags = 0;
  DWORD period = 0;
  // A due-time entry of an older generation is stale (the timer was changed or deleted).
  uint64_t generation = 0;
  // Cleared once a one-shot timer has been taken off the heap to run, and on deletion. TimerLoop
  // skips entries of timers that are not armed.
  bool armed = true;
  bool deleted = false;
  int running = 0;  // callbacks started and not yet returned
  HANDLE completionEvent = nullptr;

  bool Periodic() const { return period > 0 && !(flags & WT_EXECUTEONLYONCE); }
};

// Holds the generation the timer had when it was scheduled. The shared_ptr keeps a deleted timer
// in memory until its stale entry is popped.
struct DueEntry {
  SteadyClock::time_point due;
  uint64_t seq;
  uint64_t generation;
  std::shared_ptr<Timer> timer;
};

// std::priority_queue puts the greatest element on top, so the comparison is reversed to bring up
// the earliest due time. Equal times fall back to seq, which keeps the order of scheduling.
struct Later {
  bool operator()(const DueEntry& a, const DueEntry& b) const {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
  }
};

struct Queue {
  uintptr_t handle = 0;
  std::mutex m;
  std::condition_variable wake;  // timer thread: due times changed or stopping
  std::condition_variable work;  // workers: a callback to run or stopping
  std::condition_variable done;  // a callback returned or a thread ended
  std::priority_queue<DueEntry, std::vector<DueEntry>, Later> heap;
  uint64_t seq = 0;
  std::unordered_map<uintptr_t, std::shared_ptr<Timer>> timers;
  std::deque<std::shared_ptr<Timer>> tasks;
  int workers = 0;
  int idle = 0;
  int threads = 0;  // live threads, the timer thread included
  bool stopping = false;
  HANDLE completionEvent = nullptr;
};

std::mutex g_timerMutex;
// Never destroyed: timer threads may still look up handles while the process exits.
auto& g_queues = *new std::unordered_map<uintptr_t, std::shared_ptr<Queue>>;
// Created on first use by FindQueue and kept out of g_queues, so no handle leads to it and
// DeleteTimerQueueEx cannot end it.
std::shared_ptr<Queue>* g_defaultQueue = nullptr;
uintptr_t g_nextTimerHandle = 0x4000'0000'0000;

// These two tell a delete call made from inside a callback that it runs on the very timer or queue
// it deletes, so that it does not wait for itself.
thread_local Timer* t_currentTimer = nullptr;
thread_local Queue* t_currentQueue = nullptr;

uintptr_t NewHandleLocked() {
  uintptr_t value = g_nextTimerHandle;
  g_nextTimerHandle += 8;
  return value;
}

void Schedule(Queue& q, const std::shared_ptr<Timer>& t, SteadyClock::time_point due) {
  q.heap.push(DueEntry{due, q.seq++, t->generation, t});
  q.wake.notify_one();
}

// Called with q.m held as the last act of a thread. The thread that brings the count to 0 sets the
// event given to DeleteTimerQueueEx.
void ThreadEnded(Queue& q) {
  --q.threads;
  if (q.threads == 0 && q.completionEvent && q.completionEvent != INVALID_HANDLE_VALUE) {
    SetEvent(q.completionEvent);
    q.completionEvent = nullptr;
  }
  q.done.notify_all();
}

// Runs one callback with the lock released; lk is held on entry and on return.
void RunCallback(Queue& q, const std::shared_ptr<Timer>& t, std::unique_lock<std::mutex>& lk) {
  // Counted before the lock is released, so a delete that gets the lock next sees this run and can
  // wait for it or report it as pending.
  ++t->running;
  lk.unlock();
  Timer* outerTimer = t_currentTimer;
  t_currentTimer = t.get();
  // An exception that left a thread's function would end the process, so it is caught and reported
  // here and the thread goes on.
  try {
    t->callback(t->parameter, TRUE);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "timer callback ended by an exception: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "timer callback ended by an exception\n");
  }
  t_currentTimer = outerTimer;
  lk.lock();
  --t->running;
  if (t->running == 0 && t->deleted && t->completionEvent &&
      t->completionEvent != INVALID_HANDLE_VALUE) {
    SetEvent(t->completionEvent);
    t->completionEvent = nullptr;
  }
  q.done.notify_all();
}

void WorkerLoop(std::shared_ptr<Queue> self) {
  Queue& q = *self;
  t_currentQueue = &q;
  std::unique_lock lk(q.m);
  for (;;) {
    if (q.tasks.empty()) {
      if (q.stopping) break;
      ++q.idle;
      // There is no predicate because the loop tests tasks and stopping again after each wake-up,
      // spurious ones included.
      q.work.wait(lk);
      --q.idle;
      continue;
    }
    std::shared_ptr<Timer> t = std::move(q.tasks.front());
    q.tasks.pop_front();
    if (t->deleted) continue;
    RunCallback(q, t, lk);
  }
  --q.workers;
  ThreadEnded(q);
}

bool StartWorkerLocked(const std::shared_ptr<Queue>& q) {
  try {
    std::thread(WorkerLoop, q).detach();
  } catch (const std::system_error&) {
    return false;
  }
  // The new thread blocks on q->m, which the caller holds, so both counts are raised before
  // WorkerLoop can lower them.
  ++q->workers;
  ++q->threads;
  return true;
}

void TimerLoop(std::shared_ptr<Queue> self) {
  Queue& q = *self;
  t_currentQueue = &q;
  std::unique_lock lk(q.m);
  while (!q.stopping) {
    if (q.heap.empty()) {
      q.wake.wait(lk);
      continue;
    }
    const DueEntry& top = q.heap.top();
    std::shared_ptr<Timer> t = top.timer;
    if (top.generation != t->generation || !t->armed || t->deleted) {
      q.heap.pop();
      continue;
    }
    // Copied out because the wait below releases the lock and another thread may then push to the
    // heap, which can invalidate the reference top.
    const auto due = top.due;
    const auto now = SteadyClock::now();
    if (now < due) {
      q.wake.wait_until(lk, due);
      continue;
    }
    q.heap.pop();
    if (t->Periodic()) {
      // A late timer does not fire a burst to catch up.
      auto next = due + std::chrono::milliseconds(t->period);
      // The next run is counted from the due time, so small delays do not add up. With due 1000
      // and period 100, now 1030 gives 1100; now 1250 has passed 1100, so the next run is at 1350
      // and the missed ones are dropped.
      if (next <= now) next = now + std::chrono::milliseconds(t->period);
      Schedule(q, t, next);
    } else {
      t->armed = false;
    }
    if (t->flags & WT_EXECUTEINTIMERTHREAD) {
      RunCallback(q, t, lk);
      continue;
    }
    q.tasks.push_back(t);
    // tasks still counts work that woken workers have not picked up yet. Two tasks with one idle
    // worker start another thread; at kMaxWorkers the task stays queued.
    if (static_cast<int>(q.tasks.size()) > q.idle && q.workers < kMaxWorkers) {
      if (!StartWorkerLocked(self) && q.workers == 0) {
        // No worker at all: run it here rather than never.
        q.tasks.pop_back();
        RunCallback(q, t, lk);
        continue;
      }
    }
    q.work.notify_one();
  }
  ThreadEnded(q);
}

std::shared_ptr<Queue> NewQueue() {
  auto q = std::make_shared<Queue>();
  // Held until threads is set, since TimerLoop starts by locking the same mutex.
  std::lock_guard lk(q->m);
  try {
    std::thread(TimerLoop, q).detach();
  } catch (const std::system_error&) {
    return nullptr;
  }
  q->threads = 1;
  return q;
}

std::shared_ptr<Queue> FindQueue(HANDLE queue) {
  std::lock_guard lk(g_timerMutex);
  if (!queue) {
    if (!g_defaultQueue) {
      auto q = NewQueue();
      if (!q) return nullptr;
      g_defaultQueue = new std::shared_ptr<Queue>(std::move(q));
    }
    return *g_defaultQueue;
  }
  auto it = g_queues.find(reinterpret_cast<uintptr_t>(queue));
  return it == g_queues.end() ? nullptr : it->second;
}

// Drops the callbacks of t that wait for a worker; called with q.m held.
void CancelQueuedLocked(Queue& q, const Timer* t) {
  for (auto it = q.tasks.begin(); it != q.tasks.end();) {
    if (!t || it->get() == t) {
      it = q.tasks.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

HANDLE CreateTimerQueue() {
  auto q = NewQueue();
  if (!q) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  std::lock_guard lk(g_timerMutex);
  q->handle = NewHandleLocked();
  g_queues.emplace(q->handle, q);
  return reinterpret_cast<HANDLE>(q->handle);
}

BOOL CreateTimerQueueTimer(PHANDLE newTimer, HANDLE queue, WAITORTIMERCALLBACK callback,
                           PVOID parameter, DWORD dueTime, DWORD period, ULONG flags) {
  if (!newTimer || !callback) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto q = FindQueue(queue);
  if (!q) {
    SetLastError(queue ? ERROR_INVALID_HANDLE : ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  auto t = std::make_shared<Timer>();
  t->callback = callback;
  t->parameter = parameter;
  t->flags = flags;
  t->period = period;
  {
    std::lock_guard glk(g_timerMutex);
    t->handle = NewHandleLocked();
  }
  std::lock_guard lk(q->m);
  // The queue may have been deleted between FindQueue and taking the lock; a timer added now would
  // have no thread to fire it.
  if (q->stopping) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The handle is stored in *newTimer before the lock is released, so it is in place before the
  // timer thread can start the callback.
  q->timers.emplace(t->handle, t);
  Schedule(*q, t, SteadyClock::now() + std::chrono::milliseconds(dueTime));
  *newTimer = reinterpret_cast<HANDLE>(t->handle);
  return TRUE;
}

BOOL ChangeTimerQueueTimer(HANDLE queue, HANDLE timer, ULONG dueTime, ULONG period) {
  auto q = FindQueue(queue);
  if (!q) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard lk(q->m);
  auto it = q->timers.find(reinterpret_cast<uintptr_t>(timer));
  if (it == q->timers.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  Timer& t = *it->second;
  if (!t.armed && !t.Periodic()) return TRUE;  // a one-shot that has fired stays spent
  t.period = period;
  t.armed = true;
  // Makes the entry already on the heap stale. A run that already waits in tasks is not withdrawn
  // and still takes place.
  ++t.generation;
  Schedule(*q, it->second, SteadyClock::now() + std::chrono::milliseconds(dueTime));
  return TRUE;
}

BOOL DeleteTimerQueueTimer(HANDLE queue, HANDLE timer, HANDLE completionEvent) {
  auto q = FindQueue(queue);
  if (!q) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::unique_lock lk(q->m);
  auto it = q->timers.find(reinterpret_cast<uintptr_t>(timer));
  if (it == q->timers.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::shared_ptr<Timer> t = std::move(it->second);
  q->timers.erase(it);
  t->deleted = true;
  t->armed = false;
  ++t->generation;
  CancelQueuedLocked(*q, t.get());
  // A callback that deletes its own timer counts itself in running, so the wait below leaves one
  // run out; without that it would wait for its own return.
  const int self = t_currentTimer == t.get() ? 1 : 0;
  if (completionEvent == INVALID_HANDLE_VALUE) {
    q->done.wait(lk, [&] { return t->running - self == 0; });
    if (self) {
      SetLastError(ERROR_IO_PENDING);
      return FALSE;
    }
    return TRUE;
  }
  if (t->running > 0) {
    t->completionEvent = completionEvent;
    SetLastError(ERROR_IO_PENDING);
    return FALSE;
  }
  if (completionEvent) SetEvent(completionEvent);
  return TRUE;
}

BOOL DeleteTimerQueueEx(HANDLE queue, HANDLE completionEvent) {
  std::shared_ptr<Queue> q;
  {
    std::lock_guard glk(g_timerMutex);
    auto it = queue ? g_queues.find(reinterpret_cast<uintptr_t>(queue)) : g_queues.end();
    if (it == g_queues.end()) {
      SetLastError(queue ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    // Taken out of the table first, so later calls with this handle fail while the threads are
    // still winding down.
    q = std::move(it->second);
    g_queues.erase(it);
  }
  std::unique_lock lk(q->m);
  q->stopping = true;
  for (auto& [handle, t] : q->timers) {
    t->deleted = true;
    t->armed = false;
    ++t->generation;
  }
  q->timers.clear();
  CancelQueuedLocked(*q, nullptr);
  q->heap = {};
  q->wake.notify_all();
  q->work.notify_all();
  // On one of the queue's own threads the count cannot reach 0 before this call returns, so that
  // thread is left out of the wait.
  const int self = t_currentQueue == q.get() ? 1 : 0;
  if (completionEvent == INVALID_HANDLE_VALUE) {
    q->done.wait(lk, [&] { return q->threads - self == 0; });
    return TRUE;
  }
  if (q->threads > 0) {
    q->completionEvent = completionEvent;
  } else if (completionEvent) {
    SetEvent(completionEvent);
  }
  return TRUE;
}
