/*
 * Runs a windowed program's trading requests on a broker connector library and stores the notices
 * that come back. NXPInit reads the services, and NXPGetTSObject loads the connector on demand and
 * returns a service object. The NXPRequest_ functions wrap that object and a copied record in a
 * counted request; Call runs it on a worker thread and then signals a window or event, after which
 * GetResult and an NXPResult_ function give the typed answer. Notices wait in bounded maps of the
 * one locked ProxyState, and window messages carry their keys. NXPFini empties the maps and
 * unloads the connector once nothing uses it.
 */
#include "NXProxy2/NXProxy2.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "NXProxy2/TradeSrvAccount.h"
#include "NXProxy2/TradeSrvCommand.h"
#include "NXProxy2/TradeSrvFutWithdraw.h"
#include "NXProxy2/TradeSrvPurchase.h"
#include "NXProxy2/TradeSrvObject.h"
#include "NXProxy2/TradeSrvFutHistory.h"
#include "NXProxy2/TradeSrvQueries.h"
#include "NXProxy2/TradeSrvService.h"
#include "NXProxy2/TradeSrvStockHistory.h"
#include "QOLog/QOLog.h"
#include "win/Codec.h"
#include "win/Error.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/Profile.h"
#include "win/Sync.h"
#include "win/TextUtil.h"
#include "win/Wnd.h"
#include "NXProxy2/TradeSrvHKWithdraw.h"

namespace {

// One "ServiceN" section of the settings file. The login part is handed on when NXPGetTSObject
// first builds the service's object.
struct ServiceEntry {
  std::string id;
  std::string name;
  CTradeSrvLoginConfig login;
};

// "code,name" of a broker or branch setting; the name may hold commas.
std::pair<std::string, std::string> CodeAndName(const std::string& text) {
  // Split at the first comma alone: "8880,North,Main" gives "8880" and "North,Main". Without a
  // comma the whole text is the code and the name is empty.
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return {win::Trim(text), std::string()};
  return {win::Trim(text.substr(0, comma)), win::Trim(text.substr(comma + 1))};
}

// Reads one service section into a login configuration. Keys that are absent fall back to empty
// texts or 0, so a sparse section still gives a usable record.
CTradeSrvLoginConfig ReadLoginConfig(const std::string& file, const std::string& section) {
  CTradeSrvLoginConfig c;
  std::tie(c.brokerCode, c.brokerName) =
      CodeAndName(win::ProfileGetString(file, section, "Broker"));
  // Keeps the low four bits: 19 (binary 10011) becomes 3.
  c.methods = win::ProfileGetInt(file, section, "LoginMethods", 0) & 15;
  const int branches = win::ProfileGetInt(file, section, "BranchCount", 0);
  // The keys count from 1: Branch1, Branch2 and so on up to BranchCount.
  for (int i = 1; i <= branches; ++i) {
    const std::string key = "Branch" + std::to_string(i);
    auto [code, name] = CodeAndName(win::ProfileGetString(file, section, key));
    // A gap in the numbering, or an entry without a code, is passed over and the later ones are
    // still read.
    if (code.empty()) continue;
    // A branch without its market is a securities branch.
    std::string market = win::Trim(win::ProfileGetString(file, section, key + "Market"));
    c.branches.push_back({std::move(code), std::move(name), market.empty() ? "S" : market});
  }
  c.website = win::ProfileGetString(file, section, "WebSite");
  c.server = win::ProfileGetString(file, section, "Server");
  c.path = win::ProfileGetString(file, section, "Path");
  c.webLoginPath = win::ProfileGetString(file, section, "WebLoginPath");
  c.orderMenu = win::Trim(win::ProfileGetString(file, section, "OrderMenu"));
  c.msgServer = win::Trim(win::ProfileGetString(file, section, "MsgServer"));
  c.msgPort = win::ProfileGetInt(file, section, "MsgPort", 0);
  c.msgId = win::Trim(win::ProfileGetString(file, section, "MsgID"));
  c.creditKinds = win::ProfileGetInt(file, section, "CreditKinds", 0);
  c.basketMarketPrice = win::ProfileGetInt(file, section, "BasketMarketPrice", 0) != 0 ? 1 : 0;
  // The HTML messages: every key of the section that ends in Url, Html or Size.
  std::vector<char> keys(16384);
  // A null key name asks for the names of all keys in the section, each ended by a zero, with one
  // more zero after the last. Names beyond the buffer's 16384 bytes are cut off.
  const DWORD length = GetPrivateProfileString(section.c_str(), nullptr, "", keys.data(),
                                               static_cast<DWORD>(keys.size()), file.c_str());
  // Steps from name to name by its length plus the zero; an empty name marks the end of the list.
  for (const char* key = keys.data(); key < keys.data() + length && *key;
       key += std::strlen(key) + 1) {
    const std::string name = key;
    auto endsWith = [&](const char* tail) {
      const std::size_t n = std::strlen(tail);
      // The name must be longer than the ending, so a key called just "Url" is not taken.
      return name.size() > n && name.compare(name.size() - n, n, tail) == 0;
    };
    if (endsWith("Url") || endsWith("Html") || endsWith("Size"))
      c.messages[name] = win::ProfileGetString(file, section, name);
  }
  const std::string credit = win::ProfileGetString(file, section, "CreditAccounts");
  // Splits at commas and drops blank pieces: "A1, ,B2" gives A1 and B2. The last piece has no
  // comma after it, so the end of the text stands in, and start then passes the size and ends the
  // loop.
  for (std::size_t start = 0; start <= credit.size();) {
    std::size_t comma = credit.find(',', start);
    if (comma == std::string::npos) comma = credit.size();
    std::string account = win::Trim(credit.substr(start, comma - start));
    if (!account.empty()) c.creditAccounts.push_back(std::move(account));
    start = comma + 1;
  }
  return c;
}

// A stored trading notice, kept until NXGetNotify fetches it by its index.
struct TradeNotice {
  int type = 0;
  std::string record;
};

// A stored message notice. It is read in up to two steps, the record and then the dynamic data;
// recordTaken stops the record from being handed out twice while the data still waits.
struct MsgNotice {
  int kind = 0;
  std::string record;
  std::string dynamicData;
  bool recordTaken = false;
};

// Copies text into a fixed field, cut on a UTF-8 character boundary, zero-terminated.
void CopyText(char* field, std::size_t fieldSize, const std::string& text) {
  win::CopyUtf8Prefix(text, field, fieldSize);
}

class CProxyHost : public ITSHost {
 public:
  void PostTradeNotify(int type, const void* record, int size) override;
  void PostMsgNotify(int kind, const void* record, int size, const char* dynamicData,
                     int dynamicSize) override;
};

// The state shared by all functions here, guarded by the one lock. Both stores use the same
// condition variable, so wakers have to notify all: a single wake could reach a producer of the
// other store.
struct ProxyState {
  std::mutex lock;
  std::string settingsFile;
  HWND hWnd = nullptr;
  bool started = false;
  std::vector<ServiceEntry> services;
  std::string connector;
  std::string connectorConfig;  // the trading-server connector's configuration file
  HMODULE connectorModule = nullptr;
  // The trading-server connector's object took its configuration in this load of the library.
  ITradeSrvObject* initialisedConnector = nullptr;
  // The service objects over that connector, one per service id (one reference each).
  std::map<std::string, ITSObject*> tradeSrvServices;
  std::map<LPARAM, TradeNotice> tradeNotices;
  // Counts up and is not set back by NXPFini, so a window message left over from before finds no
  // notice instead of a wrong one.
  LPARAM nextTradeIndex = 1;
  HWND msgWnd = nullptr;
  ITradeMsgEvent* msgSink = nullptr;
  std::map<LPARAM, MsgNotice> msgNotices;
  // Equals the record and dynamic data bytes of all entries in msgNotices. Whatever adds or
  // removes an entry has to change it in step, or the byte bound drifts.
  std::size_t msgNoticeBytes = 0;
  // Set at the first wait and not reset, so the log gets one line and not one for each full store.
  bool msgProducerWaitLogged = false;
  LPARAM nextMsgHandle = 1;
  // Producers wait here while a store is full; the readers, the channel's end and
  // NXMWakeProducers wake them.
  std::condition_variable room;
  // The threads of the stores' readers (the windows' thread): they never wait for themselves.
  std::thread::id tradeReader, msgReader;
  // Each store's end: a producer waiting for room gives up when it changes.
  uint64_t tradeEpoch = 0, msgEpoch = 0;
  CProxyHost host;
  // The certificate plug-in library; loaded on first use, kept until the process ends.
  std::string caLibrary = "caRuvo";
  HMODULE caModule = nullptr;
  // Set by the first attempt to load, so a missing library is not searched for on each call;
  // NXPSetCAPluginLibrary clears it.
  bool caTried = false;
  // The last failure of NXPGetTSObject (NXGetLastError).
  int lastErrorType = 0;
  std::string lastErrorCode, lastErrorDesc;
};

ProxyState& State() {
  static ProxyState* state = new ProxyState;  // outlives request workers at exit
  return *state;
}

// Requests alive. Each holds a connector object, and its worker may still be running connector
// code, so the connector stays loaded until the last request is gone.
std::atomic<int> g_liveRequests{0};
// The sequence numbers of the requests (their first id).
std::atomic<int> g_requestSequence{0};
// How long NXPFini waits for them before it leaves the connector loaded instead.
constexpr int kUnloadWaitMs = 5000;

// A store holds at most this many unread notices (and the message channel's at most this many
// bytes of them). A full store makes its producer wait for the reader instead of dropping a
// notice: the message library's reading thread then stops reading its socket, and the server's
// sending slows to what the program takes. Only the readers' own thread never waits (it would
// wait for itself); its few notices (status) may go past the bound.
constexpr std::size_t kMaxStoredNotices = 1024;
// 8 MiB, or 8,388,608 bytes.
constexpr std::size_t kMaxStoredNoticeBytes = 8u << 20;

CQOLog& ProxyLog() {
  static CQOLog log;
  // A static local is initialised once, even when several threads arrive together, so the log is
  // opened a single time.
  static const bool opened = log.Open(nullptr, "Qo", "NXProxy2");
  (void)opened;
  return log;
}

// Stores a copy of the record under a new index and posts that index to the window, whose thread
// fetches the notice with NXGetNotify. A producer blocks here while 1024 notices lie unread;
// before NXPInit and after NXPFini the notice is dropped.
void CProxyHost::PostTradeNotify(int type, const void* record, int size) {
  ProxyState& s = State();
  HWND hWnd = nullptr;
  LPARAM index = 0;
  {
    std::unique_lock<std::mutex> g(s.lock);
    if (!s.started) return;
    if (std::this_thread::get_id() != s.tradeReader) {
      // Testing "started" alone would miss an NXPFini followed by an NXPInit before this thread
      // wakes; the changed epoch shows that the store it waited for has ended.
      const uint64_t epoch = s.tradeEpoch;
      s.room.wait(g, [&] {
        return !s.started || s.tradeEpoch != epoch || s.tradeNotices.size() < kMaxStoredNotices;
      });
      if (!s.started || s.tradeEpoch != epoch) return;
    }
    TradeNotice n;
    n.type = type;
    // Cut to the size of the reader's buffer, which is what lets NXGetNotify copy the stored
    // length without a check.
    if (record && size > 0)
      n.record.assign(
          static_cast<const char*>(record),
          static_cast<std::size_t>(size < NXP_NOTIFY_RECORD_SIZE ? size : NXP_NOTIFY_RECORD_SIZE));
    index = s.nextTradeIndex++;
    s.tradeNotices.emplace(index, std::move(n));
    hWnd = s.hWnd;
  }
  // Posted after the lock is released, with the window read under it; a window thread that reacts
  // at once can then take the lock in NXGetNotify.
  if (hWnd) PostMessage(hWnd, NXP_TRADE_NOTIFY_MESSAGE, static_cast<WPARAM>(type), index);
}

void CProxyHost::PostMsgNotify(int kind, const void* record, int size, const char* dynamicData,
                               int dynamicSize) {
  // There is no cancel flag on this road, so a waiting producer goes on when room appears or the
  // channel ends.
  NXMPostNotify(kind, record, size, dynamicData, dynamicSize, nullptr);
}

// A request of the proxy: the connector executes it on a worker, the proxy tells the caller.
class CTSRequest : public ITSRequest {
 public:
  // Copies the record's bytes, so the caller's record may go as soon as this returns. The request
  // counts as live from here until its destructor, which keeps NXPFini from unloading the
  // connector.
  CTSRequest(ITSObject* object, int kind, const void* record, int size)
      : m_object(object),
        m_kind(kind),
        m_nSequence(++g_requestSequence),
        m_record(static_cast<const char*>(record), static_cast<std::size_t>(size)) {
    ++g_liveRequests;
    m_object->AddRef();
  }

  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

