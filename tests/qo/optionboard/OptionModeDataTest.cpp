// The option board's settings on their own: the keys a page file stores, the product list of
// the information records, and what a reset and the end of a load keep.

#include "qo/optionboard/OptionModeData.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "qoStock/StockKey.h"
#include "support/AttrElement.h"
#include "support/UiTest.h"

namespace {

constexpr int kProductInfo = 17;

// The information records are static data of CStockKey, shared beyond a single test, so each test
// loads them afresh and drops them at its end.
class OptionModeDataTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Field 4, counting from 0, is the id that enters the product list. A record may lack field 5,
    // as the first does, or hold "0" in it, and still be listed. The last record ends before field
    // 4 and so has no id to give.
    CStockKey::SetInfoRecords(kProductInfo, {{"臺指", "TXO", "TXO", "台指", "TXO00.TF"},
                                             {"臺指", "TXO", "TEO", "電子", "TEO00.TF", "1"},
                                             {"臺指", "TXO", "TFO", "金融", "TFO00.TF", "0"},
                                             {"short", "X", "X", "X"}});
  }
  // The records go first and the base fixture last, the reverse of SetUp.
  void TearDown() override {
    CStockKey::FreeInfoData();
    UiTest::TearDown();
  }
};

TEST_F(OptionModeDataTest, ProductListLeavesOutHiddenAndShortRecords) {
  std::string list;
  ASSERT_TRUE(COptionModeData::GetOptionProductList(list));
  EXPECT_EQ(list, "TXO00.TF,TFO00.TF,") << "field 5 of 1 hides TEO00.TF";
  std::string out;
  // The search runs over the joined text "TXO00.TF,TFO00.TF,", so a fragment of an id matches too.
  // The output receives the text asked for, not the full id it was found in.
  EXPECT_TRUE(COptionModeData::IsOptionUnderlying("XO00", out)) << "plain containment";
  EXPECT_EQ(out, "XO00");
  EXPECT_FALSE(COptionModeData::IsOptionUnderlying("TEO00.TF", out));
  COptionModeData data;
  // A refused product leaves the stored one untouched. With the third argument TRUE the call only
  // answers whether the product would be accepted, so the text stays empty even on success.
  EXPECT_FALSE(data.SetSymbolID("TEO00.TF", FALSE, FALSE));
  EXPECT_EQ(data.GetSymbolIDText(), "");
  EXPECT_TRUE(data.SetSymbolID("TFO00.TF", FALSE, TRUE)) << "a test only";
  EXPECT_EQ(data.GetSymbolIDText(), "");

  // Freeing in the middle of the test is fine with TearDown freeing again. Without records there
  // is no list to check a product against, and no first product for GetSymbolID to fall back on.
  CStockKey::FreeInfoData();
  EXPECT_FALSE(COptionModeData::GetOptionProductList(list));
  EXPECT_FALSE(data.SetSymbolID("TXO00.TF", FALSE, FALSE)) << "no records, no product";
  EXPECT_FALSE(data.GetSymbolID(out));
}

