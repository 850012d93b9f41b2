#pragma once
// Private: the objects behind waitable handles. One lock guards the state of every object and
// one condition wakes all waiters on any change; the program has few threads, and one lock makes
// waiting on several objects at once (all of them or any) simple and exact.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "win/Types.h"

namespace win::detail {

std::mutex& SyncLock();
// Call with SyncLock() held after changing an object's state.
void NotifyWaiters();
// Signalled on every change; wait on it with SyncLock() held.
std::condition_variable& SyncChanged();

struct SyncObject {
  virtual ~SyncObject() = default;
  // Both are called with SyncLock() held. Acquire returns true when it took an abandoned mutex.
  virtual bool IsSignalled(DWORD threadId) const = 0;
  virtual bool Acquire(DWORD threadId) { return false; }
  std::string name;  // empty for unnamed objects
  int waiters = 0;   // threads in a wait on it, under SyncLock()
};

struct ThreadObject : SyncObject {
  bool IsSignalled(DWORD) const override { return finished; }
  DWORD id = 0;
  bool finished = false;
  DWORD exitCode = 259;  // STILL_ACTIVE
  int suspendCount = 0;
  int priority = 0;
  bool held = false;  // stopped at a wait or sleep by SuspendThread
};

// Adds an object to the handle table. Takes SyncLock() itself.
HANDLE AddHandle(std::shared_ptr<SyncObject> object);
// The object behind a handle, or null (the last error is then ERROR_INVALID_HANDLE).
std::shared_ptr<SyncObject> FindObject(HANDLE handle);

// The linux thread id of the caller (what GetCurrentThreadId answers).
DWORD CurrentThreadId();

// The thread object of the calling thread when the thread layer started it, else null.
void SetCurrentThreadObject(std::shared_ptr<ThreadObject> self);
std::shared_ptr<ThreadObject> CurrentThreadObject();
// Blocks the caller while its thread object is suspended. Workers pass through it at every
// wait and sleep, so SuspendThread pauses them there rather than at an arbitrary instruction.
void HonourSuspend();

// What a test cannot see from outside without timing it: how many threads wait on the object
// behind handle, and whether the thread behind handle stands still at a wait or sleep because it
// is suspended. -1 and false for a handle that names no such object.
int WaitersOn(HANDLE handle);
bool IsHeldBySuspend(HANDLE thread);

}  // namespace win::detail
