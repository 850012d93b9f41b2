// The bar state, options and shortcuts kept in the application's registry profile, and brought
// back in a new frame after the registry was read again from its file (a restart).

#include <gtest/gtest.h>

#include "CommandBarsTestUtil.h"
#include "toolkit/Control.h"
#include "toolkit/Controls.h"
#include "toolkit/DockBar.h"
#include "toolkit/MenuBar.h"
#include "toolkit/ToolBar.h"
#include "win/Registry.h"
#include "win/WinApp.h"

namespace {

// Section name under the application's profile key. With the key and application name set in the
// fixture it becomes Software\QoToolkitTest\Layout\1\BarState, the path the direct registry reads
// below spell out.
constexpr const char* kSection = "1\\BarState";

// A test builds a frame, changes and saves it, and can then call Restart and MakeFrame to load
// into a fresh one. Bar and control pointers belong to the frame they came from, so they have to
// be fetched again after each MakeFrame.
class BarStateTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    app.SetRegistryKey("QoToolkitTest");
    res.Write("menus.txt", "MENU\t1\nPOPUP\tFile\nITEM\t57665\tExit\nEND\nEND\n");
    res.Write("toolbars.txt", "6992\t6001 6002\n6993\t6101 6102 6103\n6994\t6227\n");
    ASSERT_NE(res.Load(), nullptr);
  }
  void TearDown() override {
    // The handle is kept apart from the pointer so that this check never touches the frame object.
    // After Restart the pointer is null until the next MakeFrame.
    if (frame && ::IsWindow(hFrame)) frame->DestroyWindow();
  }

  // The program's way: a menu, three resource toolbars and a user toolbar filled in code.
  void MakeFrame(bool withBar6994 = true) {
    frame = CreateTestFrame(600, 400);
    ASSERT_NE(frame, nullptr);
    hFrame = frame->m_hWnd;
    CXTPCommandBars* bars = frame->GetCommandBars();
    // The menu goes in first and takes index 0. The saved keys follow the same order: Bar0 is the
    // menu, Bar1 is 6992 and Bar4 is 6997.
    ASSERT_NE(bars->SetMenu("Menu", 1), nullptr);
    for (UINT id : {6992u, 6993u, 6994u}) {
      if (id == 6994 && !withBar6994) continue;
      CXTPToolBar* bar = bars->Add(("Bar " + std::to_string(id)).c_str(), xtpBarTop);
      ASSERT_TRUE(bar->LoadToolBar(id));
    }
    CXTPToolBar* user = bars->Add("Mine", xtpBarTop);
    // No resource is loaded into this bar, so its ID is set by hand; saved state and GetToolBar
    // find it by that number.
    user->SetBarID(6997);
  }
  std::vector<UINT> Order() const {
    std::vector<UINT> ids;
    CXTPCommandBars* bars = frame->GetCommandBars();
    for (int i = 0; i < bars->GetCount(); ++i) ids.push_back(bars->GetAt(i)->GetBarID());
    return ids;
  }
  // The frame goes first, then the registry is read again, so a later load sees what reached the
  // file and nothing left in the old frame.
  void Restart() {
    frame->DestroyWindow();
    frame = nullptr;
    win::RegReloadHives();
  }

  CWinApp app{"Layout"};
  CScratchResources res;
  CTestMDIFrame* frame = nullptr;
  HWND hFrame = nullptr;
};

