#include "qoGraphic/KBar.h"

#include <algorithm>

#include "win/Dc.h"

int CKBar::PriceToY(const CRect& rect, int price, int upper, int lower) {
  const int span = rect.Height() - 1;
  if (upper <= lower || span <= 0) return rect.top;
  const double share = static_cast<double>(price - lower) / static_cast<double>(upper - lower);
  const int y = rect.bottom - 1 - static_cast<int>(share * span + 0.5);
  return std::clamp(y, static_cast<int>(rect.top), static_cast<int>(rect.bottom) - 1);
}

void CKBar::DrawKBar(CDC* pDC, const CRect& rect, int open, int high, int low, int close, int upper,
                     int lower, COLORREF fill, COLORREF border) {
  if (!pDC || rect.IsRectEmpty() || open <= 0 || high <= 0 || low <= 0 || close <= 0) return;
  const int hi = std::max({open, high, low, close});
  const int lo = std::min({open, high, low, close});
  // Limits that leave out a price would draw the candle outside its cell.
  if (upper <= lower || upper < hi || lower > lo || lower <= 0) {
    upper = hi;
    lower = lo;
  }
  const int centre = rect.left + (rect.Width() - 1) / 2;
  int top = PriceToY(rect, hi, upper, lower);
  int bottom = PriceToY(rect, lo, upper, lower);
  if (upper == lower) top = bottom = rect.top + (rect.Height() - 1) / 2;
  pDC->FillSolidRect(CRect(centre, top, centre + 1, bottom + 1), border);
  int bodyTop = PriceToY(rect, std::max(open, close), upper, lower);
  int bodyBottom = PriceToY(rect, std::min(open, close), upper, lower);
  if (upper == lower) bodyTop = bodyBottom = top;
  const CRect body(rect.left, bodyTop, rect.right, bodyBottom + 1);
  pDC->FillSolidRect(&body, fill);
  // A body too thin for a frame shows its fill colour alone.
  if (body.Width() > 2 && body.Height() > 2) {
    pDC->FillSolidRect(CRect(body.left, body.top, body.right, body.top + 1), border);
    pDC->FillSolidRect(CRect(body.left, body.bottom - 1, body.right, body.bottom), border);
    pDC->FillSolidRect(CRect(body.left, body.top, body.left + 1, body.bottom), border);
    pDC->FillSolidRect(CRect(body.right - 1, body.top, body.right, body.bottom), border);
  }
}
