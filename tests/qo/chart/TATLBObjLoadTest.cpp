// The three-line-break model's loading: history counts, the range fit, today's bar from the
// quote, its merge into daily and weekly bars, the box bars and the open boxes.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "qo/chart/TATLBObj.h"
#include "feed/Fields.h"
#include "tests/qo/chart/TATLBObjTestSupport.h"

namespace {

// Checks how the model turns a key's history and quote into bars, and bars into boxes, ranges and
// screen areas. The usual path is history into the key, LoadBars for the counts and today's bars,
// SetDataRange for the window of records, then BuildBoxes. Later quotes go through
// UpdateRealtimeBars, whose result, the number of new bars, is handed to BuildBarSeries. The key
// keeps its state within a test, so later steps build on fields set earlier, and changed fields
// take effect with the next load or update.
struct TLBQuote {
  int32_t date, open, high, low, last, volume;
};

// Makes the key report one trading day. Field 52 is the day's volume, and with a lot size of 1 it
// arrives in the bar unchanged. The end date becomes the date of today's bar, which decides
// whether it follows the history or is merged into its newest bar.
void SetTLBQuote(CTLBKey& key, const TLBQuote& q) {
  key.SetQuoteValid(true);
  key.SetEndDate(q.date);
  key.SetField(FIELD_OPEN_PRICE, q.open);
  key.SetField(FIELD_HIGH_PRICE, q.high);
  key.SetField(FIELD_LOW_PRICE, q.low);
  key.SetField(FIELD_LAST_PRICE, q.last);
  key.SetField(52, q.volume);
  key.SetField(128, 1);
  key.SetDBLotSize(1);
  key.SetTickList(TICK_TRADES, {FIELD_LAST_PRICE}, {q.last});
}

class TATLBObjLoadTest : public ::testing::Test {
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
};

}  // namespace

// Ten shown bars and a lookback of 2 make 12 records: bars 8 to 19 of the history, with bar 10 the
// first shown. They give 11 boxes, because the first close has none before it to compare with.
TEST_F(TATLBObjLoadTest, LoadingAsksOneBarAndTheRangeBringsTheWindow) {
  const std::vector<QOHistData> bars = Daily();
  ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
  EXPECT_EQ(m.obj.GetHistCount(), 20);
  EXPECT_EQ(m.obj.GetBarCount(), 20);
  EXPECT_EQ(m.obj.GetMainData(), nullptr) << "the bars come with the first range";
  EXPECT_EQ(m.obj.GetLotSize(), 1) << "a key without a lot size counts one";

  ASSERT_TRUE(m.obj.SetDataRange(&key, 10, 10, 2));
  TLBSeriesRef main = m.obj.GetMainData();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->GetAllocatedCount(), 12);
  const QOHistData* recs = main->GetHist();
  EXPECT_EQ(recs[0].nDate, bars[8].nDate);
  EXPECT_EQ(recs[11].nDate, bars[19].nDate);
  EXPECT_EQ(m.obj.GetLastHistDate(), 20260124);
  EXPECT_EQ(m.obj.GetVisibleFirstDate(), bars[10].nDate)
      << "the first shown bar follows the lookback";
  EXPECT_EQ(m.obj.GetVisibleLastDate(), 20260124);
  EXPECT_EQ(m.obj.GetBoxBarCount(), 12);
  m.obj.BuildBoxes(&key);
  EXPECT_EQ(m.obj.GetBoxCount(), 11) << "every close rises";

  // A range with other counts fetches the series again.
  ASSERT_TRUE(m.obj.SetDataRange(&key, 5, 5, 0));
  EXPECT_EQ(m.obj.GetMainData()->GetAllocatedCount(), 5);
  EXPECT_EQ(m.obj.GetMainData()->GetHist()[0].nDate, bars[15].nDate);

  // With these flags the load returns false and also drops the series and counts of the earlier
  // load, so nothing stale stays visible.
  EXPECT_FALSE(m.obj.LoadBars(&m.colors, &key, false, true));
  EXPECT_EQ(m.obj.GetMainData(), nullptr);
  EXPECT_EQ(m.obj.GetBarCount(), 0);
  EXPECT_FALSE(m.obj.LoadBars(&m.colors, nullptr, true, false));
}

