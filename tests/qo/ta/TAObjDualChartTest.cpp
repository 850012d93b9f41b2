// The dual-symbol chart's part of the chart model: the second symbol's closes placed on the
// shared axis dates (gaps where either symbol did not trade), the merged price range and the
// remembered second series.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "qo/ta/TAObj.h"
#include "qoStock/HistData.h"
#include "qoStock/StockKey.h"
#include "support/UiTest.h"
#include "tests/qo/ta/TATestSupport.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

// Open equals close and the high and low lie 5 either side, so a test can work out the price range
// from the closes alone: a close of 103 gives a high of 108 and a low of 98.
QOHistData DualDayBar(int32_t date, int32_t close) {
  QOHistData r{};
  r.nDate = date;
  r.nOpen = close;
  r.nHigh = close + 5;
  r.nLow = close - 5;
  r.nClose = close;
  r.dVolume = 10;
  return r;
}

// The model under test plays the second symbol. The first symbol exists only as the list of axis
// dates a test passes in, which is why no second set of bars is loaded for it.
class DualChartTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The model is given a pointer to these settings, so a test can change the frequency later on
    // mode and the model draws by the new one.
    mode.SetFreq(8);
    obj.SetModeData(&mode);
    obj.SetColorTable(&colors);
  }
  // The model's series: one bar per date, close 100 + the day of month.
  void SetBars(const std::vector<int32_t>& dates) {
    std::vector<QOHistData> recs;
    // The remainder by 100 is the day, so 20240603 closes at 103 and 20240617 at 117. Later dates
    // within a month therefore have higher closes.
    for (int32_t d : dates) recs.push_back(DualDayBar(d, 100 + d % 100));
    const int n = static_cast<int>(recs.size());
    // A failed ASSERT here leaves only this helper, not the calling test, which would carry on
    // with whatever series the model holds.
    ASSERT_TRUE(obj.AddSeries(nullptr, 0, "", recs.data(), n, TA_KIND_HIST, n, n, 0, 0, 0));
  }
  static std::vector<TADateTime> Axis(const std::vector<int32_t>& dates) {
    std::vector<TADateTime> out;
    for (int32_t d : dates) out.push_back({d, 0});
    return out;
  }

  // The settings and the colour table are declared before the model that points to them. Members
  // are destroyed in reverse order, so both outlive it.
  CTestKChartSettings mode;
  CSlotColors colors;
  CTAObj obj;
};

// Each case turns the recorded line segments back into pairs of axis slots and compares those, so
// the expectations don't depend on pixel positions. In the second case slot 2 (20240605) has no
// close, so the leg from slot 1 to slot 3 is left out and only 0-1 and 3-4 remain.
TEST_F(DualChartTest, TheSecondLineJoinsOnlyAdjacentAxisSlots) {
  struct Case {
    const char* what;
    std::vector<int32_t> axis;                // the first symbol's dates
    std::vector<int32_t> second;              // the second symbol's
    std::vector<std::pair<int, int>> joined;  // slots joined by a leg
  } cases[] = {
      {"the same dates",
       {20240603, 20240604, 20240605},
       {20240603, 20240604, 20240605},
       {{0, 1}, {1, 2}}},
      {"a gap in the second symbol",
       {20240603, 20240604, 20240605, 20240606, 20240607},
       {20240603, 20240604, 20240606, 20240607},
       {{0, 1}, {3, 4}}},
      {"a gap in the first symbol: the extra bar has no slot",
       {20240603, 20240604, 20240606, 20240607},
       {20240603, 20240604, 20240605, 20240606, 20240607},
       {{0, 1}, {1, 2}, {2, 3}}},
      {"gaps on either side",
       {20240603, 20240605, 20240606, 20240607, 20240610},
       {20240603, 20240604, 20240605, 20240607, 20240610},
       {{0, 1}, {3, 4}}},
      {"a second symbol before the axis starts",
       {20240605, 20240606},
       {20240603, 20240604, 20240605, 20240606},
       {{0, 1}}},
  };
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 200));
  const CRect area(0, 0, 200, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetBars(c.second);
    // This range already contains every bar of the cases (lows from 98, highs up to 115), so the
    // merge leaves it as it is.
    double top = 200, bottom = 0;
    // The merge has to come before the drawing: DrawSecondSymbolLine takes no price range and uses
    // the one the model kept from here.
    ASSERT_TRUE(obj.MergeDualChartRange(nullptr, area, 0, top, bottom, true));
    const std::vector<TADateTime> axis = Axis(c.axis);
    const int last = static_cast<int>(axis.size()) - 1;
    // One recorder serves all cases, so without this the legs of earlier cases would be counted
    // again.
    rec.Clear();
    obj.DrawSecondSymbolLine(&dc, nullptr, axis, area, 4, 0, last, false, false, -1, -1, 2);
    const CRect plot = CTAObj::GetPlotRect(area, 4);
    // Inverts BarToX over the same plot the line is drawn in. This needs a different x for each
    // slot, which at most five slots in an area 200 wide give. A leg ending anywhere else makes
    // the at() lookup below throw and fails the test.
    std::map<int, int> slotOfX;
    for (int s = 0; s <= last; ++s) slotOfX[CTAObj::BarToX(plot, s, 0, last)] = s;
    std::vector<std::pair<int, int>> joined;
    // A segment is stored as x1, y1, x2, y2, so elements 0 and 2 are its two ends on the time
    // axis.
    for (const std::vector<int>& seg : Segments(rec, Slot(222)))
      joined.emplace_back(slotOfX.at(seg[0]), slotOfX.at(seg[2]));
    EXPECT_EQ(joined, c.joined) << rec.Dump();
    for (const win::DrawRecord& r : rec.Find("LineTo")) EXPECT_EQ(r.penWidth, 2);
  }
}

