/*
 * Exercises CInOutVolume on hand-made trades: one-minute records, a rolling sixteen-minute sum,
 * the summary of inner and outer volume, and the ratio bar. SetTrades writes the trades into a
 * CStockKey, UpdateMinuteVolumes reads an index range of them whose end is excluded, and records,
 * ring and summary are then read from the same object. The update answers 1 when trades were
 * taken, 2 when a valid range held none to take, and 0 when the range or key was refused. The bar
 * tests need no trades; they read back the rectangles collected by a recording device context.
 */
#include "qo/tick/InOutVolume.h"

#include <gtest/gtest.h>

#include <vector>

#include "qo/document/ColorScheme.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

constexpr int32_t kNone = FIELD_NO_VALUE;

struct Trade {
  int time;
  int price;
  int volume;
  char side;  // '1' inner, '2' outer, anything else neither
};

// A plain key of a listed stock (type 1) holding the trades as its tick list 1.
void SetTrades(CStockKey& key, const std::vector<Trade>& trades) {
  std::vector<int32_t> values;
  for (const Trade& t : trades) {
    values.push_back(t.time);
    values.push_back(t.price);
    values.push_back(t.volume);
    values.push_back(t.side);
  }
  // The list is flat with four numbers per trade, so the pushes above must keep the order of these
  // field ids. The side goes in as its character code, '1' as 49.
  key.SetTickList(1, {47, 48, 51, 53}, values);
}

// Times are floored to the minute: 32437, 32450 and 32459 share the record of 32400, while 32460
// opens the next.
TEST(InOutVolumeTest, TickFallsIntoItsMinuteAndFlagsSortTheVolume) {
  CStockKey key("2330.TW", 1, 0);
  SetTrades(key, {{9 * 3600 + 37, 100, 5, '1'},
                  {9 * 3600 + 50, 102, 7, '2'},
                  {9 * 3600 + 59, 99, 11, '0'},  // neither side: volume only
                  {9 * 3600 + 60, 101, 3, '2'}});
  CInOutVolume stats;
  EXPECT_EQ(stats.UpdateMinuteVolumes(&key, 0, 4), 1);
  ASSERT_EQ(stats.GetRecords().size(), 2u);
  const MinuteVolumeRec& r = stats.GetRecords()[0];
  EXPECT_EQ(r.Time, 32400);
  EXPECT_EQ(r.Open, 100);
  EXPECT_EQ(r.High, 102);
  EXPECT_EQ(r.Low, 99);
  EXPECT_EQ(r.Close, 99);
  // 5 + 7 + 11. The trade with side '0' counts here but in neither sum below, so inner plus outer
  // can be less than the volume.
  EXPECT_EQ(r.Volume, 23);
  EXPECT_EQ(r.InnerVol, 5);
  EXPECT_EQ(r.OuterVol, 7);
  EXPECT_EQ(r.FirstTick, 0);
  // The end is exclusive: ticks 0 to 2 belong to this minute and tick 3 begins the next record.
  EXPECT_EQ(r.EndTick, 3);
  const MinuteVolumeRec& r2 = stats.GetRecords()[1];
  EXPECT_EQ(r2.Time, 32460);
  // The rolling sums take in the minute before: inner 5 + 0, outer 7 + 3.
  EXPECT_EQ(r2.RollInner, 5);
  EXPECT_EQ(r2.RollOuter, 10);
}

TEST(InOutVolumeTest, TickDeliveredAgainRebuildsInsteadOfAddingTwice) {
  CStockKey key("2330.TW", 1, 0);
  SetTrades(key, {{32400, 100, 5, '1'}, {32410, 101, 7, '2'}});
  CInOutVolume stats;
  stats.UpdateMinuteVolumes(&key, 0, 2);
  // Tick 1 was already taken by the first call. Plain adding would make the volume 5 + 7 + 7 = 19
  // instead of 12.
  EXPECT_EQ(stats.UpdateMinuteVolumes(&key, 1, 2), 1);
  ASSERT_EQ(stats.GetRecords().size(), 1u);
  EXPECT_EQ(stats.GetRecords()[0].Volume, 12);
  EXPECT_EQ(stats.GetRecords()[0].InnerVol, 5);
  EXPECT_EQ(stats.GetRecords()[0].OuterVol, 7);
}

