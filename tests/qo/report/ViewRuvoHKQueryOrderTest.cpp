// The edition's Hong Kong order page against the loopback broker: made by class name, it lists
// the Hong Kong accounts, queries the chosen one (or all of them at once) for the day's Hong Kong
// orders, and a row's cancel and the checked rows' cancel reach the broker's Hong Kong book; the
// row's detail button opens the order's steps.

#include <gtest/gtest.h>

#include <string>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvObject.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoHKQueryOrder.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "win/DrawRecorder.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "RuvoStockViewFixture.h"

namespace {

constexpr int kHKOrderMarketFlag = 16;
constexpr const char* kHKSecondAccount = "H0002";

class ViewRuvoHKQueryOrderTest : public RuvoStockViewFixture<CViewRuvoHKQueryOrder> {
 protected:
  // As StartView, with a second account the broker knows.
  void Start(std::vector<NXP_ACCOUNT_RECORD> accounts) {
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword},
                        {kHKSecondAccount, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts(accounts));
    ASSERT_TRUE(host.CreateTop(0, 0, 900, 500, WS_POPUP | WS_VISIBLE));
    CRuntimeClass* cls = CRuntimeClass::FromName("CViewRuvoHKQueryOrder");
    ASSERT_NE(cls, nullptr);
    view = dynamic_cast<CViewRuvoHKQueryOrder*>(cls->CreateObject());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 880, 480), &host,
                             AFX_IDW_PANE_FIRST, nullptr));
    view->SetViewType(0);
    view->ShowWindow(SW_SHOW);
    host.m_hCurrent = view->m_hWnd;
    view->SendMessage(WM_INITIALUPDATE);
    view->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
    // The connector serves the Hong Kong pages of a broker with that market.
    ITradeSrvObject* connector = NXPGetTradeSrvObject();
    ASSERT_NE(connector, nullptr);
    int flags = 0;
    connector->GetMarketFlags(&flags);
    connector->SetMarketFlags(flags | kHKOrderMarketFlag);
  }
  tsbroker::CBrokerOrder PlaceHK(const std::string& shares,
                                 const std::string& account = CViewTradeService::kLoginId) {
    tsbroker::CBrokerOrderRequest buy = CViewTradeService::BuyOrder(shares);
    buy.account = account;
    buy.stockId = "00700";
    tsbroker::CBrokerOrder placed;
    EXPECT_EQ(trade.Broker().HKBook().Place(buy, &placed), "");
    return placed;
  }
  void Query() {
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_BUTTON, BN_CLICKED), 0);
  }
};

TEST_F(ViewRuvoHKQueryOrderTest, TheDaysHongKongOrdersAreListedAndARowsCancelReachesTheBroker) {
  ASSERT_NO_FATAL_FAILURE(Start({TestAccount(QOV_ACC_HK, CViewTradeService::kLoginId),
                                 TestAccount(QOV_ACC_FUTOPT, "F0001")}));
  CComboBox* accounts = view->GetAccountCombo();
  ASSERT_NE(accounts, nullptr);
  // The Hong Kong account alone: no all-accounts entry for one account.
  ASSERT_EQ(accounts->GetCount(), 1);
  const tsbroker::CBrokerOrder first = PlaceHK("500");
  const tsbroker::CBrokerOrder second = PlaceHK("1000");
  ASSERT_TRUE(PumpUntil([&] { return !Busy(); }));
  Query();
  ASSERT_TRUE(PumpUntil([&] { return view->GetRowCount() == 2 && !Busy(); }));
  ASSERT_EQ(view->GetGrid()->GetColumns()->GetCount(), RUVO_HKORDER_COLUMNS);
  EXPECT_EQ(view->GetGrid()->GetColumns()->Find(7)->GetCaption(), win::LoadStringText(67504));
  // Both working: the newer first (equal times keep the answer's order).
  VIEW_ROW_DATA data;
  view->GetOrderAt(data, 0);
  ASSERT_TRUE(data.HasOrder());
  EXPECT_TRUE(data.order->m_strOrderNo == first.orderNo || data.order->m_strOrderNo == second.orderNo);
  EXPECT_EQ(view->GetCellText(0, RUVO_HKORDER_COL_ORDERNO, nullptr), data.order->m_strOrderNo);
  EXPECT_EQ(view->GetCellText(0, RUVO_HKORDER_COL_SYMBOL, nullptr).substr(0, 5), "00700");
  EXPECT_EQ(data.order->m_strExchange, "HKEX");
  // Cancel is offered and enabled; no matches yet, so no match button.
  EXPECT_EQ(view->GetRowButton(0, 0).nCommand, QUERY_ROW_CANCEL);
  EXPECT_TRUE(view->GetRowButton(0, 0).bEnabled);
  EXPECT_FALSE(view->GetRowButton(0, 2).bEnabled);

  // The status filter: nothing has ended yet.
  CComboBox& states = view->GetStatusCombo();
  ASSERT_EQ(states.GetCount(), 4);
  states.SetCurSel(2);
  view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_OPEN_ONLY, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(states.m_hWnd));
  EXPECT_EQ(view->GetRowCount(), 0);
  states.SetCurSel(0);
  view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_OPEN_ONLY, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(states.m_hWnd));
  ASSERT_EQ(view->GetRowCount(), 2);

  const std::string target = data.order->m_strOrderNo;
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  EXPECT_EQ(view->RunRowCommand(0, QUERY_ROW_CANCEL), 1);
  tsbroker::CBrokerOrder now;
  ASSERT_TRUE(PumpUntil([&] {
    return trade.Broker().HKBook().Find(CViewTradeService::kLoginId, target, &now) &&
           now.state == tsbroker::kStateCancelled;
  }));
  // The sent cancel queries again: the cancelled order has ended.
  ASSERT_TRUE(PumpUntil([&] {
    VIEW_ROW_DATA last;
    view->GetOrderAt(last, 1);
    return !Busy() && last.HasOrder() && last.order->m_strOrderNo == target;
  }));
  // It shows as ended, with nothing left to cancel; the other still works.
  EXPECT_FALSE(view->GetRowButton(1, 0).bEnabled);
  EXPECT_TRUE(view->GetRowButton(0, 0).bEnabled);
  states.SetCurSel(2);
  view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_OPEN_ONLY, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(states.m_hWnd));
  ASSERT_EQ(view->GetRowCount(), 1);
  VIEW_ROW_DATA ended;
  view->GetOrderAt(ended, 0);
  ASSERT_TRUE(ended.HasOrder());
  EXPECT_EQ(ended.order->m_strOrderNo, target);

  view->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  EXPECT_EQ(view->GetRowCount(), 0);
}