// Both 19700101 and 0 count as no acknowledged date. The newest history date then comes from the
// bars fetched for the range, which end at 20260124.
TEST_F(TATLBObjLoadTest, AnUnknownAcknowledgementTakesTheLastFetchedDate) {
  for (int ack : {19700101, 0}) {
    SCOPED_TRACE(ack);
    Daily(ack);
    ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
    ASSERT_TRUE(m.obj.SetDataRange(&key, 6, 4, 0));
    EXPECT_EQ(m.obj.GetLastHistDate(), 20260124);
  }
}

// Today is 20260126 and the history ends at 20260124, so the quote adds a bar: 20 + 1 = 21. In a
// window of ten records it takes the last place, index 9, and pushes the history back by one.
TEST_F(TATLBObjLoadTest, TodaysBarFromTheQuote) {
  Daily();
  // Open, high and low of 0 take the last price.
  SetTLBQuote(key, {20260126, 0, 0, 0, 150, 7});
  ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
  ASSERT_EQ(m.obj.GetRealtimeCount(), 1);
  const QOHistData& bar = m.obj.GetRealtimeBars().front();
  EXPECT_EQ(bar.nDate, 20260126);
  EXPECT_EQ(bar.nOpen, 150);
  EXPECT_EQ(bar.nHigh, 150);
  EXPECT_EQ(bar.nLow, 150);
  EXPECT_EQ(bar.nClose, 150);
  EXPECT_EQ(bar.dVolume, 7);
  EXPECT_EQ(m.obj.GetBarCount(), 21) << "today is a new day after the history";
  EXPECT_EQ(m.obj.GetLatestDate(), 20260126);

  // The range puts today after the history's newest bar.
  ASSERT_TRUE(m.obj.SetDataRange(&key, 10, 10, 0));
  const QOHistData* recs = m.obj.GetMainData()->GetHist();
  EXPECT_EQ(recs[9].nDate, 20260126);
  EXPECT_EQ(recs[8].nDate, 20260124);
  EXPECT_EQ(m.obj.GetRealtimeOffset(), 9);

  // Symbol type 17 closes at field 49.
  key.SetSymbolType(17);
  // The last price is still 150, so a close of 77 can only have come from field 49.
  key.SetField(49, 77);
  ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
  EXPECT_EQ(m.obj.GetRealtimeBars().front().nClose, 77);

  // No volume yet: no bar for today.
  key.SetSymbolType(1);
  key.SetField(52, 0);
  ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
  EXPECT_EQ(m.obj.GetRealtimeCount(), 0);
  EXPECT_EQ(m.obj.GetBarCount(), 20);
}

