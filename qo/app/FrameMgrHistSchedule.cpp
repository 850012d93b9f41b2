// The frame manager's part of the history-data scheduler: its dialog lives as long as the frame
// manager; the schedule runs while the user is logged in.
#include <memory>

#include "qo/app/FrameMgr.h"
#include "qo/app/HistScheduleDlg.h"
#include "qo/base/DialogNestGuard.h"

void CPeripheryDelete::operator()(CHistScheduleDlg* p) const { delete p; }

void CFrameMgr::StartHistSchedule() {
  if (m_pHistScheduleDlg) m_pHistScheduleDlg->OpenScheduler();
}

void CFrameMgr::StopHistSchedule() {
  if (!m_pHistScheduleDlg) return;
  m_pHistScheduleDlg->CloseScheduler();
  if (m_pHistScheduleDlg->GetSafeHwnd()) m_pHistScheduleDlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
}

void CFrameMgr::DestroyHistScheduleDialog() {
  if (!m_pHistScheduleDlg) return;
  // Its runs end before its window goes.
  m_pHistScheduleDlg->CloseScheduler();
  if (m_pHistScheduleDlg->GetSafeHwnd()) m_pHistScheduleDlg->DestroyWindow();
  m_pHistScheduleDlg.reset();
}

void CFrameMgr::SetHistScheduleText(const std::string& text) {
  if (m_pHistScheduleDlg && m_pHistScheduleDlg->GetScheduler())
    m_pHistScheduleDlg->ReloadScheduler(text);
}

void CFrameMgr::ShowHistScheduleDialog() {
  if (!m_pHistScheduleDlg) return;
  if (!m_pHistScheduleDlg->GetSafeHwnd() &&
      !m_pHistScheduleDlg->Create(CHistScheduleDlg::kTemplateId, this))
    return;
  m_pHistScheduleDlg->ShowWindow(SW_SHOW);
  m_pHistScheduleDlg->SetForegroundWindow();
}
