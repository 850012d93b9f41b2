#pragma once
// Command and message numbers the main frame's page, docking, notice and popup code share, and
// its one path rule (inside qo/frame only).

#include <algorithm>
#include <string>

#include "qo/base/Messages.h"
#include "win/Path.h"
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
// To the trade report pane's window: take the frame's report settings again.
constexpr UINT kReportPaneSettingsCommand = 6496;
constexpr UINT kCompanionSetup = 6443;
// The trade login command when none is asked for (it does nothing).
constexpr UINT kTradeLoginNothing = 11069;
// The stock order entry view on the trade page.
constexpr UINT kOrderEntryCommand = 6272;
// Messages.
using ::QOM_FRAME_REQUEST;
constexpr UINT QOM_NEW_PAGE_WIZARD = 1224;
constexpr UINT QOM_START_MESSAGE = 1477;
constexpr UINT QOM_AUTO_PLAY_STEP = 1546;
// Strings.
constexpr UINT kNewPageFailedId = 35041;
// Bars and features.
// The trade group bar's buttons: 500 plus the group's number.
constexpr int kGroupIdBase = 500;
constexpr UINT kGroupViewToolBar = 1013;
constexpr int kMatchReportFeature = 14;
constexpr int kHomePageTab = 3;

// A name from outside (a typed page name, a package entry) below a folder: FALSE when it is
// absolute or would leave the folder; else the path in the program's backslash form, so that
// addresses built from it collapse and expand their placeholders as every other path does.
inline BOOL JoinUnder(const std::string& folder, const std::string& name, std::string& out) {
  std::string native;
  if (!win::JoinInside(folder, name, native)) return FALSE;
  std::string relative = name;
  std::replace(relative.begin(), relative.end(), '/', '\\');
  out = folder + "\\" + relative;
  return TRUE;
}

}  // namespace frame_ids
