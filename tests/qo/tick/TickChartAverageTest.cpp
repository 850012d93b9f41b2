// The intraday chart's average-price line: its points over a small day of minutes against the
// arithmetic done by hand, their extension by new minutes, the line drawn from them (or from the
// engine's average minutes) at the rows the price scale maps to, and the minute lookups.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "TickChildFixture.h"
#include "TickTestPane.h"
#include "qo/tick/TickChartWnd.h"
#include "win/DrawRecorder.h"

namespace {

using tick_test::TickWindowTest;
using AvgPoint = std::pair<int, int>;  // (average, time)

constexpr int kAvgNone = INT_MIN;

constexpr int AvgHM(int h, int m) { return h * 3600 + m * 60; }

class CAvgTestChart : public CTickChartWnd {
 public:
  void SetScale(int max, int min) {
    m_nPriceMax = max;
    m_nPriceMin = min;
    std::fill(std::begin(m_nPriceGrid), std::end(m_nPriceGrid), INT_MIN);
  }
  void SetSessions(const std::vector<int>& starts, const std::vector<int>& ends) {
    m_sessionStarts.assign(starts.begin(), starts.end());
    m_sessionEnds.assign(ends.begin(), ends.end());
    m_nSessionCount = static_cast<int>(m_sessionStarts.size());
  }
  const std::vector<AvgPoint>& Points() const { return m_avgPoints; }
  int64_t Amount() const { return m_llAvgAmount; }
  int64_t Volume() const { return m_llAvgVolume; }
  int AvgIndex() const { return m_nAvgIndex; }
  int RowOf(int price) const { return PaintYOfPrice(price); }
  SeriesAnchor& AverageAnchor() { return m_drawCache.averageAnchor; }
};

// AvgMinute records (time, close, cumulative volume) of list 50.
struct AvgMinute {
  int time;
  int close;
  int cum;
};

class TickChartAverageTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    m_pane.m_settings.SetShowMaxMinPrice(0);
    m_pane.m_settings.SetShowCDP(0);
    m_pane.m_settings.SetVolume(1);
    m_pane.m_settings.SetShowInd(0);
    m_pane.m_settings.SetChart(1);
    m_pane.m_settings.SetLineColor(1);
    m_pane.m_settings.SetLineWidth(3);
    m_pane.m_settings.SetShowAvgLine(1);
    CStockKey& key = *m_pane.m_pKey;
    key.SetDecimalPt(0);
    key.SetField(6, 100);
    key.SetField(10, 110);
    key.SetField(11, 90);
    m_chart.SetParentPane(&m_pane);
    ASSERT_TRUE(m_chart.CreateChild(&m_pane, 0));
    m_chart.MoveWindow(0, 0, 400, 300);
  }
  void TearDown() override {
    if (m_chart.GetSafeHwnd()) m_chart.DestroyWindow();
    TickWindowTest::TearDown();
  }
  void SetMinutes(const std::vector<AvgMinute>& minutes) {
    std::vector<int32_t> values;
    for (const AvgMinute& m : minutes)
      values.insert(values.end(), {m.time, m.close, m.close, m.close, m.close, m.cum});
    m_pane.m_pKey->SetTickList(50, {47, 511, 512, 513, 514, 517}, values);
  }
  int Count(int kind) { return m_chart.GetTickRecordCount(m_pane.m_pKey.get(), kind); }
  void Paint(win::CDrawRecorder& rec) { tick_test::RecordRepaint(m_chart, rec, FALSE); }
  CRect PriceArea() {
    CRect rc;
    EXPECT_TRUE(m_chart.GetPriceAreaRect(nullptr, &rc));
    return rc;
  }
  // The segments drawn with the average's pen: colour 477, one pixel thinner than the price
  // line ("LineWidth" 3).
  static bool IsAvgPen(const win::DrawRecord& r, COLORREF colour) {
    return r.op == "LineTo" && r.colour == colour && r.penWidth == 2;
  }
  std::vector<win::DrawRecord> AvgSegments(const win::CDrawRecorder& rec) {
    std::vector<win::DrawRecord> out;
    for (const auto& r : rec.Records())
      if (IsAvgPen(r, Slot(477))) out.push_back(r);
    return out;
  }

  // The pen's path: the points the segments join, repeated points once.
  static std::vector<CPoint> PathOf(const std::vector<CPoint>& points) {
    std::vector<CPoint> out;
    for (const CPoint& p : points)
      if (out.empty() || out.back() != p) out.push_back(p);
    return out;
  }
  std::vector<CPoint> AvgPath(const win::CDrawRecorder& rec) {
    std::vector<CPoint> points;
    for (const auto& s : AvgSegments(rec)) points.insert(points.end(), s.pts.begin(), s.pts.end());
    return PathOf(points);
  }

  CAvgTestChart m_chart;
};