TEST(InOutVolumeTest, BadRangesAndMissingDataAnswerZero) {
  CStockKey key("2330.TW", 1, 0);
  CInOutVolume stats;
  EXPECT_EQ(stats.UpdateMinuteVolumes(nullptr, 0, 1), 0);
  EXPECT_EQ(stats.UpdateMinuteVolumes(&key, 0, 1), 0);  // no trades
  // Only trade 0 is usable; the others fail on time 0, price 0 and volume -1 in turn, so the
  // ranges below can pick good or bad trades by index.
  SetTrades(key, {{32400, 100, 5, '1'}, {0, 100, 5, '1'}, {32401, 0, 5, '1'}, {32402, 100, -1, '1'}});
  // With four trades, an empty range, a negative start and an end past 4 are refused whole: even 0
  // to 5 does not take the good trade at 0.
  EXPECT_EQ(stats.UpdateMinuteVolumes(&key, 1, 1), 0);
  EXPECT_EQ(stats.UpdateMinuteVolumes(&key, -1, 2), 0);
  EXPECT_EQ(stats.UpdateMinuteVolumes(&key, 0, 5), 0);
  EXPECT_EQ(stats.UpdateMinuteVolumes(&key, 4, 5), 0);
  // Invalid time, price and volume are skipped: nothing taken, nothing changed.
  EXPECT_EQ(stats.UpdateMinuteVolumes(&key, 1, 4), 2);
  EXPECT_TRUE(stats.GetRecords().empty());
  EXPECT_EQ(stats.UpdateMinuteVolumes(&key, 0, 4), 1);
  ASSERT_EQ(stats.GetRecords().size(), 1u);
  EXPECT_EQ(stats.GetRecords()[0].Volume, 5);
}

// The rolling values of every record equal the inner and outer volume of the records of the 16
// minutes ending with it, across gaps shorter and longer than the ring and slots wrapping round.
TEST(InOutVolumeTest, RollingValuesMatchTheLastSixteenMinutes) {
  // The steps cover the edges of a ring of 16: 18 to 33 is 15 minutes, 80 to 96 exactly 16, 36 to
  // 60 is 24, and the unbroken run from 60 to 78 goes past sixteen slots.
  const int minutes[] = {0, 1, 2, 5, 14, 15, 17, 18, 33, 34, 36, 60, 61, 62, 63, 64, 65,
                         66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 80, 96, 97};
  std::vector<Trade> trades;
  int n = 0;
  for (int m : minutes) {
    const int base = 32400 + m * 60;
    trades.push_back({base + 3, 100 + n % 7, 10 + n, '1'});
    // In one minute out of three the second trade is on neither side and adds nothing to the outer
    // sum.
    trades.push_back({base + 30, 100, 3 + n % 5, n % 3 == 0 ? '0' : '2'});
    ++n;
  }
  CStockKey key("2330.TW", 1, 0);
  SetTrades(key, trades);
  CInOutVolume stats;
  stats.ResetMinuteRing();
  // In pieces, as notices bring them.
  stats.UpdateMinuteVolumes(&key, 0, 7);
  // The cut at 7 falls between the two trades of minute 5, ticks 6 and 7, so this call must extend
  // a record made by the call before. The cut at 40 falls between two minutes.
  stats.UpdateMinuteVolumes(&key, 7, 40);
  stats.UpdateMinuteVolumes(&key, 40, static_cast<int>(trades.size()));
  const auto& recs = stats.GetRecords();
  ASSERT_EQ(recs.size(), std::size(minutes));
  for (size_t i = 0; i < recs.size(); ++i) {
    int inner = 0;
    int outer = 0;
    // Adds up the records directly as a reference for the ring. At minute 96 the record of minute
    // 80 is 960 seconds back and just out, which leaves 41 inner and 4 outer.
    for (size_t j = 0; j <= i; ++j)
      if (recs[i].Time - recs[j].Time < 16 * 60) {
        inner += recs[j].InnerVol;
        outer += recs[j].OuterVol;
      }
    EXPECT_EQ(recs[i].RollInner, inner) << "minute " << minutes[i];
    EXPECT_EQ(recs[i].RollOuter, outer) << "minute " << minutes[i];
  }
}

