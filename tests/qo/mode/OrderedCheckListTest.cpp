/*
 * Exercises the helper behind a pair of lists, an available one and an ordered, checkable chosen
 * one, with Add, Remove, Up and Down buttons. The fixture creates real controls on a bare page,
 * and Kit() wraps their pointers in a COrderedCheckList. Rows, checks, item data and selection
 * live in the controls, so tests set them there directly, call the kit and read the controls back.
 * The last two tests cover the way in from the page: Command turns a WM_COMMAND wParam into a
 * command, and OnCommand runs the step the page registered for it.
 */
#include "qo/mode/OrderedCheckList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/UiTest.h"
#include "win/ModalHook.h"

namespace {

enum : UINT {
  kAvail = 1240,
  kChosen = 1241,
  kAdd = 1101,
  kRemove = 1102,
  kUp = 1103,
  kDown = 1104
};

// A page with the two lists and the four buttons the mode pages lay out.
class OrderedCheckListTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(page.CreateTop(0, 0, 400, 300));
    // LBS_NOTIFY makes the lists send selection and double-click notices to the page. LBS_SORT is
    // left out, because the order of rows is what these tests check.
    const DWORD list = WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY;
    ASSERT_TRUE(avail.Create(list, CRect(0, 0, 100, 200), &page, kAvail));
    ASSERT_TRUE(chosen.Create(list, CRect(150, 0, 250, 200), &page, kChosen));
    const DWORD button = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    ASSERT_TRUE(add.Create("->", button, CRect(110, 40, 140, 60), &page, kAdd));
    ASSERT_TRUE(remove.Create("<-", button, CRect(110, 70, 140, 90), &page, kRemove));
    ASSERT_TRUE(up.Create("Up", button, CRect(260, 40, 290, 60), &page, kUp));
    ASSERT_TRUE(down.Create("Dn", button, CRect(260, 70, 290, 90), &page, kDown));
  }

  // The kit refers to the fixture's own controls, so a test may build several kits with different
  // rules over the same lists.
  COrderedCheckList Kit(OrderedCheckListRule rule = {}) {
    return COrderedCheckList({&page, &avail, &chosen, &add, &remove, &up, &down}, rule);
  }
  // The chosen list as "text[x]" entries, x for a checked one.
  std::vector<std::string> Chosen() const {
    std::vector<std::string> out;
    for (int i = 0; i < chosen.GetCount(); ++i) {
      std::string text;
      chosen.GetText(i, text);
      out.push_back(text + (chosen.GetCheck(i) == BST_CHECKED ? "[x]" : ""));
    }
    return out;
  }
  void FillAvailable(const std::vector<std::string>& texts) {
    for (size_t i = 0; i < texts.size(); ++i) {
      const int at = avail.AddString(texts[i].c_str());
      // Gives row i the data 100 + i, so an entry can be recognised after it moves to the other
      // list. AddString's result is used as the row to tag.
      avail.SetItemData(at, 100 + i);
    }
  }

  // Declared ahead of the controls, so it is destroyed after them.
  CRecordingWnd page{"page"};
  CListBox avail;
  CCheckListBox chosen;
  CButton add, remove, up, down;
};

