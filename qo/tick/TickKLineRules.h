#pragma once
// The small K-line chart's arithmetic without a window: bar slots, the empty slots kept right of
// the newest bar, the visible range and what the chart model is asked to fit, the left offset of
// the first bar, the layout of scale, axis, chart and button, the area split, the frequency
// commands and the tool areas' names.

#include <string>

#include "win/Geometry.h"
#include "win/Types.h"

namespace tickkline {

inline constexpr int kBarWidth = 8;
// Slots assumed while the window has no client area.
inline constexpr int kEmptyCapacity = 200;
// The tick frequency's item, never offered by the button's menu, and the adjusted items.
inline constexpr UINT kTickFreqCommand = 8602;
inline constexpr UINT kAdjustedFreqCommands[] = {8618, 8619, 8620};

// Slots of 8 pixels in a chart width: (width - 2) / 8, at least 1.
int CalcBarCapacity(int nWidth);
// Empty slots right of the newest bar: a thirtieth of the slots on the tick frequency, 2 on the
// others; with 2 slots or fewer, all but one.
int CalcBlankSlots(int nCapacity, bool bTick);

struct VisibleRange {
  int first = 0;
  int last = 0;
};
// The view over n bars: ends blank slots right of the newest bar once the bars fill it.
VisibleRange CalcVisibleRange(int nBars, int nCapacity, int nBlank);

struct DataRangeArgs {
  int shown = 0;     // bars to show
  int lookback = 0;  // bars before the first visible one the indicators need
};
DataRangeArgs CalcDataRangeArgs(int nCapacity, int nFirst, int nLast, int nMaxLookback, int nBars);

// x of the first bar in the chart: one bar width while the bars do not fill the slots, else
// aligned to the right edge.
int CalcLeftOffset(int nCapacity, int nBars, int nChartWidth, int nFirst, int nLast);

struct Layout {
  CRect priceScale;
  CRect timeAxis;
  CRect chart;
  CRect button;  // empty when the chart is 16 pixels wide or less
};
// From the client rectangle, the width of "999999." and the height of the smaller digit font.
Layout CalcLayout(const RECT& rcClient, int nScaleWidth, int nFontHeight);
// Area 0 the upper three quarters of the chart, area 1 the rest; both empty for an empty chart.
void SplitAreas(const RECT& rcChart, CRect (&areas)[2]);

// Tool area names: "2" the main chart, "2001,5,10,2,<area>" the sub-chart.
std::string AreaName(int nArea);
int AreaOfName(const std::string& name);
// Removes the trailing ",<area>" of a sub-chart name.
void TrimAreaName(std::string& name);

}  // namespace tickkline
