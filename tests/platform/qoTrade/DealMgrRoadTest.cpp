// The deal manager against the loopback broker through the trading proxy and the broker
// connector, as the program runs them: the trade login's accounts become the model's, an order
// goes out and is accepted, the order list reads it back, and every other outcome stays visible
// on the order: refused before sending (no price, no volume), refused by the broker (a closed
// order, a wrong password) and unconfirmed (no answer in time).

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BrokerSecrets.h"
#include "BrokerServer.h"
#include "NXProxy2/AccFlags.h"
#include "NXProxy2/NXProxy2.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeTexts.h"
#include "support/ProxySettings.h"
#include "support/TestEnv.h"
#include "support/TradeLogin.h"
#include "support/UiTest.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"

namespace {

const char* kLoginId = "A987654321";
const char* kPassword = "Pw-Secret-77";
const char* kService = "RUVO";

class DealMgrRoadTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_proxyWnd.CreateTop(0, 0, 10, 10, WS_POPUP));
    ASSERT_TRUE(m_owner.CreateTop(0, 0, 10, 10, WS_POPUP));
    ASSERT_TRUE(m_results.CreateTop(0, 0, 10, 10, WS_POPUP));
    m_results.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
      if (msg == QOT_SEND_RESULT) {
        m_sendWParam = wParam;
        m_sendAccepted = reinterpret_cast<const QotSendResults*>(lParam)->accepted;
      }
      return false;
    };
    m_owner.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
      if (msg == NXP_TRADE_NOTIFY_MESSAGE) {
        m_noticeKinds.push_back(static_cast<int>(wParam));
        const auto* r = reinterpret_cast<const TRADE_NOTIFY_RECORD*>(lParam);
        m_noticeOrderNo = r->one.szOrderNo;
        if (wParam == TRADE_NOTICE_ORDER) m_noticeChanges.push_back(r->one.nChange);
        m_noticeService = r->szServiceID;
        m_noticeAccount = r->szAccount;
        m_noticeAccType = r->nAccType;
        m_noticeMatchQty = r->one.nMatchQty;
      }
      return false;
    };
    std::string error;
    ASSERT_TRUE(tsbroker::LoadBrokerSecrets(QO_SHIPPED_TS_CONFIG, &m_secrets, &error)) << error;
  }
  void TearDown() override {
    m_model.Term();
    // The broker first: a post still waiting for it then ends, and the proxy can let go.
    if (m_broker) m_broker->Stop();
    if (m_object) m_object->Release();
    NXPFini();
    NXPSetSettingsFile(nullptr);
    m_results.DestroyWindow();
    m_owner.DestroyWindow();
    m_proxyWnd.DestroyWindow();
  }

  // The loopback broker, an accounts file of the one account, the shipped configuration pointed
  // at it, and the trade login with the accounts carrying the trade password as the program
  // gives them.
  void StartAndLogIn(const std::string& accountPassword = kPassword, int accountKind = 1,
                     const std::string& serviceSettings = std::string()) {
    tsbroker::CBrokerOptions options;
    options.gzipAnswers = true;
    options.encryptAnswers = true;
    options.accounts = {{kLoginId, kPassword}};
    m_broker = std::make_unique<tsbroker::CBrokerServer>(m_secrets, options);
    std::string error;
    ASSERT_TRUE(m_broker->Start(&error)) << error;
    UseConnectorSettings(QO_SHIPPED_TS_CONFIG, "", kService, m_broker->Port(), serviceSettings);
    ASSERT_EQ(NXPInit(m_proxyWnd.GetSafeHwnd(), "svc", 1), 1);
    ASSERT_EQ(NXPGetTSObject(kService, &m_object, nullptr), 1);
    ASSERT_NE(m_object, nullptr);

    {
      CTradeLoginAnswer answer;
      ASSERT_NO_FATAL_FAILURE(
          SendTradeLogin(m_model, m_object, kLoginId, kPassword, accountKind, &answer));
      ITSResultLogin* login = answer.login;
      ASSERT_EQ(login->GetLoginCode(), NXP_LOGIN_OK) << login->GetDescription();
      m_object->ClearAccounts();
      for (int i = 0; i < login->GetAccCount(); ++i) {
        NXP_ACCOUNT_RECORD account{};
        ASSERT_TRUE(login->GetAccount(i, &account));
        std::strncpy(account.szPassword, accountPassword.c_str(), sizeof account.szPassword - 1);
        m_object->AddAccount(&account);
      }
    }
    ASSERT_TRUE(m_model.UpdateAccount(kService, 0));
    m_model.AddNotifyWnd(m_owner.GetSafeHwnd());
  }

  // A board-lot buy of 2330: two lots at the price.
  static COrder Buy(double price, int shares = 2000) {
    COrder o;
    o.m_nDealType = DEAL_STOCK;
    o.m_nTradeType = NX_TT_NORMAL;
    o.m_nSide = NX_SIDE_BUY;
    o.m_strSymbol = "2330.TW";
    o.m_nVolume = shares;
    o.m_dPrice = price;
    o.m_nPriceDecimals = 2;
    return o;
  }

  // Sends with every message box answered OK and its text kept.
  int Send(COrder& order, int option, int* accepted) {
    win::CModalScript script([this](const win::ModalRequest& r) {
      m_boxes.push_back(r.text);
      return IDOK;
    });
    return m_model.SendOrder(&order, option, accepted, &m_owner, &m_results, 0);
  }

  std::vector<tsbroker::CBrokerOrder> Book() { return m_broker->Book().Orders(kLoginId); }

  CDealMgr m_model;
  CRecordingWnd m_proxyWnd{"proxy"}, m_owner{"owner"}, m_results{"results"};
  tsbroker::CBrokerSecrets m_secrets;
  std::unique_ptr<tsbroker::CBrokerServer> m_broker;
  ITSObject* m_object = nullptr;
  std::vector<std::string> m_boxes;
  std::vector<int> m_noticeKinds;
  std::vector<int> m_noticeChanges;  // of the single-order notices
  std::string m_noticeOrderNo, m_noticeService, m_noticeAccount;
  int m_noticeAccType = -1, m_noticeMatchQty = -1;
  WPARAM m_sendWParam = 0;
  int m_sendAccepted = -1;
};

