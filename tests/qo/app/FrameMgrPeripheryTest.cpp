// The frame manager's plug-ins (through a main frame's loader), mini and hidden mode with its
// hot keys, the notice popup with its links, and the message and warning popups.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "miniVexaApp/MiniVexa.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/MiniAlertDlg.h"
#include "qo/app/NoticePopup.h"
#include "qo/app/PopupStack.h"
#include "qo/app/qoApp.h"
#include "qo/base/AppLog.h"
#include "qo/base/FrameCommands.h"
#include "qo/base/Messages.h"
#include "qo/document/UserFolders.h"
#include "qo/document/VexaColorService.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/QOGalleryItem.h"
#include "qo/services/SysParam.h"
#include "qo/services/VexaAppImpl.h"
#include "qo/services/VexaQTHelperImp.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrAlert.h"
#include "qo/session/SessionHost.h"
#include "toolkit/CommandBarsDefines.h"
#include "toolkit/ControlGallery.h"
#include "toolkit/PaintManager.h"
#include "toolkit/PopupControl.h"
#include "toolkit/TrayIcon.h"
#include "win/Module.h"
#include "win/MessageBox.h"
#include "win/ShellNotify.h"
#include "win/ModalHook.h"
#include "win/UrlLaunch.h"

namespace {

class CPeripheryApp : public CqoApp {};

// A frame manager window with its periphery but without the program's managers, and a quote
// session whose connection the test decides.
class CPeripheryFrameMgr : public CFrameMgr {
 public:
  BOOL CreateHidden() {
    return CreateEx(0, g_strFrameMgrClass.c_str(), "", 0, CRect(0, 0, 0, 0), nullptr, 0);
  }
  BOOL connected = TRUE;

 protected:
  BOOL IsQuoteSessionConnected() override { return connected; }
  void OnDestroy() override {
    TermPeripheryFirst();
    RemoveTrayIcons();
    TermPeripheryLast();
    CWnd::OnDestroy();
  }
};

std::vector<std::string> g_opened;
bool RecordUrl(const std::string& url) {
  g_opened.push_back(url);
  return true;
}

class FrameMgrPeriphery : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    HMODULE resources = LoadLibrary("qoVersion.dll");
    ASSERT_NE(resources, nullptr);
    AfxSetResourceHandle(resources);
    ASSERT_TRUE(QoLog().Open(LogFolder().string().c_str(), "Qo", "QO", FALSE, TRUE));
    ASSERT_TRUE(GetUserFolders()->SetRootFromModule(nullptr));
    win::SetNotifyAreaMode(1);
    win::SetUrlLaunchHook(RecordUrl);
    g_opened.clear();
    app = std::make_unique<CPeripheryApp>();
    frame = std::make_unique<CPeripheryFrameMgr>();
    app->SetFrameMgrObject(frame.get());
    ASSERT_TRUE(frame->CreateHidden());
    frame->DoModalDialog(nullptr);
  }
  void TearDown() override {
    frame->m_arrMainFrames.clear();
    app->SetFrameMgrObject(nullptr);
    frame.reset();
    app.reset();
    win::SetUrlLaunchHook(nullptr);
    win::SetNotifyAreaMode(-1);
    QoLog().Close();
    AfxSetResourceHandle(nullptr);
    AppTest::TearDown();
  }
  // Starts the periphery as Init does, with a hot key file.
  void InitWithHotkeys(const std::string& xml) {
    const auto file = m_install / "User" / "Data" / "minimode.xml";
    std::filesystem::create_directories(file.parent_path());
    if (!xml.empty()) std::ofstream(file) << xml;
    ASSERT_TRUE(frame->InitPeriphery());
  }
  static LRESULT Notify(CWnd* wnd, WPARAM code, LPARAM value) {
    return wnd->SendMessage(XTPWM_POPUPCONTROL_NOTIFY, code, value);
  }
  static CXTPPopupItem* ItemOf(CXTPPopupControl* popup, int id) {
    for (int i = 0; popup && i < popup->GetItemCount(); ++i)
      if (popup->GetItem(i)->GetID() == id) return popup->GetItem(i);
    return nullptr;
  }

  std::unique_ptr<CPeripheryApp> app;
  std::unique_ptr<CPeripheryFrameMgr> frame;
};

}  // namespace

// ---- Plug-ins ----

