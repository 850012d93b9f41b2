// Symbol labels: tick kinds and traded types by symbol type, the extended attribute list, info
// item names, login rights and what the labels give without a hub.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/document/ColorScheme.h"
#include "qo/quote/QuoteKeyReader.h"
#include "qo/quote/SymbolLabel.h"
#include "qoStock/StockKey.h"

namespace {

// The extended attributes a test gives its keys.
class CExtAttrReader : public CQuoteKeyReader {
 public:
  std::string m_strV1;
  std::string GetExtAttr(const CStockKey*, int nGroup, const std::string& name) override {
    return nGroup == 12 && name == "V1" ? m_strV1 : std::string();
  }
};

TEST(SymbolLabelTest, TickKindAndTradedTypeBySymbolType) {
  struct Case {
    int type;
    int kind;
    BOOL traded;
  };
  const std::vector<Case> cases = {
      {0, 0, FALSE}, {1, 1, TRUE},   {2, 5, TRUE},  {3, 5, TRUE},   {4, 5, TRUE},   {5, 0, FALSE},
      {6, 1, TRUE},  {7, 0, FALSE},  {9, 1, TRUE},  {10, 0, FALSE}, {11, 5, TRUE},  {12, 1, TRUE},
      {13, 1, TRUE}, {14, 0, FALSE}, {15, 5, TRUE}, {16, 1, TRUE},  {17, 0, FALSE}, {31, 0, FALSE},
  };
  for (const Case& c : cases) {
    CStockKey key("X", c.type, 0);
    EXPECT_EQ(GetSymbolTickKind(&key), c.kind) << c.type;
    EXPECT_EQ(IsTradedSymbolType(&key), c.traded) << c.type;
  }
  EXPECT_EQ(GetSymbolTickKind(nullptr), 0);
  EXPECT_FALSE(IsTradedSymbolType(nullptr));
}

TEST(SymbolLabelTest, ExtendedAttributeListTakesEachPieceOnce) {
  CExtAttrReader reader;
  SetQuoteKeyReader(&reader);
  CStockKey key("2330.TW", 1, 0);
  struct Case {
    const char* v1;
    std::vector<std::string> pieces;
  };
  const std::vector<Case> cases = {
      {"a,b,a", {"a", "b"}},
      {"", {}},
      {"ab,b", {"ab", "b"}},  // a piece inside another one is still its own
      {"x,,y,", {"x", "y"}},
  };
  for (const Case& c : cases) {
    reader.m_strV1 = c.v1;
    std::vector<std::string> out;
    GetExtAttrList(&key, &out);
    EXPECT_EQ(out, c.pieces) << c.v1;
  }
  // Appended after what the list holds; nothing without a key.
  reader.m_strV1 = "b,c";
  std::vector<std::string> out = {"a"};
  GetExtAttrList(&key, &out);
  EXPECT_EQ(out, (std::vector<std::string>{"a", "b", "c"}));
  GetExtAttrList(nullptr, &out);
  EXPECT_EQ(out.size(), 3u);
  SetQuoteKeyReader(nullptr);
}

TEST(SymbolLabelTest, InfoItemsAndRightsWithoutTheirTables) {
  std::string out = "old";
  // A kind that is not an info kind, or has no table, names itself.
  GetInfoItemName(out, "K1", 7);
  EXPECT_EQ(out, "K1");
  GetInfoItemName(out, "K2", 10);
  EXPECT_EQ(out, "K2");
  // A kind whose table is there but holds no such item gives an empty name.
  ASSERT_TRUE(CStockKey::AddInfoData(11));
  GetInfoItemName(out, "K3", 11);
  EXPECT_EQ(out, "");
  out = "old";
  GetFirstInfoItemName(out, 11);
  EXPECT_EQ(out, "");
  GetFirstInfoItemName8(out);
  EXPECT_EQ(out, "");
  CStockKey::FreeInfoData();

  // Only rights 8 and 9 exist; nobody is logged in here.
  for (int kind : {7, 8, 9, 10}) EXPECT_FALSE(IsLoginRightSet(kind)) << kind;
}

TEST(SymbolLabelTest, WithoutAHubNamesAreIdsAndColoursTheSchemes) {
  std::string name = "old";
  GetSymbolDisplayName(name, "2330.TW", std::string(), TRUE);
  EXPECT_EQ(name, "2330.TW");
  CColorScheme scheme;
  EXPECT_EQ(GetSymbolColor("2330.TW", &scheme), scheme.GetColor(25));
  EXPECT_EQ(GetMarketSymbolColor("2330.TW", &scheme), scheme.GetSymbolCategoryColor("2330.TW"));
  EXPECT_EQ(GetSymbolColor("2330.TW", nullptr), 0u);
  std::string mark = "old";
  GetExpandMark(mark, nullptr);
  EXPECT_EQ(mark, "");
}

}  // namespace
