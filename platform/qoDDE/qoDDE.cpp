#include "qoDDE/qoDDE.h"

#include <cctype>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>
#include <vector>

#include "qoDDE/DDEClientQueue.h"

#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "win/Messages.h"
#include "win/Wnd.h"
#include "win/WndIpc.h"

namespace {

// The server's own message: answers wait for it, so no client is called back while its request
// is still being answered.
constexpr UINT kFlushMsg = WM_USER + 0x2DE;
// A client's sender gave up on it (no answer in time, or its window is gone).
constexpr UINT kClientFailedMsg = WM_USER + 0x2DF;
constexpr size_t kMaxRequestBytes = 512;
constexpr size_t kMaxNameLength = 64;
constexpr size_t kMaxSymbolLength = 32;
constexpr size_t kMaxLinksPerClient = 256;
// Values waiting for one client: every link once, and as many one-off values again.
constexpr size_t kMaxQueuedValues = 2 * kMaxLinksPerClient;

// Sends one client its values on a thread of its own, so a client that is slow to answer or
// never does holds neither the UI thread nor the other clients. It gives up on the client at
// the first send that fails; the server then drops the client's links.
class CDDESender {
 public:
  CDDESender(std::string client, HWND server)
      : m_strClient(std::move(client)), m_hServer(server), m_queue(kMaxQueuedValues) {}

  static std::shared_ptr<CDDESender> Start(const std::string& client, HWND server) {
    auto sender = std::make_shared<CDDESender>(client, server);
    try {
      std::thread(&CDDESender::Run, sender).detach();
    } catch (const std::system_error&) {
      return nullptr;
    }
    return sender;
  }
  // False when the client has fallen too far behind or was given up.
  bool Push(const std::string& key, const std::string& text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bFailed || !m_queue.Push(key, text)) return false;
    m_cv.notify_one();
    return true;
  }
  bool Failed() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bFailed;
  }
  bool Idle() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.Size() == 0 && !m_bSending;
  }
  // The thread ends after the send under way; nobody waits for it.
  void Stop() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bStop = true;
    m_queue.Clear();
    m_cv.notify_one();
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
      m_cv.wait(lock, [&] { return m_bStop || m_queue.Size() > 0; });
      if (m_bStop) return;
      std::string text;
      m_queue.Pop(text);
      m_bSending = true;
      lock.unlock();
      LRESULT answer = 0;
      const win::RemoteSendResult result = win::SendCopyDataToOtherProcess(
          m_strClient, QODDE_DATA, text, win::GetRemoteSendTimeout(), &answer);
      lock.lock();
      m_bSending = false;
      if (result != win::RemoteSendResult::Ok) {
        m_bFailed = true;
        m_queue.Clear();
        const bool stopped = m_bStop;
        lock.unlock();
        if (!stopped) ::PostMessage(m_hServer, kClientFailedMsg, 0, 0);
        return;
      }
    }
  }

  const std::string m_strClient;
  const HWND m_hServer;
  mutable std::mutex m_mutex;
  std::condition_variable m_cv;
  CDDEClientQueue m_queue;
  bool m_bStop = false;
  bool m_bFailed = false;
  bool m_bSending = false;
};

struct CDDEItem {
  const char* name;
  int field;
};
constexpr CDDEItem kItems[] = {
    {"Name", FIELD_SYMBOL_NAME},
    {"Price", FIELD_LAST_PRICE},
    {"Bid", FIELD_BEST_BID},
    {"Ask", FIELD_BEST_ASK},
    {"Volume", FIELD_TICK_VOLUME},
    {"TotalVolume", FIELD_TOTAL_VOLUME},
    {"Open", FIELD_OPEN_PRICE},
    {"High", FIELD_HIGH_PRICE},
    {"Low", FIELD_LOW_PRICE},
    {"RefPrice", FIELD_REF_PRICE},
    {"Change", FIELD_CHANGE},
    {"ChangeRatio", FIELD_CHANGE_RATIO},
    {"Time", FIELD_TIME},
    {"UpLimit", FIELD_UPPER_LIMIT},
    {"DownLimit", FIELD_LOWER_LIMIT},
};

int ItemField(const std::string& item) {
  for (const CDDEItem& entry : kItems)
    if (item == entry.name) return entry.field;
  return -1;
}

bool IsPlainName(const std::string& text, size_t maxLength) {
  if (text.empty() || text.size() > maxLength) return false;
  for (unsigned char c : text)
    if (!(std::isalnum(c) || c == '_' || c == '.' || c == '-' || c == ':')) return false;
  return true;
}