TEST_F(DualChartTest, PrimaryLineColourAndWidthAndTheAdjustedWeeksLastLeg) {
  // The two bars fall on slots 0 and 2 of the axis below. Slot 1, 20240610, has no close.
  SetBars({20240603, 20240617});
  double top = 0, bottom = 0;
  ASSERT_TRUE(obj.MergeDualChartRange(nullptr, CRect(0, 0, 200, 100), 0, top, bottom, true));
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 200));
  const std::vector<TADateTime> axis = {{20240603, 0}, {20240610, 0}, {20240617, 0}};
  // The first flag marks the primary line: it takes colour 221 instead of 222, and the width of 2
  // passed here is drawn as 1. The two -1 values stand where the high/low label test passes its
  // bar indexes.
  obj.DrawSecondSymbolLine(&dc, nullptr, axis, CRect(0, 0, 200, 100), 0, 0, 2, true, false, -1, -1,
                           2);
  EXPECT_TRUE(Top(rec, "LineTo").empty()) << "daily bars two slots apart are not joined";

  mode.SetFreq(12);  // adjusted weeks: the last leg reaches the next slot
  rec.Clear();
  obj.DrawSecondSymbolLine(&dc, nullptr, axis, CRect(0, 0, 200, 100), 0, 0, 2, true, false, -1, -1,
                           2);
  const std::vector<std::vector<int>> legs = Segments(rec, Slot(221));
  ASSERT_EQ(legs.size(), 1u) << rec.Dump();
  const CRect plot = CTAObj::GetPlotRect(CRect(0, 0, 200, 100), 0);
  // The leg ends at slot 1, right after its start, although the second bar's own date is in slot
  // 2.
  EXPECT_EQ(legs[0][2], CTAObj::BarToX(plot, 1, 0, 2));
  for (const win::DrawRecord& r : rec.Find("LineTo")) EXPECT_EQ(r.penWidth, 1) << "one thinner";

  CTAObj second;
  // The drawing model still holds both of its bars, so the leg can only vanish because of the
  // attached model.
  obj.SetSecondSeriesInfo(&second);  // a second model without records
  rec.Clear();
  obj.DrawSecondSymbolLine(&dc, nullptr, axis, CRect(0, 0, 200, 100), 0, 0, 2, true, false, -1, -1,
                           2);
  EXPECT_TRUE(Top(rec, "LineTo").empty()) << "a second series of no records has no last leg";
}