// The acknowledged date 20260107 means the newest weekly bar holds trading up to Wednesday, so
// Thursday's quote is still to be added. The week keeps its open of 100 and its low of 95, takes
// the higher high 112 and the latest close 108, and adds up the volume: 1000 + 300 = 1300.
TEST_F(TATLBObjLoadTest, AWeekAlreadyStartedFoldsTodayIn) {
  m.mode.SetFreq(9);
  std::vector<QOHistData> weeks = TLBBars({90, 95, 100, 105});
  const int32_t dates[] = {20251215, 20251222, 20251229, 20260105};
  for (size_t i = 0; i < weeks.size(); ++i) weeks[i].nDate = dates[i];
  QOHistData& week = weeks.back();
  week.nOpen = 100;
  week.nHigh = 110;
  week.nLow = 95;
  week.nClose = 105;
  week.dVolume = 1000;
  key.SetHistData(9, weeks, 20260107);
  // Thursday of that week.
  SetTLBQuote(key, {20260108, 104, 112, 101, 108, 300});
  ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
  EXPECT_EQ(m.obj.GetBarCount(), 4) << "today lies in the newest week";
  ASSERT_TRUE(m.obj.SetDataRange(&key, 4, 4, 0));
  const QOHistData* recs = m.obj.GetMainData()->GetHist();
  EXPECT_EQ(recs[3].nDate, 20260105);
  EXPECT_EQ(recs[3].nOpen, 100);
  EXPECT_EQ(recs[3].nHigh, 112);
  EXPECT_EQ(recs[3].nLow, 95);
  EXPECT_EQ(recs[3].nClose, 108);
  EXPECT_EQ(recs[3].dVolume, 1300);

  // A later quote of the same day: the week takes its open from the engine's weekly bar.
  SetTLBQuote(key, {20260108, 104, 113, 101, 109, 320});
  // 0 means no bar was added, as the day is the same. BuildBarSeries gets that 0 and refreshes the
  // newest bar in place.
  EXPECT_EQ(m.obj.UpdateRealtimeBars(&key), 0);
  ASSERT_TRUE(m.obj.BuildBarSeries(&key, 0, 4, 4, 0));
  recs = m.obj.GetMainData()->GetHist();
  EXPECT_EQ(recs[3].nOpen, 100);
  EXPECT_EQ(recs[3].nHigh, 113);
  EXPECT_EQ(recs[3].nLow, 95);
  EXPECT_EQ(recs[3].nClose, 109);
  // The merge starts again from the engine's 1000, giving 1000 + 320. Adding to the bar already
  // merged would count today twice and give 1620.
  EXPECT_EQ(recs[3].dVolume, 1320);
  EXPECT_EQ(m.obj.GetBoxBars()[3].nClose, 109) << "the box bars follow";
}

// Records 0 and 1 have no prices at all, record 2 has its high and low crossed, and record 3 lacks
// only its close. This covers a gap at the start, which is filled from later data, and a gap
// further on, which is filled from earlier data.
TEST_F(TATLBObjLoadTest, BoxBarsRepairMissingPrices) {
  std::vector<QOHistData> recs(4, QOHistData{});
  for (int i = 0; i < 4; ++i) recs[static_cast<size_t>(i)].nDate = 20260105 + i;
  recs[2].nOpen = 11;
  recs[2].nClose = 12;
  recs[2].nHigh = 10;
  recs[2].nLow = 13;
  recs[3].nOpen = 14;
  recs[3].nHigh = 15;
  recs[3].nLow = 13;
  ASSERT_TRUE(m.obj.SetBoxBars(recs.data(), 4));
  const QOHistData* b = m.obj.GetBoxBars();
  // The first bars take the first positive close as open and close.
  EXPECT_EQ(b[0].nOpen, 12);
  EXPECT_EQ(b[0].nClose, 12);
  EXPECT_EQ(b[0].nHigh, 12);
  EXPECT_EQ(b[0].nLow, 12);
  EXPECT_EQ(b[1].nClose, 12);
  // A high below the open becomes the open, a low above it the open.
  EXPECT_EQ(b[2].nHigh, 11);
  EXPECT_EQ(b[2].nLow, 11);
  // A missing close is the last close; a low above it comes down to it.
  EXPECT_EQ(b[3].nClose, 12);
  EXPECT_EQ(b[3].nLow, 12);
  EXPECT_FALSE(m.obj.HasVolume());
  // One bar with volume is enough. The answer is worked out anew on each SetBoxBars, so changing
  // recs alone has no effect until the call below.
  recs[1].dVolume = 5;
  ASSERT_TRUE(m.obj.SetBoxBars(recs.data(), 4));
  EXPECT_TRUE(m.obj.HasVolume());
  EXPECT_FALSE(m.obj.SetBoxBars(nullptr, 4));
}

