#include "qo/quotelist/QuotePaneWnd.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QuotePaneTestSupport.h"
#include "win/Dc.h"
#include "win/Module.h"

namespace fs = std::filesystem;

namespace {

using qlpane::Ids;
using qlpane::QuoteNotice;

// The pane with its own settings, colours and keys: the keys are plain records the test fills,
// made for every id the pane subscribes.
class CTestQuotePane : public qlpane::CTestPaneBase {
 public:
  using CTestPaneBase::CTestPaneBase;
  // Rows as the row builder would leave them.
  void UseRows(std::vector<CQuoteRowRef> rows, int subTitles) {
    m_rows = std::move(rows);
    m_nRowCount = static_cast<int>(m_rows.size());
    m_nSubTitleRows = subTitles;
  }

  CStockKey* FindPoolKey(const std::string& symbol) const override {
    auto it = keys.find(symbol);
    return it == keys.end() ? nullptr : it->second.get();
  }

  std::map<std::string, std::unique_ptr<CStockKey>> keys;
  std::function<void(CTestQuotePane&)> onDestroyed;
  std::vector<std::string> subscriptions;
  int released = 0;
  int quoteReads = 0;

 protected:
  void OnDestroy() override {
    CQuotePaneWnd::OnDestroy();
    if (onDestroyed) onDestroyed(*this);
  }
  int SubscribeKeys(const std::string& ids) override {
    subscriptions.push_back(ids);
    qlpane::ForEachId(ids, [this](const std::string& id) {
      if (!keys.count(id)) keys[id] = qlpane::PlainKey(id);
    });
    return 7;
  }
  void ReleaseKeys() override {
    if (m_hKeyList) ++released;
    m_hKeyList = 0;
  }
  void KeysDataNotify(int nType, const void* pRecord) override {
    for (auto& [id, key] : keys) key->OnMVSDataNotify(nType, pRecord);
  }
  void UpdateKeyQuote(CStockKey*) override { ++quoteReads; }
};

// Resource library, colours and fonts as the program has them, a hub whose engine serves base
// records of id lists, and the pane as a top-level window.
class QuotePaneTest : public qlpane::QuotePaneFixture<CTestQuotePane> {
 protected:
  QuotePaneTest() : QuotePaneFixture("qpane") {}

