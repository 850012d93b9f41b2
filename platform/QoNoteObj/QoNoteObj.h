#pragma once
// The message service's object library: the session key the message service authenticates with.

#include <string>

#include "win/Types.h"

// Keeps the login's quote-engine key for the message service; an empty key forgets it.
BOOL MVMsgSetAuth(LPCSTR key);
// TRUE while a key is kept.
BOOL MVMsgHasAuth();
// TRUE when the kept key equals key (the key itself is never handed out).
BOOL MVMsgIsAuth(LPCSTR key);

// The message server of an account's server key. The library keeps no server directory here:
// an empty text.
std::string MVMGetServerInfo(LPCSTR key);
