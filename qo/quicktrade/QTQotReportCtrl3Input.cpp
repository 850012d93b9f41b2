// The price ladder's input: mouse presses, clicks and hovers over the rows, the flash tick,
// scrolling and the wheel, keys for the host, the font and the focus.

#include <algorithm>
#include <vector>

#include "qo/quicktrade/QTQotRepPaintMgr3.h"
#include "qo/quicktrade/QTQotReportCtrl3.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/ReportMessages.h"
#include "qoUI/FocusEdit.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Time.h"

namespace {

// The grid's lines per wheel notch (the toolkit's own wheel scrolls three).
constexpr int kWheelLines = 3;

CPoint ToScreen(const CWnd* pWnd, CPoint pt) {
  pWnd->ClientToScreen(&pt);
  return pt;
}

}  // namespace

// ---- Presses and clicks ----

BOOL CQTQotReportCtrl3::IsTopLevelActive() const {
  CWnd* pTop = GetTopLevelParent();
  CWnd* pActive = CWnd::GetActiveWindow();
  return pTop && pActive && pTop->m_hWnd == pActive->m_hWnd;
}

void CQTQotReportCtrl3::NoteActivation() {
  // The desktop may activate the window before the press that activated it arrives: a press
  // also counts as activating when the window was inactive at the last move or tick before it.
  if (!IsTopLevelActive() || !m_bTopWasActive) m_pInput->OnMouseActivate(true, false);
  m_bTopWasActive = IsTopLevelActive();
}

void CQTQotReportCtrl3::Flash(const std::vector<LadderCell>& cells) {
  for (const LadderCell& c : cells) {
    CQTReportItemText* pCell = TextCell(c.row, c.column);
    if (!pCell) continue;
    pCell->SetMark(TRUE);
    const CRect rc = GetCellRect(c.row, c.column);
    if (!rc.IsRectEmpty()) InvalidateRect(&rc, FALSE);
  }
}

void CQTQotReportCtrl3::ApplyPress(const LadderPress& press) {
  if (press.setPriceBox && m_pPriceBox->m_hWnd)
    m_pPriceBox->SetWindowText(press.priceBoxText.c_str());
  Flash(press.flashed);
}

void CQTQotReportCtrl3::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!InRowArea(point)) {
    m_bRowPress = FALSE;
    CQotReportCtrl::OnLButtonDown(nFlags, point);
    return;
  }
  NoteActivation();
  if (CWnd::GetFocus() != this) SetFocus();
  EditItem(nullptr);
  const LadderHit hit = HitCell(point);
  const LadderPress press = m_pInput->OnLeftDown(hit, GetTickCount());
  if (press.ignored) return;
  ApplyPress(press);
  m_nPressedRow = hit.row;
  if (CXTPReportRow* pRow = PrepareRowAt(point))
    if (CXTPReportRecordItem* pItem = pRow->HitTest(point))
      pItem->OnMouseMove(QOT_MOUSE_BUTTON_DOWN, point, this);
  if (press.capture) {
    SetCapture();
    m_bRowPress = TRUE;
  }
}

void CQTQotReportCtrl3::OnLButtonUp(UINT nFlags, CPoint point) {
  // The earlier grids hold no capture for a row: every release over a row is its click, but
  // for the release of a drag the grid itself started (its header or scroll bar).
  if (m_pInput->Options().earlier && InRowArea(point) && GetCapture() != this) {
    m_bRowPress = FALSE;
    const bool bClick = m_pInput->OnLeftUp();
    if (CXTPReportRow* pRow = PrepareRowAt(point); bClick && pRow) pRow->OnClick(point);
    if (CXTPReportRow* pPressed = Row(m_nPressedRow))
      if (CXTPReportRecord* pRecord = pPressed->GetRecord())
        for (int i = 0; i < pRecord->GetItemCount(); ++i)
          pRecord->GetItem(i)->OnMouseMove(QOT_MOUSE_BUTTON_UP, point, this);
    RedrawControl();
    return;
  }
  if (!m_bRowPress) {
    m_pInput->OnLeftUp();
    CQotReportCtrl::OnLButtonUp(nFlags, point);
    return;
  }
  m_bRowPress = FALSE;
  // Read before the capture goes: losing it drops the press.
  const bool bClick = m_pInput->OnLeftUp();
  if (GetCapture() == this) ReleaseCapture();
  CXTPReportRow* pRow = PrepareRowAt(point);
  // A click is a release on the row that was pressed.
  if (bClick && pRow && pRow->GetIndex() == m_nPressedRow) pRow->OnClick(point);
  if (CXTPReportRow* pPressed = Row(m_nPressedRow)) {
    if (CXTPReportRecord* pRecord = pPressed->GetRecord())
      for (int i = 0; i < pRecord->GetItemCount(); ++i)
        pRecord->GetItem(i)->OnMouseMove(QOT_MOUSE_BUTTON_UP, point, this);
  }
  RedrawControl();
}

