// The quote list pane's display commands: grid columns, caption strip, sub-title rows, header,
// marks, automatic paging, partial sort, sideways column scrolling, font size, column fitting,
// focus moves; the colour-scheme notice and being shown or hidden.

#include <algorithm>

#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/TitleRef.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/quotelist/QuoteListGridWnd.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "win/CmdUI.h"

namespace {

// Command ids of the pane's menus and buttons.
constexpr UINT kColumnCountFirst = 8002;
// An id stands for its column count plus 8001, so 8002 to 8006 choose 1 to 5 columns of grids. The
// update rule and OnColumnCount both rely on that offset.
constexpr UINT kColumnCountLast = 8006;
constexpr UINT kAutoFitColumns = 8007;
constexpr UINT kShowSubTitle = 8031;
constexpr UINT kPartialSortOff = 8032;
constexpr UINT kPartialSortOn = 8033;
// The partial-sort button's id (105000) as its notifications carry it: the low 16 bits.
constexpr UINT kPartialSortButtonCommand = 105000 & 0xFFFF;
constexpr UINT kCycleMode = 8057;
constexpr UINT kColumnLeft = 8068;
constexpr UINT kColumnRight = 8069;
constexpr UINT kShowTitle = 7502;
constexpr UINT kShowHeader = 7503;
constexpr UINT kShowUpDownSymbol = 7505;
constexpr UINT kShowSuttle = 7506;
constexpr UINT kFontLarger = 6105;
constexpr UINT kFontSmaller = 6106;
constexpr UINT kFontDefault = 6107;
constexpr UINT kFocusUp = 6204;
constexpr UINT kFocusDown = 6205;
// Sideways scrolling of the grids' columns: one column left, one column right.
constexpr UINT kScrollColumnLeft = 1453;
constexpr UINT kScrollColumnRight = 1452;
// The kind of page change these commands make.
constexpr int kSettingsChanged = 2;

}  // namespace

// Works in three stages: ids outside the list return FALSE untouched, an update request sets the
// menu item's state, and a command runs its handler. An id added to the list also needs a branch
// in the command chain, because the final else passes whatever is left to OnMoveFocus, which takes
// anything but kFocusUp as a move down.
BOOL CQuotePaneWnd::DispatchDisplayCommand(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  const bool known = (nID >= kColumnCountFirst && nID <= kColumnCountLast) ||
                     nID == kAutoFitColumns || nID == kShowSubTitle || nID == kPartialSortOff ||
                     nID == kPartialSortOn || nID == kPartialSortButtonCommand ||
                     nID == kCycleMode || nID == kColumnLeft || nID == kColumnRight ||
                     nID == kShowTitle || nID == kShowHeader || nID == kShowUpDownSymbol ||
                     nID == kShowSuttle || (nID >= kFontLarger && nID <= kFontDefault) ||
                     nID == kFocusUp || nID == kFocusDown;
  if (!known) return FALSE;
  // May be null. The update rules then disable or uncheck their items, and the handlers that need
  // settings return without doing anything.
  CQuoteModeData* s = GetQuoteModeData();
  if (nCode == CN_UPDATE_COMMAND_UI) {
    auto* ui = static_cast<CCmdUI*>(pExtra);
    if (!ui) return FALSE;
    if (nID >= kColumnCountFirst && nID <= kColumnCountLast) {
      ui->Enable(s != nullptr);
      // With three columns the sum is 8004, so the item with that id gets the check mark and the
      // other four lose it.
      if (s) ui->SetCheck(static_cast<int>(nID) == s->GetColumn() + 8001);
    } else if (nID == kShowSubTitle) {
      ui->SetCheck(s && s->GetShowSubTitle());
    } else if (nID == kPartialSortOff || nID == kPartialSortOn) {
      ui->Enable(s != nullptr);
      // One comparison serves both items: with partial sort off, 8032 yields false == false and is
      // checked, while 8033 yields true == false and is not.
      if (s) ui->SetCheck((nID == kPartialSortOn) == s->GetPartialSort());
    } else if (nID == kShowTitle) {
      CListID* list = s ? s->GetListID(1) : nullptr;
      // A list of type LIST_TYPE_IDS greys the item out, but its check mark still follows the
      // setting.
      if (list && list->GetType() == LIST_TYPE_IDS) ui->Enable(FALSE);
      ui->SetCheck(s && s->GetShowTitle());
    } else if (nID == kShowHeader) {
      ui->SetCheck(s && s->GetShowHeader());
    } else if (nID == kShowUpDownSymbol) {
      ui->SetCheck(s && s->GetShowUpDownSymbol());
    } else if (nID == kShowSuttle) {
      ui->SetCheck(s && s->GetShowSuttle());
    } else if (nID == kFocusUp || nID == kFocusDown) {
      // Moving the focus needs a row to land on, so an absent or empty list disables both items.
      // The settings play no part here.
      ui->Enable(m_pStockList && m_pStockList->GetCount() > 0);
    } else {
      // Column fitting, the partial-sort button, automatic paging, column scrolling and the font
      // sizes end up here during an update request. They are still carried out as commands below.
      return FALSE;  // no update rule of its own
    }
    return TRUE;
  }
  if (nCode != CN_COMMAND) return FALSE;
  if (pHandlerInfo) return TRUE;  // a probe: the command is handled here
  if (nID >= kColumnCountFirst && nID <= kColumnCountLast)
    OnColumnCount(nID);
  else if (nID == kAutoFitColumns)
    OnAutoFitColumns();
  else if (nID == kShowSubTitle)
    OnShowSubTitle();
  else if (nID == kPartialSortOff || nID == kPartialSortOn)
    OnPartialSortMode(nID);
  else if (nID == kPartialSortButtonCommand)
    OnPartialSortButton();
  else if (nID == kCycleMode)
    OnCycleMode();
  else if (nID == kColumnLeft)
    OnColumnLeft();
  else if (nID == kColumnRight)
    OnColumnRight();
  else if (nID == kShowTitle)
    OnShowTitle();
  else if (nID == kShowHeader)
    OnShowHeader();
  else if (nID == kShowUpDownSymbol)
    OnShowUpDownSymbol();
  else if (nID == kShowSuttle)
    OnShowSuttle();
  else if (nID >= kFontLarger && nID <= kFontDefault)
    OnFontSize(nID);
  else
    OnMoveFocus(nID);
  return TRUE;
}