struct CDDELink {
  std::string strClient, strSymbol, strItem;
  bool operator<(const CDDELink& other) const {
    return std::tie(strClient, strSymbol, strItem) <
           std::tie(other.strClient, other.strSymbol, other.strItem);
  }
};

class CDDEServerWnd : public CWnd {
 public:
  explicit CDDEServerWnd(int nMaxClients) : m_nMaxClients(nMaxClients < 1 ? 1 : nMaxClients) {}

  BOOL OnCopyData(CWnd*, COPYDATASTRUCT* pData) override { return OnRequest(pData) ? TRUE : FALSE; }

  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == kFlushMsg) {
      m_bFlushPosted = false;
      Flush();
      *pResult = 0;
      return TRUE;
    }
    if (message == kClientFailedMsg) {
      DropFailedClients();
      *pResult = 0;
      return TRUE;
    }
    return CWnd::OnMessage(message, wParam, lParam, pResult);
  }

  int LinkTotal() const { return static_cast<int>(m_links.size()); }

  ~CDDEServerWnd() override {
    for (auto& [client, sender] : m_senders) sender->Stop();
  }

  void OnNotice(int nType, const void* pRecord) {
    if (m_links.empty() || !m_pool.DoMVSDataNotify(nType, pRecord)) return;
    for (auto& [link, last] : m_links) {
      std::string value;
      if (!ValueText(link, value) || value == last) continue;
      last = value;
      m_pending.push_back({link, value});
    }
    PostFlush();
  }

 private:
  LRESULT OnRequest(const COPYDATASTRUCT* pData) {
    if (!pData || !pData->lpData || pData->cbData == 0 || pData->cbData > kMaxRequestBytes)
      return 0;
    const std::string text(static_cast<const char*>(pData->lpData), pData->cbData);
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab; (tab = text.find('\t', start)) != std::string::npos; start = tab + 1)
      fields.push_back(text.substr(start, tab - start));
    fields.push_back(text.substr(start));
    if (fields.size() != 3) return 0;
    if (const size_t nul = fields[2].find('\0'); nul != std::string::npos) fields[2].resize(nul);
    const CDDELink link{fields[0], fields[1], fields[2]};
    if (!IsPlainName(link.strClient, kMaxNameLength)) return 0;
    // The values go to another program of the user, never to a window of this one (its frame
    // manager would take each value for a command).
    if (win::IsOwnWindowClass(link.strClient)) return 0;
    switch (pData->dwData) {
      case QODDE_UNADVISE:
        return Unadvise(link);
      case QODDE_REQUEST:
      case QODDE_ADVISE:
        break;
      default:
        return 0;
    }
    if (!IsPlainName(link.strSymbol, kMaxSymbolLength) || ItemField(link.strItem) < 0) return 0;
    if (!m_pool.AddPoolStockKey(link.strSymbol)) return 0;
    std::string value;
    ValueText(link, value);
    if (!m_senders.count(link.strClient)) {
      ReapIdleSenders();
      if (static_cast<int>(m_senders.size()) >= m_nMaxClients) return 0;
    }
    if (pData->dwData == QODDE_ADVISE && !m_links.count(link)) {
      if (!HasClient(link.strClient) && ClientCount() >= m_nMaxClients) return 0;
      if (LinkCount(link.strClient) >= kMaxLinksPerClient) return 0;
      m_links[link] = value;
    }
    m_pending.push_back({link, value});
    PostFlush();
    return 1;
  }

  LRESULT Unadvise(const CDDELink& link) {
    bool any = false;
    for (auto it = m_links.begin(); it != m_links.end();) {
      const CDDELink& have = it->first;
      if (have.strClient == link.strClient &&
          (link.strSymbol == "*" || (have.strSymbol == link.strSymbol &&
                                     (link.strItem == "*" || have.strItem == link.strItem)))) {
        it = m_links.erase(it);
        any = true;
      } else {
        ++it;
      }
    }
    DropUnusedKeys();
    return any ? 1 : 0;
  }

  bool ValueText(const CDDELink& link, std::string& value) const {
    const CStockKey* key = m_pool.GetPoolStockKey(link.strSymbol);
    const int field = ItemField(link.strItem);
    if (!key || field < 0) return false;
    key->GetFieldString(field, value);
    return true;
  }

  bool HasClient(const std::string& client) const { return LinkCount(client) > 0; }
  size_t LinkCount(const std::string& client) const {
    size_t count = 0;
    for (const auto& [link, last] : m_links)
      if (link.strClient == client) ++count;
    return count;
  }
  int ClientCount() const {
    std::set<std::string> clients;
    for (const auto& [link, last] : m_links) clients.insert(link.strClient);
    return static_cast<int>(clients.size());
  }

  void DropUnusedKeys() {
    std::set<std::string> used;
    for (const auto& [link, last] : m_links) used.insert(link.strSymbol);
    for (const auto& [link, value] : m_pending) used.insert(link.strSymbol);
    for (const std::string& symbol : m_keyed)
      if (!used.count(symbol)) m_pool.DelPoolStockKey(symbol);
    m_keyed = used;
  }

  void PostFlush() {
    for (const auto& [link, value] : m_pending) m_keyed.insert(link.strSymbol);
    if (m_bFlushPosted || m_pending.empty()) return;
    m_bFlushPosted = ::PostMessage(GetSafeHwnd(), kFlushMsg, 0, 0) != FALSE;
  }

  // Hands the waiting values to their clients' senders; nothing here waits for a client.
  void Flush() {
    std::vector<std::pair<CDDELink, std::string>> pending;
    pending.swap(m_pending);
    std::set<std::string> dropped;
    for (const auto& [link, value] : pending) {
      if (dropped.count(link.strClient)) continue;
      std::shared_ptr<CDDESender>& sender = m_senders[link.strClient];
      if (!sender) sender = CDDESender::Start(link.strClient, GetSafeHwnd());
      const std::string key = link.strSymbol + "\t" + link.strItem;
      // A client that cannot take its values as fast as they change is dropped.
      if (!sender || !sender->Push(key, key + "\t" + value)) dropped.insert(link.strClient);
    }
    for (const std::string& client : dropped) DropClient(client);
    DropUnusedKeys();
  }

  // A client whose window is gone, or that stopped answering, keeps no links.
  void DropClient(const std::string& client) {
    if (auto it = m_senders.find(client); it != m_senders.end()) {
      if (it->second) it->second->Stop();
      m_senders.erase(it);
    }
    Unadvise(CDDELink{client, "*", "*"});
  }

  void DropFailedClients() {
    std::vector<std::string> failed;
    for (const auto& [client, sender] : m_senders)
      if (!sender || sender->Failed()) failed.push_back(client);
    for (const std::string& client : failed) DropClient(client);
    DropUnusedKeys();
  }

  // Senders of clients that have nothing waiting and no links left end, to make room.
  void ReapIdleSenders() {
    for (auto it = m_senders.begin(); it != m_senders.end();) {
      if (!it->second || (it->second->Idle() && !HasClient(it->first))) {
        if (it->second) it->second->Stop();
        it = m_senders.erase(it);
      } else {
        ++it;
      }
    }
  }

  const int m_nMaxClients;
  CStockkeyPoolMgr m_pool;
  std::map<CDDELink, std::string> m_links;  // with the value last sent
  std::vector<std::pair<CDDELink, std::string>> m_pending;
  std::set<std::string> m_keyed;
  std::map<std::string, std::shared_ptr<CDDESender>> m_senders;  // by client class
  bool m_bFlushPosted = false;
};

std::unique_ptr<CDDEServerWnd> g_pServer;

}  // namespace

BOOL InitDDEServer(LPCSTR appId, LPCSTR service, int nMaxClients) {
  FiniDDEServer();
  if (!service || !*service) return FALSE;
  const std::string className = std::string(service) + (appId ? appId : "");
  auto server = std::make_unique<CDDEServerWnd>(nMaxClients);
  if (!server->CreateEx(0, className.c_str(), "", 0, CRect(0, 0, 0, 0), nullptr, 0)) return FALSE;
  g_pServer = std::move(server);
  return TRUE;
}

void FiniDDEServer() {
  if (!g_pServer) return;
  if (g_pServer->GetSafeHwnd()) g_pServer->DestroyWindow();
  g_pServer.reset();
}

HWND GetDDEServerWnd() { return g_pServer ? g_pServer->GetSafeHwnd() : nullptr; }

int GetDDELinkCount() { return g_pServer ? g_pServer->LinkTotal() : 0; }

void OnDDEDSNotify(int nType, const void* pRecord) {
  if (g_pServer && g_pServer->GetSafeHwnd()) g_pServer->OnNotice(nType, pRecord);
}
