// Database item 38 of the simulated market: the components of a sector index, of a stock of a
// sector and of the market index its sectors follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MVSim/SimComponents.h"
#include "MVSim/SimSectors.h"
#include "SimTestSupport.h"

using namespace mvsim;

namespace {

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  out.emplace_back();
  for (char c : text)
    if (c == ',')
      out.emplace_back();
    else
      out.back() += c;
  return out;
}

}  // namespace

TEST(SimComponents, AnIndexAndItsStocksListTheMembersOthersNone) {
  CSimMarket market(Seeded(3));
  const CSymbolMaster& master = market.Master();
  const CSimSectors& sectors = market.Sectors();
  auto components = [&](const char* id) {
    return ComponentText(master, sectors, *master.Find(id));
  };
  struct Case {
    const char* id;
    const char* text;
  };
  const Case cases[] = {
      {"IX063.TW", "2330.TW,2454.TW"},
      {"2454.TW", "2330.TW,2454.TW"},
      {"OX063.TW", "6488.TW,5347.TW,3105.TW"},
      {"5347.TW", "6488.TW,5347.TW,3105.TW"},
      {"0700.HK", "0700.HK"},
      {"0050.TW", ""},  // an ETF has no sector
      {"FITX00.TF", ""},
      {"030001.TW", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(components(c.id), c.text) << c.id;

  // A market index: every member of the sectors that follow it, sector by sector, once each.
  struct Market {
    const char* id;
    int part;
  };
  for (const Market& m :
       {Market{"TSE.TW", kPartListed}, Market{"OTC.TW", kPartOtc}, Market{"HSI.HK", kPartHK}}) {
    std::vector<std::string> want;
    for (const SimSectorDef& d : SectorDefs())
      if (d.part == m.part)
        for (const SimSymbol* s : sectors.Members(d.id)) want.push_back(s->id);
    ASSERT_FALSE(want.empty()) << m.id;
    EXPECT_EQ(Split(components(m.id)), want) << m.id;
  }
  // The same for another seed: the components follow the master alone.
  CSimMarket other(Seeded(9));
  EXPECT_EQ(ComponentText(other.Master(), other.Sectors(), *other.Master().Find("TSE.TW")),
            components("TSE.TW"));
}
