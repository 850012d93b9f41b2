// The historical-day chart: its date rules, the title's fitting, the information block's cells,
// the date picker's opening day, the key's past-day store and the chart's answer to a pick.
#include "qo/tick/TickHistDailyWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

#include "TickChildFixture.h"
#include "TickTestPane.h"
#include "feed/Fields.h"
#include "qo/base/SymbolDisplayField.h"
#include "qo/base/ValueFormat.h"
#include "qo/chart/InspectBar.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolPaneBase.h"
#include "QoAlert/QoAlertMgr.h"
#include "qo/base/StockMgrLink.h"
#include "support/NullStockMgrLink.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/quote/QuoteCellColor.h"
#include "qo/quote/SymbolLabel.h"
#include "qoTitle/QOTitleMgr.h"
#include "qo/tick/TickHistDatePicker.h"
#include "qo/tick/TickInspectorTexts.h"
#include "qoStock/StockKey.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

using tick_test::TickWindowTest;

CTime HistTestDay(int ymd) { return CTime(ymd / 10000, ymd / 100 % 100, ymd % 100, 0, 0, 0); }

TEST(HistDayRules, MonthRangeRunsElevenMonthsBack) {
  EXPECT_EQ(histday::BuildMonthRange(20250418), "202405,202504");
  EXPECT_EQ(histday::BuildMonthRange(20250115), "202402,202501");
  EXPECT_EQ(histday::BuildMonthRange(20251231), "202501,202512");
  // Months before 2011/01 are never asked for.
  EXPECT_EQ(histday::BuildMonthRange(20110301), "201103");
}

TEST(HistDayRules, TradingDaysAndTheLastOneBeforeTheDataDate) {
  const std::vector<int> days = {20250417, 20250416, 20250415};
  EXPECT_TRUE(histday::IsTradingDay({}, 20250419));  // no calendar: every day counts
  EXPECT_TRUE(histday::IsTradingDay(days, 0));
  EXPECT_TRUE(histday::IsTradingDay(days, 20250416));
  EXPECT_FALSE(histday::IsTradingDay(days, 20250419));
  EXPECT_EQ(histday::LastTradingDay(days, 20250418), 20250417);
  EXPECT_EQ(histday::LastTradingDay(days, 20250417), 20250416);
  // Nothing listed before it: the calendar day before, across a month and a year.
  EXPECT_EQ(histday::LastTradingDay(days, 20250401), 20250331);
  EXPECT_EQ(histday::LastTradingDay({}, 20250101), 20241231);
}

