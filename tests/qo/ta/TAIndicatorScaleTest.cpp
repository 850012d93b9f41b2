// The indicator's value axis (range, step, labels), its integer ticks and bar ranges, and the
// texts of its values, scale labels and units.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "qo/formula/ParamSet.h"
#include "qo/ta/TAIndicator.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "support/TestStringLibrary.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

// A double holds this value exactly, so it survives the trip through the row values and can be
// recognised again. If it were taken as data, it would drag every minimum down to about -2.1e9.
constexpr double kMissing = -2147483648.0;

// Unit texts of our own, so the expectations do not depend on the installation's wording.
const std::map<UINT, std::string> kScaleStrings = {
    {41055, "U55"},  {41059, "U59"},   {41061, "U61"},  {41062, "U62"},
    {41063, "U63"},  {41115, "U115"},  {41147, "U147"}, {41167, "U167"},
    {41168, "U168"}, {41169, "NOVAL"}, {41170, "U170"},
};

// An indicator whose draw kind and negative-scale answer the test chooses.
class CScaleIndicator : public CTAIndicator {
 public:
  // The owner defaults to null, so most tests run without a chart model;
  // ShareCountsAndMultiplierOfTheChartModel passes one because volume texts depend on it.
  CScaleIndicator(int id, int kind, CTAObj* pOwner = nullptr)
      : CTAIndicator(CTAParamSet(id, 1, "", {0, 0, 0, 0}, {}), pOwner), m_kind(kind) {}

  int GetDrawKind() const override { return m_kind; }
  // Writes the inherited step directly, so label formatting can be checked against a chosen step
  // without building an axis first.
  void SetStep(double step) { m_dScaleStep = step; }
  bool AllowNegativeScale(std::string*) const override { return m_allowNegative; }

  // Rows of the given line values (one vector per line); every row has a bar.
  void SetLines(const std::vector<std::vector<double>>& lines) {
    // The first line sets the row count. The other lines must hold at least as many values, or the
    // inner loop reads past their end.
    const size_t n = lines.empty() ? 0 : lines[0].size();
    // Fresh rows replace the old ones, so nothing from an earlier call stays in a line that the
    // new data does not fill.
    GetRows().assign(n, TAValueRow());
    for (size_t line = 0; line < lines.size(); ++line)
      for (size_t r = 0; r < n; ++r)
        GetRow(static_cast<int>(r)).SetValue(lines[line][r], static_cast<int>(line));
    // A test that wants rows past the bars must lower the bar count after this call, because it is
    // set back to the full row count here.
    SetBarCount(static_cast<int>(n));
  }

  // Public and not const, so a test can switch the kind on an indicator whose line ranges are
  // already computed.
  int m_kind;
  bool m_allowNegative = false;
};

struct Axis {
  double max = 0, min = 0, step = 0;
  std::vector<std::string> labels;
};

// The axis of the rows, built over an area of `height` pixels with labels `fontHeight` high.
Axis BuildAxis(CScaleIndicator& ind, int height, int fontHeight) {
  const CStockAttr attr("X", 1, 0);
  // The seeds are inverted on purpose. Where no row holds a value, max stays below min, and the
  // axis then gets no labels; the all-missing case in NoRowsNoRoomAndReversedRange depends on
  // this.
  double max = -1e9, min = 1e9;
  ind.ComputeSubChartRange(0, ind.GetRowCount() - 1, &max, &min);
  Axis a;
  const int kind = ind.GetDrawKind();
  // The helper has to derive this flag itself because BuildScaleLabels takes it as an argument.
  // With kind 14 the data -30..50 ends up on the axis -100..100.
  const bool symmetric = kind == 14 || kind == 15 || kind == 20 || kind == 21;
  // max and min go in as the data range and come out as the axis range, so they are copied into
  // the result only afterwards: 0..1234 comes back as 0..1500 in a 61-pixel area.
  ind.BuildScaleLabels(&attr, &max, &min, &a.step, 0, 0, 100, height, fontHeight, 0, 8, symmetric);
  a.max = max;
  a.min = min;
  // The order of the texts depends on the axis. Fixed ranges list them upwards (20, 50, 80), while
  // ranges fitted to data list them downwards (1000, 500).
  a.labels = ind.GetLabelTexts();
  return a;
}

