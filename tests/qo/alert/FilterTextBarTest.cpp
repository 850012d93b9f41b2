// The alert grid's filter bar: when it reports the mode and text (at once for a cleared text, a
// text from code and a mode change with text; at the typing timer's next tick after typing), its
// layout, and the text notice dialog.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qo/alert/FilterTextBar.h"
#include "qo/alert/TextNoticeDlg.h"
#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "win/Messages.h"

namespace {

class CSchemeFrame : public CTestMainFrameHost {
 public:
  // The bar needs a colour table from its frame: without one its Create fails, as a later test
  // shows.
  CColorScheme* GetColorTable() const override { return scheme.get(); }
  std::unique_ptr<CColorScheme> scheme = std::make_unique<CColorScheme>();
};

class CRecordingCallback : public IFilterTextCallback {
 public:
  std::vector<std::pair<int, std::string>> calls;
  void OnFilterText(int nMode, const std::string& text) override {
    calls.emplace_back(nMode, text);
  }
};

class FilterTextBarTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    frame = new CSchemeFrame;  // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW));
    frame->ShowWindow(SW_SHOW);
    ASSERT_TRUE(
        owner.CreateEx(0, nullptr, "grid", WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 300), frame, 5));
    ASSERT_TRUE(bar.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 18), &owner, 336));
    bar.SetCallback(&callback);
  }
  void TearDown() override {
    // The children go before the frame. The bar and its owner are members that outlive their
    // windows, while the frame object is gone once its window is destroyed, so the pointer must
    // not be used after this.
    bar.DestroyWindow();
    owner.DestroyWindow();
    frame->DestroyWindow();
  }
  // What a user's typing does to the field: its text changes.
  void Type(const char* text) { bar.GetEdit().SetWindowText(text); }
  // Sends the bar the command a clicked button would send its parent, with the button's id and
  // BN_CLICKED, so no mouse input is needed.
  void Click(UINT id) { bar.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // Hands the bar the typing timer's message directly, so no test waits for real time. Posted
  // messages are then handled, so a report that arrives by posting is in the recorded calls before
  // the test goes on.
  void Tick() {
    bar.SendMessage(WM_TIMER, CFilterTextBar::kTypingTimer, 0);
    PumpPosted();
  }
  using Calls = std::vector<std::pair<int, std::string>>;

  CSchemeFrame* frame = nullptr;
  CRecordingWnd owner{"grid"};
  CFilterTextBar bar;
  CRecordingCallback callback;
};

TEST_F(FilterTextBarTest, TypingReportsOnceAtTheNextTickAndClearingAtOnce) {
  EXPECT_EQ(bar.GetMode(), 0);
  EXPECT_TRUE(bar.GetModeButton(0).IsSelected());
  EXPECT_FALSE(bar.GetModeButton(1).IsSelected());

  Type("2");
  Type("23");
  Type("233");
  EXPECT_TRUE(callback.calls.empty()) << "nothing while the user types";
  EXPECT_EQ(bar.GetClearButton().GetCheck(), 1) << "checked while the field holds text";
  Tick();
  EXPECT_EQ(callback.calls, (Calls{{0, "233"}})) << "one report of the whole burst";
  Tick();
  EXPECT_EQ(callback.calls.size(), 1u) << "a tick without typing reports nothing";

  // The delayed notice itself reports the current state.
  bar.SendMessage(QOM_FILTER_TEXT_NOTICE, 0, 0);
  EXPECT_EQ(callback.calls.back(), (std::pair<int, std::string>{0, "233"}));

  // The clear button empties the field and reports at once; it no longer shows checked.
  callback.calls.clear();
  // The text was "233", so emptying it is a change to an empty text and must not wait for the
  // timer. The tick after it finds nothing left to report.
  Click(CFilterTextBar::kClearButton);
  EXPECT_EQ(callback.calls, (Calls{{0, ""}}));
  EXPECT_EQ(bar.GetText(), "");
  EXPECT_EQ(bar.GetClearButton().GetCheck(), 0);
  Tick();
  EXPECT_EQ(callback.calls.size(), 1u);

  // Deleting the last character by hand reports at once too.
  Type("x");
  // The "x" was still waiting for a tick when the field was emptied, so it is never reported: the
  // list gains only a second empty text.
  Type("");
  EXPECT_EQ(callback.calls, (Calls{{0, ""}, {0, ""}}));
}

