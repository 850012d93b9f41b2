#pragma once
// The mini application library: the small always-on-top quote window and its hot keys.

#include "win/Types.h"

// Starts the mini application. It does not exist on this platform: FALSE, and the program goes
// on without it.
BOOL InitMiniVexa(LPCSTR argument = nullptr);
void FiniMiniVexa();
