// The intraday chart as a drawing-tool host: areas and anchors, the inspector's rows, the line
// tooltip's hit tests and the repaint strip of new data.
#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <string>
#include <vector>

#include "TickTestPane.h"
#include "feed/Fields.h"
#include "qo/tick/TickChartAxis.h"
#include "qo/tick/TickChartRepaint.h"
#include "qo/tick/TickChartVolume.h"
#include "qo/tick/TickChartWnd.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"
#include "win/ToolTips.h"

namespace {

using tick_test::TickWindowTest;

// ---- Rules without a window ----

TEST(TickChartToolsRules, SegmentAgainstTheHitRectangle) {
  const RECT hit{9, 9, 11, 11};
  struct Case {
    int x0, y0, x1, y1;
    BOOL crosses;
    const char* what;
  };
  const Case cases[] = {
      {0, 0, 20, 20, TRUE, "diagonal through the centre"},
      {0, 10, 20, 10, TRUE, "horizontal through the middle"},
      {0, 0, 20, 0, FALSE, "horizontal above"},
      {0, 20, 20, 22, FALSE, "all corners on one side"},
      {0, 0, 9, 9, TRUE, "ends on the top-left corner"},
      {0, 18, 18, 0, TRUE, "runs exactly through the top-left corner"},
      {10, 0, 10, 8, FALSE, "vertical, ends above the rectangle"},
      {10, 0, 10, 9, TRUE, "vertical, reaches the top edge"},
      {-100, 0, -90, 20, FALSE, "steep line left of it"},
      // Only the vertical ranges are compared: a level line far to the left still crosses.
      {-100, 10, -90, 10, TRUE, "level line far left"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CTickChartWnd::SegmentCrossesRect(c.x0, c.y0, c.x1, c.y1, hit), c.crosses) << c.what;
}

TEST(TickChartToolsRules, ColourSlotsOfTheValueRules) {
  struct Case {
    int ref, value, slot;
  };
  for (const Case& c : {Case{100, 101, 28}, Case{100, 99, 29}, Case{100, 100, 27},
                        Case{0, 99, 27}, Case{100, INT_MIN, 29}})
    EXPECT_EQ(CTickChartWnd::ColorByReference(c.ref, c.value), c.slot) << c.ref << " " << c.value;
  EXPECT_EQ(CTickChartWnd::ColorBySign(5), 28);
  EXPECT_EQ(CTickChartWnd::ColorBySign(-5), 29);
  EXPECT_EQ(CTickChartWnd::ColorBySign(0), 27);
  EXPECT_EQ(CTickChartWnd::ColorBySign(INT_MIN), 27);
}

TEST(TickChartToolsRules, IndicatorLineCaptions) {
  struct Case {
    int id, type;
    UINT want[3];
  };
  const Case cases[] = {
      {1, 1, {39184, 39185, 0}},      {1, 9, {39186, 39187, 0}},
      {2, 1, {0, 0, 39188}},          {21, 1, {39230, 39231, 39228}},
      {21, 6, {0, 0, 0}},             {55, 6, {0, 0, 39261}},
      {55, 1, {0, 0, 0}},             {62, 9, {0, 0, 39268}},
      {65, 1, {43728, 43729, 43727}}, {70, 1, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    UINT got[3];
    CTickChartWnd::GetIndicatorCaptions(c.id, c.type, got);
    EXPECT_EQ(std::vector<UINT>(got, got + 3), std::vector<UINT>(c.want, c.want + 3))
        << "id " << c.id << " type " << c.type;
  }
}

// Records at x 96, 100, ..., 116; the last paint drew up to the newest.
tickrepaint::StripInput TktStripOf(const std::vector<int>& xs, int lineWidth, int extra) {
  tickrepaint::StripInput in;
  in.count = static_cast<int>(xs.size());
  in.xOf = [xs](int i) { return xs[static_cast<size_t>(i)]; };
  in.lineWidth = lineWidth;
  in.areaLeft = 50;
  in.areaRight = 300;
  in.extra = extra;
  return in;
}

TEST(TickChartRepaintRules, TheStripStartsAtTheRecordBeforeTheLastDrawn) {
  const std::vector<int> xs{96, 100, 104, 108, 112, 116};
  SeriesAnchor anchor;
  anchor.lastIndex = 5;
  tickrepaint::Strip strip;
  ASSERT_TRUE(tickrepaint::SearchStrip(TktStripOf(xs, 1, 5), &anchor, &strip));
  EXPECT_EQ(strip.left, 112);
  EXPECT_EQ(strip.right, 121);
  EXPECT_EQ(anchor.anchorIndex, 1);  // the fourth record at or left of 111: x 100
  EXPECT_EQ(anchor.anchorX, 100);

  // A new record after the paint: the strip reaches back over the record last drawn.
  std::vector<int> grown = xs;
  grown.push_back(120);
  ASSERT_TRUE(tickrepaint::SearchStrip(TktStripOf(grown, 1, 5), &anchor, &strip));
  EXPECT_EQ(strip.left, 112);
  EXPECT_EQ(strip.right, 125);

  // Records without a time are passed over; none at all leaves the strip out.
  std::vector<int> none(3, tickrepaint::kNoX);
  SeriesAnchor untouched;
  untouched.anchorIndex = 7;
  EXPECT_FALSE(tickrepaint::SearchStrip(TktStripOf(none, 1, 5), &untouched, &strip));
  EXPECT_EQ(untouched.anchorIndex, 7);
}

TEST(TickChartRepaintRules, FewRecordsLeftOfTheNewestKeepOrResetTheAnchor) {
  tickrepaint::Strip strip;
  // Only the newest record: nothing qualifies, the series repaints from the area's left.
  SeriesAnchor anchor;
  anchor.anchorIndex = 3;
  anchor.anchorX = 80;
  anchor.lastIndex = 1;
  ASSERT_TRUE(tickrepaint::SearchStrip(TktStripOf({120}, 1, 2), &anchor, &strip));
  EXPECT_EQ(anchor.anchorIndex, -1);
  EXPECT_EQ(anchor.anchorX, 50);
  EXPECT_EQ(strip.left, 50);
  // Two records qualify: the anchor stays where it was.
  anchor = SeriesAnchor{3, 80, 3};
  ASSERT_TRUE(tickrepaint::SearchStrip(TktStripOf({100, 110, 120}, 1, 2), &anchor, &strip));
  EXPECT_EQ(anchor.anchorIndex, 3);
  EXPECT_EQ(strip.left, 110);
  EXPECT_EQ(strip.right, 122);
  // The odd-lot lines walk from below the newest and take the second record.
  tickrepaint::StripInput odd = TktStripOf({96, 100, 104, 108, 112, 116}, 1, 2);
  odd.oddLot = true;
  anchor = SeriesAnchor{};
  ASSERT_TRUE(tickrepaint::SearchStrip(odd, &anchor, &strip));
  EXPECT_EQ(strip.left, 112);
  EXPECT_EQ(anchor.anchorIndex, 3);
  // The strip never leaves the area.
  ASSERT_TRUE(tickrepaint::SearchStrip(TktStripOf({290, 299}, 1, 20), &anchor, &strip));
  EXPECT_EQ(strip.right, 300);
}

// ---- The window ----

class CTktChart : public CTickChartWnd {
 public:
  using CTickChartWnd::GetToolLayout;
  using CTickChartWnd::GetToolPriceFrame;
  using CTickChartWnd::m_benchKeys;
  using CTickChartWnd::m_bIndicatorShown;
  using CTickChartWnd::m_bTickMode;
  using CTickChartWnd::m_drawCache;
  using CTickChartWnd::m_nFirstVisibleTick;
  using CTickChartWnd::m_nSlotWidth;
  using CTickChartWnd::m_visibleTickTimes;
  using CTickChartWnd::m_yValueWnd;
  using CTickChartWnd::m_nPaintPriceMax;
  using CTickChartWnd::m_nPaintPriceMin;
  using CTickChartWnd::m_nPriceMax;
  using CTickChartWnd::m_nPriceMin;
  using CTickChartWnd::m_nSessionCount;
  using CTickChartWnd::m_nVolumeMode;
  using CTickChartWnd::m_sessionEnds;
  using CTickChartWnd::m_sessionStarts;
  using CTickChartWnd::PricePaintFrame;
  using CTickChartWnd::ToolYOfPrice;
  // A derived chart's own quote texts (the odd-lot chart reads another book).
  int GetQuoteFieldString(CStockKey* pKey, int nField, std::string* pOut, int nFlag) override {
    if (m_quoteText.empty()) return CTickChartWnd::GetQuoteFieldString(pKey, nField, pOut, nFlag);
    *pOut = m_quoteText + std::to_string(nField);
    return 1;
  }
  std::string m_quoteText;
};

int TktLocalMidnight(int y, int m, int d) {
  struct tm t {};
  t.tm_year = y - 1900;
  t.tm_mon = m - 1;
  t.tm_mday = d;
  t.tm_isdst = -1;
  return static_cast<int>(mktime(&t));
}

class TickChartToolsTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    CStockKey& key = *m_pane.m_pKey;
    key.SetName("TSMC");
    key.SetDecimalPt(2);
    key.SetField(FIELD_QUOTE_DATE, TktLocalMidnight(2026, 12, 31));
    key.SetField(FIELD_REF_PRICE, 10000);
    key.SetField(10, 11000);
    key.SetField(11, 9000);
    SetTicks({{32460, 10000}, {32470, 10050}, {32480, 9950}, {32530, 10100}, {32600, 10080}});
    SetMinutes({{32460, 10050}, {32520, 10100}, {32580, 10080}});
    m_pane.m_settings.SetChart(1);
    m_pane.m_settings.SetShowAvgLine(0);
    m_pane.m_settings.SetLineWidth(1);
    m_pane.m_settings.SetYLabel(0);
    m_pane.m_settings.SetOddPrice(0);
    m_chart.SetParentPane(&m_pane);
    ASSERT_TRUE(m_chart.CreateChild(&m_pane, 0));
    m_chart.MoveWindow(0, 0, 400, 300);
    m_chart.m_sessionStarts = {32400};
    m_chart.m_sessionEnds = {33000};  // ten minutes: ticks seconds apart lie pixels apart
    m_chart.m_nSessionCount = 1;
    m_chart.m_nVolumeMode = 1;
    m_chart.m_nPriceMax = 10500;
    m_chart.m_nPriceMin = 9500;
    ASSERT_TRUE(m_chart.GetToolLayout(nullptr, &m_layout));
  }
  void TearDown() override {
    if (m_chart.GetSafeHwnd()) m_chart.DestroyWindow();
    TickWindowTest::TearDown();
  }
  struct Tick {
    int time, price;
  };
  void SetTicks(const std::vector<Tick>& ticks) {
    std::vector<int32_t> values;
    for (const Tick& t : ticks) {
      const int32_t row[] = {t.time, t.price, 5, 100, '2', t.price - 10000, 0};
      values.insert(values.end(), std::begin(row), std::end(row));
    }
    m_pane.m_pKey->SetTickList(1, {47, 48, 51, 52, 53, 78, 79}, values);
  }
  void SetMinutes(const std::vector<Tick>& minutes) {
    std::vector<int32_t> values;
    for (const Tick& m : minutes) {
      const int32_t row[] = {m.time, m.price, m.price, m.price, 7};
      values.insert(values.end(), std::begin(row), std::end(row));
    }
    m_pane.m_pKey->SetTickList(50, {47, 514, 512, 513, 515}, values);
  }
  int PriceY(int price) {
    CTktChart::PricePaintFrame frame;
    EXPECT_TRUE(m_chart.GetToolPriceFrame(m_pane.m_pKey.get(), m_layout.price, &frame));
    return static_cast<int>(m_chart.ToolYOfPrice(frame, price));
  }
  int TimeX(int t) { return m_chart.XOfTime(m_layout.price, t, FALSE); }

  CTktChart m_chart;
  TickLayout m_layout;
};

TEST_F(TickChartToolsTest, AreasNamesAndCounts) {
  m_chart.m_bIndicatorShown = FALSE;
  EXPECT_EQ(m_chart.GetAreaCount(), 2);
  m_chart.m_nVolumeMode = 2;  // an overlay still counts as a volume area
  EXPECT_EQ(m_chart.GetAreaCount(), 2);
  m_chart.m_nVolumeMode = 0;
  m_chart.m_bIndicatorShown = TRUE;
  EXPECT_EQ(m_chart.GetAreaCount(), 2);
  std::string name;
  EXPECT_TRUE(m_chart.GetAreaKey(1, &name));
  EXPECT_EQ(name, "2");
  EXPECT_FALSE(m_chart.GetAreaKey(4, &name));
  EXPECT_EQ(name, "1");
  EXPECT_EQ(m_chart.FindAreaByKey("3", false), 2);
  EXPECT_EQ(m_chart.FindAreaByKey("4", false), -1);
  EXPECT_EQ(m_chart.GetToolKindMask(), 0x1001);
}

TEST_F(TickChartToolsTest, HitTestByRowBesideTheChart) {
  m_chart.m_bIndicatorShown = TRUE;
  TickLayout l;
  ASSERT_TRUE(m_chart.GetToolLayout(nullptr, &l));
  ASSERT_FALSE(l.indicator.IsRectEmpty());
  const int besideX = l.chart.left > 0 ? l.chart.left - 1 : l.chart.right;
  const POINT level{besideX, l.indicator.CenterPoint().y};
  EXPECT_EQ(m_chart.HitTestArea(&level, nullptr, true), 2);
  EXPECT_EQ(m_chart.HitTestArea(&level, nullptr, false), -1);
  const POINT above{l.price.CenterPoint().x, l.chart.top - 1};
  EXPECT_EQ(m_chart.HitTestArea(&above, nullptr, true), 0);
  AreaInfo info;
  const POINT inVolume = l.volume.CenterPoint();
  EXPECT_EQ(m_chart.HitTestArea(&inVolume, &info, false), 1);
  EXPECT_EQ(info.rcArea, l.volume);
  // The bar span runs from the first tick's minute to the last one's.
  EXPECT_EQ(info.rcPlot.left, m_chart.XOfTime(l.volume, 32460, FALSE));
  EXPECT_EQ(info.rcPlot.right, m_chart.XOfTime(l.volume, 32580, FALSE));
}

TEST_F(TickChartToolsTest, AnchorsRoundTripAndStayOnToday) {
  const POINT at{TimeX(32530), PriceY(10100)};
  ToolAnchor anchor;
  ASSERT_TRUE(m_chart.PointToAnchor(0, &at, &anchor));
  EXPECT_EQ(anchor.nDate, 20261231);
  EXPECT_EQ(anchor.nTime, 3);  // the record index
  EXPECT_NEAR(anchor.dValue, 10100, 20);
  POINT back{};
  ASSERT_TRUE(m_chart.AnchorToPointClamped(0, &anchor, &back));
  EXPECT_EQ(back.x, at.x);
  EXPECT_NEAR(back.y, at.y, 1);

  // The status-bar text of the anchor's tick starts with the symbol's name.
  std::string tip;
  m_chart.GetAnchorTipText(0, &anchor, &tip);
  EXPECT_EQ(tip.rfind("TSMC ", 0), 0u) << tip;
  EXPECT_NE(tip.find(" 成交 "), std::string::npos) << tip;

  ToolAnchor found;
  int inside = 0;
  EXPECT_TRUE(m_chart.FindAnchor(0, 1, 20261231, 3, 10100, &found, &inside));
  EXPECT_TRUE(inside);
  EXPECT_EQ(found.nClose, 10100);  // the bar values are the tick's price
  EXPECT_FALSE(m_chart.FindAnchor(0, 1, 20261230, 3, 10100, &found, &inside));
  // An index past the data is limited to the newest tick and not found.
  EXPECT_FALSE(m_chart.FindAnchor(0, 1, 20261231, 9, 10100, &found, &inside));
  EXPECT_EQ(found.nTime, 4);
}

TEST_F(TickChartToolsTest, ArrowsMoveByMinuteInTheVolumeAreaAndPastTheBottomOfPrices) {
  ToolAnchor from;
  from.nDate = 20261231;
  from.nTime = from.nBar = 0;
  from.dValue = m_layout.volume.CenterPoint().y;
  ToolAnchor to;
  int area = -1;
  bool top = false, bottom = false;
  ASSERT_TRUE(m_chart.MoveAnchor(1, &from, &to, 1, 0, &area, &top, &bottom));
  EXPECT_EQ(to.nTime, 3);  // the rest of 09:01 is skipped
  EXPECT_EQ(area, 1);

  // A price step down from the range's bottom hands the cursor to the volume area.
  from.nTime = 2;
  from.dValue = 9510;
  m_chart.MoveAnchor(0, &from, &to, 0, 50, &area, &top, &bottom);
  EXPECT_EQ(area, 1);
  EXPECT_TRUE(bottom);
  EXPECT_FALSE(top);
}

TEST_F(TickChartToolsTest, CursorGoesToTheNewestTradedTickAndFollowsIt) {
  SetTicks({{32460, 10000}, {32470, 10050}, {32480, 0}, {32490, INT_MIN}});
  ASSERT_TRUE(m_chart.MoveCursorToLastBar(FALSE));
  EXPECT_EQ(m_chart.GetToolCursorIndex(), 1);
  EXPECT_EQ(m_chart.GetToolCursorValue(), 10050);
  EXPECT_TRUE(m_chart.IsCursorAtLastBar());
  EXPECT_TRUE(m_chart.IsLastBarAnchor(0, 20261231, 3));
  SetTicks({{32460, 10000}, {32470, 10050}, {32480, 0}, {32490, INT_MIN}, {32500, 10000}});
  EXPECT_FALSE(m_chart.IsLastBarAnchor(0, 20261231, 3));
  m_pane.m_pKey->SetField(FIELD_QUOTE_DATE, 0);
  EXPECT_FALSE(m_chart.MoveCursorToLastBar(FALSE));
}

std::vector<std::vector<std::string>> TktRowsOf(std::string (*rows)[4], int n) {
  std::vector<std::vector<std::string>> out;
  for (int i = 0; i < n; ++i) out.push_back({rows[i][0], rows[i][1], rows[i][2]});
  return out;
}

TEST_F(TickChartToolsTest, InspectorRowsOfATickOverThePriceArea) {
  std::string rows[CTickChartWnd::kCursorRowCapacity][4];
  const int n = m_chart.GetInspectorRows(3, m_pane.m_pKey.get(), rows, TRUE, 10050, TRUE,
                                         m_layout.volume);
  auto text = [](UINT id) { return win::LoadStringText(id); };
  std::string price, volume, total, value;
  m_pane.m_pKey->GetTickFieldString(1, 3, FIELD_LAST_PRICE, price, 1);
  m_pane.m_pKey->GetPriceString(10050, value, 1);
  const std::vector<std::vector<std::string>> want = {
      {text(39016), "TSMC", "27"},
      {text(39122), "09:02:10", "27"},
      {text(39001), price, "28"},
      {text(40001), rows[3][1], "28"},
      {text(40002), rows[4][1], "28"},
      {text(39005), rows[5][1], "28"},  // traded at the ask
      {text(39006), rows[6][1], "27"},
      {text(39125), "09:02:00", "27"},
      {text(39126), rows[8][1], "27"},
      {text(39018), value, "28"},
  };
  EXPECT_EQ(TktRowsOf(rows, n), want);
  EXPECT_NE(rows[3][1], "--");
  EXPECT_NE(rows[8][1], text(39119));  // the minute of 09:02 has its volume

  // Before the first tick every value of a tick is the no-data text.
  const int none = m_chart.GetInspectorRows(-1, m_pane.m_pKey.get(), rows, FALSE, 0, TRUE,
                                            m_layout.volume);
  ASSERT_EQ(none, 9);
  EXPECT_EQ(rows[1][1], "--:--:--");
  EXPECT_EQ(rows[2][1], text(39119));
  EXPECT_EQ(rows[7][1], "--:--:--");

  // Price labels as change ratios: the value row follows them.
  m_pane.m_settings.SetYLabel(2);
  const int ratio = m_chart.GetInspectorRows(3, m_pane.m_pKey.get(), rows, TRUE, 10050, TRUE,
                                             m_layout.volume);
  EXPECT_EQ(rows[ratio - 1][1], "0.50%");
}

TEST_F(TickChartToolsTest, LineUnderTheMouseNamesTheSymbol) {
  const CPoint on(TimeX(32520), PriceY(10100));
  TOOLINFO ti;
  const INT_PTR id = m_chart.OnToolHitTest(on, &ti);
  ASSERT_NE(id, -1);
  EXPECT_EQ(static_cast<UINT_PTR>(id) & 0xFF, 1u);
  EXPECT_EQ(ti.uId, static_cast<UINT_PTR>(id));
  EXPECT_EQ(m_chart.LineTipText(ti.uId), "TSMC");
  // Three pixels further the tool is another one.
  EXPECT_NE(m_chart.OnToolHitTest(CPoint(on.x + 3, on.y), &ti), id);
  // Away from the line, and on the line's x in the volume area: no tool.
  EXPECT_EQ(m_chart.OnToolHitTest(CPoint(on.x, m_layout.price.top + 2), &ti), -1);
  EXPECT_EQ(m_chart.OnToolHitTest(m_layout.volume.CenterPoint(), &ti), -1);
  EXPECT_EQ(m_chart.LineTipText(0x40000), "");
}

TEST_F(TickChartToolsTest, ABenchmarkLineUnderTheMouseJoinsTheTip) {
  m_pane.m_settings.SetShowBenchmark(true);
  m_pane.m_settings.SetBenchmarkIndex(0);
  // Half the chart's price: on its scale the benchmark's minutes lie on the chart's own line at
  // 09:02, and well below it at 09:03.
  auto bench = std::make_unique<CStockKey>("B0", 1, 0);
  bench->SetName("Bench0");
  bench->SetDecimalPt(2);
  bench->SetField(FIELD_REF_PRICE, 5000);
  bench->SetTickList(50, {47, 514, 512, 513, 515},
                     {32460, 5025, 5025, 5025, 3, 32520, 5050, 5050, 5050, 3, 32580, 4800, 4800,
                      4800, 3});
  m_chart.m_benchKeys[0].push_back(nullptr);
  m_chart.m_benchKeys[0].push_back(std::move(bench));
  TOOLINFO ti;
  const INT_PTR both = m_chart.OnToolHitTest(CPoint(TimeX(32520), PriceY(10100)), &ti);
  ASSERT_NE(both, -1);
  // The empty first entry keeps its digit: the benchmark is the third line (4^2).
  EXPECT_EQ(static_cast<UINT_PTR>(both) & 0xFF, 1u + 16u);
  EXPECT_EQ(m_chart.LineTipText(ti.uId), "TSMC\r\nBench0");
  const INT_PTR alone = m_chart.OnToolHitTest(CPoint(TimeX(32580), PriceY(9600)), &ti);
  ASSERT_NE(alone, -1);
  EXPECT_EQ(static_cast<UINT_PTR>(alone) & 0xFF, 16u);
  EXPECT_EQ(m_chart.LineTipText(ti.uId), "Bench0");
  // Not shown: only the chart's own line answers.
  m_pane.m_settings.SetShowBenchmark(false);
  EXPECT_EQ(m_chart.OnToolHitTest(CPoint(TimeX(32580), PriceY(9600)), &ti), -1);
}

TEST_F(TickChartToolsTest, NewMinuteRepaintsItsStripNotTheChart) {
  // The last paint drew the three minutes; a fourth arrives.
  m_chart.m_drawCache.priceAnchor.lastIndex = 2;
  m_chart.m_drawCache.volumeAnchor.lastIndex = 2;
  SetMinutes({{32460, 10050}, {32520, 10100}, {32580, 10080}, {32640, 10090}});
  CRect strip;
  ASSERT_TRUE(m_chart.CalcPriceUpdateRect(&strip));
  EXPECT_LE(strip.left, TimeX(32580));   // the minute drawn last
  EXPECT_GT(strip.right, TimeX(32640));  // the new one
  EXPECT_EQ(strip.top, m_layout.price.top);
  EXPECT_EQ(strip.bottom, m_layout.price.bottom);
  EXPECT_LT(strip.Width(), m_layout.price.Width() / 2);

  // The volume bar of the new minute repaints in the volume area only.
  CRect volume;
  ASSERT_TRUE(m_chart.CalcVolumeUpdateRect(&volume));
  EXPECT_EQ(volume.top, m_layout.volume.top);
  EXPECT_GT(volume.right, m_chart.XOfTime(m_layout.volume, 32640, FALSE));
  EXPECT_LT(volume.Width(), m_layout.volume.Width() / 2);
}

TEST_F(TickChartToolsTest, TickByTickStripTakesTheTradesOfTheNewestSecond) {
  m_pane.m_settings.SetChart(3);
  m_chart.m_bTickMode = TRUE;
  std::vector<Tick> ticks;
  for (int i = 0; i < 20; ++i) ticks.push_back({32400 + 10 * i, 10000 + i});
  for (int i = 0; i < 3; ++i) ticks.push_back({32590, 10020});  // the newest second's trades
  SetTicks(ticks);
  m_chart.m_nFirstVisibleTick = 0;
  m_chart.m_nSlotWidth = 4;
  m_chart.m_visibleTickTimes.clear();
  for (const Tick& t : ticks) m_chart.m_visibleTickTimes.push_back(static_cast<UINT>(t.time));
  TickLayout l;
  ASSERT_TRUE(m_chart.GetToolLayout(nullptr, &l));
  CRect strip;
  ASSERT_TRUE(m_chart.CalcPriceUpdateRect(&strip));
  // Tick 19 is the first of the three trades before the newest that carry its time.
  const int x0 = m_chart.XOfVisibleTick(l.price, 19);
  EXPECT_LE(strip.left, x0 - 2);
  EXPECT_GT(strip.left, l.price.left);
  EXPECT_GE(strip.right, m_chart.XOfVisibleTick(l.price, 22) + 2);
  EXPECT_EQ(strip.top, l.price.top);
  EXPECT_EQ(strip.bottom, l.time.bottom);  // the time labels under the new trades
}

TEST_F(TickChartToolsTest, PriceLevelLineOnThePaintedScale) {
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 300));
  const CRect area = m_layout.price;
  // Nothing before the price scale was painted.
  EXPECT_EQ(m_chart.DrawHorizontalPriceLine(&dc, area, 10000, RGB(1, 2, 3), TRUE, ""), INT_MIN);
  m_chart.m_nPaintPriceMax = 10500;
  m_chart.m_nPaintPriceMin = 9500;
  EXPECT_EQ(m_chart.DrawHorizontalPriceLine(&dc, area, 10600, RGB(1, 2, 3), TRUE, ""), INT_MIN);
  EXPECT_TRUE(rec.Find("FillSolidRect").empty());
  const int top = m_chart.DrawHorizontalPriceLine(&dc, area, 10500, RGB(1, 2, 3), TRUE, "");
  const int mid = m_chart.DrawHorizontalPriceLine(&dc, area, 10000, RGB(1, 2, 3), TRUE, "");
  ASSERT_NE(mid, INT_MIN);
  EXPECT_LT(top, mid);  // higher prices higher up
  EXPECT_GT(mid, area.top);
  EXPECT_LT(mid, area.bottom);
  const auto fills = rec.Find("FillSolidRect");
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[1].rc, CRect(area.left + 1, mid, area.right - 1, mid + 1));
  EXPECT_EQ(fills[1].colour, RGB(1, 2, 3));
}

