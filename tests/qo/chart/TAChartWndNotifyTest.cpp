// The analysis chart's data notices and its real-time path, over a key the test fills itself:
// which notices reach the real-time update, the working reserve it hands the model, which part
// of the window it repaints, and what it logs.
#include "qo/chart/TAChartWnd.h"
#include "tests/qo/chart/ChartWndFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "qo/base/AppLog.h"
#include "qo/chart/KChartModeData.h"
#include "qo/pane/PaneRecord.h"
#include "qo/ta/TAObj.h"
#include "qo/ta/ToolItem.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/TestAppHost.h"
#include "support/TestEnv.h"
#include "win/Time.h"

namespace {

constexpr int32_t kNoticeDay = 20261216;
constexpr int kTickFreq = 1;
constexpr int kMinuteFreq = 2;
constexpr int32_t kTime = 36000;   // the key's trade time before a notice
constexpr int32_t kVolume = 4321;  // the key's day volume before a notice

// The chart over the test's own key and colours.
class CNotifyChart : public CTAChartWnd {
 public:
  CColorScheme* GetFrameColorTable() override { return colors; }
  CStockKey* GetStockKey() const override { return key; }
  CColorScheme* colors = nullptr;
  CStockKey* key = nullptr;
  int paints = 0;

 protected:
  void OnPaint() override {
    ++paints;
    CTAChartWnd::OnPaint();
  }
};

// The application object as far as the chart asks it: the performance log switch and the
// counter's ticks per millisecond.
class CPerfApp : public CTestAppHost {
 public:
  explicit CPerfApp(bool bLogPerformance) {
    m_bLogPerformance = bLogPerformance ? TRUE : FALSE;
    LARGE_INTEGER f{};
    QueryPerformanceFrequency(&f);
    m_nTicksPerMs = f.QuadPart / 1000;
  }
};

// A key of the day: valid quote, trading unit 1, trade time and day volume set.
std::unique_ptr<CStockKey> DayKey(int symbolType) {
  auto key = std::make_unique<CStockKey>(kSymbol, symbolType, 0);
  key->SetQuoteValid(true);
  key->SetEndDate(kNoticeDay);
  key->SetDBLotSize(1);
  key->SetField(128, 1);
  key->SetField(FIELD_TIME, kTime);
  key->SetField(FIELD_LAST_PRICE, 1000);
  key->SetField(FIELD_TOTAL_VOLUME, kVolume);
  return key;
}

// n trades a second apart from 09:00, prices swinging between 990 and 1010; the last one's
// price can be given.
void SetTicks(CStockKey* key, int n, int32_t lastPrice = 0) {
  std::vector<int32_t> values;
  for (int i = 0; i < n; ++i) {
    const int32_t price = i == n - 1 && lastPrice ? lastPrice : 990 + (i * 7) % 21;
    values.insert(values.end(), {32400 + i, price, 1});
  }
  key->SetTickList(TICK_TRADES, {FIELD_TIME, FIELD_LAST_PRICE, FIELD_TICK_VOLUME}, values);
}

// n one-minute bars from 09:01.
void SetMinutes(CStockKey* key, int n) {
  std::vector<int32_t> values;
  for (int i = 0; i < n; ++i) {
    const int32_t p = 990 + (i * 7) % 21;
    values.insert(values.end(), {32460 + 60 * i, p, p + 5, p - 5, p + 1, 3});
  }
  key->SetTickList(TICK_MINUTES,
                   {FIELD_TIME, FIELD_OPEN_PRICE, FIELD_HIGH_PRICE, FIELD_LOW_PRICE,
                    FIELD_LAST_PRICE, FIELD_TICK_VOLUME},
                   values);
}

// Date of day j of 2025 and 2026, the 1st to the 28th of each month.
int32_t DayDate(int j) { return (2025 + j / 336) * 10000 + (j / 28 % 12 + 1) * 100 + j % 28 + 1; }

// n daily bars from day `first` on.
void SetDays(CStockKey* key, int n, int first = 0) {
  std::vector<QOHistData> bars;
  for (int i = 0; i < n; ++i) {
    QOHistData bar{};
    bar.nDate = DayDate(first + i);
    bar.nOpen = bar.nClose = 990 + (i * 7) % 21;
    bar.nHigh = bar.nOpen + 5;
    bar.nLow = bar.nOpen - 5;
    bar.dVolume = 10;
    bars.push_back(bar);
  }
  key->SetHistData(8, bars, bars.back().nDate);
}

// A quote or tick notice: the symbol id, the count and the listed field ids; the values follow
// the 24 id slots, as the engine lays them out.
struct QuoteNotice {
  char bytes[MV_NOTIFY_DATA_SIZE] = {};
  QuoteNotice(const std::string& id, int32_t count, const std::vector<int16_t>& ids) {
    NotifySymbolQuote q{};
    std::strncpy(q.szID, id.c_str(), sizeof q.szID - 1);
    q.nCount = count;
    for (size_t i = 0; i < ids.size() && i < MV_NOTIFY_MAX_FIELDS; ++i) q.anFieldID[i] = ids[i];
    std::memcpy(bytes, &q, sizeof q);
  }
  NotifySymbolQuote* operator->() { return reinterpret_cast<NotifySymbolQuote*>(bytes); }
};

// A TA data notice: data type at 20, the series text from 32 (up to 24 bytes, unterminated
// when it fills them).
struct TADataNotice {
  char bytes[MV_NOTIFY_DATA_SIZE] = {};
  TADataNotice(int16_t type, const std::string& text) {
    std::strncpy(bytes, kSymbol, MV_SYMBOL_ID_SIZE - 1);
    std::memcpy(bytes + 20, &type, sizeof type);
    std::memcpy(bytes + 32, text.data(), std::min<size_t>(text.size(), 24));
  }
};

class TAChartWndNotifyTest : public ChartWndFixture<CRecordKPane, CNotifyChart> {
 protected:
  // A pane and chart of 100 slots at the frequency over the key, loaded.
  void Load(int freq, std::unique_ptr<CStockKey> key,
            const std::function<void(CKChartModeData*)>& settings = nullptr) {
    if (m_pane) m_pane->DestroyWindow();
    m_pane = nullptr;
    m_key = std::move(key);
    CStockKey* k = m_key.get();
    ASSERT_NO_FATAL_FAILURE(
        MakePaneAndChart(kSymbol, freq, 806, 300, false, [k](CNotifyChart& c) { c.key = k; }));
    if (settings) settings(Data());
    m_chart->InitChart();
    ASSERT_GT(m_chart->GetTotalSlots(), 0);
  }
  CTAObj* Model() const { return m_chart->GetTAObj(); }
  // What the window would repaint; empty when nothing.
  CRect Pending() {
    CRect rc;
    m_chart->GetUpdateRect(&rc);
    return rc;
  }
  CRect Client() {
    CRect rc;
    m_chart->GetClientRect(&rc);
    return rc;
  }

