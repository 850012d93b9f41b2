// The host object plug-ins receive, its trading facade and its quick-trade helper, against the
// loopback broker through the trading proxy and the broker connector: a sample plug-in loaded
// from the plug-in folder lists the accounts, places an order that reaches the broker and, as a
// quick-trade client of the host's helper, gets its open gain and hears of a query the broker
// never answers; a quick-trade client gets its orders, positions, gains and quota, is kept
// current when a stock or futures order is placed or filled, and hears of a query the broker
// never answers.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "qo/report/ViewTradeSupport.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/services/PluginTable.h"
#include "qo/services/QTNotifyWnd.h"
#include "qo/services/VexaAppImpl.h"
#include "qo/services/VexaAppSite.h"
#include "qo/services/VexaCalendarDlg.h"
#include "qo/services/VexaQTHelperImp.h"
#include "qo/services/VexaTradeFacade.h"
#include "qoTrade/Order.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/StockQuota.h"
#include "qoTrade/StrategyGetSymbol.h"
#include "qoTrade/SymbolCallback.h"
#include "qoTrade/TradeTypes.h"
#include "qoVexaSymbolAlertMgr/IVexaSymbolAlertMgr.h"
#include "support/ResourceLibrary.h"
#include "feed/Messages.h"
#include "win/Menu.h"
#include "win/MessageBox.h"
#include "win/Messages.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"
#include "win/Wnd.h"
#include "win/WndEnum.h"
#include "support/NullFrameMgrHost.h"
#include "support/TestMainFrameHost.h"
#include "NullVexaAppSite.h"

namespace {

constexpr char kSamplePlugin[] = "qoSampleTrade.dll";
constexpr char kSymbol[] = "2330.TW";

struct Listener : IVexaAppListener {
  void OnSessionNotice(int value) override { told.push_back("session" + std::to_string(value)); }
  void OnFeedNotice(int value) override { told.push_back("feed" + std::to_string(value)); }
  std::vector<std::string> told;
};

// A quick-trade client that shows one account and symbol and keeps what the helper tells it.
struct Client : IVexaQTClient {
  void OnDataNotice(const std::string& text, int nKind, int nValue, int nFlag) override {
    notices.push_back(text + ":" + std::to_string(nKind) + "," + std::to_string(nValue) + "," +
                      std::to_string(nFlag));
  }
  void* GetPluginInstance() override { return this; }
  BOOL GetAccount(NXP_ACCOUNT_RECORD* pAccount) override {
    if (account.empty()) return FALSE;
    pAccount->nAccType = accountKind;
    std::strncpy(pAccount->szAccount, account.c_str(), sizeof pAccount->szAccount - 1);
    std::strncpy(pAccount->szDispUID, dispUid.c_str(), sizeof pAccount->szDispUID - 1);
    return TRUE;
  }
  std::string GetSymbol() override { return symbol; }
  int OnQueryResult(int nMarket, int nKind, std::vector<COrder*>& rows) override {
    results.push_back({nMarket, nKind, static_cast<int>(rows.size())});
    for (COrder* order : rows) {
      if (nKind == IVexaQTHelper::QUERY_UNGAINS)
        gains.push_back(order->m_strSymbol + "|" + std::to_string(order->m_nOrderType) + "|" +
                        std::to_string(order->m_nVolume) + "|" +
                        std::to_string(static_cast<long>(order->m_dUnGains)) + "|" +
                        std::to_string(order->m_nActionFlag));
      orderSymbols.push_back(order->m_strSymbol + "@" + order->m_strAccountID);
      accountTexts.push_back(order->m_strAccountText);
      delete order;
    }
    return 1;
  }
  int UpdateOneStock(COrder* pOrder, int nNoticeKind) override {
    updated.push_back(pOrder->m_strOrderNo + "@" + pOrder->m_strAccountID + "/" +
                      std::to_string(nNoticeKind));
    accountTexts.push_back(pOrder->m_strAccountText);
    delete pOrder;
    return updateAnswer;
  }
  int UpdateOneFutopt(COrder* pOrder, int* pPositions, int nNoticeKind) override {
    updated.push_back(pOrder->m_strOrderNo + "@" + pOrder->m_strAccountID + "/" +
                      std::to_string(nNoticeKind));
    delete pOrder;
    if (wantsPositions) *pPositions = 1;
    return updateAnswer;
  }
  void OnPositionRefreshFailed() override { ++refreshFailed; }
  void OnQueryEvent(int nCode, intptr_t nValue) override {
    events.push_back(
        std::to_string(nCode) + ":" +
        (nCode == 1 ? std::string(reinterpret_cast<const char*>(nValue)) : std::to_string(nValue)));
  }
  void OnMITNotice(int a, int b, int c) override { mit.push_back(a * 100 + b * 10 + c); }
  int OnQuotaResult(int nMarket, const StockQuotaData& quota) override {
    quotas.push_back(std::to_string(nMarket) + ":" + quota.Get("Used"));
    return 1;
  }

  struct Result {
    int market, kind, rows;
  };
  std::string account = CViewTradeService::kLoginId;
  int accountKind = 1;
  std::string symbol = kSymbol;
  std::string dispUid;
  std::vector<Result> results;
  // The account name of every order handed over.
  std::vector<std::string> orderSymbols, events, updated, notices, gains, quotas, accountTexts;
  int updateAnswer = 1;
  int wantsPositions = 0;
  int refreshFailed = 0;
  std::vector<int> mit;
};

struct SymbolAlerts : IVexaSymbolAlertMgr {
  void SetFont(CWnd*, CFont*) override {}
  void Register(CWnd*, SymbolAlertInfo*, CWnd*, CToolTipCtrl*) override {}
  void Update(CWnd*, SymbolAlertInfo*) override {}
  void Unregister(CWnd*, const char*) override {}
  void Draw(CWnd*, CDC*) override {}
  void OnMouse(CWnd*, int, POINT) override {}
  void OnMouseLeave(CWnd*) override {}
};

// Stands for the trading area's trust-agreement handler, which this program does not link.
class CMenuTrustMITAuthHandler : public CObject {
  DECLARE_DYNCREATE(CMenuTrustMITAuthHandler)
};
IMPLEMENT_DYNCREATE(CMenuTrustMITAuthHandler, CObject)

// What the quick-trade helper asks of the host's site: the menu handlers it runs.
struct HandlerSite : CNullVexaAppSite {
  BOOL RunMenuHandler(const CRuntimeClass* pClass, const std::string& param,
                      const std::string& tsid) override {
    ran.push_back(std::string(pClass->m_lpszClassName) + "|" + param + "|" + tsid);
    return TRUE;
  }
  std::vector<std::string> ran;
};

struct MitListener : IVexaMITListener {
  void OnMITNotice(int a, int, int) override { told.push_back(a); }
  std::vector<int> told;
};

}  // namespace

// ---- The host object without a frame manager: what needs none, and the neutral answers ----