class IndicatorScaleTest : public ::testing::Test {
 protected:
  // As a fixture member it is built anew before each test body and lives until that test ends, so
  // the unit texts are in place for every formatting call.
  CTestStringLibrary m_strings{kScaleStrings};
};

}  // namespace

TEST(IndicatorScaleModes, RangeAndLabelModesByIndicatorId) {
  struct Case {
    int id, range, label;
  };
  // The range modes tie in with the axes checked below: id 1015 (mode 0) spans 0..100, 1019 (mode
  // 1) spans -100..100, 1012 (mode 2) spans -100..0, and id 3 (mode 3) follows its data.
  const std::vector<Case> cases = {
      {15, 0, 0},   {1001, 0, 0}, {1003, 0, 0}, {1015, 0, 0}, {1017, 0, 1}, {1019, 1, 1},
      {1012, 2, 0}, {3, 3, 1},    {9, 3, 1},    {4, 3, 2},    {8, 3, 2},    {10, 3, 2},
      {11, 3, 1},   {48, 3, 2},   {52, 3, 2},   {53, 3, 1},   {214, 3, 2},  {218, 3, 2},
      {213, 3, 1},  {2001, 3, 2}, {2002, 3, 1}, {24, 3, 3},   {1004, 3, 4}, {22, 3, 5},
      {26, 3, 5},   {3001, 3, 1},
  };
  for (const Case& c : cases) {
    // The draw kind stays at 1 for all ids, so any difference in the two modes comes from the id.
    CScaleIndicator ind(c.id, 1);
    EXPECT_EQ(c.range, ind.GetScaleRangeMode()) << c.id;
    EXPECT_EQ(c.label, ind.GetScaleLabelMode()) << c.id;
  }
}

TEST(IndicatorScaleRange, VisibleRowsByDrawKindSkipMissingValuesAndRowsPastTheBars) {
  // Three lines; row 3 lies past the bars, row 1 holds missing values.
  const std::vector<std::vector<double>> lines = {
      {10, kMissing, 20, 900}, {5, 40, 25, -900}, {-3, 7, 2, 900}};
  struct Case {
    int id, kind;
    double max, min;
  };
  const std::vector<Case> cases = {
      {3, 3, 40, -3},    // every shown line
      {3, 6, 7, -3},     // line 2 alone
      {3, 15, 20, 10},   // two lines shown: line 0 alone
      {3, 14, 40, 5},    // lines 0 and 1
      {3, 1, 20, 10},    // one line shown
      {2001, 1, 20, 0},  // volume axis starts at 0
      {1002, 2, 100, 0}, {1019, 2, 100, -100}, {1012, 2, 0, -100},
  };
  for (const Case& c : cases) {
    CScaleIndicator ind(c.id, c.kind);
    ind.SetLines(lines);
    // SetLines has just set the bar count to 4. Lowering it to 3 puts the row with 900 and -900
    // outside the bars, and those values would show up at once in max or min.
    ind.SetBarCount(3);
    double max = -1e9, min = 1e9;
    // The last row asked for, 5, lies beyond both the bars and the four rows, so the call has to
    // clip the span itself.
    ind.ComputeSubChartRange(0, 5, &max, &min);
    EXPECT_EQ(c.max, max) << c.id << "/" << c.kind;
    EXPECT_EQ(c.min, min) << c.id << "/" << c.kind;
    // The result is also kept in the indicator, where later calls such as ValueToY find it without
    // being handed a range.
    EXPECT_EQ(c.max, ind.GetRangeMax());
    EXPECT_EQ(c.min, ind.GetRangeMin());
  }

  // Kind 13 takes 0 into the range.
  CScaleIndicator bars(3, 13);
  bars.SetLines({{5, 8}, {6, 9}, {7, 7}});
  double max = -1e9, min = 1e9;
  // The values run from 5 to 9, so a minimum of 0 can only come from the kind.
  bars.ComputeSubChartRange(0, 1, &max, &min);
  EXPECT_EQ(9, max);
  EXPECT_EQ(0, min);
}

