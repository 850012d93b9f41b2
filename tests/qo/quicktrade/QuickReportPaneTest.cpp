// The quick report dialog against the loopback broker: the account's orders listed after the
// connection change, a cancel from one row's button and from the checked rows, the selection
// menu's option turned off by an account change, the mode switch, and another listed account's
// notice queued behind the icon without touching the grids.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "feed/Messages.h"
#include "qo/base/QovNotices.h"
#include "qo/dockpane/QuickReportModeData.h"
#include "qo/quicktrade/QuickReportPane.h"
#include "qo/quicktrade/QuickReportPaneImpl.h"
#include "qo/report/ViewTestSupport.h"
#include "qo/report/ViewTradeSupport.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/StockMgr2.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/WinApp.h"

namespace quick_report_pane_test {

class QuickReportPaneTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_NO_FATAL_FAILURE(trade.Start(true));
    started = true;
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts(
        {TestAccount(1, CViewTradeService::kLoginId), TestAccount(2, "F000123")}));
    ASSERT_TRUE(host.CreateTop(0, 0, 800, 400));
  }
  void TearDown() override {
    for (CQuickReportPane* p : {pane, other}) {
      if (!p) continue;
      p->DestroyWindow();
      delete p;
    }
    if (hubMade) StockMgr()->Fini();
    host.DestroyWindow();
    if (started) trade.Stop();
    DealMgr()->Term();
    resources.Unload();
  }
  // The dialog over the host, connected and asked for its first query.
  void Open() {
    pane = new CQuickReportPane;
    pane->GetImpl()->SetModeData(&settings);
    ASSERT_TRUE(pane->Create(CQuickReportPane::IDD, &host));
    pane->MoveWindow(0, 0, 800, 400);
    pane->ShowWindow(SW_SHOW);
    pane->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
    ASSERT_TRUE(WaitForRows(orderCount));
  }
  bool WaitForRows(int n) {
    return PumpUntil([&] {
      CQuickQuerySource* s = Impl()->GetOrderSource();
      return s && s->GetRowCount() == n && Impl()->GetOrderGrid()->GetRows()->GetCount() == n &&
             pane->GetDlgItem(kQuickQueryButtonId)->IsWindowEnabled();
    });
  }
  CQuickReportPaneImpl* Impl() { return pane->GetImpl(); }
  std::string Place(const std::string& lots) {
    tsbroker::CBrokerOrder placed;
    EXPECT_EQ(trade.Broker().Book().Place(CViewTradeService::BuyOrder(lots), &placed), "");
    ++orderCount;
    return placed.orderNo;
  }
  int BrokerState(const std::string& no) {
    tsbroker::CBrokerOrder order;
    return trade.Broker().Book().Find(CViewTradeService::kLoginId, no, &order) ? order.state : -1;
  }
  bool WaitCancelled(const std::string& no) {
    return PumpUntil([&] { return BrokerState(no) == tsbroker::kStateCancelled; });
  }

  CResourceLibrary resources;
  CWinApp app{"QOZ"};
  CViewTradeService trade;
  bool started = false;
  CRecordingWnd host{"dockpane"};
  CQuickReportModeData settings;
  CQuickReportPane* pane = nullptr;
  CQuickReportPane* other = nullptr;  // a second pane of the same market
  bool hubMade = false;
  int orderCount = 0;
};

