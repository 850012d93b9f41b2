#include "qoGraphic/Bar.h"

#include <algorithm>

#include "win/Dc.h"

void CBar::DrawBar(CDC* pDC, const CRect& rect, double maximum, double value, COLORREF color,
                   int nFlag) {
  if (!pDC || rect.IsRectEmpty() || maximum <= 0 || value <= 0) return;
  const int width = static_cast<int>(rect.Width() * std::min(value, maximum) / maximum);
  if (width <= 0) return;
  CRect bar = rect;
  if (nFlag == kFromRight)
    bar.left = bar.right - width;
  else
    bar.right = bar.left + width;
  pDC->FillSolidRect(&bar, color);
}
