// The tick pane's opening bid/ask chart: the day records, the newest days that fit, the scales
// and grids, the month marks, and the window over a key's history and today's figures: its
// painting, notices, market buttons and answers to the drawing tools.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "qo/tick/TickOpenBARules.h"
#include "qo/tick/TickOpenBAWnd.h"
#include "qo/tick/TickPaneWnd.h"
#include "qoStock/HistData.h"
#include "qoUI/QOIconButton.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"
#include "win/Surface.h"

namespace {

// One day as the tests write it: date is yyyymmdd, and bid and ask stay doubles so that a case can
// hand over fractions. The difference is not given here; RecordsFromTAData derives it.
struct ObaDay {
  int date;
  double bid;
  double ask;
};

// Packs the days as the raw bytes of consecutive TAData2 records, bid in dValue[0] and ask in
// dValue[1], the form in which both RecordsFromTAData and the key's SetTAData take them. No days
// give an empty vector.
std::vector<unsigned char> ObaTAData(const std::vector<ObaDay>& days) {
  std::vector<unsigned char> out;
  for (const ObaDay& d : days) {
    // Value-initialised so that the fields not set below go into the byte copy as zeros instead of
    // indeterminate values.
    TAData2 r{};
    r.nDate = d.date;
    r.dValue[0] = d.bid;
    r.dValue[1] = d.ask;
    const auto* p = reinterpret_cast<const unsigned char*>(&r);
    out.insert(out.end(), p, p + sizeof r);
  }
  return out;
}

std::vector<OpenBARecord> ObaRecords(const std::vector<ObaDay>& days) {
  return openba::RecordsFromTAData(ObaTAData(days), static_cast<int>(days.size()));
}

// Trading days from 2026-10-01 on, Monday to Friday.
std::vector<int> ObaDates(int n) {
  // Steps one calendar day at a time, keeping the weekday and the month end in step. February is
  // fixed at 28 days, which holds for every date before the end of February 2028; callers ask for
  // a few dozen days.
  std::vector<int> out;
  int y = 2026, m = 10, d = 1;
  static const int kDays[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int weekday = 4;  // 2026-10-01 is a Thursday (1 Monday)
  while (static_cast<int>(out.size()) < n) {
    // From Thursday 1 October: the 1st and 2nd are kept, the 3rd and 4th have weekday 6 and 7 and
    // are skipped, and the 5th is weekday 1 again. The weekday advances on skipped days too,
    // otherwise it would drift from the date.
    if (weekday <= 5) out.push_back(y * 10000 + m * 100 + d);
    weekday = weekday % 7 + 1;
    if (++d > kDays[m]) {
      d = 1;
      if (++m > 12) {
        m = 1;
        ++y;
      }
    }
  }
  return out;
}

}  // namespace

// ---- Rules ----

TEST(TickOpenBARulesTest, ScaleTopRoundsToTheNextStepAndDoublesSmallTops) {
  // A top already on a step still moves up, so 3000 gives 4000, while 1234 goes to 2000. Results
  // below 10 fit repeated doubling: 7 steps to 8 and doubles to 16, but 9 steps to 10 and stays.
  // Zero and negative input end at 16, which keeps the scale from having no height.
  const struct {
    int m, top;
  } cases[] = {{7, 16}, {9, 10}, {1234, 2000}, {3000, 4000}, {10, 20}, {0, 16}, {-5, 16}};
  for (const auto& c : cases) EXPECT_EQ(openba::RoundScaleTop(c.m), c.top) << c.m;
}

TEST(TickOpenBARulesTest, RecordsTruncateTheDoublesAndTheirDifference) {
  const auto recs = ObaRecords({{20261001, 10.2, 0.5}, {20261002, -3.7, 1.2}});
  ASSERT_EQ(recs.size(), 2u);
  // The difference is taken from the doubles and truncated afterwards: 10.2 - 0.5 = 9.7 gives 9,
  // where the truncated 10 and 0 would give 10. Truncation is toward zero, so -3.7 - 1.2 = -4.9
  // gives -4 in the next record.
  EXPECT_EQ(recs[0], (OpenBARecord{20261001, 10, 0, 9}));
  EXPECT_EQ(recs[1], (OpenBARecord{20261002, -3, 1, -4}));
  // A count beyond the bytes reads only whole records.
  EXPECT_EQ(openba::RecordsFromTAData(ObaTAData({{20261001, 1, 2}}), 5).size(), 1u);
}

// MergeToday works in place on the records and on the appended flag, and returns whether anything
// changed. The flag tells whether the last record came from today's figures (1) or from history
// (0). The last case shows why it is needed: an appended record is replaced even when its date is
// older, so there is at most one such day at the end.
TEST(TickOpenBARulesTest, TodayReplacesTheNewestDayOrIsAppended) {
  const OpenBARecord a{20261001, 10, 5, 5}, b{20261002, 20, 8, 12};
  const OpenBARecord today{20261002, 30, 8, 22};
  struct Case {
    const char* name;
    std::vector<OpenBARecord> before;
    int appended;
    BOOL changed;
    std::vector<OpenBARecord> after;
    int appendedAfter;
  };
  const Case cases[] = {
      {"history without today", {a}, 0, TRUE, {a, today}, 1},
      {"no history", {}, 0, TRUE, {today}, 1},
      {"history holds today, other values", {a, b}, 0, TRUE, {a, today}, 0},
      {"history holds today, same values", {a, today}, 0, FALSE, {a, today}, 0},
      {"appended today, same values", {a, today}, 1, FALSE, {a, today}, 1},
      {"appended today, new values", {a, b}, 1, TRUE, {a, today}, 1},
      {"appended day before today", {a}, 1, TRUE, {today}, 1},
  };
  for (const Case& c : cases) {
    // Both arguments are in-out, so each case works on its own copies and the table stays const.
    std::vector<OpenBARecord> recs = c.before;
    int appended = c.appended;
    EXPECT_EQ(openba::MergeToday(recs, appended, today), c.changed) << c.name;
    EXPECT_EQ(recs, c.after) << c.name;
    EXPECT_EQ(appended, c.appendedAfter) << c.name;
  }
}

TEST(TickOpenBARulesTest, TheNewestDaysFillTheSlotsLeavingTheLastEmpty) {
  // A slot is 12 pixels: 130 / 12 gives 10 slots, of which 9 are used, so the first of 30 days
  // shown is 30 - 9 = 21.
  const openba::VisibleRange v = openba::VisibleRangeOf(30, 130);
  EXPECT_EQ(v.slots, 10);
  EXPECT_EQ(v.count, 9);
  EXPECT_EQ(v.first, 21);
  const openba::VisibleRange few = openba::VisibleRangeOf(3, 130);
  EXPECT_EQ(few.first, 0);
  EXPECT_EQ(few.count, 3);
  // 11 pixels hold no whole slot. The count must come out as 0 here, not as -1 from subtracting
  // the empty last slot.
  EXPECT_EQ(openba::VisibleRangeOf(3, 11).count, 0);
  // Bars from the left edge, one slot each; the centre three pixels in.
  const RECT r{10, 0, 130, 100};
  // Left edge plus the slot offset plus one: 10 + 0 + 1 = 11 for the first shown day, 10 + 12 + 1
  // = 23 for the second. The index is the one in the records, so v.first is taken off inside.
  EXPECT_EQ(openba::BarLeft(r, 21, v), 11);
  EXPECT_EQ(openba::BarLeft(r, 22, v), 23);
  EXPECT_EQ(openba::BarCentre(r, 29, v), 10 + 120 * 8 / 10 + 1 + 3);
  // A point left of the first bar takes the first; halfway between two bars the earlier one.
  EXPECT_EQ(openba::NearestBar(-50, r, v), 21);
  // The centres of days 23 and 24 are at 38 and 50. Six pixels on, at 44, both are equally far and
  // the earlier wins; at 45 the later is nearer.
  EXPECT_EQ(openba::NearestBar(openba::BarCentre(r, 23, v) + 6, r, v), 23);
  EXPECT_EQ(openba::NearestBar(openba::BarCentre(r, 23, v) + 7, r, v), 24);
}

TEST(TickOpenBARulesTest, RescaleRoundsTheShownDaysOnly) {
  // The oldest day lies outside the 9 shown and does not count.
  std::vector<ObaDay> days = {{20260901, 90000, 0}};
  // The largest magnitude is 5 and negative, so the lower scale has to use absolute values: 5
  // steps to 6 and doubles to 12, mirrored to -12.
  const int diffs[] = {3, -5, 1, 0, 2, -1, 0, 3, -2};
  for (int i = 0; i < 9; ++i) days.push_back({20261001 + i, 1000.0 + 20 * i + diffs[i], 1000.0 + 20 * i});
  days[5].bid = 1234;
  // Keeps that day's difference at 2 while its bid rises to 1234. Moving the bid alone would give
  // a difference of 154 and disturb the lower scale checked below.
  days[5].ask = 1234 - diffs[4];
  const auto recs = ObaRecords(days);
  openba::Scale s;
  ASSERT_TRUE(openba::Rescale(recs, openba::VisibleRangeOf(10, 130), &s));
  EXPECT_EQ(s.upperMin, 1000);
  EXPECT_EQ(s.upperMax, 2000);
  EXPECT_EQ(s.lowerMax, 12);
  EXPECT_EQ(s.lowerMin, -12);
  // All zero: the top of 16 over a floor of 0.
  ASSERT_TRUE(openba::Rescale(ObaRecords({{20261001, 0, 0}}), openba::VisibleRangeOf(1, 130), &s));
  EXPECT_EQ(s.upperMin, 0);
  EXPECT_EQ(s.upperMax, 16);
  EXPECT_EQ(s.lowerMax, 16);
  // Nothing shown: no scale.
  EXPECT_FALSE(openba::Rescale(recs, openba::VisibleRangeOf(10, 12), &s));
  EXPECT_EQ(s.upperMax, 0);
  EXPECT_EQ(s.lowerMin, 0);
}

// Each area picks its grid count from the height in text lines, limited to the counts of its own
// table. The result does not grow steadily: 50 pixels give 5 and 7, 60 fall back to 2 and 3, and
// 100 give 5 and 7 again.
TEST(TickOpenBARulesTest, GridCountsSnapToTheirTablesAndTheLowerRangeWidens) {
  openba::Scale s{0, 2000, -12, 12};
  // Heights in text lines of 10 pixels.
  const struct {
    int height, upper, lower;
  } cases[] = {{5, 0, 0}, {10, 1, 1}, {30, 2, 3}, {40, 4, 5}, {50, 5, 7}, {60, 2, 3}, {100, 5, 7}};
  for (const auto& c : cases) {
    EXPECT_EQ(openba::CalcUpperGridCount(c.height, 10, s), c.upper) << c.height;
    EXPECT_EQ(openba::CalcLowerGridCount(c.height, 10, s), c.lower) << c.height;
  }
  // A span narrower than the count limits it.
  EXPECT_EQ(openba::CalcUpperGridCount(50, 10, openba::Scale{10, 13, 0, 0}), 2);
  // With a step of 4 seven lines stand at -12, -8, -4, 0, 4, 8 and 12, so zero is one of them.
  EXPECT_EQ(openba::LowerGridStep(7, s), 4);
  const bachart::BAValueRange lower = openba::AreaRange(1, s, 7);
  EXPECT_EQ(lower.low, -13);  // -12 - 0.33 * 4, truncated
  EXPECT_EQ(lower.high, 13);
  // Without grid lines the lower area has no range. The upper area, next, takes its range from the
  // scale whatever the count, and an area number other than 0 or 1 gives zeros.
  EXPECT_EQ(openba::AreaRange(1, s, 0).high, 0);
  EXPECT_EQ(openba::AreaRange(0, s, 7).high, 2000);
  EXPECT_EQ(openba::AreaRange(2, s, 7).high, 0);
}

TEST(TickOpenBARulesTest, MonthMarksLabelOnlyWhereTheLabelsDoNotMeet) {
  // Shown days: Sep 29, Sep 30, Oct 1, Nov 2, Nov 3, Dec 1 (a slot of 12 pixels each).
  const auto recs = ObaRecords({{20260929, 1, 1},
                                {20260930, 1, 1},
                                {20261001, 1, 1},
                                {20261102, 1, 1},
                                {20261103, 1, 1},
                                {20261201, 1, 1}});
  // 84 pixels make 7 slots, just enough for the six days and the empty last one.
  const openba::VisibleRange v = openba::VisibleRangeOf(6, 84);
  ASSERT_EQ(v.count, 6);
  const RECT chart{0, 0, 84, 100}, axis{0, 102, 84, 116};
  // The callback measures a label. A fixed width of 30 keeps the result independent of fonts.
  const auto marks = openba::MonthMarks(recs, v, chart, axis, [](const std::string&) { return 30; });
  // A mark stands where the month differs from the day before. The first shown day has no such
  // day, so September gets none.
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].index, 2);
  EXPECT_EQ(marks[0].text, "2026/10");
  EXPECT_TRUE(marks[0].labelled);
  // November's line is one slot after October's: its label would overlap.
  EXPECT_EQ(marks[1].index, 3);
  EXPECT_FALSE(marks[1].labelled);
  EXPECT_EQ(marks[2].text, "2026/12");
  // October is centred on 28 and December on 64, so 30 wide labels about them span 13 to 43 and 49
  // to 79 and do not meet. November's would have reached 55, so a label left out must not block
  // the next one.
  EXPECT_TRUE(marks[2].labelled);
  EXPECT_EQ(marks[2].x, openba::BarCentre(chart, 5, v));
  // A label never starts left of 0.
  const auto first = openba::MonthMarks(ObaRecords({{20260930, 1, 1}, {20261001, 1, 1}}),
                                        openba::VisibleRangeOf(2, 84), chart, axis,
                                        [](const std::string&) { return 40; });
  ASSERT_EQ(first.size(), 1u);
  // The line is at 12 + 1 + 3 = 16, so a label 40 wide centred on it would start at -4; it is
  // moved to 0.
  EXPECT_EQ(first[0].label.left, 0);
}

