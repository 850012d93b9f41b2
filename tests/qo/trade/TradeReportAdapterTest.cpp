// The trade report pane's grid adapters on a pane with a service object of the test's: the
// queries they run, the rows of the answers, ticks, merged pushed orders and matches, and the
// legs of two-leg futures orders.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/trade/TradeReportGridAdapter.h"
#include "qo/trade/TradeReportListAdapter.h"
#include "qo/trade/TradeReportModeData.h"
#include "qo/trade/TradeReportPane.h"
#include "qo/trade/TradeReportPaneImpl.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/StockMgr2.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRow.h"
#include "win/HResult.h"
#include "win/ModalHook.h"
#include "win/WinApp.h"

// A named namespace: the folder's tests are compiled in batches, where helpers of the same
// name in other files' anonymous namespaces would clash.
namespace trade_report_adapter_test {

// Adds reference counting to whichever interface it derives from. The count starts at 1, so the
// code that writes `new` owns one reference and must release it or hand it on. The last Release
// deletes the object, which therefore has to live on the heap.
template <class T>
class CRef : public T {
 public:
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    // The new count is kept in a local because the member cannot be read once the object has
    // deleted itself.
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

 private:
  // Atomic because an answer can be made on a worker thread and released on another one.
  std::atomic<ULONG> m_refs{1};
};

// Copies at most N - 1 characters and never writes the last byte, so the field must be zeroed
// beforehand for a long text to end in a terminator. A char[8] takes 7 characters; a shorter text
// is padded with zeros by strncpy.
template <std::size_t N>
void Put(char (&field)[N], const std::string& text) {
  std::strncpy(field, text.c_str(), N - 1);
}

// Answer records kept in a vector, merged by a key as the proxy does: appending may move the
// records, so an adapter that kept pointers into them reads freed memory (ASan).
template <class Record>
class CKeyedRecords : public CRef<ITSResultRecords> {
 public:
  using KeyOf = std::function<std::string(const Record&)>;
  // Takes its records by value, so a merge changes this one answer and not the list a test
  // configured.
  CKeyedRecords(std::vector<Record> records, KeyOf key)
      : m_records(std::move(records)), m_key(std::move(key)) {}
  int GetCount() override { return static_cast<int>(m_records.size()); }
  const void* GetRecord(int i) override {
    return i >= 0 && i < GetCount() ? &m_records[static_cast<size_t>(i)] : nullptr;
  }
  int GetRecordSize() override { return sizeof(Record); }
  // Returns the index of the merged record, or -1 for a null record. With A1 and A2 held, merging
  // A1 overwrites it and returns 0 with isNew FALSE; merging N1 appends it and returns 2 with
  // isNew TRUE. The untyped pointer must point to the same Record type, as no size comes with it.
  int MergeRecord(const void* record, BOOL* isNew) override {
    if (!record) return -1;
    const Record& r = *static_cast<const Record*>(record);
    for (size_t i = 0; i < m_records.size(); ++i) {
      if (m_key(m_records[i]) != m_key(r)) continue;
      // Overwriting in place keeps the index of every record as it was, so known orders do not
      // move.
      m_records[i] = r;
      if (isNew) *isNew = FALSE;
      return static_cast<int>(i);
    }
    m_records.push_back(r);
    if (isNew) *isNew = TRUE;
    return GetCount() - 1;
  }
  int GetSkippedCount() override { return 0; }

 private:
  std::vector<Record> m_records;
  KeyOf m_key;
};

// The account is part of the key because two accounts may use the same order number. The separator
// keeps the parts apart: without it, "S1" with "1A" and "S11" with "A" would both read "S11A".
std::string OrderKey(const NXP_QUERYORDER_RECORD& r) {
  return std::string(r.szAccount) + "|" + r.szOrderNo;
}
// A match ID does not identify a match alone: the list notice tests give six orders a match "M1"
// each, and only the order number keeps "S1|L0|M1" and "S1|L1|M1" two records.
std::string MatchKey(const NXP_QUERYMATCH_RECORD& r) {
  return std::string(r.szAccount) + "|" + r.szOrderNo + "|" + r.szMatchID;
}

// The typed result of a single-order query. Unless `found` is set, GetOrder returns null even if
// `order` was filled. The pointers it returns lead into this object, so they last no longer than
// the caller's reference to it.
class COrderMatchAnswer : public CRef<ITSResultQueryOrderMatch> {
 public:
  bool found = false;
  NXP_QUERYORDER_RECORD order{};
  std::vector<NXP_QUERYMATCH_RECORD> matches;
  const NXP_QUERYORDER_RECORD* GetOrder() override { return found ? &order : nullptr; }
  int GetMatchCount() override { return static_cast<int>(matches.size()); }
  const NXP_QUERYMATCH_RECORD* GetMatch(int i) override {
    return i >= 0 && i < GetMatchCount() ? &matches[static_cast<size_t>(i)] : nullptr;
  }
};

class CAnswer : public CRef<ITSResult> {
 public:
  // Takes over the caller's reference to `typed` without adding one, and the destructor releases
  // it. A result made with `new` in the argument list therefore needs no release by its maker.
  CAnswer(int code, int kind, ITSUnknown* typed) : m_code(code), m_kind(kind), m_typed(typed) {}
  ~CAnswer() override {
    if (m_typed) m_typed->Release();
  }
  int GetResultCode() override { return m_code; }
  // Error code and description depend on the result code alone: zero gives empty texts, any other
  // value gives "E101" and "refused", the word the failure test looks for in the message box.
  LPCSTR GetErrorCode() override { return m_code ? "E101" : ""; }
  LPCSTR GetDescription() override { return m_code ? "refused" : ""; }
  LPCSTR GetAnswer() override { return ""; }
  // Serves just the kind given to the constructor. The output is nulled first, so a caller that
  // asks for another kind, or an answer without a typed result, gets E_FAIL and a null pointer.
  HRESULT GetTypedResult(int kind, ITSUnknown** result) override {
    *result = nullptr;
    if (kind != m_kind || !m_typed) return E_FAIL;
    // The caller gets a reference of its own, so it may keep the typed result after this answer is
    // gone.
    m_typed->AddRef();
    *result = m_typed;
    return S_OK;
  }

