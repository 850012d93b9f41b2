// Link grid panels: the grid arithmetic (rows, margin, key moves of both orders), where items
// are drawn and hit, hover against click, the chosen-item notice through the panel, scrolling,
// the font fitting of a resize, the title box and the navigation grid's message line.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/document/FontMgr2.h"
#include "qo/document/LinkGridPanel.h"
#include "qo/document/NavGridPanel.h"
#include "qoUI/FlatScrollbar.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"

namespace {

// ---- Arithmetic ----

TEST(LinkGridArithmeticTest, RowCountAndMargin) {
  EXPECT_EQ(LinkGridRowCount(10, 4), 3);
  EXPECT_EQ(LinkGridRowCount(8, 4), 2);
  EXPECT_EQ(LinkGridRowCount(0, 4), 0);
  EXPECT_EQ(LinkGridRowCount(5, 0), 0);

  struct Case {
    int width, columns, hint, margin;
  } cases[] = {
      {600, 4, 50, 100},  // wide: W / (C + 2)
      {600, 4, 120, 60},  // W / (C + 2) is under the hint: the rest centred
      {402, 4, 100, 2},   // (402 - 400) / 2 is 1: 2
      {400, 4, 100, 2},   // the cells fill the width: 2
      {600, 4, 0, 2},     // no hint yet
      {0, 4, 50, 2},     {600, 0, 50, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LinkGridMargin(c.width, c.columns, c.hint), c.margin)
        << c.width << " " << c.columns << " " << c.hint;
}

TEST(LinkGridArithmeticTest, KeyMovesOfBothOrders) {
  // 10 items, 4 columns (3 rows), 2 rows visible. Row-major: row 2 holds 8 and 9. Column-major
  // (3 rows): columns 0-2, 3-5, 6-8, 9.
  struct Case {
    bool column;
    UINT key;
    int from, to;  // -1: nothing happens
  } cases[] = {
      {false, VK_SPACE, 3, 4}, {false, VK_RIGHT, 9, 0}, {false, VK_DOWN, 1, 5},
      {false, VK_DOWN, 9, 1},  {false, VK_DOWN, 6, 2},  {false, VK_LEFT, 0, 9},
      {false, VK_UP, 5, 1},    {false, VK_UP, 1, 9},    {false, VK_UP, 3, 7},
      {false, VK_PRIOR, 9, 1}, {false, VK_PRIOR, 5, 1}, {false, VK_NEXT, 1, 9},
      {false, VK_NEXT, 3, 7},  {false, 'A', 3, -1},     {false, VK_RIGHT, -1, 0},
      {true, VK_SPACE, 9, 0},  {true, VK_DOWN, 2, 3},   {true, VK_UP, 0, 9},
      {true, VK_RIGHT, 1, 4},  {true, VK_RIGHT, 7, 1},  {true, VK_RIGHT, 9, 0},
      {true, VK_LEFT, 4, 1},   {true, VK_LEFT, 0, 9},   {true, VK_LEFT, 2, 8},
      {true, VK_PRIOR, 5, 3},  {true, VK_PRIOR, 3, -1}, {true, VK_NEXT, 3, 5},
      {true, VK_NEXT, 9, -1},  {true, VK_NEXT, 6, 8},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LinkGridKeyTarget(c.key, c.from, 10, 4, 3, 2, c.column), c.to)
        << (c.column ? "column" : "row") << " key " << c.key << " from " << c.from;
  // Without columns or items nothing moves.
  EXPECT_EQ(LinkGridKeyTarget(VK_SPACE, 0, 10, 0, 0, 2, false), -1);
  EXPECT_EQ(LinkGridKeyTarget(VK_SPACE, -1, 0, 4, 0, 2, false), -1);
}

// ---- Windows ----

// The owner of a panel: records the notices it gets.
class CGridOwner : public CWnd {
 public:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    const auto* nm = reinterpret_cast<const NMLINKGRID*>(lParam);
    notices.push_back({static_cast<UINT>(wParam), nm->hdr.hwndFrom, nm->hdr.code, nm->nItem});
    *pResult = 77;
    return TRUE;
  }
  struct Notice {
    UINT id;
    HWND from;
    UINT code;
    int item;
  };
  std::vector<Notice> notices;
};

constexpr COLORREF kBack = RGB(250, 250, 250);
constexpr COLORREF kText = RGB(0, 0, 200);
constexpr COLORREF kHighlight = RGB(200, 0, 0);

template <class Panel>
class GridPanelTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(
        m_owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 420, 400, nullptr, 0));
    m_panel = std::make_unique<Panel>();
    ASSERT_TRUE(m_panel->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0),
                                &m_owner, kLinkGridPanelId));
    m_panel->SetColors(0, kBack, RGB(0, 0, 0), RGB(0, 128, 0), kText, 255, 0, 0, 0, 0, kHighlight);
  }
  void TearDown() override {
    m_panel.reset();
    if (m_owner.GetSafeHwnd()) m_owner.DestroyWindow();
  }
  void Fill(int n, int columns) {
    for (int i = 0; i < n; ++i) {
      m_panel->AddItemName("Item" + std::to_string(i));
      m_panel->AddItemAddress("page://" + std::to_string(i));
    }
    m_panel->SetColumnCount(columns);
    m_panel->UpdateRowCount();
    m_panel->SetFontSizes(0, 0);
  }
  void Place(int cx, int cy) { m_panel->MoveWindow(0, 0, cx, cy, TRUE); }
  CLinkGridBase* Grid() const { return m_panel->GetGrid(); }
  CPoint CentreOf(int item) const { return Grid()->GetItemRect(item).CenterPoint(); }
  // The texts the grid draws, with their colours.
  std::vector<win::DrawRecord> DrawnTexts() {
    CRect rc;
    Grid()->GetClientRect(&rc);
    win::CDrawRecorder rec;
    CDC dc;
    EXPECT_TRUE(dc.CreateRecordingDC(&rec, rc.Width(), rc.Height()));
    Grid()->Draw(&dc);
    return rec.Find("DrawText");
  }

  CGridOwner m_owner;
  std::unique_ptr<Panel> m_panel;
};

