// The tick pane's symbol stepping through its list: the neighbour in either direction with
// wrapping, the first row for a symbol outside the list, the symbol itself without a list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qo/marketdata/StockList.h"
#include "qo/tick/TickPaneWnd.h"

namespace {

void FillList(CStockList& list, const std::vector<std::string>& ids) {
  std::vector<SymbolInfo> rows(ids.size());
  for (size_t i = 0; i < ids.size(); ++i) {
    std::memset(&rows[i], 0, sizeof rows[i]);
    std::strncpy(rows[i].szID, ids[i].c_str(), sizeof rows[i].szID - 1);
  }
  list.SetupFromBaseAttrs(rows.data(), static_cast<int>(rows.size()));
}

TEST(TickPaneRotationTest, NextSymbolWrapsBothWays) {
  CStockList list;
  FillList(list, {"2330.TW", "2317.TW", "2454.TW"});
  struct Case {
    const char* from;
    BOOL forward;
    const char* to;
  };
  const Case cases[] = {
      {"2330.TW", TRUE, "2317.TW"},  {"2454.TW", TRUE, "2330.TW"},
      {"2330.TW", FALSE, "2454.TW"}, {"2317.TW", FALSE, "2330.TW"},
      {"1101.TW", TRUE, "2330.TW"},  {"1101.TW", FALSE, "2330.TW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + (c.forward ? " forward" : " backward"));
    EXPECT_EQ(CTickPaneWnd::NextSymbolInList(&list, c.from, c.forward), c.to);
  }
  // Case matters, as the list's ids do.
  EXPECT_EQ(CTickPaneWnd::NextSymbolInList(&list, "2330.tw", TRUE), "2330.TW");
}

TEST(TickPaneRotationTest, OneSymbolOrNoListLeavesTheSymbol) {
  CStockList one;
  FillList(one, {"2330.TW"});
  EXPECT_EQ(CTickPaneWnd::NextSymbolInList(&one, "2330.TW", TRUE), "2330.TW");
  CStockList empty;
  EXPECT_EQ(CTickPaneWnd::NextSymbolInList(&empty, "2330.TW", TRUE), "2330.TW");
  EXPECT_EQ(CTickPaneWnd::NextSymbolInList(nullptr, "2330.TW", FALSE), "2330.TW");
}

}  // namespace
