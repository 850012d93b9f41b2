// The field table of a quote list: field-to-cell and row-key maps, lookups and value ranges.
#include <gtest/gtest.h>

#include <cfloat>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/marketdata/TitleRef.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVClient.h"
#include "support/SimEngine.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"

namespace {

class QuoteFieldTableTest : public UiTest {
 protected:
  // Rows for the positions without keys (every cell "--"), columns from the field list text.
  void Fill(const std::string& fields, const std::vector<int>& positions) {
    CQOTitle title("T", "T", fields, FALSE);
    m_title.SetTitle(&title);
    m_table.FillFromList(nullptr, nullptr, nullptr, nullptr, &m_title, positions, nullptr, nullptr,
                         nullptr, nullptr, false, false);
  }
  void SetValue(int rowKey, int field, int32_t value) {
    CQuoteFieldValue* cell = m_table.FindRow(rowKey)->FindCell(&m_table, field);
    ASSERT_NE(cell, nullptr);
    cell->m_nValue = value;
    cell->m_strText = std::to_string(value);
  }
  CTitleRef m_title;
  CQuoteFieldTable m_table;
};

TEST_F(QuoteFieldTableTest, CellMapTakesEveryLevelInTurnAndRowMapThePositions) {
  EXPECT_EQ(m_table.FindRow(0), nullptr);
  Fill("48:49,48:50,1", {7, 3, 9});
  EXPECT_EQ(m_table.GetCellIndex(48), 0);
  EXPECT_EQ(m_table.GetCellIndex(1), 1);
  EXPECT_EQ(m_table.GetCellIndex(49), 2);
  EXPECT_EQ(m_table.GetCellIndex(50), 3);
  EXPECT_EQ(m_table.GetCellIndex(52), -1);
  ASSERT_EQ(m_table.GetRowCount(), 3);
  EXPECT_EQ(m_table.FindRow(3), m_table.GetRowAt(1));
  EXPECT_EQ(m_table.GetRowKeyIndex(1), 3);
  EXPECT_EQ(m_table.FindRow(4), nullptr);
  // Rows without a key: every cell shows "--" with -1.
  std::string text;
  EXPECT_EQ(m_table.GetFieldText(9, 50, text), -1);
  EXPECT_EQ(text, "--");

  m_table.Clear();
  EXPECT_EQ(m_table.GetRowCount(), 0);
  EXPECT_EQ(m_table.FindRow(3), nullptr);  // the row map outlives the rows
  EXPECT_EQ(m_table.GetCellIndex(48), -1);
}

TEST_F(QuoteFieldTableTest, LookupsOfMissingRowsAndCells) {
  Fill("48,52", {0, 1});
  SetValue(0, 52, 120);
  SetValue(0, 48, 120);
  std::string text = "kept";
  EXPECT_EQ(m_table.GetFieldValue(0, 52, 1000, text), 120000.0);
  EXPECT_EQ(text, "120");
  EXPECT_EQ(m_table.GetFieldValue(0, 48, 1000, text), 120.0);
  EXPECT_EQ(m_table.GetFieldValue(0, 52, 0, text), 120.0);
  SetValue(0, 52, -5);
  EXPECT_EQ(m_table.GetFieldValue(0, 52, 1000, text), -5.0);

  text = "kept";
  EXPECT_EQ(m_table.GetFieldValue(5, 52, 1, text), DBL_MIN);
  EXPECT_EQ(m_table.GetFieldText(5, 52, text), FIELD_NO_VALUE);
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(m_table.GetFieldText(0, 77, text), 0);
  EXPECT_EQ(text, "");
  EXPECT_EQ(m_table.GetFieldAttr(5, 48), FIELD_NO_VALUE);
  EXPECT_EQ(m_table.GetFieldHighlight(5, 48), FIELD_NO_VALUE);
  EXPECT_EQ(m_table.GetFieldAttr(0, 77), 0);
  EXPECT_EQ(m_table.GetFieldHighlight(0, 77), 1);

  m_table.SetRowChangeMark(1, 1);
  EXPECT_EQ(m_table.GetFieldAttr(1, 48), 1);
  EXPECT_EQ(m_table.GetFieldAttr(1, 52), 1);
  EXPECT_EQ(m_table.GetFieldAttr(0, 48), 0);
}

TEST_F(QuoteFieldTableTest, RangesStartAtZeroAndWidenWithTheKeys) {
  Fill("161,160", {0, 1, 2});
  SetValue(0, 161, 5);
  SetValue(1, 161, 9);
  SetValue(2, 160, -4);
  SetValue(2, 161, FIELD_NO_VALUE);
  m_table.RecomputePrimaryRange();
  EXPECT_EQ(m_table.GetPrimaryMax(), 9);
  EXPECT_EQ(m_table.GetPrimaryMin(), 0);
  m_table.RecomputeSecondaryRange();
  EXPECT_EQ(m_table.GetSecondaryMax(), 0);
  EXPECT_EQ(m_table.GetSecondaryMin(), -4);

  CStockKey key("2330.TW", 1, 0);
  EXPECT_EQ(m_table.UpdatePrimaryRange(&key), 0);  // no change ratio
  key.SetField(79, 12);
  EXPECT_EQ(m_table.UpdatePrimaryRange(&key), 1);
  EXPECT_EQ(m_table.GetPrimaryMax(), 12);
  key.SetField(79, -3);
  EXPECT_EQ(m_table.UpdatePrimaryRange(&key), 1);
  EXPECT_EQ(m_table.GetPrimaryMin(), -3);
  key.SetField(79, 2);
  EXPECT_EQ(m_table.UpdatePrimaryRange(&key), 0);
  key.SetField(160, 7);
  EXPECT_TRUE(m_table.UpdateSecondaryMax(&key));
  EXPECT_EQ(m_table.GetSecondaryMax(), 7);
  EXPECT_FALSE(m_table.UpdateSecondaryMax(&key));

  // Updating a row: the key's change ratio widens the range even when no cell changed.
  key.SetField(79, 40);
  EXPECT_EQ(m_table.FormatRow(&key, nullptr, nullptr, 0, 77, nullptr, false, 0), 0);
  EXPECT_EQ(m_table.GetPrimaryMax(), 12);  // no row 77: nothing
  m_table.FormatRow(&key, nullptr, nullptr, 0, 0, nullptr, false, 0);
  EXPECT_EQ(m_table.GetPrimaryMax(), 40);
  // The formatted row now shows the key's ratio in its 161 cell.
  std::string text;
  EXPECT_EQ(m_table.GetFieldText(0, 161, text), 40);
}

// The option board's merging fill over keys of the simulated market.
class QuoteFieldTableEngineTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    const std::filesystem::path base = PrepareSimMarket(1);
    ASSERT_TRUE(m_engineWnd.CreateTop(0, 0, 10, 10, WS_POPUP));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, m_engineWnd.GetSafeHwnd()));
    ASSERT_TRUE(m_pool.Init(""));
    for (const char* id : {"2330.TW", "2317.TW", "030001.TW"})
      ASSERT_TRUE(m_pool.AddPoolStockKey(id, 0, 1, 0)) << id;
  }
  void TearDown() override {
    m_pool.ClearPoolStockKey();
    qoStockFini();
    StopSimEngine();
    m_engineWnd.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
  }
  std::string Text(int rowKey, int field) {
    std::string text;
    m_table.GetFieldText(rowKey, field, text);
    return text;
  }
  CRecordingWnd m_engineWnd{"engine"};
  CStockkeyPoolMgr m_pool;
  CQuoteFieldTable m_table;
};

