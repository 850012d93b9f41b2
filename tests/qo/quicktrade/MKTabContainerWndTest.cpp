// The mini quote tab container in a tick pane: it answers its children with the pane's key and
// settings, shows one place behind a tab or the first above the selected other, makes and drops
// its tab strip and children by the room it has, and refuses places it does not have.

#include <gtest/gtest.h>

#include <memory>

#include "qo/quicktrade/MKTabContainerWnd.h"
#include "qoUI/QOTabCtrl.h"
#include "tests/qo/tick/TickTestPane.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

namespace {

// A child with a fixed preferred height, counting the ones made.
class CSizedChild : public CTickChildWnd {
  DECLARE_DYNCREATE(CSizedChild)

 public:
  CSizedChild() { ++s_made; }
  int CalcPreferredHeight(CDC*) override { return 60; }
  static int s_made;
};
int CSizedChild::s_made = 0;
IMPLEMENT_DYNCREATE(CSizedChild, CTickChildWnd)

// A class whose window cannot be made.
class CFailingChild : public CTickChildWnd {
  DECLARE_DYNCREATE(CFailingChild)

 protected:
  int OnCreate(LPCREATESTRUCT) override { return -1; }
};
IMPLEMENT_DYNCREATE(CFailingChild, CTickChildWnd)

class MKTabContainerWndTest : public tick_test::TickWindowTest {
 protected:
  void TearDown() override {
    if (m_box && m_box->GetSafeHwnd()) m_box->DestroyWindow();
    m_box.reset();
    tick_test::TickWindowTest::TearDown();
  }
  // A container of two sized children (titles 39051, none, none, none) in the pane.
  bool Make(int layout, int cx, int cy, CRuntimeClass* second = RUNTIME_CLASS(CSizedChild)) {
    m_pane.m_settings.SetLayout(layout);
    m_box = std::make_unique<CMKTabContainerWnd>();
    CRuntimeClass* const classes[4] = {RUNTIME_CLASS(CSizedChild), second, nullptr, nullptr};
    const int titles[4] = {39051, -1, -1, -1};
    m_box->SetChildClasses(classes);
    m_box->SetTabTitles(titles);
    return m_box->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                         CRect(0, 0, cx, cy), &m_pane, 1001);
  }
  CRect ChildRect(int i) {
    CRect rc;
    m_box->GetChild(i)->GetWindowRect(&rc);
    m_box->ScreenToClient(&rc);
    return rc;
  }
  void Resize(int cx, int cy) { m_box->MoveWindow(0, 0, cx, cy, TRUE); }

  std::unique_ptr<CMKTabContainerWnd> m_box;
};

TEST_F(MKTabContainerWndTest, ItsChildrenFindThePanesKeyAndSettingsThroughIt) {
  ASSERT_TRUE(Make(1, 200, 150));
  CTickChildWnd* child = m_box->GetChild(0);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->GetDlgCtrlID(), 1);
  EXPECT_EQ(m_box->GetChild(1)->GetDlgCtrlID(), 2);
  EXPECT_EQ(child->GetStockKey(), m_pane.GetStockKey());
  EXPECT_EQ(child->GetModeData(), &m_pane.m_settings);
  EXPECT_EQ(child->GetScheme(), &m_colors);
  EXPECT_EQ(m_box->GetTickPane(), nullptr) << "a stand-in pane is no CTickPaneWnd";
  EXPECT_FALSE(m_box->CanUseTool(1));
  EXPECT_EQ(m_box->GetParentWnd(), nullptr) << "it hosts no tools";
  m_pane.m_bHasKey = FALSE;
  EXPECT_EQ(child->GetStockKey(), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName("CMKTabContainerWnd"), RUNTIME_CLASS(CMKTabContainerWnd));
}

TEST_F(MKTabContainerWndTest, LayoutOneShowsTheSelectedPlaceBehindItsTab) {
  m_pane.m_settings.SetTabAlignType(1);
  ASSERT_TRUE(Make(1, 200, 150));
  ASSERT_TRUE(m_box->SelectTab(0));
  Resize(200, 151);
  ASSERT_NE(m_box->GetTabCtrl().GetSafeHwnd(), nullptr);
  EXPECT_EQ(m_box->GetTabCtrl().GetTabCount(), 1) << "only titled places get a tab";
  EXPECT_EQ(m_box->GetTabCtrl().GetTabText(0), win::LoadStringText(39051));
  EXPECT_TRUE(m_box->GetChild(0)->IsWindowVisible());
  ASSERT_NE(m_box->GetChild(1), nullptr) << "the second child exists";
  EXPECT_FALSE(m_box->GetChild(1)->IsWindowVisible()) << "and stays hidden";
  EXPECT_EQ(ChildRect(0), CRect(1, 19, 199, 150)) << "below the 18-pixel strip at the top";
  CRect strip;
  m_box->GetTabCtrl().GetWindowRect(&strip);
  m_box->ScreenToClient(&strip);
  EXPECT_EQ(strip, CRect(1, 1, 199, 19));
}

