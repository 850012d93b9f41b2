// The quick report pane's query sources on a pane double and a service object of the test's:
// the queries they send, the rows of an answer, single orders merged from trade notices, the
// legs of two-leg futures records, sorting, check marks and the cell rules.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "qo/quicktrade/QuickQuerySources.h"
#include "qo/quicktrade/QuickQueryPaneDouble.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/ReportColumns.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRow.h"
#include "win/HResult.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/WinApp.h"

namespace quick_query_source_test {

// Tests the quick report sources without a broker: reference-counted doubles play the proxy's
// service object, its answers and its record lists. A test installs a market's source pair on two
// grids, sets a maker function per request kind, and lets a source send its query; the service
// records the request and builds the answer, which the source reads once the request is no longer
// busy. Notices take the shorter path of a single-order request whose answer is merged into the
// rows already held. The last tests check the column, sort key and button rules, mostly without
// any window.
template <class T>
class CRef : public T {
 public:
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    // The result of the decrement is kept in a local, as the object may be gone by the time the
    // count is returned.
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

 private:
  // Starts at 1, so whoever creates an object owns a reference. A maker that returns a new answer
  // hands that reference to the caller; the fixture gives up its own for the service in TearDown.
  std::atomic<ULONG> m_refs{1};
};

// Copies at most N - 1 characters and writes no terminator of its own for longer text, so the
// field must be zeroed beforehand, as the value-initialized records here are.
template <std::size_t N>
void Put(char (&field)[N], const std::string& text) {
  std::strncpy(field, text.c_str(), N - 1);
}

// Records kept in a vector and merged by order number (and match id), as the proxy merges.
template <class Record>
class CRecords : public CRef<ITSResultRecords> {
 public:
  using KeyOf = std::function<std::string(const Record&)>;
  CRecords(std::vector<Record> records, KeyOf key) : m_records(std::move(records)), m_key(key) {}
  int GetCount() override { return static_cast<int>(m_records.size()); }
  const void* GetRecord(int i) override {
    // An index outside the list gives null.
    return i >= 0 && i < GetCount() ? &m_records[static_cast<size_t>(i)] : nullptr;
  }
  int GetRecordSize() override { return sizeof(Record); }
  // A known key is overwritten in place and keeps its index; a new one is appended. With {A1, A2},
  // merging A2 returns 1 and not new, merging N1 returns 2 and new. That N1 appears as the top row
  // is the source's doing, not the list's.
  int MergeRecord(const void* record, BOOL* isNew) override {
    const Record& r = *static_cast<const Record*>(record);
    for (size_t i = 0; i < m_records.size(); ++i) {
      if (m_key(m_records[i]) != m_key(r)) continue;
      m_records[i] = r;
      *isNew = FALSE;
      return static_cast<int>(i);
    }
    m_records.push_back(r);  // may move the records: a source keeping pointers reads freed memory
    *isNew = TRUE;
    return GetCount() - 1;
  }
  int GetSkippedCount() override { return 0; }

 private:
  std::vector<Record> m_records;
  KeyOf m_key;
};

std::string OrderKey(const NXP_QUERYORDER_RECORD& r) { return r.szOrderNo; }
// One order can have several matches, so the order number alone would fold them together: A1|M1
// and A1|M2 stay apart.
std::string MatchKey(const NXP_QUERYMATCH_RECORD& r) {
  return std::string(r.szOrderNo) + "|" + r.szMatchID;
}

class COrderMatch : public CRef<ITSResultQueryOrderMatch> {
 public:
  // When false, GetOrder returns null, the answer for an order that was not found.
  bool found = true;
  NXP_QUERYORDER_RECORD order{};
  std::vector<NXP_QUERYMATCH_RECORD> matches;
  const NXP_QUERYORDER_RECORD* GetOrder() override { return found ? &order : nullptr; }
  int GetMatchCount() override { return static_cast<int>(matches.size()); }
  // The index is not checked; it must be below GetMatchCount.
  const NXP_QUERYMATCH_RECORD* GetMatch(int i) override { return &matches[static_cast<size_t>(i)]; }
};

class CAnswer : public CRef<ITSResult> {
 public:
  // Takes over the creator's reference to the typed result and releases it in the destructor. A
  // refusal passes null here.
  CAnswer(int code, int kind, ITSUnknown* typed) : m_code(code), m_kind(kind), m_typed(typed) {}
  ~CAnswer() override {
    if (m_typed) m_typed->Release();
  }
  int GetResultCode() override { return m_code; }
  LPCSTR GetErrorCode() override { return ""; }
  LPCSTR GetDescription() override { return ""; }
  LPCSTR GetAnswer() override { return ""; }
  HRESULT GetTypedResult(int kind, ITSUnknown** result) override {
    *result = nullptr;
    // The out pointer is already null at this point, so asking for another kind, or asking a
    // refusal for its records, fails without leaving a stray pointer.
    if (kind != m_kind || !m_typed) return E_FAIL;
    // The caller gets a reference of its own, while the answer keeps the one it was created with.
    m_typed->AddRef();
    *result = m_typed;
    return S_OK;
  }

