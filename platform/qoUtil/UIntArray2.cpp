/*
 * Converts the list to and from comma-separated decimals. Zeros are kept as numbers, and
 * ToString's output reads back as the same list.
 */
#include "qoUtil/UIntArray2.h"

#include <cerrno>
#include <cstdlib>

std::string CUIntArray2::ToString() const {
  std::string text;
  for (size_t i = 0; i < size(); ++i) {
    if (i) text += ',';
    text += std::to_string((*this)[i]);
  }
  return text;
}

int CUIntArray2::FromString(const std::string& text) {
  clear();
  size_t start = 0;
  // The "<=" also visits the empty piece after a final comma; start then becomes size + 1 and ends
  // the loop.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    std::string piece = text.substr(start, comma - start);
    const size_t first = piece.find_first_not_of(" \t");
    const size_t last = piece.find_last_not_of(" \t");
    piece = first == std::string::npos ? std::string() : piece.substr(first, last - first + 1);
    // The largest 32-bit value, 4294967295, has ten digits. 4294967296 passes this test and fails
    // the range test below; "-1" and "1 2" fail here.
    if (!piece.empty() && piece.find_first_not_of("0123456789") == std::string::npos &&
        piece.size() <= 10) {
      errno = 0;
      const unsigned long long value = std::strtoull(piece.c_str(), nullptr, 10);
      if (errno == 0 && value <= 0xFFFFFFFFull) push_back(static_cast<UINT>(value));
    }
    start = comma + 1;
  }
  return static_cast<int>(size());
}
