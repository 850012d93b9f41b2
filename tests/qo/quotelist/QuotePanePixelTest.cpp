// What the pane and its grids leave on screen, as small pictures: every place either of them
// does not draw over keeps the background colour, whatever the surface held before the paint.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QuotePaneTestSupport.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "qo/services/SysParam.h"
#include "win/Dc.h"
#include "win/Snapshot.h"

namespace {

// What the surface held before the paint: a pixel still this colour was never painted.
constexpr COLORREF kStale = RGB(255, 0, 255);

using CPixelTestPane = qlpane::CPlainKeysPane;

class QuotePanePixelTest : public qlpane::QuotePaneFixture<CPixelTestPane> {
 protected:
  QuotePanePixelTest() : QuotePaneFixture("qpixel") {}

  void SetUp() override {
    QuotePaneFixture::SetUp();
    m_lineType = GetSysParam()->GetGridLineType();
    // No grid lines: the row backgrounds alone.
    GetSysParam()->SetGridLineType(0);
  }
  void TearDown() override {
    GetSysParam()->SetGridLineType(m_lineType);
    QuotePaneFixture::TearDown();
  }

  void Create(int n, int rows, int columns, int cx, int cy) {
    ASSERT_TRUE(m_hub->GetTitleMgr()->SetUserTitle("T_PIXEL", "pixel", "1,2"));
    m_pane = new CPixelTestPane(&m_scheme);
    CListID list(LIST_TYPE_IDS, qlpane::Ids(n));
    Configure(&list, "T_PIXEL", [&](CQuoteModeData& s) {
      s.SetRow(rows);
      s.SetColumn(columns);
    });
    ASSERT_NO_FATAL_FAILURE(PlaceInFrame(cx, cy));
    ASSERT_EQ(m_pane->GetGridCount(), rows * columns);
  }
  static void Stale(CWnd* wnd) {
    CRect rc;
    wnd->GetClientRect(&rc);
    CClientDC dc(wnd);
    dc.FillSolidRect(&rc, kStale);
  }
  // '.' background (the built-in styles band the even rows in the same colour), 'd' divider,
  // 'X' never painted, '#' anything else.
  char Class(COLORREF c) const {
    if (c == kStale) return 'X';
    if (c == m_scheme.GetColor(20) || c == m_scheme.GetColor(58)) return '.';
    if (c == m_scheme.GetColor(0) || c == m_scheme.GetColor(2)) return 'd';
    return '#';
  }
  CRect RectOf(CWnd* wnd) const {
    CRect rc;
    wnd->GetWindowRect(&rc);
    m_pane->ScreenToClient(&rc);
    return rc;
  }

