// The quote list grid: its drawing (rows, grid lines, cues, candles, captions, headers), the
// mouse over link texts, tooltips, market tags, symbol-alert marks, the clock tick and the
// pane's column widths.
#include "qo/quotelist/QuoteListGridWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QuotePaneTestSupport.h"
#include "qo/marketdata/TitleRef.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/services/SysParam.h"
#include "qoGraphic/KBar.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "qoVexaSymbolAlertMgr/IVexaSymbolAlertMgr.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/ToolTips.h"

namespace {

constexpr COLORREF kLine = RGB(119, 120, 123);

std::string GridIds(int n) { return qlpane::Ids(n); }
std::string Id(int i) { return qlpane::Symbol(i); }

// A pane whose keys, cue maps, K-bar values, sort field and field table the test sets.
class CGridTestPane : public qlpane::CPlainKeysPane {
 public:
  using CPlainKeysPane::CPlainKeysPane;
  CStockKey* Key(int i) {
    auto& key = keys[Id(i)];
    if (!key) key = qlpane::PlainKey(Id(i));
    return key.get();
  }
  std::map<std::pair<int, int>, CCellCue>& BkCues() { return m_bkCueMap; }
  std::map<int, CKBarValues>& KBars() { return m_kbarMap; }
  void SetSortField(int f) { m_nSortField = f; }
  // A field table row per list row of the title's columns (cells "--" without keys).
  CQuoteFieldTable* MakeFieldTable(int rows) {
    m_pFieldTable = std::make_unique<CQuoteFieldTable>(this);
    std::vector<int> positions;
    for (int i = 0; i < rows; ++i) positions.push_back(i);
    m_pFieldTable->FillFromList(nullptr, nullptr, nullptr, nullptr, m_pTitle.get(), positions,
                                nullptr, nullptr, nullptr, nullptr, false, false);
    return m_pFieldTable.get();
  }

  void OnRowContextMenu(const RowMenuRecord& record) override { rowMenus.push_back(record); }

  std::vector<RowMenuRecord> rowMenus;
};

// A main frame whose extra bar is a window, so that alert marks get drawn.
class CBarFrame : public CTestMainFrameHost {
 public:
  CWnd* GetExtraBarWnd() const override { return bar; }
  // Records the price hand-overs; accepts them.
  int SendSymbolPriceToPane(CStockKey* pKey, int nField, BOOL bQuery, int) override {
    std::string id;
    if (pKey) pKey->GetID(id);
    prices.push_back(id + " " + std::to_string(nField) + (bQuery ? " query" : ""));
    return 1;
  }
  BOOL PostKeyCommand(int, const std::string& text) override {
    links.push_back(text);
    return TRUE;
  }
  CWnd* bar = nullptr;
  std::vector<std::string> prices;
  std::vector<std::string> links;
};

// The symbol-alert manager's calls, in order; every symbol has alerts and gets drawn.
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
  void RegisterSymbols(CWnd*, const std::vector<SymbolAlertInfo>& s, int, CWnd* bar,
                       CToolTipCtrl*) override {
    calls.push_back("register " + s.at(0).strSymbol);
    barSeen = bar;
  }
  void HideSymbols(CWnd*, const std::vector<SymbolAlertInfo>& s, int, int) override {
    calls.push_back("hide " + s.at(0).strSymbol);
  }
  void MoveSymbols(CWnd*, const std::vector<SymbolAlertInfo>& s, int flag, int) override {
    calls.push_back("move " + std::to_string(flag) + " " + std::to_string(s.size()));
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

  std::vector<std::string> calls;
  std::vector<SymbolAlertInfo> drawn;
  std::vector<SymbolAlertInfo> moved;
  CWnd* barSeen = nullptr;
};

class QuoteListGridTest : public qlpane::QuotePaneFixture<CGridTestPane, CBarFrame> {
 protected:
  QuoteListGridTest() : QuotePaneFixture("qgrid") {}

  void SetUp() override {
    QuotePaneFixture::SetUp();
    m_lineType = GetSysParam()->GetGridLineType();
    m_simQuote = GetSysParam()->IsShowSimQuote();
  }
  void TearDown() override {
    GetSysParam()->SetGridLineType(m_lineType);
    GetSysParam()->SetShowSimQuote(m_simQuote);
    QuotePaneFixture::TearDown();
  }

