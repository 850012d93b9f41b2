// The analysis chart window: its children, the arithmetic of the visible window of bars, and
// loading a symbol of the simulated market at a frequency.
#include "qo/chart/TAChartWnd.h"
#include "tests/qo/chart/ChartWndFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qo/chart/ChartTAServices.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/TrendTool.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/pane/PaneRecord.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVClient.h"
#include "support/SimEngine.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/Module.h"

namespace {

// A K-line pane with its own record; counts the load notices of its chart.
class CTestKPane : public CRecordKPane {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == QOM_RELAYOUT) ++loads;
    return CRecordKPane::WindowProc(message, wParam, lParam);
  }
  int loads = 0;
};

// The chart with the frame's colour table and tool manager given by the test.
class CTestChart : public CTAChartWnd {
 public:
  CColorScheme* GetFrameColorTable() override { return colors; }
  CToolMgr* GetToolMgr() const override { return toolMgr; }
  CColorScheme* colors = nullptr;
  CToolMgr* toolMgr = nullptr;
};

class TAChartWndTest : public ChartWndFixture<CTestKPane, CTestChart> {
 protected:
  // The tests' tool managers live in their bodies and are gone before the chart is: the
  // chart's destruction must not reach them.
  void TearDown() override {
    if (m_pane && m_pane->GetSafeHwnd())
      if (auto* chart = dynamic_cast<CTestChart*>(m_pane->GetDlgItem(1))) chart->toolMgr = nullptr;
    ChartWndFixture::TearDown();
  }
  // A pane with the settings' symbol and frequency, and its chart filling it; the chart's bars
  // get cx pixels: the window adds its 2-pixel margins, the price axis is off.
  void MakeChart(const std::string& symbol, int freq, int cx, int cy) {
    MakePaneAndChart(symbol, freq, cx + 4, cy, false);
  }
  CTAObj* Model() const { return m_chart->GetTAObj(); }
};

}  // namespace

TEST_F(TAChartWndTest, CreationBuildsTheChildren) {
  MakeChart("", 8, 400, 300);
  EXPECT_TRUE(m_chart->GetStyle() & WS_CLIPCHILDREN);
  EXPECT_FALSE(m_chart->HasVScrollBar());
  CTANewsWnd& news = m_chart->GetNewsWnd();
  ASSERT_NE(news.GetSafeHwnd(), nullptr);
  EXPECT_EQ(news.GetDlgCtrlID(), 9090);
  EXPECT_TRUE(news.GetStyle() & WS_VISIBLE);
  for (int i = 0; i < 2; ++i) {
    CToolYValueWnd& label = m_chart->GetToolValueWnd(i);
    ASSERT_NE(label.GetSafeHwnd(), nullptr);
    EXPECT_EQ(label.GetDlgCtrlID(), 9000);
    EXPECT_FALSE(label.GetStyle() & WS_VISIBLE);
  }
  for (int i = 0; i < CTAChartWnd::kFreqButtonCount; ++i) {
    SCOPED_TRACE(i);
    CQOTwoStateBtn& button = m_chart->GetFreqButton(i);
    ASSERT_NE(button.GetSafeHwnd(), nullptr);
    EXPECT_EQ(button.GetDlgCtrlID(), 13002 + i);
    // The button's own GetStyle is its colour style.
    EXPECT_TRUE(button.CWnd::GetStyle() & WS_VISIBLE);
  }
  EXPECT_NE(m_chart->GetToolTip(), nullptr);
  EXPECT_EQ(Model()->GetModeData(), Data());
  EXPECT_EQ(Model()->GetServices(), GetChartTAServices());
  EXPECT_EQ(m_chart->GetReserveBars(), 3);
  EXPECT_EQ(m_chart->GetTotalSlots(), 0);
  // Settings without a symbol: nothing to load, an empty chart.
  m_chart->InitChart();
  EXPECT_TRUE(m_chart->IsUpdatePending());
  EXPECT_EQ(m_chart->GetTotalSlots(), 0);
  EXPECT_EQ(m_pane->loads, 0);
  EXPECT_FALSE(m_chart->ReloadChart(nullptr, 8, 0));
  EXPECT_EQ(m_chart->GetTotalSlots(), 0);
}