TEST_F(FrameMgrPeriphery, AMainFrameLoadsPlugInsByNameIntoTheFrameManagersTable) {
  CMainFrame first;
  // No table yet: nothing can be loaded, and nothing is told.
  EXPECT_EQ(first.LoadPlugin("QUICKTRADE", 1), 1);
  EXPECT_FALSE(frame->PluginUIAction(1, 2));
  ASSERT_TRUE(frame->InitPeriphery());
  // With an empty table: every library was told (none), nothing consumes messages.
  EXPECT_TRUE(frame->PluginUIAction(1, 2));
  MSG key{frame->GetSafeHwnd(), WM_KEYDOWN, 0x7B, 0, 0, {}};
  EXPECT_FALSE(frame->PluginPreTranslateMessage(&key));

  struct Case {
    const char* name;
    int result;
  } cases[] = {
      {"", 0},           {"??", 0}, {"NOSUCH", 1}, {"../qoTestPlugin", 1}, {"??QUICKTRADE", 1},
      {"?QUICKTRADE", 1}};
  for (const Case& c : cases) EXPECT_EQ(first.LoadPlugin(c.name, 1), c.result) << c.name;
  CPluginTable* table = frame->GetPluginTable();
  ASSERT_EQ(table->GetCount(), 1);
  const CPluginLibrary* record = table->Find("qoQuickTrade.dll");
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->objects.size(), 2u);
  EXPECT_EQ(record->pLoader, &first);
  CMainFrame second;
  EXPECT_EQ(second.LoadPlugin("QUICKTRADE", 1), 1);
  EXPECT_EQ(record->pLoader, &second);
  auto trace =
      reinterpret_cast<const char* (*)()>(GetProcAddress(record->hModule, "SamplePluginTrace"));
  ASSERT_NE(trace, nullptr);
  // The plug-in got the host object and the frame manager.
  EXPECT_EQ(std::string(trace()).find("-nohost"), std::string::npos) << trace();
  EXPECT_NE(std::string(trace()).find("init1;attach1;show1=1"), std::string::npos) << trace();

  // The hub's notices reach the plug-ins; the plug-in's key goes no further.
  EXPECT_EQ(frame->NotifyPluginsUIAction(3, 0), TRUE);
  EXPECT_NE(std::string(trace()).find("action1=3,0;action2=3,0;action3=3,0"), std::string::npos);
  EXPECT_TRUE(frame->PreTranslateMessage(&key));
  // Message 1496 ends one object; the library stays.
  IVexaPlugin* object = record->objects[0];
  EXPECT_EQ(frame->SendMessage(QOM_UNLOAD_PLUGIN, reinterpret_cast<WPARAM>(object), 0), 1);
  EXPECT_EQ(record->objects.size(), 2u);
  EXPECT_NE(std::string(trace()).find("detach1;fini1"), std::string::npos);
  // No quick-trade service: the quick-trade plug-in is not opened.
  EXPECT_FALSE(frame->OpenQuickTradePlugin());
  // The end ends every object and unloads the library.
  frame->UnloadAllPlugins();
  EXPECT_EQ(frame->GetPluginTable(), nullptr);
  EXPECT_FALSE(frame->PluginUIAction(1, 1));
}

// ---- Mini mode and hot keys ----

