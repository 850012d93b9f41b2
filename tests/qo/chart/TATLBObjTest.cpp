// The three-line-break model: boxes from closes, box records, settings, colours, series keys,
// the coordinate functions and the date queries.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "qo/chart/TATLBObj.h"
#include "qo/services/SysParam.h"
#include "qo/ta/TAObj.h"
#include "qo/ta/TAServices.h"
#include "tests/qo/chart/TATLBObjTestSupport.h"

namespace {

constexpr int32_t kTLBNoClose = kTLBMissing;

// The boxes text is the expected list as TLBBoxText writes it: U or D for the direction, then the
// low and the high, so D9-12 is a down box from 12 to 9. An empty text expects no box.
struct TLBBoxCase {
  const char* name;
  int lines;
  std::vector<int32_t> closes;
  const char* boxes;
};

}  // namespace

TEST(TATLBObjBoxesTest, BoxesFromClosesByTheLineCount) {
  // A close past the last box's end in its direction adds a box from that end. To reverse, it must
  // go beyond the extreme of the last n boxes, n being the line count, and equal is not enough.
  // After U10-11 U11-12 U12-13, three lines need a close below 10 and two lines one below 11; the
  // new box runs from the last box's near edge, 12, to the close, so 9 gives D9-12.
  const std::vector<TLBBoxCase> cases = {
      {"rises add up boxes", 3, {10, 11, 12, 13}, "U10-11 U11-12 U12-13"},
      {"falls add down boxes", 3, {13, 12, 11}, "D12-13 D11-12"},
      {"a fall inside the last three boxes adds nothing",
       3,
       {10, 11, 12, 13, 11, 10},
       "U10-11 U11-12 U12-13"},
      {"a fall past the lowest of three boxes reverses",
       3,
       {10, 11, 12, 13, 9},
       "U10-11 U11-12 U12-13 D9-12"},
      {"two lines reverse sooner", 2, {10, 11, 12, 13, 10}, "U10-11 U11-12 U12-13 D10-12"},
      {"a rise past the highest of three boxes reverses",
       3,
       {13, 12, 11, 10, 14},
       "D12-13 D11-12 D10-11 U11-14"},
      {"a rise to the highest top is no reversal", 3, {13, 12, 11, 10, 13}, "D12-13 D11-12 D10-11"},
      {"equal closes add nothing", 3, {10, 10, 10, 11, 11, 11}, "U10-11"},
      {"the first box needs two different closes", 3, {10, 10, 10}, ""},
      {"missing closes are passed over",
       3,
       {10, kTLBNoClose, 11, kTLBNoClose, 12},
       "U10-11 U11-12"},
      {"a close that neither passes the box nor the three reverses nothing",
       3,
       {10, 12, 15, 14, 16},
       "U10-12 U12-15 U15-16"},
      {"below the lowest of three", 3, {10, 12, 15, 14, 16, 9}, "U10-12 U12-15 U15-16 D9-15"},
      {"above the lowest of three", 3, {10, 12, 15, 14, 16, 11}, "U10-12 U12-15 U15-16"},
      {"after a fall, the highest top of three is no reversal",
       3,
       {10, 12, 15, 14, 16, 9, 15},
       "U10-12 U12-15 U15-16 D9-15"},
      {"after a fall, above the highest top of three",
       3,
       {10, 12, 15, 14, 16, 9, 17},
       "U10-12 U12-15 U15-16 D9-15 U15-17"},
      {"one line reverses past the last box",
       1,
       {10, 12, 14, 11, 13},
       "U10-12 U12-14 D11-12 U12-13"},
      {"a single close", 3, {10}, ""},
      {"no lines, no boxes", 0, {10, 11, 12, 9}, ""},
      {"a negative line count builds nothing", -1, {10, 11, 12}, ""},
  };
  for (const TLBBoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    TLBModel m;
    m.mode.SetTLBForAllFreqs(c.lines);
    int built = -1;
    ASSERT_NO_FATAL_FAILURE(built = m.Build(c.closes));
    EXPECT_EQ(TLBBoxText(m.obj), c.boxes);
    EXPECT_EQ(built, m.obj.GetBoxCount());
  }
}

TEST(TATLBObjBoxesTest, WithoutKLineSettingsNoBoxIsBuilt) {
  CTATLBObj obj, other;
  obj.SetModeData(&other);  // settings of another class
  const std::vector<QOHistData> bars = TLBBars({10, 11, 12});
  ASSERT_TRUE(obj.SetBoxBars(bars.data(), 3));
  obj.BuildBoxes(nullptr);
  EXPECT_EQ(obj.GetBoxCount(), 0);
  EXPECT_EQ(obj.GetKChartModeData(), nullptr);
  EXPECT_EQ(obj.GetFreq(nullptr), 8);
}

