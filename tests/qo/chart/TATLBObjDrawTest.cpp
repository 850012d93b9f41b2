// The three-line-break model's drawing: boxes as pixel pictures, the legend and box states,
// time labels, marks and the title line without a symbol.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/chart/TATLBObj.h"
#include "qo/document/FontMgr2.h"
#include "qo/ta/TADate.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "tests/qo/chart/TATLBObjTestSupport.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/Surface.h"

namespace {

// Checks what the three-line-break model draws, from hand-made boxes, marks and labels put
// straight into a TLBModel. The drawing calls run against one of two targets: a small bitmap read
// back as a text picture, where exact pixels matter, or a recording DC, whose list of calls gives
// texts, colours and rectangles. The fixture first brings up string resources, fonts and three
// fixed colours. Tests that need a main series load it through TLBMainSeries and then replace the
// boxes with their own, so the bars settle the counts and the boxes settle the picture.
constexpr COLORREF kTLBWhite = RGB(255, 255, 255);
constexpr COLORREF kTLBRed = RGB(255, 0, 0);
constexpr COLORREF kTLBBlue = RGB(0, 0, 255);

// A memory DC with its own bitmap, filled white.
struct TLBMemDc {
  CDC dc;
  CBitmap bmp;
  // The bitmap selected before bmp. Members are destroyed in reverse order, so bmp goes while dc
  // still exists; the destructor puts this one back first, so that bmp is no longer selected when
  // it is deleted.
  CBitmap* old = nullptr;
  TLBMemDc(int cx, int cy) {
    dc.CreateCompatibleDC(nullptr);
    bmp.CreateCompatibleBitmap(&dc, cx, cy);
    old = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, cx, cy, kTLBWhite);
  }
  ~TLBMemDc() { dc.SelectObject(old); }
  // '.' white, 'R' red, 'B' blue, 'r' and 'b' their light bodies, '?' anything else.
  std::string Picture() {
    // Rows run from top to bottom and each ends in a newline, so pixel (x, y) is character y *
    // (width + 1) + x. In a bitmap 16 wide, pixel (8, 2) is character 2 * 17 + 8 = 42.
    const win::CSurface& s = *bmp.GetSurface();
    std::string out;
    for (int y = 0; y < s.Height(); ++y) {
      for (int x = 0; x < s.Width(); ++x) {
        const COLORREF c = s.GetPixel(x, y);
        // The light bodies are the full colours mixed half with white: channels at 0 rise to 127
        // and 255 stays. Any other shade becomes '?', so a colour that is slightly off breaks the
        // comparison instead of passing as close enough.
        out += c == kTLBWhite            ? '.'
               : c == kTLBRed            ? 'R'
               : c == kTLBBlue           ? 'B'
               : c == RGB(255, 127, 127) ? 'r'
               : c == RGB(127, 127, 255) ? 'b'
                                         : '?';
      }
      out += '\n';
    }
    return out;
  }
};

class TATLBObjDrawTest : public UiTest {
 protected:
  // The order matters: expected texts come from the string resources, so these load first and a
  // failure there ends the set-up. Term before Init makes the font manager start afresh, whatever
  // state it was in.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
    // Fixes the colours the pictures depend on: 28 is used for up boxes and 29 for down boxes. A
    // test that wants the default colours clears this set.
    m.colors.m_set = {{0, kTLBWhite}, {28, kTLBRed}, {29, kTLBBlue}};
  }
  void TearDown() override {
    GetFontMgr2()->Term();
    m_resources.Unload();
  }

  CResourceLibrary m_resources;
  TLBModel m;
  CStockAttr attr{"2330.TW", 1, 0};
};

}  // namespace