TEST_F(DealMgrRoadTest, AnAcceptedOrderCarriesTheBrokersNumberAndReadsBackFromTheOrderList) {
  ASSERT_NO_FATAL_FAILURE(StartAndLogIn());
  const CTradeService* service = m_model.GetTradeService();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(m_model.GetActServiceTSID(), kService);
  // A stock login: the customer's stock account and its emerging-stock account.
  ASSERT_EQ(service->GetAccountCount(), 2);
  EXPECT_EQ(m_model.TradeConnState(), 2);
  EXPECT_EQ(m_model.GetTradeState(), 2);
  std::vector<CMarketInfo> markets;
  ASSERT_EQ(m_model.GetSupportMarket(kService, markets), 3);
  EXPECT_EQ(markets[0].code, "TW");
  EXPECT_EQ(markets[1].code, "HK");
  EXPECT_EQ(markets[2].code, "TF");
  std::map<std::string, std::string> broker;
  EXPECT_FALSE(m_model.GetBrokerInfo(kService, broker));  // the settings name no broker

  COrder order = Buy(600);
  int accepted = -1;
  ASSERT_EQ(Send(order, SEND_NEW, &accepted), 1) << order.m_strSendMsg;
  EXPECT_EQ(accepted, 1);
  EXPECT_TRUE(m_boxes.empty());
  EXPECT_EQ(order.m_nSendStatus, ORDER_SEND_ACCEPTED);
  EXPECT_EQ(order.m_strStatusText, TradeLoadString(TXT_SEND_ACCEPTED));
  const auto book = Book();
  ASSERT_EQ(book.size(), 1u);
  EXPECT_EQ(book[0].stockId, "2330");
  EXPECT_EQ(book[0].side, "B");
  EXPECT_EQ(book[0].qOriginal, 2);  // lots
  EXPECT_EQ(book[0].price, "600.00");
  EXPECT_EQ(order.m_strOrderNo, book[0].orderNo);
  EXPECT_EQ(order.m_strAccountID, kLoginId);
  EXPECT_EQ(CDealMgr::strAccLastTradeID, kLoginId);
  // The windows heard of it: a notice of the one order, and the send's result.
  EXPECT_EQ(m_noticeKinds, std::vector<int>{TRADE_NOTICE_ORDER});
  EXPECT_EQ(m_noticeOrderNo, book[0].orderNo);
  EXPECT_EQ(m_noticeService, kService);
  EXPECT_EQ(m_sendWParam, QOT_SEND_ALL_ACCEPTED);
  EXPECT_EQ(m_sendAccepted, 1);

  // The order list through the model's request: the order, in shares, with its match.
  ASSERT_EQ(m_broker->Book().Match(kLoginId, book[0].orderNo, 1, "", nullptr), "");
  ITSObject* object = m_model.GetTSObject();
  ASSERT_NE(object, nullptr);
  NXP_QUERY_INFO info{};
  ITSRequest* request = nullptr;
  ASSERT_EQ(NXPRequest_QueryOrder(object, &request, &info), 1);
  NXP_ACCOUNT_INFO account;
  ASSERT_TRUE(m_model.BuildRequestAccInfo(object, &account, kLoginId, "", 0, 0));
  ASSERT_GE(request->AddAccInfo(&account), 0);
  ITSResult* result = nullptr;
  ASSERT_TRUE(m_model.HandleRequest(request, &result, 1));
  request->Release();
  object->Release();
  ASSERT_EQ(result->GetResultCode(), 0) << result->GetDescription();
  ITSResultRecords* records = nullptr;
  ASSERT_EQ(NXPResult_QueryOrder(result, &records), 1);
  ASSERT_EQ(records->GetCount(), 1);
  EXPECT_EQ(records->GetSkippedCount(), 0);
  COrder listed;
  ASSERT_TRUE(
      listed.ImportQueryResData(static_cast<const NXP_QUERYORDER_RECORD*>(records->GetRecord(0))));
  EXPECT_EQ(listed.m_strOrderNo, order.m_strOrderNo);
  EXPECT_EQ(listed.m_nVolume, 2000);
  EXPECT_EQ(listed.m_nMatchVol, 1000);
  EXPECT_EQ(listed.m_nRemainVol, 1000);
  EXPECT_EQ(listed.m_nState, 30);
  EXPECT_DOUBLE_EQ(listed.m_dPrice, 600);
  records->Release();
  result->Release();

  // The holdings the match left: the symbol held, in shares once imported.
  object = m_model.GetTSObject();
  NXP_QUERY_INFO2 holdingInfo{0, 1, 0};
  ASSERT_EQ(NXPRequest_QueryMyHolding(object, &request, &holdingInfo), 1);
  ASSERT_GE(request->AddAccInfo(&account), 0);
  ASSERT_TRUE(m_model.HandleRequest(request, &result, 1));
  request->Release();
  object->Release();
  ASSERT_EQ(NXPResult_QueryMyHolding(result, &records), 1);
  ASSERT_EQ(records->GetCount(), 1);
  COrder held;
  ASSERT_TRUE(
      held.ImportStockHoldingRec(static_cast<const NXP_HOLDING_RECORD*>(records->GetRecord(0))));
  EXPECT_EQ(held.m_strSymbol, "2330");
  EXPECT_EQ(held.m_strAccountID, kLoginId);
  EXPECT_EQ(held.m_nVolume, 1000);
  records->Release();
  result->Release();
  std::memset(&account, 0, sizeof account);
}

