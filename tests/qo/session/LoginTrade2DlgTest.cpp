// The trade login dialog driven as a customer would (fields set, OK pressed) through the trade
// login command: against the loopback broker for logins, refusals and a cancelled login, and
// against the test connector for the broker's error codes.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "DialogTexts.h"
#include "BrokerSecrets.h"
#include "BrokerServer.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/Messages.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionHost.h"
#include "TradeLoginDlgDriver.h"
#include "TradeLoginTestSupport.h"
#include "qo/session/LoginTrade2Dlg.h"
#include "qoTrade/DealMgr.h"
#include "qoUI/BalloonEdit.h"
#include "support/TradeSvcSettings.h"
#include "tsRuvo/TradeSrvLogs.h"
#include "win/ModalHook.h"
#include "win/TextUtil.h"
#include "win/Module.h"

namespace {

using Dlg = CLoginTrade2Dlg;

std::string ReadAllText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Res(UINT id) { return win::LoadStringText(id); }

std::string Item(Dlg& dlg, int id) { return DlgItemText(dlg, id); }

bool Visible(Dlg& dlg, int id) { return dlg.GetDlgItem(id)->IsWindowVisible(); }

CComboBox* Branches(Dlg& dlg) { return static_cast<CComboBox*>(dlg.GetDlgItem(Dlg::kBranchCombo)); }

// Runs the login command of the service with the dialog scripted by onDialog; message boxes are
// answered OK and recorded.
class CDialogRun {
 public:
  int Run(CMgrNX2& mgr, int index, const std::function<int(Dlg&)>& onDialog) {
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind != win::ModalKind::Dialog) {
        boxes.push_back(r.text);
        return IDOK;
      }
      ++dialogs;
      EXPECT_EQ(r.resourceId, Dlg::IDD);
      return onDialog(*static_cast<Dlg*>(CWnd::FromHandlePermanent(r.window)));
    });
    const int result = mgr.DoTradeConnect(index, 0);
    errors = script.Errors();
    return result;
  }
  std::vector<std::string> boxes, errors;
  int dialogs = 0;
};

constexpr char kPersonalLogin[] = "A12345-07";
constexpr char kAccountLogin[] = "B123-9";

class LoginTrade2DlgTest : public CTradeLoginFixture {
 protected:
  void SetUp() override {
    tsbroker::CBrokerSecrets secrets;
    std::string error;
    ASSERT_TRUE(tsbroker::LoadBrokerSecrets(QO_SHIPPED_TS_CONFIG, &secrets, &error)) << error;
    tsbroker::CBrokerOptions options;
    options.accounts = {{kPersonalLogin, kTradePassword}, {kAccountLogin, kTradePassword}};
    m_broker = std::make_unique<tsbroker::CBrokerServer>(secrets, options);
    ASSERT_TRUE(m_broker->Start(&error)) << error;
    std::string config = ReadAllText(QO_SHIPPED_TS_CONFIG);
    config = std::regex_replace(config, std::regex("127\\.0\\.0\\.1:18450"),
                                "127.0.0.1:" + std::to_string(m_broker->Port()));
    m_config = (QoTestScratch() / "tsRuvo.xml").string();
    std::ofstream(m_config, std::ios::binary) << config;
    CTradeLoginFixture::SetUp();
    // The dialog itself, run through the frame manager.
    Mgr().SetTradeLoginUi(&m_dialogUi);
    Setting().m_strTradePWD.clear();
  }
  void TearDown() override {
    CTradeLoginFixture::TearDown();
    NXPFini();
    if (m_broker) m_broker->Stop();
  }
  // RUVO: personal id and account logins at two branches; SOLO: futures accounts only; NOBR: no
  // broker record; NOMT: no login method.
  std::string ProxySettings() override {
    return "[Proxy]\nConnector=tsRuvo\nConnectorConfig=" + m_config +
           "\n[Services]\nCount=4\n"
           "[Service1]\nID=RUVO\nName=Ruvo\nBroker=9A95,Ruvo Securities\nLoginMethods=3\n"
           "BranchCount=2\nBranch1=B,Main\nBranch2=C,Second\n"
           "[Service2]\nID=SOLO\nName=Solo\nBroker=9A96,Solo\nLoginMethods=4\n"
           "[Service3]\nID=NOBR\nName=NoBroker\nLoginMethods=1\n"
           "[Service4]\nID=NOMT\nName=NoMethod\nBroker=9A97,NoMethod\n";
  }
  std::string TradeLogSince(std::size_t from) {
    const std::string all = ReadAllText(TradeSrvTradeLog().GetFilePath());
    return from < all.size() ? all.substr(from) : std::string();
  }
  std::size_t TradeLogSize() { return ReadAllText(TradeSrvTradeLog().GetFilePath()).size(); }
  void ExpectNoSecretLogged() {
    const std::string log = LogText();
    for (const char* secret : {kTradePassword, "wrong-pw", "A12345", "B123"})
      EXPECT_EQ(log.find(secret), std::string::npos) << secret << "\n" << log;
  }

