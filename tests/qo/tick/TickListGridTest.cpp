// The tick list grid on a live derivatives list: row tips over the code and name columns, the
// link under a hovered name, and the expiry of the highlights of changed cells.
#include "qo/tick/TickListGrid.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "TickTestPane.h"
#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/quote/QuoteFieldFormatter.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/services/SysParam.h"
#include "qo/tick/TickDerivedWnd.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoVexaSymbolAlertMgr/IVexaSymbolAlertMgr.h"
#include "support/SimEngine.h"
#include "support/TestMainFrameHost.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"
#include "win/TextUtil.h"
#include "win/ToolTips.h"

namespace {

using tick_test::TickWindowTest;

// A main frame whose extra bar may be a window, so that alert marks get drawn.
class CBarFrame : public CTestMainFrameHost {
 public:
  CWnd* GetExtraBarWnd() const override { return bar; }
  int SendSymbolPriceToPane(CStockKey* pKey, int nField, BOOL bQuery, int) override {
    std::string id;
    if (pKey) pKey->GetID(id);
    prices.push_back(id + " " + std::to_string(nField) + (bQuery ? " query" : ""));
    return 1;
  }
  CWnd* bar = nullptr;
  std::vector<std::string> prices;
};

// The symbol-alert manager's list calls, in order; every symbol has alerts and gets drawn.
class CRecordingMarks : public IVexaSymbolAlertMgr {
 public:
  CRecordingMarks() { vexa::detail::SymbolAlertMgrSlot() = this; }
  ~CRecordingMarks() override { vexa::detail::SymbolAlertMgrSlot() = nullptr; }
  void SetFont(CWnd*, CFont*) override {}
  void Register(CWnd*, SymbolAlertInfo*, CWnd*, CToolTipCtrl*) override {}
  void Update(CWnd*, SymbolAlertInfo*) override {}
  void Unregister(CWnd*, const char*) override {}
  void Draw(CWnd*, CDC*) override {}
  void OnMouse(CWnd*, int, POINT) override {}
  void OnMouseLeave(CWnd*) override {}
  void RegisterSymbols(CWnd*, const std::vector<SymbolAlertInfo>& s, int, CWnd*,
                       CToolTipCtrl*) override {
    calls.push_back("register " + s.at(0).strSymbol);
  }
  void HideSymbols(CWnd*, const std::vector<SymbolAlertInfo>& s, int, int) override {
    calls.push_back("hide " + s.at(0).strSymbol);
  }
  void MoveSymbols(CWnd*, const std::vector<SymbolAlertInfo>& s, int flag, int) override {
    calls.push_back("move " + std::to_string(flag));
    moved = s;
  }
  BOOL DrawSymbols(CWnd*, CDC*, const std::vector<SymbolAlertInfo>& s, int) override {
    drawn.push_back(s.at(0));
    return TRUE;
  }
  void ResetWindow(CWnd*, const std::string&) override { calls.push_back("reset"); }
  void OnMouseEvent(int kind, CWnd*, POINT, int) override {
    calls.push_back("mouse " + std::to_string(kind));
  }
  void OnWindowMouseLeave(CWnd*) override { calls.push_back("leave"); }
  BOOL HasAlert(const std::string&) override { return TRUE; }
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& c : calls) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

  std::vector<std::string> calls;
  std::vector<SymbolAlertInfo> drawn;
  std::vector<SymbolAlertInfo> moved;
};

class TickListGridTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    m_frame = new CBarFrame;  // deletes itself with its window
    ASSERT_TRUE(m_frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    m_pane.DestroyWindow();
    ASSERT_TRUE(m_pane.CreateEx(0, nullptr, "tick pane", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                CRect(0, 0, 500, 400), m_frame, 0));
    m_base = PrepareSimMarket(1);
    m_notify.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      return msg == WM_MV_NOTIFY;
    };
    ASSERT_TRUE(m_notify.CreateTop(0, 0, 40, 40));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_notify.GetSafeHwnd()));
    auto key = std::make_unique<CStockKey>();
    ASSERT_TRUE(key->Setup("TSE.TW"));
    ASSERT_TRUE(key->UpdateQuote());
    m_pane.m_pKey = std::move(key);
    m_wnd = std::make_unique<CTickDerivedWnd>();
    m_wnd->SetParentPane(&m_pane);
    ASSERT_TRUE(
        m_wnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 300), &m_pane, 1));
    m_wnd->OnActivate(TRUE);
    m_grid = m_wnd->GetGrid();
    ASSERT_NE(m_grid, nullptr);
    ASSERT_GT(m_grid->GetRowCount(), 3);
  }
  void TearDown() override {
    if (m_wnd && m_wnd->GetSafeHwnd()) m_wnd->DestroyWindow();
    m_wnd.reset();
    m_pane.m_pKey = std::make_unique<CStockKey>("2330.TW", 1, 0);
    qoStockFini();
    StopSimEngine();
    m_notify.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
    if (m_pane.GetSafeHwnd()) m_pane.DestroyWindow();
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    TickWindowTest::TearDown();
  }
  int ColumnOf(int field) const {
    for (int c = 0; c < m_grid->GetColumnCount(); ++c)
      if (m_grid->GetColumnField(c) == field) return c;
    return -1;
  }
  CRect Cell(int row, int column) const {
    RECT rc{};
    EXPECT_TRUE(m_grid->GetCellRect(row, column, rc));
    return CRect(rc);
  }

  CBarFrame* m_frame = nullptr;
  std::filesystem::path m_base;
  CRecordingWnd m_notify{"engine"};
  std::unique_ptr<CTickDerivedWnd> m_wnd;
  CTickListGrid* m_grid = nullptr;
};

TEST_F(TickListGridTest, TipsShowNineLinesOverTheNameColumnOnly) {
  const int name = ColumnOf(FIELD_SYMBOL_NAME);
  ASSERT_GE(name, 0);
  const CRect cell = Cell(1, name);
  TOOLINFO ti;
  EXPECT_EQ(m_grid->OnToolHitTest(cell.CenterPoint(), &ti), 101);
  EXPECT_EQ(CRect(ti.rect), cell);
  const std::vector<std::string> lines = win::Split(ti.text, '\n', win::SplitEmpty::Drop);
  ASSERT_EQ(lines.size(), 9u) << ti.text;
  const std::string id = m_grid->GetSymbolIDs()[static_cast<size_t>(m_grid->GetItemAtRow(1))];
  EXPECT_EQ(lines[0], win::LoadStringText(40102) + " ： " + id + "\r");
  std::string shown;
  GetSymbolDisplayName(shown, id, std::string(), FALSE);
  EXPECT_EQ(lines[1], win::LoadStringText(40103) + " ： " + shown + "\r");
  // The change and its ratio are left empty.
  EXPECT_EQ(lines[5], win::LoadStringText(40107) + " ： \r");
  EXPECT_EQ(lines[6], win::LoadStringText(40108) + " ： \r");
  // Other columns and the header have no tip.
  const int price = ColumnOf(FIELD_LAST_PRICE);
  ASSERT_GE(price, 0);
  EXPECT_EQ(m_grid->OnToolHitTest(Cell(1, price).CenterPoint(), &ti), -1);
  EXPECT_EQ(m_grid->OnToolHitTest(CPoint(cell.CenterPoint().x, 2), &ti), -1);
}

