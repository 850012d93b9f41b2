#pragma once
// Internal to the K-line pane's sources: the command and text ids several of them use.

#include "win/Types.h"

namespace kchart::ids {

inline constexpr UINT kPrevSymbol = 6204;
inline constexpr UINT kNextSymbol = 6205;
inline constexpr UINT kAddToList = 6118;
inline constexpr UINT kAddToGroup = 6123;
inline constexpr UINT kZoomOut = 8552;
inline constexpr UINT kZoomIn = 8553;
inline constexpr UINT kZoomReset = 8554;
inline constexpr UINT kTickFreq = 8602;
inline constexpr UINT kFirstAdjustedFreq = 8618;
inline constexpr UINT kLastAdjustedFreq = 8620;
// The chart-type command of type 5: only the sub-charts (the main chart hidden).
inline constexpr UINT kHideMainChart = 8630;
inline constexpr UINT kSymbolSearch = 8995;
// Switches the frame to the inspector tool.
inline constexpr UINT kInspectorCommand = 8990;
// The symbol search whose choice becomes the dual-symbol chart's compare symbol.
inline constexpr UINT kCompareSearch = 8644;
// The text that tells the user a function is not part of the program yet.
inline constexpr UINT kMsgNotAvailable = 43695;

}  // namespace kchart::ids
