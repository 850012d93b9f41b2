// A special list follows the ranking symbol's tick list 10: its rows are the ranked symbols in
// order, made again only when the ranking changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "qo/marketdata/QuoteEngine.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/StockMgr.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "tests/support/UiTest.h"

namespace fs = std::filesystem;

namespace {

// The engine's base records: one per id asked (the kind marks them as the engine's).
struct BaseAttrReads {
  // The engine table takes a plain function, so its state has to be static and carries over from
  // test to test until the fixture's SetUp clears it.
  static inline int calls = 0;
  static inline bool fail = false;
  static int Read(const char* ids, char** records, int* count, int) {
    ++calls;
    if (fail) return 0;
    std::vector<std::string> items;
    // Splits the id text at the commas: "2330,--,2317" gives three items, the last one ending at
    // the terminator. Empty text gives no item, and so does whatever follows a trailing comma.
    for (const char* p = ids; *p;) {
      const char* c = std::strchr(p, ',');
      items.emplace_back(p, c ? static_cast<size_t>(c - p) : std::strlen(p));
      if (!c) break;
      p = c + 1;
    }
    *records = static_cast<char*>(std::calloc(items.size(), kBaseAttrRecordSize));
    for (size_t i = 0; i < items.size(); ++i) {
      SymbolInfo si{};
      si.nExch = 1;
      si.nKind = 42;
      // Copying at most 19 characters leaves the last byte of the 20-byte id at the zero set by
      // the initialisation, so the id stays terminated.
      std::strncpy(si.szID, items[i].c_str(), 19);
      std::memcpy(*records + i * kBaseAttrRecordSize, &si, sizeof si);
    }
    *count = static_cast<int>(items.size());
    return 1;
  }
};

// A special list whose ranking keys carry the ranking given (field 105 of each entry; a
// missing value stands for an empty entry).
class RankedList : public CSpecialList {
 public:
  std::vector<int32_t> ranking;
  int keysMade = 0;

  BOOL Follow(const std::string& id) { return FollowRankSymbol(id); }

 protected:
  BOOL NewRankKey(const std::string& id, CStockKey** out) override {
    auto key = std::make_unique<CStockKey>();
    key->SetID(id);
    // The ranking is put into the key before the key is handed over, so the list can read its
    // entries at once without an engine delivering them. A later change to `ranking` shows up when
    // the next key is made.
    key->SetTickList(TICK_RANKING, {FIELD_RANK_SYMBOL}, ranking);
    ++keysMade;
    *out = key.release();
    return TRUE;
  }
};

class SpecialListTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    BaseAttrReads::calls = 0;
    BaseAttrReads::fail = false;
    GetQuoteEngineCalls().GetBaseAttrs = BaseAttrReads::Read;
  }
  void TearDown() override { ResetQuoteEngineCalls(); }

  static std::vector<std::string> Rows(const CStockList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetSymbolID(i));
    return out;
  }
};

TEST_F(SpecialListTest, RowsAreTheRankedSymbolsWithTheEngineRecords) {
  RankedList list;
  // The entry without a value sits between two symbols on purpose: dropping it would move 2317
  // from row 2 to row 1, and a row's place is its rank. All three rows come from a single engine
  // read.
  list.ranking = {2330, FIELD_NO_VALUE, 2317};
  ASSERT_TRUE(list.Follow("RANK1.TW"));
  EXPECT_EQ(list.GetRankSymbol(), "RANK1.TW");
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"2330", "--", "2317"}))
      << "an empty entry keeps its place as \"--\"";
  EXPECT_EQ(BaseAttrReads::calls, 1);

  RankedList empty;
  ASSERT_TRUE(empty.Follow("RANK2.TW")) << "a ranking of no entries is an empty list";
  EXPECT_EQ(empty.GetCount(), 0);

  RankedList refused;
  refused.ranking = {2330};
  // From here the fake engine answers 0, so a ranking that does have an entry cannot get its
  // records and Follow fails, unlike the empty ranking above, which succeeds.
  BaseAttrReads::fail = true;
  EXPECT_FALSE(refused.Follow("RANK3.TW"));
}

TEST_F(SpecialListTest, ShowingAgainKeepsUnchangedRowsAndRebuildsChangedOnes) {
  RankedList list;
  list.ranking = {2330, 2317, 2454};
  ASSERT_TRUE(list.Follow("RANK1.TW"));
  ASSERT_EQ(BaseAttrReads::calls, 1);

  // Hiding drops the key but leaves the rows, which gives the list something to compare the new
  // ranking with when it is shown again.
  list.OnVisibilityChanged(FALSE);
  EXPECT_EQ(list.GetRankKey(), nullptr) << "a hidden list stops following the ranking";
  EXPECT_EQ(list.GetCount(), 3) << "its rows stay";
  list.OnVisibilityChanged(TRUE);
  EXPECT_EQ(list.keysMade, 2) << "a new key is made";
  EXPECT_EQ(BaseAttrReads::calls, 1) << "the same ranking keeps the rows";
  list.OnVisibilityChanged(TRUE);
  EXPECT_EQ(list.keysMade, 2) << "a key of the ranking symbol is kept";

  // The list has to be hidden before the ranking changes: while it still holds its key, showing it
  // makes no new one and the new order would go unseen.
  list.OnVisibilityChanged(FALSE);
  list.ranking = {2454, 2330, 2317};
  list.OnVisibilityChanged(TRUE);
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"2454", "2330", "2317"}));
  EXPECT_EQ(BaseAttrReads::calls, 2) << "reordered rows reload their records";

  // RemoveAll lets go of the key and the rows together, whereas hiding lets go of the key alone.
  list.RemoveAll();
  EXPECT_EQ(list.GetRankKey(), nullptr);
  EXPECT_EQ(list.GetCount(), 0);
}

}  // namespace
