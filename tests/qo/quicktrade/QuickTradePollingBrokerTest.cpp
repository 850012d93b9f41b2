// The quick-trade polling against the loopback broker: the futures account's orders and
// positions read asynchronously into the book, a trade notice answered, a failed answer kept out.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvObject.h"
#include "qo/quicktrade/QuickTradePolling.h"
#include "qo/report/ViewTradeSupport.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"
#include "support/UiTest.h"
#include "win/Wnd.h"

namespace {

constexpr const char* kBrokerFutAccount = "A987654321-F";

struct BrokerLadder : IQuickTradeLadderView {
  std::vector<size_t> orderCalls;
  void UpdateOrders(const std::vector<COrder*>& orders) override {
    orderCalls.push_back(orders.size());
  }
  std::vector<double> levels;
  void UpdatePriceLevel(double dPrice, int, const QuickTradePriceLevel*) override {
    levels.push_back(dPrice);
  }
};

struct BrokerProducts : IQuickTradeProductView {
  std::vector<size_t> orderCalls, positionCalls;
  void UpdateOrders(const std::vector<COrder*>& orders) override {
    orderCalls.push_back(orders.size());
  }
  void UpdatePositions(const std::vector<COrder*>& positions) override {
    positionCalls.push_back(positions.size());
  }
  int alerts = 0;
  void ShowQueryAlert() override { ++alerts; }
};

// A window as the quick-trade window will be: it forwards its timers and messages.
class CPollingWnd : public CRecordingWnd, public IQuickTradePollingHost {
 public:
  CQuickTradePolling polling{this};
  BrokerLadder ladder;
  BrokerProducts products;
  int answers = 0;  // 1424 messages handled

  CPollingWnd() : CRecordingWnd("quicktrade") {
    onMessage = [this](CRecordingWnd&, UINT message, WPARAM wParam, LPARAM lParam,
                       LRESULT* result) {
      if (message == NXP_REQUEST_DONE_MESSAGE) {
        *result = polling.OnRequestDone(lParam);
      } else if (message == QOM_QUERY_RESULT) {
        ++answers;
        *result = polling.OnAnswer(lParam);
      } else if (message == NXP_TRADE_NOTIFY_MESSAGE) {
        *result =
            polling.OnTradeNotice(wParam, reinterpret_cast<const TRADE_NOTIFY_RECORD*>(lParam));
      } else if (message == WM_TIMER) {
        return polling.OnTimer(wParam) != FALSE;
      } else {
        return false;
      }
      return true;
    };
  }

  HWND PollingWindow() override { return GetSafeHwnd(); }
  void SetPollingTimer(UINT id, UINT ms) override { SetTimer(id, ms, nullptr); }
  void KillPollingTimer(UINT id) override { KillTimer(id); }
  void PostPollingMessage(UINT msg, WPARAM w, LPARAM l) override { PostMessage(msg, w, l); }
  BOOL GetPollingAccount(NXP_ACCOUNT_RECORD* account) override {
    account->nAccType = 2;
    std::strcpy(account->szAccount, kBrokerFutAccount);
    std::strcpy(account->szUID, CViewTradeService::kLoginId);
    return TRUE;
  }
  std::string GetPollingSymbol() override { return "FITX00.TF"; }
  IQuickTradeLadderView* GetLadderView() override { return &ladder; }
  IQuickTradeProductView* GetProductView() override { return &products; }
};

class QuickTradePollingBroker : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    started = true;
    NXP_ACCOUNT_RECORD account{};
    account.nAccType = 2;
    std::strcpy(account.szAccount, kBrokerFutAccount);
    std::strcpy(account.szUID, CViewTradeService::kLoginId);
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({account}));
    // The connector serves the futures pages of a broker with that market.
    ITradeSrvObject* connector = NXPGetTradeSrvObject();
    ASSERT_NE(connector, nullptr);
    connector->GetMarketFlags(&savedFlags);
    connector->SetMarketFlags(savedFlags | kFuturesMarketFlag);
    ASSERT_TRUE(wnd.CreateTop(0, 0, 10, 10, WS_POPUP));
  }
  void TearDown() override {
    wnd.polling.Clear();
    wnd.DestroyWindow();
    if (ITradeSrvObject* connector = NXPGetTradeSrvObject()) connector->SetMarketFlags(savedFlags);
    if (started) trade.Stop();
    DealMgr()->Term();
  }
  // A futures order of the account at the broker: its number, filled by `fill` lots.
  std::string Place(const std::string& symbol, const std::string& price, int fill = 0) {
    tsbroker::CBrokerOrderRequest r = CViewTradeService::BuyOrder("2");
    r.account = kBrokerFutAccount;
    r.stockId = symbol;
    r.tradeType = "F";
    r.price = price;
    tsbroker::CBrokerOrder placed;
    EXPECT_EQ(trade.Broker().FutOptBook().Place(r, &placed), "");
    if (fill)
      EXPECT_EQ(
          trade.Broker().FutOptBook().Match(kBrokerFutAccount, placed.orderNo, fill, "", nullptr),
          "");
    return placed.orderNo;
  }

  static constexpr int kFuturesMarketFlag = 2;
  int savedFlags = 0;
  CViewTradeService trade;
  bool started = false;
  CPollingWnd wnd;
};

}  // namespace

