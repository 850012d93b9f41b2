// The rows of the three-line-break chart's areas and boxes: where the overlays' and the
// sub-charts' titles are laid out, what the areas' title rectangles keep, and the inspector's
// value-box rows of a box.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qo/chart/TATLBObj.h"
#include "qo/document/FontMgr2.h"
#include "qo/ta/InspectRow.h"
#include "qo/ta/TAIndicator.h"
#include "qo/ta/ToolAnchor.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "tests/qo/chart/TATLBObjTestSupport.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

// An indicator that records where it was asked to lay out its title and reports a title of
// its width there.
class CTLBTitleProbe : public CTAIndicator {
 public:
  // The id decides how the chart places the title: in the tests below 3001 to 3003 share a row,
  // while 3007 and 3008 count as long. The width is what LayoutTitle reports as taken.
  explicit CTLBTitleProbe(int id, int width = 40)
      : CTAIndicator(CTAParamSet(id, 1, "", {5}, {}), nullptr), m_width(width) {}
  struct Call {
    CRect rect;
    int row;
    bool fits;
  };
  // One entry per LayoutTitle call, in call order; an empty list means the chart never asked this
  // indicator to lay out its title.
  std::vector<Call> calls;
  // Draws nothing. The offered rectangle runs to the right edge of the area, but only m_width of
  // it is reported as used, so a test can work out where the next title must start.
  void LayoutTitle(CStockKey*, CDC*, IKChartSettings*, int, int left, int top, int right,
                   int bottom, int row, int, int, CRect* pUnion, bool fits) override {
    calls.push_back({CRect(left, top, right, bottom), row, fits});
    CRect item(left, top, left + m_width, bottom);
    // UnionRect ignores an empty rectangle, so the first title replaces the caller's zero
    // rectangle instead of stretching it back to 0,0; later titles widen it.
    pUnion->UnionRect(pUnion, &item);
  }

 private:
  int m_width;
};

// Fixture with a daily model of twelve rising closes, a recording DC to measure on and a fresh
// font manager. Expected positions are built from the measured digit, so they hold for whatever
// font size is loaded.
class TATLBObjTitleTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    // Term comes before Init so that fonts left by earlier code don't carry over into the
    // measurements.
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 400));
    // digit.cx is the unit of the gap between titles, digit.cy the height of a title row.
    m.mode.GetSmallerFont(1)->MeasureText(digit, &dc, "9");
    ASSERT_GT(digit.cx, 0);
    // Closes 100 to 111 on the dates 20260105 to 20260116, which is why the history below ends on
    // 20260116.
    std::vector<int32_t> closes;
    for (int i = 0; i < 12; ++i) closes.push_back(100 + i);
    m.key.SetHistData(8, TLBBars(closes), 20260116);
    ASSERT_TRUE(m.obj.LoadBars(&m.colors, &m.key, true, false));
    ASSERT_TRUE(m.obj.SetDataRange(&m.key, 10, 10, 2));
  }
  void TearDown() override {
    GetFontMgr2()->Term();
    m_resources.Unload();
  }
  // The model's list and the test share the probe, so its calls can be read after the layout. The
  // order of AddMain calls is the order of the titles.
  std::shared_ptr<CTLBTitleProbe> AddMain(int id, int width = 40) {
    auto p = std::make_shared<CTLBTitleProbe>(id, width);
    m.obj.GetMainIndicators().push_back(p);
    return p;
  }

  CResourceLibrary m_resources;
  TLBModel m;
  win::CDrawRecorder rec;
  CDC dc;
  CSize digit;
};

}  // namespace

TEST_F(TATLBObjTitleTest, ShortOverlaysShareTheFirstRowAndLongOnesTakeARowEach) {
  auto a = AddMain(3001), b = AddMain(3002), c = AddMain(3007), d = AddMain(3008);
  const int w = digit.cx, h = digit.cy;
  const CRect area(10, 20, 310, 320);
  RECT out = {0, 0, 0, 0};
  m.obj.CalcMainChartTitleRects(&dc, &m.key, &m.mode, &area, 2, 1, &out);
  ASSERT_EQ(a->calls.size(), 1u);
  // The area 10,20,310,320 is inset by 2 on the left, top and right; the height is one digit.
  EXPECT_EQ(a->calls[0].rect, CRect(12, 22, 308, 22 + h));
  EXPECT_EQ(a->calls[0].row, 11) << "the newest record";
  EXPECT_TRUE(a->calls[0].fits);
  // The second title starts two digit widths after the end of the first, 12 + 40.
  EXPECT_EQ(b->calls[0].rect, CRect(12 + 40 + 2 * w, 22, 308, 22 + h));
  // A long title goes back to the left edge, one row down; rows are h + 2 apart.
  EXPECT_EQ(c->calls[0].rect, CRect(12, 22 + (h + 2), 308, 22 + (h + 2) + h));
  EXPECT_EQ(d->calls[0].rect, CRect(12, 22 + 2 * (h + 2), 308, 22 + 2 * (h + 2) + h));
  // The right edge comes from the second title on the first row, the bottom from the last long
  // one.
  const CRect all(12, 22, 12 + 40 + 2 * w + 40, 22 + 2 * (h + 2) + h);
  EXPECT_EQ(CRect(out), all);
  EXPECT_EQ(m.obj.GetTitleRect(0), all);
}

