#pragma once
// CQuickTradeWnd2: the second-generation one-click trading window, the only one that also trades
// stocks. It fills its frame dialog (CQuickTradeFrameDlg2) with the tabbed quick bar across the
// top (130 high) and the price ladder below; it polls the working orders of the quick bar's
// account (stock or futures and options, by the account's kind; no positions) and its children
// reach it through IQuickTradeHost2.

#include <memory>
#include <string>
#include <vector>

#include "qo/quicktrade/QuickTradeHost2.h"
#include "qo/quicktrade/QuickTradePolling.h"
#include "qo/quicktrade/QuickTradeSender.h"
#include "qo/quicktrade/QuickTradeWndParts.h"
#include "win/Wnd.h"

class CQTLadderWnd2;
class CQTSetting2;
class CQTSettingBase;
class CQuickBarTabWnd2;

// Where the second-generation children go in a cx by cy client area.
struct QuickTradeWndLayout2 {
  CRect bar;
  CRect ladder;
};
QuickTradeWndLayout2 LayOutQuickTradeWnd2(int cx, int cy);

class CQuickTradeWnd2 : public CWnd, public IQuickTradeHost2, public IQuickTradePollingHost {
 public:
  static constexpr UINT kControlId = 6631;
  static constexpr UINT kLadderId = 6632;
  static constexpr UINT kQuickBarId = 6633;
  static constexpr int kBarHeight = 130;
  // One pending request: timer 1 ends its wait, timer 2 starts it.
  static constexpr UINT kTimeoutTimer = 1;
  static constexpr UINT kStartTimer = 2;

  CQuickTradeWnd2();
  ~CQuickTradeWnd2() override;

  // ---- IQuickTradeHost2 ----
  int CancelSide(int nSide) override;
  int CancelAtPrice(double dPrice, int nSide) override;
  int SendAtPrices(int nSide, int nPriceType, const std::vector<double>& prices) override;
  int SendAtPrice(int nSide, int nPriceType, double dPrice) override;
  int Requery() override;
  CQTSetting2* GetSettings() override { return m_pSettings.get(); }
  int ApplySettings(const CQTSetting2* pSettings, int bBroadcast) override;
  int ChangeSymbol(const std::string& symbolId, int nMarketKind) override;
  // The trim request only asks again: this window keeps every order of the answer.
  int RequestTrim() override { return Requery(); }
  int ResetQuery() override;

  // ---- What the frame calls ----
  // Non-null settings applied without spreading them; the window then follows the quick bar's
  // symbol.
  void ApplyFrameSettings(const CQTSettingBase* pSettings);
  void OnLoginChanged(const std::string& serviceId, int bLoggedIn);

  const std::string& GetSymbolId() const { return m_symbol.Id(); }
  int GetMarketKind() const { return m_symbol.Kind(); }
  CQTLadderWnd2* GetLadderWnd() const { return m_pLadder.get(); }
  CQuickBarTabWnd2* GetQuickBar() const { return m_pQuickBar.get(); }
  CQuickTradePolling& GetPolling() { return m_polling; }

  // ---- IQuickTradePollingHost ----
  HWND PollingWindow() override { return m_hWnd; }
  void SetPollingTimer(UINT nId, UINT nMs) override;
  void KillPollingTimer(UINT nId) override;
  void PostPollingMessage(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
  BOOL GetPollingAccount(NXP_ACCOUNT_RECORD* account) override;
  std::string GetPollingSymbol() override { return m_symbol.Id(); }
  IQuickTradeLadderView* GetLadderView() override;
  IQuickTradeProductView* GetProductView() override { return nullptr; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void DestroyChildren();
  CWnd* GetFrameDlg() const;
  void FollowQuickBar();

  std::unique_ptr<CQTLadderWnd2> m_pLadder;
  std::unique_ptr<CQuickBarTabWnd2> m_pQuickBar;
  // The symbol id, its market kind and the window's stock-key pool.
  CQuickTradeSymbol m_symbol;
  std::unique_ptr<CQTSetting2> m_pSettings;
  CQuickTradePolling m_polling;
  CQuickTradeSender m_sender;
};
