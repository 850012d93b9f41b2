// The chart model's layout numbers: bar widths and plot rectangles, the main chart's range and
// price labels, sub-chart ranges, title rectangles, moving-average marks, high and low marks,
// time-mark counts and one-pixel lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "qo/base/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "support/UiTest.h"
#include "tests/qo/ta/TATestSupport.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"

namespace {

// Value-initialises the record first, so a field the caller does not name is zero. The default
// time of 0 suits daily bars; the clock-mark cases pass an explicit time such as 90500.
QOHistData ScaleBar(int32_t date, int32_t open, int32_t high, int32_t low, int32_t close,
                    double volume = 100.0, int32_t time = 0) {
  QOHistData r{};
  r.nDate = date;
  r.nTime = time;
  r.nOpen = open;
  r.nHigh = high;
  r.nLow = low;
  r.nClose = close;
  r.dVolume = volume;
  return r;
}

// An indicator whose range, scale and title the test decides; it records the title calls.
class CScaleProbeIndicator : public CTAIndicator {
 public:
  // One LayoutTitle call as the model made it: the offered rectangle, the data row, and whether
  // the model judged that the line fits.
  struct TitleCall {
    CRect rect;
    int row;
    bool fits;
  };
  // The id and the single period are the only parameters that vary between probes. The id matters
  // because the model chooses title lines, sub-chart rules and average marks by it.
  explicit CScaleProbeIndicator(int id, int period = 5)
      : CTAIndicator(CTAParamSet(id, 1, "", {period}, {}), nullptr) {}

  // The overlay's line range, widened into the caller's.
  double lineMax = -1e9;
  // Starting at 1e9, with the maximum at -1e9, makes an untouched probe neutral: std::max and
  // std::min then leave any realistic price range as it was. A case must set both fields to
  // influence the scale.
  double lineMin = 1e9;
  // The scale this indicator builds.
  double scaleMax = 0, scaleMin = 0, scaleStep = 0;
  // Fixed pixel width reported for a title, so expected positions can be worked out without
  // measuring real title text.
  int titleWidth = 40;
  // Grows with each LayoutTitle call. Clear it before another layout pass, or titles[0] still
  // shows the earlier one.
  std::vector<TitleCall> titles;

  int GetShownLineCount() const override { return 1; }
  // Only widens the caller's range, so several overlays can be folded into the same pair of values
  // in any order.
  void ExtendLineRange(int, int, int, double* pMax, double* pMin) override {
    *pMax = std::max(*pMax, lineMax);
    *pMin = std::min(*pMin, lineMin);
  }
  // Overwrites the caller's values with the preset ones instead of merging them, and ignores the
  // bar range and pixel arguments. Whatever differs from these numbers afterwards was done by the
  // model.
  void BuildScaleLabels(const CStockAttr*, double* pMax, double* pMin, double* pStep, int, int, int,
                        int, int, int, int, bool) override {
    *pMax = scaleMax;
    *pMin = scaleMin;
    *pStep = scaleStep;
  }
  void LayoutTitle(CStockKey*, CDC*, IKChartSettings*, int, int left, int top, int right,
                   int bottom, int row, int, int, CRect* pUnion, bool fits) override {
    // Recorded before the fit check, so a refused title still leaves an entry with fits false that
    // the cases can inspect.
    titles.push_back({CRect(left, top, right, bottom), row, fits});
    if (!fits) return;
    CRect item(left, top, left + titleWidth, bottom);
    // Merging into the caller's rectangle gives the area covered by all titles laid out so far. An
    // empty rectangle does not count in a union, so the first title sets the result alone.
    pUnion->UnionRect(pUnion, &item);
  }
};

// The settings' fonts, the program's texts, a symbol with two decimals and a chart model.
class TAScale : public UiTest {
 protected:
  // The resources are loaded before the fonts are asked for their height. The quote is marked
  // valid because CalcMainChartScale refuses a key without it, and two decimals mean that a price
  // of 12345 stands for 123.45.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    ASSERT_NE(mode.GetSmallerFont(1), nullptr);
    h = mode.GetSmallerFont(1)->GetHeight();
    ASSERT_GT(h, 0);
    key.SetQuoteValid(true);
    key.SetDecimalPt(2);
    obj.SetModeData(&mode);
  }
  void TearDown() override { m_resources.Unload(); }
  // Replaces the whole series list, then sets the bar count and last history date directly on the
  // model to match the records. The vector must not be empty, since its last element is read for
  // the date.
  void Load(const std::vector<QOHistData>& bars, int S, int V, int F) {
    obj.RemoveAllSeries(nullptr, false);
    ASSERT_TRUE(obj.AddSeries(nullptr, 0, "", bars.data(), static_cast<int>(bars.size()),
                              TA_KIND_HIST, S, V, F, 0, 0));
    obj.m_barCount = static_cast<int>(bars.size());
    obj.m_lastHistDate = bars.back().nDate;
  }
  // The returned pointer shares ownership with the model's list, so a case can change the probe's
  // line range after adding it and the next calculation sees the change.
  std::shared_ptr<CScaleProbeIndicator> AddMain(int id, int period = 5) {
    auto ind = std::make_shared<CScaleProbeIndicator>(id, period);
    obj.GetMainIndicators().push_back(ind);
    return ind;
  }
  // Ten daily bars, highs 1010..1100 and lows 990..900 spread around them.
  static std::vector<QOHistData> TenBars() {
    // The highs cycle through 1010 to 1050 and the lows through 990 to 960, so all ten bars
    // together span 960..1050, a range of 90. Volume climbs from 100 to 1000 on the last bar. The
    // range cases below build their expected numbers on these three results.
    std::vector<QOHistData> v;
    for (int i = 0; i < 10; ++i)
      v.push_back(ScaleBar(20240101 + i, 1000, 1010 + 10 * (i % 5), 990 - 10 * (i % 4), 1000,
                           100.0 * (i + 1)));
    return v;
  }

  // Declared before the model, which is given a pointer to it in SetUp. Members are destroyed in
  // reverse order, so the settings outlive the model.
  CTestKChartSettings mode;
  CStockKey key{"2330.TW", 1, 0};
  CTAObj obj;
  // Pixel height of the font from GetSmallerFont(1). The label spacing and the text margins below
  // are expressed in it, which keeps the expectations independent of the font's actual size.
  int h = 0;
  CResourceLibrary m_resources;
};

