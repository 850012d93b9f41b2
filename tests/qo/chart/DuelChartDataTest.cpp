// The dual-symbol chart's common date axis and its two scales of equal ratio.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "qo/chart/DuelChartData.h"

namespace {

QOHistData DuelBar(int32_t date, int32_t low, int32_t high, int32_t close) {
  QOHistData b{};
  b.nDate = date;
  b.nOpen = close;
  b.nHigh = high;
  b.nLow = low;
  b.nClose = close;
  return b;
}

TEST(DuelChartData, CompareBarsMeetThePrimaryDatesOnly) {
  CDuelChartData data;
  data.SetFreq(8);
  // The compare has no bar on the 2nd; the primary none on the 4th.
  data.SetBars(CDuelChartData::kPrimary,
               {DuelBar(20260101, 100, 110, 105), DuelBar(20260102, 100, 110, 106),
                DuelBar(20260103, 100, 110, 107), DuelBar(20260105, 100, 110, 108),
                DuelBar(20260106, 100, 110, 109)});
  data.SetBars(
      CDuelChartData::kCompare,
      {DuelBar(20260101, 40, 60, 50), DuelBar(20260103, 40, 60, 51), DuelBar(20260104, 40, 60, 52),
       DuelBar(20260105, 40, 60, 53), DuelBar(20260106, 40, 60, 54)});
  ASSERT_TRUE(data.BuildDateAxis(5, true));
  EXPECT_EQ(data.GetFirstSlot(), 0);
  EXPECT_EQ(data.GetLastSlot(), 4);
  EXPECT_EQ(data.FindDateSlot(DuelBar(20260104, 1, 1, 1)), -1);
  EXPECT_EQ(data.FindDateSlot(DuelBar(20260105, 1, 1, 1)), 3);
  const CRect plot(0, 0, 100, 100);
  ASSERT_TRUE(data.CalcScales());
  const std::vector<CPoint> primary = data.LinePoints(CDuelChartData::kPrimary, plot, false);
  const std::vector<CPoint> compare = data.LinePoints(CDuelChartData::kCompare, plot, false);
  ASSERT_EQ(primary.size(), 5u);
  ASSERT_EQ(compare.size(), 4u);
  // The compare's points stand over the primary's of the same dates: 1st, 3rd, 5th, 6th.
  EXPECT_EQ(compare[0].x, primary[0].x);
  EXPECT_EQ(compare[1].x, primary[2].x);
  EXPECT_EQ(compare[2].x, primary[3].x);
  EXPECT_EQ(compare[3].x, primary[4].x);
  // Both scales span the larger ratio (60/40) around their geometric means.
  for (int s : {0, 1}) EXPECT_NEAR(data.GetTop(s) / data.GetBottom(s), 1.5, 1e-9) << s;
  EXPECT_NEAR(data.GetTop(0) * data.GetBottom(0), 110.0 * 100.0, 1e-6);
  EXPECT_NEAR(data.GetTop(1) * data.GetBottom(1), 60.0 * 40.0, 1e-6);
  EXPECT_NEAR(data.GetRangeRatio(0), 1.1, 1e-9);
}

// Gaps on either side, at the ends and in the middle: the compare's points fall on the slots of
// the primary's dates it shares, and its scale takes only the bars it can show.
TEST(DuelChartData, GapsOnEitherSidePlaceTheCompareOnSharedDatesOnly) {
  struct Case {
    const char* name;
    int freq;
    std::vector<QOHistData> primary;
    std::vector<QOHistData> compare;
    std::vector<int> compareSlots;   // the axis slot of each compare point, in order
    double compareHigh, compareLow;  // its visible range before the ratios are equalised
  };
  auto intraday = [](int32_t time, int32_t close) {
    QOHistData b = DuelBar(20260105, close, close, close);
    b.nCalDate = 20260105;
    b.nTime = time;
    return b;
  };
  const Case cases[] = {
      {"the compare starts later",
       8,
       {DuelBar(20260101, 10, 12, 11), DuelBar(20260102, 10, 12, 11), DuelBar(20260105, 10, 12, 11),
        DuelBar(20260106, 10, 12, 11)},
       {DuelBar(20260105, 50, 60, 55), DuelBar(20260106, 52, 58, 55)},
       {2, 3},
       60,
       50},
      {"the compare ends earlier",
       8,
       {DuelBar(20260101, 10, 12, 11), DuelBar(20260102, 10, 12, 11), DuelBar(20260105, 10, 12, 11),
        DuelBar(20260106, 10, 12, 11)},
       {DuelBar(20260101, 40, 45, 42), DuelBar(20260102, 41, 44, 42)},
       {0, 1},
       45,
       40},
      {"the compare has bars before, between and after the primary's",
       8,
       {DuelBar(20260102, 10, 12, 11), DuelBar(20260105, 10, 12, 11),
        DuelBar(20260107, 10, 12, 11)},
       {DuelBar(20251231, 1, 99, 50), DuelBar(20260102, 40, 45, 42), DuelBar(20260106, 1, 99, 50),
        DuelBar(20260107, 41, 46, 43), DuelBar(20260108, 1, 99, 50)},
       {0, 2},
       46,
       40},
      {"the primary lacks the compare's middle days",
       8,
       {DuelBar(20260101, 10, 12, 11), DuelBar(20260105, 10, 12, 11)},
       {DuelBar(20260101, 40, 45, 42), DuelBar(20260102, 1, 99, 50), DuelBar(20260103, 1, 99, 50),
        DuelBar(20260105, 41, 44, 42)},
       {0, 1},
       45,
       40},
      {"a bar without prices is no point",
       8,
       {DuelBar(20260101, 10, 12, 11), DuelBar(20260102, 10, 12, 11)},
       {DuelBar(20260101, 0, 0, 0), DuelBar(20260102, 41, 44, 42)},
       {1},
       44,
       41},
      {"minutes meet on their time as well",
       2,
       {intraday(90100, 11), intraday(90200, 11), intraday(90300, 11)},
       {intraday(90000, 50), intraday(90200, 42), intraday(90300, 44)},
       {1, 2},
       44,
       42},
  };
  const CRect plot(0, 0, 90, 100);
  for (const Case& c : cases) {
    CDuelChartData data;
    data.SetFreq(c.freq);
    data.SetBars(CDuelChartData::kPrimary, c.primary);
    data.SetBars(CDuelChartData::kCompare, c.compare);
    const int count = static_cast<int>(c.primary.size());
    ASSERT_TRUE(data.BuildDateAxis(count, true)) << c.name;
    ASSERT_TRUE(data.CalcScales()) << c.name;
    const std::vector<CPoint> primary = data.LinePoints(CDuelChartData::kPrimary, plot, false);
    const std::vector<CPoint> compare = data.LinePoints(CDuelChartData::kCompare, plot, false);
    ASSERT_EQ(primary.size(), c.primary.size()) << c.name;
    ASSERT_EQ(compare.size(), c.compareSlots.size()) << c.name;
    for (size_t i = 0; i < compare.size(); ++i)
      EXPECT_EQ(compare[i].x, primary[c.compareSlots[i]].x) << c.name << " point " << i;
    // Equalised around the geometric mean of the visible high and low.
    EXPECT_NEAR(data.GetTop(1) * data.GetBottom(1), c.compareHigh * c.compareLow, 1e-6) << c.name;
    EXPECT_NEAR(data.GetRangeRatio(1), c.compareHigh / c.compareLow, 1e-9) << c.name;
  }
}

TEST(DuelChartData, ShortSeriesPadTheAxisAndTheViewScrolls) {
  CDuelChartData data;
  data.SetFreq(8);
  data.SetBars(CDuelChartData::kPrimary,
               {DuelBar(20260101, 10, 20, 15), DuelBar(20260102, 10, 20, 15)});
  ASSERT_TRUE(data.BuildDateAxis(4, true));
  ASSERT_EQ(data.GetDateAxis().size(), 4u);
  EXPECT_EQ(data.GetDateAxis()[3].first, 20260102);
  // The padded slots hold no bar of their own: the last bar is at its first slot.
  EXPECT_EQ(data.FindDateSlot(DuelBar(20260102, 1, 1, 1)), 1);
  EXPECT_EQ(data.ScrollSlots(-3), 0);
  // A longer axis scrolls within its ends.
  std::vector<QOHistData> bars;
  for (int i = 0; i < 10; ++i) bars.push_back(DuelBar(20260101 + i, 10, 20, 15));
  data.SetBars(CDuelChartData::kPrimary, bars);
  ASSERT_TRUE(data.BuildDateAxis(4, true));
  EXPECT_EQ(data.GetFirstSlot(), 6);
  EXPECT_EQ(data.ScrollSlots(-10), -6);
  EXPECT_EQ(data.GetFirstSlot(), 0);
  EXPECT_EQ(data.ScrollSlots(2), 2);
  EXPECT_EQ(data.GetLastSlot(), 5);
  // Without primary bars there is no axis.
  data.SetBars(CDuelChartData::kPrimary, {});
  EXPECT_FALSE(data.BuildDateAxis(4, true));
}

// The bar slots of a plot and the empty slots kept right of the newest bar.
TEST(DuelChartData, CapacityAndRightMargin) {
  struct Case {
    int width, barWidth, capacity;
  } capacities[] = {{2, 6, 1}, {1, 6, 1}, {8, 6, 1}, {62, 6, 10}, {602, 6, 100}, {100, 0, 98}};
  for (const Case& c : capacities)
    EXPECT_EQ(CDuelChartData::CalcBarCapacity(c.width, c.barWidth), c.capacity) << c.width;
  struct Margin {
    int freq, visible, margin;
  } margins[] = {{8, 100, 3}, {8, 4, 3},    {8, 3, 2}, {8, 1, 0}, {8, 0, 0},
                 {3, 100, 3}, {1, 100, 20}, {1, 4, 0}, {1, 3, 2}};
  for (const Margin& m : margins)
    EXPECT_EQ(CDuelChartData::CalcRightMargin(m.freq, m.visible), m.margin)
        << m.freq << " " << m.visible;
  // The margin's slots follow the newest bar on the axis and repeat its date.
  CDuelChartData data;
  data.SetFreq(8);
  std::vector<QOHistData> bars;
  for (int i = 0; i < 10; ++i) bars.push_back(DuelBar(20260101 + i, 10, 20, 15));
  data.SetBars(CDuelChartData::kPrimary, bars);
  ASSERT_TRUE(data.BuildDateAxis(6, true, 3));
  ASSERT_EQ(data.GetDateAxis().size(), 13u);
  EXPECT_EQ(data.GetLastSlot(), 12);
  EXPECT_EQ(data.GetFirstSlot(), 7);
  EXPECT_EQ(data.GetDateAxis()[12].first, 20260110);
  EXPECT_EQ(data.FindDateSlot(bars.back()), 9);
}

// A trade's bar replaces the newest bar of its period or is appended after it; an older bar or
// one without prices changes nothing.
TEST(DuelChartData, TheNewestBarIsReplacedOrAppended) {
  CDuelChartData data;
  data.SetFreq(8);
  data.SetBars(CDuelChartData::kPrimary,
               {DuelBar(20260105, 10, 20, 15), DuelBar(20260106, 10, 20, 16)});
  struct Case {
    QOHistData bar;
    bool samePeriod;
    bool merged, appended;
    size_t size;
    int32_t newestClose;
  };
  QOHistData timed = DuelBar(20260106, 9, 21, 18);
  timed.nTime = 133000;  // a day's bar meets on its date alone
  QOHistData noPrice = DuelBar(20260108, 10, 20, 15);
  noPrice.nOpen = 0;
  const Case cases[] = {
      {DuelBar(20260106, 10, 20, 17), false, true, false, 2, 17},
      {timed, false, true, false, 2, 18},
      {DuelBar(20260104, 10, 20, 11), false, false, false, 2, 18},
      {noPrice, false, false, false, 2, 18},
      {DuelBar(20260107, 10, 20, 19), false, true, true, 3, 19},
      // A later day in the period already begun (a week) takes the newest bar's place.
      {DuelBar(20260108, 10, 20, 21), true, true, false, 3, 21},
  };
  for (const Case& c : cases) {
    bool appended = !c.appended;
    EXPECT_EQ(data.MergeNewestBar(CDuelChartData::kPrimary, c.bar, c.samePeriod, &appended),
              c.merged)
        << c.bar.nDate;
    EXPECT_EQ(appended, c.appended) << c.bar.nDate;
    EXPECT_EQ(data.GetBars(CDuelChartData::kPrimary).size(), c.size) << c.bar.nDate;
    EXPECT_EQ(data.GetBars(CDuelChartData::kPrimary).back().nClose, c.newestClose) << c.bar.nDate;
  }
  // An empty series takes the bar as its first.
  bool appended = false;
  EXPECT_TRUE(
      data.MergeNewestBar(CDuelChartData::kCompare, DuelBar(20260105, 1, 2, 2), false, &appended));
  EXPECT_TRUE(appended);
}

// The tools find a slot by the date and time (the time for intraday frequencies only) over the
// whole axis, and the slot under x within the view.
TEST(DuelChartData, SlotsByDateAndByPixel) {
  CDuelChartData data;
  data.SetFreq(8);
  std::vector<QOHistData> bars;
  for (int i = 0; i < 10; ++i) bars.push_back(DuelBar(20260101 + i, 10, 20, 15));
  data.SetBars(CDuelChartData::kPrimary, bars);
  ASSERT_TRUE(data.BuildDateAxis(5, true));  // slots 5..9 shown
  EXPECT_EQ(data.FindSlot(20260103, 0), 2) << "off the view, still on the axis";
  EXPECT_EQ(data.FindSlot(20260110, 91500), 9) << "a day's slot ignores the time";
  EXPECT_EQ(data.FindSlot(20260111, 0), -1);
  EXPECT_EQ(data.FindBar(CDuelChartData::kPrimary, 20260104, 0), 3);
  EXPECT_EQ(data.FindBar(CDuelChartData::kCompare, 20260104, 0), -1);
  const CRect plot(100, 0, 150, 50);  // 10 pixels a slot
  struct Case {
    int x, slot;
  };
  for (const Case c :
       {Case{100, 5}, Case{109, 5}, Case{110, 6}, Case{149, 9}, Case{50, 5}, Case{400, 9}}) {
    EXPECT_EQ(data.SlotAtX(plot, c.x), c.slot) << c.x;
    if (c.x >= 100 && c.x < 150) EXPECT_EQ(data.SlotAtX(plot, data.SlotToX(plot, c.slot)), c.slot);
  }
  // Minute bars meet on their time as well.
  data.SetFreq(3);
  std::vector<QOHistData> minutes;
  for (int i = 0; i < 3; ++i) {
    minutes.push_back(DuelBar(20260105, 10, 20, 15));
    minutes.back().nTime = 90000 + 500 * i;
  }
  data.SetBars(CDuelChartData::kPrimary, minutes);
  ASSERT_TRUE(data.BuildDateAxis(3, true));
  EXPECT_EQ(data.FindSlot(20260105, 90500), 1);
  EXPECT_EQ(data.FindSlot(20260105, 90600), -1);
}

TEST(DuelChartData, ValuesToPixelsLinearAndLogarithmic) {
  const CRect rc(0, 10, 50, 110);
  EXPECT_EQ(CDuelChartData::ValueToY(200, rc, 200, 100, false), 10);
  EXPECT_EQ(CDuelChartData::ValueToY(150, rc, 200, 100, false), 60);
  EXPECT_EQ(CDuelChartData::ValueToY(100, rc, 200, 100, false), 110);
  // On the logarithmic scale the geometric middle is the middle row.
  EXPECT_EQ(CDuelChartData::ValueToY(std::sqrt(200.0 * 50.0), rc, 200, 50, true), 60);
  EXPECT_EQ(CDuelChartData::ValueToY(5, rc, 7, 7, false), 110);
  // Back from rows to values, as the tools' anchors take them.
  EXPECT_DOUBLE_EQ(CDuelChartData::YToValue(60, rc, 200, 100, false), 150);
  EXPECT_NEAR(CDuelChartData::YToValue(60, rc, 200, 50, true), 100, 1e-9);
}

// The high and low bars of what is in view, the later bar on a tie; bars off the view count not.
TEST(DuelChartData, HighLowBarsOfTheView) {
  CDuelChartData data;
  data.SetFreq(8);
  data.SetBars(CDuelChartData::kPrimary,
               {DuelBar(20260101, 1, 500, 200), DuelBar(20260102, 1, 500, 150),
                DuelBar(20260103, 1, 500, 180), DuelBar(20260105, 1, 500, 150),
                DuelBar(20260106, 1, 500, 180)});
  data.SetBars(
      CDuelChartData::kCompare,
      {DuelBar(20260102, 1, 90, 60), DuelBar(20260104, 1, 90, 10), DuelBar(20260106, 1, 90, 70)});
  ASSERT_TRUE(data.BuildDateAxis(4, true));  // the 2nd to the 6th in view
  EXPECT_EQ(data.HighLowBars(CDuelChartData::kPrimary), std::make_pair(4, 3))
      << "the 1st is out of view; ties go to the later bar";
  EXPECT_EQ(data.HighLowBars(CDuelChartData::kCompare), std::make_pair(2, 0))
      << "the compare's 4th has no slot on the primary's axis";
  CDuelChartData empty;
  EXPECT_EQ(empty.HighLowBars(CDuelChartData::kPrimary), std::make_pair(-1, -1));
}

TEST(DuelChartData, HighLowLabelsStayInThePlotAndCompareLabelsGiveWay) {
  const CRect plot(10, 10, 110, 110);
  const CSize text(30, 10);
  // Centred on x, a tenth of the height off the point; pushed inside at the edges.
  EXPECT_EQ(CDuelChartData::HighLabelRect(text, 60, 50, plot), CRect(45, 39, 75, 49));
  EXPECT_EQ(CDuelChartData::LowLabelRect(text, 60, 50, plot), CRect(45, 51, 75, 61));
  EXPECT_EQ(CDuelChartData::HighLabelRect(text, 12, 12, plot), CRect(10, 10, 40, 20));
  EXPECT_EQ(CDuelChartData::LowLabelRect(text, 108, 108, plot), CRect(80, 100, 110, 110));
  struct Case {
    CRect compareHigh, compareLow;
    int mask;
  } cases[] = {
      {CRect(0, 0, 5, 5), CRect(200, 200, 210, 210), 0},
      {CRect(45, 39, 75, 49), CRect(200, 200, 210, 210), 1},
      {CRect(200, 200, 210, 210), CRect(70, 55, 90, 65), 2},
      {CRect(44, 40, 50, 45), CRect(74, 60, 80, 70), 3},
      {CRect(), CRect(), 0},
  };
  const CRect primary[2] = {CRect(45, 39, 75, 49), CRect(45, 51, 75, 61)};
  for (const Case& c : cases) {
    const CRect compare[2] = {c.compareHigh, c.compareLow};
    EXPECT_EQ(CDuelChartData::ResolveHighLowOverlap(primary, compare), c.mask) << c.mask;
  }
}

TEST(DuelChartData, ClicksOnTheNamesAndThePlot) {
  // Primary name at the top left, the compare name below it, the plot under both.
  const CRect primaryName(10, 2, 80, 20), compareName(10, 20, 70, 38), plot(40, 60, 600, 380);
  const CPoint onPrimary(20, 10), onCompare(20, 30), onPlot(200, 200), elsewhere(300, 10);
  struct Case {
    const char* name;
    CPoint point;
    bool bDouble;
    int panes;
    bool compareKey;
    bool primarySymbol;
    int broadcast;
    bool toMainFrame;
    int link;
    bool inspector;
    bool tools;
  } cases[] = {
      {"click on the primary's name", onPrimary, false, 3, true, true, 0, false, -1, false, true},
      {"click on the compare's name", onCompare, false, 3, true, true, 1, false, -1, false, true},
      {"click without a primary symbol", onPrimary, false, 3, true, false, -1, false, -1, false,
       true},
      {"click on the plot", onPlot, false, 3, true, true, -1, false, -1, false, true},
      {"double click on the primary's name", onPrimary, true, 3, true, true, 0, true, 0, false,
       false},
      {"double click on the primary's name alone on its page", onPrimary, true, 1, true, true, 0,
       true, -1, false, false},
      {"double click on the compare's name", onCompare, true, 3, true, true, -1, false, 1, false,
       true},
      {"double click on the compare's name alone on its page", onCompare, true, 1, true, true, -1,
       false, -1, false, true},
      {"double click on the compare's name without its key", onCompare, true, 3, false, true, -1,
       false, -1, false, true},
      {"double click on the plot", onPlot, true, 3, true, true, -1, false, -1, true, true},
      {"double click beside the names", elsewhere, true, 3, true, true, -1, false, -1, false, true},
  };
  for (const Case& c : cases) {
    CDuelChartData::ClickInput in;
    in.point = c.point;
    in.name[CDuelChartData::kPrimary] = primaryName;
    in.name[CDuelChartData::kCompare] = compareName;
    in.plot = plot;
    in.hasKey[CDuelChartData::kPrimary] = true;
    in.hasKey[CDuelChartData::kCompare] = c.compareKey;
    in.hasSymbol[CDuelChartData::kPrimary] = c.primarySymbol;
    in.hasSymbol[CDuelChartData::kCompare] = true;
    in.bDouble = c.bDouble;
    in.nPaneCount = c.panes;
    const CDuelChartData::ClickAction a = CDuelChartData::ClickActionAt(in);
    EXPECT_EQ(a.nBroadcast, c.broadcast) << c.name;
    EXPECT_EQ(a.bToMainFrame, c.toMainFrame) << c.name;
    EXPECT_EQ(a.nLink, c.link) << c.name;
    EXPECT_EQ(a.bToggleInspector, c.inspector) << c.name;
    EXPECT_EQ(a.bToolHandling, c.tools) << c.name;
  }
}

}  // namespace