// A futures order and an option order of a futures login reach the broker's futures book with
// their product type, contracts, open/close and time in force; a stock order of that login finds
// no account of its market and sends nothing. The login's account is the customer's futures and
// options account, which the broker lists beside the stock one.
TEST_F(DealMgrRoadTest, AFuturesOrderReachesTheFuturesBookWithItsOpenClose) {
  ASSERT_NO_FATAL_FAILURE(StartAndLogIn(kPassword, QOV_ACC_FUTOPT));
  const std::string futures = std::string(kLoginId) + "-F";
  COrder order;
  order.m_nDealType = DEAL_FUTURE;
  order.m_nSide = NX_SIDE_SELL;
  order.m_strSymbol = "FITX00.TF";
  order.m_nVolume = 3;
  order.m_dPrice = 22150;
  order.m_nPriceDecimals = 0;
  order.m_nOffset = 1;
  order.m_nCond = NX_COND_IOC;
  int accepted = -1;
  ASSERT_EQ(Send(order, SEND_NEW, &accepted), 1) << order.m_strSendMsg;
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(order.m_nSendStatus, ORDER_SEND_ACCEPTED);
  COrder option = order;
  option.m_nDealType = DEAL_OPTION;
  option.m_strSymbol = "TXO22600L6.TF";
  option.m_nSide = NX_SIDE_BUY;
  option.m_nVolume = 2;
  option.m_dPrice = 85;
  option.m_nOffset = 0;
  option.m_nCond = NX_COND_ROD;
  option.m_strOrderNo.clear();
  ASSERT_EQ(Send(option, SEND_NEW, &accepted), 1) << option.m_strSendMsg;

  const auto book = m_broker->FutOptBook().Orders(futures);
  ASSERT_EQ(book.size(), 2u);
  EXPECT_EQ(book[0].tradeType, "F");
  EXPECT_EQ(book[0].stockId, "FITX00");
  EXPECT_EQ(book[0].side, "S");
  EXPECT_EQ(book[0].qOriginal, 3);
  EXPECT_EQ(book[0].orderType, "1");
  EXPECT_EQ(book[0].cond, "I");
  EXPECT_EQ(order.m_strOrderNo, book[0].orderNo);
  EXPECT_EQ(book[1].tradeType, "O");
  EXPECT_EQ(book[1].stockId, "TXO22600L6");
  EXPECT_EQ(book[1].orderType, "0");
  EXPECT_EQ(book[1].cond, "R");
  EXPECT_EQ(CDealMgr::strAccLastTradeIDFutOpt, futures);
  EXPECT_TRUE(Book().empty());

  // Its cancellation goes through the futures change page.
  ASSERT_EQ(Send(order, SEND_CANCEL, &accepted), 1) << order.m_strSendMsg;
  const auto after = m_broker->FutOptBook().Orders(futures);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_TRUE(after[0].Closed());

  COrder stock = Buy(600);
  EXPECT_EQ(Send(stock, SEND_NEW, &accepted), 0);
  EXPECT_EQ(stock.m_nSendStatus, ORDER_SEND_NOT_SENT);
  EXPECT_TRUE(Book().empty());
}

