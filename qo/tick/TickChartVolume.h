#pragma once
// The intraday chart's volume scale, its difference bars and the placement rules of its scale
// labels as functions over explicit inputs. CTickChartWnd keeps the state and calls these from
// TickChartVolume.cpp, so a table of cases checks the arithmetic without a window.

#include <functional>
#include <string>
#include <vector>

#include "win/Geometry.h"

class CStockAttr;

// ---- Volume scale ----

// Row of a volume over an area; linear or over the decades up to topValue. Never above the top.
int TickYOfVolume(int volume, const RECT& area, BOOL linear, int topValue);
// The volume at a row (the inverse of TickYOfVolume).
double TickVolumeOfY(double y, const RECT& area, BOOL linear, int topValue);
// Decades of a logarithmic scale up to *pValue (at least 10); *pValue becomes 10^decades. The
// overlaid volume always keeps a decade above its largest volume.
int TickLogDecades(int* pValue, BOOL overlay);
// The grid step of a linear scale up to *pValue: 1, 2, 3, 5, 10, 15, 20 or 25 times a power of
// ten, so that about four steps cover the value and a fifth part.
int TickNiceVolumeStep(const int* pValue, int* pStep);

struct TickVolumeScaleInput {
  int volumeMax = 0;
  int volumeMode = 1;  // 1 own area, 2 overlaid on the price area
  BOOL linear = TRUE;
  RECT area{};         // the volume area
  int lineHeight = 0;  // of a label line
};

// The top value a paint maps volumes over, and the step (linear), the decades (overlaid,
// logarithmic) or the decades with a label line of room above them (own area, logarithmic).
BOOL TickVolumeScaleTop(const TickVolumeScaleInput& in, int* pTop, int* pAux);
// The volumes of at most four grid lines (0 where no line is set).
void TickVolumeGrid(const TickVolumeScaleInput& in, int grid[4]);

// ---- Difference bars ----

// Row of a signed difference in a band of rows [top, bottom) around its middle, scaled so that
// the largest absolute value reaches an edge.
int TickPriceDiffToY(double value, int top, int bottom, double largest);

// ---- Scale labels ----

// The change of a price against a reference price as the symbol key words it, with a percent
// sign: "1.25%"; empty for a missing price or a reference of 0 or none (nothing is drawn then).
std::string TickChangeRatioText(const CStockAttr& key, int price, int ref);

// One volume label the scale draws: its value, row and whether its text and its grid line are
// drawn. Placement stops at the first row too close to the top of the area (left labels only).
struct TickVolumeLabel {
  int value = 0;
  int y = 0;
  BOOL text = FALSE;
  BOOL gridLine = FALSE;
};
struct TickVolumeLabelInput {
  const int* grid = nullptr;  // four values
  RECT area{};                // the volume area
  BOOL linear = TRUE;
  int topValue = 0;
  int rowHeight = 0;
  BOOL leftSide = TRUE;  // FALSE: the labels of an overlay, in the right column
  std::function<std::string(int)> text;
};
std::vector<TickVolumeLabel> TickPlaceVolumeLabels(const TickVolumeLabelInput& in);

// One indicator label: its row, whether its text (far enough from the top) and its grid line
// are drawn. Values outside [min, max] and rows not above the previous one are left out.
struct TickIndicatorLabel {
  double value = 0;
  int y = 0;
  BOOL text = FALSE;
  BOOL gridLine = FALSE;
};
std::vector<TickIndicatorLabel> TickPlaceIndicatorLabels(const double grid[5], double max,
                                                         double min, const RECT& area,
                                                         int minDistance,
                                                         const std::function<int(double)>& yOf);