// Type 22 is accepted without an error but adds nothing: the list still holds one series, the main
// one. Only the missing key makes the call return false.
TEST_F(TATLBObjLoadTest, TADataOfAnUnsupportedTypeLoadsNothing) {
  Daily();
  ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
  ASSERT_TRUE(m.obj.SetDataRange(&key, 10, 10, 0));
  EXPECT_TRUE(m.obj.LoadTAData(&key, 22, ""));
  EXPECT_EQ(m.obj.GetSeriesList().size(), 1u);
  EXPECT_FALSE(m.obj.LoadTAData(nullptr, 22, ""));
}

// Today's bar is dated 20260126. The cut starts at the box that ends on exactly that date and
// takes everything after it, so of 20, 23, 26 and 27 January two remain. The other two lists have
// no box ending that day and stay whole, even where all their boxes end later.
TEST_F(TATLBObjLoadTest, OpenBoxesGoBeforeTodaysBarIsBuiltIn) {
  struct Case {
    const char* name;
    std::vector<int32_t> ends;
    int left;
  };
  const std::vector<Case> cases = {
      {"a box ending at today's bar goes with the later ones",
       {20260120, 20260123, 20260126, 20260127},
       2},
      {"boxes that all end later stay", {20260127, 20260128}, 2},
      {"boxes ending before today stay", {20260120, 20260123}, 2},
  };
  Daily();
  SetTLBQuote(key, {20260126, 150, 151, 149, 150, 7});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
    std::vector<TLBBox> boxes;
    for (int32_t d : c.ends) boxes.push_back(TLBMakeBox(1, 2, 1, d));
    m.obj.SetBoxes(boxes);
    m.obj.TrimRealtimeBoxes(&key);
    EXPECT_EQ(m.obj.GetBoxCount(), c.left);
    m.obj.TrimRealtimeBoxes(nullptr);
    EXPECT_EQ(m.obj.GetBoxCount(), c.left);
  }
}

TEST_F(TATLBObjLoadTest, RealtimeBarsBuildTheirBoxesOnceOnEveryUpdate) {
  const std::vector<QOHistData> bars = Daily();
  ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
  ASSERT_TRUE(m.obj.SetBoxBars(bars.data(), static_cast<int>(bars.size())));
  ASSERT_EQ(m.obj.BuildBoxes(&key), 19);
  // Without real-time bars the call returns 0 and leaves the 19 boxes alone; the 0 is not the box
  // count.
  EXPECT_EQ(m.obj.UpdateBoxes(&key, 0, 0, 0), 0) << "no real-time bars";
  EXPECT_EQ(m.obj.GetBoxCount(), 19);

  // Today's bar from the quote rises past the last box.
  SetTLBQuote(key, {20260126, 150, 151, 149, 150, 7});
  ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
  ASSERT_EQ(m.obj.GetRealtimeCount(), 1);
  ASSERT_NE(m.obj.GetRealtimeBar(0), nullptr);
  EXPECT_EQ(m.obj.GetRealtimeBar(0)->nClose, 150);
  EXPECT_EQ(m.obj.GetRealtimeBar(1), nullptr);
  QOHistData copied[3] = {};
  EXPECT_EQ(m.obj.CopyRealtimeBarRange(copied, 0, 2), 1) << "only the bars held";
  EXPECT_EQ(copied[0].nDate, 20260126);
  // The box bars are set again to the history alone, so today's bar can enter only through
  // UpdateBoxes and not through BuildBoxes.
  ASSERT_TRUE(m.obj.SetBoxBars(bars.data(), static_cast<int>(bars.size())));
  ASSERT_EQ(m.obj.BuildBoxes(&key), 19);
  // Two calls with the same bar must both end at 20 boxes. Today's box is replaced, not added
  // again, or the second call would reach 21. It runs from 119, the last history close, up to 150.
  for (int call = 0; call < 2; ++call) {
    SCOPED_TRACE(call);
    EXPECT_EQ(m.obj.UpdateBoxes(&key, 0, 0, 0), 20);
    ASSERT_EQ(m.obj.GetBoxCount(), 20);
    const TLBBox& last = m.obj.GetBoxes().back();
    EXPECT_EQ(last.GetValue(TLBBox::VALUE_TOP), 150);
    EXPECT_EQ(last.GetValue(TLBBox::VALUE_BOTTOM), 119);
    EXPECT_EQ(last.nLastDate, 20260126);
  }

  // An empty list is built whole from the box bars.
  m.obj.SetBoxes({});
  // With no boxes to continue from, the list comes from the box bars only. These hold just the
  // history here, so today's box is not among the 19.
  EXPECT_EQ(m.obj.UpdateBoxes(&key, 0, 0, 0), 19);
  m.mode.SetTLBForAllFreqs(0);
  EXPECT_EQ(m.obj.UpdateBoxes(&key, 0, 0, 0), 0) << "no line count";
}