TEST_F(TATLBObjTitleTest, AShortOverlayStartingPastTheAreaIsLeftOut) {
  const int w = digit.cx;
  // Without this the third title's start, 190 + 2 * w, would not lie past 200 and the case would
  // prove nothing.
  ASSERT_GT(2 * w, 10);
  // The first title covers 2..42, the second ends at 190: the third would start past 200.
  const CRect area(0, 0, 200, 300);
  auto a = AddMain(3001), b = AddMain(3002, 190 - (42 + 2 * w)), c = AddMain(3003);
  RECT out = {0, 0, 0, 0};
  m.obj.CalcMainChartTitleRects(&dc, &m.key, &m.mode, &area, 2, 1, &out);
  EXPECT_EQ(a->calls.size(), 1u);
  ASSERT_EQ(b->calls.size(), 1u);
  EXPECT_EQ(CRect(out).right, 190);
  EXPECT_TRUE(c->calls.empty()) << "it would start at " << 190 + 2 * w;
}

// The row break comes from titles already placed, not from the long id alone: with none before it,
// the top stays at 20 + 2.
TEST_F(TATLBObjTitleTest, ALongOverlayFirstInTheListStaysOnTheFirstRow) {
  auto a = AddMain(3007);
  const CRect area(10, 20, 310, 320);
  RECT out = {0, 0, 0, 0};
  m.obj.CalcMainChartTitleRects(&dc, &m.key, &m.mode, &area, 2, 1, &out);
  ASSERT_EQ(a->calls.size(), 1u);
  EXPECT_EQ(a->calls[0].rect.top, 22);
}

TEST_F(TATLBObjTitleTest, ASubChartTitleSitsAtTheTopOfItsArea) {
  auto sub = std::make_shared<CTLBTitleProbe>(1, 30);
  // The first sub indicator belongs to area 1, since area 0 is the main chart.
  m.obj.GetSubIndicators().push_back(sub);
  const int h = digit.cy;
  RECT out = {0, 0, 0, 0};
  m.obj.CalcSubChartTATitleRect(&dc, &m.key, &m.mode, 10, 100, 310, 200, 1, 2, 1, &out);
  ASSERT_EQ(sub->calls.size(), 1u);
  EXPECT_EQ(sub->calls[0].rect, CRect(12, 102, 308, 102 + h));
  EXPECT_EQ(sub->calls[0].row, -1) << "no series of the indicator";
  EXPECT_EQ(CRect(out), CRect(12, 102, 42, 102 + h));
  EXPECT_EQ(m.obj.GetTitleRect(1), CRect(out));

  // A sub-chart without an indicator leaves its rectangle as it was.
  RECT kept = {1, 2, 3, 4};
  m.obj.CalcSubChartTATitleRect(&dc, &m.key, &m.mode, 10, 200, 310, 300, 2, 2, 1, &kept);
  EXPECT_EQ(CRect(kept), CRect(1, 2, 3, 4));
  EXPECT_TRUE(m.obj.GetTitleRect(2).IsRectEmpty());
}

namespace {

// "caption=value" of every row.
std::vector<std::string> RowTexts(const InspectRow* rows, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(rows[i].strCaption + "=" + rows[i].strValue);
  return out;
}

}  // namespace

TEST_F(TATLBObjTitleTest, TheValueBoxDescribesTheBoxOfTheCursorsMoment) {
  ASSERT_EQ(m.obj.BuildBoxes(), 11);  // every close rises: box i made by bar i + 1
  ToolAnchor anchor;
  // Box 2 is expected although nBar is 1: the date picks the box, and a negative nBar, tried at
  // the end, gives no rows.
  anchor.nBar = 1;
  anchor.nDate = 20260108;  // bar 3, close 103: box 2
  anchor.dValue = 103.4;
  InspectRow rows[16];
  InspectRow* next = rows;
  ASSERT_EQ(m.obj.GetToolValueRows(&m.key, 0, &anchor, &next, 1, 5), 12);
  EXPECT_EQ(next, rows + 12);
  std::string name;
  m.key.GetName(name);
  // Box 2 spans 102 to 103 and starts on the date box 1 ended. The open equals the close in
  // TLBBars, and 103.4 loses its fraction because the key has no decimals.
  EXPECT_EQ(RowTexts(rows, 12),
            (std::vector<std::string>{"時間=2026/01/08", "商品=" + name, "開=103", "高=104",
                                      "低=102", "收=103", "數值=103", "新價線3=續漲",
                                      "起始日期=2026/01/07", "結束日期=2026/01/08",
                                      "最高價=103", "最低價=102"}));
  EXPECT_EQ(rows[7].clrValue, m.obj.GetBoxColor(2)) << "the state in the box's colour";
  // Slot 21 has no entry in m_set, so its colour is 21 * 16 + 1 = 337.
  EXPECT_EQ(rows[0].clrValue, m.colors.GetColor(21));

  // A sub-chart has no price row; a moment in no box shows the anchor's date and no prices.
  InspectRow sub[16];
  next = sub;
  anchor.nDate = 20250101;
  ASSERT_EQ(m.obj.GetToolValueRows(&m.key, 1, &anchor, &next, 1, 5), 11);
  EXPECT_EQ(RowTexts(sub, 11),
            (std::vector<std::string>{"時間=2025/01/01", "商品=" + name, "開=--", "高=--",
                                      "低=--", "收=--", "新價線3=", "起始日期=2025/01/01",
                                      "結束日期=2025/01/01", "最高價=", "最低價="}));
  anchor.nBar = -1;
  next = sub;
  EXPECT_EQ(m.obj.GetToolValueRows(&m.key, 0, &anchor, &next, 1, 5), 0) << "off the boxes";
}

