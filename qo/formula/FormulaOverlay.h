#pragma once
// Formulas of the overlays drawn over the price bars (moving averages, alligator, envelope,
// Bollinger bands, stop-and-reverse, pivot levels, Ichimoku lines) and of the Bollinger band
// width. Each computes rows [from, to) (clamped to the bars and the rows it is given), skips
// unusable bars and keeps its running state in the rows, so a run over the newest rows continues
// an earlier full run. Parameters missing from a short vector read as 0.

#include <cstdint>
#include <vector>

#include "qo/formula/ParamSet.h"
#include "qo/formula/TABar.h"

// The envelope and the bands refuse more bands a side than this (a bad setting must not make
// the rows eat all memory).
constexpr int kMaxBandsPerSide = 100;

// Moving average of the price kind p[2] over p[0] bars: p[1] 0 simple, 1 exponential,
// 2 weighted. Value 0 the average; simple: value 1 the running sum, value 2 missing; the others:
// values 1 and 2 missing. False without bars, without a parameter set, for a period below 1 or
// another kind.
bool TACalcMA(const TABars& bars, TAValueRows& rows, const CTAParamSet* pParams, int ignored,
              int from, int to);

// The three averages on their own, parameters {n, -, price kind}.
bool TACalcSimpleMA(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                    int from, int to);
bool TACalcSimpleMA(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                    int ignored, int from, int to);
bool TACalcExpMA(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                 int from, int to);
bool TACalcWeightedMA(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                      int from, int to);

// Three smoothed median-price lines (periods 13, 8, 5 shifted by 8, 5, 3); the parameters are
// not read. Whole series, or rows [from, to).
bool TACalcAlligator(const TABars& bars, TAValueRows& rows, const CTAParamSet* pParams);
bool TACalcAlligatorTail(const TABars& bars, TAValueRows& rows, const CTAParamSet* pParams,
                         int ignored, int from, int to);

// Percentage envelope around the simple average of the close: p[0] period, p[1] / p[2] upper /
// lower step in percent, p[3] bands per side. Values 0..p3-1 upper bands (outermost first), p3
// the average, then the lower bands (innermost first), 2*p3+1 the running sum.
bool TACalcEnvelope(const TABars& bars, TAValueRows& rows, const CTAParamSet* pParams, int ignored,
                    int from, int to);

// Bollinger bands of the close: p[0] period, p[1] / p[2] upper / lower width in hundredths of a
// standard deviation, p[3] bands per side; values laid out as the envelope's.
bool TACalcBollinger(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                     int ignored, int from, int to);

// Parabolic stop-and-reverse: factor start p[0] * 10, step p[1] * 10, maximum p[2] * 100, in
// thousandths. Values: 0 stop of the bar, 1 stop carried on, 2 factor, 3 extreme, 4 direction.
bool TACalcSAR(const TABars& bars, TAValueRows& rows, const CTAParamSet* pParams);
bool TACalcSARTail(const TABars& bars, TAValueRows& rows, const CTAParamSet* pParams, int ignored,
                   int from, int to);

// Pivot levels from the previous bar: second and first resistance, pivot, first and second
// support.
bool TACalcPivot(const TABars& bars, TAValueRows& rows, const CTAParamSet* pParams, int ignored,
                 int from, int to);

// Ichimoku lines: p[0] conversion period, p[1] base period and displacement, p[2] second span
// period. rowCount counts the rows including those reserved after the last bar, barCount the
// indicator's bars. Values: conversion, base, lagging close, leading spans A and B.
bool TACalcIchimoku(const TABars& bars, TAValueRows& rows, const CTAParamSet* pParams, int rowCount,
                    int from, int to, int barCount);

// Bollinger band width: p[0..2] as the bands, p[3] period of the width's exponential average.
// bandRows is the indicator's second row vector, kept between calls; rowCount sizes it and the
// scratch series. Values: 0 width in percent, 1 its average, 2 %B.
bool TACalcBandWidth(const TABars& bars, TAValueRows& rows, TAValueRows& bandRows,
                     const std::vector<int32_t>& params, int rowCount, int from, int to);
