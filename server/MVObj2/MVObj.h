#pragma once
// The engine library's exports: the control functions the program's quote-engine manager,
// communication-status window, data-refresh worker and history scheduler call, and the two
// plain-named functions through which the client library creates and releases the engine's
// application object.

#include <vector>

#include "MVRTSP/RTProxy.h"
#include "win/Types.h"

#define MVOBJ_API __attribute__((visibility("default")))

class IMVApplication;

// The application object for one client binding: 1 (also when no object could be allocated:
// then *ppApp is null); 0 when construction throws (nothing stored).
extern "C" MVOBJ_API int MVCreateApp(IMVApplication** ppApp);
// Destroys *ppApp when set and clears it; 1.
extern "C" MVOBJ_API int MVReleaseApp(IMVApplication** ppApp);

// Start and end. The folder of MVInit is the engine's base folder; the other arguments are not
// used.
MVOBJ_API int MVInit(HINSTANCE hInstance, const char* pszFolder, const char* psz2,
                     const char* psz3);
MVOBJ_API void MVFini();
MVOBJ_API int MVInitData(const char* pszDataSet, const char* pszAppID, const char* pszRegion);
MVOBJ_API void MVFiniData();
MVOBJ_API void MVServerOK();

// Connections.
MVOBJ_API int MVDBConnect(const char* pszServer);
MVOBJ_API void MVDBDisconnect();
MVOBJ_API int MVRTConnect(ConnectionInfo* pInfo);
MVOBJ_API void MVRTDisconnect();
MVOBJ_API void MVRTSetExch(const char* pszList);
// Nonzero when the real-time link pulls over HTTP.
MVOBJ_API int MVRTGetPullState();
// a is the user text passed to both connects; b, c, d go to both providers.
MVOBJ_API void MVSetAuth(const char* a, const char* b, const char* c, const char* d);

// Data refresh session.
MVOBJ_API int MVRefreshBegin(const char* psz1, const char* psz2, const char* psz3);
MVOBJ_API int MVRefreshSetting(DWORD nFlags, DWORD* pnResult, int nMode);
MVOBJ_API int MVRefreshGroup(DWORD nFlags, DWORD* pnResult, int nMode, const char* pszGroups);
MVOBJ_API int MVRefreshSymbol(const std::vector<UINT>& in, std::vector<UINT>& out, int n1, int n2);
MVOBJ_API int MVRefreshEnd();
MVOBJ_API int MVRefreshAbort();

// Counts a, b, c and the time d (seconds since 1970) of the feed's frame statistics.
MVOBJ_API void MVGetFrameSummary(LONG& a, LONG& b, LONG& c, LONG& d);
MVOBJ_API int MVProcessCmdLine(const char* pszCmdLine, int* pn1, int* pn2);
MVOBJ_API int MVRegisterClassFactory();
MVOBJ_API int MVGetLockCount();

// Direct history requests.
MVOBJ_API int MVBeginHistReqDirect(HWND hWnd, short n1, short n2, short n3, short n4,
                                   const char* pszText);
MVOBJ_API int MVEndHistReqDirect(HWND hWnd, short n1, short n2, short n3, short n4,
                                 const char* pszText);
MVOBJ_API int MVHistReqDirectParse(const char* pszText, short nValue, const char* pszText2);

// Background history objects: created with their step count, run step by step (0 to
// steps - 1), aborted from another thread, released.
MVOBJ_API int MVNewBackHistObj(int n1, int n2, int n3, int n4, const char* pszText, void** ppObject,
                               int& nSteps, const char* pszText2);
MVOBJ_API int MVBackHistExec(void* pObject, int nStep);
MVOBJ_API int MVReleaseBackHistObj(int n1, int n2, int n3, int n4, const char* pszText,
                                   void* pObject);
MVOBJ_API int MVBackHistAbort(void* pObject);

MVOBJ_API int MVSetPullFreq(int nExch, int nFreq);
// Date YYYYMMDD and time HHMMSS; -1, -1 after a change of the system clock.
MVOBJ_API void MVSetServerTime(LONG nDate, LONG nTime);
MVOBJ_API int MVSetExchBackup(int n1, int n2);