TEST(TATLBObjBoxesTest, ABoxStartsWhereTheBoxItGrowsFromEnds) {
  TLBModel m;
  // Day 0 and 1 equal, day 2 makes the first box; day 3 inside; day 4 the second box; days 5
  // and 6 two more; day 7 falls below the three boxes before it.
  ASSERT_NO_FATAL_FAILURE(m.Build({10, 10, 12, 11, 13, 14, 15, 9}));
  ASSERT_EQ(TLBBoxText(m.obj), "U10-12 U12-13 U13-14 U14-15 D9-14");
  const std::vector<TLBBox>& boxes = m.obj.GetBoxes();
  EXPECT_EQ(boxes[0].nFirstDate, 20260105) << "the first box starts at the first close";
  EXPECT_EQ(boxes[0].nLastDate, 20260107);
  EXPECT_EQ(boxes[1].nFirstDate, 20260107) << "a rise starts where the last box ended";
  EXPECT_EQ(boxes[1].nLastDate, 20260109);
  // The new box has index 4, and three lines step back to box 1, which ended on 20260109. Starting
  // at the last box's end, as a rise does, would give 20260111.
  EXPECT_EQ(boxes[4].nFirstDate, boxes[1].nLastDate)
      << "a reversal starts where the box three back ended";
  EXPECT_EQ(boxes[4].nLastDate, 20260112);
  // The last bar's prices and volume.
  EXPECT_EQ(boxes[1].nClose, 13);
  // The record keeps the prices of the bar that completed the box, not the box's own range: the
  // bar's high of 14 lies above the box top of 13.
  EXPECT_EQ(boxes[1].nHigh, 14);
  EXPECT_EQ(boxes[1].dVolume, 100);
}

TEST(TATLBObjBoxesTest, AReversalWithFewerBoxesThanLinesStartsAtTheFirstBox) {
  TLBModel m;
  ASSERT_NO_FATAL_FAILURE(m.Build({10, 12, 14, 9}));
  // Two boxes stand where three lines are asked, and the reversal is tested against those two: 9
  // is below their lowest, 10. The start then falls to box 0, which ended on 20260106.
  ASSERT_EQ(TLBBoxText(m.obj), "U10-12 U12-14 D9-12");
  const std::vector<TLBBox>& boxes = m.obj.GetBoxes();
  EXPECT_EQ(boxes[2].nFirstDate, boxes[0].nLastDate) << "not the last box's end";
  EXPECT_NE(boxes[2].nFirstDate, boxes[1].nLastDate);
}

TEST(TATLBObjBoxesTest, UndatedBarsMayMakeTheFirstBoxOnly) {
  TLBModel m;
  std::vector<QOHistData> bars = TLBBars({10, 12, 14, 20, 15});
  bars[0].nDate = 0;
  bars[1].nDate = 0;
  bars[3].nDate = 0;  // would add a box were it dated
  m.key.SetHistData(8, bars, 20260109);
  ASSERT_TRUE(m.obj.LoadBars(&m.colors, &m.key, true, false));
  ASSERT_TRUE(m.obj.SetBoxBars(bars.data(), static_cast<int>(bars.size())));
  // The undated 10 and 12 still make U10-12 and the dated 14 adds a box. The undated 20 is passed
  // over; taken in, it would have made U14-20, and the 15 after it could not have added U14-15.
  EXPECT_EQ(m.obj.BuildBoxes(), 3);
  EXPECT_EQ(TLBBoxText(m.obj), "U10-12 U12-14 U14-15");
  EXPECT_EQ(m.obj.GetBoxes()[0].nFirstDate, 0);
}

TEST(TATLBObjBoxesTest, AFailedCheckKeepsTheBoxesAndNoFirstBoxEmptiesThem) {
  TLBModel m;
  ASSERT_EQ(m.Build({10, 11, 12}), 2);
  m.mode.SetTLBForAllFreqs(0);
  // BuildBoxes returns 0 although two boxes are still held, so a caller cannot take a 0 for an
  // empty list; GetBoxCount tells that. The line count and the bars have to be checked before the
  // old list is cleared.
  EXPECT_EQ(m.obj.BuildBoxes(), 0);
  EXPECT_EQ(TLBBoxText(m.obj), "U10-11 U11-12") << "without a line count";
  m.mode.SetTLBForAllFreqs(3);
  m.obj.LoadBars(&m.colors, &m.key, false, false);  // no bars held any more
  EXPECT_EQ(m.obj.BuildBoxes(), 0);
  EXPECT_EQ(TLBBoxText(m.obj), "U10-11 U11-12") << "without bars";
  EXPECT_EQ(m.Build({10, 10, 10}), 0);
  EXPECT_EQ(m.obj.GetBoxCount(), 0) << "bars without two different closes";
}

