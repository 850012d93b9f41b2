#pragma once
// What the program lends the trading model's order bars (ITradeSymbolCallback): the symbol
// search for an edit control and the exchange authorisation of a symbol. The frame manager
// makes one for its life and hands it to the model. Stateless.

#include <string>

#include "qoTrade/SymbolCallback.h"

class CTradeSymbolCallback : public ITradeSymbolCallback {
 public:
  CTradeSymbolCallback() = default;
  // The program's symbol search for an edit control: FALSE for an edit without a window; an
  // empty text is the edit's own; on success the outputs and the edit show the chosen symbol.
  BOOL SearchSymbol(CWnd* pEdit, CWnd* pOwner, const std::string& text, std::string& symbolId,
                    std::string& infoText) override;
  // The hub's look-up of the symbol's exchange (its symbol-table text 112): *pAuthorized 1
  // when the user may see that exchange and its login record, when kept, is enabled; else 0.
  // The look-up's answer: FALSE for a symbol the table does not know, or without a hub.
  BOOL IsExchAuthorized(const std::string& symbolId, int* pAuthorized) override;
  ~CTradeSymbolCallback() override = default;
};
