// The quote pane's settings command and its sheet.

#include "qo/base/DialogNestGuard.h"
#include "qo/pane/PaneShared.h"
#include "qo/quotelist/QuoteModeSheet.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "qoCommon/QoModal.h"
#include "win/CmdUI.h"

// Tries the pane's own settings command, then the display commands, then the column commands, and
// last the base pane. A query that passes handler info skips the settings branch.
BOOL CQuotePaneWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (nID == pane::shared::kEditSettings && !pHandlerInfo) {
    if (nCode == CN_COMMAND) {
      OnEditSettings();
      return TRUE;
    }
    if (nCode == CN_UPDATE_COMMAND_UI && pExtra) {
      static_cast<CCmdUI*>(pExtra)->Enable(GetQuoteModeData() && !GetPageLock());
      return TRUE;
    }
  }
  if (DispatchDisplayCommand(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (OnColumnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CPaneWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CQuotePaneWnd::OnEditSettings() {
  CQuoteModeData* settings = GetQuoteModeData();
  if (!settings || !m_pTitle || GetPageLock()) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  // The sheet edits a working copy, so leaving it with anything but IDOK keeps the live settings
  // as they were.
  CQuoteModeSheet sheet(this);
  CQuoteModeData& copy = sheet.GetWorkingData();
  copy.Assign(*settings);
  copy.Copy(*settings);
  if (qoDoModal(&sheet, 0, 1, 0) != IDOK) return;
  // The alert ids must match the edited copy before ApplyModeData carries it into the live
  // settings.
  copy.RebuildAlertListIDs();
  if (ApplyModeData(settings, &copy)) {
    m_bWidthDirty = 1;
    FillGroupCombo();
    FillListCombos();
    Invalidate(FALSE);
  }
}
