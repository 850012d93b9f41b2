// The market rules of the Hong Kong stocks: fixed rule values, the two bands round the prices
// they refer to (on the spread table's grid), and no rules for any other symbol.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MVSim/SimHKRules.h"
#include "SimTestSupport.h"

using namespace mvsim;

namespace {

int HrHms(int h, int m) { return (h * 60 + m) * 60; }

}  // namespace

TEST(SimHKRules, FixedValuesOfEveryHongKongStock) {
  CSimMarket market(Seeded(3));
  struct Case {
    const char* id;
    int field;
    int32_t value;
  };
  const Case cases[] = {
      {"0700.HK", FIELD_HK_CAS_START, 57600},    {"0700.HK", FIELD_HK_CAS_END, 58200},
      {"0700.HK", FIELD_HK_VCM_COOLING_MINUTES, 5}, {"0700.HK", FIELD_HK_VCM_TRIGGERS, 0},
      {"0700.HK", FIELD_HK_VCM_SIDE, 'N'},       {"0700.HK", FIELD_HK_VCM_COOLING_REF, FIELD_NO_VALUE},
      {"0005.HK", FIELD_HK_CAS_START, 57600},    {"0941.HK", FIELD_HK_VCM_SIDE, 'N'},
      {"2800.HK", FIELD_HK_CAS_END, 58200},
      // No rules: Taiwan stocks, the Hong Kong index, a field that is not a rule.
      {"2330.TW", FIELD_HK_CAS_START, FIELD_NO_VALUE}, {"2330.TW", FIELD_HK_VCM_REF_PRICE, FIELD_NO_VALUE},
      {"HSI.HK", FIELD_HK_VCM_SIDE, FIELD_NO_VALUE}, {"HSI.HK", FIELD_HK_CAS_REF_PRICE, FIELD_NO_VALUE},
      {"0700.HK", FIELD_LAST_PRICE, FIELD_NO_VALUE}};
  for (const Case& c : cases) {
    const SimSymbol* s = market.Master().Find(c.id);
    ASSERT_NE(s, nullptr) << c.id;
    EXPECT_EQ(HKRuleField(market, *s, kDay, HrHms(11, 0), c.field), c.value)
        << c.id << " field " << c.field;
  }
}

TEST(SimHKRules, BandsFollowThePricesTheyReferTo) {
  CSimMarket market(Seeded(3));
  for (const char* id : {"0700.HK", "0005.HK", "2800.HK"}) {
    const SimSymbol& s = *market.Master().Find(id);
    for (int at : {HrHms(10, 0), HrHms(14, 30), HrHms(16, 5)}) {
      auto field = [&](int f) { return HKRuleField(market, s, kDay, at, f); };
      SCOPED_TRACE(std::string(id) + " at " + std::to_string(at));
      // The control refers to the price five minutes before; the auction to the price at its
      // start, or so far before it.
      const int32_t vcmRef = market.Quote(s, kDay, at - 300).Get(FIELD_LAST_PRICE);
      const int32_t casRef =
          market.Quote(s, kDay, std::min(at, kCasStart)).Get(FIELD_LAST_PRICE);
      ASSERT_NE(vcmRef, FIELD_NO_VALUE);
      EXPECT_EQ(field(FIELD_HK_VCM_REF_PRICE), vcmRef);
      EXPECT_EQ(field(FIELD_HK_CAS_REF_PRICE), casRef);
      struct Band {
        int upper, lower;
        int32_t ref;
        double share;
      };
      for (const Band& b : {Band{FIELD_HK_VCM_UPPER, FIELD_HK_VCM_LOWER, vcmRef, 0.10},
                            Band{FIELD_HK_CAS_UPPER, FIELD_HK_CAS_LOWER, casRef, 0.05}}) {
        const int32_t up = field(b.upper);
        const int32_t down = field(b.lower);
        EXPECT_TRUE(s.ticks.OnGrid(up));
        EXPECT_TRUE(s.ticks.OnGrid(down));
        // The widest band on the grid inside the share.
        EXPECT_LE(up, b.ref * (1 + b.share) + 1e-6);
        EXPECT_GT(s.ticks.Up(up), b.ref * (1 + b.share) - 1e-6);
        EXPECT_GE(down, b.ref * (1 - b.share) - 1e-6);
        EXPECT_LT(s.ticks.Down(down), b.ref * (1 - b.share) + 1e-6);
        EXPECT_GT(up, b.ref);
        EXPECT_LT(down, b.ref);
      }
    }
  }
}

TEST(SimHKRules, AnAuctionsReferenceStaysAfterItStarts) {
  CSimMarket market(Seeded(8));
  const SimSymbol& s = *market.Master().Find("0700.HK");
  const int32_t atStart = HKRuleField(market, s, kDay, kCasStart, FIELD_HK_CAS_REF_PRICE);
  EXPECT_NE(atStart, FIELD_NO_VALUE);
  EXPECT_EQ(HKRuleField(market, s, kDay, kCasEnd, FIELD_HK_CAS_REF_PRICE), atStart);
  EXPECT_EQ(HKRuleField(market, s, kDay, HrHms(20, 0), FIELD_HK_CAS_REF_PRICE), atStart);
}
