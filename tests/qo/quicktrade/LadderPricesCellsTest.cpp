// The price ladder's order sums, cells, colours, key map and the requests of cell actions,
// buttons and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/quicktrade/LadderCells.h"
#include "qo/quicktrade/PriceLadderRules.h"
#include "qo/quicktrade/QTSetting.h"
#include "qoStock/StockKey.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeTypes.h"
#include "win/Messages.h"

namespace {

// Builds an order from just the fields the sums read. The default of one action makes the order
// cancellable; the test below passes 0 for an order that is past cancelling.
COrder LadderOrder(int side, double price, int volume, int matched, int cancelled, int actions = 1) {
  COrder o;
  o.m_nSide = side;
  o.m_dPrice = price;
  o.m_nVolume = volume;
  o.m_nMatchVol = matched;
  o.m_nCancelVol = cancelled;
  o.m_nActions = actions;
  return o;
}

// The sums are keyed by side and price. The buys at 100.0 give 3 + 2 = 5 with 1 matched, while the
// order of 9 without actions and the order of volume 0 add nothing.
TEST(LadderOrderSumsTest, WorkingOrdersAddUpPerPriceAndSide) {
  CLadderOrderSums sums;
  const COrder a = LadderOrder('B', 100.0, 3, 1, 0), b = LadderOrder('B', 100.0, 2, 0, 0);
  const COrder done = LadderOrder('B', 100.0, 9, 0, 0, 0);  // can no longer be cancelled
  const COrder empty = LadderOrder('B', 100.0, 0, 0, 0);
  const COrder sell = LadderOrder('S', 100.0, 4, 0, 1);
  const COrder other = LadderOrder('N', 100.0, 4, 0, 0);
  // The result tells whether the order has a side the ladder knows, not whether it changed a sum:
  // the uncancellable and the empty order return TRUE as well.
  for (const COrder* o : {&a, &b, &done, &empty, &sell}) EXPECT_TRUE(sums.AddOrder(o));
  EXPECT_FALSE(sums.AddOrder(&other));
  EXPECT_FALSE(sums.AddOrder(nullptr));

  const CQTOrderSum* buy = sums.Find('B', 100.0);
  ASSERT_NE(buy, nullptr);
  // Matched lots stay inside the quantity, so it is 5 and not 4; only cancelled lots are
  // subtracted.
  EXPECT_EQ(buy->m_nQuantity, 5);
  EXPECT_EQ(buy->m_nMatched, 1);
  EXPECT_TRUE(buy->m_bBuy);
  ASSERT_NE(sums.Find('S', 100.0), nullptr);
  EXPECT_EQ(sums.Find('S', 100.0)->m_nQuantity, 3);  // ordered minus cancelled
  // The ladder's price of the row (1000 / 10) finds the order's 100.0; 0.1 + 0.2 finds 0.3.
  EXPECT_NE(sums.Find('B', 1000 / 10.0), nullptr);
  // In doubles 0.1 + 0.2 is slightly more than 0.3, so a lookup by exact equality would miss this
  // sum. Orders and ladder rows compute their prices in different ways and must still meet.
  const COrder tiny = LadderOrder('S', 0.1 + 0.2, 1, 0, 0);
  sums.AddOrder(&tiny);
  EXPECT_NE(sums.Find('S', 3 / 10.0), nullptr);
  EXPECT_EQ(sums.Find('B', 100.5), nullptr);

  int quantity = 0, matched = 0;
  // The total runs over the prices of one side: 3 at 100.0 plus the 1 just added at 0.3.
  sums.Totals('S', quantity, matched);
  EXPECT_EQ(quantity, 4);
  sums.Erase('B', 100.0);
  EXPECT_EQ(sums.Find('B', 100.0), nullptr);
  EXPECT_NE(sums.Find('S', 100.0), nullptr);  // the other side's sum at that price stays
  sums.Clear();
  EXPECT_EQ(sums.Find('S', 100.0), nullptr);
}

// Roles are looked up by number, and a role need not use the trade colour of the same number: 56
// takes colour 55 and 41 takes 51, while 63 takes its own.
TEST(LadderColorTableTest, DefaultsTextAndRolesOutsideTheTable) {
  // The expected values come from GetColor, so the defaults are loaded before anything is
  // compared.
  LoadTradeColorDefaults();
  CLadderColorTable table;
  EXPECT_EQ(table.Get(56).text, GetColor(55));  // bid volume shares the buy quantity's colour
  EXPECT_EQ(table.Get(41).text, GetColor(51));
  EXPECT_EQ(table.Get(63).text, GetColor(63));
  EXPECT_EQ(table.Get(63).second, 0u);
  // A colour text of 14 pairs replaces the table in role order.
  std::vector<UINT> numbers;
  // Two numbers per role, text then second colour: 14 x 2 = 28. The first role, 55, gets 1000 and
  // 1001; the last, 53, starts at index 26 and gets 1026.
  for (UINT i = 0; i < 28; ++i) numbers.push_back(1000 + i);
  EXPECT_TRUE(table.FromText(QTColorText(numbers)));
  EXPECT_EQ(table.Get(55).text, 1000u);
  EXPECT_EQ(table.Get(55).second, 1001u);
  EXPECT_EQ(table.Get(53).text, 1026u);  // the last role
  // Any other count keeps the table.
  numbers.pop_back();
  // 27 numbers leave the last role without its second colour. The text is refused as a whole, so
  // no role may end up with a new colour while others keep the old one.
  EXPECT_FALSE(table.FromText(QTColorText(numbers)));
  EXPECT_FALSE(table.FromText("garbage"));
  EXPECT_EQ(table.Get(55).text, 1000u);
  // A role outside the table: the trade colour of its number.
  EXPECT_EQ(table.Get(25).text, GetColor(25));
  EXPECT_EQ(table.Get(25).second, 0u);
}

// Prices in the book are integers scaled by the base of 10, so 1000 is 100.0, whereas orders and
// sums hold the real price. Row() bridges the two by passing the base.
class LadderCellsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_attr.SetDecimalPt(1);
    m_book.bidPrice = {1000, 995, 990, 985, 980};
    // The third level has a price but no volume value, which must read as blank in its row and be
    // skipped in the summary instead of being added as a number.
    m_book.bidVolume = {7, 3, FIELD_NO_VALUE, 1, 1};
    m_book.askPrice = {1005, 1010, 0, 0, 0};
    m_book.askVolume = {4, 6, 0, 0, 0};
    m_book.last = 1000;
    // The mark selects the colour role of the last-price row: 49 gives role 63, and 50, set later
    // in a test, gives 64.
    m_book.tradeMark = 49;
    m_book.totalVolumeText = "1234";
    const COrder a = LadderOrder('B', 100.0, 3, 1, 0), b = LadderOrder('B', 100.0, 2, 0, 0);
    // Fully matched, so its sum exists and has figures to show, but nothing is left to cancel.
    const COrder filled = LadderOrder('S', 101.0, 2, 2, 0);
    m_sums.AddOrder(&a);
    m_sums.AddOrder(&b);
    m_sums.AddOrder(&filled);
  }
  // Fills one row of a 42-row ladder whose last price is in row 20. The caller must pass the price
  // that belongs to the row: 1100 less 5 per row, so row 18 is 1010. The cursors and their prices
  // are fixture members that the call may change, so successive calls in a test build on one
  // another.
  LadderRowView Row(int row, int32_t price, bool keyboard = false, bool centring = false) {
    LadderRowInput in;
    in.row = row;
    in.rowCount = 42;
    in.price = price;
    in.base = 10;
    in.centring = centring;
    in.keyboard = keyboard;
    in.lastRow = 20;
    return FillLadderRow(in, m_book, m_sums, &m_attr, m_cursors, m_cursorPrices);
  }
  CStockAttr m_attr;
  LadderBook m_book;
  CLadderOrderSums m_sums;
  LadderCursors m_cursors;
  LadderCursorPrices m_cursorPrices;
};

