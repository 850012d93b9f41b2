#pragma once
// The message service's object library: the session key the message service authenticates
// with, and the connections of the message-service servers that the login service names. The
// service is local: a connection is up as soon as it is made, and its status goes out on the
// trading proxy's message channel (kind 0 notices, NXProxy2). int results: non-zero is success.
// Any thread.

#include <string>

#include "win/Types.h"

// Keeps the login's quote-engine key for the message service; an empty key forgets it.
BOOL MVMsgSetAuth(LPCSTR key);
// TRUE while a key is kept.
BOOL MVMsgHasAuth();
// TRUE when the kept key equals key (the key itself is never handed out).
BOOL MVMsgIsAuth(LPCSTR key);

// A server of the message service by name (its host, a second host for the backup road, the
// port); replaces what the name had. 0 for an empty name.
int MVMsgAddConnectInfo(LPCSTR name, LPCSTR host, LPCSTR host2, int port);
// Forgets the name's server (a connection that is up ends first).
int MVMsgRemoveConnectInfo(LPCSTR name);
// Connects the named server (mode 3: the message service's own). Without a kept key the service
// refuses: status -1. Up: status 100. 0 when the name has no server.
int MVMsgConnect(LPCSTR name, int mode);
// Ends the named connection: status 200. 0 when it was not up.
int MVMsgDisconnect(LPCSTR name);
// 1 while the named connection is up.
int MVMsgIsConnected(LPCSTR name);
// End of the service's data: every connection ends (silently) and the servers are forgotten.
int MVMsgFiniData();
// End of the library: the key is forgotten too.
int MVMsgFini();
// The message server of a server key, "host:port" of the server kept under that name; empty
// when the name has none.
std::string MVMGetServerInfo(LPCSTR key);

// The queries of the day's fills (QoNoteProxy's MVMQuery): MVMsgStartQuery installs the
// service, MVMsgStopQuery ends it (open queries are not answered). The fills come from the
// report server of the report service's connection, for an account logged in to it.
int MVMsgStartQuery();
int MVMsgStopQuery();
