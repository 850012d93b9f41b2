// The trade UID dialogs: the association dialog's list and its buttons, associating, moving,
// removing, logging in and out of further UIDs, and the UID login dialog's road (automatic mode,
// input checks, a login that fails, one cancelled while it runs, one that does not land in the
// UID set). The trading server is stood in for by the dialogs' connection step.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qo/session/UidMgr.h"
#include "qo/trade/UidAssocDlg.h"
#include "qo/trade/UidListModel.h"
#include "qo/trade/UidLoginDlg.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// Drives the two UID dialogs through window messages, with derived dialogs whose overridden
// connection steps record each request and take their result from the test. A login or logout
// reaches a CUidMgr that the fixture and the dialogs share, and the tests compare that set, the
// recorded calls and what the controls show. Message boxes and modal dialogs are answered by a
// CModalScript, whose callback runs while the window is up, so a state that ends with the dialog
// has to be read inside it. String resources have to be loaded before a dialog is made, because
// the expected texts are looked up by id.
std::string Res(UINT id) { return win::LoadStringText(id); }

// The buffer starts zeroed, so a control that yields no text gives an empty string, and a caption
// is cut at 255 characters to leave room for the terminator.
std::string ItemText(HWND dlg, int id) {
  char text[256] = {};
  ::GetWindowText(::GetDlgItem(dlg, id), text, sizeof text);
  return text;
}

// Sends to the dialog, not to the button, so the handler has finished when this returns and a
// disabled button does not stop the command. The tests rely on both.
void Click(HWND dlg, int id) {
  ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                reinterpret_cast<LPARAM>(::GetDlgItem(dlg, id)));
}

// One request as the dialog made it: connect is 1 for a login and 0 for a logout. The association
// dialog's own requests carry no password, so that text is empty for them.
struct ConnectCall {
  std::string service, uid, password;
  int connect;
};

// The login dialog with the trading server's answer in the test's hands.
class CTestUidLoginDlg : public CUidLoginDlg {
 public:
  using CUidLoginDlg::CUidLoginDlg;
  // Nonzero means the login was accepted; the string takes the error text of a refused one. Left
  // unset, each request fails without a text.
  std::function<int(const ConnectCall&, std::string&)> answer;
  std::vector<ConnectCall> calls;
  int aborts = 0;

 protected:
  // The request is recorded before the answer runs. The answer gets a reference into calls, which
  // holds only as long as no further request is recorded during it.
  int ConnectUid(const std::string& serviceId, const std::string& uid, const std::string& password,
                 int bConnect, std::string& errorText) override {
    calls.push_back({serviceId, uid, password, bConnect});
    return answer ? answer(calls.back(), errorText) : 0;
  }
  // Only counts. The running request goes on until the answer returns, so a test chooses itself
  // what an aborted request reports.
  void AbortRequest() override { ++aborts; }
};

// The set starts with the main UID logged in and current, the state the dialogs fall back to when
// another UID is logged out or removed.
class UidDialogTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal failure inside Load returns from Load alone; the wrapper makes SetUp stop as well,
    // before a test runs on missing texts.
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    uids.SetMainUid("MAIN");
    uids.AddUid("MAIN", "Main user");
    uids.SetLoginState("MAIN", 1);
    uids.SetCurrentUid("MAIN");
  }
  void TearDown() override { resources.Unload(); }

  // The message boxes a script saw, by text.
  static std::vector<std::string> Boxes(const win::CModalScript& script) {
    // Requests for the dialogs themselves are in the same record, so they are filtered out; the
    // boxes stay in the order shown, which the comparisons depend on.
    std::vector<std::string> texts;
    for (const win::ModalRequest& r : script.Requests())
      if (r.kind == win::ModalKind::MessageBox) texts.push_back(r.text);
    return texts;
  }

  CResourceLibrary resources;
  CUidMgr uids{"RUVO"};
};

// ---- The list model ----

