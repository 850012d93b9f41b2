// The intraday chart's indicator control: the lists an indicator asks for, the calculator the
// settings make and replace, its run on new data, and the rounded scale of the indicator area.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "TickChildFixture.h"
#include "TickTestPane.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickIndicatorCalc.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/DrawRecorder.h"

namespace {

using tick_test::TickWindowTest;

class CIndTestChart : public CTickChartWnd {
 public:
  CTickIndicatorCalc* Calc() { return m_pIndicatorCalc.get(); }
  void SetRange(double high, double low) { m_dIndicatorMax = high, m_dIndicatorMin = low; }
  double Max() const { return m_dIndicatorMax; }
  double Min() const { return m_dIndicatorMin; }
  const double* Grid() const { return m_dIndicatorGrid; }
  const SeriesAnchor& IndicatorAnchor() const { return m_drawCache.indicatorAnchor; }
  // The newest ticks in view, four pixels a tick.
  int ShowNewestTicks() {
    m_nSlotWidth = 4;
    BOOL moved = FALSE;
    ScrollToNewest(GetStockKey(), &moved);
    FillVisibleTickTimes();
    return m_nFirstVisibleTick;
  }
};

class TickChartIndicatorTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    m_pane.m_settings.SetChart(1);
    m_pane.m_settings.SetShowInd(1);
    m_pane.m_settings.SetInd(6);
    CStockKey& key = *m_pane.m_pKey;
    key.SetTradeTimes({9001330});
    key.SetTickList(8, {47, 72, 74},
                    {9 * 3600 + 10, 10, 30, 9 * 3600 + 70, 20, 20, 9 * 3600 + 75, 60, 20});
    m_chart.SetParentPane(&m_pane);
    ASSERT_TRUE(m_chart.CreateChild(&m_pane, 0));
    m_chart.MoveWindow(0, 0, 400, 300);
  }
  void TearDown() override {
    if (m_chart.GetSafeHwnd()) m_chart.DestroyWindow();
    TickWindowTest::TearDown();
  }
  CIndTestChart m_chart;
};

TEST(TickChartIndicatorLists, ByIdAndSymbolType) {
  CIndTestChart chart;
  CStockKey stock("1101", 1, 0), index("TSE", 2, 0);
  struct Case {
    const char* name;
    CStockKey* key;
    int id;
    std::vector<int> lists;
  } cases[] = {
      {"14 for a stock", &stock, 14, {2}},
      {"14 for an index", &index, 14, {33, 36, 37}},
      {"65 takes the trade list", &stock, 65, {1}},
      {"outside 1..77", &stock, 90, {1}},
      {"67 pairs 55 with 51", &stock, 67, {55, 51}},
      {"9 for an index", &index, 9, {46}},
      {"an unlisted id reads 55", &stock, 3, {55}},
  };
  for (const Case& c : cases) EXPECT_EQ(chart.IndicatorLists(c.key, c.id), c.lists) << c.name;
  int companion = -1;
  EXPECT_TRUE(CTickChartWnd::GetCompanionIndicator(14, &companion));
  EXPECT_EQ(companion, 13);
  EXPECT_TRUE(CTickChartWnd::GetCompanionIndicator(36, &companion));
  EXPECT_EQ(companion, 36);
  EXPECT_FALSE(CTickChartWnd::GetCompanionIndicator(5, &companion));
  EXPECT_EQ(companion, 0);
}

