// The Hong Kong pay-money page: the amount's sign and the day's cell, the typed answer read back
// (an unreadable record left out), and the road through the proxy and the connector to the
// loopback broker: the day's net of the fills, the same rows for any selected account, an answer
// that cannot be read keeping the rows, and the kept answer shown again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvObject.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoHKStockPayMoney.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecordItem.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Time.h"

namespace {

// Wraps the records in a complete answer with a result code of 0 and a server time. The records go
// in unchanged, so a test can pass unreadable values and have only those refused, not the
// envelope.
std::string PayAnswer(const std::string& records) {
  return "<?xml version='1.0' encoding='big5' ?><Result Code='0'><Data><ServerTime>20270102 "
         "101500</ServerTime><Records>" +
         records + "</Records></Data></Result>";
}

std::string Cell(CXTPReportRecord* record, int item) {
  CXTPReportRecordItem* cell = record ? record->GetItem(item) : nullptr;
  return cell ? cell->GetCaption(nullptr) : std::string("<none>");
}

TEST(HKPayMoneyRulesTest, TheAmountCarriesItsSignAndTheDayItsDate) {
  const struct {
    double amount;
    std::string text;
  } amounts[] = {{1500, "+" + COrderUtil::ConvertNumber("1500.00", -1)},
                 {0, "0.00"},
                 {-3.5, "-3.50"},
                 {0.004, "+0.00"}};  // rounds to nothing, yet above zero
  // The sign comes from the value before rounding, which is why 0.004 keeps a plus while an exact
  // 0 has none. A negative amount brings its own minus.
  for (const auto& a : amounts) EXPECT_EQ(HKPayMoneyAmountText(a.amount), a.text) << a.amount;

  NXP_HKPayMoneyInfo info{};
  info.nDate = 20261218;
  info.dAmount = -1200;
  // The currency's name is handed in separately; the code inside the info stays empty here and the
  // cell still shows the name.
  CRuvoHKStockPayMoney dated(&info, "Hong Kong dollar");
  EXPECT_EQ(Cell(&dated, 0), "2026/12/18");
  EXPECT_EQ(Cell(&dated, 2), "Hong Kong dollar");
  // A day of 0 stands for no date and must give an empty cell, not a formatted zero.
  info.nDate = 0;
  CRuvoHKStockPayMoney undated(&info, "HKD");
  EXPECT_EQ(Cell(&undated, 0), "");
  // Without an info the record is still made, but holds no items.
  CRuvoHKStockPayMoney none(nullptr, "HKD");
  EXPECT_EQ(none.GetItemCount(), 0);
}

TEST(HKPayMoneyRulesTest, TheTypedAnswerKeepsItsReadableRecords) {
  ITSResult* result = nullptr;
  // Of the five records the first and the last survive. An empty day is accepted and read as 0,
  // whereas a day written with slashes is refused.
  ASSERT_TRUE(NXPCreateResult(NXP_REQ_HK_PAY_MONEY, 0,
                              PayAnswer("<Record F0='20261218' F1='-1500.25' F2='HKD'/>"
                                        "<Record F0='2026/12/18' F1='5' F2='HKD'/>"
                                        "<Record F0='20261219' F1='abc' F2='USD'/>"
                                        "<Record F0='20261219' F1='7' F2=''/>"
                                        "<Record F0='' F1='9' F2='USD'/>")
                                  .c_str(),
                              &result));
  ITSResultPayMoneyHK* list = nullptr;
  ASSERT_TRUE(NXPResult_HKPayMoney(result, &list));
  ASSERT_EQ(list->GetCount(), 2) << "a day or amount that is no number, or no currency: left out";
  EXPECT_EQ(list->GetAt(0)->nDate, 20261218);
  // The fraction .25 has an exact binary form, so the doubles can be compared for equality.
  EXPECT_EQ(list->GetAt(0)->dAmount, -1500.25);
  EXPECT_STREQ(list->GetAt(0)->szCurrency, "HKD");
  EXPECT_EQ(list->GetAt(1)->nDate, 0);
  // An index equal to the count gives null, so a caller can walk the list until null.
  EXPECT_EQ(list->GetAt(2), nullptr);
  // The list and the result are two references, and each needs its own Release.
  list->Release();
  result->Release();
}

// Runs the page against a started loopback broker. SetUp and TearDown bracket each test, and the
// tests make their page with Make and ask through Query.
class HKPayMoneyBrokerTest : public UiTest {
 protected:
  static constexpr const char* kOtherAccount = "HK-OTHER";
  void SetUp() override {
    UiTest::SetUp();
    // An ASSERT inside a helper leaves only that helper; the wrapper is what stops SetUp as well
    // when the helper failed.
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 1000, 500, WS_POPUP | WS_VISIBLE));
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    // GoogleTest calls TearDown even after a fatal failure in SetUp, so this flag keeps it from
    // stopping a service that did not start.
    started = true;
    // The client side gets two accounts, but the broker's options above list only the login one.
    // The other serves to change the selection.
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts(
        {TestAccount(3, CViewTradeService::kLoginId), TestAccount(0, kOtherAccount)}));
    ITradeSrvObject* connector = NXPGetTradeSrvObject();
    ASSERT_NE(connector, nullptr);
    int flags = 0;
    connector->GetMarketFlags(&flags);
    // Adds the bit to the flags just read, so the ones already set stay as they are.
    connector->SetMarketFlags(flags | 16);
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
  }
  void TearDown() override {
    // The window goes first, and the page with it as its child, while the stock manager and the
    // trade service it works with are still up.
    host.DestroyWindow();
    StockMgr()->Fini();
    if (started) trade.Stop();
    DealMgr()->Term();
    resources.Unload();
  }
  // Builds the page as a child of the host and runs its initial update by hand. The caller gets a
  // bare pointer that it must not use after the window is destroyed.
  CViewRuvoHKStockPayMoney* Make() {
    auto* v = new CViewRuvoHKStockPayMoney;
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD, CRect(0, 0, 980, 480), &host, AFX_IDW_PANE_FIRST,
                          nullptr));
    v->SetViewType(0);
    v->OnInitialUpdate();
    v->ShowWindow(SW_SHOW);
    host.m_hCurrent = v->m_hWnd;
    return v;
  }
  // Waits until the page can be asked, clicks, and waits for the button again. SendMessage returns
  // only after the click's handler has run, so the second wait starts from the state the handler
  // left. Being void, it can use ASSERT, and callers wrap it to notice a failure.
  void Query(CViewRuvoHKStockPayMoney* v) {
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
    v->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoHKStockPayMoney::kQueryId, BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  }
  static CXTPReportRecord* Row(CViewRuvoHKStockPayMoney* v, int i) {
    return v->GetGrid()->GetRecords()->GetAt(i);
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  bool started = false;
  CTestQotHost host;
};

