#include "qo/services/VexaTradeFacade.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "server/MVProxy2/MVProxy.h"
#include "QOLog/QOLog.h"
#include "qo/base/AppLog.h"
#include "qo/base/StockMgrLink.h"
#include "qo/services/DefaultTradeSymbols.h"
#include "qo/services/PooledStockKey.h"
#include "qo/services/VexaAppSite.h"
#include "qo/services/VexaCalendarDlg.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/FutOptSymbol.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeSetting.h"
#include "win/Wnd.h"

namespace {

// Deal kinds whose orders check their volume against the symbol's key.
bool IsKeyedDealKind(int kind) { return (kind >= 1 && kind <= 3) || kind == 6; }

void LogFacadeNotAvailable(const char* what) {
  QoLog().Write(QOLOG_INFO, "CVexaTradeFacade::%s: not available", what);
}

// The first symbol related to an option as its underlying (relation 3); empty when none.
std::string RelatedSymbol(const std::string& symbol) {
  CPooledStockKey key(symbol);
  if (!key.Get()) return std::string();
  const std::vector<std::string> ids = StockMgr()->GetRelationIDs(symbol, 3);
  return ids.empty() ? std::string() : ids.front();
}

bool IsOrderType0(const COrder* order) { return order && order->m_nOrderType == 0; }

}  // namespace

int CVexaTradeFacade::IsLoginReady() { return m_pSite && m_pSite->GetLoginMgrState() != 0 ? 1 : 0; }

unsigned CVexaTradeFacade::GetSupportTrade() {
  CDealMgr* model = DealMgr();
  if (!model) return 0;
  const std::string& tsid = model->GetActServiceTSID();
  return MaskSupportTrade(model->GetSupportTrade(tsid), model->GetAccountSupportTrade(tsid));
}

BOOL CVexaTradeFacade::GetAccounts(std::vector<AccInfo*>& out, int, BOOL bCopy) {
  CDealMgr* model = DealMgr();
  const CTradeService* service = model ? model->GetTradeService() : nullptr;
  if (!m_hFrameMgr || !service) return FALSE;
  const size_t first = out.size();
  for (int i = 0; i < service->GetAccountCount(); ++i) {
    const NXP_ACCOUNT_RECORD* account = service->GetAccount(i);
    if (!account) continue;
    if (!bCopy) {
      out.push_back(const_cast<AccInfo*>(account));
      continue;
    }
    auto* copy = new (std::nothrow) AccInfo(*account);
    if (!copy) {
      for (size_t k = first; k < out.size(); ++k) delete out[k];
      out.clear();
      break;
    }
    out.push_back(copy);
  }
  return TRUE;
}

void CVexaTradeFacade::FreeAccounts(std::vector<AccInfo*>& accounts) {
  for (AccInfo* account : accounts) delete account;
  accounts.clear();
}

COLORREF CVexaTradeFacade::GetColor(int nIndex) { return ::GetColor(nIndex); }

// The model's spread pickers and guarantee-money calculations are not there; the facade answers
// nothing for them. The date picker is the facade's own.
BOOL CVexaTradeFacade::SymbolDlgSearchStock(HWND hWnd, std::vector<std::string>& out,
                                            const std::string& a, const std::string& b) {
  CDealMgr* model = DealMgr();
  return model ? model->SymbolDlgSearchStock(hWnd, out, a, b) : FALSE;
}
BOOL CVexaTradeFacade::SymbolDlgSearchFuture(HWND hWnd, std::vector<std::string>& out,
                                             const std::string& a, const std::string& b) {
  CDealMgr* model = DealMgr();
  return model ? model->SymbolDlgSearchFuture(hWnd, out, a, b) : FALSE;
}
BOOL CVexaTradeFacade::SymbolDlgSearchFutureM(HWND, std::string&, std::string&, std::string&,
                                              std::string&) {
  LogFacadeNotAvailable("SymbolDlgSearchFutureM");
  return FALSE;
}
BOOL CVexaTradeFacade::SymbolDlgSearchOption(HWND hWnd, std::vector<std::string>& out,
                                             const std::string& a, const std::string& b,
                                             int& nOut) {
  CDealMgr* model = DealMgr();
  return model ? model->SymbolDlgSearchOption(hWnd, out, a, b, nOut) : FALSE;
}
BOOL CVexaTradeFacade::SymbolDlgSearchOptionM(HWND, std::vector<std::string>&) {
  LogFacadeNotAvailable("SymbolDlgSearchOptionM");
  return FALSE;
}
BOOL CVexaTradeFacade::DoCalendarDlg(HWND hWnd, std::string& date) {
  CVexaCalendarDlg dlg(hWnd ? CWnd::FromHandle(hWnd) : nullptr, date);
  if (dlg.DoModal() != IDOK) return FALSE;
  date = dlg.GetDate();
  return TRUE;
}
double CVexaTradeFacade::CalcGuaranteeMoneyFutures(const std::string&, int, double) {
  LogFacadeNotAvailable("CalcGuaranteeMoneyFutures");
  return 0.0;
}
double CVexaTradeFacade::CalcGuaranteeMoneyFuturesM(const std::string&, std::string&,
                                                    const std::string&, int, double) {
  LogFacadeNotAvailable("CalcGuaranteeMoneyFuturesM");
  return 0.0;
}
double CVexaTradeFacade::CalcGuaranteeMoneyOption(const std::string& symbol, int, int, int, double,
                                                  double) {
  (void)RelatedSymbol(symbol);
  LogFacadeNotAvailable("CalcGuaranteeMoneyOption");
  return 0.0;
}
double CVexaTradeFacade::CalcGuaranteeMoneyOptionM(void*, const std::string& symbol, int,
                                                   const std::string&, int, double, int, int) {
  (void)RelatedSymbol(symbol);
  LogFacadeNotAvailable("CalcGuaranteeMoneyOptionM");
  return 0.0;
}
BOOL CVexaTradeFacade::DoHedgeWarningDlg(HWND hWnd) {
  CDealMgr* model = DealMgr();
  return model ? model->DoHedgeWarningDlg(hWnd) : FALSE;
}
BOOL CVexaTradeFacade::GetTradeBarSetting(const std::string&, int, void*) {
  LogFacadeNotAvailable("GetTradeBarSetting");
  return FALSE;
}
double CVexaTradeFacade::GetTableValue(int, const VexaTableRequest* pRequest) {
  if (!pRequest) return 0.0;
  LogFacadeNotAvailable("GetTableValue");
  return 0.0;
}