TEST(VexaAppImpl, ListenersServicesAndNeutralAnswers) {
  CVexaAppImpl host;
  host.Init(nullptr, nullptr);
  EXPECT_EQ(host.GetLoginState(), 2);  // no main frame
  EXPECT_EQ(host.GetUserValue("USERIDFULL"), "");
  EXPECT_EQ(host.GetSymbolMenu(kSymbol), nullptr);
  EXPECT_FALSE(host.RunKeyAction(1, 2));
  EXPECT_FALSE(host.RunKeyAction(1, 0));
  EXPECT_FALSE(host.CanRunCommand());
  EXPECT_EQ(host.GetFrameMgrWnd(), nullptr);
  EXPECT_EQ(host.GetQTHelper(), nullptr);  // made only as a child of the frame manager
  EXPECT_NE(host.GetTradeFacade(), nullptr);
  EXPECT_NE(host.GetTradeUtil(), nullptr);

  Listener a, b;
  EXPECT_EQ(host.AddListener(&a), 1);
  EXPECT_EQ(host.AddListener(&a), 0);
  EXPECT_EQ(host.AddListener(nullptr), 0);
  EXPECT_EQ(host.AddListener(&b), 1);
  EXPECT_EQ(host.RemoveListener(nullptr), 0);
  Listener never;
  EXPECT_EQ(host.RemoveListener(&never), 1);
  host.NotifySessionNotice(0);
  host.NotifySessionNotice(1);  // nobody hears other states
  host.NotifySessionNotice(2);
  host.NotifyFeedNotice(1);
  EXPECT_EQ(a.told, (std::vector<std::string>{"session1", "session0", "feed1"}));
  EXPECT_EQ(host.RemoveListener(&a), 1);
  host.NotifyFeedNotice(0);
  EXPECT_EQ(a.told.size(), 3u);
  EXPECT_EQ(b.told.back(), "feed0");

  CVexaService* settings = host.GetService(CVexaAppImpl::SERVICE_SETTINGS);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(host.GetService(CVexaAppImpl::SERVICE_SETTINGS), settings);
  EXPECT_EQ(host.GetService(19), nullptr);
  EXPECT_EQ(host.GetService(CVexaAppImpl::SERVICE_ALERT_MGR), nullptr);
  // The symbol-alert manager while its library is loaded, nothing before.
  EXPECT_EQ(host.GetService(CVexaAppImpl::SERVICE_SYMBOL_ALERT_MGR), nullptr);
  {
    SymbolAlerts alerts;
    vexa::detail::SymbolAlertMgrSlot() = &alerts;
    auto* service = dynamic_cast<CVexaSymbolAlertMgrService*>(
        host.GetService(CVexaAppImpl::SERVICE_SYMBOL_ALERT_MGR));
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->GetSymbolAlertMgr(), &alerts);
    EXPECT_EQ(host.GetService(CVexaAppImpl::SERVICE_SYMBOL_ALERT_MGR), service);
    vexa::detail::SymbolAlertMgrSlot() = nullptr;
    EXPECT_EQ(service->GetSymbolAlertMgr(), nullptr);
    EXPECT_EQ(host.GetService(CVexaAppImpl::SERVICE_SYMBOL_ALERT_MGR), nullptr);
  }
  auto* accessor = dynamic_cast<CVexaSettingAccessor*>(settings);
  ASSERT_NE(accessor, nullptr);
  EXPECT_EQ(accessor->GetSetting("other"), "");
  EXPECT_FALSE(accessor->SetSetting("other", TRUE));
}

TEST(VexaTradeFacade, NeutralAnswersAndFixedRules) {
  CVexaTradeFacade facade(nullptr, nullptr);
  EXPECT_EQ(facade.NewOrder(1), nullptr);
  COrder* order = facade.NewOrder(0);
  ASSERT_NE(order, nullptr);
  delete order;
  std::string symbol;
  EXPECT_EQ(facade.GetDefaultSymbol(0, symbol), 1);
  EXPECT_EQ(symbol, "2330.TW");
  EXPECT_EQ(facade.GetDefaultSymbol(7, symbol), 0);
  // Options: the call at the strike nearest the underlying's price (none known here: 0), of the
  // first product whose series have any contract.
  EXPECT_EQ(facade.GetDefaultSymbol(2, symbol), 0);
  for (const char* id : {"TXO22800L6.TF", "TXO22600X6.TF", "TXO22600L6.TF"})
    ASSERT_NE(CStockMgr2::arrOption.AddOption(id, id), nullptr);
  EXPECT_EQ(facade.GetDefaultSymbol(2, symbol), 1);
  EXPECT_EQ(symbol, "TXO22600L6.TF");
  CStockMgr2::arrOption.Clean();
  EXPECT_EQ(facade.ToTradeSymbol("2330.TW"), "2330.TW");
  EXPECT_EQ(facade.ToTradeSymbol("TXF"), "TXF");
  int out = 42;
  EXPECT_EQ(facade.GetOffsetDefault(1, "OTHER", out), 0);
  EXPECT_EQ(out, 42);
  EXPECT_EQ(facade.GetAccountTypeChar(0), '5');
  EXPECT_EQ(facade.GetSymbolCurrencyName(0, "", FALSE), "");
  EXPECT_EQ(facade.GetTableValue(0, nullptr), 0.0);
  EXPECT_EQ(facade.GetTradeDefaultSetting("", nullptr), FALSE);
  EXPECT_EQ(facade.IsLoginReady(), 0);

  // Only orders of order type 0 go out, every one of them.
  COrder first, second;
  second.m_nOrderType = 5;
  std::vector<COrder*> orders{&first, &second};
  EXPECT_EQ(facade.SendOrders(&orders, SEND_NEW, nullptr, 0, FALSE), 0);
  std::vector<COrder*> none;
  EXPECT_EQ(facade.SendOrders(&none, SEND_NEW, nullptr, 0, FALSE), 0);
  EXPECT_EQ(facade.SendOrders(nullptr, SEND_NEW, nullptr, 0, FALSE), 0);
  EXPECT_FALSE(facade.CheckVolValid(&second));
  EXPECT_EQ(facade.OrderCheckErrorString(&second, 1, "x", 0), "");
  EXPECT_EQ(facade.GetOrderTDate(nullptr), 0);
}

// ---- Against the loopback broker ----

class VexaHostTrade : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_frameMgr.CreateTop(0, 0, 10, 10, WS_POPUP));
  }
  void TearDown() override {
    m_helper.Shutdown();
    m_plugins.UnloadAll(nullptr);
    m_trade.Stop();
    m_frameMgr.DestroyWindow();
  }
  void StartBroker() {
    ASSERT_NO_FATAL_FAILURE(m_trade.Start(true));
    ASSERT_NO_FATAL_FAILURE(m_trade.SetAccounts({Account()}));
  }
  // A limit buy of the shares at 600 for the login's account, sent through the facade and
  // accepted by the broker.
  static void PlaceBuy(COrder& order, int nShares, const char* symbol = kSymbol) {
    CVexaTradeFacade facade(nullptr, nullptr);
    order.m_nSide = NX_SIDE_BUY;
    order.m_strSymbol = symbol;
    order.m_nVolume = nShares;
    order.m_dPrice = 600;
    order.m_nPriceDecimals = 2;
    order.m_strAccountID = CViewTradeService::kLoginId;
    std::vector<COrder*> orders{&order};
    win::CModalScript script([](const win::ModalRequest&) { return IDOK; });
    ASSERT_EQ(facade.SendOrders(&orders, SEND_NEW, nullptr, 0, FALSE), 1) << order.m_strSendMsg;
  }
  NXP_ACCOUNT_RECORD Account() const {
    NXP_ACCOUNT_RECORD account{};
    account.nAccType = 1;
    std::strcpy(account.szAccount, CViewTradeService::kLoginId);
    return account;
  }

  CViewTradeService m_trade;
  CRecordingWnd m_frameMgr{"framemgr"};
  CPluginTable m_plugins;
  CVexaQTHelperImp m_helper;
};

