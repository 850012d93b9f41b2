// The intraday chart's benchmarks, overlays and marks: a benchmark's price on the chart's scale,
// sessions widened by benchmarks, odd-lot periods and indicator points, the placement of trade
// marks, the CDP levels read from the symbol's items and drawn with their marks and balloon,
// the alert lines, the day's high/low labels and the excluded ticks.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "QoAlert/QoAlertMgr.h"
#include "TickChartTestChart.h"
#include "TickChildFixture.h"
#include "TickTestPane.h"
#include "feed/DBData.h"
#include "qo/quote/BenchmarkList.h"
#include "qo/tick/TickChartOverlay.h"
#include "qo/tick/TickChartWnd.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeCenter.h"
#include "qoTrade/TradeTypes.h"
#include "qoUI/BalloonHelp.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"

namespace {

using tick_test::TickWindowTest;
namespace ov = tickoverlay;

// ---- The rules ----

TEST(TickOverlayRules, BenchmarkPriceOnTheChartScale) {
  struct Case {
    int list;
    double price;
    int benchRef, mainRef, mainDec, benchDec;
    double want;
  } cases[] = {
      {0, 1500, 1000, 5000, 2, 2, 7500},     // in proportion to the references
      {0, 1000, 1000, 5000, 2, 0, 5000},     // at its reference: on the chart's reference
      {0, 1500, 0, 5000, 2, 2, 0},           // no benchmark reference
      {1, 12345, 1000, 5000, 1, 2, 1234.5},  // two decimals on a one-decimal chart
      {1, 500, 1000, 5000, 2, 0, 50000},    {2, 1500, 1000, 5000, 2, 2, 0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(
        ov::BenchPriceToMain(c.list, c.price, c.benchRef, c.mainRef, c.mainDec, c.benchDec), c.want)
        << "list " << c.list << " price " << c.price;
  EXPECT_EQ(ov::BenchColourSlot(0), 79);
  EXPECT_EQ(ov::BenchColourSlot(3), 82);
  EXPECT_EQ(ov::BenchColourSlot(8), 87);
  for (int i = 9; i <= 11; ++i) EXPECT_EQ(ov::BenchColourSlot(i), 88);
}

TEST(TickOverlayRules, OddLotPeriodsFollowTheSessionsThatEndBeforeThem) {
  struct Case {
    int tail;
    std::vector<UINT> wantStarts, wantEnds;
  } cases[] = {
      // 09:00-13:30 with 7 tail minutes ends at 13:37, before the period at 13:40.
      {7, {32400, 49200}, {49020, 52620}},
      // With 10 the regular session reaches 13:40: the period is not appended.
      {10, {32400}, {49200}},
  };
  for (const Case& c : cases) {
    UINT s = 0, e = 0;
    ASSERT_TRUE(ov::PeriodOfTradeTime(9001330, c.tail, &s, &e));
    std::vector<UINT> starts{s}, ends{e};
    ASSERT_TRUE(ov::PeriodOfTradeTime(13401430, c.tail, &s, &e));
    ov::AddOddLotPeriods(starts, ends, {{s, e}});
    EXPECT_EQ(starts, c.wantStarts) << "tail " << c.tail;
    EXPECT_EQ(ends, c.wantEnds) << "tail " << c.tail;
  }
  // Two sessions ending before one period append it once.
  std::vector<UINT> starts{30000, 36000}, ends{33000, 40000};
  ov::AddOddLotPeriods(starts, ends, {{50000, 52000}});
  EXPECT_EQ(starts, (std::vector<UINT>{30000, 36000, 50000}));
  EXPECT_EQ(ends, (std::vector<UINT>{33000, 40000, 52000}));
  UINT s = 0, e = 0;
  EXPECT_FALSE(ov::PeriodOfTradeTime(0, 7, &s, &e));
  EXPECT_FALSE(ov::PeriodOfTradeTime(INT_MIN, 7, &s, &e));
}

TEST(TickOverlayRules, IndicatorPointsStretchTheSessions) {
  // 09:00-12:00 and 13:00-13:30; points from 08:45 to 13:45.
  std::vector<UINT> starts{32400, 46800}, ends{43200, 48600};
  ov::ClampSessions(starts, ends, 31500, 49500);
  EXPECT_EQ(starts, (std::vector<UINT>{31500, 46800}));
  EXPECT_EQ(ends, (std::vector<UINT>{43200, 49500}));
  // Points inside the sessions change nothing.
  std::vector<UINT> s2{32400}, e2{48600};
  ov::ClampSessions(s2, e2, 33000, 40000);
  EXPECT_EQ(s2, (std::vector<UINT>{32400}));
  EXPECT_EQ(e2, (std::vector<UINT>{48600}));
}

TEST(TickOverlayRules, WidenedSessionsKeepTheirDay) {
  std::tm day{};
  day.tm_year = 126;
  day.tm_mon = 5;
  day.tm_mday = 1;
  day.tm_isdst = -1;
  const long long midnight = std::mktime(&day);
  ov::SessionPairs sessions{{midnight + 32400, midnight + 43200},
                            {midnight + 46800, midnight + 48600}};
  ov::WidenSessions(sessions, {midnight + 31500, midnight + 49500});
  EXPECT_EQ(sessions[0].first, midnight + 31500);
  EXPECT_EQ(sessions[1].second, midnight + 49500);
  EXPECT_EQ(sessions[0].second, midnight + 43200);
  // A period of another day leaves them.
  ov::WidenSessions(sessions, {midnight + 86400 + 20000, midnight + 86400 + 60000});
  EXPECT_EQ(sessions[0].first, midnight + 31500);
  EXPECT_EQ(sessions[1].second, midnight + 49500);
  // Back in seconds of the day: a widened session that runs past midnight only lowers the
  // start of its session, and only when it begins before that session's end.
  std::vector<UINT> starts{32400, 54000, 70000}, ends{48600, 60000, 80000};
  ov::ApplyWidenedSessions({{31500, 49500}, {50000, 18000}, {82000, 3000}}, starts, ends);
  EXPECT_EQ(starts, (std::vector<UINT>{31500, 50000, 70000}));
  EXPECT_EQ(ends, (std::vector<UINT>{49500, 60000, 80000}));
}

TEST(TickOverlayRules, TradeMarkKeysTextsAndColours) {
  EXPECT_EQ(ov::TradeMarkKey(0, 32700, 1050), "32700_1050");
  EXPECT_EQ(ov::TradeMarkKey(1, 32700, 1050), "327001050");
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 5;
  t.tm_mday = 1;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 59;
  t.tm_isdst = -1;
  EXPECT_EQ(ov::MinuteOfDay(std::mktime(&t)), 32700);
  t.tm_sec = 1;
  EXPECT_EQ(ov::MinuteOfDay(std::mktime(&t)), 32700);
  struct Case {
    char side;
    int type;
    UINT label;
    int slot;
  } cases[] = {{'B', 1, 39011, 423}, {'B', 4, 40153, 425}, {'S', 1, 39012, 424},
               {'S', 4, 40154, 426}, {'B', 2, 0, 0},       {'X', 1, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ov::TradeMarkLabelId(c.side, c.type), c.label) << c.side << c.type;
    EXPECT_EQ(ov::TradeMarkColourSlot(c.side, c.type), c.slot) << c.side << c.type;
  }
  EXPECT_TRUE(ov::OrderMarkShows(4, 10, 10, 0, 0));
  EXPECT_TRUE(ov::OrderMarkShows(1, 10, 3, 2, 1));
  EXPECT_FALSE(ov::OrderMarkShows(1, 10, 4, 6, 1));  // cancelled and matched: all of it
  EXPECT_FALSE(ov::OrderMarkShows(1, 10, 0, 0, 2));  // not working
}

TEST(TickOverlayRules, TradeMarksStackAndStayInTheArea) {
  const CRect area(0, 0, 200, 100);
  ov::MarkText t;
  t.label = CSize(20, 10);
  t.value = CSize(30, 12);
  t.quarter = 3;
  struct Case {
    int x, y;
    BOOL above, toLeft, ok;
    CRect arrow, box;
  } cases[] = {
      {100, 50, TRUE, FALSE, TRUE, CRect(97, 38, 103, 50), CRect(97, 26, 147, 38)},
      {100, 50, FALSE, FALSE, TRUE, CRect(97, 50, 103, 62), CRect(97, 62, 147, 74)},
      {100, 50, TRUE, TRUE, TRUE, CRect(97, 38, 103, 50), CRect(53, 26, 103, 38)},
      {180, 50, FALSE, FALSE, FALSE, CRect(), CRect()},   // passes the right edge
      {20, 50, TRUE, TRUE, FALSE, CRect(), CRect()},      // passes the left edge
      {100, 20, TRUE, FALSE, FALSE, CRect(), CRect()},    // passes the top
      {100, 80, FALSE, FALSE, FALSE, CRect(), CRect()},   // passes the bottom
      {100, 150, FALSE, FALSE, FALSE, CRect(), CRect()},  // the point is outside
  };
  for (const Case& c : cases) {
    CRect arrow, box, text;
    const BOOL ok = ov::PlaceFirstMark(area, t, c.x, c.y, c.above, c.toLeft, &arrow, &box, &text);
    EXPECT_EQ(ok, c.ok) << c.x << "," << c.y;
    if (!ok || !c.ok) continue;
    EXPECT_EQ(arrow, c.arrow);
    EXPECT_EQ(box, c.box);
    EXPECT_EQ(text, CRect(box.left + 20, box.top, box.right, box.bottom));
  }
  // A further mark stacks on the previous box, one line higher (above) or lower (below).
  CRect box, text;
  ASSERT_TRUE(ov::PlaceNextMark(area, t, 97, 26, TRUE, &box, &text));
  EXPECT_EQ(box, CRect(97, 14, 147, 26));
  ASSERT_TRUE(ov::PlaceNextMark(area, t, 97, 74, FALSE, &box, &text));
  EXPECT_EQ(box, CRect(97, 74, 147, 86));
  EXPECT_FALSE(ov::PlaceNextMark(area, t, 97, 8, TRUE, &box, &text));
  EXPECT_FALSE(ov::PlaceNextMark(area, t, 160, 50, TRUE, &box, &text));
}

TEST(TickOverlayRules, PriceTagsAndMarksPlacement) {
  const CRect area(0, 10, 300, 200);
  CRect label, price;
  // Room above the line: the tag rests on it.
  ov::PriceTagBoxes(area, 100, CSize(24, 12), CSize(40, 14), &label, &price);
  EXPECT_EQ(label, CRect(231, 85, 255, 99));
  EXPECT_EQ(price, CRect(255, 85, 295, 99));
  // Near the top it hangs below the line.
  ov::PriceTagBoxes(area, 20, CSize(24, 12), CSize(40, 14), &label, &price);
  EXPECT_EQ(label, CRect(231, 21, 255, 35));
  EXPECT_EQ(price, CRect(255, 21, 295, 35));
  EXPECT_EQ(ov::CdpMarkBox(CRect(300, 10, 312, 200), 60, 8, 12), CRect(300, 56, 308, 64));
  BOOL mirrored = TRUE;
  EXPECT_EQ(ov::MaxMinBox(100, 50, 40, 12, TRUE, 300, &mirrored), CRect(100, 38, 140, 50));
  EXPECT_FALSE(mirrored);
  EXPECT_EQ(ov::MaxMinBox(100, 50, 40, 12, FALSE, 300, &mirrored), CRect(100, 50, 140, 62));
  EXPECT_EQ(ov::MaxMinBox(280, 50, 40, 12, TRUE, 300, &mirrored), CRect(240, 38, 280, 50));
  EXPECT_TRUE(mirrored);
  EXPECT_EQ(ov::AlertPriceOf("10.5", 2), 1050);
  EXPECT_EQ(ov::AlertPriceOf("10.555", 2), 1056);
  EXPECT_EQ(ov::AlertPriceOf("7", 0), 7);
}

// ---- The window ----

class CTestOverlayChart : public tick_test::CScaleSetChart {
 public:
  const std::vector<UINT>& Starts() const { return m_sessionStarts; }
  const std::vector<UINT>& Ends() const { return m_sessionEnds; }
  BOOL Layout(TickLayout* pOut) { return GetToolLayout(nullptr, pOut); }
  // A benchmark key of a list, owned by the window.
  CStockKey* AddBench(int list, std::unique_ptr<CStockKey> key) {
    m_benchKeys[list].push_back(std::move(key));
    m_drawCache.benchAnchors.assign(m_benchKeys[list].size(), SeriesAnchor());
    m_drawCache.benchLastIndex.assign(m_benchKeys[list].size(), -1);
    return m_benchKeys[list].back().get();
  }
  void SetMax(int pos, int price) {
    m_nMaxPos = pos;
    m_nMaxPrice = price;
  }
  void SetMin(int pos, int price) {
    m_nMinPos = pos;
    m_nMinPrice = price;
  }
  // The tick-by-tick axis from the first trade on, four pixels a tick.
  void ShowTicks() {
    m_bTickMode = TRUE;
    m_nFirstVisibleTick = 0;
    m_nSlotWidth = 4;
    FillVisibleTickTimes();
  }
  void Exclude(int tick) { m_excludedTicks.insert(tick); }
  CRect MaxLabel() const { return m_rcMaxLabel; }
  CRect MinLabel() const { return m_rcMinLabel; }
  int HoverCdp() const { return m_nHoverCdp; }
  // The event items' texts (field 197 of list 28), which the test key cannot hold.
  std::vector<std::string> eventTexts;
  int GetTickFieldString(CStockKey* pKey, int nListKind, int nIndex, int nField, std::string* pOut,
                         int nFlag) override {
    if (nListKind == 28 && nField == 197 && nIndex >= 0 &&
        nIndex < static_cast<int>(eventTexts.size())) {
      *pOut = eventTexts[static_cast<size_t>(nIndex)];
      return 0;
    }
    return CTickChartWnd::GetTickFieldString(pKey, nListKind, nIndex, nField, pOut, nFlag);
  }
};

class TickChartOverlayTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    CTickModeData& s = m_pane.m_settings;
    s.SetShowMaxMinPrice(0);
    s.SetShowCDP(0);
    s.SetVolume(1);
    s.SetShowInd(0);
    s.SetChart(1);
    s.SetLineColor(2);
    s.SetLineWidth(2);
    s.SetShowBenchmark(false);
    CStockKey& key = *m_pane.m_pKey;
    key.SetSymbolType(1);
    key.SetDecimalPt(2);
    key.SetField(6, 10000);
    key.SetField(10, 11000);
    key.SetField(11, 9000);
    key.SetTradeTimes({9001330});
    std::vector<int32_t> minutes, trades;
    for (int m = 0; m < kMinutes; ++m) {
      const int close = 10000 + ((m * 37) % 41 - 20) * 10;
      minutes.insert(minutes.end(), {32400 + 60 * m, close - 10, close + 20, close - 30, close, 5});
      trades.insert(trades.end(), {32400 + 60 * m + 30, close, 5});
    }
    key.SetTickList(50, {47, 511, 512, 513, 514, 515}, minutes);
    key.SetTickList(1, {47, 48, 51}, trades);
    m_chart.SetParentPane(&m_pane);
    ASSERT_TRUE(m_chart.CreateChild(&m_pane, 0));
    m_chart.MoveWindow(0, 0, 400, 300);
    Prepare();
  }
  void TearDown() override {
    if (m_chart.GetSafeHwnd()) m_chart.DestroyWindow();
    TickWindowTest::TearDown();
  }
  void Prepare() {
    m_chart.SetLimitsDay(kMinutes);
  }
  void Paint(win::CDrawRecorder& rec) { tick_test::RecordRepaint(m_chart, rec, FALSE); }
  // The index as a benchmark: two decimals, its reference at 2000.00.
  static std::unique_ptr<CStockKey> IndexBench() {
    auto bench = std::make_unique<CStockKey>("TSE01.TW", 1, 0);
    bench->SetSymbolType(1);
    bench->SetDecimalPt(2);
    bench->SetField(6, 200000);
    return bench;
  }
  CRect PriceArea() {
    CRect rc;
    EXPECT_TRUE(m_chart.GetPriceAreaRect(nullptr, &rc));
    return rc;
  }
  // The row of a price as the paint maps it (limits 10 % either side of the reference).
  int RowOf(int price) {
    RECT upper{}, lower{};
    int top = 0, bottom = 0, ref = 0;
    BOOL single = TRUE;
    EXPECT_TRUE(m_chart.GetPricePaintFrame(m_pane.m_pKey.get(), PriceArea(), &upper, &lower, &top,
                                           &bottom, &ref, &single));
    return CTickChartWnd::YOfPrice(price, upper, lower, ref, top, bottom, single);
  }
  std::vector<win::DrawRecord> LinesIn(const win::CDrawRecorder& rec, COLORREF colour) {
    std::vector<win::DrawRecord> out;
    for (const auto& r : rec.Find("LineTo"))
      if (r.colour == colour) out.push_back(r);
    return out;
  }
  // One-pixel rows filled across the price area in a colour (level lines).
  std::vector<win::DrawRecord> RowsIn(const win::CDrawRecorder& rec, COLORREF colour) {
    std::vector<win::DrawRecord> out;
    for (const auto& r : rec.Find("FillSolidRect"))
      if (r.colour == colour && r.rc.Height() == 1) out.push_back(r);
    return out;
  }
  const win::DrawRecord* TextOf(const win::CDrawRecorder& rec, const std::string& text) {
    static win::DrawRecord found;
    for (const auto& r : rec.Find("DrawText"))
      if (r.text == text) {
        found = r;
        return &found;
      }
    return nullptr;
  }

  static constexpr int kMinutes = 60;
  CTestOverlayChart m_chart;
};

TEST_F(TickChartOverlayTest, BenchmarkPriceFollowsTheListInUse) {
  auto bench = std::make_unique<CStockKey>("TSE01.TW", 1, 0);
  bench->SetDecimalPt(2);
  CStockKey* b = bench.get();
  m_pane.m_settings.SetBenchmarkIndex(0);
  EXPECT_DOUBLE_EQ(m_chart.BenchPriceToMain(b, 1500, 1000, m_pane.m_pKey.get(), 5000), 7500);
  m_pane.m_settings.SetBenchmarkIndex(1);
  EXPECT_DOUBLE_EQ(m_chart.BenchPriceToMain(b, 1500, 1000, m_pane.m_pKey.get(), 5000), 1500);
  // Without settings the chart takes list 1.
  m_pane.m_bHasSettings = FALSE;
  EXPECT_DOUBLE_EQ(m_chart.BenchPriceToMain(b, 1500, 1000, m_pane.m_pKey.get(), 5000), 1500);
  m_pane.m_bHasSettings = TRUE;
}

TEST_F(TickChartOverlayTest, ListOneBenchmarksWidenTheSessions) {
  auto bench = std::make_unique<CStockKey>("FITX00.TF", 1, 0);
  bench->SetTradeTimes({8451345});
  m_chart.AddBench(1, std::move(bench));
  CTickModeData& s = m_pane.m_settings;
  struct Case {
    bool show;
    int list;
    UINT start, end;
  } cases[] = {
      {true, 1, 31500, 49500},            // widened to the benchmark's 08:45-13:45
      {true, 0, 32400, 49200},            // list 0 compares shapes only
      {false, 1, 32400, 48600 + 7 * 60},  // no benchmarks: a stock's 7 minutes
  };
  for (const Case& c : cases) {
    s.SetShowBenchmark(c.show);
    s.SetBenchmarkIndex(c.list);
    ASSERT_TRUE(m_chart.BuildSessions(m_pane.m_pKey.get(), &s));
    EXPECT_EQ(m_chart.Starts(), std::vector<UINT>{c.start}) << c.show << " list " << c.list;
    EXPECT_EQ(m_chart.Ends(), std::vector<UINT>{c.end}) << c.show << " list " << c.list;
  }
  // Two sessions: the benchmark lowers the first start; only the last keeps the tail.
  m_pane.m_pKey->SetTradeTimes({9001130, 13001400});
  s.SetShowBenchmark(true);
  s.SetBenchmarkIndex(1);
  ASSERT_TRUE(m_chart.BuildSessions(m_pane.m_pKey.get(), &s));
  EXPECT_EQ(m_chart.Starts(), (std::vector<UINT>{31500, 46800}));
  EXPECT_EQ(m_chart.Ends(), (std::vector<UINT>{41400, 50400 + 600}));
}

TEST_F(TickChartOverlayTest, BenchmarkLineStartsOnTheChartReference) {
  CTickModeData& s = m_pane.m_settings;
  s.SetShowBenchmark(true);
  s.SetBenchmarkIndex(0);
  auto bench = IndexBench();
  std::vector<int32_t> minutes;
  for (int m = 0; m < kMinutes; ++m) {
    const int close = 200000 + m * 100;
    minutes.insert(minutes.end(), {32400 + 60 * m, close, close + 50, close - 50, close, 9});
  }
  bench->SetTickList(50, {47, 511, 512, 513, 514, 515}, minutes);
  m_chart.AddBench(0, std::move(bench));
  win::CDrawRecorder rec;
  Paint(rec);
  const auto lines = LinesIn(rec, Slot(79));
  ASSERT_GT(lines.size(), static_cast<size_t>(kMinutes / 2)) << rec.Dump();
  // The lead-in at the benchmark's reference, drawn on the chart's reference row.
  const CRect price = PriceArea();
  EXPECT_EQ(lines[0].pts[0], CPoint(price.left, RowOf(10000)));
  EXPECT_EQ(lines[0].pts[1], CPoint(price.left + 10, RowOf(10000)));
  EXPECT_EQ(lines[0].penWidth, 2);
  // Its rise of 2.95 % ends above the reference, and the price line is drawn after it.
  const int lastY = lines.back().pts[1].y;
  EXPECT_LT(lastY, RowOf(10200));
  const auto& all = rec.Records();
  auto lastBench = std::find_if(all.rbegin(), all.rend(), [&](const win::DrawRecord& r) {
    return r.op == "LineTo" && r.colour == Slot(79);
  });
  auto lastPrice = std::find_if(all.rbegin(), all.rend(), [&](const win::DrawRecord& r) {
    return r.op == "LineTo" &&
           (r.colour == Slot(76) || r.colour == Slot(77) || r.colour == Slot(78));
  });
  ASSERT_NE(lastPrice, all.rend());
  EXPECT_LT(lastPrice - all.rbegin(), lastBench - all.rbegin());
  // A benchmark of another trading date is not drawn.
  m_pane.m_pKey->SetField(3, 1700000000);
  win::CDrawRecorder other;
  Paint(other);
  EXPECT_TRUE(LinesIn(other, Slot(79)).empty());
}

// New minutes of a benchmark that leave the scale alone repaint the strip at the line's end,
// not the whole price area.
TEST_F(TickChartOverlayTest, ABenchmarksNewMinuteRepaintsItsStrip) {
  CTickModeData& s = m_pane.m_settings;
  s.SetShowBenchmark(true);
  s.SetBenchmarkIndex(0);
  auto bench = IndexBench();
  std::vector<int32_t> minutes;
  auto add = [&](int m) {
    const int close = 200000 + (m % 5) * 100;
    minutes.insert(minutes.end(), {32400 + 60 * m, close, close + 50, close - 50, close, 9});
  };
  for (int m = 0; m < kMinutes / 2; ++m) add(m);
  bench->SetTickList(50, {47, 511, 512, 513, 514, 515}, minutes);
  CStockKey* key = m_chart.AddBench(0, std::move(bench));
  win::CDrawRecorder rec;
  Paint(rec);
  ASSERT_FALSE(LinesIn(rec, Slot(79)).empty()) << rec.Dump();
  NotifySymbolQuote notice{};
  std::strncpy(notice.szID, "tse01.tw", MV_SYMBOL_ID_SIZE - 1);
  CRect invalid;
  // A first notice settles the scale on the benchmark's day.
  m_chart.OnBenchNotice(key, MVS_SymbolTick, &notice, &invalid, TRUE);
  add(kMinutes / 2);
  key->SetTickList(50, {47, 511, 512, 513, 514, 515}, minutes);
  m_chart.OnBenchNotice(key, MVS_SymbolTick, &notice, &invalid, TRUE);
  TickLayout l;
  ASSERT_TRUE(m_chart.Layout(&l));
  const CRect price = l.price;
  const int newest = m_chart.XOfTime(price, 32400 + 60 * (kMinutes / 2), FALSE);
  EXPECT_FALSE(invalid.IsRectEmpty());
  EXPECT_LT(invalid.Width(), price.Width() / 4) << invalid.left << ".." << invalid.right;
  EXPECT_LE(invalid.left, newest);
  EXPECT_GT(invalid.right, newest);
}

TEST_F(TickChartOverlayTest, ByTickBenchmarkIsThinnerAndSkipsExcludedTicks) {
  CTickModeData& s = m_pane.m_settings;
  s.SetShowBenchmark(true);
  s.SetBenchmarkIndex(0);
  auto bench = IndexBench();
  std::vector<int32_t> trades;
  for (int m = 0; m < kMinutes; ++m)
    trades.insert(trades.end(), {32400 + 60 * m + 30, 200000 + m * 100});
  bench->SetTickList(1, {47, 48}, trades);
  m_chart.AddBench(0, std::move(bench));
  m_chart.ShowTicks();
  m_chart.Exclude(5);
  win::CDrawRecorder rec;
  Paint(rec);
  const auto lines = LinesIn(rec, Slot(79));
  ASSERT_GT(lines.size(), 20u) << rec.Dump();
  EXPECT_EQ(lines[0].penWidth, 1);  // "LineWidth" 2, one thinner
  const CRect price = PriceArea();
  const int excludedX = m_chart.XOfSlotTime(price, 32400 + 5 * 60 + 30);
  for (const auto& l : lines) {
    EXPECT_NE(l.pts[1].x, excludedX) << l.ToString();
    EXPECT_GE(l.pts[1].x, l.pts[0].x);  // never leftwards
  }
}

TEST_F(TickChartOverlayTest, CdpLevelsComeFromTheItemsAndShowTheirBalloon) {
  CStockKey& key = *m_pane.m_pKey;
  key.SetDBItems(DB_PRICE_LEVELS,
                 {{"AH", "105.5"}, {"NH", "103"}, {"NL", "98"}, {"AL", "98"}, {"H5", "120"}});
  CStockKey::SetInfoRecords(
      INFO_PRICE_LEVEL_NAMES,
      {{"AH", "最高值"}, {"NH", "近高值"}, {"NL", "近低值"}, {"AL", "最低值"}, {"H5", "五日高點"}});
  ASSERT_TRUE(m_chart.LoadCdpLevels(&key));
  EXPECT_EQ(m_chart.GetCdpLevel(0).nValue, 10550);
  EXPECT_EQ(m_chart.GetCdpLevel(1).nValue, 10300);
  EXPECT_EQ(m_chart.GetCdpLevel(0).text, "最高值");
  // Two levels at one price share one label.
  EXPECT_EQ(m_chart.GetCdpLevel(2).text, "最低值\n近低值");
  EXPECT_EQ(m_chart.GetCdpLevel(3).text, "最低值\n近低值");

  m_pane.m_settings.SetShowCDP(1);
  win::CDrawRecorder rec;
  Paint(rec);
  const auto lines = RowsIn(rec, Slot(441));
  ASSERT_EQ(lines.size(), 4u) << rec.Dump();
  const CRect price = PriceArea();
  EXPECT_EQ(lines[0].rc.left, price.left + 1);
  EXPECT_EQ(lines[0].rc.right, price.right - 1);
  EXPECT_NEAR(lines[0].rc.top, RowOf(10550), 1);
  EXPECT_LT(lines[0].rc.top, lines[1].rc.top);  // the highest level highest up
  std::vector<win::DrawRecord> stars;
  for (const auto& r : rec.Find("DrawText"))
    if (r.text == "*") stars.push_back(r);
  ASSERT_EQ(stars.size(), 4u);
  EXPECT_EQ(stars[0].colour, Slot(442));
  EXPECT_GE(stars[0].rc.left, price.right);

  // Resting on a label shows its balloon once; another label replaces it.
  const CRect label0 = m_chart.GetCdpLevel(0).rcLabel;
  ASSERT_FALSE(label0.IsRectEmpty());
  m_chart.OnCdpHover(label0.left, label0.top + 1);
  CBalloonHelp* first = m_chart.GetCdpBalloon();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetText(), m_chart.GetCdpLevel(0).title + "\n最高值");
  m_chart.OnCdpHover(label0.left + 1, label0.top + 1);
  EXPECT_EQ(m_chart.GetCdpBalloon(), first);
  const CRect label1 = m_chart.GetCdpLevel(1).rcLabel;
  m_chart.OnCdpHover(label1.left, label1.top + 1);
  EXPECT_EQ(m_chart.HoverCdp(), 1);
  ASSERT_NE(m_chart.GetCdpBalloon(), nullptr);
  EXPECT_NE(m_chart.GetCdpBalloon()->GetText(), m_chart.GetCdpLevel(0).title + "\n最高值");
  m_chart.RemoveCdpBalloon();
  EXPECT_EQ(m_chart.GetCdpBalloon(), nullptr);
  CStockKey::SetInfoRecords(INFO_PRICE_LEVEL_NAMES, {});
}

