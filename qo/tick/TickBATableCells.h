#pragma once
// The arithmetic of the bid/ask detail table without a window: the column layout, the label
// texts by label id, the text fitting of a cell, the colours of value cells, the wide layout's
// bar columns, the rows a price-volume list shows and the scroll positions of its list. The
// window (TickBATableWnd.h) measures with its fonts and hands the numbers in.

#include <functional>
#include <string>

#include "win/Types.h"

namespace ba_table {

inline constexpr int kMinBarWidth = 50;
inline constexpr int kBarGap = 15;

// The columns whose natural widths are widths[0..4] between left and right: the uniform width
// (every column as wide as the widest) or 0 when they keep their own; *pGap the gap after each.
int LayoutColumns(const int* widths, int left, int right, int* pGap);

// A label cell's string id (0 for no text) and its text colour slot.
UINT LabelStringId(int nLabelId, BOOL bVariant, BOOL bSecondBlock);
int LabelTextSlot(int nLabelId);

// The text a cell of the given width shows: an empty or fitting text stays, as does one whose
// cell holds at least the smaller of the text and the sample ("9...", "(9...", "國..."); else
// "(..." or "...". measure gives a text's width in the cell's font.
std::string FitCellText(const std::string& text, int nCellWidth, BOOL bNumeric,
                        const std::function<int(const std::string&)>& measure);

// The colours of a value cell: text slot, background slot (20 unless a limit price) and TRUE for
// a limit price. v is the value, bValidPrice whether it is a valid non-zero price.
struct CellColours {
  int text = 27;
  int back = 20;
  BOOL limit = FALSE;
};
CellColours ValueCellColours(int nField, int v, BOOL bValidPrice, int nReference, int nLimitUp,
                             int nLimitDown);
// The colour of a list price (0 for an empty cell).
CellColours ListPriceColours(int nPrice, int nReference, int nLimitUp, int nLimitDown);

// The six widths of the wide layout from the four natural ones, and their fitting between
// left and right; TRUE when the wide layout stays (both bars at least 50, a bar maximum above 0).
void SetWideColumns(const int* colWidth, int* wide);
void FitWideColumns(int* wide, int left, int right, int* pGap);
BOOL UseWideLayout(const int* wide, int nBarMax);

// The rows of a list of n entries in visible rows from the scroll state: first and last (the
// header is row first). FALSE when a scrolling list has no scroll range yet.
BOOL ListRowRange(int n, int nVisible, int nPos, int nMax, int nPage, int* pFirst, int* pLast);

// The new scroll position of the list for a reason (1 to 5) from the old scroll state.
int ScrollPositionFor(int nReason, int nOldPos, int nOldPage, BOOL bOldEmpty, int nVisible,
                      int nTotal);
// The position a scroll code asks for, clamped to [nMin, nMax - nPage + 1].
int ScrollCodePosition(UINT nCode, int nPos, int nTrackPos, int nThumbPos, int nMin, int nMax,
                       int nPage);

}  // namespace ba_table
