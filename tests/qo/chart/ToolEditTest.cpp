// Editing placed drawing items on the K-line chart window: the selection tool's hit test, handles,
// moves, reshapes, deletion and pen edits; the parallel line tool's spacing and grid; the
// eraser; the style dialogs and the value popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/chart/EraserTool.h"
#include "qo/chart/FiboTools.h"
#include "qo/chart/ModifyTool.h"
#include "qo/chart/ParallelTool.h"
#include "qo/chart/TAChartWnd.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolStyleDlg.h"
#include "qo/chart/ToolYValueWnd.h"
#include "qo/chart/TrendTool.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PaneRecord.h"
#include "qoUI/MyXTColorPopup.h"
#include "support/AttrElement.h"
#include "support/DialogDriver.h"
#include "tests/qo/chart/ToolChartFixture.h"
#include "win/Dc.h"
#include "win/Messages.h"
#include "win/ModalHook.h"
#include "win/Surface.h"

using namespace modify;

// ---- Handle and grid geometry ----

TEST(ModifyToolGeometry, HandleCodesFollowTheAnchorsOrientation) {
  // p0 and p1 are the item's two anchors in pixels and pt is the point tested. A one-anchor case
  // still fills p1, with {0, 0}, but its expected code depends on p0 alone.
  struct Case {
    const char* name;
    HandleCategory category;
    POINT p0, p1, pt;
    int code;
  };
  // A handle is an 8 x 8 square from 4 pixels left of and above its centre up to, but not
  // including, 4 pixels right of and below it: around 50 it covers 46 to 53. Box codes name the
  // anchor that owns the edge, not the side of the screen. For a box drawn down-left from (110,10)
  // to (10,60), the right edge at x = 110 is the time of anchor 0, so (110,35) gives kDragTime0.
  const Case cases[] = {
      {"one anchor on its square", kOneAnchor, {50, 50}, {0, 0}, {53, 46}, kDragAnchor0},
      {"right and bottom edges are outside", kOneAnchor, {50, 50}, {0, 0}, {54, 50}, kDragNone},
      {"left and top edges are inside", kOneAnchor, {50, 50}, {0, 0}, {46, 46}, kDragAnchor0},
      {"second anchor wins where both squares lie",
       kTwoAnchor,
       {50, 50},
       {53, 50},
       {51, 50},
       kDragAnchor1},
      {"first anchor of a line", kTwoAnchor, {50, 50}, {150, 90}, {49, 51}, kDragAnchor0},
      {"box top-left, drawn down-right", kBox, {10, 10}, {110, 60}, {10, 10}, kDragAnchor0},
      {"box bottom-right, drawn down-right", kBox, {10, 10}, {110, 60}, {110, 60}, kDragAnchor1},
      {"box top-left, drawn up-left: anchor 1", kBox, {110, 60}, {10, 10}, {10, 10}, kDragAnchor1},
      {"box top edge, drawn up-left: value of anchor 1",
       kBox,
       {110, 60},
       {10, 10},
       {60, 10},
       kDragValue1},
      {"box right edge, drawn down-left", kBox, {110, 10}, {10, 60}, {110, 35}, kDragTime0},
      {"box top-right, drawn down-right", kBox, {10, 10}, {110, 60}, {110, 10}, kDragTime1Value0},
      {"box centre moves it", kBox, {10, 10}, {110, 60}, {60, 35}, kDragMove},
      {"box of zero width: top-left comes first",
       kBox,
       {40, 10},
       {40, 60},
       {40, 10},
       kDragTime1Value0},
      {"nothing off the handles", kBox, {10, 10}, {110, 60}, {30, 30}, kDragNone},
      {"no handles for other kinds", kNoHandles, {10, 10}, {110, 60}, {10, 10}, kDragNone},
  };
  // The box of zero width is the tie to watch: p0 itself stands at (40,10), yet the expected code
  // pairs the time of anchor 1 with the value of anchor 0. Changing a comparison of the anchors' x
  // from strict to non-strict would show up here.
  for (const Case& c : cases) EXPECT_EQ(HandleCode(c.category, c.p0, c.p1, c.pt), c.code) << c.name;

  // The category of an item kind decides which handles HandleCode looks for, so a kind sorted
  // wrongly would lose its handles or offer ones it has no anchors for.
  EXPECT_EQ(CategoryOf(1), kTwoAnchor);
  EXPECT_EQ(CategoryOf(4), kTwoAnchor);
  EXPECT_EQ(CategoryOf(15), kOneAnchor);
  EXPECT_EQ(CategoryOf(19), kBox);
  EXPECT_EQ(CategoryOf(13), kNoHandles);
  EXPECT_TRUE(UsesSecondAnchor(17));
  EXPECT_FALSE(UsesSecondAnchor(3));

  // down is the top-left and right the bottom-right corner of a box drawn down-right. The box
  // cursor follows the diagonal the corner really lies on: anchor 0 gets the north-west to
  // south-east arrow here, but the other diagonal when the anchors are (110,10) and (10,60).
  const POINT down{10, 10}, right{110, 60};
  EXPECT_EQ(HandleCursor(kDragMove, kBox, down, right), IDC_SIZEALL);
  EXPECT_EQ(HandleCursor(kDragAnchor0, kTwoAnchor, down, right), IDC_CROSS);
  EXPECT_EQ(HandleCursor(kDragAnchor0, kBox, down, right), IDC_SIZENWSE);
  EXPECT_EQ(HandleCursor(kDragAnchor0, kBox, POINT{110, 10}, POINT{10, 60}), IDC_SIZENESW);
  EXPECT_EQ(HandleCursor(kDragValue1, kBox, down, right), IDC_SIZENS);
  EXPECT_EQ(HandleCursor(kDragTime0, kBox, down, right), IDC_SIZEWE);
  EXPECT_EQ(HandleCursor(kDragTime1Value0, kBox, down, right), IDC_SIZENESW);
}

// An edge or mixed corner of a box changes the date and bar position of one anchor, the value of
// one anchor, or one of each. Everything else must keep its old content, or dragging one side
// would shift the opposite one.
TEST(ModifyToolGeometry, EdgeDragsCopyOnlyTheNamedParts) {
  // The date, bar position and value all differ from those of a0 and a1 below, so equality after
  // the call can only come from copying.
  ToolItemAnchor at{20240105, 0, 99.5, 40};
  struct Case {
    int code;
    bool time0, value0, time1, value1;
  };
  const Case cases[] = {
      {kDragValue0, false, true, false, false},     {kDragValue1, false, false, false, true},
      {kDragTime0, true, false, false, false},      {kDragTime1, false, false, true, false},
      {kDragTime1Value0, false, true, true, false}, {kDragTime0Value1, true, false, false, true},
  };
  for (const Case& c : cases) {
    // Fresh anchors for each code, because ApplyEdgeDrag writes into them and a part copied for an
    // earlier code would count as copied again.
    ToolItemAnchor a0{20240101, 0, 10.0, 10}, a1{20240102, 0, 20.0, 11};
    ApplyEdgeDrag(c.code, at, &a0, &a1);
    // Date and bar position have to travel together, since they jointly name the bar. If only one
    // of them were copied, this would read as not copied and fail the cases that expect a time
    // change.
    EXPECT_EQ(a0.nDate == at.nDate && a0.nBarPos == at.nBarPos, c.time0) << c.code;
    EXPECT_EQ(a0.dValue == at.dValue, c.value0) << c.code;
    EXPECT_EQ(a1.nDate == at.nDate && a1.nBarPos == at.nBarPos, c.time1) << c.code;
    EXPECT_EQ(a1.dValue == at.dValue, c.value1) << c.code;
  }
}

