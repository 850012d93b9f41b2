#pragma once
// What the quick-trade windows hold alike: the traded symbol with its key in the window's pool
// and in the trading pool (CQuickTradeSymbol), the routing of the polling's messages, and the
// quick bar's account handed to the polling.

#include <memory>
#include <string>

#include "qoTrade/AccInfo.h"
#include "win/Types.h"

class CQuickTradePolling;
class CStockkeyPoolMgr;

// The polling's messages (1337, 1424, 1174); FALSE for any other.
BOOL RouteQuickTradePolling(CQuickTradePolling& polling, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT* pResult);

// The bar's answer to GetAccount as the polling takes it: TRUE with the account copied out; the
// bar's copy (it carries the trade password) is wiped either way.
BOOL HandOverBarAccount(int nGot, AccInfo& info, NXP_ACCOUNT_RECORD* pOut);

class CQuickTradeSymbol {
 public:
  CQuickTradeSymbol();
  ~CQuickTradeSymbol();
  CQuickTradeSymbol(const CQuickTradeSymbol&) = delete;
  CQuickTradeSymbol& operator=(const CQuickTradeSymbol&) = delete;

  // The window's pool (as its window is created).
  void Create();
  // Lets every key go and the pool with them (as the window goes).
  void Destroy();
  CStockkeyPoolMgr* Pool() const { return m_pPool.get(); }

  // Takes the symbol when the pool knows it: the previous one let go first. FALSE for an empty
  // or unknown id (then no symbol is held).
  BOOL Take(const std::string& symbolId, int nMarketKind);
  // Takes an id the window's own lookup resolved: held whether the pool knows it or not.
  void TakeResolved(const std::string& symbolId, int nMarketKind);
  void Release();
  // Release, then every key of the pool (a log-out).
  void Clear();
  // A quote notice of the trading pool (the symbol's text) about the held symbol: its key reads
  // its data afresh; FALSE for any other symbol.
  BOOL OnQuote(const char* text);

  const std::string& Id() const { return m_strId; }
  int Kind() const { return m_nKind; }

 private:
  void Hold(const std::string& symbolId, int nMarketKind);

  std::unique_ptr<CStockkeyPoolMgr> m_pPool;
  std::string m_strId;
  int m_nKind = 1;
};
