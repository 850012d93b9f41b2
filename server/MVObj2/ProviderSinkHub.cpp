/*
 * Turns the callbacks of the database and real-time providers into notifications for the
 * registered listeners. Each provider talks to its own face object; the face builds the
 * "code.exchange" id where a symbol code is given and hands the event to FanOut, which calls the
 * listeners one after the other on the provider's thread, under a read lock. Events meant for the
 * other provider go straight to it. Ids and tick indexes are remembered per thread; a process-wide
 * epoch, raised before a notice that may change them is delivered, makes each thread drop its own
 * table at its next lookup.
 */
#include "server/MVObj2/ProviderSinkHub.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <vector>

#include "server/MVObj2/MVObjModule.h"
#include "server/MVObj2/MVSymbol.h"
#include "server/common/DailyLog.h"
#include "win/Path.h"

// ---------------------------------------------------------------------------------------------
// Readers-writer lock

CReadWriteLock::CReadWriteLock() {
  pthread_rwlockattr_t attr;
  pthread_rwlockattr_init(&attr);
  // Writers first: a waiting writer keeps new readers out (the feed never starves a change).
  pthread_rwlockattr_setkind_np(&attr, PTHREAD_RWLOCK_PREFER_WRITER_NONRECURSIVE_NP);
  pthread_rwlock_init(&m_lock, &attr);
  // The lock keeps no tie to the attribute object once initialised, so it can go at once.
  pthread_rwlockattr_destroy(&attr);
}

// No thread may hold or wait for the lock at this point.
CReadWriteLock::~CReadWriteLock() { pthread_rwlock_destroy(&m_lock); }

// With writers preferred, a thread that already holds the lock for reading must not enter again:
// it would queue behind a waiting writer that in turn waits for it.
void CReadWriteLock::EnterRead() { pthread_rwlock_rdlock(&m_lock); }

void CReadWriteLock::LeaveRead() { pthread_rwlock_unlock(&m_lock); }

void CReadWriteLock::EnterWrite() { pthread_rwlock_wrlock(&m_lock); }

void CReadWriteLock::LeaveWrite() { pthread_rwlock_unlock(&m_lock); }

// ---------------------------------------------------------------------------------------------
// The two faces handed to the providers

namespace {

// Optional texts reach the listeners as an empty string, so they can rely on a zero-terminated
// text and never see null.
const char* Text(const std::string* p) { return p ? p->c_str() : ""; }

// Raised by ForgetLookups; a thread's lookups made under another value are dropped.
std::atomic<uint64_t> g_nLookupEpoch{1};

// What one provider thread looked up for each symbol, for the providers it was found with: the
// symbol's id and the tick indexes of its lists. Found answers only: a symbol, item or exchange
// missing is asked again. One open-addressed table: a symbol's callbacks of a round come one
// after the other, and the first finds all the others need in one place of memory.
struct CHubLookups {
  // One place of the table, keyed by code and exchange together. The first nTicks entries of
  // aTicks are filled; the id and the tick indexes are found independently, so a place may hold
  // one without the other.
  struct Symbol {
    std::string strCode;  // empty: a free place
    int nExch = 0;
    bool bID = false;  // strID holds the id (its exchange code was found)
    int nTicks = 0;
    uint32_t nNext = kNoPlace;  // the place of the symbol whose callbacks came next, last time
    std::string strID;
    std::pair<int, int> aTicks[6];  // (list value, tick index)
  };
  // Larger than any table size, so the range check in Found also rejects "no successor known".
  static constexpr uint32_t kNoPlace = UINT32_MAX;
  // Must be a power of two: places are picked with size - 1 as a bit mask, and growth by doubling
  // keeps that true.
  static constexpr size_t kFirstPlaces = 1024;
  static constexpr size_t kMostSymbols = size_t{1} << 17;  // more: the table starts over

  // Starts at 0 while the global epoch starts at 1, so a thread's first Check always adopts the
  // current epoch and providers.
  uint64_t nEpoch = 0;
  const IDBProxy* pDB = nullptr;
  const IRTProxy* pRT = nullptr;
  std::vector<Symbol> places;
  size_t nUsed = 0;
  // Points into places, so it has to be reset whenever the table is cleared or reallocated.
  Symbol* pLast = nullptr;

