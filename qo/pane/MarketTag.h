#pragma once
// The market tag quote and chart windows put in front of a symbol's name: a short label on a
// coloured square. The market code and the board are quote characters of the symbol.

#include <string>

#include "feed/Fields.h"
#include "win/Geometry.h"
#include "win/Types.h"

class CColorScheme;
class CDC;
class CStockKey;

// Label of the drawn tag with its text and back colours; false (label emptied) when the code
// and board match no tag or there is no colour table.
bool GetMarketTagStyle(int nMarketCode, int nBoard, std::string* pLabel, COLORREF* pText,
                       COLORREF* pBack, const CColorScheme* pColors);

// ---- The tag of a symbol, the short labels and odd lots ----
// Colour slot of the short label's colour.
inline constexpr int kSlotMarketTagText = 548;

// Draws the symbol's tag at the left of the rectangle (4 pixels in, the DC's font 2 pixels
// smaller, as wide as the font is high) and moves the rectangle's left edge past it (font
// height + 8). Nothing without a DC, key or colour table, for a symbol without a tag, or for a
// rectangle too narrow for the tag.
void DrawMarketTag(CDC* pDC, RECT* pRect, const CStockKey* pKey, const CColorScheme* pColors);
// The short label of a market code and board: true with the label loaded; the label is left
// as it was when none applies.
bool GetMarketTagText(int nMarketCode, int nBoard, std::string* pLabel);
// As GetMarketTagText, but the label is emptied first.
bool GetMarketTagTextEx(int nMarketCode, int nBoard, std::string* pLabel);
// The short label with the colour of slot 548 (given also when no label applies); false without
// a colour table.
bool GetMarketTagTextColor(int nMarketCode, int nBoard, std::string* pLabel, COLORREF* pColor,
                           const CColorScheme* pColors);
// Any of the symbol's four odd-lot trading times is set.
bool HasOddLotTradeTime(const CStockKey* pKey);