// The quote carries the date and close of the newest history bar, so it adds no bar and the closes
// in view stay 110 to 119. It is still needed, since the range is calculated only while the quote
// is valid.
TEST_F(TATLBObjLoadTest, TheMainScaleSpansTheBoxesAndKeepsItsRangeWhileTheyStayInside) {
  Daily();  // closes 100 to 119
  SetTLBQuote(key, {20260124, 119, 119, 119, 119, 7});
  ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
  ASSERT_TRUE(m.obj.SetDataRange(&key, 10, 10, 0));  // closes 110 to 119 in view
  ASSERT_EQ(m.obj.BuildBoxes(&key), 9);
  m.obj.SetAreaRect(0, CRect(0, 0, 300, 400));
  const auto range = [&](bool reset, int lastShown = 0) {
    // The start values are an empty range, with the maximum far below the minimum. The checks
    // below also make sure that the values handed back are the ones stored for area 0, which later
    // calls without a reset rely on.
    double mx = -1e8, mn = 1e8;
    m.obj.CalcMainChartRange(&key, &m.mode, 0, lastShown, &mx, &mn, reset, false, false);
    EXPECT_EQ(mx, m.obj.GetAreaMax(0));
    EXPECT_EQ(mn, m.obj.GetAreaMin(0));
    return std::make_pair(mx, mn);
  };
  EXPECT_EQ(range(true), std::make_pair(119 + 4.5, 110 - 4.5)) << "a range of 9 gets half";
  // A copy and not a reference: the list inside the model is rebuilt by later calls, and its size
  // is compared with this one afterwards.
  const std::vector<TLBPosText> labels = m.obj.GetPriceLabels();
  ASSERT_GE(labels.size(), 2u);
  for (size_t i = 0; i < labels.size(); ++i) {
    const double v = std::stod(labels[i].text);
    EXPECT_LE(v, 123.5);
    EXPECT_GT(v, 105.5);
    // The area is 400 pixels high, so its last row is 399, and that is the bottom used for placing
    // labels.
    EXPECT_EQ(labels[i].pos, CTATLBObj::ValueToY(v, 0, 0, 300, 399, 123.5, 105.5, false));
    if (i > 0)  // one step between labels
      EXPECT_EQ(std::stod(labels[i - 1].text) - v,
                std::stod(labels[0].text) - std::stod(labels[1].text));
  }

  // Boxes inside the stored range (with its margins) keep the scale; a reset makes it anew.
  m.obj.SetFirstVisibleBox(4);
  EXPECT_EQ(range(false), std::make_pair(123.5, 105.5)) << "the scale stays";
  EXPECT_EQ(m.obj.GetPriceLabels().size(), labels.size());
  // From box 4 on, the boxes span 114 to 119. Half of that range of 5 is the margin, which gives
  // 121.5 and 111.5.
  EXPECT_EQ(range(true), std::make_pair(119 + 2.5, 114 - 2.5));

  // A stock's daily chart at its newest bar keeps the day's limits in view.
  key.SetField(FIELD_UPPER_LIMIT, 130);
  key.SetField(FIELD_LOWER_LIMIT, 108);
  EXPECT_EQ(range(true), std::make_pair(119 + 2.5, 114 - 2.5)) << "the view is not at the end";
  const double r = 130 - 108;
  // With the bar count as last shown bar the view is at the end, and the limits replace the boxes'
  // span: a range of 22 with a tenth as margin gives about 132.2 and 105.8. The doubles are
  // compared exactly, so the expected values are written as a calculation and not as rounded
  // numbers.
  EXPECT_EQ(range(true, m.obj.GetBarCount()), std::make_pair(130 + r * 0.1, 108 - r * 0.1));
  key.SetSymbolType(2);
  EXPECT_EQ(range(true, m.obj.GetBarCount()), std::make_pair(119 + 2.5, 114 - 2.5))
      << "not a stock";

  // Nothing without a valid quote.
  key.SetQuoteValid(false);
  double mx = -1e8, mn = 1e8;
  m.obj.CalcMainChartRange(&key, &m.mode, 0, 0, &mx, &mn, true, false, false);
  EXPECT_EQ(mx, -1e8);
  EXPECT_EQ(mn, 1e8);
}

