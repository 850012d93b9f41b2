/*
 * Checks the parts that turn a day's ticks into chart geometry: sessions, time axis, layout, price
 * range and labels, volume buckets, tick search, price text and the benchmark list. Most parts are
 * bound to a data source and a settings object, keep pointers to both and read them again on later
 * calls, so tests change either one after binding. Results build on one another: a range comes
 * before labels and labels before their width, and minute buckets come before the maximum volume
 * and its labels. Most tests use plain tables as the source; one repeats the path with a symbol
 * key, and the last runs with real fonts.
 */
#include "qo/tick/HKChartScale.h"

#include <gtest/gtest.h>

#include <vector>

#include "TickChartTestSource.h"
#include "TickIndicatorTestKey.h"
#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/document/FontMgr2.h"
#include "qo/quote/BenchmarkList.h"
#include "qo/tick/HKChartCompareList.h"
#include "qo/tick/TickModeData.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"

namespace {

// Seconds since midnight, so 09:30 is 34200. It has to be constexpr: the bucket test puts its
// results in braced uint32_t lists, where an int is accepted only as a constant that fits.
constexpr int HMS(int h, int m, int s = 0) { return h * 3600 + m * 60 + s; }

// A symbol with a reference price and second-series prices (list 50, field 514).
CTickTableSource Symbol(int type, int32_t ref, std::vector<int32_t> prices, int32_t day = 20270101) {
  CTickTableSource s;
  s.m_type = type;
  s.m_quote[FIELD_REF_PRICE] = ref;
  s.m_quote[FIELD_QUOTE_DATE] = day;
  // Points are one minute apart from 09:30, so prices[1] is at 09:31. An empty vector leaves the
  // list without points.
  for (size_t i = 0; i < prices.size(); ++i)
    s.m_lists[50].push_back(CTickTableSource::Record{
        {{FIELD_TIME, HMS(9, 30) + static_cast<int>(i) * 60}, {FIELD_MINUTE_CLOSE, prices[i]}}});
  return s;
}

// The element type matters: CalcRange also takes a vector of owned keys, and this empty vector
// selects the overload for plain sources.
const std::vector<const ITickChartSource*> kNoCompares;

// A price scale over a table with the given YScale.
struct PriceScaleOn {
  // The scale keeps the addresses of the source and of this object's own mode. The source must
  // outlive the struct, and a copy's scale would still point at the first object's mode.
  PriceScaleOn(const CTickTableSource& src, int yScale) {
    mode.SetYScale(yScale);
    scale.Bind(&src, &mode);
  }
  CTickModeData mode;
  CHKChartPriceScale scale;
};

TEST(HKChartSessionsTest, TradeTimesBecomeSessionsWithTheLastOneExtended) {
  // A trade time packs start and end as HHMMHHMM: 9301200 is 09:30 to 12:00. The extension is in
  // minutes and goes on the end of the last session, so 16:00 with 10 becomes 16:10. The wanted
  // sessions list both starts first, then both ends.
  struct Case {
    const char* what;
    int32_t times[2];
    int ext;
    BOOL ok;
    HKChartSessions want;
  } cases[] = {
      {"two sessions: only the afternoon is extended", {9301200, 13001600}, 10, TRUE,
       {HMS(9, 30), HMS(13, 0), HMS(12, 0), HMS(16, 10)}},
      {"one session", {9301600, 0}, 7, TRUE, {HMS(9, 30), 0, HMS(16, 7), 0}},
      {"no value ends the list", {9301200, FIELD_NO_VALUE}, 7, TRUE, {HMS(9, 30), 0, HMS(12, 7), 0}},
      {"no session", {0, 13001600}, 7, FALSE, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // The -1 seeds show that outputs are written in each case: an absent session, and a failed
    // parse too, must leave 0.
    int starts[2] = {-1, -1}, ends[2] = {-1, -1};
    EXPECT_EQ(CHKChartSessionReader::ParseTradeTimes(c.times, c.ext, starts, ends), c.ok) << c.what;
    EXPECT_EQ(starts[0], c.want.s0) << c.what;
    EXPECT_EQ(starts[1], c.want.s1) << c.what;
    EXPECT_EQ(ends[0], c.want.e0) << c.what;
    EXPECT_EQ(ends[1], c.want.e1) << c.what;
  }
  // Either condition alone gives the longer extension: the flag, or a second argument of 3. With
  // neither it is 7 minutes.
  EXPECT_EQ(CHKChartSessionReader::ClosingExtension(TRUE, 1), 10);
  EXPECT_EQ(CHKChartSessionReader::ClosingExtension(FALSE, 3), 10);
  EXPECT_EQ(CHKChartSessionReader::ClosingExtension(FALSE, 1), 7);

  // The reader needs a key and settings.
  CHKChartSessionReader reader;
  // Left unset on purpose, since only the refusal is checked and the values are never read.
  int starts[2], ends[2];
  EXPECT_FALSE(reader.ReadSessions(starts, ends));
}

TEST(HKChartTimeAxisTest, TimesMapOverTheSessionsSideBySide) {
  // 09:30-12:00 and 13:00-16:10: 150 + 190 = 340 minutes over columns 0..340.
  const HKChartSessions day{HMS(9, 30), HMS(13, 0), HMS(12, 0), HMS(16, 10)};
  // This day and the night below both have a second start of 0. The night's second session does
  // start at midnight, and its nonzero end tells it from a day with one session.
  const HKChartSessions one{HMS(9, 30), 0, HMS(16, 0), 0};
  const HKChartSessions night{HMS(17, 0), 0, 86400, HMS(3, 0)};  // 7 h + 3 h
  // The session length is zero here, so the mapping must answer column 0 without dividing by it.
  const HKChartSessions unread{};
  // A column is 340 times the trading minutes passed, divided by the trading minutes in total. For
  // the night, 01:00 is 7 h + 1 h = 480 of 600 minutes, column 272. For the single session, 12:00
  // is 150 of 390 minutes, column 130.
  struct Case {
    const char* what;
    const HKChartSessions* s;
    int t;
    int x;
  } cases[] = {
      {"first second", &day, HMS(9, 30), 0},
      {"before the day", &day, HMS(8, 0), 0},
      {"end of the morning", &day, HMS(12, 0), 150},
      {"lunch maps to the seam", &day, HMS(12, 30), 150},
      {"afternoon start on the seam", &day, HMS(13, 0), 150},
      {"close with the extension at the right edge", &day, HMS(16, 10), 340},
      {"after the close", &day, HMS(17, 0), 340},
      {"one session clamps", &one, HMS(17, 0), 340},
      {"one session middle", &one, HMS(12, 0), 340 * 150 / 390},
      {"night: evening", &night, HMS(22, 0), 340 * 300 / 600},
      {"night: after midnight", &night, HMS(1, 0), 340 * 480 / 600},
      {"night: gap before the evening", &night, HMS(10, 0), 0},
      {"unread sessions", &unread, HMS(10, 0), 0},
  };
  for (const Case& c : cases) {
    CHKChartTimeAxis axis;
    axis.SetSessions(c.s->s0, c.s->s1, c.s->e0, c.s->e1);
    // The right bound 341 is exclusive, so 340 is the last column that a time can reach.
    EXPECT_EQ(axis.TimeToX(0, 341, c.t), c.x) << c.what;
  }
}

TEST(HKChartLayoutTest, AreasSplitTheClientRect) {
  // The first size is that of the "0." text and the second that of a time label. The width of 8
  // puts the left edge at 1 + 8 = 9, and half of the height 12 gives the 6 in the sums below.
  const HKChartTextSizes text{{8, 12}, {30, 12}};
  CHKChartLayout layout;
  layout.SetPriceLabelWidth(40);
  layout.SetVolumeLabelWidth(30);
  HKChartRects r;
  ASSERT_TRUE(layout.CalcLayout(RECT{0, 0, 400, 300}, text, &r));
  // Inside: 1..399 wide from 9, 1..299 high; axis 287..299; chart 1+6+3=10 .. 287-6-3=278.
  EXPECT_EQ(r.timeAxis.top, 287);
  EXPECT_EQ(r.timeAxis.bottom, 299);
  // The volume part takes 33 percent, rounded down: 33 * 268 / 100 = 88. That leaves 180 rows for
  // prices, so price covers 10..190 and volume 190..278. The integer division must match the
  // code's, or the edges differ by a row.
  const int height = 278 - 10, priceH = height - 33 * height / 100;
  EXPECT_EQ(r.price.top, 10);
  EXPECT_EQ(r.price.bottom, 10 + priceH);
  EXPECT_EQ(r.volume.top, r.price.bottom);
  EXPECT_EQ(r.volume.bottom, 278);
  // Label column ends at 9 + 40; the plotting rect starts 3 further.
  EXPECT_EQ(r.priceLabel.right, 49);
  EXPECT_EQ(r.priceLabel.left, 9);
  // Both label columns share the right edge 49 and grow to the left by their own width: 49 - 40 =
  // 9 for prices and 49 - 30 = 19 for volumes.
  EXPECT_EQ(r.volumeLabel.left, 19);
  EXPECT_EQ(r.volumeLabel.top, r.priceLabel.bottom);
  EXPECT_EQ(r.chart.left, 52);
  EXPECT_EQ(r.chart.right, 396);
  // The axis starts half a time label, 30 / 2, left of the chart, which leaves room to centre a
  // label on the first column.
  EXPECT_EQ(r.timeAxis.left, 52 - 15);

  // Narrower than three time-label heights: only the chart rect.
  ASSERT_TRUE(layout.CalcLayout(RECT{0, 0, 40, 300}, text, &r));
  EXPECT_FALSE(IsRectEmpty(&r.chart));
  EXPECT_TRUE(IsRectEmpty(&r.timeAxis));
  EXPECT_TRUE(IsRectEmpty(&r.price));
  // Nothing fits.
  EXPECT_FALSE(layout.CalcLayout(RECT{0, 0, 8, 300}, text, &r));
  EXPECT_FALSE(layout.CalcLayout(RECT{0, 0, 400, 20}, text, &r));
  EXPECT_TRUE(IsRectEmpty(&r.chart));
  // Without settings there is no label font to measure with.
  ASSERT_TRUE(layout.CalcLayout(RECT{0, 0, 400, 300}, text, &r));
  EXPECT_FALSE(layout.CalcLayout(nullptr, RECT{0, 0, 400, 300}, &r));
  EXPECT_TRUE(IsRectEmpty(&r.chart));
}

TEST(HKChartPriceRangeTest, TablesPickTheRange) {
  // The largest move from the reference picks a step, which is then applied to both sides. 10350
  // against 10000 is 3.5 %, the step is 4 %, and the range becomes 10400 to 9600. The lower price
  // 9900 moved less and has no influence.
  struct Case {
    const char* what;
    CTickTableSource src;
    int yScale;
    int32_t max, min;
  } cases[] = {
      {"within 0.2 %: half a percent each side", Symbol(12, 10000, {9990, 10020}), 0, 10050, 9950},
      {"index moved 6 %: the integer table picks 7 %", Symbol(2, 100000, {106000, 99000}), 0,
       107000, 93000},
      {"stock moved 3.5 %: 4 % symmetric", Symbol(12, 10000, {10350, 9900}), 0, 10400, 9600},
      {"no prices yet: half a percent", Symbol(12, 10000, {}), 0, 10050, 9950},
  };
  for (Case& c : cases) {
    PriceScaleOn on(c.src, c.yScale);
    int32_t max = 0, min = 0;
    // Reports whether this call altered the stored range, so the first calculation must set it and
    // a repeat must clear it.
    BOOL changed = FALSE;
    ASSERT_TRUE(on.scale.CalcRange(&changed, kNoCompares)) << c.what;
    on.scale.GetRange(&max, &min);
    EXPECT_TRUE(changed) << c.what;
    EXPECT_EQ(max, c.max) << c.what;
    EXPECT_EQ(min, c.min) << c.what;
    // The same again changes nothing.
    ASSERT_TRUE(on.scale.CalcRange(&changed, kNoCompares)) << c.what;
    EXPECT_FALSE(changed) << c.what;
  }
}

TEST(HKChartPriceRangeTest, LimitsBenchmarksAndMissingReference) {
  // YScale 1 on a stock with limits: never beyond them.
  CTickTableSource limited = Symbol(1, 10000, {10900, 9500});
  limited.m_quote[FIELD_UPPER_LIMIT] = 11000;
  limited.m_quote[FIELD_LOWER_LIMIT] = 9000;
  int32_t max = 0, min = 0;
  PriceScaleOn onLimited(limited, 1);
  ASSERT_TRUE(onLimited.scale.CalcRange(nullptr, kNoCompares));
  onLimited.scale.GetRange(&max, &min);
  EXPECT_EQ(max, 11000);
  EXPECT_EQ(min, 9000);

  // A benchmark of the same day widens the range by its own move, rescaled; another day's not.
  CTickTableSource main = Symbol(12, 10000, {10010});
  CTickTableSource bench = Symbol(2, 2000, {2100});  // +5 % -> 10500 on the main scale
  // Up 50 % on its own reference, so it would push the range far past 10700 if its earlier date
  // did not exclude it.
  CTickTableSource old = Symbol(2, 2000, {3000}, 20261231);
  PriceScaleOn onMain(main, 0);
  const std::vector<const ITickChartSource*> compares{&bench, &old};
  ASSERT_TRUE(onMain.scale.CalcRange(nullptr, compares));
  onMain.scale.GetRange(&max, &min);
  // The benchmark's 5 % leads to the 7 % step: 10000 + 700 and 10000 - 700. The main symbol's own
  // move is only 0.1 %.
  EXPECT_EQ(max, 10700);
  EXPECT_EQ(min, 9300);

  // No reference price and no points: nothing to scale.
  CTickTableSource none = Symbol(12, FIELD_NO_VALUE, {});
  PriceScaleOn onNone(none, 0);
  EXPECT_FALSE(onNone.scale.CalcRange(nullptr, kNoCompares));
  onNone.scale.GetRange(&max, &min);
  EXPECT_EQ(max, 0);
  // Without settings nothing is computed either.
  CHKChartPriceScale unset;
  // Bound to a source that does have prices, so only the null settings can make the calculation
  // fail.
  unset.Bind(&main, nullptr);
  EXPECT_FALSE(unset.CalcRange(nullptr, kNoCompares));
  // Without field 6 the first positive point is the reference.
  CTickTableSource firstPoint = Symbol(12, 0, {0, 10000});
  EXPECT_EQ(CHKChartPriceScale::GetReferencePrice(firstPoint), 10000);
}

TEST(HKChartPriceMappingTest, SplitFramesMapBothSides) {
  const RECT area{0, 0, 100, 101};  // rows 0..100
  HKChartMappingFrame f;
  // Symmetric range: the reference line in the middle, every price where linear puts it.
  ASSERT_TRUE(
      CHKChartPriceScale::MappingFrameOf(area, 11000, 9000, 10000, kHKSplitSymmetric, 1, &f));
  // The bottom is exclusive, so the upper part covers rows 0..50 and the reference price sits on
  // row 50. 10500 is half way between 11000 and 10000 and lands on row 25.
  EXPECT_EQ(f.upper.bottom, 51);
  EXPECT_EQ(HKChartPriceToY(11000, f), 0);
  EXPECT_EQ(HKChartPriceToY(10000, f), 50);
  EXPECT_EQ(HKChartPriceToY(9000, f), 100);
  EXPECT_EQ(HKChartPriceToY(10500, f), 25);
  EXPECT_EQ(HKChartPriceToY(12000, f), 0);  // clamped
  EXPECT_NEAR(HKChartYToValue(25, f), 10500, 1);
  EXPECT_NEAR(HKChartYToValue(75, f), 9500, 1);

  // Type 9 far above and barely below: the upper part is capped at five times the lower.
  ASSERT_TRUE(
      CHKChartPriceScale::MappingFrameOf(area, 20000, 9900, 10000, kHKSplitAsymmetric, 9, &f));
  // The spans are 10000 above and 100 below, a ratio of 100 to 1. Capped at 5 to 1, the lower part
  // starts at row 500 / 6 = 83 and not in the last row.
  EXPECT_EQ(f.lower.top, 100 * 5 / 6);
  // Plain: linear over the whole area; a split with min = ref fails.
  ASSERT_TRUE(CHKChartPriceScale::MappingFrameOf(area, 11000, 10000, 10000, kHKSplitPlain, 1, &f));
  EXPECT_EQ(HKChartPriceToY(10500, f), 50);
  EXPECT_FALSE(
      CHKChartPriceScale::MappingFrameOf(area, 11000, 10000, 10000, kHKSplitAsymmetric, 1, &f));
  // With maximum and minimum both 0 there is no span to map, and even the plain kind must refuse.
  EXPECT_FALSE(CHKChartPriceScale::MappingFrameOf(area, 0, 0, 10000, kHKSplitPlain, 1, &f));

  EXPECT_EQ(CHKChartPriceScale::SplitKindOf(4, 10000, 11000, 9000), kHKSplitPlain);
  // After the first argument come reference, maximum and minimum. Equal distances of 1000 split
  // symmetrically, 1000 against 500 asymmetrically. If an end lies on the reference or the
  // reference is missing, one side cannot be formed and the scale is plain.
  EXPECT_EQ(CHKChartPriceScale::SplitKindOf(1, 10000, 11000, 9000), kHKSplitSymmetric);
  EXPECT_EQ(CHKChartPriceScale::SplitKindOf(1, 10000, 11000, 9500), kHKSplitAsymmetric);
  EXPECT_EQ(CHKChartPriceScale::SplitKindOf(1, 10000, 10000, 9500), kHKSplitPlain);
  EXPECT_EQ(CHKChartPriceScale::SplitKindOf(1, FIELD_NO_VALUE, 11000, 9000), kHKSplitPlain);
}

TEST(HKChartPriceLabelsTest, LabelsStepFromTheReferenceAndKeepApart) {
  // A stock without limits moved 3.5 %: 9600 to 10400 about 10000, split in the middle.
  CTickTableSource src = Symbol(1, 10000, {10350, 9900});
  PriceScaleOn on(src, 0);
  // Rows 0..200 put the reference at row 100, so each half has 100 rows for 400 price units, 4
  // units a row. Labels more than 12 rows apart therefore differ by more than 48 units.
  const RECT area{0, 0, 100, 201};
  ASSERT_TRUE(on.scale.CalcRange(nullptr, kNoCompares));
  int kind = 0;
  ASSERT_TRUE(on.scale.GetSplitMode(&kind));
  EXPECT_EQ(kind, kHKSplitSymmetric);
  HKChartMappingFrame f;
  ASSERT_TRUE(on.scale.GetMappingFrame(area, &f));
  EXPECT_EQ(f.max, 10400);
  EXPECT_EQ(f.min, 9600);
  int32_t labels[10];
  ASSERT_TRUE(on.scale.CalcLabels(12, area));
  on.scale.CopyLabels(labels);
  // Slot 0 belongs to the reference price; the other slots hold the steps around it, and 0 marks a
  // free slot.
  EXPECT_EQ(labels[0], 10000);
  std::vector<int32_t> got(labels, labels + 10);
  // Both ends are labelled, and labels are at least a text row apart.
  EXPECT_NE(std::find(got.begin(), got.end(), 10400), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), 9600), got.end());
  // Compares the labels pairwise by row and not by price. Free slots are left out, and so is a
  // label paired with itself.
  for (int32_t a : got)
    for (int32_t b : got)
      if (a && b && a != b)
        EXPECT_GT(std::abs(HKChartPriceToY(a, f) - HKChartPriceToY(b, f)), 12) << a << " " << b;
  // YScale 3 makes the scale plain: a linear frame and no labels.
  on.mode.SetYScale(3);
  ASSERT_TRUE(on.scale.GetSplitMode(&kind));
  EXPECT_EQ(kind, kHKSplitPlain);
  ASSERT_TRUE(on.scale.GetMappingFrame(area, &f));
  EXPECT_TRUE(f.linear);
  EXPECT_FALSE(on.scale.CalcLabels(12, area));
  // The earlier success left 10000 in slot 0, so a 0 here shows that the failed calculation
  // cleared the old labels.
  on.scale.CopyLabels(labels);
  EXPECT_EQ(labels[0], 0);
  // Without a range there is no frame.
  on.scale.ResetRange();
  EXPECT_FALSE(on.scale.GetMappingFrame(area, &f));
}

