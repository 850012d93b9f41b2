// The system parameters sheet as its command runs it: what each page stores on OK, what it
// refuses, and what Cancel leaves.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "QoAlert/QoAlertMgr.h"
#include "qo/services/SysParam.h"
#include "qo/services/SysParamCommands.h"
#include "qo/services/SysParamDlgSite.h"
#include "qo/services/SysparamDlg.h"
#include "support/DialogDriver.h"
#include "support/ResourceLibrary.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/Module.h"

namespace fs = std::filesystem;
using namespace dlgdrive;

namespace {

// Takes the place of the main frame for the sheet. It hands out fixed answers and records what the
// sheet asks for, so the tests can check effects that do not end up in the parameters.
class CFakeSysParamSite : public ISysParamDlgSite {
 public:
  std::vector<std::string> GetFontFaces() override { return {"FaceA", "FaceB"}; }
  void SetCacheFaces(const std::string& text, const std::string& digit) override {
    cacheText = text;
    cacheDigit = digit;
  }
  int GetHotkey(int nIndex) override { return hotkeys[nIndex]; }
  void SetMiniModeHotkey(int nIndex, int nKey) override { hotkeys[nIndex] = nKey; }
  // An empty chosenPage acts as a cancelled file choice; a test sets the path before it presses
  // Browse.
  BOOL ChoosePageFile(CWnd*, std::string& path) override {
    path = chosenPage;
    return !path.empty();
  }
  BOOL HasMainFrame() override { return TRUE; }
  // Only home page 1, index 0, has a default entry. For the others the call fails and leaves title
  // and link untouched.
  BOOL GetDefaultHomePage(int nIndex, std::string& title, std::string& link) override {
    if (nIndex != 0) return FALSE;
    title = "Home";
    link = "page://home";
    return TRUE;
  }
  BOOL GetActivePageLink(std::string& link, std::string& title, std::string& error) override {
    link = "page://shown";
    title = "Shown";
    error.clear();
    return TRUE;
  }
  void MoveUserFolder(BOOL bByAccount) override { moved.push_back(bByAccount); }
  void ClearRecentSymbols() override { ++cleared; }
  void OpenHelp() override {}
  IColorScheme* GetColorScheme() override { return nullptr; }
  void ApplyColors(BOOL, const std::vector<int>&) override {}
  CQoAlertMgr* GetAlertManager() override { return &alerts; }

  CQoAlertMgr alerts;
  // These are the virtual key codes of F1 and F2. The hot key boxes list the function keys in
  // order, so item n stands for 0x70 + n.
  int hotkeys[2] = {0x70, 0x71};
  std::string cacheText, cacheDigit, chosenPage;
  std::vector<BOOL> moved;
  int cleared = 0;
};

class SysparamDlgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    m_dir = QoTestScratch() / "sysparamdlg" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    // The object is shared by the whole program, so values of one test would reach the next.
    // Defaults, account flag and folder are therefore set again for each test.
    params = GetSysParam();
    ASSERT_NE(params, nullptr);
    params->SetDefaults();
    params->SetSaveSettingByAcc(0);
    params->SetDataFolder(m_dir.string());
  }
  void TearDown() override {
    // The reset comes before the resources are unloaded, because the default font faces are string
    // resources.
    params->SetDefaults();
    params->SetSaveSettingByAcc(0);
    m_resources.Unload();
  }

  // Presses a radio button as a click does: checks it alone in its group and tells the page.
  static void PickRadio(CDialog& page, int first, int last, int id) {
    page.CheckRadioButton(first, last, id);
    Press(page, id);
  }

  CResourceLibrary m_resources;
  fs::path m_dir;
  CSysParam* params = nullptr;
  CFakeSysParamSite site;
};

