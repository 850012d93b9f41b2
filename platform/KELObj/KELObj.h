#pragma once
// The report service's object library: start and end of the report service, its data and the
// connection to the report server that the login service names. There is no report server on
// this machine: the library starts and ends as the program expects, and a connection is refused
// (not available). int results: non-zero is success.

#include "win/Types.h"

// Start for the program (instance, program folder, the service's two texts, both non-empty).
int KELInit(HINSTANCE hInstance, LPCSTR folder, LPCSTR text1, LPCSTR text2);
// The library takes no command-line switches of its own: *goOn 1, *result 0, answer 1 (go on).
int KELProcessCmdLine(LPCSTR commandLine, int* goOn, int* result);
// 0 before KELInit.
int KELInitData();
int KELRegisterClassFactory();
int KELFiniData();
int KELFini();
// 1 between KELInit and KELFini.
int KELIsInit();

// Connects the report server (host and path). No report server exists here: 0, and the library
// stays disconnected.
int KELConnect(LPCSTR host, LPCSTR path);
int KELDisConnect();
// 1 while connected (never, here).
int KELIsConnected();
