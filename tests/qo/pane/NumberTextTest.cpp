// The panes' number texts: a whole value in units of base^-decimals at a display precision.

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
      {58500, 10, 2, 2, "585.00"}, {58500, 10, 2, 0, "585"},
      {285, 10, 3, 2, "0.29"},     {-285, 10, 3, 2, "-0.29"},
      {-4, 10, 2, 1, "0.0"},       {16950, 10, 0, 0, "16950"},
      {5, 10, 0, 2, "5.00"},       {7, 10, 1, -3, "1"},
      {-50, 10, 0, 0, "-50"},      {-2147483648LL, 10, 2, 2, "-21474836.48"},
  };
  for (const Case& c : cases) {
    std::string text;
    FormatNumberText(c.value, c.base, c.decimals, c.precision, text);
    EXPECT_EQ(text, c.expected) << c.value << " " << c.decimals << " " << c.precision;
  }
}

}  // namespace
