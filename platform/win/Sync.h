#pragma once
// Kernel-style synchronisation: events, mutexes, semaphores and waits on handles; critical
// sections; the framework's lock classes; interlocked counters.
//
// Every waitable object (event, mutex, semaphore, thread) lives in one handle table. Handle
// values are never reused, so a closed handle fails with ERROR_INVALID_HANDLE instead of reaching
// another object. An object stays alive while a handle or a wait still refers to it.
//
// A named mutex stands for the whole machine: it is a lock file in the user's runtime folder
// ($QO_RUNTIME_DIR, else $XDG_RUNTIME_DIR/qozRuvo, else /tmp/qozRuvo-<uid>, mode 0700). The
// process that creates it holds an exclusive lock on the file for as long as it keeps a handle;
// a CreateMutex in another process then still returns a handle but GetLastError() gives
// ERROR_ALREADY_EXISTS. The kernel drops the lock when the holder dies, so a crashed instance
// never blocks the next start. Waiting on a named mutex orders threads of this process only.
// Named events and semaphores are known by name inside this process only.

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "win/Error.h"
#include "win/Types.h"

constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
constexpr DWORD WAIT_ABANDONED = 0x00000080;
constexpr DWORD WAIT_ABANDONED_0 = WAIT_ABANDONED;
constexpr DWORD WAIT_TIMEOUT = 0x00000102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;
constexpr DWORD STILL_ACTIVE = 259;


struct SECURITY_ATTRIBUTES;  // accepted and ignored
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// Events. A named event created again in this process returns a new handle to the same event
// and ERROR_ALREADY_EXISTS.
HANDLE CreateEvent(LPSECURITY_ATTRIBUTES sa, BOOL manualReset, BOOL initialState, LPCSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

// Mutexes. Unnamed and process-local named mutexes are recursive and owned by a thread; a mutex
// whose owner thread ends without releasing it is handed to the next waiter with
// WAIT_ABANDONED. See the top of this file for machine-wide names.
HANDLE CreateMutex(LPSECURITY_ATTRIBUTES sa, BOOL initialOwner, LPCSTR name);
inline HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES sa, BOOL initialOwner, LPCSTR name) {
  return CreateMutex(sa, initialOwner, name);
}
BOOL ReleaseMutex(HANDLE mutex);  // FALSE with ERROR_NOT_OWNER unless the caller owns it

HANDLE CreateSemaphore(LPSECURITY_ATTRIBUTES sa, LONG initialCount, LONG maximumCount, LPCSTR name);
// FALSE with ERROR_TOO_MANY_POSTS when the count would pass the maximum.
BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LONG* previousCount);

// Waits take milliseconds or INFINITE. A wait that acquires an auto-reset event resets it, one
// that acquires a semaphore decrements it, one that acquires a mutex owns it.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
// WAIT_OBJECT_0 + i for the lowest signalled index i (waitAll FALSE) or WAIT_OBJECT_0 once all
// are signalled together (waitAll TRUE); WAIT_ABANDONED_0 + i when that object is an abandoned
// mutex. At most MAXIMUM_WAIT_OBJECTS handles.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);

// Closes any handle of the table; the last handle of an object frees it.
BOOL CloseHandle(HANDLE handle);

// A recursive lock for code that declares the plain structure and pairs the calls.
struct CRITICAL_SECTION {
  std::unique_ptr<std::recursive_mutex> impl;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;
void InitializeCriticalSection(LPCRITICAL_SECTION cs);
void EnterCriticalSection(LPCRITICAL_SECTION cs);
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs);
void LeaveCriticalSection(LPCRITICAL_SECTION cs);
void DeleteCriticalSection(LPCRITICAL_SECTION cs);

// Holds a critical section for a scope, so that no return or exception leaves it entered.
class CCriticalSectionGuard {
 public:
  explicit CCriticalSectionGuard(LPCRITICAL_SECTION cs) : m_cs(cs) { EnterCriticalSection(m_cs); }
  ~CCriticalSectionGuard() { LeaveCriticalSection(m_cs); }
  CCriticalSectionGuard(const CCriticalSectionGuard&) = delete;
  CCriticalSectionGuard& operator=(const CCriticalSectionGuard&) = delete;

 private:
  LPCRITICAL_SECTION m_cs;  // not owned
};

