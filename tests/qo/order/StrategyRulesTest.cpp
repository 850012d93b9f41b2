// The 33 option strategy rules on a small option chain of their own around the target's price,
// which the test sets on the pooled key: each rule's default legs as a table, the picks at and
// around a strike, the candidates with the default one flagged, the series choices, the futures
// legs; and the chain the simulated market serves, read into the trading model's tables.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qo/order/StrategyRules.h"
#include "qoStock/StockKey.h"
#include "qoTrade/StockMgr2.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"

namespace {

// Strikes of a series: from, to, step.
struct ChainSeries {
  int year, month, from, to, step;
};

std::unique_ptr<CStrikeMonth> MakeProduct(const std::string& prod, const std::string& target,
                                          const std::vector<ChainSeries>& series) {
  auto p = std::make_unique<CStrikeMonth>();
  p->m_strProdID = prod;
  p->m_strTargetCode = "TX";
  p->m_strTargetID = target;
  p->m_nMultiplier = 50;
  for (const ChainSeries& s : series)
    for (int k = s.from; k <= s.to; k += s.step)
      for (int call : {1, 0}) {
        auto r = std::make_unique<CSymbolInfoFutOpt>();
        const char letter = static_cast<char>((call ? 'A' : 'M') + s.month - 1);
        r->m_strSymbol = prod + std::to_string(k) + letter + std::to_string(s.year % 10) + ".TF";
        r->m_nKind = FUTOPT_KIND_OPTION;
        r->m_nYear = s.year;
        r->m_nMonth = s.month;
        r->m_nCall = call;
        r->m_strStrike = std::to_string(k);
        p->AddContract(std::move(r));
      }
  return p;
}

std::unique_ptr<CStrikeMonth> MakeFutures(int contracts) {
  auto p = std::make_unique<CStrikeMonth>();
  p->m_strProdID = "MTX";
  p->m_strTargetCode = "MT";
  p->m_strTargetID = "FIMTX00.TF";
  p->m_nMultiplier = 50;
  for (int i = 0; i < contracts; ++i) {
    auto r = std::make_unique<CSymbolInfoFutOpt>();
    r->m_strSymbol = "FIMTX0" + std::to_string(i) + ".TF";
    r->m_nKind = FUTOPT_KIND_FUTURES;
    p->AddContract(std::move(r));
  }
  return p;
}

// A leg as "B C22500/12" (side, call or put, strike, month), legs joined by blanks.
std::string LegsText(const CStrategyPack& pack) {
  std::string text;
  for (int i = 0; i < pack.GetCount(); ++i) {
    const CSymbolInfoFutOpt* leg = pack.m_legs[static_cast<std::size_t>(i)];
    if (!text.empty()) text += ' ';
    text += static_cast<char>(pack.m_sides[static_cast<std::size_t>(i)]);
    text += ' ';
    if (leg->IsOption())
      text += std::string(leg->m_nCall ? "C" : "P") + leg->m_strStrike + "/" +
              std::to_string(leg->m_nMonth);
    else
      text += leg->m_strSymbol;
  }
  return text;
}

class StrategyRulesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_base = PrepareSimMarket(1);
    ASSERT_TRUE(m_engine.CreateTop(0, 0, 10, 10));
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
    ASSERT_TRUE(StockMgr()->Init("app", "", "", 1, nullptr));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_engine.GetSafeHwnd()));
  }
  void TearDown() override {
    CStockMgr2::arrOption.Clean();
    CStockMgr2::arrFutures.Clean();
    StockMgr()->Fini();
    qoStockFini();
    StopSimEngine();
    m_engine.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
  }

  // S1 22300-22700, S2 and S3 22200-22800, 100 apart; two mini futures contracts.
  void MakeChain() {
    CStockMgr2::arrOption.Add(MakeProduct(
        "TXO", "TXO00.TF",
        {{2026, 12, 22300, 22700, 100}, {2027, 1, 22200, 22800, 100}, {2027, 2, 22200, 22800, 100}}));
    CStockMgr2::arrFutures.Add(MakeFutures(2));
  }

  std::unique_ptr<CRuleBase> MakeRule(const char* name) {
    CObject* o = CRuntimeClass::CreateObject(name);
    auto* rule = dynamic_cast<CRuleBase*>(o);
    if (!rule) {
      delete o;
      return nullptr;
    }
    rule->SetTargetID("TXO00.TF");
    return std::unique_ptr<CRuleBase>(rule);
  }

  // The target's price as the pool shows it (no notice is pumped, so it stays).
  void SetPrice(int price) {
    if (!StockMgr()->GetPoolStockKey("TXO00.TF")) StockMgr()->AddPoolStockKey("TXO00.TF");
    CStockKey* key = StockMgr()->GetPoolStockKey("TXO00.TF");
    ASSERT_NE(key, nullptr);
    key->SetField(FIELD_LAST_PRICE, price);
    key->SetField(FIELD_REF_PRICE, price);
  }

  std::filesystem::path m_base;
  CRecordingWnd m_engine{"engine"};
};

