#pragma once
// What the drawing tool tests on the K-line chart window share: a chart outside a frame with its
// own tool manager (the tools' masks and the frequency decide what may be used), set up as a line
// chart over the simulated market, and the mouse and pixel steps the tests drive it with.

#include <gtest/gtest.h>

#include <memory>

#include "qo/chart/TAChartWnd.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PaneRecord.h"
#include "tests/qo/chart/ChartWndFixture.h"
#include "win/Messages.h"
#include "win/Surface.h"

// A chart outside a frame: the test gives it its colours and tool manager and stands in for the
// page's active pane.
class CToolTestChart : public CTAChartWnd {
 public:
  CColorScheme* GetFrameColorTable() override { return colors; }
  CToolMgr* GetToolMgr() const override { return toolMgr; }
  BOOL CanUseTool(int nToolId) override {
    if (!toolMgr || !IsFreqSupported()) return FALSE;
    std::shared_ptr<CTool> tool =
        nToolId < 0 ? toolMgr->GetCurrentTool() : toolMgr->GetTool(nToolId);
    return tool && ToolMaskFits(tool->GetPaneMask(), GetToolKindMask());
  }
  CColorScheme* colors = nullptr;
  CToolMgr* toolMgr = nullptr;
};

// A mouse message's point.
inline LPARAM ToolChartAt(CPoint pt) {
  return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
}

class ToolChartFixture : public ChartWndFixture<CRecordKPane, CToolTestChart> {
 protected:
  // The daily chart of the test symbol, 806 x 400, its tools' record loaded; m_main the price
  // area, at least 500 wide.
  void MakeChart() {
    ASSERT_NO_FATAL_FAILURE(StartEngine());
    ASSERT_TRUE(m_tools.Init(nullptr));
    ASSERT_NO_FATAL_FAILURE(MakePaneAndChart(
        kSymbol, 8, 806, 400, true, [&](CToolTestChart& chart) { chart.toolMgr = &m_tools; }));
    // A line chart: candle bodies would cover parts of the placed items.
    Data()->GetMainSetting(8)->SetType(0);
    m_chart->InitChart();
    ASSERT_GT(m_chart->GetTotalSlots(), 0);
    Record()->SetToolDataCommand(kSymbol);
    Paint();
    m_main = m_chart->GetAreaRectAt(0);
    ASSERT_GT(m_main.Width(), 500);
  }
  CPaneRecord* Record() const { return m_pane->GetPaneRecord(); }
  void Paint() {
    m_chart->Invalidate(FALSE);
    m_chart->UpdateWindow();
  }
  // Pixels of a colour inside a rectangle of the window's image.
  int CountColour(COLORREF colour, const CRect& rc) {
    const win::CSurface& image = m_chart->GetSurface();
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) n += image.GetPixel(x, y) == colour;
    return n;
  }
  void Drag(CPoint from, CPoint to) {
    m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ToolChartAt(from));
    m_chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, ToolChartAt(to));
    m_chart->SendMessage(WM_LBUTTONUP, 0, ToolChartAt(to));
  }

  CToolMgr m_tools;
  CRect m_main;
};
