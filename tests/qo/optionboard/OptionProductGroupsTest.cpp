#include "qo/optionboard/OptionProductGroups.h"

#include <gtest/gtest.h>

using namespace optiongroups;

namespace {

// Two exchanges; the login may use the first only. Group IDX holds two products and a hidden
// one; group STK one product; a short record is no product.
const InfoRecords kRecords = {
    {"期交所", "TF", "IDX", "台指選擇權", "TXO00.TF", "0"},
    {"期交所", "TF", "IDX", "電子選擇權", "TEO00.TF"},
    {"期交所", "TF", "IDX", "舊選擇權", "OLD00.TF", "1"},
    {"期交所", "TF", "STK", "股票選擇權", "CAO00.TF", "0"},
    {"港交所", "HK", "HSI", "恒指期權", "HSI00.HK", "0"},
    {"短", "XX", "YY", "ZZ"},
};
const std::vector<std::string> kEntitled = {"期交所"};

FirstLevelGroups Entitled() {
  FirstLevelGroups g = GetFirstLevelGroups(kRecords);
  FilterEntitledExchanges(g, kEntitled);
  return g;
}

}  // namespace

TEST(OptionProductGroupsTest, GroupsListOnlyShownProductsOfEntitledExchanges) {
  const FirstLevelGroups all = GetFirstLevelGroups(kRecords);
  EXPECT_EQ(all.keys, (std::vector<std::string>{"TF", "HK"}));
  EXPECT_EQ(Entitled().keys, (std::vector<std::string>{"TF"}));
  FirstLevelGroups none = all;
  FilterEntitledExchanges(none, {});
  EXPECT_TRUE(none.keys.empty() && none.exchanges.empty());

  ProductChoice choice;
  ASSERT_TRUE(ChooseGroupProducts(kRecords, "TEO00.TF", choice));
  EXPECT_EQ(choice.ids, (std::vector<std::string>{"TXO00.TF", "TEO00.TF"}));
  EXPECT_EQ(choice.names[1], "電子選擇權");
  EXPECT_EQ(choice.selected, 1);
  // A hidden product lists its group without itself, the first chosen.
  ASSERT_TRUE(ChooseGroupProducts(kRecords, "OLD00.TF", choice));
  EXPECT_EQ(choice.ids.size(), 2u);
  EXPECT_EQ(choice.selected, 0);
  EXPECT_FALSE(ChooseGroupProducts(kRecords, "NONE.TF", choice));
  EXPECT_TRUE(choice.ids.empty());
}

TEST(OptionProductGroupsTest, StoredPathIsRepairedAgainstTheEntitledGroups) {
  const FirstLevelGroups entitled = Entitled();
  struct Case {
    const char* stored;
    const char* expected;
  } const cases[] = {
      {"TF,IDX,TEO00.TF", "TF,IDX,TEO00.TF"},    // as it is
      {"tf,idx,teo00.tf", "TF,IDX,TEO00.TF"},    // case ignored, spelling taken from the table
      {"TF,IDX,GONE.TF", "TF,IDX,TXO00.TF"},     // product gone: the pair's first
      {"TF,IDX,OLD00.TF", "TF,IDX,TXO00.TF"},    // a hidden product is gone too
      {"HK,HSI,HSI00.HK", "TF,IDX,TXO00.TF"},    // an exchange the login may not use
      {"XX,STK,CAO00.TF", "TF,STK,CAO00.TF"},    // the second key finds its first-level key
      {"TF,NOPE,CAO00.TF", "TF,IDX,TXO00.TF"},   // unknown second key: the first group
      {"TF,,TXO00.TF", "TF,IDX,TXO00.TF"},       // empty second key
      {"TXO00.TF", "TF,IDX,TXO00.TF"},           // no path: the default
      {",IDX,TXO00.TF", "TF,IDX,TXO00.TF"},      // comma at the start
      {"TF,IDX,", "TF,IDX,TXO00.TF"},            // comma at the end
      {"", "TF,IDX,TXO00.TF"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ValidateGroupPath(kRecords, entitled, c.stored), c.expected) << c.stored;
  // Nothing entitled: a well-formed path is left, a broken one has no default.
  EXPECT_EQ(ValidateGroupPath(kRecords, FirstLevelGroups(), "HK,HSI,HSI00.HK"), "HK,HSI,HSI00.HK");
  EXPECT_EQ(ValidateGroupPath(kRecords, FirstLevelGroups(), "broken"), "");
}

TEST(OptionProductGroupsTest, PathProductIsReplacedOnlyInAThreePartPath) {
  EXPECT_EQ(ReplaceGroupPathProduct("TF,IDX,TXO00.TF", "TEO00.TF"), "TF,IDX,TEO00.TF");
  EXPECT_EQ(ReplaceGroupPathProduct("TF,IDX,TXO00.TF", ""), "TF,IDX,TXO00.TF");
  EXPECT_EQ(ReplaceGroupPathProduct("TF,TXO00.TF", "TEO00.TF"), "TF,TXO00.TF");
  EXPECT_EQ(ReplaceGroupPathProduct("A,B,C,D", "TEO00.TF"), "A,B,C,D");
  EXPECT_EQ(GroupPathProduct("TF,IDX,TEO00.TF"), "TEO00.TF");
  EXPECT_EQ(GroupPathProduct("TEO00.TF"), "TEO00.TF");
}

TEST(OptionProductGroupsTest, TitleNamesOnlyAShownProduct) {
  EXPECT_EQ(PaneTitle(kRecords, "TEO00.TF", "選擇權"), "電子選擇權 選擇權");
  EXPECT_EQ(PaneTitle(kRecords, "OLD00.TF", "選擇權"), "選擇權");
  EXPECT_EQ(PaneTitle(kRecords, "NONE.TF", "選擇權"), "選擇權");
  EXPECT_EQ(PaneTitle({}, "TXO00.TF", "選擇權"), "選擇權");
}

TEST(OptionProductGroupsTest, ArbitrageFutureTakesTheSeriesMonth) {
  struct Case {
    const char* related;
    const char* month;
    const char* expected;
  } const cases[] = {
      {"FITX12.TF", "07", "FITX07.TF"}, {"FITX*1.TF", "01", "FITX01.TF"},
      {"AB.TF", "07", "07.TF"},          {"A.TF", "07", ""},
      {".TF", "07", ""},                 {"FITX12", "07", ""},
      {"FITX12.TF", "", ""},             {"", "07", ""},
      {"FITX12.TF", "7", "FITX07.TF"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DeriveArbitrageFutureId(c.related, c.month), c.expected) << c.related;

  EXPECT_EQ(ArbitrageFutures({"TXO00.TF", "FITX12.TF,FIMTX12.TF"}),
            (std::vector<std::string>{"FITX12.TF", "FIMTX12.TF"}));
  EXPECT_EQ(ArbitrageFutures({"TXO00.TF", "A,,B", ""}), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(ArbitrageFutures({"TXO00.TF"}).empty());
}
