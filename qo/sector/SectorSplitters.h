#pragma once
// Where the sector pane's splitter bars stand: the vertical bar between the grid side and the
// index-information windows or the dynamic chart on the right, and the two horizontal bars
// between the right-hand windows; and the splitter rates the settings keep ("SeparateRate":
// numerator/denominator pairs).

#include <vector>

#include "win/Geometry.h"

struct SectorSplitRatios {
  double m_xRatio = 0.5;    // vertical bar, share of the client width
  double m_yRatio1 = 0.5;   // upper horizontal bar, share of the height below the title
  double m_yRatio2 = 0.66;  // lower horizontal bar, same measure
};

struct SectorSplitters {
  CRect m_vSplit, m_hSplit1, m_hSplit2;  // empty when not shown
};

// The bars for a client of cx x cy under a title of titleHeight: none without the
// index-information windows and the dynamic chart; the upper bar only with the windows, the
// lower only with both.
SectorSplitters CalcSectorSplitters(int cx, int cy, int titleHeight, bool idxInfo, bool scatter,
                                    const SectorSplitRatios& ratios);

// Takes the stored rates into the ratios (S1/S2 the vertical bar; S3/S4 the upper one); rates
// that do not fit the windows shown are emptied and the horizontal ratios reset (0.33 and 0.66
// with both right-hand parts, 0.5 with the windows alone).
void ApplySectorSeparateRate(std::vector<unsigned>& rates, bool idxInfo, bool scatter,
                             SectorSplitRatios& ratios);
void ResetSeparateRate(std::vector<unsigned>& rates, bool idxInfo, bool scatter,
                       SectorSplitRatios& ratios);
