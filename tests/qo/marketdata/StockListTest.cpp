// Symbol lists: row texts, set-up by list type, notices, subscription, editing, the holder, and
// the exchange notices that drop and refresh the rows' keys against the simulated market.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "qo/base/AppLog.h"
#include "qo/marketdata/QuoteEngine.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/StockListHolder.h"
#include "qo/marketdata/StockMgr.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolListMgr.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVClient.h"
#include "support/SimEngine.h"
#include "support/TestEnv.h"
#include "tests/support/UiTest.h"
#include "win/Module.h"

namespace fs = std::filesystem;

namespace {

// Arguments left out stay zero. strncpy pads a short text with zeros, but a text as long as its
// field or longer is cut there and gets no terminator, as in a fixed-width record.
SymbolInfo Info(const char* id, int exch = 1, const char* code = "", const char* name = "") {
  SymbolInfo si{};
  si.nExch = static_cast<int16_t>(exch);
  std::strncpy(si.szID, id, sizeof si.szID);
  std::strncpy(si.szCode, code, sizeof si.szCode);
  std::strncpy(si.szName, name, sizeof si.szName);
  return si;
}

std::vector<UINT> All(const CStockList& list) {
  std::vector<UINT> rows;
  for (int i = 0; i < list.GetCount(); ++i) rows.push_back(static_cast<UINT>(i));
  return rows;
}

// The engine as a list sees it without the market: base records for any id (exchange 1, name
// from `name`), subscriptions recorded.
struct FakeListEngine {
  static inline std::vector<std::string> calls;
  static inline std::string name = "n";

