// The Hong Kong intraday chart module: its line strokes and hit rules, its scales kept by the
// engine's notices, its paint passes, and its answers to the drawing tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "TickTestPane.h"
#include "feed/Fields.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ChildViewWnd.h"
#include "qo/quote/BenchmarkList.h"
#include "qo/tick/TickChartHKModuleRules.h"
#include "qo/tick/TickChartHKModuleWnd.h"
#include "qo/tick/TickKHKModuleWnd.h"
#include "support/TestMainFrameHost.h"
#include "win/Document.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"
#include "win/ToolTips.h"

namespace {

// ---- Rules without a window ----

TEST(TickChartHKModuleRules, MainLineByColumn) {
  // The reference opens column 10; a higher tick in it, then column 12 falls from 102 to 97.
  // A tick left of the current column and one without a row are skipped.
  const std::vector<HKLinePoint> ticks = {
      {10, 40, 105}, {12, 45, 102}, {12, 60, 97}, {5, 30, 1}, {14, 0, 100}};
  struct Case {
    bool coloured;
    std::vector<HKLineStroke> want;
  };
  const Case cases[] = {
      {true,
       {{{10, 50}, {10, 50}, 78},
        {{10, 40}, {10, 50}, 76},    // the column's low up to its last point rises
        {{10, 40}, {12, 45}, 77},    // 102 opens below the 105 the column before ended at
        {{12, 60}, {12, 45}, 77}}},  // the high down to the last point falls
      {false,
       {{{10, 50}, {10, 50}, 78},
        {{10, 40}, {10, 50}, 78},
        {{10, 40}, {12, 45}, 78},
        {{12, 60}, {12, 45}, 78}}},
  };
  for (const Case& c : cases) {
    const auto got = HKChartMainLineStrokes(POINT{10, 50}, 100, ticks, c.coloured);
    ASSERT_EQ(got.size(), c.want.size()) << "coloured " << c.coloured;
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_TRUE(got[i] == c.want[i])
          << "coloured " << c.coloured << " stroke " << i << ": (" << got[i].from.x << ","
          << got[i].from.y << ")-(" << got[i].to.x << "," << got[i].to.y << ") " << got[i].slot;
  }
}

TEST(TickChartHKModuleRules, BenchmarkLineMovesOverZerosAndSkipsBackSteps) {
  const std::vector<POINT> points = {{12, 40}, {11, 30}, {13, -1}, {14, 0}, {15, 35}, {16, 36}};
  const auto got = HKChartBenchStrokes(POINT{10, 50}, points);
  // From the start to the first point; (14, 0) and the point after it only move the pen.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_TRUE((got[0] == HKLineStroke{{10, 50}, {12, 40}, 78}));
  EXPECT_TRUE((got[1] == HKLineStroke{{15, 35}, {16, 36}, 78}));
  EXPECT_TRUE(HKChartBenchStrokes(POINT{10, 50}, {}).empty());
}

int HkHalfTen(const std::string&, void*) { return 10; }

TEST(TickChartHKModuleRules, HourLabelsOverTwoSessions) {
  // 09:30-12:00 and 13:00-16:10: the lunch break takes no width, so 13:00 sits on 12:00's
  // column and is left unlabelled.
  CHKChartTimeAxis s;
  s.SetSessions(34200, 46800, 43200, 58200);
  const RECT plot{0, 0, 571, 100};
  const auto labels = HKChartTimeLabels(s, plot, 571, 3, HkHalfTen, nullptr);
  std::vector<std::string> drawn, all;
  for (const auto& l : labels) {
    all.push_back(l.text);
    if (l.drawn) drawn.push_back(l.text);
  }
  EXPECT_EQ(all, (std::vector<std::string>{"10:00", "11:00", "12:00", "13:00", "14:00", "15:00",
                                            "16:00"}));
  EXPECT_EQ(drawn,
            (std::vector<std::string>{"10:00", "11:00", "12:00", "14:00", "15:00", "16:00"}));
  EXPECT_EQ(labels[2].x, labels[3].x);
  // A session that starts where the first one ends skips its first hour.
  CHKChartTimeAxis joined;
  joined.SetSessions(32400, 43200, 43200, 50400);
  const auto j = HKChartTimeLabels(joined, plot, 571, 3, HkHalfTen, nullptr);
  EXPECT_EQ(std::count_if(j.begin(), j.end(), [](const HKTimeLabel& l) { return l.hour == 12; }),
            1);
}

TEST(TickChartHKModuleRules, LineHitsTheSquare) {
  const RECT square{9, 9, 12, 12};
  struct Case {
    HKLineHitInput in;
    bool hit;
    const char* what;
  };
  const Case cases[] = {
      {{{10, 10}, false, {}, 10, 10}, true, "vertex inside"},
      {{{20, 20}, true, {0, 0}, 20, 20}, true, "segment from the previous vertex crosses"},
      {{{20, 0}, true, {0, 0}, 0, 0}, false, "segment passes above"},
      {{{10, 30}, false, {}, 2, 30}, true, "the column's ticks span the square"},
      {{{30, 30}, false, {}, 2, 30}, false, "a column elsewhere"},
      {{{10, 30}, false, {}, 20, 30}, false, "the column stays below"},
  };
  for (const Case& c : cases) EXPECT_EQ(HKChartLineHits(c.in, square), c.hit) << c.what;
}

// ---- The window ----

int HkMidnight(int y, int m, int d) {
  struct tm t {};
  t.tm_year = y - 1900;
  t.tm_mon = m - 1;
  t.tm_mday = d;
  t.tm_isdst = -1;
  return static_cast<int>(mktime(&t));
}

struct HkTick {
  int time, price, volume;
};

void HkSetTicks(CStockKey& key, const std::vector<HkTick>& ticks, int ref) {
  std::vector<int32_t> values, minutes;
  int total = 0;
  for (const HkTick& t : ticks) {
    total += t.volume;
    const int32_t row[] = {t.time, t.price, t.volume, total, '2', t.price - ref, 0};
    values.insert(values.end(), std::begin(row), std::end(row));
    const int32_t minute[] = {t.time - t.time % 60, t.price};
    minutes.insert(minutes.end(), std::begin(minute), std::end(minute));
  }
  key.SetTickList(TICK_TRADES, {47, 48, 51, 52, 53, 78, 79}, values);
  key.SetTickList(TICK_CHART_MINUTES, {47, 514}, minutes);
}

void MakeHKKey(CStockKey& key, const std::string& name, int date, int ref) {
  key.SetName(name);
  key.SetDecimalPt(2);
  key.SetTradeTimes({9301200, 13001600});
  key.SetField(FIELD_QUOTE_DATE, date);
  key.SetField(FIELD_REF_PRICE, ref);
}

// A pane with a tool manager, so the chart can host the inspector.
class CToolTickPane : public tick_test::CTestTickPane {
 public:
  CToolMgr* GetPaneToolMgr() const override { return m_pTools; }
  void SetActiveToolChild(CWnd* pChild) override { m_pToolChild = pChild; }
  CToolMgr* m_pTools = nullptr;
};

// Outside a main frame no view is active: the test stands in for the view check.
class CTestHKChart : public CTickChartHKModuleWnd {
 public:
  BOOL IsToolViewReady() override { return TRUE; }
};

class TickChartHKModuleTest : public tick_test::TickPaneTest<CToolTickPane> {
 protected:
  void PreparePane() override {
    m_pane.m_pKey = std::make_unique<CStockKey>("0700.HK", 16, 0);
    MakeHKKey(*m_pane.m_pKey, "TENCENT", m_date, 30000);
    // 09:31 twice (one minute bucket), 10:15, 14:00.
    HkSetTicks(*m_pane.m_pKey, {{34260, 30100, 5}, {34290, 30200, 7}, {36900, 29900, 3},
                              {50400, 30000, 4}},
             30000);
    m_pane.m_settings.SetShowBenchmark(false);
    m_pane.m_settings.SetVolumeScale(1);
    m_pane.m_settings.SetYLabel(0);
    m_pane.m_settings.SetLineColor(2);
    m_pane.m_settings.SetLineWidth(1);
  }
  void TearDown() override {
    if (m_chart.GetSafeHwnd()) m_chart.DestroyWindow();
    tick_test::TickPaneTest<CToolTickPane>::TearDown();
  }
  void Make(int cx = 500, int cy = 300) {
    m_chart.SetParentPane(&m_pane);
    ASSERT_TRUE(m_chart.CreateChild(&m_pane, 0));
    m_chart.MoveWindow(0, 0, cx, cy);
    m_chart.OnSymbolChanged();
    // The tools read the values the last paint copied.
    Paint();
  }
  std::vector<win::DrawRecord> Paint() {
    win::CDrawRecorder rec;
    rec.Listen(&m_chart.GetSurface());
    m_chart.Invalidate(TRUE);
    m_chart.UpdateWindow();
    rec.StopListening();
    return rec.Records();
  }
  static std::vector<std::string> Texts(const std::vector<win::DrawRecord>& recs) {
    std::vector<std::string> out;
    for (const auto& r : recs)
      if ((r.op == "ExtTextOut" || r.op == "DrawText") && (r.flags & DT_CALCRECT) == 0)
        out.push_back(r.text);
    return out;
  }
  static int CountLines(const std::vector<win::DrawRecord>& recs, COLORREF colour) {
    return static_cast<int>(std::count_if(recs.begin(), recs.end(), [&](const auto& r) {
      return r.op == "LineTo" && r.colour == colour;
    }));
  }
  HKChartRects Rects() {
    HKChartRects r;
    EXPECT_TRUE(m_chart.GetChartRects(&r));
    return r;
  }
  int TimeX(int t) {
    const HKChartRects r = Rects();
    return m_chart.GetTimeAxis().TimeToX(r.chart.left, r.chart.right, t);
  }

