// The tele view in a window: its controls' places around the grid, and the page codes it takes
// and refuses (the simulated engine serves no page groups: only the blank page passes), and the
// group-change notices it takes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "feed/Messages.h"
#include "qo/news/TextGridWnd.h"
#include "qo/quote/TeleViewWnd.h"
#include "support/ScratchHub.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"

namespace {

class TeleViewWndTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_hub.Start("teleview"));
    ASSERT_TRUE(m_parent.CreateTop(0, 0, 1200, 700));
    m_view = new CTeleViewWnd;  // deletes itself with its window
    ASSERT_TRUE(
        m_view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 700), &m_parent, 1));
  }
  void TearDown() override {
    if (m_parent.GetSafeHwnd()) m_parent.DestroyWindow();
    m_hub.Stop();
  }
  CRect ChildRect(UINT id) {
    CRect rc;
    ::GetWindowRect(::GetDlgItem(m_view->GetSafeHwnd(), static_cast<int>(id)), &rc);
    m_view->ScreenToClient(&rc);
    return rc;
  }

  CScratchHub m_hub;
  CRecordingWnd m_parent{"parent"};
  CTeleViewWnd* m_view = nullptr;
};

TEST_F(TeleViewWndTest, TheEntryStandsAboveTheGridsRightEnd) {
  ASSERT_NE(nullptr, m_view->GetGrid());
  EXPECT_EQ(23, m_view->GetGrid()->GetRows());
  EXPECT_EQ(80, m_view->GetGrid()->GetColumns());
  EXPECT_EQ(1, m_view->GetTeleMode());
  const CRect grid = ChildRect(CTeleViewWnd::kGridId);
  const CRect entry = ChildRect(CTeleViewWnd::kEntryId);
  const CRect label = ChildRect(CTeleViewWnd::kLabelId);
  // Centred: (W - needed) / 2 + 4 with needed = grid + 8.
  EXPECT_EQ((1200 - (grid.Width() + 8)) / 2 + 4, grid.left);
  EXPECT_EQ(grid.right, entry.right);
  EXPECT_EQ(grid.top - 4, entry.bottom);
  EXPECT_EQ(entry.left - 6, label.right);
  EXPECT_EQ(entry.top, label.top);
  EXPECT_EQ(8u, m_view->GetPageEdit().GetLimitText());
  EXPECT_EQ("9999", m_view->GetPageCode());
}

TEST_F(TeleViewWndTest, OnlyTheBlankPageIsTakenWithoutGroups) {
  std::vector<std::string> boxes;
  win::CModalScript script([&](const win::ModalRequest& request) {
    boxes.push_back(request.text);
    return IDOK;
  });
  EXPECT_FALSE(m_view->GoToPage("5"));
  EXPECT_FALSE(m_view->GoToPage("12.SZ"));
  ASSERT_EQ(2u, boxes.size());
  EXPECT_EQ(win::LoadStringText(37005), boxes[0]);
  EXPECT_EQ("9999", m_view->GetPageCode());
  EXPECT_TRUE(m_view->GoToPage("9999"));
  EXPECT_EQ("9999.HK", m_view->GetPageCode());
  EXPECT_EQ(1, m_view->GetTeleMode());
  EXPECT_EQ(2u, boxes.size());
  // Typed into the entry and sent with Enter.
  m_view->GetPageEdit().SetWindowText("  7  ");
  m_view->OnPageEnter();
  EXPECT_EQ(3u, boxes.size());
}

TEST_F(TeleViewWndTest, AGroupChangeOfItsGroupTypeReloadsTheGroups) {
  const int16_t seven = 7, three = 3;
  // Its own group type is taken (1); another group's change and other notices are the page's.
  EXPECT_EQ(1, ::SendMessage(m_view->GetSafeHwnd(), WM_MV_NOTIFY, 14,
                             reinterpret_cast<LPARAM>(&seven)));
  EXPECT_EQ(0, ::SendMessage(m_view->GetSafeHwnd(), WM_MV_NOTIFY, 14,
                             reinterpret_cast<LPARAM>(&three)));
  EXPECT_EQ(0, ::SendMessage(m_view->GetSafeHwnd(), WM_MV_NOTIFY, 13,
                             reinterpret_cast<LPARAM>(&seven)));
  EXPECT_EQ(1, m_view->GetTeleMode());
}

}  // namespace
