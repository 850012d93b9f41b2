// The main frame's registry state: the move of an older version's values, the values a frame
// keeps per frame (user toolbars, trade bars), and the settings group kept per account.

#include <gtest/gtest.h>

#include <string>

#include "../app/AppTestSupport.h"
#include "QOVObj/AccountFile.h"
#include "qo/app/FrameMgr.h"
#include "qo/document/RecentPageList.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/QOToolBar.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/services/SysParam.h"
#include "qo/session/LoginDlg.h"
#include "qo/session/MgrQov.h"
#include "qo/trade/TradeReportModeData.h"
#include "toolkit/ControlComboBox.h"
#include "toolkit/Controls.h"
#include "win/ModalHook.h"
#include "win/Registry.h"

namespace {

// Runs CMainFrame against the current user's registry and checks each stored value by reading it
// back, through the frame's own getters or through a CUserRegConfig. The migration test needs no
// running program: it calls one static function on keys it has written itself. The other tests
// start an application through SettingsFrameTest, reach its frames through the frame manager and
// shut it down at the end. Most round trips save a value, overwrite the copy in memory and load
// again, so a load that did nothing would show.
bool ReadText(const std::string& path, const std::string& name, std::string& out) {
  return win::RegReadString(HKEY_CURRENT_USER, path, name, out);
}

TEST(FrameRegistryMove, OldValuesOfLeafKeysMoveAndTheOldKeyGoes) {
  const std::string old = "Software\\Vexa\\Quote\\Vexa2005\\3";
  const std::string now = "Software\\Vexa\\Quote\\QOZ1\\3";
  ASSERT_TRUE(win::RegWriteString(HKEY_CURRENT_USER, old + "\\CustomBar0", "Data", "6211,6212"));
  ASSERT_TRUE(win::RegWriteDword(HKEY_CURRENT_USER, old + "\\CustomBar0", "TextOpt", 2));
  ASSERT_TRUE(win::RegWriteString(HKEY_CURRENT_USER, old + "\\Bars\\Bar0", "BarID", "6993"));
  // A key with subkeys keeps its own values back; "Setting" keys are never copied.
  ASSERT_TRUE(win::RegWriteDword(HKEY_CURRENT_USER, old + "\\Bars", "Count", 1));
  ASSERT_TRUE(win::RegWriteDword(HKEY_CURRENT_USER, old + "\\Setting", "ShowSync", 1));
  // The same key name one level further down: what is left out goes by the key's name, not by its
  // depth.
  ASSERT_TRUE(win::RegWriteDword(HKEY_CURRENT_USER, old + "\\Deep\\Setting", "ColorSet", 2));
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, (old + "\\Blob").c_str(), 0, nullptr, 0, KEY_WRITE,
                           nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const BYTE blob[3] = {1, 2, 3};
  // The binary value shares its leaf key with a text value, so the test can tell a skipped value
  // from a skipped key.
  RegSetValueEx(key, "Raw", 0, REG_BINARY, blob, 3);
  // The length 4 counts the terminating zero of "yes".
  RegSetValueEx(key, "Kept", 0, REG_SZ, reinterpret_cast<const BYTE*>("yes"), 4);
  RegCloseKey(key);

  // The target is not passed in. It follows from the old path with the one segment exchanged:
  // ...\Quote\Vexa2005\3 becomes ...\Quote\QOZ1\3.
  CMainFrame::MigrateOldSettings(HKEY_CURRENT_USER, old, "Vexa2005", "QOZ1");

  std::string text;
  DWORD number = 0;
  EXPECT_TRUE(ReadText(now + "\\CustomBar0", "Data", text));
  EXPECT_EQ(text, "6211,6212");
  EXPECT_TRUE(win::RegReadDword(HKEY_CURRENT_USER, now + "\\CustomBar0", "TextOpt", number));
  EXPECT_EQ(number, 2u);
  EXPECT_TRUE(ReadText(now + "\\Bars\\Bar0", "BarID", text));
  EXPECT_FALSE(win::RegReadDword(HKEY_CURRENT_USER, now + "\\Bars", "Count", number));
  EXPECT_FALSE(win::RegReadDword(HKEY_CURRENT_USER, now + "\\Setting", "ShowSync", number));
  EXPECT_FALSE(win::RegReadDword(HKEY_CURRENT_USER, now + "\\Deep\\Setting", "ColorSet", number));
  EXPECT_TRUE(ReadText(now + "\\Blob", "Kept", text));
  EXPECT_EQ(text, "yes");
  DWORD type = 0;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, (now + "\\Blob").c_str(), 0, KEY_READ, &key),
            ERROR_SUCCESS);
  // With null for both data and size the call only asks whether the value exists.
  EXPECT_NE(RegQueryValueEx(key, "Raw", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS)
      << "only text and 32-bit values move";
  RegCloseKey(key);
  EXPECT_NE(RegOpenKeyEx(HKEY_CURRENT_USER, old.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS)
      << "the old key is gone, its Setting keys with it";
  // Without an old key nothing happens.
  CMainFrame::MigrateOldSettings(HKEY_CURRENT_USER, old, "Vexa2005", "QOZ1");
  // The second call must also leave alone what the first one moved.
  EXPECT_TRUE(ReadText(now + "\\CustomBar0", "Data", text));
}

// Sets the frame manager's class in the constructor, so it is in place before InitInstance runs
// and Frame() can hand out real main frames.
class CSettingsApp : public CTraceApp {
 public:
  CSettingsApp() { m_pFrameMgrClass = RUNTIME_CLASS(CFrameMgr); }
};

class SettingsFrameTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteIni("[App]\nShowSplash=0\n");
  }
  // Leaves the login dialog to the caller: a test either cancels it with CancelStartLogin
  // afterwards or installs a modal script before calling this. It returns void because ASSERT_TRUE
  // leaves the enclosing function with a plain return.
  void Start(CSettingsApp& app) {
    app.m_argv = {"qozRuvo"};
    ASSERT_TRUE(app.InitInstance());
  }
  // Takes the zero-based place in the manager's list. A frame's own number, which selects its
  // registry key, starts at 1, so Frame(0) has frame index 1.
  static CMainFrame* Frame(int i) { return GetFrameMgr()->GetMainFrame(i); }
};

