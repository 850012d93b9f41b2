// The chart model's coordinate arithmetic and the tool-anchor services built on it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "qo/ta/TAObj.h"
#include "qo/ta/ToolAnchor.h"
#include "qo/ta/ToolItemAnchor.h"
#include "qoStock/StockKey.h"
#include "tests/qo/ta/TATestSupport.h"

namespace {

// Area rectangle whose plot (margin 0) is (1, 0, 101, 200): 100 wide, 200 high.
const CRect kArea(0, 0, 102, 201);
const CRect kPlot(1, 0, 101, 200);

// x of slot i over 7 slots of the plot: 14 pixels each, centred.
int SlotX(int i) { return 1 + 14 * i + 7; }

QOHistData CoordBar(int32_t date, int32_t close) {
  QOHistData r{};
  r.nDate = date;
  r.nClose = close;
  r.nOpen = close - 10;
  r.nHigh = close + 20;
  r.nLow = close - 30;
  return r;
}

// Nine daily records (record i: 2024-01-(i+1), close 1000 + 100 i); the view shows records
// 4..8 in 7 slots, the last two slots kept for forward-shifted indicators.
class CoordTest : public ::testing::Test {
 protected:
  void SetUp() override { Load(7, 5, 4, 2, 0); }

  void Load(int S, int V, int F, int R, int A) {
    std::vector<QOHistData> recs;
    for (int i = 0; i < F + V; ++i) recs.push_back(CoordBar(20240101 + i, 1000 + 100 * i));
    obj.m_series.clear();
    ASSERT_TRUE(obj.AddSeries(nullptr, 0, "", recs.data(), static_cast<int>(recs.size()),
                              TA_KIND_HIST, S, V, F, R, A));
    obj.m_areaMax[0] = 2000;
    obj.m_areaMin[0] = 1000;
  }

  // A sub-chart indicator with its own range, shown as area index + 1.
  CTAIndicator* AddSub(int id, double top, double bottom) {
    auto ind = std::make_shared<CTAIndicator>(CTAParamSet(id, 0, "", {5}, {}), &obj);
    ind->SetRange(top, bottom);
    obj.m_subIndicators.push_back(ind);
    const int area = static_cast<int>(obj.m_subIndicators.size());
    obj.m_areaMax[area] = top;
    obj.m_areaMin[area] = bottom;
    return ind.get();
  }

  CTAObj obj;
  CStockAttr attr{"2330", 1, 0};
};

ToolAnchor Anchor(int bar, double value) {
  ToolAnchor a;
  a.nBar = bar;
  a.dValue = value;
  return a;
}

}  // namespace

TEST(TACoord, BarToXUsesWholePixelSlots) {
  const struct {
    int index, first, last, want;
  } cases[] = {
      {0, 0, 6, SlotX(0)},
      {3, 0, 6, SlotX(3)},
      {6, 0, 6, SlotX(6)},          // 2 pixels stay empty
      {12, 10, 16, SlotX(2)},       // relative to first
      {-3, 0, 6, 1 + 14 * -3 + 7},  // left of the plot
      {0, -1, 6, 0},                // bad ranges
      {0, 0, -1, 0},                //
      {0, 5, 4, 0},                 //
  };
  for (const auto& c : cases)
    EXPECT_EQ(CTAObj::BarToX(kPlot, c.index, c.first, c.last), c.want)
        << c.index << " over " << c.first << ".." << c.last;
  EXPECT_EQ(SlotX(6) + 7 + 2, kPlot.right);
}

TEST(TACoord, XToBarOffsetIsTheInverseOfBarToX) {
  for (int i = 0; i < 7; ++i) {
    const int x = CTAObj::BarToX(kPlot, i, 0, 6);
    EXPECT_EQ(CTAObj::XToBarOffset(kPlot, x, 7), i);
    EXPECT_EQ(CTAObj::XToBarOffset(kPlot, x - 7, 7), i) << "slot start";
    EXPECT_EQ(CTAObj::XToBarOffset(kPlot, x + 6, 7), i) << "slot end";
  }
  EXPECT_EQ(CTAObj::XToBarOffset(kPlot, 99, 7), 7) << "the empty pixels lie past the slots";
  EXPECT_EQ(CTAObj::XToBarOffset(kPlot, 50, 0), 0);
  EXPECT_EQ(CTAObj::XToBarOffset(CRect(0, 0, 5, 10), 3, 7), 0) << "slots narrower than a pixel";
}

