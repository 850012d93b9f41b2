// The default trading symbols a plug-in is offered (the strike the option is chosen by and the
// choice of the option among the options group's symbols), and the facade's trade mask rule.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/services/DefaultTradeSymbols.h"
#include "qo/services/VexaTradeFacade.h"

TEST(DefaultTradeSymbols, StrikeDropsTheLastTwoDigitsOfTheIntegerPart) {
  struct Case {
    const char* quote;
    const char* strike;
  } cases[] = {{"17234.56", "17200"}, {"17299", "17200"}, {"17200", "17200"}, {"99.9", "0"},
               {"-50", "0"},          {"-250", "-200"},   {"", "0"},         {"--", "0"}};
  for (const Case& c : cases) EXPECT_EQ(DefaultStrikeText(c.quote), c.strike) << c.quote;
}

TEST(DefaultTradeSymbols, TheOptionHoldsTheStrikeAfterItsFirstCharacter) {
  const std::vector<std::string> month = {"TXO17000L6.TF", "TXO17200L6.TF", "TXO17200X6.TF"};
  struct Case {
    std::vector<std::string> ids;
    const char* strike;
    const char* chosen;
  } cases[] = {
      {month, "17200", "TXO17200L6.TF"},                          // the first that holds it
      {{"17200X.TF", "TXO17200A6.TF"}, "17200", "TXO17200A6.TF"},  // a match at 0 does not count
      {month, "18000", "TXO17200X6.TF"},                          // none: the last looked at
      {{}, "17200", ""},                                          // an empty group
  };
  for (const Case& c : cases) EXPECT_EQ(PickDefaultOption(c.ids, c.strike), c.chosen) << c.strike;
}

TEST(DefaultTradeSymbols, NothingWithoutTheSymbolListManager) {
  EXPECT_TRUE(CollectDefaultTradeSymbols(nullptr).empty());
  // The facade empties what the caller handed in, also when it has nothing to offer.
  CVexaTradeFacade facade(nullptr, nullptr);
  std::vector<std::string> out = {"stale"};
  facade.GetDefaultTradeSymbols(out);
  EXPECT_TRUE(out.empty());
}

TEST(VexaTradeFacade, Bit0x10OfTheServiceNeedsTheAccountsToo) {
  struct Case {
    unsigned service, account, mask;
  } cases[] = {{0x13, 0x01, 0x03}, {0x13, 0x10, 0x13}, {0x13, 0x1F, 0x13}, {0x03, 0x10, 0x03},
               {0x10, 0x00, 0x00}};
  for (const Case& c : cases)
    EXPECT_EQ(CVexaTradeFacade::MaskSupportTrade(c.service, c.account), c.mask)
        << std::hex << c.service << "/" << c.account;
}
