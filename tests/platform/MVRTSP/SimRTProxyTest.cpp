// The simulated real-time provider: its life cycle, subscriptions, the feed thread's callbacks
// and the data its items serve.
#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "feed/Fields.h"
#include "feed/SymbolAttr.h"
#include "feed/QuoteRecords.h"
#include "MVRTSP/RTProxy.h"
#include "MVSim/AlertFeed.h"
#include "MVSim/RankingFeed.h"
#include "MVSim/SimHKRules.h"
#include "MVSim/SimBlockTrades.h"
#include "MVSim/SimHT.h"
#include "MVSim/SimOddLot.h"
#include "MVSim/SimMarket.h"
#include "MVSim/SimTelePages.h"
#include "support/TestEnv.h"
#include "support/TestTime.h"

using namespace mvsim;

namespace {

const int kDay = DayFromYmd(20261216);

// A Config folder of the test's own with the market settings given.
std::string ConfigFolder(const std::string& name, const std::string& settings) {
  const auto folder = QoTestScratch() / name;
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "MVSim.ini") << "[Market]\nSeed=5\nDate=20261216\n" << settings;
  return folder.string();
}

struct Event {
  // 'S' status, 'C' quote change, 'A' trading-state change, 'T' tick, 'L' tick list,
  // 'R' sunrise, 'K' clock
  char kind;
  std::string code;
  int exch = 0;
  int a = 0, b = 0, c = 0;
  SimTickRecord tick{};
  int run = 0;  // the sink's run it came in (OnRunBegin), counted from 1; 0 outside any
  std::string text;  // 'P' (a fixed page's change): the change list
};

class CRecordingSink final : public IRTProxySink {
 public:
  std::vector<Event> Events() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_events;
  }
  size_t Count() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_events.size();
  }
  template <typename Pred>
  bool WaitFor(Pred pred, int ms = kQoWaitMs) {
    return WaitUntil(
        [&] {
          for (const Event& e : Events())
            if (pred(e)) return true;
          return false;
        },
        ms);
  }
  // Waits for `n` events of the kind after the first `from` events; returns where the last of
  // them is, or 0 when they did not come.
  size_t WaitForMore(char kind, size_t from, int n = 1) {
    size_t at = 0;
    WaitUntil([&] {
      const std::vector<Event> events = Events();
      int seen = 0;
      for (size_t i = from; i < events.size(); ++i)
        if (events[i].kind == kind && ++seen == n) {
          at = i;
          return true;
        }
      return false;
    });
    return at;
  }

  void OnSystemStatus(int nStatus) override { Add({'S', "", 0, nStatus}); }
  void OnSunrise(const std::string& code, int exch, int value) override {
    Add({'R', code, exch, value});
  }
  void OnSymbolChange(const std::string& code, int exch, int count, const SHORT* ids,
                      const int* values, int extra) override {
    if (count == 1 && ids[0] == FIELD_STATUS) {
      Add({'A', code, exch, values[0], extra});
      return;
    }
    Event e{'C', code, exch, count, extra};
    for (int i = 0; i < count; ++i)
      if (ids[i] == FIELD_LAST_PRICE) e.c = values[i];
    Add(e);
  }
  void OnSymbolTick(const std::string& code, int exch, int count, const SHORT* ids,
                    const int* values, const void* block) override {
    Event e{'T', code, exch, count ? ids[0] : 0, count ? values[0] : 0};
    std::memcpy(&e.tick, block, sizeof e.tick);
    Add(e);
  }
  void OnSymbolTickListChange(const std::string& code, int exch, int value, int start,
                              int count) override {
    Add({'L', code, exch, value, start, count});
  }
  void OnSymbolFixPageChange(const std::string& code, int exch, int page,
                             const std::string* changes) override {
    Event e{'P', code, exch, page};
    e.text = changes ? *changes : "?";
    Add(e);
  }
  void OnNewsSunrise(const std::string&, const std::string&) override {}
  void OnNewsTick(const std::string&, const std::string&, int) override {}
  void OnNewsTickList(const std::string&, const std::string&, int, int) override {}
  void OnNewsDetail(const std::string&, const std::string&, int) override {}
  void OnSymbolTickArray(const std::string&, int, int, const SHORT*, const int*) override {}
  void OnBackProcStatus(int, int, int, int) override {}
  void OnRTForward(int) override {}
  void OnSessionDual() override {}
  void OnMsgData(const void*, int) override {}
  void OnServerDateTime(int date, int time) override { Add({'K', "", 0, date, time}); }
  void OnPushMsgData(const void*, int) override {}
  void OnKVFrame(const void*, int) override {}
  void OnWarningMsg(int, int, int) override {}
  void OnRunBegin() override {
    std::lock_guard<std::mutex> guard(m_lock);
    m_nested += m_run != 0;
    m_run = ++m_runs;
  }
  void OnRunEnd() override {
    std::lock_guard<std::mutex> guard(m_lock);
    m_unopened += m_run == 0;
    m_run = 0;
  }
  // Runs begun inside a run, and ended without one open.
  int Misplaced() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_nested + m_unopened;
  }
  bool InRun() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_run != 0;
  }

 private:
  void Add(Event e) {
    std::lock_guard<std::mutex> guard(m_lock);
    e.run = m_run;
    m_events.push_back(e);
  }
  std::mutex m_lock;
  std::vector<Event> m_events;
  int m_run = 0, m_runs = 0, m_nested = 0, m_unopened = 0;
};

ReferenceChangeList Subscribe(IRTProxy& rt, const SimSymbol& s, bool add) {
  ReferenceChangeList changes;
  if (add) {
    const int batch = rt.BeginAddBatch();
    rt.AddToBatch(batch, s.exchange, s.serial, s.id.c_str());
    EXPECT_EQ(rt.CommitAddBatch(batch, 1, 1, 1, changes), 1);
  } else {
    const int batch = rt.BeginRemoveBatch();
    rt.RemoveFromBatch(batch, s.exchange, s.serial, s.id.c_str());
    EXPECT_EQ(rt.CommitRemoveBatch(batch, 1, 1, changes), 1);
  }
  return changes;
}

}  // namespace

TEST(SimRTProxy, InitConnectDisconnectTerminate) {
  const std::string config = ConfigFolder("rt-life", "StartTime=100000\nSpeed=60\n");
  std::unique_ptr<IRTProxy> rt(MVRTProxyFactory());
  ASSERT_TRUE(rt);
  CRecordingSink sink;
  rt->RegisterSink(&sink);
  ConnectionInfo info;
  EXPECT_EQ(rt->Connect("user", &info), 0);  // not initialised
  EXPECT_EQ(rt->GetItem(1, 1, "2330.TW", 1), nullptr);
  int date = -1, time = -1;
  EXPECT_EQ(rt->GetServerClock(&date, &time), 0);
  EXPECT_EQ(date, -1);  // left alone

  ASSERT_EQ(rt->Init(config.c_str(), "app", "TW"), 1);
  EXPECT_EQ(rt->GetServerClock(&date, &time), 1);
  EXPECT_EQ(date, 20261216);
  EXPECT_EQ(time, 100000);  // idle until the first connect
  FrameStatRecord* stat = nullptr;
  EXPECT_EQ(rt->GetFrameStat(&stat), 0);

  ASSERT_EQ(rt->Connect("user", &info), 1);
  EXPECT_EQ(rt->Connect("user", &info), 1);  // already connected
  EXPECT_TRUE(sink.WaitFor([](const Event& e) { return e.kind == 'S' && e.a == 100; }));
  EXPECT_TRUE(sink.WaitFor([](const Event& e) { return e.kind == 'K' && e.a == 20261216; }));
  ASSERT_EQ(rt->GetFrameStat(&stat), 1);
  ASSERT_NE(stat, nullptr);
  EXPECT_GT(stat->nFirstTime, 0);
  std::free(stat);

  rt->Disconnect();
  const size_t after = sink.Count();
  rt->Disconnect();  // twice is harmless
  ASSERT_EQ(rt->Connect("user", &info), 1);
  // The first report after the stop is the new feed thread's: the old one had ended.
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() > after; }));
  EXPECT_EQ(sink.Events()[after].kind, 'S');
  EXPECT_EQ(sink.Events()[after].a, 100);
  rt->UnregisterSink(&sink);
  rt->Terminate();
  EXPECT_EQ(rt->Connect("user", &info), 0);  // terminated
}