TEST(HKChartVolumeTest, MinuteBucketsMergeOnlyConsecutiveTicks) {
  CTickTableSource src;
  auto tick = [&](int t, int v) {
    src.m_lists[1].push_back(CTickTableSource::Record{{{FIELD_TIME, t}, {FIELD_TICK_VOLUME, v}}});
  };
  CTickModeData mode;
  CHKChartVolumeScale scale;
  scale.Bind(&src, &mode);
  // Seeded with one element each to show that CopyBuckets replaces the content, even when there
  // are no buckets.
  std::vector<uint32_t> times{1}, volumes{1};
  scale.BuildMinuteBuckets();
  scale.CopyBuckets(&times, &volumes);
  EXPECT_TRUE(times.empty());
  EXPECT_TRUE(volumes.empty());
  // No ticks is not a failure: the maximum is 0 and the labels are zeroed over the seeds of 9.
  ASSERT_TRUE(scale.CalcMaxVolume(nullptr));
  EXPECT_EQ(scale.GetMaxVolume(), 0u);
  uint32_t labels[4] = {9, 9, 9, 9};
  ASSERT_TRUE(scale.CalcVolumeLabels(12, RECT{0, 0, 100, 100}));
  scale.CopyLabels(labels);
  EXPECT_EQ(labels[1], 0u);

  tick(HMS(9, 30, 5), 100);
  tick(HMS(9, 30, 50), 200);
  tick(HMS(9, 31, 0), 50);
  // Merging looks only at the newest bucket. Minute 09:30 appears twice, as 300 and 10, and the
  // maximum stays 300 and not 310.
  tick(HMS(9, 30, 59), 10);  // late tick of an earlier minute: a bucket of its own
  // A volume of 999 would become the maximum if a tick without a time were counted.
  tick(0, 999);              // no time
  tick(HMS(9, 32), 0);       // no volume
  // The ticks were added after the first build, so the buckets have to be built again, and only
  // then can the maximum be taken from them.
  scale.BuildMinuteBuckets();
  scale.CopyBuckets(&times, &volumes);
  EXPECT_EQ(times, (std::vector<uint32_t>{HMS(9, 30), HMS(9, 31), HMS(9, 30)}));
  EXPECT_EQ(volumes, (std::vector<uint32_t>{300, 50, 10}));
  BOOL changed = FALSE;
  ASSERT_TRUE(scale.CalcMaxVolume(&changed));
  EXPECT_TRUE(changed);
  EXPECT_EQ(scale.GetMaxVolume(), 300u);
  int bucket = -1;
  // The time is reduced to its minute: 09:31:30 belongs to the bucket of 09:31, index 1. A minute
  // without trades has no bucket, and the search fails.
  EXPECT_TRUE(scale.FindMinuteBucket(HMS(9, 31, 30), &bucket));
  EXPECT_EQ(bucket, 1);
  EXPECT_FALSE(scale.FindMinuteBucket(HMS(9, 40), &bucket));
  // The switch of the volume scale is the settings'.
  BOOL on = FALSE;
  mode.SetVolumeScale(1);
  ASSERT_TRUE(scale.IsVolumeScaleOn(&on));
  EXPECT_TRUE(on);
  mode.SetVolumeScale(0);
  ASSERT_TRUE(scale.IsVolumeScaleOn(&on));
  EXPECT_FALSE(on);
  // Without settings the query itself fails, which is a different answer from a switch that is
  // off.
  scale.Bind(&src, nullptr);
  EXPECT_FALSE(scale.IsVolumeScaleOn(&on));
}

