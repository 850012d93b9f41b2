// The shared vocabulary: the keys other modules and files know, written exactly.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qo/base/SharedStrings.h"

TEST(SharedStrings, KeysKeepTheirExactText) {
  const struct {
    const char* value;
    const char* expected;
  } cases[] = {
      {g_szZWConfig, "ZWConfig"},   {g_sztype, "type"},
      {g_szViewPrefix, "View-"},    {g_szTradeMenu2007, "TradeMenu2007"},
      {g_szVuvOrdersFile, "VuvOrdersFile"}, {g_szConfirmDateTime, "ConfirmDateTime"},
      {g_szTOLVANE_DDE, "TOLVANE_DDE"},    {g_szTOLVANE_SymbolAlertMgr, "TOLVANE_SymbolAlertMgr"},
  };
  for (const auto& c : cases) EXPECT_STREQ(c.value, c.expected);
}

TEST(SharedStrings, TheAlertListNameLacksTheLastLetterOfGroup) {
  EXPECT_EQ(std::strlen(g_szTOLVANE_AlertListGrou), 21u);
  EXPECT_EQ(std::string(g_szTOLVANE_AlertListGrou).find("Group"), std::string::npos);
}
