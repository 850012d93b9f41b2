// The domestic order basket made by class name: its columns and what the view type hides, the
// cell edits (trade type, volume, side), the row buttons, Space and Delete, delete checked, the
// checked rows' send with its named checks (logged, the failing row focused), the send through
// the trading model to the loopback broker (accepted rows leave unless the basket keeps them),
// and the basket files and page layout read into the rows.

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../report/ViewTradeSupport.h"
#include "QOVObj/QOVTrade.h"
#include "qo/order/OrderBasketFile.h"
#include "qo/order/OrderBasketRules.h"
#include "qo/order/ViezOvudoM.h"
#include "qo/order/ViewHKTradeM.h"
#include "qo/order/ViezOvudoMFutOpt.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewMessages.h"
#include "qoTrade/DealMgr.h"
#include "qoUtil/QoLogMgr.h"
#include "support/ResourceLibrary.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "toolkit/PropExchange.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// Cells of the domestic rows.
constexpr int kBasketViewCheck = 0, kBasketViewTradeType = 3, kBasketViewSide = 5,
              kBasketViewVolume = 9;

COrder BasketViewOrder(const char* symbol, int side = NX_SIDE_BUY, int volume = 2000,
                       double price = 600) {
  COrder o;
  o.m_nDealType = DEAL_STOCK;
  o.m_nTradeType = NX_TT_NORMAL;
  o.m_nSide = side;
  o.m_strSymbol = symbol;
  o.m_nVolume = volume;
  o.m_dPrice = price;
  o.m_nPriceDecimals = 2;
  o.m_strAccountID = CViewTradeService::kLoginId;
  o.m_strAccountText = CViewTradeService::kLoginId;
  o.m_strServiceID = CViewTradeService::kService;
  return o;
}

class OrderBasketViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 1400, 520));
    ASSERT_TRUE(log.Open(QoTestScratch().string().c_str(), "BASKET", "TS", FALSE, TRUE));
    CQoLogMgr::Init(&log);
  }
  void TearDown() override {
    host.DestroyWindow();
    CQoLogMgr::Init(nullptr);
    log.Close();
    if (started)
      trade.Stop();
    else
      DealMgr()->Term();
    resources.Unload();
  }
  // The trading service with the login account (kind 1), and the loopback broker when asked.
  // credit: the account trades on credit; serviceSettings: further lines of the service's
  // settings.
  void StartTrading(bool withBroker, bool credit = false,
                    const std::string& serviceSettings = std::string()) {
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    started = true;
    ASSERT_NO_FATAL_FAILURE(trade.Start(withBroker, options, serviceSettings));
    NXP_ACCOUNT_RECORD account{};
    account.nAccType = 1;
    account.nCredit = credit ? 1 : 0;
    std::strncpy(account.szAccount, CViewTradeService::kLoginId, sizeof account.szAccount - 1);
    std::strncpy(account.szUID, CViewTradeService::kLoginId, sizeof account.szUID - 1);
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({account}));
    // The stock market trades today.
    const time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    QOV_TDATE date{static_cast<int32_t>(mktime(&local)), 0, 0};
    ASSERT_TRUE(QOVSetTDate(CViewTradeService::kService, 0, &date));
  }
  // Made by class name, as a page layout makes it.
  CViezOvudoM* Make(int viewType = 0) {
    CRuntimeClass* cls = CRuntimeClass::FromName("CViezOvudoM");
    EXPECT_NE(cls, nullptr);
    if (!cls) return nullptr;
    auto* v = dynamic_cast<CViezOvudoM*>(cls->CreateObject());
    EXPECT_NE(v, nullptr);
    if (!v) return nullptr;
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1380, 500), &host,
                          AFX_IDW_PANE_FIRST, nullptr));
    v->SetViewType(viewType);
    v->OnInitialUpdate();
    return v;
  }
  // Rows in the order given (each new row goes on top).
  static void AddRows(CViezOvudoM* v, const std::vector<COrder>& orders) {
    for (auto it = orders.rbegin(); it != orders.rend(); ++it) {
      auto* order = new COrder(*it);
      order->m_nExtra = 1;
      ASSERT_TRUE(v->AddOrderRow(order));
    }
  }
  static LRESULT Notify(CViezOvudoM* v, UINT code, int row, int column, CPoint pt = {}) {
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = v->GetGrid()->m_hWnd;
    nm.hdr.idFrom = IDC_VIEW_REPORT;
    nm.hdr.code = code;
    nm.pRow = v->GetGrid()->GetRows()->GetAt(row);
    nm.pColumn = v->GetGrid()->GetColumns()->Find(column);
    nm.pItem = nm.pRow ? nm.pRow->GetRecord()->GetItem(column) : nullptr;
    nm.pt = pt;
    return v->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&nm));
  }
  // A key pressed in the grid on that row: the grid hands it to the basket first.
  static void Key(CViezOvudoM* v, int row, UINT key) {
    v->GetGrid()->SetFocusedRow(v->GetGrid()->GetRows()->GetAt(row));
    v->GetGrid()->SendMessage(WM_KEYDOWN, key, 0);
  }
  static void Command(CViezOvudoM* v, UINT id) {
    v->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  }
  static std::string Symbol(CViezOvudoM* v, int row) {
    return v->GetRow(row)->GetOrder()->m_strSymbol;
  }
  static bool Visible(CViezOvudoM* v, int column) {
    return v->GetGrid()->GetColumns()->Find(column)->IsVisible();
  }
  std::string ReadLog() {
    std::ifstream in(log.GetFilePath());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  bool started = false;
  CRecordingWnd host{"host"};
  CQOLog log;
};

