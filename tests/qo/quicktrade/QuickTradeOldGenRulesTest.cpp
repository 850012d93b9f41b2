// What the two earlier quick-trade windows do differently, apart from their windows: where
// their children go, orders keyed without their number, polling by their own timers, and the
// ladder's owner seen through the agents or the second-generation interface.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qo/base/QoAgent.h"
#include "qo/quicktrade/LadderCells.h"
#include "qo/quicktrade/LadderCentring1.h"
#include "qo/quicktrade/EarlierLadderCells.h"
#include "qo/quicktrade/EarlierLadderCtrl.h"
#include "qo/quicktrade/LadderPrices.h"
#include "qo/quicktrade/LadderOwnerBridge.h"
#include "qo/quicktrade/QuickTradeAgents.h"
#include "qo/quicktrade/QuickTradeHost2.h"
#include "qo/quicktrade/QuickTradeOrderBook.h"
#include "qo/quicktrade/QuickTradePolling.h"
#include "qo/quicktrade/QuickTradeWnd.h"
#include "qo/quicktrade/QuickTradeWnd2.h"
#include "qoStock/StockKey.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeColor.h"
#include "win/ModalHook.h"

namespace {

// Builds the orders for the order book test; they differ only in what the caller passes. The trade
// type is fixed at 7 because it becomes part of the book's key: an order with id Q1 is keyed Q1-7
// when its number is left out. The caller gets ownership and hands it on to the book. The other
// tests here follow the same pattern: small doubles stand in for a window, host or price grid, and
// tables of cases give the expected rows, colours or sizes.
std::unique_ptr<COrder> OldGenBookOrder(const char* oid, const char* number, double price) {
  auto order = std::make_unique<COrder>();
  order->m_strOID = oid;
  order->m_strOrderNo = number;
  order->m_nTradeType = 7;
  order->m_nSide = 'B';
  order->m_dPrice = price;
  order->m_nVolume = 2;
  return order;
}

// Records the timers that polling sets or kills, in the form "set id milliseconds". It offers no
// window, account or views, so polling has to get through its timer ticks without them.
struct OldGenTimerHost : IQuickTradePollingHost {
  std::vector<std::string> calls;
  HWND PollingWindow() override { return nullptr; }
  void SetPollingTimer(UINT id, UINT ms) override {
    calls.push_back("set " + std::to_string(id) + " " + std::to_string(ms));
  }
  void KillPollingTimer(UINT id) override { calls.push_back("kill " + std::to_string(id)); }
  void PostPollingMessage(UINT, WPARAM, LPARAM) override {}
  BOOL GetPollingAccount(NXP_ACCOUNT_RECORD*) override { return FALSE; }
  std::string GetPollingSymbol() override { return "FITX00.TF"; }
  IQuickTradeLadderView* GetLadderView() override { return nullptr; }
  IQuickTradeProductView* GetProductView() override { return nullptr; }
};

// The first-generation window as its agents reach it.
class CAgentOwnerWnd : public CQuickTradeWnd {
 public:
  std::vector<std::string> calls;
  CQTSetting settings;
  int CancelSide(int side) override { return Note("CancelSide " + std::to_string(side)); }
  // The price is cut to a whole number for the record, so only whole prices can be told apart.
  int SendAtPrice(int side, int type, double price) override {
    return Note("SendAtPrice " + std::to_string(side) + " " + std::to_string(type) + " " +
                std::to_string(static_cast<int>(price)));
  }
  // Hands out the window's own object, not a copy.
  void* GetSettings() override { return &settings; }
  // The pointer has no type, so the caller must pass a CQTSetting. The copy comes before the note,
  // which therefore shows the click mode now in force.
  int ApplySettings(void* p) override {
    settings.CopyFrom(*static_cast<CQTSetting*>(p));
    return Note("ApplySettings " + std::to_string(settings.GetClickMode()));
  }
  int RemoveAgent(void*) override { return 1; }
  int Note(const std::string& call) {
    calls.push_back(call);
    return 1;
  }
};

struct Host2Double : IQuickTradeHost2 {
  std::vector<std::string> calls;
  CQTSetting2 settings;
  int CancelSide(int side) override { return Note("CancelSide " + std::to_string(side)); }
  int CancelAtPrice(double, int) override { return Note("CancelAtPrice"); }
  int SendAtPrices(int, int, const std::vector<double>& prices) override {
    return Note("SendAtPrices " + std::to_string(prices.size()));
  }
  int SendAtPrice(int, int, double) override { return Note("SendAtPrice"); }
  int Requery() override { return Note("Requery"); }
  CQTSetting2* GetSettings() override { return &settings; }
  // Records the broadcast flag as it arrives, which lets a test see whether the bridge changed it
  // on the way.
  int ApplySettings(const CQTSetting2* p, int broadcast) override {
    settings.CopyFrom(*p);
    return Note("ApplySettings " + std::to_string(broadcast));
  }
  int ChangeSymbol(const std::string&, int) override { return Note("ChangeSymbol"); }
  int RequestTrim() override { return Note("RequestTrim"); }
  int ResetQuery() override { return Note("ResetQuery"); }
  int Note(const std::string& call) {
    calls.push_back(call);
    return 1;
  }
};

// A grid of 5s (prices in tenths: 0.5 a step).
struct FiveSteps : ILadderQuoteSteps {
  // The grid has no end in either direction, so a blank row among the prices can only come from
  // the limits in the quote.
  int32_t FindUpperPrice(int32_t p) const override { return p + 5; }
  int32_t FindLowerPrice(int32_t p) const override { return p - 5; }
  int32_t FindSpread(int32_t) const override { return 5; }
};

}  // namespace