// Spacing measures how far the third point q lies from the line through a and b and returns it as
// a horizontal step sx and a vertical step sy. It refuses a base line without length and a point 2
// pixels or less away.
TEST(ParallelToolGeometry, SpacingOfTheThirdPoint) {
  struct Case {
    const char* name;
    POINT a, b, q;
    bool valid;
    int sx, sy;
  };
  // Worked through for the flat slope: the line from (0,0) to (100,10) stands at y = 5 where x =
  // 50. The point (50,25) is therefore 20 below it, and at a slope of 0.1 a vertical step of 20
  // equals a horizontal one of 200. The point (50,7) is just 2 off and gives no spacing.
  const Case cases[] = {
      {"horizontal base, 10 above", {10, 50}, {200, 50}, {90, 40}, true, 0, 10},
      {"horizontal base, 2 above", {10, 50}, {200, 50}, {90, 48}, false, 0, 0},
      {"vertical base, 7 right", {60, 10}, {60, 200}, {67, 90}, true, 7, 0},
      {"no length", {60, 10}, {60, 10}, {90, 90}, false, 0, 0},
      {"flat slope: the vertical step counts", {0, 0}, {100, 10}, {50, 25}, true, 200, 20},
      {"flat slope, 2 pixels off", {0, 0}, {100, 10}, {50, 7}, false, 0, 0},
      {"order of the ends does not matter", {200, 50}, {10, 50}, {90, 60}, true, 0, 10},
  };
  for (const Case& c : cases) {
    int sx = -1, sy = -1;
    ASSERT_EQ(parallel::Spacing(c.a, c.b, c.q, &sx, &sy), c.valid) << c.name;
    // The two steps have no meaning when no spacing was found, so they are compared for the valid
    // cases alone.
    if (!c.valid) continue;
    EXPECT_EQ(sx, c.sx) << c.name;
    EXPECT_EQ(sy, c.sy) << c.name;
  }
}

