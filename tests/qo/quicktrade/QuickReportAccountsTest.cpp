// The quick report pane's account state: which accounts are listed, which one a refill selects
// and how the mode follows the last traded market, the market following the account, account
// sync from a trade view, and the queue of other accounts' notices behind the blinking icon.

#include "qo/quicktrade/QuickReportAccounts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"

namespace quick_report_accounts_test {

// The pane's controls as plain state, with what the accounts asked of it.
struct QraPane : IQuickReportAccountsPane {
  // The pane does not react by itself. Tests set hasBox, refusedText, marketEnabled, mode and sel
  // as input, and read the counters and vectors to see which calls were made and how often.
  bool hasBox = true;
  std::vector<std::string> box;
  std::string refusedText;  // the box refuses this text
  int sel = -1;
  bool queryEnabled = false;
  bool blinking = false;
  std::vector<bool> icons;
  // Indexed by market: 0 stock, 1 futures and options, 2 Hong Kong. This differs from the account
  // kind, where 1 is stock, 2 futures and 3 Hong Kong.
  bool marketEnabled[3] = {true, true, true};
  int checkUpdates = 0;
  std::vector<UINT> posted;
  int mode = 0;
  int gridClears = 0;
  std::vector<int> pairs;
  int stops = 0;
  int requeries = 0;
  // Starts true so that a SetOpenOrdersOnly(FALSE) from the accounts is visible.
  bool openOnly = true;

  BOOL HasAccountBox() override { return hasBox; }
  // The selection goes with the rows, so a refill has to select again; a kept index could point at
  // another account in the new list.
  void ClearAccountBox() override {
    box.clear();
    sel = -1;
  }
  BOOL AddAccountText(const std::string& text) override {
    // A refusal adds no row, so the accounts must leave that record out of their own list too, or
    // row numbers and list indexes would drift apart.
    if (text == refusedText) return FALSE;
    box.push_back(text);
    return TRUE;
  }
  int GetAccountCount() override { return static_cast<int>(box.size()); }
  int GetAccountSel() override { return sel; }
  void SetAccountSel(int n) override { sel = n; }
  void EnableQueryButton(BOOL b) override { queryEnabled = b; }
  void SetNoticeBlinking(BOOL b) override { blinking = b; }
  void ShowNoticeIcon(BOOL lit) override { icons.push_back(lit); }
  BOOL IsMarketEnabled(int m) override { return marketEnabled[m]; }
  void UpdateMarketChecks() override { ++checkUpdates; }
  // Commands are recorded and not carried out, so a posted request for the next account does not
  // change the queue.
  void PostCommand(UINT c) override { posted.push_back(c); }
  int GetDisplayMode() override { return mode; }
  void SetDisplayMode(int m) override { mode = m; }
  void ClearGrids() override { ++gridClears; }
  void MakeSourcePair(int m) override { pairs.push_back(m); }
  void StopPendingRequests() override { ++stops; }
  void Requery(BOOL) override { ++requeries; }
  void SetOpenOrdersOnly(BOOL b) override { openOnly = b; }

