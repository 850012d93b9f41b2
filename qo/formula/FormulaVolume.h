#pragma once
// Formulas that weigh price moves by volume: volume averages, on-balance volume, accumulation
// and distribution lines, volume ratio, money flow, the volume indices, ease of movement and the
// volume rate of change. Each computes rows clamped to the bars and the rows it is given.
// Cumulative lines start at a start bar the indicator chooses (the first bar of the year) and
// skip unusable bars without breaking: the next usable bar adds to the last value written. Their
// "Tail" forms continue from the row before `from` and refuse (false) a start of 0, for which
// the caller runs the full form.

#include <cstdint>
#include <vector>

#include "qo/formula/TABar.h"

// Volume and four simple averages of it: params are the five periods (the indicator makes the
// first 1, so line 0 is the volume). Values 0-4 the averages (missing before a full window),
// 5-9 their running sums. A period of 0 leaves its lines as the previous row of the call left
// them. False without bars.
bool TACalcVolumeMA(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                    int from, int to);

// On-balance volume re-based so that the row of the anchor bar reads 0. anchor is the
// pipeline's last-row argument; p[0] the anchor spacing. Values: 0 the line, 1 the offset
// applied, 2 zero; row 0 is (0, missing, missing) and never shifted.
bool TACalcOBV(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
               int anchor);
bool TACalcOBVTail(const TABars& bars, TAValueRows& rows, int from, int to);

// Williams accumulation/distribution from the start bar (value 0; 1 and 2 missing).
bool TACalcWAD(const TABars& bars, TAValueRows& rows, int startBar);
bool TACalcWADTail(const TABars& bars, TAValueRows& rows, int from, int to);
// The same line re-based at the anchor bar as TACalcOBV does: values 0 and 1 the shifted line,
// 2 zero. Always recomputed in full.
bool TACalcWADAnchored(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                       int anchor);

// Close location value times volume per bar.
bool TACalcCLVVolume(const TABars& bars, TAValueRows& rows, int from, int to);

// Accumulation/distribution line from the start bar.
bool TACalcAD(const TABars& bars, TAValueRows& rows, int startBar);
bool TACalcADTail(const TABars& bars, TAValueRows& rows, int from, int to);

// Volume ratio over p[0] bars. Values: 0 the ratio (1000 when nothing fell or stayed), 1-3 the
// up, down and unchanged volumes, 4 the volume of the bar next to leave the window, 5 its side
// (10 up, 100 down, 1000 unchanged). Rows below p0 - 1 are not written, row p0 - 1 is missing.
// False without bars or for a period below 1.
bool TACalcVR(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
              int to);

// Volume divided by the close from row p[0] - 1 on; missing for a close of 0.
bool TACalcVolumePerPrice(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                          int from, int to);

// Running sum of volume times the close change; the start bar's row holds volume times close.
bool TACalcVolumeChangeSum(const TABars& bars, TAValueRows& rows, int startBar);
bool TACalcVolumeChangeSumTail(const TABars& bars, TAValueRows& rows, int from, int to);

// Ease of movement (value 0) and its simple average over p[0] (value 1; input and running sum
// in values 3 and 4).
bool TACalcEMV(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
               int to);

// Money flow index over p[0]. Values: 0 the index (missing below row p0, 50 without flow),
// 1 typical price, 2 and 3 the positive and negative flow sums, 4 and 5 the flows of the bar.
// False without bars or for a period below 1.
bool TACalcMFI(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
               int to);

// Negative / positive volume index from 1.0 at the start bar: moves with the close only on bars
// whose volume fell (negative) or rose (positive).
bool TACalcNVI(const TABars& bars, TAValueRows& rows, int startBar);
bool TACalcNVITail(const TABars& bars, TAValueRows& rows, int from, int to);
bool TACalcPVI(const TABars& bars, TAValueRows& rows, int startBar);
bool TACalcPVITail(const TABars& bars, TAValueRows& rows, int from, int to);

// Price-volume trend from 0 at the start bar.
bool TACalcPVT(const TABars& bars, TAValueRows& rows, int startBar);
bool TACalcPVTTail(const TABars& bars, TAValueRows& rows, int from, int to);

// Running sum of volume times (close - open) / (high - low) from the start bar.
bool TACalcIntradayIntensity(const TABars& bars, TAValueRows& rows, int startBar);
bool TACalcIntradayIntensityTail(const TABars& bars, TAValueRows& rows, int from, int to);

// Volume rate of change over p[0] bars in percent (0 when the old volume is 0).
bool TACalcVROC(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
                int to);

// Volume against its simple average over p[0] in percent (value 0; value 1 the running sum).
bool TACalcVolumeOsc(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                     int from, int to);

// Value cell 0 of each usable bar of a data series (value 0; 1 and 2 missing), the missing
// value where the cell is 0 or the bar has no cells. A run over later rows reads no earlier row.
bool TACalcPositiveExtra(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                         int from, int to);

// Running sum of value cell 0 minus value cell 1 of each usable bar (a positive date) of a data series, from 0 on
// row 0; a run from a later row goes on from the row before. A missing cell counts as 0.
bool TACalcExtraDiffSum(const TABars& bars, TAValueRows& rows, int from, int to);