  std::unique_ptr<CStockKey> m_key;
};

TEST_F(TAChartWndNotifyTest, QuoteNoticesReachTheRealTimeUpdateOnlyWhenTheyMatter) {
  enum Change { kKeep, kNewTime, kNewVolume, kNewPriceOnly };
  struct Case {
    const char* what;
    int freq, symbolType, type;
    std::string id;
    int32_t count;
    std::vector<int16_t> ids;
    Change change;
    bool updates;
  };
  const std::vector<Case> cases{
      {"the watched minute field", kMinuteFreq, 1, 5, kSymbol, 1, {51}, kNewVolume, true},
      {"no field ids: anything", kMinuteFreq, 1, 4, kSymbol, 0, {}, kNewVolume, true},
      {"the read id", kMinuteFreq, 1, 5, "RD.TW", 1, {51}, kNewTime, true},
      {"another symbol", kMinuteFreq, 1, 5, "2317.TW", 1, {51}, kNewVolume, false},
      {"fields not watched", kMinuteFreq, 1, 5, kSymbol, 2, {3, 4}, kNewVolume, false},
      {"field 1 on a minute chart", kMinuteFreq, 1, 5, kSymbol, 1, {1}, kNewVolume, false},
      {"field 1 on a tick chart", kTickFreq, 1, 5, kSymbol, 1, {1}, kNewVolume, true},
      {"field 2 for symbol type 2", kMinuteFreq, 2, 5, kSymbol, 1, {2}, kNewVolume, true},
      {"field 2 for symbol type 9", kMinuteFreq, 9, 4, kSymbol, 1, {2}, kNewVolume, true},
      {"not for symbol type 1", kMinuteFreq, 1, 5, kSymbol, 1, {2}, kNewVolume, false},
      // The count claims more ids than the record holds: the first value (51) is no id.
      {"ids stop at 24", kMinuteFreq, 1, 5, kSymbol, 30, std::vector<int16_t>(24, 3), kNewVolume,
       false},
      // The key's trade time and day volume against what the pane kept of them.
      {"a new trade time", kMinuteFreq, 1, 5, kSymbol, 1, {51}, kNewTime, true},
      {"a trade in the same second", kMinuteFreq, 1, 5, kSymbol, 1, {51}, kNewVolume, true},
      {"time and volume as kept", kMinuteFreq, 1, 5, kSymbol, 1, {51}, kKeep, false},
      {"a new price without a trade", kMinuteFreq, 1, 5, kSymbol, 1, {51}, kNewPriceOnly, false},
      {"a tick chart updates anyway", kTickFreq, 1, 5, kSymbol, 1, {1}, kKeep, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto key = DayKey(c.symbolType);
    key->SetReadID("RD.TW");
    SetMinutes(key.get(), 50);
    SetTicks(key.get(), 150);
    ASSERT_NO_FATAL_FAILURE(Load(c.freq, std::move(key)));
    const int bars = Model()->GetBarCount();
    ASSERT_EQ(bars, c.freq == kTickFreq ? 150 : 50);

    // The pane keeps its values, then the key takes the notice: a new bar, perhaps a new time,
    // day volume or price.
    m_pane->RememberQuote(m_key.get());
    SetMinutes(m_key.get(), 51);
    SetTicks(m_key.get(), 151);
    m_key->SetField(FIELD_TIME, c.change == kNewTime ? kTime + 1 : kTime);
    m_key->SetField(FIELD_TOTAL_VOLUME, c.change == kNewVolume ? kVolume + 3 : kVolume);
    m_key->SetField(FIELD_LAST_PRICE, c.change == kNewPriceOnly ? 1002 : 1000);
    QuoteNotice notice(c.id, c.count, c.ids);
    notice->anValue[0] = 51;
    m_chart->OnDataNotify(c.type, notice.bytes, 1);
    EXPECT_EQ(Model()->GetBarCount(), c.updates ? bars + 1 : bars);
  }
}

TEST_F(TAChartWndNotifyTest, TickChartReserveGivesWayToNewTicksUntilTheyNoLongerFit) {
  auto key = DayKey(1);
  SetTicks(key.get(), 200);
  ASSERT_NO_FATAL_FAILURE(Load(kTickFreq, std::move(key)));
  // 100 slots, a fifth of them kept empty right of the newest tick.
  ASSERT_EQ(m_chart->GetVisibleBars(), 100);
  ASSERT_EQ(m_chart->GetReserveBars(), 20);
  ASSERT_EQ(m_chart->GetTotalSlots(), 220);
  ASSERT_EQ(m_chart->GetLastVisible(), 219);

  // Five ticks fill five empty slots: the model works with 15, nothing scrolls.
  SetTicks(m_key.get(), 205);
  m_chart->UpdateTickNow();
  EXPECT_EQ(Model()->GetBarCount(), 205);
  EXPECT_EQ(Model()->GetRightIndex(), 15);
  EXPECT_EQ(m_chart->GetReserveBars(), 20) << "the window's own reserve stays";
  EXPECT_EQ(m_chart->GetTotalSlots(), 220);
  EXPECT_EQ(m_chart->GetLastVisible(), 219);
  EXPECT_EQ(m_chart->GetFirstVisible(), 120);
  EXPECT_TRUE(m_chart->IsIncremental());
  EXPECT_EQ(m_pane->Scroll().nPos, 120);

  // 21 more do not fit into the empty slots: a full reserve again, the view to the newest slot.
  SetTicks(m_key.get(), 226);
  m_chart->UpdateTickNow();
  EXPECT_EQ(Model()->GetBarCount(), 226);
  EXPECT_EQ(Model()->GetRightIndex(), 20);
  EXPECT_EQ(m_chart->GetTotalSlots(), 246);
  EXPECT_EQ(m_chart->GetLastVisible(), 245);
  EXPECT_EQ(m_chart->GetFirstVisible(), 146);
  EXPECT_TRUE(m_chart->IsIncremental()) << "set again after the full calculation";
  const SCROLLINFO info = m_pane->Scroll();
  EXPECT_EQ(info.nMax, 245);
  EXPECT_EQ(info.nPos, 146);
}

TEST_F(TAChartWndNotifyTest, MinuteChartReserveGivesWayToNewBarsUntilTheyNoLongerFit) {
  auto key = DayKey(1);
  SetMinutes(key.get(), 150);
  ASSERT_NO_FATAL_FAILURE(Load(kMinuteFreq, std::move(key)));
  ASSERT_EQ(m_chart->GetReserveBars(), 3);
  ASSERT_EQ(m_chart->GetTotalSlots(), 153);
  ASSERT_EQ(m_chart->GetLastVisible(), 152);

  SetMinutes(m_key.get(), 152);
  m_chart->UpdateTickNow();
  EXPECT_EQ(Model()->GetBarCount(), 152);
  EXPECT_EQ(Model()->GetRightIndex(), 1);
  EXPECT_EQ(m_chart->GetTotalSlots(), 153);
  EXPECT_EQ(m_chart->GetLastVisible(), 152);

  // Four more overrun the one empty slot left: three again, the view to the newest slot.
  SetMinutes(m_key.get(), 156);
  m_chart->UpdateTickNow();
  EXPECT_EQ(Model()->GetBarCount(), 156);
  EXPECT_EQ(Model()->GetRightIndex(), 3);
  EXPECT_EQ(m_chart->GetTotalSlots(), 159);
  EXPECT_EQ(m_chart->GetLastVisible(), 158);
  EXPECT_EQ(m_pane->Scroll().nPos, 158 - m_chart->GetVisibleBars() + 1);
}

TEST_F(TAChartWndNotifyTest, AViewScrolledBackStaysWhereItIs) {
  auto key = DayKey(1);
  SetTicks(key.get(), 300);
  ASSERT_NO_FATAL_FAILURE(Load(kTickFreq, std::move(key)));
  ASSERT_TRUE(m_chart->ScrollView(-150));
  const int first = m_chart->GetFirstVisible();
  const int last = m_chart->GetLastVisible();
  ASSERT_LT(last, 200);

  SetTicks(m_key.get(), 310);
  m_chart->UpdateTickNow();
  EXPECT_EQ(Model()->GetBarCount(), 310);
  EXPECT_EQ(m_chart->GetFirstVisible(), first);
  EXPECT_EQ(m_chart->GetLastVisible(), last);
  // The scroll range still takes in the new ticks.
  EXPECT_EQ(m_pane->Scroll().nMax, m_chart->GetTotalSlots() - 1);
  EXPECT_EQ(m_pane->Scroll().nPos, first);
}

TEST_F(TAChartWndNotifyTest, ATickListNoticeOnADailyChartScrolledBackKeepsTheSameBars) {
  auto key = DayKey(1);
  SetDays(key.get(), 300);
  ASSERT_NO_FATAL_FAILURE(Load(8, std::move(key)));
  ASSERT_EQ(Model()->GetBarCount(), 300);
  ASSERT_TRUE(m_chart->ScrollView(-30));
  const int first = m_chart->GetFirstVisible();
  const int last = m_chart->GetLastVisible();
  int modelFirst = -1, modelLast = -1;
  Model()->GetVisibleRange(modelFirst, modelLast);

  char other[MV_NOTIFY_DATA_SIZE] = {};
  std::strncpy(other, kSymbol, MV_SYMBOL_ID_SIZE - 1);
  const int16_t minutes = 51;  // not the kind a daily chart watches
  std::memcpy(other + 20, &minutes, sizeof minutes);
  m_chart->OnDataNotify(6, other, 1);
  EXPECT_EQ(m_chart->GetFirstVisible(), first);

  NotifyTickListChange change{};
  std::strncpy(change.szID, kSymbol, sizeof change.szID - 1);
  change.nTickIndex = 1;
  char record[MV_NOTIFY_DATA_SIZE] = {};
  std::memcpy(record, &change, sizeof change);
  m_chart->OnDataNotify(6, record, 1);
  EXPECT_EQ(m_chart->GetFirstVisible(), first);
  EXPECT_EQ(m_chart->GetLastVisible(), last);
  EXPECT_EQ(m_pane->Scroll().nPos, first);
  int nowFirst = -1, nowLast = -1;
  Model()->GetVisibleRange(nowFirst, nowLast);
  EXPECT_EQ(nowFirst, modelFirst);
  EXPECT_EQ(nowLast, modelLast);
}

TEST_F(TAChartWndNotifyTest, AnUpdateOfTheNewestTickRepaintsOnlyItsBandAndTheTitleLines) {
  auto key = DayKey(1);
  SetTicks(key.get(), 200);
  // A moving average gives the main chart a title line.
  ASSERT_NO_FATAL_FAILURE(Load(kTickFreq, std::move(key), [](CKChartModeData* data) {
    CKChartMainSetting* main = data->GetMainSetting(kTickFreq);
    main->SetMAShown(0, true);
    main->SetMAPeriod(0, 5);
  }));
  m_chart->UpdateTickNow();  // the band of the newest bar is known from the first update on
  m_chart->ValidateRect(nullptr);

  // The newest tick changes its price inside the shown range: no bar added, no label moved.
  SetTicks(m_key.get(), 200, 1001);
  m_chart->UpdateTickNow();
  const CRect pending = Pending();
  ASSERT_FALSE(pending.IsRectEmpty());
  const CRect title = Model()->GetSubChartRect(m_chart, 0);
  ASSERT_FALSE(title.IsRectEmpty());
  // The title lines go across the whole window, and the quote's title strip above the chart,
  // whose price changed, is drawn again.
  EXPECT_EQ(pending.left, 0);
  EXPECT_EQ(pending.right, Client().right);
  EXPECT_EQ(pending.top, m_chart->GetTitleStrip().top);
  EXPECT_EQ(pending.bottom,
            std::max(m_chart->GetChartArea().bottom, m_chart->GetTimeAxisStrip().bottom));

  // A new tick repaints the whole window.
  m_chart->ValidateRect(nullptr);
  SetTicks(m_key.get(), 201);
  m_chart->UpdateTickNow();
  EXPECT_EQ(Pending(), Client());
}

TEST_F(TAChartWndNotifyTest, ThePartialRepaintIsLoggedOnlyWithThePerformanceLogOn) {
  const std::filesystem::path dir = QoTestScratch() / "TAChartWndNotifyLog";
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(QoLog().Open(dir.string().c_str(), "Qo", "QO", FALSE, TRUE));
  auto read = [&] {
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      std::ifstream in(entry.path());
      all += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return all;
  };
  auto key = DayKey(1);
  SetTicks(key.get(), 200);
  ASSERT_NO_FATAL_FAILURE(Load(kTickFreq, std::move(key)));
  m_chart->UpdateTickNow();

  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "performance log on" : "performance log off");
    CPerfApp app(on);
    m_chart->ValidateRect(nullptr);
    SetTicks(m_key.get(), 200, on ? 1002 : 1001);
    m_chart->UpdateTickNow();
    ASSERT_FALSE(Pending().IsRectEmpty());
    ASSERT_NE(Pending(), Client()) << "the partial repaint ran";
    const std::string log = read();
    EXPECT_EQ(log.find("TAChartWnd DoUpdateTick InvaliateLastKRect(L:") != std::string::npos, on);
  }
  QoLog().Close();
}