TEST_F(QuickReportPaneTest, TheAccountsOrdersAreListedAndTheNewestRowIsMarked) {
  Place("2");
  Place("3");
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(Impl()->GetAccountBox()->GetCount(), 2);
  EXPECT_EQ(Impl()->GetAccountBox()->GetCurSel(), 0);
  // The order grid shows; the match grid's placeholder never became a window.
  EXPECT_TRUE(Impl()->GetOrderGrid()->IsWindowVisible());
  EXPECT_FALSE(Impl()->GetMatchGrid()->GetSafeHwnd());
  // Only one row stays selected: the newest.
  int selected = 0;
  CXTPReportRows* rows = Impl()->GetOrderGrid()->GetRows();
  for (int i = 0; i < rows->GetCount(); ++i) selected += rows->GetAt(i)->IsSelected() ? 1 : 0;
  EXPECT_EQ(selected, 1);
  EXPECT_GT(Impl()->GetOrderMark(), 0);
  // The mark's timer ends the selection; a user query starts the marks from 0 again.
  pane->SendMessage(WM_TIMER, kQuickOrderMarkTimer, 0);
  selected = 0;
  for (int i = 0; i < rows->GetCount(); ++i) selected += rows->GetAt(i)->IsSelected() ? 1 : 0;
  EXPECT_EQ(selected, 0);
  const int mark = Impl()->GetOrderMark();
  pane->SendMessage(WM_COMMAND, kQuickQueryButtonId, 0);
  EXPECT_EQ(Impl()->GetOrderMark(), 0);
  ASSERT_TRUE(WaitForRows(2));
  EXPECT_EQ(Impl()->GetOrderMark(), mark);
}

TEST_F(QuickReportPaneTest, ARowsCancelButtonCancelsThatOrderAndTheCheckedRowsGoInOneBatch) {
  const std::string first = Place("2"), second = Place("3"), third = Place("1");
  ASSERT_NO_FATAL_FAILURE(Open());
  // The trading model asks before it cancels: the user says yes.
  win::CModalScript boxes(
      [](const win::ModalRequest& r) { return r.flags & MB_YESNO ? IDYES : IDOK; });

  // One row: its order alone.
  const COrder top = Impl()->GetOrderSource()->GetOrderAt(0);
  // No main frame in this test: sent, but the trade command has nowhere to go.
  EXPECT_EQ(Impl()->GetActions().OnRowButton(kQuickActCancel, &top), kQuickActNoFrame);
  ASSERT_TRUE(WaitCancelled(top.m_strOrderNo));
  int working = 0;
  for (const std::string& no : {first, second, third})
    working += BrokerState(no) == tsbroker::kStateWorking ? 1 : 0;
  EXPECT_EQ(working, 2);

  // The header's check column checks every cancellable row; 740 cancels them together.
  ASSERT_TRUE(PumpUntil([&] { return pane->GetDlgItem(kQuickQueryButtonId)->IsWindowEnabled(); }));
  Impl()->OnCheckAllHeader();
  EXPECT_EQ(Impl()->GetCheckAllState(), 1);
  EXPECT_EQ(Impl()->CancelChecked(), kQuickActNoFrame);
  for (const std::string& no : {first, second, third}) EXPECT_TRUE(WaitCancelled(no)) << no;
  // The second header click unchecks all: nothing is left to cancel.
  Impl()->OnCheckAllHeader();
  EXPECT_EQ(Impl()->GetCheckAllState(), 0);
  const size_t asked = boxes.Requests().size();
  EXPECT_EQ(Impl()->CancelChecked(), kQuickActRefused);
  ASSERT_EQ(boxes.Requests().size(), asked + 1);
  EXPECT_EQ(boxes.Requests().back().text, win::LoadStringText(kQuickNoOrdersText));
}

