#pragma once
// Painting of the drawing tools a user placed on a chart, called from the paint code of the
// chart windows that host tools. The placed tools are records of the pane record's tool data,
// each drawn by the tool object the drawing-tool manager keeps for its kind; those tool objects
// come with the drawing-tool windows, so for now the calls find nothing to draw.

#include <string>

#include "win/Geometry.h"
#include "win/Types.h"

class CDC;
class CToolPaneBase;

// The chart's own (not shared) tools other than kinds 17 and 18, then the tool being placed.
void DrawChartTools(CToolPaneBase* pChart, CDC* pDC, int nValue, std::string symbol,
                    const RECT* pClip);
// The tools shared by every symbol.
void DrawSharedChartTools(CToolPaneBase* pChart, CDC* pDC, int nValue, std::string symbol,
                          const RECT* pClip);
// The chart's tools of kinds 17 and 18, then the tool being placed.
void DrawTimeChartTools(CToolPaneBase* pChart, CDC* pDC, int nValue, std::string symbol,
                        const RECT* pClip);
