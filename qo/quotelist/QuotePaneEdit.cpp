// Editing of the quote list pane's user list: the symbol typed in the main frame's symbol box is
// added at the focus row, the focus row's symbol is offered to the list manager's add dialog,
// and the symbol edit dialog steps, deletes, moves, inserts and replaces symbols. Every change
// goes to the bound list first (which edits the manager's stored list); the pane's rows follow
// only once the list took it, and the list is saved once the whole edit is done.

#include <algorithm>
#include <string>

#include "QOVProxy/QOVProxy.h"
#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/QovCommands.h"
#include "qo/marketdata/TitleRef.h"
#include "qo/quotelist/EditSymbolDlg.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/quotelist/QuoteListDetail.h"
#include "qo/quotelist/QuoteListEditRules.h"
#include "qo/quotelist/QuoteListGridWnd.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "qoCommon/QoModal.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolListMgr.h"
#include "win/MessageBox.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

namespace quotelist::edit {

// Goes to AskUser with an OK button alone when a symbol already has a row. kStopPagingAsk goes
// with Yes and No, and any answer but Yes cancels the edit.
constexpr UINT kAlreadyInList = 35074;
constexpr UINT kStopPagingAsk = 40042;

CQOSymbolListMgr* ListMgr() {
  // Null when there is no service, so callers test the result before they use it.
  IStockMgrService* service = quotelist::detail::Service();
  return service ? service->GetSymbolListMgr() : nullptr;
}

// The symbol table knows the id: a list never takes a symbol no one can quote.
bool IsKnownSymbol(const std::string& id) {
  // Without a manager the answer is false, so typed symbols, inserts and replacements are refused
  // rather than let through unchecked.
  CQOSymbolListMgr* mgr = ListMgr();
  SymbolInfo info{};
  // The order of the tests keeps a null manager and an empty id away from the lookup. Only the
  // lookup's success counts; what it puts in info is dropped.
  return mgr && !id.empty() && mgr->GetSymbolInfo(id, &info);
}

}  // namespace quotelist::edit

namespace qledit = quotelist::edit;

// TRUE reads the symbol box. FALSE leaves the typed text empty, which leads DoAddSymbolInList to
// the add dialog.
void CQuotePaneWnd::OnAddTypedSymbol() { DoAddSymbolInList(TRUE); }

void CQuotePaneWnd::OnAddSymbol() { DoAddSymbolInList(FALSE); }

void CQuotePaneWnd::GetEditFocusEdges(char& first, char& last) const {
  bool a = false, b = false;
  // With no list or an empty one GetFocusEdges is not asked, and both edges come back as 0.
  if (m_pStockList && m_pStockList->GetCount() > 0) GetFocusEdges(a, b);
  first = a ? 1 : 0;
  last = b ? 1 : 0;
}

// Has two paths. A focus row off the page moves the screen start through ScrollFocusIntoView; a
// row on the page leaves the start alone and only finds the row's grid again and redraws. With
// start 20 and two grids of 10 rows, rows 20 to 39 stay put and row 40 scrolls.
void CQuotePaneWnd::ScrollFocusRowIntoView() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  CRect rc;
  GetClientRect(&rc);
  const int height = rc.Height() - GetCaptionHeight();
  const int page = RowsPerGrid(height) * GetGridCount();
  const int start = s->GetScreenStart();
  // The page > 0 test matters in a pane too low for a single row: with page 0, any focus row would
  // count as off the page.
  if (page > 0 && (m_nFocusRow < start || m_nFocusRow >= start + page)) {
    ScrollFocusIntoView();
    return;
  }
  m_nFocusGrid = GridOfFocusRow(height);
  for (int i = 0; i < static_cast<int>(m_grids.size()); ++i) UpdateGrid(i);
  InvalidateGrids(FALSE);
}

// Keeps a symbol from entering the list twice. TRUE means the symbol already has a row, which now
// has the focus and the user was told, so the caller must not insert or replace.
BOOL CQuotePaneWnd::FocusExistingSymbol(const std::string& symbol) {
  int row = -1;
  if (!FindSymbolRow(symbol, &row)) return FALSE;
  // Both rows are set alike, so comparing them finds no move still to be handled.
  m_nPrevFocusRow = m_nFocusRow = row;
  AskUser(qledit::kAlreadyInList, MB_OK);
  ScrollFocusRowIntoView();
  return TRUE;
}

