/*
 * Passes sound requests to one replaceable listener and returns its answer, or FALSE without one.
 */
#include "win/Sound.h"

#include <mutex>
#include <utility>

namespace {
std::mutex g_soundLock;
win::SoundListener& TheSoundListener() {
  static win::SoundListener listener;
  return listener;
}
}  // namespace

BOOL PlaySound(UINT nResourceId, HMODULE, DWORD fdwSound) {
  win::SoundListener listener;
  {
    std::lock_guard lock(g_soundLock);
    // The copy is called after unlocking, so a listener may call SetSoundListener without
    // deadlock.
    listener = TheSoundListener();
  }
  return listener ? listener(nResourceId, fdwSound) : FALSE;
}

void win::SetSoundListener(SoundListener listener) {
  std::lock_guard lock(g_soundLock);
  TheSoundListener() = std::move(listener);
}
