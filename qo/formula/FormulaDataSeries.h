#pragma once
// Formulas over the bars of a data series of the data service (not prices): each bar carries up
// to four values in its extras (x0 .. x3, a value the bar does not carry reads as 0), and the
// formula copies, combines or smooths them into values 0 to 2 of the rows. Each
// computes rows [from, to) (clamped to the bars and rows it is given) and writes only values, not
// the rows' dates and times. Every formula answers false for an empty series. "Dated" means a
// date other than 0. The positive first value and the running difference of two values are
// volume formulas (TACalcPositiveExtra, TACalcExtraDiffSum).

#include <cstdint>
#include <vector>

#include "qo/formula/TABar.h"

// Value 0 = x0 of a dated bar; values 1 and 2 missing. A bar without a date: three missing.
bool TACopyExtra(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                 int from, int to);
// Value 0 = -x0 of a bar whose date is neither 0 nor the missing date; values 1 and 2 missing.
bool TACalcBasDifNeg(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                     int from, int to);

// Values 0 = x0, 1 = x1, 2 = x0 - x1 of a dated bar (the first bar too); three missing otherwise.
bool TACalcValuePairDiff(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                         int from, int to);
// The same pair and difference of the bid and ask series and of their averages.
bool TACalcBidAsk(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                  int from, int to);
bool TACalcAvgBidAsk(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                     int from, int to);
// Values 0 = x0, 1 = x1, 2 = x1 - x0 (the reverse difference) of a dated bar, of the two inner
// and outer volume series.
bool TACalcInOut(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                 int from, int to);
bool TACalcInOutAlt(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                    int from, int to);
// Value 0 = x1 / (x0 + x1) * 100 of a dated bar whose x0 or x1 is not 0, values 1 and 2 missing;
// every other row is left as it is.
bool TACalcInOutRatio(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                      int from, int to);
// Value 0 = x0 (x1 for the second form) of a dated bar, value 1 its change from the previous
// row's value 0 (0 on row 0, missing after a missing value), value 2 missing. Reads the row
// before `from`, so a run over the newest rows continues a full one.
bool TACalcOpenBidAsk(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                      int from, int to);
bool TACalcOpenBidAskSecond(const TABars& bars, TAValueRows& rows,
                            const std::vector<int32_t>& params, int from, int to);
// Values 0 = x2, 1 = x0, 2 = x1 of a dated bar; three missing otherwise.
bool TACalcExtraTriple(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                       int from, int to);
// Ratio of four moving sums of p[0] bars, (S0 / S1) / (S2 / S3), first on row p0 - 1 (0 there
// when a sum is 0, later 1 when S1, S2 or S3 is 0); rows below it missing, values 1 and 2
// missing. A bar without a date leaves its sums at 0, so the sums after it start again. Works
// over the whole series whatever [from, to) is; false for a period below 1.
bool TACalcTRIN(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
                int to);
// Exponential average of p[0] of the share x0 / (x0 + x1) * 100 (50 when the sum is 0), seeded
// on the bar after the first dated one and, after a bar without a date at k, again at k + p0;
// rows below the first dated bar + p0 missing, values 1 and 2 missing. Works over the whole
// series; false for a period below 1.
bool TACalcExtraRatioEMA(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                         int from, int to);
