// The trading symbol pool fed by the quote engine on the simulated market: the engine's notices
// reach the pool's window as the quote-engine manager hands them on, its keys follow the
// market, and the windows registered for quotes hear of every change of a pooled symbol by kind
// and symbol text; symbols the pool does not hold, and other windows, hear nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"
#include "support/SimEngine.h"
#include "support/TradePoolRelay.h"
#include "support/UiTest.h"

namespace {

class StockMgr2Test : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Quotes move within a second, and the session outlasts a slow test.
    m_base = PrepareSimMarket(kLiveSpeed);
    m_engine.onMessage = RelayEngineNoticeToTradePool;
    m_quotes.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
      if (msg == WM_MV_NOTIFY) m_heard.emplace_back(wParam, reinterpret_cast<const char*>(lParam));
      return false;
    };
    ASSERT_TRUE(m_engine.CreateTop(0, 0, 10, 10));
    ASSERT_TRUE(m_quotes.CreateTop(0, 0, 10, 10));
    ASSERT_TRUE(m_other.CreateTop(0, 0, 10, 10));
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
    ASSERT_TRUE(StockMgr()->Init("app", "", "", 1, nullptr));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_engine.GetSafeHwnd()));
  }
  void TearDown() override {
    StockMgr()->Fini();
    qoStockFini();
    StopSimEngine();
    m_other.DestroyWindow();
    m_quotes.DestroyWindow();
    m_engine.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
  }

  int Heard(WPARAM kind, const std::string& symbol) const {
    return static_cast<int>(
        std::count(m_heard.begin(), m_heard.end(), std::make_pair(kind, symbol)));
  }

  std::filesystem::path m_base;
  CRecordingWnd m_engine{"engine"}, m_quotes{"quotes"}, m_other{"other"};
  std::vector<std::pair<WPARAM, std::string>> m_heard;
};

TEST_F(StockMgr2Test, PooledSymbolsFollowTheEngineAndTheirWindowsHearOfIt) {
  CStockMgr2& pool = *StockMgr();
  ASSERT_TRUE(pool.AddNotifyWnd(m_quotes.GetSafeHwnd(), 1));
  ASSERT_TRUE(pool.AddNotifyWnd(m_other.GetSafeHwnd(), 0));
  ASSERT_TRUE(pool.AddPoolStockKey("2330.TW"));
  EXPECT_FALSE(pool.AddPoolStockKey("NOPE.TW"));
  CStockKey* key = pool.GetPoolStockKey("2330.TW");
  ASSERT_NE(key, nullptr);
  ASSERT_GT(CStockMgr2::GetPriceNow(key, 0, ""), 0);
  EXPECT_DOUBLE_EQ(CStockMgr2::GetPriceNow(nullptr, 0, "2330.TW"),
                   CStockMgr2::GetPriceNow(key, 0, ""));
  EXPECT_DOUBLE_EQ(pool.GetNowPrice("2330.TW"), CStockMgr2::GetPriceNow(key, 0, ""));
  EXPECT_EQ(pool.GetNowPrice("2317.TW"), 0);  // not pooled
  EXPECT_DOUBLE_EQ(CStockMgr2::GetDecimalBase(key, 0), 100);
  // A stock the pool knows as emerging trades on the "TE" exchange, in either form of its id.
  EXPECT_EQ(COrderUtil::FindExchID("2330"), "TW");
  key->SetSymbolType(SYMBOL_TYPE_EMERGING);
  EXPECT_EQ(COrderUtil::FindExchID("2330"), "TE");
  EXPECT_EQ(COrderUtil::FindExchID("2330.TW"), "TE");
  key->SetSymbolType(0);
  int lot = 0, flag = -1;
  ASSERT_TRUE(pool.GetProdLotSize("2330.TW", lot, flag));
  EXPECT_EQ(lot, 1000);
  double up = 0, down = 0;
  ASSERT_TRUE(pool.GetProdUpDowmLimit("2330.TW", up, down));
  EXPECT_GT(up, down);

  // The market moves: the key's last price follows and the quote window hears of it. While the
  // engine merges notices (a busy UI thread), a quote change comes inside the merged tick notice,
  // so either kind tells of the change.
  ASSERT_TRUE(PumpUntil([&] {
    return Heard(QOT_POOL_QUOTE, "2330.TW") + Heard(QOT_POOL_TICK, "2330.TW") > 0;
  })) << m_heard.size();
  EXPECT_NE(key->GetField(FIELD_LAST_PRICE), FIELD_NO_VALUE);
  EXPECT_EQ(m_other.Count(WM_MV_NOTIFY), 0);
  for (const auto& [kind, symbol] : m_heard) EXPECT_EQ(symbol, "2330.TW");

  // A second user keeps the key; the last one takes it away, and its notices stop.
  ASSERT_TRUE(pool.AddPoolStockKey("2330.TW"));
  ASSERT_TRUE(pool.DelPoolStockKey("2330.TW"));
  EXPECT_NE(pool.GetPoolStockKey("2330.TW"), nullptr);
  ASSERT_TRUE(pool.DelPoolStockKey("2330.TW"));
  EXPECT_EQ(pool.GetPoolStockKey("2330.TW"), nullptr);
  EXPECT_FALSE(pool.DelPoolStockKey("2330.TW"));
  PumpPosted();
  const std::size_t heard = m_heard.size();
  PumpTimerTicks(20, 50);
  EXPECT_EQ(m_heard.size(), heard);
}

