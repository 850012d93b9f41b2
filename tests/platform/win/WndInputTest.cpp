// Input: mouse and key messages with their Windows packing, capture, focus, cursors, tracking.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/UiTest.h"
#include "win/Controls.h"
#include "win/Wnd.h"
#include "win/detail/DesktopFocus.h"

namespace {

class WndInputTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Parent at (200, 150) with a child at (10, 20) in it; nothing else on the screen there.
    ASSERT_TRUE(top.CreateTop(200, 150, 300, 200));
    ASSERT_TRUE(child.CreateChild(&top, 1, 10, 20, 100, 80));
    ASSERT_TRUE(other.CreateChild(&top, 2, 150, 20, 100, 80));
    PumpPosted();
  }
  void TearDown() override {
    // Leave no button or key down for the next test.
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    keybd_event(static_cast<BYTE>(VK_SHIFT), 0, KEYEVENTF_KEYUP, 0);
  }
  static void MoveTo(int x, int y) { SetCursorPos(x, y); }
  static void Click(DWORD down, DWORD up) {
    mouse_event(down, 0, 0, 0, 0);
    mouse_event(up, 0, 0, 0, 0);
  }
  static void Key(UINT vk, bool up = false) {
    keybd_event(static_cast<BYTE>(vk), 0, up ? KEYEVENTF_KEYUP : 0, 0);
  }

  std::vector<RecordedMsg> log;
  CRecordingWnd top{"top", &log};
  CRecordingWnd child{"child", &log};
  CRecordingWnd other{"other", &log};
};

TEST_F(WndInputTest, MouseMessagesCarryKeysAndClientPosition) {
  MoveTo(200 + 10 + 5, 150 + 20 + 7);
  const RecordedMsg* move = child.Last(WM_MOUSEMOVE);
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->wParam, 0u);
  EXPECT_EQ(GET_X_LPARAM(move->lParam), 5);
  EXPECT_EQ(GET_Y_LPARAM(move->lParam), 7);
  // WM_SETCURSOR comes first, naming the window, the client area and the mouse message.
  const RecordedMsg* cursor = child.Last(WM_SETCURSOR);
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(reinterpret_cast<HWND>(cursor->wParam), child.m_hWnd);
  EXPECT_EQ(LOWORD(cursor->lParam), HTCLIENT);
  EXPECT_EQ(HIWORD(cursor->lParam), WM_MOUSEMOVE);
  EXPECT_EQ(Sequence(log, {WM_SETCURSOR, WM_MOUSEMOVE}).back(), "child:512");
  // The child's WM_SETCURSOR asks the parent first (DefWindowProc).
  EXPECT_NE(top.Last(WM_SETCURSOR), nullptr);
  EXPECT_EQ(top.Last(WM_MOUSEMOVE), nullptr);

  Key(VK_SHIFT);
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  Key(VK_SHIFT, true);
  EXPECT_EQ(child.Last(WM_LBUTTONDOWN)->wParam, MK_LBUTTON | MK_SHIFT);
  EXPECT_EQ(child.Last(WM_LBUTTONUP)->wParam, MK_SHIFT);
  EXPECT_EQ(child.Last(WM_LBUTTONUP)->lParam, MAKELPARAM(5, 7));

  mouse_event(MOUSEEVENTF_RIGHTDOWN, 0, 0, 0, 0);
  EXPECT_EQ(child.Last(WM_RBUTTONDOWN)->wParam, MK_RBUTTON);
  mouse_event(MOUSEEVENTF_RIGHTUP, 0, 0, 0, 0);
  // An unhandled right click becomes a context menu request, passed up to the parent.
  const RecordedMsg* menu = top.Last(WM_CONTEXTMENU);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(reinterpret_cast<HWND>(menu->wParam), child.m_hWnd);
  EXPECT_EQ(GET_X_LPARAM(menu->lParam), 215);
  EXPECT_EQ(GET_Y_LPARAM(menu->lParam), 177);
}

