#pragma once
// The report service's object library: start and end of the report service, its data and the
// connection to the report server that the login service names (the loopback broker's report
// pages). While connected it serves the client library's report login, password change and
// report queries (KELProxy), each on its worker, answered with message 1154. int results:
// non-zero is success.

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

// Connects the report server ("host[:port]" and the path of its pages): 1 when it answers its
// check page; 0 (disconnected) when it is not there.
int KELConnect(LPCSTR host, LPCSTR path);
// Ends the connection; the report logins end with it.
int KELDisConnect();
// 1 while connected.
int KELIsConnected();