TEST_F(FrameMgrPeriphery, HotKeysOfTheUsersFileSwitchHiddenModeAndBackWhileTheProgramHasTheFocus) {
  InitWithHotkeys(
      R"(<MiniMode><Hotkey Index="0" Key="116"/><Hotkey Index="1" Key="abc"/></MiniMode>)");
  // The first key from the file; the second is unusable, so F2 (113) stays.
  EXPECT_EQ(frame->GetHotkey(0), 116);
  EXPECT_EQ(frame->GetHotkey(1), 113);
  EXPECT_EQ(frame->GetHotkey(2), 0);
  EXPECT_NE(ReadLogs().find("hot key 1 not read"), std::string::npos);
  ASSERT_TRUE(frame->CreateTrayIcons());
  CRecordingWnd other("other");
  ASSERT_TRUE(other.CreateTop(0, 0, 50, 50));

  // F2 pressed in one of the program's windows: the hook takes it, everything hides.
  other.PostMessage(WM_KEYDOWN, 113, 0);
  ASSERT_TRUE(PumpUntil([&] { return frame->GetMiniMode() == CFrameMgr::kModeHidden; }));
  EXPECT_EQ(other.Count(WM_KEYDOWN), 0);
  EXPECT_FALSE(other.IsWindowVisible());
  EXPECT_FALSE(win::GetNotifyIconRecord(frame->GetSafeHwnd(), 1, nullptr));
  EXPECT_EQ(GetAlertMgr()->GetShowAletMsg(), 0);
  // The mini-mode key does nothing in hidden mode; F2 goes back to where it came from.
  frame->SendMessage(QOM_HOTKEY, 116, 0);
  EXPECT_EQ(frame->GetMiniMode(), CFrameMgr::kModeHidden);
  frame->SendMessage(QOM_HOTKEY, 113, 0);
  EXPECT_EQ(frame->GetMiniMode(), CFrameMgr::kModeNormal);
  EXPECT_EQ(frame->GetPrevMiniMode(), CFrameMgr::kModeHidden);
  EXPECT_TRUE(other.IsWindowVisible());
  EXPECT_TRUE(win::GetNotifyIconRecord(frame->GetSafeHwnd(), 1, nullptr));
  EXPECT_EQ(GetAlertMgr()->GetShowAletMsg(), 1);

  // Without a main frame there is no mini window: mini mode stays off and says why.
  frame->SendMessage(QOM_HOTKEY, 116, 0);
  EXPECT_EQ(frame->GetMiniMode(), CFrameMgr::kModeNormal);
  EXPECT_EQ(frame->GetMiniModeWnd(), nullptr);
  EXPECT_NE(ReadLogs().find("the mini window is not available"), std::string::npos);

  // Off line the keys only change the mode values.
  frame->connected = FALSE;
  frame->SendMessage(QOM_HOTKEY, 113, 0);
  EXPECT_EQ(frame->GetMiniMode(), CFrameMgr::kModeHidden);
  EXPECT_TRUE(other.IsWindowVisible());
  frame->SendMessage(QOM_HOTKEY, 113, 0);
  EXPECT_EQ(frame->GetMiniMode(), CFrameMgr::kModeNormal);
  // Any other key is not a hot key.
  frame->SendMessage(QOM_HOTKEY, 65, 0);
  EXPECT_EQ(frame->GetMiniMode(), CFrameMgr::kModeNormal);
  other.DestroyWindow();
}

TEST_F(FrameMgrPeriphery, AChangedHotKeyIsSavedCaughtInsteadOfTheOldOneAndShownInTheMenusOnReturn) {
  InitWithHotkeys("");
  CMainFrame mainFrame;
  frame->m_arrMainFrames.push_back(&mainFrame);
  CRecordingWnd other("other");
  ASSERT_TRUE(other.CreateTop(0, 0, 50, 50));
  EXPECT_TRUE(frame->ChangeHotkey(0, 116));
  EXPECT_EQ(mainFrame.GetHotkeyText(0), "F5");
  EXPECT_EQ(mainFrame.GetHotkeyText(1), "F2");
  const std::string file = frame->GetHotkeyFile();
  EXPECT_EQ(GetHotkey(0, file.c_str(), 1), 116);
  // The old key reaches the window again; the new one is the hook's.
  other.PostMessage(WM_KEYDOWN, 112, 0);
  PumpPosted();
  EXPECT_EQ(other.Count(WM_KEYDOWN), 1);
  EXPECT_FALSE(frame->ChangeHotkey(1, 0));
  EXPECT_FALSE(frame->ChangeHotkey(1, 999));
  EXPECT_EQ(frame->GetHotkey(1), 113);

  // In mini mode (set while off line, so nothing was applied) the menus wait for the return.
  frame->connected = FALSE;
  frame->SetMiniMode(CFrameMgr::kModeMini);
  EXPECT_TRUE(frame->ChangeHotkey(1, 118));
  EXPECT_TRUE(frame->AreHotkeysChanged());
  EXPECT_EQ(mainFrame.GetHotkeyText(1), "F2");
  frame->connected = TRUE;
  frame->SetMiniMode(CFrameMgr::kModeNormal);
  EXPECT_FALSE(frame->AreHotkeysChanged());
  EXPECT_EQ(mainFrame.GetHotkeyText(1), "F7");
  // The file keeps both keys.
  EXPECT_EQ(GetHotkey(1, file.c_str(), 1), 118);
  EXPECT_EQ(GetHotkey(0, file.c_str(), 1), 116);
  frame->m_arrMainFrames.clear();
  other.DestroyWindow();
}