 private:
  int m_code;
  int m_kind;
  ITSUnknown* m_typed;
};

// The service object: its accounts, and an answer per request kind (made on the thread that
// asks: a worker for the pane's queries, the UI thread for single orders).
class CTestTSObject : public CRef<ITSObject> {
 public:
  std::vector<NXP_ACCOUNT_RECORD> accounts;
  // Maker functions by request kind, called anew for each request so that no two requests share a
  // result. The argument is the raw request record, which lets a maker answer by what was asked.
  // Tests change the map without the lock, so an entry has to be set while no query is running.
  std::map<int, std::function<ITSResult*(const void* record)>> answers;

  // One request as it arrived. The record is kept as copied bytes, which the tests copy back into
  // the matching query structure; `account` is the first account sent, or empty if there was none.
  struct Asked {
    int kind;
    std::vector<char> record;
    std::string account;
  };
  // Returns a copy made under the lock, since a worker may be appending meanwhile and growth would
  // invalidate references into the live vector.
  std::vector<Asked> Seen() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_seen;
  }

  HRESULT GetConfig(ITSConfig** config) override {
    *config = nullptr;
    return E_FAIL;
  }
  HRESULT GetState(int* state) override {
    *state = 2;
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
    *a = accounts[static_cast<size_t>(i)];
    return TRUE;
  }
  HRESULT AddCA(const NXP_CA_RECORD*) override { return S_OK; }
  BOOL GetCAInfo(int, NXP_CA_RECORD*) override { return FALSE; }
  BOOL GetCAInfoByType(int, NXP_CA_RECORD*) override { return FALSE; }
  // Notes the request, then makes the answer. The call itself returns S_OK even for a refusal,
  // which lies in the result: a kind without an entry in `answers` gets code 8003 and no typed
  // result.
  HRESULT Execute(int kind, const void* record, int size, const NXP_ACCOUNT_INFO* accountInfo,
                  int count, ITSResult** result) override {
    // The maker is copied under the lock but runs after the lock is released, so Seen can be
    // called while an answer is being built.
    std::function<ITSResult*(const void*)> answer;
    {
      std::lock_guard<std::mutex> lock(m_lock);
      // The request is noted before its answer exists, so a test can see that a query was asked
      // without waiting for it to finish. accountInfo is read only if the count says there is an
      // element.
      m_seen.push_back({kind,
                        std::vector<char>(static_cast<const char*>(record),
                                          static_cast<const char*>(record) + size),
                        count > 0 ? accountInfo->szAccount : ""});
      auto it = answers.find(kind);
      if (it != answers.end()) answer = it->second;
    }
    *result = answer ? answer(record) : new CAnswer(8003, 0, nullptr);
    return S_OK;
  }

 private:
  // Guards the request log and the lookup in `answers` against the worker and the UI thread.
  std::mutex m_lock;
  std::vector<Asked> m_seen;
};

NXP_ACCOUNT_RECORD Account(const char* id, int type) {
  // The record is declared without an initializer, so it is cleared before use; Put also relies on
  // the zeroed last byte.
  NXP_ACCOUNT_RECORD a;
  std::memset(&a, 0, sizeof a);
  a.nAccType = type;
  Put(a.szAccount, id);
  return a;
}

// Orders made here share price, quantity, date and time, so a test that depends on sorting must
// change those fields itself. `actions` is a bit set: the tests treat bit 0 as cancellable, and 0
// as an order that is done.
NXP_QUERYORDER_RECORD StockOrder(const char* no, int side, int actions,
                                 const char* account = "S1") {
  NXP_QUERYORDER_RECORD r{};
  Put(r.szAccount, account);
  Put(r.szSymbol, "2330");
  Put(r.szOrderNo, no);
  r.nSide = side;
  r.dPrice = 600;
  r.nQtyOriginal = r.nQtyCurrent = r.nQtyRemain = 2;
  r.nActions = actions;
  // The state follows bit 0 of the actions: 3 & 1 is 1 and gives 10, while 0 & 1 is 0 and gives
  // 50.
  r.nState = actions & 1 ? 10 : 50;
  r.nCond = 'R';
  r.nCreateDate = 20261218;
  r.nCreateTime = 90000;
  return r;
}

// The account is fixed to S1, so two matches differ in MatchKey by order number or match ID alone.
NXP_QUERYMATCH_RECORD StockMatch(const char* no, const char* matchId) {
  NXP_QUERYMATCH_RECORD m{};
  Put(m.szAccount, "S1");
  Put(m.szSymbol, "2330");
  Put(m.szOrderNo, no);
  Put(m.szMatchID, matchId);
  m.nSide = 'B';
  m.dPrice = 600;
  m.nQty = 1;
  return m;
}

// A futures order of account F1. A non-empty `leg2` makes it a two-leg order; an empty string,
// which must not be null, makes it a single one.
NXP_TFX_QUERYORDER_RECORD FutOrder(const char* no, const char* leg2) {
  NXP_TFX_QUERYORDER_RECORD r{};
  r.order = StockOrder(no, 'B', 1, "F1");
  Put(r.order.szSymbol, "TXFA7");
  Put(r.szSymbol2, leg2);
  // "TXFB7" gives the second leg the side 'S', opposite to the first leg's 'B'; for "" the first
  // character is the terminator and the side stays 0.
  r.nSide2 = leg2[0] ? 'S' : 0;
  return r;
}

// The pane's implementation with its surroundings replaced: accounts, service object, connection
// state and remembered accounts come from here, so a test depends on nothing stored outside it.
class CAdapterPaneImpl : public CTradeReportPaneImpl {
 public:
  CAdapterPaneImpl() : CTradeReportPaneImpl(nullptr, nullptr) {}
  std::vector<NXP_ACCOUNT_RECORD> accounts;
  CTestTSObject* object = nullptr;

  // The service ID is ignored and the same object is returned for each. The reference is added for
  // the caller, who has to release it; without that, the callers' releases would use up the
  // fixture's own.
  ITSObject* GetServiceObject(const std::string&) const override {
    if (object) object->AddRef();
    return object;
  }

 protected:
  BOOL ReadAccounts(const std::string&, std::vector<NXP_ACCOUNT_RECORD>& out) override {
    out = accounts;
    return TRUE;
  }
  BOOL IsViewSync() const override { return FALSE; }
  // No account is remembered and none is the main one; the tests expect S1, the first listed, to
  // be selected after Open.
  std::string GetLastTradeAccount(int) const override { return std::string(); }
  std::string GetMainAccount() const override { return std::string(); }
  int GetServiceConnState() const override { return 2; }
};

class TradeReportAdapterTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal failure inside Load would only leave Load; the macro makes SetUp stop as well.
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(owner.CreateTop(0, 0, 900, 300));
    // The same ID that Open passes to the pane and that Notice writes into its records.
    DealMgr()->SetActService("TS1");
    // The tests select by position in this list: 0 is the stock account, 1 the futures account, 2
    // the Hong Kong account.
    object->accounts = {Account("S1", 1), Account("F1", 2), Account("H1", 3)};
    impl->accounts = object->accounts;
    // A plain pointer without a reference of its own. The fixture's reference keeps the object
    // alive until TearDown has dropped the pane and its implementation.
    impl->object = object;
    pane = std::make_unique<CTradeReportPane>(impl);
    // The pane is given the address of the fixture's settings, which must outlive it. Tests that
    // want the match grid call SetLayout before Open.
    pane->SetModeData(&settings);
  }
  void TearDown() override {
    // The queries still running finish before their objects go.
    for (int slot : {0, 1}) {
      PumpUntil([&] {
        // The slot is read again at each check, as the request in it may change. An empty slot
        // means nothing was asked there and counts as finished.
        ITSRequest* r = *impl->GetRequestSlot(slot);
        return !r || !r->IsBusy();
      });
    }
    // The window goes before its pane, the pane before the implementation, and the service object
    // after both. The pane is null if SetUp stopped early.
    if (pane && pane->GetSafeHwnd()) pane->DestroyWindow();
    pane.reset();
    impl.reset();
    object->Release();
    owner.DestroyWindow();
    resources.Unload();
  }
  // Tests set answers and layout before calling this, since the pane starts querying on its own
  // once it is open.
  void Open() {
    ASSERT_TRUE(pane->Create(&owner));
    pane->MoveWindow(0, 0, 880, 280);
    pane->ShowWindow(SW_SHOW);
    pane->OnTradeServiceChanged("TS1", TRUE);
    // The pane's own first queries (and the requery it posts) are done before a test asks.
    PumpPosted();
    for (int slot : {0, 1})
      ASSERT_TRUE(PumpUntil([&] {
        ITSRequest* r = *impl->GetRequestSlot(slot);
        return !r || !r->IsBusy();
      }));
  }
  // Waits for the grid's query and reads its answer.
  BOOL Answer(int slot) {
    // Here an empty slot counts as not finished, the reverse of Open and TearDown, because the
    // caller has just started a query. EXPECT is used because an ASSERT cannot return from a
    // function with a return value.
    EXPECT_TRUE(PumpUntil([&] {
      ITSRequest* r = *impl->GetRequestSlot(slot);
      return r && !r->IsBusy();
    }));
    // Slot 0 is the order grid and any other value the match grid. The returned value is FALSE for
    // a refused answer, which the failure test relies on.
    return (slot ? impl->GetMatchAdapter() : impl->GetOrderAdapter())->TakeQueryResult();
  }
  void AnswerOrders(std::vector<NXP_QUERYORDER_RECORD> records) {
    // The records are captured by value because the function is kept and runs later, possibly on a
    // worker, when the argument is long gone.
    object->answers[NXP_REQ_QUERY_ORDER] = [records](const void*) {
      return new CAnswer(0, NXP_RESULT_RECORDS,
                         new CKeyedRecords<NXP_QUERYORDER_RECORD>(records, OrderKey));
    };
  }
  void AnswerMatches(std::vector<NXP_QUERYMATCH_RECORD> records) {
    object->answers[NXP_REQ_QUERY_MATCH] = [records](const void*) {
      return new CAnswer(0, NXP_RESULT_RECORDS,
                         new CKeyedRecords<NXP_QUERYMATCH_RECORD>(records, MatchKey));
    };
  }
  // The single-order query answers this order and matches.
  void AnswerOne(const NXP_QUERYORDER_RECORD& order,
                 std::vector<NXP_QUERYMATCH_RECORD> matches = {}) {
    // This maker ignores the request record: whatever order is asked for, it returns the one given
    // here. A test with several orders must set it again before each notice, or use
    // AnswerEachOrder.
    object->answers[NXP_REQ_QUERY_ORDER_DETAIL] = [order, matches](const void*) {
      auto* answer = new COrderMatchAnswer;
      answer->found = true;
      answer->order = order;
      answer->matches = matches;
      return new CAnswer(0, NXP_RESULT_ORDER_MATCH, answer);
    };
  }
  // A notice about one order of account S1, the account StockOrder and StockMatch use by default.
  // The default quantity of 0 means no match, and the match grid does not react to such a notice.
  TRADE_NOTIFY_RECORD Notice(const char* orderNo, int matchQty = 0) {
    TRADE_NOTIFY_RECORD n{};
    Put(n.szServiceID, "TS1");
    Put(n.szAccount, "S1");
    n.nAccType = 1;
    Put(n.one.szOrderNo, orderNo);
    n.one.nMatchQty = matchQty;
    return n;
  }
  // "-" stands for a row without a valid order, so a row past the end shows up as an ordinary
  // mismatch of strings.
  std::string RowNumber(CTradeReportGridAdapter* a, int row) {
    const CTradeReportRowOrder o = a->GetRowOrder(row);
    return o.bValid ? o.order.m_strOrderNo : "-";
  }
  int Rows(CQotReportCtrl* grid) { return grid->GetRows()->GetCount(); }
  // The notification of a cell of a grid row.
  XTP_NM_REPORTRECORDITEM Cell(CQotReportCtrl* grid, int row, int column) {
    XTP_NM_REPORTRECORDITEM nm{};
    nm.pRow = grid->GetRows()->GetAt(row);
    nm.pColumn = grid->GetColumns()->Find(column);
    // In virtual mode the rows share one record, so the item returned is the same object for each
    // row of a column. It shows a given row only after the adapter has prepared it for that row.
    nm.pItem = grid->GetRecords()->GetVirtualRecord()->GetItem(column);
    // Lies left of the button rectangle a test sets, so a test that means to hit a button has to
    // set the point itself.
    nm.pt = {-100, 0};
    return nm;
  }
  void Select(int index) {
    // SetCurSel sends no CBN_SELCHANGE, so the notification is sent by hand. A test that calls
    // SetCurSel alone changes the selection without the pane being told, and the installed grids
    // stay those of the earlier market.
    impl->GetAccountCombo()->SetCurSel(index);
    pane->SendMessage(WM_COMMAND, MAKEWPARAM(CTradeReportPaneImpl::kAccountCombo, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(impl->GetAccountCombo()->GetSafeHwnd()));
  }

  CResourceLibrary resources;
  CWinApp app{"QOZ"};
  CRecordingWnd owner{"owner"};
  CTradeReportModeData settings;
  // Starts with the one reference the fixture owns, given back in TearDown.
  CTestTSObject* object = new CTestTSObject;
  std::shared_ptr<CAdapterPaneImpl> impl = std::make_shared<CAdapterPaneImpl>();
  std::unique_ptr<CTradeReportPane> pane;
  // Answers message boxes and dialogs with cancel and keeps their requests, so a test is not held
  // up by a box and can check what it said.
  win::CModalScript boxes{[](const win::ModalRequest& r) { return win::ModalCancelAnswer(r); }};
};

