// Loading bars, fitting the main series to the view and merging real-time data into it.
#include <gtest/gtest.h>

#include "qo/ta/TADate.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "tests/qo/ta/TATestSupport.h"

namespace {

QOHistData SeriesBar(int32_t date, int32_t close, double volume = 100.0, int32_t time = 0) {
  QOHistData r{};
  r.nDate = date;
  r.nTime = time;
  r.nOpen = close - 1;
  r.nHigh = close + 2;
  r.nLow = close - 2;
  r.nClose = close;
  r.dVolume = volume;
  return r;
}

// Weekday history ending on `last`, one bar per step of `stepDays` calendar days.
std::vector<QOHistData> History(int n, int32_t last, int stepDays = 1) {
  std::vector<QOHistData> v;
  int64_t day = ta::DayNumber(last);
  for (int i = 0; i < n; ++i) {
    while (ta::DayOfWeek(ta::FromDayNumber(day)) % 6 == 0) --day;
    v.insert(v.begin(), SeriesBar(ta::FromDayNumber(day), 1000 + i));
    day -= stepDays;
  }
  for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)].nClose = 1000 + i;
  return v;
}

class BarSeries : public ::testing::Test {
 protected:
  void SetUp() override {
    key.SetQuoteValid(true);
    key.SetTradingDate(kToday);
    obj.SetModeData(&mode);
  }
  // Today's quote with one trade.
  void Quote(int32_t open, int32_t high, int32_t low, int32_t last, int32_t total) {
    key.SetField(FIELD_OPEN_PRICE, open);
    key.SetField(FIELD_HIGH_PRICE, high);
    key.SetField(FIELD_LOW_PRICE, low);
    key.SetField(FIELD_LAST_PRICE, last);
    key.SetField(FIELD_TOTAL_VOLUME, total);
    key.SetTickList(TICK_TRADES, {FIELD_TIME, FIELD_LAST_PRICE, FIELD_TICK_VOLUME},
                    {32400, last, total});
  }
  const QOHistData& Rec(int i) { return obj.GetMainData()->GetHist()[i]; }

  static constexpr int32_t kToday = 20240612;  // a Wednesday
  CStockKey key{"2330.TW", 1, 0};
  CTestKChartSettings mode;
  CTAObj obj;
};

}  // namespace

TEST_F(BarSeries, LoadingEdgeCases) {
  EXPECT_EQ(obj.LoadBars(nullptr, nullptr, 100, false), 0);
  EXPECT_EQ(obj.LoadBars(nullptr, &key, 0, false), 0);
  // No history and no trade yet: loads, nothing to show.
  EXPECT_EQ(obj.LoadBars(nullptr, &key, 100, false), 1);
  EXPECT_EQ(obj.GetBarCount(), 0);
  EXPECT_EQ(obj.GetRealtimeBarCount(), 0);
  EXPECT_EQ(obj.GetLotSize(), 1);

  key.SetHistData(8, History(30, 20240611));
  Quote(1050, 1060, 1040, 1055, 700);
  EXPECT_EQ(obj.LoadBars(nullptr, &key, 100, false), 1);
  EXPECT_EQ(obj.GetHistCount(), 30);
  EXPECT_EQ(obj.GetRealtimeBarCount(), 1);
  EXPECT_EQ(obj.GetBarCount(), 31);  // today extends the history
  EXPECT_EQ(obj.GetLastHistDate(), 20240611);
  EXPECT_EQ(obj.GetEndDate(), kToday);

  // History that already holds today: the real-time bar does not add one.
  auto withToday = History(30, kToday);
  key.SetHistData(8, withToday);
  EXPECT_EQ(obj.LoadBars(nullptr, &key, 100, false), 1);
  EXPECT_EQ(obj.GetBarCount(), 30);
}

