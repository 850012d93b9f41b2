#pragma once
// Private: the toolkit font that stands for a LOGFONT.

#include <QFont>

#include "win/Gdi.h"

namespace win::detail {

// Antialiasing off; the pixel size follows lfHeight (character height when negative, cell
// height when positive). Known faces of the original system map to installed ones.
QFont MakeQFont(const LOGFONT& lf);

}  // namespace win::detail