TEST(TACoord, LinearValueAndYRoundTrip) {
  const struct {
    double value;
    int y;
  } cases[] = {{2000, 0}, {1750, 50}, {1500, 100}, {1250, 150}, {1000, 200}};
  for (const auto& c : cases) {
    EXPECT_EQ(CTAObj::ValueToY(c.value, kPlot, 2000, 1000, false), c.y) << c.value;
    EXPECT_DOUBLE_EQ(CTAObj::YToValue(kPlot, c.y, 2000, 1000, false), c.value) << c.y;
  }
  // Rounded to the nearer row; outside the range beyond the plot.
  EXPECT_EQ(CTAObj::ValueToY(1995, kPlot, 2000, 1000, false), 1);
  EXPECT_EQ(CTAObj::ValueToY(1998, kPlot, 2000, 1000, false), 0);
  EXPECT_EQ(CTAObj::ValueToY(2500, kPlot, 2000, 1000, false), -99);
  EXPECT_DOUBLE_EQ(CTAObj::YToValue(kPlot, 210, 2000, 1000, false), 950);
  // Degenerate ranges and plots give the bottom, never a division by zero.
  EXPECT_EQ(CTAObj::ValueToY(1500, kPlot, 1500, 1500, false), kPlot.bottom);
  EXPECT_DOUBLE_EQ(CTAObj::YToValue(CRect(1, 50, 101, 50), 50, 2000, 1000, false), 1000);
}

TEST(TACoord, LogValueAndYRoundTrip) {
  const double top = std::exp(4.0);
  const struct {
    double value;
    int y;
  } cases[] = {{top, 0}, {std::exp(3.0), 50}, {std::exp(2.0), 100}, {std::exp(1.0), 150}};
  for (const auto& c : cases) {
    EXPECT_EQ(CTAObj::ValueToY(c.value, kPlot, top, 1.0, true), c.y) << c.value;
    EXPECT_NEAR(CTAObj::YToValue(kPlot, c.y, top, 1.0, true), c.value, 1e-9 * c.value) << c.y;
  }
  // With a bottom of 1 or less every value at or below 1 sits on the bottom row.
  for (double v : {1.0, 0.5, 0.0, -3.0}) {
    EXPECT_EQ(CTAObj::ValueToY(v, kPlot, top, 1.0, true), kPlot.bottom) << v;
    EXPECT_EQ(CTAObj::ValueToY(v, kPlot, top, 0.2, true), kPlot.bottom) << v;
  }
  EXPECT_DOUBLE_EQ(CTAObj::YToValue(kPlot, 200, top, 0.2, true), 1.0);
  // A range entirely at or below 1 has no logarithmic extent.
  EXPECT_EQ(CTAObj::ValueToY(0.7, kPlot, 0.9, 0.5, true), kPlot.bottom);
}

TEST_F(CoordTest, CursorBarInfoPicksTheSlotUnderThePoint) {
  const struct {
    int x, y;
    int bar;
    bool beyond;
    int32_t date;
    double value;
  } cases[] = {
      {SlotX(2), 100, 2, false, 20240107, 1500},
      {SlotX(0) - 7, 0, 0, false, 20240105, 2000},  // first pixel of the plot
      {0, 200, 0, false, 20240105, 1000},           // left of the plot
      {SlotX(4), 250, 4, false, 20240109, 1000},    // below the plot: clamped into the range
      {SlotX(5), 50, 5, false, 0, 1750},            // a forward slot has no bar
      {99, 50, 6, true, 0, 1750},                   // the empty pixels at the right
      {300, 50, 6, true, 0, 1750},                  // right of the plot
  };
  for (const auto& c : cases) {
    ToolAnchor a;
    bool beyond = !c.beyond;
    ASSERT_TRUE(obj.GetCursorBarInfo(&attr, 0, kArea, 0, false, POINT{c.x, c.y}, &a, &beyond));
    EXPECT_EQ(a.nBar, c.bar) << c.x;
    EXPECT_EQ(beyond, c.beyond) << c.x;
    EXPECT_EQ(a.nDate, c.date) << c.x;
    EXPECT_DOUBLE_EQ(a.dValue, c.value) << c.x;
  }
  ToolAnchor a;
  ASSERT_TRUE(obj.GetCursorBarInfo(&attr, 0, kArea, 0, false, POINT{SlotX(3), 0}, &a, nullptr));
  const QOHistData want = CoordBar(20240108, 1700);
  EXPECT_EQ(a.nTime, 0) << "daily bars have no bar time";
  EXPECT_EQ(a.nOpen, want.nOpen);
  EXPECT_EQ(a.nHigh, want.nHigh);
  EXPECT_EQ(a.nLow, want.nLow);
  EXPECT_EQ(a.nClose, want.nClose);
}

