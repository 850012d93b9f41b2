#pragma once
// The sector pane's charts paint through a bitmap of their client size, so a repaint does not
// flicker; where the bitmap cannot be made they draw on the screen.

#include <functional>

#include "win/Geometry.h"

class CDC;
class CPaintDC;

void PaintSectorChart(CPaintDC& paint, const CRect& client, const std::function<void(CDC*)>& draw);
