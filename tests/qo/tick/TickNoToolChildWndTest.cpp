// Tick child windows without drawing tools: clicks cancel the pane's tool drag, the tool-data
// broadcast is ignored, the module outline.
#include "qo/tick/TickNoToolChildWnd.h"

#include <gtest/gtest.h>

#include "TickTestPane.h"
#include "win/DrawRecorder.h"

namespace {

using tick_test::TickWindowTest;

// A tool-hosting child with a drag in progress; counts its paints and clicks.
class CDraggingChart : public CTickChildWnd {
 public:
  // Starts the drag without any mouse input, so m_nClicks stays 0 unless a button press really
  // reaches the chart.
  void StartDrag() { SetToolDragging(TRUE); }
  void OnDraw(CDC*) override { ++m_nDraws; }
  void OnLButtonDown(UINT, CPoint) override { ++m_nClicks; }
  int m_nDraws = 0;
  int m_nClicks = 0;
};

class TickNoToolChildWndTest : public TickWindowTest {
 protected:
  // Either window may be missing here: one test never creates the chart and destroys the module
  // itself, hence the handle checks. Both go before the base fixture is torn down.
  void TearDown() override {
    if (m_module.GetSafeHwnd()) m_module.DestroyWindow();
    if (m_chart.GetSafeHwnd()) m_chart.DestroyWindow();
    TickWindowTest::TearDown();
  }
  // A failed ASSERT returns only from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
  // to stop as well. The two windows sit side by side, the chart at x 0 to 100 and the module at
  // 100 to 200.
  void CreateBoth() {
    m_chart.SetParentPane(&m_pane);
    ASSERT_TRUE(m_chart.CreateChild(&m_pane, 0));
    m_chart.MoveWindow(0, 0, 100, 100);
    m_module.SetParentPane(&m_pane);
    ASSERT_TRUE(m_module.CreateChild(&m_pane, 1));
    m_module.MoveWindow(100, 0, 100, 100);
    PumpPosted();
  }

  CDraggingChart m_chart;
  CTickNoToolChildWnd m_module;
};

TEST_F(TickNoToolChildWndTest, ClickEndsTheDragOnThePanesToolChild) {
  ASSERT_NO_FATAL_FAILURE(CreateBoth());
  m_pane.m_pToolChild = &m_chart;
  m_chart.StartDrag();
  // Counted after the drag starts, so that only paints from the click onwards can raise it.
  const int draws = m_chart.m_nDraws;
  m_module.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_FALSE(m_chart.IsToolDragging());
  // The chart is repainted at once; the click never reached it.
  EXPECT_GT(m_chart.m_nDraws, draws);
  EXPECT_EQ(m_chart.m_nClicks, 0);
  EXPECT_EQ(m_module.GetParentTickPane(), &m_pane);
}

TEST_F(TickNoToolChildWndTest, ClickWithoutPaneDoesNothing) {
  // The module gets a plain window as parent and no SetParentPane call, while m_pane still points
  // at the dragging chart: the drag must survive because the module has no pane to go through.
  CRecordingWnd parent("plain");
  ASSERT_TRUE(parent.CreateTop(0, 0, 50, 50));
  ASSERT_TRUE(m_module.CreateChild(&parent, 0));
  m_pane.m_pToolChild = &m_chart;
  m_chart.StartDrag();
  m_module.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
  EXPECT_TRUE(m_chart.IsToolDragging());
  EXPECT_EQ(m_module.GetParentTickPane(), nullptr);
  // The parent is a local and is gone before TearDown runs, so the module is destroyed while its
  // parent still exists.
  m_module.DestroyWindow();
}

TEST_F(TickNoToolChildWndTest, ToolDataBroadcastIsIgnored) {
  ASSERT_NO_FATAL_FAILURE(CreateBoth());
  EXPECT_EQ(m_module.SendMessage(QOM_TOOL_DATA_CHANGED, reinterpret_cast<WPARAM>("name"), 0), 0);
  m_module.OnCycleTimer();
  m_module.OnRefreshTimer();
  EXPECT_FALSE(m_module.m_bReloadPending);
}

TEST_F(TickNoToolChildWndTest, ModuleFrameHasTwoPixelSidesAndNoBottom) {
  ASSERT_NO_FATAL_FAILURE(CreateBoth());
  // A null DC must be tolerated; the call passes by returning.
  m_module.DrawModuleFrame(nullptr, CRect(0, 0, 10, 10));

  CClientDC dc(&m_module);
  // Width 3 and this colour set the marker apart from the frame's own pens, which are 1 and 2
  // wide.
  CPen marker(PS_SOLID, 3, RGB(1, 2, 3));
  CPen* original = dc.SelectObject(&marker);
  win::CDrawRecorder rec;
  rec.Listen(&m_module.GetSurface());
  m_module.DrawModuleFrame(&dc, CRect(2, 3, 50, 40));
  rec.StopListening();
  const auto lines = rec.Find("LineTo");
  ASSERT_EQ(lines.size(), 3u);
  const COLORREF frame = Slot(CTickNoToolChildWnd::kSlotModuleFrame);
  // For the rectangle (2, 3, 50, 40) the path goes up the left side to (2, 3), along the top to
  // (50, 3) and down the right side to (50, 40). A bottom edge would make a fourth line.
  EXPECT_EQ(lines[0].pts.back(), CPoint(2, 3));
  EXPECT_EQ(lines[0].penWidth, 2);
  EXPECT_EQ(lines[1].pts.back(), CPoint(50, 3));
  EXPECT_EQ(lines[1].penWidth, 1);
  EXPECT_EQ(lines[2].pts.back(), CPoint(50, 40));
  EXPECT_EQ(lines[2].penWidth, 2);
  for (const auto& line : lines) EXPECT_EQ(line.colour, frame);
  // The pen selected before is selected again.
  CPen* previous = dc.SelectObject(original);
  ASSERT_NE(previous, nullptr);
  EXPECT_EQ(previous->GetSafeHandle(), marker.GetSafeHandle());
}

}  // namespace