// A kept key outlives its last user and a reclaim; let go again, it goes with its users, or at
// once when none is left.
TEST_F(StockMgr2Test, AKeptKeyStaysAfterItsLastUserUntilItIsLetGo) {
  CStockMgr2& pool = *StockMgr();
  EXPECT_FALSE(pool.SetStcokkeykeep("2330.TW", true)) << "no pooled key";
  ASSERT_TRUE(pool.AddPoolStockKey("2330.TW"));
  ASSERT_TRUE(pool.SetStcokkeykeep("2330.tw", true));
  EXPECT_TRUE(pool.IsStockKeyKept("2330.TW"));
  ASSERT_TRUE(pool.DelPoolStockKey("2330.TW"));
  pool.ReclaimPoolStockKey();
  EXPECT_NE(pool.GetPoolStockKey("2330.TW"), nullptr);
  ASSERT_TRUE(pool.SetStcokkeykeep("2330.TW", false));
  EXPECT_EQ(pool.GetPoolStockKey("2330.TW"), nullptr);

  ASSERT_TRUE(pool.AddPoolStockKey("2317.TW"));
  ASSERT_TRUE(pool.SetStcokkeykeep("2317.TW", true));
  ASSERT_TRUE(pool.SetStcokkeykeep("2317.TW", false));
  EXPECT_NE(pool.GetPoolStockKey("2317.TW"), nullptr) << "its user still holds it";
  ASSERT_TRUE(pool.DelPoolStockKey("2317.TW"));
  EXPECT_EQ(pool.GetPoolStockKey("2317.TW"), nullptr);
}

// Trade notices, login-service notices and requery broadcasts reach every registered window;
// a trade notice also reaches the deal manager's windows, a window registered with both once.
TEST_F(StockMgr2Test, TradeNoticesAndRequeriesReachEveryWindow) {
  CStockMgr2& pool = *StockMgr();
  ASSERT_TRUE(pool.AddNotifyWnd(m_quotes.GetSafeHwnd(), 1));
  ASSERT_TRUE(pool.AddNotifyWnd(m_other.GetSafeHwnd(), 0));
  CRecordingWnd view{"view"};
  ASSERT_TRUE(view.CreateTop(0, 0, 10, 10));
  DealMgr()->AddNotifyWnd(view.GetSafeHwnd());
  DealMgr()->AddNotifyWnd(m_quotes.GetSafeHwnd());
  TRADE_NOTIFY_RECORD record{};
  pool.SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_ORDERS,
                   reinterpret_cast<LPARAM>(&record));
  DealMgr()->RemoveNotifyWnd(view.GetSafeHwnd());
  DealMgr()->RemoveNotifyWnd(m_quotes.GetSafeHwnd());
  pool.SendMessage(QOT_REQUERY, 0, REQUERY_STOCK);
  EXPECT_EQ(view.Count(NXP_TRADE_NOTIFY_MESSAGE), 1);
  view.DestroyWindow();
  EXPECT_EQ(m_quotes.Count(NXP_TRADE_NOTIFY_MESSAGE), 1);
  EXPECT_EQ(m_other.Count(NXP_TRADE_NOTIFY_MESSAGE), 1);
  EXPECT_EQ(m_other.Count(QOT_REQUERY), 1);
  ASSERT_TRUE(pool.RemoveNotifyWnd(m_other.GetSafeHwnd()));
  pool.SendMessage(QOT_REQUERY, 0, REQUERY_STOCK);
  EXPECT_EQ(m_other.Count(QOT_REQUERY), 1);
  EXPECT_EQ(m_quotes.Count(QOT_REQUERY), 2);
}

}  // namespace
