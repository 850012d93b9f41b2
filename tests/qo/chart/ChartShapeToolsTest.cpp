// The analysis and shape tools on the K-line chart window: each placed with the mouse, stored in
// the pane record, drawn from its anchors, hit where its shape is and not elsewhere, hit again
// where its anchors move, its rubber band drawn twice leaving the image as it was, and drawn the
// same after the page file's form and back. Then the rules a picture shows: the rectangle's
// inside, the retracement's levels, the regression channel's start on the price chart only, and
// a typed comment placed and edited.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/chart/FiboTools.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/MarkTools.h"
#include "qo/chart/RegressionTool.h"
#include "qo/chart/ShapeTools.h"
#include "qo/chart/TAChartWnd.h"
#include "qo/chart/TextTool.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PaneRecord.h"
#include "support/AttrElement.h"
#include "support/DialogDriver.h"
#include "tests/qo/chart/ToolChartFixture.h"
#include "win/Dc.h"
#include "win/KeyboardLayout.h"
#include "win/Messages.h"
#include "win/Surface.h"

namespace {

class ChartShapeToolsTest : public ToolChartFixture {
 protected:
  void MakeChart() {
    ASSERT_NO_FATAL_FAILURE(ToolChartFixture::MakeChart());
    ASSERT_GT(m_main.Height(), 200);
  }
  CBaseTool* Tool(int id) { return dynamic_cast<CBaseTool*>(m_tools.GetTool(id).get()); }
  POINT Screen(const ToolItem& item, int anchor) {
    POINT pt{};
    bool ok = false;
    EXPECT_TRUE(Tool(item.nKind)->StoredAnchorToScreen(m_chart, &item, &item.anchors[anchor], &pt,
                                                       &ok, true));
    EXPECT_TRUE(ok);
    return pt;
  }
  bool Hit(ToolItem& item, POINT pt) {
    return Tool(item.nKind)->HitTestItem(m_chart, &pt, &item, false, true) != FALSE;
  }
  // The item's anchors moved to other points, as the selection tool's drag leaves them.
  void MoveAnchors(ToolItem* item, CPoint p0, CPoint p1) {
    CPoint pts[2] = {p0, p1};
    for (int i = 0; i < 2; ++i) {
      ToolAnchor anchor;
      POINT pt = pts[i];
      ASSERT_TRUE(m_chart->PointToAnchor(0, &pt, &anchor));
      item->anchors[i].nDate = anchor.nDate;
      item->anchors[i].nTime = anchor.nTime;
      item->anchors[i].dValue = anchor.dValue;
      ASSERT_TRUE(m_chart->StoreAnchorBar(0, &anchor, &item->anchors[i], 0, false));
    }
  }
};

// Where a tool's shape is, from its two anchor points.
struct ShapeToolCase {
  int id;
  int colourSlot;
  bool onePoint;
  // A point on the shape and one away from it (x -1: none checked).
  std::function<POINT(POINT, POINT, const CRect&)> on;
  std::function<POINT(POINT, POINT, const CRect&)> away;
};

POINT ShapeMid(POINT a, POINT b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

const std::vector<ShapeToolCase>& ShapeCases() {
  auto farCorner = [](POINT, POINT, const CRect& rc) { return POINT{rc.left + 5, rc.bottom - 5}; };
  auto none = [](POINT, POINT, const CRect&) { return POINT{-1, -1}; };
  static const std::vector<ShapeToolCase> cases = {
      {5, 264, false, [](POINT a, POINT, const CRect&) { return POINT{a.x + 300, a.y}; },
       farCorner},
      {6, 265, false, [](POINT a, POINT b, const CRect&) { return ShapeMid(a, b); }, farCorner},
      {7, 266, false, [](POINT a, POINT b, const CRect&) { return ShapeMid(a, b); }, farCorner},
      {8, 267, false, [](POINT a, POINT b, const CRect&) { return ShapeMid(a, b); }, farCorner},
      {9, 268, true, [](POINT a, POINT, const CRect&) { return POINT{a.x, a.y + 30}; },
       [](POINT a, POINT, const CRect&) { return POINT{a.x - 6, a.y + 30}; }},
      {10, 269, false, [](POINT a, POINT b, const CRect&) { return ShapeMid(a, b); }, farCorner},
      {11, 270, false, [](POINT a, POINT b, const CRect&) { return POINT{a.x, (a.y + b.y) / 2}; },
       none},
      {15, 277, true, [](POINT a, POINT, const CRect&) { return a; }, farCorner},
      {16, 278, true, [](POINT a, POINT, const CRect&) { return a; }, farCorner},
      {17, 279, false, [](POINT a, POINT b, const CRect&) { return ShapeMid(a, b); }, farCorner},
      {18, 280, false, [](POINT a, POINT b, const CRect&) { return ShapeMid(a, b); }, farCorner},
  };
  return cases;
}

}  // namespace

TEST_F(ChartShapeToolsTest, EachToolIsPlacedDrawnHitMovedAndReloaded) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  const CPoint from(m_main.left + 150, m_main.top + 60);
  const CPoint to(m_main.left + 350, m_main.top + 140);
  for (const ShapeToolCase& c : ShapeCases()) {
    SCOPED_TRACE(c.id);
    Record()->SetToolDataText(std::string());
    Record()->SetToolDataCommand(kSymbol);
    Paint();
    const COLORREF colour = m_colors.GetColor(c.colourSlot);
    const int before = CountColour(colour, m_main);
    ASSERT_TRUE(m_chart->CanUseTool(c.id));
    m_tools.SelectTool(c.id);
    Drag(from, c.onePoint ? from : to);
    EXPECT_FALSE(m_chart->IsToolDragging());
    ASSERT_EQ(Record()->GetToolData().size(), 1u);
    if (c.id == CFibSectionTool::kId) {
      Drag(from, from);  // time zones on the same bar again add nothing
      EXPECT_EQ(Record()->GetToolData().size(), 1u);
    }
    ToolItem item = Record()->GetToolData()[0];
    EXPECT_EQ(item.nKind, c.id);
    EXPECT_EQ(item.nFrequency, 8);
    EXPECT_EQ(item.bAllAreas, c.id == 9);

    // Drawn from its anchors.
    Paint();
    const int drawn = CountColour(colour, m_main) - before;
    EXPECT_GT(drawn, 10);

    // Hit on its shape, not beside it.
    const POINT p0 = Screen(item, 0), p1 = c.onePoint ? p0 : Screen(item, 1);
    EXPECT_TRUE(Hit(item, c.on(p0, p1, m_main)));
    const POINT away = c.away(p0, p1, m_main);
    if (away.x >= 0) {
      EXPECT_FALSE(Hit(item, away));
    }
    // The repaint-only point answers like a hit.
    EXPECT_TRUE(Hit(item, POINT{-1, -1}));

    // Moved 60 pixels down: hit where it went.
    if (!c.onePoint) {
      ToolItem moved = item;
      ASSERT_NO_FATAL_FAILURE(MoveAnchors(&moved, CPoint(p0) + CPoint(0, 60),
                                          CPoint(p1) + CPoint(0, 60)));
      const POINT q0 = Screen(moved, 0), q1 = Screen(moved, 1);
      EXPECT_NEAR(q0.y - p0.y, 60, 2);
      EXPECT_TRUE(Hit(moved, c.on(q0, q1, m_main)));
    }

    // The rubber band twice leaves the image as it was.
    {
      const win::CSurface painted = m_chart->GetSurface();
      CClientDC dc(m_chart);
      CPen pen(PS_SOLID, 1, RGB(200, 40, 40));
      CPen* old = dc.SelectObject(&pen);
      for (int pass = 0; pass < 2; ++pass)
        Tool(c.id)->DrawOutline(m_chart, &item, &dc, p0.x, p0.y, p1.x, p1.y, &m_main, true,
                                false);
      dc.SelectObject(old);
      const win::CSurface& image = m_chart->GetSurface();
      int differ = 0;
      for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) differ += image.GetPixel(x, y) != painted.GetPixel(x, y);
      EXPECT_EQ(differ, 0);
    }

