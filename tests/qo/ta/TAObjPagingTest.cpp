// Paging the chart model's main series back and forward over a long history, and joining the
// day's real-time bars to the history at the seam.
#include <gtest/gtest.h>

#include <vector>

#include "qo/ta/TADate.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "tests/qo/ta/TATestSupport.h"
#include "win/Time.h"

namespace {

constexpr int32_t kToday = 20240612;  // a Wednesday

QOHistData PagingBar(int32_t date, int32_t time, int32_t close, double volume = 100.0) {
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

// n weekday bars ending on `last`, closes 1000, 1001, ... so a record names its index.
std::vector<QOHistData> Daily(int n, int32_t last) {
  std::vector<QOHistData> v(static_cast<size_t>(n));
  int64_t day = ta::DayNumber(last);
  for (int i = n - 1; i >= 0; --i) {
    while (ta::DayOfWeek(ta::FromDayNumber(day)) % 6 == 0) --day;
    v[static_cast<size_t>(i)] = PagingBar(ta::FromDayNumber(day), 0, 1000 + i);
    --day;
  }
  return v;
}

int32_t Hhmmss(int minuteOfSession) {
  const int m = 9 * 60 + 1 + minuteOfSession;
  return m / 60 * 10000 + m % 60 * 100;
}

class TAObjPaging : public ::testing::Test {
 protected:
  void SetUp() override {
    key.SetTradingDate(kToday);
    obj.SetModeData(&mode);
  }
  void Load(int freq, int S, int V) {
    mode.SetFreq(freq);
    ASSERT_EQ(obj.LoadBars(nullptr, &key, 100, false), 1);
    ASSERT_TRUE(obj.SetDataRange(&key, S, V, 0, 0, 0, 0, false));
  }
  // The day's quote and its single trade: open 1010, high 1090, low 960, last 1080, volume 700.
  static void SetDayQuote(CStockKey& k) {
    k.SetQuoteValid(true);
    k.SetField(FIELD_OPEN_PRICE, 1010);
    k.SetField(FIELD_HIGH_PRICE, 1090);
    k.SetField(FIELD_LOW_PRICE, 960);
    k.SetField(FIELD_LAST_PRICE, 1080);
    k.SetField(FIELD_TOTAL_VOLUME, 700);
    k.SetTickList(TICK_TRADES, {FIELD_TIME, FIELD_LAST_PRICE, FIELD_TICK_VOLUME},
                  {32400, 1080, 700});
  }
  // Yesterday's 100 one-minute bars (closes 1000..1099) in history, today's first 20 (closes
  // 2000..2019) in the key's minute list; a view of 30.
  void LoadMinuteDays() {
    std::vector<QOHistData> hist;
    for (int i = 0; i < 100; ++i) hist.push_back(PagingBar(20240611, Hhmmss(i), 1000 + i));
    key.SetHistData(2, hist);
    std::vector<int32_t> values;
    for (int i = 0; i < 20; ++i) {
      const int32_t secs = (9 * 60 + 1 + i) * 60;
      values.insert(values.end(), {secs, 2000 + i, 2002 + i, 1998 + i, 2000 + i, 10});
    }
    key.SetTickList(TICK_MINUTES,
                    {FIELD_TIME, FIELD_OPEN_PRICE, FIELD_HIGH_PRICE, FIELD_LOW_PRICE,
                     FIELD_LAST_PRICE, FIELD_TICK_VOLUME},
                    values);
    key.SetQuoteValid(true);
    ASSERT_NO_FATAL_FAILURE(Load(2, 30, 30));
    ASSERT_EQ(obj.GetRealtimeBarCount(), 20);
  }
  const QOHistData& Rec(int i) const { return obj.GetMainData()->GetHist()[i]; }
  // Closes of the main series' records in view.
  std::vector<int32_t> Closes() const {
    std::vector<int32_t> v;
    for (int i = 0; i < obj.GetMainData()->GetCount(); ++i) v.push_back(Rec(i).nClose);
    return v;
  }
  static std::vector<int32_t> Run(int32_t from, int n) {
    std::vector<int32_t> v;
    for (int i = 0; i < n; ++i) v.push_back(from + i);
    return v;
  }

  CStockKey key{"2330.TW", 1, 0};
  CTestKChartSettings mode;
  CTAObj obj;
};

}  // namespace

TEST_F(TAObjPaging, DailySeriesPagesBackAndForwardOverALongHistory) {
  const auto hist = Daily(300, 20240611);
  key.SetHistData(8, hist);
  ASSERT_NO_FATAL_FAILURE(Load(8, 50, 50));
  ASSERT_EQ(Closes(), Run(1250, 50));

  // One step of 30 bars, then 100 bars in steps of at most S - 1.
  ASSERT_TRUE(obj.ScrollBack(&key, 50, 50, 0, 0, 0, 30));
  EXPECT_EQ(Closes(), Run(1220, 50));
  EXPECT_EQ(obj.GetFirstDate(), hist[220].nDate);
  EXPECT_EQ(obj.GetLastDate(), hist[269].nDate);
  ASSERT_TRUE(obj.ScrollBack(&key, 50, 50, 0, 0, 0, 100));
  EXPECT_EQ(Closes(), Run(1120, 50));
  ASSERT_TRUE(obj.ScrollForward(&key, 50, 50, 0, 0, 0, 60));
  EXPECT_EQ(Closes(), Run(1180, 50));
  // The calculation copy follows the series.
  ASSERT_EQ(obj.GetCalcHist().size(), 50u);
  EXPECT_EQ(obj.GetCalcHist().front().nClose, 1180);

  // Past the oldest bar: the series stops at it and the scroll reports the failed step.
  EXPECT_FALSE(obj.ScrollBack(&key, 50, 50, 0, 0, 0, 500));
  EXPECT_EQ(Closes(), Run(1000, 50));
  // Past the newest: it stops at the newest bar.
  EXPECT_FALSE(obj.ScrollForward(&key, 50, 50, 0, 0, 0, 1000));
  EXPECT_EQ(Closes(), Run(1250, 50));

  // Bad arguments leave the series alone.
  EXPECT_FALSE(obj.ScrollBack(nullptr, 50, 50, 0, 0, 0, 10));
  EXPECT_FALSE(obj.ScrollBack(&key, 1, 1, 0, 0, 0, 10));
  EXPECT_FALSE(obj.ScrollForward(&key, 50, 50, 0, 0, 0, 0));
  EXPECT_EQ(Closes(), Run(1250, 50));
}

TEST_F(TAObjPaging, MinuteSeriesJoinsHistoryAndTodayWithoutGapOrDuplicate) {
  ASSERT_NO_FATAL_FAILURE(LoadMinuteDays());
  std::vector<int32_t> expected = Run(1090, 10);
  for (int32_t c : Run(2000, 20)) expected.push_back(c);
  ASSERT_EQ(Closes(), expected);

  // Back across the start of today's bars: history ends right where today's bars begin.
  ASSERT_TRUE(obj.ScrollBack(&key, 30, 30, 0, 0, 0, 15));
  expected = Run(1075, 25);
  for (int32_t c : Run(2000, 5)) expected.push_back(c);
  EXPECT_EQ(Closes(), expected);
  EXPECT_EQ(Rec(24).nTime, Hhmmss(99));
  EXPECT_EQ(Rec(25).nDate, kToday);
  EXPECT_EQ(Rec(25).nTime, Hhmmss(0));
  EXPECT_EQ(obj.GetChangeAt(), 25);

  // And forward again into today's bars only.
  ASSERT_TRUE(obj.ScrollForward(&key, 30, 30, 0, 0, 0, 15));
  expected = Run(1090, 10);
  for (int32_t c : Run(2000, 20)) expected.push_back(c);
  EXPECT_EQ(Closes(), expected);

  // The fetch itself, both directions around a point inside today's bars.
  std::vector<QOHistData> out;
  const TARecordPoint third = obj.GetRecordPoint(*obj.GetRealtimeBar(2), 2);
  ASSERT_TRUE(obj.FetchBars(&key, third, 5, 1, true, out));
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[1].nClose, 1099);
  EXPECT_EQ(out[2].nClose, 2000);
  EXPECT_EQ(out[4].nClose, 2002);
  ASSERT_TRUE(obj.FetchBars(&key, third, 3, 0, false, out));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].nClose, 2003);
  int kind = 0;
  EXPECT_EQ(obj.FindRealtimeIndex(kToday, Hhmmss(2), -1, &kind), 2);
  EXPECT_EQ(kind, 1);
  // Between two bars: the position after the earlier one.
  EXPECT_EQ(obj.FindRealtimeIndex(kToday, Hhmmss(2) + 30, -1, &kind), 3);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(obj.FindRealtimeIndex(20240101, 90000, -1, &kind), -1);
}