// Needs the focus on a list row; with the focus on another row, or outside m_rows, nothing changes
// and FALSE comes back. With the focus on row 5, an insert before leaves the focus at 5, where the
// new symbol now is; an insert after moves it to 6.
BOOL CQuotePaneWnd::InsertAtFocus(const std::string& symbol, BOOL bBefore) {
  if (!m_pStockList || m_nFocusRow < 0 || m_nFocusRow >= static_cast<int>(m_rows.size()))
    return FALSE;
  const CQuoteRowRef focus = m_rows[static_cast<size_t>(m_nFocusRow)];
  if (!focus.IsListRow(m_pStockList->GetCount())) return FALSE;
  // The row id is the row's place in the stored list (labels included), whatever the order the
  // pane shows.
  if (!m_pStockList->InsertSymbol(m_pStockList->GetListID().GetID(), focus.rowId, focus.listRow,
                                  symbol, bBefore))
    return FALSE;
  // Reached only once the list took the symbol, so a refused insert leaves m_rows as it was. The
  // focus row is moved after this call, not before.
  InsertRowRef(bBefore ? 1 : 0);
  // The focus stays on the new symbol, so that the next one typed goes beside it.
  if (!bBefore) ++m_nFocusRow;
  return TRUE;
}

// Brings the view into line after an insert. It expects m_rows and m_nFocusRow to be up to date
// already, with the focus on the new symbol; nKind is a quoteedit::InsertKind passed as an int.
void CQuotePaneWnd::FollowInsertedRow(int nKind) {
  CQuoteModeData* s = GetQuoteModeData();
  // When no grid has the focus, the first grid stands in, so that a visible row count can still be
  // had.
  CQuoteListGridWnd* grid = GetGrid(m_nFocusGrid >= 0 ? m_nFocusGrid : 0);
  if (!s || !grid) return;
  const int n = grid->GetVisibleRowCount(0);
  // FollowInsert only decides, from the rows and grid position; the switch below carries the
  // decision out.
  const auto action =
      quoteedit::FollowInsert(static_cast<quoteedit::InsertKind>(nKind), m_nFocusRow,
                              s->GetScreenStart(), n, m_nFocusGrid, s->GetRow(), s->GetColumn());
  CRect rc;
  GetClientRect(&rc);
  const int height = rc.Height() - GetCaptionHeight();
  switch (action) {
    case quoteedit::InsertFollow::kMoveStart:
      // One row more in the list moves the view by one row, for example from start 20 to 21.
      s->SetScreenStart(s->GetScreenStart() + 1);
      break;
    case quoteedit::InsertFollow::kPassFocus:
      // The old grid's cursor must go before m_nFocusGrid is overwritten, or two grids would show
      // a cursor.
      if (CQuoteListGridWnd* old = GetGrid(m_nFocusGrid)) old->SetShowCursor(0);
      m_nFocusGrid = GridOfFocusRow(height);
      if (CQuoteListGridWnd* now = GetGrid(m_nFocusGrid)) {
        now->SetShowCursor(1);
        now->SetCursorRow(0);
      }
      break;
    case quoteedit::InsertFollow::kSelectGrid:
      SelectFocusInGrid();
      break;
    case quoteedit::InsertFollow::kNothing:
      break;
  }
  // Runs for every action, kNothing included, because the list has grown even where the cursor
  // stays.
  PushRowsToGrids(s);
  BindUnderlyingList();
  IndexUnderlyingList(0, false);
  // An empty client area gives no size to lay out, so the layout is skipped then.
  if (!rc.IsRectEmpty()) RecalcLayout(rc.Width(), rc.Height(), TRUE);
  OnFocusChanged(true, true);
  InvalidateGrids(FALSE);
}

