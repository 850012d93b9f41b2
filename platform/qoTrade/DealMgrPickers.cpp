// The symbol pickers the trading model offers its callers (plug-ins through the program's trading
// facade): a stock through the program's symbol search it was lent, a futures or an option
// contract through the contract picker of the product tables. Each fills the out list with the
// chosen symbol id and its name.

#include "qoTrade/DealMgr.h"
#include "qoTrade/StrategyGetSymbol.h"
#include "qoTrade/SymbolCallback.h"
#include "qoTrade/TradeTypes.h"
#include "win/Wnd.h"

namespace {

BOOL PickContract(int dealType, HWND hWnd, std::vector<std::string>& out, int* pSide) {
  StrategySymbolChoice choice;
  if (!StrategyGetSymbol(dealType, pSide ? 1 : 0, choice, hWnd ? CWnd::FromHandle(hWnd) : nullptr))
    return FALSE;
  out = {choice.symbol, choice.name};
  if (pSide) *pSide = choice.side;
  return TRUE;
}

}  // namespace

BOOL CDealMgr::SymbolDlgSearchStock(HWND hWnd, std::vector<std::string>& out,
                                    const std::string& text, const std::string&) {
  if (!m_pSymbolCallback) return FALSE;
  std::string id, info;
  if (!m_pSymbolCallback->SearchSymbol(nullptr, hWnd ? CWnd::FromHandle(hWnd) : nullptr, text, id,
                                       info) ||
      id.empty())
    return FALSE;
  out = {id, info};
  return TRUE;
}

BOOL CDealMgr::SymbolDlgSearchFuture(HWND hWnd, std::vector<std::string>& out, const std::string&,
                                     const std::string&) {
  return PickContract(DEAL_FUTURE, hWnd, out, nullptr);
}

BOOL CDealMgr::SymbolDlgSearchOption(HWND hWnd, std::vector<std::string>& out, const std::string&,
                                     const std::string&, int& side) {
  return PickContract(DEAL_OPTION, hWnd, out, &side);
}
