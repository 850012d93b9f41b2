#include "win/Thread.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <system_error>
#include <thread>

#include "win/detail/SyncObjects.h"

using namespace win::detail;

namespace {

constexpr uintptr_t kCurrentProcess = static_cast<uintptr_t>(-1);
constexpr uintptr_t kCurrentThread = static_cast<uintptr_t>(-2);

std::atomic<DWORD> g_priorityClass{NORMAL_PRIORITY_CLASS};
thread_local LCID t_locale = 1028;
// Priority of a thread this layer did not start (the main thread, the UI thread).
thread_local int t_ownPriority = THREAD_PRIORITY_NORMAL;

// The thread object behind a handle; for the pseudo handle, the caller's (null when this layer
// did not start the caller).
std::shared_ptr<ThreadObject> ResolveThread(HANDLE thread, bool* isSelf, bool* valid) {
  *isSelf = reinterpret_cast<uintptr_t>(thread) == kCurrentThread;
  *valid = true;
  if (*isSelf) return CurrentThreadObject();
  auto object = std::dynamic_pointer_cast<ThreadObject>(FindObject(thread));
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    *valid = false;
  }
  return object;
}

void RunThread(const std::shared_ptr<ThreadObject>& self, const std::function<DWORD()>& body) {
  SetCurrentThreadObject(self);
  {
    std::lock_guard lk(SyncLock());
    self->id = CurrentThreadId();
    NotifyWaiters();
  }
  HonourSuspend();
  DWORD code = static_cast<DWORD>(-1);
  try {
    code = body();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "thread %u ended by an exception: %s\n", CurrentThreadId(), e.what());
  } catch (...) {
    std::fprintf(stderr, "thread %u ended by an exception\n", CurrentThreadId());
  }
  std::lock_guard lk(SyncLock());
  self->exitCode = code;
  self->finished = true;
  NotifyWaiters();
}

}  // namespace

namespace win {

HANDLE StartThread(std::function<DWORD()> body, bool suspended, DWORD* threadId) {
  auto self = std::make_shared<ThreadObject>();
  self->suspendCount = suspended ? 1 : 0;
  HANDLE handle = AddHandle(self);
  try {
    std::thread([self, body = std::move(body)] { RunThread(self, body); }).detach();
  } catch (const std::system_error&) {
    CloseHandle(handle);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (threadId) {
    // The id exists once the thread runs (suspended threads run up to their first wait).
    std::unique_lock lk(SyncLock());
    SyncChanged().wait(lk, [&] { return self->id != 0; });
    *threadId = self->id;
  }
  return handle;
}

}  // namespace win

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, size_t, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD flags, LPDWORD threadId) {
  if (!start) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return win::StartThread([start, parameter] { return start(parameter); },
                          (flags & CREATE_SUSPENDED) != 0, threadId);
}

uintptr_t _beginthread(void (*start)(void*), unsigned, void* argument) {
  if (!start) return static_cast<uintptr_t>(-1);
  // The handle is closed by the thread itself when it ends, so the thread must learn it first.
  auto handleBox = std::make_shared<std::atomic<HANDLE>>(nullptr);
  HANDLE h = win::StartThread(
      [start, argument, handleBox] {
        start(argument);
        HANDLE self;
        while (!(self = handleBox->load())) std::this_thread::yield();
        ::CloseHandle(self);
        return DWORD(0);
      },
      false, nullptr);
  if (!h) return static_cast<uintptr_t>(-1);
  handleBox->store(h);
  return reinterpret_cast<uintptr_t>(h);
}

DWORD SuspendThread(HANDLE thread) {
  bool self = false, valid = false;
  auto t = ResolveThread(thread, &self, &valid);
  if (!t) return valid ? 0 : static_cast<DWORD>(-1);
  std::lock_guard lk(SyncLock());
  return static_cast<DWORD>(t->suspendCount++);
}

DWORD ResumeThread(HANDLE thread) {
  bool self = false, valid = false;
  auto t = ResolveThread(thread, &self, &valid);
  if (!t) return valid ? 0 : static_cast<DWORD>(-1);
  std::lock_guard lk(SyncLock());
  int previous = t->suspendCount;
  if (previous > 0) --t->suspendCount;
  NotifyWaiters();
  return static_cast<DWORD>(previous);
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
  bool self = false, valid = false;
  auto t = ResolveThread(thread, &self, &valid);
  if (!valid || !exitCode) return FALSE;
  if (!t) {  // a thread this layer did not start, asking about itself: it runs
    *exitCode = STILL_ACTIVE;
    return TRUE;
  }
  std::lock_guard lk(SyncLock());
  *exitCode = t->finished ? t->exitCode : STILL_ACTIVE;
  return TRUE;
}

HANDLE GetCurrentThread() { return reinterpret_cast<HANDLE>(kCurrentThread); }
HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(kCurrentProcess); }
DWORD GetCurrentThreadId() { return CurrentThreadId(); }
DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

DWORD GetThreadId(HANDLE thread) {
  bool self = false, valid = false;
  auto t = ResolveThread(thread, &self, &valid);
  if (self) return CurrentThreadId();
  if (!t) return 0;
  std::unique_lock lk(SyncLock());
  SyncChanged().wait(lk, [&] { return t->id != 0 || t->finished; });
  return t->id;
}

BOOL SetThreadPriority(HANDLE thread, int priority) {
  bool self = false, valid = false;
  auto t = ResolveThread(thread, &self, &valid);
  if (!valid) return FALSE;
  if (!t) {
    t_ownPriority = priority;
    return TRUE;
  }
  std::lock_guard lk(SyncLock());
  t->priority = priority;
  return TRUE;
}

int GetThreadPriority(HANDLE thread) {
  bool self = false, valid = false;
  auto t = ResolveThread(thread, &self, &valid);
  if (!valid) return THREAD_PRIORITY_ERROR_RETURN;
  if (!t) return t_ownPriority;
  std::lock_guard lk(SyncLock());
  return t->priority;
}

BOOL SetPriorityClass(HANDLE process, DWORD priorityClass) {
  if (reinterpret_cast<uintptr_t>(process) != kCurrentProcess) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  g_priorityClass = priorityClass;
  return TRUE;
}

DWORD GetPriorityClass(HANDLE process) {
  if (reinterpret_cast<uintptr_t>(process) != kCurrentProcess) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return g_priorityClass;
}

LCID GetThreadLocale() { return t_locale; }
BOOL SetThreadLocale(LCID locale) {
  t_locale = locale;
  return TRUE;
}

void Sleep(DWORD milliseconds) {
  HonourSuspend();
  if (milliseconds == INFINITE) {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
  }
  if (milliseconds == 0) {
    std::this_thread::yield();
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
}
