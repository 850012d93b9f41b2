#pragma once
// The quote ticker's store of quote changes: each change becomes an item with its display
// texts; the newest items are kept in two bounded lists, newest first: one the ticker's item
// windows consume, one kept as history to refill them. The ticker owns the store and makes every
// call under its own lock; the store has none.

#include <list>
#include <string>
#include <vector>

#include "win/Types.h"

// One ticker line: a value, copied in and out.
struct CTickerItem {
  int nSymbolID = 0;  // the ticker's number of the symbol
  std::string strSpare;
  std::string strTime;  // "hh:mm:ss" of the change, empty without a time
  std::string strName;
  std::string strPrice;
  std::string strChange;  // "--" for a valid price without a valid reference price
  int nPrice = 0;         // in the symbol's price units
  int nChange = static_cast<int>(0x80000000);
  int nValue1 = 0;
  int nValue2 = 0;
  int nMarketKind = 0;  // symbol attribute 110
  int nPriceFlag = 0;   // symbol attribute 111
  std::string strSymbol;
};

// A quote change as the ticker hands it over.
struct CTickerQuoteChange {
  int nRefPrice = 0;
  int nPrice = 0;
  int nAltPrice = 0;  // the price of market kind 17
  int nValue1 = 0;
  int nValue2 = 0;
  int nTime = 0;  // time of day in seconds
};

// The ticker's converter from its symbol number to the symbol text.
class ITickerSymbolSource {
 public:
  virtual std::string GetSymbolText(int nSymbolID) = 0;

 protected:
  ~ITickerSymbolSource() = default;
};

// What an item window of the ticker shows (CTickerItemWnd).
class ITickerItemWnd {
 public:
  virtual void SetItem(const CTickerItem& item) = 0;
  // An idle line: the time text and a notice, every value emptied, symbol number -1.
  virtual void SetIdle(const std::string& time, const std::string& notice) = 0;

 protected:
  ~ITickerItemWnd() = default;
};

class CTickerItemStore {
 public:
  static constexpr int kDefaultMaximum = 10;
  static constexpr UINT kLoggedInNotice = 47246;
  static constexpr UINT kLoggedOutNotice = 47247;

  CTickerItemStore() = default;

  // Builds the item of the change and puts it at the head of both lists (the tail of a full
  // list is dropped first).
  void AddChange(int nSymbolID, const CTickerQuoteChange* pChange);
  // Every item of that symbol leaves both lists.
  void RemoveSymbol(int nSymbolID);
  void ClearDisplayList() { m_display.clear(); }
  void ClearHistoryList() { m_history.clear(); }
  void SetMaximum(int nCount) { m_nMaximum = nCount; }
  int GetMaximum() const { return m_nMaximum; }
  void SetSymbolSource(ITickerSymbolSource* pSource) { m_pSource = pSource; }
  // Takes the head of the display list; 0 when it is empty.
  int GetNextItem(CTickerItem& item);
  // Hands the display list's items to the windows (absent ones skip their item), refilled from
  // the history first when it holds fewer than there are windows; 1 when any item was handed out.
  int FillItemWindows(const std::vector<ITickerItemWnd*>& windows);
  // Every window shows the idle line: with a login the date and time and notice 47246, else no
  // time and notice 47247.
  void ResetItemWindows(const std::vector<ITickerItemWnd*>& windows);
  // The symbol texts of the display list and then the history, each once, joined with ","; the
  // number of texts.
  int GetSymbolList(std::string& out) const;

  // The item of a change (only the symbol number without a source, change, hub or symbol table).
  CTickerItem BuildItem(int nSymbolID, const CTickerQuoteChange* pChange) const;

  const std::list<CTickerItem>& GetDisplayList() const { return m_display; }
  const std::list<CTickerItem>& GetHistoryList() const { return m_history; }

 private:
  void PushFront(std::list<CTickerItem>& list, const CTickerItem& item) const;

  std::list<CTickerItem> m_display;
  std::list<CTickerItem> m_history;
  int m_nMaximum = kDefaultMaximum;
  ITickerSymbolSource* m_pSource = nullptr;  // not owned
  int m_nReserved = 0;
};

struct CSpreadRule;
// The display precision of a ticker price: the decimal count g without a tick rule; with
// one of table decimals f and d = g - f, max(0, g - d - k), where k is d for a fixed step with
// d >= 0, 0 for a fixed step with d < 0, and the number of the range holding the price (16 when
// none) for a rule of bands.
int TickerDisplayPrecision(int nDecimals, const CSpreadRule* pEntry, int nPrice);