TEST_F(TickChartIndicatorTest, TheSettingMakesTheCalculatorAndANewIdReplacesIt) {
  m_chart.OnIndicatorSettingChanged();
  ASSERT_NE(m_chart.Calc(), nullptr);
  EXPECT_EQ(m_chart.Calc()->GetIndicatorId(), 6);
  EXPECT_EQ(m_chart.Calc()->GetTickPointCount(), 3);
  EXPECT_DOUBLE_EQ(m_chart.Calc()->GetTickPoints()[2].line3, 75.0);
  BOOL percent = FALSE;
  EXPECT_TRUE(m_chart.IsPercentIndicator(&percent));
  EXPECT_TRUE(percent);
  EXPECT_DOUBLE_EQ(m_chart.Max(), 100.0);
  EXPECT_DOUBLE_EQ(m_chart.Min(), 0.0);

  m_pane.m_settings.SetInd(5);
  m_chart.OnIndicatorSettingChanged();
  ASSERT_NE(m_chart.Calc(), nullptr);
  EXPECT_EQ(m_chart.Calc()->GetIndicatorId(), 5);
  EXPECT_EQ(m_chart.Calc()->GetLineCount(), 2);

  // Requesting the lists again starts the same calculator over from what the key holds.
  m_chart.UpdateIndicatorLists();
  ASSERT_NE(m_chart.Calc(), nullptr);
  EXPECT_EQ(m_chart.Calc()->GetTickPointCount(), 3);
  EXPECT_EQ(m_chart.Calc()->GetMinutePointCount(), 2);

  m_pane.m_settings.SetShowInd(0);
  m_chart.OnIndicatorSettingChanged();
  EXPECT_EQ(m_chart.Calc(), nullptr);
}

TEST_F(TickChartIndicatorTest, ARangeRoundsToWholeStepsOverTheGridLines) {
  m_pane.m_settings.SetInd(5);
  m_chart.OnIndicatorSettingChanged();
  ASSERT_NE(m_chart.Calc(), nullptr);
  int lines = 0, rows = 0;
  ASSERT_TRUE(m_chart.IndicatorLineCount(nullptr, {}, &lines, &rows));
  // Values 10 .. 60 (lines 1 and 2): the range starts at a whole step below and covers the top.
  EXPECT_LE(m_chart.Min(), 10.0);
  EXPECT_GE(m_chart.Max(), 60.0);
  EXPECT_EQ(m_chart.Min(), static_cast<int>(m_chart.Min()));
  CRect area(0, 0, 100, 101);
  EXPECT_EQ(m_chart.YOfIndicator(m_chart.Max(), area), 0);
  EXPECT_EQ(m_chart.YOfIndicator(m_chart.Min(), area), 100);
  EXPECT_DOUBLE_EQ(m_chart.IndicatorOfY(100, area), m_chart.Min());
  EXPECT_DOUBLE_EQ(m_chart.Grid()[0], m_chart.Min());
}

TEST_F(TickChartIndicatorTest, TheGridFollowsTheIndicatorAreaWhenTheWindowIsResized) {
  // A percentage indicator: five grid lines while five rows fit, three once fewer do.
  m_chart.MoveWindow(0, 0, 400, 900);
  m_chart.OnIndicatorSettingChanged();
  ASSERT_NE(m_chart.Calc(), nullptr);
  int lines = 0, rows = 0;
  ASSERT_TRUE(m_chart.IndicatorLineCount(nullptr, {}, &lines, &rows));
  ASSERT_GE(rows, 5);
  EXPECT_DOUBLE_EQ(m_chart.Grid()[3], 75.0);

  m_chart.MoveWindow(0, 0, 400, 260);
  ASSERT_TRUE(m_chart.IndicatorLineCount(nullptr, {}, &lines, &rows));
  ASSERT_GE(rows, 3);
  ASSERT_LT(rows, 5);
  EXPECT_DOUBLE_EQ(m_chart.Grid()[1], 50.0);
  EXPECT_DOUBLE_EQ(m_chart.Grid()[2], 100.0);
  EXPECT_DOUBLE_EQ(m_chart.Grid()[3], 0.0);
}

TEST_F(TickChartIndicatorTest, TheScalesRefreshMakesTheCalculatorOfTheSettingsId) {
  m_chart.OnIndicatorSettingChanged();
  ASSERT_NE(m_chart.Calc(), nullptr);
  ASSERT_EQ(m_chart.Calc()->GetTickPointCount(), 3);
  // The scales' refresh makes the calculator of the setting's id when the id changed.
  m_pane.m_settings.SetInd(5);
  m_chart.RecalcScales(nullptr, m_pane.m_pKey.get(), TRUE, 0);
  ASSERT_NE(m_chart.Calc(), nullptr);
  EXPECT_EQ(m_chart.Calc()->GetIndicatorId(), 5);
  EXPECT_EQ(m_chart.Calc()->GetTickPointCount(), 3);
}

