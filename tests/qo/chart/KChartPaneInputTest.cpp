// The K-line pane's keys, typed codes, pane commands and wheel, over the simulated market: the
// pane acts on a few keys itself and hands the rest to its chart, or to the drawing tool.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qo/chart/KChartCommand.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/TAChartWnd.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/TrendTool.h"
#include "qo/pane/FieldCodeMap.h"
#include "qo/services/SysParam.h"
#include "qo/ta/TAObj.h"
#include "tests/qo/chart/ChartWndFixture.h"
#include "win/Messages.h"

namespace chart_input_test {

constexpr int kZoomDefault = 3;

// A pane outside a page: the test gives it the frame's drawing-tool manager.
class CKeyPane : public CRecordKPane {
 public:
  CToolMgr* GetChartToolMgr() const override { return tools; }
  bool HasActivePage() const override { return true; }
  CToolMgr* tools = nullptr;
};

class KChartPaneInputTest : public ChartWndFixture<CKeyPane, CTAChartWnd> {
 protected:
  void SetUp() override {
    ChartWndFixture::SetUp();
    GetSysParam()->SetKeyBoardType(0);
  }
  void TearDown() override {
    GetSysParam()->SetKeyBoardType(0);
    ChartWndFixture::TearDown();
  }
  // A daily chart of 100 slots loaded as the page loads it, scrolled back by 40 bars so that the
  // keys can move it both ways.
  void LoadPane() {
    ASSERT_NO_FATAL_FAILURE(StartEngine());
    ASSERT_TRUE(m_tools.Init(nullptr));
    m_pane = new CKeyPane;
    m_pane->tools = &m_tools;
    ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, 804, 420),
                                 nullptr, 0));
    Data()->ApplyDefaults();
    Data()->SetFreq(8);
    MakeBareFrequency(Data(), 8);
    Data()->SetSymbolID(kSymbol, TRUE, FALSE);
    m_pane->SetNeedUpdate();
    m_chart = dynamic_cast<CTAChartWnd*>(m_pane->GetChartWnd());
    ASSERT_NE(m_chart, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Chart()->GetTAObj()->GetBarCount() > 0; }, 10000));
    ASSERT_TRUE(Chart()->ScrollView(-40));
  }
  CTAChartWnd* Chart() const { return m_chart; }
  void Key(UINT key, bool ctrl = false) {
    if (ctrl) ::keybd_event(VK_CONTROL, 0, 0, 0);
    m_pane->SendMessage(WM_KEYDOWN, key, 1);
    if (ctrl) ::keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
    PumpPosted();
  }

  CToolMgr m_tools;
};

TEST_F(KChartPaneInputTest, TheFirstKeyboardScrollsTheBarsAndZoomsWithCtrl) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  const int visible = Chart()->GetVisibleBars();
  struct Case {
    UINT key;
    bool ctrl;
    int moved;  // first visible bar afterwards, relative
    int zoom;   // zoom index afterwards, relative to the default
  };
  for (const Case& c : std::vector<Case>{{VK_LEFT, false, -1, 0},
                                         {VK_RIGHT, false, +1, 0},
                                         {VK_PRIOR, false, 1 - visible, 0},
                                         {VK_NEXT, false, visible - 1, 0},
                                         {VK_LEFT, true, 0, +1},
                                         {VK_RIGHT, true, 0, -1}}) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << (c.ctrl ? " with Ctrl" : ""));
    Chart()->OnZoom(8554);
    ASSERT_TRUE(Chart()->ScrollView(-200) || Chart()->GetFirstVisible() == 0);
    ASSERT_TRUE(Chart()->ScrollView(100));
    const int first = Chart()->GetFirstVisible();
    Key(c.key, c.ctrl);
    if (c.zoom == 0) EXPECT_EQ(Chart()->GetFirstVisible(), first + c.moved);
    EXPECT_EQ(Data()->GetZoomIndex(), kZoomDefault + c.zoom);
  }
  // Home resets the zoom.
  Chart()->OnZoom(8554);
  Key(VK_LEFT, true);
  ASSERT_NE(Data()->GetZoomIndex(), kZoomDefault);
  Key(VK_HOME);
  EXPECT_EQ(Data()->GetZoomIndex(), kZoomDefault);
}

TEST_F(KChartPaneInputTest, AClickOnTheChartGivesThePaneTheKeys) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  // Another window, such as the main frame's symbol box, holds the keys.
  CRecordingWnd box{"symbol box"};
  ASSERT_TRUE(box.CreateTop(900, 0, 60, 20));
  box.SetFocus();
  ASSERT_EQ(CWnd::GetFocus(), &box);
  const CPoint pt = Chart()->GetAreaRectAt(0).CenterPoint();
  Chart()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  Chart()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  EXPECT_EQ(CWnd::GetFocus(), m_pane);
  // The keys now move the bars.
  const int first = Chart()->GetFirstVisible();
  Key(VK_LEFT);
  EXPECT_EQ(Chart()->GetFirstVisible(), first - 1);
  box.DestroyWindow();
}

