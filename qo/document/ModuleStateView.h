#pragma once
// What the navigation history asks of a module view that keeps a state of its own when its
// page is left, so that going back shows it as it was: the Hong Kong module views, the
// time-and-sales base modules and the money-market rate modules implement it in their folders.

#include <string>

#include "win/Types.h"

class IModuleStateView {
 public:
  // How the state travels with the address: as the address's extra text, or as the symbol in
  // its parameter part.
  static constexpr int kStateInExtra = 1;
  static constexpr int kSymbolInParam = 2;

  virtual int GetStateKind() const = 0;
  // kStateInExtra: the state text (empty while the view has none).
  virtual void GetStateText(std::string& text) = 0;
  // kSymbolInParam: TRUE with the active symbol.
  virtual BOOL GetStateSymbol(std::string& symbol) = 0;

 protected:
  ~IModuleStateView() = default;
};