TEST_F(QuickTradePollingBroker, TheAccountsOrdersAndPositionsOfTheSymbolFillTheBook) {
  Place("FITX00", "22000");
  Place("FITX00", "21950", 1);
  Place("MXF00", "21900");  // another product: not this window's
  wnd.polling.Requery();
  ASSERT_TRUE(PumpUntil(
      [&] { return !wnd.products.orderCalls.empty() && !wnd.products.positionCalls.empty(); }));
  EXPECT_EQ(wnd.ladder.orderCalls, std::vector<size_t>{2});
  EXPECT_EQ(wnd.products.orderCalls, std::vector<size_t>{2});
  const auto orders = wnd.polling.Book().Orders();
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_NE(wnd.polling.Book().Level(22000, 'B'), nullptr);
  EXPECT_NE(wnd.polling.Book().Level(21950, 'B'), nullptr);
  for (const COrder* o : orders) {
    EXPECT_EQ(o->m_strAccountID, kBrokerFutAccount);
    EXPECT_EQ(o->m_strServiceID, CViewTradeService::kService);
  }
  // The filled lot is the one open position of the symbol.
  EXPECT_EQ(wnd.products.positionCalls, std::vector<size_t>{1});

  // A notice of one order of the account: that order alone is read and joins the book; the
  // ladder redraws its level, the product list gets every order.
  const std::string third = Place("FITX00", "22050");
  TRADE_NOTIFY_RECORD notice{};
  std::strcpy(notice.szServiceID, CViewTradeService::kService);
  std::strcpy(notice.szAccount, kBrokerFutAccount);
  notice.nAccType = 2;
  std::strncpy(notice.one.szOrderNo, third.c_str(), sizeof notice.one.szOrderNo - 1);
  wnd.SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_ORDER, reinterpret_cast<LPARAM>(&notice));
  EXPECT_EQ(wnd.ladder.levels, std::vector<double>{22050});
  EXPECT_EQ(wnd.ladder.orderCalls.size(), 1u);
  EXPECT_EQ(wnd.products.orderCalls.back(), 3u);
  ASSERT_NE(wnd.polling.Book().Level(22050, 'B'), nullptr);
  EXPECT_EQ(wnd.polling.Book().Orders().size(), 3u);

  // A notice of three orders whose second the broker does not know: the first and third are
  // still read in, then the orders are read again after 1 ms.
  const std::string fourth = Place("FITX00", "22060");
  const std::string fifth = Place("FITX00", "22070");
  TRADE_NOTIFY_RECORD list{};
  std::strcpy(list.szServiceID, CViewTradeService::kService);
  std::strcpy(list.szAccount, kBrokerFutAccount);
  list.nAccType = 2;
  list.list.nCount = 3;
  const std::string ids[] = {fourth, "99999", fifth};
  for (int i = 0; i < 3; ++i)
    std::strncpy(list.list.szIDs[i], ids[i].c_str(), sizeof list.list.szIDs[i] - 1);
  wnd.SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_ORDER_LIST,
                  reinterpret_cast<LPARAM>(&list));
  EXPECT_EQ(wnd.ladder.levels, (std::vector<double>{22050, 22060, 22070}));
  EXPECT_EQ(wnd.polling.Book().Orders().size(), 5u);
  ASSERT_TRUE(PumpUntil([&] { return wnd.ladder.orderCalls.size() >= 2; }));
  EXPECT_EQ(wnd.ladder.orderCalls.back(), 5u);

  // A filled order's notice reads the positions at once, waiting for them.
  const std::string filled = Place("FITX00", "22080", 1);
  std::strncpy(notice.one.szOrderNo, filled.c_str(), sizeof notice.one.szOrderNo - 1);
  const size_t positionAnswers = wnd.products.positionCalls.size();
  wnd.SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_ORDER, reinterpret_cast<LPARAM>(&notice));
  EXPECT_EQ(wnd.ladder.levels.back(), 22080);
  EXPECT_EQ(wnd.products.positionCalls.size(), positionAnswers + 1);
  EXPECT_EQ(wnd.products.alerts, 0);
  ASSERT_FALSE(wnd.polling.Book().Positions().empty());

  // A notice of another account is not this window's.
  std::strcpy(notice.szAccount, "B000000001-F");
  wnd.SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_ORDER, reinterpret_cast<LPARAM>(&notice));
  EXPECT_EQ(wnd.ladder.levels.size(), 4u);
}