// The current period's real-time day bar against the newest history bar of a weekly chart.
TEST_F(TAObjPaging, WeeklyFetchUpdatesTheWeekInProgressOrAppendsANewWeek) {
  const struct {
    int32_t lastWeekBar;
    bool sameWeek;
  } cases[] = {{20240610, true}, {20240607, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lastWeekBar);
    CTAObj model;
    model.SetModeData(&mode);
    mode.SetFreq(9);
    std::vector<QOHistData> weeks = {
        PagingBar(20240517, 0, 900, 50.0), PagingBar(20240524, 0, 910, 50.0),
        PagingBar(20240531, 0, 920, 50.0), PagingBar(c.lastWeekBar, 0, 1000, 300.0)};
    key.SetHistData(9, weeks, 20240607);
    SetDayQuote(key);
    ASSERT_EQ(model.LoadBars(nullptr, &key, 100, false), 1);
    ASSERT_TRUE(model.SetDataRange(&key, 4, 4, 0, 0, 0, 0, false));

    std::vector<QOHistData> out;
    ASSERT_TRUE(model.FetchBars(&key, TARecordPoint{-1, 0, 0}, 4, 1, true, out));
    ASSERT_EQ(out.size(), 4u);
    const QOHistData& last = out.back();
    if (c.sameWeek) {
      EXPECT_EQ(last.nDate, c.lastWeekBar);
      EXPECT_EQ(last.nOpen, 999);  // the week's own open
      EXPECT_EQ(last.nHigh, 1090);
      EXPECT_EQ(last.nLow, 960);
      EXPECT_EQ(last.nClose, 1080);
      EXPECT_EQ(last.dVolume, 1000.0);  // the week's volume before today and today's
      EXPECT_EQ(out.front().nClose, 900);
    } else {
      EXPECT_EQ(last.nDate, kToday);
      EXPECT_EQ(last.nClose, 1080);
      EXPECT_EQ(out[2].nDate, 20240607);
      EXPECT_EQ(out.front().nClose, 910);  // the oldest shifted out
    }
  }
}

