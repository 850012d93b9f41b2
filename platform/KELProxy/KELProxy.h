#pragma once
// The report service's client library: its start with the window that hears the report
// service's notices (message 1154), the server clock it is told, the report queries with their
// answer blocks, the report login and password change, and the shown report page. The calls go
// to the report service connected with KELSetReportService (KELObj's connection installs it);
// without one they answer 0 ("not available").

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "win/Types.h"

// A text into a record's zero-filled text field of nWidth bytes: at most nWidth - 1 characters,
// so that the field always ends in a zero (the report and message services' records).
inline void KELSetText(char* pField, std::size_t nWidth, const std::string& text) {
  if (!pField || nWidth == 0) return;
  std::memset(pField, 0, nWidth);
  std::memcpy(pField, text.data(), std::min(text.size(), nWidth - 1));
}
template <std::size_t N>
void KELSetText(char (&field)[N], const std::string& text) {
  KELSetText(field, N, text);
}

// The server's clock (yyyymmdd, hhmmss) as last told; 0 and 0 before.
int KELSetServerTime(int date, int time);
void KELGetServerTime(int* date, int* time);

// Asks the report service to make the TDF report of a 16-character id ready. Non-zero when the
// service took the request; 0 while the report service is not available (or for a bad id).
int KELAsyncTDFReady(LPCSTR id);

// The ready token of an asynchronous query: the 16 characters that follow "12" at the start of a
// message-service text, zero-terminated.
#pragma pack(push, 1)
struct KELParamAsyncTDFReady {
  char szToken[17];
};
#pragma pack(pop)
static_assert(sizeof(KELParamAsyncTDFReady) == 17);
// The same request from the token record.
int KELAsyncTDFReady(const KELParamAsyncTDFReady* pParam);

// The report service's notice to the window of KELProxyInit (wParam and lParam the service's).
constexpr UINT KEL_NOTIFY_MESSAGE = 1154;
// Starts the client for the program: the window, a flag, the application id and the service
// text. 0 without a window or text.
int KELProxyInit(HWND hWnd, int flag, LPCSTR appId, LPCSTR text);
int KELProxyFini();
// The window of KELProxyInit; null before it and after KELProxyFini.
HWND KELProxyGetWnd();

// ---- Account verification ----
// The verification request (65 bytes, zero-terminated and zero-padded texts): the report
// server's second and first texts, the account, the logged-in user and the account's password.
#pragma pack(push, 1)
struct KELParamVerify {
  char szServer[11];
  char szBID[11];
  char szAccount[11];
  char szUserID[21];
  char szPassword[11];
};
#pragma pack(pop)
static_assert(sizeof(KELParamVerify) == 65);
// Sends a verification; the answer comes as KEL_NOTIFY_MESSAGE with a status in wParam (0: the
// answer is ready) and the request id in lParam. 0 (no request id) while no report service is
// connected.
int KELVerify(const KELParamVerify* pParam, int* pRequestId);
// Forgets a request (0 is no request: answer 1, nothing done); later answers to it are not
// delivered and its interfaces go.
int KELRelease(DWORD requestId);
// Cancels an open request: its answer is not announced. The handle stays until KELRelease.
int KELCancel(DWORD requestId);

// Result codes of a login or password change.
constexpr int KEL_RESULT_OK = 6;
constexpr int KEL_RESULT_BAD_PASSWORD = 7;    // unknown account or wrong password
constexpr int KEL_RESULT_NOT_OWNER = 8;       // the account is not the logged-in user's
constexpr int KEL_RESULT_LOCKED = 9;          // too many wrong passwords
constexpr int KEL_RESULT_NO_SERVICE = 10;     // the account has no report service
constexpr int KEL_RESULT_SET_BY_OTHER = 12;   // another user set the account's password

// The result of a verification that the service answered with status 0. Only the status is
// read by the program.
#pragma pack(push, 1)
struct KELVerifyResult {
  char szAccount[11];
  int32_t nStatus;  // KEL_RESULT_*
  char szReserved[49];
};
#pragma pack(pop)
static_assert(offsetof(KELVerifyResult, nStatus) == 11);
// The verification interface of a request: its first operation hands out the result record,
// valid until the request is released.
class IKELVerify {
 public:
  virtual const KELVerifyResult* GetResult() = 0;