  // Drops what was found under another epoch or with other providers.
  void Check(const IDBProxy* pNowDB, const IRTProxy* pNowRT) {
    // Only the owning thread touches its table. Other threads merely raise the epoch, which is why
    // no lock is needed here.
    const uint64_t epoch = g_nLookupEpoch.load(std::memory_order_acquire);
    if (epoch == nEpoch && pNowDB == pDB && pNowRT == pRT) return;
    places.clear();
    nUsed = 0;
    pLast = nullptr;
    nEpoch = epoch;
    pDB = pNowDB;
    pRT = pNowRT;
  }

  static size_t Hash(const std::string& strCode, int nExch) {
    // The exchange is mixed into the start value, so the same code on two exchanges lands in
    // different chains as a rule; equality is still checked on both parts.
    uint64_t h = 1469598103934665603ull ^ static_cast<uint32_t>(nExch);
    for (const char c : strCode) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    // The mask keeps only the low bits (10 of them at 1024 places), so the high bits are folded
    // down to take part in the choice.
    return static_cast<size_t>(h ^ (h >> 29));
  }

  // The symbol's place, made when it has none. strCode is not empty.
  Symbol& Find(const std::string& strCode, int nExch) {
    // The usual case within a round: several callbacks for one symbol in a row need neither a hash
    // nor a probe.
    if (pLast && pLast->nExch == nExch && pLast->strCode == strCode) return *pLast;
    // Keeps the table at most half full. With 1024 places, the 512th symbol still fits (512 * 2 =
    // 1024), while the next lookup past pLast doubles the table, even if its symbol is already
    // there. A new table has 0 places and grows here first. References from an earlier Find are
    // therefore invalid after another one.
    if ((nUsed + 1) * 2 > places.size()) Grow();
    const size_t mask = places.size() - 1;
    // Linear probing, wrapping at the end. It terminates because at least half the places are
    // free, and a free place proves the symbol absent because single entries are never removed.
    for (size_t i = Hash(strCode, nExch) & mask;; i = (i + 1) & mask) {
      Symbol& s = places[i];
      if (s.strCode.empty()) {
        s.strCode = strCode;
        s.nExch = nExch;
        ++nUsed;
        return Found(s, i);
      }
      if (s.nExch == nExch && s.strCode == strCode) return Found(s, i);
    }
  }

  // A feed reports its symbols in the same order round after round: each place learns which one
  // came after it, and the next one's place is asked for while this symbol's callbacks run (at
  // thousands of symbols every first lookup of a symbol missed the caches).
  Symbol& Found(Symbol& s, size_t i) {
    // Relearned on each move from one symbol to another, so a changed feed order corrects itself
    // after one round. A wrong guess costs only a useless prefetch.
    if (pLast) pLast->nNext = static_cast<uint32_t>(i);
    if (s.nNext < places.size()) {
      const char* next = reinterpret_cast<const char*>(&places[s.nNext]);
      // An entry can span several cache lines and need not start on a line boundary, hence its
      // start, the next 64 bytes and its last byte.
      __builtin_prefetch(next);
      __builtin_prefetch(next + 64);
      __builtin_prefetch(next + sizeof(Symbol) - 1);
    }
    return *(pLast = &s);
  }