// With 20 at the top, 10 at the bottom and ten rows, one price unit is one row. The box 18-20
// fills rows 0 and 1, which its border uses up, so no light body shows. The flat box at 15 still
// gets one row, row 5. The box of the third kind draws nothing but keeps its slot, which is why
// columns 9 to 11 stay empty.
TEST_F(TATLBObjDrawTest, BoxesAreLightBodiesInABorderOfTheirColour) {
  // Up 10-20, down 18-20 (two pixels high), a third kind, and a flat up box at 15.
  m.obj.SetBoxes({TLBMakeBox(10, 20, 1, 20260105), TLBMakeBox(18, 20, 2, 20260106),
                   TLBMakeBox(10, 20, 3, 20260107), TLBMakeBox(15, 15, 1, 20260108)});
  const QOHistData rec{};
  const CTADataSeries series(0, "", 1, 1, 0, 0, 0, &rec, 1, TA_KIND_HIST);
  TLBMemDc mem(16, 10);
  const CRect plot(0, 0, 16, 10);
  m.obj.DrawBoxes(&mem.dc, &attr, &series, plot, plot, plot, 0, 3, 3, 20, 10, nullptr, false);
  EXPECT_EQ(mem.Picture(),
            ".RRR.BBB........\n"
            ".RrR.BBB........\n"
            ".RrR............\n"
            ".RrR............\n"
            ".RrR............\n"
            ".RrR.........RRR\n"
            ".RrR............\n"
            ".RrR............\n"
            ".RrR............\n"
            ".RRR............\n");

  // Nothing without a series or a symbol.
  TLBMemDc blank(16, 10);
  // Both calls draw on the same white bitmap, one without the symbol and one without the series,
  // so a single coloured pixel from either is enough to fail the check below.
  m.obj.DrawBoxes(&blank.dc, nullptr, &series, plot, plot, plot, 0, 3, 3, 20, 10, nullptr, false);
  m.obj.DrawBoxes(&blank.dc, &attr, nullptr, plot, plot, plot, 0, 3, 3, 20, 10, nullptr, false);
  EXPECT_EQ(blank.Picture().find_first_not_of(".\n"), std::string::npos);
}

// The text depends on the box and the one before it. Up after down gives 41197 and up after up
// 41195; down after up gives 41198, and so does a first down box with nothing before it. Down
// after the third kind gives 41196. Directions 3 and 0 have no state of their own and share 41169.
TEST_F(TATLBObjDrawTest, StateTextsFollowTheDirectionBefore) {
  std::vector<TLBBox> boxes;
  for (int dir : {2, 1, 1, 2, 3, 2, 0}) boxes.push_back(TLBMakeBox(1, 2, dir, 20260105));
  m.obj.SetBoxes(boxes);
  const std::vector<UINT> ids = {41198, 41197, 41195, 41198, 41169, 41196, 41169};
  for (size_t i = 0; i < ids.size(); ++i) {
    std::string text;
    m.obj.GetBoxStateText(&text, static_cast<int>(i));
    EXPECT_EQ(text, win::LoadStringText(ids[i])) << "box " << i;
    // Guards the comparison above: if a string were absent from the resources, both sides could be
    // empty and still match.
    EXPECT_FALSE(text.empty());
  }
  // Seven boxes have indices 0 to 6, so 7 is the first one past the end. Starting from "x" shows
  // that the call empties the text rather than leaving it untouched.
  std::string text = "x";
  m.obj.GetBoxStateText(&text, 7);
  EXPECT_EQ(text, "");
}

// The 3 is the line count the model's settings start with; the test sets none. The state text is
// that of box 1, an up box after a down one, and must begin to the right of the line count.
TEST_F(TATLBObjDrawTest, TheLegendNamesTheLineCountAndTheState) {
  m.obj.SetBoxes({TLBMakeBox(1, 2, 2, 20260105), TLBMakeBox(1, 3, 1, 20260106)});
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 300, 100));
  m.obj.DrawLegend(&dc, &attr, &m.mode, 5, 7, 300, 100, 1, nullptr);
  const std::vector<win::DrawRecord> texts = rec.Find("DrawText");
  ASSERT_EQ(texts.size(), 2u) << rec.Dump();
  EXPECT_EQ(texts[0].text, win::LoadStringText(47375) + "3");
  EXPECT_EQ(texts[0].colour, kTLBRed);
  EXPECT_EQ(texts[0].rc.left, 5);
  EXPECT_EQ(texts[0].rc.top, 7);
  EXPECT_EQ(texts[1].text, win::LoadStringText(41197));
  EXPECT_GT(texts[1].rc.left, texts[0].rc.left);
}

