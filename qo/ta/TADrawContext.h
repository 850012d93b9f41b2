#pragma once
// What the chart model hands an indicator to draw one area: where to draw, which rows, on
// which range and with what. Plain data, filled at the call and read by CTAIndicator::Draw.

#include "win/Geometry.h"

class CDC;
class CFont;
class CStockAttr;
class CTADataSeries;
class CTAObj;

struct TADrawContext {
  CDC* pDC = nullptr;
  const CStockAttr* pAttr = nullptr;  // the chart's symbol; may be null
  CTADataSeries* pMain = nullptr;     // the price bars the rows line up with
  CTADataSeries* pOwn = nullptr;      // the indicator's own data; null draws the no-data mark
  CRect plot;                         // where the values are placed
  CRect area;                         // the whole area: grid lines and the no-data mark
  CRect label;                        // the value axis beside it
  CRect clip;                         // the part being painted
  int firstRow = 0;                   // the visible rows, inclusive
  int lastRow = 0;
  // The main chart's price range for the overlays; a sub-chart indicator scales to its own.
  double high = 0.0;
  double low = 0.0;
  int barWidth = 0;
  CFont* pFont = nullptr;    // of the scale labels
  CTAObj* pModel = nullptr;  // the chart model drawing; overlays ask it for the log scale
  bool showGrid = false;
  int lineWidth = 1;
};