TEST(UidListModelTest, KeepsEntriesWithBothTextsAndMarksTheirState) {
  CUidListModel model;
  // An entry lacking either text is dropped without a sign. A UID that has no name must therefore
  // be added with something in its place, as the association dialog does with the UID itself.
  model.Add("", "name", 1);
  model.Add("U1", "", 1);
  EXPECT_EQ(model.GetCount(), 0);
  model.Add("U1", "First", 1);
  model.Add("U2", "Second", 0);
  model.Add("U3", "Third", 0);
  ASSERT_EQ(model.GetCount(), 3);
  EXPECT_EQ(model.GetText(0), "First (已登入)");
  EXPECT_EQ(model.GetText(1), "Second (未登入)");
  EXPECT_EQ(model.FindIndex("U3"), 2);
  // The search is case-sensitive and -1 means no match, so a UID has to be in upper case before it
  // is looked up.
  EXPECT_EQ(model.FindIndex("u3"), -1);

  // The order is now U3, U2, U1; indexes belong to places, so the flag set at 0 below marks U3.
  model.Swap(0, 2);
  EXPECT_EQ(model.GetUid(0), "U3");
  EXPECT_EQ(model.FindIndex("U1"), 2);
  model.SetFlag(0, 1);
  EXPECT_EQ(model.GetText(0), "Third (已登入)");
  // Takes out U2 in the middle, and U1 moves up from index 2 to 1. An index kept from before a
  // removal is stale.
  model.Remove(1);
  EXPECT_EQ(model.GetCount(), 2);
  EXPECT_EQ(model.FindIndex("U2"), -1);
  EXPECT_EQ(model.FindIndex("U1"), 1);
  model.Remove(5);  // outside: nothing
  // One valid index is not enough: with 7 outside the two entries, place 0 keeps U3.
  model.Swap(0, 7);
  EXPECT_EQ(model.GetUid(0), "U3");
  EXPECT_EQ(model.GetText(9), "");
  model.Clear();
  EXPECT_EQ(model.GetCount(), 0);
}

// ---- The UID login dialog ----

TEST_F(UidDialogTest, AutomaticLoginStartsFromItsTimerAndEndsWhenTheUidIsIn) {
  // Given in lower case on purpose of the check below: the request and m_strUid both carry U2,
  // while the password goes through unchanged.
  CTestUidLoginDlg dlg("u2", "pw-2", nullptr);
  dlg.m_pUidMgr = &uids;
  dlg.m_nAutoMode = 1;
  // The UID has to be in the set and logged in, not just answered with 1, for the dialog to end by
  // itself.
  dlg.answer = [&](const ConnectCall& c, std::string&) {
    uids.AddUid(c.uid, "");
    uids.SetLoginState(c.uid, 1);
    return 1;
  };
  // Starts as true so that the check after DoModal also fails when the callback never ran.
  bool uidEditEnabled = true;
  win::CModalScript script([&](const win::ModalRequest& r) {
    // The success box comes up from inside the WM_TIMER message sent below, so this callback is
    // entered a second time while its first call is still running.
    if (r.kind == win::ModalKind::MessageBox) return IDOK;
    uidEditEnabled = ::IsWindowEnabled(::GetDlgItem(r.window, CUidLoginDlg::kUidEdit));
    EXPECT_TRUE(dlg.calls.empty());  // nothing before the timer
    ::SendMessage(r.window, WM_TIMER, dlg.m_nTimerId, 0);
    // The dialog has already ended with its own code by now; DoModal returns that 0, not this
    // value.
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), 0);
  EXPECT_FALSE(uidEditEnabled);
  ASSERT_EQ(dlg.calls.size(), 1u);
  EXPECT_EQ(dlg.calls[0].service, "RUVO");
  EXPECT_EQ(dlg.calls[0].uid, "U2");
  EXPECT_EQ(dlg.calls[0].password, "pw-2");
  EXPECT_EQ(dlg.calls[0].connect, 1);
  EXPECT_EQ(dlg.m_nSuccess, 1);
  EXPECT_EQ(dlg.m_nLoggedIn, 1);
  EXPECT_EQ(dlg.m_strUid, "U2");
  EXPECT_EQ(Boxes(script), std::vector<std::string>{Res(59383)});
  EXPECT_TRUE(script.Errors().empty());
}

