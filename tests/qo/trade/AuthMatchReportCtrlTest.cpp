// The account report grid: its scrolling by rows and pages with the note to its parent, column
// fitting, the striped rows and header cells of its paint manager, the palette text cells with
// their symbol links, and the record walk in display order.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "qo/base/Messages.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/ReportColumns.h"
#include "qo/trade/AuthMatchReportCtrl.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRow.h"
#include "win/Dc.h"

namespace {

// ScrollTarget is called without a grid: from the scroll code, thumb position, current top row,
// page size and limit it works out the new top row, so the bounds can be tried as a plain table.
TEST(AuthMatchReportScrollTest, EachCodeMovesTheTopRowWithinItsBounds) {
  struct Case {
    const char* name;
    UINT code, pos;
    int top, want;
  } cases[] = {
      {"line up", SB_LINEUP, 0, 5, 4},
      {"line up at the top", SB_LINEUP, 0, 0, 0},
      {"line down", SB_LINEDOWN, 0, 5, 6},
      {"line down at the limit", SB_LINEDOWN, 0, 30, 30},
      {"page up", SB_PAGEUP, 0, 15, 5},
      {"page up past the top", SB_PAGEUP, 0, 4, 0},
      {"page down", SB_PAGEDOWN, 0, 5, 15},
      {"page down past the end", SB_PAGEDOWN, 0, 25, 30},
      {"top", SB_TOP, 0, 12, 0},
      {"bottom", SB_BOTTOM, 0, 3, 30},
      {"thumb", SB_THUMBPOSITION, 17, 3, 17},
      {"track", SB_THUMBTRACK, 9, 3, 9},
      {"end scroll keeps it", SB_ENDSCROLL, 0, 7, 7},
  };
  // The page is 10 and the limit 30 throughout. Page up from 4 would give -6 and is held at 0;
  // page down from 25 would give 35 and is held at 30.
  for (const Case& c : cases)
    EXPECT_EQ(CAuthMatchReportCtrl::ScrollTarget(c.code, c.pos, c.top, 10, 30), c.want) << c.name;
}

// Builds a chain of three windows, view over wnd over grid. The two recording windows let a test
// tell which ancestor a message reached, the grid's parent or the window above it.
class AuthMatchReportCtrlTest : public UiTest {
 protected:
  // Parents are created before children, since a child needs its parent's handle. A failed ASSERT
  // ends SetUp at that point; gtest then skips the test body but still runs TearDown.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(view.CreateTop(0, 0, 700, 500));
    ASSERT_TRUE(wnd.CreateChild(&view, 9705, 0, 0, 650, 450));
    ASSERT_EQ(
        grid.CreateReport(&wnd, 9706, CRect(0, 0, 400, 200), 16, 16, 0, WS_CHILD | WS_VISIBLE), 1);
    paint = new CQozReportPaintManager;
    grid.SetPaintManager(paint);
  }
  // Windows go down from the grid to the view, the reverse of SetUp, and the resources are
  // unloaded after the last of them is gone.
  void TearDown() override {
    grid.DestroyWindow();
    wnd.DestroyWindow();
    view.DestroyWindow();
    resources.Unload();
  }
  // Captions are set after the build; the empty default lets the fitting test reckon a column's
  // width from its cell text alone. A failed ASSERT in here returns from this helper, not from the
  // calling test.
  void AddColumns(int n, const char* caption = "") {
    std::vector<ReportColumnDef> defs;
    for (int i = 0; i < n; ++i)
      defs.push_back({RUNTIME_CLASS(CQotReportCol), i, 0, 30, -1, 1, 0, 0, 1, 1});
    ASSERT_TRUE(BuildReportColumns(&grid, defs.data(), n));
    for (int i = 0; i < n; ++i) grid.GetColumns()->GetAt(i)->SetCaption(caption);
  }
  // The grid gets the record, so callers keep the pointer just to find the record again. Rows for
  // it appear after the next Populate.
  CXTPReportRecord* AddRow(const std::vector<std::string>& cells) {
    auto* rec = new CXTPReportRecord;
    for (const std::string& t : cells) rec->AddItem(new CAuthMatchReportRecordItemText(t, 1.5));
    grid.AddRecord(rec);
    return rec;
  }
  // Measures with the paint manager's own text font on a screen DC, so the expected widths follow
  // the font in use instead of being fixed numbers.
  int TextWidth(const std::string& text) {
    CClientDC dc(nullptr);
    CFont* old = dc.SelectObject(paint->GetTextFont());
    const int w = dc.GetTextExtent(text).cx;
    dc.SelectObject(old);
    return w;
  }

