#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/UiTest.h"
#include "win/Dialog.h"
#include "win/Frame.h"
#include "win/ModalHook.h"

namespace {

constexpr int kName = 100;
constexpr int kPass = 101;
constexpr int kCombo = 102;

class CLoginLikeDlg : public CDialog {
 public:
  CLoginLikeDlg() : CDialog(371) { SetTemplate(WS_POPUP | WS_CAPTION, 160, 80, "Login"); }
  BOOL OnInitDialog() override {
    m_name.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(6, 6, 150, 26), this,
                  kName);
    m_pass.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_PASSWORD, CRect(6, 30, 150, 50), this,
                  kPass);
    m_combo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, CRect(6, 54, 150, 150),
                   this, kCombo);
    m_combo.AddString("alpha");
    m_combo.AddString("beta");
    m_ok.Create("OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, CRect(6, 90, 60, 110),
                this, IDOK);
    return CDialog::OnInitDialog();
  }
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, kName, m_strName);
    DDX_Text(pDX, kPass, m_strPass);
    DDX_CBIndex(pDX, kCombo, m_nServer);
  }
  CEdit m_name, m_pass;
  CComboBox m_combo;
  CButton m_ok;
  std::string m_strName = "start";
  std::string m_strPass;
  int m_nServer = 1;
};

class DialogTest : public UiTest {};

