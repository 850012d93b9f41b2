// The price ladder's mouse handling: activation clicks, presses and releases, flashes and hovers.

#include "qo/quicktrade/PriceLadderInput.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Row 29 is the only summary row, and keyboardTrading is the one answer a test can change. The
// callbacks do nothing because these tests look only at what the input object returns.
class Host : public IPriceLadderHost {
 public:
  bool IsSummaryRow(int row) const override { return row == 29; }
  bool IsKeyboardTrading() const override { return keyboardTrading; }
  bool IsCentring() const override { return false; }
  void OnLadderButton(int) override {}
  void OnLadderScrolled(int) override {}
  void OnLadderOrder(const LadderPriceOrder&) override {}
  void OnLadderKey(UINT, LPARAM) override {}
  bool keyboardTrading = false;
};

// Forty rows, rows 0-29 visible (29 the summary row), row 20 blank.
class Rows : public ILadderRows {
 public:
  // Ten rows lie below the visible ones, so a limit at the last visible row (29) can be told from
  // one at the end of the grid (39).
  int RowCount() const override { return 40; }
  bool HasPrice(int row) const override { return row != 20; }
  // The text differs for every row, row 10 giving "990", so a price box filled from the wrong row
  // fails the comparison.
  std::string PriceText(int row) const override { return std::to_string(1000 - row); }
  int FirstVisibleRow() const override { return 0; }
  int LastVisibleRow() const override { return 29; }
};

// The order of the cells is kept, so comparisons check a run's direction as well as its rows.
// Columns are dropped.
std::vector<int> RowsOf(const std::vector<LadderCell>& cells) {
  std::vector<int> rows;
  for (const LadderCell& c : cells) rows.push_back(c.row);
  return rows;
}

// With interval 2 and count 3, a run from row 10 covers 10, 12, 14 downwards or 10, 8, 6 upwards.
// multiMode is not set here, so tests that expect runs without setting it depend on its default
// being on.
class PriceLadderInputTest : public ::testing::Test {
 protected:
  PriceLadderInputTest() : input(host, rows) {
    input.Options().multiInterval = 2;
    input.Options().multiCount = 3;
  }
  // host and rows must stay declared before input: members are built in declaration order, and
  // input's constructor takes both. Later changes to host.keyboardTrading are seen by input.
  Host host;
  Rows rows;
  CPriceLadderInput input;
};

}  // namespace

TEST_F(PriceLadderInputTest, LeftPressByClickMode) {
  struct Case {
    const char* name;
    int clickMode;
    bool multi;
    LadderHit hit;
    bool priceBox;
    // Rows expected to flash, in run order. Empty means that the press gives no flash, though it
    // may still fill the price box.
    std::vector<int> flashed;
  };
  const Case cases[] = {
      {"single click, multi-order: a run", 0, true, {10, 1, true}, true, {10, 12, 14}},
      {"single click, one cell", 0, false, {10, 5, true}, true, {10}},
      {"double-click mode: a press only fills the box", 1, true, {10, 1, true}, true, {}},
      {"blank row: box, no flash", 0, true, {20, 1, true}, true, {}},
      {"summary row: no box", 0, false, {29, 3, true}, false, {29}},
      {"button cell: no box, no flash", 0, true, {10, 0, false}, false, {}},
  };
  for (const Case& c : cases) {
    // A new object per case keeps a press or flash from leaking into the next one. multiCount is
    // left alone, so the three-row case also depends on its default.
    CPriceLadderInput in(host, rows);
    in.Options().clickMode = c.clickMode;
    in.Options().multiMode = c.multi;
    in.Options().multiInterval = 2;
    const LadderPress p = in.OnLeftDown(c.hit, 0);
    EXPECT_FALSE(p.ignored) << c.name;
    // The capture is expected even where nothing flashes, such as on the button cell, and the
    // release below then counts as a click.
    EXPECT_TRUE(p.capture) << c.name;
    EXPECT_EQ(p.setPriceBox, c.priceBox) << c.name;
    if (c.priceBox) {
      EXPECT_EQ(p.priceBoxText, std::to_string(1000 - c.hit.row)) << c.name;
    }
    EXPECT_EQ(RowsOf(p.flashed), c.flashed) << c.name;
    EXPECT_TRUE(in.OnLeftUp()) << c.name;
  }
}

