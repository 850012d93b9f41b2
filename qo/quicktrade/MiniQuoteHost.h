#pragma once
// What the mini quote windows' children ask of the quote strip that holds them: the window that
// takes their orders, its colours, and the symbol, settings and buffer of a child that sits in
// the strip itself (the strip is no tick pane; the tab container asks it the same way). The
// strip (CMiniTradeQuoteWnd) implements it; the children find it by walking up their parent
// windows, so they need no header of the strip.

class CColorScheme;
class CDC;
class CStockKey;
class CTickModeData;
class CWnd;

class IMiniQuoteHost {
 public:
  // The strip window itself; its parent is the mini quote window that takes the orders of
  // price double clicks (message 1335, code -11).
  virtual CWnd* GetMiniQuoteWnd() = 0;
  // The strip's colour table; null when it has none.
  virtual CColorScheme* GetMiniQuoteColorTable() = 0;
  // The strip's current symbol key, its settings and the buffer all strips share; null when
  // there is none.
  virtual CStockKey* GetMiniQuoteKey() = 0;
  virtual CTickModeData* GetMiniQuoteModeData() = 0;
  virtual CDC* GetMiniQuoteBufferDC(int nWidth, int nHeight, int nFlag) = 0;

 protected:
  ~IMiniQuoteHost() = default;
};
