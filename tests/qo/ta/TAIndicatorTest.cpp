// The indicator base: per-line storage, rows, ranges, coordinates, the small shared operations
// and the calculation contract with the chart model.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "qo/base/ColorScheme.h"
#include "qo/ta/TAIndicator.h"
#include "qo/ta/TAObj.h"
#include "qoStock/HistData.h"
#include "qoStock/StockKey.h"
#include "tests/qo/ta/TATestSupport.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

// Opens the protected state and lets a test pick the draw kind.
class CProbeIndicator : public CTAIndicator {
 public:
  // With no owner passed the indicator has no colour scheme to ask; ColoursComeFromTheOwnersScheme
  // relies on that default as well as on a real owner.
  CProbeIndicator(int id, std::vector<int32_t> params = {}, CTAObj* pOwner = nullptr)
      : CTAIndicator(CTAParamSet(id, 1, "name", std::move(params), {}), pOwner) {}
  // Read again at each call, so a test can change m_nKind on one object and see the shown lines
  // and the combined range follow without building a new indicator.
  int GetDrawKind() const override { return m_nKind; }

  // Kind 0 shows no lines and combines to the range 0 to 0, so a test that needs line values in a
  // combined range must set another kind first.
  int m_nKind = 0;
  using CTAIndicator::m_labelTexts;
  using CTAIndicator::m_lineMax;
  using CTAIndicator::m_lineMin;
  using CTAIndicator::m_lineRanges;
  using CTAIndicator::m_strFirstLabelText;
  using CTAIndicator::m_strLastLabelText;
};

// Prices and volume are the same for each bar, so date and time are what tell two bars apart when
// rows are matched to bars.
TABar DayBar(int32_t date, int32_t time = 0) { return TABar(date, time, 10, 12, 9, 11, 100.0); }

// The dates come from adding to the yyyymmdd integer, not from a calendar. 20260105 + 26 is
// 20260131, so they stay real dates up to 27 bars.
TABars DayBars(int n) {
  TABars bars;
  for (int i = 0; i < n; ++i) bars.push_back(DayBar(20260105 + i));
  return bars;
}

// Rows 0..n-1 with line values from `lines` (one vector per row).
void FillRows(CTAIndicator& ind, const std::vector<std::vector<double>>& lines) {
  // ASSERT_TRUE returns from the enclosing function, which is why this helper is void. A failure
  // here ends the helper, not the calling test.
  ASSERT_TRUE(
      ind.PrepareRows(DayBars(static_cast<int>(lines.size())), static_cast<int>(lines.size())));
  // PrepareRows has just reset the rows, so a row given fewer values than its neighbours keeps
  // TA_NO_VALUE in the rest. The range tests use this for short rows such as {100.0}.
  for (size_t r = 0; r < lines.size(); ++r)
    for (size_t l = 0; l < lines[r].size(); ++l)
      ind.GetRow(static_cast<int>(r)).SetValue(lines[r][l], static_cast<int>(l));
}

}  // namespace