TEST_F(BarSeries, FitMergesTodayAndRepairsTheCopy) {
  auto hist = History(30, 20240611);
  hist[25].nOpen = INT32_MIN;  // empty open: the close before
  hist[26].nOpen = hist[26].nHigh = hist[26].nLow = hist[26].nClose = 0;  // all empty: flat
  key.SetHistData(8, hist);
  Quote(1050, 1060, 1040, 1055, 700);
  ASSERT_EQ(obj.LoadBars(nullptr, &key, 100, false), 1);
  // S 20 slots, V 10 in view, F 2 before, R 5 forward, A 0 after.
  ASSERT_TRUE(obj.SetDataRange(&key, 20, 10, 2, 5, 0, 0, false));
  TADataSeriesRef main = obj.GetMainData();
  ASSERT_TRUE(main);
  EXPECT_EQ(main->GetAllocatedCount(), 22);
  EXPECT_EQ(main->GetCount(), 12);
  int first, last, end;
  ASSERT_TRUE(obj.GetVisibleRangeEx(first, last, end));
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 21);
  EXPECT_EQ(end, 12);
  // The newest 12 records shifted left by one; today is the last record in view.
  EXPECT_EQ(Rec(0).nDate, hist[19].nDate);
  EXPECT_EQ(Rec(10).nDate, 20240611);
  EXPECT_EQ(Rec(11).nDate, kToday);
  EXPECT_EQ(Rec(11).nClose, 1055);
  EXPECT_EQ(Rec(11).dVolume, 700.0);
  EXPECT_EQ(Rec(12).nDate, 0);
  EXPECT_EQ(obj.GetChangeAt(), 11);
  EXPECT_EQ(obj.GetLastDate(), kToday);
  EXPECT_EQ(obj.GetFirstDate(), hist[21].nDate);
  EXPECT_EQ(main->GetFutureDates().size(), 5u);
  EXPECT_EQ(main->GetFutureDates().front(), 20240613);

  const auto& calc = obj.GetCalcHist();
  ASSERT_EQ(calc.size(), 22u);
  // Index i of the copy is history record i + 19.
  EXPECT_EQ(calc[25 - 19].nOpen, hist[24].nClose);
  const QOHistData& flat = calc[26 - 19];
  EXPECT_EQ(flat.nOpen, calc[25 - 19].nClose);
  EXPECT_EQ(flat.nHigh, flat.nOpen);
  EXPECT_EQ(flat.nLow, flat.nOpen);
  EXPECT_EQ(flat.nClose, flat.nOpen);
  EXPECT_EQ(obj.HasVolume(), 1);
}

TEST_F(BarSeries, EmptyRangeAndRefit) {
  key.SetHistData(8, History(30, 20240611));
  Quote(1050, 1060, 1040, 1055, 700);
  ASSERT_EQ(obj.LoadBars(nullptr, &key, 100, false), 1);
  EXPECT_FALSE(obj.SetDataRange(nullptr, 20, 10, 0, 0, 0, 0, false));
  ASSERT_TRUE(obj.SetDataRange(&key, 0, 0, 0, 0, 0, 0, false));
  EXPECT_TRUE(obj.GetCalcHist().empty());
  int first, last, end;
  ASSERT_TRUE(obj.GetVisibleRangeEx(first, last, end));
  EXPECT_EQ(end, 0);
  // The window grows: the series is refetched for the new numbers.
  ASSERT_TRUE(obj.RefitDataRange(&key, 8, 8, 0, 0, 0));
  EXPECT_EQ(obj.GetMainData()->GetAllocatedCount(), 8);
  EXPECT_EQ(Rec(7).nDate, kToday);
  EXPECT_EQ(Rec(6).nDate, 20240611);
  // The same numbers again only reapply the range.
  const TADataSeriesRef before = obj.GetMainData();
  ASSERT_TRUE(obj.SetDataRange(&key, 8, 8, 0, 0, 0, 0, false));
  EXPECT_EQ(obj.GetMainData(), before);
}

TEST_F(BarSeries, AcknowledgeDateOfNoDateUsesTheLastRecord) {
  key.SetHistData(8, History(10, 20240607), TA_NO_DATE_MARK);
  Quote(1050, 1060, 1040, 1055, 700);
  ASSERT_EQ(obj.LoadBars(nullptr, &key, 100, false), 1);
  ASSERT_TRUE(obj.SetDataRange(&key, 10, 10, 0, 0, 0, 0, false));
  EXPECT_EQ(obj.GetLastHistDate(), 20240607);
  key.SetHistData(8, History(10, 20240607), 20240610);
  ASSERT_TRUE(obj.RefitDataRange(&key, 12, 12, 0, 0, 0));
  EXPECT_EQ(obj.GetLastHistDate(), 20240610);  // the later of the two
}