TEST_F(TradeReportAdapterTest, TheStockQueryAsksForTheSelectedAccountsOrdersAndShowsTheRecords) {
  AnswerOrders({StockOrder("A1", 'B', 1), StockOrder("A2", 'S', 1)});
  Open();
  auto* orders = impl->GetOrderAdapter();
  ASSERT_NE(orders, nullptr);
  // The argument arrives in the request's nFlag: 0 for the user's own query, 1 for an automatic
  // one.
  ASSERT_TRUE(impl->StartQuery(0));
  ASSERT_TRUE(Answer(0));
  // Kept in a local because `asked` refers into it; a reference into the temporary copy that Seen
  // returns would dangle.
  std::vector<CTestTSObject::Asked> seen = object->Seen();
  ASSERT_FALSE(seen.empty());
  const CTestTSObject::Asked& asked = seen.back();
  ASSERT_EQ(asked.kind, NXP_REQ_QUERY_ORDER);
  NXP_QUERY_INFO info;
  std::memcpy(&info, asked.record.data(), sizeof info);
  EXPECT_EQ(info.nTradeType, 4);
  EXPECT_EQ(info.nFlag, 0) << "the user's own query";
  EXPECT_GT(info.nTDate, 20000101);
  EXPECT_EQ(asked.account, "S1");

  CQotReportCtrl* grid = impl->GetOrderGrid();
  EXPECT_TRUE(grid->IsVirtualMode());
  EXPECT_EQ(Rows(grid), 2);
  EXPECT_EQ(RowNumber(orders, 0), "A1");
  EXPECT_EQ(RowNumber(orders, 1), "A2");
  EXPECT_EQ(RowNumber(orders, 2), "-");
  const CTradeReportRowOrder row = orders->GetRowOrder(1);
  EXPECT_EQ(row.order.m_strServiceID, "TS1");
  EXPECT_EQ(row.order.m_nPriceDecimals, 2) << "a stock order's default decimals";
  EXPECT_FALSE(row.order.m_strAccountText.empty()) << "the listed account's text";
}

TEST_F(TradeReportAdapterTest, AnEmptyAnswerLeavesAVirtualGridWithoutRowsAndAFailureKeepsTheRows) {
  AnswerOrders({StockOrder("A1", 'B', 1)});
  Open();
  ASSERT_TRUE(impl->StartQuery(1));
  ASSERT_TRUE(Answer(0));
  ASSERT_EQ(Rows(impl->GetOrderGrid()), 1);

  // A failing code without typed records, unlike the empty list further down, which is a
  // successful answer with nothing in it. The first keeps the rows, the second removes them.
  object->answers[NXP_REQ_QUERY_ORDER] = [](const void*) { return new CAnswer(8200, 0, nullptr); };
  ASSERT_TRUE(impl->StartQuery(1));
  EXPECT_FALSE(Answer(0));
  EXPECT_EQ(Rows(impl->GetOrderGrid()), 1) << "a refused answer keeps the rows";
  ASSERT_FALSE(boxes.Requests().empty());
  EXPECT_NE(boxes.Requests().back().text.find("refused"), std::string::npos);

  AnswerOrders({});
  ASSERT_TRUE(impl->StartQuery(1));
  ASSERT_TRUE(Answer(0));
  EXPECT_TRUE(impl->GetOrderGrid()->IsVirtualMode());
  EXPECT_EQ(Rows(impl->GetOrderGrid()), 0);
}

TEST_F(TradeReportAdapterTest, CheckingBySideTicksOnlyCancellableOrdersOfThatSide) {
  AnswerOrders({StockOrder("B1", 'B', 1), StockOrder("S1", 'S', 1), StockOrder("B2", 'B', 0)});
  Open();
  ASSERT_TRUE(impl->StartQuery(1));
  ASSERT_TRUE(Answer(0));
  auto* orders = impl->GetOrderAdapter();
  // With a second argument of 0 the first picks the side: 0 ticks the sells, 1 the buys.
  orders->SetChecks(0, 0);
  EXPECT_FALSE(orders->IsRowChecked(0));
  EXPECT_TRUE(orders->IsRowChecked(1));
  orders->SetChecks(1, 0);
  EXPECT_TRUE(orders->IsRowChecked(0));
  EXPECT_FALSE(orders->IsRowChecked(1)) << "checking the buys unticks a ticked sell";
  EXPECT_FALSE(orders->IsRowChecked(2)) << "a done order is never ticked";
  // With a second argument of 1 the side no longer matters: B1 and S1 are both ticked, while B2,
  // which has no actions, stays unticked.
  orders->SetChecks(1, 1);
  EXPECT_TRUE(orders->IsRowChecked(1));
  EXPECT_FALSE(orders->IsRowChecked(2));
  EXPECT_FALSE(orders->IsRowChecked(7));

  CTradeReportOrderList ticked;
  ASSERT_TRUE(orders->CollectCheckedOrders(ticked, 2));
  ASSERT_EQ(ticked.size(), 2u);
  EXPECT_EQ(ticked[0].order.m_strOrderNo, "B1");
  // nRow is the order's row in the grid: S1 was second in the answer and sits in row 1.
  EXPECT_EQ(ticked[1].nRow, 1);
}