TEST(SimRTProxy, SubscribedSymbolsOnlyAreReported) {
  const std::string config = ConfigFolder("rt-subs", "StartTime=090000\nSpeed=60\n");
  auto market = SharedMarket(config);
  const SimSymbol& tsmc = *market->Master().Find("2330.TW");
  const SimSymbol& future = *market->Master().Find("FITX00.TF");
  std::unique_ptr<IRTProxy> rt(MVRTProxyFactory());
  CRecordingSink sink;
  rt->RegisterSink(&sink);
  ASSERT_EQ(rt->Init(config.c_str(), "app", "TW"), 1);

  EXPECT_EQ(Subscribe(*rt, tsmc, true), ReferenceChangeList{"|2330.1"});
  EXPECT_EQ(Subscribe(*rt, tsmc, true), ReferenceChangeList{});  // held twice, no change
  ReferenceChangeList both;
  const int batch = rt->BeginAddBatch();
  rt->AddToBatch(batch, future.exchange, future.serial, "FITX00.TF");
  rt->AddToBatch(batch, 1, 9999, "NOPE.TW");  // unknown: left out
  ASSERT_EQ(rt->CommitAddBatch(batch, 1, 1, 1, both), 1);
  EXPECT_EQ(both, ReferenceChangeList{"|FITX00.2"});
  EXPECT_EQ(rt->CommitAddBatch(batch, 1, 1, 1, both), 0);  // a batch commits once
  EXPECT_EQ(rt->IsSymbolInUse("2330", kExchTW), 1);
  EXPECT_EQ(rt->IsSymbolInUse("2317", kExchTW), 0);

  ConnectionInfo info;
  ASSERT_EQ(rt->Connect("user", &info), 1);
  // 60x: a few seconds of the session pass every 50 ms round, and the session lasts minutes.
  ASSERT_TRUE(sink.WaitFor([](const Event& e) { return e.kind == 'T' && e.code == "2330"; }));
  ASSERT_TRUE(sink.WaitFor([](const Event& e) { return e.kind == 'T' && e.code == "FITX00"; }));
  ASSERT_TRUE(WaitUntil([&] {
    int ticks = 0;
    for (const Event& e : sink.Events()) ticks += e.kind == 'T' && e.code == "2330";
    return ticks >= 5;
  }));

  int lastIndex = 0, lastTime = 0;
  for (const Event& e : sink.Events()) {
    if (e.kind == 'C' || e.kind == 'T' || e.kind == 'L') {
      ASSERT_TRUE(e.code == "2330" || e.code == "FITX00") << e.code;
    }
    if (e.kind == 'T' && e.code == "2330") {
      EXPECT_EQ(e.exch, kExchTW);
      EXPECT_EQ(e.a, kTickTrades);
      EXPECT_EQ(e.b, e.tick.nIndex + 1);
      EXPECT_GT(e.tick.nIndex, lastIndex - 1);
      EXPECT_GE(e.tick.nTime, lastTime);
      EXPECT_GE(e.tick.nTime, 9 * 3600);
      EXPECT_TRUE(tsmc.ticks.OnGrid(e.tick.nPrice));
      lastIndex = e.tick.nIndex + 1;
      lastTime = e.tick.nTime;
    }
  }
  EXPECT_TRUE(sink.WaitFor(
      [](const Event& e) { return e.kind == 'L' && e.code == "2330" && e.a == kTickMinutes; }));

  // One removal leaves the second hold; the next drops the symbol.
  EXPECT_EQ(Subscribe(*rt, tsmc, false), ReferenceChangeList{});
  EXPECT_EQ(Subscribe(*rt, tsmc, false), ReferenceChangeList{"|-2330.1"});
  EXPECT_EQ(rt->IsSymbolInUse("2330", kExchTW), 0);
  // A round in flight may still report it; the feed thread's clock report follows its round.
  const size_t inFlight = sink.WaitForMore('K', sink.Count());
  ASSERT_GT(inFlight, 0u);
  size_t before = 0;
  for (const Event& e : sink.Events()) before += e.code == "2330";
  // The next clock report comes a second and many rounds later.
  ASSERT_GT(sink.WaitForMore('K', inFlight + 1), 0u);
  size_t later = 0;
  for (const Event& e : sink.Events()) later += e.code == "2330";
  EXPECT_EQ(later, before);
  rt->Terminate();
}

// The feed hands the sink a few symbols' reports in one run (one hold of the sink's lock): every
// report lies inside a run, a symbol's reports of a round come together in one, in the order of
// the watched symbols, and none is left out of a run.
TEST(SimRTProxy, ReportsComeInRunsOfAFewSymbolsEach) {
  const std::string config = ConfigFolder("rt-runs", "StartTime=090500\nSpeed=60\n");
  auto market = SharedMarket(config);
  std::unique_ptr<IRTProxy> rt(MVRTProxyFactory());
  CRecordingSink sink;
  rt->RegisterSink(&sink);
  ASSERT_EQ(rt->Init(config.c_str(), "app", "TW"), 1);
  std::vector<std::pair<int, std::string>> bySerial;
  for (const SimSymbol& s : market->Master().Symbols()) {
    if (s.type != kTypeStock || s.exchange != kExchTW) continue;
    Subscribe(*rt, s, true);
    bySerial.emplace_back(s.serial, s.code);
    if (bySerial.size() == 12) break;
  }
  ASSERT_EQ(bySerial.size(), 12u);
  std::sort(bySerial.begin(), bySerial.end());
  std::vector<std::string> watched;  // in the order of serials, the feed's order
  for (const auto& [serial, code] : bySerial) watched.push_back(code);
  ConnectionInfo info;
  ASSERT_EQ(rt->Connect("user", &info), 1);
  // Two clock reports, a second apart: many rounds over every symbol lie between them.
  const size_t firstClock = sink.WaitForMore('K', 0);
  ASSERT_GT(firstClock, 0u);
  ASSERT_GT(sink.WaitForMore('K', firstClock + 1), 0u);
  rt->Disconnect();
  EXPECT_EQ(sink.Misplaced(), 0);
  EXPECT_FALSE(sink.InRun());

  std::map<int, std::vector<std::string>> codesByRun;  // each run's symbols, in their order
  int reports = 0;
  for (const Event& e : sink.Events()) {
    if (e.kind == 'S' || e.kind == 'K') continue;  // the thread's own, outside the rounds
    ++reports;
    ASSERT_NE(e.run, 0) << e.kind << " " << e.code;
    std::vector<std::string>& codes = codesByRun[e.run];
    if (codes.empty() || codes.back() != e.code) codes.push_back(e.code);
  }
  EXPECT_GT(reports, 40);
  size_t most = 0;  // symbols in a run: 12 make two runs a round
  for (const auto& [run, codes] : codesByRun) {
    most = std::max(most, codes.size());
    EXPECT_LE(codes.size(), 8u) << "run " << run;
    // Each symbol once in a run, after the ones watched before it.
    for (size_t i = 1; i < codes.size(); ++i) {
      const auto before = std::find(watched.begin(), watched.end(), codes[i - 1]);
      const auto after = std::find(watched.begin(), watched.end(), codes[i]);
      EXPECT_LT(before, after) << "run " << run << ": " << codes[i - 1] << " then " << codes[i];
    }
  }
  EXPECT_GT(most, 1u);
  rt->Terminate();
}

