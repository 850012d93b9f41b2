#pragma once
// A tool point as the drawing tools store it: the bar's date and time, the value and the bar
// position (-1 when the point is not placed).

#include <cstdint>

struct ToolItemAnchor {
  int32_t nDate = 0;
  int32_t nTime = 0;
  double dValue = 0.0;
  int32_t nBarPos = 0;
};
