// Volume oscillator and ratio classes: each runs its formula from its first row, its tail ends
// as a full run, and its titles, look-back, value test, draw kind and line-0 range.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qo/formula/FormulaVolume.h"
#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/TADataSeries.h"
#include "qo/ta/TAObj.h"
#include "qo/ta/VolumeOscIndicators.h"
#include "qoStock/HistData.h"
#include "support/TestStringLibrary.h"
#include "support/UiTest.h"
#include "tests/qo/ta/TATestSupport.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

using osctest::M;

// Uneven closes and volumes: up, down and unchanged closes.
TABars VolumeBars(int n) {
  // The constructor takes date, time, open, high, low, close and volume. Row 1 gives (29 % 17) * 3
  // = 36, so it closes at 536 with volume 50 + 4 * 10 = 90; row 0 loses 6 and closes at 494. Open
  // and close stay between low (c - 5) and high (c + 6 or more).
  TABars bars;
  for (int i = 0; i < n; ++i) {
    const int32_t c = 500 + ((i * 29) % 17) * 3 - (i % 4 == 0 ? 6 : 0);
    bars.emplace_back(20260105 + i, 0, c - 2, c + 6 + i % 3, c - 5, c, 50.0 + (i * 41) % 37 * 10);
  }
  return bars;
}

// The base SetUp runs first. The recorder is declared before the DC that draws into it, and the
// colour table before the model that is handed its address, so each outlives its user when members
// are destroyed in reverse order.
class VolumeOscIndicatorsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_obj.SetColorTable(&m_colors);
    ASSERT_TRUE(m_strings.Loaded());
    ASSERT_TRUE(m_dc.CreateRecordingDC(&m_rec, 400, 300));
  }
  // Puts the period in the first parameter slot and leaves the other numeric settings at 0, so a
  // case differs from another just by id and p1.
  TAIndicatorRef Make(int id, int p1) { return m_obj.CreateIndicator(id, 1, p1, 0, 0, 0, "", 0); }

  // The expected titles further down are built from these entries; a period, where a title shows
  // one, is added by the indicator (VR becomes VR26).
  CTestStringLibrary m_strings{{{44125, "MFV"},
                                {44127, "VR"},
                                {44128, "VP"},
                                {44208, "EMV"},
                                {44209, "EMVMA"},
                                {44210, "MFI"},
                                {44215, "VROC"},
                                {44216, "VOSC"},
                                {44193, "SV"}}};
  CSlotColors m_colors;
  CTAObj m_obj;
  win::CDrawRecorder m_rec;
  CDC m_dc;
};