TEST(HistDayRules, NarrowTitleDropsTimeFirstAndLastPriceLast) {
  // Widths in the priority order 48, 78, 52, 79, 47.
  const std::vector<int> widths = {40, 30, 50, 20, 60};
  struct Case {
    int available;
    std::vector<int> shown;
  } cases[] = {
      {1000, {47, 48, 78, 79, 52}},
      {200, {48, 78, 79, 52}},
      {121, {48, 78, 52}},
      {71, {48, 78}},
      {41, {48}},
      {40, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(histday::FitTitleFields(c.available, widths), c.shown) << c.available;
}

TEST(HistDayRules, InfoCellsShrinkToWhatFits) {
  int gap = 6, columns = 4;
  // Room for four cells: the block is shared out.
  EXPECT_EQ(histday::CalcInfoCellWidth(418, 40, 50, &gap, &columns), 100);
  EXPECT_EQ(columns, 4);
  EXPECT_EQ(gap, 6);
  // Room for two: cells keep their content width, the gap is what is left over (at most 6).
  gap = 6, columns = 4;
  EXPECT_EQ(histday::CalcInfoCellWidth(200, 40, 50, &gap, &columns), 90);
  EXPECT_EQ(columns, 2);
  EXPECT_EQ(gap, 6);
  gap = 6, columns = 4;
  EXPECT_EQ(histday::CalcInfoCellWidth(183, 40, 50, &gap, &columns), 90);
  EXPECT_EQ(columns, 2);
  EXPECT_EQ(gap, 3);
  gap = 6, columns = 4;
  histday::CalcInfoCellWidth(60, 40, 50, &gap, &columns);
  EXPECT_EQ(columns, 1);
}

TEST(HistDatePicker, OpeningDayKeepsInsideTheRange) {
  const CTime today = HistTestDay(20250418);
  const CTime lower = HistTestDay(20240501), upper = HistTestDay(20250417);
  const CTime unset(kHistDateUnset);
  struct Case {
    CTime initial, lo, hi;
    int expected;
  } cases[] = {
      {unset, lower, upper, 20250417},            // never set: today, kept under the upper limit
      {CTime(0), CTime(0), CTime(0), 20250418},   // no range: today
      {HistTestDay(20250301), lower, upper, 20250301},
      {HistTestDay(20240101), lower, upper, 20240501},
      {HistTestDay(20250420), lower, upper, 20250417},
      {HistTestDay(20240101), lower, CTime(0), 20240101},  // no upper limit: unchanged
  };
  for (const Case& c : cases) {
    const CTime got = CHistDatePickerDlg::OpeningDay(c.initial, today, c.lo, c.hi);
    EXPECT_EQ(got.GetYear() * 10000 + got.GetMonth() * 100 + got.GetDay(), c.expected);
  }
}

// A plain key with two days of daily history and three minutes of the second day.
void HistFillHistory(CStockKey& key) {
  QOHistData d1{}, d2{};
  d1.nDate = 20250416, d1.nClose = 1000, d1.dVolume = 5000;
  d2.nDate = 20250417, d2.nOpen = 1010, d2.nHigh = 1030, d2.nLow = 990, d2.nClose = 1020;
  d2.dVolume = 600;
  key.SetHistData(8, {d1, d2});
  std::vector<QOHistData> minutes;
  const int closes[3] = {1010, 1030, 1020};
  for (int i = 0; i < 3; ++i) {
    QOHistData m{};
    m.nDate = 20250417;
    m.nTime = (900 + i) * 100;
    m.nClose = closes[i];
    m.dVolume = 100.0 * (i + 1);
    minutes.push_back(m);
  }
  QOHistData other{};
  other.nDate = 20250416, other.nTime = 133000, other.nClose = 1000, other.dVolume = 9;
  minutes.insert(minutes.begin(), other);
  key.SetHistData(2, minutes);
}

TEST(HistDailyStore, ReadsOneDayAfterTheUpdate) {
  CStockKey key("2330.TW", 1, 0);
  HistFillHistory(key);
  ASSERT_TRUE(key.AddHistDailyDataRequest(1, 20250417));
  EXPECT_EQ(key.GetHistDailyTickCurrentIndex(1), 0);  // not readable before the update
  ASSERT_TRUE(key.UpdateHistDailyData());
  ASSERT_EQ(key.GetHistDailyTickCurrentIndex(1), 3);
  EXPECT_EQ(key.GetHistDailyTickCurrentIndex(50), 3);
  EXPECT_EQ(key.GetHistDailyTickField(1, 0, FIELD_TIME), 9 * 3600);
  EXPECT_EQ(key.GetHistDailyTickField(1, 1, FIELD_LAST_PRICE), 1030);
  EXPECT_EQ(key.GetHistDailyTickField(50, 2, FIELD_MINUTE_VOLUME), 300);
  EXPECT_EQ(key.GetHistDailyTickField(1, 2, FIELD_TOTAL_VOLUME), 600);
  EXPECT_EQ(key.GetHistDailyTickField(1, 3, FIELD_TIME), FIELD_NO_VALUE);
  EXPECT_EQ(key.GetHistDailyField(FIELD_REF_PRICE), 1000);
  EXPECT_EQ(key.GetHistDailyField(FIELD_CHANGE), 20);
  EXPECT_EQ(key.GetHistDailyField(FIELD_CHANGE_RATIO), 200);
  EXPECT_EQ(key.GetHistDailyField(FIELD_PREV_VOLUME), 5000);
  EXPECT_EQ(key.GetHistDailyField(FIELD_AVG_PRICE), 1022);  // 613000 / 600, rounded
  std::vector<std::pair<int, int>> sections;
  EXPECT_EQ(key.GetHistDailyTimeSection(sections), 1);
  EXPECT_EQ(sections[0], std::make_pair(0, 2));
  // A day without history reads empty; a bad request is refused; clearing empties the store.
  ASSERT_TRUE(key.AddHistDailyDataRequest(1, 20250301));
  key.UpdateHistDailyData();
  EXPECT_EQ(key.GetHistDailyTickCurrentIndex(1), 0);
  EXPECT_EQ(key.GetHistDailyField(FIELD_REF_PRICE), FIELD_NO_VALUE);
  EXPECT_FALSE(key.AddHistDailyDataRequest(1, 0));
  EXPECT_FALSE(key.AddHistDailyDataRequest(2, 20250417));
  key.AddHistDailyDataRequest(1, 20250417);
  key.UpdateHistDailyData();
  key.ClearHistDailyData();
  EXPECT_EQ(key.GetHistDailyTickCurrentIndex(1), 0);
}

class HistTickChartTest : public TickWindowTest {
 protected:
  void Create() {
    m_pane.m_settings.SetSubchart(45);
    HistFillHistory(*m_pane.m_pKey);
    m_chart = std::make_unique<CHistTickChartWnd>();
    m_chart->SetParentPane(&m_pane);
    ASSERT_TRUE(m_chart->CreateChild(&m_pane, 0));
    m_chart->MoveWindow(0, 0, 360, 240);
  }
  void TearDown() override {
    if (m_chart && m_chart->GetSafeHwnd()) m_chart->DestroyWindow();
    m_chart.reset();
    TickWindowTest::TearDown();
  }
  std::unique_ptr<CHistTickChartWnd> m_chart;
};

// A past-day store that answers every request with notice 45 for the day, posted as a real
// store's answer comes later.
class CAnsweringHistStore : public CStockKey {
 public:
  CAnsweringHistStore() : CStockKey("2330.TW", 1, 0) {
    m_post.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
      if (msg != kAnswer || !chart) return false;
      alignas(4) BYTE record[32] = {};
      std::memcpy(record, "2330.TW", 7);
      const uint16_t kind = static_cast<uint16_t>(wParam);
      const int32_t day = static_cast<int32_t>(lParam);
      std::memcpy(record + 20, &kind, sizeof kind);
      std::memcpy(record + 24, &day, sizeof day);
      chart->OnMVDataNotify(45, record, TRUE);
      return true;
    };
    m_post.CreateTop(0, 0, 4, 4, WS_POPUP);
  }
  BOOL AddHistDailyDataRequest(int freqKind, int date) override {
    ++requests;
    const BOOL ok = CStockKey::AddHistDailyDataRequest(freqKind, date);
    if (ok) m_post.PostMessage(kAnswer, static_cast<WPARAM>(freqKind), date);
    return ok;
  }
  static constexpr UINT kAnswer = WM_USER + 45;
  CHistTickChartWnd* chart = nullptr;
  int requests = 0;

 private:
  CRecordingWnd m_post{"hist store"};
};

TEST_F(HistTickChartTest, TheDaysNoticeMakesItReadableWithoutAskingAgain) {
  auto store = std::make_unique<CAnsweringHistStore>();
  CAnsweringHistStore* s = store.get();
  m_pane.m_pKey = std::move(store);
  Create();
  s->chart = m_chart.get();
  m_chart->OnSymbolChanged();
  ASSERT_GT(m_chart->GetChosenDate(), 0);
  CTime day = HistTestDay(20250417);
  ASSERT_EQ(m_chart->SendMessage(kHistDateSelectedMsg, 0, reinterpret_cast<LPARAM>(&day)), 1);
  const int asked = s->requests;
  PumpPosted(8);
  // Each answer is taken as it comes: no request follows it.
  EXPECT_EQ(s->requests, asked);
  EXPECT_EQ(m_chart->GetTickRecordCount(s, 1), 3);
  // Without the frame's drawing tools a reload is not this window's to answer.
  m_chart->OnDataReload();
  PumpPosted(8);
  EXPECT_EQ(s->requests, asked);
  // A reload asks once more, and its answer again asks nothing.
  CToolMgr tools;
  m_pane.m_pToolMgr = &tools;
  m_chart->OnDataReload();
  PumpPosted(8);
  EXPECT_EQ(s->requests, asked + 1);
  EXPECT_EQ(m_chart->GetTickRecordCount(s, 1), 3);
  m_pane.m_pToolMgr = nullptr;
  s->chart = nullptr;
}

// The user's alert prices come with each symbol and each showing of the window, as on the
// live chart: the day's lines are drawn from them.
TEST_F(HistTickChartTest, AlertPricesLoadWithTheSymbolAndTheShowing) {
  auto setAlert = [](const char* value) {
    std::unique_lock<CRWLock> lock(CQoAlertMgr::AlertWLock());
    auto& map = CQoAlertMgr::AlertMap();
    map.clear();
    map["2330.TW"].conditions = {{"2330.TW", 48, 2, value, 1}};
  };
  setAlert("105.5");
  Create();
  m_chart->OnSymbolChanged();
  EXPECT_EQ(m_chart->GetAlertPrices(), std::vector<std::string>{"105.5"});
  m_chart->OnActivate(FALSE);
  setAlert("98");
  m_chart->OnActivate(TRUE);
  EXPECT_EQ(m_chart->GetAlertPrices(), std::vector<std::string>{"98"});
  std::unique_lock<CRWLock> lock(CQoAlertMgr::AlertWLock());
  CQoAlertMgr::AlertMap().clear();
}

// With the crosshair on this chart, the main frame's inspector bar shows while the chosen day
// has ticks and hides for a day without trading and when the chart is put away.
TEST_F(HistTickChartTest, TheInspectorBarFollowsTheChosenDay) {
  auto* frame = new CTestMainFrameHost;  // deletes itself with its window
  ASSERT_TRUE(frame->Create(nullptr, "main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600)));
  auto bar = std::make_unique<CInspectBar>();
  ASSERT_TRUE(bar->Create(frame, RUNTIME_CLASS(CInspectFrame), 59425, 44300, CPoint(3000, 3000)));
  CToolMgr tools;
  ASSERT_TRUE(tools.Init(frame));
  m_pane.m_pToolMgr = &tools;
  m_pane.m_nResolved = 1;  // the chart is the page's sub-chart: its notices count
  Create();
  // The symbol's trading days of the months on offer (database kind 47).
  m_pane.m_pKey->SetDBItems(47, {{"20250416,20250417"}});
  m_chart->OnSymbolChanged();
  ASSERT_TRUE(tools.SelectTool(TOOL_ID_INSPECTOR));
  // The pane selects the chart for the crosshair (message 1539), which puts it on the newest tick.
  m_chart->OnSelect(TRUE);
  ASSERT_TRUE(tools.IsToolActiveOn(m_chart.get()));
  bar->ShowBar(FALSE);
  m_chart->OnSymbolChanged();
  EXPECT_TRUE(bar->IsBarVisible()) << "a new symbol shows it";

  CTime none = HistTestDay(20250301);
  ASSERT_EQ(m_chart->SendMessage(kHistDateSelectedMsg, 0, reinterpret_cast<LPARAM>(&none)), 1);
  EXPECT_FALSE(bar->IsBarVisible()) << "a day without trading";
  CTime day = HistTestDay(20250417);
  ASSERT_EQ(m_chart->SendMessage(kHistDateSelectedMsg, 0, reinterpret_cast<LPARAM>(&day)), 1);
  // The day's answer: its ticks are there to inspect.
  alignas(4) BYTE record[32] = {};
  std::memcpy(record, "2330.TW", 7);
  const uint16_t kind = 1;
  const int32_t ymd = 20250417;
  std::memcpy(record + 20, &kind, sizeof kind);
  std::memcpy(record + 24, &ymd, sizeof ymd);
  m_chart->OnMVDataNotify(45, record, TRUE);
  EXPECT_TRUE(bar->IsBarVisible());

  m_chart->OnActivate(FALSE);
  EXPECT_FALSE(bar->IsBarVisible()) << "the chart put away";
  // Another tool current: the bar is not this chart's to show.
  tools.SelectTool(0);
  m_chart->OnSymbolChanged();
  EXPECT_FALSE(bar->IsBarVisible());

  m_chart->DestroyWindow();
  m_chart.reset();
  m_pane.m_pToolMgr = nullptr;
  bar.reset();
  frame->DestroyWindow();
}

TEST_F(HistTickChartTest, PickedDayBecomesTheChartsDay) {
  Create();
  ASSERT_NE(m_chart->GetDateButton(), nullptr);
  m_chart->OnSymbolChanged();
  EXPECT_GT(m_chart->GetChosenDate(), 0);  // the day before the data date
  EXPECT_EQ(m_chart->SendMessage(kHistDateSelectedMsg, 0, 0), 0);
  CTime day = HistTestDay(20250417);
  EXPECT_EQ(m_chart->SendMessage(kHistDateSelectedMsg, 0, reinterpret_cast<LPARAM>(&day)), 1);
  EXPECT_EQ(m_chart->GetChosenDate(), 20250417);
  EXPECT_EQ(m_chart->GetTickRecordCount(m_pane.m_pKey.get(), 1), 3);
  EXPECT_EQ(m_chart->GetQuoteField(m_pane.m_pKey.get(), FIELD_REF_PRICE), 1000);
  // The same day again changes nothing.
  EXPECT_EQ(m_chart->SendMessage(kHistDateSelectedMsg, 0, reinterpret_cast<LPARAM>(&day)), 1);
  EXPECT_EQ(m_chart->GetTickRecordCount(m_pane.m_pKey.get(), 1), 3);
  // The chart keeps its own settings: the page's sub-chart is untouched.
  EXPECT_EQ(m_chart->GetModeData()->GetSubchart(), 45);
  EXPECT_NE(m_chart->GetModeData(), &m_pane.m_settings);
}

// A day traded before the sessions' opening and past their close shows whole: the sessions
// widen to its first and last trade; a day inside the sessions leaves them as they are.
TEST_F(HistTickChartTest, SessionsWidenToTheChosenDaysTrading) {
  m_pane.m_pKey->SetTradeTimes({9001330});
  Create();
  CStockKey* key = m_pane.m_pKey.get();
  m_chart->OnSymbolChanged();
  CTime day = HistTestDay(20250417);
  ASSERT_EQ(m_chart->SendMessage(kHistDateSelectedMsg, 0, reinterpret_cast<LPARAM>(&day)), 1);
  ASSERT_TRUE(m_chart->BuildSessions(key, m_chart->GetModeData()));
  ASSERT_EQ(m_chart->GetSessionStarts().size(), 1u);
  EXPECT_EQ(m_chart->GetSessionStarts()[0], 9u * 3600);
  const UINT plainEnd = m_chart->GetSessionEnds()[0];
  EXPECT_GE(plainEnd, 13u * 3600 + 30 * 60);

  std::vector<QOHistData> minutes;
  for (const int hhmmss : {83000, 90000, 133000, 140500}) {
    QOHistData m{};
    m.nDate = 20250416;
    m.nTime = hhmmss;
    m.nClose = 1000;
    m.dVolume = 10;
    minutes.push_back(m);
  }
  key->SetHistData(2, minutes);
  CTime earlier = HistTestDay(20250416);
  ASSERT_EQ(m_chart->SendMessage(kHistDateSelectedMsg, 0, reinterpret_cast<LPARAM>(&earlier)), 1);
  ASSERT_EQ(key->GetHistDailyTickCurrentIndex(1), 4);
  ASSERT_TRUE(m_chart->BuildSessions(key, m_chart->GetModeData()));
  ASSERT_EQ(m_chart->GetSessionStarts().size(), 1u);
  EXPECT_EQ(m_chart->GetSessionStarts()[0], 8u * 3600 + 30 * 60);
  EXPECT_EQ(m_chart->GetSessionEnds()[0], std::max<UINT>(plainEnd, 14u * 3600 + 5 * 60));
}

TEST_F(HistTickChartTest, DayClickedInThePopupGoesToTheChart) {
  Create();
  m_chart->OnSymbolChanged();
  CHistDateButton* button = m_chart->GetDateButton();
  ASSERT_NE(button, nullptr);
  button->m_lower = HistTestDay(20250301);
  button->m_upper = HistTestDay(20250417);
  button->m_current = HistTestDay(20250410);
  int opened = 0, shownMonth = 0;
  {
    win::CModalScript script([&](const win::ModalRequest& req) {
      CWnd* dlg = CWnd::FromHandle(req.window);
      auto* picker = DYNAMIC_DOWNCAST(CHistDatePickerDlg, dlg);
      if (!picker) return IDCANCEL;
      ++opened;
      shownMonth = picker->m_calendar.GetShownMonth();
      // A day past the upper limit is not taken; a day inside is, and closes the popup.
      CRect late, day;
      picker->m_calendar.GetDayRect(20250420, &late);
      picker->m_calendar.OnLButtonDown(0, late.CenterPoint());
      EXPECT_FALSE(picker->IsEnded());
      picker->m_calendar.GetDayRect(20250417, &day);
      picker->m_calendar.OnLButtonDown(0, day.CenterPoint());
      EXPECT_TRUE(picker->IsEnded());
      return IDOK;
    });
    button->RunPopup();
  }
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(shownMonth, 202504);
  EXPECT_EQ(m_chart->GetChosenDate(), 20250417);
  EXPECT_EQ(m_chart->GetTickRecordCount(m_pane.m_pKey.get(), 1), 3);
  // Escape: the chart hears the unchanged day.
  {
    win::CModalScript script([&](const win::ModalRequest& req) {
      auto* picker = DYNAMIC_DOWNCAST(CHistDatePickerDlg, CWnd::FromHandle(req.window));
      if (picker) picker->m_calendar.OnKeyDown(VK_ESCAPE, 1, 0);
      return IDCANCEL;
    });
    button->RunPopup();
  }
  EXPECT_EQ(m_chart->GetChosenDate(), 20250417);
}

TEST_F(HistTickChartTest, TitleAndInfoLeaveTheMiddleToTheChart) {
  Create();
  CClientDC dc(m_chart.get());
  CRect rect(0, 0, 360, 240), title, info;
  ASSERT_TRUE(m_chart->SplitTitleAndInfo(&dc, &title, &info, &rect));
  EXPECT_EQ(title.top, 0);
  EXPECT_EQ(rect.top, title.bottom);
  EXPECT_EQ(rect.bottom, info.top);
  EXPECT_EQ(info.bottom, 240);
  EXPECT_GT(info.Height(), title.Height());
  // Too low for both: the block never starts above the title row, no middle is left.
  CRect low(0, 0, 360, 10);
  ASSERT_TRUE(m_chart->SplitTitleAndInfo(&dc, &title, &info, &low));
  EXPECT_GE(info.top, title.bottom);
  EXPECT_LE(low.Height(), 0);
}

// The mouse and the drawing tools ask for the chart's areas without a DC: they get the same
// areas as painting does, under the title row, so a double click or the crosshair finds the chart.
TEST_F(HistTickChartTest, AreasWithoutADcAreThoseOfPainting) {
  Create();
  CRect painted, asked;
  {
    CClientDC dc(m_chart.get());
    ASSERT_TRUE(m_chart->GetChartRect(&dc, &painted));
  }
  ASSERT_TRUE(m_chart->GetChartRect(nullptr, &asked));
  EXPECT_EQ(asked, painted);
  EXPECT_GT(asked.top, 0) << "below the title row";
  AreaInfo area;
  ASSERT_TRUE(m_chart->GetAreaInfo(0, &area));
  EXPECT_FALSE(area.rcArea.IsRectEmpty());
  EXPECT_TRUE(asked.PtInRect(area.rcArea.CenterPoint()));
}

// A point on the chosen day's price area is a place for the crosshair: the day's time axis has
// its sessions and the place carries the chosen day.
TEST_F(HistTickChartTest, PriceAreaPointAnchorsOnTheChosenDay) {
  Create();
  m_pane.m_pKey->SetDBItems(47, {{"20250416,20250417"}});
  m_pane.m_pKey->SetTradeTimes({9001330});  // one session, 09:00 to 13:30
  m_chart->OnSymbolChanged();
  CTime day = HistTestDay(20250417);
  ASSERT_EQ(m_chart->SendMessage(kHistDateSelectedMsg, 0, reinterpret_cast<LPARAM>(&day)), 1);
  alignas(4) BYTE record[32] = {};
  std::memcpy(record, "2330.TW", 7);
  const uint16_t kind = 1;
  const int32_t ymd = 20250417;
  std::memcpy(record + 20, &kind, sizeof kind);
  std::memcpy(record + 24, &ymd, sizeof ymd);
  m_chart->OnMVDataNotify(45, record, TRUE);
  ASSERT_GT(m_chart->GetTickRecordCount(m_pane.m_pKey.get(), 1), 0);
  AreaInfo area;
  ASSERT_TRUE(m_chart->GetAreaInfo(0, &area));
  const POINT pt = area.rcArea.CenterPoint();
  ToolAnchor anchor;
  ASSERT_TRUE(m_chart->PointToAnchor(0, &pt, &anchor));
  EXPECT_EQ(anchor.nDate, 20250417);
}

// The day's change carries its sign's triangle before the text and the last price the mark "s"
// after it; a day without trades shows neither.
TEST_F(HistTickChartTest, TitleMarksTheChangeAndTheLastPrice) {
  m_pane.m_nResolved = 1;  // the chart is the page's sub-chart
  Create();
  m_chart->OnSymbolChanged();
  CTime day = HistTestDay(20250417);
  ASSERT_EQ(m_chart->SendMessage(kHistDateSelectedMsg, 0, reinterpret_cast<LPARAM>(&day)), 1);
  struct Case {
    int day;
    bool marks;
  } cases[] = {{20250417, true}, {20250301, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    CTime pick = HistTestDay(c.day);
    m_chart->SendMessage(kHistDateSelectedMsg, 0, reinterpret_cast<LPARAM>(&pick));
    win::CDrawRecorder rec;
    tick_test::RecordRepaint(*m_chart, rec);
    CClientDC dc(m_chart.get());
    CRect client(0, 0, 360, 240), title, info;
    ASSERT_TRUE(m_chart->SplitTitleAndInfo(&dc, &title, &info, &client));
    const win::DrawRecord* mark = nullptr;
    const win::DrawRecord* price = nullptr;
    int triangles = 0;
    for (const auto& r : rec.Records()) {
      const bool inTitle = r.rc.top >= title.top && r.rc.bottom <= title.bottom + 1;
      if (r.op == "DrawText" && r.text == "s" && inTitle) mark = &r;
      if (r.op == "DrawText" && r.text == "10.20" && inTitle) price = &r;
      if (r.op == "Polygon" && !r.pts.empty() && r.pts[0].y < title.bottom) ++triangles;
    }
    if (!c.marks) {
      EXPECT_EQ(mark, nullptr);
      EXPECT_EQ(triangles, 0);
      continue;
    }
    ASSERT_NE(price, nullptr);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->rc.left, price->rc.right + 2);
    EXPECT_EQ(mark->colour, Slot(27));
    EXPECT_EQ(price->colour, Slot(28));
    EXPECT_EQ(triangles, 1);
  }
}

// The printed window is the one on screen: the title's date and the information block with
// the chart, the date button's image at its place; a day without trading prints its notice.
TEST_F(HistTickChartTest, PrintingCarriesTheTitleTheBlockAndTheButton) {
  m_pane.m_nResolved = 1;
  Create();
  m_pane.m_pKey->SetDBItems(47, {{"20250416,20250417"}});
  m_chart->OnSymbolChanged();
  CTime day = HistTestDay(20250417);
  ASSERT_EQ(m_chart->SendMessage(kHistDateSelectedMsg, 0, reinterpret_cast<LPARAM>(&day)), 1);
  auto print = [&](win::CDrawRecorder& rec) {
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 360, 240));
    m_chart->FillBackground(&dc, 1);
  };
  win::CDrawRecorder rec;
  print(rec);
  const auto texts = tick_test::DrawnTexts(rec.Records());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "2025/04/17"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), win::LoadStringText(40008)), texts.end())
      << "the information block's first caption";
  EXPECT_EQ(std::find(texts.begin(), texts.end(), win::LoadStringText(63749)), texts.end());
  ASSERT_TRUE(m_chart->GetDateButton()->IsWindowVisible());
  const bool buttonFace =
      std::any_of(rec.Records().begin(), rec.Records().end(), [](const win::DrawRecord& r) {
        return r.op == "FillSolidRect" && r.colour == GetSysColor(COLOR_BTNFACE) &&
               CRect(r.rc).Width() == 16 && CRect(r.rc).Height() == 16;
      });
  EXPECT_TRUE(buttonFace) << "the date button's image";

  CTime none = HistTestDay(20250301);
  ASSERT_EQ(m_chart->SendMessage(kHistDateSelectedMsg, 0, reinterpret_cast<LPARAM>(&none)), 1);
  win::CDrawRecorder off;
  print(off);
  const auto offTexts = tick_test::DrawnTexts(off.Records());
  EXPECT_NE(std::find(offTexts.begin(), offTexts.end(), win::LoadStringText(63749)),
            offTexts.end());
  EXPECT_EQ(std::find(offTexts.begin(), offTexts.end(), "2025/03/01"), offTexts.end());
}

