// The three-line-break model's refetch for new counts: the bars around the newest one, a short
// history, today's bars merged in, and the searches of the real-time bars.

#include <gtest/gtest.h>

#include <vector>

#include "feed/Fields.h"
#include "qo/chart/TATLBObj.h"
#include "tests/qo/chart/TATLBObjTestSupport.h"

namespace {

// Open, high, low and last all take the one price, so today's bar can be told from the history by
// its close alone: the daily tests quote 150 while their history closes end at 119.
void SetRefetchQuote(CTLBKey& key, int32_t date, int32_t last, int32_t volume) {
  key.SetQuoteValid(true);
  key.SetEndDate(date);
  for (int field : {FIELD_OPEN_PRICE, FIELD_HIGH_PRICE, FIELD_LOW_PRICE, FIELD_LAST_PRICE})
    key.SetField(field, last);
  key.SetField(FIELD_TOTAL_VOLUME, volume);
  key.SetField(FIELD_LOT_SIZE, 1);
  key.SetDBLotSize(1);
  key.SetTickList(TICK_TRADES, {FIELD_LAST_PRICE}, {last});
}

// Twelve minute bars of 20260107 from 09:01 and today's (20260108) from 09:01 on.
void SetRefetchMinutes(CTLBKey& key, const std::vector<int32_t>& closes) {
  std::vector<QOHistData> hist =
      TLBBars({100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111});
  for (size_t i = 0; i < hist.size(); ++i) {
    hist[i].nDate = 20260107;
    // Times are HHMMSS numbers, so a minute is 100: i = 11 gives 91200, which is 09:12. The plain
    // sum holds while the minutes stay under 60.
    hist[i].nTime = 90100 + static_cast<int32_t>(i) * 100;
  }
  key.SetHistData(2, hist, 20260107);
  key.SetQuoteValid(true);
  key.SetEndDate(20260108);
  key.SetTradeTimes({9001330});
  std::vector<int32_t> values;
  for (size_t i = 0; i < closes.size(); ++i) {
    const int32_t c = closes[i];
    // Tick times count seconds from midnight, unlike the bars' HHMMSS: 32460 is 9 * 3600 + 60, or
    // 09:01, and the third close lands on 32580, which the tests read back as nTime 90300. The six
    // values must follow the order of the field list passed below.
    values.insert(values.end(), {32460 + static_cast<int32_t>(i) * 60, c, c + 1, c - 1, c, 5});
  }
  key.SetTickList(TICK_MINUTES,
                  {FIELD_TIME, FIELD_OPEN_PRICE, FIELD_HIGH_PRICE, FIELD_LOW_PRICE,
                   FIELD_LAST_PRICE, FIELD_TICK_VOLUME},
                  values);
}

// The model reads its bars from the key, so a resize test first fills the key, then calls
// LoadBars, then SetDataRange; the resize starts from the series those calls leave. gtest builds a
// new fixture for each test, so nothing carries over.
class TATLBObjRefetchTest : public ::testing::Test {
 protected:
  TLBModel m;
  CTLBKey key;
  // 20 daily bars, 20260105 to 20260124, closes 100 to 119.
  std::vector<QOHistData> Daily(int ack = 20260124) {
    std::vector<int32_t> closes;
    for (int i = 0; i < 20; ++i) closes.push_back(100 + i);
    std::vector<QOHistData> bars = TLBBars(closes);
    key.SetHistData(8, bars, ack);
    return bars;
  }
  // Asked from the model at every call because a resize may install another series; a pointer kept
  // from before it would show the old records.
  const QOHistData* Recs() const { return m.obj.GetMainData()->GetHist(); }
};

}  // namespace

TEST_F(TATLBObjRefetchTest, OnlyAnotherShownCountFetchesNothing) {
  Daily();
  ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
  ASSERT_TRUE(m.obj.SetDataRange(&key, 10, 10, 2));
  const TLBSeriesRef before = m.obj.GetMainData();
  // The arguments are slots, shown count and lookback: 8 + 4 equals the 10 + 2 of SetDataRange, so
  // the call succeeds and keeps the very same series object. The shown count, 6, does not enter
  // the sum.
  EXPECT_EQ(m.obj.ResizeBarSeries(&key, 8, 6, 4), 1);
  EXPECT_EQ(m.obj.GetMainData(), before) << "slots + lookback are still 12";
  EXPECT_EQ(m.obj.ResizeBarSeries(nullptr, 20, 20, 0), 0);
  // The guarded steps refuse a change the other way.
  EXPECT_EQ(m.obj.GrowBarSeries(&key, 5, 5, 0), 0);
  EXPECT_EQ(m.obj.ShrinkBarSeries(&key, 20, 20, 0), 0);
  EXPECT_EQ(m.obj.GetMainData(), before);
}