  void Grow() {
    // Cleared before the entries move, otherwise Found would write nNext through a dangling
    // pointer.
    pLast = nullptr;
    std::vector<Symbol> old;
    old.swap(places);
    // At 131072 symbols in 262144 places the next growth empties the table and it restarts with
    // 1024 places. Nothing is lost but time: the providers are asked again.
    if (nUsed >= kMostSymbols) old.clear();  // start over rather than grow without end
    nUsed = 0;
    places.resize(std::max(kFirstPlaces, old.empty() ? kFirstPlaces : old.size() * 2));
    const size_t mask = places.size() - 1;
    for (Symbol& s : old) {
      if (s.strCode.empty()) continue;
      // The mask has one more bit after doubling, so each entry's place is worked out anew.
      // Entries are known to be distinct, so the first free place will do without comparing keys.
      size_t i = Hash(s.strCode, s.nExch) & mask;
      while (!places[i].strCode.empty()) i = (i + 1) & mask;
      places[i] = std::move(s);
      places[i].nNext = kNoPlace;  // the places moved
      ++nUsed;
    }
  }
};

// One table per thread, built on the thread's first lookup and destroyed with the thread. It is
// shared by all hubs the thread serves.
CHubLookups& Lookups() {
  thread_local CHubLookups t_lookups;
  return t_lookups;
}

// The readers' lock this thread holds for a provider's run of callbacks (OnRunBegin), and how
// many runs hold it; the callbacks inside take it no more.
thread_local const CReadWriteLock* t_pHubRunLock = nullptr;
// Counts nested runs of the hub whose lock is held. Being per thread, a run has to begin and end
// on the same thread.
thread_local int t_nHubRuns = 0;

}  // namespace

// Calls f for each listener in the order they were added. The read lock is held across the calls,
// so a listener that adds or removes listeners from inside one would wait for its own thread.
template <class F>
void CProviderSinkHub::FanOut(F&& f) {
  // A run's callbacks: the listeners are kept for the whole run. Taking the lock again would
  // cost two locked instructions a call, and a reader entering twice waits for a writer that
  // waits for it.
  const bool held = t_pHubRunLock == &m_lock;
  // The answer is taken once, before the calls, so entering and leaving match even if a listener
  // throws.
  if (!held) m_lock.EnterRead();
  try {
    for (INotifyListener* pListener : m_listeners) f(pListener);
  } catch (...) {
    // A throwing listener ends this callback's delivery; the next callback reaches all again.
  }
  if (!held) m_lock.LeaveRead();
}

// Takes the read lock once for a series of callbacks. Each begin needs its end: until the last
// one, AddListener and RemoveListener on other threads wait.
void CProviderSinkHub::BeginRun() {
  if (t_nHubRuns > 0) {
    // Within a run already (of this hub, or another's: that one's lock stays taken a call).
    if (t_pHubRunLock == &m_lock) ++t_nHubRuns;
    return;
  }
  // Outermost run. The state is set only after the lock is really held, since FanOut skips locking
  // on the strength of it.
  m_lock.EnterRead();
  t_pHubRunLock = &m_lock;
  t_nHubRuns = 1;
}

// Undoes one BeginRun. After two nested begins the first end leaves the count at 1 and the lock
// held, the second brings it to 0 and releases it. An end without a run of this hub on this thread
// does nothing, which also matches a begin that was ignored inside another hub's run.
void CProviderSinkHub::EndRun() {
  if (t_pHubRunLock != &m_lock || t_nHubRuns <= 0) return;
  if (--t_nHubRuns > 0) return;
  t_pHubRunLock = nullptr;
  m_lock.LeaveRead();
}

// The database provider's side. Strings are passed on as pointers into the caller's or a local
// string, so they last only until the callback returns. Values narrowed to SHORT must lie within
// -32768 to 32767 to arrive unchanged.
class CProviderSinkHub::CDBFace final : public IDBProxySink {
 public:
  explicit CDBFace(CProviderSinkHub* pHub) : m_pHub(pHub) {}

