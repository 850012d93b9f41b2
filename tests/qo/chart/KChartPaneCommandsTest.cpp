// The K-line pane's commands: the command tables, the enable and check states of the frame's
// menus, and each command family changing the settings and the chart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <typeinfo>

#include "qo/chart/KChartModeData.h"
#include "tests/qo/chart/BareFrequency.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/TAChartWnd.h"
#include "qo/marketdata/StockList.h"
#include "qo/pane/PaneRecord.h"
#include "qoSymbol/ListID.h"
#include "qo/ta/KDIndicators.h"
#include "qo/ta/TAIndicator.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVClient.h"
#include "support/ScratchHub.h"
#include "support/SimEngine.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "tests/qo/chart/ChartEngine.h"
#include "win/CmdUI.h"
#include "win/ModalHook.h"

namespace {

// Keeps the KD indicator classes (they register themselves for creation by name) in the program.
[[maybe_unused]] const std::type_info& g_keepKD = typeid(CTAInd1002);

// Records what an update handler set; -1 when it set nothing.
class CStateUI : public CCmdUI {
 public:
  void Enable(BOOL bOn) override {
    enabled = bOn ? 1 : 0;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int nCheck) override { checked = nCheck; }
  int enabled = -1;
  int checked = -1;
};

class CCmdPane : public CKChartPaneWnd {
 public:
  CCmdPane() {
    m_record.SetMode(CKChartModeData::kModeId);
    m_record.SetModeData(data = new CKChartModeData, CKChartModeData::kModeId);
  }
  CPaneRecord* GetPaneRecord() const override { return &m_record; }
  bool HasActivePage() const override { return activePage; }
  CKChartModeData* data = nullptr;
  bool activePage = true;

 private:
  mutable CPaneRecord m_record;
};

class KChartPaneCommandsTest : public UiTest {
 protected:
  void TearDown() override {
    if (m_pane) m_pane->DestroyWindow();
    m_pane = nullptr;
    m_engine.Stop();
  }
  void StartEngine() { ASSERT_NO_FATAL_FAILURE(m_engine.Start()); }
  void MakePane(const std::string& symbol = "") {
    m_pane = new CCmdPane;
    m_pane->data->SetFreq(8);
    MakeBareFrequency(m_pane->data, 8);
    if (!symbol.empty()) m_pane->data->SetSymbolID(symbol, TRUE, FALSE);
    ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "kcmd", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400),
                                 nullptr, 0));
  }
  CStateUI State(UINT id) {
    CStateUI ui;
    ui.m_nID = id;
    EXPECT_TRUE(m_pane->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr)) << id;
    return ui;
  }
  void Command(UINT id) { m_pane->SendMessage(WM_COMMAND, id, 0); }
  CKChartSubSetting* Sub(int i) { return m_pane->data->GetSubSetting(m_pane->data->GetFreq(), i); }
  CTAObj* Model() {
    auto* chart = dynamic_cast<CTAChartWnd*>(m_pane->GetChartWnd());
    return chart ? chart->GetTAObj() : nullptr;
  }

  CChartEngine m_engine;
  CCmdPane* m_pane = nullptr;
};

}  // namespace

TEST(KChartPaneCommandTables, FrequencyAndChartTypeCommands) {
  // The frequency buttons of the three-line-break chart send these commands for these codes.
  const std::pair<UINT, int> freqs[] = {{8602, 1},  {8603, 2},  {8604, 3},  {8609, 7},  {8615, 8},
                                        {8616, 9},  {8617, 10}, {8618, 11}, {8619, 12}, {8620, 13},
                                        {8621, 14}, {8623, 16}, {8601, -1}, {8624, -1}};
  for (auto [id, freq] : freqs) EXPECT_EQ(CFrequencyUtility::SwitchFrequencyType(id), freq) << id;
  // Every intraday code has exactly one command.
  int minutes = 0;
  for (UINT id = 8602; id <= 8623; ++id)
    if (CFrequencyUtility::IsMin(CFrequencyUtility::SwitchFrequencyType(id))) ++minutes;
  EXPECT_EQ(minutes, 12);
  // The menu item checked for a code is the command of that code; codes without one check none.
  for (UINT id = 8602; id <= 8623; ++id)
    EXPECT_EQ(CFrequencyUtility::SwitchKChartPopupID(CFrequencyUtility::SwitchFrequencyType(id)),
              id);
  for (int code : {0, 23, 24, 29})
    EXPECT_EQ(CFrequencyUtility::SwitchKChartPopupID(code), 0u) << code;

  const std::pair<UINT, int> types[] = {{8624, 0}, {8625, 1}, {8626, 2}, {8627, 3},
                                        {8628, 4}, {8629, 6}, {8630, 5}};
  for (auto [id, type] : types) {
    EXPECT_EQ(CKChartPaneWnd::ChartTypeOfCommand(id), type) << id;
    EXPECT_EQ(CKChartPaneWnd::ChartTypeCommand(type), id) << type;
  }
  EXPECT_EQ(CKChartPaneWnd::ChartTypeCommand(7), 8625u);
  EXPECT_EQ(CKChartPaneWnd::ChartTypeCommand(-1), 8625u);
  EXPECT_EQ(CKChartPaneWnd::ChartTypeOfCommand(8631), 1);
}

