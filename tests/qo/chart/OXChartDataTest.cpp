// The point-and-figure columns built from hand-made ticks and bars, the box size of the settings,
// the real-time merge and the window over the columns while scrolling.

#include <gtest/gtest.h>

#include <vector>

#include "feed/Fields.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/OXChartData.h"
#include "qoStock/StockKey.h"

namespace {

QOHistData OXTick(int32_t date, int32_t time, int32_t price) {
  QOHistData b{};
  b.nDate = date;
  b.nTime = time;
  b.nClose = price;
  return b;
}

QOHistData OXBar(int32_t date, int32_t open, int32_t high, int32_t low, int32_t close) {
  QOHistData b{};
  b.nDate = date;
  b.nOpen = open;
  b.nHigh = high;
  b.nLow = low;
  b.nClose = close;
  return b;
}

// Prices of four decimals are taken as they stand.
COXChartData Built(int freq, int box, int reversal, std::vector<QOHistData> bars) {
  COXChartData data;
  data.SetBoxes(box, reversal, freq, 4);
  EXPECT_TRUE(data.SetBarsAndRebuild(std::move(bars)));
  return data;
}

struct ColumnRow {
  int dir, low, high, seq;
};

void ExpectColumns(const COXChartData& data, const std::vector<ColumnRow>& want) {
  ASSERT_EQ(data.GetColumnCount(), static_cast<int>(want.size()));
  for (size_t i = 0; i < want.size(); ++i) {
    const OXColumn& c = data.GetColumns()[i];
    EXPECT_EQ(c.nDir, want[i].dir) << "column " << i;
    EXPECT_EQ(c.nLowBox, want[i].low) << "column " << i;
    EXPECT_EQ(c.nHighBox, want[i].high) << "column " << i;
    EXPECT_EQ(c.nSeq, want[i].seq) << "column " << i;
  }
}

TEST(OXChartData, NormalisesToTenThousandths) {
  struct Case {
    int32_t price;
    int decimals;
    int32_t want;
  } cases[] = {
      {10000, 2, 1000000}, {123, 0, 1230000}, {5, 4, 5}, {123456, 6, 1234}, {-155, 5, -15}};
  for (const Case& c : cases)
    EXPECT_EQ(COXChartData::Normalize(c.price, c.decimals), c.want) << c.price << "/" << c.decimals;
}

TEST(OXChartData, FirstTickColumnTakesTheDirectionOfTheFirstBoxLeft) {
  // Ticks 95 then 88 with box 10: first box 100, an O column of two boxes 90..100.
  COXChartData down = Built(1, 10, 3, {OXTick(20260105, 90000, 95), OXTick(20260105, 90001, 88)});
  ExpectColumns(down, {{0, 90, 100, 0}});
  EXPECT_EQ(down.GetColumns()[0].nOpen, 95);
  EXPECT_EQ(down.GetColumns()[0].nClose, 88);
  EXPECT_EQ(down.GetColumns()[0].nBarCount, 2);
  // Ticks 95 then 108: an X column of one box 100..100.
  ExpectColumns(Built(1, 10, 3, {OXTick(20260105, 90000, 95), OXTick(20260105, 90001, 108)}),
                {{1, 100, 100, 0}});
  // Ticks that never leave the first box form no column; a zero time or price is skipped.
  COXChartData flat = Built(1, 10, 3,
                            {OXTick(20260105, 90000, 95), OXTick(20260105, 90001, 99),
                             OXTick(20260105, 0, 50), OXTick(20260105, 90002, 0)});
  EXPECT_EQ(flat.GetColumnCount(), 0);
}

TEST(OXChartData, BarsReverseOnlyAfterTheReversalCount) {
  // First column: 100..200 rising (the close above the middle), box 10, reversal 3.
  const QOHistData start = OXBar(20260105, 100, 200, 100, 200);
  struct Case {
    const char* what;
    QOHistData next;
    std::vector<ColumnRow> want;
  } cases[] = {
      {"a low of ceiling box 180 joins", OXBar(20260106, 195, 195, 175, 180), {{1, 100, 200, 0}}},
      {"a low of ceiling box 170 opens an O column from 190",
       OXBar(20260106, 195, 195, 165, 170),
       {{1, 100, 200, 0}, {0, 170, 190, 0}}},
      {"a new X box with a reversing low only extends",
       OXBar(20260106, 150, 215, 120, 130),
       {{1, 100, 210, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectColumns(Built(8, 10, 3, {start, c.next}), c.want);
  }
  // The first column's direction: a close below the middle of its boxes makes it an O column.
  COXChartData falling = Built(8, 10, 3, {OXBar(20260105, 200, 200, 100, 110)});
  ExpectColumns(falling, {{0, 100, 200, 0}});
  EXPECT_EQ(falling.GetColumns()[0].nOpen, 100);
  EXPECT_EQ(falling.GetColumns()[0].nClose, 100);
  // Too narrow a range opens nothing until the bars together span the reversal.
  COXChartData narrow =
      Built(8, 10, 3, {OXBar(20260105, 100, 110, 100, 105), OXBar(20260106, 105, 130, 105, 130)});
  ExpectColumns(narrow, {{1, 100, 130, 0}});
  EXPECT_EQ(narrow.GetColumns()[0].nBarCount, 2);
  EXPECT_EQ(narrow.GetMaxBox(), 130);
  EXPECT_EQ(narrow.GetMinBox(), 100);
}

TEST(OXChartData, ColumnsOfOneDateAreNumbered) {
  // Minute bars: two reversals on the first day, one on the next; a bar without a high is no bar.
  std::vector<QOHistData> bars = {OXBar(20260105, 100, 130, 100, 130),
                                  OXBar(20260105, 110, 110, 90, 90),
                                  OXBar(20260105, 100, 120, 100, 120), OXBar(20260105, 0, 0, 0, 0),
                                  OXBar(20260106, 100, 100, 80, 80)};
  for (size_t i = 0; i < bars.size(); ++i) bars[i].nTime = 90000 + static_cast<int>(i) * 100;
  COXChartData data = Built(2, 10, 1, bars);
  ExpectColumns(data, {{1, 100, 130, 0}, {0, 90, 120, 1}, {1, 100, 120, 2}, {0, 80, 110, 0}});
  EXPECT_EQ(data.GetColumns()[3].nDate, 20260106);
  EXPECT_EQ(data.GetColumns()[3].nFirstBar, 4);
  EXPECT_EQ(data.GetColumns()[3].nOpen, 80);
}

// A day-frequency key of two decimals with its history and quote.
struct OXDayFixture : ::testing::Test {
  CKChartModeData mode;
  CStockKey key{"2330.TW", 1, 0};
  void SetUp() override {
    mode.SetFreq(8);
    key.SetDecimalPt(2);
  }
  void SetOX(int kind, int param, int reversal) {
    mode.GetMainSetting(8)->SetOXParams(kind, param, reversal);
  }
};

TEST_F(OXDayFixture, PercentBoxSizeFromTheLastDailyClose) {
  key.SetHistData(8, {OXBar(20260105, 9900, 10000, 9800, 10000)});
  key.SetEndDate(20260106);
  SetOX(1, 50, 3);
  COXChartData data;
  ASSERT_TRUE(data.Load(&mode, &key, 20));
  // 100.00 normalised is 1000000; 0.50 % of it is 5000.
  EXPECT_EQ(data.GetBoxSize(), 5000);
  // A fixed box of 0 becomes 1.
  SetOX(0, 0, 0);
  ASSERT_TRUE(data.Load(&mode, &key, 20));
  EXPECT_EQ(data.GetBoxSize(), 1);
  EXPECT_EQ(data.GetReversal(), 1);
}

TEST_F(OXDayFixture, NoColumnLeavesThePlaceholderRange) {
  key.SetHistData(8, {OXBar(20260105, 10000, 10010, 9995, 10000)});
  key.SetEndDate(20260106);
  SetOX(0, 10000, 3);  // one price unit a box
  COXChartData data;
  ASSERT_TRUE(data.Load(&mode, &key, 20));
  EXPECT_FALSE(data.IsValid());
  OXColumn p;
  ASSERT_TRUE(data.GetPlaceholderColumn(&p, &key));
  EXPECT_EQ(p.nLowBox, 990000);
  EXPECT_EQ(p.nHighBox, 1000000);
  EXPECT_EQ(data.GetMaxBox(), 1000000);
  EXPECT_EQ(data.GetMinBox(), 990000);
}

TEST_F(OXDayFixture, TodaysQuoteFoldsIntoTheNewestColumn) {
  // Held history: an X column 100..120 (box 1.00, reversal 3).
  key.SetHistData(8, {OXBar(20260105, 10000, 10000, 10000, 10000),
                      OXBar(20260106, 10000, 12000, 10000, 12000)});
  SetOX(0, 10000, 3);
  key.SetField(FIELD_OPEN_PRICE, 12000);
  key.SetField(FIELD_HIGH_PRICE, 12500);
  key.SetField(FIELD_LOW_PRICE, 11900);
  key.SetField(FIELD_LAST_PRICE, 12400);
  COXChartData data;
  // Today is past the history: the quote is a bar of its own that extends the X column.
  key.SetEndDate(20260107);
  ASSERT_TRUE(data.Load(&mode, &key, 20));
  ASSERT_TRUE(data.IsValid());
  ExpectColumns(data, {{1, 1000000, 1250000, 0}});
  EXPECT_EQ(data.GetBars().size(), 2u);
  // Today is the newest bar's day: that bar takes the quote's high, low and close.
  key.SetEndDate(20260106);
  ASSERT_TRUE(data.Load(&mode, &key, 20));
  ExpectColumns(data, {{1, 1000000, 1250000, 0}});
  EXPECT_EQ(data.GetBars().back().nHigh, 12500);
  EXPECT_EQ(data.GetBars().back().nClose, 12400);
  // Past the history again, a quote inside the column joins it; a lower low later in the day
  // reverses it, in a column of today's date.
  key.SetEndDate(20260107);
  key.SetField(FIELD_HIGH_PRICE, 11950);
  key.SetField(FIELD_LOW_PRICE, 11900);
  ASSERT_TRUE(data.Load(&mode, &key, 20));
  ExpectColumns(data, {{1, 1000000, 1200000, 0}});
  key.SetField(FIELD_LOW_PRICE, 11500);
  ASSERT_TRUE(data.UpdateRealtime(&mode, &key, 20));
  ExpectColumns(data, {{1, 1000000, 1200000, 0}, {0, 1150000, 1190000, 0}});
  EXPECT_EQ(data.GetColumns()[1].nDate, 20260107);
  EXPECT_EQ(data.GetColumns()[1].nFirstBar, -1);
}

TEST_F(OXDayFixture, ScrollingBackStopsAtTheOldestColumn) {
  // 600 bars that swing between 100 and 105 without touching the other end's box: a column a
  // bar with box 1.00 and reversal 3.
  std::vector<QOHistData> bars;
  for (int i = 0; i < 600; ++i) {
    const bool up = i % 2 == 0;
    bars.push_back(up ? OXBar(0, 10100, 10500, 10100, 10500)
                      : OXBar(0, 10400, 10400, 10000, 10000));
  }
  bars[0].nLow = 10000;
  // Dates only need to grow for the key's positioning.
  for (size_t i = 0; i < bars.size(); ++i) bars[i].nDate = 20000000 + static_cast<int>(i);
  key.SetHistData(8, bars);
  key.SetEndDate(30000101);
  SetOX(0, 10000, 3);
  COXChartData data;
  ASSERT_TRUE(data.Load(&mode, &key, 20));
  ASSERT_TRUE(data.IsValid());
  EXPECT_EQ(data.GetVisibleCount(), 20);
  EXPECT_FALSE(data.IsOldestReached());
  ASSERT_NE(data.GetVisibleColumn(19), nullptr);
  const OXColumn newest = *data.GetVisibleColumn(19);
  EXPECT_EQ(newest.nDate, bars.back().nDate);
  int guard = 0;
  while (!(data.IsOldestReached() && data.GetFirst() == 0) && guard++ < 100)
    ASSERT_TRUE(data.ScrollBack(&mode, &key, 20, 20));
  EXPECT_EQ(data.GetFirst(), 0);
  EXPECT_TRUE(data.IsOldestReached());
  EXPECT_EQ(data.GetVisibleColumn(0)->nDate, bars.front().nDate);
  // And forward again to the newest column.
  guard = 0;
  int after = 0;
  while (!(data.GetColumnsAfter(&after) && after == 0) && guard++ < 100)
    ASSERT_TRUE(data.ScrollForward(&mode, &key, 20, 20));
  EXPECT_EQ(data.GetVisibleColumn(data.GetVisibleCount() - 1)->nDate, bars.back().nDate);
}

TEST(OXChartDataTick, RealtimeTicksFormTheColumnsOfTheDay) {
  CKChartModeData mode;
  mode.SetFreq(1);
  mode.GetMainSetting(1)->SetOXParams(0, 10000, 1);
  CStockKey key("2330.TW", 1, 0);
  key.SetDecimalPt(2);
  key.SetEndDate(20260107);
  // 09:00:00 100.00, 09:00:30 102.50, 09:01:00 100.50: an X column then an O column.
  key.SetTickList(TICK_TRADES, {FIELD_TIME, FIELD_LAST_PRICE},
                  {32400, 10000, 32430, 10250, 32460, 10050});
  COXChartData data;
  ASSERT_TRUE(data.Load(&mode, &key, 10));
  ASSERT_TRUE(data.IsValid());
  ExpectColumns(data, {{1, 1000000, 1020000, 0}, {0, 1010000, 1010000, 1}});
  EXPECT_EQ(data.GetColumns()[1].nTime, 90100);
  EXPECT_EQ(data.GetColumns()[1].nFirstBar, -1);
  EXPECT_TRUE(data.IsOldestReached());
  // The merge again (another notice) gives the same columns, not a second copy.
  ASSERT_TRUE(data.MergeRealtime(&mode, &key, 10));
  EXPECT_EQ(data.GetColumnCount(), 2);
}

// Minute history with today's minutes after it: the merge builds the day's columns behind the
// history's, a second merge gives the same columns, and minutes the engine counts but cannot
// give make the load fail.
TEST(OXChartDataMinute, TodaysMinutesFollowTheHistoryOnce) {
  CKChartModeData mode;
  mode.SetFreq(2);
  mode.GetMainSetting(2)->SetOXParams(0, 10000, 1);
  CStockKey key("2330.TW", 1, 0);
  key.SetDecimalPt(2);
  key.SetEndDate(20260108);
  key.SetTradeTimes({9001330});
  // Yesterday 09:01 to 09:03 rising from 100 to 103: one X column.
  std::vector<QOHistData> hist;
  for (int i = 0; i < 3; ++i) {
    QOHistData b =
        OXBar(20260107, 10000 + 100 * i, 10000 + 100 * i, 10000 + 100 * i, 10000 + 100 * i);
    b.nTime = 90100 + 100 * i;
    hist.push_back(b);
  }
  hist[2].nHigh = hist[2].nClose = 10300;
  key.SetHistData(2, hist, 20260107);
  // Today's 09:01 at 101 and 09:02 at 99: the X column turns down.
  key.SetTickList(TICK_MINUTES,
                  {FIELD_TIME, FIELD_OPEN_PRICE, FIELD_HIGH_PRICE, FIELD_LOW_PRICE,
                   FIELD_LAST_PRICE, FIELD_TICK_VOLUME},
                  {32460, 10100, 10100, 10100, 10100, 5, 32520, 9900, 9900, 9900, 9900, 5});
  COXChartData data;
  ASSERT_TRUE(data.Load(&mode, &key, 10));
  ASSERT_TRUE(data.IsValid());
  ExpectColumns(data, {{1, 1000000, 1030000, 0}, {0, 990000, 1020000, 0}});
  EXPECT_EQ(data.GetColumns()[1].nDate, 20260108);
  EXPECT_EQ(data.GetColumns()[1].nFirstBar, -1);
  ASSERT_TRUE(data.MergeRealtime(&mode, &key, 10));
  ExpectColumns(data, {{1, 1000000, 1030000, 0}, {0, 990000, 1020000, 0}});

  // The engine counts minutes but none has a time: no minute bars.
  key.SetTickList(TICK_MINUTES, {FIELD_OPEN_PRICE, FIELD_LAST_PRICE}, {9900, 9900});
  EXPECT_FALSE(data.Load(&mode, &key, 10));
}

}  // namespace
