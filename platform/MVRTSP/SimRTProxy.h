#pragma once
// The real-time provider of the simulated market. Connecting starts the market clock (once per
// process) and a feed thread that, every 50 ms, reports to the engine's sink what happened to
// the symbols the engine subscribed since the last round: new trades (tick callbacks, at most
// the newest 16 per round), the changed quote fields and the growth of the tick lists. No
// network: "connecting" only starts that thread.
//
// Data the items serve (layouts in QuoteRecords.h): quote field values by field id (SimTypes.h);
// tick list 1 (the day's trades, SimTickRecord), tick list 51 (the day's one-minute bars,
// SimMinuteRecord) and, for the market symbols TSE.TW and OTC.TW, the order-statistics lists 2
// and 33 to 37 (SimStatsRecord, MVSim/MarketStats.h), and for Taiwan stocks tick list 3 (the
// day's price-volume list, SimPriceVolumeRecord, reported whole with every new trade) and the
// call-auction lists 49 and 59 (SimTickRecord) and 58 (the odd-lot trades, SimOddLotRecord: a
// trade record and the odd-lot fields after it; MVSim/SimOddLot.h) and the HT tables' lists 39
// (SimHTTradeRecord) and 40 (SimStatsRecord; MVSim/SimHT.h) and the block trades' lists 53, 43
// and 42 (SimBlockQuoteRecord, SimBlockPairRecord; MVSim/SimBlockTrades.h); a Shanghai symbol's
// single-price orders (tick list 32) and one symbol's corrected trades (28; MVSim/SimTickNotes.h). Field kinds map to field numbers one to one, and a tick-list callback's value is the tick list's kind.
#include <array>
#include <climits>
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "MVRTSP/RTProxy.h"
#include "MVRTSP/SimListItem.h"
#include "MVSim/SimMarket.h"
#include "MVSim/SimOddLot.h"
#include "QOLog/QOLog.h"

class CSimRTItem final : public IRTItem {
 public:
  CSimRTItem(std::shared_ptr<mvsim::CSimMarket> market, const mvsim::SimSymbol& symbol);

  int AddRef() override;
  int Release() override;
  int GetBaseQuote(const char* pszDataSet, void* pDest, int nBaseLen) override;
  int GetCurrentIndex(const char* pszDataSet, int k) override;
  int GetField(const char* pszDataSet, int nField, int nStart, int nCount, SHORT nLength,
               void* pDest) override;
  int GetFixPage(const char* pszDataSet, SHORT nPage, SHORT nKind, char* pszText, int b,
                 int a) override;
  int GetIndexCount() override;
  int GetTickIndex(int nValue) override;
  int GetFieldNo(SHORT nKind) override;
  int GetBaseAttr(ProviderSymbolRecord* pRecord) override;
  void ClearBuffer() override;
  void UpdateData(int n1, int n2) override;
  int GetTickArray(const char* pszDataSet, int nField, SHORT nRecordSize, int nOutput, int* pnStart,
                   int* pnCount, int* pnResult) override;
  int AskPageupTickData(int nField, int nStart, int nCount) override;
  int SetValue(int nValue) override;
  int SetValues(int n1, int n2, int n3, int n4) override;
  int MergeMinData(int j, void* k, void* l, int m, int n, int p,
                   MergeMinRequest* pRequest) override;

  const mvsim::SimSymbol& Symbol() const { return m_symbol; }

 private:
  ~CSimRTItem() override = default;
  int ListCount(int nField, const mvsim::SimMoment& at) const;
  // A quote field and the count of one-minute bars at a moment. The engine reads a quote field
  // by field, and the market works each one out from the day's trades: the last moment's quote
  // and count are kept, so that a read of many fields works them out once.
  int32_t QuoteField(const mvsim::SimMoment& at, int nField) const;
  int MinuteCount(const mvsim::SimMoment& at) const;
  // The engine reads a quote as a block: the base quote, then its fields one call each, then
  // the current indexes (GetIndexCount and one GetCurrentIndex each). The base quote opens the
  // block on the calling thread; the block's fields and indexes are answered as of its moment,
  // from a copy of its quote, without reading the clock again (see the .cpp for how it ends).
  void OpenQuoteBlock(const mvsim::SimMoment& at) const;
  // A field of this item's block open on the calling thread; false when none answers.
  bool BlockField(int nField, int32_t& value) const;
  // The moment of this item's block while its indexes are read (index: one more is read);
  // false when none.
  bool BlockMoment(mvsim::SimMoment& at, bool index) const;

  std::shared_ptr<mvsim::CSimMarket> m_market;
  const mvsim::SimSymbol& m_symbol;
  const uint64_t m_nSerial;  // tells items apart in a thread's quote block, whatever the address
  std::atomic<int> m_refs{1};
  mutable std::mutex m_keptLock;
  mutable mvsim::SimMoment m_quoteAt;
  mutable std::unique_ptr<mvsim::SimQuote> m_quote;  // made on the first read
  mutable bool m_hasMinutes = false;
  mutable mvsim::SimMoment m_minutesAt;
  mutable int m_minutes = 0;
};