TEST_F(IndicatorScaleTest, AxisRangesStepsAndLabelsByValueRangeAndId) {
  ASSERT_TRUE(m_strings.Loaded());
  struct Case {
    const char* name;
    int id, kind, height, font;
    std::vector<std::vector<double>> lines;
    double max, min, step;
    std::vector<std::string> labels;
  };
  // Labels leave out the ends of a fitted axis: 0..1500 in steps of 500 shows 1000 and 500. A
  // lower area means fewer, wider steps, so the same 0..1234 in 30 pixels becomes 0..2000 with
  // 1000 as its single label. The logarithmic axis mirrors its limit around 1, 2 against 1/2, and
  // its step 0.15 is a tenth of the 1.5 between them.
  const std::vector<Case> cases = {
      {"fixed 0..100, tall",
       1002,
       2,
       200,
       12,
       {{30, 60}, {40, 50}},
       100,
       0,
       25,
       {"20", "50", "80"}},
      {"fixed 0..100, low", 1002, 2, 30, 12, {{30, 60}, {40, 50}}, 100, 0, 25, {"50"}},
      {"fixed 0..100, middle", 1002, 2, 40, 12, {{30}, {40}}, 100, 0, 25, {"50"}},
      {"fixed quarters", 1015, 2, 200, 12, {{30}, {40}}, 100, 0, 25, {"25", "50", "75"}},
      {"fixed -100..0",
       1012,
       3,
       200,
       12,
       {{-30}, {-40}, {-50}},
       0,
       -100,
       25,
       {"-80", "-50", "-20"}},
      {"logarithmic", 24, 1, 200, 12, {{0.8, 1.6}}, 2, 0.5, 0.15, {"1"}},
      {"logarithmic from 0", 24, 1, 200, 12, {{0, 1.6}}, 2, 0.5, 0.15, {"1"}},
      {"volume steps stay whole", 2001, 1, 61, 12, {{0, 0.04}}, 1, 0, 1, {"0"}},
      {"margin and step 500", 3, 1, 61, 12, {{0, 1234}}, 1500, 0, 500, {"1000", "500"}},
      {"volume in thousands", 2001, 1, 61, 12, {{0, 12345}}, 15000, 0, 5000, {"10K", "5K"}},
      {"flat zero", 3, 1, 61, 12, {{0, 0}}, 2, -2, 1, {"1", "0", "-1"}},
      // Odd label count around 0: the lowest label becomes the axis minimum.
      {"symmetric", 3, 14, 61, 12, {{-30, 50}, {0, 0}, {0, 0}}, 100, -100, 50, {"50", "0", "-50"}},
      {"small area: one middle label", 3, 1, 30, 12, {{0, 1234}}, 2000, 0, 1000, {"1000"}},
  };
  for (const Case& c : cases) {
    CScaleIndicator ind(c.id, c.kind);
    ind.SetLines(c.lines);
    const Axis a = BuildAxis(ind, c.height, c.font);
    // Compared with a tolerance because steps such as 0.15 have no exact binary form.
    EXPECT_NEAR(c.max, a.max, 1e-9) << c.name;
    EXPECT_NEAR(c.min, a.min, 1e-9) << c.name;
    EXPECT_NEAR(c.step, a.step, 1e-9) << c.name;
    EXPECT_EQ(c.labels, a.labels) << c.name;
    // Texts and pixel positions are parallel lists, so they must stay equally long.
    EXPECT_EQ(a.labels.size(), ind.GetLabelY().size()) << c.name;
  }
}

