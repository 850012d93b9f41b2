#pragma once
// The ten-level best bid/ask window's rules without a window: its table layouts by symbol, the
// labels of its ids, the rows of the ladder and of the side-by-side columns, the volume id of a
// row, the column gap, the scroll range and the markers of a side's header price.

#include <string>
#include <vector>

#include "win/Types.h"

namespace ten_level {

inline constexpr int kModeLadder = 3;
inline constexpr int kModeSideBySide = 4;
inline constexpr int kNoHeaderExchange = 9;

// 1 five levels (types 1, 6, 9), 2 depth from the symbol (16), 3 ten levels (16 on exchange 8
// or 9 with the right), 0 nothing (every other type, 12 included).
int LayoutOf(int nSymbolType, int nExchange, BOOL bExtendedRight);
// The string id of an id's label; 0 for none.
UINT LabelStringOf(int nId);
// The price id a row shows (the header rows show the side's header price) and its volume id.
int PriceIdOf(int nRowId);
int VolumeIdOf(int nRowId);
// The rows from the top: the ladder (the ask header, asks 10 to 1, bids 1 to 10, the bid
// header) or one column of the side-by-side layout (bid 17 or ask 27: the header, then levels
// 1 to 10); without the header rows on exchange 9.
std::vector<int> LadderRows(BOOL bHeaders);
std::vector<int> ColumnRows(int nSide, BOOL bHeaders);
// The ten prices of a side, level 1 first.
std::vector<int> SidePrices(int nSide);
// (row width - the three columns) / 2, at least 10.
int ColumnGap(int nRowWidth, int nLabel, int nPrice, int nVolume);
// The scroll range's top: 21 for the ladder, 10 side by side.
int ScrollRange(int nMode);
// The marker beyond the ten levels: bid side (17) shapes 3 and 4 below the tenth price r, ask
// side (27) shapes 1 and 2 above it; L the price ten steps beyond it; 0 for none.
int BeyondShape(int nSide, double u, double r, double L);
// Where a header price matching the k-th price (0..9) puts its diamond, in rows from the
// reference row (the tenth level's): up by 9 - k, or down in the ladder's ask side.
int DiamondRowOffset(int nSide, int k, int nMode);

}  // namespace ten_level
