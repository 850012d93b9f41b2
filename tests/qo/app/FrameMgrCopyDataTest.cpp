// The frame manager's window on its own (no start-up, no main frames): the readers of the texts
// other programs and broker pages hand it, the web login hook actions, the offline logout, the
// modal-dialog keeper and the frame-wide services that need no main frame.

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "AppTestSupport.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/NoticePopup.h"
#include "qo/app/qoApp.h"
#include "qo/base/AppLog.h"
#include "qo/base/FrameCommands.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/base/Messages.h"
#include "qo/document/UserFolders.h"
#include "qo/frame/FrameLookups.h"
#include "qo/quicktrade/MiniTradeDlg.h"
#include "qo/services/ShellCmdData.h"
#include "qo/session/LoginDlg.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrQov.h"
#include "qo/session/UidMgr.h"
#include "qo/trade/UidAssocDlg.h"
#include "qo/trade/UidLoginDlg.h"
#include "qoCommon/QoCommon.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/MiniTradeBase.h"
#include "qoTrade/Order.h"
#include "support/FileText.h"
#include "win/Dialog.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Registry.h"

namespace {

namespace fs = std::filesystem;

// A frame manager window without the program's tear-down, which would end managers these tests
// never started; it writes down the hook actions it gets and its communication log records.
class CBareFrameMgr : public CFrameMgr {
 public:
  BOOL CreateHidden() {
    return CreateEx(0, g_strFrameMgrClass.c_str(), "", 0, CRect(0, 0, 0, 0), nullptr, 0);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == QOM_WEB_LOGIN_HOOK)
      hooks.emplace_back(static_cast<int>(wParam),
                         lParam ? reinterpret_cast<const char*>(lParam) : std::string("<null>"));
    // The login command is only written down: these tests run no login.
    if (message == WM_COMMAND && LOWORD(wParam) == QOC_LOGIN) {
      ++logins;
      return 0;
    }
    return CFrameMgr::WindowProc(message, wParam, lParam);
  }
  BOOL AddCommLog(int nKind, const char* text, int) override {
    commLog.push_back(std::to_string(nKind) + ":" + text);
    return TRUE;
  }
  std::string GetAccountText() const override { return account; }

  std::vector<std::pair<int, std::string>> hooks;
  int logins = 0;
  std::vector<std::string> commLog;
  std::string account;

 protected:
  void OnDestroy() override {
    RemoveTrayIcons();
    CWnd::OnDestroy();
  }
};

class FrameMgrBare : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    HMODULE resources = LoadLibrary("qoVersion.dll");
    ASSERT_NE(resources, nullptr);
    AfxSetResourceHandle(resources);
    ASSERT_TRUE(QoLog().Open(LogFolder().string().c_str(), "Qo", "QO", FALSE, TRUE));
    app = std::make_unique<CqoApp>();
    ASSERT_TRUE(app->ReadVersionInfo(""));
    app->SetProfileKey("");
    frame = std::make_unique<CBareFrameMgr>();
    app->SetFrameMgrObject(frame.get());
    ASSERT_TRUE(frame->CreateHidden());
    frame->DoModalDialog(nullptr);
    QOVSetConnState(0);
  }
  void TearDown() override {
    QOVSetConnState(0);
    app->SetFrameMgrObject(nullptr);
    frame.reset();
    app.reset();
    QoLog().Close();
    AppTest::TearDown();
  }

  // Sends the first cbData bytes of text with WM_COPYDATA, as another program does.
  void SendCopyData(const std::string& text, size_t cbData) {
    COPYDATASTRUCT data{0, static_cast<DWORD>(cbData), const_cast<char*>(text.data())};
    EXPECT_EQ(frame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), 0);
    PumpPosted();
  }

  static void ForgetWebLogin() {
    CLoginInfo* info = GetLoginInfo();
    info->m_nWebLogin = 0;
    info->m_strWebUser.clear();
    info->m_strWebValue.clear();
    info->m_strWebToken.clear();
  }

  size_t CountInLogs(const std::string& text) {
    const std::string logs = ReadLogs();
    size_t count = 0;
    for (size_t at = logs.find(text); at != std::string::npos; at = logs.find(text, at + 1))
      ++count;
    return count;
  }

  std::unique_ptr<CqoApp> app;
  std::unique_ptr<CBareFrameMgr> frame;
};