TEST_F(IndicatorScaleTest, LabelsSitAtTheirValuesAndConvertBack) {
  CScaleIndicator ind(3, 1);
  ind.SetLines({{0, 1234}});
  double max = 0, min = 0, step = 0;
  int count = -1;
  // The area starts at 10 and is 71 high in its last coordinate, so values map onto pixels 10 to
  // 70. On the axis 0..1500 the value 1000 belongs at 10 + 60 * 500 / 1500 = 30, and 500 at 50.
  ind.PrepareScale(nullptr, 0, 1, 0, 10, 100, 71, nullptr, 0, 8, &max, &min, &step, &count);
  // Without a font every label row fits.
  EXPECT_EQ(1500, max);
  EXPECT_EQ(0, min);
  EXPECT_EQ(500, step);
  EXPECT_EQ(max, ind.GetRangeMax());
  EXPECT_EQ(step, ind.GetScaleStep());
  ASSERT_EQ(2, count);
  const std::vector<double> values = {1000, 500};
  for (size_t i = 0; i < values.size(); ++i) {
    const int y = ind.GetLabelY()[i];
    EXPECT_EQ(CTAIndicator::LinearValueToY(values[i], 10, 70, max, min), y);
    // One pixel of a 60-pixel area over 1500 is 25.
    EXPECT_NEAR(values[i], ind.YToValue(y, 10, 70, max, min), 25.0);
    // ValueToY takes no range and relies on the one PrepareScale stored, whereas YToValue is given
    // it. The pixel must come back exactly, though the value in between may be off by a pixel's
    // worth.
    EXPECT_EQ(y, ind.ValueToY(ind.YToValue(y, 10, 70, max, min), 10, 70));
  }

  // Logarithmic: 1 in the middle, and the round trip holds on both sides of it.
  CScaleIndicator log(24, 1);
  log.SetLines({{0.8, 1.6}});
  // From 0.5 to 1 and from 1 to 2 are both a doubling, so 1 falls halfway between pixels 0 and
  // 100, at 50.
  log.PrepareScale(nullptr, 0, 1, 0, 0, 100, 101, nullptr, 0, 8, &max, &min, &step, &count);
  EXPECT_EQ(2, max);
  EXPECT_EQ(0.5, min);
  ASSERT_EQ(1, count);
  EXPECT_EQ(50, log.GetLabelY()[0]);
  for (double v : {0.6, 1.0, 1.5}) {
    const int y = log.ValueToY(v, 0, 100);
    // On a logarithmic axis 100 pixels cover a factor of 4, so one pixel is a factor of about
    // 1.014. At 1.5 that is roughly 0.02, which the tolerance of 0.03 just covers.
    EXPECT_NEAR(v, log.YToValue(y, 0, 100, max, min), 0.03) << v;
  }
}

TEST_F(IndicatorScaleTest, NoRowsNoRoomAndReversedRange) {
  // No visible rows: a usable axis, the old labels stay.
  CScaleIndicator ind(3, 1);
  ind.SetLines({{0, 1234}});
  double max = 0, min = 0, step = 0;
  int count = 0;
  ind.PrepareScale(nullptr, 0, 1, 0, 0, 100, 61, nullptr, 0, 8, &max, &min, &step, &count);
  ASSERT_EQ(2u, ind.GetLabelTexts().size());
  // Row -1 to -1 means nothing is visible. The axis falls back to -1..1 with a hundredth of that
  // span as step, 2 / 100 = 0.02, so later conversions never divide by an empty range.
  ind.PrepareScale(nullptr, -1, -1, 0, 0, 100, 61, nullptr, 0, 8, &max, &min, &step, &count);
  EXPECT_EQ(1, max);
  EXPECT_EQ(-1, min);
  EXPECT_DOUBLE_EQ(0.02, step);
  EXPECT_EQ(2, count);
  EXPECT_EQ(2u, ind.GetLabelTexts().size());

  CScaleIndicator log(24, 1);
  // This indicator never received rows. The fallback keeps to the logarithmic limits, again with a
  // hundredth of the span as step: 1.5 / 100 = 0.015.
  log.PrepareScale(nullptr, 3, -1, 0, 0, 100, 61, nullptr, 0, 8, &max, &min, &step, &count);
  EXPECT_EQ(2, max);
  EXPECT_EQ(0.5, min);
  EXPECT_DOUBLE_EQ(0.015, step);

  // An area lower than a text row, and a range with max below min: no labels.
  for (int height : {12, 5}) {
    CScaleIndicator low(3, 1);
    low.SetLines({{0, 1234}});
    EXPECT_TRUE(BuildAxis(low, height, 12).labels.empty()) << height;
  }
  CScaleIndicator empty(3, 1);
  // Missing values leave BuildAxis's inverted seeds as they are, so the range arrives with max
  // below min even though the area is high enough for labels.
  empty.SetLines({{kMissing, kMissing}});
  EXPECT_TRUE(BuildAxis(empty, 200, 12).labels.empty());
}

