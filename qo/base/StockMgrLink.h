#pragma once
// The market-data hub as the layers under it reach it: the window the service managers send
// their notices to, a symbol's value and text, the symbol list and table managers and the title
// manager. The hub's library tells where the program's hub is; while there is none, there is no
// window and nothing is found.

#include <string>

#include "win/Types.h"

class CQOSymbolListMgr;
class CQOTitleMgr;
class CSymbolTableMgr;
class CWnd;

class IStockMgrLink {
 public:
  virtual CWnd* GetHubWnd() = 0;
  // A value of a symbol from the symbol table; TRUE with the value.
  virtual BOOL LookUpSymbolValue(int nKind, const std::string& symbol, const std::string& extra,
                                 long& nValue) = 0;
  virtual CQOTitleMgr* GetTitleMgr() const = 0;
  // A text of a symbol from the symbol table by kind: 1 the id of a typed code (with an
  // optional exchange code), 2 its name; TRUE with the text.
  virtual BOOL LookUpSymbolGetString(int nKind, const std::string& symbol,
                                     const std::string& exchange, std::string& out) = 0;
  // The id as the symbol list manager completes it with the default exchange.
  virtual std::string HandleDefaultExchangeSymbol(const std::string& id) = 0;
  virtual CQOSymbolListMgr* GetSymbolListMgr() const = 0;
  virtual CSymbolTableMgr* GetSymbolTableMgr() const = 0;
  // The host of the data service's web pages, after a change of server group.
  virtual void SetHtmlHost(const std::string& host) { (void)host; }
  // The sales account ids read again (1: the report service has just connected).
  virtual int RefreshSalesAIDs(int nAfterConnect) {
    (void)nAfterConnect;
    return 0;
  }

 protected:
  ~IStockMgrLink() = default;
};

// The program's hub and its window; null when there is none.
IStockMgrLink* GetStockMgrLink();
CWnd* GetStockMgrWnd();
using StockMgrLinkSource = IStockMgrLink* (*)();
// Answers the source it replaces (a test puts it back after its own).
StockMgrLinkSource SetStockMgrLinkSource(StockMgrLinkSource pfnSource);