TEST_F(StrategyRulesTest, EveryRuleBuildsItsDefaultLegsAroundThePrice) {
  MakeChain();
  struct Row {
    const char* rule;
    BOOL gap;
    const char* legs;
  };
  // The price 22550 lies halfway between 22500 and 22600.
  const Row rows[] = {
      {"CRule00", FALSE, "B C22500/12"},
      {"CRule01", FALSE, "S P22500/12"},
      {"CRule10", FALSE, "B P22600/12"},
      {"CRule11", FALSE, "S C22600/12"},
      {"CRule02", TRUE, "S C22600/12 B C22500/12"},
      {"CRule03", TRUE, "B P22500/12 S P22600/12"},
      {"CRule12", TRUE, "B P22600/12 S P22500/12"},
      {"CRule13", TRUE, "B C22600/12 S C22500/12"},
      {"CRule04", FALSE, "B C22500/12 S P22500/12"},
      {"CRule14", FALSE, "S C22600/12 B P22600/12"},
      {"CRule05", TRUE, "B C22600/12 B C22600/12 S C22500/12"},
      {"CRule15", TRUE, "B P22500/12 B P22500/12 S P22600/12"},
      {"CRule26", TRUE, "B C22500/12 S C22600/12 S C22600/12"},
      {"CRule27", TRUE, "B P22600/12 S P22500/12 S P22500/12"},
      {"CRule20", FALSE, "S C22500/12 S P22500/12"},
      {"CRule30", FALSE, "B C22500/12 B P22500/12"},
      {"CRule21", TRUE, "S C22600/12 S P22500/12"},
      {"CRule31", TRUE, "B C22600/12 B P22500/12"},
      {"CRule24", TRUE, "S C22500/12 B C22400/12 S P22500/12 B P22600/12"},
      {"CRule25", TRUE, "S C22500/12 B C22400/12 S P22600/12 B P22700/12"},
      {"CRule06", TRUE, "B C22500/1 S C22600/12"},
      {"CRule07", TRUE, "B C22600/1 S C22500/12"},
      {"CRule08", TRUE, "B C22600/1 B C22600/1 S C22500/12"},
      {"CRule16", TRUE, "B P22600/1 S P22500/12"},
      {"CRule17", TRUE, "B P22500/1 S P22600/12"},
      {"CRule18", TRUE, "B P22500/1 B P22500/1 S P22600/12"},
      {"CRule09", FALSE, "B C22600/1 S C22600/12"},
      {"CRule19", FALSE, "B P22500/1 S P22500/12"},
      {"CRule22", FALSE, "S C22500/12 B C22500/1"},
      {"CRule23", FALSE, "S P22600/12 B P22600/1"},
      {"CRule32", TRUE, "B C22600/1 S C22600/12 B P22500/1 S P22500/12"},
      {"CRule010", FALSE, "B FIMTX00.TF S C22600/12"},
      {"CRule110", FALSE, "S FIMTX00.TF S P22500/12"},
  };
  ASSERT_EQ(std::size(rows), 33u);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    auto rule = MakeRule(row.rule);
    ASSERT_TRUE(rule);
    ASSERT_NO_FATAL_FAILURE(SetPrice(22550));
    EXPECT_EQ(rule->UsesStrikeGap(), row.gap);
    EXPECT_TRUE(rule->BuildDefaultPack(0));
    EXPECT_EQ(LegsText(rule->GetDefaultPack()), row.legs);
    EXPECT_EQ(rule->GetDefaultPack().m_nDefault, 1);
    // The second series pair: S2 and S3 for the two-list rules, S2 for the others.
    EXPECT_TRUE(rule->BuildDefaultPack(1));
  }
  EXPECT_EQ(CRuntimeClass::CreateObject("CRule33"), nullptr);
}

