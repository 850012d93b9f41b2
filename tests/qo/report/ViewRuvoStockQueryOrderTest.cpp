// The edition's stock order page against the loopback broker: made by class name as the trade
// page's layout names it, it lists the stock accounts only, and the account an order names
// (as the main frame hands it after an order) is chosen and queried: the broker's order of the
// day becomes its row; a disconnection empties it.

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "qo/report/TradeRecord.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/ViewRuvoStockQueryOrder.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderModify.h"
#include "qoTrade/TradeTypes.h"
#include "qo/report/QotRecItemButton.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "qo/report/ViewMessages.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "RuvoStockViewFixture.h"

namespace {

class ViewRuvoStockQueryOrderTest : public RuvoStockViewFixture<CViewRuvoStockQueryOrder> {
 protected:
  void Start() {
    ASSERT_NO_FATAL_FAILURE(StartView("CViewRuvoStockQueryOrder",
                                      {TestAccount(QOV_ACC_STOCK, CViewTradeService::kLoginId),
                                       TestAccount(QOV_ACC_FUTOPT, "F0001")},
                                      900, 500));
  }
  // The title's answer-time label (668).
  std::string AnswerLabel() {
    std::string text;
    view->GetTitleLabel(3)->GetWindowText(text);
    return text;
  }
  static bool ShowsATime(const std::string& label) {
    static const std::regex kStamped(".* \\[\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}\\]");
    return std::regex_match(label, kStamped);
  }
};

TEST_F(ViewRuvoStockQueryOrderTest, TheOrdersAccountIsChosenAndItsOrdersOfTheDayAreListed) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CComboBox* accounts = view->GetAccountCombo();
  ASSERT_NE(accounts, nullptr);
  // The stock account alone (the futures one is not listed, so no entry for every account).
  ASSERT_EQ(accounts->GetCount(), 1);
  std::string text;
  accounts->GetLBText(0, text);
  EXPECT_NE(text.find(CViewTradeService::kLoginId), std::string::npos) << text;

  tsbroker::CBrokerOrder placed;
  ASSERT_EQ(trade.Broker().Book().Place(CViewTradeService::BuyOrder(), &placed), "");
  COrder after;
  after.m_strAccountID = CViewTradeService::kLoginId;
  view->SelectAccountFromRecord(&after);
  EXPECT_EQ(accounts->GetCurSel(), 0);
  ASSERT_TRUE(PumpUntil([&] { return view->GetRowCount() == 1 && !Busy(); }));
  VIEW_ROW_DATA data;
  view->GetOrderAt(data, 0);
  ASSERT_TRUE(data.HasOrder());
  EXPECT_EQ(data.order->m_strOrderNo, placed.orderNo);
  // The title tells when the broker answered.
  EXPECT_TRUE(ShowsATime(AnswerLabel())) << AnswerLabel();
  EXPECT_EQ(data.order->m_strAccountID, CViewTradeService::kLoginId);
  // The grid shows the rows virtually: one template record of 17 cells, the row count its own.
  EXPECT_TRUE(view->GetGrid()->IsVirtualMode());
  EXPECT_EQ(view->GetGrid()->GetRows()->GetCount(), 1);
  ASSERT_EQ(view->GetGrid()->GetColumns()->GetCount(), 17);
  CXTPReportColumn* numbers = view->GetGrid()->GetColumns()->Find(7);
  ASSERT_NE(numbers, nullptr);
  EXPECT_EQ(numbers->GetCaption(), win::LoadStringText(67226));
  COLORREF ink = 0;
  EXPECT_EQ(view->GetCellText(0, 7, &ink), placed.orderNo);
  EXPECT_EQ(view->GetCellText(0, 6, nullptr).substr(0, 4), "2330");
  EXPECT_EQ(view->GetCellText(0, 8, nullptr), "2" + data.order->GetVolUnitTypeString(0));
  EXPECT_EQ(view->GetCellText(0, 10, nullptr), "0");
  // One account in the combo: no account column; the second time and price never show.
  EXPECT_FALSE(view->GetGrid()->GetColumns()->Find(2)->IsVisible());
  EXPECT_FALSE(view->GetGrid()->GetColumns()->Find(15)->IsVisible());
  EXPECT_FALSE(view->GetGrid()->GetColumns()->Find(16)->IsVisible());

