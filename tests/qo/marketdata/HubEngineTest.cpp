// The hub and its lists against the engine and the simulated market: keys, one quote read for a
// list, related symbols, the symbol-key tables and the engine notices reaching the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "feed/QuoteRecords.h"
#include "qo/marketdata/QuoteEngine.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/StockMgr.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "server/MVObj2/IMVApplication.h"
#include "server/MVObj2/MVObj.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVClient.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/TestEnv.h"
#include "tests/support/UiTest.h"
#include "support/SimEngine.h"

namespace fs = std::filesystem;

namespace {

// The quote reads the lists make: records per call; a failure when asked.
struct QuoteReads {
  static inline std::vector<int> records;
  static inline bool fail = false;
  static int Read(char* buffer, int size, int count, const char* dataSet) {
    records.push_back(count);
    return fail ? 0 : MVGetQuote(buffer, size, count, dataSet);
  }
};

class HubEngineTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ResetQuoteEngineCalls();
    QuoteReads::records.clear();
    QuoteReads::fail = false;
    GetQuoteEngineCalls().GetQuote = QuoteReads::Read;
    base = PrepareSimMarket(600);
    fs::create_directories(base / "lists");
    ASSERT_TRUE(engineWnd.CreateTop(0, 0, 10, 10, WS_POPUP));
    ASSERT_TRUE(parent.CreateTop(0, 0, 10, 10, WS_POPUP));

    ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, engineWnd.GetSafeHwnd()));

    hub = std::make_unique<CStockMgr>();
    ASSERT_TRUE(hub->Create(&parent, 1001));
    ASSERT_TRUE(hub->InitData((base / "lists").string()));
  }
  void TearDown() override {
    hub.reset();
    StopSimEngine();
    engineWnd.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
    ResetQuoteEngineCalls();
  }

  std::unique_ptr<CStockList> IDList(const std::string& ids) {
    CListID id(LIST_TYPE_IDS, ids);
    CStockList* list = nullptr;
    EXPECT_TRUE(hub->GetService()->CreateStockList(&id, &list, 1));
    return std::unique_ptr<CStockList>(list);
  }

  // A quote notice of the engine for one symbol with one field.
  static std::vector<char> QuoteNotice(const char* id, int field, int32_t value) {
    NotifySymbolQuote q{};
    std::strncpy(q.szID, id, sizeof q.szID - 1);
    q.nCount = 1;
    q.anFieldID[0] = static_cast<int16_t>(field);
    q.anValue[0] = value;
    std::vector<char> record(MV_NOTIFY_DATA_SIZE, 0);
    std::memcpy(record.data(), &q, sizeof q);
    return record;
  }

  fs::path base;
  CRecordingWnd engineWnd{"engine"};
  CRecordingWnd parent{"parent"};
  std::unique_ptr<CStockMgr> hub;
};

}  // namespace

TEST_F(HubEngineTest, ListQuotesComeInOneReadAndEngineNoticesReachTheKeys) {
  auto list = IDList("2330.TW,2317.TW,NOPE.TW");
  ASSERT_EQ(list->GetCount(), 3);

  // Keys for the known rows, then one read for both; the unknown row gets nothing.
  ASSERT_TRUE(list->LoadQuotes(nullptr, 0));
  EXPECT_EQ(QuoteReads::records, (std::vector<int>{2}));
  CStockKey* tsmc = list->GetStockKey(0);
  ASSERT_NE(tsmc, nullptr);
  ASSERT_NE(list->GetStockKey(1), nullptr);
  EXPECT_EQ(list->GetStockKey(2), nullptr);
  // The read quote makes each key's quote valid.
  EXPECT_TRUE(tsmc->IsQuoteValid());
  EXPECT_TRUE(list->GetStockKey(1)->IsQuoteValid());
  EXPECT_NE(tsmc->GetField(FIELD_LAST_PRICE), FIELD_NO_VALUE);
  std::string spot = "unchanged";
  EXPECT_FALSE(list->GetSpotID(spot, 2));
  EXPECT_EQ(spot, "unchanged");

  // The values are the engine's: a key reading its own quote sees the same reference price.
  CStockKey* own = nullptr;
  ASSERT_TRUE(hub->GetService()->NewStockKey("2330.TW", &own, 0));
  std::unique_ptr<CStockKey> ownKey(own);
  ASSERT_TRUE(own->UpdateQuote());
  EXPECT_NE(tsmc->GetField(FIELD_REF_PRICE), FIELD_NO_VALUE);
  EXPECT_EQ(tsmc->GetField(FIELD_REF_PRICE), own->GetField(FIELD_REF_PRICE));

  // With all set every keyed row is read again; a refused read fails the call.
  std::vector<UINT> first = {0};
  ASSERT_TRUE(list->LoadQuotes(&first, 1));
  EXPECT_EQ(QuoteReads::records.back(), 1);
  QuoteReads::fail = true;
  EXPECT_FALSE(list->LoadQuotes(&first, 1));
  QuoteReads::fail = false;

  // Only engine notices reach the keys: a login-service notice that looks like a quote notice
  // changes nothing, the engine's quote notice sets the field.
  const int32_t marker = 1234567;
  std::vector<char> record = QuoteNotice("2330.TW", FIELD_LAST_PRICE, marker);
  hub->SendMessage(QOM_APP_NOTIFY, MVS_SymbolChange, reinterpret_cast<LPARAM>(record.data()));
  hub->SendMessage(QOM_KEL_NOTIFY, MVS_SymbolChange, reinterpret_cast<LPARAM>(record.data()));
  EXPECT_NE(tsmc->GetField(FIELD_LAST_PRICE), marker);
  EXPECT_NE(own->GetField(FIELD_LAST_PRICE), marker);
  hub->SendMessage(WM_MV_NOTIFY, MVS_SymbolChange, reinterpret_cast<LPARAM>(record.data()));
  EXPECT_EQ(tsmc->GetField(FIELD_LAST_PRICE), marker);
  EXPECT_EQ(own->GetField(FIELD_LAST_PRICE), marker);

  // Every key holds a valid quote now: without all nothing is read again.
  QuoteReads::records.clear();
  ASSERT_TRUE(list->LoadQuotes(nullptr, 0));
  EXPECT_TRUE(QuoteReads::records.empty());
}