class CSimRTProxy final : public IRTProxy {
 public:
  CSimRTProxy() = default;
  ~CSimRTProxy() override;

  int Init(const char* pszConfigFolder, const char* pszAppID, const char* pszRegion) override;
  int Connect(const char* pszUser, ConnectionInfo* pInfo) override;
  void Disconnect() override;
  void Terminate() override;
  void GetExchangeChanges(int nExch, ReferenceChangeList& changes) override;
  int RemoveExchange(int nExch) override;
  int AddExchange(int nExch) override;
  int BeginAddBatch() override;
  void AddToBatch(int nBatch, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName) override;
  int CommitAddBatch(int nBatch, int nFlag, int a, int b, ReferenceChangeList& changes) override;
  int BeginRemoveBatch() override;
  void RemoveFromBatch(int nBatch, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName) override;
  int CommitRemoveBatch(int nBatch, int a, int b, ReferenceChangeList& changes) override;
  int AddTick(int nField, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName,
              int nValue) override;
  int RemoveTick(int nField, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName,
                 int nValue) override;
  int AddFixPage(SHORT nPage, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName,
                 int nValue) override;
  int RemoveFixPage(SHORT nPage, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName,
                    int nValue) override;
  IRTItem* GetItem(SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName, int nFlag) override;
  int AddNews(const char* pszProvider) override;
  int RemoveNews(const char* pszProvider) override;
  IRTNewsSymbol* GetNewsSymbol(const char* pszText, const char* pszText2) override;
  int GetNewsProviderSymbol(const char* pszProvider, void* pRecord) override;
  void RegisterSink(IRTProxySink* pSink) override;
  void UnregisterSink(IRTProxySink* pSink) override;
  int GetFieldInfo(void** ppRecords, SHORT* pnCount) override;
  int GetFrameStat(FrameStatRecord** ppRecord) override;
  void SetAuth(const char* pszB, const char* pszC, const char* pszD) override;
  void UpdateData(const char* pszItems, int n1, int n2) override;
  int BridgeCall(int n1, int n2, int n3, int n4, int n5) override;
  int UpdateNews(const char* pszProvider) override;
  int GetServerClock(int* pnDate, int* pnTime) override;
  int GetServerTime() override;
  int GetServerDate() override;
  void SetPullWindow(int nStart, int nEnd, int nFreq) override;
  int BeginBackProc() override;
  void AddBackProcItem(int nRequest, SHORT nSymNo1, SHORT nSymNo2,
                       const char* pszFeedName) override;
  int RunBackProc(int nRequest) override;
  int AbortBackProc(int nRequest) override;
  void OnDBForward(int nValue) override;
  int FillBaseAttr(SHORT nSymNo1, SHORT nSymNo2, ProviderSymbolRecord* pRecord) override;
  void SetExch(const char* pszList) override;
  int GetPullState() override;
  int SetEcho(int nValue) override;
  int SetNoDelay(int nValue) override;
  int SetMonitorSymbol(int nValue) override;
  int SetExchBackup(int n1, int n2) override;
  int SubStrategys(int nValue) override;
  int UnSubStrategys(int nValue) override;
  int AddAlertEvent(int nValue) override;
  int RemoveAlertEvent(int nValue) override;
  int IsSymbolInUse(const char* pszCode, SHORT nExch) override;
  int SetValue58(int nValue) override;
  int SetValue59(int nValue) override;
  int AddAlertTS(const std::vector<int>& symNo1, const std::vector<int>& symNo2,
                 const std::vector<std::string>& ids) override;
  int RemoveAlertTS(const std::vector<int>& symNo1, const std::vector<int>& symNo2,
                    const std::vector<std::string>& ids) override;
  int AddCallBackDataEvent(int nKind, int nValue) override;
  int RemoveCallBackDataEvent(int nKind, int nValue) override;
  int AddCallBackData(int nKind, const std::vector<int>& symNo1, const std::vector<int>& symNo2,
                      const std::vector<std::string>& ids) override;
  int RemoveCallBackData(int nKind, const std::vector<int>& symNo1, const std::vector<int>& symNo2,
                         const std::vector<std::string>& ids) override;

  // The pull window last set (for tests and the log).
  void GetPullWindow(int& nStart, int& nEnd, int& nFreq) const;