std::string CVexaTradeFacade::ConvertNumber(const std::string& text, int nDecimals) {
  return COrderUtil::ConvertNumber(text, nDecimals);
}

BOOL CVexaTradeFacade::GetTradeDefaultSetting(const std::string& serviceId,
                                              TradeDefaultSetting* pSetting) {
  CDealMgr* model = DealMgr();
  if (!pSetting || !model) return FALSE;
  return model->GetTradeDefaultSetting(serviceId.empty() ? model->GetActServiceTSID() : serviceId,
                                       pSetting);
}

COrder* CVexaTradeFacade::NewOrder(int nFlag) {
  if (nFlag != 0) return nullptr;
  return new (std::nothrow) COrder;
}

BOOL CVexaTradeFacade::CheckVolValid(COrder* pOrder) {
  if (!IsOrderType0(pOrder)) return FALSE;
  try {
    if (!IsKeyedDealKind(pOrder->m_nDealType)) return pOrder->CheckVolValid(nullptr);
    CPooledStockKey key(pOrder->m_strSymbol);
    return pOrder->CheckVolValid(key.Get());
  } catch (...) {
    return FALSE;
  }
}

std::string CVexaTradeFacade::OrderCheckErrorString(COrder* pOrder, int nCode,
                                                    const std::string& text, int nTradeType) {
  if (!IsOrderType0(pOrder)) return std::string();
  try {
    return COrderUtil::OrderCheckErrorString(nCode, text, nTradeType);
  } catch (...) {
    return std::string();
  }
}

int CVexaTradeFacade::GetOrderTDate(COrder* pOrder) {
  CDealMgr* model = DealMgr();
  if (!IsOrderType0(pOrder) || !model) return 0;
  return model->GetOrderTDate(pOrder);
}

int CVexaTradeFacade::SendOrders(const std::vector<COrder*>* pOrders, int nOption, HWND hWnd, int n,
                                 BOOL bSpecial) {
  CDealMgr* model = DealMgr();
  if (!model || !pOrders || pOrders->empty() || !IsOrderType0(pOrders->front())) return 0;
  std::vector<COrder*> orders;
  for (COrder* order : *pOrders) {
    if (!IsOrderType0(order)) return 0;
    orders.push_back(order);
  }
  if (bSpecial) {
    LogFacadeNotAvailable("SendOrders (special orders)");
    return 0;
  }
  int authorisation = 1;
  return model->SendOrder(orders, nOption, &authorisation, CWnd::FromHandle(hWnd),
                          CWnd::FromHandle(m_hFrameMgr), n);
}

void CVexaTradeFacade::SetGlobalAccLastTradeID(const AccInfo* pAccount) {
  CDealMgr* model = DealMgr();
  if (!pAccount || !model) return;
  CDealMgr::SetGrobalAccLastTradeID(pAccount);
  model->SendNotifyWndMsg(QOT_ORDER_EVENT, static_cast<WPARAM>(-16),
                          reinterpret_cast<LPARAM>(pAccount));
}