TEST_F(CoordTest, CursorBarInfoMarginAndIntradayBarTime) {
  CTestKChartSettings mode;
  mode.SetFreq(2);
  obj.SetModeData(&mode);
  QOHistData* hist = obj.GetMainData()->GetHist();
  hist[6].nTime = 93100;
  // A margin of 15 moves the plot 7 pixels in at the left and 8 at the right: 85 / 7 = 12.
  ToolAnchor a;
  ASSERT_TRUE(obj.GetCursorBarInfo(&attr, 0, kArea, 15, false, POINT{8 + 12 * 2, 0}, &a, nullptr));
  EXPECT_EQ(a.nBar, 2);
  EXPECT_EQ(a.nTime, 93100);
}

TEST_F(CoordTest, CursorBarInfoSubChartsAndSentinels) {
  AddSub(1031, 2, 0);                      // area 1: narrow range
  AddSub(1001, 100, 0);                    // area 2
  obj.m_subIndicators.push_back(nullptr);  // area 3
  const struct {
    int area, y;
    double value;
  } cases[] = {{1, 0, 0.0}, {2, 100, 50.0}, {2, 50, 75.0}, {2, -40, 100.0}};
  for (const auto& c : cases) {
    ToolAnchor a = Anchor(0, 123.0);
    ASSERT_TRUE(
        obj.GetCursorBarInfo(&attr, c.area, kArea, 0, false, POINT{SlotX(1), c.y}, &a, nullptr));
    EXPECT_DOUBLE_EQ(a.dValue, c.value) << c.area << "," << c.y;
  }
  ToolAnchor a = Anchor(0, 123.0);
  ASSERT_TRUE(obj.GetCursorBarInfo(&attr, 3, kArea, 0, false, POINT{SlotX(1), 0}, &a, nullptr));
  EXPECT_DOUBLE_EQ(a.dValue, 123.0) << "no indicator: the value stays";
  EXPECT_EQ(a.nBar, 1) << "the bar is still taken";
  // The unset range reads as 0.
  obj.m_areaMax[0] = 1000000000.0;
  obj.m_areaMin[0] = 0;
  ASSERT_TRUE(obj.GetCursorBarInfo(&attr, 0, kArea, 0, false, POINT{SlotX(1), 0}, &a, nullptr));
  EXPECT_EQ(a.dValue, 0.0);

  CTAObj empty;
  EXPECT_FALSE(empty.GetCursorBarInfo(&attr, 0, kArea, 0, false, POINT{10, 10}, &a, nullptr));
}

TEST_F(CoordTest, AnchorToPointForBarsInsideAndBeyondTheData) {
  POINT pt{};
  // 3 bars before the first visible one: the bar exists, its x lies left of the plot.
  ASSERT_TRUE(obj.AnchorToPoint(0, kArea, 0, &pt, Anchor(-3, 1500), false, nullptr, false));
  EXPECT_EQ(pt.x, 1 + 14 * -3 + 7);
  EXPECT_EQ(pt.y, 100);
  // BarValueToPoint clamps it to the first slot.
  pt = POINT{-1, -1};
  ASSERT_TRUE(obj.BarValueToPoint(0, kArea, 0, &pt, Anchor(-3, 1500), false));
  EXPECT_EQ(pt.x, SlotX(0));
  EXPECT_EQ(pt.y, 100);
  // ... and keeps the caller's y when the value lies off the plot.
  pt = POINT{-1, -1};
  ASSERT_TRUE(obj.BarValueToPoint(0, kArea, 0, &pt, Anchor(9, 2500), false));
  EXPECT_EQ(pt.x, SlotX(6));
  EXPECT_EQ(pt.y, -1);

  const bool keep = true;
  const struct {
    int bar;
    bool clamp;
    const bool* keepOutside;
    bool exists;
    int x;
  } cases[] = {
      {-4, false, nullptr, true, 1 + 14 * -4 + 7},  // record 0
      {-5, false, nullptr, false, 0},               // before the records: (0, 0)
      {7, false, nullptr, false, 0},                // past the forward slots
      {6, false, nullptr, true, SlotX(6)},          // last forward slot
      {-5, true, nullptr, false, SlotX(0)},         // clamped
      {7, true, nullptr, false, SlotX(6)},
      {-5, true, &keep, false, 1 + 14 * -5 + 7},  // kept outside
  };
  for (const auto& c : cases) {
    pt = POINT{-1, -1};
    EXPECT_EQ(
        obj.AnchorToPoint(0, kArea, 0, &pt, Anchor(c.bar, 1500), c.clamp, c.keepOutside, false),
        c.exists)
        << c.bar;
    EXPECT_EQ(pt.x, c.x) << c.bar;
    EXPECT_EQ(pt.y, c.exists || c.clamp ? 100 : 0) << c.bar;
  }
}

