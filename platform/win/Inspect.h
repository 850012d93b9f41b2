#pragma once
// A read-only view of this program's windows for the desktop tests, which see only top-level
// windows through the X server: the controls inside them are not X windows.
//
// Off unless the environment variable QO_INSPECT is "1". Then a Unix-domain socket
// "inspect-<pid>.sock" in the user's private runtime folder (win::RuntimeFolder, mode 0700;
// only the same user may connect) answers each connection that sends "windows\n" with one JSON
// array of every window, top-level windows first and each followed by its children:
//   handle, class, type (run-time class), id, text (never a password edit's), rect (screen:
//   left, top, right, bottom), client (the client area on the screen), visible, enabled,
//   focused, parent, owner (handles, 0 for none), noActivate (shown without taking the
//   activation, as a notice is), xid (the X window of a top-level window).
// The toolkit's own shown windows that are none of ours (a message box) follow, with their
// buttons, labels and edits as children: class is the toolkit's class name, handle a number
// that is no window handle, id 0. Last come the toolkit's own windows shown since the previous
// answer (a balloon that came and went between two looks), each as {shown: true, class, texts:
// its title, then the texts of its buttons, labels and edits as they were when it showed}.
// It reads on the UI thread between messages and changes nothing.

#include <string>

namespace win {

// Starts the answering thread when QO_INSPECT is "1"; safe to call again. The application
// object's start calls it.
void StartInspect();

// The socket path of a process's view (empty when there is no runtime folder).
std::string InspectSocketPath(int pid);

// The JSON array described above, as it stands now. UI thread only.
std::string InspectWindowsJson();

}  // namespace win