TEST_F(FilterTextBarTest, ModeChangesReportOnlyWithTextAndCodeSetsBoth) {
  Click(CFilterTextBar::kModeButton1);
  EXPECT_EQ(bar.GetMode(), 1);
  EXPECT_TRUE(bar.GetModeButton(1).IsSelected());
  EXPECT_FALSE(bar.GetModeButton(0).IsSelected());
  EXPECT_TRUE(callback.calls.empty()) << "an empty text is not reported";

  // The bar is in mode 1 here with no text. Both the mode and the text change, yet a single report
  // with the final pair is expected.
  bar.SetModeAndText(0, "2330");
  EXPECT_EQ(callback.calls, (Calls{{0, "2330"}})) << "text from code: at once";
  Tick();
  EXPECT_EQ(callback.calls.size(), 1u) << "and not again at the tick";

  Click(CFilterTextBar::kModeButton1);
  EXPECT_EQ(callback.calls.back(), (std::pair<int, std::string>{1, "2330"}));
  bar.SetModeAndText(7, "msg");
  EXPECT_EQ(callback.calls.back(), (std::pair<int, std::string>{1, "msg"})) << "7 keeps the mode";

  // The same text again with another mode still reports, and the next typing waits for the tick.
  bar.SetModeAndText(0, "msg");
  EXPECT_EQ(callback.calls.back(), (std::pair<int, std::string>{0, "msg"}));
  // The preceding call changed the mode but left the text as it was. A mark for "text from code"
  // that outlived that call would make the next typing report at once, so the count is held
  // against it.
  const std::size_t before = callback.calls.size();
  Type("msgx");
  EXPECT_EQ(callback.calls.size(), before) << "typing after it is not taken for text from code";
  Tick();
  EXPECT_EQ(callback.calls.back(), (std::pair<int, std::string>{0, "msgx"}));
}

TEST_F(FilterTextBarTest, TheBarLaysOutFromTheRightAndANarrowBarKeepsOnlyTheClearButton) {
  EXPECT_EQ(bar.GetPreferredRect(), CRect(0, 0, 205, 18));
  const int minWidth = bar.GetMinWidth();
  ASSERT_GT(minWidth, 129);
  // The width of a mode button is derived from the bar's own minimum instead of being fixed here.
  // With a minimum of 201, w is 72 / 2 + 3 = 39, so in a bar of 400 the buttons span 197 to 236
  // and 236 to 275.
  const int w = (minWidth - 129) / 2 + 3;
  // GetWindowRect answers in screen coordinates; the expected places are in the bar's client
  // coordinates.
  auto placeOf = [this](CWnd& child) {
    CRect rc;
    child.GetWindowRect(&rc);
    bar.ScreenToClient(&rc);
    return rc;
  };
  bar.MoveWindow(0, 0, 400, 20);
  EXPECT_EQ(placeOf(bar.GetClearButton()), CRect(384, 3, 400, 20));
  EXPECT_EQ(placeOf(bar.GetModeButton(0)), CRect(400 - 2 * w - 125, 2, 400 - w - 125, 18));
  EXPECT_EQ(placeOf(bar.GetModeButton(1)), CRect(400 - w - 125, 2, 275, 18));
  EXPECT_EQ(placeOf(bar.GetEdit()), CRect(276, 3, 384, 17));
  EXPECT_TRUE(bar.GetEdit().IsWindowVisible());

  // One pixel below the minimum is enough to hide the mode buttons and the field. The clear button
  // stays.
  bar.MoveWindow(0, 0, minWidth - 1, 20);
  EXPECT_FALSE(bar.GetModeButton(0).IsWindowVisible());
  EXPECT_FALSE(bar.GetModeButton(1).IsWindowVisible());
  EXPECT_FALSE(bar.GetEdit().IsWindowVisible());
  EXPECT_TRUE(bar.GetClearButton().IsWindowVisible());

  // The buttons' border takes colour 473 after a colour change.
  bar.ApplyButtonColors();
  EXPECT_EQ(bar.GetModeButton(0).GetColors().border[1], frame->scheme->GetColor(473));
}

