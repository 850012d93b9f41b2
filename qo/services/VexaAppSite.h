#pragma once
// What the host object needs of the frame manager beyond the frame manager's base: the
// application values, the font and colour services, the stock manager's symbol table and symbol
// lists. The frame manager implements it (its owners sit above this folder).

#include <string>

#include "win/Types.h"

class CRuntimeClass;
class IVexaColorService;
class IVexaFontService;

// One HTML message dialog: a page address or an HTML text (the text wins when both are set),
// its caption (none when empty), button mode (1 OK and Cancel, 0 OK alone) and size (0: its own).
struct VexaHtmlMessage {
  HWND hParent = nullptr;
  std::string url, html, caption;
  int nButtonMode = 1;
  int nWidth = 0, nHeight = 0;
};

class IVexaAppSite {
 public:
  // CqoApp::GetAppValue.
  virtual std::string GetHostAppValue(const std::string& key) = 0;
  // The quote engine's stock manager exists (the login is asked only then).
  virtual BOOL HasStockMgr() = 0;
  virtual IVexaFontService* GetHostFontService() = 0;
  // Of main frame 0; null without one.
  virtual IVexaColorService* GetHostColorService() = 0;
  // Fields 110 and 111 of the symbol in the stock manager's symbol table; FALSE when unknown.
  virtual BOOL LookupSymbolType(const std::string& symbol, int& nType, int& nSubType) = 0;
  // The symbol search dialog over the owner with the initial text; FALSE when cancelled or when
  // the stock manager's list manager or symbol table is missing.
  virtual BOOL DoSymbolSearch(HWND hOwner, std::string& id, std::string& name) = 0;
  // The symbol-list editing dialog; TRUE when the lists changed.
  virtual BOOL DoSymbolListEdit(HWND hOwner, void* pList) = 0;
  // The add-symbol dialog, or the group chooser when bToGroup.
  virtual void DoSymbolAdd(HWND hOwner, const std::string& symbols, BOOL bToGroup) = 0;
  // The state of the session manager that decides the login (0: none or not logged in).
  virtual int GetLoginMgrState() = 0;
  // The trade market index of a symbol type and sub type.
  virtual int MapTradeMarket(int nType, int nSubType) = 0;
  // A typed symbol text through the symbol search: TRUE with the chosen id and its display text
  // ("id name"); FALSE when it names no symbol or the search is cancelled.
  virtual BOOL ResolveSymbolInput(HWND hOwner, const std::string& text, std::string& id,
                                  std::string& name) = 0;
  // The colours of a selection list of main frame 0's colour scheme; nothing without one.
  virtual void LoadSelectSymbolColors(int nCount, COLORREF* pColors, int nList) = 0;
  // The main UID the UID records of the trading service hold; empty without them.
  virtual std::string GetMainTradeUid(const std::string& tsid) = 0;
  // The HTML message dialog, run modally; its end code.
  virtual int RunHtmlMessage(const VexaHtmlMessage& message) = 0;
  // Runs a trade-menu handler of the class (a menu custom handler) for one click with its
  // parameter and the trading service; FALSE when the class makes no such handler.
  virtual BOOL RunMenuHandler(const CRuntimeClass* pClass, const std::string& param,
                              const std::string& tsid) = 0;

 protected:
  ~IVexaAppSite() = default;
};
