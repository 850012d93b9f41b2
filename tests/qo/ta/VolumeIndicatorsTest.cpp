// The volume sub-chart: creation, the averages, which lines show, cursor texts and the drawing
// of the volume bars and their averages.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/base/ColorScheme.h"
#include "qo/formula/FormulaVolume.h"
#include "qo/ta/TADataSeries.h"
#include "qo/ta/TAObj.h"
#include "qo/ta/VolumeIndicators.h"
#include "qoStock/HistData.h"
#include "qoStock/StockKey.h"
#include "support/UiTest.h"
#include "support/TestStringLibrary.h"
#include "tests/qo/ta/TATestSupport.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

using osctest::M;
// Serves both as the width handed to Draw and as the mark by which BarFills picks the volume bars
// out of the recording, so the two must stay the same.
constexpr int kBarWidth = 5;

const std::map<UINT, std::string> kVolumeStrings = {
    {41169, "NOVAL"}, {39118, "NA"}, {44123, "VOL"}, {41173, "MA"}, {41059, "UNIT"},
};

// Prices are the same in each bar; volume and date alone vary, so expected averages can be worked
// out from the list of volumes.
TABars BarsOfVolumes(const std::vector<double>& volumes) {
  TABars bars;
  for (size_t i = 0; i < volumes.size(); ++i)
    bars.emplace_back(20260105 + static_cast<int32_t>(i), 0, 10, 12, 9, 11, volumes[i]);
  return bars;
}

// Price records with the closes given; `room` records in all, the rest left empty.
std::unique_ptr<CTADataSeries> MainSeries(const std::vector<int32_t>& closes, int room) {
  std::vector<QOHistData> recs(closes.size());
  for (size_t i = 0; i < closes.size(); ++i) {
    QOHistData& r = recs[i];
    r.nDate = 20260105 + static_cast<int32_t>(i);
    // The close may lie outside this fixed range; the bar colours tested below depend on the
    // closes alone.
    r.nOpen = r.nHigh = r.nLow = 10;
    r.nClose = closes[i];
  }
  return std::make_unique<CTADataSeries>(0, "", room, room, 0, 0, 0, recs.data(),
                                         static_cast<int>(closes.size()), TA_KIND_HIST);
}

// Fixture that draws into a recording device context, so that tests can check colours and
// rectangles without a screen. A test makes an indicator, computes it over bars, sets its range,
// draws rows and then reads the records.
class VolumeIndicatorsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_obj.SetColorTable(&m_colors);
    ASSERT_TRUE(m_strings.Loaded());
    ASSERT_TRUE(m_dc.CreateRecordingDC(&m_rec, 400, 300));
  }

  CTAInd2001* Make(int p1, int p2, int p3, int p4, int flags) {
    m_ind = m_obj.CreateIndicator(2001, 1, p1, p2, p3, p4, "", flags);
    return dynamic_cast<CTAInd2001*>(m_ind.get());
  }
  // A failed assertion in here leaves this helper but not the calling test, which goes on with its
  // next statement.
  void Compute(CTAIndicator& ind, const TABars& bars) { ASSERT_TRUE(Full(ind, bars)); }
  void DrawRows(CTAIndicator& ind, CTADataSeries* pMain, int first, int last) {
    // Emptied first, so that the records afterwards come from this one drawing.
    m_rec.Clear();
    // The same series goes in as main and own, so a null pMain takes away both. High and low are 0
    // here; the bar positions expected by the tests follow the range given to SetRange before the
    // call.
    ind.Draw({.pDC = &m_dc,
              .pMain = pMain,
              .pOwn = pMain,
              .plot = kPlot,
              .area = kArea,
              .label = kLabel,
              .clip = kArea,
              .firstRow = first,
              .lastRow = last,
              .high = 0,
              .low = 0,
              .barWidth = kBarWidth,
              .pModel = &m_obj,
              .showGrid = false,
              .lineWidth = 1});
  }
  // Outer rectangles of the volume bars, in drawing order.
  std::vector<win::DrawRecord> BarFills() const {
    std::vector<win::DrawRecord> out;
    for (const win::DrawRecord& r : m_rec.Records())
      if (r.depth == 0 && r.op == "FillSolidRect" && r.rc.Width() == kBarWidth) out.push_back(r);
    return out;
  }
  // The leading :: is needed: without it the name would find this member, which takes no argument,
  // instead of the free function.
  std::vector<COLORREF> LineColours() const { return ::LineColours(m_rec); }

  // The plot lies one pixel inside the area on each side, and the label strip touches the area's
  // right edge.
  const CRect kArea{0, 40, 300, 200}, kPlot{1, 41, 299, 199}, kLabel{300, 40, 360, 200};
  CTestStringLibrary m_strings{kVolumeStrings};
  // Members are destroyed in reverse order, so the order here matters: the indicator goes before
  // the object that made it, that object before the colour table it was given, and the device
  // context before its recorder.
  CSlotColors m_colors;
  CTAObj m_obj;
  CTestKChartSettings m_fonts;
  win::CDrawRecorder m_rec;
  CDC m_dc;
  TAIndicatorRef m_ind;
};

}  // namespace

