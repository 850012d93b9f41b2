// The message queue on the toolkit's event loop: posted messages in order, sent messages across
// threads, WM_QUIT, painting and idle processing when the loop is about to wait, timers and
// modal loops.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <linux/membarrier.h>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include "win/Error.h"
#include "win/Gdi.h"
#include "win/UiThread.h"
#include "win/WinApp.h"
#include "win/Wnd.h"
#include "win/detail/MainContextWake.h"
#include "win/detail/PostQueueTestSeam.h"
#include "win/detail/TsanSync.h"
#include "win/detail/WndImpl.h"

namespace win::detail {
namespace {

const QEvent::Type kDrainEvent = static_cast<QEvent::Type>(QEvent::User + 0x151);
const QEvent::Type kSentEvent = static_cast<QEvent::Type>(QEvent::User + 0x152);
const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::User + 0x153);
const QEvent::Type kCallEvent = static_cast<QEvent::Type>(QEvent::User + 0x155);

// A message's time, in GetTickCount's milliseconds. The coarse clock (a few milliseconds a step,
// as the tick count on Windows) is read without the time stamp counter: a feed posts thousands
// of messages a second.
DWORD MessageNowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
  return static_cast<DWORD>(static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000);
}

struct SentCall {
  HWND hwnd = nullptr;
  UINT msg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::mutex mutex;
  std::condition_variable cv;
  bool started = false;
  bool abandoned = false;
  bool done = false;
  LRESULT result = 0;

  void Finish(LRESULT r) {
    std::lock_guard lock(mutex);
    result = r;
    done = true;
    cv.notify_all();
  }
};

// Posted messages wait in one queue of our own, in the order they were posted from every thread
// together (each post takes the next ticket), and one wake-up of the UI thread's loop serves a
// whole run of them (the drain's own source on the loop's main context, else a toolkit event). A
// post writes its record into the ticket's slot and publishes it with one store: the UI thread
// reads nothing the poster keeps writing, and a feed's posts never wait on a lock the UI thread
// holds. The slots lie in segments of a ring of segments; a segment the UI thread has read goes
// back to a pool, so a steady flow allocates nothing.
struct alignas(64) PostSlot {  // one cache line per message
  std::atomic<uint64_t> ready{0};  // ticket + 1 once the record below is written
  HWND hwnd;
  UINT message;
  DWORD time;
  WPARAM wParam;
  LPARAM lParam;
  int cpu;  // the processor it was posted from
};

// The claim: nobody; a drain coming as a toolkit event or running; a drain asked of the main
// context's source. Posters only take it from kUnclaimed; only the UI thread changes it after.
constexpr uint8_t kUnclaimed = 0;
constexpr uint8_t kClaimed = 1;
constexpr uint8_t kDrainAsked = 2;

constexpr uint64_t kSegmentBits = 10;
constexpr uint64_t kSegmentSlots = uint64_t{1} << kSegmentBits;
constexpr uint64_t kSegments = 4096;  // the ring of segments: about 4 million messages waiting
// More waiting than this and a post fails (as a full queue does on Windows); the slack leaves
// room for posters that passed the check at the same moment.
constexpr uint64_t kMaxPostsWaiting = (kSegments - 1) * kSegmentSlots;

// How many slots ahead a post takes the line it will write, and the UI thread the one it
// will read.
constexpr uint64_t kPostAhead = 8;
constexpr uint64_t kTakeAhead = 8;
// Read segments are used again oldest first, and only once this many wait (1.5 MB): by then
// their lines have left the UI thread's processor, and a post writes them without taking each
// one back from it (a flood on a busy machine spent a third less of its posts' time).
constexpr size_t kPoolRotation = 24;

struct PostSegment {
  std::atomic<uint64_t> base{0};  // the first ticket it holds
  PostSlot entries[kSegmentSlots];
};

// A thread that posts. While one thread posts alone in a flood it owns the tickets and, while a
// drain is coming or running, takes them with a plain store, without the locked add (which waits
// for every store before it: the notice the caller just wrote) and without waking anybody. What
// the locked add gave the post, the rare side gives instead with a barrier on every processor
// running the program (membarrier): a poster taking the ownership away, and the drain giving up
// a claim during which the owner posted plainly. Both then wait for every post in progress to
// end: `inPost` is visible to them after their barrier, or the post reads what they changed
// before it.
struct alignas(64) PosterMark {
  std::atomic<bool> inPost{false};
  uint64_t lastTicket = ~uint64_t{0};  // the thread's own, for its run
  int run = 0;                         // tickets in a row without another poster's between
  int heldRun = 0;                     // locked posts in a row that found a drain coming
};

// The owner's marks besides a thread's: nobody, and an ownership being taken away (posters wait).
PosterMark* const kRevoking = reinterpret_cast<PosterMark*>(uintptr_t{1});
// A thread that took this many tickets in a row takes the ownership.
constexpr int kOwnAfter = 64;
// An owner whose posts found a drain coming this many times in a row posts plainly from then on
// while the claim lasts. A paced feed, whose posts mostly find the loop waiting, stays on the
// locked add, and the drain gives its claims up without the barrier.
constexpr int kPlainAfter = 32;
// A plain poster looks whether it shares its processor with a waiting drain every this many
// tickets (about a tenth of a millisecond of a flood; its notices stay in the processor's cache).
constexpr uint64_t kHandBackEvery = 1024;

struct PostQueue {
  // Posters' side.
  alignas(64) std::atomic<uint64_t> tickets{0};
  // Set while the UI thread has a drain coming or running: posters then wake nobody.
  alignas(64) std::atomic<uint8_t> claimed{kUnclaimed};
  // The processor of a drain that keeps its claim while it waits for posts (a flood's pause, a
  // yield to a poster on its processor; -1: none): a plain poster sharing it hands the processor
  // back after a run, whenever the drain waits for it, instead of writing its whole time slice
  // ahead (megabytes that leave the caches before the drain reads them).
  std::atomic<int> waitingDrainOn{-1};
  // The loop's main context has the drain's source: a wake-up asks it (kDrainAsked) and wakes
  // the context, without a toolkit event. Set once, on the UI thread.
  std::atomic<bool> wakesContext{false};
  std::atomic<bool> quit{false};  // PostQuitMessage: WM_QUIT once the queue is empty
  std::atomic<int> quitCode{0};
  // The tickets' owner (null: none, everybody adds), and whether it posts plainly while the
  // claim is held: set by the owner, cleared by the drain that gives the claim up (which then
  // pays the barrier).
  alignas(64) std::atomic<PosterMark*> owner{nullptr};
  std::atomic<bool> ownerPlain{false};
  bool canOwn = false;  // the process barrier is there (set once, when the queue is made)
  // A test's hook in the plain post: on the line the post reads anyway.
  std::atomic<PlainPostTestHook> plainPostHook{nullptr};
  // Posts taking the locked add, in progress: an owner waits for none before its first plain one.
  alignas(64) std::atomic<int> lockedPosts{0};
  // Every thread's mark, kept for the life of the program (a thread's goes back to `freeMarks`
  // when it ends): a barrier's wait reads them all.
  std::mutex marksMutex;
  std::vector<std::unique_ptr<PosterMark>> marks;
  std::vector<PosterMark*> freeMarks;
  // The UI thread's next ticket, for the posters' check of how many wait.
  alignas(64) std::atomic<uint64_t> headSeen{0};
  std::unique_ptr<std::atomic<PostSegment*>[]> ring{new std::atomic<PostSegment*>[kSegments]};
  std::mutex poolMutex;
  std::deque<std::unique_ptr<PostSegment>> pool;  // read segments, oldest first
  // The UI thread's side: only it touches these, so every loop on it (a modal loop inside a
  // handler too) goes on from the same place. `inHand` holds messages taken from the slots,
  // older than every slot still unread, from `next` on.
  alignas(64) uint64_t head = 0;
  PostSegment* headSegment = nullptr;
  std::vector<MSG> inHand;
  size_t next = 0;
  int lastCpu = -1;  // the processor the last message taken was posted from
  bool lookingAgain = false;  // a drain in a millisecond is coming (LookAgainSoon)
  // The last pause of a drain gathered a flood's run; kept while the claim is held, through the
  // drains that hand the loop back every kDrainBatch messages.
  bool flooding = false;

