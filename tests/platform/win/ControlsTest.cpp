#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/UiTest.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Imm.h"
#include "win/ListCtrl.h"
#include "win/Snapshot.h"
#include "win/detail/DesktopFocus.h"

namespace {

class ControlsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(parent.CreateTop(10, 10, 300, 300));
  }
  // WM_COMMAND notifications the parent got: (id, code).
  std::vector<std::pair<int, int>> Commands() const {
    std::vector<std::pair<int, int>> out;
    for (const RecordedMsg& m : parent.m_log)
      if (m.msg == WM_COMMAND) out.emplace_back(LOWORD(m.wParam), HIWORD(m.wParam));
    return out;
  }
  CRecordingWnd parent{"parent"};
};

TEST_F(ControlsTest, EditReportsChangeAndFocus) {
  CEdit edit, other;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 7));
  ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 100, 50), &parent, 8));
  parent.Clear();
  edit.SetWindowText("abc");
  auto cmds = Commands();
  ASSERT_FALSE(cmds.empty());
  EXPECT_EQ(cmds.back(), std::make_pair(7, static_cast<int>(EN_CHANGE)));
  const RecordedMsg* last = parent.Last(WM_COMMAND);
  EXPECT_EQ(reinterpret_cast<HWND>(last->lParam), edit.m_hWnd);

  parent.Clear();
  edit.SetFocus();
  other.SetFocus();
  cmds = Commands();
  std::vector<std::pair<int, int>> want{{7, static_cast<int>(EN_SETFOCUS)},
                                        {7, static_cast<int>(EN_KILLFOCUS)},
                                        {8, static_cast<int>(EN_SETFOCUS)}};
  EXPECT_EQ(cmds, want);
}

TEST_F(ControlsTest, TypedKeysReachTheEditAndNumberStyleFilters) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_NUMBER, CRect(0, 0, 100, 20), &parent, 7));
  edit.SetFocus();
  INPUT in[4]{};
  const WORD keys[] = {'1', 'A', '2', 'B'};
  for (int i = 0; i < 4; ++i) {
    in[i].type = INPUT_KEYBOARD;
    in[i].ki.wVk = keys[i];
  }
  SendInput(4, in, sizeof(INPUT));
  std::string text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, "12");
}

// An edit that keeps digits out in its OnChar, as a control subclass does on the system.
class CNoDigitsEdit : public CEdit {
 public:
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override {
    chars.push_back(nChar);
    if (nChar >= '0' && nChar <= '9') return;
    CEdit::OnChar(nChar, nRepCnt, nFlags);
  }
  std::vector<UINT> chars;
};

TEST_F(ControlsTest, TypedCharactersPassTheWindowProcedureFirst) {
  CNoDigitsEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 7));
  edit.SetFocus();
  auto press = [](WORD vk) {
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = vk;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
  };
  for (WORD vk : {WORD('A'), WORD('1'), WORD('B'), WORD('2')}) press(vk);
  std::string text;
  edit.GetWindowText(text);
  EXPECT_EQ(text.size(), 2u) << text;
  EXPECT_EQ(text.find_first_of("0123456789"), std::string::npos) << text;
  ASSERT_EQ(edit.chars.size(), 4u);
  EXPECT_EQ(edit.chars[1], static_cast<UINT>('1'));
  // Backspace reaches OnChar as code 8 and still deletes.
  press(VK_BACK);
  edit.GetWindowText(text);
  EXPECT_EQ(text.size(), 1u) << text;
  EXPECT_EQ(edit.chars.back(), 8u);
  // A character sent in code is typed as before.
  edit.SendMessage(WM_CHAR, 'x');
  edit.GetWindowText(text);
  EXPECT_EQ(text.size(), 2u) << text;
  EXPECT_EQ(text.back(), 'x');
}