 private:
  int m_code, m_kind;
  ITSUnknown* m_typed;
};

// The service object: an answer per request kind, and what it was asked.
class CService : public CRef<ITSObject> {
 public:
  // A maker runs anew for each request of its kind and is given the raw request record, so it can
  // answer by order number.
  std::map<int, std::function<ITSResult*(const void*)>> answers;
  struct Asked {
    int kind;
    std::vector<char> record;
  };
  // Returns a copy made under the lock, so the caller can read it while another request is being
  // recorded.
  std::vector<Asked> Seen() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_seen;
  }
  HRESULT GetConfig(ITSConfig** c) override {
    *c = nullptr;
    return E_FAIL;
  }
  HRESULT GetState(int* s) override {
    *s = 2;
    return S_OK;
  }
  HRESULT SetState(int) override { return S_OK; }
  HRESULT SetUserInfo(const NXP_USER_INFO*) override { return S_OK; }
  HRESULT ClearAccounts() override { return S_OK; }
  HRESULT AddAccount(const NXP_ACCOUNT_RECORD*) override { return S_OK; }
  HRESULT UpdateAccount(const NXP_ACCOUNT_RECORD*) override { return S_OK; }
  int GetAccCount() override { return 0; }
  BOOL GetAccount(int, NXP_ACCOUNT_RECORD*) override { return FALSE; }
  HRESULT AddCA(const NXP_CA_RECORD*) override { return S_OK; }
  BOOL GetCAInfo(int, NXP_CA_RECORD*) override { return FALSE; }
  BOOL GetCAInfoByType(int, NXP_CA_RECORD*) override { return FALSE; }
  HRESULT Execute(int kind, const void* record, int size, const NXP_ACCOUNT_INFO*, int,
                  ITSResult** result) override {
    // The maker is copied out under the lock but called after it is released. A maker that itself
    // took the lock, say through Seen, would otherwise block forever, as std::mutex is not
    // recursive.
    std::function<ITSResult*(const void*)> answer;
    {
      std::lock_guard<std::mutex> lock(m_lock);
      const char* p = static_cast<const char*>(record);
      // Keeps the bytes of the request, because the caller's record need not outlive the call.
      m_seen.push_back({kind, std::vector<char>(p, p + size)});
      // A kind without a maker gets an answer with the code for not supported, while the call
      // itself still returns S_OK: a refusal lies in the result code, not in the HRESULT.
      if (auto it = answers.find(kind); it != answers.end()) answer = it->second;
    }
    *result = answer ? answer(record) : new CAnswer(NXP_RESULT_NOT_SUPPORTED, 0, nullptr);
    return S_OK;
  }

 private:
  std::mutex m_lock;
  std::vector<Asked> m_seen;
};

// Bit 1 of the actions decides whether the order is working. With 1 or 3 it has state 10 and all 2
// lots remaining; with 0 it has state 50, 2 lots matched and none remaining.
NXP_QUERYORDER_RECORD StockOrder(const char* no, int side = 'B', int actions = 1) {
  NXP_QUERYORDER_RECORD r{};
  Put(r.szAccount, "S1");
  Put(r.szSymbol, "2330");
  Put(r.szOrderNo, no);
  r.nSide = side;
  r.dPrice = 600;
  r.nQtyOriginal = r.nQtyCurrent = r.nQtyRemain = 2;
  r.nActions = actions;
  r.nState = actions & 1 ? 10 : 50;
  if (!(actions & 1)) r.nQtyMatched = 2, r.nQtyRemain = 0;
  r.nCond = 'R';
  r.nCreateDate = 20261218;
  r.nCreateTime = 90000;
  return r;
}

NXP_QUERYMATCH_RECORD StockMatch(const char* no, const char* id) {
  NXP_QUERYMATCH_RECORD m{};
  Put(m.szAccount, "S1");
  Put(m.szSymbol, "2330");
  Put(m.szOrderNo, no);
  Put(m.szMatchID, id);
  m.nSide = 'B';
  m.dPrice = 600;
  m.nQty = 1;
  return m;
}

// An empty second symbol makes a one-leg order with side 0; otherwise the second leg sells against
// the buying first leg.
NXP_TFX_QUERYORDER_RECORD FutOrder(const char* no, const char* leg2) {
  NXP_TFX_QUERYORDER_RECORD r{};
  r.order = StockOrder(no);
  Put(r.order.szAccount, "F1");
  Put(r.order.szSymbol, "TXFA7");
  Put(r.szSymbol2, leg2);
  r.nSide2 = leg2[0] ? 'S' : 0;
  return r;
}

NXP_ACCOUNT_RECORD Account(const char* id, int kind) {
  NXP_ACCOUNT_RECORD a{};
  Put(a.szAccount, id);
  a.nAccType = kind;
  return a;
}

using CPaneDouble = CQuickQueryPaneDouble;

class QuickQuerySourceTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    // The same service id that Notice writes and that the pane double gives to orders without one.
    DealMgr()->SetActService("TS1");
    pane.service = service;
    pane.account = Account("S1", 1);
    ASSERT_TRUE(pane.CreateTop(0, 0, 600, 400));
    // The grids start without columns; Install adds them, because they differ from market to
    // market.
    for (int i = 0; i < 2; ++i)
      ASSERT_EQ(grids[i].CreateReport(&pane, i ? kQuickMatchGridId : kQuickOrderGridId,
                                      CRect(0, i * 200, 600, i * 200 + 200), 32, 16, 74,
                                      WS_CHILD | WS_VISIBLE),
                1);
  }
  void TearDown() override {
    // The slots themselves are emptied later, by the pane's destructor, so running requests are
    // waited for here.
    for (ITSRequest* r : pane.slots)
      if (r) PumpUntil([r] { return !r->IsBusy(); });
    // The sources hold pointers to the grids and the pane, so they go first.
    pair = {};
    for (auto& g : grids) g.DestroyWindow();
    pane.DestroyWindow();
    // Gives up the creator's reference only. Requests left in the pane's slots may still hold the
    // service, which deletes itself when the last reference goes.
    service->Release();
    resources.Unload();
  }
  // The market's pair with its grids' columns.
  void Install(int market) {
    for (int i = 0; i < 2; ++i) {
      const auto columns = GetQuickQueryColumns(market, i == 1);
      ASSERT_TRUE(BuildReportColumns(&grids[i], columns.data(), static_cast<int>(columns.size())));
    }
    // Replaces an earlier pair, so a test that loops over cases starts each one with new sources
    // and no rows or marks of the case before.
    pair = MakeQuickQueryPair(market, &grids[0], &grids[1], &pane);
    ASSERT_TRUE(pair.orders && pair.matches);
  }
  // The cast reaches members the tests need beyond the pair's base type, such as RecordAt and
  // CollectChecked.
  CQuickRecordSource* Orders() { return dynamic_cast<CQuickRecordSource*>(pair.orders.get()); }
  CQuickRecordSource* Matches() { return dynamic_cast<CQuickRecordSource*>(pair.matches.get()); }
  // A full query of the source answered with these records.
  template <class Record>
  void Answer(int kind, std::vector<Record> records, std::function<std::string(const Record&)> key,
              CQuickQuerySource* source, BOOL automatic = TRUE) {
    // Records and key are captured by value, and each query gets a fresh list. Orders merged into
    // one result therefore do not turn up in the next answer.
    service->answers[kind] = [records, key](const void*) {
      return new CAnswer(0, NXP_RESULT_RECORDS, new CRecords<Record>(records, key));
    };
    ASSERT_TRUE(source->Query(automatic));
    // The slot is read after Query, which puts the request there: 1 for matches, 0 for orders.
    ITSRequest* r = pane.slots[source->IsMatchSource() ? 1 : 0];
    ASSERT_TRUE(PumpUntil([r] { return !r->IsBusy(); }));
    ASSERT_TRUE(source->OnQueryResult());
  }
  void AnswerStockOrders(std::vector<NXP_QUERYORDER_RECORD> records) {
    ASSERT_NO_FATAL_FAILURE(
        Answer<NXP_QUERYORDER_RECORD>(NXP_REQ_QUERY_ORDER, records, OrderKey, pair.orders.get()));
  }
  // The single-order query answers this order (and matches).
  void AnswerOne(const NXP_QUERYORDER_RECORD& order, std::vector<NXP_QUERYMATCH_RECORD> m = {},
                 bool found = true) {
    // The maker ignores the order number asked for and gives the same order each time. A test with
    // several ids needs a maker of its own that reads the request.
    service->answers[NXP_REQ_QUERY_ORDER_DETAIL] = [order, m, found](const void*) {
      auto* answer = new COrderMatch;
      answer->found = found;
      answer->order = order;
      answer->matches = m;
      return new CAnswer(0, NXP_RESULT_ORDER_MATCH, answer);
    };
  }
  static TRADE_NOTIFY_RECORD Notice(const char* no) {
    TRADE_NOTIFY_RECORD n{};
    Put(n.szServiceID, "TS1");
    Put(n.szAccount, "S1");
    n.nAccType = 1;
    Put(n.one.szOrderNo, no);
    return n;
  }
  // The order numbers of the grid rows, top down.
  std::vector<std::string> Shown(CQuickQuerySource* source) {
    // Goes by grid row, so a two-leg order contributes its number twice.
    std::vector<std::string> out;
    for (int row = 0; row < source->GetRowCount(); ++row)
      out.push_back(source->GetOrderAt(row).m_strOrderNo);
    return out;
  }
  // The grid's own count, checked beside the source's row count so that a grid left behind by its
  // source is noticed.
  int GridRows(int i) { return grids[i].GetRows()->GetCount(); }

  CResourceLibrary resources;
  CWinApp app{"QOZ"};
  CService* service = new CService;
  CPaneDouble pane;
  CQotReportCtrl grids[2];
  CQuickQueryPair pair;
};

using Strings = std::vector<std::string>;

TEST_F(QuickQuerySourceTest, AQueryAsksForItsMarketsRecordOnlyWithAnAccountOfThatMarket) {
  struct Case {
    int market;
    BOOL match;
    int accountKind;
    int requestKind;  // 0: no request
    int tradeType;
  };
  // The account kind must fit the market for a request to go out. Stock matches accept kind 4 as
  // well, with the trade type transformed, and Hong Kong matches go out even with kind 0, while
  // futures matches with kind 3 send nothing.
  const Case cases[] = {
      {kAdapterStock, FALSE, 1, NXP_REQ_QUERY_ORDER, 4},
      {kAdapterStock, FALSE, 2, 0, 0},  // a futures account while the stock pair is shown
      {kAdapterStock, TRUE, 4, NXP_REQ_QUERY_MATCH, COrderUtil::Transform(4)},
      {kAdapterFutOpt, FALSE, 2, NXP_REQ_TFX_QUERY_ORDER, 8},
      {kAdapterFutOpt, TRUE, 3, 0, 0},
      {kAdapterHK, FALSE, 3, NXP_REQ_HK_QUERY_ORDER, 99},
      {kAdapterHK, TRUE, 0, NXP_REQ_HK_QUERY_MATCH, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.market << (c.match ? " matches" : " orders") << " kind " << c.accountKind);
    ASSERT_NO_FATAL_FAILURE(Install(c.market));
    pane.account = Account("A1", c.accountKind);
    // The sent list grows over all cases, so each case compares with the count before its own
    // query.
    const size_t before = pane.sent.size();
    CQuickQuerySource* source = c.match ? pair.matches.get() : pair.orders.get();
    EXPECT_EQ(source->Query(TRUE), c.requestKind != 0);
    if (!c.requestKind) {
      EXPECT_EQ(pane.sent.size(), before);
      continue;
    }
    ASSERT_EQ(pane.sent.size(), before + 1);
    EXPECT_EQ(pane.sent.back(), c.match ? 1 : 0) << "the answer's lParam names the grid";
    ITSRequest* r = pane.slots[c.match ? 1 : 0];
    // The service records the request while it is being executed; only after it has ended is the
    // last entry sure to be this one.
    ASSERT_TRUE(PumpUntil([r] { return !r->IsBusy(); }));
    const auto seen = service->Seen().back();
    EXPECT_EQ(seen.kind, c.requestKind);
    // Futures requests use a record of their own, in which nTDate carries the automatic flag; the
    // other markets carry it in nFlag. The bytes are copied into a typed record rather than cast,
    // as the vector promises no such type.
    if (c.market == kAdapterFutOpt) {
      NXP_TFX_QUERY_INFO info;
      std::memcpy(&info, seen.record.data(), sizeof info);
      EXPECT_EQ(info.nTradeType, c.tradeType);
      EXPECT_EQ(info.nTDate, 1) << "the automatic flag";
    } else {
      NXP_QUERY_INFO info;
      std::memcpy(&info, seen.record.data(), sizeof info);
      EXPECT_EQ(info.nTradeType, c.tradeType);
      EXPECT_EQ(info.nFlag, 1);
      if (c.market == kAdapterStock) {
        EXPECT_GT(info.nTDate, 20000101) << "a yyyymmdd date";
      }
    }
  }
}