TEST_F(WndInputTest, WheelUsesScreenCoordinatesAndBubblesUp) {
  MoveTo(230, 190);
  mouse_event(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(-WHEEL_DELTA), 0);
  const RecordedMsg* wheel = child.Last(WM_MOUSEWHEEL);
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel->wParam), -WHEEL_DELTA);
  EXPECT_EQ(GET_X_LPARAM(wheel->lParam), 230);
  EXPECT_EQ(GET_Y_LPARAM(wheel->lParam), 190);
  ASSERT_NE(top.Last(WM_MOUSEWHEEL), nullptr);
  EXPECT_EQ(top.Last(WM_MOUSEWHEEL)->wParam, wheel->wParam);
}

TEST_F(WndInputTest, DoubleClicksFollowTheClassStyle) {
  MoveTo(220, 180);
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  const std::vector<UINT> buttons = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
  EXPECT_EQ(child.Messages(buttons),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP,
                               WM_LBUTTONDOWN, WM_LBUTTONUP}));

  // A class without CS_DBLCLKS gets two plain clicks.
  CRecordingWnd plain("plain");
  LPCSTR cls = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_CROSS));
  ASSERT_TRUE(plain.Create(cls, "", WS_CHILD | WS_VISIBLE, CRect(10, 120, 60, 170), &top, 3));
  MoveTo(220, 280);
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(plain.Messages(buttons),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
  // Its class cursor is what DefWindowProc shows.
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_CROSS));
}