namespace {
// The extended-attribute reads a list makes: the first symbol has an attribute text, the
// others an empty record.
struct ExtAttrReads {
  static inline std::string ids;
  static inline int kind = 0;
  static inline bool fail = false;
  static int Read(const char* list, int k, void** records, int* count) {
    ids = list;
    kind = k;
    if (fail) return 0;
    const int n = static_cast<int>(std::count(ids.begin(), ids.end(), ',')) + 1;
    char* block = static_cast<char*>(std::calloc(static_cast<size_t>(n), kExtendAttrRecordSize));
    std::strcpy(block + 2, "V1=a,b;V2=c;V3=d");
    *records = block;
    *count = n;
    return 1;
  }
};
}  // namespace

TEST_F(HubEngineTest, ExtendedAttributeValuesOnePerRow) {
  auto list = IDList("2330.TW,030001.TW");
  ASSERT_EQ(list->GetCount(), 2);
  // The simulated market keeps none: an empty value per row.
  std::vector<std::string> values;
  ASSERT_TRUE(list->GetExtendAttrValues(152, &values));
  EXPECT_EQ(values, (std::vector<std::string>{"", ""}));

  GetQuoteEngineCalls().GetExtendAttr = ExtAttrReads::Read;
  struct Case {
    int field, kind;
    const char* value;
  } cases[] = {{152, 11, "a,b"}, {153, 9, "a,b"}, {154, 9, "c"},   {159, 12, "a,b"},
               {160, 12, "a,b"}, {162, 9, "d"},   {155, -1, "a,b"}};
  for (const Case& c : cases) {
    values.clear();
    ASSERT_TRUE(list->GetExtendAttrValues(c.field, &values)) << c.field;
    EXPECT_EQ(ExtAttrReads::ids, "2330.TW,030001.TW");
    EXPECT_EQ(ExtAttrReads::kind, c.kind) << c.field;
    EXPECT_EQ(values, (std::vector<std::string>{c.value, ""})) << c.field;
  }
  ExtAttrReads::fail = true;
  values.clear();
  EXPECT_FALSE(list->GetExtendAttrValues(152, &values));
  EXPECT_TRUE(values.empty());
  ExtAttrReads::fail = false;
  // A list without a symbol id asks nothing.
  auto empty = IDList("NOPE");
  ExtAttrReads::ids.clear();
  EXPECT_FALSE(empty->GetExtendAttrValues(152, &values));
  EXPECT_EQ(ExtAttrReads::ids, "");
}

TEST_F(HubEngineTest, RelatedListsAndTheSymbolKeyTablesFollowTheHub) {
  CStockKey* key = nullptr;
  ASSERT_TRUE(hub->GetService()->NewStockKey("2330.TW", &key, 0));
  std::unique_ptr<CStockKey> tsmc(key);
  EXPECT_FALSE(hub->GetService()->NewStockKey("", &key, 0));
  EXPECT_FALSE(hub->GetService()->NewStockKey("NOPE.TW", &key, 0));

  CStockList* out = nullptr;
  ASSERT_TRUE(hub->CreateRelatedList(tsmc.get(), 1, &out));
  std::unique_ptr<CStockList> related(out);
  int row = -1;
  related->FindSymbolIndex("030001.TW", &row);
  EXPECT_GE(row, 0) << "the stock's warrant";
  out = nullptr;
  EXPECT_FALSE(hub->CreateRelatedList(tsmc.get(), 8, &out));
  EXPECT_EQ(out, nullptr);
  std::vector<std::string> ids;
  EXPECT_TRUE(hub->GetRelatedIDs("2330.TW", 1, &ids));
  EXPECT_NE(std::find(ids.begin(), ids.end(), "030001.TW"), ids.end());
  // The simulated market keeps no benchmarks.
  EXPECT_FALSE(hub->CreateBenchmarkList(tsmc.get(), &out));
  EXPECT_FALSE(hub->NewFixPageKey("1", &key)) << "fixed pages are not served";

  // The hub loaded the program-wide tables and gives them back at its end.
  EXPECT_FALSE(CStockKey::GetExchInfo().empty());
  EXPECT_NE(CStockKey::GetInfoArray(17), nullptr);
  hub->Term();
  EXPECT_TRUE(CStockKey::GetExchInfo().empty());
  EXPECT_EQ(CStockKey::GetInfoArray(17), nullptr);
  EXPECT_FALSE(tsmc->IsSetup()) << "keys gave their engine handles back";
}
