// The three-line-break model's cursor: points to boxes, the close under the cursor, anchors by
// keys, found again by date and hidden when scrolled away, and the box tip.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/chart/TATLBObj.h"
#include "qo/ta/ToolAnchor.h"
#include "support/ResourceLibrary.h"
#include "tests/qo/chart/TATLBObjTestSupport.h"
#include "win/Module.h"

namespace {

// Ten daily bars closing 100 to 109: nine up boxes, box k ending on 20260106 + k. The area
// (0, 0, 102, 101) gives a plot of 100 x 100 pixels, ten pixels a slot, prices 100 to 110.
class TATLBObjCursorTest : public ::testing::Test {
 protected:
  // The steps depend on each other: the bars are loaded, then the range in use is set, then the
  // boxes are built from it. The first bar only gives the starting price, so ten bars make nine
  // boxes.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    std::vector<int32_t> closes;
    for (int i = 0; i < 10; ++i) closes.push_back(100 + i);
    key.SetHistData(8, TLBBars(closes), 20260114);
    ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
    ASSERT_TRUE(m.obj.SetDataRange(&key, 10, 10, 0));
    m.obj.BuildBoxes(&key);
    ASSERT_EQ(m.obj.GetBoxCount(), 9);
    m.obj.SetFirstVisibleBox(0);
    // One more than the last box index: position 9 is the free slot to the right of box 8.
    m.obj.SetLastVisibleBox(9);
    m.obj.SetAreaMax(0, 110);
    m.obj.SetAreaMin(0, 100);
  }
  void TearDown() override { m_resources.Unload(); }

  // Turns a point into an anchor and fails the calling test if the model finds none. Points
  // outside the plot are allowed, since the model holds them at the nearest box or value.
  ToolAnchor At(int x, int y, bool* pPastLast = nullptr) {
    ToolAnchor a;
    const POINT pt{x, y};
    bool past = false;
    EXPECT_TRUE(m.obj.GetCursorBarInfo(&key, 0, &area, 0, false, &pt, &a, &past));
    if (pPastLast) *pPastLast = past;
    return a;
  }

  CResourceLibrary m_resources;
  TLBModel m;
  CTLBKey key;
  const RECT area{0, 0, 102, 101};
};

}  // namespace

TEST_F(TATLBObjCursorTest, PointsGiveBoxesAndValues) {
  bool past = true;
  ToolAnchor a = At(-5, 50, &past);
  EXPECT_EQ(a.nBar, 0) << "left of the plot: the first box";
  EXPECT_FALSE(past);
  EXPECT_EQ(a.nDate, 20260106);
  EXPECT_EQ(a.nHigh, 101);
  EXPECT_EQ(a.nLow, 100);
  EXPECT_EQ(a.nClose, 101);
  // y 50 is halfway down a scale from 110 to 100.
  EXPECT_DOUBLE_EQ(a.dValue, 105);

  a = At(500, 50, &past);
  EXPECT_TRUE(past) << "right of the plot: the last position";
  // The point falls on position 9, which has no box, so the flag is set and the data come from box
  // 8.
  EXPECT_EQ(a.nBar, 8) << "held at the last box";
  EXPECT_EQ(a.nDate, 20260114);

  a = At(36, -40);
  // Slots are ten pixels wide, so x 36 lies in slot 3.
  EXPECT_EQ(a.nBar, 3);
  EXPECT_DOUBLE_EQ(a.dValue, 110) << "values stay inside the area's range";
}

TEST_F(TATLBObjCursorTest, AYWithinAPixelOfTheCloseIsTheClose) {
  // Box 3 closes at 104, drawn at y 60.
  struct Case {
    int y;
    bool snaps;
  };
  // Ten pixels make one price unit. y 59 would read 104.1 but snaps to 104, while y 57 is three
  // pixels off and keeps 110 - 5.7 = 104.3.
  for (const Case& c : std::vector<Case>{{60, true}, {59, true}, {61, true}, {57, false}}) {
    const ToolAnchor a = At(36, c.y);
    ASSERT_EQ(a.nClose, 104);
    if (c.snaps)
      EXPECT_EQ(a.dValue, 104.0) << "y " << c.y;
    else
      EXPECT_NEAR(a.dValue, 104.3, 1e-9) << "y " << c.y;
  }
}

