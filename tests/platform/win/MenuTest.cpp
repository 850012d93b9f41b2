/*
 * Exercises menus through raw handles and through CMenu: lookup by position or command, state
 * changes, editing, ownership, and popup tracking. BuildSample supplies the common menu, so the
 * positions and ids in the tests depend on its layout. For tracking, a CModalScript stands in for
 * the user: an answer is pushed before TrackPopupMenu is called, and the script records what would
 * have been shown. The choice comes back either as the return value or as a posted WM_COMMAND,
 * which reaches the owner window after PumpPosted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/UiTest.h"
#include "win/Menu.h"
#include "win/Messages.h"
#include "win/ModalHook.h"
#include "win/UiThread.h"
#include "win/Wnd.h"

namespace {

// 100 Open, 101 Close (grayed), --, "More" { 200 Tick (checked), 201 K (disabled) }, 102 Exit
HMENU BuildSample() {
  // The submenu comes first because its handle is passed in the id argument of the "More" item.
  // From then on the outer menu owns it and destroys it too; the caller owns the returned menu.
  HMENU more = CreatePopupMenu();
  AppendMenu(more, MF_STRING | MF_CHECKED, 200, "Tick");
  AppendMenu(more, MF_STRING | MF_DISABLED, 201, "K");
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 100, "&Open");
  AppendMenu(menu, MF_STRING | MF_GRAYED, 101, "Close");
  // A separator takes up a position, which puts "More" at 3 and "Exit" at 4.
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(more), "More");
  AppendMenu(menu, MF_STRING, 102, "Exit");
  return menu;
}

// Flags decide whether item is a position or a command id. An item that isn't found, or has no
// text, gives an empty string; text over 63 characters would be cut.
std::string MenuString(HMENU menu, UINT item, UINT flags) {
  char buf[64];
  GetMenuString(menu, item, buf, sizeof(buf), flags);
  return buf;
}

// An owner that keeps the menu messages it gets.
class COwnerWnd : public CWnd {
 public:
  std::vector<UINT> commands;
  std::vector<HMENU> initPopups;
  std::function<void(HMENU)> onInitPopup;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The low word of wParam is the command id; the high word tells where the command came from.
    if (message == WM_COMMAND) commands.push_back(LOWORD(wParam));
    if (message == WM_INITMENUPOPUP) {
      initPopups.push_back(reinterpret_cast<HMENU>(wParam));
      // Runs while the message is still being handled, so a test can change items before the menu
      // is shown. It may be left empty.
      if (onInitPopup) onInitPopup(reinterpret_cast<HMENU>(wParam));
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Gives each tracking test a live owner window and the sample menu. The CMenu object owns the
// attached handle and destroys it, submenu included, when the fixture goes.
class MenuTrack : public testing::Test {
 protected:
  void SetUp() override {
    win::EnsureUiApp();
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 100, 80), nullptr, 0));
    menu.Attach(BuildSample());
  }
  COwnerWnd owner;
  CMenu menu;
};

}  // namespace

TEST(Menu, ItemsByPositionAndByCommand) {
  HMENU menu = BuildSample();
  ASSERT_TRUE(IsMenu(menu));
  EXPECT_EQ(GetMenuItemCount(menu), 5);
  // UINT(-1) as an id is ambiguous: both the submenu at 3 and the missing position 5 give it, and
  // the text tells them apart. A separator has id 0.
  struct Case {
    int pos;
    UINT id;
    const char* text;
  } items[] = {{0, 100, "&Open"},     {1, 101, "Close"}, {2, 0, ""},
               {3, UINT(-1), "More"}, {4, 102, "Exit"},  {5, UINT(-1), ""}};
  for (const Case& c : items) {
    EXPECT_EQ(GetMenuItemID(menu, c.pos), c.id) << c.pos;
    EXPECT_EQ(MenuString(menu, c.pos, MF_BYPOSITION), c.text) << c.pos;
  }
  // By command, submenus are searched too.
  EXPECT_EQ(MenuString(menu, 201, MF_BYCOMMAND), "K");
  EXPECT_EQ(GetMenuState(menu, 200, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_EQ(GetMenuState(menu, 101, MF_BYCOMMAND), MF_GRAYED);
  EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION), MF_SEPARATOR);
  // A submenu reports its item count in the high byte.
  EXPECT_EQ(GetMenuState(menu, 3, MF_BYPOSITION), (2u << 8) | MF_POPUP);
  EXPECT_EQ(GetMenuState(menu, 999, MF_BYCOMMAND), UINT(-1));
  EXPECT_TRUE(DestroyMenu(menu));
}

TEST(Menu, CheckEnableReturnPreviousState) {
  CMenu menu;
  ASSERT_TRUE(menu.Attach(BuildSample()));
  // Each call returns the state from before it, so these lines depend on their order: "Tick"
  // starts checked, and the second call sees the first one's result.
  EXPECT_EQ(menu.CheckMenuItem(200, MF_UNCHECKED), MF_CHECKED);
  EXPECT_EQ(menu.CheckMenuItem(200, MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(menu.CheckMenuItem(4, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(menu.GetMenuState(102, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_EQ(menu.EnableMenuItem(101, MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(menu.EnableMenuItem(101, MF_DISABLED), MF_ENABLED);
  // A missing item gives UINT(-1) rather than 0, because 0 is already a valid previous state
  // (MF_UNCHECKED, MF_ENABLED).
  EXPECT_EQ(menu.CheckMenuItem(999, MF_CHECKED), UINT(-1));
  EXPECT_EQ(menu.EnableMenuItem(999, MF_GRAYED), UINT(-1));
  // The range 100 to 102 is inclusive, and choosing 101 clears the others. "Exit" (102) was
  // checked by position above, so this shows an existing mark being removed.
  EXPECT_TRUE(menu.CheckMenuRadioItem(100, 102, 101, MF_BYCOMMAND));
  EXPECT_EQ(menu.GetMenuState(100, MF_BYCOMMAND) & MF_CHECKED, 0u);
  // Masked because 101 was also left disabled above, and that bit is part of the state.
  EXPECT_EQ(menu.GetMenuState(101, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(menu.GetMenuState(102, MF_BYCOMMAND) & MF_CHECKED, 0u);
}

TEST(Menu, InsertModifyRemoveDelete) {
  CMenu menu;
  ASSERT_TRUE(menu.Attach(BuildSample()));
  // Fetched before the edits, since inserting items moves "More" to another position while its
  // handle stays the same.
  HMENU more = ::GetSubMenu(menu, 3);
  ASSERT_TRUE(IsMenu(more));

  // Before a command found in a submenu, and by position (-1 appends).
  EXPECT_TRUE(menu.InsertMenu(201, MF_BYCOMMAND | MF_STRING, 199, "Quote"));
  EXPECT_EQ(::GetMenuItemID(more, 1), 199u);
  EXPECT_TRUE(menu.InsertMenu(0, MF_BYPOSITION | MF_STRING, 90, "First"));
  EXPECT_TRUE(menu.InsertMenu(UINT(-1), MF_BYPOSITION | MF_SEPARATOR));
  // The five original items plus "First" and the trailing separator. "Quote" went into the submenu
  // and does not count here.
  EXPECT_EQ(menu.GetMenuItemCount(), 7);
  EXPECT_EQ(menu.GetMenuItemID(0), 90u);
  EXPECT_FALSE(menu.InsertMenu(12345, MF_BYCOMMAND | MF_STRING, 1, "x"));

  // Modifying replaces the id as well, so the item is looked up as 103 from here on.
  EXPECT_TRUE(menu.ModifyMenu(102, MF_BYCOMMAND | MF_STRING | MF_GRAYED, 103, "Leave"));
  std::string text;
  EXPECT_EQ(menu.GetMenuString(103, text, MF_BYCOMMAND), 5);
  EXPECT_EQ(text, "Leave");
  EXPECT_EQ(menu.GetMenuState(103, MF_BYCOMMAND), MF_GRAYED);

  // Remove leaves the submenu alive (and the caller's); Delete destroys it.
  EXPECT_TRUE(menu.RemoveMenu(4, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(more));
  EXPECT_EQ(menu.GetMenuItemCount(), 6);
  // After the removal no menu owns the submenu. Putting it back makes it the last item, which the
  // next line deletes together with the submenu.
  EXPECT_TRUE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(more), "Again"));
  EXPECT_TRUE(menu.DeleteMenu(menu.GetMenuItemCount() - 1, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(more));
  EXPECT_FALSE(menu.DeleteMenu(777, MF_BYCOMMAND));
  // A popup item needs a live submenu.
  EXPECT_FALSE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(more), "Stale"));
}

TEST(Menu, HandlesAndObjects) {
  // Declared outside the block so that the handles can be tested after the CMenu object has gone.
  HMENU h;
  HMENU sub;
  {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    h = menu.GetSafeHmenu();
    EXPECT_EQ(CMenu::FromHandle(h), &menu);
    sub = CreatePopupMenu();
    ASSERT_TRUE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Sub"));
    // The submenu has no object of its own: a kept one, the same each time.
    CMenu* subObj = menu.GetSubMenu(0);
    ASSERT_NE(subObj, nullptr);
    EXPECT_EQ(subObj, CMenu::FromHandle(sub));
    EXPECT_EQ(subObj->GetSafeHmenu(), sub);
    EXPECT_EQ(menu.GetSubMenu(1), nullptr);
  }
  // The object's destructor destroyed the menu and its submenu; the handles are stale.
  EXPECT_FALSE(IsMenu(h));
  EXPECT_FALSE(IsMenu(sub));
  EXPECT_EQ(GetMenuItemCount(h), -1);
  EXPECT_EQ(CMenu::FromHandle(h), nullptr);
  EXPECT_FALSE(DestroyMenu(h));
  // A new menu in the freed slot is a different handle.
  HMENU again = CreateMenu();
  EXPECT_NE(again, h);
  EXPECT_FALSE(IsMenu(h));

  CMenu holder;
  EXPECT_TRUE(holder.Attach(again));
  EXPECT_FALSE(holder.Attach(again));  // already holds one
  EXPECT_EQ(holder.Detach(), again);
  EXPECT_TRUE(IsMenu(again));  // detached, not destroyed
  // Detach gave up ownership, so holder's destructor will not destroy this menu.
  EXPECT_TRUE(DestroyMenu(again));
}

TEST(Menu, GetMenuStringTruncates) {
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 1, "Quote board");
  // Room for five characters and the terminator, so "Quote board" is cut to "Quote". A null buffer
  // asks for the full length instead, 11.
  char buf[6];
  EXPECT_EQ(GetMenuString(menu, 1, buf, sizeof(buf), MF_BYCOMMAND), 5);
  EXPECT_STREQ(buf, "Quote");
  EXPECT_EQ(GetMenuString(menu, 1, nullptr, 0, MF_BYCOMMAND), 11);
  // No item has id 2. The buffer still holds "Quote" from above, so the next check shows that a
  // failed lookup empties it.
  EXPECT_EQ(GetMenuString(menu, 2, buf, sizeof(buf), MF_BYCOMMAND), 0);
  EXPECT_STREQ(buf, "");
  DestroyMenu(menu);
}

TEST_F(MenuTrack, ReturnCmdGivesTheChosenIdAndLogsTheItems) {
  win::CModalScript script;
  script.Push(200);
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, 30, 40, &owner),
            200);
  ASSERT_EQ(script.Requests().size(), 1u);
  const win::ModalRequest& r = script.Requests()[0];
  EXPECT_EQ(r.kind, win::ModalKind::PopupMenu);
  EXPECT_EQ(r.owner, owner.GetSafeHwnd());
  // TPM_RETURNCMD 0x100, TPM_NONOTIFY 0x80 and TPM_RIGHTBUTTON 0x2 add up to 0x182: the flags are
  // logged as passed.
  EXPECT_EQ(r.flags, 0x182u);
  EXPECT_EQ(r.x, 30);
  EXPECT_EQ(r.y, 40);
  ASSERT_EQ(r.items.size(), 5u);
  EXPECT_EQ(r.items[0].id, 100u);
  EXPECT_EQ(r.items[0].text, "&Open");
  EXPECT_FALSE(r.items[1].enabled);
  EXPECT_TRUE(r.items[2].separator);
  EXPECT_TRUE(r.items[3].popup);
  ASSERT_EQ(r.items[3].subItems.size(), 2u);
  EXPECT_TRUE(r.items[3].subItems[0].checked);
  EXPECT_FALSE(r.items[3].subItems[1].enabled);
  // TPM_NONOTIFY: the owner hears nothing, and a returned command is not posted.
  PumpPosted();
  EXPECT_TRUE(owner.initPopups.empty());
  EXPECT_TRUE(owner.commands.empty());
}

TEST_F(MenuTrack, DisabledOrUnknownChoiceCountsAsDismissed) {
  // 101 grayed, 201 disabled, 999 absent, a separator's 0 id: all dismissals.
  for (int answer : {101, 201, 999, 0}) {
    SCOPED_TRACE(answer);
    // A new script for each answer keeps the error count to this one choice.
    win::CModalScript script;
    script.Push(answer);
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
    // A scripted 0 is a plain dismissal and no error; the other three name an item that can't be
    // chosen, and each records one.
    EXPECT_EQ(script.Errors().size(), answer == 0 ? 0u : 1u);
  }
  // An enabled item inside a disabled submenu cannot be reached either.
  menu.EnableMenuItem(3, MF_BYPOSITION | MF_GRAYED);
  win::CModalScript script;
  script.Push(200);
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
}

TEST_F(MenuTrack, WithoutReturnCmdTheChoiceIsPostedAsCommand) {
  win::CModalScript script;
  // Answers are used in the order pushed: 102 for the first menu, 0 for the second.
  script.Push(102);
  script.Push(0);
  // Without TPM_RETURNCMD the result reports success, not the chosen id.
  EXPECT_TRUE(menu.TrackPopupMenu(TPM_RIGHTBUTTON, 5, 5, &owner));
  EXPECT_TRUE(owner.commands.empty());  // posted, not sent
  PumpPosted();
  EXPECT_EQ(owner.commands, std::vector<UINT>{102});
  // Dismissed: still success, and no command.
  EXPECT_TRUE(menu.TrackPopupMenu(TPM_RIGHTBUTTON, 5, 5, &owner));
  PumpPosted();
  // Still the single entry from the first menu; a dismissal adds nothing.
  EXPECT_EQ(owner.commands, std::vector<UINT>{102});
}

TEST_F(MenuTrack, OwnerUpdatesItemsBeforeTheyAreShown) {
  HMENU more = ::GetSubMenu(menu, 3);
  // A command-update handler disables Exit and enables K before the user sees the menu.
  owner.onInitPopup = [&](HMENU popup) {
    ::EnableMenuItem(popup, 102, MF_GRAYED);
    ::EnableMenuItem(popup, 201, MF_ENABLED);
  };
  win::CModalScript script;
  // Both results depend on the handler: 102 was built enabled but is refused, and 201 was built
  // disabled but is accepted.
  script.Push(102);
  script.Push(201);
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
  // One call per popup, the outer menu before its submenu. Checked before the second tracking,
  // which would add more entries.
  EXPECT_EQ(owner.initPopups, (std::vector<HMENU>{menu.GetSafeHmenu(), more}));
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 201);
}

TEST_F(MenuTrack, NeedsALiveOwnerAndMenu) {
  win::CModalScript script;
  // An enabled item, so the failures below come from the missing owner and the dead menu, not from
  // the answer.
  script.Push(100);
  EXPECT_FALSE(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr));
  HMENU stale = CreatePopupMenu();
  DestroyMenu(stale);
  EXPECT_FALSE(::TrackPopupMenu(stale, TPM_RETURNCMD, 0, 0, 0, owner.GetSafeHwnd(), nullptr));
  EXPECT_TRUE(script.Requests().empty());  // nothing was asked
}
