#pragma once
// A title label that keeps to the system's colours: button text on the button face, grey text
// when disabled. Used by the edition's futures and options pages and the mode tool dialogs.

#include "qo/report/TitleLabel.h"

class CSystemColorLabel : public CTitleLabel {
 public:
  CSystemColorLabel() = default;
  ~CSystemColorLabel() override = default;

  // The reflected control-colour message: the colours, a transparent background and the null
  // brush.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The colours of the state (text, background).
  COLORREF GetTextColorOf(BOOL bEnabled) const;
  COLORREF GetBackColor() const;
};
