#pragma once
// What the mini quote windows' children ask of the quote strip that holds them, beside the
// symbol, settings and buffer they get through the tick-pane interface (qo/tick/TickPaneHost.h).
// The strip (CMiniTradeQuoteWnd) implements it; the children find it by walking up their parent
// windows, so they need no header of the strip.

class CColorScheme;
class CWnd;

class IMiniQuoteHost {
 public:
  // The strip window itself; its parent is the mini quote window that takes the orders of
  // price double clicks (message 1335, code -11).
  virtual CWnd* GetMiniQuoteWnd() = 0;
  // The strip's colour table; null when it has none.
  virtual CColorScheme* GetMiniQuoteColorTable() = 0;

 protected:
  ~IMiniQuoteHost() = default;
};
