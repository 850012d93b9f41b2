#pragma once
// Private: waking the UI thread's loop for posted messages without a toolkit event per wake-up.
// The toolkit's loop on Linux runs on GLib's main context; a source of our own there, above the
// toolkit's posted events, runs the drain when the posters ask for it. Without GLib (or with a
// loop not built on it) nothing is attached and the drain comes as a toolkit event.

namespace win::detail {

struct MainContextWakeHooks {
  // On the UI thread, each turn of the loop: whether a drain was asked for.
  bool (*asked)();
  // On the UI thread: runs the drain asked for.
  void (*run)();
};

// Attaches the source to the main context (the UI thread's, once); false when there is none.
bool AttachMainContextWake(const MainContextWakeHooks& hooks);
// From any thread: wakes the main context's loop (its turn then asks the source).
void WakeMainContext();

}  // namespace win::detail