TEST(HKChartVolumeTest, VolumeMappingAndLabels) {
  const RECT area{0, 0, 50, 101};
  // Zero is on the bottom row 100 and the maximum on row 0, so 500 of 1000 is row 50. Larger
  // volumes stop at row 0, and a maximum of 0 puts any volume on the bottom row without a
  // division.
  EXPECT_EQ(HKChartVolumeToY(0, area, 1000), 100);
  EXPECT_EQ(HKChartVolumeToY(500, area, 1000), 50);
  EXPECT_EQ(HKChartVolumeToY(2000, area, 1000), 0);
  EXPECT_EQ(HKChartVolumeToY(5, area, 0), 100);
  EXPECT_DOUBLE_EQ(HKChartYToVolume(50, area, 1000), 500);
  // Row 101 is below the area and gives 0. The next case has a single row, so there is no height
  // to divide by.
  EXPECT_DOUBLE_EQ(HKChartYToVolume(101, area, 1000), 0);
  EXPECT_DOUBLE_EQ(HKChartYToVolume(0, RECT{0, 0, 50, 1}, 1000), 0);

  CTickTableSource src;
  src.m_lists[1].push_back(
      CTickTableSource::Record{{{FIELD_TIME, HMS(10, 0)}, {FIELD_TICK_VOLUME, 1000}}});
  CTickModeData mode;
  CHKChartVolumeScale scale;
  scale.Bind(&src, &mode);
  scale.BuildMinuteBuckets();
  scale.CalcMaxVolume(nullptr);
  uint32_t labels[4];
  ASSERT_TRUE(scale.CalcVolumeLabels(12, area));
  scale.CopyLabels(labels);
  EXPECT_EQ(labels[0], 0u);
  EXPECT_GT(labels[1], 0u);
  // Labels rise from slot 1 on, and 0 marks an unused slot, so only filled slots are compared.
  for (int i = 2; i < 4; ++i)
    if (labels[i]) EXPECT_GT(labels[i], labels[i - 1]);
  for (uint32_t v : labels) EXPECT_LE(v, 1000u);
  // Ten rows cannot hold a text row of 12, so the calculation refuses.
  EXPECT_FALSE(scale.CalcVolumeLabels(12, RECT{0, 0, 50, 10}));
  scale.Bind(&src, nullptr);
  EXPECT_FALSE(scale.CalcVolumeLabels(12, area));  // no settings
}

