#pragma once
// The number texts of the panes' cells and charts: an integer value in units of 10^-decimals
// shown with a display precision of its own, and the trimming of such texts.

#include <cstdint>
#include <string>

// out = value / 10^nDecimals (decimals outside 0 to 9 divide by 1) with min(nPrecision, 4)
// decimals (a negative precision counts as 0), rounded half away from zero; at most 127
// characters, as the cells' buffers hold. With a base other than 10 the decimal point becomes
// "*", the mark of a price in another base.
void FormatNumberText(int64_t value, int nBase, int nDecimals, int nPrecision, std::string& out);

namespace number_text {
// Only for a text with more than two characters after its ".": "00" at its end is dropped, else
// a single "0" ("1.2500" -> "1.25", "1.230" -> "1.23"; "1.20" and "12" stay). Not the value
// formatting's trimming (qo/base/ValueFormat.h), which drops every trailing zero.
void TrimTrailingZeros(std::string& text);
}  // namespace number_text