  // A pane of one grid over n symbols with the title's fields.
  void Create(int n, const std::string& fields = "1,2,48,78,79", int cx = 700, int cy = 300) {
    ASSERT_TRUE(m_hub->GetTitleMgr()->SetUserTitle("T_GRID", "grid", fields));
    m_pane = new CGridTestPane(&m_scheme);
    CListID list(LIST_TYPE_IDS, GridIds(n));
    Configure(&list, "T_GRID", [](CQuoteModeData&) {});
    ASSERT_NO_FATAL_FAILURE(PlaceInFrame(cx, cy));
    m_grid = m_pane->GetGrid(0);
    ASSERT_NE(m_grid, nullptr);
    ASSERT_GT(m_grid->GetVisibleRowCount(), 3);
  }
  // The drawing calls of one full paint of the grid.
  std::vector<win::DrawRecord> Paint() { return qlpane::PaintRecords(m_grid); }
  static std::vector<win::DrawRecord> Of(const std::vector<win::DrawRecord>& records,
                                         const std::string& op) {
    std::vector<win::DrawRecord> out;
    for (const auto& r : records)
      if (r.op == op) out.push_back(r);
    return out;
  }
  static int CountText(const std::vector<win::DrawRecord>& records, const std::string& text) {
    return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const auto& r) {
      return r.op == "DrawText" && r.text == text;
    }));
  }
  CColumnGridWnd::Column Col(int column) const {
    CColumnGridWnd::Column c;
    m_grid->GetColumn(column, &c);
    return c;
  }
  CRect Cell(int row, int column) const {
    RECT rc{};
    m_grid->GetCellRect(row, column, rc);
    return CRect(rc);
  }
  // The symbols of the list become known to the hub's symbol table.
  void KnowSymbols(int n) {
    for (int i = 0; i < n; ++i) {
      SymbolTableEntry e;
      std::strncpy(e.info.szID, Id(i).c_str(), sizeof e.info.szID - 1);
      std::strncpy(e.info.szName, ("N" + Id(i)).c_str(), sizeof e.info.szName - 1);
      e.type = 1;
      m_hub->GetSymbolTableMgr()->AddEntry(e);
    }
  }
  void Move(CPoint pt) { m_grid->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y)); }
  // The width of the pane's row mark, which column 0 leaves room for in every row.
  int MarkWidth() const {
    const std::string mark = m_pane->GetMessageHeaderMark();
    CSize size(0, 0);
    if (!mark.empty()) m_pane->GetTextFont()->MeasureText(size, nullptr, mark);
    return size.cx;
  }
  // A point on the text of a cell, a few pixels in from where the text starts.
  CPoint OnText(int row, int column) const {
    const CRect c = Cell(row, column);
    return CPoint(c.left + 4 + (column == 0 ? MarkWidth() : 0), (c.top + c.bottom) / 2);
  }

  CQuoteListGridWnd* m_grid = nullptr;
  int m_lineType = 0;
  BYTE m_simQuote = 1;
};

TEST_F(QuoteListGridTest, GridLinesFollowTheLineType) {
  Create(20);
  struct Case {
    int type;
    bool horizontal;
    bool vertical;
  };
  for (const Case& c : {Case{0, false, false}, Case{1, true, true}, Case{2, false, true}}) {
    SCOPED_TRACE(c.type);
    GetSysParam()->SetGridLineType(c.type);
    const auto fills = Of(Paint(), "FillSolidRect");
    int horizontal = 0, vertical = 0;
    for (const auto& f : fills) {
      if (f.colour != kLine) continue;
      if (f.rc.Height() == 1 && f.rc.Width() > 1) ++horizontal;
      if (f.rc.Width() == 1) ++vertical;
    }
    EXPECT_EQ(horizontal > 0, c.horizontal);
    EXPECT_EQ(vertical > 0, c.vertical);
    if (c.type == 1) {
      // The first row's top edge and every row's bottom edge.
      const CRect row0 = Cell(0, 0);
      EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [&](const auto& f) {
        return f.colour == kLine && f.rc.top == row0.top && f.rc.Height() == 1;
      }));
      EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [&](const auto& f) {
        return f.colour == kLine && f.rc.top == row0.bottom - 1 && f.rc.Height() == 1;
      }));
    }
  }
}

TEST_F(QuoteListGridTest, CueFillsTheCellAndOnlyACuedCell) {
  Create(20);
  GetSysParam()->SetGridLineType(0);
  m_pane->BkCues()[{1, 48}] = CCellCue{31, 0, 1, 0};
  m_pane->BkCues()[{2, 48}] = CCellCue{20, 0, 1, 0};  // slot 20 is no cue
  const auto fills = Of(Paint(), "FillSolidRect");
  auto filledIn = [&](int row, COLORREF colour) {
    const CRect cell = Cell(row, 2);
    return std::any_of(fills.begin(), fills.end(), [&](const auto& f) {
      return f.colour == colour && f.rc.left == cell.left + 1 && f.rc.top == cell.top + 1 &&
             f.rc.bottom == cell.bottom - 1;
    });
  };
  EXPECT_TRUE(filledIn(1, m_scheme.GetColor(31)));
  EXPECT_FALSE(filledIn(0, m_scheme.GetColor(31)));
  EXPECT_FALSE(filledIn(2, m_scheme.GetColor(31)));
  int colour = 0;
  EXPECT_FALSE(m_grid->GetCellCueColor(2, 2, 48, colour));
  EXPECT_EQ(colour, 20);
}