  view->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  EXPECT_EQ(view->GetRowCount(), 0);
}

// The trade-kind and state filters re-derive the rows from the kept answer, and a row's cancel
// reaches the broker's book.
TEST_F(ViewRuvoStockQueryOrderTest, FiltersKeepTheAnswerAndARowsCancelReachesTheBroker) {
  ASSERT_NO_FATAL_FAILURE(Start());
  tsbroker::CBrokerOrder working, cancelled;
  ASSERT_EQ(trade.Broker().Book().Place(CViewTradeService::BuyOrder(), &working), "");
  ASSERT_EQ(trade.Broker().Book().Place(CViewTradeService::BuyOrder("1"), &cancelled), "");
  ASSERT_EQ(trade.Broker().Book().Cancel(CViewTradeService::kLoginId, cancelled.orderNo, nullptr),
            "");
  COrder after;
  after.m_strAccountID = CViewTradeService::kLoginId;
  view->SelectAccountFromRecord(&after);
  ASSERT_TRUE(PumpUntil([&] { return view->GetRowCount() == 2 && !Busy(); }));
  EXPECT_EQ(view->GetKeptCount(), 2);

  // Trade kinds: every kind, board lots, ..., the odd lots after the close (none of these).
  CComboBox& kinds = view->GetFilterCombo();
  ASSERT_GE(kinds.GetCount(), 5);
  EXPECT_EQ(kinds.GetCurSel(), 0);
  auto selectKind = [&](int n) {
    kinds.SetCurSel(n);
    view->SendMessage(WM_COMMAND, MAKEWPARAM(671, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(kinds.m_hWnd));
  };
  selectKind(4);
  EXPECT_EQ(view->GetRowCount(), 0);
  selectKind(1);
  EXPECT_EQ(view->GetRowCount(), 2);

  CComboBox& states = view->GetOpenOnlyCombo();
  ASSERT_EQ(states.GetCount(), 3);
  auto selectState = [&](int n) {
    states.SetCurSel(n);
    view->SendMessage(WM_COMMAND, MAKEWPARAM(672, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(states.m_hWnd));
  };
  auto onlyRow = [&]() -> std::string {
    if (view->GetRowCount() != 1) return "rows: " + std::to_string(view->GetRowCount());
    return view->GetCellText(0, 7, nullptr);
  };
  selectState(2);
  EXPECT_EQ(onlyRow(), cancelled.orderNo);
  selectState(1);
  EXPECT_EQ(onlyRow(), working.orderNo);
  EXPECT_EQ(view->GetKeptCount(), 2);

  // Its order number is a link to the order's detail, which opens modally over the page.
  CXTPReportRecordItem* number = view->GetGrid()->GetRecords()->GetAt(0)->GetItem(7);
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->GetHyperlinksCount(), 1);
  EXPECT_TRUE(view->IsLinkCell(7, 0));
  std::vector<win::ModalKind> opened;
  {
    win::CModalScript dialogs([&opened](const win::ModalRequest& r) {
      opened.push_back(r.kind);
      return IDCANCEL;
    });
    XTP_NM_REPORTRECORDITEM click{};
    click.hdr.hwndFrom = view->GetGrid()->m_hWnd;
    click.hdr.idFrom = IDC_VIEW_REPORT;
    click.hdr.code = XTP_NM_REPORT_HYPERLINK;
    click.pRow = view->GetGrid()->GetRows()->GetAt(0);
    click.pItem = number;
    click.pColumn = view->GetGrid()->GetColumns()->Find(7);
    click.nHyperlink = 0;
    view->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&click));
  }
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.front(), win::ModalKind::Dialog);

  // The selection menu button: its four items; 全部勾選 checks the row, 全部取消 clears it.
  CMenuDropButton* select = view->GetSelectButton();
  ASSERT_NE(select->m_hWnd, nullptr);
  EXPECT_EQ(select->GetMenu().GetMenuItemCount(), 4);
  EXPECT_EQ(select->GetHandlerCount(), 4u);
  auto choose = [&](UINT command) {
    win::CModalScript menu([command](const win::ModalRequest& r) {
      return r.kind == win::ModalKind::PopupMenu ? static_cast<int>(command) : 0;
    });
    view->SendMessage(WM_COMMAND, MAKEWPARAM(750, BN_CLICKED),
                      reinterpret_cast<LPARAM>(select->m_hWnd));
    ASSERT_EQ(menu.Requests().size(), 1u);
    EXPECT_EQ(menu.Requests()[0].kind, win::ModalKind::PopupMenu);
  };
  choose(58232);
  EXPECT_TRUE(view->IsRowChecked(0));
  choose(58233);
  EXPECT_FALSE(view->IsRowChecked(0));

  // The open order's cancel button.
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  EXPECT_EQ(view->RunRowCommand(0, QUERY_ROW_CANCEL), 1);
  tsbroker::CBrokerOrder now;
  ASSERT_TRUE(PumpUntil([&] {
    return trade.Broker().Book().Find(CViewTradeService::kLoginId, working.orderNo, &now) &&
           now.state == tsbroker::kStateCancelled;
  }));
}