TEST_F(OrderBasketViewTest, TheBasketHasItsFourteenColumnsAndTheViewTypeHidesSome) {
  CViezOvudoM* v = Make(0);
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->GetGrid()->GetColumns()->GetCount(), 14);
  EXPECT_EQ(v->GetQuoteCell(), 8);
  for (int item : {6, 11, 12}) EXPECT_FALSE(Visible(v, item)) << item;
  for (int item : {0, 1, 3, 4, 5, 7, 8, 9, 10, 13}) EXPECT_TRUE(Visible(v, item)) << item;
  EXPECT_TRUE(v->GetDlgItem(IDC_BASKET_MARKET_PRICE)->IsWindowEnabled());
  v->DestroyWindow();

  CViezOvudoM* w = Make(2);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(Visible(w, 10)) << "view type 2 has no price";
  EXPECT_FALSE(w->GetDlgItem(IDC_BASKET_MARKET_PRICE)->IsWindowEnabled());
  EXPECT_TRUE(w->GetTradeBar()->HasWindow()) << "the basket's own order bar";
  w->DestroyWindow();
}

// The credit kinds a row offers follow its account's credit and the service's credit record.
TEST_F(OrderBasketViewTest, TheCreditKindsFollowTheAccountAndTheServicesCreditRecord) {
  constexpr int kCredit = 4;
  struct Case {
    bool credit;
    const char* settings;
    std::vector<DWORD_PTR> kinds;
  };
  const Case cases[] = {
      {false, "CreditKinds=2\n", {0}},
      {true, "", {0, 5, 6}},
      {true, "CreditKinds=1\n", {0, 5, 6}},
      {true, "CreditKinds=2\n", {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.credit ? "credit " : "cash ") + c.settings);
    ASSERT_NO_FATAL_FAILURE(StartTrading(false, c.credit, c.settings));
    CViezOvudoM* v = Make();
    ASSERT_NE(v, nullptr);
    ASSERT_NO_FATAL_FAILURE(AddRows(v, {BasketViewOrder("ZZZ1")}));
    Notify(v, NM_CLICK, 0, kCredit, CPoint(4, 200));
    CXTPReportRecordItemConstraints* list =
        v->GetGrid()->GetColumns()->Find(kCredit)->GetEditOptions()->GetConstraints();
    std::vector<DWORD_PTR> kinds;
    for (int i = 0; i < list->GetCount(); ++i) {
      kinds.push_back(list->GetAt(i)->m_dwData);
      const UINT text = list->GetAt(i)->m_dwData <= 4 ? 37153 + static_cast<UINT>(kinds.back())
                                                      : 37158 + static_cast<UINT>(kinds.back() - 5);
      EXPECT_EQ(list->GetAt(i)->m_strConstraint, win::LoadStringText(text)) << kinds.back();
    }
    EXPECT_EQ(kinds, c.kinds);
    v->DestroyWindow();
    trade.Stop();
    started = false;
  }
}