  PostQueue() {
    for (uint64_t i = 0; i < kSegments; ++i) ring[i].store(nullptr, std::memory_order_relaxed);
  }
  bool HandEmpty() const { return next == inHand.size(); }
};

PostQueue* g_queueMade = nullptr;  // for the fork handler

// Never destroyed: a thread may post while the program exits.
[[gnu::noinline]] PostQueue& MakeQueue() {
  static PostQueue* q = [] {
    auto* made = new PostQueue;
    made->canOwn = ::syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
    // A child of fork has one thread and no registration for the barrier: nobody owns there.
    ::pthread_atfork(nullptr, nullptr, [] {
      PostQueue& child = *g_queueMade;
      child.canOwn = false;
      child.ownerPlain.store(false, std::memory_order_relaxed);
      child.owner.store(nullptr, std::memory_order_relaxed);
    });
    g_queueMade = made;
    return made;
  }();
  return *q;
}
// Read on every post from any thread: set once, never changed after.
std::atomic<PostQueue*> g_queue{nullptr};
// Every post and drain asks for the queue: the made one is one load, without the guard's call.
inline PostQueue& Q() {
  if (PostQueue* q = g_queue.load(std::memory_order_acquire)) [[likely]] return *q;
  PostQueue& q = MakeQueue();
  g_queue.store(&q, std::memory_order_release);
  return q;
}

// A full barrier on every processor running a thread of this program, then the end of every post
// in progress.
void BarrierAndWaitForPosts(PostQueue& q) {
  ::syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0);
  std::lock_guard lock(q.marksMutex);
  for (const auto& m : q.marks)
    while (m->inPost.load(std::memory_order_acquire)) std::this_thread::yield();
}

// Takes the ownership away from `from` (or finds it taken already); returns once nobody owns.
void Revoke(PostQueue& q, PosterMark* from) {
  if (from != kRevoking &&
      q.owner.compare_exchange_strong(from, kRevoking, std::memory_order_seq_cst)) {
    BarrierAndWaitForPosts(q);
    q.owner.store(nullptr, std::memory_order_seq_cst);
    return;
  }
  while (q.owner.load(std::memory_order_acquire) == kRevoking) std::this_thread::yield();
}

// The calling thread's mark, made on its first post; back to the queue when the thread ends.
struct MarkHolder {
  PosterMark* mark = nullptr;
  ~MarkHolder();
};
thread_local PosterMark* t_mark __attribute__((tls_model("initial-exec"))) = nullptr;
thread_local MarkHolder t_markHolder;

[[gnu::noinline]] PosterMark& MakeMark(PostQueue& q) {
  PosterMark* m;
  {
    std::lock_guard lock(q.marksMutex);
    if (!q.freeMarks.empty()) {
      m = q.freeMarks.back();
      q.freeMarks.pop_back();
    } else {
      q.marks.push_back(std::make_unique<PosterMark>());
      m = q.marks.back().get();
    }
  }
  m->lastTicket = ~uint64_t{0};
  m->run = 0;
  t_markHolder.mark = m;
  t_mark = m;
  return *m;
}

inline PosterMark& Mark(PostQueue& q) {
  if (PosterMark* m = t_mark) [[likely]] return *m;
  return MakeMark(q);
}

MarkHolder::~MarkHolder() {
  if (!mark) return;
  PostQueue& q = Q();
  // Not in a post now: no barrier needed to give the ownership up.
  PosterMark* mine = mark;
  q.owner.compare_exchange_strong(mine, nullptr, std::memory_order_seq_cst);
  t_mark = nullptr;
  std::lock_guard lock(q.marksMutex);
  q.freeMarks.push_back(mark);
  mark = nullptr;
}

// The segment of `ticket`, from the ring or, for the first poster to reach it, from the pool.
PostSegment* SegmentFor(PostQueue& q, uint64_t ticket) {
  const uint64_t base = ticket & ~(kSegmentSlots - 1);
  std::atomic<PostSegment*>& at = q.ring[(ticket >> kSegmentBits) % kSegments];
  for (;;) {
    PostSegment* s = at.load(std::memory_order_acquire);
    // Still in the ring once its base was read: an older segment read to its end meanwhile may
    // be back from the pool with this base for another poster, whose claim of the ring's place
    // then fails.
    if (s && s->base.load(std::memory_order_relaxed) == base &&
        at.load(std::memory_order_acquire) == s)
      return s;
    if (s) {
      // Holding an older one: the UI thread is still reading that one (the check of
      // kMaxPostsWaiting makes this a rare race).
      std::this_thread::yield();
      continue;
    }
    // Empty: nobody reached this segment yet.
    std::unique_ptr<PostSegment> fresh;
    {
      std::lock_guard lock(q.poolMutex);
      if (q.pool.size() >= kPoolRotation) {
        fresh = std::move(q.pool.front());
        q.pool.pop_front();
      }
    }
    if (!fresh) fresh = std::make_unique<PostSegment>();
    fresh->base.store(base, std::memory_order_relaxed);
    PostSegment* expected = nullptr;
    if (at.compare_exchange_strong(expected, fresh.get(), std::memory_order_acq_rel,
                                   std::memory_order_acquire)) {
      return fresh.release();
    }
    std::lock_guard lock(q.poolMutex);
    q.pool.push_front(std::move(fresh));
  }
}

// The UI thread: the slot of its next ticket when that message is there, else null.
PostSlot* ReadySlot(PostQueue& q) {
  if (!q.headSegment) {
    PostSegment* s = q.ring[(q.head >> kSegmentBits) % kSegments].load(std::memory_order_acquire);
    if (!s || s->base.load(std::memory_order_relaxed) != (q.head & ~(kSegmentSlots - 1)))
      return nullptr;
    q.headSegment = s;
  }
  PostSlot& slot = q.headSegment->entries[q.head & (kSegmentSlots - 1)];
  return slot.ready.load(std::memory_order_acquire) == q.head + 1 ? &slot : nullptr;
}

