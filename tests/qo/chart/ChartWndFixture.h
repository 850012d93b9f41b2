#pragma once
// What the chart window tests share: the resource library, colour sets and fonts, the engine over
// the simulated market, and a K-line pane that holds its own settings record.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/pane/PaneRecord.h"
#include "qoStock/StockKey.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVClient.h"
#include "support/SimEngine.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/Messages.h"
#include "win/Module.h"

// A K-line pane outside a page: its record and settings are its own.
class CRecordKPane : public CKChartPaneWnd {
 public:
  CRecordKPane() {
    m_record.SetMode(CKChartModeData::kModeId);
    m_record.SetModeData(new CKChartModeData, CKChartModeData::kModeId);
  }
  CPaneRecord* GetPaneRecord() const override { return &m_record; }
  SCROLLINFO Scroll() const {
    SCROLLINFO info{};
    GetScrollInfo(&info);
    return info;
  }

 private:
  mutable CPaneRecord m_record;
};

template <class Pane, class Chart>
class ChartWndFixture : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_previous = AfxGetResourceHandle();
    m_library = LoadLibrary("qoVersion.dll");
    ASSERT_NE(m_library, nullptr);
    AfxSetResourceHandle(m_library);
    ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
    m_colors.SelectStyle(0);
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
  }
  void TearDown() override {
    if (m_pane) m_pane->DestroyWindow();
    m_pane = nullptr;
    m_chart = nullptr;
    if (m_engine) {
      qoStockFini();
      StopSimEngine();
      m_engineWnd.DestroyWindow();
      CMVObjModule::Instance().ResetForTests();
    }
    GetFontMgr2()->Term();
    AfxSetResourceHandle(m_previous);
    if (m_library) FreeLibrary(m_library);
  }
  // The engine over the simulated market, as the program starts it, in a folder of the test's own.
  void StartEngine() {
    const std::filesystem::path base = PrepareSimMarket();
    m_engineWnd.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      return msg == WM_MV_NOTIFY;
    };
    ASSERT_TRUE(m_engineWnd.CreateTop(0, 0, 40, 40));
    m_engine = true;
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, m_engineWnd.GetSafeHwnd()));
  }

  HINSTANCE m_previous = nullptr;
  HINSTANCE m_library = nullptr;
  CColorScheme m_colors;
  CRecordingWnd m_engineWnd{"engine"};
  bool m_engine = false;
  Pane* m_pane = nullptr;
  Chart* m_chart = nullptr;
};