// Turns a label's text back into the integer price units of the records: "123.4" with two decimals
// becomes 12340. Rounding removes the binary error of the decimal fraction, so the result can be
// compared exactly.
double LabelValue(const TAPosLabel& label, int decimals) {
  return std::round(std::strtod(label.text.c_str(), nullptr) * std::pow(10.0, decimals));
}

// Counts the characters after the point: "123.45" has length 6 and its point at 3, which gives 2.
// Text without a point gives 0.
int TextDecimals(const std::string& text) {
  const size_t dot = text.find('.');
  return dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
}

}  // namespace

// The comparison is strict: a width counts as fitting only when the count times the width plus 2
// stays below the available pixels. For 10 bars, width 5 needs 70 pixels, so 71 accepts it and 70
// falls back to 3. The value 3 is also the floor when nothing fits, so bars may then need more
// room than there is: 10 x 5 = 50 pixels in a width of 30.
TEST(TAScaleGeometry, BarWidthIsTheWidestBodyWithTwoPixelsOfGap) {
  const struct {
    int width, count, want;
  } cases[] = {
      {100, 10, 7},   // 10 x (7 + 2) = 90 < 100
      {90, 10, 5},    // 90 is not below 90
      {71, 10, 5},    // the first odd width above 3
      {70, 10, 3},    // narrower than 5 pixels per slot
      {30, 10, 3},    // nothing fits
      {1000, 1, 41},  // the widest entry
      {0, 0, 3},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CTAObj::GetBarWidth(c.width, c.count), c.want) << c.width << "/" << c.count;
}

TEST(TAScaleGeometry, PlotRectsTakeOnePixelAndSplitTheMarginOddPixelRight) {
  const CRect area(0, 10, 100, 60);
  // Left, right and bottom each lose one pixel and the top stays. The margin of 5 is then divided
  // as 2 on the left and 3 on the right: 0 + 1 + 2 = 3 and 100 - 1 - 3 = 96.
  EXPECT_EQ(CTAObj::GetPlotRect(area, 5), CRect(3, 10, 96, 59));
  EXPECT_EQ(CTAObj::GetPlotRect(area, 0), CRect(1, 10, 99, 59));
  CRect inner;
  CTAObj::GetInnerRect(area, 5, inner);
  EXPECT_EQ(inner, CRect(3, 10, 96, 59));
  // A negative margin is applied by the plot form only.
  EXPECT_EQ(CTAObj::GetPlotRect(area, -2), CRect(0, 10, 100, 59));
  CTAObj::GetInnerRect(area, -2, inner);
  // The plot form lets -2 undo the one-pixel inset on both sides, giving 0..100. The inner form
  // treats the same margin as none, giving 1..99.
  EXPECT_EQ(inner, CRect(1, 10, 99, 59));
  // Left equals right here, so the rectangle is already empty. It comes back with its bottom still
  // at 40, which shows that not even the one-pixel inset is taken.
  CTAObj::GetInnerRect(CRect(5, 5, 5, 40), 4, inner);
  EXPECT_EQ(inner, CRect(5, 5, 5, 40)) << "an empty rectangle stays";
}

TEST(TAScaleGeometry, CandleBodyIsNormalisedAndWicksFollowTheRange) {
  // With 101 rows for the values 0..100, each unit is exactly one pixel, and a value v lies at y =
  // 100 - v.
  const CRect bar(10, 0, 15, 101);
  CRect body;
  int yHigh = 0;
  int yLow = 0;
  // A falling bar: open above close.
  CTAObj::CalcCandleRect(ScaleBar(1, 80, 100, 0, 20), bar, 100, 0, body, yHigh, yLow, false);
  // The open of 80 lies at y 20 and the close of 20 at y 80. The bottom is exclusive, hence 81.
  // The body must come out with top above bottom whichever of open and close is higher.
  EXPECT_EQ(body, CRect(10, 20, 15, 81));
  EXPECT_EQ(yHigh, 0);
  // Also an exclusive end: the low of 0 is drawn on row 100, so the wick stops at 101.
  EXPECT_EQ(yLow, 101);
}

TEST(TAScaleGeometry, PriceTextIsCutNotRounded) {
  CStockAttr attr("X", 1, 0);
  // Prices are integers scaled by the symbol's decimals. 12349 with two decimals is 123.49, and
  // one shown decimal gives 123.4, where rounding would give 123.5. Asking for more digits than
  // the symbol has pads with zeros, as in 123.450.
  const struct {
    int symbolDecimals;
    double price;
    int decimals;
    const char* want;
  } cases[] = {
      {2, 12345, 1, "123.4"},   {2, 12349, 1, "123.4"}, {2, 12345, 0, "123"},
      {2, 12345, 3, "123.450"}, {0, 5, 2, "5.00"},      {3, 1999, 2, "1.99"},
  };
  for (const auto& c : cases) {
    // The attribute object is shared by the cases, so its decimals have to be set before each
    // call.
    attr.SetDecimalPt(c.symbolDecimals);
    EXPECT_EQ(CTAObj::FormatPriceTrunc(&attr, c.price, c.decimals), c.want) << c.price;
  }
}

TEST(TAScaleGeometry, DrawLineFillsOnePixelAndKeepsTheBackground) {
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 100, 100));
  // An unusual background colour is set first because FillSolidRect changes the device context's
  // background colour as a side effect. The last check shows that DrawLine puts it back.
  dc.SetBkColor(RGB(1, 2, 3));
  CTAObj::DrawLine(&dc, 10, 5, 10, 40, RGB(255, 0, 0));
  CTAObj::DrawLine(&dc, 2, 7, 50, 7, RGB(0, 255, 0));
  CTAObj::DrawLine(&dc, 2, 7, 50, 9, RGB(0, 0, 255));  // neither: nothing
  // Three lines were requested and two fills are expected: the slanted one has neither equal x nor
  // equal y, so nothing is drawn for it.
  const auto fills = rec.Find("FillSolidRect");
  ASSERT_EQ(fills.size(), 2u) << rec.Dump();
  // The second end point is exclusive along the line, and the thickness grows to the right for a
  // vertical line and downwards for a horizontal one.
  EXPECT_EQ(fills[0].rc, CRect(10, 5, 11, 40));
  EXPECT_EQ(fills[0].colour, RGB(255, 0, 0));
  EXPECT_EQ(fills[1].rc, CRect(2, 7, 50, 8));
  EXPECT_EQ(dc.GetBkColor(), RGB(1, 2, 3));
}

