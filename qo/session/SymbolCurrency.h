#pragma once
// The currency code of a trading symbol, from the quote engine's symbol data.

#include <string>

// The currency of the symbol as the service trades it: a symbol without a "." is first turned
// into the engine's id (kind 1: the listed market, then the over-the-counter one; other kinds:
// any market); the code the symbol table keeps for it. Empty when a text is empty or the symbol
// is unknown. The result is also put in out.
std::string& GetSymbolCurrency(std::string& out, const std::string& serviceId, int nKind,
                               const std::string& symbol);
