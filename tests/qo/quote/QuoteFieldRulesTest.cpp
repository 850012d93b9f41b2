// The field rule table: each field's source, print, colour and sort rules as the quote functions
// look them up, the alternate fields of listed stocks, and the defaults of a field without a row.

#include <gtest/gtest.h>

#include "feed/Fields.h"
#include "qo/base/ValueFormat.h"
#include "qo/quote/QuoteFieldRules.h"

namespace {

// The trait mask is compared as a whole, so a flag too many fails just like a missing one. The
// rows without a value check that ids outside the table get the default rule and themselves as
// source.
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
       QuoteSortValue::BidVolume, kSortUncached | kDigitPadded},
      {"total volume", FIELD_TOTAL_VOLUME, false, FIELD_TOTAL_VOLUME, QuoteListPrint::LotVolume,
       QuoteDetailPrint::LotVolume, QuoteCellColour::Normal, QuoteSortValue::Lots,
       kKeyFormatted | kScaledValue | kDigitPadded},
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
       QuoteSortValue::Lots, kKeyFormatted | kScaledValue | kSortUncached | kDigitPadded},
      {"no value: a field without a row", 999, true, 999, QuoteListPrint::Default,
       QuoteDetailPrint::None, QuoteCellColour::Normal, QuoteSortValue::Number, 0},
      {"no value: below the ids", -1, false, -1, QuoteListPrint::Default, QuoteDetailPrint::None,
       QuoteCellColour::Normal, QuoteSortValue::Number, 0},
      {"no value: past the last row", 100000, false, 100000, QuoteListPrint::Default,
       QuoteDetailPrint::None, QuoteCellColour::Normal, QuoteSortValue::Number, 0},
  };
  for (const Case& c : cases) {
    // The rule depends on the field alone; being listed changes only the source. For the ratio bar
    // that takes two steps: it reads the change ratio, and for a listed stock the alternate of
    // that ratio.
    const QuoteFieldRule& rule = GetQuoteFieldRule(c.field);
    // An unknown id such as 999 or -1 comes back unchanged, even when listed is set.
    EXPECT_EQ(GetFieldSource(c.field, c.listed), c.source) << c.name;
    EXPECT_EQ(rule.list, c.list) << c.name;
    EXPECT_EQ(rule.detail, c.detail) << c.name;
    EXPECT_EQ(rule.colour, c.colour) << c.name;
    EXPECT_EQ(rule.sortValue, c.sort) << c.name;
    EXPECT_EQ(rule.traits, c.traits) << c.name;
  }
}

// Rows are compared by address here, because sharing a row means that an edit for one ask level
// reaches the others too.
TEST(QuoteFieldRulesTest, ClassesOfTheFunctions) {
  // The best ask is a best quote; the other ask levels share one row.
  EXPECT_EQ(&GetQuoteFieldRule(FIELD_ASK_PRICE1 + 1), &GetQuoteFieldRule(FIELD_ASK_PRICE1 + 4));
  // The best ask needs a row of its own, since it takes the PriceBest colour rule.
  EXPECT_NE(&GetQuoteFieldRule(FIELD_ASK_PRICE1), &GetQuoteFieldRule(FIELD_ASK_PRICE1 + 1));
  EXPECT_EQ(GetQuoteFieldRule(FIELD_ASK_PRICE1).colour, QuoteCellColour::PriceBest);
  // Option and warrant figures: special cells; only one reads the warrant reader for every
  // symbol, and the underlying's figures take its status.
  EXPECT_EQ(GetQuoteFieldRule(FIELD_WARRANT_SPOT_PRICE).list, QuoteListPrint::Special);
  EXPECT_TRUE(HasFieldTrait(FIELD_WARRANT_SPOT_PRICE, kWarrantReader));
  // The id just before lacks the trait, which keeps it from spreading to a neighbour.
  EXPECT_FALSE(HasFieldTrait(FIELD_WARRANT_SPOT_PRICE - 1, kWarrantReader));
  EXPECT_TRUE(HasFieldTrait(FIELD_SPOT_CHANGE, kUnderlyingStatus));
  // The spot change has no value of its own to read: it takes the change field, here of the
  // underlying.
  EXPECT_EQ(GetFieldSource(FIELD_SPOT_CHANGE, false), FIELD_CHANGE);
  // Text sorting and the symbol cells.
  EXPECT_TRUE(HasFieldTrait(FIELD_MESSAGE, kSortText));
  EXPECT_EQ(GetQuoteFieldRule(FIELD_MESSAGE).sortRead, QuoteSortRead::Message);
  EXPECT_TRUE(HasFieldTrait(FIELD_SYMBOL_NAME, kNotMarket));
  EXPECT_EQ(GetQuoteFieldRule(FIELD_SYMBOL_NAME).cell, QuoteCellPrint::Symbol);
  EXPECT_TRUE(IsFieldId(FIELD_SYMBOL_ID));
  // Zero is not a field id, so it can stand for no field.
  EXPECT_FALSE(IsFieldId(0));
}

