// The change-password dialog asks the program's login manager whether a login exists: without
// one nothing is changed; with one the change goes to the service.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "qo/app/LoginFunctions.h"
#include "qo/session/ChangePwdDlg.h"
#include "support/TestStringLibrary.h"
#include "win/ModalHook.h"

namespace {

using PasswordChange = AppTest;

TEST_F(PasswordChange, TheDialogAsksTheLoginManagerBeforeChanging) {
  CTestStringLibrary library({{57602, "Log in first"}, {37196, "Not changed"}});
  ASSERT_TRUE(library.Loaded());
  struct Case {
    const char* name;
    int state;
    const char* told;
  } cases[] = {
      {"no login", 0, "Log in first"},
      // The data service has no login behind it here, so the change itself fails.
      {"a login", 1, "Not changed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLoginState(c.state);
    ASSERT_EQ(GetLoginMgr() != nullptr, c.state != 0);
    std::vector<std::string> told;
    CChangePwdDlg dlg;
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::MessageBox) {
        told.push_back(r.text);
        return IDOK;
      }
      if (r.kind == win::ModalKind::Dialog) {
        dlg.GetDlgItem(CChangePwdDlg::kNewEdit)->SetWindowText("abcdef");
        dlg.GetDlgItem(CChangePwdDlg::kConfirmEdit)->SetWindowText("abcdef");
        dlg.OnOK();
      }
      return IDCANCEL;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(told, std::vector<std::string>{c.told});
    EXPECT_TRUE(dlg.GetNewPassword().empty());
  }
  SetLoginState(0);
}

}  // namespace
