// The tab control: items and their windows, selection with its notifications and the owner's
// veto, the header's layout arithmetic, hit tests, scrolling and what gets drawn.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "support/UiTest.h"
#include "toolkit/TabControl.h"
#include "win/DrawRecorder.h"

namespace {

constexpr UINT kTabId = 6946;

// Test font: cell height 12, narrow characters 6 wide, wide (CJK) characters 12 wide.
// Header: 12 + 8 = 20 high; an item is its caption's width + 12 long, from x = 2.

class TabControlTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    parent.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
      if (msg != WM_NOTIFY) return false;
      auto* hdr = reinterpret_cast<NMHDR*>(lParam);
      if (hdr->idFrom != kTabId) return false;
      codes.push_back(hdr->code);
      if (hdr->code == TCN_SELCHANGING && refuse) {
        *result = 1;
        return true;
      }
      return false;
    };
    ASSERT_TRUE(parent.CreateTop(0, 0, 400, 200));
    tab = std::make_unique<CXTPTabControl>();
    ASSERT_TRUE(tab->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 100), &parent, kTabId));
  }
  void TearDown() override {
    tab.reset();
    parent.DestroyWindow();
  }

  void Click(CPoint pt) { tab->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); }
  static CRect RectIn(CWnd* parent, CWnd* child) {
    CRect rc;
    child->GetWindowRect(&rc);
    parent->ScreenToClient(&rc);
    return rc;
  }

  CRecordingWnd parent{"parent"};
  std::unique_ptr<CXTPTabControl> tab;
  std::vector<UINT> codes;
  bool refuse = false;
};