TEST_F(FrameMgrPeriphery, TheAlertPopupBesideTheMiniWindowStaysOnItsMonitorAndBesideTheWindow) {
  const CRect monitor(0, 0, 1280, 800);
  const CSize size(220, 64);
  struct Case {
    CPoint wanted;
    CRect mini;
    int side;
    CPoint at;
  } cases[] = {
      {{100, 100}, CRect(), 0, {100, 100}},
      // Leaving the bottom: up by its height and 16.
      {{100, 780}, CRect(), 0, {100, 700}},
      // Leaving the right edge: left by its width and 16.
      {{1200, 100}, CRect(), 0, {964, 100}},
      // Over the mini window: beside it, on the side asked for or the nearer one.
      {{500, 300}, CRect(480, 280, 700, 400), 1, {260, 300}},
      {{500, 300}, CRect(480, 280, 700, 400), 2, {700, 300}},
      {{400, 300}, CRect(480, 280, 700, 400), 0, {260, 300}},
      {{500, 300}, CRect(480, 280, 700, 400), 0, {700, 300}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlaceMiniAlert(size, c.wanted, monitor, c.mini, c.side), c.at)
        << c.wanted.x << "," << c.wanted.y << " side " << c.side;

  // Shown, hidden, updated through the frame manager.
  MiniAlertRecord record;
  std::snprintf(record.szText, sizeof record.szText, "%s", "2330 above 600");
  record.x = 100;
  record.y = 100;
  frame->ShowMiniAlert(&record);
  auto* popup = dynamic_cast<CMiniAlertDlg*>(frame->GetAlertPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsWindowVisible());
  EXPECT_EQ(popup->GetAlertText(), "2330 above 600");
  EXPECT_EQ(record.nValue, 255);
  record.nKind = MiniAlertRecord::kUpdate4;
  record.nDisplay1 = 3;
  record.nDisplay2 = 4;
  frame->ShowMiniAlert(&record);
  EXPECT_EQ(popup->GetSecondText(), "3  4");
  record.nKind = MiniAlertRecord::kHide;
  frame->ShowMiniAlert(&record);
  EXPECT_FALSE(popup->IsWindowVisible());
}

// ---- The notice popup ----

TEST_F(FrameMgrPeriphery, ALogoutNoticeReplacesAnUpgradeNoticeWithItsLinkMovedLeft) {
  ASSERT_TRUE(frame->InitPeriphery());
  EXPECT_TRUE(frame->IsNoticePopupClosed());
  PopupStyle& style = frame->GetPopupStyle(CFrameMgr::kNoticeStyle);
  style.nKind = PopupStyle::kUpgrade;
  style.text = "new things";
  style.linkText = "update";
  style.versionText = "1.2.3";
  style.nLinkCommand = 6623;
  style.nDisplayTime = 0;
  EXPECT_TRUE(frame->ShowNoticePopup());
  CNoticePopupControl* popup = frame->GetNoticePopup();
  ASSERT_NE(popup->GetSafeHwnd(), nullptr);
  EXPECT_FALSE(frame->IsNoticePopupClosed());
  EXPECT_EQ(popup->GetPopupSize(), CSize(300, 170));
  ASSERT_NE(ItemOf(popup, 6623), nullptr);
  EXPECT_EQ(ItemOf(popup, 6623)->GetRect(), CRect(112, 141, 296, 157));
  // The upgrade link's icon is the link command - 77.
  EXPECT_EQ(ItemOf(popup, 6544)->GetIcon(), 6546u);
  // A second notice while one is up shows nothing.
  EXPECT_EQ(frame->ShowNoticePopup(), 0);
  auto* box = dynamic_cast<CNoticeEdit*>(popup->GetTextBox());
  ASSERT_NE(box, nullptr);
  std::string text;
  box->GetWindowText(text);
  EXPECT_EQ(text, "new things");
  EXPECT_EQ(box->GetBkColor(), RGB(250, 250, 190));
  EXPECT_EQ(::GetWindowLongPtr(popup->GetSafeHwnd(), GWLP_USERDATA),
            reinterpret_cast<LONG_PTR>(box));

  EXPECT_EQ(frame->ShowPopupLogout("session ended"), 1);
  ASSERT_NE(popup->GetSafeHwnd(), nullptr);
  EXPECT_NE(ReadLogs().find("ShowPopupLogout: Another popup is not closed"), std::string::npos);
  EXPECT_EQ(style.nKind, PopupStyle::kLogout);
  CXTPPopupItem* link = ItemOf(popup, 6540);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->GetRect(), CRect(74, 141, 258, 157));
  EXPECT_EQ(link->GetCaption(), win::LoadStringText(37067));
  EXPECT_EQ(ItemOf(popup, 6544)->GetRect(), CRect(50, 141, 66, 159));
  EXPECT_TRUE(link->IsHyperLink());
  // Its link logs in again (command 1940 to the frame manager); the popup and its box go.
  Notify(frame.get(), XTP_PCN_ITEMCLICK, reinterpret_cast<LPARAM>(link));
  EXPECT_EQ(popup->GetSafeHwnd(), nullptr);
  EXPECT_EQ(popup->GetTextBox(), nullptr);
  EXPECT_TRUE(frame->IsNoticePopupClosed());
}