TEST_F(BarStateTest, VisibilityPlaceRowOrderAndUserControlsSurviveARestart) {
  MakeFrame();
  CXTPCommandBars* bars = frame->GetCommandBars();
  // Nothing saved yet.
  EXPECT_FALSE(bars->LoadBarState(kSection));

  CXTPToolBar* user = bars->GetToolBar(6997);
  // The comma is deliberate: a control is saved as one comma-separated string with the caption
  // last, and the caption must come back whole.
  user->GetControls()->Add(xtpControlButton, 6001)->SetCaption("Go, now");
  CXTPControl* second = user->GetControls()->Add(xtpControlButton, 6211);
  second->SetCaption("Bars");
  second->SetStyle(xtpButtonIconAndCaptionBelow);
  second->SetBeginGroup(TRUE);
  bars->ShowToolBar(6993, FALSE);
  bars->DockCommandBar(bars->GetToolBar(6994), xtpBarBottom);
  bars->FloatCommandBar(bars->GetToolBar(6992), CPoint(300, 200));
  bars->DockCommandBar(user, xtpBarTop, 3);
  // 6993 is hidden by now but still gets a place: it moves behind 6997 and into its row 3, while
  // the other bars keep their order.
  bars->DockRightOf(bars->GetToolBar(6993), user);
  const std::vector<UINT> order = Order();
  ASSERT_EQ(order, (std::vector<UINT>{XTP_IDW_MENUBAR, 6992, 6994, 6997, 6993}));
  // Measured before the restart; the new frame has the same 600 by 400 size, so the rectangles
  // must match exactly after the load.
  const CRect userRect = RectIn(frame, user);
  const CRect client = ClientAreaOf(frame);
  bars->SaveBarState(kSection);

  DWORD count = 0;
  EXPECT_TRUE(win::RegReadDword(
      HKEY_CURRENT_USER, "Software\\QoToolkitTest\\Layout\\1\\BarState\\Bars", "Count", count));
  // The menu bar counts too: one menu, three resource bars and the user's bar.
  EXPECT_EQ(count, 5u);

  Restart();
  MakeFrame();
  bars = frame->GetCommandBars();
  // The new frame starts with the program's defaults, a visible 6993 and an empty user bar, so the
  // differences found later come from the load.
  EXPECT_TRUE(bars->IsVisible(6993));
  EXPECT_EQ(bars->GetToolBar(6997)->GetControls()->GetCount(), 0);
  ASSERT_TRUE(bars->LoadBarState(kSection));

  EXPECT_EQ(Order(), order);
  EXPECT_FALSE(bars->IsVisible(6993));
  EXPECT_EQ(bars->GetToolBar(6993)->GetRow(), 3);
  EXPECT_EQ(bars->GetToolBar(6994)->GetPosition(), xtpBarBottom);
  CXTPToolBar* floating = bars->GetToolBar(6992);
  ASSERT_TRUE(floating->IsFloating());
  ASSERT_NE(floating->GetFloatingFrame(), nullptr);
  CRect rc;
  floating->GetFloatingFrame()->GetWindowRect(&rc);
  EXPECT_EQ(rc.TopLeft(), CPoint(300, 200));
  user = bars->GetToolBar(6997);
  EXPECT_EQ(user->GetRow(), 3);
  EXPECT_EQ(RectIn(frame, user), userRect);
  EXPECT_EQ(ClientAreaOf(frame), client);
  // The user's bar has its controls again, made through the frame like loaded ones.
  CXTPControls* controls = user->GetControls();
  ASSERT_EQ(controls->GetCount(), 2);
  EXPECT_EQ(controls->GetAt(0)->GetID(), 6001);
  EXPECT_EQ(controls->GetAt(0)->GetCaption(), "Go, now");
  EXPECT_EQ(controls->GetAt(1)->GetStyle(), xtpButtonIconAndCaptionBelow);
  EXPECT_TRUE(controls->GetAt(1)->GetBeginGroup());
  // 6211 is in none of the toolbar resources, so only the load can have created it in this frame.
  EXPECT_EQ(frame->m_created.back(), 6211u);
  // A bar from a resource keeps its own controls.
  EXPECT_EQ(bars->GetToolBar(6993)->GetControls()->GetCount(), 3);
}

TEST_F(BarStateTest, SavedBarsThatNoLongerExistAreSkipped) {
  MakeFrame();
  CXTPCommandBars* bars = frame->GetCommandBars();
  // A visible trace of the saved state: 6992 has to be hidden again by each load.
  bars->ShowToolBar(6992, FALSE);
  bars->SaveBarState(kSection);
  Restart();

  MakeFrame(false);
  bars = frame->GetCommandBars();
  // Without bSilent a missing bar makes the answer false, yet the rest is applied.
  EXPECT_FALSE(bars->LoadBarState(kSection, FALSE));
  EXPECT_FALSE(bars->IsVisible(6992));
  // Undone so that the second load has something to apply; otherwise the check after it would pass
  // on the first load's result.
  bars->ShowToolBar(6992, TRUE);
  EXPECT_TRUE(bars->LoadBarState(kSection, TRUE));
  EXPECT_FALSE(bars->IsVisible(6992));
  EXPECT_EQ(Order(), (std::vector<UINT>{XTP_IDW_MENUBAR, 6992, 6993, 6997}));

  // A later save forgets bars that are gone.
  bars->SaveBarState(kSection);
  DWORD count = 0;
  win::RegReadDword(HKEY_CURRENT_USER, "Software\\QoToolkitTest\\Layout\\1\\BarState\\Bars",
                    "Count", count);
  // Four bars now fill Bar0 to Bar3, so the Bar4 key of the earlier five-bar save must be gone.
  EXPECT_EQ(count, 4u);
  std::string stale;
  EXPECT_FALSE(win::RegReadString(HKEY_CURRENT_USER,
                                  "Software\\QoToolkitTest\\Layout\\1\\BarState\\Bars\\Bar4",
                                  "BarID", stale));
}