TEST_F(QuickQuerySourceTest, OnlyTheUsersOwnQueryAsksTheOtherPanesToRequeryAndAFailureKeepsRows) {
  ASSERT_NO_FATAL_FAILURE(Install(kAdapterStock));
  ASSERT_NO_FATAL_FAILURE(Answer<NXP_QUERYORDER_RECORD>(NXP_REQ_QUERY_ORDER,
                                                        {StockOrder("A1"), StockOrder("A2")},
                                                        OrderKey, pair.orders.get(), FALSE));
  EXPECT_EQ(pane.requeries, std::vector<int>{1});
  EXPECT_EQ(GridRows(0), 2);
  // A full answer replaces the rows rather than merging with them: A2 is gone afterwards.
  ASSERT_NO_FATAL_FAILURE(AnswerStockOrders({StockOrder("A1")}));
  EXPECT_EQ(pane.requeries, std::vector<int>{1}) << "an automatic query tells nobody";
  EXPECT_EQ(Shown(pair.orders.get()), Strings{"A1"});

  service->answers[NXP_REQ_QUERY_ORDER] = [](const void*) { return new CAnswer(8200, 0, nullptr); };
  // Query succeeds because the request could be sent; the refusal with code 8200 only shows when
  // the result is read.
  ASSERT_TRUE(pair.orders->Query(FALSE));
  ASSERT_TRUE(PumpUntil([&] { return !pane.slots[0]->IsBusy(); }));
  EXPECT_FALSE(pair.orders->OnQueryResult());
  EXPECT_EQ(Shown(pair.orders.get()), Strings{"A1"}) << "a refused answer leaves the rows";
  // This query was the user's own too, but as it failed the other panes are not asked to follow.
  EXPECT_EQ(pane.requeries.size(), 1u);

  pane.hasAccount = false;
  EXPECT_FALSE(pair.orders->Query(FALSE));
}

