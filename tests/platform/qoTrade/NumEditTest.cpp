// The numeric edit's reading of its text: a number, blanks around it aside, and nothing else.

#include <gtest/gtest.h>

#include "qoTrade/NumEdit.h"

namespace {

TEST(NumEditTest, ReadsANumberAndNothingElse) {
  struct Case {
    const char* text;
    BOOL read;
    double value;
  };
  const Case cases[] = {{"2.5", TRUE, 2.5}, {" 20 ", TRUE, 20}, {"-0.5", TRUE, -0.5},
                        {"", FALSE, 7},     {"  ", FALSE, 7},   {"x", FALSE, 7},
                        {"2.5x", FALSE, 7}, {"2 5", FALSE, 7},  {"nan", FALSE, 7},
                        {"inf", FALSE, 7},  {"1e400", FALSE, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double value = 7;
    EXPECT_EQ(CNumEdit::ParseNumber(c.text, value), c.read);
    EXPECT_DOUBLE_EQ(value, c.value) << "a text that is no number leaves the value";
  }
  CNumEdit none;
  double value = 7;
  EXPECT_FALSE(none.GetNumber(value)) << "no window, no text";
}

}  // namespace
