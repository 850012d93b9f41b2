#pragma once
// The trading area's layout of one trading service: the layout document ("GroupDocs": the trade
// bar's template orders, the groups of tabbed views, each view's class and settings) and the menu
// document ("TradeMenu"), both as the trading model cuts them for the service's trade kinds. It
// also keeps the orders the order-entry views of the layout hold apart from it: the template
// orders of the trade bar are blanked, and the rows of the order baskets are saved in a document
// of their own ("QotOrders", or the main frame's "TradeAppProp" / "Property") when trading stops
// and merged back, for the accounts of the current service only, when it starts again.

#include <memory>
#include <string>
#include <vector>

#include "toolkit/PropExchange.h"

class CUserRegConfig;

class CTradeLayout : public CXTPPropExchangeXMLNode {
 public:
  explicit CTradeLayout(BOOL bLoading = TRUE);
  ~CTradeLayout() override;

  // Loads the service's layout and menu for the trade kinds (service-type flags); the layout's
  // "SupportTrade" replaces the flags when it names them. TRUE at once when the same flags and
  // service were loaded last; FALSE (the object unchanged) when either text is missing or bad.
  BOOL Load(int nFlags, const std::string& tsid);
  int GetLayoutKind() const { return m_nLayoutKind; }
  int GetSupportTrade() const { return m_nSupportTrade; }
  const std::string& GetServiceId() const { return m_strServiceId; }
  CXTPPropExchangeXMLNode* GetMenuDocument() const { return m_pMenuDoc.get(); }

  // The saved orders: restore (bRestore) or save, in the main frame's registry configuration
  // (null: the file "QotOrders" of the program's folder). FALSE when nothing was read or
  // written: no active service, a service without accounts, an unreadable document.
  BOOL ExchangeOrders(BOOL bRestore, CUserRegConfig* pConfig);
  BOOL SaveOrders(CUserRegConfig* pConfig);
  BOOL RestoreOrders(CUserRegConfig* pConfig);

 protected:
  // Where the texts and the accounts come from: the trading model (tests give their own).
  virtual std::string GetLayoutText(int nFlags, const std::string& tsid);
  virtual std::string GetMenuText(int nFlags, const std::string& tsid);
  // The account ids of the active service; FALSE when there is no active service.
  virtual BOOL GetServiceAccounts(std::vector<std::string>& accounts);
  // The default side of the trade default setting ('N' without one).
  virtual int GetDefaultSide();
  // The saved-orders file: "QotOrders" in the program's folder.
  virtual std::string GetOrdersFilePath();

 private:
  int m_nSupportTrade = -1;
  int m_nLayoutKind = -1;
  std::string m_strServiceId;
  std::unique_ptr<CXTPPropExchangeXMLNode> m_pMenuDoc;
};