TEST_F(TAScale, PriceLabelsByRangeAndDecimals) {
  const CRect rect(0, 0, 300, 401);
  // The range and the type decide the margin. 10000..9000 spans 1000, and 3 % adds 30 on each
  // side. 520..500 spans 20, and 10 % adds 2. For type 17 the top moves from 10005 to 10015 before
  // the margin is taken, so 3 % of 1015 is 30.45 and the top ends at 10045.45.
  const struct {
    int type, decimals;
    double max, min;
    double wantMax, wantMin;
    int areaDecimals;
    double tick;  // labels are whole multiples of it, in price units
  } cases[] = {
      // 40 or more units of range: 3 % margin.
      {1, 2, 10000, 9000, 10030, 8970, 3, 1},
      // 10 to 40: 10 %.
      {1, 2, 520, 500, 522, 498, 3, 1},
      // Below 10: half the range.
      {1, 2, 505, 500, 507.5, 497.5, 3, 1},
      // Flat: one tick on each side.
      {1, 2, 5000, 5000, 5001, 4999, 3, 1},
      // The bottom margin would go below 0: the bottom stays.
      {1, 2, 30, 1, 32.9, 1, 3, 1},
      // Type 17: the top rises by 10 when not a multiple of 10; steps of 10.
      {17, 0, 10005, 9000, 10045.45, 8969.55, 1, 10},
      // Large prices with decimals are labelled on whole units.
      {1, 2, 2050000, 2000000, 2051500, 1998500, 1, 100},
      // ...except for type 6.
      {6, 2, 2050000, 2000000, 2051500, 1998500, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " " << c.max << ".." << c.min);
    key.SetSymbolType(c.type);
    key.SetDecimalPt(c.decimals);
    // The range is an in-out argument: bars' extremes go in and the widened axis comes out. Copies
    // keep the table's values intact for the comparison.
    double max = c.max;
    double min = c.min;
    ASSERT_TRUE(obj.CalcPriceScaleLabels(&key, &mode, rect, max, min, true, false));
    EXPECT_NEAR(max, c.wantMax, 1e-9);
    EXPECT_NEAR(min, c.wantMin, 1e-9);
    // The widened range is also stored for area 0, and it has to equal the returned one, because
    // later drawing and hit positions depend on a single scale.
    EXPECT_EQ(obj.GetAreaMax(0), max);
    EXPECT_EQ(obj.GetAreaMin(0), min);
    // The stored number is one more than the digits shown after the point: 3 stands for two
    // decimals, 1 for whole numbers. The text check in the loop below relies on the same offset.
    EXPECT_EQ(obj.m_areaDecimals[0], c.areaDecimals);

    const auto& labels = obj.m_priceLabels;
    ASSERT_FALSE(labels.empty());
    double prevValue = 0;
    double step = 0;
    for (size_t i = 0; i < labels.size(); ++i) {
      EXPECT_EQ(TextDecimals(labels[i].text), c.areaDecimals - 1) << labels[i].text;
      const double v = LabelValue(labels[i], c.decimals);
      // A label may sit exactly on the top of the axis but not on its bottom, hence the two
      // different comparisons.
      EXPECT_LE(v, max);
      EXPECT_GT(v, min);
      // The value was rounded to an integer in LabelValue, so the remainder can be compared with
      // zero without a tolerance.
      EXPECT_EQ(std::fmod(v, c.tick), 0.0) << labels[i].text;
      if (i > 0) {
        // Labels are listed from top to bottom, and neighbours need one text height plus four
        // pixels between their positions.
        EXPECT_GE(labels[i].pos - labels[i - 1].pos, h + 4) << "labels too close";
        const double d = prevValue - v;
        // The first pair of labels fixes the step, and every later pair must repeat it exactly.
        // With a single label there is no step, which is why the check after the loop is
        // conditional.
        if (i == 1) step = d;
        EXPECT_EQ(d, step) << "one step between all labels";
      }
      prevValue = v;
    }
    if (labels.size() > 1) {
      EXPECT_GE(step, c.tick);
      EXPECT_EQ(std::fmod(step, c.tick), 0.0);
    }
  }
}

TEST_F(TAScale, PriceLabelsNeedAPriceAndAFont) {
  const CRect rect(0, 0, 300, 401);
  double max = 1000;
  double min = 0;
  // A minimum of 0 is refused even though the maximum is valid, and the refusal leaves the label
  // list empty and both arguments unchanged.
  EXPECT_FALSE(obj.CalcPriceScaleLabels(&key, &mode, rect, max, min, true, false));
  EXPECT_TRUE(obj.m_priceLabels.empty());
  EXPECT_EQ(max, 1000);
  EXPECT_EQ(min, 0);
  // With a valid price range, the remaining two refusals can only come from the null settings and
  // from the rectangle without height.
  min = 900;
  EXPECT_FALSE(obj.CalcPriceScaleLabels(&key, nullptr, rect, max, min, true, false));
  EXPECT_FALSE(obj.CalcPriceScaleLabels(&key, &mode, CRect(0, 0, 300, 0), max, min, true, false));
  EXPECT_EQ(max, 1000);
}

TEST_F(TAScale, LogScaleLabelsSpreadApartTowardsLowPrices) {
  // The tall rectangle and the factor of 100 between the ends leave room for several labels, which
  // the comparison of the first and last gap needs.
  const CRect rect(0, 0, 300, 601);
  double max = 100000;
  double min = 1000;
  ASSERT_TRUE(obj.CalcPriceScaleLabels(&key, &mode, rect, max, min, true, true));
  const auto labels = obj.m_priceLabels;
  ASSERT_GE(labels.size(), 3u);
  // On a log axis the pixels between two prices follow their ratio. With a step of 20000, for
  // instance, 100000 to 80000 is ln 1.25 = 0.22, while 40000 to 20000 is ln 2 = 0.69, about three
  // times as far.
  const int firstGap = labels[1].pos - labels[0].pos;
  const int lastGap = labels.back().pos - labels[labels.size() - 2].pos;
  EXPECT_GT(lastGap, firstGap * 2) << "equal price steps grow downwards on a log scale";

  // The first call has widened both values by its margin, so they are set again to give the linear
  // scale the same input.
  max = 100000;
  min = 1000;
  ASSERT_TRUE(obj.CalcPriceScaleLabels(&key, &mode, rect, max, min, true, false));
  const auto& linear = obj.m_priceLabels;
  ASSERT_GE(linear.size(), 3u);
  // Equal price steps give equal gaps on a linear axis. One pixel of tolerance covers the rounding
  // of each position.
  EXPECT_NEAR(linear[1].pos - linear[0].pos, linear.back().pos - linear[linear.size() - 2].pos, 1);
}

