// The data-service login dialog run through the installed login UI against the local login
// service: a scripted login with an account of the service's account file, a refused password,
// empty fields, a typed server address, and cancel.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "QOVObj/AccountFile.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "DialogTexts.h"
#include "SessionFixture.h"
#include "qo/app/QocMgr.h"
#include "qo/app/qoApp.h"
#include "qo/session/ChangePwdDlg.h"
#include "qo/session/LoginDlg.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/LoginUi.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrQov.h"
#include "qo/services/DataInitDlg.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Registry.h"

namespace {

// A test starts the local service, then passes RunDialog a callback that plays the user while the
// dialog is open. The callback fills the fields, presses OK and pumps messages until the expected
// state shows, then returns the answer for the dialog. Afterwards the test checks the result, the
// login code and the boxes and script errors collected in the members.
class LoginDlgTest : public SessionFixture {
 protected:
  IQovLoginUi* LoginUi() override { return &CLoginUi::Instance(); }

  // Runs the dialog as the manager does; onDialog gets the live dialog, message boxes are
  // answered by onBox (OK when none) and recorded.
  int RunDialog(const std::string& name, const std::function<int(CLoginDlg&)>& onDialog,
                const std::function<int(const win::ModalRequest&)>& onBox = nullptr) {
    // One script answers whatever opens during the call: the login dialog, message boxes raised by
    // it and the data initialisation that follows a login. Boxes are sorted out first because they
    // have no dialog object to look up.
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind != win::ModalKind::Dialog) {
        m_boxes.push_back(r.text);
        return onBox ? onBox(r) : IDOK;
      }
      // The data initialisation after a first login ends by itself: the login goes on.
      if (r.resourceId == CDataInitDlg::kTemplateId) {
        ++m_nDataInits;
        auto* init = static_cast<CDialog*>(CWnd::FromHandlePermanent(r.window));
        // The initialisation needs messages to make progress, so they are pumped here until the
        // dialog has ended itself.
        EXPECT_TRUE(PumpUntil([&] { return init->IsEnded(); }));
        return IDOK;
      }
      EXPECT_EQ(r.resourceId, CLoginDlg::IDD);
      return onDialog(*static_cast<CLoginDlg*>(CWnd::FromHandlePermanent(r.window)));
    });
    // No test expects -1, so a code of 0 or 2 afterwards shows that RunLoginDialog really set it.
    m_nCode = -1;
    const int result = GetQovLoginUi()->RunLoginDialog(&m_parent, name, "", "", &m_nCode);
    m_errors = script.Errors();
    return result;
  }

  static std::string Item(CLoginDlg& dlg, int id) {
    std::string text;
    dlg.GetDlgItemText(id, text);
    return text;
  }
  static void Fill(CLoginDlg& dlg, const char* user, const char* password) {
    dlg.SetDlgItemText(CLoginDlg::kUserEdit, user);
    dlg.SetDlgItemText(CLoginDlg::kPasswordEdit, password);
  }
  // SendMessage returns after the handler has run, including a message box it raised, so m_boxes
  // can be checked at once. The login itself goes on afterwards and has to be waited for with
  // PumpUntil.
  static void PressOk(CLoginDlg& dlg) {
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }

  int m_nCode = -1;
  int m_nDataInits = 0;
  std::vector<std::string> m_boxes;
  std::vector<std::string> m_errors;
};

