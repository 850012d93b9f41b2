/*
 * Drives a column grid through real window messages and checks its layout, its hit tests, the
 * notices it sends its parent and the pixels it paints. The fixture nests the grid in a recording
 * parent inside a main frame, and the parent's handler turns each WM_NOTIFY into an entry of a
 * list the tests compare. Expected rectangles follow from a 12-pixel text height and the column
 * widths, so changing either shifts the numbers throughout. A test calls Make first, then acts on
 * the grid, then reads column records, notices or the grid's surface.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qo/document/ColorScheme.h"
#include "qo/quote/ColumnGridWnd.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/Surface.h"

namespace {

constexpr COLORREF kBack = RGB(255, 255, 255);
constexpr UINT kGridId = 77;

// A grid with 12-pixel text whose cells are filled in a colour of their column.
class CTestGrid : public CColumnGridWnd {
 public:
  // The colour depends on the column alone, so a sampled pixel tells which column was painted
  // there but not which row. Column 0 gives RGB(10, 100, 50) and column 2 gives RGB(30, 100, 50).
  // The red part fits a byte up to column 24; column 25 would give 260 and wrap to 4.
  static COLORREF CellColour(int nColumn) { return RGB(10 * (nColumn + 1), 100, 50); }
  // The fixed text height makes the geometry predictable: with it the header is 18 pixels high and
  // a row 15, so row n starts at 18 + 15 * n.
  int GetTextHeight() const override { return 12; }
  void DrawBackground(CDC* pDC, const CRect& rect) override { pDC->FillSolidRect(&rect, kBack); }
  void DrawCell(int /*nRow*/, int nColumn, const CRect& rect, CDC* pDC) override {
    pDC->FillSolidRect(&rect, CellColour(nColumn));
  }
  const Column& At(int n) const { return ColumnAt(n); }
};

// What a and b hold depends on the code. For 8063 (header click) and 8064 (border drag) a is the
// grid's id and b a column. For 8065 (body click) b is the row, and a click below the last row
// gives a = 0 and b = -1. For 8066 (drag finished) a is the new width and b the resized column.
struct Notice {
  UINT code;
  UINT_PTR a;
  int b;
};

