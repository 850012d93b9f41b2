// The tab container: tabs and children made when there is room and gone when there is none,
// tab switches, which notices reach which child, keys to the pane, the module refresh.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qo/base/Messages.h"
#include "qo/tick/TabContainerWnd.h"
#include "tests/qo/tick/TickTestPane.h"
#include "win/Messages.h"
#include "win/Module.h"

namespace {

// A child that counts what reaches it.
class CTabCountingChild : public CTickChildWnd {
  DECLARE_DYNCREATE(CTabCountingChild)

 public:
  void OnSymbolChanged() override { ++symbol; }
  void OnMVDataNotify(int, const void*, BOOL) override { ++data; }
  void OnFontChanged() override { ++font; }
  void OnColorChanged() override { ++color; }
  void OnActivate(BOOL bShown) override { activated += bShown ? 1 : 0; }
  void OnDataReload() override { ++reload; }

  int symbol = 0, data = 0, font = 0, color = 0, activated = 0, reload = 0, refresh = 0;

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == QOM_HK_MODULE_REFRESH) ++refresh;
    return CTickChildWnd::OnMessage(message, wParam, lParam, pResult);
  }
};

IMPLEMENT_DYNCREATE(CTabCountingChild, CTickChildWnd)

// The pane, recording the keys that reach it as messages.
class CTabTestPane : public tick_test::CTestTickPane {
 public:
  // Message, key, repeat count and flags (the two halves of lParam).
  std::vector<std::vector<UINT>> keys;

 protected:
  void OnKeyDown(UINT nChar, UINT nRep, UINT nFlags) override {
    keys.push_back({WM_KEYDOWN, nChar, nRep, nFlags});
  }
  void OnKeyUp(UINT nChar, UINT nRep, UINT nFlags) override {
    keys.push_back({WM_KEYUP, nChar, nRep, nFlags});
  }
};

class TabContainerWndTest : public tick_test::TickPaneTest<CTabTestPane> {
 protected:
  void TearDown() override {
    if (m_box && m_box->GetSafeHwnd()) m_box->DestroyWindow();
    m_box.reset();
    TickPaneTest::TearDown();
  }
  // A container of two counting children with tabs, and a third slot without a tab, showing
  // slot 0, sized cx x cy.
  void Make(int cx, int cy) {
    m_box = std::make_unique<CTabContainerWnd>();
    CRuntimeClass* const classes[4] = {RUNTIME_CLASS(CTabCountingChild),
                                       RUNTIME_CLASS(CTabCountingChild),
                                       RUNTIME_CLASS(CTabCountingChild), nullptr};
    const int captions[4] = {39056, 39071, -1, -1};
    m_box->SetChildClasses(classes);
    m_box->SetTabCaptionIds(captions);
    m_box->SetParentPane(&m_pane);
    m_box->SetInitialTab(0);
    ASSERT_TRUE(m_box->CreateChild(&m_pane, 0));
    m_box->MoveWindow(0, 0, cx, cy, TRUE);
  }
  CTabCountingChild* Child(int i) { return static_cast<CTabCountingChild*>(m_box->GetChild(i)); }
  bool HasWindow(int i) { return Child(i) && Child(i)->GetSafeHwnd(); }
  void SwitchTo(int tab) {
    m_box->GetTabCtrl().SetCurSel(tab, FALSE);
    m_box->SendMessage(WM_COMMAND, MAKEWPARAM(CTabContainerWnd::kTabCtrlId, QOTCN_SELCHANGE), 0);
  }

  std::unique_ptr<CTabContainerWnd> m_box;
};

}  // namespace

