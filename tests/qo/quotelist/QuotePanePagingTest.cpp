// The quote list pane's sub-title rows, the focus moves around them, paging across the grid
// matrix, the numbering of the grids and the sort text of a linked pane.
#include <gtest/gtest.h>

#include "QuoteSortTestPane.h"
#include "qo/marketdata/TitleRef.h"
#include "qo/quote/QuoteFieldFormatter.h"
#include "qoSymbol/SymbolListMgr.h"

namespace sorttest {

constexpr int kSub = CQuoteRowRef::kSubTitleBase;

std::vector<std::pair<int, int>> ListRowsAndIds(const CQuotePaneWnd& pane) {
  std::vector<std::pair<int, int>> out;
  for (const CQuoteRowRef& r : pane.GetRows()) out.emplace_back(r.listRow, r.rowId);
  return out;
}

TEST_F(SortPaneTest, SubTitleRowsTakeTheirPositionsAmongTheListRows) {
  Create(3);
  using V = std::vector<std::pair<int, int>>;
  m_pane->UseLabelledList(3, {{0, "Tech"}});
  EXPECT_EQ(ListRowsAndIds(*m_pane), (V{{kSub, 0}, {0, 1}, {1, 2}, {2, 3}}));
  EXPECT_EQ(m_pane->GetRows()[0].symbolText, "Tech");
  EXPECT_EQ(m_pane->GetRows()[1].symbolText, Symbol(0));
  EXPECT_EQ(m_pane->GetSubTitleRows(), 1);
  EXPECT_EQ(m_pane->Settings()->GetSubTitleCnt(), 1);
  m_pane->UseLabelledList(3, {{1, "A"}, {3, "B"}});
  EXPECT_EQ(ListRowsAndIds(*m_pane), (V{{0, 0}, {kSub, 1}, {1, 2}, {2 * kSub, 3}, {2, 4}}));
  // The grids get every row while sub-titles are shown, the symbol rows only otherwise.
  EXPECT_EQ(m_pane->GetGrid(0)->GetTotalRows(), 5);
  m_pane->SetShowSubTitleFlags(false, true);
  m_pane->PushRowsToGrids(m_pane->Settings());
  EXPECT_EQ(m_pane->GetGrid(0)->GetTotalRows(), 3);
}

TEST_F(SortPaneTest, ListOrderKeepsSubTitlesInPlaceOnlyForPartialSort) {
  Create(4);
  m_pane->UseLabelledList(4, {{2, "S"}});
  m_pane->SetPrices({100, 400, 300, 200});
  using V = std::vector<std::string>;
  struct Case {
    bool partial;
    V sorted;
    V listOrder;
  };
  const Case cases[] = {
      // Each segment sorts by itself; the sub-title stays where the list put it.
      {true, V{Symbol(1), Symbol(0), "S", Symbol(2), Symbol(3)},
       V{Symbol(0), Symbol(1), "S", Symbol(2), Symbol(3)}},
      // Without partial sort the sub-title goes to the end and every symbol sorts together.
      {false, V{Symbol(1), Symbol(2), Symbol(3), Symbol(0), "S"},
       V{Symbol(0), Symbol(1), Symbol(2), Symbol(3), "S"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.partial);
    m_pane->SetShowSubTitleFlags(true, c.partial);
    m_pane->SortByField(48, true);
    EXPECT_EQ(m_pane->Order(), c.sorted);
    m_pane->RestoreListOrder();
    EXPECT_EQ(m_pane->Order(), c.listOrder);
    m_pane->SortByField(48, true);  // ascending
    m_pane->SortByField(48, true);  // unsorted
  }
}

TEST_F(SortPaneTest, TheFocusSkipsSubTitleRows) {
  Create(4);
  auto rows = [](std::vector<int> listRows) {
    std::vector<CQuoteRowRef> out;
    for (int lr : listRows) {
      CQuoteRowRef r;
      r.listRow = lr;
      r.rowId = static_cast<int>(out.size());
      out.push_back(r);
    }
    return out;
  };
  struct Case {
    const char* name;
    std::vector<int> listRows;
    int focus;
    bool down;
    int want;
  };
  const Case cases[] = {
      // A sub-title at the top with nothing above: the first data row below it.
      {"top, up", {kSub, 0, 1}, 0, false, 1},
      {"middle, down", {0, kSub, 1}, 1, true, 2},
      {"middle, up", {0, kSub, 1}, 1, false, 0},
      // The last row is a sub-title: going down finds nothing, so up.
      {"bottom, down", {0, 1, kSub}, 2, true, 1},
      {"beyond the rows", {0, 1, 2}, 9, true, 2},
      {"below zero", {0, 1, 2}, -3, false, 0},
      // No data row anywhere: the focus stays.
      {"only sub-titles", {kSub, 2 * kSub}, 1, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_pane->UseRows(rows(c.listRows), 1);
    m_pane->SetFocusRow(c.focus);
    m_pane->SkipSubTitleFocus(c.down);
    EXPECT_EQ(m_pane->GetFocusRow(), c.want);
  }
  // One data row is both the first and the last.
  m_pane->UseRows(rows({kSub, 0, 2 * kSub}), 2);
  m_pane->SetFocusRow(1);
  bool first = false, last = false;
  m_pane->GetFocusEdges(first, last);
  EXPECT_TRUE(first);
  EXPECT_TRUE(last);
  m_pane->UseRows(rows({0, 1, 2}), 0);
  m_pane->GetFocusEdges(first, last);
  EXPECT_FALSE(first);
  EXPECT_FALSE(last);
}

// After a rebuild the focus returns to the stored symbol; only a stored symbol that the rows
// lack sends it to the top (and takes the top row's symbol); none at all leaves it alone.
TEST_F(SortPaneTest, TheRestoredFocusFollowsTheStoredSymbol) {
  Create(200, 800, 300);
  const int page = m_pane->GetPageRowCount();
  ASSERT_GT(page, 0);
  ASSERT_LT(3 * page, 200);
  struct Case {
    const char* name;
    std::string stored;
    int focus, start;  // after the rebuild
    std::string storedAfter;
  };
  const int focus = 2 * page + 3, start = 2 * page;
  const Case cases[] = {
      {"no stored symbol", "", focus, start, ""},
      {"a symbol of the list", Symbol(7), 7, start, Symbol(7)},
      {"a symbol the list lacks", "9999.TW", 0, 0, Symbol(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CQuoteModeData* s = m_pane->Settings();
    if (c.stored.empty())
      s->ClearSymbolID();
    else
      s->SetSymbolID(c.stored, TRUE, FALSE);
    m_pane->SetFocusRow(focus);
    s->SetScreenStart(start);
    EXPECT_EQ(m_pane->RestoreFocusRow(), c.start);
    EXPECT_EQ(m_pane->GetFocusRow(), c.focus);
    EXPECT_EQ(s->GetScreenStart(), c.start);
    std::string stored;
    s->GetSymbolID(stored);
    EXPECT_EQ(stored, c.storedAfter);
  }
}

TEST_F(SortPaneTest, GridsAreNumberedByTheMatrixOrderAndPagingActsOnlyAtItsEnds) {
  struct Case {
    int rowMajor;
    int focusGrid;
    bool forward;
    int want;
  };
  // Row 2 x Column 2: column-major numbers the grid right of grid 0 as 2, row-major as 1.
  const Case cases[] = {{0, 0, true, 2}, {1, 0, true, 1},  {0, 2, true, 1},
                        {1, 1, true, 2}, {0, 3, true, -1}, {0, 0, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rowMajor * 100 + c.focusGrid * 10 + c.forward);
    Create(
        500,
        [&](CQuoteModeData& s) {
          s.SetRow(2);
          s.SetColumn(2);
          s.SetRowMajorGrids(c.rowMajor);
        },
        800, 400);
    m_pane->SetFocusGrid(c.focusGrid);
    int r = -1, col = -1;
    EXPECT_EQ(m_pane->GetNeighbourGrid(c.forward, &r, &col), c.want);
  }
  // A middle grid does not page; the last one moves the screen by the overflow.
  const int n = m_pane->GetGrid(0)->GetVisibleRowCount();
  ASSERT_GT(n, 0);
  m_pane->SetFocusGrid(1);
  m_pane->SetFocusRow(4 * n + 2);
  m_pane->PageFocusAcrossGrids(true);
  EXPECT_EQ(m_pane->Settings()->GetScreenStart(), 0);
  m_pane->SetFocusGrid(3);
  m_pane->PageFocusAcrossGrids(true);
  EXPECT_EQ(m_pane->Settings()->GetScreenStart(), 3);
  EXPECT_EQ(m_pane->GetScrollBar().GetScrollPos(), 3);
  EXPECT_EQ(m_pane->GetFocusGrid(), 3);
}

TEST_F(SortPaneTest, ALinkedPanesSortTextAppliesItsOrderOnce) {
  Create(4);
  const int modified = m_pane->modified;
  m_pane->OnSortText("sort:1002.TW,0,48,1;Idxs:2,0,3,1");
  EXPECT_EQ(m_pane->Order(),
            (std::vector<std::string>{Symbol(2), Symbol(0), Symbol(3), Symbol(1)}));
  EXPECT_EQ(m_pane->GetSortField(), 48);
  EXPECT_EQ(m_pane->GetSortState(), 1);
  EXPECT_EQ(m_pane->Settings()->GetSortColumn(), 48);
  EXPECT_EQ(m_pane->Settings()->GetActiveSymbolID(), Symbol(2));
  EXPECT_EQ(m_pane->GetFocusRow(), 0);
  EXPECT_EQ(m_pane->GetGrid(0)->GetSortState(), 1);
  // The same text again changes nothing; an order that does not name every row is refused.
  const auto subscriptions = m_pane->subscriptions.size();
  m_pane->OnSortText("sort:1002.TW,0,48,1;Idxs:2,0,3,1");
  m_pane->OnSortText("sort:1002.TW,0,48,2;Idxs:1,0");
  m_pane->OnSortText("sort:1002.TW,0,48,2;Idxs:9,0,1,2");
  EXPECT_EQ(m_pane->Order(),
            (std::vector<std::string>{Symbol(2), Symbol(0), Symbol(3), Symbol(1)}));
  EXPECT_EQ(m_pane->subscriptions.size(), subscriptions);
  EXPECT_EQ(m_pane->modified, modified);
  // A refused order leaves the sort state with the rows it describes.
  EXPECT_EQ(m_pane->GetSortState(), 1);
  EXPECT_EQ(m_pane->Settings()->GetAscending(), 1);
  m_pane->OnSortText("sort:1002.TW,0,48,2;Idxs:2,0,2,1");
  EXPECT_EQ(m_pane->GetSortState(), 1);

  std::string first, rest;
  CQuotePaneWnd::SplitListText("12,Sub group", first, rest);
  EXPECT_EQ(first, "12");
  EXPECT_EQ(rest, "Sub group");
  CQuotePaneWnd::SplitListText("plain", first, rest);
  EXPECT_EQ(first, "plain");
  EXPECT_EQ(rest, "");
}

TEST_F(SortPaneTest, ALinkedPanesOrderKeepsSubTitleRowsAndTheirSymbols) {
  Create(3);
  m_pane->UseLabelledList(3, {{0, "Tech"}});
  // Row ids: the sub-title 0, then the symbols 1 to 3.
  auto rowsMatchTheirIds = [&] {
    for (const CQuoteRowRef& r : m_pane->GetRows())
      EXPECT_EQ(r.symbolText, r.IsSubTitle() ? "Tech" : Symbol(r.listRow)) << r.rowId;
  };
  m_pane->OnSortText("sort:1002.TW,0,48,1;Idxs:0,3,1,2");
  EXPECT_EQ(m_pane->Order(), (std::vector<std::string>{"S", Symbol(2), Symbol(0), Symbol(1)}));
  rowsMatchTheirIds();
  // A second order starts from the first one's, not from list order.
  m_pane->OnSortText("sort:1001.TW,0,48,2;Idxs:2,0,1,3");
  EXPECT_EQ(m_pane->Order(), (std::vector<std::string>{Symbol(1), "S", Symbol(0), Symbol(2)}));
  rowsMatchTheirIds();
  EXPECT_EQ(m_pane->Settings()->GetSortIdx(), (std::vector<UINT>{1, kSub, 0, 2}));
}

TEST(QuotePaneRowRulesTest, SmallRowHelpers) {
  EXPECT_EQ(CQuotePaneWnd::AppendIdText("1101.TW,", "2330.TW"), "1101.TW,2330.TW,");
  CStockTable table;
  CQuotePaneWnd::AddSymbolToTable(table, "", 3);
  CQuotePaneWnd::AddSymbolToTable(table, "2330.TW", 4);
  CQuotePaneWnd::AddSymbolToTable(table, "2330.TW", 7);
  std::vector<UINT> rows;
  EXPECT_TRUE(table.LookupAll("2330.TW", &rows));
  EXPECT_EQ(rows.size(), 2u);
  int value = -1;
  EXPECT_FALSE(table.Lookup("", value));
  for (int f : {226, 229, 832, 847, 864, 873}) EXPECT_TRUE(CQuotePaneWnd::IsAlertField(f)) << f;
  for (int f : {225, 230, 850, 858, 865}) EXPECT_FALSE(CQuotePaneWnd::IsAlertField(f)) << f;
  CStockKey special("X", 16, 0);
  special.SetExchID(12);
  CStockKey plain("Y", 16, 0);
  EXPECT_TRUE(CQuotePaneWnd::IsSpecialSymbol(&special));
  EXPECT_FALSE(CQuotePaneWnd::IsSpecialSymbol(&plain));
  EXPECT_FALSE(CQuotePaneWnd::IsSpecialSymbol(nullptr));
}

}  // namespace sorttest

namespace sorttest {

TEST_F(SortPaneTest, TheGroupSelectorSkipsEmptyListGroupsAndFallsBackToTheFirstItem) {
  CQOSymbolListMgr* mgr = m_hub->GetSymbolListMgr();
  ASSERT_NE(mgr, nullptr);
  ASSERT_GT(mgr->GetQOSymbolListCount(LIST_TYPE_USER), 0);
  ASSERT_EQ(mgr->GetQOSymbolListCount(LIST_TYPE_TRADE), 0);
  QOSymbolListInfo first{};
  ASSERT_TRUE(mgr->GetQOSymbolListInfo(0, &first, LIST_TYPE_USER));
  // Groups: trade lists (none here), then user lists.
  auto groups = [](CQuoteModeData& s) {
    s.SetGroupTypes({LIST_TYPE_TRADE, LIST_TYPE_USER});
    s.SetGroupIDs({"", ""});
    s.SetSelectedGroups({0, 1});
  };
  Create(5, groups);
  CQuoteModeData* s = m_pane->Settings();
  CListID user(LIST_TYPE_USER, first.szID);
  s->SetListID(&user);
  ASSERT_TRUE(m_pane->FillGroupCombo());
  CQOCustomizeComboBox& combo = m_pane->GetGroupCombo();
  ASSERT_EQ(combo.GetCount(), 1);
  std::string text;
  combo.GetLBText(0, text);
  EXPECT_EQ(text, win::LoadStringText(46001));
  EXPECT_TRUE(m_pane->IsEmptyGroupSkipped());
  // The user-list group is the second selected one; the skipped group shifts it to item 0.
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_EQ(combo.GetDroppedWidth(), 150);
  // No group matches an id list: the first item is selected and the list becomes its first list.
  CListID ids(LIST_TYPE_IDS, Ids(5));
  s->SetListID(&ids);
  s->SetSelectedGroups({1, 0});
  ASSERT_TRUE(m_pane->FillGroupCombo());
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_EQ(s->GetListID(0)->GetType(), LIST_TYPE_USER);
  // The same with the skipped trade-list group first: the list still becomes the shown item's.
  s->SetListID(&ids);
  s->SetSelectedGroups({0, 1});
  ASSERT_TRUE(m_pane->FillGroupCombo());
  ASSERT_EQ(combo.GetCount(), 1);
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_EQ(s->GetListID(0)->GetType(), LIST_TYPE_USER);
  EXPECT_EQ(s->GetListID(0)->GetID(), first.szID);
  // A group named by the list keeps its own item when an empty list group follows it.
  GroupInfo group{};
  ASSERT_TRUE(mgr->GetGroupInfo(1, nullptr, 0, &group));
  s->SetGroupTypes({LIST_TYPE_USER, LIST_TYPE_GROUP, LIST_TYPE_TRADE});
  s->SetGroupIDs({"", group.szKey, ""});
  s->SetSelectedGroups({0, 1, 2});
  m_pane->LoadGroupNames();
  CListID inGroup(LIST_TYPE_GROUP, std::string(group.szKey) + ",x");
  s->SetListID(&inGroup);
  ASSERT_TRUE(m_pane->FillGroupCombo());
  ASSERT_EQ(combo.GetCount(), 2);
  EXPECT_EQ(combo.GetCurSel(), 1);
  // Without selected groups the selector stays empty.
  s->SetSelectedGroups({});
  EXPECT_FALSE(m_pane->FillGroupCombo());
  EXPECT_EQ(combo.GetCount(), 0);
}

}  // namespace sorttest

namespace sorttest {

TEST_F(SortPaneTest, ColumnsGrowToTheirLongestTrackedTextAndNeverShrink) {
  Create(10);
  CTitleRef* title = m_pane->GetTitle();
  ASSERT_NE(title, nullptr);
  int column = -1;
  for (int c = 0; c < title->GetColumnCount(); ++c)
    if (title->GetFieldID(0, c) == 48) column = c;
  ASSERT_GE(column, 0);
  std::vector<UINT>& widths = m_pane->Settings()->GetColumnWidths();
  ASSERT_GT(widths.size(), static_cast<size_t>(column));
  ASSERT_GT(widths[0], 0u);
  // Every column is at least as wide as its header; a short text then changes nothing.
  CColumnTextTracker tracker;
  tracker.SetAt(48, "1");
  m_pane->FitColumnWidthsToContent(&tracker);
  const std::vector<UINT> before = widths;
  for (int c = 0; c < title->GetColumnCount(); ++c)
    EXPECT_GE(static_cast<int>(widths[static_cast<size_t>(c)]), m_pane->GetHeaderWidth(0, c));
  m_pane->FitColumnWidthsToContent(&tracker);
  EXPECT_EQ(widths, before);
  tracker.SetAt(48, "123456789012345678.00");
  m_pane->FitColumnWidthsToContent(&tracker);
  EXPECT_GT(widths[static_cast<size_t>(column)], before[static_cast<size_t>(column)]);
  for (size_t c = 0; c < widths.size(); ++c)
    if (static_cast<int>(c) != column) EXPECT_EQ(widths[c], before[c]) << c;
  CQuoteListGridWnd::Column grid{};
  ASSERT_TRUE(m_pane->GetGrid(0)->GetColumn(column, &grid));
  EXPECT_EQ(static_cast<UINT>(grid.width), widths[static_cast<size_t>(column)]);
}

TEST_F(SortPaneTest, TheWidthTimerGrowsColumnsToTheTrackedTextsOnEveryThirdTick) {
  Create(10);
  CTitleRef* title = m_pane->GetTitle();
  int column = -1;
  for (int c = 0; c < title->GetColumnCount(); ++c)
    if (title->GetFieldID(0, c) == 48) column = c;
  ASSERT_GE(column, 0);
  std::vector<UINT>& widths = m_pane->Settings()->GetColumnWidths();
  const UINT before = widths[static_cast<size_t>(column)];
  CColumnTextTracker* tracker = m_pane->Tracker();
  ASSERT_NE(tracker, nullptr);
  auto tick = [&] { m_pane->SendMessage(WM_TIMER, CQuotePaneWnd::kWidthTimer, 0); };
  m_pane->Settings()->SetAutoColumnWidth(1);
  // The first tick after set-up is a third one; the two after it wait.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    tracker->m_nRefitAll = 0;
    tracker->SetAt(48, round ? "1" : "123456789012345678.00");
    tracker->m_nChanged = 1;
    m_pane->SetWidthDirty();
    if (round) {
      tick();
      tick();
      EXPECT_EQ(tracker->m_nChanged, 1);
    }
    tick();
    EXPECT_EQ(tracker->m_nChanged, 0);
  }
  // It grew once and a shorter text did not shrink it.
  EXPECT_GT(widths[static_cast<size_t>(column)], before);
  CQuoteListGridWnd::Column grid{};
  ASSERT_TRUE(m_pane->GetGrid(0)->GetColumn(column, &grid));
  EXPECT_EQ(static_cast<UINT>(grid.width), widths[static_cast<size_t>(column)]);
}

}  // namespace sorttest