TEST(QuickTradeOldGenRules, TheChildrenOfTheFirstAndSecondWindowsByClientSize) {
  // The bar 70 high over the ladder and a 170-pixel selector column.
  const QuickTradeWndLayout1 one = LayOutQuickTradeWnd1(600, 400);
  // The bar takes the full width. The selector starts below it and the ladder gets what is left:
  // 600 - 170 = 430 wide and 400 - 70 = 330 high.
  EXPECT_EQ(one.bar, CRect(0, 0, 600, 70));
  EXPECT_EQ(one.ladder, CRect(0, 70, 430, 400));
  EXPECT_EQ(one.ladder.Size(), CSize(430, 330));
  EXPECT_EQ(one.selector, CRect(430, 70, 600, 400));
  EXPECT_EQ(one.selector.Size(), CSize(170, 330));
  // The bar 130 high over the ladder, no list.
  const QuickTradeWndLayout2 two = LayOutQuickTradeWnd2(600, 400);
  EXPECT_EQ(two.bar, CRect(0, 0, 600, 130));
  EXPECT_EQ(two.ladder, CRect(0, 130, 600, 400));
}

TEST(QuickTradeOldGenRules, OrdersKeyedWithoutTheirNumberKeepTheLaterOne) {
  CQuickTradeOrderBook earlier;
  // Chosen before anything is stored, so that both orders are keyed by the same rule.
  earlier.SetOrderKeyWithNumber(false);
  earlier.Store(OldGenBookOrder("Q1", "n-1", 100));
  earlier.Store(OldGenBookOrder("Q1", "n-2", 100));
  const auto kept = earlier.Orders();
  ASSERT_EQ(kept.size(), 1u);
  // Both orders have the key Q1-7, so the second takes the place of the first instead of standing
  // beside it.
  EXPECT_EQ(kept[0]->m_strOrderNo, "n-2");
  EXPECT_EQ(CQuickTradeOrderBook::OrderKey(*kept[0], false), "Q1-7");

  // The third generation keeps both.
  CQuickTradeOrderBook third;
  // A new book counts the order number into the key unless told otherwise, so n-1 and n-2 are two
  // entries.
  third.Store(OldGenBookOrder("Q1", "n-1", 100));
  third.Store(OldGenBookOrder("Q1", "n-2", 100));
  EXPECT_EQ(third.Orders().size(), 2u);
}