TEST_F(TickChartOverlayTest, AlertLinesAtTheUsersActivePrices) {
  {
    std::unique_lock<CRWLock> lock(CQoAlertMgr::AlertWLock());
    auto& map = CQoAlertMgr::AlertMap();
    map.clear();
    map["2330.TW"].conditions = {{"2330.TW", 48, 2, "105.5", 1},
                                 {"2330.TW", 48, 2, "97", 0},    // not active
                                 {"2330.TW", 79, 2, "1.5", 1},   // not the trade price
                                 {"2330.TW", 48, 0, "103", 1}};  // not a reached price
    map["2317.TW"].conditions = {{"2317.TW", 48, 2, "99", 1}};
  }
  m_chart.LoadAlertPrices();
  EXPECT_EQ(m_chart.GetAlertPrices(), std::vector<std::string>{"105.5"});
  m_pane.m_settings.SetShowAlertPrice(1);
  win::CDrawRecorder rec;
  Paint(rec);
  const auto lines = RowsIn(rec, RGB(255, 0, 128));
  ASSERT_EQ(lines.size(), 1u) << rec.Dump();
  const int y = lines[0].rc.top;
  EXPECT_NEAR(y, RowOf(10550), 1);
  const win::DrawRecord* tag = TextOf(rec, win::LoadStringText(47363));
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->colour, RGB(255, 0, 128));
  EXPECT_EQ(tag->rc.bottom, y - 1);  // resting on the line
  // The line's pixels are the alert colour.
  const CRect price = PriceArea();
  EXPECT_EQ(m_chart.GetSurface().GetPixel(price.left + 40, y), RGB(255, 0, 128));
  // Off: no line.
  m_pane.m_settings.SetShowAlertPrice(0);
  win::CDrawRecorder off;
  Paint(off);
  EXPECT_TRUE(RowsIn(off, RGB(255, 0, 128)).empty());
  std::unique_lock<CRWLock> lock(CQoAlertMgr::AlertWLock());
  CQoAlertMgr::AlertMap().clear();
}

