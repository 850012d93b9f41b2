// The MACD indicator class: made by id, full and incremental calculation, titles, colours,
// ranges, and its histogram and lines through the recorded drawing.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/base/ColorScheme.h"
#include "qo/formula/FormulaLib.h"
#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/MACDIndicator.h"
#include "qo/ta/TADataSeries.h"
#include "qo/ta/TAObj.h"
#include "qoStock/HistData.h"
#include "support/UiTest.h"
#include "support/TestStringLibrary.h"
#include "tests/qo/ta/TATestSupport.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

using osctest::M;

// The texts behind the class name and the three line titles. The lengths are added by the class,
// so DIF becomes DIF12-26 for the lengths 12 and 26.
const std::map<UINT, std::string> kMACDStrings = {
    {44104, "MACD"}, {41138, "DIF"}, {41139, "DEA"}, {41140, "OSC"}};

// Makes a repeatable wavy series near 6000. Each close builds on the one before, so a longer
// series begins with the same bars as a shorter one.
TABars MACDBars(int n) {
  TABars bars;
  int32_t c = 6000;
  for (int i = 0; i < n; ++i) {
    // The step lies between -70 and +74. Bar 0 gives 6000 - 70 = 5930; for bar 1, 29 % 17 = 12 and
    // 12 * 9 - 70 = 38, so the close is 5968.
    c += ((i * 29) % 17) * 9 - 70;
    // The high is 30 above the close and the low 25 to 28 below it, so the close stays inside the
    // bar and the weighted price differs from the plain close.
    bars.emplace_back(20260102 + i, 0, c - 10, c + 30, c - 25 - (i % 4), c, 500.0);
  }
  return bars;
}

// Tests either run the real calculation over MACDBars or put chosen values into the rows with
// FillLines, which makes ranges and pixel positions easy to work out by hand.
class MACDIndicatorTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_obj.SetColorTable(&m_colors);
    ASSERT_TRUE(m_strings.Loaded());
    ASSERT_TRUE(m_dc.CreateRecordingDC(&m_rec, 400, 300));
  }

  // Builds the class directly instead of through the factory, so tests hold the concrete type. The
  // list may have fewer than four entries; FullCalculation passes three.
  std::unique_ptr<CTAInd1004> Make(std::vector<int32_t> params = {12, 26, 9, 0}) {
    return std::make_unique<CTAInd1004>(CTAParamSet(1004, 1, "", std::move(params), {}), &m_obj);
  }
  // Prepares the rows for the bars and runs the full calculation.
  // Rows with the given lines 0 to 2, one per bar of the main series.
  static void FillLines(CTAInd1004& ind, const std::vector<std::vector<double>>& lines) {
    // The bars are identical because only their number matters: it fixes how many rows there are.
    // No calculation runs, so lines that are not given keep their prepared value.
    TABars bars;
    for (size_t i = 0; i < lines.size(); ++i)
      bars.emplace_back(20260105 + static_cast<int>(i), 0, 10, 12, 9, 11, 100.0);
    const int n = static_cast<int>(lines.size());
    // In a helper this only leaves the helper, not the calling test, which then goes on with rows
    // that were never filled.
    ASSERT_TRUE(ind.PrepareRows(bars, n));
    ind.SetBarCount(n);
    for (int r = 0; r < n; ++r)
      for (size_t l = 0; l < lines[static_cast<size_t>(r)].size(); ++l)
        ind.GetRow(r).SetValue(lines[static_cast<size_t>(r)][l], static_cast<int>(l));
  }

  CTestStringLibrary m_strings{kMACDStrings};
  CSlotColors m_colors;
  CTAObj m_obj;
  win::CDrawRecorder m_rec;
  CDC m_dc;
};

TEST_F(MACDIndicatorTest, CreatedByItsId) {
  // Checks the link from id to class name to creation function by itself, before the model's
  // factory is used for the same id.
  EXPECT_EQ(&CTAInd1004::Create, FindTAIndicatorClass(GetTAIndicatorClassName(1004)));
  TAIndicatorRef ref = m_obj.CreateIndicator(1004, 1, 12, 26, 9, 0, "", 0);
  auto* ind = dynamic_cast<CTAInd1004*>(ref.get());
  ASSERT_NE(nullptr, ind);
  EXPECT_EQ(1004, ind->GetId());
  EXPECT_EQ((std::vector<int32_t>{12, 26, 9, 0}), ind->GetParams());
  EXPECT_EQ(&m_obj, ind->GetOwner());
}