TEST_F(QuoteFieldTableEngineTest, FillFromSymbolsMergesRowsBySymbol) {
  const std::vector<int> fields = {1, 114, 151};
  m_table.FillFromSymbols(&m_pool, &m_pool, {"2330.TW", "NOPE.TW", "2317.TW"}, fields, {10, 12, 11},
                          {{5, 6}}, {{"a", "b"}}, true, 0);
  // The unknown symbol gets no row; a position beyond the pairs takes the last ones given.
  ASSERT_EQ(m_table.GetRowCount(), 2);
  EXPECT_EQ(m_table.GetRowKeyIndex(1), 11);
  EXPECT_EQ(Text(11, 1), "2317.TW");
  std::string text;
  EXPECT_EQ(m_table.GetFieldText(11, 114, text), 5);
  EXPECT_EQ(text, "a");
  EXPECT_EQ(m_table.GetFieldText(11, 151, text), 6);
  EXPECT_EQ(text, "b");

  // Merging: a symbol already shown is refilled in its row, under its first row key; a new one
  // is appended. Without pairs in both arrays the caller's cells have nothing to show.
  m_table.FillFromSymbols(&m_pool, &m_pool, {"2317.TW", "030001.TW"}, fields, {20, 21}, {},
                          {{"x", "y"}}, false, 0);
  ASSERT_EQ(m_table.GetRowCount(), 3);
  EXPECT_EQ(m_table.FindRow(20), nullptr);
  EXPECT_EQ(m_table.FindRow(11), m_table.GetRowAt(1));
  EXPECT_EQ(m_table.GetFieldText(11, 114, text), FIELD_NO_VALUE);
  EXPECT_EQ(text, "--");
  EXPECT_EQ(m_table.GetRowKeyIndex(2), 21);
  EXPECT_EQ(Text(21, 1), "030001.TW");

  // Counts that disagree change nothing.
  m_table.FillFromSymbols(&m_pool, &m_pool, {"2330.TW"}, fields, {30, 31}, {}, {}, true, 0);
  EXPECT_EQ(m_table.GetRowCount(), 3);
}

}  // namespace
