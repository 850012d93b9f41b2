#include "qoGraphic/DrawFunc.h"

#include <algorithm>
#include <vector>

#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/MulDiv.h"

void CDrawFunc::DrawEven(CDC* pDC, COLORREF color, int x, int y, int width, int height) {
  if (!pDC) return;
  CPen pen(PS_SOLID, 1, color);
  CPen* old = pDC->SelectObject(&pen);
  const int y1 = y + height / 3 + 1;
  const int y2 = y + 2 * (height / 3);
  pDC->MoveTo(x + 1, y1);
  pDC->LineTo(x + width - 2, y1);
  pDC->MoveTo(x + 1, y2);
  pDC->LineTo(x + width - 2, y2);
  pDC->SelectObject(old);
}

int CDrawFunc::MapMinuteX(int nTime, int nStart, int nEnd, const CRect& rect) {
  const long long span = static_cast<long long>(nEnd) - nStart + 5;
  long long x = rect.left + 1;
  if (span != 0)
    x += static_cast<long long>(rect.Width() - 2) * (static_cast<long long>(nTime) - nStart) / span;
  return static_cast<int>(
      std::clamp<long long>(x, rect.left, std::max<long long>(rect.left, rect.right - 1)));
}

void CDrawFunc::DrawAdumbrate(CDC* pDC, const std::string& text, const CRect& rect, COLORREF color,
                              UINT nFormat) {
  if (!pDC || text.empty()) return;
  const COLORREF old = pDC->SetTextColor(color);
  CRect rc = rect;
  rc.OffsetRect(1, 1);
  pDC->DrawText(text, &rc, nFormat);
  rc = rect;
  rc.OffsetRect(-1, -1);
  pDC->DrawText(text, &rc, nFormat);
  pDC->SetTextColor(old);
}

void CDrawFunc::DrawArrow(CDC* pDC, bool bUp, COLORREF color, int x, int y, int width, int height,
                          int nAvail) {
  if (!pDC || width <= 0 || height <= 0) return;
  int h = height;
  if (h < nAvail) y += (nAvail - h) / 2;
  if (nAvail != 0 && nAvail < h) h = nAvail;

  // Head width c and shaft width d; an odd head keeps the tip on one pixel.
  int c = MulDiv(width, 6, 7);
  int d = 1;
  if (c > 2) {
    d = c / 3;
    if (c % 3 == 1) c = 3 * d;
  } else {
    c = width;
    d = 1;
  }
  int e = MulDiv(h - 2, 5, 7);
  if (e < 5 || e > h - 2) e = h - 2;
  y += (h - e - 1) / 2;

  const int f = (c + 1) / 2;
  const int centre = x + (width - 1) / 2;
  const int headLeft = centre - (c - 1) / 2;
  const int headRight = headLeft + c - 1;
  const int shaftLeft = headLeft + (c - d) / 2;
  const int shaftRight = headLeft + c - (c - d) / 2 - 1;
  const bool even = c % 2 == 0;

  std::vector<POINT> pts;
  if (bUp) {
    const int tip = y, base = y + f, end = y + e;
    pts.push_back({centre, tip});
    if (even) pts.push_back({centre + 1, tip});
    pts.push_back({headRight, base});
    pts.push_back({shaftRight, base});
    pts.push_back({shaftRight, end});
    pts.push_back({shaftLeft, end});
    pts.push_back({shaftLeft, base});
    pts.push_back({headLeft, base});
  } else {
    const int tip = y + e, base = y + e - f, start = y;
    pts.push_back({centre, tip});
    pts.push_back({headLeft, base});
    pts.push_back({shaftLeft, base});
    pts.push_back({shaftLeft, start});
    pts.push_back({shaftRight, start});
    pts.push_back({shaftRight, base});
    pts.push_back({headRight, base});
    if (even) pts.push_back({centre + 1, tip});
  }

  CPen pen(PS_SOLID, 1, color);
  CBrush brush(color);
  CPen* pOldPen = pDC->SelectObject(&pen);
  CBrush* pOldBrush = pDC->SelectObject(&brush);
  const int oldFill = pDC->SetPolyFillMode(WINDING);
  pDC->Polygon(pts.data(), static_cast<int>(pts.size()));
  pDC->SetPolyFillMode(oldFill);
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
}

void CDrawFunc::DrawTextICON(CDC* pDC, const CRect& rect, const std::string& label, COLORREF crText,
                             COLORREF crBack) {
  if (!pDC || rect.IsRectEmpty()) return;
  pDC->FillSolidRect(&rect, crBack);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColour = pDC->SetTextColor(crText);
  CRect text = rect;
  pDC->DrawText(label, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SetTextColor(oldColour);
  pDC->SetBkMode(oldMode);
}

void CDrawFunc::DrawChartBorder(CDC* pDC, const CRect& rect, COLORREF color, int nWidth) {
  if (!pDC || rect.IsRectEmpty() || nWidth <= 0) return;
  const int w = std::min<int>(nWidth, rect.Width());
  const int h = std::min<int>(nWidth, rect.Height());
  pDC->FillSolidRect(rect.left, rect.top, rect.Width(), h, color);
  pDC->FillSolidRect(rect.left, rect.bottom - h, rect.Width(), h, color);
  pDC->FillSolidRect(rect.left, rect.top, w, rect.Height(), color);
  pDC->FillSolidRect(rect.right - w, rect.top, w, rect.Height(), color);
}