// Two presses make a double click by the times they were made, not by when a busy program got to
// them: presses 200 ms apart handled a second apart are one, presses a second apart handled at
// once are two clicks.
TEST_F(WndInputTest, DoubleClicksGoByTheTimesOfThePresses) {
  auto clickAt = [](DWORD time) {
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    in[0].mi.time = time;
    in[1].mi.time = time + 20;
    ASSERT_EQ(SendInput(2, in, sizeof(INPUT)), 2u);
  };
  const std::vector<UINT> buttons = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
  MoveTo(220, 180);
  clickAt(100000);
  Sleep(GetDoubleClickTime() + 500);
  clickAt(100200);
  EXPECT_EQ(child.Messages(buttons),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));

  clickAt(200000);
  clickAt(200000 + GetDoubleClickTime() + 500);
  EXPECT_EQ(child.Messages(buttons),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP,
                               WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(WndInputTest, CaptureRoutesTheMouseToTheCapturingWindow) {
  MoveTo(220, 180);
  EXPECT_EQ(child.SetCapture(), nullptr);
  EXPECT_EQ(CWnd::GetCapture(), &child);
  log.clear();
  // Over the other child, and left of the capturing one: still the capturing window, in its
  // own (negative) client coordinates, and without WM_SETCURSOR.
  MoveTo(200 + 150 + 5, 180);
  MoveTo(200, 150);
  EXPECT_EQ(Sequence(log, {WM_MOUSEMOVE, WM_SETCURSOR}),
            (std::vector<std::string>{"child:512", "child:512"}));
  EXPECT_EQ(GET_X_LPARAM(child.Last(WM_MOUSEMOVE)->lParam), -10);
  EXPECT_EQ(GET_Y_LPARAM(child.Last(WM_MOUSEMOVE)->lParam), -20);

  // Taking the capture away tells the loser who won.
  other.SetCapture();
  const RecordedMsg* changed = child.Last(WM_CAPTURECHANGED);
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(reinterpret_cast<HWND>(changed->lParam), other.m_hWnd);
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(other.Last(WM_CAPTURECHANGED)->lParam, 0);
  EXPECT_EQ(GetCapture(), nullptr);

  // Without capture the window under the mouse gets it.
  log.clear();
  MoveTo(200 + 150 + 5, 180);
  EXPECT_EQ(Sequence(log, {WM_MOUSEMOVE}), (std::vector<std::string>{"other:512"}));
}

TEST_F(WndInputTest, FocusMovesWithKillBeforeSet) {
  child.SetFocus();
  log.clear();
  EXPECT_EQ(other.SetFocus(), &child);
  EXPECT_EQ(Sequence(log, {WM_KILLFOCUS, WM_SETFOCUS}),
            (std::vector<std::string>{"child:8", "other:7"}));
  EXPECT_EQ(reinterpret_cast<HWND>(child.Last(WM_KILLFOCUS)->wParam), other.m_hWnd);
  EXPECT_EQ(reinterpret_cast<HWND>(other.Last(WM_SETFOCUS)->wParam), child.m_hWnd);
  EXPECT_EQ(CWnd::GetFocus(), &other);
  // Destroying the focus window leaves no focus behind.
  other.DestroyWindow();
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WndInputTest, KeysBecomeKeyAndCharMessages) {
  child.SetFocus();
  Key('A');
  Key('A', true);
  EXPECT_EQ(child.Messages({WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
            (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
  EXPECT_EQ(child.Last(WM_KEYDOWN)->wParam, static_cast<WPARAM>('A'));
  EXPECT_EQ(child.Last(WM_CHAR)->wParam, static_cast<WPARAM>('a'));
  const LPARAM down = child.Last(WM_KEYDOWN)->lParam;
  EXPECT_EQ(LOWORD(down), 1);            // repeat count
  EXPECT_EQ((down >> 16) & 0xFF, 0x1E);  // scan code of A
  EXPECT_EQ(child.Last(WM_CHAR)->lParam, down);
  const LPARAM up = child.Last(WM_KEYUP)->lParam;
  EXPECT_EQ((static_cast<uint32_t>(up) >> 30) & 3u, 3u);  // was down, going up

  child.Clear();
  Key(VK_SHIFT);
  Key('A');
  Key('A', true);
  Key(VK_SHIFT, true);
  EXPECT_EQ(child.Last(WM_CHAR)->wParam, static_cast<WPARAM>('A'));
  EXPECT_EQ(child.Messages({WM_KEYDOWN}), (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN}));
  EXPECT_EQ(child.m_log.front().wParam, VK_SHIFT);
  // Shift released: the next letter is lower case again.
  Key('A');
  Key('A', true);
  EXPECT_EQ(child.Last(WM_CHAR)->wParam, static_cast<WPARAM>('a'));
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);

  // Arrows are extended keys and type nothing; Return types a carriage return.
  child.Clear();
  Key(VK_LEFT);
  Key(VK_LEFT, true);
  EXPECT_EQ(child.Count(WM_CHAR), 0);
  EXPECT_TRUE(child.Last(WM_KEYDOWN)->lParam & KF_EXTENDED_BIT);
  Key(VK_RETURN);
  EXPECT_EQ(child.Last(WM_CHAR)->wParam, 13u);
  Key(VK_RETURN, true);
}

TEST_F(WndInputTest, PreTranslatedKeysTypeNothing) {
  struct CEatReturn : CRecordingWnd {
    using CRecordingWnd::CRecordingWnd;
    BOOL PreTranslateMessage(MSG* m) override {
      return m->message == WM_KEYDOWN && m->wParam == VK_RETURN;
    }
  };
  CEatReturn eater("eater");
  ASSERT_TRUE(eater.CreateChild(&top, 9, 10, 120, 50, 50));
  CRecordingWnd inner("inner");
  ASSERT_TRUE(inner.CreateChild(&eater, 10, 0, 0, 20, 20));
  inner.SetFocus();
  Key(VK_RETURN);
  Key(VK_RETURN, true);
  EXPECT_EQ(inner.Messages({WM_KEYDOWN, WM_CHAR, WM_KEYUP}), (std::vector<UINT>{WM_KEYUP}));
  Key(VK_SPACE);
  Key(VK_SPACE, true);
  EXPECT_EQ(inner.Last(WM_CHAR)->wParam, static_cast<WPARAM>(' '));
}

TEST_F(WndInputTest, KeyPackingTable) {
  struct Row {
    UINT vk, scan, repeat;
    bool up, wasDown, alt;
    uint32_t expect;
  };
  const Row rows[] = {
      {'A', 0x1E, 1, false, false, false, 0x001E0001u},
      {'A', 0x1E, 1, false, true, false, 0x401E0001u},  // auto-repeat
      {'A', 0x1E, 1, true, true, false, 0xC01E0001u},
      {VK_LEFT, 0x4B, 1, false, false, false, 0x014B0001u},  // extended
      {VK_DELETE, 0x53, 1, true, true, false, 0xC1530001u},
      {'F', 0x21, 1, false, false, true, 0x20210001u},  // with Alt
      {VK_RETURN, 0x1C, 3, false, true, false, 0x401C0003u},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.vk);
    EXPECT_EQ(
        static_cast<uint32_t>(win::MakeKeyLParam(r.vk, r.scan, r.repeat, r.up, r.wasDown, r.alt)),
        r.expect);
  }
  // Toolkit key codes (Qt::Key values) to virtual keys; keypad digits differ from the row.
  struct KeyRow {
    int qtKey;
    bool keypad;
    UINT vk;
  };
  const KeyRow keys[] = {
      {0x41, false, 'A'},
      {0x35, false, '5'},
      {0x35, true, VK_NUMPAD5},
      {0x01000012, false, VK_LEFT},
      {0x01000004, false, VK_RETURN},
      {0x01000005, true, VK_RETURN},
      {0x01000030, false, VK_F1},
      {0x0100003B, false, VK_F12},
      {0x01000016, false, VK_PRIOR},
      {0x2A, true, VK_MULTIPLY},
      {0x2D, false, VK_OEM_MINUS},
      {0x01000020, false, VK_SHIFT},
      {0x01000055, false, VK_APPS},
      {0x01FFFFFF, false, 0},
  };
  for (const KeyRow& k : keys) {
    SCOPED_TRACE(k.qtKey);
    EXPECT_EQ(win::VirtualKeyFromQtKey(k.qtKey, k.keypad), k.vk);
  }
}

TEST_F(WndInputTest, MouseLeaveIsPostedOnceWhenTheMouseGoesElsewhere) {
  MoveTo(220, 180);
  TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, child.m_hWnd, HOVER_DEFAULT};
  EXPECT_TRUE(TrackMouseEvent(&tme));
  MoveTo(225, 185);
  PumpPosted();
  EXPECT_EQ(child.Count(WM_MOUSELEAVE), 0);
  MoveTo(200 + 150 + 5, 180);
  ASSERT_TRUE(PumpUntil([&] { return child.Count(WM_MOUSELEAVE) == 1; }));
  MoveTo(200 + 150 + 9, 180);
  PumpPosted();
  EXPECT_EQ(child.Count(WM_MOUSELEAVE), 1);
  // Asked while the mouse is elsewhere, the leave comes at once.
  EXPECT_TRUE(TrackMouseEvent(&tme));
  EXPECT_TRUE(PumpUntil([&] { return child.Count(WM_MOUSELEAVE) == 2; }));
}

// The toolkit hands its loop every event it has read at once, the system's queue posted messages
// before input: what a click's handler posted is handled before the clicks and keys after it
// (a tool chosen by a typed code must be there for the drag that follows).
TEST_F(WndInputTest, InputAfterAClickWaitsForWhatTheClickPosted) {
  constexpr UINT kPosted = WM_APP + 1;
  child.onMessage = [](CRecordingWnd& self, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == WM_LBUTTONUP) self.PostMessage(kPosted, 0, 0);
    return false;
  };
  MoveTo(220, 180);
  child.SetFocus();
  PumpPosted();
  log.clear();
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  mouse_event(MOUSEEVENTF_RIGHTDOWN, 0, 0, 0, 0);
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  Key('A');
  Key('A', true);
  mouse_event(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(-WHEEL_DELTA), 0);
  mouse_event(MOUSEEVENTF_RIGHTUP, 0, 0, 0, 0);
  PumpPosted();
  const std::vector<std::string> expected = {
      "child:513", "child:514", "child:32769", "child:516", "child:513", "child:514",
      "child:32769", "child:256", "child:257", "child:522", "top:522", "child:517"};
  EXPECT_EQ(Sequence(log, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP,
                           WM_KEYDOWN, WM_KEYUP, WM_MOUSEWHEEL, kPosted}),
            expected);
}