TEST_F(CoordTest, AnchorPointsOnSubChartsAndDragPoints) {
  CTAIndicator* ind = AddSub(1001, 100, 0);
  obj.m_subIndicators.push_back(nullptr);
  POINT pt{-1, -1};
  ASSERT_TRUE(obj.BarValueToPoint(1, kArea, 0, &pt, Anchor(2, 25), false));
  EXPECT_EQ(pt.x, SlotX(2));
  EXPECT_EQ(pt.y, ind->ValueToY(25, kPlot.top, kPlot.bottom));
  EXPECT_EQ(pt.y, 150);
  pt = POINT{-1, -1};
  EXPECT_FALSE(obj.BarValueToPoint(2, kArea, 0, &pt, Anchor(2, 25), false));
  EXPECT_EQ(pt.x, -1) << "no indicator: the point stays";

  ToolItemAnchor drag;
  drag.nBarPos = -1;
  int state = 9;
  EXPECT_FALSE(obj.AnchorToPointInRange(0, kArea, 0, 0, 6, drag, &pt, &state, false));
  EXPECT_EQ(state, 0);
  drag.nBarPos = 13;
  drag.dValue = 1250;
  ASSERT_TRUE(obj.AnchorToPointInRange(0, kArea, 0, 10, 16, drag, &pt, &state, false));
  EXPECT_EQ(state, 1);
  EXPECT_EQ(pt.x, SlotX(3));
  EXPECT_EQ(pt.y, 150);
}

TEST_F(CoordTest, FindBarByTimeAndVisibility) {
  const struct {
    int32_t date;
    double value;
    bool ignoreRange;
    int bar;
    bool visible;
  } cases[] = {
      {20240107, 1500, false, 2, true},   //
      {20240107, 2500, false, 2, false},  // above the range
      {20240107, 2500, true, 2, true},    // ... ignored
      {20240105, 999, false, 0, false},   // below the range
      {20240102, 1500, true, -3, false},  // left of the view on a daily chart
  };
  for (const auto& c : cases) {
    ToolAnchor a;
    bool visible = !c.visible;
    ASSERT_TRUE(obj.FindBarByTime(&attr, c.ignoreRange, c.date, 0, c.value, &a, &visible));
    EXPECT_EQ(a.nBar, c.bar) << c.date;
    EXPECT_EQ(a.nDate, c.date);
    EXPECT_EQ(a.nClose, 1000 + 100 * (c.bar + 4));
    EXPECT_DOUBLE_EQ(a.dValue, c.value);
    EXPECT_EQ(visible, c.visible) << c.date << "," << c.value;
    EXPECT_EQ(obj.IsAnchorVisible(&attr, a), c.bar >= 0);
  }
  ToolAnchor a = Anchor(5, 1.0);
  bool visible = true;
  ASSERT_TRUE(obj.FindBarByTime(&attr, true, 20240301, 0, 1500, &a, &visible));
  EXPECT_FALSE(visible);
  EXPECT_EQ(a.nBar, 5) << "not found: the anchor stays";
  // No date: the offset stays, date and value are taken.
  a = Anchor(3, 1.0);
  a.nClose = 77;
  ASSERT_TRUE(obj.FindBarByTime(&attr, false, -10, 0, 1600, &a, &visible));
  EXPECT_TRUE(visible);
  EXPECT_EQ(a.nBar, 3);
  EXPECT_EQ(a.nDate, -10);
  EXPECT_EQ(a.nClose, 0);
  obj.m_areaMax[0] = obj.m_areaMin[0] = 0;
  ASSERT_TRUE(obj.FindBarByTime(&attr, false, 20240107, 0, 0, &a, &visible));
  EXPECT_FALSE(visible) << "no range yet";

  // Intraday charts keep bars left of the view visible; the time must match.
  CTestKChartSettings mode;
  mode.SetFreq(2);
  obj.SetModeData(&mode);
  obj.GetMainData()->GetHist()[1].nTime = 90500;
  ASSERT_TRUE(obj.FindBarByTime(&attr, false, 20240102, 90500, 1500, &a, &visible));
  EXPECT_EQ(a.nBar, -3);
  EXPECT_EQ(a.nTime, 90500);
  EXPECT_TRUE(visible);
  ASSERT_TRUE(obj.FindBarByTime(&attr, false, 20240102, 0, 1500, &a, &visible));
  EXPECT_FALSE(visible);

  CTAObj empty;
  EXPECT_FALSE(empty.FindBarByTime(&attr, false, 20240107, 0, 1500, &a, &visible));
}