    // Through the page file's form and back, drawn the same.
    CElement saved("<Modes/>", TRUE);
    ASSERT_TRUE(Record()->Save(saved.set.get(), 0));
    CElement page(saved.Xml());
    CPaneRecord loaded;
    ASSERT_TRUE(loaded.Load(page.set.get(), 0));
    loaded.SetToolDataCommand(kSymbol);
    ASSERT_EQ(loaded.GetToolData().size(), 1u);
    EXPECT_EQ(loaded.GetToolData()[0].nKind, c.id);
    Record()->SetToolDataText(std::string());
    Record()->SetToolDataCommand(kSymbol);
    Paint();
    EXPECT_EQ(CountColour(colour, m_main), before);
    Record()->SetToolDataText(loaded.GetToolDataText());
    Record()->SetToolDataCommand(kSymbol);
    Paint();
    EXPECT_EQ(CountColour(colour, m_main) - before, drawn);
    m_tools.SelectTool(0);
  }
}

TEST_F(ChartShapeToolsTest, ARectangleIsFilledAndHitInsideButNotOnItsFarEdges) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  m_tools.SelectTool(CRectTool::kId);
  const CPoint from(m_main.left + 100, m_main.top + 50), to(m_main.left + 200, m_main.top + 120);
  Drag(from, to);
  ASSERT_EQ(Record()->GetToolData().size(), 1u);
  ToolItem item = Record()->GetToolData()[0];
  EXPECT_EQ(item.lineStyle.crLine, static_cast<int>(m_colors.GetColor(279)));
  EXPECT_EQ(item.lineStyle.crFill, static_cast<int>(m_colors.GetColor(283)));
  Paint();
  const POINT a = Screen(item, 0), b = Screen(item, 1);
  CRect box(a, b);
  box.NormalizeRect();
  // Filled: the middle is the fill colour; the frame the line colour.
  EXPECT_EQ(m_chart->GetSurface().GetPixel(box.CenterPoint().x, box.CenterPoint().y),
            m_colors.GetColor(283));
  EXPECT_EQ(m_chart->GetSurface().GetPixel(box.left, box.CenterPoint().y), m_colors.GetColor(279));
  EXPECT_TRUE(Hit(item, {box.left, box.top}));
  EXPECT_TRUE(Hit(item, {box.right - 1, box.bottom - 1}));
  EXPECT_FALSE(Hit(item, {box.right, box.CenterPoint().y}));
  EXPECT_FALSE(Hit(item, {box.CenterPoint().x, box.bottom}));

  // Dragged to zero height: the item exists but nothing is drawn.
  const int filled = CountColour(m_colors.GetColor(283), m_main);
  Drag(CPoint(m_main.left + 300, m_main.top + 80), CPoint(m_main.left + 400, m_main.top + 80));
  ASSERT_EQ(Record()->GetToolData().size(), 2u);
  Paint();
  EXPECT_EQ(CountColour(m_colors.GetColor(283), m_main), filled);
}

