// Grouping an option chain into series, the strike order, pairing lone contracts, the stored
// selection, and the row arithmetic of centring on the at-the-money strike and paging.

#include "qo/optionboard/OptionSeries.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include <string>
#include <utility>
#include <vector>

namespace os = optionseries;

namespace {

using Contracts = std::vector<std::pair<std::string, std::string>>;

// Builds the attribute text that BuildGroups and ParseContractAttr read.
std::string Attr(int year, const char* month, const char* strike, char side,
                 const char* week = nullptr) {
  std::string text = "V1=" + std::to_string(year) + ";V2=" + month + ";V3=" + strike +
                     ";V4=" + side;
  // Without a week neither V5 nor V6 is written, which makes the contract a monthly one. With one,
  // the series code is V5 followed by V6, so "W1" shows up as "W11" in the group texts.
  if (week) text += std::string(";V5=") + week + ";V6=1";
  return text;
}

std::vector<std::string> Strikes(const std::vector<OptionContract*>& row) {
  std::vector<std::string> out;
  for (const OptionContract* c : row) out.push_back(c->attr.strike);
  return out;
}

// Copies the pointers only, so the contracts must outlive the returned series.
OptionSeries SeriesOf(const OptionMonthGroup& g) {
  OptionSeries s;
  s.calls = g.calls;
  s.puts = g.puts;
  return s;
}

}  // namespace

TEST(OptionSeriesTest, GroupsByMonthAndWeekWithMonthlyDefault) {
  // The weekly series of December sorts before the monthly one; the monthly one is the default.
  const Contracts contracts = {
      {"W1C.TF", Attr(2026, "12", "100", 'C', "W1")},
      {"M1C.TF", Attr(2026, "12", "100", 'C')},
      {"M1P.TF", Attr(2026, "12", "100", 'P')},
      {"J1C.TF", Attr(2027, "01", "100", 'C')},
      {"BAD.TF", "V1=2026;V2=12;V4=C"},  // no strike: left out
      {"M2C.TF", Attr(2026, "12", "95", 'c')},
  };
  OptionMonthGroups months;
  OptionStrikeGroups strikes;
  // The same contracts are grouped twice: by month and week into months, and by strike across all
  // months into strikes. That is why strike 100 below holds three calls, those of W1C, M1C and
  // J1C.
  os::BuildGroups(contracts, months, strikes);
  ASSERT_EQ(months.size(), 3u);
  std::vector<std::string> texts;
  for (const auto& g : months) texts.push_back(g->ComboText());
  // Groups run in the text order of label and week code ("W11" before the monthly "W6").
  EXPECT_EQ(texts, (std::vector<std::string>{"2026/12W11", "2026/12", "2027/01"}));
  EXPECT_EQ(os::DefaultMonthIndex(months), 1);
  ASSERT_EQ(months[1]->calls.size(), 2u) << "lower-case side reads as a call";
  EXPECT_EQ(months[1]->puts.size(), 1u);
  ASSERT_EQ(strikes.size(), 2u);
  // As text "100" would come before "95", so this fails if the strikes are ever sorted as strings.
  EXPECT_EQ(strikes[0]->strike, "95") << "strike groups run in numeric order";
  EXPECT_EQ(strikes[1]->calls.size(), 3u);
  // M2C is sixth in the list. The rejected BAD entry before it still uses up position 4, so the
  // index can be used to look up the original list.
  EXPECT_EQ(months[1]->calls[1]->index, 5) << "index is the position in the contract list";

  OptionMonthGroups weeklyOnly;
  OptionStrikeGroups unused;
  os::BuildGroups({{"W.TF", Attr(2026, "12", "1", 'C', "W2")}}, weeklyOnly, unused);
  // With no monthly series to prefer, the first group is the default; with no groups at all there
  // is no index to give, hence -1.
  EXPECT_EQ(os::DefaultMonthIndex(weeklyOnly), 0);
  EXPECT_EQ(os::DefaultMonthIndex(OptionMonthGroups{}), -1);
}

