// The per-service trade settings: the registry, and the lookups rows and notices make.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "qoTrade/Order.h"
#include "support/TradeSvcSettings.h"

namespace {

CMarketInfo Market(const char* code, const char* name, int decimals, int avgDecimals, int tradeType,
                   int priceKind) {
  CMarketInfo m;
  m.code = code;
  m.name = name;
  m.priceDecimals = decimals;
  m.avgPriceDecimals = avgDecimals;
  m.tradeType = tradeType;
  m.priceKindFlag = priceKind;
  return m;
}

CActReportInfo Report(int code, int flags, int notify, const char* text, const char* detail) {
  CActReportInfo info;
  info.statusCode = code;
  info.reportFlags = flags;
  info.notifyValue = notify;
  info.statusText = text;
  info.statusDetail = detail;
  return info;
}

COrder Order(const char* symbol, const char* exchange) {
  COrder o;
  o.m_strSymbol = symbol;
  o.m_strExchange = exchange;
  o.m_strMarketName = "before";
  o.m_nPriceDecimals = 7;
  o.m_nAvgPriceDecimals = 7;
  o.m_nTradeType = 99;
  return o;
}

// A service with a stock market, a Hong Kong market and one extra (futures) market.
class TradeSvcSettingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setting = settings.Get("TS1");
    ASSERT_NE(setting, nullptr);
    setting->SetSupportMarkets(
        {Market("TW", "Taiwan", 2, 2, 0, 0), Market("HK", "Hong Kong", 3, 4, 7, 1)});
    setting->SetExtraMarkets(
        {Market("TF", "Taifex", 1, 5, 3, 2), Market("HK", "Other", 9, 9, 9, 9)});
    setting->SetExchanges({{"TW", "TWSE"}, {"HK", "HKEX"}});
    setting->SetCurrencies({{"TWD", "NT dollar"}, {"HKD", "HK dollar"}});
  }

  CScopedTradeSvcSettings settings;
  CTradeSvcSetting* setting = nullptr;
};

