// The number list of the user toolbars and its text form.

#include <gtest/gtest.h>

#include "qoUtil/UIntArray2.h"

namespace {

TEST(UIntArray2, TextFormReadsBackAndDamagedPiecesAreLeftOut) {
  CUIntArray2 ids({6211, 0, 6401, 4294967295u});
  EXPECT_EQ(ids.ToString(), "6211,0,6401,4294967295");
  CUIntArray2 back;
  EXPECT_EQ(back.FromString(ids.ToString()), 4);
  EXPECT_EQ(back, ids);
  EXPECT_EQ(CUIntArray2().ToString(), "");

  struct Case {
    const char* text;
    std::vector<UINT> ids;
  };
  // A bad piece is dropped alone and reading goes on behind it: empty, signed, fractional and
  // non-numeric pieces vanish, and 6212 is still read.
  const Case cases[] = {
      {"", {}},
      {" 6211 , 6212", {6211, 6212}},
      {"6211,,x,-3,6.5,6212", {6211, 6212}},
      {"4294967296,12", {12}},  // past 32 bits
      {"99999999999999999999,7", {7}},
  };
  for (const Case& c : cases) {
    // Starts filled to show that reading replaces the old numbers, even when the text is empty.
    CUIntArray2 list({1, 2, 3});
    list.FromString(c.text);
    EXPECT_EQ(std::vector<UINT>(list), c.ids) << c.text;
  }
}

}  // namespace
