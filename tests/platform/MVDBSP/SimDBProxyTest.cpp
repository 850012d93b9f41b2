// The simulated database provider: symbol lookups and records, searches, tables, history
// reads and the history callback.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "MVDBSP/DBProxy.h"
#include "feed/DBData.h"
#include "feed/Fields.h"
#include "feed/SymbolAttr.h"
#include "MVSim/SimMarket.h"
#include "MVSim/SimSectors.h"
#include "support/TestEnv.h"
#include "support/TestTime.h"

using namespace mvsim;

namespace {

// Checks the simulated database provider against the market it draws on. Each test builds a
// Provider, which writes a configuration to a scratch folder, takes the shared market of that
// folder and initialises a provider on the same path, so that expected values can be computed from
// the market and compared with what the provider returns. Record tables arrive as raw buffers,
// which the helpers copy into vectors and free. The callback tests add a sink that collects
// reports from another thread under a lock. The configured clock stands at 11:00 of kDay, so the
// newest whole bar is that of the day before.
const int kDay = DayFromYmd(20261216);

// Holds the market beside the provider, so a test can ask both the same question. Members are
// destroyed in reverse order, so the provider goes before the market and the path.
struct Provider {
  std::string config;
  std::shared_ptr<CSimMarket> market;
  std::unique_ptr<IDBProxy> db;
  explicit Provider(const std::string& name) {
    const auto folder = QoTestScratch() / name;
    std::filesystem::create_directories(folder);
    // The stream is a temporary: the file is flushed and closed at the end of this statement,
    // before the market below reads the folder.
    std::ofstream(folder / "MVSim.ini") << "[Market]\nSeed=3\nDate=20261216\nStartTime=110000\n";
    config = folder.string();
    market = SharedMarket(config);
    db.reset(MVDBProxyFactory());
    // The fatal ASSERT macros cannot be used in a constructor, so a failed Init is recorded here
    // and the test runs on.
    EXPECT_EQ(db->Init(config.c_str(), "app", "", "TW"), 1);
  }
  // Terminate runs in the destructor, so it is also reached when a failed ASSERT leaves the test
  // early.
  ~Provider() { db->Terminate(); }
};

// Table records as their own type, freed after reading; call fills the two outputs.
template <typename T, typename Call>
std::vector<T> Table(Call call) {
  // T must have exactly the layout and size of the provider's record, because the pointer
  // arithmetic below steps by sizeof(T).
  void* records = nullptr;
  SHORT count = 0;
  const int result = call(&records, &count);
  std::vector<T> rows;
  // Copies the rows so that the result does not depend on the buffer. A zero result or a null
  // buffer gives an empty vector, and free accepts null.
  if (result && records) rows.assign(static_cast<T*>(records), static_cast<T*>(records) + count);
  std::free(records);
  return rows;
}

std::vector<std::string> Ids(const std::vector<ProviderSymbolRecord>& rows) {
  std::vector<std::string> ids;
  for (const auto& r : rows) ids.push_back(r.szID);
  return ids;
}

// SymbolInfoRecords (94 bytes) read as the first bytes of a symbol record.
template <typename Call>
std::vector<std::string> InfoIds(Call call) {
  void* records = nullptr;
  SHORT count = 0;
  const int result = call(&records, &count);
  std::vector<std::string> ids;
  // The result is part of the loop condition, so a failed call reads no record, whatever the count
  // says.
  for (int i = 0; result && i < count; ++i) {
    // Zeroed first, because the copy fills just the first 94 bytes and the rest of the record
    // would otherwise be indeterminate.
    ProviderSymbolRecord r{};
    // The records lie 94 bytes apart, not sizeof(ProviderSymbolRecord), so the third begins at
    // byte 188. Copying also avoids reading fields through a misaligned pointer.
    std::memcpy(&r, static_cast<BYTE*>(records) + i * 94, 94);
    ids.push_back(r.szID);
  }
  std::free(records);
  return ids;
}

bool Has(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Records history reports and ignores the other callbacks. The test thread reads while the
// provider's worker writes, so m_calls is touched only under m_lock.
class CHistorySink final : public IDBProxySink {
 public:
  struct Call {
    std::string code;
    int exch, freq, date, count;
  };
  // Returns a copy, so the caller can inspect it after the lock is released, while further reports
  // may still arrive.
  std::vector<Call> Calls() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_calls;
  }
  void OnHistDataChange(const std::string& code, int exch, int freq, int date, int count) override {
    std::lock_guard<std::mutex> guard(m_lock);
    m_calls.push_back({code, exch, freq, date, count});
  }
  void OnDBDataChange(const std::string&, int, int) override {}
  void OnInfoDataChange(int) override {}
  void OnTradeInfoChange(int) override {}
  void OnExtendDataChange(int) override {}
  void OnTADataChange(const std::string&, int, int, int, int, int, const std::string*) override {}
  void OnDirectoryChange() override {}
  void OnExchangeChange(int) override {}
  void OnExchSymbolChage(const std::string&, int, int) override {}
  void OnGroupTypeChange(int) override {}
  void OnGroupChange(int, const std::string&) override {}
  void OnSpreadTableChange() override {}
  void OnNewsProviderChange(const std::string&) override {}
  void OnNewsTick(const std::string&, const std::string&, int) override {}
  void OnNewsTickList(const std::string&, const std::string&, int, int) override {}
  void OnNewsDetail(const std::string&, const std::string&, int) override {}
  void OnStockNewsHeadline(const std::string&, const std::string&, int, int, int) override {}
  void OnStockNewsDetail(const std::string&, const std::string&, int, const std::string&,
                         int) override {}
  void OnNewsCategoryChange() override {}
  void OnDBForward(int) override {}
  void OnBackProcTAData(int, int, int, int, const std::string&) override {}
  void OnIDChange(int, const std::string&, const std::string&) override {}
  void OnRelogin(const std::string&, const std::string&) override {}
  void OnExchChangeStart(int) override {}
  void OnExchChangeEnd(int) override {}
  void OnTradeListChange(int) override {}
  void OnServerTime(int, int) override {}
  void OnHtmlDataChange(const std::string&, const std::string&, const std::string&, int) override {}
  void OnDBSymbolNotice(const std::string&, int, int, int) override {}

 private:
  std::mutex m_lock;
  std::vector<Call> m_calls;
};

}  // namespace