TEST_F(StrategyRulesTest, PicksAtAStrikeBelowTheChainAndAtItsTop) {
  MakeChain();
  auto spread = MakeRule("CRule02");
  auto straddle = MakeRule("CRule20");
  auto call = MakeRule("CRule00");
  ASSERT_TRUE(spread && straddle && call);
  // exactly on a strike: at-or-below takes it, above the next one
  ASSERT_NO_FATAL_FAILURE(SetPrice(22500));
  ASSERT_TRUE(spread->BuildDefaultPack(0));
  EXPECT_EQ(LegsText(spread->GetDefaultPack()), "S C22600/12 B C22500/12");
  // below the lowest strike no at-or-below pick: the spread keeps only its other leg
  ASSERT_NO_FATAL_FAILURE(SetPrice(22000));
  EXPECT_FALSE(spread->BuildDefaultPack(0));
  EXPECT_EQ(LegsText(spread->GetDefaultPack()), "S C22300/12");
  EXPECT_FALSE(call->BuildDefaultPack(0));
  EXPECT_EQ(call->GetDefaultPack().m_nDefault, 0) << "a single leg not found leaves the flag";
  // far above, with the top strike's call missing: the closest entry is the last of the list,
  // so there is no pair
  CStockMgr2::arrOption.GetAt(0)->GetSeries(0)->m_entries[8] = nullptr;
  ASSERT_NO_FATAL_FAILURE(SetPrice(30000));
  EXPECT_FALSE(straddle->BuildDefaultPack(0));
  EXPECT_EQ(straddle->GetDefaultPack().GetCount(), 0);
  EXPECT_EQ(straddle->GetDefaultPack().m_nDefault, 0);
  // a price of 0 makes no bought call
  ASSERT_NO_FATAL_FAILURE(SetPrice(0));
  EXPECT_FALSE(call->BuildDefaultPack(0));
  // bad series choices
  EXPECT_FALSE(spread->BuildDefaultPack(3));
  EXPECT_FALSE(spread->BuildDefaultPack(-1));
}

TEST_F(StrategyRulesTest, CandidatesOnePerUsableStrikeWithTheDefaultFlagged) {
  MakeChain();
  ASSERT_NO_FATAL_FAILURE(SetPrice(22550));
  struct Row {
    const char* rule;
    int gap, choice;
    std::vector<std::string> legs;
    int flagged;  // index of the flagged candidate, -1 none
  };
  const Row rows[] = {
      {"CRule02", 100, 0,
       {"S C22400/12 B C22300/12", "S C22500/12 B C22400/12", "S C22600/12 B C22500/12",
        "S C22700/12 B C22600/12"},
       2},
      // 200 apart: the default (100 apart) is none of them
      {"CRule02", 200, 0,
       {"S C22500/12 B C22300/12", "S C22600/12 B C22400/12", "S C22700/12 B C22500/12"}, -1},
      {"CRule00", 0, 0,
       {"B C22300/12", "B C22400/12", "B C22500/12", "B C22600/12", "B C22700/12"}, 2},
      {"CRule26", 100, 0,
       {"B C22300/12 S C22400/12 S C22400/12", "B C22400/12 S C22500/12 S C22500/12",
        "B C22500/12 S C22600/12 S C22600/12", "B C22600/12 S C22700/12 S C22700/12"},
       2},
      // the default lists the far leg first, the candidates the near one: the same strategy
      {"CRule07", 100, 0,
       {"S C22300/12 B C22400/1", "S C22400/12 B C22500/1", "S C22500/12 B C22600/1",
        "S C22600/12 B C22700/1", "S C22700/12 B C22800/1"},
       2},
      {"CRule24", 100, 0,
       {"S C22400/12 B C22300/12 S P22400/12 B P22500/12",
        "S C22500/12 B C22400/12 S P22500/12 B P22600/12",
        "S C22600/12 B C22500/12 S P22600/12 B P22700/12"},
       1},
      {"CRule24", 50, 1, {}, -1},
      {"CRule24", 50, 0, {}, -1},
      {"CRule32", 100, 0,
       {"B C22400/1 S C22400/12 B P22300/1 S P22300/12",
        "B C22500/1 S C22500/12 B P22400/1 S P22400/12",
        "B C22600/1 S C22600/12 B P22500/1 S P22500/12",
        "B C22700/1 S C22700/12 B P22600/1 S P22600/12"},
       2},
      {"CRule110", 0, 0,
       {"S FIMTX00.TF S P22300/12", "S FIMTX00.TF S P22400/12", "S FIMTX00.TF S P22500/12",
        "S FIMTX00.TF S P22600/12", "S FIMTX00.TF S P22700/12"},
       2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.rule) + " gap " + std::to_string(row.gap) + " choice " +
                 std::to_string(row.choice));
    auto rule = MakeRule(row.rule);
    ASSERT_TRUE(rule);
    CStrategyPackVector out;
    EXPECT_TRUE(rule->ListCandidatePacks(row.gap, &out, row.choice));
    std::vector<std::string> legs;
    int flagged = -1, flags = 0;
    for (int i = 0; i < out.GetCount(); ++i) {
      legs.push_back(LegsText(*out.GetAt(i)));
      if (out.GetAt(i)->m_nDefault) flagged = i, ++flags;
    }
    EXPECT_EQ(legs, row.legs);
    EXPECT_EQ(flagged, row.flagged);
    EXPECT_LE(flags, 1);
  }
}