TEST_F(TAScale, MainRangeCoversTheBarsAndTheLabelMargin) {
  Load(TenBars(), 10, 10, 0);
  const CRect rect(0, 0, 300, 401);
  // The caller passes an inverted range, so the first bar examined replaces both ends.
  double max = -1e8;
  double min = 1e8;
  ASSERT_TRUE(obj.CalcMainChartScale(&key, &mode, rect, 10, max, min, true, false, false));
  // The applied range holds the bars' own extremes, before the label margin. The area range
  // checked further down includes that margin: 3 % of 90 is 2.7 on each side.
  EXPECT_EQ(obj.m_appliedMax[0], 1050);
  EXPECT_EQ(obj.m_appliedMin[0], 960);
  // The label margin of a 90-unit range is 3 %.
  EXPECT_DOUBLE_EQ(max, 1050 + 2.7);
  EXPECT_DOUBLE_EQ(min, 960 - 2.7);
  EXPECT_EQ(obj.GetAreaMax(0), max);
  EXPECT_EQ(obj.GetAreaMin(0), min);
  EXPECT_EQ(obj.m_maxVolume, 1000.0);
  EXPECT_FALSE(obj.m_priceLabels.empty());

  // Without a valid quote or with an empty area nothing changes.
  CStockKey stale{"2330.TW", 1, 0};
  // The second key has not been marked as having a valid quote, which is the only relevant
  // difference from the fixture's key.
  double m2 = 1, n2 = 1;
  EXPECT_FALSE(obj.CalcMainChartScale(&stale, &mode, rect, 10, m2, n2, true, false, false));
  EXPECT_FALSE(obj.CalcMainChartScale(&key, &mode, CRect(), 10, m2, n2, true, false, false));
  // Both refused calls must leave the stored scale as it was, or a failed recalculation would
  // disturb the chart already shown.
  EXPECT_EQ(obj.GetAreaMax(0), max);
}

TEST_F(TAScale, MainRangeMarginLeavesRoomForTwoTextLines) {
  Load(TenBars(), 10, 10, 0);
  const CRect rect(0, 0, 300, 401);
  for (bool log : {false, true}) {
    SCOPED_TRACE(log ? "log" : "linear");
    double max = -1e8;
    double min = 1e8;
    // The eighth argument differs from the preceding case and brings in the text margin. It
    // appears in the applied range itself, so it comes before the label margin is added.
    ASSERT_TRUE(obj.CalcMainChartScale(&key, &mode, rect, 10, max, min, true, true, log));
    const double hi = obj.m_appliedMax[0];
    const double lo = obj.m_appliedMin[0];
    // On a log axis the margin is shared out in logarithms, not in price units, so every distance
    // in this case is measured in the unit of the current scale.
    const double f = log ? std::log(1050.0) - std::log(960.0) : 1050.0 - 960.0;
    const double shown = log ? std::log(hi) - std::log(lo) : hi - lo;
    // The bars fill the height less two text lines, centred.
    EXPECT_NEAR(shown / f, 401.0 / (401.0 - 2 * h), 1e-9);
    const double above = log ? std::log(hi) - std::log(1050.0) : hi - 1050;
    const double below = log ? std::log(960.0) - std::log(lo) : 960 - lo;
    EXPECT_NEAR(above, below, 1e-9);
  }
}

TEST_F(TAScale, OverlaysWidenTheRangeWithinCaps) {
  Load(TenBars(), 10, 10, 0);
  const CRect rect(0, 0, 300, 401);
  auto ma = AddMain(3001);
  const double H = 401;
  // The top may rise by at most 10 % of the bars' range: 1050 + 9 = 1059. The bottom may then fall
  // by 8 % of the range up to the already raised top. With the top at 1050 that gives 960 - 7.2 =
  // 952.8, but with the top at 1059 it gives 960 - 0.08 x 99 = 952.08. Capping the bottom first
  // would change the last case.
  const struct {
    double lineMax, lineMin;
    double top, bottom;  // before the title room
  } cases[] = {
      {1055, 958, 1055, 958},                                        // inside the caps
      {5000, 960, 1050 * 1.1 - 960 * 0.1, 960},                      // top capped
      {1050, 10, 1050, 960 * 1.08 - 1050 * 0.08},                    // bottom capped
      {1e6, 1, 1059, 960 * 1.08 - (1050 * 1.1 - 960 * 0.1) * 0.08},  // both
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lineMax);
    ma->lineMax = c.lineMax;
    ma->lineMin = c.lineMin;
    double max = -1e8;
    double min = 1e8;
    ASSERT_TRUE(obj.CalcMainChartScale(&key, &mode, rect, 10, max, min, true, false, false));
    // Room for one and a half text lines is added on top of the capped range, two thirds above and
    // one third below. With a text height of 20 and the range 1055..958, the extra is 97 x (401 /
    // 371 - 1) = 7.84, split into 5.23 and 2.61.
    const double e = (H / (H - 1.5 * h) - 1) * (c.top - c.bottom);
    EXPECT_NEAR(obj.m_appliedMax[0], c.top + e * 2 / 3, 1e-9);
    EXPECT_NEAR(obj.m_appliedMin[0], c.bottom - e / 3, 1e-9);
  }
}

TEST_F(TAScale, ScrollingInsideTheShownRangeKeepsIt) {
  std::vector<QOHistData> bars = TenBars();
  // Bars 5..9 lie strictly inside the range of bars 0..9.
  for (int i = 5; i < 10; ++i)
    bars[static_cast<size_t>(i)] = ScaleBar(20240106 + i, 1000, 1020, 980, 1000);
  Load(bars, 10, 10, 0);
  const CRect rect(0, 0, 300, 401);
  double max = -1e8;
  double min = 1e8;
  ASSERT_TRUE(obj.CalcMainChartScale(&key, &mode, rect, 10, max, min, true, false, false));
  // Remembered from the full view, whose bars span 960..1050 before the label margin.
  const double shownMax = obj.GetAreaMax(0);
  const double shownMin = obj.GetAreaMin(0);

  // Moves the view to the five quieter bars, which span only 980..1020.
  obj.GetMainData()->SetRange(5, 5, 5, 0, 0);
  max = -1e8;
  min = 1e8;
  // The seventh argument is now false, which permits the old scale to stay. With true, as in the
  // first call, the scale is worked out afresh.
  ASSERT_TRUE(obj.CalcMainChartScale(&key, &mode, rect, 10, max, min, false, false, false));
  EXPECT_EQ(obj.GetAreaMax(0), shownMax);
  EXPECT_EQ(obj.GetAreaMin(0), shownMin);
  // The caller receives the retained scale, not the narrower one of the visible bars, so its own
  // drawing agrees with the stored area range.
  EXPECT_EQ(max, shownMax);

  // A bar above the shown range replaces it at once.
  obj.GetMainData()->GetHist()[7].nHigh = 1200;
  max = -1e8;
  min = 1e8;
  ASSERT_TRUE(obj.CalcMainChartScale(&key, &mode, rect, 10, max, min, false, false, false));
  EXPECT_EQ(obj.m_appliedMax[0], 1200);
  // The bottom moves up from 960 to 980 as well. A replaced range is computed from the visible
  // bars alone and is not merged with the earlier one.
  EXPECT_EQ(obj.m_appliedMin[0], 980);
  EXPECT_GT(obj.GetAreaMax(0), 1200);
}