void CQTQotReportCtrl3::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (!InRowArea(point)) {
    CQotReportCtrl::OnLButtonDblClk(nFlags, point);
    return;
  }
  const LadderHit hit = HitCell(point);
  const LadderPress press = m_pInput->OnLeftDouble(hit, GetTickCount());
  Flash(press.flashed);
  m_nPressedRow = hit.row;
  if (press.capture) {
    SetCapture();
    m_bRowPress = TRUE;
  }
  if (CXTPReportRow* pRow = PrepareRowAt(point)) pRow->OnDblClick(point);
}

void CQTQotReportCtrl3::OnRButtonDown(UINT, CPoint point) {
  NoteActivation();
  if (CWnd::GetFocus() != this) SetFocus();
  EditItem(nullptr);
  const LadderHit hit = HitCell(point);
  const LadderPress press = m_pInput->OnRightDown(hit, GetTickCount());
  if (press.ignored && hit.row >= 0) return;
  Flash(press.flashed);
  if (hit.row >= 0) m_nPressedRow = hit.row;
  if (press.capture) {
    SetCapture();
    m_bRightPress = TRUE;
  }
}

void CQTQotReportCtrl3::OnRButtonUp(UINT nFlags, CPoint point) {
  m_bRightPress = FALSE;
  if (point.x == -1 && point.y == -1) {
    m_pInput->OnRightUp(false);
    if (GetCapture() == this) ReleaseCapture();
    // The keyboard's context key: the row of the last press stands for the focused row.
    if (CXTPReportRow* pRow = Row(m_nPressedRow))
      SendMessageToParent(pRow, nullptr, nullptr, NM_RCLICK, &point);
    return;
  }
  const bool bClick = m_pInput->OnRightUp(InRowArea(point) != FALSE);
  if (GetCapture() == this) ReleaseCapture();
  if (m_rcHeaderArea.PtInRect(point)) {
    CQotReportCtrl::OnRButtonUp(nFlags, point);
    return;
  }
  if (!bClick) return;
  CXTPReportRow* pRow = PrepareRowAt(point);
  CXTPReportColumn* pColumn = nullptr;
  CXTPReportRecordItem* pItem = pRow ? pRow->HitTest(point, nullptr, &pColumn) : nullptr;
  CPoint ptScreen = ToScreen(this, point);
  SendMessageToParent(pRow, pItem, pColumn, NM_RCLICK, &ptScreen);
}

void CQTQotReportCtrl3::OnRButtonDblClk(UINT, CPoint point) {
  const BOOL bInRows = InRowArea(point);
  const LadderHit hit = HitCell(point);
  std::vector<LadderCell> flashed;
  const bool bSend = m_pInput->OnRightDouble(hit, bInRows != FALSE, GetTickCount(), &flashed);
  Flash(flashed);
  if (bSend) {
    CXTPReportRow* pRow = PrepareRowAt(point);
    CXTPReportColumn* pColumn = nullptr;
    CXTPReportRecordItem* pItem = pRow ? pRow->HitTest(point, nullptr, &pColumn) : nullptr;
    CPoint ptScreen = ToScreen(this, point);
    SendMessageToParent(pRow, pItem, pColumn, NM_RDBLCLK, &ptScreen);
  }
  if (m_pInput->Options().earlier) return;
  SetCapture();
  m_bRightPress = TRUE;
}

void CQTQotReportCtrl3::OnCaptureChanged(CWnd* pWnd) {
  if (!pWnd || pWnd->m_hWnd != m_hWnd) {
    // Another window took the mouse: the press is gone and its release makes no click.
    m_bRowPress = FALSE;
    m_bRightPress = FALSE;
    m_pInput->OnLeftUp();
    m_pInput->OnRightUp(false);
  }
  CQotReportCtrl::OnCaptureChanged(pWnd);
}

// ---- Hovers ----