TEST(TickOpenBARulesTest, SymbolRules) {
  for (int t : {1, 2, 3, 4, 6, 9, 11, 16, 20, 23, 24}) EXPECT_TRUE(openba::IsSupportedType(t)) << t;
  for (int t : {0, 5, 7, 12, 99}) EXPECT_FALSE(openba::IsSupportedType(t)) << t;
  EXPECT_EQ(openba::TickListIdOf(1), 8);
  EXPECT_EQ(openba::TickListIdOf(16), 8);
  EXPECT_EQ(openba::TickListIdOf(2), 2);
  EXPECT_EQ(openba::TickListIdOf(20), 2);
  EXPECT_EQ(openba::TickListIdOf(7), openba::kNoTickList);
  // Type 2 is scaled to ten thousands: 123456 gives 12 without the decimal and 12.3 with it. Type
  // 1 shows the plain number.
  EXPECT_EQ(openba::FormatValue(2, 123456, false), "12");
  EXPECT_EQ(openba::FormatValue(2, 123456, true), "12.3");
  EXPECT_EQ(openba::FormatValue(1, 123456, false), "123456");
  EXPECT_EQ(openba::UnitStringIdOf(2), 39104);
  EXPECT_EQ(openba::UnitStringIdOf(9), 39102);
  EXPECT_EQ(openba::UnitStringIdOf(1), 39100);
}

