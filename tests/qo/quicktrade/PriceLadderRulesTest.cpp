// The price ladder's layout arithmetic, multi-order runs, scrolling, price check, flashes, keys
// and buttons.

#include "qo/quicktrade/PriceLadderRules.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "feed/Fields.h"
#include "win/Messages.h"

namespace {

// RECT has no equality operator, so the edges go into a vector that gtest can compare and print,
// in the order left, top, right, bottom.
std::vector<int> Edges(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

TEST(PriceLadderLayoutTest, ColumnWidthsSpreadTheDifference) {
  struct Case {
    const char* name;
    int client;
    std::array<int, 7> widths;
  };
  // The base widths add up to 345. Every column gets the difference divided by seven, rounded
  // down, and the price column also takes the remainder. For 340 the difference is -5, so the
  // share is -1 and the remainder 2: 38 becomes 37, and 61 becomes 61 - 1 + 2 = 62.
  const Case cases[] = {
      {"base width keeps the base", 345, {38, 52, 52, 61, 52, 52, 38}},
      {"wider by a multiple of seven", 352, {39, 53, 53, 62, 53, 53, 39}},
      {"wider with a remainder: price column takes it", 355, {39, 53, 53, 65, 53, 53, 39}},
      {"narrower rounds the share down", 340, {37, 51, 51, 62, 51, 51, 37}},
      {"narrower by exactly seven", 338, {37, 51, 51, 60, 51, 51, 37}},
      {"narrower by two sevenths", 331, {36, 50, 50, 59, 50, 50, 36}},
  };
  for (const Case& c : cases) {
    const auto w = LadderColumnWidths(c.client);
    EXPECT_EQ(w, c.widths) << c.name;
    // The widths must fill the client width exactly, or the columns would leave a gap or run past
    // the edge.
    EXPECT_EQ(std::accumulate(w.begin(), w.end(), 0), c.client) << c.name;
  }
}

TEST(PriceLadderLayoutTest, StripsButtonsAndPriceBox) {
  // The caption takes 22 pixels at the top and the footer two strips of 22 at the bottom, which
  // leaves 22 to 256 for the rows. At width 352 the column edges fall at 39, 92, 145, 207, 260,
  // 313 and 352, and the header buttons use these.
  const LadderLayout l = LayOutLadder(RECT{0, 0, 352, 300}, 22);
  EXPECT_EQ(Edges(l.caption), (std::vector<int>{0, 0, 352, 22}));
  EXPECT_EQ(Edges(l.rows), (std::vector<int>{0, 22, 352, 256}));
  EXPECT_EQ(Edges(l.footer), (std::vector<int>{0, 256, 352, 300}));
  // Header buttons over columns 0-1, 2, 3, 4, 5-6; the first two pixels left of the footer.
  const std::vector<std::vector<int>> header = {
      {-2, 256, 92, 278}, {92, 256, 145, 278}, {145, 256, 207, 278},
      {207, 256, 260, 278}, {260, 256, 352, 278}};
  for (size_t i = 0; i < header.size(); ++i)
    EXPECT_EQ(Edges(l.header[i]), header[i]) << kLadderHeaderButtons[i].id;
  // Sevenths of 352 (50, remainder 2 to the price box).
  const std::vector<std::vector<int>> bottom = {
      {0, 278, 50, 300},    {50, 278, 100, 300},  {100, 278, 150, 300}, {150, 278, 202, 300},
      {202, 278, 252, 300}, {252, 278, 302, 300}, {302, 278, 352, 300}};
  for (size_t i = 0; i < bottom.size(); ++i) EXPECT_EQ(Edges(l.bottom[i]), bottom[i]) << i;
  // Rectangle 3 of the bottom strip belongs to the price box, which has no entry in the button
  // table. Table index 3 is therefore already the typed sell button, so the two indexes must not
  // be used interchangeably.
  EXPECT_EQ(kLadderBottomButtons[2].id, kLadderBtnBuyTyped);
  EXPECT_EQ(kLadderBottomButtons[3].id, kLadderBtnSellTyped);
}

TEST(PriceLadderLayoutTest, RowsThatFitShareTheLeftover) {
  struct Case {
    const char* name;
    int areaHeight;
    std::vector<int> heights;
    std::vector<int> slotHeights;
  };
  // Whole rows are fitted first, then the leftover is divided evenly and the last slot takes the
  // remainder. In the first case eleven rows of 20 use 220 of 234; the leftover 14 gives 1 to each
  // row and 3 more to the last, so ten slots are 21 high and one is 24.
  const Case cases[] = {
      {"leftover spread, last to the bottom", 234, std::vector<int>(20, 20),
       {21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 24}},
      {"mixed heights", 100, {30, 30, 30, 30}, {33, 33, 34}},
      {"a row that fits exactly", 60, {20, 20, 20, 20}, {20, 20, 20}},
      {"fewer rows than room", 100, {20, 20}, {50, 50}},
      {"no row fits", 15, {20, 20}, {}},
  };
  for (const Case& c : cases) {
    const RECT area{0, 22, 352, 22 + c.areaHeight};
    // Row 7 is the first row shown, and heights starts with that row's height, not with row 0's.
    const LadderRowSlots s = FitLadderRows(area, 7, c.heights);
    std::vector<int> got;
    int y = area.top;
    for (const RECT& r : s.slots) {
      // Slots must join without gaps: each top equals the bottom of the slot before it, starting
      // at the top of the area.
      EXPECT_EQ(r.top, y) << c.name;
      got.push_back(r.bottom - r.top);
      y = r.bottom;
    }
    EXPECT_EQ(got, c.slotHeights) << c.name;
    // When no row fits, this gives 7 + 0 - 1 = 6, one before the first row, so a loop from first
    // to last visible row runs zero times.
    EXPECT_EQ(s.lastVisibleRow, 7 + static_cast<int>(c.slotHeights.size()) - 1) << c.name;
    if (!s.slots.empty()) {
      EXPECT_EQ(s.slots.back().bottom, area.bottom) << c.name;
    }
  }
}

TEST(PriceLadderLayoutTest, TheEarlierGridsGiveTheLeftoverToTheLastRowOnly) {
  struct Case {
    const char* name;
    int areaHeight;
    std::vector<int> heights;
    std::vector<int> slotHeights;
  };
  // The last row is stretched only while the leftover is less than two rows. With rows of 20, a
  // height of 99 leaves 39 and the last slot becomes 59; a height of 100 leaves 40 and the slots
  // keep their heights.
  const Case cases[] = {
      {"last to the bottom", 234, std::vector<int>(20, 20),
       {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 34}},
      {"leftover just under two rows", 99, {20, 20, 20}, {20, 20, 59}},
      {"leftover of two rows or more: kept", 100, {20, 20, 20}, {20, 20, 20}},
  };
  for (const Case& c : cases) {
    const RECT area{0, 22, 352, 22 + c.areaHeight};
    // The fourth argument selects the earlier grids' way of sharing the leftover.
    const LadderRowSlots s = FitLadderRows(area, 7, c.heights, true);
    std::vector<int> got;
    for (const RECT& r : s.slots) got.push_back(r.bottom - r.top);
    EXPECT_EQ(got, c.slotHeights) << c.name;
  }
}

TEST(PriceLadderLayoutTest, CentringPinsTheEndsOfTheLadder) {
  struct Case {
    int slot;
    bool centring;
    int row;
  };
  // Ten slots from top row 7 over fifty rows.
  const Case cases[] = {{0, true, 0}, {8, true, 48}, {9, true, 16}, {3, true, 10},
                        {0, false, 7}, {8, false, 15}};
  // Without centring a slot shows the top row plus its index, so slot 8 shows 7 + 8 = 15. With
  // centring, slot 0 shows row 0 and the last slot but one shows row 48, the last row but one of
  // fifty. The slots between them and the very last slot keep the plain sum.
  for (const Case& c : cases)
    EXPECT_EQ(LadderSlotRow(c.slot, 10, 7, 50, c.centring), c.row) << c.slot << c.centring;
}

TEST(PriceLadderRunTest, RunsByColumnIntervalAndRows) {
  struct Case {
    const char* name;
    // count is the number of steps tried, not of rows found: with row 12 left out, the run 10, 12,
    // 14 gives 10 and 14 and does not go on to 16.
    int row, column, interval, count;
    bool hover;
    int lastVisible;
    std::set<int> unpriced, summary;
    std::vector<int> rows;
  };
  // Columns 1 and 2 run down, 3 and 5 run up. A hover whose first row is a summary or unpriced row
  // is empty, while a flash skips an unpriced first row and goes on. Both stop at the grid's ends:
  // from row 36 the third step would be row 40, one past the last.
  const Case cases[] = {
      {"buy quantity runs down", 10, 1, 2, 3, true, 30, {}, {}, {10, 12, 14}},
      {"sell quantity runs up", 10, 5, 2, 3, true, 30, {}, {}, {10, 8, 6}},
      {"bid volume runs down", 10, 2, 1, 3, true, 30, {}, {}, {10, 11, 12}},
      {"price and ask run up", 10, 3, 1, 3, true, 30, {}, {}, {10, 9, 8}},
      {"summary row skipped", 10, 1, 2, 3, true, 30, {}, {12}, {10, 14}},
      {"hovering the summary row shows nothing", 10, 1, 2, 3, true, 30, {}, {10}, {}},
      {"unpriced first row ends a hover", 10, 1, 2, 3, true, 30, {10}, {}, {}},
      {"unpriced later row skipped", 10, 1, 2, 3, true, 30, {12}, {}, {10, 14}},
      {"flash skips an unpriced first row", 10, 1, 2, 3, false, -1, {10}, {}, {12, 14}},
      {"stops at the top of the grid", 1, 5, 2, 3, true, 30, {}, {}, {1}},
      {"stops at the bottom of the grid", 36, 1, 2, 3, true, 50, {}, {}, {36, 38}},
      {"hover stops at the last visible row", 10, 1, 2, 3, true, 12, {}, {}, {10, 12}},
      {"flash passes the visible rows", 10, 1, 2, 3, false, -1, {}, {}, {10, 12, 14}},
  };
  for (const Case& c : cases) {
    LadderRun run;
    run.row = c.row;
    run.column = c.column;
    run.interval = c.interval;
    run.count = c.count;
    run.rowCount = 40;
    run.firstVisible = 0;
    // The flash cases pass -1 here and still get their rows, so this limit may apply only when
    // hover is set.
    run.lastVisible = c.lastVisible;
    run.hover = c.hover;
    run.hasPrice = [&](int r) { return c.unpriced.count(r) == 0; };
    run.isSummary = [&](int r) { return c.summary.count(r) != 0; };
    EXPECT_EQ(LadderRunRows(run), c.rows) << c.name;
  }
}

TEST(PriceLadderScrollTest, TopRowByCode) {
  struct Case {
    const char* name;
    UINT code;
    // requested is the row before limiting and may lie outside the range; applied is the same row
    // held between 0 and the limit. Their difference is the overflow.
    int top;
    int requested, applied;
  };
  // Scroll limit 40, ten rows fit either way.
  const Case cases[] = {
      {"line up at the top overflows by one", SB_LINEUP, 0, -1, 0},
      {"line up", SB_LINEUP, 5, 4, 4},
      {"line down at the limit", SB_LINEDOWN, 40, 41, 40},
      {"page up", SB_PAGEUP, 20, 11, 11},
      {"page up past the top", SB_PAGEUP, 5, -4, 0},
      {"page down", SB_PAGEDOWN, 20, 29, 29},
      {"page down past the limit", SB_PAGEDOWN, 35, 44, 40},
      {"top", SB_TOP, 20, 0, 0},
      {"bottom", SB_BOTTOM, 20, 40, 40},
      {"thumb track", SB_THUMBTRACK, 20, 17, 17},
      {"other codes keep the top row", SB_ENDSCROLL, 20, 20, 20},
  };
  for (const Case& c : cases) {
    // The two row-count callbacks serve paging. The last one supplies the thumb position: the
    // comma expression stores 17 and then returns true for success.
    LadderScroll s{c.code, c.top, 40, [](int) { return 10; }, [](int) { return 10; },
                   [](int* p) { return *p = 17, true; }};
    const LadderScrollResult r = LadderScrollTo(s);
    EXPECT_TRUE(r.acted) << c.name;
    EXPECT_EQ(r.requested, c.requested) << c.name;
    EXPECT_EQ(r.applied, c.applied) << c.name;
  }
  // If the thumb position can't be read, the scroll must report that it did not act, not move to
  // an unset row. The paging callbacks are null because a thumb code has no use for them.
  LadderScroll failed{SB_THUMBPOSITION, 20, 40, nullptr, nullptr, [](int*) { return false; }};
  EXPECT_FALSE(LadderScrollTo(failed).acted);
}

TEST(PriceLadderScrollTest, WheelGestures) {
  struct Case {
    const char* name;
    int lines, delta, top;
    int steps;
    bool pages;
    int finalTop, overflow;
  };
  // Steps are lines times delta over 120, cut to a whole number: half a notch at three lines is
  // 1.5, so 1. Positive deltas scroll up. A line setting of -1 means pages, so two notches down
  // from 20 move 2 x 9 rows, to 38.
  const Case cases[] = {
      {"three notches at three lines", 3, 360, 20, 9, false, 11, 0},
      {"past the top sums the overflow", 3, 360, 4, 9, false, 0, -5},
      {"down past the limit", 3, -240, 38, -6, false, 40, 4},
      {"half a notch", 3, 60, 20, 1, false, 19, 0},
      {"a page per notch", -1, -240, 20, -2, true, 38, 0},
  };
  for (const Case& c : cases) {
    const LadderWheelSteps w = LadderWheel(c.lines, c.delta);
    EXPECT_EQ(w.steps, c.steps) << c.name;
    EXPECT_EQ(w.pages, c.pages) << c.name;
    // The code 0 equals SB_LINEUP, yet the cases with negative steps move down, so the gesture
    // takes its direction from the steps.
    LadderScroll s{0, c.top, 40, [](int) { return 10; }, [](int) { return 10; }, nullptr};
    // Starting from 99 shows that the gesture writes the overflow even when it is zero. From top
    // 4, nine lines up stop at 0 after four, and the other five add up to -5.
    int overflow = 99;
    EXPECT_EQ(LadderWheelGesture(s, w, &overflow).applied, c.finalTop) << c.name;
    EXPECT_EQ(overflow, c.overflow) << c.name;
  }
}

TEST(PriceLadderPriceTest, PriceTextCheck) {
  struct Case {
    const char* text;
    bool ok;
    double price;
  };
  // Accepted are digits with at most one point and blanks around them. A digit is needed on at
  // least one side of the point, so "3." and ".5" pass but "." does not. Signs, thousands
  // separators, exponents and inner blanks are refused.
  const Case cases[] = {
      {"12.5", true, 12.5}, {"  7 ", true, 7},  {"3.", true, 3},      {".5", true, 0.5},
      {"12.5.1", false, 0}, {"1,000", false, 0}, {"-3", false, 0},    {"", false, 0},
      {"   ", false, 0},    {".", false, 0},     {"1 2", false, 0},   {"1e3", false, 0},
  };
  for (const Case& c : cases) {
    double p = -1;
    EXPECT_EQ(ParseLadderPrice(c.text, &p), c.ok) << '"' << c.text << '"';
    // The price is compared only after success; what the output holds after a refusal is left
    // open.
    if (c.ok) {
      EXPECT_DOUBLE_EQ(p, c.price) << c.text;
    }
  }
}

TEST(PriceLadderFlashTest, FlashEndsBetween500And600MsAfterTheClick) {
  // The second base lies 512 ms before the 32-bit counter wraps, so the click comes before the
  // wrap and the tick that clears it after. The age must come from unsigned subtraction, which
  // stays right across the wrap; comparing the times directly would not.
  for (unsigned base : {0u, 0xFFFFFE00u}) {  // the second crosses the tick counter's wrap
    for (unsigned phase : {0u, 1u, 37u, 99u}) {
      CLadderFlashList list;
      int cell = 0;
      const unsigned click = base + phase;
      list.Add(&cell, 10, 1, click);
      unsigned cleared = 0;
      // Ticks come every 100 ms, and a flash ends on the first one where its age exceeds 500.
      // Clicked at phase 0 it is exactly 500 old on the fifth tick and ends at 600; at phase 99 it
      // ends on the sixth tick, aged 501.
      for (unsigned k = 1; k < 10; ++k) {
        const unsigned t = base + 100 * k;
        const auto gone = list.Expire(t);
        if (!gone.empty()) {
          ASSERT_EQ(gone.size(), 1u);
          EXPECT_EQ(gone[0].cell, &cell);
          cleared = t;
          break;
        }
      }
      // Nine ticks are ample, so an entry still listed here never expired, and cleared would still
      // be 0.
      EXPECT_TRUE(list.Entries().empty()) << base << '+' << phase;
      EXPECT_GT(cleared - click, 500u) << base << '+' << phase;
      EXPECT_LE(cleared - click, 600u) << base << '+' << phase;
    }
  }
}

TEST(PriceLadderFlashTest, OnlyOldEntriesLeave) {
  CLadderFlashList list;
  int a = 0, b = 0;
  list.Add(&a, 1, 1, 1000);
  list.Add(&b, 2, 1, 1300);
  // At 1600 the first entry is 600 old and leaves, while the second is 300 old and stays. At 1700
  // the second is still only 400 old.
  const auto gone = list.Expire(1600);
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_EQ(gone[0].cell, &a);
  ASSERT_EQ(list.Entries().size(), 1u);
  EXPECT_EQ(list.Entries()[0].cell, &b);
  EXPECT_TRUE(list.Expire(1700).empty());
}

TEST(PriceLadderKeyTest, KeysForwardedToTheHost) {
  struct Case {
    UINT vk;
    LadderKeyTarget target;
    bool forwarded;
  };
  // Escape is forwarded even from the price box and the grid. Home and Insert are forwarded from
  // elsewhere, but Home is held back in the price box and Insert in the grid.
  const Case cases[] = {
      {VK_ESCAPE, LadderKeyTarget::kPriceBox, true}, {VK_ESCAPE, LadderKeyTarget::kGrid, true},
      {VK_HOME, LadderKeyTarget::kOther, true},      {VK_HOME, LadderKeyTarget::kPriceBox, false},
      {VK_INSERT, LadderKeyTarget::kOther, true},    {VK_INSERT, LadderKeyTarget::kGrid, false},
      {VK_RETURN, LadderKeyTarget::kOther, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LadderForwardsKey(c.vk, c.target), c.forwarded)
        << c.vk << ' ' << static_cast<int>(c.target);
}

namespace {

// Buttons, scrolls and orders go into one list, so a test also checks the order in which the host
// hears of them.
class RecordingHost : public IPriceLadderHost {
 public:
  bool IsSummaryRow(int) const override { return false; }
  bool IsKeyboardTrading() const override { return false; }
  bool IsCentring() const override { return false; }
  void OnLadderButton(int id) override { events.push_back("button " + std::to_string(id)); }
  void OnLadderScrolled(int overflow) override {
    events.push_back("scrolled " + std::to_string(overflow));
  }
  void OnLadderOrder(const LadderPriceOrder& o) override {
    // std::to_string prints a double with six decimals, which is why the expected texts read like
    // "12.500000". Side 0 is a buy and side 1 a sell.
    events.push_back("order " + std::to_string(o.sideKind) + " " + std::to_string(o.price));
  }
  void OnLadderKey(UINT, LPARAM) override {}
  std::vector<std::string> events;
};

}  // namespace

TEST(PriceLadderCommandTest, ButtonsReachTheHost) {
  // What the quote callback hands back: inPool is its return value, text and value its two
  // outputs. The price comes from the text: 101.5 is ordered although the value is 1015.
  struct Quote {
    bool inPool;
    std::string text;
    int32_t value;
  };
  struct Case {
    const char* name;
    int id;
    std::string box;
    Quote bid, ask;
    std::vector<std::string> events;
    std::vector<int> messages;
    int toggles;
  };
  const Quote bid{true, "101.5", 1015}, ask{true, "102", 1020};
  const Quote none{true, "", FIELD_NO_VALUE}, absent{false, "", 0};
  // A typed price that can't be parsed shows message 60518 and sends no order. A missing best
  // price, a symbol outside the pool or quote text that does not convert sends nothing and shows
  // nothing.
  const Case cases[] = {
      {"typed buy", kLadderBtnBuyTyped, " 12.5 ", bid, ask, {"order 0 12.500000"}, {}, 0},
      {"typed sell", kLadderBtnSellTyped, "12", bid, ask, {"order 1 12.000000"}, {}, 0},
      {"bad typed price", kLadderBtnSellTyped, "1,000", bid, ask, {}, {60518}, 0},
      {"empty price box", kLadderBtnBuyTyped, "", bid, ask, {}, {60518}, 0},
      {"buy at bid", kLadderBtnBuyAtBid, "", bid, ask, {"order 0 101.500000"}, {}, 0},
      {"buy at ask", kLadderBtnBuyAtAsk, "", bid, ask, {"order 0 102.000000"}, {}, 0},
      {"sell at bid", kLadderBtnSellAtBid, "", bid, ask, {"order 1 101.500000"}, {}, 0},
      {"sell at ask", kLadderBtnSellAtAsk, "", bid, ask, {"order 1 102.000000"}, {}, 0},
      {"no best bid", kLadderBtnBuyAtBid, "", none, ask, {}, {}, 0},
      {"symbol not in the pool", kLadderBtnSellAtAsk, "", bid, absent, {}, {}, 0},
      {"quote text that does not convert", kLadderBtnBuyAtAsk, "", bid, {true, "--", 5}, {}, {},
       0},
      {"header button", kLadderBtnAsk, "", bid, ask, {"button 25104"}, {}, 0},
      {"centre toggles then tells", kLadderBtnCentre, "", bid, ask, {"button 25109"}, {}, 1},
      {"five up from row 3", kLadderBtnUp5, "", bid, ask, {"scrolled -2", "button 25102"}, {},
       0},
      {"five down", kLadderBtnDown5, "", bid, ask, {"scrolled 0", "button 25103"}, {}, 0},
      {"unknown id", 25199, "", bid, ask, {}, {}, 0},
  };
  for (const Case& c : cases) {
    RecordingHost host;
    std::vector<int> messages;
    int toggles = 0;
    LadderCommandContext ctx;
    ctx.priceBoxText = [&] { return c.box; };
    ctx.quoteField = [&](int field, std::string* pText, int32_t* pValue) {
      // Any field other than the best bid is answered with the ask, so the bid and ask need
      // different prices for a mix-up to show.
      const Quote& q = field == FIELD_BEST_BID ? c.bid : c.ask;
      *pText = q.text;
      *pValue = q.value;
      return q.inPool;
    };
    ctx.showMessage = [&](int id) { messages.push_back(id); };
    ctx.toggleCentre = [&] { ++toggles; };
    // Stands in for a ladder whose top row is 3. Five up asks for row -2 and gets 0, so the host
    // is told of an overflow of -2 before the button itself; five down reaches row 8 with overflow
    // 0.
    ctx.moveTop = [](int rows) {
      LadderScrollResult r;
      r.acted = true;
      r.requested = 3 + rows;
      r.applied = std::max(0, r.requested);
      return r;
    };
    RunLadderCommand(c.id, ctx, host);
    // Comparing the whole list also catches extra events: an unknown id must leave the events,
    // messages and toggles empty.
    EXPECT_EQ(host.events, c.events) << c.name;
    EXPECT_EQ(messages, c.messages) << c.name;
    EXPECT_EQ(toggles, c.toggles) << c.name;
  }
}