// The daily chart's newest bar against today's quote: a day the history already holds keeps its
// adjusted bar, a new day is appended, and history acknowledged on the quote's own day (its
// time read as local time) is left alone.
TEST_F(TAObjPaging, DailyFetchMergesTheQuoteDayUnlessTheHistoryHoldsIt) {
  const int32_t justAfterMidnight = static_cast<int32_t>(CTime(2024, 6, 12, 0, 30, 0).GetTime());
  const int32_t yesterdayAfternoon = static_cast<int32_t>(CTime(2024, 6, 11, 13, 30, 0).GetTime());
  const struct {
    const char* name;
    int32_t histLast, ack, quoteTime, endDate;
    int32_t wantDate, wantClose;
  } cases[] = {
      {"today already a bar", kToday, 20240611, 0, 0, kToday, 1009},
      {"new day appended", 20240611, 20240611, 0, 0, kToday, 1080},
      {"acked on the quote's day", 20240611, kToday, justAfterMidnight, 20240613, 20240611, 1009},
      {"acked after the quote's day", 20240611, kToday, yesterdayAfternoon, 0, kToday, 1080},
      {"no quote time: the key's day", 20240611, kToday, 0, 0, 20240611, 1009},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CStockKey k{"2330.TW", 1, 0};
    k.SetTradingDate(kToday);
    if (c.endDate) k.SetEndDate(c.endDate);
    const auto hist = Daily(10, c.histLast);
    k.SetHistData(8, hist, c.ack);
    SetDayQuote(k);
    if (c.quoteTime) k.SetField(3, c.quoteTime);
    CTAObj model;
    model.SetModeData(&mode);
    mode.SetFreq(8);
    ASSERT_EQ(model.LoadBars(nullptr, &k, 100, false), 1);
    ASSERT_TRUE(model.SetDataRange(&k, 4, 4, 0, 0, 0, 0, false));

    std::vector<QOHistData> out;
    ASSERT_TRUE(model.FetchBars(&k, TARecordPoint{-1, 0, 0}, 4, 1, true, out));
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out.back().nDate, c.wantDate);
    EXPECT_EQ(out.back().nClose, c.wantClose);
    if (c.wantDate == c.histLast) {
      EXPECT_EQ(out.back().nOpen, hist.back().nOpen);
      EXPECT_EQ(out.back().nHigh, hist.back().nHigh);
      EXPECT_EQ(out.back().nLow, hist.back().nLow);
      EXPECT_EQ(out.back().dVolume, hist.back().dVolume);
    } else {
      EXPECT_EQ(out.front().nClose, 1007);  // the oldest shifted out
    }
  }
}