TEST_F(TickListGridTest, AHoveredNameIsUnderlinedInTheSymbolsColour) {
  const int name = ColumnOf(FIELD_SYMBOL_NAME);
  ASSERT_GE(name, 0);
  const CRect cell = Cell(0, name);
  // Right of the name, in the cell: no link.
  m_grid->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.right - 2, cell.CenterPoint().y));
  EXPECT_EQ(m_grid->GetHoverRow(), -1);
  // The name starts after the room of the expand mark.
  m_grid->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 20, cell.CenterPoint().y));
  EXPECT_EQ(m_grid->GetHoverRow(), m_grid->GetTopRow());
  m_grid->UpdateWindow();
  const std::string id = m_grid->GetSymbolIDs()[static_cast<size_t>(m_grid->GetItemAtRow(0))];
  const COLORREF link = GetSymbolColor(id, m_grid->GetColorScheme());
  // The text rectangle is the cell less one pixel: the line is its last row, from the end of
  // the cursor mark.
  CClientDC dc(m_grid);
  const int y = cell.bottom - 2;
  EXPECT_EQ(dc.GetPixel(cell.left + 20, y), link);
  // The next row has no line.
  const CRect below = Cell(1, name);
  EXPECT_NE(dc.GetPixel(below.left + 20, below.bottom - 2), link);
  // Leaving the grid ends the link.
  m_grid->SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(m_grid->GetHoverRow(), -1);
}

TEST_F(TickListGridTest, HighlightsEndOnceTheirTimeHasPassedAndWhenTheRowsChange) {
  m_grid->SortByHeaderClick();  // sort records exist from now on
  CQuoteFieldTable* table = m_wnd->GetFieldTable();
  ASSERT_NE(table, nullptr);
  const int item = m_grid->GetItemAtRow(m_grid->GetTopRow());
  CQuoteFieldRow* row = table->GetRowAt(item);
  ASSERT_NE(row, nullptr);
  ASSERT_GE(row->GetCellCount(), 2);
  const std::time_t now = std::time(nullptr);
  row->GetCellAt(0)->m_nHighlight = 1;
  row->GetCellAt(0)->m_tTime = now - 5;
  row->GetCellAt(1)->m_nHighlight = 1;
  row->GetCellAt(1)->m_tTime = now + 60;
  m_grid->ExpireHighlights();
  EXPECT_EQ(row->GetCellAt(0)->m_nHighlight, 0);
  EXPECT_EQ(row->GetCellAt(1)->m_nHighlight, 1);
  // Every fifth beat of the clock runs the same pass.
  row->GetCellAt(0)->m_nHighlight = 1;
  for (int i = 0; i < 4; ++i) m_grid->OnClockTick();
  EXPECT_EQ(row->GetCellAt(0)->m_nHighlight, 1);
  m_grid->OnClockTick();
  EXPECT_EQ(row->GetCellAt(0)->m_nHighlight, 0);
  // Scrolling clears the shown rows' highlights, due or not.
  CQuoteFieldRow* first = table->GetRowAt(0);
  ASSERT_NE(first, nullptr);
  first->GetCellAt(1)->m_nHighlight = 1;
  first->GetCellAt(1)->m_tTime = now + 60;
  m_grid->SetTopRow(0);
  EXPECT_EQ(first->GetCellAt(1)->m_nHighlight, 0);
}

TEST_F(TickListGridTest, ColumnsAreFoundByFieldAndHeaderPoint) {
  const int name = ColumnOf(FIELD_SYMBOL_NAME);
  ASSERT_GE(name, 0);
  EXPECT_EQ(m_grid->FindColumnByField(FIELD_SYMBOL_NAME), name);
  EXPECT_EQ(m_grid->FindColumnByField(99999), -1);
  const CRect cell = Cell(0, name);
  RECT header{};
  m_grid->GetHeaderRect(header);
  EXPECT_EQ(m_grid->HeaderHitTest(CPoint(cell.CenterPoint().x, header.top + 1)), name);
  EXPECT_EQ(m_grid->HeaderHitTest(cell.CenterPoint()), -1);

  // The header column under the mouse is the hot one until the mouse leaves or rests on a
  // name (the shipped colour styles give it the header's own colour).
  const CPoint inHeader(cell.CenterPoint().x, header.top + 2);
  m_grid->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(inHeader.x, inHeader.y));
  EXPECT_EQ(m_grid->GetHotHeader(), name);
  m_grid->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 20, cell.CenterPoint().y));
  EXPECT_EQ(m_grid->GetHotHeader(), -1);
  m_grid->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(inHeader.x, inHeader.y));
  m_grid->SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(m_grid->GetHotHeader(), -1);
}

