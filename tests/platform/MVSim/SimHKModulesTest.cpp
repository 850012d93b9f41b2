// The simulated market's database data of the Hong Kong page's modules: daily closes and
// credit-rate records.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "MVSim/SimCalendar.h"
#include "MVSim/SimHKModules.h"
#include "MVSim/SimMarket.h"
#include "MVSim/SimPriceHistory.h"
#include "SimTestSupport.h"

using namespace mvsim;

namespace {

// Splits at line ends without keeping them: "a\nb\n" gives two lines, and a final line end adds no
// empty one, so the counts below are rows.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(SimHKModules, DailyClosesNewestFirstWithTheirDate) {
  CSimMarket market(Seeded(1));
  const SimSymbol* hk = market.Master().Find("0700.HK");
  ASSERT_NE(hk, nullptr);
  const std::vector<std::string> lines = Lines(FormatDailyCloseRows(market, *hk, kDay));
  // One date header, then a close for each history day; stopping here on a wrong count keeps the
  // indexing below in range.
  ASSERT_EQ(lines.size(), 1u + kDailyHistoryDays);
  EXPECT_EQ(lines[0], "#DATE=" + std::to_string(YmdFromDay(PrevTradingDay(kDay))));
  // The newest close is the day before's.
  EXPECT_EQ(lines[1], FormatRowPrice(market.Plan(*hk, PrevTradingDay(kDay))->close, hk->decimals));
}

TEST(SimHKModules, CreditRatesOfHongKongStocksOnly) {
  CSimMarket market(Seeded(1));
  const SimSymbol* hk = market.Master().Find("0700.HK");
  ASSERT_NE(hk, nullptr);
  const std::vector<std::string> lines = Lines(FormatCreditRateRows(1, *hk, kDay));
  // Three records, oldest first: the last two share the previous trading day, the first has
  // another date.
  ASSERT_EQ(lines.size(), 3u);
  const std::string last = std::to_string(YmdFromDay(PrevTradingDay(kDay)));
  // Nine characters are the eight date digits and the tab, so a longer first column would fail.
  EXPECT_EQ(lines[1].substr(0, 9), last + "\t");
  EXPECT_EQ(lines[2].substr(0, 9), last + "\t");
  EXPECT_NE(lines[0].substr(0, 8), last);
  // The same seed, symbol and day must give identical text on a repeated call.
  EXPECT_EQ(FormatCreditRateRows(1, *hk, kDay), FormatCreditRateRows(1, *hk, kDay));
  EXPECT_TRUE(FormatCreditRateRows(1, *market.Master().Find("2330.TW"), kDay).empty());
}