TEST_F(KChartPaneInputTest, WithADrawingToolTheKeysGoToTheTool) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  m_tools.SelectTool(CTrendTool::kId);
  m_tools.ActivateOnPane(Chart(), TRUE);
  const int first = Chart()->GetFirstVisible();
  Key(VK_LEFT);
  Key(VK_NEXT);
  EXPECT_EQ(Chart()->GetFirstVisible(), first) << "the tool took the keys, the bars stay";
  // Ctrl with the keypad's plus still zooms.
  Key(VK_ADD, true);
  EXPECT_EQ(Data()->GetZoomIndex(), kZoomDefault + 1);
}

// The keys a candle chart's tool reads as its own become 0x5B; A and Q only with Ctrl; other
// chart kinds pass every key unchanged.
TEST_F(KChartPaneInputTest, ToolKeysOfTheCandleChartAreMapped) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  struct Case {
    UINT key;
    bool ctrl;
    UINT candle;  // mapped for chart type 0
  };
  const std::vector<Case> cases{{VK_PRIOR, false, 0x5B}, {VK_NEXT, false, 0x5B},
                                {VK_RIGHT, false, 0x5B}, {VK_APPS, false, 0x5B},
                                {0x41, false, 0x41},     {0x41, true, 0x5B},
                                {0x71, true, 0x5B},      {VK_LEFT, true, VK_LEFT}};
  for (int type : {0, 1}) {
    Data()->SetTypeForAllFreqs(type);
    ASSERT_EQ(Data()->GetChartType(Data()->GetFreq()), type);
    for (const Case& c : cases) {
      if (c.ctrl) ::keybd_event(VK_CONTROL, 0, 0, 0);
      const UINT mapped = m_pane->MapToolKey(c.key);
      if (c.ctrl) ::keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
      EXPECT_EQ(mapped, type == 0 ? c.candle : c.key) << "type " << type << " key " << c.key;
    }
  }
}

TEST_F(KChartPaneInputTest, TheSecondKeyboardJumpsToTheEndsAndRunsItsCommands) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  GetSysParam()->SetKeyBoardType(1);
  const int count = Chart()->GetTAObj()->GetBarCount();
  Key(VK_HOME);
  EXPECT_EQ(Chart()->GetFirstVisible(), 0) << "the oldest bar";
  Key(VK_END);
  EXPECT_GE(Chart()->GetLastVisible(), count - 1) << "the newest bar";
  const int first = Chart()->GetFirstVisible();
  Key(VK_LEFT);
  EXPECT_EQ(Chart()->GetFirstVisible(), first - (Chart()->GetVisibleBars() - 1));

  const bool grid = Data()->GetShowGrid();
  Key(VK_F3, true);
  EXPECT_NE(Data()->GetShowGrid(), grid);
  const bool overlays = Data()->IsOverlayShown();
  Key(VK_F3);
  EXPECT_NE(Data()->IsOverlayShown(), overlays);
  Key(VK_ADD);
  EXPECT_EQ(Data()->GetZoomIndex(), kZoomDefault + 1);
  Key(VK_SUBTRACT);
  EXPECT_EQ(Data()->GetZoomIndex(), kZoomDefault);
  // The page's shortcut path takes the same keys under either keyboard.
  GetSysParam()->SetKeyBoardType(0);
  int result = 0;
  EXPECT_EQ(m_pane->HandleTypedKey(VK_ADD, &result), 1);
  EXPECT_EQ(result, 1);
  PumpPosted();
  EXPECT_EQ(Data()->GetZoomIndex(), kZoomDefault + 1);
  EXPECT_EQ(m_pane->HandleTypedKey(VK_LEFT, &result), 0);
}

// F2 is the crosshair's key of the second keyboard: the page offers it to the pane, which takes
// it (so the page never turns it into its go-back command) and switches the crosshair on and off
// again, also while the crosshair is the current tool. The first keyboard leaves F2 to the chart.
TEST_F(KChartPaneInputTest, F2SwitchesTheCrosshairOnTheSecondKeyboard) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  GetSysParam()->SetKeyBoardType(1);
  BOOL bDefault = TRUE;
  EXPECT_EQ(m_pane->OnTypedKey(VK_F2, &bDefault), 1);
  PumpPosted();
  EXPECT_EQ(m_tools.GetCurrentToolId(), TOOL_ID_INSPECTOR);
  EXPECT_EQ(m_pane->OnTypedKey(VK_F2, &bDefault), 1);
  PumpPosted();
  EXPECT_EQ(m_tools.GetCurrentToolId(), TOOL_ID_SELECT);
  GetSysParam()->SetKeyBoardType(0);
  Key(VK_F2);
  EXPECT_EQ(m_tools.GetCurrentToolId(), TOOL_ID_SELECT);
}

