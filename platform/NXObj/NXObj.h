#pragma once
// The trading object library: start, authorisation, server time, trading configuration.
// int results: non-zero is success.

#include <string>

#include "win/Types.h"

// The execution order type of the trading configuration ("ExecOrder" of the settings file).
void NXSetExecOrderType(int type);
int NXGetExecOrderType();

// Start: the program instance and its two service texts (both non-empty), then the version text.
int NXInit(HINSTANCE hInstance, LPCSTR text1, LPCSTR text2, void* reserved);
int NXSetVersionNum(LPCSTR version);
// The library takes no command-line switches of its own: *goOn is set to 1, *result to 0, and
// the answer 1 lets the caller go on with NXInitData.
int NXProcessCmdLine(LPCSTR commandLine, int* goOn, int* result);
// The program's registry path, identity text, address list, application id and the primary and
// secondary server texts. 0 before NXInit.
int NXInitData(LPCSTR registryPath, LPCSTR identity, LPCSTR addresses, LPCSTR appId, LPCSTR primary,
               LPCSTR secondary);
int NXRegisterClassFactory();
int NXFini();
// 1 between NXInit and NXFini.
int NXIsInit();

// The authorisation key of the session (a secret: kept in memory only) and the client address
// the broker saw.
int NXSetAuth(LPCSTR key);
BOOL NXHasAuth();
int NXSetIP(LPCSTR address);
std::string NXGetIP();
// Drops what the library keeps of a service's trade data (its trading dates).
int NXClearAllCache(LPCSTR serviceId);

// The trading date of a service's market date type (the login service's 12-byte record: the
// date and the last date as times of their local midnights, and the date's mark), kept for the
// library's trade data; NXGetTDate answers it (0 when none was set). NXClearAllCache drops them.
int NXSetTDate(LPCSTR serviceId, int type, const void* record);
int NXGetTDate(LPCSTR serviceId, int type, void* record);

// The trading server's clock (yyyymmdd, hhmmss) as last told; 0 and 0 before.
int NXSetServerTime(int date, int time);
void NXGetServerTime(int* date, int* time);

// The kind bits of a trading service; 0 (nothing offered) until they are set (the program sets
// the "SupportTrade" of the service's trade layout).
int NXGetTSServiceType(LPCSTR serviceId, int* kindBits);
int NXSetTSServiceType(LPCSTR serviceId, int kindBits);
// The logo of a service; none here (null).
HBITMAP NXLoadBitmap(LPCSTR serviceId);

// The trading server that serves an account of a kind (1 stock, 2 futures and options, 3 Hong
// Kong) by the account's server key. The library keeps no server directory here: an empty text
// and an empty answer.
std::string NXGetServerInfo(int kind, LPCSTR key);
// The lot sizes of symbols, as the trading model gives them (the trading screens' lot service);
// the library asks it for the symbols of its trade data.
class INXLotSize {
 public:
  // The lot size of the symbol; *found 0 when the model does not know it.
  virtual int GetLotSize(const char* symbol, int* found) = 0;

 protected:
  ~INXLotSize() = default;
};
// Kept, not owned; null forgets it.
void SetINXLotSize(INXLotSize* lotSize);
INXLotSize* NXGetLotSize();