TEST_F(IndicatorScaleTest, LowerMarginGoesBelowZeroOnlyWhenAllowed) {
  CScaleIndicator vol(2001, 1);
  vol.SetLines({{0, 12345}});
  const Axis kept = BuildAxis(vol, 61, 12);
  EXPECT_EQ(0, kept.min);
  EXPECT_EQ((std::vector<std::string>{"10K", "5K"}), kept.labels);

  vol.m_allowNegative = true;
  // The same data now gets one whole step of 5000 under 0. The axis minimum carries no label, so 0
  // moves inside the axis and gains one.
  const Axis below = BuildAxis(vol, 61, 12);
  EXPECT_EQ(15000, below.max);
  EXPECT_EQ(-5000, below.min);
  EXPECT_EQ((std::vector<std::string>{"10K", "5K", "0"}), below.labels);

  // Other ids move the window up while more whole steps lie empty below the data than above:
  // -5..10 becomes 0..15.
  CScaleIndicator ind(3, 1);
  ind.m_allowNegative = true;
  // With step 5 the axis -5..10 leaves one whole empty step below 0 and none above 8, so it moves
  // up by 5. At 0..15 nothing lies empty below, and it stops.
  ind.SetLines({{0, 8}});
  const Axis moved = BuildAxis(ind, 61, 12);
  EXPECT_EQ(15, moved.max);
  EXPECT_EQ(0, moved.min);
  EXPECT_EQ(5, moved.step);
  EXPECT_EQ((std::vector<std::string>{"10", "5"}), moved.labels);
}

TEST(IndicatorScaleSteps, NiceIntegerSteps) {
  struct Case {
    int count, max, min, step;
  };
  // Counts of 2 or less give step 1 whatever the range. In the other cases count - 2 steps are
  // enough to cover it: five ticks over 0..1000 give 3 * 400 = 1200, and three ticks over 0..10
  // give 1 * 25.
  const std::vector<Case> cases = {
      {5, 1000, 0, 400},    {1, 1000, 0, 1},
      {0, 1000, 0, 1},      {3, 10, 0, 25},
      {11, 100, 0, 25},     {5, 50, -50, 50},
      {4, 7, 1, 5},         {5, 120, 0, 50},
      {2, 400000000, 0, 1}, {3, 250000000, 0, 300000000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.step, CTAIndicator::GetNiceStep(c.count, c.max, c.min))
        << c.count << " " << c.max << " " << c.min;
}

TEST(IndicatorScaleSteps, TicksAndBarRangesFromTheTextHeight) {
  win::CDrawRecorder recorder;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&recorder, 200, 400));
  // Heights below are multiples of this measured row, text height plus 2, so the expected tick
  // counts do not depend on the font in use.
  const int row = static_cast<int>(dc.GetTextExtent("9").cy) + 2;
  // A text height of 0 would make the row counts meaningless, so the test stops here in that case.
  ASSERT_GT(row, 2);

  // Percent ticks: 12 text rows leave room for 11 ticks of 10.
  CScaleIndicator pct(1002, 2);
  std::vector<int> ticks;
  int count = 0;
  EXPECT_EQ(11, pct.TAPercentScaleTicks(&count, &ticks, &dc, 0, 12 * row));
  EXPECT_EQ(11, count);
  ASSERT_EQ(11u, ticks.size());
  EXPECT_EQ(0, ticks.front());
  EXPECT_EQ(100, ticks.back());
  // Without any height the two ends, 0 and 100, still come back.
  EXPECT_EQ(2, pct.TAPercentScaleTicks(&count, &ticks, &dc, 0, 0));
  EXPECT_EQ((std::vector<int>{0, 100}), ticks);
  EXPECT_EQ(21, pct.TAPercentScaleTicks(&count, &ticks, &dc, 0, 19 * row));

  // Integer ticks over line 0 (0..1000) with 3 rows: 5 ticks of 400 from -400.
  CScaleIndicator ind(3, 1);
  ind.SetLines({{0, 1000}});
  // Must come before the ticks are asked for, since they are built from the stored line ranges.
  // The arguments are the first row, the last row and the number of lines.
  ind.CalcLineRanges(0, 1, 1);
  // Five ticks over 0..1000 need step 400, as in NiceIntegerSteps. Starting one step below 0, they
  // reach -400 + 4 * 400 = 1200 and so enclose the data.
  ind.GetIntScaleTicks(&count, &ticks, &dc, 0, 0, 100, 3 * row);
  EXPECT_EQ(5, count);
  EXPECT_EQ((std::vector<int>{-400, 0, 400, 800, 1200}), ticks);

  // Bar line 1 (kind 7): whole steps from below the minimum.
  CScaleIndicator hist(3, 7);
  hist.SetLines({{0, 0}, {-30, 170}});
  hist.CalcLineRanges(0, 1, 2);
  int max = 11, min = 11;
  // Five rows are four steps apart, so the top is -100 + 4 * 100 = 300.
  hist.GetHistogramRangeInt(&max, &min, &dc, 0, 0, 100, 3 * row);
  EXPECT_EQ(-100, min);  // step 100 from the multiple below -30
  EXPECT_EQ(300, max);   // five rows

  // Symmetric bar line (kind 12): 3 rows -> 5 rows, step from the larger magnitude.
  CScaleIndicator sym(3, 12);
  sym.SetLines({{0, 0}, {-30, 170}});
  sym.CalcLineRanges(0, 1, 2);
  // Of -30 and 170 the larger magnitude counts. It needs a step of 180, and three such steps each
  // way give 540 and -540.
  sym.GetHistogramRangeInt(&max, &min, &dc, 0, 0, 100, 3 * row);
  EXPECT_EQ(540, max);  // 5 rows, step 180 for 3 rows over 0..170
  EXPECT_EQ(-540, min);

  // Other kinds leave the range alone.
  CScaleIndicator other(3, 1);
  max = 7;
  min = 3;
  other.GetHistogramRangeInt(&max, &min, &dc, 0, 0, 100, 3 * row);
  EXPECT_EQ(7, max);
  EXPECT_EQ(3, min);
}