using LinkGridTest = GridPanelTest<CLinkGridPanel>;
using NavGridTest = GridPanelTest<CNavGridPanel>;

TEST_F(LinkGridTest, ItemsRefuseEmptyTextsAndGetItemKeepsAShortAddress) {
  EXPECT_FALSE(m_panel->AddItemName(""));
  EXPECT_FALSE(m_panel->AddItemAddress(""));
  m_panel->AddItemName("A");
  m_panel->AddItemName("B");
  m_panel->AddItemAddress("page://a");
  std::string name, address = "kept";
  ASSERT_TRUE(m_panel->GetItem(1, name, address));
  EXPECT_EQ(name, "B");
  EXPECT_EQ(address, "kept");
  EXPECT_FALSE(m_panel->GetItem(2, name, address));
  EXPECT_FALSE(m_panel->SetSelection(2));
  EXPECT_TRUE(m_panel->SetSelection(1));
}

TEST_F(LinkGridTest, RowMajorPlacesItemNineInRowTwoColumnOne) {
  Fill(10, 4);
  Place(420, 400);
  EXPECT_EQ(Grid()->GetRowCount(), 3);
  const int cw = Grid()->GetColumnWidth();
  const int rh = Grid()->GetRowHeight();
  ASSERT_GT(rh, 20);
  const CRect cell = Grid()->GetItemRect(9);
  EXPECT_EQ(cell.left, Grid()->GetMargin() + cw);
  EXPECT_EQ(cell.top, 2 + 2 * rh);
  CRect hit;
  EXPECT_EQ(Grid()->HitTest(cell.CenterPoint(), &hit), 9);
  EXPECT_EQ(hit, cell);
  // Row 2, columns 2 and 3 hold nothing.
  EXPECT_EQ(Grid()->HitTest(CPoint(cell.left + cw + 3, cell.top + 3), nullptr), -1);
  EXPECT_EQ(Grid()->HitTest(CPoint(1, 1), nullptr), -1);
}

TEST_F(NavGridTest, ColumnMajorPlacesItemNineInColumnThreeRowZero) {
  Fill(10, 4);
  Place(420, 400);
  const int cw = Grid()->GetColumnWidth();
  const CRect cell = Grid()->GetItemRect(9);
  EXPECT_EQ(cell.left, Grid()->GetMargin() + 3 * cw);
  EXPECT_EQ(cell.top, 2);
  EXPECT_EQ(Grid()->HitTest(cell.CenterPoint(), nullptr), 9);
  EXPECT_EQ(Grid()->HitTest(CentreOf(4), nullptr), 4);
}

TEST_F(LinkGridTest, HoverHighlightsAndOnlyAClickOrEnterNotifies) {
  Fill(10, 4);
  Place(420, 400);
  Grid()->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(CentreOf(2).x, CentreOf(2).y));
  EXPECT_EQ(Grid()->GetSelection(), 2);
  EXPECT_TRUE(m_owner.notices.empty());

  Grid()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(CentreOf(5).x, CentreOf(5).y));
  ASSERT_EQ(m_owner.notices.size(), 1u);
  EXPECT_EQ(m_owner.notices[0].id, kLinkGridPanelId);
  EXPECT_EQ(m_owner.notices[0].from, m_panel->GetSafeHwnd());
  EXPECT_EQ(m_owner.notices[0].code, 0u);
  EXPECT_EQ(m_owner.notices[0].item, 5);
  EXPECT_EQ(Grid()->GetSelection(), 5);

  Grid()->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_EQ(m_owner.notices.size(), 2u);
  EXPECT_EQ(m_owner.notices[1].item, 5);
}