TEST_F(ControlsTest, KeysTheEditIgnoresEndAtItsWindow) {
  // Enter and Escape are nothing to a single-line edit: they come back to its window, which
  // must not hand them to the edit again.
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 7));
  edit.SetWindowText("ab");
  edit.SetFocus();
  INPUT in[4]{};
  const WORD keys[] = {VK_RETURN, VK_ESCAPE, 'C', VK_RETURN};
  for (int i = 0; i < 4; ++i) {
    in[i].type = INPUT_KEYBOARD;
    in[i].ki.wVk = keys[i];
  }
  EXPECT_EQ(SendInput(4, in, sizeof(INPUT)), 4u);
  std::string text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, "abc");
}

// Counts the composition messages its window gets.
class CComposingEdit : public CEdit {
 public:
  std::vector<UINT> m_ime;

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == WM_IME_STARTCOMPOSITION || message == WM_IME_ENDCOMPOSITION)
      m_ime.push_back(message);
    return CEdit::OnMessage(message, wParam, lParam, pResult);
  }
};

TEST_F(ControlsTest, TheInputMethodsCompositionComesAsTheEditsMessages) {
  CComposingEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 7));
  edit.SetWindowText("ab");
  edit.SetFocus();
  EXPECT_EQ(ImmGetContext(parent.m_hWnd), nullptr) << "no edit";
  HIMC context = ImmGetContext(edit.m_hWnd);
  ASSERT_NE(context, nullptr);
  auto composed = [&] {
    char buf[32] = {};
    const LONG n = ImmGetCompositionString(context, GCS_COMPSTR, buf, sizeof buf);
    return std::string(buf, static_cast<size_t>(std::max<LONG>(n, 0)));
  };
  const std::string part = "ㄊㄞ";
  const std::string more = "台";
  const std::vector<UINT> startEnd{WM_IME_STARTCOMPOSITION, WM_IME_ENDCOMPOSITION};

  // A growing composition starts once; completing it types it and ends it.
  ASSERT_TRUE(ImmSetCompositionString(context, SCS_SETSTR, part.data(),
                                      static_cast<DWORD>(part.size()), nullptr, 0));
  EXPECT_EQ(edit.m_ime, std::vector<UINT>{WM_IME_STARTCOMPOSITION});
  ASSERT_TRUE(ImmSetCompositionString(context, SCS_SETSTR, more.data(),
                                      static_cast<DWORD>(more.size()), nullptr, 0));
  EXPECT_EQ(composed(), more);
  EXPECT_EQ(edit.m_ime.size(), 1u);
  ASSERT_TRUE(ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0));
  EXPECT_EQ(edit.m_ime, startEnd);
  EXPECT_EQ(composed(), "");
  std::string text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, "ab" + more);

  // A cancelled one, or one emptied, types nothing.
  edit.m_ime.clear();
  ImmSetCompositionString(context, SCS_SETSTR, part.data(), static_cast<DWORD>(part.size()),
                          nullptr, 0);
  ASSERT_TRUE(ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0));
  ImmSetCompositionString(context, SCS_SETSTR, part.data(), static_cast<DWORD>(part.size()),
                          nullptr, 0);
  ImmSetCompositionString(context, SCS_SETSTR, "", 0, nullptr, 0);
  EXPECT_EQ(edit.m_ime, (std::vector<UINT>{WM_IME_STARTCOMPOSITION, WM_IME_ENDCOMPOSITION,
                                           WM_IME_STARTCOMPOSITION, WM_IME_ENDCOMPOSITION}));
  edit.GetWindowText(text);
  EXPECT_EQ(text, "ab" + more);
  EXPECT_FALSE(ImmNotifyIME(context, NI_COMPOSITIONSTR, 0x99, 0));
  EXPECT_EQ(ImmGetCompositionString(context, 0x99, nullptr, 0), -1);
  EXPECT_TRUE(ImmReleaseContext(edit.m_hWnd, context));
}

