// The tick list grid's hover link on the symbol name, its row tips and the expiry of the
// highlights of changed cells.
#include <ctime>

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FontRef.h"
#include "qo/quote/SymbolGridParts.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/quote/QuoteFieldFormatter.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/tick/TickChildWnd.h"
#include "qo/tick/TickListGrid.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoVexaSymbolAlertMgr/IVexaSymbolAlertMgr.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/TextUtil.h"
#include "win/ToolTips.h"

namespace {

constexpr UINT_PTR kGridHighlightTimer = 1;
constexpr int kGridClockBeatsPerPass = 5;
// Tool ids are this base plus the visible row, so visible row 3 has id 103.
constexpr INT_PTR kGridFirstRowTool = 100;
constexpr int kGridTipWidth = 500;
// The label of line k is the string at this id plus k, so the order of the fields below must match
// the order of the strings: 40102 for the first line up to 40110 for the ninth.
constexpr UINT kGridFirstTipLabel = 40102;
// The tip's lines, one field each.
constexpr int kGridTipFields[] = {FIELD_SYMBOL_ID,  FIELD_SYMBOL_NAME, FIELD_QUOTE_DATE,
                              FIELD_TIME,       FIELD_LAST_PRICE,  FIELD_CHANGE,
                              FIELD_CHANGE_RATIO, FIELD_HIGH_PRICE, FIELD_LOW_PRICE};

// Clears the cells' highlights; with bExpiredOnly only those changed before t. TRUE when one
// was cleared.
bool ClearGridRowHighlights(CQuoteFieldRow* row, bool bExpiredOnly, std::time_t t) {
  // A null row skips the loop and counts as nothing cleared.
  bool cleared = false;
  for (int i = 0; row && i < row->GetCellCount(); ++i) {
    CQuoteFieldValue* cell = row->GetCellAt(i);
    // The comparison is strict and the times are whole seconds: with t at 1000 a cell stamped 1000
    // keeps its highlight, one stamped 999 loses it. Without bExpiredOnly t plays no part.
    if (!cell || !cell->m_nHighlight || (bExpiredOnly && cell->m_tTime >= t)) continue;
    cell->m_nHighlight = 0;
    cleared = true;
  }
  return cleared;
}

}  // namespace

// ---- Clock ----

void CTickListGrid::RegisterClock(BOOL bAdd) {
  CFrameMgrHost* mgr = GetFrameMgrHost();
  // Repeated calls with the same value do nothing, so the listener is never added twice. Without a
  // manager the flag stays as it was, and a later call can still register.
  if (!mgr || bAdd == m_bClockRegistered) return;
  if (bAdd)
    mgr->AddClockListener(this);
  else
    mgr->RemoveClockListener(this);
  m_bClockRegistered = bAdd;
}

void CTickListGrid::EnableClockUpdates(BOOL bEnable) {
  m_bClockUpdates = bEnable;
  // Without a window only the wish is stored and a present registration is dropped, since there is
  // nothing to repaint.
  RegisterClock(bEnable && GetSafeHwnd() ? TRUE : FALSE);
}

void CTickListGrid::OnClockTick() {
  // Beats one to four only count; the fifth sets the counter back to 0 and makes the pass.
  if (++m_nClockBeats < kGridClockBeatsPerPass) return;
  m_nClockBeats = 0;
  ExpireHighlights();
}

void CTickListGrid::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kGridHighlightTimer) ExpireHighlights();
  CColumnGridWnd::OnTimer(nIDEvent);
}

void CTickListGrid::ExpireHighlights() {
  // The pass goes through the sort records, so a grid without records keeps its highlights here.
  if (!m_pFieldTable || m_sortRecords.empty() || !GetSafeHwnd()) return;
  auto* owner = dynamic_cast<CTickChildWnd*>(GetParent());
  if (!owner || !owner->FindPaneHost()) return;
  const std::time_t now = std::time(nullptr);
  const int visible = GetVisibleRowCount();
  for (int i = 0; i < visible; ++i) {
    const int position = m_nTopRow + i;
    if (position < 0 || position >= static_cast<int>(m_sortRecords.size())) break;
    // The rows are shown in sorted order while the table is indexed by item, so the position must
    // go through the record. If the record at position 4 holds item 9, table row 9 is the one to
    // clear.
    const int item = m_sortRecords[static_cast<size_t>(position)].nItem;
    CQuoteFieldRow* row = m_pFieldTable->GetRowAt(item);
    if (!row) break;
    // The clearing comes first in the condition, so it happens even while the page is tracking;
    // only the repaint is left out then.
    if (ClearGridRowHighlights(row, true, now) && !owner->IsPageTracking()) InvalidateRow(i, TRUE);
  }
}