  // Returns the number of accounts so far, or -1. Refused during a run, because the worker reads
  // the list without the lock.
  int AddAccInfo(const NXP_ACCOUNT_INFO* info) override {
    std::lock_guard<std::mutex> g(m_lock);
    if (!info || m_busy) return -1;
    m_accounts.push_back(*info);
    return static_cast<int>(m_accounts.size());
  }

  // Needs a window or an event to tell; a caller that wants neither uses CallNoWait.
  int Call(const NXP_NOTIFYPARAM* notify) override {
    if (!notify || (!notify->hWnd && !notify->hEvent)) return -1;
    return Start(true, *notify);
  }

  int CallNoWait() override { return Start(false, NXP_NOTIFYPARAM{}); }

  BOOL IsBusy() override {
    std::lock_guard<std::mutex> g(m_lock);
    return m_busy ? TRUE : FALSE;
  }

  // Does not interrupt the connector: the worker finishes its call, then drops the result and
  // tells nobody. Without a run in progress it does nothing, and the next Start clears the mark.
  void Cancel() override {
    std::lock_guard<std::mutex> g(m_lock);
    if (m_busy) m_cancelled = true;
  }

  void GetRequestIds(int* first, int* second) override {
    if (first) *first = m_nSequence;
    if (second) *second = m_kind;
  }

  // Hands out a reference of the caller's own, so the result outlives the request. E_FAIL during a
  // run, before the first one, and after one that failed or was cancelled.
  HRESULT GetResult(ITSResult** result) override {
    if (!result) return E_POINTER;
    *result = nullptr;
    std::lock_guard<std::mutex> g(m_lock);
    if (m_busy || !m_result) return E_FAIL;
    m_result->AddRef();
    *result = m_result;
    return S_OK;
  }

  // Sets the text that GetSignData gives to the plug-in and that travels with the signature;
  // refused during a run.
  int SetInitSignString(LPCSTR text) override {
    std::lock_guard<std::mutex> g(m_lock);
    if (m_busy) return -1;
    m_signData = text ? text : "";
    return 0;
  }

  // Has the plug-in sign the request's text and keeps the outcome for the next run. It has to come
  // before Call or CallNoWait, as the worker copies the signature when it starts.
  int SignWithPlugin(ICAPlugin* plugin, LPCSTR signer, LPCSTR signerKey, LPCSTR,
                     LPCSTR signParam) override {
    m_errorText.clear();
    m_errorNumber = 0;
    if (!plugin) {
      m_errorText = "certificate plug-in not available";
      m_errorNumber = -1;
      return -1;
    }
    char* data = nullptr;
    char* signature = nullptr;
    char* serial = nullptr;
    // Called without m_lock: the plug-in fetches its text from this request, and GetSignData takes
    // that lock.
    const int ok = plugin->Sign(signer ? signer : "", signerKey ? signerKey : "", this, &data,
                                &signature, &serial);
    if (ok) {
      std::lock_guard<std::mutex> g(m_lock);
      m_signature = signature ? signature : "";
      m_serial = serial ? serial : "";
      m_signer = signer ? signer : "";
      m_signParam = signParam ? signParam : "";
    } else {
      plugin->GetError(m_errorText, &m_errorNumber);
      // Makes sure that a failure has a non-zero number, even when the plug-in gives none.
      if (m_errorNumber == 0) m_errorNumber = -1;
    }
    // The texts were allocated by the plug-in and are freed here on success and failure alike;
    // delete[] accepts those left null.
    delete[] data;
    delete[] signature;
    delete[] serial;
    return ok ? 0 : -1;
  }

  // Gives a copy that the caller frees with delete[]; 0 with a null text when there is nothing to
  // sign.
  int GetSignData(char** text) override {
    if (!text) return 0;
    *text = nullptr;
    std::lock_guard<std::mutex> g(m_lock);
    if (m_signData.empty()) return 0;
    *text = new char[m_signData.size() + 1];
    std::memcpy(*text, m_signData.c_str(), m_signData.size() + 1);
    return 1;
  }

  LPCSTR GetErrorText() override { return m_errorText.c_str(); }
  int GetErrorNumber() override { return m_errorNumber; }

 private:
  // Runs when the last reference goes, which may be on the worker thread. The live count drops
  // last, after the service object is released, because NXPFini may unload the connector as soon
  // as it reads zero.
  ~CTSRequest() override {
    std::fill(m_signature.begin(), m_signature.end(), '\0');
    if (m_result) m_result->Release();
    m_object->Release();
    --g_liveRequests;  // no connector code runs for this request any more
  }

  // Begins a run on a detached thread. One run at a time: a second start during the first returns
  // -1, while a finished request may be started again.
  int Start(bool tell, NXP_NOTIFYPARAM notify) {
    {
      std::lock_guard<std::mutex> g(m_lock);
      if (m_busy) return -1;
      m_busy = true;
      m_cancelled = false;
      // The former answer goes before the new run, so GetResult cannot return a stale one if this
      // run fails.
      if (m_result) {
        m_result->Release();
        m_result = nullptr;
      }
    }
    // Told on the caller's thread before the worker exists, so the service object knows of the
    // logout by the time this call returns.
    if (m_kind == NXP_REQ_LOGOUT) m_object->OnLogoutSent();
    // Lets the caller release the request right after Call; the worker's own reference keeps it
    // alive until Run ends.
    AddRef();  // the worker's reference
    try {
      std::thread([this, tell, notify] { Run(tell, notify); }).detach();
    } catch (...) {
      // No thread was made, so the busy mark and the extra reference are taken back. This Release
      // is not the last one, since the caller still holds its own, and the mutex outlives the
      // guard.
      std::lock_guard<std::mutex> g(m_lock);
      m_busy = false;
      Release();
      return -1;
    }
    return 0;
  }

  // The worker's body: runs the service object's call, stores or drops the result, clears the busy
  // mark, then tells the caller.
  void Run(bool tell, NXP_NOTIFYPARAM notify) {
    ITSResult* result = nullptr;
    // Read without the lock, here and in the calls below: AddAccInfo refuses while m_busy is set,
    // so the list cannot change.
    const int accCount = static_cast<int>(m_accounts.size());
    CTradeSrvSignature signature;
    {
      std::lock_guard<std::mutex> g(m_lock);
      // The signature travels with its serial, parameter, signed text and signer, all copied under
      // one lock so that they belong together.
      if (!m_signature.empty()) {
        signature.m_texts[TRADESRV_SIG_SIGNATURE] = m_signature;
        signature.m_texts[TRADESRV_SIG_SERIAL] = m_serial;
        signature.m_texts[TRADESRV_SIG_PARAM] = m_signParam;
        signature.m_texts[TRADESRV_SIG_SIGNED_TEXT] = m_signData;
        signature.m_texts[TRADESRV_SIG_SIGNER] = m_signer;
      }
    }
    // A request without a signature takes the plain call. The lock is not held during either, so
    // IsBusy and Cancel answer at once while the connector works.
    const HRESULT hr =
        signature.m_texts[TRADESRV_SIG_SIGNATURE].empty()
            ? m_object->Execute(m_kind, m_record.data(), static_cast<int>(m_record.size()),
                                accCount ? m_accounts.data() : nullptr, accCount, &result)
            : m_object->ExecuteSigned(m_kind, m_record.data(), static_cast<int>(m_record.size()),
                                      accCount ? m_accounts.data() : nullptr, accCount, &signature,
                                      &result);
    // After a failure whatever was written to result is not taken as a reference.
    if (FAILED(hr)) result = nullptr;
    bool cancelled;
    {
      std::lock_guard<std::mutex> g(m_lock);
      cancelled = m_cancelled;
      // The reference has no other holder in this case and is given back here; otherwise it passes
      // to m_result.
      if (cancelled) {
        if (result) result->Release();
      } else {
        m_result = result;
      }
      // Cleared before the caller is told: a window that calls GetResult on the message would
      // otherwise get E_FAIL.
      m_busy = false;
    }
    // The message carries the request's bare pointer without a reference, so the caller has to
    // keep its own until the message is handled. When both a window and an event are given, the
    // window is told and the event is not set.
    if (tell && !cancelled) {
      if (notify.hWnd)
        PostMessage(notify.hWnd, notify.nMsg,
                    reinterpret_cast<WPARAM>(static_cast<ITSRequest*>(this)), notify.lParam);
      else if (notify.hEvent)
        SetEvent(notify.hEvent);
    }
    // May delete this object, so nothing after it may touch a member.
    Release();
  }

