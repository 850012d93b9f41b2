#pragma once
// The quote-engine manager's part for tests of the trading symbol pool: each notice out of the
// engine's ring, on to the pool's window.

#include <filesystem>

#include "server/MVProxy2/MVProxy.h"
#include "qoStock/StockKey.h"
#include "qoTrade/StockMgr2.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"

inline bool RelayEngineNoticeToTradePool(CRecordingWnd&, UINT msg, WPARAM, LPARAM lParam,
                                         LRESULT*) {
  if (msg != WM_MV_NOTIFY) return false;
  alignas(8) unsigned char buffer[512] = {};
  int type = MVS_Invalid;
  MVGetNotify(static_cast<int>(lParam), buffer, &type);
  if (type != MVS_Invalid && StockMgr()->GetSafeHwnd())
    StockMgr()->SendMessage(WM_MV_NOTIFY, static_cast<WPARAM>(type),
                            reinterpret_cast<LPARAM>(buffer));
  return true;
}

// A test on the trading symbol pool over the simulated market (at one simulated second a
// second): the engine's notices relayed to the pool, the pool made and started, all ended after.
class TradePoolSimTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_base = PrepareSimMarket(1);
    m_engine.onMessage = RelayEngineNoticeToTradePool;
    ASSERT_TRUE(m_engine.CreateTop(0, 0, 10, 10));
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
    ASSERT_TRUE(StockMgr()->Init("app", "", "", 1, nullptr));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_engine.GetSafeHwnd()));
  }
  void TearDown() override {
    StockMgr()->Fini();
    qoStockFini();
    StopSimEngine();
    m_engine.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
  }

  std::filesystem::path m_base;
  CRecordingWnd m_engine{"engine"};
};
