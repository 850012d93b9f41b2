#pragma once
// A hub link that finds nothing: no window, no values or texts, no managers, ids as given. A test
// derives from it and answers only what it needs.

#include <string>

#include "qo/base/StockMgrLink.h"

class CNullStockMgrLink : public IStockMgrLink {
 public:
  CWnd* GetHubWnd() override { return nullptr; }
  BOOL LookUpSymbolValue(int, const std::string&, const std::string&, long&) override {
    return FALSE;
  }
  CQOTitleMgr* GetTitleMgr() const override { return nullptr; }
  BOOL LookUpSymbolGetString(int, const std::string&, const std::string&, std::string&) override {
    return FALSE;
  }
  std::string HandleDefaultExchangeSymbol(const std::string& id) override { return id; }
  CQOSymbolListMgr* GetSymbolListMgr() const override { return nullptr; }
  CSymbolTableMgr* GetSymbolTableMgr() const override { return nullptr; }
};