void CQTQotReportCtrl3::ApplyHovers(const LadderHoverChange& change) {
  if (m_bHoverRedraw) {
    // The cells keep their hover state and the whole grid is drawn again.
    for (const LadderCell& c : change.left)
      if (CQTReportItemText* pCell = TextCell(c.row, c.column))
        pCell->OnMouseMove(QOT_MOUSE_LEAVE, CPoint(), this);
    for (const LadderCell& c : change.hovered)
      if (CQTReportItemText* pCell = TextCell(c.row, c.column))
        pCell->OnMouseMove(QOT_MOUSE_HOVER, CPoint(), this);
    if (!change.left.empty() || !change.hovered.empty()) RedrawControl();
    return;
  }
  for (const LadderCell& c : change.left) {
    CQTReportItemText* pCell = TextCell(c.row, c.column);
    if (!pCell) continue;
    pCell->OnMouseMove(QOT_MOUSE_LEAVE, CPoint(), this);
    const CRect rc = GetCellRect(c.row, c.column);
    if (!rc.IsRectEmpty()) pCell->DrawHoverFrame(this, rc, TRUE);
  }
  for (const LadderCell& c : change.hovered)
    if (CQTReportItemText* pCell = TextCell(c.row, c.column))
      pCell->OnMouseMove(QOT_MOUSE_HOVER, CPoint(), this);
  for (const LadderCell& c : change.hovered) {
    CQTReportItemText* pCell = TextCell(c.row, c.column);
    const CRect rc = GetCellRect(c.row, c.column);
    if (pCell && !rc.IsRectEmpty()) pCell->DrawHoverFrame(this, rc, FALSE);
  }
}

void CQTQotReportCtrl3::ClearRowEffects() { m_pInput->ForgetCells(); }

void CQTQotReportCtrl3::EndHovers() { ApplyHovers(m_pInput->EndHovers()); }

void CQTQotReportCtrl3::OnMouseMove(UINT nFlags, CPoint point) {
  const BOOL bOffWindow = point.x == -1 && point.y == -1;
  m_bTopWasActive = IsTopLevelActive();
  if (!bOffWindow && !m_bTrackingLeave) {
    TRACKMOUSEEVENT tme{};
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = m_hWnd;
    m_bTrackingLeave = ::TrackMouseEvent(&tme);
  }
  // The header and the scroll bar are the grid's own; so is a drag the grid started.
  const BOOL bGridDrag = GetCapture() == this && !m_bRowPress && !m_bRightPress;
  if (!bOffWindow && (!InRowArea(point) || bGridDrag)) CQotReportCtrl::OnMouseMove(nFlags, point);
  ApplyHovers(m_pInput->OnMouseMove(HitCell(point)));
}

void CQTQotReportCtrl3::OnMouseLeave() {
  m_bTrackingLeave = FALSE;
  EndHovers();
  RedrawControl();
  CQotReportCtrl::OnMouseLeave();
}

// ---- The flash tick ----

void CQTQotReportCtrl3::OnFlashTick() {
  // A busy loop may have let several ticks queue up: one is enough.
  MSG msg;
  while (::PeekMessage(&msg, m_hWnd, WM_QT_LADDER_FLASH_TICK, WM_QT_LADDER_FLASH_TICK, PM_REMOVE)) {
  }
  m_bTopWasActive = IsTopLevelActive();
  const std::vector<LadderCell> ended = m_pInput->OnFlashTick(GetTickCount());
  for (const LadderCell& c : ended)
    if (CQTReportItemText* pCell = TextCell(c.row, c.column)) pCell->SetMark(FALSE);
  if (!ended.empty()) RedrawControl();
}

// ---- Scrolling ----

int CQTQotReportCtrl3::FitDown(int nTop) {
  CClientDC dc(nullptr);
  const int nCount = GetRows()->GetCount();
  int h = 0, n = 0;
  for (int i = std::max(0, nTop); i < nCount; ++i, ++n) {
    h += std::max(1, Row(i)->GetHeight(&dc, m_rcReportArea.Width()));
    if (h > m_rcReportArea.Height()) break;
  }
  return std::max(1, n);
}

int CQTQotReportCtrl3::FitUp(int nTop) {
  CClientDC dc(nullptr);
  const int nCount = GetRows()->GetCount();
  int h = 0, n = 0;
  for (int i = std::min(nTop, nCount - 1); i >= 0; --i, ++n) {
    h += std::max(1, Row(i)->GetHeight(&dc, m_rcReportArea.Width()));
    if (h > m_rcReportArea.Height()) break;
  }
  return std::max(1, n);
}

int CQTQotReportCtrl3::Scroll(UINT nCode, UINT nPos, BOOL bFromWheel) {
  // Scrolling ends the centring: the host hears it before the rows move.
  if (m_pHost && m_pHost->IsCentring()) m_pHost->OnLadderButton(kLadderBtnCentre);
  LadderScroll s;
  s.code = nCode;
  s.top = GetTopRowIndex();
  s.limit = GetScrollLimit();
  s.fitDown = [this](int top) { return FitDown(top); };
  s.fitUp = [this](int top) { return FitUp(top); };
  s.trackPos = [nPos](int* pPos) {
    *pPos = static_cast<int>(nPos);
    return true;
  };
  const LadderScrollResult r = LadderScrollTo(s);
  if (!r.acted) return 0;
  SetTopRow(r.applied);
  const int nOverflow = r.requested - GetTopRowIndex();
  if (!bFromWheel) HostLink().OnLadderScrolled(nOverflow);
  return nOverflow;
}

