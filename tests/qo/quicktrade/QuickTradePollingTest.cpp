// The quick-trade polling without a trading service: its timers and messages, the notices it
// ignores, and single-order answers going into the book and out to the ladder and product list.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "qo/quicktrade/QuickTradePolling.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"

namespace {

// Calls the polling directly, with a host that has no window and writes down each timer, post and
// redraw instead of carrying it out. Nothing arrives by itself: the tests play the part of the
// message loop by calling OnTimer, OnRequestDone and OnAnswer, and check the records right after
// each call. Single-order answers are made by PollRecord and given to UpdateOneFutopt, which puts
// them in the book and tells the ladder and the product list. The recorders only grow, so a test
// either clears them between steps or compares the whole history.
struct PollLadder : IQuickTradeLadderView {
  std::vector<size_t> orderCalls;
  std::vector<std::string> levels;  // "price/side/orders"
  void UpdateOrders(const std::vector<COrder*>& orders) override {
    orderCalls.push_back(orders.size());
  }
  // A null level is written as 0 orders, so a missing level and an empty one read the same. The
  // price is cut to a whole number, so prices such as 100.5 and 100 could not be told apart.
  void UpdatePriceLevel(double dPrice, int nSide, const QuickTradePriceLevel* level) override {
    levels.push_back(std::to_string(static_cast<int>(dPrice)) + "/" + static_cast<char>(nSide) +
                     "/" + std::to_string(level ? level->size() : 0));
  }
};

struct PollProducts : IQuickTradeProductView {
  std::vector<size_t> orderCalls;
  int positionCalls = 0, alerts = 0;
  void UpdateOrders(const std::vector<COrder*>& orders) override {
    orderCalls.push_back(orders.size());
  }
  void UpdatePositions(const std::vector<COrder*>&) override { ++positionCalls; }
  void ShowQueryAlert() override { ++alerts; }
};

struct PollHost : IQuickTradePollingHost {
  std::vector<std::string> calls;
  bool hasAccount = true;
  std::string symbol = "FITX00.TF";
  PollLadder ladder;
  PollProducts products;
  bool withProducts = true;
  HWND PollingWindow() override { return nullptr; }
  // Timer 3 armed for 1 ms is recorded as "set 3 1"; kills and posts go into the same list, so
  // their order can be checked too.
  void SetPollingTimer(UINT id, UINT ms) override {
    calls.push_back("set " + std::to_string(id) + " " + std::to_string(ms));
  }
  void KillPollingTimer(UINT id) override { calls.push_back("kill " + std::to_string(id)); }
  void PostPollingMessage(UINT msg, WPARAM w, LPARAM l) override {
    calls.push_back("post " + std::to_string(msg) + " " + std::to_string(w) + " " +
                    std::to_string(l));
  }
  BOOL GetPollingAccount(NXP_ACCOUNT_RECORD* account) override {
    if (!hasAccount) return FALSE;
    account->nAccType = 2;
    std::strcpy(account->szAccount, "F000123");
    // Differs from szAccount so that a test can tell which of the two texts ended up in which
    // field of the order.
    std::strcpy(account->szDispUID, "F000123 Lin");
    return TRUE;
  }
  std::string GetPollingSymbol() override { return symbol; }
  IQuickTradeLadderView* GetLadderView() override { return &ladder; }
  IQuickTradeProductView* GetProductView() override { return withProducts ? &products : nullptr; }
};

// The number doubles as the order id and the trade type is fixed, so two records with one number
// mean the same order. The quantity is 2, so matched must lie between 0 and 2 for the remainder to
// make sense: 1 matched leaves 1.
NXP_TFX_QUERYORDER_RECORD PollRecord(const char* symbol, const char* orderNo, double price,
                                     int matched = 0) {
  NXP_TFX_QUERYORDER_RECORD r{};
  std::strcpy(r.order.szAccount, "F000123");
  std::strcpy(r.order.szSymbol, symbol);
  std::strcpy(r.order.szOrderNo, orderNo);
  std::strcpy(r.order.szOID, orderNo);
  r.order.nTradeType = 7;
  r.order.nSide = 'B';
  r.order.dPrice = price;
  r.order.nQtyOriginal = 2;
  r.order.nQtyCurrent = 2;
  r.order.nQtyMatched = matched;
  r.order.nQtyRemain = 2 - matched;
  return r;
}

}  // namespace

TEST(QuickTradePolling, TimersAreOneShotAndCompletionsOfOtherKindsAreIgnored) {
  PollHost host;
  CQuickTradePolling polling(&host);
  polling.Requery();
  // Requery sends nothing itself; it arms the start timers of orders and positions, and the
  // queries begin when these fire.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"set 3 1", "set 4 1"}));

  // Without a trading service a start does nothing further: no time-out is armed.
  host.calls.clear();
  EXPECT_TRUE(polling.OnTimer(CQuickTradePolling::kOrdersStartTimer));
  EXPECT_TRUE(polling.OnTimer(CQuickTradePolling::kPositionsStartTimer));
  // A window timer repeats until it is killed, so each start first kills its own; otherwise the
  // query would be started over and over.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"kill 3", "kill 4"}));
  EXPECT_FALSE(polling.HasPendingRequest(CQuickTradePolling::kOrders));
  // An id that is not one of its timers is refused, which leaves the timer to the window.
  EXPECT_FALSE(polling.OnTimer(7));

  // A completion stops its time-out; without a pending request nothing is posted; lParam 2 is
  // not a kind.
  host.calls.clear();
  EXPECT_EQ(polling.OnRequestDone(1), 1);
  EXPECT_EQ(polling.OnRequestDone(2), 1);
  EXPECT_EQ(polling.OnAnswer(2), 1);
  EXPECT_EQ(polling.OnAnswer(0), 1);
  // All four calls return 1, so only this record tells them apart: kind 1 stops its time-out,
  // timer 2, and kind 2 stops nothing.
  EXPECT_EQ(host.calls, std::vector<std::string>{"kill 2"});

  EXPECT_EQ(polling.GetQueryMode(CQuickTradePolling::kOrders), 1);
  // Brings both kinds back to mode 0; the orders mode was 1 until now although no request was ever
  // pending.
  polling.ResetQuery();
  EXPECT_EQ(polling.GetQueryMode(CQuickTradePolling::kOrders), 0);
  EXPECT_EQ(polling.GetQueryMode(CQuickTradePolling::kPositions), 0);
}

