// The intraday chart's seconds series in the window: sessions from the pane's key, the bucket
// length from the monitors, the worker thread over a long day and what happens to its result
// when the window moved on.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TickTestPane.h"
#include "qo/base/AppLog.h"
#include "qo/base/Messages.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickSeconds.h"
#include "feed/Fields.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/TestEnv.h"
#include "support/TestTime.h"
#include "win/Monitor.h"

namespace {

using tick_test::TickWindowTest;

// A day of trades 09:00-13:30 for a plain key: n ticks, a step of price every tick.
void FillDay(CStockKey& key, int n, int32_t basePrice) {
  std::vector<int32_t> values;
  for (int i = 0; i < n; ++i) {
    const int32_t t = 32400 + static_cast<int32_t>(static_cast<int64_t>(16200) * i / n);
    values.insert(values.end(), {t, basePrice + (i * 37) % 500, 1 + i % 7});
  }
  key.SetTickList(TICK_TRADES, {FIELD_TIME, FIELD_LAST_PRICE, FIELD_TICK_VOLUME}, values);
}

// The series a straight pass over the key's trades gives with the window's sessions.
std::vector<SecondsBar> Straight(CStockKey& key, const CTickChartWnd& chart,
                                 const std::vector<UINT>& starts, const std::vector<UINT>& ends) {
  struct Reader {
    CStockKey* key;
    bool Stop() const { return false; }
    bool Excluded(int) const { return false; }
    int32_t Volume(int j) const { return key->GetTickField(TICK_TRADES, j, FIELD_TICK_VOLUME); }
    bool Read(int i, int32_t& t, int32_t& p, int32_t& v) const {
      t = key->GetTickField(TICK_TRADES, i, FIELD_TIME);
      p = key->GetTickField(TICK_TRADES, i, FIELD_LAST_PRICE);
      v = Volume(i);
      return true;
    }
    void Bucketed(int, int) const {}
  } reader{&key};
  std::vector<SecondsBar> bars(chart.GetSecondsBars().size());
  int used = 0;
  BucketTickRange(bars, used, 0, key.GetTickCurrentIndex(TICK_TRADES),
                  TickBucketInput{&starts, &ends, chart.GetMergeSeconds()}, reader);
  return bars;
}

// The chart with its sessions open: the tests read the table through the class's own fields.
class SecondsChart : public CTickChartWnd {
 public:
  const std::vector<UINT>& Starts() const { return m_sessionStarts; }
  const std::vector<UINT>& Ends() const { return m_sessionEnds; }
  int SessionCount() const { return m_nSessionCount; }
};

class TickChartSecondsTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    // One 1920-pixel monitor: a 4.5-hour day gets 5-second buckets.
    MONITORINFO m{
        sizeof(MONITORINFO), {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, MONITORINFOF_PRIMARY};
    m_monitors = {m};
    win::OverrideMonitors(&m_monitors);
    m_pane.m_settings.SetChart(5);
    m_pane.m_settings.SetShowBenchmark(false);
    m_pane.m_pKey->SetTradeTimes({9001330});
    m_chart = std::make_unique<SecondsChart>();
    m_chart->SetParentPane(&m_pane);
    ASSERT_TRUE(m_chart->CreateChild(&m_pane, 0));
  }
  void TearDown() override {
    if (m_chart && m_chart->GetSafeHwnd()) m_chart->DestroyWindow();
    m_chart.reset();
    // A worker never outlives the test: stopped ones leave before their next tick.
    EXPECT_TRUE(PumpUntil([] { return CTickChartWnd::GetLiveBucketWorkers() == 0; }));
    win::OverrideMonitors(nullptr);
    TickWindowTest::TearDown();
  }
  void Rebuild() {
    ASSERT_TRUE(m_chart->BuildSessions(nullptr, nullptr));
    m_chart->RebuildSecondsSeries();
  }
  std::vector<SecondsBar> Expected() {
    return Straight(*m_pane.m_pKey, *m_chart, m_chart->Starts(), m_chart->Ends());
  }

  std::vector<MONITORINFO> m_monitors;
  std::unique_ptr<SecondsChart> m_chart;
};