TEST_F(PriceLadderInputTest, ActivationClickWithKeyboardTradingIsIgnoredOnce) {
  input.Options().clickMode = 0;
  host.keyboardTrading = true;
  // The first argument says that a click caused the activation, the second that the window was
  // active already. Only true with false, while keyboard trading is on, marks the next press to be
  // ignored.
  input.OnMouseActivate(true, false);
  const LadderPress p = input.OnLeftDown({10, 1, true}, 0);
  EXPECT_TRUE(p.ignored);
  EXPECT_FALSE(p.capture);
  EXPECT_FALSE(p.setPriceBox);
  EXPECT_TRUE(p.flashed.empty());
  // The ignored press must not arm the release, or the activating click would still count as a
  // click.
  EXPECT_FALSE(input.OnLeftUp());
  // A flash begun at time 0 would have ended long before 10000, so an empty result shows that none
  // was recorded.
  EXPECT_TRUE(input.OnFlashTick(10000).empty());
  // The window is active now: the next click acts.
  EXPECT_EQ(RowsOf(input.OnLeftDown({10, 1, true}, 0).flashed), (std::vector<int>{10, 12, 14}));
  EXPECT_TRUE(input.OnLeftUp());

  // Without keyboard trading the activating click acts; a click into an active window or by
  // another activation never sets the flag.
  host.keyboardTrading = false;
  input.OnMouseActivate(true, false);
  EXPECT_FALSE(input.OnLeftDown({10, 1, true}, 0).ignored);
  host.keyboardTrading = true;
  input.OnMouseActivate(true, true);
  input.OnMouseActivate(false, false);
  EXPECT_FALSE(input.ActivationClick());
}

TEST_F(PriceLadderInputTest, ReleaseWithoutPressMakesNoClick) {
  EXPECT_FALSE(input.OnLeftUp());  // pressed in another window
  input.OnLeftDown({10, 1, true}, 0);
  EXPECT_TRUE(input.OnLeftUp());
  // The first release used up the press, so a second one finds nothing to complete.
  EXPECT_FALSE(input.OnLeftUp());
  EXPECT_FALSE(input.OnRightUp(true));
  input.OnRightDown({10, 1, true}, 0);
  EXPECT_FALSE(input.OnRightUp(false));  // released outside the rows
  // Pressing again gives the next release a press of its own, whatever the release outside the
  // rows did to the earlier one.
  input.OnRightDown({10, 1, true}, 0);
  EXPECT_TRUE(input.OnRightUp(true));
}

TEST_F(PriceLadderInputTest, DoubleAndRightClicksFlash) {
  input.Options().clickMode = 1;
  // Column 5 runs upwards, hence 10, 8, 6. In click mode 1 the double-click flashes the run that a
  // single press leaves out.
  EXPECT_EQ(RowsOf(input.OnLeftDouble({10, 5, true}, 0).flashed), (std::vector<int>{10, 8, 6}));
  EXPECT_TRUE(input.OnLeftUp());

  std::vector<LadderCell> flashed;
  // The result is true although nothing flashes, so it does not report whether cells were added to
  // the list.
  EXPECT_TRUE(input.OnRightDouble({10, 1, true}, true, 0, &flashed));
  EXPECT_TRUE(flashed.empty());  // right-button orders off
  input.Options().rightOrders = true;
  EXPECT_TRUE(input.OnRightDouble({10, 1, true}, true, 0, &flashed));
  EXPECT_EQ(RowsOf(flashed), std::vector<int>{10});  // one cell, also in multi-order mode
  EXPECT_FALSE(input.OnRightDouble({10, 1, true}, false, 0, nullptr));

  input.Options().clickMode = 0;
  // rightOrders is still on from above. With click mode 0 the single right press flashes, again
  // one cell only.
  EXPECT_EQ(RowsOf(input.OnRightDown({10, 1, true}, 0).flashed), std::vector<int>{10});
  // An ignored right press over a row skips the capture; outside the rows it still captures.
  host.keyboardTrading = true;
  input.OnMouseActivate(true, false);
  EXPECT_FALSE(input.OnRightDown({10, 1, true}, 0).capture);
  // The ignored press above consumed the activation flag, so it has to be set again for the press
  // outside the rows.
  input.OnMouseActivate(true, false);
  const LadderPress off = input.OnRightDown({-1, -1, false}, 0);
  EXPECT_TRUE(off.ignored);
  EXPECT_TRUE(off.capture);
}

TEST_F(PriceLadderInputTest, FlashesEndOnTheTickAfterTheirLife) {
  input.Options().clickMode = 0;
  input.OnLeftDown({10, 1, true}, 1000);
  // At 1500 the age is exactly 500 and the flash stays; at 1501 it is 501 and the flash ends.
  // Ended cells are handed out once, so the tick at 1600 returns none.
  EXPECT_TRUE(input.OnFlashTick(1500).empty());
  EXPECT_EQ(RowsOf(input.OnFlashTick(1501)), (std::vector<int>{10, 12, 14}));
  EXPECT_TRUE(input.OnFlashTick(1600).empty());
}

