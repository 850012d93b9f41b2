// Drawing tools on the K-line chart window: a trend line placed with the mouse, drawn from its
// anchors, stored in the pane record's tool data and drawn again from the page file's text; the
// rubber bands drawn with R2_NOT; the one-point tools and the eraser's entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/chart/KChartModeData.h"
#include "qo/chart/TAChartWnd.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/chart/TrendTool.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PaneRecord.h"
#include "support/AttrElement.h"
#include "tests/qo/chart/ToolChartFixture.h"
#include "win/Dc.h"
#include "win/Messages.h"
#include "win/Surface.h"

namespace {

using TAChartWndDrawToolTest = ToolChartFixture;

}  // namespace

TEST_F(TAChartWndDrawToolTest, ATrendLineIsPlacedStoredAndDrawnAgainFromThePageText) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  m_tools.SelectTool(CTrendTool::kId);
  const COLORREF line = m_colors.GetColor(260);
  const int before = CountColour(line, m_main);

  const CPoint from(m_main.left + 120, m_main.top + 40);
  const CPoint to(m_main.left + 420, m_main.bottom - 40);
  m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ToolChartAt(from));
  EXPECT_TRUE(m_chart->IsToolDragging());
  EXPECT_EQ(CWnd::GetCapture(), m_chart);
  m_chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, ToolChartAt(to));
  m_chart->SendMessage(WM_LBUTTONUP, 0, ToolChartAt(to));
  EXPECT_FALSE(m_chart->IsToolDragging());
  EXPECT_NE(CWnd::GetCapture(), m_chart);

  ASSERT_EQ(Record()->GetToolData().size(), 1u);
  const ToolItem item = Record()->GetToolData()[0];
  EXPECT_EQ(item.nKind, 1);
  EXPECT_EQ(item.strAreaKey, "2");
  EXPECT_EQ(item.nFrequency, 8);
  EXPECT_FALSE(item.bAllAreas);
  EXPECT_GT(item.anchors[0].nDate, 19900101);
  EXPECT_GT(item.anchors[1].nDate, item.anchors[0].nDate);    // drawn left to right
  EXPECT_GT(item.anchors[0].dValue, item.anchors[1].dValue);  // and downwards
  EXPECT_EQ(item.lineStyle.crLine, static_cast<int>(line));
  EXPECT_NE(Record()->GetToolDataText().find(std::string("[") + kSymbol + "]1:2:8:0:"),
            std::string::npos)
      << Record()->GetToolDataText();

  // Painted from its anchors, across the whole main area.
  Paint();
  const int drawn = CountColour(line, m_main) - before;
  EXPECT_GT(drawn, m_main.Width() / 2);

  // The pane record goes through the page file's form and back, as at the next start.
  CElement saved("<Modes/>", TRUE);
  ASSERT_TRUE(Record()->Save(saved.set.get(), 0));
  CElement page(saved.Xml());
  CPaneRecord loaded;
  ASSERT_TRUE(loaded.Load(page.set.get(), 0));
  loaded.SetToolDataCommand(kSymbol);
  EXPECT_EQ(loaded.GetToolDataText(), Record()->GetToolDataText());
  ASSERT_EQ(loaded.GetToolData().size(), 1u);
  const ToolItem& back = loaded.GetToolData()[0];
  EXPECT_EQ(back.strAreaKey, item.strAreaKey);
  EXPECT_EQ(back.lineStyle, item.lineStyle);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(back.anchors[i].nDate, item.anchors[i].nDate);
    EXPECT_EQ(back.anchors[i].nTime, item.anchors[i].nTime);
    EXPECT_EQ(back.anchors[i].nBarPos, item.anchors[i].nBarPos);
    EXPECT_NEAR(back.anchors[i].dValue, item.anchors[i].dValue, 1e-6);  // "%f" keeps six places
  }

  Record()->SetToolDataText(std::string());
  Record()->SetToolDataCommand(kSymbol);
  Paint();
  EXPECT_EQ(CountColour(line, m_main), before);
  Record()->SetToolDataText(loaded.GetToolDataText());
  Record()->SetToolDataCommand(kSymbol);
  Paint();
  EXPECT_EQ(CountColour(line, m_main) - before, drawn);

  // Another frequency does not draw it.
  Data()->SetFreq(9);
  MakeBareFrequency(Data(), 9);  // its moving averages would count as the line's pixels
  m_chart->ReloadChart(m_pane->GetStockKey(), 9, 0);
  Paint();
  EXPECT_EQ(CountColour(line, m_main), before);
}