TEST_F(DualChartTest, MergedRangeKeepsAContainingRangeAndFallsBackToTheLimits) {
  SetBars({20240603, 20240604});  // lows 98, 99; highs 108, 109
  // The bars span 98 to 109, inside 90 to 120, so the passed range comes back unchanged.
  double top = 120, bottom = 90;
  ASSERT_TRUE(obj.MergeDualChartRange(nullptr, CRect(0, 0, 100, 100), 0, top, bottom, true));
  EXPECT_EQ(top, 120);
  EXPECT_EQ(bottom, 90);
  // The next merge finds its range inside the one kept: unchanged.
  top = 105;
  bottom = 100;
  // Top and bottom are both input and output: 100 to 105 goes in and the kept 90 to 120 comes out.
  ASSERT_TRUE(obj.MergeDualChartRange(nullptr, CRect(0, 0, 100, 100), 0, top, bottom, false));
  EXPECT_EQ(top, 120);
  EXPECT_EQ(bottom, 90);
  // A wider one replaces it.
  top = 150;
  bottom = 95;
  ASSERT_TRUE(obj.MergeDualChartRange(nullptr, CRect(0, 0, 100, 100), 0, top, bottom, false));
  EXPECT_EQ(top, 150);
  // The bottom moves up from 90 to 95, which shows that the new range replaces the kept one. A
  // union of the two would have stayed at 90.
  EXPECT_EQ(bottom, 95);

  // No priced bar anywhere: the quote's limits.
  CTAObj empty;
  empty.SetModeData(&mode);
  // Value-initialised records have zero in every price, so the series has two rows but nothing to
  // take a range from.
  std::vector<QOHistData> none(2);
  ASSERT_TRUE(empty.AddSeries(nullptr, 0, "", none.data(), 2, TA_KIND_HIST, 2, 2, 0, 0, 0));
  CStockKey key("2330.TW", 1, 0);
  key.SetField(10, 1100);
  key.SetField(11, 900);
  // An inverted start, top far below bottom, means no range has been found yet. It must not
  // survive the merge: field 10 supplies the top and field 11 the bottom.
  top = -100000000.0;
  bottom = 100000000.0;
  ASSERT_TRUE(empty.MergeDualChartRange(&key, CRect(0, 0, 100, 100), 0, top, bottom, true));
  EXPECT_EQ(top, 1100);
  EXPECT_EQ(bottom, 900);
}

}  // namespace

namespace {

TEST_F(DualChartTest, LoadingTheRangeSetsTheSharedSlots) {
  CStockKey key("2330.TW", 1, 0);
  std::vector<QOHistData> hist;
  for (int i = 0; i < 60; ++i) hist.push_back(DualDayBar(20240101 + i, 100 + i));
  // The records are stored under 8, the frequency the fixture sets on the model's settings.
  key.SetHistData(8, hist);
  ASSERT_EQ(obj.LoadBars(nullptr, &key, 60, false), 1);
  // The bars must be loaded first. The arguments 10 and 15 come back from GetF and GetV as given,
  // while GetS reads 20 although 60 bars were loaded.
  ASSERT_TRUE(obj.LoadRangeForDualChart(&key, 10, 15, 0, false, false, 0, 0));
  TADataSeriesRef main = obj.GetMainData();
  ASSERT_TRUE(main);
  EXPECT_EQ(main->GetS(), 20);
  EXPECT_EQ(main->GetV(), 15);
  EXPECT_EQ(main->GetF(), 10);
  EXPECT_EQ(main->GetR(), 0);
  EXPECT_EQ(main->GetA(), 0);
  EXPECT_FALSE(obj.LoadRangeForDualChart(nullptr, 10, 15, 0, false, false, 0, 0));
}

}  // namespace

namespace {

TEST_F(DualChartTest, CrosshairFindsTheBarByDate) {
  SetBars({20240603, 20240604, 20240605, 20240606});
  double top = 200, bottom = 0;
  ASSERT_TRUE(obj.MergeDualChartRange(nullptr, CRect(0, 0, 200, 100), 0, top, bottom, true));
  CStockAttr attr("2330", 1, 0);
  const CRect area(0, 0, 200, 100), label(200, 0, 240, 100), axis(0, 100, 200, 120);
  // Produces the expected text through the ordinary crosshair method for a known bar index, so the
  // test doesn't fix the date format.
  auto plainDate = [&](int bar) {
    ToolAnchor a{};
    a.nBar = bar;
    a.dValue = 100;
    std::string value, date;
    EXPECT_TRUE(obj.CalcCrosshairLabels(&attr, &mode, nullptr, a, 0, area, label, axis, nullptr,
                                        false, false, &value, &date, nullptr, nullptr, false));
    return date;
  };
  ToolAnchor anchor{};
  anchor.nBar = 0;  // the slot of the first symbol, not this model's bar
  anchor.nDate = 20240605;
  anchor.dValue = 100;
  std::string value, date;
  POINT datePt{};
  // The last three arguments are the slot and the visible slot range of the shared axis. Slot 5 of
  // 0 to 9 is valid even though this model has only four bars, because it places the label while
  // the anchor's date picks the bar.
  ASSERT_TRUE(obj.CalcDualChartCrosshairLabels(&attr, &mode, nullptr, anchor, 0, area, label, axis,
                                               nullptr, false, false, &value, &date, nullptr,
                                               &datePt, 5, 0, 9));
  EXPECT_EQ(date, plainDate(2)) << "the bar of that date";
  EXPECT_EQ(datePt.x, CTAObj::BarToX(area, 5, 0, 9));
  EXPECT_EQ(datePt.y, axis.top + 2);
  anchor.nDate = 20240612;  // a date this symbol did not trade: the anchor's own
  ASSERT_TRUE(obj.CalcDualChartCrosshairLabels(&attr, &mode, nullptr, anchor, 0, area, label, axis,
                                               nullptr, false, false, &value, &date, nullptr,
                                               nullptr, 5, 0, 9));
  EXPECT_NE(date, plainDate(2));
  // The inequality above would also hold for an empty text, so this checks that the day of the
  // anchor's date really appears.
  EXPECT_NE(date.find("12"), std::string::npos) << date;
}

}  // namespace

