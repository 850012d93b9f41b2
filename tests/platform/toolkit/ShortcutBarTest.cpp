// The shortcut bar: entry buttons along the bottom, the selected entry's client window above
// them, and the user's clicks told to the owner; the task panel's right clicks.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/UiTest.h"
#include "toolkit/ShortcutBar.h"
#include "toolkit/TaskPanel.h"

namespace {

class ShortcutBarTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    owner.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM w, LPARAM l, LRESULT* r) {
      if (msg == XTPWM_SHORTCUTBAR_NOTIFY) {
        notices.emplace_back(w, reinterpret_cast<CXTPShortcutBarItem*>(l)->GetID());
      } else if (msg == XTPWM_TASKPANEL_NOTIFY) {
        notices.emplace_back(w, reinterpret_cast<CXTPTaskPanelItem*>(l)->GetID());
      } else {
        return false;
      }
      *r = 0;
      return true;
    };
    ASSERT_TRUE(owner.CreateTop(0, 0, 300, 400));
  }
  void TearDown() override { owner.DestroyWindow(); }
  static void Click(CWnd& w, CPoint at, bool right = false) {
    w.SendMessage(right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
    w.SendMessage(right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  }

  CRecordingWnd owner{"owner"};
  std::vector<std::pair<WPARAM, int>> notices;
};

}  // namespace

TEST_F(ShortcutBarTest, TheSelectedEntrysClientFillsTheRestAndClicksAreTold) {
  CXTPShortcutBar bar;
  ASSERT_TRUE(bar.Create(WS_VISIBLE, CRect(0, 0, 200, 300), &owner, 25219));
  CWnd first;
  CWnd second;
  ASSERT_TRUE(first.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &bar, 1));
  ASSERT_TRUE(second.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &bar, 2));
  CXTPShortcutBarItem* web = bar.AddItem(25220, &first);
  CXTPShortcutBarItem* lists = bar.AddItem(25221, &second);
  bar.AddItem(25230, nullptr);
  web->SetCaption("Web");
  lists->SetCaption("Lists");
  // The first entry is selected; its client fills the bar above the buttons.
  EXPECT_EQ(bar.GetSelectedItem(), web);
  EXPECT_TRUE(first.IsWindowVisible());
  EXPECT_FALSE(second.IsWindowVisible());
  CRect rc;
  first.GetWindowRect(&rc);
  bar.ScreenToClient(&rc);
  EXPECT_EQ(rc, bar.GetClientPaneRect());
  EXPECT_EQ(bar.GetClientPaneRect().bottom, web->GetItemRect().top);
  EXPECT_EQ(lists->GetItemRect().top, web->GetItemRect().bottom);
  EXPECT_EQ(bar.GetItem(2)->GetItemRect().bottom, 300);
  // Two lines: the third entry's button goes.
  bar.SetExpandedLinesCount(2);
  EXPECT_TRUE(bar.GetItem(2)->GetItemRect().IsRectEmpty());
  EXPECT_EQ(lists->GetItemRect().bottom, 300);

  Click(bar, lists->GetItemRect().CenterPoint());
  EXPECT_EQ(bar.GetSelectedItem(), lists);
  EXPECT_FALSE(first.IsWindowVisible());
  EXPECT_TRUE(second.IsWindowVisible());
  Click(bar, lists->GetItemRect().CenterPoint());  // already selected: nothing to tell
  Click(bar, web->GetItemRect().CenterPoint(), true);
  EXPECT_EQ(bar.GetSelectedItem(), lists);  // a right click selects nothing
  using N = std::pair<WPARAM, int>;
  EXPECT_EQ(notices, (std::vector<N>{{XTP_SBN_SELECTION_CHANGED, 25221}, {XTP_SBN_RCLICK, 25220}}));
  // Selecting in code tells nobody.
  notices.clear();
  bar.SelectItem(web);
  bar.SelectItem(nullptr);
  EXPECT_EQ(bar.GetSelectedItem(), web);
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(bar.FindItem(25230), bar.GetItem(2));
  EXPECT_EQ(bar.FindItem(1), nullptr);
  bar.RedrawWindow();
}

TEST_F(ShortcutBarTest, TheTaskPanelTellsRightClicksOnItsLinks) {
  CXTPTaskPanel panel;
  ASSERT_TRUE(panel.Create(WS_VISIBLE, CRect(0, 0, 200, 300), &owner, 25221));
  CXTPTaskPanelGroup* group = panel.AddGroup(1, "Lists");
  group->SetExpanded(TRUE);
  CXTPTaskPanelGroupItem* item = group->AddLinkItem(0, "Mine");
  Click(panel, group->GetItemRect().CenterPoint(), true);  // a caption: nothing
  Click(panel, item->GetItemRect().CenterPoint(), true);
  using N = std::pair<WPARAM, int>;
  EXPECT_EQ(notices, (std::vector<N>{{XTP_TPN_RCLICK, 0}}));
}