TEST_F(WndInputTest, DisabledWindowsPassClicksToTheirParent) {
  child.EnableWindow(FALSE);
  MoveTo(220, 180);
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(child.Count(WM_LBUTTONDOWN), 0);
  ASSERT_NE(top.Last(WM_LBUTTONDOWN), nullptr);
  EXPECT_EQ(top.Last(WM_LBUTTONDOWN)->lParam, MAKELPARAM(20, 30));
  // Nor does it take the focus.
  EXPECT_EQ(child.SetFocus(), nullptr);
  EXPECT_NE(GetFocus(), child.m_hWnd);
}

// A menu's submenu closes on Escape and its loop ends; a second Escape that came before that loop
// returned (the toolkit hands a loop every event it has read, the system one message at a time)
// is the next loop's: it reaches the window that has the focus once the submenu is gone.
TEST_F(WndInputTest, AKeyThatComesWhileAModalLoopEndsIsTheNextLoops) {
  CRecordingWnd sub{"sub", &log};
  ASSERT_TRUE(sub.CreateTop(520, 150, 80, 60));
  sub.onMessage = [](CRecordingWnd& self, UINT msg, WPARAM wp, LPARAM, LRESULT*) {
    if (msg == WM_KEYDOWN && wp == VK_ESCAPE) self.EndModalLoop(0);
    return false;
  };
  ASSERT_TRUE(::SetTimer(sub.m_hWnd, 1, 10, [](HWND h, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(h, id);
    // Two presses read together.
    Key(VK_ESCAPE);
    Key(VK_ESCAPE, true);
    Key(VK_ESCAPE);
    Key(VK_ESCAPE, true);
  }));
  sub.SetFocus();
  sub.RunModalLoop(MLF_NOIDLEMSG);
  // The submenu's own tidying gives the focus back before the next loop reads on.
  child.SetFocus();
  sub.DestroyWindow();
  ASSERT_TRUE(PumpUntil([&] { return child.Count(WM_KEYDOWN) == 1; }));
  EXPECT_EQ(sub.Count(WM_KEYDOWN), 1);
  EXPECT_EQ(child.Last(WM_KEYDOWN)->wParam, static_cast<WPARAM>(VK_ESCAPE));
  // Both releases came after the loop was told to end.
  EXPECT_EQ(child.Count(WM_KEYUP), 2);
}

