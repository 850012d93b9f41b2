#pragma once
// Private: the toolkit font that stands for a LOGFONT.

#include <QFont>
#include <QGlyphRun>
#include <QList>

#include "win/Gdi.h"

namespace win::detail {

// Antialiasing off; the pixel size follows lfHeight (character height when negative, cell
// height when positive). Known faces of the original system map to installed ones.
QFont MakeQFont(const LOGFONT& lf);
// The same font, made once per LOGFONT and kept.
QFont RealizedQFont(const LOGFONT& lf);

// One character laid out alone in the font, as QPainter::drawText lays it out (fallback faces
// included), with its baseline at y = 0: drawing these runs skips shaping the character again.
struct CharGlyphs {
  QList<QGlyphRun> runs;
};
// Kept per font and character; the reference stays valid.
const CharGlyphs& RealizedCharGlyphs(const LOGFONT& lf, char32_t ch);

}  // namespace win::detail
