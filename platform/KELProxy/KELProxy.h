#pragma once
// The report service's client library: its start with the window that hears the report
// service's notices (message 1154), the server clock it is told and the request that makes a
// TDF report ready. No report service exists here, so requests to it answer "not available".

#include <cstddef>
#include <cstdint>

#include "win/Types.h"

// The server's clock (yyyymmdd, hhmmss) as last told; 0 and 0 before.
int KELSetServerTime(int date, int time);
void KELGetServerTime(int* date, int* time);

// Asks the report service to make the TDF report of a 16-character id ready. Non-zero when the
// service took the request; 0 while the report service is not available (or for a bad id).
int KELAsyncTDFReady(LPCSTR id);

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
// Sends a verification; the answer comes as KEL_NOTIFY_MESSAGE with a status in wParam and the
// request id in lParam. 0 (no request id) while no report service is connected.
int KELVerify(const KELParamVerify* pParam, int* pRequestId);
// Forgets a request; later answers to it are not delivered.
int KELRelease(int requestId);

// The result of a verification that the service answered with status 0. Only the status is
// read by the program.
#pragma pack(push, 1)
struct KELVerifyResult {
  char szAccount[11];
  int32_t nStatus;  // 6: accepted; other values name the reason of a refusal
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