// ---- The window ----

namespace {

// Fixture for the chart window inside a test pane. A test first puts history and today's figures
// on the pane's key, then calls Make, which loads them; data set later reaches the window only
// through a notice, UpdateToday or another symbol change.
class TickOpenBATest : public tick_test::TickWindowTest {
 protected:
  void SetUp() override {
    tick_test::TickWindowTest::SetUp();
    CStockKey* key = m_pane.m_pKey.get();
    key->SetSymbolType(1);
    key->SetName("台積電");
  }
  // The child goes before the base class takes the pane down, since it holds a pointer to that
  // pane. Tests that never call Make leave m_wnd null, hence the first check.
  void TearDown() override {
    if (m_wnd && m_wnd->GetSafeHwnd()) m_wnd->DestroyWindow();
    m_wnd.reset();
    tick_test::TickWindowTest::TearDown();
  }
  // n days of history (bid 1000 + 10 i, ask 1000 + 10 i - diff), market name "0" or "1".
  std::vector<ObaDay> History(int n, const char* name = "0", int base = 1000) {
    std::vector<ObaDay> days;
    const std::vector<int> dates = ObaDates(n);
    for (int i = 0; i < n; ++i) {
      // Every third day from index 0 has the bid 30 ahead, the others the ask 20 ahead, so bars of
      // both signs occur within any three days.
      const int diff = i % 3 == 0 ? 30 : -20;
      days.push_back({dates[static_cast<size_t>(i)], base + 10.0 * i, base + 10.0 * i - diff});
    }
    // The market name is part of the lookup, so calls with "0" and "1" keep two histories side by
    // side on one key.
    m_pane.m_pKey->SetTAData(13, 8, name, 2, ObaTAData(days));
    return days;
  }
  // Changes the key only. The window keeps its old last record until something makes it read the
  // key again, which the notice tests rely on.
  void SetToday(int date, double bid, double ask, BOOL market2 = FALSE) {
    TAData2 r{};
    r.nDate = date;
    r.dValue[0] = bid;
    r.dValue[1] = ask;
    m_pane.m_pKey->SetInstantOpenBidAsk(r, market2);
  }
  // The pane is set before Create because the window looks at the pane's symbol while it is being
  // created, when it decides on its market buttons. OnSymbolChanged then loads the days. EXPECT is
  // used because ASSERT cannot stand in a function that returns a value.
  CTickOpenBAWnd* Make(int cx = 400, int cy = 300) {
    m_wnd = std::make_unique<CTickOpenBAWnd>();
    m_wnd->SetParentPane(&m_pane);
    EXPECT_TRUE(m_wnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_pane, 1));
    m_wnd->OnSymbolChanged();
    return m_wnd.get();
  }
  std::vector<win::DrawRecord> Paint() { return tick_test::PaintRecords(*m_wnd); }
  // True when the text was really put out. Calls with DT_CALCRECT only measure, so they must not
  // count as drawn.
  static bool Drew(const std::vector<win::DrawRecord>& recs, const std::string& text) {
    for (const auto& r : recs)
      if ((r.op == "DrawText" || r.op == "ExtTextOut") && r.text == text &&
          (r.flags & DT_CALCRECT) == 0)
        return true;
    return false;
  }
  // Counts the pixels of one colour on the window's surface, right and bottom edge excluded. It
  // reads what the last Paint left there, so paint first.
  long Pixels(const CRect& r, COLORREF c) {
    long n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (m_wnd->GetSurface().GetPixel(x, y) == c) ++n;
    return n;
  }
  // A tick-list change (type 6) of a symbol's list.
  static std::vector<unsigned char> ListNotice(const char* id, int16_t list) {
    // The record has the full notice size with zeros behind the structure, as the window receives
    // a bare pointer without a length. The structure is built separately and copied in, so the
    // byte buffer need not be aligned for it.
    std::vector<unsigned char> rec(MV_NOTIFY_DATA_SIZE, 0);
    NotifyTickListChange change{};
    std::snprintf(change.szID, sizeof change.szID, "%s", id);
    change.nTickIndex = list;
    change.nCount = 1;
    std::memcpy(rec.data(), &change, sizeof change);
    return rec;
  }

