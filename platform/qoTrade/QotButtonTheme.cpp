/*
 * Paints a push button from the system colours: first the face in two halves, then an optional
 * frame over it. Mix derives the lighter and darker shades from the button face, so the look
 * follows the user's colour scheme.
 */
#include "qoTrade/QotButtonTheme.h"

#include "win/Dc.h"
#include "win/Gdi.h"

namespace qotbuttontheme {

// One colour between a and b: weight 0 gives a, 255 gives b.
COLORREF Mix(COLORREF a, COLORREF b, int weight) {
  // Signed ints let a channel move down as well as up: from 192 towards 255 at weight 140 gives
  // 226, and towards 0 at weight 30 gives 170.
  auto part = [weight](int x, int y) { return x + (y - x) * weight / 255; };
  return RGB(part(GetRValue(a), GetRValue(b)), part(GetGValue(a), GetGValue(b)),
             part(GetBValue(a), GetBValue(b)));
}

}  // namespace qotbuttontheme

void CQotButtonTheme::DrawQotButton(CDC* pDC, const CRect& rc, int bFramed, int bPressed,
                                    int bEnabled, int bHot) {
  if (!pDC || rc.IsRectEmpty()) return;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  if (!bEnabled) {
    pDC->FillSolidRect(&rc, face);
  } else {
    // Top half lighter than the face, bottom half the face (darker while pressed).
    const COLORREF light = qotbuttontheme::Mix(face, RGB(255, 255, 255), bHot ? 200 : 140);
    const COLORREF low = bPressed ? qotbuttontheme::Mix(face, RGB(0, 0, 0), 30) : face;
    // With an odd height the lower half takes the spare row: 21 rows split into 10 and 11, leaving
    // no gap.
    const int mid = rc.top + rc.Height() / 2;
    pDC->FillSolidRect(rc.left, rc.top, rc.Width(), mid - rc.top, bPressed ? low : light);
    pDC->FillSolidRect(rc.left, mid, rc.Width(), rc.bottom - mid, low);
  }
  if (!bFramed) return;
  if (bPressed) {
    pDC->Draw3dRect(&rc, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_WINDOW));
  } else {
    pDC->Draw3dRect(&rc, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_3DDKSHADOW));
    CRect inner(rc);
    inner.DeflateRect(1, 1);
    if (!inner.IsRectEmpty()) pDC->Draw3dRect(&inner, face, GetSysColor(COLOR_BTNSHADOW));
  }
}

const COLORREF CQotButtonTheme::clrBack2 = RGB(236, 236, 236);
const COLORREF CQotButtonTheme::clrBackPushed2 = RGB(200, 208, 224);
const COLORREF CQotButtonTheme::clrBackHilite2 = RGB(248, 248, 252);
const COLORREF CQotButtonTheme::clrChecked2 = RGB(255, 255, 255);
