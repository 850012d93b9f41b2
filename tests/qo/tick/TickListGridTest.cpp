// The tick list grid on a live derivatives list: row tips over the code and name columns, the
// link under a hovered name, and the expiry of the highlights of changed cells.
#include "qo/tick/TickListGrid.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "TickTestPane.h"
#include "qo/quote/QuoteFieldFormatter.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/tick/TickDerivedWnd.h"
#include "qoStock/StockKey.h"
#include "support/SimEngine.h"
#include "support/TestMainFrameHost.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/TextUtil.h"
#include "win/ToolTips.h"

namespace {

using tick_test::TickWindowTest;

class TickListGridTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    m_frame = new CTestMainFrameHost;  // deletes itself with its window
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

  CTestMainFrameHost* m_frame = nullptr;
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

}  // namespace
