// The board's vertical spreads: rows of a series for a strike gap, the twelve figures of every
// spread type (worked by hand), missing quotes and a zero strike, change marks and their expiry,
// the radio choices, the stored gap, the column widths and the spread strip.

#include "qo/optionboard/OptionSpreads.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "qo/optionboard/OptionSeries.h"

namespace sp = optspread;

namespace {

// A series of n strikes 100, 110, ... with calls C<strike> and puts P<strike>.
struct Chain {
  std::vector<std::unique_ptr<OptionContract>> owned;
  OptionSeries series;
  explicit Chain(int n) {
    for (int i = 0; i < n; ++i) {
      const std::string strike = std::to_string(100 + 10 * i);
      for (bool call : {true, false}) {
        auto c = std::make_unique<OptionContract>();
        c->index = i;
        std::snprintf(c->symbolId, sizeof c->symbolId, "%c%s", call ? 'C' : 'P', strike.c_str());
        std::snprintf(c->attr.strike, sizeof c->attr.strike, "%s", strike.c_str());
        c->attr.isCall = call;
        (call ? series.calls : series.puts).push_back(c.get());
        owned.push_back(std::move(c));
      }
    }
  }
};

TEST(OptionSpreadsTest, RowsPairStrikesAGapApartFromTheTypesSide) {
  const struct {
    int strikes, type, gap;
    std::vector<std::vector<std::string>> legs;
  } cases[] = {
      {5, 1, 1, {{"C100", "C110", "100", "110"}, {"C110", "C120", "110", "120"},
                 {"C120", "C130", "120", "130"}, {"C130", "C140", "130", "140"}}},
      {5, 4, 3, {{"P100", "P130", "100", "130"}, {"P110", "P140", "110", "140"}}},
      {5, 2, 4, {{"C100", "C140", "100", "140"}}},
      {5, 3, 5, {}},  // the gap reaches the row count
      {5, 1, 0, {}},  // no gap chosen
      {0, 1, 1, {}},
  };
  for (const auto& c : cases) {
    Chain chain(c.strikes);
    const std::vector<SpreadRow> rows = sp::BuildRows(chain.series, c.type, c.gap);
    ASSERT_EQ(rows.size(), c.legs.size()) << "type " << c.type << " gap " << c.gap;
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].id, static_cast<int>(i));
      EXPECT_EQ(rows[i].legs, c.legs[i]);
      EXPECT_EQ(rows[i].cells.size(), static_cast<size_t>(sp::kCellCount));
    }
  }
}

using Cells = std::vector<std::string>;
Cells Texts(int type, const sp::LegQuote& a, const sp::LegQuote& b) {
  const auto t = sp::CellTexts(type, a, b);
  return Cells(t.begin(), t.end());
}

// K1 100 (bid 6.0, ask 6.5, volumes 11 / 12), K2 110 (bid 2.0, ask 2.4, volumes 21 / 22).
const sp::LegQuote kLow{"100", "6.0", "6.5", "11", "12"};
const sp::LegQuote kHigh{"110", "2.0", "2.4", "21", "22"};

