#pragma once
// CActReportWnd: the hidden child window (id 336) of the frame manager that receives the pushed
// order and deal reports of the trade integration and hands each order to the frame manager's
// active-report warnings. The pushed reports themselves come with the trade integration; until
// then the window exists and receives nothing.

#include "win/Wnd.h"

class CActReportWnd : public CWnd {
 public:
  static constexpr UINT kWindowId = 336;
  // A hidden child of the parent.
  BOOL CreateHidden(CWnd* pParent);
};