  void OnDBDataChange(const std::string& strCode, int nExch, int nType) override {
    // Built once, outside the lambda, and shared by all listeners of this event.
    std::string id = MakeSymbolID(strCode, nExch);
    m_pHub->FanOut([&](INotifyListener* p) {
      p->OnDBDataChange(id.c_str(), nExch, static_cast<SHORT>(nType));
    });
  }
  void OnInfoDataChange(int nType) override {
    m_pHub->FanOut([&](INotifyListener* p) { p->OnInfoDataChange(static_cast<SHORT>(nType)); });
  }
  void OnTradeInfoChange(int nValue) override {
    m_pHub->FanOut([&](INotifyListener* p) { p->OnTradeInfoChange(static_cast<SHORT>(nValue)); });
  }
  void OnExtendDataChange(int nValue) override {
    m_pHub->FanOut([&](INotifyListener* p) { p->OnExtendDataChange(static_cast<SHORT>(nValue)); });
  }
  void OnTADataChange(const std::string& strCode, int nExch, int n1, int n2, int n3, int n4,
                      const std::string* pText) override {
    std::string id = MakeSymbolID(strCode, nExch);
    m_pHub->FanOut([&](INotifyListener* p) {
      p->OnTADataChange(id.c_str(), nExch, static_cast<SHORT>(n1), static_cast<SHORT>(n2), n3, n4,
                        Text(pText));
    });
  }
  void OnHistDataChange(const std::string& strCode, int nExch, int nFieldType, int nDate,
                        int nValue) override {
    std::string id = MakeSymbolID(strCode, nExch);
    m_pHub->FanOut([&](INotifyListener* p) {
      p->OnHistDataChange(id.c_str(), static_cast<SHORT>(nExch), static_cast<SHORT>(nFieldType),
                          nDate, nValue);
    });
  }
  void OnDirectoryChange() override {
    // The epoch goes up before the listeners hear of the change, so an id made for a later
    // callback is looked up afresh. Callbacks that cannot alter a symbol's id or tick index, such
    // as the group ones, leave the lookups alone.
    ForgetLookups();
    m_pHub->FanOut([&](INotifyListener* p) { p->OnDirectoryChange(); });
  }
  void OnExchangeChange(int nExch) override {
    ForgetLookups();
    m_pHub->FanOut([&](INotifyListener* p) { p->OnExchangeChange(static_cast<SHORT>(nExch)); });
  }
  void OnExchSymbolChage(const std::string& strList, int nExch, int nKind) override {
    ForgetLookups();
    m_pHub->FanOut([&](INotifyListener* p) {
      p->OnExchSymbolChage(strList.c_str(), static_cast<SHORT>(nExch), static_cast<SHORT>(nKind));
    });
  }
  void OnGroupTypeChange(int nType) override {
    m_pHub->FanOut([&](INotifyListener* p) { p->OnGroupTypeChange(static_cast<SHORT>(nType)); });
  }
  void OnGroupChange(int nType, const std::string& strID) override {
    m_pHub->FanOut(
        [&](INotifyListener* p) { p->OnGroupChange(static_cast<SHORT>(nType), strID.c_str()); });
  }
  void OnSpreadTableChange() override {
    m_pHub->FanOut([&](INotifyListener* p) { p->OnSpreadTableChange(); });
  }
  void OnNewsProviderChange(const std::string& strProvider) override {
    m_pHub->FanOut([&](INotifyListener* p) { p->OnNewsProviderChange(strProvider.c_str()); });
  }
  void OnNewsTick(const std::string& strProvider, const std::string& strText, int nValue) override {
    m_pHub->FanOut(
        [&](INotifyListener* p) { p->OnNewsTick(strProvider.c_str(), strText.c_str(), nValue); });
  }
  void OnNewsTickList(const std::string& strProvider, const std::string& strText, int n1,
                      int n2) override {
    m_pHub->FanOut([&](INotifyListener* p) {
      p->OnNewsTickList(strProvider.c_str(), strText.c_str(), n1, n2);
    });
  }
  void OnNewsDetail(const std::string& strProvider, const std::string& strText,
                    int nValue) override {
    m_pHub->FanOut(
        [&](INotifyListener* p) { p->OnNewsDetail(strProvider.c_str(), strText.c_str(), nValue); });
  }
  void OnStockNewsHeadline(const std::string& str1, const std::string& str2, int n1, int n2,
                           int n3) override {
    m_pHub->FanOut([&](INotifyListener* p) {
      p->OnStockNewsHeadline(str1.c_str(), str2.c_str(), n1, n2, n3);
    });
  }
  void OnStockNewsDetail(const std::string& str1, const std::string& str2, int n1,
                         const std::string& str3, int n2) override {
    m_pHub->FanOut([&](INotifyListener* p) {
      p->OnStockNewsDetail(str1.c_str(), str2.c_str(), n1, str3.c_str(), n2);
    });
  }
  void OnNewsCategoryChange() override {
    m_pHub->FanOut([&](INotifyListener* p) { p->OnNewsCategoryChange(); });
  }
  void OnDBForward(int nValue) override {
    // Not a listener event: it is handed to the real-time provider, and dropped while there is
    // none. OnRTForward is the mirror image.
    IRTProxy* pRT = CMVObjModule::Instance().GetRTProxy();
    if (pRT) pRT->OnDBForward(nValue);
  }
  void OnBackProcTAData(int n1, int n2, int n3, int n4, const std::string& strText) override {
    m_pHub->FanOut(
        [&](INotifyListener* p) { p->OnBackProcTAData(n1, n2, n3, n4, strText.c_str()); });
  }
  void OnIDChange(int nCount, const std::string& strOld, const std::string& strNew) override {
    // Remembered entries are keyed by code, so renamed symbols must not be answered from the old
    // ones.
    ForgetLookups();
    m_pHub->FanOut(
        [&](INotifyListener* p) { p->OnIDChange(nCount, strOld.c_str(), strNew.c_str()); });
  }
  void OnRelogin(const std::string& str1, const std::string& str2) override {
    ForgetLookups();
    m_pHub->FanOut([&](INotifyListener* p) { p->OnRelogin(str1.c_str(), str2.c_str()); });
  }
  void OnExchChangeStart(int nExch) override {
    ForgetLookups();
    m_pHub->FanOut([&](INotifyListener* p) { p->OnExchChangeStart(static_cast<SHORT>(nExch)); });
  }
  void OnExchChangeEnd(int nExch) override {
    ForgetLookups();
    m_pHub->FanOut([&](INotifyListener* p) { p->OnExchChangeEnd(static_cast<SHORT>(nExch)); });
  }
  void OnTradeListChange(int nValue) override {
    m_pHub->FanOut([&](INotifyListener* p) { p->OnTradeListChange(static_cast<SHORT>(nValue)); });
  }
  void OnServerTime(int nDate, int nTime) override {
    m_pHub->FanOut([&](INotifyListener* p) { p->OnServerTime(nDate, nTime); });
  }
  void OnHtmlDataChange(const std::string& str1, const std::string& str2, const std::string& str3,
                        int nValue) override {
    m_pHub->FanOut([&](INotifyListener* p) {
      p->OnHtmlDataChange(str1.c_str(), str2.c_str(), str3.c_str(), nValue);
    });
  }
  void OnDBSymbolNotice(const std::string& strID, int n1, int n2, int n3) override {
    m_pHub->FanOut([&](INotifyListener* p) {
      p->OnDBSymbolNotice(strID.c_str(), static_cast<SHORT>(n1), n2, n3);
    });
  }