TEST_F(TAChartWndDrawToolTest, ALineReleasedWhereItWasPressedIsNotStored) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  m_tools.SelectTool(CTrendTool::kId);
  const CPoint at(m_main.left + 200, m_main.CenterPoint().y);
  Drag(at, at);
  EXPECT_TRUE(Record()->GetToolData().empty());
  EXPECT_FALSE(m_chart->IsToolDragging());
  // Outside every area nothing starts.
  m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ToolChartAt(CPoint(m_main.left + 5, 2)));
  EXPECT_FALSE(m_chart->IsToolDragging());
}

TEST_F(TAChartWndDrawToolTest, RubberBandsDrawnTwiceLeaveTheImageUnchanged) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  const win::CSurface painted = m_chart->GetSurface();
  const CPoint p0(m_main.left + 50, m_main.top + 30), p1(m_main.left + 300, m_main.bottom - 20);
  ToolItem item;
  item.strAreaKey = "2";
  for (int id : {1, 2, 3, 12}) {
    SCOPED_TRACE(id);
    auto* tool = dynamic_cast<CBaseTool*>(m_tools.GetTool(id).get());
    ASSERT_NE(tool, nullptr);
    CClientDC dc(m_chart);
    // A pen of its own, as the window's paint may leave one selected.
    CPen pen(PS_SOLID, 2, RGB(200, 40, 40));
    CPen* old = dc.SelectObject(&pen);
    ASSERT_TRUE(
        tool->DrawOutline(m_chart, &item, &dc, p0.x, p0.y, p1.x, p1.y, &m_main, true, false));
    bool changed = false;
    const win::CSurface& image = m_chart->GetSurface();
    for (int y = 0; y < image.Height() && !changed; ++y)
      for (int x = 0; x < image.Width(); ++x)
        changed |= image.GetPixel(x, y) != painted.GetPixel(x, y);
    EXPECT_TRUE(changed);
    tool->DrawOutline(m_chart, &item, &dc, p0.x, p0.y, p1.x, p1.y, &m_main, true, false);
    dc.SelectObject(old);
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x)
        ASSERT_EQ(image.GetPixel(x, y), painted.GetPixel(x, y)) << x << "," << y;
  }
}

TEST_F(TAChartWndDrawToolTest, OnePointToolsSkipDuplicatesAndTheEraserRemovesByHit) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  const CPoint at(m_main.left + 200, m_main.CenterPoint().y);
  m_tools.SelectTool(CVertTool::kId);
  Drag(at, at);
  Drag(at, at);  // the same bar again adds nothing
  m_tools.SelectTool(CHorzTool::kId);
  Drag(at, at);
  Drag(at, at);  // the same value again adds nothing
  const std::vector<ToolItem>& items = Record()->GetToolData();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].nKind, 2);
  EXPECT_TRUE(items[0].bAllAreas);
  EXPECT_EQ(items[1].nKind, 3);
  EXPECT_FALSE(items[1].bAllAreas);

  // A trend line, then the eraser's entry at a point of the line: the hit one goes.
  m_tools.SelectTool(CTrendTool::kId);
  Drag(CPoint(m_main.left + 100, m_main.top + 20), CPoint(m_main.left + 500, m_main.top + 20));
  ASSERT_EQ(items.size(), 3u);
  POINT onLine{m_main.left + 600, m_main.top + 20};
  POINT p0{}, p1{};
  bool ok = false;
  auto* trend = dynamic_cast<CBaseTool*>(m_tools.GetTool(1).get());
  ASSERT_TRUE(
      trend->StoredAnchorToScreen(m_chart, &items[2], &items[2].anchors[0], &p0, &ok, true));
  ASSERT_TRUE(
      trend->StoredAnchorToScreen(m_chart, &items[2], &items[2].anchors[1], &p1, &ok, true));
  onLine.y = p0.y;  // a level line: hit anywhere along its extension
  const POINT away{m_main.left + 600, m_main.bottom - 5};
  EXPECT_EQ(m_chart->EraseItemsAt(0, &away, false, false), 0);
  EXPECT_EQ(m_chart->EraseItemsAt(0, &onLine, false, false), 1);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].nKind, 3);
  EXPECT_EQ(m_chart->EraseItemsAt(0, &away, true, false), 2);
  EXPECT_TRUE(items.empty());
  EXPECT_TRUE(Record()->GetToolDataText().empty() ||
              Record()->GetToolDataText().find(kSymbol) == std::string::npos);
}

