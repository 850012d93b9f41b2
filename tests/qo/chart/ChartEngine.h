#pragma once
// The engine over the simulated market for chart tests, as the program starts it, in a folder of
// the test's own; its notices go to a window of their own (header only: the chart test program
// links the engine and the key library).

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "qoStock/StockKey.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"

class CChartEngine {
 public:
  // Call under ASSERT_NO_FATAL_FAILURE. The market runs at the speed given (simulated seconds a
  // second).
  void Start(int speed = 1) {
    const std::filesystem::path base = PrepareSimMarket(speed);
    m_wnd.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
      if (msg != WM_MV_NOTIFY) return false;
      if (m_hDeliver) Deliver(static_cast<int>(wParam), static_cast<int>(lParam));
      return true;
    };
    ASSERT_TRUE(m_wnd.CreateTop(0, 0, 40, 40));
    m_started = true;
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, m_wnd.GetSafeHwnd()));
  }
  // From now on every notice goes to the window as the market-data hub hands it out (the
  // window first, then the keys take it); null stops it.
  void DeliverTo(HWND hWnd) { m_hDeliver = hWnd; }
  // Notices of the type delivered so far.
  int Delivered(int type) const {
    auto it = m_delivered.find(type);
    return it == m_delivered.end() ? 0 : it->second;
  }
  // The keys go first, then the engine and its window; nothing when Start never ran.
  void Stop() {
    if (!m_started) return;
    m_started = false;
    m_hDeliver = nullptr;
    m_delivered.clear();
    qoStockFini();
    StopSimEngine();
    m_wnd.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
  }

 private:
  void Deliver(int type, int slot) {
    alignas(8) BYTE record[MV_NOTIFY_DATA_SIZE] = {};
    int read = MVS_Invalid;
    MVGetNotify(slot, record, &read);
    if (read != type || read == MVS_Invalid || !::IsWindow(m_hDeliver)) return;
    const LPARAM lp = reinterpret_cast<LPARAM>(record);
    ::SendMessage(m_hDeliver, WM_MV_NOTIFY, static_cast<WPARAM>(type), lp);
    ++m_delivered[type];
    qoStockMVSDataNotify(m_wnd.GetSafeHwnd(), static_cast<WPARAM>(type), lp);
  }

  CRecordingWnd m_wnd{"engine"};
  HWND m_hDeliver = nullptr;
  std::map<int, int> m_delivered;
  bool m_started = false;
};