 private:
  CProviderSinkHub* m_pHub;  // not owned: the hub holds this face
};

// The real-time provider's side, with the same string lifetimes and SHORT ranges as the database
// face. It also brackets runs of callbacks, which the database face does not.
class CProviderSinkHub::CRTFace final : public IRTProxySink {
 public:
  explicit CRTFace(CProviderSinkHub* pHub) : m_pHub(pHub) {}

  void OnSystemStatus(int nStatus) override {
    ForgetLookups();  // a connection (or its loss) may bring other symbols
    m_pHub->FanOut([&](INotifyListener* p) { p->OnSystemStatus(nStatus); });
  }
  void OnSunrise(const std::string& strCode, int nExch, int nValue) override {
    ForgetLookups();  // a new day may bring other symbols
    // The database side hears of the new day before the listeners do.
    IDBProxy* pDB = CMVObjModule::Instance().GetDBProxy();
    // Called outside FanOut, so unless a run is open no listener lock is held while the database
    // provider works.
    if (pDB) pDB->OnSunrise(strCode.c_str(), nExch, nValue);
    std::string id = MakeSymbolID(strCode, nExch);
    m_pHub->FanOut([&](INotifyListener* p) { p->OnSunrise(id.c_str(), nExch); });
  }
  void OnSymbolChange(const std::string& strCode, int nExch, int nCount, const SHORT* pFieldIDs,
                      const int* pValues, int nExtra) override {
    std::string id = MakeSymbolID(strCode, nExch);
    m_pHub->FanOut([&](INotifyListener* p) {
      p->OnSymbolChange(id.c_str(), nExch, static_cast<SHORT>(nCount), pFieldIDs, pValues, nExtra);
    });
  }
  void OnSymbolTick(const std::string& strCode, int nExch, int nCount, const SHORT* pFieldIDs,
                    const int* pValues, const void* pBlock) override {
    std::string id = MakeSymbolID(strCode, nExch);
    m_pHub->FanOut([&](INotifyListener* p) {
      // The provider gives no length for the block, so it must supply at least kTickBlockLen
      // bytes.
      p->OnSymbolTick(id.c_str(), nExch, static_cast<SHORT>(nCount), pFieldIDs, pValues, pBlock,
                      kTickBlockLen);
    });
  }
  void OnSymbolTickListChange(const std::string& strCode, int nExch, int nValue, int nStart,
                              int nCount) override {
    std::string id = MakeSymbolID(strCode, nExch);
    // Resolved once before the listeners are called. When the symbol or its real-time item is not
    // found this is -1, and the listeners are still notified with that value.
    int nTickIndex = GetTickIndex(strCode, nExch, nValue);
    m_pHub->FanOut([&](INotifyListener* p) {
      p->OnSymbolTickListChange(id.c_str(), static_cast<SHORT>(nExch),
                                static_cast<SHORT>(nTickIndex), nStart, nCount);
    });
  }
  void OnSymbolFixPageChange(const std::string& strCode, int nExch, int nValue,
                             const std::string* pPage) override {
    std::string id = MakeSymbolID(strCode, nExch);
    m_pHub->FanOut([&](INotifyListener* p) {
      p->OnSymbolFixPageChange(id.c_str(), nExch, static_cast<SHORT>(nValue), Text(pPage));
    });
  }
  void OnNewsSunrise(const std::string& strProvider, const std::string& strText) override {
    m_pHub->FanOut(
        [&](INotifyListener* p) { p->OnNewsSunrise(strProvider.c_str(), strText.c_str()); });
  }
  void OnNewsTick(const std::string& strProvider, const std::string& strText, int nValue) override {
    m_pHub->FanOut(
        [&](INotifyListener* p) { p->OnNewsTick(strProvider.c_str(), strText.c_str(), nValue); });
  }
  void OnNewsTickList(const std::string& strProvider, const std::string& strText, int n1,
                      int n2) override {
    m_pHub->FanOut([&](INotifyListener* p) {
      p->OnNewsTickList(strProvider.c_str(), strText.c_str(), n1, n2);
    });
  }
  void OnNewsDetail(const std::string& strProvider, const std::string& strText,
                    int nValue) override {
    m_pHub->FanOut(
        [&](INotifyListener* p) { p->OnNewsDetail(strProvider.c_str(), strText.c_str(), nValue); });
  }
  void OnSymbolTickArray(const std::string& strCode, int nExch, int nCount, const SHORT* pFieldIDs,
                         const int* pValues) override {
    std::string id = MakeSymbolID(strCode, nExch);
    m_pHub->FanOut([&](INotifyListener* p) {
      p->OnSymbolTickArray(id.c_str(), nExch, static_cast<SHORT>(nCount), pFieldIDs, pValues);
    });
  }
  void OnBackProcStatus(int n1, int n2, int n3, int n4) override {
    m_pHub->FanOut([&](INotifyListener* p) { p->OnBackProcStatus(n1, n2, n3, n4); });
  }
  void OnRTForward(int nValue) override {
    IDBProxy* pDB = CMVObjModule::Instance().GetDBProxy();
    if (pDB) pDB->OnRTForward(nValue);
  }
  void OnSessionDual() override {
    m_pHub->FanOut([&](INotifyListener* p) { p->OnSessionDual(); });
  }
  void OnMsgData(const void* pData, int nSize) override {
    m_pHub->FanOut([&](INotifyListener* p) { p->OnMsgData(pData, nSize); });
  }
  void OnServerDateTime(int nDate, int nTime) override {
    // The time goes to the database provider only; the listeners' OnServerTime is sent from the
    // database face.
    IDBProxy* pDB = CMVObjModule::Instance().GetDBProxy();
    if (pDB) pDB->SetServerTime(nDate, nTime);
  }
  void OnPushMsgData(const void* pData, int nSize) override {
    m_pHub->FanOut([&](INotifyListener* p) { p->OnPushMsgData(pData, nSize); });
  }
  void OnKVFrame(const void* pData, int nSize) override {
    m_pHub->FanOut([&](INotifyListener* p) { p->OnKVFrame(pData, nSize); });
  }
  void OnWarningMsg(int nType, int nParam, int nFlag) override {
    m_pHub->FanOut([&](INotifyListener* p) {
      p->OnWarningMsg(static_cast<SHORT>(nType), nParam, static_cast<BYTE>(nFlag));
    });
  }
  // Lets the provider bracket a burst of callbacks so that those inside skip the lock. OnRunEnd
  // has to follow on the same thread.
  void OnRunBegin() override { m_pHub->BeginRun(); }
  void OnRunEnd() override { m_pHub->EndRun(); }

