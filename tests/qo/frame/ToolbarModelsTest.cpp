// The rules behind the toolbars that run without windows: the command table and its groups, the
// pane-type rule, the drop-down width fit, the lists of the user-toolbar dialog and what the
// bookmark bar makes of the bookmark file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/frame/BookmarkBarModel.h"
#include "qo/frame/QOToolBar.h"
#include "qo/frame/ToolbarControls.h"
#include "qo/frame/UserToolbarDlg.h"
#include "qoUtil/XmlDoc.h"

namespace {

TEST(ToolbarCommandTableTest, KindsGroupsAndTheAvailableCommands) {
  const auto& table = GetToolbarCommandTable();
  ASSERT_EQ(table.size(), 115u);
  EXPECT_EQ(table[0].nId, 6001u);
  EXPECT_EQ(table[95].nId, 7066u) << "row 96 ends the plain commands";
  EXPECT_EQ(table[96].nId, 5001u);
  EXPECT_EQ(table[114].nId, 25343u);
  EXPECT_EQ(FindToolbarCommand(5013)->nKind, 3);
  EXPECT_EQ(FindToolbarCommand(25341)->nKind, 2);
  EXPECT_EQ(FindToolbarCommand(6227)->nFlag, 1);
  EXPECT_EQ(FindToolbarCommand(6203)->nFlag, 0);
  EXPECT_EQ(FindToolbarCommand(9999), nullptr);
  EXPECT_EQ(ExpandToolbarCommand(5021), (std::vector<UINT>{0, 5022, 5023}));
  EXPECT_EQ(ExpandToolbarCommand(6203), (std::vector<UINT>{6203}));

  // The separator first, then everything but the group members.
  const auto& available = GetAvailableCommands();
  ASSERT_EQ(available.size(), 1u + 115u - 13u);
  EXPECT_EQ(available[0], 0u);
  for (UINT id : available) {
    const CToolbarCommand* command = FindToolbarCommand(id);
    EXPECT_TRUE(id == 0 || (command && command->nKind != 3)) << id;
  }
}

TEST(ToolbarCommandTableTest, PaneTypesTheToolbarsHide) {
  struct Case {
    int type, mode;
    BOOL app;
    int hidden;
  };
  const Case cases[] = {{16, 1, TRUE, 1}, {14, 0, TRUE, 1},  {14, 1, TRUE, 0}, {14, 2, TRUE, 0},
                        {14, 4, TRUE, 1}, {14, 1, FALSE, 1}, {13, 0, TRUE, 0}, {1, 0, FALSE, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(IsFeatureHiddenInMode(c.type, c.mode, c.app), c.hidden)
        << c.type << " mode " << c.mode;
}

TEST(ToolbarControlsTest, DropDownWidthFollowsTheWidestItem) {
  struct Case {
    int widest, control, current;
    BOOL scroll;
    int dropDown, width;
  };
  const Case cases[] = {
      {120, 80, 0, FALSE, 122, 80},  // wider: the items plus 2
      {120, 80, 0, TRUE, 137, 137},  // with the scroll bar, the control widens too
      {60, 80, 100, FALSE, 80, 80},  // narrower: the control's width
      {60, 80, 80, FALSE, 80, 80},  {0, 80, 50, TRUE, 80, 80},
  };
  for (const Case& c : cases) {
    const CDropDownFit fit = ComputeDropDownWidth(c.widest, c.control, c.current, c.scroll, 17);
    EXPECT_EQ(fit.nDropDownWidth, c.dropDown) << c.widest << "/" << c.control;
    EXPECT_EQ(fit.nControlWidth, c.width) << c.widest << "/" << c.control;
  }
  CFilteredComboBoxList list;
  list.SetRowLimit(16);
  EXPECT_EQ(list.RowsFor(3), 3);
  EXPECT_EQ(list.RowsFor(0), 1);
  EXPECT_EQ(list.RowsFor(40), 16);
}

TEST(UserToolbarListsTest, AddRemoveAndMoveKeepTheSheetsOrder) {
  const std::vector<UINT> available = {0, 6001, 6002, 6003, 6017, 5031, 25342, 6203};
  CUserToolbarLists lists(available, {6002});
  // Never offered: 6017, 5031, 25342; the button already on the bar is not offered either.
  EXPECT_EQ(lists.GetAvailable(), (std::vector<UINT>{333, 6001, 6003, 6203}));
  EXPECT_EQ(lists.GetCurrent(), (std::vector<UINT>{6002}));

  // The separator can be added again and again and stays offered.
  lists.SetAvailableSel(0);
  ASSERT_TRUE(lists.Add());
  ASSERT_TRUE(lists.Add());
  EXPECT_EQ(lists.GetCurrent(), (std::vector<UINT>{6002, 333, 333}));
  EXPECT_EQ(lists.GetAvailable().size(), 4u);
  // A command leaves the available list and lands after the selection.
  lists.SetCurrentSel(0);
  lists.SetAvailableSel(2);
  ASSERT_TRUE(lists.Add());
  EXPECT_EQ(lists.GetCurrent(), (std::vector<UINT>{6002, 6003, 333, 333}));
  EXPECT_EQ(lists.GetAvailable(), (std::vector<UINT>{333, 6001, 6203}));
  EXPECT_EQ(lists.GetAvailableSel(), 2) << "the item now at that place";
  // Removed, it goes back to its place in the sheet's order.
  lists.SetCurrentSel(1);
  ASSERT_TRUE(lists.Remove());
  EXPECT_EQ(lists.GetAvailable(), (std::vector<UINT>{333, 6001, 6003, 6203}));
  lists.SetCurrentSel(0);
  ASSERT_TRUE(lists.Remove());
  EXPECT_EQ(lists.GetAvailable(), (std::vector<UINT>{333, 6001, 6002, 6003, 6203}));
  EXPECT_EQ(lists.GetButtons(), (std::vector<UINT>{0, 0}));

  // Up and down need room.
  CUserToolbarLists moving(available, {6001, 6002, 6003});
  moving.SetCurrentSel(0);
  EXPECT_FALSE(moving.CanMoveUp());
  EXPECT_TRUE(moving.MoveDown());
  EXPECT_EQ(moving.GetButtons(), (std::vector<UINT>{6002, 6001, 6003}));
  moving.SetCurrentSel(2);
  EXPECT_FALSE(moving.CanMoveDown());
  EXPECT_TRUE(moving.MoveUp());
  EXPECT_EQ(moving.GetButtons(), (std::vector<UINT>{6002, 6003, 6001}));

  // A bar saved with commands that are never offered: removed, they are not offered either.
  CUserToolbarLists saved(available, {5031, 25342, 6017});
  EXPECT_EQ(saved.GetAvailable(), (std::vector<UINT>{333, 6001, 6002, 6003, 6203}));
  for (int i = 0; i < 3; ++i) {
    saved.SetCurrentSel(0);
    ASSERT_TRUE(saved.Remove());
  }
  EXPECT_TRUE(saved.GetButtons().empty());
  EXPECT_EQ(saved.GetAvailable(), (std::vector<UINT>{333, 6001, 6002, 6003, 6203}));
}

TEST(BookmarkBarModelTest, GroupsButtonsAndTheirTexts) {
  std::string xml = "<BOOKMARK><CATEGORY Name='A'>";
  for (int i = 0; i < 35; ++i) xml += "<ITEM Text='t" + std::to_string(i) + "' Url='page://p'/>";
  xml +=
      "</CATEGORY><CATEGORY Name='B'><FOLDER Name='F'><ITEM Text='x' Url='u'/></FOLDER>"
      "<ITEM Text='y' Url='page://q?a=1&amp;amp;b=2'/></CATEGORY></BOOKMARK>";
  CBookmarkBarModel model;
  ASSERT_TRUE(model.LoadText(xml));
  ASSERT_EQ(model.GetGroupCount(), 2);
  int chosen = -1;
  EXPECT_EQ(model.ChooseGroup(9, &chosen)->name, "A") << "an unknown group shows group 0";
  EXPECT_EQ(chosen, 0);
  EXPECT_EQ(model.ChooseGroup(0)->entries.size(), 35u) << "the bar takes the first 30 only";
  const CBookmarkGroup* b = model.ChooseGroup(1);
  ASSERT_EQ(b->entries.size(), 2u);
  EXPECT_TRUE(b->entries[0].bFolder);
  EXPECT_EQ(b->entries[0].children.size(), 1u);
  EXPECT_EQ(CBookmarkBarModel::UnescapeUrl(b->entries[1].url), "page://q?a=1&b=2");

  EXPECT_EQ(CBookmarkBarModel::CaptionText("abcdefghijklmnopqrst"), "abcdefghijklmnop...");
  EXPECT_EQ(CBookmarkBarModel::CaptionText("short"), "short");
  // Bytes of the edition's code page: a double-byte character across byte 16 stays whole.
  SetXmlCodePage(950);
  std::string wide = "a";
  for (int i = 0; i < 9; ++i) wide += "\xE5\x9C\x8B";  // 國, two bytes in Big5
  EXPECT_EQ(CBookmarkBarModel::CaptionText(wide), wide.substr(0, 1 + 8 * 3) + "...");
  SetXmlCodePage(0);
  const std::string longText(70, 'x');
  EXPECT_EQ(CBookmarkBarModel::TooltipText(longText), std::string(60, 'x'));
  EXPECT_EQ(CBookmarkBarModel::TooltipText(std::string(61, 'x')), std::string(61, 'x'));

  EXPECT_FALSE(model.LoadText("<OTHER/>"));
  EXPECT_EQ(model.GetGroupCount(), 0);
  EXPECT_FALSE(model.LoadText("<BOOKMARK"));
}

}  // namespace