// GridLines repeats the base line at the given step in both directions until the rectangle is
// covered, and returns one point for each line.
TEST(ParallelToolGeometry, TheGridFillsTheAreaBothWays) {
  const RECT rc{0, 0, 300, 100};
  // The base row is 50 and the step 10, so the rows run from 0 to 100, eleven lines with both
  // edges of the area included. They are sorted before the comparison because their order in the
  // result is not part of this check.
  const std::vector<POINT> rows = parallel::GridLines({10, 50}, {200, 50}, 0, 10, rc);
  std::vector<int> ys;
  for (const POINT& p : rows) ys.push_back(p.y);
  std::sort(ys.begin(), ys.end());
  EXPECT_EQ(ys, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
  // A slanted base line: every line crosses the area and the neighbours lie a step apart.
  const std::vector<POINT> slant = parallel::GridLines({0, 0}, {100, 50}, 40, 20, rc);
  // The slope is 0.5, so a vertical step of 20 goes with a horizontal one of 40. The first point
  // has the x of the base line's second end, 100, and the next lies one horizontal step on, at
  // 140.
  ASSERT_GT(slant.size(), 5u);
  EXPECT_EQ(slant[0].x, 100);
  EXPECT_EQ(slant[1].x, 140);
  EXPECT_TRUE(parallel::GridLines({0, 0}, {100, 50}, 40, 20, RECT{0, 0, 0, 0}).empty());
}

// StepPointer takes the virtual key codes 37 to 40 for left, up, right and down. The flag makes
// the step 3 pixels instead of 1, and the result is held inside the rectangle, whose right and
// bottom edges are exclusive: from x = 108 a step of 3 would reach 111 but stops at 109.
TEST(EraserToolGeometry, ArrowKeysStepInsideTheChart) {
  const RECT rc{10, 10, 110, 60};
  EXPECT_EQ(CPoint(CEraserTool::StepPointer({50, 30}, 39, false, rc)), CPoint(51, 30));
  EXPECT_EQ(CPoint(CEraserTool::StepPointer({50, 30}, 39, true, rc)), CPoint(53, 30));
  EXPECT_EQ(CPoint(CEraserTool::StepPointer({50, 30}, 38, true, rc)), CPoint(50, 27));
  EXPECT_EQ(CPoint(CEraserTool::StepPointer({108, 30}, 39, true, rc)), CPoint(109, 30));
  EXPECT_EQ(CPoint(CEraserTool::StepPointer({11, 11}, 37, true, rc)), CPoint(10, 11));
  EXPECT_EQ(CPoint(CEraserTool::StepPointer({50, 59}, 40, false, rc)), CPoint(50, 59));
}

// ---- On the chart window ----

namespace {

// Drives the tools through window messages as a user would, then checks the stored items. The
// helpers that place an item select its drawing tool themselves, so a test has to select tool 0
// again before its clicks can pick up or move anything.
class ToolEditTest : public ToolChartFixture {
 protected:
  // A reference to the live list: edits by the tools show through it at once. Tests that compare
  // before and after take copies of the items for that reason.
  ToolDataList& Items() const { return Record()->GetToolData(); }
  // The pointer is borrowed from the tool manager and must not be deleted. The cast gives null if
  // tool 0 is not the selection tool.
  CModifyTool* Select() { return dynamic_cast<CModifyTool*>(m_tools.GetTool(0).get()); }
  // The flags are the message's wParam, the buttons held. The default of 0 suits a button-up
  // message, where the button is no longer down.
  void Send(UINT message, CPoint pt, WPARAM flags = 0) {
    m_chart->SendMessage(message, flags, ToolChartAt(pt));
  }
  void PlaceTrend(CPoint from, CPoint to) {
    m_tools.SelectTool(CTrendTool::kId);
    Drag(from, to);
  }
  // Three steps: the drag sets the base line and its release starts the choice of the spacing, the
  // move carries the third point, and the second press places the item. The last release only
  // completes the click.
  void PlaceParallel(CPoint from, CPoint to, CPoint third) {
    m_tools.SelectTool(CParallelTool::kId);
    Drag(from, to);
    Send(WM_MOUSEMOVE, third, MK_LBUTTON);
    Send(WM_LBUTTONDOWN, third, MK_LBUTTON);
    Send(WM_LBUTTONUP, third);
  }
  // Turns a stored anchor back into window pixels at the chart's present scale. Anchors hold a bar
  // and a value, so the pixel may differ from where the mouse was, and it goes stale once the
  // chart is resized or the item edited.
  POINT ScreenOf(const ToolItem& item, int anchor) {
    POINT pt{};
    bool ok = false;
    EXPECT_TRUE(Select()->StoredAnchorToScreen(
        m_chart, &item, &item.anchors[static_cast<size_t>(anchor)], &pt, &ok, true));
    return pt;
  }
};

}  // namespace

// Each tool the selection tool edits: placed, found under a point of its line, moved by a drag of
// its body, reshaped by a drag of its second handle, and read back from the page file's text.
TEST_F(ToolEditTest, PlacedItemsAreSelectedMovedReshapedAndStored) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  const int y = m_main.CenterPoint().y;
  struct Case {
    const char* name;
    int kind;
  };
  for (const Case& c : {Case{"trend line", 1}, Case{"parallel lines", 4}}) {
    SCOPED_TRACE(c.name);
    // The list and the stored text are emptied together, so the second kind starts without the
    // first one's item in either of them.
    Items().clear();
    Record()->RefreshToolDataText();
    // Both ends share a height, which makes the line horizontal. The point midway between the ends
    // at the height of the first is then on the line.
    const CPoint from(m_main.left + 150, y - 40), to(m_main.left + 350, y - 40);
    if (c.kind == 1)
      PlaceTrend(from, to);
    else
      PlaceParallel(from, to, CPoint(m_main.left + 250, y - 10));
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_EQ(Items()[0].nKind, c.kind);
    EXPECT_FALSE(m_chart->IsToolDragging());
    Paint();

    m_tools.SelectTool(0);
    CModifyTool* tool = Select();
    // A copy, because the drags below change the item in the list and the old anchors are needed
    // for comparison.
    const ToolItem placed = Items()[0];
    const POINT p0 = ScreenOf(placed, 0), p1 = ScreenOf(placed, 1);
    const CPoint body((p0.x + p1.x) / 2, p0.y);
    // FindItemAt does two things: it returns the drag code for the point and it sets the
    // selection. A miss returns 0 and drops the selection, as the check near the bottom of the
    // area shows.
    EXPECT_EQ(tool->FindItemAt(m_chart, body.x, body.y), kDragMove);
    EXPECT_EQ(tool->GetSelectedIndex(), 0);
    EXPECT_EQ(tool->FindItemAt(m_chart, p1.x, p1.y), kDragAnchor1);
    EXPECT_EQ(tool->FindItemAt(m_chart, body.x, m_main.bottom - 4), 0);
    EXPECT_FALSE(tool->HasSelection());

    // Move: every anchor goes the same bars and value.
    Send(WM_LBUTTONDOWN, body, MK_LBUTTON);
    EXPECT_TRUE(m_chart->IsToolDragging());
    EXPECT_TRUE(tool->HasSelection());
    Send(WM_MOUSEMOVE, body + CPoint(60, 30), MK_LBUTTON);
    Send(WM_LBUTTONUP, body + CPoint(60, 30));
    EXPECT_FALSE(m_chart->IsToolDragging());
    ASSERT_EQ(Items().size(), 1u);
    const ToolItem moved = Items()[0];
    const POINT m0 = ScreenOf(moved, 0), m1 = ScreenOf(moved, 1);
    // The tolerance is wide across and narrow down because time moves in whole bars while the
    // value follows the pointer closely. The width of the item must still match exactly, since
    // both anchors shift by the same number of bars.
    EXPECT_NEAR(m0.x - p0.x, 60, 12);
    EXPECT_NEAR(m0.y - p0.y, 30, 3);
    EXPECT_EQ(m1.x - m0.x, p1.x - p0.x);
    // The parallels' spacing goes along: their third anchor moves too.
    if (c.kind == 4) EXPECT_EQ(ScreenOf(moved, 2).y - ScreenOf(placed, 2).y, m0.y - p0.y);
    // Right on the chart is later and down is cheaper, so a move of (60, 30) has to raise the date
    // and lower the value.
    EXPECT_GT(moved.anchors[0].nDate, placed.anchors[0].nDate);
    EXPECT_LT(moved.anchors[0].dValue, placed.anchors[0].dValue);

    // Reshape: the second end alone follows the pointer.
    Send(WM_LBUTTONDOWN, m1, MK_LBUTTON);
    EXPECT_EQ(tool->GetDragCode(), kDragAnchor1);
    Send(WM_MOUSEMOVE, CPoint(m1.x + 80, m1.y + 50), MK_LBUTTON);
    Send(WM_LBUTTONUP, CPoint(m1.x + 80, m1.y + 50));
    const ToolItem reshaped = Items()[0];
    // Compares the whole anchor, not just its pixel, so even a change too small to see at the
    // fixed end would fail.
    EXPECT_EQ(reshaped.anchors[0], moved.anchors[0]);
    EXPECT_GT(reshaped.anchors[1].nDate, moved.anchors[1].nDate);
    EXPECT_LT(reshaped.anchors[1].dValue, moved.anchors[1].dValue);

    // The stored text carries the edit through the page file and back.
    CElement saved("<Modes/>", TRUE);
    ASSERT_TRUE(Record()->Save(saved.set.get(), 0));
    CElement page(saved.Xml());
    CPaneRecord loaded;
    ASSERT_TRUE(loaded.Load(page.set.get(), 0));
    // The items are read after the record has been given its symbol, the same call the fixture
    // makes when it sets up the chart.
    loaded.SetToolDataCommand(kSymbol);
    ASSERT_EQ(loaded.GetToolData().size(), 1u);
    EXPECT_EQ(loaded.GetToolData()[0].nKind, c.kind);
    EXPECT_EQ(loaded.GetToolData()[0].anchors[1].nDate, reshaped.anchors[1].nDate);
    EXPECT_EQ(loaded.GetToolData()[0].anchors[2].nDate, reshaped.anchors[2].nDate);
    // Dates are whole numbers and must match exactly, while the value has been written out as text
    // and read back, so a small rounding is allowed.
    EXPECT_NEAR(loaded.GetToolData()[0].anchors[1].dValue, reshaped.anchors[1].dValue, 1e-6);

    // Delete removes the selected item; with nothing selected it only repaints.
    tool->FindItemAt(m_chart, ScreenOf(reshaped, 0).x, ScreenOf(reshaped, 0).y);
    ASSERT_TRUE(tool->HasSelection());
    m_chart->SendMessage(WM_KEYDOWN, CModifyTool::kKeyDelete, 0);
    EXPECT_TRUE(Items().empty());
    EXPECT_FALSE(tool->HasSelection());
    m_chart->SendMessage(WM_KEYDOWN, CModifyTool::kKeyDelete, 0);
    EXPECT_TRUE(Items().empty());
  }
}

// Delete works in whichever key message the pane passes on, a key-up as much as a key-down; a
// typed full stop (the same code in a character message) removes nothing.
TEST_F(ToolEditTest, DeleteInAnyKeyMessageRemovesTheSelectedItem) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  const int y = m_main.CenterPoint().y;
  for (UINT message : {WM_KEYDOWN, WM_KEYUP}) {
    SCOPED_TRACE(message);
    PlaceTrend(CPoint(m_main.left + 150, y - 40), CPoint(m_main.left + 350, y + 20));
    PlaceTrend(CPoint(m_main.left + 150, y + 60), CPoint(m_main.left + 350, y + 60));
    ASSERT_EQ(Items().size(), 2u);
    // Deleting item 0 moves this one to the front of the list, so after the key it is looked for
    // at index 0.
    const ToolItem kept = Items()[1];
    m_tools.SelectTool(0);
    const POINT p0 = ScreenOf(Items()[0], 0);
    // A press and release at the same point selects the item without moving it.
    Send(WM_LBUTTONDOWN, p0, MK_LBUTTON);
    Send(WM_LBUTTONUP, p0);
    ASSERT_EQ(Select()->GetSelectedIndex(), 0);
    // The character code of a full stop is 46, which is also the virtual key code of Delete. A
    // test of the code without the message type would delete the item here.
    m_chart->SendMessage(WM_CHAR, '.', 0);
    ASSERT_EQ(Items().size(), 2u);
    ASSERT_TRUE(Select()->HasSelection());
    m_chart->SendMessage(message, CModifyTool::kKeyDelete, 0);
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_EQ(Items()[0], kept);
    EXPECT_FALSE(Select()->HasSelection());
    // The second pass expects two items again, so the survivor of this one has to go.
    Items().clear();
  }
}