  std::unique_ptr<tsbroker::CBrokerServer> m_broker;
  CDialogTradeLoginUi m_dialogUi;
  std::string m_config;
};

TEST_F(LoginTrade2DlgTest, PersonalIdLoginSplitsTheSerialAndShowsItAgain) {
  CDialogRun run;
  const int result = run.Run(Mgr(), 0, [&](Dlg& dlg) -> int {
    EXPECT_FALSE(dlg.IsSingleMethod());
    EXPECT_TRUE(Visible(dlg, Dlg::kMethodRadio1));
    EXPECT_TRUE(Visible(dlg, Dlg::kMethodRadio1 + 1));
    EXPECT_FALSE(dlg.GetDlgItem(Dlg::kMethodRadio1 + 2)->IsWindowEnabled());
    EXPECT_EQ(dlg.GetSelectedMethod(), 2) << "the login record's method";
    std::string caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(caption, "Ruvo Securities");
    auto* password = static_cast<CBalloonEdit*>(dlg.GetDlgItem(Dlg::kPasswordEdit));
    EXPECT_EQ(password->GetBalloonText(), Res(38981) + "\n" + Res(38982));
    EXPECT_NE(password->GetPasswordChar(), 0);
    ChooseMethod(dlg, 0);
    EXPECT_TRUE(Visible(dlg, Dlg::kIdEdit1));
    EXPECT_FALSE(Visible(dlg, Dlg::kIdEdit1 + 1));
    EXPECT_FALSE(Visible(dlg, Dlg::kBranchCombo));
    dlg.SetDlgItemText(Dlg::kIdEdit1, (std::string(" ") + kPersonalLogin + " ").c_str());
    dlg.SetDlgItemText(Dlg::kPasswordEdit, kTradePassword);
    PressOk(dlg);
    return IDCANCEL;  // the dialog ended itself after the login
  });
  ASSERT_EQ(result, 1) << Mgr().GetLastError();
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_TRUE(run.errors.empty());
  EXPECT_EQ(Mgr().TradeConnState(0), 2);
  EXPECT_EQ(Setting().m_nTradeMethod, 1);
  EXPECT_EQ(Setting().m_strTradePID, "A12345");
  EXPECT_EQ(Setting().m_strLoginSerial, "-07");
  ITSObject* object = Mgr().GetTSObject(0);
  ASSERT_NE(object, nullptr);
  // The customer's account and the futures and options, Hong Kong and emerging-stock accounts
  // the broker keeps beside it.
  ASSERT_EQ(object->GetAccCount(), 4);
  NXP_ACCOUNT_RECORD account;
  ASSERT_TRUE(object->GetAccount(0, &account));
  EXPECT_STREQ(account.szAccount, kPersonalLogin);
  ASSERT_TRUE(object->GetAccount(2, &account));
  EXPECT_EQ(std::string(account.szAccount), std::string(kPersonalLogin) + "-F");

  // Logged out, the next dialog shows the id with its serial again.
  ASSERT_EQ(Mgr().Connect(0, 0, 1), 1);
  ASSERT_EQ(Mgr().TradeConnState(0), 0);
  CDialogRun again;
  EXPECT_EQ(again.Run(Mgr(), 0,
                      [&](Dlg& dlg) {
                        EXPECT_EQ(dlg.GetSelectedMethod(), 1);
                        EXPECT_EQ(Item(dlg, Dlg::kIdEdit1), kPersonalLogin);
                        EXPECT_TRUE(Item(dlg, Dlg::kPasswordEdit).empty());
                        return IDCANCEL;
                      }),
            0);
  EXPECT_EQ(again.dialogs, 1);
  ExpectNoSecretLogged();
}