TEST_F(TickChartSecondsTest, SessionsAndBucketLength) {
  struct Case {
    std::vector<int> times;
    int symbolType;
    bool benchmark;
    std::vector<UINT> starts, ends;
  } cases[] = {
      {{9001330}, 1, false, {32400}, {48600 + 420}},
      {{9001330}, 1, true, {32400}, {48600 + 600}},
      {{9301200, 13001600}, 16, false, {34200, 46800}, {43200, 57600 + 420}},
      {{15002400, 500, 8451345}, 2, false, {54000, 0, 31500}, {86400, 18000, 49500 + 600}},
  };
  for (const Case& c : cases) {
    m_pane.m_pKey->SetTradeTimes(c.times);
    m_pane.m_pKey->SetSymbolType(c.symbolType);
    m_pane.m_settings.SetShowBenchmark(c.benchmark);
    ASSERT_TRUE(m_chart->BuildSessions(nullptr, nullptr));
    EXPECT_EQ(m_chart->Starts(), c.starts) << c.times.front();
    EXPECT_EQ(m_chart->Ends(), c.ends) << c.times.front();
    EXPECT_EQ(m_chart->SessionCount(), static_cast<int>(c.starts.size()));
  }
  const std::vector<UINT> starts = m_chart->Starts(), ends = m_chart->Ends();
  EXPECT_FALSE(m_chart->SessionsChanged(starts, ends));
  m_pane.m_pKey->SetTradeTimes({8451345});
  m_chart->BuildSessions(nullptr, nullptr);
  EXPECT_TRUE(m_chart->SessionsChanged(starts, ends));

  // 09:00-13:30 and a 7-minute tail on 1920 pixels: 5 seconds, (16200 + 420) / 5 buckets.
  m_pane.m_pKey->SetSymbolType(1);
  m_pane.m_settings.SetShowBenchmark(false);
  m_pane.m_pKey->SetTradeTimes({9001330});
  Rebuild();
  EXPECT_EQ(m_chart->GetMergeSeconds(), 5);
  EXPECT_EQ(m_chart->GetSecondsBars().size(), (16200u + 420u) / 5u);
  EXPECT_TRUE(m_chart->IsSecondsChart());
  // 06:00-23:00 on the same screen: 32 seconds a pixel, the minute chart; no series.
  m_pane.m_pKey->SetTradeTimes({6002300});
  Rebuild();
  EXPECT_EQ(m_chart->GetMergeSeconds(), 60);
  EXPECT_TRUE(m_chart->GetSecondsBars().empty());
  EXPECT_FALSE(m_chart->IsSecondsChart());
  // Another chart kind keeps the length but is no seconds chart.
  m_pane.m_pKey->SetTradeTimes({9001330});
  m_pane.m_settings.SetChart(2);
  Rebuild();
  EXPECT_EQ(m_chart->GetMergeSeconds(), 5);
  EXPECT_FALSE(m_chart->IsSecondsChart());
}

TEST_F(TickChartSecondsTest, ShortDayOnTheUiThreadAndTradeNoticesExtendIt) {
  FillDay(*m_pane.m_pKey, 3000, 100000);
  Rebuild();
  EXPECT_FALSE(m_chart->IsBucketJobRunning());  // 3000 ticks stay on the UI thread
  EXPECT_EQ(m_chart->GetSecondsBars(), Expected());
  // More trades: the notice path buckets from the end of the last used bucket.
  std::vector<int32_t> more;
  for (int i = 0; i < 3000; ++i)
    more.insert(more.end(), {m_pane.m_pKey->GetTickField(TICK_TRADES, i, FIELD_TIME),
                             m_pane.m_pKey->GetTickField(TICK_TRADES, i, FIELD_LAST_PRICE),
                             m_pane.m_pKey->GetTickField(TICK_TRADES, i, FIELD_TICK_VOLUME)});
  more.insert(more.end(), {48590, 100100, 5, 48599, 99000, 6});
  m_pane.m_pKey->SetTickList(TICK_TRADES, {FIELD_TIME, FIELD_LAST_PRICE, FIELD_TICK_VOLUME}, more);
  EXPECT_EQ(m_chart->ExtendSecondsSeries(), 1);
  EXPECT_EQ(m_chart->GetSecondsBars(), Expected());
  EXPECT_EQ(m_chart->GetSecondsBarsUsed(), 48599 / 5 - 32400 / 5 + 1);
}

TEST_F(TickChartSecondsTest, ANewDayWithOtherSessionsSizesTheSeriesForThem) {
  FillDay(*m_pane.m_pKey, 200, 100000);
  Rebuild();
  ASSERT_EQ(m_chart->GetSecondsBars().size(), (16200u + 420u) / 5u);
  // The key took the day's start: a session to 12:00 only.
  m_pane.m_pKey->SetTradeTimes({9001200});
  NotifySymbolQuote rec{};
  std::strncpy(rec.szID, "2330.TW", MV_SYMBOL_ID_SIZE - 1);
  CRect invalid, volume;
  m_chart->OnStockNotice(MVS_Sunrise, &rec, &invalid, &volume, TRUE);
  EXPECT_EQ(m_chart->GetSecondsBars().size(), (10800u + 420u) / 5u);
  // The day's trades then fill the series the day's table gives.
  m_chart->OnStockNotice(MVS_SymbolTick, &rec, &invalid, &volume, TRUE);
  EXPECT_EQ(m_chart->GetSecondsBars(), Expected());
}

