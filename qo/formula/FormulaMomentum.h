#pragma once
// Formulas of the unbounded sub-chart oscillators built from price differences, ratios and
// moving averages. Each computes rows [from, to) (clamped to the bars and the rows it is given)
// and keeps what an incremental run needs in the rows' state values, so a run over the newest
// rows continues an earlier full run. Parameters missing from a short vector read as 0. A
// negative lag or length that would read bars after the row, or divide by zero, answers false;
// a ratio over a window summing to 0 is missing rather than infinite.

#include <cstdint>
#include <vector>

#include "qo/formula/TABar.h"

// MACD of the (H+L+2C)/4 price: p[0] fast, p[1] slow, p[2] signal length. Values: 0 difference,
// 1 signal, 2 histogram (missing while the row is below max(p0, p1)), 3 to 5 the fast, slow and
// signal averages, written on every computed row. False without bars or with a length of 0.
bool TACalcMACD(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
                int to);

// Three bias ratios of the close against its simple average over p[0], p[1], p[2] bars.
bool TACalcBias(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
                int to);
// Bias over p[0] minus bias over p[1] in value 0; values 1 and 2 missing.
bool TACalcBiasDiff(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                    int from, int to);

// Simple average of the close over p[0] minus that over p[1]; values 1 and 2 the running sums.
bool TACalcMAOsc(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                 int from, int to);

// Momentum close - close p[0] bars back in value 0, its simple average over p[0] in value 1.
bool TACalcMTM(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
               int to);

// close(a) - 2 close(a - p0) + close(a - 2 p0).
bool TACalcSecondDiff(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                      int from, int to);

// Detrended price: close minus the p[0] simple average of p0 / 2 + 1 bars back. Values: 0 the
// oscillator, 1 the running sum, 2 the average.
bool TACalcDPO(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
               int to);

// close as a percentage of the close p[0] bars back (1 when that close is 0).
bool TACalcROCRatio(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                    int from, int to);

// Rate of change over p[0] bars (a fraction) in value 0 and its exponential average of p[1],
// shown in value 1 from row p0 + p1 on and kept in value 2.
bool TACalcROC(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
               int to);

// TRIX of the close over p[0] (value 0) and p[1] (value 1), in percent; the triple average is
// recomputed over the whole series on every call.
bool TACalcTRIX(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
                int to);

// Simple average of the close over p[0] minus the same average p[1] bars back. Values: 0 the
// difference, 1 the running sum, 2 the average.
bool TACalcMAMomentum(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                      int from, int to);

// Four three-bar extrapolations 2 c(a - k) - c(a - k - 3) (k = 3, 2, 1, 0) and the three-bar
// minus the six-bar average of the close. Rows below 6 are not written; no parameter is read.
bool TACalcExtrapolation(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                         int from, int to);

// Twenty-bar weighted (O+H+L+3C)/6 price (value 0), the mean of the p[0] weighted prices
// before it (value 1) and the close (value 2), all in hundredths of the price unit. The weights
// are 20 down to 2 on bars i to i - 18 and 1 on bar i - 20; bar i - 19 has none.
bool TACalcWeighted20(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                      int from, int to);