// Interlocked operations on 32-bit counters shared between threads.
inline LONG InterlockedIncrement(volatile LONG* p) {
  return std::atomic_ref<LONG>(*const_cast<LONG*>(p)).fetch_add(1) + 1;
}
inline LONG InterlockedDecrement(volatile LONG* p) {
  return std::atomic_ref<LONG>(*const_cast<LONG*>(p)).fetch_sub(1) - 1;
}
// The previous value.
inline LONG InterlockedExchange(volatile LONG* p, LONG value) {
  return std::atomic_ref<LONG>(*const_cast<LONG*>(p)).exchange(value);
}
inline LONG InterlockedExchangeAdd(volatile LONG* p, LONG value) {
  return std::atomic_ref<LONG>(*const_cast<LONG*>(p)).fetch_add(value);
}
// Stores exchange when *p equals comparand; returns the value *p had.
inline LONG InterlockedCompareExchange(volatile LONG* p, LONG exchange, LONG comparand) {
  std::atomic_ref<LONG>(*const_cast<LONG*>(p)).compare_exchange_strong(comparand, exchange);
  return comparand;
}

// The framework's lock objects.
class CSyncObject {
 public:
  virtual ~CSyncObject();
  virtual BOOL Lock(DWORD timeout = INFINITE);
  virtual BOOL Unlock() = 0;
  operator HANDLE() const { return m_hObject; }
  HANDLE m_hObject = nullptr;

 protected:
  CSyncObject() = default;
  CSyncObject(const CSyncObject&) = delete;
  CSyncObject& operator=(const CSyncObject&) = delete;
};

// Recursive, in-process; not a handle.
class CCriticalSection : public CSyncObject {
 public:
  CCriticalSection() = default;
  BOOL Lock(DWORD timeout = INFINITE) override;
  BOOL Unlock() override;

 private:
  std::recursive_timed_mutex m_mutex;
};

class CEvent : public CSyncObject {
 public:
  explicit CEvent(BOOL initiallyOwn = FALSE, BOOL manualReset = FALSE, LPCSTR name = nullptr,
                  LPSECURITY_ATTRIBUTES sa = nullptr);
  BOOL SetEvent();
  BOOL ResetEvent();
  BOOL Unlock() override { return TRUE; }
};

class CMutex : public CSyncObject {
 public:
  explicit CMutex(BOOL initiallyOwn = FALSE, LPCSTR name = nullptr,
                  LPSECURITY_ATTRIBUTES sa = nullptr);
  BOOL Unlock() override;
};

class CSemaphore : public CSyncObject {
 public:
  explicit CSemaphore(LONG initialCount = 1, LONG maxCount = 1, LPCSTR name = nullptr,
                      LPSECURITY_ATTRIBUTES sa = nullptr);
  BOOL Unlock() override;
  BOOL Unlock(LONG count, LONG* previousCount = nullptr);
};

// Holds one sync object for a scope; unlocks on destruction when still locked.
class CSingleLock {
 public:
  explicit CSingleLock(CSyncObject* object, BOOL initialLock = FALSE);
  ~CSingleLock();
  CSingleLock(const CSingleLock&) = delete;
  CSingleLock& operator=(const CSingleLock&) = delete;
  BOOL Lock(DWORD timeout = INFINITE);
  BOOL Unlock();
  BOOL IsLocked() const { return m_locked; }

 private:
  CSyncObject* m_object;  // not owned
  BOOL m_locked = FALSE;
};

namespace win {

// std::timed_mutex for scoped locks with a bounded wait (std::unique_lock(m, duration)), whose
// timed lock the thread sanitizer sees: libstdc++ takes it through pthread_mutex_clocklock, which
// GCC 12's sanitizer does not intercept, so it would miss the lock and report the unlock and every
// access made under it.
class CTimedMutex {
 public:
  CTimedMutex() = default;
  CTimedMutex(const CTimedMutex&) = delete;
  CTimedMutex& operator=(const CTimedMutex&) = delete;
  void lock() { m_mutex.lock(); }
  bool try_lock() { return m_mutex.try_lock(); }
  void unlock() { m_mutex.unlock(); }
  template <class Rep, class Period>
  bool try_lock_for(const std::chrono::duration<Rep, Period>& wait) {
    return TryLockFor(std::chrono::duration_cast<std::chrono::nanoseconds>(wait));
  }

 private:
  bool TryLockFor(std::chrono::nanoseconds wait);
  std::timed_mutex m_mutex;
};

// The folder that holds the lock files of named mutexes, created (0700) when missing; empty
// when no safe folder can be had (an existing one owned by another user or open to others).
std::string RuntimeFolder();

}  // namespace win
