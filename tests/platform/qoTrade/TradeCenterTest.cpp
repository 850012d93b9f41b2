// The trading centre's store of the day's orders and deals, filled from the pushed reports: an
// order report keeps its order, a fill adds a deal and counts on its order, a cancellation ends
// the order's working state, a report told again changes nothing, and each change is told to the
// registered windows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeCenter.h"
#include "qoTrade/TradeTypes.h"
#include "support/UiTest.h"

namespace {

class TradeCenterTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_wnd.CreateTop(0, 0, 10, 10));
    m_center.AddNotifyWnd(m_wnd.GetSafeHwnd());
  }

  // A report of order 0001 of 2330 (a buy of 3 lots at 600.5, 09:05:30 of a day).
  static COrder Report(int flags) {
    COrder o;
    o.m_nDealType = DEAL_STOCK;
    o.m_strSymbol = "2330";
    o.m_strOrderNo = "0001";
    o.m_nSide = 'B';
    o.m_dPrice = 600.5;
    o.m_nVolume = 3;
    o.m_nReportFlags = flags;
    o.m_nReportTime = kTime;
    return o;
  }

  std::vector<std::unique_ptr<CTradeQueryRecord>> Query(int kind) {
    std::vector<CTradeQueryRecord*> out;
    m_center.GetQueryData(out, std::string(), DEAL_STOCK, kind, "2330.TW");
    std::vector<std::unique_ptr<CTradeQueryRecord>> owned;
    for (CTradeQueryRecord* r : out) owned.emplace_back(r);
    return owned;
  }

  int Notices() const { return m_wnd.Count(TRADE_CENTER_NOTICE); }

  static constexpr int32_t kTime = 1767229530;
  CTradeCenter m_center;
  CRecordingWnd m_wnd;
};

TEST_F(TradeCenterTest, AnOrderItsFillsAndItsCancellationKeepTheRecordsOfTheDay) {
  ASSERT_TRUE(m_center.TakeReport(Report(ACTREP_ORDER | ACTREP_NEW)));
  EXPECT_EQ(Notices(), 1);
  auto orders = Query(CTradeCenter::kOrders);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0]->nOrderType, CTradeCenter::kTypeOrder);
  EXPECT_EQ(orders[0]->cSide, 'B');
  EXPECT_EQ(orders[0]->nOrdered, 3);
  EXPECT_EQ(orders[0]->nStatus, CTradeCenter::kWorking);
  EXPECT_EQ(orders[0]->tTime, kTime);
  EXPECT_DOUBLE_EQ(orders[0]->dPrice, 600.5);
  EXPECT_TRUE(Query(CTradeCenter::kDeals).empty());

  // A fill of one lot: a deal at its own price, counted on the order, which still works.
  COrder fill = Report(ACTREP_DEAL);
  fill.m_nMatchVol = 1;
  fill.m_dPrice = 600;
  fill.m_nReportTime = kTime + 40;
  ASSERT_TRUE(m_center.TakeReport(fill));
  // Told again (the report channel reconnected): nothing changes, no one hears.
  EXPECT_FALSE(m_center.TakeReport(fill));
  EXPECT_EQ(Notices(), 2);
  auto deals = Query(CTradeCenter::kDeals);
  ASSERT_EQ(deals.size(), 1u);
  EXPECT_EQ(deals[0]->nOrderType, CTradeCenter::kTypeDeal);
  EXPECT_EQ(deals[0]->nMatched, 1);
  EXPECT_DOUBLE_EQ(deals[0]->dPrice, 600);
  EXPECT_EQ(deals[0]->tTime, kTime + 40);
  orders = Query(CTradeCenter::kOrders);
  EXPECT_EQ(orders[0]->nMatched, 1);
  EXPECT_EQ(orders[0]->nStatus, CTradeCenter::kWorking);

  // The order report told again keeps the fill counted; the rest cancelled ends its work.
  ASSERT_TRUE(m_center.TakeReport(Report(ACTREP_ORDER)));
  EXPECT_EQ(Query(CTradeCenter::kOrders)[0]->nMatched, 1);
  COrder cancel = Report(ACTREP_CANCEL);
  cancel.m_nCancelVol = 2;
  ASSERT_TRUE(m_center.TakeReport(cancel));
  orders = Query(CTradeCenter::kOrders);
  EXPECT_EQ(orders[0]->nCancelled, 2);
  EXPECT_EQ(orders[0]->nStatus, 0);
  EXPECT_EQ(Query(CTradeCenter::kDeals).size(), 1u);

  // Another symbol's query answers none; clearing forgets all and tells the windows.
  std::vector<CTradeQueryRecord*> other;
  EXPECT_EQ(m_center.GetQueryData(other, std::string(), DEAL_STOCK, 0, "2317.TW"), 0);
  const int before = Notices();
  m_center.Clear();
  EXPECT_TRUE(Query(CTradeCenter::kOrders).empty());
  EXPECT_EQ(Notices(), before + 1);
}

TEST_F(TradeCenterTest, PriceKindsOfOrdersAndReportsThatMarkNothing) {
  struct Case {
    int priceType;
    int wantType, wantKind;
  } cases[] = {{NX_PT_LIMIT, 0, 0}, {NX_PT_UP_LIMIT, 1, 0}, {NX_PT_DOWN_LIMIT, 2, 0},
               {NX_PT_FLAT, 3, 0},  {NX_PT_MARKET, 0, 2},   {NX_PT_MARKET_RANGE, 0, 2}};
  for (const Case& c : cases) {
    CTradeCenter center;
    COrder o = Report(ACTREP_ORDER);
    o.m_nPriceType = c.priceType;
    ASSERT_TRUE(center.TakeReport(o));
    std::vector<CTradeQueryRecord*> out;
    ASSERT_EQ(center.GetQueryData(out, std::string(), DEAL_STOCK, 0, "2330.TW"), 1);
    EXPECT_EQ(out[0]->nPriceType, c.wantType) << c.priceType;
    EXPECT_EQ(out[0]->nOrderKind, c.wantKind) << c.priceType;
    for (CTradeQueryRecord* r : out) r->Release();
  }
  // A fill without quantity, a cancellation of an order the store never heard of, a report of
  // no kind and one without a symbol change nothing.
  COrder empty = Report(ACTREP_DEAL);
  EXPECT_FALSE(m_center.TakeReport(empty));
  EXPECT_FALSE(m_center.TakeReport(Report(ACTREP_CANCEL)));
  EXPECT_FALSE(m_center.TakeReport(Report(ACTREP_MARKED)));
  COrder nameless = Report(ACTREP_ORDER);
  nameless.m_strSymbol.clear();
  EXPECT_FALSE(m_center.TakeReport(nameless));
  EXPECT_EQ(Notices(), 0);
}

}  // namespace