TEST_F(TabContainerWndTest, TabsAndTheShownChildNeedRoom) {
  ASSERT_NO_FATAL_FAILURE(Make(200, 20));
  EXPECT_FALSE(m_box->GetTabCtrl().GetSafeHwnd()) << "20 pixels: no room";
  EXPECT_EQ(m_box->GetChild(0), nullptr);

  m_box->MoveWindow(0, 0, 200, 120, TRUE);
  ASSERT_TRUE(m_box->GetTabCtrl().GetSafeHwnd());
  EXPECT_EQ(m_box->GetTabCtrl().GetTabCount(), 2) << "a slot without a caption gets no tab";
  EXPECT_EQ(m_box->GetTabCtrl().GetTabText(1), win::LoadStringText(39071));
  EXPECT_EQ(m_box->GetTabCtrl().GetCurSel(), 0);
  ASSERT_TRUE(HasWindow(0));
  EXPECT_FALSE(HasWindow(1)) << "a hidden slot's child has no window until shown";
  EXPECT_EQ(Child(0)->activated, 1);
  CRect child, strip;
  Child(0)->GetWindowRect(&child);
  m_box->GetTabCtrl().GetWindowRect(&strip);
  m_box->ScreenToClient(&child);
  m_box->ScreenToClient(&strip);
  EXPECT_EQ(child, CRect(1, 1, 199, 99));
  EXPECT_EQ(strip, CRect(1, 99, 199, 119));

  // Too low while visible: strip and children go; room again brings them back.
  m_box->MoveWindow(0, 0, 200, 15, TRUE);
  EXPECT_FALSE(m_box->GetTabCtrl().GetSafeHwnd());
  EXPECT_EQ(m_box->GetChild(0), nullptr);
  m_box->MoveWindow(0, 0, 200, 80, TRUE);
  EXPECT_TRUE(m_box->GetTabCtrl().GetSafeHwnd());
  EXPECT_TRUE(HasWindow(0));
  EXPECT_EQ(Child(0)->activated, 1) << "a new child object";
}

TEST_F(TabContainerWndTest, SwitchingTabsShowsTheOtherChild) {
  ASSERT_NO_FATAL_FAILURE(Make(200, 120));
  ASSERT_TRUE(HasWindow(0));
  SwitchTo(1);
  EXPECT_EQ(m_box->GetCurrentTab(), 1);
  EXPECT_TRUE(m_box->IsSlotHidden(0));
  EXPECT_FALSE(m_box->IsSlotHidden(1));
  ASSERT_TRUE(HasWindow(1));
  EXPECT_TRUE(Child(1)->IsWindowVisible());
  EXPECT_FALSE(Child(0)->IsWindowVisible());
  EXPECT_EQ(Child(1)->activated, 1);
  EXPECT_GE(Child(1)->symbol, 1) << "the container's symbol notice follows a switch";
}

TEST_F(TabContainerWndTest, NoticesReachTheShownChildColoursEveryChild) {
  ASSERT_NO_FATAL_FAILURE(Make(200, 120));
  SwitchTo(1);
  SwitchTo(0);
  ASSERT_TRUE(HasWindow(0));
  ASSERT_TRUE(HasWindow(1));
  CTabCountingChild* shown = Child(0);
  CTabCountingChild* hidden = Child(1);
  const int symbol0 = shown->symbol, symbol1 = hidden->symbol;
  m_box->OnSymbolChanged();
  m_box->OnMVDataNotify(1, nullptr, TRUE);
  m_box->OnDataReload();
  m_box->OnFontChanged();
  m_box->OnColorChanged();
  EXPECT_EQ(shown->symbol, symbol0 + 1);
  EXPECT_EQ(shown->data, 1);
  EXPECT_EQ(shown->reload, 1);
  EXPECT_EQ(shown->font, 1);
  EXPECT_EQ(shown->color, 1);
  EXPECT_EQ(hidden->symbol, symbol1);
  EXPECT_EQ(hidden->data, 0);
  EXPECT_EQ(hidden->reload, 0);
  EXPECT_EQ(hidden->font, 0);
  EXPECT_EQ(hidden->color, 1) << "colours reach hidden children too";
  ASSERT_NE(Child(2), nullptr) << "every slot with a class has its object";
  EXPECT_FALSE(HasWindow(2)) << "a slot never shown has no window";
}