TEST_F(QuickReportPaneTest,
       AnAccountChangeTurnsTheOpenOrdersOptionOffAndTheModeSwitchKeepsTheGrid) {
  Place("2");
  ASSERT_NO_FATAL_FAILURE(Open());
  // The broker serves no futures order query: its refusal is told and the grid stays empty.
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  Impl()->RunMenuCommand(kQuickShowOpenOrders);
  EXPECT_TRUE(Impl()->IsOpenOrdersOnly());
  EXPECT_EQ(Impl()->GetSelectMenu().GetMenuState(kQuickShowOpenOrders, MF_BYCOMMAND) & MF_CHECKED,
            static_cast<UINT>(MF_CHECKED));
  // The futures account: another market, the option off, 37285 checked again.
  Impl()->GetAccountBox()->SetCurSel(1);
  pane->SendMessage(WM_COMMAND, MAKEWPARAM(kQuickAccountBoxId, CBN_SELCHANGE), 0);
  EXPECT_FALSE(Impl()->IsOpenOrdersOnly());
  EXPECT_EQ(Impl()->GetSelectMenu().GetMenuState(kQuickShowAllOrders, MF_BYCOMMAND) & MF_CHECKED,
            static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(Impl()->GetAccounts().GetMarket(), 1);
  EXPECT_EQ(settings.GetLayout(), 11);

  // 745 switches 11 to 15 and back; both show the order grid.
  pane->SendMessage(WM_COMMAND, kQuickModeButtonId, 0);
  ASSERT_TRUE(PumpUntil([&] { return settings.GetLayout() == 15; }));
  PumpUntil([] { return false; }, 50);
  EXPECT_TRUE(Impl()->GetOrderGrid()->IsWindowVisible());
  EXPECT_TRUE(pane->GetDlgItem(kQuickCancelId)->IsWindowVisible());
  pane->SendMessage(WM_COMMAND, kQuickModeButtonId, 0);
  EXPECT_EQ(settings.GetLayout(), 11);
}

TEST_F(QuickReportPaneTest, ANoticeForAnotherListedAccountIsQueuedAndLeavesTheGrids) {
  Place("2");
  ASSERT_NO_FATAL_FAILURE(Open());
  const int rows = Impl()->GetOrderSource()->GetRowCount();
  TRADE_NOTIFY_RECORD notice{};
  std::strcpy(notice.szServiceID, CViewTradeService::kService);
  std::strcpy(notice.szAccount, "F000123");
  notice.nAccType = 2;
  notice.status.nStatus = 300;
  // The futures market button is enabled by the futures account, so the account queues.
  pane->SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_STATUS,
                    reinterpret_cast<LPARAM>(&notice));
  ASSERT_EQ(Impl()->GetAccounts().GetQueue().size(), 1u);
  EXPECT_EQ(Impl()->GetAccounts().GetQueue().front().strAccount, "F000123");
  EXPECT_TRUE(pane->GetDlgItem(kQuickQueryButtonId)->IsWindowEnabled());
  EXPECT_EQ(Impl()->GetOrderSource()->GetRowCount(), rows);
  // The same notice again adds nothing; another service's notice changes nothing.
  pane->SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_STATUS,
                    reinterpret_cast<LPARAM>(&notice));
  std::strcpy(notice.szServiceID, "OTHER");
  std::strcpy(notice.szAccount, CViewTradeService::kLoginId);
  notice.nAccType = 1;
  pane->SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_STATUS,
                    reinterpret_cast<LPARAM>(&notice));
  EXPECT_EQ(Impl()->GetAccounts().GetQueue().size(), 1u);
  EXPECT_TRUE(pane->GetDlgItem(kQuickQueryButtonId)->IsWindowEnabled());
  // Command 652 shows the queued account and empties the queue.
  pane->SendMessage(WM_COMMAND, kQuickShowNextAccountCmd, 0);
  EXPECT_TRUE(Impl()->GetAccounts().GetQueue().empty());
  NXP_ACCOUNT_RECORD current;
  ASSERT_TRUE(Impl()->GetAccounts().GetCurrentAccount(&current));
  EXPECT_STREQ(current.szAccount, "F000123");
}

TEST_F(QuickReportPaneTest, AnOrderReportOfTheShownAccountAsksItsOrdersAgain) {
  Place("2");
  ASSERT_NO_FATAL_FAILURE(Open());
  // An order the pane has not seen, reported without its number: only a query finds it.
  Place("3");
  TRADE_NOTIFY_RECORD notice{};
  std::strcpy(notice.szServiceID, CViewTradeService::kService);
  std::strcpy(notice.szAccount, CViewTradeService::kLoginId);
  notice.nAccType = 1;
  notice.status.nStatus = 1;
  pane->SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_ORDERS,
                    reinterpret_cast<LPARAM>(&notice));
  EXPECT_FALSE(pane->GetDlgItem(kQuickQueryButtonId)->IsWindowEnabled()) << "a query runs";
  EXPECT_TRUE(WaitForRows(orderCount));
}