// The UI thread: moves the messages that are there, in order, at most `limit` of them, to the
// end of the run in hand.
void TakeReady(PostQueue& q, size_t limit = SIZE_MAX) {
  const uint64_t from = q.head;
  // Only the slots of tickets taken are read: the next slot's line is the next post's to write,
  // and read here it would go back to the poster (in a paced feed, every message). Records a
  // few tickets on are fetched ahead while they lie well behind the posts, for the same reason.
  const uint64_t written = q.tickets.load(std::memory_order_relaxed);
  for (size_t n = 0; n < limit && q.head < written; ++n) {
    PostSlot* slot = ReadySlot(q);
    if (!slot) break;
    const uint64_t ahead = (q.head & (kSegmentSlots - 1)) + kTakeAhead;
    if (ahead < kSegmentSlots && q.head + 2 * kTakeAhead < written)
      __builtin_prefetch(&q.headSegment->entries[ahead], 0, 3);
    q.inHand.push_back(
        MSG{slot->hwnd, slot->message, slot->wParam, slot->lParam, slot->time, POINT{0, 0}});
    q.lastCpu = slot->cpu;
    if ((++q.head & (kSegmentSlots - 1)) == 0) {
      // Read to its end: back to the pool, its place in the ring free for its next round. It is
      // never freed while the queue lives: a poster may have read its address from the ring just
      // before and still look at its base (then finds it gone from its place and looks again),
      // so the pool keeps what the largest burst took, as a vector keeps its capacity.
      std::unique_ptr<PostSegment> done(q.headSegment);
      q.headSegment = nullptr;
      q.ring[((q.head - 1) >> kSegmentBits) % kSegments].store(nullptr,
                                                                std::memory_order_release);
      std::lock_guard lock(q.poolMutex);
      q.pool.push_back(std::move(done));
    }
  }
  if (q.head != from) q.headSeen.store(q.head, std::memory_order_release);
}

// Sent calls from other threads waiting for the UI thread: a drain stops early for them, since
// sent messages go before posted ones.
std::atomic<int> g_sentWaiting{0};

// A drain hands the loop back after this many messages, so input, painting and timers are not
// starved by a flood.
constexpr int kDrainBatch = 512;
// A drain that took this many messages posted while it ran (since it began, since its last pause
// ended, or since it yielded its processor to a poster) and finds the queue dry meets a flood: it
// waits kFloodPause (well under a display frame) for the next run instead of going to sleep.
// Messages that waited before the drain began do not count: a paced feed catching up after the
// UI thread was held up would otherwise hold its next messages through the pause.
constexpr int kFloodRun = 32;
constexpr auto kFloodPause = std::chrono::microseconds(200);
// The run must also have come at least this fast: a paced feed whose drain was put aside by
// other work gathers a run too, at its own pace.
constexpr auto kFloodGap = std::chrono::microseconds(5);
// A paced poster that was put aside itself catches up at full speed, then goes on at its pace:
// the first pause of a claim is this short, and kFloodPause follows only while each pause
// gathered a flood's run. Beside a build, a 200 us pause after every catch-up held the next notices
// of a paced 50,000 a second through it (p99 270 us against 160 us for an event per notice).
constexpr auto kFirstFloodPause = std::chrono::microseconds(20);
// A drain that finds a post still writing its message yields this many times before it looks
// again in a millisecond (LookAgainSoon).
constexpr int kInFlightYields = 64;

class SentEvent : public QEvent {
 public:
  explicit SentEvent(std::shared_ptr<SentCall> c) : QEvent(kSentEvent), call(std::move(c)) {}
  // No longer waiting once it is being handled (a handler may run a loop of its own).
  void StopWaiting() {
    if (waiting) g_sentWaiting.fetch_sub(1, std::memory_order_relaxed);
    waiting = false;
  }
  // Dropped undelivered (the application went away): the sender must not wait forever.
  ~SentEvent() override {
    StopWaiting();
    std::lock_guard lock(call->mutex);
    if (!call->done) {
      call->done = true;
      call->cv.notify_all();
    }
  }
  std::shared_ptr<SentCall> call;
  bool waiting = true;
};

class CallEvent : public QEvent {
 public:
  explicit CallEvent(std::function<void()> f) : QEvent(kCallEvent), fn(std::move(f)) {}
  std::function<void()> fn;
};

struct LoopState {
  std::vector<HWND> dirty;
  bool idle = true;
  LONG idleCount = 0;
  bool quitPending = false;
  int quitCode = 0;
  std::vector<ModalFrame*> modal;
  // Input that came while the innermost modal loop was ending (HoldUntilModalLoopEnds).
  std::vector<std::function<void()>> held;
  bool inAboutToBlock = false;
  // The application's idle handler answered TRUE last time: it has more to do.
  bool idleWantsMore = false;
  // Since when paints have waited for that work (0: they are not waiting).
  int64_t paintsWaitingSinceMs = 0;
};

LoopState& S() {
  static LoopState s;
  return s;
}

std::atomic<bool> g_wakePending{false};

void SetQuit(int code) {
  S().quitPending = true;
  S().quitCode = code;
}

void DrainPosted(int limit);

class Dispatcher : public QObject {
 public:
  std::map<int, TIMERPROC> threadTimers;

  bool event(QEvent* e) override {
    TsanAcquire(e);
    const QEvent::Type t = e->type();
    if (t == kDrainEvent) {
      DrainPosted(kDrainBatch);
      return true;
    }
    if (t == kSentEvent) {
      static_cast<SentEvent*>(e)->StopWaiting();
      std::shared_ptr<SentCall> call = static_cast<SentEvent*>(e)->call;
      {
        std::lock_guard lock(call->mutex);
        if (call->abandoned || call->done) return true;
        call->started = true;
      }
      CWnd* w = LookupWnd(call->hwnd);
      LRESULT r = w ? CallWndProc(w, call->msg, call->wParam, call->lParam) : 0;
      call->Finish(r);
      return true;
    }
    if (t == kWakeEvent) {
      g_wakePending = false;
      return true;
    }
    if (t == kCallEvent) {
      static_cast<CallEvent*>(e)->fn();
      return true;
    }
    return QObject::event(e);
  }

  void timerEvent(QTimerEvent* e) override {
    auto it = threadTimers.find(e->timerId());
    if (it == threadTimers.end()) return;
    MSG m{nullptr,
          WM_TIMER,
          static_cast<WPARAM>(e->timerId()),
          reinterpret_cast<LPARAM>(it->second),
          MessageNowMs(),
          POINT{0, 0}};
    if (it->second) it->second(nullptr, WM_TIMER, m.wParam, m.time);
  }
};

std::mutex g_dispatcherMutex;
// Read on every post from any thread: set once, never changed after.
std::atomic<Dispatcher*> g_dispatcher{nullptr};
QAbstractEventDispatcher* g_hookedDispatcher = nullptr;

[[gnu::noinline]] Dispatcher* MakeDispatcher() {
  std::lock_guard lock(g_dispatcherMutex);
  if (Dispatcher* d = g_dispatcher.load(std::memory_order_relaxed)) return d;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return nullptr;
  auto* d = new Dispatcher;
  if (QThread::currentThread() != app->thread()) d->moveToThread(app->thread());
  g_dispatcher.store(d, std::memory_order_release);
  return d;
}

// Every post asks: the made one is one load, the making out of line (its lock and saved
// registers cost the post otherwise).
inline Dispatcher* GetDispatcher() {
  if (Dispatcher* d = g_dispatcher.load(std::memory_order_acquire)) [[likely]] return d;
  return MakeDispatcher();
}