// Dragging an end shows the crosshair at the pointer, step after step and drag after drag.
TEST_F(ToolEditTest, TheCrosshairFollowsEveryStepOfAnEndsDrag) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  const int y = m_main.CenterPoint().y;
  PlaceTrend(CPoint(m_main.left + 150, y - 40), CPoint(m_main.left + 350, y - 40));
  ASSERT_EQ(Items().size(), 1u);
  m_tools.SelectTool(0);
  // Rows at the top of the main chart, away from the line and its handles.
  const CRect band(m_main.left, m_main.top + 5, m_main.right, m_main.top + 15);
  // The columns where the crosshair's vertical line crosses the band (it stands on a bar, near
  // the pointer).
  auto crossColumns = [&](const win::CSurface& painted) {
    std::vector<int> columns;
    for (int x = band.left; x < band.right; ++x) {
      int differ = 0;
      for (int row = band.top; row < band.bottom; ++row)
        differ += m_chart->GetSurface().GetPixel(x, row) != painted.GetPixel(x, row);
      if (differ == band.Height()) columns.push_back(x);
    }
    return columns;
  };
  // The allowed distance from the pointer is a bar's width, at least 1, plus 2 pixels. With bars 5
  // wide that is 7.
  const int bar = std::max(Data()->GetBarWidth(), 1) + 2;
  for (int drag = 0; drag < 2; ++drag) {
    SCOPED_TRACE(drag);
    Paint();
    // Copied after a fresh paint and before the press, so that it shows the chart without a
    // crosshair. A reference would follow the window's image, and nothing would ever differ.
    const win::CSurface painted = m_chart->GetSurface();
    // Read anew for each drag, as the first one leaves the end about 60 pixels further right.
    // Starting from 350, two drags end near 470, still inside the area's 500.
    const POINT end = ScreenOf(Items()[0], 1);
    Send(WM_LBUTTONDOWN, end, MK_LBUTTON);
    ASSERT_EQ(Select()->GetDragCode(), kDragAnchor1);
    for (const CPoint step : {CPoint(end) + CPoint(20, 10), CPoint(end) + CPoint(60, 20)}) {
      Send(WM_MOUSEMOVE, step, MK_LBUTTON);
      const std::vector<int> columns = crossColumns(painted);
      // Exactly one column: none would mean the crosshair was not drawn at this step, and two that
      // the line of the step before was not taken away.
      ASSERT_EQ(columns.size(), 1u) << step.x;
      EXPECT_NEAR(columns[0], step.x, bar);
    }
    Send(WM_LBUTTONUP, CPoint(end) + CPoint(60, 20));
    EXPECT_TRUE(crossColumns(painted).empty());
  }
}

// A key during a drag ends it: the item stays where the drag took it, and Delete takes it away.
TEST_F(ToolEditTest, AKeyDuringADragEndsItAndDeleteRemovesTheDraggedItem) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  const int y = m_main.CenterPoint().y;
  struct Case {
    UINT key;
    bool removed;
  };
  for (const Case& c : {Case{'A', false}, Case{CModifyTool::kKeyDelete, true}}) {
    SCOPED_TRACE(c.key);
    Items().clear();
    PlaceTrend(CPoint(m_main.left + 150, y - 40), CPoint(m_main.left + 350, y - 40));
    ASSERT_EQ(Items().size(), 1u);
    const ToolItem placed = Items()[0];
    m_tools.SelectTool(0);
    const POINT p0 = ScreenOf(placed, 0), p1 = ScreenOf(placed, 1);
    const CPoint body((p0.x + p1.x) / 2, p0.y);
    Send(WM_LBUTTONDOWN, body, MK_LBUTTON);
    ASSERT_TRUE(m_chart->IsToolDragging());
    Send(WM_MOUSEMOVE, body + CPoint(60, 30), MK_LBUTTON);
    // Sent while the button is still down, so the drag is ended by the key and not by a release.
    m_chart->SendMessage(WM_KEYDOWN, c.key, 0);
    EXPECT_FALSE(m_chart->IsToolDragging());
    if (c.removed) {
      EXPECT_TRUE(Items().empty());
      EXPECT_FALSE(Select()->HasSelection());
      // The item is gone, so there is no position left to compare.
      continue;
    }
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_NEAR(ScreenOf(Items()[0], 0).x - p0.x, 60, 12);
    EXPECT_NEAR(ScreenOf(Items()[0], 0).y - p0.y, 30, 3);
    // The button's release after the drag ended changes nothing more.
    const ToolItem ended = Items()[0];
    // The release is at (90, 50) from the start, not at the (60, 30) where the key came. If the
    // drag were still alive the item would move on, and the comparison below would catch it.
    Send(WM_LBUTTONUP, body + CPoint(90, 50));
    EXPECT_EQ(Items()[0], ended);
  }
}

// The search for an item prefers the one placed last. The test also covers a drag that would bring
// both ends of a line together, which has to leave the item as it was, since a line without length
// has no direction.
TEST_F(ToolEditTest, TheNewestOfOverlappingItemsIsSelectedAndDraggingOntoTheOtherEndDoesNothing) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  const int y = m_main.CenterPoint().y;
  PlaceTrend(CPoint(m_main.left + 100, y), CPoint(m_main.left + 300, y));
  PlaceTrend(CPoint(m_main.left + 150, y), CPoint(m_main.left + 400, y));
  ASSERT_EQ(Items().size(), 2u);
  m_tools.SelectTool(0);
  CModifyTool* tool = Select();
  const POINT e0 = ScreenOf(Items()[0], 0);
  EXPECT_EQ(tool->FindItemAt(m_chart, m_main.left + 200, ScreenOf(Items()[1], 0).y), kDragMove);
  EXPECT_EQ(tool->GetSelectedIndex(), 1);
  // The older line's handle lies on the newer line's body: the newer one wins.
  EXPECT_EQ(tool->FindItemAt(m_chart, e0.x, e0.y), kDragMove);
  EXPECT_EQ(tool->GetSelectedIndex(), 1);

  const ToolItem before = Items()[1];
  const POINT b0 = ScreenOf(before, 0), b1 = ScreenOf(before, 1);
  Send(WM_LBUTTONDOWN, b0, MK_LBUTTON);
  ASSERT_EQ(tool->GetDragCode(), kDragAnchor0);
  Send(WM_MOUSEMOVE, b1, MK_LBUTTON);
  Send(WM_LBUTTONUP, b1);
  EXPECT_EQ(Items()[1], before);

  // A key during a drag ends it with the item where it is.
  Send(WM_LBUTTONDOWN, b1, MK_LBUTTON);
  Send(WM_MOUSEMOVE, CPoint(b1.x + 40, b1.y - 30), MK_LBUTTON);
  m_chart->SendMessage(WM_KEYDOWN, 'A', 0);
  EXPECT_FALSE(m_chart->IsToolDragging());
  // The end went 40 right and 30 up, so the newer line is now tilted and no longer lies on the
  // older one. The next step relies on that to reach the older line.
  EXPECT_NE(Items()[1].anchors[1], before.anchors[1]);
  EXPECT_EQ(Items().size(), 2u);

  // A release whose move never came still puts the item where the button went up.
  const ToolItem older = Items()[0];
  const POINT o0 = ScreenOf(older, 0);
  // 20 pixels from the end is well outside its handle, so the press takes the body and both ends
  // must follow. The newer line, tilted by the drag before, no longer covers this point.
  Send(WM_LBUTTONDOWN, CPoint(o0.x + 20, o0.y), MK_LBUTTON);
  ASSERT_EQ(Select()->GetSelectedIndex(), 0);
  Send(WM_LBUTTONUP, CPoint(o0.x + 20, o0.y + 25));
  EXPECT_LT(Items()[0].anchors[0].dValue, older.anchors[0].dValue);
  EXPECT_LT(Items()[0].anchors[1].dValue, older.anchors[1].dValue);
}