TEST(SimDBProxy, SymbolObjectsAndTheirRecords) {
  Provider p("db-symbols");
  IDBProxy& db = *p.db;
  std::unique_ptr<IDBProxy> fresh(MVDBProxyFactory());
  EXPECT_EQ(fresh->Connect("server", "user"), 0);  // not initialised
  EXPECT_EQ(fresh->GetSymbol("2330.TW"), nullptr);
  IDBSymbol* tsmc = db.GetSymbol("2330.TW");
  ASSERT_NE(tsmc, nullptr);
  // The id is matched without regard to case, and the lookups give the same object, so the tests
  // here can compare pointers.
  EXPECT_EQ(db.GetSymbol("2330.tw"), tsmc);
  EXPECT_EQ(db.GetSymbolByCode("2330", kExchTW), tsmc);
  EXPECT_EQ(db.GetSymbolInExch("2330.TW", kExchTW), tsmc);
  // The symbol exists, but not in the exchange asked for, which must give null and not the Taiwan
  // object.
  EXPECT_EQ(db.GetSymbolInExch("2330.TW", kExchHK), nullptr);
  EXPECT_EQ(db.GetSymbol("9999.TW"), nullptr);
  EXPECT_EQ(tsmc->GetSymbolID(), "2330.TW");
  EXPECT_EQ(tsmc->GetPairCode(), "2330");
  EXPECT_EQ(tsmc->GetSymNo1(), kExchTW);
  EXPECT_EQ(tsmc->GetSymNo2(), p.market->Master().Find("2330.TW")->serial);
  EXPECT_EQ(tsmc->GetFeedID(), "");
  EXPECT_EQ(tsmc->GetLotSize(0), 1000);
  EXPECT_EQ(db.GetExchCode(kExchTW), "TW");
  EXPECT_EQ(db.GetExchCode(kExchFE), "FE");
  EXPECT_EQ(db.GetExchCode(5), "");
  EXPECT_EQ(db.GetSymbolValue("2330.TW"), tsmc->GetSymNo2());

  ProviderSymbolRecord r{};
  ASSERT_EQ(tsmc->GetBaseAttr(&r), 1);
  EXPECT_EQ(r.nExchID, kExchTW);
  EXPECT_STREQ(r.szID, "2330.TW");
  EXPECT_STREQ(r.szName, "台積電");
  EXPECT_EQ(r.nSymNo2, tsmc->GetSymNo2());
  // A session is packed as open time * 10000 + close time, both as HHMM: 900 * 10000 + 1330 =
  // 9001330 is 09:00 to 13:30. The -1 in the second span means there is no second session.
  EXPECT_EQ(r.nSpan1, 9001330);
  EXPECT_EQ(r.nSpan2, -1);
  SymbolAttrBlock a = ReadSymbolAttr(r);
  EXPECT_EQ(a.nSymbolType, kTypeStock);
  EXPECT_EQ(a.nDecimals, 2);
  EXPECT_EQ(a.nLotSize, 1000);
  EXPECT_STREQ(a.szExchCode, "TW");
  EXPECT_STREQ(a.szTradeID, "2330");
  // The reference price is compared with the market's own quote for second 0 of the day, so no
  // price is written into the test.
  EXPECT_EQ(a.nReference,
            p.market->Quote(*p.market->Master().Find("2330.TW"), kDay, 0).Get(FIELD_REF_PRICE));

  ProviderSymbolRecord hk{};
  ASSERT_EQ(db.GetSymbol("0700.HK")->GetBaseAttr(&hk), 1);
  // Two sessions with a midday break: 09:30 to 12:00 here and 13:00 to 16:00 in the second span.
  EXPECT_EQ(hk.nSpan1, 9301200);
  EXPECT_EQ(hk.nSpan2, 13001600);
  // Hong Kong has no daily price limit, and the record says so with the no-value marker, not with
  // 0.
  EXPECT_EQ(ReadSymbolAttr(hk).nLimitUp, FIELD_NO_VALUE);

  ProviderSymbolRecord put{};
  ASSERT_EQ(db.GetSymbol("TXO22600X6.TF")->GetBaseAttr(&put), 1);
  a = ReadSymbolAttr(put);
  EXPECT_EQ(a.nSubType, kSubPut);
  // The strike is the whole number found in the id, 22600, without a decimal scale.
  EXPECT_EQ(a.nStrike, 22600);
  EXPECT_STREQ(a.szUnderlying, "FITX00.TF");

  // Related symbols: the future's options, the option's future.
  void* records = nullptr;
  SHORT count = 0;
  auto related =
      InfoIds([&](void** r, SHORT* c) { return db.GetSymbol("FITX00.TF")->GetRelation(0, r, c); });
  EXPECT_EQ(related.size(), 84u);  // two months of the option chain
  EXPECT_TRUE(Has(related, "TXO22600L6.TF"));
  related =
      InfoIds([&](void** r, SHORT* c) { return db.GetSymbol("030001.TW")->GetRelation(0, r, c); });
  // The warrant leads to one symbol, the stock it is written on.
  EXPECT_EQ(related, std::vector<std::string>{"2330.TW"});
  // A symbol without relations answers 0 with a count of 0, rather than success with an empty
  // table.
  EXPECT_EQ(db.GetSymbol("2412.TW")->GetRelation(0, &records, &count), 0);
  EXPECT_EQ(count, 0);

  // Objects are reference counted and stay the provider's.
  EXPECT_EQ(tsmc->AddRef(), 2);
  // AddRef above gave 2 although tsmc had been looked up several times, so lookups add no
  // reference. Release must balance AddRef and bring the count back to the provider's own 1.
  EXPECT_EQ(tsmc->Release(), 1);
}

