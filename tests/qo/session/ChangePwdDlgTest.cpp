// The change-password dialog: its checks in their order, the service's length limits on the
// boxes and in the refusal, the message of a refused entry while the dialog stays open, and the
// web text window's place above the buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/session/ChangePwdDlg.h"
#include "support/UiTest.h"
#include "win/Controls.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// CheckFields answers 0 for an accepted entry and otherwise the string id of the refusal. Several
// rows break more than one rule, so they fix which check comes first: "abcdef" against two blanks
// also differs, yet gives 47484 and not 37072.
TEST(ChangePwdDlgChecks, TheFirstRefusalInOrder) {
  struct Case {
    const char* name;
    const char* typed;
    const char* confirmation;
    int min, max;
    UINT refusal;
  } cases[] = {
      {"no new password", "", "abcdef", 0, 0, 37220},
      {"no confirmation", "abcdef", "", 0, 0, 37220},
      {"blanks only", "   ", "   ", 0, 0, 47483},
      {"blank confirmation", "abcdef", "  ", 0, 0, 47484},
      {"they differ", "abcdef", "abcdeg", 0, 0, 37072},
      {"blanks around count as typed", " abc ", "abc", 0, 0, 37072},
      {"below the minimum", "abcde", "abcde", 6, 12, 47485},
      {"the minimum", "abcdef", "abcdef", 6, 12, 0},
      {"the maximum", "abcdefghijkl", "abcdefghijkl", 6, 12, 0},
      {"above the maximum", "abcdefghijklm", "abcdefghijklm", 6, 12, 47485},
      {"no minimum: no length check", "a", "a", 0, 12, 0},
      {"no maximum: no length check", "a", "a", 6, 0, 0},
      // Lengths are Big5 bytes: two a Chinese character, not UTF-8's three.
      {"six Chinese characters are twelve bytes", "密碼密碼密碼", "密碼密碼密碼", 6, 12, 0},
      {"seven are fourteen", "密碼密碼密碼密", "密碼密碼密碼密", 6, 12, 47485},
  };
  // Both limits are inclusive: 6 and 12 bytes pass, 5 and 13 are refused. Counted in UTF-8, the
  // row of six Chinese characters would come to 18 and fail.
  for (const Case& c : cases)
    EXPECT_EQ(CChangePwdDlg::CheckFields(c.typed, c.confirmation, c.min, c.max), c.refusal)
        << c.name;
}

// Gives the dialog its resources and a login check that says yes, so a test meets the login
// refusal only after installing another check.
class ChangePwdDlgTest : public UiTest {
 protected:
  static BOOL LoggedIn() { return TRUE; }
  static BOOL LoggedOut() { return FALSE; }
  void SetUp() override {
    UiTest::SetUp();
    m_resources = LoadLibrary("qoVersion.dll");
    ASSERT_NE(m_resources, nullptr);
    AfxSetResourceHandle(m_resources);
    CChangePwdDlg::SetLoginMgrCheck(&LoggedIn);
  }
  // The login check and the resource handle are set outside the fixture object and would outlast
  // it, so both are put back before the base class tears down.
  void TearDown() override {
    CChangePwdDlg::SetLoginMgrCheck(nullptr);
    AfxSetResourceHandle(nullptr);
    UiTest::TearDown();
  }
  // Runs the dialog; inside, `look` sees it initialised, then it is cancelled. The message boxes
  // it showed meanwhile are kept.
  void Run(CChangePwdDlg& dlg, const std::function<void(CChangePwdDlg&)>& look) {
    // One script answers the dialog and the message boxes it raises. When `look` calls OnOK and a
    // box appears, the script is entered again from inside `look`, records the text and returns
    // IDOK, after which OnOK goes on.
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::MessageBox) {
        m_boxes.push_back(r.text);
        return IDOK;
      }
      if (r.kind == win::ModalKind::Dialog) look(dlg);
      return IDCANCEL;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  // Filled in the order the boxes appear and not emptied by Run, so a test that runs several
  // dialogs and compares the whole list has to clear it between them.
  std::vector<std::string> m_boxes;
  HMODULE m_resources = nullptr;
};