// Also checks that a change of style reaches the list, the stored text and the picture, and that
// reading or writing a style without a selection is refused.
TEST_F(ToolEditTest, HandlesAreDrawnOnTheSelectedItemAndAPenEditChangesItsColour) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  const int y = m_main.CenterPoint().y;
  PlaceTrend(CPoint(m_main.left + 150, y - 30), CPoint(m_main.left + 350, y + 30));
  m_tools.SelectTool(0);
  Paint();
  const COLORREF handle = m_colors.GetColor(CModifyTool::kSlotHandle);
  const POINT p0 = ScreenOf(Items()[0], 0);
  const CRect square(p0.x - 4, p0.y - 4, p0.x + 5, p0.y + 5);
  // Counted before the selection, because the chart may already have pixels of that colour there.
  // The outline of an 8 x 8 square has 4 x 8 - 4 = 28 pixels, and asking for 20 leaves room for
  // the line that crosses it.
  const int unselected = CountColour(handle, square);
  CModifyTool* tool = Select();
  ASSERT_TRUE(tool->FindItemAt(m_chart, p0.x, p0.y));
  Paint();
  // The 8 x 8 square's outline: 28 pixels in the handle colour.
  EXPECT_GE(CountColour(handle, square) - unselected, 20);

  ToolLineStyle style;
  int kind = 0;
  ASSERT_TRUE(tool->GetSelectedItemStyle(m_chart, &style, &kind));
  EXPECT_EQ(kind, 1);
  // An item without a colour of its own reports the default of its kind from the colour table. A
  // trend line has no fill, which is reported as -1, while kind 17 has a default fill.
  EXPECT_EQ(style.crLine, static_cast<int>(m_colors.GetColor(260)));
  EXPECT_EQ(tool->GetDefaultLineColour(m_chart, 1), static_cast<int>(m_colors.GetColor(260)));
  EXPECT_EQ(tool->GetDefaultFillColour(m_chart, 1), -1);
  EXPECT_EQ(tool->GetDefaultFillColour(m_chart, 17), static_cast<int>(m_colors.GetColor(283)));
  const COLORREF pink = RGB(250, 20, 200);
  const int before = CountColour(pink, m_main);
  style.crLine = static_cast<int>(pink);
  style.nPenWidth = 2;
  ASSERT_TRUE(tool->SetSelectedItemStyle(m_chart, style));
  EXPECT_EQ(Items()[0].lineStyle, style);
  // The text holds the colour as a decimal number: RGB(250, 20, 200) is 250 + 20 x 256 + 200 x
  // 65536 = 13112570. It has to be there right after the edit, with no save in between.
  EXPECT_NE(Record()->GetToolDataText().find(std::to_string(pink)), std::string::npos);
  Paint();
  // The ends are 200 pixels apart, so at width 2 the piece between them gives about 400 pixels,
  // less than the area's width. The count can only be exceeded if the line is drawn on past its
  // ends.
  EXPECT_GT(CountColour(pink, m_main) - before, m_main.Width());

  tool->ClearSelection();
  EXPECT_FALSE(tool->GetSelectedItemStyle(m_chart, &style, &kind));
  EXPECT_FALSE(tool->SetSelectedItemStyle(m_chart, style));
}

// Time zones have a handle on each of their lines, at the height of the anchor.
TEST_F(ToolEditTest, TimeZonesHaveAHandleOnEachLine) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  const CPoint at(m_main.left + 60, m_main.CenterPoint().y);
  m_tools.SelectTool(CFibSectionTool::kId);
  // A drag that ends where it began is a plain click, which is enough for an item with a single
  // anchor.
  Drag(at, at);
  ASSERT_EQ(Items().size(), 1u);
  m_tools.SelectTool(0);
  Paint();
  const ToolItem item = Items()[0];
  const POINT p0 = ScreenOf(item, 0);
  auto* zones = dynamic_cast<CFibSectionTool*>(m_tools.GetTool(CFibSectionTool::kId).get());
  ASSERT_NE(zones, nullptr);
  const std::vector<fibo::ZoneLine> lines = zones->ZoneLinesAt(m_chart, &item, p0.x);
  ASSERT_GE(lines.size(), 4u);
  const COLORREF handle = m_colors.GetColor(CModifyTool::kSlotHandle);
  auto square = [&](int x) { return CRect(x - 4, p0.y - 4, x + 5, p0.y + 5); };
  std::vector<int> unselected;
  // Each line gets its own count from before the selection, since squares of neighbouring lines
  // that lie close together may share pixels.
  for (const fibo::ZoneLine& line : lines) unselected.push_back(CountColour(handle, square(line.x)));
  const size_t n = lines.size();
  // Midway between the last two lines. The check there is made only when they are more than 20
  // apart: handles reach about 4 pixels from their line, so with a gap of 21 the square in the
  // middle touches neither.
  const int between = (lines[n - 2].x + lines[n - 1].x) / 2;
  const int betweenBefore = CountColour(handle, square(between));
  ASSERT_TRUE(Select()->FindItemAt(m_chart, p0.x, p0.y));
  Paint();
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i].nFib);
    EXPECT_GE(CountColour(handle, square(lines[i].x)) - unselected[i], 20);
  }
  // Between two lines there is none.
  if (lines[n - 1].x - lines[n - 2].x > 20) EXPECT_EQ(CountColour(handle, square(between)), betweenBefore);
}