TEST_F(CoordTest, MoveAnchorByBarsAndPixels) {
  bool atNewest = false, hitBottom = false, hitTop = false;
  int state = -1, newArea = -1;
  ToolAnchor out;
  auto move = [&](int area, const ToolAnchor& cur, int bars, int pixels) {
    atNewest = hitBottom = hitTop = false;
    state = newArea = -1;
    return obj.MoveAnchor(&attr, area, 3, kArea, cur, &out, bars, pixels, false, &atNewest, &state,
                          &newArea, &hitBottom, &hitTop);
  };
  // At the newest slot a right step changes nothing.
  ToolAnchor cur = Anchor(6, 1500);
  EXPECT_TRUE(move(0, cur, 1, 0));
  EXPECT_EQ(state, 1);
  EXPECT_TRUE(atNewest);
  EXPECT_EQ(out.nBar, 6);
  EXPECT_EQ(out.dValue, 1500);
  EXPECT_TRUE(move(0, Anchor(0, 1500), -1, 0));
  EXPECT_EQ(state, 0);
  EXPECT_EQ(out.nBar, 0);

  // A bar step on the main chart takes the new bar's close.
  EXPECT_TRUE(move(0, Anchor(2, 1234), 1, 0));
  EXPECT_EQ(state, 2);
  EXPECT_EQ(out.nBar, 3);
  EXPECT_EQ(out.nDate, 20240108);
  EXPECT_EQ(out.dValue, 1700);
  EXPECT_FALSE(atNewest);
  EXPECT_TRUE(move(0, Anchor(2, 1234), 10, 0));
  EXPECT_EQ(out.nBar, 6);
  EXPECT_TRUE(atNewest);
  EXPECT_EQ(out.dValue, 1234) << "a forward slot has no close: the value stays";

  // Pixel steps move the value by rows of the area narrowed by one pixel.
  ToolAnchor placed;
  ASSERT_TRUE(obj.FindBarByTime(&attr, true, 20240107, 0, 1500, &placed, nullptr));
  EXPECT_TRUE(move(0, placed, 0, 1));
  EXPECT_DOUBLE_EQ(out.dValue, 1495);
  EXPECT_EQ(out.nBar, 2);
  EXPECT_FALSE(hitBottom);
  EXPECT_EQ(newArea, 0);
  placed.dValue = 1000;
  EXPECT_TRUE(move(0, placed, 0, 5));
  EXPECT_TRUE(hitBottom);
  EXPECT_EQ(newArea, 1);
  EXPECT_DOUBLE_EQ(out.dValue, 1005);
  placed.dValue = 2000;
  EXPECT_FALSE(move(0, placed, 0, -3)) << "already at the top";
  EXPECT_TRUE(hitTop);
  EXPECT_EQ(newArea, 0);
  // Without steps the main chart's value snaps to the bar's close.
  EXPECT_TRUE(move(0, placed, 0, 0));
  EXPECT_EQ(out.dValue, 1600);
  placed.dValue = 1600;
  EXPECT_FALSE(move(0, placed, 0, 0));
}