// A font change of the pane reaches the chart's own settings, as at creation.
TEST_F(HistTickChartTest, PaneFontFollowsIntoTheOwnSettings) {
  Create();
  const int size = m_chart->GetModeData()->GetFontSize();
  m_pane.m_settings.SetFontSize(size + 3);
  m_chart->OnFontChanged();
  EXPECT_EQ(m_chart->GetModeData()->GetFontSize(), size + 3);
  EXPECT_EQ(m_pane.m_settings.GetSubchart(), 45) << "the page's settings are only read";
}

TEST_F(HistTickChartTest, TitleDateInTheSymbolsColourAndTheVolumeInLots) {
  m_pane.m_nResolved = 1;
  m_pane.m_pKey->SetField(FIELD_LOT_SIZE, 100);
  Create();
  m_chart->OnSymbolChanged();
  CTime day = HistTestDay(20250417);
  ASSERT_EQ(m_chart->SendMessage(kHistDateSelectedMsg, 0, reinterpret_cast<LPARAM>(&day)), 1);
  win::CDrawRecorder rec;
  tick_test::RecordRepaint(*m_chart, rec);
  CClientDC dc(m_chart.get());
  CRect client(0, 0, 360, 240), title, info;
  ASSERT_TRUE(m_chart->SplitTitleAndInfo(&dc, &title, &info, &client));
  // The day's 600 shares are 6 lots of 100.
  CStockKey* key = m_pane.m_pKey.get();
  std::string lots, shares;
  FormatQuoteValue("2330.TW", key->GetSymbolType(), key->GetSubType(), lots, 6.0,
                   FIELD_TOTAL_VOLUME, key->GetHistDailyField(FIELD_PREV_VOLUME),
                   GetSymbolDisplayField(key), nullptr, FALSE);
  FormatQuoteValue("2330.TW", key->GetSymbolType(), key->GetSubType(), shares, 600.0,
                   FIELD_TOTAL_VOLUME, key->GetHistDailyField(FIELD_PREV_VOLUME),
                   GetSymbolDisplayField(key), nullptr, FALSE);
  ASSERT_NE(lots, shares);
  const win::DrawRecord* date = nullptr;
  int lotTexts = 0, shareTexts = 0;
  for (const auto& r : rec.Records()) {
    if (r.op != "DrawText") continue;
    if (r.text == "2025/04/17") date = &r;
    if (r.text == lots) ++lotTexts;
    if (r.text == shares) ++shareTexts;
  }
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->colour, GetSymbolColor("2330.TW", &m_colors));
  EXPECT_NE(date->colour, Slot(27));
  EXPECT_EQ(lotTexts, 2) << "the title and the information block";
  EXPECT_EQ(shareTexts, 0);
}

