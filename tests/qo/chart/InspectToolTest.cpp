// The crosshair on the K-line chart window: a click puts it on a bar and the floating inspect
// window lists that bar's values beside the chart; the arrow keys step it; the mouse moves it only
// while the button is held; it is drawn by XOR and leaves with the tool.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qo/chart/InspectBar.h"
#include "qo/chart/InspectTool.h"
#include "qo/chart/TAChartWnd.h"
#include "qo/chart/ToolMgr.h"
#include "support/TestMainFrameHost.h"
#include "tests/qo/chart/ChartWndFixture.h"
#include "win/Messages.h"
#include "win/Surface.h"

namespace {

class CInspectPane : public CRecordKPane {};

class CInspectChart : public CTAChartWnd {
 public:
  CColorScheme* GetFrameColorTable() override { return colors; }
  CToolMgr* GetToolMgr() const override { return toolMgr; }
  BOOL CanUseTool(int nToolId) override {
    if (!toolMgr) return FALSE;
    std::shared_ptr<CTool> tool =
        nToolId < 0 ? toolMgr->GetCurrentTool() : toolMgr->GetTool(nToolId);
    return tool && ToolMaskFits(tool->GetPaneMask(), GetToolKindMask());
  }
  CColorScheme* colors = nullptr;
  CToolMgr* toolMgr = nullptr;
};

// The crosshair of a chart outside a main frame: the test's frame holds the inspect window.
class CTestInspector : public CInspectorTool {
 public:
  CInspectBar* FindInspectBar(CToolPaneBase*) override { return bar; }
  CInspectBar* bar = nullptr;
};

class CInspectToolMgr : public CToolMgr {
 public:
  CInspectBar* bar = nullptr;

 protected:
  std::shared_ptr<CTool> CreateTool(int nId) override {
    if (nId != CInspectorTool::kId) return CToolMgr::CreateTool(nId);
    auto tool = std::make_shared<CTestInspector>();
    tool->bar = bar;
    return tool;
  }
};

LPARAM ItAt(CPoint pt) { return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)); }

class InspectToolTest : public ChartWndFixture<CInspectPane, CInspectChart> {
 protected:
  void SetUp() override {
    ChartWndFixture::SetUp();
    m_frame = new CTestMainFrameHost;
    ASSERT_TRUE(m_frame->Create(nullptr, "main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1200, 800)));
    m_pBar = std::make_unique<CInspectBar>();
    ASSERT_TRUE(m_pBar->Create(m_frame, RUNTIME_CLASS(CInspectFrame), 59425, 44300,
                               CPoint(3000, 3000)));
    m_tools.bar = m_pBar.get();
  }
  void TearDown() override {
    ChartWndFixture::TearDown();
    m_pBar.reset();
    if (m_frame) m_frame->DestroyWindow();
  }
  void MakeChart() {
    ASSERT_NO_FATAL_FAILURE(StartEngine());
    ASSERT_TRUE(m_tools.Init(nullptr));
    ASSERT_NO_FATAL_FAILURE(MakePaneAndChart(kSymbol, 8, 806, 400, true,
                                             [&](CInspectChart& chart) { chart.toolMgr = &m_tools; }));
    m_chart->InitChart();
    ASSERT_GT(m_chart->GetTotalSlots(), 0);
    Paint();
    m_main = m_chart->GetAreaRectAt(0);
    ASSERT_GT(m_main.Width(), 500);
    m_tools.SelectTool(CInspectorTool::kId);
    m_tool = dynamic_cast<CInspectorTool*>(m_tools.GetTool(CInspectorTool::kId).get());
    ASSERT_NE(m_tool, nullptr);
  }
  void Paint() {
    m_chart->Invalidate(FALSE);
    m_chart->UpdateWindow();
  }
  std::string RowValue(const char* caption) const {
    for (const InspectRow& row : m_pBar->GetRows())
      if (row.strCaption == caption) return row.strValue;
    return "(none)";
  }
  int CountColour(COLORREF colour, const CRect& rc) {
    const win::CSurface& image = m_chart->GetSurface();
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) n += image.GetPixel(x, y) == colour;
    return n;
  }
  void Click(CPoint pt) {
    m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ItAt(pt));
    m_chart->SendMessage(WM_LBUTTONUP, 0, ItAt(pt));
  }

  CTestMainFrameHost* m_frame = nullptr;  // deletes itself with its window
  std::unique_ptr<CInspectBar> m_pBar;
  CInspectToolMgr m_tools;
  CInspectorTool* m_tool = nullptr;
  CRect m_main;
};

}  // namespace

