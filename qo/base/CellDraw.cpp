#include "qo/base/CellDraw.h"

#include "qoGraphic/DrawFunc.h"

void DrawShadowText(CDC* pDC, std::string text, CRect rect, COLORREF color, UINT nFormat) {
  CDrawFunc::DrawAdumbrate(pDC, text, rect, color, nFormat);
}

void DrawUpDownArrow(CDC* pDC, bool bUp, COLORREF color, int x, int y, int width, int height,
                     int nAvail) {
  CDrawFunc::DrawArrow(pDC, bUp, color, x, y, width, height, nAvail);
}