TEST(TradeSvcSettingMgrTest, OneLoadedSettingPerServiceWhileTheRegistryIsInstalled) {
  EXPECT_EQ(GetTradeSvcSetting("TS1"), nullptr) << "no registry: no frame manager";
  {
    CScopedTradeSvcSettings settings;
    EXPECT_EQ(GetTradeSvcSetting(""), nullptr);
    CTradeSvcSetting* first = GetTradeSvcSetting("TS1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetTradeSvcSetting("TS1"), first) << "made and loaded once";
    EXPECT_EQ(settings.Mgr().GetCount(), 1);
    EXPECT_NE(GetTradeSvcSetting("ts1"), first) << "ids compare exactly";
    // What the trading model answers for the service is kept.
    EXPECT_TRUE(first->IsSupportedMarket("TW"));
    EXPECT_TRUE(first->IsSupportedMarket("HK"));
    EXPECT_FALSE(first->IsSupportedMarket(""));
    CMarketInfo hk;
    hk.code = "kept";
    ASSERT_TRUE(first->GetMarketInfo("HK", hk));
    EXPECT_EQ(hk.code, "kept") << "the code is not copied";
    EXPECT_EQ(hk.priceDecimals, 3);
    CExchangeInfo exchange;
    EXPECT_TRUE(first->GetExchangeInfo("HKEX", exchange));
    EXPECT_EQ(exchange.code, "HKEX");
    std::string text = "kept";
    EXPECT_TRUE(first->GetSourceName(0, "A", text));
    EXPECT_EQ(text, "API");
    // Lists the broker does not give answer their defaults.
    EXPECT_EQ(first->GetReportColorStyle(), TRADE_ROWCOLOR_BY_SIDE);
    EXPECT_EQ(first->GetActReportNotify(1, 300), 1);
    EXPECT_EQ(first->GetReportFlags(1, 300), 0);
    EXPECT_EQ(first->GetInfoInt(12010, 1), -1);
    int minLength = -1, maxLength = -1;
    EXPECT_TRUE(first->GetPwdSetting(minLength, maxLength));
    EXPECT_EQ(minLength, 0);
    EXPECT_EQ(maxLength, 0);
    EXPECT_EQ(first->LaunchLoginPending(), 0);
    EXPECT_FALSE(first->GetBrokerInfo(nullptr));
  }
  EXPECT_EQ(GetTradeSvcSetting("TS1"), nullptr) << "the registry went with its settings";
  CTradeSvcSetting empty("");
  EXPECT_TRUE(empty.Load()) << "an empty id loads nothing";
  EXPECT_FALSE(empty.IsSupportedMarket("TW"));
}

TEST_F(TradeSvcSettingTest, OrdersTakeTheirMarketFromTheirExchangeCode) {
  struct Case {
    const char* name;
    const char* symbol;
    const char* exchange;
    BOOL setTradeType;
    BOOL matched;
    const char* marketName;
    int decimals, avgDecimals, tradeType, priceKind;
  } cases[] = {
      {"the symbol's suffix", "2330.TW", "", FALSE, TRUE, "Taiwan", 2, 2, 99, 0},
      {"the order's own exchange first", "2330.TW", "HK", TRUE, TRUE, "Hong Kong", 3, 4, 7, 1},
      {"trade type only when asked", "0700.HK", "", FALSE, TRUE, "Hong Kong", 3, 4, 99, 1},
      {"no dot: decimals unknown, name kept", "2330", "TW", TRUE, FALSE, "before", -1, 7, 99, 0},
      {"unknown market: its code as name", "AAPL.US", "", TRUE, FALSE, "US", -1, 7, 99, 0},
      {"extra markets are not searched", "TXF.TF", "", TRUE, FALSE, "TF", -1, 7, 99, 0},
  };
  for (const Case& c : cases) {
    COrder o = Order(c.symbol, c.exchange);
    EXPECT_EQ(setting->MatchOrderMarket(&o, c.setTradeType), c.matched) << c.name;
    EXPECT_EQ(o.m_strMarketName, c.marketName) << c.name;
    EXPECT_EQ(o.m_nPriceDecimals, c.decimals) << c.name;
    EXPECT_EQ(o.m_nAvgPriceDecimals, c.avgDecimals) << c.name;
    EXPECT_EQ(o.m_nTradeType, c.tradeType) << c.name;
    EXPECT_EQ(o.m_nPriceKindFlag, c.priceKind) << c.name;
  }
  EXPECT_FALSE(setting->MatchOrderMarket(nullptr, TRUE));
}

TEST_F(TradeSvcSettingTest, TheMarketsListsSearchOnlyTheOrdersOwnExchangeCode) {
  struct Case {
    const char* name;
    const char* symbol;
    const char* exchange;
    BOOL extraOnly;
    BOOL matched;
    const char* marketName;
    int decimals, tradeType;
  } cases[] = {
      {"supported first", "0700.HK", "HK", FALSE, TRUE, "Hong Kong", 3, 7},
      {"then the extra markets", "TXF", "TF", FALSE, TRUE, "Taifex", 1, 3},
      {"extra markets only", "0700.HK", "HK", TRUE, TRUE, "Other", 9, 9},
      {"no fallback to the symbol", "0700.HK", "", FALSE, FALSE, "", -1, 99},
      {"nothing matches", "X.ZZ", "ZZ", FALSE, FALSE, "ZZ", -1, 99},
  };
  for (const Case& c : cases) {
    COrder o = Order(c.symbol, c.exchange);
    EXPECT_EQ(setting->FillOrderFromMarkets(&o, c.extraOnly, TRUE), c.matched) << c.name;
    EXPECT_EQ(o.m_strMarketName, c.marketName) << c.name;
    EXPECT_EQ(o.m_nPriceDecimals, c.decimals) << c.name;
    EXPECT_EQ(o.m_nTradeType, c.tradeType) << c.name;
  }
  EXPECT_FALSE(setting->FillOrderFromMarkets(nullptr, FALSE, TRUE));
}

TEST_F(TradeSvcSettingTest, ExchangeAndCurrencyNames) {
  COrder tw = Order("2330.TW", "");
  EXPECT_TRUE(setting->MatchOrderExchange(&tw));
  EXPECT_EQ(tw.m_strMarketName, "TWSE");
  COrder own = Order("2330.TW", "HK");
  EXPECT_TRUE(setting->MatchOrderExchange(&own));
  EXPECT_EQ(own.m_strMarketName, "HKEX");
  COrder unknown = Order("IBM.US", "");
  EXPECT_FALSE(setting->MatchOrderExchange(&unknown));
  EXPECT_EQ(unknown.m_strMarketName, "US");
  COrder noDot = Order("2330", "TW");
  EXPECT_FALSE(setting->MatchOrderExchange(&noDot));
  EXPECT_EQ(noDot.m_strMarketName, "before") << "left unchanged";

  std::string out;
  EXPECT_EQ(setting->MapCurrencyName(out, "HKD"), "HK dollar");
  EXPECT_EQ(setting->MapCurrencyName(out, "USD"), "USD") << "unknown: the code itself";
  COrder money;
  money.m_strCurrency = "TWD";
  EXPECT_TRUE(setting->SetOrderCurrencyName(&money));
  EXPECT_EQ(money.m_strCurrencyName, "NT dollar");
  EXPECT_FALSE(setting->SetOrderCurrencyName(nullptr));

  CExchangeInfo info{"x", "y"};
  EXPECT_FALSE(setting->GetExchangeInfo("NYSE", info));
  EXPECT_EQ(info.name, "y");
  CMarketInfo market;
  market.name = "kept";
  EXPECT_FALSE(setting->GetMarketInfo("TF", market)) << "only the supported markets";
  EXPECT_EQ(market.name, "kept");
  ASSERT_TRUE(setting->GetMarketInfo("HK", market));
  EXPECT_EQ(market.name, "Hong Kong");
  EXPECT_EQ(market.avgPriceDecimals, 4);
  EXPECT_EQ(market.tradeType, 7);
  EXPECT_EQ(market.priceKindFlag, 1);
}

TEST_F(TradeSvcSettingTest, PushedReportCodesGiveFlagsNoticesAndTexts) {
  setting->SetActReportInfo(1, {Report(3, 0x05, 0, "Cancelled", "by the user"),
                                Report(3, 0x40, 1, "second", ""), Report(8, 0x02, 2, "Deal", "")});
  EXPECT_EQ(setting->GetReportFlags(1, 3), 0x05) << "the first record of the code";
  EXPECT_EQ(setting->GetReportFlags(1, 9), 0);
  EXPECT_EQ(setting->GetReportFlags(2, 3), 0);
  EXPECT_EQ(setting->GetActReportNotify(1, 3), 0) << "not shown";
  EXPECT_EQ(setting->GetActReportNotify(1, 8), 2);
  EXPECT_EQ(setting->GetActReportNotify(1, 9), 1) << "an unknown code is shown";
  EXPECT_EQ(setting->GetActReportNotify(4, 3), 1);

  COrder o;
  o.m_nReportStatus = 3;
  EXPECT_TRUE(setting->ApplyActReportInfo(1, &o));
  EXPECT_EQ(o.m_nReportFlags, 0x05);
  EXPECT_EQ(o.m_strStatusText, "Cancelled");
  EXPECT_EQ(o.m_strStatusDetail, "by the user");
  o.m_nReportStatus = 7;
  EXPECT_FALSE(setting->ApplyActReportInfo(1, &o));
  EXPECT_EQ(o.m_nReportFlags, 0);
  EXPECT_EQ(o.m_strStatusText, "07");
  EXPECT_EQ(o.m_strStatusDetail, "");
  COrder other;
  other.m_nReportStatus = 3;
  other.m_strStatusText = "kept";
  EXPECT_FALSE(setting->ApplyActReportInfo(9, &other)) << "a kind without a list";
  EXPECT_EQ(other.m_strStatusText, "kept");
  EXPECT_FALSE(setting->ApplyActReportInfo(1, nullptr));
}

TEST_F(TradeSvcSettingTest, ViewSettingsByFieldNumber) {
  ViewSetting view;
  view.value0 = 10;
  view.maxDaysBack = 3;
  view.url = "https://broker.example/a";
  view.value3 = -4;
  view.page = "CPageHandler";
  view.maxSpan = 6;
  setting->SetViewSetting(501, view);
  const int ints[] = {10, 3, -1, -4, -1, 6, -1};
  const char* texts[] = {"10", "3", "https://broker.example/a", "-4", "CPageHandler", "6", ""};
  std::string out = "old";
  for (int field = 0; field <= 6; ++field) {
    EXPECT_EQ(setting->GetInfoInt(501, field), ints[field]) << field;
    EXPECT_EQ(setting->FormatInfo(out, 501, field), texts[field]) << field;
  }
  EXPECT_EQ(setting->GetInfoInt(501, -1), -1);
  EXPECT_EQ(setting->GetInfoInt(502, 1), -1) << "no setting of the view";
  EXPECT_EQ(setting->FormatInfo(out, 502, 2), "");
}

TEST_F(TradeSvcSettingTest, ActionsSourcesAndDecimals) {
  const char* keys[] = {"LoginDB",    "LoginConfirm", "TradeBar",      "QueryOrder",
                        "MatchOrder", "Logout",       "VexaUSDownload"};
  for (int action = 0; action < 7; ++action) {
    EXPECT_STREQ(CTradeSvcSetting::GetActionKey(action), keys[action]);
    setting->SetActionValue(action, std::string("value of ") + keys[action]);
  }
  std::string out;
  EXPECT_TRUE(setting->GetActionValue(TRADESVC_ACTION_LOGOUT, out));
  EXPECT_EQ(out, "value of Logout");
  out = "kept";
  EXPECT_FALSE(setting->GetActionValue(7, out)) << "the empty key is not configured";
  EXPECT_EQ(out, "kept");
  setting->SetActionValue(-3, "empty key");
  EXPECT_TRUE(setting->GetActionValue(7, out));
  EXPECT_EQ(out, "empty key");

  setting->SetSourceName(1, "W", "Web");
  EXPECT_TRUE(setting->GetSourceName(1, "W", out));
  EXPECT_EQ(out, "Web");
  out = "kept";
  EXPECT_FALSE(setting->GetSourceName(1, "X", out));
  EXPECT_FALSE(setting->GetSourceName(2, "W", out));
  EXPECT_EQ(out, "kept");

  struct Case {
    double value;
    int decimals;
    const char* want;
  } cases[] = {{3.14159, 2, "3.14"},
               {3.14159, -1, "3.141590"},
               {580.4, 0, "580"},
               {0.05, 3, "0.050"},
               {-2.5, 1, "-2.5"}};
  for (const Case& c : cases) {
    std::string text;
    EXPECT_EQ(CTradeSvcSetting::FormatDecimal(text, c.value, c.decimals), c.want) << c.want;
    EXPECT_EQ(text, c.want);
  }
}

TEST_F(TradeSvcSettingTest, TheOutsideInterfaceReachesTheSameSettings) {
  const ITradeSvcSetting* outside = setting;
  setting->SetReportColorStyle(TRADE_ROWCOLOR_BY_PARITY);
  EXPECT_EQ(outside->GetReportColorStyle(), TRADE_ROWCOLOR_BY_PARITY);
  COrder o = Order("0700.HK", "");
  EXPECT_TRUE(outside->MatchOrderMarket(&o, FALSE));
  EXPECT_EQ(o.m_strMarketName, "Hong Kong");
  setting->SetLaunchLoginPending(1);
  EXPECT_EQ(GetTradeSvcSetting("TS1")->LaunchLoginPending(), 1);
}

}  // namespace