TEST_F(TAChartWndNotifyTest, ServerSeriesNoticesReloadOnlyTheSeriesTheyName) {
  const std::string full = "ABCDEFGHIJKLMNOPQRSTUVWX";  // fills the record's text field
  struct Case {
    const char* what;
    int accepted;
    int16_t type;
    std::string settingText, noticeText;
    bool reloads;
  };
  const int type38 = CTAObj::GetDataTypeForIndicator(38);
  for (const Case& c : std::vector<Case>{
           {"type and text", 1, static_cast<int16_t>(type38), "QQ1", "QQ1", true},
           {"not accepted", 0, static_cast<int16_t>(type38), "QQ1", "QQ1", false},
           {"another text", 1, static_cast<int16_t>(type38), "QQ1", "QQ2", false},
           {"another data type", 1, static_cast<int16_t>(type38 + 1), "QQ1", "QQ1", false},
           {"a text to the field's end", 1, static_cast<int16_t>(type38), full, full, true},
       }) {
    SCOPED_TRACE(c.what);
    auto key = DayKey(1);
    SetMinutes(key.get(), 50);
    ASSERT_NO_FATAL_FAILURE(Load(kMinuteFreq, std::move(key), [&](CKChartModeData* data) {
      CKChartSubSetting* sub = data->GetSubSetting(kMinuteFreq, 0);
      sub->SetIndicatorId(0, 38);
      sub->SetIndicatorId(1, 38);
      sub->SetParamText(c.settingText);
      sub->SetShown(true);
    }));
    ASSERT_EQ(Model()->GetSubIndicators().size(), 1u);
    m_chart->ValidateRect(nullptr);
    TADataNotice notice(c.type, c.noticeText);
    notice.bytes[56] = 'Z';  // past the record's end
    m_chart->OnDataNotify(9, notice.bytes, c.accepted);
    EXPECT_EQ(!Pending().IsRectEmpty(), c.reloads);
  }
}