// A key held while a loop ended (a menu's Escape, then an A the desktop gave a window of the
// frame) is typed into the box that takes the keys next before the keys that come after the loop
// returned: a Ctrl+A that came last would select what was typed and the next letter replace it.
TEST_F(WndInputTest, KeysAfterAnEndingLoopComeBehindTheKeyItHeld) {
  using win::detail::DeliverDesktopKey;
  CEdit box;
  ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, CRect(10, 110, 110, 130), &top, 10));
  CRecordingWnd sub{"sub", &log};
  ASSERT_TRUE(sub.CreateTop(520, 150, 80, 60));
  static HWND s_plain;
  s_plain = child.m_hWnd;
  sub.onMessage = [](CRecordingWnd& self, UINT msg, WPARAM wp, LPARAM, LRESULT*) {
    if (msg == WM_KEYDOWN && wp == VK_ESCAPE) {
      self.EndModalLoop(0);
      // The desktop still gives the next key to a window of the frame.
      DeliverDesktopKey(s_plain, 'A', false);
      DeliverDesktopKey(s_plain, 'A', true);
    }
    return false;
  };
  ASSERT_TRUE(::SetTimer(sub.m_hWnd, 1, 10, [](HWND h, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(h, id);
    Key(VK_ESCAPE);
    Key(VK_ESCAPE, true);
  }));
  sub.SetFocus();
  sub.RunModalLoop(MLF_NOIDLEMSG);
  box.SetFocus();
  sub.DestroyWindow();
  // Read before the held key had its turn.
  DeliverDesktopKey(box.m_hWnd, 'B', false);
  DeliverDesktopKey(box.m_hWnd, 'B', true);
  std::string typed;
  ASSERT_TRUE(PumpUntil([&] {
    box.GetWindowText(typed);
    return typed.size() >= 2;
  }));
  EXPECT_EQ(typed, "ab");
  box.DestroyWindow();
}