TEST_F(UidDialogTest, ForAKnownUidOnlyThePasswordIsAsked) {
  {
    CTestUidLoginDlg shown("U2", nullptr);
    // Created modeless because the focus can then be read directly after creation; the modal run
    // below checks the disabled edit instead.
    ASSERT_TRUE(shown.Create(CUidLoginDlg::IDD, nullptr));
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(shown.m_hWnd, CUidLoginDlg::kPasswordEdit));
    shown.DestroyWindow();
  }
  CTestUidLoginDlg dlg("U2", nullptr);
  dlg.m_pUidMgr = &uids;
  win::CModalScript script([&](const win::ModalRequest& r) {
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(r.window, CUidLoginDlg::kUidEdit)));
    EXPECT_EQ(ItemText(r.window, CUidLoginDlg::kUidEdit), "U2");
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(dlg.m_strUid.empty());  // a cancel leaves the opener no UID
  EXPECT_TRUE(dlg.calls.empty());
}

TEST_F(UidDialogTest, InputChecksAndTheUidsThatNeedNoLogin) {
  // Makes U3 a further UID that is logged in, which the third case runs into.
  uids.AddUid("U3", "");
  uids.SetLoginState("U3", 1);
  struct Case {
    const char* name;
    const char* uid;
    const char* password;
    UINT box;
    bool ends;  // the dialog ends by itself
    int success;
  };
  // The lower-case entries match MAIN and U3, so the comparison follows the upper-casing. Both
  // give text 59384, yet only the further UID that is already in counts as a success and closes
  // the dialog.
  const Case cases[] = {
      {"no password", "U2", "", 59388, false, 0},
      {"the main UID", "main", "pw", 59384, false, 0},
      {"already logged in", "u3", "pw", 59384, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // U0 merely opens the dialog. The script writes the case's UID over it, and the dialog reads
    // the edit when OK is pressed.
    CTestUidLoginDlg dlg("U0", nullptr);
    dlg.m_pUidMgr = &uids;
    bool endedByItself = false;
    std::string status;
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::MessageBox) return IDOK;
      ::SetWindowText(::GetDlgItem(r.window, CUidLoginDlg::kUidEdit), c.uid);
      ::SetWindowText(::GetDlgItem(r.window, CUidLoginDlg::kPasswordEdit), c.password);
      Click(r.window, IDOK);
      // Has to be read here, since the IDCANCEL returned below closes a dialog that is still open
      // and would hide the difference.
      endedByItself = dlg.IsEnded();
      // A dialog that stays open must allow another try, so OK has to be enabled again after the
      // refusal.
      if (!endedByItself) {
        status = ItemText(r.window, CUidLoginDlg::kStatusLine);
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(r.window, IDOK)));
      }
      return IDCANCEL;
    });
    const INT_PTR result = dlg.DoModal();
    EXPECT_EQ(endedByItself, c.ends);
    EXPECT_EQ(result, c.ends ? 0 : IDCANCEL);
    EXPECT_EQ(dlg.m_nSuccess, c.success);
    EXPECT_EQ(Boxes(script), std::vector<std::string>{Res(c.box)});
    if (!c.ends) {
      // A missing password leaves its message in the status line as well as in the box; the main
      // UID's refusal leaves the line empty.
      EXPECT_EQ(status, c.box == 59388 ? Res(59388) : std::string());
    }
    // All three cases are settled before the connection step, so no request goes out.
    EXPECT_TRUE(dlg.calls.empty());
  }
}

TEST_F(UidDialogTest, AFailedLoginShowsTheErrorAndEndsOnlyInAutomaticMode) {
  for (int automatic : {0, 1}) {
    SCOPED_TRACE(automatic);
    CTestUidLoginDlg dlg("U2", "pw", nullptr);
    dlg.m_pUidMgr = &uids;
    dlg.m_nAutoMode = automatic;
    // The automatic pass fails without an error text, which makes the dialog fall back to text
    // 37047; the manual pass shows the server's own words.
    dlg.answer = [automatic](const ConnectCall&, std::string& error) {
      error = automatic ? "" : "bad password(E01)";
      return 0;
    };
    bool open = false;
    std::string status;
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::MessageBox) return IDOK;
      // Presses OK in both modes, so the automatic login is started here without its timer.
      Click(r.window, IDOK);
      open = !dlg.IsEnded();
      status = ItemText(r.window, CUidLoginDlg::kStatusLine);
      return IDCANCEL;
    });
    const INT_PTR result = dlg.DoModal();
    const std::string shown = automatic ? Res(37047) : "bad password(E01)";
    EXPECT_EQ(status, shown);
    EXPECT_EQ(Boxes(script), std::vector<std::string>{shown});
    EXPECT_EQ(open, !automatic);
    // The automatic mode ends with 0 after a failure just as it does after a success, so an opener
    // has to read m_nSuccess and not the end code.
    EXPECT_EQ(result, automatic ? 0 : IDCANCEL);
    EXPECT_EQ(dlg.m_nSuccess, 0);
  }
}