// Serves two commands. Typed text on a user list is inserted at the focus row; no text, or a list
// of another type, leads on to the add dialog with a symbol taken from this list.
void CQuotePaneWnd::DoAddSymbolInList(BOOL bFromSymbolBox) {
  if (!m_pStockList) return;
  CQuoteModeData* s = GetQuoteModeData();
  const std::string typed = bFromSymbolBox ? win::Trim(ReadSymbolBoxText()) : std::string();
  const bool userList = m_pStockList->GetListID().GetType() == LIST_TYPE_USER;
  const int listCount = m_pStockList->GetCount();
  // Worked out once from the rows as they stand on entry; the insert branch and the dialog branch
  // both rely on it.
  const bool focusIsData = m_nFocusRow >= 0 && m_nFocusRow < static_cast<int>(m_rows.size()) &&
                           m_rows[static_cast<size_t>(m_nFocusRow)].IsListRow(listCount);
  if (!typed.empty() && userList) {
    std::string id;
    // The tests run in this order because ResolveSymbolBoxText fills id, and the symbol table is
    // asked only about an id that was resolved.
    if (!ResolveSymbolBoxText(typed, id) || id.empty() || !qledit::IsKnownSymbol(id)) {
      if (!id.empty())
        QoLog().Write(QOLOG_INFO, "DoAddSymbolInList: the symbol \"%s\" is not known", id.c_str());
      m_pStockList->SaveSymbolList();
      return;
    }
    // A duplicate ends the command here: FocusExistingSymbol has already moved the focus and shown
    // its message.
    if (s && listCount > 0 && FocusExistingSymbol(id)) {
      m_pStockList->SaveSymbolList();
      return;
    }
    if (listCount == 0) {
      // An empty list has no focus row to insert beside, so place 0 is given for both row numbers.
      // The display rows are then built from scratch and the focus starts at row 0.
      if (!m_pStockList->InsertSymbol(m_pStockList->GetListID().GetID(), 0, 0, id, TRUE)) {
        m_pStockList->SaveSymbolList();
        return;
      }
      BuildRowsWithSubTitles();
      m_nFocusRow = m_nPrevFocusRow = 0;
    } else if (!focusIsData) {
      return;
    } else if (!InsertAtFocus(id, TRUE)) {
      m_pStockList->SaveSymbolList();
      return;
    }
    // Must come after the rows and the focus row were updated above, since it works from both.
    FollowInsertedRow(static_cast<int>(quoteedit::InsertKind::kAdd));
    m_pStockList->SaveSymbolList();
    QoLog().Write(QOLOG_INFO, "DoAddSymbolInList 更動 SymbolList!!");
    // Announced after the save, so the stored list already holds the symbol when others hear of
    // the change.
    AnnounceChange(QOV_CMD_LISTS_IMPORTED);
    return;
  }
  // Offer a symbol for some list through the manager's add dialog.
  if (listCount == 0) {
    m_pStockList->SaveSymbolList();
    return;
  }
  if (!focusIsData) return;
  const CQuoteRowRef& focus = m_rows[static_cast<size_t>(m_nFocusRow)];
  const std::string symbol = m_pStockList->GetSymbolID(focus.listRow);
  CStockKey* key = FindPoolKey(symbol);
  // The spot symbol of a hovered spot cell is offered instead of the row's own.
  std::string spot;
  CQuoteListGridWnd* grid = GetGrid(m_nFocusGrid);
  // -1 stands for no hovered column, also when no grid has the focus; the spot lookup is then
  // skipped.
  const int hover = grid ? grid->GetHoverColumn() : -1;
  if (key && m_pTitle && hover >= 0 && hover < m_pTitle->GetColumnCount()) {
    bool spotColumn = false;
    // A column can show a different field in each title sub-row, so it counts as a spot column if
    // one of the three holds the underlying field.
    for (int r = 0; r < 3; ++r)
      spotColumn = spotColumn || m_pTitle->GetFieldID(r, hover) == FIELD_UNDERLYING;
    if (spotColumn) {
      key->GetSpotID(spot);
      // The spot symbol counts only if the spot pool holds a key for it. Otherwise spot is cleared
      // and the row's own key stays in use.
      if (CStockKey* spotKey = spot.empty() ? nullptr : m_spotPool.GetPoolStockKey(spot))
        key = spotKey;
      else
        spot.clear();
    }
  }
  // The dialog is not opened for a symbol without a key or without a valid quote.
  if (!key || !key->IsQuoteValid()) {
    m_pStockList->SaveSymbolList();
    return;
  }
  std::string offered = symbol;
  // The row of the last row menu, when there was one (row 0 never counts).
  if (m_nMenuListRow < listCount) {
    if (m_nMenuListRow >= 1)
      offered = spot.empty() ? m_pStockList->GetSymbolID(m_nMenuListRow) : spot;
    // The menu row serves one command only; resetting it keeps a later command from picking up an
    // old menu's row.
    m_nMenuListRow = -1;
  }
  m_pStockList->SaveSymbolList();
  RunSymbolAddUI(offered);
}

