// The edition's stock holdings page: the cells, links and prepared orders of a holding as
// tables over its holding block, the currency totals and amount texts, the requery broadcast
// rule, and the page against the loopback broker (a matched buy becomes a row; the totals list
// sums it; a link prepares the sell).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "qo/report/QotRecItemButton.h"
#include "qo/report/RuvoStockHoldingRules.h"
#include "qo/report/TreeReportHeader.h"
#include "qo/report/ViewRuvoStockHolding.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qo/session/TradeSvcBase.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeColor.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportPaintManager.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Dc.h"
#include "win/Sync.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "RuvoStockViewFixture.h"

namespace {

// A stock holding of 2330 (lots of 1000) with the given holding words.
COrder RuvoHolding(std::initializer_list<std::pair<int, int>> words, double price = 0) {
  // Words not listed keep what COrder's constructor gives them, and the expectations below count
  // on that being zero. Leaving out the price gives 0, the state before a first quote.
  COrder order;
  order.m_nDealType = 0;
  order.m_nTradeType = 0;
  order.m_strSymbol = "2330";
  order.m_dCurPrice = price;
  for (const auto& [word, value] : words) order.m_nHolding[word] = value;
  return order;
}

// One expectation for RuvoHoldingCell: the value and the link flag for a column at a permission
// level. The name is printed when a check fails.
struct RuvoCellCase {
  const char* name;
  int column;
  int permission;
  double value;
  bool link;
};

TEST(RuvoStockHoldingRules, CellsShowUnitsOddSharesAndLinks) {
  // HQ0 3500 held, HQ1 3000 sellable, HQ3 1000 day-traded, HQ5 2000 bought, HQ18 500 odd,
  // HQ20 1500, HQ9 2000 > HQ17 1000.
  const COrder order = RuvoHolding({{0, 3500}, {1, 3000}, {3, 1000}, {5, 2000}, {18, 500},
                                {20, 1500}, {9, 2000}, {17, 1000}, {19, 40}});
  // Unit columns drop the part below a lot of 1000: HQ0 3500 gives 3, and its 500 odd shares
  // appear in column 9 from HQ18. Column 10 shows the remainder of a word, so HQ20 1500 gives 500.
  // Column 27 shows a magnitude: HQ8 0 against HQ17 1000 gives 1 and not -1, and the value is
  // there even though the cell has no link.
  const RuvoCellCase cases[] = {
      {"held units, linked", 3, 0, 3, true},
      {"day-trade units linked with a permission", 5, 1, 1, true},
      {"day-trade units not linked without one", 5, 0, 1, false},
      {"buy-back linked only at permission 2", 7, 1, 2, false},
      {"buy-back at permission 2", 7, 2, 2, true},
      {"sellable units", 8, 0, 3, false},
      {"odd shares as they stand", 9, 0, 500, true},
      {"odd part of a word", 10, 0, 500, false},
      {"odd shares word 19", 14, 0, 40, false},
      {"margin sell linked when HQ9 > HQ17", 18, 0, 2, true},
      {"short buy-back not then", 27, 0, 1, false},
      {"the symbol is a link", 0, 0, 0, true},
      {"the price is a link", 2, 0, 0, true},
  };
  // The value and the link are checked apart, because a cell without permission still shows its
  // number; only the link goes.
  for (const RuvoCellCase& c : cases) {
    const RUVO_HOLDING_CELL cell = RuvoHoldingCell(order, c.column, c.permission);
    EXPECT_DOUBLE_EQ(cell.dValue, c.value) << c.name;
    EXPECT_EQ(cell.bLink, c.link) << c.name;
  }
  // The copy keeps all quantities and changes only the symbol. Columns 0 and 3 were linked above,
  // so losing both links at permission 2 shows that a link needs a valid symbol whatever is held.
  COrder invalid = order;
  invalid.m_strSymbol = "";
  EXPECT_FALSE(RuvoHoldingCell(invalid, 0, 2).bLink);
  EXPECT_FALSE(RuvoHoldingCell(invalid, 3, 2).bLink);
}

TEST(RuvoStockHoldingRules, MarketValuesAndTheButtonsAction) {
  // Cash adds whole and odd shares: HQ1 2000 + HQ19 30 = 2030, times 600 is 1,218,000. Margin
  // takes HQ7 (3 lots, 1,800,000) and short takes HQ13 (1 lot, 600,000).
  const COrder order = RuvoHolding({{1, 2000}, {19, 30}, {7, 3000}, {13, 1000}}, 600);
  const RUVO_MARKET_VALUES v = RuvoHoldingMarketValues(order);
  EXPECT_DOUBLE_EQ(v.dCash, 2030 * 600.0);
  EXPECT_DOUBLE_EQ(v.dMargin, 3 * 1000 * 600.0);
  EXPECT_DOUBLE_EQ(v.dShort, 1 * 1000 * 600.0);
  // The price defaults to 0 here, so a margin holding of 3000 must still be worth nothing.
  const RUVO_MARKET_VALUES none = RuvoHoldingMarketValues(RuvoHolding({{7, 3000}}));
  EXPECT_DOUBLE_EQ(none.dMargin, 0) << "no credit value before the first quote";
  // The cash value column has to agree with the market value function, as both present the same
  // figure.
  EXPECT_DOUBLE_EQ(RuvoHoldingCell(order, kRuvoHoldingCashValueColumn, 0).dValue, v.dCash);

  // Cash shares to sell (HQ1) and day-traded shares (HQ3) do not by themselves give the button an
  // action.
  EXPECT_FALSE(RuvoHoldingHasAction(RuvoHolding({{1, 1000}, {3, 1000}})));
  // One share in a single one of these words is enough; no full lot is needed.
  for (int word : {0, 6, 12, 9, 17})
    EXPECT_TRUE(RuvoHoldingHasAction(RuvoHolding({{word, 1}}))) << word;
}

// One click: the market, column, permission and cell value go in; the side, order type and volume
// in shares are expected back. Sides are compared as character codes, 'S', 'B' or 'N'.
struct RuvoClickCase {
  const char* name;
  int market;
  int column;
  int permission;
  int cellValue;
  int side;
  int kind;
  int volume;
};

TEST(RuvoStockHoldingRules, AClickedLinkPreparesItsOrder) {
  // HQ0 3000, HQ3 1000 > HQ4 500: sellable-A 3000; HQ5 4000, HQ2 1000; HQ18 700, HQ23 200;
  // HQ6 5000, HQ10 1000; HQ9 9, HQ16 4; HQ12 3000, HQ14 1000; HQ8 7, HQ17 2.
  const std::initializer_list<std::pair<int, int>> words = {
      {0, 3000}, {3, 1000}, {4, 500}, {5, 4000}, {2, 1000}, {18, 700}, {23, 200}, {6, 5000},
      {10, 1000}, {9, 9}, {16, 4}, {12, 3000}, {14, 1000}, {8, 7}, {17, 2}};
  // Volumes are differences of two words. Without permission the held units give 3000 - 500 =
  // 2500, cut to whole lots, so 2000. Buying back the day trade gives 4000 - 1000 = 3000, and odd
  // shares 700 - 200 = 500. The quantities at columns 18 and 27 are plain magnitudes, |9 - 4| = 5
  // and |7 - 2| = 5, and are not cut to lots.
  const RuvoClickCase cases[] = {
      {"sell the held units", 0, 3, 1, 0, 'S', 0, 3000},
      {"without permission HQ0 - HQ4", 0, 3, 0, 0, 'S', 0, 2000},
      {"buy back the day trade", 0, 7, 2, 0, 'B', 0, 3000},
      {"odd shares sell", 0, 9, 0, 0, 'S', 0, 500},
      {"margin sell", 0, 16, 0, 0, 'S', 5, 4000},
      {"short quantity |HQ9 - HQ16|", 0, 18, 0, 0, 'S', 6, 5},
      {"short buy back", 0, 23, 0, 0, 'B', 6, 2000},
      {"margin quantity |HQ8 - HQ17|", 0, 27, 0, 0, 'B', 5, 5},
      {"the symbol: a sell of nothing", 0, 0, 0, 0, 'S', 0, 0},
      {"other markets take the cell value at 18", 2, 18, 0, 7, 'N', 0, 7},
      {"other markets take the computed units (options count single shares)", 2, 3, 1, 0, 'N', 0,
       3000},
  };
  for (const RuvoClickCase& c : cases) {
    COrder order = RuvoHolding(words, 612.5);
    order.m_nDealType = c.market;
    // The order starts without a side, so an 'S' or 'B' afterwards can only come from the call,
    // and 'N' means that no side was chosen.
    order.m_nSide = NX_SIDE_NONE;
    RuvoHoldingClickOrder(order, c.column, c.permission, c.cellValue, 1);
    EXPECT_EQ(order.m_nSide, c.side) << c.name;
    EXPECT_EQ(order.m_nOrderType, c.kind) << c.name;
    EXPECT_EQ(order.m_nVolume, c.volume) << c.name;
    // The price comes from the holding's current price and the tag marks the order as prefilled.
    // Both hold for each case, even the symbol link, whose volume is 0.
    EXPECT_DOUBLE_EQ(order.m_dPrice, 612.5) << c.name;
    EXPECT_EQ(order.m_nExtra, kRuvoPrefilledTag) << c.name;
  }
  // The helper sets the trade type to 0, so the 11 is written by the click on the odd share
  // column.
  COrder odd = RuvoHolding(words);
  RuvoHoldingClickOrder(odd, 9, 0, 0, 1);
  EXPECT_EQ(odd.m_nTradeType, 11) << "odd shares go as an odd-lot order";
}

TEST(RuvoStockHoldingRules, CurrencyTotalsAndAmountTexts) {
  CRuvoCurrencyTotals totals;
  EXPECT_FALSE(totals.HasRows());
  // The two TWD holdings add up to 1000 x 100 + 2000 x 10 = 120,000. Only the first carries a
  // display name, and the second must not wipe it out, or the text would lose its "NT$".
  COrder a = RuvoHolding({{1, 1000}}, 100);
  a.m_strCurrency = "TWD";
  a.m_strCurrencyName = "NT$";
  COrder b = RuvoHolding({{1, 2000}}, 10);
  b.m_strCurrency = "TWD";
  COrder other = RuvoHolding({{1, 1000}}, 5);
  other.m_strCurrency = "USD";
  // A holding without a currency must not leak into another total: USD stays at 5,000 and does not
  // become 10,000.
  COrder none = RuvoHolding({{1, 1000}}, 5);
  for (const COrder* o : {&a, &b, &other, &none}) totals.Add(*o);
  EXPECT_TRUE(totals.HasRows());
  EXPECT_DOUBLE_EQ(totals.Total("TWD"), 120000);
  EXPECT_DOUBLE_EQ(totals.Total("USD"), 5000) << "counted though never shown";
  EXPECT_EQ(totals.Text("TWD"), "NT$ 120,000.00");
  // A currency that never contributed is shown by its code with a zero amount.
  EXPECT_EQ(totals.Text("CNY"), "CNY 0.00");
  // A reset clears the sums but not the fact that rows were added, so HasRows and a total of zero
  // can go together.
  totals.ResetTotals();
  EXPECT_DOUBLE_EQ(totals.Total("TWD"), 0);
  EXPECT_TRUE(totals.HasRows());

  // The amounts are a list with fixed positions. The cell text picks a position from row and
  // column: column 1 reads position 5 in row 0 and position 4 in row 1.
  std::vector<std::string> amounts(11);
  amounts[5] = "1234567";  // TradeAmt
  amounts[4] = "2000000";  // OriginalTradeAmt
  amounts[10] = "166.456";  // Mainrate
  EXPECT_EQ(RuvoAmountCellText(amounts, 0, 1), "1234567");
  EXPECT_EQ(RuvoAmountCellText(amounts, 1, 1), "2000000");
  // An amount that is not filled in shows as "--". The rate in column 6 is rounded to two
  // decimals, 166.456 to 166.46, and belongs to row 0 alone; row 1 holds a single space there.
  EXPECT_EQ(RuvoAmountCellText(amounts, 0, 2), "--");
  EXPECT_EQ(RuvoAmountCellText(amounts, 0, 6), "166.46");
  EXPECT_EQ(RuvoAmountCellText(amounts, 1, 6), " ");
  // An empty list must be accepted too, so the lookup may not assume eleven entries.
  EXPECT_EQ(RuvoAmountCellText({}, 0, 3), "--") << "an account without amounts";

  // The seeded entry shows that a failed parse leaves the caller's list untouched.
  std::vector<std::string> parsed{"kept"};
  EXPECT_FALSE(ParseRuvoHoldingAmounts("not xml <", parsed));
  EXPECT_EQ(parsed, std::vector<std::string>{"kept"});
  // A good parse replaces the old contents with eleven slots, placed by attribute name and not by
  // order in the text: MarginAmt comes last here but lands in slot 1. Absent attributes leave
  // their slots empty.
  ASSERT_TRUE(ParseRuvoHoldingAmounts(
      "<Data><Row TradeAmt='500' Mainrate='180.5' MarginAmt='7'/></Data>", parsed));
  ASSERT_EQ(parsed.size(), 11u);
  EXPECT_EQ(parsed[5], "500");
  EXPECT_EQ(parsed[10], "180.5");
  EXPECT_EQ(parsed[1], "7");
  EXPECT_EQ(parsed[0], "");
}

TEST(RuvoStockQueryCycle, ABroadcastRequeriesOnlyTheShownViewOnTheTradePage) {
  // The first case is accepted, and each of the next four changes one condition and is refused:
  // view not shown, own broadcast, other family, other page. The last shows that page -1 is
  // accepted like page 4.
  struct {
    bool shown, self;
    LPARAM family;
    int page;
    bool accepted;
  } cases[] = {
      {true, false, 1, 4, true},   {false, false, 1, 4, false}, {true, true, 1, 4, false},
      {true, false, 2, 4, false},  {true, false, 1, 3, false},  {true, false, 1, -1, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AcceptsRuvoStockRequery(c.shown, c.self, c.family, c.page), c.accepted)
        << c.shown << c.self << c.family << c.page;
}

// Runs the page in a window against the loopback broker. Orders are put straight into the broker's
// book, so the page learns of them only through a query.
class ViewRuvoStockHoldingTest : public RuvoStockViewFixture<CViewRuvoStockHolding> {
 protected:
  // A futures account is added beside the stock account so that a test can see the page leave it
  // out. An ASSERT only returns from the function it is in, which is why callers wrap this in
  // ASSERT_NO_FATAL_FAILURE.
  void Start() {
    ASSERT_NO_FATAL_FAILURE(StartView("CViewRuvoStockHolding",
                                      {TestAccount(QOV_ACC_STOCK, CViewTradeService::kLoginId),
                                       TestAccount(QOV_ACC_FUTOPT, "F0001")},
                                      1000, 600));
  }
  // Places a buy and matches all its lots at once. Place fills in the order number that Match
  // needs, and both answer with an empty text on success.
  void Buy(const char* symbol, long lots) {
    tsbroker::CBrokerOrderRequest order = CViewTradeService::BuyOrder(std::to_string(lots));
    order.stockId = symbol;
    tsbroker::CBrokerOrder placed;
    ASSERT_EQ(trade.Broker().Book().Place(order, &placed), "");
    ASSERT_EQ(trade.Broker().Book().Match(CViewTradeService::kLoginId, placed.orderNo, lots, "",
                                          nullptr),
              "");
  }
  // The session manager lets its services go after the proxy has stopped.
  void TearDown() override {
    RuvoStockViewFixture::TearDown();
    if (m_bSessions) GetMgrNX()->TermPre();
  }
  // Set just before InitPos, so that TearDown ends the session manager even when an assertion
  // stops the test in between.
  bool m_bSessions = false;
  int Rows() { return view->GetGrid()->GetRecords()->GetCount(); }
  // Gives null for a record of another kind, so callers check the result before using it.
  CRuvoStockHoldingRec* Row(int i) {
    return dynamic_cast<CRuvoStockHoldingRec*>(view->GetGrid()->GetRecords()->GetAt(i));
  }
  std::string Caption(CXTPReportRecord* rec, int column) {
    CXTPReportRecordItem* item = rec ? rec->GetItem(column) : nullptr;
    return item ? item->GetCaption(nullptr) : std::string("<none>");
  }
};

// A holdings row draws its cells' text in black and its links in that colour, not the grid's
// link colour.
TEST_F(ViewRuvoStockHoldingTest, TheLinksOfARowTakeItsTextColour) {
  ASSERT_NO_FATAL_FAILURE(Start());
  auto* order = new COrder;
  order->m_strSymbol = "2330";
  order->m_nHolding[0] = 2000;
  view->GetGrid()->AddRecord(new CRuvoStockHoldingRec(order, 0));
  // Populate builds the display rows from the records; the draw arguments below need row 0 to
  // exist.
  view->GetGrid()->Populate();
  CRuvoStockHoldingRec* row = Row(0);
  ASSERT_NE(row, nullptr);
  CXTPReportRecordItem* symbol = row->GetItem(0);
  // Without a link in the cell the colour checks would prove nothing.
  ASSERT_GT(symbol->GetHyperlinksCount(), 0);
  CXTPReportPaintManager* paint = view->GetGrid()->GetPaintManager();
  // Read before GetItemMetrics, because that call changes the link colour in the paint manager.
  const COLORREF link = paint->m_clrHyper.GetColor();
  // The arguments are put together by hand so that GetItemMetrics can be called without painting
  // the window.
  XTP_REPORTRECORDITEM_DRAWARGS args;
  args.pControl = view->GetGrid();
  args.pRow = view->GetGrid()->GetRows()->GetAt(0);
  args.pColumn = view->GetGrid()->GetColumns()->Find(0);
  args.pItem = symbol;
  XTP_REPORTRECORDITEM_METRICS metrics;
  row->GetItemMetrics(&args, &metrics);
  EXPECT_EQ(symbol->GetTextColor(), RGB(0, 0, 0));
  EXPECT_EQ(paint->m_clrHyper.GetColor(), RGB(0, 0, 0));
  EXPECT_NE(paint->m_clrHyper.GetColor(), link) << "the grid's link colour is another";
}

TEST_F(ViewRuvoStockHoldingTest, AMatchedBuyIsListedWithItsUnitsAndTotals) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CComboBox* accounts = view->GetAccountCombo();
  ASSERT_NE(accounts, nullptr);
  ASSERT_EQ(accounts->GetCount(), 1) << "stock accounts only";
  // Setting the selection in code sends no change notification, so the query has to be started by
  // the button command below.
  accounts->SetCurSel(0);
  ASSERT_NO_FATAL_FAILURE(Buy("2330", 2));
  view->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoStockQueryBase::kQueryButtonId, BN_CLICKED), 0);
  // The answer arrives through the message loop. Waiting for the row as well as for the end of the
  // query keeps the checks from running too early.
  ASSERT_TRUE(PumpUntil([&] { return Rows() == 1 && !Busy(); }));
  CRuvoStockHoldingRec* row = Row(0);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->GetOrder(), nullptr);
  EXPECT_EQ(row->GetOrder()->m_strSymbol, "2330");
  EXPECT_NE(Caption(row, 0).find("2330"), std::string::npos) << Caption(row, 0);
  EXPECT_EQ(Caption(row, 3), "2") << "two lots held";
  EXPECT_EQ(Caption(row, 8), "2") << "two lots sellable";
  EXPECT_EQ(Caption(row, 16), "") << "no margin holding: blank";
  auto* button = dynamic_cast<CQuickRecItemButton*>(row->GetItem(kRuvoHoldingButtonColumn));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetActions()->GetSize(), 1);

  // The amounts grid: two rows, "--" while the broker tells no amounts.
  ASSERT_EQ(view->GetAmountsGrid()->GetRecords()->GetCount(), 2);
  EXPECT_EQ(Caption(view->GetAmountsGrid()->GetRecords()->GetAt(0), 1), "--");
  // The grid's header in three lines: a quantity group spans its six columns, today's buys
  // their two, the columns without a group the whole height.
  auto* tree = dynamic_cast<CTreeReportHeader*>(view->GetGrid()->GetReportHeader());
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->GetColumnTreeDepth(), 3);
  view->GetGrid()->RedrawWindow();
  // The condition is never true, so this simply handles messages for 50 ms and lets the header
  // settle before its rectangles are read.
  PumpUntil([] { return false; }, 50);
  CXTPReportColumns* columns = view->GetGrid()->GetColumns();
  // Each entry names a header cell, its level and the first and last column it spans. wholeHeight
  // means that the cell reaches the bottom of the header, as a cell without children does.
  struct Cell {
    int cell, level, first, last;
    bool wholeHeight;
  } cells[] = {{0, 0, 0, 0, true}, {3, 0, 3, 8, false}, {4, 1, 3, 3, true},
               {5, 1, 4, 5, false}, {6, 2, 4, 4, true}, {32, 0, 23, 28, false}};
  // Cell 0 has no group and covers the full height, so it is the measure for the others.
  const CRect header = tree->GetCellRect(0);
  for (const Cell& c : cells) {
    const CRect rc = tree->GetCellRect(c.cell);
    EXPECT_EQ(tree->GetCellLevel(c.cell), c.level) << c.cell;
    EXPECT_EQ(rc.left, columns->Find(c.first)->GetRect().left) << c.cell;
    EXPECT_EQ(rc.right, columns->Find(c.last)->GetRect().right) << c.cell;
    EXPECT_EQ(rc.bottom == header.bottom, c.wholeHeight) << c.cell;
    // Levels share the height equally: in a header 60 pixels high, level 1 starts at 20 and level
    // 2 at 40.
    EXPECT_EQ(rc.top, header.top + c.level * header.Height() / 3) << c.cell;
  }
  // Groups take cell numbers too, so these run ahead of the column numbers: cell 4 is column 3,
  // cell 6 is column 4 and cell 11 is column 8.
  EXPECT_EQ(tree->GetLeafItem(11), 8);
  EXPECT_EQ(columns->Find(4)->GetCaption(), win::LoadStringText(37546));

  // The totals list: one row once a holding contributed.
  ASSERT_NE(view->GetTotalsList(), nullptr);
  EXPECT_EQ(view->GetTotalsList()->GetItemCount(), 1);
  EXPECT_TRUE(view->GetTotals().HasRows());
  // It draws its own cells: the currency on trading colour 18, the amounts on white; a click
  // selects nothing.
  CListCtrl* totals = view->GetTotalsList();
  EXPECT_TRUE(totals->GetStyle() & LVS_OWNERDRAWFIXED);
  // The pixels are read back from the window, so it must be drawn first.
  totals->RedrawWindow();
  PumpUntil([] { return false; }, 50);
  CRect item;
  ASSERT_TRUE(totals->GetItemRect(0, &item, LVIR_BOUNDS));
  {
    CClientDC dc(totals);
    EXPECT_EQ(dc.GetPixel(item.left + 1, item.top + 1), GetColor(18));
    EXPECT_EQ(dc.GetPixel(item.left + 81, item.top + 1), RGB(255, 255, 255));
  }
  // Six entries for an argument of 2 make three for each row: index 3 is the currency cell of the
  // second row and index 4 the right-aligned amount beside it.
  const auto colors = CViewRuvoStockHolding::GetTotalsCellColors(2);
  ASSERT_EQ(colors.size(), 6u);
  EXPECT_EQ(colors[3].GetTextColor(), GetColor(19));
  EXPECT_EQ(colors[4].GetFlags(), CListCellColor::kRight);
  // A nonzero answer to LVN_ITEMCHANGING refuses the change, which is how the list stays without a
  // selection.
  NMLISTVIEW change{};
  change.hdr = {totals->m_hWnd, CViewRuvoStockHolding::kTotalsListId, LVN_ITEMCHANGING};
  EXPECT_EQ(view->SendMessage(WM_NOTIFY, CViewRuvoStockHolding::kTotalsListId,
                              reinterpret_cast<LPARAM>(&change)),
            1);

  // A link of the held units prepares a sell of them at the row's price.
  COrder order;
  // The cell shows 2 lots but the order counts shares, so the volume is 2 x 1000 = 2000.
  ASSERT_TRUE(view->PrepareLinkOrder(row, 3, order));
  EXPECT_EQ(order.m_nSide, NX_SIDE_SELL);
  EXPECT_EQ(order.m_nVolume, 2000);
  EXPECT_EQ(order.m_nExtra, kRuvoPrefilledTag);
  ASSERT_TRUE(view->PrepareSellOrder(row, order));
  EXPECT_EQ(order.m_nSide, NX_SIDE_SELL);
  EXPECT_EQ(order.m_strSymbol, "2330");
}