  std::unique_ptr<CTickOpenBAWnd> m_wnd;
};

}  // namespace

TEST_F(TickOpenBATest, PaneKindThirteenMakesTheWindow) {
  EXPECT_STREQ(CTickPaneWnd::GetChildClassName(13), "CTickOpenBAWnd");
  CRuntimeClass* cls = CRuntimeClass::FromName("CTickOpenBAWnd");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<CObject> made(cls->CreateObject());
  auto* wnd = dynamic_cast<CTickOpenBAWnd*>(made.get());
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(wnd->IsDrawToolTarget());
  EXPECT_EQ(wnd->GetToolKindMask(), 4097);
  EXPECT_TRUE(CTickPaneWnd::IsToolChildClass(wnd));
}

TEST_F(TickOpenBATest, HistoryAndTodayMakeTheDaysAndTheChartDrawsThem) {
  const auto days = History(40);
  SetToday(20261231, 1500, 1580);
  CTickOpenBAWnd* wnd = Make();
  // Forty trading days from 1 October end on 25 November, so today's 31 December is a new day and
  // is appended.
  ASSERT_EQ(wnd->GetRecords().size(), 41u);
  EXPECT_EQ(wnd->GetTodayAppended(), 1);
  EXPECT_EQ(wnd->GetRecords().back(), (OpenBARecord{20261231, 1500, 1580, -80}));
  // The layout: legend, chart halves about the middle, value strip at the right, dates below.
  const CRect chart = wnd->GetChartRect();
  EXPECT_EQ(wnd->GetUpperRect().bottom, (chart.top + chart.bottom) / 2);
  EXPECT_EQ(wnd->GetLowerRect().top, wnd->GetUpperRect().bottom);
  EXPECT_GT(wnd->GetValueAxisRect().left, chart.right);
  EXPECT_GT(wnd->GetDateAxisRect().top, chart.bottom - 1);
  EXPECT_TRUE(wnd->GetTitleRect().IsRectEmpty());
  const openba::VisibleRange v = wnd->GetVisibleRange();
  // Twelve pixels for each day with the last slot left empty, and never more than the 41 days
  // there are.
  EXPECT_EQ(v.count, std::min(41, chart.Width() / 12 - 1));
  EXPECT_EQ(v.first + v.count, 41);
  EXPECT_EQ(wnd->GetScale().upperMax, openba::RoundScaleTop(1580));

  const auto recs = Paint();
  EXPECT_TRUE(Drew(recs, win::LoadStringText(40441)));
  EXPECT_TRUE(Drew(recs, win::LoadStringText(40443)));
  EXPECT_TRUE(Drew(recs, win::LoadStringText(40444) + " : " + win::LoadStringText(39100)));
  // Today is the only December day, so this label also shows that the appended day takes part in
  // the month marks.
  EXPECT_TRUE(Drew(recs, "2026/12"));
  // Bid and ask lines above the middle, bars of both signs below it, the frame.
  EXPECT_GT(Pixels(wnd->GetUpperRect(), Slot(76)), 50);
  EXPECT_GT(Pixels(wnd->GetUpperRect(), Slot(77)), 50);
  const CRect lower = wnd->GetLowerRect();
  // Row of the zero line in the lower half. Bars grow from it, so one pixel above or below tells a
  // bar's sign without knowing its length.
  const int zero = static_cast<int>(openba::ValueToY(0, wnd->GetAreaRange(1), lower));
  const int newest = openba::BarLeft(lower, 40, v) + 3;
  EXPECT_EQ(wnd->GetSurface().GetPixel(newest, zero + 1), Slot(77));  // today: ask ahead
  const int up = openba::BarLeft(lower, 39, v) + 3;                   // 39 % 3 == 0: bid ahead
  EXPECT_EQ(wnd->GetSurface().GetPixel(up, zero - 1), Slot(76));
  EXPECT_EQ(wnd->GetSurface().GetPixel(chart.left, chart.top + 5), Slot(70));
}

