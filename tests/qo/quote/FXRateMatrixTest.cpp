#include "qo/quote/FXRateMatrix.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/quote/QuoteKeyReader.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "win/Time.h"

namespace {

// Prices per key and field; a field not given has no value.
class CFXPriceReader : public CQuoteKeyReader {
 public:
  std::map<const CStockKey*, std::map<int, double>> m_prices;
  double GetDoubleFieldString(const CStockKey* pKey, int nField, std::string& text) override {
    text.clear();
    auto key = m_prices.find(pKey);
    if (key == m_prices.end()) return kFXNoValue;
    auto field = key->second.find(nField);
    return field == key->second.end() ? kFXNoValue : field->second;
  }
};

class FXRateMatrixTest : public ::testing::Test {
 protected:
  void SetUp() override { SetQuoteKeyReader(&m_reader); }
  void TearDown() override {
    SetQuoteKeyReader(nullptr);
    win::ClearTestClock();
  }
  // last: the last trade's price; ref: the previous close, which never prices a side.
  CStockKey* Key(double bid, double ask, double last = kFXNoValue, double ref = kFXNoValue) {
    m_keys.push_back(std::make_unique<CStockKey>("FX" + std::to_string(m_keys.size()), 1, 0));
    CStockKey* key = m_keys.back().get();
    auto& prices = m_reader.m_prices[key];
    if (bid != kFXNoValue) prices[FIELD_BEST_BID] = bid;
    if (ask != kFXNoValue) prices[FIELD_BEST_ASK] = ask;
    if (last != kFXNoValue) prices[FIELD_LAST_PRICE] = last;
    if (ref != kFXNoValue) prices[FIELD_REF_PRICE] = ref;
    return key;
  }
  std::string Text(const CFXRateMatrix& m, int row, int col) {
    std::string text;
    m.GetCell(row, col, text);
    return text;
  }