TEST_F(TAChartWndNotifyTest, ReloadDisplayAndNewsDateNoticesRepaintOnlyWhenTheyApply) {
  // A record with the symbol id at 0 and a date text at 5 (the news notices).
  auto record = [](const std::string& id, const char* date) {
    std::vector<char> r(MV_NOTIFY_DATA_SIZE, 0);
    std::memcpy(r.data(), id.data(), std::min<size_t>(id.size(), MV_SYMBOL_ID_SIZE - 1));
    if (date) std::memcpy(r.data() + 5, date, std::strlen(date));
    return r;
  };
  struct Case {
    const char* what;
    int type, accepted;
    std::string id;
    bool showDR;
    const char* date;
    bool repaints;
    int floor;
  };
  for (const Case& c : std::vector<Case>{
           {"reload accepted", 2, 1, kSymbol, false, nullptr, true, 0},
           {"reload not accepted", 2, 0, kSymbol, false, nullptr, false, 0},
           {"markers of the symbol", 8, 1, kSymbol, true, nullptr, true, 0},
           {"markers of another symbol", 8, 1, "2317.TW", true, nullptr, false, 0},
           {"markers not shown", 8, 1, kSymbol, false, nullptr, false, 0},
           {"news date", 12, 1, "", false, "20261130", false, 20261130},
           {"news date again", 16, 1, "", false, "20261201", false, 20261201},
           {"news date once more", 17, 1, "", false, "20261202", false, 20261202},
           {"a notice the chart ignores", 7, 1, kSymbol, true, nullptr, false, 0},
       }) {
    SCOPED_TRACE(c.what);
    auto key = DayKey(1);
    SetDays(key.get(), 120);
    ASSERT_NO_FATAL_FAILURE(
        Load(8, std::move(key), [&](CKChartModeData* data) { data->SetShowDR(c.showDR); }));
    m_chart->UpdateWindow();
    m_chart->ValidateRect(nullptr);
    const int paints = m_chart->paints;
    std::vector<char> r = record(c.id, c.date);
    m_chart->OnDataNotify(c.type, r.data(), c.accepted);
    EXPECT_EQ(m_chart->paints > paints || !Pending().IsRectEmpty(), c.repaints);
    EXPECT_EQ(m_chart->GetNewsDateFloor(), c.floor);
  }
}

