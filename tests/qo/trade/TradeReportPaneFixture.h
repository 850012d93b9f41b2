/*
 * Drives the real pane and its implementation object while replacing what lies around them, so a
 * test decides each outside answer and reads back what was asked. The implementation object
 * creates a fake adapter per grid, keeps raw pointers to the latest two, and those adapters count
 * calls instead of running queries. A test fills in the accounts first, then opens the pane, logs
 * the service in and sends the answer messages itself, since no fake ever posts one. Window calls
 * are synchronous sends, so their direct effects can be checked on the next line.
 */
#pragma once
// A trade report pane on a window with stand-ins for its adapters and for what it asks of the
// program (accounts, the active service, sending orders, the modify and detail dialogs, the main
// frame's link), for the tests of its layouts, queries, notices and order actions.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "qo/report/TradeRecord.h"
#include "qo/trade/TradeReportModeData.h"
#include "qo/trade/TradeReportPane.h"
#include "qo/trade/TradeReportPaneImpl.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRecordItem.h"
#include "win/WinApp.h"

namespace trpfixture {

// The record is zeroed before the copy, and the copy stops one byte short of the buffer, so a long
// id is cut and still ends in a null.
inline NXP_ACCOUNT_RECORD Account(const char* id, int type) {
  NXP_ACCOUNT_RECORD a;
  std::memset(&a, 0, sizeof(a));
  a.nAccType = type;
  std::strncpy(a.szAccount, id, sizeof(a.szAccount) - 1);
  return a;
}

// The order number is built from the report time: 100 gives "A100". Two orders with the same time
// therefore also share a number. The order is on the heap, and AddOrderRow hands it on to its
// record.
inline COrder* NewOrder(const char* account, int reportTime, int side = 'B', int dealType = 0) {
  auto* order = new COrder();
  order->m_strServiceID = "TS1";
  order->m_strAccountID = account;
  order->m_nReportTime = reportTime;
  order->m_nSide = side;
  order->m_nDealType = dealType;
  order->m_strOrderNo = "A" + std::to_string(reportTime);
  return order;
}

// A row of a plain grid: the order, 20 cells, the check cell at 2.
inline CStockTradeRec* AddOrderRow(CQotReportCtrl* grid, COrder* order, BOOL checked = FALSE) {
  // The returned pointer lets a test ask about this record later. The grid is not repopulated
  // here, so a test that needs the visible rows at once calls Populate itself.
  auto* record = new CStockTradeRec();
  record->SetOrder(order);
  for (int i = 0; i < 20; ++i) {
    CXTPReportRecordItem* item = record->AddItem(new CXTPReportRecordItem());
    if (i == 2) {
      item->HasCheckbox(TRUE);
      item->SetEditable(TRUE);
      item->SetChecked(checked);
    }
  }
  grid->AddRecord(record);
  return record;
}

// Everything but the address fields starts at zero; the test then fills the part that belongs to
// the kind of notice it sends.
inline TRADE_NOTIFY_RECORD Notice(const char* service, const char* account, int type) {
  TRADE_NOTIFY_RECORD r{};
  std::strncpy(r.szServiceID, service, sizeof(r.szServiceID) - 1);
  std::strncpy(r.szAccount, account, sizeof(r.szAccount) - 1);
  r.nAccType = type;
  return r;
}

// A result starts with one reference, which belongs to whoever created it. Assigning it to a
// request's result field passes that reference on, without another AddRef.
class CFakeResult : public ITSResult {
 public:
  CFakeResult(int code, std::string err, std::string text)
      : m_code(code), m_err(std::move(err)), m_text(std::move(text)) {}
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    // The count is copied first, because no member may be read once the object has deleted itself.
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  int GetResultCode() override { return m_code; }
  LPCSTR GetErrorCode() override { return m_err.c_str(); }
  LPCSTR GetDescription() override { return m_text.c_str(); }
  LPCSTR GetAnswer() override { return ""; }
  HRESULT GetTypedResult(int, ITSUnknown** result) override {
    *result = nullptr;
    return E_FAIL;
  }

