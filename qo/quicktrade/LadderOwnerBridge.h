#pragma once
// The earlier ladder hosts run the third generation's host (CQTLadderWnd3) over their own
// owners: the first generation's agents, the second generation's IQuickTradeHost2. A bridge
// answers the host as its IQuickTradeHost3 would: the trade requests go on; the settings are the
// owner's, seen as third-generation settings (keyboard trading, colours and the trade-bar state
// are the third generation's alone: none here); the operations the earlier owners lack answer 0.

#include "qo/quicktrade/QTSetting.h"
#include "qo/quicktrade/QuickTradeHost3.h"

class CAgentMgr;
class CStockKey;
class CWnd;
class IQuickTradeHost2;

// The settings of an earlier window as the third-generation host reads them.
CQTSetting3 LadderSettingsOf(const CQTSettingBase& settings);
// The centring of an earlier window (its settings' centring lock) as a trade-bar state.
CQTBarState LadderCentringOf(const CQTSettingBase& settings);
// The parts every generation keeps, copied from one settings object to another.
void CopyQTSettingBase(const CQTSettingBase& from, CQTSettingBase& to);

// Buttons 25102 and 25103 of the earlier ladders: the owner's settings with the centring off,
// applied and spread.
void EndLadderCentring(IQuickTradeHost3& owner);
// A typed price of a symbol without limits cannot be checked: FALSE unless the user confirms
// it (message 60519).
bool ConfirmUncheckedLadderPrice(CWnd* pWnd, const CStockKey* pKey);

// What an earlier owner lacks.
class CLadderOwnerBridge : public IQuickTradeHost3 {
 public:
  CQTBarState* GetBarState() override { return nullptr; }
  int ApplyBarState(const CQTBarState*) override { return 0; }
  int RequestTrim() override { return 0; }
  int ResetQuery() override { return 0; }
  int ToggleProductList() override { return 0; }
  int NotifyQuickBar(int) override { return 0; }
  int FocusLadderIfKeyboard() override { return 0; }
  int SetLadderFocus(int) override { return 0; }
  int HandleKey(UINT) override { return 0; }
  int Requery() override { return 0; }
  int ChangeSymbol(const std::string&, int) override { return 0; }

 protected:
  CQTSetting3 m_view;  // the owner's settings as last read
};

// The first generation: agent 1 (CTradeAgent) trades, agent 3 (CSymbolAgent) gives and applies
// the settings; a missing or finished agent makes the call do nothing.
class CLadderAgentBridge : public CLadderOwnerBridge {
 public:
  explicit CLadderAgentBridge(CAgentMgr* pAgents) : m_pAgents(pAgents) {}
  int CancelSide(int nSide) override;
  int CancelAtPrice(double dPrice, int nSide) override;
  int SendAtPrices(int nSide, int nPriceType, const std::vector<double>& prices) override;
  int SendAtPrice(int nSide, int nPriceType, double dPrice) override;
  CQTSetting3* GetSettings() override;
  // Applied with broadcast through agent 3.
  int ApplySettings(const CQTSetting3* pSettings, int bBroadcast) override;

 private:
  CAgentMgr* m_pAgents;  // not owned
};

// The second generation: slots 0 to 3, 5 and 6 of the window's interface.
class CLadderHost2Bridge : public CLadderOwnerBridge {
 public:
  explicit CLadderHost2Bridge(IQuickTradeHost2* pOwner) : m_pOwner(pOwner) {}
  void SetOwner(IQuickTradeHost2* pOwner) { m_pOwner = pOwner; }
  int CancelSide(int nSide) override;
  int CancelAtPrice(double dPrice, int nSide) override;
  int SendAtPrices(int nSide, int nPriceType, const std::vector<double>& prices) override;
  int SendAtPrice(int nSide, int nPriceType, double dPrice) override;
  CQTSetting3* GetSettings() override;
  int ApplySettings(const CQTSetting3* pSettings, int bBroadcast) override;

 private:
  IQuickTradeHost2* m_pOwner;  // not owned
};