TEST(SimDBProxy, SearchesAndTables) {
  Provider p("db-tables");
  IDBProxy& db = *p.db;
  void* records = nullptr;
  SHORT count = 0;

  auto ids = InfoIds([&](void** r, SHORT* c) { return db.FindSymbol("台積", r, c, 0, 0); });
  EXPECT_TRUE(Has(ids, "2330.TW"));
  EXPECT_TRUE(Has(ids, "030001.TW"));  // the warrant's name holds it
  // Digits match against the code: 2330 holds "23" and 1101 does not.
  ids = InfoIds([&](void** r, SHORT* c) { return db.FindSymbol("23", r, c, 0, 0); });
  EXPECT_TRUE(Has(ids, "2330.TW"));
  EXPECT_FALSE(Has(ids, "1101.TW"));
  ids = InfoIds([&](void** r, SHORT* c) { return db.FindSymbol("tencent", r, c, 0, 0); });
  EXPECT_EQ(ids, std::vector<std::string>{"0700.HK"});
  ids = InfoIds([&](void** r, SHORT* c) { return db.FindSymbol2("0", "HK", r, c, 0, 0); });
  EXPECT_FALSE(ids.empty());
  // The last three characters are the exchange suffix, so this shows that the search kept to the
  // one exchange.
  for (const auto& id : ids) EXPECT_EQ(id.substr(id.size() - 3), ".HK");
  // The exchange also by its number, as the symbol boxes search exchange by exchange.
  EXPECT_EQ(InfoIds([&](void** r, SHORT* c) { return db.FindSymbol2("0", "7", r, c, 0, 0); }), ids);
  // No exchange has the number 5, and an unknown exchange finds nothing rather than widening the
  // search to all of them.
  EXPECT_EQ(db.FindSymbol2("0", "5", &records, &count, 0, 0), 0);
  EXPECT_EQ(db.FindSymbol("", &records, &count, 0, 0), 0);
  EXPECT_EQ(db.FindSymbol("ZZZZ", &records, &count, 0, 0), 0);
  // records began as null, so this shows that none of the failed searches above handed out a
  // buffer that would need freeing.
  EXPECT_EQ(records, nullptr);

  ids = InfoIds(
      [&](void** r, SHORT* c) { return db.GetSymbolInfos2(kExchTF, kTypeOption, r, c, 1); });
  EXPECT_EQ(ids.size(), 128u);  // the index options and the electronics options
  ids = InfoIds([&](void** r, SHORT* c) { return db.GetSymbolInfos2(kExchHK, -1, r, c, 1); });
  EXPECT_EQ(ids.size(), 8u);  // five symbols and three sector indices
  EXPECT_EQ(db.GetSymbolInfos2(5, -1, &records, &count, 1), 0);

  const auto attrs = Table<ProviderSymbolRecord>(
      [&](void** r, SHORT* c) { return db.GetBaseAttrs2(kExchTW, kTypeIndex, r, c, 1); });
  // The expected list is built from the sector definitions, so a new sector needs no change here.
  // The vectors are compared whole, which makes the order part of the check.
  std::vector<std::string> indices{"TSE.TW", "OTC.TW"};  // then the Taiwan sector indices
  for (const mvsim::SimSectorDef& d : mvsim::SectorDefs())
    if (d.part != mvsim::kPartHK) indices.push_back(d.id);
  EXPECT_EQ(Ids(attrs), indices);

  const auto exchanges =
      Table<ExchangeRecord>([&](void** r, SHORT* c) { return db.GetExch(r, c); });
  // The checks below go by position, so the size is asserted first and the order of the table
  // matters.
  ASSERT_EQ(exchanges.size(), 5u);
  EXPECT_EQ(exchanges[0].nExchID, kExchTW);
  EXPECT_STREQ(exchanges[0].szCode, "TW");
  EXPECT_EQ(exchanges[2].nSpanCount, 2);
  EXPECT_EQ(exchanges[3].nExchID, kExchSH);  // the ten-level market: two sessions
  EXPECT_EQ(exchanges[4].nExchID, kExchFE);
  EXPECT_STREQ(exchanges[4].szCode, "FE");
  EXPECT_STREQ(exchanges[3].szCode, "SH");
  EXPECT_EQ(exchanges[3].nSpanCount, 2);

  const auto types =
      Table<SymbolTypeRecord>([&](void** r, SHORT* c) { return db.GetSymbolType(r, c); });
  // A lower bound, so further symbol types can be added without breaking the test.
  EXPECT_GE(types.size(), 8u);
  const auto rules =
      Table<SpreadRuleRecord>([&](void** r, SHORT* c) { return db.GetSpreadRule(r, c); });
  ASSERT_EQ(rules.size(), 8u);  // the money market's rates have a rule of their own
  EXPECT_EQ(rules[0].nBands, 6);  // Taiwan stocks: 0.01 up to 5 from 1000
  // Prices in the rules are scaled by 10000: the band from 1000 is stored as 10000000 and its step
  // of 5 as 50000. With six bands, index 5 is the last.
  EXPECT_EQ(rules[0].aBand[5].nLower, 1000 * 10000);
  EXPECT_EQ(rules[0].aBand[5].nStep, 5 * 10000);

  // Has the 94 bytes of one info record. The id starts at byte 2 and the name at byte 42, which
  // the checks below read directly.
  char info[94] = {};
  EXPECT_EQ(db.GetSymbolInfo("0050.TW", info), 1);
  EXPECT_STREQ(info + 2, "0050.TW");
  EXPECT_STREQ(info + 42, "元大台灣50");
  // With a null output the call just tells whether the symbol exists: 1 for a known id, 0 for an
  // unknown one.
  EXPECT_EQ(db.GetSymbolInfo("0050.TW", nullptr), 1);
  EXPECT_EQ(db.GetSymbolInfo("0051.TW", nullptr), 0);

  std::string text;
  EXPECT_EQ(db.GetTradeID("TXO22600L6.TF", text), 1);
  EXPECT_EQ(text, "TXO22600L6");
  // The reverse of GetTradeID: exchange and bare code give back the full id with its suffix.
  EXPECT_EQ(db.GetVexaID(kExchTW, "2330", text), 1);
  EXPECT_EQ(text, "2330.TW");
  TradeAttrRecord trade{};
  EXPECT_EQ(db.GetTradeAttr2("2330.TW", &trade), 1);
  EXPECT_EQ(trade.nLotSize, 1000);
  EXPECT_STREQ(trade.szTradeID, "2330");
}

