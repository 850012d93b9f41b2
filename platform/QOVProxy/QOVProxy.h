#pragma once
// The login-service proxy: the login state shared by the maker's running programs, service calls
// and the application's init state. Plain functions; texts are zero-terminated.

#include "win/Types.h"

// Non-zero while a login runs or is up.
BOOL QOVIsLogin();
// Sends a command to the login service and the maker's other programs (application id or "",
// id or -1, command number, text). Non-zero when the service took it.
int QOVCall(LPCSTR appId, int id, int command, LPCSTR text);
// The application's init state as the login service sees it (2 and 3: ready). FALSE when the
// service gave no answer; *state is then untouched.
BOOL QOVGetAppInitState(int* state);