TEST_F(LinkGridTest, AnEmptyGridDrawsOnlyItsBackgroundAndIgnoresClicksAndKeys) {
  Fill(0, 4);
  Place(420, 400);
  EXPECT_TRUE(DrawnTexts().empty());
  Grid()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 10));
  Grid()->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  Grid()->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_TRUE(m_owner.notices.empty());
  EXPECT_EQ(Grid()->GetSelection(), -1);
}

TEST_F(LinkGridTest, CurrentItemInHighlightColourAndRowsNearTheBottomLeftOut) {
  Fill(10, 4);
  Place(420, 400);
  const int rh = Grid()->GetRowHeight();
  CRect rc;
  Grid()->GetClientRect(&rc);
  m_panel->SetSelection(6);
  std::vector<win::DrawRecord> texts = DrawnTexts();
  ASSERT_EQ(texts.size(), 10u);
  for (const win::DrawRecord& t : texts)
    EXPECT_EQ(t.colour, t.text == "Item6" ? kHighlight : kText) << t.text;
  // Each text sits in its cell less 4 pixels on every side.
  CRect inner = Grid()->GetItemRect(6);
  inner.DeflateRect(4, 4);
  EXPECT_EQ(texts[6].rc, inner);

  // A grid exactly two rows and 3 pixels high: the third row would end 1 pixel above the bottom.
  CRect window;
  Grid()->GetWindowRect(&window);
  m_owner.ScreenToClient(&window);
  Grid()->MoveWindow(window.left, window.top, window.Width(), 2 + 3 * rh + 1, TRUE);
  texts = DrawnTexts();
  EXPECT_EQ(texts.size(), 8u);
  Grid()->MoveWindow(window.left, window.top, window.Width(), 2 + 3 * rh + 2, TRUE);
  EXPECT_EQ(DrawnTexts().size(), 10u);
}

TEST_F(LinkGridTest, RowsThatDoNotFitShowTheBarAndScrollByWholeRows) {
  Fill(200, 4);  // 50 rows
  Place(420, 400);
  ASSERT_TRUE(m_panel->GetVertBar()->GetStyle() & WS_VISIBLE);
  const SCROLLINFO& state = m_panel->GetVertState();
  const int page = static_cast<int>(state.nPage);
  ASSERT_GT(page, 0);
  ASSERT_LT(page, 50);
  EXPECT_EQ(state.nMax, 49);
  CRect grid;
  Grid()->GetClientRect(&grid);
  EXPECT_EQ(grid.Width(), 420 - kLinkGridBarWidth);

  m_panel->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  EXPECT_EQ(Grid()->GetFirstRowOffset(), 4);
  // A page down near the end stops at the last full page.
  m_panel->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
  const int expected = 49 < 1 + 2 * page ? 50 - page : 1 + page;
  EXPECT_EQ(m_panel->GetVertState().nPos, expected);
  EXPECT_EQ(Grid()->GetFirstRowOffset(), expected * 4);
  m_panel->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEUP, 0), 0);
  m_panel->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEUP, 0), 0);
  EXPECT_EQ(Grid()->GetFirstRowOffset(), 0);
  // Moving the current item to the last item brings its row into view as the last shown row.
  m_panel->SetSelection(0);
  Grid()->SendMessage(WM_KEYDOWN, VK_LEFT, 0);  // 0 -> 199, in row 49
  EXPECT_EQ(Grid()->GetSelection(), 199);
  EXPECT_EQ(Grid()->GetFirstRowOffset() / 4, 49 - Grid()->GetVisibleRows() + 1);
  EXPECT_FALSE(Grid()->GetItemRect(199).IsRectEmpty());

  // All rows fit again: the bar goes and the grid starts at the top.
  Place(420, 400 + 50 * Grid()->GetRowHeight());
  EXPECT_FALSE(m_panel->GetVertBar()->GetStyle() & WS_VISIBLE);
  EXPECT_EQ(Grid()->GetFirstRowOffset(), 0);
}