TEST_F(UidDialogTest, CancelWhileTheLoginRunsAbortsItAndStays) {
  CTestUidLoginDlg dlg("U2", "pw", nullptr);
  dlg.m_pUidMgr = &uids;
  HWND window = nullptr;
  std::string cancelDuringLogin;
  // Runs inside the OK click, that is, in the middle of the login, where Cancel has another
  // caption and another effect.
  dlg.answer = [&](const ConnectCall&, std::string& error) {
    cancelDuringLogin = ItemText(window, IDCANCEL);
    Click(window, IDCANCEL);  // the user presses Cancel while the server is asked
    EXPECT_FALSE(dlg.IsEnded());
    // The aborted request returns as a failed login, so its text takes the usual way to the status
    // line and the box.
    error = "aborted";
    return 0;
  };
  std::string statusAfterCancel;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) {
      // The status line is already written when the box comes up, and it is read here before the
      // dialog goes away.
      statusAfterCancel = ItemText(window, CUidLoginDlg::kStatusLine);
      return IDOK;
    }
    // Must be set before the click, because the answer uses it while the click is still being
    // handled.
    window = r.window;
    Click(r.window, IDOK);
    EXPECT_FALSE(dlg.IsEnded());
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.aborts, 1);
  EXPECT_EQ(cancelDuringLogin, Res(59251));
  EXPECT_EQ(statusAfterCancel, "aborted");
}

TEST_F(UidDialogTest, ALoginThatLeavesTheSetWithoutTheUidWaitsForCancelWhichEndsAsOk) {
  CTestUidLoginDlg dlg("U2", "pw", nullptr);
  dlg.m_pUidMgr = &uids;
  // Accepts the login but adds nothing to the set, unlike the automatic test above, so the dialog
  // cannot find the UID as logged in.
  dlg.answer = [](const ConnectCall&, std::string&) { return 1; };
  std::string cancelText;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) return IDOK;
    Click(r.window, IDOK);
    EXPECT_FALSE(dlg.IsEnded());
    cancelText = ItemText(r.window, IDCANCEL);
    // After an accepted login Cancel closes the dialog as IDOK and keeps m_strUid, whereas a
    // cancel before any login clears it.
    Click(r.window, IDCANCEL);
    EXPECT_TRUE(dlg.IsEnded());
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(cancelText, Res(47051));
  EXPECT_EQ(dlg.m_nSuccess, 1);
  EXPECT_EQ(dlg.m_strUid, "U2");
}

// ---- The association dialog ----

class CTestUidAssocDlg : public CUidAssocDlg {
 public:
  std::function<int(const ConnectCall&, std::string&)> answer;
  // What the login dialog does: its end code and whether the UID logs in.
  INT_PTR loginResult = 0;
  bool loginSucceeds = true;
  std::vector<ConnectCall> calls;
  std::vector<std::string> logins;  // "uid/password/auto"
  std::vector<std::string> switches;
  // Borrowed from the fixture. The overrides below use it without a null check, so it has to be
  // set before a command can reach them.
  CUidMgr* set = nullptr;

 protected:
  // No login window opens. What the dialog was prepared with is noted, for example "U4/pw-4/1",
  // and a success does to the set what a real login would; the end code is separate from
  // m_nSuccess.
  INT_PTR RunLoginDlg(CUidLoginDlg& dlg) override {
    logins.push_back(dlg.m_strUid + "/" + dlg.m_strPassword + "/" +
                     std::to_string(dlg.m_nAutoMode));
    if (loginSucceeds) {
      set->AddUid(dlg.m_strUid, "");
      set->SetLoginState(dlg.m_strUid, 1);
      dlg.m_nSuccess = 1;
    }
    return loginResult;
  }
  int ConnectUid(const std::string& serviceId, const std::string& uid, int bConnect,
                 std::string& errorText) override {
    calls.push_back({serviceId, uid, std::string(), bConnect});
    if (!answer) return 0;
    const int ok = answer(calls.back(), errorText);
    // An accepted logout must change the set too, since the line texts and the buttons are
    // expected to follow it. A refused one leaves the UID logged in.
    if (ok && !bConnect) set->SetLoginState(uid, 0);
    return ok;
  }
  // Makes the UID current in the set besides noting it, so that the current UID text changes with
  // the switch.
  void SwitchTradeUid(const std::string& serviceId, const std::string& uid) override {
    switches.push_back(serviceId + "/" + uid);
    set->SetCurrentUid(uid);
  }
};

