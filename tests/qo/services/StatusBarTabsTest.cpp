// The status bar's page tabs: the tabs of the page slots, the lookups by index and id, the home
// and module tabs added and removed on request, the shortened captions, the veto of a tab that
// stands for nothing and the page command a selection sends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/services/StatusBar.h"
#include "qo/services/StatusBarTabCtrl.h"
#include "qoUtil/StrUtil.h"
#include "support/ResourceLibrary.h"
#include "support/TestAppHost.h"
#include "support/UiTest.h"
#include "win/Codec.h"
#include "win/MDI.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// The application with its special-page switch (the product mode).
class CProductModeApp : public CTestAppHost {
 public:
  // The tests change m_nMode between calls to turn the switch on and off while the application
  // object lives.
  int GetProductMode() const override { return m_nMode; }
  int m_nMode = 0;
};

// A frame that keeps the page commands it was sent.
class CPageTabsFrame : public CMDIFrameWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Page commands are 6460 plus the tab's id; the message still goes on to the base class after
    // it is noted.
    if (message == WM_COMMAND && LOWORD(wParam) >= 6460 && LOWORD(wParam) <= 6470)
      commands.push_back(LOWORD(wParam));
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<int> commands;
};

class StatusBarTabsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    frame = new CPageTabsFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 600)));
    // The handle is kept apart so that TearDown can ask whether the window still exists without
    // going through the frame pointer.
    hFrame = frame->m_hWnd;
    frame->ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    if (::IsWindow(hFrame)) frame->DestroyWindow();
    resources.Unload();
  }
  // The bar with tabs for nPages page slots.
  void MakeBar(int nPages) {
    // A failed assertion here only leaves this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop before they use tabs.
    ASSERT_TRUE(bar.CreateStatusBar(frame, 0x50008200, 59393, nPages));
    tabs = bar.GetTabCtrl();
    ASSERT_NE(tabs, nullptr);
  }
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (int i = 0; i < tabs->GetItemCount(); ++i) ids.push_back(tabs->GetIdAt(i));
    return ids;
  }
  // The index must name an existing tab, as the item is used unchecked.
  std::string Caption(int nIndex) const { return tabs->GetItem(nIndex)->GetCaption(); }

  CPageTabsFrame* frame = nullptr;
  HWND hFrame = nullptr;
  CStatusBar bar;
  CStatusBarTabCtrl* tabs = nullptr;
  CResourceLibrary resources;
};

TEST_F(StatusBarTabsTest, OnePageSlotHasOnePlainTabBeforeTheSinglePage) {
  ASSERT_NO_FATAL_FAILURE(MakeBar(1));
  // Page slots take the ids from 0 up, while the single page keeps id 4 however few slots there
  // are, so index and id differ.
  EXPECT_EQ(Ids(), (std::vector<int>{0, 4}));
  EXPECT_EQ(Caption(0), win::LoadStringText(37373)) << "no number with one slot";
  EXPECT_EQ(Caption(1), win::LoadStringText(38230));
  EXPECT_EQ(tabs->GetTypeAt(0), 1);
  EXPECT_EQ(tabs->GetTypeAt(1), 3);
  EXPECT_EQ(bar.GetCurTabIndex(), 0);
}

TEST_F(StatusBarTabsTest, LookupsByIndexAndIdAndThePanesWidth) {
  ASSERT_NO_FATAL_FAILURE(MakeBar(3));
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2, 4}));
  EXPECT_EQ(Caption(2), " " + win::LoadStringText(37373) + " 3 ");
  EXPECT_EQ(tabs->GetIdAt(-1), 0) << "-1: the selected tab";
  // With four tabs index 4 is past the end: the id lookup answers -1, as 0 is a real id, and the
  // type lookup answers 0.
  EXPECT_EQ(tabs->GetIdAt(4), -1);
  EXPECT_EQ(tabs->GetTypeAt(4), 0);
  EXPECT_EQ(tabs->GetTypeAt(-1), 1);
  EXPECT_EQ(tabs->GetTypeOfId(4), 3);
  EXPECT_EQ(tabs->GetTypeOfId(7), 0);
  // The result is an id: the type 3 tab stands at index 3 here and has id 4.
  EXPECT_EQ(bar.FindFirstTabOfType3(), 4);
  // The tabs' extent and three pixels a tab.
  const int extent = tabs->GetItem(3)->GetRect().right - tabs->GetItem(0)->GetRect().left;
  EXPECT_GT(extent, 0);
  // Four tabs add 12 pixels to the extent, and the pane holding the tabs takes the same width.
  EXPECT_EQ(tabs->CalcWidth(), extent + 3 * 4);
  EXPECT_EQ(bar.FindPane(5061)->GetWidth(), tabs->CalcWidth());

  bar.SelectTabById(4);
  EXPECT_EQ(bar.GetCurTabIndex(), 3);
  EXPECT_EQ(bar.GetCurTabId(), 4);
  bar.SelectTabById(9);
  EXPECT_EQ(bar.GetCurTabId(), 4) << "no tab 9: the selection stays";
}

