#pragma once
// Internal to the toolkit's sources: drawing defaults more than one part uses.

#include "win/Gdi.h"

namespace toolkit::detail {

// The system's dialog font, which bars and tabs start with.
inline LOGFONT DefaultFont() {
  LOGFONT lf{};
  ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
  return lf;
}

// Caption buttons of floating and docked panes: their size and the gap between them.
constexpr int kButtonSize = 14;
constexpr int kButtonGap = 2;

}  // namespace toolkit::detail
