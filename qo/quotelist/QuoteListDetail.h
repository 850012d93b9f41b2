#pragma once
// Internal to the qo/quotelist sources: what several of them share. Not for callers.

#include "qo/pane/PaneShared.h"

namespace quotelist::detail {

// The engine's mark of a missing value.
inline constexpr double kNoDouble = -2147483648.0;

using pane::shared::Service;

}  // namespace quotelist::detail