// A quarter in progress takes the day into its last bar whatever the history acknowledged; the
// day's volume joins it while the history lacks today, or while the symbol is not trading.
TEST_F(TAObjPaging, QuarterFetchAddsTheDaysVolumeWhileHistoryLacksTodayOrTradingStopped) {
  const struct {
    int32_t lastHistDate, state;
    double wantVolume;
  } cases[] = {
      {20240611, '0', 1000.0},
      {kToday, '0', 300.0},
      {kToday, '1', 1000.0},
      {kToday, FIELD_NO_VALUE, 300.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lastHistDate << " state " << c.state);
    CTAObj model;
    model.SetModeData(&mode);
    mode.SetFreq(14);
    key.SetHistData(14,
                    {PagingBar(20231229, 0, 900, 50.0), PagingBar(20240329, 0, 950, 50.0),
                     PagingBar(20240611, 0, 1000, 300.0)},
                    kToday);
    SetDayQuote(key);
    key.SetField(3, static_cast<int32_t>(CTime(2024, 6, 12, 10, 0, 0).GetTime()));
    key.SetField(FIELD_STATUS, c.state);
    ASSERT_EQ(model.LoadBars(nullptr, &key, 100, false), 1);
    ASSERT_TRUE(model.SetDataRange(&key, 3, 3, 0, 0, 0, 0, false));
    model.SetLastHistDate(c.lastHistDate);

    std::vector<QOHistData> out;
    ASSERT_TRUE(model.FetchBars(&key, TARecordPoint{-1, 0, 0}, 3, 1, true, out));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out.back().nDate, 20240611);
    EXPECT_EQ(out.back().nHigh, 1090);
    EXPECT_EQ(out.back().nLow, 960);
    EXPECT_EQ(out.back().nClose, 1080);
    EXPECT_EQ(out.back().dVolume, c.wantVolume);
  }
}

TEST_F(TAObjPaging, FewerRecordsThanTheViewShrinkTheViewCount) {
  key.SetHistData(8, Daily(300, 20240611));
  ASSERT_NO_FATAL_FAILURE(Load(8, 50, 50));
  std::vector<QOHistData> out;
  ASSERT_TRUE(obj.FetchBars(&key, TARecordPoint{-1, 0, 0}, 500, 1, true, out));
  EXPECT_EQ(out.size(), 300u);
  out.resize(20);
  ASSERT_TRUE(obj.ReplaceMainSeries(&key, out, 50, 30, 0, 0, 0));
  EXPECT_EQ(obj.GetMainData()->GetV(), 20);
  EXPECT_EQ(obj.GetMainData()->GetCount(), 20);
  EXPECT_EQ(obj.GetLastDate(), out[19].nDate);
  std::vector<QOHistData> none;
  EXPECT_FALSE(obj.ReplaceMainSeries(&key, none, 50, 30, 0, 0, 0));
  // The first record at or after a date counts in bars of the whole model.
  const int index = obj.FindFirstRecordAtOrAfter(out[5].nDate, 0);
  EXPECT_EQ(index, 5 + obj.GetBarCount() - 20);
  EXPECT_EQ(obj.FindFirstRecordAtOrAfter(20991231, 0), -1);
}