// MoveSelected takes a step of -1 or 1 and returns the row's new index, or -1 when it cannot move.
// The selection goes with the row, which is why two moves in a row act on the same entry.
TEST_F(OrderedCheckListTest, MovingCarriesTextDataAndCheckAndStopsAtTheEnds) {
  COrderedCheckList kit = Kit();
  kit.Append("A", 1, true);
  kit.Append("B", 2, false);
  kit.Append("C", 3, true);
  chosen.SetCurSel(1);
  EXPECT_EQ(kit.MoveSelected(-1), 0);
  EXPECT_EQ(Chosen(), (std::vector<std::string>{"B", "A[x]", "C[x]"}));
  EXPECT_EQ(chosen.GetCurSel(), 0);
  EXPECT_EQ(kit.MoveSelected(-1), -1);  // already first
  chosen.SetCurSel(1);
  // A goes from 1 to 2 and C slides up to 1, each with its own check.
  EXPECT_EQ(kit.MoveSelected(1), 2);
  EXPECT_EQ(kit.MoveSelected(1), -1);  // already last
  EXPECT_EQ(Chosen(), (std::vector<std::string>{"B", "C[x]", "A[x]"}));

  // The order read back is the list's, the checked ones a sub-list in the same order.
  std::vector<int> all, checked;
  // The callback turns item data into the value stored. Rows B, C, A carry 2, 3, 1, and since B is
  // unchecked the checked list is 3, 1.
  kit.Read(all, checked, [](DWORD_PTR data) { return static_cast<int>(data); });
  EXPECT_EQ(all, (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(checked, (std::vector<int>{3, 1}));
  // Reading replaces what the vectors held.
  kit.Read(all, checked, [](DWORD_PTR data) { return static_cast<int>(data); });
  EXPECT_EQ(all.size(), 3u);
}

TEST_F(OrderedCheckListTest, WithoutASelectionMoveAndRemoveAskForOneAndChangeNothing) {
  COrderedCheckList kit = Kit();
  kit.Append("A", 1, true);
  kit.Append("B", 2, false);
  chosen.SetCurSel(-1);
  avail.SetCurSel(-1);
  win::CModalScript script;
  // One answer more than the three questions expected, so a surplus message box gets an answer and
  // is then caught by the count.
  for (int i = 0; i < 4; ++i) script.Push(IDOK);
  EXPECT_EQ(kit.MoveSelected(1), -1);
  EXPECT_EQ(kit.RemoveSelected(), -1);
  EXPECT_FALSE(kit.Add());
  ASSERT_EQ(script.Requests().size(), 3u);
  for (const win::ModalRequest& r : script.Requests()) {
    EXPECT_EQ(r.kind, win::ModalKind::MessageBox);
    EXPECT_EQ(r.owner, page.GetSafeHwnd());
  }
  EXPECT_EQ(Chosen(), (std::vector<std::string>{"A[x]", "B"}));
}

TEST_F(OrderedCheckListTest, AddPutsTheEntryCheckedAfterTheSelectionAndRemoveReselects) {
  FillAvailable({"X", "Y", "Z"});
  COrderedCheckList kit = Kit();
  kit.Append("A", 1, false);
  kit.Append("B", 2, false);
  chosen.SetCurSel(0);
  // Picks Y, with data 101. It goes in at index 1, right after the selected A, and Z moves up into
  // its old place in the available list.
  avail.SetCurSel(1);
  EXPECT_TRUE(kit.Add());
  EXPECT_EQ(Chosen(), (std::vector<std::string>{"A", "Y[x]", "B"}));
  EXPECT_EQ(chosen.GetCurSel(), 1);
  EXPECT_EQ(chosen.GetItemData(1), 101u);
  // The available list loses it and selects the entry in its place.
  EXPECT_EQ(avail.GetCount(), 2);
  EXPECT_EQ(avail.GetCurSel(), 1);

  std::string text;
  chosen.SetCurSel(2);
  // Returns the index that was removed and hands back its text. Taking row 2 of three leaves no
  // row 2, so the selection falls back to 1.
  EXPECT_EQ(kit.RemoveSelected(&text), 2);
  EXPECT_EQ(text, "B");
  EXPECT_EQ(chosen.GetCurSel(), 1);  // the new last one
  chosen.SetCurSel(0);
  EXPECT_EQ(kit.RemoveSelected(), 0);
  EXPECT_EQ(chosen.GetCurSel(), 0);  // the one in its place
  EXPECT_EQ(Chosen(), (std::vector<std::string>{"Y[x]"}));
  // Removing the sole row still returns its index, 0; the empty list then has no selection.
  EXPECT_EQ(kit.RemoveSelected(), 0);
  EXPECT_EQ(chosen.GetCurSel(), -1);
}

// The rule's first flag widens the match from equal text to a chosen entry that begins with the
// available one. The second moves the focus to Remove when Add is turned off.
TEST_F(OrderedCheckListTest, AnEntryAlreadyChosenTurnsAddOffByTheRulesMatch) {
  struct Case {
    OrderedCheckListRule rule;
    std::string chosenText, availText;
    bool added;
    bool removeFocused;
  };
  const std::vector<Case> cases = {
      {{false, false}, "Volume", "Volume", false, false},
      {{false, false}, "Volume ratio", "Volume", true, false},  // exact match only
      {{true, false}, "Volume ratio", "Volume", false, false},  // a chosen one begins with it
      {{true, true}, "Volume", "Volume", false, true},          // Remove takes the focus
  };
  for (const Case& c : cases) {
    avail.ResetContent();
    chosen.ResetContent();
    // An earlier case may have disabled Add and left the focus on Remove, so both are put back
    // before the next one is judged.
    add.EnableWindow(TRUE);
    page.SetFocus();
    COrderedCheckList kit = Kit(c.rule);
    kit.Append(c.chosenText, 1, true);
    FillAvailable({c.availText});
    avail.SetCurSel(0);
    EXPECT_EQ(kit.Add() != FALSE, c.added) << c.chosenText << "/" << c.availText;
    EXPECT_EQ(chosen.GetCount(), c.added ? 2 : 1);
    EXPECT_EQ(add.IsWindowEnabled() != FALSE, c.added) << c.chosenText;
    EXPECT_EQ(::GetFocus() == remove.GetSafeHwnd(), c.removeFocused) << c.chosenText;
  }
}

TEST_F(OrderedCheckListTest, ButtonsFollowTheSelectionAndTheCounts) {
  struct Case {
    int chosenCount, sel, availCount;
    bool up, down, remove, add;
  };
  // Up needs a selected row above 0, and Down a selected row before the last: with three rows, row
  // 0 allows just Down, row 2 just Up and -1 neither. Remove depends on the chosen list having
  // rows, even with none selected, and Add on the available list having some.
  const std::vector<Case> cases = {
      {3, 0, 1, false, true, true, true},  {3, 1, 1, true, true, true, true},
      {3, 2, 0, true, false, true, false}, {3, -1, 1, false, false, true, true},
      {1, 0, 2, false, false, true, true}, {0, -1, 2, false, false, false, true},
  };
  COrderedCheckList kit = Kit();
  for (const Case& c : cases) {
    chosen.ResetContent();
    avail.ResetContent();
    for (int i = 0; i < c.chosenCount; ++i) kit.Append("C" + std::to_string(i), i, false);
    for (int i = 0; i < c.availCount; ++i) avail.AddString(("A" + std::to_string(i)).c_str());
    chosen.SetCurSel(c.sel);
    // Setting the selection from code sends no notice to the page, so the buttons have to be
    // refreshed explicitly.
    kit.UpdateButtons();
    const std::string at = std::to_string(c.chosenCount) + "/" + std::to_string(c.sel);
    EXPECT_EQ(up.IsWindowEnabled() != FALSE, c.up) << at;
    EXPECT_EQ(down.IsWindowEnabled() != FALSE, c.down) << at;
    EXPECT_EQ(remove.IsWindowEnabled() != FALSE, c.remove) << at;
    EXPECT_EQ(add.IsWindowEnabled() != FALSE, c.add) << at;
  }
  // A page with only the ordered list: Up and Down alone.
  COrderedCheckList ordering({&page, nullptr, &chosen, nullptr, nullptr, &up, &down});
  chosen.ResetContent();
  ordering.Append("A", 1, true);
  ordering.Append("B", 2, true);
  ordering.UpdateUpDown(1);
  EXPECT_TRUE(up.IsWindowEnabled());
  EXPECT_FALSE(down.IsWindowEnabled());
}

// Both halves of wParam count: the id in the low word picks the control and the notification code
// in the high word picks the event. A double click means Add in the available list but nothing in
// the chosen one.
TEST_F(OrderedCheckListTest, CommandsAreReadFromTheControlsIds) {
  struct Case {
    UINT id, code;
    CheckListCommand command;
  };
  const std::vector<Case> cases = {
      {kAdd, BN_CLICKED, CheckListCommand::Add},
      {kRemove, BN_CLICKED, CheckListCommand::Remove},
      {kUp, BN_CLICKED, CheckListCommand::Up},
      {kDown, BN_CLICKED, CheckListCommand::Down},
      {kAvail, LBN_DBLCLK, CheckListCommand::Add},
      {kAvail, LBN_SELCHANGE, CheckListCommand::AvailableChanged},
      {kChosen, LBN_SELCHANGE, CheckListCommand::ChosenChanged},
      {kChosen, LBN_DBLCLK, CheckListCommand::None},
      {kUp, BN_SETFOCUS, CheckListCommand::None},
      {4242, BN_CLICKED, CheckListCommand::None},
  };
  const COrderedCheckList kit = Kit();
  for (const Case& c : cases)
    EXPECT_EQ(kit.Command(MAKEWPARAM(c.id, c.code)), c.command) << c.id << "/" << c.code;
  // A page without Add and Remove buttons has no such commands.
  const COrderedCheckList ordering({&page, nullptr, &chosen, nullptr, nullptr, &up, &down});
  EXPECT_EQ(ordering.Command(MAKEWPARAM(kAdd, BN_CLICKED)), CheckListCommand::None);
  EXPECT_EQ(ordering.Command(MAKEWPARAM(kUp, BN_CLICKED)), CheckListCommand::Up);
}

TEST_F(OrderedCheckListTest, CommandsRunThePagesStepsAndLeaveTheRestToThePage) {
  std::vector<std::string> ran;
  COrderedCheckList kit = Kit();
  // The slots are add, remove, move, available changed and chosen changed. Up and Down share the
  // move step, told apart by -1 and 1; the two null slots make OnCommand return FALSE.
  kit.SetActions({[&] { ran.push_back("add"); }, nullptr,
                  [&](int d) { ran.push_back("move" + std::to_string(d)); }, nullptr,
                  [&] { ran.push_back("chosen"); }});
  struct Case {
    UINT id, code;
    BOOL handled;
  };
  const std::vector<Case> cases = {
      {kAdd, BN_CLICKED, TRUE},
      {kAvail, LBN_DBLCLK, TRUE},
      {kUp, BN_CLICKED, TRUE},
      {kDown, BN_CLICKED, TRUE},
      {kChosen, LBN_SELCHANGE, TRUE},
      {kRemove, BN_CLICKED, FALSE},  // no step given: the page's own handling goes on
      {kAvail, LBN_SELCHANGE, FALSE},
      {4242, BN_CLICKED, FALSE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kit.OnCommand(MAKEWPARAM(c.id, c.code)), c.handled) << c.id << "/" << c.code;
  // The button and the double click both run add, and the three unhandled commands leave no entry.
  EXPECT_EQ(ran, (std::vector<std::string>{"add", "add", "move-1", "move1", "chosen"}));
}

}  // namespace