// The history is on the key, so the empty records come from the symbol type alone. Reload must
// refuse as well, not just the first load.
TEST_F(TickOpenBATest, ASymbolTheChartDoesNotServeShowsTheNotice) {
  History(5);
  m_pane.m_pKey->SetSymbolType(7);
  CTickOpenBAWnd* wnd = Make();
  EXPECT_TRUE(wnd->GetRecords().empty());
  EXPECT_FALSE(wnd->Reload());
  const auto recs = Paint();
  EXPECT_TRUE(Drew(recs, win::LoadStringText(39112) + win::LoadStringText(39063)));
  EXPECT_FALSE(Drew(recs, win::LoadStringText(40441)));
}

TEST_F(TickOpenBATest, WithoutDataTheFrameAndAWideValueStripStay) {
  CTickOpenBAWnd* wnd = Make();
  EXPECT_TRUE(wnd->GetRecords().empty());
  const auto recs = Paint();
  EXPECT_TRUE(Drew(recs, win::LoadStringText(40442)));
  CClientDC dc(wnd);
  // With no values to measure, the strip takes the width of a fixed sample text instead of
  // shrinking to nothing.
  EXPECT_EQ(wnd->GetValueAxisWidth(), wnd->CalcTextWidth(&dc, 1, "10000.0", TRUE));
  EXPECT_EQ(wnd->GetSurface().GetPixel(wnd->GetChartRect().left, wnd->GetChartRect().top + 5),
            Slot(70));
}

TEST_F(TickOpenBATest, NoticesOfTheSymbolsListRefreshToday) {
  History(10);
  SetToday(20261231, 1500, 1400);
  CTickOpenBAWnd* wnd = Make();
  ASSERT_EQ(wnd->GetRecords().back().bid, 1500);
  // Missing values leave today's day as it was.
  SetToday(20261231, -2147483648.0, 1400);
  // -2147483648 is INT32_MIN, the mark for a missing value. One missing figure is enough to reject
  // the whole update, though the ask is valid.
  EXPECT_FALSE(wnd->UpdateToday());
  EXPECT_EQ(wnd->GetRecords().back().bid, 1500);
  SetToday(20261231, 1600, 1400);
  // Another symbol's notice and another list of this symbol change nothing.
  wnd->OnMVDataNotify(MVS_SymbolTickListChange, ListNotice("2317.TW", 8).data(), TRUE);
  // Type 1 listens to tick list 8, so list 1 of the same symbol is ignored.
  wnd->OnMVDataNotify(MVS_SymbolTickListChange, ListNotice("2330.TW", 1).data(), TRUE);
  EXPECT_EQ(wnd->GetRecords().back().bid, 1500);
  // The symbol is compared without regard to case: "2330.tw" matches "2330.TW".
  wnd->OnMVDataNotify(MVS_SymbolTickListChange, ListNotice("2330.tw", 8).data(), TRUE);
  EXPECT_EQ(wnd->GetRecords().back().bid, 1600);
  // Ten days of history and today. The refresh replaced the appended record and did not add a
  // second one.
  EXPECT_EQ(wnd->GetRecords().size(), 11u);
  // While the pane defers its repaints the window asks the pane instead.
  m_pane.m_nSplit = 1;
  // Cleared first so that the 1 seen below can come only from this notice. The figures are still
  // read at once; only the repaint is left to the pane.
  m_pane.m_nState = 0;
  SetToday(20261231, 1700, 1400);
  wnd->OnMVDataNotify(MVS_TADataChange, nullptr, FALSE);
  EXPECT_EQ(m_pane.m_nState, 1);
  EXPECT_EQ(wnd->GetRecords().back().bid, 1700);
}

