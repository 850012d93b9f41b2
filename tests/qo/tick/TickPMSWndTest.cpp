// The pre-market simulation window, its list and its chart in a tick pane stand-in: the list's
// rows and cells from a table of simulated matches, the mode switch by the two buttons and the
// page setting, the notice for symbols without the simulation, and the chart's periods, price
// range and volume scale from hand-made matches.
#include "qo/tick/TickPMSWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "feed/Fields.h"
#include "qo/base/MemDCBuffer.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPMSChartWnd.h"
#include "qo/tick/TickPMSTSWnd.h"
#include "qoStock/StockKey.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

namespace {

using tick_test::CTestTickPane;
using tick_test::ChildWndFixture;

// A pane that hands out the shared drawing buffer, as the tick pane does; a test that records
// the drawing turns it off, so the windows draw straight into their own surfaces.
class CPmsTestPane : public CTestTickPane {
 public:
  CDC* GetPaneBufferDC(int cx, int cy, BOOL bForce) override {
    return m_bBuffer ? CMemDCBuffer::GetShared().GetDC(cx, cy, bForce) : nullptr;
  }
  BOOL m_bBuffer = TRUE;
};

// Simulated matches: time, bid, ask, price, volume.
struct PmsRow {
  int time, bid, ask, price, volume;
};

class TickPMSWndTest : public ChildWndFixture<CTickPreMarketSimWnd, CPmsTestPane> {
 protected:
  void PreparePane() override {
    m_pane.m_pKey = std::make_unique<CStockKey>("TXF1.TF", 9, 0);
    Key()->SetExchID(3);
    Key()->SetField(FIELD_REF_PRICE, 1000);
  }
  void SetMatches(const std::vector<PmsRow>& rows) {
    std::vector<int32_t> values;
    for (const PmsRow& r : rows) values.insert(values.end(), {r.time, r.bid, r.ask, r.price, r.volume});
    Key()->SetTickList(48, {47, 49, 50, 48, 51}, values);
  }
  void Create(int cx = 360, int cy = 240) {
    ASSERT_TRUE(MakeChild(cx, cy));
    m_wnd->OnActivate(TRUE);
  }
  // A click of the mouse on a button.
  static void ClickButton(CWnd& button) {
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
  }
  std::vector<std::string> Texts(CWnd* wnd, std::vector<win::DrawRecord>* pRecords = nullptr) {
    m_pane.m_bBuffer = FALSE;
    const std::vector<win::DrawRecord> recs = tick_test::PaintRecords(*wnd);
    m_pane.m_bBuffer = TRUE;
    if (pRecords) *pRecords = recs;
    std::vector<std::string> out;
    for (const auto& r : recs)
      if ((r.op == "DrawText" && (r.flags & DT_CALCRECT) == 0) || r.op == "ExtTextOut")
        out.push_back(r.text);
    return out;
  }
};

TEST_F(TickPMSWndTest, ListShowsTheSimulatedMatchesInFiveColumns) {
  CRuntimeClass* rc = CRuntimeClass::FromName("CTickPreMarketSimWnd");
  ASSERT_NE(rc, nullptr);
  EXPECT_TRUE(rc->IsDerivedFrom(RUNTIME_CLASS(CTickChildWnd)));
  SetMatches({{30600, 999, 1001, 1000, 12},
              {30610, 999999999, 1002, 1001, 0},
              {30620, 998, 999999999, 999, 30}});
  Key()->SetTickList(1, {47, 48}, {32400, 1200});
  ASSERT_NO_FATAL_FAILURE(Create());
  CTickPMSTSWnd* list = m_wnd->GetList();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->IsWindowVisible());
  EXPECT_FALSE(m_wnd->GetChart()->IsWindowVisible());
  // The rows are the simulated matches, not the board's trades; one layout for every type.
  EXPECT_EQ(list->GetRows(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(list->GetLayout(), 0);
  EXPECT_EQ(list->GetModeData()->GetSubchart(), 41);
  EXPECT_NE(list->GetModeData(), &m_pane.m_settings);
  const auto texts = Texts(list);
  for (int field : {47, 49, 50, 48, 51}) {
    EXPECT_FALSE(list->GetColumnTitle(field).empty()) << field;
    EXPECT_TRUE(Has(texts, list->GetColumnTitle(field))) << field;
  }
  // Bid or ask 999999999: the market-order text; volume 0: the no-price text.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), win::LoadStringText(37229)), 2);
  EXPECT_TRUE(Has(texts, win::LoadStringText(39118)));
  EXPECT_TRUE(Has(texts, "30"));
  // Not the board's trade.
  EXPECT_FALSE(Has(texts, "12.00"));
}

TEST_F(TickPMSWndTest, ButtonsSwitchListAndChartAndKeepTheSetting) {
  SetMatches({{30600, 999, 1001, 1000, 12}});
  ASSERT_NO_FATAL_FAILURE(Create());
  EXPECT_EQ(m_wnd->GetMode(), 1);
  // The row of two buttons, the children below it.
  EXPECT_EQ(m_wnd->GetContentRect(), CRect(0, 22, 360, 240));
  EXPECT_TRUE(m_wnd->GetListButton().IsWindowVisible());
  EXPECT_TRUE(m_wnd->GetChartButton().IsWindowVisible());
  EXPECT_EQ(m_wnd->GetListButton().GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(m_wnd->GetChartButton().GetCheck(), BST_CHECKED);

  ClickButton(m_wnd->GetChartButton());
  EXPECT_EQ(m_wnd->GetMode(), 2);
  EXPECT_EQ(m_pane.m_settings.GetPreMarketSim(), 2);
  EXPECT_TRUE(m_wnd->GetChart()->IsWindowVisible());
  EXPECT_FALSE(m_wnd->GetList()->IsWindowVisible());
  EXPECT_EQ(m_wnd->GetListButton().GetCheck(), BST_CHECKED);
  EXPECT_EQ(m_wnd->GetChartButton().GetCheck(), BST_UNCHECKED);

  ClickButton(m_wnd->GetListButton());
  EXPECT_EQ(m_wnd->GetMode(), 1);
  EXPECT_EQ(m_pane.m_settings.GetPreMarketSim(), 1);
  EXPECT_TRUE(m_wnd->GetList()->IsWindowVisible());
  // The list button again: nothing changes.
  ClickButton(m_wnd->GetListButton());
  EXPECT_EQ(m_wnd->GetMode(), 1);
  EXPECT_TRUE(m_wnd->GetList()->IsWindowVisible());
  EXPECT_FALSE(m_wnd->GetChart()->IsWindowVisible());
}

TEST_F(TickPMSWndTest, APageSavedWithTheChartOpensTheChart) {
  m_pane.m_settings.SetPreMarketSim(2);
  ASSERT_NO_FATAL_FAILURE(Create());
  EXPECT_EQ(m_wnd->GetMode(), 2);
  EXPECT_TRUE(m_wnd->GetChart()->IsWindowVisible());
  EXPECT_FALSE(m_wnd->GetList()->IsWindowVisible());
}

TEST_F(TickPMSWndTest, ANarrowWindowShowsOnlyTheListButton) {
  ASSERT_NO_FATAL_FAILURE(Create(60, 200));
  EXPECT_TRUE(m_wnd->GetListButton().IsWindowVisible());
  CRect rc;
  m_wnd->GetListButton().GetWindowRect(&rc);
  m_wnd->ScreenToClient(&rc);
  EXPECT_EQ(rc, CRect(0, 2, 32, 22));
  m_wnd->GetChartButton().GetWindowRect(&rc);
  EXPECT_TRUE(rc.IsRectEmpty());
}

TEST_F(TickPMSWndTest, SymbolsWithoutTheSimulationShowTheNotice) {
  m_pane.m_pKey = std::make_unique<CStockKey>("2330.TW", 1, 0);
  Key()->SetExchID(1);
  ASSERT_NO_FATAL_FAILURE(Create());
  const auto texts = Texts(m_wnd.get());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "試撮 不適用於此版面");
  EXPECT_FALSE(m_wnd->GetListButton().IsWindowVisible());
  EXPECT_FALSE(m_wnd->GetChartButton().IsWindowVisible());
  EXPECT_FALSE(m_wnd->GetList()->IsWindowVisible());
  EXPECT_FALSE(m_wnd->GetChart()->IsWindowVisible());
  // Notices are not handed on: the list keeps no rows.
  SetMatches({{30600, 999, 1001, 1000, 12}});
  m_wnd->OnMVDataNotify(6, nullptr, TRUE);
  EXPECT_EQ(m_wnd->GetList()->GetRowCount(), 0);
}

TEST_F(TickPMSWndTest, PrintingRendersTheShownChildOrTheNotice) {
  SetMatches({{30600, 999, 1001, 1000, 12}, {30610, 998, 1002, 1001, 7}});
  ASSERT_NO_FATAL_FAILURE(Create());
  m_pane.m_bBuffer = FALSE;
  auto printed = [&] {
    CClientDC dc(m_wnd.get());
    win::CDrawRecorder rec;
    rec.ListenAll(true);
    m_wnd->FillBackground(&dc, 1);
    rec.StopListening();
    std::vector<std::string> out;
    for (const auto& r : rec.Records())
      if (r.op == "DrawText" && (r.flags & DT_CALCRECT) == 0) out.push_back(r.text);
    return out;
  };
  // The list in mode 1: its titles and rows at the list's place.
  auto texts = printed();
  EXPECT_TRUE(Has(texts, m_wnd->GetList()->GetColumnTitle(51)));
  EXPECT_TRUE(Has(texts, "7"));
  // A symbol without the simulation prints the notice alone.
  m_pane.m_pKey = std::make_unique<CStockKey>("2330.TW", 1, 0);
  Key()->SetExchID(1);
  texts = printed();
  EXPECT_EQ(texts, (std::vector<std::string>{"試撮 不適用於此版面"}));
}

// The chart with its periods given by the test instead of the engine's attributes.
class CPmsTestChart : public CTickPMSChartWnd {
 public:
  std::string GetPeriodAttr(CStockKey*, const char* pszName) override {
    return std::string(pszName) == "V1" ? m_v1 : m_v2;
  }
  std::string m_v1 = "08300845";
  std::string m_v2;
};

class TickPMSChartTest : public TickPMSWndTest {
 protected:
  void CreateChart(const std::string& v1, const std::string& v2) {
    m_chart = std::make_unique<CPmsTestChart>();
    m_chart->m_v1 = v1;
    m_chart->m_v2 = v2;
    m_chart->SetParentPane(&m_pane);
    // The chart stands in the pane's slot itself here (control id 2).
    m_pane.m_nResolved = 2;
    ASSERT_TRUE(
        m_chart->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 360, 240), &m_pane, 2));
    m_chart->OnActivate(TRUE);
  }
  void TearDown() override {
    if (m_chart && m_chart->GetSafeHwnd()) m_chart->DestroyWindow();
    m_chart.reset();
    TickPMSWndTest::TearDown();
  }
  std::unique_ptr<CPmsTestChart> m_chart;
};