TEST_F(TickChartIndicatorTest, TheSubChartDrawsTheIndicatorsLinesInItsArea) {
  m_pane.m_settings.SetInd(5);
  m_chart.OnIndicatorSettingChanged();
  CRect area;
  ASSERT_TRUE(m_chart.GetIndicatorAreaRect(nullptr, &area));
  win::CDrawRecorder rec;
  tick_test::RecordRepaint(m_chart, rec, FALSE);
  int first = 0, second = 0;
  for (const auto& r : rec.Records()) {
    if (r.op != "LineTo" || r.pts.empty() || !area.PtInRect(r.pts.back())) continue;
    if (r.colour == Slot(76)) ++first;
    if (r.colour == Slot(77)) ++second;
  }
  EXPECT_GT(first, 0);
  EXPECT_GT(second, 0);
}

// By tick the lines run over the ticks in view and one point before them, each point at the
// slot of its time and at the row of its own value.
TEST_F(TickChartIndicatorTest, ByTickTheLinesFollowTheSlotsOfTheTicksInView) {
  CStockKey& key = *m_pane.m_pKey;
  constexpr int kTicks = 150;
  auto timeOf = [](int i) { return 9 * 3600 + 30 + 20 * i; };
  auto valueOf = [](int i) { return (i * 37) % 50 + 1; };
  std::vector<int32_t> trades, ind;
  for (int i = 0; i < kTicks; ++i) {
    trades.insert(trades.end(), {timeOf(i), 10000 + (i % 7) * 10, 1});
    ind.insert(ind.end(), {timeOf(i), valueOf(i), (i * 11) % 40 + 1});
  }
  key.SetField(6, 10000);
  key.SetTickList(1, {47, 48, 51}, trades);
  key.SetTickList(8, {47, 72, 74}, ind);
  m_pane.m_settings.SetChart(3);
  m_pane.m_settings.SetInd(5);
  m_chart.OnIndicatorSettingChanged();
  const int first = m_chart.ShowNewestTicks();
  ASSERT_GT(first, 1);
  ASSERT_NE(m_chart.Calc(), nullptr);
  ASSERT_EQ(m_chart.Calc()->GetTickPointCount(), kTicks);
  CRect area;
  ASSERT_TRUE(m_chart.GetIndicatorAreaRect(nullptr, &area));
  win::CDrawRecorder rec;
  tick_test::RecordRepaint(m_chart, rec, FALSE);
  std::vector<CPoint> drawn;
  for (const auto& r : rec.Records())
    if (r.op == "LineTo" && r.colour == Slot(76) && r.pts.size() == 2) drawn.push_back(r.pts[1]);
  std::vector<CPoint> want;
  for (int i = first; i < kTicks; ++i)
    want.emplace_back(m_chart.XOfSlotTime(area, timeOf(i)), m_chart.YOfIndicator(valueOf(i), area));
  EXPECT_EQ(drawn, want) << rec.Dump();
}