// A pushed deal report names its account but not the account's type; the trade windows match
// a notice on both, so the model's notice carries the type of the login's account.
TEST_F(DealMgrRoadTest, APushedFillIsNoticedAsAMatchOfTheAccountWithItsType) {
  ASSERT_NO_FATAL_FAILURE(StartAndLogIn(kPassword, QOV_ACC_FUTOPT));
  COrder report;
  report.m_strServiceID = kService;
  report.m_strAccountID = std::string(kLoginId) + "-F";
  report.m_nDealType = DEAL_FUTURE;
  report.m_strSymbol = "FITX00.TF";
  report.m_strOrderNo = "L0007";
  report.m_nMatchVol = 1;
  ASSERT_EQ(report.m_nAccType, 0) << "the report reader sets no type";
  m_model.ActReportNotify(&report);
  EXPECT_EQ(m_noticeKinds, (std::vector<int>{TRADE_NOTICE_MATCHES}));
  EXPECT_EQ(m_noticeAccount, report.m_strAccountID);
  EXPECT_EQ(m_noticeAccType, QOV_ACC_FUTOPT);
  EXPECT_EQ(m_noticeOrderNo, "L0007");
  EXPECT_EQ(m_noticeMatchQty, 1);

  // An account the login does not hold keeps the report's own type; a report without a fill is
  // an order notice.
  m_noticeKinds.clear();
  report.m_strAccountID = "OTHER";
  report.m_nMatchVol = 0;
  m_model.ActReportNotify(&report);
  EXPECT_EQ(m_noticeKinds, (std::vector<int>{TRADE_NOTICE_ORDERS}));
  EXPECT_EQ(m_noticeAccType, 0);
}

