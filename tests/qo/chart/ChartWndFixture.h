#pragma once
// What the chart window tests share: the resource library, colour sets and fonts, the engine over
// the simulated market, and a K-line pane that holds its own settings record.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "qo/chart/KChartModeData.h"
#include "tests/qo/chart/BareFrequency.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/pane/PaneRecord.h"
#include "qoStock/StockKey.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVClient.h"
#include "support/ResourceLibrary.h"
#include "support/SimEngine.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "tests/qo/chart/ChartEngine.h"
#include "win/Messages.h"
#include "win/Module.h"

// The symbol the chart window tests load.
inline constexpr char kSymbol[] = "2330.TW";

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
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
    m_colors.SelectStyle(0);
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
  }
  void TearDown() override {
    if (m_pane) m_pane->DestroyWindow();
    m_pane = nullptr;
    m_chart = nullptr;
    m_engine.Stop();
    GetFontMgr2()->Term();
    m_resources.Unload();
  }
  // The engine over the simulated market, as the program starts it, in a folder of the test's own.
  void StartEngine() { ASSERT_NO_FATAL_FAILURE(m_engine.Start()); }
  // A cx x cy pane whose settings hold the frequency (and the symbol, when one is given), and its
  // chart filling it in the fixture's colours; prepare sets the chart up before its window exists.
  void MakePaneAndChart(const std::string& symbol, int freq, int cx, int cy, bool priceAxis,
                        const std::function<void(Chart&)>& prepare = nullptr) {
    m_pane = new Pane;
    ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, cx, cy),
                                 nullptr, 0));
    CKChartModeData* data = Data();
    data->ApplyDefaults();
    if (!priceAxis) data->SetScaleStripShown(false);
    data->SetFreq(freq);
    MakeBareFrequency(data, freq);
    if (!symbol.empty()) data->SetSymbolID(symbol, TRUE, FALSE);
    m_pane->LoadSymbol();  // pools the symbol's key, as the page's first load does
    m_chart = new Chart;
    m_chart->colors = &m_colors;
    if (prepare) prepare(*m_chart);
    ASSERT_TRUE(
        m_chart->Create(nullptr, "chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), m_pane, 1));
  }
  CKChartModeData* Data() const { return m_pane->GetModeData(); }

  CResourceLibrary m_resources;
  CColorScheme m_colors;
  CChartEngine m_engine;
  Pane* m_pane = nullptr;
  Chart* m_chart = nullptr;
};