TEST_F(TickChartToolsTest, IndicatorRowsOfAPercentIndicatorLeadWithItsCompanion) {
  // Indicator 6 (a ratio, 0..100) over list 8; its companion 5 names the two raw lines.
  m_pane.m_settings.SetShowInd(1);
  m_pane.m_settings.SetInd(6);
  CStockKey& key = *m_pane.m_pKey;
  key.SetTradeTimes({9001330});
  key.SetTickList(8, {47, 72, 74},
                  {9 * 3600 + 10, 10, 30, 9 * 3600 + 70, 20, 20, 9 * 3600 + 75, 60, 20});
  m_chart.OnIndicatorSettingChanged();
  std::string rows[CTickChartWnd::kCursorRowCapacity][4];
  TickLayout l;
  ASSERT_TRUE(m_chart.GetToolLayout(nullptr, &l));
  const int n = m_chart.GetIndicatorInspectorRows(0, 0, &key, rows, FALSE, 0, l.indicator);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(rows[0][0], win::LoadStringText(39123));
  EXPECT_EQ(rows[0][1], "09:00:00");
  // Slots: the time 78, the companion's two lines 76 and 77, the one-line ratio 76.
  EXPECT_EQ((std::vector<std::string>{rows[0][2], rows[1][2], rows[2][2], rows[3][2]}),
            (std::vector<std::string>{"78", "76", "77", "76"}));
  EXPECT_NE(rows[3][1], win::LoadStringText(39119));
  // A point the series does not have adds nothing.
  EXPECT_EQ(m_chart.GetIndicatorInspectorRows(2, 9, &key, rows, FALSE, 0, l.indicator), 2);

  // New indicator data repaint a strip of the indicator area up to the newest minute.
  CRect strip;
  ASSERT_TRUE(m_chart.CalcIndicatorUpdateRect(&key, &strip));
  EXPECT_EQ(strip.top, l.indicator.top);
  EXPECT_EQ(strip.bottom, l.indicator.bottom);
  EXPECT_GT(strip.right, m_chart.XOfTime(l.indicator, 32460, FALSE));
  EXPECT_LT(strip.right, l.indicator.right);
}