TEST_F(TabControlTest, SelectionNotifiesTheOwnerAndShowsOnlyTheSelectedItemsWindow) {
  std::vector<std::unique_ptr<CRecordingWnd>> pages;
  for (int i = 0; i < 3; ++i) {
    pages.push_back(std::make_unique<CRecordingWnd>("page" + std::to_string(i)));
    ASSERT_TRUE(pages[i]->CreateChild(tab.get(), 100 + i, 0, 0, 10, 10));
    tab->InsertItem(i, ("P" + std::to_string(i)).c_str(), pages[i]->m_hWnd);
  }
  // Nothing is selected until someone selects: every window is hidden.
  EXPECT_EQ(tab->GetCurSel(), -1);
  for (auto& p : pages) EXPECT_FALSE(p->IsWindowVisible());
  EXPECT_TRUE(codes.empty());

  tab->SetCurSel(1);
  EXPECT_EQ(codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
  EXPECT_EQ(tab->GetCurSel(), 1);
  EXPECT_EQ(tab->GetSelectedItem(), tab->GetItem(1));
  EXPECT_TRUE(tab->GetItem(1)->IsSelected());
  EXPECT_FALSE(pages[0]->IsWindowVisible());
  EXPECT_TRUE(pages[1]->IsWindowVisible());
  EXPECT_FALSE(pages[2]->IsWindowVisible());
  // The selected window fills the client area under the header.
  EXPECT_EQ(RectIn(tab.get(), pages[1].get()), CRect(0, 20, 300, 100));
  EXPECT_EQ(tab->GetTabClientRect(), CRect(0, 20, 300, 100));

  // Selecting the selected item again says nothing.
  codes.clear();
  tab->SetCurSel(1);
  EXPECT_TRUE(codes.empty());

  // A click selects; the windows follow.
  Click(tab->GetItem(2)->GetRect().CenterPoint());
  EXPECT_EQ(tab->GetCurSel(), 2);
  EXPECT_EQ(codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
  EXPECT_FALSE(pages[1]->IsWindowVisible());
  EXPECT_TRUE(pages[2]->IsWindowVisible());

  // Deleting the selected item leaves nothing selected; the window stays the creator's.
  EXPECT_TRUE(tab->DeleteItem(2));
  EXPECT_EQ(tab->GetItemCount(), 2);
  EXPECT_EQ(tab->GetCurSel(), -1);
  EXPECT_TRUE(::IsWindow(pages[2]->m_hWnd));
  EXPECT_FALSE(tab->DeleteItem(5));
  EXPECT_EQ(tab->FindIndex(tab->GetItem(1)), 1);

  // The window of an item given later is placed when the item is selected.
  tab->GetItem(0)->SetHandle(pages[2]->m_hWnd);
  tab->SetCurSel(0);
  EXPECT_TRUE(pages[2]->IsWindowVisible());
  EXPECT_FALSE(pages[0]->IsWindowVisible());

  tab->DeleteAllItems();
  EXPECT_EQ(tab->GetItemCount(), 0);
  EXPECT_EQ(tab->GetSelectedItem(), nullptr);
}

TEST_F(TabControlTest, ARefusedSelChangingKeepsTheSelection) {
  tab->InsertItem(0, "A");
  tab->InsertItem(1, "B");
  tab->SetCurSel(0);
  refuse = true;
  codes.clear();
  Click(tab->GetItem(1)->GetRect().CenterPoint());
  EXPECT_EQ(tab->GetCurSel(), 0);
  EXPECT_EQ(codes, std::vector<UINT>{TCN_SELCHANGING});
  tab->SetCurSel(1);
  EXPECT_EQ(tab->GetCurSel(), 0);

  // Disabled and hidden items are not selected by clicks.
  refuse = false;
  tab->GetItem(1)->SetEnabled(FALSE);
  Click(tab->GetItem(1)->GetRect().CenterPoint());
  EXPECT_EQ(tab->GetCurSel(), 0);
}

TEST_F(TabControlTest, ItemsAreLaidOutFromTheirCaptionsAndHitTested) {
  tab->InsertItem(0, "ab");     // 2 x 6 + 12 = 24
  tab->InsertItem(1, "Quote");  // 5 x 6 + 12 = 42
  tab->InsertItem(2, "國");     // 12 + 12 = 24
  EXPECT_EQ(tab->GetHeaderRect(), CRect(0, 0, 300, 20));
  EXPECT_EQ(tab->GetItem(0)->GetRect(), CRect(2, 0, 26, 20));
  EXPECT_EQ(tab->GetItem(1)->GetRect(), CRect(26, 0, 68, 20));
  EXPECT_EQ(tab->GetItem(2)->GetRect(), CRect(68, 0, 92, 20));

  EXPECT_EQ(tab->HitTest(CPoint(2, 5)), tab->GetItem(0));
  EXPECT_EQ(tab->HitTest(CPoint(26, 19)), tab->GetItem(1));
  EXPECT_EQ(tab->HitTest(CPoint(91, 0)), tab->GetItem(2));
  EXPECT_EQ(tab->HitTest(CPoint(92, 5)), nullptr);
  EXPECT_EQ(tab->HitTest(CPoint(30, 20)), nullptr);  // the client area
  EXPECT_EQ(tab->HitTest(CPoint(1, 5)), nullptr);    // the indent

  // A hidden item takes no room; a caption change moves the items after it.
  tab->GetItem(1)->SetVisible(FALSE);
  EXPECT_TRUE(tab->GetItem(1)->GetRect().IsRectEmpty());
  EXPECT_EQ(tab->GetItem(2)->GetRect(), CRect(26, 0, 50, 20));
  EXPECT_EQ(tab->HitTest(CPoint(30, 5)), tab->GetItem(2));
  tab->GetItem(0)->SetCaption("abcd");
  EXPECT_EQ(tab->GetItem(2)->GetRect(), CRect(38, 0, 62, 20));

  // Tabs along the bottom, a top margin of 1 in the header.
  tab->GetPaintManager()->GetAppearanceSet()->m_rcHeaderMargin = CRect(0, 1, 0, 0);
  tab->SetPosition(xtpTabPositionBottom);
  EXPECT_EQ(tab->GetHeaderRect(), CRect(0, 79, 300, 100));
  EXPECT_EQ(tab->GetTabClientRect(), CRect(0, 0, 300, 79));
  EXPECT_EQ(tab->GetItem(0)->GetRect(), CRect(2, 80, 38, 100));

  // Vertical tabs along the left edge (the top margin still applies).
  tab->SetPosition(xtpTabPositionLeft);
  EXPECT_EQ(tab->GetHeaderRect(), CRect(0, 0, 20, 100));
  EXPECT_EQ(tab->GetItem(0)->GetRect(), CRect(0, 3, 20, 39));
  EXPECT_EQ(tab->GetTabClientRect(), CRect(20, 0, 300, 100));
}

TEST_F(TabControlTest, LayoutStylesShareTheHeaderLength) {
  struct Case {
    XTPTabLayoutStyle layout;
    int width;  // of the control
    std::vector<int> lengths;
  } cases[] = {
      {xtpTabLayoutAutoSize, 300, {24, 42, 24}},
      {xtpTabLayoutSizeToFit, 300, {100, 99, 99}},  // 298 available, odd pixels first
      {xtpTabLayoutFixed, 300, {70, 70, 70}},
      {xtpTabLayoutCompressed, 300, {24, 42, 24}},  // fits: as auto size
      {xtpTabLayoutCompressed, 47, {12, 21, 12}},   // 45 of 90: each scaled down
  };
  tab->InsertItem(0, "ab");
  tab->InsertItem(1, "Quote");
  tab->InsertItem(2, "國");
  // No scroll arrows for this table.
  tab->FindNavigateButton(xtpTabNavigateButtonLeft)->SetFlags(xtpTabNavigateButtonNone);
  tab->FindNavigateButton(xtpTabNavigateButtonRight)->SetFlags(xtpTabNavigateButtonNone);
  for (const Case& c : cases) {
    tab->MoveWindow(0, 0, c.width, 100);
    tab->SetLayoutStyle(c.layout);
    std::vector<int> lengths;
    int at = 2;
    for (int i = 0; i < 3; ++i) {
      CRect rc = tab->GetItem(i)->GetRect();
      EXPECT_EQ(rc.left, at) << c.layout << " item " << i;
      lengths.push_back(rc.Width());
      at = rc.right;
    }
    EXPECT_EQ(lengths, c.lengths) << "layout " << c.layout << " width " << c.width;
  }
}

TEST_F(TabControlTest, ScrollArrowsShowWhenTheItemsDoNotFitAndScrollItemByItem) {
  tab->MoveWindow(0, 0, 80, 100);
  tab->InsertItem(0, "ab");     // 24
  tab->InsertItem(1, "Quote");  // 42
  tab->InsertItem(2, "國");     // 24
  // 90 pixels of items in 78: two 14-pixel arrows at the end, 50 pixels for the items.
  CXTPTabManagerNavigateButton* left = tab->FindNavigateButton(xtpTabNavigateButtonLeft);
  CXTPTabManagerNavigateButton* right = tab->FindNavigateButton(xtpTabNavigateButtonRight);
  EXPECT_EQ(left->GetRect(), CRect(52, 0, 66, 20));
  EXPECT_EQ(right->GetRect(), CRect(66, 0, 80, 20));
  EXPECT_EQ(tab->GetItemsRect(), CRect(2, 0, 52, 20));
  EXPECT_FALSE(left->IsEnabled());
  EXPECT_TRUE(right->IsEnabled());

  Click(right->GetRect().CenterPoint());
  EXPECT_EQ(tab->GetScrollOffset(), 24);
  EXPECT_EQ(tab->GetItem(1)->GetRect(), CRect(2, 0, 44, 20));
  EXPECT_EQ(tab->GetCurSel(), -1);  // arrows do not select
  Click(right->GetRect().CenterPoint());
  EXPECT_EQ(tab->GetScrollOffset(), 40);  // no further than the last item's end
  EXPECT_FALSE(right->IsEnabled());
  EXPECT_TRUE(left->IsEnabled());
  // An item scrolled out of view cannot be hit.
  EXPECT_EQ(tab->HitTest(CPoint(3, 5)), tab->GetItem(1));
  Click(left->GetRect().CenterPoint());
  EXPECT_EQ(tab->GetScrollOffset(), 24);
  Click(left->GetRect().CenterPoint());
  EXPECT_EQ(tab->GetScrollOffset(), 0);

  // Selecting an item out of view scrolls it in.
  tab->SetCurSel(2);
  EXPECT_EQ(tab->GetItem(2)->GetRect().right, 52);

  // Buttons that never show give the items the whole header.
  left->SetFlags(xtpTabNavigateButtonNone);
  right->SetFlags(xtpTabNavigateButtonNone);
  tab->OnItemsChanged();
  EXPECT_TRUE(left->GetRect().IsRectEmpty());
  EXPECT_EQ(tab->GetScrollOffset(), 0);
  EXPECT_EQ(tab->GetItem(0)->GetRect(), CRect(2, 0, 26, 20));
}

// A strip that handles clicks itself, as the program's strips do.
class CClickStrip : public CXTPTabControl {
 public:
  void OnItemClick(CXTPTabManagerItem* pItem) override { clicked.push_back(pItem->GetIndex()); }
  std::vector<int> clicked;
};

TEST_F(TabControlTest, ADerivedStripGetsTheClicks) {
  CClickStrip strip;
  ASSERT_TRUE(strip.Create(WS_CHILD | WS_VISIBLE, CRect(0, 100, 300, 130), &parent, 5061));
  strip.InsertItem(0, "A");
  strip.InsertItem(1, "B")->SetData(42);
  EXPECT_EQ(strip.FindItem(42), strip.GetItem(1));
  EXPECT_EQ(strip.FindItem(7), nullptr);
  CPoint pt = strip.GetItem(1)->GetRect().CenterPoint();
  strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  EXPECT_EQ(strip.clicked, std::vector<int>{1});
  EXPECT_EQ(strip.GetCurSel(), -1);
}

TEST_F(TabControlTest, DrawsTheHeaderWithTheSelectedItemInItsColour) {
  tab->InsertItem(0, "ab");
  tab->InsertItem(1, "Quote");
  CXTPTabPaintManager* pm = tab->GetPaintManager();
  pm->GetColorSet()->clrButtonSelected = RGB(1, 2, 3);
  pm->GetColorSet()->clrButtonNormal = RGB(4, 5, 6);
  tab->SetCurSel(1);
  win::CDrawRecorder rec;
  rec.Listen(&tab->GetSurface());
  tab->Invalidate(FALSE);
  tab->UpdateWindow();
  rec.StopListening();

  std::vector<std::string> texts;
  for (const win::DrawRecord& r : rec.Find("DrawText")) {
    texts.push_back(r.text);
    if (r.text == "Quote") {
      EXPECT_EQ(r.rc, CRect(26, 0, 68, 20));
    }
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"ab", "Quote"})) << rec.Dump();
  bool selectedFill = false, normalFill = false;
  for (const win::DrawRecord& r : rec.Find("FillSolidRect")) {
    if (r.rc == CRect(26, 0, 68, 20) && r.colour == RGB(1, 2, 3)) selectedFill = true;
    if (r.rc == CRect(2, 0, 26, 20) && r.colour == RGB(4, 5, 6)) normalFill = true;
  }
  EXPECT_TRUE(selectedFill) << rec.Dump();
  EXPECT_TRUE(normalFill) << rec.Dump();
}

}  // namespace

