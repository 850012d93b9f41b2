/*
 * Draws the base button's face and then a small arrow over it; after mouse moves, focus gain and
 * colour changes the whole button is repainted through DrawButton, so both parts appear together.
 */
#include "qo/pane/DropDownIconButton.h"

#include "win/Dc.h"

IMPLEMENT_DYNAMIC(CDropDownIconButton, CQOIconButton)

void CDropDownIconButton::DrawArrow(CDC* pDC, const CRect& rcItem) {
  if (!pDC) return;
  const int x = rcItem.right - 6;
  const int y = (rcItem.top + rcItem.bottom) / 2;
  CPen pen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
  CPen* pOld = pDC->SelectObject(&pen);
  pDC->SetPixel(x, y, GetSysColor(COLOR_WINDOWTEXT));
  // Rows 1 to 3 widen upwards from the tip: for a tip at (14, 8), row 3 covers x 11 to 17 at y 5.
  for (int row = 1; row <= 3; ++row) {
    // LineTo leaves out its end point: one further keeps both ends.
    pDC->MoveTo(x - row, y - row);
    pDC->LineTo(x + row + 1, y - row);
  }
  pDC->SelectObject(pOld);
}

void CDropDownIconButton::DrawButton(CDC* pDC, const CRect& rc) {
  CQOIconButton::DrawButton(pDC, rc);
  DrawArrow(pDC, rc);
}

void CDropDownIconButton::OnMouseMove(UINT nFlags, CPoint point) {
  CQOIconButton::OnMouseMove(nFlags, point);
  // Without a window there is nothing to repaint.
  if (!m_hWnd) return;
  Invalidate(TRUE);
  UpdateWindow();
}

void CDropDownIconButton::OnSetFocus(CWnd* pOldWnd) {
  CQOIconButton::OnSetFocus(pOldWnd);
  Invalidate();
}

// The base's own kill-focus handling would redraw the face without the arrow.
void CDropDownIconButton::OnKillFocus(CWnd*) { Default(); }

void CDropDownIconButton::OnSysColorChange() {
  CQOIconButton::OnSysColorChange();
  Invalidate();
}