TEST_F(QuoteListGridTest, KBarCellFillFollowsOpenAgainstClose) {
  Create(5);
  struct Case {
    CKBarValues v;
    BOOL print;
    COLORREF fill;
  };
  const std::vector<Case> cases = {
      {{100, 120, 90, 110}, FALSE, m_scheme.GetColor(256)},  // rising
      {{110, 120, 90, 110}, FALSE, m_scheme.GetColor(276)},  // open equals close
      {{120, 125, 90, 100}, FALSE, m_scheme.GetColor(276)},  // falling
      {{120, 125, 90, 100}, TRUE, RGB(0, 0, 0)},             // falling, printed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v.open << " " << c.v.close << " " << c.print);
    m_pane->KBars()[0] = c.v;
    win::CDrawRecorder rec;
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 80, 30));
    m_grid->DrawKBarCell(0, CRect(10, 0, 60, 20), &dc, c.print);
    const auto fills = Of(rec.Records(), "FillSolidRect");
    ASSERT_FALSE(fills.empty());
    EXPECT_TRUE(
        std::any_of(fills.begin(), fills.end(), [&](const auto& f) { return f.colour == c.fill; }));
    // The candle spans 6 pixels either side of the cell's centre (35), inside its top and bottom.
    for (const auto& f : fills) {
      EXPECT_GE(f.rc.left, 35 - 6);
      EXPECT_LE(f.rc.right, 35 + 6);
      EXPECT_GE(f.rc.top, 1);
      EXPECT_LE(f.rc.bottom, 19);
    }
  }
  // No values for the row: nothing is drawn.
  m_pane->KBars().clear();
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 80, 30));
  m_grid->DrawKBarCell(0, CRect(10, 0, 60, 20), &dc, FALSE);
  EXPECT_TRUE(rec.Records().empty());
}

TEST_F(QuoteListGridTest, CandlePixels) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 7, 9));
  CBitmap* old = dc.SelectObject(&bmp);
  dc.FillSolidRect(0, 0, 7, 9, RGB(255, 255, 255));
  // Limits 100 (bottom row) to 180 (top row): ten price units a row; high 170 is row 1, the
  // body from 150 (row 3) to 120 (row 6), low 110 row 7.
  CKBar::DrawKBar(&dc, CRect(0, 0, 7, 9), 120, 170, 110, 150, 180, 100, RGB(255, 0, 0),
                  RGB(0, 0, 0));
  const win::CSurface& s = *bmp.GetSurface();
  std::string picture;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 7; ++x) {
      const COLORREF c = s.GetPixel(x, y);
      picture += c == RGB(255, 255, 255) ? '.'
                 : c == RGB(0, 0, 0)     ? '#'
                 : c == RGB(255, 0, 0)   ? 'R'
                                         : '?';
    }
    picture += '\n';
  }
  dc.SelectObject(old);
  EXPECT_EQ(picture,
            ".......\n"
            "...#...\n"
            "...#...\n"
            "#######\n"
            "#RRRRR#\n"
            "#RRRRR#\n"
            "#######\n"
            "...#...\n"
            ".......\n");
}

TEST_F(QuoteListGridTest, HeadersOfNarrowAndMessageColumns) {
  Create(5);
  const int columns = m_pane->GetTitle()->GetColumnCount();
  std::vector<UINT> widths(static_cast<size_t>(columns), 80);
  widths[2] = 12;         // narrower than "國..."
  widths.push_back(120);  // the message column
  m_grid->SetupColumns(widths);
  m_grid->SetDirty();
  const auto texts = Of(Paint(), "DrawText");
  RECT header;
  m_grid->GetHeaderRect(header);
  auto headerText = [&](int column) -> const win::DrawRecord* {
    const CRect c = Col(column).rect;
    for (const auto& t : texts)
      if (t.rc.top >= header.top && t.rc.bottom <= header.bottom && t.rc.left >= c.left &&
          t.rc.right <= c.right)
        return &t;
    return nullptr;
  };
  const win::DrawRecord* narrow = headerText(2);
  ASSERT_NE(narrow, nullptr);
  EXPECT_EQ(narrow->text, "...");
  const win::DrawRecord* message = headerText(columns);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text, win::LoadStringText(42058));
  EXPECT_EQ(message->flags & (DT_RIGHT | DT_CENTER), 0u);
  const win::DrawRecord* price = headerText(3);
  ASSERT_NE(price, nullptr);
  EXPECT_NE(price->flags & DT_RIGHT, 0u);
}

TEST_F(QuoteListGridTest, SortColumnHeaderMakesRoomForItsArrow) {
  Create(5);
  const int columns = m_pane->GetTitle()->GetColumnCount();
  m_grid->SetupColumns(std::vector<UINT>(static_cast<size_t>(columns), 90));
  m_grid->SetDirty();
  RECT header;
  m_grid->GetHeaderRect(header);
  auto headerTextRight = [&](int column) {
    const CRect c = Col(column).rect;
    for (const auto& t : Of(Paint(), "DrawText"))
      if (t.rc.top >= header.top && t.rc.bottom <= header.bottom && t.rc.left >= c.left &&
          t.rc.left < c.right)
        return static_cast<int>(t.rc.right);
    return -1;
  };
  const CRect price = Col(2).rect;
  EXPECT_EQ(headerTextRight(2), price.right - 2);
  m_pane->SetSortField(48);
  m_grid->SetSortState(2);
  const int arrow = m_pane->GetTextFont()->GetHeight();
  EXPECT_EQ(headerTextRight(2), price.right - 3 - arrow - 8);
  EXPECT_EQ(headerTextRight(3), Col(3).rect.right - 2);  // not the sort column
  m_grid->SetSortState(0);
  EXPECT_EQ(headerTextRight(2), price.right - 2);
}

