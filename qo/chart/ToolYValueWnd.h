#pragma once
// The small popup beside a chart's axis that shows the value or time under the drawing tool's
// cursor: its window text in a font given by the chart, on a framed box sized to the text.

#include "win/Geometry.h"
#include "win/Wnd.h"

class CFont;

class CToolYValueWnd : public CWnd {
  DECLARE_DYNAMIC(CToolYValueWnd)

 public:
  CToolYValueWnd() = default;

  // The extent of the window text in the font (the stored one when null), with a 2-pixel margin
  // each side.
  CRect CalcTextRect(CFont* pFont) const;
  // Keeps the font, resizes the popup to its text and repaints.
  void SetFontAndFit(CFont* pFont);
  void SetColors(COLORREF clrText, COLORREF clrBack) {
    m_clrText = clrText;
    m_clrBack = clrBack;
  }

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override { return TRUE; }

 private:
  CFont* m_pFont = nullptr;  // not owned
  COLORREF m_clrText = 0;
  COLORREF m_clrBack = 0xFFFFFF;
};