TEST_F(SettingsFrameTest, UserToolbarsAndTradeBarPropertiesAreKeptPerFrame) {
  CSettingsApp app;
  Start(app);
  ASSERT_TRUE(CancelStartLogin());
  ASSERT_TRUE(GetFrameMgr()->OpenMainWindow(1, 0));
  CMainFrame* first = Frame(0);
  CMainFrame* second = Frame(1);

  // The getter returns a reference, so this edits the frame's list in memory; the registry changes
  // only with SaveUserToolbars.
  first->GetUserToolbarButtons(0) = {6211, 6212};
  first->SetUserToolbarCaption(0, 2);
  first->SaveUserToolbars();
  second->LoadUserToolbars();
  EXPECT_TRUE(second->GetUserToolbarButtons(0).empty()) << "another frame, another key";
  first->GetUserToolbarButtons(0).clear();
  first->LoadUserToolbars();
  EXPECT_EQ(first->GetUserToolbarButtons(0), (std::vector<UINT>{6211, 6212}));
  EXPECT_EQ(first->GetUserToolbarCaption(0), 2);

  // A bar property never written leaves the caller's visibility; its direction defaults to 3.
  int visible = 7, direction = 0;
  first->GetBarProperty(1, visible, direction);
  EXPECT_EQ(visible, 7);
  EXPECT_EQ(direction, 3);
  first->SetBarProperty(1, 0, 2);
  first->GetBarProperty(1, visible, direction);
  EXPECT_EQ(visible, 0);
  EXPECT_EQ(direction, 2);
  // 5 differs from the 0 just stored for kind 1, so an unknown kind that read another bar's value
  // would be noticed.
  visible = 5;
  first->GetBarProperty(3, visible, direction);
  EXPECT_EQ(visible, 5) << "unknown kinds do nothing";
  first->SetTradeAppProperty("a=1;b=2");
  EXPECT_EQ(first->GetTradeAppProperty(), "a=1;b=2");
  EXPECT_EQ(second->GetTradeAppProperty(), "");

  // Settings saved by the frame come back when it loads them.
  first->SetMatchPage(4);
  first->SetShowSync(0);
  first->SaveSettings();
  first->SetMatchPage(0);
  first->SetShowSync(1);
  first->LoadSettings();
  EXPECT_EQ(first->GetMatchPage(), 4);
  EXPECT_EQ(first->GetShowSync(), 0);
  EndApp(app);
}

