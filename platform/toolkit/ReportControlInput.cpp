// The report control's input: mouse on the header, rows and scroll bars, keys, scrolling
// messages and cell tooltips.

#include <algorithm>

#include "toolkit/ReportControl.h"
#include "win/Controls.h"

namespace {

// The high bit tells whether the key is held; the low bit is the toggle state and must be masked
// out.
BOOL KeyDown(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

}  // namespace

// ---- Mouse ----

void CXTPReportControl::OnLButtonDown(UINT nFlags, CPoint point) {
  if (CWnd::GetFocus() != this) SetFocus();
  const int nVPart = ScrollPartAt(m_vScroll, TRUE, point);
  const int nHPart = ScrollPartAt(m_hScroll, FALSE, point);
  // The scroll bars are tested before the header and the rows, so a press on a bar never reaches
  // what lies behind it.
  if (nVPart != kPartNone || nHPart != kPartNone) {
    EditItem(nullptr);
    const BOOL bVert = nVPart != kPartNone;
    const int nPart = bVert ? nVPart : nHPart;
    m_mouseMode = bVert ? kMouseVScroll : kMouseHScroll;
    SetCapture();
    if (nPart == kPartThumb) {
      const ScrollState& bar = bVert ? m_vScroll : m_hScroll;
      int nStart = 0, nLen = 0;
      ThumbSpan(bar, bVert, &nStart, &nLen);
      m_bThumbDrag = TRUE;
      // Remembers how far into the thumb the mouse took hold, so that the thumb doesn't jump to
      // the mouse on the first move. A press at 90 on a thumb starting at 76 stores 14.
      m_nThumbGrab = (bVert ? point.y - bar.rc.top : point.x - bar.rc.left) - nStart;
    } else {
      ScrollBarClick(bVert, nPart);
    }
    return;
  }
  if (m_rcHeaderArea.PtInRect(point)) {
    EditItem(nullptr);
    m_mouseMode = kMouseHeader;
    SetCapture();
    m_pHeader->OnLButtonDown(nFlags, point);
    return;
  }
  CXTPReportRow* pRow = HitTest(point);
  if (m_pActiveItem) {
    // A press outside the item being edited takes its text and ends the editing.
    CRect rcItem;
    CXTPReportRecordItem* pItem = pRow ? pRow->HitTest(point, &rcItem) : nullptr;
    if (pItem != m_pActiveItem || pRow != m_activeArgs.pRow) EditItem(nullptr);
    // The row is looked up again because ending the edit may have changed the rows, which would
    // leave the earlier pointer stale.
    pRow = HitTest(point);
  }
  if (!pRow) return;
  CXTPReportColumn* pColumn = nullptr;
  pRow->HitTest(point, nullptr, &pColumn);
  if (pColumn) m_pFocusedColumn = pColumn;
  // A press on the expand box of a row with children leaves focus and selection alone; the release
  // still reaches the row's OnClick.
  if (!(pRow->HasChildren() && pRow->m_rcCollapse.PtInRect(point)))
    SetFocusedRow(pRow, (nFlags & MK_SHIFT) != 0, (nFlags & MK_CONTROL) != 0);
  // The press is kept as an index and a record rather than as a row pointer, which might not
  // outlive a rebuild of the rows before the button is released. Virtual rows are known by index
  // alone.
  m_pressedRow = {pRow->GetIndex(), IsVirtualMode() ? nullptr : pRow->GetRecord()};
  m_ptPressed = point;
  m_mouseMode = kMouseRows;
  SetCapture();
}

void CXTPReportControl::OnLButtonUp(UINT nFlags, CPoint point) {
  const MouseMode mode = m_mouseMode;
  // The mode is copied and cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once.
  // OnCaptureChanged would otherwise still see kMouseHeader and cancel the header's operation
  // before its OnLButtonUp runs.
  m_mouseMode = kMouseNone;
  const BOOL bThumbDrag = m_bThumbDrag;
  m_bThumbDrag = FALSE;
  // Records taken out meanwhile are dropped from the rows first, and with them the press.
  if (mode == kMouseRows) CheckRows();
  // Copied after CheckRows, which may drop the press, and before ReleaseCapture, whose message
  // resets the member.
  const PressedRow pressed = m_pressedRow;
  m_pressedRow = PressedRow();
  if (GetCapture() == this) ReleaseCapture();
  switch (mode) {
    case kMouseHeader:
      m_pHeader->OnLButtonUp(nFlags, point);
      break;
    case kMouseVScroll:
    case kMouseHScroll:
      // The drag has already scrolled to this position through SB_THUMBTRACK; the release repeats
      // it as the final SB_THUMBPOSITION.
      if (bThumbDrag) {
        const BOOL bVert = mode == kMouseVScroll;
        const UINT nPos = static_cast<UINT>(bVert ? m_vScroll.nPos : m_hScroll.nPos);
        if (bVert)
          OnVScroll(SB_THUMBPOSITION, nPos, nullptr);
        else
          OnHScroll(SB_THUMBPOSITION, nPos, nullptr);
      }
      break;
    case kMouseRows: {
      CXTPReportRow* pRow = HitTest(point);
      // It counts as a click only when the button comes up over the row it went down on.
      if (IsPressedRow(pressed, pRow)) pRow->OnClick(point);
      break;
    }
    default:
      break;
  }
}

// A record identifies the row even if its index has changed since the press. The index decides
// only in virtual mode, and a negative one means there was no press.
BOOL CXTPReportControl::IsPressedRow(const PressedRow& pressed, CXTPReportRow* pRow) const {
  if (!pRow || pressed.nIndex < 0) return FALSE;
  if (pressed.pRecord) return pRow->GetRecord() == pressed.pRecord;
  return IsVirtualMode() && pRow->GetIndex() == pressed.nIndex;
}

void CXTPReportControl::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // The second of two quick presses arrives as a double click instead of a button down. Passing it
  // on keeps fast clicking on an arrow from losing every other step.
  if (ScrollPartAt(m_vScroll, TRUE, point) != kPartNone ||
      ScrollPartAt(m_hScroll, FALSE, point) != kPartNone) {
    OnLButtonDown(nFlags, point);
    return;
  }
  if (m_rcHeaderArea.PtInRect(point)) return;
  if (CXTPReportRow* pRow = HitTest(point)) pRow->OnDblClick(point);
}

