// Fills at the loopback broker reach the product list as a quick-trade window's polling reads
// them: the open position, its average price and its profit at the simulated market's price.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvObject.h"
#include "ProductListMarket.h"
#include "qo/quicktrade/QTProductListWnd3.h"
#include "qo/quicktrade/QuickTradePolling.h"
#include "qo/report/ViewTradeSupport.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "support/UiTest.h"

namespace {

// SetUp registers this account with the trade service, Fill buys under it and GetPollingAccount
// reports it, so the broker, the fills and the polling all speak of one account.
constexpr const char* kListFutAccount = "A987654321-F";

// The quick-trade window's part in this: it forwards the polling's timers and messages and
// offers the product list as the polling's product view.
class CListPollingWnd : public CRecordingWnd, public IQuickTradePollingHost {
 public:
  CQuickTradePolling polling{this};
  CQTProductListWnd3 list;

  CListPollingWnd() : CRecordingWnd("quicktrade") {
    // Returning true marks the message as handled, with the polling's answer in *result. A message
    // that belongs to none of the three branches returns false and is left alone.
    onMessage = [this](CRecordingWnd&, UINT message, WPARAM wParam, LPARAM lParam,
                       LRESULT* result) {
      if (message == NXP_REQUEST_DONE_MESSAGE) {
        *result = polling.OnRequestDone(lParam);
      } else if (message == QOM_QUERY_RESULT) {
        *result = polling.OnAnswer(lParam);
      } else if (message == WM_TIMER) {
        // The polling decides by the timer's id: a timer it does not claim comes back as FALSE and
        // counts as not handled.
        return polling.OnTimer(wParam) != FALSE;
      } else {
        return false;
      }
      return true;
    };
  }
  HWND PollingWindow() override { return GetSafeHwnd(); }
  // With no callback given, a tick arrives as WM_TIMER in this window's queue, which is how it
  // gets back to the polling through onMessage.
  void SetPollingTimer(UINT id, UINT ms) override { SetTimer(id, ms, nullptr); }
  void KillPollingTimer(UINT id) override { KillTimer(id); }
  void PostPollingMessage(UINT msg, WPARAM w, LPARAM l) override { PostMessage(msg, w, l); }
  BOOL GetPollingAccount(NXP_ACCOUNT_RECORD* account) override {
    account->nAccType = 2;
    std::strcpy(account->szAccount, kListFutAccount);
    std::strcpy(account->szUID, CViewTradeService::kLoginId);
    return TRUE;
  }
  // The same symbol SetUp gives the list. Fill names the contract to the broker without the ".TF"
  // ending.
  std::string GetPollingSymbol() override { return "FITX00.TF"; }
  IQuickTradeLadderView* GetLadderView() override { return nullptr; }
  IQuickTradeProductView* GetProductView() override { return &list; }
};

// The fixture joins three parts: the market supplies the price, the broker behind the trade
// service supplies orders and positions, and the window's polling carries the broker's answers
// into the list. Fill acts on the broker directly, so what the grids show must have come back
// through the polling.
class ProductListFills : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(market.Start());
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    // Reached only when the service started, since the assertion above leaves SetUp on failure.
    // TearDown still runs then and uses this to decide whether to stop it.
    started = true;
    NXP_ACCOUNT_RECORD account{};
    account.nAccType = 2;
    std::strcpy(account.szAccount, kListFutAccount);
    std::strcpy(account.szUID, CViewTradeService::kLoginId);
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({account}));
    ITradeSrvObject* connector = NXPGetTradeSrvObject();
    ASSERT_NE(connector, nullptr);
    connector->GetMarketFlags(&savedFlags);
    // The flag is added to what was there, so other markets stay as they were: 1 becomes 3. The
    // saved value goes back in TearDown because the connector outlives the test.
    connector->SetMarketFlags(savedFlags | kFuturesMarketFlag);
    ASSERT_TRUE(wnd.CreateTop(0, 0, 320, 640));
    ASSERT_TRUE(
        wnd.list.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 600), &wnd, 1));
    wnd.list.SetCurrentSymbol("FITX00.TF", 1);
  }
  void TearDown() override {
    // The polling is cleared first, while the window that its timer calls go through still exists.
    wnd.polling.Clear();
    if (wnd.list.GetSafeHwnd()) wnd.list.DestroyWindow();
    wnd.DestroyWindow();
    if (ITradeSrvObject* connector = NXPGetTradeSrvObject()) connector->SetMarketFlags(savedFlags);
    if (started) trade.Stop();
    DealMgr()->Term();
    market.Stop();
  }
  // Places a buy and matches it in full at once. Both broker calls answer with an empty string on
  // success, so a refusal shows its text in the failure. Callers wrap it in
  // ASSERT_NO_FATAL_FAILURE, as an ASSERT here leaves only this function.
  void Fill(const std::string& price, int lots) {
    tsbroker::CBrokerOrderRequest r = CViewTradeService::BuyOrder(std::to_string(lots));
    r.account = kListFutAccount;
    r.stockId = "FITX00";
    r.tradeType = "F";
    r.price = price;
    tsbroker::CBrokerOrder placed;
    ASSERT_EQ(trade.Broker().FutOptBook().Place(r, &placed), "");
    ASSERT_EQ(trade.Broker().FutOptBook().Match(kListFutAccount, placed.orderNo, lots, "", nullptr),
              "");
  }
  std::string Text(UINT grid, int row, int column) {
    auto* g = dynamic_cast<CXTPReportControl*>(wnd.list.GetDlgItem(grid));
    if (!g || row >= g->GetRecords()->GetCount()) return "<none>";
    return g->GetRecords()->GetAt(row)->GetItem(column)->GetCaption(nullptr);
  }

  static constexpr int kFuturesMarketFlag = 2;
  int savedFlags = 0;
  CProductListMarket market;
  CViewTradeService trade;
  bool started = false;
  CListPollingWnd wnd;
};