TEST(SimRTProxy, WholeExchangeAndTickSubscriptions) {
  const std::string config = ConfigFolder("rt-exch", "StartTime=100000\nSpeed=300\n");
  std::unique_ptr<IRTProxy> rt(MVRTProxyFactory());
  CRecordingSink sink;
  rt->RegisterSink(&sink);
  ASSERT_EQ(rt->Init(config.c_str(), "app", "TW"), 1);
  EXPECT_EQ(rt->AddExchange(99), 0);
  ASSERT_EQ(rt->AddExchange(kExchHK), 1);
  ReferenceChangeList changes;
  rt->GetExchangeChanges(kExchHK, changes);
  EXPECT_EQ(changes, ReferenceChangeList{"7|"});
  EXPECT_EQ(rt->IsSymbolInUse("0700", kExchHK), 1);

  auto market = SharedMarket(config);
  const SimSymbol& cement = *market->Master().Find("1101.TW");
  EXPECT_EQ(rt->AddTick(kTickTrades, cement.exchange, cement.serial, "1101.TW", 0), 1);
  ConnectionInfo info;
  ASSERT_EQ(rt->Connect("user", &info), 1);
  EXPECT_TRUE(sink.WaitFor([](const Event& e) { return e.kind == 'C' && e.code == "0700"; }));
  EXPECT_TRUE(sink.WaitFor([](const Event& e) { return e.kind == 'C' && e.code == "HSI"; }));
  EXPECT_TRUE(sink.WaitFor([](const Event& e) { return e.kind == 'C' && e.code == "1101"; }));
  for (const Event& e : sink.Events()) {
    if (e.kind == 'C') {
      EXPECT_TRUE(e.exch == kExchHK || e.code == "1101") << e.code;
    }
  }

  EXPECT_EQ(rt->RemoveExchange(kExchHK), 1);
  EXPECT_EQ(rt->IsSymbolInUse("0700", kExchHK), 0);
  EXPECT_EQ(rt->RemoveTick(kTickTrades, cement.exchange, cement.serial, "1101.TW", 0), 1);
  EXPECT_EQ(rt->RemoveTick(kTickTrades, cement.exchange, cement.serial, "1101.TW", 0), 0);
  rt->Terminate();
}

TEST(SimRTProxy, ItemsServeTheMarketAsOfItsClock) {
  const std::string config = ConfigFolder("rt-item", "");
  auto market = SharedMarket(config);
  market->Clock().Freeze(kDay, 11 * 3600);  // held where the test puts it, connect or not
  const SimSymbol& s = *market->Master().Find("2454.TW");
  std::unique_ptr<IRTProxy> rt(MVRTProxyFactory());
  ASSERT_EQ(rt->Init(config.c_str(), "app", "TW"), 1);
  ConnectionInfo info;
  ASSERT_EQ(rt->Connect("user", &info), 1);

  IRTItem* item = rt->GetItem(s.exchange, s.serial, "2454.TW", 1);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(rt->GetItem(s.exchange, 0, "2454.TW", 1), item);  // by feed name
  EXPECT_EQ(rt->GetItem(s.exchange, 0, "2454", 1), item);     // by code
  EXPECT_EQ(item->GetFieldNo(48), 48);
  item->AddRef();

  const SimQuote q = market->Quote(s, kDay, 11 * 3600);
  ASSERT_GT(q.trades, 10);
  int32_t value = 0;
  for (int id : {FIELD_LAST_PRICE, FIELD_BID_PRICE1, FIELD_ASK_VOLUME1 + 2, FIELD_TOTAL_VOLUME}) {
    EXPECT_EQ(item->GetField(nullptr, id, -1, 1, 4, &value), q.Get(id));
    EXPECT_EQ(value, q.Get(id));
  }
  int16_t narrow = 0;
  item->GetField(nullptr, FIELD_LOT_SIZE, -1, 1, 2, &narrow);
  EXPECT_EQ(narrow, 1000);

  SimBaseQuote base{};
  ASSERT_EQ(item->GetBaseQuote(nullptr, &base, sizeof base), 1);
  EXPECT_EQ(base.nDate, 20261216);
  EXPECT_EQ(base.nTrades, q.trades);
  EXPECT_EQ(base.nLast, q.Get(FIELD_LAST_PRICE));
  EXPECT_EQ(base.nReference, q.Get(FIELD_REF_PRICE));

  EXPECT_EQ(item->GetIndexCount(), 2);
  EXPECT_EQ(item->GetCurrentIndex(nullptr, 1), q.trades);
  const int minutes = item->GetCurrentIndex(nullptr, 2);
  EXPECT_GT(minutes, 0);
  EXPECT_LE(minutes, 120);

  // Trades from index 3, five of them, in records cut to 44 bytes.
  auto day = market->Day(s, kDay);
  std::vector<BYTE> buffer(5 * 44, 0xEE);
  ASSERT_EQ(item->GetField(nullptr, kTickTrades, 3, 5, 44, buffer.data()), 5);
  for (int i = 0; i < 5; ++i) {
    SimTickRecord r{};
    std::memcpy(&r, buffer.data() + i * 44, 44);
    EXPECT_EQ(r.nIndex, 3 + i);
    EXPECT_EQ(r.nPrice, day->ticks[3 + i].price);
    EXPECT_EQ(r.nTime, day->ticks[3 + i].time);
  }
  // The list ends at the clock: asking past it gives what there is.
  std::vector<SimTickRecord> tail(10);
  EXPECT_EQ(
      item->GetField(nullptr, kTickTrades, q.trades - 2, 10, sizeof(SimTickRecord), tail.data()),
      2);
  std::vector<SimMinuteRecord> bars(minutes);
  ASSERT_EQ(item->GetField(nullptr, kTickMinutes, 0, minutes, sizeof(SimMinuteRecord), bars.data()),
            minutes);
  EXPECT_EQ(bars.front().nTime, 901);
  EXPECT_EQ(bars.back().nClose, q.Get(FIELD_LAST_PRICE));
  int start = -5, count = 1000000, total = 0;
  EXPECT_EQ(item->GetTickArray(nullptr, kTickTrades, 52, 0, &start, &count, &total), 1);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(count, q.trades);
  EXPECT_EQ(total, q.trades);

  ProviderSymbolRecord record{};
  ASSERT_EQ(rt->FillBaseAttr(s.exchange, s.serial, &record), 1);
  EXPECT_EQ(record.nBaseLen, static_cast<int16_t>(sizeof(SimBaseQuote)));
  EXPECT_EQ(record.anFieldKind[0], FIELD_BID_PRICE1);
  EXPECT_EQ(record.anFieldLen[23], 4);
  const SymbolAttrBlock attr = ReadSymbolAttr(record);
  EXPECT_EQ(attr.nReference, q.Get(FIELD_REF_PRICE));
  EXPECT_EQ(attr.nLimitUp, q.Get(FIELD_UPPER_LIMIT));
  EXPECT_EQ(attr.nTradeDate, 20261216);

  int date = 0, time = 0;
  rt->GetServerClock(&date, &time);
  EXPECT_EQ(time, 110000);
  EXPECT_EQ(rt->GetServerDate(), 20261216);
  rt->Terminate();
  // The engine may give its reference back after the provider is gone.
  EXPECT_EQ(item->GetField(nullptr, FIELD_LAST_PRICE, -1, 1, 4, &value), q.Get(FIELD_LAST_PRICE));
  EXPECT_EQ(item->Release(), 0);
}