TEST_F(CoordTest, MoveAnchorOnSubCharts) {
  AddSub(1031, 2, 0);
  AddSub(1001, 100, 0);
  bool atNewest = false, hitBottom = false, hitTop = false;
  int state = -1, newArea = -1;
  ToolAnchor out;
  auto move = [&](int area, const ToolAnchor& cur, int bars, int pixels) {
    return obj.MoveAnchor(&attr, area, 3, kArea, cur, &out, bars, pixels, false, &atNewest, &state,
                          &newArea, &hitBottom, &hitTop);
  };
  EXPECT_TRUE(move(1, Anchor(2, 1.5), 1, 0));
  EXPECT_EQ(out.dValue, 0.0) << "narrow range";
  EXPECT_TRUE(move(2, Anchor(2, 150), 1, 0));
  EXPECT_EQ(out.dValue, 100.0) << "clamped into the area's range";
  EXPECT_TRUE(move(2, Anchor(2, 50), 0, -300));
  EXPECT_TRUE(hitTop);
  EXPECT_EQ(newArea, 1);
  EXPECT_DOUBLE_EQ(out.dValue, 100.0);
  // The narrow-range indicator takes the close when its value fell below the range.
  obj.m_areaMax[1] = 5000;
  obj.m_areaMin[1] = 1000;
  EXPECT_TRUE(move(1, Anchor(2, 10), 1, 0));
  EXPECT_EQ(out.dValue, 1700.0);
}

TEST_F(CoordTest, DragAnchorBySlotsAndValues) {
  ToolItemAnchor src, out;
  src.nBarPos = 2;
  src.dValue = 1500;
  src.nDate = 20240107;
  bool atNewest = false, hitBottom = false, hitTop = false;
  int state = -1, newArea = -1;
  POINT to{SlotX(4), 80};
  EXPECT_TRUE(obj.DragAnchor(0, 100, kArea, 0, src, &out, POINT{SlotX(2), 100}, &to, &atNewest,
                             &state, &newArea, &hitBottom, &hitTop, false));
  EXPECT_EQ(state, 2);
  EXPECT_EQ(out.nBarPos, 4);
  EXPECT_DOUBLE_EQ(out.dValue, 1600);
  EXPECT_FALSE(atNewest);
  EXPECT_EQ(to.x, SlotX(4));

  // Past the scroll range the point is held on its last bar and the pointer follows.
  obj.SetRightIndex(1);
  to = POINT{SlotX(5), 100};
  EXPECT_FALSE(obj.DragAnchor(0, 4, kArea, 0, src, &out, POINT{SlotX(2), 100}, &to, &atNewest,
                              &state, &newArea, &hitBottom, &hitTop, false));
  EXPECT_EQ(out.nBarPos, 3);
  EXPECT_EQ(to.x, SlotX(3));
  to = POINT{SlotX(0), 100};
  EXPECT_FALSE(obj.DragAnchor(0, 100, kArea, 0, src, &out, POINT{SlotX(4), 100}, &to, &atNewest,
                              &state, &newArea, &hitBottom, &hitTop, false));
  EXPECT_EQ(out.nBarPos, 0);
  EXPECT_EQ(to.x, SlotX(0));

  // The main chart's value never goes below 0.
  obj.m_areaMin[0] = -1000;
  to = POINT{SlotX(2), 200};
  EXPECT_TRUE(obj.DragAnchor(0, 100, kArea, 0, src, &out, POINT{SlotX(2), 0}, &to, &atNewest,
                             &state, &newArea, &hitBottom, &hitTop, false));
  EXPECT_EQ(out.dValue, 0.0);

  // At the newest slot a move to the right stops.
  src.nBarPos = 6;
  to = POINT{SlotX(6) + 14, 100};
  EXPECT_TRUE(obj.DragAnchor(0, 100, kArea, 0, src, &out, POINT{SlotX(6), 100}, &to, &atNewest,
                             &state, &newArea, &hitBottom, &hitTop, false));
  EXPECT_EQ(state, 0);
  EXPECT_TRUE(atNewest);
  EXPECT_EQ(out.nBarPos, 6);
}

TEST_F(CoordTest, DragAnchorOnALogScaleFollowsThePointer) {
  obj.m_areaMax[0] = std::exp(4.0);
  obj.m_areaMin[0] = 1.0;
  ToolItemAnchor src, out;
  src.nBarPos = 2;
  src.dValue = std::exp(2.0);  // y 100
  bool atNewest = false, hitBottom = false, hitTop = false;
  int state = -1, newArea = -1;
  POINT to{SlotX(2), 50};
  EXPECT_TRUE(obj.DragAnchor(0, 100, kArea, 0, src, &out, POINT{SlotX(2), 100}, &to, &atNewest,
                             &state, &newArea, &hitBottom, &hitTop, true));
  EXPECT_NEAR(out.dValue, std::exp(3.0), 1e-9);
  to = POINT{SlotX(2), 250};
  obj.DragAnchor(0, 100, kArea, 0, src, &out, POINT{SlotX(2), 100}, &to, &atNewest, &state,
                 &newArea, &hitBottom, &hitTop, true);
  EXPECT_TRUE(hitBottom);
  to = POINT{SlotX(2), 0};
  obj.DragAnchor(0, 100, kArea, 0, src, &out, POINT{SlotX(2), 100}, &to, &atNewest, &state,
                 &newArea, &hitBottom, &hitTop, true);
  EXPECT_TRUE(hitTop);
}

