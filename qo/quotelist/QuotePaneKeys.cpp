// The quote list pane's keyboard, scroll bar, mouse wheel and timers, and the focus moves they
// share with the other operations of the pane.

#include <algorithm>

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/marketdata/StockMgrService.h"
#include "qo/marketdata/TitleRef.h"
#include "qo/mode/ModeData.h"
#include "qo/quote/QuoteFieldFormatter.h"
#include "qo/quotelist/QuoteListDetail.h"
#include "qo/quotelist/QuoteListGridWnd.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/FontRef.h"
#include "win/Dc.h"

namespace {

// Key commands of the main frame: open the symbol, open it in a new window.
constexpr int kKeyOpenSymbol = 51;
// Chosen when Ctrl is held as Return is pressed; otherwise kKeyOpenSymbol is posted.
constexpr int kKeyOpenSymbolNew = 52;
// The login service's notice that a user list changed.
constexpr int kListChangedCall = 39;

bool CtrlHeld() {
  // GetKeyState returns a signed short whose top bit means the key is down, hence the test for a
  // negative value.
  return GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_LCONTROL) < 0 ||
         GetKeyState(VK_RCONTROL) < 0;
}

// The row count a grid shows: its visible rows, fewer at the end of the list.
int ShownRows(const CQuoteListGridWnd* grid) {
  if (!grid) return 0;
  // With 10 visible rows, 25 rows in all and first row 20, the grid shows 5. A first row past the
  // end gives 0, not a negative count.
  return std::max(0, std::min(grid->GetVisibleRowCount(),
                              static_cast<int>(grid->GetRows().size()) - grid->GetFirstRow()));
}

bool ShowsListRows(const CQuoteListGridWnd* grid) { return grid && grid->HasSymbolRows(); }

}  // namespace

