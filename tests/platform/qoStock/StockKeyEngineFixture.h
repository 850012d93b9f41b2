#pragma once
// Symbol keys over the quote engine bound to the simulated market (speed 1): a window of the
// test takes the engine's notices; the engine, the key library and the window go at the end.

#include <filesystem>
#include <string>

#include "qoStock/StockKey.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/SimEngine.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"

class StockKeyEngineFixture : public UiTest {
 protected:
  explicit StockKeyEngineFixture(const char* pszWindow) : m_wnd{pszWindow} {}
  void SetUp() override {
    UiTest::SetUp();
    m_base = PrepareSimMarket(1);
    m_wnd.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      return msg == WM_MV_NOTIFY;
    };
    ASSERT_TRUE(m_wnd.CreateTop(0, 0, 40, 40));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_wnd.GetSafeHwnd()));
  }
  void TearDown() override {
    CStockKey::FreeInfoData();
    qoStockFini();
    StopSimEngine();
    m_wnd.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
  }
  std::filesystem::path m_base;
  CRecordingWnd m_wnd;
};