TEST_F(TickChartToolsTest, ValuePopupsBesideTheChartFollowTheCursor) {
  const POINT at{TimeX(32530), PriceY(10100)};
  ToolAnchor anchor;
  ASSERT_TRUE(m_chart.PointToAnchor(0, &at, &anchor));
  m_chart.ShowValueLabel(anchor.dValue, 0, anchor, 0, true);
  CToolYValueWnd& time = m_chart.m_yValueWnd[0];
  CToolYValueWnd& value = m_chart.m_yValueWnd[1];
  ASSERT_TRUE(time.IsWindowVisible());
  ASSERT_TRUE(value.IsWindowVisible());
  CRect t, v;
  time.GetWindowRect(&t);
  value.GetWindowRect(&v);
  m_chart.ScreenToClient(&t);
  m_chart.ScreenToClient(&v);
  POINT p{};
  ASSERT_TRUE(m_chart.AnchorToPointClamped(0, &anchor, &p));
  // The time sits on the time axis, centred on the bar; the value ends 3 pixels left of the
  // chart, centred on the cursor's row.
  EXPECT_EQ(t.top, m_layout.time.top);
  EXPECT_EQ(t.left, p.x - t.Width() / 2);
  EXPECT_EQ(v.right, m_layout.chart.left - 3);
  EXPECT_EQ(v.top, p.y - v.Height() / 2);
  std::string text;
  value.GetWindowText(text);
  EXPECT_FALSE(text.empty());
  // An anchor whose price lies off the scale leaves both popups where they were.
  ToolAnchor off = anchor;
  off.dValue = 20000;
  m_chart.ShowValueLabel(off.dValue, 0, off, 0, true);
  CRect v2;
  value.GetWindowRect(&v2);
  m_chart.ScreenToClient(&v2);
  EXPECT_EQ(v2, v);
  std::string after;
  value.GetWindowText(after);
  EXPECT_EQ(after, text);
  m_chart.ShowValueLabel(0, 0, anchor, 0, false);
  EXPECT_FALSE(time.IsWindowVisible());
  EXPECT_FALSE(value.IsWindowVisible());
}

