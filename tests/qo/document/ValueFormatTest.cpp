// Value formatting: quote fields by symbol type, amounts with units, axis labels and unit labels.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "support/TestStringLibrary.h"
#include "qo/base/ValueFormat.h"
#include "qoStock/StockKey.h"

namespace {

// Checks the functions that turn raw numbers into the text shown in quote windows and on chart
// axes. Most tests run a table of inputs and expected texts through one function, which writes
// into a string passed by reference; the quote formatter also gives back the number that matches
// the shown digits. Unit texts come from a string library the fixture loads, and some formats for
// emerging stocks depend on attributes registered in CStaticKey, which the fixture clears after
// each test. Output strings start with a marker text wherever the difference between "written" and
// "left alone" matters.
const std::string kWan = "萬";
// In the expectations kWan stands for ten thousand and kYi for a hundred million: 123456 reads
// 12.3 with kWan, 1.5e10 reads 150 with kYi.
const std::string kYi = "億";

// Unit texts of our own, so the expectations do not depend on the installation's wording.
const std::map<UINT, std::string> kUnitStrings = {
    {41059, "L59"},  {41061, "L61"}, {41062, "L62"}, {41167, "L167"},
    {41170, "L170"}, {41461, kWan},  {41463, kYi},
};

class ValueFormatTest : public ::testing::Test {
 protected:
  // The attributes are static and outlive the fixture. Left in place, a registered EMG1 would
  // spoil the check of an unknown symbol when tests are repeated or reordered.
  void TearDown() override { CStaticKey::ClearStaticAttrs(); }
  // Built with the fixture, so the unit texts are in place before a test body runs.
  CTestStringLibrary m_strings{kUnitStrings};
};

// The start text makes a formatter that writes nothing fail the comparison instead of passing by
// chance.
std::string Cjk(double value, BOOL keep) {
  std::string text = "unset";
  FormatAmountCjk(value, text, keep);
  return text;
}

std::string Kmbt(double value, BOOL keep) {
  std::string text = "unset";
  FormatAmountKmbt(value, text, keep);
  return text;
}

TEST_F(ValueFormatTest, AmountsWithTenThousandAndHundredMillionUnits) {
  // Stops here if the unit texts did not load, since the rows below would then fail for a reason
  // unrelated to formatting.
  ASSERT_TRUE(m_strings.Loaded());
  struct Case {
    double value;
    // Matters in the rows below ten thousand: 9999.5 with TRUE keeps its fraction, 1234.4 with
    // FALSE becomes 1234. Rows with a unit follow the size alone.
    BOOL keep;
    std::string expected;
  };
  // The scaled value gets two decimals below 10, one below 100 and none from there on. The choice
  // is made before rounding: 999999 is 99.9999 units, so it takes one decimal and then rounds to
  // "100.0". The sign plays no part in it.
  const std::vector<Case> cases = {
      {123456, TRUE, "12.3" + kWan},  {12345, TRUE, "1.23" + kWan},
      {9999.5, TRUE, "9999.5"},       {100, TRUE, "100"},
      {-2.5e9, TRUE, "-25.0" + kYi},  {0, TRUE, "0"},
      {-0.5, TRUE, "-0.5"},           {1234.4, FALSE, "1234"},
      {1e4, TRUE, "1.00" + kWan},     {-12345, FALSE, "-1.23" + kWan},
      {2.5e6, FALSE, "250" + kWan},   {999999, TRUE, "100.0" + kWan},
      {1.234e8, TRUE, "1.23" + kYi},  {1.5e10, TRUE, "150" + kYi},
      {-3e12, FALSE, "-30000" + kYi},
  };
  for (const Case& c : cases) EXPECT_EQ(Cjk(c.value, c.keep), c.expected) << c.value;
}

TEST_F(ValueFormatTest, AmountsWithLettersAndTheirParse) {
  struct Case {
    double value;
    BOOL keep;
    std::string expected;
  };
  // The unit is also chosen before rounding, so 999999 is 999.999 thousand and shows as "1000K",
  // not as "1.00M". Whole thousands drop their decimals ("12K"), while millions and above keep
  // them ("1.00M"). Without a unit, TRUE asks for two decimals.
  const std::vector<Case> cases = {
      {12000, FALSE, "12K"},   {12500, FALSE, "12.5K"},   {999999, FALSE, "1000K"},
      {1e6, FALSE, "1.00M"},   {-150000, FALSE, "-150K"}, {5, FALSE, "5"},
      {5, TRUE, "5.00"},       {-12000, FALSE, "-12K"},   {2.5e8, FALSE, "250M"},
      {1.5e9, FALSE, "1.50B"}, {2e11, FALSE, "200B"},     {1.5e12, FALSE, "1.50T"},
      {2e14, FALSE, "200T"},   {9999, TRUE, "9999.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(Kmbt(c.value, c.keep), c.expected) << c.value;

  // Text that is no number gives 0, and so do the "--" shown for missing values and "nan", which
  // the C library's own number parsers would accept.
  const std::vector<std::pair<std::string, double>> parses = {
      {"12.5K", 12500}, {"1.20B", 1.2e9}, {"3M", 3e6}, {"2T", 2e12}, {"-150K", -150000},
      {"7", 7},         {"--", 0},        {"abc", 0},  {"", 0},      {"nan", 0},
      {"1.5", 1.5},     {"0.25M", 250000}};
  for (const auto& [text, expected] : parses) {
    // Starts at -1 so that an expected 0 must have been written by the parser.
    double number = -1;
    ParseShortAmount(text, number);
    EXPECT_DOUBLE_EQ(number, expected) << text;
  }
  // The parse undoes the format up to the shown digits.
  for (double v : {12000.0, 12500.0, 3.25e6, 4.5e9, 7e12}) {
    double back = 0;
    ParseShortAmount(Kmbt(v, FALSE), back);
    // Half a percent is the largest loss of a two-decimal text: the rounding error is at most
    // 0.005 on a scaled value of at least 1.
    EXPECT_NEAR(back, v, std::fabs(v) * 0.005) << v;
  }
}

// One call of FormatQuoteValue with both of its results. Prices of types 2 to 4 come in
// ten-thousandths, so 123500 reads 12.35.
struct QuoteCase {
  int type;
  int sub;
  int field;
  double value;
  // Picks the number of decimals where the type looks at it: type 3 field 51 shows four up to
  // 120000 and two above.
  int ref;
  // The value is multiplied by this before formatting and the number is divided by it again: 12.35
  // with 10000 is formatted as 123500 and gives back 12.35.
  int scale;
  // Chooses decimals by the size of the price: none for 12.35, two for 0.5, four for 0.05. Fields
  // 40 and 163 ignore it.
  BOOL adaptive;
  std::string text;
  // The value after it was cut or rounded to the shown digits, in the units of the input. An
  // adaptive 123500 shows "12" and so returns 120000.
  double number;
  const char* what;
};

TEST_F(ValueFormatTest, QuoteValuesByTypeAndField) {
  // Type 15 with sub types 1, 2 and 201 counts in hundred millions: 123456789 reads 1.23 or
  // 1.2346, depending on ref. Field 22 of type 16 differs from the other fields in not multiplying
  // by the scale: 1500 with scale 100 shows "1500" and returns 15, whereas field 51 shows 1500 *
  // 100 as "150K" and returns 1500. With scale 0 field 22 shows "--".
  const std::vector<QuoteCase> cases = {
      {2, 0, 50, 123500, 0, 1, FALSE, "12.35", 123500, "price, two decimals"},
      {2, 0, 50, 123500, 0, 1, TRUE, "12", 120000, "adaptive: large price whole"},
      {2, 0, 50, 1234500000, 0, 1, TRUE, "123450", 1234500000, "adaptive: 123450.0"},
      {2, 0, 50, 5000, 0, 1, TRUE, "0.50", 5000, "adaptive: 0.5"},
      {2, 0, 50, 500, 0, 1, TRUE, "0.0500", 500, "adaptive: 0.05"},
      {2, 0, 50, -123500, 0, 1, TRUE, "-12", -120000, "adaptive: negative by size"},
      {2, 0, 40, 123456, 0, 1, TRUE, "12.35", 123500, "field 40 two decimals always"},
      {2, 0, 163, 123456, 0, 1, TRUE, "12.35", 123500, "field 163 two decimals always"},
      {2, 0, 50, 0, 0, 1, TRUE, "0", 0, "zero"},
      {2, 0, 50, 12.35, 0, 10000, FALSE, "12.35", 12.35, "scaled value"},
      {3, 0, 51, 123456, 120000, 1, FALSE, "12.3456", 123456, "type 3 field 51 small ref"},
      {3, 0, 51, 123456, 120001, 1, FALSE, "12.35", 123500, "type 3 field 51 large ref"},
      {4, 0, 51, 123456, 0, 1, TRUE, "12.3456", 123456, "type 4 field 51"},
      {4, 0, 50, 123456, 0, 1, TRUE, "12.35", 123500, "type 4 other field"},
      {15, 1, 52, 123456789, 1000000000, 1, FALSE, "1.23", 123000000, "type 15 large ref"},
      {15, 201, 52, 123456789, 100, 1, FALSE, "1.2346", 123460000, "type 15 small ref"},
      {15, 2, 52, 0, 100, 1, FALSE, "0", 0, "type 15 zero"},
      {15, 3, 52, 12500, 0, 1, FALSE, "12.5K", 12500, "type 15 other sub type"},
      {15, 3, 52, 2.5e6, 0, 1, FALSE, "2.50M", 2.5e6, "type 15 millions"},
      {16, 1, 52, 1234.7, 0, 1, FALSE, "1234", 1234, "type 16 sub 1 truncates"},
      {16, 2, 52, 12000, 0, 1, FALSE, "12K", 12000, "type 16 sub 2"},
      {16, 5, 22, 1500, 0, 0, FALSE, "--", 0, "type 16 per-scale field, no scale"},
      {16, 501, 22, 1500, 0, 100, FALSE, "1500", 15, "type 16 per-scale field"},
      {16, 5, 51, 1500, 0, 100, FALSE, "150K", 1500, "type 16 other field"},
      {16, 9, 51, 1.5e6, 0, 1, FALSE, "1.50M", 1.5e6, "type 16 other sub type"},
      {17, 0, 52, 0, 0, 1, FALSE, "0", 0, "type 17 zero"},
      {17, 0, 52, 12.9, 0, 1, FALSE, "12", 12, "type 17 truncates"},
      {31, 0, 52, -5, 0, 1, FALSE, "--", 0, "type 31 negative"},
      {32, 0, 52, 3.4e6, 0, 1, FALSE, "3", 3e6, "type 32 millions"},
      {1, 0, 48, 1234.9, 0, 1, FALSE, "1234", 1234, "other type, %d"},
      {1, 0, 48, -1234.9, 0, 1, FALSE, "-1234", -1234, "other type, negative"},
      {1, 0, 52, 5e9, 0, 1, FALSE, "5000000000", 5e9, "beyond 32 bits printed whole"},
      {12, 0, 50, 1234.9, 0, 1, FALSE, "1234", 1234, "emerging stock, other field"},
      {12, 0, 22, 1500, 0, 0, FALSE, "--", 0, "emerging stock, no scale"},
  };
  for (const QuoteCase& c : cases) {
    std::string text = "unset";
    // No row expects -99, so a number that was never written is caught.
    double number = -99;
    FormatQuoteValue("2330", c.type, c.sub, text, c.value, c.field, c.ref, c.scale, &number,
                     c.adaptive);
    EXPECT_EQ(text, c.text) << c.what;
    // The tolerance is relative, with fabs so that it is not negative for negative rows. Where 0
    // is expected it is 0 too, and the match must be exact.
    EXPECT_NEAR(number, c.number, std::fabs(c.number) * 1e-12) << c.what;
  }
}

TEST_F(ValueFormatTest, MissingValueTouchesNothing) {
  // A value 0.4 below the marker counts as missing too, so an exact comparison with VALUE_MISSING
  // would not do.
  for (double missing : {VALUE_MISSING, VALUE_MISSING - 0.4}) {
    for (int type : {1, 2, 12, 15, 16, 17, 31}) {
      // Text and number both hold known contents beforehand; a caller that draws the same cell
      // again keeps what it had.
      std::string text = "keep";
      double number = 42;
      FormatQuoteValue("2330", type, 1, text, missing, 50, 0, 1, &number, FALSE);
      EXPECT_EQ(text, "keep") << type;
      EXPECT_EQ(number, 42) << type;
    }
  }
  // The number is optional.
  std::string text;
  FormatQuoteValue("2330", 2, 0, text, 123500, 50, 0, 1, nullptr, FALSE);
  EXPECT_EQ(text, "12.35");
}

TEST_F(ValueFormatTest, EmergingStockVolumesUseTheSymbolFormat) {
  // Fixes type 12, sub type 0 and ref 0, so the calls below differ only in symbol, field, value
  // and scale.
  auto format = [](const std::string& id, int field, double value, int scale, std::string& text,
                   double& number) {
    FormatQuoteValue(id, 12, 0, text, value, field, 0, scale, &number, FALSE);
  };
  std::string text = "keep";
  double number = 7;
  // Fields 13, 51 and 52 keep their text; the number shown is 0.
  format("EMG1", 51, 12500, 1000, text, number);
  EXPECT_EQ(text, "keep");
  EXPECT_EQ(number, 0);

  // A symbol the library does not know: nothing is written.
  number = 7;
  // Must run before EMG1 is registered below. The type passed in is 12, yet without a registered
  // attribute there is no format to use.
  format("EMG1", 22, 12500, 1000, text, number);
  EXPECT_EQ(text, "keep");
  EXPECT_EQ(number, 7);

  CStaticKey::AddStaticAttr(CStockAttr("EMG1", 12, 0));
  // The value is divided by the scale of 1000 and shown with three decimals, or with none when it
  // comes out whole: 12500 gives "12.500", 12000 gives "12".
  const std::vector<std::pair<double, std::string>> cases = {
      {12500, "12.500"}, {12000, "12"}, {0, "0"}, {1, "0.001"}};
  for (const auto& [value, expected] : cases) {
    text = "keep";
    number = 7;
    format("EMG1", 22, value, 1000, text, number);
    EXPECT_EQ(text, expected) << value;
    // The text is written but the number is set to 0, so callers cannot take the volume from it.
    EXPECT_EQ(number, 0) << value;
  }

  // A registered symbol that is not an emerging stock has no format: nothing is written.
  CStaticKey::AddStaticAttr(CStockAttr("2330", 2, 0));
  text = "keep";
  number = 7;
  // The call still says type 12; the registered type 2 is what decides.
  format("2330", 22, 12500, 1000, text, number);
  EXPECT_EQ(text, "keep");
  EXPECT_EQ(number, 7);
}

// Unlike FormatQuoteValue, this one writes "--" for a missing value and gives back no number.
TEST_F(ValueFormatTest, FineQuoteValuesTakeOneMoreDecimal) {
  struct Case {
    int type;
    int sub;
    int field;
    double value;
    // For field 51 of types 3 and 4 the limit is 30000: five decimals up to it ("12.34560"), three
    // above ("12.346").
    int ref;
    std::string expected;
  };
  // Field 40 stays at two decimals, but field 163 gets three here. In type 15 a nudge of 1 is
  // added before the zero test: 0 becomes 1 and prints "0.0000", -1 becomes 0 and prints "0.0",
  // and -2 becomes -1 and prints "-0.0000". Sub types without a fixed unit use the K and M texts.
  const std::vector<Case> cases = {
      {2, 0, 40, 123456, 0, "12.35"},
      {2, 0, 50, 123456, 0, "12.346"},
      {2, 0, 163, 123456, 0, "12.346"},
      {3, 0, 51, 123456, 30000, "12.34560"},
      {4, 0, 51, 123456, 30001, "12.346"},
      {2, 0, 50, 0, 0, "0"},
      {15, 1, 52, VALUE_MISSING, 0, "--"},
      // Zero is tested after the rounding nudge: only -1 cancels it.
      {15, 2, 52, 0, 0, "0.0000"},
      {15, 1, 52, 0, 1000000000, "0.000"},
      {15, 2, 52, -1, 0, "0.0"},
      {15, 201, 52, -1, 1000000000, "0.0"},
      {15, 101, 52, -2, 0, "-0.0000"},
      {15, 1, 52, 123456789, 1000000000, "1.235"},
      {15, 101, 52, 123456789, 1, "1.2346"},
      {15, 7, 52, 12500, 0, "12.5K"},
      {16, 1, 52, 12.34, 0, "12.3"},
      {16, 2, 52, 12500, 0, "12.5K"},
      {16, 1, 52, VALUE_MISSING, 0, "--"},
      {17, 0, 52, 0, 0, "0"},
      {17, 0, 52, 3.26, 0, "3.3"},
      {17, 0, 52, VALUE_MISSING, 0, "--"},
      {31, 0, 52, -1, 0, "--"},
      {32, 0, 52, VALUE_MISSING, 0, "--"},
      {31, 0, 52, 4e6, 0, "4"},
      {1, 0, 48, 12.34, 0, "12.3"},
      {12, 0, 22, 12.34, 0, "12.3"},
  };
  for (const Case& c : cases) {
    std::string text = "unset";
    FormatQuoteValueFine("2330", c.type, c.sub, text, c.value, c.field, c.ref, 1);
    EXPECT_EQ(text, c.expected) << c.type << "/" << c.sub << " field " << c.field << " value "
                                << c.value;
  }
}

TEST_F(ValueFormatTest, AxisNumbersTakeUnitsFromMagnitudeAndStep) {
  // The usual range of the rows: seven digits at the top, enough for millions.
  const double high = 1234567, low = 0;
  struct Case {
    double value;
    double step;
    // Null means the bound is not known, which is different from a pointer to 0.
    const double* high;
    const double* low;
    int decimals;  // -1: none given
    // Adds one decimal to a given count, so 1.5 with two becomes "1.500". Without a given count it
    // changes nothing.
    BOOL extra;
    BOOL noUnits;
    std::string expected;
  };
  const double high5 = 12345, smallHigh = 10, negHigh = -1234567;
  // A unit needs both a range with enough digits and a step that is not finer than the unit. With
  // the same range 3000000 reads 3M at a step of 1e6, 3000K at 1000 and stays whole at 100, where
  // neighbouring labels would otherwise look alike. A range up to 10 gives no unit even at step
  // 1000, and zero is "0" whatever decimals are asked.
  const std::vector<Case> cases = {
      {3e6, 1e6, &high, &low, -1, FALSE, FALSE, "3M"},
      {3e6, 1000, &high, &low, -1, FALSE, FALSE, "3000K"},
      {3e6, 100, &high, &low, -1, FALSE, FALSE, "3000000"},
      {3e6, 1e6, &high, &low, -1, FALSE, TRUE, "3000000"},
      {5e6, 1e6, nullptr, nullptr, -1, FALSE, FALSE, "5M"},  // missing: 10 digits
      {5e6, 1e6, &negHigh, nullptr, -1, FALSE, FALSE, "5M"},
      {5000, 1000, &high5, &low, -1, FALSE, FALSE, "5K"},
      {5000, 1000, &smallHigh, &low, -1, FALSE, FALSE, "5000"},
      {0, 1e6, &high, &low, 3, TRUE, FALSE, "0"},
      {1.5, 0.5, &smallHigh, &low, 2, TRUE, FALSE, "1.500"},
      {1.5, 0.5, &smallHigh, &low, -1, TRUE, FALSE, "1.5"},
      {2.5e6, 1e6, &high, &low, 1, FALSE, FALSE, "2.5M"},
  };
  for (const Case& c : cases) {
    std::string text;
    // The count is an optional pointer, so -1 in the table is turned into null rather than passed
    // as a number.
    FormatAxisNumber(c.value, c.step, text, c.decimals < 0 ? nullptr : &c.decimals, c.high, c.low,
                     c.extra, c.noUnits);
    EXPECT_EQ(text, c.expected) << c.value << " step " << c.step;
  }
}

TEST_F(ValueFormatTest, DecimalTextHelpers) {
  // Zeros go only from behind a decimal point, and the point goes with the last of them; "100" has
  // no point and keeps its zeros.
  const std::vector<std::pair<std::string, std::string>> trims = {
      {"12.3400", "12.34"}, {"5.000", "5"},    {"100", "100"},
      {"0.0", "0"},         {"10.50", "10.5"}, {"-0.500000", "-0.5"}};
  for (const auto& [in, out] : trims) {
    std::string text = in;
    TrimTrailingZeros(text);
    EXPECT_EQ(text, out) << in;
  }
  // Trailing zeros do not count. A text that starts with the point counts as having no decimals.
  const std::vector<std::pair<std::string, int>> counts = {
      {"12.3400", 2}, {"5.000", 0}, {"100", 0}, {".5", 0}, {"0.000001", 6}};
  for (const auto& [in, n] : counts) EXPECT_EQ(CountDecimals(in), n) << in;

  struct Cut {
    std::string in;
    int decimals;
    std::string out;
  };
  // Cuts without rounding (12.3456 to "12.34") and pads with zeros when there are too few. Texts
  // with a unit letter, without a point or starting with one are left alone. A negative count
  // works like 0, and 9 is held to five decimals.
  const std::vector<Cut> cuts = {{"12.3", 3, "12.300"},   {"12K", 2, "12K"}, {"1.5M", 0, "1.5M"},
                                 {"12.3456", 2, "12.34"}, {"12.3", 0, "12"}, {"12.3", -1, "12"},
                                 {"123", 2, "123"},       {".5", 2, ".5"},   {"1.2", 9, "1.20000"}};
  for (const Cut& c : cuts) {
    // The helper edits its argument in place, so it gets a copy and the row stays intact for the
    // message.
    std::string text = c.in;
    TruncateDecimals(text, c.decimals);
    EXPECT_EQ(text, c.out) << c.in << " to " << c.decimals;
  }
}

TEST_F(ValueFormatTest, ScaledAxisLabels) {
  const double step500 = 500, step10000 = 10000, step1e6 = 1e6, high = 1234567;
  struct Case {
    double value;
    double divisor;
    const double* step;
    const double* high;
    BOOL extra;
    std::string expected;
  };
  // Value and step are both divided first: 123456 / 10000 = 12.3456, and a step of 10000 becomes
  // 1, which needs no decimals. With a step the text is cut, giving 12.34; without one it is
  // rounded to two decimals, giving 12.35, and trailing zeros are dropped.
  const std::vector<Case> cases = {
      {123456, 10000, &step500, nullptr, FALSE, "12.34"},  // step 0.05: two decimals, cut
      {123456, 10000, &step500, nullptr, TRUE, "12.345"},
      {123456, 10000, &step10000, nullptr, FALSE, "12"},
      {3e6, 1, &step1e6, &high, FALSE, "3M"},
      {3e6, 1, &step1e6, nullptr, FALSE, "3000000"},  // high 0: too few digits for units
      {123456, 10000, nullptr, nullptr, FALSE, "12.35"},
      {120000, 10000, nullptr, nullptr, FALSE, "12"},
  };
  for (const Case& c : cases) {
    std::string text;
    FormatScaledAxisLabel(nullptr, c.value, c.divisor, c.step, c.high, nullptr, text, c.extra,
                          FALSE);
    EXPECT_EQ(text, c.expected) << c.value << " / " << c.divisor;
  }
}

// The symbol type and the top of the range choose the divisor, and the step then chooses the
// decimals.
TEST_F(ValueFormatTest, AxisLabelsBySymbolType) {
  struct Case {
    int type;
    int sub;
    double value;
    double high;
    double step;
    // Types 15 (other sub types) and 16 ignore this flag; type 1 obeys it.
    BOOL noUnits;
    std::string expected;
    const char* what;
  };
  // Type 2 with a high of 200000 divides by 10000, with a high of 5000 it does not. Type 15 sub
  // type 1 with a high of 2e8 divides by 1e8: 3e8 becomes 3 and the step of 1e7 becomes 0.1, hence
  // one decimal and "3.0".
  const std::vector<Case> cases = {
      {2, 0, 123456, 200000, 500, FALSE, "12.34", "price above the threshold: scaled"},
      {11, 0, 123456, 200000, 10000, FALSE, "12", "type 11 scaled"},
      {2, 0, 123, 5000, 1, FALSE, "123", "price below the threshold"},
      {17, 1, 123456, 0.5, 500, FALSE, "12.34", "type 17 sub 1 below 1: scaled by 10000"},
      {17, 0, 3.25, 0.5, 0.5, FALSE, "3", "type 17 below 1"},
      {17, 0, 3.25, 2, 0.5, FALSE, "3", "type 17 from 1: divisor 1"},
      {15, 1, 3e8, 2e8, 1e7, FALSE, "3.0", "type 15 above 1e8"},
      {15, 2, 30000, 5e7, 10000, FALSE, "3", "type 15 below 1e8: divisor 10000"},
      {16, 0, 3e6, 1234567, 1e6, TRUE, "3M", "type 16 always has units"},
      {15, 9, 3e6, 1234567, 1e6, TRUE, "3M", "type 15 other sub type always has units"},
      {1, 0, 3e6, 1234567, 1e6, TRUE, "3000000", "other type: no units asked"},
      {1, 0, 3e6, 1234567, 1e6, FALSE, "3M", "other type with units"},
      {12, 0, 12.5, 0, 0, FALSE, "12.500", "emerging stock: its volume format"},
      {12, 0, 7, 0, 0, FALSE, "7", "emerging stock, whole"},
      {12, 0, 0, 0, 0, FALSE, "0", "emerging stock, zero"},
  };
  for (const Case& c : cases) {
    // The attribute is handed over directly, so the emerging stock rows work without registering
    // it in CStaticKey.
    CStockAttr attr("X", c.type, c.sub);
    std::string text = "unset";
    const double low = 0;
    FormatAxisLabel(&attr, c.value, &c.high, &low, &c.step, text, FALSE, c.noUnits);
    EXPECT_EQ(text, c.expected) << c.what;
  }
  std::string text = "keep";
  const double high = 1, step = 1;
  // Without an attribute the text is left as it was, even though value and range are given.
  FormatAxisLabel(nullptr, 5, &high, nullptr, &step, text, FALSE, FALSE);
  EXPECT_EQ(text, "keep");
  // Null pointers read as 0.
  CStockAttr attr("X", 1, 0);
  // The text still holds "keep" from the call above, so "42" shows that it was written.
  FormatAxisLabel(&attr, 42, nullptr, nullptr, nullptr, text, FALSE, FALSE);
  EXPECT_EQ(text, "42");
}

// Value and high are both multiplied by the scale before the type rules apply.
TEST_F(ValueFormatTest, ChartAxisLabelsScaleFirst) {
  struct Case {
    int type;
    int sub;
    double value;
    double high;
    int scale;
    std::string expected;
  };
  // In the last row 12.3456 and 20 become 123456 and 200000, which is above the price threshold,
  // so the value is divided by 10000 again. No step is passed on, hence the rounded "12.35"
  // instead of a cut "12.34", and hence no unit for type 1.
  const std::vector<Case> cases = {
      {16, 2, 12000, 20000, 1, "12K"},     {15, 3, 1.5, 2, 1000000, "1.50M"},
      {16, 1, 12000, 20000, 1, "12000"},   {1, 0, 3, 1.234567, 1000000, "3000000"},
      {2, 0, 12.3456, 20, 10000, "12.35"},  // above the threshold without a step
  };
  for (const Case& c : cases) {
    CStockAttr attr("X", c.type, c.sub);
    std::string text;
    FormatChartAxisLabel(&attr, c.value, c.high, c.scale, text);
    EXPECT_EQ(text, c.expected) << c.type << "/" << c.sub;
  }
}

TEST_F(ValueFormatTest, PriceScaleAndUnitLabels) {
  CStockKey stock("2330", 3, 0);
  // Type 3 has a fixed scale and needs no field in the key.
  EXPECT_EQ(GetPriceScale(&stock), 10000);
  CStockKey future("TXF", 6, 0);
  EXPECT_EQ(GetPriceScale(&future), FIELD_NO_VALUE);
  // For type 6 the scale comes from field 128; until it is set the answer is FIELD_NO_VALUE, which
  // callers must check before dividing.
  future.SetField(128, 100);
  EXPECT_EQ(GetPriceScale(&future), 100);
  EXPECT_EQ(GetPriceScale(nullptr), FIELD_NO_VALUE);

  struct Case {
    int type;
    int sub;
    // Used by the price label alone.
    double value;
    std::string typeLabel;
    std::string priceLabel;
  };
  // The limit of 10000 is not the same everywhere: type 11 changes to L62 at 10000 itself, type 15
  // only above it. Some types have only one of the two labels, such as 10 and sub type 101 of 15.
  // The label of type 12 is not among the loaded strings.
  const std::vector<Case> cases = {
      {1, 0, 0, "L59", "L59"},
      {2, 0, 10000, "L62", "L62"},
      {3, 0, 9999, "L62", "L167"},
      {6, 0, 0, "L61", "L61"},
      {9, 0, 0, "L61", "L61"},
      {10, 0, 0, "", "L61"},
      {11, 0, 10000, "L167", "L62"},
      {11, 0, 5, "L167", "L167"},
      {12, 0, 0, "千股", "千股"},
      {13, 0, 0, "L61", "L61"},
      {15, 1, 10001, "L62", "L62"},
      {15, 2, 10000, "L62", "L167"},
      {15, 101, 20000, "L62", ""},
      {15, 3, 20000, "", ""},
      {16, 1, 0, "L170", "L170"},
      {16, 2, 0, "", ""},
      {0, 0, 0, "", ""},
      {40, 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    CStockAttr attr("X", c.type, c.sub);
    std::string text = "unset";
    GetSymbolTypeText(&attr, text);
    EXPECT_EQ(text, c.typeLabel) << c.type << "/" << c.sub;
    // Reset so that the second function cannot pass with the first one's text.
    text = "unset";
    GetSymbolTypeTextByValue(&attr, c.value, text);
    EXPECT_EQ(text, c.priceLabel) << c.type << "/" << c.sub << " value " << c.value;
  }
  std::string text = "unset";
  // A null attribute empties the text here, whereas FormatAxisLabel leaves it unchanged.
  GetSymbolTypeTextByValue(nullptr, 20000, text);
  EXPECT_EQ(text, "");
  text = "unset";
  GetSymbolTypeText(nullptr, text);
  EXPECT_EQ(text, "");
}

}  // namespace
