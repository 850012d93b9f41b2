#pragma once
// How the earlier ladders colour their cells: every text of columns 1 to 5 in the trading
// colour of its column (55 to 59; the summary row 50 to 54), whatever the row's role (no limit,
// cursor or last-trade colours); the second generation in centring mode also marks the price
// of row 0 (the top, 0x0000FF) and of row count - 2 (0x00FF00).

#include "qo/quicktrade/LadderCells.h"

void ColourEarlierLadderRow(const LadderRowInput& in, bool bCentringMarks, LadderRowView& view);
void ColourEarlierLadderSummary(LadderRowView& view);
