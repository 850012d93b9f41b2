// Popup bars as a person works them, in their own nested loops (the modal hook lets them run):
// resting on an item opens its sub-popup and resting on another item closes it again, the
// pointer moving to another drop-down of the bar opens that one, the keys walk the menus, and
// Escape, Alt and a click elsewhere close them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CommandBarsTestUtil.h"
#include "toolkit/Control.h"
#include "toolkit/ControlPopup.h"
#include "toolkit/Controls.h"
#include "toolkit/MenuBar.h"
#include "toolkit/PopupBar.h"
#include "toolkit/ToolBar.h"
#include "win/Menu.h"
#include "win/ModalHook.h"
#include "win/Time.h"

namespace {

// Steps a test takes inside the popups' loops, which a plain wait below them cannot see: a
// timer of a window of its own checks, from whatever loop runs, whether the next step's moment
// came, then takes it. A step that does not come within the limit ends the run with Escape
// presses, so a test fails instead of hanging.
class CLoopSteps {
 public:
  CLoopSteps() {
    m_wnd.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
      if (msg == WM_TIMER) Tick();
      if (msg == kActMsg) m_steps[wParam].act();
      return msg == WM_TIMER || msg == kActMsg;
    };
  }
  ~CLoopSteps() {
    if (m_wnd.GetSafeHwnd()) m_wnd.DestroyWindow();
  }
  void Add(std::string what, std::function<bool()> ready, std::function<void()> act) {
    m_steps.push_back(Step{std::move(what), std::move(ready), std::move(act)});
  }
  // Starts the timer; the steps run once a loop takes its messages.
  void Start() {
    ASSERT_TRUE(m_wnd.CreateTop(0, 0, 1, 1, WS_POPUP));
    m_started = ::GetTickCount();
    ASSERT_NE(m_wnd.SetTimer(1, 10, nullptr), 0u);
  }
  bool Done() const { return m_next == m_steps.size(); }
  // Runs the loop until the steps left after the popups closed have run; true when all ran.
  bool Finish() {
    return PumpUntil([this] { return Done(); });
  }
  // The step that never came ("" when all ran).
  std::string Stuck() const { return Done() ? std::string() : m_steps[m_next].what; }

 private:
  static constexpr UINT kActMsg = WM_APP + 1;
  struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<void()> act;
  };
  // A step's action may open a popup, whose loop then runs the next steps from inside it: the
  // action runs from a posted message, as the timer does not fire again inside its own handler.
  void Tick() {
    if (Done()) {
      m_wnd.KillTimer(1);
    } else if (m_steps[m_next].ready()) {
      m_started = ::GetTickCount();
      m_wnd.PostMessage(kActMsg, m_next++);
    } else if (::GetTickCount() - m_started > static_cast<DWORD>(QoScaledMs(kQoWaitMs))) {
      PressKey(VK_ESCAPE);
    }
  }

 public:
  static void PressKey(UINT vk) {
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = static_cast<WORD>(vk);
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
  }

 private:
  CRecordingWnd m_wnd{"steps"};
  std::vector<Step> m_steps;
  size_t m_next = 0;
  DWORD m_started = 0;
};

// The pointer to a screen point, through the desktop's input.
void MoveTo(CPoint screen) {
  CPoint now;
  ::GetCursorPos(&now);
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = screen.x - now.x;
  in.mi.dy = screen.y - now.y;
  in.mi.dwFlags = MOUSEEVENTF_MOVE;
  SendInput(1, &in, sizeof in);
}

void ClickScreen(CPoint screen) {
  MoveTo(screen);
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, in, sizeof(INPUT));
}

// The middle of a control of a bar, on the screen.
CPoint CenterOf(CXTPControl* pControl) {
  CPoint pt = pControl->GetRect().CenterPoint();
  pControl->GetParent()->ClientToScreen(&pt);
  return pt;
}