TEST_F(VexaHostTrade, APluginListsTheAccountsAndItsOrderReachesTheBroker) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  {
    // The accounts come only through the frame manager's host.
    CVexaTradeFacade alone(nullptr, nullptr);
    std::vector<AccInfo*> accounts;
    EXPECT_FALSE(alone.GetAccounts(accounts, 0, FALSE));
    EXPECT_TRUE(accounts.empty());
  }
  CNullFrameMgrHost frameMgr;
  ASSERT_TRUE(
      frameMgr.CreateEx(0, nullptr, "frame manager", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  CVexaAppImpl host;
  host.Init(&frameMgr, nullptr);
  ASSERT_TRUE(m_plugins.Load(kSamplePlugin, nullptr, FALSE, &host, nullptr, nullptr));
  HMODULE module = m_plugins.Find(kSamplePlugin)->hModule;
  auto list =
      reinterpret_cast<const char* (*)()>(GetProcAddress(module, "SampleTradeListAccounts"));
  auto buy =
      reinterpret_cast<int (*)(const char*, int, double)>(GetProcAddress(module, "SampleTradeBuy"));
  auto info = reinterpret_cast<const char* (*)()>(GetProcAddress(module, "SampleTradeHostInfo"));
  ASSERT_TRUE(list && buy && info);
  EXPECT_EQ(std::string(info()), "2|");
  EXPECT_EQ(std::string(list()), CViewTradeService::kLoginId);

  int result = 0;
  {
    win::CModalScript script([](const win::ModalRequest&) { return IDOK; });
    result = buy(kSymbol, 2000, 600);
  }
  EXPECT_EQ(result, 1);
  const auto book = m_trade.Broker().Book().Orders(CViewTradeService::kLoginId);
  ASSERT_EQ(book.size(), 1u);
  EXPECT_EQ(book[0].stockId, "2330");
  EXPECT_EQ(book[0].side, "B");
  EXPECT_EQ(book[0].qOriginal, 2);
  EXPECT_EQ(book[0].price, "600.00");
  m_plugins.UnloadAll(nullptr);
}

// Shown, the plug-in opens its own window; its 買進 button sends one lot of 2330 at 600 for the
// first account through the facade and tells the answer in the window.
TEST_F(VexaHostTrade, AShownPluginsWindowBuysThroughTheFacade) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  CNullFrameMgrHost frameMgr;
  ASSERT_TRUE(
      frameMgr.CreateEx(0, nullptr, "frame manager", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  CVexaAppImpl host;
  host.Init(&frameMgr, nullptr);
  ASSERT_TRUE(m_plugins.Load(kSamplePlugin, nullptr, TRUE, &host, nullptr, nullptr));
  HWND window = nullptr;
  EnumWindows(
      [](HWND hWnd, LPARAM found) {
        char text[64] = {};
        GetWindowText(hWnd, text, sizeof text);
        if (std::string(text) != "範例下單" || !IsWindowVisible(hWnd)) return TRUE;
        *reinterpret_cast<HWND*>(found) = hWnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&window));
  ASSERT_NE(window, nullptr) << "the plug-in's window is shown";
  HWND button = GetDlgItem(window, 1001);
  HWND answer = GetDlgItem(window, 1002);
  ASSERT_TRUE(button && answer);
  char caption[32] = {};
  GetWindowText(button, caption, sizeof caption);
  EXPECT_EQ(std::string(caption), "買進");
  {
    win::CModalScript script([](const win::ModalRequest&) { return IDOK; });
    SendMessage(window, WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  }
  char told[32] = {};
  GetWindowText(answer, told, sizeof told);
  EXPECT_EQ(std::string(told), "已送出");
  const auto book = m_trade.Broker().Book().Orders(CViewTradeService::kLoginId);
  ASSERT_EQ(book.size(), 1u);
  EXPECT_EQ(book[0].stockId, "2330");
  EXPECT_EQ(book[0].side, "B");
  EXPECT_EQ(book[0].qOriginal, 1);
  EXPECT_EQ(book[0].price, "600.00");
  m_plugins.UnloadAll(nullptr);
  EXPECT_FALSE(IsWindow(window)) << "the window ends with the plug-in";
}

// The pickers: a stock through the search the program lent the trading model, a futures or
// option contract (with its side) from the product tables; a cancel or nothing to pick answers
// FALSE and leaves the list alone.
TEST_F(VexaHostTrade, ThePickersGiveTheChosenSymbolAndItsName) {
  struct Search : ITradeSymbolCallback {
    BOOL SearchSymbol(CWnd*, CWnd* pOwner, const std::string& text, std::string& id,
                      std::string& info) override {
      asked.push_back(text + "@" + std::to_string(pOwner != nullptr));
      if (text.empty()) return FALSE;
      id = text + ".TW";
      info = "TSMC";
      return TRUE;
    }
    BOOL IsExchAuthorized(const std::string&, int*) override { return FALSE; }
    std::vector<std::string> asked;
  } search;
  CVexaTradeFacade facade(nullptr, nullptr);
  const HWND owner = m_frameMgr.GetSafeHwnd();
  std::vector<std::string> out{"kept"};
  EXPECT_FALSE(facade.SymbolDlgSearchStock(owner, out, "2330", ""));
  DealMgr()->SetSymbolCallback(&search);
  EXPECT_FALSE(facade.SymbolDlgSearchStock(owner, out, "", ""));
  EXPECT_EQ(out, std::vector<std::string>{"kept"});
  ASSERT_TRUE(facade.SymbolDlgSearchStock(owner, out, "2330", ""));
  EXPECT_EQ(out, (std::vector<std::string>{"2330.TW", "TSMC"}));
  EXPECT_EQ(search.asked, (std::vector<std::string>{"@1", "2330@1"}));
  DealMgr()->SetSymbolCallback(nullptr);

  int side = 0;
  {
    win::CModalScript none([](const win::ModalRequest&) { return IDOK; });
    EXPECT_FALSE(facade.SymbolDlgSearchFuture(owner, out, "", ""));
    EXPECT_FALSE(facade.SymbolDlgSearchOption(owner, out, "", "", side));
    EXPECT_TRUE(none.Requests().empty()) << "no contract: no picker";
  }
  ASSERT_NE(CStockMgr2::arrOption.AddOption("TXO22600L6.TF", "TXO 22600 Dec call"), nullptr);
  ASSERT_NE(CStockMgr2::arrFutures.AddFutures("FITX00.TF", "TX Jan"), nullptr);
  // The first contract, and for the option the sell side.
  win::CModalScript script([](const win::ModalRequest& r) {
    ::SendMessage(::GetDlgItem(r.window, CStrategySymbolDlg::kList), LB_SETCURSEL, 0, 0);
    ::SendMessage(::GetDlgItem(r.window, CStrategySymbolDlg::kSide), CB_SETCURSEL, 1, 0);
    return IDOK;
  });
  ASSERT_TRUE(facade.SymbolDlgSearchFuture(owner, out, "", ""));
  EXPECT_EQ(out, (std::vector<std::string>{"FITX00.TF", "TX Jan"}));
  ASSERT_TRUE(facade.SymbolDlgSearchOption(owner, out, "", "", side));
  EXPECT_EQ(out, (std::vector<std::string>{"TXO22600L6.TF", "TXO 22600 Dec call"}));
  EXPECT_EQ(side, NX_SIDE_SELL);
  ASSERT_EQ(script.Requests().size(), 2u);
  EXPECT_EQ(script.Requests()[0].owner, owner);
  {
    win::CModalScript cancel;
    out = {"kept"};
    EXPECT_FALSE(facade.SymbolDlgSearchFuture(owner, out, "", ""));
    EXPECT_EQ(out, std::vector<std::string>{"kept"});
  }
  CStockMgr2::arrOption.Clean();
  CStockMgr2::arrFutures.Clean();
}

// A plug-in's account becomes the last traded one of its family, and the trading model's
// windows hear of it (1335, -16, the record).
TEST_F(VexaHostTrade, TheLastTradedAccountOfEachFamilyIsSetAndAnnounced) {
  CVexaTradeFacade facade(nullptr, nullptr);
  DealMgr()->AddNotifyWnd(m_frameMgr.GetSafeHwnd());
  facade.SetGlobalAccLastTradeID(nullptr);
  EXPECT_EQ(m_frameMgr.Count(QOT_ORDER_EVENT), 0);
  const struct {
    int type;
    const char* account;
    const std::string* slot;
    int family;
  } cases[] = {{QOV_ACC_STOCK, "S1", &CDealMgr::strAccLastTradeID, 1},
               {QOV_ACC_FUTOPT, "F1", &CDealMgr::strAccLastTradeIDFutOpt, 2},
               {QOV_ACC_FUTOPT_PASSWORD, "F2", &CDealMgr::strAccLastTradeIDFutOpt, 2},
               {QOV_ACC_HK, "H1", &CDealMgr::strAccLastTradeIDHK, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.account);
    NXP_ACCOUNT_RECORD account{};
    account.nAccType = c.type;
    std::strcpy(account.szAccount, c.account);
    facade.SetGlobalAccLastTradeID(&account);
    EXPECT_EQ(*c.slot, c.account);
    EXPECT_EQ(CDealMgr::nAccLastType, c.family);
    const RecordedMsg* told = m_frameMgr.Last(QOT_ORDER_EVENT);
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->wParam, static_cast<WPARAM>(-16));
    EXPECT_EQ(told->lParam, reinterpret_cast<LPARAM>(&account));
  }
  EXPECT_EQ(CDealMgr::strAccLastTradeID, "S1") << "the other families keep theirs";
  EXPECT_EQ(m_frameMgr.Count(QOT_ORDER_EVENT), 4);
  DealMgr()->RemoveNotifyWnd(m_frameMgr.GetSafeHwnd());
  CDealMgr::strAccLastTradeID.clear();
  CDealMgr::strAccLastTradeIDFutOpt.clear();
  CDealMgr::strAccLastTradeIDHK.clear();
}

// A frame manager with no main frame, under which the host makes its quick-trade helper.
using CFrameMgrDouble = CNullFrameMgrHost;

// The sample plug-in, as a quick-trade client of the host's helper, gets the open gain of what
// it bought, and hears of a query the broker never answers when it times out.
TEST_F(VexaHostTrade, APluginsQuickTradeClientGetsItsGainAndHearsOfAQueryNobodyAnswers) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  CFrameMgrDouble frameMgr;
  ASSERT_TRUE(
      frameMgr.CreateEx(0, nullptr, "frame manager", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  {
    CVexaAppImpl host;
    host.Init(&frameMgr, nullptr);
    auto* helper = dynamic_cast<CVexaQTHelperImp*>(host.GetQTHelper());
    ASSERT_NE(helper, nullptr);
    ASSERT_TRUE(m_plugins.Load(kSamplePlugin, nullptr, FALSE, &host, nullptr, nullptr));
    HMODULE module = m_plugins.Find(kSamplePlugin)->hModule;
    auto buy = reinterpret_cast<int (*)(const char*, int, double)>(
        GetProcAddress(module, "SampleTradeBuy"));
    auto ask =
        reinterpret_cast<int (*)(const char*, int)>(GetProcAddress(module, "SampleTradeAsk"));
    auto heard =
        reinterpret_cast<const char* (*)()>(GetProcAddress(module, "SampleTradeClientLog"));
    auto leave = reinterpret_cast<void (*)()>(GetProcAddress(module, "SampleTradeLeave"));
    ASSERT_TRUE(buy && ask && heard && leave);
    {
      win::CModalScript script([](const win::ModalRequest&) { return IDOK; });
      ASSERT_EQ(buy(kSymbol, 1000, 600), 1);
    }
    const auto book = m_trade.Broker().Book().Orders(CViewTradeService::kLoginId);
    ASSERT_EQ(book.size(), 1u);
    ASSERT_EQ(
        m_trade.Broker().Book().Match(CViewTradeService::kLoginId, book[0].orderNo, 1, "", nullptr),
        "");
    EXPECT_EQ(ask(kSymbol, IVexaQTHelper::QUERY_UNGAINS), 1);
    ASSERT_TRUE(
        PumpUntil([&] { return std::string(heard()).find("result") != std::string::npos; }));
    EXPECT_EQ(std::string(heard()), "result:0,4,1");

    helper->SetQueryTimeout(200);
    m_trade.Broker().SetFault(tsbroker::CBrokerFault::Silent);
    EXPECT_EQ(ask(kSymbol, IVexaQTHelper::QUERY_POSITIONS), 1);
    ASSERT_TRUE(PumpUntil([&] { return std::string(heard()).find("event") != std::string::npos; }));
    EXPECT_EQ(std::string(heard()), "result:0,4,1;event:0,2");
    EXPECT_EQ(helper->GetPendingCount(), 0);
    leave();
    EXPECT_TRUE(helper->HasFreeSlot());
  }
  m_plugins.UnloadAll(nullptr);
  frameMgr.DestroyWindow();
}

// The hedge warning slot is the trading model's warning over the plug-in's window: only Yes
// accepts.
TEST_F(VexaHostTrade, TheHedgeWarningSlotAsksTheTradingModelsWarning) {
  CResourceLibrary resources;
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  CVexaTradeFacade facade(m_frameMgr.GetSafeHwnd(), nullptr);
  const struct {
    int answer;
    BOOL result;
  } cases[] = {{IDYES, TRUE}, {IDNO, FALSE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    win::CModalScript script([&](const win::ModalRequest&) { return c.answer; });
    EXPECT_EQ(facade.DoHedgeWarningDlg(m_frameMgr.GetSafeHwnd()), c.result);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].owner, m_frameMgr.GetSafeHwnd());
    EXPECT_EQ(script.Requests()[0].flags & MB_TYPEMASK, MB_YESNO);
    EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(62735));
  }
  resources.Unload();
}

// The date picker opens over the plug-in's window on the text's day (today when the text names
// none); OK gives the chosen day as yyyymmdd, Cancel leaves the text alone.
TEST_F(VexaHostTrade, TheDatePickerGivesTheChosenDayAsATradingDateText) {
  CResourceLibrary resources;
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  CVexaTradeFacade facade(m_frameMgr.GetSafeHwnd(), nullptr);
  const HWND owner = m_frameMgr.GetSafeHwnd();
  auto picker = [](const win::ModalRequest& r) {
    return dynamic_cast<CDateTimeCtrl*>(
        CWnd::FromHandle(::GetDlgItem(r.window, CVexaCalendarDlg::kDatePicker)));
  };
  const SYSTEMTIME now = win::LocalTimeNow();
  const std::string today = CVexaCalendarDlg::FormatDateText(now);
  const struct {
    const char* text;
    int pick[3];  // the day the user picks; 0: none
    int answer;
    std::string opened, result;
    BOOL ok;
  } cases[] = {{"20260315", {2026, 3, 20}, IDOK, "20260315", "20260320", TRUE},
               {"20240229", {0, 0, 0}, IDOK, "20240229", "20240229", TRUE},
               {"20260315", {2026, 4, 1}, IDCANCEL, "20260315", "20260315", FALSE},
               {"2026/03/15", {0, 0, 0}, IDOK, today, today, TRUE},
               {"20230229", {0, 0, 0}, IDOK, today, today, TRUE},
               {"", {2025, 12, 31}, IDOK, today, "20251231", TRUE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string opened;
    win::CModalScript script([&](const win::ModalRequest& r) {
      CDateTimeCtrl* date = picker(r);
      if (!date) return IDCANCEL;
      SYSTEMTIME shown{};
      date->GetTime(&shown);
      opened = CVexaCalendarDlg::FormatDateText(shown);
      if (c.pick[0]) {
        SYSTEMTIME day{};
        day.wYear = static_cast<WORD>(c.pick[0]);
        day.wMonth = static_cast<WORD>(c.pick[1]);
        day.wDay = static_cast<WORD>(c.pick[2]);
        date->SetTime(&day);
      }
      return c.answer;
    });
    std::string text = c.text;
    EXPECT_EQ(facade.DoCalendarDlg(owner, text), c.ok);
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(text, c.result);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].owner, owner);
    EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(CVexaCalendarDlg::kCaptionText));
  }
  resources.Unload();
}