// Today's bar against the last history record for daily, weekly and monthly series.
TEST_F(BarSeries, TodayJoinsOrFollowsTheLastPeriod) {
  const struct {
    int freq;
    int32_t lastDate;
    bool joins;
  } cases[] = {
      {8, 20240611, false},   // daily: another day
      {9, 20240610, true},    // weekly: Monday of today's week
      {9, 20240607, false},   // weekly: the Friday before
      {10, 20240603, true},   // monthly: same month
      {10, 20240531, false},  // monthly: the month before
      {10, 20230612, false},  // monthly: same month a year earlier is another period
      {14, 20240611, true},   // quarterly: the newest bar is in today's month
      {14, 20240329, false},  // quarterly: a month has begun since the newest bar
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.freq << " " << c.lastDate);
    CTAObj model;
    model.SetModeData(&mode);
    mode.SetFreq(c.freq);
    std::vector<QOHistData> hist = {SeriesBar(20230103, 900, 50.0), SeriesBar(c.lastDate, 1000, 300.0)};
    key.SetHistData(c.freq, hist);
    Quote(1010, 1090, 960, 1080, 700);
    ASSERT_EQ(model.LoadBars(nullptr, &key, 100, false), 1);
    ASSERT_TRUE(model.SetDataRange(&key, 2, 2, 0, 0, 0, 0, false));
    const QOHistData* recs = model.GetMainData()->GetHist();
    if (c.joins) {
      EXPECT_EQ(recs[1].nDate, c.lastDate);
      EXPECT_EQ(recs[1].nOpen, 999);
      EXPECT_EQ(recs[1].nHigh, 1090);  // max of both
      EXPECT_EQ(recs[1].nLow, 960);    // min of both
      EXPECT_EQ(recs[1].nClose, 1080);
      EXPECT_EQ(recs[1].dVolume, 1000.0);  // base + today
      EXPECT_EQ(recs[0].nDate, 20230103);
    } else {
      EXPECT_EQ(recs[1].nDate, kToday);
      EXPECT_EQ(recs[1].nClose, 1080);
      EXPECT_EQ(recs[1].dVolume, 700.0);
      EXPECT_EQ(recs[0].nDate, c.lastDate);
    }
    EXPECT_EQ(model.GetChangeAt(), 1);
  }
}

// Notices on a weekly chart: within the week today's values join the week's bar on top of the
// history's part of the week; the next week starts a bar of its own.
TEST_F(BarSeries, WeeklyNoticesJoinTheWeekThenStartTheNext) {
  mode.SetFreq(9);
  key.SetHistData(9,
                  {SeriesBar(20240527, 800, 40.0), SeriesBar(20240603, 900, 50.0), SeriesBar(20240610, 1000, 300.0)});
  Quote(1010, 1090, 960, 1080, 700);
  ASSERT_EQ(obj.LoadBars(nullptr, &key, 100, false), 1);
  ASSERT_EQ(obj.GetBarCount(), 3);  // today lies in the newest week
  ASSERT_TRUE(obj.SetDataRange(&key, 3, 3, 0, 0, 0, 0, false));
  ASSERT_EQ(Rec(2).nDate, 20240610);

  Quote(1010, 1100, 950, 1095, 900);
  obj.UpdateRealtimeBars(&key);
  ASSERT_TRUE(obj.BuildBarSeries(&key, 0, 3, 3, 0, 0, 0));
  EXPECT_EQ(Rec(2).nDate, 20240610);
  EXPECT_EQ(Rec(2).nOpen, 999);   // the week's open
  EXPECT_EQ(Rec(2).nHigh, 1100);  // max of the week so far and today
  EXPECT_EQ(Rec(2).nLow, 950);
  EXPECT_EQ(Rec(2).nClose, 1095);
  EXPECT_EQ(Rec(2).dVolume, 1200.0);  // the history's part of the week + today
  EXPECT_EQ(Rec(1).nDate, 20240603);
  EXPECT_EQ(obj.GetChangeAt(), 2);

  key.SetTradingDate(20240617);  // Monday of the next week
  Quote(1100, 1120, 1090, 1110, 400);
  obj.UpdateRealtimeBars(&key);
  EXPECT_EQ(obj.GetBarCount(), 4);
  ASSERT_TRUE(obj.BuildBarSeries(&key, 0, 3, 3, 0, 0, 0));
  EXPECT_EQ(Rec(2).nDate, 20240617);
  EXPECT_EQ(Rec(2).nOpen, 1100);
  EXPECT_EQ(Rec(2).dVolume, 400.0);
  EXPECT_EQ(Rec(1).nDate, 20240610);
  EXPECT_EQ(Rec(0).nDate, 20240603);
  EXPECT_EQ(obj.GetCalcHist()[2].nClose, 1110);
}

