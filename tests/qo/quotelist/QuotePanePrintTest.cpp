// Printing the quote list pane: page arithmetic, the snapshot and the printed table.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "QuotePaneColsFixture.h"
#include "qo/document/qoView.h"
#include "qo/base/FontRef.h"
#include "qo/quote/QuoteTableFont.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/quotelist/QuotePoolRules.h"
#include "qo/quotelist/QuotePrintLayout.h"
#include "win/Codec.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace qlcols_print_test {

TEST(QuotePrintLayoutTest, ColumnPagesFollowRowPages) {
  // 100 rows at 30 a page, columns over two pages: 4 row pages, 8 pages.
  EXPECT_EQ(quoteprint::RowPages(100, 30), 4);
  EXPECT_EQ(quoteprint::RowPages(90, 30), 3);
  EXPECT_EQ(quoteprint::RowPages(5, 0), 1);
  std::vector<unsigned> starts;
  // Page width 100 at scale 1: x starts at 1.
  EXPECT_EQ(quoteprint::PaginateColumns({40, 40, 40, 40}, 100, 1, starts), 2);
  EXPECT_EQ(starts, (std::vector<unsigned>{0, 2, 4}));
  struct Case {
    int page;
    quoteprint::PageRange range;
  };
  const Case cases[] = {
      {1, {0, 2, 0, 30}},
      {4, {0, 2, 90, 100}},
      {5, {2, 4, 0, 30}},  // the second column page's first rows
      {8, {2, 4, 90, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const auto r = quoteprint::GetPageRange(c.page, 4, 30, 100, starts);
    EXPECT_EQ(r.firstColumn, c.range.firstColumn);
    EXPECT_EQ(r.endColumn, c.range.endColumn);
    EXPECT_EQ(r.firstRow, c.range.firstRow);
    EXPECT_EQ(r.endRow, c.range.endRow);
  }
  // The scale widens every column: at scale 3 each 40 fills more than a third of 300.
  EXPECT_EQ(quoteprint::PaginateColumns({40, 40, 40}, 300, 3, starts), 2);
  EXPECT_EQ(starts, (std::vector<unsigned>{0, 2, 3}));
  // A first column wider than the page leaves no empty page in front of it.
  EXPECT_EQ(quoteprint::PaginateColumns({500, 40}, 100, 1, starts), 2);
  EXPECT_EQ(starts, (std::vector<unsigned>{0, 1, 2}));
  EXPECT_EQ(quoteprint::RowsPerPage(200, 2200, 3, 14), 19);
}

TEST(QuotePrintLayoutTest, ChangeCellsByValue) {
  using quoteprint::ChangeKind;
  struct Case {
    int value;
    ChangeKind kind;
  };
  const Case cases[] = {
      {INT_MIN, ChangeKind::kNone}, {-100001, ChangeKind::kNone},  {-100000, ChangeKind::kPlain},
      {-10000, ChangeKind::kPlain}, {-9999, ChangeKind::kFalling}, {-1, ChangeKind::kFalling},
      {0, ChangeKind::kZero},       {1, ChangeKind::kRising},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(quoteprint::ClassifyChange(c.value), c.kind);
  }
}

class QuotePanePrintTest : public QuotePaneColsTest {
 protected:
  void CreateIds(int n, bool message) {
    std::string ids;
    for (int i = 0; i < n; ++i) ids += (i ? "," : "") + std::to_string(1000 + i) + ".TW";
    Create(CListID(LIST_TYPE_IDS, ids), "T_PRINT",
           [message](CQuoteModeData& s) { s.SetShowMessageField(message ? 1 : 0); });
  }
};

TEST_F(QuotePanePrintTest, ThePaneAlwaysPrintsAtScaleThree) {
  MakeTitle("T_PRINT", "1,2,48");
  CreateIds(3, false);
  int scale = 0;
  EXPECT_TRUE(static_cast<CPaneWnd*>(m_pane)->GetPrintScale(&scale));
  EXPECT_EQ(scale, 3);
}

TEST_F(QuotePanePrintTest, PagesCoverEveryRowAndTheMessageColumnComesLast) {
  MakeTitle("T_PRINT", "1,2,48");
  CreateIds(40, true);
  const int pages = m_pane->BeginPrinting(3, 150, 200, 4800, 2200);
  const int perPage = m_pane->GetPrintRowsPerPage();
  ASSERT_GT(perPage, 0);
  EXPECT_EQ(m_pane->GetPrintRowPages(), (40 + perPage - 1) / perPage);
  EXPECT_EQ(pages, m_pane->GetPrintRowPages() * m_pane->GetPrintColumnPages());
  EXPECT_EQ(m_pane->GetPrintFields(), (std::vector<int>{1, 2, 48, 1000}));
  // Every printed width holds at least its header name.
  ASSERT_EQ(m_pane->GetPrintWidths().size(), 4u);
  for (unsigned w : m_pane->GetPrintWidths()) EXPECT_GE(w, 20u);
  // The keys hold no prices yet, so the price column is as wide as its name: two CJK characters
  // of two bytes each at the average width, and 20.
  CFontRef* font = nullptr;
  ASSERT_TRUE(GetFontMgr2()->GetFont(GetFontMgr2()->GetDefaultFontSize(), &font));
  EXPECT_EQ(m_pane->GetPrintWidths()[2], static_cast<unsigned>(4 * font->GetLatinWidth() + 20));
  // The screen's widths are left as they were.
  const std::vector<UINT> screen = m_pane->Settings()->GetColumnWidths();
  m_pane->BeginPrinting(3, 150, 200, 4800, 2200);
  EXPECT_EQ(m_pane->Settings()->GetColumnWidths(), screen);
}

// A column prints as wide as the screen's measuring makes it in the print font (with the room
// its field draws in), and at least as wide as its header.
TEST_F(QuotePanePrintTest, PrintWidthsGiveEachFieldItsRoomInThePrintFont) {
  MakeTitle("T_PRINT", "1,126,253");
  CreateIds(3, false);
  m_pane->BeginPrinting(3, 150, 200, 4800, 2200);
  CFontRef* font = GetQuoteTableFont();
  ASSERT_NE(font, nullptr);
  auto width = [&](const char* text) {
    CSize size(0, 0);
    font->MeasureText(size, nullptr, text);
    return static_cast<int>(size.cx);
  };
  const int wd = width("8"), wk = width("國");
  auto header = [&](int c) {
    char name[260] = "";
    m_pane->GetTitle()->GetFieldName(0, c, name);
    const int bytes = static_cast<int>(win::CodePageByteCount(name, win::CP_BIG5));
    return std::max(bytes * font->GetLatinWidth() + 20, m_pane->GetHeaderWidth(0, c));
  };
  const std::vector<unsigned>& widths = m_pane->GetPrintWidths();
  ASSERT_EQ(widths.size(), 3u);
  EXPECT_EQ(widths[1], static_cast<unsigned>(std::max(12 * wd + 4, header(1))));
  EXPECT_EQ(widths[2],
            static_cast<unsigned>(std::max(static_cast<int>(1.8 * wd + wk) + 4, header(2))));
}

TEST_F(QuotePanePrintTest, PrintingTwiceSnapshotsTheSameTexts) {
  MakeTitle("T_PRINT", "1,2,48");
  CreateIds(5, false);
  m_pane->BeginPrinting(3, 150, 200, 4800, 2200);
  ASSERT_NE(m_pane->GetPrintRowTexts(4), nullptr);
  const std::vector<std::string> first = *m_pane->GetPrintRowTexts(4);
  EXPECT_EQ(first[0], "1004.TW");
  m_pane->BeginPrinting(3, 150, 200, 4800, 2200);
  EXPECT_EQ(*m_pane->GetPrintRowTexts(4), first);
}

TEST_F(QuotePanePrintTest, APagePrintsItsHeaderAndRowsInBlackFrames) {
  MakeTitle("T_PRINT", "1,2,48");
  CreateIds(5, false);
  const int pages = m_pane->BeginPrinting(1, 0, 0, 4800, 2200);
  ASSERT_EQ(pages, 1);
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 4800, 2200));
  m_pane->PrintPage(&dc, 1, 1);
  std::vector<std::string> texts;
  for (const auto& r : rec.Find("DrawText")) texts.push_back(r.text);
  ASSERT_GE(texts.size(), 3u + 5u * 3u);
  // The header row names the title's fields; the rows follow in display order.
  char name[260] = "";
  TitleMgr()->GetFieldName(1, name);
  EXPECT_EQ(texts[0], name);
  EXPECT_EQ(texts[3], "1000.TW");
  EXPECT_EQ(texts[3 + 3 * 4], "1004.TW");
  for (const auto& r : rec.Find("Draw3dRect")) EXPECT_EQ(r.colour, RGB(0, 0, 0));
}