TEST_F(TAChartWndNotifyTest, AZoomSinceTheLastLayoutTakesTheResizePathFirst) {
  auto key = DayKey(1);
  SetTicks(key.get(), 300);
  ASSERT_NO_FATAL_FAILURE(Load(kTickFreq, std::move(key)));
  const int before = m_chart->GetVisibleBars();
  ASSERT_EQ(Data()->ZoomIn(), 1);
  const int wanted = m_chart->CalcKSize(m_chart->GetChartArea().Width(), Data()->GetBarWidth());
  ASSERT_LT(wanted, before);

  m_chart->UpdateTickNow();
  EXPECT_EQ(m_chart->GetVisibleBars(), wanted);
  EXPECT_EQ(m_pane->Scroll().nPage, static_cast<UINT>(wanted));
  EXPECT_EQ(m_chart->GetLastVisible(), m_chart->GetTotalSlots() - 1);
  EXPECT_EQ(m_chart->GetFirstVisible(), m_chart->GetLastVisible() - wanted + 1);
}

TEST_F(TAChartWndNotifyTest, ATickListNoticeOnATickChartTakesTheCorrectedTicks) {
  auto key = DayKey(1);
  SetTicks(key.get(), 200);
  ASSERT_NO_FATAL_FAILURE(Load(kTickFreq, std::move(key)));
  ASSERT_EQ(Model()->GetBarCount(), 200);
  m_chart->ValidateRect(nullptr);

  // The engine corrects the newest tick's price and says so for tick 200 (1-based).
  SetTicks(m_key.get(), 200, 1009);
  NotifyTickListChange change{};
  std::strncpy(change.szID, kSymbol, sizeof change.szID - 1);
  change.nTickIndex = 1;
  change.nStart = 200;
  change.nCount = 1;
  char record[MV_NOTIFY_DATA_SIZE] = {};
  std::memcpy(record, &change, sizeof change);
  m_chart->OnDataNotify(6, record, 1);
  const QOHistData* bar = Model()->GetRealtimeBar(199);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->nClose, 1009);
  EXPECT_FALSE(Pending().IsRectEmpty());
  EXPECT_EQ(m_pane->Scroll().nMax, m_chart->GetTotalSlots() - 1);
}