CXTPPopupBar* BarOf(CXTPControl* pControl) {
  return dynamic_cast<CXTPPopupBar*>(static_cast<CXTPControlPopup*>(pControl)->GetCommandBar());
}

bool Tracking(CXTPControl* pControl) {
  CXTPPopupBar* pBar = BarOf(pControl);
  return pBar && pBar->IsTracking() && pBar->IsWindowVisible();
}

class PopupTrackingTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    frame = CreateTestFrame(400, 300);
    ASSERT_NE(frame, nullptr);
    hFrame = frame->m_hWnd;
    bars = frame->GetCommandBars();
    script.LetRun(win::ModalKind::PopupMenu);
  }
  void TearDown() override {
    if (::IsWindow(hFrame)) frame->DestroyWindow();
  }

  // A drop-down control on pBar with the given items (id 0: a sub-popup "More" of Deep 203).
  CXTPControlPopup* AddDropDown(CXTPCommandBar* pBar, const char* caption,
                                const std::vector<UINT>& ids, XTPControlType type) {
    auto* pPopup = CXTPControlPopup::CreateControlPopup(type);
    pBar->GetControls()->Add(pPopup, 0);
    pPopup->SetCaption(caption);
    CXTPControls* pItems = pPopup->GetCommandBar()->GetControls();
    for (UINT id : ids) {
      if (id != 0) {
        pItems->Add(xtpControlButton, static_cast<int>(id))
            ->SetCaption(("&Item " + std::to_string(id)).c_str());
        frame->Commands().OnCommand(id, [] {});
        continue;
      }
      auto* pMore = CXTPControlPopup::CreateControlPopup(xtpControlPopup);
      pItems->Add(pMore, 0);
      pMore->SetCaption("More");
      pMore->GetCommandBar()->GetControls()->Add(xtpControlButton, 203)->SetCaption("Deep");
      frame->Commands().OnCommand(203, [] {});
    }
    return pPopup;
  }
  // The frame's menu bar, without items.
  CXTPMenuBar* MenuBar() {
    CMenu menu;
    menu.CreateMenu();
    CXTPMenuBar* pBar = bars->SetMenu("Menu", menu.GetSafeHmenu());
    if (pBar) pBar->GetControls()->RemoveAll();
    return pBar;
  }
  CXTPControl* Item(CXTPControl* pDropDown, int i) {
    return BarOf(pDropDown)->GetControls()->GetAt(i);
  }

  win::CModalScript script;
  CTestMDIFrame* frame = nullptr;
  HWND hFrame = nullptr;
  CXTPCommandBars* bars = nullptr;
};

}  // namespace

TEST_F(PopupTrackingTest, RestingOnAnItemOpensItsSubPopupAndRestingOnAnotherClosesIt) {
  CXTPToolBar* bar = bars->Add("Tools", xtpBarTop);
  CXTPControlPopup* go = AddDropDown(bar, "Go", {201, 0, 202}, xtpControlButtonPopup);
  frame->RecalcLayout();
  CXTPControl* more = Item(go, 1);
  CXTPControl* selectedAfterClose = nullptr;
  CLoopSteps steps;
  steps.Add(
      "the drop-down opens", [&] { return Tracking(go); }, [&] { MoveTo(CenterOf(more)); });
  steps.Add(
      "resting on More opens its sub-popup", [&] { return Tracking(more); },
      [&] { MoveTo(CenterOf(BarOf(more)->GetControls()->GetAt(0))); });
  // The item that opened it stays selected while the pointer is in the sub-popup.
  steps.Add(
      "the pointer is over the sub-popup", [] { return true; },
      [&] {
        EXPECT_EQ(BarOf(go)->GetSelected(), more);
        MoveTo(CenterOf(Item(go, 0)));
      });
  steps.Add(
      "resting on another item closes the sub-popup",
      [&] { return !Tracking(more) && Tracking(go); },
      [&] {
        selectedAfterClose = BarOf(go)->GetSelected();
        MoveTo(CenterOf(more));
      });
  steps.Add(
      "resting on More again opens it again", [&] { return Tracking(more); },
      [&] { ClickScreen(CenterOf(BarOf(more)->GetControls()->GetAt(0))); });
  steps.Start();
  ClickAt(bar, go->GetRect().CenterPoint());

  EXPECT_TRUE(steps.Finish()) << "stuck at: " << steps.Stuck();
  EXPECT_EQ(selectedAfterClose, Item(go, 0));
  EXPECT_FALSE(Tracking(go));
  EXPECT_FALSE(Tracking(more));
  PumpUntil([&] { return !frame->m_ran.empty(); });
  EXPECT_EQ(frame->m_ran, std::vector<UINT>{203});
  EXPECT_TRUE(script.Errors().empty());
}

