#pragma once
// Timer queues: periodic and one-shot timers whose callbacks run on worker threads.
//
// A queue owns one timer thread, which keeps the due times, and a small pool of worker threads
// that run the callbacks (WT_EXECUTEINTIMERTHREAD runs them on the timer thread itself). Several
// callbacks, also of one periodic timer, may run at the same time when one takes longer than
// the period.
//
// Deleting a timer or a queue never lets a callback start afterwards. With INVALID_HANDLE_VALUE
// as the completion event the call waits until the callbacks already running have returned
// (from inside a callback its own run is not waited for); with a null completion event it
// returns at once and reports ERROR_IO_PENDING when callbacks are still running; with an event
// handle the event is set once they have returned.
//
// Handle values are never reused, so a deleted timer or queue fails with ERROR_INVALID_HANDLE.

#include "win/Error.h"
#include "win/Sync.h"
#include "win/Types.h"

using BOOLEAN = BYTE;
using PVOID = void*;
using PHANDLE = HANDLE*;
using WAITORTIMERCALLBACK = void (*)(PVOID parameter, BOOLEAN timerOrWaitFired);


constexpr ULONG WT_EXECUTEDEFAULT = 0x00000000;
constexpr ULONG WT_EXECUTEONLYONCE = 0x00000008;
constexpr ULONG WT_EXECUTELONGFUNCTION = 0x00000010;
constexpr ULONG WT_EXECUTEINTIMERTHREAD = 0x00000020;

// Null with ERROR_NOT_ENOUGH_MEMORY when the timer thread cannot start.
HANDLE CreateTimerQueue();
// queue null: the process's default queue. dueTime and period in milliseconds; period 0 (or
// WT_EXECUTEONLYONCE) fires once.
BOOL CreateTimerQueueTimer(PHANDLE newTimer, HANDLE queue, WAITORTIMERCALLBACK callback,
                           PVOID parameter, DWORD dueTime, DWORD period, ULONG flags);
// Re-arms the timer: next run after dueTime, then every period. A one-shot timer that has fired
// is not re-armed.
BOOL ChangeTimerQueueTimer(HANDLE queue, HANDLE timer, ULONG dueTime, ULONG period);
BOOL DeleteTimerQueueTimer(HANDLE queue, HANDLE timer, HANDLE completionEvent);
// Deletes every timer of the queue and ends its threads.
BOOL DeleteTimerQueueEx(HANDLE queue, HANDLE completionEvent);
inline BOOL DeleteTimerQueue(HANDLE queue) { return DeleteTimerQueueEx(queue, nullptr); }
