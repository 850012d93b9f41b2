// The option series the market serves to the option board: the product record, the product's
// contracts and underlying, the attributes the board groups by, and a symbol file's options that
// join the product by their product code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MVSim/SimMarket.h"
#include "MVSim/SimOptionProducts.h"
#include "MVSim/SimOptionSeries.h"
#include "MVSim/SymbolMaster.h"
#include "SimTestSupport.h"
#include "support/TestEnv.h"

using namespace mvsim;

namespace {

std::string AttrOf(const SimSymbol& s, int group) {
  for (const auto& [g, text] : OptionExtAttrs(s))
    if (g == group) return text;
  return "";
}

}  // namespace

TEST(SimOptionSeries, TheProductListsItsContractsUnderlyingAndRelatedFuture) {
  CSymbolMaster master;
  master.Load(true, "");
  EXPECT_EQ(OptionSeriesInfoRows(),
            "臺灣期貨交易所\tTXO\tTXO\t台指選擇權\tTXO00.TF\t0\n"
            "臺灣期貨交易所\tTXO\tTXO\t電子選擇權\tTEO00.TF\t0\n");
  const SimSymbol* product = master.Find("TXO00.TF");
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(OptionProductSpot(*product), "TSE.TW");
  EXPECT_EQ(AttrOf(*product, kExtAttrOptionRelated), "V1=FITX*1.TF");

  std::vector<const SimSymbol*> contracts;
  ASSERT_TRUE(OptionProductRelation(master, *product, kRelationOptionContracts, contracts));
  EXPECT_EQ(contracts.size(), 84u) << "two months of 21 strikes, a call and a put each";
  for (const SimSymbol* c : contracts) EXPECT_EQ(c->productCode, "TXO") << c->id;
  std::vector<const SimSymbol*> spot;
  ASSERT_TRUE(OptionProductRelation(master, *product, kRelationOptionUnderlying, spot));
  ASSERT_EQ(spot.size(), 1u);
  EXPECT_EQ(spot[0]->id, "TSE.TW");
  // Other kinds, and other symbols, are no business of the option series.
  EXPECT_FALSE(OptionProductRelation(master, *product, 1, contracts));
  EXPECT_FALSE(OptionProductRelation(master, *master.Find("2330.TW"), kRelationOptionContracts,
                                     contracts));
}

TEST(SimOptionSeries, TheElectronicsOptionsAreASecondProductOfTheGroup) {
  CSymbolMaster master;
  master.Load(true, "");
  const SimSymbol* product = master.Find("TEO00.TF");
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(OptionProductSpot(*product), "FITE00.TF");
  std::vector<const SimSymbol*> contracts;
  ASSERT_TRUE(OptionProductRelation(master, *product, kRelationOptionContracts, contracts));
  EXPECT_EQ(contracts.size(), 44u) << "two months of 11 strikes, a call and a put each";
  for (const SimSymbol* c : contracts) EXPECT_EQ(c->underlying, "FITE00.TF") << c->id;
  EXPECT_EQ(AttrOf(*master.Find("TEO1150X6.TF"), kExtAttrOptionContract),
            "V1=2026;V2=12;V3=1150;V4=P");
  // Each product's futures to arbitrage against, the related one first.
  EXPECT_EQ(OptionArbitrageInfoRows(),
            "TXO00.TF\tFITX00.TF,FIMTX00.TF\nTEO00.TF\tFITE00.TF\n");
}

TEST(SimOptionSeries, AContractsAttributesNameItsMonthStrikeAndSide) {
  CSymbolMaster master;
  master.Load(true, "");
  struct Case {
    const char* id;
    const char* attr;
  } const cases[] = {{"TXO22200L6.TF", "V1=2026;V2=12;V3=22200;V4=C"},
                     {"TXO22200X6.TF", "V1=2026;V2=12;V3=22200;V4=P"},
                     {"TXO21500M7.TF", "V1=2027;V2=01;V3=21500;V4=P"},
                     {"FITX00.TF", ""},
                     {"2330.TW", ""}};
  for (const Case& c : cases) {
    const SimSymbol* s = master.Find(c.id);
    ASSERT_NE(s, nullptr) << c.id;
    EXPECT_EQ(AttrOf(*s, kExtAttrOptionContract), c.attr) << c.id;
  }
}