TEST(HKChartKeySourceTest, AKeyGivesSessionsRangeAndBuckets) {
  CIndicatorTestKey key(1);
  key.SetTradeTimes({9301200, 13001600});
  key.SetField(FIELD_REF_PRICE, 10000);
  key.SetRecords(50, {{{FIELD_TIME, HMS(9, 30)}, {FIELD_MINUTE_CLOSE, 10350}},
                      {{FIELD_TIME, HMS(9, 31)}, {FIELD_MINUTE_CLOSE, 9900}}});
  key.SetRecords(1, {{{FIELD_TIME, HMS(9, 30, 1)}, {FIELD_TICK_VOLUME, 4}},
                     {{FIELD_TIME, HMS(9, 30, 9)}, {FIELD_TICK_VOLUME, 6}}});
  CTickModeData mode;
  mode.SetShowBenchmark(false);
  CHKChartSessionReader reader;
  reader.Bind(&key, &mode);
  int starts[2], ends[2];
  ASSERT_TRUE(reader.ReadSessions(starts, ends));
  EXPECT_EQ(ends[0], HMS(12, 0));
  EXPECT_EQ(ends[1], HMS(16, 7));
  // The reader is not bound again: it looks at the benchmark setting on each read, and the close
  // moves from 16:07 to 16:10.
  mode.SetShowBenchmark(true);  // benchmarks shown: the longer extension
  ASSERT_TRUE(reader.ReadSessions(starts, ends));
  EXPECT_EQ(ends[1], HMS(16, 10));

  CHKChartPriceScale price;
  price.Bind(&key, &mode);
  // This vector type selects the CalcRange overload that takes owned symbol keys.
  const std::vector<std::unique_ptr<CStockKey>> none;
  ASSERT_TRUE(price.CalcRange(nullptr, none));
  int32_t max = 0, min = 0;
  price.GetRange(&max, &min);
  EXPECT_GT(max, 10350);
  // Only symmetry around 10000 is demanded, not a particular step. The 64-bit arithmetic keeps the
  // differences from overflowing if a bound is extreme.
  EXPECT_EQ(int64_t{max} - 10000, 10000 - int64_t{min});
  CHKChartVolumeScale volume;
  volume.Bind(&key, &mode);
  volume.BuildMinuteBuckets();
  std::vector<uint32_t> volumes;
  // Null may be passed for the list that is not wanted. The two ticks fall in the same minute, so
  // 4 + 6 makes one bucket of 10.
  volume.CopyBuckets(nullptr, &volumes);
  EXPECT_EQ(volumes, (std::vector<uint32_t>{10}));
}