// On the board market the price column keeps its market button while the service's basket
// switches allow the market price and loses every button when they do not; the Hong Kong
// basket shows its market-price button only while they allow it.
TEST_F(OrderBasketViewTest, TheBasketSwitchesDecideTheHongKongMarketPrice) {
  constexpr int kPrice = 10;
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "market price on" : "market price off");
    ASSERT_NO_FATAL_FAILURE(StartTrading(false, false, on ? "BasketMarketPrice=1\n" : ""));
    EXPECT_EQ(CViewHKTradeM::IsMarketPriceSwitchOn(), on ? TRUE : FALSE);
    auto make = [this](const char* name, int market) -> CViezOvudoM* {
      CRuntimeClass* cls = CRuntimeClass::FromName(name);
      auto* v = cls ? dynamic_cast<CViezOvudoM*>(cls->CreateObject()) : nullptr;
      if (!v) return nullptr;
      if (market >= 0) v->GetTradeBar()->SetTrade(market);
      v->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1380, 500), &host,
                AFX_IDW_PANE_FIRST, nullptr);
      v->SetViewType(0);
      v->OnInitialUpdate();
      return v;
    };
    // The order bar's own form sets its market; the board market's columns are made again.
    CViezOvudoM* board = make("CViezOvudoM", -1);
    ASSERT_NE(board, nullptr);
    board->GetTradeBar()->SetTrade(4);
    board->GetGrid()->GetColumns()->Clear();
    ASSERT_EQ(board->CreateColumns(), 1);
    CXTPReportRecordItemConstraints* list =
        board->GetGrid()->GetColumns()->Find(kPrice)->GetEditOptions()->GetConstraints();
    if (on) {
      ASSERT_EQ(list->GetCount(), 1);
      EXPECT_EQ(list->GetAt(0)->m_dwData, 4u) << "the market button alone";
    } else {
      EXPECT_EQ(list->GetCount(), 0);
    }
    board->DestroyWindow();
    CViezOvudoM* hk = make("CViewHKTradeM", -1);
    ASSERT_NE(hk, nullptr);
    EXPECT_EQ(hk->GetDlgItem(IDC_BASKET_MARKET_PRICE)->IsWindowEnabled(), on ? TRUE : FALSE);
    hk->DestroyWindow();
    trade.Stop();
    started = false;
  }
  // Without a trade login there is no configuration: the switch counts as off.
  EXPECT_FALSE(CViewHKTradeM::IsMarketPriceSwitchOn());
}