TEST_F(TickChartOverlayTest, HighAndLowLabelsBesideTheirPoints) {
  m_pane.m_settings.SetShowMaxMinPrice(1);
  win::CDrawRecorder rec;
  Paint(rec);
  const CRect price = PriceArea();
  const CRect maxLabel = m_chart.MaxLabel();
  const CRect minLabel = m_chart.MinLabel();
  ASSERT_FALSE(maxLabel.IsRectEmpty()) << rec.Dump();
  ASSERT_FALSE(minLabel.IsRectEmpty());
  EXPECT_EQ(maxLabel.bottom, RowOf(10220));  // the high's label sits above its point
  EXPECT_EQ(minLabel.top, RowOf(9770));      // the low's below
  EXPECT_TRUE(price.PtInRect(maxLabel.TopLeft()));
  std::string text;
  m_pane.m_pKey->GetPriceString(10220, text, 0);
  const win::DrawRecord* drawn = TextOf(rec, win::LoadStringText(39145) + text);
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->colour, Slot(445));
  // A high at the chart's right edge is mirrored to the left of its point.
  CClientDC dc(&m_chart);
  RECT box{};
  std::string mirrored;
  m_chart.SetMax(32400 + 60 * (kMinutes - 1), 10220);
  ASSERT_TRUE(m_chart.CalcMaxMinRects(&dc, m_pane.m_pKey.get(), &m_pane.m_settings,
                                      m_pane.m_settings.GetSmallerFont(1), price, TRUE, &box,
                                      &mirrored));
  EXPECT_EQ(mirrored, text + win::LoadStringText(39146));
  // No high yet: no label.
  m_chart.SetMax(INT_MIN, INT_MIN);
  EXPECT_FALSE(m_chart.CalcMaxMinRects(&dc, m_pane.m_pKey.get(), &m_pane.m_settings,
                                       m_pane.m_settings.GetSmallerFont(1), price, TRUE, &box,
                                       &mirrored));
}