TEST(HKChartTickSearchTest, SearchesByColumn) {
  // One session 10:00-10:10 over columns 0..600: a column per second.
  CHKChartTimeAxis day;
  day.SetSessions(HMS(10, 0), 0, HMS(10, 10), 0);
  const RECT area{0, 0, 601, 100};
  CTickTableSource src;
  src.AddTick(HMS(10, 0, 10), 100);  // 0: x 10
  src.AddTick(0, 100);               // 1: no time
  src.AddTick(HMS(10, 0, 20), 0);    // 2: no price
  src.AddTick(HMS(10, 0, 30), 100);  // 3: x 30
  src.AddTick(HMS(10, 0, 30), 101);  // 4: x 30
  src.AddTick(HMS(10, 0, 50), 102);  // 5: x 50
  // At column 35 the next priced tick is 5 at column 50, but the nearest column is 30, 5 away
  // against 15, and its newest tick is 4. At 40 both sides are 10 away and the right one wins. At
  // 60 the first search falls back to the newest tick, while the near search fails.
  struct Case {
    const char* what;
    int x;
    BOOL okAfter;
    int after;
    BOOL okNear;
    int near;
  } cases[] = {
      {"left of the first", 2, TRUE, 0, TRUE, 0},
      {"on a column of two: the newest near", 30, TRUE, 3, TRUE, 4},
      {"nearer the left", 35, TRUE, 5, TRUE, 4},
      {"a tie goes right", 40, TRUE, 5, TRUE, 5},
      {"right of the newest", 60, TRUE, 5, FALSE, -1},
  };
  for (const Case& c : cases) {
    int i = -1;
    EXPECT_EQ(day.FindTickAtOrAfterX(src, area, c.x, &i), c.okAfter) << c.what;
    if (c.okAfter) EXPECT_EQ(i, c.after) << c.what;
    i = -1;
    EXPECT_EQ(day.FindTickNearX(src, area, c.x, &i), c.okNear) << c.what;
    if (c.okNear) EXPECT_EQ(i, c.near) << c.what;
  }
  int i = -1;
  // A time search gives the first tick of the second, 3, where the near search on the same column
  // gives the newest, 4.
  EXPECT_TRUE(day.FindTickAtTime(src, area, 30, HMS(10, 0, 30), &i));
  EXPECT_EQ(i, 3);
  // No tick has this second, so the last valid one before it is taken. Past the end that is the
  // newest tick, and before the first tick the search fails.
  EXPECT_TRUE(day.FindTickAtTime(src, area, 40, HMS(10, 0, 40), &i));
  EXPECT_EQ(i, 4);
  EXPECT_TRUE(day.FindTickAtTime(src, area, 80, HMS(10, 1, 20), &i));
  EXPECT_EQ(i, 5);
  EXPECT_FALSE(day.FindTickAtTime(src, area, 5, HMS(10, 0, 5), &i));
  CTickTableSource empty;
  EXPECT_FALSE(day.FindTickAtOrAfterX(empty, area, 5, &i));
}