TEST_F(MACDIndicatorTest, FullCalculation) {
  const TABars bars = MACDBars(40);
  auto ind = Make();
  ASSERT_TRUE(Full(*ind, bars));
  ASSERT_EQ(40, ind->GetRowCount());
  // Row 0 seeds both averages with its (H+L+2C)/4 price and the signal with 0.
  const double p0 = (bars[0].high + bars[0].low + 2.0 * bars[0].close) / 4;
  EXPECT_EQ((std::vector<double>{M, M, M, p0, p0, 0}), ind->GetRow(0).GetValues());
  // Up to row 25 the running signal already has a value while the shown lines stay at M. They
  // begin at row 26, the longer of the two average lengths.
  for (int r = 1; r <= 25; ++r) {
    const TAValueRow& row = ind->GetRow(r);
    EXPECT_EQ(M, row.GetValue(0)) << r;
    EXPECT_EQ(M, row.GetValue(2)) << r;
    EXPECT_NE(M, row.GetValue(5)) << r;
  }
  // The first shown row ties the lines to the running values: the difference of the averages, the
  // signal, and the gap between those two.
  const TAValueRow& first = ind->GetRow(26);
  EXPECT_DOUBLE_EQ(first.GetValue(3) - first.GetValue(4), first.GetValue(0));
  EXPECT_DOUBLE_EQ(first.GetValue(5), first.GetValue(1));
  EXPECT_DOUBLE_EQ(first.GetValue(0) - first.GetValue(1), first.GetValue(2));

  // No bars, or a length of 0: false with the rows as prepared.
  for (const std::vector<int32_t>& params :
       {std::vector<int32_t>{0, 26, 9}, {12, 0, 9}, {12, 26, 0}}) {
    auto bad = Make(params);
    EXPECT_FALSE(Full(*bad, bars));
    // Four values rather than six: a refused calculation leaves the row as it was prepared,
    // without the running values.
    EXPECT_EQ((std::vector<double>(4, M)), bad->GetRow(30).GetValues());
  }
  EXPECT_FALSE(ind->Calc(nullptr, {}, 0, 0, 0));
  EXPECT_EQ(first.GetValues(), ind->GetRow(26).GetValues());
}

// The comparison covers the running values as well as the shown lines. An error there would not be
// visible at once but would spread into later rows.
TEST_F(MACDIndicatorTest, TailCalculationMatchesAFullOne) {
  TABars bars = MACDBars(40);
  auto ind = Make();
  ASSERT_TRUE(Full(*ind, bars));

  // The newest bar moves and one more comes: two rows to renew.
  bars[39].close += 55;
  bars[39].high += 60;
  bars.push_back(TABar(20260102 + 40, 0, 6100, 6180, 6050, 6120, 300.0));
  ASSERT_TRUE(ind->PrepareTailRows(bars, 38, 41));
  ind->SetBarCount(41);
  // With last row 40 and a count of 2, rows 39 and 40 are renewed. They continue from the averages
  // stored in row 38, so the older rows must keep their running values.
  ASSERT_TRUE(ind->CalcTail(nullptr, bars, 41, 40, 2, 0));

  auto fresh = Make();
  ASSERT_TRUE(Full(*fresh, bars));
  for (int r = 0; r < 41; ++r)
    EXPECT_EQ(fresh->GetRow(r).GetValues(), ind->GetRow(r).GetValues()) << "row " << r;

  // As many new rows as bars: a full calculation, which rewrites row 0 too.
  ind->GetRow(0).SetValue(1.0, 3);
  ASSERT_TRUE(ind->CalcTail(nullptr, bars, 41, 40, 41, 0));
  EXPECT_EQ(fresh->GetRow(0).GetValues(), ind->GetRow(0).GetValues());

  // A length of 0 fails both ways.
  auto bad = Make({12, 26, 0});
  ASSERT_TRUE(bad->PrepareRows(bars, 41));
  // Rows and bar count are in order, which leaves the zero signal length as the reason for the
  // failure.
  bad->SetBarCount(41);
  EXPECT_FALSE(bad->CalcTail(nullptr, bars, 41, 40, 1, 0));
}

