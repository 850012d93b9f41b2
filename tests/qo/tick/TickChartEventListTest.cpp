// The intraday chart over the simulated market follows the symbol's event items (tick list 28) of
// its own: on a page without the trade list, the corrected trades of 0700.HK still stay out of
// its series.
#include "qo/tick/TickChartWnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "TickTestPane.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "server/MVObj2/MVObjModule.h"
#include "support/SimEngine.h"
#include "win/Module.h"

namespace {

using tick_test::TickWindowTest;

class CEventListChart : public CTickChartWnd {
 public:
  using CTickChartWnd::m_excludedTicks;
};

class TickChartEventListTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    if (HasFatalFailure()) return;
    // After the Hong Kong close, so that the day's three corrected trades are all there.
    const std::filesystem::path base = PrepareSimMarket(1);
    std::ofstream(base / "Config" / "MVSim.ini")
        << "[Market]\nSeed=7\nDate=20261216\nStartTime=170000\nSpeed=1\n";
    m_notify.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      return msg == WM_MV_NOTIFY;
    };
    ASSERT_TRUE(m_notify.CreateTop(0, 0, 40, 40));
    m_engine = true;
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, m_notify.GetSafeHwnd()));
  }
  void TearDown() override {
    if (m_chart && m_chart->GetSafeHwnd()) m_chart->DestroyWindow();
    m_chart.reset();
    m_pane.m_pKey = std::make_unique<CStockKey>("2330.TW", 1, 0);
    if (m_engine) {
      qoStockFini();
      StopSimEngine();
      m_notify.DestroyWindow();
      CMVObjModule::Instance().ResetForTests();
    }
    TickWindowTest::TearDown();
  }
  // The pane's key on the symbol with only its trades asked for, as the pane asks, and the chart
  // on it.
  void Open(const char* symbol) {
    auto key = std::make_unique<CStockKey>();
    ASSERT_TRUE(key->Setup(symbol));
    ASSERT_TRUE(key->UpdateQuote());
    key->UpdateTick(TICK_TRADES, 0, 0);
    m_pane.m_pKey = std::move(key);
    m_pane.m_settings.SetSubchart(1);
    m_chart = std::make_unique<CEventListChart>();
    m_chart->SetParentPane(&m_pane);
    ASSERT_TRUE(m_chart->CreateChild(&m_pane, 0));
    m_chart->MoveWindow(0, 0, 300, 200);
  }
  std::set<int> CorrectedOnKey() const {
    std::set<int> out;
    CStockKey* key = m_pane.m_pKey.get();
    for (int i = 0; i < key->GetTickCurrentIndex(TICK_EXPRICE); ++i)
      out.insert(key->GetTickField(TICK_EXPRICE, i, 198));
    return out;
  }

  CRecordingWnd m_notify{"engine"};
  bool m_engine = false;
  std::unique_ptr<CEventListChart> m_chart;
};

TEST_F(TickChartEventListTest, TheChartAsksForTheCorrectedTradesAndLeavesThemOut) {
  ASSERT_NO_FATAL_FAILURE(Open("0700.HK"));
  CStockKey* key = m_pane.m_pKey.get();
  ASSERT_EQ(key->GetTickCurrentIndex(TICK_EXPRICE), 0) << "nothing but the trades asked for yet";
  m_chart->OnActivate(TRUE);
  const std::set<int> corrected = CorrectedOnKey();
  ASSERT_EQ(corrected.size(), 3u) << "the day's corrected trades, by the chart's own request";
  EXPECT_EQ(m_chart->m_excludedTicks, corrected) << "loaded before the first paint";
  for (int tick : corrected) {
    EXPECT_TRUE(m_chart->IsExcludedTick(tick)) << tick;
    EXPECT_FALSE(m_chart->IsExcludedTick(tick + 1)) << tick + 1;
  }

  // A symbol without corrected trades leaves none out: the set of the symbol before goes.
  auto other = std::make_unique<CStockKey>();
  ASSERT_TRUE(other->Setup("2330.TW"));
  ASSERT_TRUE(other->UpdateQuote());
  m_pane.m_pKey = std::move(other);
  m_chart->OnSymbolChanged();
  EXPECT_TRUE(m_chart->m_excludedTicks.empty());

  // Hiding the chart keeps the list followed: the page's trade list may read the same key.
  m_chart->OnActivate(FALSE);
  auto back = std::make_unique<CStockKey>();
  ASSERT_TRUE(back->Setup("0700.HK"));
  ASSERT_TRUE(back->UpdateQuote());
  m_pane.m_pKey = std::move(back);
  m_chart->OnSymbolChanged();
  EXPECT_EQ(m_chart->m_excludedTicks, CorrectedOnKey());
  m_chart->OnActivate(FALSE);
  EXPECT_EQ(CorrectedOnKey().size(), 3u);
}

}  // namespace
