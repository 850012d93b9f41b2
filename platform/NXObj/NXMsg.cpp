/*
 * Keeps a local copy of the record lists of subscribed symbols, fed by one thread per named server
 * connection, and turns changes into posted notices. RunConnection repeats RunOnce, which
 * connects, presents the account block and hands the stream to a CSession; the frames it reads go
 * through Handle into the shared CMsgService. The public functions work on that same service under
 * its lock: a change of subscription only queues names and wakes the threads, which do the
 * sending. Records are appended strictly by index, counted from 1. Where both locks are needed,
 * postLock comes before lock, and notices are posted once lock is let go.
 */
#include "NXObj/NXMsg.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "NXObj/wire/MsgFrame.h"
#include "NXObj/wire/MsgStream.h"
#include "NXProxy2/NXProxy2.h"
#include "QOLog/QOLog.h"

namespace {

using Clock = std::chrono::steady_clock;
using nxmsg::CFrame;
using nxmsg::FrameType;
using SymbolName = std::pair<std::string, std::string>;

// Reconnecting: the first pause, doubled after each failure up to the last one, each with a
// little randomness so that many clients do not come back at the same moment.
constexpr int kFirstRetryMs = 50;
// Doubling from 50 gives pauses of 50, 100, 200, 400, 800, 1600 and then 3000 each time; the
// jitter of 0.8 to 1.2 is applied on top, so a real pause can reach almost 3600 ms.
constexpr int kMaxRetryMs = 3000;
// A session that lasted this long starts the pauses again from the first.
constexpr auto kSteadySession = std::chrono::seconds(10);
// Bounds one connect attempt. A changed subscription that interrupts the connect starts a new
// attempt with the full time.
constexpr int kConnectTimeoutMs = 5000;
// Covers the whole wait for the answer to the Hello, however many reads that takes, since RunOnce
// works towards one deadline.
constexpr int kWelcomeTimeoutMs = 10000;
constexpr int kWriteTimeoutMs = 10000;
// Quiet this long: a ping goes out; quiet from the server this long: the connection is lost.
constexpr auto kPingAfter = std::chrono::seconds(5);
// Tested only when a one-second read brings nothing, so the loss can be noticed about a second
// late.
constexpr auto kLostAfter = std::chrono::seconds(20);
// Records after a gap wait for it to close, at most this many per symbol.
constexpr std::size_t kMaxEarlyRecords = 1024;
// Refused records logged one by one in a session before only every thousandth is.
constexpr int64_t kLoggedRefusals = 20;

// The static initialisers run once, on the first call, even when several connection threads log at
// the same moment.
CQOLog& Log() {
  static CQOLog log;
  static const bool opened = log.Open(nullptr, "Qo", "NXObj");
  (void)opened;
  return log;
}

// One symbol's copy, guarded by the service's lock. It stays in the map after the last
// subscription goes, so a later one can go on after the records already held.
struct CSymbolData {
  // nResetCount counts the resets seen here and is not the server's number, which is serverResets.
  MsgHeader header{};
  std::vector<std::string> records;  // record i+1's bytes, at most the record length
  // NXAddMsg calls not yet balanced by NXRemoveMsg. The connections hear only of the steps from 0
  // to 1 and from 1 to 0; at 0, frames for the symbol are ignored.
  int subscriptions = 0;
  int32_t serverResets = -1;             // the server's list the records belong to; -1: none yet
  int64_t liveFrom = 1;                  // records from here on are new to the program (kind 9)
  // Keyed by record index, so begin() is the next candidate and the last entry is the first to
  // give up.
  std::map<int64_t, std::string> early;  // records after a gap
  // Size of the list when missing records were last asked for; -1 matches no size, so the first
  // gap always asks.
  int64_t resumeAskedAt = -1;
  // Set when a limit refuses a record. It stops the draining of early records and keeps the error
  // from being logged again until a reset; Append still tests the limits themselves.
  bool full = false;
  // This symbol's share of the service's bytesHeld, given back on a reset. Early records are not
  // counted.
  std::size_t bytes = 0;
};

// Held by the service's map and by its own thread, so it outlives its removal from the map while
// the thread winds down.
struct CConnection {
  // The name also selects the account whose block is presented to the server.
  std::string name, serviceId;
  nxmsg::CMsgAddress address;
  std::thread thread;
  // Set once and never taken back: a stopped connection is not started again, a new one is made
  // instead.
  std::atomic<bool> stop{false};
  std::atomic<bool> up{false};
  nxmsg::CWaker waker;
  // Under the service's lock: what the thread has to send next.
  std::set<SymbolName> toSubscribe, toUnsubscribe;
  // Symbols the server declined in the present session; no Unsubscribe is sent for them.
  std::set<SymbolName> refused;
  std::string lastError;
};

// One notice to post once the data lock is let go.
struct CNotice {
  // Decides which fields go out: instData for NXM_KIND_INST_DATA, otherwise first, count and
  // resets.
  int kind = 0;
  std::string id, key;
  int first = 0, count = 0, resets = 0;
  std::string dynamic;
  std::string instData;
};

struct CMsgService {
  // Guards the members below except postLock, and also each connection's queues, refused set and
  // lastError. No stream write, thread join or notice post happens while it is held.
  std::mutex lock;
  std::map<SymbolName, CSymbolData> symbols;
  std::map<std::string, std::shared_ptr<CConnection>> connections;
  // Handles given out: a number standing for (id, key), so a stale one finds nothing.
  std::map<uintptr_t, SymbolName> handles;
  // Starts at 1 because 0 would be the null handle that NXGetMsgSymbol returns on failure. Numbers
  // are not used again, not even after NXMsgResetService.
  uintptr_t nextHandle = 1;
  // Record bytes over all symbols together, compared with limits.bytesHeld.
  std::size_t bytesHeld = 0;
  // Appliers of records take it before the data lock and keep it while their notices go out,
  // so a symbol's notices leave in the order its records were applied.
  std::mutex postLock;
  // While null, NXPGetAccountBlock is asked instead.
  NXMsgAccountBlockFn blockSource = nullptr;
  // A server that floods is held to these (a copy is taken by each session).
  CNXMsgLimits limits;
};

CMsgService& Service() {
  static CMsgService* service = new CMsgService;  // outlives connection threads at exit
  return *service;
}

// Totals over all connections. Being atomic they are read without the service's lock, so the
// values in one snapshot need not belong to the same moment. NXMsgResetService leaves them as they
// are.
std::atomic<int64_t> g_applied{0}, g_backwards{0}, g_refusedFrames{0}, g_resumes{0}, g_sessions{0};

std::string MsgText(LPCSTR text) { return text ? text : ""; }

// Ids and keys travel in fixed slots of the notice record: longer ones could never be matched.
bool FitsNotice(const std::string& id, const std::string& key) {
  // The strict comparison leaves room for the closing zero: a slot of 16 bytes would take 15
  // characters. An empty key is allowed, an empty id is not.
  return !id.empty() && id.size() < NXM_REC_MSG_ID_SIZE && key.size() < NXM_REC_MSG_KEY_SIZE;
}

// The key is a credential of the account: log lines only say whether there is one.
const char* Masked(const std::string& key) { return key.empty() ? "" : "***"; }

// Writes local time as decimal digits, so 09:07:30 becomes nTime 90730 without a leading zero.
// tm_year counts from 1900 and tm_mon from 0, hence the additions.
void Stamp(MsgHeader& header) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  header.nDate = (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
  header.nTime = tm.tm_hour * 10000 + tm.tm_min * 100 + tm.tm_sec;
}

// Goes from number to name to symbol. The caller must hold the lock and use the pointer only while
// holding it. The subscription count is not looked at, so a handle still reads the records after
// the last NXRemoveMsg.
CSymbolData* FindByHandle(CMsgService& s, HMSGSYMBOL handle) {
  auto h = s.handles.find(reinterpret_cast<uintptr_t>(handle));
  if (h == s.handles.end()) return nullptr;
  auto it = s.symbols.find(h->second);
  return it == s.symbols.end() ? nullptr : &it->second;
}

CNXMsgLimits Limits() {
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  return s.limits;
}

// Takes the service's lock itself, so it must not be called with that lock held: std::mutex is not
// recursive.
void SetLastError(CConnection& c, const std::string& error) {
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  c.lastError = error;
}

// The function pointer is copied under the lock but called without it, so a slow source does not
// hold up the rest of the service.
int AccountBlock(const std::string& account, std::string* u0, std::string* t0, std::string* t1) {
  NXMsgAccountBlockFn source = nullptr;
  {
    CMsgService& s = Service();
    std::lock_guard g(s.lock);
    source = s.blockSource;
  }
  return source ? source(account.c_str(), u0, t0, t1)
                : NXPGetAccountBlock(account.c_str(), u0, t0, t1);
}

// Posts the notices in order; false when the connection was told to stop meanwhile.
bool PostNotices(const std::vector<CNotice>& notices, const CConnection& c) {
  for (const CNotice& n : notices) {
    // string::copy writes no closing zero. The zero-filled record and the limit of size - 1
    // together keep every text slot terminated.
    char record[NXM_NOTIFY_RECORD_SIZE] = {};
    n.id.copy(record + NXM_REC_MSG_ID, NXM_REC_MSG_ID_SIZE - 1);
    n.key.copy(record + NXM_REC_MSG_KEY, NXM_REC_MSG_KEY_SIZE - 1);
    if (n.kind == NXM_KIND_INST_DATA) {
      n.instData.copy(record + NXM_REC_INST_DATA, NXM_NOTIFY_RECORD_SIZE - NXM_REC_INST_DATA - 1);
    } else {
      // memcpy, because an offset into a char array promises no alignment for an int.
      std::memcpy(record + NXM_REC_FIRST_INDEX, &n.first, sizeof n.first);
      std::memcpy(record + NXM_REC_COUNT, &n.count, sizeof n.count);
      std::memcpy(record + NXM_REC_RESETS, &n.resets, sizeof n.resets);
    }
    // Gets the stop flag because posting may have to wait for the reader, and a stopped connection
    // must be able to leave that wait.
    NXMPostNotify(n.kind, record, sizeof record, n.dynamic.empty() ? nullptr : n.dynamic.data(),
                  static_cast<int>(n.dynamic.size()), &c.stop);
    if (c.stop) return false;
  }
  return true;
}

// The dynamic data of a record: its text up to the first zero byte.
std::string RecordText(const std::string& data) { return data.substr(0, data.find('\0')); }

// ---- One connection's session ----

class CSession {
 public:
  // The reader holds what came after the server's welcome in the same read.
  CSession(CConnection& c, nxmsg::CStream& stream, nxmsg::CFrameReader& reader)
      : m_c(c), m_stream(stream), m_reader(reader) {}