TEST_F(StrategyRulesTest, OnlyTheFirstEqualCandidateIsFlagged) {
  MakeChain();
  ASSERT_NO_FATAL_FAILURE(SetPrice(22550));
  // The near series lists its 22500 pair twice: two candidates with the same leg.
  COptSymbolList* near = CStockMgr2::arrOption.GetAt(0)->GetSeries(0);
  const std::vector<CSymbolInfoFutOpt*> pair(near->m_entries.begin() + 4,
                                              near->m_entries.begin() + 6);
  near->m_entries.insert(near->m_entries.begin() + 6, pair.begin(), pair.end());
  auto rule = MakeRule("CRule00");
  ASSERT_TRUE(rule);
  CStrategyPackVector out;
  ASSERT_TRUE(rule->ListCandidatePacks(0, &out, 0));
  ASSERT_EQ(out.GetCount(), 6);
  EXPECT_EQ(LegsText(*out.GetAt(2)), "B C22500/12");
  EXPECT_EQ(LegsText(*out.GetAt(3)), "B C22500/12");
  EXPECT_EQ(out.GetAt(2)->m_nDefault, 1);
  EXPECT_EQ(out.GetAt(3)->m_nDefault, 0);
}

TEST_F(StrategyRulesTest, SeriesChoicesAndMissingTables) {
  auto rule = MakeRule("CRule02");
  ASSERT_TRUE(rule);
  ASSERT_NO_FATAL_FAILURE(SetPrice(22550));
  // no product for the target yet (the engine's chain was read: clean it)
  CStockMgr2::arrOption.Clean();
  EXPECT_FALSE(rule->BuildDefaultPack(0));
  CStrategyPackVector out;
  EXPECT_FALSE(rule->ListCandidatePacks(100, &out, 0));
  // one series only: the far series and the pairs are missing
  CStockMgr2::arrOption.Add(MakeProduct("TXO", "TXO00.TF", {{2026, 12, 22300, 22700, 100}}));
  EXPECT_TRUE(rule->BuildDefaultPack(0));
  EXPECT_FALSE(rule->BuildDefaultPack(1));
  auto calendar = MakeRule("CRule09");
  ASSERT_TRUE(calendar);
  EXPECT_FALSE(calendar->BuildDefaultPack(0));
  EXPECT_FALSE(calendar->ListCandidatePacks(0, &out, 0));
  EXPECT_EQ(out.GetCount(), 0);
  // week products: choice 2 takes the last week product's series (every contract reads as
  // monthly here: the engine has no week attribute), and pairs it with the near month
  EXPECT_FALSE(rule->BuildDefaultPack(2));
  CStockMgr2::arrOption.Add(MakeProduct("TX1", "TX100.TF", {{2026, 12, 22400, 22600, 100}}));
  CStockMgr2::arrOption.Add(MakeProduct("TX2", "TX200.TF", {{2026, 12, 22500, 22700, 100}}));
  EXPECT_EQ(GetContractWeek("TX122500L6.TF"), 6);
  EXPECT_TRUE(rule->BuildDefaultPack(2));
  EXPECT_EQ(LegsText(rule->GetDefaultPack()), "S C22600/12 B C22500/12");
  COptSymbolList* first = nullptr;
  COptSymbolList* second = nullptr;
  ASSERT_TRUE(calendar->GetSeriesLists(2, &first, &second));
  EXPECT_EQ(first, CStockMgr2::arrOption.LookupFromTargetID("TX200.TF")->GetSeries(0));
  EXPECT_EQ(second, CStockMgr2::arrOption.LookupFromTargetID("TXO00.TF")->GetSeries(0));
  EXPECT_EQ(rule->FindSiblingSymbol(), "TX222700X6.TF") << "the last contract of the week products";
  EXPECT_FALSE(rule->GetSeriesLists(0, nullptr, nullptr));
}

