/*
 * Keeps the traded symbol registered in two pools at once, the window's own and the trading pool,
 * and passes messages and the bar's account on to the polling. Create must run before Take or
 * TakeResolved, which do nothing without the pool, and both let the previous symbol go before they
 * hold the next. Hold and Release are the pair that enters and leaves the trading pool; an empty
 * m_strId means that no symbol is held.
 */
#include "qo/quicktrade/QuickTradeWndParts.h"

#include <cstring>

#include "NXProxy2/NXProxy2.h"
#include "qo/quicktrade/QuickTradePolling.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoTrade/StockMgr2.h"

BOOL RouteQuickTradePolling(CQuickTradePolling& polling, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT* pResult) {
  switch (message) {
    case NXP_REQUEST_DONE_MESSAGE:
      *pResult = polling.OnRequestDone(lParam);
      return TRUE;
    case QOM_QUERY_RESULT:
      *pResult = polling.OnAnswer(lParam);
      return TRUE;
    case NXP_TRADE_NOTIFY_MESSAGE:
      *pResult =
          polling.OnTradeNotice(wParam, reinterpret_cast<const TRADE_NOTIFY_RECORD*>(lParam));
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL HandOverBarAccount(int nGot, AccInfo& info, NXP_ACCOUNT_RECORD* pOut) {
  // Worked out before the wipe, which clears the account type it reads.
  const BOOL has = nGot && pOut && info.nAccType != QOV_ACC_NONE;
  if (has) *pOut = info;
  std::memset(static_cast<NXP_ACCOUNT_RECORD*>(&info), 0, sizeof(NXP_ACCOUNT_RECORD));
  return has;
}

CQuickTradeSymbol::CQuickTradeSymbol() = default;

CQuickTradeSymbol::~CQuickTradeSymbol() { Destroy(); }

void CQuickTradeSymbol::Create() {
  m_pPool = std::make_unique<CStockkeyPoolMgr>(0);
  m_pPool->Init(std::string());
}

void CQuickTradeSymbol::Destroy() {
  Release();
  if (m_pPool) m_pPool->ClearPoolStockKey();
  m_pPool.reset();
}

BOOL CQuickTradeSymbol::Take(const std::string& symbolId, int nMarketKind) {
  if (symbolId.empty() || !m_pPool) return FALSE;
  Release();
  m_pPool->AddPoolStockKey(symbolId, 0, 1, 0);
  // Release has already run, so a FALSE here leaves no symbol held.
  if (!m_pPool->GetPoolStockKey(symbolId)) return FALSE;
  Hold(symbolId, nMarketKind);
  return TRUE;
}

void CQuickTradeSymbol::TakeResolved(const std::string& symbolId, int nMarketKind) {
  if (symbolId.empty() || !m_pPool) return;
  Release();
  m_pPool->AddPoolStockKey(symbolId, 0, 1, 0);
  Hold(symbolId, nMarketKind);
}

void CQuickTradeSymbol::Hold(const std::string& symbolId, int nMarketKind) {
  m_strId = symbolId;
  m_nKind = nMarketKind;
  // The trading pool tells its registered windows only of the symbols it holds.
  if (CStockMgr2* trading = StockMgr()) trading->AddPoolStockKey(symbolId);
}

void CQuickTradeSymbol::Release() {
  if (m_strId.empty()) return;
  if (m_pPool) m_pPool->DelPoolStockKey(m_strId);
  if (CStockMgr2* trading = StockMgr()) trading->DelPoolStockKey(m_strId);
  m_strId.clear();
}

void CQuickTradeSymbol::Clear() {
  Release();
  if (m_pPool) m_pPool->ClearPoolStockKey();
}

BOOL CQuickTradeSymbol::OnQuote(const char* text) {
  if (!text || !m_pPool || m_strId.empty()) return FALSE;
  const CStockKey* key = m_pPool->GetPoolStockKey(m_strId);
  // The keys are compared by address, so the text need not be spelled like m_strId as long as the
  // pool finds the same key for both.
  if (!key || m_pPool->GetPoolStockKey(text) != key) return FALSE;
  m_pPool->UpdateStocksData(1, m_strId + ",");
  return TRUE;
}