TEST_F(LoginTrade2DlgTest, ALoginAnExternalLaunchAskedForGoesOnByItself) {
  CScopedTradeSvcSettings settings;
  const std::string previous = DealMgr()->GetActServiceTSID();
  ASSERT_TRUE(DealMgr()->SetActService("RUVO"));
  CTradeSvcSetting* setting = settings.Get("RUVO");
  setting->SetLaunchLoginPending(1);
  CDialogRun run;
  const int result = run.Run(Mgr(), 0, [&](Dlg& dlg) -> int {
    EXPECT_EQ(setting->LaunchLoginPending(), 0) << "taken by the dialog";
    ChooseMethod(dlg, 0);
    dlg.SetDlgItemText(Dlg::kIdEdit1, kPersonalLogin);
    dlg.SetDlgItemText(Dlg::kPasswordEdit, kTradePassword);
    // Nobody presses OK: the dialog's own timer starts the login.
    EXPECT_TRUE(PumpUntil([&] { return Mgr().TradeConnState(0) == 2; }));
    return IDCANCEL;
  });
  EXPECT_EQ(result, 1) << Mgr().GetLastError();
  EXPECT_EQ(Mgr().TradeConnState(0), 2);
  if (!previous.empty()) DealMgr()->SetActService(previous);
}

// The focus timer (timer 2, due 100 ms after the dialog opened) focuses the id edit when it is
// empty, else the password edit. On a busy machine it comes late: a user who clicked into a box
// and began typing there keeps the focus, and the rest of the keys land where the first did.
TEST_F(LoginTrade2DlgTest, TheLateFocusTimerLeavesTheFocusInTheBoxTheUserTypesIn) {
  constexpr UINT_PTR kFocusTimer = 2;
  CDialogRun run;
  run.Run(Mgr(), 0, [&](Dlg& dlg) -> int {
    ChooseMethod(dlg, 0);
    CWnd* id = dlg.GetDlgItem(Dlg::kIdEdit1);
    CWnd* password = dlg.GetDlgItem(Dlg::kPasswordEdit);
    dlg.SetDlgItemText(Dlg::kIdEdit1, "");
    // Nothing typed yet: the empty id edit takes the focus.
    password->SetFocus();
    dlg.SendMessage(WM_TIMER, kFocusTimer);
    EXPECT_EQ(::GetFocus(), id->GetSafeHwnd());
    return IDCANCEL;
  });
  CDialogRun typed;
  typed.Run(Mgr(), 0, [&](Dlg& dlg) -> int {
    ChooseMethod(dlg, 0);
    CWnd* id = dlg.GetDlgItem(Dlg::kIdEdit1);
    // The first key of the id typed into its edit before the timer.
    id->SetFocus();
    dlg.SetDlgItemText(Dlg::kIdEdit1, (Item(dlg, Dlg::kIdEdit1) + "A").c_str());
    dlg.SendMessage(WM_TIMER, kFocusTimer);
    EXPECT_EQ(::GetFocus(), id->GetSafeHwnd());
    return IDCANCEL;
  });
  EXPECT_EQ(typed.dialogs, 1);
  // A click before the timer into the box the timer would not choose: nothing typed yet, and the
  // box keeps the focus the click gave it.
  CDialogRun clicked;
  clicked.Run(Mgr(), 0, [&](Dlg& dlg) -> int {
    const bool idEmpty = win::Trim(Item(dlg, Dlg::kIdEdit1)).empty();
    CWnd* box = dlg.GetDlgItem(idEmpty ? Dlg::kPasswordEdit : Dlg::kIdEdit1);
    CRect rect;
    box->GetWindowRect(&rect);
    SetCursorPos(rect.CenterPoint().x, rect.CenterPoint().y);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof in[0]);
    EXPECT_TRUE(PumpUntil([&] { return ::GetFocus() == box->GetSafeHwnd(); }));
    dlg.SendMessage(WM_TIMER, kFocusTimer);
    EXPECT_EQ(::GetFocus(), box->GetSafeHwnd());
    return IDCANCEL;
  });
  EXPECT_EQ(clicked.dialogs, 1);
}