// A morning with a minute without trades, a lunch break and an afternoon. By hand:
//   09:00 100 x 10                      -> 1000 / 10 = 100
//   09:01 110 x 20                      -> 3200 / 30 = 106 (106.67)
//   09:02 no trade, volume carried      -> no value; the next traded minute is a new base
//   09:03 120, day volume 50            -> no increment: 3200 / 30 = 106
//   09:04 90 x 10                       -> 4100 / 40 = 102 (102.5)
//   13:30 95 x 20 (after the break)     -> 6000 / 60 = 100
//   13:31 101 x 1                       -> 6101 / 61 = 100 (100.016)
const std::vector<AvgMinute> kAvgDay = {
    {AvgHM(9, 0), 100, 10},   {AvgHM(9, 1), 110, 30}, {AvgHM(9, 2), kAvgNone, 30},
    {AvgHM(9, 3), 120, 50},   {AvgHM(9, 4), 90, 60},  {AvgHM(13, 30), 95, 80},
    {AvgHM(13, 31), 101, 81},
};
const std::vector<AvgPoint> kAvgDayPoints = {
    {100, AvgHM(9, 0)}, {106, AvgHM(9, 1)},   {kAvgNone, AvgHM(9, 2)}, {106, AvgHM(9, 3)},
    {102, AvgHM(9, 4)}, {100, AvgHM(13, 30)}, {100, AvgHM(13, 31)},
};

TEST_F(TickChartAverageTest, PointsFollowTheVolumeWeightedAverageOfTheDay) {
  SetMinutes(kAvgDay);
  CStockKey* key = m_pane.m_pKey.get();
  ASSERT_TRUE(m_chart.BuildAvgPoints(key, 50, 0, Count(50)));
  EXPECT_EQ(m_chart.Points(), kAvgDayPoints);
  EXPECT_EQ(m_chart.Amount(), 6101);
  EXPECT_EQ(m_chart.Volume(), 61);
  EXPECT_EQ(m_chart.AvgIndex(), 7);

  // Before the first trade the day's volume is 0: no value, and the first traded minute counts
  // its whole volume.
  SetMinutes({{AvgHM(9, 0), kAvgNone, 0}, {AvgHM(9, 1), 100, 5}, {AvgHM(9, 2), 104, 15}});
  ASSERT_TRUE(m_chart.BuildAvgPoints(key, 50, 0, 3));
  EXPECT_EQ(m_chart.Points(),
            (std::vector<AvgPoint>{
                {kAvgNone, AvgHM(9, 0)}, {100, AvgHM(9, 1)}, {102, AvgHM(9, 2)}}));  // 1540 / 15

  // A count beyond the records stops at the last record.
  ASSERT_TRUE(m_chart.BuildAvgPoints(key, 50, 0, 10));
  EXPECT_EQ(m_chart.Points().size(), 3u);
}

