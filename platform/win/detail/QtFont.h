#pragma once
// Private: the toolkit font that stands for a LOGFONT.

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <string_view>

#include "win/Gdi.h"

namespace win::detail {

struct GdiObj;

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

// Measuring through a font object: its realized font is found once and kept on the object (a
// font object's LOGFONT never changes, and a deleted object goes with its handle). They answer
// as GetFontMetrics and GetCharAdvances do for the object's LOGFONT, test font included.
TEXTMETRIC FontObjMetrics(const GdiObj& font);
// One advance per code point into out (room for text.size()).
void FontObjAdvances(const GdiObj& font, std::u32string_view text, int* out);
// What names the realized font of a LOGFONT or a font object: equal for fonts that draw the
// same, stable for the program's life.
const void* FaceKey(const LOGFONT& lf);
const void* FaceKey(const GdiObj& font);

}  // namespace win::detail