TEST(QuickTradePolling, NoticesWithoutAnAccountOrForAnotherServiceDoNothing) {
  PollHost host;
  CQuickTradePolling polling(&host);
  TRADE_NOTIFY_RECORD notice{};
  std::strcpy(notice.szServiceID, "ELSEWHERE");
  std::strcpy(notice.szAccount, "F000123");
  notice.nAccType = 2;
  notice.status.nStatus = 300;
  // Account and type agree with the host's, which leaves the service id as the difference.
  EXPECT_EQ(polling.OnTradeNotice(TRADE_NOTICE_STATUS, &notice), 0);
  host.hasAccount = false;
  EXPECT_EQ(polling.OnTradeNotice(TRADE_NOTICE_STATUS, &notice), 0);
  EXPECT_TRUE(host.calls.empty());
}

TEST(QuickTradePolling, ASingleOrderAnswerUpdatesTheBookAndItsViews) {
  PollHost host;
  CQuickTradePolling polling(&host);
  // No record here carries this count, so a value still at -1 shows that the call did not write
  // it.
  int matched = -1;

  // Another symbol's order changes nothing and is no failure.
  const auto other = PollRecord("TXO22600L6", "X1", 120);
  EXPECT_EQ(polling.UpdateOneFutopt(&other, &matched, 0), 1);
  EXPECT_TRUE(polling.Book().Orders().empty());
  EXPECT_TRUE(host.ladder.levels.empty());
  EXPECT_EQ(matched, -1);

  // A record that does not import is a failure.
  auto broken = PollRecord("FITX00", "X2", 100);
  // Sides are character codes such as 'B' and 'S'; this one makes the import fail, which returns
  // 0, as a null record does.
  broken.order.nSide = 'Q';
  EXPECT_EQ(polling.UpdateOneFutopt(&broken, &matched, 0), 0);
  EXPECT_EQ(polling.UpdateOneFutopt(nullptr, &matched, 0), 0);

  const auto first = PollRecord("FITX00", "A1", 100);
  ASSERT_EQ(polling.UpdateOneFutopt(&first, &matched, 0), 1);
  EXPECT_EQ(matched, 0);
  ASSERT_EQ(polling.Book().Orders().size(), 1u);
  // Refers to the order inside the book, so it must not be used after the move below, which takes
  // this copy out.
  const COrder& stored = *polling.Book().Orders()[0];
  EXPECT_EQ(stored.m_strAccountID, "F000123");
  // The record carries no such text; it comes from the host's account.
  EXPECT_EQ(stored.m_strAccountText, "F000123 Lin");

  // Moved to 101 with a fill: both levels are redrawn, the old one now empty.
  const auto moved = PollRecord("FITX00", "A1", 101, 1);
  // The change kind matters: only a move removes the copy at 100. With another kind A1 would stand
  // at both 100 and 101.
  ASSERT_EQ(polling.UpdateOneFutopt(&moved, &matched, CQuickTradePolling::kChangeMove), 1);
  EXPECT_EQ(matched, 1);
  EXPECT_EQ(host.ladder.levels, (std::vector<std::string>{"100/B/1", "100/B/0", "101/B/1"}));
  // One update for each answer, even though the move redrew two levels.
  EXPECT_EQ(host.products.orderCalls, (std::vector<size_t>{1, 1}));
  EXPECT_EQ(polling.Book().Orders().size(), 1u);

  // Without a product list the match is not reported.
  host.withProducts = false;
  matched = -1;
  const auto again = PollRecord("FITX00", "A2", 101, 2);
  EXPECT_EQ(polling.UpdateOneFutopt(&again, &matched, 0), 1);
  // The record has 2 matched, yet the count stays unwritten; the order itself still joins the book
  // beside A1.
  EXPECT_EQ(matched, -1);
  EXPECT_EQ(polling.Book().Orders().size(), 2u);

  polling.Clear();
  EXPECT_TRUE(polling.Book().Orders().empty());
}

// A broker code fits when it equals the window's symbol with or without the part from the dot on,
// ignoring case. A shared beginning is not enough: FITX0 fails against FITX00.TF, and FITX00
// against FITX001.TF. An empty text on either side fits nothing.
TEST(QuickTradePolling, BrokerCodesMatchTheWindowsSymbol) {
  struct Case {
    const char* broker;
    const char* symbol;
    bool same;
  } cases[] = {
      {"FITX00", "FITX00.TF", true},
      {"fitx00", "FITX00.TF", true},
      {"FITX00.TF", "FITX00.TF", true},
      {"FITX0", "FITX00.TF", false},
      {"FITX00", "FITX001.TF", false},
      {"", "FITX00.TF", false},
      {"FITX00", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QuickTradeSameSymbol(c.broker, c.symbol), c.same) << c.broker << " " << c.symbol;
}