// Cells 1 and 5 hold the order sums as quantity with the matched part in brackets, cells 2 and 4
// the bid and ask volumes, cell 3 the price. A cell with nothing to show holds one space, not an
// empty string.
TEST_F(LadderCellsTest, ARowShowsItsOrdersLevelsAndPrice) {
  const LadderRowView v = Row(20, 1000, false, true);
  EXPECT_EQ(v.cells[1].text, "5(1)");
  EXPECT_EQ(v.cells[1].role, 55);
  EXPECT_EQ(v.cells[2].text, "7");
  EXPECT_EQ(v.cells[3].text, "100.0");
  EXPECT_EQ(v.cells[3].role, 63);  // the last-price row, traded at the bid
  EXPECT_EQ(v.cells[4].text, " ");
  EXPECT_EQ(v.cells[5].text, " ");
  // 5 ordered less 1 matched leaves 4 working buys, so the button is offered. No sell is summed at
  // 100.0, hence none on the other side.
  EXPECT_TRUE(v.cancelBuy);
  EXPECT_FALSE(v.cancelSell);
  EXPECT_TRUE(v.highlight);
  EXPECT_EQ(v.price, 1000);

  // A matched-out sum shows its figures but no cancel button; a missing volume is blank.
  const LadderRowView sell = Row(18, 1010);
  EXPECT_EQ(sell.cells[4].text, "6");
  EXPECT_EQ(sell.cells[5].text, "2(2)");
  // 2 less 2 matched is 0. The button depends on what is still working, not on whether a sum
  // exists.
  EXPECT_FALSE(sell.cancelSell);
  EXPECT_EQ(Row(24, 990).cells[2].text, " ");

  // Centring off: no highlight; the top and the lowest price rows take their fixed colours.
  EXPECT_FALSE(Row(20, 1000).highlight);
  EXPECT_TRUE(Row(0, 1100).cells[3].useFixed);
  EXPECT_EQ(Row(0, 1100).cells[3].fixedColor, 0x0000FFu);
  // Row 40 is the lowest price because row 41, the last of the 42, is blank.
  EXPECT_EQ(Row(40, 900).cells[3].fixedColor, 0x00FF00u);
  // Role 57 is that of a price row which is neither the last price, nor the top, nor the lowest
  // one.
  EXPECT_EQ(Row(21, 995).cells[3].role, 57);
  m_book.tradeMark = 50;
  EXPECT_EQ(Row(20, 1000).cells[3].role, 64);

  // The blank row.
  const LadderRowView blank = Row(41, 0);
  for (const LadderCellView& c : blank.cells) EXPECT_EQ(c.text, " ");
  EXPECT_FALSE(blank.cancelBuy);
}

