#pragma once
// Option and warrant figures are read from the symbol key library on the UI thread; there is no
// calculation pool. What remains is the test for warrant symbols.

class CWarrantCalcEngine {
 public:
  // Type 1, subtype 2.
  static bool IsWarrantSymbol(int nSymbolType, int nSubType) {
    return nSymbolType == 1 && nSubType == 2;
  }
};