// The line count depends on the id and, for some ids, on the parameters: 3009 gets three lines
// with {20, 200, 200, 1} but one with {20, 2, 2, 0}. The per-line vectors must all have that same
// length, since they share one line index.
TEST(TAIndicator, ConstructionSizesThePerLineStateByIdAndStartsEmpty) {
  struct Case {
    int id;
    std::vector<int32_t> params;
    int lines;
  } cases[] = {
      {3013, {1, 0}, 1},
      {3008, {20, 5, 5, 3}, 7},
      {3009, {20, 200, 200, 1}, 3},
      {3009, {20, 2, 2, 0}, 1},
      {3011, {}, 5},
      {3012, {9, 26, 52}, 5},
      {5, {}, 5},
      {1001, {9, 3, 3}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CProbeIndicator ind(c.id, c.params);
    EXPECT_EQ(c.lines, ind.GetLineCapacity());
    EXPECT_EQ(static_cast<size_t>(c.lines), ind.GetTitleTexts().size());
    EXPECT_EQ(static_cast<size_t>(c.lines), ind.GetValueTexts().size());
    ASSERT_EQ(static_cast<size_t>(c.lines), ind.GetTitleRects().size());
    EXPECT_TRUE(ind.GetTitleRects().back().IsRectEmpty());
    ASSERT_EQ(static_cast<size_t>(c.lines), ind.m_lineRanges.size());
    // The pair is (max, min) and starts inverted, so a first value inside plus or minus ten
    // million replaces both ends.
    EXPECT_EQ(std::make_pair(-10000000.0, 10000000.0), ind.m_lineRanges.back());
    // These vectors start at plus or minus 1e9, not at the ten million used by m_lineRanges, so
    // one reset value cannot stand for both.
    EXPECT_EQ(std::vector<double>(static_cast<size_t>(c.lines), -1e9), ind.m_lineMax);
    EXPECT_EQ(std::vector<double>(static_cast<size_t>(c.lines), 1e9), ind.m_lineMin);
  }
  CProbeIndicator ind(5);
  EXPECT_EQ(0, ind.GetRowCount());
  EXPECT_EQ(0, ind.GetBarCount());
  EXPECT_EQ(-1e9, ind.GetRangeMax());
  EXPECT_EQ(1e9, ind.GetRangeMin());
  EXPECT_EQ(0.0, ind.GetScaleStep());
  EXPECT_TRUE(ind.GetLabelTexts().empty());
  EXPECT_TRUE(ind.GetLabelY().empty());
  EXPECT_EQ("name", ind.GetName());
}

// The search starts from 0, so negative parameters drop out: {0, -3, 0, 0} gives 0 and {-5, 4}
// gives 4. The position of the largest parameter does not matter.
TEST(TAIndicator, LookbackIsTheLargestPositiveParameter) {
  struct Case {
    std::vector<int32_t> params;
    int want;
  } cases[] = {
      {{12, 26, 9, 0}, 26}, {{0, -3, 0, 0}, 0}, {{}, 0}, {{-5, 4}, 4}, {{1, 2, 3, 40}, 40},
  };
  for (const Case& c : cases) EXPECT_EQ(c.want, CProbeIndicator(7, c.params).GetLookback());
}

TEST(TAIndicator, ShownLinesFollowTheDrawKind) {
  // The index is the draw kind and the entry its line count. Kind 5 gives 11 although this
  // indicator stores five lines, so the count follows the kind alone and is no bound for indexing
  // the per-line vectors.
  const int byKind[] = {0, 1, 2, 3, 4, 11, 3, 2, 3, 5, 1, 2, 2, 3, 3, 2, 3, 1, 1, 0, 3, 3, 0, 0};
  CProbeIndicator ind(5);
  for (int kind = 0; kind < static_cast<int>(std::size(byKind)); ++kind) {
    ind.m_nKind = kind;
    EXPECT_EQ(byKind[kind], ind.GetShownLineCount()) << "kind " << kind;
  }
  ind.m_nKind = 99;
  EXPECT_EQ(0, ind.GetShownLineCount());
}

TEST(TAIndicator, PrepareRowsStampsBarsAndMissingValues) {
  CProbeIndicator ind(5);
  // The third bar has no date. PrepareRows still accepts it, because it is the number of bars that
  // decides, not their dates.
  const TABars bars = {DayBar(20260105, 900), DayBar(20260106, 1000), DayBar(0), DayBar(20260108)};
  ASSERT_TRUE(ind.PrepareRows(bars, 4));
  for (int i = 0; i < 4; ++i) ind.GetRow(i).SetValue(7.0, 6);

  // Too few bars or none: refused, rows as they were.
  EXPECT_FALSE(ind.PrepareRows(bars, 5));
  // Asking for zero rows is refused and does not empty the indicator; ClearRows does that.
  EXPECT_FALSE(ind.PrepareRows({}, 0));
  ASSERT_EQ(4, ind.GetRowCount());
  EXPECT_EQ(7.0, ind.GetRow(3).GetValue(6));

  // Fewer rows than before: exactly that many, every one reset.
  ASSERT_TRUE(ind.PrepareRows(bars, 2));
  ASSERT_EQ(2, ind.GetRowCount());
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bars[static_cast<size_t>(i)].date, ind.GetRow(i).GetDate());
    EXPECT_EQ(bars[static_cast<size_t>(i)].time, ind.GetRow(i).GetTime());
    // Comparing whole vectors checks the length too: the reset takes the widened rows back to four
    // values.
    EXPECT_EQ(std::vector<double>(4, TA_NO_VALUE), ind.GetRow(i).GetValues());
  }
  ind.ClearRows();
  EXPECT_EQ(0, ind.GetRowCount());
}

