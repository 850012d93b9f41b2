#include <gtest/gtest.h>

#include <string>

#include "feed/Fields.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/QuoteInfoItem.h"
#include "qoStock/StockKey.h"

namespace {

constexpr int kBrokerInfo = 1;

class QuoteInfoItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CStockKey::SetInfoRecords(CQuoteInfoItem::kNameInfoType,
                              {{"9A00", "永豐金證券公司"},
                               {"9A01", "AB券商C台北D"},
                               {"9A02", "元大"},
                               {"9A03"}});
    CStockKey::SetInfoRecords(kBrokerInfo, {{"1020", "合庫", "台北市", "02-1234"}, {"1021", "短"}});
    m_colors.SelectStyle(0);
    m_key.SetDecimalPt(2);
    m_key.SetField(FIELD_REF_PRICE, 10000);
    m_key.SetField(FIELD_UPPER_LIMIT, 11000);
    m_key.SetField(FIELD_LOWER_LIMIT, 9000);
  }
  void TearDown() override {
    CStockKey::SetInfoRecords(CQuoteInfoItem::kNameInfoType, {});
    CStockKey::SetInfoRecords(kBrokerInfo, {});
  }
  CQuoteInfoItem Item(int type, const std::string& code, double value = 0, int price = 0) {
    CQuoteInfoItem item;
    item.SetInfoType(type);
    item.SetData(code, value, price);
    return item;
  }
  CStockKey m_key{"2330", 1, 0};
  CColorScheme m_colors;
};

TEST_F(QuoteInfoItemTest, NamesComeFromTheInformationTable) {
  struct Case {
    const char* code;
    const char* name;
    const char* shortName;
  };
  // Short names keep four double-byte characters; single-byte letters stay and do not count.
  for (const Case c : {Case{"9A00", "永豐金證券公司", "永豐金證"}, Case{"9A01", "AB券商C台北D", "AB券商C台北"},
                       Case{"9A02", "元大", "元大"}, Case{"9X99", "9X99", "9X99"}}) {
    SCOPED_TRACE(c.code);
    CQuoteInfoItem item = Item(CQuoteInfoItem::kNameInfoType, c.code);
    item.LoadInfo(&m_key, FALSE);
    EXPECT_EQ(item.GetName(), c.name);
    EXPECT_EQ(item.GetShortName(), c.shortName);
  }
  // A record of one entry names nothing.
  CQuoteInfoItem bare = Item(CQuoteInfoItem::kNameInfoType, "9A03");
  bare.LoadInfo(&m_key, TRUE);
  EXPECT_EQ(bare.GetName(), "");

  // Other tables need four entries; the further texts only on a full load.
  CQuoteInfoItem broker = Item(kBrokerInfo, "1020");
  broker.LoadInfo(&m_key, FALSE);
  EXPECT_EQ(broker.GetName(), "合庫");
  EXPECT_EQ(broker.GetText2(), "");
  broker.LoadInfo(&m_key, TRUE);
  EXPECT_EQ(broker.GetText2(), "台北市");
  EXPECT_EQ(broker.GetText3(), "02-1234");
  for (const char* code : {"1021", "7777"}) {
    CQuoteInfoItem other = Item(kBrokerInfo, code);
    other.LoadInfo(&m_key, TRUE);
    EXPECT_EQ(other.GetName(), "") << code;
  }
  // Nothing without a symbol or a code.
  CQuoteInfoItem noSymbol = Item(CQuoteInfoItem::kNameInfoType, "9A00");
  noSymbol.LoadInfo(nullptr, TRUE);
  EXPECT_EQ(noSymbol.GetName(), "");
  CQuoteInfoItem noCode = Item(CQuoteInfoItem::kNameInfoType, "");
  noCode.LoadInfo(&m_key, TRUE);
  EXPECT_EQ(noCode.GetName(), "");
}

TEST_F(QuoteInfoItemTest, RowTextsByTableAndLoad) {
  CQuoteInfoItem named = Item(CQuoteInfoItem::kNameInfoType, "9A00", 1234.6, 10550);
  named.LoadInfo(&m_key, TRUE);
  std::string out[4];
  named.GetTexts(out, TRUE, &m_key);
  EXPECT_EQ(out[0], "永豐金證券公司");
  EXPECT_EQ(out[1], "1235");
  EXPECT_EQ(out[2], "105.50");
  named.GetTexts(out, FALSE, nullptr);
  EXPECT_EQ(out[0], "永豐金證");

  CQuoteInfoItem broker = Item(kBrokerInfo, "1020", 42, 10000);
  broker.LoadInfo(&m_key, TRUE);
  std::string full[4];
  broker.GetTexts(full, TRUE, &m_key);
  EXPECT_EQ(full[0], "1020");
  EXPECT_EQ(full[1], "台北市");
  EXPECT_EQ(full[2], "02-1234");
  EXPECT_EQ(full[3], "42");
  std::string brief[4];
  broker.GetTexts(brief, FALSE, &m_key);
  EXPECT_EQ(brief[1], "42");

  // Emerging stocks show odd lots with three decimals.
  CStockKey emerging("6999", SYMBOL_TYPE_EMERGING, 0);
  CQuoteInfoItem odd = Item(kBrokerInfo, "1020", 2.5, 0);
  odd.GetTexts(brief, FALSE, &emerging);
  EXPECT_EQ(brief[1], "2.500");

  CQuoteInfoItem none;
  none.Reset();
  std::string price = "x";
  EXPECT_EQ(none.GetPriceText(&price, &m_key), "");
  EXPECT_EQ(price, "");
  EXPECT_EQ(none.GetInfoType(), 1);
  EXPECT_EQ(none.GetPrice(), FIELD_NO_VALUE);
}

TEST_F(QuoteInfoItemTest, ColoursCompareThePriceWithTheQuote) {
  struct Case {
    const char* what;
    int price;
    int text;
    int back;
  };
  for (const Case c : {Case{"upper limit", 11000, 347, 31}, Case{"lower limit", 9000, 348, 33},
                       Case{"above the reference", 10500, 28, 20},
                       Case{"below the reference", 9500, 29, 20},
                       Case{"at the reference", 10000, 27, 20}, Case{"price 0", 0, 27, 20},
                       Case{"no price", FIELD_NO_VALUE, 27, 20}}) {
    SCOPED_TRACE(c.what);
    COLORREF text = 1;
    COLORREF back = 1;
    Item(kBrokerInfo, "1020", 1, c.price).GetColors(&m_colors, &m_key, &text, &back);
    EXPECT_EQ(text, m_colors.GetColor(c.text));
    EXPECT_EQ(back, m_colors.GetColor(c.back));
  }
  // Both limits at the price: the upper one's colours.
  m_key.SetField(FIELD_LOWER_LIMIT, 11000);
  COLORREF text = 0;
  COLORREF back = 0;
  Item(kBrokerInfo, "1020", 1, 11000).GetColors(&m_colors, &m_key, &text, &back);
  EXPECT_EQ(back, m_colors.GetColor(31));
  // Without a reference price, no rise or fall.
  m_key.SetField(FIELD_REF_PRICE, 0);
  Item(kBrokerInfo, "1020", 1, 10500).GetColors(&m_colors, &m_key, &text, &back);
  EXPECT_EQ(text, m_colors.GetColor(27));
  Item(kBrokerInfo, "1020", 1, 10500).GetColors(&m_colors, nullptr, &text, &back);
  EXPECT_EQ(text, m_colors.GetColor(27));
  EXPECT_EQ(back, m_colors.GetColor(20));
}

}  // namespace