void CXTPReportControl::OnRButtonDown(UINT, CPoint point) {
  if (CWnd::GetFocus() != this) SetFocus();
  EditItem(nullptr);
  if (CXTPReportRow* pRow = HitTest(point))
    if (!pRow->IsSelected()) SetFocusedRow(pRow);
}

void CXTPReportControl::OnRButtonUp(UINT, CPoint point) {
  if (m_rcHeaderArea.PtInRect(point)) {
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    m_pHeader->OnContextMenu(ptScreen);
    return;
  }
  CXTPReportRow* pRow = HitTest(point);
  CXTPReportColumn* pColumn = nullptr;
  CXTPReportRecordItem* pItem = pRow ? pRow->HitTest(point, nullptr, &pColumn) : nullptr;
  // The parent is told even when the click hit no row; row, item and column are then null.
  SendMessageToParent(pRow, pItem, pColumn, NM_RCLICK, &point);
}

void CXTPReportControl::OnMouseMove(UINT nFlags, CPoint point) {
  switch (m_mouseMode) {
    case kMouseHeader:
      m_pHeader->OnMouseMove(nFlags, point);
      return;
    case kMouseVScroll:
    case kMouseHScroll: {
      // A press on an arrow or the track scrolled once when it went down, so moving the mouse
      // afterwards does nothing.
      if (!m_bThumbDrag) return;
      const BOOL bVert = m_mouseMode == kMouseVScroll;
      ScrollState& bar = bVert ? m_vScroll : m_hScroll;
      const int t = bVert ? bar.rc.Width() : bar.rc.Height();
      const int nLength = bVert ? bar.rc.Height() : bar.rc.Width();
      int nStart = 0, nLen = 0;
      ThumbSpan(bar, bVert, &nStart, &nLen);
      // At least 1, since a thumb that fills the track leaves no room and the division below would
      // be by zero.
      const int nRoom = std::max(1, nLength - 2 * t - nLen);
      const int nAlong = (bVert ? point.y - bar.rc.top : point.x - bar.rc.left) - m_nThumbGrab - t;
      // The reverse of ThumbSpan. With t = 16, a room of 150, nMax 75 and a grab of 14, the mouse
      // at 120 gives 120 - 14 - 16 = 90 and so position 90 * 75 / 150 = 45. The clamp holds the
      // ends when the mouse is dragged past them, and keeps a negative value out of the cast to
      // UINT.
      const int nPos = std::clamp(
          static_cast<int>(static_cast<long long>(nAlong) * bar.nMax / nRoom), 0, bar.nMax);
      // Called directly and not through a message, because WM_VSCROLL and WM_HSCROLL carry the
      // position in 16 bits and would cut off anything above 65535.
      if (bVert)
        OnVScroll(SB_THUMBTRACK, static_cast<UINT>(nPos), nullptr);
      else
        OnHScroll(SB_THUMBTRACK, static_cast<UINT>(nPos), nullptr);
      return;
    }
    // While a row is pressed, neither the tooltip nor the row's hover handling follows the mouse.
    case kMouseRows:
      return;
    default:
      break;
  }
  UpdateToolTip(point);
  if (CXTPReportRow* pRow = HitTest(point)) pRow->OnMouseMove(nFlags, point);
}