TEST_F(VexaHostTrade, AClientGetsItsOrdersAndIsKeptCurrentWhenAnOrderIsPlaced) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  ASSERT_TRUE(m_helper.CreateHelper(&m_frameMgr));
  Client client;
  client.dispUid = "the login's user";
  ASSERT_EQ(m_helper.RegisterClient(&client), 0);
  const NXP_ACCOUNT_RECORD account = Account();
  EXPECT_EQ(m_helper.SubmitQuery(&client, 0, IVexaQTHelper::QUERY_ORDERS, &account, kSymbol, 1), 1);
  ASSERT_TRUE(PumpUntil([&] { return !client.results.empty(); }));
  EXPECT_EQ(client.results[0].market, 0);
  EXPECT_EQ(client.results[0].kind, 0);
  EXPECT_EQ(client.results[0].rows, 0);
  EXPECT_EQ(m_helper.GetPendingCount(), 0);

  // An order placed through the facade: the trading notice names it, and the helper hands the
  // order, read alone, to the client to update in place; nothing else is read.
  COrder order;
  ASSERT_NO_FATAL_FAILURE(PlaceBuy(order, 1000));
  ASSERT_TRUE(PumpUntil([&] { return !client.updated.empty(); }));
  ASSERT_FALSE(order.m_strOrderNo.empty());
  EXPECT_EQ(client.updated[0].substr(0, client.updated[0].rfind('/')),
            order.m_strOrderNo + "@" + CViewTradeService::kLoginId);
  PumpPosted();
  EXPECT_EQ(m_helper.GetPendingCount(), 0);
  EXPECT_EQ(client.results.size(), 1u);

  // A client that cannot update in place gets the account's orders and positions again.
  client.updateAnswer = 0;
  TRADE_NOTIFY_RECORD notice{};
  std::strcpy(notice.szServiceID, CViewTradeService::kService);
  std::strcpy(notice.szAccount, CViewTradeService::kLoginId);
  notice.nAccType = 1;
  std::strncpy(notice.one.szOrderNo, order.m_strOrderNo.c_str(), sizeof notice.one.szOrderNo - 1);
  m_helper.SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_ORDER,
                       reinterpret_cast<LPARAM>(&notice));
  EXPECT_EQ(client.updated.size(), 2u);
  EXPECT_EQ(client.events, std::vector<std::string>{"2:0"});
  ASSERT_TRUE(PumpUntil([&] { return client.results.size() >= 3; }));
  int orderRows = -1, positionAnswers = 0;
  for (size_t i = 1; i < client.results.size(); ++i) {
    if (client.results[i].kind == 0) orderRows = client.results[i].rows;
    if (client.results[i].kind == 2) ++positionAnswers;
  }
  EXPECT_EQ(orderRows, 1);
  EXPECT_EQ(positionAnswers, 1);
  ASSERT_FALSE(client.orderSymbols.empty());
  // The model keeps the broker's product code on an imported order.
  EXPECT_EQ(client.orderSymbols[0], std::string("2330@") + CViewTradeService::kLoginId);
  // Every order handed over is named as the account views name the account (its display text:
  // the id, without a second account text), never by the login's user id.
  ASSERT_FALSE(client.accountTexts.empty());
  for (const std::string& text : client.accountTexts) EXPECT_EQ(text, CViewTradeService::kLoginId);

  // A notice of another account does nothing for the client.
  std::strcpy(notice.szAccount, "B000000001");
  const size_t seen = client.updated.size();
  m_helper.SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_ORDER,
                       reinterpret_cast<LPARAM>(&notice));
  EXPECT_EQ(client.updated.size(), seen);
  EXPECT_EQ(m_helper.GetPendingCount(), 0);

  // An answer for a client that moved to another symbol is dropped.
  const size_t before = client.results.size();
  m_helper.SubmitQuery(&client, 0, IVexaQTHelper::QUERY_ORDERS, &account, kSymbol, 1);
  client.symbol = "2317.TW";
  ASSERT_TRUE(PumpUntil([&] { return m_helper.GetPendingCount() == 0; }));
  PumpPosted();
  EXPECT_EQ(client.results.size(), before);
}

