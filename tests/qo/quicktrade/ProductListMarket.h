#pragma once
// The simulated market and the trading pool under a product panel test: the engine's notices
// reach the pool, so its keys hold quotes.

#include <gtest/gtest.h>

#include <filesystem>

#include "qoStock/StockKey.h"
#include "qoTrade/StockMgr2.h"
#include "support/ResourceLibrary.h"
#include "support/SimEngine.h"
#include "support/TradePoolRelay.h"
#include "support/UiTest.h"

class CProductListMarket {
 public:
  // Call under ASSERT_NO_FATAL_FAILURE.
  void Start() {
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    m_base = PrepareSimMarket(1);
    m_engine.onMessage = RelayEngineNoticeToTradePool;
    ASSERT_TRUE(m_engine.CreateTop(0, 0, 10, 10));
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
    ASSERT_TRUE(StockMgr()->Init("app", "", "", 1, nullptr));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_engine.GetSafeHwnd()));
  }
  void Stop() {
    StockMgr()->Fini();
    qoStockFini();
    StopSimEngine();
    m_engine.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
    m_resources.Unload();
  }
  // The price a panel values a symbol at, read as it reads it.
  static double PriceNow(const char* symbol) {
    CStockKey* key = StockMgr()->GetPoolStockKey(symbol);
    if (!key) return 0;
    key->UpdateQuote();
    return CStockMgr2::GetPriceNow(key, 0, std::string());
  }

 private:
  CResourceLibrary m_resources;
  std::filesystem::path m_base;
  CRecordingWnd m_engine{"engine"};
};
