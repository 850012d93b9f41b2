#pragma once
// The engine over the simulated market for chart tests, as the program starts it, in a folder of
// the test's own; its notices go to a window of their own (header only: the chart test program
// links the engine and the key library).

#include <gtest/gtest.h>

#include <filesystem>

#include "qoStock/StockKey.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"

class CChartEngine {
 public:
  // Call under ASSERT_NO_FATAL_FAILURE.
  void Start() {
    const std::filesystem::path base = PrepareSimMarket();
    m_wnd.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      return msg == WM_MV_NOTIFY;
    };
    ASSERT_TRUE(m_wnd.CreateTop(0, 0, 40, 40));
    m_started = true;
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, m_wnd.GetSafeHwnd()));
  }
  // The keys go first, then the engine and its window; nothing when Start never ran.
  void Stop() {
    if (!m_started) return;
    m_started = false;
    qoStockFini();
    StopSimEngine();
    m_wnd.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
  }

 private:
  CRecordingWnd m_wnd{"engine"};
  bool m_started = false;
};