TEST_F(DialogTest, ScriptedCallbackFillsEditAndPressesOk) {
  CLoginLikeDlg dlg;
  win::CModalScript script([&](const win::ModalRequest& r) {
    EXPECT_EQ(r.kind, win::ModalKind::Dialog);
    EXPECT_EQ(r.resourceId, 371u);
    CDialog* live = static_cast<CDialog*>(CWnd::FromHandlePermanent(r.window));
    std::string shown;
    live->GetDlgItemText(kName, shown);
    EXPECT_EQ(shown, "start");  // members went to the controls
    live->SetDlgItemText(kName, "amy");
    live->SetDlgItemText(kPass, "s3cret");
    static_cast<CButton*>(live->GetDlgItem(IDOK))->Click();
    return IDOK;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_strName, "amy");
  EXPECT_EQ(dlg.m_strPass, "s3cret");
  EXPECT_EQ(dlg.m_nServer, 1);
  EXPECT_EQ(dlg.m_hWnd, nullptr);  // the window is gone after DoModal
  EXPECT_TRUE(script.Errors().empty());
}

TEST_F(DialogTest, AnswerAloneEndsTheDialogThroughItsHandlers) {
  CLoginLikeDlg dlg;
  win::CModalScript script;
  script.Push(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_strName, "start");  // OnOK read the controls back
  script.Push(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, EnterPressesDefaultAndEscapeCancels) {
  struct Case {
    UINT vk;
    int expected;
  } cases[] = {{VK_ESCAPE, IDCANCEL}, {VK_RETURN, IDOK}};
  for (const Case& c : cases) {
    CLoginLikeDlg dlg;
    win::CModalScript script([&](const win::ModalRequest& r) {
      CWnd* live = CWnd::FromHandlePermanent(r.window);
      live->GetDlgItem(kName)->SetFocus();
      INPUT in[2]{};
      in[0].type = in[1].type = INPUT_KEYBOARD;
      in[0].ki.wVk = in[1].ki.wVk = static_cast<WORD>(c.vk);
      in[1].ki.dwFlags = KEYEVENTF_KEYUP;
      SendInput(2, in, sizeof(INPUT));
      return 12345;  // unused: the key ended the dialog
    });
    EXPECT_EQ(dlg.DoModal(), c.expected) << c.vk;
  }
}

TEST_F(DialogTest, TabWalksControlsInCreationOrder) {
  CLoginLikeDlg dlg;
  ASSERT_TRUE(dlg.Create(371));
  EXPECT_EQ(CWnd::GetFocus(), &dlg.m_name);
  dlg.NextDlgCtrl();
  EXPECT_EQ(CWnd::GetFocus(), &dlg.m_pass);
  dlg.NextDlgCtrl();
  dlg.NextDlgCtrl();
  EXPECT_EQ(CWnd::GetFocus(), &dlg.m_ok);
  dlg.NextDlgCtrl();
  EXPECT_EQ(CWnd::GetFocus(), &dlg.m_name);
  dlg.PrevDlgCtrl();
  EXPECT_EQ(CWnd::GetFocus(), &dlg.m_ok);
}

void TypeText(const std::string& text) {
  for (char c : text) {
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = static_cast<WORD>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
  }
}

// The modal loop disables the owner alone: the dialog over it has the focus in its first field
// and takes keys typed at the toolkit's focused widget.
TEST_F(DialogTest, ModalDialogOwnedByADisabledFrameTakesTypedKeys) {
  auto* frame = new CFrameWnd;  // deletes itself
  ASSERT_TRUE(
      frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
  const HWND hFrame = frame->m_hWnd;
  CLoginLikeDlg dlg;
  dlg.m_pParentWnd = frame;
  dlg.m_strName.clear();
  std::string typed;
  win::CModalScript script([&](const win::ModalRequest& r) {
    EXPECT_EQ(r.owner, hFrame);
    EXPECT_FALSE(::IsWindowEnabled(hFrame));
    EXPECT_TRUE(::IsWindowEnabled(r.window));
    EXPECT_TRUE(::IsWindowVisible(r.window));
    EXPECT_EQ(::GetWindow(r.window, GW_OWNER), hFrame);
    EXPECT_EQ(::GetActiveWindow(), r.window);
    EXPECT_EQ(CWnd::GetFocus(), &dlg.m_name);
    TypeText("amy");
    EXPECT_TRUE(PumpUntil([&] {
      dlg.GetDlgItemText(kName, typed);
      return typed == "amy";
    })) << "typed: '"
        << typed << "'";
    // The desktop activates the frame (a click on it): a press there brings the dialog back,
    // with the focus where it was.
    ::SetActiveWindow(hFrame);
    EXPECT_EQ(::GetActiveWindow(), hFrame);
    CRect frameRect, dlgRect;
    frame->GetWindowRect(&frameRect);
    ::GetWindowRect(r.window, &dlgRect);
    const CPoint onFrame(frameRect.left + 5, frameRect.bottom - 5);
    EXPECT_FALSE(dlgRect.PtInRect(onFrame));
    ::SetCursorPos(onFrame.x, onFrame.y);
    INPUT click[2]{};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, click, sizeof(INPUT));
    EXPECT_EQ(::GetActiveWindow(), r.window);
    EXPECT_EQ(CWnd::GetFocus(), &dlg.m_name);
    return IDOK;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_strName, "amy");
  // The loop over, the owner takes input again and is the active window.
  EXPECT_TRUE(::IsWindowEnabled(hFrame));
  EXPECT_EQ(::GetActiveWindow(), hFrame);
  frame->DestroyWindow();
}

// A dialog opened from a modal dialog disables that dialog as well as the frame; each comes back
// as its own dialog ends, and the activation returns to the dialog it came from.
TEST_F(DialogTest, ADialogFromADialogDisablesBothOwnersUntilItEnds) {
  auto* frame = new CFrameWnd;  // deletes itself
  ASSERT_TRUE(
      frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
  const HWND hFrame = frame->m_hWnd;
  CLoginLikeDlg first;
  first.m_pParentWnd = frame;
  CLoginLikeDlg second;
  bool sawInner = false;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.window == first.m_hWnd) {
      second.m_pParentWnd = &first;
      EXPECT_EQ(second.DoModal(), IDOK);
      EXPECT_TRUE(::IsWindowEnabled(first.m_hWnd));
      EXPECT_FALSE(::IsWindowEnabled(hFrame));
      EXPECT_EQ(::GetActiveWindow(), first.m_hWnd);
      return IDCANCEL;
    }
    sawInner = true;
    EXPECT_EQ(::GetWindow(r.window, GW_OWNER), first.m_hWnd);
    EXPECT_FALSE(::IsWindowEnabled(first.m_hWnd));
    EXPECT_FALSE(::IsWindowEnabled(hFrame));
    EXPECT_TRUE(::IsWindowEnabled(r.window));
    return IDOK;
  });
  EXPECT_EQ(first.DoModal(), IDCANCEL);
  EXPECT_TRUE(sawInner);
  EXPECT_TRUE(::IsWindowEnabled(hFrame));
  EXPECT_EQ(::GetActiveWindow(), hFrame);
  frame->DestroyWindow();
}

// OnInitDialog answering TRUE puts the focus on the first control that can take it; FALSE
// keeps what the dialog chose. Showing the dialog and activating it again keep that control.
TEST_F(DialogTest, FocusGoesToTheFirstTabStopUnlessTheDialogChoseOne) {
  class CFocusDlg : public CDialog {
   public:
    explicit CFocusDlg(bool choose) : m_bChoose(choose) {
      SetTemplate(WS_POPUP | WS_CAPTION, 160, 80, "Focus");
    }
    BOOL OnInitDialog() override {
      m_label.Create("label", WS_CHILD | WS_VISIBLE, CRect(6, 2, 150, 10), this, 200);
      m_off.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED, CRect(6, 12, 150, 30), this,
                   201);
      m_first.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(6, 34, 150, 52), this, 202);
      m_second.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(6, 56, 150, 74), this, 203);
      if (!m_bChoose) return TRUE;
      m_second.SetFocus();
      return FALSE;
    }
    bool m_bChoose;
    CStatic m_label;
    CEdit m_off, m_first, m_second;
  };
  CRecordingWnd owner("owner");
  ASSERT_TRUE(owner.CreateTop(0, 0, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  CRecordingWnd other("other");
  ASSERT_TRUE(other.CreateTop(320, 0, 100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  for (bool choose : {false, true}) {
    CFocusDlg dlg(choose);
    dlg.m_pParentWnd = &owner;
    CWnd* expected = choose ? static_cast<CWnd*>(&dlg.m_second) : &dlg.m_first;
    win::CModalScript script([&](const win::ModalRequest& r) {
      EXPECT_EQ(CWnd::GetFocus(), expected) << choose;
      other.SetActiveWindow();
      EXPECT_EQ(CWnd::GetFocus(), &other) << choose;
      ::SetActiveWindow(r.window);
      EXPECT_EQ(CWnd::GetFocus(), expected) << choose;
      // A box clicked into before the desktop activated the dialog keeps the focus then.
      other.SetActiveWindow();
      CWnd* clicked = choose ? static_cast<CWnd*>(&dlg.m_first) : &dlg.m_second;
      clicked->SetFocus();
      ::SetActiveWindow(r.window);
      EXPECT_EQ(CWnd::GetFocus(), clicked) << choose;
      return IDCANCEL;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
}

// A dialog whose loop runs a step of the caller's from a message posted when it opened.
class CStepDlg : public CDialog {
 public:
  static constexpr UINT kStep = WM_USER + 1;
  CStepDlg() : CDialog(372) { SetTemplate(WS_POPUP | WS_CAPTION, 100, 50, "Busy"); }
  BOOL OnInitDialog() override {
    PostMessage(kStep);
    return CDialog::OnInitDialog();
  }
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message != kStep) return CDialog::OnMessage(message, wParam, lParam, pResult);
    *pResult = 0;
    if (step) step();
    return TRUE;
  }
  std::function<void()> step;
};

// A click the desktop queued behind the message that ended a dialog comes in the same turn of its
// loop, while the frame is still disabled though no dialog is left to answer (after a login, the
// login dialog and the one it opened end in a row): it reaches the frame once they ended, as the
// system leaves it queued for the loop after them, instead of being lost.
TEST_F(DialogTest, AClickQueuedBehindTheEndOfADialogReachesItsOwner) {
  win::CModalScript script;
  script.LetRun(win::ModalKind::Dialog);
  for (const bool fromADialog : {false, true}) {
    SCOPED_TRACE(fromADialog ? "a dialog from a dialog" : "one dialog");
    CRecordingWnd frame("frame");
    ASSERT_TRUE(frame.CreateTop(0, 0, 400, 300));
    CStepDlg outer, inner;
    outer.m_pParentWnd = &frame;
    inner.m_pParentWnd = &outer;
    CStepDlg& last = fromADialog ? inner : outer;
    last.step = [&] {
      last.EndDialog(IDOK);
      EXPECT_FALSE(::IsWindowEnabled(frame.m_hWnd));
      ::SetCursorPos(5, 295);
      INPUT click[2]{};
      click[0].type = click[1].type = INPUT_MOUSE;
      click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
      click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
      SendInput(2, click, sizeof(INPUT));
    };
    if (fromADialog)
      outer.step = [&] {
        EXPECT_EQ(inner.DoModal(), IDOK);
        outer.EndDialog(IDOK);
      };
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_TRUE(PumpUntil([&] { return frame.Count(WM_LBUTTONUP) == 1; }));
    EXPECT_EQ(frame.Messages({WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    frame.DestroyWindow();
  }
}

TEST_F(DialogTest, MapDialogRectUsesFixedBaseUnits) {
  CDialog dlg;
  RECT rc{4, 8, 10, 20};
  dlg.MapDialogRect(&rc);
  EXPECT_EQ(rc.left, 6);
  EXPECT_EQ(rc.top, 12);
  EXPECT_EQ(rc.right, 15);
  EXPECT_EQ(rc.bottom, 30);
}

TEST_F(DialogTest, DlgItemIntParsesLikeTheSystem) {
  CLoginLikeDlg dlg;
  ASSERT_TRUE(dlg.Create(371));
  struct Case {
    const char* text;
    BOOL ok;
    int value;
  } cases[] = {{"42", TRUE, 42}, {" -7 ", TRUE, -7}, {"4x", FALSE, 0}, {"", FALSE, 0}};
  for (const Case& c : cases) {
    dlg.SetDlgItemText(kName, c.text);
    BOOL ok = -1;
    int v = static_cast<int>(dlg.GetDlgItemInt(kName, &ok));
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
}

}  // namespace