TEST_F(SysparamDlgTest, EqualHotKeysAreRefusedAndNothingOfTheGeneralPageIsStored) {
  // The function runs while the sheet is open, and the value it returns is the button that closes
  // the sheet. RunSysParamCommand then returns TRUE for IDOK and FALSE for IDCANCEL.
  CDialogScript<CSysparamDlg> script([&](CSysparamDlg& dlg) {
    CSysparmTab1& page = dlg.m_general;
    PickRadio(page, CSysparmTab1::IDC_INVALID_BEEP, CSysparmTab1::IDC_INVALID_PAGE1,
              CSysparmTab1::IDC_INVALID_BEEP);
    Pick(page, CSysparmTab1::IDC_HOTKEY0, 4);  // F5
    Pick(page, CSysparmTab1::IDC_HOTKEY1, 4);
    Press(dlg, IDOK);
    EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd()));
    EXPECT_EQ(dlg.GetActivePage(), &dlg.m_general);
    return IDCANCEL;
  });
  EXPECT_FALSE(RunSysParamCommand(site, nullptr));
  ASSERT_EQ(script.Notes().size(), 1u);
  EXPECT_EQ(script.Notes()[0], win::LoadStringText(62714));
  // The beep choice was valid, yet it is not stored: the page checks the hot keys before it stores
  // anything, so a refused OK leaves no half of its settings behind.
  EXPECT_EQ(params->GetInvalidIDType(), 1);
  EXPECT_EQ(site.hotkeys[0], 0x70);
  EXPECT_EQ(site.hotkeys[1], 0x71);
  EXPECT_FALSE(fs::exists(m_dir / "SysParam.xml"));
}

TEST_F(SysparamDlgTest, HotKeysOutsideTheFunctionKeysShowNoItemAndStayAsTheyAre) {
  // Both keys are 0, so they are equal too. They must not be refused for that, since no item is
  // chosen in either box, and the stored keys must not be overwritten.
  site.hotkeys[0] = site.hotkeys[1] = 0;
  CDialogScript<CSysparamDlg> script([&](CSysparamDlg& dlg) {
    EXPECT_EQ(static_cast<CComboBox*>(dlg.m_general.GetDlgItem(CSysparmTab1::IDC_HOTKEY0))->GetCurSel(), -1);
    return IDOK;
  });
  EXPECT_TRUE(RunSysParamCommand(site, nullptr));
  EXPECT_TRUE(script.Notes().empty());
  EXPECT_EQ(site.hotkeys[0], 0);
  EXPECT_EQ(site.hotkeys[1], 0);
}

TEST_F(SysparamDlgTest, ACustomPageMustNameAFile) {
  const fs::path page = m_dir / "Mine.qpg";
  // The page is really created, because the sheet accepts only a path that names a file.
  std::ofstream(page) << "page";
  CDialogScript<CSysparamDlg> script([&](CSysparamDlg& dlg) {
    CSysparmTab1& tab = dlg.m_general;
    // Opens with no custom page: the path and its button are off.
    EXPECT_FALSE(Enabled(tab, CSysparmTab1::IDC_CUSTOM0_PATH));
    PickRadio(tab, CSysparmTab1::IDC_CUSTOM0_NONE, CSysparmTab1::IDC_CUSTOM0_FILE,
              CSysparmTab1::IDC_CUSTOM0_FILE);
    EXPECT_TRUE(Enabled(tab, CSysparmTab1::IDC_CUSTOM0_BROWSE));
    Press(dlg, IDOK);  // the empty path names no file
    EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd()));
    // After the refusal the focus is on the field that has to be corrected.
    EXPECT_EQ(CWnd::GetFocus(), tab.GetDlgItem(CSysparmTab1::IDC_CUSTOM0_PATH));
    site.chosenPage = page.string();
    Press(tab, CSysparmTab1::IDC_CUSTOM0_BROWSE);
    EXPECT_EQ(Text(tab, CSysparmTab1::IDC_CUSTOM0_PATH), page.string());
    Pick(tab, CSysparmTab1::IDC_HOTKEY0, 9);  // F10
    Pick(tab, CSysparmTab1::IDC_TEXT_FACE, 1);
    return IDOK;
  });
  EXPECT_TRUE(RunSysParamCommand(site, nullptr));
  // The one message comes from the first OK with the empty path; the second OK passes without any.
  ASSERT_EQ(script.Notes().size(), 1u);
  EXPECT_EQ(script.Notes()[0], win::LoadStringText(43505));
  EXPECT_EQ(params->GetCustomPage0(), page.string());
  EXPECT_EQ(params->GetCustomPage1(), "");
  // Item 9 gives 0x70 + 9 = 0x79, which is F10.
  EXPECT_EQ(site.hotkeys[0], 0x79);
  EXPECT_EQ(site.cacheText, "FaceB");
  EXPECT_EQ(params->GetTextFont(), "FaceB");
  // The command saved what the sheet stored.
  CSysParam reread;
  // A separate object reads the file, as the shared one would show the new value even without a
  // save.
  ASSERT_TRUE(reread.Load((m_dir / "SysParam.xml").string()));
  EXPECT_EQ(reread.GetCustomPage0(), page.string());
}

