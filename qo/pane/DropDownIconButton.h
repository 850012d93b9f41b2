#pragma once
// An icon button with a small down arrow at its right edge: the page dialogs' view-style button,
// whose command opens a menu (the owner shows it). It repaints at once on mouse moves, focus
// and colour changes so that the arrow never lags behind the face.

#include "qoUI/QOIconButton.h"

class CDropDownIconButton : public CQOIconButton {
  DECLARE_DYNAMIC(CDropDownIconButton)

 public:
  // The arrow for an item rectangle: a triangle 7 pixels wide and 4 high pointing down, its tip
  // at (right - 6, (top + bottom) / 2), in the window-text colour.
  static void DrawArrow(CDC* pDC, const CRect& rcItem);

  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  void OnSysColorChange() override;

 protected:
  void DrawButton(CDC* pDC, const CRect& rc) override;
};