TEST_F(TickListGridTest, ADoubleClickHandsACellsPriceToTheMainFrame) {
  const int price = ColumnOf(FIELD_LAST_PRICE);
  ASSERT_GE(price, 0);
  const CPoint at = Cell(1, price).CenterPoint();
  m_grid->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(at.x, at.y));
  const std::string id = m_grid->GetSymbolIDs()[static_cast<size_t>(m_grid->GetItemAtRow(1))];
  ASSERT_EQ(m_frame->prices.size(), 1u);
  EXPECT_EQ(m_frame->prices[0], id + " 48");
  EXPECT_EQ(m_grid->SendCellPrice(m_grid->GetItemAtRow(1), price, TRUE), 1);
  EXPECT_EQ(m_frame->prices.back(), id + " 48 query");
  // The header and a column outside the grid hand nothing over.
  m_grid->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(at.x, 2));
  EXPECT_EQ(m_grid->SendCellPrice(0, m_grid->GetColumnCount(), FALSE), 0);
  EXPECT_EQ(m_frame->prices.size(), 2u);
  // The cursor over the cell asks the main frame whether it would take the price.
  CPoint screen = at;
  m_grid->ClientToScreen(&screen);
  ::SetCursorPos(screen.x, screen.y);
  EXPECT_TRUE(m_grid->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_grid->GetSafeHwnd()),
                                  HTCLIENT));
  ASSERT_GT(m_frame->prices.size(), 2u);  // the move itself may ask too
  for (size_t i = 2; i < m_frame->prices.size(); ++i) EXPECT_EQ(m_frame->prices[i], id + " 48 query");
}

// A click, a double click and a right click on a hovered name in the first column hand its
// symbol over; elsewhere they do not. On a page of its own (page type 6) the page takes it.
// The cursor row's first cell starts with the expand mark in the cursor colour; the system's
// grid-line setting 1 draws the grid's lines, 0 none.
TEST_F(TickListGridTest, TheCursorRowShowsTheExpandMarkAndTheGridLinesFollowTheSetting) {
  CSysParam* params = GetSysParam();
  ASSERT_NE(params, nullptr);
  const int before = params->GetGridLineType();
  const COLORREF line = RGB(0x77, 0x78, 0x7B);
  const COLORREF cursor = GetSchemeColor(m_grid->GetColorScheme(), 57);
  // The pixels of a colour in a rectangle of the grid as it shows after a repaint.
  auto pixels = [&](const CRect& area, COLORREF colour) {
    m_grid->Invalidate(FALSE);
    m_grid->UpdateWindow();
    CClientDC dc(m_grid);
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) n += dc.GetPixel(x, y) == colour ? 1 : 0;
    return n;
  };
  const int cursorRow = m_grid->GetCursorRow();
  const CRect first = Cell(cursorRow, 0);
  const CRect other = Cell(cursorRow + 1, 0);
  params->SetGridLineType(0);
  EXPECT_GT(pixels(CRect(first.left, first.top, first.left + 20, first.bottom), cursor), 4);
  EXPECT_EQ(pixels(CRect(other.left, other.top, other.left + 20, other.bottom), cursor), 0);
  CRect rows(first.left, first.top, Cell(cursorRow, 1).right, other.bottom);
  EXPECT_EQ(pixels(rows, line), 0);
  params->SetGridLineType(1);
  EXPECT_GT(pixels(rows, line), first.Width());
  params->SetGridLineType(before);
}

