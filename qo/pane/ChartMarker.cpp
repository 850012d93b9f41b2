#include "qo/pane/ChartMarker.h"

#include <algorithm>

#include "qoUI/ResourceBitmap.h"
#include "win/Dc.h"
#include "win/Gdi.h"

void CChartMarker::GetLastRect(RECT* pRect) const {
  if (pRect) *pRect = m_rcLast;
}

void CChartMarker::GetFrameSize(int nBitmapId, CSize* pSize) {
  if (!pSize) return;
  *pSize = CSize(0, 0);
  CBitmap bmp;
  BITMAP bm{};
  if (!QOLoadResourceBitmap(static_cast<UINT>(nBitmapId), bmp) || !bmp.GetBitmap(&bm)) return;
  *pSize = CSize(bm.bmWidth / kFrameCount, bm.bmHeight);
}

BOOL CChartMarker::Draw(CDC* pDC, const RECT& area, POINT point, int, int nFrame) {
  if (!pDC) return FALSE;
  const CRect rcArea(area);
  if (rcArea.IsRectEmpty() || !rcArea.PtInRect(point)) return FALSE;
  m_nBitmapId = kMarkerBitmap;
  CSize size;
  GetFrameSize(m_nBitmapId, &size);
  const int w = size.cx, h = size.cy;
  if (w == 0 && h == 0) return FALSE;
  int x = std::max(static_cast<int>(point.x) - w / 2, 0);
  int y = std::max(static_cast<int>(point.y) - m_nLift - h, 0);
  if (rcArea.Height() < h || rcArea.Width() < w) return FALSE;

  bool drawn = true;
  if (m_bClamp) {
    x = std::clamp(x, static_cast<int>(rcArea.left), static_cast<int>(rcArea.right) - w);
    y = std::clamp(y, static_cast<int>(rcArea.top), static_cast<int>(rcArea.bottom) - h);
  } else {
    drawn = x >= rcArea.left && x + w <= rcArea.right && y >= rcArea.top && y + h <= rcArea.bottom;
  }

  CBitmap strip;
  if (!QOLoadResourceBitmap(static_cast<UINT>(m_nBitmapId), strip)) return FALSE;
  if (drawn && nFrame >= 0 && nFrame < kFrameCount) {
    CDC src;
    src.CreateCompatibleDC(nullptr);
    CBitmap* old = src.SelectObject(&strip);
    const int sx = nFrame * w;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        const COLORREF c = src.GetPixel(sx + i, j);
        if (c != kMaskColor && c != CLR_INVALID) pDC->SetPixelV(x + i, y + j, c);
      }
    src.SelectObject(old);
  }
  m_rcLast.SetRect(x, y, x + w, y + h);
  return TRUE;
}