  CFXPriceReader m_reader;
  std::vector<std::unique_ptr<CStockKey>> m_keys;
};

TEST_F(FXRateMatrixTest, MidRateFallsBackSideBySide) {
  const double none = kFXNoValue;
  struct Case {
    const char* what;
    double bid, ask, last, ref, mid;
  };
  const Case cases[] = {
      {"both sides", 30.0, 30.2, none, none, 30.1},
      {"no bid: the last price stands in for it", none, 30.2, 30.0, none, 30.1},
      {"no bid: the last price, not the previous close", none, 30.2, 30.0, 29.0, 30.1},
      {"a zero bid counts as missing", 0, 30.2, 30.0, none, 30.1},
      {"no bid and no last price: the ask alone", none, 30.2, none, 29.0, 30.2},
      {"no ask and no last price: the bid alone", 29.8, none, none, 29.0, 29.8},
      {"only the last price: both sides", none, none, 31.0, none, 31.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(MidRate(Key(c.bid, c.ask, c.last, c.ref)), c.mid) << c.what;
  EXPECT_FALSE(MidRate(Key(none, none, none, 29.0)) > 0);
  EXPECT_EQ(MidRate(nullptr), kFXNoValue);
}

TEST_F(FXRateMatrixTest, OrientationOfTheBaseRowAndColumn) {
  struct Case {
    const char* flag;
    const char* row0;  // cell (0, 1)
    const char* col0;  // cell (1, 0)
  };
  const Case cases[] = {
      {"f", "0.2500", "4.0000"}, {"t", "4.0000", "0.2500"}, {"", "4.0000", "4.0000"}};
  for (const Case& c : cases) {
    CFXRateMatrix m;
    m.Build({Key(4.0, 4.0)}, {c.flag}, 2);
    EXPECT_EQ(Text(m, 0, 1), c.row0) << c.flag;
    EXPECT_EQ(Text(m, 1, 0), c.col0) << c.flag;
    EXPECT_EQ(Text(m, 0, 0), "1.0000");
    EXPECT_EQ(Text(m, 1, 1), "1.0000");
  }
}

TEST_F(FXRateMatrixTest, CrossCellsDivideTheBaseRow) {
  CFXRateMatrix m;
  m.Build({Key(2.0, 2.0), Key(8.0, 8.0)}, {"", ""}, 3);
  EXPECT_EQ(Text(m, 1, 2), "4.0000");
  EXPECT_EQ(Text(m, 2, 1), "0.2500");
  std::string text;
  EXPECT_DOUBLE_EQ(m.GetCell(1, 2, text), 4.0);
}

TEST_F(FXRateMatrixTest, SymbolWithoutQuoteOrKeyShowsDashes) {
  const double none = kFXNoValue;
  CFXRateMatrix m;
  // Symbol 1 has no prices at all, symbol 2 is fine, position 3 has no key.
  m.Build({Key(none, none), Key(8.0, 8.0), nullptr}, {"", "", ""}, 4);
  for (int j = 0; j < 4; ++j) {
    if (j == 1) continue;
    EXPECT_EQ(Text(m, 1, j), "--") << j;
    EXPECT_EQ(Text(m, j, 1), "--") << j;
  }
  // The diagonal of a symbol without quotes still reads 1; a missing key has none at all.
  EXPECT_EQ(Text(m, 1, 1), "1.0000");
  EXPECT_EQ(Text(m, 3, 3), "--");
  EXPECT_EQ(Text(m, 0, 2), "8.0000");
  // Cells outside the table.
  EXPECT_EQ(Text(m, 4, 0), "--");
  EXPECT_EQ(m.IsChanged(9, 9), 0);
}

TEST_F(FXRateMatrixTest, UpdateMarksOnlyCellsWhoseTextChanged) {
  win::SetTestClock(win::Clock::from_time_t(1704420000));
  CStockKey* a = Key(30.10001, 30.10001);
  CStockKey* b = Key(2.0, 2.0);
  const CFXRateMatrix::Keys keys = {a, b};
  const CFXRateMatrix::Flags flags = {"", ""};
  CFXRateMatrix m;
  m.Build(keys, flags, 3);
  EXPECT_EQ(m.IsChanged(0, 1), 0);

  // Below the fourth decimal: nothing changes, not even the stored value.
  m_reader.m_prices[a][FIELD_BEST_BID] = 30.10002;
  m_reader.m_prices[a][FIELD_BEST_ASK] = 30.10002;
  m.UpdateSymbol(keys, 1, flags);
  std::string text;
  EXPECT_DOUBLE_EQ(m.GetCell(0, 1, text), 30.10001);
  EXPECT_EQ(m.IsChanged(0, 1), 0);

  // A real move of symbol 2 marks its column and row for one second, and the cross cell
  // against symbol 1 with it; symbol 1's own base cell stays.
  m_reader.m_prices[b][FIELD_BEST_BID] = 4.0;
  m_reader.m_prices[b][FIELD_BEST_ASK] = 4.0;
  m.UpdateSymbol(keys, 2, flags);
  EXPECT_EQ(Text(m, 0, 2), "4.0000");
  EXPECT_EQ(m.IsChanged(0, 2), 1);
  EXPECT_EQ(m.IsChanged(2, 0), 1);
  EXPECT_EQ(m.IsChanged(1, 2), 1);
  EXPECT_EQ(m.IsChanged(2, 1), 1);
  EXPECT_EQ(m.IsChanged(0, 1), 0);
  EXPECT_EQ(m.IsChanged(2, 2), 0);
  EXPECT_EQ(m.GetChangeExpiry(0, 2), 1704420001);

  // Clearing keeps text, value and expiry.
  m.ClearChanged(0, 2);
  EXPECT_EQ(m.IsChanged(0, 2), 0);
  EXPECT_EQ(Text(m, 0, 2), "4.0000");
  EXPECT_EQ(m.GetChangeExpiry(0, 2), 1704420001);
}

TEST_F(FXRateMatrixTest, ResetAndRebuild) {
  CFXRateMatrix m;
  m.Build({Key(2.0, 2.0)}, {""}, 2);
  m.ResetAll();
  std::string text;
  EXPECT_EQ(m.GetCell(0, 0, text), kFXNoValue);
  EXPECT_EQ(text, "--");
  EXPECT_EQ(Text(m, 0, 1), "--");
  // A rebuild starts from scratch with the new size.
  m.Build({Key(2.0, 2.0), Key(3.0, 3.0)}, {"", ""}, 3);
  EXPECT_EQ(m.GetSize(), 3);
  EXPECT_EQ(Text(m, 0, 2), "3.0000");
  m.Destroy();
  EXPECT_EQ(m.GetSize(), 0);
  EXPECT_EQ(Text(m, 0, 0), "--");
}

}  // namespace