TEST(OptionSeriesTest, StrikeOrderReadsDecimalsAtOneScale) {
  struct Case {
    const char* a;
    const char* b;
    bool ascending;
    int sign;
  } const cases[] = {
      {"95", "97.5", true, -1},   {"97.5", "100", true, -1}, {"100", "95", true, 1},
      {"17.25", "17.3", true, -1}, {"0.3", "0.30", true, 0},  {"100", "100", false, 1},
      {"100", "95", false, -1},
  };
  // Dropping the decimal point would compare 17.25 with 17.3 as 1725 with 173 and turn the order
  // round. Equal strikes give 0 when ascending but a positive result when descending, so only the
  // ascending form tells equality.
  for (const Case& c : cases) {
    const int r = os::CompareStrikes(c.a, c.b, c.ascending);
    // Reduced to its sign, since the size of the result is not part of what callers may rely on.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b << " asc " << c.ascending;
  }
}

TEST(OptionSeriesTest, SortPairsLoneContractsAndRenumbersRows) {
  // Strike 97.5 has no put and 105 no call: each gets a placeholder on the other side, although
  // both sides hold three contracts.
  const Contracts contracts = {
      {"C100", Attr(2026, "12", "100", 'C')}, {"P100", Attr(2026, "12", "100", 'P')},
      {"C975", Attr(2026, "12", "97.5", 'C')}, {"C95", Attr(2026, "12", "95", 'C')},
      {"P95", Attr(2026, "12", "95", 'P')},    {"P105", Attr(2026, "12", "105", 'P')},
  };
  OptionMonthGroups months;
  OptionStrikeGroups strikes;
  os::BuildGroups(contracts, months, strikes);
  ASSERT_EQ(months.size(), 1u);
  OptionMonthGroup& g = *months[0];
  // Pairing comes before sorting so that the placeholders are sorted into their strike's row too.
  // Calls and puts then have four entries each, and the same row number means the same strike on
  // both sides.
  os::PairMissingContracts(g);
  os::SortMonthGroup(g, true);
  const std::vector<std::string> order{"95", "97.5", "100", "105"};
  ASSERT_EQ(Strikes(g.calls), order);
  ASSERT_EQ(Strikes(g.puts), order);
  EXPECT_TRUE(g.puts[1]->IsPlaceholder());
  EXPECT_TRUE(g.calls[3]->IsPlaceholder());
  // Sorting replaces the list position by the row: C100 was 0 and P100 was 1 in the contract list,
  // and both are now 2.
  EXPECT_EQ(g.calls[2]->index, 2);
  EXPECT_EQ(g.puts[2]->index, 2);

  os::SortMonthGroup(g, false);
  EXPECT_EQ(Strikes(g.calls), (std::vector<std::string>{"105", "100", "97.5", "95"}));
  // The row count includes placeholders: the one for 105 takes row 0, so the call at 100 gets 1.
  EXPECT_EQ(g.calls[1]->index, 1);
}

