#include "qo/base/CellDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qoGraphic/DrawFunc.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {

// Selects a font for the life of the scope (none when null) and puts the old one back.
class CScopedCellFont {
 public:
  CScopedCellFont(CDC* pDC, CFontRef* pFont) : m_pDC(pDC) {
    CFont* font = pFont ? pFont->GetFont() : nullptr;
    if (m_pDC && font) {
      m_pOld = m_pDC->SelectObject(font);
      m_bSelected = true;
    }
  }
  ~CScopedCellFont() {
    if (m_bSelected) m_pDC->SelectObject(m_pOld);
  }
  CScopedCellFont(const CScopedCellFont&) = delete;
  CScopedCellFont& operator=(const CScopedCellFont&) = delete;

 private:
  CDC* m_pDC;
  CFont* m_pOld = nullptr;
  bool m_bSelected = false;
};

// The width DrawText computes for a text in the DC's current font.
int CalcCellTextWidth(CDC* pDC, const std::string& text) {
  CRect rc(0, 0, 0, 0);
  pDC->DrawText(text, &rc, DT_CALCRECT | DT_CENTER | DT_VCENTER);
  return rc.Width();
}

// A filled polygon in one colour; pen, brush and fill mode are put back.
void FillCellPolygon(CDC* pDC, const POINT* pts, int count, COLORREF color) {
  CPen pen(PS_SOLID, 1, color);
  CBrush brush(color);
  CPen* oldPen = pDC->SelectObject(&pen);
  CBrush* oldBrush = pDC->SelectObject(&brush);
  const int oldFill = pDC->SetPolyFillMode(WINDING);
  pDC->Polygon(pts, count);
  pDC->SetPolyFillMode(oldFill);
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
}

// FillSolidRect without leaving its colour as the DC's background colour.
void FillCellRect(CDC* pDC, const CRect& rc, COLORREF color) {
  const COLORREF oldBk = pDC->GetBkColor();
  pDC->FillSolidRect(&rc, color);
  pDC->SetBkColor(oldBk);
}

// "-" or "+" right-aligned and centred in one line, transparent.
void DrawBarOverflowMark(CDC* pDC, CRect rc, const char* mark) {
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(mark, &rc, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  pDC->SetBkMode(oldMode);
}

bool IsMissingValue(double v) { return v == VALUE_MISSING; }

}  // namespace

void DrawShadowText(CDC* pDC, std::string text, CRect rect, COLORREF color, UINT nFormat) {
  CDrawFunc::DrawAdumbrate(pDC, text, rect, color, nFormat);
}

void DrawUpDownArrow(CDC* pDC, bool bUp, COLORREF color, int x, int y, int width, int height,
                     int nAvail) {
  CDrawFunc::DrawArrow(pDC, bUp, color, x, y, width, height, nAvail);
}

void DrawFlatMark(CDC* pDC, COLORREF color, int x, int y, int width, int height) {
  CDrawFunc::DrawEven(pDC, color, x, y, width, height);
}

std::string DrawTrendMarks(CDC* pDC, CFontRef* pFont, int left, int top, int right, int bottom,
                           std::string marks, COLORREF flatColor, COLORREF upColor,
                           COLORREF downColor) {
  if (!pDC || marks.empty()) return std::string();
  CSize mark;
  {
    CScopedCellFont font(pDC, pFont);
    mark = pDC->GetTextExtent("s");
  }
  if (mark.cx <= 0) return std::string();
  const int avail = bottom - top;
  const int markTop = top + (avail - mark.cy) / 2;
  int x = std::max(right - 12 * mark.cx, left);
  for (char c : marks) {
    if (x + mark.cx > right) break;
    if (c == 'U')
      DrawUpDownArrow(pDC, true, upColor, x, top, mark.cx, mark.cy, avail);
    else if (c == 'D')
      DrawUpDownArrow(pDC, false, downColor, x, top, mark.cx, mark.cy, avail);
    else if (c == 'E')
      DrawFlatMark(pDC, flatColor, x, markTop, mark.cx, mark.cy);
    x += mark.cx;
  }
  return std::string();
}