// A shape's line in the background's colour would vanish: the tool's own outline colour is used.
// At zero height the rectangle is not drawn; the ellipse is still handed to the DC.
TEST_F(ChartShapeToolsTest, ShapesKeepAVisibleOutlineAndOnlyTheEllipseDrawsFlat) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  struct Case {
    int id;
    int lineSlot;
    bool drawnFlat;
  };
  for (const Case& c : {Case{CRectTool::kId, 279, false}, Case{CCircleTool::kId, 280, true}}) {
    SCOPED_TRACE(c.id);
    Record()->SetToolDataText(std::string());
    Record()->SetToolDataCommand(kSymbol);
    Paint();
    const COLORREF outline = m_colors.GetColor(c.lineSlot);
    const int before = CountColour(outline, m_main);
    m_tools.SelectTool(c.id);
    Drag(CPoint(m_main.left + 100, m_main.top + 50), CPoint(m_main.left + 200, m_main.top + 120));
    ASSERT_EQ(Record()->GetToolData().size(), 1u);
    Record()->GetToolData()[0].lineStyle.crLine = static_cast<int>(m_colors.GetColor(0));
    Paint();
    EXPECT_GT(CountColour(outline, m_main) - before, 100);

    Record()->SetToolDataText(std::string());
    Record()->SetToolDataCommand(kSymbol);
    Drag(CPoint(m_main.left + 300, m_main.top + 80), CPoint(m_main.left + 400, m_main.top + 80));
    ASSERT_EQ(Record()->GetToolData().size(), 1u);
    ToolItem flat = Record()->GetToolData()[0];
    const POINT f0 = Screen(flat, 0), f1 = Screen(flat, 1);
    ASSERT_EQ(f0.y, f1.y);
    {
      // The ellipse goes to the DC even when it has no height; the rectangle does not.
      CClientDC dc(m_chart);
      EXPECT_EQ(Tool(c.id)->DrawOutline(m_chart, &flat, &dc, f0.x, f0.y, f1.x, f1.y, &m_main,
                                        false, true) != FALSE,
                c.drawnFlat);
    }
    if (!c.drawnFlat) {
      Paint();
      EXPECT_EQ(CountColour(outline, m_main), before);
    }
    m_tools.SelectTool(0);
  }
}