  // Reads frames until the connection is lost or told to stop.
  void Run();

 private:
  bool Send(FrameType type, const std::string& payload);
  bool SendQueued();
  bool Handle(const CFrame& frame);
  void OnSymbol(const nxmsg::CMsgSymbolState& m, std::vector<CNotice>& notices);
  void OnRecords(const nxmsg::CMsgRecords& m, std::vector<CNotice>& notices);
  // Appends one record in order; false when the symbol's bounds refuse it.
  bool Append(CMsgService& s, CSymbolData& sym, const nxmsg::CMsgRecords& m, std::string data,
              std::vector<int64_t>& applied);
  // Waits until the record budget allows more; false when told to stop.
  bool Pace(std::size_t records);
  bool LockPost(std::unique_lock<std::mutex>& lock);

  CConnection& m_c;
  nxmsg::CStream& m_stream;
  nxmsg::CFrameReader& m_reader;
  // Starts at the session's beginning, so a server that never sends anything after its welcome is
  // dropped too.
  Clock::time_point m_lastHeard = Clock::now();
  Clock::time_point m_lastSent = Clock::now();
  // Must stand before m_budget: members are initialised in the order they are declared, and the
  // budget starts from this copy.
  CNXMsgLimits m_limits = Limits();
  // Records that may still be taken without waiting. It goes below zero when a frame costs more
  // than is left, and that debt is what Pace waits for.
  double m_budget = m_limits.recordsPerSecond;
  Clock::time_point m_budgetAt = Clock::now();
  // Filled in OnRecords and sent by SendQueued, both on this session's thread.
  std::vector<nxmsg::CMsgSubscribe> m_resumes;  // gaps to ask for again
  int64_t m_backwards = 0;                      // records refused as going back
};

// Only a Write result of 1 counts as sent. On false the callers end the session, and the next one
// subscribes afresh.
bool CSession::Send(FrameType type, const std::string& payload) {
  const std::string frame = nxmsg::EncodeFrame(type, payload);
  if (m_stream.Write(frame.data(), frame.size(), kWriteTimeoutMs) != 1) return false;
  m_lastSent = Clock::now();
  return true;
}

// Gathers the names under the lock and writes after letting it go, so a slow connection does not
// block the public functions.
bool CSession::SendQueued() {
  std::vector<nxmsg::CMsgSubscribe> subs = std::move(m_resumes);
  // A moved-from vector is valid but not guaranteed to be empty.
  m_resumes.clear();
  std::vector<nxmsg::CMsgSymbolName> unsubs;
  {
    CMsgService& s = Service();
    std::lock_guard g(s.lock);
    for (const SymbolName& name : m_c.toUnsubscribe) unsubs.push_back({name.first, name.second});
    m_c.toUnsubscribe.clear();
    for (const SymbolName& name : m_c.toSubscribe) {
      auto it = s.symbols.find(name);
      if (it == s.symbols.end() || it->second.subscriptions <= 0) continue;
      const CSymbolData& sym = it->second;
      nxmsg::CMsgSubscribe sub;
      sub.id = name.first;
      sub.key = name.second;
      sub.resets = sym.serverResets;
      // Asks for what follows the records held: with 120 held, after is 120. While the server's
      // list is unknown, resets is -1 and after is 0, which asks from the start.
      sub.after = sym.serverResets < 0 ? 0 : static_cast<int64_t>(sym.records.size());
      subs.push_back(sub);
    }
    m_c.toSubscribe.clear();
  }
  for (const auto& u : unsubs)
    if (!Send(FrameType::Unsubscribe, nxmsg::Encode(u))) return false;
  for (const auto& sub : subs)
    if (!Send(FrameType::Subscribe, nxmsg::Encode(sub))) return false;
  return true;
}

// Polls because a wait inside lock() could not be interrupted, while StopConnection joins this
// thread. On true the caller's lock object owns postLock until it is destroyed.
bool CSession::LockPost(std::unique_lock<std::mutex>& lock) {
  // Another connection's notices may wait for the reader: keep an eye on this one's stop.
  while (!lock.try_lock()) {
    if (m_c.stop) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool CSession::Pace(std::size_t records) {
  const Clock::time_point now = Clock::now();
  const double rate = m_limits.recordsPerSecond;
  // The budget refills with the time passed, up to one second's worth. At a rate of 1000 with 200
  // left, a frame of 500 records after 0.1 s gives 200 + 100 - 500 = -200, and so a wait of about
  // 201 ms.
  m_budget =
      std::min(rate, m_budget + rate * std::chrono::duration<double>(now - m_budgetAt).count());
  m_budgetAt = now;
  m_budget -= static_cast<double>(records);
  if (m_budget >= 0) return true;
  const int waitMs = static_cast<int>(-m_budget / rate * 1000.0) + 1;
  // A changed subscription can also end the wait early. The debt then stays in m_budget and counts
  // against the next frame.
  if (m_c.waker.Sleep(waitMs) && m_c.stop) return false;
  return !m_c.stop;
}

void CSession::Run() {
  nxmsg::CFrameReader& reader = m_reader;
  std::vector<char> buffer(nxmsg::kReadChunk);
  {
    CMsgService& s = Service();
    std::lock_guard g(s.lock);
    // The queues are rebuilt from the symbols: each subscribed one is asked for again,
    // unsubscribes left from an earlier session fall away, and symbols refused then get another
    // try.
    m_c.refused.clear();
    m_c.toUnsubscribe.clear();
    m_c.toSubscribe.clear();
    for (const auto& [name, sym] : s.symbols)
      if (sym.subscriptions > 0) m_c.toSubscribe.insert(name);
  }
  {
    CFrame frame;
    // Without this, frames that came together with the welcome would lie unread until more bytes
    // arrived.
    while (reader.Next(&frame))
      if (!Handle(frame)) return;
  }
  while (!m_c.stop) {
    if (!SendQueued()) return;
    // The one-second limit makes the quiet checks below run even when nothing arrives.
    const int n = m_stream.Read(buffer.data(), buffer.size(), 1000);
    if (m_c.stop) return;
    if (n == nxmsg::CStream::kWoken) {
      // Cleared before SendQueued looks at the queues. The other way round, a change made in
      // between would lose its wake.
      m_c.waker.Clear();
      continue;
    }
    if (n == nxmsg::CStream::kClosed) {
      Log().Write(QOLOG_INFO, "message server %s: the connection ended", m_c.name.c_str());
      return;
    }
    const Clock::time_point now = Clock::now();
    if (n == 0) {
      if (now - m_lastHeard > kLostAfter) {
        Log().Write(QOLOG_WARNING, "message server %s: silent for %lld s, connection dropped",
                    m_c.name.c_str(),
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::seconds>(kLostAfter).count()));
        return;
      }
      // Timed from the last frame sent, of whatever type, so a ping goes out only when this side
      // has been quiet too.
      if (now - m_lastSent > kPingAfter && !Send(FrameType::Ping, std::string())) return;
      continue;
    }
    // Any bytes count as a sign of life, even part of a frame.
    m_lastHeard = now;
    reader.Feed(buffer.data(), static_cast<std::size_t>(n));
    CFrame frame;
    while (reader.Next(&frame))
      if (!Handle(frame)) return;
    // Tested after the complete frames are handled. A broken stream costs the connection, unlike a
    // payload that does not decode, which Handle skips.
    if (reader.IsBroken()) {
      ++g_refusedFrames;
      Log().Write(QOLOG_ERROR, "message server %s: %s; connection dropped", m_c.name.c_str(),
                  reader.GetError().c_str());
      return;
    }
  }
}

// False ends the session and comes only when the connection is told to stop. A payload that does
// not decode breaks out of the switch to the count and log line at the end, and reading goes on.
bool CSession::Handle(const CFrame& frame) {
  std::string error;
  std::vector<CNotice> notices;
  // Declared out here so that postLock, once taken, is held until Handle returns, which is after
  // the notices are posted.
  std::unique_lock<std::mutex> post(Service().postLock, std::defer_lock);
  switch (static_cast<FrameType>(frame.type)) {
    case FrameType::Ping:
    case FrameType::Welcome:
      return true;
    case FrameType::Symbol: {
      nxmsg::CMsgSymbolState m;
      if (!nxmsg::Decode(frame.payload, &m, &error)) break;
      if (!LockPost(post)) return false;
      OnSymbol(m, notices);
      return PostNotices(notices, m_c);
    }
    case FrameType::Records: {
      nxmsg::CMsgRecords m;
      if (!nxmsg::Decode(frame.payload, &m, &error)) break;
      // Pace comes first, so that waiting off a flood does not hold back the notices of other
      // connections.
      if (!Pace(m.records.size()) || !LockPost(post)) return false;
      OnRecords(m, notices);
      return PostNotices(notices, m_c);
    }
    case FrameType::SubRefused: {
      nxmsg::CMsgSubRefused m;
      if (!nxmsg::Decode(frame.payload, &m, &error)) break;
      Log().Write(QOLOG_TRACE, "message server %s: symbol %s/%s not served (%s)", m_c.name.c_str(),
                  m.id.c_str(), Masked(m.key), m.code.c_str());
      CMsgService& s = Service();
      std::lock_guard g(s.lock);
      m_c.refused.insert({m.id, m.key});
      return true;
    }
    case FrameType::InstData: {
      nxmsg::CMsgInstData m;
      if (!nxmsg::Decode(frame.payload, &m, &error)) break;
      if (!LockPost(post)) return false;
      {
        CMsgService& s = Service();
        std::lock_guard g(s.lock);
        auto it = s.symbols.find({m.id, m.key});
        // Also drops what was still on its way when the last subscription went.
        if (it == s.symbols.end() || it->second.subscriptions <= 0) return true;
        Stamp(it->second.header);
      }
      CNotice n;
      n.kind = NXM_KIND_INST_DATA;
      n.id = m.id;
      n.key = m.key;
      n.instData = m.text;
      notices.push_back(std::move(n));
      return PostNotices(notices, m_c);
    }
    // Refused has a meaning only as the answer to the Hello; here it is logged like an unknown
    // type and the session goes on.
    case FrameType::Refused:
    default:
      Log().Write(QOLOG_WARNING, "message server %s: unexpected %s frame", m_c.name.c_str(),
                  nxmsg::FrameTypeName(frame.type));
      return true;
  }
  ++g_refusedFrames;
  Log().Write(QOLOG_ERROR, "message server %s: %s frame refused: %s", m_c.name.c_str(),
              nxmsg::FrameTypeName(frame.type), error.c_str());
  return true;
}

// Sorts the server's report into first sight, unchanged or reset. It has to come before a symbol's
// records, since OnRecords refuses them until the reset number matches and a record length is
// known.
void CSession::OnSymbol(const nxmsg::CMsgSymbolState& m, std::vector<CNotice>& notices) {
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  auto it = s.symbols.find({m.id, m.key});
  if (it == s.symbols.end() || it->second.subscriptions <= 0) return;
  CSymbolData& sym = it->second;
  if (sym.serverResets < 0 && sym.records.empty()) {
    // First sight of the symbol: what the server holds already is its history.
    sym.serverResets = m.resets;
    sym.header.nRecordLength = m.recordLength;
    // If the server first reports 200 records, liveFrom is 201: records 1 to 200 fill the list
    // without dynamic notices, and 201 is the first to get one.
    sym.liveFrom = m.count + 1;
    Stamp(sym.header);
    return;
  }
  // With 120 records held here, a report of 150 under the same reset number and record length is
  // the same list, and the missing 30 simply follow. A report of 100 is not, and neither is one
  // with another record length.
  const bool same = sym.serverResets == m.resets && sym.header.nRecordLength == m.recordLength &&
                    m.count >= static_cast<int64_t>(sym.records.size());
  if (same) return;
  if (sym.serverResets == m.resets)
    Log().Write(QOLOG_WARNING,
                "message server %s: %s/%s holds %lld records, fewer than the %zu held here: "
                "taken as a reset",
                m_c.name.c_str(), m.id.c_str(), Masked(m.key), static_cast<long long>(m.count),
                sym.records.size());
  // The share has to leave the total before it is zeroed on the next line.
  s.bytesHeld -= sym.bytes;
  sym.bytes = 0;
  sym.records.clear();
  sym.early.clear();
  sym.full = false;
  sym.resumeAskedAt = -1;
  sym.serverResets = m.resets;
  sym.liveFrom = 1;  // the new list's records are all news to the program
  sym.header.nRecordLength = m.recordLength;
  sym.header.nRecordCount = 0;
  // Goes out with the later record notices, so a reader can tell indexes of the new list from
  // those of the old.
  ++sym.header.nResetCount;
  Stamp(sym.header);
  CNotice n;
  n.kind = NXM_KIND_RESET;
  n.id = m.id;
  n.key = m.key;
  n.resets = sym.header.nResetCount;
  notices.push_back(std::move(n));
}

bool CSession::Append(CMsgService& s, CSymbolData& sym, const nxmsg::CMsgRecords& m,
                      std::string data, std::vector<int64_t>& applied) {
  // The first bound is for this symbol, the second for all symbols together. Reaching the byte
  // limit exactly is allowed: with 90 held and a limit of 100, a record of 10 bytes fits and one
  // of 11 does not.
  if (sym.records.size() >= m_limits.recordsPerSymbol ||
      s.bytesHeld + data.size() > m_limits.bytesHeld) {
    if (!sym.full)
      Log().Write(QOLOG_ERROR,
                  "message server %s: %s/%s is full (%zu records, %zu bytes held); further "
                  "records are refused",
                  m_c.name.c_str(), m.id.c_str(), Masked(m.key), sym.records.size(), s.bytesHeld);
    sym.full = true;
    return false;
  }
  s.bytesHeld += data.size();
  sym.bytes += data.size();
  sym.records.push_back(std::move(data));
  // Indexes start at 1, so the size after the push is the new record's index.
  applied.push_back(static_cast<int64_t>(sym.records.size()));
  ++g_applied;
  return true;
}

// Checks the whole frame, appends what fits in order, drains the early records, asks again for a
// remaining gap and then builds the notices. It holds the service's lock throughout, so it only
// collects notices and leaves the posting to Handle.
void CSession::OnRecords(const nxmsg::CMsgRecords& m, std::vector<CNotice>& notices) {
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  auto it = s.symbols.find({m.id, m.key});
  if (it == s.symbols.end() || it->second.subscriptions <= 0) return;
  CSymbolData& sym = it->second;
  // Indexes count within one list, so records of another reset number would land in the wrong
  // places.
  if (m.resets != sym.serverResets || sym.header.nRecordLength <= 0) {
    ++g_refusedFrames;
    Log().Write(QOLOG_WARNING,
                "message server %s: records of %s/%s for reset %d, the symbol is at %d: refused",
                m_c.name.c_str(), m.id.c_str(), Masked(m.key), m.resets, sym.serverResets);
    // Ask again, so the server tells the symbol's state first.
    m_resumes.push_back({m.id, m.key, sym.serverResets,
                         sym.serverResets < 0 ? 0 : static_cast<int64_t>(sym.records.size())});
    return;
  }
  // The frame is taken whole or not at all.
  for (const nxmsg::CMsgRecord& record : m.records) {
    // NXGetMsgSymbolData copies into slots of nRecordLength bytes, where a longer record would
    // lose its end.
    if (record.data.size() > static_cast<std::size_t>(sym.header.nRecordLength)) {
      ++g_refusedFrames;
      Log().Write(QOLOG_ERROR,
                  "message server %s: record %lld of %s/%s has %zu bytes, more than the record "
                  "length %d: frame refused",
                  m_c.name.c_str(), static_cast<long long>(record.index), m.id.c_str(),
                  Masked(m.key), record.data.size(), sym.header.nRecordLength);
      return;
    }
  }
  std::vector<int64_t> applied;
  for (const nxmsg::CMsgRecord& record : m.records) {
    const int64_t held = static_cast<int64_t>(sym.records.size());
    // With 10 records held, index 8 is refused without comparing its bytes, 11 is appended, and 13
    // waits in early until 11 and 12 are there.
    if (record.index <= held) {
      ++g_backwards;
      // Each is logged, up to a bound a session, so a server that repeats itself cannot flood
      // the log; past it, every thousandth.
      if (++m_backwards <= kLoggedRefusals || m_backwards % 1000 == 0)
        Log().Write(QOLOG_WARNING,
                    "message server %s: record %lld of %s/%s goes back (%lld held): refused "
                    "(%lld in this session)",
                    m_c.name.c_str(), static_cast<long long>(record.index), m.id.c_str(),
                    Masked(m.key), static_cast<long long>(held),
                    static_cast<long long>(m_backwards));
      continue;
    }
    if (record.index == held + 1) {
      // Nothing can follow a record that was refused, so the rest of the frame is given up with
      // it.
      if (!Append(s, sym, m, record.data, applied)) break;
      continue;
    }
    // The lowest indexes are needed first. When the map is full and ends at 2000, record 1500 goes
    // in and 2000 drops out, while 2100 is not taken.
    if (sym.early.size() < kMaxEarlyRecords || record.index < sym.early.rbegin()->first) {
      sym.early[record.index] = record.data;
      if (sym.early.size() > kMaxEarlyRecords) sym.early.erase(std::prev(sym.early.end()));
    }
  }
  // Records that waited for the gap follow it in order.
  while (!sym.early.empty() && !sym.full) {
    auto first = sym.early.begin();
    const int64_t held = static_cast<int64_t>(sym.records.size());
    // Happens when the gap was closed by a frame that brought the waiting record as well: 13
    // waits, then 11 to 13 arrive together.
    if (first->first <= held) {
      sym.early.erase(first);
      continue;
    }
    if (first->first != held + 1) break;
    // The bytes must be moved out before the erase destroys the entry.
    std::string data = std::move(first->second);
    sym.early.erase(first);
    if (!Append(s, sym, m, std::move(data), applied)) break;
  }
  // Asks once for each size of the list. With 10 held and 13 waiting, the server is asked for what
  // follows 10; further early records do not repeat that, but if only 11 arrives, the size has
  // changed and it is asked again.
  if (!sym.early.empty() && sym.resumeAskedAt != static_cast<int64_t>(sym.records.size())) {
    sym.resumeAskedAt = static_cast<int64_t>(sym.records.size());
    ++g_resumes;
    Log().Write(QOLOG_INFO, "message server %s: %s/%s misses records after %zu: asked again",
                m_c.name.c_str(), m.id.c_str(), Masked(m.key), sym.records.size());
    m_resumes.push_back({m.id, m.key, sym.serverResets, static_cast<int64_t>(sym.records.size())});
  }
  if (applied.empty()) return;
  sym.header.nRecordCount = static_cast<int32_t>(sym.records.size());
  Stamp(sym.header);
  CNotice changed;
  changed.kind = applied.size() == 1 ? NXM_KIND_RECORD : NXM_KIND_RECORDS;
  changed.id = m.id;
  changed.key = m.key;
  // Append adds only at the end, so the applied indexes are consecutive and two numbers describe
  // them: 11, 12 and 13 give first 11 and count 3.
  changed.first = static_cast<int>(applied.front());
  changed.count = static_cast<int>(applied.size());
  changed.resets = sym.header.nResetCount;
  notices.push_back(changed);
  for (int64_t index : applied) {
    // History is covered by the change notice above; only records new to the program get a dynamic
    // notice each.
    if (index < sym.liveFrom) continue;
    CNotice n;
    n.kind = NXM_KIND_DYNAMIC;
    n.id = m.id;
    n.key = m.key;
    n.first = static_cast<int>(index);
    n.count = 1;
    n.resets = sym.header.nResetCount;
    n.dynamic = RecordText(sym.records[static_cast<std::size_t>(index - 1)]);
    // A record that is empty or begins with a zero byte has no text to announce.
    if (!n.dynamic.empty()) notices.push_back(std::move(n));
  }
}

// ---- The connection's thread ----

// Connects, proves the account and runs the session; true when the session came up.
bool RunOnce(CConnection& c, bool wasUp) {
  std::string u0, t0, t1;
  // Fetched for each attempt, so a changed block is used from the next reconnect on.
  if (!AccountBlock(c.name, &u0, &t0, &t1)) {
    Log().Write(QOLOG_WARNING, "message server %s: no account block to present", c.name.c_str());
    SetLastError(c, "no account block");
    return false;
  }
  std::string error;
  std::unique_ptr<nxmsg::CStream> stream;
  // A change of the subscriptions wakes the connect too: it goes on unless told to stop.
  do {
    c.waker.Clear();
    stream = nxmsg::CStream::Connect(c.address.host, c.address.port, c.address.tls,
                                     kConnectTimeoutMs, &c.waker, &error);
  } while (!stream && !c.stop && error == nxmsg::CStream::kStoppedText);
  if (!stream) {
    if (!c.stop)
      Log().Write(QOLOG_INFO, "message server %s at %s:%d: %s", c.name.c_str(),
                  c.address.host.c_str(), c.address.port, error.c_str());
    SetLastError(c, error);
    return false;
  }
  nxmsg::CMsgHello hello;
  hello.u0 = u0;
  hello.t0 = t0;
  hello.t1 = t1;
  const std::string frame = nxmsg::EncodeFrameOf(FrameType::Hello, hello);
  std::fill(hello.t1.begin(), hello.t1.end(), '\0');
  std::fill(t1.begin(), t1.end(), '\0');
  if (stream->Write(frame.data(), frame.size(), kWriteTimeoutMs) != 1) return false;
  // The server's answer to the account block.
  nxmsg::CFrameReader reader;
  CFrame answer;
  std::vector<char> buffer(nxmsg::kReadChunk);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kWelcomeTimeoutMs);
  while (!reader.Next(&answer)) {
    const int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    if (left <= 0 || reader.IsBroken()) {
      Log().Write(QOLOG_WARNING, "message server %s: no answer to the account block",
                  c.name.c_str());
      SetLastError(c, "no answer to the account block");
      return false;
    }
    const int n = stream->Read(buffer.data(), buffer.size(), left);
    // A changed subscription needs no action yet, as Run queues all subscribed symbols when the
    // session starts.
    if (n == nxmsg::CStream::kWoken) {
      if (c.stop) return false;
      c.waker.Clear();
      continue;
    }
    if (n < 0) {
      Log().Write(QOLOG_INFO, "message server %s: the connection ended before its answer",
                  c.name.c_str());
      SetLastError(c, "the connection ended before the answer");
      return false;
    }
    // A read of 0 brought nothing; the loop goes round and the deadline ends it in time.
    if (n > 0) reader.Feed(buffer.data(), static_cast<std::size_t>(n));
  }
  if (answer.type != static_cast<uint8_t>(FrameType::Welcome)) {
    nxmsg::CMsgRefused refused;
    std::string why;
    if (answer.type == static_cast<uint8_t>(FrameType::Refused) &&
        nxmsg::Decode(answer.payload, &refused, &why)) {
      Log().Write(QOLOG_ERROR, "message server %s refused the account: %s %s", c.name.c_str(),
                  refused.code.c_str(), refused.text.c_str());
      SetLastError(c, "refused: " + refused.code + " " + refused.text);
    } else {
      Log().Write(QOLOG_ERROR, "message server %s answered the account with a %s frame",
                  c.name.c_str(), nxmsg::FrameTypeName(answer.type));
      SetLastError(c, std::string("answered with a ") + nxmsg::FrameTypeName(answer.type));
    }
    // Covers both a plain refusal and an unexpected answer. RunConnection keeps trying after
    // either, with growing pauses.
    NXMPostStatus(c.name.c_str(), NXM_STATUS_REFUSED);
    return false;
  }
  SetLastError(c, std::string());
  // Set only after the welcome, so an open stream alone does not count as connected.
  c.up = true;
  ++g_sessions;
  Log().Write(QOLOG_INFO, "message server %s: connected%s%s", c.name.c_str(),
              stream->IsTls() ? " (TLS)" : "", wasUp ? " again" : "");
  NXMPostStatus(c.name.c_str(), wasUp ? NXM_STATUS_RECONNECTED : NXM_STATUS_CONNECTED);
  CSession session(c, *stream, reader);
  session.Run();
  c.up = false;
  SetLastError(c, "connection lost");
  // On a stop this is left out because NXMsgDisconnect posts the same status after the join, and
  // the program would hear it twice.
  if (!c.stop) NXMPostStatus(c.name.c_str(), NXM_STATUS_DISCONNECTED);
  return true;
}

void RunConnection(std::shared_ptr<CConnection> c) {
  // The name is mixed in so that connections started at the same clock tick still get different
  // pauses.
  std::minstd_rand random(
      static_cast<unsigned>(std::hash<std::string>{}(c->name) ^
                            static_cast<size_t>(Clock::now().time_since_epoch().count())));
  std::uniform_real_distribution<double> jitter(0.8, 1.2);
  int pause = kFirstRetryMs;
  bool wasUp = false;
  while (!c->stop) {
    const Clock::time_point started = Clock::now();
    if (RunOnce(*c, wasUp)) {
      wasUp = true;
      // Measured from before the connect. After a shorter session the pause keeps growing, so a
      // server that accepts and soon drops the connection is not called without rest.
      if (Clock::now() - started > kSteadySession) pause = kFirstRetryMs;
    }
    if (c->stop) break;
    // A changed subscription ends the pause early too, and the next attempt then starts at once.
    c->waker.Sleep(static_cast<int>(pause * jitter(random)));
    c->waker.Clear();
    pause = std::min(pause * 2, kMaxRetryMs);
  }
}

// Stops and joins the connection's thread (not under the service's lock).
void StopConnection(const std::shared_ptr<CConnection>& c) {
  // Set before the wakes, so that a thread they rouse finds it. The waker covers the thread's own
  // waits, NXMWakeProducers those for posting notices.
  c->stop = true;
  c->waker.Wake();
  NXMWakeProducers();
  // On its way out the thread takes the service's lock in SetLastError, so a join with that lock
  // held would never return.
  if (c->thread.joinable()) c->thread.join();
}

// Tells every connection of a symbol's change of subscription.
void QueueForConnections(CMsgService& s, const SymbolName& name, bool subscribe) {
  for (auto& [n, c] : s.connections) {
    // A name sits in at most one of the two sets, so the last change wins: removing and adding a
    // symbol before the thread runs leaves only the subscribe.
    if (subscribe) {
      c->toUnsubscribe.erase(name);
      c->toSubscribe.insert(name);
    } else {
      c->toSubscribe.erase(name);
      if (!c->refused.count(name)) c->toUnsubscribe.insert(name);
    }
    c->waker.Wake();
  }
}

}  // namespace

