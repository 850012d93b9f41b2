#pragma once
// CQTLadderWnd: the price ladder host of the first-generation quick-trade window. It is the
// third generation's host over the first-generation grid (CQTQotReportCtrl), and reaches its
// window only through the agents the window registers with it (agent 1 a CTradeAgent, agent 3 a
// CSymbolAgent); its settings are the window's CQTSetting, whose centring lock is the centring.

#include <memory>

#include "qo/quicktrade/LadderOwnerBridge.h"
#include "qo/quicktrade/QTLadderWnd3.h"

class CAgentMgr;
class CQoAgent;
class CQTSettingBase;

class CQTLadderWnd : public CQTLadderWnd3 {
 public:
  CQTLadderWnd();
  ~CQTLadderWnd() override;

  // Takes the agent into the registry (made at creation when missing); 0 when refused.
  int RegisterAgent(CQoAgent* pAgent);
  void ApplySettings(const CQTSettingBase* pSettings);
  CAgentMgr* GetAgents() const { return m_pAgents.get(); }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;

 private:
  std::unique_ptr<CAgentMgr> m_pAgents;
  std::unique_ptr<CLadderAgentBridge> m_pBridge;
};
