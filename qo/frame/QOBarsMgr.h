#pragma once
// The program's command bars: the toolkit's command bars with the program's look. Every main
// frame creates its command bars with this class.

#include "toolkit/CommandBars.h"

class CQOBarsMgr : public CXTPCommandBars {
  DECLARE_DYNCREATE(CQOBarsMgr)

 public:
  // The menus of the bars' context menu: settings kept per account, or not.
  static constexpr UINT kAccountMenu = 21;
  static constexpr UINT kMenu = 10;
  // Commands that need feature 14 of the user's product.
  static constexpr UINT kFeatureCommands[2] = {6262, 6263};

  CQOBarsMgr() = default;

  // Nothing over a page tab of type 3; else the first popup of menu 21 (settings per account) or
  // 10, without commands 6262 and 6263 unless feature 14 is allowed, owned by the main frame and
  // opened as a popup bar of these command bars. A
  // resource library without those menus gets the toolkit's list of bars.
  void ContextMenu(CXTPToolBar* pToolBar, CPoint point) override;
  // Clones of only the controls hidden for want of room (for no other reason as well), without
  // group separators; the expand bar shows text below icons when the tool bar does.
  void GetHiddenControls(CXTPCommandBar* pToolBar, CXTPCommandBar* pExpandBar) override;
};