// Returns 1 when the thread is started, not when the server has answered; NXMsgIsConnected and
// NXMsgGetConnectError tell the outcome. A name already in use also gives 1 and keeps its first
// address. The unnamed parameters are ignored.
int NXMsgConnect(int, LPCSTR name, LPCSTR host, int port, int, LPCSTR, LPCSTR, LPCSTR,
                 LPCSTR serviceId, int) {
  const std::string n = MsgText(name);
  nxmsg::CMsgAddress address;
  if (n.empty() || !nxmsg::ParseMsgAddress(MsgText(host), port, &address)) return 0;
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  if (s.connections.count(n)) return 1;
  auto c = std::make_shared<CConnection>();
  c->name = n;
  c->serviceId = MsgText(serviceId);
  c->address = address;
  s.connections[n] = c;
  // Started under the lock, so nobody can find the connection and try to join it before the thread
  // member is assigned.
  c->thread = std::thread(RunConnection, c);
  return 1;
}

int NXMsgDisconnect(LPCSTR name, int) {
  const std::string n = MsgText(name);
  std::shared_ptr<CConnection> c;
  {
    CMsgService& s = Service();
    std::lock_guard g(s.lock);
    auto it = s.connections.find(n);
    if (it == s.connections.end()) return 0;
    c = it->second;
    // Taken out of the map first, so no other caller can find it and stop it a second time.
    s.connections.erase(it);
  }
  StopConnection(c);
  NXMPostStatus(n.c_str(), NXM_STATUS_DISCONNECTED);
  return 1;
}

