#pragma once
// The order bar of the order-entry views: the trading model's order form (its dialogs, checks,
// confirmation and signing) hosted as a child window at the top of a view. The form itself is
// not on this machine yet: the bar keeps its market and reports "not available" when a view asks
// it to make its window, so the views run without a bar (every bar step first asks HasWindow).
//
// Markets (SetTrade): 0 stocks, 1 futures and options, 4 the board market of the Hong Kong
// edition, 5 emerging stocks, 6 Hong Kong stocks. GetDealType is the order kind the bar enters.

#include <string>

#include "win/Types.h"

class CDealMgr;
class COrder;
class CObject;
class CWnd;
class CXTPPropExchange;

// The bar's active order dialog as the views tell it things.
class CTradeBarCtxInterface {
 public:
  virtual void SetViewType(int nViewType) = 0;
  virtual void SetCreditType(int nCreditType, int nFlag) = 0;
  virtual void Reload() = 0;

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

class CTradeBar {
 public:
  CTradeBar() = default;
  CTradeBar(const CTradeBar&) = delete;
  CTradeBar& operator=(const CTradeBar&) = delete;

  // ---- Market ----
  void SetTrade(int nTrade) { m_nTrade = nTrade; }
  int GetTrade() const { return m_nTrade; }
  // Switches the bar to the market (the flag is the form's).
  void ChangeTrade(int nTrade, int nFlag);
  // The order kind of the bar's market: Hong Kong stocks (6) enter kind 4, the others their own.
  int GetDealType() const;

  // ---- Window ----
  // The layout object of the bar (made by class name by the view; the bar owns nothing of it)
  // and the service it lays out for.
  void SetLayoutHandler(CObject* pLayout, const std::string& strServiceId);
  void EnableIndicator(BOOL bEnable) { m_bIndicator = bEnable; }
  // Makes the bar's window in the parent: FALSE with a "not available" log while the trading
  // model has no order form.
  BOOL TradeBarCreate(CWnd* pParent);
  BOOL HasWindow() const { return FALSE; }
  int GetHeight() const { return 0; }
  // The market information of the service (the Hong Kong views reload it).
  void SetupMarketInfo(CDealMgr* pDealMgr, const std::string& strServiceId);

  // ---- The form ----
  // Both may be null (no window, or no dialog active).
  CTradeBarCtxInterface* GetActiveTradeDlgInterface() { return nullptr; }
  CDealHelper* GetActiveTradeDlgDealHelper() { return nullptr; }
  // The bar's own state in a page layout; a bar without window has none.
  void DoPropExchange(CXTPPropExchange* pPX);

 private:
  int m_nTrade = 0;
  BOOL m_bIndicator = FALSE;
};