TEST_F(NavGridTest, ScrollMovesTheFirstRowOfEveryColumnAndKeysMakeTheRowFirst) {
  Fill(200, 4);  // 50 rows in each column
  Place(420, 400);
  ASSERT_TRUE(m_panel->GetVertBar()->GetStyle() & WS_VISIBLE);
  m_panel->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  EXPECT_EQ(Grid()->GetFirstRowOffset(), 1);
  EXPECT_EQ(Grid()->HitTest(CPoint(Grid()->GetMargin() + 3, 2 + 3), nullptr), 1);
  m_panel->SetSelection(1);
  m_panel->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), 0);
  // Up to item 199 (the bottom of the last column): below the shown rows, so its row becomes
  // the first (as far as the range lets it).
  Grid()->SendMessage(WM_KEYDOWN, VK_UP, 0);  // 1 -> 0
  Grid()->SendMessage(WM_KEYDOWN, VK_UP, 0);  // 0 -> 199
  EXPECT_EQ(Grid()->GetSelection(), 199);
  const int maxFirst = 50 - static_cast<int>(m_panel->GetVertState().nPage);
  EXPECT_EQ(Grid()->GetFirstRowOffset(), std::min(49, maxFirst));
}

class LinkGridFontTest : public LinkGridTest {
 protected:
  void SetUp() override {
    LinkGridTest::SetUp();
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
  }
  void TearDown() override {
    LinkGridTest::TearDown();
    GetFontMgr2()->Term();
  }
};

TEST_F(LinkGridFontTest, ANarrowWindowShrinksTheFontAndAWideOneLetsItGrow) {
  for (int i = 0; i < 8; ++i) {
    m_panel->AddItemName("A rather long item name " + std::to_string(i));
    m_panel->AddItemAddress("page://" + std::to_string(i));
  }
  m_panel->SetColumnCount(4);
  m_panel->UpdateRowCount();
  m_panel->SetFontSizes(GetFontMgr2()->GetLargestFontSize(), 12);
  Place(300, 400);
  const int narrow = *Grid()->GetFontSetting().GetSize();
  EXPECT_LT(narrow, GetFontMgr2()->GetLargestFontSize());
  EXPECT_TRUE(!Grid()->GetFontSetting().CanSizeDown() || 4 * Grid()->GetCellHint() + 4 < 300)
      << narrow;
  Place(2400, 400);
  const int wide = *Grid()->GetFontSetting().GetSize();
  EXPECT_GT(wide, narrow);

  // The owners hand the largest size again when their items change: it is fitted at once,
  // without waiting for the next resize.
  Place(300, 400);
  ASSERT_EQ(*Grid()->GetFontSetting().GetSize(), narrow);
  m_panel->SetFontSizes(GetFontMgr2()->GetLargestFontSize(), 12);
  EXPECT_EQ(*Grid()->GetFontSetting().GetSize(), narrow);
}

TEST_F(LinkGridTest, ATitleWiderThanThePanelIsBoxedFourPixelsIn) {
  Fill(4, 4);
  m_panel->SetTitle(std::string(200, 'W'));
  Place(200, 300);
  CClientDC dc(m_panel.get());
  const CRect box = m_panel->GetTitleRect(&dc, 200);
  EXPECT_EQ(box.left, 4);
  EXPECT_EQ(box.right, 196);
  EXPECT_EQ(box.top, 24);
  m_panel->SetTitle("T");
  const CRect narrow = m_panel->GetTitleRect(&dc, 200);
  EXPECT_EQ(narrow.left, Grid()->GetMargin());
  EXPECT_EQ(narrow.right, 200 - Grid()->GetMargin());
}

TEST_F(NavGridTest, MessageLineIgnoresMouseUntilItemsComeAndSameItemsIsExact) {
  m_panel->ShowMessage("");
  m_panel->SetColumnCount(2);
  m_panel->UpdateRowCount();
  m_panel->SetFontSizes(0, 0);
  Place(420, 400);
  std::string name, address;
  ASSERT_TRUE(m_panel->GetItem(0, name, address));
  EXPECT_EQ(name, win::LoadStringText(kNavGridDefaultMessageId));
  EXPECT_TRUE(Grid()->IsMessageMode());
  Grid()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
  Grid()->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(m_owner.notices.empty());

  m_panel->ClearItemNames();
  m_panel->ClearItemAddresses();
  m_panel->AddItemName("A");
  m_panel->AddItemAddress("page://a");
  EXPECT_FALSE(Grid()->IsMessageMode());
  EXPECT_TRUE(m_panel->HasSameItems({"A"}, {"page://a"}));
  EXPECT_FALSE(m_panel->HasSameItems({"a"}, {"page://a"}));
  EXPECT_FALSE(m_panel->HasSameItems({"A"}, {}));
  EXPECT_FALSE(m_panel->HasSameItems({"A", "B"}, {"page://a", "page://b"}));
}

}  // namespace
