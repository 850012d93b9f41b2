// What each login hands the hub: sales account ids, the report server's entry, authorised
// exchanges, trade sources and the information records of kind 17.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "KELProxy/KELProxy.h"
#include "QOVObj/AccountFile.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/marketdata/ReportServerInfo.h"
#include "qo/marketdata/StockMgr.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "tests/support/UiTest.h"

namespace fs = std::filesystem;

namespace {

// The report service's account side: answers the sales request as told, records registrations.
class FakeAccountService : public IKELAccountService {
 public:
  // Release() deletes the answer, so whoever receives one from GetSalesAuth must call it once and
  // not touch the object afterwards. The count lives in the owner because the answer itself is
  // gone by the time a test looks.
  class Answer final : public IKELAnswer {
   public:
    Answer(FakeAccountService* owner, int kind, std::vector<const char*> items)
        : m_owner(owner), m_kind(kind), m_items(std::move(items)) {}
    int GetKind() const override { return m_kind; }
    int GetItemCount() const override { return static_cast<int>(m_items.size()); }
    const char* GetItemText(int i) const override { return m_items[static_cast<size_t>(i)]; }
    void Release() override {
      ++m_owner->released;
      delete this;
    }

   private:
    FakeAccountService* m_owner;
    int m_kind;
    std::vector<const char*> m_items;
  };

  // The answer takes the kind and items set at the moment of the call, so a test changes them
  // between two refreshes. The items are plain pointers whose texts must outlive the answer;
  // string literals do.
  IKELAnswer* GetSalesAuth(const KELParamSalesAuth& param) override {
    requests.push_back(param);
    return new Answer(this, kind, items);
  }
  int UniqueAID(const KELParamUniqueAID& param) override {
    registered.push_back(param);
    return 1;
  }

  int kind = KEL_ANSWER_ACCOUNTS;
  std::vector<const char*> items;
  std::vector<KELParamSalesAuth> requests;
  std::vector<KELParamUniqueAID> registered;
  int released = 0;
};

// The fixture makes a real login against a local account file before it creates the hub, since the
// tests read what that login recorded. The order in SetUp matters: account file, notify window,
// QOV set-up, login, then the hub.
class StockMgrLoginDataTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    folder = fs::temp_directory_path() / ("hublogin_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Any session still open is ended before the account file is replaced, so the login below
    // starts afresh.
    QOVFini();
    CQovAccountFile file;
    std::remove(file.GetPath().c_str());
    ASSERT_TRUE(file.Add("sales", "sales-pw", CQovAccountFile::kMinIterations));
    ASSERT_TRUE(file.Save());
    ASSERT_TRUE(notify.CreateTop(0, 0, 10, 10, WS_POPUP));
    ASSERT_TRUE(parent.CreateTop(0, 0, 10, 10, WS_POPUP));
    ASSERT_TRUE(QOVInit(nullptr, "qozRuvo", "Qov"));
    ASSERT_TRUE(QOVInitData2("1.0.0,100,QOZ", "127.0.0.1", FALSE, "1.0.0,100,QOZ"));
    ASSERT_TRUE(QOVPInit(notify.GetSafeHwnd(), 1, "Qov"));
    ASSERT_TRUE(QOVLogin(nullptr, "sales", "sales-pw", "localhost", "qovsvr", "", ""));
    // The login result arrives as a window message, so messages must be pumped until the first one
    // is in; asking QOVIsLogin earlier could read a state not yet settled.
    ASSERT_TRUE(PumpUntil([&] { return notify.Count(QOV_NOTIFY_MESSAGE) > 0; }));
    ASSERT_TRUE(QOVIsLogin());
    hub = std::make_unique<CStockMgr>();
    ASSERT_TRUE(hub->Create(&parent, 1001));
    ASSERT_TRUE(hub->InitData(folder.string()));
    // Installed after InitData, so the fake's lists hold just the calls made from here on.
    KELSetAccountService(&service);
  }
  void TearDown() override {
    // The library holds a pointer to a member of this fixture, so it is withdrawn first. The hub
    // goes next, while the QOV session and its windows still exist.
    KELSetAccountService(nullptr);
    hub.reset();
    QOVFini();
    notify.DestroyWindow();
    // These records are set through a static function and would otherwise remain for the next
    // test.
    CStockKey::SetInfoRecords(17, {});
    fs::remove_all(folder);
  }