TEST_F(TATLBObjRefetchTest, AShortHistoryFillsTheWindowFromItsOldestBar) {
  const std::vector<QOHistData> bars = Daily();
  ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
  ASSERT_TRUE(m.obj.SetDataRange(&key, 10, 10, 0));
  ASSERT_EQ(Recs()[0].nDate, bars[10].nDate);

  // 10 shown and 15 before them ask 25 bars of 20.
  ASSERT_EQ(m.obj.ResizeBarSeries(&key, 10, 10, 15), 1);
  TLBSeriesRef main = m.obj.GetMainData();
  EXPECT_EQ(main->GetAllocatedCount(), 25);
  EXPECT_EQ(main->GetV(), 10);
  EXPECT_EQ(main->GetF(), 10) << "what is not shown is lookback";
  EXPECT_EQ(Recs()[0].nDate, bars[0].nDate);
  EXPECT_EQ(Recs()[19].nDate, bars[19].nDate);
  EXPECT_EQ(Recs()[20].nDate, 0) << "records after the fetched bars are zero";
  EXPECT_EQ(m.obj.GetVisibleFirstDate(), bars[10].nDate);
  EXPECT_EQ(m.obj.GetVisibleLastDate(), bars[19].nDate);

  // Fewer slots: the window ends at the newest bar again.
  ASSERT_EQ(m.obj.ResizeBarSeries(&key, 4, 4, 2), 1);
  EXPECT_EQ(m.obj.GetMainData()->GetAllocatedCount(), 6);
  EXPECT_EQ(Recs()[0].nDate, bars[14].nDate);
  EXPECT_EQ(Recs()[5].nDate, bars[19].nDate);
  EXPECT_EQ(m.obj.GetVisibleFirstDate(), bars[16].nDate);
}

TEST_F(TATLBObjRefetchTest, ASeriesLongerThanTheHistoryRefetchesFromItsNewestBar) {
  const std::vector<QOHistData> bars = Daily();
  ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
  // 25 records asked of 20 bars: the last five stay zero.
  ASSERT_TRUE(m.obj.SetDataRange(&key, 10, 10, 15));
  // Precondition of the test: the last record has no date, so the resize below has to find the
  // newest bar at record 19 instead of taking the end of the series.
  ASSERT_EQ(Recs()[24].nDate, 0);

  EXPECT_EQ(m.obj.ResizeBarSeries(&key, 30, 30, 0), 1);
  EXPECT_EQ(m.obj.GetMainData()->GetAllocatedCount(), 30);
  EXPECT_EQ(Recs()[0].nDate, bars[0].nDate);
  EXPECT_EQ(Recs()[19].nDate, bars[19].nDate);
  EXPECT_EQ(m.obj.GetVisibleLastDate(), bars[19].nDate);
  // The same through the range fit the window uses on a resize.
  ASSERT_TRUE(m.obj.ResizeDataRange(&key, 10, 10, 15));
  ASSERT_TRUE(m.obj.ResizeDataRange(&key, 40, 40, 0));
  EXPECT_EQ(Recs()[19].nDate, bars[19].nDate);
  m.obj.BuildBoxes(&key);
  // Twenty rising closes make 19 boxes, as the first box uses up two of them. The zero records
  // behind the bars add none.
  EXPECT_EQ(m.obj.GetBoxCount(), 19);
}

TEST_F(TATLBObjRefetchTest, AFetchOfNoBarsInstallsAnEmptySeriesAndFails) {
  Daily();
  ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
  ASSERT_TRUE(m.obj.SetDataRange(&key, 10, 10, 0));
  key.SetHistData(8, {}, 0);
  // The return of 0 does not mean that the old series stayed: one with 12 records and no bars has
  // replaced it, so the refetch further down has no newest bar to start from.
  EXPECT_EQ(m.obj.ResizeBarSeries(&key, 12, 12, 0), 0);
  TLBSeriesRef main = m.obj.GetMainData();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->GetAllocatedCount(), 12);
  EXPECT_EQ(main->GetCount(), 0);
  EXPECT_EQ(m.obj.RefetchBars(&key, 10, 10, 0), 0) << "nothing left to fetch around";
}