TEST(TATLBObjBoxesTest, BoxRecordValuesAndCopies) {
  TLBBox b;
  EXPECT_EQ(b.nLastDate, 0);
  EXPECT_EQ(b.dVolume, TLB_NO_VALUE);
  EXPECT_EQ(b.nClose, kTLBMissing);
  EXPECT_EQ(b.GetValue(0), TLB_NO_VALUE);
  // Writing index 2 of an empty list grows it to three and fills the gap with 0.0. A skipped index
  // therefore reads as a real zero, while one outside the list reads as TLB_NO_VALUE.
  b.SetValue(7.5, 2);
  ASSERT_EQ(b.values.size(), 3u);
  EXPECT_EQ(b.GetValue(0), 0.0);
  EXPECT_EQ(b.GetValue(2), 7.5);
  EXPECT_EQ(b.GetValue(3), TLB_NO_VALUE);
  EXPECT_EQ(b.GetValue(-1), TLB_NO_VALUE);
  TLBBox c = TLBMakeBox(1, 2, 1, 20260105);
  c = b;
  EXPECT_EQ(c.values, b.values);
  EXPECT_EQ(c.nLastDate, 0);
}

TEST(TATLBObjBoxesTest, BoxColoursByDirection) {
  TLBModel m;
  // The third argument is the direction, 1 for up as TLBBoxText prints it. Direction 0 shares
  // colour 21 with an index outside the list, so a bad index gives a usable colour instead of a
  // read past the end.
  m.obj.SetBoxes({TLBMakeBox(1, 2, 1, 20260105), TLBMakeBox(1, 2, 2, 20260106),
                   TLBMakeBox(1, 2, 3, 20260107), TLBMakeBox(1, 2, 0, 20260108)});
  EXPECT_EQ(m.obj.GetBoxColor(0), m.colors.GetColor(28));
  EXPECT_EQ(m.obj.GetBoxColor(1), m.colors.GetColor(29));
  EXPECT_EQ(m.obj.GetBoxColor(2), m.colors.GetColor(258));
  EXPECT_EQ(m.obj.GetBoxColor(3), m.colors.GetColor(21));
  EXPECT_EQ(m.obj.GetBoxColor(9), m.colors.GetColor(21));
  EXPECT_EQ(m.obj.GetBoxColor(-1), m.colors.GetColor(21));
}

TEST(TATLBObjBoxesTest, RemovingBoxesShiftsTheRest) {
  TLBModel m;
  m.obj.SetBoxes({TLBMakeBox(1, 2, 1, 20260105), TLBMakeBox(2, 3, 1, 20260106),
                   TLBMakeBox(3, 4, 1, 20260107), TLBMakeBox(4, 5, 1, 20260108)});
  // The arguments are the first index and the count: boxes 1 and 2 go, and the box at 3 moves down
  // to 1. A first index past the end, as in the later call with 5, changes nothing.
  m.obj.RemoveBoxes(1, 2);
  EXPECT_EQ(TLBBoxText(m.obj), "U1-2 U4-5");
  m.obj.RemoveLastBox();
  EXPECT_EQ(TLBBoxText(m.obj), "U1-2");
  m.obj.RemoveBoxes(5, 1);
  EXPECT_EQ(m.obj.GetBoxCount(), 1);
}

TEST(TATLBObjModelTest, FrequencyOfTheChart) {
  TLBModel m(1);
  m.mode.SetTypeForAllFreqs(6);
  EXPECT_EQ(m.obj.GetFreq(nullptr), 8) << "a tick frequency shows daily boxes";
  m.mode.SetTypeForAllFreqs(0);
  EXPECT_EQ(m.obj.GetFreq(nullptr), 1);
  m.mode.SetFreq(12);
  CTLBKey key;
  key.SetAdjustDataAvailable(false);
  EXPECT_EQ(m.obj.GetFreq(&key), 9) << "adjusted weekly falls back to weekly";
  key.SetAdjustDataAvailable(true);
  EXPECT_EQ(m.obj.GetFreq(&key), 12);
}

