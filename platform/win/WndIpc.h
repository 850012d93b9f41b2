#pragma once
// Windows reachable from other processes. Every top-level window of ours that has a class name
// is published through a local socket named after the class, in a per-user runtime folder
// (mode 0700); another process of the same user finds it with FindWindow and talks to it with
// SendMessage and PostMessage, as a second start hands its command line to the running
// instance.
//
// Only two kinds of message cross, because a pointer means nothing in another process:
// - WM_COPYDATA, sent: dwData and the cbData bytes travel; the receiver's window procedure
//   gets a COPYDATASTRUCT pointing at its own copy, valid during the call, and wParam 0. The
//   sender blocks for the answer (LRESULT) at most SetRemoteSendTimeout ms.
// - numbered messages (WM_USER and above) that the program allowed with AllowRemoteMessage, sent
//   or posted: wParam and lParam travel as numbers. A post returns once the message is queued
//   in the receiving process.
// Anything else fails (0 / FALSE) on a remote handle and is refused by the receiver.

#include <string>

#include "win/Types.h"

// A top-level window whose class name matches (case-insensitively) and, when lpWindowName is
// given, whose text equals it: first among this process's windows, then another process's,
// which comes back as a handle standing for it. Null when there is none.
HWND FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName);

namespace win {

// Starts publishing this process's windows (idempotent). Runs on its own once the layer is
// linked in; call it before the first window is created when in doubt.
void EnableWindowIpc();

// How long SendMessage on a window of another process waits for the answer (default 30 s).
void SetRemoteSendTimeout(DWORD milliseconds);
DWORD GetRemoteSendTimeout();

// Whether this process has a top-level window of the class (compared as FindWindow does).
bool IsOwnWindowClass(const std::string& className);

// WM_COPYDATA (dwData and the bytes) sent to the top-level window of the class in another process
// of this user, waiting at most timeoutMs for its answer; any thread. A class of this process's
// own windows is never the target (OwnWindow), nor a socket whose peer turns out to be this
// process. NoWindow: nobody has that window (any more); Failed: no answer in time or refused.
enum class RemoteSendResult { Ok, NoWindow, OwnWindow, Failed };
RemoteSendResult SendCopyDataToOtherProcess(const std::string& className, ULONG_PTR dwData,
                                            const std::string& bytes, DWORD timeoutMs,
                                            LRESULT* result);

// Lets another process send or post the numbered message msg (WM_USER to 0xFFFF) to our
// windows, and lets us send it to theirs. Only for messages whose wParam and lParam are plain
// numbers: a pointer from another process would be read here as our memory. Both sides
// allow it, so it is best done at static initialisation.
void AllowRemoteMessage(UINT msg);

}  // namespace win