TEST(IndicatorScaleSteps, LineRangesByDrawKind) {
  CScaleIndicator ind(3, 2);
  ind.SetLines({{1.5, 4.25}, {-2.5, 3}, {100, -100}, {50, -50}, {7, 8}});
  ind.CalcLineRanges(0, 1, 5);
  double max = 0, min = 0;
  ind.GetLinesRange(&max, &min);
  EXPECT_EQ(4.25, max);
  EXPECT_EQ(-2.5, min);
  // The ranges are not computed again after the switch; the kind merely selects among those
  // already stored.
  ind.m_kind = 10;
  ind.GetLinesRange(&max, &min);
  EXPECT_EQ(4.25, max);
  EXPECT_EQ(1.5, min);
  ind.m_kind = 3;
  max = 9;
  min = 8;
  ind.GetLinesRange(&max, &min);
  EXPECT_EQ(9, max);  // unchanged
  ind.m_kind = 5;
  ind.GetLinesRange(&max, &min);
  EXPECT_EQ(0, max);
  EXPECT_EQ(0, min);

  struct Case {
    int kind, max, min;
  };
  for (const Case& c : std::vector<Case>{
           {1, 5, 1}, {15, 5, -3}, {14, 100, -100}, {4, 100, -100}, {9, 100, -100}, {6, 0, 0}}) {
    ind.m_kind = c.kind;
    int imax = -1, imin = -1;
    ind.GetLinesRangeInt(&imax, &imin);
    EXPECT_EQ(c.max, imax) << c.kind;
    EXPECT_EQ(c.min, imin) << c.kind;
  }
}