TEST_F(TickChartAverageTest, NewMinutesExtendThePointsFromTheStoredSums) {
  CStockKey* key = m_pane.m_pKey.get();
  // The morning as it stood at 09:01 with the minute still growing.
  std::vector<AvgMinute> early(kAvgDay.begin(), kAvgDay.begin() + 2);
  early[1].cum = 20;
  SetMinutes(early);
  ASSERT_TRUE(m_chart.BuildAvgPoints(key, 50, 0, 2));
  EXPECT_EQ(m_chart.Points(), (std::vector<AvgPoint>{{100, AvgHM(9, 0)}, {105, AvgHM(9, 1)}}));

  // The minute grew: the notice takes it again from its stored volume (10 more at 110).
  early[1].cum = 30;
  SetMinutes(early);
  ASSERT_TRUE(m_chart.BuildAvgPoints(key, 50, 1, 2));
  EXPECT_EQ(m_chart.Points(),
            std::vector<AvgPoint>(kAvgDayPoints.begin(), kAvgDayPoints.begin() + 2));

  // The rest of the day in one notice, which names only its newest minute: every point still
  // lands on its own record, as in a rebuild.
  SetMinutes(kAvgDay);
  ASSERT_TRUE(m_chart.BuildAvgPoints(key, 50, 6, 7));
  EXPECT_EQ(m_chart.Points(), kAvgDayPoints);
  EXPECT_EQ(m_chart.Volume(), 61);
}

TEST_F(TickChartAverageTest, NoPointsWithoutKeyForTheExcludedSymbolOrWithoutSettings) {
  SetMinutes(kAvgDay);
  CStockKey* key = m_pane.m_pKey.get();
  ASSERT_TRUE(m_chart.BuildAvgPoints(key, 50, 0, 7));
  EXPECT_FALSE(m_chart.BuildAvgPoints(nullptr, 50, 0, 7));
  EXPECT_TRUE(m_chart.Points().empty());

  ASSERT_TRUE(m_chart.BuildAvgPoints(key, 50, 0, 7));
  m_pane.m_bHasSettings = FALSE;
  EXPECT_FALSE(m_chart.BuildAvgPoints(key, 50, 0, 7));
  EXPECT_EQ(m_chart.Points().size(), 7u);  // kept
  m_pane.m_bHasSettings = TRUE;

  // The index symbol the resource library names has no average line.
  CStockKey index("TSE.TW", 2, 0);
  index.SetTickList(50, {47, 514, 517}, {AvgHM(9, 0), 100, 10});
  EXPECT_FALSE(m_chart.BuildAvgPoints(&index, 50, 0, 1));
  EXPECT_TRUE(m_chart.Points().empty());
}

TEST_F(TickChartAverageTest, LineIsDrawnUnderThePriceLineAtTheMappedRows) {
  SetMinutes(kAvgDay);
  m_chart.SetSessions({AvgHM(9, 0), AvgHM(13, 30)}, {AvgHM(9, 5), AvgHM(13, 32) + 7 * 60});
  m_chart.SetScale(110, 90);
  ASSERT_TRUE(m_chart.BuildAvgPoints(m_pane.m_pKey.get(), 50, 0, 7));
  win::CDrawRecorder rec;
  Paint(rec);
  const CRect price = PriceArea();
  const CRect shrunk(price.left + 10, price.top, price.right, price.bottom);
  const int refY = m_chart.RowOf(100);
  const auto segs = AvgSegments(rec);
  ASSERT_FALSE(segs.empty()) << rec.Dump();

  // The lead-in at the reference level, the join to the first traded minute, then a point for
  // every minute with an average (09:02 has none), the pen's path ending on the last one.
  std::vector<CPoint> expected = {{price.left, refY},
                                  {price.left + 10, refY},
                                  {m_chart.XOfTime(shrunk, AvgHM(9, 0), FALSE), refY}};
  for (const AvgPoint& p : kAvgDayPoints)
    if (p.first != kAvgNone)
      expected.push_back({m_chart.XOfTime(shrunk, p.second, FALSE), m_chart.RowOf(p.first)});
  EXPECT_EQ(AvgPath(rec), PathOf(expected)) << rec.Dump();
  EXPECT_NE(m_chart.RowOf(106), m_chart.RowOf(100));

  // The price line comes after the whole average line.
  const auto& all = rec.Records();
  auto lastAvg = std::find_if(all.rbegin(), all.rend(),
                              [&](const win::DrawRecord& r) { return IsAvgPen(r, Slot(477)); });
  auto firstPrice = std::find_if(all.begin(), all.end(), [&](const win::DrawRecord& r) {
    return r.op == "LineTo" && r.colour == Slot(78) && r.penWidth == 3;
  });
  ASSERT_NE(firstPrice, all.end());
  EXPECT_LT(all.rend() - lastAvg - 1, firstPrice - all.begin());

  // Switched off, or on the plain tick chart, there is no average line.
  m_pane.m_settings.SetShowAvgLine(0);
  win::CDrawRecorder off;
  Paint(off);
  EXPECT_TRUE(AvgSegments(off).empty());
  m_pane.m_settings.SetShowAvgLine(1);
  m_pane.m_settings.SetChart(3);
  m_chart.ApplyChartSettings();
  win::CDrawRecorder byTick;
  Paint(byTick);
  EXPECT_TRUE(AvgSegments(byTick).empty());
}