// Filling a row is also what gives a cursor its price, so the calls here matter for their effect
// on the fixture as much as for the view they return.
TEST_F(LadderCellsTest, KeyboardCursorsStartOnTheLastPriceAndTakeTheirRowsPrices) {
  // The cursors are still unset, so filling with keyboard trading on puts both on lastRow, 20, and
  // stores 1000 / 10 = 100.0.
  Row(20, 1000, true);
  EXPECT_EQ(m_cursors.buy, 20);
  EXPECT_EQ(m_cursors.sell, 20);
  EXPECT_DOUBLE_EQ(m_cursorPrices.buy, 100.0);
  // Moving the cursors alone leaves the stored prices behind; they follow once rows 19 and 21 are
  // filled below, as 100.5 and 99.5.
  m_cursors = {19, 21};
  EXPECT_EQ(Row(19, 1005, true).cells[3].role, 65);
  EXPECT_EQ(Row(21, 995, true).cells[3].role, 66);
  EXPECT_DOUBLE_EQ(m_cursorPrices.buy, 100.5);
  EXPECT_DOUBLE_EQ(m_cursorPrices.sell, 99.5);
  // Without keyboard trading the cursors neither show nor move.
  m_cursors = {};
  // With the cursors gone, the last-price row falls back from a cursor role to its own role 63.
  EXPECT_EQ(Row(20, 1000).cells[3].role, 63);
  EXPECT_FALSE(m_cursors.IsSet());
}

