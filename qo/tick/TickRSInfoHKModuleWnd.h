#pragma once
// The first tab of the Hong Kong page's first tab container: the rise-and-fall information
// table, with its pane found past the container and its scroll bar in the 16 pixels at the
// right edge (just outside the window in the frame's display mode 2).
//
// UI thread only.

#include "qo/tick/TickHKModuleWnd.h"
#include "qo/tick/TickRSInfoWnd.h"

class CTickRSInfoHKModuleWnd : public CTickHKModuleWndT<CTickRSInfoWnd, true> {
  DECLARE_DYNCREATE(CTickRSInfoHKModuleWnd)

 public:
  void GetSideColumnRect(CRect* pRect) override;
  // The base's table with room for the 16-pixel scroll bar only (the module frame draws the
  // outline the base leaves room for).
  void GetTableRect(CRect* pRect, CDC* pDC, BOOL bWhole) override;
};