// By tick the range is that of the ticks in view: an early spike scrolled out of view leaves
// the scale to the newest values.
TEST_F(TickChartIndicatorTest, ByTickTheRangeCoversOnlyTheTicksInView) {
  CStockKey& key = *m_pane.m_pKey;
  constexpr int kTicks = 150;
  auto timeOf = [](int i) { return 9 * 3600 + 30 + 20 * i; };
  std::vector<int32_t> trades, ind;
  for (int i = 0; i < kTicks; ++i) {
    trades.insert(trades.end(), {timeOf(i), 10000, 1});
    const int v = i < 10 ? 5000 : 20 + i % 10;
    ind.insert(ind.end(), {timeOf(i), v, v / 2});
  }
  key.SetField(6, 10000);
  key.SetTickList(1, {47, 48, 51}, trades);
  key.SetTickList(8, {47, 72, 74}, ind);
  m_pane.m_settings.SetChart(3);
  m_pane.m_settings.SetInd(5);
  m_chart.OnIndicatorSettingChanged();
  ASSERT_GT(m_chart.ShowNewestTicks(), 20);
  ASSERT_NE(m_chart.Calc(), nullptr);
  BOOL changed = FALSE;
  ASSERT_TRUE(m_chart.UpdateIndicatorRange(nullptr, &changed));
  double high = 0, low = 0;
  m_chart.Calc()->GetRange(&high, &low);
  EXPECT_DOUBLE_EQ(high, 29.0);
  EXPECT_DOUBLE_EQ(low, 10.0);
  EXPECT_LT(m_chart.Max(), 5000.0);
}

// Indicator 64 reads list 38 of a linked key: a list change naming that key concerns it, in any
// letter case; one naming another symbol does not.
TEST_F(TickChartIndicatorTest, ALinkedKeysListConcernsIndicator64) {
  CStockKey linked("TXO00.TF", 1, 0);
  m_pane.m_pKey->SetLinkedStockKey(&linked);
  m_pane.m_settings.SetInd(64);
  m_chart.OnIndicatorSettingChanged();
  ASSERT_NE(m_chart.Calc(), nullptr);
  auto notice = [](const char* id, int kind) {
    NotifyTickListChange rec{};
    std::strncpy(rec.szID, id, MV_SYMBOL_ID_SIZE - 1);
    rec.nTickIndex = static_cast<int16_t>(kind);
    std::vector<char> bytes(sizeof rec);
    std::memcpy(bytes.data(), &rec, sizeof rec);
    return bytes;
  };
  CStockKey* key = m_pane.m_pKey.get();
  EXPECT_TRUE(m_chart.IsNoticeForIndicator(key, MVS_SymbolTickListChange,
                                           notice("TXO00.TF", 38).data()));
  EXPECT_TRUE(m_chart.IsNoticeForIndicator(key, MVS_SymbolTickListChange,
                                           notice("txo00.tf", 38).data()));
  EXPECT_FALSE(m_chart.IsNoticeForIndicator(key, MVS_SymbolTickListChange,
                                            notice("TXO00.TF", 55).data()));
  EXPECT_FALSE(m_chart.IsNoticeForIndicator(key, MVS_SymbolTickListChange,
                                            notice("9999.TW", 38).data()));
  m_pane.m_pKey->SetLinkedStockKey(nullptr);
}

// By time each minute's point is the minute's last tick: the line runs through the rows of those
// values at the minutes' x, after the lead-in.
TEST_F(TickChartIndicatorTest, ByTimeTheLinesRunThroughEachMinutesLastValue) {
  CStockKey& key = *m_pane.m_pKey;
  constexpr int kTicks = 90;
  auto timeOf = [](int i) { return 9 * 3600 + 7 + 25 * i; };
  auto valueOf = [](int i) { return (i * 29) % 60 + 5; };
  std::vector<int32_t> ind;
  for (int i = 0; i < kTicks; ++i) ind.insert(ind.end(), {timeOf(i), valueOf(i), 3});
  key.SetTickList(8, {47, 72, 74}, ind);
  m_pane.m_settings.SetInd(5);
  m_chart.OnIndicatorSettingChanged();
  ASSERT_NE(m_chart.Calc(), nullptr);
  // The straight computation: the last tick of every minute.
  std::vector<std::pair<int, int>> minutes;  // (minute start, value)
  for (int i = 0; i < kTicks; ++i) {
    const int start = timeOf(i) - timeOf(i) % 60;
    if (minutes.empty() || minutes.back().first != start)
      minutes.emplace_back(start, valueOf(i));
    else
      minutes.back().second = valueOf(i);
  }
  ASSERT_EQ(m_chart.Calc()->GetMinutePointCount(), static_cast<int>(minutes.size()));
  CRect shrunk;  // the area less the lead-in
  ASSERT_TRUE(m_chart.GetIndicatorAreaRect(nullptr, &shrunk));
  win::CDrawRecorder rec;
  tick_test::RecordRepaint(m_chart, rec, FALSE);
  std::vector<CPoint> drawn;
  for (const auto& r : rec.Records())
    if (r.op == "LineTo" && r.colour == Slot(76) && r.pts.size() == 2) drawn.push_back(r.pts[1]);
  std::vector<CPoint> want;
  for (const auto& m : minutes)
    want.emplace_back(m_chart.XOfTime(shrunk, m.first, FALSE),
                      m_chart.YOfIndicator(m.second, shrunk));
  ASSERT_EQ(drawn.size(), want.size() + 2) << rec.Dump();  // the lead-in's two strokes first
  EXPECT_EQ(std::vector<CPoint>(drawn.begin() + 2, drawn.end()), want);
}