TEST_F(TradeReportAdapterTest, APushedNewOrderGoesOnTopAndAKnownDoneOrderLosesItsTick) {
  AnswerOrders({StockOrder("A1", 'B', 1), StockOrder("A2", 'B', 1)});
  Open();
  ASSERT_TRUE(impl->StartQuery(1));
  ASSERT_TRUE(Answer(0));
  auto* orders = impl->GetOrderAdapter();
  orders->SetChecks(1, 1);

  // Several new orders: the result's records grow (and move) under the rows.
  for (const char* no : {"N1", "N2", "N3", "N4", "N5"}) {
    // Set before the notice, because ApplyOrderNotice asks for the order and merges the answer
    // before it returns.
    AnswerOne(StockOrder(no, 'S', 1));
    const TRADE_NOTIFY_RECORD notice = Notice(no);
    ASSERT_TRUE(orders->ApplyOrderNotice(&notice)) << no;
  }
  EXPECT_EQ(Rows(impl->GetOrderGrid()), 7);
  // New orders go on top one by one, giving N5, N4, N3, N2, N1, A1, A2, so A1 has moved from row 0
  // to row 5.
  EXPECT_EQ(RowNumber(orders, 0), "N5");
  EXPECT_EQ(RowNumber(orders, 5), "A1");
  EXPECT_TRUE(orders->IsRowChecked(5)) << "the tick stays with its order";

  AnswerOne(StockOrder("A1", 'B', 0));  // A1 was matched meanwhile
  const TRADE_NOTIFY_RECORD notice = Notice("A1");
  ASSERT_TRUE(orders->ApplyOrderNotice(&notice));
  // A1 is already known, so its record is replaced and the count stays at 7. With actions 0 it can
  // no longer be ticked, while A2 below keeps its tick.
  EXPECT_EQ(Rows(impl->GetOrderGrid()), 7);
  EXPECT_FALSE(orders->IsRowChecked(5));
  EXPECT_TRUE(orders->IsRowChecked(6));

  const std::vector<CTestTSObject::Asked> seen = object->Seen();
  NXP_QUERY_INFO info;
  std::memcpy(&info, seen.back().record.data(), sizeof info);
  EXPECT_STREQ(info.szOrderNo, "A1");
  EXPECT_EQ(info.nFlag, 1);

  // Without an entry the service answers with code 8003, so there is no order to merge.
  object->answers.erase(NXP_REQ_QUERY_ORDER_DETAIL);
  EXPECT_FALSE(orders->ApplyOrderNotice(&notice)) << "no answer changes nothing";
  EXPECT_EQ(Rows(impl->GetOrderGrid()), 7);
}

TEST_F(TradeReportAdapterTest, TheMatchGridTakesOnlyNoticesWithMatchesAndAddsEachMatchOnce) {
  settings.SetLayout(1);
  AnswerMatches({StockMatch("A1", "M1")});
  Open();
  ASSERT_TRUE(impl->GetMatchAdapter()->StartQuery(1));
  ASSERT_TRUE(Answer(1));
  auto* matches = impl->GetMatchAdapter();
  EXPECT_EQ(Rows(impl->GetMatchGrid()), 1);
  EXPECT_EQ(matches->GetCheckColumn(), 9);

  // The answer repeats M1, whose key S1|A1|M1 is known, and adds M2, so one row becomes two with
  // the new one on top.
  AnswerOne(StockOrder("A1", 'B', 1), {StockMatch("A1", "M1"), StockMatch("A1", "M2")});
  const size_t before = object->Seen().size();
  TRADE_NOTIFY_RECORD notice = Notice("A1", 0);
  EXPECT_FALSE(matches->ApplyOrderNotice(&notice));
  EXPECT_EQ(object->Seen().size(), before) << "no match flag: nothing asked";
  notice.one.nMatchQty = 1;
  ASSERT_TRUE(matches->ApplyOrderNotice(&notice));
  EXPECT_EQ(Rows(impl->GetMatchGrid()), 2) << "M1 was known";
  EXPECT_EQ(matches->GetRowOrder(0).order.m_strMatchID, "M2");
}

// A list notice asks for each of its orders (six at most, whatever its count says) and merges
// the answers: the orders into the order grid, their matches into the match grid.
class TradeReportListNoticeTest : public TradeReportAdapterTest {
 protected:
  // Builds the answer from the order number in the request, so the six queries of one notice get
  // six different orders, each with a match called "M1".
  void AnswerEachOrder() {
    object->answers[NXP_REQ_QUERY_ORDER_DETAIL] = [](const void* record) {
      NXP_QUERY_INFO info;
      std::memcpy(&info, record, sizeof info);
      auto* answer = new COrderMatchAnswer;
      answer->found = true;
      answer->order = StockOrder(info.szOrderNo, 'S', 1);
      answer->matches = {StockMatch(info.szOrderNo, "M1")};
      return new CAnswer(0, NXP_RESULT_ORDER_MATCH, answer);
    };
  }
  TRADE_NOTIFY_RECORD ListNotice() {
    TRADE_NOTIFY_RECORD notice = Notice("");
    notice.list.nCount = 9;  // more than the record holds
    // Fills L0 to L5, all the places there are; code that trusted the count of 9 would read three
    // places past them.
    for (int i = 0; i < 6; ++i) Put(notice.list.szIDs[i], "L" + std::to_string(i));
    return notice;
  }
  // The single-order queries asked since `from`: their order numbers, each with its kind.
  std::vector<std::string> AskedSince(size_t from) {
    // `from` is the size of the request log before the notice. Requests of other kinds are
    // skipped, and an entry reads like "L0/1": order number, then flag.
    std::vector<std::string> asked;
    const std::vector<CTestTSObject::Asked> seen = object->Seen();
    for (size_t i = from; i < seen.size(); ++i) {
      if (seen[i].kind != NXP_REQ_QUERY_ORDER_DETAIL) continue;
      NXP_QUERY_INFO info;
      std::memcpy(&info, seen[i].record.data(), sizeof info);
      asked.push_back(std::string(info.szOrderNo) + "/" + std::to_string(info.nFlag));
    }
    return asked;
  }
};

TEST_F(TradeReportListNoticeTest, TheOrderGridMergesEachListedOrder) {
  AnswerOrders({StockOrder("A1", 'B', 1)});
  Open();
  ASSERT_TRUE(impl->StartQuery(1));
  ASSERT_TRUE(Answer(0));
  auto* orders = impl->GetOrderAdapter();
  AnswerEachOrder();
  const size_t before = object->Seen().size();
  const TRADE_NOTIFY_RECORD notice = ListNotice();
  ASSERT_TRUE(orders->ApplyOrdersNotice(&notice));
  EXPECT_EQ(AskedSince(before),
            (std::vector<std::string>{"L0/1", "L1/1", "L2/1", "L3/1", "L4/1", "L5/1"}));
  // One row from the first query plus six listed orders. They are merged in list order and each
  // goes on top, so L5 ends first and A1 last.
  EXPECT_EQ(Rows(impl->GetOrderGrid()), 7);
  EXPECT_EQ(RowNumber(orders, 0), "L5");
  EXPECT_EQ(RowNumber(orders, 6), "A1");
}