TEST_F(PriceLadderInputTest, HoversMoveWithTheMouse) {
  LadderHoverChange ch = input.OnMouseMove({10, 1, true});
  EXPECT_TRUE(ch.left.empty());
  EXPECT_EQ(RowsOf(ch.hovered), (std::vector<int>{10, 12, 14}));
  EXPECT_TRUE(input.OnMouseMove({10, 1, true}).hovered.empty());  // same cell: nothing new
  EXPECT_EQ(RowsOf(input.Hovered()), (std::vector<int>{10, 12, 14}));

  // Only the column changes, yet the whole hover is replaced: the comparison is by cell, and
  // column 5 runs the other way.
  ch = input.OnMouseMove({10, 5, true});
  EXPECT_EQ(RowsOf(ch.left), (std::vector<int>{10, 12, 14}));
  EXPECT_EQ(RowsOf(ch.hovered), (std::vector<int>{10, 8, 6}));

  // The run would be 26, 28, 30, but row 30 lies beyond the last visible row, 29.
  ch = input.OnMouseMove({26, 1, true});  // runs no further than the last visible row
  EXPECT_EQ(RowsOf(ch.hovered), (std::vector<int>{26, 28}));
  EXPECT_TRUE(input.OnMouseMove({20, 1, true}).hovered.empty());  // blank row first
  EXPECT_TRUE(input.OnMouseMove({29, 3, true}).hovered.empty());  // summary row

  input.OnMouseMove({10, 1, true});
  ch = input.OnMouseMove({-1, -1, false});  // no row: every hover ends
  EXPECT_EQ(RowsOf(ch.left), (std::vector<int>{10, 12, 14}));
  EXPECT_TRUE(input.Hovered().empty());

  input.Options().multiMode = false;
  EXPECT_EQ(RowsOf(input.OnMouseMove({10, 1, true}).hovered), std::vector<int>{10});
  // A blank row gets no hover of its own, but moving onto it must still end the old one.
  ch = input.OnMouseMove({20, 1, true});
  EXPECT_EQ(RowsOf(ch.left), std::vector<int>{10});
  EXPECT_TRUE(ch.hovered.empty());
  EXPECT_TRUE(input.OnMouseMove({29, 1, true}).hovered.empty());
  EXPECT_TRUE(input.OnMouseMove({11, 0, false}).hovered.empty());  // button cell
}

TEST_F(PriceLadderInputTest, RowsMadeAnewForgetFlashesAndHovers) {
  input.Options().clickMode = 0;
  input.OnLeftDown({10, 1, true}, 1000);
  input.OnMouseMove({10, 1, true});
  // This must also drop the remembered mouse cell. Otherwise the last move in this test would
  // count as staying on the same cell and hover nothing.
  input.ForgetCells();
  EXPECT_TRUE(input.Hovered().empty());
  EXPECT_TRUE(input.OnFlashTick(5000).empty());  // no old flash ends on a new cell
  // The cell still under the mouse hovers again, though the mouse has not left it.
  EXPECT_EQ(RowsOf(input.OnMouseMove({10, 1, true}).hovered), (std::vector<int>{10, 12, 14}));
}

TEST_F(PriceLadderInputTest, TheEarlierGridsNeitherCopyNorCaptureAndClickOnEveryRelease) {
  input.Options().earlier = true;
  input.Options().clickMode = 0;
  input.Options().multiMode = false;
  host.keyboardTrading = true;
  input.OnMouseActivate(true, false);
  // Keyboard trading is on and a click activated the window, but in earlier mode the flag stays
  // clear and the next press acts.
  EXPECT_FALSE(input.ActivationClick());
  const LadderPress p = input.OnLeftDown({10, 1, true}, 0);
  EXPECT_FALSE(p.ignored);
  EXPECT_FALSE(p.capture);
  EXPECT_FALSE(p.setPriceBox);
  EXPECT_EQ(RowsOf(p.flashed), std::vector<int>{10});
  EXPECT_TRUE(input.OnLeftUp());
  EXPECT_TRUE(input.OnLeftUp()) << "a release without its press";
  EXPECT_FALSE(input.OnRightDown({10, 1, true}, 0).capture);
  EXPECT_TRUE(input.OnRightUp(true));
  // No press is tracked in this mode, so a repeated right release still clicks; only the flag for
  // a release outside the rows stops it.
  EXPECT_TRUE(input.OnRightUp(true));
  EXPECT_FALSE(input.OnRightUp(false));
}