TEST(TATLBObjModelTest, HistoryCodesFollowTheSystemParameter) {
  CSysParam* param = GetSysParam();
  ASSERT_NE(param, nullptr);
  // The parameter object is shared by the whole process, so its value is saved and put back for
  // later tests. The checks in between are EXPECTs, which do not leave the test early, so the
  // restoring line is reached.
  const BYTE saved = param->GetShowTSEKData();
  CStockAttr listed("2330.TW", 1, 0), future("TXF", 2, 0);
  param->SetShowTSEKData(1);
  // With the parameter on, the listed stock's 8 becomes 24 and its 16 becomes 29, while 11 stays
  // as it is. The future and a null attribute keep their 8.
  EXPECT_EQ(CTATLBObj::MapFreqForSymbol(&listed, 8), 24);
  EXPECT_EQ(CTATLBObj::MapFreqForSymbol(&listed, 16), 29);
  EXPECT_EQ(CTATLBObj::MapFreqForSymbol(&listed, 11), 11);
  EXPECT_EQ(CTATLBObj::MapFreqForSymbol(&future, 8), 8);
  EXPECT_EQ(CTATLBObj::MapFreqForSymbol(nullptr, 8), 8);
  param->SetShowTSEKData(0);
  EXPECT_EQ(CTATLBObj::MapFreqForSymbol(&listed, 8), 8);
  param->SetShowTSEKData(saved);
}

TEST(TATLBObjModelTest, DataTypesOfIndicators) {
  const std::vector<std::pair<int, int>> cases = {
      {1, 1},     {4, 1},     {5, 2},   {41, 2},  {22, 17}, {25, 17}, {101, 17}, {107, 17},
      {2008, 19}, {27, 19},   {38, 41}, {39, 57}, {47, 99}, {52, 89}, {103, 60}, {201, 28},
      {213, 40},  {2007, 59}, {46, 0},  {53, 0},  {0, 0},   {3001, 0}};
  for (const auto& [id, type] : cases)
    EXPECT_EQ(CTATLBObj::GetDataTypeForIndicator(id), type) << "indicator " << id;
  // Ids the standard chart reads a TA data type for compute on this chart's bars.
  for (const int id : {46, 53, 214, 215, 218, 3501, 3502, 3513}) {
    EXPECT_GT(CTAObj::GetDataTypeForIndicator(id), 0) << "indicator " << id;
    EXPECT_EQ(CTATLBObj::GetDataTypeForIndicator(id), 0) << "indicator " << id;
  }
}

namespace {

class CTLBLookup : public ITAServices {
 public:
  BOOL LookUpSymbolGetInt(int nField, const std::string& id, const std::string&,
                          int& out) override {
    // One pair is known, field 110 of TSE. For the rest out stays untouched, so the caller has to
    // go by the return value.
    if (nField != 110 || id != "TSE") return FALSE;
    out = 7;
    return TRUE;
  }
  void GetSymbolDisplayName(std::string& out, const std::string& id, bool) override { out = id; }
  bool IsShowTSEKData() override { return false; }
  bool IsFrameDispModeTwo() override { return false; }
  BOOL GetSymbolColor(const std::string&, const IColorScheme*, COLORREF&) override { return FALSE; }
};

}  // namespace

TEST(TATLBObjModelTest, SeriesKeysOfSubCharts) {
  TLBModel m;
  CTLBLookup lookup;
  m.obj.SetServices(&lookup);
  CKChartSubSetting sub;
  EXPECT_EQ(m.obj.GetSeriesName(nullptr), "");
  sub.SetIndicatorId(1, 38);
  sub.SetParamText("ABC");
  EXPECT_EQ(m.obj.GetSeriesName(&sub), "ABC");
  sub.SetIndicatorId(1, 37);
  sub.SetParamText("TSE");
  // For indicator 37 the key is the parameter text, a comma and the number from the lookup, 7
  // here. When the lookup fails, the whole key is empty rather than the bare symbol. Indicator 38
  // gives its text back although the lookup does not know ABC.
  EXPECT_EQ(m.obj.GetSeriesName(&sub), "TSE,7");
  sub.SetParamText("NONE");
  EXPECT_EQ(m.obj.GetSeriesName(&sub), "");
  sub.SetIndicatorId(1, 5);
  EXPECT_EQ(m.obj.GetSeriesName(&sub), "");
}

// ---- coordinates ----