// By time a new minute repaints only its strip: the paint keeps the last point it drew, the
// strip's invalidation finds the anchor, and the repaint starts there and reaches the new point.
TEST_F(TickChartIndicatorTest, ByTimeANewMinuteRepaintsFromItsAnchor) {
  CStockKey& key = *m_pane.m_pKey;
  constexpr int kMinutes = 40;
  auto timeOf = [](int i) { return 9 * 3600 + 60 * i + 5; };
  auto valueOf = [](int i) { return (i * 29) % 60 + 5; };
  std::vector<int32_t> ind;
  for (int i = 0; i < kMinutes; ++i) ind.insert(ind.end(), {timeOf(i), valueOf(i), 3});
  key.SetTickList(8, {47, 72, 74}, ind);
  m_pane.m_settings.SetInd(5);
  m_chart.OnIndicatorSettingChanged();
  ASSERT_NE(m_chart.Calc(), nullptr);
  win::CDrawRecorder full;
  tick_test::RecordRepaint(m_chart, full, FALSE);
  EXPECT_EQ(m_chart.IndicatorAnchor().lastIndex, kMinutes - 1);

  // Values kept inside the scale so that only the strip goes stale.
  ind.insert(ind.end(), {timeOf(kMinutes), 30, 3});
  key.SetTickList(8, {47, 72, 74}, ind);
  ASSERT_TRUE(m_chart.RecalcIndicator(&key, 5));
  ASSERT_EQ(m_chart.Calc()->GetMinutePointCount(), kMinutes + 1);
  CRect strip;
  ASSERT_TRUE(m_chart.CalcIndicatorUpdateRect(&key, &strip));
  ASSERT_GT(m_chart.IndicatorAnchor().anchorIndex, 0);
  win::CDrawRecorder rec;
  rec.Listen(&m_chart.GetSurface());
  m_chart.InvalidateRect(&strip, FALSE);
  m_chart.UpdateWindow();
  rec.StopListening();
  std::vector<CPoint> drawn;
  for (const auto& r : rec.Records())
    if (r.op == "LineTo" && r.colour == Slot(76) && r.pts.size() == 2) drawn.push_back(r.pts[1]);
  CRect shrunk;  // the area less the lead-in
  ASSERT_TRUE(m_chart.GetIndicatorAreaRect(nullptr, &shrunk));
  ASSERT_FALSE(drawn.empty()) << rec.Dump();
  const CPoint newest(m_chart.XOfTime(shrunk, timeOf(kMinutes) - 5, FALSE),
                      m_chart.YOfIndicator(30, shrunk));
  EXPECT_EQ(drawn.back(), newest);
  // The lead-in's two strokes, then the anchor's points only, not the whole day.
  EXPECT_LT(drawn.size(), size_t(2 + 10)) << rec.Dump();
  EXPECT_EQ(m_chart.IndicatorAnchor().lastIndex, kMinutes);
}

}  // namespace