TEST_F(TAObjPaging, ResizingAScrolledBackChartKeepsItsPlaceInHistory) {
  key.SetHistData(8, Daily(300, 20240611));
  ASSERT_NO_FATAL_FAILURE(Load(8, 50, 50));
  ASSERT_TRUE(obj.ScrollBack(&key, 50, 50, 0, 0, 0, 100));
  ASSERT_EQ(Closes(), Run(1150, 50));

  // Wider and narrower views end at the same newest bar the chart was showing.
  ASSERT_TRUE(obj.SetDataRange(&key, 60, 60, 0, 0, 0, 0, false));
  EXPECT_EQ(Closes(), Run(1140, 60));
  EXPECT_EQ(obj.GetLastDate(), Rec(59).nDate);
  ASSERT_TRUE(obj.RefitDataRange(&key, 30, 30, 0, 0, 0));
  EXPECT_EQ(Closes(), Run(1170, 30));
  ASSERT_EQ(obj.GetCalcHist().size(), 30u);
  EXPECT_EQ(obj.GetCalcHist().back().nClose, 1199);

  // Near the oldest bar too few end there: the view starts at the oldest one instead.
  EXPECT_FALSE(obj.ScrollBack(&key, 30, 30, 0, 0, 0, 500));
  ASSERT_EQ(Closes(), Run(1000, 30));
  ASSERT_TRUE(obj.SetDataRange(&key, 80, 80, 0, 0, 0, 0, false));
  EXPECT_EQ(Closes(), Run(1000, 80));
  EXPECT_EQ(obj.GetFirstDate(), Rec(0).nDate);
}

TEST_F(TAObjPaging, AFailedRefillKeepsTheSeries) {
  key.SetHistData(8, Daily(300, 20240611));
  ASSERT_NO_FATAL_FAILURE(Load(8, 50, 50));
  ASSERT_TRUE(obj.ScrollBack(&key, 50, 50, 0, 0, 0, 100));
  const int32_t firstDate = obj.GetFirstDate();

  // The history went away: the refetch finds nothing and the chart keeps what it shows.
  key.SetHistData(8, {});
  EXPECT_FALSE(obj.SetDataRange(&key, 60, 60, 0, 0, 0, 0, false));
  ASSERT_TRUE(obj.GetMainData());
  EXPECT_EQ(obj.GetMainData()->GetV(), 50);
  EXPECT_EQ(Closes(), Run(1150, 50));
  EXPECT_EQ(obj.GetFirstDate(), firstDate);
  EXPECT_FALSE(obj.RefillSeriesForView(nullptr, 60, 60, 0, 0, 0));
  EXPECT_EQ(Closes(), Run(1150, 50));
}

// A view that ends on yesterday's last bar moves forward into today's bars.
TEST_F(TAObjPaging, MinuteSeriesScrollsForwardFromTheLastHistoryBar) {
  ASSERT_NO_FATAL_FAILURE(LoadMinuteDays());
  ASSERT_TRUE(obj.ScrollBack(&key, 30, 30, 0, 0, 0, 20));
  ASSERT_EQ(Closes(), Run(1070, 30));

  ASSERT_TRUE(obj.ScrollForward(&key, 30, 30, 0, 0, 0, 5));
  std::vector<int32_t> expected = Run(1075, 25);
  for (int32_t c : Run(2000, 5)) expected.push_back(c);
  EXPECT_EQ(Closes(), expected);
  EXPECT_EQ(Rec(25).nDate, kToday);
  EXPECT_EQ(Rec(25).nTime, Hhmmss(0));
}

// A history shorter than the view leaves empty records after the newest bar; scrolling forward
// there finds nothing newer and keeps the series.
TEST_F(TAObjPaging, ScrollingForwardPastAShortHistoryKeepsTheSeries) {
  key.SetHistData(8, Daily(20, 20240611));
  ASSERT_NO_FATAL_FAILURE(Load(8, 50, 50));
  ASSERT_EQ(Rec(19).nClose, 1019);
  ASSERT_EQ(Rec(20).nDate, 0);

  EXPECT_FALSE(obj.ScrollForward(&key, 50, 50, 0, 0, 0, 5));
  EXPECT_EQ(obj.GetMainData()->GetV(), 50);
  EXPECT_EQ(Rec(0).nClose, 1000);
  EXPECT_EQ(Rec(19).nClose, 1019);
}

