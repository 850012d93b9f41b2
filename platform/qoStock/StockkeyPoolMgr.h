#pragma once
// A pool of symbol keys owned by one window: keys by symbol id, set up on the engine, and quote
// lists (subscriptions of several symbols at once, each with a key per symbol). The pool owns
// its keys; a key handed out stays valid until it is removed or the pool is cleared.

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "qoStock/StockKey.h"

class CStockkeyPoolMgr {
 public:
  explicit CStockkeyPoolMgr(int flag = 0);
  ~CStockkeyPoolMgr();
  CStockkeyPoolMgr(const CStockkeyPoolMgr&) = delete;
  CStockkeyPoolMgr& operator=(const CStockkeyPoolMgr&) = delete;

  // Names the pool after the data set its owner reads ("" the default one). The engine serves
  // one data set, so the keys read it whatever the name. Always TRUE.
  BOOL Init(const std::string& name);
  const std::string& GetName() const { return m_strName; }

  // Adds a key for the symbol (or keeps the one there): set up on the engine; with bQuote its
  // quote is subscribed and read at once, with bTick its trade list too. Non-zero when the pool
  // holds a set-up key for the symbol afterwards; FALSE for an empty id or a symbol the engine
  // does not know.
  BOOL AddPoolStockKey(const std::string& id, int kind = 0, int bQuote = 1, int bTick = 0);
  BOOL DelPoolStockKey(const std::string& id);
  // The key of the symbol (by id or read id, letter case ignored), null when none.
  CStockKey* GetPoolStockKey(const std::string& id) const;
  void ClearPoolStockKey();
  int GetPoolCount() const { return static_cast<int>(m_keys.size()); }

  // Quote lists: ids each followed by a comma ("2330.TW,2317.TW,"). Each symbol gets a key with
  // its quote. A non-zero handle, 0 when no symbol of the list could be set up.
  int AddQuoteListWithData(const std::string& ids, bool bQuote = true, bool bTick = false,
                           bool reserved = false);
  // Replaces the symbols of a list; an empty list drops it. FALSE for an unknown handle.
  BOOL UpdateQuoteListWithData(int handle, const std::string& ids, bool bQuote = true,
                               bool bTick = false);
  BOOL RemoveQuoteListWithData(int handle);
  // Reads the quotes of the listed symbols afresh (flag 1: quote). TRUE when one was read.
  BOOL UpdateStocksData(int flag, const std::string& ids);

  // Lets every key of the pool take a data notice; non-zero when one of them took it.
  int DoMVSDataNotify(int type, const void* record);

 private:
  struct Entry {
    std::unique_ptr<CStockKey> key;
    int refs = 0;  // the pool's own add and every quote list that names the symbol
    bool own = false;
  };
  static std::string Norm(const std::string& id);
  static std::vector<std::string> SplitIDs(const std::string& ids);
  CStockKey* Acquire(const std::string& id, bool own, int kind, bool bQuote, bool bTick);
  void Release(const std::string& norm, bool own);

  std::string m_strName;
  std::map<std::string, Entry> m_keys;             // by upper-cased id
  std::unordered_set<const CStockKey*> m_members;  // the keys of m_keys
  std::map<int, std::vector<std::string>> m_lists;
  int m_nextHandle = 1;
};
