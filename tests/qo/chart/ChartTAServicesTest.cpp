// What the chart windows hand the chart model of the program: the system parameter and the
// hub's symbol table, read at each call.
#include "qo/chart/ChartTAServices.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "qo/services/SysParam.h"
#include "qo/ta/TAObj.h"
#include "qo/ta/TAServices.h"
#include "qoStock/StockKey.h"

namespace {

// The alternative history codes are asked for symbol type 1 while the system parameter is on.
TEST(ChartTAServices, HistFrequencyFollowsTheSystemParameter) {
  CTAObj obj;
  obj.SetServices(GetChartTAServices());
  CStockKey listed("2330.TW", 1, 0);
  CStockKey future("TXF.TW", 3, 0);
  CSysParam* param = GetSysParam();
  const BYTE saved = param->GetShowTSEKData();
  param->SetShowTSEKData(1);
  const int plain[] = {8, 9, 10, 14, 15, 16, 1, 2, 11, 13};
  const int alternative[] = {24, 25, 26, 27, 28, 29, 1, 2, 11, 13};
  for (size_t i = 0; i < std::size(plain); ++i) {
    EXPECT_EQ(obj.GetHistFrequency(&listed, plain[i]), alternative[i]) << plain[i];
    EXPECT_EQ(obj.GetHistFrequency(&future, plain[i]), plain[i]) << plain[i];
  }
  param->SetShowTSEKData(0);
  EXPECT_EQ(obj.GetHistFrequency(&listed, 8), 8);
  param->SetShowTSEKData(saved);
}

// Without a hub a symbol keeps its id for a name and lookups fail, as in the quote windows.
TEST(ChartTAServices, WithoutHubNamesAreIdsAndLookupsFail) {
  ITAServices* services = GetChartTAServices();
  ASSERT_NE(services, nullptr);
  std::string name = "old";
  services->GetSymbolDisplayName(name, "2330.TW", true);
  EXPECT_EQ(name, "2330.TW");
  int n = 7;
  EXPECT_FALSE(services->LookUpSymbolGetInt(110, "2330.TW", std::string(), n));
  EXPECT_EQ(n, 7);
}

}  // namespace