// The engine reads a quote as its base quote, its fields one call each and the current indexes:
// all of them as of the base quote's moment, on the thread that reads. What follows the block,
// another thread's reads and another item's are as of their own moment.
TEST(SimRTProxy, AQuoteIsReadAsOfItsBaseQuotesMoment) {
  const std::string config = ConfigFolder("rt-block", "");
  auto market = SharedMarket(config);
  const int t1 = 10 * 3600, t2 = 11 * 3600;
  market->Clock().Freeze(kDay, t1);
  const SimSymbol& s = *market->Master().Find("2454.TW");
  const SimSymbol& other = *market->Master().Find("2330.TW");
  std::unique_ptr<IRTProxy> rt(MVRTProxyFactory());
  ASSERT_EQ(rt->Init(config.c_str(), "app", "TW"), 1);
  ConnectionInfo info;
  ASSERT_EQ(rt->Connect("user", &info), 1);
  IRTItem* item = rt->GetItem(s.exchange, s.serial, "2454.TW", 1);
  IRTItem* otherItem = rt->GetItem(other.exchange, other.serial, "2330.TW", 1);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(otherItem, nullptr);
  const SimQuote q1 = market->Quote(s, kDay, t1), q2 = market->Quote(s, kDay, t2);
  ASSERT_NE(q1.Get(FIELD_TOTAL_VOLUME), q2.Get(FIELD_TOTAL_VOLUME));
  ASSERT_NE(q1.trades, q2.trades);
  auto field = [](IRTItem* i, int id) {
    int32_t v = 0;
    i->GetField(nullptr, id, -1, 1, 4, &v);
    return v;
  };

  SimBaseQuote base{};
  ASSERT_EQ(item->GetBaseQuote(nullptr, &base, sizeof base), 1);
  EXPECT_EQ(base.nTotalVolume, q1.Get(FIELD_TOTAL_VOLUME));
  market->Clock().Freeze(kDay, t2);  // the market moves on while the block is read
  EXPECT_EQ(field(item, FIELD_TOTAL_VOLUME), q1.Get(FIELD_TOTAL_VOLUME));
  EXPECT_EQ(field(item, FIELD_LAST_PRICE), q1.Get(FIELD_LAST_PRICE));
  // Another item is not in the block.
  EXPECT_EQ(field(otherItem, FIELD_TOTAL_VOLUME),
            market->Quote(other, kDay, t2).Get(FIELD_TOTAL_VOLUME));
  // The indexes end the block.
  ASSERT_EQ(item->GetIndexCount(), 2);
  EXPECT_EQ(item->GetCurrentIndex(nullptr, 1), q1.trades);
  EXPECT_GT(item->GetCurrentIndex(nullptr, 2), 0);
  EXPECT_EQ(field(item, FIELD_TOTAL_VOLUME), q2.Get(FIELD_TOTAL_VOLUME));
  EXPECT_EQ(item->GetCurrentIndex(nullptr, 1), q2.trades);

  // Another thread reading the item is not in this thread's block.
  market->Clock().Freeze(kDay, t1);
  ASSERT_EQ(item->GetBaseQuote(nullptr, &base, sizeof base), 1);
  market->Clock().Freeze(kDay, t2);
  int32_t elsewhere = 0;
  std::thread([&] { elsewhere = field(item, FIELD_TOTAL_VOLUME); }).join();
  EXPECT_EQ(elsewhere, q2.Get(FIELD_TOTAL_VOLUME));

  // A block answers the 24 fields of one request at most.
  market->Clock().Freeze(kDay, t1);
  ASSERT_EQ(item->GetBaseQuote(nullptr, &base, sizeof base), 1);
  market->Clock().Freeze(kDay, t2);
  for (int i = 0; i < 24; ++i)
    ASSERT_EQ(field(item, FIELD_TOTAL_VOLUME), q1.Get(FIELD_TOTAL_VOLUME)) << i;
  EXPECT_EQ(field(item, FIELD_TOTAL_VOLUME), q2.Get(FIELD_TOTAL_VOLUME));

  // One the engine leaves open (fields without indexes) ends by itself a moment later.
  market->Clock().Freeze(kDay, t1);
  ASSERT_EQ(item->GetBaseQuote(nullptr, &base, sizeof base), 1);
  EXPECT_EQ(field(item, FIELD_TOTAL_VOLUME), q1.Get(FIELD_TOTAL_VOLUME));
  market->Clock().Freeze(kDay, t2);
  auto coarseMs = [] {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
  };
  const int64_t opened = coarseMs();
  ASSERT_TRUE(WaitUntil([&] { return coarseMs() - opened > 150; }));
  EXPECT_EQ(field(item, FIELD_TOTAL_VOLUME), q2.Get(FIELD_TOTAL_VOLUME));
  rt->Terminate();
}

TEST(SimRTProxy, CompressedTimeRunsASessionInSeconds) {
  // 20000x: the morning session of 270 minutes passes in under a second.
  const std::string config = ConfigFolder("rt-fast", "StartTime=085900\nSpeed=20000\n");
  auto market = SharedMarket(config);
  const SimSymbol& s = *market->Master().Find("2317.TW");
  std::unique_ptr<IRTProxy> rt(MVRTProxyFactory());
  CRecordingSink sink;
  rt->RegisterSink(&sink);
  ASSERT_EQ(rt->Init(config.c_str(), "app", "TW"), 1);
  Subscribe(*rt, s, true);
  ConnectionInfo info;
  ASSERT_EQ(rt->Connect("user", &info), 1);
  const auto total = static_cast<int>(market->Day(s, kDay)->ticks.size());
  ASSERT_TRUE(sink.WaitFor(
      [&](const Event& e) { return e.kind == 'L' && e.a == kTickTrades && e.b + e.c == total; },
      20000));
  int date = 0, time = 0;
  rt->GetServerClock(&date, &time);
  EXPECT_GE(time, 133000);
  // Every reported trade lies inside the session; the last quote shows the close.
  int lastClose = 0;
  for (const Event& e : sink.Events()) {
    if (e.kind == 'T') {
      EXPECT_GE(e.tick.nTime, 9 * 3600);
      EXPECT_LE(e.tick.nTime, 13 * 3600 + 30 * 60);
    }
    if (e.kind == 'C') lastClose = e.c;
  }
  EXPECT_EQ(lastClose, market->Day(s, kDay)->close);
  // The trading state, told only when it changes: trading (the first round may already be past
  // the opening at this speed), then closed.
  ASSERT_TRUE(sink.WaitFor([](const Event& e) { return e.kind == 'A' && e.a == kStateClosed; }));
  std::vector<int> states;
  for (const Event& e : sink.Events())
    if (e.kind == 'A' && e.code == "2317") states.push_back(e.a);
  if (!states.empty() && states.front() == kStateBeforeOpen) states.erase(states.begin());
  EXPECT_EQ(states, (std::vector<int>{kStateTrading, kStateClosed}));
  rt->Terminate();
}

