/*
 * Draws a button's caption with a small down arrow to its right; when the arrow does not fit, the
 * caption gets the whole width between the margins.
 */
#include "qo/services/StatusMenuButton.h"

#include "win/Dc.h"
#include "win/Gdi.h"

CRect GetStatusMenuArrowRect(const CRect& rc, int nLeftMargin, int nRightMargin) {
  const int right = rc.right - nRightMargin;
  const int left = right - kStatusMenuArrowWidth;
  if (left < rc.left + nLeftMargin) return CRect();
  return CRect(left, rc.top, right, rc.bottom);
}

void DrawStatusMenuButton(CDC* pDC, const CRect& rc, const std::string& caption, int nLeftMargin,
                          int nRightMargin) {
  if (!pDC) return;
  const CRect arrow = GetStatusMenuArrowRect(rc, nLeftMargin, nRightMargin);
  CRect text(rc.left + nLeftMargin, rc.top,
             arrow.IsRectEmpty() ? rc.right - nRightMargin : arrow.left, rc.bottom);
  if (!caption.empty() && text.Width() > 0)
    pDC->DrawText(caption.c_str(), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (arrow.IsRectEmpty()) return;
  // Three lines of 5, 3 and 1 pixels, centred in the area.
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* old = pDC->SelectObject(&pen);
  const int cx = arrow.left + arrow.Width() / 2;
  const int top = rc.top + rc.Height() / 2 - 1;
  // LineTo leaves out its end pixel, so row 0 covers cx - 2 to cx + 2, row 1 cx - 1 to cx + 1, and
  // row 2 only cx.
  for (int i = 0; i < 3; ++i) {
    pDC->MoveTo(cx - 2 + i, top + i);
    pDC->LineTo(cx + 3 - i, top + i);
  }
  // The pen must be out of the DC before it is destroyed on return.
  pDC->SelectObject(old);
}
