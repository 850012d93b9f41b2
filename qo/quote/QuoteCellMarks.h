#pragma once
// The marks beside a price in a quote cell: the status letter or arrow of the quote, the odd-lot
// price mark and the limit backgrounds, and the buy and sell strength bar.

#include <string>

#include "win/Geometry.h"
#include "win/Types.h"

class CColorScheme;
class CDC;
class CFontRef;
class CStockKey;

// Status letters and arrows at the right of a price cell. Statuses are character codes ('1' to
// '9'); the reference and current numbers decide the arrow of the other statuses. Returns the
// cell without the mark (its right edge at the mark's left, even when the mark did not fit and
// nothing was drawn).
CRect DrawQuoteStatusMark(CDC* pDC, CFontRef* pFont, CColorScheme* pScheme, CRect cell, int nStatus,
                          int nStatus2, int nReference, int nCurrent, COLORREF flatColor,
                          COLORREF upColor, COLORREF downColor, int nExch, int nExch2, int nSpare,
                          BYTE bFlag, int nField);
// The quote list's form of the same mark: the end-of-day, delayed and closed-market letters
// (e, d, c) of the two exchange codes come first whatever the hour, "#" needs the flag byte
// for status '5' and '9', and for field 228 the statuses 3, 4, 6, 7 and 8 take the arrow rule.
CRect DrawListStatusMark(CDC* pDC, CFontRef* pFont, CColorScheme* pScheme, CRect cell, int nStatus,
                         int nStatus2, int nReference, int nCurrent, COLORREF flatColor,
                         COLORREF upColor, COLORREF downColor, int nExch, int nExch2, int nSpare,
                         BYTE bFlag, int nField);
// The odd-lot price's arrow from its second status ('1' down, '2' up); the rest of the cell.
CRect DrawPriceStatusMark(CDC* pDC, CFontRef* pFont, CColorScheme* pScheme, CRect cell, int nStatus,
                          const std::string& status2, int nExch, int nExch2, COLORREF flatColor,
                          COLORREF upColor, COLORREF downColor);
// The status mark (bMark) and the limit background of the price fields 226 to 228, 848, 851
// and 852: a price at the limit up or down leaves the DC with an opaque background of slot 31
// or 33 for the text drawn next. Returns the rect the text goes in.
CRect DrawPriceCellMarks(CDC* pDC, CFontRef* pFont, CColorScheme* pScheme, CRect cell,
                         const CStockKey* pKey, int nField, int value, const std::string& text,
                         BOOL bMark);

// The buy and sell strength bar: three buy and three sell shares as parts of their sums, over
// a third of the cell height at its top (bAtTop) or bottom, with the two labels beside it when
// bLabels is set. nMode 1 swaps the order of the colours.
void DrawBuySellBar(CDC* pDC, CFontRef* pFont, CColorScheme* pScheme, const std::string& buyText,
                    const std::string& sellText, const double buy[3], const double sell[3],
                    CRect cell, int nMode, BOOL bAtTop, BOOL bLabels);
// The strength bar of a traded symbol with tick data: the buy and sell counts of its current tick
// summary as parts of their sums, labelled with the key's field 80 and 100 less it ("0.00%" when
// the field has no value).
void DrawBuySellPowerCell(CDC* pDC, CFontRef* pFont, CColorScheme* pScheme, const CStockKey* pKey,
                          CRect cell, const double buy[3], const double sell[3], int nMode,
                          BOOL bAtTop);