void DrawUpDownTriangle(CDC* pDC, CRect rect, COLORREF color, BOOL bUp) {
  if (!pDC) return;
  rect.DeflateRect(1, 1);
  if (rect.IsRectEmpty()) return;
  // The outline's vertices are pixels: the last column and row inside are right - 1, bottom - 1.
  const int centre = (rect.left + rect.right) / 2;
  const int right = rect.right - 1;
  const int bottom = rect.bottom - 1;
  POINT pts[3];
  if (bUp) {
    pts[0] = {centre, rect.top};
    pts[1] = {right, bottom};
    pts[2] = {rect.left, bottom};
  } else {
    pts[0] = {rect.left + 1, rect.top + 1};
    pts[1] = {right, rect.top + 1};
    pts[2] = {centre, bottom};
  }
  FillCellPolygon(pDC, pts, 3, color);
}

void DrawSolidLine(CDC* pDC, int x1, int y1, int x2, int y2, int nUnused, COLORREF color) {
  (void)nUnused;
  if (!pDC) return;
  if (x1 == x2)
    FillCellRect(pDC, CRect(x1, y1, x1 + 1, y2), color);
  else if (y1 == y2)
    FillCellRect(pDC, CRect(x1, y1, x2, y1 + 1), color);
}

void DrawBevelTriangle(CDC* pDC, int nUp, int left, int top, int right, int bottom) {
  if (!pDC || (nUp != 0 && nUp != 1)) return;
  const int mid = (left + right) / 2;
  const int edge = top + (bottom - top) / 3;
  CPen black(PS_SOLID, 1, RGB(0, 0, 0));
  CPen white(PS_SOLID, 1, RGB(255, 255, 255));
  CPen* old = pDC->SelectObject(&black);
  if (nUp == 1) {
    pDC->MoveTo(left, bottom);
    pDC->LineTo(mid, edge);
    pDC->SelectObject(&white);
    pDC->LineTo(right, bottom);
    pDC->LineTo(left, bottom);
  } else {
    pDC->SelectObject(&white);
    pDC->MoveTo(right, edge);
    pDC->LineTo(mid, bottom);
    pDC->SelectObject(&black);
    pDC->LineTo(left - 1, edge);
    pDC->LineTo(right - 1, edge);
  }
  pDC->SelectObject(old);
}

int ScaleValueToPixel(double value, double minimum, double maximum, int top, int nUnused,
                      int bottom) {
  (void)nUnused;
  const double span = maximum - minimum + 5.0;
  int y = top + 1;
  if (span != 0.0) {
    const double offset = (bottom - top - 2) * (value - minimum) / span;
    if (std::isfinite(offset))
      y += static_cast<int>(std::clamp(offset, -2147483648.0 + bottom, 2147483647.0 - bottom));
  }
  return std::clamp(y, top, std::max(top, bottom - 1));
}

void DrawRatioBar(CDC* pDC, CRect rect, COLORREF firstColor, double firstPercent,
                  COLORREF secondColor, double secondPercent, COLORREF frameColor, BOOL bNoFill) {
  if (!pDC || rect.IsRectEmpty()) return;
  CRect frame = rect;
  frame.left += 2;
  frame.top += 3;
  frame.right -= 2;
  frame.bottom -= 4;
  if (frame.Width() <= 0) return;
  CRect first = rect;
  first.left += 3;
  first.top += 4;
  first.right -= 3;
  first.bottom -= 5;
  CRect second = first;
  if (firstPercent == 0.0 && secondPercent == 0.0) {
    if (!bNoFill) FillCellRect(pDC, frame, frameColor);
    first.SetRectEmpty();
    second.SetRectEmpty();
  } else if (firstPercent == 100.0) {
    second.SetRectEmpty();
  } else if (secondPercent == 100.0) {
    first.SetRectEmpty();
  } else {
    const int boundary = first.left + static_cast<int>((frame.Width() - 1) * firstPercent / 100.0);
    first.right = std::min(std::max(boundary, first.left), first.right);
    second.left = first.right;
  }
  CBrush frameBrush(frameColor);
  pDC->FrameRect(&frame, &frameBrush);
  if (!first.IsRectEmpty()) FillCellRect(pDC, first, firstColor);
  if (!second.IsRectEmpty()) FillCellRect(pDC, second, secondColor);
}