  // A ten-byte id can fill szAID with no closing zero, so the length is bounded by the field's
  // size.
  static std::string AIDOf(const KELParamUniqueAID& r) {
    return std::string(r.szAID, strnlen(r.szAID, sizeof r.szAID));
  }

  fs::path folder;
  CRecordingWnd notify{"qov"};
  CRecordingWnd parent{"parent"};
  std::unique_ptr<CStockMgr> hub;
  FakeAccountService service;
};

TEST_F(StockMgrLoginDataTest, SalesIdsFromTheLoginRecordArePaddedAndRegistered) {
  ASSERT_TRUE(QOVSetKELInfo(1, "report\\TDS"));
  ASSERT_TRUE(QOVSetKELAccounts("B01", "S2", "123,ABC,12345678,A123456789XY"));
  // Every account passes while no ids are kept.
  EXPECT_TRUE(hub->IsListedID("9999999"));
  EXPECT_EQ(hub->RefreshSalesAIDs(0), 1);
  // "123" is filled up with zeros to seven characters, "12345678" is already longer, and "ABC" is
  // not a number and stays as it is. The result is in text order, digits before letters, hence
  // "A123456789XY" before "ABC".
  EXPECT_EQ(hub->GetSalesAIDs(),
            (std::vector<std::string>{"0000123", "12345678", "A123456789XY", "ABC"}));
  EXPECT_TRUE(hub->IsListedID("0000123"));
  EXPECT_TRUE(hub->IsListedID("ABC"));
  EXPECT_FALSE(hub->IsListedID("123")) << "only the padded form is kept";
  EXPECT_FALSE(hub->IsListedID("9999999"));
  ASSERT_EQ(service.registered.size(), 4u);
  for (const auto& r : service.registered) EXPECT_EQ(r.nRegister, 1);
  // A registration carries the id's first ten bytes only.
  EXPECT_EQ(AIDOf(service.registered[2]), "A123456789");
}

TEST_F(StockMgrLoginDataTest, SalesAuthorisationAnswersAfterConnect) {
  ASSERT_TRUE(QOVSetKELInfo(1, "report\\TDS"));
  ASSERT_TRUE(QOVSetKELAccounts("BID0123456789", "SECONDTEXT99", ""));
  // An item may be null; it has to be skipped without ending the walk, so "X1" after it is still
  // taken. "77" is padded just like an id from the login record.
  service.items = {"77", nullptr, "X1"};
  EXPECT_EQ(hub->RefreshSalesAIDs(1), 1);
  ASSERT_EQ(service.requests.size(), 1u);
  // Both texts are cut to ten characters in the request.
  EXPECT_STREQ(service.requests[0].szText2, "SECONDTEXT");
  EXPECT_STREQ(service.requests[0].szBID, "BID0123456");
  EXPECT_EQ(hub->GetSalesAIDs(), (std::vector<std::string>{"0000077", "X1"}));
  // The hub gave back the one answer it received. The second request below raises the count to 2,
  // so an answer of kind 9 must be released too.
  EXPECT_EQ(service.released, 1);

  // Kind 9: no sales authorisation at all, for good; the kept ids stay as they were.
  service.kind = KEL_ANSWER_NO_SALES;
  EXPECT_EQ(hub->RefreshSalesAIDs(1), 1);
  EXPECT_EQ(hub->IsSalesAuthOn(), 0);
  EXPECT_EQ(service.released, 2);
  // Once the authorisation is off, being among the kept ids no longer helps: the same id would
  // have passed a moment ago.
  EXPECT_FALSE(hub->IsListedID("0000077"));
  EXPECT_FALSE(hub->IsListedID("X1"));
}