TEST_F(TradeReportListNoticeTest, TheMatchGridMergesTheMatchesOfEachListedOrder) {
  settings.SetLayout(1);
  AnswerMatches({StockMatch("A1", "M1")});
  Open();
  auto* matches = impl->GetMatchAdapter();
  ASSERT_TRUE(matches->StartQuery(1));
  ASSERT_TRUE(Answer(1));
  AnswerEachOrder();
  const size_t before = object->Seen().size();
  const TRADE_NOTIFY_RECORD notice = ListNotice();
  ASSERT_TRUE(matches->ApplyOrdersNotice(&notice));
  // The match grid asks with flag 2 where the order grid asks with 1.
  EXPECT_EQ(AskedSince(before),
            (std::vector<std::string>{"L0/2", "L1/2", "L2/2", "L3/2", "L4/2", "L5/2"}));
  // The six matches share the ID "M1" but not the order number, so none replaces another: 1 + 6 =
  // 7.
  EXPECT_EQ(Rows(impl->GetMatchGrid()), 7);
  EXPECT_FALSE(matches->ApplyOrdersNotice(nullptr));
}

TEST_F(TradeReportAdapterTest, AskingForStockMatchesEmptiesTheGridAtOnceEvenForARefusedAccount) {
  settings.SetLayout(1);
  AnswerMatches({StockMatch("A1", "M1")});
  Open();
  ASSERT_TRUE(impl->GetMatchAdapter()->StartQuery(1));
  ASSERT_TRUE(Answer(1));
  ASSERT_EQ(Rows(impl->GetMatchGrid()), 1);
  Select(1);  // the futures account: the grids change market
  EXPECT_EQ(impl->GetInstalledMarket(), 1);
  Select(0);
  ASSERT_TRUE(impl->GetMatchAdapter()->StartQuery(1));
  ASSERT_TRUE(Answer(1));
  ASSERT_EQ(Rows(impl->GetMatchGrid()), 1);
  // The selection now names an account the stock grid does not take.
  impl->GetAccountCombo()->SetCurSel(1);
  // The combo was changed without a notification, so the stock grid is still installed while the
  // selection names the futures account. The query is refused, yet the old rows are already gone.
  EXPECT_FALSE(impl->GetMatchAdapter()->StartQuery(0));
  EXPECT_EQ(Rows(impl->GetMatchGrid()), 0);
  EXPECT_FALSE(impl->GetOrderAdapter()->StartQuery(0));

  // The pane's query asks the match grid too when the order query does not start.
  impl->GetAccountCombo()->SetCurSel(0);
  ASSERT_TRUE(impl->GetMatchAdapter()->StartQuery(1));
  ASSERT_TRUE(Answer(1));
  ASSERT_EQ(Rows(impl->GetMatchGrid()), 1);
  impl->GetAccountCombo()->SetCurSel(1);
  // A precondition of the next check: the match grid takes part in the pane's query when the
  // layout is not 0.
  ASSERT_NE(impl->GetLayoutIndex(), 0);
  EXPECT_FALSE(impl->StartQuery(0));
  EXPECT_EQ(Rows(impl->GetMatchGrid()), 0);
}

TEST_F(TradeReportAdapterTest, ATwoLegFuturesOrderShowsTwoRowsWithOneTick) {
  object->answers[NXP_REQ_TFX_QUERY_ORDER] = [](const void*) {
    return new CAnswer(0, NXP_RESULT_RECORDS,
                       new CKeyedRecords<NXP_TFX_QUERYORDER_RECORD>(
                           {FutOrder("F01", "TXFB7"), FutOrder("F02", "")},
                           [](const NXP_TFX_QUERYORDER_RECORD& r) { return OrderKey(r.order); }));
  };
  Open();
  Select(1);
  ASSERT_EQ(impl->GetInstalledMarket(), 1);
  auto* orders = impl->GetOrderAdapter();
  ASSERT_TRUE(orders->StartQuery(1));
  ASSERT_TRUE(Answer(0));
  NXP_TFX_QUERY_INFO info;
  std::memcpy(&info, object->Seen().back().record.data(), sizeof info);
  EXPECT_EQ(info.nFlag, 1);
  EXPECT_EQ(info.nTradeType, 8);

  CQotReportCtrl* grid = impl->GetOrderGrid();
  // F01 has a second symbol and takes two rows, F02 has none and takes one.
  ASSERT_EQ(Rows(grid), 3);
  EXPECT_EQ(orders->GetRowOrder(0).nLeg, 0);
  EXPECT_EQ(orders->GetRowOrder(1).nLeg, 1);
  EXPECT_EQ(RowNumber(orders, 1), "F01");
  EXPECT_EQ(RowNumber(orders, 2), "F02");
  EXPECT_EQ(orders->GetRowNumber(0), orders->GetRowNumber(1)) << "both legs share the stripe";
  // Row numbers count orders, not grid rows: the three rows are numbered 0, 0 and 1.
  EXPECT_EQ(orders->GetRowNumber(2), 1);

  XTP_NM_REPORTRECORDITEM leg1 = Cell(grid, 1, 1);
  orders->GetItemCommand(&leg1, 0);
  EXPECT_FALSE(orders->IsRowChecked(1)) << "the second leg's box does not tick";
  // A click on the first leg ticks the order, and both of its rows then report the tick.
  XTP_NM_REPORTRECORDITEM leg0 = Cell(grid, 0, 1);
  EXPECT_EQ(orders->GetItemCommand(&leg0, 0), 0);
  EXPECT_TRUE(orders->IsRowChecked(0));
  EXPECT_TRUE(orders->IsRowChecked(1));
  EXPECT_FALSE(orders->IsRowChecked(2));
  CTradeReportOrderList ticked;
  ASSERT_TRUE(orders->CollectCheckedOrders(ticked, 1));
  ASSERT_EQ(ticked.size(), 1u) << "the order goes once";
  EXPECT_EQ(ticked[0].nRow, 0);
}