  // The result has to be nonzero to count as a subscription, since a list without one reports 0.
  // No test compares the number itself.
  static int Add(const char* ids, int, int) {
    calls.push_back(std::string("add ") + ids);
    return 9;
  }
  static int Update(int, const char* ids, int, int) {
    calls.push_back(std::string("update ") + ids);
    return 1;
  }
  static void Remove(int, int, int) { calls.push_back("remove"); }
  // Answers every id, even one no market knows, with exchange 1 and the current `name`. Changing
  // `name` between two calls therefore makes the engine's records differ from the rows a list
  // already holds, which is how a test provokes a failed Reload.
  static int BaseAttrs(const char* ids, char** records, int* count, int) {
    calls.push_back(std::string("base ") + ids);
    std::vector<std::string> items;
    std::stringstream in(ids);
    for (std::string item; std::getline(in, item, ',');) items.push_back(item);
    *records = static_cast<char*>(std::calloc(items.size() + 1, kBaseAttrRecordSize));
    // The block has room for one record more than there are ids, so it is a real allocation even
    // for an empty id text.
    for (size_t i = 0; i < items.size(); ++i) {
      const SymbolInfo si = Info(items[i].c_str(), 1, "", name.c_str());
      std::memcpy(*records + i * kBaseAttrRecordSize, &si, sizeof si);
    }
    *count = static_cast<int>(items.size());
    return 1;
  }
  static void Install() {
    calls.clear();
    name = "n";
    // The functions stand in the order of the table's members. Assigning a whole table also puts
    // the members not named here back to their defaults, so no hook of an earlier test survives.
    GetQuoteEngineCalls() = {Add, Update, Remove, BaseAttrs};
  }
};

class StockListTest : public UiTest {
 protected:
  // The fake engine goes in before the hub is created, so whatever the hub asks while it starts
  // meets the fake. The folder carries the test's name and is emptied first: the hub keeps its
  // lists there, and leftovers of another run would change what Setup finds.
  void SetUp() override {
    UiTest::SetUp();
    FakeListEngine::Install();
    folder =
        QoTestScratch() /
        ("lists-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    ASSERT_TRUE(parent.CreateTop(0, 0, 10, 10, WS_POPUP));
    hub = std::make_unique<CStockMgr>();
    ASSERT_TRUE(hub->Create(&parent, 1001));
    ASSERT_TRUE(hub->InitData(folder.string()));
  }
  // The hub ends while the fake functions are still installed, so calls made during its shutdown
  // do not reach the real engine table.
  void TearDown() override {
    hub.reset();
    ResetQuoteEngineCalls();
  }

  CQOSymbolListMgr* Lists() { return hub->GetSymbolListMgr(); }
  // Goes through the hub's service rather than calling Setup directly, so the hub picks the list
  // class and carries out a rebuild if Setup asks for one. The caller owns the result.
  std::unique_ptr<CStockList> Create(int type, const std::string& text) {
    CListID id(type, text);
    CStockList* list = nullptr;
    EXPECT_TRUE(hub->GetService()->CreateStockList(&id, &list, 1)) << id.GetText();
    return std::unique_ptr<CStockList>(list);
  }
  std::vector<std::string> Ids(const CStockList& list) {
    std::vector<std::string> ids;
    for (int i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetSymbolID(i));
    return ids;
  }

  fs::path folder;
  CRecordingWnd parent{"parent"};
  std::unique_ptr<CStockMgr> hub;
};

}  // namespace

TEST(StockListRowsTest, RowTextsFromTheBaseRecords) {
  // What each row must give: the length and text of its id, the id without its exchange suffix,
  // the result of GetRowCode (1 with a code, 0 without) and the length of the name without
  // trailing blanks. "TSMC   " counts 4, and "A.B.TW" loses just the part after its last dot,
  // leaving "A.B".
  struct Case {
    SymbolInfo info;
    int idLen;
    const char* id;
    const char* stripped;
    int codeResult;
    int nameLen;
  };
  // One character more than a row name may give: 49 go in and 48 are reported.
  const std::string longName(49, 'N');
  // An id or code that fills its field has no terminator to stop at, so the row reports empty text
  // and length 0 for both. GetRowKey treats the same record differently and cuts the id to 19
  // characters, as checked after the loop.
  SymbolInfo full = Info("");
  std::memset(full.szID, 'X', sizeof full.szID);  // 20 characters, no terminator
  std::memset(full.szCode, 'C', sizeof full.szCode);
  const Case cases[] = {
      {Info("2330.TW", 1, "2330", "TSMC   "), 7, "2330.TW", "2330", 1, 4},
      {Info(".TW"), 3, ".TW", "", 0, 0},
      {Info("A.B.TW"), 6, "A.B.TW", "A.B", 0, 0},
      {Info("NODOT"), 5, "NODOT", "NODOT", 0, 0},
      {Info("1101.TW  "), 7, "1101.TW", "1101", 0, 0},
      {Info("ABCDEFGHIJKLMNOP.TW"), 19, "ABCDEFGHIJKLMNOP.TW", "ABCDEFGHIJKLMNOP", 0, 0},
      {Info("", 1, "", longName.c_str()), 0, "", "", 0, 48},
      {full, 0, "", "", 0, 0},
  };
  std::vector<SymbolInfo> records;
  for (const Case& c : cases) records.push_back(c.info);
  CStockList list;
  ASSERT_TRUE(list.SetupFromBaseAttrs(records.data(), static_cast<int>(records.size())));
  ASSERT_EQ(list.GetCount(), static_cast<int>(std::size(cases)));
  for (int i = 0; i < list.GetCount(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    // The buffer starts with text in it, so a row with an empty id passes only if the call really
    // writes an empty string.
    char out[128] = "junk";
    EXPECT_EQ(list.GetSymbolID(i, out, FALSE), c.idLen);
    EXPECT_STREQ(out, c.id);
    list.GetSymbolID(i, out, TRUE);
    EXPECT_STREQ(out, c.stripped);
    EXPECT_EQ(list.GetRowCode(i, out), c.codeResult);
    EXPECT_EQ(list.GetRowName(i, out), c.nameLen);
  }
  // The key of a 20-character id is its first 19 characters.
  CStockRow row(full);
  char key[32];
  EXPECT_EQ(CStockList::GetRowKey(key, &row, FALSE), 19);
  EXPECT_EQ(std::string(key), std::string(19, 'X'));

  char out[128];
  // The rows just outside either end, -1 and the count itself, give zero or null instead of
  // reading past the rows.
  for (int bad : {-1, list.GetCount()}) {
    EXPECT_EQ(list.GetSymbolID(bad, out, FALSE), 0);
    EXPECT_EQ(list.GetRowName(bad, out), 0);
    EXPECT_EQ(list.GetStockKey(bad), nullptr);
    EXPECT_EQ(list.GetRowExtra(bad), 0);
  }
  // Starting from 5 shows that a miss writes -1 and does not merely leave the caller's value
  // alone.
  int index = 5;
  list.FindSymbolIndex("NOPE.TW", &index);
  EXPECT_EQ(index, -1);
  list.FindSymbolIndex("A.B.TW", &index);
  EXPECT_EQ(index, 2);
}

// The result packs two numbers: the row in the high 16 bits and a 1 in the low ones. Row 0 gives 1
// and row 1 gives 65536 + 1 = 65537, while 0 means the notice does not concern the list. A symbol
// standing in several rows reports its first row in the result and all its rows, here 0 and 2, in
// the vector.
TEST(StockListRowsTest, SymbolNoticesGiveTheFirstRowOfTheSymbol) {
  const SymbolInfo records[] = {Info("2330.TW"), Info("2317.TW"), Info("2330.TW")};
  CStockList list;
  ASSERT_TRUE(list.SetupFromBaseAttrs(records, 3));
  // The index has to be built after the rows are set, as the notices below pass no table of their
  // own and rely on the list to find the symbol.
  list.BuildKeyIndex();
  char record[384] = "2330.TW";
  for (int type : {3, 4, 5, 6}) {
    std::vector<UINT> changed;
    EXPECT_EQ(list.OnDataNotify(type, record, &changed, nullptr), 1) << type;
    EXPECT_EQ(changed, (std::vector<UINT>{0, 2})) << type;
  }
  std::strcpy(record, "2317.TW");
  EXPECT_EQ(list.OnDataNotify(4, record, nullptr, nullptr), 65536 + 1);
  EXPECT_EQ(list.OnDataNotify(7, record, nullptr, nullptr), 0) << "not a symbol notice";

  // The caller's table decides, and only the low 16 bits of the row go into the result.
  CStockTable visible;
  // 40000 is 0x9C40, so the result 0x9C400001 is negative as an int, hence the cast in the
  // expectation. 70000 does not fit 16 bits: 70000 & 0xFFFF is 4464, and that is the row in the
  // result. The vector still holds 70000, so a caller with more than 65536 rows must take the row
  // from there.
  visible.Add("9999.TW", 40000);
  visible.Add("8888.TW", 70000);
  EXPECT_EQ(list.OnDataNotify(4, record, nullptr, &visible), 0) << "2317.TW is not visible";
  std::strcpy(record, "9999.TW");
  EXPECT_EQ(list.OnDataNotify(4, record, nullptr, &visible), static_cast<int>(0x9C400001u));
  std::strcpy(record, "8888.TW");
  std::vector<UINT> changed;
  EXPECT_EQ(list.OnDataNotify(5, record, &changed, &visible), (70000 & 0xFFFF) * 65536 + 1);
  EXPECT_EQ(changed, (std::vector<UINT>{70000}));
}

// The symbol table of a list (and of a pane's subscribed rows) over more symbols than its filter
// has bits to tell apart: every row of a symbol in, none of one never added, none after RemoveAll.
TEST(StockListRowsTest, TheSymbolTableFindsEveryRowOfItsSymbolsAndNoneElse) {
  CStockTable table;
  // Gives "1000.TW" to "6999.TW" for the numbers used here, all different and of one length, so
  // hits and misses differ in their digits alone.
  auto id = [](int i) { return std::to_string(1000 + i) + ".TW"; };
  for (int i = 0; i < 3000; ++i) {
    table.Add(id(i).c_str(), i);
    // Every seventh symbol gets a second row in a range the first rows do not reach: symbol 7 has
    // rows 7 and 10007. Lookup must give the row added first, and LookupAll both in the order they
    // were added.
    if (i % 7 == 0) table.Add(id(i).c_str(), 10000 + i);  // a second row of the symbol
  }
  for (int i = 0; i < 3000; ++i) {
    int value = -1;
    ASSERT_TRUE(table.Lookup(id(i).c_str(), value)) << i;
    EXPECT_EQ(value, i);
    std::vector<UINT> rows;
    ASSERT_TRUE(table.LookupAll(id(i).c_str(), &rows));
    std::vector<UINT> want = {static_cast<UINT>(i)};
    if (i % 7 == 0) want.push_back(10000u + static_cast<UINT>(i));
    EXPECT_EQ(rows, want);
  }
  int value = 0;
  // 3000 symbols that were not added, "4000.TW" onwards. A filter alone would let some of them
  // through, so each miss has to be settled by comparing the text itself.
  for (int i = 3000; i < 6000; ++i) ASSERT_FALSE(table.Lookup(id(i).c_str(), value)) << i;
  EXPECT_FALSE(table.Lookup("1000.tw", value)) << "the text as it stands";
  table.RemoveAll();
  std::vector<UINT> rows;
  for (int i = 0; i < 3000; ++i) ASSERT_FALSE(table.LookupAll(id(i).c_str(), &rows)) << i;
  EXPECT_TRUE(rows.empty());
  // A cleared table can be filled again, and the symbols from before the clearing do not come back
  // with the new one.
  table.Add(id(5).c_str(), 5);
  EXPECT_TRUE(table.Lookup(id(5).c_str(), value));
  EXPECT_FALSE(table.Lookup(id(6).c_str(), value));
}

TEST(StockListRowsTest, RowsWithoutKeysNeverReachTheEngine) {
  FakeListEngine::Install();
  // An empty id and one of blanks alone both count as no key, so the id text for the engine would
  // be empty. Subscribing and loading then fail before any engine call is made.
  const SymbolInfo blank[] = {Info(""), Info("   ")};
  CStockList list;
  ASSERT_TRUE(list.SetupFromBaseAttrs(blank, 2));
  EXPECT_FALSE(list.SubscribeRows(nullptr, 1));
  std::vector<UINT> rows = All(list);
  // Naming the rows and passing null for all of them must both stop at the empty id text.
  EXPECT_FALSE(list.LoadBaseAttrs(&rows));
  EXPECT_FALSE(list.LoadBaseAttrs(nullptr));
  EXPECT_TRUE(list.Subscribe("", 1)) << "nothing to end";
  EXPECT_EQ(list.GetSubscription(), 0);
  EXPECT_TRUE(FakeListEngine::calls.empty());

  // Empty keys add nothing to the id text.
  const SymbolInfo mixed[] = {Info(""), Info("2330.TW"), Info("")};
  ASSERT_TRUE(list.SetupFromBaseAttrs(mixed, 3));
  ASSERT_TRUE(list.SubscribeRows(nullptr, 1));
  // Ending the subscription calls the engine this time because SubscribeRows had taken one. The
  // same request above, with no subscription held, succeeded without a call.
  EXPECT_TRUE(list.Subscribe(nullptr, 1));
  EXPECT_EQ(FakeListEngine::calls, (std::vector<std::string>{"add 2330.TW", "remove"}));
  // This test has no fixture, so it puts the engine functions back itself.
  ResetQuoteEngineCalls();
}

// When Setup cannot serve the id, it rewrites it to the first group with symbols, sets the rebuild
// flag and returns TRUE with no rows: the caller must then build a group list from the changed id.
// A manager without groups leaves nothing to fall back on, so the call fails and the id stays as
// it was.
TEST_F(StockListTest, SetupWithoutTheListFallsBackToTheFirstGroupOrFails) {
  CQOSymbolListMgr bare;  // no lists, no groups
  struct Case {
    CQOSymbolListMgr* mgr;
    CListID id;
    BOOL result;
    int rebuild;
    const char* idAfter;
  };
  const Case cases[] = {
      {Lists(), CListID(LIST_TYPE_USER, "no such list"), TRUE, 1, "2,G01,G0101"},
      {Lists(), CListID(LIST_TYPE_GROUP, "G01,G0101"), TRUE, 1, "2,G01,G0101"},
      {Lists(), CListID(LIST_TYPE_SPECIAL, "R"), TRUE, 1, "2,G01,G0101"},
      {Lists(), CListID(9, "x"), TRUE, 1, "2,G01,G0101"},
      {&bare, CListID(LIST_TYPE_USER, "no such list"), FALSE, 0, "1,no such list"},
      {&bare, CListID(LIST_TYPE_DEFAULT, ""), FALSE, 0, "0,"},
      {nullptr, CListID(LIST_TYPE_USER, "ID_1"), FALSE, 0, "1,ID_1"},
  };
  for (const Case& c : cases) {
    // Setup may rewrite the id it is given, so each case works on a copy.
    CListID id = c.id;
    SCOPED_TRACE(id.GetText());
    CStockList list;
    // The 7 is a value Setup does not produce, so the check shows that the flag is written on
    // failure as well as on success.
    int rebuild = 7;
    EXPECT_EQ(list.Setup(hub.get(), c.mgr, &id, &rebuild, 1), c.result);
    EXPECT_EQ(rebuild, c.rebuild);
    EXPECT_EQ(id.GetText(), c.idAfter);
    EXPECT_EQ(list.GetCount(), 0) << "the hub builds the group list instead";
  }
  // Without a hub nothing can pick a group.
  CStockList list;
  // The same id falls back to a group when a hub is given, so here the missing hub alone makes the
  // call fail. The last call leaves out the id instead.
  CListID id(LIST_TYPE_USER, "no such list");
  int rebuild = 7;
  EXPECT_FALSE(list.Setup(nullptr, Lists(), &id, &rebuild, 1));
  EXPECT_EQ(rebuild, 0);
  EXPECT_FALSE(list.Setup(hub.get(), Lists(), nullptr, &rebuild, 1));
}

// The flag decides what an unknown trade id gives. With 1 the list takes the name and real id of
// the first trade list but still has no rows; with 0 both stay empty. Setup succeeds either way,
// so its result does not tell whether the id was found: the real id does, "6,ACC1" against the
// "6,NONE" asked for.
TEST_F(StockListTest, TradeListsByIdOrTheFirstOne) {
  Lists()->SetTradeLists(
      {{"ACC1", "first", {"2330.TW", "2317.TW"}}, {"ACC2", "second", {"1101.TW"}}});
  struct Case {
    const char* text;
    int flag;
    std::vector<std::string> rows;
    const char* name;
    const char* realId;
  };
  const Case cases[] = {
      {"ACC2", 1, {"1101.TW"}, "second", "6,ACC2"},
      {"ACC2", 0, {"1101.TW"}, "second", "6,ACC2"},
      {"NONE", 1, {}, "first", "6,ACC1"},
      {"NONE", 0, {}, "", "6,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " flag " + std::to_string(c.flag));
    CStockList list;
    CListID id(LIST_TYPE_TRADE, c.text);
    int rebuild = 7;
    ASSERT_TRUE(list.Setup(hub.get(), Lists(), &id, &rebuild, c.flag));
    EXPECT_EQ(rebuild, 0);
    EXPECT_EQ(Ids(list), c.rows);
    EXPECT_EQ(list.GetListName(), c.name);
    EXPECT_EQ(list.GetRealID().GetText(), c.realId);
    // The list id keeps what was asked for even when the real id names another list or none.
    EXPECT_EQ(list.GetListID().GetText(), std::string("6,") + c.text);
  }

  // No trade list at all: no fallback to a group, and the log says so.
  Lists()->SetTradeLists({});
  // The log goes into a folder of this test, so the lines found below can only come from this
  // Setup call.
  const fs::path logs = folder / "log";
  fs::create_directories(logs);
  ASSERT_TRUE(QoLog().Open(logs.string().c_str(), "Qo", "QO", FALSE));
  CStockList list;
  CListID id(LIST_TYPE_TRADE, "ACC1");
  int rebuild = 7;
  EXPECT_FALSE(list.Setup(hub.get(), Lists(), &id, &rebuild, 1));
  EXPECT_EQ(rebuild, 0);
  EXPECT_EQ(id.GetText(), "6,ACC1");
  // The path is asked for while the log is open, and the log is closed before the file is read, so
  // that the text is complete.
  const std::string path = QoLog().GetFilePath();
  QoLog().Close();
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("CStockList::Setup call LoadTSList()"), std::string::npos);
  EXPECT_NE(text.find("CStockList::Setup for $List_TS, ID=ACC1, ListCnt=0"), std::string::npos);
  EXPECT_NE(text.find("CStockList::Setup ASSERT and return FALSE"), std::string::npos);
}

TEST_F(StockListTest, AllSymbolsListIsNamedFromTheResourcesAndStaysUpToDate) {
  // The resource handle belongs to the whole program, so it is saved here and put back below. The
  // library has to be current while the list is created, because the list takes its name from the
  // string table then.
  const HINSTANCE previous = AfxGetResourceHandle();
  const HMODULE library = LoadLibrary("qoVersion.dll");
  ASSERT_NE(library, nullptr);
  AfxSetResourceHandle(library);
  auto list = Create(LIST_TYPE_ALL, "");
  const std::string expected = win::LoadStringText(46003);
  // The handle goes back before the library is freed; otherwise it would for a moment name a
  // module that is no longer loaded.
  AfxSetResourceHandle(previous);
  FreeLibrary(library);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(list->GetListName(), expected);

  SymbolInfo* records = nullptr;
  int count = 0;
  // The records arrive in an array the caller must free with delete[]. Just their number matters
  // here, to compare with the list's rows.
  ASSERT_TRUE(Lists()->GetSymbolInfos(-1, -1, &records, &count));
  delete[] records;
  EXPECT_EQ(list->GetCount(), count);
  EXPECT_GT(count, 0);
  // TRUE from Reload means that a fresh read found nothing different from the rows held, not that
  // something was loaded.
  EXPECT_TRUE(list->Reload());
  std::string ids;
  EXPECT_FALSE(list->GetListSymbolIDs(ids)) << "only user and trade lists have stored ids";
}

TEST_F(StockListTest, HolderSetsUpAgainWithAFreshKeyIndex) {
  auto* list = new CStockList;
  CStockListHolder holder(list);
  CListID id(LIST_TYPE_IDS, "1101.TW,2330.TW");
  int rebuild = 0;
  ASSERT_TRUE(holder.Setup(hub.get(), Lists(), &id, &rebuild, 1));
  // Set-up and index are two steps: FindRow needs the index, and it has to be built again after
  // each Setup, as the second round below does.
  holder.BuildKeyIndex();
  int row = -1;
  EXPECT_TRUE(holder.FindRow("2330.TW", &row));
  EXPECT_EQ(row, 1);
  std::string text = "old";
  // The two outputs are treated differently: the text is replaced, so "old" goes, while the ids
  // are appended behind what the vector already holds.
  std::vector<std::string> ids = {"kept"};
  holder.GetAllSymbolIDs(text, &ids);
  EXPECT_EQ(text, "1101.TW,2330.TW");
  EXPECT_EQ(ids, (std::vector<std::string>{"kept", "1101.TW", "2330.TW"}));
  EXPECT_EQ(holder.GetListID().GetText(), "5,1101.TW,2330.TW");
  EXPECT_TRUE(holder.Reload()) << "the engine gives the same records";
  // The ids stay the same and only the name in the engine's records changes, which is enough for
  // Reload to report a difference.
  FakeListEngine::name = "renamed";
  EXPECT_FALSE(holder.Reload());

  // Set up again with other rows: the index holds only the new rows.
  id.SetData(LIST_TYPE_IDS, "2330.TW", 1);
  // This set-up reads the records again under the new name, which is why the Reload further down
  // finds them unchanged.
  ASSERT_TRUE(holder.Setup(hub.get(), Lists(), &id, &rebuild, 1));
  holder.BuildKeyIndex();
  EXPECT_EQ(holder.GetCount(), 1);
  EXPECT_TRUE(holder.FindRow("2330.TW", &row));
  EXPECT_EQ(row, 0);
  // A miss sets the row to 0, which is also a valid row, so a caller has to test the result before
  // using it. FindSymbolIndex differs: its miss is -1.
  row = 5;
  EXPECT_FALSE(holder.FindRow("1101.TW", &row));
  EXPECT_EQ(row, 0);
  EXPECT_TRUE(holder.Reload());

  // After Free the holder can still be asked: it answers with a count of 0 and empty texts, and
  // the id text of the earlier call is cleared.
  holder.Free();
  EXPECT_EQ(holder.GetCount(), 0);
  holder.GetAllSymbolIDs(text, &ids);
  EXPECT_EQ(text, "");
  EXPECT_EQ(holder.GetSymbolID(0), "");
}

// The kind in the notice has to match the list: 1 concerns the group list and 0 the user list.
// Type 13 looks at the kind alone. Type 14 also compares the id: the list of "G01,G0101" answers
// to its group "G01" but not to "G02", and the user list answers to an empty id but not to its own
// "ID_1".
TEST_F(StockListTest, GroupNoticesConcernListsOfTheirKind) {
  auto group = Create(LIST_TYPE_GROUP, "G01,G0101");
  auto user = Create(LIST_TYPE_USER, "ID_1");
  struct Case {
    CStockList* list;
    int type;
    int16_t kind;
    const char* groupId;
    int result;
  };
  const Case cases[] = {
      {group.get(), 13, 1, "", 1},    {group.get(), 13, 0, "", 0},
      {group.get(), 13, 3, "", 0},    {group.get(), 14, 1, "G01", 1},
      {group.get(), 14, 1, "G02", 0}, {group.get(), 14, 3, "G01", 0},
      {user.get(), 13, 0, "", 1},     {user.get(), 13, 1, "", 0},
      {user.get(), 14, 0, "", 1},     {user.get(), 14, 0, "ID_1", 0},
  };
  for (const Case& c : cases) {
    char record[384] = {};
    // The record starts with the 16-bit kind, and the id text follows at byte 2. The kind is
    // copied as bytes because the buffer is plain characters.
    std::memcpy(record, &c.kind, sizeof c.kind);
    std::strcpy(record + 2, c.groupId);
    EXPECT_EQ(c.list->OnDataNotify(c.type, record, nullptr, nullptr), c.result)
        << c.list->GetListID().GetText() << " type " << c.type << " kind " << c.kind << " "
        << c.groupId;
  }
  EXPECT_EQ(group->OnDataNotify(13, nullptr, nullptr, nullptr), 0);
}

TEST_F(StockListTest, EditsMoveRowsAndLabelsInStepWithTheStoredList) {
  // The stored text has three entries but the list two rows: "Grp:" is a label and makes no row.
  // After a label, entry and row numbers therefore differ, and the edit calls below take both.
  ASSERT_TRUE(Lists()->AddSymbolList("L", LIST_TYPE_USER, "mine", "1101.TW,Grp:,2330.TW", 0));
  auto list = Create(LIST_TYPE_USER, "L");
  ASSERT_EQ(Ids(*list), (std::vector<std::string>{"1101.TW", "2330.TW"}));

  // Entry 0 and row 0 are the same place, as no label comes before them. The label stood at entry
  // 1 and must move to 2, or later edits would hit the wrong entry.
  ASSERT_TRUE(list->InsertSymbol("L", 0, 0, "2317.TW", TRUE));
  EXPECT_EQ(Ids(*list), (std::vector<std::string>{"2317.TW", "1101.TW", "2330.TW"}));
  ASSERT_EQ(list->GetLabels().size(), 1u);
  EXPECT_EQ(list->GetLabels()[0].position, 2) << "the label moved down with the insert";

  // The store now reads 2317.TW, 1101.TW, the label, 2330.TW. The last symbol is entry 3 but row
  // 2, so the call swaps entries 0 and 3 together with rows 0 and 2.
  ASSERT_TRUE(list->SwapSymbols("L", 0, 3, 0, 2));
  EXPECT_EQ(Ids(*list), (std::vector<std::string>{"2330.TW", "1101.TW", "2317.TW"}));
  // The entries 0 and 1 are valid each time, so the rows are what is refused: a row with itself,
  // one below zero, and 3, just past the last.
  for (auto [r1, r2] : {std::pair{1, 1}, std::pair{-1, 0}, std::pair{0, 3}})
    EXPECT_FALSE(list->SwapSymbols("L", 0, 1, r1, r2)) << r1 << "," << r2;

  // Deleting the label entry: no row goes.
  ASSERT_TRUE(list->DeleteSymbol("L", 2, -1));
  EXPECT_EQ(list->GetCount(), 3);
  EXPECT_TRUE(list->GetLabels().empty());
  std::string ids;
  ASSERT_TRUE(list->GetListSymbolIDs(ids));
  EXPECT_EQ(ids, "2330.TW,1101.TW,2317.TW");
  // Reload compares with the stored list, so TRUE here shows that the edits changed the rows and
  // the store alike.
  EXPECT_TRUE(list->Reload());

  // An id list is not edited.
  auto fixed = Create(LIST_TYPE_IDS, "1101.TW,2330.TW");
  // "L" does exist as a stored list, so the refusal comes from the type of the list being edited.
  // The stored ids are read once more below to show that the refused calls did not touch them.
  EXPECT_FALSE(fixed->DeleteSymbol("L", 0, 0));
  EXPECT_FALSE(fixed->SwapSymbols("L", 0, 1, 0, 1));
  EXPECT_EQ(fixed->GetCount(), 2);
  ASSERT_TRUE(Lists()->GetSymbolListIDs(LIST_TYPE_USER, "L", ids, nullptr));
  EXPECT_EQ(ids, "2330.TW,1101.TW,2317.TW");
}

// ---- against the simulated market: keys come from the engine ----

namespace {

class StockListEngineTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // These tests need the engine's own functions, so any replacements are taken out before the
    // engine and the hub start.
    ResetQuoteEngineCalls();
    base = PrepareSimMarket(600);
    fs::create_directories(base / "lists");
    ASSERT_TRUE(engineWnd.CreateTop(0, 0, 10, 10, WS_POPUP));
    ASSERT_TRUE(parent.CreateTop(0, 0, 10, 10, WS_POPUP));
    // The engine has to run before the hub is created. The macro ends SetUp if starting fails
    // inside the helper, as a fatal failure there returns from the helper alone.
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, engineWnd.GetSafeHwnd()));
    hub = std::make_unique<CStockMgr>();
    ASSERT_TRUE(hub->Create(&parent, 1001));
    ASSERT_TRUE(hub->InitData((base / "lists").string()));
  }
  void TearDown() override {
    // The order matters: the hub's keys hold engine handles, so the hub goes while the engine
    // still runs, and the engine's notice window is destroyed after the engine has stopped using
    // it.
    hub.reset();
    StopSimEngine();
    engineWnd.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
    ResetQuoteEngineCalls();
  }

  fs::path base;
  CRecordingWnd engineWnd{"engine"};
  CRecordingWnd parent{"parent"};
  // Declared after the windows, so it is also destroyed before them.
  std::unique_ptr<CStockMgr> hub;
};

}  // namespace