// Runs the modal symbol dialog on a user list. The dialog's steps edit the list one by one without
// saving; the ids taken before and after decide here whether to save and announce.
void CQuotePaneWnd::OnEditSymbol() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || !m_pStockList || m_pStockList->GetListID().GetType() != LIST_TYPE_USER) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  if (s->GetCycleMode()) {
    // The timer stops before the question is asked, so the page cannot turn while the message box
    // is open.
    KillTimer(kPagingTimer);
    if (AskUser(qledit::kStopPagingAsk, MB_YESNO) != IDYES) {
      // Seconds become milliseconds, with one second as the least: a cycle time of 0 gives 1000,
      // and 5 gives 5000.
      SetTimer(kPagingTimer, static_cast<UINT>(std::max(1, s->GetCycleTime()) * 1000), nullptr);
      return;
    }
    // Paging stops for the edit.
    s->SetCycleMode(0);
    m_btnCycle.SetCheck(0);
    MarkPageModified(2);
  }
  std::string text;
  if (!m_rows.empty()) {
    CRect rc;
    GetClientRect(&rc);
    const int n = RowsPerGrid(rc.Height() - GetCaptionHeight());
    const int start = s->GetScreenStart();
    // The page's last row is sent through as well. With start 0 and two grids of 10 rows, row 19
    // calls ScrollFocusRowIntoView, which finds it on the page and merely refreshes the grids.
    if (m_nFocusRow < start || m_nFocusRow >= start + n * GetGridCount() - 1)
      ScrollFocusRowIntoView();
    GetSymbolText(&text);
  }
  std::string before;
  m_pStockList->GetListSymbolIDs(before);
  char first = 0, last = 0;
  GetEditFocusEdges(first, last);
  RunEditSymbolDialog(text, first, last);
  // The dialog ran its own message loop, so the list is tested again before it is used.
  if (!m_pStockList) return;
  std::string after;
  m_pStockList->GetListSymbolIDs(after);
  // Reload runs whether or not the ids differ. Only a successful reload with equal ids, letter
  // case aside, ends without a save; a failed reload leads to the save even if nothing changed.
  if (m_pStockList->Reload() && win::EqualNoCase(before, after)) return;
  m_pStockList->SaveSymbolList();
  QoLog().Write(QOLOG_INFO, "OnEditSymbol 更動 SymbolList!!");
  AnnounceChange(QOV_CMD_LISTS_IMPORTED);
}

// ---- The dialog's operations ----

namespace quotelist::edit {

// The focus moves one data row up (step -1) or down, when the key handling left it in place.
void StepFocus(std::vector<CQuoteRowRef>& rows, int& focus, int step, int listCount) {
  // Rows that are not list rows are stepped over. With a list row, a sub-title and a list row,
  // step 1 takes the focus from 0 to 2. If no list row lies that way, the focus stays.
  for (int i = focus + step; i >= 0 && i < static_cast<int>(rows.size()); i += step)
    if (rows[static_cast<size_t>(i)].IsListRow(listCount)) {
      focus = i;
      return;
    }
}

}  // namespace quotelist::edit

