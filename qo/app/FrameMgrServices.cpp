// The frame manager's operations the market-data hub calls.
#include <utility>

#include "qo/base/AppLog.h"
#include "qo/app/FrameMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/frame/MainFrame.h"
#include "qo/services/VexaAppImpl.h"
#include "qo/services/VexaUSNamedPipeMgr.h"
#include "qo/session/MgrMv.h"

void CFrameMgr::ShowCommState(int nState) {
  // Only the quote engine's states reach the communication status.
  if (nState < CMgrMv::kConnected || nState > CMgrMv::kDisconnected) return;
  m_nCommState = nState;
}

void CFrameMgr::SetNamedPipeMgr(std::unique_ptr<CVexaUSNamedPipeMgr> pLink) {
  m_pNamedPipeMgr = std::move(pLink);
}

int CFrameMgr::InitSymbolAlerts() {
  // The alert manager and the symbol-alert data register with the host object once they are
  // built; without the alert manager there is nothing to set up.
  if (!m_pHostObject || !m_pHostObject->GetService(CVexaAppImpl::SERVICE_ALERT_MGR)) return 0;
  return 1;
}

int CFrameMgr::ConnectCommandService() {
  QoLog().Write(QOLOG_INFO, "CFrameMgr::ConnectCommandService: command service not available");
  m_nCmdSvcResult = 0;
  return m_nCmdSvcResult;
}

void CFrameMgr::DisconnectCommandService() { m_nCmdSvcResult = 0; }

void CFrameMgr::LogoutCloud(int) {}

void CFrameMgr::ReloadColorLists() {
  // Both number lists: the field colours and the symbol colours.
  for (CMainFrame* frame : m_arrMainFrames) {
    CColorScheme* scheme = frame ? frame->GetColorTable() : nullptr;
    if (!scheme) continue;
    scheme->LoadColorList();
    scheme->LoadSymbolColorList();
  }
}

int CFrameMgr::ShowPopupText(const char* text) {
  if (!text) return 0;
  QoLog().Write(QOLOG_INFO, "CFrameMgr::ShowPopupText: popup not available: %s", text);
  return 0;
}