// With the default widths, columns 0 and 1 cover x 0 to 40, column 2 covers 40 to 70 and column 3
// covers 70 to 100. Column 4 then starts at the right edge and keeps a single pixel, 100 to 101,
// and column 5 has no room. Most coordinates in the tests come from these edges.
class ColumnGridWndTest : public UiTest {
 protected:
  // Two fixed columns of 20 and four scrolled ones of 30 in a 100 x 107 grid.
  void Make(std::vector<int> widths = {20, 20, 30, 30, 30, 30}) {
    m_parent = std::make_unique<CRecordingWnd>("parent");
    // The notice code travels in wParam, while lParam points to the record with a and b. The
    // values are copied into m_notices during the call, so the tests don't depend on the record's
    // lifetime.
    m_parent->onMessage = [this](CRecordingWnd&, UINT msg, WPARAM wParam, LPARAM lParam,
                                 LRESULT*) {
      if (msg == WM_NOTIFY) {
        const auto* rec = reinterpret_cast<const NMCOLUMNGRID*>(lParam);
        m_notices.push_back({static_cast<UINT>(wParam), rec->a, rec->b});
      }
      return false;
    };
    m_frame = new CTestMainFrameHost;
    ASSERT_TRUE(m_frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    ASSERT_TRUE(m_parent->CreateChild(m_frame, 1, 0, 0, 300, 200));
    m_grid = std::make_unique<CTestGrid>();
    ASSERT_TRUE(m_grid->Create(m_parent.get(), CRect(0, 0, 100, 107), kGridId));
    for (int w : widths) m_grid->AddColumn("c", w, TRUE);
    // Tests read the column rectangles straight from the records, so the layout is marked stale
    // once the last column is in.
    m_grid->SetDirty();
  }
  // Coordinates are relative to the grid's client area. SendMessage returns after the grid has
  // handled the message, so resulting notices are already in m_notices. Button releases pass 0 as
  // flags, since the left button is no longer down then.
  void Send(UINT msg, int x, int y, UINT flags = MK_LBUTTON) {
    m_grid->SendMessage(msg, flags, MAKELPARAM(x, y));
  }
  CRect Rect(int n) const { return m_grid->At(n).rect; }
  std::vector<UINT> Codes() const {
    std::vector<UINT> codes;
    for (const Notice& n : m_notices) codes.push_back(n.code);
    return codes;
  }

  void TearDown() override {
    // Windows go from the innermost outwards: the grid is a child of m_parent, which is a child of
    // m_frame. The frame is destroyed through its window and not deleted here, because it frees
    // itself.
    m_grid.reset();
    m_parent.reset();
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    UiTest::TearDown();
  }

  CTestMainFrameHost* m_frame = nullptr;  // deletes itself with its window
  std::unique_ptr<CRecordingWnd> m_parent;
  std::unique_ptr<CTestGrid> m_grid;
  std::vector<Notice> m_notices;
};

TEST_F(ColumnGridWndTest, ColumnRecordsAndWidths) {
  Make({});
  // AddColumn returns the new number of columns, so the first call gives 1 and the last 200. At
  // 200 the grid is full: the next call returns -1 and leaves the count alone.
  for (int i = 0; i < 200; ++i) ASSERT_EQ(m_grid->AddColumn("c", 30, TRUE), i + 1);
  EXPECT_EQ(m_grid->AddColumn("extra", 30, TRUE), -1);
  EXPECT_EQ(m_grid->GetColumnCount(), 200);

  EXPECT_EQ(m_grid->RemoveAllColumns(), 1);
  // GetColumn accepts indexes from 0 up to and including the column count, except that an empty
  // grid refuses even 0. With one column, 0 and 1 succeed and 2 fails.
  CColumnGridWnd::Column c;
  EXPECT_FALSE(m_grid->GetColumn(0, &c));  // no columns
  m_grid->AddColumn("first", 40, TRUE);
  EXPECT_TRUE(m_grid->GetColumn(0, &c));
  EXPECT_EQ(c.title, "first");
  EXPECT_EQ(c.width, 40);
  EXPECT_TRUE(m_grid->GetColumn(1, &c));  // the record after the last one
  EXPECT_FALSE(m_grid->GetColumn(2, &c));
  EXPECT_FALSE(m_grid->GetColumn(-1, &c));
  EXPECT_FALSE(m_grid->GetColumn(0, nullptr));

  // A width below 10 is raised and repaints even without asking.
  m_grid->UpdateWindow();
  CRect update;
  // Pending painting was flushed just before, so an update rectangle found now can only come from
  // this call. The width 4 is raised to 10, and that correction invalidates although the repaint
  // argument is FALSE.
  EXPECT_TRUE(m_grid->SetColumnWidth(0, 4, FALSE));
  EXPECT_EQ(m_grid->At(0).width, 10);
  EXPECT_TRUE(m_grid->GetUpdateRect(&update));
  m_grid->UpdateWindow();
  // A width of 25 needs no correction, so FALSE is honoured and the update region stays empty.
  EXPECT_TRUE(m_grid->SetColumnWidth(0, 25, FALSE));
  EXPECT_FALSE(m_grid->GetUpdateRect(&update));
  EXPECT_FALSE(m_grid->SetColumnWidth(200, 25, TRUE));
  std::vector<UINT> widths;
  m_grid->GetColumnWidths(&widths);
  EXPECT_EQ(widths, std::vector<UINT>({25}));
  // A refused count leaves the previous one, 2, in force.
  EXPECT_FALSE(m_grid->SetFixedColumnCount(-1));
  EXPECT_EQ(m_grid->GetFixedColumnCount(), 2);
}

TEST_F(ColumnGridWndTest, HeaderRowHeightsAndVisibleRows) {
  Make();
  EXPECT_EQ(m_grid->GetHeaderHeight(), 18);
  EXPECT_EQ(m_grid->GetRowHeight(), 15);
  EXPECT_EQ(m_grid->GetVisibleRowCount(), 5);  // (107 - 18) / 15
  // A height passed in replaces the window's own: (33 - 18) / 15 is 1, and 10 is less than the
  // header, which gives 0 and not a negative count.
  EXPECT_EQ(m_grid->GetVisibleRowCount(33), 1);
  EXPECT_EQ(m_grid->GetVisibleRowCount(10), 0);
  // The flag lives in the main frame, and the grid picks it up on the next query without being
  // told. It adds one pixel to the usable height, enough here to turn 89 / 15 = 5 into 90 / 15 =
  // 6.
  m_frame->m_bMode2 = TRUE;
  EXPECT_EQ(m_grid->GetVisibleRowCount(), 6);  // (107 - 18 + 1) / 15
  m_frame->m_bMode2 = FALSE;

  // Outside every main frame no row is shown.
  CRecordingWnd top("top");
  ASSERT_TRUE(top.CreateTop(0, 0, 300, 200));
  CTestGrid loose;
  ASSERT_TRUE(loose.Create(&top, CRect(0, 0, 100, 107), kGridId));
  loose.AddColumn("c", 20, TRUE);
  loose.SetDirty();
  EXPECT_EQ(loose.GetVisibleRowCount(), 0);
  RECT none;
  EXPECT_FALSE(loose.GetRowRect(0, none));
  loose.DestroyWindow();
  RECT row;
  // Row 4 starts at 18 + 4 * 15 = 78 and ends at 93. Row 5 is past the visible count, so the call
  // fails and also empties the rectangle passed in.
  ASSERT_TRUE(m_grid->GetRowRect(4, row));
  EXPECT_EQ(CRect(row), CRect(0, 78, 100, 93));
  EXPECT_FALSE(m_grid->GetRowRect(5, row));
  EXPECT_TRUE(CRect(row).IsRectEmpty());
  RECT cell;
  // The row comes before the column: row 1 gives y 33 to 48 and column 2 gives x 40 to 70.
  ASSERT_TRUE(m_grid->GetCellRect(1, 2, cell));
  EXPECT_EQ(CRect(cell), CRect(40, 33, 70, 48));
  EXPECT_FALSE(m_grid->GetCellRect(5, 2, cell));

  m_grid->SetHeaderShown(FALSE);
  m_grid->SetRowMargin(2);
  // The fixed value is not the whole row height: 20 with a margin of 2 gives 25.
  m_grid->SetRowHeightFixed(20);
  EXPECT_EQ(m_grid->GetHeaderHeight(), 0);
  EXPECT_EQ(m_grid->GetRowHeight(), 25);
}

// A geometry scope holds the values the grid computes without one, and a scope taken after a
// resize or a display-mode change holds the new ones.
TEST_F(ColumnGridWndTest, GeometryScopeFollowsResizeAndDisplayMode) {
  Make();
  struct Case {
    const char* what;
    int height;
    BOOL mode2;
    int rows;
    CRect lastRow;
  };
  // Rows are (height - 18) / 15, with one more pixel in mode 2. Height 140 gives 122 / 15 = 8 and
  // a last row at 18 + 7 * 15 = 123. At height 50 the extra pixel changes nothing, as 32 / 15 and
  // 33 / 15 are both 2. At 107 in mode 2 the last row ends at 108, one pixel below the window.
  const Case cases[] = {
      {"as made", 107, FALSE, 5, CRect(0, 78, 100, 93)},
      {"display mode 2", 107, TRUE, 6, CRect(0, 93, 100, 108)},
      {"taller", 140, FALSE, 8, CRect(0, 123, 100, 138)},
      {"shorter", 50, FALSE, 2, CRect(0, 33, 100, 48)},
      {"shorter in mode 2", 50, TRUE, 2, CRect(0, 33, 100, 48)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_frame->m_bMode2 = c.mode2;
    m_grid->MoveWindow(0, 0, 100, c.height, FALSE);
    // Runs three times per case: without a scope, inside one, and inside a nested one. Equal
    // results show that the held values match the computed ones.
    const auto check = [&] {
      EXPECT_EQ(m_grid->GetVisibleRowCount(), c.rows);
      RECT row;
      ASSERT_TRUE(m_grid->GetRowRect(c.rows - 1, row));
      EXPECT_EQ(CRect(row), c.lastRow);
      EXPECT_FALSE(m_grid->GetRowRect(c.rows, row));
      RECT header;
      m_grid->GetHeaderRect(header);
      EXPECT_EQ(CRect(header), CRect(0, 0, 100, 18));
      // An explicit height is still counted as asked.
      EXPECT_EQ(m_grid->GetVisibleRowCount(33), 1);
    };
    check();
    // Both scopes end with the loop body, so the next case changes the mode and the height while
    // no scope is holding values.
    const CColumnGridWnd::CGeometryScope scope(*m_grid);
    check();
    const CColumnGridWnd::CGeometryScope nested(*m_grid);
    check();
  }
  m_frame->m_bMode2 = FALSE;
}

TEST_F(ColumnGridWndTest, LayoutModes) {
  // Entry i of rects, shown and fully belongs to column i + 2, because the two fixed columns are
  // checked separately. A value of -1 in excluded leaves all columns in, and lastAfter is the last
  // visible column expected once the layout has run.
  struct Case {
    const char* name;
    int mode, lastVisible, excluded;
    std::vector<int> widths;
    std::vector<CRect> rects;  // of columns 2 to 5
    std::vector<int> shown, fully;
    int lastAfter;
  } cases[] = {
      // Left to right; the column passing the right edge is cut at width + 1 and stays shown.
      {"mode 1", 1, -1, -1, {30, 30, 30, 30},
       {{40, 0, 70, 18}, {70, 0, 100, 18}, {100, 0, 101, 18}, {}},
       {1, 1, 1, 0}, {1, 1, 1, 0}, -1},
      {"mode 1 without column 3", 1, -1, 3, {30, 30, 30, 30},
       {{40, 0, 70, 18}, {}, {70, 0, 100, 18}, {100, 0, 101, 18}},
       {1, 0, 1, 1}, {1, 0, 1, 1}, -1},
      // From the last visible column leftwards; the one crossing the fixed columns is cut there.
      {"mode 2", 2, 5, -1, {30, 30, 25, 30},
       {{}, {40, 0, 45, 18}, {45, 0, 70, 18}, {70, 0, 100, 18}},
       {0, 1, 1, 1}, {0, 1, 1, 1}, 5},
      // From the first scrolled column rightwards; the cut column becomes the last visible.
      {"mode 3", 3, -1, -1, {30, 30, 30, 30},
       {{40, 0, 70, 18}, {70, 0, 100, 18}, {100, 0, 101, 18}, {}},
       {1, 1, 1, 0}, {1, 1, 0, 0}, 4},
  };
  for (const Case& c : cases) {
    // Make replaces m_parent, so the previous grid has to go before the window it is a child of.
    m_grid.reset();
    std::vector<int> widths = {20, 20};
    widths.insert(widths.end(), c.widths.begin(), c.widths.end());
    Make(widths);
    if (c.excluded >= 0) m_grid->SetColumnIncluded(c.excluded, FALSE);
    m_grid->SetLayoutMode(c.mode);
    m_grid->SetLastVisibleColumn(c.lastVisible);
    // Mode, last visible column and exclusion are all set before the layout is made from them. In
    // the mode 2 case column 5 takes 70 to 100 and column 4, 25 wide, takes 45 to 70. Column 3
    // would start at 15, so it is cut to 40 to 45 and column 2 gets nothing.
    m_grid->SetDirty();
    EXPECT_EQ(Rect(0), CRect(0, 0, 20, 18)) << c.name;
    EXPECT_EQ(Rect(1), CRect(20, 0, 40, 18)) << c.name;
    for (int i = 0; i < 4; ++i) {
      const auto& col = m_grid->At(i + 2);
      // The rectangle of a hidden column is not compared, as only its shown flag matters.
      if (!c.rects[i].IsRectEmpty() || c.shown[i]) {
        EXPECT_EQ(col.rect, c.rects[i]) << c.name << i;
      }
      EXPECT_EQ(col.shown, c.shown[i]) << c.name << " shown " << i;
      EXPECT_EQ(col.fullyShown, c.fully[i]) << c.name << " fully " << i;
    }
    EXPECT_EQ(m_grid->GetLastVisibleColumn(), c.lastAfter) << c.name;
  }
}

TEST_F(ColumnGridWndTest, ResizeTurnsRightAnchoredIntoLeftToRight) {
  Make();
  m_grid->SetLayoutMode(2);
  m_grid->SetLastVisibleColumn(5);
  // At width 130, mode 3 lays the columns out from the left: 40 + 3 * 30 = 130. Column 5 therefore
  // begins exactly at the right edge and keeps one pixel.
  m_grid->MoveWindow(0, 0, 130, 107);
  EXPECT_EQ(m_grid->GetLayoutMode(), 3);
  EXPECT_EQ(Rect(5), CRect(130, 0, 131, 18));
  m_grid->MoveWindow(0, 0, 0, 107);  // a zero width keeps the layout
  EXPECT_EQ(Rect(5), CRect(130, 0, 131, 18));
}

TEST_F(ColumnGridWndTest, ScrollByOneColumn) {
  Make();
  // Left: at the fixed count the layout is made again; below it nothing scrolls.
  EXPECT_EQ(m_grid->ScrollColumn(1453), 1);
  EXPECT_EQ(m_grid->GetScrollColumn(), 2);
  // The scroll column may not go below the fixed count of 2. From 1 the call returns 0, from 2 it
  // returns 1 without moving, and from 3 it moves to 2.
  m_grid->SetScrollColumn(1);
  EXPECT_EQ(m_grid->ScrollColumn(1453), 0);
  m_grid->SetScrollColumn(3);
  EXPECT_EQ(m_grid->ScrollColumn(1453), 1);
  EXPECT_EQ(m_grid->GetScrollColumn(), 2);
  // A code that is neither 1452 nor 1453 still returns 1 but leaves the scroll column where it
  // was.
  EXPECT_EQ(m_grid->ScrollColumn(1234), 1);
  EXPECT_EQ(m_grid->GetScrollColumn(), 2);

  // Right, right-anchored: column 4 (cut at the edge) becomes the last visible and ends there.
  m_grid->SetLayoutMode(2);
  EXPECT_EQ(m_grid->ScrollColumn(1452), 1);
  EXPECT_EQ(m_grid->GetLastVisibleColumn(), 4);
  EXPECT_EQ(Rect(4), CRect(70, 0, 100, 18));
  EXPECT_EQ(Rect(3), CRect(40, 0, 70, 18));
  // Columns 3 and 4 fill the 60 pixels beside the fixed ones. Column 2 may be marked hidden or
  // have no width; either is accepted.
  EXPECT_FALSE(m_grid->At(2).shown && m_grid->At(2).rect.Width() > 0);
  // Then on to the last column.
  EXPECT_EQ(m_grid->ScrollColumn(1452), 1);
  EXPECT_EQ(m_grid->GetLastVisibleColumn(), 5);
  EXPECT_EQ(Rect(5), CRect(70, 0, 100, 18));
  // With the scroll column on the last index, 5, there is nothing further right and the call
  // returns 0.
  m_grid->SetScrollColumn(5);
  EXPECT_EQ(m_grid->ScrollColumn(1452), 0);
}

TEST_F(ColumnGridWndTest, BorderDragNotifiesAndLeavesTheWidthToTheOwner) {
  Make();
  Send(WM_LBUTTONDOWN, 21, 5);  // within 2 pixels of column 0's right edge
  EXPECT_TRUE(m_grid->IsResizing());
  EXPECT_EQ(CWnd::GetCapture(), m_grid.get());
  ASSERT_EQ(m_notices.size(), 1u);
  EXPECT_EQ(m_notices[0].code, 8064u);
  EXPECT_EQ(m_notices[0].a, kGridId);
  // In an 8064 notice b follows the pointer, not the dragged column: x = 21 lies in column 1
  // although column 0's edge was caught, and the move to x = 3 reports 0.
  EXPECT_EQ(m_notices[0].b, 1);

  Send(WM_MOUSEMOVE, 3, 50);
  Send(WM_LBUTTONUP, 3, 5, 0);
  EXPECT_FALSE(m_grid->IsResizing());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_EQ(Codes(), std::vector<UINT>({8064, 8064, 8066}));
  EXPECT_EQ(m_notices[1].b, 0);
  EXPECT_EQ(m_notices[2].a, 10u);  // 3 - 0, raised to 10
  EXPECT_EQ(m_notices[2].b, 0);
  // The release only reports the width; the record keeps 20 until the owner sets it.
  EXPECT_EQ(m_grid->At(0).width, 20);

  m_notices.clear();
  Send(WM_LBUTTONDOWN, 40, 5);
  Send(WM_LBUTTONUP, 65, 5, 0);
  EXPECT_EQ(m_notices.back().code, 8066u);
  EXPECT_EQ(m_notices.back().a, 45u);  // 65 - column 1's left
  EXPECT_EQ(m_notices.back().b, 1);

  // Not allowed: the press is a header click instead.
  m_notices.clear();
  m_grid->SetResizeAllowed(FALSE);
  Send(WM_LBUTTONDOWN, 21, 5);
  EXPECT_FALSE(m_grid->IsResizing());
  Send(WM_LBUTTONUP, 21, 5, 0);
  EXPECT_EQ(Codes(), std::vector<UINT>({8063}));
  EXPECT_EQ(m_notices[0].b, 1);
}

TEST_F(ColumnGridWndTest, CancelledDragTakesTheLineAsWidth) {
  Make();
  Send(WM_LBUTTONDOWN, 40, 5);
  Send(WM_MOUSEMOVE, 75, 50);
  // Cancelling takes the other path: the grid stores the width itself, 75 - 20 = 55, and sends no
  // 8066.
  m_grid->SendMessage(WM_CANCELMODE, 0, 0);
  EXPECT_EQ(m_grid->At(1).width, 55);
  EXPECT_FALSE(m_grid->IsResizing());
  EXPECT_EQ(Codes(), std::vector<UINT>({8064, 8064}));
}

TEST_F(ColumnGridWndTest, ResizeLineIsXoredAndErasedByTheNextOne) {
  Make();
  m_grid->Invalidate();
  m_grid->UpdateWindow();
  const win::CSurface& image = m_grid->GetSurface();
  const COLORREF at60 = image.GetPixel(60, 50);
  const COLORREF at80 = image.GetPixel(80, 50);
  // The drag is on column 1, which starts at x = 20. Drawing by XOR means that repeating a line
  // restores the pixels under it, so each move must first redraw the old position.
  Send(WM_LBUTTONDOWN, 40, 5);
  Send(WM_MOUSEMOVE, 60, 50);
  EXPECT_NE(image.GetPixel(60, 50), at60);
  EXPECT_NE(image.GetPixel(60, 0), image.GetPixel(59, 0));  // over the whole height
  Send(WM_MOUSEMOVE, 80, 50);
  EXPECT_EQ(image.GetPixel(60, 50), at60);
  EXPECT_NE(image.GetPixel(80, 50), at80);
  // Only the left button: no line.
  Send(WM_MOUSEMOVE, 90, 50, MK_LBUTTON | MK_SHIFT);
  EXPECT_NE(image.GetPixel(80, 50), at80);
  // The line stays at least 10 pixels right of the column's left.
  Send(WM_MOUSEMOVE, 5, 50);
  EXPECT_EQ(image.GetPixel(80, 50), at80);
  // The pointer at 5 is held to 20 + 10 = 30, which lies inside column 1, so a changed pixel there
  // is the line.
  EXPECT_NE(image.GetPixel(30, 50), CTestGrid::CellColour(1));
}

TEST_F(ColumnGridWndTest, ClicksOnHeaderBodyAndBorders) {
  Make();
  // A header cell released where it was pressed.
  Send(WM_LBUTTONDOWN, 50, 5);
  EXPECT_TRUE(m_grid->At(2).pressed);
  EXPECT_TRUE(m_grid->IsHeaderPressActive());
  Send(WM_LBUTTONUP, 55, 10, 0);
  EXPECT_FALSE(m_grid->At(2).pressed);
  ASSERT_EQ(Codes(), std::vector<UINT>({8063}));
  EXPECT_EQ(m_notices[0].a, kGridId);
  EXPECT_EQ(m_notices[0].b, 2);
  m_grid->ResetHeaderPress();
  EXPECT_FALSE(m_grid->IsHeaderPressActive());
  // Released elsewhere: nothing.
  m_notices.clear();
  Send(WM_LBUTTONDOWN, 50, 5);
  Send(WM_LBUTTONUP, 80, 5, 0);
  EXPECT_TRUE(m_notices.empty());

  // The body: the row under the point, or none below the last row.
  Send(WM_LBUTTONDOWN, 50, 35);
  Send(WM_LBUTTONUP, 50, 35, 0);
  Send(WM_LBUTTONDOWN, 50, 100);
  Send(WM_LBUTTONUP, 50, 100, 0);
  ASSERT_EQ(Codes(), std::vector<UINT>({8065, 8065}));
  EXPECT_EQ(m_notices[0].a, kGridId);
  EXPECT_EQ(m_notices[0].b, 1);
  EXPECT_EQ(m_notices[1].a, 0u);
  EXPECT_EQ(m_notices[1].b, -1);

  // A double click on a border.
  m_notices.clear();
  Send(WM_LBUTTONDBLCLK, 69, 5);
  ASSERT_FALSE(m_notices.empty());
  EXPECT_EQ(m_notices.back().code, 8067u);
  EXPECT_EQ(m_notices.back().b, 2);
}

TEST_F(ColumnGridWndTest, HitTests) {
  Make();
  int row = 0, column = 0;
  RECT rc;
  EXPECT_TRUE(m_grid->HitTest(75, 50, &row, &column, &rc));
  EXPECT_EQ(row, 2);
  EXPECT_EQ(column, 3);
  EXPECT_EQ(CRect(rc), CRect(70, 48, 100, 63));
  EXPECT_FALSE(m_grid->HitTest(75, 100, &row, &column, &rc));
  EXPECT_EQ(row, -1);
  EXPECT_EQ(column, -1);
  EXPECT_TRUE(m_grid->HitTestHeader(25, 3, &column, &rc));
  EXPECT_EQ(column, 1);
  EXPECT_FALSE(m_grid->HitTestHeader(25, 30, &column, &rc));
  EXPECT_TRUE(m_grid->IsPointInHeader(99, 17));
  EXPECT_FALSE(m_grid->IsPointInHeader(99, 18));
  struct Border {
    // A border is caught one pixel either side of a right edge: for the edge at 20, x = 19 and 21
    // hit while 18 and 22 miss. At x = 98 the answer is column 4, the one cut at the window's
    // right edge, and not column 3, which ends at 100.
    int x, column;
  } borders[] = {{18, -1}, {19, 0}, {21, 0}, {22, -1}, {71, 2}, {98, 4}};
  for (const Border& b : borders) {
    column = -1;
    EXPECT_EQ(m_grid->HitTestBorder(b.x, 5, &column), b.column >= 0) << b.x;
    EXPECT_EQ(column, b.column) << b.x;
  }
  EXPECT_FALSE(m_grid->HitTestBorder(21, 30, &column));  // below the header
}

TEST_F(ColumnGridWndTest, PaintsThroughTheSharedBufferIntoTheWindow) {
  Make();
  // Buffered and direct painting must give the same pixels. The samples are the header, row 0 of
  // column 0, row 4 of column 3, and the strip below y = 93.
  for (BOOL buffered : {TRUE, FALSE}) {
    m_grid->SetDoubleBuffered(buffered);
    m_grid->Invalidate();
    m_grid->UpdateWindow();
    const win::CSurface& image = m_grid->GetSurface();
    EXPECT_EQ(image.GetPixel(50, 5), GetSchemeColor(nullptr, 50)) << buffered;  // header
    EXPECT_EQ(image.GetPixel(10, 25), CTestGrid::CellColour(0)) << buffered;
    EXPECT_EQ(image.GetPixel(75, 90), CTestGrid::CellColour(3)) << buffered;
    EXPECT_EQ(image.GetPixel(50, 100), kBack) << buffered;  // below the last row
  }
  // Only the clip box is copied: a cell repainted leaves the rest as it was.
  m_grid->SetDoubleBuffered(TRUE);
  CDC* shared = CColumnGridWnd::GetSharedMemDC(100, 107, FALSE);
  ASSERT_NE(shared, nullptr);
  m_grid->InvalidateCell(0, 2);
  m_grid->UpdateWindow();
  EXPECT_EQ(m_grid->GetSurface().GetPixel(50, 25), CTestGrid::CellColour(2));
  // Without columns of width nothing but the background.
  m_grid->RemoveAllColumns();
  // The point sampled below showed the header colour earlier, so background there proves that the
  // header is skipped too.
  m_grid->AddColumn("c", 0, TRUE);
  m_grid->Invalidate();
  m_grid->UpdateWindow();
  EXPECT_EQ(m_grid->GetSurface().GetPixel(50, 5), kBack);
}

}  // namespace