// A futures order the trading notice names is read alone and handed to the client; a client
// that asks for its positions gets them at once; an order the broker cannot find, and a client
// that cannot update, bring the account's orders again; positions that cannot be read are told.
TEST_F(VexaHostTrade, AFuturesNoticeUpdatesTheClientsOrderInPlaceAndRefreshesItsPositions) {
  ASSERT_NO_FATAL_FAILURE(m_trade.Start(true));
  {
    // A login of every market: the broker's futures pages run after it.
    CTradeLoginAnswer answer;
    ASSERT_NO_FATAL_FAILURE(SendTradeLogin(*DealMgr(), m_trade.Object(),
                                           CViewTradeService::kLoginId,
                                           CViewTradeService::kPassword, QOV_ACC_DEFAULT, &answer));
    ASSERT_EQ(answer.login->GetLoginCode(), NXP_LOGIN_OK);
  }
  const std::string futures = std::string(CViewTradeService::kLoginId) + "-F";
  NXP_ACCOUNT_RECORD account{};
  account.nAccType = QOV_ACC_FUTOPT;
  std::strcpy(account.szAccount, futures.c_str());
  ASSERT_NO_FATAL_FAILURE(m_trade.SetAccounts({account}));
  ASSERT_TRUE(m_helper.CreateHelper(&m_frameMgr));
  Client client;
  client.account = futures;
  client.accountKind = QOV_ACC_FUTOPT;
  client.symbol = "FITX00.TF";
  ASSERT_EQ(m_helper.RegisterClient(&client), 0);

  CVexaTradeFacade facade(nullptr, nullptr);
  COrder order;
  order.m_nDealType = DEAL_FUTURE;
  order.m_nSide = NX_SIDE_BUY;
  order.m_strSymbol = "FITX00.TF";
  order.m_nVolume = 2;
  order.m_dPrice = 22000;
  order.m_strAccountID = futures;
  std::vector<COrder*> orders{&order};
  {
    win::CModalScript script([](const win::ModalRequest&) { return IDOK; });
    ASSERT_EQ(facade.SendOrders(&orders, SEND_NEW, nullptr, 0, FALSE), 1) << order.m_strSendMsg;
  }
  ASSERT_TRUE(PumpUntil([&] { return !client.updated.empty(); }));
  ASSERT_FALSE(order.m_strOrderNo.empty());
  EXPECT_EQ(client.updated[0].substr(0, client.updated[0].rfind('/')),
            order.m_strOrderNo + "@" + futures);
  PumpPosted();
  EXPECT_EQ(m_helper.GetPendingCount(), 0) << "nothing else is read";
  EXPECT_TRUE(client.results.empty());

  // A fill: the client asks for its positions, which are read at once.
  ASSERT_EQ(m_trade.Broker().FutOptBook().Match(futures, order.m_strOrderNo, 1, "", nullptr), "");
  client.wantsPositions = 1;
  TRADE_NOTIFY_RECORD notice{};
  std::strcpy(notice.szServiceID, CViewTradeService::kService);
  std::strcpy(notice.szAccount, futures.c_str());
  notice.nAccType = QOV_ACC_FUTOPT;
  std::strncpy(notice.one.szOrderNo, order.m_strOrderNo.c_str(), sizeof notice.one.szOrderNo - 1);
  notice.one.nChange = 5;
  m_helper.SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_ORDER,
                       reinterpret_cast<LPARAM>(&notice));
  ASSERT_EQ(client.updated.size(), 2u);
  EXPECT_EQ(client.updated[1], order.m_strOrderNo + "@" + futures + "/5");
  ASSERT_EQ(client.results.size(), 1u);
  EXPECT_EQ(client.results[0].market, 1);
  EXPECT_EQ(client.results[0].kind, 2);
  EXPECT_EQ(client.results[0].rows, 1);
  EXPECT_EQ(client.orderSymbols.back(), "FITX00@" + futures);
  EXPECT_EQ(m_helper.GetPendingCount(), 0);
  EXPECT_EQ(client.refreshFailed, 0);

  // Two orders listed, one the broker does not know: the known one is updated, then the
  // positions are read at once and the orders again.
  client.wantsPositions = 0;
  TRADE_NOTIFY_RECORD list{};
  std::memcpy(&list, &notice, offsetof(TRADE_NOTIFY_RECORD, list));
  list.list.nCount = 2;
  std::strcpy(list.list.szIDs[0], "NO-SUCH");
  std::strncpy(list.list.szIDs[1], order.m_strOrderNo.c_str(), sizeof list.list.szIDs[1] - 1);
  m_helper.SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_ORDER_LIST,
                       reinterpret_cast<LPARAM>(&list));
  ASSERT_EQ(client.updated.size(), 3u);
  ASSERT_EQ(client.results.size(), 2u);
  EXPECT_EQ(client.results[1].kind, 2);
  EXPECT_EQ(m_helper.GetPendingCount(), 1) << "the orders query";
  ASSERT_TRUE(PumpUntil([&] { return client.results.size() == 3; }));
  EXPECT_EQ(client.results[2].kind, 0);
  EXPECT_EQ(client.results[2].rows, 1);

  // An order of another symbol is dropped without anything more.
  client.symbol = "MXF00.TF";
  m_helper.SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_ORDER,
                       reinterpret_cast<LPARAM>(&notice));
  EXPECT_EQ(client.updated.size(), 3u);
  EXPECT_EQ(client.results.size(), 3u);
  EXPECT_EQ(m_helper.GetPendingCount(), 0);
  client.symbol = "FITX00.TF";

  // Without the broker nothing can be read: the orders query is sent, the positions fail.
  m_trade.Broker().Stop();
  m_helper.SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_ORDER,
                       reinterpret_cast<LPARAM>(&notice));
  EXPECT_EQ(client.updated.size(), 3u);
  EXPECT_EQ(client.refreshFailed, 1);
  EXPECT_EQ(m_helper.GetPendingCount(), 1);
}

