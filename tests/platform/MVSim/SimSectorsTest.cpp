// The sector indices of the simulated market: their catalogue (information kind 26), their
// members, and the volume and shares their quotes aggregate from the members.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "MVSim/SimSectors.h"
#include "SimTestSupport.h"
#include "feed/Fields.h"

using namespace mvsim;

namespace {

std::vector<std::string> MemberIds(const std::vector<const SimSymbol*>& symbols) {
  std::vector<std::string> ids;
  for (const SimSymbol* s : symbols) ids.push_back(s->id);
  return ids;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char c : line)
    if (c == '\t')
      fields.emplace_back();
    else
      fields.back() += c;
  return fields;
}

}  // namespace

TEST(SimSectors, CatalogueRowsNameEveryIndexOnceInGroupOrder) {
  CSimMarket market(Seeded(3));
  const std::string rows = SectorInfoRows();
  std::vector<std::vector<std::string>> records;
  size_t start = 0;
  for (size_t end; (end = rows.find('\n', start)) != std::string::npos; start = end + 1)
    records.push_back(SplitTabs(rows.substr(start, end - start)));
  ASSERT_EQ(records.size(), SectorDefs().size());
  std::vector<std::string> groups;  // "market,group" as they first appear
  for (const auto& r : records) {
    ASSERT_EQ(r.size(), 7u);
    const SimSymbol* s = market.Master().Find(r[5]);
    ASSERT_NE(s, nullptr) << r[5];
    EXPECT_EQ(s->type, kTypeIndex) << r[5];
    EXPECT_EQ(s->name, r[6]);
    const std::string key = r[1] + "," + r[4];
    if (groups.empty() || groups.back() != key) groups.push_back(key);
  }
  // The records of a group follow each other, the groups of a market too.
  EXPECT_EQ(groups, (std::vector<std::string>{"1,1", "1,2", "3,1"}));
}

TEST(SimSectors, MembersFollowTheFirstIndustryWithinTheMarketPart) {
  CSimMarket market(Seeded(3));
  const CSimSectors& sectors = market.Sectors();
  struct Case {
    const char* sector;
    std::vector<std::string> members;
  };
  const Case cases[] = {
      {"IX063.TW", {"2330.TW", "2454.TW"}},
      {"OX063.TW", {"6488.TW", "5347.TW", "3105.TW"}},  // the OTC semiconductors apart
      {"IX064.TW", {"2317.TW"}},
      {"IX031.TW", {}},  // 2317.TW's second industry does not count
      {"HX010.HK", {"0700.HK"}},
      {"ix065.tw", {"2882.TW"}},  // ids without regard to case
      {"TSE.TW", {}},             // not a sector index
  };
  for (const Case& c : cases) EXPECT_EQ(MemberIds(sectors.Members(c.sector)), c.members) << c.sector;
  EXPECT_EQ(sectors.MemberText("OX063.TW"), "6488.TW,5347.TW,3105.TW");
  // ETFs, warrants and indices belong to no sector.
  for (const char* id : {"0050.TW", "030001.TW", "TSE.TW", "IX063.TW", "2800.HK"})
    EXPECT_EQ(SectorOfSymbol(*market.Master().Find(id)), nullptr) << id;
}

TEST(SimSectors, QuoteAggregatesTheMembersAgainstAStraightSum) {
  CSimMarket market(Seeded(7));
  const CSymbolMaster& master = market.Master();
  for (const int at : {9 * 3600 + 1800, 11 * 3600 + 17 * 60 + 5, 14 * 3600}) {
    // Straight: every stock of the master, summed by its sector and by the sector's part.
    std::map<std::string, int64_t> volume, prev;
    std::map<int, int64_t> partVolume, partPrev;
    for (const SimSymbol& s : master.Symbols()) {
      const SimSectorDef* d = SectorOfSymbol(s);
      if (!d) continue;
      const SimQuote q = market.Quote(s, kDay, at);
      volume[d->id] += q.Get(FIELD_TOTAL_VOLUME);
      prev[d->id] += q.Get(FIELD_PREV_VOLUME);
      partVolume[d->part] += q.Get(FIELD_TOTAL_VOLUME);
      partPrev[d->part] += q.Get(FIELD_PREV_VOLUME);
    }
    for (const SimSectorDef& d : SectorDefs()) {
      const SimQuote q = market.Quote(*master.Find(d.id), kDay, at);
      EXPECT_EQ(q.Get(FIELD_TOTAL_VOLUME), volume[d.id]) << d.id << " at " << at;
      ASSERT_GT(partVolume[d.part], 0);
      EXPECT_EQ(q.Get(FIELD_VOLUME_SHARE),
                std::llround(volume[d.id] * 10000.0 / partVolume[d.part]))
          << d.id;
      EXPECT_EQ(q.Get(FIELD_REF_SHARE), std::llround(prev[d.id] * 10000.0 / partPrev[d.part]))
          << d.id;
    }
  }
}

TEST(SimSectors, AnEmptySectorAndAMarketBeforeItsOpenHaveNoShareToDivideBy) {
  CSimMarket market(Seeded(7));
  const CSymbolMaster& master = market.Master();
  const SimQuote empty = market.Quote(*master.Find("IX031.TW"), kDay, 10 * 3600);
  EXPECT_EQ(empty.Get(FIELD_TOTAL_VOLUME), 0);
  EXPECT_EQ(empty.Get(FIELD_VOLUME_SHARE), 0);
  // Before the first trade of the day no member has traded: no share, whatever it divides.
  const SimQuote early = market.Quote(*master.Find("IX063.TW"), kDay, 8 * 3600);
  EXPECT_EQ(early.Get(FIELD_VOLUME_SHARE), FIELD_NO_VALUE);
  EXPECT_GT(early.Get(FIELD_REF_SHARE), 0);  // the day before is known
  // A stock's quote carries no share.
  EXPECT_EQ(market.Quote(*master.Find("2330.TW"), kDay, 10 * 3600).Get(FIELD_VOLUME_SHARE),
            FIELD_NO_VALUE);
}

TEST(SimSectors, TheFeedsReportCarriesTheSameAggregates) {
  CSimMarket market(Seeded(7));
  const SimSymbol& sector = *market.Master().Find("IX063.TW");
  const int at = 10 * 3600 + 123;
  SimReport report;
  ASSERT_TRUE(market.Report(sector, kDay, at, 0, 4, report));
  const SimQuote q = market.Quote(sector, kDay, at);
  for (int f : {FIELD_TOTAL_VOLUME, FIELD_VOLUME_SHARE, FIELD_REF_SHARE, FIELD_LAST_PRICE})
    EXPECT_EQ(report.quote.Get(f), q.Get(f)) << f;
}