TEST_F(TATLBObjRefetchTest, BackwardTodayJoinsUnlessTheHistoryCoversItsDay) {
  struct Case {
    const char* name;
    int32_t today;
    int32_t newestClose;
    int32_t beforeClose;
  };
  const Case cases[] = {
      {"today after the history: its bar is the newest", 20260126, 150, 119},
      {"today is the acknowledged day: history's own bar", 20260124, 119, 118},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Daily();
    SetRefetchQuote(key, c.today, 150, 7);
    ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
    ASSERT_TRUE(m.obj.SetDataRange(&key, 5, 5, 0));
    ASSERT_EQ(m.obj.ResizeBarSeries(&key, 8, 8, 0), 1);
    // Eight records end at today. For 20260126, past the acknowledged 20260124, the quote's bar
    // with 150 follows the history's 119; for 20260124 itself the history keeps its 119 and the
    // quote is left out, so 118 comes before it.
    EXPECT_EQ(Recs()[7].nDate, c.today);
    EXPECT_EQ(Recs()[7].nClose, c.newestClose);
    EXPECT_EQ(Recs()[6].nClose, c.beforeClose);
  }
}

TEST_F(TATLBObjRefetchTest, TodayOnTheAcknowledgedDayTakesTheHistorysVolume) {
  // History acknowledged for today (20260126) though its newest bar is 20260124.
  Daily(20260126);
  SetRefetchQuote(key, 20260126, 150, 7);
  ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
  ASSERT_TRUE(m.obj.SetDataRange(&key, 5, 5, 0));
  ASSERT_EQ(m.obj.GetLastHistVolume(), 100);
  std::vector<QOHistData> out;
  // The arguments after the date are time, tick, count, backward and inclusive. The date 20260127
  // lies past the newest bar, so five bars backward are today's and the four newest of the
  // history, returned oldest first.
  ASSERT_TRUE(m.obj.FetchBars(&key, 20260127, 0, 0, 5, true, true, &out));
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[4].nDate, 20260126);
  EXPECT_EQ(out[4].dVolume, 100) << "the last history volume, not the quote's 7";
  EXPECT_EQ(out[3].nDate, 20260124);
  EXPECT_FALSE(m.obj.FetchBars(nullptr, 20260127, 0, 0, 5, true, true, &out));
}

TEST_F(TATLBObjRefetchTest, ForwardLongPeriodsTakeTodayOnlyForTheOneMissingAcknowledgedPeriod) {
  m.mode.SetFreq(9);
  struct Case {
    const char* name;
    int32_t ack;
    int count;
    size_t bars;
  };
  const Case cases[] = {
      {"one short, today acknowledged", 20260108, 5, 5},
      {"one short, today not acknowledged", 20260107, 5, 4},
      {"two short", 20260108, 6, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<QOHistData> weeks = TLBBars({90, 95, 100, 105});
    const int32_t dates[] = {20251215, 20251222, 20251229, 20260105};
    for (size_t i = 0; i < weeks.size(); ++i) weeks[i].nDate = dates[i];
    key.SetHistData(9, weeks, c.ack);
    SetRefetchQuote(key, 20260108, 108, 300);
    ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
    ASSERT_EQ(m.obj.GetRealtimeCount(), 1);
    m.obj.SetLastHistDate(c.ack);
    std::vector<QOHistData> out;
    ASSERT_TRUE(m.obj.FetchBars(&key, 20251215, 0, 0, c.count, false, true, &out));
    // From 20251215 on the history holds four weeks. Asked for 5, the one gap is filled by today's
    // bar when the acknowledged date is today's 20260108; asked for 6, two are lacking and today's
    // bar is not taken either.
    ASSERT_EQ(out.size(), c.bars);
    EXPECT_EQ(out[0].nDate, 20251215);
    if (c.bars == 5) EXPECT_EQ(out[4].nClose, 108);
  }
}

TEST_F(TATLBObjRefetchTest, ResizingAMinuteChartKeepsItsNewestBar) {
  m.mode.SetFreq(2);
  // Today's minute bars carry their tick index where a bar key has its tick time.
  SetRefetchMinutes(key, {200, 202, 203});
  ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
  ASSERT_TRUE(m.obj.SetDataRange(&key, 10, 10, 0));
  ASSERT_EQ(Recs()[9].nTime, 90300);

  // Twelve records are the three of today, at 9 to 11, and nine of yesterday before them, from
  // 09:12 back to 09:04.
  ASSERT_EQ(m.obj.ResizeBarSeries(&key, 12, 12, 0), 1);
  EXPECT_EQ(Recs()[11].nTime, 90300);
  EXPECT_EQ(Recs()[11].nClose, 203);
  EXPECT_EQ(Recs()[9].nDate, 20260108);
  EXPECT_EQ(Recs()[9].nTime, 90100);
  EXPECT_EQ(Recs()[8].nDate, 20260107);
  EXPECT_EQ(Recs()[8].nTime, 91200);
  EXPECT_EQ(Recs()[0].nTime, 90400);

  // Forward from yesterday's tenth minute, exclusive: history, then today's bars.
  std::vector<QOHistData> out;
  ASSERT_TRUE(m.obj.FetchBars(&key, 20260107, 91000, 0, 4, false, false, &out));
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].nTime, 91100);
  EXPECT_EQ(out[1].nTime, 91200);
  EXPECT_EQ(out[2].nDate, 20260108);
  EXPECT_EQ(out[3].nTime, 90200);
}

