#pragma once
// CStockMgr2: the trading model's symbol pool and its hidden window. The trading screens add
// the symbols they watch to the pool (AddPoolStockKey); the quote engine's data notices (message
// 1124, from the quote-engine manager and from the program's market-data hub for types 32 and
// 34) keep the pool's keys current, and every window registered with AddNotifyWnd then gets
// 1124 with the kind (3 quote, 4 ticks, 5 tick list) and the symbol's text for each key that
// changed. The window also passes on the login-service notices (1134) and the requery
// broadcasts (1379) to the registered windows, and the trade notices (1174) to them and to the
// deal manager's windows (CDealMgr::PostTradeNotice), each window once. UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "qoStock/StockkeyPoolMgr.h"
#include "qoTrade/FutOptSymbol.h"
#include "win/Wnd.h"

class CStockMgr2 : public CWnd {
 public:
  CStockMgr2();
  ~CStockMgr2() override;

  // The hidden window (a child of the parent, or a hidden top-level one without a parent).
  BOOL Create(CWnd* pParent, UINT nID);
  // The application id, two texts and a flag of the program, and the program's market-data
  // service (kept, not owned). Always TRUE once created.
  BOOL Init(const std::string& appId, const std::string& text1, const std::string& text2, int flag,
            void* service);
  // Lets the pool's keys go, forgets the windows and destroys the window.
  void Fini();

  // ---- Windows ----
  // Registered once; kind 1 windows get the quote notices as well as the others.
  BOOL AddNotifyWnd(HWND hWnd, int nKind = 1);
  BOOL AddNotifyWnd(CWnd* pWnd, int nKind = 1) {
    return AddNotifyWnd(pWnd ? pWnd->GetSafeHwnd() : nullptr, nKind);
  }
  BOOL RemoveNotifyWnd(HWND hWnd);
  BOOL RemoveNotifyWnd(CWnd* pWnd) { return RemoveNotifyWnd(pWnd ? pWnd->GetSafeHwnd() : nullptr); }
  int GetNotifyWndCount() const { return static_cast<int>(m_windows.size()); }
  std::vector<HWND> GetNotifyWnds() const;

  // ---- The pool ----
  // Adds the symbol (its quote followed) or counts one more user of it; FALSE for a symbol the
  // engine does not know.
  BOOL AddPoolStockKey(const std::string& symbol, int nKind = 0);
  // One user less; the key goes with its last user.
  BOOL DelPoolStockKey(const std::string& symbol);
  CStockKey* GetPoolStockKey(const std::string& symbol) const;
  // Drops every key no user holds any more (after a window let its symbols go); a kept key
  // stays.
  void ReclaimPoolStockKey();
  // Keeps the pooled key of the symbol after its last user let it go (bKeep), or lets a kept key
  // go with its users again (it goes at once when none is left). FALSE when the symbol has no
  // pooled key.
  BOOL SetStcokkeykeep(const std::string& symbol, bool bKeep);
  BOOL IsStockKeyKept(const std::string& symbol) const;
  int GetPoolCount() const { return m_pool.GetPoolCount(); }
  // A new key of the symbol set up on the engine (its quote read when bQuote), owned by the
  // caller; the old key, when given, is deleted first. Null for an unknown symbol.
  CStockKey* GetNewStockKey(const std::string& symbol, CStockKey* old, int bQuote, bool bTick);

  // ---- Product values of a symbol (through its pool key) ----
  // Lot size and whether orders must be whole lots; FALSE when the pool has no key.
  BOOL GetProdLotSize(const std::string& symbol, int& lot, int& flag) const;
  // Upper and lower limit prices; FALSE without a key or limits.
  BOOL GetProdUpDowmLimit(const std::string& symbol, double& up, double& down) const;
  // The ids related to a symbol by a relation type (3: the underlying); empty without a key.
  std::vector<std::string> GetRelationIDs(const std::string& symbol, int relation) const;
  // The current price of the symbol's pool key (GetPriceNow); 0 when the pool has no key.
  double GetNowPrice(const std::string& symbol) const;

  // ---- Statics over a key ----
  // The current price: the last price, else the reference price; 0 without a key (the pool's
  // key of the symbol when the key is null).
  static double GetPriceNow(const CStockKey* key, int flag, const std::string& symbol);
  // The integer scale of the key's prices (10 to the power of its decimals); 1 without key.
  static double GetDecimalBase(const CStockKey* key, int flag);
  // The valid price nearest to the price (in the key's integer scale).
  static int32_t FindNearestPrice(const CStockKey* key, int32_t price);
  // A field as a number in price scale.
  static double StkFieldDouble(const CStockKey* key, int field);
  static double Str2Dbl(const std::string& text);
  // Days from today to the symbol's last trading date; 0 when not known.
  static int RemainDay(const CStockKey* key);
  // Point value of an option product for the series month; 50 for the index options.
  static double GetOptionDPS(const std::string& product, int year, int month);
  // The riskless rate of the option calculations (percent a year).
  static double GetRisklessRData();

  static CFutOptSymbolArray arrOption;
  static CFutOptSymbolArray arrFutures;

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  struct NotifyWnd {
    HWND hWnd;
    int kind;
  };
  LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
  void Broadcast(UINT message, WPARAM wParam, LPARAM lParam, bool quoteWindowsOnly);

  CStockkeyPoolMgr m_pool;
  std::vector<NotifyWnd> m_windows;
  std::string m_strAppId;
  void* m_pService = nullptr;  // the program's; not owned
};

// The model's symbol pool; null until the frame manager made it (CStockMgr2::Create).
CStockMgr2* StockMgr();