TEST(SimDBProxy, HistoryReadsMatchTheMarket) {
  Provider p("db-history");
  IDBSymbol* s = p.db->GetSymbol("2882.TW");
  const SimSymbol& sym = *p.market->Master().Find("2882.TW");
  const int n = s->GetHistDataCount(nullptr, kFreqDaily);
  // Three years are 1095 calendar days, or about 780 weekdays, so more than 700 bars remain after
  // holidays. It also makes the fixed indexes below valid.
  ASSERT_GT(n, 700);
  // The day the feed shows (today, 11:00) is the feed's: the bars end with the day before, whole.
  const auto bars = p.market->Bars(sym, kFreqDaily, kDay - 3 * 365, kDay - 1, kDay - 1, 86400);
  ASSERT_EQ(n, static_cast<int>(bars.size()));
  const SimQuote q = p.market->Quote(sym, kDay, 11 * 3600);
  // The second argument counts bars back from the newest and the third picks the value: in this
  // test 0 is the date, 1 the time, 3 the high, 5 the close and 6 the volume.
  EXPECT_EQ(s->GetHistDataBefore(kFreqDaily, 0, 0, 0, 0, 0, 0, nullptr, 0), 20261215);
  // The close of the newest whole day must equal the reference price of the day after it, which
  // ties the history to the live quote.
  EXPECT_EQ(s->GetHistDataBefore(kFreqDaily, 0, 5, 0, 0, 0, 0, nullptr, 0), q.Get(FIELD_REF_PRICE));
  EXPECT_EQ(s->GetHistDataBefore(kFreqDaily, 0, 6, 0, 0, 0, 0, nullptr, 0),
            p.market->Plan(sym, kDay - 1)->volume);
  // GetHistDataAfter counts from the oldest bar, so index 0 is the front of the market's list.
  EXPECT_EQ(s->GetHistDataAfter(kFreqDaily, 0, 0, 0, 0, 0, 0, nullptr, 0), bars.front().date);
  EXPECT_EQ(s->GetHistDataAfter(kFreqDaily, 3, 3, 0, 0, 0, 0, nullptr, 0), bars[3].high);
  // Valid indexes run from 0 to n - 1, so n is the first one past the oldest bar.
  EXPECT_EQ(s->GetHistDataBefore(kFreqDaily, n, 5, 0, 0, 0, 0, nullptr, 0), 0);  // past the end
  EXPECT_EQ(s->GetHistAckDate(kFreqDaily), 20261215);

  // Five-minute bars: the day before ends with the bar of its close (13:30).
  EXPECT_EQ(s->GetHistDataBefore(3, 0, 1, 0, 0, 0, 0, nullptr, 0), 1330);
  EXPECT_EQ(s->GetHistDataBefore(3, 0, 0, 0, 0, 0, 0, nullptr, 0), 20261215);
  // Frequencies without bars: ticks and unknown codes.
  EXPECT_EQ(s->GetHistDataCount(nullptr, 1), 0);
  EXPECT_EQ(s->AddHistData(99), 0);

  int trades = 0, volume = 0;
  EXPECT_EQ(s->GetHistDailyTickData(20261215, 0, &trades, &volume), 1);
  EXPECT_GT(trades, 0);
  // The day's tick total must agree with the planned volume that the daily bar reported above.
  EXPECT_EQ(volume, p.market->Plan(sym, kDay - 1)->volume);
  EXPECT_EQ(s->GetHistDailyTickData(20261219, 0, &trades, &volume), 0);  // a Saturday
}

