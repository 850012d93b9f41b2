#include "qoTrade/TradeCenter.h"

#include <algorithm>

#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeTypes.h"

void CTradeCenter::AddNotifyWnd(HWND hWnd) {
  if (hWnd && std::find(m_notify.begin(), m_notify.end(), hWnd) == m_notify.end())
    m_notify.push_back(hWnd);
}

void CTradeCenter::RemoveNotifyWnd(HWND hWnd) {
  m_notify.erase(std::remove(m_notify.begin(), m_notify.end(), hWnd), m_notify.end());
}

int CTradeCenter::GetDealType(CStockKey* pKey) const {
  if (!pKey) return DEAL_STOCK;
  std::string id;
  pKey->GetID(id);
  if (id.size() > 3 && id.compare(id.size() - 3, 3, ".HK") == 0) return DEAL_HK;
  switch (pKey->GetSymbolType()) {
    case 2:
      return DEAL_FUTURE;
    case 3:
      return DEAL_OPTION;
    default:
      return DEAL_STOCK;
  }
}

int CTradeCenter::GetQueryData(std::vector<CTradeQueryRecord*>& out, const std::string&,
                               int nDealType, int nKind, const std::string& symbol) const {
  auto it = m_records.find(nKind);
  if (it == m_records.end()) return 0;
  int n = 0;
  (void)nDealType;
  for (const CTradeQueryRecord& r : it->second) {
    if (r.symbol != symbol) continue;
    out.push_back(new CTradeQueryRecord(r));
    ++n;
  }
  return n;
}

void CTradeCenter::SetQueryRecords(int nKind, std::vector<CTradeQueryRecord> records) {
  m_records[nKind] = std::move(records);
}

CTradeCenter* CDealMgr::GetTradeCenter() {
  static CTradeCenter s_center;
  return &s_center;
}