TEST_F(TickOpenBATest, MarketButtonsSwitchTheDataOfMarketSwitchTypes) {
  m_pane.m_pKey->SetSymbolType(2);
  // The two markets lie far apart in value, so a single record tells which one was read.
  History(10, "0", 1000);
  History(10, "1", 50000);
  SetToday(20261231, 900, 800, FALSE);
  SetToday(20261231, 60000, 61000, TRUE);
  CTickOpenBAWnd* wnd = Make();
  ASSERT_NE(wnd->GetMarketButton(1), nullptr);
  EXPECT_TRUE(wnd->GetMarketButton(1)->IsWindowVisible());
  EXPECT_EQ(wnd->GetMarketButton(1)->GetCheck(), 1);
  EXPECT_EQ(wnd->GetMarketButton(2)->GetCheck(), 0);
  EXPECT_EQ(wnd->GetTitleRect().Height(), 16);
  EXPECT_EQ(wnd->GetRecords().back().bid, 900);
  Paint();
  CRect button;
  wnd->GetMarketButton(2)->GetWindowRect(&button);
  wnd->ScreenToClient(&button);
  EXPECT_EQ(button.left, wnd->GetTitleRect().left + 38);
  EXPECT_EQ(button.Width(), 64);

  // BM_CLICK makes the button notify its parent as a real click does, so the window's own command
  // handling is exercised.
  wnd->GetMarketButton(2)->SendMessage(BM_CLICK, 0, 0);
  EXPECT_EQ(wnd->GetMarket(), 2);
  EXPECT_EQ(m_pane.m_settings.GetOpenBAMarket(), 2);
  EXPECT_EQ(wnd->GetMarketButton(1)->GetCheck(), 0);
  EXPECT_EQ(wnd->GetMarketButton(2)->GetCheck(), 1);
  Paint();
  EXPECT_EQ(wnd->GetMarketButton(1)->GetCheck(), 0);
  // The first record comes from history and the last from today's figures; both sources have to
  // follow the market.
  EXPECT_EQ(wnd->GetRecords().front().bid, 50000);
  EXPECT_EQ(wnd->GetRecords().back().bid, 60000);
  // Type 2 values are shown in ten thousands.
  EXPECT_EQ(wnd->FormatValue(60000, TRUE), "6.0");

  // A stock has no buttons and always reads market 1.
  m_pane.m_pKey->SetSymbolType(1);
  // The changed type takes effect only when the window handles the symbol change. The pane's
  // setting was switched to market 2 above, and a stock has to ignore it.
  wnd->OnSymbolChanged();
  Paint();
  EXPECT_FALSE(wnd->GetMarketButton(1)->IsWindowVisible());
  EXPECT_EQ(wnd->GetRecords().back().bid, 900);
}

// Buttons are decided on once, during creation. Here the pane has no key at that moment, and a
// later symbol change loads the days but does not make up for the buttons.
TEST_F(TickOpenBATest, AWindowMadeBeforeTheSymbolNeverGetsButtons) {
  m_pane.m_pKey->SetSymbolType(2);
  m_pane.m_bHasKey = FALSE;
  CTickOpenBAWnd* wnd = Make();
  m_pane.m_bHasKey = TRUE;
  History(5);
  wnd->OnSymbolChanged();
  EXPECT_EQ(wnd->GetMarketButton(1), nullptr);
  // Sent directly because there is no button to click. Without the buttons the command must leave
  // the market at 1.
  wnd->SendMessage(WM_COMMAND, MAKEWPARAM(CTickOpenBAWnd::kMarketButton2, BN_CLICKED), 0);
  EXPECT_EQ(wnd->GetMarket(), 1);
  EXPECT_EQ(wnd->GetRecords().size(), 5u);
}

// ---- Drawing tools ----

