/*
 * Forwards client calls to one installed service and posts that service's answer notices to one
 * window. Both pointers share a mutex-guarded state; a call copies the pointer out under the lock
 * and uses it after unlocking, so a service may call MVMPostNotify from inside its own Query
 * without deadlock. Whoever installs a service must keep it alive until calls already under way
 * have returned.
 */
#include "QoNoteProxy/QoNoteProxy.h"

#include <mutex>

#include "win/Wnd.h"

namespace {

struct MVMState {
  std::mutex lock;
  HWND hWnd = nullptr;
  IMSGService* service = nullptr;
};

MVMState& State() {
  static MVMState s;
  return s;
}

IMSGService* Service() {
  MVMState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  return s.service;
}

}  // namespace

int MVMInit(HWND hWnd) {
  MVMState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  s.hWnd = hWnd;
  return hWnd ? 1 : 0;
}

// The comma drops MVMInit's 0 for a null window, so ending reports 1.
int MVMFini() { return MVMInit(nullptr), 1; }

void MVMSetService(IMSGService* pService) {
  MVMState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  s.service = pService;
}

BOOL MVMPostNotify(int kind, DWORD handle) {
  HWND hWnd = nullptr;
  {
    MVMState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    hWnd = s.hWnd;
  }
  if (!hWnd) return FALSE;
  return ::PostMessage(hWnd, MVM_NOTIFY_MESSAGE, static_cast<WPARAM>(kind),
                       static_cast<LPARAM>(handle));
}

int MVMQuery(const MSGParamQuery* pParam, DWORD* pHandle) {
  // Zeroed before the other checks, so a refused query does not leave the caller's old handle
  // behind.
  if (pHandle) *pHandle = 0;
  if (!pParam || !pHandle || !pParam->szMsgID[0]) return 0;
  IMSGService* service = Service();
  if (!service) return 0;
  *pHandle = service->Query(*pParam);
  return *pHandle != 0 ? 1 : 0;
}

int MVMGetInterfaceQuery(DWORD handle, IMSGData** ppData) {
  if (!ppData) return 0;
  *ppData = nullptr;
  // Handle 0 means no query, so the service is not asked about it.
  IMSGService* service = handle != 0 ? Service() : nullptr;
  if (service) *ppData = service->GetInterfaceQuery(handle);
  return *ppData ? 1 : 0;
}

int MVMRelease(DWORD handle) {
  if (handle == 0) return 1;
  if (IMSGService* service = Service()) service->Release(handle);
  return 1;
}

int MVMCancel(DWORD handle) {
  if (handle == 0) return 0;
  if (IMSGService* service = Service()) service->Cancel(handle);
  return 1;
}

int MVMsgClearBuffer(LPCSTR msgId, LPCSTR msgKey) {
  if (!msgId || !msgKey) return 0;
  IMSGService* service = Service();
  return service && service->ClearBuffer(msgId, msgKey) ? 1 : 0;
}