TEST_F(TradeReportAdapterTest, RowButtonsAreLiveByTheOrderAndAClickNamesTheButtonsCommand) {
  AnswerOrders({StockOrder("A1", 'B', 3), StockOrder("A2", 'B', 0)});
  Open();
  ASSERT_TRUE(impl->StartQuery(1));
  ASSERT_TRUE(Answer(0));
  CQotReportCtrl* grid = impl->GetOrderGrid();
  auto* orders = impl->GetOrderAdapter();
  XTP_NM_REPORTRECORDITEM prepare = Cell(grid, 0, 3);
  orders->PrepareItem(&prepare, 0);
  auto* cell = dynamic_cast<CQuickRecItemIconButton*>(prepare.pItem);
  ASSERT_NE(cell, nullptr);
  CQuickButtonArray* buttons = cell->GetActions();
  ASSERT_EQ(buttons->GetSize(), 3);
  // Actions 3 has bits 0 and 1 set, so the first two buttons are live and the third is not.
  EXPECT_EQ(buttons->GetAt(0)->bEnabled, 1);
  EXPECT_EQ(buttons->GetAt(1)->bEnabled, 1);
  EXPECT_EQ(buttons->GetAt(2)->bEnabled, 0);
  // The rectangle is set by hand so that the click has a known target: the point (25, 9) lies
  // within 20 to 38 across and 0 to 18 down.
  buttons->GetAt(1)->rc = CRect(20, 0, 38, 18);
  XTP_NM_REPORTRECORDITEM click = Cell(grid, 0, 3);
  click.pt = {25, 9};
  EXPECT_EQ(orders->GetItemCommand(&click, 0), 6902);
  // The command is also written back into the notification's point, with y set to 0, so it
  // replaces the click position.
  EXPECT_EQ(click.pt.x, 6902);
  EXPECT_EQ(click.pt.y, 0);

  XTP_NM_REPORTRECORDITEM done = Cell(grid, 1, 3);
  done.pt = {25, 9};
  EXPECT_EQ(orders->GetItemCommand(&done, 0), 0) << "no live button under the point";
  // `buttons` was taken from row 0, but the rows share the virtual record's cell, so after the
  // click on row 1 it shows the state of A2, which allows nothing.
  EXPECT_EQ(buttons->GetAt(0)->bEnabled, 0);
}

TEST_F(TradeReportAdapterTest, SortingByAColumnOrdersTheRowsAndAnotherGridsColumnIsNotTaken) {
  NXP_QUERYORDER_RECORD cheap = StockOrder("C1", 'B', 1), dear = StockOrder("D1", 'S', 1),
                        mid = StockOrder("M1", 'B', 1);
  // The prices are chosen to tell numbers from text: descending as numbers gives 100, 10, 9.5,
  // while as text "9.5" would come first.
  cheap.dPrice = 9.5;
  dear.dPrice = 100;
  mid.dPrice = 10;
  AnswerOrders({mid, dear, cheap});
  Open();
  ASSERT_TRUE(impl->StartQuery(1));
  ASSERT_TRUE(Answer(0));
  auto* orders = impl->GetOrderAdapter();
  CXTPReportColumn* price = impl->GetOrderGrid()->GetColumns()->Find(7);
  ASSERT_NE(price, nullptr);
  // The match grid's column is refused with -1, although it is a valid column of another grid.
  EXPECT_EQ(orders->OnSortColumn(
                reinterpret_cast<WPARAM>(impl->GetMatchGrid()->GetColumns()->Find(5)), 0),
            -1);
  ASSERT_EQ(orders->OnSortColumn(reinterpret_cast<WPARAM>(price), 0), 1);

  XTP_NM_REPORTRECORDITEM notify{};
  price->SetSortIncreasing(FALSE);
  // Resort follows the grid's sort order list, so the column has to be in it, with its direction
  // set, before the call.
  impl->GetOrderGrid()->GetColumns()->GetSortOrder()->Add(price);
  orders->Resort(&notify, 0);
  EXPECT_EQ(RowNumber(orders, 0), "D1");
  EXPECT_EQ(RowNumber(orders, 1), "M1") << "10 above 9.5: prices sort as numbers";
  EXPECT_EQ(RowNumber(orders, 2), "C1");
  // The ticks follow the orders, not the grid rows.
  orders->SetChecks(0, 0);
  // D1, the only sell, came second in the answer but now stands in row 0, and the tick is found
  // there.
  EXPECT_TRUE(orders->IsRowChecked(0));
  EXPECT_FALSE(orders->IsRowChecked(1));

  impl->GetOrderGrid()->GetColumns()->GetSortOrder()->Clear();
  orders->Resort(&notify, 0);
  EXPECT_EQ(RowNumber(orders, 0), "M1") << "no sorted column: the answer's order";
}

TEST_F(TradeReportAdapterTest, AFailedStockOrdersStatusLinksToItsDetailAndANormalOneDoesNot) {
  NXP_QUERYORDER_RECORD failed = StockOrder("X1", 'B', 0);
  failed.nState = 90;
  Put(failed.szCode, "E101");
  AnswerOrders({failed, StockOrder("N1", 'B', 1)});
  Open();
  ASSERT_TRUE(impl->StartQuery(1));
  ASSERT_TRUE(Answer(0));
  auto* orders = impl->GetOrderAdapter();
  // Column 12 of the failed order is the only link: the normal order in row 1, the neighbouring
  // column 11 and row 5 past the end are not.
  EXPECT_TRUE(orders->IsItemLinked(12, 0));
  EXPECT_FALSE(orders->IsItemLinked(12, 1));
  EXPECT_FALSE(orders->IsItemLinked(11, 0));
  EXPECT_FALSE(orders->IsItemLinked(12, 5));

  // Counted first, so that boxes shown earlier do not matter to the comparison.
  const size_t before = boxes.Requests().size();
  XTP_NM_REPORTRECORDITEM normal = Cell(impl->GetOrderGrid(), 1, 12);
  orders->OnRowDoubleClick(&normal, 0);
  EXPECT_EQ(boxes.Requests().size(), before) << "a normal order's status opens nothing";
  XTP_NM_REPORTRECORDITEM link = Cell(impl->GetOrderGrid(), 0, 12);
  orders->OnRowDoubleClick(&link, 0);
  ASSERT_EQ(boxes.Requests().size(), before + 1);
  EXPECT_EQ(boxes.Requests().back().kind, win::ModalKind::Dialog);
}