TEST_F(TAChartWndNotifyTest, AHistoryNoticeReloadsAndKeepsTheToolCursorWhereItWas) {
  for (const bool atLast : {true, false}) {
    SCOPED_TRACE(atLast ? "cursor at the newest bar" : "cursor elsewhere");
    auto key = DayKey(1);
    SetTicks(key.get(), 200);
    ASSERT_NO_FATAL_FAILURE(Load(kTickFreq, std::move(key)));
    ASSERT_TRUE(m_chart->ScrollView(-50));
    m_chart->SetCursorAtLastBar(atLast ? TRUE : FALSE);
    m_chart->ValidateRect(nullptr);

    SetTicks(m_key.get(), 260);
    char record[MV_NOTIFY_DATA_SIZE] = {};
    std::strncpy(record, kSymbol, MV_SYMBOL_ID_SIZE - 1);
    m_chart->OnDataNotify(10, record, 1);
    EXPECT_EQ(Model()->GetBarCount(), 260);
    EXPECT_EQ(m_pane->Scroll().nMax, m_chart->GetTotalSlots() - 1);
    EXPECT_FALSE(Pending().IsRectEmpty());
    EXPECT_EQ(m_chart->IsCursorAtLastBar() != FALSE, atLast);
  }
}

TEST_F(TAChartWndNotifyTest, ThePaneKeepsTheKeysValuesFromBeforeItTookTheNotice) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  m_pane = new CRecordKPane;
  ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400),
                               nullptr, 0));
  Data()->ApplyDefaults();
  Data()->SetFreq(8);
  MakeBareFrequency(Data(), 8);
  Data()->SetSymbolID(kSymbol, TRUE, FALSE);
  m_pane->SetNeedUpdate();
  CStockKey* key = m_pane->GetStockKey();
  ASSERT_NE(key, nullptr);
  const int32_t time = key->GetField(FIELD_TIME);
  const int32_t volume = key->GetField(FIELD_TOTAL_VOLUME);

  QuoteNotice notice(kSymbol, 3, {FIELD_TIME, FIELD_LAST_PRICE, FIELD_TOTAL_VOLUME});
  notice->anValue[0] = time + 5;
  notice->anValue[1] = 777;
  notice->anValue[2] = volume + 100;
  m_pane->SendMessage(1124, MVS_SymbolChange, reinterpret_cast<LPARAM>(notice.bytes));
  EXPECT_EQ(key->GetField(FIELD_TIME), time + 5) << "the key took the notice";
  EXPECT_EQ(m_pane->GetRememberedQuote(0), time);
  EXPECT_EQ(m_pane->GetRememberedQuote(1), volume);
}

}  // namespace

