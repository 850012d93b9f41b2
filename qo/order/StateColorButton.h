#pragma once
// CStateColorButton: the keep-orders box of the strategy order view and the order baskets. Its
// colours are read from the system when it is made: button text on the button face while enabled,
// grey text on the button face while disabled. It answers its own colour question with the
// enabled text and background colours on a transparent background and the null brush, so the
// view's gradient shows through; the parent's colour question keeps its default handling.

#include "win/Controls.h"

class CStateColorButton : public CButton {
 public:
  CStateColorButton();

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  COLORREF m_clrText;
  COLORREF m_clrBack;
  COLORREF m_clrTextDisabled;
  COLORREF m_clrBackDisabled;
};
