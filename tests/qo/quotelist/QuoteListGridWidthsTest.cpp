// The width a quote list cell needs for its text, by field, over fixed unit widths.
#include "qo/quotelist/QuoteColumnWidths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Digits 7 pixels a character, text 12; wk 12, wd 7.
CColumnWidthUnits Units(bool alert = false, bool upDown = false, bool suttle = false) {
  CColumnWidthUnits u;
  u.wk = 12;
  u.wd = 7;
  u.bAlertMarks = alert;
  u.bShowUpDownSymbol = upDown;
  u.bShowSuttle = suttle;
  // Width is characters times a fixed pixel size, so no real font is involved and every expected
  // value can be worked out by hand. An empty text measures 0, which leaves just the decorations
  // in the cases without text.
  u.measure = [](const std::string& text, bool bTextFont) {
    return static_cast<int>(text.size()) * (bTextFont ? 12 : 7);
  };
  return u;
}

TEST(QuoteColumnWidthsTest, EachFieldAddsTheRoomOfItsDecorations) {
  struct Case {
    const char* name;
    int field;
    std::string text;
    CColumnWidthUnits units;
    int width;
  };
  // The widths are written as sums that mirror the parts of a cell: half a digit or a sign, the
  // text, a mark, then 4 or 8 pixels of padding. Integer steps matter, since 7 / 2 is 3. For field
  // 48, "123.45" gives 3 + 42 + 4 = 49, and with the suttle mark 10.5 + 45 is cut to 55, plus 4
  // makes 59.
  const std::vector<Case> cases = {
      {"symbol id in the text font", 1, "2330", Units(), 4 * 12 + 8},
      {"a long name is cut at six characters", 2, "ABCDEFGHIJ", Units(), 6 * 12 + 8},
      {"alert marks add two characters to names", 2, "AB", Units(true), 2 * 12 + 8 + 24},
      {"alert marks widen the spot name too", 208, "AB", Units(true), 2 * 12 + 8 + 24},
      {"field 80 is four characters wide", 80, "12.34", Units(), 4 * 12 + 4},
      {"field 126 is twelve digits wide", 126, "1", Units(), 12 * 7 + 4},
      {"K-bar", 253, "", Units(), static_cast<int>(1.8 * 7 + 12) + 4},
      {"field 159 by its sample", 159, "1", Units(), 8 * 7 + 4},
      {"date by its sample", 3, "", Units(), 11 * 7 + 4},
      {"time by its sample", 47, "", Units(), 7 / 2 + 9 * 7 + 4},
      {"price", 48, "123.45", Units(), 7 / 2 + 6 * 7 + 4},
      {"price with the suttle mark", 48, "123.45", Units(false, false, true),
       static_cast<int>(1.5 * 7 + (7 / 2 + 6 * 7)) + 4},
      {"change without up/down symbol", 78, "1.50", Units(),
       static_cast<int>(7 * 0.5) + 28 + 7 + 4},
      {"change with up/down symbol", 78, "1.50", Units(false, true), 7 * 2 + 28 + 7 + 4},
      {"percentage", 79, "1.50", Units(), 28 + static_cast<int>(0.8 * 7) + 4},
      {"field 103", 103, "1/2", Units(), 21 + static_cast<int>(2.5 * 7) + 4},
      {"field 158", 158, "12", Units(), 14 + static_cast<int>(1.5 * 7) + 4},
      {"a rise of field 38 is measured with its sign", 38, "1.5", Units(), 7 + 4 * 7 + 4},
      {"a fall of field 38 has its own sign", 38, "-1.5", Units(), 7 + 4 * 7 + 4},
      {"zero of field 66 gets no sign", 66, "0", Units(), 7 + 7 + 4},
      {"a volume field gets a digit before it", 14, "1234", Units(), 7 + 28 + 4},
      {"field 163 too", 163, "1234", Units(), 7 + 28 + 4},
      {"any other field half a digit", 6, "1234", Units(), 3 + 28 + 4},
  };
  // A failed EXPECT does not stop the loop, so one run reports each wrong field by its case name.
  for (const Case& c : cases)
    EXPECT_EQ(MeasureQuoteFieldWidth(c.field, c.text, c.units), c.width) << c.name;
}

// Comparing two results for the same text cancels the text and the padding. What remains is 14 - 3
// = 11 pixels, not 10, because each side is truncated before the subtraction.
TEST(QuoteColumnWidthsTest, UpDownSymbolTakesOneAndAHalfDigitsMore) {
  const int off = MeasureQuoteFieldWidth(269, "2.00", Units(false, false));
  const int on = MeasureQuoteFieldWidth(269, "2.00", Units(false, true));
  EXPECT_EQ(on - off, static_cast<int>(7 * 2.0) - static_cast<int>(7 * 0.5));
  CColumnWidthUnits none = Units();
  // Without a measuring function the result is a plain 0, with no padding added.
  none.measure = nullptr;
  EXPECT_EQ(MeasureQuoteFieldWidth(48, "1", none), 0);
}

}  // namespace
