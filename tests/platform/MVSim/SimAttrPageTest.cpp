// The simulated market's symbol attribute page.
#include <gtest/gtest.h>

#include "MVSim/SimAttrPage.h"
#include "MVSim/SimMarket.h"
#include "SimTestSupport.h"

using namespace mvsim;

TEST(SimAttrPage, BodyNamesTheSymbolAndEscapesTheMasterTexts) {
  CSimMarket market(Seeded(1));
  const SimSymbol* tsmc = market.Master().Find("2330.TW");
  ASSERT_NE(tsmc, nullptr);
  const std::string page = AttrPageHtml(market.Master(), *tsmc);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(page.rfind("<body>", 0), 0u);
  EXPECT_EQ(page.substr(page.size() - 7), "</body>");
  EXPECT_NE(page.find("<td>2330.TW</td>"), std::string::npos);
  EXPECT_NE(page.find("<td>" + tsmc->name + "</td>"), std::string::npos);
  EXPECT_NE(page.find("<td>09:00-13:30</td>"), std::string::npos) << page;

  // The odd name goes into a copy, which leaves the master's symbol unchanged.
  SimSymbol odd = *tsmc;
  odd.name = "A<b>&\"";
  const std::string escaped = AttrPageHtml(market.Master(), odd);
  EXPECT_NE(escaped.find("<td>A&lt;b&gt;&amp;&quot;</td>"), std::string::npos);
  // Finding the escaped cell is not enough: the raw name must not appear elsewhere on the page
  // either.
  EXPECT_EQ(escaped.find("A<b>"), std::string::npos);
}