TEST_F(TATLBObjTitleTest, AMinuteBoxAddsItsTimesToTheValueBox) {
  TLBModel mm(2);
  std::vector<QOHistData> bars = TLBBars({100, 101, 102});
  for (size_t i = 0; i < bars.size(); ++i) {
    bars[i].nDate = 20260105;
    // Times are HHMMSS numbers: 90100, 90200 and 90300, one minute apart.
    bars[i].nTime = 90100 + static_cast<int32_t>(i) * 100;
  }
  mm.key.SetHistData(2, bars, 20260105);
  ASSERT_TRUE(mm.obj.LoadBars(&mm.colors, &mm.key, true, false));
  ASSERT_TRUE(mm.obj.SetDataRange(&mm.key, 3, 3, 0));
  ASSERT_EQ(mm.obj.BuildBoxes(), 2);
  ToolAnchor anchor;
  anchor.nDate = 20260105;
  anchor.nTime = 90300;
  InspectRow rows[16];
  InspectRow* next = rows;
  // The twelve daily rows plus three times, at rows 1, 10 and 12; each pushes the rows after it
  // down by one.
  ASSERT_EQ(mm.obj.GetToolValueRows(&mm.key, 0, &anchor, &next, 1, 5), 15);
  EXPECT_EQ(rows[1].strCaption, "");
  EXPECT_EQ(rows[1].strValue, "09:03:00") << "the end time after the date";
  EXPECT_EQ(rows[9].strValue, "2026/01/05");
  EXPECT_EQ(rows[10].strValue, "09:02:00") << "the start time after the start date";
  EXPECT_EQ(rows[12].strValue, "09:03:00");
}

TEST_F(TATLBObjTitleTest, TheInspectColumnListsTheBoxWithItsChangeAndVolume) {
  ASSERT_EQ(m.obj.BuildBoxes(), 11);
  ToolAnchor anchor;
  anchor.nBar = 0;
  anchor.nDate = 20260108;  // box 2: 102 to 103, made by a bar of volume 100
  std::vector<std::vector<InspectRow>> groups;
  ASSERT_EQ(m.obj.FillInspectorRows(&m.key, 0, &anchor, &groups, true, 6), 8);
  ASSERT_EQ(groups.size(), 1u);
  std::vector<std::string> texts;
  for (const InspectRow& r : groups[0]) texts.push_back(r.strCaption + "=" + r.strValue);
  ASSERT_EQ(texts.size(), 8u);
  // The change is the close of box 2 less that of box 1, 103 - 102.
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 6),
            (std::vector<std::string>{"時間=2026/01/08", "開=103", "高=104", "低=102", "收=103",
                                      "漲跌=1"}));
  // rfind from position 0 tests the prefix only, so text after the number doesn't matter.
  EXPECT_EQ(texts[6].rfind("量=100", 0), 0u) << texts[6];
  EXPECT_EQ(texts[7], "新價線=續漲") << "no line count in the column";

  // The first box has no change; a moment in no box shows its own date and no prices.
  groups.clear();
  // Bar 1 ends box 0, which has no earlier box to take a change from.
  anchor.nDate = 20260106;
  m.obj.FillInspectorRows(&m.key, 0, &anchor, &groups, true, 6);
  EXPECT_EQ(groups[0][5].strValue, "--") << "the first box";
  groups.clear();
  anchor.nDate = 20250101;
  m.obj.FillInspectorRows(&m.key, 0, &anchor, &groups, true, 6);
  EXPECT_EQ(groups[0][0].strValue, "2025/01/01");
  EXPECT_EQ(groups[0][1].strValue, "--");
  // The groups are not cleared this time, so the one counted below is left from the previous call.
  anchor.nBar = -1;
  EXPECT_EQ(m.obj.FillInspectorRows(&m.key, 0, &anchor, &groups, true, 6), 0);
  EXPECT_EQ(groups.size(), 1u) << "no group for an anchor off the boxes";
}