TEST_F(FrameMgrBare, CopyDataTextsGoToTheFirstReaderThatTakesThem) {
  struct Case {
    std::string text;
    size_t cbData;      // bytes sent
    const char* box;    // the hook word shown, or null
    int hook;           // the action sent as 1462, or -1
    const char* param;  // its parameter text
    int pendingKind;    // the start request kept afterwards (0: none)
    const char* symbol;
    const char* webLoginText;  // the managers' web-login text afterwards
  } cases[] = {
      {"loginYumo,a%3Dalice,more", 24, "loginYumo", 1, "a%3Dalice", 0, "",
       "loginYumo,a%3Dalice,more"},
      {"logoutYumo", 10, "logoutYumo", 2, "", 0, "", ""},
      {"reloadYumo,p", 12, "reloadYumo", 3, "p", 0, "", "before"},
      {"reloadYumo2,p", 13, "reloadYumo2", 4, "p", 0, "", "before"},
      {"reloginYumo,p", 13, "reloginYumo", 5, "p", 0, "", "before"},
      // Hook words are compared exactly; such a text falls through to the other readers.
      {"LoginYumo,x", 11, nullptr, -1, "", 0, "", "before"},
      {"ShellCmd:x,tick,2330,", 21, nullptr, -1, "", 9, "2330", "before"},
      {"ShellCmd:x,K,2330,", 18, nullptr, -1, "", 10, "2330", "before"},
      // The page kind is the second token; unknown kinds and other prefixes are dropped.
      {"ShellCmd:tick,2330,", 19, nullptr, -1, "", 0, "", "before"},
      {"ShellCmd:x,news,2330,", 21, nullptr, -1, "", 0, "", "before"},
      {"shellcmd:x,tick,2330,", 21, nullptr, -1, "", 0, "", "before"},
      // Exactly cbData bytes are read: what follows them is not part of the text.
      {"ShellCmd:x,k,2330JUNK", 17, nullptr, -1, "", 10, "2330", "before"},
      {"loginYumo,x", 9, "loginYumo", 1, "", 0, "", "loginYumo"},
      // No main frame with a symbol box: the symbol text is not taken.
      {"2330", 4, nullptr, -1, "", 0, "", "before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    GetQocMgr()->SetWebLoginText("before");
    frame->hooks.clear();
    win::CModalScript script([](const win::ModalRequest&) { return IDOK; });
    SendCopyData(c.text, c.cbData);
    if (c.box) {
      ASSERT_EQ(script.Requests().size(), 1u);
      EXPECT_EQ(script.Requests()[0].text, c.box);
      EXPECT_EQ(script.Requests()[0].owner, frame->GetSafeHwnd());
    } else {
      EXPECT_TRUE(script.Requests().empty());
    }
    if (c.hook >= 0) {
      ASSERT_EQ(frame->hooks.size(), 1u);
      EXPECT_EQ(frame->hooks[0], std::make_pair(c.hook, std::string(c.param)));
    } else {
      EXPECT_TRUE(frame->hooks.empty());
    }
    const CShellCmdData request = *GetPendingShellCmd();
    ClearPendingShellCmd();
    EXPECT_EQ(request.m_nValid ? request.m_nAction : 0, c.pendingKind);
    if (request.m_nValid) {
      EXPECT_EQ(request.m_strText, c.symbol);
    }
    EXPECT_EQ(GetQocMgr()->GetWebLoginText(), c.webLoginText);
  }
  // A record without text is ignored.
  COPYDATASTRUCT empty{0, 4, nullptr};
  EXPECT_EQ(frame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&empty)), 0);
  EXPECT_EQ(frame->SendMessage(WM_COPYDATA, 0, 0), 0);
}

