/*
 * Implements waitable handles on one mutex and one condition variable. The handle table owns
 * objects through shared pointers, the name table only watches them through weak ones, and g_lock
 * guards both tables and the objects' state. Calls that may let a waiter go on notify; sleepers in
 * WaitImpl then wake, retest IsSignalled and call Acquire without dropping the lock in between, so
 * an auto-reset event releases just one wait. Functions ending in Locked expect the caller to hold
 * g_lock, which is not recursive. The lock classes at the end wrap these calls, except
 * CCriticalSection and CTimedMutex, which use standard mutexes.
 */
#include "win/Sync.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <vector>

#include "win/detail/SyncObjects.h"
#include "win/detail/TsanSync.h"

namespace win::detail {

namespace {

// Never destroyed: threads may still wait or close handles while the process exits.
std::mutex& g_lock = *new std::mutex;
std::condition_variable& g_changed = *new std::condition_variable;
auto& g_handles = *new std::unordered_map<uintptr_t, std::shared_ptr<SyncObject>>;
auto& g_names = *new std::map<std::string, std::weak_ptr<SyncObject>>;
uintptr_t g_nextHandle = 0x1000;

// Acquire's result says whether the object had been abandoned, which cannot happen to an event. A
// manual event stays signalled until ResetEvent; otherwise the first waiter to get the lock clears
// it and the others sleep on.
struct EventObject : SyncObject {
  bool IsSignalled(DWORD) const override { return signalled; }
  bool Acquire(DWORD) override {
    if (!manual) signalled = false;
    return false;
  }
  bool manual = false;
  bool signalled = false;
};

struct SemaphoreObject : SyncObject {
  bool IsSignalled(DWORD) const override { return count > 0; }
  bool Acquire(DWORD) override {
    // Acquire follows a successful IsSignalled under the same lock, so count does not fall below
    // 0.
    --count;
    return false;
  }
  LONG count = 0;
  LONG maximum = 1;
};

// Acquire needs RememberOwned, whose body uses t_owned, and that list's destructor needs the
// complete MutexObject; the forward declarations break the circle.
struct MutexObject;
void RememberOwned(const std::shared_ptr<MutexObject>& m);

struct MutexObject : SyncObject, std::enable_shared_from_this<MutexObject> {
  ~MutexObject() override {
    if (lockFd >= 0) ::close(lockFd);  // the kernel drops the file lock with it
  }
  // The owner sees its own mutex as signalled, which is what lets it lock again without blocking.
  bool IsSignalled(DWORD threadId) const override { return owner == 0 || owner == threadId; }
  bool Acquire(DWORD threadId) override {
    bool wasAbandoned = abandoned;
    // Cleared as the new owner takes over, so one wait alone reports the abandonment.
    abandoned = false;
    // A nested lock only raises recursion; the thread's list needs the mutex just when ownership
    // changes.
    if (owner != threadId) {
      owner = threadId;
      RememberOwned(shared_from_this());
    }
    ++recursion;
    return wasAbandoned;
  }
  // Thread id of the owner, 0 when free. recursion is above 0 exactly while an owner is set.
  DWORD owner = 0;
  int recursion = 0;
  bool abandoned = false;
  // Stays -1 for an unnamed mutex and for a named one whose file could not be locked.
  int lockFd = -1;
};

// Set once the thread's list below is gone. The thread-locals of the main thread end before the
// statics do, and a static's destructor may still take a mutex then.
thread_local bool t_ownedGone = false;

// Mutexes the calling thread owns; a thread that ends still owning one abandons it.
struct OwnedMutexes {
  ~OwnedMutexes() {
    t_ownedGone = true;
    std::lock_guard lk(g_lock);
    DWORD me = CurrentThreadId();
    bool changed = false;
    for (auto& weak : list) {
      auto m = weak.lock();
      // Entries outlast a release, so the list can name mutexes that are free or belong to another
      // thread by now; the owner test skips them.
      if (m && m->owner == me) {
        m->owner = 0;
        m->recursion = 0;
        m->abandoned = true;
        changed = true;
      }
    }
    if (changed) g_changed.notify_all();
  }
  std::vector<std::weak_ptr<MutexObject>> list;
};
thread_local OwnedMutexes t_owned;

void RememberOwned(const std::shared_ptr<MutexObject>& m) {
  if (t_ownedGone) return;  // the thread is ending: a mutex it keeps now is not abandoned
  auto& list = t_owned.list;
  std::erase_if(list, [](const std::weak_ptr<MutexObject>& w) { return w.expired(); });
  list.push_back(m);
}

thread_local std::shared_ptr<ThreadObject> t_self;

// Values go up in steps of 4: 0x1000, 0x1004, 0x1008. Code that already holds g_lock must use this
// one, as AddHandle would block on the lock.
HANDLE AddHandleLocked(std::shared_ptr<SyncObject> object) {
  uintptr_t value = g_nextHandle;
  g_nextHandle += 4;
  g_handles.emplace(value, std::move(object));
  return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<SyncObject> FindLocked(HANDLE handle) {
  auto it = g_handles.find(reinterpret_cast<uintptr_t>(handle));
  return it == g_handles.end() ? nullptr : it->second;
}

// A live object of this process with the given name, or null.
std::shared_ptr<SyncObject> FindNamedLocked(const std::string& name) {
  auto it = g_names.find(name);
  if (it == g_names.end()) return nullptr;
  auto object = it->second.lock();
  // Nothing removes a name when its object dies. The dead entry goes here, on the next lookup, and
  // the name can then be given to an object of another kind.
  if (!object) g_names.erase(it);
  return object;
}

}  // namespace

std::mutex& SyncLock() { return g_lock; }
void NotifyWaiters() { g_changed.notify_all(); }
std::condition_variable& SyncChanged() { return g_changed; }

HANDLE AddHandle(std::shared_ptr<SyncObject> object) {
  std::lock_guard lk(g_lock);
  return AddHandleLocked(std::move(object));
}

std::shared_ptr<SyncObject> FindObject(HANDLE handle) {
  std::lock_guard lk(g_lock);
  auto object = FindLocked(handle);
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

DWORD CurrentThreadId() {
  thread_local DWORD id = static_cast<DWORD>(::syscall(SYS_gettid));
  return id;
}

void SetCurrentThreadObject(std::shared_ptr<ThreadObject> self) { t_self = std::move(self); }
std::shared_ptr<ThreadObject> CurrentThreadObject() { return t_self; }

// Parks the calling thread while its suspendCount is positive. The wait gives up g_lock, so
// another thread can lower the count, and it ends only after a notification. A thread without a
// ThreadObject passes straight through.
void HonourSuspend() {
  if (!t_self) return;
  std::unique_lock lk(g_lock);
  if (t_self->suspendCount <= 0) return;
  t_self->held = true;
  g_changed.wait(lk, [] { return t_self->suspendCount <= 0; });
  t_self->held = false;
}

// Returns -1 for an unknown handle, which differs from 0 for an object that nobody waits on.
int WaitersOn(HANDLE handle) {
  std::lock_guard lk(g_lock);
  auto object = FindLocked(handle);
  return object ? object->waiters : -1;
}

bool IsHeldBySuspend(HANDLE thread) {
  std::lock_guard lk(g_lock);
  auto object = std::dynamic_pointer_cast<ThreadObject>(FindLocked(thread));
  return object && object->held;
}

}  // namespace win::detail

using namespace win::detail;

namespace {

// The returned pointer keeps the object alive once the lock is dropped, so a caller can lock again
// and change it even if the handle is closed in between. A handle of another kind fails like an
// unknown one.
template <class T>
std::shared_ptr<T> FindAs(HANDLE handle) {
  std::lock_guard lk(SyncLock());
  auto object = std::dynamic_pointer_cast<T>(FindLocked(handle));
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

// Creates or opens a process-local named object. An existing object of another kind fails with
// ERROR_INVALID_HANDLE, as names share one space.
template <class T, class Init>
HANDLE CreateNamed(LPCSTR name, Init init) {
  std::lock_guard lk(SyncLock());
  if (name && *name) {
    if (auto existing = FindNamedLocked(name)) {
      if (!std::dynamic_pointer_cast<T>(existing)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
      }
      // The existing object keeps its state: init does not run, so this call's initial values and
      // initial ownership have no effect.
      SetLastError(ERROR_ALREADY_EXISTS);
      return AddHandleLocked(existing);
    }
  }
  auto object = std::make_shared<T>();
  // init runs with the lock held and sets the last error itself when it fails. The name is entered
  // only afterwards, so a failed creation leaves no trace in either table.
  if (!init(*object)) return nullptr;
  if (name && *name) {
    object->name = name;
    g_names[name] = object;
  }
  SetLastError(ERROR_SUCCESS);
  return AddHandleLocked(object);
}

uint32_t Fnv1a32(const std::string& text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

// A file name that cannot climb out of the folder or collide by accident.
std::string LockFileName(const std::string& name) {
  std::string safe;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_' || c == '.';
    safe += ok ? c : '_';
  }
  // With prefix, hash and suffix the result is at most 140 characters, well within the usual limit
  // of 255 for a file name.
  if (safe.size() > 120) safe.resize(120);
  char hash[16];
  // The hash covers the unchanged name: "a/b" and "a_b" both turn into "a_b" above, but their
  // hashes differ.
  std::snprintf(hash, sizeof hash, "%08x", Fnv1a32(name));
  return "mutex-" + safe + "-" + hash + ".lock";
}

bool SafeFolder(const std::string& path) {
  ::mkdir(path.c_str(), 0700);
  struct stat st {};
  // The result of mkdir is not needed, since this looks at whatever is there now. lstat does not
  // follow a symbolic link, so a link in place of the folder fails the directory test.
  if (::lstat(path.c_str(), &st) != 0) return false;
  // Mode 0700 leaves nothing under the mask 077 and passes; 0750 leaves 050 and is refused.
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

DWORD WaitImpl(DWORD count, const HANDLE* handles, bool waitAll, DWORD milliseconds) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  // Must come before the lock is taken, because HonourSuspend locks the same mutex.
  HonourSuspend();
  const DWORD me = CurrentThreadId();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  std::unique_lock lk(SyncLock());
  std::vector<std::shared_ptr<SyncObject>> objects;
  for (DWORD i = 0; i < count; ++i) {
    auto object = FindLocked(handles[i]);
    if (!object) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    // Compares objects, not handle values, so two handles to one object are caught as well. With a
    // semaphore at count 1, both entries would look signalled and acquiring both would take the
    // count to -1.
    for (auto& seen : objects) {
      if (waitAll && seen == object) {  // acquiring one object twice has no meaning
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
      }
    }
    objects.push_back(std::move(object));
  }
  // Counted while this call lasts (every change of the count happens under the lock).
  struct Waiting {
    std::vector<std::shared_ptr<SyncObject>>& list;
    explicit Waiting(std::vector<std::shared_ptr<SyncObject>>& l) : list(l) {
      for (auto& o : list) ++o->waiters;
    }
    // waiting is declared after lk and so destroyed before it: the counts drop while the lock is
    // still held, whichever return is taken.
    ~Waiting() {
      for (auto& o : list) --o->waiters;
    }
  } waiting(objects);
  for (;;) {
    if (waitAll) {
      // Nothing is acquired until all objects are signalled at once, so a waiting thread never
      // sits on some of them.
      bool all = true;
      for (auto& o : objects) all = all && o->IsSignalled(me);
      if (all) {
        DWORD result = WAIT_OBJECT_0;
        for (DWORD i = 0; i < count; ++i) {
          // Acquire must stay on the left of &&, or objects after the first abandoned one would
          // not be acquired. If indexes 2 and 3 are abandoned, the result is 0x80 + 2 = 0x82.
          if (objects[i]->Acquire(me) && result == WAIT_OBJECT_0) result = WAIT_ABANDONED_0 + i;
        }
        return result;
      }
    } else {
      for (DWORD i = 0; i < count; ++i) {
        if (objects[i]->IsSignalled(me)) {
          return (objects[i]->Acquire(me) ? WAIT_ABANDONED_0 : WAIT_OBJECT_0) + i;
        }
      }
    }
    // The objects are tested before the time, so a timeout of 0 polls once and an object signalled
    // right at the deadline is still taken.
    if (milliseconds == 0) return WAIT_TIMEOUT;
    if (milliseconds == INFINITE) {
      g_changed.wait(lk);
    } else if (std::chrono::steady_clock::now() >= deadline) {
      return WAIT_TIMEOUT;
    } else {
      g_changed.wait_until(lk, deadline);
    }
  }
}

}  // namespace

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR name) {
  return CreateNamed<EventObject>(name, [&](EventObject& e) {
    e.manual = manualReset != FALSE;
    e.signalled = initialState != FALSE;
    return true;
  });
}

BOOL SetEvent(HANDLE event) {
  auto e = FindAs<EventObject>(event);
  if (!e) return FALSE;
  std::lock_guard lk(SyncLock());
  e->signalled = true;
  NotifyWaiters();
  return TRUE;
}

BOOL ResetEvent(HANDLE event) {
  auto e = FindAs<EventObject>(event);
  if (!e) return FALSE;
  std::lock_guard lk(SyncLock());
  // No notification is needed, as clearing an event cannot let a waiter go on.
  e->signalled = false;
  return TRUE;
}

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCSTR name) {
  const DWORD me = CurrentThreadId();
  auto own = [&](MutexObject& m) {
    if (initialOwner) {
      m.owner = me;
      m.recursion = 1;
      RememberOwned(m.shared_from_this());
    }
  };
  if (!name || !*name) {
    return CreateNamed<MutexObject>(nullptr, [&](MutexObject& m) {
      own(m);
      return true;
    });
  }
  std::string folder = win::RuntimeFolder();
  if (folder.empty()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  std::string path = folder + "/" + LockFileName(name);
  bool existedElsewhere = false;
  HANDLE h = CreateNamed<MutexObject>(name, [&](MutexObject& m) {
    // O_CLOEXEC keeps a program started from here from inheriting the descriptor, and with it the
    // file lock, past this process's end. O_NOFOLLOW refuses a symbolic link at this path.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      SetLastError(ERROR_ACCESS_DENIED);
      return false;
    }
    // LOCK_NB returns at once; blocking here would stall every user of the sync lock. Without the
    // file lock the mutex is created unowned, even if initialOwner was set.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      m.lockFd = fd;
      own(m);
    } else {
      ::close(fd);  // another process holds the name
      existedElsewhere = true;
    }
    return true;
  });
  // Has to follow CreateNamed, which ends a creation with ERROR_SUCCESS.
  if (h && existedElsewhere) SetLastError(ERROR_ALREADY_EXISTS);
  return h;
}

