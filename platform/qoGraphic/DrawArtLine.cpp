#include <cstdlib>

#include "qoGraphic/DrawFunc.h"
#include "win/Dc.h"

void CDrawFunc::DrawArtLine(CDC* pDC, int x1, int y1, int x2, int y2, BYTE nPattern, COLORREF color,
                            COLORREF back) {
  if (!pDC) return;
  // Bresenham over every pixel but the last, so the pattern keeps its phase on any slope.
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1;
  int y = y1;
  for (int k = 0; x != x2 || y != y2; ++k) {
    const bool set = (nPattern >> (7 - k % 8)) & 1;
    pDC->SetPixelV(x, y, set ? color : back);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}
