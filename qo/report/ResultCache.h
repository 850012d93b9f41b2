#pragma once
// The result cache of a page: finished query results kept by the window that holds the trading
// views (the trade-bar tab view, the trade book window), so a view shown again redraws without
// a new query. A record is keyed by a text (the view's class name) and two ids.

#include <memory>
#include <string>
#include <vector>

#include "win/Time.h"

// Record kinds: empty, and the views' query results.
constexpr int RESULT_CACHE_EMPTY = 999;
constexpr int RESULT_CACHE_QUERY = 199;

struct CResultCache {
  std::string strKey;
  int nId1 = 0;
  int nId2 = 0;
  std::string strResult;
  std::string strAccount;
  int nKind = RESULT_CACHE_EMPTY;
  SYSTEMTIME stFrom{};
  SYSTEMTIME stTo{};
  int nData = 0;  // a view's own choice kept with the answer (a combo entry's data)

  void Init(const std::string& key, int id1, int id2) {
    strKey = key;
    nId1 = id1;
    nId2 = id2;
    nKind = RESULT_CACHE_EMPTY;
  }
  void Reset() {
    strResult.clear();
    strAccount.clear();
    nKind = RESULT_CACHE_EMPTY;
    stFrom = SYSTEMTIME{};
    stTo = SYSTEMTIME{};
    nData = 0;
  }
};

// A window that keeps result caches. The trade-bar tab view (CQotView, qo/trade) and the trade
// book window implement it; the views find it by walking up their owners.
class IResultCacheHost {
 public:
  // Takes the record over under its key; the record as kept, or null (the record dropped) when
  // the window keeps no cache.
  virtual CResultCache* AddResultCache(std::unique_ptr<CResultCache> pCache) = 0;
  // The record of the key and ids; null when there is none or no cache.
  virtual CResultCache* FindResultCacheById(const std::string& key, int nId1, int nId2) = 0;
  // The records of the key, in the order they were added; none without a cache.
  virtual void FindResultCaches(std::vector<CResultCache*>& out, const std::string& key) = 0;

 protected:
  ~IResultCacheHost() = default;
};

// The cache itself, for the windows that keep one.
class CResultCacheList {
 public:
  CResultCache* Add(std::unique_ptr<CResultCache> pCache);
  CResultCache* FindById(const std::string& key, int nId1, int nId2) const;
  void Find(std::vector<CResultCache*>& out, const std::string& key) const;
  int GetCount() const { return static_cast<int>(m_caches.size()); }
  void Clear() { m_caches.clear(); }

 private:
  std::vector<std::unique_ptr<CResultCache>> m_caches;
};
