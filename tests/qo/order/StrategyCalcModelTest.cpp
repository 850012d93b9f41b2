// The strategy calculation model: the engine items its legs' orders become, the days it
// passes, the curves, ranges, statistics and break-even points it keeps of a bull call spread,
// and the leg colours.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <string>

#include "qo/order/StrategyCalcModel.h"
#include "qoTrade/Order.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"

namespace {

class StrategyCalcModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto p = std::make_unique<CStrikeMonth>();
    p->m_strProdID = "TXO";
    p->m_strTargetCode = "TX";
    p->m_strTargetID = "TXO00.TF";
    p->m_nMultiplier = 50;
    for (int k : {22500, 22700})
      for (int call : {1, 0}) {
        auto r = std::make_unique<CSymbolInfoFutOpt>();
        r->m_strSymbol = "TXO" + std::to_string(k) + (call ? "L6" : "X6") + ".TF";
        r->m_nKind = FUTOPT_KIND_OPTION;
        r->m_nYear = 2026;
        r->m_nMonth = 12;
        r->m_nCall = call;
        r->m_strStrike = std::to_string(k);
        p->AddContract(std::move(r));
      }
    CStockMgr2::arrOption.Add(std::move(p));
    auto f = std::make_unique<CStrikeMonth>();
    f->m_strProdID = "MTX";
    f->m_strTargetID = "FIMTX00.TF";
    f->m_nMultiplier = 50;
    auto r = std::make_unique<CSymbolInfoFutOpt>();
    r->m_strSymbol = "FIMTX00.TF";
    f->AddContract(std::move(r));
    CStockMgr2::arrFutures.Add(std::move(f));
  }
  void TearDown() override {
    CStockMgr2::arrOption.Clean();
    CStockMgr2::arrFutures.Clean();
  }

  static COrder Leg(const char* symbol, int side, double price, int volume = 1) {
    COrder o;
    o.m_strSymbol = symbol;
    o.m_nSide = side;
    o.m_dPrice = price;
    o.m_nVolume = volume;
    return o;
  }
};

TEST_F(StrategyCalcModelTest, ItemsFromTheLegsOrders) {
  COrder call = Leg("TXO22500L6.TF", NX_SIDE_BUY, 120, 2);
  COrder put = Leg("TXO22700X6", NX_SIDE_SELL, 95);
  COrder futures = Leg("FIMTX00.TF", NX_SIDE_SELL, 22550);
  COrder unknown = Leg("TXO99999L6.TF", NX_SIDE_BUY, 5);
  CStrategyCalcModel model;
  EXPECT_EQ(model.GetMinDays(), INT_MAX) << "no leg";
  EXPECT_EQ(model.AddLeg(nullptr), 0);
  for (COrder* o : {&call, &put, &futures, &unknown}) EXPECT_EQ(model.AddLeg(o), 1);
  ASSERT_EQ(model.GetItems().size(), 4u);
  const OptionCalcEng::Item& c = model.GetItems()[0];
  EXPECT_EQ(c.nKind, OptionCalcEng::ITEM_OPTION);
  EXPECT_EQ(c.nBuy, 1);
  EXPECT_EQ(c.dPrice, 120);
  EXPECT_EQ(c.nVolume, 2);
  EXPECT_EQ(c.nCall, 1);
  EXPECT_EQ(c.nStrike, 22500);
  EXPECT_EQ(c.nMultiplier, 50);
  EXPECT_EQ(c.dPointValue, 50);
  const OptionCalcEng::Item& p = model.GetItems()[1];
  EXPECT_EQ(p.nBuy, 0);
  EXPECT_EQ(p.nCall, 0);
  EXPECT_EQ(p.nStrike, 22700) << "the broker's form of the symbol is found too";
  const OptionCalcEng::Item& f = model.GetItems()[2];
  EXPECT_EQ(f.nKind, OptionCalcEng::ITEM_FUTURES);
  EXPECT_EQ(f.nStrike, 0);
  EXPECT_EQ(f.dPointValue, 0);
  const OptionCalcEng::Item& u = model.GetItems()[3];
  EXPECT_EQ(u.nStrike, 0);
  EXPECT_EQ(u.nMultiplier, 1) << "an unknown contract";

  // a market-price leg takes its last price; a limit price again when it turns limit
  call.m_nPriceType = NX_PT_MARKET;
  call.m_dCurPrice = 131;
  EXPECT_EQ(model.UpdateLegPrice(&call, 0), 1);
  EXPECT_EQ(model.GetItems()[0].dPrice, 131);
  call.m_nPriceType = NX_PT_LIMIT;
  EXPECT_EQ(model.RefillLeg(&call, 3), 1) << "a hint that misses is searched";
  EXPECT_EQ(model.GetItems()[0].dPrice, 120);
  // leaving a leg moves the items after it up; a hint past the legs changes nothing
  EXPECT_EQ(model.RemoveLeg(&put, 9), 0);
  EXPECT_EQ(model.RemoveLeg(&put, 1), 1);
  ASSERT_EQ(model.GetLegCount(), 3);
  EXPECT_EQ(model.GetItems()[1].nKind, OptionCalcEng::ITEM_FUTURES);
  EXPECT_EQ(model.GetLeg(1)->m_pOrder, &futures);
  // days: the override when set, else the legs' smallest (no expiry known here: 0)
  EXPECT_EQ(model.GetDays(), 0);
  model.SetDays(12);
  EXPECT_EQ(model.GetDays(), 12);
}