// A stock fill updated in place reads the positions alone; an order of another symbol reads
// nothing; a listed order the broker cannot find still lets the others be updated, then the
// account's orders and positions are read again.
TEST_F(VexaHostTrade, AStockFillReadsThePositionsAloneAndAFailedListedOrderEverything) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  ASSERT_TRUE(m_helper.CreateHelper(&m_frameMgr));
  Client client;
  ASSERT_EQ(m_helper.RegisterClient(&client), 0);
  COrder order;
  ASSERT_NO_FATAL_FAILURE(PlaceBuy(order, 1000));
  ASSERT_TRUE(PumpUntil([&] { return !client.updated.empty(); }));
  PumpPosted();
  ASSERT_EQ(m_trade.Broker().Book().Match(CViewTradeService::kLoginId, order.m_strOrderNo, 1, "",
                                          nullptr),
            "");
  PumpPosted();
  client.updated.clear();
  client.events.clear();
  client.results.clear();

  TRADE_NOTIFY_RECORD notice{};
  std::strcpy(notice.szServiceID, CViewTradeService::kService);
  std::strcpy(notice.szAccount, CViewTradeService::kLoginId);
  notice.nAccType = 1;
  std::strncpy(notice.one.szOrderNo, order.m_strOrderNo.c_str(), sizeof notice.one.szOrderNo - 1);
  notice.one.nChange = 5;
  m_helper.SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_ORDER,
                       reinterpret_cast<LPARAM>(&notice));
  EXPECT_EQ(client.updated, std::vector<std::string>{order.m_strOrderNo + "@" +
                                                     CViewTradeService::kLoginId + "/5"});
  EXPECT_EQ(client.events, std::vector<std::string>{"2:0"});
  EXPECT_EQ(m_helper.GetPendingCount(), 1) << "the positions query alone";
  ASSERT_TRUE(PumpUntil([&] { return client.results.size() == 1; }));
  EXPECT_EQ(client.results[0].kind, 2);
  EXPECT_EQ(client.results[0].rows, 1);

  // An order of another symbol: dropped, nothing read.
  client.symbol = "2317.TW";
  m_helper.SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_ORDER,
                       reinterpret_cast<LPARAM>(&notice));
  EXPECT_EQ(client.updated.size(), 1u);
  EXPECT_EQ(m_helper.GetPendingCount(), 0);
  client.symbol = kSymbol;

  // Two listed orders, the second unknown to the broker.
  TRADE_NOTIFY_RECORD list{};
  std::memcpy(&list, &notice, offsetof(TRADE_NOTIFY_RECORD, list));
  list.list.nCount = 2;
  std::strncpy(list.list.szIDs[0], order.m_strOrderNo.c_str(), sizeof list.list.szIDs[0] - 1);
  std::strcpy(list.list.szIDs[1], "NO-SUCH");
  client.events.clear();
  m_helper.SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_ORDER_LIST,
                       reinterpret_cast<LPARAM>(&list));
  EXPECT_EQ(client.updated.size(), 2u) << "the known one is updated";
  EXPECT_EQ(client.events, std::vector<std::string>{"2:0"});
  EXPECT_EQ(m_helper.GetPendingCount(), 2) << "the orders and the positions";
  ASSERT_TRUE(PumpUntil([&] { return client.results.size() == 3; }));
  int orders = 0, positions = 0;
  for (size_t i = 1; i < client.results.size(); ++i)
    (client.results[i].kind == 0 ? orders : positions) += 1;
  EXPECT_EQ(orders, 1);
  EXPECT_EQ(positions, 1);
}

// The unrealised gain of the client's stock after a fill, and the account's quota, which the
// helper then keeps for the quota call.
TEST_F(VexaHostTrade, TheUnrealisedGainAndTheQuotaOfAStockAccount) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  ASSERT_TRUE(m_helper.CreateHelper(&m_frameMgr));
  Client client;
  ASSERT_EQ(m_helper.RegisterClient(&client), 0);
  StockQuotaData kept;
  EXPECT_FALSE(m_helper.GetStockQuotaData(&kept)) << "none read yet";
  COrder order;
  ASSERT_NO_FATAL_FAILURE(PlaceBuy(order, 2000));
  ASSERT_EQ(m_trade.Broker().Book().Match(CViewTradeService::kLoginId, order.m_strOrderNo, 1, "",
                                          nullptr),
            "");
  PumpPosted();
  const NXP_ACCOUNT_RECORD account = Account();
  EXPECT_EQ(m_helper.SubmitQuery(&client, 1, IVexaQTHelper::QUERY_UNGAINS, &account, kSymbol, 1),
            1);
  ASSERT_TRUE(PumpUntil([&] { return !client.gains.empty(); }));
  ASSERT_EQ(client.gains.size(), 1u);
  EXPECT_EQ(client.gains[0], std::string(kSymbol) + "|0|1000|0|1") << "cash, one lot, no gain yet";
  EXPECT_EQ(client.results.back().market, 0);
  EXPECT_EQ(client.results.back().kind, 4);
  EXPECT_EQ(client.orderSymbols.back(), std::string(kSymbol) + "@" + CViewTradeService::kLoginId);

  // Another symbol's client hears of no gain.
  client.symbol = "2317.TW";
  m_helper.SubmitQuery(&client, 0, IVexaQTHelper::QUERY_UNGAINS, &account, "2317.TW", 1);
  ASSERT_TRUE(PumpUntil([&] { return client.results.size() == 2; }));
  EXPECT_EQ(client.results.back().rows, 0);
  client.symbol = kSymbol;

  EXPECT_EQ(m_helper.SubmitQuery(&client, 0, IVexaQTHelper::QUERY_QUOTA, &account, kSymbol, 1), 1);
  ASSERT_TRUE(PumpUntil([&] { return !client.quotas.empty(); }));
  EXPECT_EQ(client.quotas, std::vector<std::string>{"0:600000.00"});
  ASSERT_TRUE(m_helper.GetStockQuotaData(&kept));
  EXPECT_EQ(kept.Get("Used"), "600000.00");
  EXPECT_FALSE(kept.Get("Left").empty());
  EXPECT_EQ(m_helper.GetPendingCount(), 0);
}

// The broker answers the positions of the whole account; the client hears only of its symbol's.
// A client that left hears nothing of the answers to its queries.
TEST_F(VexaHostTrade, PositionsOfTheClientsSymbolOnlyAndNothingAfterTheClientLeft) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  ASSERT_TRUE(m_helper.CreateHelper(&m_frameMgr));
  for (const char* symbol : {kSymbol, "2317.TW"}) {
    COrder order;
    ASSERT_NO_FATAL_FAILURE(PlaceBuy(order, 1000, symbol));
    ASSERT_EQ(m_trade.Broker().Book().Match(CViewTradeService::kLoginId, order.m_strOrderNo, 1,
                                            "", nullptr),
              "")
        << symbol;
  }
  PumpPosted();
  Client client, leaving;
  ASSERT_EQ(m_helper.RegisterClient(&leaving), 0);
  ASSERT_EQ(m_helper.RegisterClient(&client), 1);
  const NXP_ACCOUNT_RECORD account = Account();
  m_helper.SubmitQuery(&leaving, 0, IVexaQTHelper::QUERY_POSITIONS, &account, kSymbol, 1);
  m_helper.SubmitQuery(&leaving, 0, IVexaQTHelper::QUERY_ORDERS, &account, kSymbol, 1);
  EXPECT_EQ(m_helper.GetPendingCount(), 2);
  int empty = -1;
  m_helper.UnregisterClient(&leaving, &empty);
  EXPECT_EQ(m_helper.GetPendingCount(), 0) << "its queries went with it";
  m_helper.SubmitQuery(&client, 0, IVexaQTHelper::QUERY_POSITIONS, &account, kSymbol, 1);
  ASSERT_TRUE(PumpUntil([&] { return !client.results.empty(); }));
  EXPECT_EQ(client.results[0].kind, 2);
  EXPECT_EQ(client.results[0].rows, 1);
  EXPECT_EQ(client.orderSymbols, std::vector<std::string>{std::string("2330@") +
                                                          CViewTradeService::kLoginId});
  PumpPosted();
  EXPECT_TRUE(leaving.results.empty());
  EXPECT_TRUE(leaving.events.empty());
}

// The text of an account is its display text, as the orders handed over name it; an account
// the active service does not hold has none.
TEST_F(VexaHostTrade, AnAccountsTextIsItsDisplayText) {
  EXPECT_EQ(m_helper.GetAccountText(CViewTradeService::kLoginId), "") << "no service yet";
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  EXPECT_EQ(m_helper.GetAccountText(CViewTradeService::kLoginId), CViewTradeService::kLoginId);
  EXPECT_EQ(m_helper.GetAccountText("B000000001"), "");
  EXPECT_EQ(m_helper.GetAccountText(""), "");
}