 private:
  ULONG m_refs = 1;
  int m_code;
  std::string m_err, m_text;
};

// A request that keeps what it was run with; its result is the one it is given.
class CFakeRequest : public ITSRequest {
 public:
  // Gives up the reference held in the result field. A test that swaps the result must release the
  // old one itself before assigning the new one.
  ~CFakeRequest() override {
    if (result) result->Release();
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override {
    const ULONG left = --refs;
    if (left == 0) delete this;
    return left;
  }
  int AddAccInfo(const NXP_ACCOUNT_INFO*) override { return 0; }
  // Copies the notification parameters, so they can be read after the caller's structure is gone.
  // Nothing is sent to the window named there; the request just stays busy until it is cancelled.
  int Call(const NXP_NOTIFYPARAM* p) override {
    notify = *p;
    busy = TRUE;
    return 0;
  }
  int CallNoWait() override { return -1; }
  BOOL IsBusy() override { return busy; }
  void Cancel() override {
    // Counts calls even when the request is idle, so a surplus cancel shows up in the number.
    ++cancels;
    busy = FALSE;
  }
  // The caller gets a reference of its own and must release it; the request keeps the one it
  // holds. Without a result the output is null and the call fails.
  HRESULT GetResult(ITSResult** out) override {
    *out = result;
    if (!result) return E_FAIL;
    result->AddRef();
    return S_OK;
  }
  void GetRequestIds(int* a, int* b) override { *a = *b = 0; }

  ULONG refs = 1;
  NXP_NOTIFYPARAM notify{};
  BOOL busy = FALSE;
  int cancels = 0;
  ITSResult* result = nullptr;  // owned
};

// What the pane asked of one adapter.
struct AdapterCalls {
  std::vector<int> queries;  // the flag of each query started
  int takes = 0;
  int finishes = 0;
  int applyOne = 0;
  int applySeveral = 0;
};

// Replaces the adapter's work with counters, while the grid it is attached to remains a real
// control. The answers it gives are plain fields that a test may change at any moment.
class CFakeAdapter : public CTradeReportGridAdapter {
 public:
  CFakeAdapter(CQotReportCtrl* grid, CTradeReportPaneImpl* impl)
      : CTradeReportGridAdapter(grid, impl) {}
  BOOL StartQuery(BYTE flag) override {
    // The flag is recorded even when the query is told not to start, so a refused attempt is still
    // visible.
    calls.queries.push_back(flag);
    return starts;
  }
  // Must stay the column where AddOrderRow places its checkbox.
  int GetCheckColumn() override { return 2; }
  // The increment makes the comparison true, so one expression both counts the call and reports
  // success.
  BOOL ApplyOrderNotice(const void*) override { return ++calls.applyOne > 0; }
  BOOL ApplyOrdersNotice(const void*) override { return ++calls.applySeveral > 0; }
  // Reports success without adding rows; tests put their rows into the grid beforehand.
  BOOL TakeQueryResult() override {
    ++calls.takes;
    return TRUE;
  }
  void FinishFill() override { ++calls.finishes; }
  CTradeReportRowOrder GetRowOrder(int row) override {
    // A row outside the list yields a default row order instead of reading past the vector.
    if (row < 0 || row >= static_cast<int>(rows.size())) return CTradeReportRowOrder();
    return rows[static_cast<size_t>(row)];
  }
  int GetItemCommand(void* notify, LPARAM) override {
    if (!itemCommand) return 0;
    // The command goes back through the notification's x coordinate, with 1 as the return value; a
    // zero command leaves the notification untouched.
    reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(notify)->pt.x = itemCommand;
    return 1;
  }
  BOOL IsRowChecked(int row) override {
    // The list of checks may be shorter than the rows, and rows past its end count as unchecked.
    return row >= 0 && row < static_cast<int>(checked.size()) && checked[static_cast<size_t>(row)];
  }
  // Rows in virtual mode: the grid shows as many rows as the adapter has.
  void ShowRows(const std::vector<COrder>& orders) {
    rows.clear();
    for (const COrder& o : orders) rows.push_back({TRUE, 0, o});
    // The row count is given to the grid before it is populated, so it has to be set again after
    // each change of the list.
    m_pGrid->SetVirtualMode(new CStockTradeRec(), static_cast<int>(rows.size()));
    m_pGrid->Populate();
  }

  BOOL starts = TRUE;
  int itemCommand = 0;
  std::vector<CTradeReportRowOrder> rows;
  std::vector<BOOL> checked;
  AdapterCalls calls;
};

struct SentOrders {
  std::vector<COrder> orders;
  int option = -1;
};

class CTestPaneImpl : public CTradeReportPaneImpl {
 public:
  CTestPaneImpl() : CTradeReportPaneImpl(nullptr, nullptr) {}

  // These do not own the adapters. Each newly created adapter replaces the pointer for its grid,
  // so after a change of market they refer to fresh adapters whose counts start at zero.
  CFakeAdapter* order = nullptr;  // the adapters of the installed market
  CFakeAdapter* match = nullptr;
  std::vector<NXP_ACCOUNT_RECORD> accounts;
  std::string service = "TS1";
  std::string mainAccount;  // the trading model's main account
  BOOL autoJump = FALSE;
  BOOL simulated = FALSE;
  int reportFlags = 0;
  // Copied into each adapter when it is created; to change one that already exists, set its own
  // field.
  BOOL adapterStarts = TRUE;
  // Sending.
  std::vector<SentOrders> sends;
  // Also decides success: zero makes the sending fail.
  int acceptCount = 1;
  // The modify dialog: its answer and the modify type the user leaves.
  INT_PTR modifyAnswer = IDOK;
  int userModifyType = 1;
  std::vector<int> modifyTypes;  // the type each dialog was opened with
  std::vector<int> detailKinds;
  std::vector<std::string> links;
  BOOL hasFrame = TRUE;

