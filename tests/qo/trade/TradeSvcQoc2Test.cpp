// The trading-service object over a scripted connection object: its accounts registered with
// the login service, one holding handler per account of a known type and one date node per
// type, the trade-data thread's first pass (trading dates, then the holding lists stored), the
// rules of the trading dates, and a stop that does not wait for a query that never ends.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "QOVProxy/QovTradeState.h"
#include "qo/trade/HoldingHandler.h"
#include "qo/trade/TradeSvcQoc2.h"
#include "support/UiTest.h"
#include "win/Sync.h"

namespace {

template <class Base>
class CCounted : public Base {
 public:
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

 private:
  std::atomic<ULONG> m_refs{1};
};

template <class R>
class CFakeRecords : public CCounted<ITSResultRecords> {
 public:
  std::vector<R> records;
  int GetCount() override { return static_cast<int>(records.size()); }
  const void* GetRecord(int i) override {
    return i >= 0 && i < GetCount() ? &records[static_cast<std::size_t>(i)] : nullptr;
  }
  int recordSize = static_cast<int>(sizeof(R));
  int GetRecordSize() override { return recordSize; }
  int MergeRecord(const void*, BOOL*) override { return -1; }
  int GetSkippedCount() override { return 0; }
};

class CFakeDates : public CCounted<ITSResultTDate> {
 public:
  std::vector<std::pair<int, NXP_TDATE_RECORD>> markets;
  int64_t GetServerTime() override { return 0; }
  int GetTDateCount() override { return static_cast<int>(markets.size()); }
  BOOL GetTDate(int i, int* type, NXP_TDATE_RECORD* r) override {
    if (i < 0 || i >= GetTDateCount()) return FALSE;
    *type = markets[static_cast<std::size_t>(i)].first;
    *r = markets[static_cast<std::size_t>(i)].second;
    return TRUE;
  }
  int GetAccTDateCount() override { return 0; }
  BOOL GetAccTDate(int, int*, NXP_ACCTDATE_RECORD*) override { return FALSE; }
};

class CFakeResult : public CCounted<ITSResult> {
 public:
  CFakeResult(int kind, ITSUnknown* typed) : m_kind(kind), m_typed(typed) {}
  int GetResultCode() override { return 0; }
  LPCSTR GetErrorCode() override { return ""; }
  LPCSTR GetDescription() override { return ""; }
  LPCSTR GetAnswer() override { return ""; }
  HRESULT GetTypedResult(int kind, ITSUnknown** out) override {
    *out = nullptr;
    if (kind != m_kind) return E_FAIL;
    m_typed->AddRef();
    *out = m_typed;
    return S_OK;
  }

 private:
  ~CFakeResult() override { m_typed->Release(); }
  int m_kind;
  ITSUnknown* m_typed;
};

NXP_TDATE_RECORD Dates(int accType) {
  NXP_TDATE_RECORD r{};
  r.date = 20261216;
  r.dateNext = 20261217;
  r.dateLast = 20261215;
  r.timeNext = static_cast<int32_t>(std::time(nullptr) + 86400);
  r.accType = accType;
  return r;
}

// A login answer that brings trading dates.
class CFakeLogin : public CCounted<ITSResultLogin> {
 public:
  CFakeDates* dates = new CFakeDates;
  ~CFakeLogin() override { dates->Release(); }
  int GetLoginCode() override { return 0; }
  LPCSTR GetErrorCode() override { return ""; }
  LPCSTR GetDescription() override { return ""; }
  LPCSTR GetUpdateInfo() override { return ""; }
  int64_t GetServerTime() override { return 0; }
  LPCSTR GetTradeID() override { return ""; }
  BOOL IsTestAccount() override { return FALSE; }
  int GetAccCount() override { return 0; }
  BOOL GetAccount(int, NXP_ACCOUNT_RECORD*) override { return FALSE; }
  int GetCACount() override { return 0; }
  BOOL GetCAInfo(int, NXP_CA_RECORD*) override { return FALSE; }
  LPCSTR GetAuthKey() override { return ""; }
  LPCSTR GetTradeDate() override { return ""; }
  const wchar_t* GetExtra() override { return L""; }
  const wchar_t* GetTradeExtra() override { return L""; }
  LPCSTR GetUserExtra() override { return ""; }
  const void* GetQuoteAccInfo(int* size) override {
    if (size) *size = 0;
    return nullptr;
  }
  int GetAuthList(int, const QOV_AUTHINFO**) override { return 0; }
  HRESULT GetTDates(ITSResultTDate** out) override {
    dates->AddRef();
    *out = dates;
    return S_OK;
  }
};

// The code kGarbled fills the field to its end, without the terminating zero.
const std::string kGarbled = "(garbled)";
template <std::size_t N>
void Put(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  if (text == kGarbled)
    std::memset(field, 'X', N);
  else
    std::strncpy(field, text.c_str(), N - 1);
}

// A service's connection object that answers the trading-date and holding requests from a
// script; a holding query may be held until the test lets it go.
class CFakeObject : public CCounted<ITSObject> {
 public:
  std::vector<NXP_ACCOUNT_RECORD> accounts;
  std::map<std::string, std::vector<std::string>> stockHoldings;  // by account
  std::vector<std::pair<std::string, std::string>> positions;     // the futures legs
  int shortRecords = 0;  // bytes the holding answers' records fall short of their kind
  bool holdQueries = false;
  std::mutex lock;
  std::condition_variable released;
  bool release = false;
  std::vector<int> kinds;
  std::vector<NXP_QUERY_INFO2> holdingInfos;