// A reader keeps its copy of the bars while the serials stand: every load gives new ones.
TEST(SimDBProxy, HistorySerialsChangeWithEveryLoad) {
  Provider p("db-serials");
  IDBSymbol* s = p.db->GetSymbol("2882.TW");
  // Both start at 0, so the check for a non-zero serial proves that the call wrote it.
  int refill = 0, change = 0;
  ASSERT_EQ(s->GetHistSerial(kFreqDaily, &refill, &change), 1) << "loads as a read does";
  EXPECT_NE(change, 0);
  // Right after a first load both serials are the same.
  EXPECT_EQ(refill, change);
  auto serial = [&](int freq) {
    int r = 0, c = 0;
    EXPECT_EQ(s->GetHistSerial(freq, &r, &c), 1);
    return c;
  };
  const int daily = serial(kFreqDaily);
  EXPECT_EQ(serial(kFreqDaily), daily) << "reads change nothing";
  const int minutes = serial(3);
  // Serials differ between frequencies too, so a copy of one cannot pass for a copy of the other.
  EXPECT_NE(minutes, daily);
  s->UpdateHistData(kFreqDaily);  // dropped, loaded again on the next read
  const int reloaded = serial(kFreqDaily);
  EXPECT_NE(reloaded, daily);
  EXPECT_EQ(serial(3), minutes) << "another frequency's load leaves it";
  s->RemoveHistData(3);
  EXPECT_NE(serial(3), minutes) << "a frequency added again never shows an old serial";
  EXPECT_EQ(s->GetHistSerial(1, &refill, &change), 0) << "ticks have no bars";
}

