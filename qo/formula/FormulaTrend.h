#pragma once
// Formulas of trend strength and volatility (directional movement, true range, mass index,
// vertical horizontal filter) and of reversal states followed from bar to bar (close breakout,
// n-line break). Each computes rows [start, end) (clamped to the bars and rows it is given) and
// keeps what an incremental run needs in the rows' state values, so a run over the newest rows
// continues an earlier full one. A run that starts at row 0 is a full calculation. Parameters
// missing from a short vector read as 0; a period below 1 answers false with nothing written.

#include <cstdint>
#include <vector>

#include "qo/formula/TABar.h"

// Directional movement over p[0] bars. Values: 0 +DI, 1 -DI, 2 ADX (0 to 2 missing on rows
// below p0 - 1), 3 ADX carried on, 4 and 5 the smoothed +DM and -DM, 6 the smoothed true range.
// The smoothed sums are carried in single precision, so a full and an incremental run agree.
// Reads every bar. The incremental form needs start > 0 and at least p0 bars.
bool TACalcDMI(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int start,
               int end);

// As TACalcDMI over valid bars only (bar 0 must be valid; a row needs its bar and the one before
// valid), then values 0 to 2 of the rows from p0 - 1 on become (+DI - -DI, +DI, -DI).
bool TACalcDMIDiff(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                   int start, int end);

// True range of the valid bars in [start, end) against the close `lag` bars back into value 0
// (high - low for rows below lag; rows whose earlier bar is not valid are skipped); values 1 and
// 2 missing.
void TATrueRange(const TABars& bars, TAValueRows& rows, int start, int end, int lag);

// Simple average of the true range over p[0] bars in value 0; value 3 the true range, value 4
// the running sum; values 1 and 2 missing.
bool TACalcATR(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int start,
               int end);

// Mass index: exponential averages of p[0] of the high-low range (value 1) and of value 1
// (value 2), their ratio (value 3, 0 when value 2 is 0) and its sum over p[1] rows in value 0,
// first at row p0 + p1 - 1.
bool TACalcMassIndex(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                     int start, int end);

// Vertical horizontal filter over p[0] bars: |highest - lowest close| over the sum of absolute
// close changes (1 when the closes did not move) in value 0 from row p0 on; value 1 the
// absolute close change. Bars without a date or a close are skipped: their rows stay as they
// were and the change of the next usable bar runs from the last usable close.
bool TACalcVHF(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int start,
               int end);

// Close breakout over a window of p[0] bars. Values: 0 the previous close, 1 the close, 2 the
// state (1 broke above the window's closes, 2 below, else kept; 3 while warming up).
bool TACalcBreakoutState(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                         int start, int end);

// Lines of an n-line break chart of the closes, n = p[0]. Values: 0 top and 1 bottom of the line
// drawn at this bar, 2 direction (1 up, 2 down, 3 none), 3 start and 4 end of the current line,
// 5 1 when this bar drew a line, -1 otherwise. Stops at the first bar that is not valid. The
// incremental form continues from the row before start when that row holds a current line, and
// recalculates in full otherwise.
bool TACalcLineBreak(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                     int start, int end);
