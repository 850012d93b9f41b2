// The comparison chart's numbers: date ranges, period keys, history trimmed to the range, the
// common date axis, return series over dates with gaps, the percentage scale and its labels.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "qo/chart/EffectCompareCalc.h"
#include "qo/dockpane/EffectModeData.h"
#include "qo/dockpane/EffectPaneHost.h"
#include "qo/ta/TADataSeries.h"
#include "qoStock/StockKey.h"

namespace effect_calc_test {

using namespace effect_calc;

class CCmpHost : public IEffectPaneHost {
 public:
  CEffectModeData data;
  std::unique_ptr<CStockKey> main;
  std::array<std::unique_ptr<CStockKey>, 6> others;

  CEffectModeData* GetEffectModeData() const override { return const_cast<CEffectModeData*>(&data); }
  CStockKey* GetMainKey() const override { return main.get(); }
  CStockKey* GetOtherKey(int slot) const override {
    return slot >= 0 && slot < 6 ? others[slot].get() : nullptr;
  }
  int GetFrequency(const CStockKey* key) const override { return EffectFrequencyOf(&data, key); }
  void GetRangeBarDates(std::time_t* a, std::time_t* b) const override { *a = *b = 0; }
};

QOHistData CmpBar(int ymd, int close) {
  QOHistData bar{};
  bar.nDate = ymd;
  bar.nClose = bar.nOpen = bar.nHigh = bar.nLow = close;
  return bar;
}

std::unique_ptr<CStockKey> CmpKeyWith(const std::string& id, std::vector<QOHistData> bars) {
  auto key = std::make_unique<CStockKey>(id, 1, 0);
  key->SetHistData(8, std::move(bars));
  return key;
}

TEST(EffectCompareCalcTest, RelativeStartsKeepToTheTargetMonth) {
  struct Case {
    int today, type, start;
  } cases[] = {
      {20240331, 0, 20240229}, {20230331, 0, 20230228}, {20240115, 0, 20231215},
      {20240531, 3, 20231130}, {20240815, 4, 20240101}, {20240229, 5, 20230228},
      {20240229, 9, 20190228}, {20240310, 1, 20240110},
  };
  for (const Case& c : cases)
    EXPECT_EQ(YmdOf(RelativeStart(c.type, TimeOfYmd(c.today) + 3600)), c.start)
        << c.today << " type " << c.type;
}

TEST(EffectCompareCalcTest, PeriodKeysAndCounts) {
  EXPECT_EQ(DateKey(kDay, 20240307), 20240307);
  EXPECT_EQ(DateKey(kMonth, 20240307), 202403);
  // 1 January 2024 is a Monday: its week runs to Saturday the 6th.
  EXPECT_EQ(DateKey(kWeek, 20240101), 20240101);
  EXPECT_EQ(DateKey(kWeek, 20240106), 20240101);
  EXPECT_EQ(DateKey(kWeek, 20240107), 20240102);
  EXPECT_EQ(PeriodCount(8, TimeOfYmd(20240301), TimeOfYmd(20240331)), 31);
  EXPECT_EQ(PeriodCount(10, TimeOfYmd(20231115), TimeOfYmd(20240301)), 5);
  EXPECT_EQ(PeriodCount(9, TimeOfYmd(20240304), TimeOfYmd(20240317)), 3);
  EXPECT_EQ(PeriodCount(1, TimeOfYmd(20240304), TimeOfYmd(20240317)), 0);
  // A week whose Saturday lies in the next month is named by that Saturday.
  int a = 0, b = 0;
  ASSERT_TRUE(RangeKeys(kWeek, TimeOfYmd(20240303), TimeOfYmd(20240228), &a, &b));
  EXPECT_EQ(b, DateKey(kWeek, 20240302));
  EXPECT_EQ(a, DateKey(kWeek, 20240303));
}

TEST(EffectCompareCalcTest, TrimKeepsTheLastBarOnOrBeforeTheStart) {
  struct Case {
    const char* name;
    std::vector<int> dates;
    int start;
    int firstKept;  // 0: none kept
  } cases[] = {
      {"a bar on the start", {20240301, 20240304, 20240305}, 20240304, 20240304},
      {"start on a holiday", {20240301, 20240304, 20240305}, 20240303, 20240301},
      {"oldest after the start", {20240304, 20240305}, 20240301, 20240304},
      {"every bar before", {20240226, 20240227}, 20240301, 0},
  };
  for (const Case& c : cases) {
    std::vector<QOHistData> bars;
    for (int d : c.dates) bars.push_back(CmpBar(d, 100));
    TrimBars(kDay, TimeOfYmd(c.start), bars);
    EXPECT_EQ(bars.empty() ? 0 : bars.front().nDate, c.firstKept) << c.name;
  }
}

TEST(EffectCompareCalcTest, TodaysBarReplacesOrExtendsTheLastPeriod) {
  std::vector<QOHistData> bars = {CmpBar(20240304, 100)};
  bars[0].nHigh = 105;
  bars[0].nLow = 95;
  QOHistData today = CmpBar(20240306, 110);
  today.nHigh = 112;
  today.nLow = 99;
  MergeTodayBar(kWeek, TimeOfYmd(20240308), today, bars);  // same week
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].nDate, 20240306);
  EXPECT_EQ(bars[0].nClose, 110);
  EXPECT_EQ(bars[0].nHigh, 112);
  EXPECT_EQ(bars[0].nLow, 95);
  MergeTodayBar(kWeek, TimeOfYmd(20240320), CmpBar(20240312, 120), bars);  // a new week
  EXPECT_EQ(bars.size(), 2u);
  MergeTodayBar(kDay, TimeOfYmd(20240312), CmpBar(20240313, 130), bars);  // after the range end
  EXPECT_EQ(bars.size(), 2u);
  MergeTodayBar(kDay, TimeOfYmd(20240320), CmpBar(20240313, 0), bars);  // no close
  EXPECT_EQ(bars.size(), 2u);
}