TEST_F(StockListEngineTest, ExchangeNoticesDropTheKeysOfTheirRowsAndRefreshThem) {
  // A list bound to the hub, its rows then replaced: 2330.TW with an unknown exchange, 2317.TW
  // of exchange 55 without a name, 1101.TW of exchange 56.
  CListID id(LIST_TYPE_IDS, "2330.TW");
  // Made by the hub rather than directly, because rows get their keys through the hub the list
  // belongs to.
  CStockList* made = nullptr;
  ASSERT_TRUE(hub->GetService()->CreateStockList(&id, &made, 1));
  std::unique_ptr<CStockList> list(made);
  const SymbolInfo rows[] = {Info("2330.TW", 0, "", "TSMC"), Info("2317.TW", 55),
                             Info("1101.TW", 56, "", "TCC")};
  ASSERT_TRUE(list->SetupFromBaseAttrs(rows, 3));
  list->BuildKeyIndex();
  std::vector<UINT> all = All(*list);
  // This load gives the rows their keys. All three must exist first, or the missing keys below
  // would prove nothing.
  ASSERT_TRUE(list->LoadBaseAttrs(&all));
  for (int i = 0; i < 3; ++i) ASSERT_NE(list->GetStockKey(i), nullptr) << i;

  // Exchange 55 rebuilt: its row and the row whose exchange only the symbol table knows.
  const int16_t exch = 55;
  std::vector<UINT> changed;
  // The record of a type 1 notice is just the 16-bit exchange. Row 1 matches by its own record.
  // Row 0 has exchange 0, so the symbol table has to be asked for it, while row 2 with 56 keeps
  // its key. This notice drops keys without making new ones.
  EXPECT_EQ(list->OnDataNotify(1, &exch, &changed, nullptr), 1);
  EXPECT_EQ(changed, (std::vector<UINT>{0, 1}));
  EXPECT_EQ(list->GetStockKey(0), nullptr);
  EXPECT_EQ(list->GetStockKey(1), nullptr);
  EXPECT_NE(list->GetStockKey(2), nullptr);
  EXPECT_EQ(list->OnDataNotify(1, nullptr, nullptr, nullptr), 0);

  // Symbols of exchange 55 changed: 2317.TW (blank-padded in the record) loses its key and is
  // read again, taking the engine's record with its name.
  std::vector<UINT> again = {0, 1};
  ASSERT_TRUE(list->LoadBaseAttrs(&again));
  char record[384] = {};
  const int32_t count = 1;
  // Layout used here: a 32-bit count at byte 0, the ids from byte 4 padded with blanks to 19
  // characters and without a terminator, and the exchange at byte 196.
  std::memcpy(record, &count, sizeof count);
  std::memset(record + 4, ' ', 19);
  std::memcpy(record + 4, "2317.TW", 7);
  std::memcpy(record + 196, &exch, sizeof exch);
  char name[64];
  // Loading the keys again has left the row's own record without a name, so a name found after the
  // notice must come from the refresh.
  EXPECT_EQ(list->GetRowName(1, name), 0);
  // Kept to compare the pointer afterwards: the same address shows that row 0 was neither dropped
  // nor given a new key.
  CStockKey* before = list->GetStockKey(0);
  // The vector still holds rows 0 and 1 of the first notice.
  changed.clear();
  EXPECT_EQ(list->OnDataNotify(2, record, &changed, nullptr), 1);
  EXPECT_EQ(changed, (std::vector<UINT>{1}));
  EXPECT_NE(list->GetStockKey(1), nullptr) << "a new key from the refreshed record";
  EXPECT_GT(list->GetRowName(1, name), 0);
  EXPECT_EQ(list->GetSymbolID(1), "2317.TW");
  EXPECT_EQ(list->GetStockKey(0), before) << "another exchange's row keeps its key";

  // Counts outside 1 to 10 are not handled.
  for (int32_t bad : {0, 11}) {
    // Only the count changes; the id and exchange still match row 1. A refused notice must
    // therefore leave that row's key in place, which the last check shows.
    std::memcpy(record, &bad, sizeof bad);
    EXPECT_EQ(list->OnDataNotify(2, record, nullptr, nullptr), 0) << bad;
  }
  EXPECT_NE(list->GetStockKey(1), nullptr);
}