TEST_F(StatusBarTabsTest, TheHomeTabFollowsTheSpecialPageSwitch) {
  ASSERT_NO_FATAL_FAILURE(MakeBar(3));
  // These two calls must stay ahead of the CProductModeApp below, whose construction makes an
  // application available to the bar.
  EXPECT_FALSE(bar.AddSpecialPageTab()) << "no application";
  EXPECT_FALSE(bar.RemoveSpecialPageTab());
  CProductModeApp app;
  EXPECT_FALSE(bar.AddSpecialPageTab()) << "the switch is off";
  EXPECT_EQ(bar.GetTabType(3), 0);

  app.m_nMode = 1;
  EXPECT_FALSE(bar.RemoveSpecialPageTab()) << "no tab 3 to remove";
  ASSERT_TRUE(bar.AddSpecialPageTab());
  // The home tab is put between the page slots and the single page, not appended, so the single
  // page moves from index 3 to 4 and keeps its id.
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(tabs->GetTypeAt(3), 2);
  EXPECT_EQ(Caption(3), win::LoadStringText(47451));
  EXPECT_FALSE(bar.AddSpecialPageTab()) << "there already";
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2, 3, 4}));
  // The selected home tab goes back to the first tab when another tab comes or goes.
  bar.SelectTabById(3);
  ASSERT_EQ(bar.GetCurTabId(), 3);
  ASSERT_TRUE(bar.AddTab(5));
  EXPECT_EQ(bar.GetCurTabIndex(), 0);

  // Switched off, the next request takes the home tab away.
  app.m_nMode = 0;
  // The result tells whether a tab was added, so it is FALSE even though this call removes the
  // home tab.
  EXPECT_FALSE(bar.AddSpecialPageTab());
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2, 4, 5}));
  app.m_nMode = 1;
  ASSERT_TRUE(bar.AddSpecialPageTab());
  EXPECT_TRUE(bar.RemoveSpecialPageTab());
  EXPECT_EQ(bar.GetTabType(3), 0);
}

TEST_F(StatusBarTabsTest, ModuleTabsAreAppendedOnceAndRemovedById) {
  ASSERT_NO_FATAL_FAILURE(MakeBar(3));
  EXPECT_FALSE(bar.AddTab(5)) << "no application";
  // The switch stays off in this test: module tabs need an application but not the special-page
  // mode.
  CProductModeApp app;
  const int widthBefore = bar.FindPane(5061)->GetWidth();
  for (int id : {5, 6, 7}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(bar.AddTab(id));
    EXPECT_EQ(tabs->GetIdAt(tabs->GetItemCount() - 1), id);
    // For these ids the type is one less than the id, so 5, 6 and 7 give types 4, 5 and 6, and the
    // caption strings run from 47601 to 47603.
    EXPECT_EQ(bar.GetTabType(id), id - 1);
    EXPECT_EQ(Caption(tabs->GetItemCount() - 1), win::LoadStringText(47596 + id));
  }
  EXPECT_GT(bar.FindPane(5061)->GetWidth(), widthBefore) << "the pane follows its tabs";
  EXPECT_FALSE(bar.AddTab(5)) << "twice";
  // AddTab takes module ids only: 3 is the home tab, 4 the single page, and 8 lies past the last
  // module.
  for (int id : {3, 4, 8}) EXPECT_FALSE(bar.AddTab(id)) << id;
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2, 4, 5, 6, 7}));

  bar.SelectTabById(2);
  EXPECT_TRUE(bar.RemoveTab(6));
  // Unlike the home tab, which gives way to the first tab when the set changes, a page slot keeps
  // the selection.
  EXPECT_EQ(bar.GetCurTabId(), 2) << "a numbered page stays selected";
  EXPECT_FALSE(bar.RemoveTab(6));
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2, 4, 5, 7}));
}

TEST_F(StatusBarTabsTest, LongCaptionsAreShortenedToSixteenBytes) {
  ASSERT_NO_FATAL_FAILURE(MakeBar(3));
  EXPECT_TRUE(bar.SetTabCaption(1, "台股期貨"));
  EXPECT_EQ(Caption(1), "台股期貨");
  const std::string longer = "台灣加權指數期貨與選擇權";  // 24 bytes
  EXPECT_TRUE(bar.SetTabCaption(1, longer));
  EXPECT_EQ(Caption(1), CStrUtil::GetShortText(longer, 16));
  // The limit counts Big5 bytes, two for each of these characters, so the eight-byte caption above
  // stays whole and the 24-byte one is cut.
  EXPECT_LE(win::CodePageByteCount(Caption(1), win::CP_BIG5), 16u);
  EXPECT_NE(Caption(1), longer);
  // Neither an unknown id nor -1 is accepted; -1 does not mean the selected tab here as it does in
  // the index lookups.
  EXPECT_FALSE(bar.SetTabCaption(9, "x"));
  EXPECT_FALSE(bar.SetTabCaption(-1, "x"));
}

TEST_F(StatusBarTabsTest, ASelectionSendsThePageCommandAndATabOfNothingIsRefused) {
  ASSERT_NO_FATAL_FAILURE(MakeBar(3));
  frame->commands.clear();
  // SetCurSel takes an index: index 2 has id 2 and sends 6462, index 3 has id 4 and sends 6464.
  tabs->SetCurSel(2);
  tabs->SetCurSel(3);
  EXPECT_EQ(frame->commands, (std::vector<int>{6462, 6464}));

  tabs->AddTab(-1, "none", 9, CStatusBarTabCtrl::kTypeNone);
  // Cleared after the tab is added, so that the list shows only what the refused selection sends.
  frame->commands.clear();
  win::CModalScript script;
  // The answer has to be queued before the selection, because the refusal opens a message box that
  // waits for one.
  script.Push(IDOK);
  tabs->SetCurSel(tabs->GetItemCount() - 1);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].text, "本系統暫不提供此功能");
  EXPECT_EQ(bar.GetCurTabId(), 4) << "the selection stays";
  EXPECT_TRUE(frame->commands.empty());
}

}  // namespace