TEST(QuickTradeOldGenRules, EachGenerationPollsByItsOwnTimers) {
  struct Case {
    const char* name;
    QuickTradePollingRules rules;
    std::vector<std::string> requery;
    std::vector<UINT> own, foreign;
  };
  QuickTradePollingRules second;
  // With positions off, a requery starts one timer instead of two, and the orders use timers 1 and
  // 2. Timers 3 and 4, which belong to the default rules, are then foreign ids.
  second.bPositions = false;
  second.nOrdersTimeoutTimer = 1;
  second.nOrdersStartTimer = 2;
  const Case cases[] = {
      {"third", QuickTradePollingRules(), {"set 3 1", "set 4 1"}, {1, 2, 3, 4}, {5}},
      {"second", second, {"set 2 1"}, {1, 2}, {3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OldGenTimerHost host;
    CQuickTradePolling polling(&host, c.rules);
    polling.Requery();
    // Checked before the ticks below, because handling a tick may set or kill timers and add to
    // the list.
    EXPECT_EQ(host.calls, c.requery);
    for (UINT id : c.own) EXPECT_TRUE(polling.OnTimer(id)) << id;
    // False tells the caller that the timer is not one of polling's own.
    for (UINT id : c.foreign) EXPECT_FALSE(polling.OnTimer(id)) << id;
  }
}

TEST(QuickTradeOldGenRules, TheFirstLadderReachesItsWindowOnlyThroughLiveAgents) {
  CAgentOwnerWnd wnd;
  wnd.settings.SetClickMode(0);
  wnd.settings.SetCenterLock(1);
  CAgentMgr agents;
  // The bridge is given the registry, not the window, so every call depends on the agent found
  // there at that moment. This is why it can exist before any agent does.
  CLadderAgentBridge bridge(&agents);
  // No agents yet: nothing is reached.
  EXPECT_EQ(bridge.CancelSide('B'), 0);
  EXPECT_EQ(bridge.GetSettings(), nullptr);

  auto* trade = new CTradeAgent(&wnd);
  auto* symbol = new CSymbolAgent(&wnd);
  ASSERT_TRUE(agents.Add(trade));
  ASSERT_TRUE(agents.Add(symbol));
  EXPECT_EQ(bridge.CancelSide('S'), 1);
  EXPECT_EQ(bridge.SendAtPrice('B', 2, 22000), 1);
  // The window keeps a CQTSetting while the ladder reads a CQTSetting3, so the bridge has to carry
  // the values over. The click mode 0 set above arrives unchanged.
  const CQTSetting3* seen = bridge.GetSettings();
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->GetClickMode(), 0);
  EXPECT_EQ(seen->GetMultiOrderMode(), 0);
  EXPECT_EQ(seen->GetKeyboardTrading(), 0);
  // The centre lock is read from the window's own settings, not from the converted ones.
  EXPECT_EQ(LadderCentringOf(wnd.settings).GetCenterFlag(), 1);
  // Changed settings go back through agent 3.
  CQTSetting3 changed = *seen;
  changed.SetClickMode(1);
  // The object the ladder was shown is const, so the change is made on a copy. It counts only once
  // the window's own settings show it.
  EXPECT_EQ(bridge.ApplySettings(&changed, 1), 1);
  EXPECT_EQ(wnd.settings.GetClickMode(), 1);
  EXPECT_EQ(bridge.GetBarState(), nullptr) << "no trade-bar state before this generation";

  // Finished agents answer nothing and leave the registry at their next look-up.
  trade->Finish(&wnd);
  symbol->Finish(&wnd);
  wnd.calls.clear();
  EXPECT_EQ(bridge.CancelSide('B'), 0);
  EXPECT_EQ(bridge.GetSettings(), nullptr);
  EXPECT_TRUE(wnd.calls.empty());
  // The count is read last on purpose: finishing alone removes nothing. CancelSide looked up the
  // trade agent and GetSettings the symbol agent, and those two look-ups emptied the registry.
  EXPECT_EQ(agents.GetCount(), 0);
}

TEST(QuickTradeOldGenRules, TheSecondLadderUsesItsWindowsSlotsAndAppliesWithBroadcast) {
  Host2Double owner;
  owner.settings.SetCenterLock(0);
  CLadderHost2Bridge bridge(&owner);
  EXPECT_EQ(bridge.CancelSide('B'), 1);
  EXPECT_EQ(bridge.CancelAtPrice(100, 'S'), 1);
  EXPECT_EQ(bridge.SendAtPrices('B', 2, {1, 2, 3}), 1);
  CQTSetting3* seen = bridge.GetSettings();
  ASSERT_NE(seen, nullptr);
  seen->SetCenterLock(1);
  // The 0 passed here reaches the owner as 1, as the last entry in its record shows.
  EXPECT_EQ(bridge.ApplySettings(seen, 0), 1);
  EXPECT_EQ(owner.settings.GetCenterLock(), 1);
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"CancelSide 66", "CancelAtPrice",
                                                   "SendAtPrices 3", "ApplySettings 1"}));
  // Without an owner the bridge answers 0 or null itself; the settings pointer obtained earlier is
  // not used again.
  bridge.SetOwner(nullptr);
  EXPECT_EQ(bridge.CancelSide('B'), 0);
  EXPECT_EQ(bridge.GetSettings(), nullptr);
}