// The notice of an accepted change tells a new price apart from a change in place, so a reader
// keeping orders by price knows to take the order off its old price.
TEST_F(DealMgrRoadTest, ANewPriceIsNoticedAsAMoveAndAReductionAsAChange) {
  ASSERT_NO_FATAL_FAILURE(StartAndLogIn(kPassword, QOV_ACC_FUTOPT));
  COrder order;
  order.m_nDealType = DEAL_FUTURE;
  order.m_nSide = NX_SIDE_BUY;
  order.m_strSymbol = "FITX00.TF";
  order.m_nVolume = 3;
  order.m_dPrice = 22000;
  order.m_nPriceDecimals = 0;
  int accepted = -1;
  ASSERT_EQ(Send(order, SEND_NEW, &accepted), 1) << order.m_strSendMsg;

  COrder moved = order;
  moved.m_dPrice2 = 22010;
  ASSERT_EQ(Send(moved, SEND_CHANGE, &accepted), 1) << moved.m_strSendMsg;
  COrder reduced = order;
  reduced.m_nRemainVol = 2;
  ASSERT_EQ(Send(reduced, SEND_MODIFY, &accepted), 1) << reduced.m_strSendMsg;
  ASSERT_EQ(Send(order, SEND_CANCEL, &accepted), 1) << order.m_strSendMsg;
  EXPECT_EQ(m_noticeChanges, (std::vector<int>{NOTICE_CHANGE_NEW, NOTICE_CHANGE_PRICE,
                                               NOTICE_CHANGE_MODIFY, NOTICE_CHANGE_CANCEL}));
}

// A missing price or volume, or no side, is refused before anything goes out, with the check's
// message; a batch with one such order sends none of it.
TEST_F(DealMgrRoadTest, AnOrderWithoutPriceOrVolumeIsRefusedBeforeSending) {
  ASSERT_NO_FATAL_FAILURE(StartAndLogIn());
  struct Case {
    const char* what;
    COrder order;
    UINT message;
  };
  COrder noSide = Buy(600);
  noSide.m_nSide = NX_SIDE_NONE;
  const Case cases[] = {{"no price", Buy(0), TXT_NEED_PRICE},
                        {"no volume", Buy(600, 0), TXT_NEED_VOLUME},
                        {"no side", noSide, TXT_NEED_SIDE}};
  for (const Case& c : cases) {
    COrder order = c.order;
    m_boxes.clear();
    int accepted = -1;
    EXPECT_EQ(Send(order, SEND_NEW, &accepted), 0) << c.what;
    EXPECT_EQ(accepted, 0) << c.what;
    EXPECT_EQ(order.m_nSendStatus, ORDER_SEND_NOT_SENT) << c.what;
    ASSERT_EQ(m_boxes.size(), 1u) << c.what;
    EXPECT_EQ(m_boxes[0], TradeLoadString(c.message)) << c.what;
    EXPECT_EQ(order.m_strStatusText, TradeLoadString(c.message)) << c.what;
  }
  COrder good = Buy(600), bad = Buy(0);
  int accepted = -1;
  win::CModalScript script([](const win::ModalRequest&) { return IDOK; });
  EXPECT_EQ(m_model.SendOrder(std::vector<COrder*>{&good, &bad}, SEND_NEW, &accepted, &m_owner), 0);
  EXPECT_EQ(good.m_nSendStatus, ORDER_SEND_NOT_SENT);
  EXPECT_TRUE(Book().empty());
  EXPECT_EQ(m_broker->PagePosts("eOrder.aspx"), 0);
  EXPECT_TRUE(m_noticeKinds.empty());
}

