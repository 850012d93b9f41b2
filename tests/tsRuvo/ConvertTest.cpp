// Value conversions of the page classes.

#include <gtest/gtest.h>

#include <string>

#include "tsRuvo/TradeSrvConvert.h"

namespace {

// The five converters share one signature, so a function pointer in each row lets one loop check
// them all. What comes back for unknown input differs by converter: a side gives an empty text, a
// condition gives 99.
TEST(ConvertTest, SideConditionAndMarketCodes) {
  struct Case {
    std::string (*fn)(const std::string&);
    std::string in, out;
  };
  // Matching is exact: "b" and "BB" are no sides. Conditions do not round-trip, since "ROD"
  // becomes "0" but "0" comes back as the single letter "R". An empty market code counts as "0"
  // and gives "S", while an unknown one such as "2" gives nothing.
  const Case cases[] = {
      {SideToCode, "B", "1"},         {SideToCode, "OS", "6"},       {SideToCode, "b", ""},
      {SideToCode, "BB", ""},         {SideToCode, "", ""},          {CodeToSide, "1", "B"},
      {CodeToSide, "4", "MS"},        {CodeToSide, "7", ""},         {CodeToSide, "0", ""},
      {CodeToSide, "x", ""},          {ConditionToCode, "ROD", "0"}, {ConditionToCode, "FOK", "1"},
      {ConditionToCode, "IOC", "2"},  {ConditionToCode, "", "99"},   {ConditionToCode, "r", "99"},
      {CodeToCondition, "0", "R"},    {CodeToCondition, "2", "I"},   {CodeToCondition, "3", ""},
      {CodeToMarketLetter, "0", "S"}, {CodeToMarketLetter, "", "S"}, {CodeToMarketLetter, "1", "F"},
      {CodeToMarketLetter, "2", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fn(c.in), c.out) << c.in;
}

TEST(ConvertTest, StatesAndActions) {
  struct Case {
    std::string state, flag, out;
  };
  // The flag decides for 30 and 97, which give 2 with "Y" and 0 with "N", but not for A1 or 20,
  // which stay 0 even with "Y". An empty state with "Y" still gives 2.
  const Case states[] = {{"30", "Y", "2"}, {"30", "N", "0"}, {"91", "N", "1"},
                         {"97", "N", "0"}, {"97", "Y", "2"}, {"A1", "Y", "0"},
                         {"20", "Y", "0"}, {"", "Y", "2"},   {"90", "y", "0"}};
  for (const Case& c : states)
    EXPECT_EQ(ClassifyState(c.state, c.flag), c.out) << c.state << c.flag;
  // An empty state counts as inside the set, so a missing state is not flagged.
  for (const char* s : {"0", "10", "15", "20", "25", "30", "50", ""})
    EXPECT_EQ(StateOutsideSetFlag(s), "0") << s;
  for (const char* s : {"5", "40", "99"}) EXPECT_EQ(StateOutsideSetFlag(s), "1") << s;

  std::string action = "31";
  EXPECT_EQ(NormalizeDetailAction(action), 1);
  EXPECT_EQ(action, "31");
  // The action is changed in place: an unknown code returns 0 and is overwritten with 99, so it
  // must be set again for each bad value.
  for (const char* bad : {"2", "", "70"}) {
    action = bad;
    EXPECT_EQ(NormalizeDetailAction(action), 0) << bad;
    EXPECT_EQ(action, "99");
  }
  action = "20";
  EXPECT_EQ(NormalizeIDetailAction(action), 1);
  action = "1";
  EXPECT_EQ(NormalizeIDetailAction(action), 0);
  EXPECT_EQ(action, "99");
  // The middle flag is worth 2 and the outer two 1 and 4, so "y", "N", "Y" give 5. Case is
  // ignored, but the text must be the single letter: "YES" sets no bit.
  EXPECT_EQ(YesFlagsToBits("y", "N", "Y"), 5);
  EXPECT_EQ(YesFlagsToBits("Y", "y", "y"), 7);
  EXPECT_EQ(YesFlagsToBits("YES", "", "n"), 0);
}

TEST(ConvertTest, QuantitiesAndAmounts) {
  EXPECT_EQ(DifferenceText("5000", "1000"), "4000");
  // Text without a number counts as zero.
  EXPECT_EQ(DifferenceText("", "x"), "0");
  // Leading blanks and trailing letters are ignored: 10 + 5 - 20 = -5.
  EXPECT_EQ(SumMinusText(" 10", "5abc", "20"), "-5");
  // The state picks which quantity is taken off: 5000 - 1000 for state 10, 5000 - 2000 for 30 and
  // 98, and nothing remains for 90.
  EXPECT_EQ(RemainingByState("5000", "1000", "2000", "10"), "4000");
  EXPECT_EQ(RemainingByState("5000", "1000", "2000", "30"), "3000");
  EXPECT_EQ(RemainingByState("5000", "1000", "2000", "98"), "3000");
  EXPECT_EQ(RemainingByState("5000", "1000", "2000", "90"), "0");
  EXPECT_EQ(RemainingByStateSimple("5000", "1000", "95"), "0");
  EXPECT_EQ(RemainingByStateSimple("5000", "1000", "99"), "4000");
  EXPECT_EQ(ProductText("12.5", "1000"), "12500.00");
  // Hexadecimal is not understood: reading stops at the "x", leaving 0.
  EXPECT_EQ(ProductText("0x10", "2"), "0.00");
  EXPECT_EQ(ProductText("", "3"), "0.00");
  // Values far outside any quantity do not overflow.
  EXPECT_FALSE(SumMinusText("99999999999999999999", "99999999999999999999", "-99999999999999999999")
                   .empty());
}

// Knows one symbol only. For others the found flag is left untouched, so the caller must set it to
// 0 first.
class CFixedLots : public ITradeSrvObjectAccess {
 public:
  int GetLotSize(const char* symbol, int* found) override {
    if (std::string(symbol) != "2330") return 0;
    if (found) *found = 1;
    return m_lot;
  }
  std::string GetName() override { return "RUVO"; }
  int m_lot = 1000;
};

TEST(ConvertTest, SplitLotQuantityWithAndWithoutALotSize) {
  // No object: the found flag stays 0 and the parts come unsplit.
  EXPECT_EQ(GetConnectorName(), "");
  int found = 0;
  // The default size of 1000 comes with a found flag of 0, which tells it from a real lot size.
  EXPECT_EQ(GetLotSize("2330", &found), 1000);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(SplitLotQuantity("1000", "500", "0", "20", "0", "0", "2330", FALSE), "1500");
  EXPECT_EQ(SplitLotQuantity("1000", "500", "0", "20", "0", "0", "2330", TRUE), "20");

  CFixedLots lots;
  SetTradeSrvObjectAccess(&lots);
  EXPECT_EQ(GetConnectorName(), "RUVO");
  // Whole and odd quantities are added before splitting: 1000 + 500 + 20 = 1520, one lot of 1000
  // and 520 left over.
  EXPECT_EQ(SplitLotQuantity("1000", "500", "0", "20", "0", "0", "2330", FALSE), "1000");
  EXPECT_EQ(SplitLotQuantity("1000", "500", "0", "20", "0", "0", "2330", TRUE), "520");
  // A negative total still leaves a non-negative odd part.
  EXPECT_EQ(SplitLotQuantity("0", "0", "1500", "0", "0", "0", "2330", FALSE), "-2000");
  EXPECT_EQ(SplitLotQuantity("0", "0", "1500", "0", "0", "0", "2330", TRUE), "500");
  // An unknown symbol: unsplit.
  EXPECT_EQ(SplitLotQuantity("1000", "500", "0", "20", "0", "0", "1101", FALSE), "1500");
  lots.m_lot = 0;  // known but no unit: unsplit
  EXPECT_EQ(SplitLotQuantity("1000", "500", "0", "20", "0", "0", "2330", TRUE), "20");
  // The registered object is a local of this test, so it must be withdrawn before it goes out of
  // scope.
  SetTradeSrvObjectAccess(nullptr);
}

TEST(ConvertTest, SplitDateTimeWithAndWithoutMilliseconds) {
  std::string date = "d", time = "t";
  EXPECT_EQ(SplitDateTime("20261215 093015123", date, time), 1);
  EXPECT_EQ(date, "20261215");
  EXPECT_EQ(time, "093015");
  EXPECT_EQ(SplitDateTimeMs("20261215 093015123", date, time), 1);
  EXPECT_EQ(time, "093015.123");
  EXPECT_EQ(SplitDateTimeMs("20261215 093015", date, time), 1);
  EXPECT_EQ(time, "093015.000");
  EXPECT_EQ(SplitDateTime("20261215 093015", date, time), 1);
  EXPECT_EQ(time, "093015");
  // Only the first blank's place counts.
  EXPECT_EQ(SplitDateTime("20261215  93015", date, time), 1);
  EXPECT_EQ(time, " 93015");
  // In turn: the blank one place early, no blank, an empty text, a time of four digits, and a dash
  // for the blank.
  for (const char* bad :
       {"2026121 5093015", "202612150930151", "", "20261215 0930", "20261215-093015"}) {
    // Marker values show that a refused text leaves both outputs as they were.
    date = "d";
    time = "t";
    EXPECT_EQ(SplitDateTime(bad, date, time), 0) << bad;
    EXPECT_EQ(SplitDateTimeMs(bad, date, time), 0) << bad;
    EXPECT_EQ(date + time, "dt");
  }
}

}  // namespace