TEST_F(ChartShapeToolsTest, RetracementLevelsStandAtTheirRatiosFromTheLaterEnd) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  m_tools.SelectTool(CFibRetracementTool::kId);
  // Right to left: level 0 stays at the later (right) end.
  const CPoint later(m_main.left + 400, m_main.top + 180), earlier(m_main.left + 150, m_main.top + 100);
  Drag(later, earlier);
  ASSERT_EQ(Record()->GetToolData().size(), 1u);
  const ToolItem item = Record()->GetToolData()[0];
  auto* tool = dynamic_cast<CFibRetracementTool*>(Tool(5));
  const std::vector<int> rows = tool->LevelRows(m_chart, item);
  ASSERT_GE(rows.size(), 6u);
  const int y0 = Screen(item, 0).y, y1 = Screen(item, 1).y;
  const int laterY = std::max(y0, y1), earlierY = std::min(y0, y1);
  EXPECT_NEAR(rows[0], laterY, 1);
  EXPECT_NEAR(rows[5], earlierY, 1);
  for (int i = 1; i < 5; ++i)
    EXPECT_NEAR(rows[i], laterY + fibo::kLevels[i] * 0.001 * (earlierY - laterY), 1.5) << i;
  // Each drawn level is a line across the area in the level colour.
  Paint();
  const COLORREF colour = m_colors.GetColor(264);
  for (int i : {0, 1, 2, 4, 5})
    EXPECT_GT(CountColour(colour, CRect(m_main.left, rows[i], m_main.right, rows[i] + 1)),
              m_main.Width() / 2)
        << i;
  // Two pixels above a level hits, three does not.
  ToolItem copy = item;
  EXPECT_TRUE(Hit(copy, {m_main.left + 500, rows[2] + (rows[1] > rows[2] ? -2 : 2)}));
  const int beside = rows[2] + (rows[1] > rows[2] ? -3 : 3);
  if (std::abs(rows[1] - beside) >= 3 && std::abs(rows[3] - beside) >= 3)
    EXPECT_FALSE(Hit(copy, {m_main.left + 500, beside}));

  // A horizontal swing is not added.
  Drag(CPoint(m_main.left + 100, m_main.top + 150), CPoint(m_main.left + 300, m_main.top + 150));
  EXPECT_EQ(Record()->GetToolData().size(), 1u);
}

TEST_F(ChartShapeToolsTest, ARegressionChannelStartsOnThePriceChartOnly) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  m_tools.SelectTool(CLRATool::kId);
  // Outside the price chart nothing starts.
  m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ToolChartAt(CPoint(m_main.left + 100, m_main.bottom + 20)));
  EXPECT_FALSE(m_chart->IsToolDragging());
  Drag(CPoint(m_main.left + 100, m_main.top + 50), CPoint(m_main.left + 400, m_main.top + 50));
  ASSERT_EQ(Record()->GetToolData().size(), 1u);
  ToolItem item = Record()->GetToolData()[0];
  auto* tool = dynamic_cast<CLRATool*>(Tool(11));
  regression::Line lines[3];
  int first = 0, last = 0;
  const POINT p0 = Screen(item, 0), p1 = Screen(item, 1);
  ASSERT_TRUE(tool->Channel(m_chart, 0, p0.x, p1.x, lines, &first, &last));
  EXPECT_LE(std::abs(first - p0.x), Data()->GetBarWidth());
  EXPECT_LE(std::abs(last - p1.x), Data()->GetBarWidth());
  // Parallel; the upper line above the regression, the lower below.
  EXPECT_DOUBLE_EQ(lines[1].slope, lines[0].slope);
  EXPECT_DOUBLE_EQ(lines[2].slope, lines[0].slope);
  EXPECT_LE(lines[1].intercept, lines[0].intercept);
  EXPECT_GE(lines[2].intercept, lines[0].intercept);
  // The close-line chart's channel lines pass through closes, the candles' through the extreme
  // high and low.
  for (int style : {0, 1}) {
    SCOPED_TRACE(style);
    Data()->GetMainSetting(8)->SetType(style);
    ASSERT_TRUE(tool->Channel(m_chart, 0, p0.x, p1.x, lines, &first, &last));
    std::vector<POINT> close, high, low;
    ASSERT_TRUE(tool->BuildChannelPoints(m_chart, p0.x, p1.x, &close, &high, &low));
    const std::vector<POINT>& upper = style == 0 ? close : high;
    const std::vector<POINT>& lower = style == 0 ? close : low;
    auto through = [](const std::vector<POINT>& pts, const regression::Line& line, double sign) {
      bool touches = false;
      for (const POINT& p : pts) {
        const double d = (p.y - line.slope * p.x - line.intercept) * sign;
        EXPECT_GE(d, -1e-6);  // no sample beyond the line
        touches |= std::abs(d) < 1e-6;
      }
      return touches;
    };
    EXPECT_TRUE(through(upper, lines[1], 1));
    EXPECT_TRUE(through(lower, lines[2], -1));
  }
  Data()->GetMainSetting(8)->SetType(0);
  // Scrolled so that the range's newer end leaves the area: the whole channel goes.
  {
    Paint();
    const int shown = CountColour(m_colors.GetColor(270), m_main);
    ASSERT_GT(shown, 0);
    const int bars = (m_main.right - p1.x) / std::max(Data()->GetBarWidth(), 1) + 5;
    m_chart->ScrollBars(-bars);
    Paint();
    EXPECT_EQ(CountColour(m_colors.GetColor(270), m_main), 0);
    m_chart->ScrollBars(bars);
    Paint();
    EXPECT_EQ(CountColour(m_colors.GetColor(270), m_main), shown);
  }
  // Paint: the regression line's pixels far outside the range (it runs across the area).
  Paint();
  const int x = m_main.right - 3;
  const int y = regression::YAt(lines[0], x);
  if (y > m_main.top + 2 && y < m_main.bottom - 2)
    EXPECT_EQ(m_chart->GetSurface().GetPixel(x, y), m_colors.GetColor(270));
  // The range markers: two pixels beside one hits, three does not (at a row away from the lines).
  ASSERT_TRUE(tool->Channel(m_chart, 0, p0.x, p1.x, lines, &first, &last));
  bool checked = false;
  for (int row = m_main.top + 5; row < m_main.bottom - 5 && !checked; ++row) {
    auto clear = [&](int px) {
      for (const regression::Line& line : lines)
        if (std::abs(regression::YAt(line, px) - row) < 8) return false;
      return true;
    };
    if (!clear(first - 3) || !clear(first + 3)) continue;
    SCOPED_TRACE(row);
    EXPECT_TRUE(Hit(item, {first - 2, row}));
    EXPECT_TRUE(Hit(item, {first + 2, row}));
    EXPECT_FALSE(Hit(item, {first - 3, row}));
    EXPECT_FALSE(Hit(item, {first + 3, row}));
    checked = true;
  }
  EXPECT_TRUE(checked);
  // One bar: an item that is never drawn.
  Record()->SetToolDataText(std::string());
  Record()->SetToolDataCommand(kSymbol);
  Drag(CPoint(m_main.left + 100, m_main.top + 50), CPoint(m_main.left + 101, m_main.top + 80));
  ASSERT_EQ(Record()->GetToolData().size(), 1u);
  Paint();
  EXPECT_EQ(CountColour(m_colors.GetColor(270), m_main), 0);
}