int NXMsgIsConnected(LPCSTR name) {
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  auto it = s.connections.find(MsgText(name));
  return it != s.connections.end() && it->second->up ? 1 : 0;
}

int NXAddMsg(LPCSTR id, LPCSTR key, int) {
  const std::string i = MsgText(id), k = MsgText(key);
  if (!FitsNotice(i, k)) return 0;
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  CSymbolData& sym = s.symbols[{i, k}];
  if (sym.subscriptions++ == 0) QueueForConnections(s, {i, k}, true);
  return 1;
}

// Balances one NXAddMsg. A call too many returns 0 and does not take the count below zero.
int NXRemoveMsg(LPCSTR id, LPCSTR key) {
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  const SymbolName name{MsgText(id), MsgText(key)};
  auto it = s.symbols.find(name);
  if (it == s.symbols.end() || it->second.subscriptions <= 0) return 0;
  if (--it->second.subscriptions == 0) QueueForConnections(s, name, false);
  return 1;
}

// Each call gives a new handle, even for the same symbol, to be released on its own. The symbol
// must be subscribed but need not have records yet.
HMSGSYMBOL NXGetMsgSymbol(LPCSTR id, LPCSTR key) {
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  const SymbolName name{MsgText(id), MsgText(key)};
  auto it = s.symbols.find(name);
  if (it == s.symbols.end() || it->second.subscriptions <= 0) return nullptr;
  const uintptr_t handle = s.nextHandle++;
  s.handles.emplace(handle, name);
  // The pointer only carries the number and must never be dereferenced.
  return reinterpret_cast<HMSGSYMBOL>(handle);
}

