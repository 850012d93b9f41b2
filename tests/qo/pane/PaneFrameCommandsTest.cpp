#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "PaneFrameFixture.h"
#include "PaneTestSupport.h"
#include "ToolHostPane.h"
#include "qo/alert/SignalModeData.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/UserFolders.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/TabNameDlg.h"
#include "qo/services/RotateIntervalDlg.h"
#include "support/ResourceLibrary.h"
#include "win/ModalHook.h"

using namespace pagewnd_test;

namespace {

TEST_F(PaneFrameTest, AddTabIsRefusedAtSixteenTabs) {
  Open(std::vector<Tab>(15, Tab{1}));
  EXPECT_EQ(Update(ID_FRAME_ADD_TAB).enabled, 1);
  Command(ID_FRAME_ADD_TAB);
  ASSERT_EQ(m_pPane->GetPaneCount(), 16);
  EXPECT_EQ(Entry()->GetRecordCount(), 16);
  // The new tab follows the current one as an unassigned pane, and is current.
  EXPECT_EQ(m_pPane->GetPaneIndex(), 1);
  EXPECT_EQ(m_pPane->GetRecordAt(1)->GetMode(), 0);
  EXPECT_EQ(m_pPane->GetPaneAt(1)->GetDlgCtrlID(), 100);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
  EXPECT_EQ(Update(ID_FRAME_ADD_TAB).enabled, 0);
  PumpPosted();  // the posted type request finds no wizard
}

TEST_F(PaneFrameTest, OneTabEnablesOnlyTheTabBarSwitch) {
  Open({{1}}, 0);
  EXPECT_EQ(Update(ID_FRAME_CLOSE_TAB).enabled, 0);
  EXPECT_EQ(Update(ID_FRAME_TAB_ORDER).enabled, 0);
  EXPECT_EQ(Update(ID_FRAME_ROTATION).enabled, 0);
  CStateUI tabs = Update(ID_FRAME_SHOW_TAB);
  EXPECT_EQ(tabs.enabled, 1);
  EXPECT_EQ(tabs.checked, 0);

  Command(ID_FRAME_SHOW_TAB);
  EXPECT_EQ(Entry()->m_nShowTab, 1);
  EXPECT_TRUE(m_pPane->GetTabBar()->IsWindowVisible());
  EXPECT_EQ(Update(ID_FRAME_SHOW_TAB).checked, 1);
}

TEST_F(PaneFrameTest, TabCommandsFollowTheLockAndRotation) {
  Open({{1}, {10}});
  EXPECT_EQ(Update(ID_FRAME_CLOSE_TAB).enabled, 1);
  EXPECT_EQ(Update(ID_FRAME_ROTATION).enabled, 1);
  EXPECT_EQ(Update(ID_FRAME_SHOW_TAB).enabled, 0);
  Entry()->m_nRotate = 1;
  EXPECT_EQ(Update(ID_FRAME_CLOSE_TAB).enabled, 0);
  EXPECT_EQ(Update(ID_FRAME_ADD_TAB).enabled, 0);
  Entry()->m_nRotate = 0;
  m_pDoc->GetPageSet()->m_nLock = 1;
  EXPECT_EQ(Update(ID_FRAME_CLOSE_TAB).enabled, 0);
  EXPECT_EQ(Update(ID_FRAME_RENAME_TAB).enabled, 0);
}

TEST_F(PaneFrameTest, ModeCommandsSwitchTheCurrentTab) {
  Open({{1}, {10}});
  CStateUI tick = Update(6151);
  EXPECT_EQ(tick.checked, 1);
  EXPECT_EQ(tick.enabled, 1);
  EXPECT_EQ(Update(6160).checked, 0);

  Command(6160);
  EXPECT_EQ(m_pPane->GetRecordAt(0)->GetMode(), 10);
  EXPECT_EQ(m_pPane->GetPaneAt(0)->GetDlgCtrlID(), 110);
  EXPECT_EQ(Update(6160).checked, 1);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);

  // A locked page keeps its panes.
  m_pDoc->GetPageSet()->m_nLock = 1;
  EXPECT_EQ(Update(6155).enabled, 0);
  Command(6155);
  EXPECT_EQ(m_pPane->GetRecordAt(0)->GetMode(), 10);
}