TEST(TATLBObjCoordTest, TimeLabelsByGrain) {
  TLBBox b;
  b.nLastDate = 20240517;
  b.nLastTime = 93500;
  struct Case {
    int grain;
    bool withDate;
    int32_t calDate;
    const char* text;
  };
  // Grain 0 writes year and month, 1 month and day, and the tested grains 2, 4 and 6 the time,
  // with the date before it when asked. Grains 7 and -1 leave the caller's text as it was.
  const std::vector<Case> cases = {
      {0, false, 0, "2024/05"},       {1, false, 0, "5/17"},
      {4, false, 0, "09:35"},         {2, true, 0, "5/17  09:35"},
      {6, true, 20240518, "5/18  09:35"},  // the calendar date when there is one
      {1, false, 20240518, "5/18"},   {7, true, 0, "kept"},
      {-1, false, 0, "kept"},
  };
  for (const Case& c : cases) {
    b.nLastCalDate = c.calDate;
    std::string text = "kept";
    CTATLBObj::FormatTimeLabel(&b, c.withDate, &text, c.grain);
    EXPECT_EQ(text, c.text) << "grain " << c.grain;
  }
  std::string text = "kept";
  CTATLBObj::FormatTimeLabel(nullptr, true, &text, 1);
  EXPECT_EQ(text, "kept") << "no box";
}

TEST(TATLBObjCoordTest, BarToX) {
  struct Case {
    RECT plot;
    int index, first, last, x;
  };
  // The pitch is the plot width divided by the slot count in whole pixels, and x is the middle of
  // the slot. In the third case 31 / 3 = 10 and index 3 is one slot after 2, so x is 10 + 10 + 5 =
  // 25. A range that ends before it starts, or starts below 0, gives 0.
  const std::vector<Case> cases = {
      {{0, 0, 100, 50}, 0, 0, 9, 5},  {{0, 0, 100, 50}, 9, 0, 9, 95},
      {{10, 0, 41, 50}, 3, 2, 4, 25},  // 31 / 3 = 10 pixels a box
      {{0, 0, 100, 50}, 3, 5, 4, 0},  {{0, 0, 100, 50}, 3, -1, 4, 0},
      {{0, 0, 100, 50}, 3, 0, -1, 0},
      // 105 pixels for ten slots: a pitch of 10, pixels 110-114 belong to no slot.
      {{10, 0, 115, 50}, 0, 0, 9, 15}, {{10, 0, 115, 50}, 9, 0, 9, 105},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CTATLBObj::BarToX(&c.plot, c.index, c.first, c.last), c.x)
        << c.index << " of " << c.first << ".." << c.last;
  EXPECT_EQ(CTATLBObj::BarToX(nullptr, 0, 0, 1), 0);
}

TEST(TATLBObjCoordTest, ValueToYAndBack) {
  struct Case {
    double value;
    double max, min;
    bool log;
    int y;
  };
  const double e = std::exp(1.0);
  // Values are measured from the bottom: 175 is three quarters up, so row 25 of 100. In log mode
  // the logarithms are compared, and e lies halfway between 1 and e squared. A value outside is
  // not clamped, as 250 lands above the plot. Equal bounds must not reach a division by max - min.
  const std::vector<Case> cases = {
      {150, 200, 100, false, 50},  {200, 200, 100, false, 0}, {100, 200, 100, false, 100},
      {175, 200, 100, false, 25},  {e, e * e, 1, true, 50},   {e * e, e * e, 1, true, 0},
      {250, 200, 100, false, -49}, {5, 7, 7, false, 100},  // a flat range sits at the bottom
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CTATLBObj::ValueToY(c.value, 0, 0, 10, 100, c.max, c.min, c.log), c.y)
        << c.value << (c.log ? " log" : "");
  }
  // Here the minimum comes before the maximum, the other way round from ValueToY; swapping them
  // would turn the scale upside down.
  EXPECT_DOUBLE_EQ(CTATLBObj::YToValue(0, 0, 10, 100, 50, 100, 200, false), 150);
  EXPECT_DOUBLE_EQ(CTATLBObj::YToValue(0, 0, 10, 100, 0, 100, 200, false), 200);
  EXPECT_NEAR(CTATLBObj::YToValue(0, 0, 10, 100, 50, 1, e * e, true), e, 1e-9);
  EXPECT_DOUBLE_EQ(CTATLBObj::YToValue(0, 20, 10, 20, 20, 100, 200, false), 100);
}