TEST_F(IndicatorScaleTest, ValueTextsByIdAndSymbolType) {
  ASSERT_TRUE(m_strings.Loaded());
  struct Case {
    int id, type, decimals;
    double value;
    int line;
    bool two;
    std::string expected;
  };
  // For id 1004 the value is divided by ten to the power of the decimals: 1234 reads 12.34 with
  // two decimals and 123.40 with one. The double nearest to 1.005 lies slightly below it, so plain
  // rounding gives 1.00 and the nudge is what yields 1.01.
  const std::vector<Case> cases = {
      {1, 1, 2, 1234.5, 0, false, "1234.50"},
      {1, 1, 2, 1234, 0, false, "1234"},
      {5, 2, 2, 12345, 0, false, "1.23"},
      {1, 12, 0, 1.5, 0, false, "1.500"},
      {1, 12, 0, 0, 0, false, "0"},
      {1, 7, 0, 12, 0, false, "keep"},
      {2, 6, 0, 12.6, 0, false, "13"},
      {2, 2, 0, 25000, 0, false, "2.50"},
      {10, 1, 0, 25000, 2, false, "25000"},  // range not above 1000
      {16, 1, 0, 12.5, 0, true, "12"},
      {19, 2, 0, 20000, 0, false, "2"},
      {28, 1, 0, 0.12346, 0, false, "0.1235"},
      {202, 1, 0, 0.1234, 0, true, "12.34"},
      {210, 1, 0, 0, 0, true, "--"},
      {1004, 1, 2, 1234, 0, false, "12.34"},
      {1004, 1, 1, 1234, 0, false, "123.40"},
      {1004, 1, 0, 1.005, 0, false, "1.00"},
      {1034, 1, 0, 1.005, 0, false, "1.01"},  // nudged before rounding
      {1034, 1, 0, -1.005, 0, false, "-1.01"},
      {1020, 1, 2, 1234, 0, false, "12.34"},
      {3001, 1, 1, 1234, 0, false, "123.4"},
      {2001, 1, 0, 1234, 0, false, "NOVAL"},  // no chart model: no share mode
      {2004, 1, 0, 12500, 0, false, "12.5K"},
      {2009, 1, 0, 3e10, 0, false, "3U62"},
      {2009, 1, 0, 1.5e12, 0, true, "1.50U115"},
      {2009, 2, 2, 12345, 0, false, "1.23M"},
      {2010, 1, 0, 1.5, 0, false, "1.5000"},
      {99, 1, 0, 12.346, 0, true, "12.35"},
      {99, 1, 0, 12.6, 0, false, "13"},
  };
  for (const Case& c : cases) {
    CStockAttr attr("X", c.type, 0);
    attr.SetDecimalPt(c.decimals);
    CScaleIndicator ind(c.id, 1);
    // The starting text reveals calls that write nothing: id 1 with type 7 must leave it as it is.
    std::string text = "keep";
    ind.FormatValue(&attr, 8, &text, c.value, c.line, c.decimals, c.two);
    EXPECT_EQ(c.expected, text) << c.id << " type " << c.type << " value " << c.value;
  }

  // The missing value reads as the no-value text for every id.
  for (int id : {1, 2, 10, 28, 210, 1004, 2001, 2009, 3001, 99}) {
    CScaleIndicator ind(id, 1);
    std::string text;
    // Passing no symbol attributes shows that the missing value is settled without needing them.
    ind.FormatValue(nullptr, 8, &text, kMissing, 0, 2, true);
    EXPECT_EQ("NOVAL", text) << id;
  }
}

TEST_F(IndicatorScaleTest, ShareCountsAndMultiplierOfTheChartModel) {
  // Declared before the indicators that are given its address, so it is destroyed after them.
  CTAObj obj;  // has volume; lot size unknown counts as 1
  CStockAttr attr("X", 1, 0);
  CScaleIndicator vol(2001, 1, &obj);
  vol.SetRange(2e6, 0);
  std::string text;
  vol.FormatValue(&attr, 8, &text, 1234, 0, 0, false);
  EXPECT_EQ("1234", text);
  // Changed after the indicator was built: the flag is looked up in the model at formatting time,
  // so the next text already follows it.
  obj.m_hasVolume = 0;
  vol.FormatValue(&attr, 8, &text, 1234, 0, 0, false);
  EXPECT_EQ("NOVAL", text);

  obj.m_lotSize = 1000;
  CScaleIndicator amount(2006, 1, &obj);
  amount.FormatValue(&attr, 8, &text, 1.5, 0, 2, true);
  EXPECT_EQ("150000.00", text);
}

