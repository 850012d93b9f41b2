/*
 * Paints a panel and its child controls into a device context for print and preview. PrintPanel
 * lays a background, has the window draw itself through WM_PRINT and copies the result over;
 * PrintPanelChildren draws the visible children from their text, font and state. PanelPreviewRuns
 * reaches the preview flag through frame and view.
 */
#include "qo/quote/PanelPrint.h"

#include <string>

#include "qo/base/MemDCBuffer.h"
#include "qo/document/qoView.h"
#include "qo/quote/TileBitBlt.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Frame.h"
#include "win/Gdi.h"

bool PanelPreviewRuns(CWnd* pWnd, bool* pHasView) {
  if (pHasView) *pHasView = false;
  if (!pWnd) return false;
  auto* frame = dynamic_cast<CFrameWnd*>(pWnd->GetTopLevelParent());
  CFrameWnd* active = frame ? frame->GetActiveFrame() : nullptr;
  auto* view = active ? dynamic_cast<CqoView*>(active->GetActiveView()) : nullptr;
  if (!view) return false;
  if (pHasView) *pHasView = true;
  return view->GetPreviewFlag() != 0;
}

void PrintPanel(CWnd* pWnd, CDC* pTarget, COLORREF clrBack, const CPanelPrintMode& mode) {
  if (!pWnd || !pWnd->GetSafeHwnd() || !pTarget) return;
  CRect rc;
  pWnd->GetClientRect(&rc);
  CDC* pMem =
      CMemDCBuffer::GetShared().GetDC(rc.Width(), rc.Height(), mode.bPreview ? FALSE : TRUE);
  CDC* pDraw = pMem ? pMem : pTarget;
  // The fill must come before WM_PRINT, which draws over it. Without a buffer both go straight
  // into pTarget and the copy below is skipped.
  pDraw->FillSolidRect(&rc, clrBack);
  pWnd->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(pDraw->GetSafeHdc()), kPanelPrintFlags);
  if (pMem) TileBitBlt(pTarget, pMem, rc, mode.bTiles ? TRUE : FALSE);
}

void PrintPanelChildren(CWnd* pWnd, CDC* pDC, COLORREF clrText) {
  if (!pWnd || !pDC) return;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(clrText);
  for (CWnd* child = pWnd->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    if (!child->IsWindowVisible()) continue;
    CRect rc;
    child->GetWindowRect(&rc);
    // GetWindowRect gives screen coordinates, while the DC is drawn in the panel's client
    // coordinates.
    pWnd->ScreenToClient(&rc);
    if (rc.IsRectEmpty()) continue;
    std::string text;
    child->GetWindowText(text);
    CFont* pOld = child->GetFont() ? pDC->SelectObject(child->GetFont()) : nullptr;
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    auto* button = dynamic_cast<CButton*>(child);
    if (button) {
      // The mark of a radio button, filled when it is checked.
      const int size = std::min(rc.Height(), 12);
      // A child 20 high at top 0 gets a 12 pixel mark from 4 to 16, and its text starts 16 pixels
      // in.
      const int top = rc.top + (rc.Height() - size) / 2;
      CPen pen(PS_SOLID, 1, clrText);
      CPen* pOldPen = pDC->SelectObject(&pen);
      CBrush fill(clrText);
      CBrush* pOldBrush = button->GetCheck() == BST_CHECKED
                              ? pDC->SelectObject(&fill)
                              : static_cast<CBrush*>(pDC->SelectStockObject(NULL_BRUSH));
      pDC->Ellipse(rc.left, top, rc.left + size, top + size);
      // Brush and pen must leave the DC before their destructors run at the end of this block.
      pDC->SelectObject(pOldBrush);
      pDC->SelectObject(pOldPen);
      rc.left += size + 4;
    } else if (child->GetStyle() & SS_CENTER) {
      format |= DT_CENTER;
    }
    pDC->DrawText(text, &rc, format | DT_END_ELLIPSIS);
    if (pOld) pDC->SelectObject(pOld);
  }
}