  // Starts at one, the reference that NewRequest hands to its caller.
  std::atomic<ULONG> m_refs{1};
  ITSObject* m_object;  // one reference held
  int m_kind;
  int m_nSequence;
  std::string m_record;
  std::mutex m_lock;
  std::vector<NXP_ACCOUNT_INFO> m_accounts;
  bool m_busy = false;
  bool m_cancelled = false;
  ITSResult* m_result = nullptr;  // one reference held
  std::string m_signData, m_signature, m_serial, m_signer, m_signParam;
  std::string m_errorText;
  int m_errorNumber = 0;
};

// The common maker of requests. On failure *request is null and the result 0; on success the
// caller holds one reference. The record must be at least size bytes long, since that many are
// copied.
int NewRequest(ITSObject* object, ITSRequest** request, int kind, const void* record, int size) {
  if (!request) return 0;
  *request = nullptr;
  if (!object || !record) return 0;
  *request = new CTSRequest(object, kind, record, size);
  return 1;
}

std::string SettingsFile(const ProxyState& s) {
  // A path set with NXPSetSettingsFile wins over the default beside the program.
  if (!s.settingsFile.empty()) return s.settingsFile;
  return win::GetModuleFolder() + "/NXProxy2.ini";
}

}  // namespace

// Has to run on the window's own thread, because that thread is noted as the reader of trading
// notices. The connector is just named here; it is loaded on first use.
int NXPInit(HWND hWnd, LPCSTR, int) {
  if (!hWnd) return 0;
  ProxyState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  const std::string file = SettingsFile(s);
  // Emptied first, so that a second NXPInit replaces the list instead of doubling it.
  s.services.clear();
  const int count = win::ProfileGetInt(file, "Services", "Count", 0);
  for (int i = 1; i <= count; ++i) {
    const std::string section = "Service" + std::to_string(i);
    s.services.push_back({win::ProfileGetString(file, section, "ID"),
                          win::ProfileGetString(file, section, "Name"),
                          ReadLoginConfig(file, section)});
  }
  s.connector = win::ProfileGetString(file, "Proxy", "Connector", "tsRuvo");
  s.connectorConfig = win::ProfileGetString(file, "Proxy", "ConnectorConfig", "Config\\tsRuvo.xml");
  s.hWnd = hWnd;
  s.started = true;
  // PostTradeNotify never waits on this thread: it is the one that empties the store, so a wait
  // there would not end.
  s.tradeReader = std::this_thread::get_id();
  return 1;
}

