#pragma once
// A tool point as the drawing tools store it: the bar's date and time, the value and the bar
// position (the absolute bar index; -1 when not set). It locates points right of the newest bar,
// whose date and time do not exist yet.

#include <cstdint>

struct ToolItemAnchor {
  int32_t nDate = 0;
  int32_t nTime = 0;
  double dValue = 0.0;
  int32_t nBarPos = 0;

  bool operator==(const ToolItemAnchor&) const = default;
};