// Every event for the dispatcher goes through here (see TsanSync.h).
void PostToDispatcher(Dispatcher* d, QEvent* e, int priority = Qt::NormalEventPriority) {
  TsanRelease(e);
  QCoreApplication::postEvent(d, e, priority);
}

void PostDrainEvent(Dispatcher* d) { PostToDispatcher(d, new QEvent(kDrainEvent)); }

// A drain in a millisecond, for a post that took its ticket and was put aside before its
// message was written. Only the UI thread calls it.
void LookAgainSoon(Dispatcher* d) {
  PostQueue& q = Q();
  if (q.lookingAgain) return;
  q.lookingAgain = true;
  QTimer::singleShot(1, d, [d] {
    Q().lookingAgain = false;
    PostDrainEvent(d);
  });
}

// Wakes the UI thread for what was just queued unless a drain is already coming or running
// (then false). The claim is read after the post's ticket was taken, and the drain that gives
// the claim up reads the tickets after it did: one of the two always sees the other.
//
// With the main context's source, the wake-up is the context's own (one write to its wake-up
// descriptor): no toolkit event made, locked into the toolkit's list and freed on the UI thread,
// and the drain runs from the loop's turn, ahead of the toolkit's posted events.
bool WakeDrain(PostQueue& q, Dispatcher* d) {
  if (q.claimed.load(std::memory_order_seq_cst) != kUnclaimed) return false;
  const bool viaContext = q.wakesContext.load(std::memory_order_relaxed);
  uint8_t expected = kUnclaimed;
  if (!q.claimed.compare_exchange_strong(expected, viaContext ? kDrainAsked : kClaimed,
                                         std::memory_order_seq_cst))
    return false;
  if (viaContext)
    WakeMainContext();
  else
    PostDrainEvent(d);
  return true;
}

// Writes a post's record into its ticket's slot and publishes it.
void WriteRecord(PostQueue& q, uint64_t ticket, HWND hwnd, UINT message, WPARAM wParam,
                 LPARAM lParam) {
  PostSegment* segment = SegmentFor(q, ticket);
  PostSlot& slot = segment->entries[ticket & (kSegmentSlots - 1)];
  // The slot a later post takes, owned for writing ahead of time: its line was last read by
  // the UI thread, and fetching it then would stall this post.
  const uint64_t ahead = (ticket & (kSegmentSlots - 1)) + kPostAhead;
  if (ahead < kSegmentSlots) __builtin_prefetch(&segment->entries[ahead], 1, 3);
  slot.hwnd = hwnd;
  slot.message = message;
  slot.time = MessageNowMs();
  slot.wParam = wParam;
  slot.lParam = lParam;
  slot.cpu = sched_getcpu();
  slot.ready.store(ticket + 1, std::memory_order_release);
}

// Queues a posted message; false when there is no loop to take it or too many wait.
bool Enqueue(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Dispatcher* d = GetDispatcher();
  if (!d) return false;
  PostQueue& q = Q();
  PosterMark& me = Mark(q);
  // The owner's post while a drain is coming or running: the drain looks at the tickets again
  // after it gives the claim up, so nobody is woken; no other post takes a ticket meanwhile.
  me.inPost.store(true, std::memory_order_relaxed);
  std::atomic_signal_fence(std::memory_order_seq_cst);  // the barriers above order the rest
  if (q.owner.load(std::memory_order_relaxed) == &me &&
      q.ownerPlain.load(std::memory_order_relaxed) &&
      q.claimed.load(std::memory_order_relaxed) != kUnclaimed &&
      q.lockedPosts.load(std::memory_order_relaxed) == 0) {
    if (PlainPostTestHook hook = q.plainPostHook.load(std::memory_order_relaxed)) [[unlikely]]
      hook();
    const uint64_t ticket = q.tickets.load(std::memory_order_relaxed);
    if (ticket - q.headSeen.load(std::memory_order_acquire) >= kMaxPostsWaiting) {
      me.inPost.store(false, std::memory_order_release);
      SetLastError(ERROR_NOT_ENOUGH_QUOTA);
      return false;
    }
    q.tickets.store(ticket + 1, std::memory_order_relaxed);
    WriteRecord(q, ticket, hwnd, message, wParam, lParam);
    me.inPost.store(false, std::memory_order_release);
    if ((ticket & (kHandBackEvery - 1)) == 0) {
      const int drainOn = q.waitingDrainOn.load(std::memory_order_relaxed);
      if (drainOn >= 0 && drainOn == sched_getcpu()) sched_yield();  // no-op while it sleeps
    }
    return true;
  }
  me.inPost.store(false, std::memory_order_release);

  q.lockedPosts.fetch_add(1, std::memory_order_seq_cst);
  PosterMark* owner = q.owner.load(std::memory_order_seq_cst);
  if (owner && owner != &me) {
    Revoke(q, owner);
    owner = nullptr;
  }
  // The UI thread's place before the tickets: read the other way round, a poster put aside
  // between the two reads could come back to a place past the tickets it had read (the queue
  // emptied meanwhile) and take the negative difference for a full queue. The place is
  // published after the records it passed, so tickets read after it are never behind it.
  const uint64_t seen = q.headSeen.load(std::memory_order_acquire);
  if (q.tickets.load(std::memory_order_relaxed) - seen >= kMaxPostsWaiting) {
    q.lockedPosts.fetch_sub(1, std::memory_order_release);
    SetLastError(ERROR_NOT_ENOUGH_QUOTA);
    return false;
  }
  const uint64_t ticket = q.tickets.fetch_add(1, std::memory_order_seq_cst);
  WriteRecord(q, ticket, hwnd, message, wParam, lParam);
  q.lockedPosts.fetch_sub(1, std::memory_order_release);
  const bool woke = WakeDrain(q, d);
  // Tickets in a row with nobody else's between: this thread floods alone, and owns them.
  // (Counted up to the mark only: a thread posting for hours must not overflow it.)
  me.run = ticket == me.lastTicket + 1 ? std::min(me.run + 1, kOwnAfter) : 0;
  me.lastTicket = ticket;
  if (me.run >= kOwnAfter && !owner && q.canOwn) {
    PosterMark* none = nullptr;
    q.owner.compare_exchange_strong(none, &me, std::memory_order_seq_cst);
  }
  me.heldRun = woke ? 0 : me.heldRun + 1;
  if (me.heldRun >= kPlainAfter && q.owner.load(std::memory_order_relaxed) == &me) {
    // The mark first, then the claim; a drain gives the claim up first, then reads the mark.
    // Either the drain finds the mark and pays the barrier, or the claim is seen given up here
    // and the mark taken back (the next posts take the locked add).
    q.ownerPlain.exchange(true, std::memory_order_seq_cst);
    if (q.claimed.load(std::memory_order_seq_cst) == kUnclaimed)
      q.ownerPlain.store(false, std::memory_order_release);
  }
  if (me.heldRun >= kPlainAfter) me.heldRun = 0;
  return true;
}

// Whether a message's pt is read by whoever takes it (the tool tips take the pointer from the
// mouse's and the keys' messages).
bool TakesPointer(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCLBUTTONDBLCLK) ||
         message == WM_MOUSEHOVER || message == WM_MOUSELEAVE;
}

