#include "qo/trade/TradeSymbolCallback.h"

#include "qo/marketdata/StockMgr.h"
#include "qo/marketdata/StockMgrService.h"
#include "qo/session/SymbolSearch.h"

BOOL CTradeSymbolCallback::SearchSymbol(CWnd* pEdit, CWnd* pOwner, const std::string& text,
                                        std::string& symbolId, std::string& infoText) {
  // The edit search answers TRUE once the edit is usable, chosen or not; the model acts on the
  // answer, so only a chosen symbol (which always has an id) counts here.
  std::string id;
  std::string info;
  if (!ResolveSymbolWindowText(pEdit, pOwner, text, id, info) || id.empty()) return FALSE;
  symbolId = id;
  infoText = info;
  return TRUE;
}

BOOL CTradeSymbolCallback::IsExchAuthorized(const std::string& symbolId, int* pAuthorized) {
  int authorized = 0;
  IStockMgrService* service = g_pStockMgr ? g_pStockMgr->GetService() : nullptr;
  const BOOL found = service ? service->GetSymbolExchAuth(symbolId, &authorized) : FALSE;
  if (pAuthorized) *pAuthorized = authorized;
  return found;
}