// Stops both stores, gives up the service objects and, if nothing still uses the connector,
// unloads it. It may block for about five seconds while requests finish.
int NXPFini() {
  ProxyState& s = State();
  HMODULE module = nullptr;
  ITradeSrvObject* connector = nullptr;
  std::map<std::string, ITSObject*> services;
  {
    std::lock_guard<std::mutex> g(s.lock);
    // The objects are moved out under the lock and released after it, so no destructor of theirs
    // runs with the lock held.
    services.swap(s.tradeSrvServices);
    s.started = false;
    s.hWnd = nullptr;
    s.services.clear();
    s.tradeNotices.clear();
    s.msgNotices.clear();
    s.msgNoticeBytes = 0;
    // Tells waiting producers of both stores that the store they wait for is gone; the notify_all
    // below wakes them to see it.
    ++s.tradeEpoch;
    ++s.msgEpoch;
    s.msgWnd = nullptr;
    s.msgSink = nullptr;
    // Taking the handle out under the lock lets just one of two overlapping calls free the
    // library.
    module = s.connectorModule;
    s.connectorModule = nullptr;
  }
  s.room.notify_all();
  for (auto& [id, object] : services) object->Release();
  // Without a loaded connector there is nothing to wait for or to unload.
  if (!module) return 1;
  // A logout sent without waiting may still be on its way when the program ends.
  for (int waited = 0; g_liveRequests.load() > 0 && waited < kUnloadWaitMs; waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // A service object someone still holds may still call the connector: it stays loaded (and
  // keeps its configuration) then.
  if (g_liveRequests.load() == 0 && NXPLiveTradeSrvServices() == 0) {
    {
      std::lock_guard<std::mutex> g(s.lock);
      // Forgotten only when the library really goes. If it stays loaded, the pointer is kept, and
      // a later start that gets the same object does not call Init again.
      connector = s.initialisedConnector;
      s.initialisedConnector = nullptr;
    }
    // Comes before FreeLibrary, as the code it runs lies in that library. Null when no service
    // ever had the connector configured.
    if (connector) connector->Uninit();
    FreeLibrary(module);
  }
  return 1;
}

int NXPGetTSCount() {
  ProxyState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  return static_cast<int>(s.services.size());
}

// The index counts from 0 while the sections count from 1: index 0 is "Service1". An entry with an
// empty ID gives 0, yet it keeps its place in the count.
int NXPGetTSInfo(int index, NXP_TSINFO* info) {
  if (!info) return 0;
  ProxyState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  if (index < 0 || index >= static_cast<int>(s.services.size()) || s.services[index].id.empty())
    return 0;
  std::memset(info, 0, sizeof(*info));
  CopyText(info->szID, sizeof(info->szID), s.services[index].id);
  CopyText(info->szName, sizeof(info->szName), s.services[index].name);
  return 1;
}

namespace {

// Loads the configured connector once; null (last error ERROR_MOD_NOT_FOUND) without it.
HMODULE LoadConnector(ProxyState& s) {
  // Called under the lock. A failed load is not remembered, so the next call tries again.
  if (!s.connectorModule) {
    // The connector ships as its own library; without it the service is not available here.
    s.connectorModule = LoadLibrary((s.connector + ".dll").c_str());
    if (!s.connectorModule) SetLastError(ERROR_MOD_NOT_FOUND);
  }
  return s.connectorModule;
}

// The trading-server connector's object, given its configuration once per load of the library;
// null when the library has none or the configuration is refused. Called under the lock.
ITradeSrvObject* ReadyTradeSrvObject(ProxyState& s, HMODULE module) {
  // Fetches the object on each call but configures it only when it is not the one configured
  // before.
  auto getObject = reinterpret_cast<PFN_GETTRADESRVOBJECT>(GetProcAddress(module, "GetTSObject"));
  void* object = nullptr;
  if (!getObject || !getObject(&object) || !object) return nullptr;
  auto* connector = static_cast<ITradeSrvObject*>(object);
  if (s.initialisedConnector == connector) return connector;
  std::string path = s.connectorConfig;
  if (path.empty()) return nullptr;
  // A path that starts with a slash, a backslash or a drive such as "C:" is taken as it is;
  // another one, like the default "Config\tsRuvo.xml", is put behind the program's folder.
  if (path[0] != '/' && path[0] != '\\' && !(path.size() > 1 && path[1] == ':'))
    path = win::GetModuleFolder() + "\\" + path;
  std::ifstream in(win::NativePath(path), std::ios::binary);
  if (!in) return nullptr;
  std::ostringstream text;
  text << in.rdbuf();
  // Noted as initialised only after Init accepts the text, so a refusal leaves the next call free
  // to try again.
  if (!connector->Init(text.str().c_str())) return nullptr;
  s.initialisedConnector = connector;
  return connector;
}

}  // namespace

namespace {
// Records why NXPGetTSObject failed; called under the lock.
int TSObjectFailure(ProxyState& s, int type, const char* desc) {
  // Returns 0 so that a caller can record and fail in one statement. The code text is emptied, so
  // one from an earlier failure cannot go with the new description.
  s.lastErrorType = type;
  s.lastErrorCode.clear();
  s.lastErrorDesc = desc;
  return 0;
}
}  // namespace

// Returns the service's object with a reference for the caller. A connector that exports
// "GetTSServiceObject" makes its own; for another one the proxy builds the object over the
// connector and keeps it for later calls.
int NXPGetTSObject(LPCSTR serviceId, ITSObject** object, const NXP_NOTIFYPARAM*) {
  if (!object) return 0;
  *object = nullptr;
  // Bad arguments return 0 without recording an error, so NXGetLastError may still show an earlier
  // one.
  if (!serviceId || !*serviceId) return 0;
  ProxyState& s = State();
  PFN_GETTSOBJECT getObject = nullptr;
  {
    std::lock_guard<std::mutex> g(s.lock);
    if (!s.started) return TSObjectFailure(s, 1, "the trading proxy is not started");
    const ServiceEntry* entry = nullptr;
    // With two sections of the same ID the first one counts.
    for (const ServiceEntry& e : s.services)
      if (!entry && e.id == serviceId) entry = &e;
    if (!entry) return TSObjectFailure(s, 4, "no such trading service");
    HMODULE module = LoadConnector(s);
    if (!module) return TSObjectFailure(s, 2, "the broker connector is not available");
    getObject = reinterpret_cast<PFN_GETTSOBJECT>(GetProcAddress(module, "GetTSServiceObject"));
    if (!getObject) {
      // The trading-server connector: the proxy serves the service over its object.
      auto it = s.tradeSrvServices.find(serviceId);
      // Built once for each service ID; later calls get the same object, with the login settings
      // it was made with.
      if (it == s.tradeSrvServices.end()) {
        ITradeSrvObject* connector = ReadyTradeSrvObject(s, module);
        ITSObject* made =
            connector ? NXPNewTradeSrvService(serviceId, connector, entry->login) : nullptr;
        if (!made) return TSObjectFailure(s, 3, "the broker connector refused its configuration");
        it = s.tradeSrvServices.emplace(serviceId, made).first;
      }
      // The map keeps its own reference, and this one is the caller's. Without it NXPFini would
      // release the object under the caller.
      it->second->AddRef();
      *object = it->second;
      return 1;
    }
  }
  ITSObject* got = nullptr;
  // Called without the lock: a notice that the connector posts through s.host on this thread would
  // lock the same mutex again.
  if (!getObject(serviceId, &s.host, &got) || !got) {
    std::lock_guard<std::mutex> g(s.lock);
    return TSObjectFailure(s, 4, "the connector has no object of the service");
  }
  *object = got;
  return 1;
}

// Type 0 means that nothing was recorded. A later success does not clear the error, so ask right
// after a failed call. Each output may be null.
int NXGetLastError(int* type, std::string* code, std::string* description) {
  ProxyState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  if (s.lastErrorType == 0) return 0;
  if (type) *type = s.lastErrorType;
  if (code) *code = s.lastErrorCode;
  if (description) *description = s.lastErrorDesc;
  return 1;
}

// Gets the connector's object for direct use, loading the library if need be. It does not pass the
// configuration: that happens in ReadyTradeSrvObject, on the way through NXPGetTSObject.
ITradeSrvObject* NXPGetTradeSrvObject() {
  ProxyState& s = State();
  PFN_GETTRADESRVOBJECT getObject = nullptr;
  {
    std::lock_guard<std::mutex> g(s.lock);
    if (!s.started) return nullptr;
    HMODULE module = LoadConnector(s);
    if (!module) return nullptr;
    getObject = reinterpret_cast<PFN_GETTRADESRVOBJECT>(GetProcAddress(module, "GetTSObject"));
  }
  void* object = nullptr;
  if (!getObject || !getObject(&object)) return nullptr;
  return static_cast<ITradeSrvObject*>(object);
}

// Asks for the text first and has the connector load its texts when there is none, then asks once
// more. The text is converted from Big5 to UTF-8; a missing or empty one gives FALSE.
BOOL NXPGetConfigText(int index, std::string& text) {
  text.clear();
  ITradeSrvObject* object = NXPGetTradeSrvObject();
  if (!object) return FALSE;
  const char* bytes = object->GetConfigText(index);
  if (!bytes) {
    // The connector reads its texts on first demand; its login road never needs them.
    object->LoadConfigTexts();
    bytes = object->GetConfigText(index);
  }
  if (!bytes || !*bytes) return FALSE;
  text = win::Big5ToUtf8(bytes);
  return !text.empty();
}

// A null info is refused in NewRequest before its size is used.
int NXPRequest_Login(ITSObject* object, ITSRequest** request, const NXP_LOGIN_INFO* info) {
  return NewRequest(object, request, NXP_REQ_LOGIN, info, sizeof(NXP_LOGIN_INFO));
}

int NXPRequest_Logout(ITSObject* object, ITSRequest** request, const NXP_LOGOUT_INFO* info) {
  return NewRequest(object, request, NXP_REQ_LOGOUT, info, sizeof(NXP_LOGOUT_INFO));
}

// Asks for the login form of a result. The caller gets the reference that GetTypedResult returned
// and releases it.
int NXPResult_Login(ITSResult* result, ITSResultLogin** login) {
  if (!login) return 0;
  *login = nullptr;
  if (!result) return 0;
  ITSUnknown* typed = nullptr;
  if (FAILED(result->GetTypedResult(NXP_RESULT_LOGIN, &typed)) || !typed) return 0;
  // The cast checks that the object really has the login interface; if not, the reference is given
  // back here, since nobody else holds it.
  auto* asLogin = dynamic_cast<ITSResultLogin*>(typed);
  if (!asLogin) {
    typed->Release();
    return 0;
  }
  *login = asLogin;
  return 1;
}

namespace {

// Gets one typed view of a result. *typed is null on each failure; on success it carries a
// reference that the caller releases. The dynamic_cast guards against a result that answers the
// kind with another interface, whose reference is then dropped.
template <class T>
int TypedOf(ITSResult* result, int kind, T** typed) {
  if (!typed) return 0;
  *typed = nullptr;
  if (!result) return 0;
  ITSUnknown* got = nullptr;
  if (FAILED(result->GetTypedResult(kind, &got)) || !got) return 0;
  auto* asTyped = dynamic_cast<T*>(got);
  if (!asTyped) {
    got->Release();
    return 0;
  }
  *typed = asTyped;
  return 1;
}

// Takes the record's size from its type, so the kind and the Info type must fit together: the size
// is all that goes along to tell the layout.
template <class Info>
int NewRequestOf(ITSObject* object, ITSRequest** request, int kind, const Info* info) {
  return NewRequest(object, request, kind, info, sizeof(Info));
}

int RecordsOf(ITSResult* result, ITSResultRecords** records) {
  return TypedOf(result, NXP_RESULT_RECORDS, records);
}

// Asks and answers in one call on the caller's own thread, which blocks until the connector is
// done. It makes no CTSRequest, so NXPFini does not count it as a live request.
int GetOrderMatch(ITSObject* object, const NXP_ACCOUNT_INFO* account, const NXP_QUERY_INFO* info,
                  ITSResultQueryOrderMatch** out) {
  if (!out) return 0;
  *out = nullptr;
  if (!object || !account || !info) return 0;
  ITSResult* result = nullptr;
  if (FAILED(
          object->Execute(NXP_REQ_QUERY_ORDER_DETAIL, info, sizeof *info, account, 1, &result)) ||
      !result)
    return 0;
  // A result that carries an error code gives 0 even though the call itself went through. The
  // typed object has its own reference, so the result can be released next.
  const int ok = result->GetResultCode() == 0 ? TypedOf(result, NXP_RESULT_ORDER_MATCH, out) : 0;
  result->Release();
  return ok;
}

// The same blocking road as GetOrderMatch, with the TFX record, request kind and result kind.
int GetTFXOrderMatch(ITSObject* object, const NXP_ACCOUNT_INFO* account,
                     const NXP_TFX_QUERY_INFO* info, ITSResultTFXQueryOrderMatch** out) {
  if (!out) return 0;
  *out = nullptr;
  if (!object || !account || !info) return 0;
  ITSResult* result = nullptr;
  if (FAILED(object->Execute(NXP_REQ_TFX_QUERY_ORDER_DETAIL, info, sizeof *info, account, 1,
                             &result)) ||
      !result)
    return 0;
  const int ok =
      result->GetResultCode() == 0 ? TypedOf(result, NXP_RESULT_TFX_ORDER_MATCH, out) : 0;
  result->Release();
  return ok;
}

// Blocks like GetOrderMatch, but the answer is the general record list instead of a typed one.
int GetTFXOI(ITSObject* object, const NXP_ACCOUNT_INFO* account, const NXP_TFX_QUERYOI_INFO* info,
             ITSResultRecords** out) {
  if (!out) return 0;
  *out = nullptr;
  if (!object || !account || !info) return 0;
  ITSResult* result = nullptr;
  if (FAILED(object->Execute(NXP_REQ_TFX_QUERY_OI, info, sizeof *info, account, 1, &result)) ||
      !result)
    return 0;
  const int ok = result->GetResultCode() == 0 ? RecordsOf(result, out) : 0;
  result->Release();
  return ok;
}

}  // namespace

// These thin pairs add a kind and leave the work to the helpers: NewRequestOf copies the info into
// a new request, and TypedOf or RecordsOf gets the matching view of its result.
int NXPRequest_TDate(ITSObject* object, ITSRequest** request, const NXP_TDATE_Param* param) {
  return NewRequestOf(object, request, NXP_REQ_TDATE, param);
}
int NXPResult_TDate(ITSResult* result, ITSResultTDate** dates) {
  return TypedOf(result, NXP_RESULT_TDATE, dates);
}
int NXPRequest_QueryOrder(ITSObject* object, ITSRequest** request, const NXP_QUERY_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_QUERY_ORDER, info);
}
int NXPResult_QueryOrder(ITSResult* result, ITSResultRecords** records, const NXP_FILTER_INFO*) {
  return RecordsOf(result, records);
}
// Sends the same kind as NXPRequest_QueryOrder; the connector sees no difference between the two.
int NXPRequest_QueryAll(ITSObject* object, ITSRequest** request, const NXP_QUERY_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_QUERY_ORDER, info);
}
int NXPResult_QueryAll(ITSResult* result, ITSResultRecords** records, const NXP_FILTER_INFO*) {
  return RecordsOf(result, records);
}
int NXPRequest_QueryOrderDetail(ITSObject* object, ITSRequest** request,
                                const NXP_QUERY_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_QUERY_ORDER_DETAIL, info);
}
int NXPResult_QueryOrderDetail(ITSResult* result, ITSResultRecords** records,
                               const NXP_FILTER_INFO*) {
  return RecordsOf(result, records);
}
// The second form of the order detail answer: a typed list, where the overload above gives plain
// records of the same result.
int NXPResult_QueryOrderDetail(ITSResult* result, ITSResultQueryOrderDetail** list) {
  return TypedOf(result, NXP_RESULT_ORDER_DETAIL, list);
}
int NXPRequest_QueryMatch(ITSObject* object, ITSRequest** request, const NXP_QUERY_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_QUERY_MATCH, info);
}
int NXPResult_QueryMatch(ITSResult* result, ITSResultRecords** records, const NXP_FILTER_INFO*) {
  return RecordsOf(result, records);
}
int NXPRequest_QueryHolding(ITSObject* object, ITSRequest** request, const NXP_QUERY_INFO2* info) {
  return NewRequestOf(object, request, NXP_REQ_QUERY_HOLDING, info);
}
int NXPResult_QueryHolding(ITSResult* result, ITSResultRecords** records, const NXP_FILTER_INFO*) {
  return RecordsOf(result, records);
}
// The same request kind as NXPRequest_QueryHolding, so a change to that kind's handling reaches
// both.
int NXPRequest_QueryMyHolding(ITSObject* object, ITSRequest** request,
                              const NXP_QUERY_INFO2* info) {
  return NewRequestOf(object, request, NXP_REQ_QUERY_HOLDING, info);
}
int NXPResult_QueryMyHolding(ITSResult* result, ITSResultRecords** records,
                             const NXP_FILTER_INFO*) {
  return RecordsOf(result, records);
}
int NXPRequest_HKQueryMergeOrder(ITSObject* object, ITSRequest** request,
                                 const NXP_QUERY_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_HK_QUERY_ORDER, info);
}
int NXPResult_HKQueryMergeOrder(ITSResult* result, ITSResultRecords** records) {
  return RecordsOf(result, records);
}
namespace {
// A Hong Kong page's typed list over the answer's records, which it holds.
template <class List, class Record>
class CHKRecordList : public List {
 public:
  // Takes over the caller's reference to the records without adding one; the destructor releases
  // it.
  explicit CHKRecordList(ITSResultRecords* records) : m_records(records) {}
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  int GetCount() override { return m_records->GetCount(); }
  // The cast relies on the size check that HKRecordListOf makes before it builds the list. The
  // index goes to the records unchecked.
  const Record* GetAt(int index) override {
    return static_cast<const Record*>(m_records->GetRecord(index));
  }