TEST_F(VolumeIndicatorsTest, CreatedWithTheVolumeAsLineZero) {
  CTAInd2001* ind = Make(5, 10, 0, 60, 0xF);
  ASSERT_NE(nullptr, ind);
  EXPECT_EQ(2001, ind->GetId());
  // The four periods follow a leading 1, so the index of a period equals the number of its line.
  EXPECT_EQ((std::vector<int32_t>{1, 5, 10, 0, 60}), ind->GetParams());
  EXPECT_EQ(9, ind->GetDrawKind());
  EXPECT_EQ(60, ind->GetLookback());

  std::string t;
  EXPECT_EQ("VOL", *ind->GetLineTitle(&t, 0, 1, 0, false));
  EXPECT_EQ("MA10", *ind->GetLineTitle(&t, 2, 1, 0, false));
  EXPECT_EQ("", *ind->GetLineTitle(&t, 3, 1, 0, false));
  EXPECT_EQ(Slot(21), ind->GetLineColor(0));
  EXPECT_EQ(Slot(224), ind->GetLineColor(4));

  // A negative volume is as good as none.
  EXPECT_TRUE(ind->IsValidValue(0.0, 0));
  EXPECT_FALSE(ind->IsValidValue(-1.0, 1));
  EXPECT_FALSE(ind->IsValidValue(M, 0));

  std::vector<std::string> items;
  EXPECT_EQ(1, ind->AppendTitleItems(&items));
  EXPECT_EQ((std::vector<std::string>{"VOL", "", std::to_string(Slot(21)), ""}), items);
  EXPECT_EQ(0, ind->AppendTitleItems(nullptr));
  // Both start at 7 so that the zeros below must have been written by the call.
  int a = 7, b = 7;
  ind->GetAuxRange(&a, &b);
  EXPECT_EQ(0, a);
  EXPECT_EQ(0, b);
}

TEST_F(VolumeIndicatorsTest, AveragesStartAtTheirFullWindowAndTailMatchesFull) {
  CTAInd2001* ind = Make(2, 3, 0, 0, 0xF);
  ASSERT_NE(nullptr, ind);
  TABars bars = BarsOfVolumes({100, 200, 300, 400, 500, 600});
  Compute(*ind, bars);
  // An average holds M until its window is full: the one over 2 starts in row 1 with (100 + 200) /
  // 2 = 150, the one over 3 in row 2 with 600 / 3 = 200. Row 5 gives (400 + 500 + 600) / 3 = 500.
  EXPECT_EQ(100.0, ind->GetRow(0).GetValue(0));
  EXPECT_EQ(M, ind->GetRow(0).GetValue(1));
  EXPECT_EQ(150.0, ind->GetRow(1).GetValue(1));
  EXPECT_EQ(M, ind->GetRow(1).GetValue(2));
  EXPECT_EQ(200.0, ind->GetRow(2).GetValue(2));
  EXPECT_EQ(500.0, ind->GetRow(5).GetValue(2));

  // The newest bar changes: the tail run renews it as a full run would.
  bars[5].volume = 900;
  ASSERT_TRUE(ind->PrepareTailRows(bars, 5, 6));
  // One new row out of six, so row 5 alone is to be renewed. The number of bars is unchanged, so
  // the bar count needs no new value.
  ASSERT_TRUE(ind->CalcTail(nullptr, bars, 6, 5, 1, 0));
  // The full run works on a copy, which leaves the indicator's tail result in place for the
  // comparison.
  TAValueRows full = ind->GetRows();
  ASSERT_TRUE(TACalcVolumeMA(bars, full, ind->GetParams(), 0, 6));
  EXPECT_EQ(full[5].values, ind->GetRow(5).values);
  // Equal rows would also result if neither run had taken in the new volume, so the number is
  // checked too: (400 + 500 + 900) / 3 = 600.
  EXPECT_EQ(600.0, ind->GetRow(5).GetValue(2));
}

