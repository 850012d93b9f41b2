// The desktop rows of the K-line chart's analysis and shape tools: each kind chosen by its typed
// code or from the chart's menu and placed with the mouse shows on the main chart; a comment
// typed into the comment dialog shows its words.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// A tool kind, the typed code that picks it (the pane's codes *79 to *73 and *86 to *90), how
// it is placed (a drag, or a click for the one-point kinds), its name in the sight, and a client
// point on the placed item where the eraser's click takes it away again.
struct ShapeKind {
  const char* row;
  const char* code;
  const char* name;
  bool click;
  int eraseX;
  int eraseY;
};

// The drags run from (60, 85) to (250, 150): the retracement's first level lies along row 85;
// the segment of the fan, the arcs and the rate block's first line, the Gann fan's 1x1 ray and
// the filled shapes pass the drag's middle. The clicks place at (90, 120).
constexpr ShapeKind kKinds[] = {
    {"KLineFibRetracement", "*79", "黃金切割率 (the retracement's nine levels)", false, 155, 85},
    {"KLineGannFan", "*78", "甘氏角度線 (the Gann fan's rays and dotted box)", false, 155, 117},
    {"KLineFibArcs", "*77", "費氏弧線 (three half circles)", false, 155, 117},
    {"KLineFibFan", "*76", "費氏扇形線 (three fan lines)", false, 155, 117},
    {"KLineFibTimeZones", "*75", "費氏時間週期 (vertical lines at Fibonacci bar counts)", true,
     90, 120},
    {"KLineRateBlock", "*74", "比率區塊 (three lines at 0, 1/3 and 2/3 of the height)", false,
     155, 117},
    {"KLineRegressionChannel", "*73", "線性迴歸通道 (the regression line and its channel)", false,
     60, 120},
    {"KLineUpArrow", "*86", "上箭頭 (a red arrow mark)", true, 90, 120},
    {"KLineDownArrow", "*87", "下箭頭 (a green arrow mark)", true, 90, 120},
    {"KLineRectangle", "*88", "矩形 (a filled rectangle)", false, 155, 117},
    {"KLineEllipse", "*89", "橢圓 (a filled ellipse)", false, 155, 117},
};

// 橡皮擦 from the chart's menu, opened over the KD sub-chart, away from the main chart's items
// (a right click on an item opens the item's own menu): 畫線工具 (D) opens on its first entry,
// and Up wraps to its last, the eraser.
std::vector<CStep> ChooseEraser() { return ChartMenu(300, 340, -1, {"d", "Up", "Return"}); }

// The eraser's clicks: the kind's point, then the drag's ends and the columns near them (the
// anchors sit on the bars, so an end and the regression channel's dotted first and last
// columns may lie a few pixels off the pointer's), and the arcs' three half circles at 45 degrees
// from their centre, the drag's end. A click that meets nothing erases nothing;
// consecutive clicks lie far apart, so none makes a double click.
std::vector<CStep> EraseAround(const ShapeKind& kind) {
  struct At {
    int x, y;
  };
  static constexpr At kAround[] = {{60, 85},  {250, 150}, {57, 120}, {247, 120}, {63, 120},
                                      {253, 120}, {66, 120},  {90, 120}, {155, 117},
                                      {196, 96},  {179, 79},  {162, 62}};
  std::vector<CStep> steps = {ClickAt(kKLineChart, kind.eraseX, kind.eraseY)};
  for (const At& pt : kAround) steps.push_back(ClickAt(kKLineChart, pt.x, pt.y));
  return steps;
}

// The main chart's older bars, left of the newest ones that the market moves (the spot of the
// K-line rows); the drags stay inside it.
const CSpot kShapeArea = kKLineMainBars;

// The comment dialog (its title the tool's name) and its OK button.
const CTarget kCommentDialog = Window("文字註解");
constexpr int kCommentText = 25016;
// The comment box of the row, inside the main chart, and the words' red (the new comment's
// colour) in the dialog's default font of 12 points.
const CSpot kCommentBox = Spot(kKLineChart, 62, 82, 258, 150);
const CColour kCommentRed{0xFF0000, 8};

}  // namespace