TEST_F(PaneFrameTest, SystemPageEnablesItsCommandForEveryMode) {
  Open({{0}, {1}});
  m_pDoc->GetPageSet()->m_nSystem = 1;
  EXPECT_EQ(Update(7109).enabled, 1);
  EXPECT_EQ(Update(7103).enabled, 0);  // mode 0 has no settings
  m_pDoc->GetPageSet()->m_nSystem = 0;
  EXPECT_EQ(Update(7109).enabled, 0);
  // Switching to the tick type gives settings, and its chart command comes on.
  Command(6151);
  EXPECT_EQ(Update(7103).enabled, 1);
  EXPECT_EQ(Update(7104).enabled, 0);
}

TEST_F(PaneFrameTest, CloseTabAsksFirst) {
  Open({{1, -1, "a"}, {10, -1, "b"}, {4, -1, "c"}}, 1, 1);
  win::CModalScript script;
  script.Push(IDCANCEL);
  Command(ID_FRAME_CLOSE_TAB);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].kind, win::ModalKind::MessageBox);
  EXPECT_EQ(m_pPane->GetPaneCount(), 3);

  script.Push(IDOK);
  Command(ID_FRAME_CLOSE_TAB);
  ASSERT_EQ(m_pPane->GetPaneCount(), 2);
  ASSERT_EQ(Entry()->GetRecordCount(), 2);
  EXPECT_EQ(Entry()->m_records[0]->GetPaneName(), "a");
  EXPECT_EQ(Entry()->m_records[1]->GetPaneName(), "c");
  // The tab before the closed one is current.
  EXPECT_EQ(m_pPane->GetPaneIndex(), 0);
  EXPECT_EQ(m_pPane->GetTabBar()->GetTabCount(), 2);
  EXPECT_TRUE(m_pPane->GetPaneAt(0)->IsWindowVisible());
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
  EXPECT_TRUE(script.Errors().empty());
}

TEST_F(PaneFrameTest, RenameTabTakesTheDialogsName) {
  Open({{1}, {10}});
  win::CModalScript script([](const win::ModalRequest& request) {
    if (request.kind != win::ModalKind::Dialog) return IDCANCEL;
    SetItemText(request.window, CTabNameDlg::kNameEdit, "Mine");
    return IDOK;
  });
  Command(ID_FRAME_RENAME_TAB);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].resourceId, CTabNameDlg::kTemplateId);
  EXPECT_EQ(m_pPane->GetRecord()->GetPaneName(), "Mine");
  std::string tab;
  ASSERT_TRUE(m_pPane->GetTabBar()->GetTabName(0, tab));
  EXPECT_EQ(tab, "Mine");
}

LRESULT Checked(HWND dialog, int id) {
  return ::SendMessage(::GetDlgItem(dialog, id), BM_GETCHECK, 0, 0);
}

// The rotation dialog's seconds: the edit (id 1) inside its spin box.
void SetRotateSeconds(HWND dialog, const char* text) {
  const HWND spin = ::GetDlgItem(dialog, CRotateIntervalDlg::kSecondsSpin);
  ASSERT_NE(spin, nullptr);
  ::SetWindowText(::GetDlgItem(spin, 1), text);
}

TEST_F(PaneFrameTest, RotationDialogStoresTheSwitchAndPeriod) {
  Open({{1}, {10}});
  win::CModalScript script([](const win::ModalRequest& request) {
    if (request.kind != win::ModalKind::Dialog) return IDCANCEL;
    // Opens with rotation off.
    EXPECT_EQ(Checked(request.window, CRotateIntervalDlg::kOffRadio), BST_CHECKED);
    EXPECT_EQ(Checked(request.window, CRotateIntervalDlg::kOnRadio), BST_UNCHECKED);
    ::SendMessage(::GetDlgItem(request.window, CRotateIntervalDlg::kOffRadio), BM_SETCHECK,
                  BST_UNCHECKED, 0);
    ::SendMessage(::GetDlgItem(request.window, CRotateIntervalDlg::kOnRadio), BM_SETCHECK,
                  BST_CHECKED, 0);
    SetRotateSeconds(request.window, "7");
    return IDOK;
  });
  Command(ID_FRAME_ROTATION);
  EXPECT_EQ(Entry()->m_nRotate, 1);
  EXPECT_EQ(Entry()->m_nRotateTime, 7);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);

  // An interval outside 3 to 180 is refused: the user is told the range and the dialog stays
  // open; cancelling it keeps what was stored.
  for (const char* typed : {"2", "181"}) {
    SCOPED_TRACE(typed);
    int told = 0;
    bool stayed = false;
    script.SetCallback([&](const win::ModalRequest& request) {
      if (request.kind != win::ModalKind::Dialog) {
        ++told;
        return IDOK;
      }
      SetRotateSeconds(request.window, typed);
      ::SendMessage(request.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      stayed = ::IsWindow(request.window) && ::IsWindowVisible(request.window);
      return IDCANCEL;
    });
    Command(ID_FRAME_ROTATION);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(Entry()->m_nRotate, 1);
    EXPECT_EQ(Entry()->m_nRotateTime, 7);
  }

  // OK without a change keeps rotation on and its interval.
  script.SetCallback([](const win::ModalRequest& request) {
    EXPECT_EQ(Checked(request.window, CRotateIntervalDlg::kOnRadio), BST_CHECKED);
    return IDOK;
  });
  Command(ID_FRAME_ROTATION);
  EXPECT_EQ(Entry()->m_nRotate, 1);
  EXPECT_EQ(Entry()->m_nRotateTime, 7);
  m_pPane->SetRotateTimer(0);
}

