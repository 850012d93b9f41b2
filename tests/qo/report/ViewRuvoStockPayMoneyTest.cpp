// The edition's stock settlement page: made by class name as the trade page's layout names it;
// answers map onto rows (dates, an empty cell for a missing date, the currency, the amount in
// the colour of its sign); a row's button opens the settlement detail dialog; the loopback
// broker keeps no payments, so its answer lists none and a user query says so.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qo/report/ViewRuvoStockPayMoney.h"
#include "qoTrade/TradeColor.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRecordItem.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"

namespace {

// Counted by reference and starting at 1 for whoever creates it, so it must live on the heap. The
// pointers GetRecord hands out point into m_rows and are good only while a reference is held.
class CPayMoneyAnswer : public ITSResultPayMoney {
 public:
  explicit CPayMoneyAnswer(std::vector<NXP_PAYMONEY_RECORD> rows) : m_rows(std::move(rows)) {}
  ULONG AddRef() override { return ++m_refs; }
  // The count is kept in a local because m_refs is gone once the object has deleted itself.
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  int GetCount() override { return static_cast<int>(m_rows.size()); }
  const NXP_PAYMONEY_RECORD* GetRecord(int i) override {
    return i >= 0 && i < GetCount() ? &m_rows[static_cast<std::size_t>(i)] : nullptr;
  }

 private:
  std::atomic<ULONG> m_refs{1};
  std::vector<NXP_PAYMONEY_RECORD> m_rows;
};

// Each typed request builds a new answer with its own copy of the rows, so an answer stays usable
// after this result is released.
class CPayMoneyResult : public CFakeResult {
 public:
  explicit CPayMoneyResult(std::vector<NXP_PAYMONEY_RECORD> rows)
      : CFakeResult(0, "", ""), m_rows(std::move(rows)) {}
  // The out pointer is cleared before the kind is checked, so a refused kind leaves null behind
  // and not an old pointer. On success the caller owns the answer's first reference and has to
  // release it.
  HRESULT GetTypedResult(int kind, ITSUnknown** result) override {
    if (!result) return E_POINTER;
    *result = nullptr;
    if (kind != NXP_RESULT_PAY_MONEY) return E_FAIL;
    *result = new CPayMoneyAnswer(m_rows);
    return S_OK;
  }

 private:
  std::vector<NXP_PAYMONEY_RECORD> m_rows;
};

// Dates are whole numbers in the form yyyymmdd, with 0 for a missing one. Fields not set here stay
// zero, and the currency code must fit szCurrency with its terminator.
NXP_PAYMONEY_RECORD Pay(int tdate, int paydate, double amount, const char* currency) {
  NXP_PAYMONEY_RECORD r{};
  r.nTDate = tdate;
  r.nPayDate = paydate;
  r.dAmount = amount;
  std::strcpy(r.szCurrency, currency);
  return r;
}

class ViewRuvoStockPayMoneyTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
  }
  // The window goes first, taking the view with it, while the trade service and the resources
  // still exist. GoogleTest runs this after a fatal failure too, so it also cleans up after a
  // Start that stopped halfway.
  void TearDown() override {
    host.DestroyWindow();
    trade.Stop();
    resources.Unload();
  }
  // A failed ASSERT leaves only this function, so tests wrap the call in ASSERT_NO_FATAL_FAILURE;
  // otherwise they would go on with a null view.
  void Start() {
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    ASSERT_NO_FATAL_FAILURE(
        trade.SetAccounts({TestAccount(QOV_ACC_STOCK, CViewTradeService::kLoginId)}));
    ASSERT_TRUE(host.CreateTop(0, 0, 900, 500, WS_POPUP | WS_VISIBLE));
    CRuntimeClass* cls = CRuntimeClass::FromName("CViewRuvoStockPayMoney");
    ASSERT_NE(cls, nullptr);
    // The cast gives null both when no object was made and when it is of another class, so one
    // check covers both.
    view = dynamic_cast<CViewRuvoStockPayMoney*>(cls->CreateObject());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 880, 480), &host,
                             AFX_IDW_PANE_FIRST, nullptr));
    view->SetViewType(0);
    view->ShowWindow(SW_SHOW);
    host.m_hCurrent = view->m_hWnd;
    view->SendMessage(WM_INITIALUPDATE);
    view->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
  }
  // A missing record or column reads as "?", so it can't pass for a cell expected to be empty. The
  // same number finds the column and indexes the record's item, so the two numberings must agree.
  std::string Cell(int row, int column) {
    auto* rec = view->GetGrid()->GetRecords()->GetAt(row);
    CXTPReportColumn* col = view->GetGrid()->GetColumns()->Find(column);
    return rec && col ? rec->GetItem(column)->GetCaption(col) : std::string("?");
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  CTestQotHost host;
  CViewRuvoStockPayMoney* view = nullptr;  // deletes itself with its window
};