TEST_F(SysparamDlgTest, DisplayPageStoresItsChoicesAndHomePages) {
  // Home page 3 starts as type 1, the last page, so the test can see the radio buttons follow the
  // page chosen in the list.
  params->SetHomePageType(2, 1);
  CDialogScript<CSysparamDlg> script([&](CSysparamDlg& dlg) {
    EXPECT_TRUE(dlg.SetActivePage(1));
    CSysparmTab2& tab = dlg.m_display;
    // Home page 1 has the frame's default page as its entry; the others none.
    EXPECT_EQ(Text(tab, CSysparmTab2::IDC_DEFAULT_TITLE), "Home");
    // Counts the checked kinds. Switching the home page must move the mark and not add a second
    // one, so the result has to be 1 each time.
    auto checkedKinds = [&] {
      int n = 0;
      for (int id : {CSysparmTab2::IDC_HOME_DEFAULT, CSysparmTab2::IDC_HOME_LAST,
                     CSysparmTab2::IDC_HOME_USER})
        n += tab.IsDlgButtonChecked(id) == BST_CHECKED;
      return n;
    };
    // Home page 2 as the user's page, with no entry: stored as the default page.
    Pick(tab, CSysparmTab2::IDC_HOME_PAGE, 1);
    EXPECT_EQ(checkedKinds(), 1);
    PickRadio(tab, CSysparmTab2::IDC_HOME_DEFAULT, CSysparmTab2::IDC_HOME_USER,
              CSysparmTab2::IDC_HOME_USER);
    Pick(tab, CSysparmTab2::IDC_HOME_PAGE, 2);
    EXPECT_EQ(tab.IsDlgButtonChecked(CSysparmTab2::IDC_HOME_LAST), BST_CHECKED);
    EXPECT_EQ(checkedKinds(), 1);
    // Home page 3 takes the page shown now.
    Press(tab, CSysparmTab2::IDC_TAKE_PAGE);
    EXPECT_EQ(Text(tab, CSysparmTab2::IDC_USER_TITLE), "Shown");
    EXPECT_EQ(tab.IsDlgButtonChecked(CSysparmTab2::IDC_HOME_USER), BST_CHECKED);
    Pick(tab, CSysparmTab2::IDC_HOME_PAGE, 0);
    EXPECT_EQ(checkedKinds(), 1);

    Pick(tab, CSysparmTab2::IDC_GRID_LINES, 2);
    Pick(tab, CSysparmTab2::IDC_WARNINGS, 1);
    PickRadio(tab, CSysparmTab2::IDC_KEYS_SYMBOL, CSysparmTab2::IDC_KEYS_SHORTCUT,
              CSysparmTab2::IDC_KEYS_SHORTCUT);
    Press(tab, CSysparmTab2::IDC_CLEAR_RECENT);
    return IDOK;
  });
  EXPECT_TRUE(RunSysParamCommand(site, nullptr));
  EXPECT_EQ(site.cleared, 1);
  EXPECT_EQ(params->GetHomePageType(0), 0);
  // An entry is stored as title, '@' and link in one text.
  EXPECT_EQ(params->GetHomePageUrl(0), "Home@page://home");
  // The user kind was chosen but has no entry to show, so OK falls back to type 0.
  EXPECT_EQ(params->GetHomePageType(1), 0);
  EXPECT_EQ(params->GetHomePageType(2), 2);
  EXPECT_EQ(params->GetHomePageUrl(2), "Shown@page://shown");
  EXPECT_EQ(params->GetGridLineType(), 2);
  EXPECT_EQ(params->GetMiniWarningMsg(), 1);
  EXPECT_EQ(params->GetKeyBoardType(), 1);
}