TEST(TATLBObjCoordTest, XToBarBarWidthAndPlot) {
  EXPECT_EQ(CTATLBObj::XToBar(10, 0, 115, 0, 15, 10), 0);
  EXPECT_EQ(CTATLBObj::XToBar(10, 0, 115, 0, 109, 10), 9);
  EXPECT_EQ(CTATLBObj::XToBar(10, 0, 115, 0, 9, 10), 0) << "-0.1 truncates toward zero";
  EXPECT_EQ(CTATLBObj::XToBar(10, 0, 110, 0, 10, 10), 0);
  EXPECT_EQ(CTATLBObj::XToBar(10, 0, 110, 0, 29, 10), 1);
  EXPECT_EQ(CTATLBObj::XToBar(10, 0, 110, 0, 109, 10), 9);
  EXPECT_EQ(CTATLBObj::XToBar(10, 0, 110, 0, 50, 0), 0);
  // Five pixels for ten slots make a whole-pixel pitch of 0, which must be caught before x is
  // divided by it.
  EXPECT_EQ(CTATLBObj::XToBar(10, 0, 15, 0, 50, 10), 0);

  // Entries are plot width, box count and expected box width. The widths are odd, from 3 to 41,
  // and fit when two more pixels still stay below the pitch: 431 / 10 = 43.1 leaves room for 41 +
  // 2, while 430 / 10 = 43 does not and gives 39.
  const std::vector<std::vector<int>> widths = {
      {1000, 10, 41}, {431, 10, 41}, {430, 10, 39}, {400, 10, 37}, {40, 10, 3}, {100, 10, 7},
      {30, 10, 3},    {10, 0, 41},   {0, 1, 3},
  };
  for (const auto& w : widths)
    EXPECT_EQ(CTATLBObj::PickBoxWidth(w[0], w[1]), w[2]) << w[0] << " for " << w[1];

  // The sides give way by about half a box, so that the outermost boxes have room: for a width of
  // 5, 3 pixels on the left and 4 on the right. The bottom loses one pixel and the top none.
  EXPECT_EQ(CTATLBObj::GetPlotRect(CRect(0, 0, 100, 50), 5), CRect(3, 0, 96, 49));
  EXPECT_EQ(CTATLBObj::GetPlotRect(CRect(10, 5, 60, 25), 0), CRect(11, 5, 59, 24));
}

TEST(TATLBObjCoordTest, PriceTextsAreCutNotRounded) {
  CStockAttr attr("2330.TW", 1, 0);
  attr.SetDecimalPt(2);
  std::string text;
  CTATLBObj::FormatPrice(&attr, &text, 12399, 1);
  EXPECT_EQ(text, "123.9");
  CTATLBObj::FormatPrice(&attr, &text, 12399, 0);
  EXPECT_EQ(text, "123");
  CTATLBObj::FormatPrice(&attr, &text, 12399, 2);
  EXPECT_EQ(text, "123.99");
}

TEST(TATLBObjModelTest, AccessorsAreSafeOnAnEmptyObject) {
  CTATLBObj obj;
  EXPECT_EQ(obj.GetBoxCount(), 0);
  EXPECT_EQ(obj.GetBoxTime(nullptr, nullptr, 0), 0);
  EXPECT_EQ(obj.GetMaxLookback(), 0);
  EXPECT_EQ(obj.GetDateLabelKind(), -1);
  EXPECT_TRUE(obj.HasVolume());
  // The bounds start the wrong way round, so the first volume counted replaces both; a high below
  // the low means that nothing has been counted yet.
  EXPECT_EQ(obj.GetVolumeHigh(), -1e9);
  EXPECT_EQ(obj.GetVolumeLow(), 1e9);
  EXPECT_EQ(obj.GetRealtimeOffset(), -1);
  EXPECT_FALSE(obj.GetLogScale());
  EXPECT_EQ(obj.GetAreaMax(7), 0.0);
  EXPECT_EQ(obj.GetColor(21), 0u);
  int32_t date = 5;
  obj.GetCursorDate(0, 20260105, &date, true);
  EXPECT_EQ(date, 20260105) << "no bars: the fallback date";
  int days = 0;
  obj.GetDaySpan(20260105, 8, &days);
  EXPECT_EQ(days, 1);
}