TEST_F(ViewRuvoStockPayMoneyTest, TheBrokersEmptyListIsToldAndAnswersMapOntoRows) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_EQ(view->GetGrid()->GetColumns()->GetCount(), CRuvoStockPayMoney::kColumnCount);
  {
    win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
    view->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoStockPayMoney::kQueryId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(view->GetQueryButton()->m_hWnd));
    // The button is enabled again when the query ends; the message and the row count are checked
    // only after that.
    ASSERT_TRUE(PumpUntil([&] { return view->GetQueryButton()->IsWindowEnabled(); }));
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text, win::LoadStringText(35087));
    EXPECT_EQ(view->GetRowCount(), 0);
  }
  // Three rows cover the mapping: a full one, one with a negative amount and no trade date, and
  // one with neither date and a zero amount.
  auto* result = new CPayMoneyResult({Pay(20261216, 20261218, 1250000.5, "TWD"),
                                      Pay(0, 20261218, -1.5, "XYZ"), Pay(0, 0, 0, "TWD")});
  ASSERT_TRUE(view->OnRequestResult(result));
  // Gives up only the test's own reference; the rows checked below must not depend on it.
  result->Release();
  ASSERT_EQ(view->GetRowCount(), 3);
  EXPECT_EQ(Cell(0, 0), "2026/12/16");
  EXPECT_EQ(Cell(0, 1), "2026/12/18");
  EXPECT_EQ(Cell(1, 0), "") << "no trade date";
  EXPECT_EQ(Cell(2, 1), "");
  EXPECT_EQ(Cell(1, 2), "XYZ") << "an unknown currency shows its code";
  EXPECT_EQ(Cell(1, 3), "-1.50");
  EXPECT_EQ(Cell(2, 3), "0.00");
  auto* records = view->GetGrid()->GetRecords();
  EXPECT_EQ(records->GetAt(0)->GetItem(3)->GetTextColor(), GetColor(0));
  EXPECT_EQ(records->GetAt(1)->GetItem(3)->GetTextColor(), GetColor(1));
  // Zero is only required not to take the negative colour; which other colour it gets is left
  // open.
  EXPECT_NE(records->GetAt(2)->GetItem(3)->GetTextColor(), GetColor(1));

  // The row's button opens the settlement detail dialog of its date.
  win::CModalScript dialogs([](const win::ModalRequest&) { return IDCANCEL; });
  // Called directly with the record in place of a click on the button. The script above answers
  // IDCANCEL, so the modal dialog ends and the call returns.
  view->OpenDetail(records->GetAt(0));
  bool opened = false;
  for (const win::ModalRequest& r : dialogs.Requests())
    if (r.kind == win::ModalKind::Dialog) opened = true;
  EXPECT_TRUE(opened);
}

TEST_F(ViewRuvoStockPayMoneyTest, ThePagesCachedAnswerIsShownByAViewMadeAgain) {
  ASSERT_NO_FATAL_FAILURE(Start());
  {
    win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
    view->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoStockPayMoney::kQueryId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(view->GetQueryButton()->m_hWnd));
    ASSERT_TRUE(PumpUntil([&] { return view->GetQueryButton()->IsWindowEnabled(); }));
  }
  // The page keeps the answer once for the class, with its kind and account.
  std::vector<CResultCache*> kept;
  // The entries found belong to the host's cache, so changing one through kept[0] changes what the
  // next view reads.
  host.m_caches.Find(kept, "CViewRuvoStockPayMoney");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]->nId1, NXP_REQ_PAY_MONEY);
  EXPECT_EQ(kept[0]->strAccount, CViewTradeService::kLoginId);
  // An answer that lists no payments is still kept as text.
  ASSERT_FALSE(kept[0]->strResult.empty());

  // A kept answer with two payments (as another broker tells them) shows at once, without a
  // query and without the no-data message, in a view made again.
  kept[0]->strResult =
      "<?xml version='1.0' encoding='big5'?><Result Code='0'><Data><Records>"
      "<Record F0='20261216' F1='20261218' F2='1250000.5' F3='TWD'/>"
      "<Record F0='0' F1='20261218' F2='-1.5' F3='XYZ'/></Records></Data></Result>";
  struct Case {
    const char* name;
    std::string account;
    int rows;
  };
  // Both cases use the same two-record answer and differ only in the account stored with it:
  // NOSUCH is not among the accounts set in Start, so its rows must not appear.
  const Case cases[] = {{"the account is listed", CViewTradeService::kLoginId, 2},
                        {"the account is gone", "NOSUCH", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kept[0]->strAccount = c.account;
    // The old view deletes itself here, so the pointer is replaced at once. The cache entry
    // outlives it because the host holds it.
    view->DestroyWindow();
    view = dynamic_cast<CViewRuvoStockPayMoney*>(
        CRuntimeClass::FromName("CViewRuvoStockPayMoney")->CreateObject());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 880, 480), &host,
                             AFX_IDW_PANE_FIRST, nullptr));
    view->SetViewType(0);
    view->ShowWindow(SW_SHOW);
    host.m_hCurrent = view->m_hWnd;
    // Installed before the initial update, so a message box raised during it would be recorded and
    // fail the check below. No service change is sent this time: the rows must come from the kept
    // answer alone.
    win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
    view->SendMessage(WM_INITIALUPDATE);
    EXPECT_TRUE(boxes.Requests().empty());
    ASSERT_EQ(view->GetRowCount(), c.rows);
    if (c.rows == 0) continue;
    EXPECT_EQ(Cell(0, 0), "2026/12/16");
    EXPECT_EQ(Cell(0, 3), "1250000.50");
    EXPECT_EQ(Cell(1, 2), "XYZ");
  }
}

}  // namespace