// The snapshot holds the texts the grids show: a row whose quote is not in yet prints "--" as
// the screen shows it, and a volume prints as the screen formats it.
TEST_F(QuotePanePrintTest, TheSnapshotHoldsTheGridsTexts) {
  MakeTitle("T_PRINT", "1,52");
  CreateIds(2, false);
  for (int i = 0; i < 2; ++i) {
    CStockKey& key = *m_pane->keys.at(qlpane::Symbol(i));
    key.SetSymbolType(1);
    key.SetQuoteValid(i == 1);
    key.SetField(52, 1234567);
  }
  m_pane->SubscribeVisibleRows(0, FALSE);
  // The table the grids read takes the keys' values, as a quote notice has it do.
  for (int i = 0; i < 2; ++i)
    m_pane->GetFieldTable()->FormatRow(m_pane->keys.at(qlpane::Symbol(i)).get(), nullptr, nullptr,
                                       quotepool::kNoPrice, i, nullptr, true, 0);
  const std::vector<std::string> screen =
      qlpane::DrawnTexts(qlpane::PaintRecords(m_pane->GetGrid(0)));
  m_pane->BeginPrinting(1, 0, 0, 4800, 2200);
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    const std::vector<std::string>* texts = m_pane->GetPrintRowTexts(row);
    ASSERT_NE(texts, nullptr);
    ASSERT_EQ(texts->size(), 2u);
    EXPECT_NE(std::find(screen.begin(), screen.end(), (*texts)[1]), screen.end()) << (*texts)[1];
  }
  EXPECT_EQ((*m_pane->GetPrintRowTexts(0))[1], "--");
  EXPECT_NE((*m_pane->GetPrintRowTexts(1))[1], "--");
}