  HRESULT GetConfig(ITSConfig**) override { return E_FAIL; }
  HRESULT GetState(int* s) override {
    *s = 2;
    return S_OK;
  }
  HRESULT SetState(int) override { return S_OK; }
  HRESULT SetUserInfo(const NXP_USER_INFO*) override { return S_OK; }
  HRESULT ClearAccounts() override { return S_OK; }
  HRESULT AddAccount(const NXP_ACCOUNT_RECORD*) override { return S_OK; }
  HRESULT UpdateAccount(const NXP_ACCOUNT_RECORD*) override { return S_OK; }
  int GetAccCount() override { return static_cast<int>(accounts.size()); }
  BOOL GetAccount(int i, NXP_ACCOUNT_RECORD* a) override {
    if (i < 0 || i >= GetAccCount()) return FALSE;
    *a = accounts[static_cast<std::size_t>(i)];
    return TRUE;
  }
  HRESULT AddCA(const NXP_CA_RECORD*) override { return S_OK; }
  BOOL GetCAInfo(int, NXP_CA_RECORD*) override { return FALSE; }
  BOOL GetCAInfoByType(int, NXP_CA_RECORD*) override { return FALSE; }
  HRESULT Execute(int kind, const void* record, int, const NXP_ACCOUNT_INFO* blocks, int count,
                  ITSResult** result) override {
    {
      std::unique_lock<std::mutex> g(lock);
      kinds.push_back(kind);
      if (kind == NXP_REQ_QUERY_HOLDING)
        holdingInfos.push_back(*static_cast<const NXP_QUERY_INFO2*>(record));
      if (holdQueries && kind != NXP_REQ_TDATE) released.wait(g, [this] { return release; });
    }
    const std::string account = count > 0 ? std::string(blocks[0].szAccount) : std::string();
    if (kind == NXP_REQ_TDATE) {
      auto* dates = new CFakeDates;
      const int accType = static_cast<const NXP_TDATE_Param*>(record)->nAccType;
      dates->markets.emplace_back(accType == 3 ? 100 : accType == 2 ? 3 : 0, Dates(accType));
      *result = new CFakeResult(NXP_RESULT_TDATE, dates);
    } else if (kind == NXP_REQ_QUERY_HOLDING || kind == NXP_REQ_HK_QUERY_HOLDING) {
      auto* list = new CFakeRecords<NXP_HOLDING_RECORD>;
      for (const std::string& code : stockHoldings[account]) {
        NXP_HOLDING_RECORD h{};
        Put(h.szSymbol, code);
        list->records.push_back(h);
      }
      list->recordSize -= shortRecords;
      *result = new CFakeResult(NXP_RESULT_RECORDS, list);
    } else if (kind == NXP_REQ_TFX_QUERY_OI) {
      auto* list = new CFakeRecords<NXP_TFX_QUERYOI_REC>;
      for (const auto& [leg1, leg2] : positions) {
        NXP_TFX_QUERYOI_REC p{};
        Put(p.szSymbol, leg1);
        Put(p.szSymbol2, leg2);
        list->records.push_back(p);
      }
      list->recordSize -= shortRecords;
      *result = new CFakeResult(NXP_RESULT_RECORDS, list);
    } else {
      return E_INVALIDARG;
    }
    return S_OK;
  }
  void Release_() {
    std::lock_guard<std::mutex> g(lock);
    release = true;
    released.notify_all();
  }
};

NXP_ACCOUNT_RECORD Qoc2Account(int type, const std::string& id) {
  NXP_ACCOUNT_RECORD a{};
  a.nAccType = type;
  Put(a.szAccount, id);
  Put(a.szUID, "U1");
  return a;
}

class TradeSvcQoc2Test : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_object = new CFakeObject;
    m_svc.InitService("SVC1", "Ruvo");
    m_svc.AttachTSObject(m_object);
  }
  void TearDown() override {
    m_object->Release_();
    m_svc.StopProcTradeData();
    m_object->Release();
    qov::ResetTradeState();
  }
  std::string Holding(const std::string& account, int type) {
    std::string list;
    return QOVGetAccountHolding("SVC1", account.c_str(), type, list) ? list : "(none)";
  }

  CTradeSvcQoc2 m_svc;
  CFakeObject* m_object = nullptr;
};

