// The intraday tick chart window: creation by class name as the tick pane does it, the settings
// it applies, resizing, symbol change and the data notices.
#include "qo/tick/TickChartWnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TickTestPane.h"
#include "feed/Fields.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

namespace {

using tick_test::TickWindowTest;

// The chart with its state open to the tests; it records which trade ticks it reads.
class CProbeChart : public CTickChartWnd {
 public:
  using CTickChartWnd::m_benchKeys;
  using CTickChartWnd::m_bIndicatorShown;
  using CTickChartWnd::m_bTickMode;
  using CTickChartWnd::m_drawCache;
  using CTickChartWnd::m_nFirstVisibleTick;
  using CTickChartWnd::m_nLastStatus;
  using CTickChartWnd::m_nLastStatusExtra;
  using CTickChartWnd::m_nMaxPrice;
  using CTickChartWnd::m_nMinPrice;
  using CTickChartWnd::m_nPriceMax;
  using CTickChartWnd::m_nPriceMin;
  using CTickChartWnd::m_nSlotWidth;
  using CTickChartWnd::m_nVolumeMode;
  using CTickChartWnd::m_rcMaxLabel;
  using CTickChartWnd::m_visibleTickTimes;
  using CTickChartWnd::m_nTickListKind;

  int GetTickField(CStockKey* pKey, int nListKind, int nIndex, int nField) override {
    if (nListKind == 1) m_tradeReads.push_back(nIndex);
    return CTickChartWnd::GetTickField(pKey, nListKind, nIndex, nField);
  }
  std::vector<int> m_tradeReads;
};

// A data notice record of type 4 or 5: the symbol id and the tick list kinds it names.
std::vector<char> ChartQuoteNotice(const char* id, const std::vector<int16_t>& kinds) {
  NotifySymbolQuote rec{};
  std::strncpy(rec.szID, id, MV_SYMBOL_ID_SIZE - 1);
  rec.nCount = static_cast<int32_t>(kinds.size());
  for (size_t i = 0; i < kinds.size(); ++i) rec.anFieldID[i] = kinds[i];
  std::vector<char> bytes(sizeof rec);
  std::memcpy(bytes.data(), &rec, sizeof rec);
  return bytes;
}

std::vector<char> ChartListNotice(const char* id, int16_t kind) {
  NotifyTickListChange rec{};
  std::strncpy(rec.szID, id, MV_SYMBOL_ID_SIZE - 1);
  rec.nTickIndex = kind;
  std::vector<char> bytes(sizeof rec);
  std::memcpy(bytes.data(), &rec, sizeof rec);
  return bytes;
}

class TickChartWndTest : public TickWindowTest {
 protected:
  void Create(int cx = 300, int cy = 200) {
    // The chart is the page's selected sub-chart, so data reaches it.
    m_pane.m_settings.SetSubchart(1);
    m_chart = std::make_unique<CProbeChart>();
    m_chart->SetParentPane(&m_pane);
    ASSERT_TRUE(m_chart->CreateChild(&m_pane, 0));
    m_chart->MoveWindow(0, 0, cx, cy);
  }
  void TearDown() override {
    if (m_chart && m_chart->GetSafeHwnd()) m_chart->DestroyWindow();
    m_chart.reset();
    TickWindowTest::TearDown();
  }
  // Paints what is pending, so that a later invalidation shows in the update rectangle.
  CRect PendingUpdate() {
    CRect rc;
    m_chart->GetUpdateRect(&rc);
    return rc;
  }