TEST(SimDBProxy, HistorySubscriptionReportsOnTheWorkerThread) {
  CHistorySink sink;  // outlives the provider: its worker may report after a failed assert
  Provider p("db-callback");
  p.db->RegisterSink(&sink);
  IDBSymbol* s = p.db->GetSymbol("0700.HK");
  EXPECT_EQ(s->AddHistData(kFreqWeekly), 1);  // not connected: read on demand, no report
  ASSERT_EQ(p.db->Connect("server", "user"), 1);
  ASSERT_EQ(s->AddHistData(kFreqDaily), 1);
  // The report comes from another thread some time after AddHistData returns, so the test polls
  // for it with WaitUntil.
  ASSERT_TRUE(WaitUntil([&] { return !sink.Calls().empty(); }));
  const auto calls = sink.Calls();
  // Exactly one report: the weekly request made before Connect must not be reported later.
  ASSERT_EQ(calls.size(), 1u);
  // The report names the symbol by bare code and exchange number, not by the full id.
  EXPECT_EQ(calls[0].code, "0700");
  EXPECT_EQ(calls[0].exch, kExchHK);
  EXPECT_EQ(calls[0].freq, kFreqDaily);
  EXPECT_EQ(calls[0].date, 20261215);  // the newest whole day
  // The reported count is the one a reader gets, so a sink can rely on it when it reads the bars.
  EXPECT_EQ(calls[0].count, s->GetHistDataCount(nullptr, kFreqDaily));
  p.db->Disconnect();
  p.db->UnregisterSink(&sink);
}

TEST(SimDBProxy, AReadWhileTheWorkerLoadsTheSameBarsGetsTheirBars) {
  CHistorySink sink;
  Provider p("db-together");
  p.db->RegisterSink(&sink);
  ASSERT_EQ(p.db->Connect("server", "user"), 1);
  IDBSymbol* s = p.db->GetSymbol("2330.TW");
  const SimSymbol& sym = *p.market->Master().Find("2330.TW");
  // The worker's load and the read start together; whichever builds the bars, both see them.
  ASSERT_EQ(s->AddHistData(kFreqMonthly), 1);
  const int n = s->GetHistDataCount(nullptr, kFreqMonthly);
  // Monthly bars reach back 20 years, where the daily ones reach back three. The range must match
  // the provider's, or the counts differ.
  const auto bars = p.market->Bars(sym, kFreqMonthly, kDay - 20 * 365, kDay - 1, kDay - 1, 86400);
  EXPECT_EQ(n, static_cast<int>(bars.size()));
  // Index 0 from the end is the newest bar, the last in the market's ascending list.
  EXPECT_EQ(s->GetHistDataBefore(kFreqMonthly, 0, 5, 0, 0, 0, 0, nullptr, 0), bars.back().close);
  ASSERT_TRUE(WaitUntil([&] { return !sink.Calls().empty(); }));
  EXPECT_EQ(sink.Calls()[0].count, n);
  p.db->Disconnect();
  p.db->UnregisterSink(&sink);
}

