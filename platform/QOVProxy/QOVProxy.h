#pragma once
// The login-service proxy: the state the maker's running programs share (login state, user
// information, service addresses, connection state, running programs), notices and service
// calls. Plain functions; texts are zero-terminated UTF-8.

#include <cstddef>
#include <cstdint>

#include "win/Types.h"

// The login service's notice to the window given to QOVSetNotify or QOVLogin: wParam the notice
// type, lParam its value (type 0: the login result code; types with a record: the key that
// QOVGetNotify takes).
constexpr UINT QOV_NOTIFY_MESSAGE = 1134;
constexpr int QOV_NOTIFY_LOGIN = 0;    // value: result code, 0 logged in
constexpr int QOV_NOTIFY_COMMAND = 3;  // record: QOV_NOTIFY_CMD
constexpr int QOV_NOTIFY_RECORD_SIZE = 512;

#pragma pack(push, 1)
// Record of a service command (notice type 3).
struct QOV_NOTIFY_CMD {
  char szAppId[64];   // 0: the sender's application id, empty when not given
  int32_t nSenderId;  // 64: the sender's registration id, -1 when not given
  int32_t nReserved;  // 68
  int32_t nCommand;   // 72
  char szText[436];   // 76
};
// The quote engine's servers as the login service names them.
struct QOV_MVSINFO {
  char szHtmlHost[129];  // 0
  char szDBServer[129];  // 129: history database
  char szRTServer[129];  // 258: real-time push host
  char szRTPull[129];    // 387: pull host, may be empty
  int16_t nRTPort;       // 516
};
// A server of the message service: its name (the report server's id text) and address, and
// the report server's 16-bit id (262 bytes before the id; ours only).
struct QOV_KELSERVER {
  char szName[130];  // 0
  char szHost[130];  // 130
  int16_t nPort;     // 260
  int16_t nId;       // 262: 0 when not given
};
#pragma pack(pop)
static_assert(sizeof(QOV_NOTIFY_CMD) == QOV_NOTIFY_RECORD_SIZE);
static_assert(sizeof(QOV_MVSINFO) == 518);
static_assert(sizeof(QOV_KELSERVER) == 264);

// The report and message services as the login service names them (QOVGetKELInfo). The
// 32-bit block was 284 bytes with the server pointer at byte 276; it passes only between our
// own code, so the pointer sits at its natural alignment here.
struct QOV_KELINFO {
  int32_t nType;            // 0: 0 no report service; 1, 3 or another kind
  char szName[140];         // 4
  char szServer[132];       // 144: the report service, "host\path" or "host/path"
  QOV_KELSERVER* pServers;  // the message-service servers, freed by QOVFreeKELInfo
  int32_t nServerCount;
  // The report server's two texts (the id the user's accounts are kept under, and the second
  // one the sales requests name) and the user's sales account ids, comma-separated (null when
  // none; freed by QOVFreeKELInfo).
  char szBID[16];
  char szText2[132];
  char* pszAIDs;
};
static_assert(offsetof(QOV_KELINFO, szServer) == 144);

// Non-zero while a login runs or is up.
BOOL QOVIsLogin();

// Sends a command to the login service (application id or "", registration id or -1, command
// number, text). Requests for the program's own dialogs (3 login, 6 to 11, 21, 22) come back to
// this program's notice window as notice type 3; 0 (this program closes) ends its registration;
// the rest are meant for the other programs. Non-zero when the service took it.
int QOVCall(LPCSTR appId, int id, int command, LPCSTR text);
// The application's init state as the login service last heard it (QOVAppInitState of
// QOVObj; 2 and 3: ready). FALSE when the service has not heard one; *state is then untouched.
BOOL QOVGetAppInitState(int* state);

// The window that receives this program's notices; null stops them.
BOOL QOVSetNotify(HWND hWnd);
// Starts the proxy for the program (notice window, flag, service name); FALSE without a window.
BOOL QOVPInit(HWND hWnd, int flag, LPCSTR service);
// Ends the proxy: the registration ends, waiting notice records are dropped.
BOOL QOVPFini();
// A registration id for the application (non-zero, unique among running programs).
int QOVGetNewID(LPCSTR appId);
// Registers the program as running under the id; QOVApCount counts it until QOVPFini, command 0
// or the end of the process. FALSE when the id is 0 or the registration cannot be kept.
BOOL QOVRegister(LPCSTR appId, int id);
// Number of the maker's programs running on this machine for this user (registered ones).
int QOVApCount(LPCSTR appId);

// The record of a notice (value from lParam) into a 512-byte buffer and its type. A record is
// handed out once. FALSE when no record waits under that value.
BOOL QOVGetNotify(LPARAM value, void* record, int* type);

// Connection state shared by the programs: 0 not connected, 1 logging in, 2 logged in. The
// library never changes it itself.
int QOVGetConnState();
BOOL QOVSetConnState(int state);

// A user or login information item as text into a buffer of 1024 bytes (key: the extra key of
// keyed items, such as an application id or "FeeRate"; "" or null for plain items). FALSE and
// an empty text when the item is unknown.
BOOL QOVGetUserInfo(int item, LPSTR buffer, LPCSTR key);
// Sets an item (kept for the process until QOVFini).
BOOL QOVSetUserInfo(int item, LPCSTR text, LPCSTR key);
// A named extra value of the user (section may be empty) into buffer (size bytes). FALSE and an
// empty text when unknown.
BOOL QOVGetUserExtraValue(LPCSTR section, LPCSTR key, LPSTR buffer, int size = 1024);
// A named value of the last trade login's trade extra text (QOVSetTradeExtra), as above.
BOOL QOVGetTradeExtraValue(LPCSTR section, LPCSTR key, LPSTR buffer, int size = 1024);
// The element of that name in the last trade login's extra text (QOVSetExtra of QOVObj), with
// its tags ("<name>value</name>" or "<name/>"); FALSE and an empty text when it holds none.
BOOL QOVGetExtraValue(LPCSTR section, LPCSTR name, LPSTR buffer, int size = 1024);

// The quote engine's servers; FALSE (record untouched) before a login or a default login.
BOOL QOVGetMVSInfo(QOV_MVSINFO* info);
// The HTML host of the quote engine's servers into buffer (size bytes); FALSE when unknown.
BOOL QOVGetHtmlHost(LPSTR buffer, int size);

// Starts a program of the maker for the application (id, program file, arguments). The maker's
// programs have no form on this system: nothing is started and the answer is 0.
int QOVWinExec(LPCSTR appId, LPCSTR program, LPCSTR arguments);

// The report service and the message-service servers. The local login service names none
// unless a publisher set them (QOVSetKELInfo, tests and tools): FALSE and a zeroed block then.
// The caller frees the block's servers with QOVFreeKELInfo.
BOOL QOVGetKELInfo(QOV_KELINFO* info);
void QOVFreeKELInfo(QOV_KELINFO* info);
// The publisher's side: the report service (type and "host\path" address) and, one by one, the
// message-service servers. QOVSetKELInfo forgets the servers added before; both stay until
// QOVFini. An empty address with type 0 names no service.
BOOL QOVSetKELInfo(int type, LPCSTR server);
BOOL QOVAddKELServer(LPCSTR name, LPCSTR host, int port, int id = 0);
// The publisher's side of the report server's texts and the user's sales account ids (kept
// until QOVSetKELInfo or QOVFini).
BOOL QOVSetKELAccounts(LPCSTR bid, LPCSTR text2, LPCSTR accountIds);