TEST_F(CoordTest, BarsByPositionAndEdges) {
  // The window counts positions from its own first index 10; the model's first is 4.
  const struct {
    int pos;
    bool ok;
    int32_t date;
  } cases[] = {{6, true, 20240101}, {14, true, 20240109}, {5, false, 0}, {15, false, 0}};
  for (const auto& c : cases) {
    ToolItemAnchor p;
    p.nBarPos = c.pos;
    EXPECT_EQ(obj.GetAnchorBarTime(&attr, 10, &p), c.ok) << c.pos;
    EXPECT_EQ(p.nDate, c.date) << c.pos;
  }

  RECT r{};
  ASSERT_TRUE(obj.GetVisibleBarXRange(kArea, 0, &r));
  EXPECT_EQ(r.left, SlotX(0));
  EXPECT_EQ(r.right, SlotX(4));
  EXPECT_EQ(r.top, kArea.top);
  EXPECT_EQ(r.bottom, kArea.bottom);

  int32_t close = 0, date = 0, time = -1;
  ASSERT_TRUE(obj.GetEdgeBarTime(&attr, &close, &date, &time, false));
  EXPECT_EQ(close, 1400);
  EXPECT_EQ(date, 20240105);
  EXPECT_EQ(time, 0);
  ASSERT_TRUE(obj.GetEdgeBarTime(&attr, &close, &date, &time, true));
  EXPECT_EQ(close, 1800);
  EXPECT_EQ(date, 20240109);

  obj.SetCursorToNewest();
  EXPECT_EQ(obj.m_anchorIndex, 10);

  // The newest is the last slot searched: with forward slots a real bar is never it.
  bool atNewest = true;
  EXPECT_TRUE(obj.FindBarIndex(&attr, 20240109, 0, &atNewest));
  EXPECT_FALSE(atNewest);
  EXPECT_FALSE(obj.FindBarIndex(&attr, 20240110, 0, &atNewest));
  Load(5, 5, 4, 0, 0);
  EXPECT_TRUE(obj.FindBarIndex(&attr, 20240109, 0, &atNewest));
  EXPECT_TRUE(atNewest);
  EXPECT_TRUE(obj.FindBarIndex(&attr, 20240101, 0, &atNewest));
  EXPECT_FALSE(atNewest);

  CTAObj empty;
  EXPECT_FALSE(empty.GetEdgeBarTime(&attr, &close, &date, &time, true));
  EXPECT_FALSE(empty.GetVisibleBarXRange(kArea, 0, &r));
  empty.m_anchorIndex = 3;
  empty.SetCursorToNewest();
  EXPECT_EQ(empty.m_anchorIndex, 3);
}

TEST_F(CoordTest, SubChartEdgeValueWalksBackToADatedRow) {
  CTAIndicator* ind = AddSub(1001, 100, 0);
  TAValueRows& rows = ind->GetRows();
  for (int i = 0; i < 9; ++i)
    rows.emplace_back(i < 7 ? 20240101 + i : 0, 0, std::vector<double>{i * 1.5, 0.0, 0.0});
  double value = -1;
  int32_t date = 0, time = -1;
  ASSERT_TRUE(obj.GetSubChartEdgeValue(&attr, 0, &value, &date, &time, true));
  EXPECT_DOUBLE_EQ(value, 9.0) << "rows 8 and 7 have no date";
  EXPECT_EQ(date, 20240109);
  ASSERT_TRUE(obj.GetSubChartEdgeValue(&attr, 0, &value, &date, &time, false));
  EXPECT_DOUBLE_EQ(value, 6.0);
  EXPECT_EQ(date, 20240105);
  rows[4].SetValue(TA_NO_VALUE, 0);
  ASSERT_TRUE(obj.GetSubChartEdgeValue(&attr, 0, &value, &date, &time, false));
  EXPECT_EQ(value, 0.0);
  EXPECT_FALSE(obj.GetSubChartEdgeValue(&attr, 1, &value, &date, &time, false));

  // The narrow-range indicator in its mode 3 shows no value.
  CTAIndicator* narrow = AddSub(1031, 2, 0);
  narrow->GetRows() = {TAValueRow(20240105, 0, {4.0, 0.0, 3.0})};
  ASSERT_TRUE(obj.GetSubChartEdgeValue(&attr, 1, &value, &date, &time, false));
  EXPECT_EQ(value, 0.0);
  obj.m_areaMax[2] = 10;
  ASSERT_TRUE(obj.GetSubChartEdgeValue(&attr, 1, &value, &date, &time, false));
  EXPECT_EQ(value, 4.0);
}

