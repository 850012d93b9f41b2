/*
 * Runs the calculation passes of CTAObj over generated bars, in full and over the newest rows
 * only, and checks the row and record helpers of the indicators. The fixture loads bars into a
 * model whose indicators are test doubles that count their calls. A test calculates once, puts
 * changed bars under the same indicators, asks for a tail pass and compares the rows with a
 * freshly calculated model. The counters then tell which route ran, as the rows are equal either
 * way.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "qo/ta/TAObj.h"
#include "qoStock/HistData.h"
#include "qoStock/StockKey.h"
#include "tests/qo/ta/CalcTestIndicators.h"

namespace {

// A deterministic random walk of daily bars.
std::vector<QOHistData> MakeBars(int n, uint32_t seed, int firstDay = 0) {
  std::vector<QOHistData> bars(static_cast<size_t>(n));
  // The walk depends on the seed alone, so MakeBars(121, 11) begins with the 120 bars of
  // MakeBars(120, 11); the tail test needs this to add one bar.
  uint32_t s = seed;
  auto next = [&s]() {
    s = s * 1664525u + 1013904223u;
    return static_cast<int>((s >> 8) % 201) - 100;
  };
  int close = 50000;
  for (int i = 0; i < n; ++i) {
    QOHistData& b = bars[static_cast<size_t>(i)];
    const int day = firstDay + i;
    b.nDate = 20200000 + (day / 28) * 100 + 101 + day % 28;  // always a valid YYYYMMDD
    b.nOpen = close;
    close += next();
    b.nClose = close;
    b.nHigh = std::max(b.nOpen, b.nClose) + 20;
    b.nLow = std::min(b.nOpen, b.nClose) - 20;
    b.dVolume = 1000 + (i * 37) % 500;
  }
  return bars;
}

// TA records of kind 2 (one value) for the same dates.
std::vector<TAData1> MakeTA(const std::vector<QOHistData>& bars) {
  std::vector<TAData1> out;
  // Values run from -6 to 6: index 0 gives -6, 1 gives 1 and 2 gives -5. Whole numbers keep the
  // running total exact in a double.
  for (size_t i = 0; i < bars.size(); ++i)
    out.push_back({bars[i].nDate, 0, {static_cast<double>((i * 7) % 13) - 6.0}});
  return out;
}

// googletest builds a new fixture for each test, so the doubles are registered before the body
// calls CreateIndicator, and the former classes return afterwards.
class CalcPipeline : public ::testing::Test {
 protected:
  CCalcTestDoubles m_doubles;
  // A model over the bars, with a main average of 5, a sub exponential average of 10 and a sub
  // running total of the TA series (when given).
  void Load(CTAObj& obj, const std::vector<QOHistData>& bars, bool withTA = true) {
    const int n = static_cast<int>(bars.size());
    // Only the data is replaced. Indicators and their rows stay, which lets a test move the bars
    // under rows already calculated.
    obj.m_series.clear();
    ASSERT_TRUE(obj.AddSeries(&m_key, 0, "", bars.data(), n, 0, n, n, 0, 0, 0));
    if (withTA) {
      const std::vector<TAData1> ta = MakeTA(bars);
      ASSERT_TRUE(obj.AddSeries(&m_key, 2007, "", ta.data(), n, 2, n, n, 0, 0, 0));
    }
    obj.m_calcHist = bars;
    obj.m_barCount = n;
  }
  void AddIndicators(CTAObj& obj) {
    obj.m_mainIndicators.push_back(obj.CreateIndicator(3001, 1, 5, 0, 0, 0, "", 3));
    obj.m_subIndicators.push_back(obj.CreateIndicator(1004, 1, 10, 0, 0, 0, "", 0));
    obj.m_subIndicators.push_back(obj.CreateIndicator(2007, 1, 0, 0, 0, 0, "", 0));
  }
  bool Full(CTAObj& obj) {
    const int n = obj.m_barCount;
    // Old rows go first so that no earlier result can pass for a new one. A failed main pass skips
    // the sub pass.
    obj.ClearIndicatorRows();
    return obj.CalcMainIndicators(&m_key, 0, n - 1) && obj.CalcSubIndicators(&m_key, 0, n - 1);
  }
  bool Tail(CTAObj& obj, int changed) {
    const int n = obj.m_barCount;
    // The rows are kept here, since a tail continues from them. changed counts the bars at the end
    // that differ from the last calculation, an added bar included.
    return obj.CalcMainIndicatorsTail(&m_key, 0, n - 1, changed) &&
           obj.CalcSubChartTAInstant(&m_key, 0, n - 1, changed);
  }
  static const CCalcTestIndicator& T(const TAIndicatorRef& r) {
    return *dynamic_cast<const CCalcTestIndicator*>(r.get());
  }
  static void ExpectSameRows(const CTAIndicator& a, const CTAIndicator& b) {
    ASSERT_EQ(a.GetRowCount(), b.GetRowCount());
    for (int i = 0; i < a.GetRowCount(); ++i) {
      EXPECT_EQ(a.GetRow(i).GetDate(), b.GetRow(i).GetDate()) << "row " << i;
      // Bit for bit: the tail continues the same sums in the same order.
      EXPECT_EQ(a.GetRow(i).GetValues(), b.GetRow(i).GetValues()) << "row " << i;
    }
  }

  CStockKey m_key{"2330.TW", 1, 0};
};

TEST_F(CalcPipeline, FullPassComputesEveryIndicator) {
  const std::vector<QOHistData> bars = MakeBars(60, 7);
  CTAObj obj;
  Load(obj, bars);
  AddIndicators(obj);
  ASSERT_TRUE(Full(obj));

  const CTAIndicator& ma = *obj.m_mainIndicators[0];
  ASSERT_EQ(60, ma.GetRowCount());
  EXPECT_EQ(TA_NO_VALUE, ma.GetRow(3).GetValue(0));
  for (int i = 4; i < 60; ++i) {
    double sum = 0;
    for (int j = i - 4; j <= i; ++j) sum += bars[static_cast<size_t>(j)].nClose;
    EXPECT_DOUBLE_EQ(sum / 5, ma.GetRow(i).GetValue(0)) << i;
    EXPECT_EQ(bars[static_cast<size_t>(i)].nDate, ma.GetRow(i).GetDate());
  }
  EXPECT_EQ(0, T(obj.m_mainIndicators[0]).m_nLastKind);
  EXPECT_EQ(60, T(obj.m_mainIndicators[0]).m_nLastCount);

  // The TA indicator computed on its own series' values, with record kind 2.
  const CTAIndicator& total = *obj.m_subIndicators[1];
  ASSERT_EQ(60, total.GetRowCount());
  double expected = 0;
  for (int i = 0; i < 60; ++i) expected += static_cast<double>((i * 7) % 13) - 6.0;
  EXPECT_DOUBLE_EQ(expected, total.GetRow(59).GetValue(0));
  EXPECT_EQ(2, T(obj.m_subIndicators[1]).m_nLastKind);
  EXPECT_EQ(0, T(obj.m_subIndicators[0]).m_nLastKind);
}

TEST_F(CalcPipeline, TailEqualsAFullCalculation) {
  // changed bars at the end, after the newest bar moved and (from 2 on) one bar was added.
  for (int changed : {0, 1, 2, 3, 9}) {
    SCOPED_TRACE(changed);
    std::vector<QOHistData> bars = MakeBars(120, 11);
    CTAObj live;
    Load(live, bars);
    AddIndicators(live);
    ASSERT_TRUE(Full(live));

    // For 0 and 1 the count stays at 120. From 2 on, bar 120 is new and bar 119 is the former
    // newest one.
    std::vector<QOHistData> next = MakeBars(changed >= 2 ? 121 : 120, 11);
    // k = 1 is the newest bar. With changed = 3 the closes of bars 120, 119 and 118 move by 37, 74
    // and 111, so a tail that starts too late leaves wrong rows.
    for (int k = 1; k <= changed; ++k) {
      QOHistData& b = next[next.size() - static_cast<size_t>(k)];
      b.nClose += 37 * k;
      b.dVolume += 10;
    }
    Load(live, next);
    ASSERT_TRUE(Tail(live, changed));

    CTAObj fresh;
    Load(fresh, next);
    AddIndicators(fresh);
    ASSERT_TRUE(Full(fresh));
    for (size_t i = 0; i < 1; ++i)
      ExpectSameRows(*fresh.m_mainIndicators[i], *live.m_mainIndicators[i]);
    for (size_t i = 0; i < 2; ++i)
      ExpectSameRows(*fresh.m_subIndicators[i], *live.m_subIndicators[i]);
    // The newest rows only: no indicator ran in full again.
    EXPECT_EQ(1, T(live.m_mainIndicators[0]).m_nFullCalls);
    EXPECT_EQ(1, T(live.m_mainIndicators[0]).m_nTailCalls);
    EXPECT_EQ(1, T(live.m_subIndicators[0]).m_nTailCalls);
    EXPECT_EQ(1, T(live.m_subIndicators[1]).m_nTailCalls);
  }
}

TEST_F(CalcPipeline, ShiftedSeriesIsRecomputedInFull) {
  // 81 bars make two windows of 80, bars 0 to 79 and then 1 to 80. The count is equal, so only the
  // dates in the rows show the shift.
  const std::vector<QOHistData> all = MakeBars(81, 5);
  CTAObj live;
  Load(live, std::vector<QOHistData>(all.begin(), all.end() - 1));
  AddIndicators(live);
  ASSERT_TRUE(Full(live));

  // The oldest bar dropped and a new one came: the kept rows belong to other bars now.
  const std::vector<QOHistData> shifted(all.begin() + 1, all.end());
  Load(live, shifted);
  ASSERT_TRUE(Tail(live, 1));
  // Full made one call and Tail the second. Kept rows would be wrong here: the exponential average
  // starts from the oldest close, which is another one now.
  EXPECT_EQ(2, T(live.m_mainIndicators[0]).m_nFullCalls);
  EXPECT_EQ(0, T(live.m_mainIndicators[0]).m_nTailCalls);
  EXPECT_EQ(2, T(live.m_subIndicators[0]).m_nFullCalls);

  CTAObj fresh;
  Load(fresh, shifted);
  AddIndicators(fresh);
  ASSERT_TRUE(Full(fresh));
  ExpectSameRows(*fresh.m_mainIndicators[0], *live.m_mainIndicators[0]);
  ExpectSameRows(*fresh.m_subIndicators[0], *live.m_subIndicators[0]);
  ExpectSameRows(*fresh.m_subIndicators[1], *live.m_subIndicators[1]);
}

TEST_F(CalcPipeline, ChangedBeyondTheBarsRunsInFull) {
  CTAObj obj;
  Load(obj, MakeBars(30, 3));
  AddIndicators(obj);
  ASSERT_TRUE(Full(obj));
  // With all 30 bars changed there is no unchanged row to continue from, so the tail request ends
  // in a second full call.
  ASSERT_TRUE(Tail(obj, 30));
  EXPECT_EQ(2, T(obj.m_mainIndicators[0]).m_nFullCalls);
  EXPECT_EQ(0, T(obj.m_mainIndicators[0]).m_nTailCalls);
}

TEST_F(CalcPipeline, NoBarsOrBadRangeCallsNothing) {
  CTAObj obj;
  Load(obj, MakeBars(20, 1));
  AddIndicators(obj);
  // The series stay loaded; a bar count of 0 alone must make all four passes refuse.
  obj.m_barCount = 0;
  EXPECT_FALSE(obj.CalcMainIndicators(&m_key, 0, 19));
  EXPECT_FALSE(obj.CalcSubIndicators(&m_key, 0, 19));
  EXPECT_FALSE(obj.CalcMainIndicatorsTail(&m_key, 0, 19, 1));
  EXPECT_FALSE(obj.CalcSubChartTAInstant(&m_key, 0, 19, 1));
  obj.m_barCount = 20;
  EXPECT_FALSE(obj.CalcMainIndicators(&m_key, 5, 4));
  EXPECT_FALSE(obj.CalcSubChartTAInstant(&m_key, 5, 4, 1));
  // Zero counters show that the passes refused before they reached an indicator, not because a
  // formula failed.
  for (const TAIndicatorRef& r : obj.m_mainIndicators) EXPECT_EQ(0, T(r).m_nFullCalls);
  for (const TAIndicatorRef& r : obj.m_subIndicators) {
    EXPECT_EQ(0, T(r).m_nFullCalls);
    EXPECT_EQ(0, T(r).m_nTailCalls);
  }
  // Without a main series the main pass fails; the sub pass has nothing to compute on.
  obj.m_series.clear();
  EXPECT_FALSE(obj.CalcMainIndicators(&m_key, 0, 19));
  EXPECT_TRUE(obj.CalcSubIndicators(&m_key, 0, 19));
}

TEST_F(CalcPipeline, MissingDataSeriesSkipsOnlyItsIndicator) {
  CTAObj obj;
  Load(obj, MakeBars(40, 9), /*withTA=*/false);
  AddIndicators(obj);
  // Empty references in both lists must be stepped over. This one moves the average to index 1.
  obj.m_mainIndicators.insert(obj.m_mainIndicators.begin(), TAIndicatorRef());
  obj.m_subIndicators.push_back(TAIndicatorRef());
  ASSERT_TRUE(Full(obj));
  EXPECT_EQ(40, obj.m_mainIndicators[1]->GetRowCount());
  EXPECT_EQ(40, obj.m_subIndicators[0]->GetRowCount());
  // The running total has no series of its own here: it gets no rows and no call, yet the pass
  // succeeds.
  EXPECT_EQ(0, obj.m_subIndicators[1]->GetRowCount());
  EXPECT_EQ(0, T(obj.m_subIndicators[1]).m_nFullCalls);
  ASSERT_TRUE(Tail(obj, 1));
  EXPECT_EQ(0, T(obj.m_subIndicators[1]).m_nTailCalls);
}

