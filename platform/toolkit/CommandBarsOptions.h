#pragma once
// Switches of the command bars that the user's settings keep.

#include "win/Geometry.h"
#include "win/Types.h"

enum XTPKeyboardCuesShow {
  xtpKeyboardCuesShowAlways = 0,
  xtpKeyboardCuesShowNever = 1,
  xtpKeyboardCuesShowWindowsDefault = 2,
};

class CXTPCommandBarsOptions {
 public:
  BOOL bAlwaysShowFullMenus = TRUE;
  BOOL bToolBarScreenTips = TRUE;
  BOOL bToolBarAccelTips = FALSE;  // the shortcut key in the tip
  BOOL bLargeIcons = FALSE;
  BOOL bShowExpandButtonAlways = FALSE;
  BOOL bSyncFloatingBars = TRUE;
  CSize szIcons{16, 16};

  void ShowKeyboardCues(XTPKeyboardCuesShow show) { m_keyboardCues = show; }
  XTPKeyboardCuesShow GetShowKeyboardCues() const { return m_keyboardCues; }

  // Under <section>\Options of the application's profile.
  void Save(LPCSTR lpszSection) const;
  void Load(LPCSTR lpszSection);

 private:
  XTPKeyboardCuesShow m_keyboardCues = xtpKeyboardCuesShowAlways;
};