// Rebuilds the grid matrix in a fixed order: empty and hide the old grids, store the new count,
// create the grids, choose the page, then subscribe and show. CreateGrids receives no count as an
// argument, so the setting has to be written before it.
void CQuotePaneWnd::OnColumnCount(UINT nID) {
  CQuoteModeData* s = GetQuoteModeData();
  // Choosing the current count again changes nothing and avoids the whole rebuild.
  if (!s || static_cast<int>(nID) == s->GetColumn() + 8001) return;
  for (const auto& grid : m_grids) {
    grid->RemoveAllColumns();
    grid->ClearRows();
  }
  HideGrids(static_cast<int>(m_grids.size()));
  s->SetColumn(static_cast<int>(nID) - 8001);
  // The new matrix starts from alignment 1, the one OnColumnLeft uses, with its columns scrolled
  // back to the first scrollable one.
  s->SetGridAlign(1);
  s->SetFirstCol(FirstScrollColumn());
  CreateGrids();
  SetGridCjkHeight();
  // The new matrix shows the page that holds the focus row.
  const int height = GridAreaHeight();
  // The old start row is kept if the focus row still falls on the page that begins there.
  int start = s->GetScreenStart();
  const int page = RowsPerGrid(height) * GetGridCount();
  // The test of page also protects the modulo from a zero divisor. With 20 rows in each of 3 grids
  // a page is 60 rows, so focus row 130 outside the current page gives 130 - 10 = 120 as the
  // start. A focus row of -1 gives 0.
  if (page > 0 && (m_nFocusRow < start || m_nFocusRow >= start + page))
    start = m_nFocusRow - m_nFocusRow % page;
  s->SetScreenStart(ClampScreenStart(start, height));
  // Reads the start back from the settings, so it has to follow the clamped SetScreenStart.
  SubscribeVisibleRows(s->GetScreenStart(), FALSE);
  SetGridAlign(s->GetGridAlign());
  ApplyGridRowSettings();
  ShowGrids();
  UpdateColumnButtons();
  MarkPageChanged(kSettingsChanged);
  Invalidate(FALSE);
}

// Fits the widths first and lays out afterwards with the variant that keeps the scroll position.
// The column buttons come last, since new widths can change whether the columns overflow the pane.
void CQuotePaneWnd::OnAutoFitColumns() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  m_bWidthsFitted = 1;
  FitColumnWidths(TRUE);
  CRect rc;
  GetClientRect(&rc);
  RecalcLayoutKeepScroll(rc.Width(), rc.Height());
  UpdateColumnButtons();
  MarkPageChanged(kSettingsChanged);
}

void CQuotePaneWnd::OnShowSubTitle() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  s->SetShowSubTitle(s->GetShowSubTitle() ? 0 : 1);
  // The member mirrors the setting and is updated before the rows are rebuilt below.
  m_bShowSubTitle = s->GetShowSubTitle() ? 1 : 0;
  // Sub-title rows are part of the row array, so toggling them means rebuilding it. A sorted list
  // is sorted again by its current field; with a sort direction of 0 the list's own order is
  // restored, pushed to the grids and the active symbol focused again.
  if (s->GetAscending() != 0) {
    SortRowsLocally(m_nSortField);
  } else {
    RestoreListOrder();
    PushRowsToGrids(s);
    FocusActiveSymbol();
    MarkPageChanged(kSettingsChanged);
  }
  CRect rc;
  GetClientRect(&rc);
  RecalcLayout(rc.Width(), rc.Height(), TRUE);
  InvalidateGrids(FALSE);
}