TEST_F(TATLBObjDrawTest, TimeLabelsOfDailyAndMinuteBoxes) {
  struct Case {
    const char* name;
    int freq;
    std::vector<std::pair<int32_t, int32_t>> ends;  // date, time
    // End of the range handed to PlaceTimeLabels. Where 10 lies beyond the boxes held, xLast tells
    // what the positions spread over: a daily chart falls back to its last box (2), a minute chart
    // keeps the whole range (10).
    int last;
    std::vector<std::string> texts;
    std::vector<int> at;  // box of each label
    int xLast;            // the last slot of the x positions
  };
  const std::vector<Case> cases = {
      {"a year change shows the year; the month label on it is dropped",
       8,
       {{20251229, 0}, {20251230, 0}, {20251231, 0}, {20260102, 0}, {20260105, 0}, {20260106, 0}},
       5,
       {"2025/12", "2026/01"},
       {0, 3},
       5},
      {"the box at the end of a daily range gets no label",
       8,
       {{20251229, 0}, {20251230, 0}, {20260102, 0}},
       10,
       {"2025/12"},
       {0},
       2},
      {"a minute chart labels new dates and new minutes, the last box too",
       2,
       {{20260105, 90100}, {20260105, 90100}, {20260105, 90500}, {20260106, 90100}},
       10,
       {"1/05 09:01", "09:05", "1/06 09:01"},
       {0, 2, 3},
       10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLBModel model(c.freq);
    std::vector<TLBBox> boxes;
    for (const auto& [date, time] : c.ends) boxes.push_back(TLBMakeBox(1, 2, 1, date, time));
    model.obj.SetBoxes(boxes);
    TLBMemDc mem(10, 10);
    const CRect plot(0, 0, 2400, 20);
    model.obj.PlaceTimeLabels(&mem.dc, &model.mode, nullptr, plot.left, plot.top, plot.right,
                              plot.bottom, c.freq, 0, c.last);
    EXPECT_EQ(model.obj.GetTimeLabelTexts(), c.texts);
    std::vector<int> xs;
    // The expected positions come from the model's own BarToX, so this checks which box each label
    // belongs to and over how many slots the range is spread, not the pixel arithmetic itself.
    for (int b : c.at) xs.push_back(CTATLBObj::BarToX(&plot, b, 0, c.xLast));
    EXPECT_EQ(model.obj.GetTimeLabelX(), xs);
  }
}

// The peak belongs at row 12 - 10 = 2 over x 8. About halfway down, the legs have covered half of
// their 6 pixels to each side, giving x 5 and 11 at row 6. White at (8, 6) shows that the shape is
// two lines and not a filled triangle.
TEST_F(TATLBObjDrawTest, MarksAreInvertedVsOnTheBottomEdge) {
  auto mark = std::make_shared<TLBMark>();
  mark->xPeak = 8;
  mark->xLeft = 2;
  mark->xRight = 14;
  mark->color = kTLBRed;
  m.obj.GetMarks().push_back(mark);
  TLBMemDc mem(16, 12);
  m.obj.DrawMarks(&mem.dc, CRect(0, 0, 16, 12), 10);
  const std::string pic = mem.Picture();
  const auto at = [&](int x, int y) { return pic[static_cast<size_t>(y * 17 + x)]; };
  EXPECT_EQ(at(8, 2), 'R') << pic;
  EXPECT_EQ(at(5, 6), 'R') << pic;
  EXPECT_EQ(at(11, 6), 'R') << pic;
  EXPECT_EQ(at(8, 6), '.') << pic;
  // Clipped to the given rectangle.
  TLBMemDc clipped(16, 12);
  m.obj.DrawMarks(&clipped.dc, CRect(0, 0, 8, 12), 10);
  // Takes columns 8 to 15 of row 9. Unclipped, the right leg would cross that stretch on its way
  // from x 8 to x 14, so finding no red there shows that the clip at x 8 holds.
  EXPECT_EQ(clipped.Picture().substr(9 * 17 + 8, 8).find('R'), std::string::npos);
}

// Neither a key nor bars are given. The fixed text 41203 still appears, and each value that would
// need data is replaced by "--".
TEST_F(TATLBObjDrawTest, WithoutASymbolTheTitleShowsNoDateAndNoPrices) {
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 1200, 30));
  m.obj.DrawTitleLine(&dc, nullptr, nullptr, CRect(0, 0, 1200, 24), false, RGB(1, 2, 3));
  std::vector<std::string> texts;
  for (const win::DrawRecord& r : rec.Find("DrawText")) texts.push_back(r.text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), win::LoadStringText(41203)), texts.end())
      << rec.Dump();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "--"), 6) << "four prices, volume, change";

  // A title too narrow for the first price stops after the date.
  rec.Clear();
  m.obj.DrawTitleLine(&dc, nullptr, nullptr, CRect(0, 0, 60, 24), false, RGB(1, 2, 3));
  for (const win::DrawRecord& r : rec.Find("DrawText")) EXPECT_NE(r.text, "--") << rec.Dump();
}