// The price column prints the screen's mark beside its text, and the ratio column the screen's
// bar against the range of the list's values, in place of a text.
TEST_F(QuotePanePrintTest, PriceAndRatioCellsPrintTheScreensMarksAndBars) {
  MakeTitle("T_PRINT", "1,48,161");
  CreateIds(3, false);
  // Rising, flat and falling against the reference 10.00 (field 82); ratios 3.00, 1.50, -1.00.
  const int prices[] = {1100, 1000, 900};
  const int ratios[] = {300, 150, -100};
  for (int i = 0; i < 3; ++i) {
    CStockKey& key = *m_pane->keys.at(qlpane::Symbol(i));
    key.SetField(5, 0);
    key.SetField(82, 1000);
    key.SetField(48, prices[i]);
    key.SetField(79, ratios[i]);
  }
  // The field table's ratio range takes the keys' values, as the data notices widen it.
  ASSERT_NE(m_pane->GetFieldTable(), nullptr);
  for (int i = 0; i < 3; ++i)
    m_pane->GetFieldTable()->UpdatePrimaryRange(m_pane->keys.at(qlpane::Symbol(i)).get());
  ASSERT_EQ(m_pane->GetFieldTable()->GetPrimaryMax(), 300);
  ASSERT_EQ(m_pane->BeginPrinting(1, 0, 0, 4800, 2200), 1);
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 4800, 2200));
  m_pane->PrintPage(&dc, 1, 1);
  const auto records = rec.Records();
  std::vector<CRect> cells;
  for (const auto& r : records)
    if (r.op == "Draw3dRect") cells.push_back(r.rc);
  ASSERT_EQ(cells.size(), 4u * 3u);
  auto inside = [](const CRect& cell, const CRect& r) {
    return r.left >= cell.left && r.right <= cell.right && r.top >= cell.top &&
           r.bottom <= cell.bottom;
  };
  auto inCell = [&](const CRect& cell, COLORREF colour) {
    bool any = false;
    for (const auto& r : records) {
      bool in = !r.rc.IsRectEmpty() && inside(cell, r.rc);
      for (const CPoint& p : r.pts) in = in || cell.PtInRect(p);
      any = any || (in && (r.colour == colour || r.colour2 == colour) && r.op != "Draw3dRect");
    }
    return any;
  };
  const COLORREF up = m_scheme.GetColor(28);
  const COLORREF down = m_scheme.GetColor(29);
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    const CRect price = cells[static_cast<size_t>(3 * (row + 1) + 1)];
    // An up arrow, a flat mark, a down arrow; the price text stands left of the mark.
    EXPECT_EQ(inCell(price, up), row == 0);
    EXPECT_EQ(inCell(price, down), row == 2);
    for (const auto& r : records)
      if (r.op == "DrawText" && inside(price, r.rc)) EXPECT_LT(r.rc.right, price.right - 3);
    // No ratio text, a bar instead.
    const CRect ratio = cells[static_cast<size_t>(3 * (row + 1) + 2)];
    for (const auto& r : records)
      if (r.op == "DrawText" && inside(ratio, r.rc)) ADD_FAILURE() << "text " << r.text;
  }
  // The bar of the largest ratio fills its cell's bar, the half as large one half of it.
  auto barWidth = [&](int row) {
    const CRect ratio = cells[static_cast<size_t>(3 * (row + 1) + 2)];
    int width = 0;
    for (const auto& r : records)
      if (r.op == "FillSolidRect" && inside(ratio, r.rc) && r.colour == m_pane->GetPrintColorA())
        width = std::max(width, r.rc.Width());
    return width;
  };
  ASSERT_GT(barWidth(0), 0);
  EXPECT_EQ(barWidth(1), barWidth(0) / 2);
}

