// The connection settings dialog: how the settings record goes in and comes back, the radio
// buttons it shows, the option dialog of the non-automatic way, and the road of the login
// dialogs that saves the record.

#include <gtest/gtest.h>

#include <memory>

#include "DialogTexts.h"
#include "SessionTestSupport.h"
#include "qo/app/QocMgr.h"
#include "qo/session/ConnectSettingDlg.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Registry.h"

namespace {

class ConnectSettingDlgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Clears what an earlier test saved, before the owner is built, so that a record read back
    // later was written by the running test. The result is not looked at, as the key may not exist
    // yet.
    RegDeleteKey(HKEY_CURRENT_USER, "Software\\Qozu");
    // An ASSERT inside the helper would return from the helper alone; the wrapper makes its
    // failure end SetUp too.
    ASSERT_NO_FATAL_FAILURE(UseProgramIdentity(m_app));
    m_owner = std::make_unique<CQocMgr>();
  }
  // Declared before m_owner so that it is destroyed after it.
  CWinApp m_app;
  std::unique_ptr<CQocMgr> m_owner;
};

// The arguments are the three values the dialog works on. The proxy values are fixed and unlike
// one another, so a lost or swapped field shows in the comparison.
CProxySetting Setting(int autoProxy, int autoRT, int option) {
  CProxySetting s;
  s.m_nAutoProxy = autoProxy;
  s.m_strProxyIP = "10.0.0.8";
  s.m_nProxyPort = 3128;
  s.m_nAuthProxy = 1;
  s.m_strAuthID = "proxyuser";
  s.m_strAuthPwd = "proxy-secret";
  s.m_nAutoRT = autoRT;
  s.m_nNonAutoRTOption = option;
  return s;
}

TEST_F(ConnectSettingDlgTest, RecordComesBackWithItsProxyValuesUnchanged) {
  struct Case {
    int autoProxy, autoRT, option;
    int proxyInUse, way;
    int storedAutoProxy, storedAutoRT, rtMode;
  };
  // The dialog's fields run opposite to the record's flags: automatic is 1 in the record and 0 in
  // m_nProxyInUse and m_nRTWay. The last row has option 0 and still expects rtMode 1, so the mode
  // follows the way and not the option.
  const Case cases[] = {
      {1, 1, 0, 0, 0, 1, 1, 0},
      {0, 0, 1, 1, 1, 0, 0, 1},
      // Any non-zero automatic-proxy value reads as automatic and is stored back as 1.
      {5, 0, 0, 0, 1, 1, 0, 1},
  };
  for (const Case& c : cases) {
    // Packs the row into one number for the failure text: the first row reads 110, the second 1,
    // the third 500.
    SCOPED_TRACE(c.autoProxy * 100 + c.autoRT * 10 + c.option);
    CConnectSettingDlg dlg;
    dlg.LoadFrom(Setting(c.autoProxy, c.autoRT, c.option));
    EXPECT_EQ(dlg.m_nProxyInUse, c.proxyInUse);
    EXPECT_EQ(dlg.m_nRTWay, c.way);
    EXPECT_EQ(dlg.m_nRTOption, c.option);
    CProxySetting out;
    // 7 is neither of the expected modes, so the check below fails if StoreTo leaves the mode
    // unwritten. `out` is a new record, so its proxy values have to come through the dialog.
    GetLoginInfo()->m_nRTMode = 7;
    dlg.StoreTo(out);
    EXPECT_EQ(out.m_nAutoProxy, c.storedAutoProxy);
    EXPECT_EQ(out.m_nAutoRT, c.storedAutoRT);
    EXPECT_EQ(out.m_nNonAutoRTOption, c.option);
    EXPECT_EQ(GetLoginInfo()->m_nRTMode, c.rtMode);
    EXPECT_EQ(out.m_strProxyIP, "10.0.0.8");
    EXPECT_EQ(out.m_nProxyPort, 3128);
    EXPECT_EQ(out.m_nAuthProxy, 1);
    EXPECT_EQ(out.m_strAuthID, "proxyuser");
    EXPECT_EQ(out.m_strAuthPwd, "proxy-secret");
  }
}