TEST_F(ToolEditTest, TheStyleCommandsRunTheDialogsAndWriteTheAnswerBack) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  const int y = m_main.CenterPoint().y;
  PlaceTrend(CPoint(m_main.left + 150, y - 30), CPoint(m_main.left + 350, y + 30));
  // Written straight into the list so that the dialog has something other than the default to
  // show: width 3 is row 2 of the combo, whose rows start at width 1.
  Items()[0].lineStyle.nPenWidth = 3;
  m_tools.SelectTool(0);
  const POINT p0 = ScreenOf(Items()[0], 0);
  ASSERT_TRUE(Select()->FindItemAt(m_chart, p0.x, p0.y));

  {
    // The script has to exist before the command is sent, because the dialog is modal and runs
    // inside SendMessage. The handler plays the user, and its return value is the button that
    // closes the dialog.
    dlgdrive::CDialogScript<CToolLineStyleDlg> script([](CToolLineStyleDlg& dlg) {
      EXPECT_EQ(dlg.GetWidthCombo().GetCurSel(), 2);
      EXPECT_EQ(dlgdrive::Rows(dlg, CToolLineStyleDlg::kStyleCombo).size(), 5u);
      // Row 0 of the widths gives a pen width of 1, while row 2 of the styles gives pen style 2:
      // widths are offset by one from their row and styles are not.
      dlgdrive::Pick(dlg, CToolLineStyleDlg::kWidthCombo, 0);
      dlgdrive::Pick(dlg, CToolLineStyleDlg::kStyleCombo, 2);
      return IDOK;
    });
    m_chart->SendMessage(WM_COMMAND, CTABaseWnd::ID_TOOL_OBJECT_LINE, 0);
    EXPECT_EQ(script.Dialogs(), 1);
  }
  EXPECT_EQ(Items()[0].lineStyle.nPenWidth, 1);
  EXPECT_EQ(Items()[0].lineStyle.nPenStyle, 2);

  const ToolLineStyle kept = Items()[0].lineStyle;
  {
    dlgdrive::CDialogScript<CToolColorDlg> script([](CToolColorDlg& dlg) {
      // A trend line has no fill colour, so the dialog offers the line colour alone, and the fill
      // stored with the item has to come through the edit unchanged.
      EXPECT_FALSE(dlgdrive::Enabled(dlg, CToolColorDlg::kFillPicker));
      EXPECT_FALSE(dlgdrive::Enabled(dlg, CToolColorDlg::kFillLabel));
      EXPECT_TRUE(dlgdrive::Enabled(dlg, CToolColorDlg::kLinePicker));
      // The popup's choice, as the picker gets it.
      dlg.GetLinePicker().SendMessage(WM_QO_COLOR_SELENDOK, RGB(1, 2, 3), 0);
      return IDOK;
    });
    m_chart->SendMessage(WM_COMMAND, CTABaseWnd::ID_TOOL_OBJECT_COLOR, 0);
    EXPECT_EQ(script.Dialogs(), 1);
  }
  EXPECT_EQ(Items()[0].lineStyle.crLine, static_cast<int>(RGB(1, 2, 3)));
  EXPECT_EQ(Items()[0].lineStyle.crFill, kept.crFill);
  {
    // The same steps ended by Cancel: the colour picked in the dialog must not reach the item,
    // which keeps RGB(1, 2, 3).
    dlgdrive::CDialogScript<CToolColorDlg> script([](CToolColorDlg& dlg) {
      dlg.GetLinePicker().SendMessage(WM_QO_COLOR_SELENDOK, RGB(9, 9, 9), 0);
      return IDCANCEL;
    });
    m_chart->SendMessage(WM_COMMAND, CTABaseWnd::ID_TOOL_OBJECT_COLOR, 0);
  }
  EXPECT_EQ(Items()[0].lineStyle.crLine, static_cast<int>(RGB(1, 2, 3)));
}

TEST_F(ToolEditTest, ARightClickOnAnItemShowsTheItemMenu) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  const int y = m_main.CenterPoint().y;
  PlaceTrend(CPoint(m_main.left + 150, y), CPoint(m_main.left + 350, y));
  m_tools.SelectTool(0);
  const POINT p0 = ScreenOf(Items()[0], 0);
  win::CModalScript script;
  // The answer is queued before the click because the menu is modal and opens while the message is
  // being handled.
  script.Push(0);
  Send(WM_RBUTTONUP, CPoint(p0.x + 40, p0.y));
  ASSERT_EQ(script.Requests().size(), 1u);
  const win::ModalRequest& menu = script.Requests()[0];
  EXPECT_EQ(menu.kind, win::ModalKind::PopupMenu);
  std::vector<UINT> ids;
  for (const win::ModalMenuItem& item : menu.items) ids.push_back(item.id);
  EXPECT_EQ(ids, (std::vector<UINT>{25153, 25154}));
  EXPECT_TRUE(Select()->HasSelection());
  // Away from every item: no menu of the tool's.
  Send(WM_RBUTTONUP, CPoint(p0.x + 40, m_main.bottom - 3));
  // The script keeps the requests it has seen, so a count that stays at 1 means the second click
  // opened no menu. That click also clears the selection.
  EXPECT_EQ(script.Requests().size(), 1u);
  EXPECT_FALSE(Select()->HasSelection());
}

// Arrows have no style to edit: a right click selects one and shows no menu.
TEST_F(ToolEditTest, ARightClickOnAnArrowSelectsItWithoutAMenu) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  for (int kind : {15, 16}) {
    SCOPED_TRACE(kind);
    Items().clear();
    Record()->RefreshToolDataText();
    m_tools.SelectTool(kind);
    const CPoint at(m_main.left + 200, m_main.CenterPoint().y);
    Drag(at, at);
    ASSERT_EQ(Items().size(), 1u);
    ASSERT_EQ(Items()[0].nKind, kind);
    m_tools.SelectTool(0);
    const POINT p0 = ScreenOf(Items()[0], 0);
    // Made anew for each kind, so the list of requests starts empty and a menu for either arrow
    // would show.
    win::CModalScript script;
    script.Push(0);
    Send(WM_RBUTTONUP, p0);
    EXPECT_TRUE(Select()->HasSelection());
    EXPECT_TRUE(script.Requests().empty());
  }
}