TEST_F(TATLBObjCursorTest, KeysMoveTheAnchorUpToTheLastUsableBox) {
  ToolAnchor from = At(500, 50);
  ASSERT_EQ(from.nBar, 8);
  ToolAnchor out;
  bool atLast = false;
  int changed = -1, next = -1;
  bool bottom = false, top = false;
  // There is no box after box 8, so the step is refused and the flag says why.
  EXPECT_FALSE(m.obj.MoveAnchorByKeys(&key, 0, 1, area, 0, &from, &out, 1, 0, &atLast, &changed,
                                      &next, &bottom, &top));
  EXPECT_TRUE(atLast);
  EXPECT_EQ(changed, 0);

  // Set beforehand, so the check below proves that a successful move clears it.
  atLast = true;
  EXPECT_TRUE(m.obj.MoveAnchorByKeys(&key, 0, 1, area, 0, &from, &out, -1, 0, &atLast, &changed,
                                     &next, &bottom, &top));
  EXPECT_FALSE(atLast);
  EXPECT_EQ(out.nBar, 7);
  EXPECT_EQ(out.nDate, 20260113);
  // Box k closes at 101 + k, so box 7 gives 108.
  EXPECT_EQ(out.dValue, 108) << "a box move puts the value on the close";

  // A pixel move past the bottom names the next area.
  ToolAnchor low = out;
  // 100.5 lies at y 95. Ten pixels further down is y 105, below the plot of 100 pixels, so the
  // move leaves this area.
  low.dValue = 100.5;
  EXPECT_TRUE(m.obj.MoveAnchorByKeys(&key, 0, 2, area, 0, &low, &out, 0, 10, &atLast, &changed,
                                     &next, &bottom, &top));
  EXPECT_TRUE(bottom);
  EXPECT_EQ(next, 1);
}

TEST_F(TATLBObjCursorTest, AnchorsAreFoundByDateAndHideWhenScrolledAway) {
  ToolAnchor a;
  int visible = -1;
  // The method also answers TRUE when the box is missing or the value is off the scale; the
  // visible output carries that result.
  ASSERT_TRUE(m.obj.FindAnchorBox(&key, false, 20260108, 0, 103, &a, &visible));
  EXPECT_EQ(a.nBar, 2);
  EXPECT_EQ(a.nClose, 103);
  EXPECT_EQ(visible, 1);
  ASSERT_TRUE(m.obj.FindAnchorBox(&key, false, 20260108, 0, 500, &a, &visible));
  EXPECT_EQ(visible, 0) << "a value off the scale";
  ASSERT_TRUE(m.obj.FindAnchorBox(&key, true, 20260108, 0, 500, &a, &visible));
  EXPECT_EQ(visible, 1) << "forced";
  ASSERT_TRUE(m.obj.FindAnchorBox(&key, false, 20250101, 0, 103, &a, &visible));
  EXPECT_EQ(visible, 0) << "no such box";

  ASSERT_TRUE(m.obj.FindAnchorBox(&key, false, 20260108, 0, 103, &a, &visible));
  EXPECT_TRUE(m.obj.IsAnchorVisible(&key, &a));
  m.obj.SetFirstVisibleBox(5);
  // Box 2 now lies before the first visible box 5; the anchor itself has not changed.
  EXPECT_FALSE(m.obj.IsAnchorVisible(&key, &a));
}

TEST_F(TATLBObjCursorTest, ABoxByItsEndTellsWhetherItIsTheNewest) {
  const TLBBox& newest = m.obj.GetBoxes().back();
  bool isNewest = false;
  m.obj.FindBoxByDateTime(&key, newest.nLastDate, 0, 0, &isNewest);
  EXPECT_TRUE(isNewest);
  m.obj.FindBoxByDateTime(&key, 20260108, 0, 0, &isNewest);
  EXPECT_FALSE(isNewest);
  // Set to true because the search is expected to leave it alone; a false here would mean that it
  // was written.
  isNewest = true;
  m.obj.FindBoxByDateTime(&key, 20250101, 0, 0, &isNewest);
  EXPECT_TRUE(isNewest) << "untouched without a box ending there";
}

TEST_F(TATLBObjCursorTest, AnchorsGoBackToPoints) {
  ToolAnchor a = At(36, 60);
  POINT pt{-1, -1};
  ASSERT_TRUE(m.obj.AnchorToPoint(0, area, 0, &a, &pt, false));
  // A box's x is 10 x its index + 6, so box 3 is at 36. The value 104 lies 6 units below 110,
  // which is y 60.
  EXPECT_EQ(pt.x, 36);
  EXPECT_EQ(pt.y, 60);
  a.nBar = 40;
  EXPECT_FALSE(m.obj.BarValueToPoint(0, area, 0, &a, &pt, false, nullptr, false));
  // A bar out of range fails here and sets x to 0, while AnchorToPoint below holds it at position
  // 9, 9 x 10 + 6 = 96.
  EXPECT_EQ(pt.x, 0);
  EXPECT_TRUE(m.obj.AnchorToPoint(0, area, 0, &a, &pt, false));
  EXPECT_EQ(pt.x, 96) << "clamped to the last position";
  EXPECT_FALSE(m.obj.AnchorToPoint(3, area, 0, &a, &pt, false)) << "no such sub-chart";
}