TEST_F(BarSeries, DailyNoticeReplacesTodaysBar) {
  key.SetHistData(8, History(10, 20240611));
  Quote(1050, 1060, 1040, 1055, 700);
  ASSERT_EQ(obj.LoadBars(nullptr, &key, 100, false), 1);
  ASSERT_TRUE(obj.SetDataRange(&key, 10, 10, 0, 0, 0, 0, false));
  ASSERT_EQ(Rec(9).nDate, kToday);
  Quote(1050, 1070, 1040, 1068, 900);
  EXPECT_TRUE(obj.IsQuoteChanged(&key));
  obj.UpdateRealtimeBars(&key);
  ASSERT_TRUE(obj.BuildBarSeries(&key, 0, 10, 10, 0, 0, 0));
  EXPECT_EQ(Rec(9).nDate, kToday);
  EXPECT_EQ(Rec(9).nClose, 1068);
  EXPECT_EQ(Rec(9).dVolume, 900.0);
  EXPECT_EQ(Rec(8).nDate, 20240611);
  EXPECT_EQ(obj.GetCalcHist()[9].nClose, 1068);
  EXPECT_FALSE(obj.IsQuoteChanged(&key));
}

// Minute bars of today against yesterday's minute history.
TEST_F(BarSeries, MinuteBarsAcrossTheDayBoundary) {
  mode.SetFreq(2);
  const struct {
    int histBars;  // yesterday's minute bars
    int count;     // records the view computes over
    int wantAt;    // where today's bars start
    int wantFrom;  // first real-time bar copied
  } cases[] = {{6, 5, 2, 0}, {1, 5, 2, 0}, {6, 2, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.histBars << "/" << c.count);
    CTAObj model;
    model.SetModeData(&mode);
    std::vector<QOHistData> hist;
    for (int i = 0; i < c.histBars; ++i)
      hist.push_back(SeriesBar(20240611, 900 + i, 10.0, 132500 + i * 100));
    key.SetHistData(2, hist);
    // Three one-minute bars today: 09:01, 09:02, 09:03.
    key.SetTickList(TICK_MINUTES,
                    {FIELD_TIME, FIELD_OPEN_PRICE, FIELD_HIGH_PRICE, FIELD_LOW_PRICE,
                     FIELD_LAST_PRICE, FIELD_TICK_VOLUME},
                    {32460, 1000, 1002, 999, 1001, 5, 32520, 1001, 1003, 1000, 1002, 6, 32580, 1002,
                     1004, 1001, 1003, 7});
    ASSERT_EQ(model.LoadBars(nullptr, &key, 100, false), 1);
    EXPECT_EQ(model.GetRealtimeBarCount(), 3);
    ASSERT_TRUE(model.SetDataRange(&key, c.count, c.count, 0, 0, 0, 0, false));
    const QOHistData* recs = model.GetMainData()->GetHist();
    EXPECT_EQ(model.GetChangeAt(), c.wantAt);
    EXPECT_EQ(model.GetChangeFrom(), c.wantFrom);
    EXPECT_EQ(model.GetChangeTo(), 2);
    EXPECT_EQ(recs[c.count - 1].nDate, kToday);
    EXPECT_EQ(recs[c.count - 1].nTime, 90300);
    EXPECT_EQ(recs[c.count - 1].dVolume, 7.0);
    // Yesterday's newest bar sits right before today's first one, also when the history is
    // shorter than the room left for it.
    if (c.wantAt > 0) {
      EXPECT_EQ(recs[c.wantAt - 1].nDate, 20240611);
      EXPECT_EQ(recs[c.wantAt - 1].nTime, 132500 + (c.histBars - 1) * 100);
    }
    const int empty = c.wantAt - std::min(c.histBars, c.wantAt);
    for (int i = 0; i < empty; ++i) EXPECT_EQ(recs[i].nDate, 0) << i;
  }
}

