// The trade-status test of the exchange states reads the status the market serves for a
// symbol's sessions (the simulated market's states: before the opening, trading, closed).

#include <gtest/gtest.h>

#include <climits>

#include "MVSim/SimTypes.h"
#include "qoUtil/ExchAuthUtil.h"

TEST(ExchAuthUtilTest, TradingTimeIsTheStatusBetweenTheOpeningAndTheClose) {
  struct Case {
    int status;
    BOOL trading;
  } const cases[] = {
      {mvsim::kStateTrading, TRUE},  // in a session or its break
      {'1', TRUE},                   // suspended during the day
      {'2', TRUE},
      {'4', TRUE},
      {mvsim::kStateBeforeOpen, FALSE},
      {mvsim::kStateClosed, FALSE},
      {0, FALSE},  // no status read
      {INT_MIN, FALSE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CExchAuthUtil::IsInTradingTime(c.status), c.trading) << c.status;
}