  CResourceLibrary resources;
  CRecordingWnd view{"view"};
  CRecordingWnd wnd{"report"};
  CAuthMatchReportCtrl grid;
  CQozReportPaintManager* paint = nullptr;  // the grid holds it
};

TEST_F(AuthMatchReportCtrlTest, KeysScrollByRowsAndPagesAndTheParentHearsOfEveryScroll) {
  AddColumns(2);
  // Sixty rows overfill the 200-pixel grid, so the limit exceeds a page and the first page down
  // below is not cut short.
  for (int i = 0; i < 60; ++i) AddRow({"a", "b"});
  grid.Populate();
  const int limit = grid.GetScrollLimit();
  const int page = grid.GetPageRowCount();
  ASSERT_GT(limit, page);
  wnd.Clear();

  grid.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(grid.GetTopRowIndex(), page);
  grid.SendMessage(WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(grid.GetTopRowIndex(), page - 1);
  grid.SendMessage(WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(grid.GetTopRowIndex(), limit);
  // The top row is already at the limit, so this scroll moves nothing, yet it counts among the
  // parent's notes below.
  grid.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(grid.GetTopRowIndex(), limit) << "page down past the end";
  grid.SendMessage(WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(grid.GetTopRowIndex(), 0);
  grid.SendMessage(WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(grid.GetTopRowIndex(), 0) << "line up at row 0";
  // The note to the parent is posted, so it arrives when the queue is pumped. Six stands for five
  // keys and one WM_VSCROLL, including the two that left the top row where it was.
  PumpPosted();
  EXPECT_EQ(wnd.Count(QOM_REPORT_SCROLLED), 6);

  // The wheel delta is the signed high word of wParam. One notch toward the user moves three rows
  // down, from 0 to 3.
  grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  PumpPosted();
  EXPECT_EQ(grid.GetTopRowIndex(), 3);
  EXPECT_EQ(wnd.Count(QOM_REPORT_SCROLLED), 7);

  int pos = 0, pg = 0, max = 0;
  grid.GetVScrollInfo(pos, pg, max);
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(pg, page);
  EXPECT_EQ(max, 59);
  grid.ResetContent();
  EXPECT_EQ(grid.GetTopRowIndex(), 0);
  EXPECT_EQ(grid.GetColumns()->GetCount(), 0);
}

TEST_F(AuthMatchReportCtrlTest, AHeaderClickSortsAndTellsTheOwnerWithoutTheTradeGridsMessage) {
  AddColumns(2, "Col");
  AddRow({"b", "1"});
  AddRow({"a", "2"});
  grid.Populate();
  // The grid is drawn and the queue emptied before the handler is set, so codes collects what the
  // click causes, and the column's rectangle can be read below.
  grid.RedrawWindow();
  PumpPosted();
  std::vector<UINT> codes;
  wnd.onMessage = [&](CRecordingWnd&, UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
    if (msg == WM_NOTIFY) codes.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
    return false;
  };
  const CRect rc = grid.GetColumns()->GetAt(0)->GetRect();
  ASSERT_FALSE(rc.IsRectEmpty());
  // Five pixels in from the left keeps clear of the column's edge, where a press could start a
  // resize instead. Down and up at one point make a click.
  const LPARAM at = MAKELPARAM(rc.left + 5, rc.top + 3);
  grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  grid.SendMessage(WM_LBUTTONUP, 0, at);
  EXPECT_NE(std::find(codes.begin(), codes.end(), XTP_NM_REPORT_SORTORDERCHANGED), codes.end());
  EXPECT_EQ(wnd.Count(QOM_GRID_HEADER_CLICK), 0);
  EXPECT_EQ(grid.GetColumns()->GetSortOrder()->GetAt(0), grid.GetColumns()->GetAt(0));
}

// A column's wanted width is its text plus 6 pixels. Spare client width is split evenly and
// leftover pixels go to the leading columns: with 101 to spare the three gain 34, 34 and 33.
TEST_F(AuthMatchReportCtrlTest, FittingSharesTheSpareWidthOrKeepsWantedWidthsWhenShort) {
  AddColumns(3);
  AddRow({"1234567", "1,234", "x"});
  grid.Populate();
  const int client = grid.GetControlClientRect().Width();
  grid.FitColumns(TRUE, -1, 10);
  std::vector<int> w;
  for (int i = 0; i < 3; ++i) w.push_back(grid.GetColumns()->GetAt(i)->GetWidth());
  EXPECT_EQ(w[0] + w[1] + w[2], client);
  const int spare = client - (TextWidth("1234567") + TextWidth("1,234") + TextWidth("x") + 18);
  EXPECT_EQ(w[0], TextWidth("1234567") + 6 + spare / 3 + (spare % 3 > 0 ? 1 : 0));
  EXPECT_EQ(w[2], TextWidth("x") + 6 + spare / 3);

  // Too narrow: with no visible column named, each takes its wanted width and none shrinks.
  grid.MoveWindow(0, 0, 40, 200);
  grid.FitColumns(TRUE, std::pair<int, int>(-1, 10));
  EXPECT_EQ(grid.GetColumns()->GetAt(0)->GetWidth(), TextWidth("1234567") + 6);
  EXPECT_EQ(grid.GetColumns()->GetAt(2)->GetWidth(), TextWidth("x") + 6);

  // The listed columns give up width in order, each down to its minimum.
  grid.FitColumnsByList(TRUE, {{0, 12}, {1, 8}});
  EXPECT_EQ(grid.GetColumns()->GetAt(0)->GetWidth(), 12);

  // An empty client area changes nothing.
  grid.MoveWindow(0, 0, 0, 0);
  grid.GetColumns()->GetAt(1)->SetWidth(77);
  grid.FitColumns(TRUE, -1, 10);
  EXPECT_EQ(grid.GetColumns()->GetAt(1)->GetWidth(), 77);
}

TEST_F(AuthMatchReportCtrlTest, ThePaintManagerStripesRowsAndDrawsHeaderCells) {
  EXPECT_EQ(paint->GetHeaderTopColor(), RGB(241, 242, 242));
  EXPECT_EQ(paint->GetHeaderBottomColor(), RGB(244, 247, 222));
  EXPECT_EQ(paint->GetHeaderLineColor(), RGB(0, 0, 0));
  EXPECT_EQ(paint->GetRowBackColors(), std::make_pair(COLORREF(0), COLORREF(0)));
  const auto old = paint->SetRowBackColors(RGB(1, 2, 3), RGB(4, 5, 6));
  EXPECT_EQ(old, std::make_pair(COLORREF(0), COLORREF(0)));

  AddColumns(1, "Price");
  AddRow({"a"});
  AddRow({"b"});
  grid.Populate();
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&dc, 80, 30);
  CBitmap* oldBmp = dc.SelectObject(&bmp);
  dc.FillSolidRect(0, 0, 80, 30, RGB(255, 255, 255));
  paint->FillRow(&dc, grid.GetRows()->GetAt(0), CRect(0, 0, 80, 10));
  EXPECT_EQ(dc.GetPixel(5, 5), RGB(1, 2, 3));
  // GetItemBackColor follows the row filled last, so it depends on FillRow having run for that row
  // first.
  EXPECT_EQ(paint->GetItemBackColor(), RGB(1, 2, 3));
  paint->FillRow(&dc, grid.GetRows()->GetAt(1), CRect(0, 10, 80, 20));
  EXPECT_EQ(dc.GetPixel(5, 15), RGB(4, 5, 6));
  paint->SetRowBackColors(XTP_REPORT_COLOR_DEFAULT, RGB(4, 5, 6));
  paint->FillRow(&dc, grid.GetRows()->GetAt(0), CRect(0, 20, 80, 30));
  EXPECT_EQ(dc.GetPixel(5, 25), COLORREF(paint->m_clrControlBack)) << "-1: the control's back";
  CXTPReportRow loose;  // not shown: index -1
  dc.FillSolidRect(0, 0, 80, 10, RGB(255, 255, 255));
  paint->FillRow(&dc, &loose, CRect(0, 0, 80, 10));
  EXPECT_EQ(dc.GetPixel(5, 5), COLORREF(paint->m_clrControlBack));
  // The value left from the row before is the default marker itself, not the control colour that
  // row was painted with.
  EXPECT_EQ(paint->GetItemBackColor(), XTP_REPORT_COLOR_DEFAULT) << "unchanged by that row";

  // A header cell: the gradient from its top, the divider at the right from top + 1 for
  // height - 3 pixels.
  paint->SetHeaderSeparatorColor(RGB(200, 0, 0));
  dc.FillSolidRect(0, 0, 80, 30, RGB(255, 255, 255));
  paint->DrawColumn(&dc, grid.GetColumns()->GetAt(0), grid.GetReportHeader(), CRect(0, 0, 60, 20));
  EXPECT_EQ(dc.GetPixel(30, 0), RGB(241, 242, 242));
  // With top 0 and height 20 the divider covers 17 pixels, y = 1 to 17; x = 59 is the last column
  // inside a right edge of 60.
  EXPECT_NE(dc.GetPixel(59, 0), RGB(200, 0, 0));
  EXPECT_EQ(dc.GetPixel(59, 1), RGB(200, 0, 0));
  EXPECT_EQ(dc.GetPixel(59, 17), RGB(200, 0, 0));
  EXPECT_NE(dc.GetPixel(59, 18), RGB(200, 0, 0));
  EXPECT_EQ(dc.GetPixel(30, 19), RGB(255, 255, 255)) << "the bottom line is left out";
  dc.SelectObject(oldBmp);
}

TEST_F(AuthMatchReportCtrlTest, PaletteCellsAndSymbolLinks) {
  CAuthMatchReportRecordItemText item("2330", 12.5);
  EXPECT_EQ(item.GetDoubleValue(), 12.5);
  item.SetDoubleValue(3);
  EXPECT_EQ(item.GetDoubleValue(), 3);
  // SetPaletteTextColor writes at the current palette index and grows the list with zeros up to
  // it: index 4 on an empty list gives five entries. The index therefore has to be set first.
  item.SetPaletteIndex(4);
  item.SetPaletteTextColor(RGB(9, 9, 9));
  EXPECT_EQ(item.GetPaletteTextColors(), (std::vector<COLORREF>{0, 0, 0, 0, RGB(9, 9, 9)}));

  // Drawn: the palette colour of the index, else the metrics colour.
  AddColumns(1);
  CXTPReportRecord* rec = AddRow({"12"});
  auto* cell = dynamic_cast<CAuthMatchReportRecordItemText*>(rec->GetItem(0));
  ASSERT_NE(cell, nullptr);
  grid.Populate();
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&dc, 60, 20);
  CBitmap* oldBmp = dc.SelectObject(&bmp);
  // Draws the cell with the given palette index and reports the colour that came out. Blue is
  // passed as the metrics colour, so a blue result means the palette was not used; CLR_INVALID
  // means no text was drawn.
  auto drawnText = [&](int palette) {
    cell->SetPaletteIndex(palette);
    XTP_REPORTRECORDITEM_DRAWARGS args;
    args.pDC = &dc;
    args.pControl = &grid;
    args.pRow = grid.GetRows()->GetAt(0);
    args.pColumn = grid.GetColumns()->GetAt(0);
    args.pItem = cell;
    args.rcItem = CRect(0, 0, 60, 20);
    XTP_REPORTRECORDITEM_METRICS metrics;
    metrics.clrForeground = RGB(0, 0, 255);
    metrics.clrBackground = RGB(255, 255, 255);
    dc.FillSolidRect(0, 0, 60, 20, RGB(255, 255, 255));
    cell->OnDrawCaption(&args, &metrics);
    // The glyphs' colour: the first pixel off the white back.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 60; ++x)
        if (dc.GetPixel(x, y) != RGB(255, 255, 255)) return dc.GetPixel(x, y);
    return CLR_INVALID;
  };
  cell->SetPaletteIndex(1);
  cell->SetPaletteTextColor(RGB(0, 128, 0));
  EXPECT_EQ(drawnText(1), RGB(0, 128, 0));
  EXPECT_EQ(drawnText(7), RGB(0, 0, 255)) << "index beyond the palette";
  dc.SelectObject(oldBmp);

  // A tip with "." is a symbol: a click tells the report view (the grid's parent's parent).
  view.Clear();
  XTP_REPORTRECORDITEM_CLICKARGS click;
  click.pControl = &grid;
  click.pRow = grid.GetRows()->GetAt(0);
  click.pColumn = grid.GetColumns()->GetAt(0);
  click.pItem = cell;
  std::string shown;
  view.onMessage = [&](CRecordingWnd&, UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
    if (msg == QOM_SYMBOL_TEXT) shown = reinterpret_cast<const char*>(wParam);
    return false;
  };
  cell->SetTooltip("2330");
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  cell->OnMouseMove(0, CPoint(5, 5), &grid);
  EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW)) << "no symbol, no hand";
  cell->OnClick(&click);
  EXPECT_EQ(view.Count(QOM_SYMBOL_TEXT), 0);
  cell->SetTooltip("2330.TW");
  cell->OnMouseMove(0, CPoint(5, 5), &grid);
  EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_HAND));
  cell->OnClick(&click);
  // The count is read without pumping, so the message has to be sent, not posted.
  EXPECT_EQ(view.Count(QOM_SYMBOL_TEXT), 1);
  EXPECT_EQ(shown, "2330.TW");
  EXPECT_EQ(wnd.Count(QOM_SYMBOL_TEXT), 0);
}

TEST_F(AuthMatchReportCtrlTest, TheIteratorStepsOverTopLevelRowsOrOverRecords) {
  AddColumns(1);
  CXTPReportRecord* a = AddRow({"a"});
  CXTPReportRecord* b = AddRow({"b"});
  // The child hangs under a and is not added to the grid itself, so it is reached through its
  // parent.
  auto* child = new CXTPReportRecord;
  child->AddItem(new CAuthMatchReportRecordItemText("a1"));
  a->GetChilds()->Add(child);
  auto walk = [&] {
    std::vector<CXTPReportRecord*> seen;
    for (auto it = CReportRecordIterator::Begin(&grid); it.IsValid(); it.Next())
      seen.push_back(it.GetRecord());
    return seen;
  };
  EXPECT_EQ(walk(), (std::vector<CXTPReportRecord*>{a, b})) << "records before any rows";
  grid.Populate();
  // The three rows are a, its child and b; the walk still has to give two records.
  ASSERT_EQ(grid.GetRows()->GetCount(), 3);
  EXPECT_EQ(walk(), (std::vector<CXTPReportRecord*>{a, b})) << "rows: the child is skipped";
  EXPECT_FALSE(CReportRecordIterator::End(&grid).IsValid());
}

}  // namespace