TEST_F(TAChartWndTest, SlotsReserveAndSettersFollowTheirRules) {
  MakeChart("", 8, 400, 300);
  struct KSize {
    int width, barWidth, expected;
  };
  for (const KSize& c : std::vector<KSize>{{2, 8, 1},      // too narrow: one slot
                                           {0, 3, 1},      // no width at all
                                           {9, 8, 1},      // 7 / 8 is 0: one slot
                                           {10, 8, 1},     // exactly one
                                           {82, 8, 10},    // 80 / 8
                                           {803, 8, 100},  // the rest is dropped
                                           {245, 3, 81}}) {
    SCOPED_TRACE(testing::Message() << c.width << " / " << c.barWidth);
    EXPECT_EQ(m_chart->CalcKSize(c.width, c.barWidth), c.expected);
  }
  struct Reserve {
    int freq, visible, expected;
  };
  for (const Reserve& c : std::vector<Reserve>{{1, 100, 20},  // ticks keep a fifth
                                               {1, 4, 0},
                                               {1, 3, 2},
                                               {8, 100, 3},  // other frequencies keep 3
                                               {2, 100, 3},
                                               {8, 4, 3},
                                               {8, 3, 2},  // a chart of 3 slots keeps 2
                                               {8, 1, 0},
                                               {8, 0, 0},
                                               {8, -5, 0}}) {
    SCOPED_TRACE(testing::Message() << "freq " << c.freq << " visible " << c.visible);
    EXPECT_EQ(CTAChartWnd::CalcReserveBars(c.freq, c.visible), c.expected);
  }
  // Nothing loaded: no range is worked out.
  int shown = -1, before = -1, forward = -1, after = -1;
  EXPECT_EQ(m_chart->CalcRequestRange(50, 0, 50, 10, 2, 0, 50, &shown, &before, &forward, &after),
            0);
  EXPECT_EQ(shown, -1);
  m_chart->SetFirstVisible(-4);
  m_chart->SetLastVisible(-1);
  EXPECT_EQ(m_chart->GetFirstVisible(), 0);
  EXPECT_EQ(m_chart->GetLastVisible(), 0);
  m_chart->SetLastVisible(12);
  EXPECT_EQ(m_chart->GetLastVisible(), 12);
}

TEST_F(TAChartWndTest, ReloadLoadsTheSymbolAtTheFrequencyAndShowsTheNewestBars) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  for (const int freq : {8, 9}) {
    SCOPED_TRACE(testing::Message() << "frequency " << freq);
    // 802 pixels at 8 pixels a bar: 100 slots.
    ASSERT_NO_FATAL_FAILURE(MakeChart(kSymbol, freq, 802, 300));
    m_chart->InitChart();
    CStockKey* key = m_pane->GetStockKey();
    ASSERT_NE(key, nullptr);
    const int count = Model()->GetBarCount();
    ASSERT_GT(count, 100);
    EXPECT_EQ(Model()->GetHistCount(), key->GetHistDataCount(freq));
    EXPECT_EQ(m_chart->GetVisibleBars(), 100);
    EXPECT_EQ(m_chart->GetReserveBars(), 3);
    EXPECT_EQ(Model()->GetRightIndex(), 3);
    EXPECT_EQ(m_chart->GetTotalSlots(), count + 3);
    EXPECT_EQ(m_chart->GetLastVisible(), count + 2);
    EXPECT_EQ(m_chart->GetFirstVisible(), count - 97);
    EXPECT_EQ(m_pane->loads, 1);

    // The model holds the 97 newest bars in view and 3 empty slots after them.
    TADataSeriesRef main = Model()->GetMainData();
    ASSERT_TRUE(main);
    EXPECT_EQ(main->GetS(), 100);
    EXPECT_EQ(main->GetV(), 97);
    EXPECT_EQ(main->GetR(), 0);
    EXPECT_EQ(main->GetA(), 0);
    std::vector<QOHistData> newest;
    ASSERT_GT(key->GetNewHistData(freq, -1, 0, 1, 0, newest, 1, 1), 0);
    const QOHistData& last = main->GetHist()[main->GetEnd() - 1];
    EXPECT_GE(last.nDate, newest.back().nDate);

    // The pane's scroll bar spans the slots with a page of the visible ones.
    SCROLLINFO info = m_pane->Scroll();
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, count + 2);
    EXPECT_EQ(info.nPage, 100u);
    EXPECT_EQ(info.nPos, count - 97);

    // A reload asked by the pane remembers where the view ended.
    m_chart->SetLastVisible(count - 10);
    m_chart->OnDataReload();
    EXPECT_EQ(m_chart->GetSavedLastVisible(), count - 10);
    EXPECT_EQ(m_chart->GetLastVisible(), count + 2);
    EXPECT_EQ(m_pane->loads, 2);
    m_pane->DestroyWindow();
    m_pane = nullptr;
  }
}