TEST(HKChartTickSearchTest, LongListsGiveWhatAScanOfEveryTickGives) {
  // 300 ticks, two per second (so two per column), every seventh without a price: the searches
  // narrow such lists by probes before they scan, and must land where a full scan does.
  CHKChartTimeAxis day;
  day.SetSessions(HMS(10, 0), 0, HMS(10, 10), 0);
  const RECT area{0, 0, 601, 100};
  CTickTableSource src;
  // Tick i falls in column i / 2, so the newest, 299, is in column 149. A price of 0 makes ticks
  // 3, 10, 17 and so on invalid.
  for (int i = 0; i < 300; ++i) src.AddTick(HMS(10, 0) + i / 2, i % 7 == 3 ? 0 : 100 + i);
  auto valid = [](int i) { return i % 7 != 3; };
  auto column = [](int i) { return i / 2; };
  // Runs three columns past the newest tick, so the fallback and the failing near search are
  // covered as well.
  for (int x = 0; x <= 152; ++x) {
    int after = -1, near = -1, left = -1, right = -1;
    // The plain scan that provides the expected answers. It sees the ticks in order, so the last
    // assignment to left is the newest match and the guarded ones keep the first.
    for (int i = 0; i < 300; ++i) {
      if (!valid(i)) continue;
      if (after < 0 && column(i) >= x) after = i;
      if (column(i) <= x) left = i;  // the newest at or left of x
      if (right < 0 && column(i) > x) right = i;
    }
    if (after < 0) after = 299;
    if (left >= 0 && column(left) == x) near = left;
    else if (left < 0) near = right;
    else if (right >= 0) near = x - column(left) < column(right) - x ? left : right;
    int i = -1;
    ASSERT_TRUE(day.FindTickAtOrAfterX(src, area, x, &i)) << x;
    EXPECT_EQ(i, after) << "at or after " << x;
    i = -1;
    EXPECT_EQ(day.FindTickNearX(src, area, x, &i), x <= column(299) ? TRUE : FALSE) << x;
    if (x <= column(299)) {
      EXPECT_EQ(i, near) << "near " << x;
    }
    // By time: the first tick of that second, else the last one before it.
    i = -1;
    const int t = HMS(10, 0) + x;
    ASSERT_TRUE(day.FindTickAtTime(src, area, x, t, &i)) << x;
    // From the newest tick's column on, the newest tick.
    const int want = x < column(299) ? (valid(2 * x) ? 2 * x : 2 * x + 1) : 299;
    EXPECT_EQ(i, want) << "at time " << x;
  }
}