TEST_F(VolumeIndicatorsTest, OnlyShownLinesAreTitledListedAndDrawn) {
  struct Case {
    std::string name;
    int periods[4];
    int flags;
    std::vector<std::string> titles;
    std::vector<COLORREF> lines;
  } cases[] = {
      {"all flags off", {2, 3, 4, 5}, 0x0, {"VOL"}, {}},
      {"period 0 with its flag on",
       {2, 0, 4, 5},
       0xF,
       {"VOL", "MA2", "MA4", "MA5"},
       {Slot(221), Slot(223), Slot(224)}},
      {"flags 1 and 3", {2, 3, 4, 5}, 0x5, {"VOL", "MA2", "MA4"}, {Slot(221), Slot(223)}},
  };
  const TABars bars = BarsOfVolumes({100, 200, 300, 400, 500, 600, 700, 800});
  auto main = MainSeries({10, 11, 12, 13, 14, 15, 16, 17}, 8);
  CStockAttr attr("X", 1, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTAInd2001* ind = Make(c.periods[0], c.periods[1], c.periods[2], c.periods[3], c.flags);
    ASSERT_NE(nullptr, ind);
    Compute(*ind, bars);
    // The top of 1000 leaves room above the largest volume, 800.
    ind->SetRange(1000, 0);

    std::vector<std::string> texts;
    // Returns the number of shown lines and adds four strings for each, the title first. Hidden
    // lines take no place, so title i is at 4 * i whatever its line number.
    const int n = ind->GetInstantTexts(&attr, 7, 0, 8, &texts, false);
    ASSERT_EQ(c.titles.size(), static_cast<size_t>(n));
    ASSERT_EQ(4 * c.titles.size(), texts.size());
    for (size_t i = 0; i < c.titles.size(); ++i) EXPECT_EQ(c.titles[i], texts[4 * i]);

    // Shown items are laid out side by side, hidden ones leave no gap and no rectangle.
    CRect all(0, 0, 0, 0);
    ind->LayoutTitle(nullptr, &m_dc, &m_fonts, 8, 10, 2, 390, 20, 7, 0, 1, &all, true);
    // Unlike the cursor texts, rectangles and title texts are indexed by line number from 0 to 4,
    // and a hidden line keeps an empty rectangle in its place.
    const std::vector<CRect>& rects = ind->GetTitleRects();
    std::vector<std::string> laid;
    // Starting at -1 lets the first title begin at 0. Each further one must start to the right of
    // the previous right edge, and the last edge must equal that of `all`.
    int prevRight = -1;
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(ind->IsLineShown(k), !rects[static_cast<size_t>(k)].IsRectEmpty()) << k;
      if (rects[static_cast<size_t>(k)].IsRectEmpty()) continue;
      EXPECT_GT(rects[static_cast<size_t>(k)].left, prevRight) << k;
      prevRight = rects[static_cast<size_t>(k)].right;
      laid.push_back(ind->GetTitleTexts()[static_cast<size_t>(k)]);
    }
    EXPECT_EQ(c.titles, laid);
    EXPECT_EQ(prevRight, all.right);

    // Drops what the layout may have recorded on the same device context, so that the scan sees
    // the title drawing alone.
    m_rec.Clear();
    ind->DrawTitle(&m_dc, &attr, &m_fonts, 8, 10, 2, 390, 20, 7, 0, 1, false);
    std::vector<std::string> painted;
    // Value texts are passed over because they match no title, and so is text in Slot(41). What
    // remains must name each shown line once and in order.
    for (const win::DrawRecord& r : m_rec.Records())
      if (r.op == "DrawText" && r.colour != Slot(41) &&
          std::find(c.titles.begin(), c.titles.end(), r.text) != c.titles.end())
        painted.push_back(r.text);
    EXPECT_EQ(c.titles, painted) << m_rec.Dump();

    DrawRows(*ind, main.get(), 0, 7);
    EXPECT_EQ(8u, BarFills().size());
    EXPECT_EQ(c.lines, LineColours());
  }
}