BOOL CXTPReportControl::OnMouseWheel(UINT, short zDelta, CPoint) {
  // One notch away from the user is a delta of 120, which gives -120 / 120 * 3 = -3 and moves the
  // view three rows up.
  const int nLines = -zDelta / WHEEL_DELTA * 3;
  if (nLines != 0) SetTopRow(m_nTopRow + nLines);
  return TRUE;
}

// Also runs when another window takes the capture in the middle of a drag, so all state of the
// press is dropped here. After a normal release OnLButtonUp has already cleared the mode, and the
// header isn't cancelled.
void CXTPReportControl::OnCaptureChanged(CWnd* pWnd) {
  if (m_mouseMode == kMouseHeader) m_pHeader->CancelMouseMode();
  m_mouseMode = kMouseNone;
  m_bThumbDrag = FALSE;
  m_pressedRow = PressedRow();
  CWnd::OnCaptureChanged(pWnd);
}

BOOL CXTPReportControl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  // The header has the first say, then a hyperlink under the mouse; only then does the default
  // cursor apply.
  if (m_pHeader->OnSetCursor(pt)) return TRUE;
  if (CXTPReportRow* pRow = HitTest(pt)) {
    CXTPReportRecordItem* pItem = pRow->HitTest(pt);
    if (pItem && pItem->HitTestHyperlink(pt) >= 0) {
      ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
      return TRUE;
    }
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// ---- Scroll bars ----

void CXTPReportControl::ScrollBarClick(BOOL bVert, int nPart) {
  // A placeholder that is never sent, as each part either replaces it or returns.
  UINT nCode = SB_ENDSCROLL;
  switch (nPart) {
    case kPartArrowBack:
      nCode = SB_LINEUP;
      break;
    case kPartArrowForward:
      nCode = SB_LINEDOWN;
      break;
    case kPartPageBack:
      nCode = SB_PAGEUP;
      break;
    case kPartPageForward:
      nCode = SB_PAGEDOWN;
      break;
    default:
      return;
  }
  // The vertical codes serve both bars, since SB_LINELEFT, SB_LINERIGHT, SB_PAGELEFT and
  // SB_PAGERIGHT have the same values as their up and down counterparts.
  SendMessage(bVert ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(nCode), 0), 0);
}