// An open order's row carries the three buttons the broker allows (刪單, 減量, 改價); 減量 opens
// the stock modify dialog with only the quantity to edit and reduces the order, 改價 with only
// the price and changes it; a dialog left with Cancel sends nothing.
TEST_F(ViewRuvoStockQueryOrderTest, ReduceAndChangePriceGoThroughTheStockModifyDialog) {
  ASSERT_NO_FATAL_FAILURE(Start());
  tsbroker::CBrokerOrder placed;
  ASSERT_EQ(trade.Broker().Book().Place(CViewTradeService::BuyOrder("3"), &placed), "");
  COrder after;
  after.m_strAccountID = CViewTradeService::kLoginId;
  view->SelectAccountFromRecord(&after);
  ASSERT_TRUE(PumpUntil([&] { return view->GetRowCount() == 1 && !Busy(); }));
  // The action cell's buttons are enabled by the order's mask as the cell is prepared.
  auto* buttons =
      dynamic_cast<CQuickRecItemIconButton*>(view->GetGrid()->GetRecords()->GetAt(0)->GetItem(1));
  ASSERT_NE(buttons, nullptr);
  ASSERT_EQ(buttons->GetActions()->GetSize(), 3);
  EXPECT_EQ(buttons->GetActions()->GetAt(0)->nActionID, 6901);
  EXPECT_EQ(buttons->GetActions()->GetAt(1)->nActionID, 6902);
  EXPECT_EQ(buttons->GetActions()->GetAt(2)->nActionID, 6903);
  EXPECT_EQ(buttons->GetActions()->GetAt(2)->nImageID, 29);
  XTP_NM_REPORTRECORDITEM prepare{};
  prepare.hdr.hwndFrom = view->GetGrid()->m_hWnd;
  prepare.hdr.idFrom = IDC_VIEW_REPORT;
  prepare.hdr.code = 1379;
  prepare.pRow = view->GetGrid()->GetRows()->GetAt(0);
  prepare.pItem = buttons;
  prepare.pColumn = view->GetGrid()->GetColumns()->Find(1);
  view->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&prepare));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(buttons->GetActions()->GetAt(i)->bEnabled, 1) << i;

  struct Case {
    const char* name;
    int command;
    const char* price;     // typed into the price edit (null: left as it is)
    const char* quantity;  // typed into the quantity edit (null: left as it is)
    int answer;
    bool priceEditable, quantityEditable;
    const char* wantPrice;
    long wantQuantity;
  };
  const Case cases[] = {
      {"reduce, cancelled", 6902, nullptr, "1000", IDCANCEL, false, true, "600", 3},
      {"reduce to one lot", 6902, nullptr, "1000", IDOK, false, true, "600", 1},
      {"change price, cancelled", 6903, "590", nullptr, IDCANCEL, true, false, "600", 1},
      {"change price", 6903, "590", nullptr, IDOK, true, false, "590", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool priceEnabled = false, quantityEnabled = false;
    int dialogs = 0;
    {
      win::CModalScript script([&](const win::ModalRequest& r) {
        if (r.kind != win::ModalKind::Dialog) return IDOK;  // the model's notices
        ++dialogs;
        HWND price = ::GetDlgItem(r.window, COrderModify::kPriceEdit);
        HWND quantity = ::GetDlgItem(r.window, COrderModify::kQuantityEdit);
        priceEnabled = ::IsWindowEnabled(price);
        quantityEnabled = ::IsWindowEnabled(quantity);
        if (c.price) ::SetWindowText(price, c.price);
        if (c.quantity) ::SetWindowText(quantity, c.quantity);
        return c.answer;
      });
      EXPECT_EQ(view->RunRowCommand(0, c.command), 1);
    }
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(COrderModifyStock::m_nModifyType, c.command == 6902 ? 1 : 0);
    EXPECT_EQ(priceEnabled, c.priceEditable);
    EXPECT_EQ(quantityEnabled, c.quantityEditable);
    tsbroker::CBrokerOrder now;
    ASSERT_TRUE(PumpUntil([&] {
      return trade.Broker().Book().Find(CViewTradeService::kLoginId, placed.orderNo, &now) &&
             std::stod(now.price) == std::stod(c.wantPrice) && now.qCurrent == c.wantQuantity;
    })) << now.price << " " << now.qCurrent;
    // A sent change asks for the day's orders again.
    ASSERT_TRUE(PumpUntil([&] { return view->GetRowCount() == 1 && !Busy(); }));
  }
}