  static constexpr int kTickBlockLen = 52;

 private:
  CProviderSinkHub* m_pHub;  // not owned: the hub holds this face
};

// ---------------------------------------------------------------------------------------------
// The hub

CProviderSinkHub::CProviderSinkHub()
    : m_pDBFace(std::make_unique<CDBFace>(this)), m_pRTFace(std::make_unique<CRTFace>(this)) {}

// Defined here, where both face classes are complete, as their unique_ptr members require. The
// providers must have stopped using the sinks by then, since the faces go with the hub.
CProviderSinkHub::~CProviderSinkHub() = default;

// The face stays the hub's property; the caller must not delete it.
IDBProxySink* CProviderSinkHub::GetDBSink() { return m_pDBFace.get(); }

IRTProxySink* CProviderSinkHub::GetRTSink() { return m_pRTFace.get(); }

// Creates the call log. Any exception on the way, whether from finding the folder or from the log
// itself, becomes FALSE and leaves the previous log member as it was.
BOOL CProviderSinkHub::Init() {
  try {
    m_pCallLog = std::make_unique<CDailyLog>(win::GetUserLogFolder(), "Call", 0);
  } catch (...) {
    return FALSE;
  }
  return TRUE;
}

// Registers a listener without taking ownership: it must stay alive until removed. The cookie is
// the listener's address; with bInProc false nothing is registered and 0 comes back. A listener
// added twice is called twice per event.
INT_PTR CProviderSinkHub::AddListener(INotifyListener* pListener, BOOL bInProc) {
  if (!bInProc) return 0;
  {
    // Waits until the notifications and runs in progress on other threads are over.
    CWriteLock lock(m_lock);
    m_listeners.push_back(pListener);
  }
  return reinterpret_cast<INT_PTR>(pListener);
}

