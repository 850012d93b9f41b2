#pragma once
// The market tag quote and chart windows put in front of a symbol's name: a short label on a
// coloured square. The market code and the board are quote characters of the symbol.

#include <string>

#include "win/Types.h"

class CColorScheme;

// Label of the drawn tag with its text and back colours; false (label emptied) when the code
// and board match no tag or there is no colour table.
bool GetMarketTagStyle(int nMarketCode, int nBoard, std::string* pLabel, COLORREF* pText,
                       COLORREF* pBack, const CColorScheme* pColors);
