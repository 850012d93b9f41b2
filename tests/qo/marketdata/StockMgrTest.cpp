/*
 * Tests the hub's fan-out of notices, the stock lists it creates, the ids it reads from engine
 * records and the title references it hands out. A table of static functions takes the place of
 * the quote engine: a list's subscription call lands there, is logged in order and leaves its ids
 * under a handle that a test can look up. The table must be in place before the hub is created and
 * is taken out after the hub is gone. Windows that write to one shared log show the order in which
 * a notice reaches them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/marketdata/QuoteEngine.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/StockListHolder.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/marketdata/TitleRef.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoTitle/QOTitleMgr.h"
#include "tests/support/UiTest.h"

namespace fs = std::filesystem;

namespace {

// The engine as the lists see it: live subscriptions by handle and the calls in order.
struct FakeEngine {
  static inline std::map<int, std::string> live;
  static inline std::vector<std::string> calls;
  // Handles start at 1 because a list reports 0 when it has no subscription. Install does not set
  // the counter back, so a handle from an earlier test is never given out again.
  static inline int next = 1;
  static inline bool failUpdate = false;
  // Symbol tables by id: benchmark records (100 bytes) and related ids (19-byte fields).
  static inline std::map<std::string, std::vector<char>> benchmarks;
  static inline std::map<std::string, std::vector<char>> relationIDs;

  static int Add(const char* ids, int, int) {
    live[next] = ids;
    calls.push_back(std::string("add ") + ids);
    return next++;
  }
  static int Update(int h, const char* ids, int, int) {
    // The call is logged before it can fail. On failure the entry in live keeps its old ids, which
    // is what an engine refusing an update looks like to the list.
    calls.push_back(std::string("update ") + ids);
    if (failUpdate || !live.count(h)) return 0;
    live[h] = ids;
    return 1;
  }
  static void Remove(int h, int, int) {
    calls.push_back("remove");
    live.erase(h);
  }
  // Makes one zeroed record for each id in the comma list, with a SymbolInfo at its head. The
  // buffer comes from calloc and is not released here, so it passes to the caller.
  static int BaseAttrs(const char* ids, char** records, int* count, int) {
    std::vector<std::string> items;
    std::string s = ids;
    // The test is <=, so an empty text gives one empty item, and a comma at the end gives an empty
    // last one.
    for (size_t p = 0; p <= s.size();) {
      size_t c = s.find(',', p);
      if (c == std::string::npos) c = s.size();
      items.push_back(s.substr(p, c - p));
      p = c + 1;
    }
    *records = static_cast<char*>(calloc(items.size(), kBaseAttrRecordSize));
    for (size_t i = 0; i < items.size(); ++i) {
      SymbolInfo si{};
      si.nExch = 1;
      // The structure is zeroed and at most 19 characters are copied, so a longer id is cut short.
      std::strncpy(si.szID, items[i].c_str(), 19);
      std::memcpy(*records + i * kBaseAttrRecordSize, &si, sizeof si);
    }
    *count = static_cast<int>(items.size());
    return 1;
  }
  // Hands out a copy of the bytes a test stored under the id; the count is their length divided by
  // the record size, so 200 bytes of 100-byte records give 2. An unknown id returns 0 and leaves
  // both outputs as they were. The buffer passes to the caller.
  static int Table(const std::map<std::string, std::vector<char>>& tables, const char* id, int size,
                   void** records, int* count) {
    calls.push_back(std::string("table ") + id);
    auto it = tables.find(id);
    if (it == tables.end()) return 0;
    *records = malloc(it->second.size() + 1);
    std::memcpy(*records, it->second.data(), it->second.size());
    *count = static_cast<int>(it->second.size()) / size;
    return 1;
  }
  static int Benchmark(const char* id, void** records, int* count) {
    return Table(benchmarks, id, kBenchmarkRecordSize, records, count);
  }
  static int RelationID(const char* id, int, void** records, int* count) {
    return Table(relationIDs, id, kRelationIDSize, records, count);
  }
  static void Install() {
    live.clear();
    calls.clear();
    benchmarks.clear();
    relationIDs.clear();
    failUpdate = false;
    // The table is filled by position, so a new engine call in the middle shifts what follows. The
    // null slots are calls with no fake behind them.
    GetQuoteEngineCalls() = {Add,     Update,    Remove,  BaseAttrs, nullptr,
                             nullptr, Benchmark, nullptr, RelationID};
  }
};

class StockMgrTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Comes before the hub is made, so that anything InitData asks the engine already goes to the
    // fake.
    FakeEngine::Install();
    folder = fs::temp_directory_path() /
             ("hub_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    ASSERT_TRUE(parent.CreateTop(0, 0, 10, 10, WS_POPUP));
    hub = std::make_unique<CStockMgr>();
    ASSERT_TRUE(hub->Create(&parent, 1001));
    ASSERT_TRUE(hub->InitData(folder.string()));
  }
  void TearDown() override {
    // The hub must go while the fake calls are still installed; what it does at its end may still
    // reach the engine.
    hub.reset();
    ResetQuoteEngineCalls();
    fs::remove_all(folder);
  }

  IStockMgrService* Service() { return hub->GetService(); }
  CQOSymbolListMgr* Lists() { return hub->GetSymbolListMgr(); }
  // The hub may rewrite the id it is given when it falls back to another list. That happens to a
  // local copy here, so a test interested in the rewritten id calls CreateStockList itself.
  std::unique_ptr<CStockList> MakeList(int type, const std::string& id) {
    CListID lid(type, id);
    CStockList* list = nullptr;
    EXPECT_TRUE(Service()->CreateStockList(&lid, &list, 1));
    return std::unique_ptr<CStockList>(list);
  }

  fs::path folder;
  CRecordingWnd parent{"parent"};
  std::unique_ptr<CStockMgr> hub;
};

TEST_F(StockMgrTest, FanOutReachesWindowsInOrderOnceEach) {
  std::vector<RecordedMsg> log;
  CRecordingWnd a("a", &log), b("b", &log), c("c", &log), gone("gone", &log);
  for (CRecordingWnd* w : {&a, &b, &c, &gone}) ASSERT_TRUE(w->CreateTop(0, 0, 5, 5, WS_POPUP));
  EXPECT_TRUE(Service()->AddNotifyWnd(a.GetSafeHwnd()));
  EXPECT_TRUE(Service()->AddNotifyWnd(gone.GetSafeHwnd()));
  EXPECT_TRUE(Service()->AddNotifyWnd(b.GetSafeHwnd()));
  EXPECT_TRUE(Service()->AddNotifyWnd(c.GetSafeHwnd()));
  EXPECT_FALSE(Service()->AddNotifyWnd(b.GetSafeHwnd())) << "no duplicate";
  EXPECT_FALSE(Service()->RemoveNotifyWnd(parent.GetSafeHwnd())) << "never registered";
  // Its handle stays in the hub's list; the fan-out has to skip it and still reach b and c behind
  // it.
  gone.DestroyWindow();  // without unregistering

  int record = 0;
  hub->SendMessage(WM_MV_NOTIFY, 7, reinterpret_cast<LPARAM>(&record));
  hub->SendMessage(QOM_KEL_NOTIFY, 1, 0);
  // An entry is the window's name and the message number. The first notice reaches all three
  // windows before the second begins.
  EXPECT_EQ(Sequence(log, {WM_MV_NOTIFY, QOM_KEL_NOTIFY}),
            (std::vector<std::string>{"a:1124", "b:1124", "c:1124", "a:1154", "b:1154", "c:1154"}));
}

TEST_F(StockMgrTest, UnregisteringDuringAFanOutTakesEffectForTheNextNotice) {
  std::vector<RecordedMsg> log;
  CRecordingWnd a("a", &log), b("b", &log), c("c", &log), late("late", &log);
  for (CRecordingWnd* w : {&a, &b, &c, &late}) ASSERT_TRUE(w->CreateTop(0, 0, 5, 5, WS_POPUP));
  // b leaves on its first notice and registers late in its place.
  b.onMessage = [&](CRecordingWnd& self, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == WM_MV_NOTIFY) {
      hub->RemoveNotifyWnd(self.GetSafeHwnd());
      hub->AddNotifyWnd(late.GetSafeHwnd());
    }
    return false;
  };
  // a destroys c while handling the second notice.
  int seen = 0;
  a.onMessage = [&](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
    // c is still registered at this point but has no window any more, so the second walk passes
    // over it.
    if (msg == WM_MV_NOTIFY && ++seen == 2) c.DestroyWindow();
    return false;
  };
  for (CRecordingWnd* w : {&a, &b, &c}) ASSERT_TRUE(hub->AddNotifyWnd(w->GetSafeHwnd()));
  hub->SendMessage(WM_MV_NOTIFY, 7, 0);
  hub->SendMessage(WM_MV_NOTIFY, 7, 0);
  EXPECT_EQ(Sequence(log, {WM_MV_NOTIFY}),
            (std::vector<std::string>{"a:1124", "b:1124", "c:1124", "a:1124", "late:1124"}));
}

// However many windows are registered: a walk covers those registered when it starts, in order,
// while a handler's changes to the list take effect for the next notice.
TEST_F(StockMgrTest, AWalkCoversTheWindowsOfItsStartHoweverManyThereAre) {
  // The expected sequence is built from the count, so the outcome must be the same for short and
  // long lists.
  for (int count : {3, 16, 17, 40}) {
    SCOPED_TRACE(count);
    std::vector<RecordedMsg> log;
    std::vector<std::unique_ptr<CRecordingWnd>> windows;
    for (int i = 0; i < count; ++i) {
      windows.push_back(std::make_unique<CRecordingWnd>("w" + std::to_string(i), &log));
      ASSERT_TRUE(windows.back()->CreateTop(0, 0, 5, 5, WS_POPUP));
    }
    CRecordingWnd late("late", &log);
    ASSERT_TRUE(late.CreateTop(0, 0, 5, 5, WS_POPUP));
    // The first window lets the last one go and registers another on the first notice.
    bool first = true;
    // The flag limits the change to the first notice; otherwise the second one would try to
    // register late again.
    windows.front()->onMessage = [&](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      if (msg == WM_MV_NOTIFY && first) {
        first = false;
        hub->RemoveNotifyWnd(windows.back()->GetSafeHwnd());
        hub->AddNotifyWnd(late.GetSafeHwnd());
      }
      return false;
    };
    for (const auto& w : windows) ASSERT_TRUE(hub->AddNotifyWnd(w->GetSafeHwnd()));
    hub->SendMessage(WM_MV_NOTIFY, 7, 0);
    hub->SendMessage(WM_MV_NOTIFY, 7, 0);
    // For a count of 3 this gives w0, w1, w2 for the first notice and w0, w1, late for the second:
    // w2 still gets the notice during which it was removed.
    std::vector<std::string> want;
    for (int i = 0; i < count; ++i) want.push_back("w" + std::to_string(i) + ":1124");
    for (int i = 0; i < count - 1; ++i) want.push_back("w" + std::to_string(i) + ":1124");
    want.push_back("late:1124");
    EXPECT_EQ(Sequence(log, {WM_MV_NOTIFY}), want);
    // The hub outlives this round's windows, so they are unregistered before they are destroyed
    // and the next count starts.
    for (const auto& w : windows) hub->RemoveNotifyWnd(w->GetSafeHwnd());
    hub->RemoveNotifyWnd(late.GetSafeHwnd());
  }
}

TEST_F(StockMgrTest, ListCountChangeBecomesASettingNotice) {
  CRecordingWnd w("w");
  ASSERT_TRUE(w.CreateTop(0, 0, 5, 5, WS_POPUP));
  std::string text;
  int kind = 0;
  // The kind at byte 72 and the text at byte 76 are copied inside the handler, while the sender's
  // record is still valid.
  w.onMessage = [&](CRecordingWnd&, UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
    if (msg == QOM_APP_NOTIFY) {
      const char* rec = reinterpret_cast<const char*>(lParam);
      std::memcpy(&kind, rec + 72, sizeof kind);
      text = rec + 76;
    }
    return false;
  };
  ASSERT_TRUE(hub->AddNotifyWnd(w.GetSafeHwnd()));
  EXPECT_EQ(hub->SendMessage(QOM_LIST_COUNT, 3, 7), 0);
  EXPECT_EQ(w.Count(QOM_APP_NOTIFY), 0) << "an unknown list kind is not passed on";
  EXPECT_EQ(hub->SendMessage(QOM_LIST_COUNT, 3, 4), 1);
  ASSERT_EQ(w.Count(QOM_APP_NOTIFY), 1);
  EXPECT_EQ(w.Last(QOM_APP_NOTIFY)->wParam, 3u);
  EXPECT_EQ(kind, 4);
  EXPECT_EQ(text, "ListCntChange");
}

TEST_F(StockMgrTest, SubscriptionFollowsListEditsAndEndsWithTheList) {
  ASSERT_TRUE(Lists()->AddSymbolList("L", LIST_TYPE_USER, "mine", "2330.TW,2317.TW", 0));
  auto list = MakeList(LIST_TYPE_USER, "L");
  ASSERT_EQ(list->GetCount(), 2);
  // A null row set stands for all rows of the list.
  ASSERT_TRUE(list->SubscribeRows(nullptr, 1));
  const int handle = list->GetSubscription();
  ASSERT_NE(handle, 0);
  EXPECT_EQ(FakeEngine::live[handle], "2330.TW,2317.TW");

  ASSERT_TRUE(list->InsertSymbol("L", 1, 1, "2454.TW", FALSE));  // after 2317.TW
  ASSERT_TRUE(list->SubscribeRows(nullptr, 1));
  EXPECT_EQ(FakeEngine::live[handle], "2330.TW,2317.TW,2454.TW");
  // Row 0 becomes 2412.TW, giving 2412, 2317, 2454; deleting row 1 then leaves 2412 and 2454.
  // SubscribeRows is called after the edits and must send the ids as they now stand.
  ASSERT_TRUE(list->ReplaceSymbol("L", 0, 0, "2412.TW"));
  ASSERT_TRUE(list->DeleteSymbol("L", 1, 1));
  ASSERT_TRUE(list->SubscribeRows(nullptr, 1));
  EXPECT_EQ(FakeEngine::live[handle], "2412.TW,2454.TW");
  EXPECT_EQ(list->GetSubscription(), handle) << "one subscription, updated in place";
  EXPECT_EQ(FakeEngine::live.size(), 1u);
  // The stored list changed the same way.
  std::string ids;
  ASSERT_TRUE(list->GetListSymbolIDs(ids));
  EXPECT_EQ(ids, "2412.TW,2454.TW");

  // A failing update keeps the old subscription.
  FakeEngine::failUpdate = true;
  // The list has to report the failure and keep its handle. Dropping the handle would leave a live
  // subscription in the engine that nobody could end.
  EXPECT_FALSE(list->Subscribe("2330.TW", 1));
  EXPECT_EQ(list->GetSubscription(), handle);
  FakeEngine::failUpdate = false;

  // Emptied: the subscription ends; an empty list asks the engine for nothing.
  ASSERT_TRUE(list->Subscribe("", 1));
  EXPECT_EQ(list->GetSubscription(), 0);
  EXPECT_TRUE(FakeEngine::live.empty());
  const size_t calls = FakeEngine::calls.size();
  EXPECT_TRUE(list->Subscribe(nullptr, 1));
  EXPECT_EQ(FakeEngine::calls.size(), calls);

  // Subscribed again, the list's end ends it: through the holder, and by the last reference.
  ASSERT_TRUE(list->SubscribeRows(nullptr, 1));
  { CStockListHolder holder(list.release()); }
  EXPECT_TRUE(FakeEngine::live.empty());

  // Taken out of the unique_ptr because reference counting decides the end from here on. The list
  // starts with one reference, AddRef makes two, and the second Release destroys it and removes
  // its subscription.
  auto* shared = MakeList(LIST_TYPE_USER, "L").release();
  ASSERT_TRUE(shared->SubscribeRows(nullptr, 1));
  shared->AddRef();
  shared->Release();
  EXPECT_EQ(FakeEngine::live.size(), 1u) << "one reference left";
  shared->Release();
  EXPECT_TRUE(FakeEngine::live.empty());
}

TEST_F(StockMgrTest, RowsWithoutKeysDoNotSubscribe) {
  auto list = MakeList(LIST_TYPE_USER, "ID_1");
  // An empty row set is not the same as a null one: it names no rows, so there is nothing to
  // subscribe and the call fails.
  std::vector<UINT> none = {};
  EXPECT_FALSE(list->SubscribeRows(&none, 1));
  // The count itself is one past the last valid row.
  std::vector<UINT> outside = {static_cast<UINT>(list->GetCount())};
  EXPECT_FALSE(list->SubscribeRows(&outside, 1));
  EXPECT_EQ(list->GetSubscription(), 0);
  EXPECT_TRUE(FakeEngine::calls.empty());
}

TEST_F(StockMgrTest, CreateStockListPicksTheClassAndFallsBackToTheFirstGroup) {
  // Type 7 matches no list class: the call fails and the output stays null.
  CListID bad(7, "x");
  CStockList* out = nullptr;
  EXPECT_FALSE(Service()->CreateStockList(&bad, &out, 1));
  EXPECT_EQ(out, nullptr);

  // Neither id can be opened as asked. The loop works on copies, and the hub writes the id it
  // really used back into them, so a caller has to read the id again after the call.
  for (CListID id : {CListID(LIST_TYPE_USER, "no such list"), CListID(LIST_TYPE_SPECIAL, "R,1")}) {
    SCOPED_TRACE(id.GetText());
    ASSERT_TRUE(Service()->CreateStockList(&id, &out, 1));
    std::unique_ptr<CStockList> list(out);
    EXPECT_EQ(id.GetText(), "2,G01,G0101") << "the id is rewritten to the first group";
    EXPECT_NE(dynamic_cast<CGroupList*>(list.get()), nullptr);
    EXPECT_EQ(list->GetSymbolID(0), "2330.TW");
    EXPECT_TRUE(list->Reload());
  }

  // A group key the library has no name for stays as asked, an empty list.
  CListID unnamed(LIST_TYPE_GROUP, "G99,G9901");
  ASSERT_TRUE(Service()->CreateStockList(&unnamed, &out, 1));
  std::unique_ptr<CStockList> none(out);
  EXPECT_EQ(unnamed.GetText(), "2,G99,G9901");
  EXPECT_EQ(none->GetListID(), unnamed);
  EXPECT_EQ(none->GetCount(), 0);

  CListID ids(LIST_TYPE_IDS, "");
  ASSERT_TRUE(Service()->CreateStockList(&ids, &out, 1));
  std::unique_ptr<CStockList> empty(out);
  EXPECT_EQ(empty->GetCount(), 0) << "an empty id list has no rows";

  CListID def(LIST_TYPE_DEFAULT, "");
  std::string first;
  // GetFirstSymbol resolves the default list to its first symbol, while the caller's id keeps its
  // type.
  EXPECT_TRUE(Service()->GetFirstSymbol(first, &def));
  EXPECT_EQ(first, "2330.TW");
  EXPECT_EQ(def.GetType(), LIST_TYPE_DEFAULT);
}

TEST_F(StockMgrTest, LabelsAndRepeatedSymbolsFindTheirRows) {
  ASSERT_TRUE(Lists()->AddSymbolList("L", LIST_TYPE_USER, "n",
                                     "1101.TW,Group:,2002.TW,2330.TW,2317.TW,2412.TW,2882.TW,"
                                     "2603.TW,2317.TW",
                                     0));
  auto list = MakeList(LIST_TYPE_USER, "L");
  ASSERT_EQ(list->GetCount(), 8);
  ASSERT_EQ(list->GetLabels().size(), 1u);
  EXPECT_EQ(list->GetLabels()[0].position, 1);
  EXPECT_EQ(list->GetLabels()[0].text, "Group");
  EXPECT_TRUE(list->Reload()) << "the rows match the stored list";

  // Builds the lookup from symbol to rows that the notices below depend on.
  list->BuildKeyIndex();
  char record[388] = "2317.TW";
  std::vector<UINT> changed;
  // The result packs the first matching row into the high word and 1 into the low word: row 3
  // gives 3 * 65536 + 1. The full set of matching rows goes into the vector.
  EXPECT_EQ(list->OnDataNotify(4, record, &changed, nullptr), 3 * 65536 + 1);
  EXPECT_EQ(changed, (std::vector<UINT>{3, 7}));
  std::strcpy(record, "0050.TW");
  EXPECT_EQ(list->OnDataNotify(4, record, nullptr, nullptr), 0);
  EXPECT_EQ(list->OnDataNotify(4, nullptr, nullptr, nullptr), 0);
  // A notice of type 2 starts with an int count of ids. A count of 11 must be refused before any
  // id is read.
  int count = 11;
  std::memset(record, 0, sizeof record);
  std::memcpy(record, &count, sizeof count);
  EXPECT_EQ(list->OnDataNotify(2, record, nullptr, nullptr), 0) << "at most ten ids";

  char key[32];
  // With TRUE the market suffix is left off, and the result is the length of the text written:
  // "2330" gives 4.
  EXPECT_EQ(list->GetSymbolID(2, key, TRUE), 4);
  EXPECT_STREQ(key, "2330");

  // Another window changed the stored list: the rows are out of date.
  ASSERT_TRUE(Lists()->DeleteSymbolList(CListID(LIST_TYPE_USER, "L"), 0));
  EXPECT_FALSE(list->Reload());
}

TEST_F(StockMgrTest, BenchmarkListsAndRelatedIDsFromTheEngineRecords) {
  // Two benchmarks of 2330.TW: rows keep each record's int as their extra value.
  std::vector<char> records(2 * kBenchmarkRecordSize, 0);
  const char* ids[] = {"TSE.TW", "0050.TW"};
  for (int i = 0; i < 2; ++i) {
    // In a 100-byte benchmark record the id starts at byte 2 and the int lies at byte 96.
    std::strcpy(records.data() + i * kBenchmarkRecordSize + 2, ids[i]);
    const int32_t weight = 70 + i;
    std::memcpy(records.data() + i * kBenchmarkRecordSize + 96, &weight, sizeof weight);
  }
  FakeEngine::benchmarks["2330.TW"] = records;
  CStockKey symbol("2330.TW", 0, 0);
  CStockList* out = nullptr;
  ASSERT_TRUE(hub->CreateBenchmarkList(&symbol, &out));
  std::unique_ptr<CStockList> list(out);
  ASSERT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->GetSymbolID(1), "0050.TW");
  EXPECT_EQ(list->GetRowExtra(0), 70);
  EXPECT_EQ(list->GetRowExtra(1), 71);
  std::string first;
  EXPECT_TRUE(hub->GetBenchmarkID("2330.TW", first));
  EXPECT_EQ(first, "TSE.TW");

  // No records, or an id longer than the engine takes: FALSE, and the output stays.
  CStockKey unknown("2317.TW", 0, 0);
  // Set to null again because it still holds the address of the list now owned by the unique_ptr.
  out = nullptr;
  EXPECT_FALSE(hub->CreateBenchmarkList(&unknown, &out));
  EXPECT_EQ(out, nullptr);
  first = "kept";
  EXPECT_FALSE(hub->GetBenchmarkID("2317.TW", first));
  EXPECT_EQ(first, "kept");
  const size_t calls = FakeEngine::calls.size();
  // Twenty characters are one more than a 19-byte id field can hold.
  EXPECT_FALSE(hub->GetBenchmarkID(std::string(20, 'A'), first));
  EXPECT_EQ(FakeEngine::calls.size(), calls) << "never asked";

  // Related ids: fields starting with a blank are skipped, the rest trimmed.
  std::vector<char> fields(4 * kRelationIDSize, ' ');
  std::memcpy(fields.data(), "030001.TW", 9);
  std::memcpy(fields.data() + kRelationIDSize + 1, "X.TW", 4);  // leading blank: skipped
  // Copies 14 bytes: nine of the id, a zero and four of junk. The reader must stop at the zero, or
  // the junk would become part of the id.
  std::memcpy(fields.data() + 2 * kRelationIDSize, "030002.TW\0junk", 14);
  FakeEngine::relationIDs["2330.TW"] = fields;
  // The old entry must be replaced, not added to.
  std::vector<std::string> related = {"old"};
  EXPECT_TRUE(hub->GetRelatedIDs("2330.TW", 2, &related));
  EXPECT_EQ(related, (std::vector<std::string>{"030001.TW", "030002.TW"}));
  // Neither kind is accepted. The output is cleared before the kind is refused, so a caller is not
  // left with ids from an earlier call.
  for (int kind : {0, 8}) {
    related = {"old"};
    EXPECT_FALSE(hub->GetRelatedIDs("2330.TW", kind, &related));
    EXPECT_TRUE(related.empty()) << "emptied first";
  }
  EXPECT_FALSE(hub->GetRelatedIDs("", 2, &related));
  EXPECT_FALSE(hub->GetRelatedIDs("2317.TW", 2, &related)) << "the engine has none";
}

TEST_F(StockMgrTest, TitleReferencesSelectBySetOrFallBackToTheDefault) {
  CQOTitle* def = nullptr;
  ASSERT_TRUE(hub->GetTitleMgr()->GetDefault(&def));
  const std::string defID = def->GetID();
  // GetDefault hands the title over to the caller, so its id is copied first and the object then
  // deleted.
  delete def;
  CQuoteTitleRef* ref = nullptr;
  ASSERT_TRUE(Service()->NewTitleRef("no such set", &ref));
  std::unique_ptr<CQuoteTitleRef> owned(ref);
  ASSERT_NE(ref->GetTitle(), nullptr);
  EXPECT_EQ(ref->GetTitle()->GetID(), defID);
  EXPECT_EQ(ref->GetHub(), hub.get());

  // The valid indexes run from 0 to sets - 1; the calls below try the last valid one and the first
  // one past it.
  const int sets = static_cast<int>(hub->GetTitleMgr()->GetTitleList().size());
  ASSERT_GT(sets, 0);
  ASSERT_TRUE(Service()->NewTitleRefByIndex(sets - 1, &ref));
  delete ref;
  ref = nullptr;
  // Past the sets: the default set.
  ASSERT_TRUE(Service()->NewTitleRefByIndex(sets, &ref));
  // Takes over the new reference and frees the one from the first request.
  owned.reset(ref);
  EXPECT_EQ(ref->GetTitleID(), defID);
}

TEST(StockTableTest, RepeatedSymbolsGoToTheOverflowChain) {
  CStockTable table;
  // An empty symbol is refused and takes no place in the table.
  EXPECT_EQ(table.Add("", 1), 0);
  EXPECT_EQ(table.Add("2330.TW", 3), 1);
  EXPECT_EQ(table.Add("2330.TW", 7), 1);
  // The same symbol and row again still returns 1 but is not stored twice: the lookup gives 3 and
  // 7, in the order they were added.
  EXPECT_EQ(table.Add("2330.TW", 3), 1);
  std::vector<UINT> rows;
  EXPECT_TRUE(table.LookupAll("2330.TW", &rows));
  EXPECT_EQ(rows, (std::vector<UINT>{3, 7}));
  EXPECT_FALSE(table.LookupAll("2330.TW", nullptr));
  // Must empty the overflow chain along with the table, or row 7 would still be found.
  table.RemoveAll();
  rows.clear();
  EXPECT_FALSE(table.LookupAll("2330.TW", &rows));
}

}  // namespace