TEST_F(ChartShapeToolsTest, ATypedCommentIsPlacedDrawnEditedAndCancelled) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  const COLORREF red = RGB(255, 0, 0);
  const int before = CountColour(red, m_main);
  std::string typed = "Breakout above resistance";
  dlgdrive::CDialogScript<CCommentTextDlg> script([&](CCommentTextDlg& dlg) {
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CCommentTextDlg::kEditId, EN_SETFOCUS),
                    reinterpret_cast<LPARAM>(dlg.GetDlgItem(CCommentTextDlg::kEditId)->GetSafeHwnd()));
    dlgdrive::Type(dlg, CCommentTextDlg::kEditId, typed);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CCommentTextDlg::kEditId, EN_CHANGE),
                    reinterpret_cast<LPARAM>(dlg.GetDlgItem(CCommentTextDlg::kEditId)->GetSafeHwnd()));
    return IDOK;
  });
  m_tools.SelectTool(CCommentTool::kId);
  Drag(CPoint(m_main.left + 100, m_main.top + 40), CPoint(m_main.left + 400, m_main.top + 120));
  EXPECT_EQ(script.Dialogs(), 1);
  ASSERT_EQ(Record()->GetToolData().size(), 1u);
  ToolItem item = Record()->GetToolData()[0];
  EXPECT_EQ(item.nKind, 19);
  EXPECT_EQ(item.textStyle.strText, typed);
  EXPECT_EQ(item.textStyle.crText, 255);
  {
    // Stored in the tool data text.
    CPaneRecord reread;
    reread.SetToolDataText(Record()->GetToolDataText());
    reread.SetToolDataCommand(kSymbol);
    ASSERT_EQ(reread.GetToolData().size(), 1u);
    EXPECT_EQ(reread.GetToolData()[0].textStyle.strText, typed);
  }
  Paint();
  const int drawn = CountColour(red, m_main) - before;
  EXPECT_GT(drawn, 50);
  EXPECT_TRUE(Hit(item, {m_main.left + 250, m_main.top + 80}));
  EXPECT_FALSE(Hit(item, {m_main.left + 450, m_main.top + 80}));

  // Edited: previews show at once; Cancel restores the stored comment.
  auto* tool = dynamic_cast<CCommentTool*>(Tool(19));
  dlgdrive::CDialogScript<CCommentTextDlg> cancel([&](CCommentTextDlg& dlg) {
    EXPECT_TRUE(tool->IsDialogOpen());
    tool->ApplyCommentPreview(m_chart, "Changed", 12, 0, 255, 0, 0);
    EXPECT_EQ(Record()->GetToolData()[0].textStyle.strText, "Changed");
    return IDCANCEL;
  });
  EXPECT_FALSE(tool->EditComment(m_chart, &item, 0));
  EXPECT_FALSE(tool->IsDialogOpen());
  EXPECT_EQ(Record()->GetToolData()[0].textStyle.strText, typed);

  // A double click on it with the selection tool opens the editor; OK stores the new words,
  // and the crosshair stays off.
  {
    const std::string edited = "Support holds";
    dlgdrive::CDialogScript<CCommentTextDlg> edit([&](CCommentTextDlg& dlg) {
      EXPECT_EQ(dlgdrive::Text(dlg, CCommentTextDlg::kEditId), typed);
      dlgdrive::Type(dlg, CCommentTextDlg::kEditId, edited);
      return IDOK;
    });
    m_tools.SelectTool(0);
    m_chart->SendMessage(WM_LBUTTONDBLCLK, 0, ToolChartAt({m_main.left + 250, m_main.top + 80}));
    EXPECT_EQ(edit.Dialogs(), 1);
    EXPECT_EQ(m_tools.GetCurrentToolId(), 0u);
    ASSERT_EQ(Record()->GetToolData().size(), 1u);
    EXPECT_EQ(Record()->GetToolData()[0].textStyle.strText, edited);
    CPaneRecord reread;
    reread.SetToolDataText(Record()->GetToolDataText());
    reread.SetToolDataCommand(kSymbol);
    ASSERT_EQ(reread.GetToolData().size(), 1u);
    EXPECT_EQ(reread.GetToolData()[0].textStyle.strText, edited);
    // Cancel leaves the comment as it was.
    dlgdrive::CDialogScript<CCommentTextDlg> keep([&](CCommentTextDlg& dlg) {
      dlgdrive::Type(dlg, CCommentTextDlg::kEditId, "Not kept");
      return IDCANCEL;
    });
    m_chart->SendMessage(WM_LBUTTONDBLCLK, 0, ToolChartAt({m_main.left + 250, m_main.top + 80}));
    EXPECT_EQ(keep.Dialogs(), 1);
    EXPECT_EQ(Record()->GetToolData()[0].textStyle.strText, edited);
    // A double click on empty chart space switches the crosshair as before.
    dlgdrive::CDialogScript<CCommentTextDlg> none([&](CCommentTextDlg&) { return IDCANCEL; });
    m_chart->SendMessage(WM_LBUTTONDBLCLK, 0, ToolChartAt({m_main.left + 450, m_main.bottom - 20}));
    EXPECT_EQ(none.Dialogs(), 0);
    m_tools.SelectTool(CCommentTool::kId);
  }

  // Cancel on a new comment removes it.
  dlgdrive::CDialogScript<CCommentTextDlg> dropNew([&](CCommentTextDlg&) { return IDCANCEL; });
  Drag(CPoint(m_main.left + 100, m_main.top + 140), CPoint(m_main.left + 300, m_main.top + 190));
  EXPECT_EQ(Record()->GetToolData().size(), 1u);
}