TEST_F(TAChartWndDrawToolTest, HorizontalLineLabelsItsPriceUnlessTooCloseToAnEdge) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  CRect client;
  m_chart->GetClientRect(&client);
  const COLORREF line = m_colors.GetColor(262);
  auto labelPixels = [&](int y) {
    return CountColour(line, CRect(m_main.right + 1, y - 12, client.right, y + 12));
  };
  const int mid = m_main.CenterPoint().y;
  const int nearTop = m_main.top + 2;
  const int beforeMid = labelPixels(mid), beforeTop = labelPixels(nearTop);
  m_tools.SelectTool(CHorzTool::kId);
  Drag(CPoint(m_main.left + 100, mid), CPoint(m_main.left + 100, mid));
  Drag(CPoint(m_main.left + 100, nearTop), CPoint(m_main.left + 100, nearTop));
  ASSERT_EQ(Record()->GetToolData().size(), 2u);
  Paint();
  EXPECT_GT(labelPixels(mid), beforeMid);
  EXPECT_EQ(labelPixels(nearTop), beforeTop);
}

// Keys move the pointer of a drawing tool: Ctrl+Q to the bar's high, Ctrl+A to its low, Ctrl+W to
// its close in the main chart, nothing without Ctrl or in a sub-chart; Ctrl+Right 20 bars on.
TEST_F(TAChartWndDrawToolTest, SnapAndArrowKeysMoveThePointer) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  // A MACD sub-chart below the main chart.
  CKChartModeData stored;
  stored = *Data();
  CKChartSubSetting* macd = stored.GetSubSetting(8, 0);
  ASSERT_NE(macd, nullptr);
  macd->SetIndicatorId(0, 1004);
  macd->SetIndicatorId(1, 1004);
  macd->SetParam(0, 12);
  macd->SetParam(1, 26);
  macd->SetParam(2, 9);
  macd->SetShown(true);
  m_chart->ApplyModeData(Data(), &stored, 0);
  Paint();
  m_main = m_chart->GetAreaRectAt(0);
  m_tools.SelectTool(CTrendTool::kId);
  m_tools.ActivateOnPane(m_chart, TRUE);
  m_chart->SetFocus();
  const CPoint start(m_main.left + 200, m_main.CenterPoint().y);
  auto pointerAt = [&](CPoint pt) {
    POINT screen = pt;
    m_chart->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
  };
  auto pointer = [&] {
    POINT pt{};
    ::GetCursorPos(&pt);
    m_chart->ScreenToClient(&pt);
    return CPoint(pt);
  };
  auto press = [&](UINT key) {
    m_chart->SendMessage(WM_KEYDOWN, key, 0);
    m_chart->SendMessage(WM_KEYUP, key, 0);
  };
  // Where the bar under the start point puts a price.
  ToolAnchor bar;
  POINT probe = start;
  ASSERT_TRUE(m_chart->PointToAnchor(0, &probe, &bar));
  auto yOf = [&](int price) {
    ToolAnchor at = bar;
    at.dValue = price;
    POINT pt{};
    EXPECT_TRUE(m_chart->AnchorToPointClamped(0, &at, &pt));
    return static_cast<int>(pt.y);
  };

  pointerAt(start);
  press('Q');  // without Ctrl (and no drag) nothing happens
  EXPECT_EQ(pointer(), start);

  ::keybd_event(VK_CONTROL, 0, 0, 0);
  struct Snap {
    UINT key;
    int price;
  };
  for (const Snap& s : {Snap{'Q', bar.nHigh}, Snap{'A', bar.nLow}, Snap{'W', bar.nClose}}) {
    SCOPED_TRACE(static_cast<char>(s.key));
    pointerAt(start);
    press(s.key);
    EXPECT_EQ(pointer().y, yOf(s.price));
  }
  // Twenty bars to the right.
  pointerAt(start);
  const int x0 = pointer().x;
  ToolAnchor before;
  probe = pointer();
  ASSERT_TRUE(m_chart->PointToAnchor(0, &probe, &before));
  press(VK_RIGHT);
  ToolAnchor after;
  probe = pointer();
  ASSERT_TRUE(m_chart->PointToAnchor(0, &probe, &after));
  EXPECT_EQ(after.nBar - before.nBar, 20);
  EXPECT_GT(pointer().x, x0);

  // A sub-chart takes no snap key.
  const CRect sub = m_chart->GetAreaRectAt(1);
  ASSERT_FALSE(sub.IsRectEmpty());
  const CPoint inSub(sub.left + 200, sub.CenterPoint().y);
  pointerAt(inSub);
  press('Q');
  EXPECT_EQ(pointer(), inSub);
  ::keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
}