TEST_F(FrameMgrPeriphery, SystemMessageNoticesFollowThePopupSwitchAndRecordTheMessageShown) {
  ASSERT_TRUE(frame->InitPeriphery());
  CLoginInfo* login = GetLoginInfo();
  login->m_nShowPopup = 0;
  // Switched off: nothing shows, and the call says it was handled.
  EXPECT_TRUE(frame->ShowNoticePopup(PopupStyle::kSystemMessage, "body", "20261216,17",
                                     "https://msg.example.com/m?ts=@TSID", 6541));
  EXPECT_EQ(frame->GetNoticePopup()->GetSafeHwnd(), nullptr);
  login->m_nShowPopup = 1;
  login->m_nSysMsgSeqShown = 0;
  login->m_nSysMsgSeq = 0;
  ASSERT_TRUE(frame->ShowNoticePopup(PopupStyle::kSystemMessage, "body", "20261216,17",
                                     "https://msg.example.com/m?ts=@TSID", 6541));
  CNoticePopupControl* popup = frame->GetNoticePopup();
  EXPECT_EQ(frame->GetPopupStyle(0).nDisplayTime, 0u);
  EXPECT_EQ(ItemOf(popup, 6541)->GetCaption(), win::LoadStringText(37065));
  // Even its close button records the message as shown.
  Notify(frame.get(), XTP_PCN_ITEMCLICK, reinterpret_cast<LPARAM>(ItemOf(popup, 6542)));
  EXPECT_EQ(login->m_nSysMsgSeqShown, 17);
  EXPECT_EQ(login->m_nSysMsgSeq, 0);
  EXPECT_TRUE(g_opened.empty());
  // The link confirms it and opens the message page (no trade service: "@TSID" empty).
  ASSERT_TRUE(frame->ShowNoticePopup(PopupStyle::kSystemMessage, "body", "20261216,18",
                                     "https://msg.example.com/m?ts=@TSID", 6541));
  Notify(frame.get(), XTP_PCN_ITEMCLICK, reinterpret_cast<LPARAM>(ItemOf(popup, 6541)));
  EXPECT_EQ(login->m_nSysMsgSeq, 18);
  EXPECT_EQ(g_opened, std::vector<std::string>{"https://msg.example.com/m?ts="});

  // The reference is outside input: only a whole number counts.
  struct Case {
    const char* reference;
    int id;
  } cases[] = {{"20261216,17", 17},    {",,20261216,,9", 9}, {"20261216", 0},
               {"x,12abc", 0},         {"t,-1", -1},         {"", 0},
               {"t,99999999999999", 0}};
  for (const Case& c : cases) EXPECT_EQ(SystemMessageIdOf(c.reference), c.id) << c.reference;

  // A configuration notice has no link and keeps its display time; it closes by itself.
  frame->GetPopupStyle(0).nDisplayTime = 80;
  ASSERT_TRUE(frame->ShowNoticePopup(PopupStyle::kConfig, "cfg", "", "", 0));
  EXPECT_EQ(popup->GetPopupSize(), CSize(300, 130));
  EXPECT_EQ(ItemOf(popup, 6544), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return frame->IsNoticePopupClosed(); }));
  EXPECT_EQ(popup->GetTextBox(), nullptr);
}