// The totals cover the whole book and all sums, whatever rows are on screen, so no row number or
// price is passed in.
TEST_F(LadderCellsTest, TheSummaryRowHoldsTheTotals) {
  const LadderRowView v = FillLadderSummary(m_book, m_sums);
  EXPECT_EQ(v.cells[1].text, "5(1)");
  EXPECT_EQ(v.cells[1].role, 50);
  EXPECT_EQ(v.cells[2].text, "12");  // 7 + 3 + 1 + 1, the missing volume left out
  EXPECT_EQ(v.cells[3].text, "1234");
  EXPECT_EQ(v.cells[3].role, 41);
  EXPECT_EQ(v.cells[4].text, "10");
  // Unlike the row at 101.0, which still shows "2(2)", the summary leaves a side blank when none
  // of it is working.
  EXPECT_EQ(v.cells[5].text, " ");  // everything matched
  EXPECT_EQ(v.cells[5].role, 54);
  EXPECT_FALSE(v.cancelBuy || v.cancelSell);
}

// The context points at the rows and sums of the fixture instead of holding its own, so they must
// outlive it and be filled for the prices used in the tests.
class LadderActTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 41 prices from 110.0 down to 90.0, so row r holds 1100 - 5r; the 0 pushed after them is the
    // blank row 41.
    for (int32_t p = 1100; p >= 900; p -= 5) m_rows.prices.push_back(p);
    m_rows.prices.push_back(0);
    const COrder buy = LadderOrder('B', 100.0, 2, 0, 0), sell = LadderOrder('S', 101.0, 1, 0, 0);
    m_sums.AddOrder(&buy);
    m_sums.AddOrder(&sell);
    m_ctx.rows = &m_rows;
    m_ctx.base = 10;
    m_ctx.sums = &m_sums;
  }
  LadderPriceRows m_rows;  // row 20 is 100.0, row 18 is 101.0
  CLadderOrderSums m_sums;
  LadderActContext m_ctx;
};

// Columns 0 and 6 are the cancel buttons, 1 and 2 act for buys, 4 for sells. The flags tell the
// gesture: cancel for a button, place for a click that sends, neither for a right click, which
// cancels only where an order works. Row 25 gives 1100 - 125 = 975, sent as 97.5.
TEST_F(LadderActTest, CellActionsMakeOneRequest) {
  using K = LadderRequestKind;
  struct Case {
    const char* name;
    int row, column;
    bool cancel, place;
    K kind;
    int side;
    double price;
  };
  const std::vector<Case> cases = {
      {"buy quantity places a buy", 20, 1, false, true, K::kSend, 'B', 100.0},
      {"bid volume places a buy", 25, 2, false, true, K::kSend, 'B', 97.5},
      {"ask volume places a sell", 20, 4, false, true, K::kSend, 'S', 100.0},
      {"the price column does nothing", 20, 3, false, true, K::kNone, 0, 0},
      {"a right click on the ask cancels the sells there", 18, 4, false, false, K::kCancelAtPrice,
       'S', 101.0},
      {"a right click where no order works does nothing", 19, 4, false, false, K::kNone, 0, 0},
      {"the buy cancel button", 20, 0, true, false, K::kCancelAtPrice, 'B', 100.0},
      {"the sell cancel button with no sell there", 20, 6, true, false, K::kNone, 0, 0},
      {"a button's cancel on a text cell does nothing", 20, 1, true, false, K::kNone, 0, 0},
      {"the blank row does nothing", 41, 1, false, true, K::kNone, 0, 0},
      {"a row past the ladder does nothing", 42, 1, false, true, K::kNone, 0, 0},
      {"a column past the ladder does nothing", 20, 7, false, true, K::kNone, 0, 0},
  };
  for (const Case& c : cases) {
    const LadderRequest r = LadderCellAct(m_ctx, c.row, c.column, c.cancel, c.place);
    EXPECT_EQ(r.kind, c.kind) << c.name;
    // For a request that does nothing only the kind is checked; its other fields carry no promise
    // here.
    if (c.kind == K::kNone) continue;
    EXPECT_EQ(r.side, c.side) << c.name;
    EXPECT_DOUBLE_EQ(r.price, c.price) << c.name;
    EXPECT_EQ(r.priceType, NX_PT_LIMIT) << c.name;
  }
}