namespace {

// The model over a main series of n daily bars (the boxes are the test's own).
void TLBMainSeries(TLBModel& model, CTLBKey& key, int n) {
  std::vector<int32_t> closes(static_cast<size_t>(n), 100);
  key.SetHistData(8, TLBBars(closes), 0);
  ASSERT_TRUE(model.obj.LoadBars(&model.colors, &key, true, false));
  ASSERT_TRUE(model.obj.SetDataRange(&key, n, n, 0));
}

}  // namespace

TEST_F(TATLBObjDrawTest, TheMainChartFramesItsAreaAndDrawsTheVisibleBoxes) {
  CTLBKey key;
  ASSERT_NO_FATAL_FAILURE(TLBMainSeries(m, key, 8));
  std::vector<TLBBox> boxes;
  for (int i = 0; i < 6; ++i)
    boxes.push_back(TLBMakeBox(100 + i, 101 + i, i == 4 ? 2 : 1, 20260105 + i));
  m.obj.SetBoxes(boxes);
  // The scale is set by hand because no range calculation runs in this test; all boxes, from 100
  // to 106, lie inside it.
  m.obj.SetAreaMax(0, 110);
  m.obj.SetAreaMin(0, 100);
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 200));
  const CRect area(0, 0, 322, 201), scale(322, 0, 380, 201);
  // Boxes 2 to 5 of the range 2..9.
  m.obj.DrawMainChart(&dc, &key, &m.mode, area, scale, CRect(0, 0, 400, 200), false, 2, 9, 0, false,
                      false, false, false, RGB(9, 9, 9), nullptr);
  // Of the six boxes, 0 and 1 lie before the range. Boxes 2, 3 and 5 are up and 4 is down, hence
  // three red and one blue fill. Light bodies have other colours and are not counted, so each box
  // counts once.
  int up = 0, down = 0;
  for (const win::DrawRecord& r : rec.Find("FillSolidRect")) {
    up += r.colour == kTLBRed;
    down += r.colour == kTLBBlue;
  }
  EXPECT_EQ(up, 3) << rec.Dump();
  EXPECT_EQ(down, 1) << rec.Dump();
  // The first visible box sits in the first of eight 40-pixel slots of the plot (1..321).
  bool found = false;
  // The first slot is 1 to 41 with its centre at 21. A red fill has to cover that pixel; the right
  // edge of a rectangle is exclusive, hence the strict comparison.
  for (const win::DrawRecord& r : rec.Find("FillSolidRect"))
    if (r.colour == kTLBRed && r.rc.left <= 21 && r.rc.right > 21) found = true;
  EXPECT_TRUE(found) << rec.Dump();

  // Nothing but the frame without settings.
  rec.Clear();
  m.obj.DrawMainChart(&dc, &key, nullptr, area, scale, CRect(0, 0, 400, 200), false, 2, 9, 0, false,
                      false, false, false, RGB(9, 9, 9), nullptr);
  for (const win::DrawRecord& r : rec.Find("FillSolidRect")) EXPECT_NE(r.colour, kTLBRed);
}