  const int m_date = HkMidnight(2026, 12, 31);
  CTestHKChart m_chart;
};

TEST_F(TickChartHKModuleTest, SymbolChangeReadsSessionsRangeAndMinuteBuckets) {
  Make();
  const HKChartScaleValues& v = m_chart.GetScaleValues();
  EXPECT_EQ(v.sessions.s0, 34200);
  EXPECT_EQ(v.sessions.e0, 43200);
  EXPECT_EQ(v.sessions.s1, 46800);
  EXPECT_EQ(v.sessions.e1, 57600 + 7 * 60);  // only the last session is extended
  EXPECT_GT(v.max, 30200);
  EXPECT_LT(v.min, 29900);
  EXPECT_EQ(v.minuteTimes, (std::vector<uint32_t>{34260, 36900, 50400}));
  EXPECT_EQ(v.minuteVolumes, (std::vector<uint32_t>{12, 3, 4}));
  EXPECT_EQ(v.maxVolume, 12u);
  EXPECT_EQ(v.priceLabels[0], 30000);  // the reference comes first
  EXPECT_GT(v.priceLabelWidth, 0);
  EXPECT_TRUE(m_chart.GetCompareKeys().empty());
}

TEST_F(TickChartHKModuleTest, PaintDrawsTimeLabelsPricesBarsAndColouredLine) {
  Make();
  const auto recs = Paint();
  const auto texts = Texts(recs);
  for (const char* t : {"10:00", "11:00", "12:00", "14:00", "300.00"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
  // The volume bars: one 1-pixel column per minute bucket in slot 75.
  const COLORREF bar = Slot(75);
  const int bars = static_cast<int>(std::count_if(recs.begin(), recs.end(), [&](const auto& r) {
    return r.op == "FillSolidRect" && r.colour == bar && r.rc.Width() == 1;
  }));
  EXPECT_EQ(bars, 3);
  // LineColor 2: rising and falling segments in their own slots.
  EXPECT_GT(CountLines(recs, Slot(76)), 0);
  EXPECT_GT(CountLines(recs, Slot(77)), 0);

  m_pane.m_settings.SetLineColor(1);
  m_pane.m_settings.SetVolumeScale(2);
  const auto plain = Paint();
  EXPECT_EQ(CountLines(plain, Slot(76)), 0);
  EXPECT_EQ(CountLines(plain, Slot(77)), 0);
  EXPECT_GT(CountLines(plain, Slot(78)), 0);
  EXPECT_EQ(std::count_if(plain.begin(), plain.end(),
                          [&](const auto& r) { return r.op == "FillSolidRect" && r.colour == bar; }),
            0)
      << "VolumeScale other than 1 draws no bars";
}

TEST_F(TickChartHKModuleTest, VolumeTwoFramesTheVolumeArea) {
  Make();
  const HKChartRects r = Rects();
  auto framed = [&](const std::vector<win::DrawRecord>& recs, const RECT& rc) {
    return std::any_of(recs.begin(), recs.end(), [&](const auto& d) {
      return d.op == "Draw3dRect" && d.rc == CRect(rc) && d.colour == Slot(70);
    });
  };
  m_pane.m_settings.SetVolume(1);
  auto recs = Paint();
  EXPECT_TRUE(framed(recs, r.price));
  EXPECT_FALSE(framed(recs, r.volume));
  m_pane.m_settings.SetVolume(2);
  recs = Paint();
  EXPECT_TRUE(framed(recs, r.volume));
}

TEST_F(TickChartHKModuleTest, NoTicksLeavesReferenceLineWithoutPriceLineOrTooltip) {
  HkSetTicks(*m_pane.m_pKey, {}, 30000);
  Make();
  const auto recs = Paint();
  EXPECT_EQ(CountLines(recs, Slot(76)) + CountLines(recs, Slot(77)) + CountLines(recs, Slot(78)), 0);
  EXPECT_TRUE(std::any_of(recs.begin(), recs.end(), [&](const auto& r) {
    return r.op == "FillSolidRect" && r.colour == Slot(90);
  })) << "the reference line";
  const HKChartRects rc = Rects();
  TOOLINFO ti{};
  EXPECT_EQ(m_chart.OnToolHitTest(CPoint(CRect(rc.price).CenterPoint()), &ti), 0);
  // The inspector shows the no-data text and no times.
  std::string rows[200][4];
  ToolAnchor anchor;
  anchor.nTime = anchor.nBar = 0;
  const int n = m_chart.GetCursorValueTexts(0, &anchor, rows);
  ASSERT_EQ(n, 10);
  EXPECT_EQ(rows[1][1], "--:--:--");
  EXPECT_EQ(rows[2][1], win::LoadStringText(39119));
  EXPECT_EQ(rows[7][1], "--:--:--");
}

TEST_F(TickChartHKModuleTest, TooSmallForTheLayoutPaintsBackgroundOnly) {
  Make(12, 12);
  const auto recs = Paint();
  // One fill of the whole client, no chart rectangle, no text or line.
  ASSERT_FALSE(recs.empty());
  for (const auto& r : recs) {
    if (r.op == "FillSolidRect") {
      EXPECT_EQ(r.rc, CRect(0, 0, 12, 12));
      EXPECT_EQ(r.colour, Slot(20));
    }
    EXPECT_NE(r.op, "LineTo");
    EXPECT_NE(r.op, "ExtTextOut");
  }
}

TEST_F(TickChartHKModuleTest, AreasAndAnchorsRoundTrip) {
  Make();
  EXPECT_EQ(m_chart.GetToolKindMask(), 0x1001);
  std::string name;
  EXPECT_TRUE(m_chart.GetAreaKey(1, &name));
  EXPECT_EQ(name, "2");
  EXPECT_FALSE(m_chart.GetAreaKey(2, &name));
  EXPECT_EQ(name, "1");
  EXPECT_EQ(m_chart.FindAreaByKey("2", false), 1);
  EXPECT_EQ(m_chart.FindAreaByKey("x", false), 0);
  const HKChartRects r = Rects();
  // Beside the chart the extended test goes by rows; below it the volume area ends the chart.
  const POINT beside{r.chart.left - 1, CRect(r.volume).CenterPoint().y};
  EXPECT_EQ(m_chart.HitTestArea(&beside, nullptr, true), 1);
  EXPECT_EQ(m_chart.HitTestArea(&beside, nullptr, false), -1);
  const POINT below{CRect(r.chart).CenterPoint().x, r.chart.bottom + 2};
  EXPECT_EQ(m_chart.HitTestArea(&below, nullptr, true), 1);
  AreaInfo info;
  const POINT inVolume = CRect(r.volume).CenterPoint();
  ASSERT_EQ(m_chart.HitTestArea(&inVolume, &info, false), 1);
  EXPECT_EQ(info.rcPlot.left, TimeX(34260));
  EXPECT_EQ(info.rcPlot.right, TimeX(50400));

  const POINT at{TimeX(36900), CRect(r.price).CenterPoint().y};
  ToolAnchor anchor;
  ASSERT_TRUE(m_chart.PointToAnchor(0, &at, &anchor));
  EXPECT_EQ(anchor.nDate, 20261231);
  EXPECT_EQ(anchor.nTime, 2);
  EXPECT_EQ(anchor.nBar, 2);
  EXPECT_EQ(anchor.nClose, static_cast<int>(anchor.dValue));
  POINT back{};
  ASSERT_TRUE(m_chart.AnchorToPoint(0, &back, &anchor, false, nullptr));
  EXPECT_EQ(back.x, at.x);
  EXPECT_NEAR(back.y, at.y, 1);
  // Left of the data: the first tick; right of it: the newest.
  const POINT left{r.chart.left + 1, at.y};
  ASSERT_TRUE(m_chart.PointToAnchor(0, &left, &anchor));
  EXPECT_EQ(anchor.nTime, 0);
  const POINT right{r.chart.right - 2, at.y};
  ASSERT_TRUE(m_chart.PointToAnchor(0, &right, &anchor));
  EXPECT_EQ(anchor.nTime, 3);

  // Inside the data: a tick's column and a price within the range, on a tick frequency.
  EXPECT_TRUE(m_chart.IsAnchorVisible(&anchor, 1, 0));
  EXPECT_FALSE(m_chart.IsAnchorVisible(&anchor, 5, 0)) << "a minute frequency";
  ToolAnchor outside = anchor;
  outside.nBar = 9;
  EXPECT_FALSE(m_chart.IsAnchorVisible(&outside, 1, 0)) << "no such tick";
  outside = anchor;
  outside.dValue = m_chart.GetScaleValues().max + 100;
  EXPECT_FALSE(m_chart.IsAnchorVisible(&outside, 1, 0)) << "above the range";

  ToolAnchor found;
  int inRange = 0;
  EXPECT_TRUE(m_chart.FindAnchor(0, 1, 20261231, 1, 30150.0, &found, &inRange));
  EXPECT_TRUE(inRange);
  EXPECT_EQ(found.nClose, 30200);  // the tick's price
  EXPECT_DOUBLE_EQ(found.dValue, 30150.0);
  EXPECT_FALSE(m_chart.FindAnchor(0, 1, 20261231, 9, 30150.0, &found, &inRange));
  EXPECT_EQ(found.nBar, 3) << "limited to the newest tick";
  EXPECT_FALSE(m_chart.FindAnchor(0, 1, 20261230, 1, 30150.0, &found, &inRange));
  EXPECT_EQ(found.nDate, 20261231);
}

TEST_F(TickChartHKModuleTest, ArrowKeysStepByTickMinuteAndSwitchAreas) {
  Make();
  const HKChartRects r = Rects();
  ToolAnchor from, to;
  from.nDate = 20261231;
  int area = -1;
  bool top = false, bottom = false;
  // Area 1 steps by minute: both 09:31 ticks are passed over at once.
  from.nTime = from.nBar = 0;
  from.dValue = CRect(r.volume).CenterPoint().y;
  ASSERT_TRUE(m_chart.MoveAnchor(1, &from, &to, 1, 0, &area, &top, &bottom));
  EXPECT_EQ(to.nTime, 2);
  // Area 0 steps by tick and takes the tick's price.
  from.dValue = 30100;
  ASSERT_TRUE(m_chart.MoveAnchor(0, &from, &to, 1, 0, &area, &top, &bottom));
  EXPECT_EQ(to.nTime, 1);
  EXPECT_EQ(to.nClose, 30200);
  EXPECT_FALSE(m_chart.MoveAnchor(0, &to, &from, 0, 0, &area, &top, &bottom)) << "no step";
  // Stepping down past the range's minimum hands the cursor to the volume area.
  from = to;
  from.dValue = m_chart.GetScaleValues().min;
  m_chart.MoveAnchor(0, &from, &to, 0, 1, &area, &top, &bottom);
  EXPECT_EQ(area, 1);
  // Stepping above the volume area's top hands it back to the prices.
  from.dValue = r.volume.top;
  m_chart.MoveAnchor(1, &from, &to, 0, -1, &area, &top, &bottom);
  EXPECT_EQ(area, 0);
  // The cursor on the newest tick follows new ticks.
  from.nTime = from.nBar = 2;
  ASSERT_TRUE(m_chart.MoveAnchor(0, &from, &to, 1, 0, &area, &top, &bottom));
  EXPECT_EQ(to.nTime, 3);
  EXPECT_TRUE(m_chart.IsCursorAtLastBar());
  EXPECT_TRUE(m_chart.IsAnchorOnLastTick(0, 20261231, 3));
  EXPECT_FALSE(m_chart.IsAnchorOnLastTick(0, 20261231, 2));
  EXPECT_FALSE(m_chart.IsAnchorOnLastTick(3, 20261231, 3));
}

TEST_F(TickChartHKModuleTest, InspectorLinesAndStatusTextOfATick) {
  Make();
  std::string rows[200][4];
  ToolAnchor anchor;
  anchor.nTime = anchor.nBar = 1;
  anchor.dValue = 30200;
  const int n = m_chart.GetCursorValueTexts(0, &anchor, rows);
  ASSERT_EQ(n, 10);
  EXPECT_EQ(rows[0][1], "TENCENT");
  EXPECT_EQ(rows[1][1], "09:31:30");
  EXPECT_EQ(rows[2][1], "302.00");
  EXPECT_EQ(rows[2][2], "28");  // above the reference
  EXPECT_EQ(rows[7][1], "09:31:00");
  EXPECT_NE(rows[8][1].find("12"), std::string::npos) << rows[8][1];  // the minute's volume
  EXPECT_EQ(rows[9][0], win::LoadStringText(39018));
  std::string tip;
  m_chart.GetAnchorTipText(0, &anchor, &tip);
  EXPECT_EQ(tip.rfind("TENCENT ", 0), 0u) << tip;
  EXPECT_NE(tip.find("302.00"), std::string::npos) << tip;
}

TEST_F(TickChartHKModuleTest, BenchmarksOfTheSameDayAreDrawnNamedAndListed) {
  m_pane.m_settings.SetShowBenchmark(true);
  const int otherDay = HkMidnight(2026, 12, 30);
  auto list = m_pane.m_settings.GetBenchmarkList(m_pane.m_settings.GetBenchmarkIndex());
  ASSERT_TRUE(list);
  list->RemoveAll();
  list->Add("HSI.HK", TRUE);
  list->Add("OLD.HK", TRUE);
  list->Add("OFF.HK", FALSE);
  m_chart.SetKeyMaker([&](const std::string& id) {
    auto key = std::make_unique<CStockKey>(id, 2, 0);
    // The benchmark follows the main symbol's shape exactly, at ten times its price.
    MakeHKKey(*key, id, id == "OLD.HK" ? otherDay : m_date, 300000);
    HkSetTicks(*key, {{34260, 301000, 1}, {34290, 302000, 1}, {36900, 299000, 1}, {50400, 300000, 1}},
             300000);
    return key;
  });
  Make();
  ASSERT_EQ(m_chart.GetCompareKeys().size(), 2u) << "the disabled entry is left out";
  const auto recs = Paint();
  // Slots 79 and 80 share their colour in the dark style: four strokes are one benchmark's
  // line (from the start to its first tick, then three segments), eight would be both.
  ASSERT_EQ(Slot(79), Slot(80));
  EXPECT_EQ(CountLines(recs, Slot(79)), 4) << "only the same day's benchmark is drawn";
  // On the shared line the tooltip names the symbol first, then the benchmark.
  const HKChartRects r = Rects();
  HKChartMappingFrame frame;
  const HKChartScaleValues v = m_chart.GetScaleValues();
  ASSERT_TRUE(CHKChartPriceScale::MappingFrameOf(
      r.price, v.max, v.min, 30000, CHKChartPriceScale::SplitKindOf(3, 30000, v.max, v.min), 16,
      &frame));
  const CPoint on(TimeX(36900), HKChartPriceToY(29900, frame));
  TOOLINFO ti{};
  const INT_PTR id = m_chart.OnToolHitTest(on, &ti);
  ASSERT_NE(id, 0);
  EXPECT_EQ(id & 0xFF, 3);
  EXPECT_EQ(m_chart.LineTipText(static_cast<UINT_PTR>(id)), "TENCENT\r\nHSI.HK");
  // The inspector adds three lines per benchmark.
  std::string rows[200][4];
  ToolAnchor anchor;
  anchor.nTime = anchor.nBar = 2;
  anchor.dValue = 29900;
  EXPECT_EQ(m_chart.GetCursorValueTexts(0, &anchor, rows), 10 + 2 * 3);
  EXPECT_EQ(rows[10][0], "HSI.HK");
  EXPECT_EQ(rows[10][2], "79");
  EXPECT_EQ(rows[11][1], "2990.00");

  m_pane.m_settings.SetShowBenchmark(false);
  m_chart.OnSymbolChanged();
  EXPECT_TRUE(m_chart.GetCompareKeys().empty());
  EXPECT_EQ(m_chart.GetCursorValueTexts(0, &anchor, rows), 10);
}

TEST_F(TickChartHKModuleTest, InspectorCursorFollowsNewTicks) {
  CToolMgr tools;
  ASSERT_TRUE(tools.Init(nullptr));
  m_pane.m_pTools = &tools;
  ASSERT_TRUE(tools.SelectTool(TOOL_ID_INSPECTOR));
  Make();
  EXPECT_EQ(tools.GetCurrentToolId(), TOOL_ID_INSPECTOR);
  tools.ActivateOnPane(&m_chart, TRUE);
  tools.GetActiveArea(&m_chart);  // the inspector takes the chart as its owner
  ASSERT_TRUE(tools.IsToolActiveOn(&m_chart));
  m_chart.OnSelect(TRUE);
  EXPECT_TRUE(m_chart.IsCursorAtLastBar());
  EXPECT_EQ(m_chart.GetToolCursorIndex(), 3);
  EXPECT_EQ(m_chart.GetToolCursorDate(), 20261231);
  HkSetTicks(*m_pane.m_pKey, {{34260, 30100, 5}, {34290, 30200, 7}, {36900, 29900, 3},
                            {50400, 30000, 4}, {50460, 30300, 2}},
           30000);
  m_chart.OnMVDataNotify(5, nullptr, TRUE);
  EXPECT_EQ(m_chart.GetToolCursorIndex(), 4);
  EXPECT_DOUBLE_EQ(m_chart.GetToolCursorValue(), 30300);
  // A tick-list change recomputes the scales: the new minute gets its bucket.
  m_chart.OnMVDataNotify(6, nullptr, TRUE);
  EXPECT_EQ(m_chart.GetScaleValues().minuteTimes.size(), 4u);
  // The chart going while the crosshair works on it leaves the tools no window of it.
  m_chart.DestroyWindow();
  EXPECT_EQ(tools.GetCurrentToolId(), TOOL_ID_SELECT);
  EXPECT_EQ(tools.GetActivePane(), nullptr);
  m_pane.m_pTools = nullptr;
}

// A main frame whose active document the test sets.
class CDocMainFrame : public CTestMainFrameHost {
 public:
  CDocument* GetActiveDocument() override { return m_pDoc; }
  CDocument* m_pDoc = nullptr;
};

// The chart modules of the page take the tools whenever the frame's active view holds a live
// child view, also when that view is not the one the module sits in.
TEST(HKModuleToolViewTest, ToolsNeedAnActiveDocumentAndALiveChildView) {
  auto* frame = new CDocMainFrame;  // deletes itself with its window
  ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW));
  CDocument doc;
  auto* view = new CChildViewWnd;  // deletes itself with its window
  ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 50, 50), frame, 1));
  CTickChartHKModuleWnd chart;
  CTickKHKModuleWnd kline;
  ASSERT_TRUE(chart.Create(nullptr, "", WS_CHILD, CRect(0, 0, 80, 60), frame, 2));
  ASSERT_TRUE(kline.Create(nullptr, "", WS_CHILD, CRect(0, 0, 80, 60), frame, 3));
  CChildViewWnd gone;  // never created: no live window
  struct Case {
    const char* name;
    CDocument* doc;
    CWnd* activeView;
    BOOL ready;
  } cases[] = {
      {"document and a live child view", &doc, view, TRUE},
      {"no active document", nullptr, view, FALSE},
      {"no active view", &doc, nullptr, FALSE},
      {"a child view without a window", &doc, &gone, FALSE},
  };
  for (const Case& c : cases) {
    frame->m_pDoc = c.doc;
    frame->m_pActiveView = c.activeView;
    EXPECT_EQ(chart.IsToolViewReady(), c.ready) << c.name;
    EXPECT_EQ(kline.IsToolViewReady(), c.ready) << c.name;
  }
  CTickChartHKModuleWnd alone;
  ASSERT_TRUE(alone.CreateEx(0, nullptr, "alone", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  frame->m_pDoc = &doc;
  frame->m_pActiveView = view;
  EXPECT_FALSE(alone.IsToolViewReady()) << "outside a main frame";
  alone.DestroyWindow();
  chart.DestroyWindow();
  kline.DestroyWindow();
  frame->m_pActiveView = nullptr;
  view->DestroyWindow();
  frame->DestroyWindow();
}

}  // namespace