// A key pressed in a window and let go while a plain toolkit widget had the keyboard (a popup
// that grabbed it) is up again for GetAsyncKeyState: a Shift left down would extend every later
// click's selection.
TEST_F(WndInputTest, AKeyLetGoOutsideTheWindowsIsNotLeftDown) {
  using win::detail::DeliverDesktopKey;
  for (const UINT vk : {static_cast<UINT>('A'), static_cast<UINT>(VK_CONTROL)}) {
    SCOPED_TRACE(vk);
    DeliverDesktopKey(child.m_hWnd, vk, false);
    ASSERT_NE(GetAsyncKeyState(static_cast<int>(vk)) & 0x8000, 0);
    DeliverDesktopKey(nullptr, vk, true);
    EXPECT_EQ(GetAsyncKeyState(static_cast<int>(vk)) & 0x8000, 0);
  }
}

// A box in the owner frame, and a top-level dialog with a box of its own.
void MakeOwnerAndDialogBoxes(CWnd& top, CEdit& ownerBox, CRecordingWnd& dialog, CEdit& dialogBox) {
  ASSERT_TRUE(ownerBox.Create(WS_CHILD | WS_VISIBLE, CRect(10, 110, 110, 130), &top, 10));
  ASSERT_TRUE(dialog.CreateTop(520, 150, 200, 100));
  ASSERT_TRUE(dialogBox.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &dialog, 11));
}

// Runs work inside the dialog's modal loop (from its first timer) and ends the loop after it.
void RunInModalLoop(CRecordingWnd& dialog, std::function<void()> work) {
  static std::function<void()> s_inLoop;
  s_inLoop = [&] {
    work();
    dialog.EndModalLoop(0);
  };
  ASSERT_TRUE(::SetTimer(dialog.m_hWnd, 1, 10, [](HWND h, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(h, id);
    s_inLoop();
  }));
  dialog.RunModalLoop(MLF_NOIDLEMSG);
  s_inLoop = nullptr;
}

// A dialog's box got the focus (a click into it) before the window manager moved the keyboard to
// the dialog: what the desktop still gives the owner is typed into that box, and nothing of the
// owner sees a key. The owner is either disabled by the dialog or, as a frame beside the dialog's
// hidden owner, left enabled while the dialog runs its modal loop.
TEST_F(WndInputTest, KeysTheDesktopStillGivesTheOwnerGoToTheDialogBoxWithTheFocus) {
  using win::detail::DeliverDesktopKey;
  for (const bool disabled : {true, false}) {
    SCOPED_TRACE(disabled ? "disabled owner" : "owner beside a modal dialog");
    CEdit ownerBox, dialogBox;
    CRecordingWnd dialog{"dialog", &log};
    MakeOwnerAndDialogBoxes(top, ownerBox, dialog, dialogBox);
    if (HasFatalFailure()) return;
    ownerBox.SetFocus();
    if (disabled) top.EnableWindow(FALSE);
    dialogBox.SetFocus();
    top.Clear();
    child.Clear();
    // Shift+A and 1 reach the owner's box, 2 the owner's plain window.
    auto deliver = [&] {
      for (const auto& [to, vk, up] : std::vector<std::tuple<HWND, UINT, bool>>{
               {ownerBox.m_hWnd, VK_SHIFT, false},
               {ownerBox.m_hWnd, 'A', false},
               {ownerBox.m_hWnd, 'A', true},
               {ownerBox.m_hWnd, VK_SHIFT, true},
               {ownerBox.m_hWnd, '1', false},
               {ownerBox.m_hWnd, '1', true},
               {child.m_hWnd, '2', false},
               {child.m_hWnd, '2', true}})
        DeliverDesktopKey(to, vk, up);
    };
    if (disabled) {
      deliver();
    } else {
      RunInModalLoop(dialog, deliver);
    }
    std::string typed, ownerText;
    dialogBox.GetWindowText(typed);
    ownerBox.GetWindowText(ownerText);
    EXPECT_EQ(typed, "A12");
    EXPECT_EQ(ownerText, "");
    EXPECT_EQ(child.Count(WM_KEYDOWN) + child.Count(WM_CHAR) + top.Count(WM_KEYDOWN), 0);
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
    if (disabled) {
      // With no focus to go to, the disabled owner's key is dropped as before.
      ::SetFocus(nullptr);
      DeliverDesktopKey(ownerBox.m_hWnd, 'B', false);
      DeliverDesktopKey(ownerBox.m_hWnd, 'B', true);
      ownerBox.GetWindowText(ownerText);
      EXPECT_EQ(ownerText, "");
      top.EnableWindow(TRUE);
    }
    // Without a modal dialog the owner's box types what it gets.
    ownerBox.SetFocus();
    DeliverDesktopKey(ownerBox.m_hWnd, 'C', false);
    DeliverDesktopKey(ownerBox.m_hWnd, 'C', true);
    ownerBox.GetWindowText(ownerText);
    EXPECT_EQ(ownerText, "c");
    dialogBox.DestroyWindow();
    dialog.DestroyWindow();
    ownerBox.DestroyWindow();
  }
}