// An owner that takes the dialog keys, as a dialog or the frame's accelerators would.
class CKeyTakingOwner : public CRecordingWnd {
 public:
  CKeyTakingOwner() : CRecordingWnd("owner") {}
  // Records every key press that is offered to the owner and claims Enter, Escape and Tab. A
  // claimed key would not reach the field, so their absence from the list shows that the field
  // kept them.
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message != WM_KEYDOWN) return FALSE;
    seen.push_back(static_cast<UINT>(pMsg->wParam));
    const UINT vk = static_cast<UINT>(pMsg->wParam);
    return vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_TAB;
  }
  std::vector<UINT> seen;
};

TEST_F(FilterTextBarTest, TheFocusedFieldKeepsTheKeysItsOwnerWouldTake) {
  CKeyTakingOwner keyOwner;
  ASSERT_TRUE(keyOwner.CreateChild(frame, 6, 0, 100, 500, 40));
  CFilterTextBar other;
  ASSERT_TRUE(other.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 18), &keyOwner, 7));
  // SendInput delivers to whatever window has the keyboard focus, so the frame must be in front
  // and the field focused. The assertion on the focus stops the test before any key could go
  // elsewhere.
  frame->SetForegroundWindow();
  other.GetEdit().SetFocus();
  PumpPosted();
  ASSERT_EQ(::GetFocus(), other.GetEdit().m_hWnd);
  for (UINT vk : {UINT('A'), UINT(VK_RETURN), UINT(VK_TAB), UINT(VK_ESCAPE), UINT('B')}) {
    // One press and one release per key, so no key stays down for the next turn or the next test.
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = static_cast<WORD>(vk);
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
    PumpPosted();
  }
  EXPECT_EQ(keyOwner.seen, (std::vector<UINT>{'A', 'B'})) << "typing keys pass, dialog keys not";
  EXPECT_EQ(::GetFocus(), other.GetEdit().m_hWnd);
  std::string text;
  other.GetEdit().GetWindowText(text);
  // Virtual key 'A' without Shift gives a small letter. Enter, Tab and Escape leave no character
  // in the field and do not move the focus.
  EXPECT_EQ(text, "ab");
  other.DestroyWindow();
  keyOwner.DestroyWindow();
}

TEST_F(FilterTextBarTest, WithoutAFrameColourTableTheBarIsNotMade) {
  CRecordingWnd lone{"lone"};
  // A top-level window without the frame above it, so the bar finds no colour table and Create has
  // to answer FALSE.
  ASSERT_TRUE(lone.CreateTop(0, 0, 100, 40, WS_POPUP));
  CFilterTextBar other;
  EXPECT_FALSE(other.Create(nullptr, "", WS_CHILD, CRect(0, 0, 100, 18), &lone, 1));
  lone.DestroyWindow();
}

TEST_F(FilterTextBarTest, TheNoticeShowsItsTextsCentredOnItsOwner) {
  frame->MoveWindow(100, 100, 600, 400);
  CTextNoticeDlg dlg(frame);
  // Both setters report failure instead of touching a window that does not exist yet; the same
  // calls succeed after Create.
  EXPECT_FALSE(dlg.SetTitle("t")) << "no window yet";
  EXPECT_FALSE(dlg.SetMessage("m"));
  ASSERT_TRUE(dlg.Create(CTextNoticeDlg::IDD, frame));
  EXPECT_TRUE(dlg.SetTitle("排序中"));
  EXPECT_TRUE(dlg.SetMessage("請稍候"));
  std::string title, message;
  dlg.GetWindowText(title);
  dlg.GetDlgItem(CTextNoticeDlg::kMessageItem)->GetWindowText(message);
  EXPECT_EQ(title, "排序中");
  EXPECT_EQ(message, "請稍候");
  CRect own, box;
  frame->GetWindowRect(&own);
  dlg.GetWindowRect(&box);
  // One pixel of tolerance, since halving an odd width or height rounds.
  EXPECT_LE(std::abs(box.CenterPoint().x - own.CenterPoint().x), 1);
  EXPECT_LE(std::abs(box.CenterPoint().y - own.CenterPoint().y), 1)
      << own.top << "," << own.bottom << " " << box.top << "," << box.bottom;
  dlg.DestroyWindow();
}

}  // namespace