// The pointer's place for the pt of a run's messages, read at most once a run: reading it can
// be a round trip to the display server. A paced feed makes a run of every message, so a run
// of other messages than the pointer's and the keys' takes the place read in the same step of
// the coarse clock (a few milliseconds) by an earlier run, if any.
class RunPointer {
 public:
  POINT For(UINT message) {
    const bool exact = TakesPointer(message);
    if (read_ || (have_ && !exact)) return pt_;
    const DWORD now = MessageNowMs();
    Last& last = TheLast();
    if (!exact && last.valid && last.atMs == now) {
      pt_ = last.pt;
    } else {
      const QPoint c = QCursor::pos();
      pt_ = POINT{c.x(), c.y()};
      read_ = true;
      last = Last{true, now, pt_};
    }
    have_ = true;
    return pt_;
  }

 private:
  struct Last {
    bool valid = false;
    DWORD atMs = 0;
    POINT pt{0, 0};
  };
  // Only the UI thread drains.
  static Last& TheLast() {
    static Last last;
    return last;
  }
  friend void win::detail::ForgetPointerPlace();
  bool have_ = false;  // pt_ holds a place for this run
  bool read_ = false;  // read in this run
  POINT pt_{0, 0};
};

// Gives a message its pt. The dispatch copies the message in 16-byte pieces at once; a piece
// with a narrower store in it just before cannot take it from the store buffer and waits for the
// store to land (a few nanoseconds a message), so the time and the place go in one 16-byte store.
void SetMessagePoint(MSG& m, POINT pt) {
#if defined(__SSE2__)
  static_assert(offsetof(MSG, pt) == offsetof(MSG, time) + 4 &&
                offsetof(MSG, time) + 16 <= sizeof(MSG));
  const __m128i piece = _mm_setr_epi32(static_cast<int>(m.time), pt.x, pt.y, 0);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&m.time), piece);
#else
  m.pt = pt;
#endif
}

}  // namespace

void ForgetPointerPlace() { RunPointer::TheLast().valid = false; }

void SetPlainPostTestHook(PlainPostTestHook hook) {
  Q().plainPostHook.store(hook, std::memory_order_relaxed);
}
bool PostedDrainClaimedForTest() {
  return Q().claimed.load(std::memory_order_seq_cst) != kUnclaimed;
}
bool PostersCanOwnForTest() { return Q().canOwn; }

namespace {

// Dispatches queued messages in order, at most `limit` of them, taking one at a time so that a
// loop run inside a handler (a modal loop) goes on with the same queue.
//
// A flood gets a short pause when the queue runs dry, from any processor: a run gathers meanwhile,
// and on this thread's own processor the poster runs for the pause only, so that its run is
// still in the processor's caches when the drain takes it (given the rest of its time slice, a
// poster writes megabytes ahead). When the queue runs dry right after a message posted from this
// thread's own processor without a flood, the poster was most likely put aside by this thread's
// wake-up: the processor goes back to it once before the loop waits, so that a poster sharing
// the processor hands over a run of messages per wake-up instead of one.
void DrainPosted(int limit) {
  PostQueue& q = Q();
  RunPointer pointer;
  bool handledSinceYield = false;
  // Tickets from here on were taken while this run went on, since runSince.
  uint64_t runFrom = q.tickets.load(std::memory_order_relaxed);
  auto runSince = std::chrono::steady_clock::now();
  int inFlightWaits = 0;
  for (int n = 0;;) {
    if (q.HandEmpty()) {
      q.inHand.clear();
      q.next = 0;
      TakeReady(q, static_cast<size_t>(kDrainBatch));
    }
    if (q.HandEmpty()) {
      if (q.tickets.load(std::memory_order_acquire) != q.head) {
        // A post took its ticket and is writing its message.
        if (++inFlightWaits < kInFlightYields) {
          std::this_thread::yield();
          continue;
        }
        // Its thread was put aside: look again in a millisecond (still claimed, so nobody else
        // wakes the loop for it), not in a loop of turns that would keep this processor busy.
        if (Dispatcher* d = GetDispatcher()) LookAgainSoon(d);
        return;
      }
      if (handledSinceYield && q.head >= runFrom + kFloodRun &&
          g_sentWaiting.load(std::memory_order_relaxed) == 0 &&
          std::chrono::steady_clock::now() - runSince <=
              kFloodGap * static_cast<int64_t>(q.head - runFrom)) {
        // A flood: the drain stays claimed (posters wake nobody) and lets a run gather instead
        // of taking each message as it comes, which costs both processors a wake-up and the
        // message's cache lines each time. Holding the claim, it lets the tickets' owner post
        // without the locked add until it gives the claim up.
        handledSinceYield = false;
        q.waitingDrainOn.store(sched_getcpu(), std::memory_order_relaxed);
        const uint64_t before = q.tickets.load(std::memory_order_relaxed);
        std::this_thread::sleep_for(q.flooding ? kFloodPause : kFirstFloodPause);
        runFrom = q.tickets.load(std::memory_order_relaxed);
        q.flooding = runFrom - before >= static_cast<uint64_t>(kFloodRun);
        runSince = std::chrono::steady_clock::now();
        continue;
      }
      if (handledSinceYield && q.lastCpu >= 0 && q.lastCpu == sched_getcpu()) {
        handledSinceYield = false;
        // The poster's run while this thread waits for the processor counts.
        runFrom = q.head;
        runSince = std::chrono::steady_clock::now();
        q.waitingDrainOn.store(q.lastCpu, std::memory_order_relaxed);
        sched_yield();
        continue;
      }
      if (q.quit.load(std::memory_order_acquire) &&
          q.quit.exchange(false, std::memory_order_acq_rel))
        SetQuit(q.quitCode.load(std::memory_order_relaxed));
      // Gives the claim up, then looks again: a post that saw the claim still set is seen
      // here, and one that came later wakes the loop itself. The owner's plain posts wake
      // nobody: when it posted plainly, those in progress end first, and the later ones read
      // the claim given up and take the locked add.
      q.waitingDrainOn.store(-1, std::memory_order_relaxed);
      q.flooding = false;
      q.claimed.store(kUnclaimed, std::memory_order_seq_cst);
      if (q.ownerPlain.load(std::memory_order_seq_cst) &&
          q.ownerPlain.exchange(false, std::memory_order_seq_cst))
        BarrierAndWaitForPosts(q);
      if (q.tickets.load(std::memory_order_seq_cst) == q.head &&
          !q.quit.load(std::memory_order_seq_cst))
        return;
      uint8_t expected = kUnclaimed;
      if (!q.claimed.compare_exchange_strong(expected, kClaimed, std::memory_order_seq_cst))
        return;  // its drain is coming
      continue;
    }
    if (n >= limit || g_sentWaiting.load(std::memory_order_relaxed) > 0) {
      // The rest in a later turn of the loop; the claim stays set for that event.
      if (Dispatcher* d = GetDispatcher()) PostDrainEvent(d);
      return;
    }
    MSG m = q.inHand[q.next++];
    ++n;
    handledSinceYield = true;
    inFlightWaits = 0;
    if (m.message == WM_QUIT) {
      SetQuit(static_cast<int>(m.wParam));
      continue;
    }
    SetMessagePoint(m, pointer.For(m.message));
    if (m.message != WM_PAINT && m.message != WM_TIMER) ResetIdle();
    DispatchQueued(m);
  }
}

// A loop about to wait while messages are queued is a loop run inside a handler of the drain
// (whose event is used up): give it an event of its own. It reads the tickets, not the next
// record: that line is the next post's to write.
void DrainIfWaiting() {
  PostQueue& q = Q();
  if (q.HandEmpty()) {
    if (q.tickets.load(std::memory_order_acquire) == q.head &&
        !q.quit.load(std::memory_order_acquire))
      return;
    if (q.lookingAgain) return;  // a post still writing its message: a drain looks soon
  }
  if (Dispatcher* d = GetDispatcher()) PostDrainEvent(d);
}

int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// At most this long paints wait for the idle handler's work: about one display frame.
constexpr int64_t kPaintWaitMs = 16;

// Whether this turn of the application's loop leaves its paints for later: while the idle
// handler has more to do (a program that hands out queued notices one per idle call), the
// windows those notices invalidate are painted once for the run instead of once per notice,
// and no later than a frame after the first one waited.
bool PaintsWaitForIdle(int depth) {
  LoopState& s = S();
  if (!s.idleWantsMore || !s.idle || depth != 0 || !s.modal.empty() || s.dirty.empty()) {
    s.paintsWaitingSinceMs = 0;
    return false;
  }
  const int64_t now = SteadyMs();
  if (s.paintsWaitingSinceMs == 0) s.paintsWaitingSinceMs = now;
  if (now - s.paintsWaitingSinceMs < kPaintWaitMs) return true;
  s.paintsWaitingSinceMs = 0;
  return false;
}

void OnAboutToBlock() {
  if (!IsUiThread()) return;
  DrainIfWaiting();
  LoopState& s = S();
  if (s.inAboutToBlock) return;
  s.inAboutToBlock = true;
  struct Clear {
    ~Clear() { S().inAboutToBlock = false; }
  } clear;

  const int depth = WndProcDepth();
  if (!PaintsWaitForIdle(depth)) RunPendingPaints();

  ModalFrame* top = s.modal.empty() ? nullptr : s.modal.back();
  if (top) {
    if (top->depth != depth || top->ended || !top->idle) return;
    if (top->flags & MLF_SHOWONIDLE) {
      top->flags &= ~MLF_SHOWONIDLE;
      if (!IsWindowVisible(top->hwnd)) ShowWindow(top->hwnd, SW_SHOWNORMAL);
    }
    if (!(top->flags & MLF_NOIDLEMSG) && top->idleCount == 0) {
      if (HWND parent = GetParent(top->hwnd))
        SendMessage(parent, WM_ENTERIDLE, 0, reinterpret_cast<LPARAM>(top->hwnd));
    }
    if ((top->flags & MLF_NOKICKIDLE) || !IsWindow(top->hwnd) ||
        !SendMessage(top->hwnd, WM_KICKIDLE, 0, top->idleCount++)) {
      top->idle = false;
    } else {
      Wake();
    }
    return;
  }
  // Idle time belongs to the application's own loop, not to a loop someone runs inside a
  // window procedure.
  if (depth != 0 || !s.idle) return;
  CWinThread* thread = AfxGetThread();
  if (!thread) {
    s.idle = false;
    s.idleWantsMore = false;
    return;
  }
  s.idleWantsMore = thread->OnIdle(s.idleCount++) != FALSE;
  if (s.idleWantsMore) {
    Wake();
  } else {
    s.idle = false;
    // The loop waits now: what waited for the idle work is painted first.
    s.paintsWaitingSinceMs = 0;
    RunPendingPaints();
  }
}

}  // namespace