TEST(KChartPaneCommandTables, SubChartIndicatorMenuIds) {
  struct Case {
    UINT id;
    int family;
    int indicator;
  };
  const Case cases[] = {
      {8651, 0, 1},       {8659, 0, 9},       {8660, 100, 10},    {8661, 100, 11},
      {8662, 0, 12},      {8671, 0, 21},      {8672, 100, 22},    {8676, 100, 26},
      {8677, 0, 27},      {8680, 0, 30},      {8681, 200, 31},    {8683, 200, 33},
      {8684, 100, 34},    {8685, 100, 35},    {8686, 0, 36},      {8703, 0, 53},
      {8721, 100, 101},   {8727, 100, 107},   {8751, 200, 201},   {8768, 200, 218},
      {8801, 1000, 1001}, {8836, 1000, 1036}, {8851, 2000, 2001}, {8867, 2000, 2017},
      {8871, 3500, 3501}, {8883, 3500, 3513}, {8650, -1, -1},     {8704, -1, -1},
      {8720, -1, -1},     {8728, -1, -1},     {8769, -1, -1},     {8837, -1, -1},
      {8868, -1, -1},     {8884, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    int family = 7, indicator = 7;
    CKChartPaneWnd::IndicatorOfCommand(c.id, &family, &indicator);
    EXPECT_EQ(family, c.family);
    EXPECT_EQ(indicator, c.indicator);
    // The context menu checks the item of a sub-chart's indicator through the reverse table.
    if (c.indicator > 0) {
      EXPECT_EQ(CKChartPaneWnd::CommandOfIndicator(c.indicator), c.id);
    }
  }
  EXPECT_EQ(CKChartPaneWnd::CommandOfIndicator(54), 0u);
  EXPECT_EQ(CKChartPaneWnd::CommandOfIndicator(0), 0u);
}

TEST_F(KChartPaneCommandsTest, MenuStatesFollowPageSettingsAndChartType) {
  MakePane();
  CKChartModeData* data = m_pane->data;
  // No active page: frequency, chart-type and overlay items are all disabled.
  m_pane->activePage = false;
  for (UINT id : {8615u, 8625u, 8631u}) EXPECT_EQ(State(id).enabled, 0) << id;
  m_pane->activePage = true;

  // Frequency: enabled, the current (effective) one checked.
  for (UINT id : {8602u, 8603u, 8615u, 8616u, 8618u, 8623u}) {
    const CStateUI ui = State(id);
    EXPECT_EQ(ui.enabled, 1) << id;
    EXPECT_EQ(ui.checked, id == 8615 ? 1 : 0) << id;
  }

  // Chart type: the pane's type 1 checked; 8630 needs a shown sub-chart among the first five.
  EXPECT_EQ(State(8625).checked, 1);
  EXPECT_EQ(State(8624).checked, 0);
  EXPECT_EQ(State(8625).enabled, 1);
  EXPECT_EQ(State(8630).enabled, 0);
  Sub(5)->SetShown(true);
  EXPECT_EQ(State(8630).enabled, 0) << "the sixth sub-chart does not count";
  Sub(2)->SetShown(true);
  EXPECT_EQ(State(8630).enabled, 1);

  // Overlays: checked by their flags; 8643 enabled without a check state.
  data->GetMainSetting(8)->SetMAShown(1, true);
  data->GetMainSetting(8)->SetBBandShown(true);
  for (UINT id : {8631u, 8632u, 8639u, 8640u, 8646u}) {
    const CStateUI ui = State(id);
    EXPECT_EQ(ui.enabled, 1) << id;
    EXPECT_EQ(ui.checked, id == 8632 || id == 8639 ? 1 : 0) << id;
  }
  const CStateUI none = State(8643);
  EXPECT_EQ(none.enabled, 1);
  EXPECT_EQ(none.checked, -1);

  // Point and figure, the dual-symbol chart and the three-line break have their windows.
  for (UINT id : {8627u, 8628u, 8629u}) EXPECT_EQ(State(id).enabled, 1) << id;

  // Symbol stepping needs a watch list with a symbol.
  EXPECT_EQ(State(6205).enabled, 0);
  // 8644 is the compare-symbol search, not an overlay.
  CStateUI search;
  search.m_nID = 8644;
  m_pane->OnCmdMsg(8644, CN_UPDATE_COMMAND_UI, &search, nullptr);
  EXPECT_EQ(search.checked, -1);
}

TEST_F(KChartPaneCommandsTest, ChartTypeCommandSetsEveryFrequencyAndKeepsTheAnalysisChart) {
  MakePane();
  CKChartModeData* data = m_pane->data;
  m_pane->SetNeedUpdate();
  CTABaseWnd* chart = m_pane->GetChartWnd();
  ASSERT_NE(chart, nullptr);
  data->SetAreaMaximized(8, -1, 1);
  data->SetLayoutLoaded(true);

  Command(8624);
  EXPECT_EQ(m_pane->GetCurrentChartType(), 0);
  for (int freq : {1, 2, 8, 11, 16}) EXPECT_EQ(data->GetChartType(freq), 0) << freq;
  EXPECT_EQ(m_pane->GetChartWnd(), chart) << "the analysis family shares one window";
  EXPECT_FALSE(data->HasMaximizedArea(8));
  EXPECT_FALSE(data->IsLayoutLoaded());
  EXPECT_EQ(State(8624).checked, 1);
  EXPECT_EQ(State(8625).checked, 0);

  // Sub-charts only: stored for every frequency, the chart still the analysis window.
  Sub(0)->SetShown(true);
  Command(8630);
  EXPECT_EQ(data->GetChartType(8), 5);
  EXPECT_FALSE(data->IsMainChartShown());
  EXPECT_EQ(m_pane->GetChartWnd(), chart);
  EXPECT_EQ(State(8630).checked, 1);
}

TEST_F(KChartPaneCommandsTest, HighLowLabelsToggleThroughTheSettings) {
  MakePane();
  m_pane->SetNeedUpdate();
  ASSERT_NE(m_pane->GetChartWnd(), nullptr);
  EXPECT_EQ(State(8989).checked, 0);
  Command(8989);
  EXPECT_TRUE(m_pane->data->GetShowHighLowPrice());
  EXPECT_EQ(State(8989).checked, 1);
  Command(8989);
  EXPECT_FALSE(m_pane->data->GetShowHighLowPrice());
  // Not on a point-and-figure chart.
  m_pane->data->SetTypeForAllFreqs(3);
  Command(8989);
  EXPECT_FALSE(m_pane->data->GetShowHighLowPrice());
}

TEST_F(KChartPaneCommandsTest, OverlayAndSubChartCommandsChangeSettingsAndChart) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  MakePane("2330.TW");
  CKChartModeData* data = m_pane->data;
  Sub(0)->SetIndicatorId(1, 1002);
  Sub(0)->SetParam(0, 20);
  Sub(0)->SetParam(1, 20);
  Sub(0)->SetShown(true);
  Sub(2)->SetIndicatorId(1, 1002);
  Sub(2)->SetShown(true);
  m_pane->SetNeedUpdate();
  ASSERT_NE(Model(), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return Model()->GetBarCount() > 0; }, 10000));
  CKChartMainSetting* main = data->GetMainSetting(8);
  const size_t overlays = Model()->GetMainIndicators().size();

  // An overlay toggles on and off and the chart follows.
  Command(8631);
  EXPECT_TRUE(main->IsMAShown(0));
  EXPECT_EQ(Model()->GetMainIndicators().size(), overlays + 1);
  Command(8640);
  EXPECT_TRUE(main->GetSARShown());
  EXPECT_EQ(Model()->GetMainIndicators().size(), overlays + 2);
  Command(8631);
  Command(8640);
  EXPECT_FALSE(main->IsMAShown(0));
  EXPECT_FALSE(main->GetSARShown());
  EXPECT_EQ(Model()->GetMainIndicators().size(), overlays);

  // The indicator goes to the n-th shown sub-chart (n = the selected count), with its defaults.
  data->SetSelectedArea(1);
  Command(8803);  // indicator 1003
  EXPECT_EQ(m_pane->GetShownSubChartIndex(), 0);
  EXPECT_EQ(Sub(0)->GetIndicatorId(0), 1000);
  EXPECT_EQ(Sub(0)->GetIndicatorId(1), 1003);
  EXPECT_EQ(Sub(0)->GetParam(0), 9);
  EXPECT_EQ(Sub(0)->GetParam(1), 3);
  EXPECT_EQ(Sub(2)->GetIndicatorId(1), 1002);
  // No count selected: the last shown sub-chart.
  data->SetSelectedArea(0);
  Command(8803);
  EXPECT_EQ(m_pane->GetShownSubChartIndex(), 2);
  EXPECT_EQ(Sub(2)->GetIndicatorId(1), 1003);
  ASSERT_EQ(Model()->GetSubIndicators().size(), 2u);
  for (auto& ind : Model()->GetSubIndicators()) {
    ASSERT_TRUE(ind);
    EXPECT_EQ(ind->GetId(), 1003);
  }

  // An id between the table's runs changes nothing.
  Command(8710);
  EXPECT_EQ(Sub(2)->GetIndicatorId(1), 1003);
  // No shown sub-chart: nothing to change.
  Sub(0)->SetShown(false);
  Sub(2)->SetShown(false);
  int ids[CKChartModeData::SUB_COUNT];
  for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i) ids[i] = Sub(i)->GetIndicatorId(1);
  Command(8804);
  EXPECT_EQ(m_pane->GetShownSubChartIndex(), -1);
  for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i) EXPECT_EQ(Sub(i)->GetIndicatorId(1), ids[i]);
}