TEST_F(HistTickChartTest, TipRowsReadTheDaysTick) {
  Create();
  m_chart->OnSymbolChanged();
  CTime day = HistTestDay(20250417);
  ASSERT_EQ(m_chart->SendMessage(kHistDateSelectedMsg, 0, reinterpret_cast<LPARAM>(&day)), 1);
  CStockKey* key = m_pane.m_pKey.get();
  // A volume area under the prices.
  m_chart->GetModeData()->SetVolume(2);
  m_chart->ApplyChartSettings();
  std::string rows[CTickChartWnd::kCursorRowCapacity][4];
  const RECT volume{0, 0, 0, 0};
  auto captions = [&](int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(rows[i][0]);
    return out;
  };
  using namespace tick_texts;
  std::vector<std::string> want;
  for (UINT id : {kName, kTime, kPrice, kChange, kRatio}) want.push_back(win::LoadStringText(id));
  const bool volumes = m_chart->HasVolume();
  if (volumes)
    for (UINT id : {kVolume, kTotal, kMinuteTime, kMinuteVolume})
      want.push_back(win::LoadStringText(id));
  // The second minute: 09:01, its close 10.30 against the day before's 10.00.
  int n = m_chart->GetInspectorRows(1, key, rows, FALSE, 0, TRUE, volume);
  ASSERT_EQ(captions(n), want);
  EXPECT_EQ(rows[1][1], "09:01:00");
  EXPECT_EQ(rows[2][1], "10.30");
  EXPECT_EQ(rows[2][2], "28");
  ASSERT_TRUE(volumes) << "the chart shows its volume area";
  EXPECT_EQ(rows[7][1], "09:01:00");
  // The minute's volume is signed.
  EXPECT_EQ(rows[8][1].substr(0, 1), "+") << rows[8][1];
  // No tick: the values are the no-data text.
  n = m_chart->GetInspectorRows(-1, key, rows, FALSE, 0, TRUE, volume);
  ASSERT_EQ(captions(n), want);
  const std::string none = win::LoadStringText(kNoData);
  EXPECT_EQ(rows[1][1], "--:--:--");
  for (int i : {2, 3, 4}) EXPECT_EQ(rows[i][1], none) << i;
  if (volumes)
    for (int i : {5, 6, 8}) EXPECT_EQ(rows[i][1], none) << i;
  // The value row at the cursor's price: a ratio against the day's reference with ratio labels.
  m_chart->GetModeData()->SetYLabel(2);
  n = m_chart->GetInspectorRows(1, key, rows, TRUE, 1050, TRUE, volume);
  ASSERT_EQ(n, static_cast<int>(want.size()) + 1);
  EXPECT_EQ(rows[n - 1][0], win::LoadStringText(kValue));
  EXPECT_EQ(rows[n - 1][1], "5.00");
  // The first day on record has no day before it: without a reference its price stays flat.
  CTime first = HistTestDay(20250416);
  ASSERT_EQ(m_chart->SendMessage(kHistDateSelectedMsg, 0, reinterpret_cast<LPARAM>(&first)), 1);
  ASSERT_EQ(m_chart->GetQuoteField(key, FIELD_REF_PRICE), FIELD_NO_VALUE);
  ASSERT_GE(m_chart->GetTickRecordCount(key, 1), 1);
  m_chart->GetInspectorRows(0, key, rows, FALSE, 0, TRUE, volume);
  EXPECT_EQ(rows[2][1], "10.00");
  EXPECT_EQ(rows[2][2], "27");
}