TEST_F(TickPMSChartTest, ChartReadsTheSimulatedTicksOverThePeriods) {
  SetMatches({{30600, 0, 0, 1010, 3}, {30610, 0, 0, 990, 9}, {30660, 0, 0, 1005, 4}});
  ASSERT_NO_FATAL_FAILURE(CreateChart("08300845", "14501500"));
  int minuteKind = 0;
  EXPECT_EQ(m_chart->GetListKinds(&minuteKind), 48);
  EXPECT_EQ(minuteKind, 48);
  EXPECT_EQ(m_chart->GetSessionStarts(), (std::vector<UINT>{30600, 53400}));
  EXPECT_EQ(m_chart->GetSessionEnds(), (std::vector<UINT>{31500, 54120}));
  // "Chart" 2 of its own settings: the base price 1000 lies inside the matches' range.
  EXPECT_EQ(m_chart->GetModeData()->GetChart(), 2);
  int hi = 0, lo = 0;
  ASSERT_TRUE(m_chart->DataMaxMin(Key(), 0, 2, &hi, &lo));
  EXPECT_EQ(hi, 1010);
  EXPECT_EQ(lo, 990);
  BOOL changed = FALSE;
  ASSERT_TRUE(m_chart->CalcVolumeRange(&changed));
  EXPECT_EQ(m_chart->GetVolumeMax(), 9);
  EXPECT_FALSE(m_chart->IsInspectAllowed());
  EXPECT_FALSE(m_chart->CanUseTool(TOOL_ID_INSPECTOR));
}