TEST_F(FrameMgrPeriphery, DownloadedInstallersAreNeverRunAndTheVersionNoticeLogsOut) {
  ASSERT_TRUE(frame->InitPeriphery());
  const auto installer = m_install / "Download" / "setup.exe";
  std::filesystem::create_directories(installer.parent_path());
  std::ofstream(installer) << "MZ";
  {
    // Each refusal is told to the user with the file's path.
    win::CModalScript told([](const win::ModalRequest&) { return IDOK; });
    EXPECT_FALSE(frame->RunDownloadedInstaller(installer.string(), FALSE, nullptr));
    EXPECT_FALSE(frame->RunCompanionInstaller(installer.string(), FALSE, nullptr));
    ASSERT_EQ(told.Requests().size(), 2u);
    for (const auto& r : told.Requests()) {
      EXPECT_EQ(r.kind, win::ModalKind::MessageBox);
      EXPECT_NE(r.text.find(installer.string()), std::string::npos);
    }
  }
  const std::string logs = ReadLogs();
  EXPECT_NE(logs.find("running an installer is not available"), std::string::npos);
  EXPECT_NE(logs.find("the companion program is not available"), std::string::npos);
  // The program keeps running: no exit was asked for.
  PumpPosted();
  EXPECT_NE(frame->GetSafeHwnd(), nullptr);
  // The version data of a trading login is data: malformed text is logged and changes nothing.
  EXPECT_EQ(frame->UpdateVersionData("<Data><QOZ><Version><Lang>TW</Lang>"), 1);
  EXPECT_NE(ReadLogs().find("the version data does not read"), std::string::npos);

  // The version notice: the reason shown, the user logged out; "close" asks for nothing more.
  win::CModalScript close([](const win::ModalRequest& r) {
    EXPECT_EQ(r.resourceId, 385u);
    return IDCANCEL;
  });
  frame->ShowVersionDialog();
  ASSERT_EQ(close.Requests().size(), 1u);
  EXPECT_EQ(close.Requests()[0].kind, win::ModalKind::Dialog);
  EXPECT_EQ(ReadLogs().find("ShowUpdateDialog"), std::string::npos);
}

// ---- Message and warning popups ----

TEST_F(FrameMgrPeriphery, StackedPopupsGoAboveEachOtherAndStartANewColumnAtTheTop) {
  const CPoint anchor(1280, 760);
  const CSize size(320, 240);
  std::vector<CRect> open;
  std::vector<CPoint> anchors;
  for (int i = 0; i < 4; ++i) {
    const CPoint at = PlaceStackedAnchor(size, anchor, open);
    anchors.push_back(at);
    open.emplace_back(at.x - size.cx, at.y - size.cy, at.x, at.y);
  }
  EXPECT_EQ(anchors, (std::vector<CPoint>{{1280, 760}, {1280, 520}, {1280, 280}, {960, 760}}));
  // No free spot: the anchor stays.
  const std::vector<CRect> full = {CRect(0, 0, 1280, 760)};
  EXPECT_EQ(PlaceStackedAnchor(size, anchor, full), anchor);
}

TEST_F(FrameMgrPeriphery, WarningTextsAndPopupsOfTheQuoteEngine) {
  ASSERT_TRUE(frame->InitPeriphery());
  struct Case {
    int type, param;
    std::string text;
  } cases[] = {{2, 0, win::LoadStringText(64964)},
               {2, 5, "即時報價連線品質不佳，已重新連線 5 次。"},
               {1, 3, "即時報價延遲 3 秒。"},
               {3, 9, win::LoadStringText(64963)},
               {9, 1, ""}};
  for (const Case& c : cases)
    EXPECT_EQ(FormatWarningText(c.type, c.param, "qozRuvo", "/opt/q"), c.text) << c.type;

  // A second notice of a type replaces its popup; state 0 only closes it.
  frame->SetWarningTexts(4, 512, 1);
  frame->ShowWarningPopup();
  CXTPPopupControl* first = frame->GetWarningPopup(4);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(frame->GetPopupList2().size(), 1u);
  EXPECT_EQ(first->GetPopupSize(), CSize(320, 160));
  frame->SetWarningTexts(4, 600, 1);
  frame->ShowWarningPopup();
  ASSERT_EQ(frame->GetPopupList2().size(), 1u);
  EXPECT_NE(frame->GetWarningPopup(4), nullptr);
  frame->SetWarningTexts(4, 0, 0);
  frame->ShowWarningPopup();
  EXPECT_TRUE(frame->GetPopupList2().empty());
  EXPECT_EQ(frame->GetWarningPopup(4), nullptr);

  // The banner: built, but with no main frame on the screen not shown; state 0 removes it.
  frame->SetWarningTexts(2, 0, 1);
  frame->ShowWarningBanner();
  ASSERT_NE(frame->GetWarningBanner(), nullptr);
  EXPECT_EQ(frame->GetWarningBanner()->GetSafeHwnd(), nullptr);
  frame->SetWarningTexts(2, 0, 0);
  frame->ShowWarningBanner();
  EXPECT_EQ(frame->GetWarningBanner(), nullptr);
  // The system parameter silences it.
  GetSysParam()->SetMiniWarningMsg(1);
  frame->SetWarningTexts(1, 2, 1);
  frame->ShowWarningBanner();
  EXPECT_EQ(frame->GetWarningBanner(), nullptr);
  GetSysParam()->SetMiniWarningMsg(0);
}