// Twelve weekly boxes run from 5 January to 23 March and give three month labels, so kind 0 is
// enough. Twelve daily boxes stay within January, where months would give a single label, so the
// choice moves on to kind 1, days.
TEST_F(TATLBObjDrawTest, DateLabelsTakeTheFirstIntervalWithMoreThanTwoLabels) {
  CTLBKey key;
  ASSERT_NO_FATAL_FAILURE(TLBMainSeries(m, key, 12));
  struct Case {
    const char* name;
    int32_t first;
    int step;  // days between boxes
    int kind;
    std::vector<std::string> texts;
  };
  const std::vector<Case> cases = {
      {"weekly boxes over three months label the months",
       20260105,
       7,
       0,
       {"2026/01", "2026/02", "2026/03"}},
      {"daily boxes in one month label the days", 20260105, 1, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TLBBox> boxes;
    int32_t d = c.first;
    for (int i = 0; i < 12; ++i) {
      boxes.push_back(TLBMakeBox(1, 2, 1, d));
      // Steps through day numbers because dates are packed as yyyymmdd: 20260126 plus 7 would be
      // 20260133, while the day number leads to 20260202.
      d = ta::FromDayNumber(ta::DayNumber(d) + c.step);
    }
    m.obj.SetBoxes(boxes);
    m.obj.SetFirstVisibleBox(0);
    TLBMemDc mem(10, 10);
    ASSERT_TRUE(
        m.obj.CalcDateLabels(&mem.dc, &key, &m.mode, CRect(0, 0, 1202, 100), 1202, 0, true));
    EXPECT_EQ(m.obj.GetDateLabelKind(), c.kind);
    std::vector<std::string> texts;
    for (const TLBPosText& l : m.obj.GetDateLabels()) texts.push_back(l.text);
    // An empty list means the exact texts are not compared; the minimum of three labels and their
    // rising positions are still checked.
    if (!c.texts.empty()) {
      EXPECT_EQ(texts, c.texts);
    }
    EXPECT_GE(texts.size(), 3u);
    for (size_t i = 1; i < m.obj.GetDateLabels().size(); ++i)
      EXPECT_GT(m.obj.GetDateLabels()[i].pos, m.obj.GetDateLabels()[i - 1].pos);
  }
}

// Boxes 0 and 1 end on 5 January and box 2 is the first of 6 January. In slots of 300 / 12 = 25
// pixels the labels crowd, and the new day wins: the first label left belongs to box 2 and carries
// date and time. Kind 6 is preset and the last argument is false, so the interval is not chosen
// anew.
TEST_F(TATLBObjDrawTest, TheFirstNewDayTakesThePlaceOfTheLabelJustBeforeIt) {
  CTLBKey key;
  ASSERT_NO_FATAL_FAILURE(TLBMainSeries(m, key, 12));
  std::vector<TLBBox> boxes = {TLBMakeBox(1, 2, 1, 20260105, 132900),
                                  TLBMakeBox(1, 2, 1, 20260105, 133000)};
  for (int i = 0; i < 10; ++i) boxes.push_back(TLBMakeBox(1, 2, 1, 20260106, 90100 + i * 100));
  m.obj.SetBoxes(boxes);
  m.obj.SetFirstVisibleBox(0);
  m.obj.SetDateLabelKind(6);
  TLBMemDc mem(10, 10);
  const CRect area(0, 0, 302, 100);
  ASSERT_TRUE(m.obj.CalcDateLabels(&mem.dc, &key, &m.mode, area, 302, 0, false));
  ASSERT_FALSE(m.obj.GetDateLabels().empty());
  const CRect plot(1, 0, 301, 100);
  EXPECT_EQ(m.obj.GetDateLabels()[0].text, "1/06  09:01");
  EXPECT_EQ(m.obj.GetDateLabels()[0].pos, CTATLBObj::BarToX(&plot, 2, 0, 11));
}

TEST_F(TATLBObjDrawTest, OnADayChartTheFirstDayChangeAlsoTakesThePlaceOfTheLabelBefore) {
  CTLBKey key;
  ASSERT_NO_FATAL_FAILURE(TLBMainSeries(m, key, 12));
  std::vector<TLBBox> boxes;
  for (int i = 0; i < 12; ++i) boxes.push_back(TLBMakeBox(1, 2, 1, 20260105 + i));
  m.obj.SetBoxes(boxes);
  m.obj.SetFirstVisibleBox(0);
  m.obj.SetDateLabelKind(1);
  TLBMemDc mem(10, 10);
  // Boxes 5 pixels apart: every label overlaps the one before it.
  const CRect area(0, 0, 62, 100);
  ASSERT_TRUE(m.obj.CalcDateLabels(&mem.dc, &key, &m.mode, area, 62, 0, false));
  // Twelve boxes leave one label. It is that of box 1, where the day first changes, and not that
  // of box 0, which came first.
  ASSERT_EQ(m.obj.GetDateLabels().size(), 1u);
  const CRect plot(1, 0, 61, 100);
  EXPECT_EQ(m.obj.GetDateLabels()[0].text, "1/06");
  EXPECT_EQ(m.obj.GetDateLabels()[0].pos, CTATLBObj::BarToX(&plot, 1, 0, 11));
}

// Twenty bars are loaded but only five boxes exist. The labels spread over slots 0 to 4, each 1200
// / 5 = 240 pixels wide; counting bars instead would give 60-pixel slots and labels away from
// their boxes. With this much room, the label of box 0 stays too.
TEST_F(TATLBObjDrawTest, FewerBoxesThanSlotsPlaceTheirLabelsOverTheBoxesThere) {
  CTLBKey key;
  ASSERT_NO_FATAL_FAILURE(TLBMainSeries(m, key, 20));
  std::vector<TLBBox> boxes;
  for (int i = 0; i < 5; ++i) boxes.push_back(TLBMakeBox(1, 2, 1, 20260105 + i));
  m.obj.SetBoxes(boxes);
  m.obj.SetFirstVisibleBox(0);
  m.obj.SetDateLabelKind(1);
  TLBMemDc mem(10, 10);
  const CRect area(0, 0, 1202, 100);
  ASSERT_TRUE(m.obj.CalcDateLabels(&mem.dc, &key, &m.mode, area, 1202, 0, false));
  const CRect plot(1, 0, 1201, 100);
  const std::vector<TLBPosText>& labels = m.obj.GetDateLabels();
  ASSERT_EQ(labels.size(), 5u);
  for (size_t i = 0; i < labels.size(); ++i)
    EXPECT_EQ(labels[i].pos, CTATLBObj::BarToX(&plot, static_cast<int>(i), 0, 4)) << i;
}

// On the daily chart (8) the open 105 is above the reference 100 and takes colour 28, the low 100
// equals it and takes 21, and the high and close of 110 sit at the up limit and take 347, the
// close on background 31. The weekly chart (9) uses 21 throughout. The change is 110 - 104 = +6,
// measured from the bar before and not from the reference.
TEST_F(TATLBObjDrawTest, TitlePricesAreColouredByReferenceAndLimitsOnDailyCharts) {
  CTLBKey key;
  key.SetField(10, 110);  // up limit
  key.SetField(11, 90);   // down limit
  key.SetField(6, 100);   // reference
  std::vector<QOHistData> bars = TLBBars({100, 104, 110}, 20260105);
  for (QOHistData& b : bars) b.nCalDate = b.nDate;  // the newest entry is the one shown
  bars[2].nOpen = 105;
  bars[2].nHigh = 110;
  bars[2].nLow = 100;
  m.colors.m_set.clear();
  struct Case {
    int freq;
    COLORREF open, high, low, close, back;
  };
  const COLORREF s21 = m.colors.GetColor(21);
  const std::vector<Case> cases = {
      {8, m.colors.GetColor(28), m.colors.GetColor(347), s21, m.colors.GetColor(347),
       m.colors.GetColor(31)},
      {9, s21, s21, s21, s21, m.colors.GetColor(20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.freq);
    // No argument of DrawTitleLine carries the frequency; it reaches the title through the model's
    // settings.
    m.mode.SetFreq(c.freq);
    win::CDrawRecorder rec;
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 1600, 30));
    m.obj.DrawTitleLine(&dc, &key, bars.data(), CRect(0, 0, 1600, 24), false, RGB(1, 2, 3));
    std::map<std::string, std::vector<COLORREF>> colours;
    COLORREF closeBack = 0;
    for (const win::DrawRecord& r : rec.Find("DrawText")) {
      colours[r.text].push_back(r.colour);
      // The high and the close both read "110". The close is drawn later, so the background kept
      // after the loop is the close's.
      if (r.text == "110") closeBack = r.colour2;
    }
    ASSERT_EQ(colours["105"].size(), 1u) << rec.Dump();
    EXPECT_EQ(colours["105"][0], c.open);
    EXPECT_EQ(colours["100"].back(), c.low);
    ASSERT_EQ(colours["110"].size(), 2u) << rec.Dump();
    EXPECT_EQ(colours["110"][0], c.high);
    EXPECT_EQ(colours["110"][1], c.close);
    EXPECT_EQ(closeBack, c.back);
    EXPECT_EQ(colours.count("+6"), 1u) << "the change against the entry before";
  }
}