TEST_F(InspectToolTest, AClickPutsTheCrosshairOnABarAndTheWindowListsItBesideTheChart) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  const CPoint pt(m_main.left + 300, m_main.top + 60);
  m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ItAt(pt));
  EXPECT_TRUE(m_chart->IsToolDragging());  // the press takes the mouse
  m_chart->SendMessage(WM_LBUTTONUP, 0, ItAt(pt));
  EXPECT_FALSE(m_chart->IsToolDragging());
  EXPECT_EQ(m_tool->GetOwnerPane(), m_chart);

  const ToolItemAnchor pos = m_tool->GetPosition();
  EXPECT_GT(pos.nDate, 19900101);
  ASSERT_TRUE(m_pBar->IsBarVisible());
  EXPECT_EQ(m_pBar->GetSource(), m_chart);
  EXPECT_EQ(m_pBar->GetKey(), 8);
  ASSERT_GE(m_pBar->GetRows().size(), 7u);
  // The bar's date (as the chart lists dates), its symbol and its prices.
  const std::string date = m_pBar->GetRows()[0].strValue;
  EXPECT_NE(date.find(std::to_string(pos.nDate % 100)), std::string::npos) << date;
  std::string name;
  ASSERT_NE(m_chart->GetStockKey(), nullptr);
  m_chart->GetStockKey()->GetName(name);
  EXPECT_EQ(RowValue(m_pBar->GetRows()[1].strCaption.c_str()), name);
  // The crosshair stands on the bar's slot and is drawn there.
  EXPECT_GE(m_tool->GetDrawnPoint().x, m_main.left);
  EXPECT_LE(std::abs(m_tool->GetDrawnPoint().x - pt.x), m_chart->GetBarSpacing());

  // The window is beside the chart, covering neither it nor the cursor.
  CRect chart, window, both;
  m_chart->GetWindowRect(&chart);
  m_pBar->GetDockFrame()->GetWindowRect(&window);
  EXPECT_FALSE(both.IntersectRect(&chart, &window)) << window.left << "," << window.top;
}

TEST_F(InspectToolTest, TheArrowKeysStepTheCrosshairBarByBar) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  Click(CPoint(m_main.left + 300, m_main.top + 60));
  const ToolItemAnchor first = m_tool->GetPosition();
  const std::string firstDate = m_pBar->GetRows()[0].strValue;
  const int x = m_tool->GetDrawnPoint().x;
  constexpr UINT kRight = 39, kLeft = 37;
  EXPECT_TRUE(m_chart->RouteKeyToTool(WM_KEYDOWN, kRight, 1, 0));
  EXPECT_GT(m_tool->GetPosition().nDate, first.nDate);
  EXPECT_EQ(m_tool->GetDrawnPoint().x, x + m_chart->GetBarSpacing());
  EXPECT_NE(m_pBar->GetRows()[0].strValue, firstDate);
  EXPECT_TRUE(m_chart->RouteKeyToTool(WM_KEYDOWN, kLeft, 1, 0));
  EXPECT_EQ(m_tool->GetPosition().nDate, first.nDate);
  EXPECT_EQ(m_pBar->GetRows()[0].strValue, firstDate);
}

TEST_F(InspectToolTest, TheMouseMovesItOnlyWhileTheButtonIsHeld) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  Click(CPoint(m_main.left + 300, m_main.top + 60));
  const ToolItemAnchor first = m_tool->GetPosition();
  m_chart->SendMessage(WM_MOUSEMOVE, 0, ItAt(CPoint(m_main.left + 100, m_main.top + 60)));
  EXPECT_EQ(m_tool->GetPosition().nDate, first.nDate);
  // Dragged to the left, it follows.
  const CPoint from(m_main.left + 300, m_main.top + 60);
  m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ItAt(from));
  m_chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, ItAt(CPoint(m_main.left + 100, m_main.top + 60)));
  EXPECT_LT(m_tool->GetPosition().nDate, first.nDate);
  // Esc ends the drag.
  EXPECT_TRUE(m_chart->RouteKeyToTool(WM_KEYUP, 27, 1, 0));
  EXPECT_FALSE(m_chart->IsToolDragging());
}

TEST_F(InspectToolTest, APressOutsideTheBarsDoesNotTakeTheMouse) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  CRect client;
  m_chart->GetClientRect(&client);
  // The price axis right of the areas holds no bar.
  m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ItAt(CPoint(client.right - 3, m_main.top + 60)));
  EXPECT_FALSE(m_chart->IsToolDragging());
  EXPECT_FALSE(m_pBar->IsBarVisible());
}