TEST_F(ControlsTest, PasswordTextOnlyThroughGetWindowText) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_PASSWORD, CRect(0, 0, 100, 20), &parent, 7));
  edit.SetWindowText("hunter2");
  std::string text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, "hunter2");
  EXPECT_EQ(edit.GetPasswordChar(), '*');
  // The clipboard keeps what a plain box copied; the password box adds nothing to it.
  CEdit plain, sink;
  ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 100, 50), &parent, 8));
  ASSERT_TRUE(sink.Create(WS_CHILD | WS_VISIBLE, CRect(0, 60, 100, 80), &parent, 9));
  plain.SetWindowText("before");
  plain.SetSel(0, -1);
  plain.Copy();
  edit.SetSel(0, -1);
  edit.Copy();
  edit.Cut();
  sink.Paste();
  sink.GetWindowText(text);
  EXPECT_EQ(text, "before");
  text.clear();
  edit.GetWindowText(text);
  EXPECT_EQ(text, "hunter2");
}

TEST_F(ControlsTest, ButtonsClickAndCheck) {
  CButton push, check, r1, r2, r3;
  ASSERT_TRUE(push.Create("Go", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), &parent, 10));
  ASSERT_TRUE(check.Create("C", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 30, 60, 50),
                           &parent, 11));
  ASSERT_TRUE(r1.Create("1", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON,
                        CRect(0, 60, 60, 80), &parent, 12));
  ASSERT_TRUE(r2.Create("2", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(0, 90, 60, 110),
                        &parent, 13));
  ASSERT_TRUE(r3.Create("3", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON,
                        CRect(0, 120, 60, 140), &parent, 14));
  parent.Clear();
  push.Click();
  check.Click();
  EXPECT_EQ(check.GetCheck(), BST_CHECKED);
  check.SetCheck(BST_UNCHECKED);  // no notification for code
  r3.SetCheck(BST_CHECKED);
  r1.Click();
  r2.Click();
  EXPECT_EQ(r1.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(r2.GetCheck(), BST_CHECKED);
  EXPECT_EQ(r3.GetCheck(), BST_CHECKED);  // another group
  std::vector<std::pair<int, int>> want{{10, 0}, {11, 0}, {12, 0}, {13, 0}};
  EXPECT_EQ(Commands(), want);

  // A real click through the desktop's input.
  parent.Clear();
  CRect rc;
  push.GetWindowRect(&rc);
  SetCursorPos(rc.left + 5, rc.top + 5);
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, in, sizeof(INPUT));
  want = {{10, 0}};
  EXPECT_EQ(Commands(), want);
}

// The toolkit takes the activation from the window between a button's press and its release:
// while the desktop keeps its input focus on the window (the toolkit alone changed its mind) the
// release still clicks; when the desktop moved the focus to the other window, it does not.
TEST_F(ControlsTest, APressKeptWhereOnlyTheToolkitTookTheActivation) {
  CButton push;
  ASSERT_TRUE(push.Create("Go", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), &parent, 10));
  CRecordingWnd other{"other"};
  ASSERT_TRUE(other.CreateTop(400, 10, 100, 100));
  CRect rc;
  push.GetWindowRect(&rc);
  struct Case {
    bool desktopKeepsTheFocus;
    std::vector<std::pair<int, int>> clicks;
  };
  const Case cases[] = {{true, {{10, BN_CLICKED}}}, {false, {}}};
  struct StandInGoes {
    ~StandInGoes() { win::detail::SetDesktopFocusForTest(nullptr); }
  } standInGoes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desktopKeepsTheFocus ? "the desktop keeps the focus" : "the desktop moved it");
    const HWND frame = parent.m_hWnd;
    if (c.desktopKeepsTheFocus) win::detail::SetDesktopFocusForTest([frame] { return frame; });
    SetForegroundWindow(parent.m_hWnd);
    PumpPosted();
    // As the press of a person's click gives it the focus.
    push.SetFocus();
    PumpPosted();
    parent.Clear();
    SetCursorPos(rc.left + 5, rc.top + 5);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    PumpPosted();
    SetForegroundWindow(other.m_hWnd);
    PumpPosted();
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    PumpPosted();
    win::detail::SetDesktopFocusForTest(nullptr);
    EXPECT_EQ(Commands(), c.clicks);
  }
}