TEST_F(TAChartWndDrawToolTest, ASnapDropsThePointerMovesStillQueuedForTheChart) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  m_tools.SelectTool(CTrendTool::kId);
  m_tools.ActivateOnPane(m_chart, TRUE);
  m_chart->SetFocus();
  POINT screen = CPoint(m_main.left + 200, m_main.CenterPoint().y);
  m_chart->ClientToScreen(&screen);
  ::SetCursorPos(screen.x, screen.y);
  const HWND hwnd = m_chart->GetSafeHwnd();
  // Ctrl goes down before the messages wait and up after: input goes after what was posted
  // before it.
  ::keybd_event(VK_CONTROL, 0, 0, 0);
  ASSERT_TRUE(::PostMessage(hwnd, WM_MOUSEMOVE, 0, ToolChartAt(m_main.TopLeft())));
  ASSERT_TRUE(::PostMessage(hwnd, WM_USER + 7, 0, 0));
  MSG msg;
  m_chart->SendMessage(WM_KEYDOWN, 'W', 0);
  EXPECT_FALSE(::PeekMessage(&msg, hwnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE));
  EXPECT_TRUE(::PeekMessage(&msg, hwnd, WM_USER + 7, WM_USER + 7, PM_REMOVE));
  ::keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
}

// The feedback of a drag (the R2_NOT band and the XOR crosshair) is erased by drawing it again:
// a drag that is cancelled, or released where it started, leaves the window's image as painted.
TEST_F(TAChartWndDrawToolTest, ADragThatPlacesNothingLeavesTheImageAsPainted) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  m_tools.ActivateOnPane(m_chart, TRUE);
  const CPoint a(m_main.left + 120, m_main.top + 40);
  const CPoint b(m_main.left + 300, m_main.bottom - 60);
  const CPoint c(m_main.left + 420, m_main.bottom - 30);
  auto diff = [&](const win::CSurface& painted) {
    const win::CSurface& image = m_chart->GetSurface();
    int n = 0;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) n += image.GetPixel(x, y) != painted.GetPixel(x, y);
    return n;
  };
  CRect chart;
  ASSERT_TRUE(m_chart->GetAreaRect(&chart, -1));
  // A column near x that differs from the painted image over most of the chart's height.
  auto crosshairNear = [&](const win::CSurface& painted, int x0) {
    const win::CSurface& image = m_chart->GetSurface();
    for (int x = x0 - 8; x <= x0 + 8; ++x) {
      int n = 0;
      for (int y = chart.top; y < chart.bottom; ++y)
        n += image.GetPixel(x, y) != painted.GetPixel(x, y);
      if (n > chart.Height() * 3 / 4) return true;
    }
    return false;
  };
  for (int id : {CTrendTool::kId, CLineTool::kId, CVertTool::kId, CHorzTool::kId}) {
    SCOPED_TRACE(id);
    m_tools.SelectTool(id);
    Paint();
    const win::CSurface painted = m_chart->GetSurface();
    m_chart->SendMessage(WM_MOUSEMOVE, 0, ToolChartAt(a));
    m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ToolChartAt(a));
    ASSERT_TRUE(m_chart->IsToolDragging());
    m_chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, ToolChartAt(b));
    m_chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, ToolChartAt(c));
    // The crosshair follows the pointer: a full-height line near c, none left near b.
    EXPECT_TRUE(crosshairNear(painted, c.x));
    EXPECT_FALSE(crosshairNear(painted, b.x));
    // A paint during the drag draws the marks again on the fresh image.
    Paint();
    EXPECT_TRUE(crosshairNear(painted, c.x));
    m_chart->SendMessage(WM_CANCELMODE, 0, 0);
    EXPECT_FALSE(m_chart->IsToolDragging());
    EXPECT_EQ(diff(painted), 0) << "after cancel";
    EXPECT_TRUE(Record()->GetToolData().empty());
  }
  // Two-point tools released where they were pressed.
  for (int id : {CTrendTool::kId, CLineTool::kId}) {
    SCOPED_TRACE(id);
    m_tools.SelectTool(id);
    Paint();
    const win::CSurface painted = m_chart->GetSurface();
    m_chart->SendMessage(WM_MOUSEMOVE, 0, ToolChartAt(a));
    m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ToolChartAt(a));
    m_chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, ToolChartAt(b));
    m_chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, ToolChartAt(a));
    m_chart->SendMessage(WM_LBUTTONUP, 0, ToolChartAt(a));
    EXPECT_FALSE(m_chart->IsToolDragging());
    EXPECT_TRUE(Record()->GetToolData().empty());
    EXPECT_EQ(diff(painted), 0) << "after release";
  }
}