TEST_F(LoginTrade2DlgTest, MissingFieldsAreRefusedBeforeAnythingIsSent) {
  Setting().m_strTradeBID = "C";
  CDialogRun run;
  std::size_t tradeFrom = 0;
  const int result = run.Run(Mgr(), 0, [&](Dlg& dlg) -> int {
    // The connector, and with it its log, started with the command.
    EXPECT_FALSE(TradeSrvTradeLog().GetFilePath().empty());
    tradeFrom = TradeLogSize();
    // The branch list names each branch; the login record's branch is chosen.
    CComboBox* branches = Branches(dlg);
    EXPECT_EQ(branches->GetCount(), 2);
    std::string first;
    branches->GetLBText(0, first);
    EXPECT_EQ(first, "Main-B");
    EXPECT_EQ(branches->GetCurSel(), 1);
    EXPECT_TRUE(Visible(dlg, Dlg::kBranchCombo));

    struct Case {
      const char* what;
      const char* id;
      const char* password;
      bool noBranch;
      UINT message;
    };
    const Case cases[] = {
        {"empty id", "  ", kTradePassword, false, 59387},
        {"empty password", "123-9", " ", false, 59388},
        {"no branch", "123-9", kTradePassword, true, 37091},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      run.boxes.clear();
      dlg.SetDlgItemText(Dlg::kIdEdit1 + 1, c.id);
      dlg.SetDlgItemText(Dlg::kPasswordEdit, c.password);
      branches->SetCurSel(c.noBranch ? -1 : 0);
      PressOk(dlg);
      EXPECT_EQ(run.boxes, std::vector<std::string>{Res(c.message)});
      EXPECT_EQ(Mgr().TradeConnState(0), 0);
      EXPECT_EQ(Item(dlg, IDOK), Res(37074));
      EXPECT_FALSE(dlg.IsEnded());
    }
    // Read from the broker, not the shared log folder that parallel tests write to too.
    EXPECT_EQ(m_broker->PagePosts("eQueryAct.aspx"), 0);

    // With the branch chosen the account login goes through.
    run.boxes.clear();
    branches->SetCurSel(0);
    dlg.SetDlgItemText(Dlg::kIdEdit1 + 1, "123-9");
    dlg.SetDlgItemText(Dlg::kPasswordEdit, kTradePassword);
    PressOk(dlg);
    return IDCANCEL;
  });
  ASSERT_EQ(result, 1) << Mgr().GetLastError();
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(Mgr().TradeConnState(0), 2);
  EXPECT_EQ(m_broker->PagePosts("eQueryAct.aspx"), 1);
  EXPECT_NE(TradeLogSince(tradeFrom).find("eQueryAct.aspx"), std::string::npos);
  EXPECT_EQ(Setting().m_strTradeBID, "B");
  EXPECT_EQ(Setting().m_strTradeIVACNO, "123");
  EXPECT_EQ(Mgr().TradeUid(0, ""), kAccountLogin);
  ExpectNoSecretLogged();
}

TEST_F(LoginTrade2DlgTest, RefusedPasswordShowsTheBrokersWordsAndClearsThePassword) {
  CDialogRun run;
  const int result = run.Run(Mgr(), 0, [&](Dlg& dlg) -> int {
    dlg.SetDlgItemText(Dlg::kIdEdit1 + 1, "123-9");
    dlg.SetDlgItemText(Dlg::kPasswordEdit, "wrong-pw");
    PressOk(dlg);
    const std::string log = Item(dlg, Dlg::kLogEdit);
    EXPECT_NE(log.find(Res(37080)), std::string::npos) << log;
    EXPECT_NE(log.find("password refused"), std::string::npos) << log;
    EXPECT_EQ(log.find("wrong-pw"), std::string::npos) << log;
    EXPECT_EQ(run.boxes.size(), 1u);
    for (const std::string& box : run.boxes)
      EXPECT_NE(box.find("password refused"), std::string::npos) << box;
    EXPECT_TRUE(Item(dlg, Dlg::kPasswordEdit).empty());
    EXPECT_EQ(Item(dlg, IDOK), Res(37074));
    EXPECT_TRUE(dlg.GetDlgItem(IDCANCEL)->IsWindowEnabled());
    EXPECT_EQ(Mgr().TradeConnState(0), 0);

    // Another try with the right password logs in.
    dlg.SetDlgItemText(Dlg::kPasswordEdit, kTradePassword);
    PressOk(dlg);
    return IDCANCEL;
  });
  EXPECT_EQ(result, 1) << Mgr().GetLastError();
  EXPECT_EQ(Mgr().TradeConnState(0), 2);
  ExpectNoSecretLogged();
}