// Starting from autoRT 1, m_nRTWay is 0; the click on the other radio and OK turn it into 1. The
// second pass goes the opposite way.
TEST_F(ConnectSettingDlgTest, RadiosShowTheWayAndClicksChangeIt) {
  for (int autoRT : {1, 0}) {
    CConnectSettingDlg dlg;
    dlg.LoadFrom(Setting(1, autoRT, 0));
    win::CModalScript script([&](const win::ModalRequest& r) {
      auto* d = static_cast<CDialog*>(CWnd::FromHandlePermanent(r.window));
      EXPECT_EQ(d->IsDlgButtonChecked(CConnectSettingDlg::kNonAutoRadio) == BST_CHECKED,
                autoRT == 0);
      EXPECT_EQ(d->IsDlgButtonChecked(CConnectSettingDlg::kAutoRadio) == BST_CHECKED, autoRT == 1);
      // The user picks the other way.
      auto* other = static_cast<CButton*>(CWnd::FromHandlePermanent(::GetDlgItem(
          r.window, autoRT ? CConnectSettingDlg::kNonAutoRadio : CConnectSettingDlg::kAutoRadio)));
      other->Click();
      return IDOK;
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nRTWay, autoRT ? 1 : 0);
  }
}

// Control 443 names the login server it was given, and nothing without one.
TEST_F(ConnectSettingDlgTest, ServerTextShowsTheServerGiven) {
  for (const char* server : {"主要伺服器", ""}) {
    SCOPED_TRACE(server);
    CConnectSettingDlg dlg;
    dlg.LoadFrom(Setting(1, 1, 0));
    dlg.SetServerText(server);
    // Tells a dialog that showed an empty text from a script that never ran, which matters for the
    // case without a server.
    std::string shown = "(not opened)";
    win::CModalScript script([&](const win::ModalRequest& r) {
      CWnd* text = CWnd::FromHandlePermanent(r.window)->GetDlgItem(CConnectSettingDlg::kServerText);
      EXPECT_NE(text, nullptr);
      if (text) text->GetWindowText(shown);
      session_test::ExpectTextsReadAndFit(*CWnd::FromHandlePermanent(r.window));
      return IDCANCEL;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, server);
  }
}

TEST_F(ConnectSettingDlgTest, OptionDialogChangesTheOptionOnlyOnOK) {
  CConnectSettingDlg dlg;
  dlg.LoadFrom(Setting(1, 0, 0));
  // Lives outside the script because the script is entered again for the option dialog.
  // SendMessage returns after that inner dialog has ended, so the inner call sees the round that
  // opened it.
  int round = 0;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.resourceId == CConnectSettingDlg::IDD) {
      session_test::ExpectTextsReadAndFit(*CWnd::FromHandlePermanent(r.window));
      // Cancel the option dialog first, then choose option 1 in it.
      for (round = 0; round < 2; ++round)
        ::SendMessage(r.window, WM_COMMAND,
                      MAKEWPARAM(CConnectSettingDlg::kOptionButton, BN_CLICKED), 0);
      return IDOK;
    }
    EXPECT_EQ(r.resourceId, CRTOptionDlg::IDD);
    auto* option = static_cast<CDialog*>(CWnd::FromHandlePermanent(r.window));
    // Checked in both rounds: finding option 0 again in the second one shows that the cancelled
    // first round changed nothing.
    EXPECT_EQ(option->IsDlgButtonChecked(CRTOptionDlg::kOption0Radio), BST_CHECKED);
    session_test::ExpectTextsReadAndFit(*option);
    if (round == 0) return IDCANCEL;
    // CheckRadioButton just moves the mark. The IDOK command sent next lets the dialog's own OK
    // handling take the choice over.
    option->CheckRadioButton(CRTOptionDlg::kOption0Radio, CRTOptionDlg::kOption1Radio,
                             CRTOptionDlg::kOption1Radio);
    option->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return IDOK;
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nRTOption, 1);
  EXPECT_TRUE(script.Errors().empty());
}

// The same click is made twice, ended once with Cancel and once with OK, so the difference in the
// shared record comes from the answer alone.
TEST_F(ConnectSettingDlgTest, LoginDialogsRoadSavesTheRecordOnlyAfterOK) {
  CLoginInfo* info = GetLoginInfo();
  info->SetProxySetting(Setting(1, 1, 0));
  auto pickNonAuto = [](const win::ModalRequest& r) {
    ::SendMessage(r.window, WM_COMMAND, MAKEWPARAM(CConnectSettingDlg::kNonAutoRadio, BN_CLICKED),
                  0);
    return 0;
  };
  {
    // The comma operator drops pickNonAuto's 0 and returns the dialog's answer.
    win::CModalScript script([&](const win::ModalRequest& r) { return pickNonAuto(r), IDCANCEL; });
    EXPECT_FALSE(RunConnectSettingDialog(nullptr));
  }
  CProxySetting now;
  info->GetProxySetting(now);
  EXPECT_EQ(now.m_nAutoRT, 1);
  {
    win::CModalScript script([&](const win::ModalRequest& r) { return pickNonAuto(r), IDOK; });
    EXPECT_TRUE(RunConnectSettingDialog(nullptr));
  }
  info->GetProxySetting(now);
  EXPECT_EQ(now.m_nAutoRT, 0);
  EXPECT_EQ(info->m_nRTMode, 1);
  // Saved: a fresh record reads it back.
  CLoginInfo reread;
  // With 1 the call reads the registry into this separate object, so the values checked below do
  // not come from the shared record that the dialog changed in memory.
  reread.SerializeRegistry(1);
  reread.GetProxySetting(now);
  EXPECT_EQ(now.m_nAutoRT, 0);
  EXPECT_EQ(now.m_strProxyIP, "10.0.0.8");
}

}  // namespace