TEST_F(HKPayMoneyBrokerTest, TheDaysNetShowsForAnyAccountAndIsShownAgain) {
  // A buy of 500 and a sell of 100 at 600: 240000 to pay.
  auto& book = trade.Broker().HKBook();
  tsbroker::CBrokerOrderRequest buy = CViewTradeService::BuyOrder("500");
  buy.stockId = "00700";
  tsbroker::CBrokerOrder placed;
  // Place and Match answer with an error text, empty on success; the order number Match needs is
  // the one Place filled in.
  ASSERT_EQ(book.Place(buy, &placed), "");
  ASSERT_EQ(book.Match(CViewTradeService::kLoginId, placed.orderNo, 500, "", nullptr), "");
  tsbroker::CBrokerOrderRequest sell = buy;
  sell.side = "S";
  sell.quantity = "100";
  ASSERT_EQ(book.Place(sell, &placed), "");
  ASSERT_EQ(book.Match(CViewTradeService::kLoginId, placed.orderNo, 100, "", nullptr), "");
  std::vector<std::string> boxes;
  // Answers each modal request with OK, so a message box can't hold up the test, and keeps the box
  // texts for the checks below.
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) boxes.push_back(r.text);
    return IDOK;
  });

  auto* v = Make();
  EXPECT_EQ(v->GetTitle(), win::LoadStringText(CViewRuvoHKStockPayMoney::kTitle));
  EXPECT_EQ(v->GetGrid()->GetColumns()->GetCount(), CRuvoHKStockPayMoney::kColumnCount);
  ASSERT_TRUE(v->SelectAccountInCombo(CViewTradeService::kLoginId, TRUE));
  ASSERT_NO_FATAL_FAILURE(Query(v));
  ASSERT_EQ(v->GetRowCount(), 1);
  EXPECT_EQ(Cell(Row(v, 0), 0), CTime::GetCurrentTime().Format("%Y/%m/%d"));
  // The sell brings 100 * 600 = 60000 and the buy costs 500 * 600 = 300000, so the net is -240000;
  // money to pay is negative.
  EXPECT_EQ(Cell(Row(v, 0), 1), COrderUtil::ConvertNumber("-240000.00", -1));
  ASSERT_TRUE(v->SelectAccountInCombo(kOtherAccount, TRUE));
  v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_ACCOUNT_COMBO, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(v->GetAccountCombo()->m_hWnd));
  ASSERT_EQ(v->GetRowCount(), 1) << "the rows do not depend on the selected account";
  EXPECT_NE(Cell(Row(v, 0), 2), "") << "the currency's name";
  EXPECT_TRUE(boxes.empty());

  // An answer the typed reading refuses: the rows stay, no result is kept.
  ITSResult* bad = nullptr;
  // Creating the result succeeds although its request type is not the pay-money one; the refusal
  // comes only when the page reads it.
  ASSERT_EQ(NXPCreateResult(NXP_REQ_MIX_HK_QUERY, 0, "<Data/>", &bad), 1);
  EXPECT_FALSE(v->OnRequestResult(bad));
  bad->Release();
  EXPECT_EQ(v->GetRowCount(), 1);
  // The rows and the page's result are separate states: the refused answer drops the result but
  // leaves the grid alone.
  EXPECT_FALSE(v->HasResult());

  // Made again, the kept answer shows without a request or a message.
  v->DestroyWindow();
  // The new page still finds the good answer, so that one outlives the destroyed page and was not
  // replaced by the refused one. It also brings the account that was asked, not the one selected
  // last.
  auto* again = Make();
  EXPECT_EQ(again->GetRowCount(), 1);
  EXPECT_EQ(again->GetRequestAccount(), CViewTradeService::kLoginId);
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
