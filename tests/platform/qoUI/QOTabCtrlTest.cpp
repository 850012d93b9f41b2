/*
 * Checks a strip of tabs with optional scroll and rotation buttons at its right end. Most tests
 * insert tabs, then select, click or resize, and read back the selection, the rectangles and the
 * notification codes logged by the recording parent. Painting is checked through a recording
 * device context, which lists drawing calls in order. The skin test asks for the shared bitmap
 * through a static call and needs no window.
 */
#include "qoUI/QOTabCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

class QOTabCtrlTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(parent.CreateTop(10, 10, 600, 100));
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 18), &parent, 9120));
  }
  // Notification codes the parent got from the strip.
  std::vector<int> Codes() const {
    // Keeps just WM_COMMAND messages with the strip's own id, in order of arrival, so a test can
    // compare both the number and the sequence of notices.
    std::vector<int> out;
    for (const RecordedMsg& m : parent.m_log)
      if (m.msg == WM_COMMAND && LOWORD(m.wParam) == 9120) out.push_back(HIWORD(m.wParam));
    return out;
  }
  // SendMessage returns after the strip has handled each message, so results can be checked right
  // after a click.
  void Click(CPoint pt) {
    tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  }
  CPoint Middle(const CRect& rc) { return rc.CenterPoint(); }

  CRecordingWnd parent{"parent"};
  CQOTabCtrl tabs;
};

TEST_F(QOTabCtrlTest, InsertDeleteAndSelection) {
  EXPECT_EQ(tabs.GetCurSel(), -1);
  EXPECT_EQ(tabs.InsertTab(-1, "one"), 0);
  EXPECT_EQ(tabs.GetCurSel(), 0);  // the first tab is selected
  // An index past the end appends, so asking for 7 returns 1.
  EXPECT_EQ(tabs.InsertTab(7, "three"), 1);
  EXPECT_EQ(tabs.InsertTab(1, "two"), 1);
  EXPECT_EQ(tabs.InsertTab(0, "zero"), 0);
  // Inserting in front of the selected tab moves its index from 0 to 1; the selection follows the
  // tab, not the number.
  EXPECT_EQ(tabs.GetCurSel(), 1);  // still "one"
  EXPECT_EQ(tabs.GetTabText(tabs.GetCurSel()), "one");
  EXPECT_EQ(tabs.GetTabCount(), 4);

  parent.Clear();
  // The return value is the former selection. Without TRUE the parent hears nothing, so just the
  // move from 3 to 2 sends a notice.
  EXPECT_EQ(tabs.SetCurSel(3), 1);
  EXPECT_EQ(tabs.SetCurSel(2, TRUE), 3);
  EXPECT_EQ(tabs.SetCurSel(2, TRUE), 2);   // unchanged: no notice
  EXPECT_EQ(tabs.SetCurSel(4, TRUE), -1);  // out of range: nothing
  EXPECT_EQ(tabs.GetCurSel(), 2);
  EXPECT_EQ(Codes(), std::vector<int>{QOTCN_SELCHANGE});

  // The tab "two" drops from index 2 to 1 and stays selected. Later the selected tab itself is
  // deleted, and the selection falls to the one left, at 0.
  EXPECT_TRUE(tabs.DeleteTab(0));
  EXPECT_EQ(tabs.GetTabText(tabs.GetCurSel()), "two");
  EXPECT_TRUE(tabs.DeleteTab(2));
  EXPECT_TRUE(tabs.DeleteTab(1));
  EXPECT_EQ(tabs.GetCurSel(), 0);
  EXPECT_FALSE(tabs.DeleteTab(5));
  tabs.RemoveAllTabs();
  EXPECT_EQ(tabs.GetTabCount(), 0);
  EXPECT_EQ(tabs.GetCurSel(), -1);
}

TEST_F(QOTabCtrlTest, ClicksSelectTabsAndTheRotationButtonAsksTheParent) {
  tabs.InsertTab(-1, "alpha");
  tabs.InsertTab(-1, "beta");
  ASSERT_FALSE(tabs.IsScrollMode());
  parent.Clear();
  Click(Middle(tabs.GetTabRect(1)));
  EXPECT_EQ(tabs.GetCurSel(), 1);
  // The slanted edge before a tab belongs to it.
  const CRect body0 = tabs.GetTabRect(0);
  Click(CPoint(body0.left - 3, 9));
  EXPECT_EQ(tabs.GetCurSel(), 0);
  Click(Middle(tabs.GetTabRect(0)));  // the selected tab again: nothing
  const CRect rotate = tabs.GetButtonRect(CQOTabCtrl::kBtnRotate);
  ASSERT_FALSE(rotate.IsRectEmpty());
  EXPECT_EQ(rotate, CRect(582, 0, 600, 18));
  Click(Middle(rotate));
  // Four clicks give three codes, because clicking the selected tab again is silent.
  EXPECT_EQ(Codes(), (std::vector<int>{QOTCN_SELCHANGE, QOTCN_SELCHANGE, QOTCN_ROTATE}));
  EXPECT_FALSE(tabs.GetTabRotate());  // the parent decides
  tabs.SetTabRotate(TRUE);
  EXPECT_TRUE(tabs.GetTabRotate());
  tabs.SetShowRotationBtn(FALSE);
  EXPECT_TRUE(tabs.GetButtonRect(CQOTabCtrl::kBtnRotate).IsRectEmpty());
  EXPECT_EQ(tabs.HitTest(CPoint(599, 9)), -1);  // past the end piece
}

