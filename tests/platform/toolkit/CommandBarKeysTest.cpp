// Keyboard navigation of the bars: Alt and F10 make the menu bar track the keyboard, the arrows
// move and open popups, Enter executes, Escape leaves, access keys open their popup; an edit on
// a toolbar hands Tab, Escape and Enter to the bar, whose answer a program's bar may change.

#include <gtest/gtest.h>

#include "CommandBarsTestUtil.h"
#include "toolkit/Control.h"
#include "toolkit/ControlEdit.h"
#include "toolkit/ControlPopup.h"
#include "toolkit/Controls.h"
#include "toolkit/MenuBar.h"
#include "toolkit/ToolBar.h"
#include "win/ModalHook.h"

namespace {

const char* const kAccessKeyMenus =
    "MENU\t1\n"
    "POPUP\t&File\n"
    "  ITEM\t57665\tE&xit\n"
    "END\n"
    "POPUP\t&View\n"
    "  ITEM\t6211\tBar one\n"
    "END\n"
    "POPUP\t&Tools\n"
    "  ITEM\t6212\tOptions\n"
    "END\n"
    "END\n";

// A bar of the program: it keeps Tab, and hands Enter on while told to.
class CAnsweringToolBar : public CXTPToolBar {
  DECLARE_DYNCREATE(CAnsweringToolBar)

 public:
  BOOL m_bPassReturn = FALSE;
  std::vector<int> m_keys;
  int OnSpecialKey(XTPSpecialKey key) override {
    m_keys.push_back(key);
    if (key == xtpKeyNext || key == xtpKeyPrev) return 1;
    if (key == xtpKeyReturn && m_bPassReturn) return 2;
    return CXTPToolBar::OnSpecialKey(key);
  }
};

IMPLEMENT_DYNCREATE(CAnsweringToolBar, CXTPToolBar)

class CommandBarKeysTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    res.Write("menus.txt", kAccessKeyMenus);
    ASSERT_NE(res.Load(), nullptr);
    frame = CreateTestFrame(400, 300);
    ASSERT_NE(frame, nullptr);
    hFrame = frame->m_hWnd;
    bars = frame->GetCommandBars();
    menu = bars->SetMenu("Menu", 1);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetControls()->GetCount(), 3);
    frame->RecalcLayout();
    PumpPosted();
  }
  void TearDown() override {
    if (::IsWindow(hFrame)) frame->DestroyWindow();
  }

  // A key message of a window inside the frame, through the frame's pre-translation.
  BOOL Key(UINT message, UINT vk, LPARAM lParam = 0) {
    MSG msg{frame->m_hWndMDIClient, message, vk, lParam, 0, {0, 0}};
    return frame->PreTranslateMessage(&msg);
  }
  BOOL Down(UINT vk) { return Key(WM_KEYDOWN, vk); }
  void AltAlone() {
    Key(WM_SYSKEYDOWN, VK_MENU, KF_ALTDOWN_BIT);
    Key(WM_SYSKEYUP, VK_MENU, KF_REPEAT_BIT);
  }
  CXTPControl* MenuItem(int i) { return menu->GetControls()->GetAt(i); }

  CScratchResources res;
  CTestMDIFrame* frame = nullptr;
  HWND hFrame = nullptr;
  CXTPCommandBars* bars = nullptr;
  CXTPMenuBar* menu = nullptr;
};