TEST_F(QuickReportPaneTest, AUserQueryMakesTheMarketsOtherPaneAskAgainAndNoAnswerEchoesBack) {
  // The market-data hub's window passes requery requests on to the panes.
  ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
  hubMade = true;
  Place("2");
  ASSERT_NO_FATAL_FAILURE(Open());
  other = pane;
  pane = nullptr;
  ASSERT_NO_FATAL_FAILURE(Open());
  CQuickReportPane* first = other;
  CQuickReportPane* second = pane;
  // Both panes' first queries were automatic: neither asked the other.
  EXPECT_TRUE(first->GetImpl()->GetAutomatic());
  EXPECT_TRUE(second->GetImpl()->GetAutomatic());
  Place("3");
  // The user's 查詢 in the first pane: its answer asks the hub, and the second pane follows
  // automatically with the new order too.
  first->SendMessage(WM_COMMAND, kQuickQueryButtonId, 0);
  EXPECT_FALSE(first->GetImpl()->GetAutomatic());
  EXPECT_TRUE(PumpUntil([&] { return first->GetImpl()->GetOrderSource()->GetRowCount() == 2; }));
  ASSERT_TRUE(WaitForRows(2));
  EXPECT_TRUE(second->GetImpl()->GetAutomatic());
  // The second pane's automatic answer asked nobody: the first stays as the user left it.
  PumpUntil([] { return false; }, 200);
  EXPECT_FALSE(first->GetImpl()->GetAutomatic());
  // A requery request of another market is not taken; one without a sender always is.
  Place("1");
  second->SendMessage(QOT_REQUERY, reinterpret_cast<WPARAM>(first->GetSafeHwnd()), 2);
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(second->GetImpl()->GetOrderSource()->GetRowCount(), 2);
  second->SendMessage(QOT_REQUERY, 0, 0);
  EXPECT_TRUE(WaitForRows(3));
}

TEST_F(QuickReportPaneTest, TheTradeLogoutEmptiesTheAccountsAndTheGridsAndTheLoginFillsThemAgain) {
  Place("2");
  ASSERT_NO_FATAL_FAILURE(Open());
  struct {
    char szServiceID[32];
    int32_t nLogin;
  } record{};
  std::strcpy(record.szServiceID, CViewTradeService::kService);
  pane->SendMessage(QOM_APP_NOTIFY, QOV_NOTIFY_TRADE_LOGIN, reinterpret_cast<LPARAM>(&record));
  EXPECT_EQ(Impl()->GetAccountBox()->GetCount(), 0);
  EXPECT_EQ(Impl()->GetOrderGrid()->GetRows()->GetCount(), 0);
  // 查詢 without an account: the service is connected, but the box is empty.
  {
    win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
    pane->SendMessage(WM_COMMAND, kQuickQueryButtonId, 0);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text, win::LoadStringText(37450));
  }
  record.nLogin = 1;
  pane->SendMessage(QOM_APP_NOTIFY, QOV_NOTIFY_TRADE_LOGIN, reinterpret_cast<LPARAM>(&record));
  EXPECT_EQ(Impl()->GetAccountBox()->GetCount(), 2);
  EXPECT_TRUE(WaitForRows(1));
}

TEST_F(QuickReportPaneTest, AnAnswerOfARequestTheSlotNoLongerHoldsIsDropped) {
  Place("2");
  ASSERT_NO_FATAL_FAILURE(Open());
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  // An answer of another request, as one already posted when a newer query took the slot.
  ITSRequest* stale = nullptr;
  NXP_QUERY_INFO info{};
  ASSERT_EQ(NXPRequest_QueryOrder(trade.Object(), &stale, &info), 1);
  pane->SendMessage(NXP_REQUEST_DONE_MESSAGE, reinterpret_cast<WPARAM>(stale), 0);
  // The slot's own request while it still runs.
  Place("1");
  pane->SendMessage(WM_COMMAND, kQuickQueryButtonId, 0);
  ITSRequest** slot = Impl()->GetRequestSlot(kQuickOrderSlot);
  ASSERT_TRUE(slot && *slot);
  if ((*slot)->IsBusy())
    pane->SendMessage(NXP_REQUEST_DONE_MESSAGE, reinterpret_cast<WPARAM>(*slot), 0);
  EXPECT_TRUE(WaitForRows(2));
  EXPECT_TRUE(boxes.Requests().empty()) << boxes.Requests().front().text;
  stale->Release();
}

}  // namespace quick_report_pane_test