TEST_F(StrategyRulesTest, FuturesLegsByChoiceAndQualifier) {
  MakeChain();
  ASSERT_NO_FATAL_FAILURE(SetPrice(22550));
  auto rule = MakeRule("CRule010");
  ASSERT_TRUE(rule);
  ASSERT_TRUE(rule->BuildDefaultPack(1));
  EXPECT_EQ(LegsText(rule->GetDefaultPack()), "B FIMTX01.TF S C22600/1");
  // two contracts: series choice 2 has none at its position
  CStockMgr2::arrOption.Add(MakeProduct("TX1", "TX100.TF", {{2026, 12, 22400, 22600, 100}}));
  EXPECT_FALSE(rule->BuildDefaultPack(2));
  EXPECT_EQ(rule->GetDefaultPack().GetCount(), 0);
  // the candidates' futures: the first plain contract, the second, the first marked one
  std::vector<CSymbolInfoFutOpt*> contracts;
  CSymbolInfoFutOpt plain1, marked, plain2;
  marked.m_strQualifier = "N";
  contracts = {&plain1, &marked, &plain2};
  EXPECT_EQ(rule->FindFuturesIndex(0, &contracts), 0);
  EXPECT_EQ(rule->FindFuturesIndex(1, &contracts), 2);
  EXPECT_EQ(rule->FindFuturesIndex(2, &contracts), 1);
  contracts = {&plain1};
  EXPECT_EQ(rule->FindFuturesIndex(1, &contracts), 0) << "none qualifies: the first";
  // no futures product: both operations fail
  CStockMgr2::arrFutures.Clean();
  CStrategyPackVector out;
  EXPECT_FALSE(rule->BuildDefaultPack(0));
  EXPECT_FALSE(rule->ListCandidatePacks(0, &out, 0));
}

TEST_F(StrategyRulesTest, TheSimulatedMarketServesTheChainAndItsPrice) {
  // The tables are empty: the first rule reads them from the engine.
  auto rule = MakeRule("CRule02");
  ASSERT_TRUE(rule);
  const CStrikeMonth* txo = CStockMgr2::arrOption.LookupFromTargetID("TXO00.TF");
  ASSERT_NE(txo, nullptr);
  EXPECT_EQ(txo->m_strTargetCode, "TX");
  ASSERT_EQ(txo->GetSeriesCount(), 2);
  struct Expect {
    int year, month, strikes;
  };
  const Expect series[] = {{2026, 12, 21}, {2027, 1, 21}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const COptSymbolList* list = txo->GetSeries(i);
    EXPECT_EQ(list->m_nYear, series[i].year);
    EXPECT_EQ(list->m_nMonth, series[i].month);
    ASSERT_EQ(list->GetCount(), 2 * series[i].strikes);
    for (int j = 0; j + 1 < list->GetCount(); j += 2) {
      EXPECT_TRUE(list->GetAt(j)->m_nCall);
      EXPECT_FALSE(list->GetAt(j + 1)->m_nCall);
      EXPECT_EQ(list->GetAt(j)->m_strStrike, list->GetAt(j + 1)->m_strStrike);
      if (j > 0)
        EXPECT_EQ(std::stoi(list->GetAt(j)->m_strStrike) - std::stoi(list->GetAt(j - 2)->m_strStrike),
                  100);
    }
  }
  EXPECT_NE(CStockMgr2::arrFutures.LookupFromTargetID("FIMTX00.TF"), nullptr);
  EXPECT_EQ(CStockMgr2::arrFutures.GetFutOptSymbolInfo("FITXN00")->m_strQualifier, "N");
  // the target's price is the futures-like product price around the index
  const double p = CStockMgr2::GetPriceNow(StockMgr()->GetPoolStockKey("TXO00.TF"), 0, "");
  EXPECT_GT(p, 20000);
  EXPECT_LT(p, 25000);
  // the default bull call spread sits on both sides of it
  ASSERT_TRUE(rule->BuildDefaultPack(0));
  const CStrategyPack& pack = rule->GetDefaultPack();
  EXPECT_GT(CStockMgr2::Str2Dbl(pack.m_legs[0]->m_strStrike), p);
  EXPECT_LE(CStockMgr2::Str2Dbl(pack.m_legs[1]->m_strStrike), p);
}

}  // namespace
