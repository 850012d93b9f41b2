// The dual-symbol chart window over the simulated market: two lines when the compare symbol
// differs, one title line and no compare line when it is the pane's own symbol.
#include <gtest/gtest.h>

#include "qo/chart/DuelChartWnd.h"
#include "qo/chart/KChartModeData.h"
#include "tests/qo/chart/ChartWndFixture.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

class CDuelTestChart : public CDuelChartWnd {
 public:
  CColorScheme* GetFrameColorTable() override { return colors; }
  CColorScheme* colors = nullptr;
};

class DuelChartWndTest : public ChartWndFixture<CRecordKPane, CDuelTestChart> {
 protected:
  void MakeDuelChart(const std::string& compare) {
    ASSERT_NO_FATAL_FAILURE(StartEngine());
    ASSERT_NO_FATAL_FAILURE(MakePaneAndChart(kSymbol, 8, 640, 400, true, [&](CDuelTestChart&) {
      Data()->SetCompareSymbolForAllFreqs(compare);
      Data()->GetMainSetting(8)->SetType(4);
    }));
    m_chart->InitChart();
  }
  // Line segments drawn in the colour slot inside the plot.
  int LinesOf(int slot) {
    win::CDrawRecorder rec;
    CRect client;
    m_chart->GetClientRect(&client);
    CDC dc;
    EXPECT_TRUE(dc.CreateRecordingDC(&rec, client.Width(), client.Height()));
    m_chart->DrawAll(&dc);
    int n = 0;
    for (const win::DrawRecord& r : rec.Records())
      if (r.op == "LineTo" && r.colour == m_colors.GetColor(slot) && !r.pts.empty() &&
          m_chart->GetPlotRect().PtInRect(r.pts.back()))
        ++n;
    return n;
  }
};

TEST_F(DuelChartWndTest, TwoSymbolsTwoLinesOfEqualRatio) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart("2317.TW"));
  ASSERT_TRUE(m_chart->HasDistinctCompare());
  CDuelChartData& data = m_chart->GetData();
  ASSERT_FALSE(data.GetBars(CDuelChartData::kPrimary).empty());
  ASSERT_FALSE(data.GetBars(CDuelChartData::kCompare).empty());
  EXPECT_FALSE(m_chart->GetCompareTitleRect().IsRectEmpty());
  EXPECT_GT(LinesOf(222), 10);
  EXPECT_GT(LinesOf(221), 10);
  EXPECT_NEAR(data.GetTop(0) / data.GetBottom(0), data.GetTop(1) / data.GetBottom(1), 1e-9);
  // The pane's scroll bar covers the date axis; a page back shows older dates.
  const SCROLLINFO h = m_pane->Scroll();
  EXPECT_EQ(h.nMax, static_cast<int>(data.GetDateAxis().size()) - 1);
  const int last = data.GetLastSlot();
  m_chart->OnHScroll(SB_PAGELEFT, 0, nullptr);
  if (data.GetDateAxis().size() > static_cast<size_t>(m_chart->GetVisibleCount()))
    EXPECT_LT(data.GetLastSlot(), last);
}

TEST_F(DuelChartWndTest, TheOwnSymbolAsCompareDrawsOneLine) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart(kSymbol));
  EXPECT_FALSE(m_chart->HasDistinctCompare());
  EXPECT_TRUE(m_chart->GetCompareTitleRect().IsRectEmpty());
  EXPECT_GT(LinesOf(222), 10);
  EXPECT_EQ(LinesOf(221), 0);
  // The left axis repeats the primary's labels, left-aligned.
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 640, 400));
  m_chart->DrawAll(&dc);
  std::vector<std::string> left, right;
  for (const win::DrawRecord& r : rec.Records()) {
    if (r.op != "DrawText") continue;
    if (m_chart->GetLeftAxisRect().PtInRect(r.rc.CenterPoint())) {
      EXPECT_FALSE(r.flags & DT_RIGHT) << r.text;
      left.push_back(r.text);
    } else if (m_chart->GetRightAxisRect().PtInRect(r.rc.CenterPoint())) {
      right.push_back(r.text);
    }
  }
  EXPECT_FALSE(left.empty());
  EXPECT_EQ(left, right);
}