TEST_F(VolumeIndicatorsTest, CursorTextsCarryUnitsExportedOnesDoNot) {
  CTAInd2001* ind = Make(2, 0, 0, 0, 0x1);
  ASSERT_NE(nullptr, ind);
  Compute(*ind, BarsOfVolumes({100, 200, 300}));
  ind->SetRange(400, 0);
  CStockAttr attr("X", 1, 0);
  std::vector<std::string> shown, plain;
  // Period 2 with flag bit 0 shows two lines, the volume and one average, hence eight strings. The
  // second string of each four is the value, the one place where the two forms differ.
  ASSERT_EQ(2, ind->GetInstantTexts(&attr, 2, 0, 8, &shown, false));
  ASSERT_EQ(2, ind->GetPlainInstantTexts(&attr, 2, 0, 8, &plain, false));
  ASSERT_EQ(8u, plain.size());
  for (size_t line = 0; line < 2; ++line) {
    const size_t i = 4 * line;
    EXPECT_FALSE(plain[i + 1].empty());
    EXPECT_EQ(std::string::npos, plain[i + 1].find("UNIT"));
    EXPECT_EQ(plain[i + 1] + "UNIT", shown[i + 1]);
    for (size_t s : {size_t{0}, size_t{2}, size_t{3}}) EXPECT_EQ(shown[i + s], plain[i + s]);
  }
  // Without stock attributes there are no texts, and the count is 0.
  EXPECT_EQ(0, ind->GetPlainInstantTexts(nullptr, 2, 0, 8, &plain, false));
}

TEST_F(VolumeIndicatorsTest, BarsColouredByTheCloseAgainstTheBarBefore) {
  CTAInd2001* ind = Make(2, 0, 0, 0, 0x1);
  ASSERT_NE(nullptr, ind);
  // Row 1 traded nothing; record 4 has no close.
  Compute(*ind, BarsOfVolumes({100, 0, 200, 300, 150, 250, 350, 50}));
  ind->SetRange(400, 0);
  // Data in seven of eight records: the eighth row is not drawn.
  auto main = MainSeries({10, 11, 11, 9, TA_NO_INT, 12, 13}, 8);
  DrawRows(*ind, main.get(), 0, 7);
  std::vector<COLORREF> colours;
  for (const win::DrawRecord& r : BarFills()) colours.push_back(r.colour);
  // Rows 1 and 7 give no bar, so the colours belong to rows 0, 2, 3, 4, 5 and 6. Row 3 closes
  // lower (9 after 11) and gets Slot(29), row 6 higher (13 after 12) and gets Slot(28). Slot(21)
  // is for the rest: no bar before in row 0, an equal close in row 2, no close of its own in row 4
  // and none to compare with in row 5.
  EXPECT_EQ((std::vector<COLORREF>{Slot(21), Slot(21), Slot(29), Slot(21), Slot(21), Slot(28)}),
            colours)
      << m_rec.Dump();

  // A bar reaches from its value down to the bottom of the range, a pixel above the plot's.
  const std::vector<win::DrawRecord> fills = BarFills();
  ASSERT_EQ(6u, fills.size());
  // Index 2 is row 3, since row 1 left no rectangle. Its volume of 300 is placed on the range 400
  // to 0.
  const win::DrawRecord& bar3 = fills[2];
  EXPECT_EQ(CTAIndicator::IntValueToY(300, kPlot.top, kPlot.bottom - 1, 400, 0), bar3.rc.top);
  EXPECT_EQ(kPlot.bottom - 1, bar3.rc.bottom);
  // The bar is centred on its x position, so its left edge lies 5 / 2 = 2 pixels before it.
  EXPECT_EQ(CTAIndicator::BarToX(kPlot.left, kPlot.right, 3, 0, 7) - kBarWidth / 2, bar3.rc.left);

  // The first visible bar compares with the bar before it.
  DrawRows(*ind, main.get(), 3, 6);
  ASSERT_FALSE(BarFills().empty());
  // Row 3 closes at 9 after the 11 of row 2, which is out of view. Treated as a bar with none
  // before it, it would get Slot(21), as row 0 does above.
  EXPECT_EQ(Slot(29), BarFills().front().colour);
}