// A notice of one order, or of a list of orders, asks the broker for those orders alone and
// updates the rows in place: a new order shows on top, a changed one shows its new state, and
// the rest of the kept answer stays without a new query.
TEST_F(ViewRuvoStockQueryOrderTest, OrderNoticesUpdateTheRowsInPlace) {
  ASSERT_NO_FATAL_FAILURE(Start());
  tsbroker::CBrokerOrder first, second;
  ASSERT_EQ(trade.Broker().Book().Place(CViewTradeService::BuyOrder(), &first), "");
  COrder after;
  after.m_strAccountID = CViewTradeService::kLoginId;
  view->SelectAccountFromRecord(&after);
  ASSERT_TRUE(PumpUntil([&] { return view->GetRowCount() == 1 && !Busy(); }));
  view->CheckAllRows();
  ASSERT_TRUE(view->IsRowChecked(0));
  // Each notice's answer puts its time in the title.
  view->GetTitleLabel(3)->SetWindowText("");

  ASSERT_EQ(trade.Broker().Book().Place(CViewTradeService::BuyOrder("1"), &second), "");
  TRADE_NOTIFY_RECORD one{};
  std::strncpy(one.szAccount, CViewTradeService::kLoginId, sizeof one.szAccount - 1);
  std::strncpy(one.one.szOrderNo, second.orderNo.c_str(), sizeof one.one.szOrderNo - 1);
  std::strncpy(one.one.szID1, "2330", sizeof one.one.szID1 - 1);
  EXPECT_TRUE(view->OnOrderNotice(one));
  EXPECT_TRUE(ShowsATime(AnswerLabel())) << AnswerLabel();
  ASSERT_EQ(view->GetRowCount(), 2);
  EXPECT_EQ(view->GetCellText(0, 7, nullptr), second.orderNo);
  EXPECT_EQ(view->GetCellText(1, 7, nullptr), first.orderNo);
  EXPECT_FALSE(view->IsRowChecked(0));
  EXPECT_TRUE(view->IsRowChecked(1));
  EXPECT_FALSE(Busy()) << "no query of the whole day";

  // The first order is cancelled at the broker; its list notice unchecks and updates its row.
  ASSERT_EQ(trade.Broker().Book().Cancel(CViewTradeService::kLoginId, first.orderNo, nullptr), "");
  TRADE_NOTIFY_RECORD list{};
  std::strncpy(list.szAccount, CViewTradeService::kLoginId, sizeof list.szAccount - 1);
  list.list.nCount = 1;
  std::strncpy(list.list.szIDs[0], first.orderNo.c_str(), sizeof list.list.szIDs[0] - 1);
  view->GetTitleLabel(3)->SetWindowText("");
  EXPECT_TRUE(view->OnOrderListNotice(list));
  EXPECT_TRUE(ShowsATime(AnswerLabel())) << AnswerLabel();
  ASSERT_EQ(view->GetRowCount(), 2);
  EXPECT_EQ(view->GetCellText(1, 7, nullptr), first.orderNo);
  EXPECT_FALSE(view->IsRowChecked(1));
  EXPECT_EQ(view->GetCellText(1, 11, nullptr).substr(0, 1), "2") << "cancelled lots";
  EXPECT_EQ(view->GetKeptCount(), 2);

  // An account the view does not list leaves the rows and the title as they are.
  std::strncpy(one.szAccount, "Z99999-99", sizeof one.szAccount - 1);
  view->GetTitleLabel(3)->SetWindowText("");
  EXPECT_FALSE(view->OnOrderNotice(one));
  EXPECT_EQ(view->GetRowCount(), 2);
  EXPECT_EQ(AnswerLabel(), "");
}