TEST_F(ToolEditTest, ParallelLinesFillTheAreaAtTheChosenSpacing) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  const int y = m_main.CenterPoint().y;
  const CPoint from(m_main.left + 150, y), to(m_main.left + 400, y);
  m_tools.SelectTool(CParallelTool::kId);
  auto* tool = dynamic_cast<CParallelTool*>(m_tools.GetTool(CParallelTool::kId).get());
  ASSERT_NE(tool, nullptr);
  Drag(from, to);
  // The release that would finish a trend line only ends the first phase here. The tool goes on
  // dragging and nothing is stored until the spacing is known.
  EXPECT_EQ(tool->GetPhase(), 1);
  EXPECT_TRUE(m_chart->IsToolDragging());
  EXPECT_TRUE(Items().empty());
  // A third point within 2 pixels places nothing.
  Send(WM_LBUTTONDOWN, CPoint(m_main.left + 300, y + 1), MK_LBUTTON);
  EXPECT_FALSE(m_chart->IsToolDragging());
  EXPECT_TRUE(Items().empty());

  PlaceParallel(from, to, CPoint(m_main.left + 300, y - 20));
  ASSERT_EQ(Items().size(), 1u);
  const ToolItem item = Items()[0];
  const POINT a = ScreenOf(item, 0), b = ScreenOf(item, 1), q = ScreenOf(item, 2);
  ASSERT_EQ(a.y, b.y);
  // Measured from the stored anchors and not taken as the 20 pixels of the mouse, because turning
  // a price into pixels and back may shift it by a pixel.
  const int step = std::abs(q.y - a.y);
  ASSERT_GT(step, 2);
  Paint();
  // Rows of the line colour at the base line and every step above and below it.
  const COLORREF line = m_colors.GetColor(263);
  auto rowCount = [&](int row) {
    return CountColour(line, CRect(m_main.left, row, m_main.right, row + 1));
  };
  // Each row has to be filled over three quarters of the area's width. The base line's ends are
  // only 250 apart, so this also shows that the lines run on past them, with some room for other
  // drawing on top.
  for (int row = a.y; row >= m_main.top; row -= step)
    EXPECT_GT(rowCount(row), m_main.Width() * 3 / 4) << row;
  for (int row = a.y; row < m_main.bottom; row += step)
    EXPECT_GT(rowCount(row), m_main.Width() * 3 / 4) << row;
  EXPECT_LT(rowCount(a.y + step / 2), m_main.Width() / 4);

  // Hit on any line of the grid, not between them.
  POINT onGrid{m_main.left + 30, a.y + 2 * step};
  POINT between{m_main.left + 30, a.y + step / 2};
  EXPECT_TRUE(tool->HitTestItem(m_chart, &onGrid, &Items()[0], false, true));
  // Checked from a step of 7 on: the point halfway is then at least 3 pixels from either line.
  // With a closer grid it could lie near enough to a line to count as a hit.
  if (step >= 7) EXPECT_FALSE(tool->HitTestItem(m_chart, &between, &Items()[0], false, true));
}

// A cancel while the spacing is chosen leaves the value popup on the base line's end; a cancel
// with nothing being placed hides it.
TEST_F(ToolEditTest, ACancelledParallelShowsTheBaseLinesEndValue) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  const int y = m_main.CenterPoint().y;
  m_tools.SelectTool(CParallelTool::kId);
  m_tools.ActivateOnPane(m_chart, TRUE);
  const CTool& tool = *m_tools.GetTool(CParallelTool::kId);
  CToolYValueWnd& label = m_chart->GetToolValueWnd(0);
  // Gives an empty string for a hidden popup, so one comparison covers both whether it is shown
  // and what it says.
  auto shown = [&] {
    std::string text;
    if (label.IsWindowVisible()) label.GetWindowText(text);
    return text;
  };
  Drag(CPoint(m_main.left + 150, y), CPoint(m_main.left + 400, y - 30));
  ASSERT_TRUE(m_chart->IsToolDragging());
  Send(WM_MOUSEMOVE, CPoint(m_main.left + 300, y + 60), MK_LBUTTON);
  std::string end, third;
  // The expected texts are made from the tool's own item while it is still being placed, with the
  // chart's formatting. The end lies 30 above and the third point 60 below the starting height, so
  // the two texts differ and show which anchor the popup is on.
  ASSERT_TRUE(m_chart->FormatAreaValue(0, tool.GetItem().anchors[1].dValue, &end));
  ASSERT_TRUE(m_chart->FormatAreaValue(0, tool.GetItem().anchors[2].dValue, &third));
  ASSERT_NE(end, third);
  EXPECT_EQ(shown(), third);
  m_chart->SendMessage(WM_CANCELMODE);
  EXPECT_FALSE(m_chart->IsToolDragging());
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(shown(), end);
  m_chart->SendMessage(WM_CANCELMODE);
  EXPECT_EQ(shown(), "");
}

// The chart made lower while the spacing is chosen moves the base line's price up the screen:
// the extended base line is drawn there, and the spacing is measured from there.
TEST_F(ToolEditTest, AParallelsBaseLineFollowsTheChartThroughARepaint) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  // Near the bottom of the area, where making the window lower shifts a price furthest up the
  // screen.
  const int y = m_main.bottom - 30;
  m_tools.SelectTool(CParallelTool::kId);
  m_tools.ActivateOnPane(m_chart, TRUE);
  const CTool& tool = *m_tools.GetTool(CParallelTool::kId);
  Drag(CPoint(m_main.left + 150, y), CPoint(m_main.left + 400, y));
  ASSERT_TRUE(m_chart->IsToolDragging());
  const POINT before = ScreenOf(tool.GetItem(), 0);
  m_chart->MoveWindow(0, 0, 806, 300);
  Paint();
  ASSERT_TRUE(m_chart->IsToolDragging());
  const POINT after = ScreenOf(tool.GetItem(), 0);
  ASSERT_GT(before.y - after.y, 20);
  const CRect area = m_chart->GetAreaRectAt(0);
  // The base line of an unfinished item shows in the inverse of the background. The mask clears
  // the top byte, which the inversion sets and a pixel's colour does not have: white, 0xFFFFFF,
  // gives 0.
  const COLORREF inverted = ~m_colors.GetColor(CBaseTool::kSlotBackground) & 0xFFFFFF;
  auto invertedRow = [&](int row) {
    return CountColour(inverted, CRect(area.left, row, area.right, row + 1));
  };
  // More than half the width is more than 250 pixels, the distance between the ends, so the line
  // must have been drawn beyond them.
  EXPECT_GT(invertedRow(after.y), area.Width() / 2);
  // A pixel off the base line where it now stands: no spacing, nothing placed.
  Send(WM_LBUTTONDOWN, CPoint(area.left + 300, after.y + 1), MK_LBUTTON);
  EXPECT_FALSE(m_chart->IsToolDragging());
  EXPECT_TRUE(Items().empty());
}

// The third point of a click below the base line's area is held at the area's edge (the pointer
// itself may not be confined).
TEST_F(ToolEditTest, AParallelsThirdPointStaysInTheBaseLinesArea) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  const int y = m_main.bottom - 40;
  // The base line is 40 above the area's bottom and the third point 20 below it. Unconfined, the
  // spacing would be 60 pixels. Held at the edge, it is about 40.
  PlaceParallel(CPoint(m_main.left + 150, y), CPoint(m_main.left + 400, y),
                CPoint(m_main.left + 300, m_main.bottom + 20));
  ASSERT_EQ(Items().size(), 1u);
  POINT q{};
  bool ok = false;
  ASSERT_TRUE(Select()->StoredAnchorToScreen(m_chart, &Items()[0], &Items()[0].anchors[2], &q,
                                             &ok, false));
  // The bottom of the rectangle is exclusive, so the last row is bottom - 1. Two more rows are
  // allowed for the way through the stored value and back.
  EXPECT_LT(q.y, m_main.bottom);
  EXPECT_GE(q.y, m_main.bottom - 3);
}