TEST(OptionSeriesTest, StoredSelectionAndScrollPosition) {
  OptionMonthGroups months;
  OptionStrikeGroups strikes;
  os::BuildGroups({{"A", Attr(2026, "12", "100", 'C')}, {"B", Attr(2026, "12", "100", 'C', "W1")}},
                  months, strikes);
  // The number before the comma is the series type and picks the list to search, 1 for months and
  // 2 for strikes. It must equal the type passed in. The weekly group sorts first, so it is item 0
  // and the monthly one item 1.
  EXPECT_EQ(os::FindActiveItem("1,2026/12w11", 1, months, strikes), 0) << "months ignore case";
  EXPECT_EQ(os::FindActiveItem("1,2026/12", 1, months, strikes), 1);
  EXPECT_EQ(os::FindActiveItem("2,2026/12", 1, months, strikes), -1) << "another series type";
  EXPECT_EQ(os::FindActiveItem("2,100", 2, months, strikes), 0);
  EXPECT_EQ(os::FindActiveItem("2,100.0", 2, months, strikes), -1) << "strikes compare exactly";
  EXPECT_EQ(os::FormatActiveItem(1, "2026/12"), "1,2026/12");

  // The scroll position is the part after the active item, and it counts only if the stored item
  // is the current one. Otherwise -1 keeps a row of one series from being applied to another.
  EXPECT_EQ(os::ParseScrollPos("1,2026/12,7", "1,2026/12"), 7);
  EXPECT_EQ(os::ParseScrollPos("1,2027/01,7", "1,2026/12"), -1) << "another series";
  EXPECT_EQ(os::ParseScrollPos("1,2026/12", "1,2026/12"), -1);
  EXPECT_EQ(os::ParseScrollPos("", ""), -1);
}

TEST(OptionSeriesTest, AtTheMoneyRowAndCentring) {
  // Strikes 100 apart, 50 apart and with a missing strike text; missing spot prices.
  struct Case {
    std::vector<const char*> strikes;
    double price;
    int row;
  } const cases[] = {
      {{"22000", "22100", "22200", "22300"}, 22180, 2},
      {{"22000", "22050", "22100"}, 22074, 1},
      {{"17", "17.5", "18"}, 17.3, 0},  // both distances truncate to 0: the first wins
      {{"", "100", "200"}, 10, 1},      // a contract without a strike is never picked
      {{"100", "200"}, os::kMissing, -1},
      {{}, 100, -1},
  };
  for (const Case& c : cases) {
    // The group holds bare pointers; own keeps the contracts alive until the row has been looked
    // up.
    OptionMonthGroup g;
    std::vector<std::unique_ptr<OptionContract>> own;
    for (const char* s : c.strikes) {
      own.push_back(std::make_unique<OptionContract>());
      std::snprintf(own.back()->attr.strike, sizeof own.back()->attr.strike, "%s", s);
      g.calls.push_back(own.back().get());
    }
    // For 22180 the distances are 180, 80, 20 and 120, so row 2 wins. A missing price or an empty
    // series gives -1.
    EXPECT_EQ(os::FindAtTheMoneyRow(SeriesOf(g), c.price), c.row) << c.price;
  }
  struct Centre {
    // Half a page goes above the row: 20 - 5 = 15. Row 2 would start below 0 and is held there;
    // row 39 would start at 34 and is held at 41 - 10 = 31, the last full page. Five rows fit on
    // one page and start at 0.
    int row, visible, rows, first;
  } const centres[] = {{20, 10, 41, 15}, {2, 10, 41, 0}, {39, 10, 41, 31}, {3, 10, 5, 0}};
  for (const Centre& c : centres)
    EXPECT_EQ(os::CentredFirstRow(c.row, c.visible, c.rows), c.first) << c.row;
}

TEST(OptionSeriesTest, AutomaticPagingClampsTheLastPageThenWraps) {
  std::vector<int> shown{0};
  // From 10 the next page would be 20, which leaves only three of 23 rows, so it is pulled back to
  // 23 - 10 = 13. Only after that last full page does paging return to 0.
  for (int i = 0; i < 3; ++i) shown.push_back(os::NextPageFirstRow(shown.back(), 10, 23));
  EXPECT_EQ(shown, (std::vector<int>{0, 10, 13, 0}));
  EXPECT_EQ(os::NextPageFirstRow(0, 10, 10), 0);
}

