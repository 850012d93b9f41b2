// The second generation against the loopback broker: a stock account's orders read through the
// stock orders query, its order notices answered with the stock single-order queries, and the
// quick bar's account dialog over that account.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "qo/quicktrade/QuickAccountDlg.h"
#include "qo/quicktrade/QuickBarWnd2.h"
#include "qo/quicktrade/QuickTradePolling.h"
#include "qo/report/ViewTestSupport.h"
#include "qo/report/ViewTradeSupport.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"

namespace {

// Runs the polling inside a real window whose handler passes completions, answers, trade notices
// and timers back to it. A test places orders at the broker, starts a query or sends a notice,
// then checks what reached the ladder recorder and the book. Query results come back as messages,
// so a test has to pump until the recorder grows; a notice is sent, and its single-order reads are
// finished when SendMessage returns. The fixture registers the window's own account with the
// service before the window is created, and clears the polling before the window is destroyed.
struct StockLadder : IQuickTradeLadderView {
  std::vector<size_t> orderCalls;
  std::vector<double> levels;
  void UpdateOrders(const std::vector<COrder*>& orders) override {
    orderCalls.push_back(orders.size());
  }
  void UpdatePriceLevel(double dPrice, int, const QuickTradePriceLevel*) override {
    levels.push_back(dPrice);
  }
};

QuickTradePollingRules StockPollingRules() {
  QuickTradePollingRules rules;
  rules.bPositions = false;
  rules.bPositionsAfterMatch = false;
  rules.bStockAccounts = true;
  rules.bMoveChange = false;
  rules.bKeyWithNumber = false;
  rules.nOrdersTimeoutTimer = 1;
  // The tests pass this id to OnTimer as a plain 2, so the two must change together.
  rules.nOrdersStartTimer = 2;
  return rules;
}

class CStockPollingWnd : public CRecordingWnd, public IQuickTradePollingHost {
 public:
  // Constructed before ladder and account and destroyed after them, so its constructor and
  // destructor must not reach those members through the host.
  CQuickTradePolling polling{this, StockPollingRules()};
  StockLadder ladder;
  NXP_ACCOUNT_RECORD account = TestAccount(1, CViewTradeService::kLoginId);

  CStockPollingWnd() : CRecordingWnd("quicktrade2") {
    onMessage = [this](CRecordingWnd&, UINT message, WPARAM wParam, LPARAM lParam,
                       LRESULT* result) {
      if (message == NXP_REQUEST_DONE_MESSAGE) {
        *result = polling.OnRequestDone(lParam);
      } else if (message == QOM_QUERY_RESULT) {
        *result = polling.OnAnswer(lParam);
      } else if (message == NXP_TRADE_NOTIFY_MESSAGE) {
        *result =
            polling.OnTradeNotice(wParam, reinterpret_cast<const TRADE_NOTIFY_RECORD*>(lParam));
      } else if (message == WM_TIMER) {
        // For a timer the polling itself decides whether the message was handled; the branches
        // above report it handled whatever their result is.
        return polling.OnTimer(wParam) != FALSE;
      } else {
        return false;
      }
      return true;
    };
  }
  HWND PollingWindow() override { return GetSafeHwnd(); }
  // Without a callback the expiry arrives as WM_TIMER, which the handler above turns into OnTimer.
  void SetPollingTimer(UINT id, UINT ms) override { SetTimer(id, ms, nullptr); }
  void KillPollingTimer(UINT id) override { KillTimer(id); }
  // Posted rather than sent, so the handler sees it on a later turn of the message loop, after the
  // polling's own call has returned.
  void PostPollingMessage(UINT msg, WPARAM w, LPARAM l) override { PostMessage(msg, w, l); }
  BOOL GetPollingAccount(NXP_ACCOUNT_RECORD* out) override {
    // A negative type stands for no account, and the caller's record is then left untouched.
    if (account.nAccType < 0) return FALSE;
    *out = account;
    return TRUE;
  }
  std::string GetPollingSymbol() override { return "2330.TW"; }
  IQuickTradeLadderView* GetLadderView() override { return &ladder; }
  // With no product list, results show only in the ladder and the book.
  IQuickTradeProductView* GetProductView() override { return nullptr; }
};

class QuickTradePolling2Broker : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(trade.Start(true));
    // Set only once Start has succeeded: a fatal failure leaves SetUp early, yet TearDown still
    // runs and must not stop a service that never started.
    started = true;
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({wnd.account}));
    ASSERT_TRUE(wnd.CreateTop(0, 0, 10, 10, WS_POPUP));
  }
  void TearDown() override {
    wnd.polling.Clear();
    wnd.DestroyWindow();
    if (started) trade.Stop();
    DealMgr()->Term();
  }
  // Each call places the same buy order, so two calls give two orders on one price level. A
  // refusal fails the test but does not stop it.
  std::string Place() {
    tsbroker::CBrokerOrder placed;
    EXPECT_EQ(trade.Broker().Book().Place(CViewTradeService::BuyOrder("2"), &placed), "");
    return placed.orderNo;
  }
  TRADE_NOTIFY_RECORD Notice() {
    TRADE_NOTIFY_RECORD n{};
    std::strcpy(n.szServiceID, CViewTradeService::kService);
    std::strcpy(n.szAccount, CViewTradeService::kLoginId);
    n.nAccType = 1;
    return n;
  }
  CViewTradeService trade;
  bool started = false;
  CStockPollingWnd wnd;
};

}  // namespace

