#pragma once
// CQuickTradeWnd: the first-generation one-click trading window for futures and options. It
// fills its frame dialog (CQuickTradeFrameDlg) with the quick bar across the top (70 high), the
// price ladder below it and the product selector in a 170-pixel column on the right; it trades
// one symbol on the quick bar's account and keeps the account's working orders and positions
// (CQuickTradePolling, orders keyed by order id and trade type). Its children do not hold the
// window: they call it through the agents it gives them (QuickTradeAgents.h), which it finishes
// when it goes.

#include <memory>
#include <string>
#include <vector>

#include "qo/base/QoAgent.h"
#include "qo/quicktrade/QuickTradePolling.h"
#include "qo/quicktrade/QuickTradeSender.h"
#include "qo/quicktrade/QuickTradeWndParts.h"
#include "win/Wnd.h"

class COrder;
class CQTLadderWnd;
class CQTProductListWnd;
class CQTSetting;
class CQTSettingBase;
class CQuickBarWnd;

// Where the first-generation children go in a cx by cy client area.
struct QuickTradeWndLayout1 {
  CRect bar;
  CRect ladder;
  CRect selector;
};
QuickTradeWndLayout1 LayOutQuickTradeWnd1(int cx, int cy);

class CQuickTradeWnd : public CWnd, public IQuickTradePollingHost {
 public:
  static constexpr UINT kControlId = 6631;
  static constexpr UINT kLadderId = 6632;
  static constexpr UINT kSelectorId = 1;
  static constexpr UINT kQuickBarId = 6633;
  static constexpr int kBarHeight = 70;
  static constexpr int kSelectorWidth = 170;

  CQuickTradeWnd();
  ~CQuickTradeWnd() override;

  // ---- The agents' operations ----
  virtual int CancelSide(int nSide);
  virtual int CancelAtPrice(double dPrice, int nSide);
  virtual int SendAtPrices(int nSide, int nPriceType, const std::vector<double>& prices);
  virtual int SendAtPrice(int nSide, int nPriceType, double dPrice);
  // Starts both polling queries (after 1 ms).
  virtual int StartQueries();
  virtual int RequestTrim();
  virtual int ResetQuery();
  // The window's CQTSetting.
  virtual void* GetSettings();
  // A CQTSetting applied and spread to the other frames.
  virtual int ApplySettings(void* pSettings);
  virtual int ChangeSymbol(const std::string& symbolId, int nMarketKind);
  virtual int ToggleProductList(int nValue);
  // The agent leaves the window's agent list; 1 when it was there.
  virtual int RemoveAgent(void* pAgent);

  // ---- What the frame calls ----
  // Settings applied without spreading them, the selector refreshed, and the symbol of the
  // quick bar's order template taken.
  void ApplyFrameSettings(const CQTSettingBase* pSettings);
  void OnLoginChanged(const std::string& serviceId, int bLoggedIn);

  int ApplySettings(const CQTSettingBase* pSettings, int bBroadcast);
  const std::string& GetSymbolId() const { return m_symbol.Id(); }
  int GetMarketKind() const { return m_symbol.Kind(); }
  CQTSetting* GetSetting() const { return m_pSettings.get(); }
  CQTLadderWnd* GetLadderWnd() const { return m_pLadder.get(); }
  CQTProductListWnd* GetSelector() const { return m_pSelector.get(); }
  CQuickBarWnd* GetQuickBar() const { return m_pQuickBar.get(); }
  CQuickTradePolling& GetPolling() { return m_polling; }
  int GetAgentCount() const { return m_pAgents ? m_pAgents->GetCount() : 0; }

  // ---- IQuickTradePollingHost ----
  HWND PollingWindow() override { return m_hWnd; }
  void SetPollingTimer(UINT nId, UINT nMs) override;
  void KillPollingTimer(UINT nId) override;
  void PostPollingMessage(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
  BOOL GetPollingAccount(NXP_ACCOUNT_RECORD* account) override;
  std::string GetPollingSymbol() override { return m_symbol.Id(); }
  IQuickTradeLadderView* GetLadderView() override;
  IQuickTradeProductView* GetProductView() override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  class CSelectorView;
  void WireAgents();
  void DestroyChildren();
  CWnd* GetFrameDlg() const;
  // The symbol of the quick bar's order template; FALSE without one.
  BOOL TemplateSymbol(std::string& id, int& kind);

  std::unique_ptr<CQoAgentList> m_pAgents;
  std::unique_ptr<CQTLadderWnd> m_pLadder;
  std::unique_ptr<CQTProductListWnd> m_pSelector;
  std::unique_ptr<CQuickBarWnd> m_pQuickBar;
  // The symbol id, its market kind and the window's stock-key pool.
  CQuickTradeSymbol m_symbol;
  std::unique_ptr<CQTSetting> m_pSettings;
  CQuickTradePolling m_polling;
  std::unique_ptr<CSelectorView> m_pSelectorView;
  CRect m_rcParent;
  CQuickTradeSender m_sender;
};