void CQuotePaneWnd::FocusPreviousSymbol(std::string& text, char& first, char& last) {
  const int before = m_nFocusRow;
  // Sending the key reuses the whole of OnKeyDown: scrolling, grid changes and the report to other
  // panes. SendMessage returns after the key was handled, so the focus row can be compared at
  // once.
  SendMessage(WM_KEYDOWN, VK_UP, 0);
  if (m_nFocusRow == before && m_pStockList) {
    qledit::StepFocus(m_rows, m_nFocusRow, -1, m_pStockList->GetCount());
    if (m_nFocusRow != before) ScrollFocusRowIntoView();
  }
  GetSymbolText(&text);
  GetEditFocusEdges(first, last);
}

void CQuotePaneWnd::FocusNextSymbol(std::string& text, char& first, char& last) {
  const int before = m_nFocusRow;
  // The same path as FocusPreviousSymbol, downwards: the key first, and a plain step over the rows
  // if the key moved nothing.
  SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  if (m_nFocusRow == before && m_pStockList) {
    qledit::StepFocus(m_rows, m_nFocusRow, 1, m_pStockList->GetCount());
    if (m_nFocusRow != before) ScrollFocusRowIntoView();
  }
  GetSymbolText(&text);
  GetEditFocusEdges(first, last);
}

// Shared by the dialog and the Delete key. It does not save; OnKeyDown saves right after the call
// and OnEditSymbol once the dialog has closed. On return text holds the symbol now in focus, or
// nothing when the list is empty.
void CQuotePaneWnd::DeleteFocusSymbol(std::string& text, char& first, char& last) {
  CQuoteModeData* s = GetQuoteModeData();
  const int count = m_pStockList ? m_pStockList->GetCount() : 0;
  if (s && m_pStockList && m_pStockList->GetListID().GetType() == LIST_TYPE_USER && count > 0 &&
      m_nFocusRow >= 0 && m_nFocusRow < static_cast<int>(m_rows.size()) &&
      m_rows[static_cast<size_t>(m_nFocusRow)].IsListRow(count)) {
    // A copy, because RemoveRowRef takes this entry out of m_rows.
    const CQuoteRowRef row = m_rows[static_cast<size_t>(m_nFocusRow)];
    text = m_pStockList->GetSymbolID(row.listRow);
    const int rowsBefore = m_nRowCount;
    if (m_pStockList->DeleteSymbol(m_pStockList->GetListID().GetID(), row.rowId, row.listRow)) {
      RemoveRowRef(m_nFocusRow, row.listRow);
      CRect rc;
      GetClientRect(&rc);
      const int height = rc.Height() - GetCaptionHeight();
      if (!m_rows.empty()) {
        // The order counts: first the start, then the focus row, and the grid last, as it follows
        // from both.
        s->SetScreenStart(ClampScreenStart(s->GetScreenStart(), height));
        // Deleting the last row leaves the focus one past the end: with 10 rows and focus 9, nine
        // remain and the focus becomes 8.
        m_nFocusRow = std::min(m_nFocusRow, static_cast<int>(m_rows.size()) - 1);
        SkipSubTitleFocus(false);
        // When all remaining rows fit, the view goes back to the top, so no rows stay hidden
        // above.
        if (!HasMoreRowsThanFit(height)) s->SetScreenStart(0);
        m_nFocusGrid = GridOfFocusRow(height);
        // Emptied before the read, so the deleted symbol cannot linger in the text if no symbol is
        // found.
        text.clear();
        GetSymbolText(&text);
      }
      PushRowsToGrids(s);
      SubscribeVisibleRows(s->GetScreenStart(), FALSE);
      for (int i = 0; i < static_cast<int>(m_grids.size()); ++i) UpdateGrid(i);
      if (rowsBefore != m_nRowCount) {
        if (!rc.IsRectEmpty()) RecalcLayout(rc.Width(), rc.Height(), FALSE);
        OnFocusChanged(true, true);
      }
      InvalidateGrids(FALSE);
    }
  }
  if (!m_pStockList || m_pStockList->GetCount() == 0) text.clear();
  GetEditFocusEdges(first, last);
}