TEST_F(TickOpenBATest, AreasAndAnchorsFollowTheShownDays) {
  // Sixty days are more than the window can show, so some lie off the left side, as the anchor
  // cases further down need.
  History(60);
  CTickOpenBAWnd* wnd = Make();
  const openba::VisibleRange v = wnd->GetVisibleRange();
  ASSERT_GT(v.count, 5);
  ASSERT_GT(v.first, 0);
  const CRect upper = wnd->GetUpperRect(), lower = wnd->GetLowerRect();
  RECT r{};
  ASSERT_TRUE(wnd->GetAreaRect(&r, 0));
  EXPECT_EQ(CRect(r), upper);
  ASSERT_TRUE(wnd->GetAreaRect(&r, 5));
  EXPECT_EQ(CRect(r), wnd->GetChartRect());
  std::string name;
  EXPECT_TRUE(wnd->GetAreaKey(1, &name));
  EXPECT_EQ(name, "1");
  EXPECT_FALSE(wnd->GetAreaKey(2, &name));
  EXPECT_EQ(wnd->FindAreaByKey("1", false), 1);
  EXPECT_EQ(wnd->FindAreaByKey("2", false), -1);
  AreaInfo info;
  const POINT inLower{upper.left + 20, lower.top + 3};
  EXPECT_EQ(wnd->HitTestArea(&inLower, &info, false), 1);
  EXPECT_EQ(info.rcArea, lower);
  EXPECT_EQ(info.nFreqCode, 8);
  const POINT outside{0, 0};
  // A miss returns -1 but still fills the area info, with the whole chart as its rectangle.
  EXPECT_EQ(wnd->HitTestArea(&outside, &info, false), -1);
  EXPECT_EQ(info.rcArea, wnd->GetChartRect());

  // The cursor's day and value, and back to the point.
  const int index = v.first + 2;
  // One pixel right of the centre, so that the way back can show that x snaps to the bar's centre.
  const POINT at{openba::BarCentre(upper, index, v) + 1, (upper.top + upper.bottom) / 2};
  ToolAnchor a;
  ASSERT_TRUE(wnd->PointToAnchor(0, &at, &a));
  const OpenBARecord& day = wnd->GetRecords()[static_cast<size_t>(index)];
  // nBar counts from the first shown day, nTime is the index in all records. Only nTime keeps its
  // meaning when the shown range moves.
  EXPECT_EQ(a.nBar, 2);
  EXPECT_EQ(a.nTime, index);
  EXPECT_EQ(a.nDate, day.date);
  EXPECT_EQ(a.nHigh, day.bid);
  EXPECT_EQ(a.nClose, day.diff);
  POINT back{};
  int inRange = 0;
  ASSERT_TRUE(wnd->AnchorToPoint(0, &back, &a, false, &inRange));
  EXPECT_EQ(back.x, at.x - 1);
  // Going from pixel to value and back rounds, so y may be off by one.
  EXPECT_LE(std::abs(back.y - at.y), 1);
  EXPECT_TRUE(inRange);
  EXPECT_TRUE(wnd->IsAnchorVisible(&a, 0, 0));
  // A day scrolled out of view: known, not visible; another date at the index: not visible.
  ToolAnchor old = a;
  old.nTime = 0;
  old.nDate = wnd->GetRecords()[0].date;
  // Converting an anchor outside the shown days succeeds and reports this through inRange.
  // AnchorToPointClamped and IsAnchorVisible refuse the same anchor.
  EXPECT_TRUE(wnd->AnchorToPoint(0, &back, &old, false, &inRange));
  EXPECT_FALSE(inRange);
  EXPECT_FALSE(wnd->IsAnchorVisible(&old, 0, 0));
  EXPECT_FALSE(wnd->AnchorToPointClamped(0, &old, &back));
  ToolAnchor moved = a;
  moved.nDate += 1;
  EXPECT_FALSE(wnd->IsAnchorVisible(&moved, 0, 0));
  int visible = 0;
  // An index counts only together with its date. Here the date is one day off and the search
  // fails; the next call, for day 0 with its own date, succeeds with visible set to 0.
  EXPECT_FALSE(wnd->FindAnchor(0, 8, moved.nDate, index, 5.0, &a, &visible));
  EXPECT_TRUE(wnd->FindAnchor(0, 8, old.nDate, 0, 5.0, &a, &visible));
  EXPECT_FALSE(visible);
  // The last-bar flag comes only with a day the chart has.
  wnd->SetCursorAtLastBar(FALSE);
  wnd->ScrollToAnchor(0, 8, moved.nDate, index, 0);
  EXPECT_FALSE(wnd->IsCursorAtLastBar());
  // The date exists but index 70 is beyond the 60 records, so the flag stays off. It takes a
  // matching date and index, as in the last call.
  wnd->ScrollToAnchor(0, 8, day.date, 70, 0);
  EXPECT_FALSE(wnd->IsCursorAtLastBar());
  wnd->ScrollToAnchor(0, 8, day.date, index, 0);
  EXPECT_TRUE(wnd->IsCursorAtLastBar());
}

// A vertical move is made in pixels: the value becomes a row in its old area, dY is added, and the
// row becomes a value on the scale of the area it lands in. The value itself cannot be carried
// over, as the two areas have different ranges.
TEST_F(TickOpenBATest, DraggingAnAnchorPastTheMiddleChangesItsArea) {
  History(30);
  CTickOpenBAWnd* wnd = Make();
  const openba::VisibleRange v = wnd->GetVisibleRange();
  const CRect upper = wnd->GetUpperRect(), lower = wnd->GetLowerRect();
  const int index = v.first + 1;
  const POINT at{openba::BarCentre(upper, index, v), upper.bottom - 10};
  ToolAnchor from;
  ASSERT_TRUE(wnd->PointToAnchor(0, &at, &from));
  ToolAnchor to;
  int area = -1;
  bool pastBottom = false, pastTop = false;
  // From 10 pixels above the middle to 15 below it, so dY is 25.
  const int dY = lower.top + 15 - at.y;
  // The expected row starts from the anchor's value, not from at.y, because the conversion and the
  // cast to int can differ from the clicked row by a pixel.
  const int y = static_cast<int>(openba::ValueToY(from.dValue, wnd->GetAreaRange(0), upper)) + dY;
  ASSERT_TRUE(wnd->MoveAnchor(0, &from, &to, 1, dY, &area, &pastBottom, &pastTop));
  EXPECT_EQ(area, 1);
  EXPECT_TRUE(pastBottom);
  EXPECT_FALSE(pastTop);
  EXPECT_EQ(to.nTime, index + 1);
  EXPECT_EQ(to.nBar, from.nBar + 1);
  EXPECT_DOUBLE_EQ(to.dValue, openba::YToValue(y, wnd->GetAreaRange(1), lower));
  // And back up from area 1 into area 0.
  ToolAnchor up;
  const int y2 = static_cast<int>(openba::ValueToY(to.dValue, wnd->GetAreaRange(1), lower)) - dY;
  ASSERT_TRUE(wnd->MoveAnchor(1, &to, &up, 0, -dY, &area, &pastBottom, &pastTop));
  EXPECT_EQ(area, 0);
  EXPECT_TRUE(pastTop);
  EXPECT_DOUBLE_EQ(up.dValue, openba::YToValue(y2, wnd->GetAreaRange(0), upper));
  EXPECT_LT(up.dValue, wnd->GetScale().upperMax);
  // A move out of the shown days fails.
  EXPECT_FALSE(wnd->MoveAnchor(0, &from, &to, -5, 0, &area, &pastBottom, &pastTop));
}