  // A pane over an id list of n symbols, settings adjusted by set, created and set up.
  template <typename Fn>
  void Create(int n, Fn set, int cx = 800, int cy = 600) {
    m_pane = new CTestQuotePane(&m_scheme);
    CListID list(LIST_TYPE_IDS, Ids(n));
    Configure(&list, "SYS_PRICE", set);
    PlaceInFrame(cx, cy);
  }
  void Create(int n, int cx = 800, int cy = 600) {
    Create(
        n, [](CQuoteModeData&) {}, cx, cy);
  }
  CRect RectOf(CWnd& wnd) const {
    CRect rc;
    wnd.GetWindowRect(&rc);
    m_pane->ScreenToClient(&rc);
    return rc;
  }
  // The texts one paint of a grid draws.
  std::vector<win::DrawRecord> PaintGrid(int i) { return qlpane::PaintRecords(m_pane->GetGrid(i)); }
  static std::vector<std::string> Texts(const std::vector<win::DrawRecord>& records) {
    return qlpane::DrawnTexts(records);
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  LRESULT Send(int type, const std::array<char, 384>& record) {
    return SendDataNotice(type, record.data());
  }
};

TEST_F(QuotePaneTest, RowByColumnSettingsMakeAMatrixOfGridsShowingConsecutiveRows) {
  Create(200, [](CQuoteModeData& s) {
    s.SetRow(2);
    s.SetColumn(3);
    s.SetRowMajorGrids(1);
  });
  ASSERT_EQ(m_pane->GetGridCount(), 6);
  ASSERT_EQ(m_pane->GetGrids().size(), 6u);
  CRect client;
  m_pane->GetClientRect(&client);
  const int caption = m_pane->GetCaptionHeight();
  const int n = m_pane->GetGrid(0)->GetVisibleRowCount();
  ASSERT_GT(n, 0);
  // Grid area: below the caption, less the scroll strip of a list that does not fit.
  ASSERT_TRUE(m_pane->HasMoreRowsThanFit(client.Height() - caption));
  const int w = (client.Width() - 16) / 3;
  const int h = (client.Height() - caption) / 2;
  for (int i = 0; i < 6; ++i) {
    CQuoteListGridWnd* grid = m_pane->GetGrid(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(grid->GetDlgCtrlID(), static_cast<int>(CQuotePaneWnd::kFirstGridId) + i);
    const int r = i / 3, c = i % 3;  // row-major numbering
    EXPECT_EQ(RectOf(*grid), CRect(c * w, caption + r * h, c * w + w - 2, caption + r * h + h - 2));
    EXPECT_EQ(grid->GetFirstRow(), i * n);
    EXPECT_EQ(grid->GetTotalRows(), 200);
  }
  EXPECT_EQ(m_pane->GetPageRowCount(), 6 * n);
  EXPECT_EQ(m_pane->GetLastRow(), 199);
  const int height = client.Height() - caption;
  EXPECT_EQ(m_pane->ClampScreenStart(195, height), 200 - 6 * n);
  EXPECT_EQ(m_pane->PageOfRow(6 * n, height), 1);
}

TEST_F(QuotePaneTest, AListShorterThanAPageStartsAtRowZero) {
  Create(10, [](CQuoteModeData& s) {
    s.SetRow(2);
    s.SetColumn(1);
    s.SetScreenStart(5);
  });
  EXPECT_EQ(m_pane->Settings()->GetScreenStart(), 0);
  EXPECT_EQ(m_pane->GetGrid(0)->GetFirstRow(), 0);
  EXPECT_EQ(m_pane->GetGrid(1)->GetFirstRow(), m_pane->GetGrid(0)->GetVisibleRowCount());
  // Everything fits: no scroll bar and no paging button.
  EXPECT_FALSE(m_pane->GetScrollBar().IsWindowVisible());
  EXPECT_FALSE(m_pane->GetCycleButton().IsWindowVisible());
}

TEST_F(QuotePaneTest, CaptionAndSelectorsFollowShowTitleAndTheListType) {
  struct Case {
    int showTitle;
    int listType;
    bool caption;
  };
  for (const Case& c : {Case{1, LIST_TYPE_ALL, true}, Case{0, LIST_TYPE_ALL, false},
                        Case{1, LIST_TYPE_IDS, false}}) {
    SCOPED_TRACE(c.showTitle * 10 + c.listType);
    Create(5, [&](CQuoteModeData& s) {
      s.SetShowTitle(c.showTitle);
      CListID list(c.listType, c.listType == LIST_TYPE_IDS ? Ids(5) : "");
      s.SetListID(&list);
    });
    const int h = m_pane->GetCaptionHeight();
    EXPECT_EQ(h > 0, c.caption);
    EXPECT_EQ(m_pane->GetListCombo().IsWindowVisible() != 0, c.caption);
    EXPECT_FALSE(m_pane->GetGroupCombo().IsWindowVisible());
    if (c.caption) {
      // Without the group selector the list selector starts at the left edge, 150 wide.
      CRect list = RectOf(m_pane->GetListCombo());
      EXPECT_EQ(list.left, 0);
      EXPECT_EQ(list.Width(), 150);
      EXPECT_GE(h, m_pane->GetCaptionFont()->GetHeight() + 4);
      // The links sit at the right end of the strip, 6 pixels apart.
      CRect client;
      m_pane->GetClientRect(&client);
      EXPECT_EQ(m_pane->GetLink2Rect().right, client.right - 6);
      EXPECT_EQ(m_pane->GetLink2Rect().bottom, h);
      EXPECT_EQ(RectOf(*m_pane->GetGrid(0)).top, h);
      // The list's name in slot 21, after the selector.
      win::CDrawRecorder rec;
      rec.Listen(&m_pane->GetSurface());
      m_pane->Invalidate(FALSE);
      m_pane->UpdateWindow();
      rec.StopListening();
      // The list's name comes first; the links follow it.
      const auto texts = rec.Find("DrawText");
      ASSERT_FALSE(texts.empty());
      EXPECT_EQ(texts[0].text, m_pane->GetStockList()->GetListName());
      EXPECT_EQ(texts[0].colour, m_scheme.GetColor(21));
      EXPECT_EQ(texts[0].rc, CRect(0, 0, client.right, h));
    } else {
      EXPECT_EQ(RectOf(*m_pane->GetGrid(0)).top, 0);
    }
    m_pane->DestroyWindow();
    m_pane = nullptr;
  }
}

TEST_F(QuotePaneTest, ScrollBarAndPagingButtonTakeTheRightStripOfALongList) {
  Create(1000, 600, 400);
  CRect client;
  m_pane->GetClientRect(&client);
  const int caption = m_pane->GetCaptionHeight();
  ASSERT_TRUE(m_pane->GetScrollBar().IsWindowVisible());
  // The bar starts below the grid header while the columns overflow.
  const int hh =
      m_pane->ColumnsOverflow(client.Width()) ? m_pane->GetGrid(0)->GetHeaderHeight() : 0;
  EXPECT_EQ(RectOf(m_pane->GetScrollBar()),
            CRect(client.right - 16, caption + hh, client.right, client.bottom - 16));
  EXPECT_TRUE(m_pane->GetCycleButton().IsWindowVisible());
  EXPECT_EQ(RectOf(m_pane->GetCycleButton()),
            CRect(client.right - 16, client.bottom - 16, client.right, client.bottom));
  // No sub-title rows: the partial-sort button is not wanted.
  EXPECT_FALSE(m_pane->GetPartialSortButton().IsWindowVisible());
  EXPECT_EQ(RectOf(*m_pane->GetGrid(0)).right, client.right - 16 - 2);
  // The scroll range covers every row, a page at a time.
  int lo = 0, hi = 0;
  m_pane->GetScrollBar().GetScrollRange(&lo, &hi);
  EXPECT_EQ(hi, 999);
  SCROLLINFO info{};
  m_pane->GetScrollBar().GetScrollInfo(&info, SIF_PAGE);
  EXPECT_EQ(static_cast<int>(info.nPage), m_pane->GetPageRowCount());
  // Only the previous, current and next page are subscribed.
  ASSERT_FALSE(m_pane->subscriptions.empty());
  const std::string& ids = m_pane->subscriptions.back();
  EXPECT_EQ(static_cast<int>(std::count(ids.begin(), ids.end(), ',')),
            std::min(1000, 3 * m_pane->GetPageRowCount()));
}

TEST_F(QuotePaneTest, GridsDrawTheListRowsWithBandedBackgrounds) {
  Create(30, 700, 300);
  CQuoteListGridWnd* grid = m_pane->GetGrid(0);
  m_pane->keys["1001.TW"]->SetField(48, 2550);
  m_pane->keys["1001.TW"]->SetQuoteValid(true);
  // The cells show the field table, which follows the notices.
  Send(4, QuoteNotice("1001.TW", 48, 2550));
  const auto records = PaintGrid(0);
  const auto texts = Texts(records);
  const int n = grid->GetVisibleRowCount();
  ASSERT_GT(n, 2);
  for (int i = 0; i < n; ++i) {
    EXPECT_TRUE(Has(texts, std::to_string(1000 + i) + ".TW")) << i;
    EXPECT_TRUE(Has(texts, "N" + std::to_string(1000 + i) + ".TW")) << i;
  }
  EXPECT_FALSE(Has(texts, std::to_string(1000 + n) + ".TW"));
  EXPECT_TRUE(Has(texts, "25.50"));
  // Header texts are the title's field names; rows 0 and 2 are banded, row 1 is not.
  char name[260];
  ASSERT_TRUE(m_hub->GetTitleMgr()->GetFieldName(48, name));
  EXPECT_TRUE(Has(texts, name));
  RECT row0, row1, row2;
  grid->GetRowRect(0, row0);
  grid->GetRowRect(1, row1);
  grid->GetRowRect(2, row2);
  auto filled = [&](const RECT& rc, COLORREF colour) {
    return std::any_of(records.begin(), records.end(), [&](const win::DrawRecord& r) {
      return r.op == "FillSolidRect" && r.rc == CRect(rc) && r.colour == colour;
    });
  };
  EXPECT_TRUE(filled(row0, m_scheme.GetColor(58)));
  EXPECT_TRUE(filled(row2, m_scheme.GetColor(58)));
  EXPECT_FALSE(filled(row1, m_scheme.GetColor(58)));

  // The focused row is the first one.
  std::string symbol;
  EXPECT_EQ(m_pane->GetSymbolText(&symbol), 1);
  EXPECT_EQ(symbol, "1000.TW");
}

TEST_F(QuotePaneTest, DataNoticesRepaintTheCellsOfSubscribedRowsOnly) {
  Create(200, 700, 300);
  CQuoteListGridWnd* grid = m_pane->GetGrid(0);
  const int n = grid->GetVisibleRowCount();
  ASSERT_GT(n, 3);
  grid->UpdateWindow();
  struct Step {
    std::string symbol;
    int32_t value;
    bool drawn;
  };
  // Rows on screen and within the subscribed pages change; one far below does not.
  const std::string far = std::to_string(1000 + 199) + ".TW";
  for (const Step& step : {Step{"1002.TW", 12345, true}, Step{"1003.TW", 99, true},
                           Step{"1002.TW", 12400, true}, Step{far, 777, false}}) {
    SCOPED_TRACE(step.symbol + " " + std::to_string(step.value));
    win::CDrawRecorder rec;
    rec.Listen(&grid->GetSurface());
    const LRESULT taken = Send(4, QuoteNotice(step.symbol, 48, step.value));
    // The notice only marks the cells; the next paint draws them.
    EXPECT_TRUE(Texts(rec.Records()).empty());
    EXPECT_EQ(grid->HasPendingCells(), step.drawn);
    grid->UpdateWindow();
    EXPECT_FALSE(grid->HasPendingCells());
    rec.StopListening();
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", step.value / 100.0);
    EXPECT_EQ(Has(Texts(rec.Records()), text), step.drawn);
    EXPECT_EQ(taken != 0, step.drawn);
    if (step.drawn) {
      // Only that row's cells are painted.
      const auto texts = Texts(rec.Records());
      EXPECT_TRUE(Has(texts, step.symbol));
      EXPECT_FALSE(Has(texts, "1000.TW"));
    }
  }
  EXPECT_EQ(m_pane->quoteReads, 3);
  // A notice of type 0 is not the pane's.
  EXPECT_EQ(Send(0, QuoteNotice("1002.TW", 48, 1)), 0);
}

TEST_F(QuotePaneTest, NoticesBetweenFramesPaintEachChangedCellOnceAsAFullRepaintWould) {
  Create(200, 700, 300);
  CQuoteListGridWnd* grid = m_pane->GetGrid(0);
  ASSERT_GT(grid->GetVisibleRowCount(), 4);
  grid->UpdateWindow();
  // Two rows change, one of them twice, before the frame's paint.
  win::CDrawRecorder rec;
  rec.Listen(&grid->GetSurface());
  Send(4, QuoteNotice("1001.TW", 48, 11111));
  Send(4, QuoteNotice("1003.TW", 48, 33333));
  Send(4, QuoteNotice("1001.TW", 48, 22222));
  grid->UpdateWindow();
  rec.StopListening();
  const auto texts = Texts(rec.Records());
  EXPECT_FALSE(Has(texts, "111.11"));
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "222.22"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "333.33"), 1);
  // Rows outside the changed ones are not drawn; the rows in between lie in the one update
  // rectangle and are.
  EXPECT_TRUE(Has(texts, "1002.TW"));
  EXPECT_FALSE(Has(texts, "1000.TW"));
  EXPECT_FALSE(Has(texts, "1004.TW"));

