// The trade report pane on a window: the accounts of the service in the combo box, the market
// tabs and column sets that follow them, the market tabs, the layout button, the view-sync
// notice, the check menu and the query refusal.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "qo/trade/TradeReportModeData.h"
#include "qo/trade/TradeReportPane.h"
#include "qo/trade/TradeReportPaneImpl.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportDefines.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/WinApp.h"

namespace {

// Drives the trade report pane on a real window while its sources of accounts, view-sync, last
// trades and connection state are plain fields of a test subclass. A test fills those fields,
// opens the pane and signals a service change, which makes the pane read the accounts, choose one
// and install the columns of its market. Clicks and notices then reach the pane as window
// messages. The grid adapters are recorders that write to one log held by the subclass, so a test
// can compare which grid was queried and in what order.
NXP_ACCOUNT_RECORD PaneAccount(const char* id, int type) {
  NXP_ACCOUNT_RECORD a;
  // Zeroing first also ends the id: strncpy copies at most one byte less than the array holds, and
  // adds no terminator itself when the id is that long or longer.
  std::memset(&a, 0, sizeof(a));
  a.nAccType = type;
  std::strncpy(a.szAccount, id, sizeof(a.szAccount) - 1);
  return a;
}

// What the pane asked of its adapters.
struct AdapterLog {
  std::vector<int> made;     // market * 2 + match, in order
  std::vector<int> queries;  // market * 2 + match of each query started
  // bBuy and bAll of each SetChecks call: {0, 0} is the sell side, {1, 1} is all.
  std::vector<std::pair<int, int>> checks;
};

// Notes the calls under its tag and leaves the grid alone. The log is borrowed from the
// CTestPaneImpl that made the adapter, so the adapter must not be called once that object is gone.
class CRecordingAdapter : public CTradeReportGridAdapter {
 public:
  CRecordingAdapter(CQotReportCtrl* grid, CTradeReportPaneImpl* impl, int tag, AdapterLog* log)
      : CTradeReportGridAdapter(grid, impl), m_nTag(tag), m_pLog(log) {}
  // Starts, as the real adapters, only with a selected account.
  BOOL StartQuery(BYTE) override {
    // Noted before the account is looked up, so a start that fails for want of an account is in
    // the log too.
    m_pLog->queries.push_back(m_nTag);
    NXP_ACCOUNT_RECORD account;
    return GetImpl()->GetSelectedAccount(account);
  }
  // The cell of the check column in the stock order table, which the header click test relies on.
  int GetCheckColumn() override { return 2; }
  void SetChecks(BYTE bBuy, BYTE bAll) override { m_pLog->checks.push_back({bBuy, bAll}); }

 private:
  int m_nTag;
  AdapterLog* m_pLog;
};

// Answers the pane's questions from public fields. ReadAccounts hands out a copy, so a change to
// accounts shows only when the pane reads again; the other fields are looked up at each call.
class CTestPaneImpl : public CTradeReportPaneImpl {
 public:
  CTestPaneImpl() : CTradeReportPaneImpl(nullptr, nullptr) {}
  std::vector<NXP_ACCOUNT_RECORD> accounts;
  BOOL viewSync = FALSE;
  // Indexed by market without a range check, so the pane may ask for 0 to 2 only.
  std::string lastTrade[3];
  int connState = 0;
  AdapterLog log;

