// The quote list pane's column sort (cycle, background request, progress dialog, saved order)
// and its keys, scroll bar, wheel and paging timer.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "QuoteSortTestPane.h"
#include "qo/marketdata/TitleRef.h"
#include "qoTitle/QOTitleMgr.h"
#include "win/ModalHook.h"

namespace sorttest {

// A quote notice (type 4) of one field of a symbol.
std::array<char, 384> PriceNotice(const std::string& symbol, int32_t value) {
  std::array<char, 384> r{};
  std::memcpy(r.data(), symbol.c_str(), std::min<size_t>(symbol.size(), 19));
  const int32_t count = 1;
  const int16_t field = 48;
  std::memcpy(r.data() + 20, &count, sizeof count);
  std::memcpy(r.data() + 24, &field, sizeof field);
  std::memcpy(r.data() + 72, &value, sizeof value);
  return r;
}

std::vector<std::string> Symbols(std::initializer_list<int> indexes) {
  std::vector<std::string> out;
  for (int i : indexes) out.push_back(Symbol(i));
  return out;
}

TEST_F(SortPaneTest, HeaderClicksCycleDescendingAscendingAndListOrder) {
  Create(5);
  // 1001 has no price: last descending, first ascending; 1000 and 1003 tie.
  m_pane->SetPrices({3000, 0, 5000, 3000, 1000});
  m_pane->Key(1).SetField(48, FIELD_NO_VALUE);
  struct Step {
    int field;
    int state;
    std::vector<std::string> order;
  };
  const Step steps[] = {
      {48, 1, Symbols({2, 0, 3, 4, 1})},
      {48, 2, Symbols({1, 4, 0, 3, 2})},
      {48, 0, Symbols({0, 1, 2, 3, 4})},
      {48, 1, Symbols({2, 0, 3, 4, 1})},
      // Another column after a descending sort starts descending again.
      {1, 1, Symbols({4, 3, 2, 1, 0})},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.field) + "/" + std::to_string(step.state));
    m_pane->SortByField(step.field, true);
    EXPECT_EQ(m_pane->GetSortState(), step.state);
    EXPECT_EQ(m_pane->Order(), step.order);
    EXPECT_EQ(m_pane->Settings()->GetAscending(), step.state);
    EXPECT_EQ(m_pane->Settings()->GetSortColumn(), step.state ? step.field : -1);
    EXPECT_EQ(m_pane->GetGrid(0)->GetSortState(), step.state);
    // The order is saved with the settings: row ids and list rows.
    const auto& saved = m_pane->Settings()->GetSortIdxInList();
    ASSERT_EQ(saved.size(), 5u);
    for (size_t i = 0; i < saved.size(); ++i)
      EXPECT_EQ(static_cast<int>(saved[i]), m_pane->GetRows()[i].rowId);
  }
  // Every click asked the engine for every row's quote first.
  ASSERT_FALSE(m_pane->backProcRequests.empty());
  std::string ids = m_pane->backProcRequests.back();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), ','), 5);
  for (int i = 0; i < 5; ++i) EXPECT_NE(ids.find(Symbol(i) + ","), std::string::npos);
  // The focus stays on its symbol while the rows move.
  std::string symbol;
  m_pane->GetSymbolText(&symbol);
  EXPECT_EQ(symbol, Symbol(0));
}

TEST_F(SortPaneTest, TheSortWaitsForTheEnginesRequestWithADialogForLongLists) {
  struct Case {
    int symbols;
    bool dialog;
  };
  for (const Case& c : {Case{50, false}, Case{150, true}}) {
    SCOPED_TRACE(c.symbols);
    Create(c.symbols);
    std::vector<int32_t> prices;
    for (int i = 0; i < c.symbols; ++i) prices.push_back(100 + i);
    m_pane->SetPrices(prices);
    m_pane->backProcHandle = 42;
    win::CModalScript script([&](const win::ModalRequest& request) {
      EXPECT_EQ(request.resourceId, CProgressDlg::kTemplateId);
      // While the dialog runs the engine goes on; at 100 % the dialog ends itself.
      Progress(42, c.symbols, c.symbols / 2, 0);
      EXPECT_EQ(m_pane->Order().front(), Symbol(0));
      Progress(42, c.symbols, c.symbols, 0);
      return IDOK;
    });
    m_pane->SortByField(48, true);
    // Nothing moves before the engine is done; another request's notice is not the pane's.
    EXPECT_EQ(m_pane->Order().front(), Symbol(0));
    EXPECT_EQ(Progress(41, c.symbols, c.symbols, 1), 0);
    EXPECT_EQ(m_pane->Order().front(), Symbol(0));
    Progress(42, c.symbols, c.symbols / 2, 0);
    if (!c.dialog) {
      EXPECT_EQ(m_pane->Order().front(), Symbol(0));
      Progress(42, c.symbols, c.symbols, 1);
    }
    EXPECT_EQ(script.Requests().size(), c.dialog ? 1u : 0u);
    EXPECT_EQ(m_pane->Order().front(), Symbol(c.symbols - 1));
    EXPECT_EQ(CQuotePaneWnd::SortDialogState(), 888);
    EXPECT_TRUE(script.Errors().empty());
  }
}