// The boxes take the service's maximum only when both limits are given. With a minimum of 6 and a
// maximum of 0 the limit stays kMaxLength and no label is made, which matches CheckFields skipping
// the length check.
TEST_F(ChangePwdDlgTest, TheServicesLimitsBoundTheBoxesAndAreShown) {
  struct Case {
    const char* name;
    int min, max;
    UINT limit;
    bool shown;
  } cases[] = {
      {"limits 6 to 12", 6, 12, 12, true},
      {"limits 4 to 8", 4, 8, 8, true},
      {"no limits", 0, 0, CChangePwdDlg::kMaxLength, false},
      {"a minimum alone", 6, 0, CChangePwdDlg::kMaxLength, false},
  };
  for (const Case& c : cases) {
    CChangePwdDlg dlg;
    dlg.SetLengthLimits(c.min, c.max);
    Run(dlg, [&](CChangePwdDlg& d) {
      for (int id : {CChangePwdDlg::kNewEdit, CChangePwdDlg::kConfirmEdit}) {
        auto* edit = dynamic_cast<CEdit*>(d.GetDlgItem(id));
        // A failed ASSERT leaves just this lambda; the script still cancels the dialog and the
        // loop goes on with the next case.
        ASSERT_NE(edit, nullptr) << c.name;
        EXPECT_EQ(edit->GetLimitText(), c.limit) << c.name;
      }
      CWnd* label = d.GetDlgItem(CChangePwdDlg::kLimitLabel);
      EXPECT_EQ(label != nullptr, c.shown) << c.name;
      if (label) {
        std::string text;
        label->GetWindowText(text);
        EXPECT_NE(text.find(std::to_string(c.min)), std::string::npos) << c.name << ": " << text;
        EXPECT_NE(text.find(std::to_string(c.max)), std::string::npos) << c.name << ": " << text;
      }
      // The web text window's place lies between the boxes and the buttons, inside the dialog.
      CWnd* place = d.GetDlgItem(1121);
      ASSERT_NE(place, nullptr) << c.name;
      // The first three rectangles are in screen coordinates and can be compared directly. The
      // client rectangle starts at 0,0, so okRect is converted before it is measured against it.
      CRect placeRect, confirmRect, okRect, client;
      place->GetWindowRect(&placeRect);
      d.GetDlgItem(CChangePwdDlg::kConfirmEdit)->GetWindowRect(&confirmRect);
      d.GetDlgItem(IDOK)->GetWindowRect(&okRect);
      EXPECT_GE(placeRect.top, confirmRect.bottom) << c.name;
      EXPECT_LE(placeRect.bottom, okRect.top) << c.name;
      d.GetClientRect(&client);
      d.ScreenToClient(&okRect);
      EXPECT_LE(okRect.bottom, client.bottom) << c.name;
      // With a client height of 200, an OK button ending at 171 passes (29 left) and one ending at
      // 170 fails.
      EXPECT_LT(client.bottom - okRect.bottom, 30) << c.name << ": shortened to its content";
    });
  }
}

TEST_F(ChangePwdDlgTest, ARefusedEntryIsToldAndTheDialogStaysOpenWithTheFocusOnItsBox) {
  CChangePwdDlg dlg;
  dlg.SetLengthLimits(6, 12);
  Run(dlg, [&](CChangePwdDlg& d) {
    CWnd* typed = d.GetDlgItem(CChangePwdDlg::kNewEdit);
    CWnd* confirm = d.GetDlgItem(CChangePwdDlg::kConfirmEdit);
    // Blanks count as an entry for the empty check, so this pair gets past it and past the login
    // check before it is refused.
    typed->SetWindowText("   ");
    confirm->SetWindowText("   ");
    d.OnOK();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], win::LoadStringText(47483));
    EXPECT_EQ(CWnd::GetFocus(), typed);
    EXPECT_TRUE(::IsWindow(d.GetSafeHwnd()));

    // Five bytes against a minimum of 6: equal and not blank, so the length is the sole reason
    // left to refuse.
    typed->SetWindowText("abcde");
    confirm->SetWindowText("abcde");
    d.OnOK();
    ASSERT_EQ(m_boxes.size(), 2u);
    // The refusal names the limits, never the password.
    EXPECT_NE(m_boxes[1].find('6'), std::string::npos) << m_boxes[1];
    EXPECT_NE(m_boxes[1].find("12"), std::string::npos) << m_boxes[1];
    EXPECT_EQ(m_boxes[1].find("abcde"), std::string::npos) << m_boxes[1];
    // GetNewPassword must stay empty after a refusal, so a caller cannot pick up an entry that
    // failed the checks.
    EXPECT_TRUE(d.GetNewPassword().empty());
  });
}

TEST_F(ChangePwdDlgTest, WithoutALoginNothingIsChangedAndAnEmptyBoxIsToldFirst) {
  // A check that answers FALSE and no check at all must behave alike. The list needs one common
  // type, hence the value-initialised LoginMgrCheck, which is a null function pointer.
  for (const CChangePwdDlg::LoginMgrCheck check : {&LoggedOut, CChangePwdDlg::LoginMgrCheck()}) {
    CChangePwdDlg::SetLoginMgrCheck(check);
    m_boxes.clear();
    CChangePwdDlg dlg;
    Run(dlg, [&](CChangePwdDlg& d) {
      CWnd* typed = d.GetDlgItem(CChangePwdDlg::kNewEdit);
      CWnd* confirm = d.GetDlgItem(CChangePwdDlg::kConfirmEdit);
      typed->SetWindowText("abcdef");
      d.OnOK();
      confirm->SetWindowText("abcdef");
      d.OnOK();
      // Blanks are not looked at before the login is.
      typed->SetWindowText("   ");
      confirm->SetWindowText("   ");
      d.OnOK();
      EXPECT_TRUE(::IsWindow(d.GetSafeHwnd()));
      EXPECT_TRUE(d.GetNewPassword().empty());
    });
    // The three texts place the login check between two others: the empty confirmation is told
    // before it, while the blanks in the third attempt still give 57602 and not 47483.
    EXPECT_EQ(m_boxes, (std::vector<std::string>{win::LoadStringText(37220),
                                                 win::LoadStringText(57602),
                                                 win::LoadStringText(57602)}));
  }
}

}  // namespace