TEST_F(TradeSvcQoc2Test, StartRegistersAccountsMakesHandlersAndStoresHoldings) {
  // Two stock accounts, a Hong Kong one, a futures account logged in with its own password and
  // a general one: handlers for the first three, a date node per type.
  m_object->accounts = {Qoc2Account(1, "A1"), Qoc2Account(1, "A2"), Qoc2Account(3, "H1"),
                        Qoc2Account(4, "F1"), Qoc2Account(9, "G1")};
  m_object->stockHoldings["A1"] = {"2330", "2330 ", "", "2317"};
  m_object->stockHoldings["H1"] = {"00700"};
  ASSERT_EQ(m_svc.StartProcTradeData(nullptr), 1);
  EXPECT_EQ(QOVGetTSAccountCount("SVC1"), 5);
  EXPECT_EQ(QOVGetTSStatus("SVC1"), 1);
  EXPECT_EQ(m_svc.GetHandlerCount(), 3);
  EXPECT_EQ(m_svc.GetDateNodes(), (std::vector<int>{1, 3, 4, 9}));
  EXPECT_TRUE(m_svc.IsThreadRunning());

  // The first pass: the dates of every node, then the lists: a stock answer keeps duplicates in
  // its order, a blank code leaves no gap.
  ASSERT_TRUE(PumpUntil([&] { return Holding("H1", 3) == "00700"; }));
  EXPECT_EQ(Holding("A1", 1), "2330,2330,2317");
  EXPECT_EQ(Holding("A2", 1), "");
  CTradeMarketDate stock;
  ASSERT_TRUE(m_svc.GetTDate(0, false, &stock));
  EXPECT_EQ(stock.date, 20261216);
  QOV_TDATE tdate{};
  ASSERT_TRUE(QOVGetTDate("SVC1", 0, &tdate));
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 11;
  t.tm_mday = 16;
  t.tm_isdst = 0;
  EXPECT_EQ(tdate.tDate, std::mktime(&t));
  {
    std::lock_guard<std::mutex> g(m_object->lock);
    // The stock queries came after the trading dates, for the stock date's last date.
    ASSERT_FALSE(m_object->holdingInfos.empty());
    EXPECT_EQ(m_object->holdingInfos.back().nTDate, 20261215);
    EXPECT_EQ(m_object->kinds.front(), NXP_REQ_TDATE);
  }

  // A flagged update runs only the handlers of its type.
  m_object->stockHoldings["A1"] = {"2454"};
  m_object->stockHoldings["H1"] = {"00005"};
  ASSERT_EQ(m_svc.RequestHoldingUpdate(1), 1);
  SetEvent(m_svc.m_hHoldingsEvent);
  ASSERT_TRUE(PumpUntil([&] { return Holding("A1", 1) == "2454"; }));
  EXPECT_EQ(Holding("H1", 3), "00700");

  // The stop: no thread, no handlers, the accounts and status cleared.
  ASSERT_EQ(m_svc.StopProcTradeData(), 1);
  EXPECT_FALSE(m_svc.IsThreadRunning());
  EXPECT_EQ(m_svc.GetHandlerCount(), 0);
  EXPECT_EQ(QOVGetTSAccountCount("SVC1"), 0);
  EXPECT_EQ(QOVGetTSStatus("SVC1"), 0);
}