TEST_F(VolumeIndicatorsTest, NoVolumeNoAveragesAndNoData) {
  CTAInd2001* ind = Make(2, 3, 0, 0, 0xF);
  ASSERT_NE(nullptr, ind);
  Compute(*ind, BarsOfVolumes({100, 200, 0, 0, 0, 0}));
  ind->SetRange(400, 0);
  auto main = MainSeries({10, 11, 12, 13, 14, 15}, 6);
  // Bars of volume in view: the averages are drawn.
  DrawRows(*ind, main.get(), 0, 5);
  EXPECT_EQ((std::vector<COLORREF>{Slot(221), Slot(222)}), LineColours());
  // No bar drawn in the visible rows: no average either, though they hold values.
  ASSERT_NE(M, ind->GetRow(3).GetValue(1));
  DrawRows(*ind, main.get(), 3, 5);
  EXPECT_TRUE(BarFills().empty());
  EXPECT_TRUE(LineColours().empty());

  // Fewer rows than bars: the scale only.
  ind->SetBarCount(7);
  DrawRows(*ind, main.get(), 0, 5);
  EXPECT_TRUE(BarFills().empty());
  // Put back to the six prepared rows, so that the next check depends on the missing series alone.
  ind->SetBarCount(6);

  // Without a main series: the no-data mark.
  DrawRows(*ind, nullptr, 0, 5);
  bool zero = false;
  // The mark is recognised by a drawn text of "0".
  for (const win::DrawRecord& r : m_rec.Records()) zero |= r.op == "DrawText" && r.text == "0";
  EXPECT_TRUE(zero) << m_rec.Dump();
  EXPECT_TRUE(BarFills().empty());
}

TEST_F(VolumeIndicatorsTest, RunningTotalsCreatedByIdWithTheirTraits) {
  const std::map<UINT, std::string> names = {{44124, "OBV"}, {44126, "AD"},  {44206, "DIFF"},
                                             {44207, "PVS"}, {44211, "NVI"}, {44212, "PVI"},
                                             {44213, "PVT"}, {44214, "II"}};
  // Adds the names these eight indicators look up, which the fixture's own strings lack. It has to
  // live as long as titles are asked for.
  CTestStringLibrary strings(names);
  ASSERT_TRUE(strings.Loaded());
  const struct {
    int id;
    std::string name;
    int lookback;
  } cases[] = {{2002, "OBV", 300}, {2004, "AD", 420},  {2008, "DIFF", 420}, {2009, "PVS", 420},
               {2012, "NVI", 420}, {2013, "PVI", 420}, {2014, "PVT", 420},  {2015, "II", 420}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    TAIndicatorRef ind = m_obj.CreateIndicator(c.id, 1, 5, 0, 0, 0, "", 0);
    // The cast also gives null when creation fails, so this one check covers both the object and
    // its base class.
    ASSERT_NE(nullptr, dynamic_cast<CTAVolumeTotalIndicator*>(ind.get()));
    EXPECT_EQ(c.id, ind->GetId());
    EXPECT_EQ(1, ind->GetDrawKind());
    EXPECT_EQ(c.lookback, ind->GetLookback());
    std::string t;
    EXPECT_EQ(c.name, *ind->GetLineTitle(&t, 0, 1, 0, false));
    std::vector<std::string> items;
    EXPECT_EQ(1, ind->AppendTitleItems(&items));
    EXPECT_EQ((std::vector<std::string>{c.name, "", std::to_string(Slot(21)), ""}), items);
    EXPECT_FALSE(ind->IsValidValue(M, 0));
  }
}

