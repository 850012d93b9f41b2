#pragma once
// The market-data hub as the layers under it reach it: the window the service managers send
// their notices to, a symbol's value and the title manager. The hub's library tells where the
// program's hub is; while there is none, there is no window and nothing is found.

#include <string>

#include "win/Types.h"

class CQOSymbolListMgr;
class CQOTitleMgr;
class CWnd;

class IStockMgrLink {
 public:
  virtual CWnd* GetHubWnd() = 0;
  // A value of a symbol from the symbol table; TRUE with the value.
  virtual BOOL LookUpSymbolValue(int nKind, const std::string& symbol, const std::string& extra,
                                 long& nValue) = 0;
  virtual CQOTitleMgr* GetTitleMgr() const = 0;
  // The hub's symbol-list manager; null while it has none.
  virtual CQOSymbolListMgr* GetSymbolListMgr() const { return nullptr; }
  // The host of the data service's web pages, after a change of server group.
  virtual void SetHtmlHost(const std::string& host) { (void)host; }

 protected:
  ~IStockMgrLink() = default;
};

// The program's hub and its window; null when there is none.
IStockMgrLink* GetStockMgrLink();
CWnd* GetStockMgrWnd();
void SetStockMgrLinkSource(IStockMgrLink* (*pfnSource)());