TEST_F(TradeReportAdapterTest,
       HongKongOrdersListWorkingOnesFirstAndUnservedMarketsCannotBeActedOn) {
  NXP_QUERYORDER_RECORD_HK early = StockOrder("H1", 'B', 1, "H1"),
                           done = StockOrder("H2", 'B', 0, "H1"),
                           late = StockOrder("H3", 'S', 1, "H1");
  // H2 gets the latest time on purpose. Sorting by time alone would put it first; with working
  // orders first the result is H3 (93000), H1 (90000), then H2.
  done.nCreateTime = 100000;
  late.nCreateTime = 93000;
  object->answers[NXP_REQ_HK_QUERY_ORDER] = [=](const void*) {
    return new CAnswer(0, NXP_RESULT_RECORDS,
                       new CKeyedRecords<NXP_QUERYORDER_RECORD>({early, done, late}, OrderKey));
  };
  Open();
  Select(2);
  ASSERT_EQ(impl->GetInstalledMarket(), 2);
  auto* orders = impl->GetOrderAdapter();
  ASSERT_TRUE(orders->StartQuery(1));
  ASSERT_TRUE(Answer(0));
  NXP_QUERY_INFO info;
  std::memcpy(&info, object->Seen().back().record.data(), sizeof info);
  EXPECT_EQ(info.nTradeType, 99);
  EXPECT_EQ(RowNumber(orders, 0), "H3");
  EXPECT_EQ(RowNumber(orders, 1), "H1");
  EXPECT_EQ(RowNumber(orders, 2), "H2");

  // The service has no settings that serve the orders' market.
  EXPECT_EQ(orders->GetRowOrder(0).order.m_nActions, 0);
  orders->SetChecks(1, 1);
  EXPECT_FALSE(orders->IsRowChecked(0));
  XTP_NM_REPORTRECORDITEM cell = Cell(impl->GetOrderGrid(), 0, 1);
  orders->PrepareItem(&cell, 0);
  auto* buttons = dynamic_cast<CQuickRecItemIconButton*>(cell.pItem);
  ASSERT_NE(buttons, nullptr);
  EXPECT_EQ(buttons->GetActions()->GetAt(0)->bEnabled, 0);

  // A pushed order asks for the whole list again.
  const size_t before = object->Seen().size();
  TRADE_NOTIFY_RECORD notice = Notice("H1");
  EXPECT_TRUE(orders->ApplyOrderNotice(&notice));
  // The notice returns before the new list query has reached the service, so the test waits for
  // the request to appear.
  EXPECT_TRUE(PumpUntil([&] { return object->Seen().size() > before; }));
  EXPECT_EQ(object->Seen().back().kind, NXP_REQ_HK_QUERY_ORDER);
  EXPECT_FALSE(orders->ApplyOrdersNotice(nullptr));
}

TEST_F(TradeReportAdapterTest, OnlyTheUsersOwnQueryAsksTheOtherPanesOfTheMarketToRequery) {
  ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
  CRecordingWnd other{"other"};
  ASSERT_TRUE(other.CreateTop(0, 0, 10, 10));
  ASSERT_TRUE(StockMgr()->AddNotifyWnd(other.GetSafeHwnd(), 1));
  AnswerOrders({StockOrder("A1", 'B', 1)});
  Open();
  // Drops whatever the opening pane sent, so the count below covers the automatic query alone.
  other.Clear();
  ASSERT_TRUE(impl->GetOrderAdapter()->StartQuery(1));
  ASSERT_TRUE(Answer(0));
  PumpPosted();
  EXPECT_EQ(other.Count(QOT_REQUERY), 0) << "an automatic query tells nobody";
  impl->StartQuery(0);
  ASSERT_TRUE(Answer(0));
  EXPECT_TRUE(PumpUntil([&] { return other.Count(QOT_REQUERY) > 0; }));
  ASSERT_NE(other.Last(QOT_REQUERY), nullptr);
  EXPECT_EQ(other.Last(QOT_REQUERY)->lParam, 1);
  // Everything the user's query sends has arrived before the count starts again.
  for (int slot : {0, 1})
    ASSERT_TRUE(PumpUntil([&] {
      ITSRequest* r = *impl->GetRequestSlot(slot);
      return !r || !r->IsBusy();
    }));
  PumpPosted();
  // A notice's requery (the Hong Kong grids' way) after the user's query is automatic too.
  other.Clear();
  ASSERT_TRUE(impl->GetOrderAdapter()->StartQuery(1));
  ASSERT_TRUE(Answer(0));
  PumpPosted();
  EXPECT_EQ(other.Count(QOT_REQUERY), 0) << "a notice's requery tells nobody";
  // The window is taken off the list while its handle is still valid, and the manager's own window
  // goes before the test ends.
  StockMgr()->RemoveNotifyWnd(other.GetSafeHwnd());
  StockMgr()->DestroyWindow();
  other.DestroyWindow();
}

TEST_F(TradeReportAdapterTest, TheGridsRowsTakeTheirEntriesFromTheirGridsAdapter) {
  AnswerOrders({StockOrder("A1", 'B', 1), StockOrder("A2", 'S', 1)});
  Open();
  ASSERT_TRUE(impl->StartQuery(1));
  ASSERT_TRUE(Answer(0));
  CXTPReportRow* row = impl->GetOrderGrid()->GetRows()->GetAt(1);
  ASSERT_NE(row, nullptr);
  QuickQueryValue value;
  ASSERT_TRUE(pane->GetTradeRecordEntry(row, FALSE, &value));
  // get_if returns null for another alternative, so a wrong entry type fails the assertion and
  // does not throw.
  const auto* entry = std::get_if<QuickOrderEntry>(&value);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->order.m_strOrderNo, "A2");
  // The second argument chooses between an order entry (FALSE) and a match entry (TRUE), and a row
  // of the order grid has no match to give.
  EXPECT_FALSE(pane->GetTradeRecordEntry(row, TRUE, &value)) << "an order row is no match";
  EXPECT_EQ(pane->GetTradeRecordRowIndex(row, 0), 1);
  // The row's cells ask one after the other; the next row is its own.
  ASSERT_TRUE(pane->GetTradeRecordEntry(impl->GetOrderGrid()->GetRows()->GetAt(0), FALSE, &value));
  // The same value object is used again, so this also shows that the entry of row 1 was replaced
  // and not kept for row 0.
  EXPECT_EQ(std::get<QuickOrderEntry>(value).order.m_strOrderNo, "A1");
}

}  // namespace trade_report_adapter_test