TEST_F(KChartPaneCommandsTest, FrequencyCommandNeedsAKeyAndReloadsTheChart) {
  // Without a symbol there is no key: the frequency stays.
  MakePane();
  Command(8616);
  EXPECT_EQ(m_pane->data->GetFreq(), 8);
  m_pane->DestroyWindow();
  m_pane = nullptr;

  ASSERT_NO_FATAL_FAILURE(StartEngine());
  MakePane("2330.TW");
  m_pane->SetNeedUpdate();
  ASSERT_NE(Model(), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return Model()->GetBarCount() > 0; }, 10000));
  Command(8616);
  EXPECT_EQ(m_pane->data->GetFreq(), 9);
  ASSERT_NE(m_pane->data->GetMainSetting(9), nullptr) << "the new frequency has settings";
  EXPECT_EQ(Model()->GetFrequency(m_pane->GetStockKey()), 9);
  EXPECT_EQ(State(8616).checked, 1);
  EXPECT_EQ(State(8615).checked, 0);
  ASSERT_TRUE(PumpUntil([&] { return Model()->GetBarCount() > 0; }, 10000));
  // The pane's history record is now the weekly one.
  ASSERT_GT(m_pane->GetHistBars().nCount, 0);
  EXPECT_EQ(m_pane->GetHistBars().nAckDate, m_pane->GetStockKey()->GetHistAckDate(9));
}

