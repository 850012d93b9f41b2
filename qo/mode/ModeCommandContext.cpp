/*
 * Routes mode commands to the pane's frame. Two of them become WM_COMMAND messages sent to it,
 * while five others and the column choice end in a log line, once the frame, its record and the
 * dialog guard allow it. Neither method writes to the record.
 */
#include "qo/mode/ModeCommandContext.h"

#include "qo/base/AppLog.h"
#include "qo/app/DialogNestGuard.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneRecord.h"
#include "win/Messages.h"

namespace {

constexpr UINT kTickChartCommand = 7511;
constexpr UINT kSystemPageCommand = 6121;

}  // namespace

void CModeCommandContext::RunModeCommand(UINT nID) {
  if (!m_pFrame) return;
  switch (nID) {
    case 7103:
      m_pFrame->SendMessage(WM_COMMAND, kTickChartCommand, 0);
      return;
    case 7109:
      m_pFrame->SendMessage(WM_COMMAND, kSystemPageCommand, 0);
      return;
    case 7104:
    case 7105:
    case 7106:
    case 7107:
    case 7108: {
      CDialogNestGuard guard;
      if (!guard.CanProceed() || !m_pFrame->GetRecord()) return;
      QoLog().Write(QOLOG_INFO, "CModeCommandContext::RunModeCommand - %u: editor not available",
                    nID);
      return;
    }
    default:
      return;
  }
}

void CModeCommandContext::SetColumnCount(int nIndex) {
  // The guard lives until the method returns, so the record is read within its scope.
  CDialogNestGuard guard;
  if (!m_pFrame || !guard.CanProceed()) return;
  CPaneRecord* record = m_pFrame->GetRecord();
  if (!record) return;
  const int mode = record->GetMode();
  if (mode != 4 && mode != 5) return;
  // nIndex counts from 0, so index 2 is logged as 3 columns.
  QoLog().Write(QOLOG_INFO,
                "CModeCommandContext::SetColumnCount - %d columns: mode %d not available",
                nIndex + 1, mode);
}
