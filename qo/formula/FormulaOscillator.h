#pragma once
// Formulas of the bounded oscillators: relative strength, the stochastic family (raw value, K,
// D, J), Williams %R, the psychological line, the commodity channel index, the ultimate
// oscillator and two single-bar position measures. Each computes rows [from, to) (clamped to the
// bars and rows it is given); the parameters p[0..3] of a short vector read as 0. The stochastic
// lines and the relative strength continue from the values stored in the row before `from`.

#include <cstdint>
#include <vector>

#include "qo/formula/TABar.h"

// Two Wilder-smoothed relative strength lines of periods p[0], p[1] over all bars. Values: 0 and
// 1 the two lines, 2 missing, 3 / 4 average gains, 5 / 6 average losses. Every row is written;
// rows of bars that cannot be compared hold 0. False without bars.
bool TACalcRSI(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params);
// The same over rows [from, to), smoothing on from the averages of row from - 1. False when the
// rows before `from` do not reach past the seed row of the longer period (from at or below it).
bool TACalcRSITail(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                   int from, int to);

// Stochastic K and D: raw value over p[0] bars, K smoothing p[1], D smoothing p[2]. Values 0 K,
// 1 D, 2 raw value. Row p[0] - 2 holds the seed K = D = 50. False without bars or for a span
// below 1.
bool TACalcKD(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
              int to);
// Raw value over p[0] bars and its smoothing of p[1]: values 0 raw, 1 smoothed, 2 missing.
bool TACalcKDFast(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                  int from, int to);
// K and D as TACalcKD, J from p[3] (1: 3K - 2D, 2: 3D - 2K, else missing): values 0 K, 1 D, 2 J,
// 3 raw value.
bool TACalcKDJ(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
               int to);
// Raw value alone over p[0] bars (missing for a flat window): value 0; 1 and 2 missing.
bool TACalcRSV(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
               int to);

// Williams %R of the periods p[0], p[1], p[2]: values 0 to 2.
bool TACalcWilliamsR(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                     int from, int to);
// Share of rising closes over p[0] and p[1] bars, in percent: values 0 and 1.
bool TACalcPSY(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
               int to);
// Commodity channel index of the periods p[0], p[1], p[2]: values 0 to 2.
bool TACalcCCI(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
               int to);
// Ultimate oscillator of p[0], p[1], p[2] smoothed exponentially over p[3], written into value 0
// from row to - 1 backwards. The tail form has no continuation and always answers false.
bool TACalcUltimateOsc(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                       int from, int to);
bool TACalcUltimateOscTail(const TABars& bars, TAValueRows& rows,
                           const std::vector<int32_t>& params, int from, int to);

// Close minus open placed within the bar's range, 0..100 (50 for a flat bar), from row p[0] - 1
// on; values 1 and 2 are 0. Nothing is computed for p[0] of 0.
bool TACalcBodyPosition(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                        int from, int to);
// Rise of the high over the previous close as a share of the true range, from row p[0] - 1 on;
// rows before it get three missing values.
bool TACalcHighReach(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                     int from, int to);