TEST_F(TAScale, DailyChartsOfListedStocksIncludeTheLimitPrices) {
  Load(TenBars(), 10, 10, 0);
  // Both limits lie outside the bars' range of 960..1050, so it is plain from the result whether
  // they were included.
  key.SetField(FIELD_UPPER_LIMIT, 1100);
  key.SetField(FIELD_LOWER_LIMIT, 900);
  const CRect rect(0, 0, 300, 401);
  // The three conditions apply together: each of the last three rows breaks exactly one of them
  // and falls back to the bars' own range. The visible end of 10 equals the number of bars loaded,
  // while 9 leaves the newest bar out of view.
  const struct {
    int freq, type, visibleEnd;
    double top, bottom;
  } cases[] = {
      {8, 1, 10, 1100, 900},  // daily, listed stock, newest bar in view
      {5, 1, 10, 1050, 960},  // minutes
      {8, 2, 10, 1050, 960},  // another symbol type
      {8, 1, 9, 1050, 960},   // scrolled back
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.freq << "/" << c.type << "/" << c.visibleEnd);
    mode.SetFreq(c.freq);
    key.SetSymbolType(c.type);
    double max = -1e8;
    double min = 1e8;
    ASSERT_TRUE(
        obj.CalcMainChartScale(&key, &mode, rect, c.visibleEnd, max, min, true, false, false));
    EXPECT_EQ(obj.m_appliedMax[0], c.top);
    EXPECT_EQ(obj.m_appliedMin[0], c.bottom);
  }
}

TEST_F(TAScale, SubChartRangeTakesTheIndicatorsScale) {
  Load(TenBars(), 10, 10, 0);
  const CRect rect(0, 0, 300, 100);
  // The stored decimals follow the label step, again with one added: 0.25 needs two decimals and
  // gives 3, 0.5 gives 2, and 1000 gives 1. In the last row the range is exactly 2, which still
  // selects the fixed axis, and the -7 shows that the decimals are not written on that path.
  const struct {
    int id;
    double max, min, step;
    double wantMax, wantMin;
    int decimals;
  } cases[] = {
      {1001, 80, 20, 0.25, 80, 20, 3},
      {2001, 5000, 0, 1000, 5000, 0, 1},
      {1031, 3, -1, 0.5, 3, -1, 2},
      // A signal line with a range not above 2 is shown on the fixed -1..1 axis.
      {1031, 1.5, -0.5, 0.5, 1, -1, -7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.max);
    // Area 1 reads the first sub-indicator, so the previous case's probe has to go before the new
    // one is added.
    obj.GetSubIndicators().clear();
    auto ind = std::make_shared<CScaleProbeIndicator>(c.id);
    ind->scaleMax = c.max;
    ind->scaleMin = c.min;
    ind->scaleStep = c.step;
    obj.GetSubIndicators().push_back(ind);
    ASSERT_EQ(CTAObj::GetDataTypeForIndicator(c.id), 0) << "computes on the main bars";
    // Impossible values mark both fields, so a case can tell a field that was written from one
    // that was left alone.
    obj.m_areaDecimals[1] = -7;
    obj.m_maxVolume = -1;
    double max = 0, min = 0;
    int decimals = -7;
    ASSERT_TRUE(obj.CalcSubChartRange(&key, &mode, 1, rect, max, min, decimals));
    EXPECT_EQ(max, c.wantMax);
    EXPECT_EQ(min, c.wantMin);
    EXPECT_EQ(obj.GetAreaMax(1), c.wantMax);
    EXPECT_EQ(obj.GetAreaMin(1), c.wantMin);
    EXPECT_EQ(obj.m_areaDecimals[1], c.decimals);
    // Only id 2001 passes its scale maximum on to the model's largest volume; the other ids must
    // leave the marker in place.
    EXPECT_EQ(obj.m_maxVolume, c.id == 2001 ? 5000.0 : -1.0);
  }
  double max = 0, min = 0;
  int decimals = 0;
  EXPECT_FALSE(obj.CalcSubChartRange(&key, &mode, 2, rect, max, min, decimals))
      << "no indicator at that position";
}

TEST_F(TAScale, MainTitlesShareALineForAveragesAndStartLinesForOtherOverlays) {
  Load(TenBars(), 10, 10, 0);
  auto a = AddMain(3001);
  auto b = AddMain(3002);
  // A null entry in the middle of the list must be skipped without using up a title line, so the
  // next title still lands on the second line.
  obj.GetMainIndicators().push_back(nullptr);
  auto c = AddMain(3008);
  auto d = AddMain(3009);
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 400));
  CSize digit;
  // The height of a digit sets the line height and its width sets the gap between titles on a
  // shared line, which is two digits wide.
  mode.GetSmallerFont(1)->MeasureText(digit, &dc, "9");
  const int w = digit.cx;
  const int th = digit.cy;
  ASSERT_GT(w, 0);

  const CRect area(10, 20, 310, 320);
  CRect out;
  ASSERT_TRUE(obj.CalcMainChartTitleRects(&dc, &key, &mode, area, 2, 1, out));
  ASSERT_EQ(a->titles.size(), 1u);
  EXPECT_EQ(a->titles[0].rect, CRect(12, 22, 308, 22 + th));
  EXPECT_EQ(a->titles[0].row, 9) << "the last record to compute";
  EXPECT_TRUE(a->titles[0].fits);
  // The second title starts where the first one ended, after its 40 pixels and the gap. Ids 3008
  // and 3009 each begin a new line, two pixels below the previous one.
  EXPECT_EQ(b->titles[0].rect, CRect(12 + 40 + 2 * w, 22, 308, 22 + th));
  EXPECT_EQ(c->titles[0].rect, CRect(12, 22 + (th + 2), 308, 22 + (th + 2) + th));
  EXPECT_EQ(d->titles[0].rect, CRect(12, 22 + 2 * (th + 2), 308, 22 + 2 * (th + 2) + th));
  // The union reaches right to the end of the second title on the first line and down to the
  // bottom of the third line.
  const CRect all(12, 22, 12 + 40 + 2 * w + 40, 22 + 2 * (th + 2) + th);
  EXPECT_EQ(out, all);
  EXPECT_EQ(obj.m_titleRects[0], all);

  // Once the first line fits, later lines are laid out even below the area.
  for (auto* ind : {a.get(), b.get(), c.get(), d.get()}) ind->titles.clear();
  CRect shortOut;
  // The height is one text line plus two pixels above and below, the smallest area used here in
  // which the first line is accepted.
  ASSERT_TRUE(obj.CalcMainChartTitleRects(&dc, &key, &mode, CRect(10, 20, 310, 20 + th + 4), 2, 1,
                                          shortOut));
  EXPECT_TRUE(d->titles[0].fits);
  // An area lower than one line lays nothing out.
  for (auto* ind : {a.get(), b.get(), c.get(), d.get()}) ind->titles.clear();
  CRect none;
  // Two pixels less and the first line no longer fits. The call still succeeds and the titles are
  // still visited, but with fits false, so the resulting rectangle stays empty.
  ASSERT_TRUE(
      obj.CalcMainChartTitleRects(&dc, &key, &mode, CRect(10, 20, 310, 22 + th), 2, 1, none));
  EXPECT_FALSE(a->titles[0].fits);
  EXPECT_TRUE(none.IsRectEmpty());
}