TEST(TAIndicator, PrepareTailRowsKeepsOnlyRowsOfTheSameBars) {
  CProbeIndicator ind(5);
  TABars bars = DayBars(5);
  ASSERT_TRUE(ind.PrepareRows(bars, 5));
  for (int i = 0; i < 5; ++i) ind.GetRow(i).SetValue(i + 0.5, 0);

  // From row 0 nothing is kept, so other bars are fine.
  const TABars six = DayBars(6);
  // Bars 1 to 5 of the six, so shifted[i] carries the date that row i + 1 has in the original
  // stamping.
  const TABars shifted(six.begin() + 1, six.end());
  ASSERT_TRUE(ind.PrepareTailRows(shifted, 0, 5));
  EXPECT_EQ(shifted[0].date, ind.GetRow(0).GetDate());
  EXPECT_EQ(TA_NO_VALUE, ind.GetRow(0).GetValue(0));

  // The accepted call above restamped and reset the rows, so the original dates and marker values
  // have to be set up again.
  ASSERT_TRUE(ind.PrepareRows(bars, 5));
  for (int i = 0; i < 5; ++i) ind.GetRow(i).SetValue(i + 0.5, 0);
  // A row in the range that belongs to another bar: refused, nothing touched.
  EXPECT_FALSE(ind.PrepareTailRows(shifted, 3, 5));
  EXPECT_EQ(3.5, ind.GetRow(3).GetValue(0));

  // Rows before fromRow kept; from fromRow on (also past toRow) reset; grown to toRow.
  bars.push_back(DayBar(20260110));
  ASSERT_TRUE(ind.PrepareTailRows(bars, 3, 4));
  EXPECT_EQ(2.5, ind.GetRow(2).GetValue(0));
  EXPECT_EQ(TA_NO_VALUE, ind.GetRow(3).GetValue(0));
  EXPECT_EQ(TA_NO_VALUE, ind.GetRow(4).GetValue(0));
  // toRow is 4, yet the count stays 5: a tail call resets surplus rows but does not cut them off,
  // whereas PrepareRows shrinks to the requested count.
  EXPECT_EQ(5, ind.GetRowCount());
  ASSERT_TRUE(ind.PrepareTailRows(bars, 4, 6));
  ASSERT_EQ(6, ind.GetRowCount());
  EXPECT_EQ(20260110, ind.GetRow(5).GetDate());
}

TEST(TAIndicator, HasRowsInRange) {
  CProbeIndicator ind(5);
  ASSERT_TRUE(ind.PrepareRows(DayBars(10), 10));
  for (int i = 3; i <= 5; ++i) ind.GetRow(i).SetDate(0);
  // Both bounds are inclusive, as {3, 5} and {3, 6} show with rows 3 to 5 undated. {2, -1} is both
  // reversed and negative and gives false, so the negative bound outweighs the empty range.
  struct Case {
    int first, last;
    bool want;
  } cases[] = {
      {5, 3, true},    // empty range counts as data
      {3, 5, false},   // every row undated
      {3, 6, true},    // one dated row
      {-1, 4, false},  // negative bound
      {2, -1, false},  //
      {8, 12, true},   // past the rows
      {10, 10, true},  //
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.want, ind.HasRowsInRange(c.first, c.last)) << c.first << ".." << c.last;
}