TEST_F(CoordTest, FormatAreaValue) {
  std::string text;
  attr.SetDecimalPt(2);
  obj.m_areaDecimals[0] = 1;
  ASSERT_TRUE(obj.FormatAreaValue(&attr, 0, 12345, &text));
  EXPECT_EQ(text, "123.5");
  obj.m_areaDecimals[0] = 3;
  ASSERT_TRUE(obj.FormatAreaValue(&attr, 0, 12345, &text));
  EXPECT_EQ(text, "123.450");
  EXPECT_FALSE(obj.FormatAreaValue(nullptr, 0, 12345, &text));
  EXPECT_FALSE(obj.FormatAreaValue(&attr, 1, 5, &text));
  // Sub-charts format through their indicator's scale form.
  CTAIndicator* ind = AddSub(1001, 100, 0);
  std::string direct;
  ind->FormatScaleValue(&attr, obj.GetFrequency(), 42.5, &direct, 0);
  ASSERT_TRUE(obj.FormatAreaValue(&attr, 1, 42.5, &text));
  EXPECT_EQ(text, direct);
}

TEST(TACoord, FindBarForTimeByFrequency) {
  std::vector<QOHistData> recs(7);
  const struct {
    int32_t date, time, seq;
  } rows[] = {{20240102, 90000, 1},
              {20240102, 90130, 2},
              {20240103, 90000, 3},
              {20240108, 93000, 4},
              {20240131, 0, 5},
              {20240201, 0, 6},
              {0, 0, 0}};
  std::vector<TADateTime> list;
  for (size_t i = 0; i < recs.size(); ++i) {
    recs[i].nDate = rows[i].date;
    recs[i].nTime = rows[i].time;
    recs[i].nSeq = rows[i].seq;
    list.push_back(TADateTime{rows[i].date, rows[i].time});
  }
  const struct {
    int freq;
    int32_t date, time;
    int want;
  } cases[] = {
      {1, 20240102, 2, 1},       // tick: the tick time
      {1, 20240102, 90130, -1},  //
      {8, 20240102, 0, 0},       // daily: first of the day
      {11, 20240103, 0, 2},      //
      {9, 20240104, 0, 2},       // weekly: last of the week
      {12, 20240107, 0, 3},      //
      {10, 20240115, 0, 4},      // monthly and longer: last of the month
      {16, 20240205, 0, 5},      //
      {2, 20240102, 90145, 1},   // intraday: first of the same minute
      {2, 20240102, 90000, 0},   //
      {5, 20240102, 90200, -1},  //
      {8, 20240104, 0, -1},      //
      {8, 0, 0, -1},             // no date
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CTAObj::FindBarForTime(c.freq, c.date, c.time, recs.data(), 7), c.want)
        << c.freq << " " << c.date << " " << c.time;
    // The list holds clock times, so the tick rule has its own case below.
    if (c.freq != 1) {
      EXPECT_EQ(FindDateInList(list.data(), 0, 99, c.date, c.time, c.freq, 7), c.want)
          << c.freq << " " << c.date << " " << c.time;
    }
  }
  EXPECT_EQ(FindDateInList(list.data(), 1, 99, 20240102, 90000, 1, 7), -1) << "start skips 0";
  EXPECT_EQ(FindDateInList(list.data(), 1, 6, 20240102, 0, 8, 7), 1);
  EXPECT_EQ(FindDateInList(list.data(), 0, 4, 20240201, 0, 10, 7), -1) << "end bounds the search";
  EXPECT_EQ(CTAObj::FindBarForTime(8, 20240102, 0, nullptr, 7), -1);
}