TEST_F(VexaHostTrade, AQueryTheBrokerNeverAnswersTimesOut) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  ASSERT_TRUE(m_helper.CreateHelper(&m_frameMgr));
  m_helper.SetQueryTimeout(200);
  Client client;
  m_helper.RegisterClient(&client);
  m_trade.Broker().SetFault(tsbroker::CBrokerFault::Silent);
  const NXP_ACCOUNT_RECORD account = Account();
  m_helper.SubmitQuery(&client, 0, IVexaQTHelper::QUERY_POSITIONS, &account, kSymbol, 1);
  EXPECT_EQ(m_helper.GetPendingCount(), 1);
  ASSERT_TRUE(PumpUntil([&] { return !client.events.empty(); }));
  EXPECT_EQ(client.events, std::vector<std::string>{"0:2"});
  EXPECT_TRUE(client.results.empty());
  EXPECT_EQ(m_helper.GetPendingCount(), 0);
}

TEST_F(VexaHostTrade, ClientSlotsLeavingAndRequestIds) {
  ASSERT_TRUE(m_helper.CreateHelper(&m_frameMgr));
  Client clients[6];
  for (int i = 0; i < 5; ++i) EXPECT_EQ(m_helper.RegisterClient(&clients[i]), i);
  EXPECT_EQ(m_helper.RegisterClient(&clients[5]), -1);
  EXPECT_EQ(m_helper.RegisterClient(&clients[0]), -1);
  EXPECT_FALSE(m_helper.HasFreeSlot());
  EXPECT_FALSE(m_helper.IsAvailable());
  int empty = -1;
  EXPECT_TRUE(m_helper.UnregisterClient(&clients[2], &empty));
  EXPECT_EQ(empty, 0);
  EXPECT_EQ(m_helper.RegisterClient(&clients[5]), 2);
  EXPECT_FALSE(m_helper.UnregisterClient(nullptr, &empty));

  // Leaving posts 1496 with the client's plug-in instance to the frame manager.
  PumpPosted();
  m_frameMgr.Clear();
  for (Client* c : {&clients[0], &clients[1], &clients[3], &clients[4]})
    m_helper.UnregisterClient(c, &empty);
  EXPECT_EQ(empty, 0);
  m_helper.UnregisterClient(&clients[5], &empty);
  EXPECT_EQ(empty, 1);
  PumpPosted();
  EXPECT_EQ(m_frameMgr.Count(1496), 5);
  ASSERT_NE(m_frameMgr.Last(1496), nullptr);
  EXPECT_EQ(m_frameMgr.Last(1496)->wParam, reinterpret_cast<WPARAM>(&clients[5]));

  // MIT notices reach the clients, then the listeners; the last equal listener is removed.
  Client mitClient;
  m_helper.RegisterClient(&mitClient);
  MitListener listener;
  m_helper.AddMITListener(&listener);
  m_helper.AddMITListener(&listener);
  EXPECT_EQ(m_helper.RemoveMITListener(&listener), 0);
  EXPECT_EQ(m_helper.BroadcastMIT(1, 2, 3), 1);
  EXPECT_EQ(mitClient.mit, std::vector<int>{123});
  EXPECT_EQ(listener.told, std::vector<int>{1});
  EXPECT_EQ(m_helper.RemoveMITListener(&listener), 0);
  EXPECT_EQ(m_helper.RemoveMITListener(&listener), -1);

  // Without a trading service nothing is sent, yet the submission answers 1; no account: 0.
  m_helper.SetRequestCounter(9999);
  const NXP_ACCOUNT_RECORD account = Account();
  EXPECT_EQ(m_helper.SubmitQuery(&mitClient, 0, IVexaQTHelper::QUERY_QUOTA, &account, kSymbol, 1),
            1);
  EXPECT_EQ(m_helper.SubmitQuery(&mitClient, 0, 0, nullptr, kSymbol, 1), 0);
  EXPECT_EQ(m_helper.GetPendingCount(), 0);
}

// The trust-agreement page opens through the trading area's handler, with the active service;
// without a site nothing opens.
TEST_F(VexaHostTrade, TheTrustAgreementRunsItsHandlerForTheActiveService) {
  ASSERT_TRUE(m_helper.CreateHelper(&m_frameMgr));
  m_helper.OpenTrustMITAuth();
  HandlerSite site;
  m_helper.SetSite(&site);
  DealMgr()->SetActService(CViewTradeService::kService);
  m_helper.OpenTrustMITAuth();
  EXPECT_EQ(site.ran, std::vector<std::string>{std::string("CMenuTrustMITAuthHandler||") +
                                               CViewTradeService::kService});
}

TEST_F(VexaHostTrade, RequestIdsWrapAfter9999) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  ASSERT_TRUE(m_helper.CreateHelper(&m_frameMgr));
  Client client;
  m_helper.RegisterClient(&client);
  m_helper.SetRequestCounter(9999);
  const NXP_ACCOUNT_RECORD account = Account();
  m_helper.SubmitQuery(&client, 0, IVexaQTHelper::QUERY_ORDERS, &account, kSymbol, 1);
  EXPECT_EQ(m_helper.GetRequestCounter(), 0);
  ASSERT_TRUE(PumpUntil([&] { return !client.results.empty(); }));
}

TEST(QTNoticeClassification, ByTypeAccountAndService) {
  TRADE_NOTIFY_RECORD record{};
  std::strcpy(record.szServiceID, "RUVO");
  std::strcpy(record.szAccount, "A1");
  record.nAccType = 1;
  struct Case {
    int type, status, flag;
    const char* account;
    int expected;
  } cases[] = {
      {TRADE_NOTICE_STATUS, 300, 0, "A1", 1}, {TRADE_NOTICE_STATUS, 100, 1, "A1", 1},
      {TRADE_NOTICE_STATUS, 100, 0, "A1", 0}, {TRADE_NOTICE_ORDERS, 0, 0, "A1", 1},
      {TRADE_NOTICE_MATCHES, 0, 0, "B2", 0},  {TRADE_NOTICE_ORDER_LIST, 0, 0, "A1", 2},
      {TRADE_NOTICE_ORDER, 0, 0, "A1", 3},    {TRADE_NOTICE_ORDER, 0, 0, "B2", 0},
      {TRADE_NOTICE_STATE, 0, 0, "A1", 0},
  };
  for (const Case& c : cases) {
    record.status.nStatus = c.status;
    record.status.nFlag = c.flag;
    EXPECT_EQ(ClassifyQTNotice(c.type, &record, "RUVO", c.account, 1), c.expected)
        << c.type << " " << c.account;
  }
  EXPECT_EQ(ClassifyQTNotice(TRADE_NOTICE_ORDER, nullptr, "RUVO", "A1", 1), 1);
  EXPECT_EQ(ClassifyQTNotice(TRADE_NOTICE_ORDER, &record, "OTHER", "A1", 1), 0);
  EXPECT_EQ(ClassifyQTNotice(TRADE_NOTICE_ORDER, &record, "RUVO", "", 1), 0);
  EXPECT_EQ(ClassifyQTNotice(TRADE_NOTICE_ORDER, &record, "RUVO", "A1", -1), 0);
}

TEST_F(VexaHostTrade, ASymbolMenuChoiceGoesToTheOwnerUnlessItIsTheMainFramesCommand) {
  CVexaAppImpl host;
  host.Init(nullptr, nullptr);
  CRecordingWnd owner{"owner"};
  ASSERT_TRUE(owner.CreateTop(0, 0, 10, 10, WS_POPUP));
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  for (UINT id : {3500u, 3501u, 4000u, 4001u, 8070u}) menu.AppendMenu(MF_STRING, id, "item");
  struct Case {
    UINT chosen;
    int toOwner;
  } cases[] = {{0, 1}, {3500, 1}, {3501, 0}, {4000, 0}, {8070, 0}, {4001, 1}};
  // Without a main frame the frame's commands go nowhere.
  for (const Case& c : cases) {
    owner.Clear();
    win::CModalScript script([&](const win::ModalRequest& r) {
      return r.kind == win::ModalKind::PopupMenu ? static_cast<int>(c.chosen) : 0;
    });
    host.TrackSymbolMenu(menu.GetSafeHmenu(), 0, 5, 5, owner.GetSafeHwnd());
    EXPECT_EQ(owner.Count(WM_COMMAND), c.toOwner) << c.chosen;
    if (c.toOwner) EXPECT_EQ(owner.Last(WM_COMMAND)->wParam, c.chosen);
  }
  host.TrackSymbolMenu(nullptr, 0, 5, 5, owner.GetSafeHwnd());
  menu.DestroyMenu();
  owner.DestroyWindow();
}

