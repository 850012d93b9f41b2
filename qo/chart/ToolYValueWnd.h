#pragma once
// The small popup beside a chart's axis that shows the value or time under the drawing tool's
// cursor: its window text in a font given by the chart, on a box sized to the text. A chart that
// gives it no colours gets those of its main frame's colour table (background slot 20, text slot
// 272, no frame); outside a main frame such a popup paints nothing.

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
  // Keeps the font and gives the bare extent of the window text in it (empty without a font).
  void CalcTextRect(CFont* pFont, RECT* pOut);
  // Keeps the font, resizes the popup to its text and repaints.
  void SetFontAndFit(CFont* pFont);
  void SetColors(COLORREF clrText, COLORREF clrBack) {
    m_clrText = clrText;
    m_clrBack = clrBack;
    m_bOwnColours = true;
  }
  CFont* GetTextFont() const { return m_pFont; }

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override { return TRUE; }

 private:
  CFont* m_pFont = nullptr;  // not owned
  COLORREF m_clrText = 0;
  COLORREF m_clrBack = 0xFFFFFF;
  bool m_bOwnColours = false;
};
