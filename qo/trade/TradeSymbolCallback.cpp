#include "qo/trade/TradeSymbolCallback.h"

#include "qo/session/MgrMv.h"
#include "qo/session/SessionHost.h"
#include "qo/session/SymbolSearch.h"

BOOL CTradeSymbolCallback::SearchSymbol(CWnd* pEdit, CWnd* pOwner, const std::string& text,
                                        std::string& symbolId, std::string& infoText) {
  return ResolveSymbolWindowText(pEdit, pOwner, text, symbolId, infoText);
}

BOOL CTradeSymbolCallback::IsExchAuthorized(const std::string& symbolId, int* pAuthorized) {
  if (pAuthorized) *pAuthorized = 0;
  // The authorised exchanges of the login are the quote engine manager's.
  CMgrMv* mv = GetMgrMv();
  if (!mv || symbolId.empty()) return FALSE;
  if (pAuthorized) *pAuthorized = mv->IsSymbolAuthorized(symbolId) ? 1 : 0;
  return TRUE;
}