// A symbol the pool has no key for: its raw id in colour 21 in the code column, every other
// cell of its row empty.
TEST_F(TickListGridTest, ASymbolWithoutAKeyShowsItsRawIdInTheCodeColumnOnly) {
  CSysParam* params = GetSysParam();
  ASSERT_NE(params, nullptr);
  const int before = params->GetGridLineType();
  params->SetGridLineType(0);
  // The derivatives list shows no code column: its first two columns become code and name.
  ASSERT_GE(m_grid->GetColumnCount(), 3);
  const int code = 0;
  m_grid->SetColumnField(0, FIELD_SYMBOL_ID);
  m_grid->SetColumnField(1, FIELD_SYMBOL_NAME);
  const int row = 1;  // not the cursor row: no expand mark
  ASSERT_NE(row, m_grid->GetCursorRow());
  std::vector<std::string> ids = m_grid->GetSymbolIDs();
  const size_t item = static_cast<size_t>(m_grid->GetItemAtRow(m_grid->GetTopRow() + row));
  ASSERT_LT(item, ids.size());
  ids[item] = "NOKEY.TW";
  m_grid->SetSymbolIDs(ids);
  m_grid->Invalidate(FALSE);
  m_grid->UpdateWindow();
  CColorScheme* scheme = m_grid->GetColorScheme();
  const COLORREF back = GetSchemeColor(scheme, row % 2 ? 59 : 58);
  const COLORREF raw = GetSchemeColor(scheme, 21);
  ASSERT_NE(back, raw);
  CClientDC dc(m_grid);
  auto count = [&](const CRect& cell, auto&& pick) {
    int n = 0;
    for (int y = cell.top + 1; y < cell.bottom - 1; ++y)
      for (int x = cell.left + 1; x < cell.right - 1; ++x) n += pick(dc.GetPixel(x, y)) ? 1 : 0;
    return n;
  };
  EXPECT_GT(count(Cell(row, code), [&](COLORREF c) { return c == raw; }), 4);
  for (int c = 0; c < m_grid->GetColumnCount(); ++c) {
    if (c == code || Cell(row, c).IsRectEmpty()) continue;
    EXPECT_EQ(count(Cell(row, c), [&](COLORREF px) { return px != back; }), 0) << "column " << c;
  }
  params->SetGridLineType(before);
}

// Header clicks on one column cycle descending, ascending and the list's own order; another
// column starts descending. The selected symbol stays selected: moved out of view by a sort,
// the owner is told and scrolls so that it is the last visible row. The wheel only asks the
// owner for a page.
TEST_F(TickListGridTest, SortsCycleKeepTheSelectionInViewAndTheWheelAsksTheOwnerToScroll) {
  const int price = ColumnOf(FIELD_LAST_PRICE);
  ASSERT_GE(price, 0);
  const int other = price == 0 ? 1 : 0;
  m_grid->SetSort(price, 0);
  m_grid->SortByHeaderClick();
  ASSERT_EQ(m_grid->GetSortState(), 1);
  const auto& records = m_grid->GetSortRecords();
  const size_t k = static_cast<size_t>(price);
  ASSERT_GE(records.size(), 2u);
  EXPECT_GT(records.front().values[k], records.back().values[k]);
  m_grid->SetTopRow(0);
  m_grid->SetCurSel(0);
  const int largest = m_grid->GetSelectedItem();
  EXPECT_EQ(largest, records.front().nItem);

  m_grid->SortByHeaderClick();
  EXPECT_EQ(m_grid->GetSortState(), 2);
  EXPECT_LT(records.front().values[k], records.back().values[k]);
  EXPECT_EQ(m_grid->GetSelectedItem(), largest);
  const int visible = m_grid->GetVisibleRowCount();
  const int pos = m_grid->GetSelectedPos();
  ASSERT_GE(pos, visible);  // now below the visible rows
  EXPECT_EQ(records[static_cast<size_t>(pos)].nItem, largest);
  EXPECT_EQ(m_grid->GetTopRow(), pos - visible + 1);
  EXPECT_EQ(m_grid->GetCursorRow(), visible - 1);

  m_grid->SortByHeaderClick();
  EXPECT_EQ(m_grid->GetSortState(), 0);
  for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].nItem, static_cast<int>(i));

  m_grid->SetSort(other, m_grid->GetSortState());
  m_grid->SortByHeaderClick();
  EXPECT_EQ(m_grid->GetSortColumn(), other);
  EXPECT_EQ(m_grid->GetSortState(), 1);

  const int top = m_grid->GetTopRow();
  ASSERT_GT(top, 0);
  m_grid->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_LT(m_grid->GetTopRow(), top);
  m_grid->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(m_grid->GetTopRow(), top);
}

