#pragma once
// The mini quote and trade windows stand outside every main frame and keep a colour table of
// their own: CMiniTradeBaseWnd is their common base (its first operation gives that table, which
// GetFrameColorTable finds for any window inside them), CMiniTradeQuoteWnd the mini quote-and-
// trade window. The windows' contents come with the quick-trade screens; until then they are
// empty windows with their colour table.

#include "qo/base/AppWnd.h"
#include "qo/document/ColorScheme.h"
#include "win/Wnd.h"

class CMiniTradeBaseWnd : public CWnd, public IColorTableWnd {
 public:
  CMiniTradeBaseWnd();
  ~CMiniTradeBaseWnd() override;

  CColorScheme* GetColorTable() override { return &m_colors; }

 protected:
  CColorScheme m_colors;
};

class CMiniTradeQuoteWnd : public CMiniTradeBaseWnd {
 public:
  CMiniTradeQuoteWnd() = default;
  // A top-level tool window (hidden until shown) with the program's colour style.
  BOOL CreateWindowOf(CWnd* pOwner);
};