TEST_F(MKTabContainerWndTest, LayoutTwoStacksTheFirstChildOverTheSelectedOne) {
  ASSERT_TRUE(Make(2, 200, 200));
  ASSERT_TRUE(m_box->SelectTab(0));
  m_box->SetShowTabs(0);
  Resize(200, 201);
  EXPECT_EQ(ChildRect(1), CRect(1, 140, 199, 200)) << "its preferred height at the bottom";
  EXPECT_EQ(ChildRect(0), CRect(1, 1, 199, 130)) << "10 pixels above it";
  // Place 2 has no child: the first child fills the area.
  ASSERT_TRUE(m_box->SelectTab(1));
  EXPECT_TRUE(m_box->IsPlaceHidden(1));
  Resize(200, 200);
  EXPECT_EQ(ChildRect(0), CRect(1, 1, 199, 199));
  EXPECT_FALSE(m_box->GetChild(1)->IsWindowVisible());
}

TEST_F(MKTabContainerWndTest, OutsideItsPlacesOrWithoutSettingsSelectingChangesNothing) {
  ASSERT_TRUE(Make(1, 200, 150));
  ASSERT_TRUE(m_box->SelectTab(0));
  for (int index : {4, -1}) {
    EXPECT_FALSE(m_box->SelectTab(index)) << index;
    EXPECT_EQ(m_box->GetCurrentTab(), 0) << index;
    EXPECT_FALSE(m_box->IsPlaceHidden(0)) << index;
  }
  m_pane.m_bHasSettings = FALSE;
  EXPECT_FALSE(m_box->SelectTab(1));
  EXPECT_EQ(m_box->GetCurrentTab(), 0);
}

TEST_F(MKTabContainerWndTest, EighteenPixelsWithTheStripBelowLeaveNoRoom) {
  m_pane.m_settings.SetTabAlignType(2);
  ASSERT_TRUE(Make(1, 200, 150));
  ASSERT_TRUE(m_box->SelectTab(0));
  Resize(200, 151);
  ASSERT_NE(m_box->GetTabCtrl().GetSafeHwnd(), nullptr);
  // A hidden container only hides its strip and children.
  m_box->ShowWindow(SW_HIDE);
  Resize(200, 18);
  ASSERT_NE(m_box->GetChild(0), nullptr);
  EXPECT_NE(m_box->GetChild(0)->GetSafeHwnd(), nullptr);
  EXPECT_FALSE(m_box->GetChild(0)->IsWindowVisible());
  EXPECT_FALSE(m_box->GetTabCtrl().IsWindowVisible());
  // A visible one destroys them.
  m_box->ShowWindow(SW_SHOW);
  Resize(200, 151);
  EXPECT_TRUE(m_box->GetChild(0)->IsWindowVisible()) << "room again";
  Resize(200, 18);
  EXPECT_EQ(m_box->GetChild(0), nullptr);
  EXPECT_EQ(m_box->GetTabCtrl().GetSafeHwnd(), nullptr);
  // Selecting and room again bring the strip and the shown child back.
  ASSERT_TRUE(m_box->SelectTab(0));
  const int made = CSizedChild::s_made;
  Resize(200, 17);
  EXPECT_EQ(m_box->GetChild(0), nullptr);
  EXPECT_EQ(CSizedChild::s_made, made) << "nothing is made while there is no room";
  Resize(200, 151);
  ASSERT_NE(m_box->GetChild(0), nullptr);
  EXPECT_TRUE(m_box->GetChild(0)->IsWindowVisible());
  EXPECT_EQ(ChildRect(0), CRect(1, 1, 199, 132)) << "above the strip at the bottom";
  EXPECT_EQ(m_box->GetChild(1), nullptr) << "a hidden place waits until it is shown";
  EXPECT_NE(m_box->GetTabCtrl().GetSafeHwnd(), nullptr);

  // A fresh container at that height makes no strip.
  m_box->DestroyWindow();
  ASSERT_TRUE(Make(1, 200, 18));
  EXPECT_EQ(m_box->GetTabCtrl().GetSafeHwnd(), nullptr);
}

TEST_F(MKTabContainerWndTest, AChildThatCannotBeMadeFailsTheContainer) {
  EXPECT_FALSE(Make(1, 200, 150, RUNTIME_CLASS(CFailingChild)));
  EXPECT_EQ(m_box->GetChild(0), nullptr) << "the first child was dropped again";
}

}  // namespace
