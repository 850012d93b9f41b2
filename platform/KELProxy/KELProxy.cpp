#include "KELProxy/KELProxy.h"

#include <cstring>
#include <mutex>

namespace {

struct KELState {
  std::mutex lock;
  int serverDate = 0;
  int serverTime = 0;
  HWND hWnd = nullptr;
  IKELVerifyService* verify = nullptr;
  IKELAccountService* accounts = nullptr;
};

KELState& State() {
  static KELState s;
  return s;
}

}  // namespace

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

int KELAsyncTDFReady(LPCSTR id) {
  if (!id || std::strlen(id) != 16) return 0;
  // No report service is connected: nobody can take the request.
  return 0;
}

int KELProxyInit(HWND hWnd, int, LPCSTR, LPCSTR text) {
  if (!hWnd || !text || !*text) return 0;
  KELState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  s.hWnd = hWnd;
  return 1;
}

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

int KELRelease(int requestId) {
  if (requestId == 0) return 0;
  if (IKELVerifyService* service = VerifyService()) service->Release(requestId);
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

int KELGetSalesAuth(const KELParamSalesAuth* pParam, IKELAnswer** ppAnswer) {
  if (!ppAnswer) return 0;
  *ppAnswer = nullptr;
  IKELAccountService* service = pParam ? AccountService() : nullptr;
  if (service) *ppAnswer = service->GetSalesAuth(*pParam);
  return *ppAnswer ? 1 : 0;
}

int KELUniqueAID(const KELParamUniqueAID* pParam) {
  IKELAccountService* service = pParam ? AccountService() : nullptr;
  return service ? service->UniqueAID(*pParam) : 0;
}