TEST(SimOptionSeries, ASymbolFilesOptionsJoinTheProductByTheirProductCode) {
  const auto folder = QoTestScratch() / "simoptions";
  std::filesystem::create_directories(folder);
  {
    std::ofstream ini(folder / "MVSim.ini");
    ini << "[Market]\nSymbolFile=Options.ini\n";
    std::ofstream symbols(folder / "Options.ini");
    symbols << "[TXO20000B7.TF]\nType=3\nSubType=1\nRule=TxOption\nUnderlying=FITX00.TF\n"
               "Strike=20000\nProduct=TXO\n"
               "[TXO20000N7.TF]\nType=3\nSubType=2\nRule=TxOption\nUnderlying=FITX00.TF\n"
               "Strike=20000\n";
  }
  CSimMarket market(SimSettings::Load(folder.string()));
  const SimSymbol* product = market.Master().Find("TXO00.TF");
  ASSERT_NE(product, nullptr);
  std::vector<const SimSymbol*> contracts;
  ASSERT_TRUE(OptionProductRelation(market.Master(), *product, kRelationOptionContracts, contracts));
  EXPECT_EQ(contracts.size(), 85u) << "the put names no product";
  EXPECT_EQ(contracts.back()->id, "TXO20000B7.TF");
  EXPECT_EQ(AttrOf(*contracts.back(), kExtAttrOptionContract), "V1=2027;V2=02;V3=20000;V4=C");
}

// The chain lists the near and the next month of the market's day: a month's contracts trade up
// to their third Wednesday, then the next months come in; the other symbols keep their serials.
TEST(SimOptionSeries, TheChainsMonthsFollowTheMarketsDay) {
  EXPECT_EQ(OptionExpiryDay({2026, 12}), DayFromYmd(20261216));
  EXPECT_EQ(OptionExpiryDay({2027, 1}), DayFromYmd(20270120));
  EXPECT_EQ(OptionExpiryDay({2026, 3}), DayFromYmd(20260318));  // the 1st a Sunday
  EXPECT_EQ(OptionExpiryDay({2027, 9}), DayFromYmd(20270915));  // the 1st a Wednesday
  struct Case {
    int date;
    const char* nearCall;  // the first block's strike 22200
    const char* nextPut;   // the chain's last strike, 23500
    const char* nearAttr;
  } const cases[] = {
      {20261216, "TXO22200L6.TF", "TXO23500M7.TF", "V1=2026;V2=12;V3=22200;V4=C"},
      {20261217, "TXO22200A7.TF", "TXO23500N7.TF", "V1=2027;V2=01;V3=22200;V4=C"},
      {20270103, "TXO22200A7.TF", "TXO23500N7.TF", "V1=2027;V2=01;V3=22200;V4=C"},
      {20271222, "TXO22200A8.TF", "TXO23500N8.TF", "V1=2028;V2=01;V3=22200;V4=C"},
      {20260301, "TXO22200C6.TF", "TXO23500P6.TF", "V1=2026;V2=03;V3=22200;V4=C"},
  };
  CSymbolMaster reference;
  reference.Load(true, "");
  const SimSymbol* hk = reference.Find("0700.HK");
  ASSERT_NE(hk, nullptr);
  for (const Case& c : cases) {
    SimSettings settings = Seeded(1);
    settings.date = c.date;
    CSimMarket market(settings);
    const CSymbolMaster& master = market.Master();
    const SimSymbol* nearCall = master.Find(c.nearCall);
    ASSERT_NE(nearCall, nullptr) << c.date;
    EXPECT_EQ(AttrOf(*nearCall, kExtAttrOptionContract), c.nearAttr) << c.date;
    const SimSymbol* nextPut = master.Find(c.nextPut);
    ASSERT_NE(nextPut, nullptr) << c.date;
    EXPECT_GT(nextPut->timeValue, nearCall->timeValue) << "the farther month holds more";
    EXPECT_EQ(master.Symbols().size(), reference.Symbols().size()) << c.date;
    const SimSymbol* hkThen = master.Find("0700.HK");
    ASSERT_NE(hkThen, nullptr);
    EXPECT_EQ(hkThen->serial, hk->serial) << c.date;
  }
}