// Main symbol with a bar every day 4 to 8 March; the other symbols miss days at the start, in
// the middle and at the end. A missing day repeats the last value; before the first bar the
// value is missing; a series stops with its bars.
TEST(EffectCompareCalcTest, ReturnsOverDatesWithGaps) {
  CCmpHost host;
  host.data.SetRangeMode(2);
  host.data.SetStartDate(TimeOfYmd(20240304));
  host.data.SetEndDate(TimeOfYmd(20240308));
  host.data.SetSymbol("M.TW");
  host.data.SetOthers({"A.TW", "B.TW", "C.TW", "", "", ""});
  host.main = CmpKeyWith("M.TW", {CmpBar(20240301, 90), CmpBar(20240304, 100), CmpBar(20240305, 110),
                               CmpBar(20240306, 120), CmpBar(20240307, 90), CmpBar(20240308, 150)});
  host.others[0] = CmpKeyWith("A.TW", {CmpBar(20240306, 200), CmpBar(20240307, 220), CmpBar(20240308, 180)});
  host.others[1] = CmpKeyWith("B.TW", {CmpBar(20240304, 50), CmpBar(20240305, 0), CmpBar(20240307, 60),
                                    CmpBar(20240308, 55)});
  host.others[2] = CmpKeyWith("C.TW", {CmpBar(20240304, 40), CmpBar(20240305, 44), CmpBar(20240306, 48)});
  CEffectCompareCalc calc(&host);
  calc.SetClock([] { return TimeOfYmd(20240310); });
  ASSERT_EQ(calc.ReloadSymbol(host.main.get(), 8), 1);
  for (auto& key : host.others) calc.ReloadSymbol(key.get(), 8);
  EXPECT_EQ(calc.ReloadSymbol(nullptr, 8), 0);

  ASSERT_EQ(calc.BuildDateAxis(), 5);
  EXPECT_EQ(calc.GetAxis(), (std::vector<int>{20240304, 20240305, 20240306, 20240307, 20240308}));
  calc.ComputeSeries();
  const double M = kMissing;
  struct Case {
    const char* name;
    const std::deque<double>& got;
    std::vector<double> want;
  } cases[] = {
      {"every day", calc.GetMainSeries(), {0, 10, 20, -10, 50}},
      {"missing at the start", calc.GetOtherSeries(0), {M, M, 0, 10, -10}},
      {"a zero close and a missing day in the middle", calc.GetOtherSeries(1), {0, 0, 0, 20, 10}},
      {"missing at the end", calc.GetOtherSeries(2), {0, 10, 20}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.got.size(), c.want.size()) << c.name;
    for (size_t i = 0; i < c.want.size(); ++i) EXPECT_DOUBLE_EQ(c.got[i], c.want[i]) << c.name << " at " << i;
  }
  EXPECT_DOUBLE_EQ(calc.GetScaleTop(), 50);
  EXPECT_DOUBLE_EQ(calc.GetScaleBottom(), -10);
  EXPECT_EQ(calc.FindBarIndex(20240306, "A.TW"), 0);
  EXPECT_EQ(calc.FindBarIndex(20240305, "A.TW"), -1);
  EXPECT_EQ(calc.FindBarIndex(0, "M.TW"), -1);
  EXPECT_TRUE(calc.HasOtherSeries());
}