// The current tab's settings, made when the record has none yet.
template <class T = CModeData>
T* CurrentSettings(CPaneFrame* pFrame) {
  CPaneRecord* record = pFrame->GetRecord();
  CModeData* data = record->GetCurrentModeData();
  if (!data) data = record->CreateModeData(record->GetMode());
  return dynamic_cast<T*>(data);
}

TEST_F(PaneFrameTest, ChartAndSignalSheetCommandsFollowTheirSettings) {
  Open({{10}});
  auto* kline = CurrentSettings<CKChartModeData>(m_pPane);
  ASSERT_NE(kline, nullptr);
  struct Case {
    int pan1, pan2, pan3;
    int type, charts;  // 7105, 7106 enabled
  };
  for (const Case& c : std::vector<Case>{
           {1, 0, 0, 1, 0}, {0, 1, 0, 0, 1}, {0, 0, 1, 0, 1}, {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}}) {
    kline->SetShowPan(1, c.pan1);
    kline->SetShowPan(2, c.pan2);
    kline->SetShowPan(3, c.pan3);
    EXPECT_EQ(Update(ID_FRAME_KCHART_TYPE).enabled, c.type) << c.pan1 << c.pan2 << c.pan3;
    EXPECT_EQ(Update(ID_FRAME_KCHART_CHARTS).enabled, c.charts) << c.pan1 << c.pan2 << c.pan3;
  }
  EXPECT_EQ(Update(ID_FRAME_SIGNAL_SETTINGS).enabled, 0) << "not a signal pane";

  Open({{8}});
  auto* signal = CurrentSettings<CSignalModeData>(m_pPane);
  ASSERT_NE(signal, nullptr);
  signal->SetShowDB(1);
  EXPECT_EQ(Update(ID_FRAME_SIGNAL_SETTINGS).enabled, 1);
  signal->SetShowDB(0);
  EXPECT_EQ(Update(ID_FRAME_SIGNAL_SETTINGS).enabled, 0);
  EXPECT_EQ(Update(ID_FRAME_KCHART_TYPE).enabled, 0) << "not a K-line pane";
}

// A signal pane takes a list for its watch-list filter: the list commands follow its
// "SymbolList" switch. While its type shows the unassigned pane in its place, they stay off.
class CListTakingPane : public CPaneWnd {};

TEST_F(PaneFrameTest, SignalListCommandsFollowTheWatchListSwitch) {
  Open({{8}});
  auto* signal = CurrentSettings<CSignalModeData>(m_pPane);
  ASSERT_NE(signal, nullptr);
  EXPECT_TRUE(signal->UsesList());
  signal->SetSymbolList(1);
  ASSERT_NE(DYNAMIC_DOWNCAST(CUnassignedPaneWnd, m_pPane->GetPane()), nullptr);
  for (UINT id = 5002; id <= 5005; ++id)
    EXPECT_EQ(Update(id).enabled, 0) << "the stand-in pane takes no list: " << id;

  ASSERT_NE(PutPaneInFrame<CListTakingPane>(m_pPane), nullptr);
  signal = CurrentSettings<CSignalModeData>(m_pPane);
  ASSERT_NE(signal, nullptr);
  for (int on : {1, 0}) {
    signal->SetSymbolList(on);
    for (UINT id = 5002; id <= 5005; ++id) EXPECT_EQ(Update(id).enabled, on) << id;
  }
}