TEST(SimRTProxy, MarketStatisticsListsAndTheirNotices) {
  const std::string config = ConfigFolder("rt-stats", "");
  auto market = SharedMarket(config);
  market->Clock().Freeze(kDay, 10 * 3600 + 30);
  const SimSymbol& tse = *market->Master().Find("TSE.TW");
  const SimSymbol& otc = *market->Master().Find("OTC.TW");
  const SimSymbol& tsmc = *market->Master().Find("2330.TW");
  std::unique_ptr<IRTProxy> rt(MVRTProxyFactory());
  CRecordingSink sink;
  rt->RegisterSink(&sink);
  ASSERT_EQ(rt->Init(config.c_str(), "app", "TW"), 1);

  // Sixty minutes are over at 10:00:30; the lists follow the two of the trades and bars.
  IRTItem* item = rt->GetItem(tse.exchange, tse.serial, "TSE.TW", 1);
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->GetIndexCount(), 8);
  for (int k = 3; k <= 8; ++k) EXPECT_EQ(item->GetCurrentIndex(nullptr, k), 60) << k;
  IRTItem* otcItem = rt->GetItem(otc.exchange, otc.serial, "OTC.TW", 1);
  EXPECT_EQ(otcItem->GetCurrentIndex(nullptr, 4), 60);  // every member
  EXPECT_EQ(otcItem->GetCurrentIndex(nullptr, 8), 0);   // no warrants
  IRTItem* stock = rt->GetItem(tsmc.exchange, tsmc.serial, "2330.TW", 1);
  EXPECT_EQ(stock->GetIndexCount(), 2);
  int start = 0, count = 0, total = -1;
  stock->GetTickArray(nullptr, kTickStatsAll, sizeof(SimStatsRecord), 0, &start, &count, &total);
  EXPECT_EQ(total, 0);
  item->GetTickArray(nullptr, kTickStatsAll, sizeof(SimStatsRecord), 0, &start, &count, &total);
  EXPECT_EQ(total, 60);

  // Records as the market holds them; the list ends at the clock.
  auto stats = market->Stats(tse, kDay);
  std::vector<SimStatsRecord> records(70);
  ASSERT_EQ(item->GetField(nullptr, kTickStatsAll, 55, 10, sizeof(SimStatsRecord), records.data()),
            5);
  for (int i = 0; i < 5; ++i) {
    const StatsRecord& want = (*stats->List(kTickStatsAll))[static_cast<size_t>(55 + i)];
    const SimStatsRecord& r = records[static_cast<size_t>(i)];
    EXPECT_EQ(r.nDate, 20261216);
    EXPECT_EQ(r.nTime, want.time);
    EXPECT_EQ(r.nBidOrders, want.figures.bidOrders);
    EXPECT_EQ(r.nAskOrderVol, want.figures.askVolume);
    EXPECT_EQ(r.nTradeVol, want.figures.tradeVolume);
    EXPECT_EQ(r.nLimitAskOrders, want.figures.limitAskOrders);
  }
  EXPECT_EQ(records[4].nTime, 10 * 3600);
  SimStatsRecord totals{};
  ASSERT_EQ(item->GetField(nullptr, kTickStatsMarket, 59, 1, sizeof totals, &totals), 1);
  EXPECT_EQ(totals.nTrades, records[4].nTrades);
  EXPECT_EQ(totals.nLimitBidOrders, (*stats->List(kTickStatsMarket))[59].figures.limitBidOrders);
  std::vector<BYTE> cut(2 * 16, 0xEE);  // records cut to their first four fields
  ASSERT_EQ(item->GetField(nullptr, kTickStatsWarrant, 0, 2, 16, cut.data()), 2);
  SimStatsRecord first{};
  std::memcpy(&first, cut.data() + 16, 16);
  EXPECT_EQ(first.nTime, 9 * 3600 + 120);
  EXPECT_EQ(first.nBidOrderVol, (*stats->List(kTickStatsWarrant))[1].figures.bidVolume);

  // Notices: the whole lists to a new subscriber, then their growth, for the market symbols only.
  Subscribe(*rt, tse, true);
  Subscribe(*rt, otc, true);
  Subscribe(*rt, tsmc, true);
  ConnectionInfo info;
  ASSERT_EQ(rt->Connect("user", &info), 1);
  ASSERT_TRUE(sink.WaitFor([](const Event& e) {
    return e.kind == 'L' && e.code == "TSE" && e.a == kTickStatsWarrant && e.b == 0 && e.c == 60;
  }));
  market->Clock().Start(kDay, 10 * 3600 + 30, 600);  // a minute every 100 ms
  ASSERT_TRUE(sink.WaitFor([](const Event& e) {
    return e.kind == 'L' && e.code == "TSE" && e.a == kTickStatsAll && e.b + e.c >= 65;
  }));
  rt->Disconnect();
  std::map<std::pair<std::string, int>, int> reported;
  for (const Event& e : sink.Events()) {
    if (e.kind != 'L' || (e.a != kTickStatsMarket && (e.a < 33 || e.a > 37))) continue;
    ASSERT_NE(e.code, "2330");
    ASSERT_EQ(e.exch, kExchTW);
    // Each notice names the records after those of the last one.
    auto [it, first] = reported.try_emplace({e.code, e.a}, 0);
    EXPECT_EQ(e.b, it->second) << e.code << " " << e.a;
    EXPECT_TRUE(first || e.c > 0) << e.code << " " << e.a;
    it->second = e.b + e.c;
  }
  EXPECT_EQ(reported.size(), 12u);  // six lists of each market
  EXPECT_EQ((reported[{"OTC", kTickStatsEtf}]), 0);
  EXPECT_GE((reported[{"TSE", kTickStatsFunds}]), 65);
  rt->Terminate();
}

// A stock's call-auction lists: served in the trade layout as of the clock, and their growth
// told also before the opening, when no trade moves the quote.
TEST(SimRTProxy, CallAuctionListsAndTheirNotices) {
  const std::string config = ConfigFolder("rt-auction", "");
  auto market = SharedMarket(config);
  market->Clock().Freeze(kDay, 8 * 3600 + 45 * 60);
  const SimSymbol& tsmc = *market->Master().Find("2330.TW");
  const SimSymbol& future = *market->Master().Find("FITX00.TF");
  std::unique_ptr<IRTProxy> rt(MVRTProxyFactory());
  CRecordingSink sink;
  rt->RegisterSink(&sink);
  ASSERT_EQ(rt->Init(config.c_str(), "app", "TW"), 1);
  IRTItem* stock = rt->GetItem(tsmc.exchange, tsmc.serial, "2330.TW", 1);
  ASSERT_NE(stock, nullptr);
  int start = 0, count = 0, total = -1;
  // 08:30:00 to 08:45:00, every 10 s.
  stock->GetTickArray(nullptr, kTickTrialMatches, sizeof(SimTickRecord), 0, &start, &count,
                      &total);
  EXPECT_EQ(total, 91);
  const auto trials = AuctionList(*market, tsmc, kTickTrialMatches, kDay, 8 * 3600 + 45 * 60);
  std::vector<SimTickRecord> records(3);
  ASSERT_EQ(stock->GetField(nullptr, kTickTrialMatches, 88, 5, sizeof(SimTickRecord),
                            records.data()),
            3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(records[static_cast<size_t>(i)].nIndex, 88 + i);
    EXPECT_EQ(records[static_cast<size_t>(i)].nTime, trials[static_cast<size_t>(88 + i)].time);
    EXPECT_EQ(records[static_cast<size_t>(i)].nPrice, trials[static_cast<size_t>(88 + i)].price);
    EXPECT_EQ(records[static_cast<size_t>(i)].nDate, 20261216);
  }
  stock->GetTickArray(nullptr, kTickOddTrades, sizeof(SimTickRecord), 0, &start, &count, &total);
  EXPECT_EQ(total, 0);
  IRTItem* futureItem = rt->GetItem(future.exchange, future.serial, "FITX00.TF", 1);
  futureItem->GetTickArray(nullptr, kTickTrialMatches, sizeof(SimTickRecord), 0, &start, &count,
                           &total);
  EXPECT_EQ(total, 0);

  Subscribe(*rt, tsmc, true);
  Subscribe(*rt, future, true);
  ConnectionInfo info;
  ASSERT_EQ(rt->Connect("user", &info), 1);
  ASSERT_TRUE(sink.WaitFor([](const Event& e) {
    return e.kind == 'L' && e.code == "2330" && e.a == kTickTrialMatches && e.b == 0 && e.c == 91;
  }));
  market->Clock().Start(kDay, 8 * 3600 + 45 * 60, 600);  // a minute every 100 ms
  ASSERT_TRUE(sink.WaitFor([](const Event& e) {
    return e.kind == 'L' && e.code == "2330" && e.a == kTickOddTrades && e.b + e.c >= 3;
  }));
  rt->Disconnect();
  std::map<int, int> reported;
  for (const Event& e : sink.Events()) {
    if (e.kind != 'L' || !IsAuctionList(e.a)) continue;
    ASSERT_EQ(e.code, "2330");
    auto [it, first] = reported.try_emplace(e.a, 0);
    EXPECT_EQ(e.b, it->second) << e.a;
    EXPECT_TRUE(first || e.c > 0) << e.a;
    it->second = e.b + e.c;
  }
  EXPECT_EQ(reported.size(), 3u);
  EXPECT_GE(reported[kTickTrialMatches], 180);
  EXPECT_GE(reported[kTickOddMatches], 3);
  rt->Terminate();
}