TEST_F(OptionModeDataTest, PageKeysRoundTripWithTheirDefaults) {
  // An element without attributes still loads successfully, so what is read back are the values a
  // missing key leaves.
  CElement empty("<Mode/>");
  COptionModeData defaults;
  ASSERT_TRUE(defaults.LoadAttrs(empty.set.get(), 0));
  EXPECT_EQ(defaults.GetCycleSec(), 5);
  EXPECT_EQ(defaults.GetTitleIDs(), (std::vector<int>{49, 50, 48, 78, 51, 52}));
  EXPECT_EQ(defaults.GetCallSort(), 1);
  EXPECT_EQ(defaults.GetSortColumn(), -1);
  EXPECT_EQ(defaults.GetFirstCol(), -1);
  EXPECT_EQ(defaults.GetGridAlign(), 1);
  EXPECT_EQ(defaults.GetFitColumnWidth(), 1);
  EXPECT_EQ(defaults.m_nSpreadQuoteType, 1);
  EXPECT_TRUE(defaults.GetSeparator().IsRectEmpty());

  // Most values here differ from the defaults, so a key lost in saving or loading shows up below.
  // The attributes stand in another order than the saved one, and CycleSec is one above the 180
  // that ApplyDefaults still accepts.
  CElement in(
      "<Mode SymbolID=\"TXO00.TF\" ActiveItem=\"1,2026/12\" ScrollPosInfo=\"1,2026/12,4\" "
      "Call=\"0\" SortColumn=\"2\" Ascending=\"2\" GridAlign=\"2\" FitColumnWidth=\"0\" "
      "SpreadQuoteType=\"3\" CallProdID=\"C1\" PutProdID=\"P1\" Separator=\"1,2,3,4\" "
      "PriceGapInfo=\"2\" CycleSec=\"181\"/>");
  COptionModeData data;
  ASSERT_TRUE(data.LoadAttrs(in.set.get(), 0));
  CElement out("<Mode/>", TRUE);
  ASSERT_TRUE(data.SaveAttrs(out.set.get(), 0));
  // The page file keeps the keys in the order older pages wrote them.
  std::vector<std::pair<std::string, std::string>> written;
  ASSERT_TRUE(out.set->GetAttrList(written));
  // Only the names are compared. The input gives 14 keys but 30 are expected, so keys the page
  // never set are written as well, each in its fixed place.
  std::vector<std::string> keys;
  for (const auto& attr : written) keys.push_back(attr.first);
  const std::vector<std::string> kOrder = {"SymbolID",        "Type",
                                           "CycleMode",       "CycleSec",
                                           "TitleID",         "CallGridColWidth",
                                           "PutGridColWidth", "SpreadQuoteGridColWidth",
                                           "ActiveItem",      "ScrollPosInfo",
                                           "SortColumn",      "Call",
                                           "Ascending",       "FirstCol",
                                           "GridAlign",       "FitColumnWidth",
                                           "ShowType",        "SpreadQuoteType",
                                           "PriceSortType",   "FieldType",
                                           "ShowQuote",       "ShowArbitrage",
                                           "CallProdID",      "PutProdID",
                                           "Separator",       "SymbolGroupInfo",
                                           "PriceGapInfo",    "UseUserFont",
                                           "UseUserList",     "UseUserSymbol"};
  EXPECT_EQ(keys, kOrder) << "no font keys without the pane mark";
  // Reading into a fresh object makes each value below pass through both SaveAttrs and LoadAttrs;
  // a key that either one dropped would show its default instead.
  COptionModeData back;
  ASSERT_TRUE(back.LoadAttrs(out.set.get(), 0));
  EXPECT_EQ(back.GetSymbolIDText(), "TXO00.TF") << "stored also without the pane mark";
  EXPECT_EQ(back.GetActiveItem(), "1,2026/12");
  EXPECT_EQ(back.GetScrollPosInfo(), "1,2026/12,4");
  EXPECT_EQ(back.GetCallSort(), 0);
  EXPECT_EQ(back.GetSortColumn(), 2);
  EXPECT_EQ(back.GetAscending(), 2);
  EXPECT_EQ(back.GetGridAlign(), 2);
  EXPECT_EQ(back.GetFitColumnWidth(), 0);
  EXPECT_EQ(back.m_nSpreadQuoteType, 3);
  EXPECT_EQ(back.GetCallProdID(), "C1");
  EXPECT_EQ(back.GetPutProdID(), "P1");
  EXPECT_EQ(back.GetSeparator(), CRect(1, 2, 3, 4));
  EXPECT_EQ(back.GetPriceGapInfo(), "2");
  EXPECT_EQ(back.GetCycleSec(), 181) << "loading checks no range";
  // The range is enforced here and not in LoadAttrs. 181 is not cut to 180 but replaced by 3,
  // which also differs from the 5 a page without the key gets. Both ends of the range, 3 and 180,
  // are kept as they are.
  back.ApplyDefaults();
  EXPECT_EQ(back.GetCycleSec(), 3);
  for (int sec : {3, 180}) {
    back.SetCycleSec(sec);
    back.ApplyDefaults();
    EXPECT_EQ(back.GetCycleSec(), sec);
  }
}