TEST_F(TickPMSChartTest, WithoutPeriodsOrMatchesTheRangeIsTheBasePrice) {
  ASSERT_NO_FATAL_FAILURE(CreateChart("", ""));
  EXPECT_TRUE(m_chart->GetSessionStarts().empty());
  int hi = 0, lo = 0;
  ASSERT_TRUE(m_chart->DataMaxMin(Key(), 0, -1, &hi, &lo));
  EXPECT_EQ(hi, 1000);
  EXPECT_EQ(lo, 1000);
  // Without a base price there is no range at all.
  Key()->SetField(FIELD_REF_PRICE, FIELD_NO_VALUE);
  EXPECT_FALSE(m_chart->DataMaxMin(Key(), 0, -1, &hi, &lo));
}

TEST_F(TickPMSChartTest, PaintsItsTimeLabelsAndIgnoresLeftClicks) {
  SetMatches({{30600, 0, 0, 1010, 3}, {30610, 0, 0, 1000, 5}, {30900, 0, 0, 990, 9}});
  ASSERT_NO_FATAL_FAILURE(CreateChart("08300845", "14501500"));
  std::vector<win::DrawRecord> recs;
  const auto texts = Texts(m_chart.get(), &recs);
  // One volume line a minute (08:30 with the larger of its two matches, 08:35), in slot 75.
  std::vector<int> volumeXs;
  for (const auto& r : recs)
    if (r.op == "LineTo" && r.colour == m_colors.GetColor(75)) volumeXs.push_back(r.pts.back().x);
  std::sort(volumeXs.begin(), volumeXs.end());
  volumeXs.erase(std::unique(volumeXs.begin(), volumeXs.end()), volumeXs.end());
  EXPECT_EQ(volumeXs.size(), 2u);
  // The price line in the level colour (78, "LineColor" not 2).
  EXPECT_TRUE(std::any_of(recs.begin(), recs.end(), [&](const win::DrawRecord& r) {
    return r.op == "LineTo" && r.colour == m_colors.GetColor(78);
  }));
  // The labels every 5 minutes of both periods, the first period's end joined to the second's
  // start; those that would overlap are left out.
  const std::vector<std::string> labels = {"08:30", "08:35", "08:40", "08:45/14:50",
                                           "14:55", "15:00"};
  int drawn = 0;
  for (const std::string& t : texts)
    if (t.size() >= 5 && t[2] == ':') {
      EXPECT_TRUE(Has(labels, t)) << t;
      ++drawn;
    }
  EXPECT_TRUE(Has(texts, "08:30"));
  EXPECT_GE(drawn, 3);
  m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
  m_chart->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
  m_chart->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, 100));
  EXPECT_TRUE(m_chart->IsWindowVisible());
}

}  // namespace
