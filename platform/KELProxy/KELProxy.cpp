/*
 * Forwards the program's calls to whichever services are installed and carries their notices back
 * to the program's window. One locked state holds the window, the server clock and three service
 * pointers. A request call fetches the matching pointer, passes the record on and returns the
 * service's handle; the service later posts a notice with that handle, and the program fetches the
 * answer interface and finally releases the handle. Without the needed service, requests and
 * fetches give 0.
 */
#include "KELProxy/KELProxy.h"

#include <cstring>
#include <mutex>

#include "win/Wnd.h"

namespace {

// The lock guards every field below it. The service pointers are borrowed: nothing here deletes
// them.
struct KELState {
  std::mutex lock;
  int serverDate = 0;
  int serverTime = 0;
  HWND hWnd = nullptr;
  IKELVerifyService* verify = nullptr;
  IKELAccountService* accounts = nullptr;
  IKELReportService* reports = nullptr;
};

// Built on first use, which C++ makes thread-safe, so a call during another file's static
// initialisation also finds it ready.
KELState& State() {
  static KELState s;
  return s;
}

}  // namespace

// Both values change under one lock, so a reader can't pair a new date with an old time, for
// instance around midnight.
int KELSetServerTime(int date, int time) {
  KELState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  s.serverDate = date;
  s.serverTime = time;
  return 1;
}

void KELGetServerTime(int* date, int* time) {
  KELState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  if (date) *date = s.serverDate;
  if (time) *time = s.serverTime;
}

namespace {

// Returns the pointer with the lock already released. The mutex is not recursive, and a service
// that posts a notice from inside a call takes it again through KELProxyGetWnd, so holding it
// across the call would deadlock.
IKELReportService* ReportService() {
  KELState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  return s.reports;
}

}  // namespace

int KELAsyncTDFReady(LPCSTR id) {
  if (!id || std::strlen(id) != 16) return 0;
  // Without a connected report service nobody can take the request.
  IKELReportService* service = ReportService();
  return service && service->TDFReady(id) ? 1 : 0;
}

int KELAsyncTDFReady(const KELParamAsyncTDFReady* pParam) {
  if (!pParam) return 0;
  // Copies 16 of the 17 bytes and keeps the last one zero, so the text ends even if the record's
  // does not. A shorter token then fails the length test of the other overload.
  char token[sizeof pParam->szToken] = {};
  std::memcpy(token, pParam->szToken, sizeof token - 1);
  return KELAsyncTDFReady(token);
}

// Affects later lookups only. A call that has already fetched the old pointer goes on using it, so
// the owner must keep that service alive until such calls return.
void KELSetReportService(IKELReportService* pService) {
  KELState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  s.reports = pService;
}

// PostMessage queues the notice and returns, so a service thread does not wait for the window to
// handle it. Non-zero means queued, not handled.
BOOL KELPostNotify(int kind, DWORD handle) {
  HWND hWnd = KELProxyGetWnd();
  if (!hWnd) return FALSE;
  return ::PostMessage(hWnd, KEL_NOTIFY_MESSAGE, static_cast<WPARAM>(kind),
                       static_cast<LPARAM>(handle));
}

namespace {

// Clears the handle before any test, so a refused query never leaves an old handle with the
// caller. The result just mirrors the handle: 1 for non-zero, otherwise 0.
int SendQuery(const KELParamQueryTDF* pParam, DWORD* pHandle, bool async) {
  if (pHandle) *pHandle = 0;
  if (!pParam || !pHandle || !pParam->szKinds[0]) return 0;
  IKELReportService* service = ReportService();
  if (!service) return 0;
  *pHandle = service->QueryTDF(*pParam, async);
  return *pHandle != 0 ? 1 : 0;
}

int GetQueryInterface(DWORD handle, IKELTDF** ppTDF, bool async) {
  if (!ppTDF) return 0;
  *ppTDF = nullptr;
  // Handle 0 is no request, so the service isn't asked and the caller gets null and 0.
  IKELReportService* service = handle != 0 ? ReportService() : nullptr;
  if (service) *ppTDF = service->GetInterfaceQueryTDF(handle, async);
  return *ppTDF ? 1 : 0;
}

}  // namespace

int KELQueryTDF(const KELParamQueryTDF* pParam, DWORD* pHandle) {
  return SendQuery(pParam, pHandle, false);
}

int KELAsyncQueryTDF(const KELParamQueryTDF* pParam, DWORD* pHandle) {
  return SendQuery(pParam, pHandle, true);
}

