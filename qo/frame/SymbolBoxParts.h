#pragma once
// Internal to the symbol boxes' sources: what the combo boxes, the edition's box and the edit
// box share.

#include "qo/services/SysParam.h"
#include "win/Gdi.h"

namespace symbolbox::detail {

// The toolbar that floats a symbol box on demand; it goes again when its box loses the focus.
constexpr UINT kFloatingSymbolBar = 7000;
// Where the names of the drop-down's rows start: the width of a long symbol text.
constexpr char kNameColumnText[] = "XXXXXXXXXXX.XX";
constexpr COLORREF kNameColour = RGB(0, 0, 255);

// The system parameter "RemRecentSymbol": typing opens the drop-down while it is non-zero.
inline int RemRecentSymbol() {
  CSysParam* params = GetSysParam();
  return params ? params->GetRemRecentSymbol() : 1;
}

}  // namespace symbolbox::detail