TEST_F(CalcPipeline, FirstFailureEndsThePass) {
  CTAObj obj;
  Load(obj, MakeBars(40, 2));
  // The failing 1011 stands between two others: the one before it keeps its 40 rows, the one after
  // it is not called, in the full and in the tail pass.
  obj.m_mainIndicators.push_back(obj.CreateIndicator(3001, 1, 5, 0, 0, 0, "", 0));
  obj.m_mainIndicators.push_back(obj.CreateIndicator(1011, 1, 0, 0, 0, 0, "", 0));
  obj.m_mainIndicators.push_back(obj.CreateIndicator(3002, 1, 10, 0, 0, 0, "", 0));
  obj.m_subIndicators.push_back(obj.CreateIndicator(1011, 1, 0, 0, 0, 0, "", 0));
  obj.m_subIndicators.push_back(obj.CreateIndicator(1004, 1, 10, 0, 0, 0, "", 0));
  EXPECT_FALSE(obj.CalcMainIndicators(&m_key, 0, 39));
  EXPECT_EQ(40, obj.m_mainIndicators[0]->GetRowCount());
  EXPECT_EQ(0, obj.m_mainIndicators[2]->GetRowCount());
  EXPECT_EQ(0, T(obj.m_mainIndicators[2]).m_nFullCalls);
  EXPECT_FALSE(obj.CalcSubIndicators(&m_key, 0, 39));
  EXPECT_EQ(0, T(obj.m_subIndicators[1]).m_nFullCalls);
  EXPECT_FALSE(obj.CalcMainIndicatorsTail(&m_key, 0, 39, 1));
  EXPECT_EQ(0, T(obj.m_mainIndicators[2]).m_nTailCalls);
}

}  // namespace