// Whatever layout the user switches to while typing the comment, the chart's keys come back in
// the layout they had: after a new comment's OK and Cancel, and after an edit's.
TEST_F(ChartShapeToolsTest, TheCommentDialogGivesTheKeyboardLayoutBack) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  const HKL before = ::GetKeyboardLayout(0);
  auto layoutName = [] {
    char name[KL_NAMELENGTH] = {};
    ::GetKeyboardLayoutName(name);
    return std::string(name);
  };
  auto* tool = dynamic_cast<CCommentTool*>(Tool(CCommentTool::kId));
  ASSERT_NE(tool, nullptr);
  m_tools.SelectTool(CCommentTool::kId);
  for (int answer : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(answer);
    ASSERT_NE(::LoadKeyboardLayout("00000404", KLF_ACTIVATE), nullptr);
    std::string during;
    dlgdrive::CDialogScript<CCommentTextDlg> script([&](CCommentTextDlg& dlg) {
      ::LoadKeyboardLayout("00000409", KLF_ACTIVATE);
      during = layoutName();
      const LPARAM edit =
          reinterpret_cast<LPARAM>(dlg.GetDlgItem(CCommentTextDlg::kEditId)->GetSafeHwnd());
      dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CCommentTextDlg::kEditId, EN_SETFOCUS), edit);
      dlgdrive::Type(dlg, CCommentTextDlg::kEditId, "Gap");
      dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CCommentTextDlg::kEditId, EN_CHANGE), edit);
      return answer;
    });
    Drag(CPoint(m_main.left + 100, m_main.top + 40), CPoint(m_main.left + 300, m_main.top + 100));
    EXPECT_EQ(script.Dialogs(), 1);
    EXPECT_EQ(during, "00000409");
    EXPECT_EQ(layoutName(), "00000404");
  }
  ASSERT_EQ(Record()->GetToolData().size(), 1u);
  ToolItem item = Record()->GetToolData()[0];
  ASSERT_NE(::LoadKeyboardLayout("00000411", KLF_ACTIVATE), nullptr);
  dlgdrive::CDialogScript<CCommentTextDlg> edit([&](CCommentTextDlg&) {
    ::LoadKeyboardLayout("00000804", KLF_ACTIVATE);
    return IDCANCEL;
  });
  EXPECT_FALSE(tool->EditComment(m_chart, &item, 0));
  EXPECT_EQ(edit.Dialogs(), 1);
  EXPECT_EQ(layoutName(), "00000411");
  ::ActivateKeyboardLayout(before, 0);
}