// Of bars 0 to 9 the third newest is bar 7. The strip starts half a box, 3 pixels, left of its
// centre and runs to the right edge of the area, so the newest bars can be redrawn without the
// rest.
TEST_F(TATLBObjLoadTest, TheUpdateStripStartsAtTheThirdNewestBarsBox) {
  Daily();
  ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
  const CRect area(0, 0, 112, 100);
  // Filled with recognisable values to show that the call leaves the rectangle untouched while
  // there is no series.
  RECT out = {1, 2, 3, 4};
  m.obj.CalcUpdateRect(area, 0, 9, 0, &out);
  EXPECT_EQ(CRect(out), CRect(1, 2, 3, 4)) << "no series yet";
  ASSERT_TRUE(m.obj.SetDataRange(&key, 10, 10, 0));
  m.obj.CalcUpdateRect(area, 0, 9, 0, &out);
  // Plot 1..111: a pitch of 110 / 11 = 10, the seventh bar's centre at 1 + 75; boxes of 7.
  EXPECT_EQ(CRect(out), CRect(76 - 3, 0, 112, 100));
  ASSERT_TRUE(m.obj.SetDataRange(&key, 1, 1, 0));
  m.obj.CalcUpdateRect(area, 0, 0, 0, &out);
  EXPECT_EQ(CRect(out), area) << "one shown bar: the whole area";
}

namespace {

// Twelve minute bars of 20260107 (09:01 to 09:12) and today's minutes, 20260108, closing at the
// given prices from 09:01 on.
void SetTLBMinutes(CTLBKey& key, const std::vector<int32_t>& closes) {
  // The history ends the day before today, so none of today's minutes is already in it. Calling
  // the helper again with a longer or changed list of closes plays the part of trading going on.
  std::vector<QOHistData> hist =
      TLBBars({100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111});
  for (size_t i = 0; i < hist.size(); ++i) {
    hist[i].nDate = 20260107;
    hist[i].nTime = 90100 + static_cast<int32_t>(i) * 100;
  }
  key.SetHistData(2, hist, 20260107);
  key.SetQuoteValid(true);
  key.SetEndDate(20260108);
  key.SetTradeTimes({9001330});
  std::vector<int32_t> values;
  for (size_t i = 0; i < closes.size(); ++i) {
    const int32_t c = closes[i];
    // The list is flat: six values for each minute, in the order of the fields named below. Times
    // are seconds since midnight: 9 * 3600 + 60 = 32460 is 09:01, and each further minute adds 60.
    values.insert(values.end(), {32460 + static_cast<int32_t>(i) * 60, c, c + 1, c - 1, c, 5});
  }
  key.SetTickList(TICK_MINUTES,
                  {FIELD_TIME, FIELD_OPEN_PRICE, FIELD_HIGH_PRICE, FIELD_LOW_PRICE,
                   FIELD_LAST_PRICE, FIELD_TICK_VOLUME},
                  values);
}

}  // namespace