TEST_F(TickChartToolsTest, StatusTextReadsQuotesThroughTheWindowsHooks) {
  ToolAnchor anchor;
  anchor.nDate = 20261231;
  anchor.nTime = anchor.nBar = 3;
  m_chart.m_quoteText = "Q";
  std::string tip;
  m_chart.GetAnchorTipText(0, &anchor, &tip);
  // Open, high, low and reference price come from the window, not the key.
  for (const char* f : {"Q7", "Q8", "Q9", "Q6"}) EXPECT_NE(tip.find(f), std::string::npos) << tip;
}

TEST_F(TickChartToolsTest, TickByTickLineUnderTheMouse) {
  m_pane.m_settings.SetChart(3);
  m_chart.m_bTickMode = TRUE;
  std::vector<Tick> ticks;
  for (int i = 0; i < 12; ++i) ticks.push_back({32400 + 10 * i, i % 2 ? 10200 : 9800});
  SetTicks(ticks);
  m_chart.m_nFirstVisibleTick = 0;
  m_chart.m_nSlotWidth = 4;
  m_chart.m_visibleTickTimes.clear();
  for (const Tick& t : ticks) m_chart.m_visibleTickTimes.push_back(static_cast<UINT>(t.time));
  TickLayout l;
  ASSERT_TRUE(m_chart.GetToolLayout(nullptr, &l));
  m_layout = l;
  TOOLINFO ti;
  // On tick 5's point, and on the middle of its stroke down to tick 6.
  const CPoint on(m_chart.XOfVisibleTick(l.price, 5), PriceY(10200));
  EXPECT_EQ(m_chart.OnToolHitTest(on, &ti) & 0xFF, 1);
  const CPoint between(on.x + 2, (PriceY(10200) + PriceY(9800)) / 2);
  EXPECT_EQ(m_chart.OnToolHitTest(between, &ti) & 0xFF, 1);
  EXPECT_EQ(m_chart.OnToolHitTest(CPoint(on.x, l.price.top + 2), &ti), -1);
}