 protected:
  BOOL ReadAccounts(const std::string&, std::vector<NXP_ACCOUNT_RECORD>& out) override {
    out = accounts;
    return TRUE;
  }
  std::shared_ptr<CTradeReportGridAdapter> NewGridAdapter(int nMarket, BOOL bMatch,
                                                          CQotReportCtrl* pGrid) override {
    // Gives each grid its own number: the stock order grid is 0, the futures order grid 2 and the
    // Hong Kong match grid 5.
    const int tag = nMarket * 2 + (bMatch ? 1 : 0);
    log.made.push_back(tag);
    return std::make_shared<CRecordingAdapter>(pGrid, this, tag, &log);
  }
  BOOL IsViewSync() const override { return viewSync; }
  std::string GetLastTradeAccount(int nMarket) const override { return lastTrade[nMarket]; }
  // An empty id matches no account, so the main account has no part in the choices tested here.
  std::string GetMainAccount() const override { return std::string(); }
  int GetServiceConnState() const override { return connState; }
};

// Holds one pane with its owner window, settings and test implementation. The settings and the
// implementation are declared before the pane, so they are destroyed after it.
class TradeReportPaneTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal assertion inside Load only leaves Load. The wrapper passes the failure on, so that
    // no pane is built without its strings and dialog resources.
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(owner.CreateTop(0, 0, 700, 200));
    pane = std::make_unique<CTradeReportPane>(impl);
    // The pane works on this very object, which is how the layout tests set a layout and read back
    // what a click made of it.
    pane->SetModeData(&settings);
  }
  // Kept apart from SetUp so that a test can fill the accounts before the window exists.
  void Open() {
    ASSERT_TRUE(pane->Create(&owner));
    pane->MoveWindow(0, 0, 680, 180);
    pane->ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    // The pane's window goes before its owner, which would otherwise destroy it as a child. A test
    // that never called Open has no window, hence the handle check.
    if (pane && pane->GetSafeHwnd()) pane->DestroyWindow();
    pane.reset();
    owner.DestroyWindow();
    resources.Unload();
  }
  // The service name is ignored by the ReadAccounts override; TRUE reports a login.
  void Connect() { pane->OnTradeServiceChanged("TS1", TRUE); }
  // Goes straight to the pane with no control handle, so it arrives even while the button itself
  // is disabled.
  void Click(int id) { pane->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  BOOL Visible(int id) {
    BOOL v = FALSE, e = FALSE;
    EXPECT_TRUE(impl->GetControlState(id, v, e)) << id;
    return v;
  }
  BOOL Enabled(int id) {
    BOOL v = FALSE, e = FALSE;
    EXPECT_TRUE(impl->GetControlState(id, v, e)) << id;
    return e;
  }
  int Columns(CQotReportCtrl* grid) { return grid->GetColumns()->GetCount(); }

  CResourceLibrary resources;
  CWinApp app{"QOZ"};
  CRecordingWnd owner{"owner"};
  CTradeReportModeData settings;
  std::shared_ptr<CTestPaneImpl> impl = std::make_shared<CTestPaneImpl>();
  std::unique_ptr<CTradeReportPane> pane;
};

TEST_F(TradeReportPaneTest, OpensOnTheStockColumnsWithoutAccounts) {
  Open();
  EXPECT_EQ(impl->GetInstalledMarket(), 0);
  EXPECT_EQ(Columns(impl->GetOrderGrid()), 20);
  EXPECT_EQ(Columns(impl->GetMatchGrid()), 9);
  // The order grid's adapter is made first, then the match grid's, both for market 0.
  EXPECT_EQ(impl->log.made, (std::vector<int>{0, 1}));
  EXPECT_EQ(impl->GetOrderGrid()->GetColumns()->GetAt(0)->GetCaption(), "委託書號");
  // No selection is marked by -1, since 0 is a valid account type.
  EXPECT_EQ(impl->GetCurrentAccount().nAccType, -1);
}

