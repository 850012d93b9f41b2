#pragma once
// Command and message numbers the main frame's page, docking, notice and popup code share
// (inside qo/frame only).

#include "win/Types.h"

namespace frame_ids {

// Commands.
constexpr UINT kRestoreLastPagesCommand = 6013;
constexpr UINT kCommonPageFirst = 5955;
constexpr UINT kRecentFirst = 57616;
constexpr UINT kRecentLast = 57631;
constexpr UINT kMatchReportBar = 6262;
constexpr UINT kMatchReportSettings = 6263;
constexpr UINT kNewsPopupCommand = 9593;
// Messages.
constexpr UINT QOM_FRAME_REQUEST = 1036;
constexpr UINT QOM_START_MESSAGE = 1477;
constexpr UINT QOM_AUTO_PLAY_STEP = 1546;
constexpr UINT QOM_MATCH_COLORS = 1547;
// Strings.
constexpr UINT kNewPageFailedId = 35041;
// Bars and features.
constexpr UINT kGroupViewToolBar = 1013;
constexpr int kMatchReportFeature = 14;
constexpr int kHomePageTab = 3;

}  // namespace frame_ids