TEST(TAIndicator, LineRangesSkipMissingValuesAndRoundOutward) {
  CProbeIndicator ind(5);
  FillRows(ind, {{1.2, -3.0, 9.0}, {2.3, TA_NO_VALUE, 9.5}, {-1.2, 4.0, 9.9}, {50.0, 50.0, 50.0}});
  // The last row is inclusive: rows 0 to 2 are read and the 50.0 of row 3 stays out. The final
  // argument is the number of lines.
  ind.CalcLineRanges(0, 2, 2);
  double hi = 0, lo = 0;
  ind.GetLineRange(&hi, &lo, 0);
  EXPECT_EQ(2.3, hi);
  EXPECT_EQ(-1.2, lo);
  int ihi = 0, ilo = 0;
  ind.GetLineRangeInt(&ihi, &ilo, 0);
  // The maximum goes up and the minimum goes down, 2.3 to 3 and -1.2 to -2, so the integer range
  // still encloses the values.
  EXPECT_EQ(3, ihi);
  EXPECT_EQ(-2, ilo);
  ind.GetLineRange(&hi, &lo, 1);
  EXPECT_EQ(4.0, hi);
  EXPECT_EQ(-3.0, lo);
  // Line 2 was not asked for: back to its reset value.
  ind.GetLineRange(&hi, &lo, 2);
  EXPECT_EQ(-10000000.0, hi);
  EXPECT_EQ(10000000.0, lo);
  // The range stops at the row count.
  ind.CalcLineRanges(2, 100, 1);
  ind.GetLineRange(&hi, &lo, 0);
  EXPECT_EQ(50.0, hi);
  EXPECT_EQ(-1.2, lo);
}

TEST(TAIndicator, CombinedIntegerRangeCoversTheLinesOfTheDrawKind) {
  CProbeIndicator ind(5);
  FillRows(ind, {{1.0, 10.5, -7.5, 100.0, -100.0}});
  ind.CalcLineRanges(0, 0, 5);
  struct Case {
    int kind, max, min;
  } cases[] = {
      {1, 1, 1},    {2, 11, 1},     {7, 11, 1}, {3, 11, -8}, {13, 11, -8},
      {4, 100, -8}, {9, 100, -100}, {0, 0, 0},  {6, 0, 0},
  };
  for (const Case& c : cases) {
    ind.m_nKind = c.kind;
    // Starting from -1 shows that kinds without a combined range, 0 and 6, write 0 to both outputs
    // and do not leave them alone.
    int hi = -1, lo = -1;
    ind.CombineLineRangesInt(&hi, &lo);
    EXPECT_EQ(c.max, hi) << "kind " << c.kind;
    EXPECT_EQ(c.min, lo) << "kind " << c.kind;
  }
}

TEST(TAIndicator, RowRangeOfOverlaysTakesEveryLineBelowTheBarCount) {
  // Id 3001: every line, rows [from, to) below the bar count, widening what is passed in.
  CProbeIndicator ma(3001);
  FillRows(ma, {{5.0, 1.0}, {7.9, TA_NO_VALUE, -2.0}, {100.0}, {-100.0}});
  // Four rows are filled but the bar count is 3, which keeps the -100.0 of row 3 out even when the
  // requested range runs to 10.
  ma.SetBarCount(3);
  // The passed values take part in the result: 6 is widened by rows 0 and 1 up to 7.9, cut to 7,
  // and down to -2.
  int hi = 6, lo = 6;
  ma.GetRowRangeInt(&hi, &lo, 0, 2);
  EXPECT_EQ(7, hi);  // truncated, not rounded
  EXPECT_EQ(-2, lo);
  hi = lo = 0;
  ma.GetRowRangeInt(&hi, &lo, 1, 10);
  EXPECT_EQ(100, hi);
  EXPECT_EQ(-2, lo);  // row 3 is past the bar count

  // Other ids: three lines through the line ranges and the draw kind.
  CProbeIndicator osc(1010);
  osc.m_nKind = 2;
  FillRows(osc, {{1.5, 3.0, 900.0}, {-0.5, 2.0, -900.0}});
  hi = lo = 0;
  // On this path the end row is inclusive and no bar count is needed: the -0.5 of row 1 counts and
  // is rounded outward to -1. Kind 2 covers two lines, so the 900s in the third stay out.
  osc.GetRowRangeInt(&hi, &lo, 0, 1);
  EXPECT_EQ(3, hi);
  EXPECT_EQ(-1, lo);
}