// Without accounts the service still processes: status 1, a thread, no dates to ask for.
TEST_F(TradeSvcQoc2Test, AServiceWithoutAccountsStillRuns) {
  ASSERT_EQ(m_svc.StartProcTradeData(nullptr), 1);
  EXPECT_EQ(QOVGetTSStatus("SVC1"), 1);
  EXPECT_TRUE(m_svc.IsThreadRunning());
  EXPECT_TRUE(m_svc.GetDateNodes().empty());
  std::atomic<bool> running{true};
  EXPECT_EQ(CTradeSvcQoc2::UpdateHoldings(*m_svc.GetTradeData(), running), 1);
  CTradeSvcBase none;
  EXPECT_EQ(none.ProcTradeData(nullptr, 0, 1), 0);  // the session layer's base does nothing
}

TEST_F(TradeSvcQoc2Test, FuturesListsHoldEachCodeOnceAcrossTheLegs) {
  m_object->accounts = {Qoc2Account(2, "F1")};
  m_object->positions = {{"TXO22200L6", "TXO22300L6"}, {"TXO22200L6", ""}, {"FITX00  ", ""}};
  ASSERT_EQ(m_svc.StartProcTradeData(nullptr), 1);
  ASSERT_TRUE(PumpUntil([&] { return Holding("F1", 2) != "(none)"; }));
  EXPECT_EQ(Holding("F1", 2), "TXO22200L6,TXO22300L6,FITX00");
}

// Holding answers are the broker's: a garbled record is left out of the list, and records
// shorter than their kind are not read at all, so the list keeps what it held.
TEST_F(TradeSvcQoc2Test, GarbledHoldingRecordsAreLeftOutAndShortOnesKeepTheList) {
  m_object->accounts = {Qoc2Account(1, "A1"), Qoc2Account(2, "F1")};
  m_object->stockHoldings["A1"] = {"2330", kGarbled, "2317"};
  m_object->positions = {{"TXO22200L6", kGarbled}, {"FITX00", ""}};
  ASSERT_EQ(m_svc.StartProcTradeData(nullptr), 1);
  ASSERT_TRUE(
      PumpUntil([&] { return Holding("F1", 2) != "(none)" && Holding("A1", 1) != "(none)"; }));
  EXPECT_EQ(Holding("A1", 1), "2330,2317");
  EXPECT_EQ(Holding("F1", 2), "FITX00");

  m_object->stockHoldings["A1"] = {"2454"};
  m_object->positions = {{"FIMTX00", ""}};
  m_object->shortRecords = 1;
  std::atomic<bool> running{true};
  CTradeSvcQoc2::UpdateHoldings(*m_svc.GetTradeData(), running);
  EXPECT_TRUE(running);
  EXPECT_EQ(Holding("A1", 1), "2330,2317");
  EXPECT_EQ(Holding("F1", 2), "FITX00");
  m_object->shortRecords = 0;
  CTradeSvcQoc2::UpdateHoldings(*m_svc.GetTradeData(), running);
  EXPECT_EQ(Holding("A1", 1), "2454");
  EXPECT_EQ(Holding("F1", 2), "FIMTX00");
}