TEST_F(QuoteListGridTest, CaptionRowsShowOnlyWhenAskedAndOnlyInTheirFirstColumn) {
  Create(5);
  std::vector<CQuoteRowRef> rows = m_pane->GetRows();
  CQuoteRowRef caption;
  caption.listRow = CQuoteRowRef::kSubTitleBase;
  caption.sortText = "Group A";
  rows.insert(rows.begin() + 1, caption);
  m_grid->SetRows(rows, static_cast<int>(rows.size()));
  m_grid->SetTotalRows(static_cast<int>(rows.size()));
  m_grid->SetShowCaptionRows(false);
  EXPECT_EQ(CountText(Paint(), "Group A"), 0);
  m_grid->SetShowCaptionRows(true);
  const auto records = Paint();
  EXPECT_EQ(CountText(records, "Group A"), 1);
  // Its fill spans the header's width.
  RECT header;
  m_grid->GetHeaderRect(header);
  const auto fills = Of(records, "FillSolidRect");
  EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [&](const auto& f) {
    return f.colour == m_scheme.GetColor(66) && f.rc.right == header.right;
  }));
  // The cursor steps over it: down from row 0 lands on row 2, up from row 2 on row 0.
  m_grid->SetShowCursor(1);
  ASSERT_TRUE(m_grid->SetCursorRow(1));
  EXPECT_EQ(m_grid->GetCursorRow(), 2);
  EXPECT_TRUE(m_grid->MoveCursorUp());
  EXPECT_EQ(m_grid->GetCursorRow(), 0);
  EXPECT_TRUE(m_grid->MoveCursorDown());
  EXPECT_EQ(m_grid->GetCursorRow(), 2);
}

TEST_F(QuoteListGridTest, RedrawChangedCellRepaintsOnlyTheFirstChangedCell) {
  Create(10);
  CQuoteFieldTable* table = m_pane->MakeFieldTable(10);
  m_grid->UpdateWindow();
  EXPECT_FALSE(m_grid->RedrawChangedCell(1));  // nothing changed
  CQuoteFieldRow* row = table->FindRow(1);
  ASSERT_NE(row, nullptr);
  ASSERT_GE(row->GetCellCount(), 4);
  row->GetCellAt(2)->m_nChangeMark = 1;
  row->GetCellAt(2)->m_strText = "first";
  row->GetCellAt(3)->m_nChangeMark = 1;
  row->GetCellAt(3)->m_strText = "second";
  EXPECT_TRUE(m_grid->RedrawChangedCell(1));
  win::CDrawRecorder rec;
  rec.Listen(&m_grid->GetSurface());
  m_grid->UpdateWindow();
  rec.StopListening();
  const auto texts = Of(rec.Records(), "DrawText");
  ASSERT_FALSE(texts.empty());
  for (const auto& t : texts) EXPECT_TRUE(Cell(1, 2).PtInRect(t.rc.CenterPoint())) << t.text;
  // A row outside the grid's visible rows is not this grid's.
  EXPECT_FALSE(m_grid->RedrawChangedCell(m_grid->GetVisibleRowCount() + 1));
}

// The rows a cell redraw reaches follow the grid's height and the frame's display mode from one
// call to the next.
TEST_F(QuoteListGridTest, CellRedrawsFollowAResizeAndTheDisplayMode) {
  Create(40);
  const int rows = m_grid->GetVisibleRowCount();
  const int header = m_grid->GetHeaderHeight();
  const int rowHeight = m_grid->GetRowHeight();
  CRect client;
  m_grid->GetClientRect(&client);
  // Whether a redraw of the row's third cell invalidates exactly that cell (as far as it lies
  // in the window).
  const auto redrawn = [&](int row) {
    m_grid->UpdateWindow();
    m_grid->RedrawCell(row, 2);
    RECT rc{};
    const BOOL any = m_grid->GetUpdateRect(&rc);
    CRect inside;
    m_grid->GetClientRect(&inside);
    inside &= Cell(row, 2);
    return any && !inside.IsRectEmpty() && CRect(rc) == inside;
  };
  EXPECT_TRUE(redrawn(rows - 1));
  EXPECT_FALSE(redrawn(rows));

  // One pixel short of two rows fewer: one row fewer, and in display mode 2 that pixel is given.
  m_grid->MoveWindow(0, 0, client.Width(), header + (rows - 1) * rowHeight - 1, FALSE);
  ASSERT_EQ(m_grid->GetVisibleRowCount(), rows - 2);
  EXPECT_TRUE(redrawn(rows - 3));
  EXPECT_FALSE(redrawn(rows - 2));
  m_frame->m_bMode2 = TRUE;
  ASSERT_EQ(m_grid->GetVisibleRowCount(), rows - 1);
  EXPECT_TRUE(redrawn(rows - 2));
  EXPECT_FALSE(redrawn(rows - 1));
  m_frame->m_bMode2 = FALSE;
  EXPECT_FALSE(redrawn(rows - 2));
}

