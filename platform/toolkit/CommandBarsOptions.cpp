/*
 * Stores the command bar switches as integers under one key of the application's profile and reads
 * them back. Save and Load build the key alike and must spell each value name alike, since a name
 * that is not found just leaves the switch as it is.
 */
#include "toolkit/CommandBarsOptions.h"

#include <string>

#include "win/WinApp.h"

void CXTPCommandBarsOptions::Save(LPCSTR lpszSection) const {
  CWinApp* pApp = AfxGetApp();
  if (!pApp || !lpszSection) return;
  const std::string key = std::string(lpszSection) + "\\Options";
  pApp->WriteProfileInt(key.c_str(), "AlwaysShowFullMenus", bAlwaysShowFullMenus);
  pApp->WriteProfileInt(key.c_str(), "ToolBarScreenTips", bToolBarScreenTips);
  pApp->WriteProfileInt(key.c_str(), "ToolBarAccelTips", bToolBarAccelTips);
  pApp->WriteProfileInt(key.c_str(), "LargeIcons", bLargeIcons);
  pApp->WriteProfileInt(key.c_str(), "ShowExpandButtonAlways", bShowExpandButtonAlways);
  pApp->WriteProfileInt(key.c_str(), "SyncFloatingBars", bSyncFloatingBars);
  pApp->WriteProfileInt(key.c_str(), "KeyboardCues", static_cast<int>(m_keyboardCues));
}

void CXTPCommandBarsOptions::Load(LPCSTR lpszSection) {
  CWinApp* pApp = AfxGetApp();
  if (!pApp || !lpszSection) return;
  const std::string key = std::string(lpszSection) + "\\Options";
  // The current value serves as the default, so a missing entry changes nothing; a stored 5 comes
  // back as TRUE.
  auto flag = [&](const char* name, BOOL& value) {
    value = pApp->GetProfileInt(key.c_str(), name, value) != 0;
  };
  flag("AlwaysShowFullMenus", bAlwaysShowFullMenus);
  flag("ToolBarScreenTips", bToolBarScreenTips);
  flag("ToolBarAccelTips", bToolBarAccelTips);
  flag("LargeIcons", bLargeIcons);
  flag("ShowExpandButtonAlways", bShowExpandButtonAlways);
  flag("SyncFloatingBars", bSyncFloatingBars);
  const UINT cues = pApp->GetProfileInt(key.c_str(), "KeyboardCues", m_keyboardCues);
  // The comparison is unsigned: a stored -1 arrives as a huge number and is refused just as 3 is,
  // which keeps the enum in range.
  if (cues <= xtpKeyboardCuesShowWindowsDefault)
    m_keyboardCues = static_cast<XTPKeyboardCuesShow>(cues);
}