TEST_F(CommandBarKeysTest, AltAloneAndF10TrackTheMenuBarAndTheArrowsMoveAcrossIt) {
  for (bool f10 : {false, true}) {
    SCOPED_TRACE(f10 ? "F10" : "Alt");
    if (f10)
      EXPECT_TRUE(Key(WM_SYSKEYDOWN, VK_F10));
    else
      AltAlone();
    ASSERT_EQ(bars->GetTrackingBar(), menu);
    EXPECT_TRUE(menu->IsTrackingMode());
    EXPECT_EQ(menu->GetSelected(), MenuItem(0));
    EXPECT_TRUE(MenuItem(0)->GetSelected()) << "drawn hot";

    // Right and Tab go forward, Left and Shift+Tab back, both wrapping; Home and End.
    EXPECT_TRUE(Down(VK_RIGHT));
    EXPECT_EQ(menu->GetSelected(), MenuItem(1));
    EXPECT_TRUE(Down(VK_TAB));
    EXPECT_EQ(menu->GetSelected(), MenuItem(2));
    EXPECT_TRUE(Down(VK_RIGHT));
    EXPECT_EQ(menu->GetSelected(), MenuItem(0));
    EXPECT_TRUE(Down(VK_LEFT));
    EXPECT_EQ(menu->GetSelected(), MenuItem(2));
    keybd_event(VK_SHIFT, 0, 0, 0);
    EXPECT_TRUE(Down(VK_SHIFT)) << "a modifier waits for its key";
    EXPECT_TRUE(Down(VK_TAB));
    keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
    EXPECT_EQ(menu->GetSelected(), MenuItem(1));
    EXPECT_TRUE(Down(VK_HOME));
    EXPECT_EQ(menu->GetSelected(), MenuItem(0));
    EXPECT_TRUE(Down(VK_END));
    EXPECT_EQ(menu->GetSelected(), MenuItem(2));

    // The same key again leaves, and the selection goes with the tracking.
    if (f10)
      EXPECT_TRUE(Key(WM_SYSKEYDOWN, VK_F10));
    else
      AltAlone();
    EXPECT_EQ(bars->GetTrackingBar(), nullptr);
    EXPECT_EQ(menu->GetSelected(), nullptr);
  }

  // Alt typed on the keyboard in a window of the frame.
  ::SetFocus(frame->m_hWndMDIClient);
  INPUT alt[2] = {};
  alt[0].type = alt[1].type = INPUT_KEYBOARD;
  alt[0].ki.wVk = alt[1].ki.wVk = VK_MENU;
  alt[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, alt, sizeof alt[0]);
  EXPECT_EQ(bars->GetTrackingBar(), menu);
  SendInput(2, alt, sizeof alt[0]);
  EXPECT_EQ(bars->GetTrackingBar(), nullptr);

  // Alt as part of a combination is no menu key.
  Key(WM_SYSKEYDOWN, VK_MENU, KF_ALTDOWN_BIT);
  Key(WM_SYSKEYDOWN, 'Q', KF_ALTDOWN_BIT);
  Key(WM_SYSKEYUP, VK_MENU, KF_REPEAT_BIT);
  EXPECT_EQ(bars->GetTrackingBar(), nullptr);
  // Shift+F10 is the context menu's.
  keybd_event(VK_SHIFT, 0, 0, 0);
  EXPECT_FALSE(Key(WM_SYSKEYDOWN, VK_F10));
  keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
  EXPECT_EQ(bars->GetTrackingBar(), nullptr);

  // Escape leaves; any other key leaves too and goes on to its window.
  AltAlone();
  EXPECT_TRUE(Down(VK_ESCAPE));
  EXPECT_EQ(bars->GetTrackingBar(), nullptr);
  AltAlone();
  EXPECT_FALSE(Down(VK_F5));
  EXPECT_EQ(bars->GetTrackingBar(), nullptr);
  // So does the frame losing activation, or a click elsewhere.
  AltAlone();
  frame->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_EQ(bars->GetTrackingBar(), nullptr);
  AltAlone();
  frame->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(frame->m_hWndMDIClient),
                     MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  EXPECT_EQ(bars->GetTrackingBar(), nullptr);
}

TEST_F(CommandBarKeysTest, DownAndEnterOpenThePopupAndAChoiceEndsTheTracking) {
  AltAlone();
  ASSERT_TRUE(Down(VK_RIGHT));
  {
    win::CModalScript script;
    script.Push(0);
    EXPECT_TRUE(Down(VK_DOWN));
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].kind, win::ModalKind::PopupMenu);
    ASSERT_EQ(script.Requests()[0].items.size(), 1u);
    EXPECT_EQ(script.Requests()[0].items[0].id, 6211u);
  }
  // Dismissed: the bar still tracks on the same control.
  EXPECT_EQ(menu->GetSelected(), MenuItem(1));
  EXPECT_FALSE(MenuItem(1)->GetPressed());
  // Up is no key of a horizontal bar's popups; it is taken all the same.
  EXPECT_TRUE(Down(VK_UP));
  EXPECT_EQ(bars->GetTrackingBar(), menu);
  {
    win::CModalScript script;
    script.Push(6211);
    EXPECT_TRUE(Down(VK_RETURN));
    EXPECT_EQ(script.Requests().size(), 1u);
  }
  EXPECT_EQ(bars->GetTrackingBar(), nullptr);
  EXPECT_EQ(frame->m_executed, std::vector<UINT>{6211});
}

TEST_F(CommandBarKeysTest, AccessKeysOpenTheirPopup) {
  // Alt with the key of "&Tools", not tracking yet.
  {
    win::CModalScript script;
    script.Push(0);
    EXPECT_TRUE(Key(WM_SYSKEYDOWN, 'T', KF_ALTDOWN_BIT));
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].items[0].id, 6212u);
  }
  EXPECT_EQ(menu->GetSelected(), MenuItem(2));
  // While tracking the letter alone does it; "E&xit" is no key of the bar itself.
  {
    win::CModalScript script;
    script.Push(57665);
    EXPECT_TRUE(Down('F'));
    ASSERT_EQ(script.Requests().size(), 1u);
  }
  EXPECT_EQ(bars->GetTrackingBar(), nullptr);
  EXPECT_EQ(frame->m_executed, std::vector<UINT>{57665});
  EXPECT_FALSE(Key(WM_SYSKEYDOWN, 'X', KF_ALTDOWN_BIT));
  EXPECT_EQ(bars->GetTrackingBar(), nullptr);
}