// Once one drop-down of a bar is open, the pointer coming over another opens that one at once;
// Escape closes it, leaving a menu bar's item selected for the keyboard.
TEST_F(PopupTrackingTest, ThePointerMovesFromOneDropDownOfTheBarToTheNext) {
  struct Case {
    const char* what;
    bool menuBar;
    XTPControlType type;
  } cases[] = {
      {"toolbar buttons", false, xtpControlButtonPopup},
      {"toolbar split buttons (their arrows)", false, xtpControlSplitButtonPopup},
      {"menu bar", true, xtpControlPopup},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CXTPCommandBar* bar = nullptr;
    bar = c.menuBar ? static_cast<CXTPCommandBar*>(MenuBar()) : bars->Add("Tools", xtpBarTop);
    ASSERT_NE(bar, nullptr);
    CXTPControlPopup* file = AddDropDown(bar, "File", {301}, c.type);
    CXTPControlPopup* view = AddDropDown(bar, "View", {302}, c.type);
    frame->RecalcLayout();
    CLoopSteps steps;
    steps.Add(
        "File opens", [&] { return Tracking(file); }, [&] { MoveTo(CenterOf(view)); });
    steps.Add(
        "View opens in its place", [&] { return Tracking(view) && !Tracking(file); },
        [&] {
          EXPECT_TRUE(view->GetPressed());
          EXPECT_FALSE(file->GetPressed());
          CLoopSteps::PressKey(VK_ESCAPE);
        });
    steps.Start();
    // A split button opens from its arrow, at its right end.
    ClickAt(bar, CPoint(file->GetRect().right - 2, file->GetRect().CenterPoint().y));
    EXPECT_TRUE(steps.Finish()) << "stuck at: " << steps.Stuck();
    EXPECT_FALSE(Tracking(view));
    EXPECT_FALSE(view->GetPressed());
    if (c.menuBar) {
      EXPECT_EQ(bars->GetTrackingBar(), bar);
      EXPECT_EQ(bar->GetSelected(), view);
      bar->SetTrackingMode(FALSE);
    } else {
      EXPECT_EQ(bars->GetTrackingBar(), nullptr);
    }
    EXPECT_TRUE(frame->m_ran.empty());
  }
}