TEST_F(StockMgrLoginDataTest, WithoutReportServiceTheIdsStayUntouched) {
  KELSetAccountService(nullptr);
  ASSERT_TRUE(QOVSetKELInfo(1, "report\\TDS"));
  ASSERT_TRUE(QOVSetKELAccounts("B01", "S2", "5"));
  // Argument 0 takes the ids from the login record, argument 1 asks the account service. The first
  // call leaves an id in place so that the second can be seen not to clear it.
  ASSERT_EQ(hub->RefreshSalesAIDs(0), 1);
  EXPECT_EQ(hub->RefreshSalesAIDs(1), 1);  // nobody answers the request
  EXPECT_EQ(hub->GetSalesAIDs(), std::vector<std::string>{"0000005"});
  EXPECT_EQ(hub->IsSalesAuthOn(), 1);
}

TEST_F(StockMgrLoginDataTest, ReportServerEntryByServerId) {
  ASSERT_TRUE(QOVSetKELInfo(1, "report\\TDS"));
  ASSERT_TRUE(QOVAddKELServer("MSG7", "127.0.0.1", 7001, 7));
  ASSERT_TRUE(QOVSetKELAccounts("B01", "S2", ""));
  // Server id 0 takes the id text from the account record, 7 finds the server entry added above,
  // and 8 matches no entry: the call fails and the id text is emptied, yet the second text is
  // still filled in.
  struct Case {
    int serverId;
    BOOL result;
    const char* bid;
  } cases[] = {{0, TRUE, "B01"}, {7, TRUE, "MSG7"}, {8, FALSE, ""}};
  for (const Case& c : cases) {
    // The id text starts as "old", so the row for server 8 shows that it was cleared and not
    // merely left alone.
    std::string bid = "old", text2;
    EXPECT_EQ(GetReportServerInfo(bid, text2, c.serverId, TRUE), c.result) << c.serverId;
    EXPECT_EQ(bid, c.bid) << c.serverId;
    EXPECT_EQ(text2, "S2") << c.serverId;
  }
  // Subscriptions need the report server's id text.
  const std::vector<std::string> ids{"A"};
  // Each of these calls lacks something it needs: server 8 has no id text, then both lists are
  // null, then the report server's id is empty, then the account id is empty.
  EXPECT_FALSE(hub->UpdateReportSubscriptions(&ids, nullptr, 8, TRUE));
  EXPECT_FALSE(hub->UpdateReportSubscriptions(nullptr, nullptr, 0, TRUE));
  EXPECT_FALSE(hub->ChangeReportSubscription("", "A"));
  EXPECT_FALSE(SetReportSubscription("B01", "", TRUE));
}

TEST_F(StockMgrLoginDataTest, AnyExchangeAuthorisationTakesTheFirstGranted) {
  CSymbolTableMgr* table = hub->GetSymbolTableMgr();
  ASSERT_NE(table, nullptr);
  table->InitAuthorizedExch({"HK"});
  // The output starts at -1 before each call, so a written 0 can be told from an output left
  // untouched.
  int out = -1;
  EXPECT_EQ(hub->IsAnyExchAuth("TW,HK", &out), 1);
  EXPECT_EQ(out, 1);
  out = -1;
  // The return value says the question could be answered, the output says whether an exchange is
  // granted: neither TW nor TF is, so 1 is returned with output 0.
  EXPECT_EQ(hub->IsAnyExchAuth("TW,TF", &out), 1);
  EXPECT_EQ(out, 0);
  out = -1;
  EXPECT_EQ(hub->IsAnyExchAuth("", &out), 0);
  EXPECT_EQ(out, 0);
  // Empty text is treated differently here: IsAnyExchAuth returns 0 for it, GetExchAuth returns 1.
  // Both write 0 to the output.
  EXPECT_EQ(hub->GetExchAuth("", &out), 1);
  EXPECT_EQ(out, 0);
}