// A view that prints its own preview, or a printer of many colours, takes the scheme's pair for
// the graphic columns; any other printer the fixed red and green.
class CPrintingView : public CqoView {
 public:
  void Set(int preview, int colours) {
    m_nPreviewFlag = preview;
    m_nPrinterColours = colours;
  }
};

TEST_F(QuotePanePrintTest, TheViewsPrintFlagAndThePrintersColoursChooseTheBarColours) {
  MakeTitle("T_PRINT", "1,161");
  CreateIds(2, false);
  ASSERT_EQ(m_pane->BeginPrinting(1, 0, 0, 4800, 2200), 1);
  CPrintingView view;
  const COLORREF schemeA = m_scheme.GetColor(28), schemeB = m_scheme.GetColor(33);
  const COLORREF red = RGB(237, 27, 35), green = RGB(186, 217, 128);
  struct Case {
    bool view;
    int preview, colours;
    COLORREF a, b;
  } cases[] = {
      {false, 0, 0, red, green},       // no view
      {true, 1, 2, schemeA, schemeB},  // the view's own print, a printer of two colours
      {true, 0, -1, red, green},       // a printer that counts no colours
      {true, 0, 256, red, green},     {true, 0, 257, schemeA, schemeB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.view << " " << c.preview << " " << c.colours);
    view.Set(c.preview, c.colours);
    m_frame->m_pActiveView = c.view ? &view : nullptr;
    win::CDrawRecorder rec;
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 4800, 2200));
    m_pane->PrintPage(&dc, 1, 1);
    EXPECT_EQ(m_pane->GetPrintColorA(), c.a);
    EXPECT_EQ(m_pane->GetPrintColorB(), c.b);
  }
  m_frame->m_pActiveView = nullptr;
}

TEST_F(QuotePanePrintTest, APictureOfANarrowPaneShowsTheColumnButtons) {
  MakeTitle("T_PRINT", "1,2,48,49,51,52,7,8,9,6,13,14,15");
  std::string ids;
  for (int i = 0; i < 3; ++i) ids += (i ? "," : "") + std::to_string(1000 + i) + ".TW";
  Create(
      CListID(LIST_TYPE_IDS, ids), "T_PRINT", [](CQuoteModeData&) {}, 200, 300);
  CRect client;
  m_pane->GetClientRect(&client);
  ASSERT_TRUE(m_pane->ColumnsOverflow(client.Width()));
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, client.Width(), client.Height()));
  m_pane->RenderToDC(&dc, 1);
  // One stretched image per column button, and the grid's texts.
  EXPECT_EQ(rec.Find("StretchBlt").size(), 2u);
  bool symbol = false;
  for (const auto& r : rec.Find("DrawText")) symbol = symbol || r.text == "1000.TW";
  EXPECT_TRUE(symbol);
}

}  // namespace qlcols_print_test
