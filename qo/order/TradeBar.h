#pragma once
// The order bar of the order-entry views: the trading model's order form hosted as a child window
// at the top of a view. The customer picks the market, the account, the side, the symbol, the
// price and its type, the volume (lots, shares or contracts), for futures and options the
// open/close and for all the time in force, and presses 下單: the bar hands the order to its
// parent as the order-bar notice (1335, -1, the order), whose send checks, confirms and sends it
// through the trading model, and then shows what the send did on its status line.
//
// Markets (SetTrade): 0 stocks, 1 futures and options, 4 the board market of the Hong Kong
// edition, 5 emerging stocks, 6 Hong Kong stocks. GetDealType is the order kind the bar enters;
// on the futures and options market the form's product choice tells futures from options.

#include <memory>
#include <string>

#include "win/Geometry.h"
#include "win/Types.h"

class CDealMgr;
class COrder;
class CObject;
class CWnd;
class CXTPPropExchange;
class CTradeBarForm;

// The bar's active order dialog as the views tell it things.
class CTradeBarCtxInterface {
 public:
  virtual void SetViewType(int nViewType) = 0;
  virtual void SetCreditType(int nCreditType, int nFlag) = 0;
  virtual void Reload() = 0;
  // The order the form holds now, as 下單 would make it; FALSE without a form.
  virtual BOOL GetCurrentOrder(COrder* pOrder) = 0;

 protected:
  ~CTradeBarCtxInterface() = default;
};

// The bar's active deal helper: it takes an order into the form and hears service changes.
class CDealHelper {
 public:
  virtual BOOL LoadOrder(int nFlag, COrder* pOrder) = 0;
  virtual void OnServiceChanged(const std::string& strServiceId, BOOL bConnected, int nFlag) = 0;

 protected:
  ~CDealHelper() = default;
};

// The form's controls.
enum TradeBarControlId : UINT {
  IDC_TRADEBAR_MARKET = 6801,
  IDC_TRADEBAR_ACCOUNT = 6802,
  IDC_TRADEBAR_BUY = 6803,
  IDC_TRADEBAR_SELL = 6804,
  IDC_TRADEBAR_SYMBOL = 6805,
  IDC_TRADEBAR_PRICE = 6806,
  IDC_TRADEBAR_PRICE_TYPE = 6807,
  IDC_TRADEBAR_VOLUME = 6808,
  IDC_TRADEBAR_UNIT = 6809,
  IDC_TRADEBAR_OFFSET = 6810,
  IDC_TRADEBAR_COND = 6811,
  IDC_TRADEBAR_SEND = 6812,
  IDC_TRADEBAR_STATUS = 6813,
};

// What the form holds, as the customer entered it (texts as typed; indexes of the choices).
struct TradeBarEntry {
  int nProduct = 0;     // the market choice: 0 stocks, 1 futures, 2 options, 3 Hong Kong
  std::string strAccount;
  int nSide = 'N';      // 'B', 'S', 'N'
  std::string strSymbol;
  std::string strPrice;
  int nPriceType = 0;   // 0 limit, 1 market
  std::string strVolume;
  int nOffset = 0;      // futures and options: 0 new, 1 close, 2 day trade, 3 automatic
  int nCond = 0;        // 0 ROD, 1 IOC, 2 FOK
};

class CTradeBar {
 public:
  CTradeBar();
  ~CTradeBar();
  CTradeBar(const CTradeBar&) = delete;
  CTradeBar& operator=(const CTradeBar&) = delete;

  // ---- Market ----
  void SetTrade(int nTrade) { m_nTrade = nTrade; }
  int GetTrade() const { return m_nTrade; }
  // Switches the bar (and its form) to the market (the flag is the form's).
  void ChangeTrade(int nTrade, int nFlag);
  // The order kind of the bar's market: Hong Kong stocks (6) enter kind 4, futures and options
  // futures (1) or options (2) by the form's product, the others their own.
  int GetDealType() const;

  // ---- Window ----
  // The layout object of the bar (made by class name by the view; the bar owns nothing of it)
  // and the service it lays out for.
  void SetLayoutHandler(CObject* pLayout, const std::string& strServiceId);
  void EnableIndicator(BOOL bEnable) { m_bIndicator = bEnable; }
  // The service's trade kinds (bits: 1 stocks, 2 futures, 4 options, 16 overseas, 32 emerging),
  // the host (2 a trade pane, 3 the trade page, 4 its group 12) and whether it shows quotes.
  void SetSupportTrade(int nFlags) { m_nSupportTrade = nFlags; }
  int GetSupportTrade() const { return m_nSupportTrade; }
  void SetHostKind(int nKind) { m_nHostKind = nKind; }
  int GetHostKind() const { return m_nHostKind; }
  void EnableQuote(BOOL bEnable) { m_bQuote = bEnable; }
  // Makes the bar's window (the order form) in the parent, at its top left; FALSE when it could
  // not be made. The parent is the bar's owner: the form's notices (1335) go to it also when a
  // docking pane has taken the form in.
  BOOL TradeBarCreate(CWnd* pParent);
  // The window the bar was made in; null before TradeBarCreate or once it is gone.
  CWnd* GetOwner() const;
  // The form's size is fixed: its smallest and largest size are the same.
  void GetMinMaxSize(CSize& minSize, CSize& maxSize) const;
  // The bar's dialog of a template: the one form serves every template; FALSE without it.
  BOOL ChangeTradeBarDlg(UINT nDlgId);
  BOOL HasWindow() const;
  // The form's window (null before TradeBarCreate).
  CWnd* GetWnd() const;
  int GetHeight() const;
  // The market information of the service (the Hong Kong views reload it): the form's accounts.
  void SetupMarketInfo(CDealMgr* pDealMgr, const std::string& strServiceId);

  // ---- The form ----
  // Both null without a window.
  CTradeBarCtxInterface* GetActiveTradeDlgInterface();
  CDealHelper* GetActiveTradeDlgDealHelper();
  // The bar's own state in a page layout (its market); a bar without window has none.
  void DoPropExchange(CXTPPropExchange* pPX);

  // ---- The order of the form ----
  // The form's entry, and the order it makes (service, market, account, side, symbol, price
  // and type, volume in shares or contracts, open/close, time in force). A text that is no
  // number reads as none: the trading model's checks name what is missing.
  static void BuildOrder(const TradeBarEntry& entry, const std::string& strServiceId,
                         COrder& order);
  // The form's product choice of an order kind (0 stocks, 1 futures, 2 options, 3 Hong Kong).
  static int ProductOfDealType(int nDealType);
  // Shows what a send did with the order on the status line.
  void ShowSendResult(const COrder& order);

 private:
  int m_nTrade = 0;
  BOOL m_bIndicator = FALSE;
  int m_nSupportTrade = 0;
  int m_nHostKind = 0;
  BOOL m_bQuote = FALSE;
  std::string m_strServiceId;
  HWND m_hOwner = nullptr;
  std::unique_ptr<CTradeBarForm> m_pForm;
};