TEST_F(TATLBObjRefetchTest, RealtimeSearchesAndCopies) {
  m.mode.SetFreq(2);
  SetRefetchMinutes(key, {200, 202, 203});
  ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
  ASSERT_EQ(m.obj.GetRealtimeCount(), 3);
  struct Case {
    const char* name;
    int32_t date, time, tick;
    int index, kind;
  };
  // A date of -1 asks for the newest bar and a tick of -1 matches whatever tick the bar has. Kind
  // 1 is an exact hit, kind 2 the nearest bar before. The bars carry tick indexes 0, 1 and 2, so
  // 09:02 with tick 0 sorts before the 09:02 bar, whose tick is 1, and finds bar 0.
  const Case finds[] = {
      {"the newest", -1, 0, 0, 2, 2},
      {"exact, any tick", 20260108, 90200, -1, 1, 1},
      {"exact tick", 20260108, 90100, 0, 0, 1},
      {"another tick: the bar before", 20260108, 90200, 0, 0, 2},
      {"between bars", 20260108, 90230, -1, 1, 2},
      {"after them", 20260109, 0, -1, 2, 2},
      {"before them: none, kind as it was", 20260101, 0, -1, -1, 7},
  };
  for (const Case& c : finds) {
    SCOPED_TRACE(c.name);
    // 7 is no kind the searches here give, so reading it back shows that a failed search left the
    // caller's variable alone.
    int kind = 7;
    EXPECT_EQ(m.obj.FindRealtimeBar(c.date, c.time, c.tick, &kind), c.index);
    EXPECT_EQ(kind, c.kind);
  }
  std::vector<QOHistData> out;
  // Nothing older: an exclusive backward copy has none, a forward one starts at the first.
  EXPECT_FALSE(m.obj.CopyRealtimeBars(20260101, 0, -1, 5, true, false, &out));
  ASSERT_TRUE(m.obj.CopyRealtimeBars(20260101, 0, -1, 5, false, false, &out));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].nTime, 90100);
  // Exclusive forward from the newest: an empty copy.
  ASSERT_TRUE(m.obj.CopyRealtimeBars(20260108, 90300, -1, 5, false, false, &out));
  EXPECT_TRUE(out.empty());
  // Backward, the count from the key down.
  ASSERT_TRUE(m.obj.CopyRealtimeBars(20260108, 90300, -1, 2, true, true, &out));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].nTime, 90200);
  ASSERT_TRUE(m.obj.CopyRealtimeBars(20260108, 90300, -1, 5, true, false, &out));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].nTime, 90200);

  // Bar keys: intraday bars by their calendar date, the tick time always 0.
  const std::vector<QOHistData>& rt = m.obj.GetRealtimeBars();
  QOHistData bar = rt[2];
  // Moving the trading date back a day separates it from the calendar date, so the results below
  // show which of the two the key was made from.
  bar.nDate = 20260107;
  int32_t d = 0, t = 0, tt = 5;
  ASSERT_EQ(m.obj.GetBarKey(&key, &bar, 0, &d, &t, &tt), 1);
  EXPECT_EQ(d, 20260108);
  EXPECT_EQ(t, 90300);
  EXPECT_EQ(tt, 0);
  m.mode.SetFreq(8);
  ASSERT_EQ(m.obj.GetBarKey(&key, &bar, 0, &d, &t, &tt), 1);
  EXPECT_EQ(d, 20260107) << "daily bars by their trading date";
  EXPECT_EQ(m.obj.GetBarKey(&key, nullptr, 0, &d, &t, &tt), 0);
  EXPECT_EQ(m.obj.GetBarKey(&key, &bar, -1, &d, &t, &tt), 0);
}