TEST_F(DualChartTest, PriceAxisLabelsFollowTheMainChartsRule) {
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 200));
  // Measured on the same context because the axis is drawn with a null font. The label positions
  // are built from this height: B starts half a label below A and overlaps it, while C clears A by
  // 2 pixels.
  const int h = dc.GetTextExtent("9").cy;
  obj.m_priceLabels = {{20, "A"}, {20 + h / 2, "B"}, {20 + h + 2, "C"}, {199, "D"}};
  const CRect area(0, 0, 300, 200), label(300, 0, 350, 200), paint(0, 0, 400, 200);
  obj.DrawDualChartPriceAxis(&dc, nullptr, area, label, paint, true, nullptr, DT_RIGHT);
  const std::vector<CRect> grid = Fills(rec, Slot(73));
  // Skipping a label doesn't skip its grid line: B and D have no text but still get their lines.
  ASSERT_EQ(grid.size(), 4u) << rec.Dump();
  EXPECT_EQ(grid[0], CRect(0, 20, 300, 21));
  std::vector<std::string> texts;
  for (const win::DrawRecord& r : Top(rec, "DrawText")) {
    texts.push_back(r.text);
    EXPECT_EQ(r.colour, Slot(222));
    EXPECT_EQ(r.flags & (DT_RIGHT | DT_SINGLELINE | DT_VCENTER),
              DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"A", "C"}))
      << "an overlapping label is skipped; one reaching below the label rect ends them";
  EXPECT_EQ(Top(rec, "DrawText")[0].rc, CRect(300, 20 - h / 2, 350, 20 - h / 2 + h));

  rec.Clear();
  obj.DrawDualChartPriceAxis(&dc, nullptr, CRect(0, 0, 300, h - 1), CRect(300, 0, 350, h - 1),
                             paint, false, nullptr, DT_RIGHT);
  EXPECT_TRUE(Top(rec, "DrawText").empty()) << "no labels in an area lower than a digit";
}

TEST_F(DualChartTest, HighAndLowLabelsSitAtTheirCloses) {
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 200));
  const CRect area(0, 0, 200, 100);
  SetBars({20240603, 20240604, 20240605});
  double top = 200, bottom = 0;
  ASSERT_TRUE(obj.MergeDualChartRange(nullptr, area, 0, top, bottom, true));
  CStockKey key("2330.TW", 1, 0);
  const std::vector<TADateTime> axis = Axis({20240603, 20240604, 20240605});
  // Bars 2 and 0 are named as the highest and lowest, with closes 105 and 103. The key's
  // formatting shows them as 1.05 and 1.03.
  obj.DrawSecondSymbolLine(&dc, &key, axis, area, 4, 0, 2, false, true, 2, 0, 1);
  std::vector<std::string> plain;
  int halos = 0;
  for (const win::DrawRecord& r : Top(rec, "DrawText")) {
    if (r.colour == Slot(21)) plain.push_back(r.text);
    if (r.colour == Slot(0)) ++halos;
  }
  EXPECT_EQ(plain, (std::vector<std::string>{"1.05", "1.03"})) << rec.Dump();
  EXPECT_EQ(halos, 4) << "each label is haloed twice first";
  ASSERT_FALSE(obj.m_highLabelRect.IsRectEmpty());
  const CRect plot = CTAObj::GetPlotRect(area, 4);
  // The added 1 allows the label's bottom edge to touch the y of the close but not to pass it.
  EXPECT_LT(obj.m_highLabelRect.bottom, CTAObj::ValueToY(105, plot, top, bottom, false) + 1)
      << "the highest label stands above the close";
  EXPECT_GE(obj.m_lowLabelRect.top, CTAObj::ValueToY(103, plot, top, bottom, false));

  rec.Clear();
  // The bar indexes stay valid, so only the cleared flag can suppress the labels.
  obj.DrawSecondSymbolLine(&dc, &key, axis, area, 4, 0, 2, false, false, 2, 0, 1);
  EXPECT_TRUE(Top(rec, "DrawText").empty()) << "no labels without the high/low flag";
}
