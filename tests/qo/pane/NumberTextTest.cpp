// The panes' number texts: a whole value in units of 10^-decimals at a display precision of at
// most four digits, the other-base mark, and the trimming of one or two trailing zeros.

#include <gtest/gtest.h>

#include <string>

#include "qo/pane/NumberText.h"

namespace {

TEST(NumberText, ValuesDecimalsAndPrecision) {
  struct Case {
    long long value;
    int base, decimals, precision;
    const char* expected;
  } cases[] = {
      {12345, 10, 2, 2, "123.45"}, {12345, 10, 2, 6, "123.4500"},  // at most four digits
      {12345, 8, 2, 2, "123*45"},                                  // another base marks its point
      {12345, 8, 2, 0, "123"},     {58500, 10, 2, 0, "585"},
      {285, 10, 3, 2, "0.29"},     {-285, 10, 3, 2, "-0.29"},
      {-4, 10, 2, 1, "0.0"},       {16950, 10, 0, 0, "16950"},
      {5, 10, 0, 2, "5.00"},       {7, 10, 1, -3, "1"},
      {1234, 10, 10, 1, "1234.0"},  // decimals outside 0 to 9 divide by 1
      {1234, 10, -1, 0, "1234"},   {-2147483648LL, 10, 2, 2, "-21474836.48"},
  };
  for (const Case& c : cases) {
    std::string text;
    FormatNumberText(c.value, c.base, c.decimals, c.precision, text);
    EXPECT_EQ(text, c.expected) << c.value << " " << c.decimals << " " << c.precision;
  }
}

TEST(NumberText, TrimsOneOrTwoZerosOfLongDecimals) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"1.2500", "1.25"}, {"1.230", "1.23"},    {"1.20", "1.20"}, {"12", "12"},
      {"1.000", "1.0"},   {"1.2345", "1.2345"}, {"100", "100"},   {"3*1200", "3*1200"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    number_text::TrimTrailingZeros(text);
    EXPECT_EQ(text, c.expected) << c.text;
  }
}

}  // namespace