// The menu has separate items for on and off, so picking the state already in force returns early.
// OnPartialSortButton flips the state instead.
void CQuotePaneWnd::OnPartialSortMode(UINT nID) {
  CQuoteModeData* s = GetQuoteModeData();
  const bool on = nID == kPartialSortOn;
  if (!s || s->GetPartialSort() == on) return;
  s->SetPartialSort(on);
  // The setting and this member must agree before ApplyPartialSort runs; both partial-sort
  // handlers write them as a pair.
  m_bPartialSort = on ? 1 : 0;
  ApplyPartialSort(s);
  InvalidateGrids(FALSE);
  MarkPageChanged(kSettingsChanged);
}

void CQuotePaneWnd::OnPartialSortButton() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  const bool on = !s->GetPartialSort();
  s->SetPartialSort(on);
  m_bPartialSort = on ? 1 : 0;
  ApplyPartialSort(s);
  InvalidateGrids(FALSE);
  MarkPageChanged(kSettingsChanged);
  // A clicked button holds the keyboard focus, so it is handed to the pane's parent. OnCycleMode
  // ends the same way.
  if (CWnd* parent = GetParent()) parent->SetFocus();
}

void CQuotePaneWnd::OnCycleMode() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  // Stopped in both cases: switching off needs no more than this, and switching on starts a fresh
  // interval.
  KillTimer(kPagingTimer);
  int on = 0;
  if (!s->GetCycleMode()) {
    // The cycle time is in seconds, so 5 becomes 5000 ms. A negative time is raised to 0 before
    // the cast, which would otherwise turn it into a huge unsigned interval.
    SetTimer(kPagingTimer, static_cast<UINT>(std::max(0, s->GetCycleTime()) * 1000), nullptr);
    on = 1;
  }
  // The button may not have a window yet. Its check mark and the setting both take the same value,
  // so they can't drift apart.
  if (m_btnCycle.GetSafeHwnd()) m_btnCycle.SetCheck(on);
  s->SetCycleMode(on);
  MarkPageChanged(kSettingsChanged);
  if (CWnd* parent = GetParent()) parent->SetFocus();
}

void CQuotePaneWnd::OnColumnLeft() {
  CQuoteModeData* s = GetQuoteModeData();
  CRect rc;
  GetClientRect(&rc);
  // When all columns fit the pane there is nothing to scroll, and neither the alignment nor the
  // page's changed state is touched.
  if (!s || !ColumnsOverflow(rc.Width())) return;
  s->SetGridAlign(1);
  for (const auto& grid : m_grids) {
    grid->SetLayoutMode(1);
    grid->ScrollColumn(kScrollColumnLeft);
  }
  // Every grid got the same scroll command, so the first one speaks for all when the position is
  // stored. Without any grid the stored column stays as it was.
  if (CQuoteListGridWnd* grid0 = GetGrid(0)) s->SetFirstCol(grid0->GetScrollColumn());
  UpdateColumnButtons();
  MarkPageChanged(kSettingsChanged);
  Invalidate(FALSE);
  InvalidateGrids(FALSE);
}

// Mirrors OnColumnLeft with alignment 2 and the opposite scroll command. Unlike a step to the
// left, a step to the right also turns automatic column widths off.
void CQuotePaneWnd::OnColumnRight() {
  CQuoteModeData* s = GetQuoteModeData();
  CRect rc;
  GetClientRect(&rc);
  if (!s || !ColumnsOverflow(rc.Width())) return;
  s->SetGridAlign(2);
  for (const auto& grid : m_grids) {
    grid->SetLayoutMode(2);
    grid->ScrollColumn(kScrollColumnRight);
  }
  if (CQuoteListGridWnd* grid0 = GetGrid(0)) s->SetFirstCol(grid0->GetScrollColumn());
  // From now on the widths are the user's: they are saved.
  s->SetAutoColumnWidth(0);
  UpdateColumnButtons();
  MarkPageChanged(kSettingsChanged);
  Invalidate(FALSE);
  InvalidateGrids(FALSE);
}

void CQuotePaneWnd::OnShowTitle() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  s->SetShowTitle(s->GetShowTitle() ? 0 : 1);
  MarkPageChanged(kSettingsChanged);
  CRect rc;
  GetClientRect(&rc);
  // Showing or hiding the strip shifts the space left for the grids, so the layout runs after the
  // setting is flipped. The strip belongs to the pane's own surface, hence the repaint of the pane
  // itself.
  RecalcLayout(rc.Width(), rc.Height(), TRUE);
  Invalidate(FALSE);
}

