// The field rule table: each field's source, print, colour and sort rules as the quote functions
// look them up, the alternate fields of listed stocks, and the defaults of a field without a row.

#include <gtest/gtest.h>

#include "feed/Fields.h"
#include "qo/quote/QuoteFieldRules.h"

namespace {

TEST(QuoteFieldRulesTest, FieldsReadTheirRules) {
  struct Case {
    const char* name;
    int field;
    bool listed;
    int source;
    QuoteListPrint list;
    QuoteDetailPrint detail;
    QuoteCellColour colour;
    QuoteSortValue sort;
    uint32_t traits;
  } cases[] = {
      {"price", FIELD_LAST_PRICE, false, FIELD_LAST_PRICE, QuoteListPrint::Default,
       QuoteDetailPrint::Last, QuoteCellColour::Price, QuoteSortValue::Number,
       kPriceCompanion | kPriceCompare | kPriceCell | kPrefixRoom},
      {"best bid keeps a market price normal", FIELD_BEST_BID, false, FIELD_BEST_BID,
       QuoteListPrint::BestQuote, QuoteDetailPrint::Price, QuoteCellColour::PriceBest,
       QuoteSortValue::Number, kPriceCompanion | kPriceCompare | kPriceCell},
      {"volume of a bid level", FIELD_BID_VOLUME1 + 2, false, FIELD_BID_VOLUME1 + 2,
       QuoteListPrint::DepthVolume, QuoteDetailPrint::Depth, QuoteCellColour::Normal,
       QuoteSortValue::BidVolume, kSortUncached},
      {"total volume", FIELD_TOTAL_VOLUME, false, FIELD_TOTAL_VOLUME, QuoteListPrint::LotVolume,
       QuoteDetailPrint::LotVolume, QuoteCellColour::Normal, QuoteSortValue::Lots,
       kKeyFormatted | kScaledValue},
      {"ratio", FIELD_CHANGE_RATIO, false, FIELD_CHANGE_RATIO, QuoteListPrint::Default,
       QuoteDetailPrint::Text, QuoteCellColour::Change, QuoteSortValue::Number, kPriceCompare},
      {"ratio bar reads the ratio", FIELD_RATIO_BAR, false, FIELD_CHANGE_RATIO,
       QuoteListPrint::Default, QuoteDetailPrint::None, QuoteCellColour::Normal,
       QuoteSortValue::Number, kNoHighlight | kPlainColour | kSortUncached},
      {"time", FIELD_TIME, false, FIELD_TIME, QuoteListPrint::Default, QuoteDetailPrint::Time,
       QuoteCellColour::Normal, QuoteSortValue::Raw, kNoHighlight | kStatusB | kPlainColour},
      {"alternate time", FIELD_TIME, true, FIELD_TRIAL_TIME, QuoteListPrint::Default,
       QuoteDetailPrint::Time, QuoteCellColour::Normal, QuoteSortValue::Raw,
       kNoHighlight | kStatusB | kPlainColour},
      {"alternate of the ratio bar's source", FIELD_RATIO_BAR, true, FIELD_TRIAL_CHANGE_RATIO,
       QuoteListPrint::Default, QuoteDetailPrint::None, QuoteCellColour::Normal,
       QuoteSortValue::Number, kNoHighlight | kPlainColour | kSortUncached},
      {"a field without an alternate", FIELD_PREV_VOLUME, true, FIELD_PREV_VOLUME,
       QuoteListPrint::LotVolume, QuoteDetailPrint::LotVolume, QuoteCellColour::Normal,
       QuoteSortValue::Lots, kKeyFormatted | kScaledValue | kSortUncached},
      {"no value: a field without a row", 999, true, 999, QuoteListPrint::Default,
       QuoteDetailPrint::None, QuoteCellColour::Normal, QuoteSortValue::Number, 0},
      {"no value: below the ids", -1, false, -1, QuoteListPrint::Default, QuoteDetailPrint::None,
       QuoteCellColour::Normal, QuoteSortValue::Number, 0},
      {"no value: past the last row", 100000, false, 100000, QuoteListPrint::Default,
       QuoteDetailPrint::None, QuoteCellColour::Normal, QuoteSortValue::Number, 0},
  };
  for (const Case& c : cases) {
    const QuoteFieldRule& rule = GetQuoteFieldRule(c.field);
    EXPECT_EQ(GetFieldSource(c.field, c.listed), c.source) << c.name;
    EXPECT_EQ(rule.list, c.list) << c.name;
    EXPECT_EQ(rule.detail, c.detail) << c.name;
    EXPECT_EQ(rule.colour, c.colour) << c.name;
    EXPECT_EQ(rule.sortValue, c.sort) << c.name;
    EXPECT_EQ(rule.traits, c.traits) << c.name;
  }
}

TEST(QuoteFieldRulesTest, ClassesOfTheFunctions) {
  // The best ask is a best quote; the other ask levels share one row.
  EXPECT_EQ(&GetQuoteFieldRule(FIELD_ASK_PRICE1 + 1), &GetQuoteFieldRule(FIELD_ASK_PRICE1 + 4));
  EXPECT_NE(&GetQuoteFieldRule(FIELD_ASK_PRICE1), &GetQuoteFieldRule(FIELD_ASK_PRICE1 + 1));
  EXPECT_EQ(GetQuoteFieldRule(FIELD_ASK_PRICE1).colour, QuoteCellColour::PriceBest);
  // Option and warrant figures: special cells; only one reads the warrant reader for every
  // symbol, and the underlying's figures take its status.
  EXPECT_EQ(GetQuoteFieldRule(FIELD_WARRANT_SPOT_PRICE).list, QuoteListPrint::Special);
  EXPECT_TRUE(HasFieldTrait(FIELD_WARRANT_SPOT_PRICE, kWarrantReader));
  EXPECT_FALSE(HasFieldTrait(FIELD_WARRANT_SPOT_PRICE - 1, kWarrantReader));
  EXPECT_TRUE(HasFieldTrait(FIELD_SPOT_CHANGE, kUnderlyingStatus));
  EXPECT_EQ(GetFieldSource(FIELD_SPOT_CHANGE, false), FIELD_CHANGE);
  // Text sorting and the symbol cells.
  EXPECT_TRUE(HasFieldTrait(FIELD_MESSAGE, kSortText));
  EXPECT_EQ(GetQuoteFieldRule(FIELD_MESSAGE).sortRead, QuoteSortRead::Message);
  EXPECT_TRUE(HasFieldTrait(FIELD_SYMBOL_NAME, kNotMarket));
  EXPECT_EQ(GetQuoteFieldRule(FIELD_SYMBOL_NAME).cell, QuoteCellPrint::Symbol);
  EXPECT_TRUE(IsFieldId(FIELD_SYMBOL_ID));
  EXPECT_FALSE(IsFieldId(0));
}

TEST(QuoteFieldRulesTest, AlternateQuoteFields) {
  struct Case {
    const char* name;
    int exch, type, sub, status;
    bool sim, altSet, want;
  } cases[] = {
      {"listed stock trading", 1, 1, 0, 52, false, true, true},
      {"status 57", 1, 1, 7, 57, false, true, true},
      {"status 51 without simulated quotes", 1, 1, 0, 51, false, true, false},
      {"status 51 with simulated quotes", 1, 1, 0, 51, true, true, true},
      {"status 54 with simulated quotes", 1, 1, 0, 54, true, true, true},
      {"alternate time is --", 1, 1, 0, 52, false, false, false},
      {"other exchange", 2, 1, 0, 52, false, true, false},
      {"sub type 8", 1, 1, 8, 52, false, true, false},
      {"status 53", 1, 1, 0, 53, true, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsListedStockState(c.exch, c.type, c.sub, c.status, c.sim, c.altSet), c.want)
        << c.name;
  EXPECT_FALSE(IsListedStockOfKind(nullptr));

  struct Field {
    int in, out;
  } fields[] = {{47, 467}, {48, 468}, {51, 469}, {52, 470},  {53, 473},
                {78, 479}, {79, 480}, {49, 49},  {467, 467}, {161, 161}};
  for (const Field& f : fields) EXPECT_EQ(MapFieldCode(f.in), f.out) << f.in;
}

}  // namespace
