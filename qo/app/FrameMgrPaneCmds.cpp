// The trade-pane commands a main frame hands to the frame manager: its docking pane names the
// trade service they act on.
#include <string>

#include "qo/app/FrameMgr.h"

void CFrameMgr::RunListItem(const std::string& paneName, const std::string& key, CWnd*) {
  if (paneName.empty() || key.empty()) return;
  SwitchTradeUid(paneName, key, 0);
}

void CFrameMgr::RunDockPaneCommand(const std::string& paneName, CWnd* pFrame) {
  if (paneName.empty()) return;
  ShozOvudoUidDialog(paneName, pFrame ? pFrame : this);
}
