#pragma once
// Internal to the quote sources: a text helper and a colour slot several of them share. Not for
// callers of the quote windows.

#include <cstdio>
#include <string>

namespace bidask::detail {

// Colour slot of the window background.
inline constexpr int kSlotBackground = 20;

// One number through a printf format with a single floating conversion.
inline std::string Format(const char* format, double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

}  // namespace bidask::detail