// The dual-symbol chart's range fill: today's bars at the buffer's end with history before them,
// or, for a point in history, the bars ending there.
TEST_F(TAObjPaging, RangeFillPutsTodaysBarsAfterTheHistoryBeforeThem) {
  ASSERT_NO_FATAL_FAILURE(LoadMinuteDays());
  const TARecordPoint fifth = obj.GetRecordPoint(*obj.GetRealtimeBar(4), 2);
  const TARecordPoint yesterday{20240611, Hhmmss(50), Hhmmss(50)};
  const struct {
    const char* name;
    TARecordPoint point;
    bool history, inclusive;
    int32_t firstClose;  // 0: an empty record
    std::vector<int32_t> tail;
  } cases[] = {
      {"newest", {-1, 0, 0}, true, true, 1090, {1099, 2000, 2019}},
      {"before a bar of today", fifth, true, false, 1074, {1099, 2000, 2003}},
      {"today's bars only", {-1, 0, 0}, false, true, 0, {0, 2000, 2019}},
      {"a bar of yesterday", yesterday, true, true, 1021, {1048, 1049, 1050}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<QOHistData> buf(30, PagingBar(1, 1, 7));
    EXPECT_FALSE(obj.FillHistoryRange(nullptr, buf.data(), 30, c.point, c.history, c.inclusive));
    ASSERT_TRUE(obj.FillHistoryRange(&key, buf.data(), 30, c.point, c.history, c.inclusive));
    EXPECT_EQ(buf[0].nClose, c.firstClose);
    // The seam (or the end): the record before today's first, today's first and the last.
    int seam = 29;
    for (int i = 0; i < 30; ++i)
      if (buf[static_cast<size_t>(i)].nDate == kToday) {
        seam = i;
        break;
      }
    if (c.tail[1] == 2000) {
      EXPECT_EQ(buf[static_cast<size_t>(seam - 1)].nClose, c.tail[0]);
      EXPECT_EQ(buf[static_cast<size_t>(seam)].nClose, c.tail[1]);
    } else {
      EXPECT_EQ(buf[28].nClose, c.tail[1]);
    }
    EXPECT_EQ(buf[29].nClose, c.tail[2]);
  }
}

TEST_F(TAObjPaging, RealtimeRecordsCopyIntoABufferByFrequencyClass) {
  ASSERT_NO_FATAL_FAILURE(LoadMinuteDays());
  const struct {
    int freq, remaining;
    int32_t lastHist;
    int wantCopied;
  } cases[] = {
      {2, 5, 20240611, 5}, {20, 50, 20240611, 20}, {8, 3, 20240611, 20},
      {1, 5, 20240611, 0}, {2, 5, kToday, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "frequency " << c.freq << " remaining " << c.remaining);
    obj.SetLastHistDate(c.lastHist);
    std::vector<QOHistData> buf(30);
    int remaining = c.remaining;
    EXPECT_EQ(obj.CopyRealtimeIntoBuffer(c.freq, buf.data(), 30, &remaining), 1);
    EXPECT_EQ(remaining, c.remaining - c.wantCopied);
    // The newest records land at the buffer's end, nothing before them.
    for (int i = 0; i < 30; ++i) {
      const int fromEnd = 29 - i;
      EXPECT_EQ(buf[static_cast<size_t>(i)].nClose, fromEnd < c.wantCopied ? 2019 - fromEnd : 0)
          << i;
    }
  }
}

// Today's day bar joined into the record before an index of a weekly buffer, or inserted after
// it when that record lies in an earlier week; daily bars insert a newer day.
TEST_F(TAObjPaging, TodaysBarJoinsTheWeekInProgressOrFollowsAnEarlierOne) {
  const struct {
    int freq;
    int32_t prevDate;
    char outcome;  // 'J' joined, 'I' inserted, 'K' kept: the history's week already holds today
  } cases[] = {{9, 20240610, 'J'}, {9, 20240607, 'I'}, {8, 20240611, 'I'}, {9, kToday, 'K'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.freq << " " << c.prevDate);
    CTAObj model;
    model.SetModeData(&mode);
    mode.SetFreq(c.freq);
    key.SetHistData(c.freq,
                    {PagingBar(20240531, 0, 920, 50.0), PagingBar(c.prevDate, 0, 1000, 300.0)},
                    c.prevDate);
    SetDayQuote(key);
    ASSERT_EQ(model.LoadBars(nullptr, &key, 100, false), 1);
    ASSERT_TRUE(model.SetDataRange(&key, 2, 2, 0, 0, 0, 0, false));
    ASSERT_EQ(model.GetBaseVolume(), 300.0);

    std::vector<QOHistData> buf = {PagingBar(20240531, 0, 920, 50.0),
                                   PagingBar(c.prevDate, 0, 1000, 300.0), QOHistData{}};
    EXPECT_EQ(model.MergeTodayBar(&key, buf.data(), 3, 0), 0);
    EXPECT_EQ(model.MergeTodayBar(&key, buf.data(), 3, 2), 1);
    if (c.outcome == 'J') {
      EXPECT_EQ(buf[1].nDate, c.prevDate);
      EXPECT_EQ(buf[1].nHigh, 1090);
      EXPECT_EQ(buf[1].nLow, 960);
      EXPECT_EQ(buf[1].nClose, 1080);
      EXPECT_EQ(buf[1].dVolume, 1000.0);
      EXPECT_EQ(buf[2].nDate, 0);
    } else {
      EXPECT_EQ(buf[1].nClose, 1000);
      EXPECT_EQ(buf[1].dVolume, 300.0);
      EXPECT_EQ(buf[2].nDate, c.outcome == 'I' ? kToday : 0);
      EXPECT_EQ(buf[2].nClose, c.outcome == 'I' ? 1080 : 0);
      EXPECT_EQ(buf[2].dVolume, c.outcome == 'I' ? 700.0 : 0.0);
    }
  }
}

// The change bookkeeping names the real-time bars the paged series holds, wherever they start.
TEST_F(TAObjPaging, PagedMinuteSeriesNamesTheRealtimeBarsItHolds) {
  ASSERT_NO_FATAL_FAILURE(LoadMinuteDays());
  const struct {
    const char* name;
    int S, back, forward;
    int at, from, to;
  } steps[] = {
      {"back across the seam", 30, 15, 0, 25, 0, 4},
      {"forward to the newest", 30, 0, 15, 10, 0, 19},
      {"a view of today's newest only", 10, 0, 0, 0, 10, 19},
      {"all history", 10, 40, 0, -1, -1, -1},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.back) {
      ASSERT_TRUE(obj.ScrollBack(&key, s.S, s.S, 0, 0, 0, s.back));
    } else if (s.forward) {
      ASSERT_TRUE(obj.ScrollForward(&key, s.S, s.S, 0, 0, 0, s.forward));
    } else {
      ASSERT_TRUE(obj.RefitDataRange(&key, s.S, s.S, 0, 0, 0));
    }
    EXPECT_EQ(obj.GetChangeAt(), s.at);
    EXPECT_EQ(obj.GetChangeFrom(), s.from);
    EXPECT_EQ(obj.GetChangeTo(), s.to);
    if (s.at >= 0) {
      EXPECT_EQ(Rec(s.at).nClose, obj.GetRealtimeBar(s.from)->nClose);
      EXPECT_EQ(Rec(s.at + s.to - s.from).nClose, obj.GetRealtimeBar(s.to)->nClose);
    } else {
      EXPECT_EQ(Rec(s.S - 1).nDate, 20240611);
    }
  }
}