TEST_F(SortPaneTest, ALongRequestThatFinishesAtOnceSortsWithoutADialog) {
  Create(150);
  std::vector<int32_t> prices;
  for (int i = 0; i < 150; ++i) prices.push_back(100 + i);
  m_pane->SetPrices(prices);
  m_pane->backProcHandle = 42;
  win::CModalScript script([&](const win::ModalRequest&) { return IDOK; });
  m_pane->SortByField(48, true);
  // The engine held every quote: its first notice is the finished one.
  Progress(42, 150, 150, 1);
  EXPECT_TRUE(script.Requests().empty());
  EXPECT_EQ(m_pane->Order().front(), Symbol(149));
  EXPECT_EQ(CQuotePaneWnd::SortDialogState(), 888);
}

TEST_F(SortPaneTest, ACancelledDialogRestoresTheSortAndAbortsTheRequest) {
  Create(150);
  m_pane->SetPrices({100, 300, 200});
  m_pane->SortByField(48, true);  // no request starts: sorted at once, descending
  ASSERT_EQ(m_pane->GetSortState(), 1);
  m_pane->backProcHandle = 9;
  win::CModalScript script([&](const win::ModalRequest&) {
    Progress(9, 150, 20, 0);
    return IDCANCEL;
  });
  m_pane->SortByField(1, true);
  Progress(9, 150, 10, 0);
  ASSERT_EQ(script.Requests().size(), 1u);
  // The dialog's cancel reaches the pane as message 1450 with 2.
  EXPECT_EQ(m_pane->aborted, std::vector<int>{9});
  EXPECT_EQ(m_pane->GetSortField(), 48);
  EXPECT_EQ(m_pane->GetSortState(), 0);
  EXPECT_EQ(m_pane->Settings()->GetSortColumn(), 48);
  EXPECT_EQ(m_pane->Order().front(), Symbol(1));  // the rows kept the last sort
}

TEST_F(SortPaneTest, TheSortIsKeptAcrossDataNoticesAndReloads) {
  Create(6);
  m_pane->SetPrices({100, 600, 300, 500, 200, 400});
  m_pane->SortByField(48, true);
  const auto sorted = Symbols({1, 3, 5, 2, 4, 0});
  ASSERT_EQ(m_pane->Order(), sorted);
  // Quote changes repaint cells; they do not move rows.
  for (int i = 0; i < 6; ++i) {
    auto notice = PriceNotice(Symbol(i), 1000 - i);
    m_pane->SendMessage(WM_MV_NOTIFY, MVS_SymbolChange, reinterpret_cast<LPARAM>(notice.data()));
  }
  EXPECT_EQ(m_pane->Order(), sorted);
  // A rebuild of the rows (the list changed) restores the saved order.
  std::array<char, 384> record{};
  m_pane->SendMessage(WM_MV_NOTIFY, MVS_ExchChange, reinterpret_cast<LPARAM>(record.data()));
  EXPECT_EQ(m_pane->Order(), sorted);
  EXPECT_EQ(m_pane->GetSortState(), 1);

  // A page read again shows its saved order before any data; one that no longer fits the rows,
  // or names a row twice, is ignored.
  const std::vector<UINT> saved = m_pane->Settings()->GetSortIdxInList();
  std::vector<UINT> twice = saved;
  twice[1] = twice[0];
  struct Case {
    int symbols;
    std::vector<UINT> order;
    bool used;
  };
  for (const Case& c : {Case{6, saved, true}, Case{7, saved, false}, Case{6, twice, false}}) {
    SCOPED_TRACE(c.symbols * 10 + c.used);
    Create(c.symbols, [&](CQuoteModeData& s) {
      s.SetSort(48, 1);
      s.GetSortIdxInList() = c.order;
      s.GetSortIdx() = c.order;
    });
    if (c.used)
      EXPECT_EQ(m_pane->Order(), sorted);
    else
      EXPECT_EQ(m_pane->Order().front(), Symbol(0));
    EXPECT_EQ(m_pane->GetRowCount(), c.symbols);
  }
}