TEST_F(TickChartToolsTest, BenchmarkRowsPerSymbolWithTheirOwnColours) {
  m_pane.m_settings.SetShowBenchmark(true);
  m_pane.m_settings.SetBenchmarkIndex(0);
  // Eleven benchmarks: the tenth and the eleventh share the last slot; an empty entry is passed
  // over.
  for (int i = 0; i < 11; ++i) {
    auto bench = std::make_unique<CStockKey>("B" + std::to_string(i), 1, 0);
    bench->SetName("Bench" + std::to_string(i));
    bench->SetDecimalPt(2);
    bench->SetField(FIELD_REF_PRICE, 5000);
    bench->SetTickList(1, {47, 48, 78, 79}, {32460, 5100, 100, 200, 32530, 4900, -100, -200});
    m_chart.m_benchKeys[0].push_back(std::move(bench));
    if (i == 4) m_chart.m_benchKeys[0].push_back(nullptr);
  }
  std::string rows[CTickChartWnd::kCursorRowCapacity][4];
  const int n = m_chart.GetBenchInspectorRows(2, m_pane.m_pKey.get(), 32530, rows);
  ASSERT_EQ(n, 2 + 33);
  EXPECT_EQ(rows[2][1], "Bench0");
  EXPECT_EQ(rows[2][2], "79");
  EXPECT_EQ(rows[3][2], "29");  // 49.00 below its own reference
  EXPECT_EQ(rows[4][2], "29");
  EXPECT_EQ(rows[17][1], "Bench5");
  EXPECT_EQ(rows[17][2], "85");  // the empty entry keeps its position
  EXPECT_EQ(rows[29][2], "88");
  EXPECT_EQ(rows[32][2], "88");
  // Without the setting there are none.
  m_pane.m_settings.SetShowBenchmark(false);
  EXPECT_EQ(m_chart.GetBenchInspectorRows(2, m_pane.m_pKey.get(), 32530, rows), 2);
}

}  // namespace