// Each key moves the focus and sets report if other panes should hear of it. The telling is done
// once after the switch, from the final focus row. Keys are ignored here while the list is empty,
// but the base class still gets them.
void CQuotePaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CQuoteModeData* s = GetQuoteModeData();
  bool report = false;
  bool posted = false;
  if (s && m_pStockList && m_pStockList->GetCount() > 0 && !m_rows.empty()) {
    // Kept so that the end of the method can tell whether the row really changed.
    m_nPrevFocusRow = m_nFocusRow;
    const int grids = GetGridCount();
    const int n = RowsPerGridNow();
    // Rows on a whole page, all grids together: 10 rows in each of 2 grids give 20.
    const int p = n * grids;
    const int start = s->GetScreenStart();
    CQuoteListGridWnd* focusGrid = GetGrid(m_nFocusGrid);
    switch (nChar) {
      case VK_SCROLL:
        if (IsActivePaneFrame()) OnCycleMode();
        break;
      case VK_PRIOR:
        m_bKeyPaging = 1;
        // Page up moves the focus by a full page and stops at row 0: with 20 rows a page, row 25
        // goes to 5 and row 12 to 0.
        m_nFocusRow = std::max(0, m_nFocusRow - p);
        SkipSubTitleFocus(false);
        ScrollToFocus();
        report = true;
        break;
      case VK_NEXT:
        m_bKeyPaging = 1;
        // Moves only if a row lies beyond this page. With start 0, a page of 20 and 20 rows,
        // nothing moves, yet the focused symbol is still reported.
        if (start + p < m_nRowCount) {
          m_nFocusRow += p;
          SkipSubTitleFocus(true);
          ScrollToFocus();
        }
        report = true;
        break;
      case VK_RIGHT:
      case VK_LEFT: {
        const bool right = nChar == VK_RIGHT;
        // Scrolled columns or not, the other panes hear of the focused symbol.
        report = true;
        // With Ctrl the arrows scroll columns and the focus row stays where it is.
        if (CtrlHeld()) {
          if (right)
            OnColumnRight();
          else
            OnColumnLeft();
          break;
        }
        if (!focusGrid || m_nFocusGrid < 0) break;
        // There is no wrapping: right stops at the last grid and left at the first.
        if (right ? m_nFocusGrid >= grids - 1 : m_nFocusGrid == 0) break;
        int r = 0, c = 0;
        CQuoteListGridWnd* next = GetGrid(GetNeighbourGrid(right, &r, &c));
        if (!next) break;
        // The row at the same height in the neighbour grid. If that grid starts at row 20 and the
        // cursor is on its row 7, row 27 must exist for a move to the right.
        const int row = next->GetFirstRow() + focusGrid->GetCursorRow();
        if (right ? row < m_nRowCount : row >= 0) MoveFocusToNextGrid(right);
        break;
      }
      case VK_UP: {
        if (m_nFocusRow <= 0) break;
        report = true;
        --m_nFocusRow;
        SkipSubTitleFocus(false);
        if (!focusGrid) {
          SelectFocusInGrid();
          break;
        }
        // The cursor still had room inside its grid, so neither the page nor the grid changes. The
        // steps below handle a cursor already at the grid's top.
        if (focusGrid->MoveCursorUp()) break;
        if (s->GetRowMajorGrids()) MoveFocusToGrid(false);
        if (m_nFocusGrid != 0) {
          // A new focus row above the screen start needs a scroll; otherwise it is already shown
          // in the previous grid and only the cursor changes grid.
          if (m_nFocusRow < s->GetScreenStart())
            ScrollToFocus();
          else
            MoveFocusGrid(false);
        } else {
          // The first grid has none before it, so the page itself turns back and the cursor goes
          // to the top row.
          PageFocusAcrossGrids(false);
          if (CQuoteListGridWnd* g = GetGrid(m_nFocusGrid)) g->SetCursorRow(0);
        }
        break;
      }
      case VK_DOWN: {
        const int before = m_nFocusRow;
        if (m_nFocusRow < m_nRowCount - 1) {
          ++m_nFocusRow;
          SkipSubTitleFocus(true);
        }
        if (!focusGrid) {
          SelectFocusInGrid();
          report = m_nFocusRow != before;
          break;
        }
        // Already on the last row: nothing moved, so nothing is reported.
        if (m_nFocusRow == before) break;
        report = true;
        if (focusGrid->MoveCursorDown()) break;
        if (s->GetRowMajorGrids()) MoveFocusToGrid(true);
        // Looks up the focus grid when called, not when defined, because paging may have changed
        // m_nFocusGrid in between.
        auto cursorOnLast = [this] {
          if (CQuoteListGridWnd* g = GetGrid(m_nFocusGrid))
            g->SetCursorRow(std::max(0, ShownRows(g) - 1));
        };
        // The last row is treated apart. If the list is longer than the page, the page turns; if
        // the next grid shows list rows, the focus moves there; otherwise the cursor settles on
        // the last row shown.
        if (m_nFocusRow >= m_nRowCount - 1) {
          if (HasMoreRowsThanFit(GridAreaHeight())) {
            PageFocusAcrossGrids(true);
            cursorOnLast();
          } else if (ShowsListRows(GetGrid(m_nFocusGrid + 1))) {
            MoveFocusGrid(true);
          } else {
            cursorOnLast();
          }
        } else if (m_nFocusGrid != grids - 1) {
          if (m_nFocusRow >= s->GetScreenStart() + p)
            ScrollToFocus();
          else
            MoveFocusGrid(true);
        } else {
          // From the last grid the way down leads to another page, with the cursor on the last row
          // shown there.
          PageFocusAcrossGrids(true);
          cursorOnLast();
        }
        break;
      }
      case VK_DELETE: {
        // With no grid in focus, the focus row is first scrolled into view and given a cursor, so
        // the user sees which row goes.
        if (m_nFocusGrid < 0 && m_pStockList->GetListID().GetType() == LIST_TYPE_USER)
          SelectFocusInGrid();
        std::string text;
        char first = 0, last = 0;
        // Text and edges serve the edit dialog; here they are only needed to make the call.
        DeleteFocusSymbol(text, first, last);
        // DeleteFocusSymbol changes the list without saving, so the save belongs here, ahead of
        // the change notice.
        m_pStockList->SaveSymbolList();
        QOVCall("", -1, kListChangedCall, "");
        report = true;
        break;
      }
      case VK_RETURN: {
        CMainFrameHost* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
        std::string symbol;
        int known = 0;
        IStockMgrService* service = quotelist::detail::Service();
        // GetSymbolText must run first, as it fills the symbol the lookup asks for. The lookup has
        // to succeed and also give a kind other than 0.
        if (frame && GetSymbolText(&symbol) && service &&
            service->LookUpSymbolGetInt(SYMQ_KIND, symbol, std::string(), known) && known) {
          CStockKey key(symbol, 0, 0);
          const std::string link = FormatSymbolLink(&key, m_pStockList->GetListName(),
                                                    m_pStockList->GetListID().GetType(), FALSE);
          frame->PostKeyCommand(CtrlHeld() ? kKeyOpenSymbolNew : kKeyOpenSymbol, link);
          // Keeps the base class from handling the same Return a second time.
          posted = true;
          report = true;
        }
        break;
      }
      default:
        break;
    }
  }
  if (report) {
    // Both flags are false when a key was reported without a row change, as with Ctrl and an
    // arrow.
    OnFocusChanged(m_nFocusRow != m_nPrevFocusRow, m_nFocusRow != m_nPrevFocusRow);
    std::string symbol;
    IStockMgrService* service = quotelist::detail::Service();
    int known = 0;
    if (GetSymbolText(&symbol) && service &&
        service->LookUpSymbolGetInt(SYMQ_KIND, symbol, std::string(), known) && known &&
        !IsFrameDispModeTwo(this))
      BroadcastSymbol(symbol, FALSE, TRUE, std::string(), -1);
  }
  if (!posted) CPaneWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Makes the focus row the top of the page, as far as ClampScreenStart allows. ScrollFocusIntoView