TEST_F(QuoteListGridTest, ClockTickClearsMarksOfCellsChangedAtLeastASecondAgo) {
  // ExpireRowMarks over explicit times: a mark set at s is cleared from tick time s on.
  struct Case {
    int mark;
    int highlight;
    time_t time;
    bool cleared;
  };
  const time_t s = 1000;
  const std::vector<Case> cases = {{1, 0, s, true},
                                   {0, 1, s, true},
                                   {1, 1, s + 1, false},
                                   {0, 0, s - 5, false},
                                   {1, 0, s - 5, true}};
  for (const Case& c : cases) {
    Create(3);
    CQuoteFieldTable* t = m_pane->MakeFieldTable(3);
    CQuoteFieldValue* cell = t->FindRow(0)->GetCellAt(1);
    cell->m_nChangeMark = c.mark;
    cell->m_nHighlight = c.highlight;
    cell->m_tTime = c.time;
    std::vector<int> columns;
    CQuoteListGridWnd::ExpireRowMarks(t->FindRow(0), s, &columns);
    SCOPED_TRACE(testing::Message() << c.mark << c.highlight << " " << c.time - s);
    EXPECT_EQ(std::find(columns.begin(), columns.end(), 1) != columns.end(), c.cleared);
    if (c.cleared) {
      EXPECT_EQ(cell->m_nChangeMark, 0);
      EXPECT_EQ(cell->m_nHighlight, 0);
    }
    m_pane->DestroyWindow();
    m_pane = nullptr;
    m_frame->DestroyWindow();
    m_frame = nullptr;
  }
  // The tick itself: now - 1 is the limit; the cleared cell is repainted.
  Create(5);
  CQuoteFieldTable* t = m_pane->MakeFieldTable(5);
  m_grid->UpdateWindow();
  CQuoteFieldValue* old = t->FindRow(0)->GetCellAt(2);
  old->m_nChangeMark = 1;
  old->m_tTime = std::time(nullptr) - 5;
  CQuoteFieldValue* fresh = t->FindRow(1)->GetCellAt(2);
  fresh->m_nChangeMark = 1;
  fresh->m_tTime = std::time(nullptr) + 100;
  m_grid->OnClockTick();
  EXPECT_EQ(old->m_nChangeMark, 0);
  EXPECT_EQ(fresh->m_nChangeMark, 1);
  EXPECT_TRUE(m_grid->HasPendingCells());
}

TEST_F(QuoteListGridTest, HoverOnLinkTextOfAFixedNameColumnUnderlinesIt) {
  KnowSymbols(10);
  Create(10);
  ASSERT_EQ(m_pane->GetTitle()->GetFieldID(0, 1), 2);
  m_grid->SetColumnWidth(1, 200, TRUE);
  m_grid->SetDirty();
  m_grid->UpdateWindow();
  // The name cell of a visible row has its one-pixel line along its inner bottom edge.
  auto underlined = [&](int row) {
    const auto fills = Of(Paint(), "FillSolidRect");
    const CRect cell = Cell(row, 1);
    return std::any_of(fills.begin(), fills.end(), [&](const auto& f) {
      return f.rc.Height() == 1 && f.rc.top == cell.bottom - 2 && f.rc.left == cell.left + 1 &&
             f.colour != kLine;
    });
  };
  Move(OnText(1, 1));
  EXPECT_EQ(m_grid->GetHoverRow(), m_grid->GetFirstRow() + 1);
  EXPECT_EQ(m_grid->GetHoverColumn(), 1);
  EXPECT_TRUE(underlined(1));
  EXPECT_FALSE(underlined(2));
  const CRect cell = Cell(1, 1);
  // Past the text: no link.
  Move(CPoint(cell.right - 2, (cell.top + cell.bottom) / 2));
  EXPECT_EQ(m_grid->GetHoverColumn(), -1);
  EXPECT_EQ(m_grid->GetHoverRow(), -1);
  // Leaving the window ends the hover.
  Move(OnText(2, 1));
  EXPECT_EQ(m_grid->GetHoverRow(), m_grid->GetFirstRow() + 2);
  EXPECT_TRUE(underlined(2));
  m_grid->SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(m_grid->GetHoverRow(), -1);
  EXPECT_FALSE(underlined(2));

  // The same name column scrolled (one fixed column): no link, no row tip.
  m_grid->SetFixedColumns(1);
  m_grid->SetScrollColumn(1);
  m_grid->UpdateWindow();
  Move(OnText(1, 1));
  EXPECT_EQ(m_grid->GetHoverColumn(), -1);
  std::string tip;
  EXPECT_FALSE(m_grid->GetToolTipText(CQuoteListGridWnd::kRowToolBase + 1, OnText(1, 1), tip));
}

