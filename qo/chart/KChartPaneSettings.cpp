// The K-line pane's settings sheet command.

#include "qo/base/DialogNestGuard.h"
#include "qo/chart/KChartModeSheet.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qoCommon/QoModal.h"

// The sheet edits its own working copy, so any result but IDOK leaves the pane's settings as they
// were. On IDOK a second copy goes to ApplyModeData, which applies the differences.
void CKChartPaneWnd::OnEditSettings(int nOpenKind) {
  CKChartModeData* data = GetModeData();
  if (!data || GetPageLock()) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  CKChartModeSheet sheet(this, nOpenKind);
  CKChartModeData& copy = sheet.GetWorkingData();
  copy.Assign(*data);
  copy.CopyFrom(*data);
  if (qoDoModal(&sheet, 0, 1, 0) != IDOK) return;
  CKChartModeData taken;
  taken.Assign(copy);
  taken.CopyFrom(copy);
  ApplyModeData(&taken);
}