// Once this returns after removing a listener's only entry, no notification to it is still
// running, because the write lock is granted only after all readers have left. The listener may
// then be destroyed.
void CProviderSinkHub::RemoveListener(INT_PTR nCookie, BOOL bInProc) {
  if (!bInProc) return;
  CWriteLock lock(m_lock);
  for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it) {
    if (reinterpret_cast<INT_PTR>(*it) == nCookie) {
      m_listeners.erase(it);
      // Removes one entry per call, so a listener added twice needs two removals. The erase
      // invalidates the iterator, so the loop must stop here; an unknown cookie changes nothing.
      break;
    }
  }
}

size_t CProviderSinkHub::GetListenerCount() {
  // Takes the lock without looking at an open run, so this is for use outside notifications and
  // runs.
  CReadLock lock(m_lock);
  return m_listeners.size();
}

// Cheap and callable from any thread: no table is touched here, each thread notices the new value
// in its next Check.
void CProviderSinkHub::ForgetLookups() {
  g_nLookupEpoch.fetch_add(1, std::memory_order_acq_rel);
}

// Joins code and exchange code with a dot: code "ABC" with exchange code "X" gives "ABC.X". A
// complete id is remembered, so later calls for the symbol on this thread skip the provider.
std::string CProviderSinkHub::MakeSymbolID(const std::string& strCode, int nExch) {
  CMVObjModule& module = CMVObjModule::Instance();
  IDBProxy* pDB = module.GetDBProxy();
  // An empty code marks a free place in the table, so it can never be looked up there. Without a
  // database provider the exchange part stays empty, as in "ABC.".
  if (!pDB || strCode.empty()) {
    std::string id = strCode + ".";
    return pDB ? id + pDB->GetExchCode(nExch) : id;
  }
  CHubLookups& lookups = Lookups();
  lookups.Check(pDB, module.GetRTProxy());
  // Noted before the provider is asked, to tell afterwards whether the answer may already be out
  // of date.
  const uint64_t epoch = lookups.nEpoch;
  // The id is returned as a copy, so it does not depend on the place staying where it is.
  if (const CHubLookups::Symbol& kept = lookups.Find(strCode, nExch); kept.bID) return kept.strID;
  const std::string strExch = pDB->GetExchCode(nExch);
  std::string id;
  id.reserve(strCode.size() + 1 + strExch.size());
  id.append(strCode).append(1, '.').append(strExch);
  // Found again after the provider's call: a callback in it may have moved or dropped places.
  lookups.Check(pDB, module.GetRTProxy());
  // An empty exchange code is not kept, so the next call asks again. Nor is an answer obtained
  // while the epoch changed; the caller still gets it, but it is not remembered.
  if (!strExch.empty() && lookups.nEpoch == epoch) {
    CHubLookups::Symbol& kept = lookups.Find(strCode, nExch);
    kept.strID = id;
    kept.bID = true;
  }
  return id;
}

