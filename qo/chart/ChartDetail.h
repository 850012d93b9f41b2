#pragma once
// Internal to the chart sources: colour slots, ids and a lookup several of them share. Not for
// callers of the chart windows.

#include "feed/Fields.h"
#include "win/Types.h"

class CMainFrameHost;
class CWnd;

namespace chart::detail {

// Colour slot of the window background.
inline constexpr int kSlotBackground = 20;
// The drawing tool that shows the inspector.
inline constexpr UINT kInspectorTool = 13;
// The sixth sub-chart slot holds the news panel.
inline constexpr int kNewsSlot = 5;

// The chart types with a window of their own (point and figure, dual symbol, three-line break).
inline bool IsOwnChartType(int type) { return type == 3 || type == 4 || type == 6; }

// The main frame that owns the window, or null.
CMainFrameHost* MainFrameOf(CWnd* pWnd);

}  // namespace chart::detail