namespace {

// Zooming decides by the records the series holds, not by its range numbers: a series padded
// after a short load is fetched again, one holding exactly the view's records only takes the new
// range.
TEST_F(TAObjPaging, ZoomRefillsAPaddedSeriesAndKeepsAnExactOne) {
  key.SetHistData(8, Daily(40, 20240611));
  ASSERT_NO_FATAL_FAILURE(Load(8, 50, 50));
  ASSERT_EQ(obj.GetMainData()->GetV(), 50) << "40 bars under a range of 50";
  key.SetHistData(8, Daily(300, 20240611));  // the rest of the history arrived

  ASSERT_TRUE(obj.RefillSeriesForView(&key, 50, 50, 0, 0, 0));
  EXPECT_EQ(Closes(), Run(1250, 50));
  EXPECT_EQ(obj.GetCalcHist().size(), 50u);

  // From here on a refetch would show other closes.
  std::vector<QOHistData> moved = Daily(300, 20240611);
  for (QOHistData& r : moved) r.nClose += 5000;
  key.SetHistData(8, moved);
  struct Case {
    const char* what;
    int S, V, F, R, A;
    std::vector<int32_t> closes;
  } cases[] = {
      {"the same records with a right margin", 50, 50, 0, 4, 0, Run(1250, 50)},
      {"zoomed in", 30, 30, 0, 0, 0, Run(6270, 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(obj.RefillSeriesForView(&key, c.S, c.V, c.F, c.R, c.A));
    EXPECT_EQ(Closes(), c.closes);
    EXPECT_EQ(obj.GetCalcHist().size(), c.closes.size());
  }
}

}  // namespace