TEST_F(CommandBarKeysTest, AnEditHandsTabEscapeAndEnterToItsBar) {
  auto* bar = dynamic_cast<CXTPToolBar*>(bars->Add("Standard", xtpBarTop));
  ASSERT_NE(bar, nullptr);
  bar->GetControls()->Add(xtpControlButton, 500);
  auto* edit = dynamic_cast<CXTPControlEdit*>(bar->GetControls()->Add(xtpControlEdit, 501));
  bar->GetControls()->Add(xtpControlButton, 502);
  ASSERT_NE(edit, nullptr);
  frame->RecalcLayout();
  PumpPosted();
  CXTPEdit* window = edit->GetEditCtrl();
  ASSERT_TRUE(window && window->GetSafeHwnd());
  auto press = [&](UINT vk) {
    MSG msg{window->m_hWnd, WM_KEYDOWN, vk, 0, 0, {0, 0}};
    return window->PreTranslateMessage(&msg);
  };

  // Tab typed in the edit leaves it for the next control: the bar tracks that one, the site has
  // the focus.
  window->SetFocus();
  ASSERT_TRUE(edit->IsFocused());
  INPUT tab[2] = {};
  tab[0].type = tab[1].type = INPUT_KEYBOARD;
  tab[0].ki.wVk = tab[1].ki.wVk = VK_TAB;
  tab[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, tab, sizeof tab[0]);
  EXPECT_EQ(bars->GetTrackingBar(), bar);
  EXPECT_EQ(bar->GetSelected(), bar->GetControls()->GetAt(2));
  EXPECT_NE(CWnd::GetFocus(), window);
  // Back onto the edit: it takes the focus and the tracking ends.
  EXPECT_TRUE(Down(VK_LEFT));
  EXPECT_EQ(CWnd::GetFocus(), window);
  EXPECT_EQ(bars->GetTrackingBar(), nullptr);
  // Enter runs the edit's command; Escape gives the keyboard back to the site.
  EXPECT_TRUE(press(VK_RETURN));
  EXPECT_EQ(frame->m_executed, std::vector<UINT>{501});
  EXPECT_TRUE(press(VK_ESCAPE));
  EXPECT_NE(CWnd::GetFocus(), window);
  // Other keys are the edit's.
  window->SetFocus();
  EXPECT_FALSE(press('A'));
  EXPECT_FALSE(press(VK_LEFT));
}

TEST_F(CommandBarKeysTest, AProgramsBarAnswersFirstAndTwoHandsTheKeyOn) {
  auto* bar = dynamic_cast<CAnsweringToolBar*>(
      bars->Add("Answering", xtpBarTop, RUNTIME_CLASS(CAnsweringToolBar)));
  ASSERT_NE(bar, nullptr);
  auto* edit = dynamic_cast<CXTPControlEdit*>(bar->GetControls()->Add(xtpControlEdit, 501));
  bar->GetControls()->Add(xtpControlButton, 502);
  frame->RecalcLayout();
  PumpPosted();
  CXTPEdit* window = edit->GetEditCtrl();
  ASSERT_TRUE(window && window->GetSafeHwnd());
  window->SetFocus();
  auto press = [&](UINT vk) {
    MSG msg{window->m_hWnd, WM_KEYDOWN, vk, 0, 0, {0, 0}};
    return window->PreTranslateMessage(&msg);
  };
  // Tab is taken by the bar and does nothing.
  EXPECT_TRUE(press(VK_TAB));
  EXPECT_EQ(CWnd::GetFocus(), window);
  EXPECT_EQ(bars->GetTrackingBar(), nullptr);
  // Enter handed on: the edit gets it, the command does not run.
  bar->m_bPassReturn = TRUE;
  EXPECT_FALSE(press(VK_RETURN));
  EXPECT_TRUE(frame->m_executed.empty());
  bar->m_bPassReturn = FALSE;
  EXPECT_TRUE(press(VK_RETURN));
  EXPECT_EQ(frame->m_executed, std::vector<UINT>{501});
  EXPECT_EQ(bar->m_keys, (std::vector<int>{xtpKeyNext, xtpKeyReturn, xtpKeyReturn}));
}

}  // namespace