TEST_F(BarStateTest, OptionsAndShortcutsShareTheSectionWithoutClobberingTheBars) {
  MakeFrame();
  CXTPCommandBars* bars = frame->GetCommandBars();
  bars->GetCommandBarsOptions()->bLargeIcons = TRUE;
  bars->GetCommandBarsOptions()->ShowKeyboardCues(xtpKeyboardCuesShowWindowsDefault);
  bars->GetShortcutManager()->SetCustomAccelerators(
      {ACCEL{FVIRTKEY | FCONTROL, 'K', 6203}, ACCEL{0, 'x', 57665}});
  // The program's order: options, bars, shortcuts.
  bars->SaveOptions(kSection);
  bars->SaveBarState(kSection);
  bars->GetShortcutManager()->SaveShortcuts(kSection);
  Restart();

  MakeFrame();
  bars = frame->GetCommandBars();
  // Still off in the new frame, which shows that the TRUE seen after LoadOptions was read from the
  // registry.
  EXPECT_FALSE(bars->GetCommandBarsOptions()->bLargeIcons);
  bars->LoadOptions(kSection);
  EXPECT_TRUE(bars->LoadBarState(kSection));
  bars->GetShortcutManager()->LoadShortcuts(kSection);
  EXPECT_TRUE(bars->GetCommandBarsOptions()->bLargeIcons);
  EXPECT_EQ(bars->GetCommandBarsOptions()->GetShowKeyboardCues(),
            xtpKeyboardCuesShowWindowsDefault);
  const auto& keys = bars->GetShortcutManager()->GetCustomAccelerators();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].fVirt, FVIRTKEY | FCONTROL);
  EXPECT_EQ(keys[0].key, 'K');
  EXPECT_EQ(keys[1].cmd, 57665);
  // An accelerator without FVIRTKEY is matched by character, hence WM_CHAR and not a key-down
  // message. The command running shows that the loaded table is in use, not just stored.
  frame->SendMessage(WM_CHAR, 'x', 0);
  EXPECT_EQ(frame->m_ran, std::vector<UINT>{57665});

  // Back to the defaults: the saved table goes too.
  bars->GetShortcutManager()->Reset();
  bars->GetShortcutManager()->SaveShortcuts(kSection);
  // One entry, against the two saved earlier: a size of 2 after the load would mean the old table
  // was still in the registry.
  bars->GetShortcutManager()->SetCustomAccelerators({ACCEL{0, 'y', 1}});
  bars->GetShortcutManager()->LoadShortcuts(kSection);
  EXPECT_EQ(bars->GetShortcutManager()->GetCustomAccelerators().size(), 1u)
      << "nothing saved: the table in use stays";
  EXPECT_TRUE(bars->LoadBarState(kSection)) << "the bars are still there";
}

// Saves a good state, spoils single values in place and loads it into the same frame, without a
// restart.
TEST_F(BarStateTest, BadSavedValuesAreIgnored) {
  MakeFrame();
  CXTPCommandBars* bars = frame->GetCommandBars();
  bars->SaveBarState(kSection);
  const std::string bar1 = "1\\BarState\\Bars\\Bar1";
  app.WriteProfileInt(bar1.c_str(), "Position", 42);
  const std::string user = "1\\BarState\\Bars\\Bar4";
  // The user's bar was saved empty, so the count must be raised for the three strings below to be
  // read at all.
  app.WriteProfileInt(user.c_str(), "ControlCount", 3);
  app.WriteProfileString(user.c_str(), "Control0", "1,6001,0,0,Fine");
  app.WriteProfileString(user.c_str(), "Control1", "99,6002,0,0,Bad type");
  app.WriteProfileString(user.c_str(), "Control2", "1,x,0,0,Bad id");
  // Bad values are dropped one by one and don't turn the answer false, as a missing bar does when
  // bSilent is FALSE.
  EXPECT_TRUE(bars->LoadBarState(kSection));
  EXPECT_EQ(bars->GetToolBar(6992)->GetPosition(), xtpBarTop);
  CXTPControls* controls = bars->GetToolBar(6997)->GetControls();
  // Of the three strings only Control0 survives; type 99 and the ID "x" each cost just their own
  // control.
  ASSERT_EQ(controls->GetCount(), 1);
  EXPECT_EQ(controls->GetAt(0)->GetCaption(), "Fine");
}

}  // namespace