TEST_F(TickChartAverageTest, EngineAverageMinutesAreDrawnInsteadAndOnlyInsideSessions) {
  SetMinutes(kAvgDay);
  ASSERT_TRUE(m_chart.BuildAvgPoints(m_pane.m_pKey.get(), 50, 0, 7));
  // Field 77 of list 55: one minute in the lunch break and one without a value are left out.
  m_pane.m_pKey->SetTickList(55, {47, 77},
                             {AvgHM(9, 0), 101, AvgHM(9, 1), 103, AvgHM(12, 0), 108, AvgHM(9, 3),
                              kAvgNone, AvgHM(13, 30), 97});
  m_chart.SetSessions({AvgHM(9, 0), AvgHM(13, 30)}, {AvgHM(9, 5), AvgHM(13, 32) + 7 * 60});
  m_chart.SetScale(110, 90);
  win::CDrawRecorder rec;
  Paint(rec);
  const CRect price = PriceArea();
  const CRect shrunk(price.left + 10, price.top, price.right, price.bottom);
  const int refY = m_chart.RowOf(100);
  auto at = [&](int t, int p) {
    return CPoint(m_chart.XOfTime(shrunk, t, FALSE), m_chart.RowOf(p));
  };
  const std::vector<CPoint> expected = {{price.left, refY},
                                        {price.left + 10, refY},
                                        {m_chart.XOfTime(shrunk, AvgHM(9, 0), FALSE), refY},
                                        at(AvgHM(9, 0), 101),
                                        at(AvgHM(9, 1), 103),
                                        at(AvgHM(13, 30), 97)};
  EXPECT_EQ(AvgPath(rec), PathOf(expected)) << rec.Dump();
  EXPECT_EQ(m_chart.AverageAnchor().lastIndex, 4);

  // Never on a chart by tick.
  m_pane.m_settings.SetChart(3);
  win::CDrawRecorder dcRec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&dcRec, 400, 300));
  m_chart.DoDrawMinuteAVGData(&dc, m_pane.m_pKey.get(), price, CRect(), 100, 5, TRUE);
  EXPECT_TRUE(dcRec.Records().empty()) << dcRec.Dump();
}

