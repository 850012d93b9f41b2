// The foreign-exchange rates: five currencies after every other symbol, priced near their
// levels to five decimals, with a book on both sides during their session.

#include <gtest/gtest.h>

#include "MVSim/SimForex.h"
#include "MVSim/SimSectors.h"
#include "MVSim/SimTypes.h"
#include "SimTestSupport.h"
#include "feed/Fields.h"

using namespace mvsim;

TEST(SimForex, FiveRatesTradeNearTheirLevelsAfterEveryOtherSymbol) {
  CSimMarket market(Seeded(3));
  const CSymbolMaster& master = market.Master();
  int lastOther = 0;
  for (const SimSymbol& s : master.Symbols())
    // The sector futures, the posted-quote board, the FE contract, the sector indices and the
    // electronics options came after every other symbol.
    if (!IsForex(s) && s.id != "FITE00.TF" && s.id != "FITF00.TF" && s.id != "A16101.TW" &&
        s.exchange != kExchFE && s.exchange != kExchSH && !FindSectorDef(s.id) &&
        s.productCode != "TEO")
      lastOther = std::max(lastOther, static_cast<int>(s.serial));
  struct Case {
    const char* id;
    double level;
  };
  for (const Case& c : {Case{"USDTWD.TW", 32.1}, Case{"JPYTWD.TW", 0.215}, Case{"EURTWD.TW", 34.9},
                        Case{"HKDTWD.TW", 4.125}, Case{"cnytwd.tw", 4.41}}) {
    const SimSymbol* s = master.Find(c.id);
    ASSERT_NE(s, nullptr) << c.id;
    EXPECT_EQ(s->type, kTypeForex) << c.id;
    EXPECT_EQ(s->decimals, 5) << c.id;
    EXPECT_GT(s->serial, lastOther) << c.id << ": no serial of another symbol moved";
    const SimQuote q = market.Quote(*s, kDay, 11 * 3600);
    const int32_t bid = q.Get(FIELD_BEST_BID);
    const int32_t ask = q.Get(FIELD_BEST_ASK);
    ASSERT_NE(bid, FIELD_NO_VALUE) << c.id;
    ASSERT_NE(ask, FIELD_NO_VALUE) << c.id;
    EXPECT_LT(bid, ask) << c.id;
    EXPECT_NEAR(bid / 1e5, c.level, c.level * 0.15) << c.id;
  }
}
