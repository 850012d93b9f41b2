// The task panel: groups and their link items laid out from the top, folding, and clicks told to
// the owner.

#include <gtest/gtest.h>

#include <vector>

#include "support/UiTest.h"
#include "toolkit/TaskPanel.h"

namespace {

class TaskPanelTest : public UiTest {};

}  // namespace

TEST_F(TaskPanelTest, GroupsFoldAndClickedItemsAreToldToTheOwnerAndSelected) {
  std::vector<int> clicked;
  CRecordingWnd owner("owner");
  owner.onMessage = [&](CRecordingWnd&, UINT msg, WPARAM w, LPARAM l, LRESULT* r) {
    if (msg != XTPWM_TASKPANEL_NOTIFY || w != XTP_TPN_CLICK) return false;
    clicked.push_back(reinterpret_cast<CXTPTaskPanelItem*>(l)->GetID());
    *r = 1;
    return true;
  };
  ASSERT_TRUE(owner.CreateTop(0, 0, 300, 400));
  CXTPTaskPanel panel;
  ASSERT_TRUE(panel.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 300), &owner, 6662));
  CXTPTaskPanelGroup* tw = panel.AddGroup(10140, "TW");
  CXTPTaskPanelGroupItem* stocks = tw->AddLinkItem(10141, "Stocks");
  CXTPTaskPanelGroupItem* indices = tw->AddLinkItem(10147, "Indices");
  CXTPTaskPanelGroup* hk = panel.AddGroup(10380, "HK");
  hk->AddLinkItem(10396, "HK stocks");
  // Folded groups show their captions only, one under the other.
  EXPECT_TRUE(stocks->GetItemRect().IsRectEmpty());
  EXPECT_GT(hk->GetItemRect().top, tw->GetItemRect().bottom);
  tw->SetExpanded(TRUE);
  EXPECT_FALSE(stocks->GetItemRect().IsRectEmpty());
  EXPECT_GT(indices->GetItemRect().top, stocks->GetItemRect().top);
  EXPECT_GT(hk->GetItemRect().top, indices->GetItemRect().bottom);
  EXPECT_EQ(panel.FindItem(10147), indices);
  EXPECT_EQ(panel.FindItem(10380), hk);
  EXPECT_EQ(panel.FindItem(1), nullptr);

  // A click is a press and a release on the same item.
  const CPoint at = indices->GetItemRect().CenterPoint();
  panel.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  panel.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(clicked, std::vector<int>{10147});
  EXPECT_TRUE(indices->IsItemSelected());
  // A caption folds its group.
  const CPoint caption = tw->GetItemRect().CenterPoint();
  panel.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(caption.x, caption.y));
  panel.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(caption.x, caption.y));
  EXPECT_FALSE(tw->IsExpanded());
  EXPECT_EQ(clicked.size(), 1u);
  panel.DestroyWindow();
  owner.DestroyWindow();
}
