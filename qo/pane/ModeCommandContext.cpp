#include "qo/pane/ModeCommandContext.h"

#include "qo/base/AppLog.h"
#include "qo/base/DialogNestGuard.h"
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
    case ID_FRAME_TICK_CHART:
      m_pFrame->SendMessage(WM_COMMAND, kTickChartCommand, 0);
      return;
    case ID_FRAME_RESET_SYSTEM_PAGE:
      m_pFrame->SendMessage(WM_COMMAND, kSystemPageCommand, 0);
      return;
    case ID_FRAME_QUOTE_TITLES:
    case ID_FRAME_KCHART_TYPE:
    case ID_FRAME_KCHART_CHARTS:
    case ID_FRAME_OPTION_SETTINGS:
    case ID_FRAME_SIGNAL_SETTINGS: {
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
  CDialogNestGuard guard;
  if (!m_pFrame || !guard.CanProceed()) return;
  CPaneRecord* record = m_pFrame->GetRecord();
  if (!record) return;
  const int mode = record->GetMode();
  if (mode != 4 && mode != 5) return;
  QoLog().Write(QOLOG_INFO,
                "CModeCommandContext::SetColumnCount - %d columns: mode %d not available",
                nIndex + 1, mode);
}