TEST_F(ControlsTest, ComboItemsSelectionAndSearch) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT,
                           CRect(0, 0, 120, 200), &parent, 20));
  CRect rc;
  combo.GetClientRect(&rc);
  EXPECT_LT(rc.Height(), 200);  // the closed box only
  EXPECT_EQ(combo.AddString("pear"), 0);
  EXPECT_EQ(combo.AddString("Apple"), 0);
  EXPECT_EQ(combo.AddString("fig"), 1);
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
  combo.SetItemData(2, 77);
  EXPECT_EQ(combo.FindStringExact(-1, "APPLE"), 0);
  EXPECT_EQ(combo.FindStringExact(-1, "app"), CB_ERR);
  EXPECT_EQ(combo.FindString(-1, "app"), 0);
  EXPECT_EQ(combo.FindStringExact(0, "apple"), 0);  // wraps round
  parent.Clear();
  EXPECT_EQ(combo.SetCurSel(2), 2);
  EXPECT_TRUE(Commands().empty());  // code changes tell nobody
  std::string s;
  combo.GetLBText(2, s);
  EXPECT_EQ(s, "pear");
  EXPECT_EQ(combo.GetItemData(2), 77u);
  combo.GetWindowText(s);
  EXPECT_EQ(s, "pear");
  EXPECT_EQ(combo.SetCurSel(9), CB_ERR);
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);

  // The user's choice (arrow key in the focused box) notifies.
  combo.SetCurSel(0);
  combo.SetFocus();
  parent.Clear();
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = VK_DOWN;
  SendInput(1, &in, sizeof(INPUT));
  EXPECT_EQ(combo.GetCurSel(), 1);
  auto cmds = Commands();
  EXPECT_NE(
      std::find(cmds.begin(), cmds.end(), std::make_pair(20, static_cast<int>(CBN_SELCHANGE))),
      cmds.end());
}

// An owner that shows a window of its own on CBN_DROPDOWN and shuts the list there (a colour
// box opening its palette) keeps the list shut; any other owner gets the list.
TEST_F(ControlsTest, ADropDownHandlerThatShutsTheListKeepsItShut) {
  CComboBox combo;
  ASSERT_TRUE(
      combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 120, 200), &parent, 21));
  combo.AddString("one");
  bool shut = false;
  parent.onMessage = [&](CRecordingWnd&, UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
    if (msg == WM_COMMAND && HIWORD(wParam) == CBN_DROPDOWN && shut) combo.ShowDropDown(FALSE);
    return false;
  };
  combo.ShowDropDown(TRUE);
  EXPECT_TRUE(combo.GetDroppedState());
  combo.ShowDropDown(FALSE);
  EXPECT_FALSE(combo.GetDroppedState());
  shut = true;
  parent.Clear();
  combo.ShowDropDown(TRUE);
  EXPECT_FALSE(combo.GetDroppedState());
  EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{21, static_cast<int>(CBN_DROPDOWN)}}));
  parent.onMessage = nullptr;
}

// Fills each item red (item 0) or blue and keeps what it was asked.
class CColourCombo : public CComboBox {
 public:
  void DrawItem(DRAWITEMSTRUCT* d) override {
    drawn.emplace_back(static_cast<int>(d->itemID), d->itemState);
    if (d->itemID == 2) return;  // left to the box
    CDC::FromHandle(d->hDC)->FillSolidRect(&d->rcItem,
                                           d->itemID == 0 ? RGB(255, 0, 0) : RGB(0, 0, 255));
  }
  void MeasureItem(MEASUREITEMSTRUCT* m) override {
    measured.push_back(static_cast<int>(m->itemID));
    if (m->itemID == 0) m->itemHeight = 11;
  }
  std::vector<std::pair<int, UINT>> drawn;
  std::vector<int> measured;
};