// The interval counts rows, not price: 2 rows of 0.5 make steps of 1.0. Buys go down the ladder
// through rows 20, 22 and 24, sells up through 20, 18 and 16.
TEST_F(LadderActTest, MultiOrderRunsStepAwayFromTheMarketAndStopAtTheEnds) {
  m_ctx.multiMode = true;
  m_ctx.multiCount = 3;
  m_ctx.multiInterval = 2;
  const LadderRequest buy = LadderCellAct(m_ctx, 20, 1, false, true);
  EXPECT_EQ(buy.kind, LadderRequestKind::kSendMany);
  EXPECT_EQ(buy.prices, (std::vector<double>{100.0, 99.0, 98.0}));
  EXPECT_EQ(LadderMultiPrices(m_ctx, 20, 'S'), (std::vector<double>{100.0, 101.0, 102.0}));
  // Near the ends: the top and the blank row give no price.
  EXPECT_EQ(LadderMultiPrices(m_ctx, 2, 'S'), (std::vector<double>{109.0, 110.0}));
  // Row 39 is 90.5 and the next step lands on the blank row 41, so the run ends after one price
  // even though row 40 was stepped over.
  EXPECT_EQ(LadderMultiPrices(m_ctx, 39, 'B'), (std::vector<double>{90.5}));
  // At most the ten prices the window takes.
  m_ctx.multiCount = 30;
  // From row 0 there are 41 priced rows one step apart, so only the cap of ten can stop this run,
  // not the end of the ladder.
  m_ctx.multiInterval = 1;
  EXPECT_EQ(LadderMultiPrices(m_ctx, 0, 'B').size(), 10u);
}

// Buttons have no row, so no price is attached: a market order carries 0.0 just like a cancel, and
// an unknown id yields no request.
TEST(LadderRequestsTest, ButtonsCancelASideOrSendAtTheMarket) {
  using K = LadderRequestKind;
  struct Case {
    int id;
    K kind;
    int side, priceType;
  };
  for (const Case& c : {Case{25100, K::kCancelSide, 'B', 0}, Case{25105, K::kCancelSide, 'S', 0},
                        Case{25101, K::kSend, 'B', NX_PT_MARKET},
                        Case{25104, K::kSend, 'S', NX_PT_MARKET}, Case{25109, K::kNone, 0, 0}}) {
    const LadderRequest r = LadderButtonRequest(c.id);
    EXPECT_EQ(r.kind, c.kind) << c.id;
    EXPECT_EQ(r.side, c.side) << c.id;
    EXPECT_EQ(r.priceType, c.priceType) << c.id;
    EXPECT_EQ(r.price, 0.0) << c.id;
  }
}

