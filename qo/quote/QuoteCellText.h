#pragma once
// The text, value and colour of one quote cell from a symbol key and a field id, and the
// drawing of whole cells for the quote lists, the option board, the ranking lists and the
// single-stock list grid.

#include <string>
#include <vector>

#include "win/Geometry.h"
#include "win/Types.h"

class CColorScheme;
class CDC;
class CFontRef;
class CStockKey;
class CStockList;
class CWnd;

// A cell's text and value already read from the owner's quote field table.
struct CQuoteCellTableText {
  std::string strText;
  int nValue = -2147483648;
};

// What a list owner gives the cell drawers.
struct CQuoteCellOwner {
  int nHighlightStyle = 0;  // 0 box, 1 filled cell, 2 filled number
  BOOL bUpDownMarks = FALSE;
  BOOL bPadNames = FALSE;
  BOOL bArrowCells = FALSE;  // list cells: an arrow from field 12 in place of the text
};

// Text, value and colour (slot 21 to start) of the cell of nField for row nRow. Fields 1 and 2
// take the row's symbol from the list (the key's text without one). pTableText: the cell as the
// quote field table holds it; else the key is read.
void GetQuoteCellText(CWnd* pWnd, CDC* pDC, int nCellWidth, const CStockKey* pKey,
                      const CQuoteCellTableText* pTableText, CFontRef* pFont, CColorScheme* pScheme,
                      int nField, int nRow, const CStockList* pList, std::string* pText,
                      COLORREF* pColor, int* pValue, BOOL bShowPrefix);
// The same with the row's symbol from the owner's symbol texts.
void GetListCellText(CWnd* pWnd, CDC* pDC, int nCellWidth, const CStockKey* pKey,
                     const CQuoteCellTableText* pTableText, CFontRef* pFont, CColorScheme* pScheme,
                     int nField, int nRow, const std::vector<std::string>* pSymbols,
                     std::string* pText, COLORREF* pColor, int* pValue, BOOL bShowPrefix);

// Draws a whole cell (marks, bars, highlight of a just-changed value and the text).
void PaintQuoteCell(CWnd* pWnd, CDC* pDC, CRect cell, const CStockKey* pKey,
                    const CQuoteCellTableText* pTableText, CFontRef* pFont, CColorScheme* pScheme,
                    int nField, int nRow, const CStockList* pList, const CQuoteCellOwner& owner,
                    BOOL bChanged, BOOL bShowPrefix);
// The same from the text, colour and value GetQuoteCellText gave for the cell.
void PaintQuoteCellText(CWnd* pWnd, CDC* pDC, CRect cell, const CStockKey* pKey, CFontRef* pFont,
                        CColorScheme* pScheme, int nField, const CQuoteCellOwner& owner,
                        BOOL bChanged, BOOL bShowPrefix, const std::string& text, COLORREF color,
                        int value);
void DrawListCell(CWnd* pWnd, CDC* pDC, CRect cell, const CStockKey* pKey,
                  const CQuoteCellTableText* pTableText, CFontRef* pFont, CColorScheme* pScheme,
                  int nField, int nRow, const std::vector<std::string>* pSymbols,
                  const CQuoteCellOwner& owner, BOOL bChanged, BOOL bShowPrefix);

// The element nIndex (nothing for one outside the array) without trailing blanks; bCutExtension
// cuts from the last "." on (a text starting with "." becomes empty).
void GetArrayText(std::string* pOut, const std::vector<std::string>& items, int nIndex,
                  BOOL bCutExtension);
// A symbol name ("--" without a key); with bPad a four-byte name of types 1 to 4, 11 and 12
// gets a full-width space in its middle. Drawn with end ellipsis on one centred line.
void DrawNameCell(CDC* pDC, const CStockKey* pKey, CRect cell, const std::string& text,
                  UINT nFormat, BOOL bPad);
// Fills the rect with slot 35.
void FillCellBackground35(CDC* pDC, CColorScheme* pScheme, CRect rect);
// Background of symbols whose field 5 is 10 (slot 538) or 11 (slot 539); a text colour equal to
// it becomes the symbol's colour. FALSE only for a missing key, DC or scheme.
BOOL FillStateCellBackground(const CStockKey* pKey, CDC* pDC, CColorScheme* pScheme, CRect rect,
                             COLORREF* pTextColor, const std::string& symbolId);
// Values below 1e10 in size by FormatAbbreviatedNumber; larger ones in units of 1e12 or 1e10:
// kind 1 with resource texts 41115 and 41062, kind 2 with "MM" and "HM".
void FormatLargeValueWithUnit(const double* pValue, std::string* pOut, int nUnitKind,
                              BOOL bTwoDecimals);