// The keys of an open menu: Down and Up move, Right opens a sub-popup or goes on to the next
// menu of the bar, Left closes the sub-popup or goes back, Enter chooses.
TEST_F(PopupTrackingTest, TheKeysWalkTheMenusOfTheMenuBar) {
  CXTPMenuBar* bar = MenuBar();
  ASSERT_NE(bar, nullptr);
  CXTPControlPopup* file = AddDropDown(bar, "&File", {201, 0}, xtpControlPopup);
  CXTPControlPopup* view = AddDropDown(bar, "&View", {301, 302}, xtpControlPopup);
  frame->RecalcLayout();
  PumpPosted();
  CXTPControl* more = Item(file, 1);
  CLoopSteps steps;
  auto selectedIn = [&](CXTPControl* pDropDown) { return BarOf(pDropDown)->GetSelected(); };
  steps.Add(
      "F10 and Down open File with its first item", [&] { return Tracking(file); },
      [&] {
        EXPECT_EQ(selectedIn(file), Item(file, 0));
        CLoopSteps::PressKey(VK_DOWN);
        EXPECT_EQ(selectedIn(file), more);
        CLoopSteps::PressKey(VK_RIGHT);
      });
  steps.Add(
      "Right opens More with Deep selected", [&] { return Tracking(more); },
      [&] {
        EXPECT_EQ(selectedIn(more), BarOf(more)->GetControls()->GetAt(0));
        CLoopSteps::PressKey(VK_LEFT);
      });
  steps.Add(
      "Left closes More", [&] { return !Tracking(more) && Tracking(file); },
      [&] {
        EXPECT_EQ(selectedIn(file), more);
        CLoopSteps::PressKey(VK_UP);
        CLoopSteps::PressKey(VK_RIGHT);
      });
  steps.Add(
      "Right on a plain item goes on to View", [&] { return Tracking(view); },
      [&] {
        EXPECT_FALSE(Tracking(file));
        EXPECT_EQ(bar->GetSelected(), view);
        EXPECT_EQ(selectedIn(view), Item(view, 0));
        CLoopSteps::PressKey(VK_DOWN);
        CLoopSteps::PressKey(VK_RETURN);
      });
  steps.Start();
  frame->SetFocus();
  CLoopSteps::PressKey(VK_F10);
  ASSERT_EQ(bars->GetTrackingBar(), bar);
  CLoopSteps::PressKey(VK_DOWN);

  EXPECT_TRUE(steps.Finish()) << "stuck at: " << steps.Stuck();
  EXPECT_FALSE(Tracking(view));
  EXPECT_EQ(bars->GetTrackingBar(), nullptr);
  EXPECT_EQ(frame->m_executed, std::vector<UINT>{302});
}

// What closes an open chain of menus without a choice.
TEST_F(PopupTrackingTest, AltAClickElsewhereAndEscapeCloseTheMenus) {
  CXTPToolBar* bar = bars->Add("Tools", xtpBarTop);
  CXTPControlPopup* go = AddDropDown(bar, "Go", {201, 0}, xtpControlButtonPopup);
  frame->RecalcLayout();
  CXTPControl* more = Item(go, 1);
  struct Case {
    const char* what;
    std::function<void()> close;
    bool goStaysOpen;
  } cases[] = {
      {"Alt closes every level", [] { CLoopSteps::PressKey(VK_MENU); }, false},
      {"a click outside every menu closes them all",
       [&] {
         CRect rc;
         frame->GetWindowRect(&rc);
         ClickScreen(CPoint(rc.right - 20, rc.bottom - 20));
       },
       false},
      {"Escape closes one level", [] { CLoopSteps::PressKey(VK_ESCAPE); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CLoopSteps steps;
    steps.Add(
        "the drop-down opens", [&] { return Tracking(go); },
        [&] {
          BarOf(go)->SetSelected(more);
          CLoopSteps::PressKey(VK_RIGHT);
        });
    steps.Add(
        "the sub-popup opens", [&] { return Tracking(more); }, [&] { c.close(); });
    steps.Add(
        "the sub-popup closed", [&] { return !Tracking(more); },
        [&] {
          EXPECT_EQ(Tracking(go), c.goStaysOpen);
          if (Tracking(go)) CLoopSteps::PressKey(VK_ESCAPE);
        });
    steps.Start();
    ClickAt(bar, go->GetRect().CenterPoint());
    EXPECT_TRUE(steps.Finish()) << "stuck at: " << steps.Stuck();
    EXPECT_FALSE(Tracking(go));
    EXPECT_EQ(bars->GetTrackingBar(), nullptr);
  }
  EXPECT_TRUE(frame->m_ran.empty());
}