TEST_F(QuoteListGridTest, RowTooltipListsTheQuoteFieldsOfAValidQuote) {
  KnowSymbols(5);
  Create(5);
  m_grid->UpdateWindow();
  CStockKey* key = m_pane->Key(1);
  Move(OnText(1, 0));
  ASSERT_EQ(m_grid->GetHoverColumn(), 0);
  const UINT_PTR id = CQuoteListGridWnd::kRowToolBase + 1;
  std::string tip;
  EXPECT_FALSE(m_grid->GetToolTipText(id, OnText(1, 0), tip));  // no valid quote yet
  key->SetQuoteValid(true);
  auto lines = [](const std::string& t) {
    int n = 0;
    for (size_t p = t.find("\r\n"); p != std::string::npos; p = t.find("\r\n", p + 2)) ++n;
    return n;
  };
  struct Case {
    int state;
    BYTE simQuote;
    int lines;
  };
  for (const Case& c : {Case{10, 1, 10}, Case{77, 1, 9}, Case{54, 0, 9}, Case{54, 1, 10}}) {
    SCOPED_TRACE(testing::Message() << c.state << " " << int(c.simQuote));
    GetSysParam()->SetShowSimQuote(c.simQuote);
    key->SetField(5, c.state);
    ASSERT_TRUE(m_grid->GetToolTipText(id, OnText(1, 0), tip));
    EXPECT_EQ(lines(tip), c.lines);
    EXPECT_EQ(tip.rfind(win::LoadStringText(40102) + " ： " + Id(1) + "\r\n", 0), 0u) << tip;
  }
  EXPECT_NE(m_grid->OnToolHitTest(OnText(1, 0), nullptr), -1);
}

TEST_F(QuoteListGridTest, HeaderTooltipShowsTheSortStateOfThePressedSortColumn) {
  Create(5);
  m_grid->UpdateWindow();
  RECT header;
  m_grid->GetHeaderRect(header);
  const CRect price = Col(2).rect;
  const CPoint at(price.CenterPoint().x, (header.top + header.bottom) / 2);
  TOOLINFO ti;
  EXPECT_EQ(m_grid->OnToolHitTest(at, &ti), 2);
  m_pane->SetSortField(48);
  m_grid->SetSortState(1);
  const std::string title = Col(2).title;
  std::string tip;
  ASSERT_TRUE(m_grid->GetToolTipText(2, at, tip));
  EXPECT_EQ(tip, title);  // not pressed
  m_grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  ASSERT_TRUE(m_grid->GetToolTipText(2, at, tip));
  EXPECT_EQ(tip, title + " " + win::LoadStringText(40038));
  m_pane->SetSortField(78);  // pressed, but not the sort column
  ASSERT_TRUE(m_grid->GetToolTipText(2, at, tip));
  EXPECT_EQ(tip, title);
  m_grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  EXPECT_FALSE(m_grid->GetToolTipText(40, at, tip));  // past the title's columns

  // The text request of the tip window, narrow and wide, is answered with copies the grid keeps.
  NMTTDISPINFOA a{};
  a.hdr = NMHDR{nullptr, 2, TTN_NEEDTEXTA};
  a.lpszText = a.szText;
  EXPECT_EQ(m_grid->SendMessage(WM_NOTIFY, 2, reinterpret_cast<LPARAM>(&a)), 0);
  ASSERT_NE(a.lpszText, a.szText);
  EXPECT_EQ(std::string(a.lpszText), title);
  NMTTDISPINFOW w{};
  w.hdr = NMHDR{nullptr, 2, TTN_NEEDTEXTW};
  w.lpszText = w.szText;
  m_grid->SendMessage(WM_NOTIFY, 2, reinterpret_cast<LPARAM>(&w));
  ASSERT_NE(w.lpszText, w.szText);
  EXPECT_EQ(std::u16string(w.lpszText), win::Utf8ToUtf16(title));
}

TEST_F(QuoteListGridTest, MarketTagNeedsACellAsWideAsItIsHigh) {
  Create(5);
  CStockKey* key = m_pane->Key(0);
  key->SetField(5, 50);
  key->SetQuoteValid(true);
  m_grid->UpdateWindow();
  Paint();
  ASSERT_TRUE(m_grid->HitMarketTag(Id(0), 0));
  const CRect tag = m_grid->GetTagRects().at(Id(0)).at(0);
  EXPECT_EQ(tag.Height(), Cell(0, 0).Height() - 4);
  std::string tip;
  // Tag ids follow the row ids of the copied rows.
  const INT_PTR tagId = m_grid->OnToolHitTest(tag.CenterPoint(), nullptr);
  EXPECT_GE(tagId, CQuoteListGridWnd::kRowToolBase + 5);
  ASSERT_TRUE(m_grid->GetToolTipText(static_cast<UINT_PTR>(tagId), tag.CenterPoint(), tip));
  EXPECT_EQ(tip, win::LoadStringText(40114));
  // A column narrower than its height: an empty tag and no tag tooltip.
  m_grid->SetColumnWidth(0, 10, TRUE);
  m_grid->SetDirty();
  Paint();
  EXPECT_FALSE(m_grid->HitMarketTag(Id(0), 0));
  EXPECT_NE(m_grid->OnToolHitTest(tag.CenterPoint(), nullptr), tagId);
  // A key without a tag loses its record.
  key->SetField(5, 0);
  Paint();
  EXPECT_EQ(m_grid->GetTagRects().count(Id(0)), 0u);
}

