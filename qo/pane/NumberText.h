#pragma once
// The number texts of the panes' cells: an integer value in units of base^-decimals shown with a
// display precision of its own.

#include <cstdint>
#include <string>

// out = value / base^nDecimals with nPrecision decimals (a negative precision counts as 0),
// rounded half away from zero; at most 127 characters, as the cells' buffers hold.
void FormatNumberText(int64_t value, int nBase, int nDecimals, int nPrecision, std::string& out);