 protected:
  BOOL ReadAccounts(const std::string&, std::vector<NXP_ACCOUNT_RECORD>& out) override {
    // The service asked for is ignored, so every service has the same accounts.
    out = accounts;
    return TRUE;
  }
  std::shared_ptr<CTradeReportGridAdapter> NewGridAdapter(int, BOOL bMatch,
                                                          CQotReportCtrl* pGrid) override {
    auto adapter = std::make_shared<CFakeAdapter>(pGrid, this);
    adapter->starts = adapterStarts;
    (bMatch ? match : order) = adapter.get();
    return adapter;
  }
  BOOL IsViewSync() const override { return FALSE; }
  std::string GetLastTradeAccount(int) const override { return std::string(); }
  std::string GetMainAccount() const override { return mainAccount; }
  int GetServiceConnState() const override { return 2; }
  std::string GetActiveServiceId() const override { return service; }
  BOOL IsAutoJump() const override { return autoJump; }
  BOOL IsSimulated() const override { return simulated; }
  int GetReportFlagsOf(int, int) const override { return reportFlags; }
  int SendOrders(const std::vector<COrder*>& orders, int option, int* count) override {
    SentOrders sent;
    // Orders are copied by value, so a test can inspect them whatever the caller does with its
    // own.
    for (const COrder* o : orders) sent.orders.push_back(*o);
    sent.option = option;
    sends.push_back(sent);
    *count = acceptCount;
    return acceptCount > 0;
  }
  INT_PTR RunModifyDialog(COrder*, int type, int* left) override {
    modifyTypes.push_back(type);
    // The type is written even when the dialog's answer is not OK, and a null pointer means the
    // caller does not want it.
    if (left) *left = userModifyType;
    return modifyAnswer;
  }
  void RunDetailDialog(int kind, COrder* order) override {
    detailKinds.push_back(kind);
    // The dialog takes over the order, so the caller must pass one from the heap and not use it
    // afterwards.
    delete order;
  }
  BOOL SendTradeLink(const std::string& link) override {
    if (!hasFrame) return FALSE;
    links.push_back(link);
    return TRUE;
  }
};

class TradeReportPaneFixture : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal assertion inside Load would return from Load alone; this wrapper also stops the
    // setup.
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(owner.CreateTop(0, 0, 820, 420));
    pane = std::make_unique<CTradeReportPane>(impl);
    pane->SetModeData(&settings);
  }
  void TearDown() override {
    // A test may already have destroyed the window, hence the handle check. The pane goes before
    // its owner window, and the resources go last.
    if (pane && pane->GetSafeHwnd()) pane->DestroyWindow();
    pane.reset();
    owner.DestroyWindow();
    resources.Unload();
  }
  // Opens the pane in a layout, 800 x 400.
  void Open(int layout = 0) {
    // The layout is set before creation. Tests use 0 for orders only and 2 for orders with
    // matches.
    settings.SetLayout(layout);
    ASSERT_TRUE(pane->Create(&owner));
    pane->MoveWindow(0, 0, 800, 400);
    pane->ShowWindow(SW_SHOW);
  }
  // Logs the service in and lets its first query answer.
  void Connect() {
    pane->OnTradeServiceChanged("TS1", TRUE);
    Answer();
  }
  // Answers for the order grid (0) and then the match grid (1), whatever the layout. This also
  // enables the buttons that a query disabled.
  void Answer() {
    pane->SendMessage(1337, 0, 0);
    pane->SendMessage(1337, 0, 1);
  }
  // The command goes straight to the pane, so it arrives even if the button is disabled.
  void Click(int id) { pane->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  LRESULT SendNotice(int kind, TRADE_NOTIFY_RECORD& r) {
    return pane->SendMessage(NXP_TRADE_NOTIFY_MESSAGE, kind, reinterpret_cast<LPARAM>(&r));
  }
  CRect RectOf(int id) {
    CWnd* ctrl = impl->GetControl(id);
    CRect rc;
    ctrl->GetWindowRect(&rc);
    pane->ScreenToClient(&rc);
    return rc;
  }
  BOOL Enabled(int id) { return impl->GetControl(id)->IsWindowEnabled(); }

  CResourceLibrary resources;
  CWinApp app{"QOZ"};
  CRecordingWnd owner{"owner"};
  // The pane holds a pointer to these settings, so a layout set here later counts at its next
  // action without reopening it. They are declared before the pane and so outlive it.
  CTradeReportModeData settings;
  std::shared_ptr<CTestPaneImpl> impl = std::make_shared<CTestPaneImpl>();
  std::unique_ptr<CTradeReportPane> pane;
};

}  // namespace trpfixture
