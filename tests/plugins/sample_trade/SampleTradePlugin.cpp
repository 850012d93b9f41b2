// A sample trading plug-in: it knows the program only through the host object it receives in
// VexaPluginInit, the trading facade and the quick-trade helper the host hands out. It lists the
// accounts of the active trading service, places a board-lot buy through the facade, and asks
// the helper for its first account's data as a quick-trade client; the tests call its exports.
// Shown, it opens a small window of its own whose 買進 button places that buy, as a person uses
// a plug-in on the desktop.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "NXProxy2/TSObject.h"
#include "qo/services/VexaAppImpl.h"
#include "qo/services/VexaPlugin.h"
#include "qo/services/VexaQTHelper.h"
#include "qo/services/VexaTradeFacade.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"
#include "win/Controls.h"
#include "win/Dialog.h"

#define SAMPLE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

IVexaApp* g_pHost = nullptr;
std::string g_text;

// What the window's button buys: one board lot of 2330 at 600.
constexpr char kWindowSymbol[] = "2330";
constexpr int kWindowShares = 1000;
constexpr double kWindowPrice = 600;

int BuyForFirstAccount(const char* symbol, int shares, double price);

// The plug-in's own window: a 買進 button and a line that tells what the send answered.
class CSampleTradeDlg final : public CDialog {
 public:
  static constexpr UINT kTemplateId = 0;
  static constexpr UINT kBuyButton = 1001;
  static constexpr UINT kAnswerText = 1002;

  CSampleTradeDlg() : CDialog(kTemplateId, nullptr) {
    SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 160, 60, "範例下單");
  }
  ~CSampleTradeDlg() override {
    if (GetSafeHwnd()) DestroyWindow();
  }

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    auto rc = [this](int l, int t, int r, int b) {
      CRect rect(l, t, r, b);
      MapDialogRect(&rect);
      return rect;
    };
    m_label.Create("2330 一張 600 元", WS_CHILD | WS_VISIBLE | SS_LEFT, rc(7, 7, 100, 17), this);
    m_btnBuy.Create("買進", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, rc(103, 5, 153, 19),
                    this, kBuyButton);
    m_answer.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT, rc(7, 30, 153, 40), this, kAnswerText);
    return TRUE;
  }

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == kBuyButton && HIWORD(wParam) == BN_CLICKED) {
      const int result = BuyForFirstAccount(kWindowSymbol, kWindowShares, kWindowPrice);
      m_answer.SetWindowText(result > 0 ? "已送出" : "未送出");
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }

  // Closing hides it: the plug-in ends it with its object.
  void OnCancel() override { ShowWindow(SW_HIDE); }
  void OnOK() override {}

 private:
  CStatic m_label;
  CButton m_btnBuy;
  CStatic m_answer;
};

class CSampleTrade final : public IVexaPlugin {
 public:
  void PluginSlot0() override {}
  void Show(BOOL bShow) override {
    if (!bShow) {
      if (m_pWindow && m_pWindow->GetSafeHwnd()) m_pWindow->ShowWindow(SW_HIDE);
      return;
    }
    if (!m_pWindow) {
      m_pWindow = std::make_unique<CSampleTradeDlg>();
      if (!m_pWindow->Create(CSampleTradeDlg::kTemplateId, nullptr)) {
        m_pWindow.reset();
        return;
      }
      m_pWindow->CenterWindow();
    }
    m_pWindow->ShowWindow(SW_SHOW);
    m_pWindow->SetForegroundWindow();
  }
  void PluginSlot2() override {}
  BOOL WantsShow() override { return FALSE; }
  void PluginSlot4() override {}
  void Attach(CPluginSite*) override {}
  void Detach(CPluginSite*) override {}

 private:
  std::unique_ptr<CSampleTradeDlg> m_pWindow;
};

IVexaTradeFacade* Facade() { return g_pHost ? g_pHost->GetTradeFacade() : nullptr; }

// The first account of the active service; FALSE without one.
BOOL FirstAccount(NXP_ACCOUNT_RECORD* pAccount) {
  IVexaTradeFacade* facade = Facade();
  std::vector<AccInfo*> accounts;
  if (!facade || !facade->GetAccounts(accounts, 0, FALSE) || accounts.empty()) return FALSE;
  *pAccount = *accounts[0];
  return TRUE;
}