void NXReleaseMsgSymbol(HMSGSYMBOL handle) {
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  // An unknown handle, or one released before, erases nothing.
  s.handles.erase(reinterpret_cast<uintptr_t>(handle));
}

int NXGetMsgSymbolCount(HMSGSYMBOL handle) {
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  const CSymbolData* data = FindByHandle(s, handle);
  // 0 stands both for an empty list and for a handle that finds nothing; NXGetMsgSymbolHeader
  // tells the two apart.
  return data ? static_cast<int>(data->records.size()) : 0;
}

int NXGetMsgSymbolHeader(HMSGSYMBOL handle, MsgHeader* header) {
  if (!header) return 0;
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  const CSymbolData* data = FindByHandle(s, handle);
  if (!data) return 0;
  *header = data->header;
  header->nRecordCount = static_cast<int32_t>(data->records.size());
  return 1;
}

int NXGetMsgSymbolData(HMSGSYMBOL handle, char** out, int* recordLength, int firstIndex,
                       int count) {
  if (!out || !recordLength) return 0;
  *out = nullptr;
  *recordLength = 0;
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  const CSymbolData* data = FindByHandle(s, handle);
  if (!data || firstIndex < 1 || count < 1) return 0;
  const int have = static_cast<int>(data->records.size());
  if (firstIndex > have || data->header.nRecordLength <= 0) return 0;
  // With 10 records held, firstIndex 8 and count 5 give min(5, 3) = 3 records.
  const int n = std::min(count, have - firstIndex + 1);
  const int length = data->header.nRecordLength;
  // Record i of the result starts at i * length. The zero fill pads shorter records; one of
  // exactly the full length has no closing zero. The caller gives the block back through
  // NXFreeMsgData.
  char* block =
      static_cast<char*>(std::calloc(static_cast<size_t>(n), static_cast<size_t>(length)));
  if (!block) return 0;
  for (int i = 0; i < n; ++i)
    data->records[static_cast<size_t>(firstIndex - 1 + i)].copy(block + i * length,
                                                                static_cast<size_t>(length));
  *out = block;
  *recordLength = length;
  return n;
}