namespace {

bool DrainAsked() { return Q().claimed.load(std::memory_order_acquire) == kDrainAsked; }

// The main context's source asks for this when a poster woke it.
void RunAskedDrain() {
  PostQueue& q = Q();
  if (q.claimed.load(std::memory_order_acquire) != kDrainAsked) return;
  // Only this thread changes a claim once taken: the drain runs now, as if it came as an event.
  q.claimed.store(kClaimed, std::memory_order_relaxed);
  DrainPosted(kDrainBatch);
}

}  // namespace

void EnsureLoopHooks() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread()) return;
  GetDispatcher();
  QAbstractEventDispatcher* ed = QAbstractEventDispatcher::instance(app->thread());
  if (ed && ed != g_hookedDispatcher) {
    g_hookedDispatcher = ed;
    QObject::connect(ed, &QAbstractEventDispatcher::aboutToBlock, GetDispatcher(), &OnAboutToBlock,
                     Qt::DirectConnection);
    if (auto* gui = qobject_cast<QGuiApplication*>(app)) gui->setQuitOnLastWindowClosed(false);
    InstallInputHooks();
    // A loop of the toolkit's on GLib's main context: posters wake it through the drain's own
    // source there.
    if (ed->inherits("QEventDispatcherGlib") &&
        AttachMainContextWake(MainContextWakeHooks{&DrainAsked, &RunAskedDrain}))
      Q().wakesContext.store(true, std::memory_order_relaxed);
  }
}

void Wake() {
  Dispatcher* d = GetDispatcher();
  if (!d) return;
  if (g_wakePending.exchange(true)) return;
  PostToDispatcher(d, new QEvent(kWakeEvent), Qt::LowEventPriority);
}

bool RunLaterOnUi(std::function<void()> fn) {
  Dispatcher* d = GetDispatcher();
  if (!d) return false;
  PostToDispatcher(d, new CallEvent(std::move(fn)));
  return true;
}

bool ModalLoopEnding() { return !S().modal.empty() && S().modal.back()->ended; }

void DeliverPostedBeforeInput() {
  if (!win::IsUiThread()) return;
  const LoopState& s = S();
  // From a loop only: input that a handler makes itself goes as before.
  const int loopDepth = s.modal.empty() ? 0 : s.modal.back()->depth;
  if (WndProcDepth() != loopDepth || s.quitPending) return;
  PostQueue& q = Q();
  // The oldest message not handled yet (those in hand were taken from the slots already).
  const auto oldest = [&q] { return q.head - (q.inHand.size() - q.next); };
  const uint64_t before = q.tickets.load(std::memory_order_acquire);
  while (oldest() < before && !S().quitPending) {
    const uint64_t from = oldest();
    DrainPosted(kDrainBatch);
    // A post still writing its message, or a sent call first: their drain comes after this.
    if (oldest() == from) return;
  }
}

void HoldUntilModalLoopEnds(std::function<void()> fn) { S().held.push_back(std::move(fn)); }

void ResetIdle() {
  LoopState& s = S();
  s.idle = true;
  s.idleCount = 0;
  if (!s.modal.empty()) {
    s.modal.back()->idle = true;
    s.modal.back()->idleCount = 0;
  }
}

void MarkDirty(WndImpl* impl) {
  auto& d = S().dirty;
  if (std::find(d.begin(), d.end(), impl->hwnd) == d.end()) d.push_back(impl->hwnd);
  Wake();
}

void ForgetWindow(HWND h) {
  auto& d = S().dirty;
  d.erase(std::remove(d.begin(), d.end(), h), d.end());
  for (ModalFrame* f : S().modal)
    if (f->hwnd == h) f->ended = true;
}