TEST(InOutVolumeTest, GapOfTwentyMinutesClearsTheRing) {
  CStockKey key("2330.TW", 1, 0);
  SetTrades(key, {{32400, 100, 5, '1'}, {32460, 100, 6, '2'}, {32460 + 20 * 60, 100, 2, '1'}});
  CInOutVolume stats;
  stats.UpdateMinuteVolumes(&key, 0, 3);
  ASSERT_EQ(stats.GetRecords().size(), 3u);
  EXPECT_EQ(stats.GetRecords()[2].RollInner, 2);
  EXPECT_EQ(stats.GetRecords()[2].RollOuter, 0);
  // The position counts minutes from the first record, 1 + 20, and is not wrapped; the slot is its
  // remainder by 16, here 5.
  EXPECT_EQ(stats.GetRingPos(), 21);
  for (int s = 0; s < 16; ++s)
    if (s != 21 % 16) {
      EXPECT_EQ(stats.GetSlot(s).Inner + stats.GetSlot(s).Outer, 0) << s;
    }
}

TEST(InOutVolumeTest, SummaryForListOneTypesReadsTheKeyTotals) {
  CStockKey key("2330.TW", 1, 0);
  SetTrades(key, {{32400, 100, 5, '1'}, {32460, 100, 6, '2'}});
  key.SetField(14, 1234);
  key.SetField(15, 4321);
  CInOutVolume stats;
  // Starts with stale values to show that the summary replaces the contents of the vector.
  std::vector<int> out{9, 9};
  ASSERT_TRUE(stats.GetInOutSummary(&key, out));
  EXPECT_EQ(out, (std::vector<int>{1234, 4321, 0, 0}));  // no records yet
  stats.UpdateMinuteVolumes(&key, 0, 2);
  ASSERT_TRUE(stats.GetInOutSummary(&key, out));
  EXPECT_EQ(out, (std::vector<int>{1234, 4321, 5, 6}));
  key.SetField(15, kNone);
  ASSERT_TRUE(stats.GetInOutSummary(&key, out));
  // With one key total missing both are given as 0, even though field 14 still holds 1234; the
  // record sums stay.
  EXPECT_EQ(out, (std::vector<int>{0, 0, 5, 6}));
}

TEST(InOutVolumeTest, SummaryIsRefusedForOtherSymbolTypes) {
  CInOutVolume stats;
  std::vector<int> out{1};
  EXPECT_FALSE(stats.GetInOutSummary(nullptr, out));
  EXPECT_TRUE(out.empty());
  for (int type : {0, 5, 7, 8, 10, 14, 17, 27}) {
    CStockKey key("X", type, 0);
    // Filled again for each type, because the refused call empties it.
    out = {1, 2};
    EXPECT_FALSE(stats.GetInOutSummary(&key, out)) << type;
    EXPECT_TRUE(out.empty()) << type;
  }
}

// Futures-like types read cumulative inner and outer volumes from list 5, one entry behind the
// trades; a step that fails leaves the outputs from that step on.
TEST(InOutVolumeTest, CumulativeListGivesDifferences) {
  CStockKey key("TXF", 2, 0);
  key.SetTickList(5, {47, 14, 15},
                  {32400, 10, 20,      //
                   32401, 15, 26,      //
                   32402, 18, kNone,   //
                   0, 30, 40});        // no time
  struct Case {
    int tick;
    int inner;
    int outer;
  } cases[] = {{0, -7, -7}, {1, 10, 20}, {2, 5, 6}, {3, 3, -7}, {4, -7, -7}, {5, -7, -7}};
  for (const Case& c : cases) {
    // -7 marks an output the call left alone. Tick 2 is entry 1 less entry 0, 15 - 10 and 26 - 20.
    // Tick 3 gets 18 - 15 = 3 but has no outer total, so only inner is written.
    int inner = -7;
    int outer = -7;
    CInOutVolume::GetTickInOutVol(&key, c.tick, inner, outer);
    EXPECT_EQ(inner, c.inner) << c.tick;
    EXPECT_EQ(outer, c.outer) << c.tick;
  }
  CInOutVolume stats;
  std::vector<int> out;
  ASSERT_TRUE(stats.GetInOutSummary(&key, out));
  // The last entry has time 0, which the per-tick reading rejects, yet the summary still takes its
  // totals.
  EXPECT_EQ(out, (std::vector<int>{30, 40, 0, 0}));  // the last entry's totals, no records
  key.SetTickList(5, {47, 14, 15}, {32400, 10, 20, 32401, 15, 26});
  ASSERT_TRUE(stats.GetInOutSummary(&key, out));
  EXPECT_EQ(out, (std::vector<int>{15, 26, 0, 0}));
}

