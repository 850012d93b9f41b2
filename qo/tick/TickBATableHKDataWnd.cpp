/*
 * Keeps row texts and broker counts per level in step with the decoded queue of a Hong Kong stock.
 * Symbol changes, activation, reloads and notices lead to RebuildQueue, which requests the list,
 * empties the old texts, parses the queue and lets BuildLists fill the counts and, through
 * BuildRowTexts, the rows. The fill functions append, so ClearQueue has to run before them. Side 0
 * is the bid and side 1 the ask throughout.
 */
#include "qo/tick/TickBATableHKDataWnd.h"

#include <algorithm>
#include <cstdio>

#include "qo/tick/TickBADealer.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/RuntimeClass.h"

IMPLEMENT_DYNCREATE(CTickBATableHKDataWnd, CTickNoToolChildWnd)

CTickBATableHKDataWnd::~CTickBATableHKDataWnd() { ClearQueue(); }

void CTickBATableHKDataWnd::RequestQueue(CStockKey* pKey) {
  if (!pKey) return;
  // The broker queue is a snapshot list: read afresh every time.
  const int id = pKey->ModifyHKTickID(kQueueSeries);
  if (id == TICK_HK_BROKER_QUEUE)
    pKey->UpdateNotsequenceTick(id);
  else
    pKey->UpdateTick(kQueueSeries, 0, 0);
}

// m_queue itself is left alone; LoadQueue parses into it anew.
void CTickBATableHKDataWnd::ClearQueue() {
  m_brokerTable = nullptr;
  m_bidLevelCounts.clear();
  m_askLevelCounts.clear();
  m_levelMaxCounts.clear();
  m_bidRowNumbers.clear();
  m_askRowNumbers.clear();
  m_bidRowNames.clear();
  m_askRowNames.clear();
}