 private:
  ~CHKRecordList() override { m_records->Release(); }
  ITSResultRecords* m_records;
  std::atomic<ULONG> m_refs{1};
};

// Wraps the general records as a typed list. The records' reference either passes to the list or
// is released when the rows are too short for Record.
template <class List, class Record>
int HKRecordListOf(ITSResult* result, List** list) {
  if (!list) return 0;
  *list = nullptr;
  ITSResultRecords* records = nullptr;
  if (!RecordsOf(result, &records) || !records) return 0;
  // Rows of another layout would be read past their end.
  if (static_cast<std::size_t>(records->GetRecordSize()) < sizeof(Record)) {
    records->Release();
    return 0;
  }
  *list = new CHKRecordList<List, Record>(records);
  return 1;
}
}  // namespace
int NXPResult_HKQueryOrder(ITSResult* result, ITSResultHKQueryOrder** list) {
  return HKRecordListOf<ITSResultHKQueryOrder, NXP_QUERYORDER_RECORD_HK>(result, list);
}
int NXPRequest_HKQueryMatch(ITSObject* object, ITSRequest** request, const NXP_QUERY_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_HK_QUERY_MATCH, info);
}
int NXPResult_HKQueryMatch(ITSResult* result, ITSResultRecords** records) {
  return RecordsOf(result, records);
}
int NXPResult_HKQueryMatch(ITSResult* result, ITSResultHKQueryMatch** list) {
  return HKRecordListOf<ITSResultHKQueryMatch, NXP_QUERYMATCH_RECORD_HK>(result, list);
}
int NXPRequest_HKQueryHolding(ITSObject* object, ITSRequest** request,
                              const NXP_QUERY_INFO2* info) {
  return NewRequestOf(object, request, NXP_REQ_HK_QUERY_HOLDING, info);
}
int NXPResult_HKQueryHolding(ITSResult* result, ITSResultRecords** records,
                             const NXP_FILTER_INFO*) {
  return RecordsOf(result, records);
}
int NXPResult_HKQueryHolding(ITSResult* result, ITSResultHKHolding** list) {
  return TypedOf(result, NXP_RESULT_HK_HOLDING, list);
}
// Shares its request kind with NXPRequest_HKQueryHolding.
int NXPRequest_QueryHKMyHolding(ITSObject* object, ITSRequest** request,
                                const NXP_QUERY_INFO2* info) {
  return NewRequestOf(object, request, NXP_REQ_HK_QUERY_HOLDING, info);
}
int NXPResult_QueryHKMyHolding(ITSResult* result, ITSResultRecords** records,
                               const NXP_FILTER_INFO*) {
  return RecordsOf(result, records);
}
int NXPRequest_TFXQueryOrder(ITSObject* object, ITSRequest** request,
                             const NXP_TFX_QUERY_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_TFX_QUERY_ORDER, info);
}
int NXPResult_TFXQueryOrder(ITSResult* result, ITSResultRecords** records, const NXP_FILTER_INFO*) {
  return RecordsOf(result, records);
}
int NXPRequest_TFXQueryMatch(ITSObject* object, ITSRequest** request,
                             const NXP_TFX_QUERY_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_TFX_QUERY_MATCH, info);
}
int NXPResult_TFXQueryMatch(ITSResult* result, ITSResultRecords** records, const NXP_FILTER_INFO*) {
  return RecordsOf(result, records);
}
int NXPRequest_TFXQueryOI(ITSObject* object, ITSRequest** request,
                          const NXP_TFX_QUERYOI_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_TFX_QUERY_OI, info);
}
int NXPResult_TFXQueryOI(ITSResult* result, ITSResultRecords** records, const NXP_FILTER_INFO*) {
  return RecordsOf(result, records);
}
// Sends the same kind as NXPRequest_TFXQueryOI, as NXPRequest_TFXQueryOI2 below also does; what
// differs can lie only in the info record.
int NXPRequest_TFXQueryMyOI(ITSObject* object, ITSRequest** request,
                            const NXP_TFX_QUERYOI_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_TFX_QUERY_OI, info);
}
int NXPResult_TFXQueryMyOI(ITSResult* result, ITSResultRecords** records, const NXP_FILTER_INFO*) {
  return RecordsOf(result, records);
}
int NXPRequest_TFXQueryOI2(ITSObject* object, ITSRequest** request,
                           const NXP_TFX_QUERYOI_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_TFX_QUERY_OI, info);
}
int NXPResult_TFXQueryOI2(ITSResult* result, ITSResultRecords** records, const NXP_FILTER_INFO*) {
  return RecordsOf(result, records);
}
int NXPRequest_TFXQueryPrivilege(ITSObject* object, ITSRequest** request,
                                 const NXP_TFX_QUERYPrivilege_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_TFX_QUERY_PRIVILEGE, info);
}
int NXPResult_TFXQueryPrivilege(ITSResult* result, ITSResultTFXQueryPrivilege** privilege) {
  return TypedOf(result, NXP_RESULT_TFX_PRIVILEGE, privilege);
}
int NXPRequest_TFXQueryClosedOI(ITSObject* object, ITSRequest** request,
                                const NXP_TFX_QUERYCLOSEDOI_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_TFX_QUERY_CLOSED_OI, info);
}
int NXPResult_TFXQueryClosedOI(ITSResult* result, ITSResultTFXQueryClosedOI** list) {
  return TypedOf(result, NXP_RESULT_TFX_CLOSED_OI, list);
}
int NXPRequest_TFXQueryHisWithdraw(ITSObject* object, ITSRequest** request,
                                   const NXP_TFX_QueryHisWithdraw_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_TFX_QUERY_HIS_WITHDRAW, info);
}
int NXPResult_TFXQueryHisWithdraw(ITSResult* result, ITSResultTFXQueryHisWithdraw** list) {
  return TypedOf(result, NXP_RESULT_TFX_HIS_WITHDRAW, list);
}
int NXPRequest_TFXQueryReport2(ITSObject* object, ITSRequest** request,
                               const NXP_TFX_QueryReport2_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_TFX_QUERY_REPORT2, info);
}
int NXPResult_TFXQueryReport2(ITSResult* result, ITSResultTFXQueryReport2** report) {
  return TypedOf(result, NXP_RESULT_TFX_REPORT2, report);
}
int NXPRequest_TFXQueryOrderDetail(ITSObject* object, ITSRequest** request,
                                   const NXP_TFX_QUERY_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_TFX_QUERY_ORDER_DETAIL, info);
}
int NXPResult_TFXQueryOrderDetail(ITSResult* result, ITSResultRecords** records,
                                  const NXP_FILTER_INFO*) {
  return RecordsOf(result, records);
}
int NXPResult_TFXQueryOrderDetail(ITSResult* result, ITSResultTFXQueryOrderDetail** list) {
  return TypedOf(result, NXP_RESULT_TFX_ORDER_DETAIL, list);
}
int NXPRequest_QueryTrans(ITSObject* object, ITSRequest** request, const NXP_QUERYTRANS* info) {
  return NewRequestOf(object, request, NXP_REQ_QUERY_TRANS, info);
}
int NXPResult_QueryTrans(ITSResult* result, ITSResultRecords** records, const NXP_FILTER_INFO*) {
  return RecordsOf(result, records);
}
int NXPRequest_PositionList(ITSObject* object, ITSRequest** request,
                            const NXP_POSITIONLIST_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_QUERY_POSITION_LIST, info);
}
int NXPResult_PositionList(ITSResult* result, ITSResultPositionList** list) {
  return TypedOf(result, NXP_RESULT_POSITION_LIST, list);
}
int NXPRequest_TFXQueryHisMatch(ITSObject* object, ITSRequest** request,
                                const NXP_TFX_QUERYHISORDER_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_TFX_QUERY_HISMATCH, info);
}
int NXPResult_TFXQueryHisMatch(ITSResult* result, ITSResultRecords** records) {
  return RecordsOf(result, records);
}
// Rebuilds a result from an answer's text without asking the connector. The caller owns the
// reference in *result; a null answer, or one that cannot be rebuilt, gives 0 and null.
int NXPCreateResult(int kind, int subKind, const char* answer, ITSResult** result) {
  if (!result) return 0;
  // Futures history kinds have a builder of their own, which takes no subKind.
  if (answer && IsFutHistoryRequestKind(kind)) {
    *result = RebuildFutHistoryResult(kind, answer);
    return *result ? 1 : 0;
  }
  *result = answer ? RebuildTradeSrvResult(kind, subKind, answer) : nullptr;
  return *result ? 1 : 0;
}
int NXPRequest_QueryCredit(ITSObject* object, ITSRequest** request) {
  // NewRequest refuses a null record, so this query, which has nothing to say, sends four zero
  // bytes.
  static const int32_t kNoInfo = 0;
  return NewRequestOf(object, request, NXP_REQ_QUERY_CREDIT, &kNoInfo);
}
int NXPResult_QueryCredit(ITSResult* result, ITSResultQueryCredit** credit) {
  return TypedOf(result, NXP_RESULT_CREDIT, credit);
}
int NXPRequest_Order(ITSObject* object, ITSRequest** request, const NXP_ORDER_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_ORDER, info);
}
// Asks for the order kind and not the general records kind, though both come through the same
// interface.
int NXPResult_Order(ITSResult* result, ITSResultRecords** records) {
  return TypedOf(result, NXP_RESULT_ORDER, records);
}
// The same kind as NXPRequest_TFXQueryOrder.
int NXPRequest_TFXQueryAll(ITSObject* object, ITSRequest** request,
                           const NXP_TFX_QUERY_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_TFX_QUERY_ORDER, info);
}
int NXPResult_TFXQueryAll(ITSResult* result, ITSResultRecords** records, const NXP_FILTER_INFO*) {
  return RecordsOf(result, records);
}
int NXPGet_TFXQueryOrderMatch(ITSObject* object, const NXP_ACCOUNT_INFO* account,
                              const NXP_TFX_QUERY_INFO* info,
                              ITSResultTFXQueryOrderMatch** result) {
  return GetTFXOrderMatch(object, account, info, result);
}
// Does the same as NXPGet_TFXQueryOrderMatch, through the same helper.
int NXPGet_TFXQueryOrderMatch2(ITSObject* object, const NXP_ACCOUNT_INFO* account,
                               const NXP_TFX_QUERY_INFO* info,
                               ITSResultTFXQueryOrderMatch** result) {
  return GetTFXOrderMatch(object, account, info, result);
}
// The NXPGet_ functions block on the calling thread; a window that must stay responsive uses the
// matching NXPRequest_ and its Call.
int NXPGet_TFXQueryOI(ITSObject* object, const NXP_ACCOUNT_INFO* account,
                      const NXP_TFX_QUERYOI_INFO* info, ITSResultRecords** records,
                      const NXP_FILTER_INFO*) {
  return GetTFXOI(object, account, info, records);
}
int NXPGet_QueryOrderMatch(ITSObject* object, const NXP_ACCOUNT_INFO* account,
                           const NXP_QUERY_INFO* info, ITSResultQueryOrderMatch** result) {
  return GetOrderMatch(object, account, info, result);
}
int NXPGet_QueryOrderMatch2(ITSObject* object, const NXP_ACCOUNT_INFO* account,
                            const NXP_QUERY_INFO* info, ITSResultQueryOrderMatch** result) {
  return GetOrderMatch(object, account, info, result);
}