// differs in that it goes to the start of the page that holds the row.
void CQuotePaneWnd::ScrollToFocus() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  const int height = GridAreaHeight();
  s->SetScreenStart(ClampScreenStart(m_nFocusRow, height));
  // Asked after the new start is stored, because the focus row's grid depends on where the page
  // begins.
  const int m = GridOfFocusRow(height);
  if (m != m_nFocusGrid)
    if (CQuoteListGridWnd* old = GetGrid(m_nFocusGrid)) old->SetShowCursor(0);
  m_nFocusGrid = m;
  for (int i = 0; i < static_cast<int>(m_grids.size()); ++i) UpdateGrid(i);
  InvalidateGrids(TRUE);
  if (m_scrollBar.GetSafeHwnd()) m_scrollBar.SetScrollPos(s->GetScreenStart(), TRUE);
  SubscribeVisibleRows(s->GetScreenStart(), FALSE);
}

void CQuotePaneWnd::ScrollFocusIntoView() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  const int height = GridAreaHeight();
  const int p = RowsPerGrid(height) * GetGridCount();
  const int page = PageOfRow(m_nFocusRow, height);
  const int before = s->GetScreenStart();
  // Normally jumps to a page boundary: page 2 with 20 rows a page starts at row 40. If the focus
  // row already is the screen start, or no page is found, the row itself becomes the start.
  const int start = m_nFocusRow != before && page >= 0 ? page * p : m_nFocusRow;
  s->SetScreenStart(ClampScreenStart(start, height));
  m_nFocusGrid = GridOfFocusRow(height);
  // Subscriptions depend on the visible rows, so they are renewed only if the start really
  // changed.
  if (s->GetScreenStart() != before) SubscribeVisibleRows(s->GetScreenStart(), FALSE);
  for (int i = 0; i < static_cast<int>(m_grids.size()); ++i) UpdateGrid(i);
  InvalidateGrids(FALSE);
  if (m_scrollBar.GetSafeHwnd()) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
    info.nMin = 0;
    // The range ends at the last row's index, and Windows keeps the thumb within nMax - nPage + 1:
    // with last row 49 and a page of 20 the thumb goes no further than 30.
    info.nMax = GetLastRow();
    info.nPos = s->GetScreenStart();
    info.nPage = static_cast<UINT>(std::max(0, p));
    m_scrollBar.SetScrollInfo(&info, TRUE);
  }
}