TEST_F(TickChartOverlayTest, TradeMarksGroupAndStack) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "deals", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  ASSERT_TRUE(DealMgr()->Init(&owner, 0, std::string(), 0));
  auto at = [](int h, int m, int s) {
    std::tm t{};
    std::time_t now = std::time(nullptr);
    localtime_r(&now, &t);
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    t.tm_isdst = -1;
    return std::mktime(&t);
  };
  auto record = [&](char side, int type, int h, int m, int s, double price) {
    CTradeQueryRecord r;
    r.symbol = "2330.TW";
    r.tTime = at(h, m, s);
    r.dPrice = price;
    r.nDecimals = 2;
    r.nOrderType = type;
    r.cSide = side;
    r.nOrdered = 10;
    r.nStatus = 1;
    return r;
  };
  CTradeCenter* center = DealMgr()->GetTradeCenter();
  center->SetQueryRecords(0, {record('B', 1, 9, 5, 59, 100.5), record('B', 1, 9, 5, 1, 100.5),
                              record('S', 1, 9, 20, 0, 101)});
  center->SetQueryRecords(1, {record('B', 4, 9, 5, 30, 100.5)});
  m_chart.LoadTradeMarks();
  const auto& marks = m_chart.GetTradeMarks();
  ASSERT_EQ(marks.size(), 3u);
  // Two orders at 09:05 share a mark; the deal there has its own.
  ASSERT_TRUE(marks.count("32700_10050"));
  EXPECT_EQ(marks.at("32700_10050").size(), 2u);
  ASSERT_TRUE(marks.count("3270010050"));
  EXPECT_EQ(marks.at("3270010050").size(), 1u);

  // Painted: the buy marks hang below their point, each one line under the one before.
  m_pane.m_settings.SetShowMOPrice(1);
  win::CDrawRecorder rec;
  Paint(rec);
  std::vector<win::DrawRecord> buys;
  for (const auto& r : rec.Find("DrawText"))
    if (r.text == win::LoadStringText(39011)) buys.push_back(r);
  ASSERT_EQ(buys.size(), 2u) << rec.Dump();
  EXPECT_EQ(buys[0].colour, Slot(423));
  EXPECT_EQ(buys[1].rc.left, buys[0].rc.left);
  EXPECT_EQ(buys[1].rc.top, buys[0].rc.bottom);
  EXPECT_GT(buys[0].rc.top, RowOf(10050));
  EXPECT_NE(TextOf(rec, win::LoadStringText(40153)), nullptr);
  EXPECT_NE(TextOf(rec, win::LoadStringText(39012)), nullptr);

  // A filled order shows no mark; a deal outside the sessions has none either.
  auto filled = record('S', 1, 9, 20, 0, 101);
  filled.nMatched = 10;
  center->SetQueryRecords(0, {filled});
  center->SetQueryRecords(1, {record('B', 4, 14, 0, 0, 100.5)});
  m_chart.LoadTradeMarks();
  win::CDrawRecorder none;
  Paint(none);
  EXPECT_EQ(TextOf(none, win::LoadStringText(39012)), nullptr);
  EXPECT_EQ(TextOf(none, win::LoadStringText(40153)), nullptr);

  center->SetQueryRecords(0, {});
  center->SetQueryRecords(1, {});
  m_chart.LoadTradeMarks();
  EXPECT_TRUE(m_chart.GetTradeMarks().empty());

  // A pushed fill of the user's goes into the store, whose notice the registered chart hears:
  // the fill is marked at once, and no longer once the chart left.
  m_chart.RegisterTradeNotices();
  COrder fill;
  fill.m_nDealType = DEAL_STOCK;
  fill.m_strSymbol = "2330";
  fill.m_strOrderNo = "0007";
  fill.m_nSide = 'B';
  fill.m_dPrice = 100.5;
  fill.m_nMatchVol = 1;
  fill.m_nReportFlags = ACTREP_DEAL;
  fill.m_nReportTime = static_cast<int32_t>(at(9, 30, 10));
  ASSERT_TRUE(center->TakeReport(fill));
  ASSERT_EQ(m_chart.GetTradeMarks().size(), 1u);
  EXPECT_TRUE(m_chart.GetTradeMarks().count("3420010050"));
  m_chart.UnregisterTradeNotices();
  center->Clear();
  EXPECT_EQ(m_chart.GetTradeMarks().size(), 1u);
  DealMgr()->Init(nullptr, 0, std::string(), 0);
  owner.DestroyWindow();
}