TEST_F(FrameMgrPeriphery, AMessagePopupWithoutALinkTargetClosesOnAnyItemAndLeavesTheList) {
  ASSERT_TRUE(frame->InitPeriphery());
  PopupStyle& style = frame->GetPopupStyle(CFrameMgr::kTextPopupStyle);
  style.text = "market notice";
  style.linkText = "Subtitle";
  style.versionText = "Header only";
  style.nLinkCommand = 6541;
  style.nDisplayTime = 0;
  frame->ShowMessagePopup();
  ASSERT_EQ(frame->GetPopupList2().size(), 1u);
  CNoticePopupControl* plain = frame->GetPopupList2()[0].get();
  EXPECT_EQ(ItemOf(plain, 6541), nullptr);
  // The message's text box is in the regular font one unit larger.
  ASSERT_NE(plain->GetTextBox(), nullptr);
  ASSERT_NE(plain->GetTextBox()->GetFont(), nullptr);
  LOGFONT lf{};
  plain->GetTextBox()->GetFont()->GetLogFont(&lf);
  EXPECT_EQ(std::abs(lf.lfHeight), std::abs(XTPPaintManager()->GetRegularLogFont().lfHeight) + 1);
  std::string target;
  plain->GetWindowText(target);
  EXPECT_EQ(target, "");
  // One with a target: its link opens it, "@TSID" left out for want of a trade service.
  style.versionText = "News,https://news.example.com/a?id=@TSID";
  frame->ShowMessagePopup();
  ASSERT_EQ(frame->GetPopupList2().size(), 2u);
  CNoticePopupControl* linked = frame->GetPopupList2()[1].get();
  // Stacked above the first.
  EXPECT_EQ(linked->GetPopupPos().y, plain->GetPopupPos().y - 240);
  ASSERT_NE(ItemOf(linked, 6541), nullptr);
  Notify(frame.get(), XTP_PCN_ITEMCLICK, reinterpret_cast<LPARAM>(ItemOf(linked, 6541)));
  EXPECT_EQ(g_opened, std::vector<std::string>{"https://news.example.com/a?id="});
  ASSERT_EQ(frame->GetPopupList2().size(), 1u);
  // The plain one closes on its title as well.
  CXTPPopupItem* title = plain->GetItem(2);
  Notify(frame.get(), XTP_PCN_ITEMCLICK, reinterpret_cast<LPARAM>(title));
  EXPECT_TRUE(frame->GetPopupList2().empty());
}

// ---- The gallery menu ----