// The answer of a query the user asked for makes the trading service refresh its holdings; the
// answer of an automatic requery does not.
TEST_F(ViewRuvoStockHoldingTest, AUsersQueryMakesTheTradingServiceRefreshItsHoldings) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // The session manager takes the proxy's services as at start-up.
  CRecordingWnd parent{"session"};
  ASSERT_TRUE(parent.CreateTop(0, 0, 10, 10, WS_POPUP));
  CMgrNX2* sessions = GetMgrNX();
  m_bSessions = true;
  ASSERT_TRUE(sessions->InitPos(&parent));
  CTradeSvcBase* service = sessions->FindTradeServiceById(CViewTradeService::kService);
  ASSERT_NE(service, nullptr);
  // A timeout of 0 only polls the event. It must be unset at the start, or a later signal could
  // not be put down to the query.
  ASSERT_EQ(WaitForSingleObject(service->m_hHoldingsEvent, 0), WAIT_TIMEOUT);
  view->GetAccountCombo()->SetCurSel(0);

  view->SendMessage(QOT_REQUERY, 0, 0);
  // The check waits for the answer, since the refresh would follow from it; looking sooner would
  // pass without proving anything.
  ASSERT_TRUE(PumpUntil([&] { return !Busy(); }));
  EXPECT_EQ(WaitForSingleObject(service->m_hHoldingsEvent, 0), WAIT_TIMEOUT)
      << "an automatic requery";

  view->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoStockQueryBase::kQueryButtonId, BN_CLICKED), 0);
  ASSERT_TRUE(PumpUntil([&] { return !Busy(); }));
  EXPECT_EQ(WaitForSingleObject(service->m_hHoldingsEvent, 0), WAIT_OBJECT_0);
}

TEST_F(ViewRuvoStockHoldingTest, AnAccountWithoutHoldingsShowsNoRowsAndNoTotals) {
  ASSERT_NO_FATAL_FAILURE(Start());
  view->GetAccountCombo()->SetCurSel(0);
  view->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoStockQueryBase::kQueryButtonId, BN_CLICKED), 0);
  // No row is expected, so the end of the query is the one thing to wait for.
  ASSERT_TRUE(PumpUntil([&] { return !Busy(); }));
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(view->GetTotalsList()->GetItemCount(), 0);
  // A disconnection empties the page.
  view->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  EXPECT_EQ(Rows(), 0);
}

}  // namespace