// The standard font is the system's icon-title font until the program gives one of its own;
// the bold and vertical fonts follow the normal one, and the vertical positions measure with
// the vertical font.
TEST(TabPaintManagerTest, FontsFollowTheStandardFontOrTheProgramsOwn) {
  CXTPTabPaintManager pm;
  LOGFONT system{};
  ASSERT_TRUE(::SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof system, &system, 0));
  EXPECT_TRUE(pm.m_bUseStandardFont);
  EXPECT_STREQ(pm.GetFont().lfFaceName, system.lfFaceName);
  EXPECT_EQ(pm.GetBoldFont().lfWeight, FW_BOLD);
  EXPECT_EQ(pm.GetVerticalFont(FALSE).lfEscapement, 2700);
  EXPECT_EQ(pm.GetVerticalFont(TRUE).lfWeight, FW_BOLD);

  LOGFONT own{};
  own.lfHeight = -20;
  std::snprintf(own.lfFaceName, LF_FACESIZE, "%s", "Arial");
  pm.SetFontIndirect(&own);
  pm.RefreshMetrics();
  EXPECT_FALSE(pm.m_bUseStandardFont);
  EXPECT_EQ(pm.GetFont().lfHeight, -20);
  EXPECT_EQ(pm.GetVerticalFont(FALSE).lfHeight, -20);
  EXPECT_STREQ(pm.GetBoldFont().lfFaceName, "Arial");

  // Another manager takes the fonts as they are (a derived manager's own vertical fonts too).
  CXTPTabPaintManager copy;
  copy.CopyFonts(pm);
  EXPECT_FALSE(copy.m_bUseStandardFont);
  EXPECT_EQ(copy.GetVerticalFont(TRUE).lfHeight, -20);

  pm.SetFontIndirect(nullptr);
  EXPECT_TRUE(pm.m_bUseStandardFont);
  EXPECT_EQ(pm.GetFont().lfHeight, system.lfHeight);
}