// The desktop activates the owner again after the dialog's box took the focus (a menu that closed
// late hands the activation back to its frame): the box keeps the focus, and the keys the desktop
// then gives the owner's box are typed into the dialog's, the first one too.
TEST_F(WndInputTest, AnOwnerActivatedLateDoesNotTakeTheFocusFromTheDialogBox) {
  using win::detail::DeliverDesktopFocus;
  using win::detail::DeliverDesktopKey;
  for (const bool disabled : {true, false}) {
    SCOPED_TRACE(disabled ? "disabled owner" : "owner beside a modal dialog");
    CEdit ownerBox, dialogBox;
    CRecordingWnd dialog{"dialog", &log};
    MakeOwnerAndDialogBoxes(top, ownerBox, dialog, dialogBox);
    if (HasFatalFailure()) return;
    ownerBox.SetFocus();
    if (disabled) top.EnableWindow(FALSE);
    HWND focusAfter = nullptr;
    auto lateOwner = [&] {
      DeliverDesktopFocus(dialogBox.m_hWnd);
      dialogBox.SetFocus();
      DeliverDesktopFocus(ownerBox.m_hWnd);
      focusAfter = ::GetFocus();
      for (const auto& [vk, up] : std::vector<std::pair<UINT, bool>>{
               {VK_SHIFT, false}, {'A', false}, {'A', true}, {VK_SHIFT, true}, {'1', false},
               {'1', true}})
        DeliverDesktopKey(ownerBox.m_hWnd, vk, up);
    };
    RunInModalLoop(dialog, lateOwner);
    std::string typed, ownerText;
    dialogBox.GetWindowText(typed);
    ownerBox.GetWindowText(ownerText);
    EXPECT_EQ(focusAfter, dialogBox.m_hWnd);
    EXPECT_EQ(typed, "A1");
    EXPECT_EQ(ownerText, "");
    if (disabled) top.EnableWindow(TRUE);
    // Outside a modal loop the desktop's activation moves the focus as before.
    DeliverDesktopFocus(dialogBox.m_hWnd);
    DeliverDesktopFocus(ownerBox.m_hWnd);
    EXPECT_EQ(::GetFocus(), ownerBox.m_hWnd);
    dialogBox.DestroyWindow();
    dialog.DestroyWindow();
    ownerBox.DestroyWindow();
  }
}

// A click into a box of a window the desktop has not activated yet moves the focus there at once:
// the keys typed next are that box's.
TEST_F(WndInputTest, AClickIntoABoxOfAWindowNotYetActiveGivesItTheFocus) {
  CEdit ownerBox, dialogBox;
  CRecordingWnd dialog{"dialog", &log};
  MakeOwnerAndDialogBoxes(top, ownerBox, dialog, dialogBox);
  if (HasFatalFailure()) return;
  ::SetActiveWindow(top.m_hWnd);
  ownerBox.SetFocus();
  PumpPosted();
  ASSERT_EQ(::GetFocus(), ownerBox.m_hWnd);
  MoveTo(520 + 50, 150 + 20);
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(::GetFocus(), dialogBox.m_hWnd);
}

}  // namespace
