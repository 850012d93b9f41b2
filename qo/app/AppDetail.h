#pragma once
// Internal to the application sources: resource numbers several of them share.

#include "win/Types.h"

namespace app::detail {

// The application title of the resource library.
inline constexpr UINT kAppTitleText = 57344;

}  // namespace app::detail