TEST(TAIndicator, ValidValueAndLogScaleAndLabelEnds) {
  CProbeIndicator ind(5);
  EXPECT_TRUE(ind.IsValidValue(0.0, 0));
  EXPECT_TRUE(ind.IsValidValue(-1.0, 3));
  // The smallest 32-bit integer, held as a double, means no value; 0 and ordinary negative numbers
  // are valid.
  EXPECT_FALSE(ind.IsValidValue(-2147483648.0, 0));
  EXPECT_FALSE(ind.IsLogScale());
  EXPECT_TRUE(CProbeIndicator(24).IsLogScale());

  EXPECT_FALSE(ind.LabelEndsChanged());  // no labels
  // The stored first and last texts are still empty, so the new labels count as changed until both
  // stored ends match them.
  ind.m_labelTexts = {"100", "50", "0"};
  EXPECT_TRUE(ind.LabelEndsChanged());
  ind.m_strFirstLabelText = "100";
  ind.m_strLastLabelText = "0";
  EXPECT_FALSE(ind.LabelEndsChanged());
  ind.m_labelTexts.back() = "-50";
  EXPECT_TRUE(ind.LabelEndsChanged());
}

TEST(TAIndicator, ColoursComeFromTheOwnersScheme) {
  // Declared in the order scheme, owner, indicator. Destruction runs in reverse, so neither
  // pointer outlives what it points to.
  CSlotColors colors;
  CTAObj obj;
  obj.SetColorTable(&colors);
  CProbeIndicator ind(5, {}, &obj);
  EXPECT_EQ(colors.GetColor(73), ind.GetColor(73));
  EXPECT_EQ(colors.GetColor(612), ind.GetColor(612));
  // 612 is the highest slot that maps to the scheme; indices outside the table give 0.
  EXPECT_EQ(0u, ind.GetColor(613));
  EXPECT_EQ(0u, ind.GetColor(-1));
  EXPECT_EQ(colors.GetColor(221), ind.GetLineColor(0));
  EXPECT_EQ(colors.GetColor(224), ind.GetLineColor(3));
  EXPECT_EQ(0u, CProbeIndicator(5).GetColor(21));  // no owner
}

TEST(TAIndicator, PlainTextAndVolumeStep) {
  struct Text {
    const char* text;
    bool plain;
  } texts[] = {
      {"MA5", true},    {"12.5%", true}, {"(+/-)=? _", true},     {"", true},
      {"a,b", false},   {"K:D", false},  {"\xe9\x87\x8f", false},  // a CJK character
      {"tab\t", false},
  };
  for (const Text& t : texts) EXPECT_EQ(t.plain, CTAIndicator::IsPlainText(t.text)) << t.text;

  // Each limit belongs to the smaller step: 100 gives 1 and 101 gives 25. There is no change at
  // ten million, so 50000000 still gives 250000, and values of zero or less give 1.
  struct Step {
    int value, step;
  } steps[] = {
      {100000001, 2500000},
      {100000000, 250000},
      {50000000, 250000},
      {1000001, 250000},
      {1000000, 25000},
      {100001, 25000},
      {10001, 2500},
      {1001, 250},
      {101, 25},
      {100, 1},
      {0, 1},
      {-5000, 1},
  };
  for (const Step& s : steps) EXPECT_EQ(s.step, CTAIndicator::GetVolumeStep(&s.value)) << s.value;
}

