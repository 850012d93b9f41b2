// The user pane's settings command and its sheet.

#include "qo/base/DialogNestGuard.h"
#include "qo/dockpane/UserPaneModeSheet.h"
#include "qo/dockpane/UserPaneWnd.h"
#include "qo/pane/PaneShared.h"
#include "win/CmdUI.h"

BOOL CUserPaneWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  // A non-null pHandlerInfo only asks who handles the command, so such calls go to the base and
  // the sheet is not opened.
  if (nID == pane::shared::kEditSettings && !pHandlerInfo) {
    if (nCode == CN_COMMAND) {
      OnEditSettings();
      return TRUE;
    }
    if (nCode == CN_UPDATE_COMMAND_UI && pExtra) {
      static_cast<CCmdUI*>(pExtra)->Enable(GetModeData(CUserPaneModeData::kModeId) &&
                                           !GetPageLock());
      return TRUE;
    }
  }
  return CPaneWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CUserPaneWnd::OnEditSettings() {
  auto* settings = DYNAMIC_DOWNCAST(CUserPaneModeData, GetModeData(CUserPaneModeData::kModeId));
  // Tested again because this method is public and can be called without the menu's enabling test.
  if (!settings || GetPageLock()) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  CUserPaneModeSheet sheet(this);
  CUserPaneModeData& copy = sheet.GetWorkingData();
  // The sheet edits a copy, so leaving it by anything but OK keeps the pane's settings and page as
  // they were.
  copy.CopyFrom(*settings);
  if (sheet.DoModal() != IDOK) return;
  ApplyModeData(&copy);
}
