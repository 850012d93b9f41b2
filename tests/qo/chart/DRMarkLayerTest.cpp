// Ex-rights and dividend marks: which bar an event belongs to, marks of several events, and the
// balloon's texts.
#include <gtest/gtest.h>

#include "feed/DBData.h"
#include "feed/Fields.h"
#include "qo/chart/DRMarkLayer.h"
#include "qo/chart/KChartModeData.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "qoUI/BalloonHelp.h"
#include "support/UiTest.h"
#include "win/Module.h"
#include "qo/document/ColorScheme.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

DRBar DayBar(int slot, int32_t date, int x) {
  DRBar b;
  b.slot = slot;
  b.bar.nDate = date;
  b.bar.nOpen = b.bar.nHigh = b.bar.nLow = b.bar.nClose = 100;
  b.anchor = CPoint(x, 50);
  return b;
}

TEST(DRMarkLayer, EventsBelongToTheBarOfTheirPeriod) {
  struct Case {
    int freq;
    int32_t event, bar, next;
    bool last, want;
  } cases[] = {
      {8, 20260715, 20260715, 20260716, false, true},
      {8, 20260716, 20260715, 20260716, false, false},
      // Between the last bar and today only the bar's own date counts.
      {8, 20260717, 20260716, 20260716, true, false},
      {8, 20260716, 20260716, 20260716, true, true},
      // A Sunday belongs to the week that starts that Sunday (2026-07-12 is a Sunday).
      {9, 20260712, 20260717, 0, false, true},
      {9, 20260711, 20260717, 0, false, false},
      {10, 20260701, 20260731, 0, false, true},
      {10, 20250701, 20260731, 0, false, false},
      {14, 20260801, 20260930, 0, false, true},
      {14, 20260630, 20260930, 0, false, false},
      {15, 20260101, 20260630, 0, false, true},
      {16, 20260101, 20261231, 0, false, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CDRMarkLayer::EventBelongs(c.freq, c.event, c.bar, c.next, c.last), c.want)
        << c.freq << " " << c.event << " on " << c.bar;
}

TEST(DRMarkLayer, MarksSitOnTheirBarsAndGatherEvents) {
  CStockKey key("2330.TW", 1, 0);
  key.SetDBItems(DB_EX_RIGHTS, {{"20260716", "現金股利 3.00 元", "2"},
                                {"20260714", "現金股利 2.00 元", "2"},
                                {"20260714", "股票股利 0.50 元", "1"},
                                {"20261230", "現金股利 1.00 元", "2"},
                                {"bad"}});
  CDRMarkLayer layer;
  const std::vector<DRBar> bars = {DayBar(0, 20260713, 10), DayBar(1, 20260714, 20),
                                   DayBar(2, 20260716, 30), DayBar(3, 20260720, 40)};
  // Today before the December event: it is not shown.
  layer.BuildMarks(&key, 8, bars, 20261201);
  const CDRMarkArray& marks = layer.GetMarks();
  ASSERT_EQ(marks.GetCount(), 2);
  // Marks come in the order of their first event: the 16th's bar, then the 14th's.
  EXPECT_TRUE(marks.GetRect(0) == CRect(30, 50, 30, 50));
  EXPECT_TRUE(marks.GetRect(1) == CRect(20, 50, 20, 50));
  EXPECT_EQ(marks.GetRowCount(0), 1);
  ASSERT_EQ(marks.GetRowCount(1), 2);
  std::vector<DRTextRow> rows = {marks.GetRow(1, 0), marks.GetRow(1, 1)};
  std::string title, body;
  CDRMarkLayer::BalloonTexts(rows, &title, &body);
  EXPECT_EQ(title, win::LoadStringText(63530));
  EXPECT_NE(body.find("2026/07/14\n現金股利 2.00 元"), std::string::npos);
  EXPECT_NE(body.find("股票股利 0.50 元"), std::string::npos);
  // Sorted insert keeps the rows by date.
  CDRMarkArray sorted(true);
  sorted.Add(CRect());
  sorted.AddTextRow(0, {"20260716", "b", "2"});
  sorted.AddTextRow(0, {"20260710", "a", "2"});
  EXPECT_EQ(sorted.GetRow(0, 0).text, "a");
  // Without items there are no marks.
  CStockKey bare("2317.TW", 1, 0);
  layer.BuildMarks(&bare, 8, bars, 20261201);
  EXPECT_EQ(layer.GetMarks().GetCount(), 0);
}

TEST(DRMarkLayer, HoverOutsideEveryMarkClosesAndShowDROffDoesNothing) {
  CDRMarkLayer layer;
  EXPECT_FALSE(layer.OnMouseMove(CPoint(5, 5), false));
  EXPECT_TRUE(layer.OnMouseMove(CPoint(5, 5), true));
  EXPECT_EQ(layer.GetHoveredMark(), -1);
  EXPECT_EQ(layer.GetBalloon(), nullptr);
}

class DRMarkBalloonTest : public UiTest {};

TEST_F(DRMarkBalloonTest, HoveringAMarkShowsItsBalloonOnce) {
  CRecordingWnd owner;
  ASSERT_TRUE(owner.CreateTop(0, 0, 200, 120));
  CStockKey key("2330.TW", 1, 0);
  key.SetDBItems(DB_EX_RIGHTS, {{"20260714", "現金股利 2.00 元", "2"}});
  CDRMarkLayer layer;
  layer.SetOwner(&owner);
  layer.BuildMarks(&key, 8, {DayBar(0, 20260714, 50)}, 20261201);
  CDC dc;
  win::CDrawRecorder rec;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 200, 120));
  CColorScheme colors;
  layer.DrawMarks(&dc, &colors, CRect(0, 0, 200, 120));
  // The image stands above the anchor, centred on it.
  const CRect img = layer.GetMarks().GetRect(0);
  EXPECT_EQ(img.bottom, 48);
  EXPECT_EQ(img.left, 50 - CDRMarkLayer::kMarkSize / 2);
  ASSERT_TRUE(layer.OnMouseMove(img.CenterPoint(), true));
  CBalloonHelp* balloon = layer.GetBalloon();
  ASSERT_NE(balloon, nullptr);
  EXPECT_TRUE(balloon->IsShown());
  EXPECT_NE(balloon->GetText().find("現金股利 2.00 元"), std::string::npos);
  // The same mark again keeps the balloon; a point off every mark closes it.
  EXPECT_FALSE(layer.OnMouseMove(img.CenterPoint(), true));
  EXPECT_EQ(layer.GetBalloon(), balloon);
  EXPECT_TRUE(layer.OnMouseMove(CPoint(150, 100), true));
  EXPECT_EQ(layer.GetBalloon(), nullptr);
  owner.DestroyWindow();
}


