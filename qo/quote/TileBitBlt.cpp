#include "qo/quote/TileBitBlt.h"

#include <algorithm>

#include "win/Dc.h"
#include "win/Gdi.h"

namespace {
constexpr int kTileSize = 50;
}  // namespace

BOOL StretchDIBCopy(CDC* pDst, CDC* pMemDC, CRect dstRect, CRect srcRect) {
  if (!pDst || !pMemDC || !pMemDC->GetCurrentBitmap()) return FALSE;
  return pDst->StretchBlt(dstRect.left, dstRect.top, dstRect.Width(), dstRect.Height(), pMemDC,
                          srcRect.left, srcRect.top, srcRect.Width(), srcRect.Height(), SRCCOPY);
}

BOOL TileBitBlt(CDC* pDst, CDC* pSrc, const RECT& rc, BOOL bPrint) {
  if (!pDst || !pSrc) return FALSE;
  const CRect area(rc);
  if (area.IsRectEmpty()) return TRUE;
  if (!bPrint)
    return pDst->BitBlt(area.left, area.top, area.Width(), area.Height(), pSrc, area.left, area.top,
                        SRCCOPY);
  CDC tileDC;
  CBitmap tile;
  if (!tileDC.CreateCompatibleDC(nullptr) ||
      !tile.CreateCompatibleBitmap(pDst, kTileSize, kTileSize))
    return FALSE;
  tileDC.SetMapMode(pDst->GetMapMode());
  CBitmap* old = tileDC.SelectObject(&tile);
  BOOL ok = TRUE;
  for (int y = area.top; y < area.bottom; y += kTileSize) {
    const int h = std::min(kTileSize, area.bottom - y);
    for (int x = area.left; x < area.right; x += kTileSize) {
      const int w = std::min(kTileSize, area.right - x);
      if (!tileDC.BitBlt(0, 0, w, h, pSrc, x, y, SRCCOPY) ||
          !StretchDIBCopy(pDst, &tileDC, CRect(x, y, x + w, y + h), CRect(0, 0, w, h)))
        ok = FALSE;
    }
  }
  tileDC.SelectObject(old);
  return ok;
}
