#pragma once
// The maker's message-service object library as the program reaches it so far: the
// authorisation of its message channel. The channel itself (connections, subscriptions) is not
// here yet.

#include "win/Types.h"

// Hands the library the quote engine's authorisation key for its message channel; 0 while the
// library has no channel to use it (the key is not kept).
int MVMsgSetAuth(LPCSTR key);