// What the broker refuses is shown refused, never sent: a cancellation of an order already
// cancelled, and an order of an account whose trade password the broker does not take.
TEST_F(DealMgrRoadTest, WhatTheBrokerRefusesIsShownRefused) {
  ASSERT_NO_FATAL_FAILURE(StartAndLogIn());
  COrder order = Buy(580);
  int accepted = -1;
  ASSERT_EQ(Send(order, SEND_NEW, &accepted), 1) << order.m_strSendMsg;
  ASSERT_EQ(Send(order, SEND_CANCEL, &accepted), 1) << order.m_strSendMsg;
  EXPECT_EQ(order.m_strStatusText, TradeLoadString(TXT_CANCEL_ACCEPTED));
  ASSERT_EQ(Book().size(), 1u);
  EXPECT_EQ(Book()[0].state, 40);
  m_boxes.clear();
  m_noticeKinds.clear();
  EXPECT_EQ(Send(order, SEND_CANCEL, &accepted), 0);
  EXPECT_EQ(accepted, 0);
  EXPECT_EQ(order.m_nSendStatus, ORDER_SEND_REFUSED);
  EXPECT_EQ(order.m_strStatusText, TradeLoadString(TXT_CANCEL_REFUSED));
  EXPECT_EQ(order.m_strSendCode, "E201");
  ASSERT_EQ(m_boxes.size(), 1u);
  EXPECT_NE(m_boxes[0].find(order.m_strSendMsg), std::string::npos);
  EXPECT_NE(order.m_strSendMsg.find("order closed"), std::string::npos) << order.m_strSendMsg;
  EXPECT_TRUE(m_noticeKinds.empty());
  EXPECT_EQ(m_sendWParam, QOT_SEND_NOT_ALL);
}

TEST_F(DealMgrRoadTest, AnOrderTheBrokerRefusesForItsPasswordIsRefusedNotSent) {
  ASSERT_NO_FATAL_FAILURE(StartAndLogIn("not-the-password"));
  COrder order = Buy(580);
  int accepted = -1;
  EXPECT_EQ(Send(order, SEND_NEW, &accepted), 0);
  EXPECT_EQ(accepted, 0);
  EXPECT_EQ(order.m_nSendStatus, ORDER_SEND_REFUSED);
  EXPECT_EQ(order.m_strSendCode, "E105");
  std::string text;
  ASSERT_TRUE(m_model.XferErrorCode(std::string("E105"), text));
  EXPECT_EQ(order.m_strSendMsg.rfind(text, 0), 0u) << order.m_strSendMsg;
  EXPECT_EQ(order.m_strOrderNo, "");
  EXPECT_TRUE(Book().empty());
  ASSERT_EQ(m_boxes.size(), 1u);
}

// A broker that never answers: the send stops waiting, the order stays unconfirmed for the user
// to look up, and nothing reads as accepted.
TEST_F(DealMgrRoadTest, ASendWithoutAnAnswerStaysUnconfirmed) {
  ASSERT_NO_FATAL_FAILURE(StartAndLogIn());
  m_model.SetRequestTimeout(2);
  m_broker->SetFault(tsbroker::CBrokerFault::Silent);
  // A window that sends an order of its own while the first one waits (its messages go on).
  COrder second = Buy(581);
  int secondResult = -1;
  CRecordingWnd impatient{"impatient"};
  impatient.onMessage = [&](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg != WM_USER + 7) return false;
    int out = -1;
    secondResult = m_model.SendOrder(&second, SEND_NEW, &out, &m_owner);
    return true;
  };
  ASSERT_TRUE(impatient.CreateTop(0, 0, 10, 10));
  impatient.PostMessage(WM_USER + 7, 0, 0);
  COrder order = Buy(580);
  int accepted = -1;
  EXPECT_EQ(Send(order, SEND_NEW, &accepted), 0);
  EXPECT_EQ(accepted, 0);
  EXPECT_EQ(order.m_nSendStatus, ORDER_SEND_UNCONFIRMED);
  EXPECT_EQ(order.m_strStatusText, TradeLoadString(TXT_SEND_UNCONFIRMED));
  ASSERT_EQ(m_boxes.size(), 2u);
  EXPECT_EQ(m_boxes[0], TradeLoadString(TXT_BUSY));
  EXPECT_NE(m_boxes[1].find(TradeLoadString(TXT_SEND_UNCONFIRMED)), std::string::npos);
  EXPECT_TRUE(m_noticeKinds.empty());
  EXPECT_EQ(m_sendWParam, QOT_SEND_NOT_ALL);
  // The second send waited for nothing and sent nothing.
  EXPECT_EQ(secondResult, 0);
  EXPECT_EQ(second.m_nSendStatus, ORDER_SEND_NOT_SENT);
  impatient.DestroyWindow();
}

