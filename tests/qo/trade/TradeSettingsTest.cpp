// The trading services' settings cache, and the lines of the start-up connection dialog.

#include <gtest/gtest.h>

#include <string>

#include "qo/base/TradeSvcSetting.h"
#include "qo/trade/TradeConnectDlg.h"
#include "win/Module.h"

namespace {

TEST(TradeSvcSetting, DefaultsWhenTheServiceGivesNoLists) {
  EXPECT_EQ(LoadTradeSvcSetting(""), nullptr);
  EXPECT_EQ(GetTradeSvcSetting("TS1"), nullptr) << "not loaded yet";
  CTradeSvcSetting* setting = LoadTradeSvcSetting("TS1");
  ASSERT_NE(setting, nullptr);
  EXPECT_EQ(LoadTradeSvcSetting("TS1"), setting) << "made once";
  EXPECT_EQ(GetTradeSvcSetting("TS1"), setting);
  EXPECT_EQ(setting->GetActReportEnable(1, 300), 1);
  std::string text = "kept";
  EXPECT_FALSE(setting->GetExtraText(1, 'A', text));
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(setting->FormatInfo(12010, 2), "");
  EXPECT_EQ(setting->GetMarketFlag(2, 7), 0);
  int minLength = -1, maxLength = -1;
  setting->GetPasswordLengths(minLength, maxLength);
  EXPECT_EQ(minLength, 0);
  EXPECT_EQ(maxLength, 0);
  ClearTradeSvcSettings();
  EXPECT_EQ(GetTradeSvcSetting("TS1"), nullptr);
}

TEST(TradeSvcSetting, PricesWithTheirDecimals) {
  struct Case {
    double price;
    int decimals;
    const char* want;
  } cases[] = {{580.5, 2, "580.50"}, {12.345, 0, "12"}, {1.5, -1, "1.500000"}, {0.05, 3, "0.050"}};
  for (const Case& c : cases)
    EXPECT_EQ(CTradeSvcSetting::FormatPrice(c.price, c.decimals), c.want) << c.want;
}

TEST(TradeConnectDlg, AFailedServicesLineNamesTheReasonOfItsType) {
  const std::string reason = win::LoadStringText(37366);
  EXPECT_EQ(CTradeConnectDlg::FailureLine("Ruvo", TRUE, 2, "E1", "no library"),
            "Ruvo " + reason + "\n[E1] - no library\n");
  EXPECT_EQ(CTradeConnectDlg::FailureLine("Ruvo", TRUE, 2, "", ""), "Ruvo " + reason + "\n");
  EXPECT_EQ(CTradeConnectDlg::FailureLine("Ruvo", TRUE, 5, "E1", "x"), "") << "no line";
  EXPECT_EQ(CTradeConnectDlg::FailureLine("Ruvo", FALSE, 0, "", ""),
            "Ruvo " + win::LoadStringText(37367) + "\n");
}

}  // namespace