TEST_F(QuoteListGridTest, AlertMarksAreRegisteredDrawnAndHiddenByAClickOutsideTheCells) {
  CRecordingMarks marks;
  Create(3, "1,2,48", 400, 300);
  CWnd bar;
  ASSERT_TRUE(bar.CreateEx(0, nullptr, "bar", WS_CHILD, CRect(0, 0, 10, 10), m_frame, 9));
  m_frame->bar = &bar;
  Paint();
  ASSERT_EQ(marks.drawn.size(), 3u);
  EXPECT_EQ(marks.barSeen, &bar);
  EXPECT_EQ(std::count(marks.calls.begin(), marks.calls.end(), "register " + Id(0)), 1);
  // The square sits at the right end of the name cell; the name's text ends before it.
  const CRect name = Cell(0, 1);
  const CRect square = marks.drawn[0].rcMark;
  EXPECT_EQ(square.right, name.right - 1);
  EXPECT_EQ(square.Width(), square.Height());
  ASSERT_EQ(m_grid->GetAlertMarks().size(), 3u);
  // A second paint draws again without registering again.
  Paint();
  EXPECT_EQ(std::count(marks.calls.begin(), marks.calls.end(), "register " + Id(0)), 1);
  // A row tip over the mark gives way to the manager's own.
  KnowSymbols(3);
  m_pane->Key(0)->SetQuoteValid(true);
  Move(OnText(0, 1));
  ASSERT_EQ(m_grid->GetHoverColumn(), 1);
  std::string tip;
  EXPECT_FALSE(m_grid->GetToolTipText(CQuoteListGridWnd::kRowToolBase, square.CenterPoint(), tip));
  EXPECT_TRUE(m_grid->GetToolTipText(CQuoteListGridWnd::kRowToolBase, OnText(0, 1), tip));
  EXPECT_EQ(marks.calls.back(), "mouse 0");
  // A click right of every column: all marks emptied and the manager told at once.
  CRect client;
  m_grid->GetClientRect(&client);
  const CPoint outside(client.right - 1, Cell(0, 0).CenterPoint().y);
  ASSERT_GT(outside.x, Col(m_grid->GetColumnCount() - 1).rect.right);
  m_grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(outside.x, outside.y));
  EXPECT_EQ(marks.calls.back(), "move 0 3");
  m_grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(outside.x, outside.y));
  for (const auto& m : m_grid->GetAlertMarks()) EXPECT_TRUE(m.rect.IsRectEmpty());
  for (const auto& m : marks.moved) EXPECT_TRUE(m.rcMark.IsRectEmpty());
  // The next paint puts them back where they are drawn.
  Paint();
  for (const auto& m : m_grid->GetAlertMarks()) EXPECT_FALSE(m.rect.IsRectEmpty());
  m_frame->bar = nullptr;
  bar.DestroyWindow();
  // Destroying the grid forgets its marks.
  m_pane->DestroyWindow();
  m_pane = nullptr;
  EXPECT_NE(std::find(marks.calls.begin(), marks.calls.end(), "reset"), marks.calls.end());
}

TEST_F(QuoteListGridTest, DoubleClickHandsTheCellsSymbolAndFieldToTheTradePane) {
  Create(5);
  m_grid->UpdateWindow();
  const CPoint price = Cell(1, 2).CenterPoint();
  m_grid->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(price.x, price.y));
  ASSERT_EQ(m_frame->prices.size(), 1u);
  EXPECT_EQ(m_frame->prices[0], Id(1) + " 48");
  // A caption row hands nothing over.
  std::vector<CQuoteRowRef> rows = m_pane->GetRows();
  CQuoteRowRef caption;
  caption.listRow = CQuoteRowRef::kSubTitleBase;
  rows.insert(rows.begin() + 1, caption);
  m_grid->SetRows(rows, static_cast<int>(rows.size()));
  m_grid->SetTotalRows(static_cast<int>(rows.size()));
  m_grid->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(price.x, price.y));
  EXPECT_EQ(m_frame->prices.size(), 1u);
}

TEST_F(QuoteListGridTest, ContextMenuRemembersTheHeaderColumnAndOpensTheRowMenuOnLinks) {
  Create(5);
  // The pane's header and pane menus open; both are dismissed.
  win::CModalScript script([](const win::ModalRequest&) { return 0; });
  m_grid->UpdateWindow();
  RECT header;
  m_grid->GetHeaderRect(header);
  const CRect price = Col(2).rect;
  CPoint at(price.CenterPoint().x, (header.top + header.bottom) / 2);
  m_grid->ClientToScreen(&at);
  m_grid->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_grid->GetSafeHwnd()),
                      MAKELPARAM(at.x, at.y));
  int column = -1;
  EXPECT_TRUE(m_grid->GetMenuHeader(column));
  EXPECT_EQ(column, 2);
  CPoint cell = Cell(1, 2).CenterPoint();
  m_grid->ClientToScreen(&cell);
  m_grid->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_grid->GetSafeHwnd()),
                      MAKELPARAM(cell.x, cell.y));
  EXPECT_FALSE(m_grid->GetMenuHeader(column));
  EXPECT_EQ(column, -1);
  EXPECT_TRUE(m_pane->rowMenus.empty());

  // On link text the pane's row menu opens at the cell's bottom-left corner.
  KnowSymbols(5);
  Move(OnText(1, 1));
  ASSERT_EQ(m_grid->GetHoverColumn(), 1);
  CPoint link = OnText(1, 1);
  m_grid->ClientToScreen(&link);
  m_grid->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_grid->GetSafeHwnd()),
                      MAKELPARAM(link.x, link.y));
  ASSERT_EQ(m_pane->rowMenus.size(), 1u);
  CPoint corner(Cell(1, 1).left, Cell(1, 1).bottom);
  m_grid->ClientToScreen(&corner);
  EXPECT_EQ(m_pane->rowMenus[0].nRow, m_grid->GetFirstRow() + 1);
  EXPECT_EQ(CPoint(m_pane->rowMenus[0].x, m_pane->rowMenus[0].y), corner);
  EXPECT_EQ(m_pane->rowMenus[0].nField, 2);
  // A double click on it opens the symbol's page.
  const CPoint name = OnText(1, 1);
  m_grid->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(name.x, name.y));
  ASSERT_EQ(m_frame->links.size(), 1u);
  EXPECT_NE(m_frame->links[0].find(Id(1)), std::string::npos) << m_frame->links[0];
}