// Releases the block in the library that allocated it. Null is allowed, as free ignores it.
void NXFreeMsgData(char* data) { std::free(data); }

int NXOnMsgNotify(LPCSTR, int, int, const void*, LPCSTR, int*) { return 1; }

void NXMsgResetService() {
  std::map<std::string, std::shared_ptr<CConnection>> connections;
  {
    CMsgService& s = Service();
    std::lock_guard g(s.lock);
    // Swapped out in one step so that the joins below run without the lock, which the threads
    // still need in order to finish.
    connections.swap(s.connections);
  }
  for (auto& [name, c] : connections) StopConnection(c);
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  // Cleared only after the joins, as the stopped threads could still have been adding records. The
  // limits, the account block source and the counters are kept.
  s.symbols.clear();
  s.handles.clear();
  s.bytesHeld = 0;
}

void NXMsgGetCounters(CNXMsgCounters* counters) {
  if (!counters) return;
  counters->applied = g_applied;
  counters->backwards = g_backwards;
  counters->refusedFrames = g_refusedFrames;
  counters->resumes = g_resumes;
  counters->sessions = g_sessions;
}

// Null goes back to NXPGetAccountBlock. A session already running is not affected.
void NXMsgSetAccountBlockSource(NXMsgAccountBlockFn source) {
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  s.blockSource = source;
}

// Empty for an unknown name, before the first failure and while a session is up.
std::string NXMsgGetConnectError(LPCSTR name) {
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  auto it = s.connections.find(MsgText(name));
  return it == s.connections.end() ? std::string() : it->second->lastError;
}

// Null restores the defaults. Running sessions keep the copy they took at their start.
void NXMsgSetLimits(const CNXMsgLimits* limits) {
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  s.limits = limits ? *limits : CNXMsgLimits{};
}