// Most cases sit at the edge of a run of ids, with a neighbour that must not have the trait: 144
// has the wide header and 143 has not, 153 is padded and 152 is not. When a row's range is moved,
// these fail first.
TEST(QuoteFieldRulesTest, QuoteListFieldClasses) {
  struct Case {
    const char* name;
    int field;
    QuoteFieldTrait trait;
    bool want;
  } cases[] = {
      {"digit margin: previous volume", FIELD_PREV_VOLUME, kDigitPadded, true},
      {"digit margin: the figure after the ask volumes", FIELD_ASK_VOLUME1 + 5, kDigitPadded, true},
      {"digit margin: not between 62 and 65", 63, kDigitPadded, false},
      {"digit margin: the currency text", FIELD_CURRENCY, kDigitPadded, true},
      {"digit margin: 152 left out of its neighbours' run", 152, kDigitPadded, false},
      {"digit margin: 153", 153, kDigitPadded, true},
      {"digit margin: the name alternative 157", FIELD_ENGLISH_SHORT_NAME, kDigitPadded, true},
      {"digit margin: not the short name", FIELD_SHORT_NAME, kDigitPadded, false},
      {"digit margin: unit amount", FIELD_UNIT_AMOUNT, kDigitPadded, true},
      {"second update: odd-lot bid", FIELD_ODD_BID, kRowBUpdate, true},
      {"second update: odd-lot volume", FIELD_ODD_VOLUME, kRowBUpdate, true},
      {"second update: not the K bar", FIELD_KBAR, kRowBUpdate, false},
      {"second update: odd-lot match price", FIELD_ODD_MATCH_PRICE, kRowBUpdate, true},
      {"second update: not 850", 850, kRowBUpdate, false},
      {"second update: odd-lot change ratio", FIELD_ODD_CHANGE_RATIO, kRowBUpdate, true},
      {"second update: not the odd-lot side code", FIELD_ODD_SIDE_CODE, kRowBUpdate, false},
      {"second update: 873, a row of its own", 873, kRowBUpdate, true},
      {"name: the id", FIELD_SYMBOL_ID, kNameField, true},
      {"name: the name", FIELD_SYMBOL_NAME, kNameField, true},
      {"name: the short name", FIELD_SHORT_NAME, kNameField, true},
      {"name: the English short name", FIELD_ENGLISH_SHORT_NAME, kNameField, true},
      {"name: not the stock value", FIELD_ENGLISH_SHORT_NAME + 1, kNameField, false},
      {"wide header: 144", 144, kWideHeader, true},
      {"wide header: not 143", 143, kWideHeader, false},
      {"own header tip: 271", 271, kOwnHeaderTip, true},
      {"own header tip: not the spot ratio", FIELD_SPOT_CHANGE_RATIO, kOwnHeaderTip, false},
  };
  for (const Case& c : cases) EXPECT_EQ(HasFieldTrait(c.field, c.trait), c.want) << c.name;

  // The quote list sorts these through the option and warrant reader with the row's spot.
  struct Sort {
    int field;
    bool optWarrant;
  } sorts[] = {{136, false}, {137, true}, {144, true}, {FIELD_BOARD_VALUE_B, false},
               {264, false}, {265, true}, {271, true}, {272, false}};
  // The ids come from both sides of each edge: 136 is out and 137 in, 264 is out and 265 in, 271
  // is in and 272 out.
  for (const Sort& s : sorts)
    EXPECT_EQ(GetQuoteFieldRule(s.field).sortRead == QuoteSortRead::OptWarrant, s.optWarrant)
        << s.field;
}

