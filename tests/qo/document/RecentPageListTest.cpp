// The recent-page list: most recent first, one entry per page title, capacity cut to nine,
// removal rules.

#include <gtest/gtest.h>

#include "qo/document/RecentPageList.h"
#include "toolkit/Control.h"
#include "toolkit/Controls.h"
#include "toolkit/PopupBar.h"
#include "win/CmdUI.h"

namespace {

// Copies the list in index order, so that one comparison checks content, order and count together.
std::vector<std::string> Entries(const CRecentPageList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetEntry(i));
  return out;
}

// Nine pages go into eight places: Page1 falls off the end, Page9 is at index 0 and Page2 at index
// 7. An index outside 0 to 7 gives an empty string instead of failing.
TEST(RecentPageList, NewestFirstAndAFullListDropsTheOldest) {
  CRecentPageList list;
  ASSERT_TRUE(list.Init(8, "demo"));
  for (int i = 1; i <= 9; ++i) list.AddToFront("C:\\qo\\Recent\\Page" + std::to_string(i) + ".qol");
  ASSERT_EQ(list.GetCount(), 8);
  EXPECT_EQ(list.GetEntry(0), "C:\\qo\\Recent\\Page9.qol");
  EXPECT_EQ(list.GetEntry(7), "C:\\qo\\Recent\\Page2.qol");
  EXPECT_EQ(list.GetEntry(8), "");
  EXPECT_EQ(list.GetEntry(-1), "");
}

// The title is the file name without its folder and last extension, compared without regard to
// case. "A\Beta.qol" and "B\beta.qol" both give "beta", so the later path takes over the entry,
// and its own spelling is what the list keeps. "BETA.old.qol" loses only ".qol" and matches
// neither.
TEST(RecentPageList, ASameTitleMovesUpInsteadOfBeingListedTwice) {
  CRecentPageList list;
  list.Init(8, "");
  list.AddToFront("A\\Alpha.qol");
  list.AddToFront("A\\Beta.qol");
  list.AddToFront("A\\Gamma.qol");
  // Another folder, another case: the same page title.
  list.AddToFront("B\\BETA.old.qol");
  list.AddToFront("B\\beta.qol");
  // "BETA.old" is a title of its own; "beta" replaces "Beta" and goes on top.
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"B\\beta.qol", "B\\BETA.old.qol",
                                                     "A\\Gamma.qol", "A\\Alpha.qol"}));
}

// Init may be called again on the same list and sets the capacity anew: 20 becomes 9, and with 0
// AddToFront keeps nothing.
TEST(RecentPageList, CapacityIsCutToNine) {
  CRecentPageList list;
  list.Init(20, "");
  EXPECT_EQ(list.GetCapacity(), 9);
  list.Init(0, "");
  list.AddToFront("A\\x.qol");
  EXPECT_EQ(list.GetCount(), 0);
}

TEST(RecentPageList, RemoveTakesListedPathsOnly) {
  CRecentPageList list;
  list.Init(8, "");
  list.AddToFront("A\\One.qol");
  list.AddToFront("A\\Two.qol");
  list.AddToFront("A\\Three.qol");
  EXPECT_FALSE(list.Remove(""));
  EXPECT_FALSE(list.Remove("http://host/A\\Two.qol"));
  EXPECT_FALSE(list.Remove("A\\Four.qol"));
  EXPECT_TRUE(list.Remove("a\\two.QOL"));
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"A\\Three.qol", "A\\One.qol"}));
  list.RemoveAt(0);
  // One entry is left at this point, so index 5 is out of range and the call changes nothing.
  list.RemoveAt(5);
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"A\\One.qol"}));
}

// TRUE puts the account and a dash before the section name, FALSE leaves them out. With an empty
// account TRUE gives the plain name too, without a leading dash.
TEST(RecentPageList, SectionFollowsTheAccountSwitch) {
  CRecentPageList list;
  list.Init(8, "alice");
  EXPECT_EQ(list.GetSection(TRUE), "alice-Setting");
  EXPECT_EQ(list.GetSection(FALSE), "Setting");
  list.Init(8, "");
  EXPECT_EQ(list.GetSection(TRUE), "Setting");
}