TEST_F(ViewRuvoHKQueryOrderTest, AllAccountsMergeAndTheCheckedRowsAreCancelledTogether) {
  ASSERT_NO_FATAL_FAILURE(Start({TestAccount(QOV_ACC_HK, CViewTradeService::kLoginId),
                                 TestAccount(QOV_ACC_HK, kHKSecondAccount)}));
  CComboBox* accounts = view->GetAccountCombo();
  ASSERT_NE(accounts, nullptr);
  // Two accounts: the all-accounts entry first.
  ASSERT_EQ(accounts->GetCount(), 3);
  std::string text;
  accounts->GetLBText(0, text);
  EXPECT_EQ(text, win::LoadStringText(47265));
  const tsbroker::CBrokerOrder a = PlaceHK("500");
  const tsbroker::CBrokerOrder b = PlaceHK("1000", kHKSecondAccount);
  ASSERT_TRUE(PumpUntil([&] { return !Busy(); }));
  accounts->SetCurSel(0);
  Query();
  ASSERT_TRUE(PumpUntil([&] { return view->GetRowCount() == 2 && !Busy(); }));

  // Nothing checked: told so, nothing sent.
  win::CModalScript boxes;
  boxes.Push(IDOK);
  view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_CANCEL_CHECKED, BN_CLICKED), 0);
  ASSERT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(boxes.Requests()[0].text, win::LoadStringText(37462));

  view->CheckAllRows();
  EXPECT_TRUE(view->IsRowChecked(0));
  EXPECT_TRUE(view->IsRowChecked(1));
  // Only buys: checking the sells clears them.
  view->CheckSellRows();
  EXPECT_FALSE(view->IsRowChecked(0));
  view->CheckAllRows();
  boxes.SetCallback([](const win::ModalRequest&) { return IDOK; });
  view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_CANCEL_CHECKED, BN_CLICKED), 0);
  ASSERT_TRUE(PumpUntil([&] {
    tsbroker::CBrokerOrder x, y;
    return trade.Broker().HKBook().Find(CViewTradeService::kLoginId, a.orderNo, &x) &&
           trade.Broker().HKBook().Find(kHKSecondAccount, b.orderNo, &y) &&
           x.state == tsbroker::kStateCancelled && y.state == tsbroker::kStateCancelled;
  }));
}

TEST_F(ViewRuvoHKQueryOrderTest, ARequeryFromAnotherPageAsksOnlyWithTheOrderCode) {
  ASSERT_NO_FATAL_FAILURE(Start({TestAccount(QOV_ACC_HK, CViewTradeService::kLoginId)}));
  ASSERT_TRUE(PumpUntil([&] { return !Busy(); }));
  const HWND self = view->m_hWnd;
  const HWND other = host.m_hWnd;
  const struct {
    const char* name;
    HWND from;
    LPARAM code;
    bool asks;
  } cases[] = {{"plain", nullptr, 0, true},
               {"another page, order code", other, 3, true},
               {"another page, another code", other, 2, false},
               {"its own broadcast", self, 3, false}};
  for (const auto& c : cases) {
    PlaceHK("100");
    EXPECT_EQ(view->SendMessage(QOT_REQUERY, reinterpret_cast<WPARAM>(c.from), c.code), 1)
        << c.name;
    // An accepted requery is under way at once (the query button waits for its answer).
    EXPECT_EQ(Busy(), c.asks) << c.name;
    ASSERT_TRUE(PumpUntil([&] { return !Busy(); })) << c.name;
  }
  // The accepted ones saw the orders placed before them: the last accepted saw two.
  EXPECT_EQ(view->GetRowCount(), 2);
}

