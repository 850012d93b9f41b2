#include "qo/quote/TileBitBlt.h"

#include <algorithm>

#include "win/Dc.h"
#include "win/Geometry.h"

namespace {
constexpr int kTileSize = 50;
}  // namespace

BOOL TileBitBlt(CDC* pDst, CDC* pSrc, const RECT& rc, BOOL bPrint) {
  if (!pDst || !pSrc) return FALSE;
  const CRect area(rc);
  if (area.IsRectEmpty()) return TRUE;
  if (!bPrint)
    return pDst->BitBlt(area.left, area.top, area.Width(), area.Height(), pSrc, area.left, area.top,
                        SRCCOPY);
  BOOL ok = TRUE;
  for (int y = area.top; y < area.bottom; y += kTileSize) {
    const int h = std::min(kTileSize, area.bottom - y);
    for (int x = area.left; x < area.right; x += kTileSize) {
      const int w = std::min(kTileSize, area.right - x);
      if (!pDst->BitBlt(x, y, w, h, pSrc, x, y, SRCCOPY)) ok = FALSE;
    }
  }
  return ok;
}