TEST_F(SettingsFrameTest, UserToolbarsAreBuiltFromTheSettingsAndKeepTheirControlsThroughALayout) {
  CSettingsApp app;
  Start(app);
  ASSERT_TRUE(CancelStartLogin());
  CMainFrame* frame = Frame(0);
  // User toolbar 0 lives in slot 3, which stays null until the toolbar has buttons.
  ASSERT_EQ(frame->GetToolBarSlot(3), nullptr) << "no buttons saved: no user toolbar";
  frame->GetUserToolbarButtons(0) = {6203, 5011};
  frame->SetUserToolbarCaption(0, 2);
  frame->SaveUserToolbars();
  // With the list in memory emptied, the registry is the only place the buttons can come back
  // from.
  frame->GetUserToolbarButtons(0).clear();

  // The saved toolbar is read and built, captions below the icons.
  frame->ApplyBarVisibility();
  EXPECT_EQ(frame->GetUserToolbarButtons(0), (std::vector<UINT>{6203, 5011}));
  auto* user = dynamic_cast<CQOToolBar*>(frame->GetToolBarSlot(3));
  ASSERT_NE(user, nullptr);
  EXPECT_TRUE(user->IsVisible());
  EXPECT_EQ(user->GetCaptionMode(), 2);
  CXTPControlComboBox* box = user->GetSymbolBox();
  ASSERT_NE(box, nullptr) << "the symbol entry group of the settings' list";
  frame->ReloadBookmarkBar();
  auto* bookmarks = dynamic_cast<CQOToolBar*>(frame->GetBookmarkBar());
  ASSERT_NE(bookmarks, nullptr);
  CXTPControlComboBox* folders = bookmarks->GetBookmarkFolderCombo();
  ASSERT_NE(folders, nullptr);

  // The saved bar layout gives these bars their place back, not other controls.
  frame->SaveBarLayout();
  ASSERT_TRUE(frame->LoadBarLayout());
  // The pointers are compared with those taken before the layout was loaded, and IndexOf then
  // shows that the control still sits in its bar and is not merely remembered by it.
  EXPECT_EQ(user->GetSymbolBox(), box);
  EXPECT_GE(user->GetControls()->IndexOf(box), 0);
  EXPECT_EQ(bookmarks->GetBookmarkFolderCombo(), folders);
  EXPECT_GE(bookmarks->GetControls()->IndexOf(folders), 0);

  // Controls taken from a bar behind its back are forgotten, and the group can be made again.
  bookmarks->GetControls()->RemoveAll();
  EXPECT_EQ(bookmarks->GetBookmarkFolderCombo(), nullptr);
  EXPECT_EQ(bookmarks->GetBookmarkFolderSel(), -1);
  // This save runs while the bar has no folder combo, so it also covers saving with nothing
  // selected.
  frame->SaveBookmarkBar();
  frame->ReloadBookmarkBar();
  EXPECT_NE(bookmarks->GetBookmarkFolderCombo(), nullptr);
  EndApp(app);
}

// The bar layout is kept only while an ordinary page tab is the active one: not before any tab
// is active.
TEST_F(SettingsFrameTest, TheBarLayoutIsSavedOnlyWithAnOrdinaryPageTabActive) {
  CSettingsApp app;
  Start(app);
  ASSERT_TRUE(CancelStartLogin());
  CMainFrame* frame = Frame(0);
  const int active = frame->GetActivePageID();
  ASSERT_GE(active, 0);
  CUserRegConfig& config = frame->GetRegConfig();
  // The planted 0 separates the outcomes: 0 afterwards means nothing was saved, 1 means the layout
  // was written, and the fallback -1 would mean the value is gone.
  config.SaveInt(frame->GetSettingGroup(), "BarSaved", 0);
  frame->SetActivePageID(-1);
  frame->SaveBarLayout();
  EXPECT_EQ(config.LoadInt(frame->GetSettingGroup(), "BarSaved", -1), 0) << "no tab active";
  frame->SetActivePageID(active);
  frame->SaveBarLayout();
  EXPECT_EQ(config.LoadInt(frame->GetSettingGroup(), "BarSaved", -1), 1);
  EndApp(app);
}

// The frame manager has every main frame save its bookmark bar's state.
TEST_F(SettingsFrameTest, TheFrameManagerSavesEveryFramesBookmarkBar) {
  CSettingsApp app;
  Start(app);
  ASSERT_TRUE(CancelStartLogin());
  ASSERT_TRUE(GetFrameMgr()->OpenMainWindow(1, 0));
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(Frame(i)->GetBookmarkBar(), nullptr);
    // 7 is neither of the expected results, so the 0 and 1 read below must have been written by
    // the manager's call. The two bars get opposite states, which would expose one frame's state
    // stored under the other's key.
    Frame(i)->GetRegConfig().SaveInt("BMBar", "Visible", 7);
    Frame(i)->GetBookmarkBar()->SetVisible(i == 1);
  }
  GetFrameMgr()->SaveBookmarkGroups();
  EXPECT_EQ(Frame(0)->GetRegConfig().LoadInt("BMBar", "Visible", -1), 0);
  EXPECT_EQ(Frame(1)->GetRegConfig().LoadInt("BMBar", "Visible", -1), 1);
  EndApp(app);
}