TEST_F(LoginTrade2DlgTest, OkWhileTheLoginWaitsCancelsIt) {
  m_broker->SetFault(tsbroker::CBrokerFault::Silent);
  CDialogRun run;
  const int result = run.Run(Mgr(), 0, [&](Dlg& dlg) -> int {
    dlg.SetDlgItemText(Dlg::kIdEdit1 + 1, "123-9");
    dlg.SetDlgItemText(Dlg::kPasswordEdit, kTradePassword);
    // The second press arrives while the first waits for the broker.
    dlg.PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    PressOk(dlg);
    const std::string log = Item(dlg, Dlg::kLogEdit);
    EXPECT_NE(log.find(Res(37062)), std::string::npos) << log;
    EXPECT_TRUE(run.boxes.empty()) << "a stopped login needs no box";
    EXPECT_EQ(Mgr().TradeConnState(0), 0);
    EXPECT_EQ(Item(dlg, IDOK), Res(37074));
    EXPECT_EQ(Item(dlg, Dlg::kPasswordEdit), kTradePassword);
    return IDCANCEL;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Mgr().TradeConnState(0), 0);
  // The broker lets the silent request go.
  m_broker->Stop();
}

TEST_F(LoginTrade2DlgTest, ServiceSettingsShapeTheDialog) {
  // Futures accounts only: no method choice, the futures id at once.
  CDialogRun solo;
  solo.Run(Mgr(), 1, [&](Dlg& dlg) {
    EXPECT_TRUE(dlg.IsSingleMethod());
    EXPECT_EQ(dlg.GetSelectedMethod(), 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_FALSE(Visible(dlg, Dlg::kMethodRadio1 + i)) << i;
      EXPECT_EQ(Visible(dlg, Dlg::kIdEdit1 + i), i == 2) << i;
    }
    EXPECT_FALSE(Visible(dlg, Dlg::kMethodFrame));
    EXPECT_FALSE(Visible(dlg, Dlg::kBranchCombo));
    return IDCANCEL;
  });
  EXPECT_EQ(solo.dialogs, 1);

  // The rows close up below the remember check over the hidden ones; the dialog ends 12 pixels
  // below its buttons.
  CDialogRun layout;
  layout.Run(Mgr(), 0, [&](Dlg& dlg) {
    auto place = [&](int id) {
      CRect r;
      dlg.GetDlgItem(id)->GetWindowRect(&r);
      dlg.ScreenToClient(&r);
      return r;
    };
    const CRect remember = place(Dlg::kRememberCheck);
    const CRect multi = place(Dlg::kMultiMarketCheck);
    const CRect log = place(Dlg::kLogEdit);
    const CRect ok = place(IDOK);
    EXPECT_FALSE(Visible(dlg, Dlg::kKeepPassCheck));
    EXPECT_FALSE(Visible(dlg, Dlg::kFutOptCheck));
    EXPECT_GT(multi.top, remember.bottom);
    EXPECT_GT(log.top, multi.bottom);
    EXPECT_GT(place(Dlg::kHtmlPlace).top, log.bottom);
    EXPECT_EQ(place(IDCANCEL).top, ok.top) << "the buttons share a row";
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client.bottom, ok.bottom + 12);
    // The frame manager's mode shows on the (hidden) mode radios.
    EXPECT_EQ(dlg.GetCheckedRadioButton(Dlg::kModeRadio0, Dlg::kModeRadio1), Dlg::kModeRadio0);
    session_test::ExpectTextsReadAndFit(dlg);
    return IDCANCEL;
  });
  EXPECT_EQ(layout.dialogs, 1);

  // Without a broker record the customer is told; without a method the dialog just ends.
  struct Case {
    int index;
    std::vector<std::string> boxes;
  };
  for (const Case& c : {Case{2, {Res(37059)}}, Case{3, {}}}) {
    SCOPED_TRACE(c.index);
    CDialogRun run;
    EXPECT_EQ(run.Run(Mgr(), c.index, [](Dlg&) { return IDOK; }), 0);
    EXPECT_EQ(run.dialogs, 0) << "ended before it showed";
    EXPECT_EQ(run.boxes, c.boxes);
    EXPECT_EQ(Mgr().TradeConnState(c.index), 0);
  }
}