// Translates a list value of a symbol into its tick index by way of the database symbol and the
// matching real-time item. Returns -1 if a provider, the symbol or the item is missing; those
// cases are not remembered, so a symbol that appears later is found.
int CProviderSinkHub::GetTickIndex(const std::string& strCode, int nExch, int nValue) {
  CMVObjModule& module = CMVObjModule::Instance();
  IDBProxy* pDB = module.GetDBProxy();
  IRTProxy* pRT = module.GetRTProxy();
  if (!pDB || !pRT) return -1;
  CHubLookups& lookups = Lookups();
  uint64_t epoch = 0;
  if (!strCode.empty()) {
    lookups.Check(pDB, pRT);
    epoch = lookups.nEpoch;
    const CHubLookups::Symbol& kept = lookups.Find(strCode, nExch);
    for (int i = 0; i < kept.nTicks; ++i)
      if (kept.aTicks[i].first == nValue) return kept.aTicks[i].second;
  }
  // The real-time feed is addressed by the symbol's two numbers and its feed name, not by code and
  // exchange, hence the detour through the database symbol.
  IDBSymbol* pSymbol = pDB->GetSymbolByCode(strCode.c_str(), nExch);
  if (!pSymbol) return -1;
  std::string strFeed = MVFeedName(pSymbol);
  IRTItem* pItem = pRT->GetItem(pSymbol->GetSymNo1(), pSymbol->GetSymNo2(), strFeed.c_str(), 1);
  if (!pItem) return -1;
  const int nIndex = pItem->GetTickIndex(nValue);
  if (!strCode.empty()) {
    lookups.Check(pDB, pRT);
    // The reference from before the provider calls may be stale by now, so the place is looked up
    // again.
    CHubLookups::Symbol& kept = lookups.Find(strCode, nExch);
    // At most six list values are kept per symbol. A seventh still gets its correct answer, but by
    // asking the providers each time.
    if (lookups.nEpoch == epoch && kept.nTicks < static_cast<int>(std::size(kept.aTicks)))
      kept.aTicks[kept.nTicks++] = {nValue, nIndex};
  }
  return nIndex;
}