TEST_F(StockMgrLoginDataTest, TradeSourcesFromTheSourceDocument) {
  // A name is planted so that the two loads below can be told apart: the failing one must keep it,
  // the successful one must drop it.
  hub->SetTradeSources(0, {{"OLD", "kept"}});
  ASSERT_TRUE(QOVSetUserInfo(24, "", "Source"));
  EXPECT_FALSE(hub->LoadTradeSources());
  std::string name;
  EXPECT_TRUE(hub->GetTradeName(0, "OLD", name)) << "an empty text keeps the maps";
  // The id "W" stands in both sections with different names, which shows that the stock map (index
  // 0) and the futures map (index 1) are kept apart.
  ASSERT_TRUE(QOVSetUserInfo(24,
                             "<Source><Stock><S TradeID=\"W\" TradeName=\"Web\"/>"
                             "<S TradeID=\"N\"/></Stock>"
                             "<Future><F TradeID=\"W\" TradeName=\"Futures web\"/></Future>"
                             "</Source>",
                             "Source"));
  EXPECT_TRUE(hub->LoadTradeSources());
  EXPECT_FALSE(hub->GetTradeName(0, "OLD", name));
  EXPECT_FALSE(hub->GetTradeName(0, "N", name)) << "an entry without a name is left out";
  ASSERT_TRUE(hub->GetTradeName(0, "W", name));
  EXPECT_EQ(name, "Web");
  ASSERT_TRUE(hub->GetTradeName(1, "W", name));
  EXPECT_EQ(name, "Futures web");
  EXPECT_FALSE(hub->GetTradeName(2, "W", name));
}

TEST_F(StockMgrLoginDataTest, InfoLookupsIgnoreShortEntriesAndHiddenDetails) {
  // The fields go by position: group pair, item, detail name, detail id and an optional sixth
  // flag. The three TF records give one group pair, and an empty flag counts as not hidden.
  CStockKey::SetInfoRecords(17, {{"XX", "TXO", "TZZ", "short"},  // four fields: ignored
                                 {"TF", "TXO", "TXO", "Week 1", "TXO1"},
                                 {"TF", "TXO", "TEO", "Month", "TEO1", "1"},
                                 {"TF", "TXO", "TXO", "Month", "TXO2", ""},
                                 {"HK", "HKO", "HSI", "Jan", "HSI1"}});
  std::vector<std::string> firsts, seconds;
  EXPECT_TRUE(CStockMgr::GetInfoGroups(firsts, seconds));
  EXPECT_EQ(firsts, (std::vector<std::string>{"TF", "HK"}));
  EXPECT_EQ(seconds, (std::vector<std::string>{"TXO", "HKO"}));
  std::vector<std::string> items;
  EXPECT_TRUE(CStockMgr::GetInfoItems("TXO", items));
  EXPECT_EQ(items, (std::vector<std::string>{"TXO", "TEO"}));
  std::vector<std::string> names, ids;
  EXPECT_TRUE(CStockMgr::GetInfoDetails("TXO", "TXO", names, ids));
  EXPECT_EQ(names, (std::vector<std::string>{"Week 1", "Month"}));
  EXPECT_EQ(ids, (std::vector<std::string>{"TXO1", "TXO2"}));
  names.clear();
  ids.clear();
  EXPECT_TRUE(CStockMgr::GetInfoDetails("TXO", "TEO", names, ids));
  EXPECT_TRUE(names.empty()) << "a detail flagged 1 is hidden";
  std::vector<std::string> record;
  EXPECT_FALSE(CStockMgr::FindInfoRecords("short", record));
  ASSERT_TRUE(CStockMgr::FindInfoRecords("TEO1", record));
  // The lookup goes by the fifth field and returns the whole record, flag included, even though
  // the detail lists leave this entry out.
  EXPECT_EQ(record.size(), 6u);
}

}  // namespace