// A header click sorts the rows by the column's key through the view's own index, both ways;
// a new order that a notice brings is sorted in; a full answer shows the answer's order again.
TEST_F(ViewRuvoStockQueryOrderTest, AHeaderClickSortsTheRowsAndNoticesKeepTheSort) {
  ASSERT_NO_FATAL_FAILURE(Start());
  tsbroker::CBrokerOrder low, high, middle;
  tsbroker::CBrokerOrderRequest cheap = CViewTradeService::BuyOrder();
  cheap.price = "580";
  tsbroker::CBrokerOrderRequest dear = CViewTradeService::BuyOrder();
  dear.price = "620";
  ASSERT_EQ(trade.Broker().Book().Place(cheap, &low), "");
  ASSERT_EQ(trade.Broker().Book().Place(dear, &high), "");
  COrder after;
  after.m_strAccountID = CViewTradeService::kLoginId;
  view->SelectAccountFromRecord(&after);
  ASSERT_TRUE(PumpUntil([&] { return view->GetRowCount() == 2 && !Busy(); }));
  CQotReportCtrl* grid = view->GetGrid();
  CXTPReportColumn* price = grid->GetColumns()->Find(9);
  auto sortBy = [&](BOOL increasing) {
    view->SendMessage(QOM_GRID_HEADER_CLICK, reinterpret_cast<WPARAM>(price), 0);
    grid->GetColumns()->GetSortOrder()->Clear();
    price->SetSortIncreasing(increasing);
    grid->GetColumns()->GetSortOrder()->Add(price);
    XTP_NM_REPORTRECORDITEM notify{};
    notify.hdr = {grid->m_hWnd, IDC_VIEW_REPORT, XTP_NM_REPORT_SORTORDERCHANGED};
    view->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&notify));
  };
  auto shown = [&] {
    std::string out;
    for (int i = 0; i < view->GetRowCount(); ++i) out += view->GetCellText(i, 9, nullptr) + ";";
    return out;
  };
  sortBy(TRUE);
  EXPECT_EQ(view->GetSortColumn(), 9);
  EXPECT_EQ(shown(), "580.00;620.00;");
  sortBy(FALSE);
  EXPECT_EQ(shown(), "620.00;580.00;");
  // A new order at 600 joins between them.
  ASSERT_EQ(trade.Broker().Book().Place(CViewTradeService::BuyOrder(), &middle), "");
  TRADE_NOTIFY_RECORD one{};
  std::strncpy(one.szAccount, CViewTradeService::kLoginId, sizeof one.szAccount - 1);
  std::strncpy(one.one.szOrderNo, middle.orderNo.c_str(), sizeof one.one.szOrderNo - 1);
  ASSERT_TRUE(view->OnOrderNotice(one));
  EXPECT_EQ(shown(), "620.00;600.00;580.00;");
  // Checks follow the orders through the sort.
  view->ToggleRowCheck(2);
  EXPECT_EQ(view->GetRows().RecordAt(2)->dPrice, 580);
  EXPECT_TRUE(view->IsRowChecked(2));
  // Rows shown afresh by a filter come in the answer's order, and the header says so.
  CComboBox& states = view->GetOpenOnlyCombo();
  states.SetCurSel(1);
  view->SendMessage(WM_COMMAND, MAKEWPARAM(672, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(states.m_hWnd));
  EXPECT_EQ(view->GetRowCount(), 3);
  EXPECT_TRUE(view->GetRows().GetSortIndex().empty());
  EXPECT_EQ(grid->GetColumns()->GetSortOrder()->GetCount(), 0);
}