TEST_F(TAScale, SubChartTitleIsOneLineAtTheTopOfItsArea) {
  Load(TenBars(), 10, 10, 0);
  auto ind = std::make_shared<CScaleProbeIndicator>(1001);
  obj.GetSubIndicators().push_back(ind);
  // The null entry occupies the position of area 2, so that a null indicator can be told apart
  // from a position beyond the list.
  obj.GetSubIndicators().push_back(nullptr);
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 400));
  CSize text, digit;
  // The title may mix both fonts, so its line height is the larger of the two measured heights.
  mode.GetSmallerFont(0)->MeasureText(text, &dc, "國");
  mode.GetSmallerFont(1)->MeasureText(digit, &dc, "國");
  const int th = std::max(text.cy, digit.cy);
  ASSERT_GT(th, 0);

  const CRect area(0, 100, 300, 200);
  // Area 1 maps to the first sub-indicator. The title rectangle is inset by two pixels, and the
  // result covers the probe's 40 pixels, not the whole line offered.
  const CRect got = obj.CalcSubChartTATitleRect(&dc, &key, &mode, area, 1, 2, 1);
  ASSERT_EQ(ind->titles.size(), 1u);
  EXPECT_EQ(ind->titles[0].rect, CRect(2, 102, 298, 102 + th));
  EXPECT_EQ(ind->titles[0].row, 9) << "the newest bar in view";
  EXPECT_TRUE(ind->titles[0].fits);
  EXPECT_EQ(got, CRect(2, 102, 42, 102 + th));
  EXPECT_EQ(obj.m_titleRects[1], got);

  ind->titles.clear();
  // The area ends exactly at the title's bottom, which is not enough room. The probe is asked with
  // fits false and the result is empty.
  EXPECT_TRUE(obj.CalcSubChartTATitleRect(&dc, &key, &mode, CRect(0, 100, 300, 102 + th), 1, 2, 1)
                  .IsRectEmpty());
  EXPECT_FALSE(ind->titles[0].fits);
  // Area 2 meets the null entry and area 3 lies past the end of the list. Both give an empty
  // rectangle.
  EXPECT_TRUE(obj.CalcSubChartTATitleRect(&dc, &key, &mode, area, 2, 2, 1).IsRectEmpty());
  EXPECT_TRUE(obj.CalcSubChartTATitleRect(&dc, &key, &mode, area, 3, 2, 1).IsRectEmpty());
}

TEST_F(TAScale, MovingAverageMarksSitOnTheBarTheAverageDropsNext) {
  std::vector<QOHistData> bars;
  for (int i = 0; i < 40; ++i) bars.push_back(ScaleBar(20240101 + i, 100, 110, 90, 100));
  // Forty bars are loaded, of which the last thirty, indices 10 to 39, are in view.
  Load(bars, 30, 30, 10);
  CSlotColors colors;
  obj.SetColorTable(&colors);
  AddMain(3001, 5);
  AddMain(3003, 40);  // longer than the view: no mark
  AddMain(3010, 5);   // not an average
  AddMain(3009, 20);
  AddMain(3008, 10);
  ASSERT_TRUE(obj.CalcMABackInfo(0, 0, 305, 100, 4));
  const CRect plot(3, 0, 302, 100);
  const int bw = CTAObj::GetBarWidth(plot.Width(), 30);
  // The marks keep the order of the indicator list, not that of ids or periods, so 3009 comes
  // before 3008. The two probes left out must not leave gaps.
  const struct {
    int id, period, slot;
  } want[] = {{3001, 5, 215}, {3009, 20, 238}, {3008, 10, 227}};
  const auto& marks = obj.GetMABackMarks();
  ASSERT_EQ(marks.size(), std::size(want));
  for (size_t i = 0; i < marks.size(); ++i) {
    SCOPED_TRACE(want[i].id);
    EXPECT_EQ(marks[i]->nIndicatorId, want[i].id);
    EXPECT_EQ(marks[i]->nPeriod, want[i].period);
    // An average over n bars covers the newest n, and the oldest of these drops out when the next
    // bar arrives. For a period of 5 that is index 40 - 5 = 35, and for 20 it is index 20. A
    // period of 40 points at index 0, which is out of view.
    const int x = CTAObj::BarToX(plot, 10 + 30 - want[i].period, 10, 39);
    EXPECT_EQ(marks[i]->x, x);
    // The mark is as wide as the bar's body around its centre. The plot is 299 pixels wide, so
    // thirty bars get a width of 7 (30 x 9 = 270) and the mark runs from x - 3 to x + 3.
    EXPECT_EQ(marks[i]->xLeft, x - bw / 2);
    EXPECT_EQ(marks[i]->xRight, x + bw / 2);
    EXPECT_EQ(marks[i]->color, colors.GetColor(want[i].slot));
  }
  obj.RemoveAllSeries(nullptr, false);
  EXPECT_FALSE(obj.CalcMABackInfo(0, 0, 305, 100, 4));
}

