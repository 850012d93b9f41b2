// Window handles: entries with generation counts, so a handle of a destroyed window never reaches
// a new one that got the same slot. Safe to query from any thread (PostMessage checks here).

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "win/Error.h"
#include "win/Wnd.h"
#include "win/detail/WndImpl.h"

namespace win::detail {
namespace {

constexpr uintptr_t kIndexBits = 24;
constexpr uintptr_t kIndexMask = (uintptr_t{1} << kIndexBits) - 1;

struct WindowSlot {
  uint32_t gen = 0;
  bool used = false;
  CWnd* wnd = nullptr;
  const RemoteWindowOps* ops = nullptr;
  void* context = nullptr;
  std::unique_ptr<CWnd> temp;  // FromHandle's object for a handle without its own
};

struct WindowTable {
  std::mutex mutex;
  std::vector<WindowSlot> entries{1};  // slot 0 is never used
  std::vector<uint32_t> free;
  int live = 0;
  std::atomic<uint64_t> frees{0};  // changed under the mutex by every FreeHandle
};

// The windows a thread looked up last, by slot: drawing code asks for the same few parents and
// children thousands of times a second. An answer holds until any handle is freed (the only
// change that can make a live handle's window another or none).
struct LookupMemo {
  static constexpr size_t kSize = 16;
  struct Entry {
    HWND h = nullptr;
    CWnd* wnd = nullptr;
    uint64_t frees = 0;
  };
  Entry entries[kSize];
  Entry& For(HWND h) { return entries[reinterpret_cast<uintptr_t>(h) % kSize]; }
};
// Initial-exec: this library is loaded with the program, and every post and dispatch reads the
// memo (the default model calls into the loader for each access from a shared library).
#define QO_TLS_IE __attribute__((tls_model("initial-exec")))
thread_local LookupMemo t_lookupMemo QO_TLS_IE;
thread_local LookupMemo t_fromHandleMemo QO_TLS_IE;
#undef QO_TLS_IE

// The memo's window for h, or null when it has none that holds.
CWnd* Remembered(LookupMemo& memo, WindowTable& t, HWND h) {
  const LookupMemo::Entry& e = memo.For(h);
  if (e.h != h || e.frees != t.frees.load(std::memory_order_acquire)) return nullptr;
  return e.wnd;
}
// Caller holds the mutex; wnd is non-null.
void Remember(LookupMemo& memo, WindowTable& t, HWND h, CWnd* wnd) {
  memo.For(h) = LookupMemo::Entry{h, wnd, t.frees.load(std::memory_order_relaxed)};
}

WindowTable& T() {
  static WindowTable* t = new WindowTable;  // lives to the end: handles may be checked during exit
  return *t;
}

HWND Encode(uint32_t index, uint32_t gen) {
  return reinterpret_cast<HWND>((static_cast<uintptr_t>(gen) << kIndexBits) | index);
}

// Index of a live handle, 0 when stale or not ours. Caller holds the mutex.
uint32_t Find(WindowTable& t, HWND h) {
  uintptr_t v = reinterpret_cast<uintptr_t>(h);
  uint32_t index = static_cast<uint32_t>(v & kIndexMask);
  uint32_t gen = static_cast<uint32_t>(v >> kIndexBits);
  if (index == 0 || index >= t.entries.size()) return 0;
  const WindowSlot& s = t.entries[index];
  return s.used && s.gen == gen ? index : 0;
}

HWND Alloc(CWnd* wnd, const RemoteWindowOps* ops, void* context) {
  WindowTable& t = T();
  std::lock_guard lock(t.mutex);
  uint32_t index;
  if (!t.free.empty()) {
    // Most recently freed first: a stale handle meets its reused slot soon, which is what the
    // generation count is for.
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.entries.size());
    t.entries.emplace_back();
  }
  WindowSlot& s = t.entries[index];
  s.gen = s.gen + 1 == 0 || ((s.gen + 1) >> 30) ? 1 : s.gen + 1;
  s.used = true;
  s.wnd = wnd;
  s.ops = ops;
  s.context = context;
  s.temp = nullptr;
  ++t.live;
  return Encode(index, s.gen);
}

struct Observers {
  std::map<int, WindowLifetimeObserver> list;
  int next = 1;
};
Observers& Obs() {
  static Observers* o = new Observers;
  return *o;
}

}  // namespace

HWND AllocHandle(CWnd* wnd) { return Alloc(wnd, nullptr, nullptr); }

void FreeHandle(HWND h) {
  WindowTable& t = T();
  std::unique_ptr<CWnd> temp;  // freed outside the lock
  {
    std::lock_guard lock(t.mutex);
    uint32_t i = Find(t, h);
    if (!i) return;
    t.frees.fetch_add(1, std::memory_order_release);
    WindowSlot& s = t.entries[i];
    temp = std::move(s.temp);
    s = WindowSlot{s.gen, false, nullptr, nullptr, nullptr, nullptr};
    t.free.push_back(i);
    --t.live;
  }
  if (temp) temp->m_hWnd = nullptr;
}

namespace {
// The table's answer under its lock, out of line: the memo's answer (nearly every call, a
// dispatch asks several times per message) then needs no registers saved.
[[gnu::noinline]] CWnd* LookupLocked(WindowTable& t, HWND h) {
  std::lock_guard lock(t.mutex);
  uint32_t i = Find(t, h);
  CWnd* w = i ? t.entries[i].wnd : nullptr;
  if (w) Remember(t_lookupMemo, t, h, w);
  return w;
}

[[gnu::noinline]] bool IsLiveLocked(WindowTable& t, HWND h) {
  std::lock_guard lock(t.mutex);
  return Find(t, h) != 0;
}
}  // namespace

