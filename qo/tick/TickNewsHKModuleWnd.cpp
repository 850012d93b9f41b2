/*
 * Draws the tick pane's news list as a framed module, leaving lists, scrolling and notices to
 * CTickNewsWnd. OnDraw fills the background and the outline, through the pane buffer when there is
 * one. LayoutControls and CalcColumnWidths run the base calculation and then give up the outline's
 * pixels, so the grid child does not cover the frame.
 */
#include "qo/tick/TickNewsHKModuleWnd.h"

#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickNewsGrid.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/RuntimeClass.h"

IMPLEMENT_DYNCREATE(CTickNewsHKModuleWnd, CTickNewsWnd)

namespace {

constexpr int kNhkSlotBack = 20;

}  // namespace

void CTickNewsHKModuleWnd::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/) {
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

BOOL CTickNewsHKModuleWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The module never takes drawing-tool data.
  if (message == QOM_TOOL_DATA_CHANGED) {
    *pResult = 0;
    return TRUE;
  }
  return CTickNewsWnd::OnMessage(message, wParam, lParam, pResult);
}

void CTickNewsHKModuleWnd::OnSymbolChanged() { RefreshAll(); }

// Both edge colours of the 3D rectangle are the same, which makes it a flat frame one pixel wide.
void CTickNewsHKModuleWnd::DrawOutline(CDC* pDC) {
  CColorScheme* colors = GetFrameColorTable();
  if (!pDC || !colors || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const COLORREF c = colors->GetColor(kSlotOutline);
  pDC->Draw3dRect(&client, c, c);
}

void CTickNewsHKModuleWnd::OnDraw(CDC* pDC) {
  CColorScheme* colors = GetFrameColorTable();
  if (!pDC || !GetModeData() || !colors || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  const bool paint = pDC->IsKindOf(RUNTIME_CLASS(CPaintDC));
  CRect rc;
  if (!paint || pDC->GetClipBox(&rc) == NULLREGION || rc.IsRectEmpty()) rc = client;
  pDC->FillSolidRect(&rc, colors->GetColor(kNhkSlotBack));
  rc.right += 16;
  if (!paint) return;
  CDC* target = buffer ? buffer : pDC;
  target->FillSolidRect(&rc, colors->GetColor(kNhkSlotBack));
  DrawOutline(target);
  if (buffer) {
    CClientDC dc(this);
    dc.BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), buffer, rc.left, rc.top, SRCCOPY);
  }
}

void CTickNewsHKModuleWnd::FillBackground(CDC* pDC, int nOffsetFactor) {
  CTickNewsWnd::FillBackground(pDC, nOffsetFactor);
  DrawOutline(pDC);
}

// The base must place the grid first, because this shrinks the result. A grid at 0,0 to 200,100
// ends at 1,1 to 200,99; its right edge stays.
void CTickNewsHKModuleWnd::LayoutControls(int cx, int cy) {
  CTickNewsWnd::LayoutControls(cx, cy);
  CTickNewsGrid& grid = GetGrid();
  if (!grid.GetSafeHwnd()) return;
  CRect rc;
  grid.GetWindowRect(&rc);
  ScreenToClient(&rc);
  rc.left += 1;
  rc.top += 1;
  rc.bottom -= 1;
  grid.MoveWindow(&rc, TRUE);
}

BOOL CTickNewsHKModuleWnd::CalcColumnWidths(std::vector<UINT>* pWidths, int nWidth) {
  // A negative width is measured here because the base measures only for exactly -1, and the -1
  // below would turn that into -2.
  if (nWidth < 0 && GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    nWidth = client.Width();
  }
  return CTickNewsWnd::CalcColumnWidths(pWidths, nWidth - 1);
}