void CXTPReportControl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  // Positions are counted in rows. Nothing is limited here: SB_LINEUP at row 0 hands SetTopRow -1.
  int nTop = m_nTopRow;
  switch (nSBCode) {
    case SB_LINEUP:
      --nTop;
      break;
    case SB_LINEDOWN:
      ++nTop;
      break;
    case SB_PAGEUP:
      nTop -= GetPageRowCount();
      break;
    case SB_PAGEDOWN:
      nTop += GetPageRowCount();
      break;
    case SB_TOP:
      nTop = 0;
      break;
    case SB_BOTTOM:
      nTop = GetScrollLimit();
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      nTop = static_cast<int>(nPos);
      break;
    // Codes that move nothing, such as SB_ENDSCROLL, leave the view where it is.
    default:
      return;
  }
  SetTopRow(nTop);
}

void CXTPReportControl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  // Unlike the vertical bar, this one counts in pixels: a line is 20 of them and a page is the
  // width of the report area.
  constexpr int kLine = 20;
  int nOffset = m_nLeftOffset;
  switch (nSBCode) {
    case SB_LINELEFT:
      nOffset -= kLine;
      break;
    case SB_LINERIGHT:
      nOffset += kLine;
      break;
    case SB_PAGELEFT:
      nOffset -= m_rcReportArea.Width();
      break;
    case SB_PAGERIGHT:
      nOffset += m_rcReportArea.Width();
      break;
    case SB_LEFT:
      nOffset = 0;
      break;
    case SB_RIGHT:
      nOffset = m_hScroll.nMax;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      nOffset = static_cast<int>(nPos);
      break;
    default:
      return;
  }
  SetLeftOffset(nOffset);
}

// ---- Keys ----

void CXTPReportControl::MoveFocus(int nIndex, UINT) {
  const int nCount = m_pRows->GetCount();
  // With no rows the upper bound below would be -1, under the lower one, which std::clamp doesn't
  // allow.
  if (nCount == 0) return;
  // Callers may pass an index beyond either end. Up with no focused row arrives as -2 and becomes
  // 0; Down on the last of ten rows arrives as 10 and becomes 9.
  nIndex = std::clamp(nIndex, 0, nCount - 1);
  SetFocusedRow(m_pRows->GetAt(nIndex), KeyDown(VK_SHIFT), FALSE);
}

BOOL CXTPReportControl::EditFocusedItem() {
  CXTPReportRow* pRow = m_pFocusedRow;
  if (!pRow || !pRow->GetRecord()) return FALSE;
  CXTPReportColumn* pColumn = m_pFocusedColumn;
  // When the focused column can't be edited, the first visible column that is editable and has an
  // editable item in this record takes its place.
  if (!pColumn || !pColumn->IsVisible() || !pColumn->IsEditable()) {
    pColumn = nullptr;
    for (int i = 0; i < m_pColumns->GetCount() && !pColumn; ++i) {
      CXTPReportColumn* c = m_pColumns->GetAt(i);
      CXTPReportRecordItem* pItem = pRow->GetRecord()->GetItem(c);
      if (c->IsVisible() && c->IsEditable() && pItem && pItem->IsEditable()) pColumn = c;
    }
  }
  CXTPReportRecordItem* pItem = pColumn ? pRow->GetRecord()->GetItem(pColumn) : nullptr;
  if (!pItem) return FALSE;
  XTP_REPORTRECORDITEM_ARGS args;
  args.pControl = this;
  args.pRow = pRow;
  args.pColumn = pColumn;
  args.pItem = pItem;
  EditItem(&args);
  // EditItem may decline, so the answer is whether an item is really being edited. On FALSE,
  // OnKeyDown passes Enter or F2 on to the base class.
  return m_pActiveItem != nullptr;
}