TEST_F(VolumeIndicatorsTest, OnBalanceVolumeAlwaysAnchorsEveryThreeHundredRows) {
  // Settings asking for a spacing of 5 are overruled.
  TAIndicatorRef ind = m_obj.CreateIndicator(2002, 1, 5, 0, 0, 0, "", 0);
  EXPECT_EQ(300, ind->GetParam(0));
  TABars bars;
  // 700 rows reach past the anchors at 300 and 600. Closes and volumes vary with different
  // periods, 5 and 13, so the total moves between anchors.
  for (int i = 0; i < 700; ++i)
    bars.emplace_back(20200101 + i, 0, 10, 10, 10, 10 + (i * 7) % 5, 10.0 + i % 13);
  ASSERT_TRUE(ind->PrepareRows(bars, 700));
  ind->SetBarCount(700);
  ASSERT_TRUE(ind->Calc(nullptr, bars, 700, 699, 0));
  // The total starts again at 0 in row 600, while row 599 still carries the sum built up since row
  // 300.
  EXPECT_EQ(0.0, ind->GetRow(600).GetValue(0));
  EXPECT_NE(0.0, ind->GetRow(599).GetValue(0));

  auto* obv = dynamic_cast<CTAInd2002*>(ind.get());
  ASSERT_NE(nullptr, obv);
  // The starting values lie far outside the data and on the wrong sides, so a bound left untouched
  // would show.
  int hi = -1000000, lo = 1000000;
  obv->GetLine0RangeInt(&hi, &lo, 600, 601);
  // The range covers rows 600 and 601. The first is the anchor with 0, so 0 is one bound and row
  // 601 the other, whichever its sign.
  EXPECT_EQ(std::max(0, static_cast<int>(ind->GetRow(601).GetValue(0))), hi);
  EXPECT_EQ(std::min(0, static_cast<int>(ind->GetRow(601).GetValue(0))), lo);
}

TEST_F(VolumeIndicatorsTest, RunningTotalTailFromRowZeroIsAFullCalculation) {
  // Two bars, then a third: the tail starts at row 0, which the formulas refuse, so the
  // indicator recalculates in full.
  for (int id : {2002, 2004, 2009, 2012, 2013, 2014, 2015}) {
    SCOPED_TRACE(id);
    TAIndicatorRef ind = m_obj.CreateIndicator(id, 1, 0, 0, 0, 0, "", 0);
    TABars bars = {{20260105, 0, 10, 12, 9, 11, 100.0}, {20260106, 0, 11, 14, 10, 13, 200.0}};
    Compute(*ind, bars);
    bars.emplace_back(20260107, 0, 13, 13, 11, 12, 150.0);
    ASSERT_TRUE(ind->PrepareTailRows(bars, 2, 3));
    ind->SetBarCount(3);
    // Two new rows out of three are rows 1 and 2, which leaves row 0 as the one to go on from.
    ASSERT_TRUE(ind->CalcTail(nullptr, bars, 3, 2, 2, 0));
    TAIndicatorRef full = m_obj.CreateIndicator(id, 1, 0, 0, 0, 0, "", 0);
    Compute(*full, bars);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(full->GetRow(r).values, ind->GetRow(r).values) << r;
  }
}

TEST_F(VolumeIndicatorsTest, ValueDifferenceSumOverADataSeries) {
  TAIndicatorRef ind = m_obj.CreateIndicator(2008, 1, 0, 0, 0, 0, "", 0);
  // Prices and volume are 0 because this total uses the first two of the four extra values, adding
  // first minus second: 5 - 2 = 3 in row 0.
  TABars bars = {{20260105, 0, 0, 0, 0, 0, 0.0, {5, 2, 0, 0}},
                 {0, 0, 0, 0, 0, 0, 0.0, {9, 9, 0, 0}},
                 {20260107, 0, 0, 0, 0, 0, 0.0, {1, 4, 0, 0}},
                 {20260108, 0, 0, 0, 0, 0, 0.0, {M, 1, 0, 0}}};
  Compute(*ind, bars);
  EXPECT_EQ(3.0, ind->GetRow(0).GetValue(0));
  // The undated bar is passed over; the total goes on from the last row that holds one.
  EXPECT_EQ(M, ind->GetRow(1).GetValue(0));
  // The total 3 from row 0 plus 1 - 4 gives 0. The 9, 9 of the undated bar adds nothing, and the M
  // in row 1 is not taken as the previous total.
  EXPECT_EQ(0.0, ind->GetRow(2).GetValue(0));
  // The M in the first value counts as 0 here, so the row adds 0 - 1.
  EXPECT_EQ(-1.0, ind->GetRow(3).GetValue(0));
  // Its incremental form may start at row 0.
  ASSERT_TRUE(ind->CalcTail(nullptr, bars, 4, 3, 3, 0));
  EXPECT_EQ(-1.0, ind->GetRow(3).GetValue(0));
}