TEST_F(TAChartWndTest, RangeArithmeticOverALoadedChart) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(MakeChart(kSymbol, 8, 802, 300));
  m_chart->InitChart();
  ASSERT_GT(m_chart->GetTotalSlots(), 0);

  struct Range {
    int count, first, lastPlusOne, lookback, backShift, forward, visible;
    int shown, before, forwardShown, after;
  };
  for (const Range& c : std::vector<Range>{
           // At the newest bar with 3 reserve slots: 97 bars, lookback from before the view.
           {500, 403, 503, 20, 0, 0, 100, 97, 20, 0, 0},
           // Scrolled back: a full page of bars and the back shift after it.
           {500, 300, 400, 20, 5, 0, 100, 100, 20, 0, 5},
           // No lookback still takes one bar before; none at the first bar.
           {500, 1, 101, 0, 0, 0, 100, 100, 1, 0, 0},
           {500, 0, 100, 30, 0, 0, 100, 100, 0, 0, 0},
           // Forward slots are shown after the newest bar.
           {500, 406, 506, 10, 0, 6, 100, 94, 10, 6, 0},
           // Fewer bars than slots.
           {20, 0, 23, 5, 0, 0, 23, 20, 0, 0, 0},
           // Scrolled past the newest bar into empty slots: never a negative count after.
           {50, 53, 63, 5, 2, 5, 10, 1, 5, 1, 0},
       }) {
    SCOPED_TRACE(testing::Message() << "count " << c.count << " first " << c.first);
    int shown = -1, before = -1, forward = -1, after = -1;
    const int result =
        m_chart->CalcRequestRange(c.count, c.first, c.lastPlusOne, c.lookback, c.backShift,
                                  c.forward, c.visible, &shown, &before, &forward, &after);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(before, c.before);
    EXPECT_EQ(forward, c.forwardShown);
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(result, c.after);
  }

  // Total slots again for the loaded bars: a last index past them comes back to the newest slot
  // and the shift says how far; one too close to the start fills the first page.
  const int count = Model()->GetBarCount();
  const int total = m_chart->GetTotalSlots();
  m_chart->SetLastVisible(total + 7);
  EXPECT_EQ(m_chart->RecalcTotalSlots(), 8);
  EXPECT_EQ(m_chart->GetTotalSlots(), count + 3);
  EXPECT_EQ(m_chart->GetLastVisible(), total - 1);
  EXPECT_EQ(m_chart->GetFirstVisible(), total - 100);
  m_chart->SetLastVisible(40);
  EXPECT_EQ(m_chart->RecalcTotalSlots(), 40 - 99);
  EXPECT_EQ(m_chart->GetFirstVisible(), 0);
  EXPECT_EQ(m_chart->GetLastVisible(), 99);
}

TEST_F(TAChartWndTest, FewBarsSpreadOverTheWholeWidth) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(MakeChart(kSymbol, 10, 802, 300));  // monthly bars
  Data()->ZoomOut();
  Data()->ZoomOut();
  Data()->ZoomOut();
  ASSERT_EQ(Data()->GetBarWidth(), 3);
  m_chart->InitChart();
  const int count = Model()->GetBarCount();
  ASSERT_GT(count, 0);
  // Widen the window to 40 slots more than the bars need: the slots shrink to the bars.
  const int slots = count + 40;
  m_pane->MoveWindow(0, 0, slots * 3 + 2, 300);
  m_chart->MoveWindow(0, 0, slots * 3 + 2, 300);
  EXPECT_EQ(m_chart->GetTotalSlots(), count + 3);
  EXPECT_EQ(m_chart->GetVisibleBars(), count + 3);
  EXPECT_EQ(m_chart->GetFirstVisible(), 0);
  EXPECT_EQ(m_chart->GetLastVisible(), count + 2);
  const SCROLLINFO info = m_pane->Scroll();
  EXPECT_EQ(info.nMax, count + 2);
  EXPECT_EQ(info.nPage, UINT(count + 3));
  EXPECT_EQ(info.nPos, 0);
  EXPECT_EQ(m_chart->GetLastSize(), CSize(slots * 3 + 2, 300));
}

