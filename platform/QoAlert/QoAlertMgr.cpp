#include "QoAlert/QoAlertMgr.h"

BOOL CQoAlertMgr::Init(const std::string& dataFolder, const std::string& appId, CWnd* pParent,
                       const std::string& soundFolder) {
  m_strDataFolder = dataFolder;
  m_strSoundFolder = soundFolder;
  m_strAppId = appId;
  m_pAlertParent = pParent;
  m_bInit = TRUE;
  return TRUE;
}

void CQoAlertMgr::Fini() {
  m_bInit = FALSE;
  m_pAlertParent = nullptr;
}

void CQoAlertMgr::OnMVSDataNotify(WPARAM, LPARAM) {}

BOOL CQoAlertMgr::FilterAlertMsg(MSG*) { return FALSE; }

void CQoAlertMgr::AlertIdleProc() {}

void CQoAlertMgr::ResetFolder(const std::string& dataFolder, const std::string& soundFolder) {
  m_strDataFolder = dataFolder;
  m_strSoundFolder = soundFolder;
}