void PaintNow(WndImpl* impl) {
  HWND h = impl->hwnd;
  if (!impl->hasUpdate || impl->inPaint) return;
  impl->inPaint = true;
  const unsigned begins = impl->beginPaints;
  CallWndProc(impl->self, WM_PAINT, 0, 0);
  impl = LookupImpl(h);
  if (!impl) return;
  impl->inPaint = false;
  if (impl->hasUpdate && impl->beginPaints == begins) {
    // Nobody validated: Windows would send WM_PAINT forever; once is enough here.
    impl->hasUpdate = false;
    impl->erase = false;
  }
  if (!impl->hasUpdate) {
    auto& d = S().dirty;
    d.erase(std::remove(d.begin(), d.end(), h), d.end());
  }
}

void RunPendingPaints() {
  std::vector<HWND> list = S().dirty;
  for (HWND h : list) {
    WndImpl* impl = LookupImpl(h);
    if (!impl || !impl->hasUpdate) {
      auto& d = S().dirty;
      d.erase(std::remove(d.begin(), d.end(), h), d.end());
      continue;
    }
    if (!impl->redraw || impl->inPaint || !IsWindowVisible(h)) continue;
    PaintNow(impl);
  }
}

bool QuitPending() { return S().quitPending; }

int RunAppLoop() {
  EnsureLoopHooks();
  LoopState& s = S();
  s.idle = true;
  s.idleCount = 0;
  QEventLoop loop;
  while (!s.quitPending) loop.processEvents(QEventLoop::WaitForMoreEvents);
  s.quitPending = false;
  return s.quitCode;
}

}  // namespace win::detail

using namespace win::detail;

// ---- Sending and posting ----

LRESULT SendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  SendMessageTimeout(hWnd, msg, wParam, lParam, SMTO_NORMAL, INFINITE, &result);
  return static_cast<LRESULT>(result);
}

LRESULT SendMessageTimeout(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT, UINT uTimeout,
                           DWORD_PTR* lpdwResult) {
  if (!hWnd) return 0;
  LRESULT r = 0;
  if (RemoteSend(hWnd, msg, wParam, lParam, &r)) {
    if (lpdwResult) *lpdwResult = static_cast<DWORD_PTR>(r);
    return 1;
  }
  if (win::IsUiThread()) {
    CWnd* w = LookupWnd(hWnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    r = CallWndProc(w, msg, wParam, lParam);
    if (lpdwResult) *lpdwResult = static_cast<DWORD_PTR>(r);
    return 1;
  }
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  Dispatcher* d = GetDispatcher();
  if (!d) return 0;
  auto call = std::make_shared<SentCall>();
  call->hwnd = hWnd;
  call->msg = msg;
  call->wParam = wParam;
  call->lParam = lParam;
  // Sent messages go before posted ones, as on Windows.
  g_sentWaiting.fetch_add(1, std::memory_order_relaxed);
  PostToDispatcher(d, new SentEvent(call), Qt::HighEventPriority);
  std::unique_lock lock(call->mutex);
  if (uTimeout == INFINITE) {
    call->cv.wait(lock, [&] { return call->done; });
  } else if (!call->cv.wait_for(lock, std::chrono::milliseconds(uTimeout),
                                [&] { return call->done; })) {
    if (!call->started) {
      // Never runs now, so the caller's pointers in wParam/lParam may go away.
      call->abandoned = true;
      SetLastError(ERROR_TIMEOUT);
      return 0;
    }
    call->cv.wait(lock, [&] { return call->done; });
  }
  if (lpdwResult) *lpdwResult = static_cast<DWORD_PTR>(call->result);
  return 1;
}

BOOL PostMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!hWnd) return PostThreadMessage(0, msg, wParam, lParam);
  const int remote = RemotePost(hWnd, msg, wParam, lParam);
  if (remote >= 0) return remote;
  if (remote == kPostNoWindow) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return Enqueue(hWnd, msg, wParam, lParam) ? TRUE : FALSE;
}

BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax,
                 UINT wRemoveMsg) {
  if (!win::IsUiThread()) return FALSE;
  const bool any = wMsgFilterMin == 0 && wMsgFilterMax == 0;
  auto fits = [&](const MSG& m) {
    return (!hWnd || m.hwnd == hWnd) &&
           (any || (m.message >= wMsgFilterMin && m.message <= wMsgFilterMax));
  };
  auto take = [&](std::vector<MSG>& from, size_t first) {
    for (auto it = from.begin() + static_cast<std::ptrdiff_t>(first); it != from.end(); ++it) {
      if (!fits(*it)) continue;
      if (lpMsg) *lpMsg = *it;
      if (wRemoveMsg & PM_REMOVE) from.erase(it);
      return true;
    }
    return false;
  };
  PostQueue& q = Q();
  if (q.HandEmpty()) {
    q.inHand.clear();
    q.next = 0;
  }
  TakeReady(q);
  return take(q.inHand, q.next) ? TRUE : FALSE;
}

BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Only the UI thread has a message queue here; a worker's id would silently land on the UI
  // thread instead, so it is refused.
  if (threadId != 0 && threadId != win::UiThreadId()) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  return Enqueue(nullptr, msg, wParam, lParam) ? TRUE : FALSE;
}

void PostQuitMessage(int nExitCode) {
  Dispatcher* d = GetDispatcher();
  if (!d) {
    SetQuit(nExitCode);
    return;
  }
  // WM_QUIT comes once every message posted before and after it has been handled.
  PostQueue& q = Q();
  q.quitCode.store(nExitCode, std::memory_order_relaxed);
  q.quit.store(true, std::memory_order_seq_cst);
  WakeDrain(q, d);
}

BOOL PumpWaitingMessages() {
  EnsureLoopHooks();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Messages whose drain event is held by a handler further up the stack.
  if (win::IsUiThread()) DrainPosted(kDrainBatch);
  RunPendingPaints();
  return QuitPending() ? FALSE : TRUE;
}

DWORD GetMessagePos() {
  const MSG* m = CWnd::GetCurrentMessage();
  return MAKELONG(static_cast<WORD>(m->pt.x), static_cast<WORD>(m->pt.y));
}

LONG GetMessageTime() { return static_cast<LONG>(CWnd::GetCurrentMessage()->time); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) {
  WndImpl* impl = LookupImpl(m_hWnd);
  if (!impl) return;
  std::vector<HWND> kids = impl->children;
  for (HWND c : kids) {
    CWnd* w = LookupWnd(c);
    if (!w) continue;
    CallWndProc(w, message, wParam, lParam);
    if (bDeep && (w = LookupWnd(c))) w->SendMessageToDescendants(message, wParam, lParam, TRUE);
  }
}

// ---- Painting ----

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl) return FALSE;
  RECT client{0, 0, impl->surface.Width(), impl->surface.Height()};
  RECT r = client;
  if (lpRect) {
    r.left = std::max(lpRect->left, client.left);
    r.top = std::max(lpRect->top, client.top);
    r.right = std::min(lpRect->right, client.right);
    r.bottom = std::min(lpRect->bottom, client.bottom);
  }
  if (r.right <= r.left || r.bottom <= r.top) return TRUE;
  if (impl->hasUpdate) {
    impl->update.left = std::min(impl->update.left, r.left);
    impl->update.top = std::min(impl->update.top, r.top);
    impl->update.right = std::max(impl->update.right, r.right);
    impl->update.bottom = std::max(impl->update.bottom, r.bottom);
  } else {
    impl->update = r;
    impl->hasUpdate = true;
  }
  if (bErase) impl->erase = true;
  MarkDirty(impl);
  return TRUE;
}