// Volumes sort at each symbol's own unit (its lot size), also after a record takes new values.
TEST_F(TickListGridTest, VolumesSortAtTheSymbolsUnit) {
  const int volume = ColumnOf(FIELD_TOTAL_VOLUME);
  ASSERT_GE(volume, 0);
  m_grid->SetSort(volume, 0);
  m_grid->SortByHeaderClick();
  CQuoteFieldTable* table = m_wnd->GetFieldTable();
  ASSERT_NE(table, nullptr);
  const auto& records = m_grid->GetSortRecords();
  ASSERT_FALSE(records.empty());
  CStockkeyPoolMgr* pool = m_wnd->GetPool();
  ASSERT_NE(pool, nullptr);
  const size_t k = static_cast<size_t>(volume);
  int scaled = 0;
  auto check = [&](const CTickListGrid::ListGridSortRecord& r) {
    CStockKey* key = pool->GetPoolStockKey(m_grid->GetSymbolIDs()[static_cast<size_t>(r.nItem)]);
    if (!key) return;
    std::string text;
    const double raw = table->GetFieldValue(r.nItem, FIELD_TOTAL_VOLUME, 1, text);
    const int unit = GetPriceScale(key);
    if (unit > 1 && raw > 0) {
      ++scaled;
      EXPECT_DOUBLE_EQ(r.values[k], raw * unit) << r.nItem;
    }
  };
  for (const auto& r : records) check(r);
  ASSERT_GT(scaled, 0);  // the list holds symbols whose lot is more than one unit
  const int item = records.front().nItem;
  m_grid->UpdateSortRecord(item);
  for (const auto& r : records)
    if (r.nItem == item) check(r);
}

