#include "QoNoteObj/QoNoteObj.h"

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "NXProxy2/NXProxy2.h"

namespace {

struct CServerInfo {
  std::string host, host2;
  int port = 0;
};

std::mutex g_lock;
std::string g_strAuth;  // credential: never logged
std::map<std::string, CServerInfo> g_servers;
std::set<std::string> g_connected;

std::string Text(LPCSTR text) { return text ? text : ""; }

}  // namespace

BOOL MVMsgSetAuth(LPCSTR key) {
  std::lock_guard lock(g_lock);
  g_strAuth = Text(key);
  return TRUE;
}

BOOL MVMsgHasAuth() {
  std::lock_guard lock(g_lock);
  return !g_strAuth.empty();
}

BOOL MVMsgIsAuth(LPCSTR key) {
  std::lock_guard lock(g_lock);
  return !g_strAuth.empty() && key && g_strAuth == key;
}

int MVMsgAddConnectInfo(LPCSTR name, LPCSTR host, LPCSTR host2, int port) {
  const std::string n = Text(name);
  if (n.empty()) return 0;
  std::lock_guard lock(g_lock);
  g_servers[n] = CServerInfo{Text(host), Text(host2), port};
  return 1;
}

int MVMsgRemoveConnectInfo(LPCSTR name) {
  const std::string n = Text(name);
  bool wasUp = false;
  {
    std::lock_guard lock(g_lock);
    if (!g_servers.erase(n)) return 0;
    wasUp = g_connected.erase(n) > 0;
  }
  if (wasUp) NXMPostStatus(n.c_str(), NXM_STATUS_DISCONNECTED);
  return 1;
}

int MVMsgConnect(LPCSTR name, int) {
  const std::string n = Text(name);
  int status = NXM_STATUS_CONNECTED;
  {
    std::lock_guard lock(g_lock);
    if (!g_servers.count(n)) return 0;
    if (g_strAuth.empty())
      status = NXM_STATUS_REFUSED;
    else
      g_connected.insert(n);
  }
  NXMPostStatus(n.c_str(), status);
  return status == NXM_STATUS_CONNECTED ? 1 : 0;
}

int MVMsgDisconnect(LPCSTR name) {
  const std::string n = Text(name);
  {
    std::lock_guard lock(g_lock);
    if (!g_connected.erase(n)) return 0;
  }
  NXMPostStatus(n.c_str(), NXM_STATUS_DISCONNECTED);
  return 1;
}

int MVMsgIsConnected(LPCSTR name) {
  std::lock_guard lock(g_lock);
  return g_connected.count(Text(name)) ? 1 : 0;
}

int MVMsgFiniData() {
  std::lock_guard lock(g_lock);
  g_connected.clear();
  g_servers.clear();
  return 1;
}

int MVMsgFini() {
  MVMsgStopQuery();
  MVMsgFiniData();
  std::lock_guard lock(g_lock);
  g_strAuth.clear();
  return 1;
}

std::string MVMGetServerInfo(LPCSTR key) {
  std::lock_guard lock(g_lock);
  const auto it = g_servers.find(Text(key));
  if (it == g_servers.end() || it->second.host.empty()) return std::string();
  return it->second.host + ":" + std::to_string(it->second.port);
}