// A main frame 0 that builds a symbol menu for some symbols and keeps what the host asks of it.
class CSymbolMenuFrame : public CTestMainFrameHost {
 public:
  CMenu* BuildSymbolMenu(int nType, int nSubType, const std::string& symbol) override {
    built.push_back(symbol + ":" + std::to_string(nType) + "," + std::to_string(nSubType));
    if (symbol != "2330.TW") return nullptr;
    auto* menu = new CMenu;
    menu->CreatePopupMenu();
    for (UINT id : {3500u, 3501u, 4000u, 4001u, 8070u}) menu->AppendMenu(MF_STRING, id, "item");
    return menu;
  }
  void SetCommandText(const std::string& text) override { commandText = text; }
  BOOL PostKeyCommand(int nCode, const std::string& text) override {
    keys.push_back(std::to_string(nCode) + "|" + text);
    return TRUE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    commands.push_back(static_cast<UINT>(wParam));
    return TRUE;
  }
  std::vector<std::string> built, keys;
  std::vector<UINT> commands;
  std::string commandText = "untouched";
};

class CSymbolMenuFrameMgr : public CNullFrameMgrHost {
 public:
  int GetMainFrameCount() const override { return frame ? 1 : 0; }
  CMainFrameHost* GetMainFrameHost(int i) const override { return i == 0 ? frame : nullptr; }
  CMainFrameHost* frame = nullptr;  // not owned
};

// With main frame 0: the symbol menu is the frame's with the host's item at its end, the symbol
// kept as the frame's command text whether or not a menu was built; the frame's commands of a
// tracked menu go to it; key actions of modes 0 and 1 post the frame's key command.
TEST_F(VexaHostTrade, WithAMainFrameTheHostBuildsTracksAndPostsForIt) {
  CResourceLibrary resources;
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  auto* frame = new CSymbolMenuFrame;  // deletes itself with its window
  ASSERT_TRUE(frame->Create(nullptr, "main frame", WS_OVERLAPPEDWINDOW));
  CSymbolMenuFrameMgr frameMgr;
  frameMgr.frame = frame;
  CVexaAppImpl host;
  host.Init(&frameMgr, nullptr);
  EXPECT_EQ(host.GetLoginState(), 1);
  EXPECT_TRUE(host.CanRunCommand());

  EXPECT_EQ(host.GetSymbolMenu(""), nullptr);
  EXPECT_EQ(frame->commandText, "untouched");
  EXPECT_TRUE(frame->built.empty());
  EXPECT_EQ(host.GetSymbolMenu("0050.TW"), nullptr);
  EXPECT_EQ(frame->commandText, "0050.TW");
  HMENU menu = host.GetSymbolMenu(kSymbol);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(frame->commandText, kSymbol);
  ASSERT_EQ(::GetMenuItemCount(menu), 6);
  EXPECT_EQ(::GetMenuItemID(menu, 5), CVexaAppImpl::kSymbolMenuExtraCommand);
  char text[64] = {};
  ::GetMenuString(menu, CVexaAppImpl::kSymbolMenuExtraCommand, text, sizeof text, MF_BYCOMMAND);
  EXPECT_EQ(std::string(text), win::LoadStringText(CVexaAppImpl::kSymbolMenuExtraText));

  CRecordingWnd owner{"owner"};
  ASSERT_TRUE(owner.CreateTop(0, 0, 10, 10, WS_POPUP));
  const struct {
    UINT chosen;
    bool toFrame;
  } cases[] = {{3500, false}, {3501, true}, {4000, true}, {8070, true}, {4001, false}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    owner.Clear();
    frame->commands.clear();
    win::CModalScript script([&](const win::ModalRequest& r) {
      return r.kind == win::ModalKind::PopupMenu ? static_cast<int>(c.chosen) : 0;
    });
    host.TrackSymbolMenu(menu, 0, 5, 5, owner.GetSafeHwnd());
    EXPECT_EQ(owner.Count(WM_COMMAND), c.toFrame ? 0 : 1);
    if (!c.toFrame) EXPECT_EQ(owner.Last(WM_COMMAND)->wParam, c.chosen);
    EXPECT_EQ(frame->commands, c.toFrame ? std::vector<UINT>{c.chosen} : std::vector<UINT>{});
  }
  ::DestroyMenu(menu);

  EXPECT_TRUE(host.RunKeyAction(51, 0));
  EXPECT_TRUE(host.RunKeyAction(52, 1));
  EXPECT_FALSE(host.RunKeyAction(51, 2));
  EXPECT_FALSE(host.RunKeyAction(51, -1));
  EXPECT_EQ(frame->keys, (std::vector<std::string>{"51|", "52|"}));

  owner.DestroyWindow();
  frame->DestroyWindow();
  resources.Unload();
}

TEST_F(VexaHostTrade, DataNoticesReachEveryClient) {
  ASSERT_TRUE(m_helper.CreateHelper(&m_frameMgr));
  Client first, second;
  m_helper.RegisterClient(&first);
  m_helper.RegisterClient(&second);
  // The trading model's pool sends its kinds with the symbol's text alone: nothing past it is
  // read (the sanitizer would tell).
  const std::string symbol = "2330.TW";
  const LPARAM data = reinterpret_cast<LPARAM>(symbol.c_str());
  m_helper.SendMessage(WM_MV_NOTIFY, 2, 0);
  m_helper.SendMessage(WM_MV_NOTIFY, QOT_POOL_QUOTE, data);
  m_helper.SendMessage(WM_MV_NOTIFY, QOT_POOL_TICK, data);
  m_helper.SendMessage(WM_MV_NOTIFY, QOT_POOL_TICKLIST, data);
  m_helper.SendMessage(WM_MV_NOTIFY, QOT_POOL_QUOTE, 0);  // no symbol: ignored
  m_helper.SendMessage(WM_MV_NOTIFY, 9, data);
  const std::vector<std::string> expected{":0,0,0", "2330.TW:2,-1,1", "2330.TW:3,-1,1",
                                          "2330.TW:4,0,0"};
  EXPECT_EQ(first.notices, expected);
  EXPECT_EQ(second.notices, expected);

  // The notify window made beside the helper: child 9995 of the frame manager, telling its one
  // listener the same conversion; gone with the helper.
  CQTNotifyWnd* notify = m_helper.GetNotifyWnd();
  ASSERT_NE(notify, nullptr);
  EXPECT_EQ(notify->GetParent(), &m_frameMgr);
  EXPECT_EQ(notify->GetDlgCtrlID(), 9995);
  EXPECT_EQ(notify->SendMessage(WM_MV_NOTIFY, QOT_POOL_QUOTE, data), 1);  // no listener yet
  Client heard;
  notify->SetListener(&heard);
  notify->SendMessage(WM_MV_NOTIFY, QOT_POOL_QUOTE, data);
  EXPECT_EQ(heard.notices, std::vector<std::string>{"2330.TW:2,-1,1"});
  const HWND notifyHwnd = notify->GetSafeHwnd();
  m_helper.Shutdown();
  EXPECT_EQ(m_helper.GetNotifyWnd(), nullptr);
  EXPECT_FALSE(::IsWindow(notifyHwnd));
}

TEST_F(VexaHostTrade, AFailedQueryTellsTheClientTheBrokersError) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  // The connection drops halfway through the broker's answer.
  m_trade.Broker().SetFault(tsbroker::CBrokerFault::Drop);
  ASSERT_TRUE(m_helper.CreateHelper(&m_frameMgr));
  Client client;
  m_helper.RegisterClient(&client);
  const NXP_ACCOUNT_RECORD account = Account();
  m_helper.SubmitQuery(&client, 0, IVexaQTHelper::QUERY_ORDERS, &account, kSymbol, 1);
  ASSERT_TRUE(PumpUntil([&] { return !client.events.empty() || !client.results.empty(); }, 5000));
  ASSERT_EQ(client.events.size(), 1u);
  // The trading model has no words of its own for the connector's code 8200 here: the text
  // names the query kind (0, orders), the code and the connector's message.
  std::string words;
  ASSERT_FALSE(DealMgr()->XferErrorCode(8200, words));
  EXPECT_EQ(client.events[0].rfind("1:0|Error Code:8200\nError Message:", 0), 0u)
      << client.events[0];
  EXPECT_TRUE(client.results.empty());
}