// A notice with one more minute bar: only that bar counts as added, the series moves by it, and
// the bookkeeping names exactly the real-time bars the series now holds.
TEST_F(BarSeries, MinuteNoticeAppendsTheNewBar) {
  mode.SetFreq(2);
  std::vector<QOHistData> hist;
  for (int i = 0; i < 6; ++i) hist.push_back(SeriesBar(20240611, 900 + i, 10.0, 132500 + i * 100));
  key.SetHistData(2, hist);
  const std::vector<int> fields = {FIELD_TIME,      FIELD_OPEN_PRICE, FIELD_HIGH_PRICE,
                                   FIELD_LOW_PRICE, FIELD_LAST_PRICE, FIELD_TICK_VOLUME};
  std::vector<int32_t> minutes = {32460, 1000, 1002, 999,   1001, 5,    32520, 1001, 1003,
                                  1000,  1002, 6,    32580, 1002, 1004, 1001,  1003, 7};
  key.SetTickList(TICK_MINUTES, fields, minutes);
  ASSERT_EQ(obj.LoadBars(nullptr, &key, 100, false), 1);
  ASSERT_TRUE(obj.SetDataRange(&key, 5, 5, 0, 0, 0, 0, false));
  EXPECT_EQ(obj.UpdateRealtimeBars(&key), 0);  // nothing new

  minutes.insert(minutes.end(), {32640, 1003, 1006, 1002, 1005, 9});
  key.SetTickList(TICK_MINUTES, fields, minutes);
  ASSERT_EQ(obj.UpdateRealtimeBars(&key), 1);
  ASSERT_EQ(obj.GetRealtimeBarCount(), 4);
  ASSERT_TRUE(obj.BuildBarSeries(&key, 1, 5, 5, 0, 0, 0));
  EXPECT_EQ(Rec(4).nTime, 90400);
  EXPECT_EQ(Rec(4).nClose, 1005);
  EXPECT_EQ(Rec(0).nTime, 132500 + 5 * 100);  // yesterday's last bar
  EXPECT_EQ(obj.GetChangeAt(), 1);
  EXPECT_EQ(obj.GetChangeFrom(), 0);
  EXPECT_EQ(obj.GetChangeTo(), 3);
  for (int i = obj.GetChangeFrom(); i <= obj.GetChangeTo(); ++i)
    EXPECT_EQ(Rec(obj.GetChangeAt() + i - obj.GetChangeFrom()).nTime, obj.GetRealtimeBar(i)->nTime)
        << i;
  EXPECT_EQ(obj.GetCalcHist()[4].nClose, 1005);
}

TEST_F(BarSeries, SameMinuteOnlyRefreshesTheVolume) {
  mode.SetFreq(2);
  key.SetHistData(2, {SeriesBar(kToday, 900, 10.0, 90000), SeriesBar(kToday, 901, 3.0, 90100)});
  key.SetTickList(TICK_MINUTES,
                  {FIELD_TIME, FIELD_OPEN_PRICE, FIELD_HIGH_PRICE, FIELD_LOW_PRICE,
                   FIELD_LAST_PRICE, FIELD_TICK_VOLUME},
                  {32460, 1000, 1002, 999, 1001, 8});
  ASSERT_EQ(obj.LoadBars(nullptr, &key, 100, false), 1);
  ASSERT_TRUE(obj.SetDataRange(&key, 2, 2, 0, 0, 0, 0, false));
  EXPECT_EQ(obj.GetChangeAt(), -1);
  EXPECT_EQ(Rec(1).nTime, 90100);
  EXPECT_EQ(Rec(1).dVolume, 8.0);
  EXPECT_EQ(Rec(1).nClose, 901);
}