TEST_F(StrategyCalcModelTest, ABullCallSpreadsCurvesAndStatistics) {
  COrder buy = Leg("TXO22500L6.TF", NX_SIDE_BUY, 120);
  COrder sell = Leg("TXO22700L6.TF", NX_SIDE_SELL, 40);
  CStrategyCalcModel model;
  EXPECT_FALSE(model.Calculate(22500, 20, 0, 2)) << "no leg";
  model.AddLeg(&buy);
  model.AddLeg(&sell);
  ASSERT_TRUE(model.Calculate(22500, 20, 0, 2));
  EXPECT_EQ(model.m_nFirstPrice, 22050);
  EXPECT_EQ(model.m_nLastPrice, 22950);
  ASSERT_EQ(model.m_total.m_points.size(), 901u);
  ASSERT_EQ(model.GetLeg(0)->m_series.m_points.size(), 901u);
  const StrategyPoint& at = model.m_total.m_points[22580 - 22050];
  EXPECT_EQ(at.nIndex, 530);
  EXPECT_EQ(at.nPrice, 22580);
  EXPECT_DOUBLE_EQ(at.dProfit, 0);
  EXPECT_DOUBLE_EQ(model.m_total.m_points.back().dProfit, 6000);
  EXPECT_DOUBLE_EQ(model.GetLeg(1)->m_series.m_points.back().dProfit, -(250 - 40) * 50.0);
  EXPECT_DOUBLE_EQ(model.m_dRangeMin[0], -(250 - 40) * 50.0) << "the legs count in the range";
  EXPECT_DOUBLE_EQ(model.m_dRangeMax[0], (450 - 120) * 50.0);
  EXPECT_DOUBLE_EQ(model.m_dStat[0], 6000);
  EXPECT_DOUBLE_EQ(model.m_dStat[1], -4000);
  EXPECT_DOUBLE_EQ(model.m_dStat[6], -4000);
  ASSERT_EQ(model.m_breakEven.size(), 1u);
  EXPECT_DOUBLE_EQ(model.m_breakEven[0], 22580);
  // the nearest point: S rounded, the lower index of a tie
  EXPECT_EQ(model.NearestPoint(22500.4), 450);
  EXPECT_EQ(model.NearestPoint(22500.5), 451);
  EXPECT_EQ(model.NearestPoint(1), 0);
  // at the last trading day the bought call's delta at the money is a half
  EXPECT_DOUBLE_EQ(model.m_dNearest[0], 0.5);
  EXPECT_DOUBLE_EQ(model.m_dLongSum, 0.5 * 50);
  EXPECT_DOUBLE_EQ(model.m_dShortSum, 0);
  model.ClearResults();
  EXPECT_TRUE(model.m_total.m_points.empty());
  EXPECT_TRUE(model.m_breakEven.empty());
  EXPECT_EQ(model.m_dStat[0], 0);
}

TEST_F(StrategyCalcModelTest, LegColoursGoToTheLeastUsedFirst) {
  // Whatever the process used before, any 30 colours in a row are the 30 of the palette.
  std::set<COLORREF> seen;
  for (int i = 0; i < 30; ++i) seen.insert(StrategyPaletteColour());
  EXPECT_EQ(seen.size(), 30u);
  std::set<COLORREF> again;
  for (int i = 0; i < 30; ++i) again.insert(StrategyPaletteColour());
  EXPECT_EQ(again, seen);
}

}  // namespace