TEST(SimDBProxy, WhatTheMarketDoesNotHaveAnswersZero) {
  Provider p("db-none");
  IDBProxy& db = *p.db;
  // Starts with a non-null pointer and a count of 7, so the checks below show that a call with
  // nothing to give clears both outputs. The pointer is a marker and must not be read or freed.
  void* records = reinterpret_cast<void*>(1);
  SHORT count = 7;
  EXPECT_EQ(db.GetTAData(&records, &count), 0);
  EXPECT_EQ(records, nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(db.GetNewsProviderInfos(&records, &count), 0);
  EXPECT_EQ(db.GetSubGroup(1, "", &records, &count), 0);
  EXPECT_EQ(db.GetNewsSymbol("a", "b"), nullptr);
  EXPECT_EQ(db.GetStockNewsSymbol("2330.TW", "", 0, 1), nullptr);
  int size = 5;
  EXPECT_EQ(db.GetInfoData(1, &records, &size), 0);
  EXPECT_EQ(db.GetHtmlData("", "a", "b", "c", &records, &size), 0);
  // A data type the simulated market has no series of.
  EXPECT_EQ(db.GetSymbol("2330.TW")->GetTADataBefore(42, 8, 0, 0, 0, 0, 0, nullptr, 0), 0);
  // A data refresh has nothing to fetch and completes at once.
  std::vector<UINT> out;
  EXPECT_EQ(db.RefreshBegin("", "", ""), 1);
  // The ids passed in come back unchanged in the output list.
  EXPECT_EQ(db.RefreshSymbol({1, 2, 3}, out, 0, 0), 1);
  EXPECT_EQ(out, (std::vector<UINT>{1, 2, 3}));
  // Starts at 0, so the non-zero check proves that RefreshSetting reported a result.
  DWORD result = 0;
  EXPECT_EQ(db.RefreshSetting(0, &result, 0), 1);
  EXPECT_NE(result, 0u);
  EXPECT_EQ(db.RefreshEnd(), 1);
}

TEST(SimDBProxy, SymbolCategoriesAreServedInTheOrderOfTheirIds) {
  Provider p("db-categories");
  void* data = nullptr;
  int size = 0;
  ASSERT_EQ(p.db->GetInfoData(INFO_SYMBOL_CATEGORIES, &data, &size), 1);
  ASSERT_NE(data, nullptr);
  const std::string text(static_cast<const char*>(data), static_cast<size_t>(size));
  std::free(data);
  // One "id<TAB>name" line per symbol category value, 1 to 6, each with a name of its own.
  std::vector<std::string> ids;
  std::set<std::string> names;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    // The last line needs its newline too. Without this stop, npos + 1 would wrap to 0 and the
    // loop would start over.
    ASSERT_NE(end, std::string::npos) << "every line ends";
    const std::string line = text.substr(start, end - start);
    const size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    ids.push_back(line.substr(0, tab));
    EXPECT_FALSE(line.substr(tab + 1).empty()) << line;
    // insert reports false for a name already in the set, so a repeated name fails here.
    EXPECT_TRUE(names.insert(line.substr(tab + 1)).second) << line;
    start = end + 1;
  }
  // The ids were collected in the order of the lines, so this checks order, count and values at
  // once.
  EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
}

TEST(SimDBProxy, BackgroundDownloadsLoadTheHistoryOfATypeAFewSymbolsAStep) {
  Provider p("db-back");
  IDBProxy& db = *p.db;
  // Taiwan indices: one step per eight symbols.
  const auto indices = Table<ProviderSymbolRecord>(
      [&](void** r, SHORT* c) { return db.GetBaseAttrs2(1, 7, r, c, 0); });
  ASSERT_FALSE(indices.empty());
  void* object = nullptr;
  int steps = 0;
  // Exchange 1 and type 7 are the pair used for the table above, and 8 is the daily frequency.
  ASSERT_EQ(db.NewBackHistObj(1, 7, 1, 8, "", &object, &steps, ""), 1);
  ASSERT_NE(object, nullptr);
  // Rounds up, so a partly filled last step counts: 8 indices need one step and 9 need two.
  EXPECT_EQ(steps, static_cast<int>((indices.size() + 7) / 8));
  for (int step = 0; step < steps; ++step) EXPECT_EQ(db.BackHistExec(object, step), 1) << step;
  // Steps run from 0 to steps - 1. Both neighbours of that range are refused.
  EXPECT_EQ(db.BackHistExec(object, steps), 0);
  EXPECT_EQ(db.BackHistExec(object, -1), 0);
  // The object is handed back with the same arguments it was made with, and must not be used
  // afterwards.
  EXPECT_EQ(db.ReleaseBackHistObj(1, 7, 1, 8, "", object), 1);

  // One symbol named: one step; an abort makes the step give up.
  ASSERT_EQ(db.NewBackHistObj(1, 1, 1, 9, "", &object, &steps, "2330.TW"), 1);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(db.BackHistAbort(object), 1);
  // The abort came before the step ran, and the object stays valid until it is released.
  EXPECT_EQ(db.BackHistExec(object, 0), 0);
  EXPECT_EQ(db.ReleaseBackHistObj(1, 1, 1, 9, "", object), 1);
  // A frequency without bars gives no object.
  object = nullptr;
  // The pointer was reset first because it still held the released object, which would make the
  // null check fail.
  EXPECT_EQ(db.NewBackHistObj(1, 1, 1, 99, "", &object, &steps, ""), 0);
  EXPECT_EQ(object, nullptr);
}