// The check: a single-order answer merges without duplicates.
TEST_F(QuickQuerySourceTest, ASingleOrderAnswerMergesIntoTheRowsWithoutDuplicates) {
  struct Case {
    const char* name;
    NXP_QUERYORDER_RECORD answer;
    bool openOnly;
    BOOL merged;
    Strings rows;
    bool a1Checked;
  };
  // Still a working order, with 1 of its 2 lots matched, so it may keep its mark.
  NXP_QUERYORDER_RECORD changed = StockOrder("A1");
  changed.nQtyMatched = 1;
  changed.nQtyRemain = 1;
  const Case cases[] = {
      {"a new order goes on top", StockOrder("N1"), false, TRUE, {"N1", "A1", "A2"}, true},
      {"a changed working order keeps its row and mark", changed, false, TRUE, {"A1", "A2"}, true},
      {"an order already there stays once", StockOrder("A1"), false, TRUE, {"A1", "A2"}, true},
      {"a done order loses its mark", StockOrder("A1", 'B', 0), false, TRUE, {"A1", "A2"}, false},
      {"a done new order with open orders only",
       StockOrder("N2", 'B', 0),
       true,
       FALSE,
       {"A1", "A2"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Install(kAdapterStock));
    pane.openOnly = c.openOnly;
    ASSERT_NO_FATAL_FAILURE(AnswerStockOrders({StockOrder("A1"), StockOrder("A2", 'S')}));
    // The first flag takes the buy orders and the second would take the sell orders: A1 gets the
    // mark, A2 does not.
    pair.orders->CheckRows(TRUE, FALSE, 0);  // the buy orders
    ASSERT_TRUE(pair.orders->IsRowChecked(0));
    ASSERT_FALSE(pair.orders->IsRowChecked(1));
    AnswerOne(c.answer);
    const TRADE_NOTIFY_RECORD notice = Notice(c.answer.szOrderNo);
    // In the last case the service does find the order, but it is done and the pane shows open
    // orders only, so nothing is merged and the call answers FALSE.
    EXPECT_EQ(pair.orders->RefreshOrder(&notice), c.merged);
    EXPECT_EQ(Shown(pair.orders.get()), c.rows);
    EXPECT_EQ(GridRows(0), static_cast<int>(c.rows.size()));
    // A new order on top moves A1 from row 0 to row 1. The mark has to move with the order; one
    // kept by row number would end up on N1.
    const int a1 = c.rows[0] == "A1" ? 0 : 1;
    EXPECT_EQ(pair.orders->IsRowChecked(a1), c.a1Checked);
    EXPECT_EQ(pane.namedAccounts.back(), "S1") << "the notice's account is asked for";
    // The order number went to the proxy as the one order to read.
    NXP_QUERY_INFO asked;
    std::memcpy(&asked, service->Seen().back().record.data(), sizeof asked);
    EXPECT_STREQ(asked.szOrderNo, c.answer.szOrderNo);
  }
}

TEST_F(QuickQuerySourceTest, AListNoticeMergesEachKnownIdOnceAndSortsAgain) {
  ASSERT_NO_FATAL_FAILURE(Install(kAdapterStock));
  ASSERT_NO_FATAL_FAILURE(AnswerStockOrders({StockOrder("A1"), StockOrder("A2")}));
  service->answers[NXP_REQ_QUERY_ORDER_DETAIL] = [](const void* record) {
    const auto* info = static_cast<const NXP_QUERY_INFO*>(record);
    // One refused id in the middle must not stop the ids after it from being merged.
    if (std::string(info->szOrderNo) == "X9") return new CAnswer(8200, 0, nullptr);
    auto* answer = new COrderMatch;
    answer->order = StockOrder(info->szOrderNo);
    return new CAnswer(0, NXP_RESULT_ORDER_MATCH, answer);
  };
  TRADE_NOTIFY_RECORD notice = Notice("");
  // N1 is new the first time and already there the second, X9 is refused and A2 is known, so the
  // two rows grow by just one.
  const char* ids[] = {"N1", "X9", "A2", "N1"};
  notice.list.nCount = 4;
  for (int i = 0; i < 4; ++i) Put(notice.list.szIDs[i], ids[i]);
  int sorts = 0;
  pane.onMessage = [&sorts](CRecordingWnd&, UINT msg, WPARAM, LPARAM l, LRESULT*) {
    if (msg == WM_NOTIFY &&
        reinterpret_cast<NMHDR*>(l)->code == static_cast<UINT>(kQuickSortNotify))
      ++sorts;
    return false;
  };
  EXPECT_TRUE(pair.orders->RefreshOrders(&notice));
  EXPECT_EQ(Shown(pair.orders.get()), (Strings{"N1", "A1", "A2"}));
  // One sort serves the whole list; four ids do not cause four.
  EXPECT_EQ(sorts, 1) << "the sort-order notification goes again";

  // A count beyond the record's six ids reads no further than they.
  notice.list.nCount = 1000;
  EXPECT_TRUE(pair.orders->RefreshOrders(&notice));
  // The two places after the four ids set here are empty in the zeroed notice, and they add no row
  // either.
  EXPECT_EQ(GridRows(0), 3);
}

TEST_F(QuickQuerySourceTest, TheMatchGridAddsEachMatchOfANoticeOnce) {
  ASSERT_NO_FATAL_FAILURE(Install(kAdapterStock));
  ASSERT_NO_FATAL_FAILURE(Answer<NXP_QUERYMATCH_RECORD>(
      NXP_REQ_QUERY_MATCH, {StockMatch("A1", "M1")}, MatchKey, pair.matches.get()));
  // M1 is already in the grid and M2 is not, so the answer must add one row, not two.
  AnswerOne(StockOrder("A1"), {StockMatch("A1", "M1"), StockMatch("A1", "M2")});
  const TRADE_NOTIFY_RECORD notice = Notice("A1");
  EXPECT_TRUE(pair.matches->RefreshOrder(&notice));
  EXPECT_EQ(GridRows(1), 2);
  EXPECT_EQ(pair.matches->GetOrderAt(0).m_strMatchID, "M2") << "new matches on top";
  // The second pass finds both matches known and adds none.
  EXPECT_TRUE(pair.matches->RefreshOrder(&notice));
  EXPECT_EQ(GridRows(1), 2);
  NXP_QUERY_INFO asked;
  std::memcpy(&asked, service->Seen().back().record.data(), sizeof asked);
  EXPECT_EQ(asked.nFlag, 2) << "the matches of the order are asked for";
  // A header click on a match grid never changes marks: it has no check column.
  EXPECT_EQ(pair.matches->GetCheckColumn(), 9);
  EXPECT_EQ(grids[1].GetColumns()->Find(9), nullptr);
  EXPECT_FALSE(pair.matches->IsRowChecked(0));
}

TEST_F(QuickQuerySourceTest, ATwoLegFuturesRecordShowsTwoRowsWithOneMarkAndIsCollectedOnce) {
  ASSERT_NO_FATAL_FAILURE(Install(kAdapterFutOpt));
  pane.account = Account("F1", 2);
  // Overrides the state with 90 and sets an error code, which would mark a refused order in the
  // stock grid; the end of this test shows that futures orders get no error cell from it.
  NXP_TFX_QUERYORDER_RECORD refused = FutOrder("F02", "");
  refused.order.nState = 90;
  Put(refused.order.szCode, "E101");
  ASSERT_NO_FATAL_FAILURE(Answer<NXP_TFX_QUERYORDER_RECORD>(
      NXP_REQ_TFX_QUERY_ORDER, {FutOrder("F01", "TXFB7"), refused},
      [](const NXP_TFX_QUERYORDER_RECORD& r) { return std::string(r.order.szOrderNo); },
      pair.orders.get()));
  auto* orders = Orders();
  // Two records make three rows: F01 takes one for each leg and F02 takes one.
  ASSERT_EQ(GridRows(0), 3);
  int leg = -1;
  ASSERT_NE(orders->RecordAt(1, &leg), nullptr);
  EXPECT_EQ(leg, 1);
  EXPECT_EQ(Shown(orders), (Strings{"F01", "F01", "F02"}));
  // The position counts records, not rows: rows 0 and 1 both belong to record 0, row 2 to record
  // 1.
  EXPECT_EQ(orders->GetRowPosition(1), 0);
  EXPECT_EQ(orders->GetRowPosition(2), 1);

  orders->CheckRows(TRUE, TRUE, 0);
  EXPECT_TRUE(orders->IsRowChecked(0));
  EXPECT_TRUE(orders->IsRowChecked(1)) << "both legs share the mark";
  std::vector<CQuickCheckedOrder> checked;
  ASSERT_TRUE(orders->CollectChecked(checked));
  // The two-leg order is collected with its first row only, so an action on the checked orders
  // takes it once.
  ASSERT_EQ(checked.size(), 2u);
  EXPECT_EQ(checked[0].nRow, 0);
  EXPECT_EQ(checked[1].nRow, 2);

  // Only the first leg's check box is live; a click on the second's changes nothing.
  XTP_NM_REPORTRECORDITEM nm{};
  nm.pColumn = grids[0].GetColumns()->Find(1);
  // The grid is virtual: one shared record serves all rows, and PrepareItem fills its item for the
  // row in pRow. The item's state therefore holds only for the row prepared last, which is why it
  // is prepared again before row 0 is looked at.
  nm.pItem = grids[0].GetRecords()->GetVirtualRecord()->GetItem(1);
  nm.pRow = grids[0].GetRows()->GetAt(1);
  orders->PrepareItem(&nm);
  EXPECT_FALSE(nm.pItem->IsEditable());
  EXPECT_FALSE(nm.pItem->IsChecked());
  orders->HitItemButton(&nm, nullptr);
  EXPECT_TRUE(orders->IsRowChecked(0));
  nm.pRow = grids[0].GetRows()->GetAt(0);
  orders->PrepareItem(&nm);
  EXPECT_TRUE(nm.pItem->IsEditable());
  EXPECT_TRUE(nm.pItem->IsChecked());
  // The click on the first leg clears the mark of the whole order, so the second leg's row reads
  // as unchecked.
  orders->HitItemButton(&nm, nullptr);
  EXPECT_FALSE(orders->IsRowChecked(1));
  for (int column : {10, -1})
    EXPECT_FALSE(orders->IsErrorCell(column, 2)) << "futures orders have no error cells";
}

TEST_F(QuickQuerySourceTest, SortingOrdersTheRowsByTheColumnAndNoDirectionShowsResultOrder) {
  ASSERT_NO_FATAL_FAILURE(Install(kAdapterFutOpt));
  pane.account = Account("F1", 2);
  NXP_TFX_QUERYORDER_RECORD mid = FutOrder("M1", ""), dear = FutOrder("D1", "TXFB7"),
                            cheap = FutOrder("C1", "");
  mid.order.dPrice = 10;
  dear.order.dPrice = 100;
  cheap.order.dPrice = 9.5;
  ASSERT_NO_FATAL_FAILURE(Answer<NXP_TFX_QUERYORDER_RECORD>(
      NXP_REQ_TFX_QUERY_ORDER, {mid, dear, cheap},
      [](const NXP_TFX_QUERYORDER_RECORD& r) { return std::string(r.order.szOrderNo); },
      pair.orders.get()));
  CXTPReportColumn* price = grids[0].GetColumns()->Find(5);
  ASSERT_NE(price, nullptr);
  ASSERT_EQ(pair.orders->SetSortColumn(price), 1);
  EXPECT_EQ(pair.orders->GetSortColumn(), 5);
  price->SetSortIncreasing(FALSE);
  // Sorting goes by the columns in the grid's sort order. Setting the sort column is not enough,
  // as emptying this list below brings back the order of the answer.
  grids[0].GetColumns()->GetSortOrder()->Add(price);
  NMHDR nm{};
  pair.orders->Sort(&nm);
  EXPECT_EQ(Shown(pair.orders.get()), (Strings{"D1", "D1", "M1", "C1"}))
      << "10 above 9.5, and the legs follow their record";
  // Positions follow the sorted records: M1 came first in the answer but is now the second record,
  // so its row 2 has position 1.
  EXPECT_EQ(pair.orders->GetRowPosition(2), 1);
  EXPECT_EQ(GridRows(0), 4);

  grids[0].GetColumns()->GetSortOrder()->Clear();
  pair.orders->Sort(&nm);
  EXPECT_EQ(Shown(pair.orders.get()), (Strings{"M1", "D1", "D1", "C1"}));
}

TEST_F(QuickQuerySourceTest, HongKongOrdersStandWorkingFirstNewestFirstAndANoticeQueriesAgain) {
  ASSERT_NO_FATAL_FAILURE(Install(kAdapterHK));
  pane.account = Account("H1", 3);
  // State 10 makes a working order and state 50 a done one; the time alone decides among the
  // working ones.
  auto hk = [](const char* no, int state, int time) {
    NXP_QUERYORDER_RECORD r = StockOrder(no);
    r.nState = state;
    r.nCreateTime = time;
    return r;
  };
  ASSERT_NO_FATAL_FAILURE(Answer<NXP_QUERYORDER_RECORD>(
      NXP_REQ_HK_QUERY_ORDER,
      {hk("D1", 50, 100000), hk("W1", 10, 90000), hk("W2", 10, 93000), hk("W3", 10, 93000)},
      OrderKey, pair.orders.get()));
  // D1 has the latest time, 100000, but stands last because it is done. W2 and W3 share 93000 and
  // keep the order in which they were answered.
  EXPECT_EQ(Shown(pair.orders.get()), (Strings{"W2", "W3", "W1", "D1"}));
  // Without a service setting listing its market an order cannot be acted on.
  EXPECT_EQ(pair.orders->GetOrderAt(0).m_nActions, 0);

  const size_t asked = service->Seen().size();
  const TRADE_NOTIFY_RECORD notice = Notice("W1");
  // A Hong Kong notice is not merged as a single order; it starts a full query, so the request has
  // to be waited for.
  EXPECT_TRUE(pair.orders->RefreshOrder(&notice));
  // A list notice answers FALSE and sends nothing, which is why the service has seen exactly one
  // more request below.
  EXPECT_FALSE(pair.orders->RefreshOrders(nullptr));
  ASSERT_TRUE(PumpUntil([&] { return !pane.slots[0]->IsBusy(); }));
  ASSERT_EQ(service->Seen().size(), asked + 1);
  EXPECT_EQ(service->Seen().back().kind, NXP_REQ_HK_QUERY_ORDER) << "a full query";
}

TEST_F(QuickQuerySourceTest, AStockOrdersStatusIsAnErrorCellOnlyWhenTheBrokerRefusedIt) {
  ASSERT_NO_FATAL_FAILURE(Install(kAdapterStock));
  NXP_QUERYORDER_RECORD refused = StockOrder("X1", 'B', 0);
  // State 90 together with a code makes the status in column 12 an error cell; the other columns
  // of the row stay ordinary.
  refused.nState = 90;
  Put(refused.szCode, "E101");
  ASSERT_NO_FATAL_FAILURE(AnswerStockOrders({refused, StockOrder("N1")}));
  EXPECT_TRUE(pair.orders->IsErrorCell(12, 0));
  EXPECT_FALSE(pair.orders->IsErrorCell(11, 0));
  EXPECT_FALSE(pair.orders->IsErrorCell(12, 1));
  EXPECT_FALSE(pair.orders->IsErrorCell(12, 5)) << "a row that does not resolve";
  // A row past the end yields an empty order rather than a failure.
  EXPECT_TRUE(pair.orders->GetOrderAt(5).m_strOrderNo.empty());
  // Mode 1 marks the open orders, whatever their side.
  pair.orders->CheckRows(FALSE, FALSE, 1);
  EXPECT_FALSE(pair.orders->IsRowChecked(0));
  EXPECT_TRUE(pair.orders->IsRowChecked(1));
}

TEST_F(QuickQuerySourceTest, ADoubleClickOnARefusedHongKongOrdersStatusShowsTheBrokersCodeAndText) {
  ASSERT_NO_FATAL_FAILURE(Install(kAdapterHK));
  pane.account = Account("H1", 3);
  NXP_QUERYORDER_RECORD refused = StockOrder("R1", 'B', 0);
  refused.nState = 90;
  Put(refused.szCode, "E205");
  Put(refused.szCodeMsg, "price out of range");
  ASSERT_NO_FATAL_FAILURE(Answer<NXP_QUERYORDER_RECORD>(
      NXP_REQ_HK_QUERY_ORDER, {refused, StockOrder("N1")}, OrderKey, pair.orders.get()));
  std::vector<win::ModalRequest> shown;
  // Each message box is recorded and answered with OK, so the test can count boxes as well as read
  // them.
  win::CModalScript boxes([&shown](const win::ModalRequest& r) {
    shown.push_back(r);
    return IDOK;
  });
  XTP_NM_REPORTRECORDITEM nm{};
  nm.pColumn = grids[0].GetColumns()->Find(16);
  ASSERT_NE(nm.pColumn, nullptr);
  nm.pRow = grids[0].GetRows()->GetAt(0);  // working orders stand first
  pair.orders->OnCellDblClick(&nm);
  EXPECT_TRUE(shown.empty()) << "a working order's status is no error cell";
  // The refused order came first in the answer but stands in row 1, below the working N1.
  nm.pRow = grids[0].GetRows()->GetAt(1);
  pair.orders->OnCellDblClick(&nm);
  ASSERT_EQ(shown.size(), 1u);
  // Only the parts after the colons are compared, so the test does not depend on the wording of
  // the captions.
  EXPECT_NE(shown[0].text.find(":E205\n"), std::string::npos) << shown[0].text;
  EXPECT_NE(shown[0].text.find(":price out of range"), std::string::npos) << shown[0].text;
  EXPECT_EQ(shown[0].flags & MB_ICONERROR, static_cast<UINT>(MB_ICONERROR));
}

TEST_F(QuickQuerySourceTest, ActionButtonsAreLiveByTheOrderAndAClickNamesTheLiveButtonsCommand) {
  ASSERT_NO_FATAL_FAILURE(Install(kAdapterStock));
  // The bits 3 are 1 and 2 together, so the first two buttons of A1 are live and the third, which
  // needs bit 4, is not. A2 has no bits and no live button.
  ASSERT_NO_FATAL_FAILURE(AnswerStockOrders({StockOrder("A1", 'B', 3), StockOrder("A2", 'B', 0)}));
  XTP_NM_REPORTRECORDITEM nm{};
  nm.pColumn = grids[0].GetColumns()->Find(3);
  nm.pItem = grids[0].GetRecords()->GetVirtualRecord()->GetItem(3);
  nm.pRow = grids[0].GetRows()->GetAt(0);
  nm.pt = {25, 9};
  pair.orders->PrepareItem(&nm);
  EXPECT_EQ(nm.pt.x, 25) << "preparing is no click";
  auto* cell = dynamic_cast<CQuickRecItemIconButton*>(nm.pItem);
  ASSERT_NE(cell, nullptr);
  CQuickButtonArray* buttons = cell->GetActions();
  ASSERT_EQ(buttons->GetSize(), 3);
  EXPECT_EQ(buttons->GetAt(0)->bEnabled, 1);
  EXPECT_EQ(buttons->GetAt(1)->bEnabled, 1);
  EXPECT_EQ(buttons->GetAt(2)->bEnabled, 0);
  // The button's rectangle is set by hand; the point (25, 9) lies within x 20 to 38 and y 0 to 18,
  // so the click falls on the second button.
  buttons->GetAt(1)->rc = CRect(20, 0, 38, 18);
  LRESULT result = 0;
  EXPECT_EQ(pair.orders->HitItemButton(&nm, &result), 6902);
  EXPECT_EQ(nm.pt.x, 6902) << "the command goes back in the notification";
  EXPECT_EQ(result, 1);
  // A done order's buttons are dead: a click under one names no command.
  nm.pRow = grids[0].GetRows()->GetAt(1);
  // The point must be set again, because the hit before wrote the command 6902 into its x.
  nm.pt = {25, 9};
  // Row 1 was not prepared beforehand, yet the shared buttons are dead afterwards: the hit brings
  // the cell up to date for its own row before it tests the point.
  EXPECT_EQ(pair.orders->HitItemButton(&nm, &result), 0);
  EXPECT_EQ(buttons->GetAt(1)->bEnabled, 0);
  // Message 1380 over a row that is not there finds no error cell.
  EXPECT_FALSE(pair.orders->HitTestError(12, CPoint(5, 390)));
}

// ---- The rules ----

TEST(QuickQueryRules, SortKeysTakeTheTypeOfTheColumnAndSomeColumnsHaveNone) {
  COrder o;
  o.m_strSymbol = "2330";
  o.m_dPrice = 12.5;
  o.m_nVolume = 5000;
  o.m_nCancelVol = 2000;
  o.m_nOrderTime = 1700000000;
  o.m_strOrderNo = "";
  o.m_strOrderNoFallback = "T7";
  o.m_nPriceType = 2;
  o.m_nSide = 'S';
  struct Case {
    int market;
    BOOL match;
    int column;
    TradeReportKey key;
  };
  // An empty key means the column does not sort. The volume key is 5000 - 2000 = 3000, and the
  // Hong Kong key "2_83" joins price type 2 with the side, 'S' being 83 as a number.
  const Case cases[] = {
      {kAdapterStock, FALSE, 0, std::string("T7")},  // the second reference when the first is empty
      {kAdapterStock, FALSE, 4, std::string("2330")},
      {kAdapterStock, FALSE, 7, 12.5},
      {kAdapterStock, FALSE, 9, int64_t{3000}},  // ordered less cancelled
      {kAdapterStock, FALSE, 13, TradeReportTime{1700000000}},
      {kAdapterHK, FALSE, 5, std::string("2_83")},
      {kAdapterStock, FALSE, 2, {}},  // the check column
      {kAdapterStock, FALSE, 3, {}},  // the action column
      {kAdapterStock, FALSE, 16, {}},
      {kAdapterStock, FALSE, 19, {}},
      {kAdapterFutOpt, FALSE, 14, {}},
      {kAdapterFutOpt, TRUE, 7, {}},
      {kAdapterHK, TRUE, 12, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.market << "/" << c.match << "/" << c.column);
    EXPECT_EQ(GetQuickSortKey(c.market, c.match, c.column, o), c.key);
  }
}

TEST(QuickQueryRules, CellButtonsAreLiveByTheOrdersActionBits) {
  struct Case {
    int market, column, button, actions, statusKind, tradeType;
    int command;  // 0: not live
  };
  // In the stock grid button 0 needs bit 1, button 1 bit 2 and button 2 bit 4, and an odd-lot
  // order has no live third button. The futures grid has no third one even with bits 7, and its
  // column 17 goes by the status kind instead. In the Hong Kong grid bit 1 wins over bit 8: both
  // give 6901, bit 8 alone gives 6918.
  const Case cases[] = {
      {kAdapterStock, 3, 0, 1, 1, NX_TT_NORMAL, 6901},
      {kAdapterStock, 3, 1, 2, 1, NX_TT_NORMAL, 6902},
      {kAdapterStock, 3, 2, 4, 1, NX_TT_NORMAL, 6903},
      {kAdapterStock, 3, 2, 4, 1, NX_TT_ODD, 0},
      {kAdapterStock, 3, 1, 1, 1, NX_TT_NORMAL, 0},
      {kAdapterFutOpt, 2, 1, 2, 1, NX_TT_NORMAL, 6902},
      {kAdapterFutOpt, 2, 2, 7, 1, NX_TT_NORMAL, 0},
      {kAdapterFutOpt, 17, 0, 0, 1, NX_TT_NORMAL, 6914},
      {kAdapterFutOpt, 17, 0, 0, 0, NX_TT_NORMAL, 0},
      {kAdapterHK, 1, 0, 1 | 8, 1, NX_TT_NORMAL, 6901},
      {kAdapterHK, 1, 0, 8, 1, NX_TT_NORMAL, 6918},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.market << "/" << c.column << "/" << c.button << " bits " << c.actions);
    COrder o;
    o.m_nActions = c.actions;
    o.m_nStatusKind = c.statusKind;
    o.m_nTradeType = c.tradeType;
    int command = 0, image = -1;
    EXPECT_EQ(GetQuickItemButton(c.market, c.column, c.button, o, &command, &image),
              c.command ? 1 : 0);
    // The command is compared only for a live button; for a dead one the return value 0 is all
    // that counts.
    if (c.command) EXPECT_EQ(command, c.command);
  }
}