TEST_F(MACDIndicatorTest, TitlesColoursAndFixedAnswers) {
  auto ind = Make();
  std::string title;
  const std::vector<std::string> titles = {"DIF12-26", "DEA9", "OSC", ""};
  for (int line = 0; line < 4; ++line)
    EXPECT_EQ(titles[static_cast<size_t>(line)], *ind->GetLineTitle(&title, line, 1, 0, false));

  // The existing entry must survive, since the method appends to the list and does not replace it.
  std::vector<std::string> items = {"before"};
  EXPECT_EQ(1, ind->AppendTitleItems(&items));
  EXPECT_EQ((std::vector<std::string>{"before", "MACD", "", std::to_string(Slot(21)), ""}), items);
  EXPECT_EQ(0, ind->AppendTitleItems(nullptr));

  EXPECT_EQ(Slot(221), ind->GetLineColor(0));
  EXPECT_EQ(Slot(222), ind->GetLineColor(1));
  EXPECT_EQ(Slot(223), ind->GetLineColor(2));
  // Line numbers outside the three shown lines, negative ones included, share one fallback colour.
  EXPECT_EQ(Slot(259), ind->GetLineColor(3));
  EXPECT_EQ(Slot(259), ind->GetLineColor(-1));

  // The look-back does not follow the lengths.
  EXPECT_EQ(420, ind->GetLookback());
  // A length of 500 exceeds the look-back of 420, which still stays the same.
  EXPECT_EQ(420, Make({500, 26, 9, 0})->GetLookback());
  EXPECT_EQ(14, ind->GetDrawKind());
  EXPECT_EQ(3, ind->GetShownLineCount());
  EXPECT_TRUE(ind->AllowNegativeScale(nullptr));
  EXPECT_FALSE(ind->IsValidValue(M, 0));
  EXPECT_TRUE(ind->IsValidValue(0.0, 2));
}

// Two kinds of range are kept apart: the integer range covers all three lines, histogram included,
// while the axis range reads the first two only.
TEST_F(MACDIndicatorTest, RangesAreSymmetricAndLeaveTheHistogramOut) {
  auto ind = Make();
  // Row 2 is blank. M must be skipped in each range, or it would show up as an extreme.
  FillLines(*ind, {{3.2, 1.0, -9.9}, {-1.5, 7.1, 2.0}, {M, M, M}});
  // Has to come first, as the integer ranges below are read from what it stores. 7.1 is rounded up
  // to 8 and -9.9 down to -10.
  ind->CalcLineRanges(0, 2, 3);
  int max = 0, min = 0;
  ind->GetLinesRangeInt(&max, &min);
  EXPECT_EQ(8, max);
  EXPECT_EQ(-10, min);

  ind->GetValueRangeInt(&max, &min, &m_dc, 0, 0, 100, 100);
  EXPECT_GE(max, 8);
  // Both sides get the same size, which puts zero in the middle; the histogram then reports the
  // same pair, so it shares that scale.
  EXPECT_EQ(-max, min);
  int hmax = 0, hmin = 0;
  ind->GetHistogramRangeInt(&hmax, &hmin, &m_dc, 0, 0, 100, 100);
  EXPECT_EQ(max, hmax);
  EXPECT_EQ(min, hmin);

  // The axis range comes from the difference and signal lines only.
  double dmax = -1e9, dmin = 1e9;
  ind->ComputeSubChartRange(0, 2, &dmax, &dmin);
  EXPECT_DOUBLE_EQ(7.1, dmax);
  EXPECT_DOUBLE_EQ(-1.5, dmin);
}