TEST_F(SysparamDlgTest, TheAlertHistorySettingIsSavedAndHandedToTheAlertLibrary) {
  for (const BOOL show : {TRUE, FALSE}) {
    CDialogScript<CSysparamDlg> script([&](CSysparamDlg& dlg) {
      EXPECT_TRUE(dlg.SetActivePage(1));
      dlg.m_display.CheckDlgButton(CSysparmTab2::IDC_ALERT_HISTORY,
                                   show ? BST_CHECKED : BST_UNCHECKED);
      return IDOK;
    });
    // The alert library starts with the opposite value, so the match afterwards can only come from
    // the command handing the setting over.
    site.alerts.SetAlertHistSys(!show);
    EXPECT_TRUE(RunSysParamCommand(site, nullptr));
    EXPECT_EQ(params->GetAlertHistDlgShow(), show ? 1 : 0);
    EXPECT_EQ(site.alerts.GetAlertHistSys(), show);
    CSysParam reread;
    ASSERT_TRUE(reread.Load((m_dir / "SysParam.xml").string()));
    EXPECT_EQ(reread.GetAlertHistDlgShow(), show ? 1 : 0);
  }
}

TEST_F(SysparamDlgTest, CancelStoresNothingAndAltKeysSwitchPages) {
  CDialogScript<CSysparamDlg> script([&](CSysparamDlg& dlg) {
    // The key message is addressed to a control inside the page, as it is when the user types
    // there, and the sheet has to catch it before the control does.
    const HWND focus = ::GetDlgItem(dlg.m_general.GetSafeHwnd(), CSysparmTab1::IDC_FONT_SIZE);
    MSG msg{};
    msg.hwnd = focus;
    msg.message = WM_SYSKEYDOWN;
    msg.wParam = 'A';
    dlg.PreTranslateMessage(&msg);
    EXPECT_EQ(dlg.GetActivePage(), &dlg.m_display);
    // A change is made on purpose before the Cancel; the grid line type must still be 0
    // afterwards.
    Pick(dlg.m_display, CSysparmTab2::IDC_GRID_LINES, 1);
    msg.wParam = 'G';
    dlg.PreTranslateMessage(&msg);
    EXPECT_EQ(dlg.GetActivePage(), &dlg.m_general);
    return IDCANCEL;
  });
  EXPECT_FALSE(RunSysParamCommand(site, nullptr));
  EXPECT_EQ(params->GetGridLineType(), 0);
  EXPECT_FALSE(fs::exists(m_dir / "SysParam.xml"));
}

TEST_F(SysparamDlgTest, ThePerAccountSwitchAsksAndMovesTheFolder) {
  CDialogScript<CSysparamDlg> script([&](CSysparamDlg& dlg) {
    dlg.m_general.CheckDlgButton(CSysparmTab1::IDC_BY_ACCOUNT, BST_CHECKED);
    return IDOK;
  });
  // Answering No gives up only the switch: the flag stays 0 and the folder is not moved, but the
  // sheet still closes with OK.
  script.Answer(IDNO);
  EXPECT_TRUE(RunSysParamCommand(site, nullptr));
  EXPECT_EQ(params->GetSaveSettingByAcc(), 0);
  EXPECT_TRUE(site.moved.empty());
  // The same script serves the second run, this time with Yes, and the folder is moved exactly
  // once.
  script.Answer(IDYES);
  EXPECT_TRUE(RunSysParamCommand(site, nullptr));
  EXPECT_EQ(params->GetSaveSettingByAcc(), 1);
  ASSERT_EQ(site.moved.size(), 1u);
  EXPECT_EQ(script.Notes().back(), win::LoadStringText(62900));
}

}  // namespace
