// The board's column lists, counts and widths, the computed arbitrage fields with their flash,
// and the arbitrage basket's legs.

#include <gtest/gtest.h>

#include "qo/optionboard/OptionBoardColumns.h"

namespace {

using namespace optioncolumns;

// Six quote field ids. The computed arbitrage fields have the ids 1000 to 1003, so the two kinds
// cannot collide in one list.
const std::vector<int> kDefault = {49, 50, 48, 78, 51, 52};

TEST(OptionBoardColumnsTest, ComputedFieldsFollowTheQuoteFieldsOnlyInTheTBoard) {
  struct Case {
    bool arbitrage;
    int showType;
    size_t count;
  };
  // Only arbitrage together with show type 1 adds the four computed fields, 6 + 4 = 10; with
  // either condition missing the list stays at 6.
  for (const Case c : {Case{true, 1, 10}, Case{true, 2, 6}, Case{true, 3, 6}, Case{false, 1, 6}}) {
    const std::vector<int> shown = AppendArbitrageFields(kDefault, c.arbitrage, c.showType);
    ASSERT_EQ(shown.size(), c.count) << c.showType;
    EXPECT_TRUE(std::equal(kDefault.begin(), kDefault.end(), shown.begin()));
    if (c.count == 10)
      EXPECT_EQ(std::vector<int>(shown.begin() + 6, shown.end()),
                (std::vector<int>{1000, 1001, 1002, 1003}));
  }
  // Computed ids a page file holds come once, after the quote fields.
  EXPECT_EQ(AppendArbitrageFields({1001, 49}, true, 1),
            (std::vector<int>{49, 1000, 1001, 1002, 1003}));
  // The split keeps the complete list for display and a second one with the quote fields alone.
  const FieldLists lists = SplitFieldList(AppendArbitrageFields(kDefault, true, 1));
  EXPECT_EQ(lists.quote, kDefault);
  EXPECT_EQ(lists.shown.size(), 10u);
  EXPECT_FALSE(FieldListDiffers(kDefault, kDefault));
  // Order counts: the same six ids with the last two swapped are a different list, and so is a
  // shorter list that matches from the start.
  EXPECT_TRUE(FieldListDiffers(kDefault, {49, 50, 48, 78, 52, 51}));
  EXPECT_TRUE(FieldListDiffers(kDefault, {49, 50}));
  // Title ids run in step with the field ids, 1000 to 43451 and 1003 to 43454. 0 means that the
  // field has no computed title.
  EXPECT_EQ(ArbitrageTitleId(1000), 43451u);
  EXPECT_EQ(ArbitrageTitleId(1003), 43454u);
  EXPECT_EQ(ArbitrageTitleId(999), 0u);
}

TEST(OptionBoardColumnsTest, ColumnCountsBySideAndLayout) {
  CountInputs in;
  in.hasSeries = true;
  in.settingsCount = 6;
  in.shownCount = 10;
  in.quoteCount = 6;
  in.callRows = 21;
  in.putRows = 20;
  ColumnCounts c = CountColumns(in);
  // In the T board the put grid counts the shown fields, computed ones included, while the call
  // grid counts the settings list of 6.
  EXPECT_EQ(c.put, 10) << "the T board's put grid has the computed columns";
  EXPECT_EQ(c.call, 6);
  EXPECT_EQ(ColumnCount(in), 10);
  in.showType = 3;
  c = CountColumns(in);
  // Outside the T board the put grid falls back to the quote count, although shownCount is still
  // 10.
  EXPECT_EQ(c.put, 6);
  EXPECT_EQ(ColumnCount(in), 6);
  in.settingsCount = 0;
  EXPECT_EQ(CountColumns(in).call, 6) << "an empty settings list takes the put grid's count";
  // Transposed, the rows become columns and both grids take the larger row count: 21 calls against
  // 20 puts gives 21 for each.
  in.transposed = true;
  c = CountColumns(in);
  EXPECT_EQ(c.call, 21);
  EXPECT_EQ(c.put, 21);
  in.hasSeries = false;
  // Having no series overrides everything else, the transposed counts included.
  EXPECT_EQ(ColumnCount(in), 0);
}

TEST(OptionBoardColumnsTest, PlanPutsComputedColumnsInThePutGridAndKeepsStoredWidths) {
  const std::vector<int> shown = AppendArbitrageFields({49, 50}, true, 1);
  const std::vector<int> storedCall = {77};  // one width stored for two columns
  const std::vector<int> storedPut = {60, 61, 62, 63, 64, 65};
  // The inputs hold pointers to the lists above, so these must outlive each PlanColumns call that
  // uses them.
  PlanInputs in;
  in.shown = &shown;
  in.title = [](int f) { return "t" + std::to_string(f); };
  // The two widths differ so that a result shows which kind of field was measured: 55 for a
  // computed field, 40 for a quote field.
  in.measure = [](int f) { return static_cast<unsigned>(f >= 1000 ? 55 : 40); };
  in.storedCall = &storedCall;
  in.storedPut = &storedPut;
  ColumnPlan plan = PlanColumns(in);
  EXPECT_EQ(plan.callTitles, (std::vector<std::string>{"t49", "t50"}));
  ASSERT_EQ(plan.putTitles.size(), 6u);
  EXPECT_EQ(plan.putTitles[5], "t1003");
  EXPECT_EQ(plan.titles.size(), 6u);
  // While auto-fit is on, the stored widths, 77 among them, are ignored.
  EXPECT_EQ(plan.callUse, (std::vector<unsigned>{40, 40})) << "auto-fit: measured";
  EXPECT_EQ(plan.putUse, (std::vector<unsigned>{40, 40, 55, 55, 55, 55}));

  in.autoFit = false;
  plan = PlanColumns(in);
  EXPECT_EQ(plan.callUse, (std::vector<unsigned>{77, 40}))
      << "the user's widths; a column without one measured";
  // All six put columns have a stored width here, so none falls back to its measured one.
  EXPECT_EQ(plan.putUse, (std::vector<unsigned>{60, 61, 62, 63, 64, 65}));
  EXPECT_EQ(plan.putMeasured[2], 55u) << "measured widths stay the fitted ones";

  in.showType = 2;
  // The list holds a computed id on purpose: show type 2 has to filter it out of the titles even
  // when the caller passes it in.
  const std::vector<int> withComputed = {49, 1000};
  in.shown = &withComputed;
  plan = PlanColumns(in);
  EXPECT_EQ(plan.titles, (std::vector<std::string>{"t49"}))
      << "outside the T board the title list has no computed field";
}

TEST(OptionBoardColumnsTest, ArbitrageValuesOfARow) {
  ArbitrageQuotes q;
  q.haveCallPut = q.haveFuture = true;
  q.strike = 21700;
  q.callBid = 120;
  q.callAsk = 125;
  q.putBid = 95;
  q.putAsk = 98.5;
  q.futureBid = 21731;
  q.futureAsk = 21733;
  // Buying the call at its ask and selling the put at its bid costs strike + 125 - 95 = 21730.
  // Field 1001 is the future's bid less that, 21731 - 21730 = 1. The opposite side sells the call
  // at its bid and buys the put at its ask, 21700 + 120 - 98.5 = 21721.5, and field 1003 takes the
  // future's ask from it, giving -11.5.
  EXPECT_DOUBLE_EQ(ArbitrageValue(1000, q), 21700 + 125 - 95);
  EXPECT_DOUBLE_EQ(ArbitrageValue(1001, q), 21731 - 21730.0);
  EXPECT_DOUBLE_EQ(ArbitrageValue(1002, q), 21700 + 120 - 98.5);
  EXPECT_DOUBLE_EQ(ArbitrageValue(1003, q), 21721.5 - 21733);

  struct Case {
    const char* what;
    void (*spoil)(ArbitrageQuotes&);
    bool buyMissing, sellMissing;
  };
  // A missing quote blanks only the pair of fields built on it: the call ask feeds 1000 and 1001,
  // the put ask 1002 and 1003. A trial match, a missing key or a missing strike blanks all four.
  // That includes 1000 and 1002 without a future key, though their sums do not use the future's
  // price.
  const Case cases[] = {
      {"call ask --", [](ArbitrageQuotes& x) { x.callAsk = kMissing; }, true, false},
      {"put ask --", [](ArbitrageQuotes& x) { x.putAsk = kMissing; }, false, true},
      {"trial match", [](ArbitrageQuotes& x) { x.trialMatch = true; }, true, true},
      {"no put key", [](ArbitrageQuotes& x) { x.haveCallPut = false; }, true, true},
      {"no future key", [](ArbitrageQuotes& x) { x.haveFuture = false; }, true, true},
      {"zero strike read as none", [](ArbitrageQuotes& x) { x.strike = kMissing; }, true, true},
  };
  for (const Case& c : cases) {
    // Each case spoils its own copy, so the cases do not add up.
    ArbitrageQuotes s = q;
    c.spoil(s);
    // Comparing with == works because kMissing is an ordinary value; a NaN would never equal
    // itself.
    EXPECT_EQ(ArbitrageValue(1000, s) == kMissing, c.buyMissing) << c.what;
    EXPECT_EQ(ArbitrageValue(1001, s) == kMissing, c.buyMissing) << c.what;
    EXPECT_EQ(ArbitrageValue(1002, s) == kMissing, c.sellMissing) << c.what;
    EXPECT_EQ(ArbitrageValue(1003, s) == kMissing, c.sellMissing) << c.what;
  }
  // Unlike a missing future key, a missing future bid blanks 1001 and leaves 1000 standing.
  ArbitrageQuotes noFutureBid = q;
  noFutureBid.futureBid = kMissing;
  EXPECT_EQ(ArbitrageValue(1001, noFutureBid), kMissing);
  EXPECT_NE(ArbitrageValue(1000, noFutureBid), kMissing);

  // Either sign of a missing price is enough: the INT32_MIN raw value beside a readable text, or a
  // text that is no number beside a usable raw value.
  EXPECT_EQ(PriceOf(INT32_MIN, "125"), kMissing);
  EXPECT_EQ(PriceOf(125, "--"), kMissing);
  EXPECT_EQ(PriceOf(0, ""), kMissing);
  EXPECT_EQ(PriceOf(0, "x"), kMissing);
  // The price comes from the text; the raw 1255 carries no decimal point of its own.
  EXPECT_DOUBLE_EQ(PriceOf(1255, "125.5"), 125.5);
}

TEST(OptionBoardColumnsTest, AChangedValueFlashesForTwoTicks) {
  double last = 0;
  int flag = 0, countdown = 0;
  // The cell only points at the three variables, so the functions change the caller's own state
  // and the variables must outlive the cell.
  const FlashCell cell{&last, &flag, &countdown};
  EXPECT_TRUE(NoteValue(cell, 30.5, true));
  EXPECT_EQ(flag, 1);
  EXPECT_FALSE(TickFlash(cell)) << "first tick: still lit";
  EXPECT_EQ(flag, 1);
  EXPECT_TRUE(TickFlash(cell)) << "second tick: ends and redraws";
  EXPECT_EQ(flag, 0);
  // A tick on an unlit cell reports nothing, so TickFlash returns true once per flash and a caller
  // redraws once.
  EXPECT_FALSE(TickFlash(cell));
  EXPECT_FALSE(NoteValue(cell, 30.5, true)) << "the same value lights nothing";
  EXPECT_EQ(flag, 0);
  EXPECT_TRUE(NoteValue(cell, 31, false));
  EXPECT_EQ(flag, 0) << "a change without flashing is only remembered";
  EXPECT_EQ(last, 31);
}

TEST(OptionBoardColumnsTest, BasketLegsAndTheirSize) {
  // A usable record is code, name and multiplier. MTX has just two entries, so its 50 stands in
  // the name's place and is not taken as a multiplier.
  const std::vector<std::vector<std::string>> records = {
      {"TX", "臺股期貨", "200"}, {"TXO", "臺指選擇權", "50"}, {"MTX", "50"}, {"ZZ", "x", "0"}};
  // The two characters before the dot are dropped, whether they are *1 or 00. TF has no such form
  // and gives an empty code.
  EXPECT_EQ(FutureProductCode("FITX*1.TF"), "FITX");
  EXPECT_EQ(FutureProductCode("FITX00.TF"), "FITX") << "a future chosen in the selector";
  EXPECT_EQ(FutureProductCode("FIMTX00.TF"), "FIMTX");
  EXPECT_EQ(FutureProductCode("TF"), "");
  EXPECT_EQ(FutureProductCode(""), "");
  EXPECT_EQ(OptionProductCode("TXO21500X6.TF"), "TXO");
  EXPECT_EQ(OptionProductCode("TXO"), "");
  // The ratio is the future's multiplier over the option's, 200 / 50 = 4 options for one future. 0
  // stands for no usable ratio.
  EXPECT_EQ(ContractSizeRatio(records, "TX", "TXO"), 4);
  EXPECT_EQ(ContractSizeRatio(records, "tx", "txo"), 4) << "codes compare without case";
  EXPECT_EQ(ContractSizeRatio(records, "MTX", "TXO"), 0) << "a record without its multiplier is skipped";
  EXPECT_EQ(ContractSizeRatio(records, "TX", "ZZ"), 0) << "no division by a zero multiplier";
  EXPECT_EQ(ContractSizeRatio(records, "TX", "QQ"), 0);
  // The product code is kept and the given 12 replaces the *1 or 00. Without a product code the id
  // stays empty.
  EXPECT_EQ(BasketFutureId("FITX*1.TF", "12"), "FITX12.TF");
  EXPECT_EQ(BasketFutureId("FIMTX00.TF", "12"), "FIMTX12.TF");
  EXPECT_EQ(BasketFutureId("", "12"), "");

  BasketPlan plan;
  // The legs match the sum behind field 1001: buy the call at its ask, sell the put at its bid and
  // sell the future. The ratio of 4 goes to the option legs against one future.
  ASSERT_TRUE(PlanBasket(1001, "125", "95", 4, plan));
  EXPECT_EQ(plan.call.side, 'B');
  EXPECT_EQ(plan.put.side, 'S');
  EXPECT_EQ(plan.future.side, 'S');
  EXPECT_EQ(plan.call.quantity, 4);
  EXPECT_EQ(plan.future.quantity, 1);
  // Filling the same plan again must turn all three sides round, so nothing of the first basket
  // may remain.
  ASSERT_TRUE(PlanBasket(1003, "120", "98", 4, plan));
  EXPECT_EQ(plan.call.side, 'S');
  EXPECT_EQ(plan.put.side, 'B');
  EXPECT_EQ(plan.future.side, 'B');
  EXPECT_FALSE(PlanBasket(1001, "--", "95", 4, plan)) << "a call ask of -- sends nothing";
  // The prices are good, but 1000 is a price built from the options alone, not a difference to the
  // future, so it has no basket.
  EXPECT_FALSE(PlanBasket(1000, "125", "95", 4, plan));

  DealCodes codes;
  struct Case {
    int type, sub;
    bool ok;
    int kind, second;
  };
  for (const Case c : {Case{1, 0, true, 0, 255}, Case{2, 0, true, 1, 5}, Case{3, 1, true, 2, 6},
                       Case{12, 0, true, 5, 255}, Case{16, 201, true, 4, 255},
                       Case{7, 0, false, 0, 0}}) {
    // The object is shared by all cases. Without this reset the refused type 7 would still show
    // the 4 and 255 of the case before it.
    codes = {};
    EXPECT_EQ(DealCodesOf(c.type, c.sub, codes), c.ok) << c.type;
    EXPECT_EQ(codes.dealKind, c.kind) << c.type;
    EXPECT_EQ(codes.second, c.second) << c.type;
  }
}

// The grids' columns: from the first scrolled column rightwards, or anchored at the right edge
// from the last column leftwards; the call grid's block ends at its right edge.
TEST(OptionBoardColumnsTest, ColumnLayoutFromTheLeftOrAnchoredAtTheRight) {
  ColumnLayoutInputs in;
  in.widths = {40, 50, 60, 70};
  in.right = 150;
  struct Span {
    int left, right;
    bool shown, full;
  };
  auto check = [](const ColumnLayout& got, std::vector<Span> want, const char* what) {
    ASSERT_EQ(got.spans.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got.spans[i].shown, want[i].shown) << what << " column " << i;
      // Positions of a hidden column are not compared, so the zeros in the expected spans are mere
      // fillers.
      if (!want[i].shown) continue;
      EXPECT_EQ(got.spans[i].left, want[i].left) << what << " column " << i;
      EXPECT_EQ(got.spans[i].right, want[i].right) << what << " column " << i;
      EXPECT_EQ(got.spans[i].full, want[i].full) << what << " column " << i;
    }
  };
  // 40 + 50 + 60 ends exactly at the right edge of 150, so the third column is still full, and the
  // fourth would start at the edge and is hidden.
  check(LayoutColumns(in), {{0, 40, true, true}, {40, 90, true, true}, {90, 150, true, true},
                            {0, 0, false, false}},
        "from column 0, the fourth past the edge");
  in.firstScrolled = 1;
  // Starting with column 1, the last column would run from 110 to 180. It is cut at 150, which
  // makes it shown but not full.
  check(LayoutColumns(in), {{0, 0, false, false}, {0, 50, true, true}, {50, 110, true, true},
                            {110, 150, true, false}},
        "scrolled by one, the last clipped");
  in.mode = 2;
  in.anchor = 3;
  ColumnLayout anchored = LayoutColumns(in);
  // Counted back from 150: 150 - 70 = 80, 80 - 60 = 20, and 20 - 50 = -30, which is cut to 0. That
  // leaves no room for column 0.
  check(anchored, {{0, 0, false, false}, {0, 20, true, false}, {20, 80, true, true},
                   {80, 150, true, true}},
        "anchored: the last ends at the right edge, the one crossing the left clipped");
  EXPECT_EQ(anchored.firstScrolled, 1) << "the clipped column becomes the first scrolled";
  EXPECT_FALSE(AnchoredColumnsFit(in, anchored));
  in.right = 300;
  anchored = LayoutColumns(in);
  EXPECT_EQ(anchored.firstScrolled, 0) << "every column fits";
  // When all 220 fit into 300, the block starts at the left after all, not at 300 - 220 = 80.
  EXPECT_EQ(anchored.spans[0].left, 0);
  EXPECT_TRUE(AnchoredColumnsFit(in, anchored));

  // The call grid: a narrower block ends at the right edge.
  in.mode = 1;
  in.firstScrolled = 0;
  in.leftJustified = false;
  // In this mode the block does move: it starts at 300 - 220 = 80.
  check(LayoutColumns(in), {{80, 120, true, true}, {120, 170, true, true}, {170, 230, true, true},
                            {230, 300, true, true}},
        "pushed right");
  in.right = 150;
  // 150 - 220 would give -70; the start is held at 0 so that the first column stays visible.
  EXPECT_EQ(LayoutColumns(in).spans[0].left, 0) << "a block wider than the grid starts at the left";
  in.widths.clear();
  EXPECT_TRUE(LayoutColumns(in).spans.empty());
}

}  // namespace