// Without the engine's average minutes the line is drawn from the points computed here, one a
// minute record: a trade in the newest minute repaints the line's right end only, and drawing it
// leaves the price line's anchor alone.
TEST_F(TickChartAverageTest, ComputedLineRepaintsOnlyItsRightEndAfterATrade) {
  std::vector<AvgMinute> day;
  for (int m = 0; m < 60; ++m) day.push_back({AvgHM(9, m), 95 + m % 10, 10 * (m + 1)});
  SetMinutes(day);
  m_chart.SetSessions({AvgHM(9, 0)}, {AvgHM(10, 0)});
  m_chart.SetScale(110, 90);
  ASSERT_TRUE(m_chart.BuildAvgPoints(m_pane.m_pKey.get(), 50, 0, 60));
  ASSERT_EQ(Count(55), 0);
  win::CDrawRecorder rec;
  Paint(rec);
  ASSERT_FALSE(AvgSegments(rec).empty()) << rec.Dump();
  EXPECT_EQ(m_chart.AverageAnchor().lastIndex, 59);

  CRect strip;
  ASSERT_TRUE(m_chart.CalcAverageUpdateRect(&strip));
  const CRect price = PriceArea();
  const CRect shrunk(price.left + 10, price.top, price.right, price.bottom);
  // From the fourth point back (09:55) to the newest: not the line from its first minute.
  EXPECT_GE(strip.left, m_chart.XOfTime(shrunk, AvgHM(9, 54), FALSE)) << strip.left;
  EXPECT_LT(strip.left, m_chart.XOfTime(shrunk, AvgHM(9, 59), FALSE));
  EXPECT_GE(strip.right, m_chart.XOfTime(shrunk, AvgHM(9, 59), FALSE));

  // The strip repainted draws the line on from the anchor the strip chose.
  win::CDrawRecorder again;
  again.Listen(&m_chart.GetSurface());
  m_chart.InvalidateRect(&strip, FALSE);
  m_chart.UpdateWindow();
  again.StopListening();
  // Past the lead-in (always drawn, the clip keeps it off the screen) only the last minutes.
  const int from = m_chart.XOfTime(shrunk, AvgHM(9, 50), FALSE);
  const std::vector<CPoint> path = AvgPath(again);
  ASSERT_FALSE(path.empty()) << again.Dump();
  const size_t whole = AvgPath(rec).size();
  size_t minutes = 0;
  for (const CPoint& p : path) {
    if (p.x <= m_chart.XOfTime(shrunk, AvgHM(9, 0), FALSE)) continue;  // the lead-in
    EXPECT_GE(p.x, from) << again.Dump();
    ++minutes;
  }
  EXPECT_GT(minutes, 0u);
  EXPECT_LT(minutes + 10, whole);
  EXPECT_EQ(path.back().x, m_chart.XOfTime(shrunk, AvgHM(9, 59), FALSE));
}

TEST_F(TickChartAverageTest, MinuteLookupsRoundDownToTheMinute) {
  CStockKey* key = m_pane.m_pKey.get();
  key->SetTickList(
      55, {47, 77},
      {AvgHM(9, 0), 101, AvgHM(9, 1), 102, AvgHM(9, 2), 103, AvgHM(9, 4), 104, AvgHM(9, 5), 105});
  int t = AvgHM(9, 1) + 30;
  int index = 0;
  ASSERT_TRUE(m_chart.FindAvgMinute(key, &t, &index));
  EXPECT_EQ(t, AvgHM(9, 1));
  EXPECT_EQ(index, 1);
  t = AvgHM(9, 3) + 59;
  EXPECT_FALSE(m_chart.FindAvgMinute(key, &t, &index));
  EXPECT_EQ(t, AvgHM(9, 3));
  EXPECT_EQ(index, -1);

  // The odd-lot minutes carry trade times: they match by their minute.
  key->SetTickList(60, {47, 514},
                   {AvgHM(9, 0) + 12, 50, AvgHM(9, 2) + 40, 51, AvgHM(9, 7) + 5, 52});
  t = AvgHM(9, 2) + 1;
  ASSERT_TRUE(m_chart.FindOddLotMinute(key, &t, &index));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(t, AvgHM(9, 2));

  // The chart's own points: the first usable one within the minute, from either end.
  SetMinutes(kAvgDay);
  ASSERT_TRUE(m_chart.BuildAvgPoints(key, 50, 0, 7));
  // 09:03 and 09:04 both lie within [09:03, 09:04].
  ASSERT_TRUE(m_chart.FindAvgPoint(key, AvgHM(9, 3) + 20, &index, 0));
  EXPECT_EQ(index, 3);
  ASSERT_TRUE(m_chart.FindAvgPoint(key, AvgHM(9, 3) + 20, &index, 7));
  EXPECT_EQ(index, 4);
  // 09:02 has no value: 09:01 holds the minute of 09:01.
  ASSERT_TRUE(m_chart.FindAvgPoint(key, AvgHM(9, 1) + 20, &index, 7));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(m_chart.FindAvgPoint(key, AvgHM(12, 0), &index, 0));

  // Not on the plain tick chart.
  m_pane.m_settings.SetChart(3);
  m_chart.ApplyChartSettings();
  t = AvgHM(9, 1);
  EXPECT_FALSE(m_chart.FindAvgMinute(key, &t, &index));
}

}  // namespace