// ---- Certificates, passwords and account requests ----

namespace {

// An ordered list of short text values for the MIX queries. Numbers are kept as text too. It has
// no lock of its own: just the reference count may be used from several threads.
class CTSParam : public ITSParam {
 public:
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT Reset(int flags) override {
    m_flags = flags;
    m_values.clear();
    return S_OK;
  }
  HRESULT SetText(int index, LPCSTR value) override {
    // A value may have at most 63 bytes; a longer one is refused, not cut.
    if (index < 0 || index >= NXP_PARAM_VALUES || !value || std::strlen(value) >= 64)
      return E_INVALIDARG;
    // Setting past the end grows the list, and the gap reads as empty texts: index 2 on an empty
    // list gives three values, the first two empty.
    if (static_cast<int>(m_values.size()) <= index) m_values.resize(index + 1);
    m_values[index] = value;
    return S_OK;
  }
  HRESULT SetNumber(int index, int value) override {
    return SetText(index, std::to_string(value).c_str());
  }
  // Sets the size and empties every value, also those set before, so it belongs before the SetText
  // calls.
  HRESULT SetCount(int n) override {
    if (n < 0 || n > NXP_PARAM_VALUES) return E_INVALIDARG;
    m_values.assign(static_cast<std::size_t>(n), std::string());
    return S_OK;
  }
  int GetValueCount() override { return static_cast<int>(m_values.size()); }
  // An index outside the list gives an empty text, not null. The pointer holds until the list is
  // changed or released.
  LPCSTR GetValue(int index) override {
    return index >= 0 && index < GetValueCount() ? m_values[index].c_str() : "";
  }

 private:
  ~CTSParam() override = default;
  std::atomic<ULONG> m_refs{1};
  int m_flags = 0;
  std::vector<std::string> m_values;
};

// The requests without a record of their own carry one zero byte.
constexpr char kNoRecord[1] = {0};

}  // namespace

// Takes effect at the next NXPGetCAObject, which then loads anew; an empty or null name brings the
// default back.
void NXPSetCAPluginLibrary(LPCSTR name) {
  ProxyState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  s.caLibrary = name && *name ? name : "caRuvo";
  // Objects of the library loaded before may still live: it stays loaded, only forgotten.
  s.caModule = nullptr;
  s.caTried = false;
}

// Gives a new plug-in object, whose reference the caller owns. The library is loaded by the first
// call; after a failed load the calls return 0 at once until another name is set.
int NXPGetCAObject(LPCSTR classId, ICAPlugin** plugin) {
  if (!plugin) return 0;
  *plugin = nullptr;
  if (!classId || !*classId) return 0;
  ProxyState& s = State();
  PFN_GETCAPLUGIN getPlugin = nullptr;
  {
    std::lock_guard<std::mutex> g(s.lock);
    if (!s.caModule && !s.caTried) {
      s.caTried = true;
      s.caModule = LoadLibrary((s.caLibrary + ".dll").c_str());
    }
    if (!s.caModule) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return 0;
    }
    getPlugin = reinterpret_cast<PFN_GETCAPLUGIN>(GetProcAddress(s.caModule, "GetCAPlugin"));
  }
  // Runs outside the lock, so the plug-in's code cannot hold up the rest of the proxy.
  ICAPlugin* got = nullptr;
  if (!getPlugin || !getPlugin(&got) || !got) return 0;
  *plugin = got;
  return 1;
}

// The caller owns the first reference and releases it after the query is built.
int NXPCreateTSParam(ITSParam** param) {
  if (!param) return 0;
  *param = new CTSParam;
  return 1;
}

int NXPRequest_ChangePwd(ITSObject* object, ITSRequest** request, const NXP_CHANGEPWD_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_CHANGE_PWD, info);
}
int NXPResult_ChangePwd(ITSResult* result, ITSResultChangePwd** typed) {
  return TypedOf(result, NXP_RESULT_CHANGE_PWD, typed);
}
int NXPRequest_CASignCheck(ITSObject* object, ITSRequest** request, const NXP_CASIGNCHECK* info) {
  return NewRequestOf(object, request, NXP_REQ_CA_SIGN_CHECK, info);
}
int NXPResult_CASignCheck(ITSResult* result, ITSResultCASignCheck** typed) {
  return TypedOf(result, NXP_RESULT_CA_SIGN_CHECK, typed);
}
int NXPRequest_QueryAct(ITSObject* object, ITSRequest** request, const NXP_QUERYACT_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_QUERY_ACT, info);
}
// The rows come as general records but under a result kind of their own, so RecordsOf would ask
// for the wrong one.
int NXPResult_QueryAct(ITSResult* result, ITSResultRecords** records) {
  return TypedOf(result, NXP_RESULT_QUERY_ACT, records);
}
// Carries the one-byte placeholder, because NewRequest takes a null record for an error.
int NXPRequest_QueryTrade2(ITSObject* object, ITSRequest** request) {
  return NewRequest(object, request, NXP_REQ_QUERY_TRADE2, kNoRecord, sizeof kNoRecord);
}
int NXPRequest_TFX_QueryTrade(ITSObject* object, ITSRequest** request) {
  return NewRequest(object, request, NXP_REQ_TFX_QUERY_TRADE, kNoRecord, sizeof kNoRecord);
}
int NXPRequest_PayMoney(ITSObject* object, ITSRequest** request) {
  return NewRequest(object, request, NXP_REQ_PAY_MONEY, kNoRecord, sizeof kNoRecord);
}
int NXPResult_PayMoney(ITSResult* result, ITSResultPayMoney** money) {
  return TypedOf(result, NXP_RESULT_PAY_MONEY, money);
}
int NXPRequest_QueryAccountHtm(ITSObject* object, ITSRequest** request,
                               const NXP_QueryAccountHtm_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_QUERY_ACCOUNT_HTM, info);
}
int NXPResult_QueryAccountHtm(ITSResult* result, ITSResultQueryAccountHtm** page) {
  return TypedOf(result, NXP_RESULT_ACCOUNT_HTM, page);
}
int NXPRequest_TFXPayBankAccount(ITSObject* object, ITSRequest** request) {
  return NewRequest(object, request, NXP_REQ_TFX_PAY_BANK_ACCOUNT, kNoRecord, sizeof kNoRecord);
}
int NXPResult_TFXPayBankAccount(ITSResult* result, ITSResultTFXPayBankAccount** list) {
  return TypedOf(result, NXP_RESULT_TFX_PAY_BANK_ACCOUNT, list);
}
int NXPRequest_TFXWithdrawBankAccount(ITSObject* object, ITSRequest** request,
                                      const NXP_TFX_QUERY_INFO2* info) {
  return NewRequestOf(object, request, NXP_REQ_TFX_WITHDRAW_BANK_ACCOUNT, info);
}
int NXPResult_TFXWithdrawBankAccount(ITSResult* result, ITSResultTFXWithdrawBankAccount** list) {
  return TypedOf(result, NXP_RESULT_TFX_WITHDRAW_BANK_ACCOUNT, list);
}
int NXPRequest_TFXQueryWithdraw(ITSObject* object, ITSRequest** request) {
  return NewRequest(object, request, NXP_REQ_TFX_QUERY_WITHDRAW, kNoRecord, sizeof kNoRecord);
}
int NXPResult_TFXQueryWithdraw(ITSResult* result, ITSResultTFXQueryWithdraw** list) {
  return TypedOf(result, NXP_RESULT_TFX_QUERY_WITHDRAW, list);
}
int NXPRequest_Quota(ITSObject* object, ITSRequest** request, const NXP_QUOTA_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_QUOTA, info);
}
int NXPResult_Quota(ITSResult* result, ITSResultQuota** list) {
  return TypedOf(result, NXP_RESULT_QUOTA, list);
}
int NXPRequest_Caveator(ITSObject* object, ITSRequest** request, const NXP_CAVEATOR_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_CAVEATOR, info);
}
int NXPResult_Caveator(ITSResult* result, ITSResultCaveator** list) {
  return TypedOf(result, NXP_RESULT_CAVEATOR, list);
}
int NXPRequest_CaveatorGroup(ITSObject* object, ITSRequest** request) {
  return NewRequest(object, request, NXP_REQ_CAVEATOR_GROUP, kNoRecord, sizeof kNoRecord);
}
int NXPResult_CaveatorGroup(ITSResult* result, ITSResultCaveatorGroup** list) {
  return TypedOf(result, NXP_RESULT_CAVEATOR_GROUP, list);
}
namespace {
// An application is signed over the fields its page sends: the request carries them as the
// text to sign.
template <class Param>
int NewSignedRequest(ITSObject* object, ITSRequest** request, int kind, const Param* info) {
  // On failure the helper has already set *request to null, so the line below may use it without a
  // test.
  if (!NewRequestOf(object, request, kind, info)) return 0;
  // The text is built from the same record that the request has copied, so what is signed and what
  // is sent agree. The caller still has to call SignWithPlugin before it starts the request.
  const std::string text = tsquery::SignText(FutWithdrawFields(kind, info, sizeof(Param)));
  (*request)->SetInitSignString(text.c_str());
  return 1;
}
}  // namespace
int NXPRequest_TFXWithdraw(ITSObject* object, ITSRequest** request,
                           const NXP_TFX_WithdrawParam* info) {
  return NewSignedRequest(object, request, NXP_REQ_TFX_WITHDRAW, info);
}
int NXPResult_TFXWithdraw(ITSResult* result, ITSResultTFXWithdraw** verdict) {
  return TypedOf(result, NXP_RESULT_TFX_WITHDRAW, verdict);
}
int NXPRequest_TFXWithdrawCancel(ITSObject* object, ITSRequest** request,
                                 const NXP_TFX_WithdrawCancelParam* info) {
  return NewSignedRequest(object, request, NXP_REQ_TFX_WITHDRAW_CANCEL, info);
}
int NXPResult_TFXWithdrawCancel(ITSResult* result, ITSResultTFXWithdrawCancel** verdict) {
  return TypedOf(result, NXP_RESULT_TFX_WITHDRAW_CANCEL, verdict);
}
int NXPRequest_PurchaseQuery(ITSObject* object, ITSRequest** request,
                             const NXP_PURCHASEQUERY_PARAM* info) {
  return NewRequestOf(object, request, NXP_REQ_PURCHASE_QUERY, info);
}
int NXPResult_PurchaseQuery(ITSResult* result, ITSResultPurchaseQuery** list) {
  return TypedOf(result, NXP_RESULT_PURCHASE_QUERY, list);
}
int NXPRequest_PurchaseOrder(ITSObject* object, ITSRequest** request,
                             const NXP_PURCHASEORDER_PARAM* info) {
  // An order that yields no fields is refused before a request exists. NewRequest is not reached
  // then, so *request is set to null here.
  if (!info || PurchaseFields(NXP_REQ_PURCHASE_ORDER, info, sizeof *info).empty()) {
    if (request) *request = nullptr;
    return 0;
  }
  if (!NewRequestOf(object, request, NXP_REQ_PURCHASE_ORDER, info)) return 0;
  // Built by the same call as the check above, so the signed text is never made from an empty
  // field list.
  const std::string text =
      tsquery::SignText(PurchaseFields(NXP_REQ_PURCHASE_ORDER, info, sizeof *info));
  (*request)->SetInitSignString(text.c_str());
  return 1;
}
int NXPResult_PurchaseOrder(ITSResult* result, ITSResultPurchaseOrder** verdict) {
  return TypedOf(result, NXP_RESULT_PURCHASE_ORDER, verdict);
}
int NXPRequest_MIXQueryData(ITSObject* object, ITSRequest** request, LPCSTR name, ITSParam* param,
                            int flag) {
  // Cleared first, as the checks below return before NewRequest could do it.
  if (request) *request = nullptr;
  if (!name || !*name || !param) return 0;
  // The record has room for four values: more would be lost on the way.
  if (param->GetValueCount() > NXP_MIXQUERY_VALUES) return 0;
  NXP_MIXQUERY_INFO info;
  // Zeroed as a whole, since the record is copied byte for byte into the request and unused values
  // must read as empty.
  std::memset(&info, 0, sizeof info);
  CopyText(info.szName, sizeof info.szName, name);
  info.nFlag = flag;
  info.nValueCount = param->GetValueCount();
  for (int i = 0; i < info.nValueCount; ++i)
    CopyText(info.szValues[i], sizeof info.szValues[i], param->GetValue(i));
  // The record lives on this stack frame; the request keeps its own copy, so the pointer is not
  // used after the return.
  return NewRequestOf(object, request, NXP_REQ_MIX_QUERY, &info);
}