TEST_F(BarSeries, TickBufferRefreshesTheLastTickAndGrows) {
  mode.SetFreq(1);
  std::vector<int32_t> ticks = {32400, 1000,  0,    32401, 1001,  0,    32402, 1002,
                                0,     32403, 1003, 0,     32404, 1004, 0};
  key.SetTickList(TICK_TRADES, {FIELD_TIME, FIELD_LAST_PRICE, FIELD_TICK_VOLUME}, ticks);
  ASSERT_EQ(obj.LoadBars(nullptr, &key, 100, false), 1);
  EXPECT_EQ(obj.GetRealtimeBarCount(), 5);
  EXPECT_EQ(obj.m_rtCapacity, 1005);
  EXPECT_FALSE(obj.HasRealtimeVolume());  // five leading empty volumes

  ticks[2] = 4;      // the first tick has a volume: four leading empties remain
  ticks[13] = 1099;  // the last tick changed, no new tick
  key.SetTickList(TICK_TRADES, {FIELD_TIME, FIELD_LAST_PRICE, FIELD_TICK_VOLUME}, ticks);
  EXPECT_EQ(obj.UpdateRealtimeBars(&key), 0);
  EXPECT_EQ(obj.GetRealtimeBar(4)->nClose, 1099);
  EXPECT_EQ(obj.GetRealtimeBar(0)->dVolume, 0.0);  // earlier ticks are not read again
  EXPECT_EQ(obj.GetRealtimeBar(4)->nTime, 90004);
  EXPECT_EQ(obj.GetRealtimeBar(4)->nSeq, 4);

  ticks.insert(ticks.end(), {32405, 1005, 2});
  key.SetTickList(TICK_TRADES, {FIELD_TIME, FIELD_LAST_PRICE, FIELD_TICK_VOLUME}, ticks);
  EXPECT_EQ(obj.UpdateRealtimeBars(&key), 1);
  EXPECT_EQ(obj.GetRealtimeBarCount(), 6);
  EXPECT_EQ(obj.GetRealtimeBar(5)->dVolume, 2.0);
  EXPECT_EQ(obj.GetRealtimeBar(6), nullptr);

  // Without history the series is built from the newest ticks.
  ASSERT_TRUE(obj.SetDataRange(&key, 4, 4, 0, 0, 0, 0, false));
  EXPECT_EQ(Rec(3).nClose, 1005);
  EXPECT_EQ(Rec(0).nClose, 1002);
}

TEST_F(BarSeries, LeadingZeroVolumeRule) {
  mode.SetFreq(1);
  for (int zeros : {4, 5}) {
    std::vector<int32_t> ticks;
    for (int i = 0; i < 6; ++i) ticks.insert(ticks.end(), {32400 + i, 1000, i < zeros ? 0 : 3});
    key.SetTickList(TICK_TRADES, {FIELD_TIME, FIELD_LAST_PRICE, FIELD_TICK_VOLUME}, ticks);
    CTAObj model;
    model.SetModeData(&mode);
    ASSERT_EQ(model.LoadBars(nullptr, &key, 100, false), 1);
    EXPECT_EQ(model.HasRealtimeVolume(), zeros == 4) << zeros;
  }
}

TEST_F(BarSeries, ResetFreesTheRealtimeBuffer) {
  key.SetHistData(8, History(10, 20240611));
  Quote(1050, 1060, 1040, 1055, 700);
  ASSERT_EQ(obj.LoadBars(nullptr, &key, 100, false), 1);
  ASSERT_TRUE(obj.SetDataRange(&key, 10, 10, 0, 0, 0, 0, false));
  obj.ResetData(&key, true);
  EXPECT_EQ(obj.GetRealtimeBarCount(), 0);
  EXPECT_EQ(obj.GetRealtimeBar(0), nullptr);
  EXPECT_FALSE(obj.GetMainData());
  EXPECT_EQ(obj.GetBarCount(), 0);
  EXPECT_FALSE(obj.BuildBarSeries(&key, 0, 10, 10, 0, 0, 0));
}

TEST_F(BarSeries, PeriodTests) {
  const struct {
    int freq;
    int32_t a, b;
    bool same, within;
  } cases[] = {
      {8, 20240612, 20240612, true, true},   {8, 20240612, 20240611, false, true},
      {9, 20240612, 20240609, true, true},   {9, 20240612, 20240608, false, true},
      {9, 20240603, 20240607, true, true},   {10, 20240630, 20240601, true, true},
      {10, 20240101, 20231231, false, true}, {2, 20240612, 20240612, false, false},
      {8, 0, 20240612, true, false},         {8, TA_NO_DATE_MARK, 20240101, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.freq << " " << c.a << " " << c.b);
    mode.SetFreq(c.freq);
    EXPECT_EQ(obj.IsSamePeriod(&key, c.a, c.b, true), c.same);
    EXPECT_EQ(obj.IsWithinPeriod(&key, c.a, c.b), c.within);
  }
}
