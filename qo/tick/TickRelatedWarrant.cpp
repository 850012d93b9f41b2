/*
 * Fills the base class's grid with the symbols of one group, chosen by an attribute of the current
 * symbol. LoadItems reads that text, SplitGroupText cuts it into a group and a subgroup, and
 * GroupListIDs turns the pair into a list of ids. Notices about groups run this again, or only
 * mark it as pending while the window is hidden.
 */
#include "qo/tick/TickRelatedWarrant.h"

#include <cstring>

#include "qo/marketdata/DataNotice.h"
#include "qo/pane/PaneShared.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoSymbol/SymbolRecords.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNCREATE(CTickRelatedWarrant, CTickDerivedWnd)

namespace {

constexpr int kWarrantGroupKind = 1;

TickListKind WarrantKind() {
  return TickListKind{{{2, 0},
                       {48, 10},
                       {78, 9},
                       {79, 2},
                       {51, 1},
                       {52, 8},
                       {209, 6},
                       {213, 7},
                       {210, 3},
                       {254, 4},
                       {207, 5}},
                      38,
                      CTickListGrid::kTitlesWarrant,
                      9109,
                      false,
                      false};
}

// The first group (of the parent, none: the top level) whose key is the name.
bool FindGroupNamed(CQOSymbolListMgr* mgr, HSYMGROUP parent, const std::string& name) {
  const int n = mgr->GetGroupCount(kWarrantGroupKind, parent);
  for (int i = 0; i < n; ++i) {
    GroupInfo info;
    std::memset(&info, 0, sizeof info);
    if (!mgr->GetGroupInfo(kWarrantGroupKind, parent, i, &info)) continue;
    // The length is bounded by the array, so a key that fills it without a terminating zero is
    // still read correctly. Case is ignored.
    if (win::EqualNoCase(std::string(info.szKey, strnlen(info.szKey, sizeof info.szKey)), name))
      return true;
  }
  return false;
}

}  // namespace

CTickRelatedWarrant::CTickRelatedWarrant() : CTickDerivedWnd(WarrantKind()) {}

BOOL CTickRelatedWarrant::SplitGroupText(const std::string& text, std::string* pGroup,
                                         std::string* pSub) {
  // Empty parts are dropped and parts after the second ignored, so "A..B" and "A.B.C" both give A
  // and B. The outputs may be written even when the result is FALSE.
  const std::vector<std::string> parts = win::Split(text, '.', win::SplitEmpty::Drop);
  if (parts.size() < 2) return FALSE;
  *pGroup = win::Trim(parts[0]);
  *pSub = win::Trim(parts[1]);
  return !pGroup->empty() && !pSub->empty();
}

std::string CTickRelatedWarrant::GroupListIDs(const std::string& group, const std::string& sub) {
  CQOSymbolListMgr* mgr = pane::shared::ListMgr();
  // Each level is looked up by name before its handle is requested. A failure at either level
  // gives an empty string, which LoadItems treats as a group without members.
  if (!mgr || !FindGroupNamed(mgr, nullptr, group)) return {};
  HSYMGROUP top = nullptr;
  if (!mgr->GetGroupHandle(kWarrantGroupKind, group, &top, 0) || !top) return {};
  if (!FindGroupNamed(mgr, top, sub)) return {};
  HSYMGROUP handle = nullptr;
  // The subgroup's handle is requested by the path of both names joined with a comma, not by the
  // subgroup's name alone.
  if (!mgr->GetGroupHandle(kWarrantGroupKind, group + "," + sub, &handle, 0) || !handle) return {};
  std::string ids;
  return mgr->GetGroupListIDs(handle, ids) ? ids : std::string();
}

void CTickRelatedWarrant::LoadItems() {
  // Old ids, subscription and sort state go first, so a symbol without a usable group ends with an
  // empty, unsorted grid.
  ClearItems();
  m_strSubscription.clear();
  m_grid.SetSort(-1, 0);
  m_grid.ResetSortStates();
  if (CStockKey* key = GetStockKey()) {
    std::string id, text, group, sub;
    key->GetID(id);
    CStaticKey attrs;
    if (attrs.GetExtAttrField(id, kWarrantAttrGroup, "V1", text) &&
        SplitGroupText(text, &group, &sub)) {
      std::vector<std::string> ids;
      for (const std::string& s : win::Split(GroupListIDs(group, sub), ',', win::SplitEmpty::Drop))
        if (!win::Trim(s).empty()) ids.push_back(win::Trim(s));
      SetItemIds(ids);
    }
  }
  AttachItems();
  m_grid.SetRowCount(static_cast<int>(m_items.size()));
  if (m_items.empty()) {
    // An empty list has no row to stand on, so the window's own positions and the grid's return to
    // 0 together.
    m_nTopRow = m_nCurrentRow = 0;
    m_grid.SetTopRow(0);
    m_grid.SetCurSel(0);
  }
  if (m_grid.GetSafeHwnd()) m_grid.Invalidate();
  if (GetSafeHwnd()) Invalidate();
}

void CTickRelatedWarrant::Reload(BOOL /*bRequestQuotes*/) {
  if (m_pFieldTable) m_pFieldTable->ResetAll();
  LoadItems();
  m_bColumnsReady = TRUE;
}

void CTickRelatedWarrant::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  const bool visible = GetSafeHwnd() && IsWindowVisible();
  switch (nType) {
    case MVS_GropTypeChange:
      if (!visible) {
        // A hidden window does no loading and only records that a refresh is due.
        m_bPendingRefresh = TRUE;
        return;
      }
      if (m_hQuoteList) m_pool.RemoveQuoteListWithData(static_cast<int>(m_hQuoteList));
      // Clearing the handle after the removal keeps the same quote list from being removed a
      // second time.
      m_hQuoteList = 0;
      LoadItems();
      return;
    case MVS_GroupChange:
      if (!visible) {
        m_bPendingRefresh = TRUE;
        return;
      }
      // Only groups of kind 1 feed this list, the same kind GroupListIDs searches, so changes to
      // other kinds are ignored.
      if (CDataNotice(nType, pRecord).Kind() == 1) Reload(FALSE);
      return;
    case MVS_BackProcStatus:
      // It never sorts, so it starts no back-process.
      return;
    default:
      CTickDerivedWnd::OnMVDataNotify(nType, pRecord, bCurrent);
      return;
  }
}