TEST_F(SettingsFrameTest, SettingsAreKeptPerAccountOnlyWhenAskedAndAUserIsKnown) {
  // A local account to log in with.
  CQovAccountFile accounts;
  ASSERT_TRUE(accounts.Load());
  // Removed first so that an entry left by an earlier run, perhaps with another password, does not
  // stand in the way of the new one.
  accounts.Remove("demo");
  ASSERT_TRUE(accounts.Add("demo", "s3cret!", CQovAccountFile::kMinIterations));
  ASSERT_TRUE(accounts.Save());
  // The script must exist before Start, because the login dialog comes up once the program runs.
  // It stays installed to the end of the test and so also answers Yes to a message box on closing.
  win::CModalScript script([](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::Dialog && r.resourceId == CLoginDlg::IDD) {
      auto* dlg = static_cast<CDialog*>(CWnd::FromHandlePermanent(r.window));
      dlg->SetDlgItemText(CLoginDlg::kUserEdit, "demo");
      dlg->SetDlgItemText(CLoginDlg::kPasswordEdit, "s3cret!");
      dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      // Login completes through messages, so they are pumped here until the state is 2; only then
      // does the script answer for the dialog.
      EXPECT_TRUE(PumpUntil([] { return GetMgrQov()->GetState() == 2; }, 20000));
      return IDOK;
    }
    return r.kind == win::ModalKind::MessageBox ? IDYES : IDCANCEL;
  });
  CSettingsApp app;
  Start(app);
  CMainFrame* frame = Frame(0);
  // No user yet: the shared group either way.
  GetSysParam()->SetSaveSettingByAcc(1);
  EXPECT_EQ(frame->GetSettingGroup(), "Setting");
  ASSERT_TRUE(PumpUntil([] { return GetMgrQov()->GetState() == 2; }, 20000));
  // A finished login is not enough: the group's name is built from the user ID, so the test also
  // waits until the stock manager exists and holds one.
  ASSERT_TRUE(PumpUntil([] { return g_pStockMgr && !g_pStockMgr->GetUserID().empty(); }, 20000));
  const std::string user = g_pStockMgr->GetUserID();
  EXPECT_EQ(frame->GetSettingGroup(), user + "-Setting");
  frame->SetMatchPage(3);
  frame->SaveSettings();
  // A second config object on the same frame number reads the registry independently of the
  // frame's own.
  CUserRegConfig config;
  config.Open(frame->GetFrameIndex());
  EXPECT_EQ(config.LoadInt(user + "-Setting", "MatchPage", -1), 3);
  // The fallback -1 shows that the shared group never received the value.
  EXPECT_EQ(config.LoadInt("Setting", "MatchPage", -1), -1);
  // The recent pages were read again for the user at the login, and are kept in their group.
  CRecentPageList* recent = frame->GetRecentPageList();
  ASSERT_NE(recent, nullptr);
  EXPECT_EQ(recent->GetAccount(), user);
  EXPECT_EQ(recent->GetCapacity(), 8);
  recent->AddToFront("C:\\qo\\Recent\\Mine.qol");
  frame->SaveSettings();
  // One page gives a Count of 1, and the entries are numbered from zero, hence Recent0.
  EXPECT_EQ(config.LoadInt(user + "-Setting", "Count", -1), 1);
  EXPECT_EQ(config.LoadString(user + "-Setting", "Recent0", ""), "C:\\qo\\Recent\\Mine.qol");
  EXPECT_EQ(config.LoadString("Setting", "Recent0", ""), "");
  // The trade report pane's values stay in the common section.
  CTradeReportModeData* report = frame->GetTradeReportData();
  ASSERT_NE(report, nullptr);
  report->SetLayout(TRADE_REPORT_LAYOUT_STACKED);
  report->SetStackedRatio(0.25);
  frame->SaveSettings();
  // The text holds the stacked ratio first and the side ratio second, six decimals each: 0.25 and
  // the unset 0 give "0.250000,0.000000".
  EXPECT_EQ(config.LoadString("Setting", "PaneRatio", ""), "0.250000,0.000000");
  EXPECT_EQ(config.LoadInt("Setting", "Layout", -1), 1);
  // The fallback "none" tells a missing value from one stored as empty text.
  EXPECT_EQ(config.LoadString(user + "-Setting", "PaneRatio", "none"), "none");
  // Written past the frame, with both numbers unlike those in memory, so 0.4 and 0.7 can only come
  // from LoadSettings parsing this text.
  config.SaveString("Setting", "PaneRatio", "0.400000,0.700000");
  frame->LoadSettings();
  EXPECT_DOUBLE_EQ(report->GetStackedRatio(), 0.4);
  EXPECT_DOUBLE_EQ(report->GetSideRatio(), 0.7);
  // The user is still logged in, so the switch alone brings the shared group back.
  GetSysParam()->SetSaveSettingByAcc(0);
  EXPECT_EQ(frame->GetSettingGroup(), "Setting");

  // Closing the last frame ends the program over several messages; the frame manager has to be
  // gone before ExitInstance is called.
  frame->SendMessage(WM_CLOSE);
  ASSERT_TRUE(PumpUntil([] { return GetFrameMgr() == nullptr; }, 10000));
  app.ExitInstance();
}

}  // namespace