// PageUp held while the first point of a trend line is clicked puts that point on the bar's high;
// a held key that snaps to nothing starts nothing.
TEST_F(TAChartWndDrawToolTest, AKeyHeldAtTheClickSnapsTheFirstPoint) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  m_tools.SelectTool(CTrendTool::kId);
  m_tools.ActivateOnPane(m_chart, TRUE);
  const CPoint a(m_main.left + 200, m_main.CenterPoint().y);
  const CPoint c(m_main.left + 420, m_main.bottom - 30);
  ToolAnchor bar;
  POINT probe = a;
  ASSERT_TRUE(m_chart->PointToAnchor(0, &probe, &bar));
  ASSERT_NE(bar.nHigh, bar.nLow);

  ::keybd_event('L', 0, 0, 0);
  m_chart->SendMessage(WM_MOUSEMOVE, 0, ToolChartAt(a));
  m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ToolChartAt(a));
  ::keybd_event('L', 0, KEYEVENTF_KEYUP, 0);
  EXPECT_FALSE(m_chart->IsToolDragging());

  ::keybd_event(VK_PRIOR, 0, 0, 0);
  m_chart->SendMessage(WM_MOUSEMOVE, 0, ToolChartAt(a));
  m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ToolChartAt(a));
  ::keybd_event(VK_PRIOR, 0, KEYEVENTF_KEYUP, 0);
  ASSERT_TRUE(m_chart->IsToolDragging());
  m_chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, ToolChartAt(c));
  m_chart->SendMessage(WM_LBUTTONUP, 0, ToolChartAt(c));
  ASSERT_EQ(Record()->GetToolData().size(), 1u);
  EXPECT_DOUBLE_EQ(Record()->GetToolData()[0].anchors[0].dValue, bar.nHigh);
}

// Space starts a trend line at the pointer, arrow keys move the pointer on, Space ends it there.
TEST_F(TAChartWndDrawToolTest, KeysPlaceATrendLine) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  m_tools.SelectTool(CTrendTool::kId);
  m_tools.ActivateOnPane(m_chart, TRUE);
  m_chart->SetFocus();
  POINT screen = CPoint(m_main.left + 200, m_main.CenterPoint().y);
  m_chart->ClientToScreen(&screen);
  ::SetCursorPos(screen.x, screen.y);
  auto press = [&](UINT key) {
    m_chart->SendMessage(WM_KEYDOWN, key, 0);
    m_chart->SendMessage(WM_KEYUP, key, 0);
  };
  press(VK_SPACE);
  ASSERT_TRUE(m_chart->IsToolDragging());
  ::keybd_event(VK_CONTROL, 0, 0, 0);
  press(VK_RIGHT);
  ::keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
  press(VK_UP);
  press(VK_SPACE);
  EXPECT_FALSE(m_chart->IsToolDragging());
  ASSERT_EQ(Record()->GetToolData().size(), 1u);
  const ToolItem& item = Record()->GetToolData()[0];
  EXPECT_GT(item.anchors[1].nDate * 1000000LL + item.anchors[1].nTime,
            item.anchors[0].nDate * 1000000LL + item.anchors[0].nTime);
  EXPECT_GT(item.anchors[1].dValue, item.anchors[0].dValue);  // one pixel up
}

