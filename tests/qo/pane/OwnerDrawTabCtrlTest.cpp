// The owner-drawn tab strip in a main frame's colours: its 12-pixel font, the selected tab kept
// visible when the tabs overflow, the halves of the slanted edges, and printing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PageWindowFixture.h"
#include "qo/pane/OwnerDrawTabCtrl.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/ToolTips.h"

using namespace pagewnd_test;

namespace {

// Builds a tab strip as a child of the main frame and checks its layout, hit testing and drawing.
// Make creates the window, sets the font, inserts the tabs and lays them out, in that order; the
// tests then read rectangles or pixels. After a change of selection or size they call RecalcTabs
// again before they read the layout.
class OwnerDrawTabCtrlTest : public PageWindowTest {
 protected:
  void TearDown() override {
    // The window is destroyed while its parent frame still stands, before the base class cleans
    // up. The checks cover a test that never got a window.
    if (m_tabs && m_tabs->GetSafeHwnd()) m_tabs->DestroyWindow();
    m_tabs.reset();
    PageWindowTest::TearDown();
  }
  COwnerDrawTabCtrl* Make(int cx, const std::vector<std::string>& names) {
    m_tabs = std::make_unique<COwnerDrawTabCtrl>();
    EXPECT_TRUE(m_tabs->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, 18), m_pFrame, 9400));
    CFont font;
    font.CreateFont(-20, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Test");
    // The font is local to Make, yet the first test reads size and face back after Make has
    // returned, so the strip needs a font of its own.
    m_tabs->SetTabFont(&font, FALSE);
    for (const auto& name : names) m_tabs->InsertTab(-1, name.c_str());
    m_tabs->RecalcTabs();
    return m_tabs.get();
  }
  std::unique_ptr<COwnerDrawTabCtrl> m_tabs;
};

TEST_F(OwnerDrawTabCtrlTest, FontIsTwelvePixelsOfTheSameFace) {
  Make(400, {"A"});
  LOGFONT lf{};
  ASSERT_TRUE(m_tabs->GetTabFont()->GetLogFont(&lf));
  // Make passed a height of -20: the strip replaces the size with 12 pixels and keeps the face.
  EXPECT_EQ(lf.lfHeight, -12);
  EXPECT_STREQ(lf.lfFaceName, "Test");
  // The first layout made the button tips.
  ASSERT_NE(m_tabs->GetToolTip(), nullptr);
  EXPECT_EQ(m_tabs->GetToolTip()->GetToolCount(), 4);
}

TEST_F(OwnerDrawTabCtrlTest, TheSelectedTabStaysVisibleWhenTabsOverflow) {
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i) names.push_back("Page" + std::to_string(i));
  Make(200, names);
  ASSERT_TRUE(m_tabs->IsScrollMode());
  // Every order of choices: forwards, backwards and jumps.
  for (int active : {0, 5, 11, 3, 10, 0, 7, 1, 11}) {
    m_tabs->SetCurSel(active);
    m_tabs->RecalcTabs();
    const int first = m_tabs->GetFirstVisible();
    EXPECT_LE(first, active) << active;
    // The visible tabs run from first up to, but not including, first plus the count.
    EXPECT_LT(active, first + m_tabs->GetVisibleCount()) << active;
    // The selected tab lies left of the buttons.
    EXPECT_LE(m_tabs->GetTabRect(active).right, m_tabs->GetButtonArea().left) << active;
  }
  // Wide enough for all: no scrolling, all shown.
  m_tabs->MoveWindow(0, 0, 2000, 18);
  m_tabs->RecalcTabs();
  EXPECT_FALSE(m_tabs->IsScrollMode());
  EXPECT_EQ(m_tabs->GetFirstVisible(), 0);
  EXPECT_EQ(m_tabs->GetVisibleCount(), 12);
}

TEST_F(OwnerDrawTabCtrlTest, EachHalfOfASlantedEdgeBelongsToItsTab) {
  Make(600, {"One", "Two", "Six"});
  ASSERT_FALSE(m_tabs->IsScrollMode());
  const CRect t0 = m_tabs->GetTabRect(0);
  const CRect t1 = m_tabs->GetTabRect(1);
  const CRect t2 = m_tabs->GetTabRect(2);
  // The strip begins with one slanted edge, and neighbouring tabs share a single edge between
  // them; the points below are worked out from this.
  ASSERT_EQ(t0.left, QO_TAB_EDGE);
  ASSERT_EQ(t1.left, t0.right + QO_TAB_EDGE);
  // Points of an edge rectangle: lower left (near its bottom-left corner) and upper right.
  auto lower = [](int edgeLeft) { return CPoint(edgeLeft + 1, 16); };
  // The slant falls from top left to bottom right, so the lower-left half goes with the tab on the
  // left and the upper-right half with the tab on the right.
  auto upper = [](int edgeLeft) { return CPoint(edgeLeft + 8, 1); };
  struct Case {
    const char* name;
    CPoint pt;
    int tab;
  };
  const std::vector<Case> cases = {
      {"first edge, outer half", lower(0), -1},
      {"first edge, the first tab's half", upper(0), 0},
      {"body of the first tab", CPoint(t0.left + 2, 9), 0},
      {"edge 0|1, left half", lower(t0.right), 0},
      {"edge 0|1, right half", upper(t0.right), 1},
      {"edge 1|2, left half", lower(t1.right), 1},
      {"edge 1|2, right half", upper(t1.right), 2},
      {"end piece, the last tab's half", lower(t2.right), 2},
      {"end piece, outer half", upper(t2.right), -1},
      {"right of the strip's tabs", CPoint(t2.right + QO_TAB_EDGE + 5, 9), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(m_tabs->HitTest(c.pt), c.tab) << c.name;
}

TEST_F(OwnerDrawTabCtrlTest, DrawsOnTheBackgroundSlotAndPrintsTheSamePicture) {
  Make(300, {"One", "Two"});
  m_tabs->SetCurSel(1);
  m_tabs->RecalcTabs();
  m_tabs->Invalidate();
  m_tabs->UpdateWindow();
  const COLORREF bg = Slot(COwnerDrawTabCtrl::kBgSlot);
  const CRect last = m_tabs->GetTabRect(1);
  CClientDC dc(m_tabs.get());
  const CPoint free(last.right + QO_TAB_EDGE + 20, 9);
  // Makes sure the point is bare background: left of the buttons, or inside the 300 pixels when
  // there are none.
  ASSERT_LT(free.x, m_tabs->GetButtonArea().IsRectEmpty() ? 300 : m_tabs->GetButtonArea().left);
  EXPECT_EQ(dc.GetPixel(free), bg);

  CDC mem;
  CBitmap image;
  ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
  ASSERT_TRUE(image.CreateCompatibleBitmap(&dc, 300, 18));
  CBitmap* old = mem.SelectObject(&image);
  // The bitmap has the strip's own size, 300 by 18, so the same coordinates can be compared in
  // both pictures.
  m_tabs->Print(&mem, CRect(0, 0, 300, 18));
  for (const CPoint& pt : {free, CPoint(last.left + 3, 3), CPoint(4, 9), CPoint(299, 17)})
    EXPECT_EQ(mem.GetPixel(pt), dc.GetPixel(pt)) << pt.x << "," << pt.y;
  // The bitmap is destroyed before the memory DC, being declared after it, so it must be selected
  // out first.
  mem.SelectObject(old);
}

}  // namespace