// Without a trade login the model has no service: nothing goes out.
// The support masks follow the accounts of the trade login: before it the service offers every
// market the connector trades and its accounts none; a login of every market gives stocks, the
// futures kinds, Hong Kong and emerging stocks; a stock login the stock and emerging-stock
// accounts' markets; a futures login the futures kinds alone.
TEST_F(DealMgrRoadTest, TheSupportMasksFollowTheAccountsOfTheLogin) {
  EXPECT_EQ(m_model.GetSupportTrade(kService), 0x3Bu);
  EXPECT_EQ(m_model.GetAccountSupportTrade(kService), 0u);
  ASSERT_NO_FATAL_FAILURE(StartAndLogIn(kPassword, QOV_ACC_DEFAULT));
  EXPECT_EQ(m_model.GetAccountSupportTrade(kService), 0x3Bu);
  EXPECT_EQ(m_model.GetSupportTrade(kService), 0x3Bu);
  const CTradeService* service = m_model.GetTradeService(kService);
  ASSERT_NE(service, nullptr);
  // The model's order: stock accounts first, then futures and options, then Hong Kong.
  std::vector<std::pair<std::string, int>> accounts;
  for (const NXP_ACCOUNT_RECORD& a : service->GetAccounts())
    accounts.emplace_back(a.szAccount, a.nAccType | (a.nAccFlag & QOV_ACC_FLAG_EMERGING) << 8);
  const std::string id = kLoginId;
  const std::vector<std::pair<std::string, int>> expected = {
      {id, QOV_ACC_STOCK},
      {id + "-E", QOV_ACC_STOCK | QOV_ACC_FLAG_EMERGING << 8},
      {id + "-F", QOV_ACC_FUTOPT},
      {id + "-H", QOV_ACC_HK}};
  EXPECT_EQ(accounts, expected);
}

TEST_F(DealMgrRoadTest, AStockLoginSupportsStocksAndEmergingStocksOnly) {
  ASSERT_NO_FATAL_FAILURE(StartAndLogIn(kPassword, QOV_ACC_STOCK));
  EXPECT_EQ(m_model.GetAccountSupportTrade(kService), 0x21u);
  EXPECT_EQ(m_model.GetSupportTrade(kService), 0x21u);
}

TEST_F(DealMgrRoadTest, AFuturesLoginSupportsTheFuturesKindsOnly) {
  ASSERT_NO_FATAL_FAILURE(StartAndLogIn(kPassword, QOV_ACC_FUTOPT));
  EXPECT_EQ(m_model.GetAccountSupportTrade(kService), 0x0Au);
}