TEST(QuickTradeOldGenRules, TheEarlierLaddersActOnNoVolumeCellAndSumWholeOrders) {
  LadderPriceRows rows;
  // Gives 1010, 1005, 1000, 995 and 990, followed by the blank row 0. Row 1, used below, is
  // therefore 1005, or 100.5 with a base of 10.
  for (int32_t p = 1010; p >= 990; p -= 5) rows.prices.push_back(p);
  rows.prices.push_back(0);
  LadderActContext ctx;
  ctx.rows = &rows;
  ctx.base = 10;
  // Turns columns 2 and 4, the volumes, into plain display. Columns 1 and 5 still send.
  ctx.volumeColumnsAct = false;
  struct Case {
    int column;
    LadderRequestKind kind;
  } cases[] = {{1, LadderRequestKind::kSend},
               {2, LadderRequestKind::kNone},
               {3, LadderRequestKind::kNone},
               {4, LadderRequestKind::kNone},
               {5, LadderRequestKind::kSend}};
  for (const Case& c : cases)
    EXPECT_EQ(LadderCellAct(ctx, 1, c.column, false, true).kind, c.kind) << c.column;
  ctx.volumeColumnsAct = true;
  EXPECT_EQ(LadderCellAct(ctx, 1, 2, false, true).kind, LadderRequestKind::kSend)
      << "the third generation's bid volume places an order";

  COrder order;
  order.m_nSide = 'B';
  order.m_dPrice = 100.5;
  order.m_nVolume = 5;
  order.m_nCancelVol = 2;
  order.m_nActions = 1;
  CLadderOrderSums whole, less;
  // Only this one is switched over; the other sum keeps the default, which takes off the cancelled
  // part.
  whole.SetLessCancelled(false);
  whole.AddOrder(&order);
  less.AddOrder(&order);
  ASSERT_NE(whole.Find('B', 100.5), nullptr);
  // The order is for 5 with 2 cancelled: counted whole it stays 5, otherwise 5 - 2 = 3 remain.
  EXPECT_EQ(whole.Find('B', 100.5)->m_nQuantity, 5);
  EXPECT_EQ(less.Find('B', 100.5)->m_nQuantity, 3);
}