TEST_F(ControlsTest, OwnerDrawnComboLetsTheOwnerDrawFieldAndList) {
  CColourCombo combo;
  ASSERT_TRUE(
      combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                   CRect(10, 10, 110, 150), &parent, 21));
  EXPECT_EQ(combo.measured, (std::vector<int>{-1, 0}));
  EXPECT_EQ(combo.GetItemHeight(0), 11);
  EXPECT_EQ(combo.SetItemHeight(0, 0), CB_ERR);
  EXPECT_EQ(combo.SetItemHeight(0, 256), CB_ERR);
  EXPECT_EQ(combo.GetItemHeight(0), 11);
  // The field's height makes the closed box, which keeps its place.
  ASSERT_EQ(combo.SetItemHeight(-1, 14), 0);
  EXPECT_EQ(combo.GetItemHeight(-1), 14);
  CRect rc;
  combo.GetWindowRect(&rc);
  parent.ScreenToClient(&rc);
  EXPECT_EQ(rc, CRect(10, 10, 110, 30));

  combo.AddString("a");
  combo.AddString("b");
  combo.AddString("c");
  combo.SetCurSel(1);
  combo.drawn.clear();
  win::CSurface picture = win::SnapshotWindow(&parent);
  EXPECT_EQ(picture.GetPixel(40, 20), RGB(0, 0, 255));
  ASSERT_FALSE(combo.drawn.empty());
  EXPECT_EQ(combo.drawn.back().first, 1);
  EXPECT_TRUE(combo.drawn.back().second & ODS_COMBOBOXEDIT);
  // An item the owner leaves alone shows as a plain one, not as a white hole.
  combo.SetCurSel(2);
  picture = win::SnapshotWindow(&parent);
  EXPECT_EQ(combo.drawn.back().first, 2);
  EXPECT_NE(picture.GetPixel(40, 20), RGB(0, 0, 255));

  // The dropped list asks for every row it shows, none as the field.
  combo.drawn.clear();
  combo.ShowDropDown(TRUE);
  const auto listRow = [&](int item) {
    for (const auto& [id, state] : combo.drawn)
      if (id == item && !(state & ODS_COMBOBOXEDIT)) return true;
    return false;
  };
  EXPECT_TRUE(PumpUntil([&] { return listRow(0) && listRow(1); }));
  combo.ShowDropDown(FALSE);
  EXPECT_TRUE(PumpUntil([&] { return !combo.GetDroppedState(); }));
}

TEST_F(ControlsTest, ListBoxNotifiesOnlyWithNotifyStyle) {
  CListBox quiet, loud;
  ASSERT_TRUE(quiet.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 80), &parent, 30));
  ASSERT_TRUE(loud.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(110, 0, 210, 80), &parent, 31));
  for (CListBox* lb : {&quiet, &loud}) {
    lb->AddString("a");
    lb->AddString("b");
  }
  parent.Clear();
  EXPECT_EQ(loud.SetCurSel(1), 1);
  EXPECT_TRUE(Commands().empty());
  for (CListBox* lb : {&quiet, &loud}) {
    lb->SetFocus();
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = VK_UP;
    SendInput(1, &in, sizeof(INPUT));
  }
  std::vector<std::pair<int, int>> sel;
  for (auto c : Commands())
    if (c.second == static_cast<int>(LBN_SELCHANGE)) sel.push_back(c);
  std::vector<std::pair<int, int>> want{{31, static_cast<int>(LBN_SELCHANGE)}};
  EXPECT_EQ(sel, want);
  EXPECT_EQ(loud.GetCurSel(), 0);
}