namespace {

// A group list whose rows and stored name a test can disturb.
class CTestGroupList : public CGroupList {
 public:
  // Changes the order inside the list while the library stays as it is, so a following Reload has
  // the order alone to object to.
  void SwapRows(int a, int b) { std::swap(m_rows[a], m_rows[b]); }
  void SetStoredName(const std::string& name) { m_strGroupName = name; }
};

}  // namespace

TEST_F(StockListTest, AGroupListHoldsItsSubgroupAndIsUnchangedOnlyWhileItsSymbolsAndNameAre) {
  CTestGroupList list;
  CListID id(LIST_TYPE_GROUP, "G01,G0102");
  int rebuild = 7;
  // The id names a subgroup of an existing group, so the list serves it itself: the flag is 0 and
  // the id stays as asked.
  ASSERT_TRUE(list.Setup(hub.get(), Lists(), &id, &rebuild, 1));
  EXPECT_EQ(rebuild, 0);
  EXPECT_EQ(list.GetListID(), CListID(LIST_TYPE_GROUP, "G01,G0102"));
  EXPECT_EQ(list.GetRealID(), list.GetListID());
  EXPECT_EQ(list.GetListName(), "ETF");
  // The rows are the subgroup's symbols in the library's order.
  HSYMGROUP handle = nullptr;
  // The library is asked directly for the same subgroup, so the expected rows come from its
  // current contents and not from a list written into the test.
  ASSERT_TRUE(Lists()->GetGroupHandle(1, "G01,G0102", &handle, 1));
  ASSERT_EQ(list.GetCount(), Lists()->GetGroupSymbolCount(handle));
  // The swap further down needs two rows.
  ASSERT_GE(list.GetCount(), 2);
  for (int i = 0; i < list.GetCount(); ++i) {
    SymbolInfo si{};
    ASSERT_TRUE(Lists()->GetGroupSymbolInfo(handle, i, &si));
    EXPECT_EQ(list.GetSymbolID(i), std::string(si.szID)) << i;
  }
  EXPECT_TRUE(list.Reload());
  // The same symbols in another order are a change.
  list.SwapRows(0, 1);
  EXPECT_FALSE(list.Reload());
  // Swapping back makes Reload succeed again, which shows that the order alone caused the failure.
  list.SwapRows(0, 1);
  EXPECT_TRUE(list.Reload());
  // So is a group name other than the one the rows were made under.
  list.SetStoredName("ETF2");
  EXPECT_FALSE(list.Reload());
  // A group key the library has no name for is an empty list set up as asked.
  CTestGroupList other;
  // A group list takes even an unknown group as it is, with no rows and no rebuild. A plain
  // CStockList given a group id asks for a rebuild instead.
  CListID unknown(LIST_TYPE_GROUP, "G99,G9901");
  EXPECT_TRUE(other.Setup(hub.get(), Lists(), &unknown, &rebuild, 1));
  EXPECT_EQ(rebuild, 0);
  EXPECT_EQ(unknown.GetText(), "2,G99,G9901");
  EXPECT_EQ(other.GetListID(), unknown);
  EXPECT_EQ(other.GetRealID(), unknown);
  EXPECT_EQ(other.GetCount(), 0);
  // A list of another type gives way to the first group with symbols.
  CTestGroupList wrong;
  // The text would name a valid subgroup, so the type alone causes the fallback. The id becomes
  // the first group with symbols, G0101, and not the G0102 in the text.
  CListID user(LIST_TYPE_USER, "G01,G0102");
  EXPECT_TRUE(wrong.Setup(hub.get(), Lists(), &user, &rebuild, 1));
  EXPECT_EQ(rebuild, 1);
  EXPECT_EQ(user.GetText(), "2,G01,G0101");
}
