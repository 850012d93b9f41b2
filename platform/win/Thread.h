#pragma once
// Threads as waitable handles, thread and process ids, priorities and Sleep.
//
// A thread is never killed: there is no TerminateThread. Code that must end a worker tells it
// to stop and waits a bounded time:
//
//   HANDLE stop = CreateEvent(nullptr, TRUE, FALSE, nullptr);
//   HANDLE worker = win::StartThread([stop] {
//     while (WaitForSingleObject(stop, 0) == WAIT_TIMEOUT) DoOneStep();
//     return DWORD(0);
//   });
//   ...
//   SetEvent(stop);
//   if (WaitForSingleObject(worker, 15000) == WAIT_TIMEOUT) { /* stop waiting; it ends later */ }
//   CloseHandle(worker);
//
// The worker must own (or share) everything it still touches after the caller stops waiting.
//
// SuspendThread and ResumeThread are cooperative: a thread created suspended does not start
// until resumed; a running thread that is suspended pauses at its next Sleep or wait.

#include <cstdint>
#include <functional>

#include "win/Sync.h"
#include "win/Types.h"

constexpr DWORD CREATE_SUSPENDED = 0x00000004;

constexpr int THREAD_PRIORITY_IDLE = -15;
constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_HIGHEST = 2;
constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;
constexpr int THREAD_PRIORITY_ERROR_RETURN = 0x7fffffff;

constexpr DWORD IDLE_PRIORITY_CLASS = 0x00000040;
constexpr DWORD BELOW_NORMAL_PRIORITY_CLASS = 0x00004000;
constexpr DWORD NORMAL_PRIORITY_CLASS = 0x00000020;
constexpr DWORD ABOVE_NORMAL_PRIORITY_CLASS = 0x00008000;
constexpr DWORD HIGH_PRIORITY_CLASS = 0x00000080;
constexpr DWORD REALTIME_PRIORITY_CLASS = 0x00000100;

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID);
using LPDWORD = DWORD*;
using LCID = DWORD;

HANDLE CreateThread(LPSECURITY_ATTRIBUTES sa, size_t stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, LPDWORD threadId);
// The runtime library's thread start: the handle closes itself when the thread ends (so it is
// only good for checks while the thread runs); (uintptr_t)-1 on failure.
uintptr_t _beginthread(void (*start)(void*), unsigned stackSize, void* argument);

// Previous suspend count, or (DWORD)-1 with ERROR_INVALID_HANDLE.
DWORD SuspendThread(HANDLE thread);
DWORD ResumeThread(HANDLE thread);
// STILL_ACTIVE while the thread runs.
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);

// Pseudo handles: they need no CloseHandle and stand for the caller.
HANDLE GetCurrentThread();
HANDLE GetCurrentProcess();
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();
DWORD GetThreadId(HANDLE thread);  // 0 with ERROR_INVALID_HANDLE

// Priorities are kept and answered back; the scheduler is not asked (raising a priority needs
// privileges a desktop program does not have).
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);  // THREAD_PRIORITY_ERROR_RETURN for a bad handle
BOOL SetPriorityClass(HANDLE process, DWORD priorityClass);
DWORD GetPriorityClass(HANDLE process);  // 0 for another process

// The locale of the calling thread (1028 Traditional Chinese, 2052 Simplified Chinese); it
// only records which resource texts the thread is meant to use.
LCID GetThreadLocale();
BOOL SetThreadLocale(LCID locale);

void Sleep(DWORD milliseconds);

namespace win {

// Starts body on a new thread and returns its waitable handle (null on failure); the handle is
// signalled when body returns, and body's result is the exit code. An exception escaping body
// ends the thread with exit code (DWORD)-1 and a line on stderr. With suspended true the body
// waits for ResumeThread.
HANDLE StartThread(std::function<DWORD()> body, bool suspended = false, DWORD* threadId = nullptr);

}  // namespace win