// A quick-trade client of one symbol and the first account; it writes down what it hears.
class CSampleClient final : public IVexaQTClient {
 public:
  void OnDataNotice(const std::string&, int, int, int) override {}
  void* GetPluginInstance() override { return this; }
  BOOL GetAccount(NXP_ACCOUNT_RECORD* pAccount) override { return FirstAccount(pAccount); }
  std::string GetSymbol() override { return m_symbol; }
  int OnQueryResult(int nMarket, int nKind, std::vector<COrder*>& rows) override {
    Note("result:" + std::to_string(nMarket) + "," + std::to_string(nKind) + "," +
         std::to_string(rows.size()));
    for (COrder* order : rows) delete order;
    return 1;
  }
  int UpdateOneStock(COrder* pOrder, int) override {
    delete pOrder;
    return 1;
  }
  int UpdateOneFutopt(COrder* pOrder, int*, int) override {
    delete pOrder;
    return 1;
  }
  void OnPositionRefreshFailed() override {}
  void OnQueryEvent(int nCode, intptr_t nValue) override {
    Note("event:" + std::to_string(nCode) + (nCode == 0 ? "," + std::to_string(nValue) : ""));
  }
  void OnMITNotice(int, int, int) override {}

  void Note(const std::string& entry) { m_log += (m_log.empty() ? "" : ";") + entry; }
  std::string m_symbol;
  std::string m_log;
};

CSampleClient g_client;
IVexaQTHelper* g_pHelper = nullptr;  // the helper the client is registered with

}  // namespace

SAMPLE_EXPORT IVexaPlugin* VexaPluginInit(IVexaApp* pHost, CFrameMgr*) {
  if (!pHost) return nullptr;
  g_pHost = pHost;
  return new CSampleTrade;
}

SAMPLE_EXPORT void VexaPluginFini(IVexaPlugin* pObject) {
  delete static_cast<CSampleTrade*>(pObject);
  g_pHost = nullptr;
  g_pHelper = nullptr;
}

// The login state and the application id as the host object answers them: "state|appid".
SAMPLE_EXPORT const char* SampleTradeHostInfo() {
  g_text = g_pHost ? std::to_string(g_pHost->GetLoginState()) + "|" + g_pHost->GetAppValue("APPID")
                   : std::string("<no host>");
  return g_text.c_str();
}

// The account ids of the active service, joined by ";", from the facade's copies.
SAMPLE_EXPORT const char* SampleTradeListAccounts() {
  g_text.clear();
  IVexaTradeFacade* facade = Facade();
  std::vector<AccInfo*> accounts;
  if (!facade || !facade->GetAccounts(accounts, 0, TRUE)) return "<no service>";
  for (const AccInfo* account : accounts) {
    if (!g_text.empty()) g_text += ";";
    g_text +=
        std::string(account->szAccount, strnlen(account->szAccount, sizeof account->szAccount));
  }
  facade->FreeAccounts(accounts);
  return g_text.c_str();
}

namespace {

// A buy for the first account: the facade's send result (0 when nothing was sent).
int BuyForFirstAccount(const char* symbol, int shares, double price) {
  IVexaTradeFacade* facade = Facade();
  if (!facade) return 0;
  std::vector<AccInfo*> accounts;
  if (!facade->GetAccounts(accounts, 0, FALSE) || accounts.empty()) return 0;
  COrder* order = facade->NewOrder(0);
  if (!order) return 0;
  order->m_nDealType = DEAL_STOCK;
  order->m_nTradeType = NX_TT_NORMAL;
  order->m_nSide = NX_SIDE_BUY;
  order->m_strSymbol = symbol;
  order->m_nVolume = shares;
  order->m_dPrice = price;
  order->m_nPriceDecimals = 2;
  order->m_strAccountID = std::string(
      accounts[0]->szAccount, strnlen(accounts[0]->szAccount, sizeof accounts[0]->szAccount));
  std::vector<COrder*> orders{order};
  const int result = facade->SendOrders(&orders, SEND_NEW, nullptr, 0, FALSE);
  delete order;
  return result;
}

}  // namespace

// A board-lot buy for the first account: the facade's send result (0 when nothing was sent).
SAMPLE_EXPORT int SampleTradeBuy(const char* symbol, int shares, double price) {
  return BuyForFirstAccount(symbol, shares, price);
}

// Asks the host's quick-trade helper, as a client of the symbol and the first account, for a
// query of the type (the helper's answer; 0 without a helper or an account).
SAMPLE_EXPORT int SampleTradeAsk(const char* symbol, int nType) {
  IVexaQTHelper* helper = g_pHost ? g_pHost->GetQTHelper() : nullptr;
  NXP_ACCOUNT_RECORD account{};
  if (!helper || !FirstAccount(&account)) return 0;
  if (g_pHelper != helper) {
    if (helper->RegisterClient(&g_client) < 0) return 0;
    g_pHelper = helper;
  }
  g_client.m_symbol = symbol;
  return helper->SubmitQuery(&g_client, 0, nType, &account, symbol, 1);
}

// What the client heard, joined by ";".
SAMPLE_EXPORT const char* SampleTradeClientLog() { return g_client.m_log.c_str(); }

// The client leaves the helper.
SAMPLE_EXPORT void SampleTradeLeave() {
  int empty = 0;
  if (g_pHelper) g_pHelper->UnregisterClient(&g_client, &empty);
  g_pHelper = nullptr;
}