// Dropped decimals are rounded, not cut: 123456 with 2 decimals is 1234.56 and shows as "1234.6".
// Whole digits are never dropped, so 234567.89 becomes "234568", and the tooltip's extra decimal
// gives "234567.9".
TEST(HKChartFormatTest, IndexPricesKeepFourLeadingDigits) {
  struct Case {
    const char* what;
    int32_t price;
    int decimals;
    int32_t ref, max;
    BOOL tip;
    const char* text;
  } cases[] = {
      {"four digits keep the decimals", 1234, 2, 1200, 1300, FALSE, "12.34"},
      {"five digits drop one", 123456, 2, 12000, 130000, FALSE, "1234.6"},
      {"six digits drop two decimals", 2345678, 2, 2300000, 2400000, FALSE, "23457"},
      {"the tooltip shows one more", 2345678, 2, 2300000, 2400000, TRUE, "23456.8"},
      {"more digits than decimals", 23456789, 2, 23000000, 24000000, FALSE, "234568"},
      {"more digits than decimals, tooltip", 23456789, 2, 23000000, 24000000, TRUE, "234567.9"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CHKChartPriceScale::FormatIndexPriceOf(c.price, c.decimals, c.ref, c.max, c.tip),
              c.text)
        << c.what;
}

TEST(HKChartCompareListTest, EnabledBenchmarksBecomeKeysWhileShown) {
  CTickModeData mode;
  mode.SetBenchmarkIndex(0);
  // The list is shared with the settings, so the entries added through this pointer are what
  // Rebuild finds later. It is emptied first to make the three entries below the only ones.
  std::shared_ptr<CBenchmarkList> list = mode.GetBenchmarkList(0);
  ASSERT_TRUE(list);
  list->RemoveAll();
  list->Add("HSI.HK", TRUE);
  list->Add("HSCEI.HK", FALSE);
  list->Add("NOPE.HK", TRUE);
  std::vector<std::string> asked;
  // Records each id it is asked for, which lets the test tell a disabled entry, never asked for,
  // from one that was asked for and gave no key.
  const HKChartKeyMaker make = [&](const std::string& id) -> std::unique_ptr<CStockKey> {
    asked.push_back(id);
    if (id == "NOPE.HK") return nullptr;  // a symbol the stock manager cannot set up
    return std::make_unique<CIndicatorTestKey>(2);
  };
  CHKChartCompareList compare;
  std::vector<std::unique_ptr<CStockKey>> keys;
  // One key is put in beforehand so that the emptying can be seen.
  keys.push_back(std::make_unique<CIndicatorTestKey>());
  EXPECT_FALSE(compare.Rebuild(keys, make));  // no settings: emptied
  EXPECT_TRUE(keys.empty());

  // The cast tells the compiler which Bind overload is meant, since a bare nullptr has no object
  // type.
  compare.Bind(static_cast<CStockKey*>(nullptr), &mode);
  mode.SetShowBenchmark(true);
  EXPECT_TRUE(compare.IsShown());
  ASSERT_TRUE(compare.Rebuild(keys, make));
  EXPECT_EQ(asked, (std::vector<std::string>{"HSI.HK", "NOPE.HK"}));
  // Two ids were asked for but NOPE.HK gave null, and a null result must not be stored in the
  // list.
  EXPECT_EQ(keys.size(), 1u);

  mode.SetShowBenchmark(false);
  EXPECT_FALSE(compare.IsShown());
  // Hidden benchmarks are a normal state: the keys are emptied and the call succeeds, unlike the
  // failure without settings above.
  ASSERT_TRUE(compare.Rebuild(keys, make));
  EXPECT_TRUE(keys.empty());
}

// The components measure in the settings' label font.
class HKChartFontTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    // The font manager is global, so fonts left by an earlier test are dropped before Init. The
    // settings get their defaults last, when resources and fonts are ready.
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
    m_mode.ApplyDefaults();
  }
  void TearDown() override {
    GetFontMgr2()->Term();
    m_resources.Unload();
  }
  // Measures in the same font the components use, so expected widths hold for whatever font is
  // installed.
  int Width(const char* text) {
    CSize size(0, 0);
    m_mode.GetSmallerFont(1)->GetTextExtent(size, nullptr, text);
    return size.cx;
  }
  CResourceLibrary m_resources;
  CTickModeData m_mode;
};

