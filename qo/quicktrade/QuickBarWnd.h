#pragma once
// CQuickBarWnd: the quick bar host of the first-generation quick-trade window: slot 0 the futures
// bar (1010, command 1000), slot 1 the options bar (1011, 1001), slot 2 empty (1002). It reaches
// the window through the agents the window registers with it (a CTradeAgent and a CSymbolAgent).

#include <memory>
#include <string>
#include <vector>

#include "qo/quicktrade/QuickBarSlots.h"
#include "qoTrade/AccInfo.h"
#include "win/Wnd.h"

class CAgentMgr;
class COrder;
class CQoAgent;
class CQuickBarBase3;
class CSymbolAgent;
class CTradeAgent;

class CQuickBarWnd : public CWnd {
 public:
  static constexpr UINT kFirstCommand = 1000;
  static constexpr UINT kLastCommand = 1002;
  static constexpr COLORREF kBackColor = 0xFF0000;

  CQuickBarWnd();
  ~CQuickBarWnd() override;

  // Takes the agent into the registry; 0 without agent or registry, or when refused.
  int RegisterAgent(CQoAgent* pAgent);
  // Kind 1 shows the futures bar, 2 the options bar, and the bar takes the symbol; any other
  // kind: nothing.
  int ChangeSymbol(int nMarketKind, const std::string& symbolId);
  int FillOrder(COrder* pOrder);
  int GetAccount(AccInfo* pAccount);
  int ResetBar();
  void SetBarQuantities(const std::vector<UINT>& quantities);
  void NotifyTradeState(int nFirst, int bLoggedIn);

  void SelectBar(UINT nID);
  CQuickBarBase3* GetCurrentBar() const { return m_slots.Current(); }
  int GetCurrentSlot() const { return m_slots.CurrentIndex(); }
  const std::vector<UINT>& GetQuantities() const { return m_quantities; }
  BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CTradeAgent* FindTradeAgent();
  CSymbolAgent* FindSymbolAgent();
  LRESULT OnBarNotify(WPARAM wParam);

  CQuickBarSlots m_slots{kFirstCommand, kLastCommand};
  std::unique_ptr<CAgentMgr> m_pAgents;
  std::vector<UINT> m_quantities;
};