TEST_F(QuickTradePolling2Broker, AStockAccountPollsItsStockOrdersAndAnswersItsNotices) {
  Place();
  wnd.polling.Requery();
  ASSERT_TRUE(PumpUntil([&] { return !wnd.ladder.orderCalls.empty(); }));
  EXPECT_EQ(wnd.ladder.orderCalls, std::vector<size_t>{1});
  ASSERT_NE(wnd.polling.Book().Level(600, 'B'), nullptr);

  // A list notice of the stock account: each order read alone with the stock query.
  const std::string second = Place();
  TRADE_NOTIFY_RECORD list = Notice();
  list.list.nCount = 1;
  // Copying one byte less than the field keeps the terminator that Notice() zeroed.
  std::strncpy(list.list.szIDs[0], second.c_str(), sizeof list.list.szIDs[0] - 1);
  wnd.SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_ORDER_LIST,
                  reinterpret_cast<LPARAM>(&list));
  // The first order arrived with the whole list, which goes to UpdateOrders, so the only level
  // redrawn is that of the second order. Both stand at 600.
  EXPECT_EQ(wnd.ladder.levels, std::vector<double>{600});
  EXPECT_EQ(wnd.polling.Book().Orders().size(), 2u);

  // A single notice the broker cannot answer asks the whole list again after 1 ms.
  TRADE_NOTIFY_RECORD one = Notice();
  std::strcpy(one.one.szOrderNo, "99999");
  wnd.SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_ORDER, reinterpret_cast<LPARAM>(&one));
  ASSERT_TRUE(PumpUntil([&] { return wnd.ladder.orderCalls.size() >= 2; }));
  // The unknown number adds nothing; the repeated list holds the two placed orders.
  EXPECT_EQ(wnd.ladder.orderCalls.back(), 2u);
}

TEST_F(QuickTradePolling2Broker, AnAccountOfAnotherKindPollsNothing) {
  Place();
  wnd.account.nAccType = 3;
  // The timer counts as handled even though no query starts for this account type.
  EXPECT_TRUE(wnd.polling.OnTimer(2));
  EXPECT_FALSE(wnd.polling.HasPendingRequest(CQuickTradePolling::kOrders));
  wnd.account.nAccType = 1;
  EXPECT_TRUE(wnd.polling.OnTimer(2));
  // The same call now leaves a request open, so the account type alone made the difference. No
  // messages are pumped in between, so the request cannot be completed before this check.
  EXPECT_TRUE(wnd.polling.HasPendingRequest(CQuickTradePolling::kOrders));
}

TEST_F(QuickTradePolling2Broker, OneAccountDialogAtATimeOverTheBarsAccount) {
  CQuickBarTabWnd2 bar;
  ASSERT_TRUE(bar.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 130), &wnd, 6633));
  AccInfo account;
  ASSERT_EQ(bar.GetAccount(&account), 1) << "the stock bar offers the stock account";
  std::vector<CQuickAccountDlg*> tracked;
  std::vector<int> kinds;
  std::vector<bool> pages;
  // The script runs while a dialog is open, and the request it sends for the first one enters it
  // again before that call returns. The size test stops a third round, and filling all three
  // vectors before sending keeps their entries in step.
  win::CModalScript script([&](const win::ModalRequest&) {
    CQuickAccountDlg* now = bar.GetTrackedDialog();
    tracked.push_back(now);
    kinds.push_back(now ? now->GetPageKind() : -1);
    pages.push_back(now && now->GetPage());
    // A second request while the first is open takes its place.
    if (tracked.size() == 1) bar.SendMessage(QB3_NOTIFY, CQuickBarTabWnd2::kOpenAccount, 1);
    return IDCANCEL;
  });
  EXPECT_EQ(bar.SendMessage(QB3_NOTIFY, CQuickBarTabWnd2::kOpenAccount, 0), 1);
  ASSERT_EQ(tracked.size(), 2u);
  EXPECT_NE(tracked[0], tracked[1]);
  EXPECT_EQ(kinds, (std::vector<int>{0, 1}));
  EXPECT_EQ(pages, (std::vector<bool>{true, true})) << "holdings, then open interest";
  EXPECT_EQ(bar.GetTrackedDialog(), nullptr);
  // The bar is a local whose parent window outlives it, so its window is destroyed here, before
  // the object goes.
  bar.DestroyWindow();
}