TEST(TAHighLow, FindsTheExtremesByStyleLaterBarsWinningTies) {
  CTAObj obj;
  const QOHistData bars[] = {
      ScaleBar(20240102, 10, 12, 8, 10),  ScaleBar(20240103, 15, 20, 9, 15),
      ScaleBar(20240104, 0, 99, 1, 50),   // no open: skipped
      ScaleBar(20240105, 15, 20, 5, 15),  // ties bar 1's close and high
      ScaleBar(20240108, 7, 19, 5, 7),    // ties bar 3's low
      ScaleBar(20240109, 30, 31, 29, 30),
  };
  ASSERT_TRUE(obj.AddSeries(nullptr, 0, "", bars, 6, TA_KIND_HIST, 6, 6, 0, 0, 0));
  const CStockAttr attr("2330.TW", 1, 0);
  // The field called count works as an exclusive end index. In the row 4, 5 only bar 4 is
  // examined, otherwise bar 5 with its high of 31 would win. An end of 99 is cut to the six
  // records, and 5, 5 is an empty range that resets both indices to -1.
  const struct {
    int first, count, style;
    bool ok;
    int high, low;
  } cases[] = {
      {0, 5, 0, true, 3, 4},  {0, 5, 4, true, 3, 4},    {0, 5, 1, true, 3, 4},
      {0, 3, 2, true, 1, 0},  {4, 5, 1, true, 4, 4},    {0, 6, 0, true, 5, 4},
      {0, 99, 0, true, 5, 4}, {5, 5, 0, false, -1, -1},
  };
  // Styles 0 and 4 compare closes, while 1 and 2 compare highs and lows. Over bars 0..4 both ways
  // give 3 and 4, once by closes of 15 and 7 and once by a high of 20 and a low of 5.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ".." << c.count << " style " << c.style);
    EXPECT_EQ(obj.FindHighLowBars(obj.GetMainData().get(), &attr, c.first, c.count, c.style), c.ok);
    EXPECT_EQ(obj.GetHighBarIndex(), c.high);
    EXPECT_EQ(obj.GetLowBarIndex(), c.low);
  }
  // A known index is set first, because an unknown style must return before the indices are reset,
  // unlike the empty range above.
  obj.SetHighBarIndex(1);
  EXPECT_FALSE(obj.FindHighLowBars(obj.GetMainData().get(), &attr, 0, 5, 3)) << "unknown style";
  EXPECT_EQ(obj.GetHighBarIndex(), 1);
}

TEST(TAHighLow, LabelsSitAtTheirBarsInsideThePlot) {
  CTAObj obj;
  CTestKChartSettings mode;  // daily, chart style 0: labels show closes
  obj.SetModeData(&mode);
  const QOHistData bars[] = {ScaleBar(20240102, 100, 120, 90, 200),
                             ScaleBar(20240103, 100, 120, 90, 100),
                             ScaleBar(20240104, 100, 120, 90, 150)};
  ASSERT_TRUE(obj.AddSeries(nullptr, 0, "", bars, 3, TA_KIND_HIST, 3, 3, 0, 0, 0));
  // The axis top equals the highest close, so the high label has no room above its bar.
  obj.SetAreaMax(0, 200);
  obj.SetAreaMin(0, 0);
  CStockKey key{"2330.TW", 1, 0};
  // The axis lists the bars one slot later than their index.
  const TADateTime dates[] = {{20240101, 0}, {20240102, 0}, {20240103, 0}, {20240104, 0}};
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 400));
  const CRect rect(0, 0, 402, 201);
  const CRect plot = CTAObj::GetPlotRect(rect, 0);
  // Bars 0 and 1 are passed as the high and the low. Their places come from matching dates on the
  // axis: bar 0 is found in slot 1 and bar 1 in slot 2.
  ASSERT_TRUE(obj.DrawHighLowLabels(&dc, &key, dates, 4, rect, 0, 0, 3, 0, 1, false));

  std::string text;
  key.GetPriceString(200, text, 1);
  const CSize hs = dc.GetTextExtent(text);
  // The high at the top edge: raised by a tenth of its height, then kept below the plot top.
  const CRect high = obj.GetHighLabelRect();
  EXPECT_EQ(high.top, plot.top);
  EXPECT_EQ(high.Height(), hs.cy);
  const int x1 = CTAObj::BarToX(plot, 1, 0, 3);
  EXPECT_EQ(high.left, x1 - hs.cx / 2);
  EXPECT_EQ(high.Width(), hs.cx);

  key.GetPriceString(100, text, 1);
  const CSize ls = dc.GetTextExtent(text);
  const CRect low = obj.GetLowLabelRect();
  const int y = CTAObj::ValueToY(100, plot, 200, 0, false);
  // The low label hangs below the price by a tenth of its own height, the mirror image of the
  // offset for the high.
  EXPECT_EQ(low.top, y + ls.cy / 10);
  EXPECT_EQ(low.left, CTAObj::BarToX(plot, 2, 0, 3) - ls.cx / 2);

  // Labels in the first and last slot are moved inside the plot's sides.
  const TADateTime edges[] = {{20240102, 0}, {0, 0}, {0, 0}, {20240104, 0}};
  const CRect narrow(0, 0, 32, 201);
  const CRect narrowPlot = CTAObj::GetPlotRect(narrow, 0);
  // Guards the setup: half the label must be wider than the distance from the first slot to the
  // plot's left side, or the label would fit anyway and the shift would go unchecked.
  ASSERT_GT(hs.cx / 2, CTAObj::BarToX(narrowPlot, 0, 0, 3) - narrowPlot.left);
  ASSERT_TRUE(obj.DrawHighLowLabels(&dc, &key, edges, 4, narrow, 0, 0, 3, 0, 2, false));
  EXPECT_EQ(obj.GetHighLabelRect().left, narrowPlot.left);
  // The label is moved, not cut: its width remains that of the full text.
  EXPECT_EQ(obj.GetHighLabelRect().Width(), hs.cx);
  EXPECT_EQ(obj.GetLowLabelRect().right, narrowPlot.right);
  // A bar the axis does not list gets no label.
  ASSERT_TRUE(obj.DrawHighLowLabels(&dc, &key, edges, 4, narrow, 0, 0, 3, 1, 1, false));
  // Bar 1's date is missing from the axis. Drawing still reports success, and the rectangle of the
  // previous call is cleared so that no stale position remains.
  EXPECT_TRUE(obj.GetHighLabelRect().IsRectEmpty());
}