// A Hong Kong order of a login of every market goes out under the Hong Kong account and reaches
// the broker's Hong Kong book.
TEST_F(DealMgrRoadTest, AHongKongOrderReachesTheHongKongBookUnderTheHongKongAccount) {
  ASSERT_NO_FATAL_FAILURE(StartAndLogIn(kPassword, QOV_ACC_DEFAULT));
  COrder order;
  order.m_nDealType = DEAL_HK;
  order.m_nTradeType = NX_TT_FOREIGN;
  order.m_nSide = NX_SIDE_BUY;
  order.m_strSymbol = "0700.HK";
  order.m_nVolume = 100;
  order.m_dPrice = 380;
  order.m_nPriceDecimals = 3;
  int accepted = -1;
  ASSERT_EQ(Send(order, SEND_NEW, &accepted), 1) << order.m_strSendMsg;
  EXPECT_EQ(order.m_nSendStatus, ORDER_SEND_ACCEPTED);
  const auto book = m_broker->HKBook().Orders(std::string(kLoginId) + "-H");
  ASSERT_EQ(book.size(), 1u);
  EXPECT_EQ(book[0].orderNo, order.m_strOrderNo);
  EXPECT_TRUE(Book().empty());
}

// An emerging-stock order goes through the stock pages and reaches the stock book.
TEST_F(DealMgrRoadTest, AnEmergingStockOrderReachesTheStockBook) {
  ASSERT_NO_FATAL_FAILURE(StartAndLogIn(kPassword, QOV_ACC_STOCK));
  // Without the symbol pool an emerging-stock order counts in single shares.
  COrder order = Buy(25.5, 400);
  order.m_nDealType = DEAL_FOREIGN;
  order.m_strSymbol = "7610.TW";
  int accepted = -1;
  ASSERT_EQ(Send(order, SEND_NEW, &accepted), 1) << order.m_strSendMsg;
  EXPECT_EQ(order.m_nSendStatus, ORDER_SEND_ACCEPTED);
  const auto book = Book();
  ASSERT_EQ(book.size(), 1u);
  EXPECT_EQ(book[0].stockId, "7610");
  EXPECT_EQ(book[0].orderNo, order.m_strOrderNo);
}

// The HTML messages of a service come from its settings once it is logged in: an address or a
// text and the size to show it in; a message the settings do not name is none.
TEST_F(DealMgrRoadTest, AServicesHtmlMessagesComeFromItsSettingsOnceLoggedIn) {
  std::string url = "x", html = "x";
  int width = -1, height = -1;
  EXPECT_FALSE(
      m_model.GetHtmlTextMessage(kService, 10001, "StartMessage", url, html, width, height));
  EXPECT_EQ(url + html, "");
  EXPECT_EQ(width + height, 0);
  ASSERT_NO_FATAL_FAILURE(
      StartAndLogIn(kPassword, 1,
                    "StartMessageHtml=<b>open 09:00</b>\nStartMessageSize=460,260\n"
                    "LoginDBMessageUrl=https://x.example/n\nPwdMessageHtml=<i>p</i>\n"
                    "PwdMessageSize=wide\n"));
  const struct {
    const char* name;
    BOOL found;
    const char* url;
    const char* html;
    int width, height;
  } cases[] = {{"StartMessage", TRUE, "", "<b>open 09:00</b>", 460, 260},
               {"LoginDBMessage", TRUE, "https://x.example/n", "", 0, 0},
               {"PwdMessage", TRUE, "", "<i>p</i>", 0, 0},
               {"VersionMsg", FALSE, "", "", 0, 0},
               {"", FALSE, "", "", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(m_model.GetHtmlTextMessage(kService, 10001, c.name, url, html, width, height),
              c.found);
    EXPECT_EQ(url, c.url);
    EXPECT_EQ(html, c.html);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
}

TEST_F(DealMgrRoadTest, WithoutATradeLoginNothingIsSent) {
  COrder order = Buy(580);
  int accepted = -1;
  EXPECT_EQ(Send(order, SEND_NEW, &accepted), 0);
  EXPECT_EQ(order.m_nSendStatus, ORDER_SEND_NOT_SENT);
  ASSERT_EQ(m_boxes.size(), 1u);
  EXPECT_EQ(m_boxes[0], TradeLoadString(TXT_NOT_CONNECTED));
  EXPECT_EQ(m_model.GetTradeService(kService), nullptr);
  EXPECT_EQ(m_model.GetTSObject(kService), nullptr);
}

}  // namespace
