#pragma once
// number * numerator / denominator with a 64-bit intermediate, rounded half away from zero;
// -1 when the denominator is 0 or the result does not fit 32 bits.

#include <cstdint>

inline int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const int64_t product = static_cast<int64_t>(number) * numerator;
  int64_t magnitude = product < 0 ? -product : product;
  const int64_t d = denominator < 0 ? -static_cast<int64_t>(denominator) : denominator;
  magnitude = (magnitude + d / 2) / d;
  const bool negative = (product < 0) != (denominator < 0);
  const int64_t result = negative ? -magnitude : magnitude;
  if (result > INT32_MAX || result < INT32_MIN) return -1;
  return static_cast<int>(result);
}