// The odd-lot trades: a trade record each, which a reader of the trade layout takes cut to its
// size, and the odd-lot fields after it: change against the reference, the interval's bar, the
// difference against the board and the match before.
TEST(SimRTProxy, OddLotTradesCarryTheTradeRecordAndTheOddLotFields) {
  const std::string config = ConfigFolder("rt-oddlot", "");
  auto market = SharedMarket(config);
  market->Clock().Freeze(kDay, 11 * 3600);
  const SimSymbol& tsmc = *market->Master().Find("2330.TW");
  std::unique_ptr<IRTProxy> rt(MVRTProxyFactory());
  CRecordingSink sink;
  rt->RegisterSink(&sink);
  ASSERT_EQ(rt->Init(config.c_str(), "app", "TW"), 1);
  IRTItem* stock = rt->GetItem(tsmc.exchange, tsmc.serial, "2330.TW", 1);
  ASSERT_NE(stock, nullptr);
  const auto matches = market->OddLotMatches(tsmc, kDay, 11 * 3600);
  ASSERT_GT(matches.size(), 2u);
  int start = 0, count = 0, total = -1;
  stock->GetTickArray(nullptr, kTickOddTrades, sizeof(SimOddLotRecord), 0, &start, &count,
                      &total);
  ASSERT_EQ(total, static_cast<int>(matches.size()));
  const SimQuote q = market->Quote(tsmc, kDay, 11 * 3600);
  std::vector<SimOddLotRecord> odd(matches.size());
  ASSERT_EQ(stock->GetField(nullptr, kTickOddTrades, 0, total, sizeof(SimOddLotRecord),
                            odd.data()),
            total);
  std::vector<SimTickRecord> plain(matches.size());
  ASSERT_EQ(stock->GetField(nullptr, kTickOddTrades, 0, total, sizeof(SimTickRecord),
                            plain.data()),
            total);
  const int32_t ref = q.Get(FIELD_REF_PRICE);
  for (size_t i = 0; i < matches.size(); ++i) {
    const OddLotMatch& m = matches[i];
    const SimOddLotRecord& r = odd[i];
    EXPECT_EQ(r.trade.nIndex, static_cast<int>(i));
    EXPECT_EQ(r.trade.nTime, m.time);
    EXPECT_EQ(r.trade.nPrice, m.price);
    EXPECT_EQ(r.trade.nVolume, m.volume);
    EXPECT_EQ(r.trade.nTotalVolume, m.cumVolume);
    EXPECT_EQ(r.trade.nSide, m.side);
    EXPECT_EQ(r.nChange, m.price - ref);
    EXPECT_EQ(r.nOpen, m.open);
    EXPECT_EQ(r.nBarHigh, m.high);
    EXPECT_EQ(r.nBarLow, m.low);
    EXPECT_EQ(r.nPriceDiff, m.priceDiff);
    EXPECT_EQ(r.nPrevPrice, m.prevPrice);
    EXPECT_EQ(r.nReference, ref);
    EXPECT_EQ(r.nLimitUp, q.Get(FIELD_UPPER_LIMIT));
    EXPECT_EQ(std::memcmp(&plain[i], &r.trade, sizeof(SimTickRecord)), 0) << i;
  }
  rt->Terminate();
}

// The market's list symbols: an alert list's records name the symbols of its alerts, a
// ranking's its entries, and the feed tells of each alert as it fires and of each new ranking.
TEST(SimRTProxy, ListSymbolsServeTheirAlertsAndRankingsAsTextRecords) {
  const std::string config = ConfigFolder("rt-lists", "");
  auto market = SharedMarket(config);
  market->Clock().Freeze(kDay, 11 * 3600);
  std::unique_ptr<IRTProxy> rt(MVRTProxyFactory());
  CRecordingSink sink;
  rt->RegisterSink(&sink);
  ASSERT_EQ(rt->Init(config.c_str(), "app", "TW"), 1);
  const SimSymbol& alerts = *market->Master().FindList("AL000134.TW");
  const SimSymbol& ranking = *market->Master().FindList("RK000003.TW");

  IRTItem* item = rt->GetItem(alerts.exchange, alerts.serial, "AL000134.TW", 1);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(rt->GetItem(alerts.exchange, 0, "AL000134", 1), item);  // by code
  ASSERT_EQ(item->GetIndexCount(), 2);
  for (int k : {1, 2}) {
    const int list = k == 1 ? kTickAlerts : kTickAlerts2;
    SCOPED_TRACE(list);
    const auto ticks = AlertTicks(*market, "AL000134.TW", list, kDay, 11 * 3600);
    ASSERT_GT(ticks.size(), 5u);
    ASSERT_EQ(item->GetCurrentIndex(nullptr, k), static_cast<int>(ticks.size()));
    std::vector<SimAlertRecord> records(ticks.size());
    ASSERT_EQ(item->GetField(nullptr, list, 0, static_cast<int>(ticks.size()),
                             sizeof(SimAlertRecord), records.data()),
              static_cast<int>(ticks.size()));
    for (size_t i = 0; i < ticks.size(); ++i) {
      EXPECT_EQ(records[i].nIndex, static_cast<int>(i));
      EXPECT_EQ(records[i].nTime, ticks[i].time);
      EXPECT_EQ(records[i].nDate, 20261216);
      EXPECT_EQ(std::string(records[i].szSymbol), ticks[i].symbol);
    }
  }
  // Its quote: the newest alert's time; nothing trades.
  SimBaseQuote base{};
  ASSERT_EQ(item->GetBaseQuote(nullptr, &base, sizeof base), 1);
  EXPECT_EQ(base.nDate, 20261216);
  EXPECT_EQ(base.nTrades, 0);
  EXPECT_EQ(base.nLast, FIELD_NO_VALUE);
  EXPECT_LE(base.nTime, 11 * 3600);
  EXPECT_GT(base.nTime, 11 * 3600 - 150);

  IRTItem* ranked = rt->GetItem(ranking.exchange, ranking.serial, "RK000003.TW", 1);
  ASSERT_NE(ranked, nullptr);
  const auto entries = Ranking(*market, "RK000003.TW", kDay, 11 * 3600);
  ASSERT_EQ(ranked->GetIndexCount(), 1);
  ASSERT_EQ(ranked->GetCurrentIndex(nullptr, 1), static_cast<int>(entries.size()));
  std::vector<SimRankRecord> rows(entries.size());
  ASSERT_EQ(ranked->GetField(nullptr, kTickRanking, 0, static_cast<int>(rows.size()),
                             sizeof(SimRankRecord), rows.data()),
            static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].nRank, static_cast<int>(i) + 1);
    EXPECT_EQ(std::string(rows[i].szSymbol), entries[i].symbol);
    EXPECT_EQ(rows[i].nValue, entries[i].value);
    EXPECT_EQ(rows[i].nTime, 11 * 3600);
  }
  EXPECT_EQ(ranked->GetField(nullptr, FIELD_RANK_TIME, -1, 1, 4, nullptr), 11 * 3600);

  // The feed: both followed, the market moves on past the next alert and the next minute.
  for (const SimSymbol* s : {&alerts, &ranking}) Subscribe(*rt, *s, true);
  ConnectionInfo info;
  ASSERT_EQ(rt->Connect("user", &info), 1);
  ASSERT_TRUE(sink.WaitFor([](const Event& e) { return e.kind == 'C' && e.code == "RK000003"; }));
  const size_t before = sink.Count();
  const auto earlier = AlertTicks(*market, "AL000134.TW", kTickAlerts, kDay, 11 * 3600);
  const auto later = AlertTicks(*market, "AL000134.TW", kTickAlerts, kDay, 11 * 3600 + 300);
  ASSERT_GT(later.size(), earlier.size());
  const SimAlertTick& fired = later[later.size() - 1];
  market->Clock().Advance(300);
  ASSERT_TRUE(sink.WaitFor([&](const Event& e) {
    return e.kind == 'T' && e.code == "AL000134" && e.a == FIELD_TIME && e.b == fired.time;
  }));
  ASSERT_TRUE(sink.WaitFor([&](const Event& e) {
    return e.kind == 'L' && e.code == "RK000003" && e.a == kTickRanking && e.b == 0 &&
           e.c == static_cast<int>(Ranking(*market, "RK000003.TW", kDay, 11 * 3600 + 300).size());
  }));
  const std::vector<Event> events = sink.Events();
  for (size_t i = before; i < events.size(); ++i) {
    const Event& e = events[i];
    if (e.kind == 'T' && e.code == "AL000134" && e.b == fired.time) {
      SimAlertRecord record{};
      std::memcpy(&record, &e.tick, sizeof record);
      EXPECT_EQ(std::string(record.szSymbol), fired.symbol);
      EXPECT_EQ(record.nIndex, static_cast<int>(later.size()) - 1);
    }
    // The alert list's growth names its new records.
    if (e.kind == 'L' && e.code == "AL000134" && e.a == kTickAlerts) {
      EXPECT_EQ(e.b, static_cast<int>(earlier.size()));
      EXPECT_EQ(e.b + e.c, static_cast<int>(later.size()));
    }
  }
  rt->UnregisterSink(&sink);
  rt->Terminate();
}