// An order's account texts come from the combo's entry of its own account, whichever entry is
// chosen (the empty entry queries every account).
TEST_F(ViewRuvoStockQueryOrderTest, AnOrdersAccountTextIsThatOfItsOwnAccountsEntry) {
  ASSERT_NO_FATAL_FAILURE(StartView("CViewRuvoStockQueryOrder",
                                    {TestAccount(QOV_ACC_STOCK, CViewTradeService::kLoginId),
                                     TestAccount(QOV_ACC_STOCK, "B7777-01")},
                                    900, 500));
  CComboBox* accounts = view->GetAccountCombo();
  ASSERT_NE(accounts, nullptr);
  ASSERT_EQ(accounts->GetCount(), 3);
  std::string second;
  accounts->GetLBText(2, second);
  ASSERT_NE(second.find("B7777-01"), std::string::npos) << second;
  for (int selected : {0, 1, 2}) {
    SCOPED_TRACE(selected);
    accounts->SetCurSel(selected);
    COrder order;
    order.m_strAccountID = "B7777-01";
    EXPECT_TRUE(view->FillOrderAccount(&order));
    EXPECT_EQ(order.m_strAccountID, "B7777-01");
    EXPECT_EQ(order.m_strAccountText, second);
    COrder stranger;
    stranger.m_strAccountID = "Z99999-99";
    EXPECT_FALSE(view->FillOrderAccount(&stranger));
    EXPECT_EQ(stranger.m_strAccountText, "");
  }
  // The page follows the account another view of the page chose.
  accounts->SetCurSel(1);
  VIEW_ACCOUNT_SYNC sync{};
  sync.nAccKind = QOV_ACC_STOCK;
  std::strncpy(sync.szAccount, "B7777-01", sizeof sync.szAccount - 1);
  EXPECT_EQ(view->SendMessage(QOM_ACCOUNT_SYNC, QOM_ACCOUNT_SYNC_KIND,
                              reinterpret_cast<LPARAM>(&sync)),
            1);
  EXPECT_EQ(accounts->GetCurSel(), 2);
}

}  // namespace