namespace {

TABar PipelineDayBar(int32_t date, int32_t time = 0) { return TABar(date, time, 10, 12, 9, 11, 100.0); }

}  // namespace

TEST(TAIndicatorRows, TailRowsAreRestampedLikeFreshOnes) {
  CCalcTestIndicator ind(CTAParamSet(3001, 1, "", {5}, {}), nullptr);
  TABars bars = {PipelineDayBar(20260105), PipelineDayBar(20260106),
                 PipelineDayBar(20260107, 90000), PipelineDayBar(20260108)};
  ASSERT_TRUE(ind.PrepareRows(bars, 3));
  // A new row has four values. Writing index 5 stretches it to six and fills index 4 with 0.0, as
  // the check of row 1 below expects.
  for (int i = 0; i < 3; ++i) ind.GetRow(i).SetValue(1.5 + i, 5);  // lines and state values

  struct Case {
    TABars bars;
    int from, count;
  } refused[] = {
      {{}, 0, 0},
      {bars, 0, 5},   // fewer bars than rows
      {bars, -1, 3},  // from < 0
      {bars, 3, 2},   // count < from
      // Kept rows that belong to other bars: another date, another time.
      {{PipelineDayBar(20260105), PipelineDayBar(20260106), PipelineDayBar(20260109, 90000), PipelineDayBar(20260110)}, 1, 4},
      {{PipelineDayBar(20260105), PipelineDayBar(20260106), PipelineDayBar(20260107, 100000), PipelineDayBar(20260110)}, 1, 4},
  };
  // In the last two cases row 2 differs although from is 1, so the rows the indicator already
  // holds are matched beyond from as well.
  for (const Case& c : refused) {
    SCOPED_TRACE(::testing::Message() << c.from << ".." << c.count);
    EXPECT_FALSE(ind.PrepareTailRows(c.bars, c.from, c.count));
    EXPECT_EQ(3, ind.GetRowCount());
  }

  // A row without date or time takes any bar; the rows grow to the count.
  ind.GetRow(2).SetDate(0);
  // Rows 0 and 1 stay, row 2 is stamped anew and row 3 is added. Row 2 falls back to four missing
  // values and loses the 3.5 at index 5.
  ASSERT_TRUE(ind.PrepareTailRows(bars, 2, 4));
  ASSERT_EQ(4, ind.GetRowCount());
  EXPECT_EQ((std::vector<double>{TA_NO_VALUE, TA_NO_VALUE, TA_NO_VALUE, TA_NO_VALUE, 0.0, 2.5}),
            ind.GetRow(1).GetValues());  // before the tail: kept
  for (int i = 2; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bars[static_cast<size_t>(i)].date, ind.GetRow(i).GetDate());
    EXPECT_EQ(bars[static_cast<size_t>(i)].time, ind.GetRow(i).GetTime());
    EXPECT_EQ(std::vector<double>(4, TA_NO_VALUE), ind.GetRow(i).GetValues());
  }
  EXPECT_FALSE(ind.PrepareRows({}, 0));
  EXPECT_FALSE(ind.PrepareRows(bars, 5));
}

