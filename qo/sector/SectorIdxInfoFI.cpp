/*
 * Specialises the index information window for the members of the sector selected in the pane: the
 * overrides choose the base key, the member item and the column set, while the rest stays with the
 * base class. Titles and field ids come from the same idxinfo::MemberColumns entry, so the two
 * lists run in parallel. Notices pass through the base handler first and then to WatchBaseStocks,
 * which refreshes the computed columns.
 */
#include "qo/sector/SectorIdxInfoFI.h"

#include "feed/DBData.h"
#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/sector/SectorIdxInfoHost.h"
#include "qo/sector/SectorIdxInfoRules.h"
#include "qo/sector/SectorModeData.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Module.h"
#include "win/TextCase.h"

IMPLEMENT_DYNCREATE(CSectorIdxInfoFI, CSectorIdxInfo)

namespace {

// The list a tick notice must carry before WatchBaseStocks recomputes anything.
constexpr int kMemberTradeList = 1;

}  // namespace

int CSectorIdxInfoFI::MemberItem() const { return DB_SECTOR_MEMBERS; }

CStockKey* CSectorIdxInfoFI::GetBaseKey() {
  auto* host = dynamic_cast<ISectorIdxInfoHost*>(GetParent());
  return host ? host->GetIdxInfoBaseKey(ISectorIdxInfoHost::kBaseSelectedSector) : nullptr;
}

void CSectorIdxInfoFI::BuildColumnIds() {
  m_columnIds = idxinfo::MemberColumns(m_tabType).fields;
  m_columnCount = static_cast<int>(m_columnIds.size());
}

void CSectorIdxInfoFI::GetColumnTitles(std::vector<std::string>* pTitles, int nTabType) {
  pTitles->clear();
  for (UINT id : idxinfo::MemberColumns(nTabType).titles)
    pTitles->push_back(win::LoadStringText(id));
}

void CSectorIdxInfoFI::OnActiveSymbolChanged(const std::string& symbol) {
  auto* host = dynamic_cast<ISectorIdxInfoHost*>(GetParent());
  // Compared without regard to case, so choosing the same symbol again neither restarts the other
  // window nor marks the page modified.
  if (!host || !GetModeData() || win::EqualNoCase(symbol, m_lastActive)) return;
  host->RestartIdxInfo();
  MarkPageModified(2);
}

void CSectorIdxInfoFI::OnTabChanged() {
  const int sel = m_tabs.GetCurSel();
  if (!m_tabsShown || sel < 0 || sel >= m_tabs.GetTabCount()) return;
  // The tab index is the tab type itself; it is stored in the mode data before SetTabType applies
  // it to the window.
  if (CSectorModeData* mode = GetModeData()) mode->SetFITabType(sel);
  SetTabType(sel);
  if (m_grid.GetSafeHwnd()) m_grid.Invalidate(FALSE);
}

void CSectorIdxInfoFI::OnDataNotify(UINT nType, const char* pRecord) {
  const bool rowNotice = nType >= MVS_Sunrise && nType <= MVS_SymbolTickListChange;
  CSectorIdxInfo::OnDataNotify(nType, pRecord);
  // The base handler runs first; a row notice goes no further if the window has no parent by then.
  if (rowNotice && !GetParent()) return;
  WatchBaseStocks(nType, pRecord);
}

void CSectorIdxInfoFI::WatchBaseStocks(UINT nType, const char* pRecord) {
  if (!m_baseStockList) return;
  std::vector<UINT> rows;
  m_baseStockList->OnDataNotify(static_cast<int>(nType), pRecord, &rows, &m_baseStockIndex);
  if (rows.empty()) return;
  const bool rowNotice = nType >= MVS_Sunrise && nType <= MVS_SymbolTickListChange;
  if (!rowNotice || !pRecord) return;
  const CDataNotice notice(static_cast<int>(nType), pRecord);
  if ((nType == MVS_SymbolTick || nType == MVS_SymbolTickListChange) &&
      !notice.Carries(kMemberTradeList))
    return;
  // Own reference for the rest of the function, dropped at the end; a return added in between
  // would have to release it too.
  CStockList* list = m_baseStockList;
  list->AddRef();
  const std::string id = notice.Symbol();
  for (UINT row : rows) {
    if (!win::EqualNoCase(list->GetSymbolID(static_cast<int>(row)), id)) continue;
    CStockKey* key = list->GetStockKey(static_cast<int>(row));
    const int32_t volume = key ? key->GetField(FIELD_TOTAL_VOLUME) : FIELD_NO_VALUE;
    if (volume == FIELD_NO_VALUE || volume < 1)
      QoLog().Write(QOLOG_TRACE, "CSectorIdxInfoFI sBaseStk::%s TotalVolume::%d WP: %d", id.c_str(),
                    volume, static_cast<int>(nType));
  }
  const int weightColumn = m_grid.FindColumnByField(FIELD_VOLUME_SHARE);
  const int diffColumn = m_grid.FindColumnByField(idxinfo::kFieldWeightDiff);
  if (idxinfo::HasComputedColumn(m_columnIds)) {
    m_grid.UpdateComputedCells();
    if (m_grid.GetSafeHwnd()) {
      // Sorting can put a member on any line, so the two columns are invalidated line by line and
      // not for one member.
      for (int j = 0; j < static_cast<int>(m_members.size()); ++j) {
        if (weightColumn >= 0) m_grid.InvalidateCell(j, weightColumn);
        if (diffColumn >= 0) m_grid.InvalidateCell(j, diffColumn);
      }
    }
  }
  list->Release();
}