TEST_F(TradeSvcQoc2Test, TradingDateRules) {
  CTradeSvcQoc2::CTradeData& d = *m_svc.GetTradeData();
  d.serviceId = "SVC1";
  struct Case {
    const char* what;
    std::function<void(NXP_TDATE_RECORD&)> change;
    int result;
  };
  const Case cases[] = {
      {"a whole record", [](auto&) {}, 1},
      {"no date: skipped", [](auto& r) { r.date = 0; }, 0},
      {"no next date: year 0 is no date", [](auto& r) { r.dateNext = 0; }, 0},
      {"the 31st of February rolls over", [](auto& r) { r.dateNext = 20270231; }, 1},
      {"a year past 2037", [](auto& r) { r.dateLast = 20380101; }, 0},
      {"no time of the next date", [](auto& r) { r.timeNext = 0; }, 1},
  };
  for (const Case& c : cases) {
    NXP_TDATE_RECORD r = Dates(1);
    c.change(r);
    {
      std::lock_guard<std::mutex> g(d.dateLock);
      d.marketDates.clear();
    }
    EXPECT_EQ(CTradeSvcQoc2::SetTDate(d, 0, r, 0), c.result) << c.what;
    CTradeMarketDate e;
    EXPECT_EQ(m_svc.GetTDate(0, false, &e) != FALSE, c.result == 1) << c.what;
    if (c.result == 1 && r.timeNext == 0) {
      const std::time_t now = std::time(nullptr);
      EXPECT_GE(e.timeNext, now - 1);
      EXPECT_LT(e.timeNext, now + 61);
    }
  }
  EXPECT_TRUE(CTradeSvcQoc2::IsValidDate(20270231));
  EXPECT_FALSE(CTradeSvcQoc2::IsValidDate(0));

  // The next date takes effect: the login service gets it at once, and the entry's type is
  // asked for again; until an answer replaces it, it fires again within a minute.
  NXP_TDATE_RECORD r = Dates(1);
  const std::time_t now = std::time(nullptr);
  r.timeNext = static_cast<int32_t>(now - 5);
  ASSERT_EQ(CTradeSvcQoc2::SetTDate(d, 0, r, 0), 1);
  int accType = -1;
  ASSERT_EQ(CTradeSvcQoc2::CheckNextTDate(d, now, &accType), 1);
  EXPECT_EQ(accType, 1);
  QOV_TDATE tdate{};
  ASSERT_TRUE(QOVGetTDate("SVC1", 0, &tdate));
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 11;
  t.tm_mday = 17;  // dateNext
  t.tm_isdst = 0;
  EXPECT_EQ(tdate.tDate, std::mktime(&t));
  CTradeMarketDate e;
  ASSERT_TRUE(m_svc.GetTDate(0, false, &e));
  EXPECT_GE(e.adjustTime, now);
  EXPECT_LT(e.adjustTime, now + 60);
  EXPECT_EQ(CTradeSvcQoc2::CheckNextTDate(d, now + 61, &accType), 1);
}

// The login's trading dates wait an hour before their type is asked for again, also when the
// login service refuses them (a service without an id there).
TEST_F(TradeSvcQoc2Test, TheLoginsDatesAreAskedForAgainAfterAnHour) {
  CTradeSvcQoc2::CTradeData& d = *m_svc.GetTradeData();
  for (const char* service : {"SVC1", ""}) {
    d.serviceId = service;
    {
      std::lock_guard<std::mutex> g(d.dateLock);
      d.marketDates.clear();
    }
    auto* login = new CFakeLogin;
    login->dates->markets.emplace_back(0, Dates(1));
    const std::time_t before = std::time(nullptr);
    EXPECT_EQ(m_svc.HandleLoginTDates(login), 1);
    login->Release();
    CTradeMarketDate e;
    ASSERT_TRUE(m_svc.GetTDate(0, false, &e)) << service;
    EXPECT_GE(e.refreshTime, before + 3600) << service;
    EXPECT_LE(e.refreshTime, std::time(nullptr) + 3600) << service;
    int accType = -1;
    EXPECT_EQ(CTradeSvcQoc2::CheckNextTDate(d, std::time(nullptr) + 1, &accType), 0)
        << service << ": nothing is asked for on the next poll";
    EXPECT_EQ(CTradeSvcQoc2::CheckNextTDate(d, e.refreshTime, &accType), 1) << service;
    EXPECT_EQ(accType, 1);
  }
}

// A stop while a holding query waits ends the wait: the thread ends with nothing stored.
TEST_F(TradeSvcQoc2Test, StoppingWhileAQueryWaitsEndsTheThread) {
  m_object->accounts = {Qoc2Account(1, "A1")};
  m_object->stockHoldings["A1"] = {"2330"};
  m_object->holdQueries = true;
  ASSERT_EQ(m_svc.StartProcTradeData(nullptr), 1);
  ASSERT_TRUE(PumpUntil([&] {
    std::lock_guard<std::mutex> g(m_object->lock);
    return !m_object->holdingInfos.empty();
  }));
  const auto data = m_svc.GetTradeData();
  ASSERT_EQ(m_svc.StopThread(), 1);
  EXPECT_FALSE(data->threadRunning);
  EXPECT_EQ(Holding("A1", 1), "(none)");
}

}  // namespace