namespace quotelist::edit {

// The list swaps the focus symbol with its neighbour (up or down); d is the neighbour's row.
bool SwapForMove(std::vector<CQuoteRowRef>& rows, int focus, bool up, CStockList* list, int& d) {
  int a = -1;
  d = -1;
  const int count = list ? list->GetCount() : 0;
  // No neighbour in that direction, or no list row at the focus, ends the move before the list is
  // touched.
  if (!quoteedit::FindMoveRows(rows, focus, up, count, a, d)) return false;
  // Only the texts are swapped further down; rowId and listRow stay, since they name places and
  // not symbols. If list rows 2 and 3 held A and B, display row 2 still points to list row 2,
  // which now holds B.
  CQuoteRowRef& ra = rows[static_cast<size_t>(a)];
  CQuoteRowRef& rd = rows[static_cast<size_t>(d)];
  if (!list->SwapSymbols(list->GetListID().GetID(), ra.rowId, rd.rowId, ra.listRow, rd.listRow))
    return false;
  // The list rows changed places under the display rows: their texts follow.
  std::swap(ra.symbolText, rd.symbolText);
  return true;
}

}  // namespace quotelist::edit

void CQuotePaneWnd::MoveFocusSymbolUp(std::string& text, char& first, char& last) {
  MoveFocusSymbol(true, text, first, last);
}

void CQuotePaneWnd::MoveFocusSymbolDown(std::string& text, char& first, char& last) {
  MoveFocusSymbol(false, text, first, last);
}

// Swaps the symbol with its neighbour, then moves the focus after it, so that repeated moves carry
// the same symbol on. If the list refuses the swap, focus and text stay as they were.
void CQuotePaneWnd::MoveFocusSymbol(bool bUp, std::string& text, char& first, char& last) {
  CQuoteModeData* s = GetQuoteModeData();
  if (s && m_pStockList && m_pStockList->GetListID().GetType() == LIST_TYPE_USER &&
      !m_rows.empty()) {
    const int before = m_nFocusRow;
    int d = -1;
    if (qledit::SwapForMove(m_rows, m_nFocusRow, bUp, m_pStockList.get(), d)) {
      // The visible keys name the list rows the notices repaint: the two symbols swapped rows.
      SubscribeVisibleRows(s->GetScreenStart(), FALSE);
      // The neighbour's row now holds the moved symbol, so the arrow key brings the focus to it
      // and scrolls if needed.
      SendMessage(WM_KEYDOWN, bUp ? VK_UP : VK_DOWN, 0);
      if (m_nFocusRow == before) {
        m_nPrevFocusRow = m_nFocusRow;
        // The key left the focus in place, so it is set directly to the neighbour's row found by
        // SwapForMove.
        m_nFocusRow = d;
      }
    }
    if (m_nFocusRow != before) {
      PushRowsToGrids(s);
      ScrollFocusRowIntoView();
      InvalidateGrids(FALSE);
      GetSymbolText(&text);
    }
  }
  GetEditFocusEdges(first, last);
}

void CQuotePaneWnd::InsertSymbolAbove(const std::string& symbol, std::string& text, char& first,
                                      char& last) {
  InsertSymbolBeside(symbol, true, text, first, last);
}

void CQuotePaneWnd::InsertSymbolBelow(const std::string& symbol, std::string& text, char& first,
                                      char& last) {
  InsertSymbolBeside(symbol, false, text, first, last);
}

