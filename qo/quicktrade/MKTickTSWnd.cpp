/*
 * Draws the time-and-sales list for the mini quote windows and handles its scrolling. Key,
 * settings and buffer come from the nearest quote strip or tick pane above, through the List
 * functions of the bridge. DrawList() paints one clip rectangle through a buffer, and wheel turns
 * are changed into WM_VSCROLL so that they share the path of the scroll bar. Clicking or scrolling
 * takes the focus.
 */
#include "qo/quicktrade/MKTickTSWnd.h"

#include "qo/document/ColorScheme.h"
#include "qo/quicktrade/MiniChartRules.h"
#include "qo/quicktrade/MiniQuoteBridge.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "win/Dc.h"
#include "win/Messages.h"

IMPLEMENT_DYNCREATE(CMKTickTSWnd, CTickTSWnd)

namespace {

constexpr int kMtSlotBackground = 20;

}  // namespace

int CMKTickTSWnd::GetPaneHost() { return miniquote::BridgedUpdateFlag(this); }

CStockKey* CMKTickTSWnd::GetStockKey() const { return miniquote::ListStockKey(this); }

CTickModeData* CMKTickTSWnd::GetModeData() const { return miniquote::ListModeData(this); }

CDC* CMKTickTSWnd::GetPaneBufferDC(int nWidth, int nHeight, BOOL bForce) {
  return miniquote::ListBufferDC(this, nWidth, nHeight, bForce);
}

CColorScheme* CMKTickTSWnd::GetHostColorTable() { return miniquote::FindHostColorTable(this); }

void CMKTickTSWnd::ShowScrollBar(BOOL bShow) {
  if (m_pSbVert && m_pSbVert->GetSafeHwnd()) m_pSbVert->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CMKTickTSWnd::OnSymbolChanged() {
  if (CStockKey* key = GetStockKey()) {
    // The base handles the change when a key exists; without one there is nothing to scroll, so
    // the bar is hidden instead.
    key->UpdateTick(kTradeTickList, 0, 0);
    CTickTSWnd::OnSymbolChanged();
  } else {
    ShowScrollBar(FALSE);
  }
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CMKTickTSWnd::DrawList(CDC* pDC, const CRect* pClip) {
  if (!pDC || !pClip) return;
  const CRect clip = *pClip;
  CDC* buffer = GetPaneBufferDC(clip.Width(), clip.Height(), 0);
  CDC* target = buffer ? buffer : pDC;
  // The buffer holds the clip only: draw in client coordinates shifted onto it.
  const CPoint oldOrg = buffer ? buffer->SetViewportOrg(-clip.left, -clip.top) : CPoint();
  if (CColorScheme* colors = GetHostColorTable())
    target->FillSolidRect(&clip, colors->GetColor(kMtSlotBackground));
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  CRect meet;
  if (GetPaneHost() && meet.IntersectRect(&clip, &client)) {
    if (GetStockKey()) {
      // Rows are confined to the part of the clip that lies in the content area.
      const CRect table = clip & m_rcContent;
      if (!table.IsRectEmpty()) DrawTable(target, table);
      if (NeedsScrollBar() && !(GetModeData() && IsDisplayModeTwo()) && m_pSbVert &&
          m_pSbVert->GetSafeHwnd()) {
        m_pSbVert->ShowWindow(SW_SHOW);
        m_pSbVert->Invalidate();
      }
    } else {
      ShowScrollBar(FALSE);
    }
  }
  if (buffer) {
    // The origin must be restored before the copy, because BitBlt reads its source point (0, 0) in
    // the buffer's logical coordinates.
    buffer->SetViewportOrg(oldOrg);
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, 0, 0, SRCCOPY);
  }
}

void CMKTickTSWnd::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/) {
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

void CMKTickTSWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CWnd::OnLButtonDown(nFlags, point);
  // Wheel messages go to the window with the focus, so a click makes the list ready for the wheel.
  SetFocus();
}

void CMKTickTSWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  CTickTSWnd::OnVScroll(nSBCode, nPos, pScrollBar);
  SetFocus();
}

BOOL CMKTickTSWnd::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/) {
  UINT code = 0;
  // FALSE reports the turn as not handled, with no scrolling done.
  if (!MiniListWheelCode(zDelta, &code)) return FALSE;
  SendMessage(WM_VSCROLL, code, 0);
  return TRUE;
}