BOOL ReleaseMutex(HANDLE mutex) {
  auto m = FindAs<MutexObject>(mutex);
  if (!m) return FALSE;
  std::lock_guard lk(SyncLock());
  if (m->owner != CurrentThreadId() || m->recursion <= 0) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  // Only the outermost release frees the mutex, so inner ones wake nobody.
  if (--m->recursion == 0) {
    m->owner = 0;
    NotifyWaiters();
  }
  return TRUE;
}

HANDLE CreateSemaphore(LPSECURITY_ATTRIBUTES, LONG initialCount, LONG maximumCount, LPCSTR name) {
  if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateNamed<SemaphoreObject>(name, [&](SemaphoreObject& s) {
    s.count = initialCount;
    s.maximum = maximumCount;
    return true;
  });
}

BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LONG* previousCount) {
  auto s = FindAs<SemaphoreObject>(semaphore);
  if (!s) return FALSE;
  std::lock_guard lk(SyncLock());
  if (releaseCount <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Subtracting avoids the overflow that count + releaseCount could cause. With maximum 5 and
  // count 3, releasing 2 is accepted and releasing 3 fails with the count unchanged.
  if (releaseCount > s->maximum - s->count) {
    SetLastError(ERROR_TOO_MANY_POSTS);
    return FALSE;
  }
  if (previousCount) *previousCount = s->count;
  s->count += releaseCount;
  NotifyWaiters();
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  return WaitImpl(1, &handle, false, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
  return WaitImpl(count, handles, waitAll != FALSE, milliseconds);
}

BOOL CloseHandle(HANDLE handle) {
  std::shared_ptr<SyncObject> last;  // freed outside the lock
  std::lock_guard lk(SyncLock());
  auto it = g_handles.find(reinterpret_cast<uintptr_t>(handle));
  if (it == g_handles.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // A wait in progress holds its own pointer, so closing the handle does not end that wait.
  last = std::move(it->second);
  g_handles.erase(it);
  return TRUE;
}

// Must run before the other critical section calls, which use impl without a null check.
void InitializeCriticalSection(LPCRITICAL_SECTION cs) {
  cs->impl = std::make_unique<std::recursive_mutex>();
}
void EnterCriticalSection(LPCRITICAL_SECTION cs) { cs->impl->lock(); }
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) { return cs->impl->try_lock() ? TRUE : FALSE; }
void LeaveCriticalSection(LPCRITICAL_SECTION cs) { cs->impl->unlock(); }
void DeleteCriticalSection(LPCRITICAL_SECTION cs) { cs->impl.reset(); }

CSyncObject::~CSyncObject() {
  if (m_hObject) ::CloseHandle(m_hObject);
}

BOOL CSyncObject::Lock(DWORD timeout) {
  DWORD r = ::WaitForSingleObject(m_hObject, timeout);
  // An abandoned mutex counts as locked, because the wait has made the caller its owner.
  return r == WAIT_OBJECT_0 || r == WAIT_ABANDONED_0;
}

// m_hObject stays null in this class, so the base version's wait on a handle would fail; locking
// goes to m_mutex instead.
BOOL CCriticalSection::Lock(DWORD timeout) {
  if (timeout == INFINITE) {
    m_mutex.lock();
    return TRUE;
  }
  win::detail::TsanTryLockBegin(m_mutex.native_handle());
  const bool locked = m_mutex.try_lock_for(std::chrono::milliseconds(timeout));
  win::detail::TsanTryLockEnd(m_mutex.native_handle(), locked);
  return locked ? TRUE : FALSE;
}

BOOL CCriticalSection::Unlock() {
  m_mutex.unlock();
  return TRUE;
}

bool win::CTimedMutex::TryLockFor(std::chrono::nanoseconds wait) {
  win::detail::TsanTryLockBegin(m_mutex.native_handle());
  const bool locked = m_mutex.try_lock_for(wait);
  win::detail::TsanTryLockEnd(m_mutex.native_handle(), locked);
  return locked;
}

CEvent::CEvent(BOOL initiallyOwn, BOOL manualReset, LPCSTR name, LPSECURITY_ATTRIBUTES sa) {
  // The argument order changes here: initiallyOwn becomes the event's initial state and comes
  // after manualReset.
  m_hObject = ::CreateEvent(sa, manualReset, initiallyOwn, name);
}
BOOL CEvent::SetEvent() { return ::SetEvent(m_hObject); }
BOOL CEvent::ResetEvent() { return ::ResetEvent(m_hObject); }

CMutex::CMutex(BOOL initiallyOwn, LPCSTR name, LPSECURITY_ATTRIBUTES sa) {
  m_hObject = ::CreateMutex(sa, initiallyOwn, name);
}
BOOL CMutex::Unlock() { return ::ReleaseMutex(m_hObject); }

CSemaphore::CSemaphore(LONG initialCount, LONG maxCount, LPCSTR name, LPSECURITY_ATTRIBUTES sa) {
  m_hObject = ::CreateSemaphore(sa, initialCount, maxCount, name);
}
BOOL CSemaphore::Unlock() { return Unlock(1, nullptr); }
BOOL CSemaphore::Unlock(LONG count, LONG* previousCount) {
  return ::ReleaseSemaphore(m_hObject, count, previousCount);
}

CSingleLock::CSingleLock(CSyncObject* object, BOOL initialLock) : m_object(object) {
  if (initialLock) Lock();
}

CSingleLock::~CSingleLock() {
  if (m_locked) Unlock();
}

BOOL CSingleLock::Lock(DWORD timeout) {
  if (!m_object) return FALSE;
  m_locked = m_object->Lock(timeout);
  return m_locked;
}

BOOL CSingleLock::Unlock() {
  if (!m_object || !m_locked) return TRUE;
  // If the release fails, for instance because another thread owns the mutex, m_locked stays set
  // and the result is FALSE.
  m_locked = !m_object->Unlock();
  return !m_locked;
}

namespace win {

// The first variable that is set and not empty decides. If its folder is refused, the result is
// empty and the next candidate is not tried; CreateMutex then fails for named mutexes.
std::string RuntimeFolder() {
  std::string folder;
  if (const char* own = std::getenv("QO_RUNTIME_DIR"); own && *own) {
    folder = own;
  } else if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg) {
    folder = std::string(xdg) + "/qozRuvo";
  } else {
    folder = "/tmp/qozRuvo-" + std::to_string(::getuid());
  }
  return SafeFolder(folder) ? folder : std::string();
}

}  // namespace win
