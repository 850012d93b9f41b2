#pragma once
// The toolbar control that carries the main frame's notice window (the static 6300 of the easy
// toolbar): a click on the control is a click on the window, and the mouse going over the
// control and off it is told to the window as hover and leave.

#include "toolkit/ControlCustom.h"

class CNoticeToolbarControl : public CXTPControlCustom {
  DECLARE_DYNCREATE(CNoticeToolbarControl)

 public:
  static CNoticeToolbarControl* CreateNoticeControl(CWnd* pNoticeWnd);

  // WM_LBUTTONDOWN (0, 0) to the notice window while it exists.
  void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
  // WM_MOUSEHOVER when the control becomes selected, WM_MOUSELEAVE otherwise.
  void OnSetSelected(int bSelected) override;
  // 1 when the hover was told to the notice window, 0 otherwise.
  int NotifySelected(int bSelected);
};