void CQTQotReportCtrl3::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  m_nOverflow += Scroll(nSBCode, nPos, FALSE);
}

BOOL CQTQotReportCtrl3::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  if (!m_bScrollEnabled) return TRUE;
  if (!IsVScrollBarVisible()) return CQotReportCtrl::OnMouseWheel(nFlags, zDelta, pt);
  const LadderWheelSteps steps = LadderWheel(kWheelLines, zDelta);
  m_nOverflow = 0;
  if (steps.steps != 0) {
    if (m_pHost && m_pHost->IsCentring()) m_pHost->OnLadderButton(kLadderBtnCentre);
    LadderScroll s;
    s.top = GetTopRowIndex();
    s.limit = GetScrollLimit();
    s.fitDown = [this](int top) { return FitDown(top); };
    s.fitUp = [this](int top) { return FitUp(top); };
    int nOverflow = 0;
    const LadderScrollResult r = LadderWheelGesture(s, steps, &nOverflow);
    SetTopRow(r.applied);
    m_nOverflow += nOverflow;
  }
  EndHovers();
  HostLink().OnLadderScrolled(m_nOverflow);
  // The rows moved under the mouse: the hovers follow at its point.
  CPoint client = pt;
  ScreenToClient(&client);
  PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
  return TRUE;
}

// ---- Keys, font, focus and the ladder's own messages ----

BOOL CQTQotReportCtrl3::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    LadderKeyTarget target = LadderKeyTarget::kOther;
    if (pMsg->hwnd == m_hWnd)
      target = LadderKeyTarget::kGrid;
    else if (m_pPriceBox->m_hWnd && pMsg->hwnd == m_pPriceBox->m_hWnd)
      target = LadderKeyTarget::kPriceBox;
    const UINT vk = static_cast<UINT>(pMsg->wParam);
    if (LadderForwardsKey(vk, target)) {
      // Escape may close the window and the grid with it: nothing of the grid is touched then.
      const HWND self = m_hWnd;
      HostLink().OnLadderKey(vk, pMsg->lParam);
      if (!::IsWindow(self)) return TRUE;
    }
  }
  return CQotReportCtrl::PreTranslateMessage(pMsg);
}

void CQTQotReportCtrl3::OnSetFocus(CWnd* pOldWnd) {
  CQotReportCtrl::OnSetFocus(pOldWnd);
  // The earlier hosts draw nothing of their own: they are not repainted.
  if (m_pInput->Options().earlier) return;
  if (CWnd* pParent = GetParent()) pParent->Invalidate(FALSE);
}

void CQTQotReportCtrl3::OnKillFocus(CWnd* pNewWnd) {
  CQotReportCtrl::OnKillFocus(pNewWnd);
  if (CWnd* pParent = GetParent(); pParent && !m_pInput->Options().earlier)
    pParent->Invalidate(FALSE);
  PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(-1, -1));
}

void CQTQotReportCtrl3::OnLadderFont(HFONT hFont) {
  CFont* pFont = CFont::FromHandle(hFont);
  if (!pFont || !m_pPaintMgr3) return;
  LOGFONT lf{};
  if (!pFont->GetObject(sizeof(lf), &lf)) return;
  m_pPaintMgr3->SetCaptionFont(lf);
  m_pPaintMgr3->SetTextFont(lf);
  CClientDC dc(this);
  SetStripHeight(m_pPaintMgr3->GetRowHeight(&dc, nullptr));
}

BOOL CQTQotReportCtrl3::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_QT_LADDER_FLASH_TICK:
      OnFlashTick();
      *pResult = 0;
      return TRUE;
    case WM_QT_LADDER_BUTTON:
    case WM_QT_LADDER_SCROLLED:
    case WM_QT_LADDER_ORDER:
      DeliverPosted(message, wParam);
      *pResult = 0;
      return TRUE;
    case WM_MOUSEACTIVATE: {
      // The earlier grids' input keeps no activation flag (OnMouseActivate does nothing).
      const UINT nButton = HIWORD(lParam);
      if ((nButton == WM_LBUTTONDOWN || nButton == WM_RBUTTONDOWN) && !IsTopLevelActive())
        m_pInput->OnMouseActivate(true, false);
      break;
    }
    case WM_SETFONT:
      // The earlier grids leave the font to the grid's own handling.
      if (!m_pInput->Options().earlier) OnLadderFont(reinterpret_cast<HFONT>(wParam));
      break;
    default:
      break;
  }
  return CQotReportCtrl::OnMessage(message, wParam, lParam, pResult);
}
