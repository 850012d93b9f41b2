#include "qo/report/ResultCache.h"

CResultCache* CResultCacheList::Add(std::unique_ptr<CResultCache> pCache) {
  if (!pCache) return nullptr;
  m_caches.push_back(std::move(pCache));
  return m_caches.back().get();
}

CResultCache* CResultCacheList::FindById(const std::string& key, int nId1, int nId2) const {
  for (const auto& c : m_caches)
    if (c->strKey == key && c->nId1 == nId1 && c->nId2 == nId2) return c.get();
  return nullptr;
}

void CResultCacheList::Find(std::vector<CResultCache*>& out, const std::string& key) const {
  out.clear();
  for (const auto& c : m_caches)
    if (c->strKey == key) out.push_back(c.get());
}