// A header cell shows its title, left aligned over a name column and right aligned otherwise,
// or "..." when it is narrower than "國..."; the sort column's cell leaves room for its mark.
TEST_F(TickListGridTest, HeaderCellsShowTheirTitleOrDotsAndAlignByTheirField) {
  const int name = ColumnOf(FIELD_SYMBOL_NAME);
  const int price = ColumnOf(FIELD_LAST_PRICE);
  ASSERT_GE(name, 0);
  ASSERT_GE(price, 0);
  CColumnGridWnd::Column column;
  ASSERT_TRUE(m_grid->GetColumn(price, &column));
  const std::string title = column.title;
  ASSERT_FALSE(title.empty());
  // The drawn text and its rectangle and flags of one header cell.
  auto draw = [&](int col, int width) {
    win::CDrawRecorder rec;
    CDC dc;
    EXPECT_TRUE(dc.CreateRecordingDC(&rec, 400, 40));
    m_grid->DrawHeaderCell(col, CRect(0, 0, width, 20), &dc);
    for (const win::DrawRecord& r : rec.Records())
      if (r.op == "DrawText") return r;
    return win::DrawRecord{};
  };
  struct Case {
    const char* name;
    int column;
    int width;
    bool dots;
    UINT align;
  } cases[] = {
      {"wide price", price, 200, false, DT_RIGHT},
      {"wide name", name, 200, false, DT_LEFT},
      {"narrow price", price, 12, true, DT_RIGHT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const win::DrawRecord text = draw(c.column, c.width);
    ASSERT_EQ(text.op, "DrawText");
    if (c.dots) EXPECT_EQ(text.text, "...");
    else EXPECT_NE(text.text, "...");
    EXPECT_EQ(text.flags & (DT_LEFT | DT_RIGHT), c.align);
    EXPECT_TRUE(text.flags & DT_END_ELLIPSIS);
  }
  EXPECT_EQ(draw(price, 200).text, title);
  // Sorted descending by the price: the text ends left of the sort mark.
  const int unsortedRight = draw(price, 200).rc.right;
  m_grid->SetSort(price, 1);
  EXPECT_LT(draw(price, 200).rc.right, unsortedRight);
  m_grid->SetSort(-1, 0);
}

// Column widths by field, in the digit font: the name also makes room for the expand mark.
TEST_F(TickListGridTest, ColumnWidthsByField) {
  CFontRef* digits = m_pane.m_settings.GetFont(1);
  ASSERT_NE(digits, nullptr);
  CClientDC dc(m_grid);
  auto width = [&](const std::string& text) {
    CSize size;
    digits->GetTextExtent(size, &dc, text);
    return static_cast<int>(size.cx);
  };
  std::string mark;
  GetExpandMark(mark, m_grid);
  ASSERT_FALSE(mark.empty());
  const int w0 = width("0");
  const std::string text = "12345.6";
  EXPECT_EQ(m_grid->CalcColumnWidth(FIELD_SYMBOL_NAME, text), width(text) + width(mark) + w0);
  EXPECT_EQ(m_grid->CalcColumnWidth(FIELD_TIME, text), width("00:00:000"));
  EXPECT_EQ(m_grid->CalcColumnWidth(FIELD_LAST_PRICE, text), width(text) + 2 * w0);
  EXPECT_EQ(m_grid->CalcColumnWidth(FIELD_TOTAL_VOLUME, text), width(text) + w0);
  EXPECT_EQ(m_grid->CalcColumnWidth(FIELD_CHANGE_RATIO, text),
            width(text) + static_cast<int>(0.8 * w0));
}

TEST_F(TickListGridTest, TheNamesLinkHandsItsSymbolToThePageAndOpensItsMenu) {
  ASSERT_EQ(ColumnOf(FIELD_SYMBOL_NAME), 0);
  const int price = ColumnOf(FIELD_LAST_PRICE);
  ASSERT_GT(price, 0);
  const CRect name = Cell(1, 0);
  const CPoint onName(name.left + 20, name.CenterPoint().y);
  const LPARAM at = MAKELPARAM(onName.x, onName.y);
  const std::string id = m_grid->GetSymbolIDs()[static_cast<size_t>(m_grid->GetItemAtRow(1))];
  auto click = [&](UINT msg, CPoint p) { m_grid->SendMessage(msg, 0, MAKELPARAM(p.x, p.y)); };
  auto rightClick = [&](CPoint p) {
    m_grid->ClientToScreen(&p);
    m_grid->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(p.x, p.y));
  };
  // Not hovered, or off the name: nothing goes to the page.
  click(WM_LBUTTONDOWN, onName);
  click(WM_LBUTTONUP, onName);
  m_grid->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(Cell(1, price).CenterPoint().x, onName.y));
  click(WM_LBUTTONDOWN, Cell(1, price).CenterPoint());
  click(WM_LBUTTONUP, Cell(1, price).CenterPoint());
  rightClick(Cell(1, price).CenterPoint());
  EXPECT_TRUE(m_pane.m_broadcast.empty());
  EXPECT_TRUE(m_pane.m_menus.empty());
  // On the hovered name: a click links the page, a double click opens it, a right click asks
  // for the symbol's menu at the cell's bottom-left corner.
  m_grid->SendMessage(WM_MOUSEMOVE, 0, at);
  ASSERT_EQ(m_grid->GetHoverRow(), m_grid->GetTopRow() + 1);
  click(WM_LBUTTONDOWN, onName);
  click(WM_LBUTTONUP, onName);
  m_grid->SendMessage(WM_LBUTTONDBLCLK, 0, at);
  ASSERT_EQ(m_pane.m_broadcast, (std::vector<std::string>{id, id}));
  EXPECT_EQ(m_pane.m_broadcastFlags,
            (std::vector<std::pair<BOOL, BOOL>>{{FALSE, TRUE}, {TRUE, TRUE}}));
  EXPECT_TRUE(m_frame->prices.empty());  // the link hands no price over
  rightClick(onName);
  CPoint corner(name.left, name.bottom);
  m_grid->ClientToScreen(&corner);
  EXPECT_EQ(m_pane.m_menus, (std::vector<std::string>{id + " " + std::to_string(corner.x) + "," +
                                                      std::to_string(corner.y)}));
  // A page of its own takes the symbol in place of the page link.
  m_pane.m_settings.SetLayout(6);
  ASSERT_EQ(m_pane.m_settings.GetPageType(), 6);
  click(WM_LBUTTONDOWN, onName);
  click(WM_LBUTTONUP, onName);
  m_grid->SendMessage(WM_LBUTTONDBLCLK, 0, at);
  EXPECT_EQ(m_pane.m_taken, (std::vector<std::string>{id, id + " forced"}));
  EXPECT_EQ(m_pane.m_broadcast.size(), 2u);
}