TEST(TAIndicatorRows, CumulativeStartBarIsTheFirstBarOfTheYear) {
  // Main series: F = 4 first visible record.
  const int32_t dates[] = {20241227, 20241230, 20250102, 0, 20250103, 20250106};
  std::vector<QOHistData> records(6);
  TABars bars;
  for (size_t i = 0; i < 6; ++i) {
    records[i].nDate = dates[i];
    bars.push_back(PipelineDayBar(dates[i]));
  }
  CTAObj obj;
  CStockKey key("2330.TW", 1, 0);
  CCalcTestIndicator ind(CTAParamSet(2009, 1, "", {0}, {}), &obj);
  EXPECT_EQ(0, ind.FindYearStartRow(bars));  // no main series
  ASSERT_TRUE(obj.AddSeries(&key, 0, "", records.data(), 6, 0, 2, 2, 4, 0, 0));
  EXPECT_EQ(0, ind.FindYearStartRow({}));
  EXPECT_EQ(2, ind.FindYearStartRow(bars));

  // The start moves forward over undated bars; none left: 0.
  ASSERT_TRUE(obj.AddSeries(&key, 0, "", records.data(), 6, 0, 3, 3, 3, 0, 0));
  EXPECT_EQ(2, ind.FindYearStartRow(bars));
  // Only the bars lose their dates. Nothing dated is left from index 3 on, so the result is 0
  // although bar 2 still lies in 2025.
  bars[4].date = bars[5].date = 0;
  EXPECT_EQ(0, ind.FindYearStartRow(bars));
}

