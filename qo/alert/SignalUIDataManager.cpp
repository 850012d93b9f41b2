/*
 * Keeps the alert ids, selected tab and dirty flag for the signal display and hands refresh and
 * sunrise work to m_worker, whose jobs here only write to the log. Settings come in through
 * SetSettings; the owner given to Attach gets OnCleared from DoReset until Detach drops it. The
 * tab and the dirty flag each have their own lock.
 */
#include "qo/alert/SignalUIDataManager.h"

#include "qo/alert/SignalModeData.h"
#include "qo/base/AppLog.h"

CSignalUIDataManager::CSignalUIDataManager() = default;

// Posted jobs capture this, so the worker stops before the members go.
CSignalUIDataManager::~CSignalUIDataManager() { m_worker.Stop(); }

BOOL CSignalUIDataManager::Attach(ISignalUIOwner* pOwner) {
  m_pOwner = pOwner;
  QoLog().Write(QOLOG_INFO, "CSignalUIDataManager::Attach: the signal callbacks are not available");
  return FALSE;
}

BOOL CSignalUIDataManager::Detach() {
  m_worker.Stop();
  m_subscribedIDs.clear();
  m_strLongestName.clear();
  m_pOwner = nullptr;
  return TRUE;
}

BOOL CSignalUIDataManager::SetSettings(CSignalModeData* pSettings) {
  if (!pSettings) return FALSE;
  m_worker.Stop();
  m_pSettings = pSettings;
  // A copy: later changes to the settings' alerts take effect here only after another SetSettings
  // call.
  m_subscribedIDs = pSettings->GetAlertID();
  return TRUE;
}

void CSignalUIDataManager::RefreshSignals() {
  m_worker.Clear();
  m_worker.Start();
  m_worker.Post([this] { RunRefreshJob(); });
}

void CSignalUIDataManager::DoSunrise(const std::string& alertId) {
  QoLog().Write(QOLOG_INFO, "CSignalUIDataManager::DoSunrise");
  m_worker.Start();
  // The id is captured by value because the job can run after the caller's string is gone.
  m_worker.Post([this, alertId] { RunSunriseJob(alertId); });
}

void CSignalUIDataManager::DoReset() {
  if (m_pOwner) m_pOwner->OnCleared();
}

void CSignalUIDataManager::RunSunriseJob(const std::string& alertId) {
  // No list holds signals yet, so a new day has nothing to empty.
  QoLog().Write(QOLOG_TRACE, "CSignalUIDataManager: sunrise of %s, no signal lists kept",
                alertId.c_str());
}

void CSignalUIDataManager::RunRefreshJob() {
  QoLog().Write(QOLOG_INFO,
                "CSignalUIDataManager: refreshing the signals is not available (no signal "
                "callbacks)");
}

void CSignalUIDataManager::SetSelectedTab(int nTab) {
  std::lock_guard<std::mutex> guard(m_tabLock);
  m_nSelectedTab = nTab;
}

int CSignalUIDataManager::GetSelectedTab() const {
  std::lock_guard<std::mutex> guard(m_tabLock);
  return m_nSelectedTab;
}

BOOL CSignalUIDataManager::IsDirty() const {
  std::lock_guard<std::mutex> guard(m_dirtyLock);
  return m_bDirty;
}

void CSignalUIDataManager::SetDirty(BOOL bDirty) {
  std::lock_guard<std::mutex> guard(m_dirtyLock);
  m_bDirty = bDirty;
}

std::string CSignalUIDataManager::GetSampleText() {
  return "國國國國國國國國國國國國國國國國國國國國";
}

void CSignalUIDataManager::UpdateLongestName(const std::string& name) {
  // Compares bytes, not characters or drawn width; on a tie the earlier name stays.
  if (name.size() > m_strLongestName.size()) m_strLongestName = name;
}