 private:
  // What the feed reports of one symbol and why.
  struct Watch {
    int quoteRefs = 0;    // quote subscriptions of the engine's batches
    int tickRefs = 0;     // tick subscriptions
    int lastTrades = -1;  // trades reported so far; -1: report the quote afresh
    int lastMinutes = -1;
    int lastDay = -1;
    int32_t lastState = -1;  // the trading state reported (FIELD_STATUS); -1: none yet
    int renewals = 0;        // counts requests for a fresh quote
    // Records of each statistics list reported so far (market symbols); -1: not reported.
    std::array<int, 6> lastStats{-1, -1, -1, -1, -1, -1};
    // A list symbol: the records of each of its tick lists reported so far (-1: none yet), and
    // the moment of the ranking reported.
    std::array<int, 2> lastListRecords{-1, -1};
    // Records of the call-auction lists (kAuctionLists) reported so far; -1: not reported.
    std::array<int, mvsim::kAuctionLists.size()> lastAuction{-1, -1, -1, -1};
    // The times of their entries on the trading day auctionDay (-1: none kept yet).
    std::array<std::vector<int>, mvsim::kAuctionLists.size()> auctionTimes;
    // For each list, the seconds [from, until) over which its count of entries stays `count`:
    // a round inside them searches no times (cold memory at thousands of symbols, an eighth of
    // the feed thread). Empty (from above until) when none is known.
    struct AuctionSpan {
      int from = INT_MAX;
      int until = INT_MIN;
      int count = 0;
    };
    std::array<AuctionSpan, mvsim::kAuctionLists.size()> auctionSpans;
    int auctionDay = -1;
    int auctionRenewal = -1;  // the renewal they were reported for
    mvsim::SimRankMoment lastRanking{-1, -1};
    mvsim::SimLiveCursor cursor;  // the feed thread's hold on the symbol's live day
  };
  static_assert(std::tuple_size_v<decltype(Watch::lastStats)> == mvsim::kStatsKinds.size());
  struct Batch {
    bool add = true;
    std::vector<int> serials;
  };

  const mvsim::SimSymbol* Resolve(SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName) const;
  // Quote batches: one opened for adding or removing takes only calls of its own kind.
  int OpenBatch(bool add);
  void PutInBatch(bool add, int nBatch, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName);
  bool IsWatched(int serial, const Watch& w) const;
  void Run();
  void Step();
  // A change notice for each subscribed page whose revision moved on: the changed line's range
  // when it moved by one, no range (the whole page) when by more.
  void ReportFixPages();
  // What a round's copy of a watch hands back to the watch it was taken from.
  static void TakeBack(Watch& kept, Watch& round);
  void ReportSymbol(const mvsim::CSimMarket& market, const mvsim::SimSymbol& symbol,
                    const mvsim::SimMoment& now, Watch& w);
  // A list symbol: a tick notice with the newest alert of each tick list that grew, and the
  // growth of the lists; a ranking made anew, as the whole list changed.
  void ReportList(const mvsim::CSimMarket& market, CSimListItem& item, const mvsim::SimMoment& now,
                  Watch& w);
  // The item of a symbol (made on first use); under m_lock.
  IRTItem* ItemLocked(const mvsim::SimSymbol& symbol);
  // A tick-list change notice for the records after the reported ones, up to count.
  void ReportListGrowth(const mvsim::SimSymbol& symbol, int kind, int reported, int count);
  // The growth of a market symbol's statistics lists.
  void ReportStats(const mvsim::CSimMarket& market, const mvsim::SimSymbol& symbol,
                   const mvsim::SimMoment& now, Watch& w);
  // Symbols reported under one hold of the sink's lock and one run of the sink's.
  static constexpr size_t kSymbolsPerRun = 8;
  class SinkRun;
  template <typename F>
  void CallSink(F&& call);
  // The same with m_sinkLock held by the caller (the feed thread's reports).
  template <typename F>
  void CallSinkHeld(F&& call);

  mutable std::mutex m_lock;  // everything below up to the sink
  std::shared_ptr<mvsim::CSimMarket> m_market;
  bool m_connected = false;
  std::unordered_map<int, IRTItem*> m_items;  // by serial; one reference held
  std::map<int, Batch> m_batches;
  int m_nextBatch = 1;
  int m_renewalSeq = 0;
  std::map<int, Watch> m_watch;  // by serial; every insert and erase raises m_watchGen
  using WatchNode = std::map<int, Watch>::value_type;
  uint64_t m_watchGen = 0;
  std::vector<WatchNode*> m_watchNodes;  // the places of m_watch as of m_nodesGen
  uint64_t m_nodesGen = ~uint64_t{0};
  std::set<int> m_exchanges;     // whole-exchange subscriptions
  // Subscribed tele pages by serial: subscriptions and the revision reported (-1: none yet).
  struct FixPageWatch {
    int refs = 0;
    int revision = -1;
  };
  std::map<int, FixPageWatch> m_fixPages;
  int m_pullStart = -1, m_pullEnd = -1, m_pullFreq = 0;

  std::mutex m_sinkLock;           // held while calling the sink
  IRTProxySink* m_sink = nullptr;  // not owned

  std::thread m_thread;
  mvsim::SimReport m_report;  // the feed thread's, for one symbol at a time
  std::vector<std::pair<int, Watch>> m_work;  // the feed thread's: a round's watches
  std::vector<WatchNode*> m_workNodes;        // and the place each was taken from
  std::vector<CSimListItem*> m_workLists;
  std::mutex m_stopLock;
  std::condition_variable m_wake;
  bool m_stop = false;

  std::atomic<int> m_frames{0};
  std::atomic<int> m_ticks{0};
  std::atomic<int64_t> m_connectTime{0};
  std::atomic<int64_t> m_lastFrameTime{0};
  CQOLog m_log;
};