int NXPRequest_MIXHKQueryData(ITSObject* object, ITSRequest** request, LPCSTR name,
                              ITSParam* param) {
  if (request) *request = nullptr;
  // A name that does not fit is refused here, whereas NXPRequest_MIXQueryData cuts it to its
  // field.
  if (!name || !*name || !param || std::strlen(name) >= sizeof(NXP_MIXHKQUERY_INFO::szName))
    return 0;
  NXP_MIXHKQUERY_INFO info;
  std::memset(&info, 0, sizeof info);
  CopyText(info.szName, sizeof info.szName, name);
  // Takes at most NXP_PARAM_VALUES values, the number the loop below may write into the record.
  info.nValueCount = std::min(param->GetValueCount(), NXP_PARAM_VALUES);
  for (int i = 0; i < info.nValueCount; ++i)
    CopyText(info.szValues[i], sizeof info.szValues[i], param->GetValue(i));
  return NewRequestOf(object, request, NXP_REQ_MIX_HK_QUERY, &info);
}

// Hands out a trading notice once: it is erased here, and a second call with the same index gives
// 0. The buffer must have NXP_NOTIFY_RECORD_SIZE bytes, all of which are written.
int NXGetNotify(LPARAM index, void* record, int* type) {
  if (!record) return 0;
  ProxyState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.tradeNotices.find(index);
  if (it == s.tradeNotices.end()) return 0;
  // A shorter record leaves zeros behind it, so the reader sees no old bytes of its buffer.
  std::memset(record, 0, NXP_NOTIFY_RECORD_SIZE);
  std::memcpy(record, it->second.record.data(), it->second.record.size());
  if (type) *type = it->second.type;
  s.tradeNotices.erase(it);
  // There is room for one more notice now; each waiting producer wakes and checks again for
  // itself.
  s.room.notify_all();
  return 1;
}

namespace {

// The one way to remove a single message notice: it keeps the byte count right and wakes
// producers. Called under the lock; the iterator is invalid afterwards.
void EraseMsgNotice(ProxyState& s, std::map<LPARAM, MsgNotice>::iterator it) {
  s.msgNoticeBytes -= it->second.record.size() + it->second.dynamicData.size();
  s.msgNotices.erase(it);
  s.room.notify_all();
}

// Removes a notice that neither the sink nor the window took, so that it does not fill the store
// for good.
void DropUnreadable(LPARAM handle) {
  ProxyState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.msgNotices.find(handle);
  // The notice may be gone already, read by the sink or cleared by NXMFini.
  if (it == s.msgNotices.end()) return;
  ProxyLog().Write(QOLOG_WARNING, "message channel: notice of kind %d has no reader",
                   it->second.kind);
  EraseMsgNotice(s, it);
}

}  // namespace

// Opens the message channel. Call it on the thread that reads the notices, as that thread is
// exempt from waiting. The sink may be null; it is called outside the lock and has to stay alive
// until posts under way have returned.
int NXMInit(HWND hWnd, ITradeMsgEvent* sink) {
  if (!hWnd) return 0;
  ProxyState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  s.msgWnd = hWnd;
  s.msgSink = sink;
  s.msgReader = std::this_thread::get_id();
  return 1;
}

// Drops all unread notices and changes the epoch, so producers waiting for room give up with 0
// instead of filling a later channel.
void NXMFini() {
  ProxyState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  s.msgWnd = nullptr;
  s.msgSink = nullptr;
  s.msgNotices.clear();
  s.msgNoticeBytes = 0;
  ++s.msgEpoch;
  s.room.notify_all();
}

// Stores a message notice, then offers its handle to the sink and, if that declines, posts it to
// the window. Returns 1 when one of them took it; 0 without a channel, after a cancel, when the
// channel ended during the wait, or when nobody could be told.
int NXMPostNotify(int kind, const void* record, int size, const char* dynamicData, int dynamicSize,
                  const std::atomic<bool>* cancel) {
  ProxyState& s = State();
  HWND hWnd = nullptr;
  ITradeMsgEvent* sink = nullptr;
  LPARAM handle = 0;
  {
    std::unique_lock<std::mutex> g(s.lock);
    if (!s.msgWnd && !s.msgSink) return 0;
    // Counts exactly what will be stored, with the record cut to its fixed size, so the bound is
    // tested with the number added later.
    const std::size_t bytes =
        static_cast<std::size_t>(std::clamp(size, 0, NXM_NOTIFY_RECORD_SIZE)) +
        static_cast<std::size_t>(dynamicData && dynamicSize > 0 ? dynamicSize : 0);
    if (std::this_thread::get_id() != s.msgReader) {
      // Seen before the wait: a channel closed and opened again in the meantime has another epoch,
      // and the notice is not put into the new one.
      const uint64_t epoch = s.msgEpoch;
      auto full = [&] {
        // With 8,000,000 bytes stored, 500,000 more would pass 8,388,608 and have to wait. An
        // empty store accepts a notice of any size; otherwise one above the bound would wait for
        // ever.
        return s.msgNotices.size() >= kMaxStoredNotices ||
               (!s.msgNotices.empty() && s.msgNoticeBytes + bytes > kMaxStoredNoticeBytes);
      };
      if (full()) {
        if (!s.msgProducerWaitLogged) {
          s.msgProducerWaitLogged = true;
          ProxyLog().Write(QOLOG_INFO,
                           "message channel: %zu notices wait unread; the producer waits for the "
                           "reader",
                           s.msgNotices.size());
        }
        // Wakes on room, the end of the channel or a cancel. Setting the cancel flag does not wake
        // anyone by itself; NXMWakeProducers has to follow.
        s.room.wait(g,
                    [&] { return s.msgEpoch != epoch || (cancel && cancel->load()) || !full(); });
      }
      // Also tested without a wait, so a producer already cancelled stores nothing even when there
      // is room.
      if (s.msgEpoch != epoch || (cancel && cancel->load())) return 0;
    }
    MsgNotice n;
    n.kind = kind;
    if (record && size > 0)
      n.record.assign(
          static_cast<const char*>(record),
          static_cast<std::size_t>(size < NXM_NOTIFY_RECORD_SIZE ? size : NXM_NOTIFY_RECORD_SIZE));
    if (dynamicData && dynamicSize > 0)
      n.dynamicData.assign(dynamicData, static_cast<std::size_t>(dynamicSize));
    // The counterpart of the subtraction in EraseMsgNotice.
    s.msgNoticeBytes += n.record.size() + n.dynamicData.size();
    handle = s.nextMsgHandle++;
    s.msgNotices.emplace(handle, std::move(n));
    hWnd = s.msgWnd;
    sink = s.msgSink;
  }
  // Called without the lock, because the sink may read the notice right there with NXMGetNotify,
  // which takes it. The notice is stored by now, so the handle is valid.
  if (sink && sink->TradeMsgNotify(kind, handle)) return 1;
  if (!hWnd || !PostMessage(hWnd, NXM_NOTIFY_MESSAGE, static_cast<WPARAM>(kind), handle)) {
    // Nobody can read it: it must not hold the store's room.
    DropUnreadable(handle);
    return 0;
  }
  return 1;
}