TEST_F(TickChartSecondsTest, LongDayOnTheWorkerEqualsAStraightComputation) {
  FillDay(*m_pane.m_pKey, 20000, 100000);
  Rebuild();
  ASSERT_TRUE(m_chart->IsBucketJobRunning());
  // Until the worker reports, the series shows the newest tick's bucket only.
  EXPECT_EQ(
      m_chart->GetSecondsBars()[static_cast<size_t>(m_chart->GetSecondsBarsUsed() - 1)].firstTick,
      19999u);
  int filled = 0;
  for (const SecondsBar& b : m_chart->GetSecondsBars()) filled += !b.IsEmpty();
  EXPECT_EQ(filled, 1);
  // A trade that arrives meanwhile shows at once and again after the merge.
  std::vector<int32_t> values;
  for (int i = 0; i < 20000; ++i)
    values.insert(values.end(), {m_pane.m_pKey->GetTickField(TICK_TRADES, i, FIELD_TIME),
                                 m_pane.m_pKey->GetTickField(TICK_TRADES, i, FIELD_LAST_PRICE),
                                 m_pane.m_pKey->GetTickField(TICK_TRADES, i, FIELD_TICK_VOLUME)});
  values.insert(values.end(), {48599, 123400, 9});
  m_pane.m_pKey->SetTickList(TICK_TRADES, {FIELD_TIME, FIELD_LAST_PRICE, FIELD_TICK_VOLUME},
                             values);
  m_chart->ExtendSecondsSeries();
  EXPECT_EQ(m_chart->GetSecondsBars()[48599 / 5 - 32400 / 5].close, 123400);
  // A second rebuild request while the job runs is counted and runs once after the merge.
  m_chart->StartBucketJob();
  m_chart->StartBucketJob();
  ASSERT_TRUE(PumpUntil([&] { return !m_chart->IsBucketJobRunning(); }));
  EXPECT_EQ(m_chart->GetSecondsBars(), Expected());
  EXPECT_EQ(m_chart->GetSecondsBars()[48599 / 5 - 32400 / 5].close, 123400);
}

TEST_F(TickChartSecondsTest, AListThatGrewExtendsTheSeriesAndAReplacedOneRebuildsIt) {
  const std::filesystem::path dir = QoTestScratch() / "TickChartSecondsGrowth";
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(QoLog().Open(dir.string().c_str(), "Qo", "QO", FALSE, TRUE));
  FillDay(*m_pane.m_pKey, 5000, 100000);
  Rebuild();
  ASSERT_TRUE(PumpUntil([&] { return !m_chart->IsBucketJobRunning(); }));
  ASSERT_EQ(m_chart->GetSecondsBars(), Expected());
  // Two more trades; the feed reports the trade list grown from record 5000, several times as
  // rounds go by.
  std::vector<int32_t> values;
  for (int i = 0; i < 5000; ++i)
    values.insert(values.end(), {m_pane.m_pKey->GetTickField(TICK_TRADES, i, FIELD_TIME),
                                 m_pane.m_pKey->GetTickField(TICK_TRADES, i, FIELD_LAST_PRICE),
                                 m_pane.m_pKey->GetTickField(TICK_TRADES, i, FIELD_TICK_VOLUME)});
  values.insert(values.end(), {48590, 100100, 5, 48599, 99000, 6});
  m_pane.m_pKey->SetTickList(TICK_TRADES, {FIELD_TIME, FIELD_LAST_PRICE, FIELD_TICK_VOLUME},
                             values);
  NotifyTickListChange change{};
  std::strncpy(change.szID, "2330.TW", MV_SYMBOL_ID_SIZE - 1);
  change.nTickIndex = TICK_TRADES;
  change.nStart = 5000;
  change.nCount = 2;
  CRect invalid, volume;
  for (int round = 0; round < 3; ++round)
    m_chart->OnStockNotice(MVS_SymbolTickListChange, &change, &invalid, &volume, TRUE);
  EXPECT_FALSE(m_chart->IsBucketJobRunning()) << "a list that grew is not built afresh";
  EXPECT_EQ(m_chart->GetSecondsBars(), Expected());
  EXPECT_EQ(m_chart->GetSecondsBars()[48599 / 5 - 32400 / 5].close, 99000);

  // The whole list anew: the long day goes to the worker again and comes out the same.
  change.nStart = 0;
  change.nCount = 5002;
  m_chart->OnStockNotice(MVS_SymbolTickListChange, &change, &invalid, &volume, TRUE);
  EXPECT_TRUE(m_chart->IsBucketJobRunning());
  ASSERT_TRUE(PumpUntil([&] { return !m_chart->IsBucketJobRunning(); }));
  EXPECT_EQ(m_chart->GetSecondsBars(), Expected());

  // Two rebuilds of the same symbol on the same screen with the same length: one log line.
  QoLog().Close();
  std::string log;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path());
    log += std::string(std::istreambuf_iterator<char>(in), {});
  }
  const std::string line = "[2330.TW]TickChart InitChartDrawSecs MaxRes:1920 MergeSecs:5";
  const size_t first = log.find(line);
  EXPECT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find(line, first + 1), std::string::npos) << log;
}