TEST(InOutVolumeTest, RatioBarSplitsOneTierAndEmptyBarFillsGrey) {
  CColorScheme scheme;
  scheme.SelectStyle(0);
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 300, 100));
  const double p[3] = {30, 0, 70};
  const double none[3] = {0, 0, 0};
  CInOutVolume::DrawInOutRatioBar(&dc, &scheme, "R", "L", p, none, FALSE, nullptr,
                                  CRect(10, 10, 112, 20), FALSE, 1);
  auto fills = rec.Find("FillSolidRect");
  // The border comes first, then one fill for each part above zero. The middle part is 0 and gets
  // none, and the all-zero second tier leaves the first tier the full height.
  ASSERT_EQ(fills.size(), 3u);
  EXPECT_EQ(fills[0].rc, CRect(10, 10, 112, 20));
  EXPECT_EQ(fills[0].colour, scheme.GetColor(301));
  // Inside 11..111, 11..19: the first part ends at 11 + 30 * 100 / 100, the third from one on.
  EXPECT_EQ(fills[1].rc, CRect(11, 11, 41, 19));
  EXPECT_EQ(fills[1].colour, scheme.GetColor(33));
  EXPECT_EQ(fills[2].rc, CRect(42, 11, 111, 19));
  EXPECT_EQ(fills[2].colour, scheme.GetColor(28));

  rec.Clear();
  CInOutVolume::DrawInOutRatioBar(&dc, &scheme, "R", "L", none, none, FALSE, nullptr,
                                  CRect(10, 10, 112, 20), FALSE, 0);
  fills = rec.Find("FillSolidRect");
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[1].rc, CRect(11, 11, 111, 19));
  EXPECT_EQ(fills[1].colour, scheme.GetColor(302));
}

TEST(InOutVolumeTest, RatioBarSecondTierTakesAThirdOfTheHeight) {
  CColorScheme scheme;
  scheme.SelectStyle(0);
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 300, 100));
  const double p[3] = {1, 0, 1};
  const double q[3] = {1, 2, 1};
  CInOutVolume::DrawInOutRatioBar(&dc, &scheme, "", "", p, q, FALSE, nullptr,
                                  CRect(0, 0, 102, 31), FALSE, 0);
  auto fills = rec.Find("FillSolidRect");
  // One border fill, two for the first tier, whose middle part is 0, and three for the second
  // tier.
  ASSERT_EQ(fills.size(), 6u);
  // Rect 1..101 x 0..30; h = 10: the second tier is 20..30, the first 0..19.
  EXPECT_EQ(fills[1].rc.top, 0);
  EXPECT_EQ(fills[1].rc.bottom, 19);
  EXPECT_EQ(fills[1].colour, scheme.GetColor(28));  // mode 0: first part up-coloured
  // Second tier, 25 50 25, drawn third part first: the first ends at 1 + 25, the middle at
  // 1 + 75 * 102 / 100.
  EXPECT_EQ(fills[3].rc, CRect(78, 20, 101, 30));
  EXPECT_EQ(fills[4].rc, CRect(27, 20, 77, 30));
  EXPECT_EQ(fills[4].colour, scheme.GetColor(21));
  EXPECT_EQ(fills[5].rc, CRect(1, 20, 26, 30));
}

}  // namespace