TEST_F(TickChartOverlayTest, CorrectedTicksAreExcluded) {
  const std::string mark = win::LoadStringText(39136);
  ASSERT_FALSE(mark.empty());
  m_pane.m_pKey->SetTickList(28, {47, 198}, {32430, 3, 32490, 5, 32550, 7});
  m_chart.eventTexts = {mark, mark + " ", "x"};
  m_chart.LoadExcludedTicks(0);
  EXPECT_TRUE(m_chart.IsExcludedTick(3));
  EXPECT_FALSE(m_chart.IsExcludedTick(5));
  EXPECT_FALSE(m_chart.IsExcludedTick(7));
  // A data notice reloads them: an item gone takes its tick back.
  m_chart.eventTexts = {"x", "x", mark};
  m_chart.LoadExcludedTicks(0);
  EXPECT_FALSE(m_chart.IsExcludedTick(3));
  EXPECT_TRUE(m_chart.IsExcludedTick(7));
}

TEST_F(TickChartOverlayTest, OddLotPeriodsWidenTheChartsSessions) {
  m_pane.m_pKey->SetOddTradeTimes({13401430});
  m_chart.SetSessions({32400}, {49020});
  m_chart.AddOddLotSessions();
  EXPECT_EQ(m_chart.Starts(), (std::vector<UINT>{32400, 49200}));
  EXPECT_EQ(m_chart.Ends(), (std::vector<UINT>{49020, 52620}));
}

}  // namespace