TEST(TAIndicatorRows, TARecordsByKind) {
  const TAData2 two[2] = {{20260105, 0, {1.5, 2.5}}, {20260106, 0, {3.5, 4.5}}};
  // i selects the record and j the value inside it; either one out of range must read as 0.0.
  struct Case {
    int i, count, kind, j;
    double value;
  } cases[] = {
      {1, 2, 3, 0, 3.5},  {1, 2, 3, 1, 4.5},
      {0, 2, 3, 1, 2.5},  {1, 2, 3, 2, 0.0},  // beyond the record's two values
      {2, 2, 3, 0, 0.0},                      // beyond the count
      {1, 2, 3, -1, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.i << "/" << c.j);
    EXPECT_EQ(c.value, CTAIndicator::GetSeriesRecordValue(two, c.i, c.count, c.kind, c.j));
  }
  EXPECT_EQ(20260106, CTAIndicator::GetSeriesRecordDate(two, 1, 2, 3));
  EXPECT_EQ(0, CTAIndicator::GetSeriesRecordDate(two, 2, 2, 3));
  // Kind 2 belongs to TAData1 and kind 3 to TAData2, so kind and array must match.
  const TAData1 one[2] = {{20260105, 0, {7.5}}, {20260106, 0, {8.5}}};
  EXPECT_EQ(8.5, CTAIndicator::GetSeriesRecordValue(one, 1, 2, 2, 0));
  EXPECT_EQ(0.0, CTAIndicator::GetSeriesRecordValue(one, 1, 2, 2, 1));
  EXPECT_EQ(20260106, CTAIndicator::GetSeriesRecordDate(one, 1, 2, 2));
}