  int m_lineType = 0;
};

// A line of eight pixels at the grid's right end for the header, the first five rows and the
// grid's last pixel row; three symbols, so rows 3 and 4 lie below the last one. A partial paint
// covers the rows it meets and nothing else.
TEST_F(QuotePanePixelTest, GridFillsItsHeaderOddRowsAndTheAreaBelowItsLastRow) {
  Create(3, 1, 1, 700, 300);
  CQuoteListGridWnd* grid = m_pane->GetGrid(0);
  CRect client;
  grid->GetClientRect(&client);
  ASSERT_GT(grid->GetVisibleRowCount(), 5);
  CColumnGridWnd::Column last;
  ASSERT_TRUE(grid->GetColumn(grid->GetColumnCount() - 1, &last));
  // The samples lie right of every cell's text.
  ASSERT_LT(last.rect.right, client.right - 8);
  auto row = [&](int r) {
    RECT rc{};
    grid->GetRowRect(r, rc);
    return CRect(rc);
  };
  auto picture = [&] {
    RECT header{};
    grid->GetHeaderRect(header);
    std::vector<int> ys = {(header.top + header.bottom) / 2};
    for (int r = 0; r < 5; ++r) ys.push_back(row(r).CenterPoint().y);
    ys.push_back(client.bottom - 1);
    std::string out;
    for (int y : ys) {
      for (int x = client.right - 8; x < client.right; ++x)
        out += Class(grid->GetSurface().GetPixel(x, y));
      out += '\n';
    }
    return out;
  };
  struct Case {
    const char* name;
    std::function<void()> invalidate;
    const char* picture;
  };
  const std::vector<Case> cases = {
      {"a full paint", [&] { grid->Invalidate(FALSE); },
       "########\n"
       "........\n"
       "........\n"
       "........\n"
       "........\n"
       "........\n"
       "........\n"},
      {"a paint of rows 1 to 3 only",
       [&] {
         const CRect area = row(1) | row(3);
         grid->InvalidateRect(&area, FALSE);
       },
       "XXXXXXXX\n"
       "XXXXXXXX\n"
       "........\n"
       "........\n"
       "........\n"
       "XXXXXXXX\n"
       "XXXXXXXX\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid->UpdateWindow();
    Stale(grid);
    c.invalidate();
    grid->UpdateWindow();
    EXPECT_EQ(picture(), c.picture);
  }
}

// Six by six pixels of the screen around the corner where the four grids of a 2 x 2 pane meet:
// grid 0's last three columns and rows, the dividers, the gaps, then the neighbours' first
// column and header row.
TEST_F(QuotePanePixelTest, PaneFillsTheGapsBetweenGridsAndTheAreaOfAHiddenGrid) {
  Create(4, 2, 2, 400, 300);
  const CRect g0 = RectOf(m_pane->GetGrid(0));
  const CRect g3 = RectOf(m_pane->GetGrid(3));
  ASSERT_EQ(g3.TopLeft(), CPoint(g0.right + 2, g0.bottom + 2));
  auto picture = [&] {
    const win::CSurface screen = win::SnapshotWindow(m_pane);
    std::string out;
    for (int y = g0.bottom - 3; y < g0.bottom + 3; ++y) {
      for (int x = g0.right - 3; x < g0.right + 3; ++x) out += Class(screen.GetPixel(x, y));
      out += '\n';
    }
    return out;
  };
  struct Case {
    const char* name;
    std::function<void()> change;
    const char* picture;
  };
  const std::vector<Case> cases = {
      {"four grids", [] {},
       "...d..\n"
       "...d..\n"
       "...d..\n"
       "dddddd\n"
       "...d..\n"
       "###d.#\n"},
      {"grid 3 hidden", [&] { m_pane->GetGrid(3)->ShowWindow(SW_HIDE); },
       "...d..\n"
       "...d..\n"
       "...d..\n"
       "dddddd\n"
       "...d..\n"
       "###d..\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    m_pane->UpdateWindow();
    Stale(m_pane);
    m_pane->Invalidate(FALSE);
    m_pane->UpdateWindow();
    m_pane->InvalidateGrids(TRUE);
    EXPECT_EQ(picture(), c.picture);
  }
}

// The dividers in the gaps between grids are drawn only while the grids draw no lines of their
// own.
TEST_F(QuotePanePixelTest, DividersOnlyWithoutTheGridsOwnLines) {
  Create(4, 2, 2, 400, 300);
  const CRect g0 = RectOf(m_pane->GetGrid(0));
  for (int type : {0, 1, 2}) {
    SCOPED_TRACE(type);
    GetSysParam()->SetGridLineType(type);
    Stale(m_pane);
    m_pane->Invalidate(FALSE);
    m_pane->UpdateWindow();
    const win::CSurface screen = win::SnapshotWindow(m_pane);
    // The gap column right of grid 0 and the gap row below it.
    std::string column, row;
    for (int y = g0.top; y < g0.bottom; ++y) column += Class(screen.GetPixel(g0.right, y));
    for (int x = g0.left; x < g0.right; ++x) row += Class(screen.GetPixel(x, g0.bottom));
    const char expected = type == 0 ? 'd' : '.';
    EXPECT_EQ(column, std::string(column.size(), expected));
    EXPECT_EQ(row, std::string(row.size(), expected));
  }
}

}  // namespace