BOOL ValidateRect(HWND hWnd, const RECT* lpRect) {
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl) return FALSE;
  if (!impl->hasUpdate) return TRUE;
  RECT& u = impl->update;
  if (!lpRect || (lpRect->left <= u.left && lpRect->top <= u.top && lpRect->right >= u.right &&
                  lpRect->bottom >= u.bottom)) {
    impl->hasUpdate = false;
    impl->erase = false;
    return TRUE;
  }
  // The update area is one rectangle: it shrinks only when a whole band is validated.
  const RECT& v = *lpRect;
  if (v.top <= u.top && v.bottom >= u.bottom) {
    if (v.left <= u.left && v.right > u.left)
      u.left = v.right;
    else if (v.right >= u.right && v.left < u.right)
      u.right = v.left;
  } else if (v.left <= u.left && v.right >= u.right) {
    if (v.top <= u.top && v.bottom > u.top)
      u.top = v.bottom;
    else if (v.bottom >= u.bottom && v.top < u.bottom)
      u.bottom = v.top;
  }
  if (u.right <= u.left || u.bottom <= u.top) {
    impl->hasUpdate = false;
    impl->erase = false;
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL) {
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl) return FALSE;
  if (lpRect) *lpRect = impl->hasUpdate ? impl->update : RECT{0, 0, 0, 0};
  return impl->hasUpdate ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hWnd) {
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl) return FALSE;
  if (impl->hasUpdate && impl->redraw && IsWindowVisible(hWnd)) PaintNow(impl);
  return TRUE;
}

namespace {
void RedrawTree(HWND h, const RECT* rc, UINT flags, bool top) {
  WndImpl* impl = LookupImpl(h);
  if (!impl) return;
  if (flags & RDW_INVALIDATE) InvalidateRect(h, top ? rc : nullptr, (flags & RDW_ERASE) != 0);
  if (flags & RDW_VALIDATE) ValidateRect(h, top ? rc : nullptr);
  if (flags & RDW_ALLCHILDREN) {
    std::vector<HWND> kids = impl->children;
    for (HWND c : kids) RedrawTree(c, nullptr, flags, false);
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateWindow(h);
}
}  // namespace

BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags) {
  if (!LookupImpl(hWnd)) return FALSE;
  RECT box;
  const RECT* rc = lprcUpdate;
  if (!rc && hrgnUpdate && GetRgnBox(hrgnUpdate, &box)) rc = &box;
  RedrawTree(hWnd, rc, flags, true);
  return TRUE;
}

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase) {
  return ::GetUpdateRect(m_hWnd, lpRect, bErase);
}
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags) {
  return ::RedrawWindow(m_hWnd, lpRectUpdate,
                        prgnUpdate ? reinterpret_cast<HRGN>(prgnUpdate->GetSafeHandle()) : nullptr,
                        flags);
}

// ---- Timers ----

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  // The system's shortest period.
  int ms = static_cast<int>(std::clamp<UINT>(uElapse, 10u, 0x7FFFFFFFu));
  if (!hWnd) {
    Dispatcher* d = GetDispatcher();
    if (!d || !win::IsUiThread()) return 0;
    if (nIDEvent && d->threadTimers.count(static_cast<int>(nIDEvent))) {
      d->killTimer(static_cast<int>(nIDEvent));
      d->threadTimers.erase(static_cast<int>(nIDEvent));
    }
    int id = d->startTimer(ms, Qt::PreciseTimer);
    if (!id) return 0;
    d->threadTimers[id] = lpTimerFunc;
    return static_cast<UINT_PTR>(id);
  }
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl || !impl->widget || impl->destroying) return 0;
  auto it = impl->timers.find(nIDEvent);
  if (it != impl->timers.end()) {
    impl->widget->killTimer(it->second.qtId);
    impl->timers.erase(it);
  }
  int qtId = impl->widget->startTimer(ms, Qt::PreciseTimer);
  if (!qtId) return 0;
  impl->timers[nIDEvent] = TimerEntry{qtId, uElapse, lpTimerFunc};
  return nIDEvent ? nIDEvent : 1;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  if (!hWnd) {
    Dispatcher* d = GetDispatcher();
    if (!d || !d->threadTimers.count(static_cast<int>(uIDEvent))) return FALSE;
    d->killTimer(static_cast<int>(uIDEvent));
    d->threadTimers.erase(static_cast<int>(uIDEvent));
    return TRUE;
  }
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl) return FALSE;
  auto it = impl->timers.find(uIDEvent);
  if (it == impl->timers.end()) return FALSE;
  if (impl->widget) impl->widget->killTimer(it->second.qtId);
  impl->timers.erase(it);
  return TRUE;
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

// ---- Modal loops ----

int CWnd::RunModalLoop(DWORD dwFlags) {
  HWND h = m_hWnd;
  if (!IsWindow(h)) return -1;
  EnsureLoopHooks();
  ModalFrame frame;
  frame.hwnd = h;
  frame.flags = dwFlags;
  frame.depth = WndProcDepth();
  ModalFrame* outer = m_pImpl->modal;
  m_pImpl->modal = &frame;
  m_pImpl->continueModal = true;
  m_nModalResult = -1;
  S().modal.push_back(&frame);
  QEventLoop loop;
  for (;;) {
    if (S().quitPending) break;
    // Destroyed (and maybe deleted) inside the loop: do not touch the object any more.
    if (LookupWnd(h) != this || frame.ended) break;
    if (!ContinueModal()) break;
    loop.processEvents(QEventLoop::WaitForMoreEvents);
  }
  auto& stack = S().modal;
  stack.erase(std::remove(stack.begin(), stack.end(), &frame), stack.end());
  if (!S().held.empty()) {
    // After the code that follows this loop (the closed popup's own tidying) ran.
    RunLaterOnUi([held = std::move(S().held)] {
      for (const std::function<void()>& fn : held) fn();
    });
    S().held.clear();
  }
  if (LookupWnd(h) == this) {
    m_pImpl->modal = outer;
    return m_nModalResult;
  }
  return frame.result;
}

BOOL CWnd::ContinueModal() { return m_pImpl->continueModal ? TRUE : FALSE; }

void CWnd::EndModalLoop(int nResult) {
  m_nModalResult = nResult;
  if (m_pImpl->continueModal) {
    m_pImpl->continueModal = false;
    if (m_pImpl->modal) {
      m_pImpl->modal->result = nResult;
      m_pImpl->modal->ended = true;
    }
    Wake();
  }
}

// ---- Running the loop for a while ----

namespace win {

void RunMessagesFor(DWORD ms) {
  EnsureUiApp();
  EnsureLoopHooks();
  QEventLoop loop;
  QTimer::singleShot(static_cast<int>(ms), &loop, &QEventLoop::quit);
  loop.exec();
}

bool RunMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  EnsureUiApp();
  EnsureLoopHooks();
  QEventLoop loop;
  QElapsedTimer clock;
  clock.start();
  // Wakes the loop now and then so the condition is looked at even when nothing happens.
  QTimer tick;
  tick.start(5);
  while (!done()) {
    if (clock.elapsed() >= static_cast<qint64>(timeoutMs)) return done();
    loop.processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

}  // namespace win