TEST_F(TradeReportPaneTest, OnlyFuturesAccountsHideTheTabsAndShowTheFuturesColumns) {
  impl->accounts = {PaneAccount("F001", 2), PaneAccount("F002", 2), PaneAccount("X", 7)};
  Open();
  Connect();
  EXPECT_EQ(impl->GetAccounts().size(), 2u) << "a type no market takes is not listed";
  EXPECT_EQ(impl->GetAccountCombo()->GetCount(), 2);
  EXPECT_EQ(impl->GetMarket(), 1);
  // GetMarket is the market chosen, GetInstalledMarket the one whose columns are in the grids; the
  // two have to move together.
  EXPECT_EQ(impl->GetInstalledMarket(), 1);
  EXPECT_EQ(Columns(impl->GetOrderGrid()), 18);
  EXPECT_EQ(Columns(impl->GetMatchGrid()), 8);
  // The tabs of markets 0, 1 and 2, in that order.
  for (int id : {1178, 1179, 1180}) EXPECT_FALSE(Visible(id)) << id;
  EXPECT_TRUE(Enabled(1179));
  EXPECT_FALSE(Enabled(1178));
  EXPECT_TRUE(Visible(CTradeReportPaneImpl::kNewsIcon)) << "two accounts";
}

TEST_F(TradeReportPaneTest, TypeZeroAccountsOpenEveryMarket) {
  impl->accounts = {PaneAccount("A0", 0)};
  Open();
  Connect();
  for (int id : {1178, 1179, 1180}) {
    EXPECT_TRUE(Visible(id)) << id;
    EXPECT_TRUE(Enabled(id)) << id;
  }
  EXPECT_FALSE(Visible(CTradeReportPaneImpl::kNewsIcon)) << "one account";
}

TEST_F(TradeReportPaneTest, MarketTabsInstallTheirMarketAndItsFirstAccount) {
  impl->accounts = {PaneAccount("S1", 1), PaneAccount("F1", 2), PaneAccount("H1", 3),
                    PaneAccount("F2", 2)};
  Open();
  Connect();
  ASSERT_EQ(impl->GetMarket(), 0);
  EXPECT_STREQ(impl->GetCurrentAccount().szAccount, "S1");
  // Connecting has already selected S1 and started its query, so the log is emptied to show only
  // what the click does.
  impl->log.queries.clear();
  Click(1178);
  EXPECT_TRUE(impl->log.queries.empty()) << "the current market's tab starts no query";

  impl->viewSync = TRUE;
  impl->lastTrade[1] = "F2";
  Click(1179);
  EXPECT_EQ(impl->GetInstalledMarket(), 1);
  EXPECT_STREQ(impl->GetCurrentAccount().szAccount, "F2") << "the last-traded account";
  // The combo box lists the accounts in the order they were read, so F2, the fourth, is row 3.
  EXPECT_EQ(impl->GetAccountCombo()->GetCurSel(), 3);
  EXPECT_EQ(Columns(impl->GetOrderGrid()), 18);
  EXPECT_EQ(impl->log.queries, (std::vector<int>{2})) << "layout 0 queries the order grid";

  impl->viewSync = FALSE;
  Click(1180);
  EXPECT_STREQ(impl->GetCurrentAccount().szAccount, "H1");
  EXPECT_EQ(Columns(impl->GetMatchGrid()), 13);
}

TEST_F(TradeReportPaneTest, AccountChoiceMovesTheMarket) {
  impl->accounts = {PaneAccount("S1", 1), PaneAccount("H1", 3)};
  Open();
  Connect();
  impl->log.queries.clear();
  // Setting the selection from code sends no CBN_SELCHANGE, so the notice is sent by hand.
  impl->GetAccountCombo()->SetCurSel(1);
  pane->SendMessage(WM_COMMAND, MAKEWPARAM(CTradeReportPaneImpl::kAccountCombo, CBN_SELCHANGE), 0);
  EXPECT_EQ(impl->GetMarket(), 2);
  EXPECT_EQ(Columns(impl->GetOrderGrid()), 18);
  // Market 2 times 2, plus 0 for the order grid.
  EXPECT_EQ(impl->log.queries, (std::vector<int>{4}));
  // The same account again changes nothing.
  pane->SendMessage(WM_COMMAND, MAKEWPARAM(CTradeReportPaneImpl::kAccountCombo, CBN_SELCHANGE), 0);
  EXPECT_EQ(impl->log.queries.size(), 1u);
}