 protected:
  ~IKELVerify() = default;
};
// The interface of a request that has an answer; 0 (and null) when there is none.
int KELGetInterfaceVerify(int requestId, IKELVerify** ppVerify);

// The report service's side of the verification calls. None is connected by default; the
// service's connection installs one (borrowed, null to remove it).
class IKELVerifyService {
 public:
  // The request id of a taken request; 0 when it was not taken.
  virtual int Verify(const KELParamVerify& param) = 0;
  virtual IKELVerify* GetInterfaceVerify(int requestId) = 0;
  virtual void Release(int requestId) = 0;

 protected:
  ~IKELVerifyService() = default;
};
void KELSetVerifyService(IKELVerifyService* pService);

// ---- Sales accounts ----
#pragma pack(push, 1)
// The sales-authorisation request (22 bytes): the report server's second text and its id text,
// at most 10 characters each, zero-terminated and zero-padded.
struct KELParamSalesAuth {
  char szText2[11];
  char szBID[11];
};
// An account id registration (16 bytes): the first 10 bytes of the id, then 1 register or
// 0 unregister at byte 12.
struct KELParamUniqueAID {
  char szAID[12];
  int32_t nRegister;
};
#pragma pack(pop)
static_assert(sizeof(KELParamSalesAuth) == 22);
static_assert(sizeof(KELParamUniqueAID) == 16);
static_assert(offsetof(KELParamUniqueAID, nRegister) == 12);

// Answer kinds of a sales-authorisation request.
constexpr int KEL_ANSWER_ACCOUNTS = 6;  // the items are the user's sales account ids
constexpr int KEL_ANSWER_NO_SALES = 9;  // the user has no sales authorisation at all

// An answer of the report service; the receiver releases it.
class IKELAnswer {
 public:
  virtual int GetKind() const = 0;
  virtual int GetItemCount() const = 0;
  // The item's text; null for a missing item.
  virtual const char* GetItemText(int index) const = 0;
  virtual void Release() = 0;

 protected:
  ~IKELAnswer() = default;
};

// Asks the report service for the user's sales accounts. Non-zero with *ppAnswer set when the
// service answered; 0 (and null) while no report service is connected.
int KELGetSalesAuth(const KELParamSalesAuth* pParam, IKELAnswer** ppAnswer);
// Registers (or unregisters) an account id whose reports the program takes. Non-zero when the
// service took it; 0 while none is connected.
int KELUniqueAID(const KELParamUniqueAID* pParam);

// The report service's side of the account calls; none by default (borrowed, null removes it).
class IKELAccountService {
 public:
  virtual IKELAnswer* GetSalesAuth(const KELParamSalesAuth& param) = 0;
  virtual int UniqueAID(const KELParamUniqueAID& param) = 0;

 protected:
  ~IKELAccountService() = default;
};
void KELSetAccountService(IKELAccountService* pService);

// ---- Report queries ----
#pragma pack(push, 1)
// A query of record kinds (88 bytes): the report service's name text, the server text and the
// account as the report login gives them, the kinds ("F023", ... joined with ","), and the
// refresh flag (0 in a new or reset record, 1 for a requery).
struct KELParamQueryTDF {
  char szName[11];
  char szServer[11];
  char szAccount[11];
  char szKinds[51];
  int32_t nRefresh;
};
// The report page shown: the login texts, the login service's user id and the page number.
struct KELParamOpenPage {
  char szName[11];
  char szServer[11];
  char szAccount[11];
  char szUserID[21];
  int32_t nPage;
};
// A change of the report password (55 bytes).
struct KELParamChangePwd {
  char szName[11];
  char szServer[11];
  char szAccount[11];
  char szOldPassword[11];
  char szNewPassword[11];
};
#pragma pack(pop)
static_assert(sizeof(KELParamQueryTDF) == 88);
static_assert(offsetof(KELParamQueryTDF, nRefresh) == 84);
static_assert(sizeof(KELParamOpenPage) == 58);
static_assert(sizeof(KELParamChangePwd) == 55);

