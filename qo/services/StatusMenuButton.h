#pragma once
// The face of the status bar's drop-down menu button: its caption centred between the left
// margin and a 10-pixel arrow area that ends at the right margin, and a small downward arrow of
// black one-pixel lines inside that area (none when the button is too narrow for it).

#include <string>

#include "win/Geometry.h"

class CDC;

inline constexpr int kStatusMenuArrowWidth = 10;

// The arrow area of a button rectangle; empty when narrower than the arrow's width.
CRect GetStatusMenuArrowRect(const CRect& rc, int nLeftMargin, int nRightMargin);
void DrawStatusMenuButton(CDC* pDC, const CRect& rc, const std::string& caption, int nLeftMargin,
                          int nRightMargin);