// A name field added in one place has to be added in the other. The range starts below zero and
// runs past the ids used here, so both sides must also agree on ids without a row.
TEST(QuoteFieldRulesTest, NameClassAgreesWithTheValueHelpers) {
  // The value helpers sit below the table and keep their own list of the name fields.
  for (int f = -2; f <= 2000; ++f)
    EXPECT_EQ(HasFieldTrait(f, kNameField), IsNameField(f) != 0) << f;
}

// Wanted are exchange 1, type 1, a sub type other than 8 and the alternate values present. Status
// 52 and 57 then pass as they are, 51 and 54 are tried with simulated quotes, and 53 fails even
// with them.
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
  // A null key is accepted and is simply not a listed stock.
  EXPECT_FALSE(IsListedStockOfKind(nullptr));

  // The distance isn't constant: 47 goes to 467, 420 further, but 51 to 469, 418 further, and 78
  // to 479, 401 further. Fields without an alternate return themselves, and so does 467, so
  // mapping 47 twice still ends at 467.
  struct Field {
    int in, out;
  } fields[] = {{47, 467}, {48, 468}, {51, 469}, {52, 470},  {53, 473},
                {78, 479}, {79, 480}, {49, 49},  {467, 467}, {161, 161}};
  for (const Field& f : fields) EXPECT_EQ(MapFieldCode(f.in), f.out) << f.in;
}

// Fields that start different trades have rows of their own; apart from the trade, each pair
// keeps the rules it shared in one row.
TEST(QuoteFieldRulesTest, TradeSidesSplitRowsWithoutChangingTheirRules) {
  struct Case {
    int first, second;
    QuoteTradeStart firstTrade, secondTrade;
  } cases[] = {
      {FIELD_BEST_BID, FIELD_BEST_ASK, QuoteTradeStart::BuyByMarket, QuoteTradeStart::SellByMarket},
      {FIELD_ODD_BID, FIELD_ODD_ASK, QuoteTradeStart::BuyOdd, QuoteTradeStart::SellOdd},
      {142, 143, QuoteTradeStart::None, QuoteTradeStart::Plain},
  };
  // Both rows must agree in everything but the trade. An edit to the bid row that isn't repeated
  // in the ask row fails here.
  for (const Case& c : cases) {
    QuoteFieldRule a = GetQuoteFieldRule(c.first), b = GetQuoteFieldRule(c.second);
    EXPECT_EQ(a.trade, c.firstTrade) << c.first;
    EXPECT_EQ(b.trade, c.secondTrade) << c.second;
    // Compared member by member, so a member added to QuoteFieldRule is covered only once it is
    // listed here. The checks share one expectation, so a failure names the two fields but not the
    // member that differs.
    EXPECT_TRUE(a.list == b.list && a.cell == b.cell && a.paint == b.paint &&
                a.detail == b.detail && a.colour == b.colour && a.detailColour == b.detailColour &&
                a.sortRead == b.sortRead && a.sortValue == b.sortValue && a.traits == b.traits &&
                a.alternate == b.alternate && a.reads == b.reads && a.variant == b.variant)
        << c.first << " and " << c.second;
  }
  // A field without a row starts no trade.
  EXPECT_EQ(GetQuoteFieldRule(999).trade, QuoteTradeStart::None);
}

}  // namespace