TEST_F(MACDIndicatorTest, DrawsTheHistogramUnderBothLines) {
  // Four bars over 100 pixels take 25 each, so the centres fall at 12.5, 37.5 and so on, cut to
  // whole pixels. A bar width of 6 gives 3 pixels to either side: 9 to 15 for the first.
  const CRect area(0, 0, 100, 102), plot(0, 0, 100, 101), label(100, 0, 140, 102);
  // Four bars: x = 12, 37, 62, 87; the plot is drawn with its bottom at 100.
  struct Bar {
    CRect rc;
    int slot;
  };
  // The histogram scale is the larger magnitude plus a tenth, so 20 gives 22. The value 20 then
  // lies at 100 * (22 - 20) / 44 = 4.5, cut to 4, and zero at 50. Bars below zero start at 51, one
  // pixel under the zero line.
  struct Case {
    const char* what;
    std::vector<double> histogram;
    std::vector<int> noPrice;
    std::vector<Bar> bars;
    std::vector<std::vector<int>> dif;
  } cases[] = {
      // Highest 20 outweighs lowest -10: +-22. A zero bar takes the colour of a falling one.
      {"highest outweighs",
       {20, -10, 0, 5},
       {},
       {{CRect(9, 4, 15, 50), 28},
        {CRect(34, 51, 40, 73), 29},
        {CRect(59, 50, 65, 50), 29},
        {CRect(84, 38, 90, 50), 28}},
       {{12, 0, 37, 50}, {37, 50, 62, 100}, {62, 100, 87, 50}}},
      // Lowest -30 outweighs highest 4: +-33; row 2 has no prices and is left out.
      {"lowest outweighs",
       {4, -30, 0, 2},
       {2},
       {{CRect(9, 43, 15, 50), 28}, {CRect(34, 51, 40, 96), 29}, {CRect(84, 46, 90, 50), 28}},
       {{12, 0, 37, 50}, {37, 50, 87, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A row without prices loses its histogram bar, and the lines run straight across it from row
    // 1 to row 3.
    auto main = MainSeries(4, c.noPrice);
    auto ind = Make();
    const std::vector<double> dif = {10, 0, -10, 0}, signal = {5, 5, -5, -5};
    std::vector<std::vector<double>> lines;
    for (size_t r = 0; r < 4; ++r) lines.push_back({dif[r], signal[r], c.histogram[r]});
    FillLines(*ind, lines);
    // The lines' range: 10..-10 from the difference and signal lines.
    double max = -1e9, min = 1e9;
    // The results are not passed on and the context below has 0 for high and low, yet the expected
    // lines use this range: 10 lies at y = 0, 0 at 50 and -10 at 100. The histogram has its own
    // scale.
    ind->ComputeSubChartRange(0, 3, &max, &min);
    m_rec.Clear();
    ind->Draw({.pDC = &m_dc,
               .pMain = main.get(),
               .pOwn = main.get(),
               .plot = plot,
               .area = area,
               .label = label,
               .clip = area,
               .firstRow = 0,
               .lastRow = 3,
               .high = 0,
               .low = 0,
               .barWidth = 6,
               .pModel = &m_obj,
               .showGrid = false,
               .lineWidth = 1});

    std::vector<Bar> drawn;
    // Only fills in the two bar colours count, so backgrounds and other fills do not disturb the
    // comparison.
    for (const win::DrawRecord& r : Top(m_rec, "FillSolidRect"))
      for (int slot : {28, 29})
        if (r.colour == Slot(slot)) drawn.push_back({r.rc, slot});
    // Must stop the test on a mismatch, because the loop below indexes the expected bars by the
    // number drawn.
    ASSERT_EQ(c.bars.size(), drawn.size()) << m_rec.Dump();
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(c.bars[i].rc, drawn[i].rc) << i;
      EXPECT_EQ(c.bars[i].slot, drawn[i].slot) << i;
    }
    EXPECT_EQ(c.dif, Segments(m_rec, Slot(221)));
    if (c.noPrice.empty()) {
      EXPECT_EQ(
          (std::vector<std::vector<int>>{{12, 25, 37, 25}, {37, 25, 62, 75}, {62, 75, 87, 75}}),
          Segments(m_rec, Slot(222)));
    }
    // The histogram is drawn first, the lines over it.
    const std::vector<win::DrawRecord>& all = m_rec.Records();
    // The record count stands for "no line found yet". The loop overwrites lastFill each time but
    // sets firstLine once, so the final check compares the last bar with the first line segment
    // and would catch any mixing of the two.
    size_t lastFill = 0, firstLine = all.size();
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i].op == "FillSolidRect" && (all[i].colour == Slot(28) || all[i].colour == Slot(29)))
        lastFill = i;
      if (all[i].op == "LineTo" && all[i].colour == Slot(221) && firstLine == all.size())
        firstLine = i;
    }
    EXPECT_LT(lastFill, firstLine);
  }
}

}  // namespace
