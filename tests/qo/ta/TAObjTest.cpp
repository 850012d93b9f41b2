// The chart model's records, series list, indicator walks, frequency and anchor operations.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>

#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "tests/qo/ta/TATestSupport.h"

namespace {

// An indicator that reports fixed demands for bars, so the model's maxima over its two indicator
// lists can be checked without a real calculation. Id and period are the same for each instance,
// so only the three numbers distinguish them.
class CReserveIndicator : public CTAIndicator {
 public:
  CReserveIndicator(int lookback, int shift, int reserve)
      : CTAIndicator(CTAParamSet(3001, 0, "", {5}, {}), nullptr),
        m_look(lookback),
        m_shift(shift),
        m_reserve(reserve) {}
  int GetLookback() const override { return m_look; }
  int GetBackShift() const override { return m_shift; }
  int GetForwardBars() const override { return m_reserve; }

 private:
  int m_look, m_shift, m_reserve;
};

// A flat bar: open, high, low and close are all the given price. It suits cases that depend on
// dates and on the order of the records, not on the shape of a bar.
QOHistData ObjBar(int32_t date, int32_t close, double volume = 100.0) {
  QOHistData r{};
  r.nDate = date;
  r.nOpen = r.nHigh = r.nLow = r.nClose = close;
  r.dVolume = volume;
  return r;
}

// Some indicator id whose series is a TA data type.
int FindTADataId() {
  // Searches the id table instead of fixing an id, so the cases do not depend on which indicator
  // has its own data type. It returns -1 when none is found, so callers assert a positive result
  // first.
  for (int id = 1; id <= 218; ++id)
    if (CTAObj::GetDataTypeForIndicator(id) > 0) return id;
  return -1;
}

}  // namespace

TEST(TARecords, RowValuesOutsideTheVectorAreMissingAndGrowWithZero) {
  TAValueRow row(20240102, 0, {1.0, 2.0});
  // Reading outside the vector gives the missing marker, but writing past the end fills the gap
  // with 0. After index 5 is written, entries 2 to 4 therefore read as real zeros, no longer as
  // missing.
  EXPECT_EQ(row.GetValue(2), TA_NO_VALUE);
  EXPECT_EQ(row.GetValue(-1), TA_NO_VALUE);
  row.SetValue(9.0, 5);
  ASSERT_EQ(row.GetValueCount(), 6);
  for (int i = 2; i < 5; ++i) EXPECT_EQ(row.GetValue(i), 0.0) << i;
  EXPECT_EQ(row.GetValue(5), 9.0);
  // Replaces the whole vector, so the row shrinks from six values to one.
  row.SetValues({7.0});
  EXPECT_EQ(row.GetValueCount(), 1);

  TABar bar;
  bar.SetExtra(3.0, 2);
  // A bar's extras grow in the same way: writing index 2 of an empty list creates three entries.
  ASSERT_EQ(bar.GetExtras().size(), 3u);
  EXPECT_EQ(bar.GetExtra(0), 0.0);
  EXPECT_EQ(bar.GetExtra(2), 3.0);
}