  std::unique_ptr<CProbeChart> m_chart;
};

TEST_F(TickChartWndTest, CreatedByClassNameAsPaneChild) {
  CRuntimeClass* rc = CRuntimeClass::FromName("CTickChartWnd");
  ASSERT_NE(rc, nullptr);
  EXPECT_TRUE(rc->IsDerivedFrom(RUNTIME_CLASS(CTickChildWnd)));
  std::unique_ptr<CObject> obj(rc->CreateObject());
  auto* chart = dynamic_cast<CTickChartWnd*>(obj.get());
  ASSERT_NE(chart, nullptr);
  chart->SetParentPane(&m_pane);
  ASSERT_TRUE(chart->CreateChild(&m_pane, 0));
  EXPECT_TRUE(chart->GetStyle() & WS_CLIPCHILDREN);
  EXPECT_EQ(chart->GetStockKey(), m_pane.m_pKey.get());
  // The two value popups of the drawing tools are its children.
  int popups = 0;
  for (CWnd* child = chart->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
    if (child->GetDlgCtrlID() == 9000) ++popups;
  EXPECT_EQ(popups, 2);
  chart->DestroyWindow();
}

// The intraday chart takes the inspector (pane mask 0x3007) and the selection (0x3417), not the
// K-line drawing tools (0x3006); the other tick children take none of them.
TEST_F(TickChartWndTest, TakesTheInspectorAndTheSelectionButNoDrawingTool) {
  Create();
  const int chart = m_chart->GetToolKindMask();
  EXPECT_EQ(chart, 4097);
  EXPECT_TRUE(CToolPaneBase::ToolMaskFits(0x3007, chart));
  EXPECT_TRUE(CToolPaneBase::ToolMaskFits(0x3417, chart));
  EXPECT_FALSE(CToolPaneBase::ToolMaskFits(0x3006, chart));
  EXPECT_FALSE(CToolPaneBase::ToolMaskFits(0x3007, CTickChildWnd::kToolKindMask));
}

TEST_F(TickChartWndTest, SettingsGiveTickModeVolumeAndIndicator) {
  ASSERT_NO_FATAL_FAILURE(Create());
  struct Case {
    int chart, volume, symbolType, showInd;
    BOOL tickMode;
    int volumeMode;
    BOOL indicator;
  } cases[] = {
      {3, 2, 1, 0, TRUE, 1, FALSE},   // by tick, own volume area
      {5, 0, 1, 1, FALSE, 2, TRUE},   // overlaid volume
      {1, 1, 1, 1, FALSE, 0, TRUE},   // "Volume" 1: none
      {2, 2, 5, 1, FALSE, 0, FALSE},  // a type without volume or indicator
      {6, 0, 32, 0, FALSE, 2, FALSE},
      {4, 2, 31, 1, FALSE, 1, FALSE},
  };
  for (const Case& c : cases) {
    m_pane.m_settings.SetChart(c.chart);
    m_pane.m_settings.SetVolume(c.volume);
    m_pane.m_settings.SetShowInd(c.showInd);
    m_pane.m_pKey->SetSymbolType(c.symbolType);
    m_chart->ApplyChartSettings();
    EXPECT_EQ(m_chart->m_bTickMode, c.tickMode) << c.chart << " " << c.symbolType;
    EXPECT_EQ(m_chart->m_nVolumeMode, c.volumeMode) << c.chart << " " << c.symbolType;
    EXPECT_EQ(m_chart->m_bIndicatorShown, c.indicator) << c.chart << " " << c.symbolType;
  }
  // Without a key nothing is on.
  m_pane.m_bHasKey = FALSE;
  m_chart->ApplyChartSettings();
  EXPECT_FALSE(m_chart->m_bTickMode);
  EXPECT_EQ(m_chart->m_nVolumeMode, 0);
}

TEST_F(TickChartWndTest, SlotWidthFollowsTheClientWidth) {
  ASSERT_NO_FATAL_FAILURE(Create());
  struct Case {
    int cx, cy, slot;
  } cases[] = {{100, 50, 1}, {101, 50, 2}, {200, 50, 2}, {201, 50, 4}, {500, 0, 1}, {0, 80, 1}};
  for (const Case& c : cases) {
    m_chart->MoveWindow(0, 0, 300, 100);
    m_chart->MoveWindow(0, 0, c.cx, c.cy);
    EXPECT_EQ(m_chart->m_nSlotWidth, c.slot) << c.cx << "x" << c.cy;
  }
}

TEST_F(TickChartWndTest, NoticeRelevanceByListAndLetterCase) {
  ASSERT_NO_FATAL_FAILURE(Create());
  CStockKey* key = m_pane.m_pKey.get();
  struct Case {
    const char* name;
    int type;
    std::vector<char> record;
    BOOL forChart;
  } cases[] = {
      {"count 0", 5, ChartQuoteNotice("2330.TW", {}), TRUE},
      {"trades", 5, ChartQuoteNotice("2330.TW", {9, 1}), TRUE},
      {"average minutes", 4, ChartQuoteNotice("2330.TW", {55}), TRUE},
      {"odd-lot lists", 5, ChartQuoteNotice("2330.TW", {62}), TRUE},
      {"other lists only", 5, ChartQuoteNotice("2330.TW", {5, 9, 28}), FALSE},
      {"other letter case", 5, ChartQuoteNotice("2330.tw", {1}), TRUE},
      {"other symbol", 5, ChartQuoteNotice("2317.TW", {1}), FALSE},
      {"list replaced", 6, ChartListNotice("2330.TW", 50), TRUE},
      {"other list replaced", 6, ChartListNotice("2330.TW", 5), FALSE},
      {"quote of the day", 3, ChartQuoteNotice("2330.TW", {}), FALSE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(m_chart->IsNoticeForChart(key, c.type, c.record.data()), c.forChart) << c.name;
  EXPECT_FALSE(m_chart->IsNoticeForChart(key, 5, nullptr));
  // The chart's own symbol test keeps letter case; the relevance test ignores it.
  const auto lower = ChartQuoteNotice("2330.tw", {1});
  EXPECT_FALSE(CTickChartWnd::RecordNamesSymbol(key, lower.data(), FALSE));
  EXPECT_TRUE(CTickChartWnd::RecordNamesSymbol(key, lower.data(), TRUE));
}

TEST_F(TickChartWndTest, NoticeForAnotherSymbolChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(Create());
  m_pane.m_pKey->SetTickList(1, {47, 48, 51}, {32400, 1000, 5, 32460, 1010, 3});
  m_chart->OnSymbolChanged();
  m_chart->UpdateWindow();
  ASSERT_TRUE(PendingUpdate().IsRectEmpty());
  m_chart->m_tradeReads.clear();
  const int priceMax = m_chart->m_nPriceMax;
  for (int type : {4, 5}) {
    m_chart->OnMVDataNotify(type, ChartQuoteNotice("2317.TW", {1}).data(), FALSE);
    m_chart->OnMVDataNotify(type, ChartQuoteNotice("2317.TW", {}).data(), FALSE);
  }
  m_chart->OnMVDataNotify(6, ChartListNotice("2317.TW", 1).data(), FALSE);
  // A type 4 record naming the symbol in other letter case is not the chart's.
  m_chart->OnMVDataNotify(4, ChartQuoteNotice("2330.tw", {1}).data(), TRUE);
  EXPECT_TRUE(m_chart->m_tradeReads.empty());
  EXPECT_TRUE(PendingUpdate().IsRectEmpty());
  EXPECT_EQ(m_chart->m_nPriceMax, priceMax);
  EXPECT_EQ(m_pane.m_nState, 0);
}

TEST_F(TickChartWndTest, SymbolChangeResetsTheChart) {
  ASSERT_NO_FATAL_FAILURE(Create());
  m_pane.m_settings.SetChart(3);
  m_chart->m_nFirstVisibleTick = 7;
  m_chart->m_visibleTickTimes = {1, 2, 3};
  m_chart->m_nMaxPrice = 1200;
  m_chart->m_nMinPrice = 900;
  m_chart->m_rcMaxLabel = CRect(1, 2, 30, 12);
  m_chart->m_drawCache.priceAnchor = SeriesAnchor{4, 40, 9};
  m_chart->m_nLastStatus = -1;
  m_chart->UpdateWindow();

  auto next = std::make_unique<CStockKey>("2317.TW", 1, 0);
  next->SetField(5, 11);
  next->SetField(12, 2);
  m_pane.m_pKey = std::move(next);
  m_chart->OnSymbolChanged();

  EXPECT_TRUE(m_chart->m_bTickMode);
  EXPECT_EQ(m_chart->m_nLastStatus, 11);
  EXPECT_EQ(m_chart->m_nLastStatusExtra, 2);
  EXPECT_EQ(m_chart->m_nMaxPrice, INT_MIN);
  EXPECT_EQ(m_chart->m_nMinPrice, INT_MAX);
  EXPECT_TRUE(m_chart->m_rcMaxLabel.IsRectEmpty());
  EXPECT_EQ(m_chart->m_drawCache.priceAnchor.anchorIndex, -1);
  EXPECT_EQ(m_chart->m_drawCache.priceAnchor.lastIndex, -1);
  // The new symbol has no ticks: nothing is visible of the old one.
  EXPECT_TRUE(m_chart->m_visibleTickTimes.empty());
  CRect client;
  m_chart->GetClientRect(&client);
  EXPECT_EQ(PendingUpdate(), client);
}

TEST_F(TickChartWndTest, HidingDropsTheMinutesAndTheListsTheSettingsAskedFor) {
  ASSERT_NO_FATAL_FAILURE(Create());
  CStockKey& key = *m_pane.m_pKey;
  m_pane.m_settings.SetShowAvgLine(1);
  m_pane.m_settings.SetShowPriceDiff(0);
  m_pane.m_settings.SetOddPrice(0);
  m_pane.m_settings.SetOddPriceDif(true);
  for (int kind : {50, 55, 60, 62}) key.SetTickList(kind, {47}, {32400});
  m_chart->OnActivate(FALSE);
  EXPECT_EQ(key.GetTickCurrentIndex(50), 0);
  EXPECT_EQ(key.GetTickCurrentIndex(55), 0);
  EXPECT_EQ(key.GetTickCurrentIndex(60), 1) << "not asked for, so not dropped";
  EXPECT_EQ(key.GetTickCurrentIndex(62), 0);
}

TEST_F(TickChartWndTest, AReloadWithoutToolManagerChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(Create());
  m_chart->UpdateWindow();
  m_chart->m_nPriceMax = 1200;
  m_chart->m_nMaxPrice = 1190;
  m_chart->OnDataReload();  // the test pane has no tool manager
  EXPECT_EQ(m_chart->m_nPriceMax, 1200);
  EXPECT_EQ(m_chart->m_nMaxPrice, 1190);
  EXPECT_TRUE(PendingUpdate().IsRectEmpty());
}

TEST_F(TickChartWndTest, AnEmptyBenchmarkSlotIsPassedOver) {
  ASSERT_NO_FATAL_FAILURE(Create());
  m_pane.m_pKey->SetTickList(1, {47, 48, 51}, {32400, 1000, 5, 32460, 1010, 3});
  // The price line is drawn from the minutes: their strip is what repaints.
  m_pane.m_pKey->SetTickList(50, {47, 48}, {32400, 1000, 32460, 1010});
  m_pane.m_settings.SetBenchmarkIndex(1);
  m_chart->OnSymbolChanged();
  m_chart->UpdateWindow();
  // A benchmark whose key could not be made again keeps its slot empty until the next load.
  m_chart->m_benchKeys[1].push_back(nullptr);
  m_chart->OnMVDataNotify(5, ChartQuoteNotice("2330.TW", {1}).data(), TRUE);
  EXPECT_FALSE(PendingUpdate().IsRectEmpty()) << "the chart's own ticks are still taken";
  EXPECT_EQ(m_chart->m_benchKeys[1].size(), 1u);
}

TEST_F(TickChartWndTest, DeferredPaneIsToldInsteadOfRepainting) {
  ASSERT_NO_FATAL_FAILURE(Create());
  m_chart->OnSymbolChanged();
  m_chart->UpdateWindow();
  m_pane.m_nSplit = 1;  // a split bar of the page is being dragged
  m_chart->OnMVDataNotify(1, nullptr, TRUE);
  EXPECT_EQ(m_pane.m_nState, 1);
  EXPECT_TRUE(PendingUpdate().IsRectEmpty());
  m_pane.m_nSplit = 0;
  m_pane.m_nState = 0;
  m_chart->OnMVDataNotify(1, nullptr, TRUE);
  EXPECT_EQ(m_pane.m_nState, 0);
  EXPECT_FALSE(PendingUpdate().IsRectEmpty());
}

TEST_F(TickChartWndTest, TickNearATimeLiesInTheLastStretchBeforeIt) {
  CStockKey& key = *m_pane.m_pKey;
  key.SetTradeTimes({9001330});
  ASSERT_NO_FATAL_FAILURE(Create());
  ASSERT_TRUE(m_chart->BuildSessions(nullptr, nullptr));
  // A day of about 16,600 trading seconds: the stretch before 10:00 starts at 09:59.
  struct Case {
    const char* name;
    int listKind;
    std::vector<int32_t> times;
    int seconds;
    int index;
  } cases[] = {
      {"nothing in the last minute", 1, {33000, 34200, 36030}, 36015, 0},
      {"the oldest of the newest same-time trades", 1, {33000, 35970, 35970, 36030}, 36000, 1},
      {"the stretch's first second counts", 1, {33000, 35940, 36030}, 36059, 1},
      {"another list answers at once", 50, {35940, 35940, 36060}, 36000, 1},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> values;
    for (int32_t t : c.times) values.insert(values.end(), {t, 1000, 1});
    key.SetTickList(c.listKind, {FIELD_TIME, FIELD_LAST_PRICE, FIELD_TICK_VOLUME}, values);
    EXPECT_EQ(m_chart->FindTickNearTime(&key, c.listKind, static_cast<int>(c.times.size()),
                                        c.seconds),
              c.index)
        << c.name;
  }
  EXPECT_EQ(m_chart->FindTickNearTime(&key, 1, 0, 36000), 0);
  EXPECT_EQ(m_chart->FindTickNearTime(nullptr, 1, 3, 36000), 0);
}

// Trades every 7 seconds from 09:00 at prices around 1000.
void ChartFillTrades(CStockKey& key, int n) {
  std::vector<int32_t> values;
  for (int i = 0; i < n; ++i) values.insert(values.end(), {32400 + 7 * i, 1000 + (i * 13) % 40, 1 + i % 5});
  key.SetTickList(TICK_TRADES, {FIELD_TIME, FIELD_LAST_PRICE, FIELD_TICK_VOLUME}, values);
}

TEST_F(TickChartWndTest, TickNoticeExtendsTheSecondsSeriesWithoutRereadingTheDay) {
  CStockKey& key = *m_pane.m_pKey;
  key.SetTradeTimes({9001330});
  key.SetField(6, 1000);
  m_pane.m_settings.SetChart(5);
  ChartFillTrades(key, 40);
  ASSERT_NO_FATAL_FAILURE(Create());
  m_chart->OnSymbolChanged();
  ASSERT_TRUE(m_chart->IsSecondsChart());
  const int resume = m_chart->SecondsResumeTick();
  ASSERT_EQ(resume, 40);

  ChartFillTrades(key, 46);
  m_chart->UpdateWindow();
  m_chart->m_tradeReads.clear();
  m_chart->OnMVDataNotify(5, ChartQuoteNotice("2330.TW", {1}).data(), TRUE);
  ASSERT_FALSE(m_chart->m_tradeReads.empty());
  for (int index : m_chart->m_tradeReads) EXPECT_GE(index, resume) << "the day was read again";
  EXPECT_EQ(m_chart->SecondsResumeTick(), 46);
  EXPECT_FALSE(PendingUpdate().IsRectEmpty()) << "the new trades are repainted";

  // The extended series is the one a full build of the day gives.
  CProbeChart fresh;
  fresh.SetParentPane(&m_pane);
  ASSERT_TRUE(fresh.CreateChild(&m_pane, 0));
  fresh.OnSymbolChanged();
  EXPECT_EQ(m_chart->GetSecondsBars(), fresh.GetSecondsBars());
  EXPECT_EQ(m_chart->GetSecondsBarsUsed(), fresh.GetSecondsBarsUsed());
  fresh.DestroyWindow();
}

}  // namespace

namespace {

// The correction of a trade comes after the trade: the notice of the event items takes the trade
// out of the seconds series already built and repaints the whole chart.
TEST_F(TickChartWndTest, ACorrectionAfterItsTradeTakesTheTradeOutOfWhatWasDrawn) {
  CStockKey& key = *m_pane.m_pKey;
  key.SetTradeTimes({9001330});
  key.SetField(6, 1000);
  m_pane.m_settings.SetChart(5);
  ChartFillTrades(key, 40);
  ASSERT_NO_FATAL_FAILURE(Create());
  m_chart->OnSymbolChanged();
  ASSERT_TRUE(m_chart->IsSecondsChart());
  m_chart->UpdateWindow();
  ASSERT_TRUE(PendingUpdate().IsRectEmpty());
  const auto drawn = m_chart->GetSecondsBars();

  key.SetTickList(TICK_EXPRICE, {198}, {20});
  key.SetTickTexts(TICK_EXPRICE, {197}, {win::LoadStringText(39136)});
  m_chart->OnMVDataNotify(6, ChartListNotice("2330.TW", TICK_EXPRICE).data(), TRUE);
  EXPECT_TRUE(m_chart->IsExcludedTick(20));
  CRect client;
  m_chart->GetClientRect(&client);
  EXPECT_EQ(PendingUpdate(), client);
  EXPECT_NE(m_chart->GetSecondsBars(), drawn);
  // The series is the one a chart that knew the correction from the start builds.
  CProbeChart fresh;
  fresh.SetParentPane(&m_pane);
  ASSERT_TRUE(fresh.CreateChild(&m_pane, 0));
  fresh.OnSymbolChanged();
  EXPECT_EQ(m_chart->GetSecondsBars(), fresh.GetSecondsBars());
  fresh.DestroyWindow();

  // Another notice with the same items draws no more than its own change.
  m_chart->UpdateWindow();
  m_chart->OnMVDataNotify(6, ChartListNotice("2330.TW", TICK_EXPRICE).data(), TRUE);
  EXPECT_TRUE(PendingUpdate().IsRectEmpty());
}

}  // namespace