int KELGetInterfaceQueryTDF(DWORD handle, IKELTDF** ppTDF) {
  return GetQueryInterface(handle, ppTDF, false);
}

int KELGetInterfaceAsyncQueryTDF(DWORD handle, IKELTDF** ppTDF) {
  return GetQueryInterface(handle, ppTDF, true);
}

int KELChangePwd(const KELParamChangePwd* pParam, DWORD* pHandle) {
  if (pHandle) *pHandle = 0;
  if (!pParam || !pHandle) return 0;
  IKELReportService* service = ReportService();
  if (!service) return 0;
  *pHandle = service->ChangePwd(*pParam);
  return *pHandle != 0 ? 1 : 0;
}

int KELGetInterfaceChangePasswd(DWORD handle, IKELChangePasswd** ppChange) {
  if (!ppChange) return 0;
  *ppChange = nullptr;
  IKELReportService* service = handle != 0 ? ReportService() : nullptr;
  if (service) *ppChange = service->GetInterfaceChangePasswd(handle);
  return *ppChange ? 1 : 0;
}

int KELOpenPage(const KELParamOpenPage* pParam) {
  IKELReportService* service = pParam ? ReportService() : nullptr;
  return service && service->OpenPage(*pParam) ? 1 : 0;
}

// Gives 1 for any non-zero id, even with no service connected, so the result doesn't tell whether
// a request was found.
int KELCancel(DWORD requestId) {
  if (requestId == 0) return 0;
  if (IKELReportService* service = ReportService()) service->Cancel(requestId);
  return 1;
}

// The text only has to be non-empty and is not kept. A second call replaces the window.
int KELProxyInit(HWND hWnd, int, LPCSTR, LPCSTR text) {
  if (!hWnd || !text || !*text) return 0;
  KELState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  s.hWnd = hWnd;
  return 1;
}

// Later notices are dropped, since KELPostNotify finds no window; installed services stay
// connected.
int KELProxyFini() {
  KELState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  s.hWnd = nullptr;
  return 1;
}

HWND KELProxyGetWnd() {
  KELState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  return s.hWnd;
}

namespace {

IKELVerifyService* VerifyService() {
  KELState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  return s.verify;
}

}  // namespace

void KELSetVerifyService(IKELVerifyService* pService) {
  KELState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  s.verify = pService;
}

int KELVerify(const KELParamVerify* pParam, int* pRequestId) {
  if (pRequestId) *pRequestId = 0;
  if (!pParam || !pRequestId) return 0;
  // Without a connected report service nobody can verify the account.
  IKELVerifyService* service = VerifyService();
  if (!service) return 0;
  *pRequestId = service->Verify(*pParam);
  return *pRequestId != 0 ? 1 : 0;
}

int KELGetInterfaceVerify(int requestId, IKELVerify** ppVerify) {
  if (!ppVerify) return 0;
  *ppVerify = nullptr;
  IKELVerifyService* service = requestId != 0 ? VerifyService() : nullptr;
  if (service) *ppVerify = service->GetInterfaceVerify(requestId);
  return *ppVerify ? 1 : 0;
}

// The id does not say which service issued it, so both are told. Unlike KELCancel, id 0 counts as
// success, which lets callers release a handle they never got.
int KELRelease(DWORD requestId) {
  if (requestId == 0) return 1;
  if (IKELVerifyService* service = VerifyService()) service->Release(static_cast<int>(requestId));
  if (IKELReportService* service = ReportService()) service->Release(requestId);
  return 1;
}

namespace {

IKELAccountService* AccountService() {
  KELState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  return s.accounts;
}

}  // namespace

void KELSetAccountService(IKELAccountService* pService) {
  KELState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  s.accounts = pService;
}

// A null answer from the service and a missing service look the same to the caller: null and 0.
int KELGetSalesAuth(const KELParamSalesAuth* pParam, IKELAnswer** ppAnswer) {
  if (!ppAnswer) return 0;
  *ppAnswer = nullptr;
  IKELAccountService* service = pParam ? AccountService() : nullptr;
  if (service) *ppAnswer = service->GetSalesAuth(*pParam);
  return *ppAnswer ? 1 : 0;
}

// Passes the service's own number through instead of reducing it to 1 or 0 as the other calls do.
int KELUniqueAID(const KELParamUniqueAID* pParam) {
  IKELAccountService* service = pParam ? AccountService() : nullptr;
  return service ? service->UniqueAID(*pParam) : 0;
}