// The set holds MAIN, U1 (logged in), U2 (without a name) and U3 at places 0 to 3. MAIN is not
// listed, so list line n is place n + 1 in the set.
class UidAssocDlgTest : public UidDialogTest {
 protected:
  void SetUp() override {
    UidDialogTest::SetUp();
    uids.AddUid("U1", "First");
    uids.SetLoginState("U1", 1);
    uids.AddUid("U2", "");
    uids.AddUid("U3", "Third");
    // Both pointers go in before Create, because the list is expected to be filled as soon as the
    // window exists.
    dlg.set = &uids;
    dlg.SetUidMgr(&uids);
    ASSERT_TRUE(dlg.Create(CUidAssocDlg::IDD, nullptr));
  }
  void TearDown() override {
    if (dlg.GetSafeHwnd()) dlg.DestroyWindow();
    UidDialogTest::TearDown();
  }
  // Reads the list box and not the model, so a comparison covers what the user sees.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    auto* list = static_cast<CListBox*>(dlg.GetDlgItem(CUidAssocDlg::kUidList));
    for (int i = 0; i < list->GetCount(); ++i) {
      std::string text;
      list->GetText(i, text);
      lines.push_back(text);
    }
    return lines;
  }
  CListBox* List() { return static_cast<CListBox*>(dlg.GetDlgItem(CUidAssocDlg::kUidList)); }
  // Setting the selection by program sends no selection notice, so the buttons have to be
  // refreshed by hand. Line -1 clears the selection.
  void Select(int line) {
    List()->SetCurSel(line);
    dlg.UpdateButtons();
  }
  // Enabled states of 1103 to 1107 as a text of 0 and 1.
  std::string Buttons() {
    // Depends on the five ids being consecutive, in the order up, down, remove, log in, log out.
    std::string s;
    for (int id = CUidAssocDlg::kUpButton; id <= CUidAssocDlg::kLogoutButton; ++id)
      s += dlg.GetDlgItem(id)->IsWindowEnabled() ? '1' : '0';
    return s;
  }
  void Type(const char* uid, const char* password) {
    dlg.GetDlgItem(CUidAssocDlg::kUidEdit)->SetWindowText(uid);
    dlg.GetDlgItem(CUidAssocDlg::kPasswordEdit)->SetWindowText(password);
  }

  CTestUidAssocDlg dlg;
};

TEST_F(UidAssocDlgTest, ListsEveryUidButTheMainOneWithItsName) {
  EXPECT_EQ(Lines(), (std::vector<std::string>{"First (已登入)", "U2 (未登入)", "Third (未登入)"}));
  EXPECT_EQ(List()->GetCurSel(), 0);
  EXPECT_EQ(ItemText(dlg.m_hWnd, CUidAssocDlg::kCurrentUidText), "Main user");
  // Changes the set alone: CurrentUidText works from the set at each call, while the control keeps
  // its text until it is refreshed.
  uids.SetCurrentUid("U2");  // no name: the UID itself
  EXPECT_EQ(dlg.CurrentUidText(), "U2");
}

TEST_F(UidAssocDlgTest, ButtonsFollowTheSelectionAndTheLoginState) {
  // up, down, remove, log in, log out
  EXPECT_EQ(Buttons(), "01101");  // first line, logged in
  Select(1);
  EXPECT_EQ(Buttons(), "11110");
  Select(2);
  EXPECT_EQ(Buttons(), "10110");  // last line: only up
  Select(-1);
  EXPECT_EQ(Buttons(), "00000");
  EXPECT_TRUE(List()->IsWindowEnabled());

  // Removing from the set does not reach the dialog; FillList brings the list in line, and selects
  // a line again after the cleared selection.
  uids.RemoveUid("U1", TRUE);
  uids.RemoveUid("U3", TRUE);
  dlg.FillList();
  EXPECT_EQ(Buttons(), "00110");  // one line: neither move
  uids.RemoveUid("U2", TRUE);
  dlg.FillList();
  EXPECT_EQ(Buttons(), "00000");
  EXPECT_FALSE(List()->IsWindowEnabled());
}