// Label b lies 2 pixels below a and is skipped as overlapping. Label e at 97 is too close to the
// bottom edge at 100 and ends the walk, so f is not reached although 70 would fit: list order
// counts, not position. Grid lines are less strict: a, b, c, d and e get one, which makes five.
TEST_F(TATLBObjDrawTest, ScaleLabelsSkipOverlapsAndStopAtTheBottom) {
  m.obj.GetPriceLabels() = {{10, "a"}, {12, "b"}, {40, "c"}, {60, "d"}, {97, "e"}, {70, "f"}};
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 200));
  const CRect area(0, 0, 300, 100), scale(300, 0, 360, 100);
  m.obj.DrawScaleLabels(&dc, &attr, area, scale, CRect(0, 0, 400, 200), true, 110, 100, nullptr,
                        RGB(1, 2, 3), DT_LEFT);
  std::vector<std::string> texts;
  for (const win::DrawRecord& r : rec.Find("DrawText")) {
    texts.push_back(r.text);
    EXPECT_EQ(r.rc.left, 300);
    EXPECT_EQ(r.colour, RGB(1, 2, 3));
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "c", "d"})) << rec.Dump();
  // A grid line at every label up to the one that ends the walk.
  int grid = 0;
  for (const win::DrawRecord& r : rec.Find("FillSolidRect"))
    grid += r.rc.Height() == 1 && r.rc.Width() == 300;
  EXPECT_EQ(grid, 5) << rec.Dump();
}