// Without a compare symbol nothing is loaded or plotted and the pane's scroll bar is emptied;
// a compare symbol set later loads both lines.
TEST_F(DuelChartWndTest, NoCompareSymbolLoadsNothing) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(MakePaneAndChart(kSymbol, 8, 640, 400, true, [&](CDuelTestChart&) {
    Data()->SetCompareSymbolForAllFreqs("");
    Data()->GetMainSetting(8)->SetType(4);
  }));
  SCROLLINFO before{};
  before.cbSize = sizeof(before);
  before.fMask = SIF_RANGE | SIF_PAGE;
  before.nMax = 7;
  before.nPage = 7;
  m_pane->SetScrollInfo(&before);
  EXPECT_FALSE(m_chart->ReloadChart());
  EXPECT_TRUE(m_chart->GetData().GetBars(CDuelChartData::kPrimary).empty());
  EXPECT_EQ(LinesOf(222), 0);
  EXPECT_EQ(m_pane->Scroll().nMax, 0);
  EXPECT_EQ(m_pane->Scroll().nPage, 0u);
  Data()->SetCompareSymbolForAllFreqs("2317.TW");
  EXPECT_TRUE(m_chart->ReloadChart());
  EXPECT_GT(LinesOf(222), 10);
  EXPECT_GT(LinesOf(221), 10);
  EXPECT_GT(m_pane->Scroll().nMax, 0);
}

// Leaving the page closes an open balloon of a mark on either line.
TEST_F(DuelChartWndTest, LeavingThePageClosesTheMarksBalloon) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart("2317.TW"));
  Data()->SetShowDR(1);
  CStockKey key("2317.TW", 1, 0);
  key.SetDBItems(DB_EX_RIGHTS, {{"20260714", "cash dividend 2.00", "2"}});
  for (int series : {CDuelChartData::kCompare, CDuelChartData::kPrimary}) {
    CDRMarkLayer& layer = m_chart->GetDRLayer(series);
    layer.SetOwner(m_chart);
    DRBar bar;
    bar.slot = 0;
    bar.bar.nDate = 20260714;
    bar.bar.nClose = bar.bar.nOpen = bar.bar.nHigh = bar.bar.nLow = 100;
    bar.anchor = CPoint(50, 100);
    layer.BuildMarks(&key, 8, {bar}, 20261201);
    CDC dc;
    win::CDrawRecorder rec;
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 640, 400));
    layer.DrawMarks(&dc, &m_colors, CRect(0, 0, 640, 400));
    ASSERT_EQ(layer.GetMarks().GetCount(), 1) << series;
    ASSERT_TRUE(layer.OnMouseMove(layer.GetMarks().GetRect(0).CenterPoint(), true)) << series;
    ASSERT_NE(layer.GetBalloon(), nullptr) << series;
    m_chart->HideBalloonTip();  // as the pane does when its page is left
    EXPECT_EQ(layer.GetBalloon(), nullptr) << series;
  }
}

// The chart's keys scroll the view; Home and End are taken without moving it.
TEST_F(DuelChartWndTest, KeysScrollTheViewHomeAndEndStay) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart("2317.TW"));
  CDuelChartData& data = m_chart->GetData();
  const int visible = m_chart->GetVisibleCount();
  ASSERT_GT(static_cast<int>(data.GetDateAxis().size()), visible + 2) << "needs room to scroll";
  const int last = data.GetLastSlot();
  struct Case {
    UINT key;
    bool taken;
    int moved;  // the last slot's move from the newest
  };
  for (const Case c : {Case{VK_HOME, true, 0}, Case{VK_END, true, 0}, Case{VK_LEFT, true, -1},
                       Case{VK_RIGHT, true, 0}, Case{VK_PRIOR, true, 1 - visible},
                       Case{VK_NEXT, true, 0}, Case{'A', false, 0}}) {
    EXPECT_EQ(m_chart->OnKeyDown(static_cast<int>(c.key), 1, 0), c.taken) << c.key;
    EXPECT_EQ(data.GetLastSlot() - last, c.moved) << c.key;
  }
}

// A chart lower than its two title lines shows neither and hides the compare button; with room
// again both come back.
TEST_F(DuelChartWndTest, TooLowForTheTitlesShowsNoneAndNoButton) {
  ASSERT_NO_FATAL_FAILURE(MakeDuelChart("2317.TW"));
  const int titles = m_chart->GetCompareTitleRect().bottom;
  ASSERT_GT(titles, 4);
  auto names = [&] {
    win::CDrawRecorder rec;
    CDC dc;
    EXPECT_TRUE(dc.CreateRecordingDC(&rec, 640, 400));
    m_chart->DrawAll(&dc);
    int n = 0;
    for (const win::DrawRecord& r : rec.Records())
      if (r.op == "DrawText" && (r.colour == m_colors.GetColor(222) || r.colour == m_colors.GetColor(221)) &&
          r.rc.top < titles)
        ++n;
    return n;
  };
  EXPECT_TRUE(m_chart->GetCompareButton().IsWindowVisible());
  EXPECT_EQ(names(), 2);
  m_chart->MoveWindow(0, 0, 640, titles - 4);
  EXPECT_FALSE(m_chart->GetCompareButton().IsWindowVisible());
  EXPECT_EQ(names(), 0);
  m_chart->MoveWindow(0, 0, 640, 400);
  EXPECT_TRUE(m_chart->GetCompareButton().IsWindowVisible());
  EXPECT_EQ(names(), 2);
}

}  // namespace