CWnd* LookupWnd(HWND h) {
  if (!h) return nullptr;
  WindowTable& t = T();
  if (CWnd* w = Remembered(t_lookupMemo, t, h)) return w;
  return LookupLocked(t, h);
}

WndImpl* LookupImpl(HWND h) {
  CWnd* w = LookupWnd(h);
  return w ? w->Impl() : nullptr;
}

void NotifyLifetime(HWND h, const std::string& className, bool created) {
  // Copy: an observer may remove itself.
  std::vector<WindowLifetimeObserver> list;
  for (auto& [cookie, fn] : Obs().list) list.push_back(fn);
  for (auto& fn : list) fn(h, className, created);
}

bool RemoteSend(HWND h, UINT msg, WPARAM w, LPARAM l, LRESULT* result) {
  const RemoteWindowOps* ops;
  void* context;
  {
    WindowTable& t = T();
    std::lock_guard lock(t.mutex);
    uint32_t i = Find(t, h);
    if (!i || !t.entries[i].ops) return false;
    ops = t.entries[i].ops;
    context = t.entries[i].context;
  }
  *result = ops->send ? ops->send(context, msg, w, l) : 0;
  return true;
}

int RemotePost(HWND h, UINT msg, WPARAM w, LPARAM l) {
  const RemoteWindowOps* ops;
  void* context;
  {
    WindowTable& t = T();
    // A feed thread posts to the same window thousands of times a second.
    if (Remembered(t_lookupMemo, t, h)) return kPostLocal;
    std::lock_guard lock(t.mutex);
    uint32_t i = Find(t, h);
    if (!i) return kPostNoWindow;
    if (!t.entries[i].ops) {
      if (CWnd* wnd = t.entries[i].wnd) Remember(t_lookupMemo, t, h, wnd);
      return kPostLocal;
    }
    ops = t.entries[i].ops;
    context = t.entries[i].context;
  }
  return ops->post ? ops->post(context, msg, w, l) : FALSE;
}

}  // namespace win::detail

using namespace win::detail;

BOOL IsWindow(HWND hWnd) {
  if (!hWnd) return FALSE;
  WindowTable& t = T();
  if (Remembered(t_lookupMemo, t, hWnd)) return TRUE;
  return IsLiveLocked(t, hWnd) ? TRUE : FALSE;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return LookupWnd(hWnd); }

CWnd* CWnd::FromHandle(HWND hWnd) {
  if (!hWnd) return nullptr;
  WindowTable& t = T();
  if (CWnd* w = Remembered(t_fromHandleMemo, t, hWnd)) return w;
  std::unique_lock lock(t.mutex);
  uint32_t i = Find(t, hWnd);
  if (!i) return nullptr;
  WindowSlot& s = t.entries[i];
  if (s.wnd) {
    Remember(t_fromHandleMemo, t, hWnd, s.wnd);
    return s.wnd;
  }
  if (!s.temp) {
    lock.unlock();
    auto temp = std::make_unique<CWnd>();
    temp->m_hWnd = hWnd;
    lock.lock();
    i = Find(t, hWnd);
    // Gone meanwhile, or another thread made one meanwhile: ours goes, outside the lock.
    if (!i || t.entries[i].temp) {
      CWnd* existing = i ? t.entries[i].temp.get() : nullptr;
      temp->m_hWnd = nullptr;
      lock.unlock();
      temp.reset();
      return existing;
    }
    t.entries[i].temp = std::move(temp);
    return t.entries[i].temp.get();
  }
  Remember(t_fromHandleMemo, t, hWnd, s.temp.get());
  return s.temp.get();
}

namespace win {

int AddWindowLifetimeObserver(WindowLifetimeObserver observer) {
  int cookie = Obs().next++;
  Obs().list[cookie] = std::move(observer);
  return cookie;
}

void RemoveWindowLifetimeObserver(int cookie) { Obs().list.erase(cookie); }

HWND RegisterRemoteWindow(const RemoteWindowOps* ops, void* context) {
  if (!ops) return nullptr;
  return Alloc(nullptr, ops, context);
}

void ReleaseRemoteWindow(HWND hWnd) {
  const RemoteWindowOps* ops = nullptr;
  void* context = nullptr;
  {
    WindowTable& t = T();
    std::lock_guard lock(t.mutex);
    uint32_t i = Find(t, hWnd);
    if (!i || !t.entries[i].ops) return;
    ops = t.entries[i].ops;
    context = t.entries[i].context;
  }
  FreeHandle(hWnd);
  if (ops->release) ops->release(context);
}

bool IsRemoteWindow(HWND hWnd) {
  WindowTable& t = T();
  std::lock_guard lock(t.mutex);
  uint32_t i = Find(t, hWnd);
  return i && t.entries[i].ops;
}

void* GetRemoteWindowContext(HWND hWnd) {
  WindowTable& t = T();
  std::lock_guard lock(t.mutex);
  uint32_t i = Find(t, hWnd);
  return i && t.entries[i].ops ? t.entries[i].context : nullptr;
}

int LiveWindowCount() {
  WindowTable& t = T();
  std::lock_guard lock(t.mutex);
  int n = 0;
  for (const WindowSlot& s : t.entries)
    if (s.used && s.wnd) ++n;
  return n;
}

}  // namespace win
