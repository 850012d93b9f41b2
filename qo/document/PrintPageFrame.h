#pragma once
// What the page, link and navigation views print around a page: the scale and offsets of a
// client area on the printer's page, and the header (the main frame's title left, "page n of m"
// right) and footer (the local time right) in the largest font of the font cache.

#include <ctime>
#include <string>

#include "win/Geometry.h"
#include "win/Types.h"

class CDC;
class CWnd;

// "第 %d 頁 / 共 %d 頁": the page text of the header.
constexpr UINT kPrintPageText = 47021;
// The header and footer colour slot.
constexpr int kPrintHeaderSlot = 46;

// (VERTRES - 400) / height when the height limits (VERTRES / height < HORZRES / width), else
// (HORZRES - 300) / width; at least 1.
int PrintPageScale(CSize client, int nHorzRes, int nVertRes);
// The picture's offset: print kinds 1 and 2 are moved down 200 and centred; others start at 0.
CPoint PrintPageOffset(int nKind, CSize client, int nScale, int nHorzRes);
// The footer's time: "%d/%d/%d %0.2d:%0.2d:%0.2d", the hour modulo 12, no day-half marker.
std::string FormatPrintTime(const std::tm& t);
// Draws header and footer under MM_ANISOTROPIC (window extent the client size, viewport twice
// that), then puts the mapping back. pView finds the main frame and its colour table.
void DrawPrintHeaderFooter(CDC* pDC, CWnd* pView, CSize client, UINT nPage, UINT nMaxPage);
