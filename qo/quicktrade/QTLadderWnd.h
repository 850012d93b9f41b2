#pragma once
// CQTLadderWnd: the price ladder host of the first-generation quick-trade window. It is the
// third generation's host over the first-generation grid (CQTQotReportCtrl), and reaches its
// window only through the agents the window registers with it (agent 1 a CTradeAgent, agent 3 a
// CSymbolAgent); its settings are the window's CQTSetting, whose centring lock is the centring.
// In centring mode its ladder centres on the best bid and ask (LadderCentring1.h).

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
  // The grid pins no rows of this generation's centring and its scrolling keeps the centring:
  // the grid is told of none.
  bool IsCentring() const override { return false; }
  bool IsCentred() const { return m_bCentred; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  // In centring mode the full ladder centres on the best bid and ask; the fixed ladder is this
  // generation's (BuildFirstLadderFixed).
  void AdjustBuiltRows(const CStockKey& key, LadderPriceRows& rows, bool bBuilt) override;
  // The middle of the scroll range; the last-price row as the centring is switched off.
  void CentreView() override;
  // 25102 and 25103 also end the centring (through agent 3, spread to the other frames).
  void OnLadderButton(int buttonId) override;
  // A typed price of a symbol without limits is asked about (60519) before it goes.
  void OnLadderOrder(const LadderPriceOrder& order) override;
  // The earlier colours (EarlierLadderCells.h).
  void AdjustRowView(const LadderRowInput& in, LadderRowView& view) override;
  void AdjustSummaryView(LadderRowView& view) override;

 private:
  std::unique_ptr<CAgentMgr> m_pAgents;
  std::unique_ptr<CLadderAgentBridge> m_pBridge;
  bool m_bCentred = false;  // the settings' centring lock
  bool m_bCentreOnLast = false;
};