void CXTPReportControl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Brings the rows up to date before the focused row and its index are read below.
  CheckRows();
  // The parent sees the key first and may take it.
  NMKEY key{};
  key.nVKey = nChar;
  key.uFlags = nFlags;
  if (SendNotifyMessage(NM_KEYDOWN, &key.hdr)) return;
  // Without a focused row this is -1, so that Down goes to row 0.
  const int nFocus = m_pFocusedRow ? m_pFocusedRow->GetIndex() : -1;
  switch (nChar) {
    case VK_UP:
      MoveFocus(nFocus - 1, nFlags);
      return;
    case VK_DOWN:
      MoveFocus(nFocus + 1, nFlags);
      return;
    case VK_HOME:
      MoveFocus(0, nFlags);
      return;
    case VK_END:
      MoveFocus(m_pRows->GetCount() - 1, nFlags);
      return;
    case VK_PRIOR:
      MoveFocus(nFocus - GetPageRowCount(), nFlags);
      return;
    case VK_NEXT:
      // The missing focus counts as row 0 here, so a page of 10 leads to row 10 and not to row 9.
      MoveFocus(std::max(nFocus, 0) + GetPageRowCount(), nFlags);
      return;
    case VK_LEFT:
      // Left first collapses an expanded row, then climbs to the parent row, and scrolls sideways
      // only when neither applies.
      if (m_pFocusedRow && m_pFocusedRow->HasChildren() && m_pFocusedRow->IsExpanded())
        m_pFocusedRow->SetExpanded(FALSE);
      else if (m_pFocusedRow && m_pFocusedRow->GetParentRow())
        SetFocusedRow(m_pFocusedRow->GetParentRow());
      else
        OnHScroll(SB_LINELEFT, 0, nullptr);
      return;
    case VK_RIGHT:
      if (m_pFocusedRow && m_pFocusedRow->HasChildren() && !m_pFocusedRow->IsExpanded())
        m_pFocusedRow->SetExpanded(TRUE);
      else
        OnHScroll(SB_LINERIGHT, 0, nullptr);
      return;
    case VK_RETURN:
    case VK_F2:
      if (EditFocusedItem()) return;
      break;
    case VK_SPACE: {
      CXTPReportRecordItem* pItem = m_pFocusedRow && m_pFocusedRow->GetRecord()
                                        ? m_pFocusedRow->GetRecord()->GetItem(m_pFocusedColumn)
                                        : nullptr;
      if (pItem && pItem->GetHasCheckbox() && pItem->IsEditable() &&
          (!m_pFocusedColumn || m_pFocusedColumn->IsEditable())) {
        // The check mark changes here only if the control checks items by itself; the parent is
        // notified either way.
        if (m_bAutoCheckItems) pItem->SetChecked(!pItem->IsChecked());
        RedrawControl();
        SendMessageToParent(m_pFocusedRow, pItem, m_pFocusedColumn, XTP_NM_REPORT_CHECKED, nullptr);
        return;
      }
      break;
    }
    default:
      break;
  }
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// In a dialog the arrow keys would otherwise move the focus to another control instead of reaching
// OnKeyDown.
UINT CXTPReportControl::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

void CXTPReportControl::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  Invalidate(FALSE);
}

void CXTPReportControl::OnKillFocus(CWnd* pNewWnd) {
  CWnd::OnKillFocus(pNewWnd);
  Invalidate(FALSE);
}

// ---- Tooltips ----

void CXTPReportControl::EnableToolTips(BOOL bEnable) {
  m_bToolTips = bEnable;
  // Only a tooltip that already exists is switched; UpdateToolTip creates it when there is first a
  // text to show.
  if (!bEnable && m_pToolTip) m_pToolTip->Activate(FALSE);
  if (bEnable && m_pToolTip) m_pToolTip->Activate(TRUE);
}

void CXTPReportControl::UpdateToolTip(CPoint point) {
  if (!m_bToolTips) return;
  std::string text;
  if (CXTPReportRow* pRow = HitTest(point)) {
    TOOLINFO ti;
    if (pRow->OnToolHitTest(point, &ti) != -1) text = ti.text;
  }
  // The mouse moves far more often than the text changes, so the tooltip is left alone while it
  // stays the same.
  if (text == m_strToolTip) return;
  m_strToolTip = text;
  if (!m_pToolTip) {
    m_pToolTip = std::make_unique<CToolTipCtrl>();
    if (!m_pToolTip->Create(this)) return;
  }
  // The text is passed from the member, which lives on after this call, unlike the local string.
  m_pToolTip->AddTool(this, m_strToolTip.c_str());
}
