#pragma once
// The AR and BR sentiment ratios: how far the bars reached above against below their open (AR)
// or the previous close (BR), summed over a window of p[0] bars. Rows [from, to) are computed,
// clamped to the bars and rows given; only rows whose bar has a date other than 0 are written.
// Values: 0 the ratio in percent (missing before a full window, -1 for a close of 0, 1000 when
// nothing reached below), 1 and 2 zero. False only without bars.

#include <cstdint>
#include <vector>

#include "qo/formula/TABar.h"

bool TACalcAR(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
              int to);
// Bar 0 has no previous close, so the first window (row p0 - 1) holds one bar fewer. The
// differences are summed as they are: a gap leaves negative terms in both sums.
bool TACalcBR(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
              int to);