TEST_F(TickChartSecondsTest, ALateResultForAnotherSymbolIsDropped) {
  FillDay(*m_pane.m_pKey, 20000, 100000);
  Rebuild();
  ASSERT_TRUE(m_chart->IsBucketJobRunning());
  // The worker finishes and posts while the UI thread is busy elsewhere (no message handled).
  ASSERT_TRUE(WaitUntil([] { return CTickChartWnd::GetLiveBucketWorkers() == 0; }));
  // Then the symbol changes before the message is handled: another key, a short day.
  auto other = std::make_unique<CStockKey>("2317.TW", 1, 0);
  other->SetTradeTimes({9001330});
  FillDay(*other, 500, 20000);
  m_pane.m_pKey = std::move(other);
  m_chart->OnSymbolChanged();  // as the pane tells it
  EXPECT_FALSE(m_chart->IsBucketJobRunning());
  PumpPosted();
  EXPECT_EQ(m_chart->GetSecondsBars(), Expected());
  for (const SecondsBar& b : m_chart->GetSecondsBars()) {
    if (b.IsEmpty()) continue;
    ASSERT_LT(b.high, 100000);  // nothing of the first symbol's prices
  }

  // The same with a long day on the new symbol: its own job's result is the one merged.
  FillDay(*m_pane.m_pKey, 20000, 100000);
  Rebuild();
  ASSERT_TRUE(WaitUntil([] { return CTickChartWnd::GetLiveBucketWorkers() == 0; }));
  auto third = std::make_unique<CStockKey>("2454.TW", 1, 0);
  third->SetTradeTimes({9001330});
  FillDay(*third, 12000, 30000);
  m_pane.m_pKey = std::move(third);
  m_chart->OnSymbolChanged();
  ASSERT_TRUE(PumpUntil([&] { return !m_chart->IsBucketJobRunning(); }));
  EXPECT_EQ(m_chart->GetSecondsBars(), Expected());
}

TEST_F(TickChartSecondsTest, ALateResultForThePreviousDayIsDropped) {
  FillDay(*m_pane.m_pKey, 20000, 100000);
  Rebuild();
  ASSERT_TRUE(WaitUntil([] { return CTickChartWnd::GetLiveBucketWorkers() == 0; }));
  // A new day of the same symbol starts before the worker's message is handled.
  FillDay(*m_pane.m_pKey, 500, 20000);
  NotifySymbolQuote rec{};
  std::strncpy(rec.szID, "2330.TW", MV_SYMBOL_ID_SIZE - 1);
  CRect invalid, volume;
  m_chart->OnStockNotice(MVS_Sunrise, &rec, &invalid, &volume, TRUE);
  EXPECT_FALSE(m_chart->IsBucketJobRunning());
  m_chart->OnStockNotice(MVS_SymbolTick, &rec, &invalid, &volume, TRUE);
  PumpPosted();
  EXPECT_EQ(m_chart->GetSecondsBars(), Expected());
  for (const SecondsBar& b : m_chart->GetSecondsBars()) {
    if (!b.IsEmpty()) {
      ASSERT_LT(b.high, 100000);  // nothing of the day before
    }
  }
}

TEST_F(TickChartSecondsTest, DestroyingTheWindowStopsItsWorker) {
  const std::filesystem::path dir = QoTestScratch() / "TickChartSecondsStop";
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(QoLog().Open(dir.string().c_str(), "Qo", "QO", FALSE, TRUE));
  FillDay(*m_pane.m_pKey, 200000, 100000);
  Rebuild();
  ASSERT_TRUE(m_chart->IsBucketJobRunning());
  m_chart->DestroyWindow();
  m_chart.reset();
  // The worker leaves on its own, stopped before its next tick, and posts nothing.
  EXPECT_TRUE(PumpUntil([] { return CTickChartWnd::GetLiveBucketWorkers() == 0; }));
  PumpPosted();
  QoLog().Close();
  std::string log;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path());
    log += std::string(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_NE(log.find("CTickChartWnd::DoThreadProc UI terminal!"), std::string::npos) << log;
  EXPECT_EQ(log.find("CTickChartWnd::DoThreadProc PostMessage fails!"), std::string::npos) << log;
}

}  // namespace