TEST(OptionSpreadsTest, FiguresOfEachSpreadType) {
  const struct {
    int type;
    sp::LegQuote first, second;
    Cells cells;
  } cases[] = {
      // Bull call: pay 4.50 for at most 10, break-even 104.50.
      {1, kLow, kHigh,
       {"-4.50", "5.50", "1.22", "104.50", "3.60", "-4.50", "6.5", "12", "100", "110", "2.0", "21"}},
      // Bear call: take 3.60, risk 10 - 3.60.
      {2, kLow, kHigh,
       {"-6.40", "3.60", "0.56", "103.60", "-4.50", "3.60", "2.4", "22", "110", "100", "6.0", "11"}},
      // Bull put (ascending strikes): sell the 110 put, buy the 100 put, take 3.60.
      {3, {"100", "2.0", "2.4", "21", "22"}, {"110", "6.0", "6.5", "11", "12"},
       {"-6.40", "3.60", "0.56", "106.40", "-4.50", "3.60", "2.4", "22", "100", "110", "6.0", "11"}},
      // Bear put: pay 4.50 for the 110 put, sell the 100 put.
      {4, {"100", "2.0", "2.4", "21", "22"}, {"110", "6.0", "6.5", "11", "12"},
       {"-4.50", "5.50", "1.22", "105.50", "3.60", "-4.50", "6.5", "12", "110", "100", "2.0", "21"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Texts(c.type, c.first, c.second), c.cells) << "type " << c.type;
}

TEST(OptionSpreadsTest, MissingInputsLeaveOnlyTheirFiguresMissing) {
  sp::LegQuote noAsk = kLow;
  noAsk.ask = "--";
  // Type 1 reads the first leg's ask for the loss, profit and break-even; the selling net price
  // needs only the first bid and the second ask.
  EXPECT_EQ(Texts(1, noAsk, kHigh),
            (Cells{"--", "--", "--", "--", "3.60", "--", "--", "12", "100", "110", "2.0", "21"}));
  // A zero strike (and an empty one) is no strike: the figures of the width and the break-even
  // go, the net prices stay; the ratio never reads a missing figure as 0.
  for (const char* strike : {"0", "", "abc"}) {
    sp::LegQuote bad = kLow;
    bad.strike = strike;
    EXPECT_EQ(Texts(1, bad, kHigh),
              (Cells{"-4.50", "--", "--", "--", "3.60", "-4.50", "6.5", "12", "--", "110", "2.0",
                     "21"}))
        << "strike '" << strike << "'";
  }
  // Nothing quoted: every figure missing, the volumes as the keys give them.
  const sp::LegQuote empty{"100", "", "--", "", ""};
  const Cells none = Texts(2, empty, empty);
  EXPECT_EQ(none, (Cells{"--", "--", "--", "--", "--", "--", "--", "--", "100", "100", "--", "--"}));
}

TEST(OptionSpreadsTest, RatioOfAZeroLossIsMissing) {
  // Buying the spread for nothing: loss 0.00, the ratio not divided.
  const sp::LegQuote a{"100", "5.0", "5.0", "1", "1"};
  const sp::LegQuote b{"110", "5.0", "5.0", "1", "1"};
  const Cells cells = Texts(1, a, b);
  EXPECT_EQ(cells[0], "0.00");
  EXPECT_EQ(cells[1], "10.00");
  EXPECT_EQ(cells[2], "--");
}

TEST(OptionSpreadsTest, CellColours) {
  EXPECT_EQ(sp::FigureTextSlot(0, "-4.50"), sp::kSlotNegative);
  EXPECT_EQ(sp::FigureTextSlot(5, "-0.10"), sp::kSlotNegative);
  EXPECT_EQ(sp::FigureTextSlot(1, "5.50"), sp::kSlotPlain);
  EXPECT_EQ(sp::FigureTextSlot(2, "--"), sp::kSlotPlain);
  // The break-even and the strikes never turn.
  EXPECT_EQ(sp::FigureTextSlot(3, "-1.00"), sp::kSlotPlain);
  EXPECT_EQ(sp::FigureTextSlot(9, "-1.00"), sp::kSlotPlain);
  // The price cells' legs: the bought leg's ask, the sold leg's bid.
  EXPECT_TRUE(sp::PriceCellOfFirstLeg(1, sp::kBoughtAskColumn));
  EXPECT_FALSE(sp::PriceCellOfFirstLeg(1, sp::kSoldBidColumn));
  EXPECT_FALSE(sp::PriceCellOfFirstLeg(4, sp::kBoughtAskColumn));
  EXPECT_TRUE(sp::PriceCellOfFirstLeg(4, sp::kSoldBidColumn));
  const struct {
    int price, up, down;
    bool swapped;
    int slot;
  } limits[] = {
      {650, 650, 50, false, sp::kSlotLimitUpBack}, {650, 650, 50, true, sp::kSlotLimitDownBack},
      {50, 650, 50, false, sp::kSlotLimitDownBack}, {50, 650, 50, true, sp::kSlotLimitUpBack},
      {300, 650, 50, false, 0},                   {0, 0, 0, false, 0},
  };
  for (const auto& l : limits)
    EXPECT_EQ(sp::LimitBackSlot(l.price, l.up, l.down, l.swapped), l.slot)
        << l.price << " swapped " << l.swapped;
}

TEST(OptionSpreadsTest, ChangeMarksLastAboutTwoSeconds) {
  std::vector<SpreadCell> old(3);
  old[0].text = "1.00";
  old[1].text = "abc";
  old[2].text = "2.00";
  old[2].changed = true;
  old[2].changeTime = 58;
  std::vector<SpreadCell> fresh = old;
  fresh[0].text = "1.10";
  fresh[1].text = "ABC";  // the same text in another case
  // Marked in the last second of a minute (59): the change time is 60.
  sp::MarkChanges(old, fresh, true, 59);
  EXPECT_TRUE(fresh[0].changed);
  EXPECT_EQ(fresh[0].changeTime, 60);
  EXPECT_FALSE(fresh[1].changed);
  EXPECT_TRUE(fresh[2].changed);  // unchanged text keeps its mark
  EXPECT_EQ(fresh[2].changeTime, 58);
  EXPECT_FALSE(sp::MarkExpired(fresh[0], 59));
  EXPECT_FALSE(sp::MarkExpired(fresh[0], 60));
  EXPECT_TRUE(sp::MarkExpired(fresh[0], 61));
  EXPECT_FALSE(sp::MarkExpired(fresh[1], 100));  // no mark, nothing to expire
  // Without marking, the cells come fresh.
  sp::MarkChanges(old, fresh, false, 59);
  for (const SpreadCell& c : fresh) EXPECT_FALSE(c.changed);
}

TEST(OptionSpreadsTest, RadioChoicesAndTheStoredGap) {
  for (const sp::SpreadType& t : sp::kSpreadTypes) {
    EXPECT_EQ(sp::TypeOfChoices(t.calls, t.buyFirst), t.type);
    EXPECT_EQ(sp::ChoicesOfType(t.type).type, t.type);
  }
  EXPECT_EQ(sp::ChoicesOfType(9).type, 1);
  const struct {
    const char* stored;
    int index;
  } gaps[] = {{"3", 2}, {"5", 4}, {"1", 0}, {"", 0}, {"7", 0}, {"2.5", 0}, {"x", 0}};
  for (const auto& g : gaps) EXPECT_EQ(sp::GapIndexOfStored(g.stored), g.index) << g.stored;
}

TEST(OptionSpreadsTest, ColumnsGroupsAndWidths) {
  const std::vector<SpreadColumnDef> defs = sp::ColumnDefs();
  ASSERT_EQ(defs.size(), static_cast<size_t>(sp::kCellCount));
  EXPECT_EQ(defs[5].titleID, COptionSpreadGridWnd::kTradeColumnTitle);
  EXPECT_EQ(defs[8].titleID, defs[9].titleID);
  const std::vector<SpreadColumnDef> groups = sp::HeaderGroups(nullptr, 22);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].columns, (std::vector<int>{6, 7}));
  EXPECT_EQ(groups[1].kind, SpreadColumnDef::kWindow);
  EXPECT_EQ(groups[1].minWidth, sp::kComboGroupMinWidth);
  EXPECT_EQ(groups[1].height, 22);
  EXPECT_EQ(groups[2].columns, (std::vector<int>{10, 11}));
  // Factor × character, unless the title needs more (title + 0.8 character, rounded down).
  EXPECT_EQ(sp::FittedWidth(6, 12, 40), 72);
  EXPECT_EQ(sp::FittedWidth(5, 12, 60), 69);
  EXPECT_EQ(sp::FittedWidth(5, 0, 0), 0);
}

TEST(OptionSpreadsTest, StripAtTheBandsRight) {
  // u 12 on a band 100 .. 900: the strip starts at 900 - 24 × 12 - 52 - 4 × 18 = 488; each
  // button 4 × 12 + 18 wide, 12 apart.
  const sp::StripLayout s = sp::LayoutStrip(CRect(100, 5, 900, 27), 12);
  EXPECT_EQ(s.start, 488);
  EXPECT_EQ(CRect(s.radios[0]), CRect(488, 5, 554, 27));
  EXPECT_EQ(CRect(s.radios[3]), CRect(722, 5, 788, 27));
  EXPECT_EQ(CRect(s.title), CRect(800, 5, 848, 27));
  EXPECT_EQ(CRect(s.combo), CRect(850, 5, 900, 27));
  // A narrow band: the strip starts at its left.
  EXPECT_EQ(sp::LayoutStrip(CRect(100, 0, 300, 20), 12).start, 100);
}

}  // namespace