// The HT tables' lists of a stock: its trades again with its own id as the code of each, and
// its order statistics by traded minute; none for a future.
TEST(SimRTProxy, HTListsCarryTheTradesWithTheirCodeAndTheStatistics) {
  const std::string config = ConfigFolder("rt-ht", "");
  auto market = SharedMarket(config);
  market->Clock().Freeze(kDay, 9 * 3600 + 30 * 60);
  const SimSymbol& tsmc = *market->Master().Find("2330.TW");
  const SimSymbol& future = *market->Master().Find("FITX00.TF");
  std::unique_ptr<IRTProxy> rt(MVRTProxyFactory());
  ASSERT_EQ(rt->Init(config.c_str(), "app", "TW"), 1);
  IRTItem* stock = rt->GetItem(tsmc.exchange, tsmc.serial, "2330.TW", 1);
  ASSERT_NE(stock, nullptr);
  int start = 0, count = 0, trades = -1, minutes = -1;
  stock->GetTickArray(nullptr, kTickTrades, sizeof(SimTickRecord), 0, &start, &count, &trades);
  int total = -1;
  stock->GetTickArray(nullptr, kTickHTTrades, sizeof(SimHTTradeRecord), 0, &start, &count, &total);
  ASSERT_GT(trades, 2);
  EXPECT_EQ(total, trades);
  std::vector<SimHTTradeRecord> ht(static_cast<size_t>(trades));
  std::vector<SimTickRecord> plain(static_cast<size_t>(trades));
  ASSERT_EQ(stock->GetField(nullptr, kTickHTTrades, 0, trades, sizeof(SimHTTradeRecord), ht.data()),
            trades);
  ASSERT_EQ(stock->GetField(nullptr, kTickTrades, 0, trades, sizeof(SimTickRecord), plain.data()),
            trades);
  int bids = 0, asks = 0;
  for (size_t i = 0; i < ht.size(); ++i) {
    EXPECT_EQ(std::memcmp(&ht[i].trade, &plain[i], sizeof(SimTickRecord)), 0) << i;
    EXPECT_STREQ(ht[i].szCode, "2330.TW");
    bids += plain[i].nSide == '1';
    asks += plain[i].nSide == '2';
  }
  stock->GetTickArray(nullptr, kTickHTStats, sizeof(SimStatsRecord), 0, &start, &count, &minutes);
  ASSERT_GT(minutes, 0);
  std::vector<SimStatsRecord> stats(static_cast<size_t>(minutes));
  ASSERT_EQ(stock->GetField(nullptr, kTickHTStats, 0, minutes, sizeof(SimStatsRecord),
                            stats.data()),
            minutes);
  // The newest entry holds the day so far; the times grow minute by minute.
  EXPECT_EQ(stats.back().nBidOrders, bids);
  EXPECT_EQ(stats.back().nAskOrders, asks);
  for (size_t i = 1; i < stats.size(); ++i) EXPECT_GT(stats[i].nTime, stats[i - 1].nTime);
  EXPECT_EQ(stats.front().nTime % 60, 0);
  IRTItem* futureItem = rt->GetItem(future.exchange, future.serial, "FITX00.TF", 1);
  futureItem->GetTickArray(nullptr, kTickHTTrades, sizeof(SimHTTradeRecord), 0, &start, &count,
                           &total);
  EXPECT_EQ(total, 0);
  rt->Terminate();
}

// A Hong Kong stock's item answers the market-rule fields as the market has them; a Taiwan
// stock's has none.
TEST(SimRTProxy, AHongKongStocksItemServesItsMarketRules) {
  const std::string config = ConfigFolder("rt-hkrules", "");
  auto market = SharedMarket(config);
  market->Clock().Freeze(kDay, 11 * 3600);
  const SimSymbol& hk = *market->Master().Find("0700.HK");
  const SimSymbol& tw = *market->Master().Find("2330.TW");
  std::unique_ptr<IRTProxy> rt(MVRTProxyFactory());
  ASSERT_EQ(rt->Init(config.c_str(), "app", "TW"), 1);
  ConnectionInfo info;
  ASSERT_EQ(rt->Connect("user", &info), 1);
  IRTItem* item = rt->GetItem(hk.exchange, hk.serial, "0700.HK", 1);
  IRTItem* twItem = rt->GetItem(tw.exchange, tw.serial, "2330.TW", 1);
  ASSERT_TRUE(item && twItem);
  for (int id : kHKRuleFields) {
    int32_t v = 0;
    EXPECT_EQ(item->GetField(nullptr, id, -1, 1, 4, &v), HKRuleField(*market, hk, kDay, 11 * 3600, id))
        << id;
    twItem->GetField(nullptr, id, -1, 1, 4, &v);
    EXPECT_EQ(v, FIELD_NO_VALUE) << id;
  }
  int32_t v = 0;
  item->GetField(nullptr, FIELD_HK_VCM_SIDE, -1, 1, 4, &v);
  EXPECT_EQ(v, 'N');
  item->GetField(nullptr, FIELD_HK_VCM_UPPER, -1, 1, 4, &v);
  EXPECT_GT(v, 0);
  rt->Terminate();
}

// The FE contract's pre-market simulated matches: tick list 48 as of the clock, in the trade
// layout, told as it grows before the opening.
TEST(SimRTProxy, PreMarketSimulatedMatchesAndTheirNotices) {
  const std::string config = ConfigFolder("rt-premarket", "");
  auto market = SharedMarket(config);
  market->Clock().Freeze(kDay, 8 * 3600 + 35 * 60);
  const SimSymbol& fe = *market->Master().Find("TXF00.FE");
  std::unique_ptr<IRTProxy> rt(MVRTProxyFactory());
  CRecordingSink sink;
  rt->RegisterSink(&sink);
  ASSERT_EQ(rt->Init(config.c_str(), "app", "TW"), 1);
  IRTItem* item = rt->GetItem(fe.exchange, fe.serial, "TXF00.FE", 1);
  ASSERT_NE(item, nullptr);
  int start = 0, count = 0, total = -1;
  item->GetTickArray(nullptr, kTickPreMarketSim, sizeof(SimTickRecord), 0, &start, &count, &total);
  EXPECT_EQ(total, 31);  // 08:30:00 to 08:35:00, every 10 s
  const auto matches = AuctionList(*market, fe, kTickPreMarketSim, kDay, 8 * 3600 + 35 * 60);
  std::vector<SimTickRecord> records(4);
  ASSERT_EQ(item->GetField(nullptr, kTickPreMarketSim, 29, 4, sizeof(SimTickRecord),
                           records.data()),
            2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(records[static_cast<size_t>(i)].nIndex, 29 + i);
    EXPECT_EQ(records[static_cast<size_t>(i)].nTime, matches[static_cast<size_t>(29 + i)].time);
    EXPECT_EQ(records[static_cast<size_t>(i)].nPrice, matches[static_cast<size_t>(29 + i)].price);
    EXPECT_EQ(records[static_cast<size_t>(i)].nVolume, matches[static_cast<size_t>(29 + i)].volume);
  }
  // A stock has no such list; the contract has no trial matches of a stock.
  const SimSymbol& tsmc = *market->Master().Find("2330.TW");
  rt->GetItem(tsmc.exchange, tsmc.serial, "2330.TW", 1)
      ->GetTickArray(nullptr, kTickPreMarketSim, sizeof(SimTickRecord), 0, &start, &count, &total);
  EXPECT_EQ(total, 0);
  item->GetTickArray(nullptr, kTickTrialMatches, sizeof(SimTickRecord), 0, &start, &count, &total);
  EXPECT_EQ(total, 0);

  Subscribe(*rt, fe, true);
  ConnectionInfo info;
  ASSERT_EQ(rt->Connect("user", &info), 1);
  ASSERT_TRUE(sink.WaitFor([](const Event& e) {
    return e.kind == 'L' && e.code == "TXF00" && e.a == kTickPreMarketSim && e.b == 0 && e.c == 31;
  }));
  market->Clock().Start(kDay, 8 * 3600 + 35 * 60, 600);  // a minute every 100 ms
  ASSERT_TRUE(sink.WaitFor([](const Event& e) {
    return e.kind == 'L' && e.code == "TXF00" && e.a == kTickPreMarketSim && e.b + e.c == 90;
  }));
  rt->Disconnect();
  rt->Terminate();
}

