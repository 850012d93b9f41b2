// The Hong Kong page's arithmetic: the module rectangles, the tab state text and the parts of
// a module document's address.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "qo/hkpage/HKPageLayout.h"

namespace {

using hkpage::CalcModuleRects;

TEST(HKPageLayout, ModuleRectsOfAnOrdinaryPage) {
  // W 801, Hc 600, H 16: Q 200, D 537.
  const auto r = CalcModuleRects(801, 600, 16);
  EXPECT_EQ(r[0], CRect(0, 0, 200, 469));
  EXPECT_EQ(r[1], CRect(0, 469, 200, 537));
  EXPECT_EQ(r[2], CRect(200, 0, 400, 134));
  EXPECT_EQ(r[3], CRect(200, 134, 400, 187));
  EXPECT_EQ(r[4], CRect(200, 187, 400, 348));
  EXPECT_EQ(r[5], CRect(200, 348, 400, 537));
  EXPECT_EQ(r[6], CRect(400, 0, 801, 22));
  EXPECT_EQ(r[7], CRect(400, 22, 801, 22 + (600 - 64 - 9) / 2));
  EXPECT_EQ(r[8], CRect(400, r[7].bottom, 801, 537));
  EXPECT_EQ(r[9], CRect(0, 537, 801, 600));
}

TEST(HKPageLayout, LowPages) {
  // 4H + 20: the credit-rate strip gets no height and the broker queue starts at the top.
  auto r = CalcModuleRects(400, 4 * 16 + 20, 16);
  EXPECT_EQ(r[6].Height(), 0);
  EXPECT_EQ(r[7].top, 0);
  // One pixel more and the strip is there.
  r = CalcModuleRects(400, 4 * 16 + 21, 16);
  EXPECT_EQ(r[6].bottom, 22);
  // Below 3H + 15 the news strip covers the page.
  r = CalcModuleRects(400, 40, 16);
  EXPECT_EQ(r[9], CRect(0, 0, 400, 40));
  EXPECT_LT(r[1].Height(), 0);
}

TEST(HKPageLayout, TabStateText) {
  EXPECT_EQ(hkpage::FormatTabState({{5, 0}, {8, 2}}), "2;5,0#8,2#");
  EXPECT_EQ(hkpage::FormatTabState({}), "0;");
  struct Case {
    const char* text;
    bool ok;
    std::map<int, int> tabs;
  } cases[] = {
      {"2;5,0#8,2#", true, {{5, 0}, {8, 2}}},
      {"0;", true, {}},
      {"2;5,1#", false, {{5, 1}}},  // no second entry
      {"1;5x1#", false, {}},        // an entry without a comma
      {"", false, {}},
      {"5,1#", false, {}},  // no count
  };
  for (const Case& c : cases) {
    std::map<int, int> tabs{{9, 9}};
    EXPECT_EQ(hkpage::ParseTabState(c.text, &tabs), c.ok) << c.text;
    EXPECT_EQ(tabs, c.tabs) << c.text;
  }
}

TEST(HKPageLayout, AddressParts) {
  EXPECT_EQ(hkpage::QuerySymbol("0700.HK|2,G05"), "0700.HK");
  EXPECT_EQ(hkpage::QuerySymbol("0700.HK"), "0700.HK");
  // The frame's context of the opening page after ";PG,": the address's own symbol wins.
  EXPECT_EQ(hkpage::QuerySymbol("0700.HK;PG,2330.TW|2,G01"), "0700.HK");
  EXPECT_EQ(hkpage::QuerySymbol(";PG,0005.HK|2,G05"), "0005.HK");
  EXPECT_EQ(hkpage::QuerySymbolAfterPG("x;PG,0700.HK|MyList"), "0700.HK");
  EXPECT_EQ(hkpage::QuerySymbolAfterPG("0005.HK|MyList"), "0005.HK");
  EXPECT_EQ(hkpage::AddressListID("module://16?x;PG,0700.HK|MyList"), "MyList");
  EXPECT_EQ(hkpage::AddressListID("module://16?0700.HK|"), "");
  EXPECT_EQ(hkpage::AddressListID("module://16?0700.HK"), "");
  // A tick pane's link carries the option after the list: neither symbol nor list holds it.
  EXPECT_EQ(hkpage::AddressListID("module://16?0700.HK|2,G05;SetSymbolToDoc"), "2,G05");
  EXPECT_EQ(hkpage::QuerySymbol("0700.HK;SetSymbolToDoc"), "0700.HK");
  EXPECT_EQ(hkpage::ReplaceAll("module://16?0700.HK|L;PG,0700.HK", "0700.HK", "0005.HK"),
            "module://16?0005.HK|L;PG,0005.HK");
  EXPECT_EQ(hkpage::ReplaceAll("a", "", "b"), "a");
}

TEST(HKPageLayout, ModuleSymbols) {
  for (int sub : {2, 201, 203, 204}) EXPECT_TRUE(hkpage::IsHKModuleSymbol(16, sub)) << sub;
  EXPECT_FALSE(hkpage::IsHKModuleSymbol(16, 1));
  EXPECT_FALSE(hkpage::IsHKModuleSymbol(1, 2));
}

}  // namespace