void DrawSignedBar(CDC* pDC, const CColumnBarStats& stats, CRect rect, COLORREF positiveColor,
                   COLORREF negativeColor, double value, COLORREF backColor) {
  if (!pDC || rect.IsRectEmpty() || IsMissingValue(value)) return;
  CRect bar = rect;
  bar.left += 2;
  bar.top += 4;
  bar.right -= 2;
  bar.bottom -= 5;
  if (bar.Width() <= 0) return;
  const double m = std::max(std::fabs(stats.m_dMax), std::fabs(stats.m_dMin));
  FillCellRect(pDC, bar, backColor);
  const int width = bar.Width();
  if (value > m) {
    DrawBarOverflowMark(pDC, bar, "+");
  } else if (value < stats.m_dMin) {
    DrawBarOverflowMark(pDC, bar, "-");
  } else if (m > 0.0 && value > 0.0) {
    CRect fill = bar;
    fill.right = fill.left + static_cast<int>(value * width / m);
    if (!fill.IsRectEmpty()) FillCellRect(pDC, fill, positiveColor);
  } else if (m > 0.0 && value < 0.0 && stats.m_dMin < 0.0) {
    CRect fill = bar;
    fill.right = fill.left + static_cast<int>(-value * width / m);
    if (!fill.IsRectEmpty()) FillCellRect(pDC, fill, negativeColor);
  }
}

void DrawPositiveBar(CDC* pDC, const CColumnBarStats& stats, CRect rect, COLORREF color,
                     double value) {
  if (!pDC || value == 0.0 || IsMissingValue(value) || rect.IsRectEmpty()) return;
  CRect bar = rect;
  bar.left += 2;
  bar.top += 4;
  bar.right -= 2;
  bar.bottom -= 5;
  if (bar.Width() <= 0) return;
  CRect fill = bar;
  if (value >= stats.m_dMin2 && value <= stats.m_dMax2 && stats.m_dMax2 > 0.0)
    fill.right = fill.left + static_cast<int>(value * bar.Width() / stats.m_dMax2);
  if (!fill.IsRectEmpty()) FillCellRect(pDC, fill, color);
  if (value < stats.m_dMin2)
    DrawBarOverflowMark(pDC, bar, "-");
  else if (value > stats.m_dMax2)
    DrawBarOverflowMark(pDC, bar, "+");
}

BOOL GradientFillRect(CDC* pDC, CRect rect, COLORREF startColor, COLORREF endColor, int nMode) {
  if (!pDC || rect.IsRectEmpty()) return FALSE;
  TRIVERTEX v[2];
  v[0] = {rect.left,
          rect.top,
          static_cast<USHORT>(GetRValue(startColor) << 8),
          static_cast<USHORT>(GetGValue(startColor) << 8),
          static_cast<USHORT>(GetBValue(startColor) << 8),
          0};
  v[1] = {rect.right,
          rect.bottom,
          static_cast<USHORT>(GetRValue(endColor) << 8),
          static_cast<USHORT>(GetGValue(endColor) << 8),
          static_cast<USHORT>(GetBValue(endColor) << 8),
          0};
  GRADIENT_RECT mesh{0, 1};
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const BOOL ok =
      pDC->GradientFill(v, 2, &mesh, 1, nMode == 1 ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
  pDC->SetBkMode(oldMode);
  return ok;
}

void FitCellText(CDC* pDC, CFontRef* pFont, std::string* pText, int* pAlign, CRect cell,
                 int nField) {
  if (!pText) return;
  if (!pDC || !pFont || cell.IsRectEmpty()) {
    pText->clear();
    return;
  }
  // Only the texts the branch taken compares are measured: every cell of a grid comes here.
  const int w = cell.Width();
  int align = 0;
  {
    CScopedCellFont font(pDC, pFont);
    if (IsTruncatableField(nField)) {
      if (w < CalcCellTextWidth(pDC, "...")) pText->clear();
    } else if (w > CalcCellTextWidth(pDC, "1...")) {
      align = 2;
    } else {
      align = CalcCellTextWidth(pDC, *pText) < w ? 2 : 0;
      if (w < CalcCellTextWidth(pDC, "1")) pText->clear();
    }
  }
  if (pAlign) *pAlign = align;
}

void FitTextWithLeadingEllipsis(CDC* pDC, CFontRef* pFont, std::string* pText, int left,
                                int nUnused, int right) {
  (void)nUnused;
  const int width = right - left;
  if (!pDC || !pFont || !pText || pText->empty() || width == 0) return;
  CScopedCellFont font(pDC, pFont);
  if (pDC->GetTextExtent(*pText).cx <= width) return;
  // Drop leading characters (whole UTF-8 sequences) until the rest fits after "...".
  size_t start = 0;
  while (start < pText->size()) {
    ++start;
    while (start < pText->size() && (static_cast<unsigned char>((*pText)[start]) & 0xC0) == 0x80)
      ++start;
    if (pDC->GetTextExtent("..." + pText->substr(start)).cx <= width) break;
  }
  *pText = "..." + pText->substr(start);
}