TEST_F(TickOpenBATest, CursorTextsAndPopups) {
  History(30);
  CTickOpenBAWnd* wnd = Make();
  const openba::VisibleRange v = wnd->GetVisibleRange();
  // The newest day, index 29, with the ask 20 ahead: bid 1290, ask 1310, difference -20. A
  // negative difference therefore runs through the texts.
  const int index = v.first + v.count - 1;
  const OpenBARecord day = wnd->GetRecords()[static_cast<size_t>(index)];
  ToolAnchor a;
  ASSERT_TRUE(wnd->FindAnchor(0, 8, day.date, index, day.bid, &a, nullptr));
  std::string rows[8][4];
  // Five rows are filled: name, date, bid, ask and difference, with the label in column 0 and the
  // value in column 1. The array has room for more, so the returned count says which rows hold
  // text.
  ASSERT_EQ(wnd->GetCursorValueTexts(0, &a, rows), 5);
  const std::string unit = win::LoadStringText(39100);
  char date[16];
  std::snprintf(date, sizeof date, "%4d/%02d/%02d", day.date / 10000, day.date / 100 % 100,
                day.date % 100);
  EXPECT_EQ(rows[0][1], "台積電");
  EXPECT_EQ(rows[1][0], win::LoadStringText(39003));
  EXPECT_EQ(rows[1][1], date);
  EXPECT_EQ(rows[2][1], std::to_string(day.bid) + unit);
  EXPECT_EQ(rows[2][2], "28");
  EXPECT_EQ(rows[4][1], std::to_string(day.diff) + unit);
  EXPECT_EQ(rows[4][2], "34");
  std::string tip;
  wnd->GetAnchorTipText(0, &a, &tip);
  EXPECT_EQ(tip, "台積電 " + std::string(date) + " " + win::LoadStringText(40441) + ":" +
                     std::to_string(day.bid) + unit + " " + win::LoadStringText(40442) + ":" +
                     std::to_string(day.ask) + unit + " " + win::LoadStringText(40443) + ":" +
                     std::to_string(day.diff) + unit);

  // The popups stay inside their strips however far out the cursor is.
  a.dValue = 1e9;
  // The value 1e9 is far above the scale, which would put the value popup well above its strip
  // without a limit.
  wnd->UpdateCursorLabels(0, a, TRUE);
  CToolYValueWnd* dateLabel = wnd->GetDateLabelWnd();
  CToolYValueWnd* valueLabel = wnd->GetValueLabelWnd();
  ASSERT_TRUE(dateLabel->IsWindowVisible());
  ASSERT_TRUE(valueLabel->IsWindowVisible());
  CRect dr, vr;
  dateLabel->GetWindowRect(&dr);
  wnd->ScreenToClient(&dr);
  valueLabel->GetWindowRect(&vr);
  wnd->ScreenToClient(&vr);
  EXPECT_EQ(dr.top, wnd->GetDateAxisRect().top);
  EXPECT_LE(dr.left, wnd->GetDateAxisRect().right);
  EXPECT_GE(vr.top, wnd->GetValueAxisRect().top);
  EXPECT_EQ(vr.left, wnd->GetValueAxisRect().left);
  char text[32];
  // The popup writes month and day without leading zeros, unlike the rows above: 5 November would
  // be 2026/11/5 here and 2026/11/05 there.
  std::snprintf(text, sizeof text, "%d/%d/%d", day.date / 10000, day.date / 100 % 100,
                day.date % 100);
  std::string shown;
  dateLabel->GetWindowText(shown);
  EXPECT_EQ(shown, text);
  a.nTime = -40;
  a.dValue = -1e9;
  // The opposite ends: a day index left of the first record and a value far below the scale, this
  // time in the lower area.
  wnd->UpdateCursorLabels(1, a, TRUE);
  dateLabel->GetWindowRect(&dr);
  wnd->ScreenToClient(&dr);
  valueLabel->GetWindowRect(&vr);
  wnd->ScreenToClient(&vr);
  EXPECT_EQ(dr.left, wnd->GetDateAxisRect().left);
  EXPECT_LE(vr.top, wnd->GetValueAxisRect().bottom);
  wnd->UpdateCursorLabels(1, a, FALSE);
  EXPECT_FALSE(dateLabel->IsWindowVisible());
  EXPECT_FALSE(valueLabel->IsWindowVisible());
}