// The hub as the field colour settings reach it: only its title library.
class CHistTitleLink : public CNullStockMgrLink {
 public:
  CQOTitleMgr* GetTitleMgr() const override { return &m_titles; }
  mutable CQOTitleMgr m_titles;
};
CHistTitleLink g_histTitleLink;
IStockMgrLink* HistTitleLink() { return &g_histTitleLink; }
IStockMgrLink* HistProgramLink() { return g_pStockMgr; }

TEST_F(HistTickChartTest, RisingRatioTakesTheFallingColourWhenTheSchemeSwapsIt) {
  m_pane.m_nResolved = 1;
  Create();
  m_chart->OnSymbolChanged();
  CTime day = HistTestDay(20250417);
  ASSERT_EQ(m_chart->SendMessage(kHistDateSelectedMsg, 0, reinterpret_cast<LPARAM>(&day)), 1);
  std::string ratio;
  ASSERT_GT(m_pane.m_pKey->GetHistDailyFieldString(FIELD_CHANGE_RATIO, ratio, 0), 0);
  ASSERT_NE(Slot(28), Slot(29));
  auto ratioColours = [&] {
    win::CDrawRecorder rec;
    tick_test::RecordRepaint(*m_chart, rec);
    std::vector<COLORREF> out;
    for (const auto& r : rec.Records())
      if (r.op == "DrawText" && r.text == ratio) out.push_back(r.colour);
    return out;
  };
  // The title and the block: rising.
  EXPECT_EQ(ratioColours(), (std::vector<COLORREF>{Slot(28), Slot(28)}));
  SetStockMgrLinkSource(&HistTitleLink);
  const std::vector<int>& fields = g_histTitleLink.m_titles.GetFieldTable();
  const auto it = std::find(fields.begin(), fields.end(), FIELD_CHANGE_RATIO);
  ASSERT_NE(it, fields.end());
  std::vector<UINT> list(fields.size() * 3, static_cast<UINT>(FIELD_COLOR_RULE));
  list[static_cast<size_t>(it - fields.begin()) * 3 + static_cast<size_t>(m_colors.GetStyle())] =
      static_cast<UINT>(FIELD_COLOR_FOLLOW_SWAP);
  m_colors.SetFieldColorList(list);
  const std::vector<COLORREF> swapped = ratioColours();
  m_colors.SetFieldColorList({});
  SetStockMgrLinkSource(&HistProgramLink);
  EXPECT_EQ(swapped, (std::vector<COLORREF>{Slot(29), Slot(29)}));
}

}  // namespace
