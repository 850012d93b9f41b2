// The desktop rows of the K-line chart's drawing-tool editing: parallel lines picked by their
// typed code and placed with the mouse, selected, moved, recoloured through the item menu's colour
// dialog and erased, and the value popup that follows the tool beside the price axis; a placed
// comment edited by a double click; a selected line deleted with Delete and a rectangle
// reshaped by its handle.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The popup beside the price axis that shows the value under a drawing tool.
const CTarget kToolValue = MainFrame().Kind("CToolYValueWnd");
const CTarget kColourDialog = Window("顏色設定");
const CTarget kLineStyleDialog = Window("線條樣式");
// The colour button's drop-down of the colour scheme's colours.
const CTarget kColourPopup = WindowOfClass("CMyXTColorPopup");
// The comment dialog, the comment's box on the main chart (older bars) and its words' red.
const CTarget kEditCommentDialog = Window("文字註解");
// Its font size box (the first tab stop, focused when it opens) and its text.
const CTarget kEditCommentSize = kEditCommentDialog.Id(1290);
const CTarget kEditCommentText = kEditCommentDialog.Id(25016);
const CSpot kEditCommentBox = Spot(kKLineChart, 62, 82, 258, 150);
// Right of "Breakout" on the comment's first line: the added words' place.
const CSpot kEditCommentAdded = Spot(kKLineChart, 131, 82, 200, 98);
const CColour kEditCommentRed{0xFF0000, 8};
// The crosshair's floating value window.
const CTarget kEditCrossWindow = WindowOfClass("CInspectFrame");
// Placed parallel lines in the dark style (colour slot 263: green). The base line runs along
// client row 110 from x 120 to 280, the third point 15 rows above it: lines every 15 rows fill
// the main chart, whose older bars (kKLineMainBars) trades do not redraw.
const CColour kParallelLines{0x00ff00, 24};
// The moved base line's row (7 rows below where it was placed): while the drag lasts only the
// drag's outline is there, once it is let go the green line.
const CSpot kMovedBaseLine = Spot(kKLineChart, 0, 117, 300, 118);

// A trend line dragged along client row 130 from x 100 to 260 (the older bars), its stretch.
const CSpot kFlatTrendLine = Spot(kKLineChart, 110, 126, 250, 135);
// A rectangle dragged from (60, 85) to (250, 150); its bottom edge's middle handle, at (155,
// 150), dragged 14 rows down grows it over these rows (the handles of the grown one lie below).
const CSpot kGrownRectangle = Spot(kKLineChart, 70, 153, 240, 160);
// Inside its top right corner, away from the handles and the diagonal between them: a reshape
// by the bottom edge leaves it, a move of the whole would not.
const CSpot kRectangleTopRight = Spot(kKLineChart, 200, 87, 244, 95);

// The chart menu's 畫線工具 (its letter D) opens on its first entry, 選取; Down walks the tools,
// Up wraps to the last one, 橡皮擦. Opened over client point (300, 124), between two lines.
std::vector<CStep> ChooseTool(std::initializer_list<const char*> keys) {
  std::vector<CStep> steps = {ClickAt(kKLineChart, 300, 124, 3), WaitWindow(kMenuWindow),
                              Press("d"), WaitWindow(kSubmenuWindow)};
  for (const char* key : keys) steps.push_back(Press(key));
  steps.push_back(Press("Return"));
  return steps;
}

}  // namespace

void AddKChartToolRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "KLineParallelLinesEdited";
    r.sight =
        "the typed code *80 picks the parallel lines; a drag along the main chart and a click "
        "above it place green parallel lines across the main chart (the value popup shows beside "
        "the price axis while the spacing is chosen); with 選取 a click selects them and a drag "
        "moves them; the item menu's 顏色設定 recolours them through the colour button's popup and "
        "its "
        "線條樣式 dashes them; "
        "the eraser's click removes them";
    r.steps = Steps(
        {ShowKLine(),
         {ClickAt(kKLineChart, 300, 124), Picture("before")},
         // The parallel lines' typed code: the menu's count of entries changes as tools come.
         EnterSymbol("*80"),
         // Each price that comes hides the value popup until the pointer moves again.
         {Drag(kKLineChart, 120, 110, 280, 110), PointAt(kKLineChart, 200, 96),
          PointUntil(kKLineChart, 200, 95, ExpectUsable(kToolValue)), ClickAt(kKLineChart, 200, 95),
          ExpectGone(kToolValue), ExpectHolds(kKLineMainBars, kParallelLines, 600),
          Picture("placed")},
         ChooseTool({}),
         // A click selects the lines (their handles show); a press elsewhere on them, away from
         // the click so it is no double click, drags them 7 rows down.
         {ClickAt(kKLineChart, 160, 110), ExpectChanges(kKLineMainBars, "placed", "selected"),
          Drag(kKLineChart, 220, 110, 220, 117), ExpectHolds(kMovedBaseLine, kParallelLines, 200),
          ExpectChanges(kKLineMainBars, "selected", "moved"),
          // The item menu: 顏色設定 (C), 線條樣式 (L). Each window takes the keys only once the
          // window manager gave it the focus: keys pressed before go to the window that had it.
          ClickAt(kKLineChart, 160, 117, 3), WaitWindow(kMenuWindow), Press("c"),
          WaitWindow(kColourDialog), ExpectFocused(kColourDialog),
          // Space opens the line colour's popup; Down takes its first colour, Return chooses it;
          // Return again, with the dialog holding the keys again, is its OK.
          Press("space"), WaitWindow(kColourPopup), ExpectFocused(kColourPopup), Press("Down"),
          Press("Return"), ExpectGone(kColourPopup), ExpectFocused(kColourDialog), Press("Return"),
          ExpectGone(kColourDialog),
          // The first colour is not the green: the moved line takes it.
          ExpectChanges(kMovedBaseLine, "moved", "recoloured"),
          // 線條樣式 (L): Down in its style list takes the dashed pen, Return is OK.
          ClickAt(kKLineChart, 160, 117, 3), WaitWindow(kMenuWindow), Press("l"),
          WaitWindow(kLineStyleDialog), ExpectFocused(kLineStyleDialog), Press("Down"),
          Press("Return"), ExpectGone(kLineStyleDialog),
          ExpectChanges(kKLineMainBars, "recoloured", "dashed")},
         ChooseTool({"Up"}),
         {ClickAt(kKLineChart, 160, 117), ExpectAsIn(kKLineMainBars, "before")},
         ChooseTool({}),
         LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "KLineSelectedLineDeletedWithDelete";
    r.sight =
        "a trend line dragged along the main chart (*83) shows there; with the arrow (*84) a "
        "click on it selects it (its handles show) and Delete takes it away: the chart is as it "
        "was before the line";
    r.steps = Steps({ShowKLine(),
                     {ClickAt(kKLineChart, 300, 124), Picture("before")},
                     EnterSymbol("*83"),
                     {Drag(kKLineChart, 100, 130, 260, 130),
                      ExpectChanges(kFlatTrendLine, "before", "placed"),
                      ExpectHolds(kFlatTrendLine, kTrendLine, 100)},
                     EnterSymbol("*84"),
                     {ClickAt(kKLineChart, 180, 130),
                      ExpectChanges(kKLineMainBars, "placed", "selected"), Press("Delete"),
                      ExpectAsIn(kKLineMainBars, "before")},
                     LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "KLineRectangleReshapedByItsHandle";
    r.sight =
        "a rectangle dragged on the main chart (*88) shows there; with the arrow (*84) a click "
        "inside selects it, and a drag of its bottom edge's middle handle down makes it taller "
        "(it now covers rows below its old edge); the eraser's click there, below the old edge, "
        "takes the reshaped rectangle away";
    r.steps = Steps({ShowKLine(),
                     {ClickAt(kKLineChart, 300, 124), Picture("before")},
                     EnterSymbol("*88"),
                     {Drag(kKLineChart, 60, 85, 250, 150),
                      ExpectChanges(kKLineMainBars, "before", "placed"),
                      ExpectAsIn(kGrownRectangle, "before")},
                     EnterSymbol("*84"),
                     {ClickAt(kKLineChart, 120, 110),
                      ExpectChanges(kKLineMainBars, "placed", "selected"),
                      Drag(kKLineChart, 155, 150, 155, 164),
                      ExpectChanges(kGrownRectangle, "selected", "reshaped"),
                      ExpectSame(kRectangleTopRight, "selected", "reshaped")},
                     EnterSymbol("*72"),
                     {ClickAt(kKLineChart, 155, 157), ExpectAsIn(kKLineMainBars, "before")},
                     EnterSymbol("*84"),
                     LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "KLineCommentEditedByDoubleClick";
    r.sight =
        "a comment placed from the chart's menu (畫線工具 > 文字註解, its dialog typed and OK) "
        "shows its red words; with the arrow "
        "(*84) a double click on it opens the comment dialog again with its words, the added words "
        "and OK change the comment on the chart, and the crosshair stays off; the eraser (*72) "
        "removes it";
    r.steps =
        Steps({ShowKLine(),
               {Picture("before")},
               // 畫線工具 (D) opens on 選取; Up wraps to 橡皮擦, Up again is 文字註解.
               ChartMenu(300, 120, -1, {"d", "Up", "Up", "Return"}),
               // Tab goes from the size box to the text once the dialog holds the keys; the
               // typing waits for it, so that its Shift is not taken for Shift+Tab.
               {Drag(kKLineChart, 60, 80, 260, 152), WaitWindow(kEditCommentDialog),
                ExpectFocused(kEditCommentSize), Press("Tab"), ExpectFocused(kEditCommentText),
                Type("Breakout"), Click(kEditCommentDialog.Id(1)), ExpectGone(kEditCommentDialog),
                ExpectHolds(kEditCommentBox, kEditCommentRed, 20), Picture("comment")},
               EnterSymbol("*84"),
               {DoubleClickAt(kKLineChart, 150, 110),
                // The dialog opens with its words, the size box in the focus.
                WaitWindow(kEditCommentDialog), ExpectFocused(kEditCommentSize), Press("Tab"),
                ExpectFocused(kEditCommentText), Press("End"), Type(" holds"),
                Click(kEditCommentDialog.Id(1)), ExpectGone(kEditCommentDialog),
                ExpectChanges(kEditCommentBox, "comment", "edited"),
                ExpectHolds(kEditCommentAdded, kEditCommentRed, 20), ExpectGone(kEditCrossWindow)},
               EnterSymbol("*72"),
               {ClickAt(kKLineChart, 150, 110), ExpectAsIn(kEditCommentBox, "before")},
               EnterSymbol("*84"),
               LeaveKLine()});
    rows.push_back(r);
  }
}
