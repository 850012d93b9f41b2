#pragma once
// The docking-pane manager of a main frame's help pane: one pane (6704) beside the pages that
// shows context help for the current page. It keeps whether the pane is docked and the address
// of the page the help is for. The help content itself (the help view with its trade bar) comes
// with the help pages; until then the pane has no window and the address is only kept.

#include <string>

#include "toolkit/DockingPaneManager.h"

class CHelpPaneMgr : public CXTPDockingPaneManager {
 public:
  static constexpr UINT kHelpPaneId = 6704;
  static constexpr int kHelpPaneWidth = 260;

  CHelpPaneMgr() = default;

  // Installs the manager on the frame and makes the help pane, docked at the right and closed,
  // with the caption of string nCaptionId. FALSE when either fails.
  BOOL Install(CWnd* pFrame, UINT nCaptionId);
  CXTPDockingPane* GetHelpPane() const { return FindPane(static_cast<int>(kHelpPaneId)); }

  BOOL IsDocked() const { return m_bDocked; }
  void SetDocked(BOOL bDocked) { m_bDocked = bDocked; }
  // The pane keeps its place and size but does not follow the user (the trade page's layouts).
  BOOL IsFixed() const { return m_bFixed; }
  void SetFixed(BOOL bFixed) { m_bFixed = bFixed; }

  // The page whose help the pane shows.
  void SetHelpAddress(const std::string& address);
  const std::string& GetHelpAddress() const { return m_strHelpAddress; }

  // Floats the pane beside the frame's right edge, as wide as when docked.
  void PrepareFloating();
  // Forgets the page and shows the pane again as it was installed (a change of user).
  void Reset();

 private:
  BOOL m_bDocked = FALSE;
  BOOL m_bFixed = FALSE;
  std::string m_strHelpAddress;
};
