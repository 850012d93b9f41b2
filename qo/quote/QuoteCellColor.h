#pragma once
// The text colour of every quote cell: the user's setting per field, the built-in rule per field
// and the price rule against the reference and limit prices. Colours are slots of the frame's
// colour table: 21 normal, 28 up, 29 down, 347 and 348 the limit prices, 67 negative values.

#include <string>

#include "win/Types.h"

class CColorScheme;
class CDC;
class CStockKey;
class CWnd;

// Field colour settings (one of three per field by scheme style).
inline constexpr int FIELD_COLOR_RULE = -1;         // the built-in rule
inline constexpr int FIELD_COLOR_FOLLOW = -2;       // like the last price
inline constexpr int FIELD_COLOR_FOLLOW_SWAP = -3;  // like the last price, up and down swapped

// The user's setting of the field for the scheme's style: one of the values above or a fixed
// colour. A list that does not hold three values per field of the title library's field table is
// cleared (and the cleared settings saved); -1 then, for fields outside that table, without a
// list and without the title library.
int GetFieldColorSetting(int nField, CColorScheme* pScheme);

// The text colour of a cell; with *pUseSettings set, the field's setting decides first.
COLORREF GetCellColor(CWnd* pWnd, CDC* pDC, CColorScheme* pScheme, const CStockKey* pKey,
                      int nField, int value, const int* pUseSettings, const std::string& text);
// A quote field of a symbol as the quote cells of the window's main frame colour it (the user's
// setting of the field first), from the engine's quote read at once; colour slot 25 for a symbol
// the engine does not know.
COLORREF GetSymbolFieldColor(CWnd* pWnd, const std::string& symbolId, int nField,
                             CColorScheme* pScheme);
// The built-in rule of the field; bLimit lets prices at the limits take the limit colours.
COLORREF GetFieldTextColor(CWnd* pWnd, CDC* pDC, CColorScheme* pScheme, const CStockKey* pKey,
                           int nField, int value, const std::string& text, BOOL bLimit);
// A price against the key's reference (field 6) and limits (10 up, 11 down). bSame: the price is
// the field's own value; bFollow: the field is coloured like the last price.
COLORREF GetPriceColor(CWnd* pWnd, CColorScheme* pScheme, const CStockKey* pKey, int price,
                       int nField, BOOL bLimit, BOOL bSame, BOOL bFollow);
// The same rule giving the slot (21, 28, 29, 347 or 348); 21 for a price of 0 or below.
int GetPriceColorSlot(CWnd* pWnd, CColorScheme* pScheme, const CStockKey* pKey, int price,
                      int nField, BOOL bLimit, BOOL bSame, const std::string* pText);
// Up, down or normal by the key's change (field 479 of listed stocks, else 78).
COLORREF GetChangeColor(const CStockKey* pKey, CColorScheme* pScheme);
// Up, down or normal by the key's field 863.
COLORREF GetField863Color(const CStockKey* pKey, CColorScheme* pScheme);
// TRUE for the signed fields 38, 66, 114, 130, 151, 154 and 162, with *pColor up for a positive
// value, down for a negative one, normal for 0 or none.
BOOL GetSignColor(CColorScheme* pScheme, int nField, int value, COLORREF* pColor);
// Fields that keep the normal colour when they follow the last price.
BOOL IsPlainColorField(int nField);
// Price fields that are compared with the reference price.
BOOL IsPriceCompareField(int nField);