// To be called after a cancel flag is set. Taking the lock closes a gap: a producer that has just
// tested the flag but does not sleep yet would miss a notify sent without it.
void NXMWakeProducers() {
  ProxyState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  s.room.notify_all();
}

// Includes notices whose record was read but whose dynamic data still waits.
int NXMGetUnreadCount() {
  ProxyState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  return static_cast<int>(s.msgNotices.size());
}

void NXMPostStatus(LPCSTR names, int status) {
  char record[NXM_NOTIFY_RECORD_SIZE] = {};
  // Copies one byte less than the field has; the record starts out zeroed, so a long list of names
  // is still terminated.
  if (names) std::strncpy(record + NXM_REC_NAMES, names, NXM_REC_NAMES_SIZE - 1);
  std::memcpy(record + NXM_REC_STATUS, &status, sizeof status);
  // A status notice is small and rare; it never waits, so any thread may post one.
  ProxyState& s = State();
  HWND hWnd = nullptr;
  ITradeMsgEvent* sink = nullptr;
  LPARAM handle = 0;
  {
    std::lock_guard<std::mutex> g(s.lock);
    if (!s.msgWnd && !s.msgSink) return;
    MsgNotice n;
    n.kind = NXM_KIND_STATUS;
    // The full fixed-size record is stored, zeros included, and there is no dynamic data, so the
    // reader's first NXMGetNotify erases it.
    n.record.assign(record, sizeof record);
    s.msgNoticeBytes += n.record.size();
    handle = s.nextMsgHandle++;
    s.msgNotices.emplace(handle, std::move(n));
    hWnd = s.msgWnd;
    sink = s.msgSink;
  }
  // The same order as in NXMPostNotify: the sink first, then the window, and the notice is dropped
  // if neither takes it.
  if (sink && sink->TradeMsgNotify(NXM_KIND_STATUS, handle)) return;
  if (!hWnd || !PostMessage(hWnd, NXM_NOTIFY_MESSAGE, static_cast<WPARAM>(NXM_KIND_STATUS), handle))
    DropUnreadable(handle);
}

// Gives the record of a notice once. The buffer must have NXM_NOTIFY_RECORD_SIZE bytes, all of
// which are written.
int NXMGetNotify(LPARAM handle, void* record, int* kind) {
  if (!record) return 0;
  ProxyState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.msgNotices.find(handle);
  if (it == s.msgNotices.end() || it->second.recordTaken) return 0;
  std::memset(record, 0, NXM_NOTIFY_RECORD_SIZE);
  std::memcpy(record, it->second.record.data(), it->second.record.size());
  if (kind) *kind = it->second.kind;
  it->second.recordTaken = true;
  // With dynamic data the notice stays, and keeps its room in the store, until NXMGetDynamicData
  // takes it.
  if (it->second.dynamicData.empty()) EraseMsgNotice(s, it);
  return 1;
}

// Tells how large a buffer NXMGetDynamicData needs; 0 for an unknown handle and for a notice
// without data.
int NXMGetDynamicDataLength(LPARAM handle) {
  ProxyState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.msgNotices.find(handle);
  return it == s.msgNotices.end() ? 0 : static_cast<int>(it->second.dynamicData.size());
}

// Copies the data and removes the notice, so it works once for each handle. Read the record first:
// after this call NXMGetNotify no longer finds it.
int NXMGetDynamicData(LPARAM handle, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  ProxyState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.msgNotices.find(handle);
  if (it == s.msgNotices.end() || it->second.dynamicData.empty()) return 0;
  // A buffer that is too small gets the first bytes, and the rest goes with the notice. No
  // terminating zero is added.
  const std::size_t n =
      std::min<std::size_t>(it->second.dynamicData.size(), static_cast<std::size_t>(size));
  std::memcpy(buffer, it->second.dynamicData.data(), n);
  EraseMsgNotice(s, it);
  return 1;
}

ITSHost* NXPGetHost() { return &State().host; }

// Has the connector build two texts for an account; *u0 gets the account itself, and only on
// success. The three outputs must be non-null and are emptied before the connector is asked.
int NXPGetAccountBlock(LPCSTR account, std::string* u0, std::string* t0, std::string* t1) {
  if (!account || !*account || !u0 || !t0 || !t1) return 0;
  u0->clear();
  t0->clear();
  t1->clear();
  ITradeSrvObject* connector = NXPGetTradeSrvObject();
  if (!connector || !connector->BuildAccountBlock(account, *t0, *t1)) return 0;
  *u0 = account;
  return 1;
}

void NXPSetSettingsFile(LPCSTR path) {
  ProxyState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  // Read by the next NXPInit; services already loaded stay as they are. A null or empty path
  // brings back the default file.
  s.settingsFile = path ? path : "";
}

namespace {
// The Hong Kong counterpart of NewSignedRequest: the same steps, with the fields to sign taken
// from HKWithdrawFields.
template <class Param>
int NewHKSignedRequest(ITSObject* object, ITSRequest** request, int kind, const Param* info) {
  if (!NewRequestOf(object, request, kind, info)) return 0;
  const std::string text = tsquery::SignText(HKWithdrawFields(kind, info, sizeof(Param)));
  (*request)->SetInitSignString(text.c_str());
  return 1;
}
}  // namespace
int NXPRequest_HKQueryBankBalance(ITSObject* object, ITSRequest** request) {
  return NewRequest(object, request, NXP_REQ_HK_QUERY_BANK_BALANCE, kNoRecord, sizeof kNoRecord);
}
int NXPResult_HKQueryBankBalance(ITSResult* result, ITSResultHKQueryBankBalance** list) {
  return TypedOf(result, NXP_RESULT_HK_QUERY_BANK_BALANCE, list);
}
int NXPRequest_HKQueryWithdraw(ITSObject* object, ITSRequest** request) {
  return NewRequest(object, request, NXP_REQ_HK_QUERY_WITHDRAW, kNoRecord, sizeof kNoRecord);
}
int NXPResult_HKQueryWithdraw(ITSResult* result, ITSResultHKQueryWithdraw** list) {
  return TypedOf(result, NXP_RESULT_HK_QUERY_WITHDRAW, list);
}
int NXPRequest_HKWithdraw(ITSObject* object, ITSRequest** request,
                          const NXP_HKWithdrawParam* info) {
  return NewHKSignedRequest(object, request, NXP_REQ_HK_WITHDRAW, info);
}
int NXPResult_HKWithdraw(ITSResult* result, ITSResultHKWithdraw** verdict) {
  return TypedOf(result, NXP_RESULT_HK_WITHDRAW, verdict);
}
// A cancellation is signed like the withdrawal itself, over the fields of its own record.
int NXPRequest_HKWithdrawCancel(ITSObject* object, ITSRequest** request,
                                const NXP_HKWithdrawCancelParam* info) {
  return NewHKSignedRequest(object, request, NXP_REQ_HK_WITHDRAW_CANCEL, info);
}
int NXPResult_HKWithdrawCancel(ITSResult* result, ITSResultHKWithdrawCancel** verdict) {
  return TypedOf(result, NXP_RESULT_HK_WITHDRAW_CANCEL, verdict);
}
int NXPRequest_HKQueryHistWithdraw(ITSObject* object, ITSRequest** request,
                                   const NXP_HKQueryWithdrawParam* info) {
  return NewRequestOf(object, request, NXP_REQ_HK_QUERY_HIST_WITHDRAW, info);
}
// Uses the same list interface as NXPResult_HKQueryWithdraw but another result kind, so the two
// cannot be swapped for one result.
int NXPResult_HKQueryHistWithdraw(ITSResult* result, ITSResultHKQueryWithdraw** list) {
  return TypedOf(result, NXP_RESULT_HK_QUERY_HIST_WITHDRAW, list);
}
int NXPRequest_HKPayMoney(ITSObject* object, ITSRequest** request) {
  return NewRequest(object, request, NXP_REQ_HK_PAY_MONEY, kNoRecord, sizeof kNoRecord);
}
int NXPResult_HKPayMoney(ITSResult* result, ITSResultPayMoneyHK** list) {
  return TypedOf(result, NXP_RESULT_HK_PAY_MONEY, list);
}
int NXPRequest_TransMoney3(ITSObject* object, ITSRequest** request,
                           const NXP_TRANSMONEY3_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_TRANS_MONEY3, info);
}
int NXPResult_TransMoney3(ITSResult* result, ITSResultTransMoney3** list) {
  return TypedOf(result, NXP_RESULT_TRANS_MONEY3, list);
}
int NXPRequest_QueryHisMatch2(ITSObject* object, ITSRequest** request,
                              const NXP_QUERYHISORDER_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_QUERY_HIS_MATCH2, info);
}
int NXPResult_QueryHisMatch2(ITSResult* result, ITSResultHisMatch2** list,
                             const NXP_FILTER_INFO* filter) {
  // This answer and the order history below go through helpers of their own, which also get the
  // caller's filter, instead of TypedOf.
  return GetStockHisMatches(result, list, filter);
}
int NXPRequest_QueryHisOrder2(ITSObject* object, ITSRequest** request,
                              const NXP_QUERYHISORDER_INFO* info) {
  return NewRequestOf(object, request, NXP_REQ_QUERY_HIS_ORDER2, info);
}
int NXPResult_QueryHisOrder2(ITSResult* result, ITSResultHisOrder2** list,
                             const NXP_FILTER_INFO* filter) {
  return GetStockHisOrders(result, list, filter);
}