TEST_F(TradeReportPaneTest, LayoutButtonSwapsOrdersOnlyAndSideBySide) {
  Open();
  settings.SetLayout(0);
  Click(CTradeReportPaneImpl::kLayoutButton);
  EXPECT_EQ(settings.GetLayout(), 2);
  Click(CTradeReportPaneImpl::kLayoutButton);
  EXPECT_EQ(settings.GetLayout(), 0);
  settings.SetLayout(1);
  Click(CTradeReportPaneImpl::kLayoutButton);
  EXPECT_EQ(settings.GetLayout(), 1);
  // Docking at the top keeps orders only, at the side stacks.
  settings.SetLayout(0);
  pane->OnDockingChanged(2);
  EXPECT_EQ(settings.GetLayout(), 0);
  pane->OnDockingChanged(1);
  EXPECT_EQ(settings.GetLayout(), 1);
  // Goes from stacked to side by side. The orders-only layout in use before the side docking is
  // not brought back.
  pane->OnDockingChanged(3);
  EXPECT_EQ(settings.GetLayout(), 2);
}

TEST_F(TradeReportPaneTest, ViewSyncFollowsTheLastTradedAccount) {
  impl->accounts = {PaneAccount("S1", 1), PaneAccount("S2", 1), PaneAccount("F1", 2),
                    PaneAccount("M4", 4)};
  Open();
  Connect();
  // The number is an account type and not a market: 1 is stock and 2 is futures. The record can
  // live on the stack because SendMessage returns only after the pane has handled it.
  CTradeReportPaneImpl::ViewSyncRecord rec{1, "S2"};
  const LPARAM lp = reinterpret_cast<LPARAM>(&rec);
  const WPARAM code = CTradeReportPaneImpl::kViewSyncAccount;
  EXPECT_EQ(pane->SendMessage(1335, code, lp), 0) << "view-sync off";
  EXPECT_STREQ(impl->GetCurrentAccount().szAccount, "S1");

  impl->viewSync = TRUE;
  impl->log.queries.clear();
  EXPECT_EQ(pane->SendMessage(1335, code, lp), 1);
  EXPECT_STREQ(impl->GetCurrentAccount().szAccount, "S2");
  EXPECT_EQ(impl->log.queries.size(), 1u);
  // The result 1 says that the notice was accepted, not that anything changed; the query count
  // tells the two apart.
  EXPECT_EQ(pane->SendMessage(1335, code, lp), 1);
  EXPECT_EQ(impl->log.queries.size(), 1u) << "the selected account again does nothing";

  CTradeReportPaneImpl::ViewSyncRecord empty{1, ""};
  EXPECT_EQ(pane->SendMessage(1335, code, reinterpret_cast<LPARAM>(&empty)), 0);

  impl->lastTrade[1] = "F1";
  CTradeReportPaneImpl::ViewSyncRecord fut{2, "F1"};
  EXPECT_EQ(pane->SendMessage(1335, code, reinterpret_cast<LPARAM>(&fut)), 1);
  EXPECT_EQ(impl->GetMarket(), 1) << "the futures tab pressed";
  EXPECT_STREQ(impl->GetCurrentAccount().szAccount, "F1");

  // A stock account of type 4 names no tab: the stock grids come with it.
  impl->log.queries.clear();
  CTradeReportPaneImpl::ViewSyncRecord other{4, "M4"};
  EXPECT_EQ(pane->SendMessage(1335, code, reinterpret_cast<LPARAM>(&other)), 1);
  EXPECT_STREQ(impl->GetCurrentAccount().szAccount, "M4");
  EXPECT_EQ(impl->GetMarket(), 0);
  EXPECT_EQ(impl->GetInstalledMarket(), 0);
  EXPECT_EQ(impl->log.queries, (std::vector<int>{0})) << "the stock order grid asks";
}