void CQuotePaneWnd::SetFocusCell(int nRow, int nGridId) {
  CQuoteModeData* s = GetQuoteModeData();
  const int index = nGridId - static_cast<int>(kFirstGridId);
  CQuoteListGridWnd* grid = GetGrid(index);
  if (!s || !m_pStockList || nRow < 0 || !grid) return;
  // Turns a cell into a display row: row 3 of the second grid, with 10 rows per grid and start 20,
  // gives 3 + 10 + 20 = 33. A cell below the last row is ignored.
  const int row = nRow + index * RowsPerGridNow() + s->GetScreenStart();
  if (row >= m_nRowCount) return;
  if (index != m_nFocusGrid)
    if (CQuoteListGridWnd* old = GetGrid(m_nFocusGrid)) old->SetShowCursor(0);
  m_nFocusGrid = index;
  grid->SetShowCursor(1);
  grid->SetCursorRow(nRow);
  // Compared with the old focus row, so it must be read before the next line overwrites it. It
  // tells SkipSubTitleFocus which way to go on from a sub-title.
  const bool down = row >= m_nFocusRow;
  m_nFocusRow = row;
  SkipSubTitleFocus(down);
}

void CQuotePaneWnd::MoveFocusToNextGrid(bool bNext) {
  CQuoteModeData* s = GetQuoteModeData();
  CQuoteListGridWnd* from = GetGrid(m_nFocusGrid);
  if (!s || !from) return;
  // The cursor row is remembered to keep the same height in the new grid, or to restore it if
  // there is none.
  const int cursor = from->GetCursorRow();
  from->SetShowCursor(0);
  if (cursor >= 0) from->InvalidateRow(cursor, TRUE);
  int target = -1;
  if (s->GetRowMajorGrids()) {
    const int count = static_cast<int>(m_grids.size());
    // Grids without list rows are passed over until one is found or the grids run out.
    for (int i = m_nFocusGrid + (bNext ? 1 : -1); i >= 0 && i < count; i += bNext ? 1 : -1)
      if (ShowsListRows(GetGrid(i))) {
        target = i;
        break;
      }
  } else {
    FindNextGridWithRows(bNext, &target);
  }
  CQuoteListGridWnd* to = GetGrid(target);
  if (!to) {
    // No grid to go to: the old grid gets its cursor back and the focus row is unchanged.
    from->SetShowCursor(1);
    from->SetCursorRow(std::max(0, cursor));
    return;
  }
  m_nFocusGrid = target;
  to->SetShowCursor(1);
  // A shorter grid pulls the cursor up: from row 7 into a grid showing 4 rows, it lands on row 3.
  const int row = std::min(std::max(0, cursor), std::max(0, ShownRows(to) - 1));
  to->SetCursorRow(row);
  m_nPrevFocusRow = m_nFocusRow;
  m_nFocusRow = to->GetFirstRow() + row;
}

void CQuotePaneWnd::SelectFocusInGrid() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  // Scrolling comes first, since the grid and the cell below are worked out from the new screen
  // start.
  ScrollFocusIntoView();
  const int g = GridOfFocusRow(GridAreaHeight());
  const int n = RowsPerGridNow();
  if (g < 0 || n < 1) return;
  // Reverses the sum in SetFocusCell: focus 33, start 20, 10 rows per grid and grid 1 give cell
  // row 3, which SetFocusCell turns back into 33.
  SetFocusCell(m_nFocusRow - s->GetScreenStart() - g * n, static_cast<int>(kFirstGridId) + g);
}

