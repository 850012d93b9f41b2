#pragma once
// The rules of the mini chart, K-line and time-and-sales windows apart from the windows: the
// wheel of the time-and-sales list, the colours of the mini tick chart's price labels, and the
// benchmark lists the mini tick chart keeps per symbol.

#include <functional>
#include <string>

#include "win/Types.h"

class CBenchmarkList;
class CStockKey;
class CTickModeData;

// The scroll code of a wheel turn: TRUE with SB_PAGEUP for a positive and SB_PAGEDOWN for a
// negative non-zero multiple of 120; FALSE for any other delta.
BOOL MiniListWheelCode(int nDelta, UINT* pCode);

// The colours of one price label: the text slot and the box behind it (-1: no box, the label's
// own background).
struct MiniPriceLabelLook {
  int nTextSlot = 27;
  int nBoxSlot = -1;
  bool operator==(const MiniPriceLabelLook&) const = default;
};
// A label reading the upper limit's text (field 10) is 347 on a 31 box, the lower limit's
// (field 11) 348 on a 33 box; otherwise 28 above the reference price (field 6), 29 below, and
// 27 when equal, for a missing price (0 or -2147483648) or a reference price below 1.
MiniPriceLabelLook MiniPriceLabelColors(const std::string& label, const std::string& upperText,
                                        const std::string& lowerText, int nPrice,
                                        int nReferencePrice);

// Fills a fresh benchmark list of a kind from the quote engine (the program's:
// CBenchmarkList::FillFromQuotes).
using MiniBenchmarkFill = std::function<void(CStockKey* pKey, CBenchmarkList* pList)>;

// The two benchmark lists of the settings after a symbol change, list 1 first: each fresh from
// the engine, taking the flags the symbol stored for the same list, stored back, and the
// settings' list replaced (also by an empty one); a list the settings lack is left alone. The
// list shown is the symbol's stored index (string 39114), 1 without one, and 0 when list 1 is
// missing or empty.
void UpdateMiniBenchmarkLists(CTickModeData* pSettings, CStockKey* pKey,
                              const MiniBenchmarkFill& fill);
