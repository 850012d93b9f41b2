// A sample trading plug-in: it knows the program only through the host object it receives in
// VexaPluginInit and the trading facade the host hands out. It lists the accounts of the active
// trading service and places a board-lot buy through the facade; the tests call its exports.

#include <cstring>
#include <string>
#include <vector>

#include "NXProxy2/TSObject.h"
#include "qo/services/VexaAppImpl.h"
#include "qo/services/VexaPlugin.h"
#include "qo/services/VexaTradeFacade.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"

#define SAMPLE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

IVexaApp* g_pHost = nullptr;
std::string g_text;

class CSampleTrade final : public IVexaPlugin {
 public:
  void PluginSlot0() override {}
  void Show(BOOL) override {}
  void PluginSlot2() override {}
  BOOL WantsShow() override { return FALSE; }
  void PluginSlot4() override {}
  void Attach(CPluginSite*) override {}
  void Detach(CPluginSite*) override {}
};

IVexaTradeFacade* Facade() { return g_pHost ? g_pHost->GetTradeFacade() : nullptr; }

}  // namespace

SAMPLE_EXPORT IVexaPlugin* VexaPluginInit(IVexaApp* pHost, CFrameMgr*) {
  if (!pHost) return nullptr;
  g_pHost = pHost;
  return new CSampleTrade;
}

SAMPLE_EXPORT void VexaPluginFini(IVexaPlugin* pObject) {
  delete static_cast<CSampleTrade*>(pObject);
  g_pHost = nullptr;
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

// A board-lot buy for the first account: the facade's send result (0 when nothing was sent).
SAMPLE_EXPORT int SampleTradeBuy(const char* symbol, int shares, double price) {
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