TEST_F(TabContainerWndTest, KeysGoToThePaneWithoutTheirLParam) {
  ASSERT_NO_FATAL_FAILURE(Make(200, 120));
  m_box->SendMessage(WM_KEYDOWN, 'A', 0x001E0001);
  m_box->SendMessage(WM_KEYUP, 'A', 0xC01E0001);
  ASSERT_EQ(m_pane.keys.size(), 2u);
  EXPECT_EQ(m_pane.keys[0], (std::vector<UINT>{WM_KEYDOWN, 'A', 0, 0}));
  EXPECT_EQ(m_pane.keys[1], (std::vector<UINT>{WM_KEYUP, 'A', 0, 0}));
}

TEST_F(TabContainerWndTest, TheModuleRefreshReachesEveryWindowBelow) {
  ASSERT_NO_FATAL_FAILURE(Make(200, 120));
  SwitchTo(1);
  m_box->NotifyHKModules();
  EXPECT_EQ(Child(0)->refresh, 1);
  EXPECT_EQ(Child(1)->refresh, 1);
  m_box->OnRefreshTimer();
  EXPECT_EQ(Child(1)->refresh, 2);
  EXPECT_EQ(m_box->GetSelectableChart(), nullptr) << "no chart module among the children";
}

TEST_F(TabContainerWndTest, TheFirstTabIsSetOnlyBeforeTheStripExists) {
  ASSERT_NO_FATAL_FAILURE(Make(200, 120));
  m_box->SetInitialTab(1);
  EXPECT_EQ(m_box->GetCurrentTab(), 0);
  EXPECT_FALSE(m_box->IsSlotHidden(0));
  EXPECT_TRUE(m_box->IsSlotHidden(9));
}

TEST_F(TabContainerWndTest, AClassTheProgramLacksLeavesItsSlotEmpty) {
  m_box = std::make_unique<CTabContainerWnd>();
  const char* const names[4] = {"CTickRSInfoHKModuleWndNotHere", "CTabCountingChild", nullptr, ""};
  const int captions[4] = {39056, 39071, -1, -1};
  m_box->SetChildClassNames(names);
  m_box->SetTabCaptionIds(captions);
  m_box->SetParentPane(&m_pane);
  m_box->SetInitialTab(1);
  ASSERT_TRUE(m_box->CreateChild(&m_pane, 0));
  m_box->MoveWindow(0, 0, 200, 120, TRUE);
  EXPECT_EQ(m_box->GetChild(0), nullptr);
  ASSERT_TRUE(HasWindow(1));
  EXPECT_EQ(m_box->GetTabCtrl().GetTabCount(), 2) << "the tab stays; its page is empty";
}

TEST_F(TabContainerWndTest, ATabPastASlotWithoutCaptionShowsItsOwnSlot) {
  // The Hong Kong page leaves a module's tab out when the program lacks its class: the tabs
  // after it stand for the slots after it.
  m_box = std::make_unique<CTabContainerWnd>();
  CRuntimeClass* const classes[4] = {RUNTIME_CLASS(CTabCountingChild), nullptr, nullptr,
                                     RUNTIME_CLASS(CTabCountingChild)};
  const int captions[4] = {39056, -1, -1, 39071};
  m_box->SetChildClasses(classes);
  m_box->SetTabCaptionIds(captions);
  m_box->SetParentPane(&m_pane);
  m_box->SetInitialTab(3);
  ASSERT_TRUE(m_box->CreateChild(&m_pane, 0));
  m_box->MoveWindow(0, 0, 200, 120, TRUE);
  ASSERT_EQ(m_box->GetTabCtrl().GetTabCount(), 2);
  EXPECT_EQ(m_box->GetTabCtrl().GetCurSel(), 1) << "slot 3 is the second tab";
  ASSERT_TRUE(HasWindow(3));
  SwitchTo(0);
  EXPECT_EQ(m_box->GetCurrentTab(), 0);
  SwitchTo(1);
  EXPECT_EQ(m_box->GetCurrentTab(), 3);
  EXPECT_TRUE(Child(3)->IsWindowVisible());
  EXPECT_FALSE(Child(0)->IsWindowVisible());
}
