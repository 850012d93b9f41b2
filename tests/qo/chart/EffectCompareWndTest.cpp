// The effect pane's comparison chart over the simulated market: the main symbol and a second one
// each draw their return line in their own colour, with a title entry each, percentage labels
// from 0 and date labels; the tools' anchors map to the axis.
#include <gtest/gtest.h>

#include <string>

#include "qo/chart/EffectCompareWnd.h"
#include "qo/dockpane/EffectModeData.h"
#include "qo/dockpane/EffectPaneWnd.h"
#include "qo/pane/PaneRecord.h"
#include "tests/qo/chart/ChartWndFixture.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace effect_wnd_test {

class CTestCompareWnd : public CEffectCompareWnd {
 public:
  CColorScheme* GetFrameColorTable() override { return colors; }
  CColorScheme* colors = nullptr;
};

// The pane outside a page: its record and settings are its own, its chart uses the test's
// colours.
class CTestEffectPane : public CEffectPaneWnd {
 public:
  CTestEffectPane() {
    m_record.SetMode(CEffectModeData::kModeId);
    m_record.SetModeData(new CEffectModeData, CEffectModeData::kModeId);
  }
  CPaneRecord* GetPaneRecord() const override { return &m_record; }
  CWnd* MakeChartWnd() override {
    auto* chart = new CTestCompareWnd;
    chart->colors = colors;
    return chart;
  }
  CColorScheme* colors = nullptr;

 private:
  mutable CPaneRecord m_record;
};

class EffectCompareWndTest : public ChartWndFixture<CTestEffectPane, CTestCompareWnd> {
 protected:
  CEffectCompareWnd* Chart() const { return dynamic_cast<CEffectCompareWnd*>(m_pane->GetChartWnd()); }
  // Pixels of a colour inside a rectangle of the chart's drawing.
  int CountColour(CDC& dc, const CRect& rc, COLORREF colour) {
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) n += dc.GetPixel(x, y) == colour;
    return n;
  }
};

TEST_F(EffectCompareWndTest, TwoSymbolsDrawTwoLabelledReturnLines) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  m_pane = new CTestEffectPane;
  m_pane->colors = &m_colors;
  auto* data = DYNAMIC_DOWNCAST(CEffectModeData, m_pane->GetPaneRecord()->GetModeData(16));
  ASSERT_NE(data, nullptr);
  data->ApplyDefaults();
  data->SetSymbol(kSymbol);
  data->SetOthers({"2317.TW", "", "", "", "", ""});
  data->SetRangeMode(0);
  data->SetRangeType(3);  // six months back
  ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400),
                               nullptr, 0));
  CEffectCompareWnd* chart = Chart();
  ASSERT_NE(chart, nullptr);
  ASSERT_TRUE(PumpUntil([&] {
    chart->ReloadAll();
    chart->Calc().BuildDateAxis();
    chart->Calc().ComputeSeries();
    return chart->Calc().GetMainSeries().size() > 10 && chart->Calc().GetOtherSeries(0).size() > 10;
  }, 20000));
  EXPECT_EQ(chart->Calc().GetMainSeries().front(), 0.0) << "every line starts at 0 %";

  CClientDC screen(chart);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 600, 400));
  CBitmap* old = dc.SelectObject(&bitmap);
  chart->OnDraw(&dc);
  const CRect plot = chart->GetChartRect();
  ASSERT_FALSE(plot.IsRectEmpty());
  EXPECT_GT(CountColour(dc, plot, m_colors.GetColor(371)), 50) << "the main symbol's line";
  EXPECT_GT(CountColour(dc, plot, m_colors.GetColor(372)), 50) << "the second symbol's line";
  dc.SelectObject(old);

  ASSERT_EQ(chart->GetTitleEntries().size(), 2u);
  EXPECT_EQ(chart->GetTitleEntries()[0].id, kSymbol);
  EXPECT_EQ(chart->GetTitleEntries()[1].id, "2317.TW");
  for (const auto& entry : chart->GetTitleEntries()) {
    EXPECT_FALSE(entry.name.empty());
    EXPECT_NE(entry.price, "--");
    EXPECT_EQ(entry.change.front(), '(') << entry.change;
  }
  bool zero = false;
  for (const auto& label : chart->Calc().GetYLabels()) zero |= label.second == "0%" || label.second == "0.0%";
  EXPECT_TRUE(zero);
  EXPECT_FALSE(chart->GetXLabelTexts().empty());
  EXPECT_GT(plot.top, 2) << "the chart starts under the title line";

  // A point above the chart maps to the first row under its top; the anchor maps back inside.
  ToolAnchor anchor;
  const POINT above{plot.left, plot.top - 20};
  ASSERT_TRUE(chart->PointToAnchor(0, &above, &anchor));
  EXPECT_EQ(anchor.nBar, 0);
  EXPECT_EQ(anchor.nDate, chart->Calc().GetAxis().front());
  POINT back{};
  ASSERT_TRUE(chart->AnchorToPoint(0, &back, &anchor, false, nullptr));
  EXPECT_EQ(back.y, plot.top + 1);
  EXPECT_EQ(chart->HitTestArea(&above, nullptr, false), -1);

  // The inspector at the last date: the date row, then four rows of each symbol.
  ToolAnchor last;
  last.nBar = static_cast<int>(chart->Calc().GetAxis().size()) - 1;
  last.nDate = chart->Calc().GetAxis().back();
  std::string rows[172][4];
  ASSERT_EQ(chart->GetCursorValueTexts(0, &last, rows), 9);
  EXPECT_EQ(rows[0][0], win::LoadStringText(39003));
  EXPECT_EQ(rows[1][2], "371");
  EXPECT_EQ(rows[5][2], "372");
  EXPECT_EQ(rows[4][1].back(), '%') << rows[4][1];
  EXPECT_NE(rows[2][1], win::LoadStringText(41169)) << "the main symbol's close";
  std::string tip;
  chart->GetAnchorTipText(0, &last, &tip);
  EXPECT_NE(tip.find(std::to_string(last.nDate / 10000)), std::string::npos) << tip;
}

}  // namespace effect_wnd_test

namespace effect_wnd_test {

TEST(EffectCompareTitleTest, APriceTooWideIsShortenedWithDots) {
  struct Case {
    int width;
    const char* fitted;
  } cases[] = {{50, "123.45"}, {30, "12..."}, {12, "1."}, {5, ""}};
  // Each character counted as wide as the first (8), the point and the dots 3, the whole 40.
  for (const Case& c : cases)
    EXPECT_EQ(CEffectCompareWnd::FitNumberText("123.45", c.width, 40, 8, 3), c.fitted) << c.width;
}

}  // namespace effect_wnd_test