TEST_F(QOTabCtrlTest, ScrollModeKeepsTheSelectedTabVisible) {
  tabs.MoveWindow(0, 0, 200, 18);
  for (int i = 0; i < 12; ++i) tabs.InsertTab(-1, ("tab number " + std::to_string(i)).c_str());
  ASSERT_TRUE(tabs.IsScrollMode());
  // The button rectangles are read once and used again for the clicks below, as the strip keeps
  // its width until then.
  const CRect next = tabs.GetButtonRect(CQOTabCtrl::kBtnNext);
  const CRect prev = tabs.GetButtonRect(CQOTabCtrl::kBtnPrev);
  EXPECT_EQ(next.right, tabs.GetButtonRect(CQOTabCtrl::kBtnRotate).left);
  EXPECT_EQ(prev.right, next.left);
  // Whatever tab is selected, it lies wholly left of the buttons.
  for (int sel : {11, 0, 6, 7, 3, 10, 1}) {
    // The order mixes long jumps with a step to a neighbour, so the strip has to scroll both ways.
    tabs.SetCurSel(sel);
    const int first = tabs.GetFirstVisible();
    EXPECT_LE(first, sel) << sel;
    EXPECT_LT(sel, first + tabs.GetVisibleCount()) << sel;
    const CRect rc = tabs.GetTabRect(sel);
    ASSERT_FALSE(rc.IsRectEmpty()) << sel;
    EXPECT_LE(rc.right, tabs.GetButtonArea().left) << sel;
  }
  // The scroll buttons move the selection, with notices.
  tabs.SetCurSel(11);
  parent.Clear();
  Click(Middle(next));  // already the last
  Click(Middle(prev));
  EXPECT_EQ(tabs.GetCurSel(), 10);
  EXPECT_EQ(Codes(), std::vector<int>{QOTCN_SELCHANGE});
  // Made wide again, every tab shows.
  tabs.MoveWindow(0, 0, 2000, 18);
  EXPECT_FALSE(tabs.IsScrollMode());
  EXPECT_EQ(tabs.GetFirstVisible(), 0);
  EXPECT_EQ(tabs.GetVisibleCount(), 12);
}

TEST_F(QOTabCtrlTest, DrawingAndPrintingTheButtons) {
  tabs.InsertTab(-1, "alpha");
  tabs.InsertTab(-1, "beta");
  tabs.SetBKColor(0, RGB(1, 2, 3));
  win::CDrawRecorder rec;
  CDC dc;
  // The context has the strip's size, so recorded rectangles compare directly with its client
  // coordinates.
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 600, 18));
  tabs.DrawTabs(&dc);
  auto texts = rec.Find("DrawText");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "alpha");
  EXPECT_EQ(texts[0].rc, tabs.GetTabRect(0));
  EXPECT_NE(texts[0].colour, texts[1].colour);  // the selected tab stands out
  // The first fill must be the background, since a later one would cover the tabs.
  EXPECT_EQ(rec.Find("FillSolidRect").front().colour, RGB(1, 2, 3));

  // Without this the fills of DrawTabs would come first and the indexes below would point at them.
  rec.Clear();
  tabs.PrintingScrollControl(&dc, 1);
  auto fills = rec.Find("FillSolidRect");
  ASSERT_GE(fills.size(), 2u);
  EXPECT_EQ(fills[0].rc, tabs.GetButtonArea());
  EXPECT_EQ(fills[1].rc, tabs.GetButtonRect(CQOTabCtrl::kBtnRotate));
}

TEST(QOTabCtrlSkin, TagBitmapHasItsPiecesAtTheirPlaces) {
  CBitmap* bmp = CQOTabCtrl::GetTagBitmap(0, QO_TAB_ALIGN_BOTTOM);
  ASSERT_NE(bmp, nullptr);
  // Getting the same pointer twice means the bitmap is shared, so callers must not delete it.
  EXPECT_EQ(CQOTabCtrl::GetTagBitmap(0, QO_TAB_ALIGN_BOTTOM), bmp);  // made once
  BITMAP bm{};
  ASSERT_TRUE(bmp->GetBitmap(&bm));
  EXPECT_EQ(bm.bmWidth, 450);
  EXPECT_EQ(bm.bmHeight, 18);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap* old = dc.SelectObject(bmp);
  EXPECT_EQ(dc.GetPixel(30, 9), RGB(255, 255, 255));           // selected body
  EXPECT_EQ(dc.GetPixel(100, 9), GetSysColor(COLOR_BTNFACE));  // other body
  // A bitmap can be selected into one device context at a time, so the shared one has to be
  // released before others can use it.
  dc.SelectObject(old);
  EXPECT_NE(CQOTabCtrl::GetTagBitmap(1, QO_TAB_ALIGN_TOP), bmp);
}

}  // namespace