TEST_F(TradeReportPaneTest, CheckMenuAndCheckColumnHeader) {
  Open();
  // The adapters' grids run in virtual mode.
  impl->GetOrderGrid()->SetVirtualMode(new CXTPReportRecord, 0);
  win::CModalScript script;
  // The answer must be queued before the click, because the menu is modal and is answered while
  // Click is still running.
  script.Push(CTradeReportPaneImpl::kCheckSell);
  Click(CTradeReportPaneImpl::kCheckMenuButton);
  ASSERT_EQ(script.Requests().size(), 1u);
  ASSERT_EQ(script.Requests()[0].items.size(), 4u);
  EXPECT_EQ(script.Requests()[0].items[0].id, CTradeReportPaneImpl::kCheckBuy);
  EXPECT_EQ(script.Requests()[0].items[0].text, "勾選買單");
  script.Push(CTradeReportPaneImpl::kCheckAll);
  Click(CTradeReportPaneImpl::kCheckMenuButton);
  EXPECT_EQ(impl->GetCheckAllState(), 1);
  script.Push(0);
  Click(CTradeReportPaneImpl::kCheckMenuButton);
  EXPECT_EQ(impl->log.checks, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}}))
      << "sell by side, then all; a dismissed menu runs nothing";

  // A header click on the check column flips check-all; another column does nothing.
  XTP_NM_REPORTRECORDITEM nm{};
  nm.hdr.idFrom = CTradeReportPaneImpl::kOrderGrid;
  nm.hdr.code = NM_CLICK;
  nm.pColumn = impl->GetOrderGrid()->GetColumns()->GetAt(2);
  pane->SendMessage(WM_NOTIFY, CTradeReportPaneImpl::kOrderGrid, reinterpret_cast<LPARAM>(&nm));
  // Check-all was set to 1 through the menu, so the first header click turns it back to 0.
  EXPECT_EQ(impl->GetCheckAllState(), 0);
  nm.pColumn = impl->GetOrderGrid()->GetColumns()->GetAt(4);
  pane->SendMessage(WM_NOTIFY, CTradeReportPaneImpl::kOrderGrid, reinterpret_cast<LPARAM>(&nm));
  EXPECT_EQ(impl->GetCheckAllState(), 0);
  // Two calls from the menu and one from the check column's header; the click on column 4 added
  // none.
  EXPECT_EQ(impl->log.checks.size(), 3u);
}

TEST_F(TradeReportPaneTest, QueryWithoutAccountIsRefused) {
  Open();
  struct Case {
    int state;
    std::vector<NXP_ACCOUNT_RECORD> accounts;
    UINT text;
  } cases[] = {{0, {}, 37449}, {2, {}, 37450}};
  for (const Case& c : cases) {
    impl->connState = c.state;
    impl->accounts = c.accounts;
    pane->OnTradeServiceChanged("TS1", c.state != 0);
    // A new script for each case keeps the count of requests at one per refusal.
    win::CModalScript script;
    script.Push(IDOK);
    Click(CTradeReportPaneImpl::kQueryButton);
    ASSERT_EQ(script.Requests().size(), 1u) << c.text;
    EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(c.text));
  }
  EXPECT_EQ(Columns(impl->GetOrderGrid()), 20) << "a logout keeps the columns";
  // With an account the button queries.
  impl->accounts = {PaneAccount("S1", 1)};
  // A login with an account starts a query by itself, and that is the query the buttons now wait
  // for.
  pane->OnTradeServiceChanged("TS1", TRUE);
  // The buttons wait for the running query's answer.
  EXPECT_FALSE(impl->GetControl(CTradeReportPaneImpl::kQueryButton)->IsWindowEnabled());
  // Stands for the answer that ends the wait.
  pane->SendMessage(1337, 0, 0);
  impl->log.queries.clear();
  // Nothing is queued here: the script is only there to show that the query raised no message box.
  win::CModalScript none;
  Click(CTradeReportPaneImpl::kQueryButton);
  EXPECT_TRUE(none.Requests().empty());
  EXPECT_EQ(impl->log.queries, (std::vector<int>{0}));
}

}  // namespace