TEST_F(OrderBasketViewTest, EditsMoveTheCellsIntoTheOrders) {
  CViezOvudoM* v = Make();
  COrder odd = BasketViewOrder("ZZZ1", NX_SIDE_BUY, 800);
  odd.m_nTradeType = NX_TT_ODD;
  ASSERT_NO_FATAL_FAILURE(AddRows(v, {odd, BasketViewOrder("ZZZ2")}));
  CStockTradeRec* row = v->GetRow(0);
  ASSERT_EQ(row->GetOrder()->m_strSymbol, "ZZZ1");
  // The odd lot becomes board lots: 800 shares are at most 499 lots.
  auto* type = dynamic_cast<CQotRecItemCombo*>(row->GetItem(kBasketViewTradeType));
  ASSERT_NE(type, nullptr);
  type->SetValue(NX_TT_NORMAL);
  Notify(v, XTP_NM_REPORT_VALUECHANGED, 0, kBasketViewTradeType);
  EXPECT_EQ(row->GetOrder()->m_nTradeType, NX_TT_NORMAL);
  EXPECT_EQ(row->GetOrder()->m_nVolume, 499000);
  auto* volume = dynamic_cast<CQotRecItemComboSpin*>(row->GetItem(kBasketViewVolume));
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(volume->GetValue(), 499);

  // A typed volume in lots; a fraction is refused with the model's text and the cell goes back.
  win::CModalScript boxes;
  volume->SetValue(3);
  Notify(v, XTP_NM_REPORT_VALUECHANGED, 0, kBasketViewVolume);
  EXPECT_EQ(row->GetOrder()->m_nVolume, 3000);
  EXPECT_TRUE(boxes.Requests().empty());
  boxes.Push(IDOK);
  volume->SetValue(1.5);
  Notify(v, XTP_NM_REPORT_VALUECHANGED, 0, kBasketViewVolume);
  EXPECT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(row->GetOrder()->m_nVolume, 3000);
  EXPECT_EQ(volume->GetValue(), 3);

  // The side radio.
  auto* side = dynamic_cast<CQotRecItemRadio*>(row->GetItem(kBasketViewSide));
  ASSERT_NE(side, nullptr);
  side->SetSelected(1);
  Notify(v, QOTN_CELL_CHOSEN, 0, kBasketViewSide);
  EXPECT_EQ(row->GetOrder()->m_nSide, NX_SIDE_SELL);

  // Button 752: limit-up for buys, limit-down for sells.
  Command(v, IDC_BASKET_MARKET_PRICE);
  EXPECT_EQ(v->GetRow(0)->GetOrder()->m_nPriceType, NX_PT_DOWN_LIMIT);
  EXPECT_EQ(v->GetRow(1)->GetOrder()->m_nPriceType, NX_PT_UP_LIMIT);
  v->DestroyWindow();
}

TEST_F(OrderBasketViewTest, RowsGoByTheirButtonsByDeleteAndByDeleteChecked) {
  CViezOvudoM* v = Make();
  ASSERT_NO_FATAL_FAILURE(AddRows(v, {BasketViewOrder("ZZZ1"), BasketViewOrder("ZZZ2"),
                                      BasketViewOrder("ZZZ3"), BasketViewOrder("ZZZ4")}));
  win::CModalScript boxes;
  // Delete on the focused row: no question.
  Key(v, 0, VK_DELETE);
  EXPECT_TRUE(boxes.Requests().empty());
  ASSERT_EQ(v->GetRowCount(), 3);
  EXPECT_EQ(Symbol(v, 0), "ZZZ2");
  // The row's delete button asks; No keeps it.
  boxes.Push(IDNO);
  EXPECT_EQ(Notify(v, QOTN_ROW_ACTION, 0, 1, CPoint(6905, 0)), 0);
  EXPECT_EQ(v->GetRowCount(), 3);
  boxes.Push(IDYES);
  EXPECT_EQ(Notify(v, QOTN_ROW_ACTION, 0, 1, CPoint(6905, 0)), 1);
  EXPECT_EQ(v->GetRowCount(), 2);
  // Space unchecks the focused row; delete checked asks and takes the checked one.
  Key(v, 0, VK_SPACE);
  EXPECT_EQ(v->GetRow(0)->GetOrder()->m_nExtra, 0);
  boxes.Push(IDYES);
  Command(v, IDC_BASKET_DELETE);
  ASSERT_EQ(v->GetRowCount(), 1);
  EXPECT_EQ(Symbol(v, 0), "ZZZ3");
  // With nothing checked the basket says so.
  Command(v, IDC_BASKET_UNCHECK_ALL);
  boxes.Push(IDOK);
  const std::size_t asked = boxes.Requests().size();
  Command(v, IDC_BASKET_DELETE);
  ASSERT_EQ(boxes.Requests().size(), asked + 1);
  EXPECT_EQ(boxes.Requests().back().text, win::LoadStringText(IDS_BASKET_SELECT_ROWS));
  EXPECT_EQ(v->GetRowCount(), 1);
  v->DestroyWindow();
}