// Runs the same formula twice, once through the indicator and once directly, and compares whole
// rows. The test thus pins down which formula, parameters and starting row the class uses, not
// whether the formula's numbers are right.
TEST_F(VolumeOscIndicatorsTest, EachRunsItsFormulaFromItsFirstRow) {
  struct Case {
    int id;
    int p1;
    TAOscFormula formula;
    // First row handed to the formula. The volume ratio starts at 25, one less than its period of
    // 26; the others start at 0.
    int from;
  };
  // This formula takes no parameter list, so the lambda drops that argument to fit the common
  // TAOscFormula signature.
  auto clv = [](const TABars& b, TAValueRows& r, const std::vector<int32_t>&, int f, int t) {
    return TACalcCLVVolume(b, r, f, t);
  };
  const Case cases[] = {
      {2003, 0, clv, 0},
      {2005, 26, &TACalcVR, 25},
      {2006, 10, &TACalcVolumePerPrice, 0},
      {2010, 14, &TACalcEMV, 0},
      {2011, 6, &TACalcMFI, 0},
      {2016, 12, &TACalcVROC, 0},
      {2017, 10, &TACalcVolumeOsc, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const TABars bars = VolumeBars(60);
    TAIndicatorRef ind = Make(c.id, c.p1);
    ASSERT_NE(nullptr, ind);
    EXPECT_EQ(GetTAIndicatorClassName(c.id), "CTAInd" + std::to_string(c.id));
    ASSERT_TRUE(Full(*ind, bars));
    TAValueRows direct;
    // Four cells per row, preset to the missing marker. The vectors are compared whole, so the
    // indicator's rows must have the same width and hold the marker wherever the formula writes
    // nothing.
    for (const TABar& b : bars) direct.emplace_back(b.date, b.time, std::vector<double>(4, M));
    ASSERT_TRUE(c.formula(bars, direct, ind->GetParams(), c.from, 60));
    for (int r = 0; r < 60; ++r)
      EXPECT_EQ(direct[static_cast<size_t>(r)].values, ind->GetRow(r).values) << r;
    // With no bars there is nothing to calculate, and Calc must report that by returning false.
    EXPECT_FALSE(ind->Calc(nullptr, TABars(), 0, 0, 0));
  }
}

// The ratio's window bookkeeping lives in its rows: a tail over the newest rows goes on from
// the row before them and ends as a full run does.
TEST_F(VolumeOscIndicatorsTest, VolumeRatioWindowAndTail) {
  TABars bars = VolumeBars(40);
  TAIndicatorRef ind = Make(2005, 26);
  ASSERT_TRUE(Full(*ind, bars));
  // A window of 26 close changes needs 27 closes, so rows 0 to 25 are missing and row 26 holds the
  // first value.
  for (int r = 0; r < 26; ++r) EXPECT_EQ(M, ind->GetRow(r).GetValue(0)) << r;
  EXPECT_NE(M, ind->GetRow(26).GetValue(0));

  // The last known bar changes and one more is added, as in a live update. Rows 39 and 40 are
  // therefore both stale, which is why the tail is prepared from row 39 up to 41 rows.
  bars[39].close += 7;
  bars[39].volume += 300;
  bars.emplace_back(20260105 + 40, 0, 490, 510, 480, 505, 420.0);
  ASSERT_TRUE(ind->PrepareTailRows(bars, 39, 41));
  ind->SetBarCount(41);
  ASSERT_TRUE(ind->CalcTail(nullptr, bars, 41, 40, 1, 0));
  // The reference result: a new indicator that has seen just the final bars. All 41 rows are
  // compared, so the tail must also leave the earlier ones untouched.
  TAIndicatorRef fresh = Make(2005, 26);
  ASSERT_TRUE(Full(*fresh, bars));
  for (int r = 0; r < 41; ++r) EXPECT_EQ(fresh->GetRow(r).values, ind->GetRow(r).values) << r;

  // Nothing fell or stayed in the window: 1000.
  std::vector<int32_t> rising;
  // Closes 100 to 129 rise on every row, so at row 29 the 26-row window holds nothing but rising
  // bars.
  for (int i = 0; i < 30; ++i) rising.push_back(100 + i);
  TAIndicatorRef up = Make(2005, 26);
  ASSERT_TRUE(Full(*up, osctest::BarsOfCloses(rising)));
  EXPECT_EQ(1000.0, up->GetRow(29).GetValue(0));
}

TEST_F(VolumeOscIndicatorsTest, TitlesAndFixedAnswers) {
  struct Case {
    int id;
    int p1;
    std::vector<std::string> titles;  // lines 0 to 2
    std::string name;
    int lookback;
    int drawKind;
    // Whether the missing marker itself passes the value test; 2003 is the one case here that
    // accepts it.
    bool missingValid;
  };
  // Look-back is not simply the period: 2005 answers 420 although its period is 26, while 2006
  // answers its period of 10.
  const Case cases[] = {
      {2003, 0, {"MFV", "MFV", "MFV"}, "MFV", 0, 1, true},
      {2005, 26, {"VR26", "VR26", "VR26"}, "VR", 420, 1, false},
      {2006, 10, {"VP", "VP", "VP"}, "VP", 10, 1, false},
      {2007, 0, {"SV", "SV", "SV"}, "SV", 0, 18, false},
      {2010, 14, {"EMV", "EMVMA14", ""}, "EMV", 14, 2, false},
      {2011, 6, {"MFI6", "MFI6", "MFI6"}, "MFI", 6, 1, false},
      {2016, 12, {"VROC12", "VROC12", "VROC12"}, "VROC", 12, 1, false},
      {2017, 10, {"VOSC10", "VOSC10", "VOSC10"}, "VOSC", 10, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    TAIndicatorRef ind = Make(c.id, c.p1);
    for (int line = 0; line < 3; ++line) {
      std::string title = "old";
      EXPECT_EQ(c.titles[static_cast<size_t>(line)], *ind->GetLineTitle(&title, line, 1, 0, false));
    }
    // The existing entry must survive, because items are appended. The call returns 1 although it
    // adds four strings: name, empty text, colour 21 as a number, empty text.
    std::vector<std::string> items = {"before"};
    EXPECT_EQ(1, ind->AppendTitleItems(&items));
    EXPECT_EQ(
        (std::vector<std::string>{"before", c.name, "", std::to_string(ind->GetColor(21)), ""}),
        items);
    EXPECT_EQ(0, ind->AppendTitleItems(nullptr));
    EXPECT_EQ(c.lookback, ind->GetLookback());
    EXPECT_EQ(c.drawKind, ind->GetDrawKind());
    EXPECT_EQ(c.missingValid, ind->IsValidValue(M, 0));
    // A negative value is refused by 2007 and accepted by the rest.
    EXPECT_EQ(c.id != 2007, ind->IsValidValue(-3.5, 0));
  }
}

// The series' bars: value cell 0 where it is not 0, coloured by the main series' close change
// (not by the value), none where the main bar lacks a price.
TEST_F(VolumeOscIndicatorsTest, SeriesValueBars) {
  // Prices and volume are all 0, so the values can come from nowhere but extra cell 0.
  TABars bars;
  const double cells[] = {5, 7, 0, 3, 6, 4};
  for (int i = 0; i < 6; ++i) {
    bars.emplace_back(20260105 + i, 0, 0, 0, 0, 0, 0.0);
    bars[static_cast<size_t>(i)].SetExtras({cells[i], 1.0});
  }
  TAIndicatorRef ind = Make(2007, 0);
  ASSERT_TRUE(Full(*ind, bars));
  const double want[] = {5, 7, M, 3, 6, 4};
  for (int r = 0; r < 6; ++r) EXPECT_EQ(want[r], ind->GetRow(r).GetValue(0)) << r;

  // Closes 10, 12, 11, 11, 13 (no open), 9.
  const int32_t closes[] = {10, 12, 11, 11, 13, 9};
  std::vector<QOHistData> records(6);
  for (int i = 0; i < 6; ++i) {
    QOHistData& rec = records[static_cast<size_t>(i)];
    rec.nDate = 20260105 + i;
    rec.nClose = closes[i];
    // Row 4 closes higher and has a value of 6, but its open of 0 must suppress the bar.
    rec.nOpen = i == 4 ? 0 : closes[i];
    rec.nHigh = closes[i] + 1;
    rec.nLow = closes[i] - 1;
  }
  CTADataSeries main(0, "", 6, 6, 0, 0, 0, records.data(), 6, TA_KIND_HIST);
  ind->SetRange(10, 0);
  const CRect plot(1, 41, 299, 199), area(0, 40, 300, 200), label(300, 40, 360, 200);
  ind->Draw({.pDC = &m_dc,
             .pMain = &main,
             .pOwn = &main,
             .plot = plot,
             .area = area,
             .label = label,
             .clip = area,
             .firstRow = 0,
             .lastRow = 5,
             .barWidth = 5,
             .pModel = &m_obj});
  // Expected rectangle: five pixels wide around the bar's centre, from the value's height down to
  // that of 0, on the scale 10 to 0 set above.
  auto bar = [&](int r, double v) {
    const int x = CTAIndicator::BarToX(plot.left, plot.right, r, 0, 5);
    return CRect(x - 2, CTAIndicator::IntValueToY(v, plot.top, plot.bottom - 1, 10, 0), x + 3,
                 CTAIndicator::IntValueToY(0, plot.top, plot.bottom - 1, 10, 0));
  };
  // Slot 21 takes row 0, which has no earlier close, and row 3, whose close stays at 11. Slot 28
  // takes the rise from 10 to 12, slot 29 the fall to 9. Row 2 has no value and draws nothing.
  EXPECT_EQ((std::vector<CRect>{bar(0, 5), bar(3, 3)}), Fills(m_rec, Slot(21))) << m_rec.Dump();
  EXPECT_EQ((std::vector<CRect>{bar(1, 7)}), Fills(m_rec, Slot(28)));
  EXPECT_EQ((std::vector<CRect>{bar(5, 4)}), Fills(m_rec, Slot(29)));
}

// 2003, 2005 and 2006 leave the auxiliary range alone and give line 0's whole-number range.
TEST_F(VolumeOscIndicatorsTest, LineZeroRange) {
  for (int id : {2003, 2005, 2006}) {
    SCOPED_TRACE(id);
    TAIndicatorRef ind = Make(id, 5);
    ASSERT_TRUE(Full(*ind, VolumeBars(30)));
    auto* osc = dynamic_cast<CTAVolumeOscLine0Indicator*>(ind.get());
    ASSERT_NE(nullptr, osc);
    // Distinct starting values reveal any write by GetAuxRange.
    int a = 7, b = 8;
    osc->GetAuxRange(&a, &b);
    EXPECT_EQ(7, a);
    EXPECT_EQ(8, b);
    int max = 0, min = 0;
    osc->GetLine0RangeInt(&max, &min, 10, 29);
    double hi = -1e300, lo = 1e300;
    for (int r = 10; r <= 29; ++r) {
      const double v = ind->GetRow(r).GetValue(0);
      if (v == M) continue;
      hi = std::max(hi, v);
      lo = std::min(lo, v);
    }
    int wantMax = 0, wantMin = 0;
    // The general range calculation over the same rows must agree with the line-0 shortcut.
    ind->CalcLineRanges(10, 29, 1);
    ind->GetLineRangeInt(&wantMax, &wantMin, 0);
    EXPECT_EQ(wantMax, max);
    EXPECT_EQ(wantMin, min);
    // Whole-number bounds may lose the fraction: a highest value of 12.7 needs a maximum of at
    // least 12, a lowest of 3.2 a minimum of at most 4.
    EXPECT_GE(max, static_cast<int>(std::floor(hi)));
    EXPECT_LE(min, static_cast<int>(std::ceil(lo)));
  }
}

}  // namespace