TEST_F(UidAssocDlgTest, AssociatingLogsTheTrimmedUpperCaseUidInAutomatically) {
  // Blanks go from both ends of both texts, but only the UID is put in upper case.
  Type("  u4 ", " pw-4  ");
  win::CModalScript script;
  Click(dlg.m_hWnd, CUidAssocDlg::kAddButton);
  EXPECT_EQ(dlg.logins, std::vector<std::string>{"U4/pw-4/1"});
  EXPECT_EQ(dlg.switches, std::vector<std::string>{"RUVO/U4"});
  EXPECT_EQ(Lines().back(), "U4 (已登入)");
  EXPECT_EQ(List()->GetCurSel(), 3);
  EXPECT_EQ(ItemText(dlg.m_hWnd, CUidAssocDlg::kUidEdit), "");
  EXPECT_EQ(ItemText(dlg.m_hWnd, CUidAssocDlg::kPasswordEdit), "");
  EXPECT_EQ(ItemText(dlg.m_hWnd, CUidAssocDlg::kCurrentUidText), "U4");
  EXPECT_TRUE(script.Requests().empty());
}

TEST_F(UidAssocDlgTest, AssociatingRefusesMissingInputAndALoggedInUid) {
  struct Case {
    const char* uid;
    const char* password;
    UINT box;
  };
  // Blanks alone count as missing, so the trimming comes before the checks; "u1" is found as the
  // logged-in U1.
  const Case cases[] = {{"  ", "pw", 59387}, {"U9", " ", 59388}, {"u1", "pw", 59384}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    Type(c.uid, c.password);
    win::CModalScript script;
    script.Push(IDOK);
    dlg.SendMessage(WM_COMMAND, IDOK, 0);  // Enter associates as the button does
    EXPECT_EQ(Boxes(script), std::vector<std::string>{Res(c.box)});
  }
  EXPECT_TRUE(dlg.logins.empty());
  EXPECT_EQ(Lines().size(), 3u);
  // IDOK must not run the default handling that closes a dialog.
  EXPECT_TRUE(dlg.GetSafeHwnd());
}

TEST_F(UidAssocDlgTest, MovingSwapsTheSetAndTheLines) {
  Select(1);
  Click(dlg.m_hWnd, CUidAssocDlg::kUpButton);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"U2 (未登入)", "First (已登入)", "Third (未登入)"}));
  EXPECT_EQ(List()->GetCurSel(), 0);
  EXPECT_EQ(uids.GetUidAt(1)->m_strUid, "U2");  // the main UID keeps place 0
  Click(dlg.m_hWnd, CUidAssocDlg::kDownButton);
  Click(dlg.m_hWnd, CUidAssocDlg::kDownButton);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"First (已登入)", "Third (未登入)", "U2 (未登入)"}));
  EXPECT_EQ(List()->GetCurSel(), 2);
  EXPECT_EQ(uids.GetUidAt(3)->m_strUid, "U2");
  EXPECT_EQ(dlg.GetModel().GetUid(2), "U2");
}

TEST_F(UidAssocDlgTest, RemovingALoggedInUidLogsItOutFirstAndKeepsItWhenThatFails) {
  // Makes U1 the working UID, so its removal has to bring the main one back.
  uids.SetCurrentUid("U1");
  dlg.answer = [](const ConnectCall&, std::string&) { return 0; };
  {
    win::CModalScript script;
    // The answers are used in order: Yes to the question, then OK to the message that the logout
    // failed.
    script.Push(IDYES);
    script.Push(IDOK);
    Click(dlg.m_hWnd, CUidAssocDlg::kRemoveButton);
    EXPECT_EQ(Boxes(script), (std::vector<std::string>{Res(59386), Res(59345)}));
  }
  ASSERT_EQ(dlg.calls.size(), 1u);
  EXPECT_EQ(dlg.calls[0].uid, "U1");
  EXPECT_EQ(dlg.calls[0].connect, 0);
  EXPECT_NE(uids.FindByUid("U1"), nullptr);
  EXPECT_EQ(Lines().size(), 3u);

  dlg.answer = [](const ConnectCall&, std::string&) { return 1; };
  {
    win::CModalScript script;
    script.Push(IDYES);
    // The failed try left U1 selected, so the same click removes it once the logout is accepted.
    Click(dlg.m_hWnd, CUidAssocDlg::kRemoveButton);
    EXPECT_EQ(Boxes(script), std::vector<std::string>{Res(59386)});
  }
  EXPECT_EQ(uids.FindByUid("U1"), nullptr);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"U2 (未登入)", "Third (未登入)"}));
  // It was the working UID: the main one is again.
  EXPECT_EQ(dlg.switches, std::vector<std::string>{"RUVO/MAIN"});
  EXPECT_EQ(ItemText(dlg.m_hWnd, CUidAssocDlg::kCurrentUidText), "Main user");
}

