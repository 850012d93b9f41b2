// The futures and options products: the continuous-month ids, the product codes and their table,
// and the book of the contracts the quick-trade ladder shows.
#include <gtest/gtest.h>

#include "MVSim/SimRankSymbols.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "MVSim/SimOptionProducts.h"
#include "MVSim/SimSectors.h"
#include "MVSim/SymbolMaster.h"
#include "SimTestSupport.h"
#include "feed/Fields.h"
#include "win/TextUtil.h"

using namespace mvsim;

TEST(SimProducts, ContinuousMonthIdsReadTheNearMonthFuture) {
  CSymbolMaster master;
  master.Load(true, "");
  struct Case {
    const char* id;
    const char* contract;  // nullptr: no contract
  };
  const Case cases[] = {
      {"FITX*1.TF", "FITX00.TF"},   {"fimtx*1.tf", "FIMTX00.TF"}, {"FITE*1.TF", "FITE00.TF"},
      {"FITF*1.TF", "FITF00.TF"},   {"FITX*2.TF", nullptr},       {"FIXX*1.TF", nullptr},
      {"TXO*1.TF", nullptr},        {"FI*1.TF", nullptr},         {"FITX00.TF", nullptr},
      {"2330*1.TW", nullptr},
  };
  for (const Case& c : cases) {
    const SimSymbol* s = master.FindContinuous(c.id);
    if (!c.contract) {
      EXPECT_EQ(s, nullptr) << c.id;
      continue;
    }
    ASSERT_NE(s, nullptr) << c.id;
    EXPECT_EQ(s->id, c.contract);
    EXPECT_EQ(s, master.Find(c.contract));
  }
  // A continuous-month id is no symbol of its own: lists and look-ups by id never show it.
  EXPECT_EQ(master.Find("FITX*1.TF"), nullptr);
}

TEST(SimProducts, SectorFuturesComeLastAndMoveNoSerial) {
  CSymbolMaster master;
  master.Load(true, "");
  // The Shanghai stocks of the board rankings, the sector indices and the other option products
  // come after all of them.
  const size_t later =
      ShanghaiRankMembers().size() + SectorDefs().size() + ExtraOptionSymbolCount();
  const std::vector<SimSymbol> before(master.Symbols().begin(), master.Symbols().end() - later);
  const std::vector<SimSymbol>& all = before;
  ASSERT_GE(all.size(), 4u);
  EXPECT_EQ(all[all.size() - 4].id, "FITE00.TF");
  EXPECT_EQ(all[all.size() - 3].id, "FITF00.TF");
  EXPECT_EQ(all[all.size() - 2].id, "A16101.TW");  // the posted-quote board, after them
  EXPECT_EQ(all.back().id, "TXF00.FE");            // and the FE contract
  EXPECT_EQ(master.Symbols()[all.size()].id, ShanghaiRankMembers().front().id);
  EXPECT_EQ(master.Symbols()[master.Symbols().size() - ExtraOptionSymbolCount() - 1].id,
            SectorDefs().back().id);
  EXPECT_EQ(master.Symbols().back().id, "TEO1200M7.TF");
  // The symbols before them keep the places the desktop suite knows.
  EXPECT_EQ(master.Find("TSE.TW")->serial, 1);
  EXPECT_EQ(master.Find("2330.TW")->serial, 3);
  EXPECT_EQ(master.Find("USDTWD.TW")->serial + 4, master.Find("CNYTWD.TW")->serial);
  EXPECT_EQ(master.Find("FITE00.TF")->serial, master.Find("CNYTWD.TW")->serial + 1);
  for (const char* id : {"FITE00.TF", "FITF00.TF"}) {
    const SimSymbol& s = *master.Find(id);
    EXPECT_EQ(s.type, kTypeFuture) << id;
    EXPECT_EQ(s.exchangeCode, "TF") << id;
    EXPECT_EQ(s.rule, TickRule::Future) << id;
  }
}

TEST(SimProducts, EveryFutureAndOptionNamesAProductOfTheTable) {
  CSymbolMaster master;
  master.Load(true, "");
  // code -> multiplier, from the table's lines.
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : win::Split(ProductInfoRows(), '\n'))
    if (!line.empty()) rows.push_back(win::Split(line, '\t'));
  auto multiplier = [&](const std::string& code) {
    for (const auto& row : rows)
      if (row.size() >= 3 && row[0] == code) return std::stoi(row[2]);
    return 0;
  };
  const std::pair<const char*, int> expected[] = {{"TX", 200}, {"MTX", 50}, {"TE", 200},
                                                  {"TF", 200}, {"TXO", 50}, {"TEO", 1000}};
  EXPECT_EQ(rows.size(), std::size(expected));
  for (const auto& [code, value] : expected) EXPECT_EQ(multiplier(code), value) << code;

  const std::pair<const char*, const char*> codes[] = {
      {"FITX00.TF", "TX"},  {"FITXN00.TF", "TX"},   {"FIMTX00.TF", "MTX"}, {"FITE00.TF", "TE"},
      {"FITF00.TF", "TF"},  {"TXO00.TF", "TXO"},    {"TXO22200L6.TF", "TXO"},
      {"TXO21500M7.TF", "TXO"}, {"2330.TW", ""},   {"TSE.TW", ""},
  };
  for (const auto& [id, code] : codes) EXPECT_EQ(master.Find(id)->productCode, code) << id;
  for (const SimSymbol& s : master.Symbols())
    if (s.type == kTypeFuture || s.type == kTypeOption)
      EXPECT_GT(multiplier(s.productCode), 0) << s.id;
}

TEST(SimProducts, FuturesAndOptionsShowFiveLevelsThatMove) {
  CSimMarket market(Seeded(1));  // the installation's seed
  // The call nearest the money: far from it an option sits on its lowest price, with no level
  // below.
  const SimSymbol& future = *market.Master().Find("FITX00.TF");
  const double index = market.Quote(future, kDay, 11 * 3600).Get(FIELD_LAST_PRICE) /
                       future.PriceScale();
  std::string option;
  for (const SimSymbol& s : market.Master().Symbols())
    if (s.type == kTypeOption && !s.IsPut() &&
        (option.empty() ||
         std::abs(s.strike - index) < std::abs(market.Master().Find(option)->strike - index)))
      option = s.id;
  for (const std::string& id : {std::string("FITX00.TF"), std::string("FIMTX00.TF"),
                                std::string("FITE00.TF"), std::string("FITF00.TF"), option}) {
    SCOPED_TRACE(id);
    const SimSymbol& s = *market.Master().Find(id);
    std::set<std::vector<int32_t>> books;
    int quotes = 0;
    for (int seconds = 9 * 3600; seconds < 13 * 3600 + 40 * 60; seconds += 600) {
      const SimQuote q = market.Quote(s, kDay, seconds);
      if (q.trades == 0) continue;
      ++quotes;
      std::vector<int32_t> book;
      for (int k = 0; k < FIELD_DEPTH_LEVELS; ++k)
        for (int field : {FIELD_BID_PRICE1, FIELD_BID_VOLUME1, FIELD_ASK_PRICE1, FIELD_ASK_VOLUME1}) {
          const int32_t v = q.Get(field + k);
          ASSERT_NE(v, FIELD_NO_VALUE) << "level " << k + 1 << " field " << field << " at " << seconds;
          ASSERT_GT(v, 0);
          book.push_back(v);
        }
      books.insert(book);
    }
    ASSERT_GT(quotes, 20);
    // The book of each ten-minute step is its own: prices and volumes move through the day.
    EXPECT_GT(books.size(), static_cast<size_t>(quotes) * 3 / 4);
  }
}