int CVexaTradeFacade::GetOffsetDefault(int nDealKind, const std::string& name, int& nOut) {
  CDealMgr* model = DealMgr();
  if (name != "NX_OFFSET" || !model || !IsKeyedDealKind(nDealKind)) return 0;
  const CTradeSafeSetting* safe = model->GetTradeSetting()->GetTradeSafeSetting();
  if (!safe) return 0;
  if (safe->m_nFutureSubFlag & 1)
    nOut = 2;
  else if (safe->m_nFutureSubFlag & 2)
    nOut = 3;
  return 1;
}

int CVexaTradeFacade::GetDefaultSymbol(int nKind, std::string& out) {
  if (nKind == 0) {
    out = "2330.TW";
    return 1;
  }
  if (nKind == 1) {
    for (int i = 0; i < CStockMgr2::arrFutures.GetCount(); ++i)
      for (const CSymbolInfoFutOpt* entry : CStockMgr2::arrFutures.GetAt(i)->m_contracts)
        if (entry && !entry->m_strSymbol.empty()) {
          out = entry->m_strSymbol;
          return 1;
        }
    return 0;
  }
  if (nKind == 2) {
    for (int i = 0; i < CStockMgr2::arrOption.GetCount(); ++i) {
      const CStrikeMonth* product = CStockMgr2::arrOption.GetAt(i);
      const std::vector<CSymbolInfoFutOpt*> nearest = product->GetNearestStrikeList(
          CStockMgr2::GetPriceNow(nullptr, 0, product->m_strTargetID));
      if (!nearest.empty()) {
        out = nearest.front()->m_strSymbol;
        return 1;
      }
    }
    return 0;
  }
  return 0;
}

int CVexaTradeFacade::GetSymbolTradeType(const std::string& symbol, int& nOut) {
  CPooledStockKey key(symbol);
  if (!key.Get() || !m_pSite) return 0;
  nOut = m_pSite->MapTradeMarket(key.Get()->GetSymbolType(), key.Get()->GetSubType());
  return 1;
}

void CVexaTradeFacade::GetDefaultTradeSymbols(std::vector<std::string>& out) {
  IStockMgrLink* hub = GetStockMgrLink();
  out = CollectDefaultTradeSymbols(hub ? hub->GetSymbolListMgr() : nullptr);
}

int CVexaTradeFacade::IsTradeSettingOn(int nDealKind) {
  CDealMgr* model = DealMgr();
  if (!model) return 0;
  int word = -1;
  if (nDealKind == 0 || nDealKind == 5)
    word = 0;
  else if (IsKeyedDealKind(nDealKind))
    word = 1;
  else if (nDealKind == 4)
    word = 2;
  if (word < 0) return 0;
  const int flags = model->GetTradeSetting()->m_nOption[word];
  return (flags & 0x1) || (flags & 0x400) ? 1 : 0;
}

int CVexaTradeFacade::CanHedge(const std::string& symbol, const AccInfo* pAccount) {
  CDealMgr* model = DealMgr();
  return model ? model->CanHedge(symbol, nullptr, pAccount, 0) : 0;
}

std::string CVexaTradeFacade::GetSymbolCurrencyName(int nMarket, const std::string& symbol,
                                                    BOOL bRaw) {
  if (symbol.empty()) return std::string();
  std::string id = symbol;
  if (symbol.find('.') == std::string::npos) {
    char buffer[64] = {};
    if (nMarket == 1) {
      if (MVGetVexaID(1, symbol.c_str(), buffer) <= 0 || !buffer[0])
        MVGetVexaID(2, symbol.c_str(), buffer);
    } else {
      MVGetVexaID(-1, symbol.c_str(), buffer);
    }
    id = buffer;
    if (id.empty()) return std::string();
  }
  CPooledStockKey key(id);
  if (!key.Get()) return std::string();
  std::string code;
  key.Get()->GetCurrency(code);
  CDealMgr* model = DealMgr();
  if (bRaw || !model) return code;
  std::vector<CCurrencyInfo> currencies;
  model->GetSupportCurrency(model->GetActServiceTSID(), currencies);
  for (const CCurrencyInfo& currency : currencies)
    if (currency.code == code) return currency.name;
  return code;
}

std::string CVexaTradeFacade::ToTradeSymbol(const std::string& symbol) {
  const size_t dot = symbol.rfind('.');
  if (dot == std::string::npos || symbol.substr(dot + 1) != "TF") return symbol;
  char trade[64] = {};
  if (MVGetTradeID(symbol.c_str(), trade) <= 0) return symbol;
  char product[64] = {};
  MVGetVexaID(3, trade, product);
  return product[0] ? std::string(product) : symbol;
}

BOOL CVexaTradeFacade::IsTradeSimType(int nType) {
  CDealMgr* model = DealMgr();
  return model ? model->IsTradeSimType(nType) : FALSE;
}