void CQuotePaneWnd::OnShowHeader() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  s->SetShowHeader(s->GetShowHeader() ? 0 : 1);
  // Each grid keeps its own header flag, so the new setting is pushed to all of them before the
  // layout is recalculated.
  for (const auto& grid : m_grids) {
    grid->SetHeaderShown(s->GetShowHeader() != 0);
    grid->SetDirty();
  }
  MarkPageChanged(kSettingsChanged);
  CRect rc;
  GetClientRect(&rc);
  RecalcLayout(rc.Width(), rc.Height(), TRUE);
  InvalidateGrids(FALSE);
}

// The marks affect what the grids draw, not where they sit, so a repaint is enough and no layout
// follows. OnShowSuttle works the same way.
void CQuotePaneWnd::OnShowUpDownSymbol() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  s->SetShowUpDownSymbol(s->GetShowUpDownSymbol() ? 0 : 1);
  MarkPageChanged(kSettingsChanged);
  InvalidateGrids(FALSE);
}

void CQuotePaneWnd::OnShowSuttle() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  s->SetShowSuttle(s->GetShowSuttle() ? 0 : 1);
  MarkPageChanged(kSettingsChanged);
  InvalidateGrids(FALSE);
}

void CQuotePaneWnd::OnFontSize(UINT nID) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!IsUpdatePending() || !s) return;
  // Each of the three calls reports whether the size really changed. If it did not, the fonts,
  // widths and layout are left alone and the page is not marked as changed.
  const BOOL changed = nID == kFontLarger    ? s->IncreaseFontSize()
                       : nID == kFontSmaller ? s->DecreaseFontSize()
                                             : s->ResetFontSize();
  if (!changed) return;
  CRect rc;
  GetClientRect(&rc);
  const CRect strip(0, 0, rc.Width(), GetCaptionHeight());
  InvalidateRect(&strip, FALSE);
  // The fonts are created before the combo boxes take them. Row height and column widths are then
  // brought up to date ahead of the layout that uses them.
  CreateFonts();
  SetComboFonts();
  SetGridCjkHeight();
  FitColumnWidths(TRUE);
  RecalcLayout(rc.Width(), rc.Height(), TRUE);
  UpdateColumnButtons();
  MarkPageChanged(kSettingsChanged);
}

// Plays the command as one press of an arrow key, so menu and keyboard share the same focus logic
// in OnKeyDown.
void CQuotePaneWnd::OnMoveFocus(UINT nID) {
  OnKeyDown(nID == kFocusUp ? VK_UP : VK_DOWN, 1, 0);
  // The other tabs of a multi-sync area follow the new focus.
  if (CPageViewWnd* view = GetPageViewWnd()) view->UpdateActivePaneFrame();
}

LRESULT CQuotePaneWnd::OnColorSchemeChange() {
  if (!IsUpdatePending()) return 0;
  // Fetched before anything else: the two expiry calls return at once without a colour table, and
  // the grids are handed this pointer further down.
  m_pColorScheme = GetFrameColorTable();
  ExpireBkCues(false);
  ExpireSignalCues(false);
  if (m_btnColLeft.GetSafeHwnd()) m_btnColLeft.Invalidate(FALSE);
  if (m_btnColRight.GetSafeHwnd()) m_btnColRight.Invalidate(FALSE);
  for (const auto& grid : m_grids) grid->SetColorScheme(m_pColorScheme);
  InvalidateGrids(FALSE);
  Invalidate(FALSE);
  SetComboColors();
  if (m_cbGroup.GetSafeHwnd()) m_cbGroup.Invalidate(FALSE);
  if (m_cbList.GetSafeHwnd()) m_cbList.Invalidate(FALSE);
  if (m_scrollBar.GetSafeHwnd())
    m_scrollBar.ColorSetChange(m_pColorScheme ? m_pColorScheme->GetStyle() : 0);
  return 0;
}

// The base class is told first. A page being shown then takes one of two routes: a pending update
// if one was put off, or else RefreshOnShow.
void CQuotePaneWnd::SetShown(int nShown) {
  CPaneWnd::SetShown(nShown);
  if (!nShown) {
    // A hidden page keeps no quote subscription.
    if (m_hKeyList) m_hKeyList = SubscribeKeys(std::string());
  } else if (m_bRefreshOnShow) {
    // Cleared before the update is requested, so one postponed refresh is served once.
    m_bRefreshOnShow = false;
    SetNeedUpdate();
  } else {
    RefreshOnShow();
  }
  // The stock list learns of both showing and hiding, after the subscription or refresh above has
  // been dealt with.
  if (m_pStockList) m_pStockList->OnVisibilityChanged(nShown != 0);
}