TEST_F(ProductListFills, FilledBuysShowAsTheOpenPositionWithItsAveragePriceAndProfit) {
  using W = CQTProductListWnd3;
  ASSERT_NO_FATAL_FAILURE(Fill("22000", 2));
  ASSERT_NO_FATAL_FAILURE(Fill("22300", 1));
  // Asked after both fills, so the answers can already hold all three lots.
  wnd.polling.Requery();
  // The orders and the positions come in two answers, in either order.
  ASSERT_TRUE(PumpUntil([&] {
    // "--" stands in a cell until its figure arrives. One cell from each answer is watched,
    // because the checks below need both.
    return Text(W::kStatsGridId, W::kRowOrdered, 1) != "--" &&
           Text(W::kStatsGridId, W::kRowOpen, 1) != "--";
  }));
  EXPECT_EQ(Text(W::kStatsGridId, W::kRowOrdered, 1), "3");
  EXPECT_EQ(Text(W::kStatsGridId, W::kRowMatched, 1), "3");
  EXPECT_EQ(Text(W::kStatsGridId, W::kRowRemaining, 1), "0");
  EXPECT_EQ(Text(W::kStatsGridId, W::kRowOpen, 1), "3");
  EXPECT_EQ(Text(W::kStatsGridId, W::kRowOpen, 2), "0");
  // (2 x 22000 + 1 x 22300) / 3 = 66300 / 3 = 22100, weighted by lots; a plain mean of the two
  // prices would give 22150.
  EXPECT_EQ(Text(W::kAverageGridId, 0, 1), "22100.00");
  // Valued at the market's price now, 200 a point.
  bool compared = false;
  // The price is read before and after the list computes its profit. Only when both readings agree
  // is the expected figure known to rest on the price the list used; otherwise the attempt is
  // skipped.
  for (int attempt = 0; attempt < 20 && !compared; ++attempt) {
    const double now = CProductListMarket::PriceNow("FITX00.TF");
    wnd.list.UpdateProfitLoss("FITX00.TF");
    if (CProductListMarket::PriceNow("FITX00.TF") != now) continue;
    char text[64];
    // At 22110 this is 200 x 10 x 3 = 6000. The text then goes through ConvertNumber, so the
    // comparison does not depend on how the number is laid out.
    std::snprintf(text, sizeof text, "%.2f", 200 * (now - 22100) * 3);
    EXPECT_EQ(Text(W::kProfitGridId, 0, 1), COrderUtil::ConvertNumber(text, -1));
    compared = true;
  }
  // Fails the test when all twenty attempts were skipped, which would otherwise pass without a
  // single comparison.
  EXPECT_TRUE(compared) << "the quote never held still";
}

}  // namespace