// An unknown symbol is only logged, one already listed gets the focus, and any other is inserted.
// In each case text and edges are read again from the focus row, so the dialog shows where the
// focus ended up.
void CQuotePaneWnd::InsertSymbolBeside(const std::string& symbol, bool bAbove, std::string& text,
                                       char& first, char& last) {
  CQuoteModeData* s = GetQuoteModeData();
  if (s && m_pStockList && !qledit::IsKnownSymbol(symbol)) {
    QoLog().Write(QOLOG_INFO, "%s: the symbol \"%s\" is not known",
                  bAbove ? "InsertSymbolAbove" : "InsertSymbolBelow", symbol.c_str());
  } else if (s && m_pStockList && !FocusExistingSymbol(symbol)) {
    bool inserted = false;
    if (m_pStockList->GetCount() == 0) {
      inserted = m_pStockList->InsertSymbol(m_pStockList->GetListID().GetID(), 0, 0, symbol, TRUE);
      if (inserted) {
        m_nPrevFocusRow = m_nFocusRow = 0;
        BuildRowsWithSubTitles();
      }
    } else {
      inserted = InsertAtFocus(symbol, bAbove ? TRUE : FALSE);
    }
    const auto kind = bAbove ? quoteedit::InsertKind::kAbove : quoteedit::InsertKind::kBelow;
    // A refused insert changed no rows, so there is nothing to follow.
    if (inserted) FollowInsertedRow(static_cast<int>(kind));
  }
  GetSymbolText(&text);
  GetEditFocusEdges(first, last);
}

// The symbol changes in place: the row keeps its rowId and listRow and the row count stays the
// same, so no new layout is needed.
void CQuotePaneWnd::ReplaceFocusSymbol(const std::string& symbol, std::string& text, char& first,
                                       char& last) {
  CQuoteModeData* s = GetQuoteModeData();
  const int count = m_pStockList ? m_pStockList->GetCount() : 0;
  if (!s || !m_pStockList) {
    GetEditFocusEdges(first, last);
    return;
  }
  if (!qledit::IsKnownSymbol(symbol)) {
    QoLog().Write(QOLOG_INFO, "ReplaceFocusSymbol: the symbol \"%s\" is not known", symbol.c_str());
  } else if (FocusExistingSymbol(symbol)) {
    text = symbol;
    OnFocusChanged(true, true);
  } else if (count > 0 && m_nFocusRow >= 0 && m_nFocusRow < static_cast<int>(m_rows.size()) &&
             m_rows[static_cast<size_t>(m_nFocusRow)].IsListRow(count)) {
    CQuoteRowRef& row = m_rows[static_cast<size_t>(m_nFocusRow)];
    if (m_pStockList->ReplaceSymbol(m_pStockList->GetListID().GetID(), row.rowId, row.listRow,
                                    symbol)) {
      // The row's text follows only after the list accepted the symbol; the steps below then renew
      // what depends on it, namely the underlying list and the subscriptions.
      row.symbolText = symbol;
      PublishFocusSymbol(m_nFocusRow);
      BindUnderlyingList();
      IndexUnderlyingList(0, false);
      SubscribeVisibleRows(s->GetScreenStart(), FALSE);
      if (m_pFieldTable) m_pFieldTable->SetRowChangeMark(row.listRow, 1);
      text = symbol;
    }
  }
  PushRowsToGrids(s);
  for (const auto& grid : m_grids) grid->RedrawChangedCell(m_nFocusRow);
  GetEditFocusEdges(first, last);
}

// ---- Outside services ----

std::string CQuotePaneWnd::ReadSymbolBoxText() {
  // The cast gives null when the owner is no CMainFrameHost. The empty text then makes
  // DoAddSymbolInList act as if nothing had been typed.
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  return frame ? frame->GetSymbolBoxText() : std::string();
}

BOOL CQuotePaneWnd::ResolveSymbolBoxText(const std::string& text, std::string& id) {
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  // Without a frame id is left untouched, and the caller takes FALSE as an unresolved symbol.
  return frame ? frame->ResolveTypedSymbol(text, id) : FALSE;
}

BOOL CQuotePaneWnd::RunSymbolAddUI(const std::string& symbol) {
  IStockMgrService* service = quotelist::detail::Service();
  CQOSymbolListMgr* mgr = service ? service->GetSymbolListMgr() : nullptr;
  if (!mgr) return FALSE;
  return mgr->DoSymbolAddUI(mgr, service->GetSymbolTableMgr(), this, symbol, "");
}

INT_PTR CQuotePaneWnd::RunEditSymbolDialog(const std::string& text, char first, char last) {
  CEditSymbolDlg dialog(text, first, last, this);
  // Returns only when the dialog closes, which lets OnEditSymbol compare the list before and
  // after.
  return qoDoModal(&dialog, 0, 1, 0);
}