TEST_F(TAChartWndNotifyTest, PlacedObjectsStayOnTheirBarsWhenAHistoryNoticeBringsOlderBars) {
  // 200 days from day 50 on; the history notice then brings days 0-49 in front of them.
  auto key = DayKey(1);
  SetDays(key.get(), 200, 50);
  ASSERT_NO_FATAL_FAILURE(Load(8, std::move(key)));
  CPaneRecord* record = m_pane->GetPaneRecord();
  record->SetToolDataCommand(kSymbol);
  const int shown = m_chart->GetLastVisible() - 10;  // bar index = day - 50
  ToolItem line;
  line.nKind = 1;
  line.strAreaKey = "2";
  line.nFrequency = 8;
  line.anchors[0] = {DayDate(shown + 50), 0, 1000.0, shown};
  line.anchors[1] = {DayDate(5 + 50), 0, 990.0, 5};  // far left of the bars the model holds
  record->AddTool(line);
  // A point never found gets its bar when the scroll range is set again.
  ToolItem mark = line;
  mark.nKind = 2;
  mark.anchors[0].nBarPos = -1;
  record->AddTool(mark);
  m_chart->UpdateScrollBar(m_chart->GetTotalSlots(), 100, m_chart->GetFirstVisible());
  EXPECT_EQ(record->GetToolData()[1].anchors[0].nBarPos, shown);

  SetDays(m_key.get(), 250, 0);
  char notice[MV_NOTIFY_DATA_SIZE] = {};
  std::strncpy(notice, kSymbol, MV_SYMBOL_ID_SIZE - 1);
  m_chart->OnDataNotify(10, notice, 1);
  ASSERT_EQ(Model()->GetBarCount(), 250);
  for (const ToolItem& item : record->GetToolData()) {
    SCOPED_TRACE(item.nKind);
    EXPECT_EQ(item.anchors[0].nBarPos, shown + 50);  // found again by its date
    EXPECT_EQ(item.anchors[1].nBarPos, 5 + 50);      // moved by the bars that came in front
  }
  // The page keeps the new places.
  ToolDataList stored;
  g_pToolDataStore->ParseSection(kSymbol, record->GetToolDataText(), stored);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].anchors[0].nBarPos, shown + 50);
  EXPECT_EQ(stored[1].anchors[1].nBarPos, 55);
}