TEST_F(ChartShapeToolsTest, ArrowsTakeTheBarWidthAndTheSchemeColour) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  auto* up = dynamic_cast<CArrowTool*>(Tool(15));
  EXPECT_EQ(up->ArrowSize(m_chart), Data()->GetBarWidth());
  EXPECT_EQ(up->GetSchemeColour(m_chart, 260), m_colors.GetColor(277));
  EXPECT_EQ(Tool(16)->GetSchemeColour(m_chart, 0), m_colors.GetColor(278));
  EXPECT_EQ(up->ArrowSize(nullptr), 2);
}

// A repaint during the placement draws the arrow where its anchor now stands: the chart made
// lower moves the anchor's price up the screen, and the arrow goes with it.
TEST_F(ChartShapeToolsTest, APlacingArrowFollowsItsAnchorThroughARepaint) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  m_tools.SelectTool(CArrowTool::kUpId);
  const CPoint at(m_main.left + 200, m_main.bottom - 30);
  m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ToolChartAt(at));
  ASSERT_TRUE(m_chart->IsToolDragging());
  const CTool& tool = *m_tools.GetTool(CArrowTool::kUpId);
  const POINT before = Screen(tool.GetItem(), 0);
  m_chart->MoveWindow(0, 0, 806, 300);
  Paint();
  ASSERT_TRUE(m_chart->IsToolDragging());
  const POINT after = Screen(tool.GetItem(), 0);
  ASSERT_GT(before.y - after.y, 20);
  // The shaft's middle, inverted on the background.
  const COLORREF inverted = ~m_colors.GetColor(CBaseTool::kSlotBackground) & 0xFFFFFF;
  auto invertedAt = [&](POINT pt) {
    return CountColour(inverted, CRect(pt.x - 1, pt.y - 1, pt.x + 2, pt.y + 2));
  };
  EXPECT_GE(invertedAt(after), 6);
  EXPECT_LE(invertedAt(before), 2);
  m_chart->SendMessage(WM_LBUTTONUP, 0, ToolChartAt(after));
  ASSERT_EQ(Record()->GetToolData().size(), 1u);
}

// An arrow at the top of the price area: its head reaches above the area, where a click
// inside the head does not hit; inside the area the head and the shaft hit, beside them not.
TEST_F(ChartShapeToolsTest, AnArrowIsHitInsideItsShapeWithinTheArea) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  auto* up = dynamic_cast<CArrowTool*>(Tool(CArrowTool::kUpId));
  m_tools.SelectTool(CArrowTool::kUpId);
  const int s = up->ArrowSize(m_chart);
  ASSERT_GE(s, 3);
  const CPoint at(m_main.left + 200, m_main.top + s);
  m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ToolChartAt(at));
  m_chart->SendMessage(WM_LBUTTONUP, 0, ToolChartAt(at));
  ASSERT_EQ(Record()->GetToolData().size(), 1u);
  ToolItem item = Record()->GetToolData()[0];
  const POINT pt = Screen(item, 0);
  ASSERT_LT(pt.y - 2 * s, m_main.top);
  EXPECT_FALSE(Hit(item, {pt.x, m_main.top - 1}));
  EXPECT_TRUE(Hit(item, {pt.x, m_main.top}));
  EXPECT_TRUE(Hit(item, {pt.x, pt.y + s - 1}));
  EXPECT_FALSE(Hit(item, {pt.x + s, pt.y + s - 1}));
  EXPECT_FALSE(Hit(item, {pt.x, pt.y + s + 2}));
}