TEST_F(HKChartFontTest, LabelFontLayoutAndPriceLabelWidths) {
  CHKChartPart part;
  CFontRef* font = nullptr;
  EXPECT_FALSE(part.GetLabelFont(&font));  // no settings
  part.Bind(static_cast<CStockKey*>(nullptr), &m_mode);
  ASSERT_TRUE(part.GetLabelFont(&font));
  EXPECT_EQ(font, m_mode.GetSmallerFont(1));

  // The layout measures "0." and "00:00" itself.
  CHKChartLayout layout;
  layout.Bind(static_cast<CStockKey*>(nullptr), &m_mode);
  HKChartRects r;
  // This overload also works with a null first argument when settings are bound; the layout test
  // above shows it failing without them.
  ASSERT_TRUE(layout.CalcLayout(nullptr, RECT{0, 0, 400, 300}, &r));
  EXPECT_EQ(r.timeAxis.left, r.chart.left - Width("00:00") / 2);

  CTickTableSource src = Symbol(12, 10000, {10350, 9900});
  CHKChartPriceScale scale;
  m_mode.SetYLabel(0);
  scale.Bind(&src, &m_mode);
  // No range yet: the reference price's text.
  ASSERT_TRUE(scale.CalcLabelWidth(nullptr));
  EXPECT_EQ(scale.GetLabelWidth(), Width("100.00"));
  ASSERT_TRUE(scale.CalcRange(nullptr, kNoCompares));
  // The order is range, then labels, then width, each step using the result of the one before.
  ASSERT_TRUE(scale.CalcLabels(nullptr, RECT{0, 0, 100, 201}));
  ASSERT_TRUE(scale.CalcLabelWidth(nullptr));
  int32_t labels[10];
  scale.CopyLabels(labels);
  int widest = 0;
  // Repeats the measurement by hand from the copied labels, leaving out free slots, which hold 0.
  for (int32_t l : labels)
    if (l) widest = std::max(widest, Width(src.GetPriceString(l).c_str()));
  EXPECT_EQ(scale.GetLabelWidth(), widest);
  // Change ratios: the widest ratio text; with the reference gone, "00.00" and a digit more.
  m_mode.SetYLabel(2);
  // The labels are still the same prices; only the text made from them changes, so the width is
  // taken again without new labels.
  ASSERT_TRUE(scale.CalcLabelWidth(nullptr));
  widest = 0;
  for (int32_t l : labels)
    if (l) widest = std::max(widest, Width(src.GetChangeRatioText(l, 10000).c_str()));
  EXPECT_EQ(scale.GetLabelWidth(), widest);
  src.m_quote[FIELD_REF_PRICE] = FIELD_NO_VALUE;
  // The points have to go too, since the first positive one would otherwise serve as the reference
  // price.
  src.m_lists[50].clear();
  ASSERT_TRUE(scale.CalcLabelWidth(nullptr));
  // The two widths are measured apart and added, which need not equal the width of one longer
  // string.
  EXPECT_EQ(scale.GetLabelWidth(), Width("00.00") + Width("0"));
}

}  // namespace
