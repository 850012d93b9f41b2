// The K-line pane and its chart following the market: the engine's notices reach the pane as the
// market-data hub hands them out, and the chart's newest bars, its view and its indicators move
// with the quote.
#include <gtest/gtest.h>

#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/TAChartWnd.h"
#include "qo/ta/TAIndicator.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "tests/qo/chart/ChartWndFixture.h"

namespace chart_live_test {

// The market's speed: simulated seconds a second, so that minutes pass while the test waits and
// the session outlasts a slow test.
constexpr int kSpeed = kLiveSpeed;
constexpr int kVolumeIndicator = 2001;

class KChartLiveTest : public ChartWndFixture<CRecordKPane, CTAChartWnd> {
 protected:
  void TearDown() override {
    m_engine.DeliverTo(nullptr);
    ChartWndFixture::TearDown();
  }
  // A pane loaded at the frequency as the page loads it, with the default sub-charts (the volume
  // first); the engine's notices go to it.
  void LoadPane(int freq) {
    ASSERT_NO_FATAL_FAILURE(m_engine.Start(kSpeed));
    m_pane = new CRecordKPane;
    ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 500),
                                 nullptr, 0));
    Data()->ApplyDefaults();
    Data()->SetFreq(freq);
    Data()->SetSymbolID(kSymbol, TRUE, FALSE);
    m_engine.DeliverTo(m_pane->GetSafeHwnd());
    m_pane->SetNeedUpdate();
    m_chart = dynamic_cast<CTAChartWnd*>(m_pane->GetChartWnd());
    ASSERT_NE(m_chart, nullptr);
    // The history the load asked for arrives once and reloads the chart.
    ASSERT_TRUE(PumpUntil(
        [&] { return m_engine.Delivered(MVS_HistDataChange) > 0 && Model()->GetBarCount() > 0; },
        10000));
    ASSERT_NE(Key(), nullptr);
  }
  CTAObj* Model() const { return m_chart->GetTAObj(); }
  CStockKey* Key() const { return m_pane->GetStockKey(); }
  // Index of the newest dated bar of the calculation copy; -1 when none.
  int NewestIndex() const {
    const auto& bars = Model()->GetCalcHist();
    for (int i = static_cast<int>(bars.size()) - 1; i >= 0; --i)
      if (bars[static_cast<size_t>(i)].nDate > 0) return i;
    return -1;
  }
  const QOHistData& Newest() const {
    return Model()->GetCalcHist()[static_cast<size_t>(NewestIndex())];
  }
  TAIndicatorRef VolumeSubChart() const {
    for (const TAIndicatorRef& ind : Model()->GetSubIndicators())
      if (ind && ind->GetId() == kVolumeIndicator) return ind;
    return nullptr;
  }
  // The day's total in lots, as the newest daily bar holds it.
  double DayVolume() const {
    const int lot = Key()->GetDBLotSize(8);
    std::string unit;
    const int shares = Key()->GetFieldString(FIELD_LOT_SIZE, unit);
    return static_cast<double>(Key()->GetField(FIELD_TOTAL_VOLUME)) * (shares > 0 ? shares : 1) /
           (lot > 0 ? lot : 1);
  }
};

TEST_F(KChartLiveTest, TodaysDailyBarTakesEachTradeAndItsVolumeRowFollows) {
  ASSERT_NO_FATAL_FAILURE(LoadPane(8));
  const int bars = Model()->GetBarCount();
  const int32_t today = Key()->GetTradingDate();
  ASSERT_EQ(Newest().nDate, today) << "today's bar is the feed's, after the history's days";
  const double loaded = Newest().dVolume;
  // Trades come in: the bar's close, high, low and volume are the quote's, on the same bar.
  ASSERT_TRUE(PumpUntil([&] { return Newest().dVolume > loaded; }, 20000));
  ASSERT_TRUE(PumpUntil([&] { return Newest().dVolume == DayVolume(); }, 20000));
  const QOHistData& bar = Newest();
  EXPECT_EQ(bar.nDate, today);
  EXPECT_EQ(bar.nClose, Key()->GetField(FIELD_LAST_PRICE));
  EXPECT_EQ(bar.nHigh, Key()->GetField(FIELD_HIGH_PRICE));
  EXPECT_EQ(bar.nLow, Key()->GetField(FIELD_LOW_PRICE));
  EXPECT_EQ(Model()->GetBarCount(), bars) << "the same day adds no bar";
  // The volume sub-chart recomputed its newest row.
  const TAIndicatorRef volume = VolumeSubChart();
  ASSERT_TRUE(volume);
  const int row = NewestIndex();
  ASSERT_LT(row, volume->GetRowCount());
  EXPECT_EQ(volume->GetRow(row).GetValue(0), bar.dVolume);
}

TEST_F(KChartLiveTest, AMinuteChartAddsABarEachMinuteAndKeepsTheNewestInView) {
  ASSERT_NO_FATAL_FAILURE(LoadPane(2));
  const int bars = Model()->GetBarCount();
  const int32_t firstTime = Newest().nTime;
  // Two minutes later: two more bars, the newest one the current minute's, shown.
  ASSERT_TRUE(PumpUntil([&] { return Model()->GetBarCount() >= bars + 2; }, 30000));
  EXPECT_EQ(Newest().nDate, Key()->GetTradingDate());
  EXPECT_GT(Newest().nTime, firstTime);
  const int newest = Model()->GetBarCount() - 1;
  EXPECT_GE(m_chart->GetLastVisible(), newest);
  EXPECT_LE(m_chart->GetFirstVisible(), newest);
  const SCROLLINFO scroll = m_pane->Scroll();
  EXPECT_EQ(scroll.nPos + static_cast<int>(scroll.nPage), scroll.nMax + 1)
      << "the scroll bar stays at its end";
  const TAIndicatorRef volume = VolumeSubChart();
  ASSERT_TRUE(volume);
  ASSERT_TRUE(PumpUntil(
      [&] {
        const int row = NewestIndex();
        return row < volume->GetRowCount() && volume->GetRow(row).GetValue(0) == Newest().dVolume;
      },
      20000));
}

TEST_F(KChartLiveTest, ADailyChartScrolledBackStaysWhereTheUserLeftIt) {
  ASSERT_NO_FATAL_FAILURE(LoadPane(8));
  ASSERT_TRUE(m_chart->ScrollView(-30));
  const int first = m_chart->GetFirstVisible();
  const double before = DayVolume();
  // The model still takes the trades into today's bar; the view does not move.
  ASSERT_TRUE(PumpUntil(
      [&] {
        const QOHistData* today = Model()->GetRealtimeBar(0);
        return DayVolume() > before && today && today->dVolume == DayVolume();
      },
      20000));
  EXPECT_EQ(m_chart->GetFirstVisible(), first);
}

}  // namespace chart_live_test
