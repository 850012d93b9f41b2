// The trading model's conversions and texts as tables: numbers, symbols, legs, units, times and
// the texts of result and broker codes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeTexts.h"

namespace {

// Most conversions are checked as tables: a row holds an input with its expected result, and the
// loops print the input on failure so the bad row can be found. The COrderUtil functions are
// static and need no setup, while the result code texts come from a CDealMgr object. Where a
// function can look into the symbol pool, the expected values hold only while the symbols used are
// not in it.
TEST(OrderUtilTest, ConvertNumberRoundsAndKeepsDigits) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // Halves round away from zero by the decimal value, not the stored binary one: 2.675 and 1.005
  // are stored slightly low, yet must give 2.68 and 1.01. A result of zero loses its minus sign.
  // With -1 the number keeps only the decimals it needs, so the noise in 0.1 + 0.2 is cut to 0.3.
  const Case cases[] = {
      {1234.5, 2, "1234.50"}, {1234.5, 0, "1235"},   {2.675, 2, "2.68"},  // a hair below 2.675
      {-2.675, 2, "-2.68"},   {-0.004, 2, "0.00"},   {0.1 + 0.2, -1, "0.3"},
      {605, -1, "605"},       {12.340, -1, "12.34"}, {1.0000004, -1, "1"},
      {-3, 0, "-3"},          {0, 3, "0.000"},       {1.005, 2, "1.01"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(COrderUtil::ConvertNumber(c.value, c.decimals), c.text)
        << c.value << " " << c.decimals;
  // NaN and infinity have no digits to show and give the placeholder, whatever the number of
  // decimals.
  EXPECT_EQ(COrderUtil::ConvertNumber(std::numeric_limits<double>::quiet_NaN(), 2), "--");
  EXPECT_EQ(COrderUtil::ConvertNumber(std::numeric_limits<double>::infinity(), -1), "--");
  // Texts: numbers are converted, anything else stays as it is.
  EXPECT_EQ(COrderUtil::ConvertNumber(std::string(" 580.5 "), 2), "580.50");
  // The whole text must be a number; a valid start such as 580.5 is not enough.
  EXPECT_EQ(COrderUtil::ConvertNumber(std::string("580.5x"), 2), "580.5x");
  // The placeholder passes through unchanged, so a text that was already converted can be
  // converted again.
  EXPECT_EQ(COrderUtil::ConvertNumber(std::string("--"), 2), "--");
  // -1 keeps the decimals the text was written with.
  EXPECT_EQ(COrderUtil::ConvertNumber(std::string("12.30"), -1), "12.30");
  EXPECT_EQ(COrderUtil::ConvertNumber(std::string("3"), -1), "3");
  // The minus sign of a zero goes, but the two written decimals stay.
  EXPECT_EQ(COrderUtil::ConvertNumber(std::string("-0.00"), -1), "0.00");
  // A thousands comma makes the text no number, so it is returned as it came.
  EXPECT_EQ(COrderUtil::ConvertNumber(std::string("1,200"), -1), "1,200");
}

TEST(OrderUtilTest, SymbolsBetweenQuoteAndBrokerForms) {
  struct Case {
    const char* text;
    int dealType;
    bool ok;
    const char* id;
  };
  // A suffix must fit the deal type, so 0700.HK fails as a Taiwan stock. Hong Kong ids are padded
  // to five digits: 5.HK becomes 00005. A slash is accepted only for the spread type, where it
  // parts the two legs.
  const Case cases[] = {
      {"2330.TW", DEAL_STOCK, true, "2330"}, {"2330", DEAL_STOCK, true, "2330"},
      {"0700.HK", DEAL_HK, true, "00700"},   {"00700", DEAL_HK, true, "00700"},
      {"5.HK", DEAL_HK, true, "00005"},      {"0700.HK", DEAL_STOCK, false, ""},
      {"2330.TW", DEAL_HK, false, ""},       {"FITX00.TF", DEAL_FUTURE, true, "FITX00"},
      {"A/B.TF", DEAL_FUTURE, false, ""},    {"A/B", DEAL_FUT_SPREAD, true, "A/B"},
      {"", DEAL_STOCK, false, ""},           {"23 30", DEAL_STOCK, false, ""},
      {"2330;DROP", DEAL_STOCK, false, ""},
  };
  for (const Case& c : cases) {
    std::string id, name;
    // The comparison with FALSE turns the BOOL into a bool, so any nonzero result counts as
    // success.
    EXPECT_EQ(COrderUtil::ConvertSymbol(c.text, c.dealType, id, name) != FALSE, c.ok) << c.text;
    EXPECT_EQ(id, c.id) << c.text;
  }
  EXPECT_EQ(COrderUtil::ToQuoteSymbol("2330", DEAL_STOCK), "2330.TW");
  // The way back drops the padding to four digits: 00700 becomes 0700.HK.
  EXPECT_EQ(COrderUtil::ToQuoteSymbol("00700", DEAL_HK), "0700.HK");
  EXPECT_EQ(COrderUtil::ToQuoteSymbol("FITX00", DEAL_FUTURE), "FITX00.TF");
  // A symbol that already has its suffix must not get a second one.
  EXPECT_EQ(COrderUtil::ToQuoteSymbol("2330.TW", DEAL_STOCK), "2330.TW");
  EXPECT_EQ(COrderUtil::FormatSymbolString("2330", "台積電", 1), "2330 台積電");
  // Without a name there must be no trailing space.
  EXPECT_EQ(COrderUtil::FormatSymbolString("2330", "", 1), "2330");
  EXPECT_EQ(COrderUtil::FormatSymbolString("2330", "台積電", 0), "2330");
}

TEST(OrderUtilTest, LegsUnitsAndTimes) {
  std::string out, leg1, leg2;
  EXPECT_TRUE(COrderUtil::MakeFutureMProdID("TXO22200L6", "TXO22300L6", out));
  EXPECT_EQ(out, "TXO22200L6/TXO22300L6");
  EXPECT_FALSE(COrderUtil::MakeFutureMProdID("TXO22200L6", "", out));
  // out still held the joined id from the call above, so this shows that a failure clears it.
  EXPECT_EQ(out, "");
  EXPECT_TRUE(COrderUtil::FutureMID2TwoID("A/B", leg1, leg2));
  EXPECT_EQ(leg1 + "|" + leg2, "A|B");
  EXPECT_FALSE(COrderUtil::FutureMID2TwoID("A/", leg1, leg2));
  EXPECT_FALSE(COrderUtil::FutureMID2TwoID("FITX00", leg1, leg2));
  // Without a slash the split reports failure but still hands the whole id back as the first leg.
  EXPECT_EQ(leg1, "FITX00");

  struct Unit {
    int dealType, tradeType, unit, unitType;
  };
  // The unit type is 1 for odd lots only. Futures and Hong Kong also count single units but have
  // type 0, so the type cannot be derived from a unit of 1.
  const Unit units[] = {
      {DEAL_STOCK, NX_TT_NORMAL, 1000, 0}, {DEAL_STOCK, NX_TT_FIXED, 1000, 0},
      {DEAL_STOCK, NX_TT_ODD, 1, 1},       {DEAL_STOCK, NX_TT_ODD_INTRADAY, 1, 1},
      {DEAL_FUTURE, NX_TT_NORMAL, 1, 0},   {DEAL_HK, NX_TT_NORMAL, 1, 0},
  };
  for (const Unit& u : units) {
    // No symbol in the pool: Taiwan board lots count 1000 shares, the rest single units.
    EXPECT_EQ(COrderUtil::GetVolUnit(u.dealType, u.tradeType, "NOPE.TW"), u.unit);
    EXPECT_EQ(COrderUtil::GetVolUnitType(u.dealType, u.tradeType), u.unitType);
  }
  EXPECT_EQ(COrderUtil::Transform(NX_TT_FUT_SPREAD), NX_TT_NORMAL);
  EXPECT_EQ(COrderUtil::Transform(NX_TT_ODD_INTRADAY), NX_TT_ODD_INTRADAY);

  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so 11 is December.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 16;
  t.tm_hour = 9;
  t.tm_min = 30;
  t.tm_sec = 5;
  // With -1, mktime works out daylight saving itself. The expected value is local time and follows
  // the zone of the machine.
  t.tm_isdst = -1;
  EXPECT_EQ(COrderUtil::ConvertTime(20261216, 93005), std::mktime(&t));
  // Month 13 with day 0 is no date and gives 0, instead of being rolled over into the next year as
  // mktime would do.
  EXPECT_EQ(COrderUtil::ConvertTime(20261300, 93005), 0);
  EXPECT_EQ(COrderUtil::ConvertTime(0, 0), 0);
  EXPECT_EQ(COrderUtil::Double2Long(580.5, 100), 58050);
  // -0.125 x 100 = -12.5, which rounds away from zero to -13; a plain cast would give -12.
  EXPECT_EQ(COrderUtil::Double2Long(-0.125, 100), -13);
  EXPECT_EQ(COrderUtil::ConvertBroker("9A95", "Ruvo"), "9A95 Ruvo");
  EXPECT_EQ(COrderUtil::ConvertBroker("", "Ruvo"), "Ruvo");
}

// The model's texts: sides and order types, the connector's client codes (8200 names no failure
// of its own: the connector's texts say which), the broker's codes and the check codes.
TEST(OrderUtilTest, TextsOfSidesTypesAndCodes) {
  EXPECT_EQ(COrderUtil::FormatBSString(NX_SIDE_BUY), TradeLoadString(TXT_BUY));
  // Guards the check above, which would also pass if both texts were empty because the string
  // failed to load.
  EXPECT_FALSE(COrderUtil::FormatBSString(NX_SIDE_BUY).empty());
  EXPECT_NE(COrderUtil::FormatBSString(NX_SIDE_BUY), COrderUtil::FormatBSString(NX_SIDE_SELL));
  EXPECT_EQ(COrderUtil::FormatBSString(NX_SIDE_NONE), "");
  const std::string margin = COrderUtil::FormatOTString(NX_OT_MARGIN_BUY, 0, 0);
  EXPECT_FALSE(margin.empty());
  // With 1 as the third argument the trade type's text goes in front, parted by one space.
  EXPECT_EQ(COrderUtil::FormatOTString(NX_OT_MARGIN_BUY, 0, 1, NX_TT_ODD),
            COrderUtil::FormatTTString(NX_TT_ODD) + " " + margin);

  CDealMgr mgr;
  // Shared by both loops, so an unknown code after a known one proves that the old text is
  // cleared.
  std::string text;
  struct IntCode {
    int code;
    bool known;
  };
  for (const IntCode& c : {IntCode{8000, true}, IntCode{8001, true}, IntCode{8003, true},
                           IntCode{8200, false}, IntCode{0, false}, IntCode{-1, false}}) {
    EXPECT_EQ(mgr.XferErrorCode(c.code, text) != FALSE, c.known) << c.code;
    EXPECT_EQ(text.empty(), !c.known) << c.code;
  }
  struct TextCode {
    const char* code;
    bool known;
  };
  // Blanks around a code and its letter case do not matter, but a part such as E10 must not match
  // E105.
  for (const TextCode& c :
       {TextCode{"E105", true}, TextCode{"E201", true}, TextCode{" e503 ", true},
        TextCode{"E999", false}, TextCode{"E10", false}, TextCode{"X105", false},
        TextCode{"8200", false}, TextCode{"", false}}) {
    EXPECT_EQ(mgr.XferErrorCode(std::string(c.code), text) != FALSE, c.known) << c.code;
    EXPECT_EQ(text.empty(), !c.known) << c.code;
  }
  EXPECT_NE(COrderUtil::OrderCheckErrorString(-3, "", 999),
            COrderUtil::OrderCheckErrorString(-12, "", 999));
  // A check code without a text of its own falls back to the base text.
  EXPECT_EQ(COrderUtil::OrderCheckErrorString(-77, "", 999), TradeLoadString(TXT_CHECK_BASE));
  // rfind from position 0 can match only at the start, so this tests that the symbol and a space
  // lead the text.
  EXPECT_EQ(COrderUtil::OrderCheckErrorString(-3, "2330", 999).rfind("2330 ", 0), 0u);
}

TEST(OrderUtilTest, BrokerTradeAndOrderTypeCodes) {
  struct Code {
    int code, result;
  };
  // The broker's trade-type codes to market types: only the spreads and the foreign code leave
  // the stock market.
  for (const Code& c : {Code{0, DEAL_STOCK}, Code{1, DEAL_STOCK}, Code{2, DEAL_STOCK},
                        Code{11, DEAL_STOCK}, Code{7, DEAL_FUT_SPREAD}, Code{10, DEAL_OPT_SPREAD},
                        Code{9, DEAL_FOREIGN}, Code{8, DEAL_STOCK}, Code{-1, DEAL_STOCK}})
    EXPECT_EQ(COrderUtil::Convert(c.code), c.result) << c.code;
  // The broker's order-type codes to the model's: the two margin and two short codes fold
  // into one each; the borrowing kinds and unknown codes pass through.
  for (const Code& c :
       {Code{0, NX_OT_CASH}, Code{1, NX_OT_MARGIN_BUY}, Code{3, NX_OT_MARGIN_BUY},
        Code{2, NX_OT_SHORT_SELL}, Code{4, NX_OT_SHORT_SELL}, Code{16, NX_OT_DAY_TRADE},
        Code{7, 7}, Code{8, 8}, Code{5, 5}, Code{42, 42}}) {
    EXPECT_EQ(COrderUtil::ConvertNXP_OT(c.code), c.result) << c.code;
    // Both functions are held to the same table, so a change to one mapping has to be made in the
    // other too.
    EXPECT_EQ(COrderUtil::ConvertJTP_OT_ForActRep(c.code), c.result) << c.code;
  }
  // Each converted margin and short code has the text of its kind, not the empty text of a raw
  // broker digit.
  for (int code : {1, 2, 3, 4})
    EXPECT_FALSE(COrderUtil::FormatOTString(COrderUtil::ConvertNXP_OT(code), 0, 0).empty())
        << code;
}

TEST(OrderUtilTest, ExchangeIdOfASymbolWithoutPool) {
  struct Case {
    const char* symbol;
    const char* exch;
  };
  // The part after the dot names the exchange once outer blanks are trimmed. A bare 2330 falls
  // back to TW, while an empty or blank symbol gives no exchange.
  for (const Case& c : {Case{"2330", "TW"}, Case{" 2330.TW ", "TW"}, Case{"0700.HK", "HK"},
                        Case{"ZKEI.TE", "TE"}, Case{"", ""}, Case{"  ", ""}})
    EXPECT_EQ(COrderUtil::FindExchID(c.symbol), c.exch) << c.symbol;
}

}  // namespace