// The analysis chart takes the shown bars whose prices the symbol can show: a spread's bar below
// 0 carries its own mark, a stock's such bar is passed over and its event goes to the bar before.
TEST_F(DRMarkBalloonTest, ChartLayoutKeepsTheBarsTheSymbolCanPrice) {
  std::vector<QOHistData> bars(3);
  const int32_t dates[] = {20260713, 20260714, 20260715};
  for (int i = 0; i < 3; ++i) {
    QOHistData& b = bars[static_cast<size_t>(i)];
    b.nDate = dates[i];
    b.nOpen = b.nHigh = b.nLow = b.nClose = i == 1 ? -50 : 100;
  }
  const struct {
    int type, subType, bar;
  } cases[] = {{6, 1, 1}, {1, 0, 0}};
  for (const auto& c : cases) {
    CStockKey key("X", c.type, c.subType);
    key.SetDBItems(DB_EX_RIGHTS, {{"20260714", "e", "1"}});
    CTAObj model;
    ASSERT_TRUE(model.AddSeries(nullptr, 0, "", bars.data(), 3, TA_KIND_HIST, 3, 3, 0, 0, 0));
    CKChartModeData data;
    data.SetFreq(8);
    CDC dc;
    win::CDrawRecorder rec;
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 300, 200));
    CColorScheme colors;
    const CRect area(0, 0, 300, 200);
    CDRMarkLayer layer;
    ASSERT_TRUE(layer.LayoutAndDrawChart(&dc, &key, &data, &model, &colors, area, 10, false, false));
    ASSERT_EQ(layer.GetMarks().GetCount(), 1) << c.type;
    const int x = CTAObj::BarToX(CTAObj::GetPlotRect(area, 10), c.bar, 0, 2);
    EXPECT_EQ(layer.GetMarks().GetRect(0).CenterPoint().x, x) << c.type;
  }
}

}  // namespace