// The data service's notices that follow the trade login of the trade-login edition.
TEST_F(LoginTrade2DlgTest, DataServiceNoticesEndOrFinishTheLogin) {
  CDialogRun run;
  const int result = run.Run(Mgr(), 0, [&](Dlg& dlg) -> int {
    EXPECT_EQ(dlg.SendMessage(QOV_NOTIFY_MESSAGE, 1, 0), 0) << "not a login notice";
    // A refused data-service login logs the trade service out again and says why.
    Mgr().TradeConnState(0, 1, 0);
    dlg.SendMessage(QOV_NOTIFY_MESSAGE, QOV_NOTIFY_LOGIN, 2);
    const std::string refused = GetMgrQov()->MessageTextForCode(2);
    EXPECT_FALSE(refused.empty());
    EXPECT_NE(Item(dlg, Dlg::kLogEdit).find(refused), std::string::npos)
        << Item(dlg, Dlg::kLogEdit);
    EXPECT_EQ(Mgr().TradeConnState(0), 0);
    EXPECT_EQ(Item(dlg, IDOK), Res(37074));
    EXPECT_FALSE(dlg.IsEnded());

    EXPECT_EQ(dlg.SendMessage(QOM_WORKER_ENDED, 2, 0), 1);
    EXPECT_FALSE(dlg.IsEnded()) << "an ignored refresh changes nothing";
    dlg.SendMessage(QOM_WORKER_ENDED, 1, 0);
    EXPECT_NE(Item(dlg, Dlg::kLogEdit).find(Res(37088) + Res(37085)), std::string::npos);
    EXPECT_TRUE(dlg.IsEnded());
    return IDCANCEL;
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(GetLoginInfo()->m_nDataRefreshed, 1);
  EXPECT_EQ(Mgr().TradeConnState(0), 2);
}

// The service's own error (code 10) is its last-error text while the frames run; before the frame
// manager exists the code's message stands instead.
TEST_F(LoginTrade2DlgTest, DataServiceErrorTextDependsOnTheFrames) {
  const std::string serviceText = GetMgrQov()->MessageTextForCode(QOV_LOGIN_ERROR);
  const std::string codeText = Res(CMgrQov::MessageIdForCode(QOV_LOGIN_ERROR, nullptr));
  ASSERT_NE(serviceText, codeText);
  struct Case {
    bool frames;
    std::string expected, absent;
  };
  for (const Case& c : {Case{true, serviceText, codeText}, Case{false, codeText, serviceText}}) {
    SCOPED_TRACE(c.frames);
    CDialogRun run;
    run.Run(Mgr(), 0, [&](Dlg& dlg) -> int {
      if (!c.frames) m_app.SetFrameMgrObject(nullptr);
      dlg.SendMessage(QOV_NOTIFY_MESSAGE, QOV_NOTIFY_LOGIN, QOV_LOGIN_ERROR);
      m_app.SetFrameMgrObject(&m_frameMgr);
      const std::string log = Item(dlg, Dlg::kLogEdit);
      EXPECT_NE(log.find(c.expected), std::string::npos) << log;
      EXPECT_EQ(log.find(c.absent), std::string::npos) << log;
      return IDCANCEL;
    });
    EXPECT_EQ(run.dialogs, 1);
  }
}

// The test connector's service CFG3 refuses logins with the error code a case gives.
class LoginTrade2DlgCodeTest : public CTradeLoginFixture {};

TEST_F(LoginTrade2DlgCodeTest, BrokersErrorCodeDecidesTheBoxAndForcedUpdateCloses) {
  CDialogTradeLoginUi ui;
  Mgr().SetTradeLoginUi(&ui);
  Setting().m_nTradeMethod = 1;
  struct Case {
    const char* what;
    int loginCode;
    const char* err;
    size_t boxes;
    bool open;
  };
  const Case cases[] = {
      {"refusal", 8200, "E105", 1, true},
      {"data-set restart", 8200, "-1", 0, true},
      {"broker's quiet code", 8200, "-1002", 0, true},
      {"forced update", 17, "E017", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTestTSObject* object = Object(2);
    ASSERT_NE(object, nullptr);
    object->m_loginCode = c.loginCode;
    object->m_loginErr = c.err;
    CDialogRun run;
    bool open = false;
    const int updatesBefore = m_frameMgr.m_nUpdateRequired;
    EXPECT_EQ(run.Run(Mgr(), 2,
                      [&](Dlg& dlg) {
                        EXPECT_TRUE(dlg.IsSingleMethod());
                        dlg.SetDlgItemText(Dlg::kIdEdit1, "A1");
                        dlg.SetDlgItemText(Dlg::kPasswordEdit, kTradePassword);
                        PressOk(dlg);
                        open = !dlg.IsEnded();
                        EXPECT_NE(Item(dlg, Dlg::kLogEdit).find(std::string("(") + c.err + ")"),
                                  std::string::npos);
                        return IDCANCEL;
                      }),
              0);
    EXPECT_EQ(run.boxes.size(), c.boxes);
    EXPECT_EQ(open, c.open);
    EXPECT_EQ(m_frameMgr.m_nUpdateRequired - updatesBefore, c.open ? 0 : 1);
    EXPECT_EQ(Mgr().TradeConnState(2), 0);
  }
}

}  // namespace
