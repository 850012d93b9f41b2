#pragma once
// What the order bars of the trading model ask the program: a symbol search that fills an edit
// control, and whether the user may trade a symbol's exchange. The program lends the model one
// object for its life (CDealMgr::SetSymbolCallback); the model calls it from its own windows on
// the UI thread. The order of the operations is the one the model calls them by.

#include <string>

#include "win/Types.h"

class CWnd;

class ITradeSymbolCallback {
 public:
  // The search for an edit control (or none) owned by pOwner: TRUE with the chosen symbol's id and
  // information text.
  virtual BOOL SearchSymbol(CWnd* pEdit, CWnd* pOwner, const std::string& text,
                            std::string& symbolId, std::string& infoText) = 0;
  // The look-up's result; *pAuthorized 1 when the user may trade the symbol's exchange, else 0.
  virtual BOOL IsExchAuthorized(const std::string& symbolId, int* pAuthorized) = 0;
  virtual ~ITradeSymbolCallback() = default;
};