// An unreadable value fails the load; the keys read before it are taken, those after it keep
// what they held.
TEST_F(OptionModeDataTest, UnreadableValueFailsTheLoadPartWay) {
  // Ascending is the value that cannot be read. SymbolID comes before it and is taken; ShowType
  // and UseUserFont come after it, so the object keeps 1 and false. A caller that sees the load
  // fail therefore holds a partly filled object.
  CElement bad("<Mode SymbolID=\"TFO00.TF\" Ascending=\"x\" ShowType=\"2\" UseUserFont=\"1\"/>");
  COptionModeData data;
  EXPECT_FALSE(data.LoadAttrs(bad.set.get(), 0));
  EXPECT_EQ(data.GetSymbolIDText(), "TFO00.TF");
  EXPECT_EQ(data.m_nShowType, 1);
  EXPECT_FALSE(data.GetUseUserFont());
}

// ResetAll depends on the user font flag: while it is set, column widths and font size survive;
// once it is cleared, the same call empties all three width lists and sets the size to 0. The
// product outlasts both resets.
TEST_F(OptionModeDataTest, ResetAndAfterLoadKeepWhatTheyShould) {
  COptionModeData data;
  data.SetSymbolID("TXO00.TF", FALSE, FALSE);
  data.SetCallGridColWidth({40, 50});
  data.SetPutGridColWidth({40});
  data.SetSpreadQuoteGridColWidth({30});
  data.SetFontSize(12);
  data.SetUseUserFont(TRUE);
  data.ResetAll();
  EXPECT_EQ(data.GetCallGridColWidth().size(), 2u) << "the user's font keeps everything";
  EXPECT_EQ(data.GetFontSize(), 12);
  data.SetUseUserFont(FALSE);
  data.ResetAll();
  EXPECT_TRUE(data.GetCallGridColWidth().empty());
  EXPECT_TRUE(data.GetPutGridColWidth().empty());
  EXPECT_TRUE(data.GetSpreadQuoteGridColWidth().empty());
  EXPECT_EQ(data.GetFontSize(), 0);
  EXPECT_EQ(data.GetSymbolIDText(), "TXO00.TF");

  CElement none("<Mode SymbolID=\"\"/>");
  COptionModeData loaded;
  ASSERT_TRUE(loaded.LoadAttrs(none.set.get(), 0));
  std::string symbol;
  // GetSymbolID falls back to the first entry of the product list, here TXO00.TF, while
  // GetSymbolIDText reports what is stored. The two can differ, so the fallback must not end up as
  // the page's own product after AfterLoad.
  ASSERT_TRUE(loaded.GetSymbolID(symbol)) << "the first product stands in";
  EXPECT_EQ(symbol, "TXO00.TF");
  loaded.AfterLoad();
  EXPECT_EQ(loaded.GetSymbolIDText(), "") << "a page that stored no product keeps none";
}

TEST_F(OptionModeDataTest, AStartParameterNamesTheProduct) {
  // The product is the part before the first ";" and, within that, before "|":
  // "TFO00.TF|2;SYS_PRICE" gives TFO00.TF. The text ",TFO00.TF" also occurs in the joined product
  // list, where a comma parts the two ids, whereas the group path does not.
  struct Case {
    const char* text;
    const char* symbol;
  } const cases[] = {
      {"TFO00.TF", "TFO00.TF"},
      {"TFO00.TF|2;SYS_PRICE", "TFO00.TF"},
      {";TFO00.TF", "TXO00.TF"},    // nothing before the first ";"
      {"5,台指,近月", "TXO00.TF"},  // a group path leading nowhere
      {",TFO00.TF", ",TFO00.TF"},   // a comma first is part of the text
      {"", "TXO00.TF"},
  };
  for (const Case& c : cases) {
    COptionModeData data;
    // A known product is stored first, so a parameter that names none is recognised by TXO00.TF
    // still being there. A new object for each case keeps one result from passing into the next.
    data.SetSymbolID("TXO00.TF", FALSE, FALSE);
    data.ParseParam(c.text, FALSE);
    EXPECT_EQ(data.GetSymbolIDText(), c.symbol) << c.text;
  }
}

}  // namespace