// Status of an answer: 6 for a finished KELQueryTDF, 0 for a finished KELAsyncQueryTDF; any
// other value is a result code (KEL_RESULT_*, or KEL_STATUS_FAILED when the service could not
// fetch the report).
constexpr int KEL_STATUS_SYNC_OK = 6;
constexpr int KEL_STATUS_ASYNC_OK = 0;
constexpr int KEL_STATUS_FAILED = 1;

// One block of an answer: the records of one kind. Valid while its answer is.
class IKELTDFBlock {
 public:
  virtual const char* GetKindName() = 0;
  // The block's layout version (1); the program does not read it.
  virtual int GetVersion() = 0;
  virtual WORD GetHeaderLength() = 0;
  virtual WORD GetRecordSize() = 0;
  virtual DWORD GetRecordCount() = 0;
  // yyyymmdd of the data.
  virtual int GetReportDate() = 0;
  // Copies the header (length bytes, at most the header length); FALSE for a short buffer.
  virtual BOOL ReadHeader(void* buffer, int length) = 0;
  // Copies size x count bytes of records; FALSE when length is smaller.
  virtual BOOL ReadRecords(void* buffer, int length) = 0;

 protected:
  ~IKELTDFBlock() = default;
};

// The answer of a finished query, valid until its handle is released.
class IKELTDF {
 public:
  virtual int GetStatus() = 0;
  virtual int GetBlockCount() = 0;
  // The block of a kind ("F011"); FALSE (and null) when the answer has none.
  virtual BOOL GetBlock(const char* kind, IKELTDFBlock** ppBlock) = 0;

 protected:
  ~IKELTDF() = default;
};

// Sends a query; the answer comes as KEL_NOTIFY_MESSAGE (0, handle). 0 (no handle) while no
// report service is connected or for a record without kinds.
int KELQueryTDF(const KELParamQueryTDF* pParam, DWORD* pHandle);
// A query answered only after its ready token came (KELAsyncTDFReady), then as KELQueryTDF.
int KELAsyncQueryTDF(const KELParamQueryTDF* pParam, DWORD* pHandle);
// The answer of a finished query; 0 (and null) while there is none.
int KELGetInterfaceQueryTDF(DWORD handle, IKELTDF** ppTDF);
int KELGetInterfaceAsyncQueryTDF(DWORD handle, IKELTDF** ppTDF);

// The answer of a password change: its first operation gives the result code (KEL_RESULT_*).
class IKELChangePasswd {
 public:
  virtual int GetResult() = 0;

 protected:
  ~IKELChangePasswd() = default;
};
// Sends a password change; answered as KELVerify.
int KELChangePwd(const KELParamChangePwd* pParam, DWORD* pHandle);
int KELGetInterfaceChangePasswd(DWORD handle, IKELChangePasswd** ppChange);

// Tells the service which report page is shown; no answer.
int KELOpenPage(const KELParamOpenPage* pParam);

// The report service's side of the query and password calls; none by default (borrowed, null
// removes it). Handles are the service's, never 0.
class IKELReportService {
 public:
  virtual DWORD QueryTDF(const KELParamQueryTDF& param, bool async) = 0;
  virtual IKELTDF* GetInterfaceQueryTDF(DWORD handle, bool async) = 0;
  virtual BOOL TDFReady(const char* token) = 0;
  virtual DWORD ChangePwd(const KELParamChangePwd& param) = 0;
  virtual IKELChangePasswd* GetInterfaceChangePasswd(DWORD handle) = 0;
  virtual BOOL OpenPage(const KELParamOpenPage& param) = 0;
  virtual void Cancel(DWORD handle) = 0;
  virtual void Release(DWORD handle) = 0;

 protected:
  ~IKELReportService() = default;
};
void KELSetReportService(IKELReportService* pService);
// Posts the report service's notice to the window of KELProxyInit: FALSE without one. For the
// service's threads.
BOOL KELPostNotify(int kind, DWORD handle);