TEST_F(SortPaneTest, PageKeysMoveTheFocusByAPageAndStopAtTheLastOne) {
  Create(
      100, [](CQuoteModeData& s) { s.SetColumn(2); }, 800, 300);
  const int p = m_pane->GetPageRowCount();
  ASSERT_GT(p, 4);
  ASSERT_LT(2 * p, 100);
  m_pane->SendKey(VK_NEXT);
  EXPECT_EQ(m_pane->GetFocusRow(), p);
  EXPECT_EQ(m_pane->Settings()->GetScreenStart(), p);
  EXPECT_EQ(m_pane->GetScrollBar().GetScrollPos(), p);
  EXPECT_EQ(m_pane->GetFocusGrid(), 0);
  m_pane->SendKey(VK_PRIOR);
  EXPECT_EQ(m_pane->GetFocusRow(), 0);
  EXPECT_EQ(m_pane->Settings()->GetScreenStart(), 0);
  // On the last page Page Down leaves the focus where it is.
  m_pane->SetFocusRow(99);
  m_pane->SendKey(VK_NEXT);
  m_pane->SendKey(VK_NEXT);
  EXPECT_EQ(m_pane->Settings()->GetScreenStart(), 100 - p);
  const int focus = m_pane->GetFocusRow();
  m_pane->SendKey(VK_NEXT);
  EXPECT_EQ(m_pane->GetFocusRow(), focus);
}

TEST_F(SortPaneTest, ArrowKeysWalkRowsAndGridsAndCtrlArrowsScrollColumns) {
  Create(
      200, [](CQuoteModeData& s) { s.SetColumn(2); }, 500, 300);
  const int n = m_pane->GetGrid(0)->GetVisibleRowCount();
  ASSERT_GT(n, 2);
  ASSERT_EQ(m_pane->GetFocusGrid(), 0);
  m_pane->SendKey(VK_DOWN);
  EXPECT_EQ(m_pane->GetFocusRow(), 1);
  EXPECT_EQ(m_pane->GetGrid(0)->GetCursorRow(), 1);
  // Right passes the focus to the same row of the next grid, Left back.
  m_pane->SendKey(VK_RIGHT);
  EXPECT_EQ(m_pane->GetFocusGrid(), 1);
  EXPECT_EQ(m_pane->GetFocusRow(), n + 1);
  EXPECT_EQ(m_pane->GetGrid(1)->GetShowCursor(), 1);
  EXPECT_EQ(m_pane->GetGrid(0)->GetShowCursor(), 0);
  m_pane->SendKey(VK_LEFT);
  EXPECT_EQ(m_pane->GetFocusGrid(), 0);
  EXPECT_EQ(m_pane->GetFocusRow(), 1);
  // Down from a grid's last row goes on in the next grid.
  m_pane->SetFocusCell(n - 1, CQuotePaneWnd::kFirstGridId);
  ASSERT_EQ(m_pane->GetFocusRow(), n - 1);
  m_pane->SendKey(VK_DOWN);
  EXPECT_EQ(m_pane->GetFocusRow(), n);
  EXPECT_EQ(m_pane->GetFocusGrid(), 1);
  EXPECT_EQ(m_pane->GetGrid(1)->GetCursorRow(), 0);
  m_pane->SendKey(VK_UP);
  EXPECT_EQ(m_pane->GetFocusRow(), n - 1);
  EXPECT_EQ(m_pane->GetFocusGrid(), 0);

  // With Ctrl held the arrows scroll the columns of a pane too narrow for them.
  CRect rc;
  m_pane->GetClientRect(&rc);
  ASSERT_TRUE(m_pane->ColumnsOverflow(rc.Width()));
  const int focus = m_pane->GetFocusRow();
  const int grid = m_pane->GetFocusGrid();
  m_pane->Settings()->SetAutoColumnWidth(1);
  keybd_event(static_cast<BYTE>(VK_CONTROL), 0, 0, 0);
  m_pane->SendKey(VK_RIGHT);
  keybd_event(static_cast<BYTE>(VK_CONTROL), 0, KEYEVENTF_KEYUP, 0);
  EXPECT_EQ(m_pane->GetFocusRow(), focus);
  EXPECT_EQ(m_pane->GetFocusGrid(), grid);
  // Right-aligned scrolling; the widths are the user's from now on.
  EXPECT_EQ(m_pane->Settings()->GetGridAlign(), 2);
  EXPECT_EQ(m_pane->Settings()->GetFirstCol(), m_pane->GetGrid(0)->GetScrollColumn());
  EXPECT_EQ(m_pane->Settings()->GetAutoColumnWidth(), 0);
}