  std::string Selected() const { return sel >= 0 && sel < (int)box.size() ? box[sel] : ""; }
};

// strncpy stops one byte short of each array, so the closing zero of a text that fills its field
// has to come from EmptyAccount. The trade key is a recognizable marker that must not turn up in
// any text or id filled from the record.
NXP_ACCOUNT_RECORD QraAccount(int kind, const char* id, const char* branch = "") {
  NXP_ACCOUNT_RECORD a = CQuickReportAccounts::EmptyAccount();
  a.nAccType = kind;
  std::strncpy(a.szAccount, id, sizeof a.szAccount - 1);
  std::strncpy(a.szAccount2, branch, sizeof a.szAccount2 - 1);
  std::strncpy(a.szTradeKey, "secret###key", sizeof a.szTradeKey - 1);
  return a;
}

// Stock S1 and S2, futures F1, Hong Kong H1, and A0 of every market.
std::vector<NXP_ACCOUNT_RECORD> QraLogin() {
  // The order matters: one test picks F1 by its row number 1, and A0 comes last so that the first
  // account of each market is S1, F1 or H1 and not the one that belongs to all three.
  return {QraAccount(1, "S1"), QraAccount(2, "F1"), QraAccount(1, "S2"), QraAccount(3, "H1"),
          QraAccount(0, "A0")};
}

// Gives a std::string so that the comparisons look at the text and not at array addresses.
std::string QraId(const NXP_ACCOUNT_RECORD& a) { return a.szAccount; }

// Kind 0 belongs to every market and kind 4 counts as stock. Kinds 5 and -1 belong to none, yet
// QuickMarketOfKind still answers 0 for them, so market 0 alone does not prove that an account is
// a stock one.
TEST(QuickReportAccounts, MarketTestsAndModesByMarket) {
  struct Case {
    int kind;
    bool stock, futOpt, hk;
    int market;
  } const kinds[] = {
      {0, true, true, true, 0},  {1, true, false, false, 0},  {2, false, true, false, 1},
      {3, false, false, true, 2}, {4, true, false, false, 0}, {5, false, false, false, 0},
      {-1, false, false, false, 0},
  };
  for (const Case& c : kinds) {
    EXPECT_EQ(QuickAccountInMarket(c.kind, 0), c.stock) << c.kind;
    EXPECT_EQ(QuickAccountInMarket(c.kind, 1), c.futOpt) << c.kind;
    EXPECT_EQ(QuickAccountInMarket(c.kind, 2), c.hk) << c.kind;
    EXPECT_EQ(QuickMarketOfKind(c.kind), c.market) << c.kind;
  }
  // Mode by market code, keeping orders or matches and more columns.
  struct ModeCase {
    // The modes come in matching sets: stock 0, 1, 2, 16; futures 11, 12, 15, 18; Hong Kong 9, 10,
    // 14, 17, each as orders, matches, orders with more columns, matches with all columns. Code 3
    // with mode 15 thus gives 14. Codes 0, 1 and 4 lead to the stock set, and a mode outside the
    // sets, such as 5, becomes 0.
    int code, mode, expected;
  } const modes[] = {
      {2, 0, 11},  {2, 2, 15},  {2, 16, 18}, {2, 1, 12},  {3, 0, 9},   {3, 15, 14},
      {3, 12, 10}, {3, 18, 17}, {1, 11, 0},  {1, 17, 16}, {0, 10, 1},  {4, 14, 2},
      {1, 5, 0},
  };
  for (const ModeCase& c : modes)
    EXPECT_EQ(QuickModeForMarketCode(c.code, c.mode), c.expected) << c.code << "/" << c.mode;
}

TEST(QuickReportAccounts, RefillListsKnownKindsInTheBoxOrder) {
  QraPane pane;
  CQuickReportAccounts accounts(&pane);
  // The row text is the second id, a dash and the account id, so S2 with "B" gives "B-S2". Without
  // a second id it is the account id alone.
  pane.refusedText = "B-S2";
  std::vector<NXP_ACCOUNT_RECORD> login = QraLogin();
  login[2] = QraAccount(1, "S2", "B");
  login.push_back(QraAccount(5, "X5"));
  login.push_back(QraAccount(-1, "XN"));
  accounts.Refill(TRUE, login, QuickAccountModel{});
  std::vector<std::string> ids;
  for (const auto& a : accounts.GetAccounts()) ids.push_back(QraId(a));
  EXPECT_EQ(ids, (std::vector<std::string>{"S1", "F1", "H1", "A0"})) << "A0 once, S2 refused";
  // None of the accepted accounts has a second id, so the row texts equal the ids, and row n
  // stands for list entry n.
  EXPECT_EQ(pane.box, ids);
  EXPECT_TRUE(pane.queryEnabled);
  NXP_ACCOUNT_RECORD current;
  ASSERT_TRUE(accounts.GetCurrentAccount(&current));
  EXPECT_EQ(QraId(current), "S1");

  // The box and the list out of step give no current account.
  pane.box.push_back("extra");
  EXPECT_FALSE(accounts.GetCurrentAccount(&current));
  // The output is overwritten with the empty record on failure; it does not keep S1 from the call
  // before.
  EXPECT_EQ(current.nAccType, -1);
  pane.box.pop_back();

  // Disconnected: nothing listed, nothing wanted, the grids cleared, the queue gone.
  ASSERT_TRUE(accounts.QueueNoticeAccount("F1", 2));
  accounts.Refill(FALSE, login, QuickAccountModel{});
  EXPECT_TRUE(accounts.GetAccounts().empty());
  EXPECT_TRUE(accounts.GetQueue().empty());
  EXPECT_FALSE(pane.blinking);
  EXPECT_EQ(pane.sel, -1);
  EXPECT_EQ(accounts.GetWantedAccount().nAccType, -1);
  // A count of one also shows that the connected refill before it left the grids alone.
  EXPECT_EQ(pane.gridClears, 1);

  // A service without its object (no trade login) leaves nothing listed either.
  accounts.Refill(TRUE, login, QuickAccountModel{});
  // Accounts and a notice are put back first, so that the empty list and queue below are the work
  // of the next call.
  ASSERT_TRUE(accounts.QueueNoticeAccount("F1", 2));
  accounts.Refill("TS-none", TRUE);
  EXPECT_TRUE(accounts.GetAccounts().empty());
  EXPECT_TRUE(accounts.GetQueue().empty());
  EXPECT_TRUE(pane.box.empty());

  // Without the box nothing is touched.
  pane.hasBox = false;
  accounts.Refill(TRUE, login, QuickAccountModel{});
  EXPECT_TRUE(accounts.GetAccounts().empty());
}

// lastTrade is indexed by market, while nLastType holds an account kind: type 2 reads
// lastTrade[1]. F9 is not in the login, so the search goes on to stock and finds S2. With sync off
// the last trades are ignored: mode 12 is a futures mode, so F1 is taken although the last type is
// stock.
TEST(QuickReportAccounts, RefillChoosesTheAccountAndMode) {
  struct Case {
    const char* name;
    BOOL sync;
    int mode;
    const char* lastStock;
    const char* lastFut;
    int lastType;
    const char* mainAccount;
    int modeAfter;
    const char* selected;
  } const cases[] = {
      {"last futures trade, orders", TRUE, 0, "S2", "F1", 2, "", 11, "F1"},
      {"last futures trade, more columns", TRUE, 2, "", "F1", 2, "", 15, "F1"},
      {"last futures trade, all match columns", TRUE, 16, "", "F1", 2, "", 18, "F1"},
      {"last type not listed: first listed market", TRUE, 0, "S2", "F9", 2, "", 0, "S2"},
      {"sync off: first account of the mode's market", FALSE, 12, "S2", "F1", 1, "", 12, "F1"},
      {"sync off: the main account, any case", FALSE, 0, "S2", "", 1, "s2", 0, "S2"},
  };
  for (const Case& c : cases) {
    // Each row needs a new object, because the wanted account outlives a refill and would
    // influence the next row.
    QraPane pane;
    pane.mode = c.mode;
    CQuickReportAccounts accounts(&pane);
    QuickAccountModel model;
    model.bViewSync = c.sync;
    model.lastTrade[0] = c.lastStock;
    model.lastTrade[1] = c.lastFut;
    model.nLastType = c.lastType;
    model.mainAccount = c.mainAccount;
    accounts.Refill(TRUE, QraLogin(), model);
    EXPECT_EQ(pane.mode, c.modeAfter) << c.name;
    EXPECT_EQ(pane.Selected(), c.selected) << c.name;
    EXPECT_EQ(QraId(accounts.GetWantedAccount()), c.selected) << c.name;
  }
}

TEST(QuickReportAccounts, WantedAccountAndMainAccountSurviveARefill) {
  QraPane pane;
  CQuickReportAccounts accounts(&pane);
  QuickAccountModel model;
  model.bViewSync = TRUE;  // no last trade: the wanted account is chosen again
  accounts.Refill(TRUE, QraLogin(), model);
  // S2 is not the first stock account, so finding it selected after the refill can only come from
  // the remembered choice; the default would be S1.
  ASSERT_TRUE(accounts.SelectAccount("S2", 1));
  accounts.Refill(TRUE, QraLogin(), model);
  EXPECT_EQ(pane.Selected(), "S2");

  // With sync off the main account wins over the one chosen before.
  model.bViewSync = FALSE;
  model.mainAccount = "S1";
  ASSERT_TRUE(accounts.SelectAccount("S2", 1));
  accounts.Refill(TRUE, QraLogin(), model);
  EXPECT_EQ(pane.Selected(), "S1");
  EXPECT_FALSE(accounts.SelectAccount("S2", 2)) << "kind must match";
  EXPECT_FALSE(accounts.SelectAccount("S9", 1));
}

TEST(QuickReportAccounts, ChoosingAnAccountMovesTheMarketAndClearsItsNotices) {
  QraPane pane;
  CQuickReportAccounts accounts(&pane);
  accounts.Refill(TRUE, QraLogin(), QuickAccountModel{});
  // Two accounts are queued so that the test can tell removing the chosen account's notices from
  // emptying the whole queue.
  ASSERT_TRUE(accounts.QueueNoticeAccount("F1", 2));
  ASSERT_TRUE(accounts.QueueNoticeAccount("H1", 3));
  // Setting sel calls nothing, so OnAccountChanged has to read the new row from the pane. F1 is
  // kind 2, which gives market 1, and stock orders mode 0 becomes futures orders mode 11.
  pane.sel = 1;  // the user picks F1
  accounts.OnAccountChanged(TRUE);
  EXPECT_EQ(accounts.GetMarket(), 1);
  EXPECT_EQ(pane.pairs, (std::vector<int>{1}));
  EXPECT_EQ(pane.mode, 11);
  EXPECT_FALSE(pane.openOnly);
  EXPECT_EQ(pane.requeries, 1);
  ASSERT_EQ(accounts.GetQueue().size(), 1u);
  EXPECT_EQ(accounts.GetQueue().front().strAccount, "H1");
  EXPECT_TRUE(pane.blinking);

  // The same account again: no new sources, the requery only when asked.
  accounts.OnAccountChanged(FALSE);
  EXPECT_EQ(pane.pairs.size(), 1u);
  EXPECT_EQ(pane.requeries, 1);
  EXPECT_EQ(pane.checkUpdates, 2);

  // The market button of the shown market changes nothing; another makes its pair.
  accounts.OnMarketButton(1, QuickAccountModel{});
  EXPECT_EQ(pane.pairs.size(), 1u);
  // The model names no last trade and no main account, so the first Hong Kong account, H1, is
  // chosen. That choice also removes its notice, the last one queued, and so stops the blinking.
  accounts.OnMarketButton(2, QuickAccountModel{});
  EXPECT_EQ(pane.pairs, (std::vector<int>{1, 2}));
  EXPECT_EQ(pane.Selected(), "H1");
  EXPECT_TRUE(accounts.GetQueue().empty());
  EXPECT_FALSE(pane.blinking);
}

// Two markets are kept: GetMarket is the current one, GetPrevMarket the one whose sources were
// last made. They can differ after a refill, and a button then has to change the first without
// making the sources again.
TEST(QuickReportAccounts, MarketButtonOfTheShownSourcesTakesItsMarket) {
  QraPane pane;
  CQuickReportAccounts accounts(&pane);
  accounts.Refill(TRUE, QraLogin(), QuickAccountModel{});
  ASSERT_TRUE(accounts.QueueNoticeAccount("H1", 3));
  accounts.ShowNextQueuedAccount();  // Hong Kong sources, the mode stays a stock one
  ASSERT_EQ(accounts.GetPrevMarket(), 2);
  accounts.Refill(TRUE, QraLogin(), QuickAccountModel{});
  ASSERT_EQ(accounts.GetMarket(), 0) << "the refill takes the mode's market";
  // Counted after the refill, so that only a pair made by the button would show.
  const size_t pairs = pane.pairs.size();
  accounts.OnMarketButton(2, QuickAccountModel{});
  EXPECT_EQ(accounts.GetMarket(), 2);
  EXPECT_EQ(pane.pairs.size(), pairs) << "the Hong Kong sources are already made";
}

// The result does not tell whether the account was taken: ignored messages and handled ones both
// return 1 here, and an empty account id returns 0. The selection has to be checked as well.
TEST(QuickReportAccounts, AccountSyncFromATradeView) {
  QraPane pane;
  CQuickReportAccounts accounts(&pane);
  QuickAccountModel model;
  model.bViewSync = TRUE;
  model.lastTrade[0] = "S1";
  // A0 is valid for Hong Kong but is not the account named in the message, so the test can tell a
  // switch of market from a selection of the named account.
  model.lastTrade[2] = "A0";
  model.nLastType = 1;
  accounts.Refill(TRUE, QraLogin(), model);
  ASSERT_EQ(pane.Selected(), "S1");
  accounts.SetMarket(0);

  EXPECT_EQ(accounts.OnAccountSync(5, 3, "H1", TRUE, model), 1);
  EXPECT_EQ(accounts.OnAccountSync(kQuickAccountSyncParam, 1, "", TRUE, model), 0);
  QuickAccountModel off = model;
  off.bViewSync = FALSE;
  EXPECT_EQ(accounts.OnAccountSync(kQuickAccountSyncParam, 3, "H1", TRUE, off), 1);
  EXPECT_EQ(pane.Selected(), "S1") << "ignored without view sync or the right wParam";

  // A Hong Kong account while stock is shown: only the market switches, and the switch
  // chooses the market's last traded account.
  EXPECT_EQ(accounts.OnAccountSync(kQuickAccountSyncParam, 3, "H1", TRUE, model), 1);
  EXPECT_EQ(accounts.GetMarket(), 2);
  EXPECT_EQ(pane.Selected(), "A0");
  // In the right market the named account is selected.
  EXPECT_EQ(accounts.OnAccountSync(kQuickAccountSyncParam, 3, "H1", TRUE, model), 1);
  EXPECT_EQ(pane.Selected(), "H1");
  EXPECT_EQ(QraId(accounts.GetWantedAccount()), "H1");
}

// Kind 0 takes the first enabled market, so with stock disabled its code is 2. Kind 4 needs the
// stock market but keeps its own code 4. A kind whose market is disabled, or that has none, is
// refused and leaves the queue empty.
TEST(QuickReportAccounts, NoticeQueueForOtherAccounts) {
  struct Case {
    int kind;
    bool enabled[3];
    int code;  // 0: refused
  } const cases[] = {
      {0, {true, true, true}, 1},    {0, {false, true, true}, 2}, {0, {false, false, true}, 3},
      {0, {false, false, false}, 0}, {1, {true, false, false}, 1}, {4, {true, false, false}, 4},
      {2, {true, false, true}, 0},   {3, {false, false, true}, 3}, {5, {true, true, true}, 0},
  };
  for (const Case& c : cases) {
    QraPane pane;
    std::copy(c.enabled, c.enabled + 3, pane.marketEnabled);
    CQuickReportAccounts accounts(&pane);
    EXPECT_EQ(accounts.QueueNoticeAccount("X", c.kind), c.code != 0) << c.kind;
    if (c.code) {
      EXPECT_EQ(accounts.GetQueue().back().nCode, c.code) << c.kind;
      EXPECT_TRUE(pane.blinking);
      EXPECT_FALSE(accounts.QueueNoticeAccount("X", c.kind)) << "one entry per account";
    } else {
      EXPECT_TRUE(accounts.GetQueue().empty());
    }
  }

  QraPane pane;
  CQuickReportAccounts accounts(&pane);
  accounts.Refill(TRUE, QraLogin(), QuickAccountModel{});
  accounts.ShowNextQueuedAccount();
  EXPECT_EQ(pane.stops, 0) << "an empty queue does nothing";
  EXPECT_EQ(pane.requeries, 0);
  ASSERT_TRUE(accounts.QueueNoticeAccount("H1", 3));
  ASSERT_TRUE(accounts.QueueNoticeAccount("F1", 2));
  // An entry is identified by account and code together. Kind 0 resolves to stock, code 1, while
  // the F1 already queued has code 2, so both stay.
  ASSERT_TRUE(accounts.QueueNoticeAccount("F1", 0)) << "another market code";
  // Mode 16 belongs to stock. Choosing H1 in the box would move the mode to its market, but
  // showing a queued account must leave it.
  pane.mode = 16;
  accounts.ShowNextQueuedAccount();
  EXPECT_EQ(pane.Selected(), "H1");
  EXPECT_EQ(accounts.GetMarket(), 2);
  EXPECT_EQ(accounts.GetPrevMarket(), 2);
  EXPECT_EQ(pane.pairs, (std::vector<int>{2}));
  EXPECT_EQ(pane.mode, 16) << "the mode stays";
  EXPECT_EQ(pane.requeries, 1);
  EXPECT_TRUE(pane.blinking);
  accounts.ShowNextQueuedAccount();
  EXPECT_EQ(pane.Selected(), "F1");
  accounts.ShowNextQueuedAccount();
  EXPECT_TRUE(accounts.GetQueue().empty());
  EXPECT_FALSE(pane.blinking);
  EXPECT_EQ(pane.checkUpdates, 3);

  // The icon by the second; with automatic moving on, each tick asks for the next account.
  accounts.OnBlinkTimer(1001, FALSE);
  accounts.OnBlinkTimer(1002, TRUE);
  EXPECT_EQ(pane.icons, (std::vector<bool>{true, false}));
  EXPECT_EQ(pane.posted, (std::vector<UINT>{kQuickShowNextAccountCmd}));
}

TEST(QuickReportAccounts, OrderAccountTextsFromTheList) {
  QraPane pane;
  CQuickReportAccounts accounts(&pane);
  std::vector<NXP_ACCOUNT_RECORD> login = QraLogin();
  // F1 gets a second id, so that the order has one to show and it can be told from the trade key.
  login[1] = QraAccount(2, "F1", "B7");
  accounts.Refill(TRUE, login, QuickAccountModel{});
  COrder order;
  order.m_strAccountID = "F1";
  ASSERT_TRUE(accounts.FillOrderAccount(&order));
  EXPECT_EQ(order.m_strAccountText, "B7-F1");
  EXPECT_EQ(order.m_strAccountID2, "B7") << "the second id, never the trade key";
  order.m_strAccountID = "Z9";
  EXPECT_FALSE(accounts.FillOrderAccount(&order));
  // F1 is still listed, but the extra row breaks the match between box and list, and the lookup
  // then fails as it does for the current account.
  pane.box.push_back("extra");
  order.m_strAccountID = "F1";
  EXPECT_FALSE(accounts.FillOrderAccount(&order)) << "box and list out of step";
}

// Stock and foreign stock prices get 2 decimals, futures, options and their spreads 4, and Hong
// Kong 3. A deal type outside these, such as 9, also gets 3.
TEST(QuickReportAccounts, OrderPriceDecimalsByMarket) {
  struct Case {
    int dealType, decimals;
  } const cases[] = {
      {DEAL_STOCK, 2}, {DEAL_FOREIGN, 2}, {DEAL_FUTURE, 4}, {DEAL_OPTION, 4},
      {DEAL_OPT_SPREAD, 4}, {DEAL_FUT_SPREAD, 4}, {DEAL_HK, 3}, {9, 3},
  };
  for (const Case& c : cases) {
    COrder order;
    order.m_nDealType = c.dealType;
    // Only the average price decimals are given beforehand; the price decimals keep their initial
    // -1, which counts as not set and is filled in.
    order.m_nAvgPriceDecimals = 1;  // given: kept
    QuickFillOrderDecimals(&order);
    EXPECT_EQ(order.m_nPriceDecimals, c.decimals) << c.dealType;
    EXPECT_EQ(order.m_nAvgPriceDecimals, 1) << c.dealType;
  }
  // Without the settings of its service an order is left as it is.
  COrder order;
  EXPECT_FALSE(QuickFillOrderMarket(&order));
  EXPECT_EQ(order.m_nPriceDecimals, -1);
}

}  // namespace quick_report_accounts_test