TEST_F(QuickTradePollingBroker, AFailedAnswerLeavesTheBookAsItWas) {
  Place("FITX00", "22000");
  wnd.polling.Requery();
  // Both queries of the trigger answered: a positions query still at the broker would take the
  // fault meant for the orders query below.
  ASSERT_TRUE(PumpUntil([&] {
    return wnd.answers >= 2 && !wnd.ladder.orderCalls.empty() &&
           !wnd.products.positionCalls.empty();
  }));
  ASSERT_EQ(wnd.polling.Book().Orders().size(), 1u);
  trade.Broker().SetFault(tsbroker::CBrokerFault::Drop);
  Place("FITX00", "22100");
  // The orders query alone (the fault hits the next page the broker answers): its answer is
  // read and carries the error, the views are not told.
  const int before = wnd.answers;
  EXPECT_TRUE(wnd.polling.OnTimer(CQuickTradePolling::kOrdersStartTimer));
  ASSERT_TRUE(wnd.polling.HasPendingRequest(CQuickTradePolling::kOrders));
  ASSERT_TRUE(PumpUntil([&] { return wnd.answers >= before + 1; }));
  EXPECT_EQ(wnd.ladder.orderCalls.size(), 1u);
  EXPECT_EQ(wnd.polling.Book().Orders().size(), 1u);

  // The next trigger reads both orders.
  wnd.polling.Requery();
  ASSERT_TRUE(PumpUntil([&] { return wnd.ladder.orderCalls.size() >= 2; }));
  EXPECT_EQ(wnd.polling.Book().Orders().size(), 2u);
}

TEST_F(QuickTradePollingBroker, AQueryWithoutAnAnswerIsCancelledAtItsTimeOut) {
  trade.Broker().SetFault(tsbroker::CBrokerFault::Silent);
  Place("FITX00", "22000");
  EXPECT_TRUE(wnd.polling.OnTimer(CQuickTradePolling::kOrdersStartTimer));
  ASSERT_TRUE(wnd.polling.HasPendingRequest(CQuickTradePolling::kOrders));
  // The 60-second time-out, fired at once: the request is cancelled, so when the broker goes
  // and the request ends no completion comes and nothing is read.
  EXPECT_TRUE(wnd.polling.OnTimer(CQuickTradePolling::kOrdersTimeoutTimer));
  trade.Broker().Stop();
  EXPECT_FALSE(PumpUntil([&] { return wnd.Count(NXP_REQUEST_DONE_MESSAGE) > 0; }, 2000));
  EXPECT_EQ(wnd.answers, 0);
  EXPECT_TRUE(wnd.ladder.orderCalls.empty());
  EXPECT_TRUE(wnd.polling.Book().Orders().empty());
}