// Ctrl+Q during a drag puts the second point on the bar's high; the item ends there with that
// price, not the price of the pixel the pointer was moved to.
TEST_F(TAChartWndDrawToolTest, ASnapDuringTheDragKeepsTheBarsPrice) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  m_tools.SelectTool(CTrendTool::kId);
  m_tools.ActivateOnPane(m_chart, TRUE);
  m_chart->SetFocus();
  const CPoint a(m_main.left + 120, m_main.top + 40);
  const CPoint c(m_main.left + 420, m_main.CenterPoint().y);
  ToolAnchor bar;
  POINT probe = c;
  ASSERT_TRUE(m_chart->PointToAnchor(0, &probe, &bar));
  for (UINT finish : {0u, static_cast<UINT>(VK_SPACE)}) {
    SCOPED_TRACE(finish);
    Record()->SetToolDataText(std::string());
    Record()->SetToolDataCommand(kSymbol);
    m_chart->SendMessage(WM_MOUSEMOVE, 0, ToolChartAt(a));
    m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ToolChartAt(a));
    m_chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, ToolChartAt(c));
    POINT screen = c;
    m_chart->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    ::keybd_event(VK_CONTROL, 0, 0, 0);
    m_chart->SendMessage(WM_KEYDOWN, 'Q', 0);
    m_chart->SendMessage(WM_KEYUP, 'Q', 0);
    ::keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
    POINT at{};
    ::GetCursorPos(&at);
    m_chart->ScreenToClient(&at);
    if (finish) {
      m_chart->SendMessage(WM_KEYDOWN, finish, 0);
      m_chart->SendMessage(WM_KEYUP, finish, 0);
    } else {
      m_chart->SendMessage(WM_LBUTTONUP, 0, ToolChartAt(at));
    }
    EXPECT_FALSE(m_chart->IsToolDragging());
    ASSERT_EQ(Record()->GetToolData().size(), 1u);
    EXPECT_DOUBLE_EQ(Record()->GetToolData()[0].anchors[1].dValue, bar.nHigh);
    EXPECT_EQ(Record()->GetToolData()[0].anchors[1].nDate, bar.nDate);
  }
}

// Page Up scrolls the chart and also arms a snap to the high; a click that does not confirm it
// (only Space or Enter do) still places, whether the tool stayed chosen or was chosen again.
TEST_F(TAChartWndDrawToolTest, AnArmedSnapDoesNotSwallowTheNextPress) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  const CPoint a(m_main.left + 200, m_main.CenterPoint().y);
  const CPoint c(m_main.left + 420, m_main.bottom - 30);
  struct Case {
    const char* what;
    bool chosenAgain;
  };
  for (const Case& k : {Case{"the tool stayed chosen", false}, Case{"chosen again", true}}) {
    Record()->SetToolDataText(std::string());
    Record()->SetToolDataCommand(kSymbol);
    m_tools.SelectTool(CTrendTool::kId);
    m_tools.ActivateOnPane(m_chart, TRUE);
    m_chart->SetFocus();
    m_chart->SendMessage(WM_MOUSEMOVE, 0, ToolChartAt(a));
    m_chart->SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
    m_chart->SendMessage(WM_KEYUP, VK_PRIOR, 0);
    if (k.chosenAgain) {
      m_tools.SelectTool(0);
      m_tools.SelectTool(CTrendTool::kId);
    }
    // The pointer rests where it was moved, as a hand's press comes.
    POINT screen = a;
    m_chart->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    m_chart->SendMessage(WM_MOUSEMOVE, 0, ToolChartAt(a));
    m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ToolChartAt(a));
    EXPECT_TRUE(m_chart->IsToolDragging()) << k.what;
    m_chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, ToolChartAt(c));
    m_chart->SendMessage(WM_LBUTTONUP, 0, ToolChartAt(c));
    EXPECT_EQ(Record()->GetToolData().size(), 1u) << k.what;
    m_tools.SelectTool(0);
  }
}