TEST(TATLBObjModelTest, VolumeRangeOfTheVisibleBoxes) {
  TLBModel m;
  std::vector<TLBBox> boxes = {TLBMakeBox(1, 2, 1, 20260105), TLBMakeBox(2, 3, 1, 20260106),
                                  TLBMakeBox(3, 4, 1, 20260107), TLBMakeBox(4, 5, 1, 20260108)};
  boxes[0].dVolume = 900;  // not visible
  boxes[1].dVolume = 50;
  boxes[2].dVolume = 70;
  boxes[3].dVolume = 500;
  boxes[3].nLow = 0;  // no prices: not counted
  m.obj.SetBoxes(boxes);
  // Both ends of the visible range count: boxes 1 to 3 are looked at, and box 0 with its 900 is
  // not. Box 3 drops out for its low of 0, which leaves 50 and 70.
  m.obj.SetFirstVisibleBox(1);
  m.obj.SetLastVisibleBox(3);
  m.obj.CalcVisibleVolumeRange();
  EXPECT_EQ(m.obj.GetVolumeHigh(), 70);
  EXPECT_EQ(m.obj.GetVolumeLow(), 50);
}

TEST(TATLBObjPeriodTest, TheBoxOfAMomentByFrequency) {
  TLBModel m;
  // Boxes ending on Mon 5 Jan, Tue 6 Jan, Fri 9 Jan, Mon 12 Jan and Mon 2 Feb 2026.
  std::vector<TLBBox> boxes;
  for (int32_t d : {20260105, 20260106, 20260109, 20260112, 20260202})
    boxes.push_back(TLBMakeBox(1, 2, 1, d));
  m.obj.SetBoxes(boxes);
  const int records = 1;
  struct Case {
    const char* name;
    int freq;
    int32_t date;
    int box;
  };
  // A day has to match exactly, while weeks and months take the last box inside them: Wednesday 7
  // January shares its week with the box of Friday 9 January, index 2, and 20 January gives the
  // month's last box, 12 January, index 3.
  for (const Case& c : std::vector<Case>{
           {"a day finds its box", 8, 20260109, 2},
           {"a day without a box finds none", 8, 20260107, -1},
           {"a week takes the last box of the week", 9, 20260107, 2},
           {"the next week", 12, 20260113, 3},
           {"a month takes the last box of the month", 10, 20260120, 3},
           {"a year code searches by month", 16, 20260203, 4},
           {"no date, no box", 8, 0, -1}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(m.obj.FindBoxInPeriod(c.freq, c.date, 0, &records, m.obj.GetBoxCount(), 6), c.box);
  }
  EXPECT_EQ(m.obj.FindBoxInPeriod(8, 20260109, 0, nullptr, m.obj.GetBoxCount(), 6), -1)
      << "without the series' records";
}

TEST(TATLBObjPeriodTest, SamePeriodByFrequency) {
  struct Case {
    const char* name;
    int freq;
    int32_t a, b;
    bool extend;
    bool same;
  };
  // Weeks run from Sunday to Saturday, so 6 and 7 January 2024 are in different ones. With extend
  // set, two dates count as one period when neither is past the last history date, 20240110;
  // 20240111 fails by a day. An unusable date is answered with true before the frequency matters:
  // the empty date gives true at frequency 2, where two equal dates give false.
  const std::vector<Case> cases = {
      {"Sunday and Saturday of one week", 9, 20240107, 20240113, false, true},
      {"Saturday and the Sunday after", 9, 20240106, 20240107, false, false},
      {"two weeks the history covers", 9, 20231220, 20240106, true, true},
      {"one month", 10, 20240115, 20240131, false, true},
      {"January of two years", 10, 20230115, 20240120, true, false},
      {"two months the history covers", 10, 20231215, 20240105, true, true},
      {"one day", 8, 20240108, 20240108, false, true},
      {"two days the history covers", 8, 20240108, 20240109, true, true},
      {"a day past the history", 8, 20240111, 20240110, true, false},
      {"two days without extending", 8, 20240108, 20240109, false, false},
      {"a missing date", 8, 0, 20240109, false, true},
      {"the empty date", 2, 20240109, 19700101, false, true},
      {"no calendar date", 8, 20241341, 20240109, false, true},
      {"minutes", 2, 20240109, 20240109, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLBModel m(c.freq);
    m.obj.SetLastHistDate(20240110);
    EXPECT_EQ(m.obj.IsSamePeriod(nullptr, c.a, c.b, c.extend), c.same);
  }
}

TEST(TATLBObjPeriodTest, AQuarterIsCurrentWhileTheEndDateIsInTheNewestBarsMonth) {
  TLBModel m(14);
  m.key.SetHistData(14, TLBBars({100, 101}, 20240330), 20240331);
  for (const auto& [end, current] : std::vector<std::pair<int32_t, bool>>{
           {20240315, true}, {20240331, true}, {20240402, false}, {20250101, false}}) {
    SCOPED_TRACE(end);
    m.key.SetEndDate(end);
    // The newest bar is of 31 March 2024, and year and month are compared with it. An end date of
    // 15 March therefore counts although it is before the bar, and 2 April does not although it is
    // two days after.
    EXPECT_EQ(m.obj.IsQHYPeriodCurrent(&m.key, 14), current);
    EXPECT_EQ(m.obj.IsSamePeriod(&m.key, 20230101, 20240101, false), current)
        << "the dates play no part";
  }
  EXPECT_TRUE(m.obj.IsQHYPeriodCurrent(nullptr, 14));
  CTLBKey bare;
  bare.SetEndDate(20240402);
  EXPECT_FALSE(m.obj.IsQHYPeriodCurrent(&bare, 14)) << "no newest bar";
}

TEST(TATLBObjPeriodTest, TimeMarksOfTheBoxesAddToTheCounts) {
  TLBModel m(2);
  m.obj.SetBoxes({TLBMakeBox(1, 2, 1, 20231229, 133000), TLBMakeBox(1, 2, 1, 20240102, 90000),
                  TLBMakeBox(1, 2, 1, 20240102, 91500), TLBMakeBox(1, 2, 1, 20240102, 93000),
                  TLBMakeBox(1, 2, 1, 20240103, 90000)});
  m.obj.SetFirstVisibleBox(1);
  TimeMarkCounts marks;
  marks.counts[TimeMarkCounts::DAYS] = 10;  // the caller's counts grow
  ASSERT_EQ(m.obj.CountBoxTimeMarks(&marks), 1);
  // Counting starts at the first visible box, index 1. From there on the boxes fall on two days, 2
  // and 3 January, so the caller's 10 becomes 12, and 09:15 and 09:30 are the two quarter hours.
  EXPECT_EQ(std::vector<int>(std::begin(marks.counts), std::end(marks.counts)),
            (std::vector<int>{1, 12, 1, 1, 2, 2, 2}))
      << "months, days, hours, half and quarter hours, five minutes, minutes";
  EXPECT_EQ(m.obj.CountBoxTimeMarks(nullptr), 0);
  m.obj.SetBoxes({});
  EXPECT_EQ(m.obj.CountBoxTimeMarks(&marks), 0);
}

TEST(TATLBObjPeriodTest, FrequencyTextsAreTheChartNames) {
  EXPECT_EQ(CTATLBObj::GetFrequencyText(0, 8), "日線");
  EXPECT_EQ(CTATLBObj::GetFrequencyText(99, 5), "15分");
}

TEST(TATLBObjPeriodTest, IntradayBoxesByMinuteAndDualChartsByCalendarDate) {
  TLBModel m(2);
  std::vector<TLBBox> boxes = {TLBMakeBox(1, 2, 1, 20260105, 90100),
                               TLBMakeBox(1, 2, 1, 20260105, 90130),
                               TLBMakeBox(1, 2, 1, 20260105, 90200),
                               TLBMakeBox(1, 2, 1, 0, 90300)};
  boxes[2].nLastCalDate = 20260106;  // a night session's bar
  m.obj.SetBoxes(boxes);
  const int records = 1;
  const int n = m.obj.GetBoxCount();
  // Seconds are dropped, so 09:01:45 matches both 09:01:00 and 09:01:30. The first of them is
  // taken, the opposite of weeks and months.
  EXPECT_EQ(m.obj.FindBoxInPeriod(2, 20260105, 90145, &records, n, 6), 0)
      << "the first box of the minute";
  EXPECT_EQ(m.obj.FindBoxInPeriod(2, 20260105, 90200, &records, n, 6), 2);
  EXPECT_EQ(m.obj.FindBoxInPeriod(2, 20260106, 90200, &records, n, 6), -1);
  // Box 2 has the trading date 5 January and the calendar date 6 January, so type 4 finds it under
  // the 6th and type 6 under the 5th.
  EXPECT_EQ(m.obj.FindBoxInPeriod(2, 20260106, 90200, &records, n, 4), 2)
      << "chart type 4 goes by the calendar date";
  EXPECT_EQ(m.obj.FindBoxInPeriod(2, 20260105, 90130, &records, n, 4), 0)
      << "a box without a calendar date by its trading date";
  EXPECT_EQ(m.obj.FindBoxInPeriod(2, 20260105, 90300, &records, n, 6), -1)
      << "an undated box is never found";
  // The fifth argument bounds the search: with 2, boxes 0 and 1 are looked at, and the match at
  // index 2 is out of reach.
  EXPECT_EQ(m.obj.FindBoxInPeriod(2, 20260105, 90200, &records, 2, 6), -1)
      << "only the boxes asked for";
}