TEST_F(TAChartWndTest, AdjustedFrequencyWithoutAdjustedDataFallsBackToThePlainOne) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(MakeChart(kSymbol, 8, 802, 300));
  m_chart->InitChart();
  CStockKey* key = m_pane->GetStockKey();
  ASSERT_NE(key, nullptr);
  key->SetAdjustDataAvailable(false);
  Data()->SetFreq(12);  // adjusted weekly
  MakeBareFrequency(Data(), 9);

  // The frequency commands work only with a tool manager.
  m_chart->OnFreqChanged();
  EXPECT_EQ(Data()->GetFreq(), 12);

  CToolMgr tools;
  m_chart->toolMgr = &tools;
  const int loads = m_pane->loads;
  m_chart->OnFreqChanged();
  EXPECT_EQ(Data()->GetFreq(), 9);
  EXPECT_EQ(m_pane->loads, loads + 1);
  EXPECT_EQ(Model()->GetHistCount(), key->GetHistDataCount(9));
  EXPECT_EQ(m_chart->GetTotalSlots(), Model()->GetBarCount() + 3);

  // With adjusted data the adjusted code stays.
  key->SetAdjustDataAvailable(true);
  Data()->SetFreq(12);
  MakeBareFrequency(Data(), 12);
  m_chart->OnFreqChanged();
  EXPECT_EQ(Data()->GetFreq(), 12);
}

TEST_F(TAChartWndTest, AppliedSettingsWithAnotherSubChartResetTheHeights) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(MakeChart(kSymbol, 8, 802, 300));
  m_chart->InitChart();
  EXPECT_EQ(m_chart->GetAreaCount(Data()), 1);
  EXPECT_TRUE(Model()->GetSubIndicators().empty());

  CKChartModeData stored;
  stored = *Data();
  stored.GetMainSetting(8)->SetY(33);
  CKChartSubSetting* volume = stored.GetSubSetting(8, 0);
  ASSERT_NE(volume, nullptr);
  volume->SetIndicatorId(0, 2001);
  volume->SetIndicatorId(1, 2001);
  volume->SetShown(true);
  volume->SetY(1);
  m_chart->ApplyModeData(Data(), &stored, 0);

  EXPECT_EQ(Data()->GetMainSetting(8)->GetY(), 10);
  EXPECT_EQ(Data()->GetSubSetting(8, 0)->GetY(), 5);
  EXPECT_EQ(Data()->GetSubSetting(8, 1)->GetY(), 0);  // hidden: untouched
  EXPECT_EQ(m_chart->GetAreaCount(Data()), 2);
  EXPECT_EQ(Model()->GetSubIndicators().size(), 1u);
  EXPECT_GT(m_chart->GetTotalSlots(), 0);

  // The same count of areas again keeps the heights the user has.
  stored = *Data();
  stored.GetMainSetting(8)->SetY(7);
  stored.GetSubSetting(8, 0)->SetY(3);
  m_chart->ApplyModeData(Data(), &stored, 0);
  EXPECT_EQ(Data()->GetMainSetting(8)->GetY(), 7);
  EXPECT_EQ(Data()->GetSubSetting(8, 0)->GetY(), 3);
}

TEST_F(TAChartWndTest, AnUnknownSymbolLeavesAnEmptyChart) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(MakeChart("NOPE.TW", 8, 802, 300));
  m_chart->InitChart();
  EXPECT_EQ(m_pane->GetStockKey(), nullptr);
  EXPECT_EQ(m_chart->GetTotalSlots(), 0);
  EXPECT_EQ(m_pane->loads, 0);
  EXPECT_EQ(m_pane->Scroll().nMax, 0);
  // Nothing loaded: the key's update must reach the model, which has no key to take it from.
  EXPECT_FALSE(m_chart->OnStockKeyUpdated(nullptr));
}