TEST_F(OrderBasketViewTest, ABatchWithARowWithoutSideSendsNothingLogsAndFocusesIt) {
  ASSERT_NO_FATAL_FAILURE(StartTrading(true));
  CViezOvudoM* v = Make();
  win::CModalScript boxes(
      [](const win::ModalRequest& r) { return (r.flags & 0x0F) == MB_YESNO ? IDYES : IDOK; });
  EXPECT_FALSE(v->SendCheckedOrders()) << "an empty basket";
  EXPECT_NE(ReadLog().find("CViezOvudoM\tCHECK_SEL"), std::string::npos);
  ASSERT_NO_FATAL_FAILURE(AddRows(v, {BasketViewOrder("2330"), BasketViewOrder("2317"),
                                      BasketViewOrder("2303", NX_SIDE_NONE),
                                      BasketViewOrder("2454")}));
  EXPECT_FALSE(v->SendCheckedOrders());
  EXPECT_TRUE(trade.Broker().Book().Orders(CViewTradeService::kLoginId).empty())
      << "nothing goes out";
  ASSERT_FALSE(boxes.Requests().empty());
  EXPECT_EQ(boxes.Requests().back().text, win::LoadStringText(IDS_BASKET_NEED_SIDE));
  EXPECT_NE(ReadLog().find("CViezOvudoM\tCHECK_BS\t" + win::LoadStringText(IDS_BASKET_NEED_SIDE)),
            std::string::npos);
  CXTPReportRow* focused = v->GetGrid()->GetFocusedRow();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->GetRecord(), v->GetRow(2)) << "the third row";
  EXPECT_EQ(v->GetRowCount(), 4);
  v->DestroyWindow();
}

TEST_F(OrderBasketViewTest, AcceptedRowsLeaveUnlessTheBasketKeepsItsOrders) {
  ASSERT_NO_FATAL_FAILURE(StartTrading(true));
  CViezOvudoM* v = Make();
  win::CModalScript boxes(
      [](const win::ModalRequest& r) { return (r.flags & 0x0F) == MB_YESNO ? IDYES : IDOK; });
  ASSERT_NO_FATAL_FAILURE(AddRows(v, {BasketViewOrder("2330.TW", NX_SIDE_BUY, 2000, 600),
                                      BasketViewOrder("2330.TW", NX_SIDE_BUY, 1000, 599)}));
  v->SetKeepOrders(TRUE);
  EXPECT_TRUE(v->SendCheckedOrders());
  ASSERT_EQ(trade.Broker().Book().Orders(CViewTradeService::kLoginId).size(), 2u);
  ASSERT_EQ(v->GetRowCount(), 2) << "kept";
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(v->GetRow(i)->GetOrder()->m_nSendStatus, 0) << "the results are cleared";
    EXPECT_NE(v->GetRow(i)->GetOrder()->m_nOrderFlags & 0x01, 0) << "accepted";
  }
  v->SetKeepOrders(FALSE);
  // Only the checked row goes.
  Key(v, 1, VK_SPACE);
  EXPECT_TRUE(v->SendCheckedOrders());
  EXPECT_EQ(trade.Broker().Book().Orders(CViewTradeService::kLoginId).size(), 3u);
  ASSERT_EQ(v->GetRowCount(), 1);
  EXPECT_DOUBLE_EQ(v->GetRow(0)->GetOrder()->m_dPrice, 599);

  // The row's own send button.
  EXPECT_EQ(Notify(v, QOTN_ROW_ACTION, 0, 13, CPoint(6907, 0)), 1);
  EXPECT_EQ(trade.Broker().Book().Orders(CViewTradeService::kLoginId).size(), 4u);
  EXPECT_EQ(v->GetRowCount(), 0);
  v->DestroyWindow();
}