TEST_F(IndicatorScaleTest, ScaleLabelTextsByIdAndStep) {
  ASSERT_TRUE(m_strings.Loaded());
  CStockAttr attr("X", 1, 0);
  attr.SetDecimalPt(2);
  struct Case {
    int id;
    double step, max, min, value;
    int flag;
    std::string expected;
  };
  // The step decides the decimals. For id 1004 a step of 5 is 0.05 after the division by 100 and
  // needs two, giving 12.34, while 50 is 0.5 and needs one, giving 12.3. A flag of 1 adds one more
  // decimal, so 1.50 becomes 1.500.
  const std::vector<Case> cases = {
      {99, 0.25, 2, 0, 1.5, 0, "1.50"},      {99, 0.25, 2, 0, 1.5, 1, "1.500"},
      {99, 5000, 20000, 0, 10000, 0, "10K"}, {99, 5000, 20000, 0, 0, 0, "0"},
      {1031, 1, 2, 0, 1, 0, "NOVAL"},  // range of 2 or less
      {2010, 1, 20, 0, 12.0, 0, "12"},       {3001, 0.25, 2, 0, 150, 0, "1.50"},
      {3001, 5, 2000, 0, 150, 0, "2"},       {1004, 5, 2000, 0, 1234, 0, "12.34"},
      {1004, 50, 2000, 0, 1234, 0, "12.3"},  {1, 2000000, 1e7, 0, 4e6, 0, "4M"},
  };
  for (const Case& c : cases) {
    CScaleIndicator ind(c.id, 1);
    // FormatScaleValue receives neither range nor step and reads both from the indicator, so they
    // have to be set first.
    ind.SetRange(c.max, c.min);
    ind.SetStep(c.step);
    std::string text;
    ind.FormatScaleValue(&attr, 8, c.value, &text, c.flag);
    EXPECT_EQ(c.expected, text) << c.id << " step " << c.step << " value " << c.value;
  }

  // The price-difference scale remembers the decimals its step needs.
  CScaleIndicator macd(1004, 1);
  macd.SetRange(2000, -2000);
  macd.SetStep(5);
  std::string text;
  macd.FormatScaleValue(&attr, 8, -1234, &text, 1);
  EXPECT_EQ("-12.340", text);
  // The remembered count is the 2 that the step needs, without the extra decimal the flag added to
  // the text.
  EXPECT_EQ(2, macd.GetScaleDecimals());
}

TEST_F(IndicatorScaleTest, UnitTextsByIdSymbolTypeAndLine) {
  ASSERT_TRUE(m_strings.Loaded());
  struct Case {
    int id, type, sub, line;
    double max;
    std::string expected;
  };
  const std::string pair = "U167U59";
  // An expected "keep" means the text was not touched, while an empty one means it was cleared.
  // For id 13 the larger unit starts strictly above 1000: 1000 still gives U167, 1001 gives U62.
  const std::vector<Case> cases = {
      {1, 1, 0, 0, 0, "U59"},      {5, 2, 0, 0, 0, "U62"},        {8, 3, 0, 0, 0, pair},
      {1, 12, 0, 0, 0, "千股"},    {1, 7, 0, 0, 0, ""},           {2, 4, 0, 0, 0, pair},
      {17, 9, 0, 0, 0, "U61"},     {20, 0, 0, 0, 0, "U59"},       {31, 1, 0, 0, 0, "U61"},
      {10, 1, 0, 0, 0, "U147"},    {10, 1, 0, 1, 0, "U168"},      {10, 1, 0, 2, 500, "U62"},
      {10, 1, 0, 2, 50, "U167"},   {10, 1, 0, 3, 50, "keep"},     {26, 1, 0, 0, 0, "U147"},
      {13, 1, 0, 0, 1000, "U167"}, {13, 1, 0, 0, 1001, "U62"},    {27, 1, 0, 0, 0, "U62"},
      {14, 3, 0, 0, 0, "U62"},     {14, 7, 0, 0, 0, "keep"},      {19, 2, 0, 0, 0, pair},
      {19, 11, 0, 0, 0, "U59"},    {19, 1, 0, 0, 0, ""},          {45, 4, 0, 0, 0, "U147"},
      {45, 5, 0, 0, 0, "keep"},    {2001, 2, 0, 0, 20000, "U62"}, {2001, 2, 0, 0, 200, "U167"},
      {51, 16, 101, 0, 0, "U55"},  {52, 16, 5, 0, 0, ""},         {210, 1, 0, 0, 0, "keep"},
      {210, 1, 0, 0, 5, "U63"},    {1002, 1, 0, 0, 0, "U63"},     {29, 1, 0, 0, 0, "U63"},
      {1005, 1, 0, 0, 0, "U63"},   {1004, 1, 0, 0, 0, "keep"},    {99, 1, 0, 0, 0, "keep"},
  };
  for (const Case& c : cases) {
    CStockAttr attr("X", c.type, c.sub);
    CScaleIndicator ind(c.id, 1);
    std::string text = "keep";
    ind.GetUnitText(&attr, 8, c.max, c.line, &text);
    EXPECT_EQ(c.expected, text) << c.id << " type " << c.type << " line " << c.line;
  }

  // For a single value, id 10 speaks of its line 2.
  CStockAttr attr("X", 1, 0);
  CScaleIndicator ten(10, 1);
  std::string text;
  ten.GetUnitTextForValue(&attr, 8, 500, &text);
  EXPECT_EQ("U62", text);
}
