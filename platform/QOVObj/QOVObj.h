#pragma once
// The login-service object library: start and end of the service, the server list, login and
// logout, default login data, password change, login information and authorisation lists. The
// session it opens is answered by the proxy (QOVProxy/QOVProxy.h). Plain functions; texts are
// zero-terminated UTF-8; results non-zero on success.

#include <cstdint>

#include "QOVProxy/QOVProxy.h"

// Login results (value of notice type 0).
constexpr int QOV_LOGIN_OK = 0;
constexpr int QOV_LOGIN_UNKNOWN_USER = 1;
constexpr int QOV_LOGIN_WRONG_PASSWORD = 2;
constexpr int QOV_LOGIN_DUPLICATE = 3;  // the user logged in elsewhere
constexpr int QOV_LOGIN_LOCKED = 4;
constexpr int QOV_LOGIN_ERROR = 10;  // the text is QOVLastError's
constexpr int QOV_LOGIN_VERSION_OLD = 17;

// Login information numbers (QOVGetLoginInfo; QOVGetUserInfo shares them).
constexpr int QOV_INFO_EXCH = 0;  // exchange ids, comma-separated
constexpr int QOV_INFO_NEWS = 1;
constexpr int QOV_INFO_APP = 2;
constexpr int QOV_INFO_LAST_AUTH = 3;  // yyyymmddHHMMSS
constexpr int QOV_INFO_MVKEY = 4;      // the quote engine's session key: never logged
constexpr int QOV_INFO_DEF_EXCH = 6;
constexpr int QOV_INFO_DEF_EXCH_PUSH = 7;
constexpr int QOV_INFO_SYSMSG_SEQ = 8;
constexpr int QOV_INFO_USER_ID_FULL = 9;
constexpr int QOV_INFO_SERVER_TIME = 13;  // yyyymmdd-HHMMSS
constexpr int QOV_INFO_AUTO_LOGOUT = 14;  // empty: none
constexpr int QOV_INFO_LOGIN_VALUE = 24;  // keyed by name ("ChangePwd", "FeeRate", ...)
constexpr int QOV_INFO_EXCH_LEVEL = 28;   // keyed by exchange id
constexpr int QOV_INFO_GROUP_ID = 29;
constexpr int QOV_INFO_GROUP_NAME = 30;
// Every server group the user may switch to: ids and names, comma-separated, in the same order.
constexpr int QOV_INFO_GROUP_IDS = 31;
constexpr int QOV_INFO_GROUP_NAMES = 32;

// Authorisation lists of QOVGetLoginInfoAuth.
constexpr int QOV_AUTH_EXCH = 0;
constexpr int QOV_AUTH_NEWS = 1;
constexpr int QOV_AUTH_APP = 2;

#pragma pack(push, 1)
// One login server (QOVAddIP, QOVGetQOVInfo).
struct QOV_SERVERINFO {
  char szName[65];      // 0
  char szHost[129];     // 65
  char szPath[261];     // 194
  char szReserved[65];  // 455
  int16_t nBackup;      // 520: 1 a backup server
};
// One entry of an authorisation list.
struct QOV_AUTHINFO {
  char szId[65];          // 0
  char szStart[9];        // 65: yyyymmdd
  char szEnd[10];         // 74: yyyymmdd
  int32_t nValid;         // 84: 1 valid
  char szSubstitute[65];  // 88
  char szTitle[129];      // 153
  char szRealExch[66];    // 282
};
#pragma pack(pop)
static_assert(sizeof(QOV_SERVERINFO) == 522);
static_assert(sizeof(QOV_AUTHINFO) == 348);

// Start of the service for the program (instance, product name, service name).
BOOL QOVInit(HINSTANCE hInstance, LPCSTR product, LPCSTR service);
// The service takes no command line of its own: non-zero, flags untouched (start-up goes on).
BOOL QOVProcessCmdLine(LPCSTR cmdLine, int* goOn, int* result);
// The program's identity: version text "version,build,application id", local address,
// trade-login edition flag, second version text.
BOOL QOVInitData2(LPCSTR version, LPCSTR localIp, BOOL tradeLogin, LPCSTR version2);
// Adds a login server "host/path" with its name; primary 0 marks a backup server.
BOOL QOVAddIP(LPCSTR hostPath, LPCSTR name, LPCSTR reserved, int primary);
// The servers in the order added, as an array the caller frees with free(); null and 0 when
// there are none.
BOOL QOVGetQOVInfo(QOV_SERVERINFO** records, int* count);
BOOL QOVRegisterClassFactory();

// Login data of the last session (the "Result" document the program keeps): its values answer
// QOVGetLoginInfo and QOVGetMVSInfo until a login replaces them. No login follows from it.
BOOL QOVDefaultLogin(LPCSTR xml);
// Extra texts of a trade login (edition that logs in through the trading service). A text of
// named values is one XML element whose child elements are the values ("<Extra><RTVer>2</RTVer>
// </Extra>"; an empty text has none). The extra text is kept as it is; the trade extra values
// replace the ones before (QOVGetTradeExtraValue); the user extra values join the user's
// (QOVGetUserExtraValue). FALSE for a text of named values that is no such element (nothing
// changes then).
BOOL QOVSetExtra(LPCSTR text);
BOOL QOVSetTradeExtra(LPCSTR text);
BOOL QOVSetUserExtra(LPCSTR text);
// Starts a login (notice window or null for the one of QOVSetNotify, user, password, server
// host and path, extra text, MAC list). The account is checked on a worker; the result comes
// as notice type 0 with a QOV_LOGIN_* code. FALSE (no notice) when a login already runs, the
// user or password is missing, or no window takes notices. A session that is up ends first.
BOOL QOVLogin(HWND hWnd, LPCSTR user, LPCSTR password, LPCSTR host, LPCSTR path, LPCSTR extra,
              LPCSTR macList);
// Stops a running login: no result notice comes and no session opens.
BOOL QOVAbort();
// Ends the session (and a running login); the service's items are forgotten.
BOOL QOVLogout(HWND hWnd);
// A new password of the logged-in user. atService 1: the service changes the account's
// password; 0: the password was changed elsewhere and the service is only told (nothing to
// keep here). FALSE when nobody is logged in or the account cannot be changed.
BOOL QOVChangePwd(LPCSTR password, int atService);

// A login information item into buffer (size bytes, cut to size-1); key for keyed items.
// FALSE and an empty text when the item is unknown.
BOOL QOVGetLoginInfo(int number, LPSTR buffer, int size, LPCSTR key = nullptr);
BOOL QOVSetLoginInfo(int number, LPCSTR text);
// An authorisation list of the session (QOV_AUTH_*), an array the caller frees with free().
BOOL QOVGetLoginInfoAuth(int kind, QOV_AUTHINFO** records, int* count);
// The application's init state (2 or 3 ready), answered by QOVGetAppInitState.
BOOL QOVAppInitState(int state);
// The text of the last failure into buffer (size bytes); FALSE when there is none.
BOOL QOVLastError(LPSTR buffer, int size);

// End of the program's data: the session ends.
BOOL QOVFiniData();
// End of the service: every state of the process is forgotten.
BOOL QOVFini();
