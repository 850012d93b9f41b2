// Galleries: where their items lie (rows, spanning items, labels, borders and the scroll bar),
// the hot item under the mouse, and a click that selects an item and executes the gallery.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CommandBarsTestUtil.h"
#include "toolkit/ControlGallery.h"
#include "toolkit/Controls.h"
#include "toolkit/ToolBar.h"

namespace {

// 90 + the 16 of the scroll bar: three 30-wide columns.
std::shared_ptr<CXTPControlGalleryItems> NineAfterALabel(int nLabelled = 4) {
  auto items = CXTPControlGalleryItems::CreateItems(nullptr, 7);
  items->SetItemSize(CSize(30, 24));
  items->AddItem(1, "wide")->SetSize(CSize(90, 24));
  for (int i = 2; i <= 10; ++i) {
    if (i == nLabelled) items->AddLabel("label");
    items->AddItem(i, "n");
  }
  return items;
}

}  // namespace

TEST(ControlGalleryTest, ItemsFillRowsAndLabelsTakeRowsOfTheirOwn) {
  CXTPControlGallery gallery;
  gallery.SetWidth(106);
  gallery.SetHeight(125);
  gallery.SetItems(NineAfterALabel(2));
  gallery.SetRect(CRect(10, 5, 116, 130));
  EXPECT_EQ(gallery.GetSize(nullptr, TRUE), CSize(106, 125));
  EXPECT_EQ(gallery.GetItemsRect(), CRect(10, 5, 100, 130));
  // Label height: the test font's 12 + 6.
  const std::vector<CRect> want = {
      CRect(10, 5, 100, 29),                                                     // wide
      CRect(10, 29, 100, 47),                                                    // label
      CRect(10, 47, 40, 71),  CRect(40, 47, 70, 71),  CRect(70, 47, 100, 71),    // 2 3 4
      CRect(10, 71, 40, 95),  CRect(40, 71, 70, 95),  CRect(70, 71, 100, 95),    // 5 6 7
      CRect(10, 95, 40, 119), CRect(40, 95, 70, 119), CRect(70, 95, 100, 119)};  // 8 9 10
  EXPECT_EQ(gallery.GetItemRects(), want);

  // Hidden labels take no room; borders take a pixel each side; without the scroll bar the
  // items have its width too.
  gallery.ShowLabels(FALSE);
  gallery.ShowBorders(TRUE);
  gallery.ShowScrollBar(FALSE);
  EXPECT_EQ(gallery.GetItemsRect(), CRect(11, 6, 115, 129));
  const std::vector<CRect> rects = gallery.GetItemRects();
  EXPECT_EQ(rects[0], CRect(11, 6, 101, 30));
  EXPECT_TRUE(rects[1].IsRectEmpty());
  EXPECT_EQ(rects[2], CRect(11, 30, 41, 54));
  // Three of 30 in 104: the fourth wraps.
  EXPECT_EQ(rects[5], CRect(11, 54, 41, 78));

  // A label in the middle of a row ends it.
  CXTPControlGallery other;
  other.SetItems(NineAfterALabel(4));
  other.SetRect(CRect(0, 0, 106, 200));
  const std::vector<CRect> r = other.GetItemRects();
  EXPECT_EQ(r[1], CRect(0, 24, 30, 48));   // 2
  EXPECT_EQ(r[2], CRect(30, 24, 60, 48));  // 3
  EXPECT_EQ(r[3], CRect(0, 48, 90, 66));   // the label
  EXPECT_EQ(r[4], CRect(0, 66, 30, 90));   // 4

  // Hits: items, not labels, not disabled ones, not the scroll bar.
  other.GetItem(6)->SetEnabled(FALSE);
  EXPECT_EQ(other.HitTestItem(CPoint(45, 30)), 2);
  EXPECT_EQ(other.HitTestItem(CPoint(45, 50)), -1);
  EXPECT_EQ(other.HitTestItem(CPoint(60, 70)), -1);
  EXPECT_EQ(other.HitTestItem(CPoint(95, 5)), -1);
  EXPECT_EQ(other.HitTestItem(CPoint(5, 5)), 0);
}

class ControlGalleryBarTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    frame = CreateTestFrame(400, 300);
    ASSERT_NE(frame, nullptr);
    hFrame = frame->m_hWnd;
    bar = frame->GetCommandBars()->Add("Gallery", xtpBarTop);
    ASSERT_NE(bar, nullptr);
    gallery = new CXTPControlGallery;
    gallery->SetWidth(106);
    gallery->SetHeight(125);
    gallery->SetItems(NineAfterALabel());
    bar->GetControls()->Add(gallery, 7004);
    frame->RecalcLayout();
    ASSERT_FALSE(gallery->GetRect().IsRectEmpty());
  }
  void TearDown() override {
    if (::IsWindow(hFrame)) frame->DestroyWindow();
  }
  CPoint CentreOf(int nItem) { return gallery->GetItemRects()[nItem].CenterPoint(); }

  CTestMDIFrame* frame = nullptr;
  HWND hFrame = nullptr;
  CXTPToolBar* bar = nullptr;
  CXTPControlGallery* gallery = nullptr;  // the bar's
};

TEST_F(ControlGalleryBarTest, AClickOnAnItemSelectsItAndExecutesTheGallery) {
  EXPECT_EQ(gallery->GetSize(nullptr, TRUE), CSize(106, 125));
  bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(CentreOf(2).x, CentreOf(2).y));
  EXPECT_EQ(gallery->GetHotItem(), 2);
  // The label (item 3) is never hot.
  bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(CentreOf(3).x, CentreOf(3).y));
  EXPECT_EQ(gallery->GetHotItem(), -1);
  bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(CentreOf(0).x, CentreOf(0).y));
  EXPECT_EQ(gallery->GetHotItem(), 0);
  EXPECT_EQ(gallery->GetSelectedItem(), -1);

  // The site takes the execute notification: nothing is posted.
  frame->m_executeAnswer = 1;
  ClickAt(bar, CentreOf(5));
  EXPECT_EQ(frame->m_executed, std::vector<UINT>{7004});
  EXPECT_EQ(gallery->GetSelectedItem(), 5);
  EXPECT_EQ(gallery->GetItem(gallery->GetSelectedItem())->GetID(), 5);
  // A click on the label chooses nothing.
  ClickAt(bar, CentreOf(3));
  EXPECT_EQ(frame->m_executed.size(), 1u);
  // Nobody takes it: the gallery's command goes to the frame.
  frame->m_executeAnswer = 0;
  frame->m_ran.clear();
  ClickAt(bar, CentreOf(2));
  PumpUntil([&] { return !frame->m_ran.empty(); });
  EXPECT_EQ(frame->m_ran, std::vector<UINT>{7004});
  EXPECT_EQ(gallery->GetSelectedItem(), 2);
  // Leaving the gallery clears its hot item.
  bar->SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(gallery->GetHotItem(), -1);
}

// An owner-drawn gallery tells its site each item to draw, where, in which DC and state.
TEST_F(ControlGalleryBarTest, AnOwnerDrawnGalleryHasItsSiteDrawEachItem) {
  struct Seen {
    int id;
    CRect rc;
    BOOL hot;
  };
  std::vector<Seen> seen;
  frame->onNotify = [&](NMHDR* hdr) {
    if (hdr->code != XTP_GN_DRAWITEM) return false;
    auto* nm = reinterpret_cast<NMXTPGALLERYDRAWITEM*>(hdr);
    EXPECT_EQ(nm->pControl, gallery);
    EXPECT_NE(nm->pDC, nullptr);
    seen.push_back({nm->pItem->GetID(), nm->rcItem, nm->bSelected});
    return true;
  };
  gallery->SetOwnerDrawn(TRUE);
  bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(CentreOf(1).x, CentreOf(1).y));
  seen.clear();
  bar->RedrawWindow();
  // Every item in order, the label too (its id is 0), each in its place; only item 1 is hot.
  const std::vector<CRect> rects = gallery->GetItemRects();
  ASSERT_EQ(seen.size(), rects.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].id, gallery->GetItem(static_cast<int>(i))->GetID());
    EXPECT_EQ(seen[i].rc, rects[i]);
    EXPECT_EQ(seen[i].hot, i == 1 ? TRUE : FALSE);
  }
  EXPECT_EQ(seen.size(), 11u);
}