TEST_F(OrderBasketViewTest, ABasketFileKeepsTheGridOrderAndALoadEmptiesTheBasketFirst) {
  ASSERT_NO_FATAL_FAILURE(StartTrading(false));
  CViezOvudoM* v = Make();
  ASSERT_NO_FATAL_FAILURE(AddRows(v, {BasketViewOrder("2330"), BasketViewOrder("2317", NX_SIDE_SELL),
                                      BasketViewOrder("2303")}));
  const std::string path = (QoTestScratch() / "view-basket.xml").string();
  EXPECT_TRUE(v->SaveBasket(path));
  std::vector<COrder> saved;
  ASSERT_TRUE(LoadBasketFile(path, saved, nullptr));
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[0].m_strSymbol, "2330") << "in grid order from the top";
  EXPECT_EQ(saved[1].m_nSide, NX_SIDE_SELL);
  EXPECT_EQ(saved[2].m_strAccountID, CViewTradeService::kLoginId);

  // Without the quote engine no symbol is known, so the file's orders are dropped; the basket
  // was emptied before reading (the rules of what a basket takes: OrderBasketRulesTest).
  EXPECT_TRUE(v->LoadBasket(path));
  EXPECT_EQ(v->GetRowCount(), 0);
  // A refused file leaves the basket empty too.
  ASSERT_NO_FATAL_FAILURE(AddRows(v, {BasketViewOrder("2330")}));
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "<VuvOrdersFile><Orders><Order>";
  EXPECT_FALSE(v->LoadBasket(path));
  EXPECT_EQ(v->GetRowCount(), 0);

  // The page layout keeps the switch.
  v->SetKeepOrders(TRUE);
  CXTPPropExchangeXMLNode node(FALSE, "View-2");
  v->LoadViewState(&node);
  CViezOvudoM* w = Make();
  CXTPPropExchangeXMLNode loading(TRUE, "View-2");
  ASSERT_TRUE(loading.LoadFromString(node.GetXML()));
  w->LoadViewState(&loading);
  EXPECT_TRUE(w->IsKeepOrders());
  w->DestroyWindow();
  v->DestroyWindow();
}

TEST_F(OrderBasketViewTest, TheFutOptBasketTurnsEveryRowIntoAMarketOrderAtPriceZero) {
  CRuntimeClass* cls = CRuntimeClass::FromName("CViezOvudoMFutOpt");
  ASSERT_NE(cls, nullptr);
  auto* v = dynamic_cast<CViezOvudoMFutOpt*>(cls->CreateObject());
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1380, 500), &host,
                        AFX_IDW_PANE_FIRST, nullptr));
  v->SetViewType(2);
  v->OnInitialUpdate();
  ASSERT_EQ(v->GetGrid()->GetColumns()->GetCount(), CViezOvudoMFutOpt::kColumnCount);
  // The account column shows for two accounts of the service, as in every basket.
  for (int item = 0; item < CViezOvudoMFutOpt::kColumnCount; ++item)
    if (item != 2) EXPECT_TRUE(Visible(v, item)) << "none hidden, whatever the view type: " << item;
  EXPECT_EQ(v->GetQuoteCell(), 5);
  EXPECT_EQ(v->GetTradeBar()->GetTrade(), 1);
  COrder future = BasketViewOrder("TXFA5", NX_SIDE_BUY, 2, 21000);
  future.m_nDealType = DEAL_FUTURE;
  future.m_nTradeType = 5;
  COrder option = future;
  option.m_nDealType = DEAL_OPTION;
  option.m_strSymbol = "TXO21000A5";
  option.m_dPrice = 120;
  ASSERT_NO_FATAL_FAILURE(AddRows(v, {future, option}));
  Command(v, IDC_BASKET_MARKET_PRICE);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const COrder* o = v->GetRow(i)->GetOrder();
    EXPECT_EQ(o->m_nPriceType, NX_PT_MARKET);
    EXPECT_EQ(o->m_dPrice, 0);
    EXPECT_EQ(o->m_nCond, NX_COND_IOC) << "a market order does not rest";
    auto* cond = dynamic_cast<CQotRecItemCombo*>(v->GetRow(i)->GetItem(9));
    ASSERT_NE(cond, nullptr);
    EXPECT_EQ(cond->GetValue(), NX_COND_IOC);
    EXPECT_EQ(cond->GetOwnEditOptions()->GetConstraints()->GetCount(), 2);
  }
  v->DestroyWindow();
}

}  // namespace
