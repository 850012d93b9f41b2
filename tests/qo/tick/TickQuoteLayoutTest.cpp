/*
 * Checks which field ids the layout table gives each symbol type, how type and sub-type pick a
 * drawing variant and a layout entry, and the titles, value texts and colours of single fields.
 * The table and selection tests use no string resources, while the text tests load the resource
 * library first because titles are compared with strings looked up by id. Value tests set fields
 * and tick lists on a local CStockKey and read back a raw value, a text or a colour. Several of
 * them keep changing the same key, so their steps depend on the order in which they stand.
 */
#include "qo/tick/TickQuoteLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/tick/TickQuoteFields.h"
#include "qoStock/StockKey.h"
#include "support/ResourceLibrary.h"
#include "win/Module.h"

namespace {

// Distinct from 0: field 15 without a value gets text slot 91 in the colour table below, while a
// real 5 gets 28.
constexpr int32_t kNoVal = FIELD_NO_VALUE;

// Copies a slice of the entry's id array without a bounds check, so start + count must stay inside
// ids. A count of 0 gives an empty vector, which is what the empty cases compare against.
std::vector<int> LayoutIds(const TickQuoteLayoutEntry& e, int start, int count) {
  return std::vector<int>(e.ids + start, e.ids + start + count);
}

TEST(TickQuoteLayoutTest, TableHoldsTheIdsOfEachSymbolType) {
  const TickQuoteLayoutTable& t = GetTickQuoteLayoutTable();
  struct Case {
    int type;
    std::vector<int> upper;
    std::vector<int> lower;
  } cases[] = {
      {1, {48, 78, 79, 8, 9, 77, 225, 14, 96, 47, 51, 52, 13, 6, 7, 158, 15, 206}, {}},
      {2, {48, 78, 79, 8, 9, 77, 96, 47, 51, 52, 13, 6, 7, 217},
       {56, 57, 58, 40, 42, 115, 97, 14, 15, 117, 118, 1000}},
      {4, {48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7},
       {54, 55, 58, 56, 57, 59, 14, 15, 65, 61, 62, 60}},
      {9, {48, 78, 79, 114, 8, 9, 77, 40, 41, 117, 47, 51, 52, 13, 37, 6, 7, 42, 43, 118}, {}},
      {11, {48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7},
       {54, 55, 58, 56, 57, 40, 14, 15, 65, 61, 62, 42}},
      {16, {48, 78, 79, 8, 9, 77, 22, 47, 51, 52, 13, 6, 7, 32}, {17, 22, 27, 32}},
      {17, {48, 49, 78, 79, 104, 8, 9, 77, 47, 50, 99, 51, 52, 13, 6, 7}, {}},
      {19, {48, 78, 79, 8, 9, 47, 6, 7}, {}},
      {27, {48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7}, {}},
      {5, {}, {}},
      {20, {}, {}},
      {41, {}, {}},
  };
  // The counts come from the entry itself, so a wrong count fails both its own check and the
  // comparison of the ids.
  for (const Case& c : cases) {
    const TickQuoteLayoutEntry& e = t[c.type];
    EXPECT_EQ(e.nUpperCount, static_cast<int>(c.upper.size())) << c.type;
    EXPECT_EQ(e.nLowerCount, static_cast<int>(c.lower.size())) << c.type;
    EXPECT_EQ(LayoutIds(e, 0, e.nUpperCount), c.upper) << c.type;
    EXPECT_EQ(LayoutIds(e, kQuoteLowerStart, e.nLowerCount), c.lower) << c.type;
  }
  // Type 1's upper part runs past position 15 because it has no lower part.
  EXPECT_EQ(t[1].ids[17], 206);
}

// Only type 15 looks at the sub-type here: sub-types 1 and 2 borrow layout entry 4 with variant 3,
// sub-type 3 keeps entry 15 with variant 1. The other types return their own number as layout,
// even -1. Variant 0 does not imply undrawable: types 0, -1 and 30 have it and still count as
// drawable, unlike 5, 20, 25 and 28.
TEST(TickQuoteLayoutTest, QdtAndLayoutEntryBySymbolType) {
  struct Case {
    int type, sub, qdt, layout;
    bool drawable;
  } cases[] = {
      {1, 0, 4, 1, true},   {6, 0, 4, 6, true},   {9, 0, 4, 9, true},   {2, 0, 3, 2, true},
      {3, 0, 3, 3, true},   {4, 0, 3, 4, true},   {11, 0, 3, 11, true}, {5, 0, 0, 5, false},
      {20, 0, 0, 20, false}, {25, 0, 0, 25, false}, {7, 0, 1, 7, true}, {26, 0, 1, 26, true},
      {12, 0, 5, 12, true}, {13, 0, 2, 13, true}, {15, 1, 3, 4, true},  {15, 2, 3, 4, true},
      {15, 3, 1, 15, true}, {16, 0, 6, 16, true}, {27, 0, 7, 27, true}, {0, 0, 0, 0, true},
      {-1, 0, 0, -1, true}, {28, 0, 0, 28, false}, {30, 0, 0, 30, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetTickQuoteQdt(c.type, c.sub), c.qdt) << c.type << "/" << c.sub;
    EXPECT_EQ(GetTickQuoteLayoutType(c.type, c.sub), c.layout) << c.type << "/" << c.sub;
    EXPECT_EQ(IsTickQuoteDrawable(c.type), c.drawable) << c.type;
  }
}

class TickQuoteTextTest : public ::testing::Test {
 protected:
  // A fatal failure while loading keeps the test body from running, so no title is compared
  // without its strings.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(m_resources.Load()); }
  void TearDown() override { m_resources.Unload(); }
  static std::string S(unsigned id) { return win::LoadStringText(id); }
  CResourceLibrary m_resources;
};

// A title depends on field and symbol type together: field 56 joins two captions with a slash for
// type 2 but has a single one for type 3. An unknown pair gives an empty string.
TEST_F(TickQuoteTextTest, TitlesBySymbolType) {
  EXPECT_EQ(GetTickQuoteFieldTitle(48, 3), S(39004));
  EXPECT_EQ(GetTickQuoteFieldTitle(48, 1), S(39001));
  EXPECT_EQ(GetTickQuoteFieldTitle(56, 2), S(40045) + "/" + S(40021));
  EXPECT_EQ(GetTickQuoteFieldTitle(56, 3), S(40017));
  EXPECT_EQ(GetTickQuoteFieldTitle(40, 4), S(40022));
  EXPECT_EQ(GetTickQuoteFieldTitle(42, 9), S(40041));
  EXPECT_EQ(GetTickQuoteFieldTitle(72, 11), S(39011));
  EXPECT_EQ(GetTickQuoteFieldTitle(74, 1), S(39128));
  EXPECT_EQ(GetTickQuoteFieldTitle(1000, 2), S(39011) + "/" + S(39012));
  EXPECT_EQ(GetTickQuoteFieldTitle(1000, 1), "");
  EXPECT_EQ(GetTickQuoteFieldTitle(12345, 1), "");
  // Every field of every layout has a title (1000 only for futures).
  const TickQuoteLayoutTable& t = GetTickQuoteLayoutTable();
  for (int type = 0; type < kQuoteLayoutTypes; ++type) {
    const TickQuoteLayoutEntry& e = t[type];
    for (int i = 0; i < e.nUpperCount; ++i)
      EXPECT_FALSE(GetTickQuoteFieldTitle(e.ids[i], type).empty()) << type << ":" << e.ids[i];
    // The lower ids begin at position 16 of the array, however few upper ids there are.
    for (int i = 0; i < e.nLowerCount; ++i)
      EXPECT_FALSE(GetTickQuoteFieldTitle(e.ids[16 + i], type).empty()) << type;
  }
}

// The raw number carries four implied decimals, and the size of the price decides how many are
// shown: 123456 is 12.3456 and shows none, 5000 is 0.5 and shows two, 999 and -5 show four.
TEST_F(TickQuoteTextTest, ScaledPriceTexts) {
  EXPECT_EQ(FormatScaledPriceText(123456), "12");
  EXPECT_EQ(FormatScaledPriceText(5000), "0.50");
  EXPECT_EQ(FormatScaledPriceText(999), "0.0999");
  EXPECT_EQ(FormatScaledPriceText(-5), "-0.0005");
  EXPECT_EQ(FormatScaledPriceText(kNoVal), S(39118));
}

// The raw value is returned and the text goes to the last argument. A last price of 0 is returned
// as 0 yet shown as "--", and 59050 with two decimals reads 590.50.
TEST_F(TickQuoteTextTest, ValueTextsOfAListedStock) {
  CStockKey key("2330.TW", 1, 0);
  key.SetDecimalPt(2);
  key.SetField(48, 0);
  std::string text;
  EXPECT_EQ(GetTickQuoteValueText(&key, 48, 1, text), 0);
  EXPECT_EQ(text, "--");
  key.SetField(48, 59050);
  EXPECT_EQ(GetTickQuoteValueText(&key, 48, 1, text), 59050);
  EXPECT_EQ(text, "590.50");
  EXPECT_EQ(GetTickQuoteValueText(&key, 8, 1, text), kNoVal);
  EXPECT_EQ(text, "--");
  // Time: "--" before the first trade, the time once there are trades.
  key.SetField(47, 9 * 3600 + 5);
  EXPECT_EQ(GetTickQuoteValueText(&key, 47, 1, text), kNoVal);
  EXPECT_EQ(text, "--");
  // One trade row of two columns. Field 47 counts seconds from midnight, so 9 * 3600 + 5 = 32405
  // reads 09:00:05.
  key.SetTickList(1, {47, 48}, {9 * 3600 + 5, 59050});
  GetTickQuoteValueText(&key, 47, 1, text);
  EXPECT_EQ(text, "09:00:05");
  // 1000 and unknown fields have no text of their own.
  EXPECT_EQ(GetTickQuoteValueText(&key, 1000, 1, text), kNoVal);
  EXPECT_EQ(text, "");
  // Field 186 falls back on the lot size.
  key.SetField(128, 1000);
  GetTickQuoteValueText(&key, 186, 1, text);
  EXPECT_EQ(text, "1000");
  // Without a value, field 115 shows a resource string instead of "--".
  EXPECT_EQ(GetTickQuoteValueText(&key, 115, 1, text), kNoVal);
  EXPECT_EQ(text, S(39118));
}

// The ratio is field 40 over field 42, 300 / 200 = 1.50; a missing or zero divisor gives "--".
TEST_F(TickQuoteTextTest, FuturesRatioAndOrderDifference) {
  CStockKey key("TXF", 2, 0);
  EXPECT_EQ(GetTickQuoteOrderRatioText(&key), "--");
  key.SetField(40, 300);
  key.SetField(42, 0);
  EXPECT_EQ(GetTickQuoteOrderRatioText(&key), "--");
  key.SetField(42, 200);
  EXPECT_EQ(GetTickQuoteOrderRatioText(&key), "1.50");
  // 115: the two counts as scaled numbers, their whole difference.
  key.SetField(115, 1);
  // 250000 - 120000 = 130000, which is 13 at 10000 to the unit; the 1 stored in field 115 does not
  // reach the text.
  key.SetField(40, 250000);
  key.SetField(42, 120000);
  std::string text;
  GetTickQuoteValueText(&key, 115, 1, text);
  EXPECT_EQ(text, "13");
  // Field 96 is "--" while the status is '1'.
  key.SetField(96, 77);
  // The status is stored as a character code: 49 is '1' and 48 is '0'.
  key.SetField(5, 49);
  GetTickQuoteValueText(&key, 96, 1, text);
  EXPECT_EQ(text, "--");
  key.SetField(5, 48);
  GetTickQuoteValueText(&key, 96, 1, text);
  EXPECT_EQ(text, "77");
}

// Prices are coloured against reference 1000 and limits 1100 and 900: 1050 gets slot 28, 950 gets
// 29, and a price exactly at a limit also changes the background. Fields 14 and 15 have fixed
// colours, and 78 goes by its sign.
TEST_F(TickQuoteTextTest, ValueColoursAsSlots) {
  CStockKey key("2330.TW", 1, 0);
  key.SetField(6, 1000);
  key.SetField(10, 1100);
  key.SetField(11, 900);
  struct Case {
    int field;
    int32_t raw;
    int text;
    int back;
    const char* shown;  // the text afterwards, nullptr: unchanged "x"
  } cases[] = {
      {17, 999999999, 21, 20, nullptr},  // market-order price
      {48, 1050, 28, 20, nullptr},       {48, 950, 29, 20, nullptr},
      {48, 1000, 27, 20, nullptr},       {48, 1100, 347, 31, nullptr},
      {48, 900, 348, 33, nullptr},       {48, 0, 27, 20, "--"},
      {8, kNoVal, 27, 20, "--"},          {15, 5, 28, 20, nullptr},
      {15, kNoVal, 91, 20, nullptr},      {14, 5, 29, 20, nullptr},
      {118, 5, 29, 20, nullptr},         {78, 3, 28, 20, nullptr},
      {78, -3, 29, 20, nullptr},         {78, 0, 27, 20, nullptr},
      {115, -1, 29, 20, nullptr},        {52, 100, 27, 20, nullptr},
      {106, kNoVal, 27, 20, "(x)"},
  };
  for (const Case& c : cases) {
    // The colour call may also rewrite the text, so each case starts again from "x" to make a
    // change visible.
    std::string text = "x";
    const TickQuoteColor color = GetTickQuoteValueColor(&key, c.field, c.raw, text);
    EXPECT_EQ(color.kind, TickQuoteColor::Slot) << c.field;
    EXPECT_EQ(color.nText, c.text) << c.field << " " << c.raw;
    EXPECT_EQ(color.nBack, c.back) << c.field << " " << c.raw;
    EXPECT_EQ(text, c.shown ? c.shown : "x") << c.field << " " << c.raw;
  }
  std::string text;
  // The side totals are lots already: the shares per lot (field 128) do not scale them.
  key.SetField(128, 1000);
  GetTickQuoteValueColor(&key, 106, 2345, text);
  EXPECT_EQ(text, "(2345)");
  EXPECT_EQ(GetTickQuoteValueColor(&key, 79, 5, text).kind, TickQuoteColor::ChangeColor);
  EXPECT_EQ(GetTickQuoteValueColor(&key, 225, 5, text).kind, TickQuoteColor::FieldValueColor);
}

TEST_F(TickQuoteTextTest, PreviousPriceAndTickDirectionColours) {
  CStockKey key("2330.TW", 1, 0);
  key.SetField(6, 1000);
  key.SetField(10, 1100);
  std::string text = "x";
  // 104 follows field 82, not its own value.
  EXPECT_EQ(GetTickQuoteValueColor(&key, 104, 1050, text).nText, 27);
  EXPECT_EQ(text, "--");
  key.SetField(82, 1100);
  // Field 82 now equals the limit 1100, hence background 31, although the value passed in is still
  // 1050.
  EXPECT_EQ(GetTickQuoteValueColor(&key, 104, 1050, text).nBack, 31);
  key.SetField(82, 990);
  EXPECT_EQ(GetTickQuoteValueColor(&key, 104, 1050, text).nText, 29);
  // 51 of a stock: the side flag.
  key.SetField(53, 49);
  // Flag 49 is the character '1' and 50 is '2'; the volume of 3 stays the same while the colour
  // changes.
  EXPECT_EQ(GetTickQuoteValueColor(&key, 51, 3, text).nText, 29);
  key.SetField(53, 50);
  EXPECT_EQ(GetTickQuoteValueColor(&key, 51, 3, text).nText, 28);
  // 51 of futures: the last two trade prices; with one trade the title colour stays.
  CStockKey fut("TXF", 2, 0);
  fut.SetTickList(1, {48}, {100});
  EXPECT_EQ(GetTickQuoteValueColor(&fut, 51, 3, text).nText, 91);
  // The newest trade stands last: 100 then 99 is a fall and gets slot 29, 100 then 101 a rise and
  // gets 28.
  fut.SetTickList(1, {48}, {100, 99});
  EXPECT_EQ(GetTickQuoteValueColor(&fut, 51, 3, text).nText, 29);
  fut.SetTickList(1, {48}, {100, 101});
  EXPECT_EQ(GetTickQuoteValueColor(&fut, 51, 3, text).nText, 28);
}

}  // namespace