TEST(QuickTradeOldGenRules, TheFirstLadderCentresOnTheBestBidAndAsk) {
  struct Case {
    const char* name;
    LadderBestQuote quote;
    std::vector<int32_t> rows;  // nine prices and the blank row
  };
  // The quote lists bid, ask, last price, upper limit and lower limit, with 0 for a value that is
  // not there. The fifth row, index 4, takes the ask, or the last price when there is neither bid
  // nor ask. In the limits case the steps up from 1000 are 1005 and then 1010, which is the limit
  // itself, so that row and those above are blank; downwards 990 is the last price shown.
  const Case cases[] = {
      // Bid 99.5 and ask 100.0 stand in the middle rows whatever the last price is.
      {"both", {995, 1000, 1100, 0, 0}, {1020, 1015, 1010, 1005, 1000, 995, 990, 985, 980, 0}},
      {"ask only", {0, 1000, 1100, 0, 0}, {1020, 1015, 1010, 1005, 1000, 995, 990, 985, 980, 0}},
      {"last only", {0, 0, 1100, 0, 0}, {1120, 1115, 1110, 1105, 1100, 1095, 1090, 1085, 1080, 0}},
      // Rows from a limit on are blank.
      {"limits", {995, 1000, 0, 1010, 985}, {0, 0, 0, 1005, 1000, 995, 990, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled with 7, a price in none of the cases, so a row that was not rewritten would be
    // noticed.
    std::vector<int32_t> prices(10, 7);
    ASSERT_TRUE(RecentreLadderOnQuote(prices, c.quote, FiveSteps()));
    EXPECT_EQ(prices, c.rows);
  }
  // Without any price the ladder stays as built.
  std::vector<int32_t> kept = {3, 2, 1, 0};
  // False tells the caller that nothing was done; the four old rows must be untouched.
  EXPECT_FALSE(RecentreLadderOnQuote(kept, LadderBestQuote{}, FiveSteps()));
  EXPECT_EQ(kept, (std::vector<int32_t>{3, 2, 1, 0}));
  // The view: the middle of the scroll range.
  EXPECT_EQ(LadderMiddleTop(100, 20), 41);
  // With less content than fits the view there is nothing to scroll, so the result is 0 and not
  // negative.
  EXPECT_EQ(LadderMiddleTop(10, 20), 0);
}

TEST(QuickTradeOldGenRules, TheFirstFixedLadderStandsOnRow49) {
  // A grid of 5s that gives no step of its own: the spread fills in.
  struct NoSteps : ILadderTickGrid {
    // Answering with the same price means that there is no next step. The builder must then go on
    // by the spread of 5 instead of repeating one price down the ladder.
    int32_t FindLowerPrice(int32_t p) const override { return p; }
    int32_t FindUpperPrice1(int32_t p) const override { return p; }
    int32_t FindLowerPrice1(int32_t p) const override { return p; }
    int32_t FindSpread(int32_t) const override { return 5; }
    int32_t CheckUpperPrice(int32_t p) const override { return p; }
  } grid;
  struct Case {
    const char* name;
    LadderBestQuote quote;
    int32_t last;
    bool centring;
    int32_t row48, row49, row50, row51;
  };
  // Row 49 takes the last price unless centring is on and there is an ask. With 995 and 1000 the
  // ask stands on row 49 and the bid falls on row 50.
  const Case cases[] = {
      {"the last price", {995, 1000, 0, 0, 0}, 1100, false, 1105, 1100, 1095, 1090},
      {"centring on both", {995, 1000, 0, 0, 0}, 1100, true, 1005, 1000, 995, 990},
      {"centring on the ask alone", {0, 1000, 0, 0, 0}, 1100, true, 1005, 1000, 995, 990},
      {"centring without either", {0, 0, 0, 0, 0}, 1100, true, 1105, 1100, 1095, 1090},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int32_t> rows = BuildFirstLadderFixed(c.quote, c.last, c.centring, grid);
    ASSERT_EQ(rows.size(), 101u);
    EXPECT_EQ(rows[48], c.row48);
    EXPECT_EQ(rows[49], c.row49);
    EXPECT_EQ(rows[50], c.row50);
    EXPECT_EQ(rows[51], c.row51);
    // There are 49 steps above row 49 and 50 below it. From 1100 that makes 1345 at the top and
    // 850 on row 99; row 100 is the blank one.
    EXPECT_EQ(rows[0], c.row49 + 49 * 5);
    EXPECT_EQ(rows[99], c.row49 - 50 * 5);
    EXPECT_EQ(rows[100], 0);
  }
  // A last price of 0 blanks all 101 rows, even with centring on and both bid and ask present.
  const std::vector<int32_t> blank = BuildFirstLadderFixed({995, 1000, 0, 0, 0}, 0, true, grid);
  EXPECT_EQ(blank, std::vector<int32_t>(101, 0));
}

TEST(QuickTradeOldGenRules, TheEarlierStripsFollowTheColumns) {
  const LadderLayout l = LayOutLadder(RECT{0, 0, 382, 300}, 22);
  const EarlierLadderStrips s = LayOutEarlierLadderStrips(l);
  const int top = l.footer.top, mid = top + 22;
  // Over columns 0-1, 2, the two halves of 3, 4 and 5-6; each one pixel right of the last.
  const int half = l.colX[3] + l.colWidth[3] / 2;
  // Column 3 is shared by two strips that meet at its middle: one ends a pixel before half, the
  // next starts at half. The last entry, colX[7], is the right edge of the seventh column.
  const std::array<std::pair<int, int>, 6> spans = {{{l.colX[0], l.colX[2]},
                                                     {l.colX[2] + 1, l.colX[3]},
                                                     {l.colX[3] + 1, half - 1},
                                                     {half, l.colX[4]},
                                                     {l.colX[4] + 1, l.colX[5]},
                                                     {l.colX[5] + 1, l.colX[7]}}};
  for (size_t i = 0; i < spans.size(); ++i) {
    EXPECT_EQ(CRect(s.header[i]), CRect(spans[i].first, top, spans[i].second, mid)) << i;
  }
  // Thirds of 382: 127, 127 and the rest.
  EXPECT_EQ(CRect(s.bottom[0]), CRect(0, mid, 127, 300));
  EXPECT_EQ(CRect(s.bottom[1]), CRect(127, mid, 254, 300));
  // 382 / 3 is 127, so the last part takes the remaining 128 pixels and the strip reaches the
  // right edge.
  EXPECT_EQ(CRect(s.bottom[2]), CRect(254, mid, 382, 300));
}

TEST(QuickTradeOldGenRules, ATypedPriceWithoutLimitsIsAskedAbout) {
  EXPECT_TRUE(ConfirmUncheckedLadderPrice(nullptr, nullptr)) << "no symbol: the host decides";
  const CStockKey noLimits;  // a key that was never set up has no limits
  // The answers are queued before the calls, because a real message box would wait for a user.
  // They are used in order: No refuses the price, Yes lets it through.
  win::CModalScript script;
  script.Push(IDNO);
  script.Push(IDYES);
  EXPECT_FALSE(ConfirmUncheckedLadderPrice(nullptr, &noLimits));
  EXPECT_TRUE(ConfirmUncheckedLadderPrice(nullptr, &noLimits));
  ASSERT_EQ(script.Requests().size(), 2u);
  EXPECT_EQ(script.Requests()[0].kind, win::ModalKind::MessageBox);
}

TEST(QuickTradeOldGenRules, TheEarlierCellsTakeTheirColumnsColours) {
  LadderRowInput in;
  // With 12 rows the marks fall on row 0 and row 10, the one before the last. A COLORREF holds red
  // in its lowest byte, so 0x0000FF is red and 0x00FF00 is green.
  in.rowCount = 12;
  in.centring = true;
  struct Case {
    int row;
    bool marks;
    COLORREF price;
  } cases[] = {
      {0, true, 0x0000FF}, {10, true, 0x00FF00}, {5, true, GetColor(57)}, {0, false, GetColor(57)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    in.row = c.row;
    LadderRowView view;
    // Set beforehand, so that the check below proves the colouring switches it off.
    view.highlight = true;
    ColourEarlierLadderRow(in, c.marks, view);
    EXPECT_FALSE(view.highlight);
    for (int col : {1, 2, 4, 5}) {
      EXPECT_TRUE(view.cells[static_cast<size_t>(col)].useFixed);
      // The colour number follows the column: 54 + 1 = 55 for column 1 up to 59 for column 5.
      // Column 3 would be 57, which is also its colour on a row without a mark.
      EXPECT_EQ(view.cells[static_cast<size_t>(col)].fixedColor, GetColor(54 + col));
    }
    EXPECT_EQ(view.cells[3].fixedColor, c.price);
  }
  // Row 0 with marks wanted was red above; with centring off it falls back to the column's colour.
  in.centring = false;
  in.row = 0;
  LadderRowView plain;
  ColourEarlierLadderRow(in, true, plain);
  EXPECT_EQ(plain.cells[3].fixedColor, GetColor(57)) << "the marks are centring's";
  LadderRowView summary;
  // The summary row uses its own range, colours 50 to 54, and has no special case for the price
  // column.
  ColourEarlierLadderSummary(summary);
  for (int col = 1; col <= 5; ++col)
    EXPECT_EQ(summary.cells[static_cast<size_t>(col)].fixedColor, GetColor(49 + col));
}

TEST(QuickTradeOldGenRules, TheEarlierColumnsShareAWidthChangeOverColumnsOneToFive) {
  struct Case {
    int width;
    std::array<int, kLadderColumnCount> widths;
  } cases[] = {{381, {38, 61, 61, 61, 61, 61, 38}},
               {400, {38, 64, 64, 64, 64, 64, 38}},
               {399, {38, 64, 64, 64, 64, 64, 38}},  // less than five pixels more: no change
               {371, {38, 59, 59, 59, 59, 59, 38}}};
  // The widths carry over from one case to the next, so the order of the cases matters.
  std::array<int, kLadderColumnCount> widths = kEarlierLadderWidths;
  for (const Case& c : cases) {
    // The outer columns stay at 38. At 400 the columns fill 381, so the 19 extra pixels give 19 /
    // 5 = 3 to each inner column, which makes 64 and a sum of 396. At 399 only 3 are over, which
    // is 0 each. At 371 there are 25 too many, so each inner column loses 5 and ends at 59.
    FitEarlierLadderWidths(c.width, widths);
    EXPECT_EQ(widths, c.widths) << c.width;
  }
}