TEST_F(UidAssocDlgTest, RemovingALoggedOutUidAsksTheOtherQuestion) {
  Select(2);
  {
    win::CModalScript script;
    script.Push(IDNO);
    Click(dlg.m_hWnd, CUidAssocDlg::kRemoveButton);
    EXPECT_EQ(Boxes(script), std::vector<std::string>{Res(59385)});
  }
  EXPECT_NE(uids.FindByUid("U3"), nullptr);
  win::CModalScript script;
  script.Push(IDYES);
  Click(dlg.m_hWnd, CUidAssocDlg::kRemoveButton);
  EXPECT_EQ(uids.FindByUid("U3"), nullptr);
  EXPECT_EQ(Lines().size(), 2u);
  // The last line went, so the selection moves to the new last one, from 2 to 1.
  EXPECT_EQ(List()->GetCurSel(), 1);
  EXPECT_TRUE(dlg.calls.empty());
}

TEST_F(UidAssocDlgTest, LoggingInAndOutChangesTheLineAndTheWorkingUid) {
  Select(1);
  Click(dlg.m_hWnd, CUidAssocDlg::kLoginButton);
  // An empty password and mode 0: for a listed UID the login dialog itself has to ask.
  EXPECT_EQ(dlg.logins, std::vector<std::string>{"U2//0"});
  EXPECT_EQ(dlg.switches, std::vector<std::string>{"RUVO/U2"});
  EXPECT_EQ(Lines()[1], "U2 (已登入)");
  EXPECT_EQ(Buttons(), "11101");

  dlg.answer = [](const ConnectCall&, std::string&) { return 1; };
  win::CModalScript script;
  script.Push(IDYES);
  Click(dlg.m_hWnd, CUidAssocDlg::kLogoutButton);
  ASSERT_EQ(Boxes(script).size(), 1u);
  // The question names the UID that will be working afterwards, MAIN, on the line between the two
  // resource texts.
  EXPECT_EQ(Boxes(script)[0], Res(59389) + "MAIN\n" + Res(59391));
  EXPECT_EQ(Lines()[1], "U2 (未登入)");
  EXPECT_EQ(dlg.switches, (std::vector<std::string>{"RUVO/U2", "RUVO/MAIN"}));
  EXPECT_EQ(uids.FindByUid("U2")->m_nLoginState, 0);
}

TEST_F(UidAssocDlgTest, WithoutASetEveryCommandDoesNothing) {
  CTestUidAssocDlg empty;
  // Reaches the overrides only; SetUidMgr is not called, so the dialog itself has no set. An
  // override called by mistake would then leave a trace instead of failing on null.
  empty.set = &uids;
  ASSERT_TRUE(empty.Create(CUidAssocDlg::IDD, nullptr));
  EXPECT_EQ(static_cast<CListBox*>(empty.GetDlgItem(CUidAssocDlg::kUidList))->GetCount(), 0);
  // Complete input, so that missing texts cannot be the reason why nothing happens.
  empty.GetDlgItem(CUidAssocDlg::kUidEdit)->SetWindowText("U5");
  empty.GetDlgItem(CUidAssocDlg::kPasswordEdit)->SetWindowText("pw");
  win::CModalScript script;
  for (int id = CUidAssocDlg::kAddButton; id <= CUidAssocDlg::kLogoutButton; ++id)
    if (id != CUidAssocDlg::kCloseButton) Click(empty.m_hWnd, id);
  EXPECT_TRUE(empty.logins.empty());
  EXPECT_TRUE(script.Requests().empty());
  empty.DestroyWindow();
}

}  // namespace
