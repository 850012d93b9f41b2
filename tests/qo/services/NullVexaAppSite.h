/*
 * Answers the IVexaAppSite calls with fixed neutral values: an empty string, FALSE, zero or a null
 * pointer. It keeps no state, so the order of calls does not matter.
 */
#pragma once
// The host's site with nothing behind it: every call answers nothing. Tests derive from it and
// override what they watch.

#include <string>

#include "qo/services/VexaAppSite.h"

struct CNullVexaAppSite : IVexaAppSite {
  std::string GetHostAppValue(const std::string&) override { return {}; }
  BOOL HasStockMgr() override { return FALSE; }
  IVexaFontService* GetHostFontService() override { return nullptr; }
  IVexaColorService* GetHostColorService() override { return nullptr; }
  // The two int references stay unwritten, as do the string references of the other FALSE answers,
  // so after the call a caller still sees its own earlier values.
  BOOL LookupSymbolType(const std::string&, int&, int&) override { return FALSE; }
  BOOL DoSymbolSearch(HWND, std::string&, std::string&) override { return FALSE; }
  BOOL DoSymbolListEdit(HWND, void*) override { return FALSE; }
  void DoSymbolAdd(HWND, const std::string&, BOOL) override {}
  int GetLoginMgrState() override { return 0; }
  int MapTradeMarket(int, int) override { return 0; }
  BOOL ResolveSymbolInput(HWND, const std::string&, std::string&, std::string&) override {
    return FALSE;
  }
  // The colour array is not touched either: what the caller put there stays.
  void LoadSelectSymbolColors(int, COLORREF*, int) override {}
  std::string GetMainTradeUid(const std::string&) override { return {}; }
  int RunHtmlMessage(const VexaHtmlMessage&) override { return 0; }
  BOOL RunMenuHandler(const CRuntimeClass*, const std::string&, const std::string&) override {
    return FALSE;
  }
};