// Whatever the style, a label stands by its bar's close; the bar styles show the high or the
// low in it, the close styles the close.
TEST(TAHighLow, LabelsStandByTheCloseAndShowThePriceOfTheStyle) {
  // Texts of other widths than the closes, wicks far from them.
  const QOHistData bars[] = {ScaleBar(20240102, 100, 1990, 90, 150),
                             ScaleBar(20240103, 100, 1300, 5, 1200)};
  const TADateTime dates[] = {{20240102, 0}, {20240103, 0}};
  const CRect rect(0, 0, 402, 201);
  const CRect plot = CTAObj::GetPlotRect(rect, 0);
  // The texts expected for one chart style. Bar 0 serves as the high and bar 1 as the low
  // throughout, so the closes that fix the positions are 150 and 1200 in each case.
  struct Case {
    int style;
    int32_t highText, lowText;
  };
  const Case cases[] = {{0, 150, 1200}, {4, 150, 1200}, {1, 1990, 5}, {2, 1990, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style);
    CTAObj obj;
    CTestKChartSettings mode;
    // The chart type is stored per frequency, so it is set for the frequency the settings
    // currently use.
    mode.SetChartType(mode.GetFreq(), c.style);
    obj.SetModeData(&mode);
    ASSERT_TRUE(obj.AddSeries(nullptr, 0, "", bars, 2, TA_KIND_HIST, 2, 2, 0, 0, 0));
    obj.SetAreaMax(0, 2000);
    obj.SetAreaMin(0, 0);
    CStockKey key{"2330.TW", 1, 0};
    win::CDrawRecorder rec;
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 400));
    ASSERT_TRUE(obj.DrawHighLowLabels(&dc, &key, dates, 2, rect, 0, 0, 1, 0, 1, false));
    std::string text;
    key.GetPriceString(c.highText, text, 1);
    const CSize hs = dc.GetTextExtent(text);
    const CRect high = obj.GetHighLabelRect();
    // The width reveals which price was written, while the check after it uses the close of 150
    // for the position. On an axis of 0..2000 a label placed at 1990 would be far away from there.
    EXPECT_EQ(high.Width(), hs.cx);
    EXPECT_EQ(high.bottom, CTAObj::ValueToY(150, plot, 2000, 0, false) - hs.cy / 10);
    key.GetPriceString(c.lowText, text, 1);
    const CSize ls = dc.GetTextExtent(text);
    const CRect low = obj.GetLowLabelRect();
    EXPECT_EQ(low.Width(), ls.cx);
    EXPECT_EQ(low.top, CTAObj::ValueToY(1200, plot, 2000, 0, false) + ls.cy / 10);
  }
}

TEST(TAScaleMarks, TimeMarksCountDaysMonthsAndClockMarks) {
  CTAObj obj;
  const QOHistData bars[] = {
      ScaleBar(20240130, 1, 1, 1, 1, 1, 90000),   // a new day and month
      ScaleBar(20240130, 1, 1, 1, 1, 1, 90500),   // hour, five, minute
      ScaleBar(20240130, 0, 1, 1, 1, 1, 91000),   // no open: skipped
      ScaleBar(20240130, 1, 1, 1, 1, 1, 91500),   // quarter, five, minute
      ScaleBar(20240130, 1, 1, 1, 1, 1, 93000),   // half, quarter, five, minute
      ScaleBar(20240130, 1, 1, 1, 1, 1, 100000),  // hour, half, quarter, five, minute
      ScaleBar(20240131, 1, 1, 1, 1, 1, 90000),   // a new day
      ScaleBar(20240131, 1, 1, 1, 1, 1, 90100),   // hour, minute
      ScaleBar(20240201, 1, 1, 1, 1, 1, 90000),   // a new day and month
  };
  ASSERT_TRUE(obj.AddSeries(nullptr, 0, "", bars, 9, TA_KIND_HIST, 9, 9, 0, 0, 0));
  int counts[7] = {};
  ASSERT_TRUE(obj.CountTimeMarks(counts));
  // The counters run month, day, hour, half hour, quarter, five minutes, minute. A bar that opens
  // a day adds nothing to the clock counters. The bars at 9:05, 10:00 and, on the second day, 9:01
  // give the three hours, so an hour counts at its first later bar even when that is not on the
  // full hour.
  const int want[7] = {2, 3, 3, 2, 3, 4, 5};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(counts[i], want[i]) << "counter " << i;

  CTAObj empty;
  EXPECT_FALSE(empty.CountTimeMarks(counts));
}

TEST_F(TAScale, LastBarRectStartsAtTheThirdNewestBar) {
  std::vector<QOHistData> bars;
  for (int i = 0; i < 10; ++i) bars.push_back(ScaleBar(20240101 + i, 100, 110, 90, 100));
  const CRect area(0, 0, 202, 100);
  const CRect plot = CTAObj::GetPlotRect(area, 0);
  const int w = CTAObj::GetBarWidth(plot.Width(), 10);
  // The third newest of ten bars is index 7. With a setting of 2 there are fewer than three bars
  // to go back over, so the rectangle starts at bar 0, and with 1 no bar edge is used at all.
  const struct {
    int V;
    int index;  // -1: the whole area
  } cases[] = {{10, 7}, {2, 0}, {1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.V);
    Load(bars, 10, c.V, 0);
    CRect out;
    ASSERT_TRUE(obj.CalcLastBarRect(area, 0, 9, 0, out));
    CRect want = area;
    // Only the left side moves, to the left edge of that bar's body. The other sides remain those
    // of the whole area, not of the plot.
    if (c.index >= 0) want.left = CTAObj::BarToX(plot, c.index, 0, 10) - w / 2;
    EXPECT_EQ(out, want);
  }
}

TEST_F(TAScale, SymbolCaptionIsMeasuredInTheLargerTextFont) {
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 400));
  // The rectangle is both input and output: the left side is kept and the right side, here 500, is
  // replaced by the end of the measured text.
  CRect rect(10, 0, 500, 20);
  ASSERT_TRUE(obj.MeasureSymbolCaption(&dc, &key, &mode, rect));
  CSize larger, plain;
  mode.GetLargerFont(0)->MeasureText(larger, &dc, "2330.TW");
  mode.GetSmallerFont(0)->MeasureText(plain, &dc, "2330.TW");
  // If both fonts gave the same width, the next checks could not show which one was used.
  ASSERT_GT(larger.cx, plain.cx);
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.right, 10 + larger.cx) << "the symbol's id stands in for an unknown name";
  EXPECT_FALSE(obj.MeasureSymbolCaption(nullptr, &key, &mode, rect));
}