// Item 7004 of a menu becomes a gallery: w from the item's text (at least 111), three columns
// of w / 3 by 24 under item 1 spanning w, a label of the text, then items 2 to 10.
TEST_F(FrameMgrPeriphery, MenuItem7004BecomesTheGalleryOfNumbers) {
  CXTPPaintManager* pm = XTPPaintManager();
  const std::string wide = "交易委託回報視窗欄位數量設定畫面選擇項目";
  struct Case {
    std::string caption;
    int w;
  } cases[] = {
      {"Columns", 111},
      // Exactly at the edge: 112 stays 112, 111 is 111 either way.
      {std::string(14, 'x'), 112},
      {wide, pm->GetTextWidth(wide) + XTP_POPUPBAR_MARGIN_LEFT + XTP_POPUPBAR_MARGIN_RIGHT + 24},
  };
  ASSERT_EQ(pm->GetTextWidth(std::string(14, 'x')) + 28, 112);
  const std::string first = win::LoadStringText(7003);
  ASSERT_FALSE(first.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    XTP_COMMANDBARS_CREATECONTROL create;
    create.nID = 7004;
    create.strCaption = c.caption;
    ASSERT_EQ(frame->SendMessage(WM_XTP_CREATECONTROL, 0, reinterpret_cast<LPARAM>(&create)), 1);
    std::unique_ptr<CXTPControl> control(create.pControl);
    auto* gallery = dynamic_cast<CXTPControlGallery*>(control.get());
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->GetID(), 7004);
    EXPECT_EQ(gallery->GetItems()->GetId(), 7005);
    EXPECT_EQ(gallery->GetSize(pm, TRUE), CSize(c.w + GetSystemMetrics(SM_CXHTHUMB), 125));
    EXPECT_EQ(gallery->GetItems()->GetItemSize(), CSize(c.w / 3, 24));
    ASSERT_EQ(gallery->GetItemCount(), 11);
    std::vector<std::string> texts;
    for (int i = 0; i < gallery->GetItemCount(); ++i) {
      CXTPControlGalleryItem* item = gallery->GetItem(i);
      texts.push_back(item->GetCaption());
      if (!item->IsLabel()) {
        EXPECT_NE(dynamic_cast<CQOGalleryItem*>(item), nullptr) << i;
      }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{first, c.caption, "2", "3", "4", "5", "6", "7", "8",
                                               "9", "10"}));
    EXPECT_EQ(gallery->GetItem(0)->GetID(), 1);
    EXPECT_TRUE(gallery->GetItem(1)->IsLabel());
    EXPECT_EQ(gallery->GetItem(10)->GetID(), 10);

    // Where they lie once placed: item 1 over the whole width, the label's row, three rows of
    // three; the scroll bar's thumb width stays at the right.
    gallery->SetRect(CRect(CPoint(0, 0), gallery->GetSize(pm, TRUE)));
    const std::vector<CRect> rects = gallery->GetItemRects();
    const int col = c.w / 3, label = pm->GetFontHeight() + 6;
    EXPECT_EQ(rects[0], CRect(0, 0, c.w, 24));
    EXPECT_EQ(rects[1], CRect(0, 24, c.w, 24 + label));
    for (int k = 0; k < 9; ++k) {
      const int x = (k % 3) * col, y = 24 + label + (k / 3) * 24;
      EXPECT_EQ(rects[2 + k], CRect(x, y, x + col, y + 24)) << k;
    }
  }
  // Any other control is the toolkit's.
  XTP_COMMANDBARS_CREATECONTROL other;
  other.nID = 1900;
  EXPECT_EQ(frame->SendMessage(WM_XTP_CREATECONTROL, 0, reinterpret_cast<LPARAM>(&other)), 0);
  EXPECT_EQ(other.pControl, nullptr);
}

// ---- The host object ----

TEST_F(FrameMgrPeriphery, TheHostObjectAnswersForMainFrameZeroAndOpensTheQuickTradePlugIn) {
  ASSERT_TRUE(frame->InitPeriphery());
  CVexaAppImpl* host = frame->GetHostObject();
  ASSERT_NE(host, nullptr);
  host->Init(frame.get(), frame.get());
  EXPECT_EQ(host->GetFrameMgrWnd(), frame->GetSafeHwnd());
  auto* helper = host->GetQTHelperImp();
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(host->GetQTHelper(), helper);
  EXPECT_EQ(helper->GetParent(), frame.get());
  EXPECT_EQ(helper->GetDlgCtrlID(), 3);
  EXPECT_FALSE(helper->IsWindowVisible());
  // Before the first main frame: "no main frame", whatever the login.
  EXPECT_EQ(host->GetLoginState(), 2);
  EXPECT_EQ(host->GetColorService(), nullptr);

  CMainFrame first;
  frame->m_arrMainFrames.push_back(&first);
  EXPECT_EQ(host->GetLoginState(), 1);  // no stock manager, so no login is asked
  IVexaColorService* colors = host->GetColorService();
  ASSERT_NE(colors, nullptr);
  EXPECT_EQ(colors, first.GetVexaColorService());
  EXPECT_EQ(host->GetSymbolMenu(""), nullptr);
  EXPECT_FALSE(host->RunKeyAction(1, 2));
  EXPECT_EQ(host->GetAppValue("NOSUCHKEY"), "");

  // The helper is the quick-trade service: with a free slot the plug-in is opened.
  EXPECT_TRUE(frame->OpenQuickTradePlugin());
  const CPluginLibrary* record = frame->GetPluginTable()->Find("qoQuickTrade.dll");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->objects.size(), 1u);
  frame->UnloadAllPlugins();
  host->Shutdown();
  EXPECT_EQ(host->GetQTHelper(), nullptr);
}