TEST_F(FrameMgrBare, WebLoginHookActionsFollowTheLoginAndTheStoredValues) {
  const char* reloadLine = "trade data reload";
  struct Case {
    const char* name;
    bool loggedIn;
    int code;
    const char* params;  // URL-encoded, as the hook carries them
    bool stored;         // alice / b1 / t1 stored before
    const char* user;    // afterwards
    const char* token;
    int webLogin;
    bool loggedInAfter;
    size_t reloads;
  } cases[] = {
      {"launch", false, 0, "a%3Dalice%26b%3Db1%26c%3Dt1", false, "alice", "t1", 1, false, 0},
      {"launch while logged in", true, 0, "a%3Dalice%26c%3Dt1", false, "", "", 0, true, 0},
      {"login hook without the web login dialog", false, 1, "a%3Dalice", false, "", "", 0, false,
       0},
      {"another user's logout", true, 2, "a%3Dbob", true, "alice", "t1", 0, true, 0},
      {"logout", true, 2, "a%3Dalice", true, "alice", "t1", 0, false, 0},
      {"logout without a user", true, 2, "", true, "alice", "t1", 0, false, 0},
      {"reload", false, 3, "a%3Dcarol%26c%3Dt9", false, "carol", "t9", 1, false, 1},
      {"second reload", true, 4, "c%3Dt2", true, "alice", "t2", 1, true, 1},
      {"relogin, nothing new", true, 5, "a%3Dalice%26b%3Db1%26c%3Dt1", true, "alice", "t1", 0, true,
       0},
      {"relogin with a new token", true, 5, "a%3Dalice%26b%3Db1%26c%3Dt2", true, "alice", "t2", 1,
       true, 1},
      {"relogin with a new second value", true, 5, "a%3Dalice%26b%3Db2%26c%3Dt1", true, "alice",
       "t1", 1, true, 1},
      {"relogin without a token", true, 5, "a%3Dalice%26b%3Db2", true, "alice", "t1", 0, true, 0},
      {"relogin of another user", true, 5, "a%3Dbob%26c%3Dt2", true, "alice", "t1", 0, true, 0},
      {"relogin while logged out", false, 5, "a%3Dalice%26c%3Dt3", false, "alice", "t3", 1, false,
       0},
      {"unknown action", true, 9, "a%3Dalice", false, "", "", 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetWebLogin();
    if (c.stored) {
      GetLoginInfo()->WebUser("alice");
      GetLoginInfo()->WebValue("b1");
      GetLoginInfo()->WebToken("t1");
    }
    QOVSetConnState(c.loggedIn ? 2 : 0);
    const size_t reloadsBefore = CountInLogs(reloadLine);
    EXPECT_EQ(frame->SendMessage(QOM_WEB_LOGIN_HOOK, c.code, reinterpret_cast<LPARAM>(c.params)),
              1);
    EXPECT_EQ(GetLoginInfo()->WebUser(), c.user);
    EXPECT_EQ(GetLoginInfo()->WebToken(), c.token);
    EXPECT_EQ(GetLoginInfo()->m_nWebLogin, c.webLogin);
    EXPECT_EQ(QOVGetConnState() != 0, c.loggedInAfter);
    EXPECT_EQ(CountInLogs(reloadLine) - reloadsBefore, c.reloads);
  }
  // The parameters carry login values: no log line holds them.
  EXPECT_EQ(ReadLogs().find("alice"), std::string::npos);
}

TEST_F(FrameMgrBare, WebLaunchStartsTheLoginThroughTheActiveTradeServicesSettings) {
  // No active trade service: the values are kept, no login starts.
  EXPECT_EQ(frame->SendMessage(QOM_WEB_LOGIN_HOOK, 0, reinterpret_cast<LPARAM>("a%3Dalice")), 1);
  PumpPosted();
  EXPECT_EQ(frame->logins, 0);
  EXPECT_EQ(GetLoginInfo()->WebUser(), "alice");

  ASSERT_TRUE(DealMgr()->SetActService("WEBTS"));
  EXPECT_EQ(frame->SendMessage(QOM_WEB_LOGIN_HOOK, 0, reinterpret_cast<LPARAM>("a%3Dalice")), 1);
  PumpPosted();
  EXPECT_EQ(frame->logins, 1);
  const CTradeSvcSetting* setting = GetTradeSvcSetting("WEBTS");
  ASSERT_NE(setting, nullptr);
  EXPECT_EQ(setting->LaunchLoginPending(), 1);

  // Logged in already: nothing more.
  QOVSetConnState(2);
  EXPECT_EQ(frame->SendMessage(QOM_WEB_LOGIN_HOOK, 0, reinterpret_cast<LPARAM>("a%3Dalice")), 1);
  PumpPosted();
  EXPECT_EQ(frame->logins, 1);
}

TEST_F(FrameMgrBare, OfflineLogoutEndsALoginAndTellsTheServiceText) {
  const std::string text = win::LoadStringText(37224);
  ASSERT_FALSE(text.empty());
  for (bool loggedIn : {false, true}) {
    SCOPED_TRACE(loggedIn);
    QOVSetConnState(loggedIn ? 2 : 0);
    const size_t before = CountInLogs("Do Offline logout");
    EXPECT_EQ(frame->SendMessage(QOM_SERVICE_OFFLINE, 0, 0), 1);
    EXPECT_EQ(CountInLogs("Do Offline logout"), before + 1);
    EXPECT_EQ(QOVGetConnState(), 0);
    // Without a last service text the default text goes to the logout notice.
    const PopupStyle& notice = frame->GetPopupStyle(CFrameMgr::kNoticeStyle);
    EXPECT_EQ(notice.nKind, PopupStyle::kLogout);
    EXPECT_EQ(notice.text, text);
  }
}

TEST_F(FrameMgrBare, ModalDialogKeeperHoldsOneDialogAtATime) {
  CFrameMgr fresh;
  EXPECT_TRUE(CFrameMgrHost::IsBusyMark(fresh.GetModalDialog())) << "busy until start-up ends";
  EXPECT_FALSE(fresh.IsLoginDialogModal(FALSE));
  EXPECT_EQ(fresh.DoModalDialog(nullptr), 1);
  EXPECT_EQ(fresh.GetModalDialog(), nullptr);

  CDialog outer, inner;
  outer.SetTemplate(WS_POPUP | WS_CAPTION, 100, 60, "outer");
  inner.SetTemplate(WS_POPUP | WS_CAPTION, 100, 60, "inner");
  CLoginDlg login(frame.get());
  std::vector<std::string> seen;
  win::CModalScript script([&](const win::ModalRequest& r) {
    CWnd* dlg = CWnd::FromHandlePermanent(r.window);
    seen.push_back(std::string(frame->GetModalDialog() == dlg ? "kept " : "not kept ") +
                   (frame->IsLoginDialogModal(FALSE) ? "login" : "other"));
    if (dlg == &outer) {
      // A dialog run from inside another: the keeper hands back to the outer one after it.
      EXPECT_EQ(frame->DoModalDialog(&inner), IDOK);
      seen.push_back(frame->GetModalDialog() == &outer ? "outer again" : "outer lost");
    }
    return dlg == &login ? IDCANCEL : IDOK;
  });
  EXPECT_EQ(frame->DoModalDialog(&outer), IDOK);
  EXPECT_EQ(frame->GetModalDialog(), nullptr);
  EXPECT_EQ(frame->DoModalDialog(&login), IDCANCEL);
  EXPECT_EQ(frame->GetModalDialog(), nullptr);
  EXPECT_FALSE(frame->IsLoginDialogModal(FALSE)) << "the login dialog has gone";
  EXPECT_EQ(seen,
            (std::vector<std::string>{"kept other", "kept other", "outer again", "kept login"}));
}

TEST_F(FrameMgrBare, ActiveReportOptionsTakeOnlyTwoDigits) {
  const std::string settings = "Software\\Qozu\\qozRuvo\\QOZ\\Settings";
  struct Case {
    const char* text;
    int automatic, sound;  // login items 19 and 22 afterwards
    bool written;
  } cases[] = {{"10", 1, 0, true},    {"03", 0, 3, true},   {"1", 12, 1, false},
               {"123", 12, 1, false}, {"x1", 12, 1, false}, {"", 12, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RegDeleteKey(HKEY_CURRENT_USER, settings.c_str());
    GetLoginInfo()->SetLoginInfoInt19(12);
    GetLoginInfo()->SetLoginInfoInt22(1);
    frame->ApplyActReportOptions(c.text);
    EXPECT_EQ(GetLoginInfo()->GetLoginInfoInt19(), c.automatic);
    EXPECT_EQ(GetLoginInfo()->GetLoginInfoInt22(), c.sound);
    DWORD automatic = 99, sound = 99;
    EXPECT_EQ(win::RegReadDword(HKEY_CURRENT_USER, settings, "ActReportAuto", automatic),
              c.written);
    EXPECT_EQ(win::RegReadDword(HKEY_CURRENT_USER, settings, "ActReportSound", sound), c.written);
    if (c.written) {
      EXPECT_EQ(static_cast<int>(automatic), c.automatic);
      EXPECT_EQ(static_cast<int>(sound), c.sound);
    }
  }
}

TEST_F(FrameMgrBare, ActiveReportWarningIsLoggedOncePerSerialNumber) {
  // The warning may come from a worker; the flush runs on the UI thread.
  std::thread worker([&] {
    frame->SetActReportWarning(7, "first");
    frame->SetActReportWarning(7, "first again");
  });
  worker.join();
  frame->FlushActReportWarning();
  frame->FlushActReportWarning();
  frame->SetActReportWarning(7, "same serial");
  frame->FlushActReportWarning();
  frame->SetActReportWarning(8, "second");
  frame->FlushActReportWarning();
  EXPECT_EQ(frame->commLog, (std::vector<std::string>{"0:first", "0:second"}));
}

TEST_F(FrameMgrBare, PerAccountFlagChangesOnlyForOtherValues) {
  EXPECT_EQ(frame->IsSaveSettingByAccount(), 0);
  frame->SetSaveSettingByAccount(0);
  EXPECT_EQ(frame->GetSaveSettingByAccountFlag(), 1) << "the per-account mode: nothing changes";
  frame->SetSaveSettingByAccount(2);
  EXPECT_EQ(frame->GetSaveSettingByAccountFlag(), 2);
  EXPECT_EQ(frame->IsSaveSettingByAccount(), 0) << "still not kept per account";
}

TEST_F(FrameMgrBare, UserFilesCopyBetweenTheSharedAndTheAccountFolder) {
  CUserFolders* folders = GetUserFolders();
  ASSERT_TRUE(folders->SetRootFromModule(AfxGetInstanceHandle()));
  const fs::path shared = m_install / "User";
  auto write = [](const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
  };
  write(shared / "Page" / "a.qop", "page");
  write(shared / "Layout" / "sub" / "b.qoa", "layout");
  write(shared / "Data" / "SysParam.xml", "shared params");
  write(shared / "Data" / "Other.xml", "not copied");

  frame->account.clear();
  frame->CopyUserFiles(TRUE);
  EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 3)
      << "without an account nothing is copied";

  frame->account = "u1";
  frame->CopyUserFiles(TRUE);
  const fs::path own = shared / "u1";
  EXPECT_EQ(ReadAll(own / "Page" / "a.qop"), "page");
  EXPECT_EQ(ReadAll(own / "Layout" / "sub" / "b.qoa"), "layout");
  EXPECT_EQ(ReadAll(own / "Data" / "SysParam.xml"), "shared params");
  EXPECT_FALSE(fs::exists(own / "Data" / "Other.xml"));

  write(own / "Data" / "SysParam.xml", "account params");
  frame->CopyUserFiles(FALSE);
  EXPECT_EQ(ReadAll(shared / "Data" / "SysParam.xml"), "account params");

  // The account comes from the login answer: it names one folder below the shared one.
  frame->account = "..\\..\\escape";
  frame->CopyUserFiles(TRUE);
  EXPECT_FALSE(fs::exists(m_install / "escape"));
  EXPECT_FALSE(fs::exists(m_install.parent_path() / "escape"));
}

TEST_F(FrameMgrBare, ModelessDialogIsMadeOnceAndBroughtBack) {
  EXPECT_FALSE(frame->ShowModelessDialog(nullptr, 375));
  CDialog dlg;
  dlg.SetTemplate(WS_POPUP | WS_CAPTION, 100, 60, "tool");
  ASSERT_TRUE(frame->ShowModelessDialog(&dlg, 0));
  const HWND first = dlg.GetSafeHwnd();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(dlg.IsWindowVisible());
  EXPECT_EQ(dlg.GetOwner(), frame.get());
  dlg.ShowWindow(SW_HIDE);
  ASSERT_TRUE(frame->ShowModelessDialog(&dlg, 0));
  EXPECT_EQ(dlg.GetSafeHwnd(), first) << "made once";
  EXPECT_TRUE(dlg.IsWindowVisible());
  dlg.DestroyWindow();
}

// The trade-pane commands of a main frame act on the trade service its docking pane names.
TEST_F(FrameMgrBare, TradePaneCommandsReachTheServiceOfThePane) {
  CUidMgr* service = GetUidMgrArray().AddTradeService("TS7");
  GetUidMgrArray().AddUid("TS7", "U1", "");
  GetUidMgrArray().AddUid("TS7", "U2", "");
  service->SetLoginState("U2", 1);
  service->SetCurrentUid("U2");
  const std::string orderDialog = "the order dialog not available";
  std::vector<UINT> dialogs;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::Dialog) dialogs.push_back(r.resourceId);
    return IDCANCEL;
  });

  // A user id not logged in needs its login dialog first; cancelled, the service keeps its id.
  frame->RunListItem("TS7", "U1", frame.get());
  EXPECT_EQ(dialogs, std::vector<UINT>{CUidLoginDlg::IDD});
  EXPECT_EQ(service->GetCurrentUid(), "U2");
  // The id in use, an unknown id, an unknown service and an empty pane change nothing.
  frame->RunListItem("TS7", "U2", frame.get());
  frame->RunListItem("TS7", "U9", frame.get());
  frame->RunListItem("TS8", "U1", frame.get());
  frame->RunListItem("", "U1", frame.get());
  EXPECT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(service->GetCurrentUid(), "U2");

  // The pane command opens the association dialog only for a service with user ids.
  frame->RunDockPaneCommand("TS7", frame.get());
  EXPECT_EQ(dialogs, (std::vector<UINT>{CUidLoginDlg::IDD, CUidAssocDlg::IDD}));
  frame->RunDockPaneCommand("TS8", frame.get());
  frame->RunDockPaneCommand("", frame.get());
  EXPECT_EQ(dialogs.size(), 2u);
  EXPECT_TRUE(script.Errors().empty());

  // The tool command shows the full mini trade window, and hides it again.
  frame->ShowToolDialog(frame.get());
  CMiniTradeDlg* mini = frame->GetMiniTradeDlg(0);
  ASSERT_NE(mini, nullptr);
  EXPECT_TRUE(mini->IsWindowVisible());
  EXPECT_EQ(mini->GetOwnerWnd(), frame.get());
  frame->ShowToolDialog(frame.get());
  EXPECT_EQ(frame->GetMiniTradeDlg(0), mini) << "made once";
  EXPECT_FALSE(mini->IsWindowVisible());
  EXPECT_EQ(CountInLogs(orderDialog), 0u);
  EXPECT_EQ(CountInLogs("the tool dialog is not available"), 0u);
  GetUidMgrArray().ClearTradeService("TS7", TRUE);
}