TEST_F(QuoteListGridTest, MeasuredWidthsWidenStoredOnesUnlessForced) {
  Create(5);
  CQuoteModeData* s = m_pane->Settings();
  const int columns = m_pane->GetTitle()->GetColumnCount();
  // Header widths only: the pane has no field table.
  std::vector<int> header;
  for (int c = 0; c < columns; ++c) header.push_back(m_pane->GetHeaderWidth(0, c));
  header[0] += MarkWidth();
  ASSERT_GT(header[2], 0);
  s->GetColumnWidths().assign(static_cast<size_t>(columns), 500);
  s->GetColumnWidths()[2] = 3;
  EXPECT_TRUE(m_pane->MeasureColumnWidths(nullptr, 0, FALSE, FALSE));
  EXPECT_EQ(s->GetColumnWidths()[0], 500u);  // never narrowed
  EXPECT_EQ(s->GetColumnWidths()[2], static_cast<UINT>(header[2]));
  EXPECT_EQ(Col(2).width, header[2]);
  EXPECT_TRUE(m_pane->MeasureColumnWidths(nullptr, 0, FALSE, TRUE));
  EXPECT_EQ(s->GetColumnWidths()[0], static_cast<UINT>(header[0]));
  // A column without a width gets one at its own index.
  s->GetColumnWidths().resize(static_cast<size_t>(columns - 1));
  EXPECT_TRUE(m_pane->MeasureColumnWidths(nullptr, 0, FALSE, FALSE));
  ASSERT_EQ(s->GetColumnWidths().size(), static_cast<size_t>(columns));
  EXPECT_EQ(s->GetColumnWidths()[columns - 1], static_cast<UINT>(header[columns - 1]));
  // With a field table the rows' texts count.
  CQuoteFieldTable* table = m_pane->MakeFieldTable(5);
  table->FindRow(0)->GetCellAt(table->GetCellIndex(48))->m_strText = "123456789.00";
  EXPECT_TRUE(m_pane->MeasureColumnWidths(nullptr, 0, FALSE, TRUE));
  EXPECT_EQ(s->GetColumnWidths()[2],
            static_cast<UINT>(m_pane->MeasureFieldWidth(48, "123456789.00", FALSE)));
  EXPECT_GT(s->GetColumnWidths()[2], static_cast<UINT>(header[2]));
}

TEST_F(QuoteListGridTest, FixedRoomFieldsCountForRowsWithoutText) {
  // Field 126 takes twelve digits' room whatever its text; an empty cell text must not hide it.
  Create(5, "1,2,126");
  CQuoteModeData* s = m_pane->Settings();
  const int header = m_pane->GetHeaderWidth(0, 2);
  const int room = m_pane->MeasureFieldWidth(126, "", FALSE);
  ASSERT_GT(room, header);
  CQuoteFieldTable* table = m_pane->MakeFieldTable(5);
  for (int r = 0; r < 5; ++r)
    table->FindRow(r)->GetCellAt(table->GetCellIndex(126))->m_strText = "";
  EXPECT_TRUE(m_pane->MeasureColumnWidths(nullptr, 0, FALSE, TRUE));
  EXPECT_EQ(s->GetColumnWidths().at(2), static_cast<UINT>(room));
  EXPECT_EQ(Col(2).width, room);
}

TEST_F(QuoteListGridTest, HotHeaderFollowsTheMouseAlongTheHeader) {
  Create(5);
  m_grid->UpdateWindow();
  const int y = m_grid->GetHeaderHeight() / 2;
  const int last = m_grid->GetColumnCount() - 1;
  ASSERT_LT(Col(last).rect.right + 10, 700);
  Move(CPoint(Col(1).rect.left + 2, y));
  EXPECT_EQ(m_grid->GetHotHeader(), 1);
  Move(CPoint(Col(last).rect.left + 2, y));
  EXPECT_EQ(m_grid->GetHotHeader(), last);
  // The header's empty end: no column is hot any more.
  Move(CPoint(Col(last).rect.right + 5, y));
  EXPECT_EQ(m_grid->GetHotHeader(), -1);
  Move(CPoint(Col(0).rect.left + 2, y));
  EXPECT_EQ(m_grid->GetHotHeader(), 0);
  m_grid->SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(m_grid->GetHotHeader(), -1);
}

}  // namespace
