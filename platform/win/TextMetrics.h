#pragma once
// The one place where text is measured. By default the real fonts answer; tests switch to a
// fixed test font so layouts come out the same on every machine:
//   H      = |lfHeight|, or 12 when lfHeight is 0 (the cell height, no leading)
//   narrow = lfWidth when set, else H / 2 (at least 1): ASCII and every other narrow character
//   wide   = 2 x narrow: CJK ideographs, kana, hangul, full-width forms and other wide characters
//   ascent = H - H / 4, descent = H / 4; average width = narrow, maximum width = wide
// Weight, italics and face do not change the test font's sizes. Drawing with the test font
// paints each visible character as a solid box from its cell's left edge, one pixel narrower
// than its advance (at least 1), from the cell top down to the baseline; spaces stay empty.

#include <string>
#include <string_view>
#include <vector>

#include "win/Gdi.h"
#include "win/Geometry.h"

namespace win {

void UseTestFontMetrics(bool on);
bool IsUsingTestFontMetrics();

// tmHeight, tmAscent, tmDescent, leading, widths and weight of the font.
TEXTMETRIC GetFontMetrics(const LOGFONT& lf);
// Advance of one character (a code point).
int GetCharAdvance(const LOGFONT& lf, char32_t ch);
// Width of a UTF-8 text (the sum of its characters' advances) and the font height.
CSize GetTextSize(const LOGFONT& lf, std::string_view utf8);
// One advance per code point of the UTF-8 text.
std::vector<int> GetCharAdvances(const LOGFONT& lf, std::u32string_view text);

// True for characters that take a double-width cell (the test font's wide class).
bool IsWideChar(char32_t ch);

// UTF-8 to code points; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
// The same into out, which has room for utf8.size() code points; answers how many it wrote.
size_t DecodeUtf8(std::string_view utf8, char32_t* out);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace win
