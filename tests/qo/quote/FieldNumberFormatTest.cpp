// The quote windows' field texts: quote fields by symbol type, K and M amounts, indicator values
// and the small text helpers the cells share.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/base/ValueFormat.h"
#include "qo/quote/QuoteFieldText.h"
#include "qoStock/StockKey.h"

namespace {

// This is -2^31, which a double holds exactly. Comparing against it is therefore exact, and the
// cast to int for kNoScale stays in range.
constexpr double kMark = -2147483648.0;

// One call of FormatFieldNumber with both of its results. The starting values "prev" and 42 show
// whether an output was written: a row expecting "prev" with 0 means the number was set while the
// text was left alone, which a start of "" and 0 could not show.
struct FieldCase {
  const char* what;
  int type;
  int sub;
  double value;
  int field;
  int ref;
  int scale;
  BOOL adaptive;
  const char* text;  // the text after the call; it starts as "prev"
  double number;     // it starts as 42
};

// The number is what the text reads back as, in the field's own units, so it carries the text's
// rounding. A type 2 value of 123456 is 12.3456, shows as "12.35" and comes back as 123500. With a
// scale, 5 times 1000 shows as "5000" and is divided back to 5.
TEST(FieldNumberFormatTest, FieldTextAndNumberBySymbolTypeAndField) {
  // Rows come in pairs around the limits. For type 3, a reference of 120000 still gives four
  // decimals and 120001 gives two, so 25 turns from "0.0025" into "0.00" and its number drops to
  // 0. The adaptive rows pick decimals by size: 123.4567 shows none, 0.5 two and 0.05 four. A
  // negative price such as -50 falls under the lowest limit and takes four as well.
  const std::vector<FieldCase> cases = {
      {"missing value leaves both", 2, 0, kMark, 48, 0, 1, FALSE, "prev", 42},
      {"type 2 price", 2, 0, 123456, 51, 0, 1, FALSE, "12.35", 123500},
      {"type 2 zero", 2, 0, 0, 48, 0, 1, TRUE, "0", 0},
      {"adaptive: 10 and up without decimals", 2, 0, 1234567, 51, 0, 1, TRUE, "123", 1230000},
      {"adaptive: middle two decimals", 2, 0, 5000, 51, 0, 1, TRUE, "0.50", 5000},
      {"adaptive: below 0.1 four decimals", 2, 0, 500, 51, 0, 1, TRUE, "0.0500", 500},
      {"adaptive: negative prices take four", 2, 0, -500000, 51, 0, 1, TRUE, "-50.0000", -500000},
      {"fixed two-decimal field ignores adaptive", 2, 0, 1234567, 40, 0, 1, TRUE, "123.46",
       1234600},
      {"type 3 field 51, small day volume", 3, 0, 25, 51, 120000, 1, FALSE, "0.0025", 25},
      {"type 3 field 51, large day volume", 3, 0, 25, 51, 120001, 1, FALSE, "0.00", 0},
      {"type 4 other field", 4, 0, 25, 52, 0, 1, FALSE, "0.00", 0},
      {"type 31 in millions", 31, 0, 2600000, 52, 0, 1, FALSE, "3", 3000000},
      {"type 32 negative", 32, 0, -5, 52, 0, 1, FALSE, "--", 0},
      {"type 17 zero", 17, 0, 0, 52, 0, 1, FALSE, "0", 0},
      {"type 17 truncated", 17, 0, 1234.9, 52, 0, 1, FALSE, "1234", 1234},
      {"type 16 sub 1 whole", 16, 1, 1234, 52, 0, 1, FALSE, "1234", 1234},
      {"type 16 sub 2 K and M only", 16, 2, 1.5e9, 52, 0, 1, FALSE, "1500M", 1.5e9},
      {"type 16 sub 3", 16, 3, 12345, 52, 0, 1, FALSE, "12.3K", 12300},
      {"type 16 sub 5 per scale", 16, 5, 12345, 22, 0, 1000, FALSE, "12.3K", 12.3},
      {"type 16 sub 501 without scale", 16, 501, 12345, 22, 0, 0, FALSE, "--", 0},
      {"type 15 sub 1 four decimals", 15, 1, 123456789, 52, 100, 1, FALSE, "1.2346", 123460000},
      {"type 15 sub 2 two decimals", 15, 2, 123456789, 52, 1000000000, 1, FALSE, "1.23", 123000000},
      {"type 15 sub 201 zero", 15, 201, 0, 52, 0, 1, FALSE, "0", 0},
      // The letters of the larger amounts are read back as well (1.50B is 1.5e9, not 1.5).
      {"type 15 other sub type", 15, 3, 1.5e9, 52, 0, 1, FALSE, "1.50B", 1.5e9},
      {"type 12 field 13 writes nothing", 12, 0, 5, 13, 0, 1, FALSE, "prev", 0},
      {"type 12 volume without lot size", 12, 0, 5, 22, 0, 0, FALSE, "--", 0},
      {"type 12 unknown symbol keeps both", 12, 0, 5, 22, 0, 1000, FALSE, "prev", 42},
      {"type 12 field 23 is not a lot field here", 12, 0, 7, 23, 0, 1, FALSE, "7", 7},
      {"other type truncates", 1, 0, 12.7, 52, 0, 1, FALSE, "12", 12},
      {"number back in field units", 1, 0, 5, 52, 0, 1000, FALSE, "5000", 5},
  };
  for (const FieldCase& c : cases) {
    // Both outputs are set again for each row, or a call that writes nothing would show the result
    // of the row before.
    std::string text = "prev";
    double number = 42;
    // The id has to stay one that is not known: the type 12 row with a scale of 1000 expects both
    // outputs untouched for such a symbol.
    FormatFieldNumber("NOSUCH.TW", c.type, c.sub, &text, c.value, c.field, c.ref, c.scale, &number,
                      c.adaptive);
    EXPECT_EQ(text, c.text) << c.what;
    // The number has been through a text and a scale, so it is compared with a tolerance of a few
    // units in the last place.
    EXPECT_DOUBLE_EQ(number, c.number) << c.what;
  }
}

// Here the mark appears only after scaling. Half of it times 2 is exactly the mark again, though
// the value passed in is an ordinary number. These types then write "--" and hand back the mark
// itself, whereas an unscaled mark in the table above leaves both outputs alone.
TEST(FieldNumberFormatTest, ScaledValueOfTheMissingMarkShowsDashes) {
  for (int type : {15, 16, 17, 31, 32}) {
    std::string text = "prev";
    double number = 42;
    FormatFieldNumber("X", type, 1, &text, kMark / 2, 52, 0, 2, &number, FALSE);
    EXPECT_EQ(text, "--") << type;
    EXPECT_EQ(number, kMark) << type;
  }
  // No text to write into, no number asked for: nothing breaks.
  FormatFieldNumber("X", 2, 0, nullptr, 1, 51, 0, 1, nullptr, FALSE);
  // The text must still be written when only the number is not wanted.
  std::string text;
  FormatFieldNumber("X", 2, 0, &text, 123456, 51, 0, 1, nullptr, FALSE);
  EXPECT_EQ(text, "12.35");
}

// An empty lot-size field (the no-value mark) passed as the scale multiplies nothing: the value
// shows in its own unit, and the fields counted per lot still show that they have no lot.
TEST(FieldNumberFormatTest, AnEmptyScaleFieldScalesNothing) {
  const int kNoScale = static_cast<int>(kMark);
  // The first five rows expect what a scale of 1 gives. Were the mark multiplied in, 12345 would
  // turn into a huge negative amount. The two per-lot rows expect the same "--" and 0 as a scale
  // of 0.
  const std::vector<FieldCase> cases = {
      {"stock total volume", 1, 0, 12345, 52, 0, kNoScale, FALSE, "12345", 12345},
      {"type 2 price", 2, 0, 123456, 51, 0, kNoScale, FALSE, "12.35", 123500},
      {"type 16 amount", 16, 3, 12345, 52, 0, kNoScale, FALSE, "12.3K", 12300},
      {"type 15 sub 1", 15, 1, 123456789, 52, 100, kNoScale, FALSE, "1.2346", 123460000},
      {"type 31 in millions", 31, 0, 2600000, 52, 0, kNoScale, FALSE, "3", 3000000},
      {"type 16 per-lot field", 16, 5, 12345, 22, 0, kNoScale, FALSE, "--", 0},
      {"type 12 per-lot volume", 12, 0, 5, 22, 0, kNoScale, FALSE, "--", 0},
  };
  for (const FieldCase& c : cases) {
    std::string text = "prev";
    double number = 42;
    FormatFieldNumber("NOSUCH.TW", c.type, c.sub, &text, c.value, c.field, c.ref, c.scale, &number,
                      c.adaptive);
    EXPECT_EQ(text, c.text) << c.what;
    EXPECT_DOUBLE_EQ(number, c.number) << c.what;
  }
  // The fine variant has to ignore the mark in the same way; type 1 gets one decimal here instead
  // of being truncated.
  std::string fine;
  FormatFieldNumberFine("X", 1, 0, &fine, 12345, 52, 0, kNoScale);
  EXPECT_EQ(fine, "12345.0");
}

TEST(FieldNumberFormatTest, FineTextsTakeOneMoreDecimal) {
  struct Case {
    int type;
    int sub;
    double value;
    int field;
    int ref;
    const char* text;
  };
  // Field 40 keeps its two decimals even here. Type 3 changes over at a reference of 30000, not
  // 120000: 0.0025 shows as "0.00250" up to it and as "0.003" above. Type 15 with sub type 3 stops
  // at M, where the plain text goes on to B. A missing value gives dashes for type 16, but type 1
  // prints the mark as a number.
  const std::vector<Case> cases = {
      {2, 0, 123456, 163, 0, "12.346"},
      {2, 0, 123456, 40, 0, "12.35"},
      {3, 0, 25, 51, 30000, "0.00250"},
      {3, 0, 25, 51, 30001, "0.003"},
      {15, 1, 0, 52, 0, "0.0000"},
      {15, 1, 123456789, 52, 1000000000, "1.235"},
      {15, 3, 1.5e9, 52, 0, "1500M"},
      {16, 2, 1.5e9, 52, 0, "1500M"},
      {16, 1, 1234, 52, 0, "1234.0"},
      {17, 0, 0, 52, 0, "0"},
      {17, 0, 12, 52, 0, "12.0"},
      {31, 0, 2600000, 52, 0, "3"},
      {1, 0, 12.7, 52, 0, "12.7"},
      {16, 2, kMark, 52, 0, "--"},
      {1, 0, kMark, 52, 0, "-2147483648.0"},
  };
  for (const Case& c : cases) {
    std::string text = "prev";
    FormatFieldNumberFine("X", c.type, c.sub, &text, c.value, c.field, c.ref, 1);
    EXPECT_EQ(text, c.text) << c.type << "/" << c.sub << " " << c.value;
  }
}

// Amounts stay plain at 9999 and are shortened to about three digits from the K range on, so
// reading back returns the rounded amount: 12345 becomes "12.3K" and then 12300. Without the keep
// flag, trailing zeros go ("12K"); with it, two decimals stay ("-2.50M").
TEST(FieldNumberFormatTest, AbbreviatedNumbersWithKAndMReadBack) {
  struct Case {
    double value;
    BOOL keep;
    const char* text;
    double back;
  };
  const std::vector<Case> cases = {
      {9999, FALSE, "9999", 9999},       {9999, TRUE, "9999.00", 9999},
      {12000, FALSE, "12K", 12000},      {12345, FALSE, "12.3K", 12300},
      {123456, FALSE, "123K", 123000},   {1234567, FALSE, "1.23M", 1230000},
      {123456789, FALSE, "123M", 123e6}, {-50000, FALSE, "-50K", -50000},
      {1.5e9, FALSE, "1500M", 1.5e9},    {-2.5e6, TRUE, "-2.50M", -2.5e6},
  };
  for (const Case& c : cases) {
    std::string text;
    FormatAbbreviatedNumber(c.value, &text, c.keep);
    EXPECT_EQ(text, c.text) << c.value;
    // No row expects 0 back, so a parse that leaves its output untouched fails.
    double back = 0;
    ParseShortAmount(text, back);
    EXPECT_DOUBLE_EQ(back, c.back) << text;
  }
}

TEST(FieldNumberFormatTest, IndicatorValuesOfAmountSymbolsUseKAndM) {
  CStockKey amount("X", 16, 2);
  std::string text = "prev";
  // The value is multiplied by the scale first: 1.5e8 times 10 is 1.5e9, shown as "1500M".
  FormatIndicatorValueScaled(&amount, 1.5e8, 1.5e8, 10, &text);
  EXPECT_EQ(text, "1500M");
  // The chart axis label of the same value goes on to B.
  std::string axis;
  FormatChartAxisLabel(&amount, 1.5e8, 1.5e8, 10, axis);
  EXPECT_EQ(axis, "1.50B");
  // Without attributes nothing is written.
  FormatIndicatorValueScaled(nullptr, 1, 1, 1, &text);
  EXPECT_EQ(text, "1500M");
}

// Only field 13 changes between the first two calls, so the change from "12.35" to "12.3456" can
// come from nothing but the reference. The null key at the end must leave the earlier text
// standing.
TEST(FieldNumberFormatTest, KeyFieldNumberReadsReferenceAndScaleFromTheKey) {
  // A price-scaled kind: field 51 takes four decimals up to a reference of 120000, two above.
  CStockKey key("SCALED.FE", 4, 0);
  key.SetField(13, 200000);
  key.SetField(FIELD_LOT_SIZE, 1);
  std::string text = "prev";
  double number = 0;
  FormatKeyFieldNumber(&key, &text, 123456, 51, &number, FALSE);
  EXPECT_EQ(text, "12.35");
  EXPECT_DOUBLE_EQ(number, 123500);
  key.SetField(13, 0);
  FormatKeyFieldNumber(&key, &text, 123456, 51, &number, FALSE);
  EXPECT_EQ(text, "12.3456");
  FormatKeyFieldNumber(nullptr, &text, 5, 51, &number, FALSE);
  EXPECT_EQ(text, "12.3456");
}

// The engine types the Taiwan futures 2 and options 3; their volumes are contracts, shown whole
// (the price-scaled kinds 2 and 3 would show 7 as 0.0007 and 500 as 0.05).
TEST(FieldNumberFormatTest, FuturesAndOptionsVolumesAreWholeContracts) {
  struct Case {
    const char* id;
    int type, sub, field;
    double value;
    const char* text;
  } cases[] = {
      {"TXO21600A7.TF", SYMBOL_TYPE_OPTION, 1, FIELD_TICK_VOLUME, 7, "7"},
      {"TXO21600M7.TF", SYMBOL_TYPE_OPTION, 2, FIELD_TOTAL_VOLUME, 500, "500"},
      {"FITX00.TF", SYMBOL_TYPE_FUTURE, 0, FIELD_TICK_VOLUME, 12, "12"},
      {"FITX00.TF", SYMBOL_TYPE_FUTURE, 0, FIELD_TOTAL_VOLUME, 90000, "90000"},
  };
  // The same rows go through both key formatters, so that a table cell and a quote text cannot
  // drift apart. The lot size of 1 keeps scaling out of the result.
  for (const Case& c : cases) {
    CStockKey key(c.id, c.type, c.sub);
    key.SetField(FIELD_LOT_SIZE, 1);
    std::string cell, quote;
    FormatKeyFieldNumber(&key, &cell, c.value, c.field);
    FormatKeyQuoteValue(&key, quote, c.value, c.field);
    EXPECT_EQ(cell, c.text) << c.id << " " << c.field;
    EXPECT_EQ(quote, c.text) << c.id << " " << c.field;
  }
}

// Field 128 of the engine is shares per lot; volumes are lots already (shares for Hong Kong) and
// keep their size. Emerging stocks' share volumes are divided by it into lots.
TEST(FieldNumberFormatTest, KeyFieldNumberKeepsVolumesInTheirOwnUnit) {
  CStockKey stock("2330.TW", 1, 0);
  stock.SetField(FIELD_LOT_SIZE, 1000);
  CStockKey hk("0700.HK", 16, 201);
  hk.SetField(FIELD_LOT_SIZE, 100);
  std::string text;
  double number = 0;
  // The lot size of 1000 must not be multiplied in, or 30000 lots would read as 30 million.
  // GetKeyValueScale returns 1 for this key and the lot size only for the emerging one.
  FormatKeyFieldNumber(&stock, &text, 30000, 22, &number, FALSE);
  EXPECT_EQ(text, "30000");
  EXPECT_DOUBLE_EQ(number, 30000);
  FormatKeyFieldNumber(&hk, &text, 5000, 22, &number, FALSE);
  EXPECT_EQ(text, "5000");
  EXPECT_DOUBLE_EQ(number, 5000);
  CStockKey emg("6999.TW", SYMBOL_TYPE_EMERGING, 0);
  emg.SetField(FIELD_LOT_SIZE, 1000);
  EXPECT_EQ(GetKeyValueScale(&emg), 1000);
  EXPECT_EQ(GetKeyValueScale(&stock), 1);
  EXPECT_EQ(GetKeyValueScale(nullptr), 1);
}

// Money-market amounts come in thousands (field 128 = 1000) and their rule shows millions: a
// minute's 66,000 thousand is 66 million, not 0. A key without the unit shows the value as given.
TEST(FieldNumberFormatTest, MoneyMarketAmountsShowInMillionsOfTheirUnit) {
  struct Case {
    int type;
    int unit;
    double value;
    const char* text;
    double number;
  };
  // In the first row, 66000 times 1000 is 66 million, shown as "66" and divided back to 66000. In
  // the third, 400 thousand is 0.4 million, which rounds to "0", and the number follows the text
  // down to 0. A unit that is absent or 0 counts as 1.
  const Case cases[] = {
      {32, 1000, 66000, "66", 66000},       {31, 1000, 1234000, "1234", 1234000},
      {32, 1000, 400, "0", 0},              {32, FIELD_NO_VALUE, 66e6, "66", 66e6},
      {32, 0, 5e6, "5", 5e6},               {32, 1000, -1, "--", 0},
  };
  for (const Case& c : cases) {
    CStockKey key("SIRQ.TW", c.type, 0);
    key.SetField(FIELD_LOT_SIZE, c.unit);
    std::string text;
    // The start is -7 because 0 is an expected result in this table.
    double number = -7;
    FormatKeyFieldNumber(&key, &text, c.value, 51, &number, FALSE);
    EXPECT_EQ(text, c.text) << c.type << " " << c.unit << " " << c.value;
    EXPECT_DOUBLE_EQ(number, c.number) << c.type << " " << c.unit << " " << c.value;
  }
}

TEST(FieldNumberFormatTest, SplittingKeepsInnerEmptyPiecesOnly) {
  // The old entry shows that the output is replaced, not appended to. A delimiter at the end adds
  // no empty last piece.
  std::vector<std::string> pieces = {"old"};
  SplitString("a,,b,", &pieces, ',');
  EXPECT_EQ(pieces, (std::vector<std::string>{"a", "", "b"}));
  SplitString("", &pieces, ',');
  EXPECT_TRUE(pieces.empty());
  SplitString("x;y", &pieces, ';');
  EXPECT_EQ(pieces, (std::vector<std::string>{"x", "y"}));

  // An empty inner piece becomes 0, which keeps the later numbers at their positions.
  std::vector<UINT> numbers = {9};
  SplitToUIntArray("1,,3,", &numbers, ',');
  EXPECT_EQ(numbers, (std::vector<UINT>{1, 0, 3}));
}

TEST(FieldNumberFormatTest, TextHelpers) {
  std::string page;
  BuildHtmlPage("<style></style>", "<body>x</body>", &page);
  EXPECT_EQ(page, "<html><head><style></style></head><body>x</body></html>");

  std::string text = "a-b-c";
  // The return value is the number of replacements made.
  EXPECT_EQ(ReplaceText(&text, "-", "--"), 2);
  EXPECT_EQ(text, "a--b--c");
  // A replacement that holds the searched text is not searched again.
  text = "aa";
  EXPECT_EQ(ReplaceText(&text, "a", "aa"), 2);
  EXPECT_EQ(text, "aaaa");
  // An empty search text would match everywhere, so it replaces nothing; a null string also gives
  // 0.
  EXPECT_EQ(ReplaceText(&text, "", "x"), 0);
  EXPECT_EQ(ReplaceText(nullptr, "a", "b"), 0);

  // Windows controls take a single ampersand as the mark of an access key, so a literal one has to
  // be doubled.
  EXPECT_EQ(DoubleAmpersands("R&D & Co"), "R&&D && Co");
  EXPECT_EQ(CopyString("same"), "same");

  for (int f : {1, 2, 81, 99, 100, 134, 135, 155, 156, 157, 164, 207, 208, 393})
    EXPECT_TRUE(IsTruncatableField(f)) << f;
  // Several of these sit right beside a field that does qualify: 80 next to 81, 158 next to 157
  // and 394 next to 393.
  for (int f : {0, 3, 48, 80, 158, 394}) EXPECT_FALSE(IsTruncatableField(f)) << f;
  // The name fields checked here are truncatable too, but not the reverse: 81, 99, 207 and 393
  // pass only the first check.
  for (int f : {1, 2, 155, 156, 157, 164}) EXPECT_TRUE(IsNameField(f)) << f;
  for (int f : {81, 99, 207, 393}) EXPECT_FALSE(IsNameField(f)) << f;
}

}  // namespace
