#pragma once
// The UI thread: the one thread that owns the toolkit's application object and every window.

namespace win {

// Creates the toolkit's application object on the calling thread when there is none yet;
// that thread becomes the UI thread. Safe to call again.
void EnsureUiApp();

// The UI thread's id (GetCurrentThreadId of that thread); 0 before EnsureUiApp.
unsigned int UiThreadId();

// TRUE when called on the UI thread (or when no UI thread exists yet).
bool IsUiThread();

}  // namespace win