// A repaint during the drag of a comment's box: its start goes with its anchor, its end stays
// under the pointer.
TEST_F(ChartShapeToolsTest, ACommentBoxFollowsTheChartThroughARepaint) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  m_tools.SelectTool(CCommentTool::kId);
  m_tools.ActivateOnPane(m_chart, TRUE);
  const CPoint from(m_main.left + 100, m_main.top + m_main.Height() * 2 / 3);
  const CPoint to(m_main.left + 400, m_main.top + 60);
  m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ToolChartAt(from));
  m_chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, ToolChartAt(to));
  ASSERT_TRUE(m_chart->IsToolDragging());
  POINT pointer = to;
  m_chart->ClientToScreen(&pointer);
  ::SetCursorPos(pointer.x, pointer.y);
  const CTool& tool = *m_tools.GetTool(CCommentTool::kId);
  const POINT before = Screen(tool.GetItem(), 0);
  m_chart->MoveWindow(0, 0, 806, 300);
  Paint();
  ASSERT_TRUE(m_chart->IsToolDragging());
  const POINT after = Screen(tool.GetItem(), 0);
  ASSERT_GT(before.y - after.y, 20);
  ASSERT_LT(after.y, m_chart->GetAreaRectAt(0).bottom);
  const POINT end = Screen(tool.GetItem(), 1);
  EXPECT_NEAR(end.y, to.y, 3);
  // The box's lower edge, inverted, where the start now stands (the frame's last row is inside).
  const COLORREF inverted = ~m_colors.GetColor(CBaseTool::kSlotBackground) & 0xFFFFFF;
  EXPECT_GT(CountColour(inverted, CRect(after.x + 5, after.y - 1, end.x - 5, after.y + 1)),
            (end.x - after.x) / 2);
  m_chart->SendMessage(WM_CANCELMODE);
  EXPECT_FALSE(m_chart->IsToolDragging());
  EXPECT_TRUE(Record()->GetToolData().empty());
}

// Before the band is stretched, Up and a price snap key move the swing's start (both anchors)
// instead of stretching it; for the retracement and the Gann fan alike.
TEST_F(ChartShapeToolsTest, UpOrASnapBeforeTheSwingIsStretchedMovesItsStart) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  m_chart->SetFocus();
  auto pointerAt = [&](CPoint pt) {
    POINT screen = pt;
    m_chart->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
  };
  auto press = [&](UINT key) {
    m_chart->SendMessage(WM_KEYDOWN, key, 0);
    m_chart->SendMessage(WM_KEYUP, key, 0);
  };
  constexpr UINT kSnapHighKey = VK_PRIOR;
  for (int id : {CGannTool::kId, CFibRetracementTool::kId}) {
    for (UINT key : {static_cast<UINT>(VK_UP), kSnapHighKey}) {
      SCOPED_TRACE(testing::Message() << "tool " << id << " key " << key);
      Record()->GetToolData().clear();
      m_tools.SelectTool(id);
      m_tools.ActivateOnPane(m_chart, TRUE);
      const CTool& tool = *m_tools.GetTool(id);
      const CPoint start(m_main.left + 150, m_main.CenterPoint().y);
      pointerAt(start);
      press(VK_SPACE);
      ASSERT_TRUE(m_chart->IsToolDragging());
      const double startValue = tool.GetItem().anchors[0].dValue;
      POINT probe = start;
      ToolAnchor bar;
      ASSERT_TRUE(m_chart->PointToAnchor(0, &probe, &bar));
      press(key);
      const ToolItem& moving = tool.GetItem();
      if (key == VK_UP)
        EXPECT_GT(moving.anchors[0].dValue, startValue);  // up the screen: a higher price
      else
        EXPECT_EQ(moving.anchors[0].dValue, bar.nHigh);
      EXPECT_EQ(moving.anchors[1].dValue, moving.anchors[0].dValue);
      const double movedValue = moving.anchors[0].dValue;
      // Stretched to the right and placed with Space: its start is the moved one.
      const CPoint end(m_main.left + 350, m_main.CenterPoint().y + 40);
      pointerAt(end);
      m_chart->SendMessage(WM_MOUSEMOVE, 0, ToolChartAt(end));
      press(VK_SPACE);
      EXPECT_FALSE(m_chart->IsToolDragging());
      ASSERT_EQ(Record()->GetToolData().size(), 1u);
      EXPECT_NEAR(Record()->GetToolData()[0].anchors[0].dValue, movedValue, 1e-6);
      m_tools.SelectTool(0);
    }
  }
}