// The lists beside the trades: a subscriber of 2330.TW is told of its matched block trades as
// they grow and of its block quotes as a whole; 601318.SH's single-price orders grow with its
// trades; the records read back are those the market makes.
TEST(SimRTProxy, BlockTradesAndSinglePriceOrdersAndTheirNotices) {
  const std::string config = ConfigFolder("rt-tradelists", "");
  auto market = SharedMarket(config);
  market->Clock().Freeze(kDay, 10 * 3600);
  const SimSymbol& tsmc = *market->Master().Find("2330.TW");
  const SimSymbol& sh = *market->Master().Find("601318.SH");
  std::unique_ptr<IRTProxy> rt(MVRTProxyFactory());
  CRecordingSink sink;
  rt->RegisterSink(&sink);
  ASSERT_EQ(rt->Init(config.c_str(), "app", "TW"), 1);
  IRTItem* item = rt->GetItem(tsmc.exchange, tsmc.serial, "2330.TW", 1);
  ASSERT_NE(item, nullptr);
  int start = 0, count = 0, total = -1;
  item->GetTickArray(nullptr, TICK_BLOCK_MATCHED, sizeof(SimBlockPairRecord), 0, &start, &count,
                     &total);
  auto day = market->Day(tsmc, kDay);
  ASSERT_TRUE(day);
  const int trades = market->TradeCount(tsmc, kDay, 10 * 3600);
  const auto matched = BlockMatchedOf(market->Settings().seed, tsmc, *day, trades);
  ASSERT_GT(matched.size(), 1u);
  EXPECT_EQ(total, static_cast<int>(matched.size()));
  std::vector<SimBlockPairRecord> rows(2);
  ASSERT_EQ(item->GetField(nullptr, TICK_BLOCK_MATCHED, 0, 2, sizeof(SimBlockPairRecord),
                           rows.data()),
            2);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_STREQ(rows[i].szCode, "2330.TW");
    EXPECT_EQ(rows[i].nPrice, matched[i].price);
    EXPECT_EQ(rows[i].nVolume, matched[i].volume);
    EXPECT_EQ(rows[i].nBand, matched[i].pair);
  }
  // The Shanghai stock has no block trades; the Taiwan stock no single-price orders.
  IRTItem* shItem = rt->GetItem(sh.exchange, sh.serial, "601318.SH", 1);
  shItem->GetTickArray(nullptr, TICK_BLOCK_MATCHED, sizeof(SimBlockPairRecord), 0, &start, &count,
                       &total);
  EXPECT_EQ(total, 0);
  item->GetTickArray(nullptr, TICK_SINGLE_BA_ORDERS, sizeof(SimSingleBARecord), 0, &start, &count,
                     &total);
  EXPECT_EQ(total, 0);
  shItem->GetTickArray(nullptr, TICK_SINGLE_BA_ORDERS, sizeof(SimSingleBARecord), 0, &start,
                       &count, &total);
  const int orders = total;
  EXPECT_GT(orders, 0);

  // Followed as the tick lists' readers follow them.
  EXPECT_EQ(rt->AddTick(kTickTrades, tsmc.exchange, tsmc.serial, "2330.TW", 0), 1);
  EXPECT_EQ(rt->AddTick(kTickTrades, sh.exchange, sh.serial, "601318.SH", 0), 1);
  ConnectionInfo info;
  ASSERT_EQ(rt->Connect("user", &info), 1);
  const int firstMatched = static_cast<int>(matched.size());
  ASSERT_TRUE(sink.WaitFor([&](const Event& e) {
    return e.kind == 'L' && e.code == "2330" && e.a == TICK_BLOCK_MATCHED && e.b == 0 &&
           e.c == firstMatched;
  }));
  ASSERT_TRUE(sink.WaitFor([&](const Event& e) {
    return e.kind == 'L' && e.code == "601318" && e.a == TICK_SINGLE_BA_ORDERS && e.b == 0 &&
           e.c == orders;
  }));
  market->Clock().Start(kDay, 10 * 3600, 600);  // a minute every 100 ms
  ASSERT_TRUE(sink.WaitFor([&](const Event& e) {
    return e.kind == 'L' && e.code == "2330" && e.a == TICK_BLOCK_MATCHED && e.b >= firstMatched &&
           e.c > 0;
  }));
  ASSERT_TRUE(sink.WaitFor([&](const Event& e) {
    return e.kind == 'L' && e.code == "2330" && e.a == TICK_BLOCK_QUOTES && e.b == 0 && e.c >= 1;
  }));
  ASSERT_TRUE(sink.WaitFor([&](const Event& e) {
    return e.kind == 'L' && e.code == "601318" && e.a == TICK_SINGLE_BA_ORDERS && e.b >= orders;
  }));
  rt->Disconnect();
  rt->Terminate();
}

TEST(SimRTProxy, TelePagesAreReadAndTheirChangesPushed) {
  const std::string config = ConfigFolder("rt-pages", "");
  auto market = SharedMarket(config);
  const int start = 11 * 3600;
  market->Clock().Freeze(kDay, start);
  const SimSymbol& s = *market->Master().Find("0700.HK");
  const SimSymbol& tw = *market->Master().Find("2330.TW");
  std::unique_ptr<IRTProxy> rt(MVRTProxyFactory());
  CRecordingSink sink;
  rt->RegisterSink(&sink);
  ASSERT_EQ(rt->Init(config.c_str(), "app", "TW"), 1);
  // Only the tele page of a Hong Kong stock is served.
  EXPECT_EQ(rt->AddFixPage(kTelePageNumber, s.exchange, s.serial, s.id.c_str(), 1), 1);
  EXPECT_EQ(rt->AddFixPage(kTelePageNumber + 1, s.exchange, s.serial, s.id.c_str(), 1), 0);
  EXPECT_EQ(rt->AddFixPage(kTelePageNumber, tw.exchange, tw.serial, tw.id.c_str(), 1), 0);
  ConnectionInfo info;
  ASSERT_EQ(rt->Connect("user", &info), 1);

  IRTItem* item = rt->GetItem(s.exchange, s.serial, s.id.c_str(), 1);
  ASSERT_NE(item, nullptr);
  const std::string page = TelePageText(5, s, TelePageRevision(start));
  char buffer[kTelePageSize + 1];
  const struct {
    int offset, length, read;
  } reads[] = {{0, 80, 80}, {1800, 100, 40}, {kTelePageSize, 10, 0}, {-1, 10, 0}, {0, 0, 0}};
  for (const auto& r : reads) {
    SCOPED_TRACE(r.offset);
    EXPECT_EQ(r.read, item->GetFixPage("", kTelePageNumber, 0, buffer, r.length, r.offset));
    if (r.read > 0) EXPECT_EQ(page.substr(r.offset, r.read), std::string(buffer));
  }
  EXPECT_EQ(0, item->GetFixPage("", kTelePageNumber + 1, 0, buffer, 80, 0));

  // Two clock rounds: the page's revision at the start is taken as the one read.
  ASSERT_GT(sink.WaitForMore('K', 0, 2), 0u);
  const std::vector<Event> early = sink.Events();
  EXPECT_EQ(0, std::count_if(early.begin(), early.end(), [](const Event& e) { return e.kind == 'P'; }));
  // One revision on: the range of the line it rewrote; four more: the whole page.
  const int next = TelePageRevision(start) + 1;
  const auto [offset, length] = TelePageChange(next);
  const std::string line = std::to_string(offset) + "," + std::to_string(length);
  market->Clock().Freeze(kDay, start + kTelePageSeconds);
  EXPECT_TRUE(sink.WaitFor([&](const Event& e) {
    return e.kind == 'P' && e.code == "0700" && e.exch == kExchHK && e.a == kTelePageNumber &&
           e.text == line;
  }));
  market->Clock().Freeze(kDay, start + 5 * kTelePageSeconds);
  EXPECT_TRUE(sink.WaitFor([&](const Event& e) { return e.kind == 'P' && e.text.empty(); }));
  EXPECT_EQ(rt->RemoveFixPage(kTelePageNumber, s.exchange, s.serial, s.id.c_str(), 1), 1);
  EXPECT_EQ(rt->RemoveFixPage(kTelePageNumber, s.exchange, s.serial, s.id.c_str(), 1), 0);
  rt->Terminate();
}