TEST_F(TATLBObjCursorTest, DraggingStopsAtTheLastBoxBeforeTheReserve) {
  ToolAnchor a = At(36, 50);
  ASSERT_EQ(a.nBar, 3);
  POINT from{36, 50}, to{56, 40};
  bool atLast = false, atFirst = false;
  // Twenty pixels to the right are two slots, from box 3 to box 5. Ten pixels up add 1 to the
  // value of 105.
  EXPECT_TRUE(m.obj.DragAnchor(0, area, 0, &a, &from, &to, &atLast, &atFirst, false));
  EXPECT_EQ(a.nBar, 5);
  EXPECT_NEAR(a.dValue, 106, 1e-9) << "up by the value of ten pixels";

  struct Case {
    int reserve, bar, x;
  };
  // Past the boxes: held at the last one the reserve leaves, its x written back.
  for (const Case& c : std::vector<Case>{{0, 8, 86}, {2, 6, 66}}) {
    SCOPED_TRACE(c.reserve);
    // A reserve of 2 keeps the last two boxes free, so the drag ends at 8 - 2 = 6, with x at 6 x
    // 10 + 6 = 66.
    m.obj.SetRightReserve(c.reserve);
    ToolAnchor b = At(36, 50);
    POINT start{36, 50}, end{200, 50};
    EXPECT_FALSE(m.obj.DragAnchor(0, area, 0, &b, &start, &end, &atLast, &atFirst, false));
    EXPECT_EQ(b.nBar, c.bar);
    EXPECT_EQ(end.x, c.x);
  }
  // Below the first box.
  ToolAnchor c = At(5, 50);
  POINT start{36, 50}, end{-100, 50};
  // A drag that had to be stopped returns FALSE but still moves the anchor and the end point to
  // the limit.
  EXPECT_FALSE(m.obj.DragAnchor(0, area, 0, &c, &start, &end, &atLast, &atFirst, false));
  EXPECT_EQ(c.nBar, 0);
  EXPECT_TRUE(atFirst);
  EXPECT_EQ(end.x, 6);
}

TEST_F(TATLBObjCursorTest, TheCursorDateOfTheNewestBarIsTheFallback) {
  int32_t date = 0;
  m.obj.GetCursorDate(9, 20260120, &date, true);
  EXPECT_EQ(date, 20260120) << "the newest bar gives the date asked for";
  m.obj.GetCursorDate(9, 19700101, &date, true);
  EXPECT_EQ(date, 20260114) << "without one, the last history date";
  // Positions count bars here, not boxes: bar 3 is dated 20260108, the day on which box 2 ends.
  m.obj.SetCursorBar(3);
  m.obj.GetCursorDate(9, 20260120, &date, false);
  EXPECT_EQ(date, 20260108) << "an older bar gives its own date";
  int days = 0;
  m.obj.GetDaySpan(20260112, 8, &days);
  EXPECT_EQ(days, 5) << "daily: from the bar before";
}

TEST(TATLBObjTipTest, AMinuteTipShowsDayHourAndMinute) {
  CResourceLibrary resources;
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  TLBModel m(2);
  CTLBKey key;
  key.SetName("TSMC");
  // The helper's bars get one day and times a minute apart, 09:30 to 09:32, so the tip has to use
  // the time to tell them apart.
  std::vector<QOHistData> bars = TLBBars({100, 101, 102}, 20260108);
  for (size_t i = 0; i < bars.size(); ++i) {
    bars[i].nDate = 20260108;
    bars[i].nTime = 93000 + static_cast<int32_t>(i) * 100;
  }
  key.SetHistData(2, bars, 20260108);
  ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
  ASSERT_TRUE(m.obj.SetDataRange(&key, 3, 3, 0));
  m.obj.BuildBoxes(&key);
  ASSERT_EQ(m.obj.GetBoxCount(), 2);
  // Filled by hand with a box number and prices but no date or time, so the tip has to take those
  // from box 1, which ends with the third bar at 09:32.
  ToolAnchor a;
  a.nBar = 1;
  a.nOpen = 102;
  a.nHigh = 102;
  a.nLow = 101;
  a.nClose = 102;
  std::string tip;
  m.obj.GetBarTipText(&key, &a, &tip);
  EXPECT_NE(tip.find("08日 09:32"), std::string::npos) << tip;
  // Searching backwards from position 0 can match at the very start alone, so this checks that the
  // tip begins with the name.
  EXPECT_EQ(tip.rfind("TSMC", 0), 0u) << tip;
  resources.Unload();
}