  // The pixels are those of a full repaint.
  const win::CSurface painted = grid->GetSurface();
  grid->Invalidate(FALSE);
  grid->UpdateWindow();
  const win::CSurface& full = grid->GetSurface();
  ASSERT_EQ(painted.Width(), full.Width());
  ASSERT_EQ(painted.Height(), full.Height());
  int differing = 0;
  for (int y = 0; y < full.Height(); ++y)
    for (int x = 0; x < full.Width(); ++x)
      differing += painted.GetPixel(x, y) != full.GetPixel(x, y);
  EXPECT_EQ(differing, 0);
}

TEST_F(QuotePaneTest, DestructionReleasesTheKeysTheGridsAndTheHubRegistration) {
  Create(50, [](CQuoteModeData& s) {
    s.SetRow(1);
    s.SetColumn(2);
  });
  const HWND pane = m_pane->GetSafeHwnd();
  std::vector<HWND> grids;
  for (CQuoteListGridWnd* g : m_pane->GetGrids()) grids.push_back(g->GetSafeHwnd());
  ASSERT_EQ(grids.size(), 2u);
  ASSERT_NE(m_pane->GetStockList(), nullptr);
  ASSERT_EQ(m_pane->GetKeyListHandle(), 7);
  // Registered with the hub while it lives (adding again finds it there).
  EXPECT_EQ(m_hub->AddNotifyWnd(pane), 0);
  int released = 0;
  // The pane deletes itself with its window: read the count on the way out.
  m_pane->onDestroyed = [&](CTestQuotePane& p) { released = p.released; };
  m_pane->DestroyWindow();
  m_pane = nullptr;
  EXPECT_EQ(released, 1);
  for (HWND g : grids) EXPECT_FALSE(IsWindow(g));
  EXPECT_EQ(m_hub->RemoveNotifyWnd(pane), 0);
}

TEST_F(QuotePaneTest, LightLayoutClampsTheScreenStartWithoutResubscribing) {
  Create(300, 600, 400);
  CRect client;
  m_pane->GetClientRect(&client);
  const size_t subscribed = m_pane->subscriptions.size();
  m_pane->Settings()->SetScreenStart(10000);
  m_pane->RecalcLayoutKeepScroll(client.Width(), client.Height());
  const int page = m_pane->GetPageRowCount();
  ASSERT_GT(page, 0);
  EXPECT_EQ(m_pane->Settings()->GetScreenStart(), 300 - page);
  EXPECT_EQ(m_pane->GetGrid(0)->GetFirstRow(), 300 - page);
  EXPECT_EQ(m_pane->GetScrollBar().GetScrollPos(), 300 - page);
  EXPECT_EQ(m_pane->subscriptions.size(), subscribed);
}

TEST_F(QuotePaneTest, ASortColumnTheTitleLacksIsDroppedAtLayout) {
  struct Case {
    int field;
    int wantField;
    int wantState;
  };
  for (const Case& c : {Case{48, 48, 2}, Case{999, -1, 0}}) {
    SCOPED_TRACE(c.field);
    Create(20, [&](CQuoteModeData& s) { s.SetSort(c.field, 2); });
    EXPECT_EQ(m_pane->GetSortField(), c.wantField);
    EXPECT_EQ(m_pane->GetSortState(), c.wantState);
    EXPECT_EQ(m_pane->Settings()->GetSortColumn(), c.wantField);
    EXPECT_EQ(m_pane->Settings()->GetAscending(), c.wantState);
    m_pane->DestroyWindow();
    m_pane = nullptr;
  }
}

TEST_F(QuotePaneTest, FixedAndFirstScrolledColumnsFollowTheTitlesNameColumns) {
  ASSERT_TRUE(m_hub->GetTitleMgr()->SetUserTitle("U_NUM", "num", "48,7,8,9,10"));
  struct Case {
    const char* title;
    int fixed;
    int first;
  };
  for (const Case& c : {Case{"SYS_PRICE", 2, 2}, Case{"U_NUM", 1, 1}}) {
    SCOPED_TRACE(c.title);
    Create(
        20, [&](CQuoteModeData& s) { s.SetTitleListID(c.title); }, 1600, 400);
    ASSERT_FALSE(m_pane->ColumnsOverflow(1600));
    EXPECT_EQ(m_pane->GetFixedColumns(), c.fixed);
    EXPECT_EQ(m_pane->Settings()->GetFirstCol(), c.first);
    for (CQuoteListGridWnd* grid : m_pane->GetGrids()) {
      EXPECT_EQ(grid->GetFixedColumnCount(), c.fixed);
      EXPECT_EQ(grid->GetScrollColumn(), c.first);
    }
    m_pane->DestroyWindow();
    m_pane = nullptr;
  }
}

TEST_F(QuotePaneTest, ColumnButtonsEnableTowardsColumnsOutOfView) {
  auto sized = [&] {
    CRect client;
    m_pane->GetClientRect(&client);
    m_pane->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    return std::make_pair(m_pane->GetColumnButton(0).IsWindowEnabled() != 0,
                          m_pane->GetColumnButton(1).IsWindowEnabled() != 0);
  };
  // Everything fits: nothing to scroll to.
  Create(20, 1600, 400);
  EXPECT_EQ(sized(), std::make_pair(false, false));
  m_pane->DestroyWindow();
  // Narrow: columns lie beyond the right edge; once scrolled, the left ones too.
  Create(20, 300, 400);
  ASSERT_TRUE(m_pane->ColumnsOverflow(300));
  EXPECT_EQ(m_pane->GetGrid(0)->GetScrollColumn(), 2);
  EXPECT_EQ(sized(), std::make_pair(false, true));
  m_pane->GetGrid(0)->SetScrollColumn(4);
  EXPECT_TRUE(sized().first);
}

TEST_F(QuotePaneTest, RowRefInsertAndRemoveKeepListRowsAndIdsInStep) {
  Create(4);
  constexpr int kSub = CQuoteRowRef::kSubTitleBase;
  using Pair = std::pair<int, int>;  // list row, row id
  auto make = [](const std::vector<Pair>& pairs) {
    std::vector<CQuoteRowRef> rows;
    for (const auto& [listRow, rowId] : pairs) {
      CQuoteRowRef r;
      r.listRow = listRow;
      r.rowId = rowId;
      rows.push_back(r);
    }
    return rows;
  };
  auto pairs = [&]() {
    std::vector<Pair> out;
    for (const CQuoteRowRef& r : m_pane->GetRows()) out.emplace_back(r.listRow, r.rowId);
    return out;
  };
  struct Case {
    std::vector<Pair> rows;
    int subTitles;
    int focus;
    int copyOnly;
    std::vector<Pair> want;
  };
  const Case cases[] = {
      // Sorted rows with a sub-title: the copy of list row 0 goes behind it as list row 1.
      {{{2, 3}, {kSub, 2}, {0, 0}, {1, 1}}, 1, 2, 0, {{3, 4}, {kSub, 3}, {0, 0}, {1, 1}, {2, 2}}},
      // Inserting at the focus makes the new row the focus row's list row.
      {{{0, 0}, {1, 1}, {kSub, 2}, {2, 3}}, 1, 1, 1, {{0, 0}, {1, 1}, {2, 2}, {kSub, 3}, {3, 4}}},
      // Only sub-title rows: the new row is list row 0, at the focus.
      {{{kSub, 0}, {2 * kSub, 1}}, 2, 1, 0, {{kSub, 0}, {0, 1}, {2 * kSub, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focus * 10 + c.copyOnly);
    m_pane->UseRows(make(c.rows), c.subTitles);
    m_pane->SetFocusRow(c.focus);
    m_pane->InsertRowRef(c.copyOnly);
    EXPECT_EQ(pairs(), c.want);
    EXPECT_EQ(m_pane->GetRowCount(), static_cast<int>(c.want.size()));
    EXPECT_EQ(m_pane->GetGrid(0)->GetRows().size(), c.want.size());
    EXPECT_EQ(m_pane->GetGrid(0)->GetTotalRows(), static_cast<int>(c.want.size()));
  }
  // The inserted row carries its list row's symbol.
  EXPECT_EQ(m_pane->GetRows()[1].symbolText, "1000.TW");

  m_pane->UseRows(make({{3, 4}, {kSub, 3}, {0, 0}, {1, 1}, {2, 2}}), 1);
  m_pane->RemoveRowRef(3, 1);
  EXPECT_EQ(pairs(), (std::vector<Pair>{{2, 3}, {kSub, 2}, {0, 0}, {1, 1}}));
  EXPECT_EQ(m_pane->GetRowCount(), 4);
  // A sub-title row leaves the list rows alone.
  m_pane->RemoveRowRef(1, kSub);
  EXPECT_EQ(pairs(), (std::vector<Pair>{{2, 2}, {0, 0}, {1, 1}}));
  EXPECT_EQ(m_pane->GetSubTitleRows(), 0);
  EXPECT_EQ(m_pane->GetLastRow(), 2);
  m_pane->RemoveRowRef(7, 0);  // out of range: nothing
  EXPECT_EQ(m_pane->GetRowCount(), 3);
}

TEST(QuotePaneRulesTest, RowComparisonAndIdCounting) {
  // Pane type 4 is made by name.
  EXPECT_EQ(CPaneWnd::GetPaneClass(4), RUNTIME_CLASS(CQuotePaneWnd));
  CQuoteRowRef a, b;
  a.sortText = "abc";
  b.sortText = "ABD";
  a.sortValue = 2;
  b.sortValue = 2;
  EXPECT_TRUE((CRowCompare{false, 2}(a, b)));
  EXPECT_FALSE((CRowCompare{true, 2}(a, b)));
  // Equal keys never sort before each other, either way round.
  EXPECT_FALSE((CRowCompare{false, 3}(a, b)));
  EXPECT_FALSE((CRowCompare{true, 3}(b, a)));
  a.listRow = 5;
  b.listRow = 3;
  EXPECT_FALSE((CRowCompare{true, 0}(a, b)));  // list rows ascend whatever the flag
  const int ids[] = {4, 9, 2, -1, 7};
  EXPECT_EQ(CQuotePaneWnd::CountIds(ids), 3);
  EXPECT_EQ(CQuotePaneWnd::CountIds(nullptr), 0);
  CQuoteRowRef sub;
  sub.listRow = 2 * CQuoteRowRef::kSubTitleBase;
  EXPECT_TRUE(sub.IsSubTitle());
  EXPECT_FALSE(sub.IsListRow(10));
}

}  // namespace