// Two sloping lines cross at one point and a third lies level, well above. One press at the
// crossing has to take both lines under it and leave the third.
TEST_F(ToolEditTest, TheEraserRemovesEveryItemUnderTheClick) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  const int y = m_main.CenterPoint().y;
  PlaceTrend(CPoint(m_main.left + 100, y - 60), CPoint(m_main.left + 300, y + 60));
  PlaceTrend(CPoint(m_main.left + 100, y + 60), CPoint(m_main.left + 300, y - 60));
  PlaceTrend(CPoint(m_main.left + 100, y - 90), CPoint(m_main.left + 300, y - 90));
  ASSERT_EQ(Items().size(), 3u);
  const POINT a0 = ScreenOf(Items()[0], 0), a1 = ScreenOf(Items()[0], 1);
  const CPoint cross((a0.x + a1.x) / 2, (a0.y + a1.y) / 2);
  m_tools.SelectTool(CEraserTool::kId);
  EXPECT_EQ(m_tools.GetCurrentToolId(), 14u);
  Send(WM_LBUTTONDOWN, cross, MK_LBUTTON);
  ASSERT_EQ(Items().size(), 1u);
  // Equal values at both ends identify the survivor as the level line.
  EXPECT_EQ(Items()[0].anchors[0].dValue, Items()[0].anchors[1].dValue);
  EXPECT_FALSE(m_chart->IsToolDragging());
  // Outside every area: not handled, nothing removed.
  auto* eraser = m_tools.GetTool(CEraserTool::kId).get();
  EXPECT_EQ(eraser->OnMouse(m_chart, WM_LBUTTONDOWN, 0, m_main.left + 5, 2), 0);
  EXPECT_EQ(Items().size(), 1u);

  // An item of the weekly chart is not removed from the daily one.
  Items()[0].nFrequency = 9;
  const POINT level = ScreenOf(Items()[0], 0);
  // The press is handled, hence 1, although nothing is erased: the chart's frequency is 8 and the
  // item now belongs to 9. Above, a point outside the areas gave 0.
  EXPECT_EQ(eraser->OnMouse(m_chart, WM_LBUTTONDOWN, 0, level.x, level.y), 1);
  EXPECT_EQ(Items().size(), 1u);
}

// ---- The value popup ----

TEST_F(ToolEditTest, TheValuePopupFitsItsTextAndPaintsInTheFrameColours) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  CToolYValueWnd popup;
  ASSERT_TRUE(popup.CreateEx(0, nullptr, "123.45", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  CFont font;
  // The size is in tenths of a point, so 100 is a 10 point font.
  ASSERT_TRUE(font.CreatePointFont(100, "Courier New"));
  RECT rc{5, 5, 9, 9};
  popup.CalcTextRect(nullptr, &rc);
  EXPECT_TRUE(CRect(rc).IsRectEmpty());
  popup.CalcTextRect(&font, &rc);
  // The rectangle came in at (5, 5), but the result starts at 0: the text's size replaces the old
  // content and is not added to it.
  EXPECT_EQ(rc.left, 0);
  EXPECT_GT(rc.right, 0);
  EXPECT_GT(rc.bottom, 0);
  EXPECT_EQ(popup.GetTextFont(), &font);
  // Outside a main frame (and without colours of its own) nothing is painted.
  popup.SetFontAndFit(&font);
  popup.ShowWindow(SW_SHOWNA);
  popup.UpdateWindow();
  const win::CSurface& image = popup.GetSurface();
  // Compares every pixel with the first one, so the test does not depend on which colour an
  // unpainted window has.
  const COLORREF first = image.GetPixel(0, 0);
  bool uniform = true;
  for (int yy = 0; yy < image.Height(); ++yy)
    for (int xx = 0; xx < image.Width(); ++xx) uniform &= image.GetPixel(xx, yy) == first;
  EXPECT_TRUE(uniform);
  popup.SetColors(RGB(255, 0, 0), RGB(0, 0, 40));
  popup.Invalidate();
  popup.UpdateWindow();
  // The second colour is the background. A pixel near the corner is taken, clear of the text.
  EXPECT_EQ(popup.GetSurface().GetPixel(1, 1), RGB(0, 0, 40));
  // The popup holds only a pointer to the font, and the font, declared later, is destroyed first.
  // Closing the window here makes sure it cannot paint with a font that is gone.
  popup.DestroyWindow();
}

TEST_F(ToolEditTest, KeysAimTheEraserAndPlaceParallelLines) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  const int y = m_main.CenterPoint().y;
  // Sends both halves of a key press, as a keyboard does, so a tool that acted on the release as
  // well would take two steps.
  auto press = [&](UINT key) {
    m_chart->SendMessage(WM_KEYDOWN, key, 0);
    m_chart->SendMessage(WM_KEYUP, key, 0);
  };
  // The system's cursor functions work in screen coordinates and the tests in the chart's own, so
  // this and the next helper convert between them.
  auto pointAt = [&](CPoint pt) {
    POINT screen = pt;
    m_chart->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
  };
  auto cursor = [&] {
    POINT pt{};
    ::GetCursorPos(&pt);
    m_chart->ScreenToClient(&pt);
    return CPoint(pt);
  };

  // Space, the pointer moved by Right, Enter, the pointer moved up by Up twice, Space again.
  m_tools.SelectTool(CParallelTool::kId);
  m_tools.ActivateOnPane(m_chart, TRUE);
  m_chart->SetFocus();
  pointAt(CPoint(m_main.left + 200, y));
  press(VK_SPACE);
  ASSERT_TRUE(m_chart->IsToolDragging());
  ::keybd_event(VK_CONTROL, 0, 0, 0);
  for (int i = 0; i < 5; ++i) press(VK_RIGHT);
  ::keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
  press(VK_RETURN);
  EXPECT_TRUE(m_chart->IsToolDragging());
  // Twelve steps of 1 pixel, clearly more than the 2 pixels below which no spacing is accepted.
  for (int i = 0; i < 12; ++i) press(VK_UP);
  press(VK_SPACE);
  EXPECT_FALSE(m_chart->IsToolDragging());
  ASSERT_EQ(Items().size(), 1u);
  EXPECT_EQ(Items()[0].nKind, CParallelTool::kId);
  EXPECT_GT(Items()[0].anchors[2].dValue, Items()[0].anchors[0].dValue);

  // Esc in the spacing phase drops the item.
  pointAt(CPoint(m_main.left + 100, y + 40));
  press(VK_SPACE);
  ::keybd_event(VK_CONTROL, 0, 0, 0);
  for (int i = 0; i < 5; ++i) press(VK_RIGHT);
  ::keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
  press(VK_RETURN);
  ASSERT_TRUE(m_chart->IsToolDragging());
  press(VK_ESCAPE);
  EXPECT_FALSE(m_chart->IsToolDragging());
  EXPECT_EQ(Items().size(), 1u);

  // The eraser: Right moves the pointer one pixel; Space erases under it.
  const POINT line = ScreenOf(Items()[0], 0);
  m_tools.SelectTool(CEraserTool::kId);
  // One pixel above the line, so that Right can be checked on its own and Down then brings the
  // pointer onto the line. It is left of both ends, where the lines of the grid still run.
  pointAt(CPoint(m_main.left + 40, line.y - 1));
  press(VK_RIGHT);
  EXPECT_EQ(cursor(), CPoint(m_main.left + 41, line.y - 1));
  press(VK_DOWN);
  press(VK_SPACE);
  EXPECT_TRUE(Items().empty());
  // Outside the chart the keys do nothing but are taken.
  pointAt(CPoint(-50, -50));
  press(VK_RIGHT);
  EXPECT_EQ(cursor(), CPoint(-50, -50));
}