void CTickBATableHKDataWnd::OnSymbolChanged() {
  ClearQueue();
  CStockKey* key = GetStockKey();
  if (key && key->GetSymbolType() == kHKStockType) {
    RequestQueue(key);
    RebuildQueue();
  }
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CTickBATableHKDataWnd::OnMVDataNotify(int nType, const void* /*pRecord*/, BOOL bCurrent) {
  CStockKey* key = GetStockKey();
  if (!bCurrent || !key) return;
  switch (nType) {
    // An exchange change only asks for the list again; the texts stay as they are until a later
    // notice rebuilds them.
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
      RequestQueue(key);
      break;
    case MVS_Sunrise:
      if (key->GetSymbolType() != kHKStockType || !RebuildQueue()) return;
      break;
    case MVS_SymbolChange:
    case MVS_SymbolTick:
    case MVS_SymbolTickListChange:
      if (!RefreshIfHKStock()) return;
      break;
    default:
      return;
  }
  m_rowsChanged = 1;
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CTickBATableHKDataWnd::OnColorChanged() {
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CTickBATableHKDataWnd::OnActivate(BOOL bShown) {
  if (bShown) OnSymbolChanged();
}

void CTickBATableHKDataWnd::OnDataReload() {
  OnSymbolChanged();
  if (GetSafeHwnd()) UpdateWindow();
}

BOOL CTickBATableHKDataWnd::RefreshIfHKStock() {
  CStockKey* key = GetStockKey();
  if (!key || key->GetSymbolType() != kHKStockType) return FALSE;
  // The result is ignored: for a Hong Kong stock the caller repaints even when the rebuild left
  // the lists empty.
  RebuildQueue();
  return TRUE;
}

BOOL CTickBATableHKDataWnd::LoadQueue(CStockKey* pKey, int nSeries) {
  if (!pKey) return FALSE;
  const int id = pKey->ModifyHKTickID(nSeries);
  // The library may need a moment's asks before the list has entries; no waiting between them.
  int n = 0;
  for (int i = 0; i < 3 && n == 0; ++i) n = pKey->GetTickCurrentIndex(id);
  return m_queue.Parse(pKey, nSeries);
}

BOOL CTickBATableHKDataWnd::RebuildQueue() {
  CStockKey* key = GetStockKey();
  if (!key) return FALSE;
  RequestQueue(key);
  // Clearing comes before the parse so that a failed one leaves no rows of the old queue, and
  // before the table is set because it nulls m_brokerTable.
  ClearQueue();
  if (!LoadQueue(key, kQueueSeries)) return FALSE;
  m_brokerTable = CStockKey::GetInfoArray(kBrokerInfoKind);
  BuildLists();
  return TRUE;
}

void CTickBATableHKDataWnd::BuildLists() {
  for (int i = 0; i < m_queue.GetLevelCount(1); ++i)
    m_askLevelCounts.push_back(static_cast<UINT>(std::max(m_queue.GetBrokerCount(i, 1), 0)));
  for (int i = 0; i < m_queue.GetLevelCount(0); ++i)
    m_bidLevelCounts.push_back(static_cast<UINT>(std::max(m_queue.GetBrokerCount(i, 0), 0)));
  // Bid counts 3, 1 and ask counts 2, 4, 5 give 3, 4, 5; a level one side lacks counts as 0.
  const size_t levels = std::max(m_bidLevelCounts.size(), m_askLevelCounts.size());
  for (size_t i = 0; i < levels; ++i) {
    const UINT bid = i < m_bidLevelCounts.size() ? m_bidLevelCounts[i] : 0;
    const UINT ask = i < m_askLevelCounts.size() ? m_askLevelCounts[i] : 0;
    m_levelMaxCounts.push_back(std::max(bid, ask));
  }
  if (m_brokerTable) {
    BuildRowTexts(0, &m_bidRowNumbers);
    BuildRowTexts(1, &m_askRowNumbers);
  }
}

const StockInfoRecord* CTickBATableHKDataWnd::FindBroker(const StockInfoArray* pTable,
                                                         const std::string& number) {
  if (!pTable) return nullptr;
  std::string key = number;
  // The padding makes byte order agree with number order against four-digit entries: "12" becomes
  // "0012" and lies between "0010" and "0019".
  if (key.size() < 4) key.insert(0, 4 - key.size(), '0');
  for (const StockInfoRecord& rec : *pTable) {
    if (rec.empty()) continue;
    const std::string& first = rec.front();
    const std::string& last = rec.size() > 1 ? rec[1] : rec[0];
    if (key == first || key == last || (first < key && key < last)) return &rec;
  }
  return nullptr;
}

// Broker counts 3, 0, 2 give 3 + 1 + 2 rows and two spread rows, 8 together. No levels give -1,
// returned as 0; a negative count adds no row of its own.
int CTickBATableHKDataWnd::CountRows(int nSide) const {
  const int levels = m_queue.GetLevelCount(nSide);
  int rows = 0;
  for (int i = 0; i < levels; ++i) {
    const int count = m_queue.GetBrokerCount(i, nSide);
    if (count > 0)
      rows += count;
    else if (count == 0)
      rows += 1;
  }
  rows += levels - 1;
  return rows < 1 ? 0 : rows;
}

// The names grow by one entry for every row written, so both vectors share the row index as long
// as the names start empty. Counts 3, 0, 2 on the bid give three brokers, -1s, an empty row, -2s
// and two brokers; the row limit keeps a spread row from following the last level.
void CTickBATableHKDataWnd::BuildRowTexts(int nSide, std::vector<std::string>* pNumbers) {
  const int rows = CountRows(nSide);
  if (rows == 0 || !pNumbers) return;
  pNumbers->assign(static_cast<size_t>(rows), std::string());
  std::vector<std::string>& names = nSide == 0 ? m_bidRowNames : m_askRowNames;
  int row = 0;
  const int levels = m_queue.GetLevelCount(nSide);
  for (int L = 1; L <= levels && row < rows; ++L) {
    const int count = m_queue.GetBrokerCount(L - 1, nSide);
    for (int j = 0; j < count && row < rows; ++j, ++row) {
      const std::string number = ba_dealer::BrokerNumberText(m_queue.GetBrokerId(L - 1, nSide, j));
      (*pNumbers)[static_cast<size_t>(row)] = number;
      const StockInfoRecord* rec = FindBroker(m_brokerTable, number);
      names.push_back(rec && rec->size() == 3 ? (*rec)[2] : std::string());
    }
    if (count == 0 && row < rows) {
      names.emplace_back();
      ++row;
    }
    if (row < rows) {
      char spread[24];
      std::snprintf(spread, sizeof spread, "%s%d%s", nSide == 0 ? "-" : "+", L, "s");
      (*pNumbers)[static_cast<size_t>(row)] = spread;
      names.emplace_back(spread);
      ++row;
    }
  }
}