TEST(TARecords, PriceSelectors) {
  const TABar bar(20240102, 0, 10, 40, 4, 16, 500.0);
  // With open 10, high 40, low 4 and close 16, selector 3 is (40 + 4 + 16) / 3 = 20, selector 4
  // counts the close twice, (40 + 4 + 32) / 4 = 19, and selector 5 averages all four, 70 / 4 =
  // 17.5. Selector 7 is the volume, and the unassigned 6 and -1 give 0.
  const struct {
    int selector;
    double want;
  } cases[] = {{0, 16}, {1, 40}, {2, 4}, {3, 20}, {4, 19}, {5, 17.5}, {7, 500}, {6, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(bar.GetPrice(c.selector), c.want) << c.selector;
  // A close of INT32_MIN marks a missing price and must read as 0, not as a huge negative number.
  const TABar missing(20240102, 0, 0, 0, 0, INT32_MIN, 0.0);
  EXPECT_EQ(missing.GetPrice(0), 0.0);
}

TEST(TAModel, FitHistDataMatchesTypeAndExactName) {
  CTAObj obj;
  const QOHistData recs[2] = {ObjBar(20240102, 100), ObjBar(20240103, 101)};
  ASSERT_TRUE(obj.AddSeries(nullptr, 0, "", recs, 2, TA_KIND_HIST, 2, 2, 0, 0, 0));
  const int taId = FindTADataId();
  ASSERT_GT(taId, 0);
  const int type = CTAObj::GetDataTypeForIndicator(taId);
  // The list now holds the price series at 0, then "2330" at 1 and "2317" at 2. Both extra series
  // share one type, so only the name separates them.
  ASSERT_TRUE(obj.AddSeries(nullptr, taId, "2330", nullptr, 0, 2, 2, 2, 0, 0, 0));
  ASSERT_TRUE(obj.AddSeries(nullptr, taId, "2317", nullptr, 0, 2, 2, 2, 0, 0, 0));
  int index = -1;
  ASSERT_TRUE(obj.GetFitHistData(type, "2317", &index));
  EXPECT_EQ(index, 2);
  // A leading part of a name is not a match. A null name, used next, matches any series of the
  // type and so finds the first.
  EXPECT_FALSE(obj.GetFitHistData(type, "231", &index));
  ASSERT_TRUE(obj.GetFitHistData(type, nullptr, &index));
  EXPECT_EQ(index, 1);  // the first of the type
  // Adding the same type and name again drops the old entry and appends the new one.
  ASSERT_TRUE(obj.AddSeries(nullptr, taId, "2330", nullptr, 0, 2, 4, 4, 0, 0, 0));
  EXPECT_EQ(obj.GetSeriesList().size(), 3u);
  EXPECT_EQ(obj.GetFitHistData(type, "2330", &index)->GetV(), 4);
  EXPECT_EQ(index, 2);
  // Replacing "2330" moved it behind "2317", so a search by type alone now finds a different
  // series than before. Indices kept from before an AddSeries call cannot be relied on.
  EXPECT_EQ(obj.GetFitHistData(type, nullptr)->GetName(), "2317");
  // A new price series keeps the lead.
  ASSERT_TRUE(obj.AddSeries(nullptr, 0, "", recs, 2, TA_KIND_HIST, 3, 3, 0, 0, 0));
  EXPECT_EQ(obj.GetSeriesList().size(), 3u);
  EXPECT_EQ(obj.GetSeriesList().front()->GetV(), 3);
  TADataSeriesRef main = obj.GetMainData();
  ASSERT_TRUE(main);
  EXPECT_EQ(obj.GetFitHistData(0, nullptr, &index), main);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(main.use_count(), 2);  // the list and main; returned references are released
}

TEST(TAModel, ForwardReserveLookbackAndNullEntries) {
  CTAObj obj;
  EXPECT_EQ(obj.GetForwardReserve(10, 3), 0);
  EXPECT_EQ(obj.GetMaxLookback(), 0);
  // The largest lookback and back shift come from the sub-indicator and the largest reserve from
  // this one, so both lists have to be searched for the maxima to be right.
  obj.m_mainIndicators.push_back(std::make_shared<CReserveIndicator>(20, 1, 5));
  obj.m_mainIndicators.push_back(nullptr);
  obj.m_subIndicators.push_back(std::make_shared<CReserveIndicator>(30, 4, 2));
  EXPECT_EQ(obj.GetMaxLookback(), 30);
  EXPECT_EQ(obj.GetMaxBackShift(), 4);
  // The result is the largest reserve, 5, limited by the bars left after the right index. For 10
  // bars and index 6 that is 10 - 1 - 6 = 3, and for index 3 it would be 6, so 5 applies. An index
  // at or past the end gives 0, not a negative number.
  const struct {
    int count, right, want;
  } cases[] = {{10, 3, 5}, {10, 6, 3}, {10, 9, 0}, {10, 15, 0}, {0, 0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(obj.GetForwardReserve(c.count, c.right), c.want) << c.count << "," << c.right;
  obj.ClearIndicatorRows();  // null entries are skipped
  obj.RemoveAllIndicators();
  EXPECT_TRUE(obj.m_mainIndicators.empty());
  EXPECT_TRUE(obj.m_subIndicators.empty());
}

TEST(TAModel, FrequencyFromSettings) {
  // Creating the model by its class name works only while the class is registered with the runtime
  // class table under exactly this name.
  std::unique_ptr<CObject> created(CRuntimeClass::CreateObject("CTAObj"));
  EXPECT_NE(dynamic_cast<CTAObj*>(created.get()), nullptr);
  CTAObj obj;
  // Without settings the model falls back to 8, the daily frequency.
  EXPECT_EQ(obj.GetFrequency(nullptr), 8);
  CTestKChartSettings mode;
  obj.SetModeData(&mode);
  EXPECT_EQ(obj.GetKChartModeData(), &mode);
  mode.SetFreq(1);
  EXPECT_EQ(obj.GetFrequency(nullptr), 1);
  // These two chart types are daily whatever frequency is set. Type 2 afterwards shows that the
  // override belongs to the type and does not stick.
  for (int type : {4, 6}) {
    mode.SetChartType(1, type);
    EXPECT_EQ(obj.GetFrequency(nullptr), 8) << type;
  }
  mode.SetChartType(1, 2);
  EXPECT_EQ(obj.GetFrequency(nullptr), 1);

  CStockKey key("2330.TW", 1, 0);
  mode.SetFreq(12);
  EXPECT_EQ(obj.GetFrequency(nullptr), 12);
  // The same setting gives different answers: 12 needs a symbol with adjusted data and otherwise
  // becomes 9, while a null key skips that test.
  EXPECT_EQ(obj.GetFrequency(&key), 9);  // no adjusted data
  key.SetAdjustDataAvailable(true);
  EXPECT_EQ(obj.GetFrequency(&key), 12);
  EXPECT_EQ(obj.GetHistFrequency(&key, 8), 8);
}

// The alternative history codes are asked for symbol type 1 while the system parameter is on.
TEST(TAModel, HistFrequencyFollowsTheSystemParameter) {
  CTAObj obj;
  CStockKey listed("2330.TW", 1, 0);
  CStockKey future("TXF.TW", 3, 0);
  EXPECT_EQ(obj.GetHistFrequency(&listed, 8), 8);  // without services: as with the parameter off
  CTestTAServices services;
  obj.SetServices(&services);
  services.m_bShowTSEKData = true;
  // The two arrays are paired by position. Only the first six codes have an alternative, such as 8
  // to 24 and 14 to 27; the last four must pass through unchanged for both symbols.
  const int plain[] = {8, 9, 10, 14, 15, 16, 1, 2, 11, 13};
  const int alternative[] = {24, 25, 26, 27, 28, 29, 1, 2, 11, 13};
  for (size_t i = 0; i < std::size(plain); ++i) {
    EXPECT_EQ(obj.GetHistFrequency(&listed, plain[i]), alternative[i]) << plain[i];
    EXPECT_EQ(obj.GetHistFrequency(&future, plain[i]), plain[i]) << plain[i];
  }
  EXPECT_EQ(obj.GetHistFrequency(nullptr, 8), 8);
  services.m_bShowTSEKData = false;
  EXPECT_EQ(obj.GetHistFrequency(&listed, 8), 8);
}

TEST(TAModel, RangesWithoutMainSeries) {
  CTAObj obj;
  // Distinct starting values show the difference between the two calls: GetVisibleRange leaves its
  // arguments untouched without a main series, while GetVisibleRangeEx sets all three to -1 and
  // returns false.
  int first = 7, last = 8, end = 9;
  obj.GetVisibleRange(first, last);
  EXPECT_EQ(first, 7);
  EXPECT_EQ(last, 8);
  EXPECT_FALSE(obj.GetVisibleRangeEx(first, last, end));
  EXPECT_EQ(first, -1);
  EXPECT_EQ(last, -1);
  EXPECT_EQ(end, -1);
  CStockKey key("2330.TW", 1, 0);
  EXPECT_FALSE(obj.RemoveSeries(&key, 0));
  EXPECT_FALSE(obj.RemoveSeries(nullptr, 0));
}

TEST(TAModel, AnchorDateOnTheNewestRecord) {
  CTAObj obj;
  const QOHistData recs[3] = {ObjBar(20240102, 100), ObjBar(20240103, 101), ObjBar(20240104, 102)};
  ASSERT_TRUE(obj.AddSeries(nullptr, 0, "", recs, 3, TA_KIND_HIST, 5, 3, 0, 2, 0));
  // Bar count and last history date are set by hand after the records are added; the anchor
  // functions read them to recognise the newest record and the day it belongs to.
  obj.m_barCount = 3;
  obj.SetLastHistDate(20240104);
  int32_t out = 0;
  ASSERT_TRUE(obj.GetAnchorDate(2, 20240105, out, true));
  EXPECT_EQ(out, 20240105);  // the newest record takes the given date
  ASSERT_TRUE(obj.GetAnchorDate(2, TA_NO_DATE_MARK, out, false));
  EXPECT_EQ(out, 20240104);  // no date: the last history date
  ASSERT_TRUE(obj.GetAnchorDate(0, 20240105, out, false));
  EXPECT_EQ(out, 20240104);  // an older index keeps the record's date
  int days = 0;
  ASSERT_TRUE(obj.GetDaysFromAnchor(20240110, 8, days));
  // For daily bars the count starts at 20240103, the record before the anchor, so the 10th is 7
  // days on. For intraday bars it starts at the anchor's own day, the 4th, and adds one: 6 + 1 =
  // 7.
  EXPECT_EQ(days, 7);  // from the record before the anchor
  ASSERT_TRUE(obj.GetDaysFromAnchor(20240110, 2, days));
  EXPECT_EQ(days, 7);  // intraday: anchor on the last history date, + 1
  // The anchor record is dated the 4th, so it no longer falls on the last history date and the
  // intraday result is fixed at 1, even for a date of 0.
  obj.SetLastHistDate(20240105);
  ASSERT_TRUE(obj.GetDaysFromAnchor(0, 2, days));
  EXPECT_EQ(days, 1);  // intraday, anchor elsewhere: 1 whatever the date
}

// The day's instant value reaches a daily chart's newest TA record; a weekly or monthly chart's
// newest record, a whole period's figure, keeps what its history gave.
TEST(TAModel, OnlyADailyChartTakesTheDaysInstantValue) {
  // Looks for an indicator of data type 14, because the instant value below is stored in the
  // symbol under that same type.
  int taId = -1;
  for (int id = 1; id <= 218 && taId < 0; ++id)
    if (CTAObj::GetDataTypeForIndicator(id) == 14) taId = id;
  ASSERT_GT(taId, 0) << "an indicator of the bid and ask volumes";
  CStockKey key;
  key.SetQuoteValid(true);
  key.SetTickList(1, {FIELD_REF_PRICE}, {100});
  TAData4 instant{};
  // The same date as the newest bar and the newest TA record, so the instant value belongs to an
  // existing record.
  instant.nDate = 20261216;
  instant.dValue[0] = 50;
  instant.dValue[1] = 51;
  key.SetInstantTA(14, instant);
  struct Case {
    int freq;
    double newest;
  } const cases[] = {{8, 50}, {9, 2}, {10, 2}};
  for (const Case& c : cases) {
    CTAObj obj;
    CTestKChartSettings mode;
    mode.SetFreq(c.freq);
    obj.SetModeData(&mode);
    const QOHistData bars[2] = {ObjBar(20261215, 100), ObjBar(20261216, 101)};
    ASSERT_TRUE(obj.AddSeries(nullptr, 0, "", bars, 2, TA_KIND_HIST, 2, 2, 0, 0, 0));
    // The newest record starts with 2, different from both instant values, so the final check
    // tells a replaced record from a kept one.
    TAData2 recs[2] = {{20261215, 0, {1, 1}}, {20261216, 0, {2, 2}}};
    ASSERT_TRUE(obj.AddSeries(nullptr, taId, "", recs, 2, 3, 2, 2, 0, 0, 0));
    ASSERT_EQ(obj.GetSeriesList().size(), 2u);
    // The refresh reports success for all three frequencies, so its result does not show whether
    // the instant value was applied. Only the record itself does.
    ASSERT_TRUE(obj.RefreshExtraSeries(&key)) << c.freq;
    TAData2 newest{};
    // The series hands out its record as raw storage, and copying the bytes into a local struct
    // avoids assumptions about alignment. Index 1 in the list is the TA series, since the price
    // series leads.
    std::memcpy(&newest, obj.GetSeriesList()[1]->GetRecord(1), sizeof newest);
    EXPECT_EQ(newest.dValue[0], c.newest) << "frequency " << c.freq;
  }
}