// Moves the page and leaves the focus row alone; only the grid that holds it is found again. The
// mouse wheel and the paging timer come through here too, so all three share the same limits.
void CQuotePaneWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || !m_pStockList) {
    CPaneWnd::OnVScroll(nSBCode, nPos, pScrollBar);
    return;
  }
  m_nPrevFocusRow = m_nFocusRow;
  const int start = s->GetScreenStart();
  const int height = GridAreaHeight();
  const int p = RowsPerGrid(height) * GetGridCount();
  const int last = GetLastRow();
  // -1 means no move; codes not listed below leave it so.
  int pos = -1;
  switch (nSBCode) {
    case SB_LINEUP:
      pos = std::max(0, start - 1);
      break;
    case SB_LINEDOWN:
      // Stops once the last row is on the page: with last row 49 and a page of 20, start 30 stays
      // at 30.
      pos = last >= start + p ? start + 1 : start;
      break;
    case SB_PAGEUP:
      pos = std::max(0, start - p);
      break;
    case SB_PAGEDOWN:
      // With last row 49 and a page of 20, paging goes from 0 to 20, then to 30 instead of 40 so
      // that the last page is full. In cycle mode the next step finds 30 + 20 - 1 = 49 and returns
      // to 0.
      if (s->GetCycleMode() && start + p - 1 == last)
        pos = 0;  // automatic paging wraps to the top
      else if (start + 2 * p - 1 < last)
        pos = start + p;
      else
        pos = std::max(0, last + 1 - p);
      break;
    case SB_THUMBPOSITION:
      pos = static_cast<int>(nPos);
      break;
    default:
      break;
  }
  // Drops both the -1 of no move and a position past the last row.
  if (pos >= 0 && pos <= last) {
    s->SetScreenStart(pos);
    m_nFocusGrid = GridOfFocusRow(height);
    for (int i = 0; i < static_cast<int>(m_grids.size()); ++i) UpdateGrid(i);
    if (m_scrollBar.GetSafeHwnd()) m_scrollBar.SetScrollPos(pos, TRUE);
    InvalidateGrids(TRUE);
    SubscribeVisibleRows(pos, FALSE);
  }
  OnFocusChanged(false, false);
  m_bKeyPaging = 0;
}

BOOL CQuotePaneWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  // Accepts only whole wheel notches of 120; finer steps return FALSE, as does a list that fits on
  // the page. Two notches in one message, 240, still turn a single page.
  if (zDelta == 0 || zDelta % 120 != 0 || !HasMoreRowsThanFit(GridAreaHeight())) return FALSE;
  const WPARAM code = zDelta < 0 ? SB_PAGEDOWN : SB_PAGEUP;
  SendMessage(WM_VSCROLL, code, reinterpret_cast<LPARAM>(m_scrollBar.GetSafeHwnd()));
  return TRUE;
}

void CQuotePaneWnd::OnTimer(UINT_PTR nIDEvent) {
  CQuoteModeData* s = GetQuoteModeData();
  // While the pane is off the active page, suspended, or a grid has the capture, ticks do no work
  // here. The base class receives them all the same.
  if (s && m_pTitle && !m_bGridCapture && IsInActivePage() && !m_bSuspended) {
    switch (nIDEvent) {
      case kTitleCycleTimer: {
        const int rows = m_pTitle->GetSubRowCount();
        if (rows > 1) {
          // With three sub-rows the title runs 0, 1, 2 and back to 0; all grids get the same one.
          m_nTitleCycle = (m_nTitleCycle + 1) % rows;
          for (const auto& grid : m_grids) {
            grid->SetTitleRow(m_nTitleCycle);
            grid->Invalidate(FALSE);
          }
        }
        break;
      }
      case kPagingTimer:
        // An open menu holds the page still. The wrap to the top is left to OnVScroll.
        if (!m_bMenuOpen && s->GetCycleMode() && HasMoreRowsThanFit(GridAreaHeight()))
          SendMessage(WM_VSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(m_scrollBar.GetSafeHwnd()));
        break;
      case kBkCueTimer:
        if (s->GetBkCue()) ExpireBkCues(true);
        break;
      case kSignalCueTimer:
        if (s->GetSignalCue()) ExpireSignalCues(true);
        break;
      case kMessageTimer:
        if (m_bShowMessageField) ExpireAlertMessages();
        break;
      case kWidthTimer:
        // The counter stands last in the test, so only ticks with new width data count, and the
        // columns are refitted on every third of them.
        if (s->GetAutoColumnWidth() && m_bWidthDirty && ++m_nWidthTick % 3 == 0) {
          BOOL changed = FALSE;
          // A full fit runs when there is no tracker or it asks for one; other ticks take the
          // cheaper path through GrowColumnWidths.
          if (!m_pWidthTracker || m_pWidthTracker->m_nRefitAll) {
            changed = FitColumnWidths(FALSE) != 0;
            if (m_pWidthTracker) m_pWidthTracker->m_nRefitAll = 0;
          } else {
            changed = GrowColumnWidths();
          }
          if (changed) {
            CRect rc;
            GetClientRect(&rc);
            RecalcLayoutKeepScroll(rc.Width(), rc.Height());
            UpdateColumnButtons();
          }
          // Cleared even if no width changed, so the next fit waits for new data.
          m_bWidthDirty = 0;
        }
        break;
      default:
        break;
    }
  }
  CPaneWnd::OnTimer(nIDEvent);
}

