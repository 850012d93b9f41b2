#include "QoNoteObj/QoNoteObj.h"

#include <mutex>
#include <string>

namespace {

std::mutex g_authLock;
std::string g_strAuth;  // credential: never logged

}  // namespace

BOOL MVMsgSetAuth(LPCSTR key) {
  std::lock_guard lock(g_authLock);
  g_strAuth = key ? key : "";
  return TRUE;
}

BOOL MVMsgHasAuth() {
  std::lock_guard lock(g_authLock);
  return !g_strAuth.empty();
}

BOOL MVMsgIsAuth(LPCSTR key) {
  std::lock_guard lock(g_authLock);
  return !g_strAuth.empty() && key && g_strAuth == key;
}

std::string MVMGetServerInfo(LPCSTR) { return std::string(); }