TEST(QuickQueryRules, ColumnTablesPutTheCheckColumnWhereTheSourcesLookForIt) {
  for (int market : {kAdapterStock, kAdapterFutOpt, kAdapterHK}) {
    SCOPED_TRACE(market);
    const auto orders = GetQuickQueryColumns(market, FALSE);
    const int check = GetQuickCheckColumn(market, FALSE);
    int checks = 0;
    for (const ReportColumnDef& d : orders) {
      if (d.pColumnClass != RUNTIME_CLASS(CQotRepColCheck)) continue;
      ++checks;
      // The sources find the check column by this item index. If table and lookup drifted apart,
      // marks would be drawn in one column and clicks looked for in another.
      EXPECT_EQ(d.nItemIndex, check);
      EXPECT_EQ(d.nIcon, 8);
      EXPECT_EQ(d.bSortable, 0);
    }
    EXPECT_EQ(checks, 1);
    for (const ReportColumnDef& d : GetQuickQueryColumns(market, TRUE))
      EXPECT_NE(d.pColumnClass, RUNTIME_CLASS(CQotRepColCheck));
  }
  const auto fut = GetQuickQueryColumns(kAdapterFutOpt, FALSE);
  ASSERT_EQ(fut.size(), 18u);
  EXPECT_EQ(fut[12].nItemIndex, 14) << "item 14 stands between 11 and 12";
  // A market without tables gives an empty list.
  EXPECT_TRUE(GetQuickQueryColumns(7, FALSE).empty());
}

// Uses the fixture although no query is sent, because the captions are read from the string
// resources that SetUp loads.
TEST_F(QuickQuerySourceTest, EveryColumnOfTheGridsHasACaption) {
  for (int market : {kAdapterStock, kAdapterFutOpt, kAdapterHK})
    for (BOOL match : {FALSE, TRUE})
      for (const ReportColumnDef& d : GetQuickQueryColumns(market, match))
        EXPECT_FALSE(win::LoadStringText(d.nCaption).empty())
            << market << " " << match << " item " << d.nItemIndex << " caption " << d.nCaption;
}

}  // namespace quick_query_source_test