// The axis is the union of every symbol's dates: a day only another symbol traded is a gap in
// the main symbol's line too, which keeps its last close there.
TEST(EffectCompareCalcTest, ReturnsWhenTheMainSymbolHasTheGaps) {
  CCmpHost host;
  host.data.SetRangeMode(2);
  host.data.SetStartDate(TimeOfYmd(20240304));
  host.data.SetEndDate(TimeOfYmd(20240308));
  host.data.SetSymbol("M.TW");
  host.data.SetOthers({"A.TW", "B.TW", "", "", "", ""});
  host.main = CmpKeyWith("M.TW", {CmpBar(20240304, 100), CmpBar(20240306, 120), CmpBar(20240308, 80)});
  host.others[0] = CmpKeyWith("A.TW", {CmpBar(20240304, 10), CmpBar(20240305, 11), CmpBar(20240306, 12),
                                    CmpBar(20240307, 13)});
  host.others[1] = CmpKeyWith("B.TW", {CmpBar(20240305, 20), CmpBar(20240307, 30), CmpBar(20240308, 25)});
  CEffectCompareCalc calc(&host);
  calc.SetClock([] { return TimeOfYmd(20240310); });
  ASSERT_EQ(calc.ReloadSymbol(host.main.get(), 8), 1);
  for (int slot : {0, 1}) calc.ReloadSymbol(host.others[slot].get(), 8);

  ASSERT_EQ(calc.BuildDateAxis(), 5);
  EXPECT_EQ(calc.GetAxis(), (std::vector<int>{20240304, 20240305, 20240306, 20240307, 20240308}));
  calc.ComputeSeries();
  const double M = kMissing;
  struct Case {
    const char* name;
    const std::deque<double>& got;
    std::vector<double> want;
  } cases[] = {
      {"main: every other day", calc.GetMainSeries(), {0, 0, 20, 20, -20}},
      {"other: the last day missing", calc.GetOtherSeries(0), {0, 10, 20, 30}},
      {"other: the first day and a middle day missing", calc.GetOtherSeries(1), {M, 0, 0, 50, 25}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.got.size(), c.want.size()) << c.name;
    for (size_t i = 0; i < c.want.size(); ++i) EXPECT_DOUBLE_EQ(c.got[i], c.want[i]) << c.name << " at " << i;
  }
  EXPECT_DOUBLE_EQ(calc.GetScaleTop(), 50);
  EXPECT_DOUBLE_EQ(calc.GetScaleBottom(), -20);
}