namespace {

// flag tells the two kinds of record apart: non-zero for a group, 0 for an entry in it.
struct GroupRecord {
  std::string code, name;
  int32_t flag = 0;
};

std::vector<GroupRecord> ReadGroups(IDBProxy& db, const char* id) {
  void* records = nullptr;
  SHORT count = 0;
  std::vector<GroupRecord> out;
  if (!db.FindSymbolGroup(id, "", "", &records, &count)) return out;
  const auto* bytes = static_cast<const char*>(records);
  for (int i = 0; i < count; ++i) {
    // The fields fill the 72 bytes without gaps: the code takes 17 from byte 2, the name 49 from
    // byte 19 and the flag 4 from byte 68.
    const char* r = bytes + static_cast<size_t>(i) * 72;
    GroupRecord g;
    // strnlen stops at the width of the field, so a text that fills it without a terminator does
    // not run into the next one.
    g.code.assign(r + 2, strnlen(r + 2, 17));
    g.name.assign(r + 19, strnlen(r + 19, 49));
    std::memcpy(&g.flag, r + 68, sizeof g.flag);
    out.push_back(g);
  }
  std::free(records);
  return out;
}

}  // namespace

// The group records of a symbol: each membership as its group's record (flag set), then the
// entry's (flag clear), which is how the tick pane's strip pairs them.
TEST(SimDBProxy, SymbolGroupsComeAsGroupAndEntryRecordPairs) {
  Provider p("db-groups");
  const std::vector<GroupRecord> tsmc = ReadGroups(*p.db, "2330.TW");
  // Six memberships of two records each. Asserting the even size also keeps the access at i + 1
  // below in range.
  ASSERT_EQ(tsmc.size(), 12u);
  for (size_t i = 0; i < tsmc.size(); i += 2) {
    EXPECT_NE(tsmc[i].flag, 0) << i;
    EXPECT_EQ(tsmc[i + 1].flag, 0) << i;
    EXPECT_EQ(tsmc[i].code.rfind("G0", 0), 0u) << tsmc[i].code;
    EXPECT_EQ(tsmc[i + 1].code.rfind("G1", 0), 0u) << tsmc[i + 1].code;
  }
  EXPECT_EQ(tsmc[0].code, "G04510");
  EXPECT_EQ(tsmc[0].name, "產業類別");
  EXPECT_EQ(tsmc[1].code, "G14510063");
  EXPECT_EQ(tsmc[1].name, "半導體業");
  // No groups: an index, a future, an unknown id, no id.
  for (const char* id : {"TSE.TW", "FITX00.TF", "9999.XX", ""})
    EXPECT_TRUE(ReadGroups(*p.db, id).empty()) << id;
  void* records = reinterpret_cast<void*>(1);
  SHORT count = 3;
  EXPECT_EQ(p.db->FindSymbolGroup(nullptr, nullptr, nullptr, &records, &count), 0);
  EXPECT_EQ(records, nullptr);
  EXPECT_EQ(count, 0);
}

TEST(SimDBProxy, ThePreMarketSimulationsPeriodIsAnExtendedAttribute) {
  Provider p("db-pms-periods");
  char record[130];
  // Filled with a non-zero byte, so the string comparison succeeds only if the provider writes the
  // terminator itself.
  std::memset(record, 'x', sizeof record);
  ASSERT_EQ(p.db->GetExtendAttr("TXF00.FE", 23, record), 1);
  // The text starts at byte 2. Its value joins two HHMM times, 0830 and 0845: a period from 08:30
  // to 08:45.
  EXPECT_STREQ(record + 2, "V1=08300845");
  // The same attribute is refused for a future of the other futures exchange and for a stock.
  EXPECT_EQ(p.db->GetExtendAttr("FITX00.TF", 23, record), 0);
  EXPECT_EQ(p.db->GetExtendAttr("2330.TW", 23, record), 0);
  EXPECT_EQ(p.db->GetExtendAttr("TXF00.FE", 22, record), 0) << "another group";
}
