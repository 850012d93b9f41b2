#pragma once
// CQuickTradeWnd3: the third-generation one-click trading window for futures and options. It
// fills its frame dialog and holds the quick bar across the top, the price ladder below it on
// the left and the product list on the right; it trades one symbol on the quick bar's account,
// turns ladder and list clicks into orders and cancellations through the trading model, keeps
// the account's working orders and positions (CQuickTradePolling) and passes the traded
// symbol's quote notices to the ladder. Its children reach it only through IQuickTradeHost3.

#include <memory>
#include <string>
#include <vector>

#include "qo/quicktrade/QuickTradeHost3.h"
#include "qo/quicktrade/QuickTradePolling.h"
#include "qo/quicktrade/QuickTradeWnd3Rules.h"
#include "qo/quicktrade/QuickTradeWndParts.h"
#include "win/Wnd.h"

class COrder;
class CQTBarState;
class CQTLadderWnd3;
class CQTProductListWnd3;
class CQTSetting3;
class CQuickBarWnd3;
class CTradePriceSetting;

class CQuickTradeWnd3 : public CWnd, public IQuickTradeHost3, public IQuickTradePollingHost {
  DECLARE_DYNAMIC(CQuickTradeWnd3)

 public:
  static constexpr UINT kControlId = 6631;
  static constexpr UINT kLadderId = 6632;
  static constexpr UINT kProductListId = 1;
  static constexpr UINT kQuickBarId = 6633;
  // The settings command of the frame's caption button and system menu.
  static constexpr UINT kSettingsCommand = 1101;
  // The product list's first product button.
  static constexpr UINT kFirstProductCommand = 1102;
  // The ladder control's centring button.
  static constexpr UINT kCentreCommand = 25109;
  static constexpr UINT kSettingsTitle = 59700;
  static constexpr UINT kKeyboardMark = 62720;
  // An order over the futures limit (the order's lots, the limit).
  static constexpr UINT kQuantityOverLimit = 74401;

  CQuickTradeWnd3();
  ~CQuickTradeWnd3() override;

  // ---- What the frame dialog calls ----
  // The trade service logged in (1) or out (0).
  void OnLoginChanged(const std::string& serviceId, int bLoggedIn);
  // Settings another frame changed (message 1494); the frame manager passes nListArg 1.
  void ApplySharedSettings(const CQTSetting3* pSettings, int nListArg);
  // A stored trade-bar state, as a frame opens.
  void ApplyInitialState(const CQTBarState* pState);
  // The frame's caption with the keyboard mark when bFlag.
  void UpdateCaption(int bFlag);

  const std::string& GetSymbolId() const { return m_symbol.Id(); }
  int GetMarketKind() const { return m_symbol.Kind(); }
  CQuickBarWnd3* GetQuickBar() const { return m_pQuickBar.get(); }
  CQTLadderWnd3* GetLadderWnd() const { return m_pLadder.get(); }
  CQTProductListWnd3* GetProductList() const { return m_pProductList.get(); }
  CQuickTradePolling& GetPolling() { return m_polling; }

  // ---- IQuickTradeHost3 ----
  int CancelSide(int nSide) override;
  int CancelAtPrice(double dPrice, int nSide) override;
  int SendAtPrices(int nSide, int nPriceType, const std::vector<double>& prices) override;
  int SendAtPrice(int nSide, int nPriceType, double dPrice) override;
  int Requery() override;
  CQTSetting3* GetSettings() override { return m_pSettings.get(); }
  int ApplySettings(const CQTSetting3* pSettings, int bBroadcast) override;
  CQTBarState* GetBarState() override { return m_pBarState.get(); }
  int ApplyBarState(const CQTBarState* pState) override;
  int ChangeSymbol(const std::string& symbolId, int nMarketKind) override;
  int RequestTrim() override;
  int ResetQuery() override;
  int ToggleProductList() override;
  int NotifyQuickBar(int nValue) override;
  int FocusLadderIfKeyboard() override;
  int SetLadderFocus(int bFlag) override;
  int HandleKey(UINT nKey) override;

  // ---- IQuickTradePollingHost ----
  HWND PollingWindow() override { return m_hWnd; }
  void SetPollingTimer(UINT nId, UINT nMs) override;
  void KillPollingTimer(UINT nId) override;
  void PostPollingMessage(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
  BOOL GetPollingAccount(NXP_ACCOUNT_RECORD* account) override;
  std::string GetPollingSymbol() override { return m_symbol.Id(); }
  IQuickTradeLadderView* GetLadderView() override;
  IQuickTradeProductView* GetProductView() override;

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // 1337, 1424, 1174 (the polling) and 1124 (the traded symbol's quote).
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  // Lets the quick bar fill each order and sends the batch; 0 when nothing went out.
  int SendOrders(const std::vector<COrder*>& orders, int nOption);
  int CancelOrders(const std::vector<COrder*>& orders);
  // Whether the trading model asks before it sends the order (bit 10 of the trade setting's
  // option word of its market kind); 0 without an order or a setting.
  int GetMarketOrderFlag(const COrder* pOrder) const;
  // Tells the user of an order whose quantity is over the futures safety limit.
  void TellOverLimit(const COrder& order, CTradePriceSetting* pSetting);
  void RunSettingsDialog();
  // The frame dialog (the parent); null while the window has none.
  CWnd* GetFrameDlg() const;
  void ApplyLayout();
  // The traded symbol's quote changed: the ladder refreshes. 1 when it was this symbol.
  LRESULT OnQuoteNotice(WPARAM wParam, LPARAM lParam);
  void DestroyChildren();

  std::unique_ptr<CQTLadderWnd3> m_pLadder;
  std::unique_ptr<CQTProductListWnd3> m_pProductList;
  std::unique_ptr<CQuickBarWnd3> m_pQuickBar;
  CQuickTradeSymbol m_symbol;
  std::unique_ptr<CQTSetting3> m_pSettings;
  std::unique_ptr<CQTBarState> m_pBarState;
  // The pending requests, the book and the positions, the trim and the query modes.
  CQuickTradePolling m_polling;
  CRect m_rcToggle;
  int m_bListPlaced = 0;
  CQuickTradeSendGuard m_sendGuard;
};