TEST_F(KChartPaneInputTest, DisplaySwitchKeysBelongToTheSecondKeyboard) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  struct Switch {
    const char* name;
    UINT key;
    bool ctrl;
    std::function<bool()> read;
  };
  CKChartModeData* d = Data();
  const std::vector<Switch> switches = {
      {"Ctrl+D the bottom marks", 'D', true, [d] { return d->IsBottomMarksShown(); }},
      {"Ctrl+M the average lines", 'M', true, [d] { return d->IsMALinesShown(); }},
      {"Ctrl+F10 the price scale", VK_F10, true, [d] { return d->IsScaleStripShown(); }},
      {"Ctrl+F3 the grid", VK_F3, true, [d] { return d->GetShowGrid(); }},
      {"Ctrl+F4 the high and low labels", VK_F4, true, [d] { return d->GetShowHighLowPrice(); }},
      {"F3 the overlays", VK_F3, false, [d] { return d->IsOverlayShown(); }},
  };
  for (int layout : {0, 1}) {
    GetSysParam()->SetKeyBoardType(layout);
    for (const Switch& s : switches) {
      SCOPED_TRACE(testing::Message() << "keyboard " << layout << ": " << s.name);
      const bool before = s.read();
      Key(s.key, s.ctrl);
      EXPECT_EQ(s.read() != before, layout == 1);
      if (s.read() != before) Key(s.key, s.ctrl);  // back for the next case
      EXPECT_EQ(s.read(), before);
    }
  }
}

TEST_F(KChartPaneInputTest, TypedCodesFollowTheKeyboardType) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  EXPECT_TRUE(m_pane->OnPageCommand("*07"));
  EXPECT_TRUE(Data()->GetShowHighLowPrice());
  EXPECT_FALSE(m_pane->OnPageCommand("/07")) << "a code of the other keyboard";
  EXPECT_TRUE(Data()->GetShowHighLowPrice());
  // The map of the other keyboard after the system parameters changed.
  GetSysParam()->SetKeyBoardType(1);
  m_pane->GetCodeMap()->Fill(3, 1);
  EXPECT_TRUE(m_pane->OnPageCommand("/07"));
  EXPECT_FALSE(Data()->GetShowHighLowPrice());
  EXPECT_FALSE(m_pane->OnPageCommand("*07"));
  // The last code's command stays with the pane.
  EXPECT_NE(dynamic_cast<CToggleHighLowCommand*>(m_pane->GetCurrentCommand()), nullptr);
  // Numbers 29 and 30 exist only under the second keyboard.
  EXPECT_NE(dynamic_cast<CNullChartCommand*>(kchart::MakeCodeCommand(29, 0).get()), nullptr);
  EXPECT_NE(dynamic_cast<CToggleOverlaysCommand*>(kchart::MakeCodeCommand(29, 1).get()), nullptr);
  EXPECT_NE(dynamic_cast<CSelectToolCommand*>(kchart::MakeCodeCommand(10, 0).get()), nullptr);
}

TEST_F(KChartPaneInputTest, PaneCommandsShowAreasAndToggleThePriceAxis) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  struct Case {
    int command;
    int shown;
  };
  for (const Case& c : std::vector<Case>{{9242, 0}, {9247, 5}, {9248, 6}, {9250, 6}}) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(m_pane->HandlePaneCommand(c.command), 1);
    int shown = 0;
    for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i) shown += Data()->IsSubChartShown(8, i);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(Data()->GetChartType(8), 1);
    EXPECT_EQ(Data()->GetSelectedArea(), 0);
  }
  const int coord = Data()->GetMainSetting(8)->GetCoord();
  EXPECT_EQ(m_pane->HandlePaneCommand(9251), 1);
  EXPECT_EQ(Data()->GetMainSetting(8)->GetCoord(), coord == 1 ? 2 : 1);
  EXPECT_EQ(Data()->GetMainSetting(9)->GetCoord(), coord == 1 ? 2 : 1) << "every frequency";
  EXPECT_EQ(m_pane->HandlePaneCommand(9300), 0);
}

TEST_F(KChartPaneInputTest, TheWheelZoomsANotchAtATime) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  struct Case {
    short delta;
    int zoom;
  };
  for (const Case& c : std::vector<Case>{{120, kZoomDefault + 1},
                                         {60, kZoomDefault + 1},
                                         {-240, kZoomDefault - 1},
                                         {240, kZoomDefault + 1}}) {
    SCOPED_TRACE(c.delta);
    // The chart hands the wheel to its pane, as a child window does.
    Chart()->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.delta)), 0);
    EXPECT_EQ(Data()->GetZoomIndex(), c.zoom);
  }
}

}  // namespace chart_input_test