TEST_F(SortPaneTest, ScrollBarWheelAndPagingTimerPageThroughTheList) {
  Create(100, nullptr, 600, 300);
  const int p = m_pane->GetPageRowCount();
  ASSERT_GT(p, 0);
  auto start = [&] { return m_pane->Settings()->GetScreenStart(); };
  auto wheel = [&](short delta) {
    return m_pane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
  };
  // Only whole notches count; one notch or more is one page.
  EXPECT_EQ(wheel(60), 0);
  EXPECT_EQ(start(), 0);
  EXPECT_EQ(wheel(-240), 1);
  EXPECT_EQ(start(), p);
  EXPECT_EQ(wheel(120), 1);
  EXPECT_EQ(start(), 0);
  // The scroll bar moves the rows, never the focus.
  m_pane->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(start(), 1);
  EXPECT_EQ(m_pane->GetFocusRow(), 0);
  EXPECT_EQ(m_pane->GetFocusGrid(), -1);  // the focus row is off the screen
  m_pane->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 100 - p), 0);
  EXPECT_EQ(start(), 100 - p);
  // At the last page, page down stays there, or wraps to the top in automatic paging.
  m_pane->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(start(), 100 - p);
  m_pane->Settings()->SetCycleMode(1);
  m_pane->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(start(), 0);
  // The paging timer pages by itself.
  m_pane->Settings()->SetCycleMode(0);
  m_pane->Settings()->SetCycleTime(1);
  m_pane->SendMessage(WM_COMMAND, CQuotePaneWnd::kCycleButtonId, 0);
  EXPECT_EQ(m_pane->Settings()->GetCycleMode(), 1);
  EXPECT_EQ(m_pane->GetCycleButton().GetCheck(), 1);
  EXPECT_TRUE(PumpUntil([&] { return start() == p; }));
  m_pane->SendMessage(WM_COMMAND, CQuotePaneWnd::kCycleButtonId, 0);
  EXPECT_EQ(m_pane->Settings()->GetCycleMode(), 0);
  PumpTimerTicks(2, 1000);
  EXPECT_EQ(start(), p);
}

TEST_F(SortPaneTest, TheTitleTimerStepsThroughTheTitlesSubRows) {
  ASSERT_TRUE(m_hub->GetTitleMgr()->SetUserTitle("U_TWO", "two", "1,2,48:49"));
  Create(10, [](CQuoteModeData& s) { s.SetTitleListID("U_TWO"); });
  ASSERT_EQ(m_pane->GetTitle()->GetSubRowCount(), 2);
  std::vector<int> cycle;
  for (int i = 0; i < 3; ++i) {
    m_pane->SendMessage(WM_TIMER, CQuotePaneWnd::kTitleCycleTimer, 0);
    cycle.push_back(m_pane->GetTitleCycle());
  }
  EXPECT_EQ(cycle, (std::vector<int>{1, 0, 1}));
  // A title of one row has nothing to step through.
  Create(10);
  m_pane->SendMessage(WM_TIMER, CQuotePaneWnd::kTitleCycleTimer, 0);
  EXPECT_EQ(m_pane->GetTitleCycle(), 0);
}

TEST_F(SortPaneTest, HeaderClicksOfTheGridsSortByTheClickedColumn) {
  Create(4);
  m_pane->SetPrices({100, 400, 300, 200});
  CTitleRef* title = m_pane->GetTitle();
  int column = -1;
  for (int c = 0; c < title->GetColumnCount(); ++c)
    if (title->GetFieldID(0, c) == 48) column = c;
  ASSERT_GE(column, 0);
  auto click = [&] {
    NMCOLUMNGRID record{m_pane->GetGrid(0)->GetSafeHwnd(), 0, column};
    m_pane->SendMessage(WM_NOTIFY, CColumnGridWnd::kNotifyHeaderClick,
                        reinterpret_cast<LPARAM>(&record));
  };
  click();
  EXPECT_EQ(m_pane->Order(), Symbols({1, 2, 3, 0}));
  click();
  EXPECT_EQ(m_pane->Order(), Symbols({0, 3, 2, 1}));
  click();
  EXPECT_EQ(m_pane->Order(), Symbols({0, 1, 2, 3}));
  EXPECT_EQ(m_pane->GetSortField(), -1);
}

TEST_F(SortPaneTest, DownFromTheBottomOfARowMajorGridGoesToTheGridBelow) {
  Create(
      500,
      [](CQuoteModeData& s) {
        s.SetRow(2);
        s.SetColumn(2);
        s.SetRowMajorGrids(1);
      },
      800, 500);
  const int n = m_pane->GetGrid(0)->GetVisibleRowCount();
  ASSERT_GT(n, 1);
  m_pane->SetFocusCell(n - 1, CQuotePaneWnd::kFirstGridId);
  ASSERT_EQ(m_pane->GetFocusGrid(), 0);
  m_pane->SendKey(VK_DOWN);
  // Grid 2 is below grid 0 in row-major numbering; it shows rows 2n on.
  EXPECT_EQ(m_pane->GetFocusGrid(), 2);
  EXPECT_EQ(m_pane->GetFocusRow(), 2 * n);
  EXPECT_EQ(m_pane->GetGrid(2)->GetShowCursor(), 1);
  EXPECT_EQ(m_pane->GetGrid(0)->GetShowCursor(), 0);
}

}  // namespace sorttest