// Title columns only get wider here, from the texts the tracker recorded. The message column
// follows its content both ways. Returns TRUE when a width changed, and the caller then redoes the
// layout.
BOOL CQuotePaneWnd::GrowColumnWidths() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || !m_pTitle || !m_pWidthTracker || !m_pWidthTracker->m_nChanged || !m_pStockList ||
      !m_pTextFont || !m_pDigitFont || !GetSafeHwnd())
    return FALSE;
  const int titleColumns = m_pTitle->GetColumnCount();
  std::vector<UINT>& widths = s->GetColumnWidths();
  const int columns = titleColumns + (m_bShowMessageField ? 1 : 0);
  // New entries start at 0, so the first measured width above 0 is taken.
  if (static_cast<int>(widths.size()) < columns) widths.resize(static_cast<size_t>(columns), 0);
  BOOL changed = FALSE;
  std::map<int, int> measured;  // field of sub-row 0 -> width
  for (int c = 0; c < titleColumns; ++c) {
    const int field = m_pTitle->GetFieldID(0, c);
    std::string text;
    // Fields for which the tracker has no text are neither measured nor changed.
    if (!m_pWidthTracker->Lookup(field, text)) continue;
    const int w = MeasureFieldWidth(field, text, FALSE);
    measured[field] = w;
    if (static_cast<UINT>(w) > widths[static_cast<size_t>(c)]) {
      widths[static_cast<size_t>(c)] = static_cast<UINT>(w);
      changed = TRUE;
    }
  }
  // The other sub-rows reuse the widths of the same field in sub-row 0.
  for (int r = 1; r < m_pTitle->GetSubRowCount(); ++r)
    for (int c = 0; c < titleColumns; ++c) {
      // A field measured at 60 in sub-row 0 also widens a column that shows it in a later sub-row.
      // Fields found only in later sub-rows are not measured here.
      auto it = measured.find(m_pTitle->GetFieldID(r, c));
      if (it != measured.end() && static_cast<UINT>(it->second) > widths[static_cast<size_t>(c)]) {
        widths[static_cast<size_t>(c)] = static_cast<UINT>(it->second);
        changed = TRUE;
      }
    }
  // The message column is as wide as the widest message on the page, narrower ones included.
  if (m_bShowMessageField && static_cast<int>(widths.size()) > titleColumns) {
    const int widest = WidestPageMessage();
    UINT& width = widths[static_cast<size_t>(titleColumns)];
    // 0 means the page has no message to measure, and the column then keeps its width.
    if (widest > 0 && static_cast<UINT>(widest) != width) {
      width = static_cast<UINT>(widest);
      changed = TRUE;
    }
  }
  if (changed)
    for (const auto& grid : m_grids) {
      // Also bounded by the grid's own column count, which may differ from the number worked out
      // here.
      for (int c = 0; c < columns && c < grid->GetColumnCount(); ++c)
        grid->SetColumnWidth(c, static_cast<int>(widths[static_cast<size_t>(c)]), FALSE);
      grid->SetDirty();
      grid->Invalidate(FALSE);
    }
  // Marks the recorded texts as used: until the tracker flags a change again, the next call
  // returns at the top.
  m_pWidthTracker->m_nChanged = 0;
  return changed;
}

int CQuotePaneWnd::WidestPageMessage() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || !m_pStockList) return 0;
  int widest = 0;
  const int first = s->GetScreenStart();
  const int listCount = m_pStockList->GetCount();
  // Covers the rows of the current page only, and stops early at the end of the list when the last
  // page is not full.
  for (int r = first; r < first + GetPageRowCount() && r < m_nRowCount; ++r) {
    const CQuoteRowRef& row = m_rows[static_cast<size_t>(r)];
    // Passed over before listRow is used, since only a list row leads to a symbol.
    if (!row.IsListRow(listCount)) continue;
    auto it = m_messageMap.find(m_pStockList->GetSymbolID(row.listRow));
    if (it != m_messageMap.end())
      widest = std::max(widest, MeasureMessageWidth(kMessageField, it->second.text, false));
  }
  return widest;
}
