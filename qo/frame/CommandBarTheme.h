#pragma once
// The program's looks of its command bars, on the toolkit's ribbon theme: the theme of all
// command bars (the frame manager sets it program-wide), and the two looks of a main frame's
// group-view tool bar (bar 1013, "GroupView"): plain for the layout's "BmpBar" 2, a gradient for
// any other value.

#include "toolkit/Office2007Theme.h"

// The program-wide theme of the command bars. A popup bar whose control asks for the framed
// look (xtpFlagPopupFramed) shows its items on colour 43 inside a frame of colour 30, with the
// popup's side separator, and colour 30 around the items. The toolkit here has none of the
// ribbon's options the theme would set.
class CQOCommandBarTheme : public CXTPRibbonTheme {
  DECLARE_DYNCREATE(CQOCommandBarTheme)

 public:
  void FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar) override;
  // The plain paint manager's, not the ribbon theme's.
  CSize DrawControlToolBarParent(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
  // Whether the bar takes the framed popup fill.
  static BOOL IsFramedPopup(CXTPCommandBar* pBar);
};

// The group-view tool bar for "BmpBar" 2: buttons of caption style show their caption only,
// others their icon only, each in a size of its own.
class CGroupBarTheme : public CXTPRibbonTheme {
  DECLARE_DYNCREATE(CGroupBarTheme)

 public:
  // The icon size the bar's buttons measure with (the bars carry no images: nothing is drawn of
  // an icon).
  CSize m_szIcon{16, 16};

  CSize DrawControlToolBarParent(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
  // No border around the bar's controls.
  CRect GetCommandBarBorders(CXTPCommandBar* pBar) override;

 protected:
  // (icon + 2 or text + 4, the larger) x (icon + 2 or text + 6, the larger) for captions;
  // the icon + (2, 2) otherwise.
  virtual CSize ButtonSize(CXTPControl* pControl) const;
  virtual void DrawButton(CDC* pDC, CXTPControl* pControl);
};

// The group-view tool bar for any other "BmpBar": a vertical gradient with fine lines across.
class CGroupBarGradientTheme : public CGroupBarTheme {
  DECLARE_DYNCREATE(CGroupBarGradientTheme)

 public:
  // The gradient's colours: the trading model's colours 4 (top) and 6 (bottom).
  static constexpr int kTopColorIndex = 4;
  static constexpr int kBottomColorIndex = 6;
  CGroupBarGradientTheme();
  COLORREF m_clrTop;
  COLORREF m_clrBottom;
  static constexpr COLORREF kLineTop = RGB(74, 111, 165);
  static constexpr COLORREF kLineBottom = RGB(122, 149, 187);

  // A top-docked bar: the gradient, then a 1-pixel line every 3 pixels from top + 1, each line
  // blended from kLineTop (weight 1 - (y - top) / (bottom - top)) and kLineBottom.
  void FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar) override;
  // The colour of the line at y of a bar from top to bottom.
  static COLORREF LineColor(int y, int top, int bottom);
  // Floating: 1 on every side; docked at the top: 5 above and below; elsewhere none.
  CRect GetCommandBarBorders(CXTPCommandBar* pBar) override;

 protected:
  // text + 7 wide for captions; the icon + (5, 2) otherwise.
  CSize ButtonSize(CXTPControl* pControl) const override;
  // The trading screens' push button (CQotButtonTheme) under the caption, in the text colour
  // of the button's state (colour 40 disabled, 44 pressed, 46 or 47 checked, 45 hot).
  void DrawButton(CDC* pDC, CXTPControl* pControl) override;
};
