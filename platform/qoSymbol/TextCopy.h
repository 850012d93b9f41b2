#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

namespace qosymbol::detail {

// Fills a fixed text field of a symbol record: cut to fit, the rest zero, always terminated.
template <std::size_t N>
void CopyText(char (&dst)[N], const std::string& src) {
  std::memset(dst, 0, N);
  std::memcpy(dst, src.data(), std::min(src.size(), N - 1));
}

}  // namespace qosymbol::detail