void AddKChartShapeRows(std::vector<CRow>& rows) {
  // The comment first: the filled shapes placed after it would cover its words.
  {
    CRow r;
    r.name = "KLineCommentTyped";
    r.sight =
        "畫線工具 > 文字註解 in the K-line chart's menu picks the comment; a drag on the main "
        "chart opens the comment dialog, a click in its text (the hint goes), the typed words "
        "and OK place the comment: its words show in red inside the dragged box; the eraser's "
        "click inside the box takes it away";
    // 畫線工具 opens by its key D on its first entry, 選取; Up wraps to its last entry, 橡皮擦,
    // and one more reaches 文字註解.
    r.steps = Steps({ShowKLine(),
                     {Picture("before")},
                     ChartMenu(300, 120, -1, {"d", "Up", "Up", "Return"}),
                     // The words wait for the text box's focus: keys typed before the window
                     // manager gives the dialog the focus go elsewhere.
                     {Drag(kKLineChart, 60, 80, 260, 152), WaitWindow(kCommentDialog),
                      Click(kCommentDialog.Id(kCommentText)),
                      ExpectFocused(kCommentDialog.Id(kCommentText)), Type("Breakout"),
                      ExpectText(kCommentDialog.Id(kCommentText), "Breakout"),
                      Click(kCommentDialog.Id(1)),
                      ExpectGone(kCommentDialog), ExpectChanges(kCommentBox, "before", "comment"),
                      ExpectHolds(kCommentBox, kCommentRed, 20)},
                     ChooseEraser(),
                     {ClickAt(kKLineChart, 160, 116)},
                     EnterSymbol("*84"),
                     {ExpectAsIn(kCommentBox, "before")},
                     LeaveKLine()});
    rows.push_back(r);
  }
  for (const ShapeKind& kind : kKinds) {
    CRow r;
    r.name = kind.row;
    r.sight = std::string("the typed code ") + kind.code + " picks " + kind.name +
              " on the K-line chart; " + (kind.click ? "a click" : "a drag") +
              " on the main chart places it and it shows there; the eraser's click on it takes "
              "the chart back as it was; *84 goes back to the arrow";
    CStep place = kind.click ? ClickAt(kKLineChart, 90, 120) : Drag(kKLineChart, 60, 85, 250, 150);
    r.steps = Steps({ShowKLine(),
                     {Picture("before")},
                     EnterSymbol(kind.code),
                     {place, ExpectChanges(kShapeArea, "before", "placed")},
                     ChooseEraser(),
                     EraseAround(kind),
                     EnterSymbol("*84"),
                     {ExpectAsIn(kShapeArea, "before")},
                     LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "KLineGannFanStartSnappedByKey";
    r.sight =
        "with the Gann fan (*78) Space at the pointer starts a fan, the pointer moved and Space "
        "again place it; started again at the same point, Page Up before the fan is stretched "
        "puts its start on the bar's high, so the second fan, placed to the same end, shows "
        "apart from the first; the eraser's click on their shared frame edge takes both away";
    // A click gives the chart the keys (a click places no fan). The fans end at (250, 150); the
    // start's bar high lies above row 160, so the snapped fan's frame ends on row 150 as the
    // plain one's begins there.
    r.steps = Steps({ShowKLine(),
                     {Picture("before")},
                     EnterSymbol("*78"),
                     {ClickAt(kKLineChart, 155, 160), PointAt(kKLineChart, 155, 160),
                      Press("space"), PointAt(kKLineChart, 250, 150), Press("space"),
                      ExpectChanges(kShapeArea, "before", "plain"),
                      PointAt(kKLineChart, 155, 160), Press("space"), Press("Prior"),
                      PointAt(kKLineChart, 250, 150), Press("space"),
                      ExpectChanges(kShapeArea, "plain", "snapped")},
                     ChooseEraser(),
                     {ClickAt(kKLineChart, 200, 150)},
                     EnterSymbol("*84"),
                     {ExpectAsIn(kShapeArea, "before")},
                     LeaveKLine()});
    rows.push_back(r);
  }
}