TEST_F(InspectToolTest, TheCrosshairIsDrawnInItsColourAndLeavesWithTheTool) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  const COLORREF cross = m_colors.GetColor(CBaseTool::kSlotCrosshair);
  const COLORREF ground = m_colors.GetColor(CBaseTool::kSlotBackground);
  ASSERT_NE(cross, ground);
  const win::CSurface before = m_chart->GetSurface();
  Click(CPoint(m_main.left + 300, m_main.top + 60));
  const CPoint at = m_tool->GetDrawnPoint();
  // Where the chart showed its background, the two lines show the crosshair colour.
  auto onGround = [&](const win::CSurface& image) {
    int bare = 0, crossed = 0;
    for (int x = m_main.left; x < m_main.right; ++x)
      if (before.GetPixel(x, at.y) == ground) {
        ++bare;
        crossed += image.GetPixel(x, at.y) == cross;
      }
    for (int y = m_main.top; y < m_main.bottom; ++y)
      if (before.GetPixel(at.x, y) == ground) {
        ++bare;
        crossed += image.GetPixel(at.x, y) == cross;
      }
    return bare > 0 && crossed == bare;
  };
  EXPECT_TRUE(onGround(m_chart->GetSurface()));
  // A repaint draws it again once, not twice.
  Paint();
  EXPECT_TRUE(onGround(m_chart->GetSurface()));
  // Another tool: the crosshair is erased, the picture is the chart's again and the window goes.
  m_tools.SelectTool(0);
  const win::CSurface& after = m_chart->GetSurface();
  int changed = 0;
  for (int y = m_main.top; y < m_main.bottom; ++y) changed += after.GetPixel(at.x, y) != before.GetPixel(at.x, y);
  for (int x = m_main.left; x < m_main.right; ++x) changed += after.GetPixel(x, at.y) != before.GetPixel(x, at.y);
  EXPECT_EQ(changed, 0);
  EXPECT_FALSE(m_pBar->IsBarVisible());
  EXPECT_EQ(m_tool->GetOwnerPane(), nullptr);
  EXPECT_TRUE(m_pBar->GetRows().empty());
}

TEST_F(InspectToolTest, RowColoursAreSlotsOrRgbValues) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  EXPECT_EQ(m_tool->RowColour(m_chart, "28"), m_colors.GetColor(28));
  EXPECT_EQ(m_tool->RowColour(m_chart, "#255"), RGB(255, 0, 0));
  EXPECT_EQ(m_tool->RowColour(m_chart, ""), m_colors.GetColor(21));
}

// A chart closed while the crosshair stands on it (a page closed, a tab's module made anew):
// the tool and the manager keep nothing of it, the inspect window goes, and the crosshair
// goes on working on the next chart.
TEST_F(InspectToolTest, AChartDestroyedUnderTheCrosshairIsLetGo) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  Click(CPoint(m_main.left + 300, m_main.top + 60));
  ASSERT_EQ(m_tool->GetOwnerPane(), m_chart);
  ASSERT_EQ(m_tools.GetActivePane(), m_chart);
  ASSERT_TRUE(m_pBar->IsBarVisible());

  m_chart->DestroyWindow();  // the chart deletes itself with its window
  m_chart = nullptr;
  EXPECT_EQ(m_tool->GetOwnerPane(), nullptr);
  EXPECT_EQ(m_tools.GetActivePane(), nullptr);
  EXPECT_FALSE(m_pBar->IsBarVisible());
  EXPECT_EQ(m_tool->GetDrawnPoint(), CPoint(kNoPoint, kNoPoint));
  // The tool is still the crosshair; leaving it and taking it again asks nothing of the gone
  // chart (the sanitizer build reports any use of it).
  EXPECT_EQ(m_tools.GetCurrentToolId(), static_cast<UINT>(CInspectorTool::kId));
  m_tools.SelectTool(0);
  m_tools.SelectTool(CInspectorTool::kId);

  m_pane->DestroyWindow();
  ASSERT_NO_FATAL_FAILURE(MakePaneAndChart(kSymbol, 8, 806, 400, true,
                                           [&](CInspectChart& chart) { chart.toolMgr = &m_tools; }));
  m_chart->InitChart();
  Paint();
  Click(CPoint(m_main.left + 300, m_main.top + 60));
  EXPECT_EQ(m_tool->GetOwnerPane(), m_chart);
  EXPECT_TRUE(m_pBar->IsBarVisible());
}