// The two mini trade windows: none without a main frame; an order handed in opens the full one
// on its panel; a trade login change hides them.
TEST_F(FrameMgrBare, TheMiniTradeWindowsNeedAMainFrameAndTakeOrders) {
  COrder order;
  order.m_nDealType = DEAL_FUTURE;
  order.m_nTradeType = 5;
  order.m_nSide = NX_SIDE_BUY;
  order.m_strSymbol = "FITX00.TF";
  order.m_dPrice = 17000;
  EXPECT_EQ(frame->ToggleMiniTrade(nullptr, 1), 0);
  EXPECT_EQ(frame->OpenMiniTradeWithOrder(&order, nullptr), 0);
  EXPECT_EQ(frame->OpenMiniTradeWithOrder(nullptr, frame.get()), 0);
  EXPECT_EQ(frame->GetMiniTradeDlg(0), nullptr);

  EXPECT_EQ(frame->OpenMiniTradeWithOrder(&order, frame.get()), 1);
  CMiniTradeDlg* full = frame->GetMiniTradeDlg(0);
  ASSERT_NE(full, nullptr);
  EXPECT_TRUE(full->IsWindowVisible());
  const std::vector<HWND> filtered = qoGetFilterHwnds();
  EXPECT_NE(std::find(filtered.begin(), filtered.end(), full->GetSafeHwnd()), filtered.end())
      << "in the common library's message filter";
  ASSERT_NE(full->Panels().SelectedPanel(), nullptr);
  EXPECT_EQ(full->Panels().SelectedPanel()->GetTradeType(), TRADE_FUTURE);

  EXPECT_EQ(frame->ToggleMiniTrade(frame.get(), 1), 1);
  CMiniTradeDlg* restricted = frame->GetMiniTradeDlg(1);
  ASSERT_NE(restricted, nullptr);
  EXPECT_EQ(restricted->GetVariant(), MINI_TRADE_RESTRICTED);
  EXPECT_TRUE(restricted->IsWindowVisible());
  frame->OnMiniTradeLoginChanged("TS7", 0);
  EXPECT_FALSE(full->IsWindowVisible());
  EXPECT_FALSE(restricted->IsWindowVisible());
  // A window the desktop destroyed is made again.
  restricted->DestroyWindow();
  EXPECT_EQ(frame->ToggleMiniTrade(frame.get(), 1), 1);
  ASSERT_NE(frame->GetMiniTradeDlg(1), nullptr);
  EXPECT_TRUE(frame->GetMiniTradeDlg(1)->IsWindowVisible());
}

// The main frames' menus show the frame manager's hot keys, also the changed ones.
TEST_F(FrameMgrBare, MainFramesReadTheFrameManagersHotKeys) {
  EXPECT_EQ(GetMiniModeHotKey(0), frame->GetHotkey(0));
  EXPECT_EQ(GetMiniModeHotKey(1), frame->GetHotkey(1));
  EXPECT_NE(GetMiniModeHotKey(0), 0);
  ASSERT_TRUE(frame->ChangeHotkey(1, 120));
  EXPECT_EQ(GetMiniModeHotKey(1), 120);
  EXPECT_EQ(GetMiniModeHotKey(2), 0);
  app->SetFrameMgrObject(nullptr);
  EXPECT_EQ(GetMiniModeHotKey(0), 0) << "no frame manager";
  app->SetFrameMgrObject(frame.get());
}

}  // namespace