void CTickListGrid::ClearVisibleHighlights() {
  if (!m_pFieldTable || m_arrSymbolIds.empty() || !GetSafeHwnd()) return;
  const int visible = GetVisibleRowCount();
  for (int i = 0; i < visible; ++i) {
    // The list position itself: the rows that were shown before the change.
    const int position = GetTopRow() + i;
    if (position < 0 || position >= static_cast<int>(m_arrSymbolIds.size())) break;
    if (ClearGridRowHighlights(m_pFieldTable->GetRowAt(position), false, 0)) InvalidateRow(i, TRUE);
  }
  // The marks belong to the symbols shown before; the next drawing registers those of the new
  // rows.
  if (UsesSymbolAlerts()) ClearSymbolAlerts();
}

BOOL CTickListGrid::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  int row = -1;
  int column = -1;
  // Over a cell whose price a double click would hand over the main frame sets the cursor.
  const int item = HitItem(point, &row, &column);
  if (item >= 0 && SendCellPrice(item, column, TRUE)) return TRUE;
  return CColumnGridWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CTickListGrid::OnSize(UINT nType, int cx, int cy) {
  CColumnGridWnd::OnSize(nType, cx, cy);
  // Minimizing or an empty client area leaves highlights and marks alone.
  if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0) ClearVisibleHighlights();
}

void CTickListGrid::OnDestroy() {
  // The frame manager holds a plain pointer to this grid, so the registration must end before the
  // window is gone. The alert marks are keyed by the window too and are dropped while it still
  // exists.
  RegisterClock(FALSE);
  if (UsesSymbolAlerts()) ClearSymbolAlerts();
  CColumnGridWnd::OnDestroy();
}

// ---- Hover ----

BOOL CTickListGrid::IsPointOnSymbolName(int x, int y, const CRect& cell, int nRow) {
  // The visible row becomes a list position and then an item, because the symbol ids are stored in
  // item order and not in sorted order.
  const int item = ItemAtPosition(m_nTopRow + nRow);
  if (item < 0 || item >= static_cast<int>(m_arrSymbolIds.size())) return FALSE;
  return HitSymbolNameText(this, OwnerFont(0), m_arrSymbolIds[static_cast<size_t>(item)], 0, x,
                           y, cell);
}

void CTickListGrid::SetHoverRow(int nRow) {
  // Mouse moves come in quick succession; leaving early on an unchanged row avoids a repaint for
  // each of them.
  if (nRow == m_nHoverRow) return;
  const int old = m_nHoverRow;
  m_nHoverRow = nRow;
  // The hover row is a list position, but InvalidateRow takes a visible row: with top row 20,
  // position 23 is visible row 3. Both the old and the new row need painting, one to lose the
  // hover look and one to gain it.
  if (old >= 0) InvalidateRow(old - m_nTopRow, FALSE);
  if (nRow >= 0) {
    InvalidateRow(nRow - m_nTopRow, FALSE);
    m_nLastHoverRow = nRow;
  }
}