// The menu around the placeholder: what the popup holds, in order, as "id caption" with the
// hidden ones marked.
std::vector<std::string> MenuRows(const CXTPControls* controls) {
  std::vector<std::string> rows;
  // GetCount and GetAt include hidden controls, which is why these have to be marked in the row.
  for (int i = 0; i < controls->GetCount(); ++i) {
    const CXTPControl* c = controls->GetAt(i);
    rows.push_back(std::to_string(c->GetID()) + " " + c->GetCaption() +
                   (c->IsVisible() ? "" : " (hidden)"));
  }
  return rows;
}

// Records what an update handler sets.
class CRecordingCmdUI : public CCmdUI {
 public:
  void Enable(BOOL bOn) override { enabled = bOn; }
  // The parameter hides the member of the same name, hence the explicit this.
  void SetText(LPCSTR text) override { this->text = text; }
  // Starts as TRUE, so that a handler which never calls Enable reads as having left the item
  // enabled.
  BOOL enabled = TRUE;
  std::string text;
};

TEST(RecentPageList, TheMenuListsTheEntriesAfterItsPlaceholder) {
  CXTPPopupBar popup;
  CXTPControls* controls = popup.GetControls();
  controls->Add(xtpControlButton, 6001)->SetCaption("New");
  // The placeholder stands between two other commands, so the rows show that entries go in
  // directly behind it and not at the end of the menu.
  CXTPControl* placeholder = controls->Add(xtpControlButton, 57616);
  placeholder->SetCaption("Recent pages");
  controls->Add(xtpControlButton, 6017)->SetCaption("Play");

  CRecentPageList list;
  list.Init(8, "");
  // The menu's placeholder stands alone while the list is empty, disabled.
  list.FillMenu(placeholder);
  EXPECT_EQ(MenuRows(controls),
            (std::vector<std::string>{"6001 New", "57616 Recent pages", "6017 Play"}));
  CRecordingCmdUI empty;
  list.UpdatePlaceholder(&empty);
  EXPECT_FALSE(empty.enabled);
  EXPECT_EQ(empty.text, "Recent pages");

  // The last path added comes out on top, so "A&B" is number 1. The first entry shares the id
  // 57616 with the placeholder and the next ones count up from there. A caption is the number as
  // access key plus the title, with "&" doubled so that it is drawn instead of marking another
  // access key.
  for (const char* path : {"R\\Three.qol", "R\\Two.qol", "R\\A&B.qol"}) list.AddToFront(path);
  list.FillMenu(placeholder);
  EXPECT_EQ(MenuRows(controls),
            (std::vector<std::string>{"6001 New", "57616 Recent pages (hidden)", "57616 &1 A&&B",
                                      "57617 &2 Two", "57618 &3 Three", "6017 Play"}));
  // Index 0 is "New" and index 1 the hidden placeholder, so the entries start at index 2. The
  // separator belongs to the first entry alone.
  const CXTPControl* first = controls->GetAt(2);
  EXPECT_TRUE(first->GetBeginGroup()) << "the placeholder is not the first item";
  EXPECT_FALSE(controls->GetAt(3)->GetBeginGroup());
  for (int i = 2; i <= 4; ++i) {
    // With this flag the toolkit leaves the control out of its command updates, so the enabled
    // state set while filling stays as it is.
    EXPECT_TRUE(controls->GetAt(i)->GetFlags() & xtpFlagManualUpdate);
    // No application reported itself ready here.
    EXPECT_FALSE(controls->GetAt(i)->GetEnabled());
  }
  CRecordingCmdUI full;
  list.UpdatePlaceholder(&full);
  EXPECT_TRUE(full.enabled) << "a list with entries leaves the placeholder alone";

  // Opening again replaces the old entries.
  list.RemoveAt(0);
  list.FillMenu(placeholder);
  EXPECT_EQ(MenuRows(controls),
            (std::vector<std::string>{"6001 New", "57616 Recent pages (hidden)", "57616 &1 Two",
                                      "57617 &2 Three", "6017 Play"}));
  // Nine entries number 1 to 9.
  CRecentPageList nine;
  nine.Init(9, "");
  // Adding from P9 down to P1 leaves P1 on top. With "New" and the placeholder at 0 and 1, the
  // ninth entry sits at index 10.
  for (int i = 9; i >= 1; --i) nine.AddToFront("R\\P" + std::to_string(i) + ".qol");
  nine.FillMenu(placeholder);
  EXPECT_EQ(controls->GetAt(10)->GetCaption(), "&9 P9");
}

}  // namespace
