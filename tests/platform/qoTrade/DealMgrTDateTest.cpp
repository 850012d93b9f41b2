// The trading dates the deal manager gives an order (the current or the last trading date of
// the order's market at its service, today when it gives none) and the login's fee and tax texts.

#include <gtest/gtest.h>

#include <ctime>

#include "QOVObj/QOVTrade.h"
#include "QOVProxy/QOVProxy.h"
#include "QOVProxy/QovTradeState.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"

namespace {

int32_t Midnight(int year, int month, int day) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_isdst = -1;
  return static_cast<int32_t>(std::mktime(&local));
}

int Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

TEST(DealMgrTDateTest, AnOrderTakesTheCurrentOrTheLastTradingDateOfItsMarket) {
  CDealMgr deals;
  const QOV_TDATE stocks{Midnight(2026, 12, 31), 0, Midnight(2026, 12, 30)};
  ASSERT_TRUE(QOVSetTDate("TDSVC", 0, &stocks));
  COrder order;
  order.m_strServiceID = "TDSVC";
  order.m_nTradeType = 0;
  EXPECT_EQ(deals.GetOrderTDate(&order), 20261231);
  EXPECT_EQ(order.m_nTDate, 20261231);
  EXPECT_EQ(deals.GetOrderLastTDate(&order), 20261230);
  EXPECT_EQ(order.m_nTDate, 20261230);

  // A market without a last date, and a service without dates: today.
  const QOV_TDATE noLast{Midnight(2026, 12, 31), 0, 0};
  ASSERT_TRUE(QOVSetTDate("TDSVC", 0, &noLast));
  EXPECT_EQ(deals.GetOrderLastTDate(&order), Today());
  order.m_strServiceID = "TDNONE";
  EXPECT_EQ(deals.GetOrderLastTDate(&order), Today());
  EXPECT_EQ(deals.GetOrderLastTDate(nullptr), 0);
}

}  // namespace

namespace {

TEST(DealMgrTaxAndFeeTest, TheLoginsFeeAndTaxRatesAreKept) {
  CDealMgr deals;
  ASSERT_TRUE(QOVSetUserInfo(24, "", "FeeRate"));
  ASSERT_TRUE(QOVSetUserInfo(24, "", "TaxRate"));
  EXPECT_FALSE(deals.InitTaxAndFee()) << "a login without either";
  ASSERT_TRUE(QOVSetUserInfo(24, "0.001425;20", "FeeRate"));
  ASSERT_TRUE(QOVSetUserInfo(24, "0.003", "TaxRate"));
  EXPECT_TRUE(deals.InitTaxAndFee());
  EXPECT_EQ(deals.GetFeeSpec(), "0.001425;20");
  EXPECT_EQ(deals.GetTaxSpec(), "0.003");
  // Another login's: the kept ones follow.
  ASSERT_TRUE(QOVSetUserInfo(24, "", "FeeRate"));
  EXPECT_TRUE(deals.InitTaxAndFee());
  EXPECT_EQ(deals.GetFeeSpec(), "");
  EXPECT_EQ(deals.GetTaxSpec(), "0.003");
}

}  // namespace
