/*
 * Runs message boxes without a user: answers are pushed into a CModalScript, each box takes the
 * next one, and the script keeps the request and any error for checking. The plain function, the
 * window's method and the framework's AfxMessageBox all go through the same script, so their
 * owner, caption, text and flags can be compared. Further tests cover the effect of a box on the
 * mouse capture and the captions of its buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win/ButtonTexts.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/UiThread.h"
#include "win/WinApp.h"
#include "win/Wnd.h"

TEST(MessageBox, ScriptedAnswerAndTheRequestLog) {
  win::CModalScript script;
  // One answer per box, in the order the boxes are shown.
  script.Push(IDNO);
  script.Push(IDOK);
  EXPECT_EQ(MessageBox(nullptr, "Save the page?", "qozRuvo", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(MessageBox(nullptr, "Done", nullptr, MB_OK | MB_TOPMOST), IDOK);

  ASSERT_EQ(script.Requests().size(), 2u);
  const win::ModalRequest& first = script.Requests()[0];
  EXPECT_EQ(first.kind, win::ModalKind::MessageBox);
  EXPECT_EQ(first.owner, nullptr);
  EXPECT_EQ(first.text, "Save the page?");
  EXPECT_EQ(first.caption, "qozRuvo");
  EXPECT_EQ(first.flags, MB_YESNO | MB_ICONQUESTION);
  // A null caption reads "Error", as on Windows.
  EXPECT_EQ(script.Requests()[1].caption, "Error");
  EXPECT_EQ(script.Requests()[1].flags & MB_TOPMOST, MB_TOPMOST);
  EXPECT_EQ(script.Answers(), (std::vector<int>{IDNO, IDOK}));
  EXPECT_TRUE(script.Errors().empty());
  // Both pushed answers were used, so neither box returned without asking the script.
  EXPECT_EQ(script.PendingAnswers(), 0u);
}

TEST(MessageBox, AnswerMustBeAButtonOfTheBox) {
  // An answer the box has no button for is replaced by expected and recorded as one error. For
  // example, IDOK for MB_ABORTRETRYIGNORE comes back as IDABORT. The last row shows that icon and
  // default-button bits leave the set of buttons unchanged.
  struct Case {
    UINT type;
    int scripted;
    int expected;
    bool error;
  } cases[] = {
      {MB_OK, IDOK, IDOK, false},
      {MB_OK, IDYES, IDOK, true},
      {MB_OKCANCEL, IDCANCEL, IDCANCEL, false},
      {MB_YESNO, IDCANCEL, IDNO, true},  // no Cancel button: No is the way out
      {MB_YESNOCANCEL, IDRETRY, IDCANCEL, true},
      {MB_YESNOCANCEL, IDYES, IDYES, false},
      {MB_ABORTRETRYIGNORE, IDOK, IDABORT, true},
      {MB_ABORTRETRYIGNORE, IDIGNORE, IDIGNORE, false},
      {MB_RETRYCANCEL, IDRETRY, IDRETRY, false},
      {MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, IDYES, IDYES, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " answer " << c.scripted);
    win::CModalScript script;
    script.Push(c.scripted);
    EXPECT_EQ(MessageBox(nullptr, "text", "caption", c.type), c.expected);
    EXPECT_EQ(script.Errors().size(), c.error ? 1u : 0u);
  }
}

TEST(MessageBox, OwnerCaptionAndStringResource) {
  win::EnsureUiApp();
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 40, 30), nullptr, 0));
  HMODULE res = LoadLibrary("qoVersion.dll");
  ASSERT_NE(res, nullptr);
  // Saved because the resource handle is shared state that later tests would inherit.
  HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(res);

  win::CModalScript script;
  script.Push(IDOK);
  script.Push(IDYES);
  EXPECT_EQ(owner.MessageBox("Saved", "Page", MB_OK), IDOK);
  // The framework's box takes its text from the string table.
  EXPECT_EQ(AfxMessageBox(57344, MB_YESNO | MB_ICONQUESTION), IDYES);
  // Put back before the library is freed, so the framework isn't left with the handle of an
  // unloaded module.
  AfxSetResourceHandle(previous);
  FreeLibrary(res);

  ASSERT_EQ(script.Requests().size(), 2u);
  EXPECT_EQ(script.Requests()[0].owner, owner.GetSafeHwnd());
  EXPECT_EQ(script.Requests()[0].caption, "Page");
  EXPECT_EQ(script.Requests()[1].text, "qozRuvo");
  EXPECT_EQ(script.Requests()[1].flags, MB_YESNO | MB_ICONQUESTION);
  EXPECT_TRUE(script.Errors().empty());
}

// A press that asks (a double click sending an order) holds the capture in a child of the
// box's owner; the box ends it as the system's does, so the next click reaches the control
// under the mouse. A capture in another window stays.
TEST(MessageBox, EndsACaptureInItsOwnersWindow) {
  win::EnsureUiApp();
  // Counts how often the window loses the capture, then lets the base class handle the message as
  // usual.
  struct CCaptureWnd : CWnd {
    int changes = 0;
    void OnCaptureChanged(CWnd* pWnd) override {
      ++changes;
      CWnd::OnCaptureChanged(pWnd);
    }
  };
  CWnd top;
  ASSERT_TRUE(top.CreateEx(0, nullptr, "top", WS_POPUP, CRect(0, 0, 80, 60), nullptr, 0));
  CCaptureWnd grid;
  ASSERT_TRUE(grid.Create(nullptr, "grid", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 30), &top, 7));
  CWnd other;
  ASSERT_TRUE(other.CreateEx(0, nullptr, "other", WS_POPUP, CRect(0, 0, 40, 30), nullptr, 0));

  win::CModalScript script;
  script.Push(IDYES);
  script.Push(IDOK);
  script.Push(IDOK);
  grid.SetCapture();
  EXPECT_EQ(grid.MessageBox("Send?", "Order", MB_YESNO), IDYES);
  EXPECT_EQ(::GetCapture(), nullptr);
  // Exactly one notice: ending the capture must tell the window, and not more than once.
  EXPECT_EQ(grid.changes, 1);

  // Taken again because the first box ended it. Neither a box owned by another window nor one
  // without an owner may end this one.
  grid.SetCapture();
  EXPECT_EQ(other.MessageBox("Sent", "Order", MB_OK), IDOK);
  EXPECT_EQ(::GetCapture(), grid.GetSafeHwnd());
  EXPECT_EQ(MessageBox(nullptr, "Done", nullptr, MB_OK), IDOK);
  EXPECT_EQ(::GetCapture(), grid.GetSafeHwnd());
  ::ReleaseCapture();
  EXPECT_TRUE(script.Errors().empty());
}

// Qt's own captions are English without a translation; every button of every button set is
// captioned in the program's language instead.
TEST(MessageBox, ButtonsCarryTheProgramsCaptions) {
  const struct {
    UINT type;
    std::vector<std::string> captions;
  } cases[] = {
      {MB_OK, {"確定"}},
      {MB_OKCANCEL, {"確定", "取消"}},
      {MB_YESNO, {"是(&Y)", "否(&N)"}},
      {MB_YESNOCANCEL, {"是(&Y)", "否(&N)", "取消"}},
      {MB_RETRYCANCEL, {"重試(&R)", "取消"}},
      {MB_ABORTRETRYIGNORE, {"中止(&A)", "重試(&R)", "略過(&I)"}},
  };
  for (const auto& c : cases) {
    // Three is the largest number of buttons in the sets above (Yes, No, Cancel and Abort, Retry,
    // Ignore). Just the first n entries are read, and their order is compared too.
    int ids[3];
    const int n = win::MessageBoxButtons(c.type, ids);
    std::vector<std::string> captions;
    for (int i = 0; i < n; ++i) captions.emplace_back(win::MessageBoxButtonText(ids[i]));
    EXPECT_EQ(captions, c.captions) << "type " << c.type;
  }
  // An id without a button gives an empty string rather than null, so the result can be used as
  // text directly.
  EXPECT_STREQ(win::MessageBoxButtonText(0), "");
}