TEST_F(ViewRuvoHKQueryOrderTest, TheDetailButtonOpensTheOrdersSteps) {
  ASSERT_NO_FATAL_FAILURE(Start({TestAccount(QOV_ACC_HK, CViewTradeService::kLoginId)}));
  PlaceHK("500");
  ASSERT_TRUE(PumpUntil([&] { return !Busy(); }));
  Query();
  ASSERT_TRUE(PumpUntil([&] { return view->GetRowCount() == 1 && !Busy(); }));
  ASSERT_EQ(view->GetRowButton(0, 1).nCommand, CViewRuvoHKQueryOrder::kCmdDetail);
  ASSERT_TRUE(view->GetRowButton(0, 1).bEnabled);
  win::CModalScript dialogs;
  dialogs.Push(IDCANCEL);
  EXPECT_EQ(view->RunRowCommand(0, CViewRuvoHKQueryOrder::kCmdDetail), 1);
  ASSERT_EQ(dialogs.Requests().size(), 1u);
  EXPECT_EQ(dialogs.Requests()[0].kind, win::ModalKind::Dialog);
  EXPECT_NE(dialogs.Requests()[0].text.find("CRuvoHKDetailRecordDlg"), std::string::npos)
      << dialogs.Requests()[0].text;
}

// The grid draws a button's name in place of its image: a matched order's detail, match and
// currency buttons each show theirs (the whole name, or its first character where it does not
// fit), not an empty face.
TEST_F(ViewRuvoHKQueryOrderTest, TheRecordButtonsOfAMatchedOrderShowTheirNames) {
  ASSERT_NO_FATAL_FAILURE(Start({TestAccount(QOV_ACC_HK, CViewTradeService::kLoginId)}));
  const tsbroker::CBrokerOrder placed = PlaceHK("500");
  ASSERT_EQ(trade.Broker().HKBook().Match(CViewTradeService::kLoginId, placed.orderNo, 500, "",
                                          nullptr),
            "");
  ASSERT_TRUE(PumpUntil([&] { return !Busy(); }));
  Query();
  ASSERT_TRUE(PumpUntil([&] { return view->GetRowCount() == 1 && !Busy(); }));
  ASSERT_TRUE(view->GetRowButton(0, 2).bEnabled);
  ASSERT_TRUE(view->IsCurrencyButtonEnabled(0));
  CXTPReportRow* row = view->GetGrid()->GetRows()->GetAt(0);
  ASSERT_NE(row, nullptr);

  // The texts drawn in a cell of the first row, with their colours.
  std::vector<COLORREF> inks;
  auto drawn = [&](int column, int width) {
    win::CDrawRecorder recorder;
    CDC dc;
    EXPECT_TRUE(dc.CreateRecordingDC(&recorder, 400, 60));
    XTP_REPORTRECORDITEM_DRAWARGS args;
    args.pDC = &dc;
    args.pControl = view->GetGrid();
    args.pRow = row;
    args.pColumn = view->GetGrid()->GetColumns()->Find(column);
    args.pItem = row->GetRecord()->GetItem(column);
    args.rcItem = CRect(0, 0, width, 28);
    args.pItem->Draw(&args);
    std::vector<std::string> texts;
    inks.clear();
    for (const win::DrawRecord& r : recorder.Find("DrawText"))
      if (!r.text.empty()) {
        texts.push_back(r.text);
        inks.push_back(r.colour);
      }
    return texts;
  };
  auto names = [](const std::string& text, UINT id) {
    const std::string name = win::LoadStringText(id);
    return !text.empty() && !name.empty() && name.rfind(text, 0) == 0;
  };
  const std::vector<std::string> actions = drawn(1, 114);
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_TRUE(names(actions[1], 67740)) << actions[1];
  EXPECT_TRUE(names(actions[2], 67741)) << actions[2];
  // The whole fill leaves nothing to cancel: that button reads grey beside the live ones.
  ASSERT_FALSE(view->GetRowButton(0, 0).bEnabled);
  ASSERT_EQ(inks.size(), 3u);
  EXPECT_EQ(inks[0], GetSysColor(COLOR_GRAYTEXT));
  EXPECT_EQ(inks[1], GetSysColor(COLOR_BTNTEXT));
  EXPECT_EQ(inks[2], GetSysColor(COLOR_BTNTEXT));
  const std::vector<std::string> currency = drawn(18, 64);
  ASSERT_EQ(currency.size(), 1u);
  EXPECT_TRUE(names(currency[0], 67512)) << currency[0];
}

}  // namespace
