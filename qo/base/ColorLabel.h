#pragma once
// CColorLabel: a static text in a colour of its own over a transparent background, so the
// dialog behind it shows through. The owning dialog gives both colours when it makes the label.

#include "win/Controls.h"

class CColorLabel : public CStatic {
 public:
  CColorLabel(COLORREF clrText = 0, COLORREF clrBackground = 0);

  void SetColors(COLORREF clrText, COLORREF clrBackground);
  COLORREF GetTextColor() const { return m_clrText; }
  COLORREF GetBackgroundColor() const { return m_clrBackground; }
  // Repaints the label at once with the text (and the part of the parent beneath it).
  void SetTextNow(const std::string& text);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;

 private:
  COLORREF m_clrText;
  COLORREF m_clrBackground;
};
