#include "KELProxy/KELProxy.h"

#include <cstring>
#include <mutex>

namespace {

struct KELState {
  std::mutex lock;
  int serverDate = 0;
  int serverTime = 0;
  HWND hWnd = nullptr;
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

int KELVerify(const KELParamVerify* pParam, int* pRequestId) {
  if (pRequestId) *pRequestId = 0;
  if (!pParam) return 0;
  // No report service is connected: nobody can verify the account.
  return 0;
}

int KELRelease(int requestId) { return requestId != 0 ? 1 : 0; }
