#include "qo/marketdata/StockNewsList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "server/MVProxy2/MVProxy.h"
#include "qo/base/AppLog.h"
#include "server/MVObj2/MVSymbol.h"

namespace {
// The engine's default data set.
constexpr const char* kDataSet = "";
}  // namespace

CStockNewsList::CStockNewsList() = default;

CStockNewsList::~CStockNewsList() { ReleaseHandle(); }

void CStockNewsList::ReleaseHandle() { m_pHandle.reset(); }

BOOL CStockNewsList::Load(const char* pszSymbolId, const char* pszDate, int nDayCount) {
  if (!pszSymbolId || !*pszSymbolId || !pszDate || !*pszDate || nDayCount <= 0) return FALSE;
  ReleaseHandle();
  m_items.clear();
  m_pHandle.reset(MVGetStockNewsSymbol(pszSymbolId, pszDate, nDayCount));
  if (!m_pHandle) {
    QoLog().Write(QOLOG_INFO, "CStockNewsList::Load: stock news of %s not available", pszSymbolId);
    return FALSE;
  }
  SHORT nCount = 0;
  void* pRecords = nullptr;
  int nSize = 0;
  if (FAILED(m_pHandle->GetStockNewsHeadline(kDataSet, &nCount, &pRecords, &nSize))) {
    ReleaseHandle();
    return FALSE;
  }
  if (pRecords) {
    // The block's size bounds the count, whatever the count claims.
    const int n = std::min<int>(nSize > 0 ? nSize / STOCK_NEWS_RECORD_SIZE : 0, nCount);
    const auto* p = static_cast<const StockNewsRecord*>(pRecords);
    if (n > 0) m_items.assign(p, p + n);
    std::free(pRecords);
  }
  return TRUE;
}

BOOL CStockNewsList::GetItem(int nIndex, void* pOut) const {
  if (!pOut || nIndex < 0 || nIndex >= GetCount()) return FALSE;
  std::memcpy(pOut, &m_items[static_cast<size_t>(nIndex)], sizeof(StockNewsRecord));
  return TRUE;
}

int CStockNewsList::FindIndex(const void* pRecord) const {
  if (!pRecord) return -1;
  for (size_t i = 0; i < m_items.size(); ++i)
    if (std::memcmp(&m_items[i], pRecord, sizeof(StockNewsRecord)) == 0) return static_cast<int>(i);
  return -1;
}

BOOL CStockNewsList::IsSameAs(const CStockNewsList* pOther) const {
  if (!pOther || pOther->GetCount() != GetCount()) return FALSE;
  return m_items.empty() || std::memcmp(m_items.data(), pOther->m_items.data(),
                                        m_items.size() * sizeof(StockNewsRecord)) == 0;
}

void CStockNewsList::Clear() {
  if (m_pHandle) m_pHandle->ClearStockNewsHeadline(kDataSet);
  m_items.clear();
}