// A static of SS_ENDELLIPSIS shows a long text on one line, cut to a head and an ellipsis (as a
// plain static showing that head and the ellipsis would), and keeps its whole window text; a text
// that fits shows whole.
TEST_F(ControlsTest, EndEllipsisStaticCutsOnlyALongText) {
  const CRect cut(0, 0, 60, 16), plain(0, 20, 60, 36);
  // The head length whose "head + ellipsis" on a plain one-line static looks like the cut static;
  // -1 when none does.
  auto shownAs = [&](const std::string& text, const char* tail) {
    CStatic a;
    EXPECT_TRUE(a.Create(text.c_str(), WS_CHILD | WS_VISIBLE | SS_ENDELLIPSIS, cut, &parent));
    std::string whole;
    a.GetWindowText(whole);
    EXPECT_EQ(whole, text);
    for (size_t head = text.size() + 1; head-- > 0;) {
      CStatic b;
      const std::string candidate = text.substr(0, head) + (head < text.size() ? tail : "");
      EXPECT_TRUE(
          b.Create(candidate.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP, plain, &parent));
      const win::CSurface picture = win::SnapshotWindow(&parent);
      bool same = true;
      for (int y = 0; y < cut.Height() && same; ++y)
        for (int x = 0; x < cut.Width() && same; ++x)
          same = picture.GetPixel(x, cut.top + y) == picture.GetPixel(x, plain.top + y);
      if (same) return static_cast<int>(head);
    }
    return -1;
  };
  const char* ellipsis = "\xE2\x80\xA6";
  EXPECT_EQ(shownAs("12/19", ellipsis), 5);
  const std::string date = "2026/12/19/provisional/date";
  const int head = shownAs(date, ellipsis);
  EXPECT_GT(head, 0);
  EXPECT_LT(head, static_cast<int>(date.size()));
}

TEST_F(ControlsTest, StaticProgressAndSpin) {
  CStatic label;
  ASSERT_TRUE(
      label.Create("<b>x</b>", WS_CHILD | WS_VISIBLE | SS_RIGHT, CRect(0, 0, 80, 20), &parent));
  std::string s;
  label.GetWindowText(s);
  EXPECT_EQ(s, "<b>x</b>");

  CProgressCtrl bar;
  ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 100, 40), &parent, 40));
  bar.SetRange(0, 10);
  EXPECT_EQ(bar.SetPos(20), 0);
  EXPECT_EQ(bar.GetPos(), 10);
  // The same bar driven by its messages, as dialogs that only hold its window do.
  EXPECT_EQ(bar.SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, 200)), MAKELPARAM(0, 10));
  EXPECT_EQ(bar.SendMessage(PBM_SETPOS, 150), 10);
  EXPECT_EQ(bar.SendMessage(PBM_GETPOS), 150);
  EXPECT_EQ(bar.SendMessage(PBM_DELTAPOS, 100), 150);
  EXPECT_EQ(bar.GetPos(), 200) << "a move past the end stops at it";
  bar.SendMessage(PBM_SETRANGE32, 0, 1000);
  EXPECT_EQ(bar.SendMessage(PBM_SETSTEP, 900), 10);
  EXPECT_EQ(bar.SendMessage(PBM_STEPIT), 200);
  EXPECT_EQ(bar.GetPos(), 100) << "a step past the end starts again from the bottom";

  CEdit buddy;
  CSpinButtonCtrl spin;
  ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE, CRect(0, 50, 60, 70), &parent, 41));
  ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT,
                          CRect(60, 50, 76, 70), &parent, 42));
  EXPECT_EQ(spin.GetBuddy(), &buddy);
  spin.SetRange(0, 3);
  spin.SetPos(2);
  parent.Clear();
  spin.Press(1);
  spin.Press(1);  // at the top: no change
  EXPECT_EQ(spin.GetPos(), 3);
  buddy.GetWindowText(s);
  EXPECT_EQ(s, "3");
  EXPECT_EQ(parent.Count(WM_NOTIFY), 2);
  EXPECT_EQ(parent.Count(WM_VSCROLL), 1);
}

}  // namespace