// History and today together count 12 + 3 = 15 bars. A window of ten keeps all three of today's,
// so 10 - 3 = 7 places go to yesterday, 09:06 to 09:12. The offset 7 is where today begins in the
// window, while first and last are indices into the real-time bars.
TEST_F(TATLBObjLoadTest, TodaysMinuteBarsFollowTheHistoryInTheWindow) {
  m.mode.SetFreq(2);
  // Three minutes of today: bars ending 09:01, 09:02 and 09:03.
  SetTLBMinutes(key, {200, 202, 203});
  ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
  ASSERT_EQ(m.obj.GetRealtimeCount(), 3);
  EXPECT_EQ(m.obj.GetRealtimeBars()[2].nTime, 90300);
  EXPECT_EQ(m.obj.GetBarCount(), 15);

  ASSERT_TRUE(m.obj.SetDataRange(&key, 10, 10, 0));
  const QOHistData* recs = m.obj.GetMainData()->GetHist();
  // The seven newest bars of yesterday, then today's three.
  EXPECT_EQ(recs[0].nDate, 20260107);
  EXPECT_EQ(recs[0].nTime, 90600);
  EXPECT_EQ(recs[6].nTime, 91200);
  EXPECT_EQ(recs[7].nDate, 20260108);
  EXPECT_EQ(recs[7].nTime, 90100);
  EXPECT_EQ(recs[9].nClose, 203);
  EXPECT_EQ(m.obj.GetRealtimeOffset(), 7);
  EXPECT_EQ(m.obj.GetRealtimeFirst(), 0);
  EXPECT_EQ(m.obj.GetRealtimeLast(), 2);
}

TEST_F(TATLBObjLoadTest, ANewMinuteMovesTheWindowOneBarOn) {
  m.mode.SetFreq(2);
  SetTLBMinutes(key, {200, 202, 203});
  ASSERT_TRUE(m.obj.LoadBars(&m.colors, &key, true, false));
  ASSERT_TRUE(m.obj.SetDataRange(&key, 10, 10, 0));
  ASSERT_EQ(m.obj.GetRealtimeOffset(), 7);

  SetTLBMinutes(key, {200, 202, 203, 204});
  EXPECT_EQ(m.obj.UpdateRealtimeBars(&key), 1);
  // The 1 is the number of new bars just returned by UpdateRealtimeBars. The window keeps its ten
  // records, so yesterday's 09:06 drops out at the front and today's part starts one place
  // earlier, at 6.
  ASSERT_TRUE(m.obj.BuildBarSeries(&key, 1, 10, 10, 0));
  const QOHistData* recs = m.obj.GetMainData()->GetHist();
  EXPECT_EQ(recs[0].nTime, 90700);
  EXPECT_EQ(recs[6].nTime, 90100) << "today's first minute";
  EXPECT_EQ(recs[9].nTime, 90400);
  EXPECT_EQ(recs[9].nClose, 204);
  EXPECT_EQ(m.obj.GetRealtimeOffset(), 6);
  EXPECT_EQ(m.obj.GetRealtimeFirst(), 0);
  EXPECT_EQ(m.obj.GetRealtimeLast(), 3);
  EXPECT_EQ(m.obj.GetBoxBars()[9].nClose, 204);

  // The same minute trading on: the newest bar takes the new close.
  SetTLBMinutes(key, {200, 202, 203, 206});
  EXPECT_EQ(m.obj.UpdateRealtimeBars(&key), 0);
  ASSERT_TRUE(m.obj.BuildBarSeries(&key, 0, 10, 10, 0));
  recs = m.obj.GetMainData()->GetHist();
  EXPECT_EQ(recs[9].nClose, 206);
  EXPECT_EQ(recs[8].nClose, 203);
}
