#pragma once
// Painting of the drawing tools a user placed on a chart, called from the paint code of the
// chart windows that host tools. The placed tools are the items of the pane record's tool data
// (qo/pane/PaneToolData.h), each drawn by the tool object the drawing-tool manager keeps for its
// kind. An item belongs to the chart when its frequency is the chart's and its area key is the
// chart's (the chart normalises the key it is given, compared without regard to case).

#include <string>

#include "win/Geometry.h"
#include "win/Types.h"

class CDC;
class CToolPaneBase;

// The chart's own (not shared) tools other than kinds 17 and 18, then the tool being placed.
// nFreq: the chart's frequency code; symbol: the area key; pClip: where the tools may draw
// (null: the whole window).
void DrawChartTools(CToolPaneBase* pChart, CDC* pDC, int nFreq, std::string symbol,
                    const RECT* pClip);
// The tools shared by every area: those of the area, and on the main area ("2") all of them.
void DrawSharedChartTools(CToolPaneBase* pChart, CDC* pDC, int nFreq, std::string symbol,
                          const RECT* pClip);
// The chart's tools of kinds 17 and 18 (rectangles and ellipses), then the tool being placed.
void DrawTimeChartTools(CToolPaneBase* pChart, CDC* pDC, int nFreq, std::string symbol,
                        const RECT* pClip);

// The colour slots an item without its own colours takes for its kind: line and fill, -1 for
// none (kinds 15, 16 and 19 keep theirs).
struct ToolDefaultSlots {
  int nLine = -1;
  int nFill = -1;
};
ToolDefaultSlots GetToolDefaultSlots(int nKind);