TEST(LadderRequestsTest, KeysOfKeyboardTrading) {
  using K = LadderRequestKind;
  // Actions 0 to 6 and 7 ('5' with Shift): not 8, so Shift+Right sends nothing.
  const LadderKeyMap keys = BuildLadderKeyMap({0, 1, 2, 3, 4, 5, 6, 7, 99});
  // The numeric-pad keys are in the map without being asked for: the list holds neither 10 nor 11.
  EXPECT_EQ(keys.at(VK_DIVIDE), 10);
  EXPECT_EQ(keys.at(VK_MULTIPLY), 11);
  EXPECT_EQ(keys.at('5'), 7);
  EXPECT_EQ(keys.count('7'), 0u);
  EXPECT_EQ(keys.size(), 10u);  // 8 actions and the two numeric-pad keys; 99 is no action

  // The two prices differ so that a key reading the wrong cursor would fail.
  const LadderCursorPrices prices{100.5, 99.5};
  struct Case {
    const char* name;
    UINT vk;
    bool shift;
    K kind;
    int side, priceType;
    double price;
    int value;
  };
  const std::vector<Case> cases = {
      {"numeric-pad digit", VK_NUMPAD0 + 7, false, K::kQuickBar, 0, 0, 0, 7},
      {"space cancels both sides", VK_SPACE, false, K::kCancelSide, 'N', 0, 0, 0},
      {"'8' cancels the sells", '8', false, K::kCancelSide, 'S', 0, 0, 0},
      {"numeric-pad '*' cancels the sells", VK_MULTIPLY, false, K::kCancelSide, 'S', 0, 0, 0},
      {"'/' cancels the buys", VK_OEM_2, false, K::kCancelSide, 'B', 0, 0, 0},
      {"numeric-pad '/' cancels the buys", VK_DIVIDE, false, K::kCancelSide, 'B', 0, 0, 0},
      {"Left buys at the buy cursor", VK_LEFT, false, K::kSend, 'B', NX_PT_LIMIT, 100.5, 0},
      {"Right sells at the sell cursor", VK_RIGHT, false, K::kSend, 'S', NX_PT_LIMIT, 99.5, 0},
      {"Shift+Left buys at the market", VK_LEFT, true, K::kSend, 'B', NX_PT_MARKET, 0, 0},
      {"Shift+Right without its action", VK_RIGHT, true, K::kNone, 0, 0, 0, 0},
      {"a key outside the map", 'Q', false, K::kNone, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Fresh cursors for each case, as LadderKeyAct may move the ones it is given.
    LadderCursors cursors{19, 21};
    const LadderKeyResult r = LadderKeyAct(c.vk, c.shift, keys, 20, 101, cursors, prices);
    EXPECT_EQ(r.request.kind, c.kind) << c.name;
    // Side 'N' in a cancel request means both sides, although an order with that side is refused
    // by the sums.
    EXPECT_EQ(r.request.side, c.side) << c.name;
    EXPECT_EQ(r.request.priceType, c.priceType) << c.name;
    EXPECT_DOUBLE_EQ(r.request.price, c.price) << c.name;
    EXPECT_EQ(r.request.value, c.value) << c.name;
    EXPECT_FALSE(r.moved) << c.name;
  }

  // Up from unset cursors on last-price row 20, then Left buys at row 19's price.
  LadderCursors cursors;
  // Both cursors start from the last-price row, then part: the buy goes up to 19 and the sell down
  // to 21.
  const LadderKeyResult up = LadderKeyAct(VK_UP, false, keys, 20, 101, cursors, {});
  EXPECT_TRUE(up.moved);
  EXPECT_EQ(cursors.buy, 19);
  EXPECT_EQ(cursors.sell, 21);
  // Before any row gave the cursor a price, Left sends nothing.
  EXPECT_EQ(LadderKeyAct(VK_LEFT, false, keys, 20, 101, cursors, {}).request.kind, K::kNone);
  // Home is not enabled here; with it enabled it asks for centring.
  EXPECT_FALSE(LadderKeyAct(VK_HOME, false, keys, 20, 101, cursors, {}).centre);
  // Action 9 is the one that enables Home.
  EXPECT_TRUE(LadderKeyAct(VK_HOME, false, BuildLadderKeyMap({9}), 20, 101, cursors, {}).centre);
}

// A press is refused only if it hits the same cell as the last admitted one within the guard time,
// so a double click cannot send two orders.
TEST(LadderClickGuardTest, TheSecondHalfOfADoubleClickSendsNothing) {
  CLadderClickGuard guard;
  EXPECT_TRUE(guard.Admit(20, 1, 1000, 500));
  EXPECT_FALSE(guard.Admit(20, 1, 1200, 500));  // the double click's second press
  EXPECT_TRUE(guard.Admit(20, 2, 1300, 500));   // another cell is another order
  // 1800 - 1300 is exactly 500: a press at the guard time itself is already admitted.
  EXPECT_TRUE(guard.Admit(20, 2, 1800, 500));   // after the guard time
  EXPECT_TRUE(guard.Admit(20, 1, 1900, 500));
  guard.Reset();
  // Only 50 after the last press on this cell; without the Reset it would be refused.
  EXPECT_TRUE(guard.Admit(20, 1, 1950, 500));
  // The tick count wraps.
  CLadderClickGuard wrap;
  EXPECT_TRUE(wrap.Admit(5, 1, 0xFFFFFF00u, 500));
  // The unsigned difference is 0x110, or 272, which is under 500. Comparing the raw ticks would
  // take the second press for an earlier one.
  EXPECT_FALSE(wrap.Admit(5, 1, 0x00000010u, 500));
}

}  // namespace