TEST(TAIndicator, SeriesRecordReadersOfBarRecords) {
  // Kinds other than 2-5 read 48-byte bar records.
  QOHistData hist[2]{};
  hist[0].nDate = 20260105;
  hist[1].nDate = 20260106;
  // The index is checked before the record is read, so -1 gives 0 as the date.
  EXPECT_EQ(20260106, CTAIndicator::GetSeriesRecordDate(hist, 1, 2, 0));
  EXPECT_EQ(20260106, CTAIndicator::GetSeriesRecordDate(hist, 1, 2, 6));
  EXPECT_EQ(0, CTAIndicator::GetSeriesRecordDate(hist, -1, 2, 0));
  EXPECT_EQ(0.0, CTAIndicator::GetSeriesRecordValue(hist, 1, 2, 0, 0));
}

TEST(TAIndicator, Draw3dFrameRestoresTheBackgroundColour) {
  win::CDrawRecorder recorder;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&recorder, 100, 100));
  // A colour unlike the frame's, so a background left changed by the drawing would show in the
  // check below.
  dc.SetBkColor(RGB(1, 2, 3));
  CTAIndicator::Draw3dFrame(&dc, CRect(10, 20, 60, 21), RGB(200, 0, 0));
  EXPECT_EQ(RGB(1, 2, 3), dc.GetBkColor());
  const auto frames = recorder.Find("Draw3dRect");
  ASSERT_EQ(1u, frames.size());
  EXPECT_EQ(CRect(10, 20, 60, 21), frames[0].rc);
  EXPECT_EQ(RGB(200, 0, 0), frames[0].colour);
  EXPECT_EQ(RGB(200, 0, 0), frames[0].colour2);
  CTAIndicator::Draw3dFrame(nullptr, CRect(0, 0, 5, 5), 0);  // no device: nothing
}

TEST(TAIndicatorCoords, BarToXUsesWholePixelsPerBar) {
  // The slot width is (right - left) / (last - first + 1) in integers, and x is the middle of the
  // slot. For 0 to 100 over three bars the width is 33, so bar 2 is at 66 + 16 = 82. Invalid
  // ranges and a width of 0 give 0.
  struct Case {
    int left, right, index, first, last, x;
  } cases[] = {
      {0, 100, 0, 0, 2, 16}, {0, 100, 2, 0, 2, 82}, {10, 110, 1, 0, 2, 59},
      {0, 100, 7, 5, 9, 50}, {0, 100, 3, -1, 9, 0}, {0, 100, 3, 0, -1, 0},
      {0, 100, 3, 5, 4, 0},  {0, 10, 0, 0, 19, 0},  // under a pixel per bar
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.x, CTAIndicator::BarToX(c.left, c.right, c.index, c.first, c.last))
        << c.index << " in " << c.first << ".." << c.last;
}

TEST(TAIndicatorCoords, LinearValueToYVariants) {
  // 25.1 falls at 200 - 50.2 = 149.8, which the truncating form makes 149 and the other two 150.
  // In the last case the exact row is -5; adding a half and cutting toward zero gives -4.
  struct Case {
    double value;
    int top, bottom;
    double max, min;
    int linear, truncated, rounded;
  } cases[] = {
      {100, 0, 200, 100, 0, 0, 0, 0},
      {0, 0, 200, 100, 0, 200, 200, 200},
      {25.1, 0, 200, 100, 0, 150, 149, 150},
      {50, 10, 210, 100, 0, 110, 110, 110},
      // At max with a negative top the plain form rounds up past the top; the rounded one not.
      {10, -5, 5, 10, 0, -4, -5, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.linear, CTAIndicator::LinearValueToY(c.value, c.top, c.bottom, c.max, c.min));
    EXPECT_EQ(c.truncated, CTAIndicator::IntValueToY(c.value, c.top, c.bottom, c.max, c.min));
    EXPECT_EQ(c.rounded, CTAIndicator::ValueToYRounded(c.value, c.top, c.bottom, c.max, c.min));
  }
  // A flat range sits in the middle; a value far outside the range does not overflow.
  EXPECT_EQ(50, CTAIndicator::LinearValueToY(5, 0, 100, 5, 5));
  // Converting a double outside the int range is undefined in C++, so the huge result has to be
  // limited to INT_MAX before the cast.
  EXPECT_EQ(INT_MAX, CTAIndicator::LinearValueToY(TA_NO_VALUE, 0, 100, 1e-9, 0));
}

