#pragma once
// Sound playback (the multimedia API's PlaySound). No audio output is built on this machine: a
// sound is not played and the call answers FALSE, unless a listener takes the request (tests,
// or a later audio backend), whose answer is returned.

#include <functional>

#include "win/Types.h"

constexpr DWORD SND_SYNC = 0x0000;
constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_NODEFAULT = 0x0002;
constexpr DWORD SND_PURGE = 0x0040;
constexpr DWORD SND_RESOURCE = 0x00040004;

// A sound resource of the module by id (SND_RESOURCE), with the flags.
BOOL PlaySound(UINT nResourceId, HMODULE hModule, DWORD fdwSound);

namespace win {
// The listener of PlaySound, or none (an empty function). Any thread.
using SoundListener = std::function<BOOL(UINT nResourceId, DWORD fdwSound)>;
void SetSoundListener(SoundListener listener);
}  // namespace win
