#pragma once
// The mini quote and trade windows stand outside every main frame: CMiniTradeBaseWnd is their
// common base, whose first operation gives the colour table that GetFrameColorTable finds for
// any window inside them. The quote strip (MiniTradeQuoteWnd.h) builds on it.

#include "qo/base/AppWnd.h"
#include "qo/document/ColorScheme.h"
#include "win/Wnd.h"

class CMiniTradeBaseWnd : public CWnd, public IColorTableWnd {
  DECLARE_DYNCREATE(CMiniTradeBaseWnd)

 public:
  CMiniTradeBaseWnd();
  ~CMiniTradeBaseWnd() override;

  // The colour table of the program's first main frame; while none is open, the window's own
  // table of the current colour style.
  CColorScheme* GetColorTable() override;

 protected:
  CColorScheme m_colors;
};