void CTickListGrid::OnMouseMove(UINT nFlags, CPoint point) {
  // Windows ends a leave request once it has sent WM_MOUSELEAVE, so each move asks again;
  // otherwise the hover state would stay after a later exit.
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = GetSafeHwnd();
  ::TrackMouseEvent(&track);
  int row = -1, column = -1;
  RECT cell{};
  if (m_nRowCount > 0 && HitTest(point.x, point.y, &row, &column, &cell)) {
    if (GetColumnField(column) == FIELD_SYMBOL_NAME &&
        IsPointOnSymbolName(point.x, point.y, CRect(cell), row)) {
      const int position = m_nTopRow + row;
      m_nHoverColumn = column;
      // A visible row past the end of the list has no symbol and clears the hover instead.
      SetHoverRow(position < m_nRowCount ? position : -1);
      SetHotHeader(-1);
    } else {
      SetHoverRow(-1);
    }
    if (GetColumnField(column) == FIELD_SYMBOL_NAME && UsesSymbolAlerts() && GetOwnerModeData() &&
        !IsFrameDisplayMode2(nullptr))
      if (IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr()) mgr->OnMouseEvent(0, this, point, 0);
  } else if (IsPointInHeader(point.x, point.y)) {
    // A hovered name and a hot header exclude each other, so entering one resets the other.
    SetHoverRow(-1);
    m_nHoverColumn = -1;
    SetHotHeader(HeaderHitTest(point));
  }
  CColumnGridWnd::OnMouseMove(nFlags, point);
}

void CTickListGrid::OnMouseLeave() {
  SetHoverRow(-1);
  m_nHoverColumn = -1;
  SetHotHeader(-1);
  if (IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr()) mgr->OnWindowMouseLeave(this);
  CColumnGridWnd::OnMouseLeave();
}

// ---- Tips ----

std::string CTickListGrid::BuildTipText(int nVisibleRow) {
  const int item = ItemAtPosition(m_nTopRow + nVisibleRow);
  if (item < 0 || item >= static_cast<int>(m_arrSymbolIds.size()) || !m_pStockKeyPool) return {};
  const std::string& id = m_arrSymbolIds[static_cast<size_t>(item)];
  CStockKey* key = m_pStockKeyPool->GetPoolStockKey(id);
  // An empty text tells OnToolHitTest to show no tip at all.
  if (!key || !key->IsQuoteValid()) return {};
  std::string text;
  // The index k picks both the field and its label, which keeps the two in step.
  for (size_t k = 0; k < std::size(kGridTipFields); ++k) {
    const int field = kGridTipFields[k];
    std::string value;
    if (field == FIELD_SYMBOL_ID) {
      key->GetID(value, 1);
    } else if (field == FIELD_SYMBOL_NAME) {
      GetSymbolDisplayName(value, id, std::string(), FALSE);
    } else if (field != FIELD_CHANGE && field != FIELD_CHANGE_RATIO) {
      key->GetFieldString(field, value);
      if (value.empty()) value = "--";
    }
    text += win::LoadStringText(kGridFirstTipLabel + static_cast<UINT>(k)) + " ： " + value + "\r\n";
  }
  return text;
}

// Returns the tool id of the row, or -1 for no tip. Only the symbol id and symbol name columns
// have one. The method is const by its base, hence the cast for BuildTipText and the mutable text
// member.
INT_PTR CTickListGrid::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  auto* self = const_cast<CTickListGrid*>(this);
  if (m_arrSymbolIds.empty()) return -1;
  int row = -1, column = -1;
  RECT cell{};
  if (!HitTest(point.x, point.y, &row, &column, &cell)) return -1;
  const int field = GetColumnField(column);
  if (field != FIELD_SYMBOL_ID && field != FIELD_SYMBOL_NAME) return -1;
  // With top row 8 and 10 symbols, visible row 2 is position 10 and already past the end.
  if (m_nTopRow + row >= static_cast<int>(m_arrSymbolIds.size())) return -1;
  // Over the mark of a symbol with alerts the alert manager shows its own tip.
  const int item = ItemAtPosition(m_nTopRow + row);
  if (item >= 0 && item < static_cast<int>(m_arrSymbolIds.size()) &&
      IsPointOnAlertMark(m_arrSymbolIds[static_cast<size_t>(item)], point))
    return -1;
  m_strTip = self->BuildTipText(row);
  if (m_strTip.empty()) return -1;
  const INT_PTR id = kGridFirstRowTool + row;
  // Nine lines: the tip breaks lines only with a maximum width.
  if (CToolTipCtrl* tip = win::GetThreadToolTip()) tip->SetMaxTipWidth(kGridTipWidth);
  // The caller may pass null to learn the id alone.
  if (pTI) {
    pTI->hwnd = GetSafeHwnd();
    pTI->uId = static_cast<UINT_PTR>(id);
    pTI->rect = cell;
    pTI->lpszText = nullptr;
    pTI->text = m_strTip;
  }
  return id;
}