TEST(EffectCompareCalcTest, AStartOnAHolidayBasesEveryLineOnTheDayBefore) {
  CCmpHost host;
  host.data.SetRangeMode(2);
  host.data.SetStartDate(TimeOfYmd(20240303));  // a Sunday
  host.data.SetEndDate(TimeOfYmd(20240305));
  host.data.SetSymbol("M.TW");
  host.main = CmpKeyWith("M.TW", {CmpBar(20240301, 100), CmpBar(20240304, 105), CmpBar(20240305, 110)});
  host.others[0] = CmpKeyWith("S.TW", {CmpBar(20240305, 70)});  // a single bar
  host.data.SetOthers({"S.TW", "", "", "", "", ""});
  CEffectCompareCalc calc(&host);
  calc.ReloadSymbol(host.main.get(), 8);
  calc.ReloadSymbol(host.others[0].get(), 8);
  EXPECT_EQ(calc.GetEarliestDate(), 20240301);
  ASSERT_EQ(calc.BuildDateAxis(), 3);
  calc.ComputeSeries();
  EXPECT_EQ(calc.GetMainSeries(), (std::deque<double>{0, 5, 10}));
  EXPECT_EQ(calc.GetOtherSeries(0), (std::deque<double>{kMissing, kMissing, 0}));
  EXPECT_EQ(calc.FindBarIndex(20240305, "S.TW"), 0);
  calc.ResetData();
  EXPECT_EQ(calc.GetEarliestDate(), -1);
  EXPECT_FALSE(calc.FindSeriesOf(host.main.get()));
}

TEST(EffectCompareCalcTest, ScaleStepsAndLabels) {
  const CRect area(0, 0, 100, 240);
  ScaleResult r = ComputeScaleFor(10, -5, area, 20, 1);
  ASSERT_TRUE(r.ok);
  EXPECT_DOUBLE_EQ(r.top, 12);
  EXPECT_DOUBLE_EQ(r.bottom, -7);
  std::vector<std::string> texts;
  for (const auto& label : r.labels) texts.push_back(label.second);
  EXPECT_EQ(texts, (std::vector<std::string>{"0%", "-2%", "-4%", "-6%", "2%", "4%", "6%", "8%",
                                              "10%", "12%"}));
  EXPECT_EQ(r.widest, "12%");
  // A narrow band: steps of tenths with one decimal, the bottom pushed down to fit a label.
  r = ComputeScaleFor(1, 0, area, 20, 1);
  ASSERT_TRUE(r.ok);
  EXPECT_DOUBLE_EQ(r.top, 3);
  EXPECT_DOUBLE_EQ(r.bottom, -2);
  ASSERT_GE(r.labels.size(), 2u);
  EXPECT_EQ(r.labels[0].second, "0.0%");
  EXPECT_EQ(r.labels[1].second, "-0.5%");
  // All returns 0: the margin comes from the tick size and the band is not empty.
  r = ComputeScaleFor(0, 0, area, 20, 5);
  ASSERT_TRUE(r.ok);
  EXPECT_GT(r.top, r.bottom);
  // However tall the chart, at most 12 intervals.
  r = ComputeScaleFor(10, -5, CRect(0, 0, 100, 2400), 20, 1);
  ASSERT_TRUE(r.ok);
  EXPECT_LE(r.labels.size(), 13u);
  EXPECT_FALSE(ComputeScaleFor(10, -5, CRect(0, 0, 100, 10), 20, 1).ok);  // no room for a label
}

TEST(EffectCompareCalcTest, Mappings) {
  const CRect area(10, 0, 110, 200);
  EXPECT_EQ(IndexToX(0, area, 0, 4), 20);
  EXPECT_EQ(IndexToX(4, area, 0, 4), 100);
  EXPECT_EQ(IndexToX(1, area, -1, 4), 0);
  // The right half of a slot maps to the next date.
  EXPECT_EQ(XToIndex(19, area, 0, 4), 0);
  EXPECT_EQ(XToIndex(21, area, 0, 4), 1);
  EXPECT_EQ(ValueToY(10, area, 10, -10), 0);
  EXPECT_EQ(ValueToY(0, area, 10, -10), 100);
  EXPECT_NEAR(YToValue(100, area, 10, -10), 0.05, 1e-9);
  EXPECT_EQ(ValueToY(3, area, 5, 5), 0);  // a flat scale does not divide by zero
}

}  // namespace effect_calc_test
