#pragma once
// The trading model's button painter: the push buttons the trading screens draw themselves
// (inside grid cells, on the trade bar) share one look, a light gradient face with a raised
// frame, sunken while pressed.

#include "win/Geometry.h"
#include "win/Types.h"

class CDC;

class CQotButtonTheme {
 public:
  // Paints a button into rc: bFramed draws the frame, bPressed the sunken look, bEnabled the
  // face of an enabled button (a disabled one is flat grey), bHot a lighter face.
  static void DrawQotButton(CDC* pDC, const CRect& rc, int bFramed, int bPressed, int bEnabled,
                            int bHot);

  // The faces of the trading screens' tab strips: normal, pushed, highlighted, selected.
  static const COLORREF clrBack2;
  static const COLORREF clrBackPushed2;
  static const COLORREF clrBackHilite2;
  static const COLORREF clrChecked2;
};