TEST(TAIndicatorCoords, OwnRangeConversionsAndTheirInverse) {
  CProbeIndicator lin(5);
  lin.SetRange(100, 0);
  EXPECT_EQ(50, lin.ValueToY(75, 0, 200));
  EXPECT_DOUBLE_EQ(75.0, lin.YToValue(50, 0, 200, 100, 0));
  // YToValue compares the range passed in with the indicator's own. 90 is not the 100 set above,
  // so the answer is 0 and not a value on the wrong scale.
  EXPECT_EQ(0.0, lin.YToValue(50, 0, 200, 90, 0));  // another area's range
  for (int y = 0; y <= 200; y += 25)
    EXPECT_EQ(y, lin.ValueToY(lin.YToValue(y, 0, 200, 100, 0), 0, 200)) << y;

  // Logarithmic (id 24): 1 in the middle, max at the top, min at the bottom.
  CProbeIndicator log(24);
  // 4 and 0.25 lie at the same ratio from 1, so each half of the area covers two doublings: 2 sits
  // at 25, halfway between 1 at 50 and 4 at 0.
  log.SetRange(4, 0.25);
  struct Case {
    double value;
    int y;
  } cases[] = {{4, 0}, {2, 25}, {1, 50}, {0.5, 75}, {0.25, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_NEAR(c.y, log.ValueToY(c.value, 0, 100), 1);
    EXPECT_NEAR(c.value, log.YToValue(c.y, 0, 100, 4, 0.25), 1e-9);
  }
  EXPECT_EQ(100, log.ValueToY(0.0, 0, 100));  // no logarithm of 0: the bottom
  EXPECT_EQ(0.0, log.YToValue(50, 0, 100, 4, 0.5));
}

namespace {

// Records what the chart model had done when it called the calculation; formula: line 0 =
// close, only where the row is still missing.
class CContractIndicator : public CTAIndicator {
 public:
  CContractIndicator(int id, bool fail = false)
      : CTAIndicator(CTAParamSet(id, 1, "", {5}, {}), nullptr), m_bFail(fail) {}

  bool Calc(const CStockAttr*, const TABars& bars, int barCount, int lastRow,
            int calcKind) override {
    ++m_nCalls;
    m_nSeenBarCount = GetBarCount();
    m_nSeenRows = GetRowCount();
    m_nSeenCount = barCount;
    m_nSeenLast = lastRow;
    m_nSeenKind = calcKind;
    m_bRowsFresh = true;
    for (int i = 0; i < GetRowCount(); ++i) {
      auto&& row = GetRow(i);
      // The check has to come before SetValue below, which would itself make the row differ from
      // four missing values.
      if (row.GetValues() != std::vector<double>(4, TA_NO_VALUE) ||
          row.GetDate() != bars[static_cast<size_t>(i)].date)
        m_bRowsFresh = false;
      row.SetValue(bars[static_cast<size_t>(i)].close, 0);
    }
    // The failing variant returns false after filling its rows, so a false result does not mean
    // the rows are untouched.
    return !m_bFail;
  }

  bool m_bFail;
  int m_nCalls = 0;
  // -1 is no valid count or row, so it marks a value that Calc has not recorded yet.
  int m_nSeenBarCount = -1, m_nSeenRows = -1, m_nSeenCount = -1, m_nSeenLast = -1;
  int m_nSeenKind = -1;
  bool m_bRowsFresh = false;
};

QOHistData Hist(int32_t date, int32_t close) {
  QOHistData r{};
  r.nDate = date;
  r.nOpen = r.nHigh = r.nLow = r.nClose = close;
  r.dVolume = 100.0;
  return r;
}

}  // namespace

TEST(TAIndicatorCalc, TheBaseHasNoFormulaAndItsTailIsAFullPass) {
  CProbeIndicator base(5);
  const TABars bars = DayBars(3);
  EXPECT_FALSE(base.Calc(nullptr, bars, 3, 2, 5));
  EXPECT_FALSE(base.CalcTail(nullptr, bars, 3, 2, 1, 5));

  CContractIndicator ind(3001);
  // Called directly, without the chart model, so the test sets the bar count and prepares the rows
  // itself before the calculation.
  ind.SetBarCount(3);
  ASSERT_TRUE(ind.PrepareRows(bars, 3));
  // The base tail hands on the bar count, last row and kind but not the 1 between them; Calc has
  // no parameter for it.
  EXPECT_TRUE(ind.CalcTail(nullptr, bars, 3, 2, 1, 4));
  EXPECT_EQ(1, ind.m_nCalls);
  EXPECT_EQ(3, ind.m_nSeenCount);
  EXPECT_EQ(2, ind.m_nSeenLast);
  EXPECT_EQ(4, ind.m_nSeenKind);
}

TEST(TAIndicatorCalc, TheChartModelPreparesRowsBeforeEachCalculation) {
  std::vector<QOHistData> hist;
  for (int i = 0; i < 6; ++i) hist.push_back(Hist(20260105 + i, 100 + i));
  CStockKey key("2330.TW", 1, 0);
  CTAObj obj;
  ASSERT_TRUE(obj.AddSeries(&key, 0, "", hist.data(), 6, 0, 6, 6, 0, 0, 0));
  // The series, the calculation history and the bar count describe the same bars and are set one
  // by one, so all three must change together, as they do again when the seventh bar arrives.
  obj.m_calcHist = hist;
  obj.m_barCount = 6;
  auto first = std::make_shared<CContractIndicator>(3001);
  auto failing = std::make_shared<CContractIndicator>(3002, true);
  auto after = std::make_shared<CContractIndicator>(3003);
  obj.m_mainIndicators = {first, failing, after};

  EXPECT_FALSE(obj.CalcMainIndicators(&key, 0, 5));
  EXPECT_EQ(1, first->m_nCalls);
  EXPECT_EQ(6, first->m_nSeenBarCount);
  // Ties the count passed to Calc to the rows prepared, without fixing it at 6; the row check near
  // the end likewise asks for at least seven.
  EXPECT_EQ(first->m_nSeenCount, first->m_nSeenRows);
  EXPECT_TRUE(first->m_bRowsFresh);
  EXPECT_EQ(5, first->m_nSeenLast);
  EXPECT_EQ(CTAObj::GetCalcKind(3001), first->m_nSeenKind);
  EXPECT_EQ(1, failing->m_nCalls);
  EXPECT_EQ(0, after->m_nCalls);                     // the first failure ends the pass
  EXPECT_FALSE(obj.CalcMainIndicators(&key, 3, 2));  // last before first
  EXPECT_EQ(1, first->m_nCalls);

  // A new bar: the kept rows stay, the tail is restamped and the base tail runs the full Calc.
  obj.m_mainIndicators = {first};
  ASSERT_TRUE(obj.CalcMainIndicators(&key, 0, 5));
  first->GetRow(0).SetValue(-1.0, 1);
  hist.push_back(Hist(20260111, 200));
  obj.m_series.clear();
  ASSERT_TRUE(obj.AddSeries(&key, 0, "", hist.data(), 7, 0, 7, 7, 0, 0, 0));
  obj.m_calcHist = hist;
  obj.m_barCount = 7;
  ASSERT_TRUE(obj.CalcMainIndicatorsTail(&key, 0, 6, 1));
  // One call from the failed pass, one from the full pass and one from the tail; the reversed
  // range added none.
  EXPECT_EQ(3, first->m_nCalls);
  EXPECT_FALSE(first->m_bRowsFresh);  // the rows before the tail were kept
  EXPECT_EQ(-1.0, first->GetRow(0).GetValue(1));
  ASSERT_GE(first->GetRowCount(), 7);
  EXPECT_EQ(20260111, first->GetRow(6).GetDate());
  EXPECT_EQ(200.0, first->GetRow(6).GetValue(0));
}