TEST_F(TickListGridTest, NamesCarryTheAlertManagersMarksWhichHideOnAScrollAndGoWithTheRows) {
  CRecordingMarks marks;
  CWnd bar;
  ASSERT_TRUE(bar.CreateEx(0, nullptr, "bar", WS_CHILD, CRect(0, 0, 10, 10), m_frame, 9));
  // Without the frame's extra bar no mark is registered.
  m_grid->Invalidate();
  m_grid->UpdateWindow();
  EXPECT_TRUE(marks.calls.empty());

  m_frame->bar = &bar;
  m_grid->Invalidate();
  m_grid->UpdateWindow();
  const int name = ColumnOf(FIELD_SYMBOL_NAME);
  ASSERT_GE(name, 0);
  const int shown = std::min(m_grid->GetVisibleRowCount(), m_grid->GetRowCount());
  ASSERT_GT(shown, 1);
  EXPECT_EQ(marks.Count("register "), static_cast<int>(m_grid->GetAlertMarks().size()));
  ASSERT_GE(static_cast<int>(m_grid->GetAlertMarks().size()), shown);
  // The square of the first row: the cell's height, at the cell's right end.
  const CRect cell = Cell(0, name);
  const std::string first =
      m_grid->GetSymbolIDs()[static_cast<size_t>(m_grid->GetItemAtRow(0))];
  auto mark = std::find_if(m_grid->GetAlertMarks().begin(), m_grid->GetAlertMarks().end(),
                           [&](const auto& m) { return m.strSymbol == first; });
  ASSERT_NE(mark, m_grid->GetAlertMarks().end());
  EXPECT_EQ(mark->rect, CRect(cell.right - cell.Height(), cell.top, cell.right, cell.bottom));
  // Over the mark the manager shows its tip; the grid gives none.
  TOOLINFO ti;
  EXPECT_EQ(m_grid->OnToolHitTest(mark->rect.CenterPoint(), &ti), -1);
  // A second paint registers nothing again.
  const size_t registered = marks.calls.size();
  m_grid->Invalidate();
  m_grid->UpdateWindow();
  EXPECT_EQ(marks.Count("register "), static_cast<int>(registered));

  // Too narrow a cell hides the listed mark.
  {
    CClientDC dc(m_grid);
    EXPECT_FALSE(m_grid->DrawSymbolAlertMark(first, CRect(0, 0, 5, 16), &dc));
  }
  EXPECT_EQ(marks.calls.back(), "hide " + first);

  // A scroll hides every mark, then the rows' new symbols start afresh.
  m_grid->SetTopRow(1);
  const std::vector<std::string> expected = {"move 0", "reset"};
  ASSERT_GE(marks.calls.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(marks.calls.end() - 2, marks.calls.end()), expected);
  for (const auto& info : marks.moved) EXPECT_TRUE(info.rcMark.IsRectEmpty());
  EXPECT_TRUE(m_grid->GetAlertMarks().empty());

  m_grid->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 20, cell.CenterPoint().y));
  EXPECT_EQ(marks.calls.back(), "mouse 0");
  m_grid->SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(marks.calls.back(), "leave");
  m_frame->bar = nullptr;
  bar.DestroyWindow();
}

}  // namespace