// The quote pane's columns are checked the same way (tests/qo/quotelist).
TEST_F(PaneFrameTest, ColumnCommandsCheckTheColumnCount) {
  struct Case {
    int mode;
    int columns;
    UINT checked;  // 0: none
  };
  for (const Case& c : std::vector<Case>{{5, 2, 9662}, {5, 5, 9665}, {10, 3, 0}}) {
    Open({{c.mode}});
    CModeData* data = CurrentSettings(m_pPane);
    ASSERT_NE(data, nullptr) << c.mode;
    data->SetColumn(c.columns);
    for (UINT id = 9661; id <= 9665; ++id) {
      const CStateUI state = Update(id);
      EXPECT_EQ(state.enabled, 1) << c.mode << " " << id;
      EXPECT_EQ(state.checked, id == c.checked ? 1 : 0) << c.mode << " " << id;
    }
  }
}

TEST_F(PaneFrameTest, ToolButtonsRunTheToolTheyStandFor) {
  Open({{1}});
  auto* pane = PutPaneInFrame<CToolHostPane>(m_pPane);
  ASSERT_NE(pane, nullptr);
  pane->Host().accepted = {1};
  CToolMgr* tools = m_pFrame->GetToolMgr();
  ASSERT_NE(tools, nullptr);
  tools->SelectTool(0);

  // 6227 stands for tool 1 (6232), which the host takes; 6228 for tool 5, which it does not.
  CStateUI line = Update(6227);
  EXPECT_EQ(line.enabled, 1);
  EXPECT_EQ(line.checked, 0);
  EXPECT_EQ(Update(6228).enabled, 0);
  Command(6227);
  PumpPosted();
  EXPECT_EQ(tools->GetCurrentToolId(), 1u);
  EXPECT_EQ(Update(6227).checked, 1);
  EXPECT_EQ(Update(6229).checked, 0);
  tools->SelectTool(0);
}

TEST(DefaultPaneRecordTest, DefXmlRoundTrip) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("paneframe_def_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  CUserFolders* folders = GetUserFolders();
  CResourceLibrary resources;  // the declaration's text
  ASSERT_NO_FATAL_FAILURE(resources.Load());

  g_DefaultPaneRecord.DeleteAllModeData();
  CModeData* effect = g_DefaultPaneRecord.CreateModeData(16);
  ASSERT_NE(effect, nullptr);
  effect->SetPaneSettings(TRUE);
  // Settings never set up stay out of the file.
  ASSERT_NE(g_DefaultPaneRecord.CreateModeData(4), nullptr);
  ASSERT_TRUE(folders->SaveDefXml(folder.string()));
  ASSERT_TRUE(std::filesystem::exists(folder / "def.xml"));
  {
    std::ifstream in(folder / "def.xml");
    std::stringstream text;
    text << in.rdbuf();
    // The region's declaration names the code page; one line feed ends the file.
    EXPECT_EQ(text.str().rfind("<?xml", 0), 0u) << text.str();
    EXPECT_NE(text.str().find("<Page"), std::string::npos) << text.str();
    ASSERT_FALSE(text.str().empty());
    EXPECT_EQ(text.str().back(), '\n');
    EXPECT_NE(text.str().substr(text.str().size() - 2, 1), "\n");
  }

  g_DefaultPaneRecord.DeleteAllModeData();
  ASSERT_TRUE(folders->LoadDefXml(folder.string()));
  CModeData* loaded = g_DefaultPaneRecord.GetModeData(16);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->HasPaneSettings());
  EXPECT_EQ(g_DefaultPaneRecord.GetModeData(4), nullptr);

  // Content the defaults refuse leaves them as they are.
  const std::filesystem::path refused = folder / "refused";
  std::filesystem::create_directories(refused);
  std::ofstream(refused / "def.xml") << "<Page><Other/></Page>\n";
  EXPECT_TRUE(folders->LoadDefXml(refused.string()));
  ASSERT_NE(g_DefaultPaneRecord.GetModeData(16), nullptr);
  EXPECT_TRUE(g_DefaultPaneRecord.GetModeData(16)->HasPaneSettings());

  // No file: the built-in defaults.
  EXPECT_TRUE(folders->LoadDefXml((folder / "none").string()));
  EXPECT_EQ(g_DefaultPaneRecord.GetModeData(16), nullptr);
  std::filesystem::remove_all(folder);
  resources.Unload();
}

}  // namespace
