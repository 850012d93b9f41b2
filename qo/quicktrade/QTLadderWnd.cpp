#include "qo/quicktrade/QTLadderWnd.h"

#include "qo/base/QoAgent.h"
#include "qo/quicktrade/QTQotReportCtrl.h"

CQTLadderWnd::CQTLadderWnd() : CQTLadderWnd3(std::make_unique<CQTQotReportCtrl>(), true) {}

CQTLadderWnd::~CQTLadderWnd() {
  if (GetSafeHwnd()) DestroyWindow();
}

int CQTLadderWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (!m_pAgents) m_pAgents = std::make_unique<CAgentMgr>();
  m_pBridge = std::make_unique<CLadderAgentBridge>(m_pAgents.get());
  SetOwner(m_pBridge.get());
  return CQTLadderWnd3::OnCreate(lpCreateStruct);
}

void CQTLadderWnd::OnDestroy() {
  SetOwner(nullptr);
  if (m_pAgents) {
    // The agents take themselves out of their window's list before they go.
    m_pAgents->NotifyAll();
    m_pAgents->RemoveAll();
    m_pAgents.reset();
  }
  m_pBridge.reset();
  CQTLadderWnd3::OnDestroy();
}

int CQTLadderWnd::RegisterAgent(CQoAgent* pAgent) {
  if (!pAgent) return 0;
  if (!m_pAgents) m_pAgents = std::make_unique<CAgentMgr>();
  return m_pAgents->Add(pAgent) ? 1 : 0;
}

void CQTLadderWnd::ApplySettings(const CQTSettingBase* pSettings) {
  if (!pSettings) return;
  const CQTSetting3 view = LadderSettingsOf(*pSettings);
  const CQTBarState centring = LadderCentringOf(*pSettings);
  CQTLadderWnd3::ApplySettings(&view, &centring);
}