TEST(OptionSeriesTest, LongAttributeValuesAreCutToTheirFields) {
  OptionContractAttr attr;
  // Overlong values are cut, not rejected. V5 alone fills the week here, so the H from V6 no
  // longer appears.
  ASSERT_TRUE(os::ParseContractAttr("V1=2026;V2=123456;V3=1234567890123;V4=P;V5=ABCDEFG;V6=H", attr));
  EXPECT_STREQ(attr.month, "12");
  EXPECT_STREQ(attr.strike, "12345678");
  EXPECT_STREQ(attr.week, "ABCD");
  EXPECT_FALSE(attr.isCall);
  // A contract without its side cannot be put among calls or puts, so parsing fails.
  EXPECT_FALSE(os::ParseContractAttr("V1=2026;V2=12;V3=100", attr));
}

TEST(OptionSeriesTest, TheTrialMatchReadsTheRowNearestTheMoney) {
  // The default week "W6" stands for a monthly contract, whose label carries no week code.
  auto row = [](const char* strike, int index, const char* month = "12", const char* week = "W6") {
    auto c = std::make_unique<OptionContract>();
    c->index = index;
    c->attr.year = 2026;
    std::snprintf(c->attr.strike, sizeof c->attr.strike, "%s", strike);
    std::snprintf(c->attr.month, sizeof c->attr.month, "%s", month);
    std::snprintf(c->attr.week, sizeof c->attr.week, "%s", week);
    return c;
  };
  std::vector<std::unique_ptr<OptionContract>> own;
  own.push_back(row("22900", 0));
  own.push_back(row("23000", -1));  // a strike with a put only
  own.push_back(row("23100", 2));
  std::vector<OptionContract*> rows;
  for (auto& c : own) rows.push_back(c.get());
  struct Case {
    double price;
    bool skipEmpty;
    const char* text;
  } const cases[] = {
      {23010.0, false, "23000"},
      {23010.0, true, "23100"},   // a one-sided board skips the row without a contract
      {23050.9, false, "23100"},  // the distances truncated: 50 against 49
      {22950.0, false, "22900"},  // equal distances: the first row
      {os::kMissing, false, ""},
  };
  // At 23010 the distances are 110, 10 and 90. Row 23000 wins unless skipEmpty drops it for its
  // index of -1, and then 23100 is nearest. Without a price the text is empty.
  for (const Case& c : cases)
    EXPECT_EQ(os::NearestStrikeText(rows, 1, c.price, c.skipEmpty), c.text) << c.price;
  EXPECT_EQ(os::RowLabel(*row("23000", 0, "01", "W2"), 2), "2026/01W2");
  EXPECT_EQ(os::RowLabel(*row("23000", 0, "01"), 2), "2026/01");
  for (int state : {52, 53}) EXPECT_TRUE(os::IsTrialMatchState(state));
  // The braces turn '0' into an int, because the list in a range-for must have a single element
  // type.
  for (int state : {int{'0'}, 10, 11, 54}) EXPECT_FALSE(os::IsTrialMatchState(state));
}

TEST(OptionSeriesTest, RowLabelsAreTheStrikeOrTheMonthWithAWeeklysCode) {
  struct Case {
    const char* attr;
    int seriesType;
    const char* label;
  } const cases[] = {
      {"V1=2026;V2=12;V3=21500;V4=C", 1, "21500"},
      {"V1=2026;V2=12;V3=21500;V4=C", 2, "2026/12"},
      {"V1=2026;V2=12;V3=21500;V4=P;V5=W;V6=2", 2, "2026/12W2"},
      {"V1=2026;V2=12;V3=97.5;V4=P;V5=W;V6=2", 1, "97.5"},
  };
  for (const Case& c : cases) {
    OptionContract contract;
    ASSERT_TRUE(os::ParseContractAttr(c.attr, contract.attr)) << c.attr;
    // In series type 1 the rows differ by strike, so the label is the strike text as stored and
    // ignores the week. In type 2 they differ by month, and the week code is needed to tell a
    // weekly row from the monthly one.
    EXPECT_EQ(os::RowLabel(contract, c.seriesType), c.label) << c.attr;
  }
}
