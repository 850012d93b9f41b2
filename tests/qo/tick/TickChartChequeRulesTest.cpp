// The money-market pages' rules without a window: the module defaults, the deal filter and its
// text, the minute series of the deals (cancellations, corrections, the filter), the rate range,
// the morning session that widens as deals arrive, and the rate texts.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "qo/tick/TickChartChequeRules.h"
#include "feed/Fields.h"
#include "qo/tick/TickChartModuleWnd.h"

namespace {

using namespace chequerate;

// Kinds 1 to 3 each have a symbol of their own, which a query that is not blank replaces after
// trimming: "  rit06.TW " becomes "rit06.TW", while " \t" counts as no query. For the other kinds
// listed the result is empty even when a query is given.
TEST(TickModuleRules, DefaultSymbolByKindAndQuery) {
  struct Case {
    int kind;
    const char* query;
    const char* symbol;
  } cases[] = {
      {1, "", "SIRQ.TW"},    {2, "", "rit01.TW"},
      {3, "", "ri01.TW"},    {2, "  rit06.TW ", "rit06.TW"},
      {1, " \t", "SIRQ.TW"}, {0, "2330.TW", ""},
      {4, "2330.TW", ""},    {-1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(tickmodule::DefaultSymbol(c.kind, c.query), c.symbol);
  }
  EXPECT_STREQ(tickmodule::ChartClassName(0), "CTickChartModuleWnd");
  EXPECT_STREQ(tickmodule::ChartClassName(1), "CTickChartChequeRateModuleWnd");
  EXPECT_STREQ(tickmodule::ChartClassName(2), "CTickChartChequeSymbolRateModuleWnd");
  EXPECT_STREQ(tickmodule::ChartClassName(3), "CTickChartChequeAccRateModuleWnd");
  // A kind with no class of its own falls back to the class name of kind 0.
  EXPECT_STREQ(tickmodule::ChartClassName(7), "CTickChartModuleWnd");
}

// The scale is a whole number, the smaller of what the width and the height allow. On the wide
// page the width would allow (4000 - 300) / 400 = 9, but the height allows 5, so 5 is taken and dx
// becomes 1000.
TEST(TickModuleRules, PrintFitsByTheTighterSideAndCentresKindsOneAndTwo) {
  // A wide page: the height decides, (2000 - 400) / 300 = 5; centred across.
  tickmodule::PrintFit fit = tickmodule::FitPrint(4000, 2000, 400, 300, 1, 400, 300, 200);
  EXPECT_EQ(fit.nScale, 5);
  EXPECT_EQ(fit.dx, (4000 - 400 * 5) / 2);
  // For a centred kind the last argument is the top offset; kind 0 below passes the same 200 and
  // still gets 0.
  EXPECT_EQ(fit.dy, 200);
  // A tall page: the width decides, (1000 - 300) / 400 = 1; kind 0 stays at the origin.
  fit = tickmodule::FitPrint(1000, 4000, 400, 300, 0, 400, 300, 200);
  EXPECT_EQ(fit.nScale, 1);
  EXPECT_EQ(fit.dx, 0);
  EXPECT_EQ(fit.dy, 0);
  // Never below 1.
  EXPECT_EQ(tickmodule::FitPrint(100, 100, 400, 300, 0, 400, 300, 200).nScale, 1);
}

// The text is terms-classes-subclasses, and the first number of the terms is not kept. A missing
// upper bound reads as -1. Numbers outside the known classes are skipped, so "6" parses but shows
// no class. Only the count of non-empty parts decides success: "a-b-c" parses, with nothing usable
// in it.
TEST(ChequeFilter, ParsesTheThreePartsOrLeavesTheFilter) {
  struct Case {
    const char* text;
    BOOL parsed;
    int termMin, termMax;
    const char* classes;     // shown classes as digits
    const char* subClasses;  // shown sub-classes
  } cases[] = {
      {"0,1,30-1,2,3-1", TRUE, 1, 30, "123", "1"},
      {"0,5,10-2-1,2", TRUE, 5, 10, "2", "12"},
      {"0,5-1,2,3,4,5-1,2", TRUE, 5, -1, "12345", "12"},
      {"0,1,30-6-1", TRUE, 1, 30, "", "1"},
      {"0,1,30-1,9,0-3,2", TRUE, 1, 30, "1", "2"},
      {"1-2", FALSE, 1, 30, "12345", "12"},
      {"0,1,30--1-1", TRUE, 1, 30, "1", "1"},  // empty parts are dropped
      {"0,1,30-1-1-2", FALSE, 1, 30, "12345", "12"},
      {"a-b-c", TRUE, -1, -1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new filter for each row, so that a refused text shows the defaults: terms 1 to 30 and
    // every class and sub-class.
    CChequeDealFilter f;
    EXPECT_EQ(f.Parse(c.text), c.parsed);
    EXPECT_EQ(f.termMin, c.termMin);
    EXPECT_EQ(f.termMax, c.termMax);
    std::string classes, subs;
    // Flags are indexed from 0 while the text counts from 1, so index 0 is class 1.
    for (int i = 0; i < kClassCount; ++i)
      if (f.GetClassFlag(i) == 1) classes += static_cast<char>('1' + i);
    for (int i = 0; i < kSubClassCount; ++i)
      if (f.GetSubClassFlag(i) == 1) subs += static_cast<char>('1' + i);
    EXPECT_EQ(classes, c.classes);
    EXPECT_EQ(subs, c.subClasses);
  }
  CChequeDealFilter open;
  ASSERT_TRUE(open.Parse("0,5-1-1"));
  // The lower bound is inclusive: 5 is shown, 4 is not.
  EXPECT_FALSE(open.IsTermShown(4));
  EXPECT_TRUE(open.IsTermShown(5));
  EXPECT_TRUE(open.IsTermShown(365)) << "no upper bound";
  // An index past either end answers -1, which keeps it apart from a class that exists but is
  // hidden.
  EXPECT_EQ(open.GetClassFlag(5), -1);
  EXPECT_EQ(open.GetSubClassFlag(-1), -1);
}

// The parts are checked in order and the first complaint is returned: 60311 for the terms, 60309
// for an empty second part, 60310 for an empty third, 0 when all pass. So "0,1a" with two empty
// parts gives 60311, not 60309.
TEST(ChequeFilter, EachPaneChecksThePartsWithItsOwnComplaints) {
  struct Case {
    const char* terms;
    const char* second;
    const char* third;
    unsigned ratePage, tsModule;
  } cases[] = {
      {"0,1,30", "1,2", "1", 0, 0},
      {"", "1", "1", 60311, 60311},
      {"0,1;30", "1", "1", 60311, 60311},
      {"0, 1", "1", "1", 60311, 60311},  // a blank is no digit
      {"0,1a", "", "", 60311, 60311},    // the first failing part decides
      {"0,1,30", "", "1", 60309, 60309},
      {"0,1,30", "1", "", 60310, 60310},
      {",", "x", "y", 0, 0},  // only the first part's characters are checked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.terms) + "|" + c.second + "|" + c.third);
    EXPECT_EQ(CheckFilterParts(kFilterComplaints, c.terms, c.second, c.third), c.ratePage);
    EXPECT_EQ(CheckFilterParts(kFilterComplaints, c.terms, c.second, c.third), c.tsModule);
  }
}

// The round trip need not give the same text back. The first number comes from the form, so
// "7,5-2-2" returns as "0,5-2-2", and choices the form does not offer are lost: "6,1" returns as
// "1". With the linked rule, "10,1,90-3-1" has no sub-class at all, since its single last number
// is the rule, and the third part returns empty.
TEST(ChequeFilter, AFormShowsATextAndReadsItsChoicesBack) {
  struct Case {
    const FilterFormSpec* spec;
    const char* text;
    const char* termMin;
    const char* termMax;
    const char* classes;     // checked classes as digits
    const char* subClasses;  // checked sub-classes
    const char* readBack;    // the three parts the same choices give
  } cases[] = {
      {&kRatePageForm, "0,1,30-1,2,3,4,5-1,2", "1", "30", "12345", "12", "0,1,30-1,2,3,4,5-1,2"},
      {&kRatePageForm, "7,5-2-2", "5", "", "2", "2", "0,5-2-2"},  // open range, own first number
      {&kRatePageForm, "0,1,30-6,1-3,2", "1", "30", "1", "2", "0,1,30-1-2"},
      {&kTSModuleForm, "10,1,180-1,2,3,4,5-1,2,1", "1", "180", "12345", "12",
       "10,1,180-1,2,3,4,5-1,2,1"},
      // The last number of the third part is the list's linked rule, not a sub-class.
      {&kTSModuleForm, "10,1,90-3-2,0", "1", "90", "3", "2", "10,1,90-3-2,0"},
      {&kTSModuleForm, "10,1,90-3-1", "1", "90", "3", "", "10,1,90-3-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FilterFormChoice choice;
    ASSERT_TRUE(ChoiceFromText(*c.spec, c.text, &choice));
    EXPECT_EQ(choice.termMin, c.termMin);
    EXPECT_EQ(choice.termMax, c.termMax);
    std::string classes, subs;
    for (int i = 0; i < kClassCount; ++i)
      if (choice.classes[i]) classes += static_cast<char>('1' + i);
    for (int i = 0; i < kSubClassCount; ++i)
      if (choice.subClasses[i]) subs += static_cast<char>('1' + i);
    EXPECT_EQ(classes, c.classes);
    EXPECT_EQ(subs, c.subClasses);
    std::string parts[3];
    PartsFromChoice(*c.spec, choice, parts);
    EXPECT_EQ(parts[0] + "-" + parts[1] + "-" + parts[2], c.readBack);
  }
  FilterFormChoice kept;
  kept.termMin = "9";
  EXPECT_FALSE(ChoiceFromText(kTSModuleForm, "1-2", &kept));
  EXPECT_EQ(kept.termMin, "9") << "a text without three parts changes nothing";

  // Nothing checked gives empty parts, which each pane refuses with its own complaint; typed
  // bounds are trimmed, typed letters reach the check.
  FilterFormChoice none;
  none.termMin = " 3 ";
  none.termMax = "x";
  std::string parts[3];
  PartsFromChoice(kTSModuleForm, none, parts);
  EXPECT_EQ(parts[0], "10,3,x");
  EXPECT_EQ(parts[1], "");
  EXPECT_EQ(parts[2], "") << "no linked number without a sub-class";
  // The letter in the terms is found before the empty classes are; with clean terms, the next
  // line, the same empty parts give 60309.
  EXPECT_EQ(CheckFilterParts(kFilterComplaints, parts[0], parts[1], parts[2]), 60311u);
  EXPECT_EQ(CheckFilterParts(kFilterComplaints, "10,3", parts[1], parts[2]), 60309u);
}

// A day of deal records: time, rate, volume, serial, class, sub-class, term, kind.
struct Deal {
  // Times are seconds of the day (32400 is 09:00) and rates are whole hundredths. Kind 0 is a
  // deal, 1 a correction and 2 a cancellation; the last two name the deal they act on by repeating
  // its serial.
  int time, rate, volume, serial, cls, sub, term, kind;
};

class ChequeSeriesTest : public ::testing::Test {
 protected:
  // The reader looks into m_deals at the time of each call, so it sees whatever the test has
  // assigned by then. The index is not checked and must be below Count(); an unlisted field reads
  // as INT_MIN.
  DealReader Reader() {
    return [this](int i, int field) {
      const Deal& d = m_deals[static_cast<size_t>(i)];
      switch (field) {
        case FIELD_TIME:
          return d.time;
        case FIELD_LAST_PRICE:
          return d.rate;
        case FIELD_TICK_VOLUME:
          return d.volume;
        case FIELD_DEAL_SERIAL:
          return d.serial;
        case FIELD_DEAL_CLASS:
          return d.cls;
        case FIELD_DEAL_SUB_CLASS:
          return d.sub;
        case FIELD_DEAL_TERM:
          return d.term;
        case FIELD_DEAL_RECORD_KIND:
          return d.kind;
        default:
          return INT_MIN;
      }
    };
  }
  int Count() const { return static_cast<int>(m_deals.size()); }
  // The correction tables are loaded first because both the series builder and the inclusion test
  // consult them.
  MinuteSeries Build(const IChequeDealFilter* filter) {
    m_tables.Load(Reader(), Count());
    MinuteSeries s;
    const DealReader read = Reader();
    BuildMinuteSeries(
        read, Count(), m_tables,
        [&](int i) { return IsDealIncluded(read, Count(), i, m_tables, filter); }, &s);
    return s;
  }

  std::vector<Deal> m_deals;
  CorrectionTables m_tables;
};

TEST_F(ChequeSeriesTest, MinutesWeighTheirDealsAndFollowCorrectionsAndCancellations) {
  m_deals = {
      {32400, 100, 1, 1, 1, 1, 10, 0},  // 09:00 the day's first minute: 100 x 1
      {32430, 200, 3, 2, 1, 1, 10, 0},  // and 200 x 3 -> 175
      {32460, 150, 2, 3, 2, 1, 10, 0},  // 09:01, corrected below to 160 x 4
      {32470, 500, 9, 4, 2, 2, 10, 0},  // 09:01, cancelled below
      {32520, 300, 5, 5, 6, 1, 10, 0},  // class outside 1-5: never shown
      {32580, 160, 4, 3, 2, 1, 10, 1},  // correction of serial 3, at 09:03 itself
      {32590, 0, 0, 4, 2, 2, 10, 2},    // cancellation of serial 4
      {32640, 120, 2, 6, 3, 2, 40, 0},  // 09:04, term 40
  };
  // Every class and sub-class, terms from 1 up.
  CChequeDealFilter all;
  ASSERT_TRUE(all.Parse("0,1-1,2,3,4,5-1,2"));
  const MinuteSeries s = Build(&all);
  // Minutes without an included deal are left out, not filled: 09:02 holds only the class 6 deal,
  // and the correction record at 09:03 opens no minute of its own, as it changes the deal at
  // 09:01.
  ASSERT_EQ(s.Count(), 3);
  EXPECT_EQ(s.times, (std::vector<UINT>{32400, 32460, 32640}));
  // The first minute is weighted by volume: (100 x 1 + 200 x 3) / 4 = 175.
  EXPECT_EQ(s.rates, (std::vector<UINT>{175, 160, 120})) << "the correction's rate";
  EXPECT_EQ(s.volumes, (std::vector<UINT>{4, 4, 2}));
  // Running volume: 4, then 4 + 4, then 8 + 2.
  EXPECT_EQ(s.totals, (std::vector<double>{4, 8, 10}));
  // Positions in the record list, not serials: the 09:04 deal is record 7 with serial 6.
  EXPECT_EQ(s.firstDeal, (std::vector<int>{0, 2, 7}));
  EXPECT_EQ(s.firstRate, 100);
  // The high and low come from single deals, so 200 stands although no minute averages above 175.
  EXPECT_EQ(s.highRate, 200);
  EXPECT_EQ(s.lowRate, 100);
  EXPECT_EQ(s.totalVolume, 10);

  // Classes 1 and 2 with terms up to 30; then class 2 alone.
  CChequeDealFilter filter;
  // The upper bound of 30 drops the term 40 deal, and with it the minute 09:04.
  ASSERT_TRUE(filter.Parse("0,1,30-1,2-1,2"));
  const MinuteSeries f = Build(&filter);
  EXPECT_EQ(f.rates, (std::vector<UINT>{175, 160}));
  ASSERT_TRUE(filter.Parse("0,1,30-2-1,2"));
  EXPECT_EQ(Build(&filter).rates, (std::vector<UINT>{160}));
}

// Here the low is the 09:00 average of 175, not the single deal at 100, unlike the low of the
// series. The middle is an integer division: 475 / 2 = 237.
TEST_F(ChequeSeriesTest, TheRangeIsThatOfTheMinuteRatesAndNeedsADeal) {
  m_deals = {{32400, 100, 1, 1, 1, 1, 10, 0},
             {32430, 200, 3, 2, 1, 1, 10, 0},
             {32460, 300, 1, 3, 1, 1, 10, 0}};
  m_tables.Load(Reader(), Count());
  const DealReader read = Reader();
  // A null filter lets every one of these deals through.
  auto all = [&](int i) { return IsDealIncluded(read, Count(), i, m_tables, nullptr); };
  RateRange r = ScanRateRange(read, Count(), m_tables, all);
  EXPECT_TRUE(r.valid);
  EXPECT_EQ(r.high, 300);
  EXPECT_EQ(r.low, 175);
  EXPECT_EQ(r.mid, (300 + 175) / 2);

  // Class 6 is none of the known classes, so this filter parses but admits no deal, and the range
  // must say so through valid and INT_MIN.
  CChequeDealFilter none;
  ASSERT_TRUE(none.Parse("0,1,30-6-1"));
  r = ScanRateRange(read, Count(), m_tables,
                    [&](int i) { return IsDealIncluded(read, Count(), i, m_tables, &none); });
  EXPECT_FALSE(r.valid);
  EXPECT_EQ(r.mid, INT_MIN);
  EXPECT_EQ(Build(&none).Count(), 0);
}

// A session is packed as start x 10000 + end in hhmm, so 8001330 is 08:00 to 13:30, and zeros are
// unused places. The results are seconds of the day.
TEST(ChequeSessions, TheMorningEndsAtNoonAndWidensByHalfHours) {
  // One session 08:00-13:30 with 5 tail minutes: the axis first ends at 12:05.
  const int times[4] = {8001330, 0, 0, 0};
  RateSessions s = BuildRateSessions(times, 4, 5);
  ASSERT_EQ(s.ends.size(), 1u);
  EXPECT_EQ(s.starts[0], 8u * 3600);
  EXPECT_EQ(s.ends[0], (12u * 60 + 5) * 60);
  ExtendMorningSession(&s, 11 * 3600);
  EXPECT_EQ(s.ends[0], (12u * 60 + 5) * 60) << "no deal reached the end yet";
  // A deal exactly at the end already counts as reaching it, and the end moves from 12:05 to
  // 12:35.
  ExtendMorningSession(&s, (12 * 60 + 5) * 60);
  EXPECT_EQ(s.ends[0], (12u * 60 + 35) * 60);
  // One call may take several steps: 12:35 goes through 13:05 to 13:35, which is 13:30 plus the 5
  // tail minutes, and stops there although the deal is at 14:00.
  ExtendMorningSession(&s, 14 * 3600);
  EXPECT_EQ(s.ends[0], (13u * 60 + 35) * 60) << "never beyond the true end and the tail";

  // Two sessions: only the last carries the tail, and a morning ending by noon stays.
  const int two[4] = {9001130, 13301500, 0, 0};
  s = BuildRateSessions(two, 4, 5);
  ASSERT_EQ(s.ends.size(), 2u);
  EXPECT_EQ(s.ends[0], (11u * 60 + 30) * 60);
  EXPECT_EQ(s.ends[1], (15u * 60 + 5) * 60);
  ExtendMorningSession(&s, 12 * 3600);
  EXPECT_EQ(s.ends[0], (11u * 60 + 30) * 60);
}

// Rates are in hundredths, so 12345 is 123.45 padded with zeros. A negative rate shows as "--",
// but a negative change is a real value, and there INT_MIN marks the missing one.
TEST(ChequeRateTexts, FourDecimalsOfTheRate) {
  EXPECT_EQ(FormatRateValue(12345, 4), "123.4500");
  EXPECT_EQ(FormatRateValue(-1, 4), "--");
  EXPECT_EQ(FormatRateValue(INT_MIN, 4), "--");
  EXPECT_EQ(FormatRateChange(-5, 4), "-0.0500");
  EXPECT_EQ(FormatRateChange(5, 4), "+0.0500");
  EXPECT_EQ(FormatRateChange(INT_MIN, 4), "--");
  EXPECT_EQ(FormatRateLabel(12345, 4), "123.450");
  EXPECT_EQ(FormatRateLabel(-3, 4), "--");
  EXPECT_EQ(AsFourDecimals("1.2"), "1.2000");
  EXPECT_EQ(AsFourDecimals("--"), "--");
}

// The label is matched against the limits as text. Equal placeholders or empty texts are not a
// limit, although they match.
TEST(ChequeRateTexts, ALabelAtALimitTakesTheLimitSlots) {
  struct Case {
    const char* text;
    const char* up;
    const char* down;
    BOOL limit;
    int slot;
    int back;
  } cases[] = {
      {"1.2000", "1.2000", "0.8000", TRUE, 347, 31},
      {"0.8000", "1.2000", "0.8000", TRUE, 348, 33},
      {"1.0000", "1.2000", "0.8000", FALSE, 27, 20},
      {"--", "--", "--", FALSE, 27, 20},
      {"", "", "", FALSE, 27, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Preset with the ordinary slots, because a label that is at no limit must leave both values
    // as the caller set them.
    int slot = 27, back = 20;
    EXPECT_EQ(LimitLabelSlots(c.text, c.up, c.down, &slot, &back), c.limit);
    EXPECT_EQ(slot, c.slot);
    EXPECT_EQ(back, c.back);
  }
}

}  // namespace