// 6204 and 6205 step through the watch list and wrap at both ends; a symbol outside the list
// steps to its first entry; a locked symbol stays.
TEST_F(KChartPaneCommandsTest, SymbolSteppingWrapsAndStartsOverOutsideTheList) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  // The hub makes the watch list.
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("kpanestep"));
  MakePane("2330.TW");
  CListID ids(LIST_TYPE_IDS, "2330.TW,2317.TW,2454.TW");
  m_pane->data->SetListID(&ids);
  m_pane->SetNeedUpdate();
  CStockList* list = m_pane->GetStockList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 3);
  ASSERT_EQ(list->GetSymbolID(0), "2330.TW");
  EXPECT_EQ(State(6205).enabled, 1);
  struct Case {
    const char* from;
    UINT command;
    const char* to;
  };
  const Case cases[] = {
      {"2330.TW", 6205, "2317.TW"}, {"2454.TW", 6205, "2330.TW"},  // the last wraps to the first
      {"2330.TW", 6204, "2454.TW"},                                 // the first wraps to the last
      {"2603.TW", 6205, "2330.TW"}, {"2603.TW", 6204, "2330.TW"},  // not listed: the first
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(m_pane->SetSymbolText(c.from, true)) << c.from;
    Command(c.command);
    std::string symbol, keyId;
    m_pane->data->GetSymbolID(symbol);
    EXPECT_EQ(symbol, c.to) << c.from << " " << c.command;
    ASSERT_NE(m_pane->GetStockKey(), nullptr);
    m_pane->GetStockKey()->GetID(keyId);
    EXPECT_EQ(keyId, c.to) << "the pane charts the new symbol";
  }
  m_pane->data->SetLockSymbol(1);
  EXPECT_EQ(State(6205).enabled, 0);
  std::string before, after;
  m_pane->data->GetSymbolID(before);
  EXPECT_FALSE(m_pane->StepSymbol(6205)) << "the rotation timer steps a locked symbol neither";
  m_pane->data->GetSymbolID(after);
  EXPECT_EQ(after, before);
}
