#pragma once
// The arithmetic of the quote detail table's drawing engine that does not need a window: the
// row records of the cell layout, two-pair row placement and the column fitting rules. The
// painting itself is part of CTickQuoteWnd (TickQuoteDraw.cpp).

#include <functional>
#include <string>

#include "win/Geometry.h"

class CDC;
class CFontRef;
class CTickModeData;

// One cell of the layout: a field's title and value rectangles.
struct TickQuoteCell {
  CRect rcTitle;
  int nReserved = 0;
  CRect rcValue;
  int nAlign = 2;
};

// Lays out n / 2 two-pair rows of ids (count ids from ids[0]) into the part rectangle: the
// left field's title from the left edge, its value up to the middle (less the CJK width),
// the right field's title a CJK width after the left value, its value to the right edge.
// cells[i] takes the cell of ids[i]. titleWidth gives the width of a field's title.
void LayoutTwoPairRows(const CRect& part, int nRowHeight, int nCJKWidth, const int* ids,
                       int nCount, const std::function<int(int)>& titleWidth,
                       TickQuoteCell* cells);

// Fits four column widths (title 1, value 1, title 2, value 2) and the gap between them into
// nWidth: unchanged when they do not fit; shared out when the widest cannot be given to all;
// else all as wide as the widest, the rest going into the gaps.
void FitQuoteColumns4(int widths[4], int& nGap, int nWidth);

// Fits the six five-level columns (bid volume, bid bar, bid price, ask price, ask bar, ask
// volume): the bars shrink until the row fits (both 0 once either is used up); when it fits the
// gaps take what is left.
void FitQuoteColumns6(int widths[6], int& nGap, int nWidth);

// The mode's font of the index (0 the text font, 1 the digit font); null without mode data.
CFontRef* TickModeFont(CTickModeData* pData, int nIndex);

// The width of text in the font; 0 without a font or a text.
int TickTextWidth(CDC* pDC, CFontRef* pFont, const std::string& text);