TEST_F(LoginDlgTest, ScriptedLoginLogsInAndEndsWithOk) {
  Start();
  const int result = RunDialog("demo", [&](CLoginDlg& dlg) {
    EXPECT_EQ(Item(dlg, CLoginDlg::kUserEdit), "demo");
    EXPECT_EQ(Item(dlg, CLoginDlg::kNoteStatic), win::LoadStringText(43785));
    EXPECT_EQ(Item(dlg, IDOK), win::LoadStringText(37074));
    // Here the server box is shown and the address box hidden; without server records the two
    // change places, as the typed address test shows.
    EXPECT_TRUE(dlg.GetDlgItem(CLoginDlg::kServerCombo)->IsWindowVisible());
    EXPECT_FALSE(dlg.GetDlgItem(CLoginDlg::kServerCombo)->IsWindowEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(CLoginDlg::kAddressEdit)->IsWindowVisible());
    EXPECT_FALSE(dlg.GetDlgItem(CLoginDlg::kHiddenItem)->IsWindowVisible());
    // Any character other than zero means that the password is masked.
    EXPECT_EQ(static_cast<CEdit*>(dlg.GetDlgItem(CLoginDlg::kPasswordEdit))->GetPasswordChar() != 0,
              true);
    session_test::ExpectTextsReadAndFit(dlg);
    // The spaces around the name are there to be trimmed: the login record must hold plain "demo"
    // at the end.
    Fill(dlg, "  demo ", "s3cret!");
    PressOk(dlg);
    // The login runs: OK stops it, Cancel waits.
    EXPECT_EQ(Item(dlg, IDOK), win::LoadStringText(37075));
    EXPECT_FALSE(dlg.GetDlgItem(IDCANCEL)->IsWindowEnabled());
    // The answer arrives through messages, so the state changes only while they are pumped.
    EXPECT_TRUE(PumpUntil([&] { return Mgr()->GetState() == CMgrQov::kLoggedIn; }, 20000));
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(m_nCode, 0);
  EXPECT_TRUE(m_boxes.empty());
  EXPECT_TRUE(m_errors.empty());
  EXPECT_EQ(m_nDataInits, 1) << "a session's first login refreshes the data";
  EXPECT_TRUE(QOVIsLogin());
  EXPECT_EQ(GetLoginInfo()->m_strName, "demo") << "the trimmed name is kept";
  EXPECT_EQ(GetLoginInfo()->m_strExchID, "1,2,7");
  EXPECT_TRUE(Mgr()->IsVersionCheckRequested());
  // Starting at 99 keeps a value that was never read from passing as host index 0.
  DWORD last = 99;
  win::RegReadDword(HKEY_CURRENT_USER, "Software\\Qozu\\QOZ\\Setting", "LastHostIdx", last);
  EXPECT_EQ(last, 0u);
}

// The refusal has code 2. The dialog reports it as its last result, and it comes back in m_nCode
// even though the user then leaves with Cancel.
TEST_F(LoginDlgTest, WrongPasswordShowsItsMessageAndStaysIdle) {
  Start();
  const int result = RunDialog("demo", [&](CLoginDlg& dlg) {
    Fill(dlg, "demo", "wrong");
    PressOk(dlg);
    const std::string message = win::LoadStringText(37049);
    // The status line is the sign that the refusal has been handled; the checks after it would be
    // too early before that.
    EXPECT_TRUE(PumpUntil(
        [&] { return Item(dlg, CLoginDlg::kStatusEdit).find(message) != std::string::npos; },
        20000))
        << Item(dlg, CLoginDlg::kStatusEdit);
    EXPECT_EQ(dlg.GetLastResult(), 2);
    EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd())) << "the dialog stays open";
    EXPECT_EQ(Item(dlg, IDOK), win::LoadStringText(37074));
    EXPECT_TRUE(dlg.GetDlgItem(IDCANCEL)->IsWindowEnabled());
    EXPECT_EQ(Mgr()->GetState(), CMgrQov::kNotConnected);
    // The typed password must not turn up in the status text.
    EXPECT_EQ(Item(dlg, CLoginDlg::kStatusEdit).find("wrong"), std::string::npos);
    return IDCANCEL;
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(m_nCode, 2);
  EXPECT_TRUE(m_boxes.empty()) << "no backup server: no question";
  EXPECT_FALSE(QOVIsLogin());
}

// The service accepts the password, so the last result is 0, but the blank exchange list keeps the
// manager from reaching its logged-in state. The dialog goes back to its idle captions and the
// session stays closed.
TEST_F(LoginDlgTest, ALoginWithoutExchangesLeavesTheDialogWaiting) {
  Start();
  QOVSetLoginInfo(QOV_INFO_EXCH, " ");  // the service grants no exchange
  const int result = RunDialog("demo", [&](CLoginDlg& dlg) {
    Fill(dlg, "demo", "s3cret!");
    PressOk(dlg);
    // Result 0 alone proves little, as a run without any attempt ends with code 0 too. The OK
    // caption has to return to its idle text as well, which marks the end of the attempt.
    EXPECT_TRUE(PumpUntil(
        [&] { return dlg.GetLastResult() == 0 && Item(dlg, IDOK) == win::LoadStringText(37074); },
        20000));
    EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd())) << "the dialog stays open";
    EXPECT_NE(Mgr()->GetState(), CMgrQov::kLoggedIn);
    EXPECT_EQ(Item(dlg, CLoginDlg::kStatusEdit).find(win::LoadStringText(37081)), std::string::npos)
        << "no logged-in line";
    return IDCANCEL;
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_FALSE(QOVIsLogin());
  // Work still waiting in the message queue gets its turn first; otherwise a connection about to
  // start would be missed by the check below.
  PumpPosted();
  EXPECT_EQ(GetMgrMv()->GetState(), CMgrMv::kDisconnected) << "no engine without a session";
}

TEST_F(LoginDlgTest, EmptyFieldsAreRefusedAndCancelEndsWithoutLogin) {
  Start();
  const int result = RunDialog("", [&](CLoginDlg& dlg) {
    // A password of spaces counts as empty. Both cases show the same message, so the focus is what
    // tells the user which field is meant.
    const struct {
      const char* user;
      const char* password;
      int focus;
    } cases[] = {{"", "s3cret!", CLoginDlg::kUserEdit}, {"demo", "   ", CLoginDlg::kPasswordEdit}};
    for (const auto& c : cases) {
      // Boxes add up over the whole dialog, so the list is emptied to let the comparison see this
      // case alone.
      m_boxes.clear();
      Fill(dlg, c.user, c.password);
      PressOk(dlg);
      EXPECT_EQ(m_boxes, std::vector<std::string>{win::LoadStringText(37069)}) << c.user;
      EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(c.focus)) << c.user;
      EXPECT_FALSE(QOVIsLogin());
    }
    return IDCANCEL;
  });
  EXPECT_EQ(result, IDCANCEL);
  // Cancelling before any attempt gives code 0, the same as a successful login, so a caller has to
  // look at the result as well.
  EXPECT_EQ(m_nCode, 0);
  EXPECT_EQ(Mgr()->GetState(), CMgrQov::kNotConnected);
}

TEST_F(LoginDlgTest, TypedAddressMustBeFourDottedNumbers) {
  Start({});  // no server records: the address box stands in for the server box
  ASSERT_EQ(Mgr()->GetServerCount(), 0);
  RunDialog("demo", [&](CLoginDlg& dlg) {
    EXPECT_FALSE(dlg.GetDlgItem(CLoginDlg::kServerCombo)->IsWindowVisible());
    EXPECT_TRUE(dlg.GetDlgItem(CLoginDlg::kAddressEdit)->IsWindowVisible());
    Fill(dlg, "demo", "s3cret!");
    // The refused samples have too few parts, no text, letters in place of numbers and a stray
    // character after a complete address.
    for (const char* bad : {"127.0.1", "", "a.b.c.d", "1.2.3.4x"}) {
      m_boxes.clear();
      dlg.SetDlgItemText(CLoginDlg::kAddressEdit, bad);
      PressOk(dlg);
      EXPECT_EQ(m_boxes, std::vector<std::string>{win::LoadStringText(37078)}) << bad;
      EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(CLoginDlg::kAddressEdit));
    }
    m_boxes.clear();
    // Spaces around an address are trimmed before the check, so this one is accepted and kept as
    // 127.0.0.1.
    dlg.SetDlgItemText(CLoginDlg::kAddressEdit, " 127.0.0.1 ");
    PressOk(dlg);
    EXPECT_TRUE(m_boxes.empty());
    // With a typed address no server record is selected, which the manager shows as -1.
    EXPECT_EQ(Mgr()->GetSelectedServer(), -1);
    EXPECT_EQ(Mgr()->GetTypedAddress(), "127.0.0.1");
    EXPECT_TRUE(PumpUntil([&] { return Mgr()->GetState() == CMgrQov::kLoggedIn; }, 20000));
    return IDOK;
  });
  EXPECT_EQ(m_nCode, 0);
}

TEST_F(LoginDlgTest, TheServicesPasswordDialogIsTheChangePasswordDialog) {
  Start();
  GetLoginInfo()->m_strPassword = "old";
  std::vector<UINT> dialogs;
  // The manager opens this dialog itself, so the test uses a script of its own and not RunDialog.
  // Any dialog that appears is recorded, which makes a second one fail the comparison below.
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::Dialog) {
      dialogs.push_back(r.resourceId);
      session_test::ExpectTextsReadAndFit(*CWnd::FromHandlePermanent(r.window));
    }
    return IDCANCEL;
  });
  // The call returns true although the dialog was cancelled, so its result says nothing about a
  // changed password.
  EXPECT_TRUE(Mgr()->ShowChangePasswordDialog(0));
  EXPECT_EQ(dialogs, std::vector<UINT>{CChangePwdDlg::IDD});
  EXPECT_EQ(GetLoginInfo()->m_strPassword, "old") << "a cancelled dialog changes nothing";
  EXPECT_TRUE(script.Errors().empty());
}

}  // namespace