TEST_F(TAChartWndTest, PaneDrivenLoadsKeepNewsToolCursorParametersAndTitleInStep) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(MakeChart(kSymbol, 8, 802, 400));
  CToolMgr mgr;
  ASSERT_TRUE(mgr.Init(nullptr));
  m_chart->toolMgr = &mgr;
  Data()->GetSubSetting(8, 5)->SetShown(true);  // the news panel
  Data()->GetMainSetting(8)->SetMAShown(0, true);
  Data()->GetMainSetting(8)->SetMAPeriod(0, 9);
  CTANewsWnd& news = m_chart->GetNewsWnd();
  CIndicatorParamMap& params = Data()->GetParamMap();
  auto maPeriod = [&] {
    int p1 = 0, p2 = 0, p3 = 0, p4 = 0, extra = 0;
    std::string text;
    std::vector<int> flags;
    params.GetParams(3001, p1, p2, p3, p4, text, extra, flags);
    return p1;
  };

  // Opening: the panel asks for the symbol's news, the parameter map follows the settings.
  m_chart->InitChart();
  EXPECT_EQ(news.GetQuerySymbol(), kSymbol);
  EXPECT_EQ(maPeriod(), 9);

  // Settings applied for the same symbol and frequency rebuild the indicators only.
  CKChartModeData applied;
  applied = *Data();
  applied.GetMainSetting(8)->SetMAPeriod(0, 7);
  news.SetQuery("other", "20200101", 1, 0);
  m_chart->ApplyModeData(Data(), &applied, 0);
  EXPECT_EQ(maPeriod(), 7);
  EXPECT_EQ(news.GetQuerySymbol(), kSymbol);

  // A reload empties the panel and asks again.
  news.SetQuery("other", "20200101", 1, 0);
  m_chart->OnDataReload();
  EXPECT_EQ(news.GetQuerySymbol(), kSymbol);

  // Another symbol: its news, the tool's cursor on its newest bar, its title measured.
  ASSERT_TRUE(mgr.SelectTool(CTrendTool::kId));
  mgr.SetActivePane(m_chart);
  m_chart->MoveToolCursor(TRUE, FALSE, 0.0, 20200101, 5);
  m_chart->SetChartRect(CRect(0, 0, 1, 1));
  ASSERT_TRUE(Data()->SetSymbolID("2317.TW", TRUE, FALSE));
  m_pane->LoadSymbol();
  m_chart->OnSymbolChanged();
  CStockKey* key = m_pane->GetStockKey();
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(news.GetQuerySymbol(), "2317.TW");
  int32_t close = 0, date = 0, time = 0;
  ASSERT_TRUE(Model()->GetEdgeBarTime(key, &close, &date, &time, true));
  EXPECT_EQ(m_chart->GetToolCursorDate(), date);
  EXPECT_EQ(m_chart->GetToolCursorIndex(), Model()->GetBarCount() - 1);
  EXPECT_TRUE(m_chart->IsToolCursorShown());
  const CRect title = m_chart->GetChartRect();
  EXPECT_GT(title.Width(), 1);
  m_chart->OnShowTitleChanged();  // the layout measures the title the same way
  EXPECT_EQ(CRect(m_chart->GetChartRect()), title);

  // Another frequency: the cursor goes to the newest bar of that frequency's bars.
  m_chart->MoveToolCursor(TRUE, FALSE, 0.0, 20200101, 5);
  news.SetQuery("other", "20200101", 1, 0);
  Data()->SetFreq(9);
  MakeBareFrequency(Data(), 9);
  Data()->GetSubSetting(9, 5)->SetShown(true);
  m_chart->OnFreqChanged();
  EXPECT_EQ(news.GetQuerySymbol(), "2317.TW");
  ASSERT_TRUE(Model()->GetEdgeBarTime(key, &close, &date, &time, true));
  EXPECT_EQ(m_chart->GetToolCursorDate(), date);
  EXPECT_EQ(m_chart->GetToolCursorIndex(), Model()->GetBarCount() - 1);
}
